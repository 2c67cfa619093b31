// The shared controls in real GTK widgets: the length formatter on an entry, a fitted pop-up, the
// colour well's per-tag chooser set-up and its marks, the document window's order lock and
// cascade, the colour-kind pop-up's hidden item and the file well's drops and choices.
#include "ShellTestSupport.h"

#include "FileNameAndIconPreview.h"
#include "OktApplicationDelegate.h"
#include "OktColorTypePopup.h"
#include "OktColorWell.h"
#include "OktDocumentController.h"
#include "OktInspectorImages.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktScalePopup.h"
#include "OktTextFieldLengthFormatter.h"
#include "OktWindow.h"
#include "OktPlacardAreaPopup.h"
#include "OktPopUpWidth.h"
#include "SplashScreenWindow.h"
#include "TransparentWindow.h"
#include "ZoomComboBoxDataSource.h"
#include "CktMacMapView.h"

#include <AppKit/TlWindow.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
// Last: the X headers define names that clash with the ones above.
#include <gdk/gdkx.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The shell tests' pointer drags and bell counts need the X headers, which only this file
// of the shell tests includes.
namespace ShellTest {

namespace {

// The input test extension, loaded when a test needs it.
struct XTest {
    // Each pointer stays null when the library or its symbol is not found, so every user tests the
    // pointers it needs before the first call and returns false without them.
    int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*button)(Display*, unsigned int, int, unsigned long) = nullptr;
    int (*key)(Display*, unsigned int, int, unsigned long) = nullptr;
    XTest()
    {
        // The library is not closed again, since the pointers must stay valid for as long as the
        // static XTest objects of the functions below use them.
        if (void* library = dlopen("libXtst.so.6", RTLD_NOW)) {
            motion = reinterpret_cast<decltype(motion)>(dlsym(library, "XTestFakeMotionEvent"));
            button = reinterpret_cast<decltype(button)>(dlsym(library, "XTestFakeButtonEvent"));
            key = reinterpret_cast<decltype(key)>(dlsym(library, "XTestFakeKeyEvent"));
        }
    }
};

// Gives the middle of a widget in root window coordinates, as the pointer functions need it. The
// widget must be realized, as its GDK window is asked for its origin. A widget without a window of
// its own has its allocation relative to the window it draws in: with that window at 100, an
// allocation at 20 and a width of 60, x is 100 + 20 + 30 = 150.
void MiddleOnScreen(GtkWidget* widget, int& x, int& y)
{
    gint originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &originX, &originY);
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    // A widget with a window of its own is placed at that window's origin.
    if (gtk_widget_get_has_window(widget))
        allocation.x = allocation.y = 0;
    x = originX + allocation.x + allocation.width / 2;
    y = originY + allocation.y + allocation.height / 2;
}

}  // namespace

// Runs a whole drag on the calling thread, settling after each step so that GTK handles the motion
// before the next one is sent. Returns false, with the pointer untouched, when the input extension
// is missing. Source and target must both be realized and stay in place, as their middles are
// taken once, before the press.
bool DragWithPointer(GtkWidget* from, GtkWidget* to, const std::function<void()>& whileOver)
{
    static const XTest xtest;
    if (xtest.motion == nullptr || xtest.button == nullptr)
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    MiddleOnScreen(from, fromX, fromY);
    MiddleOnScreen(to, toX, toY);
    const auto moveTo = [&](int x, int y) {
        xtest.motion(display, -1, x, y, 0);
        XFlush(display);
        Settle();
    };
    moveTo(fromX, fromY);
    xtest.button(display, 1, True, 0);
    XFlush(display);
    Settle();
    const int steps = 12;
    // Multiplying before dividing makes the last step land exactly on the target. For a distance
    // of 100 the first step is 100 * 1 / 12 = 8 and the twelfth is 100.
    for (int step = 1; step <= steps; ++step)
        moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    // One pixel out and back gives the target more motion after the pointer has arrived, so that
    // it can answer the drag before whileOver looks at it.
    moveTo(toX + 1, toY);
    moveTo(toX, toY);
    Settle();
    // The button is still down here, so the callback sees the state during the drag; the release
    // below ends it.
    if (whileOver)
        whileOver();
    xtest.button(display, 1, False, 0);
    XFlush(display);
    Settle();
    return true;
}

// Drags between two screen points from a second thread, for a source whose press may enter a drag
// loop that does not return until the drop. The overTarget flag is read on the driving thread,
// done is called on the calling one. A result of true says only that the extension was there: it
// is also returned when the wait runs out, so the caller has to check the outcome itself.
bool DragFromThread(int fromX, int fromY, int toX, int toY, const std::atomic<bool>& overTarget, const std::function<bool()>& done)
{
    static const XTest xtest;
    if (xtest.motion == nullptr || xtest.button == nullptr)
        return false;
    // Written by the driving thread and read by the main one, hence atomic.
    std::atomic<bool> finished{false};
    std::thread driver([&] {
        // A connection of its own: the main thread may be inside the program's drag loop.
        Display* display = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
        // Without a connection nothing is dragged, but finished is still set, so the wait below
        // then depends on done alone or on its time limit.
        if (display == nullptr) {
            finished = true;
            return;
        }
        // Sleeps instead of settling, because the main loop is run by the main thread in the
        // meantime. The pauses bound the whole drive: 2 moves, 16 steps, at most 125 small moves
        // and 2 last ones at 40 ms each, with 80 ms after the press, make about 5.9 seconds, well
        // under the 15 seconds waited below.
        const auto moveTo = [&](int x, int y) {
            xtest.motion(display, -1, x, y, 0);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        };
        moveTo(fromX + 1, fromY);
        moveTo(fromX, fromY);
        xtest.button(display, 1, True, 0);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        const int steps = 16;
        for (int step = 1; step <= steps; ++step)
            moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        // Small moves over the target until it has answered, so that the drop is not refused.
        for (int wiggle = 0; wiggle < 125 && !overTarget; ++wiggle)
            moveTo(toX + (wiggle % 2), toY);
        // The small moves may have stopped one pixel to the right, so the pointer is brought back
        // to the exact target before the release.
        moveTo(toX + 1, toY);
        moveTo(toX, toY);
        xtest.button(display, 1, False, 0);
        XFlush(display);
        XCloseDisplay(display);
        finished = true;
    });
    // The main loop runs on, also inside a drag loop the press may start.
    WaitUntil([&] { return finished && done(); }, 15000);
    // The thread uses this function's arguments and locals by reference, so it must have ended
    // before the function returns, also when the wait ran out.
    driver.join();
    Settle();
    return true;
}

// Clicks the middle of a realized widget with the given X button, 1 being the left one and 3 the
// right. Returns false, without any input sent, when the extension is missing.
bool ClickWithPointer(GtkWidget* widget, unsigned button)
{
    static const XTest xtest;
    if (xtest.motion == nullptr || xtest.button == nullptr)
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int x = 0, y = 0;
    MiddleOnScreen(widget, x, y);
    // Two moves, so that the widget sees the pointer arrive.
    for (int step : {1, 0}) {
        xtest.motion(display, -1, x + step, y, 0);
        XFlush(display);
        Settle();
    }
    // Press and release go together, as a quick click: a menu the press pops up takes a release
    // more than half a second later as a choice, or closes, and a settle between them can take
    // that long on a busy machine.
    xtest.button(display, button, True, 0);
    xtest.button(display, button, False, 0);
    XFlush(display);
    Settle();
    return true;
}

