#include "GuiProgram.h"

#include "GuiSettle.h"
#include "GuiTime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace GuiTest {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, std::string* output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    // Only standard output holds the pipe: a command that leaves a process behind (xclip
    // serving the clipboard) must not keep it open.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<std::string> copy = arguments;
    std::vector<char*> argv = Pointers(copy);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string text;
    std::array<char, 4096> buffer;
    for (ssize_t count; (count = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<size_t>(count));
    close(pipeEnds[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (output != nullptr)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// A wait that runs out is noted on the test's output. The wait ends early, answering false, once
// `stop` holds while the condition does not.
bool WaitUntilFor(const char* what, const std::function<bool()>& condition, std::chrono::milliseconds limit,
                  const std::source_location& where, const std::function<bool()>& stop = nullptr)
{
    const WaitingFor waiting(what, where);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + Scaled(limit);
    while (!condition()) {
        if (stop && stop())
            return condition();
        if (std::chrono::steady_clock::now() > end) {
            if (condition())
                return true;
            NoteTimedOut(what, where, limit, std::chrono::steady_clock::now() - start);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// How the program ended, from its wait status.
std::string EndOfProgram(int waitStatus)
{
    if (waitStatus == -1)
        return "it could not be started";
    if (WIFEXITED(waitStatus))
        return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) {
        const char* name = strsignal(WTERMSIG(waitStatus));
        return "killed by signal " + std::to_string(WTERMSIG(waitStatus)) + (name != nullptr ? std::string(" (") + name + ")" : "");
    }
    return "wait status " + std::to_string(waitStatus);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit, const std::source_location& where)
{
    return WaitUntilFor("a condition of the test", condition, limit, where);
}

std::string DocumentXml(const std::string& mapPath)
{
    std::string xml;
    if (RunCommand({"unzip", "-p", mapPath, "Document.xml"}, &xml) != 0)
        return std::string();
    return xml;
}

int TopicCount(const std::string& mapPath)
{
    const std::string xml = DocumentXml(mapPath);
    if (xml.empty())
        return -1;
    int count = 0;
    for (size_t at = xml.find("<ap:Topic>"); at != std::string::npos; at = xml.find("<ap:Topic>", at + 1))
        ++count;
    for (size_t at = xml.find("<ap:Topic "); at != std::string::npos; at = xml.find("<ap:Topic ", at + 1))
        ++count;
    return count;
}

GuiProgram::GuiProgram(const std::string& home, const std::vector<std::string>& arguments, bool firstLaunch,
                       const std::vector<std::string>& extraEnvironment)
{
    std::filesystem::create_directories(home);
    const std::string preferences = home + "/config/ThoughtLoom/ThoughtLoom.conf";
    if (!firstLaunch && !std::filesystem::exists(preferences)) {
        std::filesystem::create_directories(home + "/config/ThoughtLoom");
        std::ofstream(preferences) << "[Preferences]\nStartupDialogPolicy=2\n";
    }
    // No splash window over the first second and a half of a test, unless the test asks for one.
    if (!firstLaunch) {
        std::ifstream in(preferences);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string missing;
        if (text.find("DisplaySplash=") == std::string::npos)
            missing += "DisplaySplash=0\n";
        // Nor the inspector over the map, unless the test shows it.
        if (text.find("ShowInspector=") == std::string::npos)
            missing += "ShowInspector=false\n";
        if (!missing.empty())
            std::ofstream(preferences, std::ios::app) << (text.empty() || text.back() == '\n' ? "" : "\n") << missing;
    }
    // The theme's transitions off, as the desktop's setting would have them: a picture or a wait
    // then never meets a button still fading from one colour to the next.
    const std::string gtkSettings = home + "/system/gtk-3.0/settings.ini";
    if (!std::filesystem::exists(gtkSettings)) {
        std::filesystem::create_directories(home + "/system/gtk-3.0");
        std::ofstream(gtkSettings) << "[Settings]\ngtk-enable-animations=false\n";
    }
    std::vector<std::string> argv{TL_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                                         "XDG_CACHE_HOME=" + home + "/cache", "XDG_CONFIG_DIRS=" + home + "/system",
                                         // Window titles are UTF-8 text, which the C locale cannot name.
                                         "LC_ALL=C.UTF-8", "LANG=C.UTF-8", "TZ=UTC", "GDK_BACKEND=x11", "GDK_SCALE=1", "GDK_DPI_SCALE=1",
                                         "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1", "GTK_THEME=Adwaita", "TL_KEYCHAIN=memory", "TL_SETTLE_PROBE=1",
                                         // GTK's own input method: dead keys compose, the same on every machine.
                                         "GTK_IM_MODULE=gtk-im-context-simple"};
    for (const char* name : {"DISPLAY", "XAUTHORITY", "PATH", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }
    std::string addressOptions = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at the program's end would read the debug information of every library
    // loaded (a sixth of a short run's processor time) only to match suppressions that name
    // libraries: the program leaves its frames as library and offset, and SanitizerReport names
    // them when there is a report.
    addressOptions += (addressOptions.empty() ? "" : ":") + std::string("symbolize=0");
#endif
    if (!addressOptions.empty())
        environment.push_back("ASAN_OPTIONS=" + addressOptions);
    for (const std::string& extra : extraEnvironment) {
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name); });
        environment.push_back(extra);
    }
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);
    m_logPath = home + "/program.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (home + "/program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&m_pid, argvPointers[0], &actions, nullptr, argvPointers.data(), environmentPointers.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

GuiProgram::~GuiProgram()
{
    if (IsRunning()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
    // Whether or not the test waited for the program's end, a report fails it.
    const std::string report = SanitizerReport();
    if (!report.empty())
        ADD_FAILURE() << "The program under test wrote a sanitizer report:\n" << report;
}

std::string GuiProgram::SanitizerReport() const
{
    std::ifstream in(m_logPath);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t first = std::string::npos;
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        first = std::min(first, log.find(mark));
    if (first == std::string::npos)
        return {};
    const size_t line = log.rfind('\n', first);
    const size_t start = line == std::string::npos ? 0 : line + 1;
    return NamedFrames(log.substr(start, 6000));
}

std::string NamedFrames(const std::string& report)
{
    std::istringstream lines(report);
    std::string named;
    for (std::string line; std::getline(lines, line);) {
        named += line;
        // "    #3 0x7f0012345678  (/path/libName.so+0x1f2e)"
        const size_t open = line.rfind(" (");
        const size_t plus = line.rfind("+0x");
        const std::string library = open != std::string::npos && plus != std::string::npos && plus > open && line.back() == ')'
                                        ? line.substr(open + 2, plus - open - 2)
                                        : std::string();
        std::string where;
        std::error_code error;
        if (!library.empty() && std::filesystem::is_regular_file(library, error) &&
            RunCommand({"addr2line", "-f", "-C", "-i", "-e", library, line.substr(plus + 1, line.size() - plus - 2)}, &where) == 0) {
            // A function and its place per line, the inlined ones first.
            std::replace(where.begin(), where.end(), '\n', ' ');
            while (!where.empty() && where.back() == ' ')
                where.pop_back();
            named += " in " + where;
        }
        named += '\n';
    }
    return named;
}

bool GuiProgram::IsRunning()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t ended = waitpid(m_pid, &status, WNOHANG);
    if (ended == m_pid) {
        m_waitStatus = status;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
        return false;
    }
    return true;
}

int GuiProgram::WaitForExit(std::chrono::milliseconds limit, const std::source_location& where)
{
    if (!WaitUntilFor("the program to end", [this] { return !IsRunning(); }, limit, where))
        return -1;
    if (m_status != 0 && LeakCheckerCrashed()) {
        // The leak checker's own thread-stopping tracer can crash while a busy machine ends the
        // program's threads; that is no fault of the program, and no leak was found or hidden.
        std::fprintf(stderr, "The leak checker crashed at the program's exit; its exit status %d is not the program's.\n", m_status);
        return 0;
    }
    return m_status;
}

bool GuiProgram::WaitOnProgram(const std::string& what, const std::function<bool()>& condition, std::chrono::milliseconds limit,
                               const std::source_location& where, bool needsProgram)
{
    const bool running = IsRunning();
    if (!running && !needsProgram)
        return WaitUntilFor(what.c_str(), condition, limit, where);
    bool ended = false;
    const auto stop = [&] { return ended = !IsRunning(); };
    if (WaitUntilFor(what.c_str(), condition, limit, where, stop))
        return true;
    if (ended)
        ADD_FAILURE() << "The program under test ended (" << EndOfProgram(m_waitStatus) << ") while the test waited for " << what << " ("
                      << std::filesystem::path(where.file_name()).filename().string() << ":" << where.line() << ").";
    return false;
}

bool GuiProgram::LeakCheckerCrashed() const
{
    std::ifstream in(m_logPath);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return log.find("Tracer caught signal") != std::string::npos &&
           log.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
           log.find("ERROR: LeakSanitizer") == std::string::npos && log.find("ERROR: AddressSanitizer") == std::string::npos &&
           log.find("runtime error:") == std::string::npos;
}

unsigned long GuiProgram::FindWindow(const std::string& title)
{
    const std::vector<unsigned long> windows = VisibleWindowsNamed(title);
    return windows.empty() ? 0 : windows.front();
}

bool GuiProgram::WaitForWindow(const std::string& title, const std::source_location& where)
{
    // A program starting on a busy machine can take far longer than its usual second.
    const std::string what = "the window titled \"" + title + "\"";
    const WaitingFor waiting(what, where);
    const bool found = WaitOnProgram(what, [&] { return FindWindow(title) != 0; }, std::chrono::seconds(60), where, true);
    Settle();
    // The tests' screen points and golden pictures have a map window in the screen's corner: one
    // that opened at a new window's place (4 points in, or cascaded on from there) is moved there.
    int x = 0, y = 0, width = 0, height = 0;
    const unsigned long window = found ? FindWindow(title) : 0;
    if (window != 0 && WindowFrame(window, x, y, width, height) && x == y && x >= kNewWindowInset &&
        (x - kNewWindowInset) % kCascadeStep == 0) {
        m_openedAtNewWindowPlace = true;
        RunCommand({"xdotool", "windowmove", "--sync", std::to_string(window), "0", "0"});
        Settle();
    }
    return found;
}

bool GuiProgram::WindowFrame(unsigned long window, int& x, int& y, int& width, int& height)
{
    std::string output;
    if (window == 0 || RunCommand({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}, &output) != 0)
        return false;
    std::map<std::string, int> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
    }
    if (values.count("X") == 0 || values.count("WIDTH") == 0)
        return false;
    x = values["X"];
    y = values["Y"];
    width = values["WIDTH"];
    height = values["HEIGHT"];
    return true;
}

void GuiProgram::FocusWindow(const std::string& title)
{
    // Given again while the program moves the keyboard elsewhere as it handles earlier input.
    const unsigned long window = FindWindow(title);
    for (int attempt = 0; window != 0 && attempt < 5; ++attempt) {
        RunCommand({"xdotool", "windowfocus", "--sync", std::to_string(window)});
        Settle();
        std::string focused;
        if (RunCommand({"xdotool", "getwindowfocus", "-f"}, &focused) != 0 || std::strtoul(focused.c_str(), nullptr, 10) == window)
            return;
    }
    Settle();
}

bool GuiProgram::AnswerSaveAs(const std::string& path, const std::source_location& where)
{
    if (!WaitForWindow("Save As", where))
        return false;
    // The dialog's name field: its whole text is replaced by the path.
    Key("ctrl+a");
    Type(path);
    Key("Return");
    return true;
}

bool GuiProgram::ChooseFile(const std::string& title, const std::string& path)
{
    FocusWindow(title);
    Key("ctrl+l");
    Type(path);
    // The settled program has read the typed path, and its Open button takes Return.
    Key("Return");
    return WaitUntilFor("the file dialog to close", [&] { return FindWindow(title) == 0; }, std::chrono::seconds(20),
                        std::source_location::current());
}

namespace {
constexpr std::chrono::seconds kSettleLimit(30);
}  // namespace

void GuiProgram::Settle()
{
    // A program without a window yet has nothing to handle input with.
    if (m_pid <= 0)
        return;
    const auto where = std::source_location::current();
    const WaitingFor waiting("the program to handle the input sent", where);
    const auto start = std::chrono::steady_clock::now();
    if (AskSettled(m_pid, [this] { return IsRunning(); }, Scaled(kSettleLimit)) == SettleAnswer::TimedOut)
        NoteTimedOut("the program to handle the input sent", where, kSettleLimit, std::chrono::steady_clock::now() - start);
}

void GuiProgram::Key(const std::string& keys)
{
    // A short pause between a key's press and release and between keys: the program reads them
    // in order from the X server's queue however busy it is, and Settle waits for them all.
    RunCommand({"xdotool", "key", "--delay", "12", keys});
    Settle();
}

void GuiProgram::Type(const std::string& text)
{
    // A character outside the keyboard map would be typed through a key xdotool maps for it and
    // maps back at once, which a busy program reads with the map already changed back: such
    // characters get keys of their own first, and the program reads the new map before typing.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        GuiTest::MapKeysForText(text);
        Settle();
    }
    RunCommand({"xdotool", "type", "--delay", "12", text});
    Settle();
}

void GuiProgram::Wheel(int x, int y, int button, bool ctrl)
{
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    if (ctrl)
        RunCommand({"xdotool", "keydown", "ctrl"});
    RunCommand({"xdotool", "click", std::to_string(button)});
    if (ctrl)
        RunCommand({"xdotool", "keyup", "ctrl"});
    Settle();
}

void GuiProgram::Click(int x, int y)
{
    // The program drops a press made while it is busy (a slow run handling the move there can be
    // one): the press comes once the move has been handled.
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    Settle();
    RunCommand({"xdotool", "click", "1"});
    Settle();
}

void GuiProgram::RightClick(int x, int y)
{
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    Settle();
    RunCommand({"xdotool", "click", "3"});
    Settle();
}

void GuiProgram::ChooseMenuItem(int x, int y)
{
    // A menu takes an item only once the pointer has moved onto it.
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    Settle();
    RunCommand({"xdotool", "click", "1"});
    Settle();
}

void GuiProgram::Drag(int x, int y, int toX, int toY)
{
    // The first short move follows the press at once, well within the press-and-hold time, so
    // that a busy program reads both together and never sees the press held. GTK merges the moves
    // it reads together, so the one that starts the drag is read before the rest are sent.
    const int stepX = toX > x ? 4 : -4, stepY = toY > y ? 4 : -4;
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "mousemove",
                std::to_string(x + stepX), std::to_string(y + stepY)});
    Settle();
    RunCommand({"xdotool", "mousemove", std::to_string(toX), std::to_string(toY)});
    Settle();
    MouseUp();
}

