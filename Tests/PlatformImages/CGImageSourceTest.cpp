/*
 * Checks reading, scaling and writing pictures, and the icons built on their content types, with
 * small pictures made in memory. Bytes go into an image source, which names their type from the
 * content and then gives an image, a scaled image or just the header's properties; PixelAt
 * compares the result pixel by pixel. Several tests take a valid file and change a few bytes, so
 * that one claim or one stretch of data is wrong and the decoder must refuse it. Sources and
 * images are counted references, which the tests release once they are done with them.
 */
#include "ImageIO/CGImageDestination.h"
#include "ImageIO/CGImageSource.h"
#include "ImageIO/IconServices.h"
#include "TestImages.h"

#include <Quartz/CGColor.h>
#include <Quartz/CGContext.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

// Initialised with the program's other static objects, so the call is made before main starts the
// tests.
static const bool s_platformImagesUserDataIgnored = TestSupport::IgnoreUserData();

namespace PlatformImagesTest {

// The pixel at (x, y) from the top of the image as 0xRRGGBBAA, alpha not premultiplied.
uint32_t PixelAt(CGImageRef image, size_t x, size_t y)
{
    // Rows are stepped by the image's bytes per row and not by width times pixel size, because
    // rows may be padded.
    const uint8_t* bytes = CGDataProviderGetBytePointer(CGImageGetDataProvider(image)) + y * CGImageGetBytesPerRow(image);
    const size_t step = CGImageGetBitsPerPixel(image) / 8;
    const uint8_t* p = bytes + x * step;
    // A pixel of three bytes has no alpha and reads as opaque, so pure red gives 0xFF0000FF in
    // either layout. The first byte is cast before its shift because 255 << 24 doesn't fit a
    // signed int.
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | (step == 4 ? p[3] : 255u);
}

// Returns the first image, which the caller must release, or null if the bytes don't decode.
// Properties are asked for even when there is no image, and the result of that call is dropped, so
// a test that cares about failure has to call the source itself.
CGImageRef Decode(const std::vector<uint8_t>& bytes, CGImageSourceProperties* properties = nullptr)
{
    CGImageSourceRef source = CGImageSourceCreateWithBytes(bytes.data(), bytes.size());
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0);
    if (properties != nullptr)
        CGImageSourceCopyPropertiesAtIndex(source, 0, properties);
    // The image is used after this, so it must not depend on the source staying alive.
    CGImageSourceRelease(source);
    return image;
}

// The returned pointer is read after its source is released, so the type names must outlive the
// source. Null means an unknown type.
const char* TypeOf(const std::vector<uint8_t>& bytes)
{
    CGImageSourceRef source = CGImageSourceCreateWithBytes(bytes.data(), bytes.size());
    const char* type = CGImageSourceGetType(source);
    CGImageSourceRelease(source);
    return type;
}

}  // namespace PlatformImagesTest

using PlatformImagesTest::Decode;
using PlatformImagesTest::PixelAt;
using PlatformImagesTest::TypeOf;

