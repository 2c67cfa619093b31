/*
 * Draws through the Quartz context, image and PDF calls and checks the pixels, transforms and
 * document bytes that result. Bitmap supplies a context over memory the test can read, and flushes
 * the context before handing out pixels. Heights run in opposite directions: user space starts at
 * the bottom left and grows upwards, while rows in memory count from the top, so in a bitmap 4
 * high a fill at y 0 lands in row 3. The PDF tests have OnePagePdf write a document into a byte
 * vector and then parse those bytes again.
 */
#include <Quartz/CGContext.h>
#include <Quartz/CGPDFDocument.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace QuartzContextTests {

// An RGBA bitmap (premultiplied, alpha last) and a context over it.
class Bitmap
{
public:
    // A bytesPerRow of 0 means tightly packed rows, 4 bytes for each pixel.
    Bitmap(size_t width, size_t height, size_t bytesPerRow = 0)
        : m_width(width), m_height(height), m_bytesPerRow(bytesPerRow != 0 ? bytesPerRow : 4 * width),
          m_data(m_bytesPerRow * height, 0)
    {
        m_space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
        // The context draws straight into the vector's storage, so m_data must keep its size for
        // as long as the context lives.
        m_context = CGBitmapContextCreate(m_data.data(), width, height, 8, m_bytesPerRow, m_space,
                                          kCGImageAlphaPremultipliedLast);
    }
    // The body runs before the members are destroyed, so the context is gone before the memory it
    // draws into.
    ~Bitmap()
    {
        CGContextRelease(m_context);
        CGColorSpaceRelease(m_space);
    }
    CGContextRef Context() const { return m_context; }
    CGColorSpaceRef Space() const { return m_space; }
    // Row 0 is the top row of the picture.
    std::array<int, 4> At(size_t x, size_t y)
    {
        // Drawing may still be pending in the context; without the flush the bytes read below
        // could be out of date.
        CGContextFlush(m_context);
        // In a bitmap 4 wide with packed rows, x 1 and y 2 give the offset 2 * 16 + 4 * 1 = 36.
        const uint8_t* p = m_data.data() + y * m_bytesPerRow + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
    int Alpha(size_t x, size_t y) { return At(x, y)[3]; }
    // The flush covers only what was drawn before the call, so ask again after more drawing. The
    // vector may be read or written but not resized, as the context points into it.
    std::vector<uint8_t>& Data()
    {
        CGContextFlush(m_context);
        return m_data;
    }

private:
    // Has to stay ahead of m_data: members are initialised in the order of their declaration, and
    // the size of m_data is computed from m_bytesPerRow.
    size_t m_width, m_height, m_bytesPerRow;
    std::vector<uint8_t> m_data;
    CGColorSpaceRef m_space = nullptr;
    CGContextRef m_context = nullptr;
};

using Pixel = std::array<int, 4>;

TEST(QuartzContext, BitmapsAreRgbaPremultipliedWithTheFirstRowOnTop)
{
    Bitmap bitmap(4, 4);
    ASSERT_NE(bitmap.Context(), nullptr);
    // The default user space grows upwards: y 3..4 is the top row.
    CGContextSetRGBFillColor(bitmap.Context(), 1, 0, 0, 0.5f);
    CGContextFillRect(bitmap.Context(), CGRectMake(0, 3, 1, 1));
    Pixel top = bitmap.At(0, 0);
    // Full red at half alpha is stored as 0.5 * 255 = 127.5, and the tolerance accepts either way
    // of rounding it. Unpremultiplied storage would give 255 here.
    EXPECT_NEAR(top[0], 128, 1);
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(top[2], 0);
    EXPECT_NEAR(top[3], 128, 1);
    EXPECT_EQ(bitmap.Alpha(0, 3), 0);
}

TEST(QuartzContext, BitmapSizesAreChecked)
{
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 0, 10, 8, 0, space, kCGImageAlphaPremultipliedLast), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, kCGBitmapMaximumDimension + 1, 1, 8, 0, space,
                                    kCGImageAlphaPremultipliedLast),
              nullptr);
    // Ten pixels of 4 bytes need 40 bytes a row, so 39 is one too few.
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 10, 10, 8, 39, space, kCGImageAlphaPremultipliedLast), nullptr);
    // Contexts only draw premultiplied.
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 10, 10, 8, 0, space, kCGImageAlphaLast), nullptr);
    // With neither memory nor a row length given, the context provides both; the caller learns the
    // row length by asking for it.
    CGContextRef owned = CGBitmapContextCreate(nullptr, 10, 10, 8, 0, space, kCGImageAlphaPremultipliedFirst);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(CGBitmapContextGetBytesPerRow(owned), 40u);
    CGContextRelease(owned);
    CGColorSpaceRelease(space);
}

