#include "MapViewTestSupport.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryShapeProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewBoundaryRenderer.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewRelationshipRenderer.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktZoomFactorProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace RendererGeometryTests {

using Outline = std::vector<CktFloatPoint>;

// The elements of a path as letters: M move, L line, C cubic curve, Q quadratic curve, Z close.
std::string Elements(CGPathRef path)
{
    std::string letters;
    CGPathApply(path, &letters, [](void* info, const CGPathElement* element) {
        static const char kLetters[] = "MLQCZ";
        static_cast<std::string*>(info)->push_back(kLetters[element->type]);
    });
    return letters;
}

std::string ShapeElements(EktBoundaryShape shape, const Outline& outline)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CktMapViewBoundaryRenderer::AddShapePath(shape, outline, path);
    std::string letters = Elements(path);
    CGPathRelease(path);
    return letters;
}

std::string LineElements(const CktFloatPoint* points, EktLineShape shape)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CktMapViewRelationshipRenderer::AddLinePath(points, shape, path);
    std::string letters = Elements(path);
    CGPathRelease(path);
    return letters;
}

void ExpectPoint(const CktFloatPoint& expected, const CktFloatPoint& actual, const std::string& label = {})
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << label;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << label;
}

const Outline kSquare{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
// The fifteen points of an arc bracket on the right of the rectangle (0, 0, 10, 30), d = 3.
const Outline kArcBracket{{7, 0}, {8.5f, 0}, {10, 1.5f}, {10, 3}, {10, 12.75f}, {10, 13.75f}, {11, 15}, {11.5f, 15},
                          {11, 15}, {10, 16.25f}, {10, 17.25f}, {10, 27}, {10, 28.5f}, {8.5f, 30}, {7, 30}};

TEST(CktMapViewBoundaryRendererTest, EachShapeBuildsItsPathOverAnOutline)
{
    const struct {
        EktBoundaryShape shape;
        const Outline& outline;
        const char* elements;
    } cases[] = {
        {kBoundaryShapeLines, kSquare, "MLLLZ"},
        {kBoundaryShapeRectangle, kSquare, "MLLLZ"},
        {kBoundaryShapeZigzag, kSquare, "MLLLLLLLZ"},
        {kBoundaryShapeScallops, kSquare, "MCCCCCCCCZ"},
        {kBoundaryShapeWaves, kSquare, "MCCCCCCCCCCCCCCCCZ"},
        {kBoundaryShapeCurvedLine, kSquare, "MLCLCLCLCZ"},
        {kBoundaryShapeCurvedRectangle, kSquare, "MLCLCLCLCZ"},
        {kBoundaryShapeSummaryElbow, kSquare, "MLLL"},
        {kBoundaryShapeSummaryShearedElbow, kSquare, "MLLL"},
        {kBoundaryShapeSummaryCurve, kSquare, "MC"},
        {kBoundaryShapeSummaryArc, kArcBracket, "MCLCCLC"},
        {kBoundaryShapeSummaryArc, kSquare, ""},
        {static_cast<EktBoundaryShape>(0), kSquare, ""},
        {static_cast<EktBoundaryShape>(12), kSquare, ""},
        {kBoundaryShapeLines, Outline{}, ""},
        {kBoundaryShapeWaves, Outline{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.elements, ShapeElements(c.shape, c.outline)) << "shape " << c.shape << " over " << c.outline.size();
}

TEST(CktMapViewBoundaryRendererTest, WavyShapesPutTheirPeaksBesideEachEdge)
{
    // The first edge runs from the last point up to the first one; its right-hand side is +x.
    const Outline zigzag = CktMapViewBoundaryRenderer::ComputeZigzagPoints(kSquare);
    ASSERT_EQ(8u, zigzag.size());
    ExpectPoint({0, 40}, zigzag[0]);
    ExpectPoint({2, 20}, zigzag[1]);
    ExpectPoint({0, 0}, zigzag[2]);
    ExpectPoint({20, 2}, zigzag[3]);

    const Outline scallops = CktMapViewBoundaryRenderer::ComputeScallopPoints(kSquare);
    ASSERT_EQ(9u, scallops.size());
    ExpectPoint({-2, 20}, scallops[1]);
    ExpectPoint({20, -2}, scallops[3]);
    ExpectPoint({0, 40}, scallops[8]);

    const Outline waves = CktMapViewBoundaryRenderer::ComputeWavePoints(kSquare);
    ASSERT_EQ(17u, waves.size());
    ExpectPoint({0, 40}, waves[0]);
    ExpectPoint({-1, 30}, waves[1]);
    ExpectPoint({0, 20}, waves[2]);
    ExpectPoint({1, 10}, waves[3]);
    ExpectPoint({0, 40}, waves[16]);
}

TEST(CktMapViewBoundaryRendererTest, CornersAreRoundedOverAtMostTenOrHalfTheShorterEdge)
{
    // A 40 × 12 rectangle: the long edges keep a straight part, the short ones lose theirs.
    const Outline outline{{0, 0}, {40, 0}, {40, 12}, {0, 12}};
    const Outline corners = CktMapViewBoundaryRenderer::ComputeCurvedCornerPoints(outline);
    ASSERT_EQ(16u, corners.size());
    // Corner (0, 0), reached along the short edge from (0, 12).
    ExpectPoint({0, 6}, corners[0], "A");
    ExpectPoint({0, 6}, corners[1], "B");
    ExpectPoint({10, 0}, corners[2], "C");
    ExpectPoint({0, 0}, corners[3], "corner");
    // Corner (40, 0), reached along the long edge.
    ExpectPoint({10, 0}, corners[4], "A");
    ExpectPoint({30, 0}, corners[5], "B");
    ExpectPoint({40, 6}, corners[6], "C");
    // The short edges draw no straight line: B equals A there.
    EXPECT_EQ("MCLCCLCZ", ShapeElements(kBoundaryShapeCurvedLine, outline));
}

TEST(CktMapViewBoundaryRendererTest, BoundsAndOutlinePointsFollowTheDrawnPath)
{
    CktMapViewBoundaryRenderer renderer(nullptr);
    const CktFloatRect lines = renderer.GetShapeBounds(kBoundaryShapeLines, kSquare);
    EXPECT_FLOAT_EQ(0, lines.x);
    EXPECT_FLOAT_EQ(40, lines.width);
    // Scallops bulge outwards; their control points count towards the bounds.
    const CktFloatRect scallops = renderer.GetShapeBounds(kBoundaryShapeScallops, kSquare);
    EXPECT_LT(scallops.x, -1.0f);
    EXPECT_GT(scallops.GetMaxX(), 41.0f);
    // Nothing drawn, nothing bounded.
    const CktFloatRect none = renderer.GetShapeBounds(static_cast<EktBoundaryShape>(0), kSquare);
    EXPECT_TRUE(none.x == 0 && none.y == 0 && none.width == 0 && none.height == 0);

    const CktFloatPoint right = renderer.FindOutlinePoint(kBoundaryShapeLines, kSquare, {1, 0}, {20, 20});
    EXPECT_NEAR(40, right.x, 0.5f);
    EXPECT_NEAR(20, right.y, 1e-4f);
    const CktFloatPoint up = renderer.FindOutlinePoint(kBoundaryShapeRectangle, kSquare, {0, -1}, {10, 30});
    EXPECT_NEAR(0, up.y, 0.5f);
    // Scallops leave the square where their bulge lies: 2 beyond the left edge's middle.
    const CktFloatPoint left = renderer.FindOutlinePoint(kBoundaryShapeScallops, kSquare, {-1, 0}, {20, 20});
    EXPECT_LT(left.x, -0.5f);
}

class CktMapViewRendererGeometryTest : public ::testing::Test {
protected:
    CktMapViewRendererGeometryTest() : m_controller(m_map.m_document.get(), nullptr, 0, false), m_boundaries(&m_controller),
                                       m_relationships(&m_controller)
    {
    }
    void SetZoom(float zoom) { m_controller.GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(zoom); }
    void SetBoundary(EktBoundaryShape shape, const Outline& outline, float lineWidth)
    {
        m_map.m_pBoundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(shape);
        m_map.m_pBoundary->GetLineStyleProperty()->m_lineWidth.SetValue(lineWidth);
        m_controller.GetBoundaryViewCache(m_map.m_pBoundary)->SetOutline(outline.data(), outline.size());
    }
    void SetRelationship(EktLineShape shape, CktFloatPoint start, CktFloatPoint end, float lineWidth)
    {
        m_map.m_pRelationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(shape);
        m_map.m_pRelationship->GetLineStyleProperty()->m_lineWidth.SetValue(lineWidth);
        CktRelationshipMapViewCache* cache = m_controller.GetRelationshipViewCache(m_map.m_pRelationship);
        for (int i = 0; i < CktMapViewRelationshipRenderer::CurvePointCount; ++i) {
            const float t = i / 6.0f;
            cache->m_curvePoints[i] = CktFloatPoint{start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
        }
    }

    CktMapViewTestMap m_map;
    CktMacMapViewController m_controller;
    CktMapViewBoundaryRenderer m_boundaries;
    CktMapViewRelationshipRenderer m_relationships;
};

TEST_F(CktMapViewRendererGeometryTest, BoundaryIsHitWithinHalfItsWidthPlusThreeQuarters)
{
    // 2 points wide: the band reaches 0.352778 + 0.75 from the line.
    SetBoundary(kBoundaryShapeLines, kSquare, 2.0f);
    EXPECT_TRUE(m_boundaries.HitTest(m_map.m_pBoundary, {20, 41.05f}));
    EXPECT_TRUE(m_boundaries.HitTest(m_map.m_pBoundary, {-1.05f, 20}));
    EXPECT_FALSE(m_boundaries.HitTest(m_map.m_pBoundary, {20, 41.15f}));
    EXPECT_FALSE(m_boundaries.HitTest(m_map.m_pBoundary, {20, 20}));

    // An open bracket is hit on its line as a closed outline is, but not across its open side.
    SetBoundary(kBoundaryShapeSummaryElbow, kSquare, 2.0f);
    EXPECT_TRUE(m_boundaries.HitTest(m_map.m_pBoundary, {40.9f, 20}));
    EXPECT_FALSE(m_boundaries.HitTest(m_map.m_pBoundary, {0, 20}));

    SetBoundary(kBoundaryShapeLines, Outline{}, 2.0f);
    EXPECT_FALSE(m_boundaries.HitTest(m_map.m_pBoundary, {0, 0}));
    EXPECT_FALSE(m_boundaries.HitTest(nullptr, {0, 0}));
}

TEST_F(CktMapViewRendererGeometryTest, SelectionFrameBandKeepsItsSizeOnScreen)
{
    // At zoom 0.5 the frame is 2.82 wide and lies 2.82 outside the rectangle: hits between 1.41
    // and 4.23 outside it.
    SetZoom(0.5f);
    const CktFloatRect rect(0, 0, 10, 10);
    const struct {
        float x;
        bool hit;
    } cases[] = {{-1.3f, false}, {-1.5f, true}, {-2.8f, true}, {-4.1f, true}, {-4.4f, false}, {5.0f, false}, {11.5f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, m_boundaries.HitTestFrame(rect, {c.x, 5})) << c.x;
    // At zoom 2 the band is a quarter as wide.
    SetZoom(2.0f);
    EXPECT_FALSE(m_boundaries.HitTestFrame(rect, {-1.5f, 5}));
    EXPECT_TRUE(m_boundaries.HitTestFrame(rect, {-0.7f, 5}));
}

TEST(CktMapViewRelationshipRendererTest, EachLineShapeBuildsItsPath)
{
    const CktFloatPoint points[] = {{0, 0}, {10, -10}, {20, -10}, {30, 0}, {40, 10}, {50, 10}, {60, 0}};
    const struct {
        int shape;
        const char* elements;
    } cases[] = {{kLineShapeStraight, "ML"}, {kLineShapeBezier, "MCC"}, {kLineShapeAngled, "MLLL"}, {kLineShapeCurved, "MCCC"},
                 {0, ""}, {5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.elements, LineElements(points, static_cast<EktLineShape>(c.shape))) << c.shape;

    // Angled runs through both control points and skips the handles and the middle.
    CktMapViewRelationshipRenderer renderer(nullptr);
    std::vector<CktFloatPoint> polyline;
    renderer.GetLinePolyline(points, kLineShapeAngled, polyline);
    ASSERT_EQ(4u, polyline.size());
    ExpectPoint({10, -10}, polyline[1]);
    ExpectPoint({50, 10}, polyline[2]);
    // Curves are flattened: many points from the start to the end.
    polyline.clear();
    renderer.GetLinePolyline(points, kLineShapeBezier, polyline);
    ASSERT_GT(polyline.size(), 8u);
    ExpectPoint({0, 0}, polyline.front());
    ExpectPoint({60, 0}, polyline.back());
    // An unknown shape is nothing: no points, no hit, no meeting.
    polyline.clear();
    renderer.GetLinePolyline(points, static_cast<EktLineShape>(0), polyline);
    EXPECT_TRUE(polyline.empty());
    EXPECT_FALSE(renderer.LineContainsPoint(points, static_cast<EktLineShape>(0), {0, 0}, 10.0f));
    EXPECT_FALSE(renderer.LineIntersectsRect(points, static_cast<EktLineShape>(0), 10.0f, CktFloatRect(-5, -5, 10, 10)));
}

TEST(CktMapViewRelationshipRendererTest, LineTestsUseHalfTheWidthAroundTheLine)
{
    CktMapViewRelationshipRenderer renderer(nullptr);
    const CktFloatPoint points[] = {{0, 0}, {0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 0}};
    // Butt ends: nothing beyond the end points is hit.
    const struct {
        CktFloatPoint point;
        bool hit;
    } hits[] = {{{5, 0.9f}, true}, {{5, -0.9f}, true}, {{5, 1.1f}, false}, {{0.5f, 0.9f}, true},
                 {{-0.5f, 0}, false}};
    for (const auto& c : hits)
        EXPECT_EQ(c.hit, renderer.LineContainsPoint(points, kLineShapeStraight, c.point, 2.0f)) << c.point.x << ", " << c.point.y;

    const struct {
        CktFloatRect rect;
        bool meets;
    } rects[] = {{CktFloatRect(4, 0.8f, 2, 2), true},   {CktFloatRect(4, 1.2f, 2, 2), false}, {CktFloatRect(-3, -3, 2.5f, 6), true},
                 {CktFloatRect(-4, -3, 2.5f, 6), false}, {CktFloatRect(2, -5, 1, 10), true}};
    for (const auto& c : rects)
        EXPECT_EQ(c.meets, renderer.LineIntersectsRect(points, kLineShapeStraight, 2.0f, c.rect)) << c.rect.x << ", " << c.rect.y;
}

TEST_F(CktMapViewRendererGeometryTest, RelationshipIsHitThreeViewUnitsBeyondItsWidth)
{
    // 0.5 points wide: w = 0.176 + 3 / zoom.
    SetRelationship(kLineShapeStraight, {0, 0}, {60, 0}, 0.5f);
    EXPECT_TRUE(m_relationships.HitTest(m_map.m_pRelationship, {30, 1.55f}));
    EXPECT_FALSE(m_relationships.HitTest(m_map.m_pRelationship, {30, 1.65f}));
    SetZoom(0.5f);
    EXPECT_TRUE(m_relationships.HitTest(m_map.m_pRelationship, {30, 3.0f}));
    EXPECT_FALSE(m_relationships.HitTest(m_map.m_pRelationship, {30, 3.2f}));

    // The rectangle test grows the rectangle by half the line width only.
    EXPECT_TRUE(m_relationships.IntersectsRect(m_map.m_pRelationship, CktFloatRect(10, 0.05f, 5, 5)));
    EXPECT_FALSE(m_relationships.IntersectsRect(m_map.m_pRelationship, CktFloatRect(10, 0.2f, 5, 5)));

    std::vector<CktFloatPoint> polyline;
    m_relationships.GetRelationshipBounds(m_map.m_pRelationship, polyline);
    ASSERT_EQ(2u, polyline.size());
    ExpectPoint({60, 0}, polyline[1]);

    // The curved shapes follow the record's points; a Bezier through points on one line stays on it.
    SetRelationship(kLineShapeBezier, {0, 0}, {60, 0}, 0.5f);
    SetZoom(1.0f);
    EXPECT_TRUE(m_relationships.HitTest(m_map.m_pRelationship, {45, 1.5f}));
    EXPECT_FALSE(m_relationships.HitTest(m_map.m_pRelationship, {45, 2.0f}));
}

}  // namespace RendererGeometryTests
}  // namespace ThoughtLoomTest
