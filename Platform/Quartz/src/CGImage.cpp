/*
 * Holds reference-counted pixel data and images, and converts an image to a Cairo surface when it
 * is first needed. A data provider owns a byte buffer, and an image keeps a reference to its
 * provider and colour space plus the layout facts checked at creation. ImageSurface relies on
 * those checks to read the buffer without testing bounds again, then caches the surface in the
 * image. Releasing the last image reference frees the surface and drops both held references.
 */
#include "QuartzInternal.h"

#include <cstring>
#include <utility>

struct CGDataProvider {
    // Starts at 1 for the creator, which must balance it with one release.
    std::atomic<int> refs{1};
    std::vector<uint8_t> bytes;
};

struct CGImage {
    std::atomic<int> refs{1};
    size_t width = 0, height = 0, bitsPerPixel = 0, bytesPerRow = 0;
    CGBitmapInfo info = 0;
    bool interpolate = true;
    // The image holds its own reference to the colour space and provider, and owns the surface.
    // The surface stays null until ImageSurface succeeds.
    CGColorSpaceRef space = nullptr;
    CGDataProviderRef provider = nullptr;
    cairo_surface_t* surface = nullptr;
};

// Copies the bytes, so the caller may free its buffer afterwards. Null is accepted with length 0
// and gives an empty provider.
CGDataProviderRef CGDataProviderCreateWithBytes(const void* bytes, size_t length)
{
    if (bytes == nullptr && length != 0)
        return nullptr;
    CGDataProvider* provider = new CGDataProvider;
    if (length != 0)
        provider->bytes.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
    return provider;
}

// Moves the vector's storage into the provider, avoiding the copy made by
// CGDataProviderCreateWithBytes.
CGDataProviderRef CGDataProviderCreateTakingBytes(std::vector<uint8_t>&& bytes)
{
    CGDataProvider* provider = new CGDataProvider;
    provider->bytes = std::move(bytes);
    return provider;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider)
{ return QuartzInternal::RetainObject(provider); }

void CGDataProviderRelease(CGDataProviderRef provider)
{
    if (QuartzInternal::DropReference(provider))
        delete provider;
}

// The pointer refers to the provider's own storage, so it is valid just as long as the provider
// is.
const uint8_t* CGDataProviderGetBytePointer(CGDataProviderRef provider)
{
    return provider != nullptr ? provider->bytes.data() : nullptr;
}

size_t CGDataProviderGetLength(CGDataProviderRef provider) { return provider != nullptr ? provider->bytes.size() : 0; }

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent)
{
    // Decode arrays and component sizes other than 8 bits are unsupported. Refusing a zero height
    // here also protects the division by height below.
    if (provider == nullptr || space == nullptr || decode != nullptr || bitsPerComponent != 8 || width == 0 ||
        height == 0 || width > kCGBitmapMaximumDimension || height > kCGBitmapMaximumDimension)
        return nullptr;
    CGBitmapInfo alpha = bitmapInfo & kCGBitmapAlphaInfoMask;
    QuartzInternal::PixelLayout layout;
    // 24-bit pixels are accepted only as plain RGB without alpha or a byte-order flag. For 32
    // bits, PixelLayoutFor decides; its layout is discarded here and worked out again from the
    // stored flags when the surface is built.
    if (bitsPerPixel == 24) {
        if (alpha != kCGImageAlphaNone || (bitmapInfo & kCGBitmapByteOrderMask) != 0)
            return nullptr;
    } else if (bitsPerPixel != 32 || !QuartzInternal::PixelLayoutFor(bitmapInfo, layout)) {
        return nullptr;
    }
    size_t bytesPerPixel = bitsPerPixel / 8;
    // The division tests for overflow before bytesPerRow * height is computed. Each row needs its
    // full stride, including the last: 10 pixels of 24 bits need at least 30 bytes per row, and 4
    // rows of stride 32 need 128 bytes.
    if (bytesPerRow < width * bytesPerPixel || bytesPerRow > SIZE_MAX / height ||
        CGDataProviderGetLength(provider) < bytesPerRow * height)
        return nullptr;
    CGImage* image = new CGImage;
    image->width = width;
    image->height = height;
    image->bitsPerPixel = bitsPerPixel;
    image->bytesPerRow = bytesPerRow;
    image->info = bitmapInfo;
    image->interpolate = shouldInterpolate;
    image->space = CGColorSpaceRetain(space);
    image->provider = CGDataProviderRetain(provider);
    return image;
}

