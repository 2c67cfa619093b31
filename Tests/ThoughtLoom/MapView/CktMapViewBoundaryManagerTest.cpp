#include "MapViewTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCollapsedProperty.h"
#include "CktConvexHull.h"
#include "CktHitTestResult.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewStructureManager.h"
#include "CktSelectionProperty.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "HostileSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace ThoughtLoomTest {
namespace BoundaryManagerTests {

using Points = std::vector<CktFloatPoint>;
using ExactPoints = std::vector<CktExactPoint>;

// Floats as short as they print; doubles to the last bit.
template <class P>
std::string Text(const std::vector<P>& points)
{
    std::string text;
    for (const P& p : points) {
        char buffer[96];
        const int digits = std::is_same_v<decltype(p.x), double> ? 17 : 6;
        std::snprintf(buffer, sizeof buffer, "%s(%.*g %.*g)", text.empty() ? "" : " ", digits, static_cast<double>(p.x), digits,
                      static_cast<double>(p.y));
        text += buffer;
    }
    return text;
}

TEST(CktMapViewBoundaryGeometryTest, WavyEdgesGetASegmentPerFifteen)
{
    const struct {
        EktBoundaryShape shape;
        float length;
        int count;
    } cases[] = {{kBoundaryShapeZigzag, 22.4f, 1}, {kBoundaryShapeZigzag, 22.6f, 2}, {kBoundaryShapeWaves, 7.0f, 1},
                 {kBoundaryShapeScallops, 30.0f, 2}, {kBoundaryShapeWaves, 37.5f, 3},  {kBoundaryShapeLines, 300.0f, 1},
                 {kBoundaryShapeRectangle, 0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.count, CktMapViewBoundaryManager::GetSegmentCount({0, 0}, {0, c.length}, c.shape)) << c.shape << " " << c.length;

    Points points;
    CktMapViewBoundaryManager::AddSegmentPoints({0, 0}, {30, 0}, 3, points);
    EXPECT_EQ("(0 0) (10 0) (20 0)", Text(points));
}

TEST(CktMapViewBoundaryGeometryTest, ConvexHullKeepsTheCornersOnce)
{
    const struct {
        Points points;
        const char* hull;
    } cases[] = {
        // The centre and a point on an edge are dropped; the hull starts at the smallest x, then y.
        {{{10, 10}, {5, 5}, {0, 10}, {10, 0}, {5, 0}, {0, 0}}, "(0 0) (10 0) (10 10) (0 10)"},
        {{{0, 0}, {4, -3}, {8, 0}, {4, 3}, {4, 0}}, "(0 0) (4 -3) (8 0) (4 3)"},
        // Points on one vertical line: its ends and the first again.
        {{{2, 5}, {2, 1}, {2, 3}}, "(2 1) (2 5) (2 1)"},
        {{{2, 5}}, "(2 5) (2 5)"},
        {{}, ""},
    };
    for (auto c : cases) {
        Points hull;
        CktConvexHull::ConvexHull(c.points, hull);
        EXPECT_EQ(c.hull, Text(hull));
    }
}

TEST(CktMapViewBoundaryGeometryTest, TheExactTurnHasTheSignOfTheTrueDeterminant)
{
    // Coordinates on a grid of 2^-20 below 2^19 are integers below 2^39 once scaled, so the
    // determinant is exact in 128-bit integers. Points a unit or two off a line through two others
    // with long mantissas make the rounded determinant unreliable.
    const double unit = 1.0 / (1 << 20);
    std::minstd_rand random(47);
    const auto coordinate = [&] { return static_cast<double>((static_cast<int64_t>(random()) << 8) % (int64_t{1} << 38)) * unit; };
    const auto scaled = [&](double value) { return static_cast<__int128>(static_cast<int64_t>(value / unit)); };
    int collinear = 0;
    for (int i = 0; i < 20000; ++i) {
        const CktExactPoint u{coordinate(), coordinate()};
        const CktExactPoint v{coordinate(), coordinate()};
        const int64_t step = static_cast<int64_t>(random() % 7) - 3;
        const CktExactPoint w{u.x + (v.x - u.x) * 3.0, u.y + (v.y - u.y) * 3.0 + static_cast<double>(step) * unit};
        const __int128 det = (scaled(v.x) - scaled(u.x)) * (scaled(w.y) - scaled(u.y)) - (scaled(w.x) - scaled(u.x)) * (scaled(v.y) - scaled(u.y));
        const int expected = det > 0 ? 1 : det < 0 ? -1 : 0;
        ASSERT_EQ(expected, CktConvexHull::Turn(u, v, w)) << i;
        collinear += expected == 0 ? 1 : 0;
    }
    EXPECT_GT(collinear, 1000);
}

TEST(CktMapViewBoundaryGeometryTest, TheExactHullKeepsOnlyTrueCorners)
{
    // A staircase of corners stepping 5 out from an odd float, as nesting margins make them: all
    // on one line, so only its ends are corners, however the float chain rounds.
    ExactPoints points;
    const double x = 20.1f, y = -3.7f;
    for (int k = 0; k < 200; ++k)
        points.push_back({x - 5.0 * k, y - 5.0 * k});
    points.push_back({x + 400.0, y});
    ExactPoints hull;
    CktConvexHull::ConvexHull(points, hull);
    ASSERT_EQ(3u, hull.size());
    EXPECT_EQ(Text(ExactPoints{{x - 995.0, y - 995.0}, {x + 400.0, y}, {x, y}}), Text(hull));
    // A point a hair outside that line is a corner.
    points.push_back({x - 500.0, y - 500.0 + std::ldexp(1.0, -30)});
    CktConvexHull::ConvexHull(points, hull);
    EXPECT_EQ(4u, hull.size());

    // Rounded to float, the corners that round to one point appear once.
    EXPECT_EQ("(0 0) (1 0) (1 1)", Text(CktConvexHull::RoundHull({{0, 0}, {1, 0}, {1 + 1e-12, 0}, {1, 1}, {1e-50, 0}})));

    // Of equal corners, one of each kind: shifted by their kinds' margins they part.
    const ExactPoints square{{0, 0}, {0, 0}, {4, 0}, {0, 0}, {4, 4}, {0, 4}, {2, 2}, {2, 0}};
    const std::vector<uint8_t> kinds{0, 1, 1, 0, 3, 2, 0, 1};
    const std::vector<bool> corners = CktConvexHull::HullCorners(square, kinds);
    EXPECT_EQ((std::vector<bool>{true, true, true, false, true, true, false, false}), corners);
}

TEST(CktMapViewBoundaryGeometryTest, SummaryBracketsOnEachSide)
{
    const CktFloatRect tall(0, 0, 10, 50);
    EXPECT_EQ("(7 0) (10 0) (10 25) (13 25) (10 25) (10 50) (7 50)",
              Text(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryElbow, 1, tall)));
    EXPECT_EQ("(3 0) (0 0) (0 25) (-3 25) (0 25) (0 50) (3 50)",
              Text(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryElbow, 0, tall)));
    // Height 20 gives a depth of 2.
    EXPECT_EQ("(8 0) (12 0) (12 20) (8 20)",
              Text(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryCurve, 1, CktFloatRect(0, 0, 10, 20))));
    EXPECT_EQ("(7 0) (10 3) (10 23.5) (13 25) (10 26.5) (10 47) (7 50)",
              Text(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryShearedElbow, 1, tall)));
    // Above: x and y exchange roles, the half-extent comes from the width, the depth still from
    // the height (2 here).
    const CktFloatRect wide(0, 0, 40, 20);
    EXPECT_EQ("(0 2) (0 -2) (40 -2) (40 2)", Text(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryCurve, 2, wide)));
    const Points arc = CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryArc, 2, wide);
    ASSERT_EQ(15u, arc.size());
    EXPECT_EQ("(0 2) (0 1) (1 0) (2 0) (18.5 0)", Text(Points(arc.begin(), arc.begin() + 5)));
    EXPECT_EQ("(20 -1)", Text(Points{arc[7]}));
    EXPECT_EQ("(0 18) (0 22) (40 22) (40 18)", Text(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeSummaryCurve, 3, wide)));
    EXPECT_TRUE(CktMapViewBoundaryManager::BuildSummaryOutline(kBoundaryShapeWaves, 1, tall).empty());
}

