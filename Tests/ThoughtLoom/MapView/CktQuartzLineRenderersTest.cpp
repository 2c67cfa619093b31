/*
 * Draws boundaries, relationships and structure connections into small bitmaps and checks single
 * pixels against computed geometry. Canvas supplies both the bitmap and the probes: a test hands
 * Context() to a renderer, then asks Is, Clear, Alpha or At about map points that sit just inside
 * or just outside an expected edge. Tests that need a document use CktQuartzLineRenderersTest,
 * whose setters write properties and view cache points before the drawing call; the others build a
 * renderer with a null controller and pass plain values. Line widths stored in the document are
 * points, and one point is 0.352778 map units.
 */
#include "MapViewTestSupport.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryShapeProperty.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewStructureManager.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzBoundaryRenderer.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzRelationshipRenderer.h"
#include "CktQuartzStructureRenderer.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktZoomFactorProperty.h"
#include "SktStructureGeometry.h"

#include <Quartz/CGContext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace QuartzLineRendererTests {

using Outline = std::vector<CktFloatPoint>;

// One pixel is 1 / 20 = 0.05 map units, the finest step a probe can resolve. Another scale would
// shift the pixels that the closely placed probes fall on.
constexpr int kScale = 20;
const CktRGBAColor kRed(1, 0, 0, 1);
const CktRGBAColor kBlue(0, 0, 1, 1);
const CktRGBAColor kGreen(0, 1, 0, 1);

// A bitmap canvas of the map area (0, 0, 60, 40), kScale pixels a map unit, transparent.
class Canvas {
public:
    // The bitmap has 1200 x 800 pixels. The cast relies on Create making a CktQuartzBitmapCanvas,
    // and m_canvas takes ownership of it.
    Canvas()
        : m_canvas(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(
              60 * kScale, 40 * kScale, 0, 0, 60 * kScale, 40 * kScale, CktFloatRect(0, 0, 60, 40), CktGraphicsContext::kExport)))
    {
    }
    CktGraphicsContext* Context() { return m_canvas->GetGraphicsContext(); }
    CGContextRef CG() { return CktQuartzGraphicsContext::FromGraphicsContext(Context())->GetCGContext(); }
    // The premultiplied pixel at a map point, 0xRRGGBBAA.
    uint32_t At(float x, float y) const
    {
        // Row and column are truncated separately before the strides are applied: (10.25, 20)
        // reads row 400 and column 205, which is byte 820 of that row. x must stay from 0 to below
        // 60 and y from 0 to below 40, or the read leaves the bitmap.
        const uint8_t* p = m_canvas->GetPixels() + static_cast<size_t>(y * kScale) * m_canvas->GetBytesPerRow() +
                           static_cast<size_t>(x * kScale) * 4;
        // The bytes lie in memory as red, green, blue, alpha. Putting them together one by one
        // makes the result independent of the machine's byte order.
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    uint8_t Alpha(float x, float y) const { return At(x, y) & 0xFF; }
    // Mostly covered, in one colour (0xRRGGBB).
    bool Is(float x, float y, uint32_t rgb) const
    {
        const uint32_t p = At(x, y);
        // The threshold lets a pixel pass that an edge covers by about half, such as 0x80000080
        // for opaque red.
        if ((p & 0xFF) < 0x7F)
            return false;
        for (int shift = 8; shift <= 24; shift += 8) {
            const int want = (rgb >> (shift - 8)) & 0xFF, have = (p >> shift) & 0xFF;
            // Only zero against nonzero is compared, because premultiplying scales the channels
            // with the coverage. Shades are therefore not told apart: grey and white both match
            // 0xFFFFFF, and a test that needs an exact colour has to compare At.
            if ((want == 0) != (have == 0))
                return false;
        }
        return true;
    }
    // Demands an alpha of exactly zero. A faintly covered edge pixel is neither Clear nor Is, so
    // probes have to keep away from such pixels.
    bool Clear(float x, float y) const { return Alpha(x, y) == 0; }
    int CountPainted() const
    {
        // Looks at the alpha byte alone, at offset 3 of the pixel, so a barely covered pixel
        // counts like a full one.
        int count = 0;
        for (int y = 0; y < 40 * kScale; ++y)
            for (int x = 0; x < 60 * kScale; ++x)
                count += m_canvas->GetPixels()[y * m_canvas->GetBytesPerRow() + x * 4 + 3] != 0 ? 1 : 0;
        return count;
    }

private:
    std::unique_ptr<CktQuartzBitmapCanvas> m_canvas;
};

// The centre (20, 20) is 10 map units from the nearest side, so a probe there sees the fill
// without any of the stroke.
const Outline kSquare{{10, 10}, {30, 10}, {30, 30}, {10, 30}};