TEST(CGImageSourceTest, TheTypeComesFromTheFirstBytes)
{
    // Follows the signature with zeros, 32 unless told otherwise, so that a case is not refused
    // just for being short. The padding matters: "BM" with 32 zeros is a BMP, while "BM" with 2 is
    // nothing.
    auto bytes = [](std::initializer_list<int> values, size_t padding = 32) {
        std::vector<uint8_t> out;
        for (int v : values)
            out.push_back(static_cast<uint8_t>(v));
        out.resize(out.size() + padding, 0);
        return out;
    };
    auto text = [](const std::string& value) { return std::vector<uint8_t>(value.begin(), value.end()); };
    struct Case {
        std::vector<uint8_t> bytes;
        const char* type;
    };
    // The two icon cases differ in one byte, the number of pictures in the header: with 1 it is an
    // ICO, with 0 it has no type.
    const Case cases[] = {
        {TestSupport::MakePng(1, 1, {0xFF0000FF}), kUTTypePNG},
        {bytes({0xFF, 0xD8, 0xFF, 0xE0}), kUTTypeJPEG},
        {bytes({'I', 'I', 42, 0}), kUTTypeTIFF},
        {bytes({'M', 'M', 0, 42}), kUTTypeTIFF},
        {TestSupport::MakeGif(), kUTTypeGIF},
        {bytes({'B', 'M'}), kUTTypeBMP},
        {bytes({0, 0, 1, 0, 1, 0}), kUTTypeICO},
        {bytes({0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'}), kUTTypeJPEG2000},
        {bytes({'%', 'P', 'D', 'F', '-', '1', '.', '4'}), kUTTypePDF},
        // SVG text: its root element after the prologue, whatever comes before it.
        {bytes({'<', 's', 'v', 'g', ' '}), kUTTypeSVG},
        {text("\xEF\xBB\xBF \n<?xml version=\"1.0\"?>\n<!-- drawn -->\n<!DOCTYPE svg>\n<svg>"), kUTTypeSVG},
        {text("<svg/>"), kUTTypeSVG},
        // Other XML, an element that only begins with "svg", or a root element before it.
        {text("<?xml version=\"1.0\"?><html><svg>"), nullptr},
        {text("<svgx>"), nullptr},
        {text("x<svg>"), nullptr},
        // A QuickDraw picture (512 bytes of header, then its size and frame) and anything else
        // are no known type.
        {bytes({}, 600), nullptr},
        {bytes({0, 0, 1, 0, 0, 0}), nullptr},
        {bytes({'B', 'M'}, 2), nullptr},
    };
    for (const Case& c : cases) {
        // EXPECT_STREQ treats two null pointers as equal and null as different from any text, so
        // the unknown types need no separate check. Both ways of asking must agree.
        EXPECT_STREQ(TypeOf(c.bytes), c.type);
        EXPECT_STREQ(CGImageSourceGetTypeOfBytes(c.bytes.data(), c.bytes.size()), c.type);
    }
    // Null bytes or a length of 0 give no source at all, unlike unknown bytes, which give a source
    // without a type.
    EXPECT_EQ(CGImageSourceCreateWithBytes(nullptr, 4), nullptr);
    EXPECT_EQ(CGImageSourceCreateWithBytes("x", 0), nullptr);
}

TEST(CGImageSourceTest, SvgDrawsAtItsOwnSize)
{
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
                            "<rect width=\"3\" height=\"4\" fill=\"#0000ff\"/></svg>";
    CGImageSourceProperties properties;
    CGImageRef image = Decode(std::vector<uint8_t>(svg.begin(), svg.end()), &properties);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 6u);
    EXPECT_EQ(CGImageGetHeight(image), 4u);
    // The rectangle covers columns 0 to 2 of 6, so column 1 is opaque blue and column 5 is empty.
    EXPECT_EQ(PixelAt(image, 1, 2), 0x0000FFFFu);
    // Only the alpha byte is compared, since the colour of a fully transparent pixel has no
    // meaning.
    EXPECT_EQ(PixelAt(image, 5, 2) & 0xFFu, 0u) << "outside the rectangle nothing is drawn";
    CGImageRelease(image);
    // A drawing larger than the limits is not decoded.
    const std::string huge = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\"/>";
    EXPECT_EQ(Decode(std::vector<uint8_t>(huge.begin(), huge.end())), nullptr);
}

TEST(CGImageSourceTest, DecodesPixelsAndResolution)
{
    // Pixels are given row by row as 0xRRGGBBAA: half-transparent red and green on top, blue and
    // fully transparent white below.
    std::vector<uint8_t> png = TestSupport::MakePng(2, 2, {0xFF000080, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF00}, 144);
    CGImageSourceProperties properties;
    CGImageRef image = Decode(png, &properties);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 2u);
    EXPECT_EQ(CGImageGetHeight(image), 2u);
    // Alpha is kept apart from the colour, so the half-transparent red still reads FF in its red
    // byte; premultiplied it would be about 80.
    EXPECT_EQ(CGImageGetAlphaInfo(image), kCGImageAlphaLast);
    EXPECT_EQ(PixelAt(image, 0, 0), 0xFF000080u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(image, 0, 1), 0x0000FFFFu);
    EXPECT_TRUE(properties.hasResolution);
    // PNG stores resolution as whole pixels per metre. 144 dpi is 5669.3, and 5669 converts back
    // to 143.99, so an exact 144 means the reader rounds.
    EXPECT_FLOAT_EQ(properties.dpiWidth, 144.0f);
    EXPECT_FLOAT_EQ(properties.dpiHeight, 144.0f);
    CGImageRelease(image);

    CGImageSourceProperties plain;
    CGImageRef noResolution = Decode(TestSupport::MakePng(1, 1, {0}), &plain);
    ASSERT_NE(noResolution, nullptr);
    // Without a stored resolution the dpi still reads 72, so only hasResolution tells a default
    // from a picture that really says 72.
    EXPECT_FALSE(plain.hasResolution);
    EXPECT_FLOAT_EQ(plain.dpiWidth, 72.0f);
    CGImageRelease(noResolution);

    CGImageRef gif = Decode(TestSupport::MakeGif());
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(CGImageGetWidth(gif), 1u);
    CGImageRelease(gif);
}

TEST(CGImageSourceTest, DamagedAndOversizedPicturesDoNotDecode)
{
    std::vector<uint8_t> png = TestSupport::MakePng(8, 8, std::vector<uint32_t>(64, 0xFF0000FF));
    // The first input stops at 40 bytes: the signature and header chunk take 8 + 25 = 33, so the
    // size is readable but the pixels are missing. 40000 x 1 is few pixels and can only fail on
    // its side, while 20000 x 20000 is 400 million pixels.
    std::vector<std::vector<uint8_t>> inputs = {
        std::vector<uint8_t>(png.begin(), png.begin() + 40),
        TestSupport::MakePngHeaderClaiming(40000, 1),      // a side above the limit
        TestSupport::MakePngHeaderClaiming(20000, 20000),  // too many pixels
        TestSupport::MakePngHeaderClaiming(0, 10),
        {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3},
        {'%', 'P', 'D', 'F', '-', '1'},                     // recognised, decoded elsewhere
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        CGImageSourceProperties properties;
        CGImageSourceRef source = CGImageSourceCreateWithBytes(inputs[i].data(), inputs[i].size());
        EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 0), nullptr);
        // These properties are refused along with the image, so a caller can't take a size or
        // resolution from a picture that failed.
        EXPECT_FALSE(CGImageSourceCopyPropertiesAtIndex(source, 0, &properties));
        CGImageSourceRelease(source);
    }
}

