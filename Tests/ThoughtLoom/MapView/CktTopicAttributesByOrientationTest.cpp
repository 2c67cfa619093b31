/*
 * Checks how CktMapViewTopicManager picks layout attributes for a topic and sorts its sub-topics
 * by side. The fixture tests write distinct values into shape properties, or place sub-topics by
 * horizontal offset, and compare what the manager's static functions return. One test runs the
 * shape code conversions from tables without a document, and the last reads default growth from
 * the document's style. Changes pile up within a test, so the order of its blocks matters.
 */
#include "MapViewTestFixture.h"

#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktOffsetProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"

#include <vector>

using namespace ThoughtLoomTest;

class CktTopicAttributesByOrientationTest : public MapViewTestFixture {
protected:
    // Runs one of the manager's collect functions against this controller's view and copies the
    // result into a vector, so that topics and their order can be compared with a single ==.
    // GetNext moves the position on, which is why the loop has no step of its own.
    std::vector<CktTopic*> Collected(void (*collect)(CktTopic*, CktView*, CktTopicCollection&), CktTopic* parent)
    {
        CktTopicCollection topics;
        collect(parent, m_controller.get(), topics);
        std::vector<CktTopic*> list;
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;)
            list.push_back(topics.GetNext(position));
        return list;
    }
    // The sign of cx decides the side of the central topic: negative is left, positive is right.
    CktTopic* SubTopicAt(CktTopic* parent, float cx)
    {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetOffsetProperty()->SetOffset(cx, 0);
        return topic;
    }
};

TEST_F(CktTopicAttributesByOrientationTest, AVerticalTopicReadsTheVerticalAttributes)
{
    CktSubTopicsShapeProperty* shape = m_main->GetSubTopicsShapeProperty();
    // Each pair gets two different values, so a getter that reads the wrong orientation returns a
    // number that fails the check.
    shape->m_distanceFromParent.SetValue(7.0f);
    shape->m_verticalDistanceFromParent.SetValue(11.0f);
    shape->m_distanceBetweenSiblings.SetValue(2.0f);
    shape->m_verticalDistanceBetweenSiblings.SetValue(3.0f);
    auto* own = m_main->GetSubTopicShapeProperty();
    own->m_leftMargin.SetValue(1.0f);
    own->m_verticalLeftMargin.SetValue(4.0f);
    EXPECT_EQ(CktMapViewTopicManager::GetDistanceFromParent(m_main), 7.0f);
    EXPECT_EQ(CktMapViewTopicManager::GetDistanceBetweenSiblings(m_main), 2.0f);
    EXPECT_EQ(CktMapViewTopicManager::GetLeftMargin(m_main), 1.0f);

    // Sub-topics growing vertically make the topic an org chart.
    shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    // Stops here if the growth change did not switch the orientation, since the next checks would
    // then read the horizontal values 7, 2 and 1.
    ASSERT_FALSE(CktMapViewTopicManager::IsSubTopicsAttributesHorizontal(m_main));
    EXPECT_EQ(CktMapViewTopicManager::GetDistanceFromParent(m_main), 11.0f);
    EXPECT_EQ(CktMapViewTopicManager::GetDistanceBetweenSiblings(m_main), 3.0f);
    EXPECT_EQ(CktMapViewTopicManager::GetLeftMargin(m_main), 4.0f);

    // Resetting takes the margin of the orientation in force back to the style.
    CktMapViewTopicManager::ResetSubTopicLeftMargin(m_main);
    EXPECT_TRUE(own->m_verticalLeftMargin.IsDefault());
    EXPECT_FALSE(own->m_leftMargin.IsDefault());
}