TEST(CktMapViewBoundaryGeometryTest, ClippingSquaresOffTheSideTheTopicGrowsTo)
{
    // Growing right, the points right of the line from the top to the bottom point give way to the
    // two corners on the right.
    Points hull{{0, 0}, {10, -5}, {20, 0}, {20, 10}, {10, 15}, {0, 10}};
    const Points original = hull;
    CktMapViewBoundaryManager::ClipHullToGrowthSide(1, hull);
    EXPECT_EQ("(0 0) (10 -5) (20 -5) (20 15) (10 15) (0 10)", Text(hull));
    // Growing down, the points below the line from the left to the right point.
    hull = original;
    CktMapViewBoundaryManager::ClipHullToGrowthSide(4, hull);
    EXPECT_EQ("(0 0) (10 -5) (20 0) (20 15) (0 15)", Text(hull));
    // Growth in both directions keeps the hull.
    hull = original;
    CktMapViewBoundaryManager::ClipHullToGrowthSide(2, hull);
    EXPECT_EQ(Text(original), Text(hull));
}

class CktMapViewBoundaryManagerTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_boundaries = std::make_unique<CktMapViewBoundaryManager>(m_controller.get());
        CktSubTopicsShapeProperty* shape = m_main->GetSubTopicsShapeProperty();
        shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        shape->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
        m_main->GetOffsetProperty()->m_cx.SetValue(20.0f);
        Record(m_main)->m_topicRect = CktFloatRect(20, -5, 30, 10);
        m_boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
        Set(m_boundary, kBoundaryShapeLines, 1.0f);
    }
    static void Set(CktBoundary* boundary, EktBoundaryShape shape, float lineWidth)
    {
        boundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(shape);
        boundary->GetLineStyleProperty()->m_lineWidth.SetValue(lineWidth);
    }
    void Store(CktBoundary* boundary)
    {
        Points outline;
        CktBoundaryMapViewCache* cache = m_controller->GetBoundaryViewCache(boundary);
        cache->m_bounds = m_boundaries->BuildBoundaryOutline(boundary, outline);
        cache->SetOutline(outline.data(), outline.size());
    }

    std::unique_ptr<CktMapViewBoundaryManager> m_boundaries;
    CktBoundary* m_boundary = nullptr;
};