TEST(CktQuartzBoundaryRendererTest, ClosedShapesAreFilledAndStrokedSummaryShapesOnlyStroked)
{
    // The shape is an int so that the table can also hold 0 and 12, for which nothing may be
    // drawn. "filled" is checked at the centre, "drawn" by whether the canvas has any painted
    // pixel.
    const struct {
        int shape;
        bool filled;
        bool drawn;
    } cases[] = {
        {kBoundaryShapeLines, true, true},          {kBoundaryShapeZigzag, true, true},
        {kBoundaryShapeScallops, true, true},       {kBoundaryShapeWaves, true, true},
        {kBoundaryShapeCurvedLine, true, true},     {kBoundaryShapeRectangle, true, true},
        {kBoundaryShapeCurvedRectangle, true, true}, {kBoundaryShapeSummaryElbow, false, true},
        {kBoundaryShapeSummaryShearedElbow, false, true}, {kBoundaryShapeSummaryCurve, false, true},
        {0, false, false},                          {12, false, false},
    };
    CktQuartzBoundaryRenderer renderer(nullptr);
    for (const auto& c : cases) {
        // A new canvas for each row keeps the pixels of the previous shape out of the count.
        Canvas canvas;
        CktBoundaryDrawInfo info;
        info.outline = &kSquare;
        info.lineColor = kRed;
        info.fillColor = kBlue;
        info.lineWidth = 0.5f;
        info.dashStyle = kLineDashStyleSolid;
        info.shape = static_cast<EktBoundaryShape>(c.shape);
        renderer.DrawBoundaryShape(canvas.Context(), info);
        const std::string label = "shape " + std::to_string(c.shape);
        EXPECT_EQ(c.filled, canvas.Is(20, 20, 0x0000FF)) << label;
        // Is also fails on a wrong colour or on weak coverage, so an unfilled shape must in
        // addition leave the centre at zero alpha.
        if (!c.filled) {
            EXPECT_TRUE(canvas.Clear(20, 20)) << label;
        }
        EXPECT_EQ(c.drawn, canvas.CountPainted() > 0) << label;
    }
    // The plain outline lies on the points; its stroke is the line colour over the fill.
    Canvas canvas;
    CktBoundaryDrawInfo info;
    info.outline = &kSquare;
    info.lineColor = kRed;
    info.fillColor = CktRGBAColor(0, 0, 1, 0);
    // Half the width lies on either side of the outline: the left side at x = 10 covers 9.75 to
    // 10.25, which leaves 10.4 clear, and the lower side at y = 30 covers 29.75 to 30.25, which
    // makes 29.95 red.
    info.lineWidth = 0.5f;
    info.shape = kBoundaryShapeLines;
    renderer.DrawBoundaryShape(canvas.Context(), info);
    EXPECT_TRUE(canvas.Is(10, 20, 0xFF0000));
    EXPECT_TRUE(canvas.Is(20, 29.95f, 0xFF0000));
    EXPECT_TRUE(canvas.Clear(20, 20)) << "a transparent fill is not drawn";
    EXPECT_TRUE(canvas.Clear(10.4f, 20));

    // Nothing without a Quartz context or an outline.
    renderer.DrawBoundaryShape(nullptr, info);
    // The context is valid from here on, so this call tests the missing outline separately from
    // the null context.
    info.outline = nullptr;
    Canvas empty;
    renderer.DrawBoundaryShape(empty.Context(), info);
    EXPECT_EQ(0, empty.CountPainted());
}

TEST(CktQuartzBoundaryRendererTest, FrameIsStrokedOutsideTheRectangle)
{
    CktQuartzBoundaryRenderer renderer(nullptr);
    Canvas canvas;
    // The rectangle from 10 to 30 becomes 9 to 31, so the lower band runs from 30.5 to 31.5 and
    // contains the probe at 30.6. Of the three colours passed, only the first may show on the
    // frame.
    renderer.DrawFrame(canvas.Context(), CktFloatRect(10, 10, 20, 20), kRed, kBlue, kGreen, 1.0f);
    // Grown by 1 and stroked 1 wide: the band 8.5 ... 9.5 on each side.
    EXPECT_TRUE(canvas.Is(8.6f, 20, 0xFF0000));
    EXPECT_TRUE(canvas.Is(20, 30.6f, 0xFF0000));
    EXPECT_TRUE(canvas.Clear(8.4f, 20));
    EXPECT_TRUE(canvas.Clear(9.6f, 20));
    EXPECT_TRUE(canvas.Clear(20, 20));
}

