// Callouts clearing their parent, summary topics beside their boundary, free-floating topics
// moved to a free place by priority or pushed off the central topic; laid out with the
// fixed-advance measurer.
#include "MapViewTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"

#include <gtest/gtest.h>

#include <vector>

namespace ThoughtLoomTest {
namespace MapViewFloatingTopicsTests {

// A stored offset and the offset the layout gives the callout.
struct SktOffsetCase {
    float cx, cy;
    float x, y;
};

class CktMapViewFloatingTopicsTest : public MapViewTestFixture {
protected:
    void ExpectOffsets(CktTopic* callout, std::initializer_list<SktOffsetCase> cases)
    {
        for (const SktOffsetCase& k : cases) {
            callout->GetOffsetProperty()->SetOffset(k.cx, k.cy);
            Layout();
            EXPECT_FLOAT_EQ(k.x, Record(callout)->m_offsetFromParent.x) << k.cx << ", " << k.cy;
            EXPECT_FLOAT_EQ(k.y, Record(callout)->m_offsetFromParent.y) << k.cx << ", " << k.cy;
            EXPECT_EQ(1, Record(callout)->m_offsetPlaced);
            EXPECT_FALSE(RectOf(callout).Intersects(RectOf(m_main))) << k.cx << ", " << k.cy;
        }
    }
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        SetText(m_central, u"Central topic");
        SetText(m_main, u"Main topic");
    }
    CktMapViewLayoutManager* Layout()
    {
        m_controller->Layout();
        return m_controller->GetLayoutManager();
    }
    CktTopic* Floating(CktTopic* parent, const char16_t* text, float cx, float cy)
    {
        CktTopic* topic = parent->AddFloatingTopic(nullptr);
        SetText(topic, text);
        topic->GetOffsetProperty()->SetOffset(cx, cy);
        return topic;
    }
    const CktFloatRect& RectOf(CktTopic* topic) { return Record(topic)->m_topicRect; }
    bool Meet(const CktFloatRect& a, const CktFloatRect& b) { return a.Intersects(b); }
    // Overlapping by more than a touch.
    bool Overlap(CktTopic* a, CktTopic* b)
    {
        CktFloatRect overlap;
        return CktFloatRect::Intersect(overlap, RectOf(a), RectOf(b)) && overlap.width > 1e-3f && overlap.height > 1e-3f;
    }
    std::vector<CktTopic*> AddSubTopics(CktTopic* parent, std::initializer_list<const char16_t*> texts)
    {
        std::vector<CktTopic*> topics;
        for (const char16_t* text : texts) {
            topics.push_back(parent->AddSubTopic(nullptr));
            SetText(topics.back(), text);
        }
        return topics;
    }
};

TEST_F(CktMapViewFloatingTopicsTest, ACalloutOverlappingItsParentLeavesAlongTheShorterAxis)
{
    // The main topic has no sub-topics; offsets run between the centres of the two topics.
    CktTopic* callout = Floating(m_main, u"Note", 0.0f, 0.0f);
    Layout();
    const CktFloatSize p = Record(m_main)->m_measuredSize;
    const CktFloatSize c = Record(callout)->m_measuredSize;
    ASSERT_GT(p.width, 0.0f);
    const float clearX = p.width / 2.0f + c.width / 2.0f + 2.0f;
    const float clearY = p.height / 2.0f + c.height / 2.0f + 2.0f;
    ASSERT_LT(clearY, clearX);

    ExpectOffsets(callout, {
                               // Deep inside: down (or up) by the smaller intrusion.
                               {0.0f, 1.0f, 0.0f, clearY},
                               {0.0f, -1.0f, 0.0f, -clearY},
                               // Nearly clear to the right: the small horizontal move.
                               {clearX - 1.0f, 0.0f, clearX, 0.0f},
                               // Equal intrusions: vertically.
                               {clearX - (clearY - 1.0f), 1.0f, clearX - (clearY - 1.0f), clearY},
                               // Already clear: stays.
                               {clearX + 5.0f, 3.0f, clearX + 5.0f, 3.0f},
                               {0.0f, clearY + 1.0f, 0.0f, clearY + 1.0f},
                           });
}

TEST_F(CktMapViewFloatingTopicsTest, ACalloutOfALeftTopicMovesLeftAndNeverCrossesTheFarEdge)
{
    m_main->GetOffsetProperty()->SetOffset(-30.0f, 0.0f);
    CktTopic* callout = Floating(m_main, u"Note", 0.0f, 0.0f);
    Layout();
    ASSERT_EQ(0u, m_main->GetTopicSide());
    const CktFloatSize p = Record(m_main)->m_measuredSize;
    const CktFloatSize c = Record(callout)->m_measuredSize;
    const float clearX = p.width / 2.0f + c.width / 2.0f + 2.0f;
    callout->GetOffsetProperty()->SetOffset(-(clearX - 1.0f), 0.0f);
    Layout();
    EXPECT_FLOAT_EQ(-clearX, Record(callout)->m_offsetFromParent.x);
    EXPECT_FLOAT_EQ(0.0f, Record(callout)->m_offsetFromParent.y);
    // Far right of a left topic it is pulled back to the parent's right edge.
    callout->GetOffsetProperty()->SetOffset(200.0f, 50.0f);
    Layout();
    EXPECT_FLOAT_EQ(p.width / 2.0f - c.width / 2.0f, Record(callout)->m_offsetFromParent.x);
    EXPECT_FLOAT_EQ(50.0f, Record(callout)->m_offsetFromParent.y);
}

TEST_F(CktMapViewFloatingTopicsTest, ACalloutOfAVerticalTopicKeepsItsOffsetToItsLowerEdgeAndTheGapAboveIt)
{
    // Below a vertically growing parent the stored offset runs to the callout's lower edge, so a
    // callout clear of the parent keeps its offset plus its own height.
    m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    m_main->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionDown);
    CktTopic* callout = Floating(m_main, u"Note", 0.0f, 0.0f);
    Layout();
    const CktFloatSize p = Record(m_main)->m_measuredSize;
    const CktFloatSize c = Record(callout)->m_measuredSize;
    const float clearX = p.width / 2.0f + c.width / 2.0f + 2.0f;
    const float clearY = p.height / 2.0f + c.height / 2.0f + 2.0f;
    ASSERT_LT(clearY, clearX);
    ExpectOffsets(callout, {
                               {0.0f, 0.0f, 0.0f, c.height + clearY},
                               {clearX - 1.0f, 0.0f, clearX, c.height},
                               {0.0f, 50.0f, 0.0f, 50.0f + c.height},
                               {clearX + 5.0f, 0.0f, clearX + 5.0f, c.height},
                           });

