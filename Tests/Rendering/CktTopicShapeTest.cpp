#include "CalloutLineAdornment.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPDFCanvas.h"
#include "CktQuartzShapeRenderer.h"
#include "CktRGBAColor.h"
#include "PixelDifference.h"
#include "QuartzCircleTopicShape.h"
#include "QuartzHexagonTopicShape.h"
#include "QuartzHighlightTopicShape.h"
#include "QuartzLineTopicShape.h"
#include "QuartzNoShapeTopicShape.h"
#include "QuartzOctagonTopicShape.h"
#include "QuartzOvalBalloonTopicShape.h"
#include "QuartzOvalTopicShape.h"
#include "QuartzRectangleBalloonTopicShape.h"
#include "QuartzRectangleTopicShape.h"
#include "QuartzRoundedRectTopicShape.h"
#include "QuartzRoundedRectangleBalloonTopicShape.h"
#include "TestFixtures.h"
#include "ThoughtBubbleLineAdornment.h"

#include <Quartz/CGPDFDocument.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace CktTopicShapeTests {

const CktRGBAColor kRed(1, 0, 0, 1);
const CktRGBAColor kBlue(0, 0, 1, 1);
const CktRGBAColor kHalfBlue(0, 0, 1, 0.5f);

// A bitmap canvas of the map area (0, 0, w, h) at `scale` pixels a map unit.
std::unique_ptr<CktQuartzBitmapCanvas> MakeCanvas(float w, float h, int scale)
{
    const int pw = static_cast<int>(w * scale), ph = static_cast<int>(h * scale);
    return std::unique_ptr<CktQuartzBitmapCanvas>(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, CktFloatRect(0, 0, w, h), CktGraphicsContext::kExport)));
}

