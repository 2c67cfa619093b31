#include "MapViewTestSupport.h"

#include "CktAutoRouteProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktHitTestResult.h"
#include "CktMap.h"
#include "CktMapViewLayoutManager.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktDocument.h"
#include "CktLineStyleProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktMapViewRelationshipManager.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

#include <string>

namespace ThoughtLoomTest {
namespace RelationshipManagerTests {

void ExpectPoint(float x, float y, const CktFloatPoint& actual, const std::string& label = {})
{
    EXPECT_NEAR(x, actual.x, 1e-4f) << label;
    EXPECT_NEAR(y, actual.y, 1e-4f) << label;
}

void ExpectRect(float x, float y, float w, float h, const CktFloatRect& actual, const std::string& label = {})
{
    EXPECT_NEAR(x, actual.x, 1e-3f) << label;
    EXPECT_NEAR(y, actual.y, 1e-3f) << label;
    EXPECT_NEAR(w, actual.width, 1e-3f) << label;
    EXPECT_NEAR(h, actual.height, 1e-3f) << label;
}

TEST(CktMapViewRelationshipGeometryTest, AutoRouteByQuadrantAndAncestorOrientation)
{
    // The common ancestor's centre is the origin.
    const struct {
        bool horizontal;
        CktFloatPoint a, b;
        int code;
        CktFloatPoint o1, o2;
    } cases[] = {
        // Side routes: out to the left or right, 25 for ends less than 50 apart in y.
        {true, {-50, -10}, {-60, 40}, 8, {-20, 6}, {-20, -6}},
        {true, {50, 10}, {60, -10}, 7, {25, -6}, {25, 6}},
        {true, {-10, 10}, {-5, 30}, 10, {-25, 6}, {-25, -6}},
        // Over routes: up or down by 13, the small offsets across by the first end's side.
        {true, {50, -10}, {-30, -20}, 1, {-6, -13}, {6, -13}},
        {true, {-10, 10}, {5, 20}, 14, {-3, 13}, {3, 13}},
        {false, {-10, -10}, {-40, -30}, 0, {6, -13}, {-6, -13}},
        {false, {-10, 10}, {-5, 30}, 10, {-3, 13}, {3, 13}},
        // Cross routes: a tenth of the distance across once that is 130 or more.
        {true, {10, 10}, {-200, -10}, 3, {-21, -10}, {21, 10}},
        {false, {-10, 10}, {10, -10}, 6, {13, -10}, {-13, 10}},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.horizontal ? "horizontal " : "vertical ") + std::to_string(c.code);
        EXPECT_EQ(c.code, CktMapViewRelationshipManager::GetQuadrantCode(c.a, c.b, {0, 0})) << label;
        CktFloatPoint o1, o2;
        CktMapViewRelationshipManager::CalculateControlPoints(c.a, c.b, {0, 0}, c.horizontal, kLineShapeBezier, o1, o2);
        ExpectPoint(c.o1.x, c.o1.y, o1, label);
        ExpectPoint(c.o2.x, c.o2.y, o2, label);
    }
    // A straight line points each offset 10 along the line towards the other end.
    CktFloatPoint o1, o2;
    CktMapViewRelationshipManager::CalculateControlPoints({0, 0}, {30, 40}, {0, 0}, true, kLineShapeStraight, o1, o2);
    ExpectPoint(6, 8, o1);
    ExpectPoint(-6, -8, o2);
}

TEST(CktMapViewRelationshipGeometryTest, CurvePointsFromTheEndsAndOffsets)
{
    CktFloatPoint points[7];
    CktMapViewRelationshipManager::ComputeCurvePoints({0, 0}, {100, 0}, {0, -20}, {0, -20}, kLineShapeBezier, points);
    const float expected[7][2] = {{0, 0}, {0, -20}, {33.5f, -20}, {50, -20}, {66.5f, -20}, {100, -20}, {100, 0}};
    for (int i = 0; i < 7; ++i)
        ExpectPoint(expected[i][0], expected[i][1], points[i], "bezier " + std::to_string(i));
    // A straight line keeps its middle on the line; the handles still follow the first control.
    CktMapViewRelationshipManager::ComputeCurvePoints({0, 0}, {100, 0}, {0, -20}, {0, -20}, kLineShapeStraight, points);
    ExpectPoint(50, 0, points[3]);
    ExpectPoint(33.5f, -6.6f, points[2]);
    ExpectPoint(66.5f, 6.6f, points[4]);
}

TEST(CktMapViewRelationshipGeometryTest, MeasureGivesTheLineAndCurveRectanglesAndGrowsTheMap)
{
    CktMapViewTestMap map;
    CktMacMapViewController controller(map.m_document.get(), nullptr, 0, false);
    controller.Initialize();
    for (const char* name : {"A1", "B1"})
        CktMapViewTopicManager::SetSubTopicShape(map.Topic(name), kSubTopicShapeRectangle);
    // Bare rectangles: no room from the layout's structure margins.
    for (const char* name : {"A1", "B1"}) {
        controller.GetTopicViewCache(map.Topic(name))->m_structureMargins = CktFloatMargin();
        controller.GetTopicViewCache(map.Topic(name))->m_shapeMargins = CktFloatMargin();
    }
    controller.GetTopicViewCache(map.Topic("A1"))->m_topicRect = CktFloatRect(0, 0, 10, 10);
    controller.GetTopicViewCache(map.Topic("B1"))->m_topicRect = CktFloatRect(100, 0, 10, 10);
    map.m_pRelationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(kLineShapeStraight);
    CktRelationshipMapViewCache* record = controller.GetRelationshipViewCache(map.m_pRelationship);
    record->m_firstControlOffset = CktFloatPoint{0, -30};
    record->m_secondControlOffset = CktFloatPoint{0, -30};

    CktMapViewRelationshipManager manager(&controller);
    CktFloatRect mapBounds, curveRect, lineRect;
    manager.MeasureRelationship(map.m_pRelationship, mapBounds, curveRect, lineRect);
    // The ends leave the topics' tops; the straight line between them is grown by 3.
    ExpectPoint(5, 0, record->m_curvePoints[0]);
    ExpectPoint(105, 0, record->m_curvePoints[6]);
    ExpectRect(2, -3, 106, 6, lineRect, "line");
    // The seven points span 30 above the line and 9.9 below it.
    ExpectRect(2, -30, 106, 39.9f, curveRect, "curve");
    ExpectRect(2, -30, 106, 33, mapBounds, "map");
}

// An auto-routed relationship routes around the centre and orientation of its ends' nearest
// common ancestor; one that is not keeps the control points stored on its ends.
TEST(CktMapViewRelationshipGeometryTest, PreparedEndsRouteAroundTheCommonAncestor)
{
    CktMapViewTestMap map;
    CktMacMapViewController controller(map.m_document.get(), nullptr, 0, false);
    controller.Initialize();
    // A grows downwards: a vertical ancestor for its sub-topics; the central topic is horizontal.
    map.Topic("A")->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    const struct {
        const char* name;
        CktFloatRect rect;
    } places[] = {{"C", {-20, -10, 40, 20}}, {"A", {60, -40, 20, 10}}, {"A1", {40, 0, 10, 10}},
                  {"A2", {90, -20, 10, 10}}, {"B1", {-200, 30, 10, 10}}};
    for (const auto& place : places)
        controller.GetTopicViewCache(map.Topic(place.name))->m_topicRect = place.rect;
    CktRelationship* inside = map.m_document->GetMap()->AddRelationship(map.Topic("A1"), map.Topic("A2"), nullptr);
    CktMapViewRelationshipManager manager(&controller);
    const auto centre = [&](const char* name) { return controller.GetObjectCenter(map.Topic(name)); };

    const struct {
        CktRelationship* relationship;
        bool autoRoute;
        EktLineShape shape;
        const char* ancestor;
        bool horizontal;
        const char* what;
    } cases[] = {
        {inside, true, kLineShapeBezier, "A", false, "siblings under a vertical parent"},
        {map.m_pRelationship, true, kLineShapeBezier, "C", true, "cousins under the central topic"},
        {map.m_pRelationship, true, kLineShapeStraight, "C", true, "straight"},
        {inside, false, kLineShapeBezier, nullptr, false, "stored control points"},
    };
    for (const auto& c : cases) {
        c.relationship->GetAutoRouteProperty()->m_autoRouting.SetValue(c.autoRoute);
        c.relationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(c.shape);
        c.relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->SetControlPoint(3, -7);
        c.relationship->GetSecondConnectionGroupProperty()->GetConnectionProperty()->SetControlPoint(-4, 8);
        CktRelationshipMapViewCache* record = controller.GetRelationshipViewCache(c.relationship);
        for (CktFloatPoint& point : record->m_curvePoints)
            point = CktFloatPoint{};
        manager.PrepareRelationshipEnds(c.relationship);

        CktFloatPoint o1{3, -7}, o2{-4, 8};
        CktDataModelObject* first = c.relationship->GetConnectionObject(0);
        CktDataModelObject* second = c.relationship->GetConnectionObject(1);
        if (c.autoRoute)
            CktMapViewRelationshipManager::CalculateControlPoints(controller.GetObjectCenter(first), controller.GetObjectCenter(second),
                                                                  centre(c.ancestor), c.horizontal, c.shape, o1, o2);
        ExpectPoint(o1.x, o1.y, record->m_firstControlOffset, c.what);
        ExpectPoint(o2.x, o2.y, record->m_secondControlOffset, c.what);
        // Only the automatic route fills the curve points here.
        const CktFloatPoint& c1 = record->m_curvePoints[CktRelationshipMapViewCache::CurveFirstControl];
        const CktFloatPoint& s = record->m_curvePoints[CktRelationshipMapViewCache::CurveStart];
        if (c.autoRoute)
            ExpectPoint(s.x + o1.x, s.y + o1.y, c1, c.what);
        else
            ExpectPoint(0, 0, c1, c.what);
    }
    // The two ancestors really route differently.
    CktFloatPoint byA1, byA2, byC1, byC2;
    CktMapViewRelationshipManager::CalculateControlPoints(centre("A1"), centre("A2"), centre("A"), false, kLineShapeBezier, byA1, byA2);
    CktMapViewRelationshipManager::CalculateControlPoints(centre("A1"), centre("A2"), centre("C"), true, kLineShapeBezier, byC1, byC2);
    EXPECT_TRUE(byA1.x != byC1.x || byA1.y != byC1.y);

    // The layout prepares the ends before it measures: an auto-routed line leaves its stored points.
    inside->GetAutoRouteProperty()->m_autoRouting.SetValue(true);
    controller.Layout();
    const CktRelationshipMapViewCache* laid = controller.GetRelationshipViewCache(inside);
    CktFloatPoint expected1, expected2;
    manager.CalculateControlPoints(map.Topic("A1"), map.Topic("A2"), expected1, expected2, kLineShapeBezier);
    ExpectPoint(expected1.x, expected1.y, laid->m_firstControlOffset, "after layout");
    ExpectPoint(expected2.x, expected2.y, laid->m_secondControlOffset, "after layout");
}

TEST(CktMapViewRelationshipGeometryTest, HitTestsOfTheLineAndOfTheHandlesOfASelectedRelationship)
{
    CktMapViewTestMap map;
    CktMacMapViewController controller(map.m_document.get(), nullptr, 0, false);
    controller.Initialize();
    map.m_pRelationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(kLineShapeStraight);
    map.m_pRelationship->GetLineStyleProperty()->m_lineWidth.SetValue(0.5f);
    CktRelationshipMapViewCache* record = controller.GetRelationshipViewCache(map.m_pRelationship);
    CktMapViewRelationshipManager::ComputeCurvePoints({0, 0}, {60, 0}, {10, -10}, {-10, -10}, kLineShapeStraight, record->m_curvePoints);
    record->m_bounds = CktFloatRect(0, -1, 60, 2);
    CktMapViewRelationshipManager manager(&controller);

    // Unselected: within the stored bounds only; the line gives part 0, the line alone part 1.
    CktHitTestResult result;
    EXPECT_TRUE(manager.HitTestRelationship(map.m_pRelationship, {30, 0.9f}, result));
    EXPECT_EQ(map.m_pRelationship, result.m_pObject);
    EXPECT_EQ(0u, result.m_partCode);
    EXPECT_FALSE(manager.HitTestRelationship(map.m_pRelationship, {30, 1.2f}, result));
    EXPECT_TRUE(manager.HitTestRelationshipLine(map.m_pRelationship, {30, -0.5f}, result));
    EXPECT_EQ(1u, result.m_partCode);
    EXPECT_FALSE(manager.HitTestRelationshipHandles(map.m_pRelationship, {10, -10}, result));

    // Selected: the bounds grow by 2.5 and the handles answer, first control point first.
    controller.GetMapViewGroupProperty()->GetSelectionProperty()->SetDataModelObject(map.m_pRelationship);
    EXPECT_TRUE(manager.HitTestRelationship(map.m_pRelationship, {30, 1.2f}, result));
    const struct {
        CktFloatPoint point;
        uint32_t part;
    } handles[] = {{{0.5f, 0.5f}, 1}, {{59.5f, 0}, 2}};
    for (const auto& c : handles) {
        CktHitTestResult handle;
        EXPECT_TRUE(manager.HitTestRelationshipHandles(map.m_pRelationship, c.point, handle)) << c.part;
        EXPECT_EQ(c.part, handle.m_partCode);
    }
    // The control points lie outside the grown bounds here: no handle there.
    CktHitTestResult outside;
    EXPECT_FALSE(manager.HitTestRelationshipHandles(map.m_pRelationship, {10, -10}, outside));

    // A hidden relationship is never hit nor met.
    map.SetStyleSwitch(true, false, false);
    EXPECT_FALSE(manager.HitTestRelationship(map.m_pRelationship, {30, 0}, result));
    EXPECT_FALSE(manager.IntersectsRect(map.m_pRelationship, CktFloatRect(20, -5, 10, 10)));
    map.SetStyleSwitch(false, false, false);
    EXPECT_TRUE(manager.IntersectsRect(map.m_pRelationship, CktFloatRect(20, -5, 10, 10)));
}

}  // namespace RelationshipManagerTests
}  // namespace ThoughtLoomTest
