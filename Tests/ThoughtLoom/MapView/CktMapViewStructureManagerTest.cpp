/*
 * Checks the geometry and hit tests of CktMapViewStructureManager: connection lines, the collapse
 * sign, the connection pin, edge handles and the gaps where a dragged topic can be inserted. The
 * fixture writes topic rectangles straight into the view records instead of running a layout, so
 * the expected numbers follow from the rectangles placed in each test. Style, alignment and
 * visibility come from document properties, which the tests change between calls. For the
 * insertion tests a drag manager with preset rectangles must be installed in the controller before
 * the hit test runs. Most results come back through reference parameters that the tests set up
 * beforehand.
 */
#include "MapViewTestFixture.h"

#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktSelectionProperty.h"
#include "CktOffsetProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktTopicShapeProperty.h"
#include "CktVisibilityProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktZoomFactorProperty.h"
#include "SktStructureGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace StructureManagerTests {

// Expected values come first here, and the label is printed only when a check fails, to tell the
// table rows apart.
void ExpectPoint(float x, float y, const CktFloatPoint& actual, const std::string& label = {})
{
    EXPECT_NEAR(x, actual.x, 1e-4f) << label;
    EXPECT_NEAR(y, actual.y, 1e-4f) << label;
}

TEST(CktMapViewStructureGeometryTest, ConnectionShapeByStyle)
{
    const EktSubTopicsConnectionPoint outside = kSubTopicsConnectionPointOutside;
    const EktSubTopicsConnectionPoint center = kSubTopicsConnectionPointCenter;
    // Start (0, 0), start width 1; h is the distance along the growth axis plus 0.5.
    const struct {
        // Kept as a plain number so that the table can hold 9, a style outside the named ones used
        // here. It must give the same all-zero shape as no connection style.
        int style;
        EktSubTopicsConnectionPoint point;
        bool across;
        CktFloatPoint end;
        // The gap shortens the straight run: for (10, 5), h is 10.5 and a gap of 2 leaves 8.5. The
        // curve's gap of 20 exceeds 10.5, so its run stops at 0 instead of going negative.
        float gap;
        // The turn is in degrees, with 90 pointing right and 180 down. For (10, 5) it is 90 plus
        // the 26.565 degrees whose tangent is 5 / 10. For the elbow with a gap of 2, the corner is
        // 1 and the run 10.5 - 1 = 9.5; with a gap of 100 the corner stops at 2 and the run is
        // 8.5.
        float turn, bend, corner, run;
        int cornerStyle, curved;
    } cases[] = {
        {kSubTopicsConnectionStyleNone, outside, true, {10, 5}, 2, 0, 0, 0, 0, 0, 0},
        {9, outside, true, {10, 5}, 2, 0, 0, 0, 0, 0, 0},
        {kSubTopicsConnectionStyleStraight, outside, true, {10, 5}, 2, 116.56505f, 0, 0, 8.5f, 0, 0},
        // A child closer than 3 across gets no run, even with a smaller gap.
        {kSubTopicsConnectionStyleStraight, outside, true, {2, 0}, 0.5f, 90, 0, 0, 0, 0, 0},
        // Straight down: the angle of (-2, 0), which the angle function gives as 7 pi / 2.
        {kSubTopicsConnectionStyleStraight, outside, false, {0, 2}, 0.5f, 630, 0, 0, 2, 0, 0},
        {kSubTopicsConnectionStyleStraight, outside, false, {5, 10}, 2, 243.43495f, 0, 0, 8.5f, 0, 0},
        {kSubTopicsConnectionStyleArc, outside, true, {10, 5}, 2, 116.56505f, 0.01f, 0, 8.5f, 0, 1},
        {kSubTopicsConnectionStyleCurve, center, true, {10, 5}, 20, 116.56505f, 0.5f, 0, 0, 0, 1},
        // Elbows turn only from an outside point; the corner is at most 2 and half the gap.
        {kSubTopicsConnectionStyleElbow, outside, true, {10, 5}, 2, 90, 0, 1, 9.5f, 0, 0},
        {kSubTopicsConnectionStyleElbow, center, true, {10, 5}, 2, 0, 0, 0, 10.5f, 0, 0},
        {kSubTopicsConnectionStyleElbow, outside, false, {5, 10}, 100, 180, 0, 2, 8.5f, 0, 0},
        {kSubTopicsConnectionStyleRoundedElbow, outside, true, {10, 5}, 2, 90, 0, 1, 8.5f, 1, 0},
        {kSubTopicsConnectionStyleShearedElbow, outside, true, {10, 5}, 100, 90, 0, 2, 3.5f, 2, 0},
        {kSubTopicsConnectionStyleAngle, outside, true, {10, 5}, 100, 90, 0, 2, 3.5f, 0, 0},
        {kSubTopicsConnectionStyleAngle, outside, true, {-10, 5}, 100, 630, 0, 2, 3.5f, 0, 0},
    };
    for (const auto& c : cases) {
        SktStructureGeometry g;
        // Each output starts at 9, a value that no row expects, so a field that
        // ComputeConnectionShape leaves unwritten shows up as a failure, also for the rows that
        // expect zeros.
        g.m_turnAngle = g.m_bend = g.m_cornerSize = g.m_runLength = 9.0f;
        g.m_cornerStyle = 9;
        g.m_curved = 9;
        g.m_startWidth = 1.0f;
        g.m_endPoint = c.end;
        g.m_parentGap = c.gap;
        CktMapViewStructureManager::ComputeConnectionShape(g, static_cast<EktSubTopicsConnectionStyle>(c.style), c.point, c.across);
        const std::string label = "style " + std::to_string(c.style) + " to " + std::to_string(c.end.x) + ", " + std::to_string(c.end.y);
        EXPECT_NEAR(c.turn, g.m_turnAngle, 1e-3f) << label;
        EXPECT_FLOAT_EQ(c.bend, g.m_bend) << label;
        EXPECT_FLOAT_EQ(c.corner, g.m_cornerSize) << label;
        EXPECT_FLOAT_EQ(c.run, g.m_runLength) << label;
        EXPECT_EQ(c.cornerStyle, g.m_cornerStyle) << label;
        EXPECT_EQ(c.curved, g.m_curved) << label;
    }
}

