/*
 * Asks the program under test over X whether it has caught up with its input, and does the tests'
 * other work with windows, keys and the clipboard. AskSettled finds a window by process id, sends
 * a numbered question and reads a property of the window asked until the same number stands there.
 * The functions offered to the tests share one connection, opened on first use, and return early
 * when there is no display. Code that touches windows which may vanish puts NoteXError in place
 * first and syncs before the former handler returns.
 */
#include "GuiSettle.h"

#include <algorithm>

#include <poll.h>
#include <regex.h>

// Last: the X headers define names that clash with the ones above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace GuiTest {
namespace {

// The connection and the atoms looked up once for it. Without a display the atoms stay None, so
// callers test display first. The serial numbers the questions: the property with an answer
// outlives its question, so after answer 1 the next question, 2, does not count as answered until
// the property says 2.
struct SettleConnection {
    Display* display = nullptr;
    Atom question = None, answer = None, pidAtom = None, leaderAtom = None, nameAtom = None, utf8Atom = None;
    long serial = 0;
};

// Opened by the first caller and kept for the life of the process; a failed attempt is kept as
// well and not repeated.
SettleConnection& Connection()
{
    static SettleConnection connection = [] {
        SettleConnection made;
        made.display = XOpenDisplay(nullptr);
        if (made.display != nullptr) {
            made.question = XInternAtom(made.display, "_TL_SETTLE", False);
            made.answer = XInternAtom(made.display, "_TL_SETTLED", False);
            made.pidAtom = XInternAtom(made.display, "_NET_WM_PID", False);
            made.leaderAtom = XInternAtom(made.display, "WM_CLIENT_LEADER", False);
            made.nameAtom = XInternAtom(made.display, "_NET_WM_NAME", False);
            made.utf8Atom = XInternAtom(made.display, "UTF8_STRING", False);
        }
        return made;
    }();
    return connection;
}

// Set by NoteXError and cleared before each read of the answer in AskSettled, so there it tells of
// that read and not of an earlier request.
bool g_settleXError = false;

// Replaces Xlib's default handler, which would end the whole test process when a window vanishes
// between two requests. The handler is process-wide, so its users put the former one back.
int NoteXError(Display*, XErrorEvent*)
{
    g_settleXError = true;
    return 0;
}

// Reads a property made of one 32-bit item of the wanted type. The value 0 can be a real one, so
// found tells whether the property was there; another type or format, or an empty property, leaves
// it false.
long CardinalProperty(Display* display, ::Window window, Atom property, bool* found, Atom wanted = XA_CARDINAL)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    *found = false;
    long value = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, wanted, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        // Xlib stores each format 32 item in a long, even where a long has 64 bits.
        value = *reinterpret_cast<long*>(data);
        *found = true;
    }
    if (data != nullptr)
        XFree(data);
    return value;
}

// A window of the program: GTK marks its windows with the process id; without a window manager
// they are children of the root, with one a level down. Each names the hidden window GTK keeps
// for the whole connection, which is the one asked: it cannot close while the question is out.
::Window ProgramWindow(SettleConnection& connection, pid_t program)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(connection.display, DefaultRootWindow(connection.display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        bool has = false;
        // The call on the left sets has, so it must stay the first operand of &&.
        if (CardinalProperty(connection.display, children[i], connection.pidAtom, &has) == program && has) {
            found = children[i];
            break;
        }
        ::Window* inner = nullptr;
        unsigned int innerCount = 0;
        if (XQueryTree(connection.display, children[i], &root, &parent, &inner, &innerCount) != 0) {
            for (unsigned int j = 0; j < innerCount && found == 0; ++j)
                if (CardinalProperty(connection.display, inner[j], connection.pidAtom, &has) == program && has)
                    found = inner[j];
            if (inner != nullptr)
                XFree(inner);
        }
    }
    if (children != nullptr)
        XFree(children);
    bool has = false;
    // When the window names no leader, the window found is itself the one asked; 0 means that no
    // window carried the process id.
    const long leader = found == 0 ? 0 : CardinalProperty(connection.display, found, connection.leaderAtom, &has, XA_WINDOW);
    return has && leader != 0 ? static_cast<::Window>(leader) : found;
}

// The window's title as UTF-8; empty when it has none.
std::string WindowTitle(const SettleConnection& connection, ::Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts units of four bytes: at most 4096 bytes of a title are read.
    if (XGetWindowProperty(connection.display, window, connection.nameAtom, 0, 1024, False, connection.utf8Atom, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && type == connection.utf8Atom && format == 8) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    if (data != nullptr)
        XFree(data);
    XTextProperty text{};
    if (XGetWMName(connection.display, window, &text) != 0 && text.nitems > 0) {
        char** list = nullptr;
        int listCount = 0;
        // A positive result counts characters that could not be converted; the title is still used
        // then. Negative results are the errors.
        if (Xutf8TextPropertyToTextList(connection.display, &text, &list, &listCount) >= Success && list != nullptr && listCount > 0)
            title = list[0];
        if (list != nullptr)
            XFreeStringList(list);
    }
    if (text.value != nullptr)
        XFree(text.value);
    return title;
}

// A window under an unmapped one is not viewable either: only viewable windows are searched.
void FindVisibleNamed(const SettleConnection& connection, ::Window parent, const regex_t& pattern, std::vector<unsigned long>& found)
{
    ::Window root = 0, up = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection.display, parent, &root, &up, &children, &count) == 0)
        return;
    std::vector<::Window> viewable;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window that went since the tree was read gives 0 here and is left out with its
        // children.
        if (XGetWindowAttributes(connection.display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        viewable.push_back(children[i]);
        if (regexec(&pattern, WindowTitle(connection, children[i]).c_str(), 0, nullptr, 0) == 0)
            found.push_back(children[i]);
    }
    if (children != nullptr)
        XFree(children);
    // Goes down after the whole level was matched, which gives the order promised to callers: for
    // siblings A and B, both come before a child of A.
    for (const ::Window child : viewable)
        FindVisibleNamed(connection, child, pattern, found);
}

}  // namespace