// Clicks with the left button at a point counted from the widget's top left corner, with Alt held
// if asked for. Unlike ClickWithPointer it settles between press and release, so the press is
// handled on its own first.
bool ClickWithPointerAt(GtkWidget* widget, int x, int y, bool alt)
{
    static const XTest xtest;
    if (xtest.motion == nullptr || xtest.button == nullptr || xtest.key == nullptr)
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int middleX = 0, middleY = 0;
    MiddleOnScreen(widget, middleX, middleY);
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    // Takes off the same rounded half that MiddleOnScreen added, so odd sizes bring no error: for
    // a width of 61 the middle is left + 30, and taking 30 off gives left again.
    const int screenX = middleX - allocation.width / 2 + x;
    const int screenY = middleY - allocation.height / 2 + y;
    for (int step : {1, 0}) {
        xtest.motion(display, -1, screenX + step, screenY, 0);
        XFlush(display);
        Settle();
    }
    // Alt goes down before the button and comes up after it, so that both the press and the
    // release carry the modifier in their state.
    const unsigned altKey = XKeysymToKeycode(display, XK_Alt_L);
    if (alt)
        xtest.key(display, altKey, True, 0);
    xtest.button(display, 1, True, 0);
    XFlush(display);
    Settle();
    xtest.button(display, 1, False, 0);
    if (alt)
        xtest.key(display, altKey, False, 0);
    XFlush(display);
    Settle();
    return true;
}

// Sends count left clicks to a point of the screen; a count of 2 makes a double click and 0 only
// moves the pointer. MovePointerTo tests for the motion call itself, so only the button call is
// tested here.
bool ClickAtScreenPoint(int x, int y, int count)
{
    static const XTest xtest;
    if (xtest.button == nullptr || !MovePointerTo(x, y))
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // No waiting between the clicks: they must fall within the double-click time.
    for (int click = 0; click < count; ++click) {
        xtest.button(display, 1, True, 0);
        xtest.button(display, 1, False, 0);
    }
    XFlush(display);
    Settle();
    return true;
}

// Moves to one pixel right of the point first and then onto it, so that there is real motion even
// when the pointer already stood there.
bool MovePointerTo(int x, int y)
{
    static const XTest xtest;
    if (xtest.motion == nullptr)
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    for (int step : {1, 0}) {
        xtest.motion(display, -1, x + step, y, 0);
        XFlush(display);
        Settle();
    }
    return true;
}

// Presses and releases an accelerator in GTK's notation, such as "<Control>z", as real key events.
// The extension sends key codes, not symbols, so the key is looked up backwards in the current
// keymap. Returns false when the text does not parse, no key gives its value or the extension is
// missing. The window must be on the screen already, as X refuses the focus to one that is not
// viewable.
bool PressWithKeyboard(GtkWidget* window, const std::string& accelerator)
{
    static const XTest xtest;
    guint keyval = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    gtk_accelerator_parse(accelerator.c_str(), &keyval, &modifiers);
    if (xtest.key == nullptr || xtest.motion == nullptr || keyval == 0)
        return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // The key of the value with the fewest modifiers: a second level needs Shift, or Num Lock
    // for the keypad's digits.
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (!gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) || count == 0)
        return false;
    // Prefers the first layout group and in it the lowest level. From group 1 level 0, group 0
    // level 1 and group 0 level 0, the choice moves from the first to the second and ends at the
    // third.
    GdkKeymapKey chosen = keys[0];
    for (gint i = 1; i < count; ++i)
        if (keys[i].group == 0 && (chosen.group != 0 || keys[i].level < chosen.level))
            chosen = keys[i];
    // The chosen entry is a copy, so the array GDK allocated can go now.
    g_free(keys);
    const bool keypadDigit = keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9;
    std::vector<unsigned> held;
    if ((modifiers & GDK_CONTROL_MASK) != 0)
        held.push_back(XKeysymToKeycode(display, XK_Control_L));
    if ((modifiers & GDK_MOD1_MASK) != 0)
        held.push_back(XKeysymToKeycode(display, XK_Alt_L));
    // Shift is also added when the accelerator does not name it but its symbol sits on the second
    // level. On a US layout "<Control>plus" is found on the equals key at level 1, so Control and
    // Shift are both held. One condition covers both reasons, so Shift is never pressed twice.
    if ((modifiers & GDK_SHIFT_MASK) != 0 || (chosen.level == 1 && !keypadDigit))
        held.push_back(XKeysymToKeycode(display, XK_Shift_L));
    // Zero means that Num Lock is not needed and is not touched.
    const unsigned numLock = chosen.level == 1 && keypadDigit ? XKeysymToKeycode(display, XK_Num_Lock) : 0;
    // The keys go to the window under the pointer and with the focus.
    int x = 0, y = 0;
    MiddleOnScreen(window, x, y);
    xtest.motion(display, -1, x, y, 0);
    gtk_window_present(GTK_WINDOW(window));
    // Sets the focus directly, so that it does not depend on a window manager answering the
    // present request. The sync makes sure the server has handled this before the first key
    // arrives.
    XSetInputFocus(display, GDK_WINDOW_XID(gtk_widget_get_window(window)), RevertToParent, CurrentTime);
    XSync(display, False);
    Settle();
    const auto tap = [&](unsigned code) {
        xtest.key(display, code, True, 0);
        xtest.key(display, code, False, 0);
    };
    // Num Lock is a toggle, so it is tapped once here and once more after the key to put it back.
    // This counts on it being off at the start.
    if (numLock != 0)
        tap(numLock);
    for (unsigned code : held)
        xtest.key(display, code, True, 0);
    tap(static_cast<unsigned>(chosen.keycode));
    // Everything held is let go again, the last pressed first; a modifier left down would change
    // all later input to the display.
    for (auto code = held.rbegin(); code != held.rend(); ++code)
        xtest.key(display, *code, False, 0);
    if (numLock != 0)
        tap(numLock);
    XFlush(display);
    Settle();
    return true;
}

// Opens a connection of its own, so that the bell events it selects land in its own queue and do
// not mix with those GDK reads. The member is assigned only when the set-up is complete; Count and
// the destructor take null as "no connection".
BellCounter::BellCounter()
{
    int error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    Display* display = XkbOpenDisplay(nullptr, &m_eventBase, &error, &major, &minor, nullptr);
    if (display == nullptr)
        return;
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // The server must know of the selection before the test goes on, or a bell rung right after
    // the construction could be missed.
    XSync(display, False);
    m_display = display;
}

BellCounter::~BellCounter()
{
    if (m_display != nullptr)
        XCloseDisplay(static_cast<Display*>(m_display));
}

// Returns the bells heard since the construction, not since the last call, as the total is not
// reset. To see whether one action rang, compare the counts before and after it. Without a
// connection the answer is 0.
int BellCounter::Count()
{
    if (m_display == nullptr)
        return 0;
    auto* display = static_cast<Display*>(m_display);
    // What GTK sent has reached the server before this connection asks.
    XSync(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), False);
    // Waits until the server has answered this connection too, so that the bell events sent so far
    // are in its queue when XPending looks.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // All XKB events share a single X event type, the base got when the connection was opened,
        // and are told apart by their xkb_type.
        if (event.type == m_eventBase && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++m_count;
    }
    return m_count;
}

}  // namespace ShellTest

namespace SharedControlsTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

