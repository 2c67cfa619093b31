/*
 * Turns GIO file-monitor signals into change flags and hands them to one callback. The signal
 * handler translates an event, keeps the bits the caller asked for and adds them to a pending set;
 * an idle source on the default main context later empties that set in one call. Handler and idle
 * source share one state object through a raw pointer, and its destructor detaches both.
 */
#include "Foundation/TlFolderMonitor.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

// GLib holds the address of this object as callback data, so it must stay at one place on the heap
// while the handler or the idle source exists.
struct TlFolderMonitor::State {
    GFileMonitor* monitor = nullptr;
    GFile* watched = nullptr;
    gulong handler = 0;
    // The id of the queued delivery; 0 means that none is queued.
    guint idle = 0;
    uint32_t mask = 0;
    uint32_t pending = 0;
    Callback callback;

    ~State()
    {
        // A delivery still queued would run with a pointer to freed state.
        if (idle != 0)
            g_source_remove(idle);
        if (monitor != nullptr) {
            g_signal_handler_disconnect(monitor, handler);
            g_file_monitor_cancel(monitor);
            g_object_unref(monitor);
        }
        if (watched != nullptr)
            g_object_unref(watched);
    }
};

namespace TlFolderMonitorEvents {

uint32_t FlagsOf(GFile* watched, GFile* file, GFileMonitorEvent event)
{
    // An event without a file counts as one of the watched item. A deleted entry gives kWrite, the
    // deleted folder itself kDelete.
    const bool self = file == nullptr || g_file_equal(file, watched);
    switch (event) {
    case G_FILE_MONITOR_EVENT_CHANGED:
    case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
        return TlFolderMonitor::kWrite;
    case G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED:
        return self ? TlFolderMonitor::kAttrib : TlFolderMonitor::kWrite;
    case G_FILE_MONITOR_EVENT_DELETED:
        return self ? TlFolderMonitor::kDelete : TlFolderMonitor::kWrite;
    case G_FILE_MONITOR_EVENT_CREATED:
    case G_FILE_MONITOR_EVENT_MOVED_IN:
    case G_FILE_MONITOR_EVENT_MOVED_OUT:
        return TlFolderMonitor::kWrite;
    case G_FILE_MONITOR_EVENT_RENAMED:
    case G_FILE_MONITOR_EVENT_MOVED:
        return self ? TlFolderMonitor::kRename : TlFolderMonitor::kWrite;
    default:
        return 0;
    }
}

gboolean Deliver(gpointer data)
{
    auto* state = static_cast<TlFolderMonitor::State*>(data);
    // Cleared before the callback: this source ends by its return value, so the destructor must
    // not remove it again, and a change seen during the callback can queue a new one.
    state->idle = 0;
    const uint32_t flags = state->pending;
    state->pending = 0;
    // The receiver may delete the monitor while it handles the change.
    const TlFolderMonitor::Callback callback = state->callback;
    if (flags != 0 && callback)
        callback(flags);
    // The callback may have freed the state, so nothing after it reads the state.
    return G_SOURCE_REMOVE;
}

void Changed(GFileMonitor*, GFile* file, GFile*, GFileMonitorEvent event, gpointer data)
{
    auto* state = static_cast<TlFolderMonitor::State*>(data);
    const uint32_t flags = FlagsOf(state->watched, file, event) & state->mask;
    if (flags == 0)
        return;
    state->pending |= flags;
    // One idle source serves a burst: kWrite and then kAttrib leave 0xA pending and give one call.
    if (state->idle == 0)
        state->idle = g_idle_add(&Deliver, state);
}

}  // namespace TlFolderMonitorEvents

TlFolderMonitor::TlFolderMonitor(std::unique_ptr<State> state, std::string path)
    : m_state(std::move(state)), m_path(std::move(path))
{
}

TlFolderMonitor::~TlFolderMonitor() = default;

std::unique_ptr<TlFolderMonitor> TlFolderMonitor::Watch(const std::string& path, uint32_t flags, Callback callback)
{
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link to a folder is watched as a file.
    if (path.empty() || lstat(path.c_str(), &info) != 0)
        return nullptr;
    auto state = std::make_unique<State>();
    state->watched = g_file_new_for_path(path.c_str());
    state->mask = flags;
    state->callback = std::move(callback);
    // With this flag GIO reports renames and moves as events of their own instead of a deletion
    // and a creation.
    const auto monitorFlags = static_cast<GFileMonitorFlags>(G_FILE_MONITOR_WATCH_MOVES);
    state->monitor = S_ISDIR(info.st_mode) ? g_file_monitor_directory(state->watched, monitorFlags, nullptr, nullptr)
                                           : g_file_monitor_file(state->watched, monitorFlags, nullptr, nullptr);
    if (state->monitor == nullptr)
        return nullptr;
    state->handler = g_signal_connect(state->monitor, "changed", G_CALLBACK(&TlFolderMonitorEvents::Changed), state.get());
    return std::unique_ptr<TlFolderMonitor>(new TlFolderMonitor(std::move(state), path));
}

bool TlFolderMonitor::RunUntil(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // The deadline is looked at only when no source was ready, so waiting work is drained
        // first.
        if (!g_main_context_iteration(nullptr, FALSE)) {
            if (std::chrono::steady_clock::now() >= deadline)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}
