#include "MapViewTestFixture.h"

#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewTopicManager.h"
#include "CktOffsetProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewLayoutPassesTests {

class CktMapViewLayoutPassesTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        SetText(m_central, u"Central topic");
        SetText(m_main, u"Main");
    }
    CktMapViewLayoutManager* Layout()
    {
        m_controller->Layout();
        return m_controller->GetLayoutManager();
    }
    CktTopic* Add(CktTopic* parent, const char16_t* text)
    {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        SetText(topic, text);
        return topic;
    }
    CktStructureProperty* Structure() { return m_document->GetMap()->GetStyleGroupProperty()->GetStructureProperty(); }
    // Gap between siblings of the parent: its own distance plus the style's sibling spacing.
    void SetGap(CktTopic* parent, float distance, float spacing)
    {
        parent->GetSubTopicsShapeProperty()->m_distanceBetweenSiblings.SetValue(distance);
        Structure()->m_siblingSpacing.SetValue(spacing);
    }
    void Collapse(CktTopic* topic, bool collapsed = true)
    {
        topic->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
    }
    void Hide(CktTopic* topic) { topic->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true); }
    const CktFloatRect& RectOf(CktTopic* topic) { return Record(topic)->m_topicRect; }
};

// Slots follow each other by the subtree extent and the gap; two neighbours that both show
// sub-topics under a topic other than the central one keep twice the gap; a hidden topic takes
// no slot; the stack is as high as its slots and the subtree holds the topic and its stack.
TEST_F(CktMapViewLayoutPassesTest, SiblingsStackByTheirSubtreesAndTheGap)
{
    SetGap(m_main, 3.0f, 1.0f);
    CktTopic* a = Add(m_main, u"a");
    CktTopic* b = Add(m_main, u"bb");
    CktTopic* hidden = Add(m_main, u"hidden");
    CktTopic* c = Add(m_main, u"ccc");
    CktTopic* d = Add(m_main, u"dddd");
    Add(c, u"c1");
    Add(d, u"d1");
    Hide(hidden);
    Layout();
    const float gap = 4.0f;
    const auto y = [&](CktTopic* t) { return Record(t)->m_offsetFromParent.y; };
    const auto h = [&](CktTopic* t) { return Record(t)->m_subtreeSize.height; };
    EXPECT_FLOAT_EQ(y(b) - y(a), h(a) + gap);
    EXPECT_FLOAT_EQ(y(c) - y(b), h(b) + gap) << "the hidden topic takes no slot";
    EXPECT_FLOAT_EQ(y(d) - y(c), h(c) + 2.0f * gap) << "both neighbours show sub-topics";

    const CktTopicMapViewCache* main = Record(m_main);
    const float stack = h(a) + h(b) + h(c) + h(d) + 4.0f * gap;
    EXPECT_FLOAT_EQ(stack, main->m_subTopicsRect.height);
    EXPECT_TRUE(main->m_subtreeRect.ContainsRect(main->m_subTopicsRect));
    EXPECT_TRUE(main->m_subtreeRect.ContainsRect(
        CktFloatRect(-main->m_measuredSize.width, -main->m_measuredSize.height, main->m_measuredSize.width, main->m_measuredSize.height)));
    EXPECT_FLOAT_EQ(main->m_subtreeRect.width, main->m_subtreeSize.width);
    EXPECT_FLOAT_EQ(main->m_subtreeRect.height, main->m_subtreeSize.height);

    // Under the central topic neighbours with sub-topics keep the plain gap.
    SetGap(m_central, 3.0f, 1.0f);
    CktTopic* second = Add(m_central, u"Second");
    m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
    second->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
    Add(second, u"s1");
    Layout();
    EXPECT_FLOAT_EQ(y(second) - y(m_main), h(m_main) + gap);
}

