#include "Foundation/CktWorker.h"

#include <glib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace CktWorkerInternal {

std::atomic<int> g_pending {0};

struct Task {
    std::function<void()> work;
    std::function<void()> completion;
    std::thread thread;
};

// On the main context: the thread has handed over, so it is joined before the completion runs.
gboolean Complete(gpointer data)
{
    Task* task = static_cast<Task*>(data);
    if (task->thread.joinable())
        task->thread.join();
    if (task->completion)
        task->completion();
    delete task;
    --g_pending;
    return G_SOURCE_REMOVE;
}

void RunTask(Task* task)
{
    try {
        if (task->work)
            task->work();
    } catch (...) {
        // A failed task still completes.
    }
    // Always through the main context's queue, never on this thread.
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, &Complete, task, nullptr);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

}  // namespace CktWorkerInternal

void CktWorker::Run(std::function<void()> work, std::function<void()> completion)
{
    using namespace CktWorkerInternal;
    auto* task = new Task {std::move(work), std::move(completion), {}};
    ++g_pending;
    // Run is called on the main thread, which completes tasks only after it has returned, so
    // the thread member is set before Complete reads it.
    task->thread = std::thread(&RunTask, task);
}

int CktWorker::RunPendingCompletions(double seconds)
{
    using namespace CktWorkerInternal;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (g_pending.load() > 0) {
        if (!g_main_context_iteration(nullptr, FALSE)) {
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return g_pending.load();
}

int CktWorker::GetPendingCount()
{
    return CktWorkerInternal::g_pending.load();
}
