/*
 * Checks the update rectangles and unit conversions of the base graphics context, then the
 * drawing, dashing and hit testing of the Quartz one. The base class is reached through a subclass
 * whose drawing methods do nothing, so its tests look only at stored rectangles and returned
 * numbers. The Quartz drawing tests paint into small RGBA bitmaps held in vectors, flush, and
 * compare single bytes with coverage worked out by hand. Each vector has to outlive the context
 * that draws into it.
 */
#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace CktGraphicsContextTests {

// The base class with its drawing left out.
class PlainContext : public CktGraphicsContext
{
public:
    PlainContext() : CktGraphicsContext(kDisplay) {}
    void SaveState() override {}
    void RestoreState() override {}
    void DrawLine(const CktRGBAColor&, float, const CktFloatPoint&, const CktFloatPoint&) override {}
    void StrokeRect(const CktRGBAColor&, float, const CktFloatRect&) override {}
    void FillRect(const CktRGBAColor&, const CktFloatRect&) override {}
};

void ExpectRect(const CktFloatRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(CktGraphicsContext, UpdateRectanglesCollectAndCull)
{
    PlainContext context;
    // With no update rectangles the answer is no, so code that culls by this call draws nothing
    // until a rectangle has been added.
    EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(0, 0, 100, 100)));

    // A rectangle of zero width is not kept, and the bounds stay at zero instead of starting from
    // its corner (5, 5).
    context.AddUpdateRect(CktFloatRect(5, 5, 0, 10));
    EXPECT_TRUE(context.m_updateRects.empty());
    ExpectRect(context.m_updateBounds, 0, 0, 0, 0);

    context.AddUpdateRect(CktFloatRect(0, 0, 10, 10));
    context.AddUpdateRect(CktFloatRect(20, 0, 5, 5));
    ASSERT_EQ(context.m_updateRects.size(), 2u);
    // The bounds are the union: x runs from 0 to 20 + 5 = 25, y from 0 to 10, the height of the
    // taller rectangle.
    ExpectRect(context.m_updateBounds, 0, 0, 25, 10);

    // Inside the bounds but between the two rectangles: culled.
    EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(12, 2, 5, 5)));
    // Overlapping one rectangle is enough. This probe lies wholly inside the second; the next one
    // reaches just 1 unit into the corner of the first.
    EXPECT_TRUE(context.IntersectsUpdateRects(CktFloatRect(22, 2, 1, 1)));
    EXPECT_TRUE(context.IntersectsUpdateRects(CktFloatRect(-5, -5, 6, 6)));

    context.ClearUpdateRects();
    EXPECT_TRUE(context.m_updateRects.empty());
    ExpectRect(context.m_updateBounds, 0, 0, 0, 0);
    EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(0, 0, 10, 10)));
}