// Holds a test map, a controller over it and the two renderers that read through that controller.
// A test sets properties and geometry first and draws afterwards; a later setter call replaces the
// values of an earlier one, which the loops over shapes and zooms rely on.
class CktQuartzLineRenderersTest : public ::testing::Test {
protected:
    CktQuartzLineRenderersTest()
        : m_controller(m_map.m_document.get(), nullptr, 0, false), m_boundaries(&m_controller), m_relationships(&m_controller)
    {
    }
    void SetZoom(float zoom) { m_controller.GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(zoom); }
    // Colours are given as 0xAARRGGBB, unlike the 0xRRGGBBAA that Canvas::At returns: 0xFFFF0000
    // is opaque red here. The line width is in points.
    void SetBoundary(EktBoundaryShape shape, float lineWidth, uint32_t line, uint32_t fill)
    {
        m_map.m_pBoundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(shape);
        m_map.m_pBoundary->GetLineStyleProperty()->m_lineWidth.SetValue(lineWidth);
        m_map.m_pBoundary->GetLineStyleProperty()->m_lineDashStyle.SetValue(kLineDashStyleSolid);
        m_map.m_pBoundary->GetColorProperty()->m_lineColor.SetValue(line);
        m_map.m_pBoundary->GetColorProperty()->m_fillColor.SetValue(fill);
        // The outline is written straight into the view cache that the renderer takes it from. The
        // same call with no points is how a test makes a boundary draw nothing.
        m_controller.GetBoundaryViewCache(m_map.m_pBoundary)->SetOutline(kSquare.data(), kSquare.size());
    }
    // Seven curve points set by hand.
    void SetRelationship(EktLineShape shape, float lineWidth, uint32_t color, const CktFloatPoint (&points)[7])
    {
        CktRelationship* r = m_map.m_pRelationship;
        r->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(shape);
        r->GetLineStyleProperty()->m_lineWidth.SetValue(lineWidth);
        r->GetLineStyleProperty()->m_lineDashStyle.SetValue(kLineDashStyleSolid);
        r->GetColorProperty()->m_lineColor.SetValue(color);
        CktRelationshipMapViewCache* cache = m_controller.GetRelationshipViewCache(r);
        for (int i = 0; i < 7; ++i)
            cache->m_curvePoints[i] = points[i];
        // The offsets must agree with the points: each is a control point less the end it belongs
        // to, points 1 and 0 for the first and 5 and 6 for the second. For example (10, 10) less
        // (10, 20) gives (0, -10).
        cache->m_firstControlOffset = CktFloatPoint{points[1].x - points[0].x, points[1].y - points[0].y};
        cache->m_secondControlOffset = CktFloatPoint{points[5].x - points[6].x, points[5].y - points[6].y};
    }
    // The first shape belongs to the end at point 0 and the second to the end at point 6.
    void SetEnds(EktConnectionShape first, EktConnectionShape second)
    {
        m_map.m_pRelationship->GetFirstConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.SetValue(first);
        m_map.m_pRelationship->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.SetValue(second);
    }

    // The declaration order matters. The controller is built from this map's document and the
    // renderers from the controller's address, so each must be constructed after the one it uses
    // and destroyed before it.
    CktMapViewTestMap m_map;
    CktMacMapViewController m_controller;
    CktQuartzBoundaryRenderer m_boundaries;
    CktQuartzRelationshipRenderer m_relationships;
};

TEST_F(CktQuartzLineRenderersTest, BoundaryDrawsWithItsOwnAttributesEvenWhenFaded)
{
    SetBoundary(kBoundaryShapeRectangle, 2.0f, 0xFFFF0000u, 0xFF0000FFu);
    // Fading must not change a boundary: both passes expect the full alpha of 0xFF in the middle,
    // whereas a faded relationship drops to a fifth.
    for (bool faded : {false, true}) {
        Canvas canvas;
        m_boundaries.DrawBoundary(canvas.Context(), m_map.m_pBoundary, faded);
        // 2 points are 0.706 map units: the stroke covers 9.65 ... 10.35.
        EXPECT_TRUE(canvas.Is(10.25f, 20, 0xFF0000)) << faded;
        EXPECT_TRUE(canvas.Is(9.7f, 20, 0xFF0000)) << faded;
        EXPECT_TRUE(canvas.Clear(9.55f, 20)) << faded;
        // The stroke lies over the fill. 10.25 is inside the outline and still pure red, while
        // 10.45 is past the stroke's edge at 10.353 and shows the blue. A blend of the two would
        // fail both probes, since red and blue would both be nonzero.
        EXPECT_TRUE(canvas.Is(10.45f, 20, 0x0000FF)) << faded;
        EXPECT_EQ(0xFFu, canvas.Alpha(20, 20)) << faded;
    }
    // A boundary without outline points draws nothing.
    m_controller.GetBoundaryViewCache(m_map.m_pBoundary)->SetOutline(nullptr, 0);
    Canvas canvas;
    m_boundaries.DrawBoundary(canvas.Context(), m_map.m_pBoundary);
    EXPECT_EQ(0, canvas.CountPainted());
}

