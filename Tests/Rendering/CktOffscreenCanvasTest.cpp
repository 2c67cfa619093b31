/*
 * Draws into offscreen bitmap and PDF canvases and checks what they hold: sizes, row layout, the
 * mapping from source to destination, and the bytes that come out. The canvases are made by static
 * Create functions that give null for unusable sizes, so the tests check the pointer before using
 * it. Bitmap results are read directly from the canvas's pixels. PDF results can be read only once
 * the page is closed, and are then parsed and rasterised again.
 */
#include "CktGraphicsImage.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPDFCanvas.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>
#include <Quartz/CGPDFDocument.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace CktOffscreenCanvasTests {

using Pixel = std::array<int, 4>;

// Steps by the canvas's own row length because rows are padded: a canvas 4 pixels wide has rows of
// 48 bytes, not 16. The result is red, green, blue, alpha, with row 0 at the top.
Pixel PixelAt(CktQuartzBitmapCanvas& canvas, int x, int y)
{
    const uint8_t* p = canvas.GetPixels() + static_cast<size_t>(y) * canvas.GetBytesPerRow() + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Takes ownership of what Create returns. A null result stays null through the cast, which lets
// the tests for unusable sizes compare with nullptr.
std::unique_ptr<CktQuartzBitmapCanvas> MakeBitmap(int32_t w, int32_t h, int32_t left, int32_t top, int32_t right,
                                                  int32_t bottom, CktFloatRect source)
{
    return std::unique_ptr<CktQuartzBitmapCanvas>(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(w, h, left, top, right, bottom, source, CktGraphicsContext::kExport)));
}

TEST(CktQuartzBitmapCanvas, RowsArePaddedToSixteenButNeverAPowerOfTwo)
{
    // Four bytes a pixel are rounded up to a multiple of 16, then 16 more are added for as long as
    // the result is a power of two. Width 100 gives 400 and stays; 128 gives 512, so 528; 4 gives
    // 16, then 32, both powers of two, and ends at 48.
    struct Case {
        size_t width, bytes;
    } cases[] = {{100, 400}, {128, 528}, {4, 48}, {1, 48}, {3, 48}, {5, 48}, {9, 48}, {1000, 4000}, {1024, 4112}};
    for (const Case& c : cases)
        EXPECT_EQ(CktQuartzBitmapCanvas::BytesPerRowFor(c.width), c.bytes) << c.width;
    auto canvas = MakeBitmap(128, 2, 0, 0, 128, 2, CktFloatRect(0, 0, 128, 2));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetBytesPerRow(), 528u);
}

TEST(CktQuartzBitmapCanvas, UnusableSizesGiveNoCanvas)
{
    // NaN fails each ordered comparison, so a check written as "width <= 0" alone would let it
    // through.
    const float nan = std::nanf("");
    struct Case {
        int32_t w, h;
        CktFloatRect source;
    } cases[] = {
        {0, 10, CktFloatRect(0, 0, 10, 10)},
        {10, -1, CktFloatRect(0, 0, 10, 10)},
        {CktOffscreenBitmapCanvas::kMaximumPixelDimension + 1, 1, CktFloatRect(0, 0, 10, 10)},
        {10, 10, CktFloatRect(0, 0, 0, 10)},
        {10, 10, CktFloatRect(0, 0, 10, -3)},
        {10, 10, CktFloatRect(nan, 0, 10, 10)},
        {10, 10, CktFloatRect(0, 0, INFINITY, 10)},
    };
    // The destination is usable in all cases, so a refusal can come only from the pixel size or
    // the source rectangle. One pixel over the maximum dimension is already refused.
    for (const Case& c : cases)
        EXPECT_EQ(MakeBitmap(c.w, c.h, 0, 0, 10, 10, c.source), nullptr) << c.w << "x" << c.h;
}