namespace SharedControlsTransparency {

// Each part runs from 0 to 255.
struct Sample {
    int red, green, blue, alpha;
};

// The pixel of an ARGB picture, unpremultiplied.
Sample At(cairo_surface_t* picture, int x, int y)
{
    // Drawing may still be pending in cairo, so it is flushed before the bytes are read directly.
    cairo_surface_flush(picture);
    // Rows are a stride apart, which may be more than four bytes times the width.
    const unsigned char* row = cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + 4 * x, 4);
    const int alpha = static_cast<int>(pixel >> 24);
    // Cairo stores each colour multiplied by its alpha, so this divides it out again: a stored 64
    // at alpha 128 gives 64 * 255 / 128 = 127. At alpha 0 the colour is lost and the division
    // impossible, so 0 is given.
    const auto channel = [&](int shift) { return alpha == 0 ? 0 : static_cast<int>((pixel >> shift) & 0xFF) * 255 / alpha; };
    return Sample{channel(16), channel(8), channel(0), alpha};
}

// Draws the view onto a fresh, fully clear surface of the 40 by 30 size the test's windows have,
// so an alpha of 0 in the result means that nothing visible was painted there. The point must lie
// within that size.
Sample DrawnAt(const TransparentView& view, bool transparent, int x, int y)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(surface);
    view.Draw(cr, transparent);
    cairo_destroy(cr);
    const Sample sample = At(surface, x, y);
    cairo_surface_destroy(surface);
    return sample;
}

// Makes the X server's screen say a compositing manager runs (or no longer runs), as GDK learns it.
class Compositor {
public:
    // A compositing manager is known by its owning the selection _NET_WM_CM_S followed by the
    // screen's number, _NET_WM_CM_S0 for the first. A selection needs a window as its owner, so a
    // tiny one is made that is never mapped.
    Compositor()
    {
        GdkDisplay* display = gdk_display_get_default();
        m_x = GDK_DISPLAY_XDISPLAY(display);
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(m_x));
        m_selection = XInternAtom(m_x, name.c_str(), False);
        m_owner = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1, 1, 0, 0, 0);
        Claim(m_owner);
    }
    // Gives the selection up and waits for GDK to notice, so that what runs afterwards finds an
    // uncomposited screen again. Only then does the owner window go.
    ~Compositor()
    {
        Claim(None);
        XDestroyWindow(m_x, m_owner);
        XSync(m_x, False);
    }
    bool IsOn() const { return gdk_screen_is_composited(gdk_screen_get_default()); }

private:
    void Claim(Window owner)
    {
        XSetSelectionOwner(m_x, m_selection, owner, CurrentTime);
        XSync(m_x, False);
        // GDK hears of the new owner through an event, so the loop has to run until its answer
        // changes. The wait gives up after two seconds, which is why the test asks IsOn itself.
        WaitUntil([&] { return IsOn() == (owner != None); }, 2000);
    }

    Display* m_x;
    Atom m_selection;
    Window m_owner;
};

// Counts the events it is offered and answers with consume, so that a test can check both that an
// event arrived and what the window makes of the answer.
struct RecordingDelegate : TransparentWindowDelegate {
    bool HandlesKeyDown(GdkEventKey*, TransparentWindow*) override
    {
        ++keys;
        return consume;
    }
    bool HandlesMouseDown(GdkEventButton*, TransparentWindow*) override
    {
        ++presses;
        return consume;
    }
    int keys = 0;
    int presses = 0;
    bool consume = true;
};

}  // namespace SharedControlsTransparency

// Without a compositor a transparent window is opaque and white where its picture is clear; with
// one it takes the RGBA visual and the clear parts stay clear. The splash's panel is rounded with
// a shadow only then. Key presses and left or right presses go to the delegate first.
TEST(SharedControlsTest, ATransparentWindowIsSeeThroughOnlyWhereTheScreenComposites)
{
    using namespace SharedControlsTransparency;
    // A 40 by 30 picture, clear but for a red square of 10 by 10 in its top left corner: (5, 5)
    // samples the red and (20, 20) the clear part.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(picture);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
    cairo_fill(cr);
    cairo_destroy(cr);

    // The first half needs a display without a compositing manager, so the test stops here if one
    // runs.
    ASSERT_FALSE(gdk_screen_is_composited(gdk_screen_get_default()));
    {
        TransparentWindow window(40, 30);
        EXPECT_FALSE(window.IsTransparent());
        EXPECT_TRUE(window.CanBecomeKeyWindow());
        EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(window.GetWindow())));
        window.GetView().SetBackgroundImage(picture);
        const Sample clear = DrawnAt(window.GetView(), window.IsTransparent(), 20, 20);
        EXPECT_EQ(255, clear.alpha);
        // White is 255 in all three colours, 3 * 255 = 765.
        EXPECT_EQ(765, clear.red + clear.green + clear.blue);
        const Sample red = DrawnAt(window.GetView(), window.IsTransparent(), 5, 5);
        EXPECT_EQ(255, red.red);
        EXPECT_EQ(0, red.green);
        SplashScreenWindow splash("ThoughtLoom", "1.0.0");
        EXPECT_FALSE(splash.IsTransparent());
        // The panel fills the window, corners and all.
        EXPECT_EQ(255, At(splash.GetBackgroundImage(), 0, 0).alpha);
        EXPECT_EQ(255, At(splash.GetBackgroundImage(), 1, 1).alpha);
    }
    {
        Compositor compositor;
        ASSERT_TRUE(compositor.IsOn());
        TransparentWindow window(40, 30);
        EXPECT_TRUE(window.IsTransparent());
        // Alpha can reach the screen only through a visual that has an alpha channel, so the
        // drawing alone would not prove the window see-through.
        EXPECT_EQ(gdk_screen_get_rgba_visual(gdk_screen_get_default()), gtk_widget_get_visual(window.GetWindow()));
        window.GetView().SetBackgroundImage(picture);
        EXPECT_EQ(0, DrawnAt(window.GetView(), window.IsTransparent(), 20, 20).alpha);
        EXPECT_EQ(255, DrawnAt(window.GetView(), window.IsTransparent(), 5, 5).red);

        SplashScreenWindow splash("ThoughtLoom", "1.0.0");
        EXPECT_TRUE(splash.IsTransparent());
        cairo_surface_t* panel = splash.GetBackgroundImage();
        ASSERT_NE(nullptr, panel);
        const int width = cairo_image_surface_get_width(panel), height = cairo_image_surface_get_height(panel);
        // Clear at the very corner, only shadow where the rounded corner is cut off, a faint
        // shadow at the edge's middle, the panel inside.
        const int inset = SplashScreenWindow::kShadowWidth;
        EXPECT_EQ(0, At(panel, 0, 0).alpha);
        EXPECT_LT(At(panel, inset + 1, inset + 1).alpha, 100);
        EXPECT_EQ(255, At(panel, width / 2, inset + 2).alpha);
        const Sample edge = At(panel, width / 2, height - 2);
        EXPECT_GT(edge.alpha, 0);
        EXPECT_LT(edge.alpha, 128);
        EXPECT_EQ(255, At(panel, width / 2, height / 2).alpha);

        RecordingDelegate delegate;
        window.SetDelegate(&delegate);
        gtk_widget_show_all(window.GetWindow());
        Settle();
        GdkWindow* shown = gtk_widget_get_window(window.GetWindow());
        // Builds an event by hand and passes it to the window at once, without the queue. The
        // event owns a reference to its GDK window, which gdk_event_free drops, hence the
        // g_object_ref. The result tells whether some handler took the event.
        const auto send = [&](GdkEventType type, guint button) {
            GdkEvent* event = gdk_event_new(type);
            if (type == GDK_KEY_PRESS) {
                event->key.window = GDK_WINDOW(g_object_ref(shown));
                event->key.keyval = GDK_KEY_Escape;
            } else {
                event->button.window = GDK_WINDOW(g_object_ref(shown));
                event->button.button = button;
            }
            const bool consumed = gtk_widget_event(window.GetWindow(), event);
            gdk_event_free(event);
            return consumed;
        };
        EXPECT_TRUE(send(GDK_KEY_PRESS, 0));
        EXPECT_TRUE(send(GDK_BUTTON_PRESS, GDK_BUTTON_PRIMARY));
        EXPECT_TRUE(send(GDK_BUTTON_PRESS, GDK_BUTTON_SECONDARY));
        EXPECT_FALSE(send(GDK_BUTTON_PRESS, GDK_BUTTON_MIDDLE));
        // The middle press did not reach the delegate: of the three presses sent only two are
        // counted.
        EXPECT_EQ(1, delegate.keys);
        EXPECT_EQ(2, delegate.presses);
        // The delegate is still asked, as the count rises to 3, but with its refusal the press is
        // reported as not handled.
        delegate.consume = false;
        EXPECT_FALSE(send(GDK_BUTTON_PRESS, GDK_BUTTON_PRIMARY));
        EXPECT_EQ(3, delegate.presses);
        // The delegate was declared after the window and so is destroyed before it; the window
        // must not keep the pointer.
        window.SetDelegate(nullptr);
    }
    // The block's end has destroyed the Compositor, which took its claim back.
    EXPECT_FALSE(gdk_screen_is_composited(gdk_screen_get_default()));
    cairo_surface_destroy(picture);
}

