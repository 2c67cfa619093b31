#include "ImageIO/CGImageSource.h"

#include "ImageIOInternal.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

const char* const kUTTypePNG = "public.png";
const char* const kUTTypeTIFF = "public.tiff";
const char* const kUTTypeJPEG = "public.jpeg";
const char* const kUTTypeJPEG2000 = "public.jpeg-2000";
const char* const kUTTypeGIF = "com.compuserve.gif";
const char* const kUTTypeBMP = "com.microsoft.bmp";
const char* const kUTTypeICO = "com.microsoft.ico";
const char* const kUTTypePDF = "com.adobe.pdf";
const char* const NSTIFFPboardType = "NeXT TIFF v4.0 pasteboard type";

struct CGImageSource {
    std::atomic<int> references{1};
    std::vector<uint8_t> bytes;
    const char* type = nullptr;
    bool decoded = false;
    CGImageRef image = nullptr;
    CGImageSourceProperties properties;
};

namespace ImageIOSource {

// The first bytes of a picture, enough to tell its type.
struct Head {
    const uint8_t* bytes;
    size_t length;
    size_t size() const { return length; }
    uint8_t operator[](size_t index) const { return bytes[index]; }
};

bool StartsWith(const Head& bytes, const void* prefix, size_t length)
{
    return bytes.length >= length && std::memcmp(bytes.bytes, prefix, length) == 0;
}

// The type from the first bytes; never from a name.
const char* SniffType(const Head& bytes)
{
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    static const uint8_t tiffLittle[] = {'I', 'I', 42, 0};
    static const uint8_t tiffBig[] = {'M', 'M', 0, 42};
    static const uint8_t ico[] = {0, 0, 1, 0};
    static const uint8_t jp2[] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'};
    static const uint8_t j2k[] = {0xFF, 0x4F, 0xFF, 0x51};
    if (StartsWith(bytes, png, sizeof(png)))
        return kUTTypePNG;
    if (StartsWith(bytes, jpeg, sizeof(jpeg)))
        return kUTTypeJPEG;
    if (StartsWith(bytes, tiffLittle, sizeof(tiffLittle)) || StartsWith(bytes, tiffBig, sizeof(tiffBig)))
        return kUTTypeTIFF;
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
        return kUTTypeGIF;
    if (StartsWith(bytes, "BM", 2) && bytes.size() >= 26)
        return kUTTypeBMP;
    if (StartsWith(bytes, ico, sizeof(ico)) && bytes.size() >= 22 && (bytes[4] != 0 || bytes[5] != 0))
        return kUTTypeICO;
    if (StartsWith(bytes, jp2, sizeof(jp2)) || StartsWith(bytes, j2k, sizeof(j2k)))
        return kUTTypeJPEG2000;
    if (StartsWith(bytes, "%PDF-", 5))
        return kUTTypePDF;
    return nullptr;
}

// The GdkPixbuf loader of a type; null for types decoded elsewhere or without a loader.
const char* LoaderName(const char* type)
{
    if (type == kUTTypePNG)
        return "png";
    if (type == kUTTypeJPEG)
        return "jpeg";
    if (type == kUTTypeTIFF)
        return "tiff";
    if (type == kUTTypeGIF)
        return "gif";
    if (type == kUTTypeBMP)
        return "bmp";
    if (type == kUTTypeICO)
        return "ico";
    if (type == kUTTypeJPEG2000) {
        static const char* jpeg2000 = [] {
            const char* found = nullptr;
            GSList* formats = gdk_pixbuf_get_formats();
            for (GSList* item = formats; item != nullptr && found == nullptr; item = item->next) {
                auto* format = static_cast<GdkPixbufFormat*>(item->data);
                gchar** mimeTypes = gdk_pixbuf_format_get_mime_types(format);
                for (gchar** mime = mimeTypes; mime != nullptr && *mime != nullptr; ++mime) {
                    if (std::strcmp(*mime, "image/jp2") == 0) {
                        gchar* name = gdk_pixbuf_format_get_name(format);
                        found = g_intern_string(name);
                        g_free(name);
                        break;
                    }
                }
                g_strfreev(mimeTypes);
            }
            g_slist_free(formats);
            return found;
        }();
        return jpeg2000;
    }
    return nullptr;
}

struct SizeCheck {
    bool tooLarge = false;
};

void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data)
{
    auto* check = static_cast<SizeCheck*>(data);
    if (width <= 0 || height <= 0 || static_cast<size_t>(width) > kCGBitmapMaximumDimension ||
        static_cast<size_t>(height) > kCGBitmapMaximumDimension ||
        static_cast<size_t>(width) * static_cast<size_t>(height) > kCGImageSourceMaximumPixels) {
        check->tooLarge = true;
        // A zero size makes the loaders stop before they allocate the picture.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

float ResolutionOption(GdkPixbuf* pixbuf, const char* key, bool* found)
{
    const gchar* value = gdk_pixbuf_get_option(pixbuf, key);
    if (value == nullptr)
        return 72.0f;
    char* end = nullptr;
    double dpi = std::strtod(value, &end);
    if (end == value || !(dpi > 0.0) || dpi > 1e6)
        return 72.0f;
    *found = true;
    return static_cast<float>(dpi);
}

void Decode(CGImageSource* source)
{
    if (source->decoded)
        return;
    source->decoded = true;
    const char* loaderName = LoaderName(source->type);
    if (loaderName == nullptr)
        return;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(loaderName, nullptr);
    if (loader == nullptr)
        return;
    SizeCheck check;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &check);
    bool ok = true;
    const size_t chunk = 64 * 1024;
    for (size_t offset = 0; offset < source->bytes.size() && ok && !check.tooLarge; offset += chunk) {
        size_t count = std::min(chunk, source->bytes.size() - offset);
        ok = gdk_pixbuf_loader_write(loader, source->bytes.data() + offset, count, nullptr);
    }
    bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = ok && closed && !check.tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr) {
        source->image = ImageIOInternal::ImageFromPixbuf(pixbuf);
        if (source->image != nullptr) {
            source->properties.pixelWidth = CGImageGetWidth(source->image);
            source->properties.pixelHeight = CGImageGetHeight(source->image);
            bool foundX = false, foundY = false;
            source->properties.dpiWidth = ResolutionOption(pixbuf, "x-dpi", &foundX);
            source->properties.dpiHeight = ResolutionOption(pixbuf, "y-dpi", &foundY);
            source->properties.hasResolution = foundX || foundY;
        }
    }
    g_object_unref(loader);
}

}  // namespace ImageIOSource