std::vector<unsigned long> VisibleWindowsNamed(const std::string& pattern)
{
    std::vector<unsigned long> found;
    const SettleConnection& connection = Connection();
    regex_t compiled;
    // A pattern that does not compile finds no windows, just as a missing display does.
    if (connection.display == nullptr || regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
        return found;
    // Windows may go while they are looked at: their errors only leave them out.
    XErrorHandler previous = XSetErrorHandler(&NoteXError);
    for (int screen = 0; screen < ScreenCount(connection.display); ++screen)
        FindVisibleNamed(connection, RootWindow(connection.display, screen), compiled, found);
    // Brings in errors still on their way while NoteXError is in place.
    XSync(connection.display, False);
    XSetErrorHandler(previous);
    regfree(&compiled);
    return found;
}

SettleAnswer AskSettled(pid_t program, const std::function<bool()>& running, std::chrono::milliseconds limit)
{
    SettleConnection& connection = Connection();
    if (connection.display == nullptr)
        return SettleAnswer::NoWindow;
    XErrorHandler previous = XSetErrorHandler(&NoteXError);
    // Everything sent before reaches the server before the question does.
    XSync(connection.display, False);
    const ::Window window = ProgramWindow(connection, program);
    SettleAnswer result = SettleAnswer::NoWindow;
    if (window != 0) {
        const long serial = ++connection.serial;
        // Selected before the question goes out, so that the answer's property change can wake the
        // poll below.
        XSelectInput(connection.display, window, PropertyChangeMask);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = connection.question;
        event.xclient.format = 32;
        event.xclient.data.l[0] = serial;
        // With an empty event mask the server sends the event to the client that created the
        // window, whatever events that client selected.
        XSendEvent(connection.display, window, False, NoEventMask, &event);
        XSync(connection.display, False);
        result = SettleAnswer::TimedOut;
        const auto end = std::chrono::steady_clock::now() + limit;
        // Each round reads the answer before it looks at the time, so even a limit of zero gets
        // one look.
        while (result == SettleAnswer::TimedOut) {
            bool has = false;
            g_settleXError = false;
            if (CardinalProperty(connection.display, window, connection.answer, &has) == serial && has) {
                result = SettleAnswer::Settled;
                break;
            }
            // The window went with the program.
            if (g_settleXError || !running()) {
                result = SettleAnswer::NoWindow;
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            // Wait for any property change on the window, or a window gone, then look again.
            while (XPending(connection.display) > 0)
                XNextEvent(connection.display, &event);
            pollfd descriptor{ConnectionNumber(connection.display), POLLIN, 0};
            // Sleeps at most 200 ms at a time, so that running is asked regularly and an answer
            // whose event was already taken off the queue is found by the next read. With 5000 ms
            // left it sleeps up to 200, with 120 left up to 120.
            poll(&descriptor, 1, static_cast<int>(std::min<long>(left.count(), 200)));
            while (XPending(connection.display) > 0)
                XNextEvent(connection.display, &event);
        }
        // The connection outlives this call: without this, later property changes would pile up in
        // its queue. The sync then catches the error if the window has gone.
        XSelectInput(connection.display, window, NoEventMask);
        XSync(connection.display, False);
    }
    XSetErrorHandler(previous);
    return result;
}

void MapKeysForText(const std::string& utf8)
{
    Display* display = Connection().display;
    if (display == nullptr)
        return;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    size_t at = 0;
    bool changed = false;
    while (at < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the length and the top bits of the code point; each further byte
        // adds six. For the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 is 0xE9.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned long point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int i = 1; i < length && at + i < utf8.size(); ++i)
            point = (point << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        at += length;
        if (point < 0x80)
            continue;
        // Up to 0xFF the key symbol equals the code point; above, it is the code point with
        // 0x01000000 set, so U+20AC gives 0x010020AC.
        const KeySym sym = point <= 0xFF ? point : 0x01000000 | point;
        if (XKeysymToKeycode(display, sym) != 0)
            continue;
        // The highest key that carries no symbol takes this one, on both shift levels.
        int perCode = 0;
        // Read afresh for each character, so a key given away in an earlier round no longer looks
        // empty.
        KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
        // X key codes start at 8, so 0 can mean that no key is free.
        int spare = 0;
        for (int code = maxCode; code >= minCode && spare == 0 && map != nullptr; --code) {
            // Each code has perCode symbols in a row: with codes from 8 and 7 symbols each, those
            // of code 10 start at index 14.
            const KeySym* syms = map + static_cast<ptrdiff_t>(code - minCode) * perCode;
            if (std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; }))
                spare = code;
        }
        if (map != nullptr)
            XFree(map);
        // With no empty key left, this character and those after it get no key here.
        if (spare == 0)
            return;
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(display, spare, 2, both, 1);
        XSync(display, False);
        changed = true;
    }
    if (changed)
        XSync(display, False);
}

void ClearClipboard()
{
    Display* display = Connection().display;
    if (display == nullptr)
        return;
    // Owning the clipboard for a moment makes its owner let go; no owner then means nothing to paste.
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    // A selection's owner has to be a window; this one is never mapped, so nothing shows on the
    // screen.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSetSelectionOwner(display, clipboard, None, CurrentTime);
    XDestroyWindow(display, window);
    XSync(display, False);
}

}  // namespace GuiTest