// The outermost edges turn away what lies past them; every answer is the one a test of each
// update rectangle gives, for rectangles touching an edge, drawn backwards, null or not numbers.
TEST(CktGraphicsContext, UpdateRectanglesAnswerAsEachRectangleWould)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The sets cover two plain rectangles, one drawn backwards beside a thin tall one, one with a
    // NaN edge, and one so far out that floats are a whole unit apart: there 1e7 + 0.5 rounds back
    // to 1e7, so a right edge computed as a float falls on the left one.
    const std::vector<std::vector<CktFloatRect>> updates{
        {CktFloatRect(0, 0, 10, 10), CktFloatRect(20, 0, 5, 5)},
        {CktFloatRect(10, 10, -10, -10), CktFloatRect(-30.5f, 40, 0.25f, 1e6f)},
        {CktFloatRect(0, 0, 10, 10), CktFloatRect(nan, 0, 5, 5)},
        {CktFloatRect(1e7f, 1e7f, 0.5f, 0.5f)},
    };
    // The first four probes only touch a side of the square from 0 to 10, where a shortcut using
    // the wrong comparison (< for <=) would differ from the full test. The others overlap by a
    // sliver, run backwards, have no width, or hold infinities and NaN.
    const std::vector<CktFloatRect> probes{
        CktFloatRect(10, 0, 5, 5),         CktFloatRect(-5, 0, 5, 5),       CktFloatRect(0, 10, 5, 5),
        CktFloatRect(0, -5, 5, 5),         CktFloatRect(9.999f, 9.999f, 1, 1), CktFloatRect(25, 0, 1, 1),
        CktFloatRect(12, 2, 5, 5),         CktFloatRect(15, 15, -6, -6),    CktFloatRect(5, 0, 0, 5),
        CktFloatRect(-30.3f, 50, 1, 1),    CktFloatRect(-31, 1e6f, 1, 100), CktFloatRect(infinity, infinity, 0, 0),
        CktFloatRect(nan, 0, 1, 1),        CktFloatRect(-infinity, -infinity, infinity, infinity),
        CktFloatRect(1e7f + 0.25f, 1e7f, 1, 1), CktFloatRect(1e7f - 1, 1e7f - 1, 1, 1),
    };
    for (size_t u = 0; u < updates.size(); ++u) {
        PlainContext context;
        for (const CktFloatRect& rect : updates[u])
            context.AddUpdateRect(rect);
        for (size_t p = 0; p < probes.size(); ++p) {
            // The expected answer comes from the rectangles the context kept, not from those
            // handed in, so one that AddUpdateRect drops counts for neither side.
            bool meets = false;
            for (const CktFloatRect& update : context.m_updateRects)
                meets = meets || update.Intersects(probes[p]);
            EXPECT_EQ(meets, context.IntersectsUpdateRects(probes[p])) << "updates " << u << ", probe " << p;
        }
        // Cleared, the edges go with the rectangles.
        context.ClearUpdateRects();
        // The same context is used again after clearing: the new rectangle has to be found, and
        // the area around the origin must no longer answer.
        context.AddUpdateRect(CktFloatRect(100, 100, 1, 1));
        EXPECT_TRUE(context.IntersectsUpdateRects(CktFloatRect(100, 100, 1, 1))) << u;
        EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(0, 0, 10, 10))) << u;
    }
}

TEST(CktGraphicsContext, PlainContextConvertsToItself)
{
    // Without a transform, points, rectangles, sizes and lengths come back unchanged, negative
    // coordinates included, and a device pixel is one unit long.
    PlainContext context;
    CktFloatPoint p = context.ConvertPointToDevice(CktFloatPoint{3.5f, -2.0f});
    EXPECT_FLOAT_EQ(p.x, 3.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    ExpectRect(context.ConvertRectToUser(CktFloatRect(1, 2, 3, 4)), 1, 2, 3, 4);
    CktFloatSize s = context.ConvertSizeToDevice(CktFloatSize{7, 8});
    EXPECT_FLOAT_EQ(s.width, 7);
    EXPECT_FLOAT_EQ(s.height, 8);
    EXPECT_FLOAT_EQ(context.ConvertLengthToDevice(2.5f), 2.5f);
    EXPECT_FLOAT_EQ(context.GetDevicePixelLength(), 1.0f);
}

}  // namespace CktGraphicsContextTests

