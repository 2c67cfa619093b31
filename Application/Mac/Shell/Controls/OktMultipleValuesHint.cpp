/*
 * Paints a dimmed text over widgets that have no single value to show. Mark stores a flag on a
 * combo box as object data and hooks its draw signal; the handler then paints while the flag is
 * set and no item is active. Draw and Width work from the same resource text and take other
 * widgets too.
 */
#include "OktMultipleValuesHint.h"

#include "CString.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

namespace OktMultipleValuesHint {

constexpr const char* kMarkKey = "okt-multiple-values";
constexpr const char* kConnectedKey = "okt-multiple-values-drawn";
// An entry's placeholder is its text colour at about this opacity.
constexpr double kDimmed = 0.55;

// The mark may still be set after an item has been picked; the check for an active item keeps the
// text from covering it.
static gboolean DrawPopup(GtkWidget* popup, cairo_t* cr, gpointer)
{
    if (!IsMarked(popup) || gtk_combo_box_get_active(GTK_COMBO_BOX(popup)) >= 0)
        return FALSE;
    // Where the chosen item would stand: the pop-up's own cell view.
    GtkWidget* cell = gtk_bin_get_child(GTK_BIN(popup));
    GtkAllocation outer{}, inner{};
    gtk_widget_get_allocation(popup, &outer);
    if (cell != nullptr && gtk_widget_get_visible(cell)) {
        gtk_widget_get_allocation(cell, &inner);
        Draw(popup, cr, inner.x - outer.x, inner.y - outer.y, inner.width, inner.height);
    }
    return FALSE;
}
std::string Text()
{
    return CString::StringFromResource(CFSTR("IDS_INSPECTOR_MULTIPLE_VALUES")).GetUTF8();
}

void Mark(GtkWidget* popup, bool multiple)
{
    if (popup == nullptr)
        return;
    // The key is never cleared, so repeated calls leave one handler and the text isn't painted
    // twice.
    if (g_object_get_data(G_OBJECT(popup), kConnectedKey) == nullptr) {
        g_signal_connect_after(popup, "draw", G_CALLBACK(DrawPopup), nullptr);
        g_object_set_data(G_OBJECT(popup), kConnectedKey, GINT_TO_POINTER(1));
    }
    if (IsMarked(popup) == multiple)
        return;
    g_object_set_data(G_OBJECT(popup), kMarkKey, multiple ? GINT_TO_POINTER(1) : nullptr);
    gtk_widget_queue_draw(popup);
}

bool IsMarked(GtkWidget* popup)
{
    return popup != nullptr && g_object_get_data(G_OBJECT(popup), kMarkKey) != nullptr;
}

void Draw(GtkWidget* widget, cairo_t* cr, double x, double y, double width, double height)
{
    if (width <= 0.0 || height <= 0.0)
        return;
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, Text().c_str());
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    // Pango measures in fractions of a pixel, hence the scale; text beyond this width ends in an
    // ellipsis.
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    GdkRGBA color{};
    gtk_style_context_get_color(gtk_widget_get_style_context(widget), gtk_widget_get_state_flags(widget), &color);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * kDimmed);
    // Centres the text: with height 20 and text 14 it starts 3 below y. Taller text starts above y
    // and is cut by the clip.
    cairo_move_to(cr, x, y + (height - textHeight) / 2.0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

// Sets no width limit on the layout, so the result is the full text's width in pixels, before any
// ellipsis.
int Width(GtkWidget* widget)
{
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, Text().c_str());
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return width;
}

}  // namespace OktMultipleValuesHint