TEST_F(CktQuartzLineRenderersTest, BoundaryFeedbackIsTheWidenedOutlineOnly)
{
    SetBoundary(kBoundaryShapeLines, 1.0f, 0xFFFF0000u, 0xFF0000FFu);
    Canvas canvas;
    // The last argument is added to the boundary's own width and does not replace it. With 2
    // points alone the band would end at 10.353, and the probe at 10.45 would find nothing.
    m_boundaries.DrawBoundaryFeedback(canvas.Context(), m_map.m_pBoundary, kGreen, 2.0f);
    // (2 + 1) points are 1.058 map units: the band 9.47 ... 10.53.
    EXPECT_TRUE(canvas.Is(10.45f, 20, 0x00FF00));
    EXPECT_TRUE(canvas.Is(9.5f, 20, 0x00FF00));
    EXPECT_TRUE(canvas.Clear(10.6f, 20));
    EXPECT_TRUE(canvas.Clear(9.4f, 20));
    EXPECT_TRUE(canvas.Clear(20, 20)) << "feedback is never filled";
}

// Relationship from (10, 20) to E = (50, 20); the points of the end shapes are given as a
// distance back from E along the line and a distance to its side.
struct EndProbe {
    // A probe is read at (50 - back, 20 + side), so {1.5, 0.6} looks at (48.5, 20.6).
    float back;
    float side;
};

TEST_F(CktQuartzLineRenderersTest, EndShapesByTable)
{
    // Control offsets point sideways: a straight line orients its ends along itself anyway.
    const CktFloatPoint points[7] = {{10, 20}, {10, 10}, {20, 20}, {30, 20}, {40, 20}, {50, 30}, {50, 20}};
    SetRelationship(kLineShapeStraight, 0.5f, 0xFFFF0000u, points);
    // Points in and around the end shapes, used together where no shape may appear. The smallest
    // side distance, 0.1, still misses the line itself: 0.5 points are 0.176 map units, of which
    // 0.088 lie on each side.
    const std::vector<EndProbe> all{{1.5f, 0.6f}, {1.5f, 0.866f}, {0.8f, 0.3f}, {1.8f, 0.4f}, {2.5f, 0.2f},
                                    {0.8f, 0.8f}, {1.588f, 1.0f}, {0.2f, 0.1f}, {1.5f, -0.6f}};
    // Shared probes tell similar shapes apart. {0.8, 0.8} is 0.788 from the centre at 1.588 along
    // the line: hypot(0.788, 0.8) = 1.12 is within the oval's radius of 1.25, but 0.788 + 0.8 =
    // 1.59 is beyond the diamond's half diagonal of 1.25. At 1.5 back, the open arrow's stroke
    // runs at a side of 1.5 * tan 30 = 0.866, so that point is painted and {1.5, 0.5} between the
    // strokes is clear.
    const struct {
        int shape;
        std::vector<EndProbe> painted;
        std::vector<EndProbe> clear;
    } cases[] = {
        {kConnectionShapeNoArrow, {}, all},
        {0, {}, all},
        {7, {}, all},
        // Filled triangle 2.5 long, 60 degrees wide.
        {kConnectionShapeArrow, {{1.5f, 0.6f}, {1.5f, -0.6f}, {1.8f, 0.4f}}, {{2.6f, 0.3f}, {1.0f, 0.9f}, {2.5f, 0.2f}}},
        // Two strokes 2.4 long, nothing between them.
        {kConnectionShapeOpenArrow, {{1.5f, 0.866f}, {1.5f, -0.866f}}, {{1.5f, 0.5f}, {1.5f, -0.5f}, {2.6f, 0.3f}}},
        // Swept back with a notch behind half its length.
        {kConnectionShapeStealthArrow, {{0.8f, 0.3f}, {1.9f, 1.05f}}, {{1.8f, 0.4f}, {2.6f, 0.3f}}},
        // Diagonals 2.5, centred 1.588 behind the end.
        {kConnectionShapeDiamondArrow, {{2.5f, 0.2f}, {1.588f, 1.0f}}, {{0.2f, 0.1f}, {0.8f, 0.8f}, {3.0f, 0.2f}}},
        // Diameter 2.5, centred likewise.
        {kConnectionShapeOvalArrow, {{0.8f, 0.8f}, {1.588f, 1.0f}, {2.5f, 0.2f}}, {{0.2f, 0.1f}, {3.0f, 0.3f}}},
    };
    for (const auto& c : cases) {
        // Only the second end gets the shape, so that the probe near the first end can show a
        // shape drawn at the wrong end.
        SetEnds(kConnectionShapeNoArrow, static_cast<EktConnectionShape>(c.shape));
        Canvas canvas;
        m_relationships.DrawRelationship(canvas.Context(), m_map.m_pRelationship, false, false);
        const std::string label = "end shape " + std::to_string(c.shape);
        // The line has to be there in each row; otherwise an empty canvas would pass the rows that
        // paint no end shape.
        EXPECT_TRUE(canvas.Is(30, 20, 0xFF0000)) << label;
        for (const EndProbe& p : c.painted)
            EXPECT_TRUE(canvas.Is(50 - p.back, 20 + p.side, 0xFF0000)) << label << " back " << p.back << " side " << p.side;
        for (const EndProbe& p : c.clear)
            EXPECT_TRUE(canvas.Clear(50 - p.back, 20 + p.side)) << label << " back " << p.back << " side " << p.side;
        // Nothing at the start, which has no end shape.
        EXPECT_TRUE(canvas.Clear(11.5f, 20.6f)) << label;
    }
}

