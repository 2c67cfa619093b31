#include "AppKit/TlBusyPeriods.h"

#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// Last: the X headers define names that clash with the ones above.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

namespace TlBusyPeriodsDetail {

using BusyClock = std::chrono::steady_clock;

// The main loop's state, shared with a watcher thread that shows the busy cursor once the main
// thread has been away from its poll for too long. The watcher has an X connection of its own,
// used by both threads under the mutex, on which each window of the program has a cover: an
// input-only child window with the busy cursor, mapped while the program is busy.
struct BusyWatch {
    std::mutex mutex;
    std::condition_variable changed;
    Display* display = nullptr;
    ::Window clock = 0;
    Atom clockAtom = None;
    Cursor cursor = None;
    std::map<unsigned long, ::Window> covers;  // window -> its cover
    bool busy = false;
    bool shown = false;
    bool waiting = false;
    uint64_t period = 0;
    BusyClock::time_point since;
    // Main thread only: the server times of the last busy period, whose pointer input is
    // dropped, and the buttons whose press was dropped (their release goes too).
    uint32_t dropFrom = 0, dropUntil = 0;
    uint32_t droppedButtons = 0;
    // Whether the main loop has waited for the desktop since the last busy period.
    bool rested = true;
    std::atomic<uint64_t> dropped{0};
};

BusyWatch* g_busyWatch = nullptr;
// The poll the main loop had before, which this one wraps.
GPollFunc g_pollBefore = nullptr;

// The shortest wait for the desktop that ends a run of busy periods.
constexpr int kRestMilliseconds = 50;

// The X server's time now, from a property change on the watcher's own window.
uint32_t ServerTime(BusyWatch& watch)
{
    unsigned char nothing = 0;
    XChangeProperty(watch.display, watch.clock, watch.clockAtom, XA_INTEGER, 8, PropModeAppend, &nothing, 0);
    XEvent event;
    XWindowEvent(watch.display, watch.clock, PropertyChangeMask, &event);
    return static_cast<uint32_t>(event.xproperty.time);
}

gint Poll(GPollFD* fds, guint count, gint timeout)
{
    BusyWatch& watch = *g_busyWatch;
    {
        std::lock_guard<std::mutex> lock(watch.mutex);
        const auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(BusyClock::now() - watch.since).count();
        if (watch.busy && lasted >= TlBusyPeriods::kBusyMilliseconds) {
            const uint32_t now = ServerTime(watch);
            // Busy periods without a rest between them (work, then the redraw it asks for) are
            // one: input made during the first is still dropped when the last one ends.
            if (watch.dropUntil == 0 || watch.rested)
                watch.dropFrom = now - static_cast<uint32_t>(std::min<long long>(lasted, now));
            watch.dropUntil = now;
            watch.rested = false;
        }
        watch.busy = false;
        if (watch.shown) {
            for (const auto& [window, cover] : watch.covers)
                XUnmapWindow(watch.display, cover);
            XFlush(watch.display);
            watch.shown = false;
        }
    }
    const BusyClock::time_point asleep = BusyClock::now();
    const gint result = g_pollBefore(fds, count, timeout);
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(watch.mutex);
        if (BusyClock::now() - asleep >= std::chrono::milliseconds(kRestMilliseconds))
            watch.rested = true;
        watch.busy = true;
        watch.since = BusyClock::now();
        ++watch.period;
        wake = watch.waiting;
    }
    if (wake)
        watch.changed.notify_one();
    return result;
}

void Watch()
{
    BusyWatch& watch = *g_busyWatch;
    std::unique_lock<std::mutex> lock(watch.mutex);
    for (;;) {
        watch.waiting = true;
        watch.changed.wait(lock, [&] { return watch.busy; });
        watch.waiting = false;
        const uint64_t period = watch.period;
        if (watch.changed.wait_until(lock, watch.since + std::chrono::milliseconds(TlBusyPeriods::kBusyMilliseconds),
                                     [&] { return !watch.busy || watch.period != period; }))
            continue;
        // The same work all along, and long: the busy cursor until the main loop polls again.
        for (const auto& [window, cover] : watch.covers)
            XMapRaised(watch.display, cover);
        XFlush(watch.display);
        watch.shown = true;
        watch.waiting = true;
        watch.changed.wait(lock, [&] { return !watch.busy || watch.period != period; });
        watch.waiting = false;
    }
}

void Forget(GtkWidget* widget, gpointer)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr || !GDK_IS_X11_WINDOW(window))
        return;
    BusyWatch& watch = *g_busyWatch;
    std::lock_guard<std::mutex> lock(watch.mutex);
    auto found = watch.covers.find(GDK_WINDOW_XID(window));
    if (found == watch.covers.end())
        return;
    // Before the window goes: the cover goes with it, and is never named after.
    XDestroyWindow(watch.display, found->second);
    XFlush(watch.display);
    watch.covers.erase(found);
}