TEST(CGImageDestinationTest, EveryWritableTypeReadsBack)
{
    // All six are opaque, so a format that stores no alpha can still give them back exactly.
    std::vector<uint32_t> pixels = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x808080FF, 0xFFFFFFFF, 0x000000FF};
    CGImageRef image = Decode(TestSupport::MakePng(3, 2, pixels));
    ASSERT_NE(image, nullptr);
    for (const std::string& type : CGImageDestinationCopyTypeIdentifiers()) {
        SCOPED_TRACE(type);
        std::vector<uint8_t> encoded;
        ASSERT_TRUE(CGImageDestinationEncode(image, type.c_str(), 144, 144, encoded));
        EXPECT_EQ(std::string(TypeOf(encoded)), type);
        CGImageSourceProperties properties;
        CGImageRef back = Decode(encoded, &properties);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(CGImageGetWidth(back), 3u);
        EXPECT_EQ(CGImageGetHeight(back), 2u);
        // JPEG changes pixel values, so for it only the type, size and resolution are compared.
        const bool lossless = type != kUTTypeJPEG;
        if (lossless) {
            // Index i becomes column i % 3 and row i / 3, so pixel 4 is looked up at (1, 1).
            for (size_t i = 0; i < pixels.size(); ++i)
                EXPECT_EQ(PixelAt(back, i % 3, i / 3), pixels[i]) << i;
        }
        // Types outside these three are written without the 144 dpi and read back with the default
        // of 72.
        const bool keepsResolution = type == kUTTypePNG || type == kUTTypeJPEG || type == kUTTypeTIFF;
        EXPECT_FLOAT_EQ(properties.dpiWidth, keepsResolution ? 144.0f : 72.0f);
        CGImageRelease(back);
    }
    std::vector<uint8_t> none;
    // GIF and PDF are types a source recognises but the destination doesn't write; a refused type
    // leaves the output untouched.
    EXPECT_FALSE(CGImageDestinationEncode(image, kUTTypeGIF, 72, 72, none));
    EXPECT_FALSE(CGImageDestinationEncode(image, kUTTypePDF, 72, 72, none));
    EXPECT_TRUE(none.empty());
    CGImageRelease(image);

    // Premultiplied pixels drawn into a bitmap context come out unpremultiplied.
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    // With null data the context allocates its own pixels, and 0 bytes per row lets it choose the
    // row length.
    CGContextRef bitmap = CGBitmapContextCreate(nullptr, 2, 1, 8, 0, space, kCGImageAlphaPremultipliedLast);
    CGContextSetRGBFillColor(bitmap, 1, 0, 0, 0.5);
    CGContextFillRect(bitmap, CGRectMake(0, 0, 1, 1));
    CGImageRef drawn = CGBitmapContextCreateImage(bitmap);
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(CGImageDestinationEncode(drawn, kUTTypePNG, 72, 72, encoded));
    CGImageRef back = Decode(encoded);
    ASSERT_NE(back, nullptr);
    // Half-covered red is held as about 128, 0, 0, 128 in the bitmap. PNG wants plain colour, so
    // red is divided by alpha and returns to 255; the tolerance of 1 allows for rounding of the
    // half.
    EXPECT_NEAR(static_cast<double>(PixelAt(back, 0, 0) >> 24), 255.0, 1.0);
    EXPECT_NEAR(static_cast<double>(PixelAt(back, 0, 0) & 0xFF), 128.0, 1.0);
    // Nothing was drawn in the second pixel, so it must still be fully transparent.
    EXPECT_EQ(PixelAt(back, 1, 0) & 0xFF, 0u);
    CGImageRelease(back);
    CGImageRelease(drawn);
    CGContextRelease(bitmap);
    CGColorSpaceRelease(space);
}

