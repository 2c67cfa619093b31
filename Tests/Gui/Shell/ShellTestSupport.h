// The shell tests run in one process with GTK on the test's X server and the started
// application: a delegate whose application is never run, and helpers that let the main loop
// catch up.
#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo_surface cairo_surface_t;

class CktNotesManager;
class OktDocumentController;
class OktMapDocument;

namespace ShellTest {

// Runs the main loop until it is idle: the X server has answered every request made so far,
// each shown window has drawn a frame since, no button pressed from the keyboard is still
// waiting to click, and nothing but low-priority work is ready.
void Settle();
// Runs the main loop until the X server has answered every request made so far and nothing but
// low-priority work is ready; waits for no frame.
void RunUntilIdle();
// Runs the main loop until the condition holds, at most timeoutMs on a quiet machine, stretched
// for this one (GuiTest::TimeScale); whether it held. A wait that runs out says so on the test's
// output, with its place in the test.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000,
               const std::source_location& where = std::source_location::current());
// Runs the main loop for the time: only for showing that something does not happen within it,
// never for waiting for the window.
void RunFor(int milliseconds);
// Runs the main loop until the widget is mapped and its window can be seen, then settles;
// whether it was. The limit stretches as WaitUntil's does.
bool WaitUntilShown(GtkWidget* widget, int timeoutMs = 10000, const std::source_location& where = std::source_location::current());
// A copy of a fixture document in a new folder of the test home.
std::string CopyFixture(const char* name, const char* folder);
// Opens a copy of a fixture document in a 900 x 650 window and lets it draw; null when it
// does not open.
OktMapDocument* OpenInWindow(OktDocumentController& controller, const char* name, const char* folder);
// Closes the controller's documents without asking to save them.
void CloseWithoutSaving(std::unique_ptr<OktDocumentController>& controller);
// What a command (run by the shell) writes on its standard output.
std::string CommandOutput(const std::string& command);

// A box that drags the files named by *paths (read when the drag asks for them) as file URIs.
GtkWidget* NewFileDragSource(const std::vector<std::string>* paths);
// A dialog on the screen (the last one when several are); null when none is.
GtkWidget* ShownDialog();
// Runs the action; once a dialog is shown and mapped meanwhile, the answer gets it. False when
// no dialog was shown.
bool AnswerDialogDuring(const std::function<void()>& action, const std::function<void(GtkWidget*)>& answer);
// The first widget with the name (gtk_widget_set_name) at or under the root; null when none.
GtkWidget* FindWidgetNamed(GtkWidget* root, const char* name);
// A key press and release put into GDK's queue for the widget's window, as the X server would
// deliver them, then handled: the window's keys and the current event are those of a real press.
void PressKey(GtkWidget* widget, unsigned keyval, unsigned state = 0);
// Removes the stored items and size mode of the toolbar with the identifier.
void ForgetToolbarArrangement(const std::string& id);
// The last of the menus attached to the widget that is on screen (a pop-up button's open menu,
// a toolbar's context or overflow menu); null when none is.
GtkWidget* ShownMenuOf(GtkWidget* widget);
// The widget as it draws itself on white, at its allocated size; the caller destroys it.
cairo_surface_t* DrawnOnWhite(GtkWidget* widget);
// When the environment variable names a folder, lets the screen draw and saves a picture of it
// there as <name>.png, for a person to look at.
void ScreenshotInto(const char* envVar, const std::string& name);
// A shown window at the top left of the screen holding the widgets side by side.
GtkWidget* NewWindowWith(std::initializer_list<GtkWidget*> widgets);
// Drags with the first button from the middle of one shown widget to the middle of another, as
// a person does on the X server; over the target, before the button goes up, calls whileOver.
// False when the X server has no input test extension.
bool DragWithPointer(GtkWidget* from, GtkWidget* to, const std::function<void()>& whileOver = {});
// Drags with the first button between two points of the screen from a thread with its own
// connection to the X server, so that a drag loop the program runs inside its event handling
// still gets the moves and the release, which waits (up to five seconds) for overTarget. The
// main loop runs until the drag has ended and done holds. False without the input test extension.
bool DragFromThread(int fromX, int fromY, int toX, int toY, const std::atomic<bool>& overTarget, const std::function<bool()>& done);
// Clicks a button of the pointer in the middle of a shown widget, as a person does on the X
// server. False when the X server has no input test extension.
bool ClickWithPointer(GtkWidget* widget, unsigned button = 1);
// Clicks the first button at a point of a shown widget, in the widget's own coordinates, with
// Alt held when asked. False when the X server has no input test extension.
bool ClickWithPointerAt(GtkWidget* widget, int x, int y, bool alt = false);
// Clicks the first button of the pointer count times in quick succession at a point of the
// screen, as a person double-clicks. False when the X server has no input test extension.
bool ClickAtScreenPoint(int x, int y, int count);
// Moves the pointer to a point of the screen in two steps, as a person does on the X server.
// False when the X server has no input test extension.
bool MovePointerTo(int x, int y);
// Presses the accelerator ("<Primary><Shift>0") on the X server's keyboard, as a person does,
// with the window in front and focused: the key values come from the keyboard map. False when
// the X server has no input test extension or no key for it.
bool PressWithKeyboard(GtkWidget* window, const std::string& accelerator);
// A notes manager of the test's own in place of the application's while it lives; the
// application's comes back afterwards (or at Restore), also when the test stops early.
class NotesManagerInPlace {
public:
    explicit NotesManagerInPlace(CktNotesManager* manager);
    ~NotesManagerInPlace();
    NotesManagerInPlace(const NotesManagerInPlace&) = delete;
    NotesManagerInPlace& operator=(const NotesManagerInPlace&) = delete;
    void Restore();

private:
    CktNotesManager* m_previous;
};
// Counts the bells rung on the X server from its creation on.
class BellCounter {
public:
    BellCounter();
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;
    // The bells rung so far; false from Available when the server cannot report them.
    int Count();
    bool Available() const { return m_display != nullptr; }

private:
    void* m_display = nullptr;
    int m_eventBase = 0;
    int m_count = 0;
};

}  // namespace ShellTest