// A sub-topic's own size follows its content; the stack rectangle of the central topic and its
// subtree width: W + the part of each side's stack beyond half the topic.
TEST_F(CktMapViewLayoutPassesTest, CentralSubtreeWidthCountsOnlyWhatReachesBeyondHalfTheTopic)
{
    SetText(m_central, u"A rather long central topic text");
    Layout();
    const CktTopicMapViewCache* central = Record(m_central);
    const float W = central->m_measuredSize.width;
    const float R = central->m_subTopicsRect.width;
    ASSERT_LT(R, W / 2.0f) << "one short main topic";
    EXPECT_FLOAT_EQ(W, central->m_subtreeSize.width);
    EXPECT_FLOAT_EQ(-W / 2.0f, central->m_subtreeRect.x);

    // Long topics on both sides.
    SetText(m_main, u"A main topic far longer than half of the central one");
    CktTopic* left = Add(m_central, u"Another long main topic on the left side");
    left->GetOffsetProperty()->SetOffset(-10.0f, 0.0f);
    Layout();
    CktTopicCollection rightSide;
    CktTopicCollection leftSide;
    CktMapViewTopicManager::CollectRightSubTopics(m_central, m_controller.get(), rightSide);
    CktMapViewTopicManager::CollectLeftSubTopics(m_central, m_controller.get(), leftSide);
    ASSERT_EQ(1u, rightSide.GetCount());
    ASSERT_EQ(1u, leftSide.GetCount());
    const float w = Record(m_central)->m_measuredSize.width;
    // A stack of one is as wide as its subtree.
    const float r = Record(m_main)->m_subtreeSize.width;
    const float l = Record(left)->m_subtreeSize.width;
    EXPECT_FLOAT_EQ(w + (r - w / 2.0f) + (l - w / 2.0f), Record(m_central)->m_subtreeSize.width);
}

// The curves across a stack, with the clamp beyond the stack's half and a stack without extent.
TEST_F(CktMapViewLayoutPassesTest, StackCurvesStayFiniteAndFollowTheirShapes)
{
    struct Case {
        int32_t shape;
        float extent;
        int32_t alignment;
        float y;
        float expected;
    } cases[] = {
        {0, 20, 3, 0, 0},                            // no shape: no distance either
        {8, 20, 3, 0, 0},                            // unknown shape
        {1, 20, 3, 5, 4},                            // vertical: dist
        {2, 20, 3, 0, 4 + 10},                       // convex ellipse at the middle: dist + depth
        {2, 20, 3, 10, 4},                           // at the end
        {2, 20, 3, 15, 4},                           // beyond the end: clamped
        {3, 20, 3, 0, 4},                            // concave ellipse
        {4, 20, 3, 5, 4 + 10 * 0.5f},                // convex corner
        {5, 20, 3, 0, 4 + 10},                       // concave corner: dist + depth at the middle
        {5, 20, 3, 10, 4 + 20},                      // and dist + 2 depth at the ends
        {5, 20, 3, 30, 4 + 20},                      // clamped
        {5, 0, 3, 0, 4},                             // no extent: dist, not NaN
        {2, 0, 1, 3, 4},
        {6, 20, 3, 5, 4 + 10 * (0.5f - 5.0f / 20)},  // inclined
        {7, 20, 1, -5, 4 + 10 * (0.5f + 5.0f / 20)}, // declined, re-centred for Top
        {6, 0, 3, 0, 4},
    };
    for (const Case& c : cases) {
        const float h = CktMapViewLayoutManager::GetStackCurveOffsetHorizontal(c.shape, c.extent, c.alignment, 4.0f, 0.5f, c.y);
        const float v = CktMapViewLayoutManager::GetStackCurveOffsetVertical(c.shape, c.extent, c.alignment == 1 ? 2 : c.alignment,
                                                                             4.0f, 0.5f, c.y);
        const std::string label = "shape " + std::to_string(c.shape) + " extent " + std::to_string(c.extent) + " y " + std::to_string(c.y);
        EXPECT_FALSE(std::isnan(h)) << label;
        EXPECT_NEAR(c.expected, h, 1e-4f) << label;
        EXPECT_NEAR(c.expected, v, 1e-4f) << label << " (vertical)";
    }
}

// Topics before the parent's reference line are numbered 0 .. 0.5, the others after 0.5 up to 1.
TEST_F(CktMapViewLayoutPassesTest, ConnectionFractionsNumberTheTopicsOnEachSideOfTheReferenceLine)
{
    std::vector<CktTopic*> subs{Add(m_main, u"a"), Add(m_main, u"b"), Add(m_main, u"c")};
    struct Case {
        EktSubTopicsAlignment alignment;
        uint8_t above;
        float fractions[3];
    } cases[] = {
        {kSubTopicsAlignmentTop, 1, {0.0f, 1.0f / 6, 2.0f / 6}},
        {kSubTopicsAlignmentBottom, 0, {0.5f + 1.0f / 6, 0.5f + 2.0f / 6, 1.0f}},
    };
    for (const Case& c : cases) {
        m_main->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(c.alignment);
        Layout();
        for (size_t i = 0; i < subs.size(); ++i) {
            EXPECT_EQ(c.above, Record(subs[i])->m_above) << i;
            EXPECT_FLOAT_EQ(c.fractions[i], Record(subs[i])->m_connectionFraction) << i;
        }
    }
}

