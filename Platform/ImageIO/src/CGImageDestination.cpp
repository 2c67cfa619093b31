/*
 * Encodes an image by turning it into a GdkPixbuf and letting the GdkPixbuf saver for the type
 * write it to memory. For JPEG and BMP the pixels are first copied to a pixbuf without alpha, and
 * the resolution goes along as text options where the format holds one. The output is emptied at
 * the start, so it stays empty after a failure.
 */
#include "ImageIO/CGImageDestination.h"

#include "ImageIO/CGImageSource.h"
#include "ImageIOInternal.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <cstring>

const std::vector<std::string>& CGImageDestinationCopyTypeIdentifiers()
{
    static const std::vector<std::string> types = {kUTTypePNG, kUTTypeJPEG, kUTTypeTIFF, kUTTypeBMP, kUTTypeICO};
    return types;
}

bool CGImageDestinationEncode(CGImageRef image, const char* type, float dpiWidth, float dpiHeight, std::vector<uint8_t>& data)
{
    data.clear();
    if (image == nullptr || type == nullptr)
        return false;
    std::string name = type;
    // Compared by content, so a caller may pass its own copy of an identifier; kUTTypeGIF, for
    // one, finds no saver.
    const char* saver = name == kUTTypePNG ? "png" : name == kUTTypeJPEG ? "jpeg" : name == kUTTypeTIFF ? "tiff"
                      : name == kUTTypeBMP ? "bmp" : name == kUTTypeICO ? "ico" : nullptr;
    if (saver == nullptr)
        return false;
    GdkPixbuf* pixbuf = ImageIOInternal::PixbufFromImage(image);
    if (pixbuf == nullptr)
        return false;
    if (std::strcmp(saver, "jpeg") == 0 || std::strcmp(saver, "bmp") == 0) {
        // Formats without alpha take the colours as they are.
        GdkPixbuf* opaque = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf));
        if (opaque == nullptr) {
            g_object_unref(pixbuf);
            return false;
        }
        const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
        const guint8* from = gdk_pixbuf_read_pixels(pixbuf);
        guint8* to = gdk_pixbuf_get_pixels(opaque);
        // Rows may be padded, so both strides are used: pixel 2 of row 1 is read at one source
        // stride plus 8 and written at one target stride plus 6.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy(to + y * gdk_pixbuf_get_rowstride(opaque) + x * 3, from + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 4, 3);
        g_object_unref(pixbuf);
        pixbuf = opaque;
    }
    std::vector<char*> keys;
    std::vector<char*> values;
    // The option array borrows these strings, so they must live until the save; 71.6 is written as
    // 72.
    std::string xDpi = std::to_string(std::lround(dpiWidth));
    std::string yDpi = std::to_string(std::lround(dpiHeight));
    const bool holdsResolution = std::strcmp(saver, "png") == 0 || std::strcmp(saver, "jpeg") == 0 || std::strcmp(saver, "tiff") == 0;
    if (holdsResolution && dpiWidth > 0 && dpiHeight > 0) {
        keys = {const_cast<char*>("x-dpi"), const_cast<char*>("y-dpi")};
        values = {xDpi.data(), yDpi.data()};
    }
    // The saver finds the end of the options by this null.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    gchar* buffer = nullptr;
    gsize size = 0;
    gboolean saved = gdk_pixbuf_save_to_bufferv(pixbuf, &buffer, &size, saver, keys.data(), values.data(), nullptr);
    g_object_unref(pixbuf);
    if (!saved)
        return false;
    // The buffer belongs to GLib, so it is copied and then freed with g_free.
    data.assign(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
    g_free(buffer);
    return true;
}