TEST(CktQuartzBitmapCanvas, MapsTheSourceOntoTheDestinationFromTheTopLeft)
{
    // Source 25 × 12.5 map units onto the pixels (10, 5)-(60, 30): two pixels a unit.
    for (bool swapped : {false, true}) {
        // The swapped call passes the same two corners in the opposite order, and the picture must
        // be neither mirrored nor moved by it.
        auto canvas = swapped ? MakeBitmap(100, 50, 60, 30, 10, 5, CktFloatRect(100, 200, 25, 12.5f))
                              : MakeBitmap(100, 50, 10, 5, 60, 30, CktFloatRect(100, 200, 25, 12.5f));
        ASSERT_NE(canvas, nullptr);
        CktGraphicsContext* context = canvas->GetGraphicsContext();
        ASSERT_NE(context, nullptr);
        context->FillRect(CktRGBAColor(1, 0, 0, 1), CktFloatRect(100, 200, 1, 1));
        // Starts at 10 + 24 × 2 = 58 across and 5 + 11.5 × 2 = 28 down, so it fills the last two
        // columns and rows of the destination.
        context->FillRect(CktRGBAColor(0, 0, 1, 1), CktFloatRect(124, 211.5f, 1, 1));
        EXPECT_EQ(PixelAt(*canvas, 10, 5), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(*canvas, 11, 6), (Pixel{255, 0, 0, 255}));
        // The red square covers columns 10 and 11 and rows 5 and 6; its neighbours just past the
        // corner and to the left stay clear.
        EXPECT_EQ(PixelAt(*canvas, 12, 7)[3], 0);
        EXPECT_EQ(PixelAt(*canvas, 9, 5)[3], 0);
        // The source's bottom-right corner lands on the destination's bottom-right pixel.
        EXPECT_EQ(PixelAt(*canvas, 59, 29), (Pixel{0, 0, 255, 255}));
        EXPECT_EQ(PixelAt(*canvas, 60, 30)[3], 0);
    }
}

TEST(CktQuartzBitmapCanvas, HandsItsKindSourceAndUpdateRectToTheContext)
{
    auto canvas = MakeBitmap(20, 10, 0, 0, 20, 10, CktFloatRect(-5, -2, 10, 5));
    ASSERT_NE(canvas, nullptr);
    CktQuartzGraphicsContext* context = CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->m_kind, CktGraphicsContext::kExport);
    // The clip is the source rectangle in map units, not the bitmap's size in pixels.
    EXPECT_TRUE(CGRectEqualToRect(context->GetClipBounds(), CGRectMake(-5, -2, 10, 5)));
    // The canvas adds its whole source as the one update rectangle. Without it
    // IntersectsUpdateRects would answer no, and drawing that culls by it would leave the canvas
    // empty.
    ASSERT_EQ(context->m_updateRects.size(), 1u);
    EXPECT_FLOAT_EQ(context->m_updateRects[0].x, -5);
    // 10 map units lie on 20 pixels, so a pixel is half a unit.
    EXPECT_FLOAT_EQ(context->GetDevicePixelLength(), 0.5f);

    canvas->BeginDrawing();
    EXPECT_TRUE(canvas->IsDrawing());
    canvas->EndDrawing();
    EXPECT_FALSE(canvas->IsDrawing());
}

TEST(CktQuartzBitmapCanvas, FillBackgroundClearsThenFills)
{
    auto canvas = MakeBitmap(8, 8, 0, 0, 8, 8, CktFloatRect(0, 0, 8, 8));
    ASSERT_NE(canvas, nullptr);
    canvas->BeginDrawing();
    // Gives the first case something to remove. Blending a transparent colour over this green
    // would leave it in place, so zeros at (1, 1) prove that the pixels are cleared first.
    canvas->GetGraphicsContext()->FillRect(CktRGBAColor(0, 1, 0, 1), CktFloatRect(0, 0, 4, 4));
    struct Case {
        CktRGBAColor color;
        Pixel pixel;
    } cases[] = {
        {CktRGBAColor(0, 0, 0, 0), {0, 0, 0, 0}},
        {CktRGBAColor(1, 1, 1, 1), {255, 255, 255, 255}},
        {CktRGBAColor(1, 0, 0, 0), {0, 0, 0, 0}},  // alpha 0 blends to nothing
    };
    for (const Case& c : cases) {
        // Each case starts from the pixels the one before left: the transparent red follows opaque
        // white and must still end at zero.
        canvas->FillBackground(c.color);
        EXPECT_EQ(PixelAt(*canvas, 1, 1), c.pixel);
        EXPECT_EQ(PixelAt(*canvas, 7, 7), c.pixel);
    }
    // The canvas's own context keeps drawing on the filled bitmap.
    canvas->GetGraphicsContext()->FillRect(CktRGBAColor(0, 0, 1, 1), CktFloatRect(0, 0, 1, 1));
    EXPECT_EQ(PixelAt(*canvas, 0, 0), (Pixel{0, 0, 255, 255}));
    canvas->EndDrawing();
}