TEST(CktMapViewStructureGeometryTest, RecordStartsWithItsDefaults)
{
    // A gap of 10000 means that half the gap does not limit an elbow's corner until a real gap is
    // set. The widths of 0.1 are the same thin lines that GetLineWidths gives below the main
    // topics when organic lines are off.
    const SktStructureGeometry g;
    EXPECT_EQ(10000.0f, g.m_parentGap);
    EXPECT_EQ(0.1f, g.m_startWidth);
    EXPECT_EQ(0.1f, g.m_endWidth);
    EXPECT_EQ(0, g.m_cornerStyle);
    EXPECT_EQ(0, g.m_fillOnly);
}

// Insertion rectangles by parent and neighbours, drop-target rectangles by topic.
class CktInsertionDndManager : public CktMapViewDndManager {
public:
    using CktMapViewDndManager::CktMapViewDndManager;
    // A topic that was not registered gets an empty rectangle, so it does not take any drop and
    // the insertion gap beneath it can answer.
    CktFloatRect GetTopicDropTargetRect(CktTopic* topic) override
    {
        const auto found = m_targets.find(topic);
        return found == m_targets.end() ? CktFloatRect() : found->second;
    }
    // The point is ignored, and the three pointers must match a key exactly. A null previous topic
    // means the gap before the first sibling, a null next topic the gap after the last, and two
    // nulls the gap of a branch without neighbours.
    CktFloatRect GetSubTopicInsertionRect(CktTopic* parent, const CktFloatPoint&, CktTopic* previous, CktTopic* next) override
    {
        const auto found = m_gaps.find({parent, previous, next});
        return found == m_gaps.end() ? CktFloatRect() : found->second;
    }
    std::map<CktTopic*, CktFloatRect> m_targets;
    std::map<std::tuple<CktTopic*, CktTopic*, CktTopic*>, CktFloatRect> m_gaps;
};

class CktMapViewStructureManagerTest : public MapViewTestFixture {
protected:
    // Runs after the base set-up because the structure manager is built on the fixture's
    // controller. The positive offset puts the main topic on the right, which the side checks in
    // later tests rely on.
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_structure = std::make_unique<CktMapViewStructureManager>(m_controller.get());
        // The main topic on the right: 30 × 10, content centred on y = 0; the central topic 40 × 20
        // on the origin.
        CktSubTopicsShapeProperty* central = m_central->GetSubTopicsShapeProperty();
        // Growth to both sides lets the central topic hold topics on its left and on its right,
        // while the main topic grows to the right only. Tests of vertical or two-way growth
        // override these values.
        central->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        central->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
        m_main->GetOffsetProperty()->m_cx.SetValue(20.0f);
        m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
        Place(m_main, CktFloatRect(20, -5, 30, 10));
        Place(m_central, CktFloatRect(-20, -10, 40, 20));
        Structure()->m_mainTopicLineWidth.SetValue(4.0f);
    }
    // Stands in for a layout pass. Topic, measured and content sizes are made equal, so no margins
    // lie between them, and the anchor is the lower left corner: (20, 5) for the rectangle (20,
    // -5, 30, 10). Changing a property later does not move the rectangle, so a test that needs
    // another position must call this again.
    void Place(CktTopic* topic, const CktFloatRect& rect)
    {
        CktTopicMapViewCache* record = Record(topic);
        record->m_topicRect = rect;
        record->m_measuredSize = CktFloatSize{rect.width, rect.height};
        record->m_contentSize = CktFloatSize{rect.width, rect.height};
        record->m_anchorPoint = CktFloatPoint{rect.x, rect.GetMaxY()};
    }
    CktStructureProperty* Structure() { return m_document->GetMap()->GetStyleGroupProperty()->GetStructureProperty(); }
    CktVisibilityStyleProperty* Visibility() { return m_document->GetMap()->GetDocumentGroupProperty()->GetVisibilityStyleProperty(); }
    // Sets the plain and the tree attribute together. The alignment decides whether a topic is
    // drawn as a tree, and with both equal a table row can change the alignment without regard to
    // which attribute is read.
    void SetConnectionPoint(CktTopic* topic, EktSubTopicsConnectionPoint point)
    {
        topic->GetSubTopicsShapeProperty()->m_subTopicsConnectionPoint.SetValue(point);
        topic->GetSubTopicsShapeProperty()->m_subTopicsTreeConnectionPoint.SetValue(point);
    }
    void SetAlignment(CktTopic* topic, EktSubTopicsAlignment alignment)
    {
        topic->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(alignment);
    }
    void Collapse(CktTopic* topic, bool collapsed)
    {
        topic->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
    }

    std::unique_ptr<CktMapViewStructureManager> m_structure;
};

