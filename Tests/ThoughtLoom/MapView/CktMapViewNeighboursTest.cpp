// The topic next to a topic in each direction, over a map placed by hand:
//
//        F (label topic, above)
//   L2a L2        R1  R1a
//          C          R1b
//       L1        R2
//
// Model order of the main topics: R1, L1, R2, L2 (so the left ones run upwards).
#include "ApplicationTestSupport.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktMacMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace ThoughtLoomTest {
namespace MapViewNeighboursTests {

class CktMapViewNeighboursTest : public ::testing::Test {
protected:
    CktMapViewNeighboursTest() : m_document(MakeMapDocument(&m_host))
    {
        CktTopic* central = CentralTopic(m_document.get());
        central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        central->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
        m_topics["C"] = central;
        m_topics["F"] = central->AddFloatingTopic(nullptr);
        Main("R1", 40);
        Main("L1", -40);
        Main("R2", 40);
        Main("L2", -40);
        m_topics["R1a"] = m_topics["R1"]->AddSubTopic(nullptr);
        m_topics["R1b"] = m_topics["R1"]->AddSubTopic(nullptr);
        m_topics["L2a"] = m_topics["L2"]->AddSubTopic(nullptr);
        Grow("R1", kSubTopicsGrowthDirectionRight);
        Grow("L2", kSubTopicsGrowthDirectionLeft);
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
        m_controller->Initialize();
        m_layout = m_controller->GetLayoutManager();
        Place("C", CktFloatRect(-20, -10, 40, 20));
        Place("F", CktFloatRect(-20, -80, 40, 10));
        Place("R1", CktFloatRect(40, -40, 30, 10));
        Place("R1a", CktFloatRect(90, -50, 20, 8));
        Place("R1b", CktFloatRect(90, -35, 20, 8));
        Place("R2", CktFloatRect(40, 30, 30, 10));
        Place("L2", CktFloatRect(-70, -40, 30, 10));
        Place("L2a", CktFloatRect(-110, -40, 20, 8));
        Place("L1", CktFloatRect(-70, 30, 30, 10));
    }
    void Main(const std::string& name, float cx)
    {
        CktTopic* topic = m_topics["C"]->AddSubTopic(nullptr);
        topic->GetOffsetProperty()->m_cx.SetValue(cx);
        m_topics[name] = topic;
    }
    void Grow(const std::string& name, EktSubTopicsGrowthDirection direction)
    {
        m_topics[name]->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        m_topics[name]->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(direction);
    }
    void Place(const std::string& name, const CktFloatRect& rect)
    {
        CktTopicMapViewCache* record = m_controller->GetTopicViewCache(m_topics.at(name));
        record->m_topicRect = rect;
        record->m_outerRect = rect;
    }
    CktTopic* Topic(const std::string& name) { return m_topics.at(name); }
    std::string Name(CktTopic* topic)
    {
        if (topic == nullptr)
            return "-";
        for (const auto& [name, known] : m_topics) {
            if (known == topic)
                return name;
        }
        return "?";
    }
    // Right, left, towards min y, towards max y.
    std::string Neighbours(const std::string& name, bool structureOnly = false)
    {
        CktTopic* topic = Topic(name);
        return Name(m_layout->GetRightNeighbour(topic, structureOnly)) + " " + Name(m_layout->GetLeftNeighbour(topic, structureOnly)) +
               " " + Name(m_layout->GetNeighbourTowardsMinY(topic, structureOnly)) + " " +
               Name(m_layout->GetNeighbourTowardsMaxY(topic, structureOnly));
    }
    void Hide(const std::string& name)
    {
        Topic(name)->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    }

    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMapViewController> m_controller;
    CktMapViewLayoutManager* m_layout = nullptr;
    std::map<std::string, CktTopic*> m_topics;
};

TEST_F(CktMapViewNeighboursTest, FourNeighboursOfEveryTopic)
{
    const struct {
        const char* topic;
        const char* neighbours;  // right, left, towards min y, towards max y
    } cases[] = {
        // The central topic steps into its first right and first left main topics; up and down
        // it takes the first and the last right main topic.
        {"C", "R1 L2 R1 R2"},
        // Main topics step out to the central topic and in to their sub-topics; up and down the
        // column holds topics of the other side, so the band search finds the neighbour.
        {"R1", "R1a C - R2"},
        {"R2", "- C R1 -"},
        {"L2", "C L2a - L1"},
        {"L1", "C - L2 -"},
        // Sub-topics stop at the outer end of their side and walk their column.
        {"R1a", "- R1 - R1b"},
        {"R1b", "- R1 R1a -"},
        {"L2a", "L2 - - -"},
        // A label topic only finds what lies in its band.
        {"F", "- - - C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.neighbours, Neighbours(c.topic)) << c.topic;
}

TEST_F(CktMapViewNeighboursTest, StructureOnlyFollowsTheMapWithoutSearching)
{
    const struct {
        const char* topic;
        const char* neighbours;
    } cases[] = {
        // The central topic's structural neighbours across are its upper and lower main topics,
        // which a horizontal map has not.
        {"C", "- - R1 R2"},
        // A right main topic has a right neighbour only through its sub-topics.
        {"R1", "R1a C - -"},
        {"R2", "- C - -"},
        {"L1", "C - - -"},
        {"R1b", "- R1 R1a -"},
        {"F", "- - - -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.neighbours, Neighbours(c.topic, true)) << c.topic;
}

TEST_F(CktMapViewNeighboursTest, ObjectsThatAreNotTopicsHaveNoNeighbours)
{
    CktDataModelObject* relationship = m_document->GetMap()->AddRelationship(Topic("R1a"), Topic("L2a"), nullptr);
    for (bool structureOnly : {false, true}) {
        EXPECT_EQ(nullptr, m_layout->GetRightNeighbour(relationship, structureOnly));
        EXPECT_EQ(nullptr, m_layout->GetLeftNeighbour(relationship, structureOnly));
        EXPECT_EQ(nullptr, m_layout->GetNeighbourTowardsMinY(relationship, structureOnly));
        EXPECT_EQ(nullptr, m_layout->GetNeighbourTowardsMaxY(relationship, structureOnly));
        EXPECT_EQ(nullptr, m_layout->GetRightNeighbour(nullptr, structureOnly));
    }
}

TEST_F(CktMapViewNeighboursTest, BandSearchEdgesAndTies)
{
    // Two candidates right of R2 with the same left edge: the one met first in the walk wins;
    // one a hair further left wins over both.
    CktFloatRect band = m_layout->GetObjectBounds(Topic("R2"));
    band.Inflate(0.0f, 1.3f);
    Place("R1a", CktFloatRect(150, 32, 10, 4));
    Place("R1b", CktFloatRect(150, 34, 10, 4));
    EXPECT_EQ("R1a", Name(m_layout->FindNearestTopicRight(Topic("R2"))));
    Place("R1b", CktFloatRect(149.99f, 34, 10, 4));
    EXPECT_EQ("R1b", Name(m_layout->FindNearestTopicRight(Topic("R2"))));

    // Touching the band's edge is no overlap; inside by a little is.
    Place("R1a", CktFloatRect(150, band.GetMaxY(), 10, 4));
    Place("R1b", CktFloatRect(200, 60, 10, 4));
    EXPECT_EQ("-", Name(m_layout->FindNearestTopicRight(Topic("R2"))));
    Place("R1a", CktFloatRect(150, band.GetMaxY() - 0.01f, 10, 4));
    EXPECT_EQ("R1a", Name(m_layout->FindNearestTopicRight(Topic("R2"))));
    // The band reaches 1.3 above and below the topic, no further.
    Place("R1a", CktFloatRect(150, 41.2f, 10, 4));
    EXPECT_EQ("R1a", Name(m_layout->FindNearestTopicRight(Topic("R2"))));
    Place("R1a", CktFloatRect(150, 41.4f, 10, 4));
    EXPECT_EQ("-", Name(m_layout->FindNearestTopicRight(Topic("R2"))));
}

TEST_F(CktMapViewNeighboursTest, ADetachedTopicNearerByTheSameEdgeWins)
{
    // The label topic just above the central topic: nearer than R1 by the bottom edge.
    EXPECT_EQ("R1", Name(m_layout->GetNeighbourTowardsMinY(Topic("C"), false)));
    Place("F", CktFloatRect(-20, -25, 40, 10));
    EXPECT_EQ("F", Name(m_layout->GetNeighbourTowardsMinY(Topic("C"), false)));
    EXPECT_EQ("R1", Name(m_layout->GetNeighbourTowardsMinY(Topic("C"), true)));
    // The detached searches use the topic's own bounds as the band and only need the candidate
    // beyond the topic's edge of the same kind: overlapping C by all but its right part is
    // enough to lie left of it.
    EXPECT_EQ("-", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
    Place("F", CktFloatRect(-30, -5, 49, 4));
    EXPECT_EQ("F", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
    EXPECT_EQ("-", Name(m_layout->FindNearestTopicLeft(Topic("C"))));
    // Only where one of the two is detached: R1 beside R2 is not a candidate.
    EXPECT_EQ("-", Name(m_layout->FindNearestDetachedTopicTowardsMinY(Topic("R2"))));
}

TEST_F(CktMapViewNeighboursTest, DetachedCandidatesFollowTopicsHiddenAddedAndRemoved)
{
    // The candidates outside the central tree are kept between searches; each change of what
    // is shown or of the topics must reach the next search.
    Place("F", CktFloatRect(-30, -5, 49, 4));
    EXPECT_EQ("F", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
    Hide("F");
    EXPECT_EQ("-", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
    Topic("F")->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(false);
    EXPECT_EQ("F", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
    m_topics["G"] = Topic("C")->AddFloatingTopic(nullptr);
    Place("G", CktFloatRect(-25, -5, 44.5f, 4));
    EXPECT_EQ("G", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
    Topic("G")->Delete();
    m_topics.erase("G");
    EXPECT_EQ("F", Name(m_layout->FindNearestDetachedTopicLeft(Topic("C"))));
}

TEST_F(CktMapViewNeighboursTest, DetachedCandidatesKeptBeforehandSpareEveryMoveItsWalk)
{
    // Kept while the view is idle, the candidates serve the moves that only compare with them
    // (the central topic's, a sub-topic's to its sibling) with the same answers until what is
    // shown changes; then the next move walks again.
    Place("F", CktFloatRect(-20, -25, 40, 10));
    m_layout->KeepShownDetachedTopics();
    const uint64_t kept = CktTopicIterator::GetWalkedTopicCount();
    EXPECT_EQ("R1 L2 F R2", Neighbours("C"));
    EXPECT_EQ("R1b", Name(m_layout->GetNeighbourTowardsMaxY(Topic("R1a"), false)));
    EXPECT_EQ("R1a", Name(m_layout->GetNeighbourTowardsMinY(Topic("R1b"), false)));
    EXPECT_EQ(kept, CktTopicIterator::GetWalkedTopicCount());
    Hide("F");
    EXPECT_EQ("R1 L2 R1 R2", Neighbours("C"));
    EXPECT_LT(kept, CktTopicIterator::GetWalkedTopicCount());
}

TEST_F(CktMapViewNeighboursTest, TreeLayoutStepsIntoTheFirstShownSubTopicAndBackToTheParent)
{
    CktSubTopicsShapeProperty* shape = Topic("R1")->GetSubTopicsShapeProperty();
    shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    shape->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
    shape->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    ASSERT_TRUE(Topic("R1")->IsTopicGrowthTree());
    Place("R1a", CktFloatRect(50, -27, 20, 8));
    Place("R1b", CktFloatRect(50, -17, 20, 8));
    EXPECT_EQ("R1a", Name(m_layout->GetNeighbourTowardsMaxY(Topic("R1"), false)));
    EXPECT_EQ("R1", Name(m_layout->GetNeighbourTowardsMinY(Topic("R1a"), false)));
    // A later sub-topic searches upwards instead of going to the parent.
    EXPECT_EQ("R1a", Name(m_layout->GetNeighbourTowardsMinY(Topic("R1b"), false)));
    // With the first sub-topic hidden the step takes the first one shown.
    Hide("R1a");
    EXPECT_EQ("R1b", Name(m_layout->GetNeighbourTowardsMaxY(Topic("R1"), false)));
}

TEST_F(CktMapViewNeighboursTest, BelowASubtreeClimbsToTheNextShownBranchAndDescendsByOverlap)
{
    // From R1's branch the next main topic in the list is L1 (right main topics take the next
    // sibling); a hidden one is passed over.
    EXPECT_EQ("L1", Name(m_layout->GetTopicBelowSubtree(Topic("R1b"))));
    Hide("L1");
    EXPECT_EQ("R2", Name(m_layout->GetTopicBelowSubtree(Topic("R1b"))));
    // Into R2's branch while its first sub-topic is shown and R2 does not cover R1b's extent.
    CktTopic* deeper = Topic("R2")->AddSubTopic(nullptr);
    m_topics["R2a"] = deeper;
    Grow("R2", kSubTopicsGrowthDirectionRight);
    Place("R2a", CktFloatRect(88, 45, 24, 8));
    EXPECT_EQ("R2a", Name(m_layout->GetTopicBelowSubtree(Topic("R1b"))));
    // R2 itself is the answer once it overlaps at least half of R1b's width.
    Place("R2", CktFloatRect(80, 30, 20, 10));
    EXPECT_EQ("R2", Name(m_layout->GetTopicBelowSubtree(Topic("R1b"))));
    // A main topic or a topic without a parent has nothing below its subtree.
    EXPECT_EQ("-", Name(m_layout->GetTopicBelowSubtree(Topic("R1"))));
    EXPECT_EQ("-", Name(m_layout->GetTopicBelowSubtree(Topic("C"))));
}

}  // namespace MapViewNeighboursTests
}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {
namespace MapViewNeighboursTests {

// A map growing up and down: R1 and L1 above the central topic (R1 with two
// sub-topics further up), R2 below, and the label topic above them, reached only by a search.
class CktMapViewVerticalNeighboursTest : public CktMapViewNeighboursTest {
protected:
    CktMapViewVerticalNeighboursTest()
    {
        CktTopic* central = Topic("C");
        central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        central->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionUpAndDown);
        // Reuse the mains: R1 and L1 go up, R2 below, L2 hidden.
        Topic("R1")->GetOffsetProperty()->SetOffset(-30.0f, -40.0f);
        Topic("L1")->GetOffsetProperty()->SetOffset(30.0f, -40.0f);
        Topic("R2")->GetOffsetProperty()->SetOffset(0.0f, 40.0f);
        Topic("L2")->GetOffsetProperty()->SetOffset(0.0f, 40.0f);
        Hide("L2");
        for (const char* name : {"R1", "L1", "R2"}) {
            Topic(name)->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
            Topic(name)->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(
                std::string(name) == "R2" ? kSubTopicsVerticalGrowthDirectionDown : kSubTopicsVerticalGrowthDirectionUp);
        }
        Place("C", CktFloatRect(-20, -10, 40, 20));
        Place("R1", CktFloatRect(-45, -50, 30, 10));
        Place("R1a", CktFloatRect(-45, -80, 20, 8));
        Place("R1b", CktFloatRect(-20, -80, 20, 8));
        Place("L1", CktFloatRect(15, -50, 30, 10));
        Place("R2", CktFloatRect(-15, 40, 30, 10));
        // The label topic stands above R1a, outside the structure that leads to it.
        Place("F", CktFloatRect(-45, -120, 20, 8));
    }
};

TEST_F(CktMapViewVerticalNeighboursTest, UpperSideStepsAndRows)
{
    ASSERT_EQ(2u, Topic("R1")->GetTopicSide());
    ASSERT_EQ(2u, Topic("L1")->GetTopicSide());
    ASSERT_EQ(3u, Topic("R2")->GetTopicSide());
    // Up from the upper main topic steps into its sub-topics; from a sub-topic at the outer end
    // the band search runs at once instead of going back to the parent.
    EXPECT_EQ("R1a", Name(m_layout->GetNeighbourTowardsMinY(Topic("R1"), false)));
    EXPECT_EQ("F", Name(m_layout->GetNeighbourTowardsMinY(Topic("R1a"), false)));
    EXPECT_EQ("-", Name(m_layout->GetNeighbourTowardsMinY(Topic("R1a"), true)));
    EXPECT_EQ("R1", Name(m_layout->GetNeighbourTowardsMaxY(Topic("R1a"), false)));
    // Along a row: next and previous in the parent's upper list.
    EXPECT_EQ("R1b", Name(m_layout->GetRightNeighbour(Topic("R1a"), true)));
    EXPECT_EQ("R1a", Name(m_layout->GetLeftNeighbour(Topic("R1b"), true)));
    EXPECT_EQ("L1", Name(m_layout->GetRightNeighbour(Topic("R1"), true)));
    EXPECT_EQ("R1", Name(m_layout->GetLeftNeighbour(Topic("L1"), true)));
    // The lower main topic has no neighbour in the upper row by the structure.
    EXPECT_EQ("-", Name(m_layout->GetRightNeighbour(Topic("R2"), true)));
}

}  // namespace MapViewNeighboursTests
}  // namespace ThoughtLoomTest