TEST(IconServicesTest, IconsComeFromContentTypesAndDrawAGenericPageHeadless)
{
    struct Case {
        const char* extension;
        const char* type;
    };
    // A missing extension and an empty one both fall back to the general binary type instead of
    // giving no icon.
    const Case cases[] = {{"txt", "text/plain"}, {"png", "image/png"}, {nullptr, "application/octet-stream"}, {"", "application/octet-stream"}};
    for (const Case& c : cases) {
        IconRef icon = GetIconRefFromTypeInfo(c.extension);
        ASSERT_NE(icon, nullptr);
        EXPECT_STREQ(GetIconRefContentType(icon), c.type);
        ReleaseIconRef(icon);
    }
    // mkstemp replaces the X's in place and creates the file, which is why the path is a writable
    // array.
    char path[] = "/tmp/tl-icon-XXXXXX";
    int descriptor = mkstemp(path);
    ASSERT_GE(descriptor, 0);
    std::vector<uint8_t> png = TestSupport::MakePng(1, 1, {0});
    ASSERT_EQ(write(descriptor, png.data(), png.size()), static_cast<ssize_t>(png.size()));
    close(descriptor);
    IconRef file = GetIconRefFromFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(GetIconRefContentType(file), "image/png");  // from the bytes: the name has no extension
    std::remove(path);
    // The file is gone, so no new icon can be made for it, but the icon made earlier remains valid
    // and is drawn below.
    EXPECT_EQ(GetIconRefFromFile(path), nullptr);

    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGContextRef bitmap = CGBitmapContextCreate(nullptr, 64, 64, 8, 0, space, kCGImageAlphaPremultipliedLast);
    // The context keeps its own reference to the colour space, so this one can be released at
    // once.
    CGColorSpaceRelease(space);
    const CGRect rect = CGRectMake(0, 0, 64, 64);
    PlotIconRefInContext(bitmap, &rect, file);
    const uint8_t* data = static_cast<const uint8_t*>(CGBitmapContextGetData(bitmap));
    const size_t row = CGBitmapContextGetBytesPerRow(bitmap);
    // Reads the context's memory directly, with row 0 at the top of the picture. The values are
    // premultiplied, but the points compared are opaque white or fully empty, where that makes no
    // difference.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = data + y * row + x * 4;
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    EXPECT_EQ(pixel(32, 32), 0xFFFFFFFFu);  // the page
    EXPECT_EQ(pixel(2, 32), 0u);           // beside it
    EXPECT_EQ(pixel(49, 5), 0u);           // the folded corner, top right
    CGContextRelease(bitmap);
    ReleaseIconRef(file);
}