TEST_F(CktTopicAttributesByOrientationTest, TreeWithOutsideOrSpreadConnectionAlignsAtCenter)
{
    CktSubTopicsShapeProperty* shape = m_main->GetSubTopicsShapeProperty();
    shape->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    ASSERT_TRUE(m_main->IsTopicGrowthTree());
    struct {
        EktSubTopicsConnectionPoint point;
        EktSubTopicsAlignment effective;
    } cases[] = {{kSubTopicsConnectionPointCenter, kSubTopicsAlignmentBottom},
                 {kSubTopicsConnectionPointOutside, kSubTopicsAlignmentCenter},
                 {kSubTopicsConnectionPointSpread, kSubTopicsAlignmentCenter},
                 {kSubTopicsConnectionPointInside, kSubTopicsAlignmentBottom}};
    for (const auto& c : cases) {
        // A tree reads the tree connection point, not the plain one.
        shape->m_subTopicsTreeConnectionPoint.SetValue(c.point);
        // The plain point stays at inside, so the first three cases would fail if it were read by
        // mistake. In the last case both points are equal.
        shape->m_subTopicsConnectionPoint.SetValue(kSubTopicsConnectionPointInside);
        EXPECT_EQ(CktMapViewTopicManager::GetSubTopicsConnectionPoint(m_main), c.point);
        // The stored alignment reads back as bottom in every case; only the effective one gives
        // way to centre for outside and spread.
        EXPECT_EQ(CktMapViewTopicManager::GetSubTopicsAlignment(m_main), kSubTopicsAlignmentBottom);
        EXPECT_EQ(CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(m_main), c.effective) << c.point;
    }
}

