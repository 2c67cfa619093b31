/*
 * Draws the button with cairo inside a GTK event box and builds a new GTK menu from the item list
 * when it is pressed. Press highlights the button, has the target validate the items and opens the
 * menu; a chosen item goes through Activate and ChooseItem to the target, while Deactivate removes
 * the highlight. Changes to the enabled, highlighted or disabled-looking state queue a redraw, and
 * DrawRect reads that state when GTK asks for the drawing. The darkened picture and the arrow are
 * made once by MakeImages and then reused.
 */
#include "DimmingPopUpButton.h"

#include <AppKit/TlActionTarget.h>
#include <AppKit/TlToolbar.h>
#include <gtk/gtk.h>

namespace {

// Keeps a reference of the new picture in the slot and lets the old one go.
void DimmingReplacePixbuf(GdkPixbuf*& slot, GdkPixbuf* image)
{
    // The new reference is taken before the old one is dropped, so setting the picture already in
    // the slot cannot free it in between.
    if (image != nullptr)
        g_object_ref(image);
    if (slot != nullptr)
        g_object_unref(slot);
    slot = image;
}

// Takes over the surface and destroys it. The pixbuf is a copy whose one reference belongs to the
// caller, which is why MakeImages stores it without another g_object_ref.
GdkPixbuf* DimmingPixbufFromSurface(cairo_surface_t* surface, int width, int height)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, width, height);
    cairo_surface_destroy(surface);
    return pixbuf;
}

}  // namespace

struct DimmingPopUpButton::Signals {
    static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data)
    {
        static_cast<DimmingPopUpButton*>(data)->DrawRect(cr, gtk_widget_get_allocated_width(widget),
                                                         gtk_widget_get_allocated_height(widget));
        return TRUE;
    }
    static gboolean Press(GtkWidget* widget, GdkEventButton* event, gpointer data)
    {
        auto* button = static_cast<DimmingPopUpButton*>(data);
        // FALSE leaves the press to GTK's further handling. A button that only looks disabled
        // (m_shouldDrawDisabled) still opens its menu.
        if (event->button != 1 || !button->m_enabled || button->m_menu.empty())
            return FALSE;
        button->SetHighlighted(true);
        // Has to come before the items are built, as their sensitivity is read from the enabled
        // flags it sets.
        button->ValidateItems();
        GtkWidget* menu = gtk_menu_new();
        for (size_t i = button->m_pullsDown ? 1 : 0; i < button->m_menu.size(); ++i) {
            const TlPopUpMenuItem& entry = button->m_menu[i];
            GtkWidget* item = gtk_menu_item_new();
            GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
            if (entry.image != nullptr)
                gtk_box_pack_start(GTK_BOX(box), gtk_image_new_from_pixbuf(entry.image), FALSE, FALSE, 0);
            GtkWidget* label = gtk_label_new(entry.title.c_str());
            if (entry.fontSize > 0.0) {
                PangoAttrList* attributes = pango_attr_list_new();
                // Pango counts sizes in units of 1/PANGO_SCALE point: with a scale of 1024, 11
                // points become 11264. The list takes over the attribute, so only the list is
                // released below.
                pango_attr_list_insert(attributes, pango_attr_size_new(static_cast<int>(entry.fontSize * PANGO_SCALE)));
                gtk_label_set_attributes(GTK_LABEL(label), attributes);
                pango_attr_list_unref(attributes);
            }
            gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(item), box);
            gtk_widget_set_sensitive(item, entry.enabled);
            // This is the position in m_menu, not the row of the GTK menu: in a pull-down the
            // first row carries 1, as ChooseItem expects.
            g_object_set_data(G_OBJECT(item), "tl-index", GSIZE_TO_POINTER(i));
            g_signal_connect(item, "activate", G_CALLBACK(&Signals::Activate), button);
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        }
        gtk_widget_show_all(menu);
        g_signal_connect(menu, "deactivate", G_CALLBACK(&Signals::Deactivate), button);
        gtk_menu_attach_to_widget(GTK_MENU(menu), widget, nullptr);
        // Placed below the button, or below its toolbar item with the label, in the toplevel's
        // coordinates: the event box has a window of its own, which its allocation is not relative to.
        GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
        GtkWidget* anchor = gtk_widget_get_ancestor(widget, GTK_TYPE_TOOL_ITEM);
        if (anchor == nullptr)
            anchor = widget;
        GdkRectangle rect{0, 0, gtk_widget_get_allocated_width(anchor), gtk_widget_get_allocated_height(anchor)};
        // Fills in the anchor's origin within the toplevel. An anchor at (100, 40) that is 32 high
        // has its bottom left corner at (100, 72), and the menu's top left corner goes there.
        gtk_widget_translate_coordinates(anchor, toplevel, 0, 0, &rect.x, &rect.y);
        gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(toplevel), &rect, GDK_GRAVITY_SOUTH_WEST,
                               GDK_GRAVITY_NORTH_WEST, reinterpret_cast<GdkEvent*>(event));
        return TRUE;
    }
    static void Activate(GtkMenuItem* item, gpointer data)
    {
        static_cast<DimmingPopUpButton*>(data)->ChooseItem(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(item), "tl-index")));
    }
    static void Deactivate(GtkMenuShell* menu, gpointer data)
    {
        static_cast<DimmingPopUpButton*>(data)->SetHighlighted(false);
        // The menu goes once its item has been activated; held until then, as the button may go
        // first with its window.
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer shell) -> gboolean {
            // The reference given to the idle call keeps this pointer valid even if the menu was
            // already destroyed with the widget it is attached to.
            gtk_widget_destroy(GTK_WIDGET(shell));
            return G_SOURCE_REMOVE;
        }, g_object_ref(menu), g_object_unref);
    }
};

