// A small clipboard manager for tests: owns CLIPBOARD_MANAGER, and when a program asks it to save
// the clipboard (SAVE_TARGETS) it reads every target the program names (all it offers when it
// names none), then owns the clipboard itself and serves what it read. Prints "ready" once it owns CLIPBOARD_MANAGER and "saved N"
// after each save; runs until it is killed.
//   TlClipboardManager
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One target's answer, kept as Xlib delivered it. Items of format 32 lie in bytes as C longs, so
// with 8-byte longs three atoms take 24 bytes, not 12.
struct Saved {
    Atom type = None;
    int format = 8;
    std::vector<unsigned char> bytes;
};

Display* g_display = nullptr;
Window g_window = None;
// Keyed by target atom. A save replaces the whole map, and the main loop answers clipboard
// requests from it until the next one.
std::map<Atom, Saved> g_saved;

// Waits for the answer to a conversion of the clipboard into the target and reads it.
bool Fetch(Atom clipboard, Atom target, Atom property, Saved& saved)
{
    // The clipboard's owner is to write its answer into the property on g_window and then send
    // SelectionNotify, so this blocks until that event comes.
    XConvertSelection(g_display, clipboard, target, property, g_window, CurrentTime);
    XEvent event;
    do
        XNextEvent(g_display, &event);
    while (event.type != SelectionNotify);
    // A property of None is the owner's refusal of this target; saved is left as it was.
    if (event.xselection.property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 256 MiB is read in one call. True deletes the
    // property once it has been read to its end, which leaves it free for the next target.
    if (XGetWindowProperty(g_display, g_window, property, 0, 64 * 1024 * 1024, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success)
        return false;
    // Bytes per item in memory: 1 for format 8, 2 for format 16, and the size of a long for format
    // 32, whatever that size is.
    const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
    saved.type = type;
    saved.format = format;
    if (data != nullptr)
        saved.bytes.assign(data, data + count * unit);
    XFree(data);
    return true;
}

// Ends a conversion by sending SelectionNotify to the requestor. The data must already be in the
// property when this is called; a property of None tells the requestor that the conversion was
// refused.
void Answer(const XSelectionRequestEvent& request, Atom property)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    // Selection, target and time are copied from the request so that the requestor can match the
    // answer to what it asked.
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    // With an empty event mask the server delivers the event to the client that created the
    // requestor's window.
    XSendEvent(g_display, request.requestor, False, 0, &reply);
    XFlush(g_display);
}

}  // namespace

int main()
{
    g_display = XOpenDisplay(nullptr);
    if (g_display == nullptr)
        return 1;
    // This window is not mapped. It is there to own the selections and to hold the property that
    // Fetch reads.
    g_window = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(g_display, "CLIPBOARD_MANAGER", False);
    const Atom clipboard = XInternAtom(g_display, "CLIPBOARD", False);
    const Atom saveTargets = XInternAtom(g_display, "SAVE_TARGETS", False);
    const Atom targets = XInternAtom(g_display, "TARGETS", False);
    const Atom fetched = XInternAtom(g_display, "TL_FETCHED", False);
    XSetSelectionOwner(g_display, manager, g_window, CurrentTime);
    // XSetSelectionOwner reports no failure, so the owner is read back. The round trip also means
    // that the server has handled the claim before "ready" is printed.
    if (XGetSelectionOwner(g_display, manager) != g_window)
        return 1;
    std::printf("ready\n");
    // Output to a pipe is buffered in blocks, so a waiting test would not see the line without the
    // flush.
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(g_display, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent request = event.xselectionrequest;
        if (request.selection == manager && request.target == saveTargets) {
            // The targets to save are in the property the program named.
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            std::vector<Atom> wanted;
            // Takes at most 4096 atoms. False leaves the property in place, as it belongs to the
            // requestor.
            if (request.property != None &&
                XGetWindowProperty(g_display, request.requestor, request.property, 0, 4096, False, XA_ATOM, &type, &format,
                                   &count, &after, &data) == Success && data != nullptr) {
                // Atoms come back as format 32, which Xlib stores as longs; Atom is an unsigned
                // long, so the items line up.
                const Atom* atoms = reinterpret_cast<const Atom*>(data);
                wanted.assign(atoms, atoms + count);
            }
            XFree(data);
            // No list: every target the clipboard offers.
            Saved offered;
            // Only a format 32 answer can be read as an array of Atom. With 8-byte atoms, 40 bytes
            // give 5 targets.
            if (wanted.empty() && Fetch(clipboard, targets, fetched, offered) && offered.format == 32) {
                const Atom* atoms = reinterpret_cast<const Atom*>(offered.bytes.data());
                wanted.assign(atoms, atoms + offered.bytes.size() / sizeof(Atom));
            }
            g_saved.clear();
            // These targets belong to the selection protocol and carry no clipboard content to
            // keep.
            const Atom skipped[] = {targets, saveTargets, XInternAtom(g_display, "MULTIPLE", False),
                                    XInternAtom(g_display, "TIMESTAMP", False)};
            for (Atom target : wanted) {
                Saved saved;
                if (std::find(std::begin(skipped), std::end(skipped), target) == std::end(skipped) &&
                    Fetch(clipboard, target, fetched, saved))
                    g_saved[target] = std::move(saved);
            }
            // Ownership is taken after the last Fetch: from here on conversions of the clipboard
            // are sent to this window, not to the program that held the data. The answer follows,
            // so the requestor hears of success once its content is held here.
            XSetSelectionOwner(g_display, clipboard, g_window, CurrentTime);
            Answer(request, request.property);
            std::printf("saved %zu\n", g_saved.size());
            std::fflush(stdout);
        } else if (request.selection == clipboard && request.target == targets) {
            // TARGETS lists itself first, then what was saved: two saved targets give three atoms.
            std::vector<Atom> offered = {targets};
            for (const auto& [target, saved] : g_saved)
                offered.push_back(target);
            XChangeProperty(g_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
            Answer(request, request.property);
        } else if (request.selection == clipboard && g_saved.count(request.target) != 0) {
            // The count check comes first because operator[] would add an empty entry for an
            // unknown target.
            const Saved& saved = g_saved[request.target];
            // The reverse of the sum in Fetch: XChangeProperty wants a number of items, so 24
            // bytes of format 32 with 8-byte longs are passed as 3.
            const size_t unit = saved.format == 32 ? sizeof(long) : static_cast<size_t>(saved.format / 8);
            XChangeProperty(g_display, request.requestor, request.property, saved.type, saved.format, PropModeReplace,
                            saved.bytes.data(), static_cast<int>(saved.bytes.size() / unit));
            Answer(request, request.property);
        } else {
            // Other requests are refused outright, so the requestor is not left waiting for an
            // answer.
            Answer(request, None);
        }
    }
}