// A leaf with external-topic data reserves room where its sub-topics would be; a collapsed topic
// measures to itself, leaving its sub-topics' records as they were.
TEST_F(CktMapViewLayoutPassesTest, ExternalLeavesReserveRoomAndCollapsedTopicsMeasureAlone)
{
    CktTopic* leaf = Add(m_main, u"leaf");
    Layout();
    const CktFloatSize size = Record(leaf)->m_measuredSize;
    EXPECT_FLOAT_EQ(size.width, Record(leaf)->m_subtreeSize.width) << "no external data: nothing reserved";

    m_document->GetTopicCache(leaf)->GetExternalTopicCache()->SetExternalTopicData(1);
    Layout();
    CktFloatRect expected(-size.width, -size.height, size.width, size.height);
    expected.Union(CktFloatRect(-25.0f, -8.0f, 25.0f, 8.0f));
    const CktFloatRect& subtree = Record(leaf)->m_subtreeRect;
    EXPECT_FLOAT_EQ(expected.x, subtree.x);
    EXPECT_FLOAT_EQ(expected.y, subtree.y);
    EXPECT_FLOAT_EQ(expected.width, subtree.width);
    EXPECT_FLOAT_EQ(expected.height, subtree.height);

    const CktFloatPoint before = Record(leaf)->m_offsetFromParent;
    Record(leaf)->m_offsetFromParent = CktFloatPoint{123.0f, 456.0f};
    Collapse(m_main);
    Layout();
    const CktTopicMapViewCache* main = Record(m_main);
    EXPECT_FLOAT_EQ(main->m_measuredSize.width, main->m_subtreeSize.width);
    EXPECT_FLOAT_EQ(123.0f, Record(leaf)->m_offsetFromParent.x) << "the hidden sub-topic keeps its record";
    Collapse(m_main, false);
    Layout();
    EXPECT_FLOAT_EQ(before.x, Record(leaf)->m_offsetFromParent.x);
}

// After one topic's text changes, a layout measures that topic's content alone.
TEST_F(CktMapViewLayoutPassesTest, RelayoutAfterOneEditMeasuresOneTopic)
{
    for (int i = 0; i < 5; ++i)
        Add(Add(m_main, u"sub"), u"leaf");
    Layout();
    const int before = m_measurer->m_textMeasureCount;
    Layout();
    EXPECT_EQ(before, m_measurer->m_textMeasureCount) << "nothing changed";
    const CktFloatSize old = Record(m_main)->m_measuredSize;
    SetText(m_main, u"A longer main topic");
    m_controller->Refresh();
    EXPECT_EQ(before + 1, m_measurer->m_textMeasureCount);
    EXPECT_GT(Record(m_main)->m_measuredSize.width, old.width);
}

// A main topic moving towards a neighbour it may not push takes only the free room: it never
// moves into the neighbour, nor backwards when the two already overlap.
TEST_F(CktMapViewLayoutPassesTest, MovingMainTopicTakesOnlyTheFreeRoom)
{
    SetGap(m_central, 3.0f, 1.0f);
    CktTopic* below = Add(m_central, u"Below");
    m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
    below->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
    m_main->GetOffsetProperty()->SetOffsetPriority(5);
    below->GetOffsetProperty()->SetOffsetPriority(1);
    CktMapViewLayoutManager* layout = Layout();
    const float gap = 4.0f;

    struct Case {
        const char* what;
        float shift;  // moves the neighbour first: positive leaves room, negative makes them overlap
        float d;
    } cases[] = {
        {"room enough", 20.0f, 5.0f},
        {"less room than asked", 3.0f, 10.0f},
        {"no room", 0.0f, 10.0f},
        {"already overlapping", -6.0f, 10.0f},
    };
    for (const Case& c : cases) {
        Layout();
        const float free0 = Record(below)->m_outerRect.GetMinY() - (Record(m_main)->m_outerRect.GetMaxY() + gap);
        layout->MoveTopicBy(below, 0.0f, c.shift - free0);
        const float room = std::max(0.0f, c.shift);
        const float top = Record(m_main)->m_outerRect.GetMinY();
        const float belowTop = Record(below)->m_outerRect.GetMinY();
        const float moved = layout->MoveMainTopicVertically(m_main, 5, c.d, false);
        EXPECT_FLOAT_EQ(std::min(room, c.d), moved) << c.what;
        EXPECT_FLOAT_EQ(top + moved, Record(m_main)->m_outerRect.GetMinY()) << c.what;
        EXPECT_FLOAT_EQ(belowTop, Record(below)->m_outerRect.GetMinY()) << c.what << ": the neighbour of lower priority stays";
    }

    // A neighbour of the same or a greater priority is pushed along.
    below->GetOffsetProperty()->SetOffsetPriority(7);
    Layout();
    const float belowTop = Record(below)->m_outerRect.GetMinY();
    const float free0 = belowTop - (Record(m_main)->m_outerRect.GetMaxY() + gap);
    const float moved = layout->MoveMainTopicVertically(m_main, 5, free0 + 10.0f, false);
    EXPECT_FLOAT_EQ(free0 + 10.0f, moved);
    EXPECT_FLOAT_EQ(belowTop + 10.0f, Record(below)->m_outerRect.GetMinY());
}

