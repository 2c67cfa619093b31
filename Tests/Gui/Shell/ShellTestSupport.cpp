/*
 * Starts GTK and one application delegate for the whole test process, then gives the tests ways to
 * drive the main loop, answer dialogs, fake input and inspect widgets. The waiting is layered:
 * ShellRunLoopUntil iterates the default main context, WaitUntil adds the stretched limit and the
 * timeout note, and Settle combines idle runs with a painted frame per window. Helpers that show,
 * press or close something end in Settle, so their callers see the finished state. The alert hooks
 * are static and shared by all tests, so a test that replaces one has to put it back.
 */
#include "ShellTestSupport.h"

#include "ApplicationTestSupport.h"
#include "CktMessageBox.h"
#include "CktNotesManager.h"
#include "GuiTime.h"
#include "CString.h"
#include "OktApplicationDelegate.h"
#include "OktExceptionDialogController.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "TestFixtures.h"
#include "ToolbarWindowController.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <AppKit/TlHeldButton.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFPreferences.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace ShellTest {

namespace {

// GTK on the X server of the test, and the delegate whose application the windows join. No
// alert ever waits for a person: a test that expects one sets its answer, any other fails.
class ShellEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // GDK and GIO read these while they initialise, so they have to be set before
        // gtk_init_check; set later, they would not change the backends already chosen.
        setenv("GDK_BACKEND", "x11", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        // Passwords stay in the process, never in the desktop's keyring, whichever test asks first.
        setenv("TL_KEYCHAIN", "memory", 1);
        // A fatal assertion returns from SetUp, so without a display neither the delegate nor the
        // alert hooks below are put in place.
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no X display: run under xvfb-run";
        // The theme's transitions off, as a desktop setting would have them: a frame waited for
        // shows the widgets as they end up.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        m_delegate = std::make_unique<OktApplicationDelegate>();
        // ADD_FAILURE does not stop the test: the hook returns an answer at once, so the code that
        // asked carries on instead of blocking in a modal loop.
        CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
            ADD_FAILURE() << "unexpected message box: " << text;
            return -1;
        };
        OktExceptionDialogController::s_run = [](OktExceptionDialogController* dialog) {
            ADD_FAILURE() << "unexpected error: " << dialog->GetCaption() << ": " << dialog->GetDescription();
            return 1;
        };
        OktMapDocument::s_askToSave = [](OktMapDocument*) {
            ADD_FAILURE() << "unexpected save prompt";
            return OktMapDocument::kCancel;
        };
    }
    // Destroys the delegate once the last test has ended, rather than whenever the test framework
    // deletes the environment.
    void TearDown() override { m_delegate.reset(); }

private:
    // A pointer because the environment object is built during static initialisation, before GTK
    // is up; SetUp creates the delegate after that.
    std::unique_ptr<OktApplicationDelegate> m_delegate;
};

::testing::Environment* const shellEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment());

}  // namespace

// The list belongs to the caller but its widgets are not referenced, so the result is borrowed and
// holds only until the dialog is destroyed.
GtkWidget* ShownDialog()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            dialog = GTK_WIDGET(item->data);
    g_list_free(windows);
    return dialog;
}

// The current instance is read in the initialiser, before the body replaces it. Nested objects
// must end in reverse order, or an older instance comes back too late.
NotesManagerInPlace::NotesManagerInPlace(CktNotesManager* manager) : m_previous(CktNotesManager::GetInstance())
{
    CktNotesManager::SetInstance(manager);
}

NotesManagerInPlace::~NotesManagerInPlace()
{
    Restore();
}

// May run twice, since the destructor calls it again; the second call sets the same pointer,
// replacing any instance set in between.
void NotesManagerInPlace::Restore()
{
    CktNotesManager::SetInstance(m_previous);
}