// With organic lines the main width of 4 thins out by level: 4 x 0.2 = 0.8 at the end of the main
// topic's line and 4 x 0.18 = 0.72 for the next one. Each next value is the start of the level
// below: 0.72, then 0.44, then 0.1. Floating topics stay at 0.1 whatever the setting.
TEST_F(CktMapViewStructureManagerTest, LineWidthsByLevelWithAndWithoutOrganicLines)
{
    CktTopic* level1 = m_main->AddSubTopic(nullptr);
    CktTopic* level2 = level1->AddSubTopic(nullptr);
    CktTopic* level3 = level2->AddSubTopic(nullptr);
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    const struct {
        bool organic;
        CktTopic* topic;
        float start, end, next;
    } cases[] = {
        {false, m_main, 4.0f, 0.1f, 0.1f},  {false, level1, 0.1f, 0.1f, 0.1f},   {true, m_main, 4.0f, 0.8f, 0.72f},
        {true, level1, 0.72f, 0.48f, 0.44f}, {true, level2, 0.44f, 0.4f, 0.1f},  {true, level3, 0.1f, 0.1f, 0.1f},
        {true, floating, 0.1f, 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        Structure()->m_useOrganicLines.SetValue(c.organic);
        // None of the rows expects a 0, so a width that the call does not write is caught.
        float start = 0, end = 0, next = 0;
        m_structure->GetLineWidths(c.topic, start, end, next);
        const std::string label = std::string(c.organic ? "organic " : "plain ") + "level " + std::to_string(c.topic->GetLevel());
        EXPECT_FLOAT_EQ(c.start, start) << label;
        EXPECT_FLOAT_EQ(c.end, end) << label;
        EXPECT_FLOAT_EQ(c.next, next) << label;
    }
}

TEST_F(CktMapViewStructureManagerTest, OutgoingPointsOfAMainTopicByConnectionPoint)
{
    // The expected points hold only for a topic on the right whose collapse sign is on the right
    // too; on the left the two ends would trade places.
    ASSERT_EQ(1u, m_main->GetTopicSide());
    ASSERT_EQ(1u, m_main->GetCollapseSignSide());
    // Lines leave at the content's middle (y 0); the collapse side's edge is x 50, the centre 35.
    const struct {
        EktSubTopicsConnectionPoint point;
        EktSubTopicsAlignment alignment;
        // The position along the spread. With centred topics it opens up to 0.5 and closes again:
        // half the width is 15, so 0.5 gives 2 x 0.5 x 15 = 15 on either side of 35, and 0.75
        // gives 2 x 0.25 x 15 = 7.5. The other connection points ignore it.
        float f;
        // For the bottom row the trunk is at 20 + 4.25 = 24.25, which is 25.75 from the right
        // edge. The fraction counts from the other end, 1 - 0.25 = 0.75, so the spread is 2 x 0.75
        // x 25.75 = 38.625 to either side: -14.375 and 62.875. The points may therefore lie
        // outside the topic.
        float ax, bx;
    } cases[] = {
        {kSubTopicsConnectionPointOutside, kSubTopicsAlignmentCenter, 0.3f, 20, 50},
        {kSubTopicsConnectionPointCenter, kSubTopicsAlignmentCenter, 0.3f, 35, 35},
        {kSubTopicsConnectionPointSpread, kSubTopicsAlignmentCenter, 0.0f, 35, 35},
        {kSubTopicsConnectionPointSpread, kSubTopicsAlignmentCenter, 0.5f, 20, 50},
        {kSubTopicsConnectionPointSpread, kSubTopicsAlignmentCenter, 0.75f, 27.5f, 42.5f},
        {kSubTopicsConnectionPointSpread, kSubTopicsAlignmentTop, 0.25f, 27.5f, 42.5f},
        // Bottom alignment makes a tree: the spread starts from its trunk, 4.25 in from the left.
        {kSubTopicsConnectionPointSpread, kSubTopicsAlignmentBottom, 0.25f, -14.375f, 62.875f},
        // Inside on a rightward growth: the collapse-sign distance in from the left edge.
        {kSubTopicsConnectionPointInside, kSubTopicsAlignmentCenter, 0.3f, 24.25f, 24.25f},
    };
    for (const auto& c : cases) {
        SetConnectionPoint(m_main, c.point);
        SetAlignment(m_main, c.alignment);
        CktFloatPoint a, b;
        m_structure->GetOutgoingConnectionPoints(m_main, a, b, c.f);
        const std::string label = "point " + std::to_string(c.point) + " alignment " + std::to_string(c.alignment) + " f " + std::to_string(c.f);
        ExpectPoint(c.ax, 0, a, label);
        ExpectPoint(c.bx, 0, b, label);
    }
}

TEST_F(CktMapViewStructureManagerTest, OutgoingPointsOfTheCentralTopicAddTheLineWidth)
{
    // The content reaches 20 to either side. At f = 0.25 the spread is 2 x 0.25 x 20 = 10, and the
    // line width of 4 makes it 14. From the centre, the lines start half that width, 2, to each
    // side.
    const struct {
        EktSubTopicsConnectionPoint point;
        float f;
        float ax, bx;
    } cases[] = {
        {kSubTopicsConnectionPointOutside, 0.3f, -20, 20},
        {kSubTopicsConnectionPointCenter, 0.3f, -2, 2},
        // Spread, centred: e = 2 f D with D = 20 from the content centre, then the width 4.
        {kSubTopicsConnectionPointSpread, 0.0f, -4, 4},
        {kSubTopicsConnectionPointSpread, 0.25f, -14, 14},
    };
    SetAlignment(m_central, kSubTopicsAlignmentCenter);
    for (const auto& c : cases) {
        SetConnectionPoint(m_central, c.point);
        CktFloatPoint centre, a, b;
        m_structure->GetCentralOutgoingConnectionPoints(m_central, centre, a, b, c.f);
        const std::string label = "point " + std::to_string(c.point) + " f " + std::to_string(c.f);
        // The centre itself is returned without any shift, while both line starts lie 2 higher,
        // which is half of the main line width of 4.
        ExpectPoint(0, 0, centre, label);
        ExpectPoint(c.ax, -2, a, label);
        ExpectPoint(c.bx, -2, b, label);
    }
}

TEST_F(CktMapViewStructureManagerTest, VerticalLinesFromInsideStartAtTheTopicsCentre)
{
    // Moved off y = 0 so that the vertical centre, 10 + 10 / 2 = 15, cannot be mistaken for a zero
    // that was left in place.
    Place(m_main, CktFloatRect(20, 10, 30, 10));
    SetConnectionPoint(m_main, kSubTopicsConnectionPointInside);
    SetConnectionPoint(m_central, kSubTopicsConnectionPointInside);
    CktFloatPoint a, b, centre;
    m_structure->GetOutgoingConnectionPointsVertical(m_main, a, b, 0.5f);
    ExpectPoint(35, 15, a);
    ExpectPoint(35, 15, b);
    Place(m_central, CktFloatRect(-10, 30, 20, 20));
    // All three points coincide at the middle of (-10, 30, 20, 20). Unlike the horizontal form, no
    // line width is added here.
    m_structure->GetCentralOutgoingConnectionPointsVertical(m_central, centre, a, b, 0.5f);
    ExpectPoint(0, 40, centre);
    ExpectPoint(0, 40, a);
    ExpectPoint(0, 40, b);
}

TEST_F(CktMapViewStructureManagerTest, ConnectionPinIsHitWhereItIsDrawn)
{
    // The pin sits on the edge that faces the central topic, at the content's middle.
    const CktFloatRect pin = m_structure->GetConnectionPointRect(m_main);
    EXPECT_FLOAT_EQ(20.0f, pin.GetMidX());
    EXPECT_FLOAT_EQ(0.0f, pin.GetMidY());
    EXPECT_FLOAT_EQ(1.5f, pin.width);

    CktHitTestResult result;
    // The pin stands for the topic's offset, so the hit names the offset property. Part code 2 is
    // also what the body of the topic gives, which makes the element the only way to tell them
    // apart.
    ASSERT_TRUE(m_structure->HitTestTopic(m_main, {20, 0}, result));
    EXPECT_EQ(2u, result.m_partCode);
    EXPECT_EQ(static_cast<CktDataModelProperty*>(m_main->GetOffsetProperty()), result.m_pElement);

    // Hidden pins are neither drawn nor hit, whatever the document.
    Visibility()->m_hideTopicPins.SetValue(true);
    EXPECT_FALSE(m_structure->HasConnectionPoint(m_main));
    CktHitTestResult hidden;
    // The return value is not checked, because the point still lies on the topic's left edge and
    // the topic itself may answer. What matters is that the answer is not the offset property.
    m_structure->HitTestTopic(m_main, {20, 0}, hidden);
    EXPECT_NE(static_cast<CktDataModelProperty*>(m_main->GetOffsetProperty()), hidden.m_pElement);
    Visibility()->m_hideTopicPins.SetValue(false);

    // Only main topics have one, and never in a preview.
    EXPECT_FALSE(m_structure->HasConnectionPoint(m_main->AddSubTopic(nullptr)));
    EXPECT_FALSE(m_structure->HasConnectionPoint(m_central));
    // A second controller on the same document, so the main topic and its properties are the same
    // as before and only the preview setting differs.
    CktMacMapViewController preview(m_document.get(), nullptr, 1, true);
    CktMapViewStructureManager previewStructure(&preview);
    EXPECT_FALSE(previewStructure.HasConnectionPoint(m_main));
}

TEST_F(CktMapViewStructureManagerTest, CollapseSignRoomAndHitFollowTheSubTopicsAndTheStyle)
{
    SetConnectionPoint(m_main, kSubTopicsConnectionPointOutside);
    // Without sub-topics: no sign, no room for it.
    EXPECT_TRUE(m_structure->GetCollapseSignRect(m_main).IsEmpty());
    // The pin is 1.5 wide, so the left side is 0.5 + 0.75 = 1.25, and the right side is 0.1 + 0.5
    // = 0.6.
    CktFloatMargin margins;
    m_structure->GetStructureMargins(m_main, margins, false);
    // Line 0.1 and 0.5 on the right, 0.5 and half the pin on the left.
    EXPECT_FLOAT_EQ(1.25f, margins.left);
    EXPECT_FLOAT_EQ(0.6f, margins.right);

    // The first sub-topic brings the sign. It is 3 wide and sits inside the right edge, so its
    // middle is 50 - 1.5 = 48.5, and the right margin grows from 0.6 to 3.6.
    Place(m_main->AddSubTopic(nullptr), CktFloatRect(70, -5, 10, 10));
    const CktFloatRect sign = m_structure->GetCollapseSignRect(m_main);
    EXPECT_FLOAT_EQ(48.5f, sign.GetMidX());
    EXPECT_FLOAT_EQ(0.0f, sign.GetMidY());
    EXPECT_FLOAT_EQ(3.0f, sign.width);
    // Cleared before each measurement, so that room from the previous call cannot hide a change in
    // the next one.
    margins = CktFloatMargin();
    m_structure->GetStructureMargins(m_main, margins, false);
    EXPECT_FLOAT_EQ(3.6f, margins.right);
    CktHitTestResult result;
    ASSERT_TRUE(m_structure->HitTestTopic(m_main, {48.5f, 0}, result));
    EXPECT_EQ(2u, result.m_partCode);
    EXPECT_EQ(static_cast<CktDataModelProperty*>(m_main->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()), result.m_pElement);

    // Hidden signs leave an open branch without room or hit; a collapsed one keeps both.
    Structure()->m_hideCollapseSign.SetValue(true);
    margins = CktFloatMargin();
    m_structure->GetStructureMargins(m_main, margins, false);
    EXPECT_FLOAT_EQ(0.6f, margins.right);
    CktHitTestResult hidden;
    m_structure->HitTestTopic(m_main, {48.5f, 0}, hidden);
    EXPECT_NE(static_cast<CktDataModelProperty*>(m_main->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()), hidden.m_pElement);
    // Collapsing brings the sign back although the style hides it, since otherwise nothing on the
    // map would show that the branch has hidden sub-topics.
    Collapse(m_main, true);
    margins = CktFloatMargin();
    m_structure->GetStructureMargins(m_main, margins, false);
    EXPECT_FLOAT_EQ(3.6f, margins.right);
    CktHitTestResult collapsed;
    ASSERT_TRUE(m_structure->HitTestTopic(m_main, {48.5f, 0}, collapsed));
    EXPECT_EQ(static_cast<CktDataModelProperty*>(m_main->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()), collapsed.m_pElement);

    // The central topic has neither.
    margins = CktFloatMargin();
    // The central topic does have a sub-topic, the main topic, so the missing sign room comes from
    // its being central and not from an empty branch.
    m_structure->GetStructureMargins(m_central, margins, false);
    EXPECT_FLOAT_EQ(0.5f, margins.left);
    EXPECT_FLOAT_EQ(0.5f, margins.right);
    EXPECT_FLOAT_EQ(0.0f, margins.top);
}

// The collapse sign's share of the margins, side by side: the sign's width on its side, and below
// an underlined topic only what the half-height minimum adds beyond the line's own room.
TEST_F(CktMapViewStructureManagerTest, CollapseSignMarginsReportOnlyTheSignsShare)
{
    // Starts from empty margins on each call, so the result is the sign's share alone.
    const auto room = [&](CktTopic* topic) {
        CktFloatMargin margins;
        m_structure->GetCollapseSignMargins(topic, margins);
        return margins;
    };
    CktFloatMargin none = room(m_main);
    EXPECT_FLOAT_EQ(0.0f, none.left + none.top + none.right + none.bottom) << "no sub-topics";

    Place(m_main->AddSubTopic(nullptr), CktFloatRect(70, -5, 10, 10));
    CktFloatMargin right = room(m_main);
    EXPECT_FLOAT_EQ(3.0f, right.right);
    EXPECT_FLOAT_EQ(0.0f, right.left + right.top + right.bottom);
    CktFloatMargin central = room(m_central);
    EXPECT_FLOAT_EQ(0.0f, central.left + central.top + central.right + central.bottom);

    // Organic lines end as wide as a fifth of the main line width.
    Structure()->m_useOrganicLines.SetValue(true);
    struct Case {
        float lineWidth;
        bool signBeyondLine;
    } cases[] = {{10.0f, false}, {4.0f, true}};
    // The line outline is an underline, and the sign sits on it, so it needs room below as well as
    // at the side.
    CktMapViewTopicManager::SetSubTopicShape(m_main, kSubTopicShapeLine);
    for (const Case& c : cases) {
        Structure()->m_mainTopicLineWidth.SetValue(c.lineWidth);
        float start = 0.0f, end = 0.0f, next = 0.0f;
        m_structure->GetLineWidths(m_main, start, end, next);
        // With a main width of 10 the line is max(2, 1.8) = 2, more than the sign's half height of
        // 1.5, so the sign adds nothing below and the full bottom is 2. With 4 the line is 0.8,
        // the sign adds 0.7 and the full bottom is 1.5.
        const float line = std::max(end, next);
        // Guards the table: if the organic widths change, a row could end up on the other side of
        // 1.5 and no longer test the case it was written for.
        ASSERT_EQ(c.signBeyondLine, line < 1.5f) << c.lineWidth;
        CktFloatMargin underline = room(m_main);
        EXPECT_FLOAT_EQ(3.0f, underline.right) << c.lineWidth;
        EXPECT_FLOAT_EQ(std::max(0.0f, 1.5f - line), underline.bottom) << c.lineWidth;
        CktFloatMargin full;
        m_structure->GetStructureMargins(m_main, full, false);
        EXPECT_FLOAT_EQ(std::max(line, 1.5f), full.bottom) << c.lineWidth;
    }
}

// The mask says which zones the caller asks for, and the zone is the one that answered; the two
// can differ. The sibling is the topic that the new one goes before, with null for the end of the
// list. Target, sibling and zone count only when a hit is expected.
struct CktInsertionCase {
    const char* what;
    CktFloatPoint point;
    uint32_t mask;
    bool hit;
    CktTopic* target;
    CktTopic* sibling;
    uint32_t zone;
};

void ExpectInsertions(const std::vector<CktInsertionCase>& cases,
                      const std::function<bool(const CktFloatPoint&, uint32_t, CktHitTestDropZoneResult&)>& test)
{
    for (const CktInsertionCase& c : cases) {
        CktHitTestDropZoneResult result;
        // A wrong hit state ends this helper, not the calling test: the remaining rows of the
        // table are skipped, and the test goes on with its next step.
        ASSERT_EQ(c.hit, test(c.point, c.mask, result)) << c.what;
        if (!c.hit)
            continue;
        EXPECT_EQ(static_cast<CktDataModelObject*>(c.target), result.m_pTarget) << c.what;
        EXPECT_EQ(static_cast<CktDataModelObject*>(c.sibling), result.m_pSibling) << c.what;
        EXPECT_EQ(c.zone, result.m_dropZone) << c.what;
    }
}

// Gaps among a topic's sub-topics: before each sibling and after the last; beside a gap within
// the band around the map's centre with mask value 4; not where a neighbour takes the drop.
TEST_F(CktMapViewStructureManagerTest, InsertionAmongSubTopicsFindsTheGapAndItsSibling)
{
    auto ownedDnd = std::make_unique<CktInsertionDndManager>(m_controller.get());
    // Taken before the move, because the controller's managers own the drag manager afterwards.
    // The pointer is used to add rectangles and start drags, so it must not outlive that manager
    // or be deleted here.
    auto* dnd = ownedDnd.get();
    m_controller->GetInteractionManagers()->SetDndManager(std::move(ownedDnd));
    CktTopic* s1 = m_main->AddSubTopic(nullptr);
    CktTopic* s2 = m_main->AddSubTopic(nullptr);
    for (CktTopic* sub : {s1, s2})
        sub->GetOffsetProperty()->m_cx.SetValue(10.0f);
    dnd->m_gaps[{m_main, nullptr, s1}] = CktFloatRect(60, -20, 20, 5);
    dnd->m_gaps[{m_main, s1, s2}] = CktFloatRect(60, 0, 20, 5);
    dnd->m_gaps[{m_main, s2, nullptr}] = CktFloatRect(60, 20, 20, 5);
    // This rectangle lies within the gap between the two sub-topics. At (72, 2) the neighbour wins
    // when the mask includes topics, while (65, 2) is left of it and still belongs to the gap.
    dnd->m_targets[s1] = CktFloatRect(70, 1, 5, 2);
    using Z = CktHitTestDropZoneResult;
    const std::vector<CktInsertionCase> open = {
        {"before the first", {65, -18}, Z::ZoneInsertionGap, true, m_main, s1, Z::ZoneInsertionGap},
        {"between", {65, 2}, Z::ZoneInsertionGap, true, m_main, s2, Z::ZoneInsertionGap},
        {"after the last", {65, 22}, Z::ZoneInsertionGap, true, m_main, nullptr, Z::ZoneInsertionGap},
        {"beside a gap without the band", {100, 2}, Z::ZoneInsertionGap, false, nullptr, nullptr, 0},
        {"beside a gap in the band", {100, 2}, Z::ZoneInsertionGap | Z::ZoneInsertionBand, true, m_main, s2, Z::ZoneInsertionBand},
        {"beyond the band", {160, 2}, Z::ZoneInsertionGap | Z::ZoneInsertionBand, false, nullptr, nullptr, 0},
        {"no insertion asked", {65, 2}, Z::ZoneTopic, false, nullptr, nullptr, 0},
        {"the neighbour takes it", {72, 2}, Z::ZoneInsertionGap | Z::ZoneTopic, false, nullptr, nullptr, 0},
    };
    ExpectInsertions(open, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestInsertionHorizontal(m_main, point, mask, result);
    });
    // The drop-target test falls back to the insertion of the topic's orientation.
    CktHitTestDropZoneResult fallback;
    // Goes through the general entry point, to show that a horizontal topic ends up in the
    // horizontal insertion test when no topic takes the drop.
    ASSERT_TRUE(m_structure->HitTestDropTarget(m_main, {65, 22}, Z::ZoneInsertionGap, fallback));
    EXPECT_EQ(Z::ZoneInsertionGap, fallback.m_dropZone);

    // The band widens by half the dragged objects while a drag is on.
    dnd->BeginDrag(CktFloatRect(0, 0, 40, 10));
    CktHitTestDropZoneResult dragged;
    EXPECT_TRUE(m_structure->HitTestInsertionHorizontal(m_main, {165, 2}, Z::ZoneInsertionGap | Z::ZoneInsertionBand, dragged));
    dnd->EndDrag();

    // A collapsed topic takes only the gap of no neighbours.
    Collapse(m_main, true);
    // The sibling gaps stay registered, so the miss at (65, 2) shows that a collapsed topic no
    // longer asks for them. That point is also on the right edge of this rectangle, which must
    // count as outside.
    dnd->m_gaps[{m_main, nullptr, nullptr}] = CktFloatRect(55, -5, 10, 10);
    const std::vector<CktInsertionCase> collapsed = {
        {"collapsed: the empty gap", {60, 0}, Z::ZoneInsertionGap, true, m_main, nullptr, Z::ZoneInsertionGap},
        {"collapsed: a sibling gap", {65, 2}, Z::ZoneInsertionGap, false, nullptr, nullptr, 0},
    };
    ExpectInsertions(collapsed, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestInsertionHorizontal(m_main, point, mask, result);
    });
}

