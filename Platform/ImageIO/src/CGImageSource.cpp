/*
 * Tells the type of encoded bytes from their start and decodes them through a GdkPixbuf loader,
 * with limits on the memory and work a picture may cost. A source keeps its bytes and type; a
 * whole decode is tried once and its image and properties are kept, while scaled and header
 * requests load afresh. These loads share one routine, whose size callback decides whether to go
 * on, to scale or to stop, and leaves its findings in a state struct. PNG images too large to
 * decode whole go to a row-by-row decoder when scaled.
 */
#include "ImageIO/CGImageSource.h"

#include "ImageIOInternal.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The code below compares types by address, so a type passed around in here must be one of these
// pointers, not an equal text from elsewhere.
const char* const kUTTypePNG = "public.png";
const char* const kUTTypeTIFF = "public.tiff";
const char* const kUTTypeJPEG = "public.jpeg";
const char* const kUTTypeJPEG2000 = "public.jpeg-2000";
const char* const kUTTypeGIF = "com.compuserve.gif";
const char* const kUTTypeBMP = "com.microsoft.bmp";
const char* const kUTTypeICO = "com.microsoft.ico";
const char* const kUTTypePDF = "com.adobe.pdf";
const char* const kUTTypeSVG = "public.svg-image";
const char* const NSTIFFPboardType = "NeXT TIFF v4.0 pasteboard type";

struct CGImageSource {
    std::atomic<int> references{1};
    std::vector<uint8_t> bytes;
    const char* type = nullptr;
    // Set once a whole decode was tried, also when it failed; the image then stays null and the
    // bytes are not decoded whole again.
    bool decoded = false;
    CGImageRef image = nullptr;
    CGImageSourceProperties properties;
};