CGImageRef CGImageRetain(CGImageRef image)
{ return QuartzInternal::RetainObject(image); }

void CGImageRelease(CGImageRef image)
{
    // Only the final release goes on to tear down what the image holds.
    if (!QuartzInternal::DropReference(image))
        return;
    if (image->surface != nullptr)
        cairo_surface_destroy(image->surface);
    CGDataProviderRelease(image->provider);
    CGColorSpaceRelease(image->space);
    delete image;
}

size_t CGImageGetWidth(CGImageRef image) { return image != nullptr ? image->width : 0; }
size_t CGImageGetHeight(CGImageRef image) { return image != nullptr ? image->height : 0; }
// Constant because CGImageCreate refuses anything but 8 bits per component.
size_t CGImageGetBitsPerComponent(CGImageRef image) { return image != nullptr ? 8 : 0; }
size_t CGImageGetBitsPerPixel(CGImageRef image) { return image != nullptr ? image->bitsPerPixel : 0; }
size_t CGImageGetBytesPerRow(CGImageRef image) { return image != nullptr ? image->bytesPerRow : 0; }
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image) { return image != nullptr ? image->info : 0; }
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image)
{
    return image != nullptr ? static_cast<CGImageAlphaInfo>(image->info & kCGBitmapAlphaInfoMask) : kCGImageAlphaNone;
}
// The returned reference is borrowed; a caller that keeps it beyond the image's life must retain
// it.
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image) { return image != nullptr ? image->space : nullptr; }
CGDataProviderRef CGImageGetDataProvider(CGImageRef image) { return image != nullptr ? image->provider : nullptr; }
bool CGImageGetShouldInterpolate(CGImageRef image) { return image != nullptr && image->interpolate; }

namespace QuartzInternal {

// Returns the image's cached surface, building it on the first call. The image keeps ownership, so
// callers must not destroy it. A failure is not cached, and a later call tries again.
cairo_surface_t* ImageSurface(CGImageRef image)
{
    if (image == nullptr)
        return nullptr;
    if (image->surface != nullptr)
        return image->surface;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image->width), static_cast<int>(image->height));
    // Cairo reports failure through an error surface rather than a null pointer, so the status is
    // checked.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    uint8_t* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* source = CGDataProviderGetBytePointer(image->provider);
    // Default for 24-bit data: bytes 0, 1 and 2 are red, green and blue, and alpha index -1 means
    // opaque.
    PixelLayout layout{0, 1, 2, -1, true};
    size_t step = 3;
    if (image->bitsPerPixel == 32) {
        PixelLayoutFor(image->info, layout);
        step = 4;
    }
    for (size_t y = 0; y < image->height; ++y) {
        const uint8_t* in = source + y * image->bytesPerRow;
        // Cairo chooses its own stride, which can differ from the source's, so both rows are
        // located separately.
        uint32_t* out = reinterpret_cast<uint32_t*>(pixels + y * static_cast<size_t>(stride));
        for (size_t x = 0; x < image->width; ++x, in += step) {
            uint32_t a = layout.alpha >= 0 ? in[layout.alpha] : 255;
            uint32_t r = in[layout.red], g = in[layout.green], b = in[layout.blue];
            // ARGB32 stores colour multiplied by alpha. Adding 127 rounds to nearest: 200 at alpha
            // 128 becomes 25727 / 255 = 100. Opaque pixels need no change.
            if (!layout.premultiplied && a != 255) {
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            } else if (layout.premultiplied) {
                // A premultiplied colour may not exceed its alpha, so inconsistent input is
                // clamped: 200 at alpha 128 becomes 128.
                r = r > a ? a : r;
                g = g > a ? a : g;
                b = b > a ? a : b;
            }
            // Written as a whole native-endian word, as ARGB32 defines it, so no byte-order case
            // is needed.
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    // Tells Cairo that the pixels were changed behind its back; the flush above is the matching
    // step before direct access.
    cairo_surface_mark_dirty(surface);
    image->surface = surface;
    return surface;
}

}  // namespace QuartzInternal