TEST(QuartzContext, ConversionsFollowTheTransform)
{
    Bitmap bitmap(100, 100);
    CGContextRef c = bitmap.Context();
    CGContextTranslateCTM(c, 10, 20);
    CGContextScaleCTM(c, 4, 4);
    // The translation was set first, so a point is scaled and then moved: x is 10 + 4 * 1 = 14 and
    // y is 20 + 4 * 2 = 28.
    CGPoint device = CGContextConvertPointToDeviceSpace(c, CGPointMake(1, 2));
    EXPECT_FLOAT_EQ(device.x, 14);
    EXPECT_FLOAT_EQ(device.y, 28);
    CGPoint user = CGContextConvertPointToUserSpace(c, device);
    EXPECT_FLOAT_EQ(user.x, 1);
    EXPECT_FLOAT_EQ(user.y, 2);
    // A size has no position, so the translation does not enter: one device unit is 1 / 4 of a
    // user unit.
    EXPECT_FLOAT_EQ(CGContextConvertSizeToUserSpace(c, CGSizeMake(1, 0)).width, 0.25f);
    CGRect r = CGContextConvertRectToDeviceSpace(c, CGRectMake(0, 0, 2, 3));
    EXPECT_FLOAT_EQ(r.origin.x, 10);
    EXPECT_FLOAT_EQ(r.size.width, 8);
    EXPECT_FLOAT_EQ(r.size.height, 12);
    // Save and restore bring the transform back.
    CGContextSaveGState(c);
    CGContextScaleCTM(c, 2, 2);
    CGContextRestoreGState(c);
    EXPECT_FLOAT_EQ(CGContextGetCTM(c).a, 4);
}