// The pixel at a map point, 0xRRGGBBAA.
uint32_t PixelAt(CktQuartzBitmapCanvas& canvas, float x, float y, int scale)
{
    const uint8_t* p = canvas.GetPixels() + static_cast<size_t>(y * scale) * canvas.GetBytesPerRow() +
                       static_cast<size_t>(x * scale) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// At least half covered in pure red (lines of one device pixel need not fill a whole pixel).
bool Reddish(uint32_t pixel)
{
    return (pixel >> 24) >= 0x7F && (pixel & 0x00FFFF00u) == 0;
}

CGRect Bounds(CGPathRef path)
{
    return CGPathGetPathBoundingBox(path);
}

void ExpectRect(const CGRect& box, float x, float y, float w, float h)
{
    EXPECT_NEAR(box.origin.x, x, 1e-3);
    EXPECT_NEAR(box.origin.y, y, 1e-3);
    EXPECT_NEAR(box.size.width, w, 1e-3);
    EXPECT_NEAR(box.size.height, h, 1e-3);
}

// Shapes made by outline type and by callout shape value.
TEST(CktTopicShapeTest, ShapesByTypeAndCalloutValue)
{
    CktQuartzShapeRenderer renderer(nullptr);
    const CktFloatRect rect(0, 0, 20, 10);
    struct TypeCase {
        int32_t type;
        const std::type_info& shape;
    };
    const TypeCase types[] = {
        {0, typeid(QuartzRectangleTopicShape)},     {1, typeid(QuartzNoShapeTopicShape)},
        {2, typeid(QuartzLineTopicShape)},          {3, typeid(QuartzRectangleTopicShape)},
        {4, typeid(QuartzRoundedRectTopicShape)},   {5, typeid(QuartzHexagonTopicShape)},
        {6, typeid(QuartzOctagonTopicShape)},       {7, typeid(QuartzCircleTopicShape)},
        {8, typeid(QuartzOvalTopicShape)},          {9, typeid(QuartzHighlightTopicShape)},
        {10, typeid(QuartzOvalTopicShape)},         {11, typeid(QuartzRectangleTopicShape)},
        {12, typeid(QuartzRectangleTopicShape)},    {-1, typeid(QuartzRectangleTopicShape)},
    };
    for (const TypeCase& c : types) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CktTopicShape> shape(renderer.CreateShapeOfType(c.type, nullptr, rect, {1, 2}, {3, 4}, 0.3f, 0.7f));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(typeid(*shape), c.shape);
        // Every kind gets the segment.
        EXPECT_FLOAT_EQ(shape->GetSegmentStart().y, 2);
        EXPECT_FLOAT_EQ(shape->GetSegmentEnd().x, 3);
        EXPECT_FLOAT_EQ(shape->GetSegmentStartWidth(), 0.3f);
        EXPECT_FLOAT_EQ(shape->GetSegmentEndWidth(), 0.7f);
        EXPECT_EQ(static_cast<QuartzTopicShape*>(shape.get())->GetAdornment(), nullptr);
    }

    enum Adornment { kNone, kLine, kBubbles };
    struct CalloutCase {
        int32_t value;
        const std::type_info* shape;
        Adornment adornment;
    };
    const CalloutCase callouts[] = {
        {1, nullptr, kNone},
        {2, &typeid(QuartzNoShapeTopicShape), kLine},
        {3, &typeid(QuartzRectangleBalloonTopicShape), kNone},
        {4, &typeid(QuartzRoundedRectangleBalloonTopicShape), kNone},
        {5, &typeid(QuartzOvalBalloonTopicShape), kNone},
        {6, &typeid(QuartzOvalTopicShape), kBubbles},
        {7, &typeid(QuartzHighlightTopicShape), kNone},
        {8, &typeid(QuartzRectangleTopicShape), kLine},
        {9, &typeid(QuartzRectangleTopicShape), kLine},
        {10, &typeid(QuartzHexagonTopicShape), kLine},
        {11, &typeid(QuartzOctagonTopicShape), kLine},
        {0, &typeid(QuartzRectangleTopicShape), kLine},
    };
    for (const CalloutCase& c : callouts) {
        SCOPED_TRACE(c.value);
        std::unique_ptr<CktTopicShape> shape(renderer.CreateCalloutShapeOfValue(c.value, nullptr, rect, {-20, -20}, {5, 5}));
        if (c.shape == nullptr) {
            EXPECT_EQ(shape, nullptr);
            continue;
        }
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(typeid(*shape), *c.shape);
        EXPECT_FALSE(shape->HasConnectionSegment());
        CalloutLineAdornment* adornment = static_cast<QuartzTopicShape*>(shape.get())->GetAdornment();
        if (c.adornment == kNone) {
            EXPECT_EQ(adornment, nullptr);
            continue;
        }
        ASSERT_NE(adornment, nullptr);
        EXPECT_EQ(typeid(*adornment) == typeid(ThoughtBubbleLineAdornment), c.adornment == kBubbles);
        EXPECT_FLOAT_EQ(adornment->GetFirstPoint().x, -20);
        EXPECT_FLOAT_EQ(adornment->GetSecondPoint().x, 5);
    }
}

