// Key press to screen change in the real program, measured from outside: the built ThoughtLoom
// runs as a child process on one core, on a generated map of 1,000, 10,000 or 100,000 topics with
// a leaf selected; each key goes in through XTest as a keyboard would send it, and the time runs
// from the press to the first damage of the program's window and to the last damage of the burst
// it starts. Before each key the same leaf is selected again from the central topic, and after it
// any edit is undone, untimed, each step handled to the end.
// Run it under tools/with-xserver.sh, from a Release build; the program gets the highest core the
// benchmark may use (taskset chooses it).
#include "GuiProgram.h"
#include "GuiSettle.h"
#include "MapViewBenchmarkMaps.h"
#include "MapViewBenchmarkStorage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sched.h>
#include <unistd.h>

// Last: the X headers define names that clash with the ones above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

namespace KeyToScreenBenchmarks {

using Clock = std::chrono::steady_clock;

// The GTK frame clock draws at most once a refresh interval: a burst of drawing has ended once
// a little more than that passes without damage.
constexpr std::chrono::milliseconds kQuiet(20);
// The longest a key may take to change the screen.
constexpr std::chrono::seconds kKeyLimit(30);
// An undo marks what it changed for half a second; the mark's going redraws the map.
constexpr std::chrono::milliseconds kUndoMarkShown(600);

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One map file per size, stored through the program's storage in a folder of the run's own.
class Maps {
public:
    Maps() : m_folder(std::filesystem::temp_directory_path() / ("TlKeyToScreen-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~Maps()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path Folder() const { return m_folder; }
    static std::string FileName(int64_t topics) { return "Keys" + std::to_string(topics) + ".tlap"; }

    std::string PathFor(int64_t topics)
    {
        const std::string path = (m_folder / FileName(topics)).string();
        if (!std::filesystem::exists(path)) {
            MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(topics);
            MapViewBenchmarkSupport::StoreMap(map.document.get(), path);
        }
        return path;
    }

private:
    std::filesystem::path m_folder;
};

Maps& TheMaps()
{
    static Maps maps;
    return maps;
}

// The watching side: damage on every X window of the program's map window, and the keys sent.
class Screen {
public:
    Screen()
    {
        m_display = XOpenDisplay(nullptr);
        int error = 0, major = 0, minor = 0, request = 0;
        if (m_display != nullptr &&
            (!XDamageQueryExtension(m_display, &m_damageEvent, &error) || !XTestQueryExtension(m_display, &request, &error, &major, &minor))) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
    }
    ~Screen()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    bool Ready() const { return m_display != nullptr; }

    // Damage reported from the window and each window inside it not watched yet.
    void Watch(::Window window)
    {
        XErrorHandler previous = XSetErrorHandler(&IgnoreError);
        WatchTree(window);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        m_top = window;
        // The program's process, as GTK names it on its windows.
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom pid = XInternAtom(m_display, "_NET_WM_PID", False);
        if (XGetWindowProperty(m_display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
            data != nullptr && format == 32 && count == 1)
            m_pid = *reinterpret_cast<long*>(data);
        if (data != nullptr)
            XFree(data);
    }

    // Everything the server reported so far, read and dropped.
    void Drain()
    {
        XSync(m_display, False);
        XEvent event;
        while (XPending(m_display) > 0)
            XNextEvent(m_display, &event);
    }

    // Waits until the window goes a quiet interval without damage.
    void WaitForQuiet()
    {
        Drain();
        Clock::time_point last = Clock::now();
        while (WaitForDamage(last + kQuiet, &last)) {
        }
    }

    struct Times {
        double first = 0.0;
        double last = 0.0;
        // The program's main thread on the processor meanwhile, to the end of the quiet interval.
        double processor = 0.0;
        bool changed = false;
    };

    // The time the program's main thread has run, in nanoseconds (0 when unknown).
    double ProcessorTime() const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/schedstat");
        double nanoseconds = 0.0;
        in >> nanoseconds;
        return nanoseconds;
    }

    // Presses and releases the key with the modifiers held; answers when the key went down.
    Clock::time_point Tap(KeySym key, bool control, bool shift)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        const KeyCode controlCode = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode shiftCode = XKeysymToKeycode(m_display, XK_Shift_L);
        if (control)
            XTestFakeKeyEvent(m_display, controlCode, True, CurrentTime);
        if (shift)
            XTestFakeKeyEvent(m_display, shiftCode, True, CurrentTime);
        // Damage from before the key does not count.
        Drain();
        const Clock::time_point start = Clock::now();
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (shift)
            XTestFakeKeyEvent(m_display, shiftCode, False, CurrentTime);
        if (control)
            XTestFakeKeyEvent(m_display, controlCode, False, CurrentTime);
        XFlush(m_display);
        return start;
    }

    // The key tapped; times the window's first damage after the press and the last one before a
    // quiet interval.
    Times Press(KeySym key, bool control, bool shift)
    {
        Times times;
        const double ran = ProcessorTime();
        const Clock::time_point start = Tap(key, control, shift);
        Clock::time_point last;
        if (!WaitForDamage(start + kKeyLimit, &last))
            return times;
        times.changed = true;
        times.first = Milliseconds(last - start);
        // The burst goes on while damage follows within the quiet interval.
        while (WaitForDamage(last + kQuiet, &last)) {
        }
        times.last = Milliseconds(last - start);
        times.processor = (ProcessorTime() - ran) / 1e6;
        return times;
    }

    // The window's pixels as the server has them.
    std::string Picture()
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, m_top, &attributes) == 0)
            return std::string();
        XImage* image = XGetImage(m_display, m_top, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return std::string();
        std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height));
        XDestroyImage(image);
        return pixels;
    }