    // Above the parent (its offset points up) the callout's centre sits at the layout's offset,
    // and clearing the parent takes half the callout's height and the gap, as below it.
    m_main->GetOffsetProperty()->SetOffset(10.0f, -1.0f);
    const auto stored = [&](float y) { return y - c.height; };
    ExpectOffsets(callout, {
                               {0.0f, stored(-1.0f), 0.0f, -clearY},
                               // Reaching one unit into the parent: up by the gap and that unit.
                               {0.0f, stored(-clearY + 3.0f), 0.0f, -clearY},
                               {0.0f, stored(-clearY - 2.0f), 0.0f, -clearY - 2.0f},
                               {clearX - 1.0f, stored(-1.0f), clearX, -1.0f},
                           });
    for (float y : {-1.0f, -clearY + 3.0f}) {
        callout->GetOffsetProperty()->SetOffset(0.0f, stored(y));
        Layout();
        EXPECT_FLOAT_EQ(RectOf(m_main).GetMinY() - 2.0f, RectOf(callout).GetMaxY()) << y;
    }
}

// Wherever its stored offset puts it, a callout ends clear of its parent and of the parent's
// sub-topics, for a parent growing sideways, down or up.
TEST_F(CktMapViewFloatingTopicsTest, ACalloutNeverMeetsItsParentOrItsSubTopics)
{
    struct SktParentCase {
        const char* what;
        bool vertical;
        EktSubTopicsVerticalGrowthDirection direction;
        float cy;
    };
    const SktParentCase parents[] = {
        {"sideways", false, kSubTopicsVerticalGrowthDirectionDown, 0.0f},
        {"down", true, kSubTopicsVerticalGrowthDirectionDown, 1.0f},
        {"up", true, kSubTopicsVerticalGrowthDirectionUp, -1.0f},
    };
    for (const SktParentCase& k : parents) {
        TearDown();
        SetUp();
        CktSubTopicsShapeProperty* shape = m_main->GetSubTopicsShapeProperty();
        if (k.vertical) {
            shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
            shape->m_subTopicsVerticalGrowthDirection.SetValue(k.direction);
        }
        m_main->GetOffsetProperty()->SetOffset(10.0f, k.cy);
        const std::vector<CktTopic*> subs = AddSubTopics(m_main, {u"first sub-topic", u"second", u"the third one"});
        CktTopic* callout = Floating(m_main, u"A callout", 0.0f, 0.0f);
        for (float cx : {-40.0f, -20.0f, -8.0f, 0.0f, 8.0f, 20.0f, 40.0f}) {
            for (float cy : {-30.0f, -14.0f, -8.0f, -3.0f, 0.0f, 3.0f, 8.0f, 14.0f, 30.0f}) {
                callout->GetOffsetProperty()->SetOffset(cx, cy);
                Layout();
                EXPECT_FALSE(Overlap(callout, m_main)) << k.what << " " << cx << ", " << cy;
                for (CktTopic* sub : subs)
                    EXPECT_FALSE(Overlap(callout, sub)) << k.what << " " << cx << ", " << cy;
            }
        }
    }
}