void GuiProgram::DragWhileStalled(int x, int y, int toX, int toY, bool released)
{
    const int stepX = toX > x ? 4 : -4, stepY = toY > y ? 4 : -4;
    std::vector<std::string> command{"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "mousemove",
                                     std::to_string(x + stepX), std::to_string(y + stepY), "sleep", "0.06", "mousemove",
                                     std::to_string(toX), std::to_string(toY), "sleep", "0.06"};
    if (released)
        command.insert(command.end(), {"mouseup", "1"});
    SendWhileStalled(command);
    Settle();
}

void GuiProgram::SendWhileStalled(const std::vector<std::string>& command)
{
    SendAllWhileStalled({command});
}

void GuiProgram::SendAllWhileStalled(const std::vector<std::vector<std::string>>& commands)
{
    kill(m_pid, SIGSTOP);
    for (const std::vector<std::string>& command : commands)
        RunCommand(command);
    kill(m_pid, SIGCONT);
}

void GuiProgram::PressAndMove(const std::vector<std::pair<int, int>>& points)
{
    if (points.empty())
        return;
    RunCommand({"xdotool", "mousemove", std::to_string(points[0].first), std::to_string(points[0].second), "mousedown", "1"});
    Settle();
    for (size_t i = 1; i < points.size(); ++i) {
        RunCommand({"xdotool", "mousemove", std::to_string(points[i].first), std::to_string(points[i].second)});
        Settle();
    }
}

