// Hit tests, rectangle queries, drop targets and main-topic insertion positions over a map whose
// topics are placed by hand, so every rectangle is exact.
#include "MapViewTestSupport.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewInteractiveObjectsManager.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace ThoughtLoomTest {
namespace MapViewHitTestTests {

// Answers for the controls of chosen topics with part code 99.
class CktFakeInteractiveObjects : public CktMapViewInteractiveObjectsManager {
public:
    using CktMapViewInteractiveObjectsManager::CktMapViewInteractiveObjectsManager;
    bool HitTest(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result) override
    {
        auto found = m_controls.find(topic);
        if (found == m_controls.end() || !found->second.ContainsPoint(point))
            return false;
        result.m_partCode = 99;
        return true;
    }
    std::map<CktTopic*, CktFloatRect> m_controls;
};

// Drops land on a topic within its topic rectangle; insertion rectangles stay empty.
class CktFakeDndManager : public CktMapViewDndManager {
public:
    using CktMapViewDndManager::CktMapViewDndManager;
    CktFloatRect GetTopicDropTargetRect(CktTopic* topic) override { return m_pController->GetTopicViewCache(topic)->m_topicRect; }
};

class CktMapViewHitTestTest : public ::testing::Test {
protected:
    CktMapViewHitTestTest() : m_controller(m_map.m_document.get(), nullptr, 0, false)
    {
        m_controller.Initialize();
        m_layout = m_controller.GetLayoutManager();
        auto interactive = std::make_unique<CktFakeInteractiveObjects>(&m_controller);
        m_interactive = interactive.get();
        m_controller.GetInteractionManagers()->SetInteractiveObjectsManager(std::move(interactive));
        // Right of the central topic: A with its callout above and two sub-topics, A's summary
        // topic S with S1 further right; B below with B1. Left: the label topic L with its
        // callout above and L1 further left. The relationship's callout Rc lies below.
        Place("C", CktFloatRect(-20, -10, 40, 20));
        Place("A", CktFloatRect(40, -40, 30, 10));
        Place("Ac", CktFloatRect(40, -60, 20, 8));
        Place("A1", CktFloatRect(80, -45, 20, 8));
        Place("A2", CktFloatRect(80, -30, 20, 8));
        Place("S", CktFloatRect(130, -45, 20, 10));
        Place("S1", CktFloatRect(160, -45, 20, 8));
        Place("B", CktFloatRect(40, 30, 30, 10));
        Place("B1", CktFloatRect(80, 30, 20, 8));
        Place("L", CktFloatRect(-100, -50, 30, 10));
        Place("Lc", CktFloatRect(-100, -70, 20, 8));
        Place("L1", CktFloatRect(-140, -50, 20, 8));
        Place("Rc", CktFloatRect(0, 60, 20, 8));
        Outer("A", {"A", "Ac", "A1", "A2"});
        Outer("S", {"S", "S1"});
        Outer("B", {"B", "B1"});
        Outer("L", {"L", "Lc", "L1"});
        Outer("C", {"C", "A", "B", "L"});
    }
    CktTopic* Topic(const std::string& name) { return m_map.Topic(name); }
    CktTopicMapViewCache* Record(const std::string& name) { return m_controller.GetTopicViewCache(Topic(name)); }
    void Place(const std::string& name, const CktFloatRect& rect)
    {
        CktTopicMapViewCache* record = Record(name);
        record->m_topicRect = rect;
        record->m_outerRect = rect;
        record->m_anchorPoint = CktFloatPoint{rect.x, rect.GetMaxY()};
    }
    void Outer(const std::string& name, std::initializer_list<const char*> members)
    {
        CktFloatRect outer;
        for (const char* member : members)
            outer.Union(Record(member)->m_outerRect);
        Record(name)->m_outerRect = outer;
    }
    CktSelectionProperty* Selection() { return m_controller.GetMapViewGroupProperty()->GetSelectionProperty(); }
    // The name of what lies under the point, "-" for nothing, "R" for the relationship.
    std::string Hit(float x, float y, uint32_t* part = nullptr)
    {
        CktHitTestResult result;
        if (!m_layout->HitTest(CktFloatPoint{x, y}, result))
            return "-";
        if (part != nullptr)
            *part = result.m_partCode;
        return Name(result.m_pObject);
    }
    std::string Name(CktDataModelObject* object)
    {
        if (object == nullptr)
            return "null";
        if (object == m_map.m_pRelationship)
            return "R";
        if (object == m_map.m_pBoundary)
            return "Bd";
        return m_map.Name(dynamic_cast<CktTopic*>(object));
    }
    std::string Names(CktDataModelObjectCollection& objects)
    {
        std::string names;
        for (POSITION position = objects.GetHeadPosition(); position != nullptr;)
            names += (names.empty() ? "" : " ") + Name(objects.GetNext(position));
        return names;
    }

