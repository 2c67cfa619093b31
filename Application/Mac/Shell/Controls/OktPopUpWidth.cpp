/*
 * Fixes a combo box's size by measuring all its rows once and setting the result as the size
 * request of its cell view. The view also carries the font it was measured in, under kFontKey.
 * That text serves twice: it tells a later style update whether to measure again, and it tells Fit
 * that the handler is already connected.
 */
#include "OktPopUpWidth.h"

#include <gtk/gtk.h>

#include <string>

namespace {

constexpr const char* kFontKey = "okt-pop-up-width-font";

// The font the pop-up's items are measured in, as text.
std::string FontOf(GtkWidget* view)
{
    // Resolution and scale factor are part of the text, so a move to a screen with another density
    // counts as a font change. The font description and its string are copies and are freed here.
    GtkStyleContext* style = gtk_widget_get_style_context(view);
    PangoFontDescription* font = nullptr;
    gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT, &font, nullptr);
    std::string text;
    if (font != nullptr) {
        char* name = pango_font_description_to_string(font);
        text = name;
        g_free(name);
        pango_font_description_free(font);
    }
    GdkScreen* screen = gtk_widget_get_screen(view);
    return text + "@" + std::to_string(screen != nullptr ? gdk_screen_get_resolution(screen) : 0.0) + "x" +
           std::to_string(gtk_widget_get_scale_factor(view));
}

// The old size request is lifted first, as it would act as a lower bound and keep the view from
// shrinking. Fitting to the model is on only while the size is asked for; turned off again, later
// requests look at the shown row alone.
void Measure(GtkWidget* view)
{
    GtkCellView* cells = GTK_CELL_VIEW(view);
    gtk_widget_set_size_request(view, -1, -1);
    gtk_cell_view_set_fit_model(cells, TRUE);
    int minimum = 0;
    int width = 0;
    int height = 0;
    gtk_widget_get_preferred_width(view, &minimum, &width);
    gtk_widget_get_preferred_height_for_width(view, width, &minimum, &height);
    gtk_cell_view_set_fit_model(cells, FALSE);
    gtk_widget_set_size_request(view, width, height);
    g_object_set_data_full(G_OBJECT(view), kFontKey, g_strdup(FontOf(view).c_str()), g_free);
}

}  // namespace

namespace OktPopUpWidth {

void Fit(GtkWidget* popup)
{
    if (!GTK_IS_COMBO_BOX(popup) || gtk_combo_box_get_has_entry(GTK_COMBO_BOX(popup)))
        return;
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(popup));
    if (!GTK_IS_CELL_VIEW(view))
        return;
    // Read before Measure, which sets the key itself. Asked afterwards, it would be true on the
    // first call too and the handler would not be connected.
    const bool watched = g_object_get_data(G_OBJECT(view), kFontKey) != nullptr;
    Measure(view);
    if (watched)
        return;
    // A style change that is only a change of state (sensitive, hovered) keeps the size.
    g_signal_connect(view, "style-updated", G_CALLBACK(+[](GtkWidget* view, gpointer) {
                         // Equal text means the size still holds, and measuring the whole list is
                         // skipped.
                         const char* measured = static_cast<const char*>(g_object_get_data(G_OBJECT(view), kFontKey));
                         if (measured == nullptr || FontOf(view) != measured)
                             Measure(view);
                     }),
                     nullptr);
}

}  // namespace OktPopUpWidth