private:
    static int IgnoreError(Display*, XErrorEvent*) { return 0; }

    void WatchTree(::Window window)
    {
        if (m_watched.insert(window).second)
            XDamageCreate(m_display, window, XDamageReportRawRectangles);
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0)
            return;
        for (unsigned int i = 0; i < count; ++i)
            WatchTree(children[i]);
        if (children != nullptr)
            XFree(children);
    }

    // Waits for damage until the deadline; true with the time of the last damage read.
    bool WaitForDamage(Clock::time_point deadline, Clock::time_point* at)
    {
        for (;;) {
            bool damaged = false;
            XEvent event;
            while (XPending(m_display) > 0) {
                XNextEvent(m_display, &event);
                damaged = damaged || event.type == m_damageEvent + XDamageNotify;
            }
            if (damaged) {
                *at = Clock::now();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                // Whatever the server did before the deadline has been reported once it answers.
                XSync(m_display, False);
                if (XPending(m_display) > 0)
                    continue;
                return false;
            }
            pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>((left + 999) / 1000));
        }
    }

    Display* m_display = nullptr;
    int m_damageEvent = 0;
    ::Window m_top = 0;
    long m_pid = 0;
    std::set<::Window> m_watched;
};

// The highest core the benchmark may run on.
int ProgramCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return -1;
    for (int core = CPU_SETSIZE - 1; core >= 0; --core)
        if (CPU_ISSET(core, &allowed))
            return core;
    return -1;
}

// The program on one size of map, in a window of its own with a leaf selected.
struct Session {
    int64_t topics = 0;
    std::unique_ptr<GuiTest::GuiProgram> program;
    Screen screen;
    std::string error;

    // The program idle and its window drawn.
    void Rest()
    {
        program->Settle();
        screen.WaitForQuiet();
    }

    // The central topic selected, then a main topic on its left, one of its sub-topics and a leaf
    // under that: the same leaf each time, whatever was selected before.
    void SelectLeaf()
    {
        Send(XK_Home, true);
        for (int level = 0; level < 3; ++level)
            Send(XK_Left);
    }

    // A key sent and handled to the end, untimed.
    void Send(KeySym key, bool control = false, bool shift = false)
    {
        screen.Tap(key, control, shift);
        Rest();
    }
};

// Starts the program with the child on one core: it inherits the benchmark's affinity, narrowed
// for the moment it is made.
std::unique_ptr<Session> StartSession(int64_t topics)
{
    auto session = std::make_unique<Session>();
    session->topics = topics;
    if (!session->screen.Ready()) {
        session->error = "no X display with XTest and XDamage: run under tools/with-xserver.sh";
        return session;
    }
    const std::string map = TheMaps().PathFor(topics);
    cpu_set_t previous;
    CPU_ZERO(&previous);
    sched_getaffinity(0, sizeof(previous), &previous);
    const int core = ProgramCore();
    cpu_set_t one;
    CPU_ZERO(&one);
    if (core >= 0) {
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof(one), &one);
    }
    const std::string home = (TheMaps().Folder() / ("home" + std::to_string(topics))).string();
    session->program = std::make_unique<GuiTest::GuiProgram>(home, std::vector<std::string>{map});
    sched_setaffinity(0, sizeof(previous), &previous);
    const std::string title = Maps::FileName(topics);
    if (!session->program->WaitForWindow(title)) {
        session->error = "the map's window did not open";
        return session;
    }
    session->program->FocusWindow(title);
    session->screen.Watch(session->program->FindWindow(title));
    return session;
}

