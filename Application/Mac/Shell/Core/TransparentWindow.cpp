/*
 * Paints a borderless GTK window by hand and passes its input to a delegate. The constructor picks
 * the visual before the window is realized and keeps the outcome in m_transparent, which decides
 * at each draw whether the background is wiped clear or filled white. The signal handlers receive
 * the object as a plain pointer, so the destructor disconnects them before the widget goes.
 */
#include "TransparentWindow.h"

#include <gtk/gtk.h>

TransparentView::~TransparentView()
{
    if (m_backgroundImage != nullptr)
        cairo_surface_destroy(m_backgroundImage);
}

void TransparentView::SetBackgroundImage(cairo_surface_t* picture)
{
    // The new reference comes before the old one is dropped, so setting the same picture again
    // cannot free it.
    if (picture != nullptr)
        cairo_surface_reference(picture);
    if (m_backgroundImage != nullptr)
        cairo_surface_destroy(m_backgroundImage);
    m_backgroundImage = picture;
}

void TransparentView::Draw(cairo_t* cr, bool transparent) const
{
    cairo_save(cr);
    if (transparent) {
        // Clearing takes alpha to 0 as well; painting a clear colour with the default OVER
        // operator would leave the old pixels.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    }
    cairo_paint(cr);
    if (m_backgroundImage != nullptr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, m_backgroundImage, 0.0, 0.0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

struct TransparentWindow::Signals {
    static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer data)
    {
        auto* window = static_cast<TransparentWindow*>(data);
        window->m_view.Draw(cr, window->m_transparent);
        // The children draw over it.
        return FALSE;
    }
    static gboolean KeyPress(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        auto* window = static_cast<TransparentWindow*>(data);
        return window->m_delegate != nullptr && window->m_delegate->HandlesKeyDown(event, window);
    }
    static gboolean ButtonPress(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        auto* window = static_cast<TransparentWindow*>(data);
        // GDK reports a double click as an extra event of another type, which is left to GTK here;
        // the plain presses still arrive.
        if (event->type != GDK_BUTTON_PRESS || (event->button != GDK_BUTTON_PRIMARY && event->button != GDK_BUTTON_SECONDARY))
            return FALSE;
        return window->m_delegate != nullptr && window->m_delegate->HandlesMouseDown(event, window);
    }
};

TransparentWindow::TransparentWindow(int width, int height, bool popup)
    : m_window(gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)), m_popup(popup)
{
    // A reference of its own, besides the one GTK keeps for a toplevel, so the pointer stays valid
    // until the destructor's unref.
    g_object_ref_sink(m_window);
    GtkWindow* window = GTK_WINDOW(m_window);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_keep_above(window, TRUE);
    gtk_window_set_accept_focus(window, !popup);
    if (width > 0 && height > 0)
        gtk_window_set_default_size(window, width, height);
    // Keeps GTK from painting the theme's background itself.
    gtk_widget_set_app_paintable(m_window, TRUE);
    m_transparent = UseRgbaVisual(m_window);
    gtk_widget_add_events(m_window, GDK_KEY_PRESS_MASK | GDK_BUTTON_PRESS_MASK);
    g_signal_connect(m_window, "draw", G_CALLBACK(&Signals::Draw), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(&Signals::KeyPress), this);
    g_signal_connect(m_window, "button-press-event", G_CALLBACK(&Signals::ButtonPress), this);
}

TransparentWindow::~TransparentWindow()
{
    g_signal_handlers_disconnect_by_data(m_window, this);
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

bool TransparentWindow::UseRgbaVisual(GtkWidget* window)
{
    GdkScreen* screen = gtk_widget_get_screen(window);
    GdkVisual* visual = screen != nullptr ? gdk_screen_get_rgba_visual(screen) : nullptr;
    // A missing screen gives a null visual, so the first test also keeps a null screen from the
    // second. A visual has to be set before the window is realized.
    if (visual == nullptr || !gdk_screen_is_composited(screen) || gtk_widget_get_realized(window))
        return false;
    gtk_widget_set_visual(window, visual);
    return true;
}