    CktMapViewTestMap m_map;
    CktMacMapViewController m_controller;
    CktMapViewLayoutManager* m_layout = nullptr;
    CktFakeInteractiveObjects* m_interactive = nullptr;
};

TEST_F(CktMapViewHitTestTest, EveryKindOfTopicIsFoundAtItsPlace)
{
    const struct {
        float x, y;
        const char* hit;
    } cases[] = {
        {0, 0, "C"},       {55, -35, "A"},   {45, -55, "Ac"},  {90, -41, "A1"}, {90, -26, "A2"}, {140, -40, "S"},
        {170, -41, "S1"},  {55, 35, "B"},    {90, 34, "B1"},   {-85, -45, "L"},  {-95, -66, "Lc"}, {-130, -46, "L1"},
        {10, 64, "Rc"},    {0, 200, "-"},    {-60, 20, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, Hit(c.x, c.y)) << c.x << ", " << c.y;
}

TEST_F(CktMapViewHitTestTest, TopicsBeforeCalloutsBeforeSubTopicsAndEarlierSiblingsFirst)
{
    // A's callout laid over A itself and over its first sub-topic; A2 laid over A1.
    Place("Ac", CktFloatRect(60, -45, 30, 20));
    Place("A2", CktFloatRect(95, -45, 20, 8));
    Outer("A", {"A", "Ac", "A1", "A2"});
    Outer("C", {"C", "A", "B", "L"});
    EXPECT_EQ("A", Hit(65, -35));
    EXPECT_EQ("Ac", Hit(85, -41));
    EXPECT_EQ("A1", Hit(97, -41));
    EXPECT_EQ("A2", Hit(110, -41));
}

TEST_F(CktMapViewHitTestTest, SubtreesOutsideTheirOuterRectangleCollapsedOrHiddenAreNotReached)
{
    // The outer rectangle prunes: B1 moved beyond B's outer rectangle (and its tolerances) is
    // never reached, even though its own rectangle holds the point.
    Place("B1", CktFloatRect(300, 30, 20, 8));
    EXPECT_EQ("-", Hit(310, 34));
    Outer("B", {"B", "B1"});
    Outer("C", {"C", "A", "B", "L"});
    EXPECT_EQ("B1", Hit(310, 34));

    // A collapsed topic's sub-topics are not hit; its callout still is.
    m_map.Collapse("A");
    EXPECT_EQ("-", Hit(90, -41));
    EXPECT_EQ("Ac", Hit(45, -55));
    m_map.Collapse("A", false);

    m_map.Hide("A2");
    EXPECT_EQ("-", Hit(90, -26));
    // Hidden label topics and callouts by the style.
    m_map.SetStyleSwitch(false, true, true);
    EXPECT_EQ("-", Hit(-85, -45));
    EXPECT_EQ("-", Hit(45, -55));
    EXPECT_EQ("-", Hit(10, 64));
    EXPECT_EQ("A1", Hit(90, -41));
}

TEST_F(CktMapViewHitTestTest, TolerancesReachBeyondTheTopicRectangle)
{
    // Unselected: the topic area grows by the connection-point hit size (1.5) on each side and
    // by twice that at the top; the structure's own test still needs the topic rectangle.
    EXPECT_EQ("-", Hit(38, 35));
    Selection()->SetDataModelObject(Topic("B"));
    // Selected: the frame (4.0) counts as part of the topic.
    EXPECT_EQ("B", Hit(37, 35));
    EXPECT_EQ("B", Hit(72, 42));
    EXPECT_EQ("-", Hit(75, 45));
}

TEST_F(CktMapViewHitTestTest, InteractionAndSelectionComeFirst)
{
    // A hint's controls over A1 win over A1.
    m_interactive->m_controls[Topic("B")] = CktFloatRect(85, -45, 10, 10);
    uint32_t part = 0;
    EXPECT_EQ("A1", Hit(90, -41));
    m_controller.GetInteractionManagers()->GetVisualHintsManager()->SetHint(Topic("B"), nullptr);
    EXPECT_EQ("B", Hit(90, -41, &part));
    EXPECT_EQ(99u, part);
    m_controller.GetInteractionManagers()->GetVisualHintsManager()->SetHint(nullptr, nullptr);

    // The controls of a selected topic answer only while it is selected.
    EXPECT_EQ("A1", Hit(90, -41));
    Selection()->SetDataModelObject(Topic("B"));
    EXPECT_EQ("B", Hit(90, -41));

    // A selected relationship's control handle over a topic takes the click.
    CktRelationshipMapViewCache* relationship = m_controller.GetRelationshipViewCache(m_map.m_pRelationship);
    relationship->m_bounds = CktFloatRect(50, -50, 60, 100);
    relationship->m_curvePoints[CktRelationshipMapViewCache::CurveFirstControl] = CktFloatPoint{55, -35};
    EXPECT_EQ("A", Hit(55, -35));
    Selection()->SetDataModelObject(m_map.m_pRelationship);
    EXPECT_EQ("R", Hit(55, -35, &part));
    EXPECT_EQ(3u, part);
}

TEST_F(CktMapViewHitTestTest, SummaryTopicsOfTheCentralTopicsBoundaryAreNotHitThroughTheBoundaries)
{
    CktBoundary* boundary = Topic("C")->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    CktTopicMapViewCache* record = m_controller.GetTopicViewCache(summary);
    record->m_topicRect = record->m_outerRect = CktFloatRect(200, 100, 20, 10);
    CktHitTestResult result;
    EXPECT_FALSE(m_layout->HitTestBoundaries(CktFloatPoint{210, 105}, result));
    EXPECT_TRUE(m_layout->HitTestBoundaries(CktFloatPoint{140, -40}, result));
    EXPECT_EQ(Topic("S"), result.m_pObject);
}

TEST_F(CktMapViewHitTestTest, BoundariesAddedOrRemovedAfterAHitTestAreHitAsTheyAreNow)
{
    CktHitTestResult result;
    EXPECT_FALSE(m_layout->HitTestBoundaries(CktFloatPoint{210, 105}, result));
    CktBoundary* boundary = Topic("B")->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    CktTopicMapViewCache* record = m_controller.GetTopicViewCache(summary);
    record->m_topicRect = record->m_outerRect = CktFloatRect(200, 100, 20, 10);
    EXPECT_TRUE(m_layout->HitTestBoundaries(CktFloatPoint{210, 105}, result));
    EXPECT_EQ(summary, result.m_pObject);
    boundary->Delete();
    result = CktHitTestResult();
    EXPECT_FALSE(m_layout->HitTestBoundaries(CktFloatPoint{210, 105}, result));
    EXPECT_TRUE(m_layout->HitTestBoundaries(CktFloatPoint{140, -40}, result));
    EXPECT_EQ(Topic("S"), result.m_pObject);
}

TEST_F(CktMapViewHitTestTest, RectangleQueriesCollectTheShownTopicsThatMeetTheRectangle)
{
    const struct {
        CktFloatRect rect;
        const char* names;
    } cases[] = {
        {CktFloatRect(75, -50, 30, 30), "A1 A2"},
        {CktFloatRect(35, -65, 40, 60), "A Ac"},
        {CktFloatRect(-150, -80, 60, 40), "L Lc L1"},
        {CktFloatRect(125, -50, 60, 20), "S S1"},
        {CktFloatRect(-5, 55, 10, 10), "Rc"},
        {CktFloatRect(-30, -35, 80, 75), "C A B"},
    };
    for (const auto& c : cases) {
        CktDataModelObjectCollection objects;
        EXPECT_TRUE(m_layout->CollectObjectsInRect(c.rect, &objects)) << c.names;
        EXPECT_EQ(c.names, Names(objects));
    }

    CktDataModelObjectCollection none;
    EXPECT_FALSE(m_layout->CollectObjectsInRect(CktFloatRect(-60, 100, 20, 20), &none));
    EXPECT_TRUE(none.IsEmpty());

    // Collapsed and hidden subtrees and hidden callouts are left out.
    m_map.Collapse("A");
    m_map.Hide("L");
    m_map.SetStyleSwitch(false, true, false);
    CktDataModelObjectCollection some;
    EXPECT_TRUE(m_layout->CollectObjectsInRect(CktFloatRect(-200, -100, 400, 200), &some));
    EXPECT_EQ("C A B B1", Names(some));
}

TEST_F(CktMapViewHitTestTest, DropTargetsPreferTheDeepestTopicAndHonourExclusions)
{
    m_controller.GetInteractionManagers()->SetDndManager(std::make_unique<CktFakeDndManager>(&m_controller));
    const uint32_t onTopic = CktHitTestDropZoneResult::ZoneTopic;
    auto target = [&](float x, float y, uint32_t flags, CktDataModelObjectCollection* excluded) {
        CktHitTestDropZoneResult result;
        if (!m_layout->FindDropTarget(CktFloatPoint{x, y}, flags, excluded, result))
            return std::string("-");
        return Name(result.m_pTarget) + "/" + std::to_string(result.m_dropZone);
    };
    EXPECT_EQ("A1/1", target(90, -41, onTopic, nullptr));
    EXPECT_EQ("Ac/1", target(45, -55, onTopic, nullptr));
    EXPECT_EQ("S1/1", target(170, -41, onTopic, nullptr));
    EXPECT_EQ("Rc/1", target(10, 64, onTopic, nullptr));
    EXPECT_EQ("C/1", target(0, 0, onTopic, nullptr));
    EXPECT_EQ("-", target(0, 200, onTopic, nullptr));

    // An excluded topic takes its subtree with it; with 0x100 it still takes a drop itself.
    CktDataModelObjectCollection excluded;
    excluded.AddTail(Topic("A"));
    EXPECT_EQ("-", target(90, -41, onTopic, &excluded));
    EXPECT_EQ("-", target(55, -35, onTopic, &excluded));
    EXPECT_EQ("-", target(90, -41, onTopic | CktMapViewLayoutManager::DropTestExcludedSelf, &excluded));
    EXPECT_EQ("A/1", target(55, -35, onTopic | CktMapViewLayoutManager::DropTestExcludedSelf, &excluded));

    // The relationship's line takes drops only when asked; an excluded one only with 0x100.
    m_controller.GetRelationshipViewCache(m_map.m_pRelationship)->m_bounds = CktFloatRect(0, 100, 100, 20);
    CktFloatPoint* points = m_controller.GetRelationshipViewCache(m_map.m_pRelationship)->m_curvePoints;
    for (int index = 0; index < 7; ++index)
        points[index] = CktFloatPoint{10.0f + 10.0f * index, 110.0f};
    m_map.m_pRelationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(kLineShapeStraight);
    m_map.m_pRelationship->GetLineStyleProperty()->m_lineWidth.SetValue(1.0f);
    EXPECT_EQ("-", target(40, 110, CktMapViewLayoutManager::DropTestBoundaries, nullptr));
    EXPECT_EQ("R/0", target(40, 110, CktMapViewLayoutManager::DropTestRelationships, nullptr));
    CktDataModelObjectCollection relationship;
    relationship.AddTail(m_map.m_pRelationship);
    EXPECT_EQ("-", target(40, 110, CktMapViewLayoutManager::DropTestRelationships, &relationship));
    EXPECT_EQ("R/0", target(40, 110, CktMapViewLayoutManager::DropTestRelationships | CktMapViewLayoutManager::DropTestExcludedSelf,
                            &relationship));
}

// The zones share the topic's content area: without its side areas and its shape margins.
TEST_F(CktMapViewHitTestTest, DropZonesSplitTheContentAreaIntoFour)
{
    // A content area of 100 x 40 at (0, 0): 8 of right column, 12 of left area, margins 1, 2, 3, 4.
    Place("B", CktFloatRect(-13, -2, 124, 46));
    Record("B")->SetFirstSideExtension(CktFloatSize{8.0f, 0.0f});
    Record("B")->SetSecondSideExtension(CktFloatSize{12.0f, 0.0f});
    Record("B")->m_structureMargins = CktFloatMargin{1.0f, 2.0f, 3.0f, 4.0f};
    CktFloatRect zones[4];
    m_controller.GetInteractionManagers()->GetDndManager()->GetTopicDropZones(Topic("B"), zones);
    const CktFloatRect expected[4] = {CktFloatRect(5, 2, 27, 36), CktFloatRect(32, 2, 36, 18), CktFloatRect(68, 2, 27, 36),
                                      CktFloatRect(32, 20, 36, 18)};
    for (int index = 0; index < 4; ++index) {
        EXPECT_FLOAT_EQ(expected[index].x, zones[index].x) << index;
        EXPECT_FLOAT_EQ(expected[index].y, zones[index].y) << index;
        EXPECT_FLOAT_EQ(expected[index].width, zones[index].width) << index;
        EXPECT_FLOAT_EQ(expected[index].height, zones[index].height) << index;
    }

    // Any zone value of the mask tests all four zones.
    const struct {
        float x, y;
        uint32_t zone;
    } cases[] = {{10, 10, 8}, {50, 10, 32}, {80, 30, 16}, {50, 30, 64}, {2, 10, 0}, {50, 39, 0}, {-5, 10, 0}, {104, 20, 0}};
    for (const auto& c : cases) {
        CktHitTestDropZoneResult result;
        const bool hit = m_layout->FindDropTarget(CktFloatPoint{c.x, c.y}, CktHitTestDropZoneResult::ZoneRightStrip, nullptr, result);
        EXPECT_EQ(c.zone != 0, hit) << c.x << ", " << c.y;
        EXPECT_EQ(c.zone, result.m_dropZone) << c.x << ", " << c.y;
        EXPECT_EQ(hit ? Topic("B") : nullptr, result.m_pTarget);
    }
}

TEST_F(CktMapViewHitTestTest, MainTopicInsertPositionRunsDownTheRightAndUpTheLeft)
{
    // A on the right with its anchor at y = -30, B standing for a left main topic at y = 10.
    Record("A")->m_anchorPoint = CktFloatPoint{40, -30};
    Record("B")->m_anchorPoint = CktFloatPoint{-40, 10};
    CktTopic* const untouched = Topic("Rc");
    const struct {
        float x, y;
        const char* before;
        const char* after;
    } cases[] = {
        {10, -50, "Rc", "A"},
        {10, 0, "A", "B"},
        {-10, 0, "B", "Rc"},
        {-10, 20, "A", "B"},
    };
    for (const auto& c : cases) {
        CktTopic* before = untouched;
        CktTopic* after = untouched;
        m_layout->FindMainTopicInsertPosition(CktFloatPoint{c.x, c.y}, before, after);
        EXPECT_EQ(c.before, m_map.Name(before)) << c.x << ", " << c.y;
        EXPECT_EQ(c.after, m_map.Name(after)) << c.x << ", " << c.y;
    }

    // Without shown main topics both stay as they were.
    m_map.Hide("A");
    m_map.Hide("B");
    CktTopic* before = untouched;
    CktTopic* after = untouched;
    m_layout->FindMainTopicInsertPosition(CktFloatPoint{10, 0}, before, after);
    EXPECT_EQ(untouched, before);
    EXPECT_EQ(untouched, after);
}

TEST_F(CktMapViewHitTestTest, HintVisibilityFollowsTheHintObjectAndTheOptions)
{
    CktMapViewVisualHintsManager* hints = m_controller.GetInteractionManagers()->GetVisualHintsManager();
    EXPECT_FALSE(hints->IsHintVisible());
    hints->SetHint(m_map.m_pRelationship, nullptr);
    EXPECT_FALSE(hints->IsHintVisible());
    hints->SetHint(Topic("A"), nullptr);
    EXPECT_TRUE(hints->IsHintVisible());
    hints->SetHidden(true);
    EXPECT_FALSE(hints->IsHintVisible());
    hints->SetHidden(false);
    hints->SetApplicationHintOption(false);
    EXPECT_FALSE(hints->IsHintVisible());
    hints->SetViewHintOption(true);
    EXPECT_TRUE(hints->IsHintVisible());
    hints->SetHint(nullptr, nullptr);
    EXPECT_EQ(nullptr, hints->GetHintObject());
    EXPECT_FALSE(hints->IsHintVisible());
}

// A record hung on a result goes with it: replaced, reset or destroyed, each is freed once.
class CktCountedHitRecord : public CObject {
public:
    explicit CktCountedHitRecord(int& freed) : m_freed(freed) {}
    ~CktCountedHitRecord() override { ++m_freed; }

private:
    int& m_freed;
};

TEST(CktHitTestResultTest, TheExtraRecordIsOwnedByTheResult)
{
    int freed = 0;
    {
        CktHitTestResult result;
        EXPECT_EQ(nullptr, result.GetExtra());
        auto* first = new CktCountedHitRecord(freed);
        result.SetExtra(first);
        EXPECT_EQ(first, result.GetExtra());
        result.SetExtra(new CktCountedHitRecord(freed));
        EXPECT_EQ(1, freed) << "the setter frees the record held before";
        result = CktHitTestResult();
        EXPECT_EQ(2, freed) << "a result made anew holds none";
        EXPECT_EQ(nullptr, result.GetExtra());
        result.SetExtra(new CktCountedHitRecord(freed));
        result.SetExtra(nullptr);
        EXPECT_EQ(3, freed);
        result.SetExtra(new CktCountedHitRecord(freed));
    }
    EXPECT_EQ(4, freed) << "freed with the result";
}

}  // namespace MapViewHitTestTests
}  // namespace ThoughtLoomTest
