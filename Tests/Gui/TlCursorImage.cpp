// Prints the picture of the X pointer's cursor as shown now: its size, hot spot and a hash of
// its pixels, so that a test can tell one cursor from another.
//   TlCursorImage
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "TlCursorImage: no X display\n");
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "TlCursorImage: no XFIXES\n");
        XCloseDisplay(display);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fprintf(stderr, "TlCursorImage: no cursor\n");
        XCloseDisplay(display);
        return 1;
    }
    // FNV-1a over the pixels (each held in an unsigned long).
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < static_cast<size_t>(image->width) * image->height; ++i) {
        const uint32_t pixel = static_cast<uint32_t>(image->pixels[i]);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (pixel >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    std::printf("%u %u %u %u %016llx\n", image->width, image->height, image->xhot, image->yhot, static_cast<unsigned long long>(hash));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