namespace ImageIOSource {

// The first bytes of a picture, enough to tell its type.
struct Head {
    // Borrowed from the caller and not copied, so the bytes must outlive this view.
    const uint8_t* bytes;
    size_t length;
    size_t size() const { return length; }
    // Has no bounds check of its own: the callers test the length first.
    uint8_t operator[](size_t index) const { return bytes[index]; }
};

bool StartsWith(const Head& bytes, const void* prefix, size_t length)
{
    // The length is tested first, so the comparison does not read past the end.
    return bytes.length >= length && std::memcmp(bytes.bytes, prefix, length) == 0;
}

// SVG text: after a byte-order mark and white space, the XML declaration, comments or a document
// type, an "svg" element begins within the first kilobytes.
bool IsSvgText(const Head& bytes)
{
    const size_t limit = std::min<size_t>(bytes.size(), 4096);
    size_t at = StartsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
    while (at < limit && std::strchr(" \t\r\n", static_cast<char>(bytes[at])) != nullptr)
        ++at;
    if (at >= limit || bytes[at] != '<')
        return false;
    const std::string head(reinterpret_cast<const char*>(bytes.bytes) + at, limit - at);
    // The text starts with '<', so the first round looks at position 0 and each later one at the
    // next '<'. For "<?xml?><!DOCTYPE svg><svg>" two prologue openings are passed and the third
    // round finds the element.
    for (size_t open = 0; open != std::string::npos; open = head.find('<', open + 1)) {
        // The character after the name must end it, so "<svgx" is not taken, nor is a name cut off
        // by the end of the searched part.
        if (head.compare(open, 4, "<svg") == 0)
            return open + 4 < head.size() && std::strchr(" \t\r\n>/", head[open + 4]) != nullptr;
        // Only the prologue may come before the root element.
        if (head.compare(open, 2, "<?") != 0 && head.compare(open, 2, "<!") != 0)
            return false;
    }
    return false;
}

// The GdkPixbuf loader of a format by one of its MIME types, interned; null when none is enabled.
const char* PixbufLoaderFor(const char* mimeType)
{
    const char* found = nullptr;
    GSList* formats = gdk_pixbuf_get_formats();
    for (GSList* item = formats; item != nullptr && found == nullptr; item = item->next) {
        auto* format = static_cast<GdkPixbufFormat*>(item->data);
        if (gdk_pixbuf_format_is_disabled(format))
            continue;
        gchar** mimeTypes = gdk_pixbuf_format_get_mime_types(format);
        for (gchar** mime = mimeTypes; mime != nullptr && *mime != nullptr; ++mime) {
            if (std::strcmp(*mime, mimeType) == 0) {
                gchar* name = gdk_pixbuf_format_get_name(format);
                // Interned, so the pointer stays valid for the rest of the program after the name
                // and the list are freed.
                found = g_intern_string(name);
                g_free(name);
                break;
            }
        }
        g_strfreev(mimeTypes);
    }
    g_slist_free(formats);
    return found;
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
    // Two letters are a weak sign, so there must also be room for the 14-byte file header and the
    // smallest information header, 12 bytes.
    if (StartsWith(bytes, "BM", 2) && bytes.size() >= 26)
        return kUTTypeBMP;
    // 22 bytes hold the 6-byte header and one 16-byte directory entry; bytes 4 and 5 are the
    // number of entries, which may not be 0.
    if (StartsWith(bytes, ico, sizeof(ico)) && bytes.size() >= 22 && (bytes[4] != 0 || bytes[5] != 0))
        return kUTTypeICO;
    if (StartsWith(bytes, jp2, sizeof(jp2)) || StartsWith(bytes, j2k, sizeof(j2k)))
        return kUTTypeJPEG2000;
    if (StartsWith(bytes, "%PDF-", 5))
        return kUTTypePDF;
    if (IsSvgText(bytes))
        return kUTTypeSVG;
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
    if (type == kUTTypeSVG) {
        // Looked up on the first call and kept from then on, a null answer too.
        static const char* svg = PixbufLoaderFor("image/svg+xml");
        return svg;
    }
    if (type == kUTTypeJPEG2000) {
        static const char* jpeg2000 = PixbufLoaderFor("image/jp2");
        return jpeg2000;
    }
    return nullptr;
}

// Put together byte by byte, so it needs no alignment and does not depend on the machine's byte
// order: 28 00 00 00 in hexadecimal gives 40. The caller must know that four bytes are there.
uint32_t Little32(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 | static_cast<uint32_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Some loaders size their buffers from header fields before they report the picture's size:
// such fields must stay inside the bytes there are.
bool HasPlausibleHeader(const char* type, const std::vector<uint8_t>& bytes)
{
    if (type == kUTTypeBMP) {
        // The two fields read below end at byte 18.
        if (bytes.size() < 18)
            return false;
        const uint32_t pixelsAt = Little32(bytes, 10);
        const uint32_t headerSize = Little32(bytes, 14);
        const bool knownHeader = headerSize == 12 || headerSize == 16 || headerSize == 40 || headerSize == 52 ||
                                 headerSize == 56 || headerSize == 64 || headerSize == 108 || headerSize == 124;
        // The header size is checked against the known ones first, so the sums stay small. With a
        // 40-byte header the pixels may start at byte 54 at the earliest, and no later than the
        // end of the bytes.
        return knownHeader && 14u + headerSize <= bytes.size() && pixelsAt >= 14u + headerSize && pixelsAt <= bytes.size();
    }
    if (type == kUTTypeICO) {
        const size_t count = static_cast<size_t>(bytes[4]) | static_cast<size_t>(bytes[5]) << 8;
        // The whole directory must be there before its entries are read: 3 entries need 6 + 48 =
        // 54 bytes.
        if (count == 0 || 6 + 16 * count > bytes.size())
            return false;
        for (size_t i = 0; i < count; ++i) {
            const size_t entry = 6 + 16 * i;
            // Held in 64 bits, as the sum of two large 32-bit fields would wrap around and pass
            // the test.
            const uint64_t size = Little32(bytes, entry + 8);
            const uint64_t offset = Little32(bytes, entry + 12);
            if (offset + size > bytes.size())
                return false;
        }
        return true;
    }
    return true;
}

// The scans of a JPEG image: every start-of-scan marker, found by walking the marker segments
// and skipping the coded data between them. Linear in the bytes.
size_t JpegScanCount(const std::vector<uint8_t>& bytes)
{
    size_t scans = 0;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        // Not at a marker, so the walk goes on byte by byte until it meets one.
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        const uint8_t marker = bytes[at + 1];
        // A marker may have fill bytes of 0xFF before it; a step of one byte makes the last of
        // them the marker's start.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The end of the image: what follows it is not counted.
        if (marker == 0xD9)
            break;
        // These markers stand alone; reading a length after them would skip real data.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length = static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        // The length counts its own two bytes but not the marker's: a segment at 20 with length 17
        // is followed by the next at 39.
        at += 2 + length;
        if (marker != 0xDA)
            continue;
        ++scans;
        // The coded data runs to the next marker that is neither a stuffed zero nor a restart.
        while (at + 1 < bytes.size() &&
               !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)))
            ++at;
    }
    return scans;
}

