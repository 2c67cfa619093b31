// Gestures that must never leave the pointer taken: a press dropped during a busy period whose
// release is lost, and a drag that GTK ends at its start. Each test runs in a process of its own
// (the busy-period watcher, once installed, stays for the life of the process; a drag loop that
// never ends would stop the whole test program).
#include "QuietCanvasDelegate.h"

#include <AppKit/TlBusyPeriods.h>
#include <AppKit/TlCanvas.h>
#include <AppKit/TlClipboard.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include <gdk/gdkx.h>

namespace PointerFreedTest {

// What reached the map.
struct MapInput {
    int presses = 0, releases = 0, moves = 0;
};

gboolean CountPress(GtkWidget*, GdkEvent*, gpointer data)
{
    ++static_cast<MapInput*>(data)->presses;
    return TRUE;
}
gboolean CountRelease(GtkWidget*, GdkEvent*, gpointer data)
{
    ++static_cast<MapInput*>(data)->releases;
    return TRUE;
}
gboolean CountMove(GtkWidget*, GdkEvent*, gpointer data)
{
    ++static_cast<MapInput*>(data)->moves;
    return TRUE;
}

// An event of the first button on the window at the server time, with the buttons held before it.
void DeliverButtonEvent(GdkWindow* window, GdkEventType type, uint32_t time, unsigned state)
{
    GdkEvent* event = gdk_event_new(type);
    event->any.window = GDK_WINDOW(g_object_ref(window));
    if (type == GDK_MOTION_NOTIFY) {
        event->motion.time = time;
        event->motion.x = event->motion.y = 20.0;
        event->motion.state = state;
    } else {
        event->button.time = time;
        event->button.x = event->button.y = 20.0;
        event->button.button = 1;
        event->button.state = state;
    }
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    gdk_event_set_device(event, gdk_seat_get_pointer(seat));
    TlBusyPeriods::Deliver(event);
    gdk_event_free(event);
}

// The server time in the middle of work that keeps the main loop away for 300 ms. The loop
// waits for the desktop (polls) before and after: an iteration with a source ready skips it.
uint32_t TimeWithinABusyPeriod(GdkWindow* window)
{
    const auto waitBriefly = [] {
        bool done = false;
        g_timeout_add(20, [](gpointer data) -> gboolean { return *static_cast<bool*>(data) = true, G_SOURCE_REMOVE; }, &done);
        while (!done)
            g_main_context_iteration(nullptr, TRUE);
    };
    waitBriefly();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const uint32_t within = gdk_x11_get_server_time(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    waitBriefly();
    return within;
}

// A press dropped in a busy period whose release never comes (the window it was made in went
// away under it): a later press and release of the same button, and the moves without a button
// held, reach the map.
void ALostReleaseLeavesNoButtonMarked()
{
    TlBusyPeriods::Install();
    if (!TlBusyPeriods::IsInstalled())
        std::exit(2);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* map = gtk_drawing_area_new();
    gtk_widget_set_size_request(map, 200, 200);
    gtk_widget_add_events(map, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    MapInput input;
    g_signal_connect(map, "button-press-event", G_CALLBACK(&CountPress), &input);
    g_signal_connect(map, "button-release-event", G_CALLBACK(&CountRelease), &input);
    g_signal_connect(map, "motion-notify-event", G_CALLBACK(&CountMove), &input);
    TlBusyPeriods::DropsInputOf(map);
    gtk_container_add(GTK_CONTAINER(window), map);
    gtk_widget_show_all(window);
    GdkWindow* area = gtk_widget_get_window(map);
    const uint32_t busy = TimeWithinABusyPeriod(area);
    const uint32_t later = busy + 2000;

    // Dropped: the press made while busy and the moves it drags.
    DeliverButtonEvent(area, GDK_BUTTON_PRESS, busy, 0);
    DeliverButtonEvent(area, GDK_MOTION_NOTIFY, busy + 10, GDK_BUTTON1_MASK);
    const bool droppedWhileBusy = TlBusyPeriods::GetDroppedInput() == 2 && input.presses == 0 && input.moves == 0;
    // Its release lost; the pointer moves with no button held, then a new click.
    DeliverButtonEvent(area, GDK_MOTION_NOTIFY, later, 0);
    DeliverButtonEvent(area, GDK_BUTTON_PRESS, later + 10, 0);
    DeliverButtonEvent(area, GDK_MOTION_NOTIFY, later + 20, GDK_BUTTON1_MASK);
    DeliverButtonEvent(area, GDK_BUTTON_RELEASE, later + 30, GDK_BUTTON1_MASK);
    const bool keptAfter = input.presses == 1 && input.releases == 1 && input.moves == 2;
    if (!droppedWhileBusy || !keptAfter)
        std::fprintf(stderr, "dropped %llu; reached: %d presses, %d releases, %d moves\n",
                     static_cast<unsigned long long>(TlBusyPeriods::GetDroppedInput()), input.presses, input.releases, input.moves);
    std::exit(droppedWhileBusy && keptAfter ? 0 : 1);
}

TEST(BusyPeriodsInputTest, APressDroppedWhileBusyWhoseReleaseIsLostLeavesLaterClicksAndMovesAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ALostReleaseLeavesNoButtonMarked(), ::testing::ExitedWithCode(0), "");
}

void CancelAtOnce(GtkWidget*, GdkDragContext* context, gpointer)
{
    gtk_drag_cancel(context);
}

// A drag that GTK ends before it has even begun (here cancelled from its start) returns at
// once instead of waiting for an end that has already come.
void ADragEndedAtItsStartReturns()
{
    // A loop that never ends is ended by the alarm, and the test fails.
    alarm(20);
    QuietCanvasDelegate delegate;
    TlCanvas canvas(&delegate);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 200);
    gtk_container_add(GTK_CONTAINER(window), canvas.GetWidget());
    gtk_widget_show_all(window);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    GtkWidget* area = canvas.GetWidget();
    while (GTK_IS_BIN(area) && !GTK_IS_DRAWING_AREA(area))
        area = gtk_bin_get_child(GTK_BIN(area));
    g_signal_connect(area, "drag-begin", G_CALLBACK(&CancelAtOnce), nullptr);
    TlClipboardItem item;
    item.target = "text/plain";
    item.data = {'x'};
    const uint32_t result = canvas.RunDrag({item});
    std::exit(result == 0 ? 0 : 1);
}

TEST(CanvasDragTest, ADragEndedAtItsStartLeavesNoLoopRunning)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ADragEndedAtItsStartReturns(), ::testing::ExitedWithCode(0), "");
}

}  // namespace PointerFreedTest