// Works through a 50 ms timer that fires inside the loop the action itself runs, as a modal dialog
// does. An action that returns without running the main loop gets no answer and gives false. Only
// the first dialog is answered, because the timer then removes itself.
bool AnswerDialogDuring(const std::function<void()>& action, const std::function<void(GtkWidget*)>& answer)
{
    struct Waiting {
        std::function<void(GtkWidget*)> answer;
        bool done = false;
    } waiting{answer, false};
    const guint source = g_timeout_add(
        50,
        +[](gpointer data) -> gboolean {
            auto* state = static_cast<Waiting*>(data);
            GtkWidget* dialog = ShownDialog();
            // A dialog counts as visible before it is mapped; answering waits for a later tick,
            // when it is really up.
            if (dialog == nullptr || !gtk_widget_get_mapped(dialog))
                return G_SOURCE_CONTINUE;
            state->done = true;
            state->answer(dialog);
            return G_SOURCE_REMOVE;
        },
        &waiting);
    action();
    // An answered timer has already gone, and removing it again would draw a GLib warning. An
    // unanswered one must go now, since it points at a local variable.
    if (!waiting.done)
        g_source_remove(source);
    return waiting.done;
}

namespace {

gboolean ShellSettleMarkDone(gpointer flag)
{
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// One wait per frame clock. Window and clock are held by a reference, so both can still be asked
// after the window is destroyed during the wait.
struct ShellFrameWait {
    GtkWidget* window;
    GdkFrameClock* clock;
    gulong handler;
    bool drawn;
};

// Asks the frame clock of every mapped toplevel for a frame and waits until each has painted it
// or its window has gone (a drag's icon, for one).
void ShellDrawAFrameInEveryWindow()
{
    std::vector<std::unique_ptr<ShellFrameWait>> waits;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        GdkFrameClock* clock = gtk_widget_get_mapped(window) ? gtk_widget_get_frame_clock(window) : nullptr;
        // Starting as known skips windows that are unmapped or have no clock; the loop below then
        // skips a clock that is already listed.
        bool known = clock == nullptr;
        for (const auto& wait : waits)
            known = known || wait->clock == clock;
        if (!known)
            waits.push_back(std::make_unique<ShellFrameWait>(
                ShellFrameWait{GTK_WIDGET(g_object_ref(window)), GDK_FRAME_CLOCK(g_object_ref(clock)), 0, false}));
    }
    g_list_free(toplevels);
    for (const auto& wait : waits) {
        // Connected before the frame is requested, so the paint cannot be missed. The handler's
        // data is the wait itself, so it must be disconnected before the vector is freed.
        wait->handler = g_signal_connect(wait->clock, "after-paint",
                                         G_CALLBACK(+[](GdkFrameClock*, gpointer data) { static_cast<ShellFrameWait*>(data)->drawn = true; }),
                                         wait.get());
        gdk_frame_clock_request_phase(wait->clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
    }
    WaitUntil(
        [&waits] {
            for (const auto& wait : waits)
                if (!wait->drawn && gtk_widget_get_mapped(wait->window))
                    return false;
            return true;
        },
        5000);
    for (const auto& wait : waits) {
        // A disposed clock may have dropped its handlers already, and disconnecting a missing one
        // would draw a GLib warning.
        if (g_signal_handler_is_connected(wait->clock, wait->handler))
            g_signal_handler_disconnect(wait->clock, wait->handler);
        g_object_unref(wait->clock);
        g_object_unref(wait->window);
    }
}

}  // namespace

void RunUntilIdle()
{
    // The round trip brings in the events caused by earlier requests, so the loop below finds them
    // queued.
    gdk_display_sync(gdk_display_get_default());
    bool idle = false;
    // A low-priority idle is dispatched only when nothing more urgent is ready, so its turn marks
    // the end of pending work. It is always ready itself, which keeps the blocking iteration below
    // from hanging.
    g_idle_add_full(G_PRIORITY_LOW, &ShellSettleMarkDone, &idle, nullptr);
    while (!idle)
        g_main_context_iteration(nullptr, TRUE);
}

namespace {

bool ShellRunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The monotonic clock counts microseconds: a limit of 250 ms puts the deadline 250000 ahead.
    const gint64 deadline = g_get_monotonic_time() + gint64(limit.count()) * 1000;
    // Wakes the loop now and then so that the condition is looked at while nothing happens.
    const guint tick = g_timeout_add(5, +[](gpointer) { return gboolean(G_SOURCE_CONTINUE); }, nullptr);
    // Checked before the first iteration, so a condition that already holds returns without
    // handling any event, and a limit of zero still gets one look.
    bool held = condition();
    while (!held && g_get_monotonic_time() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        held = condition();
    }
    g_source_remove(tick);
    return held;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, const std::source_location& where)
{
    const GuiTest::WaitingFor waiting("a condition of the test", where);
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::milliseconds limit(timeoutMs);
    // The loop runs to the scaled limit, while the note below is given the unscaled one and the
    // time really spent.
    const bool held = ShellRunLoopUntil(condition, GuiTest::Scaled(limit));
    if (!held)
        GuiTest::NoteTimedOut("a condition of the test", where, limit, std::chrono::steady_clock::now() - start);
    return held;
}

void RunFor(int milliseconds)
{
    // Not stretched: nothing is waited for.
    ShellRunLoopUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

void Settle()
{
    // Painting the first frame can queue new work, such as a resize or further X requests; the
    // second round handles and paints that.
    for (int round = 0; round < 2; ++round) {
        RunUntilIdle();
        ShellDrawAFrameInEveryWindow();
    }
    // A button pressed from the keyboard clicks later, from the main loop; the last idle run then
    // handles what the click set off.
    WaitUntil([] { return !TlButtonAboutToClick(); }, 2000);
    RunUntilIdle();
}

bool WaitUntilShown(GtkWidget* widget, int timeoutMs, const std::source_location& where)
{
    const bool shown = WaitUntil(
        [widget] {
            // Each look first drains the pending events, so the map state is current. Viewable
            // also requires that every ancestor window is mapped.
            GdkDisplay* display = gtk_widget_get_display(widget);
            gdk_display_sync(display);
            while (gtk_events_pending())
                gtk_main_iteration_do(FALSE);
            return gtk_widget_get_mapped(widget) && gtk_widget_get_window(widget) != nullptr && gdk_window_is_viewable(gtk_widget_get_window(widget));
        },
        timeoutMs, where);
    Settle();
    return shown;
}

void ForgetToolbarArrangement(const std::string& id)
{
    // Setting a null value removes the key, so the next read finds nothing stored rather than an
    // empty value.
    for (const std::string& key : {ToolbarWindowController::ItemsPreferenceKey(id), ToolbarWindowController::SizeModePreferenceKey(id)})
        CFPreferencesSetAppValue(CString(key.c_str()).GetNativeString(), nullptr, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

GtkWidget* ShownMenuOf(GtkWidget* widget)
{
    GtkWidget* menu = nullptr;
    // This list belongs to the widget, unlike the one from gtk_window_list_toplevels, and must not
    // be freed.
    for (GList* at = gtk_menu_get_for_attach_widget(widget); at != nullptr; at = at->next)
        if (gtk_widget_get_visible(GTK_WIDGET(at->data)))
            menu = GTK_WIDGET(at->data);
    return menu;
}

cairo_surface_t* DrawnOnWhite(GtkWidget* widget)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(widget),
                                                          gtk_widget_get_allocated_height(widget));
    cairo_t* cr = cairo_create(surface);
    // The format has no alpha, so parts the widget leaves undrawn would stay black without this
    // fill.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

void ScreenshotInto(const char* envVar, const std::string& name)
{
    const char* folder = std::getenv(envVar);
    // Leaves before settling, so a run without the variable spends no time here.
    if (folder == nullptr)
        return;
    Settle();
    GdkWindow* root = gdk_get_default_root_window();
    if (GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root))) {
        gdk_pixbuf_save(picture, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
        g_object_unref(picture);
    }
}

std::string CopyFixture(const char* name, const char* folder)
{
    const std::string target = ThoughtLoomTest::MakeTestFolder(folder) + "/" + name;
    // Throws when the fixture is missing or the target already exists, as no overwrite option is
    // given.
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/" + name, target);
    return target;
}

OktMapDocument* OpenInWindow(OktDocumentController& controller, const char* name, const char* folder)
{
    OktMapDocument* document = controller.OpenPath(CopyFixture(name, folder));
    if (document == nullptr)
        return nullptr;
    // A fixed frame gives the same layout in every run, so positions inside the window can be
    // relied on.
    document->GetWindowController()->GetWindow()->SetFrame(0, 0, 900, 650);
    WaitUntilShown(GTK_WIDGET(document->GetWindowController()->GetWindow()->GetGtkWindow()));
    return document;
}

void CloseWithoutSaving(std::unique_ptr<OktDocumentController>& controller)
{
    const auto ask = OktMapDocument::s_askToSave;
    // The hook from SetUp would fail the test and cancel the close. The previous one is restored
    // after the reset, which is what closes the documents and leaves the caller's pointer null.
    OktMapDocument::s_askToSave = [](OktMapDocument*) { return OktMapDocument::kDontSave; };
    controller.reset();
    OktMapDocument::s_askToSave = ask;
    Settle();
}

std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // Appends by count, so zero bytes survive: 1300 bytes arrive as 512, 512 and 276, then 0
        // ends the loop. The exit status is dropped, and a pipe that fails to open gives an empty
        // string.
        for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

GtkWidget* NewFileDragSource(const std::vector<std::string>* paths)
{
    // A label has no window of its own to receive the button press; the event box supplies one.
    GtkWidget* source = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(source), gtk_label_new("Files"));
    gtk_widget_set_size_request(source, 120, 80);
    gtk_drag_source_set(source, GDK_BUTTON1_MASK, nullptr, 0, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_LINK));
    gtk_drag_source_add_uri_targets(source);
    g_signal_connect(source, "drag-data-get",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer named) {
                         std::vector<gchar*> uris;
                         // The vector is read at drop time, so it must outlive the widget. Paths
                         // must be absolute: a relative one converts to null, which ends the array
                         // early.
                         for (const std::string& path : *static_cast<const std::vector<std::string>*>(named))
                             uris.push_back(g_filename_to_uri(path.c_str(), nullptr, nullptr));
                         uris.push_back(nullptr);
                         gtk_selection_data_set_uris(data, uris.data());
                         for (gchar* uri : uris)
                             g_free(uri);
                     }),
                     const_cast<std::vector<std::string>*>(paths));
    return source;
}