DimmingPopUpButton::DimmingPopUpButton(const TlSize& frameSize, bool pullsDown)
    : m_pullsDown(pullsDown), m_originalFrameSize(frameSize), m_frameSize(frameSize)
{
    m_widget = gtk_event_box_new();
    // Turns the floating reference into the button's own, so the widget survives removal from a
    // container until the destructor runs.
    g_object_ref_sink(m_widget);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(m_widget), area);
    gtk_widget_set_size_request(m_widget, static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    g_signal_connect(area, "draw", G_CALLBACK(&Signals::Draw), this);
    g_signal_connect(m_widget, "button-press-event", G_CALLBACK(&Signals::Press), this);
    gtk_widget_show_all(m_widget);
    // There is no picture yet, so this makes only the arrow.
    MakeImages();
}

DimmingPopUpButton::~DimmingPopUpButton()
{
    // The pictures go while m_widget still exists, since SetImage queues a redraw on it.
    SetImage(nullptr);
    SetHighlightedImage(nullptr);
    SetArrowImage(nullptr);
    gtk_widget_destroy(m_widget);
    g_object_unref(m_widget);
}

void DimmingPopUpButton::SetImage(GdkPixbuf* image)
{
    DimmingReplacePixbuf(m_image, image);
    // A copy darkened from the previous picture would otherwise stay in use, as MakeImages skips a
    // filled slot.
    SetHighlightedImage(nullptr);
    if (m_image != nullptr)
        MakeImages();
    gtk_widget_queue_draw(m_widget);
}

bool DimmingPopUpButton::ChooseItem(size_t index)
{
    // The index counts every entry of m_menu, a pull-down's title included. Its range is tested
    // first, so the enabled flag is not read past the end.
    if (index >= m_menu.size() || m_target == nullptr || !m_menu[index].enabled)
        return false;
    return m_target->PerformAction(m_menu[index].action, m_menu[index].tag);
}

void DimmingPopUpButton::ValidateItems()
{
    // Without a target the flags keep their values, and ChooseItem refuses every item.
    if (m_target == nullptr)
        return;
    for (size_t i = m_pullsDown ? 1 : 0; i < m_menu.size(); ++i)
        m_menu[i].enabled = m_target->ValidateAction(m_menu[i].action, m_menu[i].tag);
}

void DimmingPopUpButton::SetShouldDrawDisabled(bool disabled)
{
    // Set again after every key by the validation: drawn again only when it changes.
    if (m_shouldDrawDisabled == disabled)
        return;
    m_shouldDrawDisabled = disabled;
    gtk_widget_queue_draw(m_widget);
}

void DimmingPopUpButton::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    gtk_widget_queue_draw(m_widget);
}

void DimmingPopUpButton::SetHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    gtk_widget_queue_draw(m_widget);
}