// Headers of every decoded type that claim a picture far above the limits give no image.
TEST(CGImageSourceTest, EveryDecoderStopsAtTheSizeLimit)
{
    // A real 4 x 4 picture is encoded in each format and then only its size fields are
    // overwritten, so the rest of the file stays well formed and the claimed size is what has to
    // be refused.
    CGImageRef small = Decode(TestSupport::MakePng(4, 4, std::vector<uint32_t>(16, 0x123456FF)));
    ASSERT_NE(small, nullptr);
    auto encoded = [&](const char* type) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(CGImageDestinationEncode(small, type, 72, 72, bytes));
        return bytes;
    };
    // Writes the lowest byte first: 30000 is 0x7530, so four bytes become 30 75 00 00. The place
    // must lie inside the vector, which is not extended.
    auto putLittle = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    std::vector<std::vector<uint8_t>> inputs;
    std::vector<uint8_t> bmp = encoded(kUTTypeBMP);
    // A BMP header keeps its width at byte 18 and its height at byte 22, four bytes each.
    putLittle(bmp, 18, 30000, 4);
    putLittle(bmp, 22, 30000, 4);
    inputs.push_back(bmp);
    std::vector<uint8_t> gif = TestSupport::MakeGif();
    // A GIF gives its size twice, for the whole screen at 6 and 8 and for the frame at 32 and 34,
    // and both are raised so that they agree. The frame's offsets depend on what MakeGif puts
    // before it and must be worked out again if that changes.
    putLittle(gif, 6, 65535, 2);
    putLittle(gif, 8, 65535, 2);
    putLittle(gif, 32, 65535, 2);
    putLittle(gif, 34, 65535, 2);
    inputs.push_back(gif);
    std::vector<uint8_t> jpeg = encoded(kUTTypeJPEG);
    // Looks for the FF C0 marker that starts a baseline frame header. Two bytes of length and one
    // of precision follow it, so the height is at i + 5 and the width at i + 7; the loop bound
    // keeps i + 8 inside the file.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 0xFF, jpeg[i + 6] = 0xD0, jpeg[i + 7] = 0xFF, jpeg[i + 8] = 0xD0;  // 65488 square
            break;
        }
    }
    inputs.push_back(jpeg);
    std::vector<uint8_t> tiff = encoded(kUTTypeTIFF);
    // The width and height entries (tags 256 and 257, type SHORT or LONG) of the first directory.
    const size_t directory = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | static_cast<size_t>(tiff[7]) << 24;
    // A directory starts with a two-byte count of its entries. It is read lowest byte first, like
    // the other fields here, so this relies on the encoder writing little-endian TIFF.
    const size_t count = tiff[directory] | tiff[directory + 1] << 8;
    for (size_t i = 0; i < count; ++i) {
        // Entries are 12 bytes each after the count: the first is at directory + 2, the second at
        // directory + 14.
        const size_t entry = directory + 2 + i * 12;
        const unsigned tag = tiff[entry] | tiff[entry + 1] << 8;
        const unsigned type = tiff[entry + 2] | tiff[entry + 3] << 8;
        // The value starts 8 bytes into the entry. Type 3 is SHORT and takes two bytes, which
        // 30000 still fits; LONG takes four.
        if (tag == 256 || tag == 257)
            putLittle(tiff, entry + 8, 30000, type == 3 ? 2 : 4);
    }
    inputs.push_back(tiff);
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        CGImageRef image = Decode(inputs[i]);
        EXPECT_EQ(image, nullptr);
        // Releasing null does nothing, so this is needed only when the expectation above fails and
        // an image did come back.
        CGImageRelease(image);
    }
    CGImageRelease(small);
}

