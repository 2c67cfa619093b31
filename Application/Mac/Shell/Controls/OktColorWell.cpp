/*
 * Wraps a GTK colour button and steers the chooser dialog it opens. A click first lets the button
 * show its dialog, then activates the well, finds that dialog among the program's toplevel windows
 * and connects to its signals. While the well is continuous, changes in the dialog are copied to
 * the button and announced through its color-set signal; cancelling copies the opening colour back
 * the same way. Hiding the dialog leads to Deactivate. The active tag, active well and registered
 * tags are shared by all wells, and the colour itself lives in the button.
 */
#include "OktColorWell.h"

#include "OktMultipleValuesHint.h"

#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace OktColorWellDetail {
// Process-wide, as long as the program runs.
struct Tags {
    // Tag of the active well; -1 stands for none, so it can't serve as a real well's tag.
    int32_t active = -1;
    // Not owned. Deactivate clears it, and the destructor calls that, so the pointer doesn't
    // outlive its well.
    OktColorWell* activeWell = nullptr;
    std::vector<int32_t> noAlpha;
    std::vector<int32_t> discreteUpdate;
};

Tags& State()
{
    static Tags tags;
    return tags;
}

void Register(std::vector<int32_t>& list, int32_t tag)
{
    if (std::find(list.begin(), list.end(), tag) == list.end())
        list.push_back(tag);
}

bool Contains(const std::vector<int32_t>& list, int32_t tag)
{
    return std::find(list.begin(), list.end(), tag) != list.end();
}
}  // namespace OktColorWellDetail

struct OktColorWell::Signals {
    static void Clicked(GtkButton*, gpointer data)
    {
        auto* well = static_cast<OktColorWell*>(data);
        well->Activate();
        // The button has opened its chooser by now.
        well->FollowChooser(FindOpenChooser(well->m_button));
        // An observer of the activation may have called Deactivate before the chooser was
        // followed, when there was nothing to hide yet. The chooser is known by now and is closed
        // here.
        if (!well->m_active)
            well->CloseChooser();
    }
    // When the well itself did the hiding, m_active is already false and Deactivate returns early.
    static void ChooserHidden(GtkWidget*, gpointer data)
    {
        static_cast<OktColorWell*>(data)->Deactivate();
    }
    // The colour chooser dialog a button has open: a shown one over the button's window that no
    // other well follows yet, or the one this well follows.
    static GtkWidget* FindOpenChooser(GtkWidget* button)
    {
        GtkWidget* toplevel = gtk_widget_get_toplevel(button);
        GtkWindow* parent = gtk_widget_is_toplevel(toplevel) && GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
            auto* window = GTK_WIDGET(item->data);
            // Dialogs of two buttons in one window have the same parent, so this mark tells them
            // apart: one marked with another button is passed over.
            const void* follower = g_object_get_data(G_OBJECT(window), kFollowerKey);
            if (GTK_IS_COLOR_CHOOSER_DIALOG(window) && gtk_widget_get_visible(window) &&
                gtk_window_get_transient_for(GTK_WINDOW(window)) == parent && (follower == nullptr || follower == button))
                found = window;
        }
        g_list_free(windows);
        return found;
    }
    static void ChooserChanged(GObject* chooser, GParamSpec*, gpointer data)
    {
        auto* well = static_cast<OktColorWell*>(data);
        if (!well->m_continuous || !gtk_widget_get_visible(GTK_WIDGET(chooser)))
            return;
        GdkRGBA chosen{}, shown{};
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(chooser), &chosen);
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(well->m_button), &shown);
        // A notification that brings no new colour ends here and sends no further color-set.
        if (gdk_rgba_equal(&chosen, &shown))
            return;
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(well->m_button), &chosen);
        // Setting the colour from code doesn't emit this signal, so it is emitted by hand for
        // listeners to hear of the change.
        g_signal_emit_by_name(well->m_button, "color-set");
    }
    static void ChooserResponse(GtkDialog*, gint response, gpointer data)
    {
        auto* well = static_cast<OktColorWell*>(data);
        // Cancelled, a continuous well goes back to the colour it had when the chooser opened.
        const std::optional<Color> before = well->m_opened;
        // Cleared once copied, so a later response can't undo the same opening again.
        well->m_opened.reset();
        if (response == GTK_RESPONSE_OK || !before)
            return;
        GdkRGBA shown{};
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(well->m_button), &shown);
        const GdkRGBA opened{before->red, before->green, before->blue, before->alpha};
        // With nothing passed on, as in a discrete well, the button still shows the opening colour
        // and cancelling stays silent. A continuous well that went from red to blue is set to red
        // again and emits color-set once more.
        if (gdk_rgba_equal(&opened, &shown))
            return;
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(well->m_button), &opened);
        g_signal_emit_by_name(well->m_button, "color-set");
    }
    static constexpr const char* kFollowerKey = "okt-color-well-button";
    static constexpr const char* kWellKey = "okt-color-well";
    static void ColorSet(GtkColorButton*, gpointer data)
    {
        // A chosen colour is an ordinary one, and the well's only one.
        static_cast<OktColorWell*>(data)->SetSpecialColor(kOrdinaryColor);
        static_cast<OktColorWell*>(data)->SetMultipleValues(false);
    }
    static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer data)
    {
        static_cast<OktColorWell*>(data)->DrawOverlay(cr);
        return FALSE;
    }
};