TEST(QuartzContext, AFlatTransformDrawsNothingUntilRestored)
{
    Bitmap bitmap(4, 4);
    CGContextRef c = bitmap.Context();
    CGContextSaveGState(c);
    // A zero scale squeezes every shape to no width and leaves a matrix without an inverse. The
    // second fill, after the restore, shows that this has not left the context unusable.
    CGContextScaleCTM(c, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
    CGContextRestoreGState(c);
    EXPECT_EQ(bitmap.Alpha(1, 1), 0);
    CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
    EXPECT_EQ(bitmap.Alpha(1, 1), 255);
}

TEST(QuartzContext, ClipsByEitherRuleAndReportTheirBox)
{
    // A frame: two nested squares wound the same way.
    for (bool evenOdd : {false, true}) {
        Bitmap bitmap(30, 30);
        CGContextRef c = bitmap.Context();
        EXPECT_TRUE(CGRectEqualToRect(CGContextGetClipBoundingBox(c), CGRectMake(0, 0, 30, 30)));
        CGContextAddRect(c, CGRectMake(0, 0, 30, 30));
        CGContextAddRect(c, CGRectMake(10, 10, 10, 10));
        if (evenOdd)
            CGContextEOClip(c);
        else
            CGContextClip(c);
        // Clipping uses up the current path, so the fill that follows starts without the two
        // squares.
        EXPECT_TRUE(CGContextIsPathEmpty(c));
        CGContextFillRect(c, CGRectMake(0, 0, 30, 30));
        // The point (15, 15) lies in both squares and has a winding number of 2: not zero, so
        // inside by one rule, but even, so outside by the other. The point (5, 5) lies in one
        // square only and is inside by both.
        EXPECT_EQ(bitmap.Alpha(15, 15), evenOdd ? 0 : 255) << evenOdd;
        EXPECT_EQ(bitmap.Alpha(5, 5), 255);
    }
    Bitmap bitmap(30, 30);
    CGContextClipToRect(bitmap.Context(), CGRectMake(5, 6, 10, 4));
    CGRect box = CGContextGetClipBoundingBox(bitmap.Context());
    EXPECT_TRUE(CGRectEqualToRect(box, CGRectMake(5, 6, 10, 4)));
}

TEST(QuartzContext, DashesCapsAndAntialiasing)
{
    // Without antialiasing a 2-wide horizontal line on row boundaries covers exactly two rows; the
    // dash pattern 6, 2, 2, 2 paints x 0-6, 8-10, 12-18, 20-22.
    Bitmap bitmap(24, 4);
    CGContextRef c = bitmap.Context();
    CGContextSetShouldAntialias(c, false);
    CGContextSetLineWidth(c, 2);
    const CGFloat dashes[] = {6, 2, 2, 2};
    CGContextSetLineDash(c, 0, dashes, 4);
    CGContextMoveToPoint(c, 0, 2);
    CGContextAddLineToPoint(c, 24, 2);
    CGContextStrokePath(c);
    // The pattern is 6 + 2 + 2 + 2 = 12 units long and so fits exactly twice into the 24 columns.
    // The line at y 2 covers y 1 to 3, which are rows 1 and 2 from the top.
    std::string row;
    for (size_t x = 0; x < 24; ++x)
        row += bitmap.Alpha(x, 1) == 255 ? '#' : '.';
    EXPECT_EQ(row, "######..##..######..##..");
    EXPECT_EQ(bitmap.Alpha(3, 0), 0);
    EXPECT_EQ(bitmap.Alpha(3, 2), 255);

    // Round dots: zero-length dashes with round caps every 4 units.
    Bitmap dots(16, 4);
    CGContextRef d = dots.Context();
    CGContextSetLineWidth(d, 2);
    CGContextSetLineCap(d, kCGLineCapRound);
    // The dashes begin at distances 0, 4, 8 and 12 along the line, which starts at x 2, so the
    // dots are centred on x 2, 6, 10 and 14.
    const CGFloat roundDots[] = {0, 4};
    CGContextSetLineDash(d, 0, roundDots, 2);
    CGContextMoveToPoint(d, 2, 2);
    CGContextAddLineToPoint(d, 16, 2);
    CGContextStrokePath(d);
    // This pixel holds a quarter of a disc of radius 1, about 0.79 of its area, so its alpha is
    // near 200. The pixel at x 4 lies between a dot ending at 3 and one starting at 5.
    EXPECT_GT(dots.Alpha(2, 1), 100);   // the dot at x 2
    EXPECT_EQ(dots.Alpha(4, 1), 0);     // between dots
    EXPECT_GT(dots.Alpha(6, 1), 100);   // the dot at x 6

    // A pattern with nothing in it is solid, and does not spoil the context.
    Bitmap solid(8, 2);
    const CGFloat zeros[] = {0, 0};
    CGContextSetLineDash(solid.Context(), 0, zeros, 2);
    CGContextSetLineWidth(solid.Context(), 2);
    CGContextMoveToPoint(solid.Context(), 0, 1);
    CGContextAddLineToPoint(solid.Context(), 8, 1);
    CGContextStrokePath(solid.Context());
    EXPECT_EQ(solid.Alpha(4, 0), 255);
}

TEST(QuartzContext, PathQueriesUseTheCurrentStrokeSettings)
{
    // One pixel is enough, since only the path is queried and nothing is painted.
    Bitmap bitmap(1, 1);
    CGContextRef c = bitmap.Context();
    CGContextSetLineWidth(c, 2);
    CGContextMoveToPoint(c, 0, 0);
    CGContextAddLineToPoint(c, 10, 0);
    EXPECT_TRUE(CGContextPathContainsPoint(c, CGPointMake(5, 0.9f), kCGPathStroke));
    EXPECT_FALSE(CGContextPathContainsPoint(c, CGPointMake(5, 1.1f), kCGPathStroke));
    CGRect box = CGContextGetPathBoundingBox(c);
    EXPECT_FLOAT_EQ(box.size.width, 10);
    CGContextBeginPath(c);
    EXPECT_TRUE(CGContextIsPathEmpty(c));
}

TEST(QuartzContext, ImagesDrawUprightInEitherSpace)
{
    // A 1 × 2 image: red on top, blue below.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    CGDataProviderRef provider = CGDataProviderCreateWithBytes(pixels, sizeof pixels);
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    // The layout is 8 bits a component, 32 bits a pixel and 4 bytes a row, so two rows use all 8
    // bytes of the provider. The three rows claimed below would need 12.
    CGImageRef image = CGImageCreate(1, 2, 8, 32, 4, space, kCGImageAlphaPremultipliedLast, provider, nullptr, false,
                                     kCGRenderingIntentDefault);
    ASSERT_NE(image, nullptr);
    // Too few bytes for the rows claimed: no image.
    EXPECT_EQ(CGImageCreate(1, 3, 8, 32, 4, space, kCGImageAlphaPremultipliedLast, provider, nullptr, false,
                            kCGRenderingIntentDefault),
              nullptr);

    Bitmap plain(2, 4);
    // Each image pixel is stretched over 2 by 2 bitmap pixels, red in rows 0 and 1 and blue in
    // rows 2 and 3.
    CGContextDrawImage(plain.Context(), CGRectMake(0, 0, 2, 4), image);
    EXPECT_EQ(plain.At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(plain.At(1, 3), (Pixel{0, 0, 255, 255}));

    // In a flipped space the picture comes out upside down unless it is flipped back around it.
    Bitmap flipped(2, 4);
    CGContextRef c = flipped.Context();
    // Together these two calls map y to 4 - y. The same pair inside the saved state maps it back,
    // 4 - (4 - y) = y, so the image is drawn upright.
    CGContextTranslateCTM(c, 0, 4);
    CGContextScaleCTM(c, 1, -1);
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, 0, 4);
    CGContextScaleCTM(c, 1, -1);
    CGContextDrawImage(c, CGRectMake(0, 0, 2, 4), image);
    CGContextRestoreGState(c);
    EXPECT_EQ(flipped.At(0, 0), (Pixel{255, 0, 0, 255}));

    // Straight alpha is premultiplied on the way in.
    const uint8_t straight[] = {255, 255, 255, 128};
    CGDataProviderRef half = CGDataProviderCreateWithBytes(straight, sizeof straight);
    CGImageRef halfWhite =
        CGImageCreate(1, 1, 8, 32, 4, space, kCGImageAlphaLast, half, nullptr, false, kCGRenderingIntentDefault);
    Bitmap blend(1, 1);
    CGContextDrawImage(blend.Context(), CGRectMake(0, 0, 1, 1), halfWhite);
    // White at alpha 128 becomes 255 * 128 / 255 = 128 in each colour, and over an empty pixel
    // nothing else is added.
    EXPECT_EQ(blend.At(0, 0), (Pixel{128, 128, 128, 128}));

    CGImageRelease(halfWhite);
    CGDataProviderRelease(half);
    CGImageRelease(image);
    CGDataProviderRelease(provider);
    CGColorSpaceRelease(space);
}

TEST(QuartzContext, ContextsOverTheSameMemoryShareTheirPixels)
{
    Bitmap bitmap(4, 4);
    CGContextSetRGBFillColor(bitmap.Context(), 0, 1, 0, 1);
    CGContextFillRect(bitmap.Context(), CGRectMake(0, 0, 4, 4));
    // A second context clears what the first drew, and the first draws on what is left.
    CGContextRef second = CGBitmapContextCreate(bitmap.Data().data(), 4, 4, 8, 16, bitmap.Space(),
                                                kCGImageAlphaPremultipliedLast);
    // Data() has flushed the first context by now, so its green fill is already in the memory that
    // the second one is about to clear.
    ASSERT_NE(second, nullptr);
    CGContextClearRect(second, CGRectMake(0, 0, 4, 4));
    CGContextRelease(second);
    CGContextFillRect(bitmap.Context(), CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(bitmap.Alpha(0, 3), 255);
    // Were the first context to keep pixels of its own and write them all back, the green cleared
    // here would return.
    EXPECT_EQ(bitmap.Alpha(2, 2), 0);
}

TEST(QuartzContext, MemoryTheContextAllocatedStartsClearAndIsSharedLikeTheCallers)
{
    // Small and window-sized bitmaps (their memory comes from different places), in the RGBA order
    // the surface converts and in the surface's own order.
    const CGBitmapInfo layouts[] = {kCGImageAlphaPremultipliedLast,
                                    kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little};
    const size_t sizes[][2] = {{4, 4}, {1200, 800}, {1025, 513}};
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    for (CGBitmapInfo info : layouts) {
        for (const auto& size : sizes) {
            const size_t width = size[0], height = size[1];
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", info " + std::to_string(info));
            CGContextRef owned = CGBitmapContextCreate(nullptr, width, height, 8, 0, space, info);
            ASSERT_NE(owned, nullptr);
            // Asked for rather than computed as 4 * width, because the context chose the row
            // length itself; the offsets below depend on it.
            const size_t bytesPerRow = CGBitmapContextGetBytesPerRow(owned);
            auto* data = static_cast<uint8_t*>(CGBitmapContextGetData(owned));
            ASSERT_NE(data, nullptr);
            const std::vector<uint8_t> clear(bytesPerRow * height, 0);
            EXPECT_EQ(std::memcmp(data, clear.data(), clear.size()), 0);
            CGContextSetRGBFillColor(owned, 0, 0, 1, 1);
            CGContextFillRect(owned, CGRectMake(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
            // A second context over the pointer clears the top left pixel; the first then draws
            // the bottom right one on what is left.
            CGContextRef second = CGBitmapContextCreate(CGBitmapContextGetData(owned), width, height, 8, bytesPerRow,
                                                        space, info);
            ASSERT_NE(second, nullptr);
            // The top row of the picture is the highest unit in user space, hence y = height - 1
            // for the first pixel in memory.
            CGContextClearRect(second, CGRectMake(0, static_cast<CGFloat>(height - 1), 1, 1));
            CGContextRelease(second);
            CGContextFillRect(owned, CGRectMake(static_cast<CGFloat>(width - 1), 0, 1, 1));
            data = static_cast<uint8_t*>(CGBitmapContextGetData(owned));
            // In the first layout the bytes are R, G, B, A. In the second, alpha is the highest
            // byte of a little-endian 32-bit value, which puts B, G, R, A in memory.
            const size_t alpha = 3;  // the fourth byte in both orders
            EXPECT_EQ(data[alpha], 0);
            // The neighbour of the cleared pixel keeps its alpha, so the clear was confined to one
            // pixel.
            EXPECT_EQ(data[4 + alpha], 255);
            EXPECT_EQ(data[(height - 1) * bytesPerRow + 4 * (width - 1) + alpha], 255);
            CGContextRelease(owned);
        }
    }
    CGColorSpaceRelease(space);
}

TEST(QuartzContext, CairoDrawingLandsInTheBitmapInUserSpace)
{
    Bitmap bitmap(4, 4);
    CGContextRef c = bitmap.Context();
    // Flipped like the map: y grows downwards from the top-left corner.
    CGContextTranslateCTM(c, 0, 4);
    CGContextScaleCTM(c, 1, -1);
    // The cairo context arrives with the flipped transform already applied, so a rectangle at the
    // origin lands in the top left pixel without any further setup.
    cairo_t* cr = CGContextGetCairoContext(c);
    ASSERT_NE(cr, nullptr);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    EXPECT_EQ(bitmap.At(0, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(bitmap.Alpha(0, 3), 0);

    CGContextSaveGState(c);
    CGContextScaleCTM(c, 0, 0);
    // cairo cannot work with a matrix that has no inverse, so callers have to be ready for null
    // while such a transform is in force.
    EXPECT_EQ(CGContextGetCairoContext(c), nullptr);
    CGContextRestoreGState(c);
}

// Returns the bytes of a document whose single page is painted by draw. The consumer appends each
// block it is given to a local vector, and draw receives the context between the start and the end
// of the page.
std::vector<uint8_t> OnePagePdf(CGRect mediaBox, void (*draw)(CGContextRef))
{
    std::vector<uint8_t> bytes;
    // The lambda captures nothing, so that it converts to a plain function pointer; the vector
    // reaches it through info. Returning count reports the whole block as taken.
    CGDataConsumerCallbacks callbacks{[](void* info, const void* buffer, size_t count) {
                                          auto* out = static_cast<std::vector<uint8_t>*>(info);
                                          out->insert(out->end(), static_cast<const uint8_t*>(buffer),
                                                      static_cast<const uint8_t*>(buffer) + count);
                                          return count;
                                      },
                                      nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&bytes, &callbacks);
    CGContextRef pdf = CGPDFContextCreate(consumer, &mediaBox, nullptr);
    // The context holds its own reference to the consumer, so this one can go at once.
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(pdf, &mediaBox);
    draw(pdf);
    CGContextEndPage(pdf);
    // The release also finishes the document, so bytes is complete only after this line.
    CGContextRelease(pdf);
    return bytes;
}

TEST(QuartzContext, PdfPagesWriteTheirMediaBoxAndDrawBack)
{
    // Lower-left quarter red, in the page's y-up space.
    std::vector<uint8_t> bytes = OnePagePdf(CGRectMake(0, 0, 200, 100), [](CGContextRef c) {
        CGContextSetRGBFillColor(c, 1, 0, 0, 1);
        CGContextFillRect(c, CGRectMake(0, 0, 100, 50));
    });
    std::string text(bytes.begin(), bytes.end());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    ASSERT_EQ(text.rfind("%PDF-", 0), 0u);
    size_t box = text.find("/MediaBox");
    ASSERT_NE(box, std::string::npos);
    float x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    ASSERT_EQ(std::sscanf(text.c_str() + box, "/MediaBox [ %f %f %f %f ]", &x0, &y0, &x1, &y1), 4);
    EXPECT_FLOAT_EQ(x1, 200);
    EXPECT_FLOAT_EQ(y1, 100);
    EXPECT_EQ(text.find("/MediaBox", box + 1), std::string::npos);  // one page

    CGPDFDocumentRef document = CGPDFDocumentCreateWithBytes(bytes.data(), bytes.size());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 1u);
    // Pages are numbered from 1, so in a document of one page the number 2 is past the end.
    EXPECT_EQ(CGPDFDocumentGetPage(document, 2), nullptr);
    CGPDFPageRef page = CGPDFDocumentGetPage(document, 1);
    // The page was given no crop box, and by the rules of PDF that box defaults to the media box.
    CGRect crop = CGPDFPageGetBoxRect(page, kCGPDFCropBox);
    EXPECT_FLOAT_EQ(crop.size.width, 200);
    EXPECT_FLOAT_EQ(crop.size.height, 100);

    // Drawn at half size into a 100 × 50 bitmap: the red quarter is its lower-left quarter.
    Bitmap bitmap(100, 50);
    CGContextConcatCTM(bitmap.Context(),
                       CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, CGRectMake(0, 0, 100, 50), 0, true));
    CGContextDrawPDFPage(bitmap.Context(), page);
    // At half size the red area is 50 wide and 25 high, which is columns 0 to 49 of rows 25 to 49.
    // The two empty samples lie above it and to its right.
    EXPECT_EQ(bitmap.At(10, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(bitmap.Alpha(10, 10), 0);
    EXPECT_EQ(bitmap.Alpha(90, 40), 0);
    CGPDFDocumentRelease(document);

    const char junk[] = "%PDF-1.4 not really";
    // The length leaves out the literal's terminating zero. A valid header alone does not make a
    // document.
    EXPECT_EQ(CGPDFDocumentCreateWithBytes(junk, sizeof junk - 1), nullptr);
}

TEST(QuartzContext, DrawingTransformsCentreAndNeverEnlarge)
{
    std::vector<uint8_t> bytes = OnePagePdf(CGRectMake(0, 0, 100, 50), [](CGContextRef) {});
    CGPDFDocumentRef document = CGPDFDocumentCreateWithBytes(bytes.data(), bytes.size());
    ASSERT_NE(document, nullptr);
    CGPDFPageRef page = CGPDFDocumentGetPage(document, 1);
    // The page could grow threefold but keeps its scale of 1 and is centred instead: (300 - 100) /
    // 2 = 100 across and (300 - 50) / 2 = 125 up.
    CGAffineTransform larger = CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, CGRectMake(0, 0, 300, 300), 0, true);
    EXPECT_FLOAT_EQ(larger.a, 1);
    EXPECT_FLOAT_EQ(larger.tx, 100);
    EXPECT_FLOAT_EQ(larger.ty, 125);
    // With the last argument false each axis is fitted by itself: 50 / 100 = 0.5 across and 50 /
    // 50 = 1 up, so the proportions change.
    CGAffineTransform squeezed = CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, CGRectMake(0, 0, 50, 50), 0, false);
    EXPECT_FLOAT_EQ(squeezed.a, 0.5f);
    EXPECT_FLOAT_EQ(squeezed.d, 1);
    CGPDFDocumentRelease(document);
}

}  // namespace QuartzContextTests
