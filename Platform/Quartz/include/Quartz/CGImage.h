// Bitmap images of the Quartz stand-in: 8 bits per component, RGB with or without alpha, rows of a
// given length in bytes, the first row at the top of the picture.
#pragma once

#include <Quartz/CGColor.h>
#include <cstdint>
#include <vector>

struct CGDataProvider;
typedef CGDataProvider* CGDataProviderRef;
struct CGImage;
typedef CGImage* CGImageRef;

enum CGImageAlphaInfo : uint32_t {
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6
};

// The alpha info in the low bits; the byte order of 32-bit pixels above them. With the default or
// the big-endian order the components lie in memory in the order the alpha info names; little-endian
// reverses the four bytes.
typedef uint32_t CGBitmapInfo;
inline constexpr CGBitmapInfo kCGBitmapAlphaInfoMask = 0x1F;
inline constexpr CGBitmapInfo kCGBitmapByteOrderMask = 0x7000;
inline constexpr CGBitmapInfo kCGBitmapByteOrderDefault = 0;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Little = 2 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Big = 4 << 12;

enum CGColorRenderingIntent : int { kCGRenderingIntentDefault = 0 };

// The largest width or height of a bitmap image or bitmap context, in pixels.
inline constexpr size_t kCGBitmapMaximumDimension = 32767;

// A copy of the bytes; starts with one reference.
CGDataProviderRef CGDataProviderCreateWithBytes(const void* bytes, size_t length);
// Takes the bytes over without copying them; starts with one reference.
CGDataProviderRef CGDataProviderCreateTakingBytes(std::vector<uint8_t>&& bytes);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);
const uint8_t* CGDataProviderGetBytePointer(CGDataProviderRef provider);
size_t CGDataProviderGetLength(CGDataProviderRef provider);

// 8 bits per component, 24 bits per pixel without alpha or 32 with it (or a skipped byte). Null
// when the numbers do not describe such a bitmap, a dimension is 0 or above the maximum, or the
// provider holds fewer than bytesPerRow × height bytes. decode is not supported and must be null.
CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
size_t CGImageGetBitsPerComponent(CGImageRef image);
size_t CGImageGetBitsPerPixel(CGImageRef image);
size_t CGImageGetBytesPerRow(CGImageRef image);
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);
CGDataProviderRef CGImageGetDataProvider(CGImageRef image);
bool CGImageGetShouldInterpolate(CGImageRef image);