OktColorWell::OktColorWell(int32_t tag) : m_button(gtk_color_button_new()), m_tag(tag)
{
    g_object_ref_sink(m_button);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(m_button), TRUE);
    Connect();
}

// The button keeps its own alpha setting until Activate. As m_ownsButton is false, the destructor
// drops the added reference without destroying the widget.
OktColorWell::OktColorWell(int32_t tag, GtkWidget* button) : m_button(button), m_ownsButton(false), m_tag(tag)
{
    g_object_ref(m_button);
    Connect();
}

// Reads the pointer that Connect stored on the button; the destructor clears it, so a button that
// outlives its well gives null.
OktColorWell* OktColorWell::OfWidget(GtkWidget* button)
{
    return button != nullptr ? static_cast<OktColorWell*>(g_object_get_data(G_OBJECT(button), Signals::kWellKey)) : nullptr;
}

void OktColorWell::Connect()
{
    g_object_set_data(G_OBJECT(m_button), Signals::kWellKey, this);
    // After the button's own handler has opened the chooser.
    g_signal_connect(m_button, "clicked", G_CALLBACK(&Signals::Clicked), this);
    g_signal_connect(m_button, "color-set", G_CALLBACK(&Signals::ColorSet), this);
    // Connected after the default drawing, so the overlay lands on top of the swatch.
    g_signal_connect_after(m_button, "draw", G_CALLBACK(&Signals::Draw), this);
}

OktColorWell::~OktColorWell()
{
    // Comes first, while the well is still whole, because observers receive it as the
    // notification's object. The chooser may outlive the well, so the next step removes its
    // handlers and the weak pointer into this object.
    Deactivate();
    FollowChooser(nullptr);
    g_signal_handlers_disconnect_by_data(m_button, this);
    g_object_set_data(G_OBJECT(m_button), Signals::kWellKey, nullptr);
    if (m_ownsButton)
        gtk_widget_destroy(m_button);
    g_object_unref(m_button);
}

// An open chooser keeps its opacity setting; the list is read again at the next activation.
void OktColorWell::RegisterNoAlphaTag(int32_t tag)
{
    OktColorWellDetail::Register(OktColorWellDetail::State().noAlpha, tag);
}

void OktColorWell::RegisterDiscreteUpdateTag(int32_t tag)
{
    OktColorWellDetail::Register(OktColorWellDetail::State().discreteUpdate, tag);
}

bool OktColorWell::IsNoAlphaTag(int32_t tag)
{
    return OktColorWellDetail::Contains(OktColorWellDetail::State().noAlpha, tag);
}