TEST_F(CktMapViewBoundaryManagerTest, OutlineAroundALoneTopicByShape)
{
    // The topic rectangle grown by 2.5 and half the line width.
    Points outline;
    CktFloatRect bounds = m_boundaries->BuildBoundaryOutline(m_boundary, outline);
    EXPECT_EQ("(17 8) (17 -8) (53 -8) (53 8)", Text(outline));
    EXPECT_FLOAT_EQ(17.0f, bounds.x);
    EXPECT_FLOAT_EQ(36.0f, bounds.width);

    // Waves subdivide every edge: 36 gives 2 segments, 16 gives 1.
    Set(m_boundary, kBoundaryShapeWaves, 1.0f);
    m_boundaries->BuildBoundaryOutline(m_boundary, outline);
    EXPECT_EQ(6u, outline.size());

    // Rectangles keep the four corners of the drawn bounds.
    Set(m_boundary, kBoundaryShapeCurvedRectangle, 1.0f);
    bounds = m_boundaries->BuildBoundaryOutline(m_boundary, outline);
    EXPECT_EQ("(17 -8) (53 -8) (53 8) (17 8)", Text(outline));
    EXPECT_FLOAT_EQ(16.0f, bounds.height);
}

TEST_F(CktMapViewBoundaryManagerTest, NestedBoundariesKeepTheirDistance)
{
    CktTopic* sub = m_main->AddSubTopic(nullptr);
    Record(sub)->m_topicRect = CktFloatRect(60, -5, 10, 10);
    CktBoundary* inner = sub->GetBoundaryProperty()->AddBoundary(nullptr);
    Set(inner, kBoundaryShapeLines, 2.0f);
    Store(inner);
    EXPECT_EQ("(56.5 8.5) (56.5 -8.5) (73.5 -8.5) (73.5 8.5)", Text(m_controller->GetBoundaryViewCache(inner)->GetOutline()));
    EXPECT_EQ(1, CktMapViewBoundaryManager::CountNestedBoundaries(m_main, sub));

    // The sub-topic inside the inner boundary is grown by 5 more than the main topic: 8 in all.
    Points outline;
    m_boundaries->BuildBoundaryOutline(m_boundary, outline);
    EXPECT_EQ("(17 8) (17 -8) (52 -13) (78 -13) (78 13) (52 13)", Text(outline));
    // The inner outline's points count too, grown by half its width and 2.5: 3.5.
    const CktFloatPoint wide[] = {{56.5f, -8.5f}, {90.0f, -8.5f}, {90.0f, 8.5f}, {56.5f, 8.5f}};
    m_controller->GetBoundaryViewCache(inner)->SetOutline(wide, 4);
    m_boundaries->BuildBoundaryOutline(m_boundary, outline);
    EXPECT_EQ("(17 8) (17 -8) (52 -13) (78 -13) (93.5 -12) (93.5 12) (78 13) (52 13)", Text(outline));
}