TEST_F(CktQuartzLineRenderersTest, FilledEndsStrokeAtTheRelationshipWidth)
{
    const CktFloatPoint points[7] = {{10, 20}, {20, 20}, {20, 20}, {30, 20}, {40, 20}, {40, 20}, {50, 20}};
    SetEnds(kConnectionShapeArrow, kConnectionShapeArrow);
    // A wide line stroke left in the context does not widen a thin relationship's arrowheads.
    SetRelationship(kLineShapeBezier, 0.5f, 0xFFFF0000u, points);
    {
        Canvas canvas;
        // A mitred tip of 60 degrees reaches half the stroke width / sin 30, that is one full
        // width, ahead of its point. Taking over this 3.0 would paint up to 53, while the
        // relationship's own 0.5 points end near 50.18 and leave 50.9 clear.
        CGContextSetLineWidth(canvas.CG(), 3.0f);
        m_relationships.DrawRelationship(canvas.Context(), m_map.m_pRelationship, false, false);
        EXPECT_TRUE(canvas.Clear(50.9f, 20));
        EXPECT_TRUE(canvas.Clear(9.0f, 20));
        EXPECT_TRUE(canvas.Is(48.5f, 20.6f, 0xFF0000));
    }
    // A wide relationship's arrowheads are stroked as wide: 8 points reach w = 2.82 ahead of the tip.
    SetRelationship(kLineShapeBezier, 8.0f, 0xFFFF0000u, points);
    {
        Canvas canvas;
        // By the same rule the tips reach 50 + 2.82 = 52.82 and 10 - 2.82 = 7.18, so 51.5 and 8.5
        // lie inside the stroke.
        m_relationships.DrawRelationship(canvas.Context(), m_map.m_pRelationship, false, false);
        EXPECT_TRUE(canvas.Is(51.5f, 20, 0xFF0000));
        EXPECT_TRUE(canvas.Is(8.5f, 20, 0xFF0000));
    }
}

TEST_F(CktQuartzLineRenderersTest, LineShapesByTable)
{
    // The control points sit at the corners (10, 30) and (50, 30), which pulls the shapes well
    // apart. The first Bezier piece is halfway at x = (10 + 3 * 10 + 3 * 20 + 30) / 8 = 16.25 and
    // y = (10 + 3 * 30 + 3 * 30 + 30) / 8 = 27.5. The angled line passes 2.5 below that point, far
    // more than its half width of 0.35.
    const CktFloatPoint points[7] = {{10, 10}, {10, 30}, {20, 30}, {30, 30}, {40, 30}, {50, 30}, {50, 10}};
    SetEnds(kConnectionShapeNoArrow, kConnectionShapeNoArrow);
    const struct {
        int shape;
        std::vector<CktFloatPoint> on;
        std::vector<CktFloatPoint> off;
    } cases[] = {
        {kLineShapeStraight, {{30, 10}, {10, 10}}, {{30, 30}, {10, 20}}},
        {kLineShapeBezier, {{30, 30}, {16.25f, 27.5f}}, {{10, 30}, {30, 10}}},
        {kLineShapeAngled, {{10, 20}, {30, 30}, {50, 20}}, {{30, 10}, {16.25f, 27.5f}}},
        {kLineShapeCurved, {{10, 30}, {50, 30}}, {{30, 10}}},
    };
    for (const auto& c : cases) {
        SetRelationship(static_cast<EktLineShape>(c.shape), 2.0f, 0xFF0000FFu, points);
        Canvas canvas;
        m_relationships.DrawRelationship(canvas.Context(), m_map.m_pRelationship, false, false);
        for (const CktFloatPoint& p : c.on)
            EXPECT_TRUE(canvas.Is(p.x, p.y, 0x0000FF)) << "line shape " << c.shape << " at " << p.x << ", " << p.y;
        for (const CktFloatPoint& p : c.off)
            EXPECT_TRUE(canvas.Clear(p.x, p.y)) << "line shape " << c.shape << " at " << p.x << ", " << p.y;
    }
    // These numbers are none of the four shapes in the table. DrawLine gets its points, colour and
    // width as arguments, so the shape number alone must be what keeps it from painting.
    for (int shape : {0, 5}) {
        SetRelationship(static_cast<EktLineShape>(shape), 2.0f, 0xFF0000FFu, points);
        SetEnds(kConnectionShapeArrow, kConnectionShapeOvalArrow);
        Canvas canvas;
        m_relationships.DrawLine(canvas.Context(), points, kBlue, 1.0f, kLineDashStyleSolid, static_cast<EktLineShape>(shape));
        EXPECT_EQ(0, canvas.CountPainted()) << shape;
    }
}