const char* CGImageSourceGetTypeOfBytes(const void* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return nullptr;
    return ImageIOSource::SniffType(ImageIOSource::Head{static_cast<const uint8_t*>(bytes), length});
}

CGImageSourceRef CGImageSourceCreateWithBytes(const void* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return nullptr;
    auto* source = new CGImageSource;
    const auto* first = static_cast<const uint8_t*>(bytes);
    source->bytes.assign(first, first + length);
    source->type = ImageIOSource::SniffType(ImageIOSource::Head{source->bytes.data(), source->bytes.size()});
    return source;
}

CGImageSourceRef CGImageSourceRetain(CGImageSourceRef source)
{
    if (source != nullptr)
        ++source->references;
    return source;
}

void CGImageSourceRelease(CGImageSourceRef source)
{
    if (source == nullptr || --source->references > 0)
        return;
    CGImageRelease(source->image);
    delete source;
}

const char* CGImageSourceGetType(CGImageSourceRef source) { return source != nullptr ? source->type : nullptr; }

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index)
{
    if (source == nullptr || index != 0)
        return nullptr;
    ImageIOSource::Decode(source);
    return CGImageRetain(source->image);
}

bool CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, size_t index, CGImageSourceProperties* properties)
{
    if (source == nullptr || index != 0)
        return false;
    ImageIOSource::Decode(source);
    if (source->image == nullptr)
        return false;
    if (properties != nullptr)
        *properties = source->properties;
    return true;
}