namespace CktQuartzGraphicsContextTests {

// A 20 × 20 RGBA bitmap with a Quartz graphics context over it, scaled by 4 and flipped like the
// canvases: user units of 0.25 are device pixels, y grows downwards.
class ZoomedBitmap
{
public:
    ZoomedBitmap() : m_data(20 * 20 * 4, 0)
    {
        CGContextRef c = CGBitmapContextCreate(m_data.data(), 20, 20, 8, 80, CktRGBAColor::GetGenericRGBColorSpace(),
                                               kCGImageAlphaPremultipliedLast);
        // The order matters. Translating first puts user y = 0 at the top, device y 20, and user
        // (1, 1) at device (4, 16). Scaling first would multiply the shift by -4 and put the
        // drawing 80 pixels below the bitmap.
        CGContextTranslateCTM(c, 0, 20);
        CGContextScaleCTM(c, 4, -4);
        m_context = new CktQuartzGraphicsContext(c, CktGraphicsContext::kExport);
        // The tests go on drawing through the wrapper after this release, so they depend on it
        // holding its own reference to the Quartz context.
        CGContextRelease(c);
    }
    ~ZoomedBitmap() { delete m_context; }
    CktQuartzGraphicsContext& Context() { return *m_context; }
    // Flushes first so that pending drawing is in memory. Coordinates are device pixels with row 0
    // at the top; a row takes 20 × 4 = 80 bytes and alpha is the last of a pixel's four, so pixel
    // (10, 9) is read at 720 + 40 + 3 = 763.
    int Alpha(int x, int y)
    {
        CGContextFlush(m_context->GetCGContext());
        return m_data[static_cast<size_t>(y) * 80 + static_cast<size_t>(x) * 4 + 3];
    }

private:
    // Quartz draws straight into this memory, so the vector must not be resized while the context
    // lives. The destructor body deletes the context before the members are destroyed.
    std::vector<uint8_t> m_data;
    CktQuartzGraphicsContext* m_context = nullptr;
};

TEST(CktQuartzGraphicsContext, ConvertsThroughTheQuartzTransform)
{
    ZoomedBitmap bitmap;
    CktQuartzGraphicsContext& context = bitmap.Context();
    EXPECT_FLOAT_EQ(context.GetDevicePixelLength(), 0.25f);
    EXPECT_FLOAT_EQ(context.ConvertLengthToDevice(2.0f), 8.0f);
    EXPECT_FLOAT_EQ(context.ConvertLengthToUser(8.0f), 2.0f);
    CktFloatPoint device = context.ConvertPointToDevice(CktFloatPoint{1, 1});
    EXPECT_FLOAT_EQ(device.x, 4);
    EXPECT_FLOAT_EQ(device.y, 16);  // device space grows upwards
    // The flip turns the y axis over, but the converted rectangle still has a positive height: 2
    // units become 8 pixels, not -8.
    CktFloatRect r = context.ConvertRectToDevice(CktFloatRect(0, 0, 1, 2));
    EXPECT_FLOAT_EQ(r.width, 4);
    EXPECT_FLOAT_EQ(r.height, 8);
    EXPECT_EQ(context.m_kind, CktGraphicsContext::kExport);
    // No clip was given when the context was made, and that is reported as the null rectangle
    // rather than as the bitmap's area.
    EXPECT_TRUE(CGRectIsNull(context.GetClipBounds()));
}

TEST(CktQuartzGraphicsContext, StrokesAreNeverThinnerThanADevicePixel)
{
    // A horizontal line on the boundary between pixel rows 9 and 10 covers each by half its width
    // in device pixels: 0.1 wide at zoom 4 would be 0.4 pixels, but one pixel is the least.
    ZoomedBitmap bitmap;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, 0, 2.5f);
    CGPathAddLineToPoint(path, nullptr, 5, 2.5f);
    CktRGBAColor black;
    bitmap.Context().DrawPath(path, black, black, 0.1f, 1, true, false);
    // User y 2.5 is device y 10, the boundary itself. One pixel of width leaves half a pixel on
    // each side, and half of 255 is about 128; 0.4 pixels would give only about 51.
    EXPECT_NEAR(bitmap.Alpha(10, 9), 128, 2);
    EXPECT_NEAR(bitmap.Alpha(10, 10), 128, 2);
    // Row 8 is clear, so the minimum width has not been overdone: a stroke more than two pixels
    // wide would reach it.
    EXPECT_EQ(bitmap.Alpha(10, 8), 0);
    CGPathRelease(path);
}

