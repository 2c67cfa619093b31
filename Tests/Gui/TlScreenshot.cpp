// Writes a picture of the X screen, or of one window by its id, as a PNG file:
//   TlScreenshot <file.png> [window id]
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: TlScreenshot <file.png> [window id]\n");
        return 2;
    }
    // Must come before gdk_init_check, which opens the display: the window look-up by id below
    // works on an X11 display only.
    gdk_set_allowed_backends("x11");
    if (!gdk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "TlScreenshot: no X display\n");
        return 1;
    }
    GdkWindow* window = gdk_get_default_root_window();
    if (argc > 2) {
        // Base 0 accepts decimal as well as hexadecimal with a 0x prefix: 0x10 and 16 name the
        // same window.
        const unsigned long id = std::strtoul(argv[2], nullptr, 0);
        window = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), id);
        if (window == nullptr) {
            std::fprintf(stderr, "TlScreenshot: no window %s\n", argv[2]);
            return 1;
        }
    }
    // Coordinates are relative to the window, so 0, 0 and its own size take all of it; for the
    // root window that is the whole screen.
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (picture == nullptr) {
        std::fprintf(stderr, "TlScreenshot: the window could not be read\n");
        return 1;
    }
    GError* error = nullptr;
    // The nullptr after the error ends the list of PNG options, which is empty here.
    const bool saved = gdk_pixbuf_save(picture, argv[1], "png", &error, nullptr) != 0;
    if (error != nullptr) {
        std::fprintf(stderr, "TlScreenshot: %s\n", error->message);
        g_error_free(error);
    }
    g_object_unref(picture);
    return saved ? 0 : 1;
}
