// One-shot timers on the main loop.
#pragma once

#include <cstdint>
#include <functional>

class TlTimer {
public:
    // Runs the action once after the interval (milliseconds) on the main loop; answers the
    // timer's handle, never 0.
    static uint32_t Schedule(uint32_t milliseconds, std::function<void()> action);
    // Stops a timer that has not fired; 0 and handles of fired timers do nothing.
    static void Cancel(uint32_t handle);
};
