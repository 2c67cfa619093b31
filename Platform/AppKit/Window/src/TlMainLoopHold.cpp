/*
 * Holds back user input while at least one TlMainLoopHold object lives, and lets other events such
 * as redraws through. Holds nest by count: the first installs Dispatch as GDK's event handler, and
 * the last to go puts the stored events back in order and then runs the actions left with
 * AfterRelease.
 */
#include "AppKit/TlMainLoopHold.h"

#include "AppKit/TlBusyPeriods.h"

#include <gtk/gtk.h>

#include <deque>
#include <vector>

namespace TlMainLoopHoldDetail {

int g_depth = 0;
std::deque<GdkEvent*> g_heldEvents;
std::vector<std::function<void()>> g_afterRelease;

bool IsHeldType(GdkEventType type)
{
    switch (type) {
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_SCROLL:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
    case GDK_DELETE:
    case GDK_DRAG_ENTER:
    case GDK_DRAG_LEAVE:
    case GDK_DRAG_MOTION:
    case GDK_DROP_START:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
        return true;
    default:
        return false;
    }
}

void PassOn(GdkEvent* event, gpointer)
{
    TlBusyPeriods::Deliver(event);
}

void Dispatch(GdkEvent* event, gpointer)
{
    if (g_depth > 0 && IsHeldType(event->type)) {
        // GDK frees the event after the handler returns, so the queue owns a copy.
        g_heldEvents.push_back(gdk_event_copy(event));
        return;
    }
    TlBusyPeriods::Deliver(event);
}

}  // namespace TlMainLoopHoldDetail

TlMainLoopHold::TlMainLoopHold()
{
    if (TlMainLoopHoldDetail::g_depth++ == 0)
        gdk_event_handler_set(&TlMainLoopHoldDetail::Dispatch, nullptr, nullptr);
}

TlMainLoopHold::~TlMainLoopHold()
{
    using namespace TlMainLoopHoldDetail;
    if (--g_depth > 0)
        return;
    gdk_event_handler_set(&TlMainLoopHoldDetail::PassOn, nullptr, nullptr);
    // Back into the queue, behind what GDK has not handed out yet.
    std::deque<GdkEvent*> held;
    // Both lists are emptied by swapping before use, so a hold begun by one of the actions starts
    // with lists of its own.
    held.swap(g_heldEvents);
    for (GdkEvent* event : held) {
        gdk_event_put(event);
        // gdk_event_put queued a copy, so the held one is freed here.
        gdk_event_free(event);
    }
    std::vector<std::function<void()>> actions;
    actions.swap(g_afterRelease);
    for (std::function<void()>& action : actions)
        action();
}

bool TlMainLoopHold::IsHolding()
{
    return TlMainLoopHoldDetail::g_depth > 0;
}

void TlMainLoopHold::AfterRelease(std::function<void()> action)
{
    // Without a hold the action runs before this call returns.
    if (TlMainLoopHoldDetail::g_depth == 0)
        action();
    else
        TlMainLoopHoldDetail::g_afterRelease.push_back(std::move(action));
}