void Cover(GtkWidget* widget)
{
    if (!GTK_IS_WINDOW(widget) || gtk_window_get_window_type(GTK_WINDOW(widget)) != GTK_WINDOW_TOPLEVEL)
        return;
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr || !GDK_IS_X11_WINDOW(window))
        return;
    BusyWatch& watch = *g_busyWatch;
    const unsigned long xid = GDK_WINDOW_XID(window);
    {
        std::lock_guard<std::mutex> lock(watch.mutex);
        if (watch.covers.count(xid) != 0)
            return;
        // The window's own is made by the program's connection: known to the server first.
        XSync(GDK_WINDOW_XDISPLAY(window), False);
        XSetWindowAttributes attributes{};
        attributes.cursor = watch.cursor;
        watch.covers[xid] = XCreateWindow(watch.display, xid, 0, 0, 16384, 16384, 0, CopyFromParent, InputOnly, CopyFromParent,
                                          CWCursor, &attributes);
        XFlush(watch.display);
    }
    g_signal_connect(widget, "unrealize", G_CALLBACK(&Forget), nullptr);
}

gboolean Mapped(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    if (GObject* object = static_cast<GObject*>(g_value_get_object(&values[0])); GTK_IS_WIDGET(object))
        Cover(GTK_WIDGET(object));
    return TRUE;
}

constexpr const char* kDropsInputKey = "tl-busy-drops-input";

// A button whose press was dropped and that an event shows up again: its release never came here
// (the window it was pressed in went away under it). Left marked, its next release and every
// move of the pointer would be dropped.
void ForgetButtonsUp(BusyWatch& watch, const GdkEvent* event)
{
    GdkModifierType state = GdkModifierType(0);
    if (watch.droppedButtons == 0 || !gdk_event_get_state(event, &state))
        return;
    for (uint32_t button = 1; button <= 5; ++button)
        if ((state & (GDK_BUTTON1_MASK << (button - 1))) == 0)
            watch.droppedButtons &= ~(1u << button);
}

// Pointer input of the last busy period on a map is dropped: a press (with its release and the
// moves it drags), a wheel turn.
bool Dropped(GdkEvent* event)
{
    BusyWatch& watch = *g_busyWatch;
    if (watch.dropUntil == 0)
        return false;
    // A press's state holds the buttons down before it, a release's those before it goes up.
    ForgetButtonsUp(watch, event);
    const uint32_t time = gdk_event_get_time(event);
    GtkWidget* target = gtk_get_event_widget(event);
    const bool onMap = target != nullptr && g_object_get_data(G_OBJECT(target), kDropsInputKey) != nullptr;
    const bool within = onMap && time != GDK_CURRENT_TIME && time >= watch.dropFrom && time <= watch.dropUntil;
    switch (event->type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
        if (!within)
            return false;
        watch.droppedButtons |= 1u << (event->button.button & 31u);
        return true;
    case GDK_BUTTON_RELEASE: {
        const uint32_t button = 1u << (event->button.button & 31u);
        if ((watch.droppedButtons & button) == 0)
            return false;
        watch.droppedButtons &= ~button;
        return true;
    }
    case GDK_MOTION_NOTIFY:
        return watch.droppedButtons != 0;
    case GDK_SCROLL:
        return within;
    default:
        return false;
    }
}

void HandleEvent(GdkEvent* event, gpointer)
{
    TlBusyPeriods::Deliver(event);
}

}  // namespace TlBusyPeriodsDetail

void TlBusyPeriods::Install()
{
    using namespace TlBusyPeriodsDetail;
    GdkDisplay* display = gdk_display_get_default();
    if (g_busyWatch != nullptr || display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return;
    Display* own = XOpenDisplay(gdk_display_get_name(display));
    if (own == nullptr)
        return;
    auto* watch = new BusyWatch;
    watch->display = own;
    watch->cursor = XCreateFontCursor(own, XC_watch);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    watch->clock = XCreateWindow(own, DefaultRootWindow(own), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                                 CWEventMask, &attributes);
    watch->clockAtom = XInternAtom(own, "TL_BUSY_CLOCK", False);
    XFlush(own);
    watch->since = BusyClock::now();
    g_busyWatch = watch;
    // The watcher lives as long as the process.
    std::thread(&Watch).detach();
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, &Mapped, nullptr, nullptr);
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(at->data)))
            Cover(GTK_WIDGET(at->data));
    g_list_free(windows);
    gdk_event_handler_set(&HandleEvent, nullptr, nullptr);
    g_pollBefore = g_main_context_get_poll_func(g_main_context_default());
    g_main_context_set_poll_func(g_main_context_default(), &Poll);
}

void TlBusyPeriods::Deliver(GdkEvent* event)
{
    using namespace TlBusyPeriodsDetail;
    if (g_busyWatch != nullptr && Dropped(event)) {
        ++g_busyWatch->dropped;
        return;
    }
    gtk_main_do_event(event);
}

void TlBusyPeriods::DropsInputOf(GtkWidget* widget)
{
    g_object_set_data(G_OBJECT(widget), TlBusyPeriodsDetail::kDropsInputKey, GINT_TO_POINTER(1));
}

bool TlBusyPeriods::IsInstalled()
{
    return TlBusyPeriodsDetail::g_busyWatch != nullptr;
}

uint64_t TlBusyPeriods::GetDroppedInput()
{
    return TlBusyPeriodsDetail::g_busyWatch != nullptr ? TlBusyPeriodsDetail::g_busyWatch->dropped.load() : 0;
}