// A topic growing down scans its lower sub-topics and takes the band across y instead of x.
TEST_F(CktMapViewStructureManagerTest, VerticalInsertionExchangesTheAxes)
{
    auto ownedDnd = std::make_unique<CktInsertionDndManager>(m_controller.get());
    auto* dnd = ownedDnd.get();
    m_controller->GetInteractionManagers()->SetDndManager(std::move(ownedDnd));
    // Only the growth is switched; the orientation check that follows makes sure that the
    // drop-target test takes the vertical path.
    m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    ASSERT_FALSE(m_main->IsTopicHorizontal());
    CktTopic* s1 = m_main->AddSubTopic(nullptr);
    CktTopic* s2 = m_main->AddSubTopic(nullptr);
    // The gap before the first sub-topic is not registered and comes back empty, so an empty
    // rectangle must not match a point.
    dnd->m_gaps[{m_main, s1, s2}] = CktFloatRect(30, 20, 5, 20);
    dnd->m_gaps[{m_main, s2, nullptr}] = CktFloatRect(60, 20, 5, 20);
    using Z = CktHitTestDropZoneResult;
    const uint32_t both = Z::ZoneInsertionGap | Z::ZoneInsertionBand;
    const std::vector<CktInsertionCase> cases = {
        {"between", {32, 30}, Z::ZoneInsertionGap, true, m_main, s2, Z::ZoneInsertionGap},
        {"after the last", {62, 30}, Z::ZoneInsertionGap, true, m_main, nullptr, Z::ZoneInsertionGap},
        {"below the gap in the band", {32, 120}, both, true, m_main, s2, Z::ZoneInsertionBand},
        {"below the band", {32, 160}, both, false, nullptr, nullptr, 0},
    };
    ExpectInsertions(cases, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestDropTarget(m_main, point, mask, result);
    });
}