// Every topic rectangle of the subtree with its nesting margin and every nested outline, as
// the hull takes them (exact in double), with nothing left out.
void AllBoundaryPoints(CktMapViewController* controller, CktBoundary* boundary, CktTopic* topic, ExactPoints& points)
{
    const CktFloatRect r = controller->GetTopicViewCache(topic)->m_topicRect;
    const double margin = CktMapViewBoundaryManager::CountNestedBoundaries(boundary->GetContainingTopic(), topic) * 5.0 + 2.5 +
                          boundary->GetLineStyleProperty()->m_lineWidth.Get() / 2.0;
    const double left = r.GetMinX() - margin, right = r.GetMaxX() + margin, top = r.GetMinY() - margin, bottom = r.GetMaxY() + margin;
    points.insert(points.end(), {{left, top}, {right, top}, {left, bottom}, {right, bottom}});
    CktBoundary* own = topic->GetBoundaryProperty()->GetBoundary();
    if (own != nullptr && own != boundary) {
        const double e = own->GetLineStyleProperty()->m_lineWidth.Get() / 2.0 + 2.5;
        for (const CktFloatPoint& p : controller->GetBoundaryViewCache(own)->GetOutline())
            points.insert(points.end(), {{p.x - e, p.y - e}, {p.x - e, p.y + e}, {p.x + e, p.y - e}, {p.x + e, p.y + e}});
    }
    CktTopicCollection* subTopics = topic->GetSubTopics();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* sub = subTopics->GetNext(position);
        if (controller->IsTopicVisible(sub, false))
            AllBoundaryPoints(controller, boundary, sub, points);
    }
}

std::string HullText(ExactPoints points)
{
    ExactPoints hull;
    CktConvexHull::ConvexHull(points, hull);
    return Text(hull);
}

// The exact hull of what the boundary collects, beside that of every point.
void ExpectTheHullOfEveryPoint(CktMapViewController* controller, CktMapViewBoundaryManager* boundaries, CktBoundary* boundary)
{
    ExactPoints points;
    AllBoundaryPoints(controller, boundary, boundary->GetContainingTopic(), points);
    ExactPoints collected;
    boundaries->CollectBoundaryPoints(boundary, boundary->GetContainingTopic(), collected);
    EXPECT_EQ(HullText(points), HullText(collected));
}

