/*
 * Walks a small test map with CktTopicIterator and CktVisibleTopicsIterator and compares the
 * topics met, written as "name:depth", with the expected lists. Forward and Backward run a walk
 * from either end until the current topic is null, and both give their list in walk order, so one
 * expected list serves both directions. Options, filter and view are handed over as pointers and
 * are declared before the walk that uses them. The tests that collapse, hide or add relationships
 * change the map first and build the walk afterwards.
 */
#include "MapViewTestSupport.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicFilter.h"
#include "CktTopicIterator.h"
#include "CktVisibleTopicsIterator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ThoughtLoomTest {
namespace TopicIteratorTests {

// Names and depths, "name:depth", in walk order.
std::vector<std::string> Forward(const CktMapViewTestMap& map, CktTopicIterator& walk)
{
    std::vector<std::string> seen;
    // The loop ends on a null current topic, not on the result of MoveNext, which is also true for
    // the step that leaves the last topic. MoveFirst makes a walk usable again wherever an earlier
    // loop left it.
    for (walk.MoveFirst(); walk.GetCurrentTopic() != nullptr; walk.MoveNext())
        seen.push_back(map.Name(walk.GetCurrentTopic()) + ":" + std::to_string(walk.GetDepth()));
    return seen;
}

std::vector<std::string> Backward(const CktMapViewTestMap& map, CktTopicIterator& walk)
{
    std::vector<std::string> seen;
    // Each topic goes in at the front, so a walk met as B1, B, A comes out as A, B, B1 and can be
    // compared with the forward list.
    for (walk.MoveLast(); walk.GetCurrentTopic() != nullptr; walk.MovePrevious())
        seen.insert(seen.begin(), map.Name(walk.GetCurrentTopic()) + ":" + std::to_string(walk.GetDepth()));
    return seen;
}

using Names = std::vector<std::string>;

class CktTopicIteratorTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so a map collapsed, hidden or
    // extended in one test is fresh in the next.
    CktMapViewTestMap m_map;
};

TEST_F(CktTopicIteratorTest, WalksInTheSameOrderBothWays)
{
    // The flags 7 give what the three single flags give together: the floating topics and callouts
    // L, Lc, L1 and Ac, the relationship's callout Rc, and the summary topic S with S1.
    struct Case {
        uint32_t flags;
        uint32_t maxDepth;
        Names expected;
    } cases[] = {
        {0, CktTopicIteratorOptions::UnlimitedDepth, {"C:0", "A:1", "A1:2", "A2:2", "B:1", "B1:2"}},
        {7, CktTopicIteratorOptions::UnlimitedDepth,
         {"C:0", "L:1", "Lc:2", "L1:2", "A:1", "Ac:2", "A1:2", "A2:2", "B:1", "B1:2", "Rc:1", "S:1", "S1:2"}},
        {CktTopicIteratorOptions::FloatingTopics, CktTopicIteratorOptions::UnlimitedDepth,
         {"C:0", "L:1", "Lc:2", "L1:2", "A:1", "Ac:2", "A1:2", "A2:2", "B:1", "B1:2"}},
        {CktTopicIteratorOptions::SummaryTopics, CktTopicIteratorOptions::UnlimitedDepth,
         {"C:0", "A:1", "A1:2", "A2:2", "B:1", "B1:2", "S:1", "S1:2"}},
        {CktTopicIteratorOptions::RelationshipFloatingTopics, CktTopicIteratorOptions::UnlimitedDepth,
         {"C:0", "A:1", "A1:2", "A2:2", "B:1", "B1:2", "Rc:1"}},
        {0, 0, {"C:0"}},
        // The limit counts within each floating walk: L's sub-topic is entered, A's callout not.
        {CktTopicIteratorOptions::FloatingTopics, 1, {"C:0", "L:1", "Lc:2", "L1:2", "A:1", "B:1"}},
    };
    for (const Case& c : cases) {
        CktTopicIteratorOptions options(c.flags, nullptr, c.maxDepth);
        // One walk serves both directions, so Backward also shows that MoveLast works from the
        // null position in which Forward ends.
        CktTopicIterator walk(m_map.Topic("C"), &options);
        EXPECT_EQ(c.expected, Forward(m_map, walk)) << "flags " << c.flags << " depth " << c.maxDepth;
        EXPECT_EQ(c.expected, Backward(m_map, walk)) << "flags " << c.flags << " depth " << c.maxDepth;
    }
}

