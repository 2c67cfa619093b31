#include "TlSettleAnswer.h"

#include "AppKit/TlHeldButton.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

// Last: the X headers define names that clash with the ones above.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace TlSettleAnswerDetail {

struct Question {
    ::Window window;
    long serial;
    int round;
    int buttonWaits;
    // The last change of a file chooser's location field known to be read.
    gint64 locationRead;
};

// After the question's events and everything queued before it: two rounds of the lowest
// priority, a frame's time apart, so that a redraw the input asked for is drawn in between; then
// a quiet time with nothing read from the X server or handed over by another thread (the file
// chooser's folder reading, for one), so that work finished elsewhere has come back too.
constexpr int kRounds = 2;
constexpr guint kFrameMilliseconds = 20;
constexpr gint64 kQuietMicroseconds = 50000;
// A button pressed from the keyboard (its mnemonic, or Return for the default button) is held
// down for a quarter of a second before it clicks, and a key read meanwhile can cancel the
// click: the answer waits for it, but no longer than a second, in frames.
constexpr int kMostButtonWaits = 50;
// The file chooser reads what was typed into its location field this long after the last change
// (its own timer): only then is its accept button sensitive, and Return taken.
constexpr gint64 kLocationMicroseconds = 150000;

gint64 g_lastActivity = 0;
gint64 g_lastLocationChange = 0;
GPollFunc g_defaultPoll = nullptr;

// Every change of an editable passes here; the hook stays.
gboolean NoteLocationChange(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    if (std::strcmp(G_OBJECT_TYPE_NAME(g_value_get_object(&values[0])), "GtkFileChooserEntry") == 0)
        g_lastLocationChange = g_get_monotonic_time();
    return TRUE;
}

gint WatchingPoll(GPollFD* descriptors, guint count, gint timeout)
{
    const gint ready = g_defaultPoll(descriptors, count, timeout);
    if (ready != 0)
        g_lastActivity = g_get_monotonic_time();
    return ready;
}

gboolean Round(gpointer data);

gboolean NextRound(gpointer data)
{
    g_idle_add_full(G_PRIORITY_LOW, &Round, data, nullptr);
    return G_SOURCE_REMOVE;
}

gboolean Round(gpointer data)
{
    auto* question = static_cast<Question*>(data);
    if (++question->round < kRounds) {
        g_timeout_add(kFrameMilliseconds, &NextRound, question);
        return G_SOURCE_REMOVE;
    }
    // Once the chooser's timer is due, one round more: it starts after that moment, so the timer,
    // of a higher priority, has run first.
    if (question->locationRead != g_lastLocationChange) {
        const gint64 left = g_lastLocationChange + kLocationMicroseconds - g_get_monotonic_time();
        if (left <= 0)
            question->locationRead = g_lastLocationChange;
        g_timeout_add(left > 0 ? static_cast<guint>(left / 1000 + 1) : 0, &NextRound, question);
        return G_SOURCE_REMOVE;
    }
    const gint64 quiet = g_get_monotonic_time() - g_lastActivity;
    if (quiet < kQuietMicroseconds) {
        g_timeout_add(static_cast<guint>((kQuietMicroseconds - quiet) / 1000 + 1), &NextRound, question);
        return G_SOURCE_REMOVE;
    }
    if (question->buttonWaits < kMostButtonWaits && TlButtonAboutToClick()) {
        ++question->buttonWaits;
        g_timeout_add(kFrameMilliseconds, &NextRound, question);
        return G_SOURCE_REMOVE;
    }
    GdkDisplay* display = gdk_display_get_default();
    if (display != nullptr && GDK_IS_X11_DISPLAY(display)) {
        Display* xDisplay = gdk_x11_display_get_xdisplay(display);
        // The window may be gone by now (a dialog closed).
        gdk_x11_display_error_trap_push(display);
        XChangeProperty(xDisplay, question->window, XInternAtom(xDisplay, "_TL_SETTLED", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&question->serial), 1);
        XFlush(xDisplay);
        gdk_x11_display_error_trap_pop_ignored(display);
    }
    delete question;
    return G_SOURCE_REMOVE;
}

GdkFilterReturn Filter(GdkXEvent* xEvent, GdkEvent*, gpointer data)
{
    const XEvent* event = static_cast<const XEvent*>(xEvent);
    if (event->type != ClientMessage || event->xclient.message_type != static_cast<Atom>(reinterpret_cast<uintptr_t>(data)))
        return GDK_FILTER_CONTINUE;
    g_idle_add_full(G_PRIORITY_LOW, &Round, new Question{event->xclient.window, event->xclient.data.l[0], 0, 0, 0}, nullptr);
    return GDK_FILTER_REMOVE;
}

}  // namespace TlSettleAnswerDetail

void TlAnswerSettleProbes()
{
    const char* wanted = std::getenv("TL_SETTLE_PROBE");
    GdkDisplay* display = gdk_display_get_default();
    if (wanted == nullptr || *wanted == '\0' || display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return;
    const Atom question = XInternAtom(gdk_x11_display_get_xdisplay(display), "_TL_SETTLE", False);
    TlSettleAnswerDetail::g_defaultPoll = g_main_context_get_poll_func(nullptr);
    g_main_context_set_poll_func(nullptr, &TlSettleAnswerDetail::WatchingPoll);
    gdk_window_add_filter(nullptr, &TlSettleAnswerDetail::Filter, reinterpret_cast<gpointer>(static_cast<uintptr_t>(question)));
    gpointer editable = g_type_default_interface_ref(GTK_TYPE_EDITABLE);
    g_signal_add_emission_hook(g_signal_lookup("changed", GTK_TYPE_EDITABLE), 0, &TlSettleAnswerDetail::NoteLocationChange, nullptr, nullptr);
    g_type_default_interface_unref(editable);
}