TEST_F(CktMapViewBoundaryManagerTest, DeeplyNestedBoundariesGiveTheHullOfEveryPoint)
{
    // A chain of sub-topics, each with a boundary of its own, stepping down and out, with a hidden
    // branch and a collapsed topic; the outlines are built from the inside out.
    const EktBoundaryShape shapes[] = {kBoundaryShapeWaves, kBoundaryShapeSummaryElbow, kBoundaryShapeLines, kBoundaryShapeRectangle,
                                       kBoundaryShapeZigzag, kBoundaryShapeCurvedLine};
    std::vector<CktBoundary*> boundaries{m_boundary};
    CktTopic* topic = m_main;
    for (int i = 0; i < 12; ++i) {
        CktTopic* sub = topic->AddSubTopic(nullptr);
        Record(sub)->m_topicRect = CktFloatRect(60.0f + 30.0f * i, -5.0f + 7.0f * i * (i % 3 == 0 ? -1.0f : 1.0f), 20.0f + i, 10.0f);
        CktTopic* side = topic->AddSubTopic(nullptr);
        Record(side)->m_topicRect = CktFloatRect(40.0f + 25.0f * i, 30.0f + 9.0f * i, 12.0f, 6.0f);
        if (i % 4 == 1)
            side->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
        if (i % 4 == 3) {
            Record(side->AddSubTopic(nullptr))->m_topicRect = CktFloatRect(40.0f + 25.0f * i, 90.0f + 9.0f * i, 12.0f, 6.0f);
            side->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(true);
        }
        if (i % 2 == 0) {
            CktBoundary* boundary = sub->GetBoundaryProperty()->AddBoundary(nullptr);
            Set(boundary, shapes[(i / 2) % 6], 0.5f + i % 3);
            boundaries.push_back(boundary);
        }
        topic = sub;
    }
    for (auto it = boundaries.rbegin(); it != boundaries.rend(); ++it)
        Store(*it);
    for (CktBoundary* boundary : boundaries)
        ExpectTheHullOfEveryPoint(m_controller.get(), m_boundaries.get(), boundary);
}

TEST_F(CktMapViewBoundaryManagerTest, ADeepChainOfNestedBoundariesGivesTheHullOfEveryPoint)
{
    // The main topic's boundary and 299 more (989 at full size), one on each sub-topic down the
    // chain but the last.
    const int levels = static_cast<int>(HostileSize(300, 990));
    CktTopic* topic = m_main;
    for (int i = 0; i < levels; ++i) {
        topic = topic->AddSubTopic(nullptr);
        if (i < levels - 1)
            topic->GetBoundaryProperty()->AddBoundary(nullptr);
    }
    m_controller->Layout();
    // The outermost outline keeps 5 per level and 2.5 and half its line around the deepest topic.
    const CktFloatRect deepest = Record(topic)->m_topicRect;
    const CktFloatRect outer = m_controller->GetBoundaryViewCache(m_boundary)->m_bounds;
    EXPECT_LE(outer.GetMinY(), deepest.GetMinY() - static_cast<float>(levels - 1) * 5.0f - 3.0f);
    EXPECT_GE(outer.GetMaxX(), deepest.GetMaxX() + static_cast<float>(levels - 1) * 5.0f + 3.0f);
    ExpectTheHullOfEveryPoint(m_controller.get(), m_boundaries.get(), m_boundary);
}

TEST_F(CktMapViewBoundaryManagerTest, ADeepChainOverAColumnKeepsOnlyTheHullsCornersFromLevelToLevel)
{
    // A chain of nested boundaries over a column of sibling topics, whose corners lie on the
    // column's straight sides at every level. Built inside out as the arrangement does, each
    // level hands on only its hull's corners, so the outermost takes in a handful of points
    // however deep the chain and however long the column, and still gives the hull of them all.
    const int levels = 200;
    CktTopic* topic = m_main;
    std::vector<CktBoundary*> boundaries{m_boundary};
    for (int i = 0; i < levels; ++i) {
        topic = topic->AddSubTopic(nullptr);
        boundaries.push_back(topic->GetBoundaryProperty()->AddBoundary(nullptr));
    }
    for (int i = 0; i < 600; ++i)
        topic->AddSubTopic(nullptr);
    m_controller->Layout();
    const CktMapViewBoundaryManager::KeptWalks kept(m_boundaries.get());
    for (size_t i = boundaries.size() - 1; i > 0; --i)
        Store(boundaries[i]);
    ExactPoints collected;
    m_boundaries->CollectBoundaryPoints(m_boundary, m_main, collected);
    EXPECT_LE(collected.size(), 64u);
    ExactPoints points;
    AllBoundaryPoints(m_controller.get(), m_boundary, m_main, points);
    EXPECT_GT(points.size(), 3200u);
    EXPECT_EQ(HullText(points), HullText(collected));
}