// Around the central topic: right of the centre the right-hand list (a gap without a sibling
// takes the last left-hand topic), left of it the left-hand list inserting before; an empty side
// takes its gap of no neighbours, for a main topic only inside it and as zone 4.
TEST_F(CktMapViewStructureManagerTest, InsertionAroundTheCentralTopicBySide)
{
    auto ownedDnd = std::make_unique<CktInsertionDndManager>(m_controller.get());
    auto* dnd = ownedDnd.get();
    m_controller->GetInteractionManagers()->SetDndManager(std::move(ownedDnd));
    CktTopic* left = m_central->AddSubTopic(nullptr);
    // The negative offset puts this topic on the left, opposite the main topic. In the child list
    // it comes after the main topic, which the expected siblings depend on.
    left->GetOffsetProperty()->m_cx.SetValue(-20.0f);
    ASSERT_EQ(0u, left->GetTopicSide());
    ASSERT_EQ(1u, m_main->GetTopicSide());
    dnd->m_gaps[{m_central, nullptr, m_main}] = CktFloatRect(20, -20, 30, 5);
    dnd->m_gaps[{m_central, m_main, nullptr}] = CktFloatRect(20, 10, 30, 5);
    dnd->m_gaps[{m_central, nullptr, left}] = CktFloatRect(-50, -20, 30, 5);
    dnd->m_gaps[{m_central, left, nullptr}] = CktFloatRect(-50, 10, 30, 5);
    using Z = CktHitTestDropZoneResult;
    const uint32_t gap = Z::ZoneInsertionGap;
    // The order runs down the right side and up the left. The gap below the main topic therefore
    // inserts before the left topic, and so does the gap below the left topic, while the gap above
    // the left topic is the end of the list and has no sibling.
    const std::vector<CktInsertionCase> both = {
        {"right, before the main topic", {30, -18}, gap, true, m_central, m_main, gap},
        {"right, after the last", {30, 12}, gap, true, m_central, left, gap},
        {"left, before the first: none", {-30, -18}, gap, true, m_central, nullptr, gap},
        {"left, after the last", {-30, 12}, gap, true, m_central, left, gap},
        {"a right gap seen from the left", {-30, -3}, gap, false, nullptr, nullptr, 0},
    };
    ExpectInsertions(both, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestInsertionHorizontal(m_central, point, mask, result);
    });
    // A main topic is accepted only when the mask has the band value. The reported zone still
    // tells a hit inside the gap from one beside it, so the answer can be a zone that was not in
    // the mask.
    const std::vector<CktInsertionCase> mainTopics = {
        {"main: needs the band value", {30, -18}, gap, false, nullptr, nullptr, 0},
        {"main: right gap", {30, -18}, Z::ZoneInsertionBand, true, m_central, m_main, gap},
        {"main: beside the right gap", {100, -18}, Z::ZoneInsertionBand, true, m_central, m_main, Z::ZoneInsertionBand},
    };
    ExpectInsertions(mainTopics, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestMainTopicInsertion(m_central, point, mask, result);
    });
    CktHitTestDropZoneResult notCentral;
    // Point and mask are ones that hit for the central topic, so the miss is due to the target not
    // being central.
    EXPECT_FALSE(m_structure->HitTestMainTopicInsertion(m_main, {30, -18}, Z::ZoneInsertionBand, notCentral));

    // Without a left-hand topic the side's empty gap answers: any point of the band for a
    // sub-topic, only the rectangle for a main topic.
    left->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    dnd->m_gaps[{m_central, nullptr, nullptr}] = CktFloatRect(-60, -5, 20, 10);
    // The mask has no band value, yet the point in the band is a hit and is reported as the gap.
    // An empty side is thus more generous than a gap between siblings, which needs the band value
    // for a point beside it.
    const std::vector<CktInsertionCase> emptyLeft = {
        {"empty left: inside", {-50, 0}, gap, true, m_central, nullptr, gap},
        {"empty left: in the band", {-100, 0}, gap, true, m_central, nullptr, gap},
    };
    ExpectInsertions(emptyLeft, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestInsertionHorizontal(m_central, point, mask, result);
    });
    const std::vector<CktInsertionCase> emptyLeftMain = {
        {"empty left, main: inside", {-50, 0}, Z::ZoneInsertionBand, true, m_central, nullptr, Z::ZoneInsertionBand},
        {"empty left, main: in the band", {-100, 0}, Z::ZoneInsertionBand, false, nullptr, nullptr, 0},
    };
    ExpectInsertions(emptyLeftMain, [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
        return m_structure->HitTestMainTopicInsertion(m_central, point, mask, result);
    });
}