TEST_F(CktQuartzLineRenderersTest, FadedRelationshipKeepsAFifthOfItsAlpha)
{
    const CktFloatPoint points[7] = {{10, 20}, {20, 20}, {20, 20}, {30, 20}, {40, 20}, {40, 20}, {50, 20}};
    SetEnds(kConnectionShapeNoArrow, kConnectionShapeNoArrow);
    SetRelationship(kLineShapeStraight, 4.0f, 0xFF00FF00u, points);
    Canvas plain, faded;
    m_relationships.DrawRelationship(plain.Context(), m_map.m_pRelationship, false, false);
    // Opaque green at a fifth is 255 * 0.2 = 51; the tolerance of 2 allows for rounding.
    m_relationships.DrawRelationship(faded.Context(), m_map.m_pRelationship, true, false);
    EXPECT_EQ(0xFFu, plain.Alpha(30, 20));
    EXPECT_NEAR(51, faded.Alpha(30, 20), 2);
}

TEST_F(CktQuartzLineRenderersTest, SelectionHandlesKeepTheirSizeOnScreen)
{
    // (15, 15) is the middle of the tangent from the end (10, 20) to its control point (20, 10),
    // far from both handles. (30, 20) is the middle curve point, where only the line itself could
    // paint.
    const CktFloatPoint points[7] = {{10, 20}, {20, 10}, {25, 20}, {30, 20}, {35, 20}, {40, 10}, {50, 20}};
    // A handle reaches 1.25 from its centre at zoom 1 and 0.625 at zoom 2, so the probes 0.9 away
    // are painted at zoom 1 only.
    for (float zoom : {1.0f, 2.0f}) {
        SetZoom(zoom);
        for (int shape : {kLineShapeBezier, kLineShapeAngled}) {
            SetRelationship(static_cast<EktLineShape>(shape), 1.0f, 0xFF000000u, points);
            Canvas canvas;
            m_relationships.DrawSelectionHandles(canvas.Context(), m_map.m_pRelationship);
            const std::string label = "zoom " + std::to_string(zoom) + " shape " + std::to_string(shape);
            // Red discs on the ends, yellow diamonds on the control points, 2.5 / zoom across.
            EXPECT_TRUE(canvas.Is(10, 20, 0xFF0000)) << label;
            EXPECT_TRUE(canvas.Is(50, 20, 0xFF0000)) << label;
            EXPECT_TRUE(canvas.Is(20, 10, 0xFFFF00)) << label;
            EXPECT_TRUE(canvas.Is(40, 10, 0xFFFF00)) << label;
            EXPECT_EQ(zoom == 1.0f, canvas.Is(10.9f, 20, 0xFF0000)) << label;
            EXPECT_EQ(zoom == 1.0f, canvas.Is(20.9f, 10, 0xFFFF00)) << label;
            // Tangent lines for Bezier lines only; the line itself is not drawn.
            EXPECT_EQ(shape == kLineShapeBezier, !canvas.Clear(15, 15)) << label;
            EXPECT_TRUE(canvas.Clear(30, 20)) << label;
        }
    }
}

TEST_F(CktQuartzLineRenderersTest, FadedHandlesKeepAFifthOfTheirAlpha)
{
    // (10, 20) is an end disc and (20, 10) a control point diamond, and both kinds have to fade.
    // The angled shape has no tangent lines, which would otherwise run into the handles and could
    // add to their alpha.
    const CktFloatPoint s{10, 20}, e{50, 20}, c1{20, 10}, c2{40, 10}, m{30, 20};
    Canvas plain, faded;
    m_relationships.DrawHandles(plain.Context(), s, e, c1, c2, m, kLineShapeAngled, false);
    m_relationships.DrawHandles(faded.Context(), s, e, c1, c2, m, kLineShapeAngled, true);
    EXPECT_EQ(0xFFu, plain.Alpha(10, 20));
    EXPECT_NEAR(51, faded.Alpha(10, 20), 2);
    EXPECT_NEAR(51, faded.Alpha(20, 10), 2);
}