void DimmingPopUpButton::SetSizeMode(int mode)
{
    // Scaled from the original size, not the current one, so repeated switches to small do not
    // shrink it further. A 40 by 32 button becomes 30 by 22.4; m_frameSize keeps the fraction,
    // while the request to GTK is cut to 30 by 22.
    TlSize size = m_originalFrameSize;
    if (mode == TlToolbar::kSizeModeSmall) {
        size.height *= 0.7;
        size.width *= 0.75;
    }
    m_frameSize = size;
    gtk_widget_set_size_request(m_widget, static_cast<int>(size.width), static_cast<int>(size.height));
    m_sizeMode = mode;
}

GdkPixbuf* DimmingPopUpButton::GetHighlightedImage()
{
    if (m_highlightedImage == nullptr)
        MakeImages();
    return m_highlightedImage;
}

GdkPixbuf* DimmingPopUpButton::GetArrowImage()
{
    if (m_arrowImage == nullptr)
        MakeImages();
    return m_arrowImage;
}

void DimmingPopUpButton::SetHighlightedImage(GdkPixbuf* image)
{
    DimmingReplacePixbuf(m_highlightedImage, image);
}

void DimmingPopUpButton::SetArrowImage(GdkPixbuf* image)
{
    DimmingReplacePixbuf(m_arrowImage, image);
}

void DimmingPopUpButton::MakeImages()
{
    // Without a picture the slot stays empty, and GetHighlightedImage then answers null.
    if (m_highlightedImage == nullptr && m_image != nullptr) {
        const int width = gdk_pixbuf_get_width(m_image);
        const int height = gdk_pixbuf_get_height(m_image);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        gdk_cairo_set_source_pixbuf(cr, m_image, 0, 0);
        cairo_paint(cr);
        // Darkened only where the picture is opaque.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        // Half-transparent black halves the colours: a channel of 200 in an opaque pixel ends near
        // 100.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_paint(cr);
        cairo_destroy(cr);
        m_highlightedImage = DimmingPixbufFromSurface(surface, width, height);
    }
    if (m_arrowImage == nullptr) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 4);
        cairo_t* cr = cairo_create(surface);
        // Flipped view: the point of the triangle is at the bottom.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 5, 0);
        cairo_line_to(cr, 2.5, 4);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        m_arrowImage = DimmingPixbufFromSurface(surface, 5, 4);
    }
}

double DimmingPopUpButton::GetDrawFraction() const
{
    return (!m_enabled || m_shouldDrawDisabled) ? 0.4 : 1.0;
}

void DimmingPopUpButton::DrawRect(cairo_t* cr, double width, double height)
{
    const double fraction = GetDrawFraction();
    GdkPixbuf* image = m_image;
    // The exact comparison works because GetDrawFraction returns the literal 1.0. A faded button
    // keeps its plain picture even while highlighted.
    if (fraction == 1.0 && m_highlighted)
        image = GetHighlightedImage();
    if (image != nullptr) {
        const double imageWidth = gdk_pixbuf_get_width(image);
        const double imageHeight = gdk_pixbuf_get_height(image);
        const double rectHeight = height - 4.0;
        // Fitted to the height with a margin of 2 above and below, keeping the proportions: a 32
        // by 48 picture in a height of 28 is drawn 16 by 24. The button's width does not limit it.
        const double rectWidth = rectHeight / imageHeight * imageWidth;
        // A height of 4 or less leaves no room, and a scale of zero would put the cairo context
        // into an error state.
        if (rectHeight > 0.0) {
            cairo_save(cr);
            cairo_translate(cr, 2.0, 2.0);
            cairo_scale(cr, rectWidth / imageWidth, rectHeight / imageHeight);
            gdk_cairo_set_source_pixbuf(cr, image, 0, 0);
            cairo_paint_with_alpha(cr, fraction);
            cairo_restore(cr);
        }
    }
    if (GdkPixbuf* arrow = GetArrowImage()) {
        // In a button of 40 by 32 the 5 by 4 arrow starts at (33, 26), which leaves 2 to its right
        // and below it.
        const double arrowWidth = gdk_pixbuf_get_width(arrow);
        const double arrowHeight = gdk_pixbuf_get_height(arrow);
        // The view is flipped: the arrow sits at the bottom right.
        gdk_cairo_set_source_pixbuf(cr, arrow, width - arrowWidth - 2.0, height - 2.0 - arrowHeight);
        cairo_paint_with_alpha(cr, fraction);
    }
}