// A topic other than the central one growing both ways tries its right (lower) list first: a
// gap found there without a sibling takes the last (first) topic of the other list; the other
// list inserts before its topics only when the first list is not empty.
TEST_F(CktMapViewStructureManagerTest, InsertionIntoATopicGrowingBothWaysTriesTheRightOrLowerListFirst)
{
    using Z = CktHitTestDropZoneResult;
    const uint32_t gap = Z::ZoneInsertionGap;
    for (bool vertical : {false, true}) {
        // Each direction needs a fresh document, as the first pass hides a topic and changes the
        // growth. This also replaces the controller, so the drag manager and the topic pointers
        // have to be created again inside the loop.
        TearDown();
        SetUp();
        auto ownedDnd = std::make_unique<CktInsertionDndManager>(m_controller.get());
        auto* dnd = ownedDnd.get();
        m_controller->GetInteractionManagers()->SetDndManager(std::move(ownedDnd));
        CktSubTopicsShapeProperty* shape = m_main->GetSubTopicsShapeProperty();
        shape->m_subTopicsGrowth.SetValue(vertical ? kSubTopicsGrowthVertical : kSubTopicsGrowthHorizontal);
        shape->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionUpAndDown);
        shape->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
        // "after" goes right (down), "before" left (up).
        CktTopic* after = m_main->AddSubTopic(nullptr);
        CktTopic* before = m_main->AddSubTopic(nullptr);
        after->GetOffsetProperty()->SetOffset(vertical ? 0.0f : 10.0f, vertical ? 10.0f : 0.0f);
        before->GetOffsetProperty()->SetOffset(vertical ? 0.0f : -10.0f, vertical ? -10.0f : 0.0f);
        // Sides are numbered 0 for left, 1 for right, 2 for up and 3 for down. If an offset did
        // not select the intended list, the shared square would not test which list goes first.
        ASSERT_EQ(vertical ? 3u : 1u, after->GetTopicSide());
        ASSERT_EQ(vertical ? 2u : 0u, before->GetTopicSide());
        // The gap after "after" and the gap before "before" share the square (60, 20, 5, 5).
        dnd->m_gaps[{m_main, after, nullptr}] = CktFloatRect(60, 20, 10, 5);
        dnd->m_gaps[{m_main, nullptr, before}] = CktFloatRect(55, 20, 10, 5);
        dnd->m_gaps[{m_main, before, nullptr}] = CktFloatRect(55, 40, 10, 5);
        const auto test = [&](const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result) {
            return vertical ? m_structure->HitTestInsertionVertical(m_main, point, mask, result)
                            : m_structure->HitTestInsertionHorizontal(m_main, point, mask, result);
        };
        ExpectInsertions(
            {
                {"both gaps: the right (lower) one", {62, 22}, gap, true, m_main, before, gap},
                {"before the first of the other list: none", {56, 22}, gap, true, m_main, nullptr, gap},
                {"after the last of the other list: inserted before it", {60, 42}, gap, true, m_main, before, gap},
            },
            test);

        // Without a right (lower) topic its gap of no neighbours takes the last (first) topic of
        // the other list, and the other list inserts after its topics.
        after->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
        dnd->m_gaps[{m_main, nullptr, nullptr}] = CktFloatRect(25, -5, 20, 10);
        ExpectInsertions(
            {
                {"empty first list", {40, 2}, gap, true, m_main, before, gap},
                {"other list, no longer before", {60, 42}, gap, true, m_main, nullptr, gap},
            },
            test);
    }
}