TEST(CktTopicShapeConversionTest, ShapesCarryOverBetweenTopicKinds)
{
    struct {
        const char* name;
        int32_t (*convert)(int32_t);
        // The index is the code passed in, the entry the code expected back. Codes are not
        // numbered alike across kinds: label 4 becomes sub-topic 8, which becomes label 4 again.
        // Some steps lose information: callout 5 and 6 both become sub-topic 8, which turns back
        // into callout 5.
        std::vector<int32_t> expected;  // for values 0 to 12
    } cases[] = {
        {"label to sub-topic", &CktMapViewTopicManager::LabelShapeToSubTopicShape, {0, 1, 3, 4, 8, 3, 9, 5, 6, 7, 2, 1, 1}},
        {"callout to sub-topic", &CktMapViewTopicManager::CalloutShapeToSubTopicShape, {0, 1, 2, 3, 4, 8, 8, 3, 9, 3, 5, 6, 1}},
        {"sub-topic to label", &CktMapViewTopicManager::SubTopicShapeToLabelShape, {0, 1, 10, 2, 3, 7, 8, 9, 4, 6, 1, 1, 1}},
        {"callout to label", &CktMapViewTopicManager::CalloutShapeToLabelShape, {0, 1, 10, 2, 3, 4, 4, 5, 6, 2, 7, 8, 1}},
        {"sub-topic to callout", &CktMapViewTopicManager::SubTopicShapeToCalloutShape, {0, 1, 1, 3, 4, 10, 11, 5, 5, 8, 1, 1, 1}},
        {"label to callout", &CktMapViewTopicManager::LabelShapeToCalloutShape, {0, 1, 3, 4, 5, 3, 8, 10, 11, 5, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        for (int32_t value = 0; value <= 12; ++value)
            EXPECT_EQ(c.convert(value), c.expected[value]) << c.name << " " << value;
        // A negative code falls back to 1, as code 12 does in each table.
        EXPECT_EQ(c.convert(-3), 1) << c.name;
    }
}

TEST_F(CktTopicAttributesByOrientationTest, SubTopicsAreCollectedBySideInTheirOrder)
{
    // The fixture's topic serves as the first right sub-topic. It is collected before right2
    // although its offset is larger, so the right side follows list order and not distance.
    CktTopic* right1 = m_main;
    m_main->GetOffsetProperty()->SetOffset(10, 0);
    CktTopic* left1 = SubTopicAt(m_central, -10);
    CktTopic* right2 = SubTopicAt(m_central, 5);
    CktTopic* left2 = SubTopicAt(m_central, -5);

    EXPECT_EQ(Collected(&CktMapViewTopicManager::CollectRightSubTopics, m_central), (std::vector<CktTopic*>{right1, right2}));
    // The central topic's left side comes out in reverse order.
    EXPECT_EQ(Collected(&CktMapViewTopicManager::CollectLeftSubTopics, m_central), (std::vector<CktTopic*>{left2, left1}));
    EXPECT_TRUE(Collected(&CktMapViewTopicManager::CollectUpperSubTopics, m_central).empty());

    // A topic growing to the left lists its sub-topics in order.
    CktTopic* a = left1->AddSubTopic(nullptr);
    CktTopic* b = left1->AddSubTopic(nullptr);
    ASSERT_EQ(left1->GetTopicGrowth(), 0u);
    EXPECT_EQ(Collected(&CktMapViewTopicManager::CollectLeftSubTopics, left1), (std::vector<CktTopic*>{a, b}));

    // Hidden topics and the branch of a collapsed topic are left out.
    right2->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    EXPECT_EQ(Collected(&CktMapViewTopicManager::CollectRightSubTopics, m_central), (std::vector<CktTopic*>{right1}));
    left1->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(true);
    EXPECT_TRUE(Collected(&CktMapViewTopicManager::CollectLeftSubTopics, left1).empty());

    // A vertical parent has upper and lower sub-topics only.
    right1->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    CktTopic* below = right1->AddSubTopic(nullptr);
    ASSERT_TRUE(right1->IsTopicVertical());
    EXPECT_TRUE(Collected(&CktMapViewTopicManager::CollectRightSubTopics, right1).empty());
    const std::vector<CktTopic*> lower = Collected(&CktMapViewTopicManager::CollectLowerSubTopics, right1);
    const std::vector<CktTopic*> upper = Collected(&CktMapViewTopicManager::CollectUpperSubTopics, right1);
    // The test leaves open which side the new topic lands on. It must turn up exactly once across
    // both lists, and the next line uses side 3 to pick the lower one.
    EXPECT_EQ(lower.size() + upper.size(), 1u);
    EXPECT_EQ(below->GetTopicSide() == 3 ? lower : upper, (std::vector<CktTopic*>{below}));
}

TEST_F(CktTopicAttributesByOrientationTest, DefaultGrowthFollowsTheStyleLevels)
{
    CktDocument* document = m_document.get();
    // An unknown topic kind or a null document yields nullptr, so callers have to check the
    // result.
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsShapeProperty(document, 7, 0), nullptr);
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsShapeProperty(nullptr, 1, 0), nullptr);
    // Level -1 yields the root's own group, whose growth and depth steer the checks further down.
    CktSubTopicsShapeProperty* root = CktMapViewTopicManager::GetDefaultSubTopicsShapeProperty(document, 1, -1);
    ASSERT_NE(root, nullptr);

    // Callout topics grow horizontally, org charts vertically at their own level.
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsGrowth(document, 3, 2), kSubTopicsGrowthHorizontal);
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsGrowth(document, 4, 0), kSubTopicsGrowthVertical);

    // A vertical root decides its own level, and the sub-topic levels within its depth.
    root->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    // With depth 3, levels 0 and 2 of kind 1 take the root's growth while level 3 does not. Depth
    // 4 brings level 3 in as well, so a level is covered as long as it is less than the depth.
    root->m_subTopicsDepth.SetValue(3);
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsGrowth(document, 1, 0), kSubTopicsGrowthVertical);
    EXPECT_FALSE(CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(document, 1));
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsGrowth(document, 1, 2), kSubTopicsGrowthVertical);
    // Beyond the depth the level's own sub-topic group decides.
    CktSubTopicsShapeProperty* level = CktMapViewTopicManager::GetDefaultSubTopicsShapeProperty(document, 2, 2);
    ASSERT_NE(level, nullptr);
    // Horizontal contradicts the vertical root, so the next check can tell which group answered.
    // The group fetched with kind 2 and level 2 is the one that decides for kind 1 at level 3.
    level->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsGrowth(document, 1, 3), kSubTopicsGrowthHorizontal);
    root->m_subTopicsDepth.SetValue(4);
    EXPECT_EQ(CktMapViewTopicManager::GetDefaultSubTopicsGrowth(document, 1, 3), kSubTopicsGrowthVertical);
}
