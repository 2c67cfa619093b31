/*
 * Puts a theme-drawn arrow on a GtkMenuButton in place of the picture the button comes with. The
 * button draws itself first; the "draw" handler, connected to run after it, calls DrawArrow, which
 * sizes the arrow from the current allocation.
 */
#include "OktPlacardAreaPopup.h"

#include <gtk/gtk.h>

#include <cmath>

struct OktPlacardAreaPopup::Signals {
    static gboolean DrawAfter(GtkWidget*, cairo_t* cr, gpointer data)
    {
        static_cast<OktPlacardAreaPopup*>(data)->DrawArrow(cr);
        return FALSE;
    }
};

// A new GTK widget has a floating reference. Sinking it makes this object an owner, so m_button
// stays valid even if its container is destroyed first.
OktPlacardAreaPopup::OktPlacardAreaPopup() : m_button(gtk_menu_button_new())
{
    g_object_ref_sink(m_button);
    // The arrow is drawn over the button in place of the arrow picture the button comes with.
    if (GtkWidget* picture = gtk_bin_get_child(GTK_BIN(m_button)))
        gtk_container_remove(GTK_CONTAINER(m_button), picture);
    gtk_widget_set_size_request(m_button, 28, -1);
    g_signal_connect_after(m_button, "draw", G_CALLBACK(&Signals::DrawAfter), this);
}

OktPlacardAreaPopup::~OktPlacardAreaPopup()
{
    // Must come before the destroy: the handler holds a bare pointer to this object.
    g_signal_handlers_disconnect_by_data(m_button, this);
    gtk_widget_destroy(m_button);
    g_object_unref(m_button);
}

// A button 28 wide and 24 high puts the arrow at x = 28 - 7 - 4 = 17 and y = (24 - 5) / 2 = 9.5.
OktPlacardAreaPopup::Rect OktPlacardAreaPopup::ArrowRect(const Rect& bounds)
{
    constexpr double kSize = 7.0;
    constexpr double kRightInset = 4.0;
    return Rect{bounds.x + bounds.width - kSize - kRightInset, (bounds.height - 5.0) * 0.5, kSize, kSize};
}

void OktPlacardAreaPopup::DrawArrow(cairo_t* cr) const
{
    const Rect bounds{0.0, 0.0, static_cast<double>(gtk_widget_get_allocated_width(m_button)),
                      static_cast<double>(gtk_widget_get_allocated_height(m_button))};
    const Rect arrow = ArrowRect(bounds);
    GtkStyleContext* style = gtk_widget_get_style_context(m_button);
    // The theme's arrow, pointing down, in the state of the button.
    gtk_render_arrow(style, cr, M_PI, arrow.x, arrow.y, arrow.width);
}