// Towards larger x the same holds along x.
TEST_F(CktMapViewLayoutPassesTest, MovingMainTopicRightTakesOnlyTheFreeRoom)
{
    SetGap(m_central, 3.0f, 1.0f);
    CktTopic* right = Add(m_central, u"Right");
    m_main->GetOffsetProperty()->SetOffsetPriority(5);
    right->GetOffsetProperty()->SetOffsetPriority(1);
    CktMapViewLayoutManager* layout = Layout();
    // Side by side along x, overlapping by 6.
    const CktFloatRect own = Record(m_main)->m_outerRect;
    const CktFloatRect other = Record(right)->m_outerRect;
    layout->MoveTopicBy(right, own.GetMaxX() + 4.0f - 6.0f - other.GetMinX(), own.GetMinY() - other.GetMinY());
    EXPECT_FLOAT_EQ(0.0f, layout->MoveMainTopicHorizontally(m_main, 5, 10.0f, false));
    layout->MoveTopicBy(right, 8.0f, 0.0f);
    EXPECT_FLOAT_EQ(2.0f, layout->MoveMainTopicHorizontally(m_main, 5, 10.0f, false));
}

// Generated maps: no two shown topics overlap, and every sub-topic stands on its side of its
// parent.
TEST_F(CktMapViewLayoutPassesTest, GeneratedMapsPlaceNoTopicOnAnotherAndEverySubTopicOnItsSide)
{
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TearDown();
        SetUp();
        std::mt19937 random(seed);
        std::vector<CktTopic*> topics{m_main};
        m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
        const int count = 20 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const bool main = random() % 4 == 0;
            CktTopic* parent = main ? m_central : topics[random() % topics.size()];
            CktTopic* topic = Add(parent, texts[random() % 5]);
            if (main)
                topic->GetOffsetProperty()->SetOffset(random() % 2 == 0 ? 10.0f : -10.0f, 0.0f);
            topics.push_back(topic);
        }
        if (seed % 3 == 0)
            Collapse(topics[random() % topics.size()]);
        Layout();
        std::vector<CktTopic*> shown{m_central};
        for (CktTopic* topic : topics)
            if (m_controller->IsTopicVisible(topic, false))
                shown.push_back(topic);
        for (size_t i = 0; i < shown.size(); ++i) {
            const CktFloatRect& r = RectOf(shown[i]);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                CktFloatRect overlap;
                const bool meets = CktFloatRect::Intersect(overlap, r, RectOf(shown[j]));
                EXPECT_FALSE(meets && overlap.width > 1e-3f && overlap.height > 1e-3f) << "seed " << seed << ": topics " << i << " and " << j;
            }
            CktTopic* parent = shown[i]->GetParentTopic();
            if (parent == nullptr)
                continue;
            // A main topic stays on its side of the central topic's centre line, any other topic beyond
            // its parent's edge.
            CktFloatRect p = RectOf(parent);
            if (shown[i]->IsMainTopic())
                p = CktFloatRect(p.GetMidX(), p.GetMidY(), 0.0f, 0.0f);
            switch (shown[i]->GetTopicSide()) {
            case 0:
                EXPECT_LE(r.GetMaxX(), p.GetMinX() + 1e-3f) << "seed " << seed << ": topic " << i << " left of its parent";
                break;
            case 1:
                EXPECT_GE(r.GetMinX(), p.GetMaxX() - 1e-3f) << "seed " << seed << ": topic " << i << " right of its parent";
                break;
            case 2:
                EXPECT_LE(r.GetMaxY(), p.GetMinY() + 1e-3f) << "seed " << seed << ": topic " << i << " above its parent";
                break;
            default:
                EXPECT_GE(r.GetMinY(), p.GetMaxY() - 1e-3f) << "seed " << seed << ": topic " << i << " below its parent";
                break;
            }
        }
    }
}

}  // namespace MapViewLayoutPassesTests
}  // namespace ThoughtLoomTest
