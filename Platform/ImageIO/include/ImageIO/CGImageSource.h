// Image sources of the Image I/O stand-in: the type of encoded bytes, told from the bytes alone,
// and their first image decoded through GdkPixbuf. Only PNG, TIFF, JPEG, GIF, BMP and ICO are
// decoded (JPEG 2000 and SVG too when GdkPixbuf has a loader for them, SVG drawn at its own
// size); PDF is recognised but not decoded here. Images above the size limits are not decoded.
#pragma once

#include <Quartz/CGImage.h>

#include <cstddef>

extern const char* const kUTTypePNG;
extern const char* const kUTTypeTIFF;
extern const char* const kUTTypeJPEG;
extern const char* const kUTTypeJPEG2000;
extern const char* const kUTTypeGIF;
extern const char* const kUTTypeBMP;
extern const char* const kUTTypeICO;
extern const char* const kUTTypePDF;
extern const char* const kUTTypeSVG;
// The pasteboard's name of TIFF data.
extern const char* const NSTIFFPboardType;

// The largest number of pixels of an image that is decoded whole, or made by decoding (its sides
// are limited by kCGBitmapMaximumDimension). A JPEG image up to 64 times larger is decoded only
// scaled down by a power of two, to at most this many pixels.
inline constexpr size_t kCGImageSourceMaximumPixels = 16u * 1024u * 1024u;
// A progressive JPEG image decodes every scan over the whole picture: its pixels times its scans
// may not pass this.
inline constexpr size_t kCGImageSourceMaximumScanWork = 256u * 1024u * 1024u;

struct CGImageSource;
typedef CGImageSource* CGImageSourceRef;

// The type identifier the bytes would have in a source, without copying them; null when unknown.
const char* CGImageSourceGetTypeOfBytes(const void* bytes, size_t length);
// A source over a copy of the bytes; starts with one reference.
CGImageSourceRef CGImageSourceCreateWithBytes(const void* bytes, size_t length);
CGImageSourceRef CGImageSourceRetain(CGImageSourceRef source);
void CGImageSourceRelease(CGImageSourceRef source);
// The type identifier of the bytes; null when they are of no known type.
const char* CGImageSourceGetType(CGImageSourceRef source);
// The image at the index (only 0 here), RGB or RGBA with alpha not premultiplied; null when the
// bytes do not decode, the image is too large or memory runs out.
CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index);
// The image at the index decoded to width × height pixels (JPEG images decode scaled down by the
// decoder; the others decode whole, then are scaled); null as above, or when a side is 0.
CGImageRef CGImageSourceCreateScaledImageAtIndex(CGImageSourceRef source, size_t index, size_t width, size_t height);

struct CGImageSourceProperties {
    size_t pixelWidth = 0;
    size_t pixelHeight = 0;
    // Whether the image is small enough to decode whole; when not, it decodes only scaled down.
    bool decodesWhole = true;
    // The work of decoding it at any size: its pixels times its scans for a JPEG image (each
    // scan goes over the whole picture), its pixels for the others.
    size_t decodeWork = 0;
    bool hasResolution = false;
    float dpiWidth = 72.0f;
    float dpiHeight = 72.0f;
};
// The properties of the image at the index; false when it does not decode.
bool CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, size_t index, CGImageSourceProperties* properties);
// The properties of the image at the index from the bytes before its pixels, which are not
// decoded (TIFF images excepted); false when they cannot be read or the image cannot be decoded
// within the limits, whole or scaled down.
bool CGImageSourceCopyHeaderPropertiesAtIndex(CGImageSourceRef source, size_t index, CGImageSourceProperties* properties);