Session* SessionFor(int64_t topics)
{
    // One program at a time: the benchmarks run size by size. The maps go after it at the exit.
    TheMaps();
    static std::unique_ptr<Session> session;
    if (session == nullptr || session->topics != topics) {
        session.reset();
        session = StartSession(topics);
    }
    return session.get();
}

// A key with the modifiers held.
struct Chord {
    KeySym key;
    bool control = false;
    bool shift = false;
};

// The key timed, what is sent untimed before it, and what undoes it after it. A typed letter
// opens the topic's editor, which Escape leaves with the letter set; Insert and Return make a
// topic and open its editor; Undo brings back the topic deleted before it.
struct KeyCase {
    const char* name;
    Chord timed;
    std::vector<Chord> before;
    std::vector<Chord> after;
};

const std::vector<KeyCase>& KeyCases()
{
    static const Chord escape{XK_Escape}, undo{XK_z, true};
    static const std::vector<KeyCase> cases{
        {"Letter", {XK_a}, {}, {escape, undo}},
        {"Down", {XK_Down}, {}, {}},
        {"Tab", {XK_Tab}, {}, {}},
        {"Insert", {XK_Insert}, {}, {escape, undo}},
        {"Return", {XK_Return}, {}, {escape, undo}},
        {"Delete", {XK_Delete}, {}, {undo}},
        {"Undo", undo, {{XK_Delete}}, {}},
        {"PageDown", {XK_Page_Down}, {}, {}},
    };
    return cases;
}

// The middle time (of an odd count; the upper middle one otherwise).
double Median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// The key's time from its press to the window's first damage (the manual time, and the counter
// "first_ms", a median) and to the last damage of its burst ("last_ms"), on a leaf of the map;
// "cpu_ms", the program's main thread on the processor for the key, tells a loaded machine apart.
void KeyToScreen(benchmark::State& state, int64_t topics, size_t index)
{
    Session* session = SessionFor(topics);
    if (!session->error.empty()) {
        state.SkipWithError(session->error.c_str());
        return;
    }
    const KeyCase& key = KeyCases()[index];
    std::vector<double> first, last, processor;
    std::set<size_t> screens;
    for (auto _ : state) {
        session->SelectLeaf();
        for (const Chord& chord : key.before)
            session->Send(chord.key, chord.control, chord.shift);
        // Each key starts from the same screen, but for the mark of a change that an undo may or
        // may not leave on the topic: two pictures at the most. A map that drifts gives more.
        screens.insert(std::hash<std::string>()(session->screen.Picture()));
        if (screens.size() > 2) {
            state.SkipWithError("the key's screen was not the same as before");
            return;
        }
        const Screen::Times times = session->screen.Press(key.timed.key, key.timed.control, key.timed.shift);
        if (!times.changed) {
            state.SkipWithError("the key did not change the screen");
            return;
        }
        state.SetIterationTime(times.first / 1000.0);
        first.push_back(times.first);
        last.push_back(times.last);
        processor.push_back(times.processor);
        session->Rest();
        for (const Chord& chord : key.after)
            session->Send(chord.key, chord.control, chord.shift);
        // The mark of an undo goes before the next key: its redraw is not that key's.
        const auto undo = [](const Chord& chord) { return chord.key == XK_z && chord.control; };
        if (undo(key.timed) || std::any_of(key.after.begin(), key.after.end(), undo)) {
            std::this_thread::sleep_for(kUndoMarkShown);
            session->Rest();
        }
    }
    state.counters["topics"] = static_cast<double>(topics);
    state.counters["first_ms"] = Median(first);
    state.counters["last_ms"] = Median(last);
    state.counters["cpu_ms"] = Median(processor);
}

// Size by size, so that one program serves every key of its map: BM_KeyToScreen/<key>/<topics>.
const bool g_registered = [] {
    for (int64_t topics : {1000, 10000, 100000})
        for (size_t index = 0; index < KeyCases().size(); ++index) {
            const std::string name = std::string("BM_KeyToScreen/") + KeyCases()[index].name + "/" + std::to_string(topics);
            benchmark::RegisterBenchmark(name.c_str(), &KeyToScreen, topics, index)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(15);
        }
    return true;
}();

}  // namespace KeyToScreenBenchmarks