TEST_F(CktMapViewFloatingTopicsTest, ACalloutBelowATopicWithSubTopicsClearsTheSubTopics)
{
    for (const char16_t* text : {u"one", u"two", u"three"}) {
        CktTopic* sub = m_main->AddSubTopic(nullptr);
        SetText(sub, text);
    }
    CktTopic* callout = Floating(m_main, u"Note", 0.0f, 1.0f);
    Layout();
    for (CktTopic* sub = m_main->GetFirstSubTopic(); sub != nullptr; sub = sub->GetNextSibling())
        EXPECT_FALSE(Meet(RectOf(callout), RectOf(sub)));
    EXPECT_FALSE(Meet(RectOf(callout), RectOf(m_main)));
    EXPECT_GT(RectOf(callout).GetMinY(), RectOf(m_main).GetMaxY());
}

TEST_F(CktMapViewFloatingTopicsTest, ASummaryTopicWithoutReachKeepsItsOffsetAndAddsNothing)
{
    m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    CktTopic* sub = m_main->AddSubTopic(nullptr);
    SetText(sub, u"sub");
    CktBoundary* boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    SetText(summary, u"Sum");
    CktMapViewLayoutManager* layout = Layout();
    const uint32_t side = m_main->GetSummaryTopicSide();
    ASSERT_TRUE(side == 2 || side == 3) << side;
    CktFloatRect rect;
    CktFloatPoint offset{5.0f, 6.0f};
    layout->PlaceSummaryTopic(boundary, rect, offset);
    EXPECT_FLOAT_EQ(5.0f, offset.x);
    EXPECT_FLOAT_EQ(6.0f, offset.y);
    EXPECT_TRUE(rect.IsEmpty());

    // With a sub-topic of its own the summary clears it and adds its subtree.
    CktTopic* below = summary->AddSubTopic(nullptr);
    SetText(below, u"more");
    Layout();
    CktFloatRect grown;
    CktFloatPoint moved{5.0f, 0.0f};
    layout->PlaceSummaryTopic(boundary, grown, moved);
    EXPECT_FALSE(grown.IsEmpty());
    EXPECT_FLOAT_EQ(5.0f, moved.x);
}

// A callout hanging back towards where its topic comes from still clears what lies there: a
// main topic's callout the central topic, whichever way the central topic grows, and the
// callout of a sub-topic below a vertically growing topic that topic.
TEST_F(CktMapViewFloatingTopicsTest, ACalloutHangingBackMeetsNeitherTheCentralTopicNorTheParent)
{
    enum Case { LeftOfSidewaysCentral, AboveVerticalCentral, BelowVerticalTopic };
    for (Case k : {LeftOfSidewaysCentral, AboveVerticalCentral, BelowVerticalTopic}) {
        TearDown();
        SetUp();
        std::vector<CktTopic*> topics{m_central, m_main};
        CktTopic* owner = m_main;
        float back = -1.0f;
        if (k == LeftOfSidewaysCentral) {
            // Two main topics on the left: the second sits below the central topic.
            m_main->GetOffsetProperty()->SetOffset(-10.0f, 0.0f);
            owner = m_central->AddSubTopic(nullptr);
            SetText(owner, u"xy");
            owner->GetOffsetProperty()->SetOffset(-10.0f, 0.0f);
            topics.push_back(owner);
        } else if (k == AboveVerticalCentral) {
            m_central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
            m_main->GetOffsetProperty()->SetOffset(0.0f, -10.0f);
            back = 1.0f;
        } else {
            m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
            m_main->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionDown);
            owner = AddSubTopics(m_main, {u"xy"})[0];
            topics.push_back(owner);
        }
        CktTopic* callout = Floating(owner, u"Note", 0.0f, 0.0f);
        topics.push_back(callout);
        for (float cx : {-10.0f, 0.0f, 5.0f, 10.0f}) {
            for (float cy : {4.0f, 8.0f, 12.0f, 16.0f, 20.0f}) {
                callout->GetOffsetProperty()->SetOffset(cx, back * cy);
                Layout();
                for (size_t i = 0; i < topics.size(); ++i)
                    for (size_t j = i + 1; j < topics.size(); ++j)
                        EXPECT_FALSE(Overlap(topics[i], topics[j])) << k << ": " << i << " and " << j << " at " << cx << ", " << back * cy;
            }
        }
    }
}