// The bytes of a PNG image up to its first data chunk's length and type, after which its loader
// knows the size; 0 when no data chunk is found.
size_t PngBytesBeforeData(const std::vector<uint8_t>& bytes)
{
    size_t at = 8;  // the signature
    // The size is tested before the subtraction, which would wrap for fewer than 8 bytes; past
    // this test the length and type can be read.
    while (bytes.size() >= 8 && at <= bytes.size() - 8) {
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0)
            return at + 8;
        const size_t length = static_cast<size_t>(bytes[at]) << 24 | static_cast<size_t>(bytes[at + 1]) << 16 |
                              static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        // A chunk said to be longer than the bytes left ends the search, which also keeps the
        // position from running away.
        if (length > bytes.size() - at - 8)
            return 0;
        // A first chunk with 13 bytes of data leads from 8 to 33; if the data chunk starts there,
        // the answer is 41.
        at += 12 + length;  // length, type, data and check
    }
    return 0;
}

// Whole decodes at the picture's own size, Scaled at the target size, and Header stops feeding
// bytes once the loader has prepared a pixbuf.
enum class LoadMode { Whole, Scaled, Header };

// Carries a request into the loader's callbacks and their findings back. The caller sets the mode
// and the target, Load sets the type and bytes, and the callbacks fill in the rest. It must
// outlive the loader, which holds its address.
struct LoadState {
    LoadMode mode = LoadMode::Whole;
    const char* type = nullptr;
    const std::vector<uint8_t>* bytes = nullptr;
    size_t targetWidth = 0, targetHeight = 0;
    size_t width = 0, height = 0;
    size_t work = 0;
    bool decodesWhole = false;
    bool refused = false;
    // The loader has made its pixbuf, though the pixels may not be filled yet.
    bool prepared = false;
    bool sizeOnly = false;  // a header whose picture decodes only row by row: its loader was stopped
};

bool WithinSides(size_t width, size_t height)
{
    return width > 0 && height > 0 && width <= kCGBitmapMaximumDimension && height <= kCGBitmapMaximumDimension;
}

