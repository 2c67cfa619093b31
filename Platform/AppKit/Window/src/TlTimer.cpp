#include "AppKit/TlTimer.h"

#include "AppKit/TlExceptionGuard.h"
#include "AppKit/TlMainLoopHold.h"

#include <glib.h>

namespace TlTimerDetail {

gboolean Fire(gpointer data)
{
    // A synchronous read is running: the action waits for the next turn.
    if (TlMainLoopHold::IsHolding())
        return G_SOURCE_CONTINUE;
    TlExceptionGuard::Run("a timer", *static_cast<std::function<void()>*>(data));
    return G_SOURCE_REMOVE;
}

void Free(gpointer data)
{
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace TlTimerDetail

uint32_t TlTimer::Schedule(uint32_t milliseconds, std::function<void()> action)
{
    auto* held = new std::function<void()>(std::move(action));
    return g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, &TlTimerDetail::Fire, held, &TlTimerDetail::Free);
}

void TlTimer::Cancel(uint32_t handle)
{
    if (handle == 0)
        return;
    // A fired timer's source is gone: only a live one is removed.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, handle))
        g_source_destroy(source);
}