// The placard pop-up draws the theme's button and then its arrow, 7 by 7, 4 in from the right.
TEST(SharedControlsTest, ThePlacardPopUpDrawsItsArrowNearTheRightEdge)
{
    // Its x is the right edge less the margin and the width, 60 - 4 - 7 = 49. A button starting at
    // 10 moves it along to 59, as checked below.
    const OktPlacardAreaPopup::Rect arrow = OktPlacardAreaPopup::ArrowRect({0.0, 0.0, 60.0, 21.0});
    EXPECT_DOUBLE_EQ(49.0, arrow.x);
    EXPECT_DOUBLE_EQ(8.0, arrow.y);
    EXPECT_DOUBLE_EQ(7.0, arrow.width);
    EXPECT_DOUBLE_EQ(7.0, arrow.height);
    EXPECT_DOUBLE_EQ(59.0, OktPlacardAreaPopup::ArrowRect({10.0, 0.0, 60.0, 21.0}).x);

    OktPlacardAreaPopup popup;
    // With a menu to open, the button is sensitive.
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Item"));
    gtk_menu_button_set_popup(GTK_MENU_BUTTON(popup.GetWidget()), menu);
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), popup.GetWidget());
    gtk_widget_set_size_request(popup.GetWidget(), 60, 24);
    gtk_widget_show_all(window);
    Settle();
    const int width = gtk_widget_get_allocated_width(popup.GetWidget()), height = gtk_widget_get_allocated_height(popup.GetWidget());
    // Draws the button onto a new surface and counts the dark pixels in the columns from x0 up to
    // but not including x1, over the full height. Dark means that the three channels add up to
    // less than 450, an average below 150 each.
    const auto darkPixels = [&](bool withArrow, double x0, double x1) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        // Blocks the handlers connected with the pop-up as their data, which leaves the theme's
        // drawing alone. Blocks are counted, so the same match has to be unblocked after the
        // drawing.
        if (!withArrow)
            g_signal_handlers_block_matched(popup.GetWidget(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, &popup);
        gtk_widget_draw(popup.GetWidget(), cr);
        if (!withArrow)
            g_signal_handlers_unblock_matched(popup.GetWidget(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, &popup);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        int dark = 0;
        for (int y = 0; y < height; ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1) && x < width; ++x) {
                uint32_t pixel = 0;
                std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x, 4);
                dark += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 450 ? 1 : 0;
            }
        cairo_surface_destroy(surface);
        return dark;
    };
    // Uses the size the button really got, as a theme may give it more than the 60 by 24 asked
    // for.
    const OktPlacardAreaPopup::Rect at = OktPlacardAreaPopup::ArrowRect({0.0, 0.0, double(width), double(height)});
    // The theme's button has nothing dark in the arrow's columns, so what is found there with the
    // handlers on must be the arrow.
    EXPECT_EQ(0, darkPixels(false, at.x, at.x + at.width));
    EXPECT_GT(darkPixels(true, at.x, at.x + at.width), 3);
    // Nothing dark left of it: the button brings no arrow of its own.
    EXPECT_EQ(0, darkPixels(true, 4.0, at.x - 2.0));
    gtk_widget_destroy(window);
}