bool OktColorWell::IsDiscreteUpdateTag(int32_t tag)
{
    return OktColorWellDetail::Contains(OktColorWellDetail::State().discreteUpdate, tag);
}

int32_t OktColorWell::ActiveTag()
{
    return OktColorWellDetail::State().active;
}

void OktColorWell::Activate()
{
    OktColorWellDetail::Tags& state = OktColorWellDetail::State();
    OktColorWell* before = state.activeWell;
    // The shared state changes before the previous well is touched or observers are told, so code
    // run on the way already sees the new well.
    state.active = m_tag;
    state.activeWell = this;
    m_active = true;
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(m_button), IsNoAlphaTag(m_tag) ? FALSE : TRUE);
    m_continuous = !IsDiscreteUpdateTag(m_tag);
    // The well active before lets go of the chooser; the active tag is already this well's.
    if (before != nullptr && before != this) {
        // Cleared before the hide, whose signal calls Deactivate on the old well. That call then
        // returns early and can't reset the active tag, even when both wells share one.
        before->m_active = false;
        before->CloseChooser();
    }
    TlNotificationCenter::Default().Post(kActivationChangeNotification, this);
}

void OktColorWell::Deactivate()
{
    const bool wasActive = m_active;
    // Cleared up front because CloseChooser re-enters this method through the hide signal; the
    // inner call finds wasActive false and stops, which leaves one notification.
    m_active = false;
    OktColorWellDetail::Tags& state = OktColorWellDetail::State();
    if (state.activeWell == this)
        state.activeWell = nullptr;
    if (!wasActive)
        return;
    CloseChooser();
    if (state.active == m_tag) {
        // Observers read the active tag: it is cleared before they hear of the change.
        state.active = -1;
        TlNotificationCenter::Default().Post(kActivationChangeNotification, this);
    }
}

// Hiding emits no dialog response, so ChooserResponse doesn't run and put the opening colour back.
void OktColorWell::CloseChooser()
{
    // What a continuous well took from the chooser stays.
    if (m_chooser != nullptr && gtk_widget_get_visible(m_chooser))
        gtk_widget_hide(m_chooser);
}

void OktColorWell::FollowChooser(GtkWidget* chooser)
{
    // Following the same chooser again skips the connections, so handlers aren't doubled, but the
    // opacity and opening colour below are still refreshed.
    if (chooser != m_chooser) {
        if (m_chooser != nullptr) {
            g_signal_handlers_disconnect_by_data(m_chooser, this);
            g_object_set_data(G_OBJECT(m_chooser), Signals::kFollowerKey, nullptr);
            g_object_remove_weak_pointer(G_OBJECT(m_chooser), reinterpret_cast<gpointer*>(&m_chooser));
        }
        m_chooser = chooser;
        if (m_chooser != nullptr) {
            // Sets m_chooser to null if the dialog is destroyed first. It is tied to this field's
            // address and the old dialog, so it has to be removed before the field changes.
            g_object_add_weak_pointer(G_OBJECT(m_chooser), reinterpret_cast<gpointer*>(&m_chooser));
            g_object_set_data(G_OBJECT(m_chooser), Signals::kFollowerKey, m_button);
            g_signal_connect(m_chooser, "notify::rgba", G_CALLBACK(&Signals::ChooserChanged), this);
            g_signal_connect(m_chooser, "response", G_CALLBACK(&Signals::ChooserResponse), this);
            g_signal_connect(m_chooser, "hide", G_CALLBACK(&Signals::ChooserHidden), this);
        }
    }
    if (m_chooser == nullptr)
        return;
    // The button set the chooser up before this well was activated.
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(m_chooser), ShowsAlpha() ? TRUE : FALSE);
    GdkRGBA shown{};
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(m_button), &shown);
    m_opened = Color{shown.red, shown.green, shown.blue, shown.alpha};
}

bool OktColorWell::ShowsAlpha() const
{
    return gtk_color_chooser_get_use_alpha(GTK_COLOR_CHOOSER(m_button)) != FALSE;
}