// Pictures whose headers promise far more pixels or work than their bytes hold are refused
// before anything is allocated or decoded, whole, scaled or for their header.
TEST(CGImageSourceTest, PicturesPromisingFarMoreThanTheyHoldAreRefusedAtOnce)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"GIF of 8192 x 8192", TestSupport::MakeGifClaiming(8192, 8192)},
        {"GIF of 23843 x 1324", TestSupport::MakeGifClaiming(23843, 1324)},
        {"PNG of 8192 x 8192", TestSupport::MakePngHeaderClaiming(8192, 8192)},
        {"progressive JPEG of 4096 x 4096 in 2000 scans", TestSupport::MakeJpegClaiming(4096, 4096, 2000, true)},
        {"baseline JPEG of 32000 x 32000", TestSupport::MakeJpegClaiming(32000, 32000, 1, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the cases honest: 8192 x 8192 is over 67 million pixels, promised here by fewer
        // than 30000 bytes.
        EXPECT_LT(c.bytes.size(), 30000u);
        CGImageSourceRef source = CGImageSourceCreateWithBytes(c.bytes.data(), c.bytes.size());
        // The type is still recognised, so there is a source; the refusals come from the calls
        // made on it.
        ASSERT_NE(source, nullptr);
        CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0);
        EXPECT_EQ(image, nullptr);
        CGImageRelease(image);
        // Asking for only 64 x 64 pixels doesn't help, because the source picture would still have
        // to be worked through.
        CGImageRef scaled = CGImageSourceCreateScaledImageAtIndex(source, 0, 64, 64);
        EXPECT_EQ(scaled, nullptr);
        CGImageRelease(scaled);
        CGImageSourceProperties properties;
        // Even the header call refuses these, unlike a picture that is merely too large to decode
        // whole, whose size it still reports.
        EXPECT_FALSE(CGImageSourceCopyHeaderPropertiesAtIndex(source, 0, &properties));
        CGImageSourceRelease(source);
    }
}