// A fitted pop-up measures only the item it shows, and looks as one that measures its whole list
// every time: the same size and the same pixels for each item, pictured or not, after its list
// is refilled with a wider item and after its font grows.
TEST(SharedControlsTest, AFittedPopUpMeasuresOnlyTheItemItShowsAndLooksAsOneMeasuringItsWholeList)
{
    struct Shown {
        GtkWidget* window;
        GtkWidget* popup;
        std::set<std::string> rows;  // the rows its text was set up for, to measure or draw
    };
    Shown plain{gtk_offscreen_window_new(), gtk_combo_box_text_new(), {}};
    Shown fitted{gtk_offscreen_window_new(), gtk_combo_box_text_new(), {}};
    // Empties the list first, so it also serves to refill it; the items get the ids "1", "2" and
    // so on in order.
    const auto fill = [](GtkWidget* popup, const std::vector<const char*>& titles) {
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(popup));
        int tag = 1;
        for (const char* title : titles)
            gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(popup), std::to_string(tag++).c_str(), title);
    };
    for (Shown* shown : {&plain, &fitted}) {
        gtk_container_add(GTK_CONTAINER(shown->window), shown->popup);
        // The colour kinds picture their first two items, not the third.
        OktInspectorImages::InsertImages(shown->popup, [] { return std::string("ColorTypeImageNames"); });
        // Looks for the cell that draws the titles, as the picture's cell may stand beside it.
        // Only the list is freed, the cells belong to the pop-up.
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(shown->popup));
        GtkCellRenderer* text = nullptr;
        for (GList* cell = cells; cell != nullptr; cell = cell->next)
            text = GTK_IS_CELL_RENDERER_TEXT(cell->data) ? GTK_CELL_RENDERER(cell->data) : text;
        g_list_free(cells);
        ASSERT_NE(nullptr, text);
        // GTK calls this whenever it prepares a row for measuring or drawing, so it leaves a trace
        // of each row that was looked at. A row prepared repeatedly counts once in the set. The
        // path of a top-level row is its index, "2" for the third item.
        gtk_cell_layout_set_cell_data_func(
            GTK_CELL_LAYOUT(shown->popup), text,
            +[](GtkCellLayout*, GtkCellRenderer*, GtkTreeModel* model, GtkTreeIter* iter, gpointer data) {
                gchar* path = gtk_tree_model_get_string_from_iter(model, iter);
                static_cast<Shown*>(data)->rows.insert(path);
                g_free(path);
            },
            shown, nullptr);
        fill(shown->popup, {"None", "Automatic", "A much wider colour"});
    }
    // Only one of the two is fitted, the other stays as the yardstick. The fit is repeated after
    // the list is refilled below.
    OktPopUpWidth::Fit(fitted.popup);
    gtk_widget_show_all(plain.window);
    gtk_widget_show_all(fitted.window);
    Settle();

    // Copies the drawing row by row without the padding at the end of each stride, so that two
    // equal pictures give equal bytes.
    const auto picture = [](GtkWidget* popup) {
        const int width = gtk_widget_get_allocated_width(popup), height = gtk_widget_get_allocated_height(popup);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        gtk_widget_draw(popup, cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        std::vector<unsigned char> bytes;
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
            bytes.insert(bytes.end(), row, row + 4 * width);
        }
        cairo_surface_destroy(surface);
        return bytes;
    };
    // Steps both pop-ups through the same items and compares them after each. With 3 items the
    // order is 1, 2, none, 0, 2, 0. Each differs from the one before, also from one call to the
    // next since they end at 0 and start at 1, so every step is a real change.
    const auto compare = [&](const std::string& when, int items) {
        for (const int active : {1, 2, -1, 0, items - 1, 0}) {
            const std::string label = when + ", item " + std::to_string(active);
            // The rows are cleared before the measuring and checked before the Settle below, since
            // drawing and layout would add rows of their own.
            plain.rows.clear();
            fitted.rows.clear();
            for (Shown* shown : {&plain, &fitted}) {
                gtk_combo_box_set_active(GTK_COMBO_BOX(shown->popup), active);
                int minimum = 0, natural = 0;
                // Asking for the width makes the measuring happen now and not at the next layout.
                gtk_widget_get_preferred_width(shown->window, &minimum, &natural);
            }
            EXPECT_EQ(static_cast<size_t>(items), plain.rows.size()) << label;
            // Item -1 shows nothing, so then no row may be prepared at all; the other pop-up goes
            // through its full list even so.
            EXPECT_EQ(active >= 0 ? std::set<std::string>{std::to_string(active)} : std::set<std::string>{}, fitted.rows) << label;
            Settle();
            // Guards the comparisons after it: two pop-ups that were never laid out would be equal
            // as well.
            EXPECT_GT(gtk_widget_get_allocated_width(plain.popup), 60) << label;
            EXPECT_EQ(gtk_widget_get_allocated_width(plain.popup), gtk_widget_get_allocated_width(fitted.popup)) << label;
            EXPECT_EQ(gtk_widget_get_allocated_height(plain.popup), gtk_widget_get_allocated_height(fitted.popup)) << label;
            EXPECT_TRUE(picture(plain.popup) == picture(fitted.popup)) << label;
        }
    };
    compare("as filled", 3);

    for (Shown* shown : {&plain, &fitted})
        fill(shown->popup, {"None", "Automatic", "Colour", "A colour wider than any before it"});
    OktPopUpWidth::Fit(fitted.popup);
    Settle();
    compare("refilled", 4);

    GtkCssProvider* larger = gtk_css_provider_new();
    gtk_css_provider_load_from_data(larger, "combobox * { font-size: 21px; }", -1, nullptr);
    // The provider holds for the whole screen, so both pop-ups grow. It has to be removed at the
    // end, or the tests that follow would run with the larger font.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(larger), GTK_STYLE_PROVIDER_PRIORITY_USER);
    Settle();
    compare("in a larger font", 4);
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(larger));
    g_object_unref(larger);

    gtk_widget_destroy(plain.window);
    gtk_widget_destroy(fitted.window);
}

// Checks the limit twice, first on a real entry that is typed and pasted into, then on the
// formatter alone with texts whose length in bytes differs from the one it counts.
TEST(SharedControlsTest, ALengthLimitRefusesWhatWouldMakeTheTextTooLong)
{
    GtkWidget* entry = gtk_entry_new();
    // The entry goes into no container that would own it, so the test holds the reference and
    // drops it after the destroy.
    g_object_ref_sink(entry);
    OktTextFieldLengthFormatter::Attach(GTK_ENTRY(entry), 10);
    gint position = 0;
    for (const char* character : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "X"})
        gtk_editable_insert_text(GTK_EDITABLE(entry), character, -1, &position);
    // The eleventh character is refused.
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "1234567890");
    // A paste that would go past the limit goes in not at all; one that fits goes in.
    gtk_editable_delete_text(GTK_EDITABLE(entry), 8, -1);
    // Eight characters are left of the ten allowed. "abc" would make 11 and is refused as a whole,
    // without being cut to fit; "ab" makes exactly 10 and goes in.
    position = 8;
    gtk_editable_insert_text(GTK_EDITABLE(entry), "abc", -1, &position);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "12345678");
    gtk_editable_insert_text(GTK_EDITABLE(entry), "ab", -1, &position);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "12345678ab");
    gtk_widget_destroy(entry);
    g_object_unref(entry);

    struct Case {
        // A limit of 0 means none. Otherwise the length is counted in UTF-16 units, not in bytes
        // or characters: "a" and an emoji make 1 + 2 = 3, which fits a limit of 3 but not one of
        // 2.
        uint32_t limit;
        const char* proposed;
        bool valid;
    } cases[] = {
        {0, "no limit at all, however long the text grows", true},
        {3, "abc", true},
        {3, "abcd", false},
        {3, "\xC3\xA9t\xC3\xA9", true},          // "été": three units
        {3, "a\xF0\x9F\x98\x80", true},          // an emoji counts two units
        {2, "a\xF0\x9F\x98\x80", false},
    };
    for (const Case& c : cases) {
        // Starts with a text in it, so that the check below shows it is emptied in every case,
        // also when the string is refused.
        std::string error = "old";
        EXPECT_EQ(OktTextFieldLengthFormatter(c.limit).IsPartialStringValid(c.proposed, &error), c.valid) << c.proposed;
        EXPECT_EQ(error, "");
    }
}

// Uses three wells that differ only in how their tags are registered, and records each activation
// notice to check the order and the moment of posting.
TEST(SharedControlsTest, AColorWellSetsTheChooserUpByItsTagAndPostsItsActivation)
{
    OktColorWell::RegisterNoAlphaTag(701);
    // Registering a tag a second time must make no difference.
    OktColorWell::RegisterNoAlphaTag(701);
    OktColorWell::RegisterDiscreteUpdateTag(702);
    OktColorWell plain(700), noAlpha(701), discrete(702);
    // Each notice is kept with its sender and with the tag that was active while it was posted,
    // which shows whether the state changes before or after the posting.
    std::vector<std::pair<const void*, int32_t>> posted;
    const uint64_t observer = TlNotificationCenter::Default().AddObserver(
        OktColorWell::kActivationChangeNotification, nullptr,
        [&](const std::string&, const void* object) { posted.emplace_back(object, OktColorWell::ActiveTag()); });

    // With no well active the tag is -1.
    EXPECT_EQ(OktColorWell::ActiveTag(), -1);
    noAlpha.Activate();
    EXPECT_EQ(OktColorWell::ActiveTag(), 701);
    EXPECT_FALSE(noAlpha.ShowsAlpha());
    EXPECT_TRUE(noAlpha.IsContinuous());
    discrete.Activate();
    EXPECT_TRUE(discrete.ShowsAlpha());
    EXPECT_FALSE(discrete.IsContinuous());
    // Deactivating a well that is no longer the active one changes nothing.
    noAlpha.Deactivate();
    EXPECT_EQ(OktColorWell::ActiveTag(), 702);
    discrete.Deactivate();
    EXPECT_EQ(OktColorWell::ActiveTag(), -1);
    // The click that opens the chooser activates the well first.
    gtk_button_clicked(GTK_BUTTON(plain.GetWidget()));
    EXPECT_EQ(OktColorWell::ActiveTag(), 700);
    EXPECT_TRUE(plain.ShowsAlpha());
    Settle();
    for (GList* windows = gtk_window_list_toplevels(), *w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_COLOR_CHOOSER_DIALOG(w->data))
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
        if (w->next == nullptr)
            g_list_free(windows);
    }
    // This posts the last notice expected below, so it comes before the observer is removed. The
    // active well is static state and would otherwise carry over into other tests.
    plain.Deactivate();
    TlNotificationCenter::Default().RemoveObserver(observer);

    // A deactivation is heard with the well already inactive.
    const std::vector<std::pair<const void*, int32_t>> expected{
        {&noAlpha, 701}, {&discrete, 702}, {&discrete, -1}, {&plain, 700}, {&plain, -1}};
    // There are five notices and no more: the second well taking over posts its own activation but
    // none for the first, and the deactivation that changed nothing posts none.
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(OktColorWell::SpecialColorKeyPath("fillColor"), "fillColorType");
}