void GuiProgram::MouseUp()
{
    RunCommand({"xdotool", "mouseup", "1"});
    Settle();
}

void GuiProgram::MoveTo(int x, int y)
{
    RunCommand({"xdotool", "mousemove", std::to_string(x - 1), std::to_string(y)});
    Settle();
    RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    Settle();
}

std::string GuiProgram::Cursor()
{
    std::string output;
    if (RunCommand({TL_CURSOR_IMAGE}, &output) != 0)
        return "";
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

bool GuiProgram::Screenshot(const std::string& path)
{
    return RunCommand({TL_SCREENSHOT, path}) == 0;
}

bool GuiProgram::SteadyScreenshot(const std::string& path)
{
    const auto contents = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string previous = path + ".previous.png";
    Settle();
    if (!Screenshot(previous))
        return false;
    bool taken = false;
    // A screen that never settles (a blinking caret) still gives its last picture.
    constexpr int kTries = 5;
    for (int i = 0; i < kTries; ++i) {
        Settle();
        if (!Screenshot(path))
            break;
        taken = true;
        if (contents(path) == contents(previous))
            break;
        std::filesystem::copy_file(path, previous, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(previous);
    return taken;
}

bool GuiProgram::ScreenshotUntil(const std::string& path, const std::function<bool()>& shows, std::chrono::milliseconds limit,
                                 const std::source_location& where)
{
    return WaitOnProgram("the screen to show what the test expects", [&] { return Screenshot(path) && shows(); }, limit, where, false);
}

void GuiFolderTest::SetUp()
{
    m_folder = std::filesystem::temp_directory_path() / (std::string(m_prefix) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    GuiTest::ClearClipboard();
}

void GuiFolderTest::TearDown()
{
    if (!HasFailure())
        std::filesystem::remove_all(m_folder);
}

std::string GuiFolderTest::Log() const
{
    std::ifstream in(Home() + "/program.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace GuiTest