GtkWidget* FindWidgetNamed(GtkWidget* root, const char* name)
{
    // Depth first, with a parent before its children. A widget without a set name answers with its
    // type name, so "GtkLabel" finds the first unnamed label.
    if (g_strcmp0(gtk_widget_get_name(root), name) == 0)
        return root;
    if (!GTK_IS_CONTAINER(root))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(root));
    GtkWidget* found = nullptr;
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
        found = FindWidgetNamed(GTK_WIDGET(child->data), name);
    g_list_free(children);
    return found;
}

void PressKey(GtkWidget* widget, unsigned keyval, unsigned state)
{
    GdkDisplay* display = gtk_widget_get_display(widget);
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0)
        keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // gdk_event_free releases the window, so the event needs its own reference. The toplevel
        // must be realized, or there is no window to take.
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(gtk_widget_get_toplevel(widget))));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = state;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        // Queues a copy, which is why the event can be freed right after.
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
    Settle();
}

// The box takes over the floating widgets. GTK keeps the toplevel alive until it is destroyed,
// which is left to the caller.
GtkWidget* NewWindowWith(std::initializer_list<GtkWidget*> widgets)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 40);
    for (GtkWidget* widget : widgets)
        gtk_box_pack_start(GTK_BOX(box), widget, FALSE, FALSE, 0);
    gtk_container_set_border_width(GTK_CONTAINER(box), 20);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_window_move(GTK_WINDOW(window), 20, 20);
    gtk_widget_show_all(window);
    WaitUntilShown(window);
    return window;
}

}  // namespace ShellTest
