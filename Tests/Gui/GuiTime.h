// How long the window tests may wait here. Their limits are written for a quiet machine; a
// loaded machine, or a program built with the sanitizers, stretches every one of them. A wait that
// runs out of time says so on the test's output, with what it waited for and for how long.
#pragma once

#include <chrono>
#include <source_location>
#include <string>

namespace GuiTest {

// The stretch, at least 1: TL_TIME_SCALE when it is set; else the larger of the share of a
// processor a short busy loop gets now (measured again after a minute) and the load per processor,
// doubled under the address sanitizer.
double TimeScale();
// A limit for a quiet machine, stretched for this one.
std::chrono::milliseconds Scaled(std::chrono::milliseconds limit);

// Says on the test's output that the wait at the place ran out of time: what it waited for, how
// long, and the limit it had before and after stretching.
void NoteTimedOut(const char* what, const std::source_location& where, std::chrono::milliseconds limit,
                  std::chrono::steady_clock::duration waited);

// What the test waits for while the object lives, named when the test program's own time is nearly
// up (TL_TEST_TIMEOUT, the seconds CTest gives it). Within another wait the outer one is named.
class WaitingFor {
public:
    explicit WaitingFor(const std::string& what, const std::source_location& where = std::source_location::current());
    ~WaitingFor();
    WaitingFor(const WaitingFor&) = delete;
    WaitingFor& operator=(const WaitingFor&) = delete;
};

}  // namespace GuiTest