TEST(CktQuartzRelationshipRendererTest, ArrowLengthFollowsTheWidthAboveAMinimum)
{
    // The argument is a width in map units. 6 points are 2.117, and 2.117 * 1.25 = 2.646; at that
    // factor the minimum of 2.5 stops applying above a width of 2 map units.
    EXPECT_FLOAT_EQ(2.5f, CktQuartzRelationshipRenderer::GetArrowLength(0.5f * 0.352778f));
    EXPECT_NEAR(2.646f, CktQuartzRelationshipRenderer::GetArrowLength(6.0f * 0.352778f), 1e-3f);
    // The open arrow's strokes are twice as long less 0.1 above the minimum.
    CktFloatPoint open[3];
    // A width of 4 gives an arrow length of 4 * 1.25 = 5 and strokes of 2 * 5 - 0.1 = 9.9. The tip
    // is at the origin, so the distance of open[0] and open[2] from it is the length of each
    // stroke.
    CktQuartzRelationshipRenderer::CalculateOpenArrowPoints(0, 0, 90, 4.0f, open);
    EXPECT_NEAR(9.9f, std::hypot(open[0].x, open[0].y), 1e-4f);
    EXPECT_NEAR(9.9f, std::hypot(open[2].x, open[2].y), 1e-4f);
}

TEST(CktQuartzStructureRendererTest, CollapseSignsAndConnectionPointsByTable)
{
    CktQuartzStructureRenderer renderer(nullptr);
    // Signs 3 across centred on (20, 20): a minus when open, a plus when collapsed, grey for style 2.
    const struct {
        bool collapsed;
        int style;
        uint32_t body;
    } signs[] = {{false, 0, 0xFFFFFFu}, {true, 0, 0xFFFFFFu}, {true, 2, 0xBFBFBFu}};
    // Exact pixels are compared because Is cannot tell white from 0xBFBFBF. (20.6, 20.6) misses
    // both bars, (20.4, 20) is on the horizontal bar, and (20, 20.4) is on the vertical bar that
    // only a plus has; a minus shows the opaque body colour there.
    for (const auto& c : signs) {
        Canvas canvas;
        renderer.DrawCollapseSign(canvas.Context(), kRed, CktFloatPoint{20, 20}, c.collapsed, 1, c.style);
        const std::string label = std::to_string(c.collapsed) + " style " + std::to_string(c.style);
        EXPECT_EQ(c.body, canvas.At(20.6f, 20.6f) >> 8) << label;
        EXPECT_EQ(0x000000FFu, canvas.At(20.4f, 20)) << label;
        EXPECT_EQ(c.collapsed ? 0x000000FFu : (c.body << 8 | 0xFF), canvas.At(20, 20.4f)) << label;
        // The sign's edge lies at 20 - 1.5 = 18.5, so 18.52 is in the outermost pixel, which has
        // the line colour, and 18.3 is outside.
        EXPECT_TRUE(canvas.Is(18.52f, 20, 0xFF0000)) << label;
        EXPECT_TRUE(canvas.Clear(18.3f, 20)) << label;
    }
    // Pins 1.5 across: white with an outline, black when pinned.
    for (bool pinned : {false, true}) {
        Canvas canvas;
        // The pin reaches 0.75 from its centre, which leaves the probe at 20.9 outside it.
        renderer.DrawConnectionPoint(canvas.Context(), kRed, CktFloatPoint{20, 20}, pinned, 1);
        EXPECT_EQ(pinned ? 0x000000FFu : 0xFFFFFFFFu, canvas.At(20, 20)) << pinned;
        EXPECT_TRUE(canvas.Clear(20.9f, 20)) << pinned;
    }
    renderer.DrawCollapseSign(nullptr, kRed, CktFloatPoint{20, 20}, true, 1, 0);
}

