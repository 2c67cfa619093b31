#include "MapViewTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktExternalTopicCache.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewBoundaryManager.h"
#include "CktLayoutInvalidationEntries.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktOffsetProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicAncestryLookups.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"
#include "CktViewVisibilityLookups.h"
#include "CktVisibilityProperty.h"

#include <algorithm>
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
    // A main topic stays on its side of the central topic's centre line, any other topic beyond
    // its parent's edge (p: the parent's rectangle, or its centre for a main topic).
    void ExpectOnItsSide(CktTopic* topic, const CktFloatRect& p, unsigned seed, size_t i)
    {
        const CktFloatRect& r = RectOf(topic);
        switch (topic->GetTopicSide()) {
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
    static std::string Kind(CktTopic* topic)
    {
        if (topic->GetParentTopic() == nullptr && !topic->IsFloatingTopic() && !topic->IsOutsideCentralTree())
            return "central";
        if (dynamic_cast<CktBoundary*>(topic->GetParentDataModelObject()) != nullptr)
            return "summary";
        if (topic->IsFloatingTopic())
            return (topic->GetTopicKind() & TopicKindLabel) != 0 ? "free-floating" : "callout";
        if (topic->IsOutsideCentralTree())
            return "summary";
        return topic->IsMainTopic() ? "main" : "sub-topic";
    }
    static std::string Describe(const CktFloatRect& r)
    {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " + std::to_string(r.height) + ")";
    }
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
    const auto h = [&](CktTopic* t) { return Record(t)->GetSubtreeSize().height; };
    EXPECT_FLOAT_EQ(y(b) - y(a), h(a) + gap);
    EXPECT_FLOAT_EQ(y(c) - y(b), h(b) + gap) << "the hidden topic takes no slot";
    EXPECT_FLOAT_EQ(y(d) - y(c), h(c) + 2.0f * gap) << "both neighbours show sub-topics";

    const CktTopicMapViewCache* main = Record(m_main);
    const float stack = h(a) + h(b) + h(c) + h(d) + 4.0f * gap;
    EXPECT_FLOAT_EQ(stack, main->GetSubTopicsRect().height);
    EXPECT_TRUE(main->m_subtreeRect.ContainsRect(main->GetSubTopicsRect()));
    EXPECT_TRUE(main->m_subtreeRect.ContainsRect(
        CktFloatRect(-main->m_measuredSize.width, -main->m_measuredSize.height, main->m_measuredSize.width, main->m_measuredSize.height)));
    EXPECT_FLOAT_EQ(main->m_subtreeRect.width, main->GetSubtreeSize().width);
    EXPECT_FLOAT_EQ(main->m_subtreeRect.height, main->GetSubtreeSize().height);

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
    const float R = central->GetSubTopicsRect().width;
    ASSERT_LT(R, W / 2.0f) << "one short main topic";
    EXPECT_FLOAT_EQ(W, central->GetSubtreeSize().width);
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
    const float r = Record(m_main)->GetSubtreeSize().width;
    const float l = Record(left)->GetSubtreeSize().width;
    EXPECT_FLOAT_EQ(w + (r - w / 2.0f) + (l - w / 2.0f), Record(m_central)->GetSubtreeSize().width);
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

// The correction of the first (or last) slot by the topic's anchor style, whether it is a main
// topic, the alignment and the effective alignment; every pair not listed gives 0.
TEST_F(CktMapViewLayoutPassesTest, FirstSlotCorrectionFollowsItsTable)
{
    CktTopic* sub = Add(m_main, u"sub");
    CktMapViewLayoutManager* layout = Layout();
    for (CktTopic* topic : {m_main, sub}) {
        Record(topic)->m_measuredSize.height = 8.0f;
        Record(topic)->m_structureMargins.bottom = 1.0f;
    }
    struct Case {
        int32_t style;
        bool main;
        int32_t a;
        int32_t e;
        float expected;
    } cases[] = {
        {2, true, 2, 1, 4.0f},  {2, true, 1, 3, -4.0f}, {2, true, 3, 3, 0.0f},   {2, false, 2, 3, 4.0f}, {2, false, 1, 3, -4.0f},
        {2, false, 2, 2, 0.0f}, {2, false, 3, 3, 0.0f}, {3, true, 3, 1, 4.0f},   {3, true, 1, 1, 0.0f},  {3, false, 2, 3, 7.0f},
        {3, false, 1, 3, -1.0f}, {3, false, 3, 2, 4.0f}, {3, false, 2, 2, 0.0f}, {1, true, 2, 3, 0.0f},
    };
    for (const Case& c : cases) {
        const float correction = layout->GetFirstSlotAlignmentCorrection(c.main ? m_main : sub, c.style, c.a, c.e);
        EXPECT_FLOAT_EQ(c.expected, correction) << "style " << c.style << (c.main ? " main" : " sub") << " a " << c.a << " e " << c.e;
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

// The stack of a topic's sub-topics ends a gap above its top (Top), starts a gap below its
// bottom (Bottom) or is centred on its middle (Center), raised by half the first topic when that
// one is drawn as a line.
TEST_F(CktMapViewLayoutPassesTest, StacksAlignOnTheParentsReferenceLine)
{
    SetGap(m_main, 2.0f, 1.0f);
    const float gap = 3.0f;
    std::vector<CktTopic*> subs{Add(m_main, u"a"), Add(m_main, u"bb"), Add(m_main, u"ccc")};
    struct Case {
        EktSubTopicsAlignment alignment;
        const char* what;
    } cases[] = {{kSubTopicsAlignmentTop, "top"}, {kSubTopicsAlignmentBottom, "bottom"}, {kSubTopicsAlignmentCenter, "center"}};
    float beyond = 0.0f;
    for (int run = 0; run < 6; ++run) {
        const EktSubTopicShape shape = run < 3 ? kSubTopicShapeLine : kSubTopicShapeRectangle;
        const Case& c = cases[run % 3];
        for (CktTopic* sub : subs)
            CktMapViewTopicManager::SetSubTopicShape(sub, shape);
        m_main->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(c.alignment);
        Layout();
        ASSERT_EQ(c.alignment, CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(m_main));
        ASSERT_EQ(shape == kSubTopicShapeLine ? 3 : 2, CktMapViewLayoutManager::GetTopicAnchorStyle(subs.front()));
        float h = 2.0f * gap;
        for (CktTopic* sub : subs)
            h += Record(sub)->GetSubtreeSize().height;
        const CktFloatRect& p = RectOf(m_main);
        const float first = RectOf(subs.front()).GetMinY();
        const float last = RectOf(subs.back()).GetMaxY();
        EXPECT_FLOAT_EQ(h, last - first) << c.what;
        switch (c.alignment) {
        case kSubTopicsAlignmentTop:
            EXPECT_FLOAT_EQ(p.GetMinY() - gap, last) << c.what;
            break;
        case kSubTopicsAlignmentBottom:
            EXPECT_FLOAT_EQ(p.GetMaxY() + gap, first) << c.what;
            break;
        default: {
            const bool line = CktMapViewLayoutManager::GetTopicAnchorStyle(subs.front()) == 3;
            const float raise = line ? Record(subs.front())->m_measuredSize.height / 2.0f : 0.0f;
            EXPECT_FLOAT_EQ(p.GetMidY() - h / 2.0f - raise, first) << c.what;
            break;
        }
        }
        // Bottom alignment grows the parent as a tree: the sub-topics hang from its trunk, the
        // same distance beyond it as they otherwise stand beyond the parent's right edge.
        float fromLeft = 0.0f, fromRight = 0.0f;
        m_controller->GetStructureManager()->GetTreeLineOffsets(m_main, fromLeft, fromRight);
        const bool tree = c.alignment == kSubTopicsAlignmentBottom;
        EXPECT_EQ(tree, fromRight > 0.0f && fromRight < p.width) << c.what;
        const float trunk = p.GetMaxX() - fromRight;
        if (c.alignment == kSubTopicsAlignmentTop)
            beyond = RectOf(subs.front()).GetMinX() - trunk;
        EXPECT_GT(beyond, 0.0f) << c.what;
        for (CktTopic* sub : subs)
            EXPECT_FLOAT_EQ(trunk + beyond, RectOf(sub).GetMinX()) << c.what;
    }
}

// A topic growing to both sides shows its collapse sign above or below it, by its offset; a
// centred stack of boxes takes the topic's height less that sign's room as its reference.
TEST_F(CktMapViewLayoutPassesTest, CentredStackLeavesOutTheRoomOfACollapseSignAboveOrBelow)
{
    CktTopic* first = Add(m_main, u"a");
    CktTopic* last = Add(m_main, u"bb");
    CktSubTopicsShapeProperty* shape = m_main->GetSubTopicsShapeProperty();
    shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    shape->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
    shape->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentCenter);
    CktMapViewTopicManager::SetSubTopicShape(first, kSubTopicShapeRectangle);
    CktMapViewTopicManager::SetSubTopicShape(last, kSubTopicShapeRectangle);
    struct Case {
        float cy;
        bool hideSign;
        float top, bottom;
    } cases[] = {{-5.0f, false, 3.0f, 0.0f}, {5.0f, false, 0.0f, 3.0f}, {5.0f, true, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        m_main->GetOffsetProperty()->SetOffset(10.0f, c.cy);
        Structure()->m_hideCollapseSign.SetValue(c.hideSign);
        Layout();
        const std::string what = std::to_string(c.cy) + (c.hideSign ? " hidden" : "");
        ASSERT_EQ(2, CktMapViewLayoutManager::GetTopicAnchorStyle(m_main)) << what;
        ASSERT_EQ(kSubTopicsAlignmentCenter, CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(m_main)) << what;
        CktFloatMargin room;
        m_controller->GetStructureManager()->GetCollapseSignMargins(m_main, room);
        EXPECT_FLOAT_EQ(c.top, room.top) << what;
        EXPECT_FLOAT_EQ(c.bottom, room.bottom) << what;
        const CktFloatRect& p = RectOf(m_main);
        const float middle = (Record(first)->m_offsetFromParent.y + Record(last)->m_offsetFromParent.y +
                              Record(last)->GetSubtreeSize().height) / 2.0f;
        EXPECT_FLOAT_EQ(-(p.height - c.top - c.bottom) / 2.0f, middle) << what;
    }
}

// Below a topic growing down the sub-topics stand side by side, a gap apart, under the topic,
// ending at its right edge (Left), starting at its left edge (Right) or centred on it (Middle).
TEST_F(CktMapViewLayoutPassesTest, VerticalStacksStandSideBySideBelowTheParent)
{
    CktSubTopicsShapeProperty* attributes = m_main->GetSubTopicsShapeProperty();
    attributes->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    attributes->m_verticalDistanceBetweenSiblings.SetValue(2.0f);
    Structure()->m_siblingSpacing.SetValue(1.0f);
    const float gap = 3.0f;
    std::vector<CktTopic*> subs{Add(m_main, u"a"), Add(m_main, u"bb"), Add(m_main, u"ccc")};
    for (EktSubTopicsVerticalAlignment alignment :
         {kSubTopicsVerticalAlignmentLeft, kSubTopicsVerticalAlignmentRight, kSubTopicsVerticalAlignmentMiddle}) {
        attributes->m_subTopicsVerticalAlignment.SetValue(alignment);
        Layout();
        ASSERT_TRUE(m_main->IsTopicVertical());
        float w = 2.0f * gap;
        for (size_t i = 0; i < subs.size(); ++i) {
            w += Record(subs[i])->GetSubtreeSize().width;
            EXPECT_EQ(3u, subs[i]->GetTopicSide());
            EXPECT_GE(RectOf(subs[i]).GetMinY(), RectOf(m_main).GetMaxY()) << alignment;
            if (i > 0) {
                EXPECT_FLOAT_EQ(RectOf(subs[i - 1]).GetMaxX() + gap, RectOf(subs[i]).GetMinX()) << alignment << " " << i;
            }
        }
        const CktFloatRect& p = RectOf(m_main);
        const float shift = Record(m_main)->GetFirstSideExtension().width / 2.0f;
        const float first = RectOf(subs.front()).GetMinX();
        const float last = RectOf(subs.back()).GetMaxX();
        EXPECT_FLOAT_EQ(w, last - first) << alignment;
        // Left: the stack lies to the left of the topic's right edge; Right: to the right of its
        // left edge; both less half the right column.
        if (alignment == kSubTopicsVerticalAlignmentLeft) {
            EXPECT_FLOAT_EQ(p.GetMaxX() - shift, last) << alignment;
        } else if (alignment == kSubTopicsVerticalAlignmentRight) {
            EXPECT_FLOAT_EQ(p.GetMinX() - shift, first) << alignment;
        } else {
            EXPECT_FLOAT_EQ(p.GetMidX() - shift - w / 2.0f, first) << alignment;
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
    EXPECT_FLOAT_EQ(size.width, Record(leaf)->GetSubtreeSize().width) << "no external data: nothing reserved";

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
    EXPECT_FLOAT_EQ(main->m_measuredSize.width, main->GetSubtreeSize().width);
    EXPECT_FLOAT_EQ(123.0f, Record(leaf)->m_offsetFromParent.x) << "the hidden sub-topic keeps its record";
    Collapse(m_main, false);
    Layout();
    EXPECT_FLOAT_EQ(before.x, Record(leaf)->m_offsetFromParent.x);
}

// A boundary pads the subtree across the growth on both sides (less for a summary shape), away
// from the parent, and not towards it; its summary topic starts beside the boundary, on the left
// 1.75 above where it starts on the right.
TEST_F(CktMapViewLayoutPassesTest, BoundariesPadTheSubtreeAndPlaceTheirSummaryBesideIt)
{
    CktTopic* left = Add(m_central, u"Left");
    m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
    left->GetOffsetProperty()->SetOffset(-10.0f, 0.0f);
    Add(m_main, u"a");
    Add(left, u"b");
    Layout();
    const CktFloatRect rightBare = Record(m_main)->m_subtreeRect;
    const CktFloatRect leftBare = Record(left)->m_subtreeRect;

    struct Case {
        const char* what;
        EktBoundaryShape shape;
        float across;
    } cases[] = {{"a boundary", static_cast<EktBoundaryShape>(1), 5.0f}, {"a summary boundary", static_cast<EktBoundaryShape>(8), 1.0f}};
    CktBoundary* rightBoundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    CktBoundary* leftBoundary = left->GetBoundaryProperty()->AddBoundary(nullptr);
    for (const Case& c : cases) {
        rightBoundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(c.shape);
        leftBoundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(c.shape);
        Layout();
        const CktFloatRect& right = Record(m_main)->m_subtreeRect;
        EXPECT_FLOAT_EQ(rightBare.x, right.x) << c.what << ": nothing towards the parent";
        EXPECT_FLOAT_EQ(rightBare.width + 5.0f, right.width) << c.what;
        EXPECT_FLOAT_EQ(rightBare.y - c.across, right.y) << c.what;
        EXPECT_FLOAT_EQ(rightBare.height + 2.0f * c.across, right.height) << c.what;
        const CktFloatRect& l = Record(left)->m_subtreeRect;
        EXPECT_FLOAT_EQ(leftBare.x - 5.0f, l.x) << c.what;
        EXPECT_FLOAT_EQ(leftBare.width + 5.0f, l.width) << c.what << ": nothing towards the parent";
        EXPECT_FLOAT_EQ(leftBare.height + 2.0f * c.across, l.height) << c.what;
    }

    CktTopic* rightSummary = rightBoundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    CktTopic* leftSummary = leftBoundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    SetText(rightSummary, u"sum");
    SetText(leftSummary, u"sum");
    Layout();
    ASSERT_EQ(1u, m_main->GetSummaryTopicSide());
    ASSERT_EQ(0u, left->GetSummaryTopicSide());
    const float h = Record(rightSummary)->m_measuredSize.height;
    EXPECT_FLOAT_EQ(2.0f, Record(rightSummary)->m_offsetFromParent.x);
    EXPECT_FLOAT_EQ(h / 2.0f - 2.0f, Record(rightSummary)->m_offsetFromParent.y);
    EXPECT_FLOAT_EQ(-2.0f, Record(leftSummary)->m_offsetFromParent.x);
    EXPECT_FLOAT_EQ(h / 2.0f - 1.75f, Record(leftSummary)->m_offsetFromParent.y);
}

// The measured size holds the structure's real room: a topic that gains a sub-topic grows by
// the collapse sign beside it; a zigzag boundary keeps the stepped outline around its subtree.
TEST_F(CktMapViewLayoutPassesTest, StructureMarginsAndBoundaryOutlinesReachTheArrangedGeometry)
{
    Layout();
    const float bare = Record(m_main)->m_measuredSize.width;
    CktTopic* sub = Add(m_main, u"a");
    Layout();
    const CktTopicMapViewCache* record = Record(m_main);
    CktFloatMargin expected;
    m_controller->GetStructureManager()->GetStructureMargins(m_main, expected, true);
    EXPECT_FLOAT_EQ(expected.left, record->m_structureMargins.left);
    EXPECT_FLOAT_EQ(expected.right, record->m_structureMargins.right);
    EXPECT_GT(expected.left, 0.0f);
    EXPECT_FLOAT_EQ(record->m_contentSize.width + record->GetFirstSideExtension().width + record->GetSecondSideExtension().width +
                        expected.left + expected.right,
                    record->m_measuredSize.width);
    EXPECT_FLOAT_EQ(bare + CktMapViewMetrics::GetCollapseSignSize().width, record->m_measuredSize.width);

    CktBoundary* boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    boundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(kBoundaryShapeZigzag);
    Layout();
    const CktBoundaryMapViewCache* cache = m_controller->GetBoundaryViewCache(boundary);
    EXPECT_GT(cache->GetOutline().size(), 4u) << "a stepped outline, not the subtree's corners";
    for (CktTopic* topic : {m_main, sub}) {
        const CktFloatRect& rect = RectOf(topic);
        EXPECT_TRUE(cache->m_bounds.ContainsPoint({rect.GetMidX(), rect.GetMidY()}));
    }
    CktMapViewBoundaryManager::Points outline;
    const CktFloatRect rebuilt = m_controller->GetBoundaryManager()->BuildBoundaryOutline(boundary, outline);
    EXPECT_EQ(outline.size(), cache->GetOutline().size());
    EXPECT_FLOAT_EQ(rebuilt.x, cache->m_bounds.x);
    EXPECT_FLOAT_EQ(rebuilt.width, cache->m_bounds.width);
    EXPECT_TRUE(Record(m_main)->m_outerRect.ContainsRect(cache->m_bounds));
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

// Along x (main topics in a row below a vertical central topic) the same holds with the row
// neighbour that the map's structure gives.
TEST_F(CktMapViewLayoutPassesTest, MovingMainTopicRightTakesOnlyTheFreeRoom)
{
    CktSubTopicsShapeProperty* shape = m_central->GetSubTopicsShapeProperty();
    shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    shape->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionDown);
    shape->m_verticalDistanceBetweenSiblings.SetValue(3.0f);
    Structure()->m_siblingSpacing.SetValue(1.0f);
    CktTopic* second = Add(m_central, u"Second");
    CktMapViewLayoutManager* layout = Layout();
    ASSERT_TRUE(m_central->IsTopicVertical());
    // Whichever of the two is on the left pushes the other.
    CktTopic* mover = layout->GetRightNeighbour(m_main, true) == second ? m_main : second;
    CktTopic* right = mover == m_main ? second : m_main;
    ASSERT_EQ(right, layout->GetRightNeighbour(mover, true));
    const uint32_t moverPriority = 5;
    mover->GetOffsetProperty()->SetOffsetPriority(moverPriority);
    right->GetOffsetProperty()->SetOffsetPriority(1);
    Layout();
    // Overlapping by 6 with the gap of 4: no room at all, and the neighbour of lower priority stays.
    const CktFloatRect own = Record(mover)->m_outerRect;
    const CktFloatRect other = Record(right)->m_outerRect;
    layout->MoveTopicBy(right, own.GetMaxX() + 4.0f - 6.0f - other.GetMinX(), 0.0f);
    const float rightLeft = Record(right)->m_outerRect.GetMinX();
    EXPECT_FLOAT_EQ(0.0f, layout->MoveMainTopicHorizontally(mover, moverPriority, 10.0f, false));
    layout->MoveTopicBy(right, 8.0f, 0.0f);
    EXPECT_FLOAT_EQ(2.0f, layout->MoveMainTopicHorizontally(mover, moverPriority, 10.0f, false));
    EXPECT_FLOAT_EQ(rightLeft + 8.0f, Record(right)->m_outerRect.GetMinX());

    // A neighbour of a greater priority is pushed along.
    right->GetOffsetProperty()->SetOffsetPriority(7);
    EXPECT_FLOAT_EQ(10.0f, layout->MoveMainTopicHorizontally(mover, moverPriority, 10.0f, false));
    EXPECT_FLOAT_EQ(rightLeft + 8.0f + 10.0f, Record(right)->m_outerRect.GetMinX());
}

// Only the structure names the pushed topic: a main topic of a horizontal map has no row
// neighbour, so a sibling that merely lies beside it along x is not pushed.
TEST_F(CktMapViewLayoutPassesTest, MainTopicOfAHorizontalMapPushesNoSiblingAlongX)
{
    CktTopic* beside = Add(m_central, u"Beside");
    m_main->GetOffsetProperty()->SetOffsetPriority(0);
    beside->GetOffsetProperty()->SetOffsetPriority(0);
    CktMapViewLayoutManager* layout = Layout();
    const CktFloatRect own = Record(m_main)->m_outerRect;
    const CktFloatRect other = Record(beside)->m_outerRect;
    layout->MoveTopicBy(beside, own.GetMaxX() + 1.0f - other.GetMinX(), own.GetMinY() - other.GetMinY());
    const float besideLeft = Record(beside)->m_outerRect.GetMinX();
    EXPECT_NE(beside, layout->GetRightNeighbour(m_main, true));
    EXPECT_FLOAT_EQ(10.0f, layout->MoveMainTopicHorizontally(m_main, 0, 10.0f, false));
    EXPECT_FLOAT_EQ(besideLeft, Record(beside)->m_outerRect.GetMinX());
}

// A main topic with an offset priority goes to its stored offset, and one already there stays;
// in a map part the main topics' anchors stay at the origin.
TEST_F(CktMapViewLayoutPassesTest, MainTopicsWithAPriorityGoToTheirOffsetAndMapPartsKeepTheOrigin)
{
    m_main->GetOffsetProperty()->SetOffset(10.0f, 30.0f);
    m_main->GetOffsetProperty()->SetOffsetPriority(0);
    Layout();
    EXPECT_FLOAT_EQ(30.0f, Record(m_main)->m_anchorPoint.y);
    EXPECT_FLOAT_EQ(30.0f, RectOf(m_main).GetMaxY());
    // Laid out again it is already there.
    const CktFloatRect before = RectOf(m_main);
    Layout();
    EXPECT_TRUE(before.IsEqual(RectOf(m_main)));

    m_main->GetOffsetProperty()->SetOffsetPriority(CktOffsetProperty::NoOffsetPriority);
    Add(m_central, u"Second")->GetOffsetProperty()->SetOffset(-10.0f, 5.0f);
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapPartArchive);
    Layout();
    for (CktTopic* topic = m_central->GetFirstSubTopic(); topic != nullptr; topic = topic->GetNextSibling()) {
        EXPECT_FLOAT_EQ(0.0f, Record(topic)->m_anchorPoint.x);
        EXPECT_FLOAT_EQ(0.0f, Record(topic)->m_anchorPoint.y);
    }
}

// Top alignment of the central topic puts each side's whole stack above it, Bottom below it; no
// main topic's subtree crosses the central topic's centre line.
TEST_F(CktMapViewLayoutPassesTest, CentralAlignmentMovesWholeSidesAboveOrBelowTheCentralTopic)
{
    std::vector<CktTopic*> mains{m_main};
    for (int i = 0; i < 5; ++i)
        mains.push_back(Add(m_central, i % 2 == 0 ? u"Left main" : u"Right main topic"));
    for (size_t i = 0; i < mains.size(); ++i) {
        mains[i]->GetOffsetProperty()->SetOffset(i % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        Add(Add(mains[i], u"sub"), u"leaf");
    }
    for (EktSubTopicsAlignment alignment : {kSubTopicsAlignmentTop, kSubTopicsAlignmentBottom, kSubTopicsAlignmentCenter}) {
        m_central->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(alignment);
        Layout();
        const CktFloatRect& c = RectOf(m_central);
        for (CktTopic* main : mains) {
            const CktFloatRect& outer = Record(main)->m_outerRect;
            if (alignment == kSubTopicsAlignmentTop) {
                EXPECT_LE(outer.GetMaxY(), c.GetMinY() + 1e-3f) << alignment;
            } else if (alignment == kSubTopicsAlignmentBottom) {
                EXPECT_GE(outer.GetMinY(), c.GetMaxY() - 1e-3f) << alignment;
            }
            if (main->GetTopicSide() == 1) {
                EXPECT_GE(outer.GetMinX(), c.GetMidX()) << alignment;
            } else {
                EXPECT_LE(outer.GetMaxX(), c.GetMidX()) << alignment;
            }
        }
    }
}

// A relationship waits until both its ends are arranged; one whose end is collapsed away stays
// waiting and keeps the geometry it had.
TEST_F(CktMapViewLayoutPassesTest, RelationshipsWaitForBothEnds)
{
    CktTopic* a = Add(m_main, u"a");
    CktTopic* b = Add(Add(m_main, u"b"), u"b1");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    CktMapViewLayoutManager* layout = Layout();
    EXPECT_EQ(nullptr, layout->GetPendingRelationships()->Find(relationship));
    CktRelationshipMapViewCache* cache = m_controller->GetRelationshipViewCache(relationship);
    EXPECT_FALSE(cache->m_bounds.IsEmpty());

    cache->m_bounds = CktFloatRect(1.0f, 2.0f, 3.0f, 4.0f);
    Collapse(b->GetParentTopic());
    Layout();
    EXPECT_NE(nullptr, layout->GetPendingRelationships()->Find(relationship));
    EXPECT_TRUE(CktFloatRect(1.0f, 2.0f, 3.0f, 4.0f).IsEqual(cache->m_bounds));
}

// Generated maps: no two shown topics overlap, and every sub-topic stands on its side of its
// parent, whatever the alignment of the central topic's sides and of the other topics, with the
// map growing across or up and down, and with main topics added on random or alternating sides.
TEST_F(CktMapViewLayoutPassesTest, GeneratedMapsPlaceNoTopicOnAnotherAndEverySubTopicOnItsSide)
{
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        for (int alignment = 1; alignment <= 3; ++alignment) {
            for (bool alternate : {false, true}) {
                TearDown();
                SetUp();
                std::mt19937 random(seed);
                std::vector<CktTopic*> topics{m_main};
                m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
                // Every other map grows up and down from its central topic.
                const bool vertical = seed % 2 == 0;
                CktSubTopicsShapeProperty* centralShape = m_central->GetSubTopicsShapeProperty();
                if (vertical)
                    centralShape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
                centralShape->m_subTopicsAlignment.SetValue(static_cast<EktSubTopicsAlignment>(alignment));
                centralShape->m_subTopicsVerticalAlignment.SetValue(static_cast<EktSubTopicsVerticalAlignment>(alignment));
                const int count = 20 + static_cast<int>(random() % 40);
                int mains = 1;
                for (int i = 0; i < count; ++i) {
                    const bool main = random() % 4 == 0;
                    CktTopic* parent = main ? m_central : topics[random() % topics.size()];
                    CktTopic* topic = Add(parent, texts[random() % 5]);
                    if (main) {
                        const bool first = alternate ? mains % 2 == 0 : random() % 2 == 0;
                        const float side = first ? 10.0f : -10.0f;
                        topic->GetOffsetProperty()->SetOffset(vertical ? 0.0f : side, vertical ? side : 0.0f);
                        ++mains;
                    }
                    topics.push_back(topic);
                }
                if (seed % 3 == 0)
                    Collapse(topics[random() % topics.size()]);
                Layout();
                const std::string map = "alignment " + std::to_string(alignment) + (alternate ? ", alternating sides" : "");
                SCOPED_TRACE(map);
                ASSERT_EQ(!vertical, m_central->IsTopicHorizontal());
                std::vector<CktTopic*> shown{m_central};
                int upOrDown = 0;
                for (CktTopic* topic : topics) {
                    if (m_controller->IsTopicVisible(topic, false))
                        shown.push_back(topic);
                    upOrDown += topic->GetTopicSide() >= 2 ? 1 : 0;
                }
                EXPECT_EQ(vertical, upOrDown > 0) << "seed " << seed;
                for (size_t i = 0; i < shown.size(); ++i) {
                    const CktFloatRect& r = RectOf(shown[i]);
                    for (size_t j = i + 1; j < shown.size(); ++j) {
                        CktFloatRect overlap;
                        const bool meets = CktFloatRect::Intersect(overlap, r, RectOf(shown[j]));
                        EXPECT_FALSE(meets && overlap.width > 1e-3f && overlap.height > 1e-3f)
                            << "seed " << seed << ": " << Kind(shown[i]) << " " << i << " " << Describe(r) << " and " << Kind(shown[j]) << " "
                            << j << " " << Describe(RectOf(shown[j]));
                    }
                    CktTopic* parent = shown[i]->GetParentTopic();
                    if (parent == nullptr)
                        continue;
                    // A main topic stays on its side of the central topic's centre line, a sub-topic of a
                    // tree below its parent, any other topic beyond its parent's edge.
                    CktFloatRect p = RectOf(parent);
                    if (shown[i]->IsMainTopic())
                        p = CktFloatRect(p.GetMidX(), p.GetMidY(), 0.0f, 0.0f);
                    if (!shown[i]->IsMainTopic() && parent->IsTopicGrowthTree())
                        EXPECT_GE(RectOf(shown[i]).GetMinY(), p.GetMaxY() - 1e-3f) << "seed " << seed << ": topic " << i << " below its parent";
                    else
                        ExpectOnItsSide(shown[i], p, seed, i);
                }
            }
        }
    }
}

// Generated maps that also carry callouts, free-floating topics with and without an offset
// priority, nested and summary boundaries and relationships: every callout and free-floating
// topic is placed, no two shown topics overlap (a free-floating topic without a priority only
// has to clear the central topic), and every sub-topic stands on its side of its parent.
TEST_F(CktMapViewLayoutPassesTest, GeneratedMapsWithDetachedTopicsPlaceNoTopicOnAnother)
{
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    for (unsigned seed = 1; seed <= 48; ++seed) {
        TearDown();
        SetUp();
        std::mt19937 random(seed);
        const auto pick = [&](const std::vector<CktTopic*>& from) { return from[random() % from.size()]; };
        std::vector<CktTopic*> tree{m_main};
        m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
        const bool vertical = seed % 2 == 0;
        if (vertical)
            m_central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        const int count = 15 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            const bool main = random() % 4 == 0;
            CktTopic* topic = Add(main ? m_central : pick(tree), texts[random() % 5]);
            if (main) {
                const float side = random() % 2 == 0 ? 10.0f : -10.0f;
                topic->GetOffsetProperty()->SetOffset(vertical ? 0.0f : side, vertical ? side : 0.0f);
            }
            tree.push_back(topic);
        }
        std::vector<CktTopic*> detached;
        std::vector<CktTopic*> unprioritised;
        for (int i = 0; i < 3; ++i) {
            CktTopic* callout = pick(tree)->AddFloatingTopic(nullptr);
            SetText(callout, texts[random() % 5]);
            callout->GetOffsetProperty()->SetOffset(static_cast<float>(random() % 40) - 20.0f, static_cast<float>(random() % 40) - 20.0f);
            detached.push_back(callout);
        }
        for (int i = 0; i < 4; ++i) {
            CktTopic* free = m_central->AddFloatingTopic(nullptr);
            SetText(free, texts[random() % 5]);
            free->GetOffsetProperty()->SetOffset(static_cast<float>(random() % 400) - 200.0f, static_cast<float>(random() % 400) - 200.0f);
            if (i % 2 == 0)
                free->GetOffsetProperty()->SetOffsetPriority(static_cast<int>(random() % 3));
            else
                unprioritised.push_back(free);
            detached.push_back(free);
        }
        // A boundary with a summary topic, and one nested inside another.
        CktTopic* bounded = pick(tree);
        CktBoundary* summaryBoundary = bounded->GetBoundaryProperty()->AddBoundary(nullptr);
        CktTopic* summary = summaryBoundary->GetSummaryTopicProperty()->AddTopic(nullptr);
        SetText(summary, u"summary");
        detached.push_back(summary);
        // A topic takes one boundary: the one with the summary topic is never replaced.
        CktTopic* inner = pick(tree);
        if (CktTopic* outer = inner->GetParentTopic(); outer != nullptr && outer != m_central && outer != bounded)
            outer->GetBoundaryProperty()->AddBoundary(nullptr);
        if (inner != bounded)
            inner->GetBoundaryProperty()->AddBoundary(nullptr);
        for (int i = 0; i < 3; ++i) {
            CktTopic* from = pick(tree);
            CktTopic* to = pick(detached);
            if (from != to)
                m_document->GetMap()->AddRelationship(from, to, nullptr);
        }
        if (seed % 3 == 0)
            Collapse(pick(tree));
        Layout();

        std::vector<CktTopic*> shown{m_central};
        for (CktTopic* topic : tree)
            if (m_controller->IsTopicVisible(topic, false))
                shown.push_back(topic);
        const size_t treeCount = shown.size();
        for (CktTopic* topic : detached) {
            if (!m_controller->IsTopicVisible(topic, false))
                continue;
            EXPECT_FALSE(RectOf(topic).IsEmpty()) << "seed " << seed << ": a shown detached topic is placed";
            shown.push_back(topic);
        }
        const auto loose = [&](CktTopic* topic) {
            return std::find(unprioritised.begin(), unprioritised.end(), topic) != unprioritised.end();
        };
        for (size_t i = 0; i < shown.size(); ++i) {
            const CktFloatRect& r = RectOf(shown[i]);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if ((loose(shown[i]) && shown[j] != m_central) || (loose(shown[j]) && shown[i] != m_central))
                    continue;
                CktFloatRect overlap;
                const bool meets = CktFloatRect::Intersect(overlap, r, RectOf(shown[j]));
                EXPECT_FALSE(meets && overlap.width > 1e-3f && overlap.height > 1e-3f)
                    << "seed " << seed << ": " << Kind(shown[i]) << " " << i << " " << Describe(r) << " and " << Kind(shown[j]) << " " << j << " "
                    << Describe(RectOf(shown[j]));
            }
            if (i == 0 || i >= treeCount)
                continue;
            CktFloatRect p = RectOf(shown[i]->GetParentTopic());
            if (shown[i]->IsMainTopic())
                p = CktFloatRect(p.GetMidX(), p.GetMidY(), 0.0f, 0.0f);
            ExpectOnItsSide(shown[i], p, seed, i);
        }
    }
}

// A branch that is expanded has each appearing topic's side looked up in what the pass keeps
// about six times (by the measure's steps, its collapse sign and its placement), and whether it
// is shown about four times, not once more each when its parent's reach is found: that reads
// the measured topic's record, whose side is the topic's.
TEST_F(CktMapViewLayoutPassesTest, ExpandingABranchLooksEachSideAndVisibilityUpAFixedNumberOfTimes)
{
    std::vector<CktTopic*> appearing;
    for (int sub = 0; sub < 8; ++sub) {
        CktTopic* parent = Add(m_main, u"Sub");
        appearing.push_back(parent);
        for (int leaf = 0; leaf < 8; ++leaf)
            appearing.push_back(Add(parent, u"Leaf"));
    }
    Collapse(m_main);
    Layout();
    Collapse(m_main, false);
    const uint64_t before = CktTopicAncestryLookups::SideLookups();
    const uint64_t visibilityBefore = CktViewVisibilityLookups::Count();
    Layout();
    const uint64_t lookups = CktTopicAncestryLookups::SideLookups() - before;
    EXPECT_LE(2 * lookups, 13 * appearing.size());
    EXPECT_LE(CktViewVisibilityLookups::Count() - visibilityBefore, 4 * appearing.size());
    for (CktTopic* topic : appearing)
        EXPECT_EQ(topic->GetTopicSide(), Record(topic)->m_placementSide);
}

// The visibility a pass keeps for the topics of a branch that appears takes a few blocks of
// memory, not one per topic, and answers as the walk over the ancestors does.
TEST_F(CktMapViewLayoutPassesTest, ExpandingABranchKeepsItsVisibilityInAFewBlocks)
{
    std::vector<CktTopic*> appearing;
    for (int sub = 0; sub < 16; ++sub) {
        CktTopic* parent = Add(m_main, u"Sub");
        appearing.push_back(parent);
        for (int leaf = 0; leaf < 40; ++leaf)
            appearing.push_back(Add(parent, u"Leaf"));
    }
    CktTopic* hidden = appearing[1];
    Collapse(appearing[0]);
    Collapse(m_main);
    Layout();
    Collapse(m_main, false);
    const uint64_t before = CktViewVisibilityLookups::Allocations();
    Layout();
    EXPECT_LE(CktViewVisibilityLookups::Allocations() - before, 4u);
    {
        const CktView::KeptAncestry kept(m_controller.get());
        for (int round = 0; round < 2; ++round) {
            EXPECT_FALSE(m_controller->IsTopicVisible(hidden, false));
            EXPECT_TRUE(m_controller->IsTopicVisible(hidden, true));
            EXPECT_TRUE(m_controller->IsTopicVisible(appearing.back(), false));
        }
    }
    EXPECT_FALSE(m_controller->IsTopicVisible(hidden, false));
}

// Collapsing or expanding a branch walks it to have it measured again, each topic once, without
// keeping each topic it passed; a change told inside a branch told whole as well is walked with
// the branch, and everything in both is measured again.
TEST_F(CktMapViewLayoutPassesTest, InvalidatingABranchKeepsNoEntryPerTopic)
{
    std::vector<CktTopic*> subs;
    for (int sub = 0; sub < 16; ++sub) {
        subs.push_back(Add(m_main, u"Sub"));
        for (int leaf = 0; leaf < 40; ++leaf)
            Add(subs.back(), u"Leaf");
    }
    Layout();
    const CktFloatRect expanded = Record(subs.back())->m_outerRect;
    const uint64_t before = CktLayoutInvalidationEntries::Count();
    Collapse(m_main);
    Layout();
    Collapse(m_main, false);
    Layout();
    EXPECT_LE(CktLayoutInvalidationEntries::Count() - before, 4u);
    const CktFloatRect now = Record(subs.back())->m_outerRect;
    EXPECT_TRUE(expanded.x == now.x && expanded.y == now.y && expanded.width == now.width && expanded.height == now.height);

    // A leaf renamed and its sub-topic's and main topic's branches changed in one go, nested.
    CktTopic* leaf = subs[3]->GetSubTopicsToRead()->GetHead();
    const float width = RectOf(leaf).width;
    SetText(leaf, u"A leaf with a much longer text than before");
    Collapse(subs[3]);
    Collapse(subs[3], false);
    Collapse(m_main);
    Collapse(m_main, false);
    Layout();
    EXPECT_GT(RectOf(leaf).width, width + 20.0f);
    EXPECT_GT(Record(subs[3])->m_outerRect.width, RectOf(leaf).width);
}

// Inside a pass, a topic below a main topic reads its own offset where it is, which costs less
// than a look-up in what the pass keeps; a main topic's, asked for many times, is kept.
TEST_F(CktMapViewLayoutPassesTest, OnlyMainTopicsKeepTheirOffsetsInAPass)
{
    CktTopic* sub = Add(m_main, u"Sub");
    CktTopic* leaf = Add(sub, u"Leaf");
    leaf->GetOffsetProperty()->SetOffset(5.0f, 6.0f);
    m_main->GetOffsetProperty()->SetOffset(-7.0f, 8.0f);
    CktTopicAncestryScope pass;
    const uint64_t before = CktTopicAncestryLookups::DefaultLookups();
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_FLOAT_EQ(5.0f, leaf->GetOffsetPropertyToRead()->GetCX());
        EXPECT_FLOAT_EQ(0.0f, sub->GetOffsetPropertyToRead()->GetCX());
    }
    EXPECT_EQ(before, CktTopicAncestryLookups::DefaultLookups());
    EXPECT_FLOAT_EQ(-7.0f, m_main->GetOffsetPropertyToRead()->GetCX());
    EXPECT_FLOAT_EQ(8.0f, m_main->GetOffsetPropertyToRead()->GetCY());
    EXPECT_EQ(before + 2, CktTopicAncestryLookups::DefaultLookups());
}

}  // namespace MapViewLayoutPassesTests
}  // namespace ThoughtLoomTest