// A PNG picture of 64 M pixels decodes only scaled down, one row at a time; interlaced or
// damaged, it is refused.
TEST(CGImageSourceTest, ALargePngDecodesScaledDownRowByRow)
{
    const std::vector<uint8_t> png = TestSupport::MakeBilevelPng(8192, 8192);
    CGImageSourceRef source = CGImageSourceCreateWithBytes(png.data(), png.size());
    CGImageSourceProperties header;
    ASSERT_TRUE(CGImageSourceCopyHeaderPropertiesAtIndex(source, 0, &header));
    EXPECT_EQ(header.pixelWidth, 8192u);
    EXPECT_EQ(header.pixelHeight, 8192u);
    // The header can be read although the whole picture can't be decoded; decodesWhole is how a
    // caller learns that it must ask for a scaled image.
    EXPECT_FALSE(header.decodesWhole);
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 0), nullptr);
    CGImageRef scaled = CGImageSourceCreateScaledImageAtIndex(source, 0, 1000, 600);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(CGImageGetWidth(scaled), 1000u);
    EXPECT_EQ(CGImageGetHeight(scaled), 600u);
    // Column 499 takes only black pixels, column 500 only white ones.
    EXPECT_EQ(PixelAt(scaled, 0, 0), 0x000000FFu);
    // Each column takes 8192 / 1000 = 8.192 source columns. Column 499 ends and column 500 begins
    // exactly at 4096, the middle, where black turns to white, so neither mixes the two.
    EXPECT_EQ(PixelAt(scaled, 499, 300), 0x000000FFu);
    EXPECT_EQ(PixelAt(scaled, 500, 300), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(scaled, 999, 599), 0xFFFFFFFFu);
    CGImageRelease(scaled);
    // The middle of three columns averages as many black pixels as white ones.
    CGImageRef three = CGImageSourceCreateScaledImageAtIndex(source, 0, 3, 1);
    ASSERT_NE(three, nullptr);
    // The middle column covers source columns 2730.67 to 5461.33, with 4096 at its centre, so it
    // averages to half of 255.
    EXPECT_NEAR(static_cast<double>(PixelAt(three, 1, 0) >> 24), 127.5, 1.0);
    EXPECT_EQ(PixelAt(three, 1, 0) & 0xFF, 0xFFu);
    CGImageRelease(three);
    // Halving only the height still leaves over 33 million pixels, more than a scaled image may
    // have.
    EXPECT_EQ(CGImageSourceCreateScaledImageAtIndex(source, 0, 8192, 4096), nullptr);
    CGImageSourceRelease(source);

    std::vector<uint8_t> interlaced = png;
    // Byte 28 of a PNG is the interlace method, the last field of its header: 8 bytes of
    // signature, 8 of chunk length and type, then 12 of other fields. Interlaced rows don't arrive
    // in order from top to bottom, which decoding one row at a time needs.
    interlaced[28] = 1;
    // The damage starts at the middle of the file, after data that is still good. The result must
    // be no image, not one that is filled only partway.
    std::vector<uint8_t> damaged = png;
    for (size_t at = png.size() / 2; at < png.size() / 2 + 64; ++at)
        damaged[at] ^= 0x5A;
    for (const std::vector<uint8_t>* bytes : {&interlaced, &damaged}) {
        CGImageSourceRef refused = CGImageSourceCreateWithBytes(bytes->data(), bytes->size());
        CGImageRef image = CGImageSourceCreateScaledImageAtIndex(refused, 0, 1000, 600);
        EXPECT_EQ(image, nullptr) << (bytes == &damaged ? "damaged" : "interlaced");
        CGImageRelease(image);
        CGImageSourceRelease(refused);
    }
}