// Lines of every style from (10, 10) to (40, 30), one device pixel thick: each passes where its
// shape runs and not where another style's would.
TEST(CktQuartzStructureRendererTest, ThinLinesFollowTheirConnectionStyle)
{
    CktQuartzStructureRenderer renderer(nullptr);
    struct Probe {
        float x, y;
    };
    // Most probes lie at y = 20, halfway down, where x alone separates the styles. The probe of
    // one style serves as the "off" point of another, so moving one changes what several rows
    // check.
    const Probe straight{24.98f, 20}, elbow{11.92f, 20}, rounded{16.95f, 20}, sheared{14.4f, 27.45f}, curve{22.18f, 20},
        arc{16.65f, 20};
    const struct {
        EktSubTopicsConnectionStyle style;
        Probe on;
        Probe off;
    } cases[] = {
        {kSubTopicsConnectionStyleStraight, straight, elbow},      {kSubTopicsConnectionStyleElbow, elbow, straight},
        {kSubTopicsConnectionStyleAngle, {13.16f, 15}, elbow},  {kSubTopicsConnectionStyleRoundedElbow, rounded, elbow},
        {kSubTopicsConnectionStyleShearedElbow, sheared, rounded}, {kSubTopicsConnectionStyleCurve, curve, straight},
        {kSubTopicsConnectionStyleArc, arc, curve},
    };
    for (const auto& c : cases) {
        // The start and end widths keep their defaults here; UnequalWidthsGiveATaperingBand sets
        // them to get a band.
        SktStructureGeometry geometry;
        geometry.m_startPoint = CktFloatPoint{10, 10};
        geometry.m_endPoint = CktFloatPoint{40, 30};
        geometry.m_lineColor = kRed;
        CktMapViewStructureManager::ComputeConnectionShape(geometry, c.style, kSubTopicsConnectionPointOutside, true);
        Canvas canvas;
        renderer.DrawConnectionShape(canvas.Context(), geometry, true);
        // Looks around the probe in steps of one pixel (0.05), since a line one pixel thick can
        // fall just beside the rounded coordinates. The reach of 0.1 is smaller than the gap
        // between an "on" and an "off" probe.
        auto near = [&canvas](const Probe& p) {
            for (float dx = -0.1f; dx <= 0.1f; dx += 0.05f)
                for (float dy = -0.1f; dy <= 0.1f; dy += 0.05f)
                    if (canvas.Is(p.x + dx, p.y + dy, 0xFF0000))
                        return true;
            return false;
        };
        EXPECT_TRUE(near(c.on)) << c.style;
        EXPECT_FALSE(near(c.off)) << c.style;
        EXPECT_TRUE(near({39.9f, 30})) << c.style;
        // The line has to stop at its end point, x = 40. The limit for painted pixels below is 60
        // * 2 * 20 * 3 = 7200: 50 map units of line are 1000 pixels long, so a band one map unit
        // thick would paint about 20,000.
        EXPECT_TRUE(canvas.Clear(40.3f, 30)) << c.style;
        // One device pixel across: a thin line, never a band.
        EXPECT_LT(canvas.CountPainted(), 60 * 2 * kScale * 3) << c.style;
    }
}

// Unequal widths give a filled band that narrows from the parent to the child, across and up or down.
TEST(CktQuartzStructureRendererTest, UnequalWidthsGiveATaperingBand)
{
    CktQuartzStructureRenderer renderer(nullptr);
    // Both directions give a band 30 map units long, so the same thicknesses are expected at the
    // same distances.
    for (bool across : {true, false}) {
        SktStructureGeometry geometry;
        geometry.m_startPoint = across ? CktFloatPoint{10, 20} : CktFloatPoint{20, 5};
        geometry.m_endPoint = across ? CktFloatPoint{40, 20} : CktFloatPoint{20, 35};
        // The width falls evenly along the length: 2 - 1.5 * 2 / 30 = 1.9 at a distance of 2, 1.25
        // in the middle and about 0.53 at 29.5. At 31 the band has ended.
        geometry.m_startWidth = 2.0f;
        geometry.m_endWidth = 0.5f;
        geometry.m_lineColor = kBlue;
        CktMapViewStructureManager::ComputeConnectionShape(geometry, kSubTopicsConnectionStyleStraight,
                                                           kSubTopicsConnectionPointOutside, across);
        Canvas canvas;
        renderer.DrawConnectionShape(canvas.Context(), geometry, across);
        // Thickness of the band at a distance t along it.
        auto thickness = [&](float t) {
            int count = 0;
            // Steps one pixel at a time at right angles to the band, along y when it runs across
            // and along x when it runs down. 38 blue samples make 38 / 20 = 1.9 map units.
            for (float u = 0; u < 40; u += 1.0f / kScale) {
                const float x = across ? 10 + t : u, y = across ? u : 5 + t;
                count += canvas.Is(x, y, 0x0000FF) ? 1 : 0;
            }
            return count / static_cast<float>(kScale);
        };
        EXPECT_NEAR(1.9f, thickness(2), 0.3f) << across;
        EXPECT_NEAR(1.25f, thickness(15), 0.3f) << across;
        EXPECT_NEAR(0.55f, thickness(29.5f), 0.3f) << across;
        EXPECT_EQ(0.0f, thickness(31)) << across;
    }
    // Nothing but on Quartz contexts.
    renderer.DrawConnectionShape(nullptr, SktStructureGeometry(), true);
}

}  // namespace QuartzLineRendererTests
}  // namespace ThoughtLoomTest