TEST(CktQuartzBitmapCanvas, SizesInMillimetresFollowTheResolution)
{
    // At 72 pixels an inch, 144 pixels are 2 inches, or 50.8 millimetres, and 72 pixels are 25.4.
    auto canvas = MakeBitmap(144, 72, 0, 0, 144, 72, CktFloatRect(0, 0, 50.8f, 25.4f));
    ASSERT_NE(canvas, nullptr);
    EXPECT_FLOAT_EQ(canvas->GetResolution(), 72.0f);
    CktFloatSize size = canvas->GetSize();
    EXPECT_FLOAT_EQ(size.width, 50.8f);
    EXPECT_FLOAT_EQ(size.height, 25.4f);
    // Doubling the resolution halves the size in millimetres; the pixel counts stay as they were.
    canvas->SetResolution(144.0f);
    EXPECT_FLOAT_EQ(canvas->GetSize().width, 25.4f);
    int32_t w = 0, h = 0;
    canvas->GetPixelSize(w, h);
    EXPECT_EQ(w, 144);
    EXPECT_EQ(h, 72);
}

TEST(CktQuartzBitmapCanvas, ImagesCopyThePixels)
{
    auto canvas = MakeBitmap(4, 2, 0, 0, 4, 2, CktFloatRect(0, 0, 4, 2));
    ASSERT_NE(canvas, nullptr);
    canvas->GetGraphicsContext()->FillRect(CktRGBAColor(1, 0, 0, 1), CktFloatRect(0, 0, 1, 1));
    CGImageRef image = canvas->CreateCGImage();
    ASSERT_NE(image, nullptr);
    // The canvas goes before the image is read, so the image must own a copy of the pixels. It
    // keeps the padded row length, which is why the second row starts at byte 48.
    canvas.reset();
    EXPECT_EQ(CGImageGetWidth(image), 4u);
    EXPECT_EQ(CGImageGetBytesPerRow(image), 48u);
    EXPECT_EQ(CGImageGetAlphaInfo(image), kCGImageAlphaPremultipliedLast);
    const uint8_t* bytes = CGDataProviderGetBytePointer(CGImageGetDataProvider(image));
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[3], 255);
    EXPECT_EQ(bytes[48 + 3], 0);
    CGImageRelease(image);
}

// Searches the raw bytes for the first page box, which works as long as the page dictionary is
// written uncompressed. If it is missing or unreadable the values stay -1, and the comparisons in
// the caller fail.
std::array<float, 4> MediaBox(const std::vector<uint8_t>& pdf)
{
    std::string text(pdf.begin(), pdf.end());
    std::array<float, 4> box{-1, -1, -1, -1};
    size_t at = text.find("/MediaBox");
    if (at != std::string::npos)
        std::sscanf(text.c_str() + at, "/MediaBox [ %f %f %f %f ]", &box[0], &box[1], &box[2], &box[3]);
    return box;
}

std::unique_ptr<CktQuartzPDFCanvas> MakePdf(float w, float h, CktFloatRect page, CktFloatRect source)
{
    return std::unique_ptr<CktQuartzPDFCanvas>(static_cast<CktQuartzPDFCanvas*>(
        CktOffscreenMetafileCanvas::Create(w, h, page, source, CktGraphicsContext::kExport)));
}