// The colour of the well's drawing at a point of its swatch, as fractions.
struct Pixel {
    double red, green, blue;
};
// Draws the well in a temporary offscreen window and reads one pixel. The fractions are of the
// swatch, not of the whole button, and must stay below 1 to hit a pixel inside it. The well must
// have no parent when this is called.
Pixel DrawnAt(OktColorWell& well, double fx, double fy)
{
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), well.GetWidget());
    gtk_widget_show_all(window);
    Settle();
    GtkWidget* swatch = gtk_bin_get_child(GTK_BIN(well.GetWidget()));
    GtkAllocation button{}, inner{};
    gtk_widget_get_allocation(well.GetWidget(), &button);
    gtk_widget_get_allocation(swatch, &inner);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, button.width, button.height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(well.GetWidget(), cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The surface starts at the button's corner while the allocations count from their window, so
    // the button's place is taken off. With the swatch at 10, the button at 0 and a width of 40,
    // fx 0.5 gives 10 + 20 = 30.
    const int x = inner.x - button.x + static_cast<int>(fx * inner.width);
    const int y = inner.y - button.y + static_cast<int>(fy * inner.height);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    const uint32_t value = row[x];
    cairo_surface_destroy(surface);
    // Takes the well out before the window is destroyed, which would destroy its widget as well.
    // This way the same well can be drawn again.
    gtk_container_remove(GTK_CONTAINER(window), well.GetWidget());
    gtk_widget_destroy(window);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// Samples single points of the swatch to tell the three states apart. A plain blue comes first, as
// the ground against which the marks are seen.
TEST(SharedControlsTest, ANoColorWellShowsItsMarkAndAnAutomaticOneItsCorners)
{
    OktColorWell::RegisterNoAlphaTag(711);
    OktColorWell well(711);
    well.SetColor(0.0, 0.0, 1.0, 1.0);
    const Pixel blue = DrawnAt(well, 0.5, 0.5);
    EXPECT_GT(blue.blue, 0.8);
    EXPECT_LT(blue.red, 0.2);

    well.SetSpecialColor(OktColorWell::kNoColor);
    // White above the diagonal, black below it.
    const Pixel upperRight = DrawnAt(well, 0.9, 0.1);
    const Pixel lowerLeft = DrawnAt(well, 0.1, 0.9);
    // The three fractions add up to 3 at most, so above 2.7 is almost white and below 0.3 almost
    // black.
    EXPECT_GT(upperRight.red + upperRight.green + upperRight.blue, 2.7);
    EXPECT_LT(lowerLeft.red + lowerLeft.green + lowerLeft.blue, 0.3);

    well.SetSpecialColor(OktColorWell::kAutomaticColor);
    // The colour shows in the middle, the corner marks at the corners.
    EXPECT_GT(DrawnAt(well, 0.5, 0.5).blue, 0.8);
    // The middle has just been seen to be blue, so little blue this near the corner means that a
    // mark covers it.
    const Pixel corner = DrawnAt(well, 0.02, 0.05);
    EXPECT_LT(corner.blue, 0.5);
    // A chosen colour is an ordinary one again.
    g_signal_emit_by_name(well.GetWidget(), "color-set");
    // Emitting the signal by hand stands for a choice in the dialog. Its handlers run before the
    // emission returns, so nothing has to settle first.
    EXPECT_EQ(well.GetSpecialColor(), OktColorWell::kOrdinaryColor);
}

// The lock reaches the window as a notification and the cascade as a direct call, so both are
// tried on one window with a known frame.
TEST(SharedControlsTest, ADocumentWindowFollowsTheOrderLockAndMayRefuseToCascade)
{
    TlWindow window(OktApplicationDelegate::GetApplication(), {});
    window.Show();
    OktWindow document(&window);
    EXPECT_TRUE(document.CanBecomeMainWindow());
    // The observers run within Post, so the effect is checked without settling. GTK's own focus
    // flag has to follow too, or a click could still bring the window to the front of the order.
    TlNotificationCenter::Default().Post(OktWindow::kDocumentOrderFixedNotification, nullptr);
    EXPECT_FALSE(document.CanBecomeMainWindow());
    EXPECT_FALSE(gtk_window_get_accept_focus(window.GetGtkWindow()));
    TlNotificationCenter::Default().Post(OktWindow::kDocumentOrderUnfixedNotification, nullptr);
    EXPECT_TRUE(document.CanBecomeMainWindow());
    EXPECT_TRUE(gtk_window_get_accept_focus(window.GetGtkWindow()));

    window.SetFrame(300, 200, 400, 300);
    Settle();
    document.SetPreventCascade(true);
    // The point is both input and output: the window's top left corner goes there, and it then
    // moves on to where the next window belongs. With the cascade prevented neither happens, so x
    // and y stay and the window remains at 300, 200.
    int x = 40, y = 50;
    document.CascadeTopLeftFromPoint(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    Settle();
    int left = 0, top = 0, width = 0, height = 0;
    window.GetFrame(left, top, width, height);
    EXPECT_EQ(left, 300);
    EXPECT_EQ(top, 200);
    document.SetPreventCascade(false);
    // Now the window takes the place 40, 50 that was passed in, while x has already moved one step
    // on for the next window.
    document.CascadeTopLeftFromPoint(x, y);
    EXPECT_EQ(x, 40 + OktWindow::kCascadeStep);
    Settle();
    window.GetFrame(left, top, width, height);
    EXPECT_EQ(left, 40);
    EXPECT_EQ(top, 50);
    window.Close();
    Settle();
}

// Follows the dummy item through the opening and closing of the menu: it is listed while the menu
// is closed, taken out while it is open and put back at the end of the list.
TEST(SharedControlsTest, TheDummyKindCanBeCurrentButIsNeverOffered)
{
    OktColorTypePopup popup;
    popup.AddItem("Automatic", 0);
    popup.AddItem("Solid", 1);
    popup.AddItem("None", 2);
    EXPECT_EQ(popup.GetOfferedTags(), (std::vector<int32_t>{0, 1, 2, OktColorTypePopup::kDummyTag}));
    popup.SelectTag(OktColorTypePopup::kDummyTag);
    popup.MenuWillOpen();
    EXPECT_EQ(popup.GetOfferedTags(), (std::vector<int32_t>{0, 1, 2}));
    popup.MenuDidClose();
    // Nothing was chosen while the menu was open, so the dummy is the current item again.
    EXPECT_EQ(popup.GetSelectedTag(), OktColorTypePopup::kDummyTag);
    // Chosen from the open menu, an item replaces the dummy as the current one.
    popup.MenuWillOpen();
    popup.SelectTag(1);
    popup.MenuDidClose();
    EXPECT_EQ(popup.GetSelectedTag(), 1);
    EXPECT_EQ(popup.GetOfferedTags().back(), OktColorTypePopup::kDummyTag);
}

// Calls the drag steps directly with path lists, without a pointer, then replaces the chooser by a
// function of its own, so that no dialog opens.
TEST(SharedControlsTest, AFileWellTakesOneAllowedFileAndRefusesDropsOnABadSelection)
{
    FileNameAndIconPreview well;
    std::vector<std::string> written;
    // Records what the well writes to its bound value, to tell the user's changes from those that
    // come in from outside.
    well.Bind([&](const std::string& path) { written.push_back(path); });
    FileNameAndIconPreview::Delegate pictures;
    // The mixed spelling is on purpose: "a.PNG" has to match "png" and "b.jpg" to match "JPG", so
    // case counts on neither side.
    pictures.allowedFileTypes = [] { return std::vector<std::string>{"png", "JPG"}; };
    well.SetDelegate(pictures);
    using Op = FileNameAndIconPreview::DragOperation;
    struct Case {
        // Two files are refused even if both types are allowed. In "/tmp/dir.png/noextension" the
        // dot belongs to a folder, so only the last part of the path may decide.
        std::vector<std::string> paths;
        Op operation;
    } cases[] = {
        {{"/tmp/a.png"}, FileNameAndIconPreview::kDragLink},
        {{"/tmp/a.PNG"}, FileNameAndIconPreview::kDragLink},
        {{"/tmp/b.jpg"}, FileNameAndIconPreview::kDragLink},
        {{"/tmp/a.png", "/tmp/b.png"}, FileNameAndIconPreview::kDragNone},
        {{"/tmp/notes.txt"}, FileNameAndIconPreview::kDragNone},
        {{"/tmp/dir.png/noextension"}, FileNameAndIconPreview::kDragNone},
        {{}, FileNameAndIconPreview::kDragNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(well.DragEntered(c.paths), c.operation) << (c.paths.empty() ? "" : c.paths[0]);
        EXPECT_EQ(well.IsDragInProgress(), c.operation != FileNameAndIconPreview::kDragNone);
        // Ends the drag after each case, so that the next one starts with none in progress.
        well.DragExited();
    }

    ASSERT_TRUE(well.PerformDrop({"/home/ann/Pictures/Sea.png"}));
    EXPECT_EQ(well.GetFilePath(), "/home/ann/Pictures/Sea.png");
    EXPECT_EQ(well.GetShownName(), "Sea.png");
    EXPECT_EQ(written, (std::vector<std::string>{"/home/ann/Pictures/Sea.png"}));

    // Bound to several topics at once: nothing shows and drops are refused.
    well.ObservedValueChanged(FileNameAndIconPreview::kMultipleValues);
    EXPECT_EQ(well.GetShownName(), "");
    EXPECT_EQ(well.DragEntered({"/tmp/a.png"}), FileNameAndIconPreview::kDragNone);
    // A single value lifts the refusal. Values that arrive this way are shown but not written
    // back, which is why only the drop and the later choice are in the record at the end.
    well.ObservedValueChanged(std::string("/tmp/one.jpg"));
    EXPECT_EQ(well.DragEntered({"/tmp/a.png"}), FileNameAndIconPreview::kDragLink);
    well.DragExited();

    // Choose: the delegate's types go to the dialog; a choice is written back, Cancel is not.
    std::vector<std::string> offered;
    std::vector<int> results;
    FileNameAndIconPreview::Delegate documents;
    documents.allowedFileTypes = [] { return std::vector<std::string>{"pdf"}; };
    documents.openPanelDidEnd = [&](int result) { results.push_back(result); };
    well.SetDelegate(documents);
    std::string answer = "/tmp/Report.pdf";
    // The chooser is a static function shared by all wells. It is put back below, as the
    // replacement refers to locals of this test.
    const auto saved = FileNameAndIconPreview::s_runChooser;
    // The answer is taken by reference, so clearing it between the two calls makes the second one
    // act as a cancelled dialog.
    FileNameAndIconPreview::s_runChooser = [&](GtkWidget*, bool directories, bool files, const std::vector<std::string>& types) {
        EXPECT_FALSE(directories);
        EXPECT_TRUE(files);
        offered = types;
        return answer;
    };
    well.ChooseFile();
    answer.clear();
    well.ChooseFile();
    FileNameAndIconPreview::s_runChooser = saved;
    EXPECT_EQ(offered, (std::vector<std::string>{"pdf"}));
    EXPECT_EQ(well.GetFilePath(), "/tmp/Report.pdf");
    EXPECT_EQ(written.back(), "/tmp/Report.pdf");
    EXPECT_EQ(written.size(), 2u);
    // The delegate hears of both endings, 1 for a choice and 0 for Cancel, while the path and the
    // record keep the first answer.
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
}

// The well's drawing in the middle of its top edge, 5 points down: where the drag ring runs,
// above the icon, name and button.
uint32_t RingPixel(GtkWidget* widget)
{
    const int width = gtk_widget_get_allocated_width(widget);
    cairo_surface_t* surface = ShellTest::DrawnOnWhite(widget);
    const auto* row = cairo_image_surface_get_data(surface) + 5 * cairo_image_surface_get_stride(surface);
    // The mask leaves only the colour, so that two readings can be compared as plain numbers.
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[width / 2] & 0xFFFFFF;
    cairo_surface_destroy(surface);
    return pixel;
}

// Real drags from a source of file names: only the drag the well takes shows the ring, and only
// that drop changes the well.
TEST(SharedControlsTest, AFileWellShowsItsRingOnlyForDragsItTakes)
{
    FileNameAndIconPreview well;
    FileNameAndIconPreview::Delegate pictures;
    pictures.allowedFileTypes = [] { return std::vector<std::string>{"png"}; };
    well.SetDelegate(pictures);
    gtk_widget_set_size_request(well.GetWidget(), 260, 80);
    // The source gets a pointer to this list, so changing the list before each drag changes what
    // is dragged. It has to outlive the source.
    std::vector<std::string> dragged;
    GtkWidget* source = ShellTest::NewFileDragSource(&dragged);
    GtkWidget* window = ShellTest::NewWindowWith({source, well.GetWidget()});
    // The pixel at rest is the yardstick: any other value during a drag means that the ring is
    // drawn.
    const uint32_t idle = RingPixel(well.GetWidget());
    struct Case {
        std::vector<std::string> paths;
        bool taken;
    } cases[] = {
        {{"/tmp/two.png", "/tmp/three.png"}, false},
        {{"/tmp/notes.txt"}, false},
        {{"/tmp/Sea.png"}, true},
    };
    for (const Case& c : cases) {
        dragged = c.paths;
        bool inProgress = false;
        uint32_t over = idle;
        // Both values are read while the button is down, because the drop that follows ends the
        // drag and with it the ring.
        ASSERT_TRUE(ShellTest::DragWithPointer(source, well.GetWidget(), [&] {
            inProgress = well.IsDragInProgress();
            over = RingPixel(well.GetWidget());
        })) << "no input test extension";
        EXPECT_EQ(c.taken, inProgress) << c.paths[0];
        EXPECT_EQ(c.taken, over != idle) << c.paths[0];
        EXPECT_EQ(c.taken, well.GetFilePath() == c.paths[0]) << c.paths[0];
        EXPECT_FALSE(well.IsDragInProgress());
        // Holds after the accepted drop as well, since the icon and name it brings lie below the
        // pixel that is read.
        EXPECT_EQ(idle, RingPixel(well.GetWidget()));
    }
    // The well's object outlives the window, so its widget is taken out of the container before
    // the window is destroyed with what it still holds.
    gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(well.GetWidget())), well.GetWidget());
    gtk_widget_destroy(window);
}

// The chooser a colour button has open over its window.
GtkWidget* OpenChooser()
{
    // Stays null when no chooser is visible. GTK's colour button hides its dialog after an answer
    // and keeps it for the next time, so visibility tells the open one from those of other wells.
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_COLOR_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    }
    g_list_free(windows);
    return found;
}

