/*
 * Pixels are copied between GdkPixbuf's layout and Quartz images, 8 bits per component in both
 * directions. Going to Quartz, the rows are packed without padding and handed to a data provider.
 * Coming back, the position of each component is first worked out from the image's alpha and
 * byte-order flags, then one loop writes RGBA and divides out premultiplied alpha. Both results
 * own their pixels and belong to the caller, and the source is left unchanged.
 */
#include "ImageIOInternal.h"

#include <Quartz/CGColor.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace ImageIOInternal {

CGImageRef ImageFromPixbuf(GdkPixbuf* pixbuf)
{
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        return nullptr;
    const size_t width = static_cast<size_t>(gdk_pixbuf_get_width(pixbuf));
    const size_t height = static_cast<size_t>(gdk_pixbuf_get_height(pixbuf));
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const size_t channels = static_cast<size_t>(gdk_pixbuf_get_n_channels(pixbuf));
    // Guards the packing below, which relies on exactly 3 or 4 bytes per pixel and at least one
    // row.
    if (channels != (alpha ? 4u : 3u) || width == 0 || height == 0)
        return nullptr;
    const size_t rowBytes = width * channels;
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<uint8_t> tight(rowBytes * height);
    // Rows of a pixbuf may be padded: 5 RGB pixels take 15 bytes but commonly a stride of 16.
    // Copying only rowBytes also avoids reading padding after the last row, which a pixbuf need
    // not have.
    for (size_t y = 0; y < height; ++y)
        std::memcpy(tight.data() + y * rowBytes, pixels + y * stride, rowBytes);
    CGDataProviderRef provider = CGDataProviderCreateTakingBytes(std::move(tight));
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGImageRef image = CGImageCreate(width, height, 8, channels * 8, rowBytes, space, alpha ? kCGImageAlphaLast : kCGImageAlphaNone,
                                     provider, nullptr, true, kCGRenderingIntentDefault);
    // The image holds its own references to the space and the provider, so the creator's are
    // dropped here.
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

GdkPixbuf* PixbufFromImage(CGImageRef image)
{
    if (image == nullptr || CGImageGetBitsPerComponent(image) != 8)
        return nullptr;
    const size_t width = CGImageGetWidth(image);
    const size_t height = CGImageGetHeight(image);
    const size_t bitsPerPixel = CGImageGetBitsPerPixel(image);
    const size_t bytesPerRow = CGImageGetBytesPerRow(image);
    const uint8_t* bytes = CGDataProviderGetBytePointer(CGImageGetDataProvider(image));
    if (bytes == nullptr)
        return nullptr;
    // Where red, green, blue and alpha lie in a pixel; -1 for no alpha.
    int red = 0, green = 1, blue = 2, alphaAt = -1;
    bool premultiplied = false;
    const CGImageAlphaInfo alpha = CGImageGetAlphaInfo(image);
    const CGBitmapInfo order = CGImageGetBitmapInfo(image) & kCGBitmapByteOrderMask;
    // A 24-bit image skips this block and keeps the defaults: red, green, blue and no alpha.
    if (bitsPerPixel == 32) {
        switch (alpha) {
        case kCGImageAlphaPremultipliedLast: case kCGImageAlphaLast: case kCGImageAlphaNoneSkipLast:
            red = 0, green = 1, blue = 2, alphaAt = 3;
            break;
        case kCGImageAlphaPremultipliedFirst: case kCGImageAlphaFirst: case kCGImageAlphaNoneSkipFirst:
            alphaAt = 0, red = 1, green = 2, blue = 3;
            break;
        default:
            return nullptr;
        }
        // A little-endian 32-bit pixel lies reversed in memory, so offset i becomes 3 - i.
        // Alpha-first 0, 1, 2, 3 for A, R, G, B turns into blue 0, green 1, red 2, alpha 3.
        if (order == kCGBitmapByteOrder32Little) {
            red = 3 - red, green = 3 - green, blue = 3 - blue, alphaAt = 3 - alphaAt;
        }
        premultiplied = alpha == kCGImageAlphaPremultipliedLast || alpha == kCGImageAlphaPremultipliedFirst;
        // Must follow the reversal: 3 - (-1) would give 4, an offset in the next pixel.
        if (alpha == kCGImageAlphaNoneSkipLast || alpha == kCGImageAlphaNoneSkipFirst)
            alphaAt = -1;
    } else if (bitsPerPixel != 24) {
        return nullptr;
    }
    const size_t step = bitsPerPixel / 8;
    // Made with alpha even for opaque images, so the loop can write 4 bytes per pixel throughout.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width), static_cast<int>(height));
    if (pixbuf == nullptr)
        return nullptr;
    guint8* out = gdk_pixbuf_get_pixels(pixbuf);
    const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = bytes + y * bytesPerRow;
        guint8* target = out + y * stride;
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* pixel = row + x * step;
            unsigned a = alphaAt >= 0 ? pixel[alphaAt] : 255u;
            unsigned r = pixel[red], g = pixel[green], b = pixel[blue];
            // Colour is divided by alpha with rounding: 64 at alpha 128 gives (64 × 255 + 64) /
            // 128 = 128. Alpha 0 would divide by zero and 255 changes nothing, so both are passed
            // over. The cap at 255 catches colours larger than their alpha, which would not fit a
            // byte.
            if (premultiplied && a != 0 && a != 255) {
                r = std::min(255u, (r * 255u + a / 2) / a);
                g = std::min(255u, (g * 255u + a / 2) / a);
                b = std::min(255u, (b * 255u + a / 2) / a);
            }
            target[x * 4] = static_cast<guint8>(r);
            target[x * 4 + 1] = static_cast<guint8>(g);
            target[x * 4 + 2] = static_cast<guint8>(b);
            target[x * 4 + 3] = static_cast<guint8>(a);
        }
    }
    return pixbuf;
}

}  // namespace ImageIOInternal