TEST(CktQuartzPDFCanvas, AMapExportIsOnePageWithTheMapAndItsMargin)
{
    // A map 100 × 50 millimetres with its bounds at (-50, -25): page 112.7 × 62.7 millimetres, the
    // map at 6.35 millimetres from the top-left corner.
    auto canvas = MakePdf(112.7f, 62.7f, CktFloatRect(6.35f, 6.35f, 100, 50), CktFloatRect(-50, -25, 100, 50));
    ASSERT_NE(canvas, nullptr);
    // The size is in points: 112.7 / 25.4 × 72 = 319.46.
    EXPECT_NEAR(canvas->GetSize().width, 319.46f, 0.01f);
    canvas->BeginDrawing();
    canvas->GetGraphicsContext()->FillRect(CktRGBAColor(1, 0, 0, 1), CktFloatRect(-50, -25, 10, 10));
    canvas->EndDrawing();
    // Ending the drawing closes the page and takes the graphics context away, so a pointer fetched
    // earlier must not be used after this.
    EXPECT_FALSE(canvas->IsPageOpen());
    EXPECT_EQ(canvas->GetGraphicsContext(), nullptr);

    const std::vector<uint8_t>& pdf = canvas->GetPDFData();
    std::array<float, 4> box = MediaBox(pdf);
    EXPECT_NEAR(box[2], 319.5f, 0.1f);
    EXPECT_NEAR(box[3], 177.7f, 0.1f);

    // Rasterised at one pixel a point: the red square starts 18 points (6.35 mm) from the top-left
    // corner and is 28.3 points wide.
    CGPDFDocumentRef document = CGPDFDocumentCreateWithBytes(pdf.data(), pdf.size());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 1u);
    // The page of about 319.5 × 177.7 points, rounded up to whole pixels.
    std::vector<uint8_t> pixels(320 * 178 * 4, 0);
    CGContextRef raster = CGBitmapContextCreate(pixels.data(), 320, 178, 8, 320 * 4,
                                                CktRGBAColor::GetGenericRGBColorSpace(), kCGImageAlphaPremultipliedLast);
    // PDF pages are measured from the bottom left. Moving up by the leftover, about 0.3 pixels,
    // lines the page's top edge up with the bitmap's top row, from which the margin is counted.
    CGContextTranslateCTM(raster, 0, 178 - box[3]);
    CGContextDrawPDFPage(raster, CGPDFDocumentGetPage(document, 1));
    CGContextFlush(raster);
    auto alpha = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4 + 3]; };
    auto red = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4]; };
    // The square runs from 18 to about 46.3 in both directions, so 20 and 44 lie inside, 16 and 48
    // outside.
    EXPECT_EQ(alpha(20, 20), 255);
    EXPECT_EQ(red(20, 20), 255);
    EXPECT_EQ(alpha(44, 44), 255);
    EXPECT_EQ(alpha(16, 20), 0);
    EXPECT_EQ(alpha(20, 16), 0);
    EXPECT_EQ(alpha(48, 30), 0);
    CGContextRelease(raster);
    CGPDFDocumentRelease(document);
}

TEST(CktQuartzPDFCanvas, CreatingTheImageClosesAnOpenPage)
{
    auto canvas = MakePdf(10, 10, CktFloatRect(0, 0, 10, 10), CktFloatRect(0, 0, 10, 10));
    ASSERT_NE(canvas, nullptr);
    // The page is open from creation, without a call to BeginDrawing.
    EXPECT_TRUE(canvas->IsPageOpen());
    canvas->GetGraphicsContext()->FillRect(CktRGBAColor(0, 0, 0, 1), CktFloatRect(0, 0, 5, 5));
    CktGraphicsImage* image = canvas->CreateImage();
    // The image belongs to the caller; only its effect on the page matters here.
    delete image;
    EXPECT_FALSE(canvas->IsPageOpen());
    std::string text(canvas->GetPDFData().begin(), canvas->GetPDFData().end());
    // The end marker is written when the document is finished, so finding it shows that the data
    // is a complete file.
    EXPECT_NE(text.find("%%EOF"), std::string::npos);
    // Closing twice changes nothing.
    size_t length = canvas->GetPDFData().size();
    // CreateImage has already closed the page, so this second close must not append another
    // ending.
    canvas->EndDrawing();
    EXPECT_EQ(canvas->GetPDFData().size(), length);
}

TEST(CktQuartzPDFCanvas, UnusableSizesGiveNoCanvas)
{
    // Each call below spoils one argument and leaves the others usable, so a canvas returned by
    // mistake points to the check that let it through.
    CktFloatRect good(0, 0, 10, 10);
    EXPECT_EQ(MakePdf(0, 10, good, good), nullptr);
    EXPECT_EQ(MakePdf(10, -10, good, good), nullptr);
    EXPECT_EQ(MakePdf(10, 10, CktFloatRect(0, 0, 0, 10), good), nullptr);
    EXPECT_EQ(MakePdf(10, 10, good, CktFloatRect(0, 0, 10, 0)), nullptr);
    EXPECT_EQ(MakePdf(10, std::nanf(""), good, good), nullptr);
}

}  // namespace CktOffscreenCanvasTests
