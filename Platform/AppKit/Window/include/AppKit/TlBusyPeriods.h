// Work on the main thread that keeps the main loop from the desktop's events for longer than a
// moment (kBusyMilliseconds): while it lasts, the program's windows show the busy cursor, and the
// presses and wheel turns of the pointer that arrive meanwhile on a map are dropped when the work
// is done, rather than carried out on a map that has changed under them. Menus, dialogs and other
// controls keep theirs, and keys are kept: they go to the keyboard's focus, not to a place on the
// map. Only on an X11 display; elsewhere nothing.
#pragma once

#include <cstdint>

typedef union _GdkEvent GdkEvent;
typedef struct _GtkWidget GtkWidget;

class TlBusyPeriods {
public:
    static constexpr int kBusyMilliseconds = 100;

    // Starts watching the default main context; after the first call nothing.
    static void Install();
    static bool IsInstalled();
    // Hands the event to GTK unless it is pointer input of the last busy period: every handler
    // of GDK's events ends here.
    static void Deliver(GdkEvent* event);
    // Marks the widget that shows a map: only its pointer input is dropped.
    static void DropsInputOf(GtkWidget* widget);
    // The pointer presses and wheel turns dropped so far.
    static uint64_t GetDroppedInput();
};