// Puts a continuous and a discrete well side by side and counts their "color-set" signals in one
// counter, while colours are set in the open chooser as if the user picked them.
TEST(SharedControlsTest, AContinuousWellReportsTheChoosersChangesWhileItIsOpen)
{
    OktColorWell::RegisterDiscreteUpdateTag(722);
    OktColorWell continuous(721), discrete(722);
    GtkWidget* window = ShellTest::NewWindowWith({continuous.GetWidget(), discrete.GetWidget()});
    int reports = 0;
    for (OktColorWell* well : {&continuous, &discrete}) {
        // Red is what Cancel has to bring back, and it is set before the counter is connected.
        well->SetColor(1, 0, 0, 1);
        g_signal_connect(well->GetWidget(), "color-set", G_CALLBACK(+[](GtkColorButton*, gpointer count) { ++*static_cast<int*>(count); }),
                         &reports);
    }
    const GdkRGBA blue{0, 0, 1, 1}, green{0, 0.5, 0, 1};
    // Leaves the alpha out. The parts compared are exactly 0 or 1, so they can be tested for
    // equality.
    auto shown = [](OktColorWell& well) {
        double red, greenPart, bluePart, alpha;
        well.GetColor(red, greenPart, bluePart, alpha);
        return std::vector<double>{red, greenPart, bluePart};
    };

    // Each change in the open chooser reaches the continuous well at once; Cancel goes back.
    gtk_button_clicked(GTK_BUTTON(continuous.GetWidget()));
    Settle();
    GtkWidget* chooser = OpenChooser();
    ASSERT_NE(nullptr, chooser);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(chooser), &blue);
    Settle();
    EXPECT_EQ(1, reports);
    EXPECT_EQ(shown(continuous), (std::vector<double>{0, 0, 1}));
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(chooser), &green);
    Settle();
    EXPECT_EQ(2, reports);
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    Settle();
    // Going back to the old colour is a change as well and is reported as the third one.
    EXPECT_EQ(3, reports);
    EXPECT_EQ(shown(continuous), (std::vector<double>{1, 0, 0}));

    // A discrete well hears of the colour only when it is chosen.
    reports = 0;
    gtk_button_clicked(GTK_BUTTON(discrete.GetWidget()));
    Settle();
    chooser = OpenChooser();
    ASSERT_NE(nullptr, chooser);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(chooser), &blue);
    Settle();
    // The chooser shows blue, but the well has neither reported nor taken it yet; only the OK
    // below does both.
    EXPECT_EQ(0, reports);
    EXPECT_EQ(shown(discrete), (std::vector<double>{1, 0, 0}));
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_OK);
    Settle();
    EXPECT_EQ(1, reports);
    EXPECT_EQ(shown(discrete), (std::vector<double>{0, 0, 1}));
    // Leaves no well active for the tests that follow, as the active one is shared by all wells.
    continuous.Deactivate();
    discrete.Deactivate();
    // Both wells outlive the window, so their widgets are taken out before it is destroyed.
    for (OktColorWell* well : {&continuous, &discrete})
        gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(well->GetWidget())), well->GetWidget());
    gtk_widget_destroy(window);
}