TEST_F(CktMapViewStructureManagerTest, EdgeHandlesKeepSixScreenPointsAtEveryZoom)
{
    const CktFloatRect bounds(0, 0, 10, 10);
    const struct {
        float zoom;
        float x;
        uint32_t part;
    } cases[] = {{2.0f, -0.8f, 22}, {2.0f, 0.1f, 22}, {2.0f, -0.95f, 0}, {2.0f, 5.0f, 0}, {2.0f, 10.8f, 23},
                 {0.5f, -3.4f, 22}, {0.5f, 0.6f, 22}, {0.5f, 9.4f, 23},  {0.5f, 13.4f, 23}, {0.5f, 13.6f, 0}};
    for (const auto& c : cases) {
        m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(c.zoom);
        CktHitTestResult result;
        // A miss must leave the part code at 0, as the second check compares it for the misses
        // too.
        EXPECT_EQ(c.part != 0, m_structure->HitTestEdgeHandles(m_main, {c.x, 5}, bounds, result)) << c.zoom << " " << c.x;
        EXPECT_EQ(c.part, result.m_partCode) << c.zoom << " " << c.x;
    }
}

TEST_F(CktMapViewStructureManagerTest, WhereLinesArriveAndWhereTheTopicsEdgesLie)
{
    CktFloatPoint point, first, second;
    // The line arrives at the edge that faces the central topic, the same point where the pin
    // sits.
    m_structure->GetIncomingConnectionPoint(m_main, point);
    ExpectPoint(20, 0, point, "incoming");
    m_structure->GetHorizontalEdgePoints(m_main, first, second);
    ExpectPoint(20, 0, first, "horizontal first");
    ExpectPoint(50, 0, second, "horizontal second");
    m_structure->GetVerticalEdgePoints(m_main, first, second);
    ExpectPoint(35, -5, first, "vertical first");
    ExpectPoint(35, 5, second, "vertical second");
    m_structure->GetCollapseSignCenterVertical(m_main, point);
    ExpectPoint(48.5f, 0, point, "vertical sign");

    // The line's rectangle holds the parent's.
    CktFloatRect rect;
    // The main topic spans x from 20 to 50 and the central topic from -20 to 20, so the union
    // starts at -20 and is 70 wide. The height of 20 comes from the central topic, which is the
    // taller one.
    m_structure->GetConnectionRect(m_main, rect);
    EXPECT_FLOAT_EQ(-20.0f, rect.x);
    EXPECT_FLOAT_EQ(70.0f, rect.width);
    EXPECT_FLOAT_EQ(20.0f, rect.height);
}