void OktColorWell::SetSpecialColor(int32_t special)
{
    if (special == m_specialColor)
        return;
    m_specialColor = special;
    gtk_widget_queue_draw(m_button);
}

void OktColorWell::SetMultipleValues(bool multiple)
{
    if (multiple == m_multipleValues)
        return;
    m_multipleValues = multiple;
    gtk_widget_queue_draw(m_button);
}

void OktColorWell::FitMultipleValues()
{
    // The text, the swatch's frame and the button's padding.
    constexpr int kAround = 24;
    int width = -1, height = -1;
    gtk_widget_get_size_request(m_button, &width, &height);
    // An unset width is -1, so the needed width wins; a larger request stands. Text 90 pixels wide
    // asks for 114, while a request of 150 stays. The height passes through unchanged.
    width = std::max(width, OktMultipleValuesHint::Width(m_button) + kAround);
    gtk_widget_set_size_request(m_button, width, height);
}

// Emits no color-set, so the special colour and the multiple-values state stay until the caller
// changes them.
void OktColorWell::SetColor(double red, double green, double blue, double alpha)
{
    const GdkRGBA color{red, green, blue, alpha};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(m_button), &color);
}

void OktColorWell::GetColor(double& red, double& green, double& blue, double& alpha) const
{
    GdkRGBA color{};
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(m_button), &color);
    red = color.red;
    green = color.green;
    blue = color.blue;
    alpha = color.alpha;
}

void OktColorWell::DrawOverlay(cairo_t* cr)
{
    GtkWidget* swatch = gtk_bin_get_child(GTK_BIN(m_button));
    if (swatch == nullptr || (m_specialColor == kOrdinaryColor && !m_multipleValues))
        return;
    GtkAllocation button{}, inner{};
    gtk_widget_get_allocation(m_button, &button);
    gtk_widget_get_allocation(swatch, &inner);
    // The allocations share one origin outside the button, while cr starts at the button's corner.
    // A button at x 100 with its swatch at 105 gives 5.
    const double x = inner.x - button.x, y = inner.y - button.y;
    const double width = inner.width, height = inner.height;
    // Multiple values take precedence over a special colour.
    if (m_multipleValues) {
        // No colour of its own: a plain swatch with the text, as a field shows it.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, width, height);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_fill(cr);
        cairo_restore(cr);
        OktMultipleValuesHint::Draw(m_button, cr, x + 2.0, y, width - 4.0, height);
    } else if (m_specialColor == kAutomaticColor) {
        DrawAutoColorCorners(cr, x, y, width, height);
    } else if (m_specialColor == kNoColor && IsNoAlphaTag(m_tag)) {
        // For a tag that allows alpha, the button's own drawing is left as it is. Here white
        // covers the swatch, then a triangle through top left, bottom left and bottom right turns
        // the lower-left half black.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, width, height);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_fill(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + height);
        cairo_line_to(cr, x + width, y + height);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Marks are at most 6 long and at most half of either dimension, so neighbouring ones can't
// overlap: a 30 by 8 swatch gets marks of 4.
void OktColorWell::DrawAutoColorCorners(cairo_t* cr, double x, double y, double width, double height)
{
    // One small corner mark, then mirrored into the other three corners.
    const double side = std::min({6.0, width / 2.0, height / 2.0});
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        // Bit 0 mirrors left to right and bit 1 top to bottom: 0 is top left, 1 top right, 2
        // bottom left, 3 bottom right. The inner save and restore keep one corner's transform out
        // of the next.
        if (corner & 1) {
            cairo_translate(cr, width, 0.0);
            cairo_scale(cr, -1.0, 1.0);
        }
        if (corner & 2) {
            cairo_translate(cr, 0.0, height);
            cairo_scale(cr, 1.0, -1.0);
        }
        cairo_move_to(cr, 0.0, 0.0);
        cairo_line_to(cr, side, 0.0);
        cairo_line_to(cr, 0.0, side);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}