// The decision point of a load, run when the loader knows the size and before it allocates the
// picture. Example: a JPEG image of 8000 × 6000 with one scan has 48,000,000 pixels, above the
// limit of 16,777,216, so a whole load is refused. A sixty-fourth of them is 750,000, so a scaled
// load may go on if its target is within the limits.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data)
{
    auto* state = static_cast<LoadState*>(data);
    // A negative size becomes 0, which WithinSides turns down; cast as it is, it would become a
    // huge number.
    state->width = width > 0 ? static_cast<size_t>(width) : 0;
    state->height = height > 0 ? static_cast<size_t>(height) : 0;
    const size_t pixels = state->width * state->height;
    bool decodable = WithinSides(state->width, state->height);
    bool scalable = false;
    state->work = pixels;
    if (decodable && state->type == kUTTypeJPEG) {
        // Every scan goes over the whole picture, whatever size it is decoded to.
        const size_t scans = std::max<size_t>(1, JpegScanCount(*state->bytes));
        // The scans count as at least 1, so the division is defined, and dividing the limit avoids
        // a product that might overflow: 10 scans allow up to 26,843,545 pixels.
        decodable = pixels <= kCGImageSourceMaximumScanWork / scans;
        state->work = decodable ? pixels * scans : 0;
        // An eighth of each side leaves a sixty-fourth of the pixels, and those must fit the
        // limit.
        scalable = decodable && pixels / 64 <= kCGImageSourceMaximumPixels;
    }
    // A PNG picture that is not interlaced decodes scaled down one row at a time, not here.
    size_t pngWidth = 0, pngHeight = 0;
    bool interlaced = true;
    const bool pngByRows = decodable && state->type == kUTTypePNG &&
                           ImageIOInternal::ReadPngHeader(*state->bytes, pngWidth, pngHeight, interlaced) && !interlaced;
    if (pngByRows)
        scalable = pixels / 64 <= kCGImageSourceMaximumPixels;
    state->decodesWhole = decodable && pixels <= kCGImageSourceMaximumPixels;
    bool refuse = !state->decodesWhole && !scalable;
    if (!refuse && state->mode == LoadMode::Whole)
        refuse = !state->decodesWhole;
    if (!refuse && state->mode == LoadMode::Scaled) {
        // The target has limits of its own, as even a small picture could be asked for at a huge
        // size.
        refuse = !WithinSides(state->targetWidth, state->targetHeight) ||
                 state->targetWidth * state->targetHeight > kCGImageSourceMaximumPixels;
        if (!refuse && (state->targetWidth != state->width || state->targetHeight != state->height))
            gdk_pixbuf_loader_set_size(loader, static_cast<int>(state->targetWidth), static_cast<int>(state->targetHeight));
    }
    // Too large for this loader but fit for the row decoder. In header mode the size is all that
    // is wanted, and sizeOnly tells the caller that it is valid although the load is refused.
    // Scaled requests for such pictures are sent to DecodePngScaled before a loader is made.
    if (!refuse && pngByRows && !state->decodesWhole) {
        state->sizeOnly = state->mode == LoadMode::Header;
        refuse = true;
    }
    // Header mode still lets the loader prepare a pixbuf, so a large JPEG image is asked for at an
    // eighth of each side: 8000 × 6000 becomes 1000 × 750. The state keeps the true size. At least
    // 1 is passed, because a zero side would stop the loader.
    if (!refuse && state->mode == LoadMode::Header && !state->decodesWhole)
        gdk_pixbuf_loader_set_size(loader, static_cast<int>(std::max<size_t>(1, state->width / 8)),
                                   static_cast<int>(std::max<size_t>(1, state->height / 8)));
    if (refuse) {
        state->refused = true;
        // A zero size makes the loaders stop before they allocate the picture.
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

void OnAreaPrepared(GdkPixbufLoader*, gpointer data)
{
    static_cast<LoadState*>(data)->prepared = true;
}

// Answers 72 when the option is missing, is no number, is not above 0 or is over a million. The
// found flag is set for a usable value and otherwise left alone, so the caller must start it as
// false.
float ResolutionOption(GdkPixbuf* pixbuf, const char* key, bool* found)
{
    const gchar* value = gdk_pixbuf_get_option(pixbuf, key);
    if (value == nullptr)
        return 72.0f;
    char* end = nullptr;
    double dpi = std::strtod(value, &end);
    // Written as a negation so that NaN, for which the comparison is false, is turned down too.
    if (end == value || !(dpi > 0.0) || dpi > 1e6)
        return 72.0f;
    *found = true;
    return static_cast<float>(dpi);
}

void ReadResolution(GdkPixbuf* pixbuf, CGImageSourceProperties& properties)
{
    bool foundX = false, foundY = false;
    properties.dpiWidth = ResolutionOption(pixbuf, "x-dpi", &foundX);
    properties.dpiHeight = ResolutionOption(pixbuf, "y-dpi", &foundY);
    // One usable axis is enough; the other then stands at 72.
    properties.hasResolution = foundX || foundY;
}

// Runs a loader over the bytes as the state asks. In the header mode the pixbuf is the one the
// loader prepared, not filled; either way it is the caller's, null when there is none.
GdkPixbuf* Load(const CGImageSource* source, LoadState& state)
{
    state.type = source->type;
    state.bytes = &source->bytes;
    const char* loaderName = LoaderName(source->type);
    // The header is checked before a loader exists, so a bad one does not reach the loader's own
    // allocations.
    if (loaderName == nullptr || !HasPlausibleHeader(source->type, source->bytes))
        return nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(loaderName, nullptr);
    if (loader == nullptr)
        return nullptr;
    // Connected before the first write, since the loader emits both signals from within its write
    // or close calls.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &state);
    g_signal_connect(loader, "area-prepared", G_CALLBACK(OnAreaPrepared), &state);
    bool ok = true;
    const bool header = state.mode == LoadMode::Header;
    // For the header the bytes go in small pieces first, so that a small image is not decoded
    // whole before its loader tells its size; a PNG image's first piece ends where its data starts.
    constexpr size_t kLargestChunk = 64 * 1024;
    size_t chunk = kLargestChunk;
    if (header) {
        const size_t before = source->type == kUTTypePNG ? PngBytesBeforeData(source->bytes) : 0;
        // Pieces double from here: 512, 1024, 2048 and so on up to 65,536 bytes.
        chunk = before != 0 ? before : 512;
    }
    // A refusal or a failed write ends the feeding at once; a header load also ends when the
    // pixbuf is prepared.
    for (size_t offset = 0; offset < source->bytes.size() && ok && !state.refused && !(header && state.prepared);) {
        size_t count = std::min(chunk, source->bytes.size() - offset);
        ok = gdk_pixbuf_loader_write(loader, source->bytes.data() + offset, count, nullptr);
        offset += count;
        chunk = std::min(2 * chunk, kLargestChunk);
    }
    // A loader that decodes only when closed (TIFF) prepares its picture then.
    GdkPixbuf* pixbuf = nullptr;
    // Taken before the close, because a header load stops in the middle of the data and its close
    // may well fail.
    if (header && ok && !state.refused && state.prepared)
        pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader drops its own reference when it is released, so the caller needs one.
    if (pixbuf != nullptr)
        g_object_ref(pixbuf);
    // A loader must be closed before its last reference goes, also after an error.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    // The refusal is tested again, as the size callback may have run during the close. A whole or
    // scaled load needs a close that succeeded; a header load is content with a pixbuf prepared on
    // the way.
    if (pixbuf == nullptr && ok && !state.refused && (closed || (header && state.prepared))) {
        pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        if (pixbuf != nullptr)
            g_object_ref(pixbuf);
    }
    g_object_unref(loader);
    return pixbuf;
}

// The pixbuf as an image; null when memory runs out.
CGImageRef ImageOf(GdkPixbuf* pixbuf)
{
    // Caught here so that the callers still reach their release of the pixbuf.
    try {
        return ImageIOInternal::ImageFromPixbuf(pixbuf);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Fills in the image and properties of the source on the first call; later calls return at once.
// It takes no lock, although the reference count is atomic.
void Decode(CGImageSource* source)
{
    if (source->decoded)
        return;
    // Set before the work, so that bytes that fail are not tried again.
    source->decoded = true;
    LoadState state;
    GdkPixbuf* pixbuf = Load(source, state);
    if (pixbuf == nullptr)
        return;
    source->image = ImageOf(pixbuf);
    if (source->image != nullptr) {
        source->properties.pixelWidth = CGImageGetWidth(source->image);
        source->properties.pixelHeight = CGImageGetHeight(source->image);
        source->properties.decodesWhole = true;
        source->properties.decodeWork = state.work;
        ReadResolution(pixbuf, source->properties);
    }
    g_object_unref(pixbuf);
}

}  // namespace ImageIOSource

// The answer is one of the constants above and does not point into the bytes, so it stays valid
// when they are gone.
const char* CGImageSourceGetTypeOfBytes(const void* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return nullptr;
    return ImageIOSource::SniffType(ImageIOSource::Head{static_cast<const uint8_t*>(bytes), length});
}

// Bytes of unknown type still give a source; its type is null, no loader is found for it, and its
// decodes give no image.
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

// The last release frees the source and drops its reference to the kept image. An image handed out
// earlier has a reference of its own and lives on.
void CGImageSourceRelease(CGImageSourceRef source)
{
    if (source == nullptr || --source->references > 0)
        return;
    CGImageRelease(source->image);
    delete source;
}

const char* CGImageSourceGetType(CGImageSourceRef source) { return source != nullptr ? source->type : nullptr; }

// Each call hands out the same kept image with one more reference, which the caller must release.
CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index)
{
    if (source == nullptr || index != 0)
        return nullptr;
    ImageIOSource::Decode(source);
    return CGImageRetain(source->image);
}

// The result belongs to the caller and is not kept in the source, so a second call decodes again.
CGImageRef CGImageSourceCreateScaledImageAtIndex(CGImageSourceRef source, size_t index, size_t width, size_t height)
{
    if (source == nullptr || index != 0 || width == 0 || height == 0)
        return nullptr;
    size_t pngWidth = 0, pngHeight = 0;
    bool interlaced = true;
    // A PNG image above the whole-decode limit is settled here and does not reach the loader. One
    // of 8000 × 4000 has 32,000,000 pixels, a sixty-fourth of which is 500,000, so it goes on if
    // it is not interlaced and the target fits. Smaller ones are decoded by the loader and then
    // scaled.
    if (source->type == kUTTypePNG && ImageIOInternal::ReadPngHeader(source->bytes, pngWidth, pngHeight, interlaced)
        && pngWidth * pngHeight > kCGImageSourceMaximumPixels) {
        if (interlaced || pngWidth * pngHeight / 64 > kCGImageSourceMaximumPixels
            || !ImageIOSource::WithinSides(width, height) || width * height > kCGImageSourceMaximumPixels)
            return nullptr;
        return ImageIOInternal::DecodePngScaled(source->bytes, width, height);
    }
    ImageIOSource::LoadState state;
    state.mode = ImageIOSource::LoadMode::Scaled;
    state.targetWidth = width;
    state.targetHeight = height;
    GdkPixbuf* pixbuf = ImageIOSource::Load(source, state);
    if (pixbuf == nullptr)
        return nullptr;
    CGImageRef image = ImageIOSource::ImageOf(pixbuf);
    g_object_unref(pixbuf);
    return image;
}

bool CGImageSourceCopyHeaderPropertiesAtIndex(CGImageSourceRef source, size_t index, CGImageSourceProperties* properties)
{
    if (source == nullptr || index != 0)
        return false;
    // An earlier whole decode has left its properties, so no loader is run.
    if (source->decoded)
        return CGImageSourceCopyPropertiesAtIndex(source, index, properties);
    ImageIOSource::LoadState state;
    state.mode = ImageIOSource::LoadMode::Header;
    GdkPixbuf* pixbuf = ImageIOSource::Load(source, state);
    // No pixbuf is a failure unless the loader was stopped on purpose after telling the size of a
    // large PNG image.
    if (pixbuf == nullptr && !state.sizeOnly)
        return false;
    if (properties != nullptr) {
        *properties = CGImageSourceProperties{};
        // Taken from the state, as the pixbuf may have been prepared at an eighth of each side.
        properties->pixelWidth = state.width;
        properties->pixelHeight = state.height;
        properties->decodesWhole = state.decodesWhole;
        properties->decodeWork = state.work;
        // Without a pixbuf the resolution stays at 72 and is marked as not found.
        if (pixbuf != nullptr)
            ImageIOSource::ReadResolution(pixbuf, *properties);
    }
    if (pixbuf != nullptr)
        g_object_unref(pixbuf);
    return true;
}

// Costs a whole decode on first use, unlike the header variant, and fails for pictures too large
// for one. The properties may be null when just the success matters.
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