TEST_F(CktMapViewStructureManagerTest, TreeTrunksLieInsideTheTopic)
{
    const struct {
        EktSubTopicsAlignment alignment;
        EktSubTopicsConnectionPoint point;
        // From the centre, both are half the topic's width, 30 / 2 = 15. From inside they are 30 -
        // 4.25 = 25.75.
        float fromLeft, fromRight;
    } cases[] = {
        // Not a tree: no trunk.
        {kSubTopicsAlignmentCenter, kSubTopicsConnectionPointCenter, 0, 0},
        {kSubTopicsAlignmentBottom, kSubTopicsConnectionPointCenter, 15, 15},
        // Inside on a rightward tree: 4.25 in from the near edge.
        {kSubTopicsAlignmentBottom, kSubTopicsConnectionPointInside, 25.75f, 25.75f},
        {kSubTopicsAlignmentBottom, kSubTopicsConnectionPointOutside, 0, 0},
    };
    for (const auto& c : cases) {
        SetAlignment(m_main, c.alignment);
        SetConnectionPoint(m_main, c.point);
        // Preset to -1 so that the rows without a trunk prove that a 0 is written.
        float fromLeft = -1, fromRight = -1;
        m_structure->GetTreeLineOffsets(m_main, fromLeft, fromRight);
        EXPECT_FLOAT_EQ(c.fromLeft, fromLeft) << c.alignment << " " << c.point;
        EXPECT_FLOAT_EQ(c.fromRight, fromRight) << c.alignment << " " << c.point;
    }
}

TEST_F(CktMapViewStructureManagerTest, ParentGapBetweenAMainTopicAndTheCentre)
{
    // Bounds that touch the centre's leave no gap; 15 further right, 15 (the selection margins
    // of both are empty here).
    EXPECT_FLOAT_EQ(0.0f, m_structure->GetParentGap(m_main));
    // The central topic ends at x = 20, so a left edge at 35 leaves 35 - 20 = 15. With the left
    // edge at 10 the difference would be -10, which is reported as 0.
    Place(m_main, CktFloatRect(35, -5, 30, 10));
    EXPECT_FLOAT_EQ(15.0f, m_structure->GetParentGap(m_main));
    // Overlapping bounds leave no gap.
    Place(m_main, CktFloatRect(10, -5, 30, 10));
    EXPECT_FLOAT_EQ(0.0f, m_structure->GetParentGap(m_main));

    // Deeper: the parent's distance from its own parent and the spacing of the style.
    CktTopic* sub = m_main->AddSubTopic(nullptr);
    // This gap does not come from rectangles, so the sub-topic needs no placing: 7 + 1.5 = 8.5.
    m_main->GetSubTopicsShapeProperty()->m_distanceFromParent.SetValue(7.0f);
    Structure()->m_parentChildSpacing.SetValue(1.5f);
    EXPECT_FLOAT_EQ(8.5f, m_structure->GetParentGap(sub));
}

TEST_F(CktMapViewStructureManagerTest, TopicPartsInHitTestOrder)
{
    // Structure margins 2, 1, 2, 1: the shape bounds are (22, -4, 26, 8).
    Record(m_main)->m_structureMargins = CktFloatMargin(2, 1, 2, 1);
    const struct {
        CktFloatPoint point;
        bool hit;
        uint32_t part;
    } cases[] = {{{20, 1}, true, 2},  {{23, 0}, true, 3},    {{47, 0}, true, 4}, {{35, -3.5f}, true, 5},
                 {{35, 3.5f}, true, 6}, {{35, 0}, true, 2}, {{35, 6}, false, 0}};
    for (const auto& c : cases) {
        CktHitTestResult result;
        EXPECT_EQ(c.hit, m_structure->HitTestTopic(m_main, c.point, result)) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(c.part, result.m_partCode) << c.point.x << ", " << c.point.y;
        // The pin and the body share part code 2, so the expected element depends on the point:
        // the offset property at x = 20, the shape property elsewhere.
        const bool pin = c.point.x == 20;
        if (c.hit) {
            EXPECT_EQ(pin ? static_cast<CktDataModelProperty*>(m_main->GetOffsetProperty()) : static_cast<CktDataModelProperty*>(m_main->GetTopicShapeProperty()), result.m_pElement);
        }
    }
    // A selected topic answers within the selection frame around its rectangle.
    m_controller->GetMapViewGroupProperty()->GetSelectionProperty()->SetDataModelObject(m_main);
    CktHitTestResult framed;
    // (35, 8) is 3 below the topic, farther out than the (35, 6) that missed while the topic was
    // not selected.
    EXPECT_TRUE(m_structure->HitTestTopic(m_main, {35, 8}, framed));
    EXPECT_EQ(2u, framed.m_partCode);
}

TEST_F(CktMapViewStructureManagerTest, AnchorPointsByKindOfObject)
{
    CktMapViewTopicManager::SetSubTopicShape(m_main, kSubTopicShapeRectangle);
    const CktFloatPoint centre{35, 0};
    // From the middle of the topic a ray to the right meets the edge at 20 + 30 = 50.
    const CktFloatPoint right = m_structure->GetAnchorPoint(m_main, {1, 0}, &centre, 0.0f);
    EXPECT_NEAR(50.0f, right.x, 1e-3f);
    EXPECT_NEAR(0.0f, right.y, 1e-3f);
    // Without a given start point the ray still meets the top edge at y = -5. Without an object,
    // as in the last check, the result has x = 0 instead of failing.
    const CktFloatPoint up = m_structure->GetAnchorPoint(m_main, {0, -1}, nullptr, 0.0f);
    EXPECT_NEAR(-5.0f, up.y, 1e-3f);
    EXPECT_EQ(0.0f, m_structure->GetAnchorPoint(nullptr, {1, 0}, nullptr, 0.0f).x);
}

}  // namespace StructureManagerTests
}  // namespace ThoughtLoomTest