TEST_F(CktTopicIteratorTest, WalksAMapAndACollection)
{
    CktTopicIterator fromMap(m_map.m_document->GetMap(), nullptr);
    EXPECT_EQ((Names{"C:0", "A:1", "A1:2", "A2:2", "B:1", "B1:2"}), Forward(m_map, fromMap));

    // In a collection the members themselves have depth 0, so a limit of 0 still gives A and B,
    // which have depth 1 when the walk starts at C.
    CktTopicIteratorOptions shallow(0, nullptr, 0);
    CktTopicIterator topLevel(m_map.Topic("C")->GetSubTopics(), &shallow);
    EXPECT_EQ((Names{"A:0", "B:0"}), Forward(m_map, topLevel));
    CktTopicIterator all(m_map.Topic("C")->GetSubTopics(), nullptr);
    EXPECT_EQ((Names{"A:0", "A1:1", "A2:1", "B:0", "B1:1"}), Forward(m_map, all));

    CktTopicCollection empty;
    CktTopicIterator none(&empty, nullptr);
    EXPECT_EQ(nullptr, none.GetCurrentTopic());
    EXPECT_FALSE(none.MoveNext());
    EXPECT_FALSE(none.MovePrevious());
}

TEST_F(CktTopicIteratorTest, MovesReportChangesAndEnds)
{
    CktTopicIterator single(m_map.Topic("A2"), nullptr);
    EXPECT_TRUE(single.IsFirst());
    EXPECT_TRUE(single.IsLast());
    // The moves report whether the current topic changed. From A2 to null is a change; from null
    // neither MoveNext nor MovePrevious leads back, only a fresh start does.
    EXPECT_TRUE(single.MoveNext()) << "moving past the last topic changes the current topic";
    EXPECT_EQ(nullptr, single.GetCurrentTopic());
    EXPECT_FALSE(single.MoveNext());
    EXPECT_FALSE(single.MovePrevious()) << "nothing happens at the end";

    CktTopicIterator walk(m_map.Topic("A"), nullptr);
    // GetLastTopic must not move the walk: it is still at A, so the next MovePrevious steps off
    // the front to null. Had the walk gone to A2, it would land on A1.
    EXPECT_EQ(m_map.Topic("A2"), walk.GetLastTopic());
    EXPECT_TRUE(walk.MovePrevious());
    EXPECT_EQ(nullptr, walk.GetCurrentTopic()) << "before the first topic";

    walk.MoveFirst();
    // The postfix operators return a copy that stays on the old topic, and a copy moves on its
    // own: ++copy goes from A1 to A2 while walk stays on A.
    CktTopicIterator before = walk++;
    EXPECT_EQ(m_map.Topic("A"), before.GetCurrentTopic());
    EXPECT_EQ(m_map.Topic("A1"), walk.GetCurrentTopic());
    EXPECT_FALSE(walk.IsFirst());
    CktTopicIterator copy = walk--;
    EXPECT_EQ(m_map.Topic("A1"), copy.GetCurrentTopic());
    EXPECT_EQ(m_map.Topic("A"), walk.GetCurrentTopic());
    EXPECT_TRUE((++copy).IsLast());

    EXPECT_TRUE(walk.MoveTo(m_map.Topic("A2")));
    EXPECT_EQ(m_map.Topic("A2"), walk.GetCurrentTopic());
    EXPECT_FALSE(walk.MoveTo(m_map.Topic("B1"))) << "outside the walk";
    EXPECT_EQ(m_map.Topic("A2"), walk.GetCurrentTopic());
    // False here means no change, since MoveTo already stands on A2, the last topic. MoveFirst
    // then goes from A2 to A and returns true.
    EXPECT_FALSE(walk.MoveLast());
    EXPECT_TRUE(walk.MoveFirst());
}

// Rejects the topics named.
class CktRejectingFilter : public CktTopicFilter {
public:
    CktRejectingFilter(const CktMapViewTestMap& map, Names rejected) : m_map(map), m_rejected(std::move(rejected)) {}
    bool AcceptTopic(CktTopic* topic) override
    {
        return std::find(m_rejected.begin(), m_rejected.end(), m_map.Name(topic)) == m_rejected.end();
    }

private:
    // Kept by reference, so the map must outlive the filter.
    const CktMapViewTestMap& m_map;
    Names m_rejected;
};