TEST(CktQuartzGraphicsContext, DrawPathFillsUnderTheStrokeAndKeepsTheState)
{
    ZoomedBitmap bitmap;
    CktQuartzGraphicsContext& context = bitmap.Context();
    CGMutablePathRef square = CGPathCreateMutable();
    CGPathAddRect(square, nullptr, CGRectMake(1, 1, 3, 3));
    CktRGBAColor red(1, 0, 0, 1), blue(0, 0, 1, 1);

    // The last two arguments switch the stroke and the fill. With both off nothing is painted,
    // whatever the colours and width.
    context.DrawPath(square, red, blue, 0.5f, 1, false, false);
    EXPECT_EQ(bitmap.Alpha(10, 10), 0);

    // The square spans device pixels 4 to 16 and its stroke is 2 pixels wide, covering columns 3
    // and 4 on the left. The fill also covers column 4, so blue there shows that the stroke is
    // painted second.
    context.DrawPath(square, red, blue, 0.5f, 4, true, true);
    CGContextRef c = context.GetCGContext();
    CGContextFlush(c);
    const uint8_t* pixels = static_cast<const uint8_t*>(CGBitmapContextGetData(c));
    // The middle is filled red; the outline (user x = 1, device column 4) is blue over it.
    EXPECT_EQ(pixels[10 * 80 + 10 * 4 + 0], 255);
    EXPECT_EQ(pixels[10 * 80 + 4 * 4 + 2], 255);
    EXPECT_EQ(pixels[10 * 80 + 4 * 4 + 0], 0);
    // The dash style and width of DrawPath do not outlive the call.
    CGContextBeginPath(c);
    // A stroke 1 wide around y = 0.25 reaches y = 0.75 and contains 0.7. Had the width of 0.5 from
    // DrawPath stayed set, it would end at 0.5.
    CGContextMoveToPoint(c, 0, 0.25f);
    CGContextAddLineToPoint(c, 5, 0.25f);
    EXPECT_TRUE(CGContextPathContainsPoint(c, CGPointMake(2, 0.7f), kCGPathStroke));  // width 1 again
    CGContextBeginPath(c);
    CGPathRelease(square);
}