// A summary topic hangs beyond its boundary: clear of the topic's own callouts, which the
// outline does not surround, and of the neighbours the stacker placed beside the subtree.
TEST_F(CktMapViewFloatingTopicsTest, ASummaryTopicMeetsNeitherTheCalloutsNorTheNeighboursOfItsTopic)
{
    for (bool vertical : {false, true}) {
        TearDown();
        SetUp();
        if (vertical)
            m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        const std::vector<CktTopic*> siblings = AddSubTopics(m_main, {u"before", u"xy", u"after"});
        CktTopic* bounded = siblings[1];
        bounded->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        bounded->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
        CktBoundary* boundary = bounded->GetBoundaryProperty()->AddBoundary(nullptr);
        CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
        SetText(summary, u"summary");
        CktTopic* callout = Floating(bounded, u"Callout text", 0.0f, 0.0f);
        for (float cx : {0.0f, 10.0f}) {
            for (float cy : {-6.0f, 6.0f}) {
                callout->GetOffsetProperty()->SetOffset(cx, cy);
                Layout();
                ASSERT_EQ(1u, bounded->GetSummaryTopicSide());
                ASSERT_FALSE(RectOf(summary).IsEmpty());
                for (CktTopic* other : {m_central, m_main, siblings[0], bounded, siblings[2], callout})
                    EXPECT_FALSE(Overlap(summary, other)) << vertical << " " << cx << ", " << cy;
            }
        }
    }
}

TEST_F(CktMapViewFloatingTopicsTest, PriorityTopicsGoToTheNearestFreePlaceInPriorityOrder)
{
    CktTopic* free = Floating(m_central, u"Free", 0.0f, -200.0f);
    free->GetOffsetProperty()->SetOffsetPriority(0);
    Layout();
    const CktFloatRect alone = RectOf(free);
    // Overlapping nothing: not moved.
    free->GetOffsetProperty()->SetOffsetPriority(CktOffsetProperty::NoOffsetPriority);
    Layout();
    EXPECT_TRUE(alone.IsEqual(RectOf(free)));

    // Two pending topics on the central topic: the first moves off the central topic only, the
    // second then off both; neither meets another topic.
    CktTopic* first = Floating(m_central, u"First", 0.0f, 0.0f);
    CktTopic* second = Floating(m_central, u"Second", 0.0f, 0.0f);
    second->GetOffsetProperty()->SetOffsetPriority(2);
    first->GetOffsetProperty()->SetOffsetPriority(1);
    CktMapViewLayoutManager* layout = Layout();
    for (CktTopic* moved : {first, second}) {
        EXPECT_FALSE(Meet(RectOf(moved), RectOf(m_central)));
        EXPECT_FALSE(Meet(RectOf(moved), RectOf(m_main)));
    }
    EXPECT_FALSE(Meet(RectOf(first), RectOf(second)));
    // The bounds only grow: the place each started from stays inside them.
    EXPECT_TRUE(layout->GetMapBounds().ContainsRect(RectOf(m_central)));
}

TEST_F(CktMapViewFloatingTopicsTest, EqualPriorityTopicsAtOneOffsetEachFindAPlaceOfTheirOwn)
{
    // Each is placed against those placed before it, also where they went beyond the map.
    std::vector<CktTopic*> topics;
    for (int i = 0; i < 20; ++i) {
        topics.push_back(Floating(m_central, u"Floating", 0.0f, -100.0f));
        topics.back()->GetOffsetProperty()->SetOffsetPriority(1);
    }
    Layout();
    for (size_t i = 0; i < topics.size(); ++i) {
        EXPECT_FALSE(Overlap(topics[i], m_central)) << i;
        EXPECT_FALSE(Overlap(topics[i], m_main)) << i;
        for (size_t j = i + 1; j < topics.size(); ++j)
            EXPECT_FALSE(Overlap(topics[i], topics[j])) << i << " " << j;
    }
    EXPECT_TRUE(m_controller->GetLayoutManager()->GetMapBounds().ContainsRect(RectOf(topics.back())));
}

