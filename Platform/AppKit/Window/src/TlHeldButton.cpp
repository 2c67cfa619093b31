/*
 * Tells whether some button on screen is drawn pressed while no mouse button is down, as happens
 * for a short time when a button is activated from the keyboard, before its click comes. The
 * pointer is asked first, then the widget trees of the toplevel windows are searched until one
 * such button turns up.
 */
#include "AppKit/TlHeldButton.h"

#include <gtk/gtk.h>

namespace {

void FindHeldButton(GtkWidget* widget, gpointer found)
{
    // gtk_container_forall cannot be stopped, so after a hit the remaining calls return here. An
    // unmapped widget rules out its whole subtree.
    if (*static_cast<bool*>(found) || !gtk_widget_get_mapped(widget))
        return;
    if (GTK_IS_BUTTON(widget) && (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_ACTIVE) != 0)
        *static_cast<bool*>(found) = true;
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &FindHeldButton, found);
}

}  // namespace

bool TlButtonAboutToClick()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    if (pointer != nullptr)
        gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &mask);
    if ((mask & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0)
        return false;
    bool found = false;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr && !found; item = item->next)
        FindHeldButton(GTK_WIDGET(item->data), &found);
    g_list_free(toplevels);
    return found;
}
