// The program under test in its window on the X server of the test (xvfb-run): started with
// its own home, driven with real X input through xdotool (XTest), pictured with TlScreenshot.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace GuiTest {

// Runs a command without a shell; answers its exit status and what it wrote.
int RunCommand(const std::vector<std::string>& arguments, std::string* output = nullptr);
// Waits until the condition holds or the time is up; answers the condition's last answer. The
// limit is for a quiet machine and stretches with this one (TimeScale); a wait that runs out says
// so on the test's output, with its place in the test.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20),
               const std::source_location& where = std::source_location::current());
// The report with each frame the program left as library and offset ("(/lib/x.so+0x1f2e)")
// followed by its function and source line.
std::string NamedFrames(const std::string& report);
// The number of topics of a saved map: the topic elements of its document part.
// The map's Document.xml; empty when it cannot be read.
std::string DocumentXml(const std::string& mapPath);
int TopicCount(const std::string& mapPath);

class GuiProgram {
public:
    // The home folder (made when missing) and the program's own arguments. Unless asked for a
    // first launch, the preferences of a new home skip the start-up assistant.
    // The extra environment ("NAME=value") comes on top of the test's own, in place of a variable of
    // the same name.
    GuiProgram(const std::string& home, const std::vector<std::string>& arguments, bool firstLaunch = false,
               const std::vector<std::string>& extraEnvironment = {});
    ~GuiProgram();
    GuiProgram(const GuiProgram&) = delete;
    GuiProgram& operator=(const GuiProgram&) = delete;

    bool IsRunning();
    pid_t GetPid() const { return m_pid; }
    // Waits for the program to end; answers its exit status, or -1 when it did not end. The limit
    // stretches as WaitUntil's does.
    int WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20),
                    const std::source_location& where = std::source_location::current());
    // The id of the visible window whose title holds the text; 0 when there is none.
    unsigned long FindWindow(const std::string& title);
    // Waits for the window (a minute on a quiet machine, stretched for this one), failing at once
    // with how the program ended when it ends without the window; a map window at a new window's place (4 points inside the screen's
    // top-left corner, each later one 22 points on) is then moved into the corner, where the
    // tests expect it.
    bool WaitForWindow(const std::string& title, const std::source_location& where = std::source_location::current());
    static constexpr int kNewWindowInset = 4, kCascadeStep = 22;
    // Whether a window waited for had opened at a new window's place.
    bool OpenedAtNewWindowPlace() const { return m_openedAtNewWindowPlace; }
    // The window's frame on the screen as the X server has it (with any shadow GTK draws around
    // it); false when the window is not there.
    bool WindowFrame(unsigned long window, int& x, int& y, int& width, int& height);
    // Gives the window the keyboard, as a window manager would when it comes up.
    void FocusWindow(const std::string& title);
    // Waits for the Save As dialog, types the path over its name and accepts it with Return. False
    // when the dialog did not come.
    bool AnswerSaveAs(const std::string& path, const std::source_location& where = std::source_location::current());
    // Types a path into the location field of the open file dialog with this title and accepts
    // it with Return. False when the dialog does not close.
    bool ChooseFile(const std::string& title, const std::string& path);
    // Real key presses ("Tab", "ctrl+s", ...), then lets the program settle.
    void Key(const std::string& keys);
    void Type(const std::string& text);
    // A wheel turn over the screen point: button 4 up, 5 down.
    void Wheel(int x, int y, int button, bool ctrl);
    void Click(int x, int y);
    // A right-button click, as for a context menu.
    void RightClick(int x, int y);
    // Moves onto an item of an open menu first, so that it is highlighted, then clicks it.
    void ChooseMenuItem(int x, int y);
    // Moves the pointer without pressing, in two steps so that the program sees a motion.
    void MoveTo(int x, int y);
    // The picture of the cursor shown now ("width height xhot yhot hash"); empty when unknown.
    std::string Cursor();
    // A left-button drag from one screen point to the other.
    void Drag(int x, int y, int toX, int toY);
    // The same drag read late: the program stops (as a busy program would) while the button goes
    // down and the pointer moves on, then reads the press and the moves together. The button is
    // left down until MouseUp, unless released too while the program is stopped.
    void DragWhileStalled(int x, int y, int toX, int toY, bool released = false);
    // Runs an input command (xdotool) while the program is stopped: what it sends is read late,
    // when the program goes on with whatever it was doing.
    void SendWhileStalled(const std::vector<std::string>& command);
    // Several such commands, in order, all read late together.
    void SendAllWhileStalled(const std::vector<std::vector<std::string>>& commands);
    // Presses the left button at the first point and moves through the others, the program
    // handling each step before the next; the button stays down until MouseUp.
    void PressAndMove(const std::vector<std::pair<int, int>>& points);
    void MouseUp();
    // Waits until the program has handled everything sent so far.
    void Settle();
    // A picture of the screen into the file; false when it could not be taken.
    bool Screenshot(const std::string& path);
    // A picture of the screen once it has stopped changing, to compare later pictures with: a
    // window just opened on a busy machine can still be drawing.
    bool SteadyScreenshot(const std::string& path);
    // Takes pictures into the file until the condition, which reads it, holds: a busy program may
    // draw late. Answers the condition's last answer; fails at once when the program ends meanwhile.
    bool ScreenshotUntil(const std::string& path, const std::function<bool()>& shows,
                         std::chrono::milliseconds limit = std::chrono::seconds(10),
                         const std::source_location& where = std::source_location::current());

private:
    pid_t m_pid = -1;
    int m_status = -1;
    // As waitpid gave it; -1 until the program has ended.
    int m_waitStatus = -1;
    std::string m_logPath;

    bool LeakCheckerCrashed() const;
    // Waits as WaitUntil does and fails the test, saying how the program ended and what was waited
    // for, once the program ends without the condition. Unless the condition needs the program, a
    // wait that begins after the program's end is an ordinary one.
    bool WaitOnProgram(const std::string& what, const std::function<bool()>& condition, std::chrono::milliseconds limit,
                       const std::source_location& where, bool needsProgram);
    // The first report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer in the
    // program's output, from its first line; empty when there is none.
    std::string SanitizerReport() const;
    bool m_openedAtNewWindowPlace = false;
};

// A test with a folder of its own (kept when the test fails), the program's home inside it and
// the program's log there.
class GuiFolderTest : public ::testing::Test {
protected:
    explicit GuiFolderTest(const char* prefix) : m_prefix(prefix) {}
    void SetUp() override;
    void TearDown() override;
    std::string Home() const { return (m_folder / "home").string(); }
    std::string PathOf(const char* name) const { return (m_folder / name).string(); }
    std::string Log() const;

    std::filesystem::path m_folder;

private:
    const char* m_prefix;
};

}  // namespace GuiTest