TEST(CktQuartzGraphicsContext, DashStylesSetPatternAndCap)
{
    // Stroked without antialiasing along a row, 2 wide in device pixels: the pattern shows in the
    // painted columns.
    struct Case {
        // The style number goes to SetLineDash; the string beside it is the expected row, one
        // character a pixel column. With w = 2, dash dot is 6 on, 2 off, 2 on, 2 off: 12 columns,
        // shown twice in 24.
        int32_t style;
        const char* row;
    } cases[] = {
        {5, "######..##..######..##.."},  // dash dot: 3w, w, w, w
        {4, "######..######..######.."},  // dash: 3w, w
        {3, "##..##..##..##..##..##.."},  // square dot: w, w
        {9, "########################"},  // unknown: solid
        {1, "########################"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(24 * 4 * 4, 0);
        CGContextRef quartz = CGBitmapContextCreate(data.data(), 24, 4, 8, 96, CktRGBAColor::GetGenericRGBColorSpace(),
                                                    kCGImageAlphaPremultipliedLast);
        // Without antialiasing a pixel is either painted fully or left alone, so comparing alpha
        // with 255 is enough to tell dash from gap.
        CGContextSetShouldAntialias(quartz, false);
        CktQuartzGraphicsContext context(quartz, CktGraphicsContext::kDisplay);
        CGContextRelease(quartz);
        context.SetLineDash(c.style, 2.0f);
        // The width is given twice: SetLineDash needs it to size the pattern, Quartz to stroke.
        CGContextSetLineWidth(quartz, 2);
        // Two pixels wide around y = 2, the line covers rows 1 and 2 completely; row 1 is the one
        // read below.
        CGContextMoveToPoint(quartz, 0, 2);
        CGContextAddLineToPoint(quartz, 24, 2);
        CGContextStrokePath(quartz);
        CGContextFlush(quartz);
        std::string row;
        for (size_t x = 0; x < 24; ++x)
            row += data[1 * 96 + x * 4 + 3] == 255 ? '#' : '.';
        EXPECT_EQ(row, c.row) << "style " << c.style;
    }

    // Round dots: zero-length dashes 2w apart drawn as discs of diameter w.
    std::vector<uint8_t> data(16 * 4 * 4, 0);
    CGContextRef quartz = CGBitmapContextCreate(data.data(), 16, 4, 8, 64, CktRGBAColor::GetGenericRGBColorSpace(),
                                                kCGImageAlphaPremultipliedLast);
    CktQuartzGraphicsContext context(quartz, CktGraphicsContext::kDisplay);
    CGContextRelease(quartz);
    context.SetLineDash(2, 2.0f);
    CGContextSetLineWidth(quartz, 2);
    // Starting at x = 2 keeps the first disc whole on the bitmap. Centres fall at 2, 6, 10 and 14,
    // so the discs cover 1 to 3 and 5 to 7. Columns 2 and 6 each hold a quarter disc, about 78 %
    // covered, and column 4 lies in the gap.
    CGContextMoveToPoint(quartz, 2, 2);
    CGContextAddLineToPoint(quartz, 16, 2);
    CGContextStrokePath(quartz);
    CGContextFlush(quartz);
    EXPECT_GT(data[1 * 64 + 2 * 4 + 3], 100);
    EXPECT_EQ(data[1 * 64 + 4 * 4 + 3], 0);
    EXPECT_GT(data[1 * 64 + 6 * 4 + 3], 100);
}

TEST(CktQuartzGraphicsContext, PrimitivesDrawInTheirColour)
{
    ZoomedBitmap bitmap;
    CktQuartzGraphicsContext& context = bitmap.Context();
    context.FillRect(CktRGBAColor(0, 1, 0, 1), CktFloatRect(0, 0, 1, 1));
    EXPECT_EQ(bitmap.Alpha(1, 1), 255);
    EXPECT_EQ(bitmap.Alpha(5, 5), 0);
    context.DrawLine(CktRGBAColor(0, 0, 0, 1), 0.5f, CktFloatPoint{0, 3}, CktFloatPoint{5, 3});
    // User y 3 is the boundary at row 12, and 0.5 units are 2 pixels, so rows 11 and 12 are
    // covered in full.
    EXPECT_EQ(bitmap.Alpha(10, 11), 255);
    context.StrokeRect(CktRGBAColor(0, 0, 0, 1), 0.5f, CktFloatRect(2, 0.5f, 2, 1));
    EXPECT_EQ(bitmap.Alpha(12, 2), 255);  // top edge at user y 0.5
    // The bottom edge is at user y 1.5, row boundary 6, and its stroke takes rows 5 and 6; the top
    // one takes rows 1 and 2. Row 4 would be painted only by a fill.
    EXPECT_EQ(bitmap.Alpha(12, 4), 0);    // inside, not filled
}

TEST(CktQuartzGraphicsContext, HitTestsPathsOnTheirStroke)
{
    CGMutablePathRef segment = CGPathCreateMutable();
    CGPathMoveToPoint(segment, nullptr, 0, 0);
    CGPathAddLineToPoint(segment, nullptr, 10, 0);
    ASSERT_NE(CktQuartzGraphicsContext::GetHitTestContext(), nullptr);
    // The hit test context is one shared object, returned again by the next call, so callers must
    // not delete it.
    EXPECT_EQ(CktQuartzGraphicsContext::GetHitTestContext(), CktQuartzGraphicsContext::GetHitTestContext());
    // A width of 2 reaches 1 unit to either side: 0.9 hits and 1.1 misses. The stroke ends flat at
    // the segment's end, so (10.5, 0) misses although a round or square cap would include it.
    EXPECT_TRUE(CktQuartzGraphicsContext::HitTestPath(segment, CktFloatPoint{5, 0.9f}, 2, kCGLineJoinMiter));
    EXPECT_TRUE(CktQuartzGraphicsContext::HitTestPath(segment, CktFloatPoint{5, -0.9f}, 2, kCGLineJoinMiter));
    EXPECT_FALSE(CktQuartzGraphicsContext::HitTestPath(segment, CktFloatPoint{5, 1.1f}, 2, kCGLineJoinMiter));
    EXPECT_FALSE(CktQuartzGraphicsContext::HitTestPath(segment, CktFloatPoint{10.5f, 0}, 2, kCGLineJoinMiter));
    CGPathRelease(segment);
}

TEST(CktQuartzGraphicsContext, OnlyQuartzContextsConvertDown)
{
    CktGraphicsContextTests::PlainContext plain;
    // Both a context of another kind and a null pointer give null, so callers can pass what they
    // have and check the result once.
    EXPECT_EQ(CktQuartzGraphicsContext::FromGraphicsContext(&plain), nullptr);
    EXPECT_EQ(CktQuartzGraphicsContext::FromGraphicsContext(nullptr), nullptr);
    CktQuartzGraphicsContext* hit = CktQuartzGraphicsContext::GetHitTestContext();
    EXPECT_EQ(CktQuartzGraphicsContext::FromGraphicsContext(hit), hit);
}

}  // namespace CktQuartzGraphicsContextTests