// Outlines by table: the bounds of each outline around an inner rectangle.
TEST(CktTopicShapeTest, OutlineBoundsByTable)
{
    struct Case {
        const char* what;
        std::function<CktTopicShape*(const CktFloatRect&)> make;
        CktFloatRect rect;
        CGRect bounds;
    };
    auto make = [](auto tag) {
        return [](const CktFloatRect& r) -> CktTopicShape* { return new decltype(tag)(nullptr, r); };
    };
    const Case cases[] = {
        // 0.9 on the left, 0.5 elsewhere.
        {"rectangle", make(QuartzRectangleTopicShape(nullptr, {})), {10, 20, 30, 10}, {9.1, 19.5, 31.4, 11}},
        // Radius 4 for a height of 30, 2 for 10; the sides grow by 0.5 + r.
        {"rounded, tall", make(QuartzRoundedRectTopicShape(nullptr, {})), {0, 0, 50, 30}, {-4.5, -0.5, 59, 31}},
        {"rounded, low", make(QuartzRoundedRectTopicShape(nullptr, {})), {0, 0, 50, 10}, {-2.5, -0.5, 55, 11}},
        // Points stand out by 2 for a height of 8; the sides keep the 0.5 floor.
        {"hexagon", make(QuartzHexagonTopicShape(nullptr, {})), {0, 0, 20, 8}, {-2.5, -0.5, 25, 9}},
        {"octagon", make(QuartzOctagonTopicShape(nullptr, {})), {0, 0, 20, 8}, {-2.5, -0.5, 25, 9}},
        {"hexagon, tall", make(QuartzHexagonTopicShape(nullptr, {})), {0, 0, 20, 40}, {-4.5, -0.5, 29, 41}},
        // Radius 25 around 40 × 30; a flat 50 × 2 grows by 0.23 to clear its ends by 0.25.
        {"circle", make(QuartzCircleTopicShape(nullptr, {})), {0, 0, 40, 30}, {-5, -10, 50, 50}},
        {"circle, flat", make(QuartzCircleTopicShape(nullptr, {})), {0, 0, 50, 2}, {-0.25, -24.25, 50.5, 50.5}},
        // Half-width 3 more than the rectangle's, through its corners.
        {"oval", make(QuartzOvalTopicShape(nullptr, {})), {0, 0, 20, 10}, {-3, 5 - 7.8248, 26, 15.6495}},
        {"highlight", make(QuartzHighlightTopicShape(nullptr, {})), {0, 0, 20, 10}, {-2.5, -1.5, 25, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CktTopicShape> shape(c.make(c.rect));
        CGMutablePathRef path = nullptr;
        if (auto* solid = dynamic_cast<QuartzSolidTopicShape*>(shape.get()))
            path = solid->CreatePath();
        else if (auto* highlight = dynamic_cast<QuartzHighlightTopicShape*>(shape.get()))
            path = highlight->CreateHighlightPath();
        ASSERT_NE(path, nullptr);
        ExpectRect(Bounds(path), c.bounds.origin.x, c.bounds.origin.y, c.bounds.size.width, c.bounds.size.height);
        CGPathRelease(path);
    }
    EXPECT_FLOAT_EQ(QuartzRoundedRectTopicShape(nullptr, {0, 0, 50, 30}).GetRadius(), 4.0f);
    EXPECT_FLOAT_EQ(QuartzRoundedRectTopicShape(nullptr, {0, 0, 50, 10}).GetRadius(), 2.0f);
    EXPECT_NEAR(QuartzCircleTopicShape(nullptr, {0, 0, 50, 2}).GetRadius(), 25.02f + 0.23f, 1e-3);

    // No shape fills the rectangle grown by the margin; the line shape has no outline.
    QuartzNoShapeTopicShape none(nullptr, {0, 0, 20, 10});
    EXPECT_EQ(none.CreatePath(), nullptr);
    CGMutablePathRef bounds = none.CreateBoundsPath();
    ExpectRect(Bounds(bounds), -0.5, -0.5, 21, 11);
    CGPathRelease(bounds);
    QuartzLineTopicShape line(nullptr, {0, 0, 20, 10});
    EXPECT_EQ(line.CreatePath(), nullptr);
    EXPECT_EQ(line.CreateBoundsPath(), nullptr);

    // A balloon whose tip lies inside is the plain outline; one with its tip outside reaches it.
    QuartzRectangleBalloonTopicShape inside(nullptr, {0, 0, 20, 10}, {5, 5}, {10, 5});
    CGMutablePathRef plain = inside.CreatePath();
    ExpectRect(Bounds(plain), -0.9, -0.5, 21.4, 11);
    CGPathRelease(plain);
    QuartzOvalBalloonTopicShape pointing(nullptr, {0, 0, 20, 10}, {-30, 5}, {10, 5});
    CGMutablePathRef balloon = pointing.CreatePath();
    EXPECT_NEAR(Bounds(balloon).origin.x, -30, 1e-3);
    CGPathRelease(balloon);
}

// A context that is not a Quartz one: shapes leave it alone.
class RecordingContext : public CktGraphicsContext
{
public:
    RecordingContext() : CktGraphicsContext(kDisplay) {}
    void SaveState() override { ++calls; }
    void RestoreState() override { ++calls; }
    void DrawLine(const CktRGBAColor&, float, const CktFloatPoint&, const CktFloatPoint&) override { ++calls; }
    void StrokeRect(const CktRGBAColor&, float, const CktFloatRect&) override { ++calls; }
    void FillRect(const CktRGBAColor&, const CktFloatRect&) override { ++calls; }
    int calls = 0;
};

TEST(CktTopicShapeTest, OtherContextsGetNothing)
{
    CktQuartzShapeRenderer renderer(nullptr);
    RecordingContext context;
    for (int32_t type = 1; type <= 10; ++type) {
        std::unique_ptr<CktTopicShape> shape(renderer.CreateShapeOfType(type, nullptr, {0, 0, 20, 10}, {0, 10}, {20, 10}, 0.1f, 0.5f));
        shape->SetHasConnectionSegment(true);
        shape->Draw(&context);
        shape->ClipOutInterior(&context);
        shape->Draw(nullptr);
    }
    std::unique_ptr<CktTopicShape> callout(renderer.CreateCalloutShapeOfValue(6, nullptr, {0, 0, 20, 10}, {-9, -9}, {5, 5}));
    callout->Draw(&context);
    EXPECT_EQ(context.calls, 0);
}

// A red segment across the map at the height y, under a shape of that fill.
void SetSegment(CktTopicShape& shape, const CktRGBAColor& fill, float y, float w1, float w2)
{
    shape.SetFillColor(fill);
    shape.SetLineColor(kRed);
    shape.SetSegmentStart({0, y});
    shape.SetSegmentEnd({100, y});
    shape.SetSegmentStartWidth(w1);
    shape.SetSegmentEndWidth(w2);
    shape.SetHasConnectionSegment(true);
}

// The connection segment: a stroked line for equal widths, a band hanging below the line for
// different ones; under a translucent fill it is clipped out, under an opaque one covered.
TEST(CktTopicShapeTest, ConnectionSegmentLineOrBand)
{
    const int scale = 4;
    struct Case {
        float w1, w2;
        // Map points and whether each shows the line colour.
        std::vector<std::pair<CktFloatPoint, bool>> probes;
    };
    const Case cases[] = {
        // A line 2 wide centred on y = 40.
        {2, 2, {{{5, 40.5f}, true}, {{5, 39.25f}, true}, {{5, 41.5f}, false}, {{95, 40.5f}, true}}},
        // At least one device pixel.
        {0, 0, {{{5, 40.1f}, true}, {{5, 40.6f}, false}}},
        // From 1 to 5, all below the line.
        {1, 5, {{{3, 40.5f}, true}, {{3, 39.5f}, false}, {{3, 42.5f}, false}, {{97, 44.5f}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w2);
        auto canvas = MakeCanvas(100, 50, scale);
        QuartzRectangleTopicShape shape(nullptr, {40, 10, 20, 10});
        SetSegment(shape, kBlue, 40, c.w1, c.w2);
        shape.Draw(canvas->GetGraphicsContext());
        for (const auto& [point, red] : c.probes)
            EXPECT_EQ(Reddish(PixelAt(*canvas, point.x, point.y, scale)), red) << point.x << ", " << point.y;
        EXPECT_EQ(PixelAt(*canvas, 50, 15, scale), 0x0000FFFFu);
    }

    // Through the middle of the topic.
    for (bool translucent : {false, true}) {
        auto canvas = MakeCanvas(100, 50, scale);
        QuartzRectangleTopicShape shape(nullptr, {40, 10, 20, 10});
        SetSegment(shape, translucent ? kHalfBlue : kBlue, 15, 2, 2);
        shape.Draw(canvas->GetGraphicsContext());
        EXPECT_EQ(PixelAt(*canvas, 10, 15, scale), 0xFF0000FFu);
        const uint32_t inside = PixelAt(*canvas, 50, 15, scale);
        EXPECT_EQ(inside >> 24, 0u) << std::hex << inside;  // no red inside
        EXPECT_EQ(inside & 0xFF, translucent ? 0x80u : 0xFFu);
        // Without the flag there is no segment.
        auto bare = MakeCanvas(100, 50, scale);
        shape.SetHasConnectionSegment(false);
        shape.Draw(bare->GetGraphicsContext());
        EXPECT_EQ(PixelAt(*bare, 10, 15, scale), 0u);
    }
}

// The line shape fills its inner rectangle and always draws the line under it.
TEST(CktTopicShapeTest, LineShapeDrawsTheLineUnderTheTopic)
{
    const int scale = 4;
    for (float w2 : {1.0f, 3.0f}) {
        auto canvas = MakeCanvas(100, 50, scale);
        QuartzLineTopicShape shape(nullptr, {40, 10, 20, 10});
        shape.SetFillColor(kBlue);
        shape.SetLineColor(kRed);
        shape.SetSegmentStart({40, 20});
        shape.SetSegmentEnd({60, 20});
        shape.SetSegmentStartWidth(1);
        shape.SetSegmentEndWidth(w2);
        shape.Draw(canvas->GetGraphicsContext());
        EXPECT_EQ(PixelAt(*canvas, 50, 15, scale), 0x0000FFFFu);
        // Not grown by the margin.
        EXPECT_EQ(PixelAt(*canvas, 39.6f, 15, scale), 0u);
        EXPECT_EQ(PixelAt(*canvas, 58, 21.5f, scale) == 0xFF0000FFu, w2 == 3.0f);
    }
}

// Outlines are one device pixel wide; the highlight's is 1.0 at every scale.
TEST(CktTopicShapeTest, OutlineWidths)
{
    auto paintedRun = [](CktQuartzBitmapCanvas& canvas, int row, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += canvas.GetPixels()[row * canvas.GetBytesPerRow() + x * 4 + 3] > 0x40 ? 1 : 0;
        return count;
    };
    for (int scale : {2, 8}) {
        SCOPED_TRACE(scale);
        auto rectangle = MakeCanvas(40, 20, scale);
        QuartzRectangleTopicShape box(nullptr, {10, 5, 20, 10});
        box.SetFillColor(CktRGBAColor(0, 0, 0, 0));
        box.Draw(rectangle->GetGraphicsContext());
        // The left edge at x = 9.1 crossed at mid height.
        EXPECT_LE(paintedRun(*rectangle, 10 * scale, 0, 10 * scale), 2);

        auto highlight = MakeCanvas(40, 20, scale);
        QuartzHighlightTopicShape marker(nullptr, {10, 5, 20, 10});
        marker.SetFillColor(CktRGBAColor(0, 0, 0, 0));
        marker.Draw(highlight->GetGraphicsContext());
        EXPECT_NEAR(paintedRun(*highlight, 10 * scale, 0, 10 * scale), scale, 1);
    }
}

// Adornments stay outside the outline; a thought bubble's largest bubble is nearest the callout.
TEST(CktTopicShapeTest, AdornmentsStayOutside)
{
    const int scale = 4;
    CktQuartzShapeRenderer renderer(nullptr);
    auto canvas = MakeCanvas(100, 50, scale);
    std::unique_ptr<CktTopicShape> shape(
        renderer.CreateCalloutShapeOfValue(9, nullptr, {40, 10, 20, 10}, {10, 15}, {50, 15}));
    shape->SetFillColor(kHalfBlue);
    shape->SetLineColor(kRed);
    shape->Draw(canvas->GetGraphicsContext());
    EXPECT_TRUE(Reddish(PixelAt(*canvas, 20, 15, scale)));
    EXPECT_EQ(PixelAt(*canvas, 45, 15, scale) >> 24, 0u);

    ThoughtBubbleLineAdornment trail({0, 0}, {100, 0}, CktFloatRect(0, 0, 50, 20));
    const CktFloatRect big = trail.GetBubbleRect(3), small = trail.GetBubbleRect(1);
    EXPECT_NEAR(big.width, 9.0f, 1e-4);
    EXPECT_NEAR(big.GetMidX(), 75.0f, 1e-4);
    EXPECT_NEAR(small.width, 3.0f, 1e-4);
    EXPECT_NEAR(small.GetMidX(), 25.0f, 1e-4);
    EXPECT_NEAR(trail.GetBubbleRect(2).height, 2.4f, 1e-4);
}

// Every outline and callout shape once, on a map area of 160 × 90.
void DrawEveryShape(CktGraphicsContext* context)
{
    CktQuartzShapeRenderer renderer(nullptr);
    const CktRGBAColor fill(0.85f, 0.9f, 1.0f, 1.0f);
    const CktRGBAColor line(0.1f, 0.2f, 0.5f, 1.0f);
    for (int32_t type = 1; type <= 10; ++type) {
        const float x = 8 + ((type - 1) % 5) * 31.0f, y = 6 + ((type - 1) / 5) * 22.0f;
        std::unique_ptr<CktTopicShape> shape(
            renderer.CreateShapeOfType(type, nullptr, {x, y, 18, 8}, {x, y + 8}, {x + 18, y + 8}, 0.3f, 0.9f));
        shape->SetFillColor(fill);
        shape->SetLineColor(line);
        shape->SetHasConnectionSegment(true);
        shape->Draw(context);
    }
    for (int32_t value = 2; value <= 11; ++value) {
        const float x = 8 + ((value - 2) % 5) * 31.0f, y = 50 + ((value - 2) / 5) * 22.0f;
        std::unique_ptr<CktTopicShape> shape(
            renderer.CreateCalloutShapeOfValue(value, nullptr, {x, y, 18, 8}, {x - 4, y + 15}, {x + 6, y + 5}));
        shape->SetFillColor(fill);
        shape->SetLineColor(line);
        shape->Draw(context);
    }
}

std::string GoldenPath()
{
    return TestFixturesDir() + "/Images/TopicShapes.png";
}

// Compared with its golden picture.
TEST(CktTopicShapeTest, GoldenPictureOfEveryShape)
{
    const int scale = 3;
    auto canvas = MakeCanvas(160, 90, scale);
    DrawEveryShape(canvas->GetGraphicsContext());
    int32_t w = 0, h = 0;
    canvas->GetPixelSize(w, h);
    const TestSupport::TestBitmap bitmap = TestSupport::CopyBitmap(canvas->GetPixels(), w, h, canvas->GetBytesPerRow());
    EXPECT_EQ(TestSupport::CompareWithGolden(bitmap, GoldenPath(), 8, 40), "");
}

// The same drawing into a PDF page, rasterised at the bitmap's resolution, matches the golden
// picture within the differences of a second rasteriser.
TEST(CktTopicShapeTest, PdfPageOfEveryShape)
{
    std::unique_ptr<CktQuartzPDFCanvas> canvas(static_cast<CktQuartzPDFCanvas*>(CktOffscreenMetafileCanvas::Create(
        160, 90, CktFloatRect(0, 0, 160, 90), CktFloatRect(0, 0, 160, 90), CktGraphicsContext::kExport)));
    ASSERT_NE(canvas, nullptr);
    canvas->BeginDrawing();
    DrawEveryShape(canvas->GetGraphicsContext());
    canvas->EndDrawing();
    const std::vector<uint8_t>& pdf = canvas->GetPDFData();
    CGPDFDocumentRef document = CGPDFDocumentCreateWithBytes(pdf.data(), pdf.size());
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(CGPDFDocumentGetNumberOfPages(document), 1u);
    TestSupport::TestBitmap bitmap;
    bitmap.width = 480;
    bitmap.height = 270;
    bitmap.rgba.assign(480u * 270u * 4u, 0);
    CGContextRef raster = CGBitmapContextCreate(bitmap.rgba.data(), 480, 270, 8, 480 * 4,
                                                CktRGBAColor::GetGenericRGBColorSpace(), kCGImageAlphaPremultipliedLast);
    // Three pixels a millimetre.
    const CGFloat scale = 3.0 * 25.4 / 72.0;
    CGContextScaleCTM(raster, scale, scale);
    CGContextDrawPDFPage(raster, CGPDFDocumentGetPage(document, 1));
    CGContextRelease(raster);
    CGPDFDocumentRelease(document);
    EXPECT_EQ(TestSupport::CompareWithGolden(bitmap, GoldenPath(), 32, 100), "");
}

}  // namespace CktTopicShapeTests