// The header gives the size and resolution without the pixels; a JPEG too large to decode whole
// decodes scaled down; a progressive JPEG of a few scans decodes as before.
TEST(CGImageSourceTest, HeadersAndScaledDecoding)
{
    std::vector<uint8_t> png = TestSupport::MakePng(3, 2, std::vector<uint32_t>(6, 0x336699FF), 144);
    CGImageSourceRef pngSource = CGImageSourceCreateWithBytes(png.data(), png.size());
    CGImageSourceProperties header;
    ASSERT_TRUE(CGImageSourceCopyHeaderPropertiesAtIndex(pngSource, 0, &header));
    EXPECT_EQ(header.pixelWidth, 3u);
    EXPECT_EQ(header.pixelHeight, 2u);
    EXPECT_TRUE(header.decodesWhole);
    EXPECT_TRUE(header.hasResolution);
    EXPECT_FLOAT_EQ(header.dpiWidth, 144.0f);
    // Scaling also works upwards, here to twice the size. The picture has one colour, so however
    // pixels are mixed the last one must match it.
    CGImageRef scaledPng = CGImageSourceCreateScaledImageAtIndex(pngSource, 0, 6, 4);
    ASSERT_NE(scaledPng, nullptr);
    EXPECT_EQ(CGImageGetWidth(scaledPng), 6u);
    EXPECT_EQ(PixelAt(scaledPng, 5, 3), 0x336699FFu);
    CGImageRelease(scaledPng);
    CGImageSourceRelease(pngSource);

    // The header is read without the pixels: a PNG whose pixel data is damaged still gives its
    // size and resolution, and only fails to decode.
    std::vector<uint8_t> damaged = png;
    // The literal ends with a zero byte that isn't in the file, so the end is moved back by one
    // and just the four letters are searched for.
    const auto data = std::search(damaged.begin(), damaged.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(data, damaged.end());
    // Starts after the chunk's type and stops before the last 12 bytes, the closing IEND chunk
    // with its length, type and checksum. The pixel data changes while the header, the resolution
    // and the chunk structure stay intact.
    for (auto at = data + 4; at != damaged.end() - 12; ++at)
        *at ^= 0x5A;
    CGImageSourceRef damagedSource = CGImageSourceCreateWithBytes(damaged.data(), damaged.size());
    CGImageSourceProperties damagedHeader;
    ASSERT_TRUE(CGImageSourceCopyHeaderPropertiesAtIndex(damagedSource, 0, &damagedHeader));
    EXPECT_EQ(damagedHeader.pixelWidth, 3u);
    EXPECT_EQ(damagedHeader.pixelHeight, 2u);
    EXPECT_FLOAT_EQ(damagedHeader.dpiHeight, 144.0f);
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(damagedSource, 0), nullptr);
    CGImageSourceRelease(damagedSource);

    // Over 67 million pixels in a single baseline scan: too large to decode whole, but accepted
    // for scaling, unlike the 32000 x 32000 one that is refused outright.
    std::vector<uint8_t> large = TestSupport::MakeJpegClaiming(8192, 8192, 1, false);
    CGImageSourceRef source = CGImageSourceCreateWithBytes(large.data(), large.size());
    ASSERT_TRUE(CGImageSourceCopyHeaderPropertiesAtIndex(source, 0, &header));
    EXPECT_EQ(header.pixelWidth, 8192u);
    EXPECT_EQ(header.pixelHeight, 8192u);
    EXPECT_FALSE(header.decodesWhole);
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 0), nullptr);
    // Width and height are scaled independently, by 32 and by 64 here, so a square picture comes
    // out 256 x 128 and a caller must keep the proportions itself.
    CGImageRef scaled = CGImageSourceCreateScaledImageAtIndex(source, 0, 256, 128);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(CGImageGetWidth(scaled), 256u);
    EXPECT_EQ(CGImageGetHeight(scaled), 128u);
    CGImageRelease(scaled);
    // More pixels than a picture may have, even scaled.
    EXPECT_EQ(CGImageSourceCreateScaledImageAtIndex(source, 0, 8192, 4096), nullptr);
    CGImageSourceRelease(source);

    // Ten scans over a small picture are ordinary for a progressive JPEG and must not be caught by
    // the rule that refuses 2000 scans of a large one.
    std::vector<uint8_t> progressive = TestSupport::MakeJpegClaiming(64, 48, 10, true);
    CGImageSourceProperties properties;
    CGImageRef image = Decode(progressive, &properties);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 64u);
    EXPECT_EQ(CGImageGetHeight(image), 48u);
    CGImageRelease(image);
}