TEST_F(CktTopicIteratorTest, SkipsRejectedTopicsWithTheirSubtreesButNotTheStart)
{
    // C is rejected but is the start, so only C itself is missing and its sub-topics keep depth 1.
    // A takes A1, A2 and its callout Ac along.
    CktRejectingFilter filter(m_map, {"C", "A", "Rc"});
    CktTopicIteratorOptions options(7, &filter);
    CktTopicIterator walk(m_map.Topic("C"), &options);
    // The summary topic of A's boundary goes with A.
    EXPECT_EQ((Names{"L:1", "Lc:2", "L1:2", "B:1", "B1:2"}), Forward(m_map, walk));
    walk.MoveFirst();
    EXPECT_EQ(m_map.Topic("L"), walk.GetCurrentTopic()) << "the walk begins at the first accepted topic";

    // Changing the filter puts the walk back on its first topic: it stood on L, and C is current
    // without a call of MoveFirst.
    walk.SetFilter(nullptr);
    EXPECT_EQ(m_map.Topic("C"), walk.GetCurrentTopic());
}

TEST_F(CktTopicIteratorTest, VisibleTopicsFollowCollapseHidingAndFilters)
{
    CktMacMapViewController view(m_map.m_document.get(), nullptr, 0, false);
    CktTopicIteratorOptions options(7);
    m_map.Collapse("A");
    m_map.Hide("L");
    {
        CktVisibleTopicsIterator walk(&view, m_map.Topic("C"), &options, false);
        // A is shown without its sub-topics, so the relationship from A1 and its callout are
        // not; A's callout and summary topic stay.
        EXPECT_EQ((Names{"C:0", "A:1", "Ac:2", "B:1", "B1:2", "S:1", "S1:2"}), Forward(m_map, walk));
    }
    {
        // With true as the last argument the walk enters the collapsed A, so A1 and A2 are back,
        // and with A1 the relationship's callout Rc. L stays out, because it is hidden and not
        // merely collapsed away.
        CktVisibleTopicsIterator walk(&view, m_map.Topic("C"), &options, true);
        EXPECT_EQ((Names{"C:0", "A:1", "Ac:2", "A1:2", "A2:2", "B:1", "B1:2", "Rc:1", "S:1", "S1:2"}), Forward(m_map, walk));
    }
    m_map.Hide("C");
    {
        CktVisibleTopicsIterator walk(&view, m_map.m_document->GetMap(), nullptr, false);
        EXPECT_EQ((Names{"A:1", "B:1", "B1:2"}), Forward(m_map, walk)) << "the central topic's sub-topics are walked though it is hidden";
        EXPECT_EQ(m_map.Topic("A"), m_map.m_document->GetFirstVisibleTopic(&view));
    }
}

TEST_F(CktTopicIteratorTest, ReportsARelationshipCalloutOnceAndEndsOnRelationshipsOfRelationships)
{
    // A second relationship between A and B, and one from the first relationship to the second
    // and back: each callout once, and the walk ends.
    CktMap* map = m_map.m_document->GetMap();
    CktRelationship* second = map->AddRelationship(m_map.Topic("A"), m_map.Topic("B"), nullptr);
    CktTopic* secondCallout = second->AddFloatingTopic(nullptr);
    // Entered by hand, so that the map can give a name for the new callout when Forward asks for
    // it.
    m_map.m_topics["Rc2"] = secondCallout;
    // These two make a ring, first to second and second to first, which a walk following
    // relationships without remembering them would never leave.
    map->AddRelationship(m_map.m_pRelationship, second, nullptr);
    map->AddRelationship(second, m_map.m_pRelationship, nullptr);
    CktTopicIteratorOptions options(CktTopicIteratorOptions::RelationshipFloatingTopics);
    CktTopicIterator walk(m_map.Topic("C"), &options);
    EXPECT_EQ((Names{"C:0", "A:1", "A1:2", "A2:2", "B:1", "B1:2", "Rc2:1", "Rc:1"}), Forward(m_map, walk));
}

}  // namespace TopicIteratorTests
}  // namespace ThoughtLoomTest
