// Comparing drawn pixels: bitmaps of 8-bit RGBA (premultiplied, as the bitmap canvases draw
// them), the number of pixels that differ by more than a tolerance, and golden PNG files that the
// comparison reads, or writes when TL_WRITE_GOLDEN_IMAGES=1.
#pragma once

#include <ImageIO/CGImageDestination.h>
#include <ImageIO/CGImageSource.h>
#include <Quartz/CGColor.h>
#include <Quartz/CGContext.h>
#include <Quartz/CGImage.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

struct TestBitmap {
    int width = 0;
    int height = 0;
    // Rows of 4 × width bytes from the top.
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

inline TestBitmap CopyBitmap(const uint8_t* pixels, int width, int height, size_t bytesPerRow)
{
    TestBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + y * bytesPerRow, static_cast<size_t>(width) * 4, bitmap.rgba.begin() + static_cast<size_t>(y) * width * 4);
    return bitmap;
}

struct PixelDifference {
    bool sameSize = false;
    // Pixels with a channel that differs by more than the tolerance.
    int differing = 0;
    // The largest difference of any channel.
    int largest = 0;
};

inline PixelDifference ComparePixels(const TestBitmap& a, const TestBitmap& b, int tolerance)
{
    PixelDifference result;
    result.sameSize = a.width == b.width && a.height == b.height;
    if (!result.sameSize)
        return result;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c)
            most = std::max(most, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        result.largest = std::max(result.largest, most);
        if (most > tolerance)
            ++result.differing;
    }
    return result;
}

inline bool WritePng(const TestBitmap& bitmap, const std::string& path)
{
    std::vector<uint8_t> copy = bitmap.rgba;
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(copy.data(), bitmap.width, bitmap.height, 8, bitmap.width * 4u, space,
                                                 kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(space);
    if (context == nullptr)
        return false;
    CGImageRef image = CGBitmapContextCreateImage(context);
    CGContextRelease(context);
    std::vector<uint8_t> png;
    const bool encoded = image != nullptr && CGImageDestinationEncode(image, "public.png", 72, 72, png);
    CGImageRelease(image);
    if (!encoded)
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// An empty bitmap when the bytes cannot be read as a picture.
inline TestBitmap DecodePicture(const std::vector<uint8_t>& bytes)
{
    TestBitmap bitmap;
    if (bytes.empty())
        return bitmap;
    CGImageSourceRef source = CGImageSourceCreateWithBytes(bytes.data(), bytes.size());
    CGImageRef image = source ? CGImageSourceCreateImageAtIndex(source, 0) : nullptr;
    if (source)
        CGImageSourceRelease(source);
    if (image == nullptr)
        return bitmap;
    bitmap.width = static_cast<int>(CGImageGetWidth(image));
    bitmap.height = static_cast<int>(CGImageGetHeight(image));
    bitmap.rgba.assign(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(bitmap.rgba.data(), bitmap.width, bitmap.height, 8, bitmap.width * 4u,
                                                 space, kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(space);
    if (context != nullptr) {
        CGContextDrawImage(context, CGRectMake(0, 0, bitmap.width, bitmap.height), image);
        CGContextRelease(context);
    }
    CGImageRelease(image);
    return bitmap;
}

// An empty bitmap when the file cannot be read as a picture.
inline TestBitmap ReadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return DecodePicture(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// Compares with the golden picture of that path; with TL_WRITE_GOLDEN_IMAGES=1 writes it first.
// An empty message when at most `allowed` pixels differ by more than the tolerance.
inline std::string CompareWithGolden(const TestBitmap& bitmap, const std::string& path, int tolerance, int allowed)
{
    const char* write = std::getenv("TL_WRITE_GOLDEN_IMAGES");
    if (write != nullptr && std::string(write) == "1" && !WritePng(bitmap, path))
        return "cannot write " + path;
    const TestBitmap golden = ReadPng(path);
    if (golden.width == 0)
        return "no golden picture " + path + " (write it with TL_WRITE_GOLDEN_IMAGES=1)";
    const PixelDifference difference = ComparePixels(bitmap, golden, tolerance);
    if (!difference.sameSize)
        return "size differs from " + path;
    if (difference.differing > allowed)
        return std::to_string(difference.differing) + " pixels differ from " + path + " (largest difference " +
               std::to_string(difference.largest) + ")";
    return {};
}

}  // namespace TestSupport
