// Key press to screen change in the real program, measured from outside: the built ThoughtLoom
// runs as a child process on one core, with the panels a new user sees (toolbar, inspector,
// bottom bar), on a generated map of 1,000, 10,000 or 100,000 topics stored as a file and given
// on its command line. Each key or click goes in through XTest as a keyboard or mouse would send
// it, and the time runs from the press to the first damage of the program's windows and to the
// last damage of the burst it starts (a window the press opens, such as the find panel, counts).
// Before each key the same leaf is selected again from the central topic, and after it any edit
// is undone, untimed, each step handled to the end.
// The map has ten main topics, five on each side, each a branch of a tenth of the map; their
// sub-topics hold an equal share of the leaves (at 100,000 topics: branches of 10,000 topics,
// sub-topics of 100 leaves).
// Besides the editing and moving keys: a click on a neighbour of the leaf; collapse and expand
// (Ctrl+Alt+0, Ctrl+Alt+9) of the leaf's sub-topic and of its main topic; zoom in and out
// (Ctrl+=, Ctrl+-); opening the find panel (Ctrl+F), the first letter typed in its field, and
// Find Next (Ctrl+G) in the map window after a find.
// Beside it a map shaped as users' maps are (100 main topics alternating right and left, subtrees
// filled breadth first to level 4, notes, icons and about a relationship per hundred topics),
// with the keys whose cost depends on what came before them: Delete and Undo on a main topic's
// sub-topic, plain, after a new topic made and undone (Return, Escape, Ctrl+Z) and after Tab and
// Shift+Tab; Tab and Down after a collapse. Those are BM_UsersMapKeys/<key>/<topics>.
// Launch runs from the exec to the last damage of the first burst after the map's window appears
// (the burst ends once the program is idle and the window quiet); the first key after opening is
// timed in the same run.
// Run it under tools/with-xserver.sh, from a Release build; the program gets the highest core the
// benchmark may use (taskset chooses it), e.g.
//   taskset -c 5-6 tools/with-xserver.sh build-rel/bin/KeyToScreenBenchmark --benchmark_filter=/100000/
#include "GuiProgram.h"
#include "GuiSettle.h"
#include "MapViewBenchmarkMaps.h"
#include "MapViewBenchmarkStorage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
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
// The longest a launch may take to show the map's window.
constexpr std::chrono::seconds kLaunchLimit(120);
// An undo marks what it changed for half a second; the mark's going redraws the map.
constexpr std::chrono::milliseconds kUndoMarkShown(600);
// Two clicks closer than this would be a double click.
constexpr std::chrono::milliseconds kDoubleClickTime(500);
// The find panel's window title.
const char* const kFindPanelTitle = "Find and Replace";

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One map file per size, stored through the program's storage in a folder of the run's own.
class Maps {
public:
    // TL_KEY_TO_SCREEN_MAPS names a folder where the maps and homes are kept after the run (to
    // profile the program on them).
    Maps()
    {
        const char* kept = std::getenv("TL_KEY_TO_SCREEN_MAPS");
        m_kept = kept != nullptr && *kept != '\0';
        m_folder = m_kept ? std::filesystem::path(kept)
                          : std::filesystem::temp_directory_path() / ("TlKeyToScreen-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    ~Maps()
    {
        std::error_code ignored;
        if (!m_kept)
            std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path Folder() const { return m_folder; }
    static std::string FileName(int64_t topics, bool users = false)
    {
        return (users ? "UsersKeys" : "Keys") + std::to_string(topics) + ".tlap";
    }

    std::string PathFor(int64_t topics, bool users = false)
    {
        const std::string path = (m_folder / FileName(topics, users)).string();
        if (!std::filesystem::exists(path)) {
            std::unique_ptr<CktDocument> document =
                users ? MapViewBenchmarkSupport::MakeUsersMap(topics) : MapViewBenchmarkSupport::MakeBranchesMap(topics);
            MapViewBenchmarkSupport::StoreMap(document.get(), path);
        }
        return path;
    }

    // A home whose preferences are a new user's but for the start-up assistant and the splash
    // window, which a returning user does not see: the inspector, the toolbar and the bottom bar
    // show as they do by default.
    std::string Home(const std::string& name)
    {
        const std::filesystem::path home = m_folder / name;
        const std::filesystem::path preferences = home / "config/ThoughtLoom/ThoughtLoom.conf";
        if (!std::filesystem::exists(preferences)) {
            std::filesystem::create_directories(preferences.parent_path());
            std::ofstream(preferences) << "[Preferences]\nStartupDialogPolicy=2\nDisplaySplash=0\nShowInspector=true\n";
        }
        // The theme's own settings, transitions included, as a user has them (the window tests
        // turn the transitions off where no settings are given).
        const std::filesystem::path gtkSettings = home / "system/gtk-3.0/settings.ini";
        if (!std::filesystem::exists(gtkSettings)) {
            std::filesystem::create_directories(gtkSettings.parent_path());
            std::ofstream(gtkSettings) << "[Settings]\n";
        }
        return home.string();
    }

private:
    std::filesystem::path m_folder;
    bool m_kept = false;
};

Maps& TheMaps()
{
    static Maps maps;
    return maps;
}

// A key with the modifiers held.
struct Chord {
    KeySym key;
    bool control = false;
    bool shift = false;
    bool alt = false;
};

// The window's pixels as the server has them, 32 bits each.
struct Pixels {
    std::string data;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The watching side: damage on every X window of the program (the map window and each window
// mapped later, such as the find panel), and the keys and clicks sent.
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
        // Windows mapped from now on are reported, so that their damage is watched too.
        if (m_display != nullptr) {
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
            XSync(m_display, False);
        }
    }
    ~Screen()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    bool Ready() const { return m_display != nullptr; }
    long Pid() const { return m_pid; }

    // Damage reported from the map window, the program's other windows shown (the inspector) and
    // each window inside them not watched yet.
    void Watch(::Window window)
    {
        WatchSafely(window);
        m_top = window;
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int windows = 0;
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &windows) != 0) {
            // The program is the only one on the benchmark's display.
            for (unsigned int i = 0; i < windows; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                    WatchSafely(children[i]);
            }
            if (children != nullptr)
                XFree(children);
        }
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

    // Everything the server reported so far, read and dropped (windows mapped meanwhile are
    // watched from now on).
    void Drain()
    {
        XSync(m_display, False);
        ReadEvents();
    }

    // Waits until the windows go a quiet interval without damage.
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
    Clock::time_point Tap(const Chord& chord)
    {
        const KeyCode code = XKeysymToKeycode(m_display, chord.key);
        std::vector<KeyCode> modifiers;
        if (chord.control)
            modifiers.push_back(XKeysymToKeycode(m_display, XK_Control_L));
        if (chord.shift)
            modifiers.push_back(XKeysymToKeycode(m_display, XK_Shift_L));
        if (chord.alt)
            modifiers.push_back(XKeysymToKeycode(m_display, XK_Alt_L));
        for (KeyCode modifier : modifiers)
            XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
        // Damage from before the key does not count.
        Drain();
        const Clock::time_point start = Clock::now();
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
            XTestFakeKeyEvent(m_display, *modifier, False, CurrentTime);
        XFlush(m_display);
        return start;
    }

    // Moves the pointer to the point of the map window, untimed.
    void PointAt(int x, int y)
    {
        int rootX = 0, rootY = 0;
        ::Window child = 0;
        XTranslateCoordinates(m_display, m_top, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
        XFlush(m_display);
    }

    // A left click where the pointer is; answers when the button went down.
    Clock::time_point Click()
    {
        Drain();
        const Clock::time_point start = Clock::now();
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        return start;
    }

    // The input given; times the windows' first damage after it and the last one before a quiet
    // interval.
    Times Measure(const std::function<Clock::time_point()>& input)
    {
        Times times;
        const double ran = ProcessorTime();
        const Clock::time_point start = input();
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

    Times Press(const Chord& chord)
    {
        return Measure([&] { return Tap(chord); });
    }

    // The visible top-level window whose title holds the text; 0 when there is none.
    ::Window FindTitled(const std::string& title)
    {
        const Atom name = XInternAtom(m_display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        ::Window found = 0;
        XErrorHandler previous = XSetErrorHandler(&IgnoreError);
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count && found == 0; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                    continue;
                Atom type = None;
                int format = 0;
                unsigned long length = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(m_display, children[i], name, 0, 1024, False, utf8, &type, &format, &length, &after, &data) ==
                        Success &&
                    data != nullptr && std::string(reinterpret_cast<char*>(data), length).find(title) != std::string::npos)
                    found = children[i];
                if (data != nullptr)
                    XFree(data);
            }
            if (children != nullptr)
                XFree(children);
        }
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return found;
    }

    // Waits for the titled window to show; its time, or a time point of zero when it does not.
    Clock::time_point WaitForTitled(const std::string& title, Clock::time_point deadline, ::Window* window)
    {
        while (Clock::now() < deadline) {
            *window = FindTitled(title);
            if (*window != 0)
                return Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Clock::time_point();
    }

    // The time of the last damage before the program is idle and its windows quiet, counted from
    // the given time point on. The program is asked once, from a thread of its own with a
    // connection of its own, so that damage goes on being read and timed meanwhile.
    Clock::time_point WaitForIdleAndQuiet(Clock::time_point from, const std::function<bool()>& running)
    {
        std::atomic<bool> settled{false};
        std::thread asking([&] {
            GuiTest::AskSettled(static_cast<pid_t>(m_pid), running, kLaunchLimit);
            settled = true;
        });
        Clock::time_point last = from;
        for (;;) {
            const bool answered = settled;
            if (!WaitForDamage(std::max(last + kQuiet, Clock::now()), &last) && answered)
                break;
        }
        asking.join();
        return last;
    }

    // The map window's pixels as the server has them.
    Pixels Picture()
    {
        Pixels pixels;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, m_top, &attributes) == 0)
            return pixels;
        XImage* image = XGetImage(m_display, m_top, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        if (image->bits_per_pixel == 32) {
            pixels.data.assign(image->data, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height));
            pixels.width = image->width;
            pixels.height = image->height;
            pixels.stride = image->bytes_per_line;
        }
        XDestroyImage(image);
        return pixels;
    }

    // Asks the window to close, as a window manager's close button does.
    void Close(::Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

private:
    static int IgnoreError(Display*, XErrorEvent*) { return 0; }

    void WatchSafely(::Window window)
    {
        XErrorHandler previous = XSetErrorHandler(&IgnoreError);
        WatchTree(window);
        XSync(m_display, False);
        XSetErrorHandler(previous);
    }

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

    // Reads what is pending; true when a watched window was damaged or a window was mapped.
    bool ReadEvents()
    {
        bool changed = false;
        XEvent event;
        while (XPending(m_display) > 0) {
            XNextEvent(m_display, &event);
            if (event.type == m_damageEvent + XDamageNotify) {
                changed = true;
            } else if (event.type == MapNotify && m_top != 0) {
                WatchSafely(event.xmap.window);
                changed = true;
            }
        }
        return changed;
    }

    // Waits for damage until the deadline; true with the time of the last damage read.
    bool WaitForDamage(Clock::time_point deadline, Clock::time_point* at)
    {
        for (;;) {
            if (ReadEvents()) {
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

// Starts the program on the map with the child on one core: it inherits the benchmark's
// affinity, narrowed for the moment it is made.
std::unique_ptr<GuiTest::GuiProgram> StartProgram(const std::string& home, const std::string& map)
{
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
    auto program = std::make_unique<GuiTest::GuiProgram>(home, std::vector<std::string>{map});
    sched_setaffinity(0, sizeof(previous), &previous);
    return program;
}

// The program on one size of map, in a window of its own with a leaf selected.
struct Session {
    int64_t topics = 0;
    // On the users' map: the topic selected before each key is a main topic's sub-topic.
    bool users = false;
    std::unique_ptr<GuiTest::GuiProgram> program;
    Screen screen;
    std::string error;
    std::string title;
    // Where a click selects a neighbour of the leaf that SelectLeaf selects, in the map window;
    // found once.
    int clickX = -1;
    int clickY = -1;

    // The program idle and its windows drawn.
    void Rest()
    {
        program->Settle();
        screen.WaitForQuiet();
    }

    // The central topic selected, then a main topic on its left, one of its sub-topics and a leaf
    // under that (on the users' map, the sub-topic): the same topic each time, whatever was
    // selected before.
    void SelectLeaf()
    {
        Send({XK_Home, true});
        for (int level = 0; level < (users ? 2 : 3); ++level)
            Send({XK_Left});
    }

    // The pointer on the empty middle of the bottom bar, so that no key finds it hovering over a
    // topic or the menus.
    void PointAside()
    {
        const Pixels window = screen.Picture();
        screen.PointAt(window.width * 5 / 8, window.height - 16);
    }

    // A key sent and handled to the end, untimed.
    void Send(const Chord& chord)
    {
        screen.Tap(chord);
        Rest();
    }

    // The find panel closed, as its close button does, and the map window given the keyboard.
    void ClosePanel()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const ::Window panel = screen.FindTitled(kFindPanelTitle);
            if (panel == 0)
                break;
            if (attempt % 20 == 0)
                screen.Close(panel);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        program->FocusWindow(title);
        Rest();
    }

    // A neighbour of the leaf that SelectLeaf selects found on the screen, where a click selects
    // it: the selection's blue frame that comes when the selection moves from the leaf to it, in
    // the map's part of the window (left of the inspector), with the map not scrolled meanwhile.
    bool FindNeighbour()
    {
        for (KeySym move : {XK_Down, XK_Up}) {
            SelectLeaf();
            const Pixels leaf = screen.Picture();
            Send({move});
            const Pixels neighbour = screen.Picture();
            if (leaf.data.empty() || leaf.data.size() != neighbour.data.size())
                return false;
            int top = leaf.height, bottom = -1, left = leaf.width, right = -1;
            size_t differing = 0;
            for (int y = 0; y < leaf.height; ++y) {
                for (int x = 0; x < leaf.width * 3 / 5; ++x) {
                    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(leaf.stride) + static_cast<size_t>(x) * 4;
                    if (leaf.data.compare(at, 4, neighbour.data, at, 4) == 0)
                        continue;
                    ++differing;
                    // Blue, green, red.
                    const int blue = static_cast<unsigned char>(neighbour.data[at]);
                    const int green = static_cast<unsigned char>(neighbour.data[at + 1]);
                    const int red = static_cast<unsigned char>(neighbour.data[at + 2]);
                    if (blue < red + 60 || blue < green + 20)
                        continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            // A scrolled map changes far more than two selection frames.
            if (bottom < 0 || differing * 50 > static_cast<size_t>(leaf.width) * static_cast<size_t>(leaf.height))
                continue;
            clickX = (left + right) / 2;
            clickY = (top + bottom) / 2;
            return true;
        }
        return false;
    }
};

std::unique_ptr<Session>& CurrentSession()
{
    static std::unique_ptr<Session> session;
    return session;
}

std::unique_ptr<Session> StartSession(int64_t topics, bool users)
{
    auto session = std::make_unique<Session>();
    session->topics = topics;
    session->users = users;
    if (!session->screen.Ready()) {
        session->error = "no X display with XTest and XDamage: run under tools/with-xserver.sh";
        return session;
    }
    const std::string map = TheMaps().PathFor(topics, users);
    session->program = StartProgram(TheMaps().Home((users ? "usershome" : "home") + std::to_string(topics)), map);
    session->title = Maps::FileName(topics, users);
    if (!session->program->WaitForWindow(session->title)) {
        session->error = "the map's window did not open";
        return session;
    }
    session->program->FocusWindow(session->title);
    session->screen.Watch(session->program->FindWindow(session->title));
    session->PointAside();
    session->Rest();
    // The users' map has no click among its keys.
    if (!users && !session->FindNeighbour())
        session->error = "no neighbour of the selected leaf was found on the screen";
    return session;
}

Session* SessionFor(int64_t topics, bool users)
{
    // One program at a time: the benchmarks run size by size. The maps go after it at the exit.
    TheMaps();
    std::unique_ptr<Session>& session = CurrentSession();
    if (session == nullptr || session->topics != topics || session->users != users) {
        session.reset();
        session = StartSession(topics, users);
    }
    return session.get();
}

using Step = std::function<void(Session&)>;

Step Key(const Chord& chord)
{
    return [chord](Session& session) { session.Send(chord); };
}

// Letters typed one by one, each handled to the end.
Step Type(const std::string& text)
{
    return [text](Session& session) {
        for (char letter : text)
            session.Send({static_cast<KeySym>(letter)});
    };
}

Step ClosePanel()
{
    return [](Session& session) { session.ClosePanel(); };
}

// The topic the keys start from selected again.
Step Reselect()
{
    return [](Session& session) { session.SelectLeaf(); };
}

using Timed = std::function<Screen::Times(Session&)>;

Timed Press(const Chord& chord)
{
    return [chord](Session& session) { return session.screen.Press(chord); };
}

// A click on a neighbour of the leaf that SelectLeaf selects; the pointer is there before the
// time starts.
Timed ClickNeighbour()
{
    return [](Session& session) {
        session.screen.PointAt(session.clickX, session.clickY);
        std::this_thread::sleep_for(kDoubleClickTime);
        session.Rest();
        const Screen::Times times = session.screen.Measure([&] { return session.screen.Click(); });
        session.PointAside();
        return times;
    };
}

// The key timed, what is sent untimed before it, and what undoes it after it. A typed letter
// opens the topic's editor, which Escape leaves with the letter set; Insert and Return make a
// topic and open its editor; Undo brings back the topic deleted before it. Zoom in and out undo
// each other; Ctrl+Alt+0 collapses the selected branch and Ctrl+Alt+9 shows all its levels.
struct KeyCase {
    const char* name;
    Timed timed;
    std::vector<Step> before;
    std::vector<Step> after;
    // Whether an undo takes part, whose mark goes before the next key.
    bool undoes = false;
    // Whether each key starts from the same screen (a find starts wherever the last one left
    // the find panel's history).
    bool sameScreen = true;
};

const std::vector<KeyCase>& KeyCases()
{
    static const Chord escape{XK_Escape}, undo{XK_z, true}, right{XK_Right}, zoomIn{XK_equal, true}, zoomOut{XK_minus, true},
        collapse{XK_0, true, false, true}, expand{XK_9, true, false, true}, find{XK_f, true};
    static const std::vector<KeyCase> cases{
        {"Letter", Press({XK_a}), {}, {Key(escape), Key(undo)}, true},
        {"Down", Press({XK_Down}), {}, {}},
        {"Tab", Press({XK_Tab}), {}, {}},
        {"Insert", Press({XK_Insert}), {}, {Key(escape), Key(undo)}, true},
        {"Return", Press({XK_Return}), {}, {Key(escape), Key(undo)}, true},
        {"Delete", Press({XK_Delete}), {}, {Key(undo)}, true},
        {"Undo", Press(undo), {Key({XK_Delete})}, {}, true},
        {"PageDown", Press({XK_Page_Down}), {}, {}},
        {"Click", ClickNeighbour(), {}, {Key(escape)}},
        {"Collapse", Press(collapse), {Key(right)}, {Key(expand)}},
        {"Expand", Press(expand), {Key(right), Key(collapse)}, {}},
        {"Collapse10000", Press(collapse), {Key(right), Key(right)}, {Key(expand)}},
        {"Expand10000", Press(expand), {Key(right), Key(right), Key(collapse)}, {}},
        {"ZoomIn", Press(zoomIn), {}, {Key(zoomOut)}},
        {"ZoomOut", Press(zoomOut), {}, {Key(zoomIn)}},
        {"FindPanel", Press(find), {}, {ClosePanel()}, false, false},
        {"FindTyped", Press({XK_m}), {Key(find)}, {ClosePanel()}, false, false},
        {"FindNext", Press({XK_g, true}), {Key(find), Type("some"), Key({XK_Return}), ClosePanel()}, {}, false, false},
    };
    return cases;
}

// On the users' map, with a main topic's sub-topic selected. The states a key leaves behind last:
// the cases after a new topic made and undone come last.
const std::vector<KeyCase>& UsersMapCases()
{
    static const Chord escape{XK_Escape}, undo{XK_z, true}, del{XK_Delete}, tab{XK_Tab}, back{XK_Tab, false, true},
        collapse{XK_0, true, false, true}, expand{XK_9, true, false, true};
    static const std::vector<KeyCase> cases{
        {"Delete", Press(del), {}, {Key(undo)}, true},
        {"Undo", Press(undo), {Key(del)}, {}, true},
        {"Down", Press({XK_Down}), {}, {}},
        {"Tab", Press(tab), {}, {}},
        {"TabAfterCollapse", Press(tab), {Key(collapse)}, {Reselect(), Key(expand)}},
        {"DownAfterCollapse", Press({XK_Down}), {Key(collapse)}, {Reselect(), Key(expand)}},
        {"DeleteAfterTabBack", Press(del), {Key(tab), Key(back), Reselect()}, {Key(undo)}, true},
        {"UndoAfterTabBack", Press(undo), {Key(tab), Key(back), Reselect(), Key(del)}, {}, true},
        {"DeleteAfterUndoneReturn", Press(del), {Key({XK_Return}), Key(escape), Key(undo), Reselect()}, {Key(undo)}, true},
        {"UndoAfterUndoneReturn", Press(undo), {Key({XK_Return}), Key(escape), Key(undo), Reselect(), Key(del)}, {}, true},
        {"DownAfterUndoneReturn", Press({XK_Down}), {Key({XK_Return}), Key(escape), Key(undo), Reselect()}, {}, true},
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

// The key's time from its press to the windows' first damage (the manual time, and the counter
// "first_ms", a median) and to the last damage of its burst ("last_ms"), on a leaf of the map;
// "cpu_ms", the program's main thread on the processor for the key, tells a loaded machine apart.
void KeyToScreen(benchmark::State& state, int64_t topics, bool users, size_t index)
{
    Session* session = SessionFor(topics, users);
    if (!session->error.empty()) {
        state.SkipWithError(session->error.c_str());
        return;
    }
    const KeyCase& key = (users ? UsersMapCases() : KeyCases())[index];
    std::vector<double> first, last, processor;
    std::set<size_t> screens;
    for (auto _ : state) {
        session->SelectLeaf();
        for (const Step& step : key.before)
            step(*session);
        // Each key starts from the same screen, but for the mark of a change that an undo may or
        // may not leave on the topic: two pictures at the most. A map that drifts gives more.
        if (key.sameScreen)
            screens.insert(std::hash<std::string>()(session->screen.Picture().data));
        if (screens.size() > 2) {
            state.SkipWithError("the key's screen was not the same as before");
            return;
        }
        const Screen::Times times = key.timed(*session);
        if (!times.changed) {
            state.SkipWithError("the key did not change the screen");
            return;
        }
        state.SetIterationTime(times.first / 1000.0);
        first.push_back(times.first);
        last.push_back(times.last);
        processor.push_back(times.processor);
        session->Rest();
        for (const Step& step : key.after)
            step(*session);
        // The mark of an undo goes before the next key: its redraw is not that key's.
        if (key.undoes) {
            std::this_thread::sleep_for(kUndoMarkShown);
            session->Rest();
        }
    }
    state.counters["topics"] = static_cast<double>(topics);
    state.counters["first_ms"] = Median(first);
    state.counters["last_ms"] = Median(last);
    state.counters["cpu_ms"] = Median(processor);
}

// From the exec to the last damage of the first burst after the map's window shows (the manual
// time, and the counter "launch_ms", a median), to the window's showing ("window_ms"), and the
// first keys after that, press to last damage: Ctrl+Home, which selects the central topic (a map
// opens with nothing selected; "first_key_ms"), and the first move from there, Left to a main
// topic ("first_move_ms").
void Launch(benchmark::State& state, int64_t topics)
{
    // No other program of the benchmark's meanwhile.
    CurrentSession().reset();
    if (!Screen().Ready()) {
        state.SkipWithError("no X display with XTest and XDamage: run under tools/with-xserver.sh");
        return;
    }
    const std::string map = TheMaps().PathFor(topics);
    const std::string home = TheMaps().Home("launch" + std::to_string(topics));
    const std::string title = Maps::FileName(topics);
    std::vector<double> launch, window, firstKey, firstMove;
    for (auto _ : state) {
        Screen screen;
        const Clock::time_point start = Clock::now();
        std::unique_ptr<GuiTest::GuiProgram> program = StartProgram(home, map);
        ::Window shown = 0;
        const Clock::time_point appeared = screen.WaitForTitled(title, start + kLaunchLimit, &shown);
        if (shown == 0) {
            state.SkipWithError("the map's window did not open");
            return;
        }
        screen.Watch(shown);
        const Clock::time_point drawn = screen.WaitForIdleAndQuiet(appeared, [&] { return program->IsRunning(); });
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
        launch.push_back(Milliseconds(drawn - start));
        window.push_back(Milliseconds(appeared - start));
        program->FocusWindow(title);
        program->Settle();
        screen.WaitForQuiet();
        firstKey.push_back(screen.Press({XK_Home, true}).last);
        program->Settle();
        screen.WaitForQuiet();
        firstMove.push_back(screen.Press({XK_Left}).last);
    }
    state.counters["topics"] = static_cast<double>(topics);
    state.counters["launch_ms"] = Median(launch);
    state.counters["window_ms"] = Median(window);
    state.counters["first_key_ms"] = Median(firstKey);
    state.counters["first_move_ms"] = Median(firstMove);
}

// Size by size, so that one program serves every key of its map: BM_Launch/<topics>, then
// BM_KeyToScreen/<key>/<topics>; then the users' map, BM_UsersMapKeys/<key>/<topics>.
const bool g_registered = [] {
    // The launch asks whether the program is idle from a second thread, on a connection of its own.
    XInitThreads();
    for (int64_t topics : {1000, 10000, 100000}) {
        benchmark::RegisterBenchmark(("BM_Launch/" + std::to_string(topics)).c_str(), &Launch, topics)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        for (size_t index = 0; index < KeyCases().size(); ++index) {
            const std::string name = std::string("BM_KeyToScreen/") + KeyCases()[index].name + "/" + std::to_string(topics);
            benchmark::RegisterBenchmark(name.c_str(), &KeyToScreen, topics, false, index)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(9);
        }
    }
    for (int64_t topics : {10000, 100000}) {
        for (size_t index = 0; index < UsersMapCases().size(); ++index) {
            const std::string name = std::string("BM_UsersMapKeys/") + UsersMapCases()[index].name + "/" + std::to_string(topics);
            benchmark::RegisterBenchmark(name.c_str(), &KeyToScreen, topics, true, index)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(9);
        }
    }
    return true;
}();

}  // namespace KeyToScreenBenchmarks