TEST_F(CktMapViewFloatingTopicsTest, APriorityTopicClearsShownSubTopicsButNotCollapsedOnes)
{
    const std::vector<CktTopic*> subs =
        AddSubTopics(m_main, {u"The first sub-topic", u"The second sub-topic", u"The third sub-topic"});
    CktTopic* floating = Floating(m_central, u"F", 0.0f, 0.0f);
    Layout();
    // Without a priority the floating topic stays where its offset puts it: on the sub-topics.
    const CktFloatRect sub = RectOf(subs[1]);
    const CktFloatRect atZero = RectOf(floating);
    floating->GetOffsetProperty()->SetOffset(sub.GetMidX() - atZero.GetMidX(), sub.GetMidY() - atZero.GetMidY());
    Layout();
    ASSERT_TRUE(Overlap(floating, subs[1]));
    floating->GetOffsetProperty()->SetOffsetPriority(1);
    Layout();
    for (CktTopic* shown : subs)
        EXPECT_FALSE(Overlap(floating, shown));

    // Sub-topics the view does not show are no obstacle: the topic stays on the place the
    // middle one had (it only keeps clear of the collapsed main topic).
    m_main->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(true);
    Layout();
    EXPECT_FALSE(Overlap(floating, m_main));
    CktFloatRect overlap;
    EXPECT_TRUE(CktFloatRect::Intersect(overlap, RectOf(floating), sub) && overlap.width > 1e-3f && overlap.height > 1e-3f);
}

TEST_F(CktMapViewFloatingTopicsTest, InAPreviewABlockedTopicOnlyMovesUpFiftyClear)
{
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, true);
    m_controller->Initialize();
    m_measurer = new CktFixedAdvanceTextMeasurer();
    m_controller->SetTextMeasurer(m_measurer);
    CktTopic* free = Floating(m_central, u"Free", 0.0f, -500.0f);
    free->GetOffsetProperty()->SetOffsetPriority(0);
    Layout();
    const float x = RectOf(free).GetMidX();
    free->GetOffsetProperty()->SetOffset(0.0f, 0.0f);
    Layout();
    const CktFloatRect outer = Record(free)->m_outerRect;
    const CktFloatRect central = m_controller->GetLayoutManager()->GetObjectBounds(m_central);
    EXPECT_FLOAT_EQ(x, RectOf(free).GetMidX());
    // Just clear by 50 (the subtree arranged again may end a little higher than it was moved to).
    EXPECT_LE(outer.GetMaxY(), central.GetMinY() - 50.0f + 0.01f);
    EXPECT_GT(outer.GetMaxY(), central.GetMinY() - 52.0f);
}

TEST_F(CktMapViewFloatingTopicsTest, FreeFloatingTopicsWithoutPriorityArePushedOffTheCentralTopic)
{
    CktTopic* right = Floating(m_central, u"Right", 5.0f, 0.0f);
    CktTopic* left = Floating(m_central, u"Left", -5.0f, 0.0f);
    Layout();
    CktFloatRect central = RectOf(m_central);
    central.Inflate(4.0f, 4.0f);
    for (CktTopic* free : {right, left}) {
        EXPECT_FALSE(Meet(RectOf(free), central));
        EXPECT_FALSE(Meet(Record(free)->m_outerRect, central));
    }
    // Each towards the side its offset points to.
    EXPECT_GT(RectOf(right).GetMinX(), central.GetMaxX() - 0.01f);
    EXPECT_LT(RectOf(left).GetMaxX(), central.GetMinX() + 0.01f);
}

TEST_F(CktMapViewFloatingTopicsTest, ContainsTopicSearchesSubTopicsAndFloatingTopics)
{
    CktTopic* sub = m_main->AddSubTopic(nullptr);
    CktTopic* callout = sub->AddFloatingTopic(nullptr);
    CktTopic* deep = callout->AddSubTopic(nullptr);
    CktTopicCollection topics;
    topics.AddTail(m_main);
    EXPECT_TRUE(CktMapViewLayoutManager::ContainsTopic(&topics, m_main));
    EXPECT_TRUE(CktMapViewLayoutManager::ContainsTopic(&topics, deep));
    EXPECT_FALSE(CktMapViewLayoutManager::ContainsTopic(&topics, m_central));
}

}  // namespace MapViewFloatingTopicsTests
}  // namespace ThoughtLoomTest
