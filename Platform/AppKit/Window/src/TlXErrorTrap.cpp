/*
 * Pushes the trap on the default display; a call made before there is an X11 display changes
 * nothing, so a later one can still set it.
 */
#include "TlXErrorTrap.h"

#include <gdk/gdkx.h>

void TlKeepXErrorsFromEndingTheProgram()
{
    static bool trapped = false;
    GdkDisplay* display = gdk_display_get_default();
    if (trapped || display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return;
    trapped = true;
    gdk_x11_display_error_trap_push(display);
}