std::vector<uint32_t> Bits(const Points& points)
{
    std::vector<uint32_t> bits;
    for (const CktFloatPoint& p : points) {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, &p.x, sizeof x);
        std::memcpy(&y, &p.y, sizeof y);
        bits.insert(bits.end(), {x, y});
    }
    return bits;
}

// The boundaries below the topic, the innermost first.
void BoundariesInsideOut(CktTopic* topic, std::vector<CktBoundary*>& boundaries)
{
    for (CktTopicCollection* topics : {topic->GetSubTopics(), topic->GetFloatingTopics()}) {
        for (POSITION position = topics->GetHeadPosition(); position != nullptr;)
            BoundariesInsideOut(topics->GetNext(position), boundaries);
    }
    if (CktBoundary* boundary = topic->GetBoundaryProperty()->GetBoundary())
        boundaries.push_back(boundary);
}

TEST_F(CktMapViewBoundaryManagerTest, OutlinesBuiltFromKeptWalksAreTheSameToTheBit)
{
    // Branches of every shape nested in one another at odd sizes, with callouts (some holding
    // boundaries), hidden and collapsed topics, and a chain of equal topics stepping evenly, whose
    // corners fall on straight lines. Built inside out as an arrangement does, once walking every
    // subtree and once taking in what the walks inside kept.
    const EktBoundaryShape shapes[] = {kBoundaryShapeWaves,     kBoundaryShapeSummaryElbow, kBoundaryShapeLines,
                                       kBoundaryShapeRectangle, kBoundaryShapeZigzag,       kBoundaryShapeSummaryCurve,
                                       kBoundaryShapeCurvedLine, kBoundaryShapeScallops,    kBoundaryShapeCurvedRectangle};
    const float widths[] = {0.5f, 1.0f, 2.25f, 0.0f};
    std::minstd_rand random(47);
    const auto fraction = [&] { return static_cast<float>(random() % 10007) / 10007.0f; };
    std::vector<CktTopic*> topics{m_main};
    for (int i = 0; i < 160; ++i) {
        CktTopic* parent = topics[random() % topics.size()];
        const bool callout = random() % 9 == 0 && parent != m_main;
        CktTopic* topic = callout ? parent->AddFloatingTopic(nullptr) : parent->AddSubTopic(nullptr);
        const CktFloatRect& at = Record(parent)->m_topicRect;
        Record(topic)->m_topicRect = CktFloatRect(at.GetMaxX() + 3.0f + 40.0f * fraction(), at.y + 60.0f * (fraction() - 0.5f),
                                                  8.0f + 30.0f * fraction(), 5.0f + 9.0f * fraction());
        if (random() % 5 < 2)
            Set(topic->GetBoundaryProperty()->AddBoundary(nullptr), shapes[random() % 9], widths[random() % 4]);
        if (random() % 23 == 0)
            topic->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
        if (random() % 29 == 0)
            topic->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(true);
        topics.push_back(topic);
    }
    CktTopic* chain = topics[7];
    for (int i = 0; i < 40; ++i) {
        const CktFloatRect at = Record(chain)->m_topicRect;
        chain = chain->AddSubTopic(nullptr);
        Record(chain)->m_topicRect = CktFloatRect(at.GetMaxX() + 7.3f, at.y + 0.1f, 21.7f, 6.1f);
        Set(chain->GetBoundaryProperty()->AddBoundary(nullptr), shapes[i % 3 == 2 ? 1 : 2], 1.0f);
    }
    std::vector<CktBoundary*> boundaries;
    BoundariesInsideOut(m_main, boundaries);
    ASSERT_GT(boundaries.size(), 90u);

    std::vector<std::vector<uint32_t>> walked;
    for (CktBoundary* boundary : boundaries) {
        Store(boundary);
        walked.push_back(Bits(m_controller->GetBoundaryViewCache(boundary)->GetOutline()));
    }
    {
        const CktMapViewBoundaryManager::KeptWalks kept(m_boundaries.get());
        for (size_t i = 0; i < boundaries.size(); ++i) {
            Store(boundaries[i]);
            EXPECT_EQ(walked[i], Bits(m_controller->GetBoundaryViewCache(boundaries[i])->GetOutline())) << "boundary " << i;
        }
    }
    // Outside an arrangement nothing is kept: every outline walks its whole subtree again.
    for (size_t i = 0; i < boundaries.size(); ++i) {
        Store(boundaries[i]);
        EXPECT_EQ(walked[i], Bits(m_controller->GetBoundaryViewCache(boundaries[i])->GetOutline())) << "boundary " << i;
    }
}

