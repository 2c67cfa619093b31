// Background work: each task runs on a thread of its own; when it returns, its completion runs
// on the thread that iterates the default GLib main context (the main loop of the program).
// Without a running main loop (tests, shut-down) RunPendingCompletions delivers them.
#pragma once

#include <functional>

class CktWorker {
public:
    // The work must touch nothing the main thread uses without a lock; the completion may.
    static void Run(std::function<void()> work, std::function<void()> completion);
    // Iterates the default main context until every task has completed or the time is up;
    // answers the number of tasks still pending.
    static int RunPendingCompletions(double seconds);
    // Tasks started whose completion has not run yet.
    static int GetPendingCount();
};
