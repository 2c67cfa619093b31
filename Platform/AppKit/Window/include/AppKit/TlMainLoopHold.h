// While a hold is alive, the main loop runs only what a synchronous read needs: input events
// wait in a queue and come back, in order, when the last hold ends; timers of TlTimer wait for
// their next turn; canvases draw again afterwards. Holds nest.
#pragma once

#include <functional>

class TlMainLoopHold {
public:
    TlMainLoopHold();
    ~TlMainLoopHold();
    TlMainLoopHold(const TlMainLoopHold&) = delete;
    TlMainLoopHold& operator=(const TlMainLoopHold&) = delete;

    static bool IsHolding();
    // Runs the action when the last hold ends (at once when none is alive).
    static void AfterRelease(std::function<void()> action);
};