TEST_F(CktMapViewBoundaryManagerTest, SummaryAttachesAtTheTipOfItsBracket)
{
    Set(m_boundary, kBoundaryShapeSummaryElbow, 1.0f);
    m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
    ASSERT_EQ(1u, m_main->GetSummaryTopicSide());
    Store(m_boundary);
    // The hull (17 -8)-(53 8), 1.25 wider and 2.5 shorter: (15.75 -5.5, 38.5 × 11); d = 1.1.
    const Points& outline = m_controller->GetBoundaryViewCache(m_boundary)->GetOutline();
    ASSERT_EQ(7u, outline.size());
    const CktFloatPoint tip = m_boundaries->GetSummaryAttachPoint(m_boundary);
    EXPECT_FLOAT_EQ(54.25f + 1.1f, tip.x);
    EXPECT_FLOAT_EQ(0.0f, tip.y);

    // A closed boundary attaches where the ray from the topic's centre leaves it.
    Set(m_boundary, kBoundaryShapeLines, 1.0f);
    Store(m_boundary);
    const CktFloatPoint right = m_boundaries->GetSummaryAttachPoint(m_boundary);
    EXPECT_NEAR(53.0f, right.x, 0.5f);
    EXPECT_NEAR(0.0f, right.y, 1e-4f);
}

TEST_F(CktMapViewBoundaryManagerTest, ClosedBoundaryIsHitOnItsOutlineOnly)
{
    Store(m_boundary);
    CktHitTestResult result;
    EXPECT_TRUE(m_boundaries->HitTestBoundary(m_boundary, {30, 8.5f}, result));
    EXPECT_FALSE(m_boundaries->HitTestBoundary(m_boundary, {30, 0}, result));
    EXPECT_EQ(0u, result.m_partCode);
}

TEST_F(CktMapViewBoundaryManagerTest, SelectedFrameAndTheCollapseSignAboveDecideFirst)
{
    // A boundary around a sub-topic whose outline runs through the main topic's collapse sign.
    CktTopic* sub = m_main->AddSubTopic(nullptr);
    Record(sub)->m_topicRect = CktFloatRect(70, -5, 10, 10);
    CktBoundary* inner = sub->GetBoundaryProperty()->AddBoundary(nullptr);
    Set(inner, kBoundaryShapeLines, 1.0f);
    const CktFloatRect sign = CktMapViewStructureManager(m_controller.get()).GetCollapseSignRect(m_main);
    ASSERT_FALSE(sign.IsEmpty());
    const float x = sign.GetMidX();
    const CktFloatPoint square[] = {{x, -20}, {x + 40, -20}, {x + 40, 20}, {x, 20}};
    CktBoundaryMapViewCache* cache = m_controller->GetBoundaryViewCache(inner);
    cache->SetOutline(square, 4);
    cache->m_bounds = CktFloatRect(x, -20, 40, 40);

    CktHitTestResult result;
    EXPECT_FALSE(m_boundaries->HitTestBoundary(inner, {x, sign.GetMidY()}, result));
    EXPECT_TRUE(m_boundaries->HitTestBoundary(inner, {x, sign.GetMidY() + 10}, result));
    EXPECT_EQ(0u, result.m_partCode);

    // Selected, its frame 1.41 outside the bounds answers part 1 although the outline is far.
    m_controller->GetMapViewGroupProperty()->GetSelectionProperty()->SetDataModelObject(inner);
    CktHitTestResult frame;
    EXPECT_TRUE(m_boundaries->HitTestBoundary(inner, {x + 20, 21.4f}, frame));
    EXPECT_EQ(1u, frame.m_partCode);
    CktHitTestResult inside;
    EXPECT_FALSE(m_boundaries->HitTestBoundary(inner, {x + 20, 0}, inside));
}

}  // namespace BoundaryManagerTests
}  // namespace ThoughtLoomTest