TEST(SharedControlsTest, TheZoomItemsAndTypedPercentages)
{
    // Items 0 to 9 are fixed percentages, from 25 % to 400 %; 10 and 11 are commands whose factor
    // depends on the map.
    EXPECT_EQ(ZoomComboBoxDataSource::NumberOfItems(), 12);
    EXPECT_FLOAT_EQ(ZoomComboBoxDataSource::FactorAt(1), 0.33f) << "33 %, not one third";
    EXPECT_FLOAT_EQ(ZoomComboBoxDataSource::FactorAt(9), 4.0f);
    // A factor of 0 stands for "no fixed factor" and is also the answer for an index outside the
    // list, so a caller must not zoom by it unchecked.
    EXPECT_EQ(ZoomComboBoxDataSource::FactorAt(10), 0.0f);
    EXPECT_EQ(ZoomComboBoxDataSource::FactorAt(-1), 0.0f);
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(0), "25%");
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(10), "Whole Map");
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(11), "Fit Selection");
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(12), "");
    struct Case {
        // Blanks around the number and the sign are allowed, and the sign may be missing. Other
        // letters, a sign alone, zero and negative numbers are refused.
        const char* text;
        bool valid;
        float factor;
    } cases[] = {
        {"150", true, 1.5f}, {" 80 % ", true, 0.8f}, {"12.5%", true, 0.125f}, {"", false, 0.0f},
        {"%", false, 0.0f},  {"abc", false, 0.0f},   {"50x", false, 0.0f},     {"-20", false, 0.0f},
        {"0", false, 0.0f},
    };
    for (const Case& c : cases) {
        float factor = 0.0f;
        EXPECT_EQ(ZoomComboBoxDataSource::ParsePercentage(c.text, factor), c.valid) << c.text;
        if (c.valid) {
            EXPECT_FLOAT_EQ(factor, c.factor) << c.text;
        }
    }
}

// Goes through both directions on a real document: the pop-up sets the map's zoom, and a zoom set
// elsewhere changes the pop-up's text.
TEST(SharedControlsTest, TheWindowsZoomPopUpZoomsTheMapAndFollowsIt)
{
    auto controller = std::make_unique<OktDocumentController>();
    // Opens a copy, so that the fixture itself cannot be changed by the test.
    OktMapDocument* document = controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "ScalePopup"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapWindowController* window = document->GetWindowController();
    OktScalePopup* popup = window->GetScalePopup();
    ASSERT_NE(nullptr, popup);
    CktMacMapView* bridge = window->GetMapView()->GetBridge();
    EXPECT_EQ(popup->GetText(), "100%");

    // Item 7 is the one for 200 %.
    gtk_combo_box_set_active(GTK_COMBO_BOX(popup->GetWidget()), 7);
    Settle();
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 2.0f);
    EXPECT_EQ(popup->GetText(), "200%");
    popup->EnterText("50");
    Settle();
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 0.5f);
    EXPECT_EQ(popup->GetText(), "50%");
    // Beyond the limits the zoom is clamped; nonsense changes nothing.
    popup->EnterText("1000");
    Settle();
    // 1000 % would be a factor of 10 and is held at 4, the largest allowed.
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 4.0f);
    popup->EnterText("big");
    Settle();
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 4.0f);
    // The refused word does not stay in the field, the text shows the zoom in force again.
    EXPECT_EQ(popup->GetText(), "400%");
    // The menu's zoom reaches the pop-up too.
    window->GetWindow()->ActivateAction("zoomActualSize");
    Settle();
    EXPECT_EQ(popup->GetText(), "100%");
    gtk_combo_box_set_active(GTK_COMBO_BOX(popup->GetWidget()), ZoomComboBoxDataSource::kWholeMapItem);
    Settle();
    // The factor for the whole map depends on the sizes of map and window, so the expected text is
    // derived from the zoom itself: a factor of 0.374 would be rounded to "37%".
    EXPECT_EQ(popup->GetText(), std::to_string(static_cast<int>(std::lround(bridge->GetZoomFactor() * 100.0f))) + "%");
    ShellTest::CloseWithoutSaving(controller);
    Settle();
}

}  // namespace SharedControlsTests
