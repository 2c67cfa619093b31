/*
 * Measures how busy the machine is, stretches the tests' time limits by that factor, and reports
 * what was being waited for when time runs out. A listener and the WaitingFor objects record the
 * running test and its outermost wait; a background thread prints that record shortly before the
 * program's own limit. All of them share one state under one mutex, which is not recursive, so
 * TimeScale and Scaled must not be called with it held.
 */
#include "GuiTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

namespace GuiTest {
namespace {

using GuiClock = std::chrono::steady_clock;

// A busy loop's wall time over the processor time it got: 1 on an idle processor, about 3 where
// three runnable threads share each processor.
double GuiMeasuredContention()
{
    std::vector<double> ratios;
    // Three rounds of 20 ms, of which the middle ratio counts, so one odd round does not set the
    // scale. A round that got 10 ms of processor time gives 2.
    for (int round = 0; round < 3; ++round) {
        timespec cpuStart{}, cpuEnd{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
        const auto start = GuiClock::now();
        // Volatile keeps the compiler from dropping the loop.
        volatile unsigned long spin = 0;
        while (GuiClock::now() - start < std::chrono::milliseconds(20))
            for (int i = 0; i < 1000; ++i)
                spin = spin + 1;
        const double wall = std::chrono::duration<double>(GuiClock::now() - start).count();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
        // The nanosecond part may be negative and the sum still holds: from 1.9 s to 2.1 s is 1 -
        // 0.8 = 0.2.
        const double cpu = double(cpuEnd.tv_sec - cpuStart.tv_sec) + double(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
        ratios.push_back(cpu > 0.0 ? wall / cpu : 1.0);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// The load average of the last minute per processor: 12 on 4 processors gives 3. When it cannot be
// had, 0 leaves the decision to the other measures in TimeScale.
double GuiLoadPerProcessor()
{
    double load = 0.0;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (getloadavg(&load, 1) != 1 || processors <= 0)
        return 0.0;
    return load / double(processors);
}

// A scale of 0 means not measured yet. The wait's text and time are valid while waitDepth is above
// 0.
struct GuiTimeState {
    std::mutex lock;
    double scale = 0.0;
    GuiClock::time_point measured;
    // The running test and its outermost wait, for the note when time is nearly up.
    std::string test;
    GuiClock::time_point testSince;
    std::string waitWhat;
    std::string waitWhere;
    GuiClock::time_point waitSince;
    int waitDepth = 0;
};

// Built on first use, so it is ready even for code that runs while globals are still being
// initialised.
GuiTimeState& GuiTimes()
{
    static GuiTimeState state;
    return state;
}

std::string GuiPlace(const std::source_location& where)
{
    return std::filesystem::path(where.file_name()).filename().string() + ":" + std::to_string(where.line());
}

// Notes the test that runs; when the program has a time limit, says shortly before it what runs and
// what it waits for, as CTest only reports that the limit was reached.
class GuiTimeListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        GuiTimeState& state = GuiTimes();
        std::lock_guard<std::mutex> guard(state.lock);
        state.test = std::string(info.test_suite_name()) + "." + info.name();
        state.testSince = GuiClock::now();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        GuiTimeState& state = GuiTimes();
        std::lock_guard<std::mutex> guard(state.lock);
        state.test.clear();
    }
};

void GuiWatchTimeLimit(double seconds)
{
    const auto start = GuiClock::now();
    // The later of nine tenths of the limit and 20 seconds before it: 90 s for a limit of 100 s,
    // 580 s for one of 600 s.
    const double before = std::max(seconds * 0.9, seconds - 20.0);
    std::this_thread::sleep_until(start + std::chrono::duration_cast<GuiClock::duration>(std::chrono::duration<double>(before)));
    GuiTimeState& state = GuiTimes();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto now = GuiClock::now();
    const auto secondsSince = [now](GuiClock::time_point since) { return std::chrono::duration<double>(now - since).count(); };
    std::fprintf(stderr, "\nThe time limit of this test program (%.0f s, stretched for this machine) is nearly up.\n", seconds);
    if (!state.test.empty())
        std::fprintf(stderr, "%s has run for %.0f s", state.test.c_str(), secondsSince(state.testSince));
    if (state.waitDepth > 0)
        std::fprintf(stderr, "; it has waited for %s (%s) for %.0f s", state.waitWhat.c_str(), state.waitWhere.c_str(),
                     secondsSince(state.waitSince));
    std::fprintf(stderr, ".\n");
    std::fflush(stderr);
}

// Runs before main, so the listener is in place for the first test; the listener list owns it from
// here on.
const bool g_guiTimeWatched = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GuiTimeListener);
    const char* limit = std::getenv("TL_TEST_TIMEOUT");
    const double seconds = limit != nullptr ? std::atof(limit) : 0.0;
    // Detached, so a program that finishes early does not wait for the sleeping thread.
    if (seconds > 0.0)
        std::thread(GuiWatchTimeLimit, seconds).detach();
    return true;
}();

}  // namespace

double TimeScale()
{
    GuiTimeState& state = GuiTimes();
    std::lock_guard<std::mutex> guard(state.lock);
    // A fixed scale skips measuring and the cap of 12, but never shortens a limit: 0.5 counts as
    // 1.
    if (const char* fixed = std::getenv("TL_TIME_SCALE"); fixed != nullptr && std::atof(fixed) > 0.0)
        return std::max(1.0, std::atof(fixed));
    const auto now = GuiClock::now();
    // A measurement costs about 60 ms of spinning, so its result is kept for a minute.
    if (state.scale == 0.0 || now - state.measured > std::chrono::minutes(1)) {
        double scale = std::max({1.0, GuiMeasuredContention(), GuiLoadPerProcessor()});
#if defined(__SANITIZE_ADDRESS__)
        scale *= 2.0;
#endif
        // With the doubling above, a contention of 3 gives 6, and one of 8 gives 12 instead of 16.
        state.scale = std::min(scale, 12.0);
        state.measured = now;
    }
    return state.scale;
}

std::chrono::milliseconds Scaled(std::chrono::milliseconds limit)
{
    // A limit of 20 s at a scale of 1.5 becomes 30000 ms.
    return std::chrono::milliseconds(static_cast<long long>(double(limit.count()) * TimeScale()));
}

// Takes the limit before stretching, and the time really waited beside it.
void NoteTimedOut(const char* what, const std::source_location& where, std::chrono::milliseconds limit,
                  std::chrono::steady_clock::duration waited)
{
    std::fprintf(stderr, "Time ran out waiting for %s (%s): %.1f s waited, the limit of %.1f s on a quiet machine stretched %.1f times.\n",
                 what, GuiPlace(where).c_str(), std::chrono::duration<double>(waited).count(), double(limit.count()) / 1000.0,
                 TimeScale());
}

WaitingFor::WaitingFor(const std::string& what, const std::source_location& where)
{
    GuiTimeState& state = GuiTimes();
    std::lock_guard<std::mutex> guard(state.lock);
    // A wait inside another only raises the depth, so the note names the outer one and counts from
    // its start.
    if (state.waitDepth++ == 0) {
        state.waitWhat = what;
        state.waitWhere = GuiPlace(where);
        state.waitSince = GuiClock::now();
    }
}

WaitingFor::~WaitingFor()
{
    GuiTimeState& state = GuiTimes();
    std::lock_guard<std::mutex> guard(state.lock);
    --state.waitDepth;
}

}  // namespace GuiTest
