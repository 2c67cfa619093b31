// The drag-and-drop manager's feedback geometry: where an insertion among sub-topics is meant,
// the bar that marks it, and the rectangle to redraw after each move.
#include "CktMapViewDndManager.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktMapViewController.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktStructureProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktUnitAttribute.h"
#include "EktSubTopicsAlignment.h"
#include "EktTopicGrowth.h"
#include "EktTopicSide.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace CktMapViewDndManagerFeedbackDetail {

// A bar is 25 by 4 in either layout: growth up or down moves it but does not turn it upright.
constexpr float kMarkerWidth = 25.0f;
constexpr float kMarkerHeight = 4.0f;
// Floor for the bar's distance from the map origin beside the central topic, so the first and last
// insertion places on a side stay apart even when its topics sit close to the middle.
constexpr float kCentralMarkerHalfDistance = 20.0f;
constexpr float kFreePlacementMargin = 260.0f;
// For sub-topics to the left or right, the insertion area reaches at least this far past the
// parent's edge. Neighbours that stand further out push it on.
constexpr float kAreaReach = 25.0f;
constexpr float kAreaFallback = 10.0f;
constexpr float kPointerBoxWidth = 50.0f;
constexpr float kPointerBoxHeight = 8.0f;
constexpr float kFeedbackGrowth = 2.0f;

// Takes two corners in any order, so callers may pass the midlines of two topics without knowing
// which is higher: Span(0, 25, 160, 100) starts at y 100 and is 60 high.
CktFloatRect Span(float x0, float x1, float y0, float y1)
{
    return CktFloatRect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
}

// Adds the margin on all four sides, so 100 by 20 grown by 2 becomes 104 by 24. An empty rectangle
// is returned as it is; otherwise an absent object would turn into a small square that gets
// redrawn.
CktFloatRect Grown(const CktFloatRect& rect, float by)
{
    if (rect.IsEmpty())
        return rect;
    return CktFloatRect(rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by);
}

// The first rectangle is taken by value, so the member call works on a copy and the caller's
// rectangle stays untouched.
CktFloatRect Union(CktFloatRect a, const CktFloatRect& b)
{
    return a.Union(b);
}

// Keeps the order of the collection. The marker methods depend on it, since they take the entries
// beside the insertion point as its neighbours.
std::vector<CktTopic*> ToVector(CktTopicCollection& topics)
{
    std::vector<CktTopic*> list;
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;)
        list.push_back(topics.GetNext(position));
    return list;
}

// Exact comparison is intended: even the smallest shift of the bar has to count as a change, or
// its old place would not be redrawn.
bool SameRect(const CktFloatRect& a, const CktFloatRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct SktDndGeometry {
    CktMapViewController* controller;

    // A null topic, or one without a view cache, gives a default rectangle instead of a failure,
    // so callers needn't test each neighbour first.
    CktFloatRect TopicRect(CktTopic* topic) const
    {
        CktTopicMapViewCache* cache = topic != nullptr ? controller->GetTopicViewCache(topic) : nullptr;
        return cache != nullptr ? cache->m_topicRect : CktFloatRect();
    }
    CktFloatRect SubtreeRect(CktTopic* topic) const
    {
        CktTopicMapViewCache* cache = topic != nullptr ? controller->GetTopicViewCache(topic) : nullptr;
        return cache != nullptr ? cache->m_subtreeRect : CktFloatRect();
    }
    // Spacing the map's structure style adds on top of the topic's own distance. A missing style
    // or an unset value adds nothing; a set value passes through Bounded before it enters the
    // layout sums.
    float StyleSpacing(bool sibling) const
    {
        CktStructureProperty* style = controller->GetStructureManager()->GetStructure();
        if (style == nullptr)
            return 0.0f;
        const auto& value = sibling ? style->m_siblingSpacing : style->m_parentChildSpacing;
        return value.IsNull() ? 0.0f : CktUnitAttribute::Bounded(value.GetValue());
    }
    float SiblingSpacing(CktTopic* topic) const { return CktMapViewTopicManager::GetDistanceBetweenSiblings(topic) + StyleSpacing(true); }
    float ParentDistance(CktTopic* topic) const { return CktMapViewTopicManager::GetDistanceFromParent(topic) + StyleSpacing(false); }
    bool IsCentral(CktTopic* topic) const { return topic == controller->GetCentralTopic(); }
    // The shown sub-topics on one side: right or left, below or above.
    std::vector<CktTopic*> SubTopicsOfSide(CktTopic* parent, bool horizontal, bool second) const
    {
        CktTopicCollection collected;
        if (horizontal && second)
            CktMapViewTopicManager::CollectRightSubTopics(parent, controller, collected);
        else if (horizontal)
            CktMapViewTopicManager::CollectLeftSubTopics(parent, controller, collected);
        else if (second)
            CktMapViewTopicManager::CollectLowerSubTopics(parent, controller, collected);
        else
            CktMapViewTopicManager::CollectUpperSubTopics(parent, controller, collected);
        return ToVector(collected);
    }
};

}  // namespace CktMapViewDndManagerFeedbackDetail

// Finds the area in which the pointer means "insert between previous and next". Its ends are the
// middles of the neighbours, so areas that follow one another share an edge and leave no gap. With
// one neighbour the area runs from that middle outward past the end of the row; with none it lies
// beside the parent. A parent that is null or has no view cache gives an empty rectangle.
CktFloatRect CktMapViewDndManager::GetSubTopicInsertionRect(CktTopic* parent, const CktFloatPoint& point, CktTopic* previous,
                                                            CktTopic* next)
{
    using namespace CktMapViewDndManagerFeedbackDetail;
    if (parent == nullptr || m_pController == nullptr || m_pController->GetTopicViewCache(parent) == nullptr)
        return CktFloatRect();
    const SktDndGeometry geometry{m_pController};
    const bool central = geometry.IsCentral(parent);
    const CktFloatRect PB = geometry.TopicRect(parent);
    const CktFloatRect DP = GetTopicDropTargetRect(parent);
    // Extra length past the open end of the row, used when just one neighbour is given. The
    // central topic gets a wider margin.
    const float m = central ? 20.0f : 1.0f;
    const bool horizontal = parent->IsTopicHorizontal();
    const float S = geometry.SiblingSpacing(parent);
    CktTopic* grand = parent->GetParentTopic();
    const float across = horizontal ? PB.height : PB.width;
    // Widens the area of a parent without neighbours. Below a grandparent it is the spacing among
    // the parent's own siblings; otherwise it pads a thin parent towards a minimum size, but by no
    // less than 1. In the horizontal layout a height of 4 gives (10 - 4) / 2 = 3, and a height of
    // 30 gives -10, raised to 1.
    const float G = grand != nullptr ? geometry.SiblingSpacing(grand) : std::max(((horizontal ? kAreaFallback : kAreaReach) - across) / 2.0f, 1.0f);

    // With free placement the neighbours don't matter: the whole half of the map on the pointer's
    // side of the origin counts, plus a margin. If the bounds start at x -400 and are 600 high, a
    // pointer on the left gets x -660 to 0 and y -860 to 860.
    if (m_freePlacement && central) {
        CktFloatRect bounds;
        m_pController->GetMapBounds(bounds);
        if (horizontal) {
            const float reach = bounds.height + kFreePlacementMargin;
            // Clamping to 0 keeps the area on its own side when the map has nothing there: with
            // all content right of the origin, the left half still runs from -260 to 0.
            return point.x < 0.0f ? Span(std::min(bounds.GetMinX(), 0.0f) - kFreePlacementMargin, 0.0f, -reach, reach)
                                  : Span(0.0f, std::max(bounds.GetMaxX(), 0.0f) + kFreePlacementMargin, -reach, reach);
        }
        const float reach = bounds.width + kFreePlacementMargin;
        return point.y < 0.0f ? Span(-reach, reach, std::min(bounds.GetMinY(), 0.0f) - kFreePlacementMargin, 0.0f)
                              : Span(-reach, reach, 0.0f, std::max(bounds.GetMaxY(), 0.0f) + kFreePlacementMargin);
    }

    if (horizontal) {
        const bool centre = CktMapViewTopicManager::GetSubTopicsAlignment(parent) == kSubTopicsAlignmentCenter;
        // With centre alignment the area begins at the edge of the parent's drop target. With
        // other alignments it also covers the parent's own width, so it includes places directly
        // above or below the parent.
        const float nearX = centre ? DP.GetMaxX() : PB.GetMinX();
        const float farX = centre ? DP.GetMinX() : PB.GetMaxX();
        float outerRight = PB.GetMaxX() + kAreaReach, outerLeft = PB.GetMinX() - kAreaReach;
        for (CktTopic* neighbour : {previous, next}) {
            if (neighbour == nullptr)
                continue;
            const CktFloatRect D = GetTopicDropTargetRect(neighbour);
            outerRight = std::max(outerRight, D.GetMaxX());
            outerLeft = std::min(outerLeft, D.GetMinX());
        }
        // The side comes from the neighbour, not from the pointer. The outer limits are captured
        // by reference, so the loop above must have finished before this is called.
        const auto spanX = [&](CktTopic* neighbour, float& x0, float& x1) {
            const bool right = neighbour->GetTopicSide() == TopicSideRight;
            x0 = right ? nearX : outerLeft;
            x1 = right ? outerRight : farX;
        };
        const auto mid = [&](CktTopic* topic) { return geometry.TopicRect(topic).GetMidY(); };
        float x0 = 0.0f, x1 = 0.0f;
        if (previous != nullptr && next != nullptr) {
            // Both neighbours are taken to be on the same side, so the side of previous decides.
            // Span sorts the two middles.
            spanX(previous, x0, x1);
            return Span(x0, x1, mid(previous), mid(next));
        }
        if (previous != nullptr) {
            spanX(previous, x0, x1);
            const float bottom = central ? 50.0f : PB.GetMaxY();
            // Below the last topic the area reaches the parent's lower edge, or half the spacing
            // plus half the topic's height if that is further. With a middle at 100, height 30,
            // spacing 10 and the parent's edge at 90, this is max(-10, 20) + 1 = 21. The central
            // topic uses a fixed 50 instead of its edge.
            const float height = std::max(bottom - mid(previous), (S + geometry.TopicRect(previous).height) / 2.0f) + m;
            return CktFloatRect(std::min(x0, x1), mid(previous), std::fabs(x1 - x0), height);
        }
        if (next != nullptr) {
            spanX(next, x0, x1);
            const float top = central ? -50.0f : PB.GetMinY();
            // The mirror of the case above, open upward. A middle at 0, height 30, spacing 10 and
            // a parent's top at -15 give min(-20, -15) = -20, so the area runs from -21 to 0.
            const float y = std::min(mid(next) - (S + geometry.TopicRect(next).height) / 2.0f, top);
            return CktFloatRect(std::min(x0, x1), y - m, std::fabs(x1 - x0), mid(next) - y + m);
        }
        if (central)
            return CktFloatRect(point.x < 0.0f ? -90.0f : 0.0f, -50.0f, 90.0f, 100.0f);
        const uint32_t growth = parent->GetTopicGrowth();
        // A parent growing both ways takes the pointer's side; a pointer exactly on the middle
        // counts as left.
        const bool right = growth == TopicGrowthRight || (growth == TopicGrowthLeftAndRight && PB.GetMidX() < point.x);
        if (right) {
            x0 = DP.GetMaxX();
            x1 = PB.GetMaxX() + kAreaReach;
        } else {
            x0 = PB.GetMinX() - kAreaReach;
            x1 = DP.GetMinX();
        }
        // The band is as high as parent plus spacing, centred on the parent, and G is then split
        // between both ends. A parent of height 30 centred on 0 with S and G of 10 gets -25 to 25.
        // With bottom alignment the band starts below the collapse sign instead.
        float y = PB.GetMidY() - (S + PB.height) / 2.0f;
        if (CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(parent) == kSubTopicsAlignmentBottom)
            y = PB.GetMidY() + CktMapViewMetrics::GetCollapseSignSize().height / 2.0f;
        return CktFloatRect(std::min(x0, x1), y - G / 2.0f, std::fabs(x1 - x0), S + PB.height + G);
    }

    // From here on the same cases are worked out for sub-topics above or below, with x as the
    // direction of the row and y as the depth of the area.
    float outerTop = DP.GetMinY() - kAreaFallback, outerBottom = DP.GetMaxY() + kAreaFallback;
    for (CktTopic* neighbour : {previous, next}) {
        if (neighbour == nullptr)
            continue;
        const CktFloatRect D = GetTopicDropTargetRect(neighbour);
        outerTop = std::min(outerTop, D.GetMinY());
        outerBottom = std::max(outerBottom, D.GetMaxY());
    }
    // A neighbour that isn't on the top side is treated as below. The depth starts at the parent's
    // drop target, so the two areas don't overlap.
    const auto spanY = [&](CktTopic* neighbour, float& y0, float& y1) {
        const bool above = neighbour->GetTopicSide() == TopicSideTop;
        y0 = above ? outerTop : DP.GetMaxY();
        y1 = above ? DP.GetMinY() : outerBottom;
    };
    const auto cx = [&](CktTopic* topic) { return geometry.TopicRect(topic).GetMidX(); };
    float y0 = 0.0f, y1 = 0.0f;
    if (previous != nullptr && next != nullptr) {
        spanY(previous, y0, y1);
        return Span(cx(previous), cx(next), y0, y1);
    }
    if (previous != nullptr) {
        spanY(previous, y0, y1);
        const float right = central ? 90.0f : PB.GetMaxX();
        // As in the horizontal layout, but the open end lies to the right and the central topic's
        // fixed limit is 90.
        const float width = std::max(right - cx(previous), (S + geometry.TopicRect(previous).width) / 2.0f) + m;
        return CktFloatRect(cx(previous), std::min(y0, y1), width, std::fabs(y1 - y0));
    }
    if (next != nullptr) {
        spanY(next, y0, y1);
        const float left = central ? -90.0f : PB.GetMinX();
        const float x = std::min(cx(next) - (S + geometry.TopicRect(next).width) / 2.0f, left);
        return CktFloatRect(x - m, std::min(y0, y1), cx(next) - x + m, std::fabs(y1 - y0));
    }
    if (central)
        return CktFloatRect(-90.0f, -50.0f, 180.0f, 50.0f);
    const uint32_t growth = parent->GetTopicGrowth();
    const bool up = growth == TopicGrowthUp || (growth == TopicGrowthUpAndDown && point.y < PB.GetMidY());
    // Centres a strip of width S + PB.width + G on the parent. Its depth is a fixed 10, directly
    // against the drop target's edge.
    const float x = PB.GetMidX() - (S + PB.width) / 2.0f - G / 2.0f;
    return CktFloatRect(x, up ? DP.GetMinY() - kAreaFallback : DP.GetMaxY(), S + PB.width + G, kAreaFallback);
}

CktFloatRect CktMapViewDndManager::GetInsertionRect()
{
    return m_insertionMarker;
}

CktFloatPoint CktMapViewDndManager::GetMarkerOffset() const
{
    const float x = CktMapViewDndManagerFeedbackDetail::kMarkerWidth / 2.0f - GetInsertionLineSize().width / 2.0f;
    return CktFloatPoint{m_pointer.x > 0.0f ? -x : x, -GetInsertionLineSize().height / 2.0f};
}

// Centred on the pointer: (100, 40) gives x 75 to 125 and y 36 to 44.
CktFloatRect CktMapViewDndManager::PointerBox(const CktFloatPoint& pointer)
{
    using namespace CktMapViewDndManagerFeedbackDetail;
    return CktFloatRect(pointer.x - kPointerBoxWidth / 2.0f, pointer.y - kPointerBoxHeight / 2.0f, kPointerBoxWidth, kPointerBoxHeight);
}

// Computes the bar for the current drop state, so target, drop zone, placement mode and insertion
// id must be set before. The old bar is kept first because GetFeedbackRect needs it to clear the
// old place; a second call before the redraw would lose it.
void CktMapViewDndManager::UpdateInsertionMarker()
{
    m_previousInsertionMarker = m_insertionMarker;
    m_insertionMarker = CktFloatRect();
    CktDataModelObject* target = GetDropTarget();
    if (target == nullptr)
        return;
    if (dynamic_cast<CktRelationship*>(target) != nullptr) {
        // Over a relationship the bar stays as it was, so the comparison in GetFeedbackRect sees
        // no change of the bar.
        m_insertionMarker = m_previousInsertionMarker;
        return;
    }
    if (auto* boundary = dynamic_cast<CktBoundary*>(target)) {
        m_insertionMarker = BoundaryMarker(boundary);
        return;
    }
    auto* topic = dynamic_cast<CktTopic*>(target);
    if (topic == nullptr || m_pController->GetTopicViewCache(topic) == nullptr)
        return;
    // Null when the id finds no topic. The marker methods then place the bar at an end of the row
    // rather than between two topics.
    CktTopic* insertBefore = dynamic_cast<CktTopic*>(FindObject(m_insertBeforeId));
    // A drop zone takes precedence over an insertion place: the topic's whole drop target is
    // marked instead of a bar.
    if (m_dropZone != kDropZoneNone)
        m_insertionMarker = GetTopicDropTargetRect(topic);
    else if (topic == m_pController->GetCentralTopic())
        m_insertionMarker = MainTopicMarker(topic, insertBefore);
    else
        m_insertionMarker = SubTopicMarker(topic, insertBefore);
}

// Works outward from the attach point. For sides 0 and 1 the bar lies left or right of it; for
// sides 2 and 3 it is centred above or below. A boundary without containing topic or view cache
// has no bar.
CktFloatRect CktMapViewDndManager::BoundaryMarker(CktBoundary* boundary)
{
    using namespace CktMapViewDndManagerFeedbackDetail;
    CktTopic* topic = boundary->GetContainingTopic();
    if (topic == nullptr || m_pController->GetBoundaryViewCache(boundary) == nullptr)
        return CktFloatRect();
    // The bar stands 4 beyond the point where the summary topic attaches, on the summary side.
    const CktFloatPoint at = m_pController->GetBoundaryManager()->GetSummaryAttachPoint(boundary);
    CktFloatRect bar(at.x, at.y - kMarkerHeight, kMarkerWidth, kMarkerHeight);
    switch (topic->GetSummaryTopicSide()) {
    case 0:
        // Moves by the bar's full width plus the gap: with the point at x 100 the bar runs from 71
        // to 96.
        bar.x -= kMarkerWidth + kMarkerHeight;
        break;
    case 1:
        bar.x += kMarkerHeight;
        break;
    case 2:
        bar.x -= kMarkerWidth / 2;
        // The bar already ends at the point, so one more thickness opens the gap: a point at y 100
        // gives 92 to 96.
        bar.y -= kMarkerHeight;
        break;
    case 3:
        bar.x -= kMarkerWidth / 2;
        // Two thicknesses are needed here, one to bring the bar's top down to the point and one
        // for the gap: a point at y 100 gives 104 to 108.
        bar.y += 2 * kMarkerHeight;
        break;
    default:
        return CktFloatRect();
    }
    return bar;
}

// Picks the side from growth and pointer, finds the neighbours of the insertion place there, and
// sets the bar between or beyond them. It measures with subtree rectangles rather than topic
// rectangles, so the bar also keeps clear of the neighbours' descendants.
CktFloatRect CktMapViewDndManager::SubTopicMarker(CktTopic* parent, CktTopic* insertBefore)
{
    using namespace CktMapViewDndManagerFeedbackDetail;
    const SktDndGeometry geometry{m_pController};
    const CktFloatRect PB = geometry.TopicRect(parent);
    const bool horizontal = parent->IsTopicHorizontal();
    const uint32_t growth = parent->GetTopicGrowth();
    bool second;  // right, or below
    if (horizontal)
        second = growth == TopicGrowthRight || (growth == TopicGrowthLeftAndRight && m_pointer.x >= PB.GetMidX());
    else
        second = growth == TopicGrowthDown || (growth == TopicGrowthUpAndDown && m_pointer.y >= PB.GetMidY());
    const std::vector<CktTopic*> list = geometry.SubTopicsOfSide(parent, horizontal, second);
    CktTopic* previous = nullptr;
    CktTopic* next = nullptr;
    // A collapsed parent is handled as if it had no sub-topics, since their places can't be seen.
    if (!list.empty() && !m_pController->IsCollapsedInView(parent)) {
        // For a row A, B, C, inserting before B gives A and B as neighbours. A null topic, or one
        // from the other side, isn't found and the bar goes after C.
        const auto at = std::find(list.begin(), list.end(), insertBefore);
        if (at != list.end()) {
            next = *at;
            previous = at != list.begin() ? *(at - 1) : nullptr;
        } else {
            previous = list.back();
        }
    }
    const bool anyShown = !list.empty() && !m_pController->IsCollapsedInView(parent);
    const CktFloatSize sign = CktMapViewMetrics::GetCollapseSignSize();
    const float s = geometry.SiblingSpacing(parent);
    if (horizontal) {
        // Without shown sub-topics the bar moves out by the width of the collapse sign, so the two
        // don't cover each other.
        const float d = geometry.ParentDistance(parent) + (anyShown ? 0.0f : sign.width);
        // A tree's trunk stands inside the parent's edges: the bar keeps its distance from it,
        // as the sub-topics do on either side.
        float fromLeft = 0.0f, fromRight = 0.0f;
        m_pController->GetStructureManager()->GetTreeLineOffsets(parent, fromLeft, fromRight);
        // On the left the bar's own width is subtracted too, so that its inner end keeps the
        // distance. With edges at 100 and 200, a distance of 30 and no offsets, the bar starts at
        // 230 on the right and at 45 on the left, ending at 70.
        const float x = second ? PB.GetMaxX() + d - fromRight : PB.GetMinX() - d - kMarkerWidth + fromLeft;
        // The left list of a topic growing both ways runs upward.
        const bool reversed = !second && growth == TopicGrowthLeftAndRight;
        float y;
        if (previous != nullptr && next != nullptr) {
            const CktFloatRect a = geometry.SubtreeRect(previous), b = geometry.SubtreeRect(next);
            // The middle of the gap, whichever neighbour is higher: subtrees at 0 to 40 and 60 to
            // 100 give (40 + 60 - 4) / 2 = 48, a bar from 48 to 52.
            y = (std::min(a.GetMaxY(), b.GetMaxY()) + std::max(a.GetMinY(), b.GetMinY()) - kMarkerHeight) / 2.0f;
        } else if (next != nullptr) {
            // Here next is the first of the list. In an upward list that is the lowest topic, so
            // the place before it lies below.
            y = reversed ? geometry.SubtreeRect(next).GetMaxY() + s : geometry.SubtreeRect(next).GetMinY() - kMarkerHeight - s;
        } else if (previous != nullptr) {
            y = reversed ? geometry.SubtreeRect(list.front()).GetMinY() - kMarkerHeight - s : geometry.SubtreeRect(previous).GetMaxY() + s;
        } else {
            // Centres the bar in the area that stands for this drop. Just the vertical extent is
            // used, and that doesn't depend on which side the pointer is on.
            const CktFloatRect area = GetSubTopicInsertionRect(parent, m_pointer, nullptr, nullptr);
            y = (area.GetMinY() + area.GetMaxY() - kMarkerHeight) / 2.0f;
        }
        return CktFloatRect(x, y, kMarkerWidth, kMarkerHeight);
    }
    const float d = geometry.ParentDistance(parent) + (anyShown ? 0.0f : sign.height);
    const float y = second ? PB.GetMaxY() + d : PB.GetMinY() - d - kMarkerHeight;
    float x;
    if (previous != nullptr && next != nullptr) {
        const CktFloatRect a = geometry.SubtreeRect(previous), b = geometry.SubtreeRect(next);
        // The same gap formula along x: one subtree ending at 100 and the other starting at 140
        // give 107.5, so the bar is centred on 120.
        x = (std::min(a.GetMaxX(), b.GetMaxX()) + std::max(a.GetMinX(), b.GetMinX()) - kMarkerWidth) / 2.0f;
    } else if (next != nullptr) {
        x = geometry.SubtreeRect(next).GetMinX() - kMarkerWidth - s;
    } else if (previous != nullptr) {
        x = geometry.SubtreeRect(previous).GetMaxX() + s;
    } else {
        const CktFloatRect area = GetSubTopicInsertionRect(parent, m_pointer, nullptr, nullptr);
        x = (area.GetMinX() + area.GetMaxX() - kMarkerWidth) / 2.0f;
    }
    return CktFloatRect(x, y, kMarkerWidth, kMarkerHeight);
}

// Unlike SubTopicMarker this measures from the map origin, and it also handles free placement and
// the in-place mode. P and N are the topics before and after the bar; each may be null, and the
// final alignment step applies to all cases.
CktFloatRect CktMapViewDndManager::MainTopicMarker(CktTopic* central, CktTopic* insertBefore)
{
    using namespace CktMapViewDndManagerFeedbackDetail;
    const SktDndGeometry geometry{m_pController};
    const bool horizontal = central->IsTopicHorizontal();
    const uint32_t growth = central->GetTopicGrowth();
    const bool second = horizontal ? (growth == TopicGrowthRight || (growth == TopicGrowthLeftAndRight && m_pointer.x >= 0.0f))
                                   : !(growth == TopicGrowthUp || (growth == TopicGrowthUpAndDown && m_pointer.y < 0.0f));
    const std::vector<CktTopic*> walk = geometry.SubTopicsOfSide(central, horizontal, second);
    CktTopic* P = nullptr;
    CktTopic* N = nullptr;
    const auto at = std::find(walk.begin(), walk.end(), insertBefore);
    if (at != walk.end()) {
        // On the left the insertion place lies past the found topic in walk order. For A, B, C and
        // insertion before B, the right side gives A and B, the left side B and C.
        if (horizontal && !second) {
            P = *at;
            N = at + 1 != walk.end() ? *(at + 1) : nullptr;
        } else {
            N = *at;
            P = at != walk.begin() ? *(at - 1) : nullptr;
        }
    } else if (!walk.empty()) {
        // The topic wasn't found on this side, so one end of the row serves as reference. Without
        // a topic to insert before, the left side starts ahead of its first entry and the right
        // side goes past its last. In the vertical layout N is merely the reference, as the
        // pointer later decides on which side of it the bar goes.
        if (insertBefore == nullptr && horizontal && !second)
            N = walk.front();
        else if (insertBefore == nullptr && !horizontal && second)
            N = walk.back();
        else if (insertBefore != nullptr && !horizontal)
            N = walk.back();
        else
            P = walk.back();
    }
    const CktFloatPoint drop = GetDropPoint(m_pointer, central, false, false);
    const float s = geometry.SiblingSpacing(central);
    CktTopic* dragged = GetDraggedTopic();
    // In this mode the bar is mostly laid over the middle of a topic instead of into a gap.
    const bool inPlace = m_placementMode == 1;
    const EktSubTopicsAlignment alignment = CktMapViewTopicManager::GetSubTopicsAlignment(central);
    const CktFloatRect C = geometry.TopicRect(central);
    if (horizontal) {
        // On the left the bar ends at the drop point instead of starting there, so it extends away
        // from the centre.
        const float x = second ? drop.x : drop.x - kMarkerWidth;
        const auto mid = [&](CktTopic* topic) {
            const CktFloatRect r = geometry.TopicRect(topic);
            return (r.GetMinY() + r.GetMaxY() - kMarkerHeight) / 2.0f;
        };
        float y;
        if (m_freePlacement) {
            y = drop.y - 2.0f;
        } else if (P == nullptr && N == nullptr) {
            y = -kCentralMarkerHalfDistance;
        } else if (P == nullptr) {
            // Keeps clear of N's subtree and at least 20 above the origin: with spacing 10, a
            // subtree top at 0 gives min(-14, -20) = -20, one at -60 gives -74.
            y = inPlace ? mid(N) : std::min(geometry.SubtreeRect(N).GetMinY() - kMarkerHeight - s, -kCentralMarkerHalfDistance);
        } else if (N == nullptr) {
            // The product with the pointer's x is positive when the pointer is on the dragged
            // topic's side. Without a dragged topic, or with one not on the right, that side is
            // the left.
            const float sideOfDragged = dragged != nullptr && dragged->GetTopicSide() == TopicSideRight ? 1.0f : -1.0f;
            y = inPlace && m_pointer.x * sideOfDragged > 0.0f ? mid(P)
                                                              : std::max(geometry.SubtreeRect(P).GetMaxY() + s, kCentralMarkerHalfDistance);
        } else if (inPlace) {
            // Between two topics the bar lies on the dragged one if that is P, otherwise on N.
            y = P == dragged ? mid(P) : mid(N);
        } else {
            const CktFloatRect a = geometry.SubtreeRect(P), b = geometry.SubtreeRect(N);
            y = (std::min(a.GetMaxY(), b.GetMaxY()) + std::max(a.GetMinY(), b.GetMinY()) - kMarkerHeight) / 2.0f;
        }
        // Applied last so that it overrides the cases above, free placement included. With a
        // central topic from -30 to 30, bottom alignment lifts a y of -20 to 26, and top alignment
        // keeps y at -30 or less.
        if (alignment == kSubTopicsAlignmentBottom)
            y = std::max(y, C.GetMaxY() - kMarkerHeight);
        else if (alignment == kSubTopicsAlignmentTop)
            y = std::min(y, C.GetMinY());
        return CktFloatRect(x, y, kMarkerWidth, kMarkerHeight);
    }
    const float y = second ? drop.y : drop.y - kMarkerHeight;
    const auto centre = [&](CktTopic* topic) {
        const CktFloatRect r = geometry.TopicRect(topic);
        return (r.GetMinX() + r.GetMaxX() - kMarkerWidth) / 2.0f;
    };
    float x;
    if (m_freePlacement) {
        x = drop.x - kMarkerWidth / 2.0f;
    } else if (P == nullptr && N == nullptr) {
        x = -kMarkerWidth / 2.0f;
    } else if (P == nullptr) {
        // Outside the in-place mode the pointer's side of the origin chooses the end of N, and the
        // bar stays at least 20 from the origin in that direction.
        x = inPlace ? centre(N)
            : m_pointer.x > 0.0f ? std::max(geometry.SubtreeRect(N).GetMaxX() + s, kCentralMarkerHalfDistance)
                                 : std::min(geometry.SubtreeRect(N).GetMinX() - kMarkerWidth - s, -kCentralMarkerHalfDistance);
    } else if (N == nullptr) {
        const float sideOfDragged = dragged != nullptr && dragged->GetTopicSide() == TopicSideTop ? -1.0f : 1.0f;
        x = inPlace && m_pointer.y * sideOfDragged <= 0.0f ? centre(P)
            : m_pointer.x <= 0.0f ? std::min(geometry.SubtreeRect(P).GetMinX() - kMarkerWidth - s, -kCentralMarkerHalfDistance)
                                  : std::max(geometry.SubtreeRect(P).GetMaxX() + s, kCentralMarkerHalfDistance);
    } else if (inPlace) {
        x = P == dragged ? centre(P) : centre(N);
    } else {
        const CktFloatRect a = geometry.SubtreeRect(P), b = geometry.SubtreeRect(N);
        x = (std::min(a.GetMaxX(), b.GetMaxX()) + std::max(a.GetMinX(), b.GetMinX()) - kMarkerWidth) / 2.0f;
    }
    // For rows above or below, bottom alignment means the right edge and top alignment the left. A
    // central topic from -80 to 80 keeps x at 55 or more, or at -80 or less.
    const EktSubTopicsAlignment vertical = CktMapViewTopicManager::GetSubTopicsAlignment(central);
    if (vertical == kSubTopicsAlignmentBottom)
        x = std::max(x, C.GetMaxX() - kMarkerWidth);
    else if (vertical == kSubTopicsAlignmentTop)
        x = std::min(x, C.GetMinX());
    return CktFloatRect(x, y, kMarkerWidth, kMarkerHeight);
}

// An id that finds no object gives an empty rectangle, which Grown leaves empty as well.
CktFloatRect CktMapViewDndManager::ObjectFeedbackBounds(const CktId& id) const
{
    CktDataModelObject* object = FindObject(id);
    return object != nullptr ? CktMapViewDndManagerFeedbackDetail::Grown(m_pController->GetObjectBounds(object),
                                                                         CktMapViewDndManagerFeedbackDetail::kFeedbackGrowth)
                             : CktFloatRect();
}

void CktMapViewDndManager::SetDragPreview(const CktFloatSize& size)
{
    // The manager owns its own copy of the size. Until one is set, UpdatePreviewRect leaves its
    // rectangles alone.
    m_dragPreview = std::make_unique<CktFloatSize>(size);
}

// Run this after UpdateInsertionMarker, because the preview may be centred on the new bar. The old
// rectangle is saved first so that it can be cleared.
void CktMapViewDndManager::UpdatePreviewRect()
{
    if (m_dragPreview == nullptr)
        return;
    m_previousPreviewRect = m_previewRect;
    const CktFloatPoint& g = m_grabOffset;
    CktFloatPoint origin{m_pointer.x - g.x, m_pointer.y - g.y};
    // Shifts the preview up by twice the grab offset, and left as well when it starts left of the
    // origin. Pointer (-100, 50) with grab (20, 10) gives (-120, 40), then (-160, 20).
    if (m_dragSource)
        origin = CktFloatPoint{origin.x < 0.0f ? origin.x - 2.0f * g.x : origin.x, origin.y - 2.0f * g.y};
    const CktFloatSize size = *m_dragPreview;
    auto* topic = dynamic_cast<CktTopic*>(FindObject(m_dropTargetId));
    // Over a topic with sub-topics above or below, the bar's centre replaces the pointer position:
    // a bar at x 100, 25 wide, puts a preview 85 wide at 70.
    if (topic != nullptr && !topic->IsTopicHorizontal() && !m_insertionMarker.IsEmpty())
        origin = CktFloatPoint{m_insertionMarker.x + (m_insertionMarker.width - size.width) / 2.0f,
                               m_insertionMarker.y + (m_insertionMarker.height - size.height) / 2.0f};
    // Snapping comes last so that both kinds of origin land on the grid; the size isn't changed.
    origin = SnapToGrid(origin);
    m_previewRect = CktFloatRect(origin.x, origin.y, size.width, size.height);
}

// Compares the state before and after a move and joins the areas that differ, old and new alike,
// since the old feedback must be cleared and the new drawn. It changes no state, so bar and
// preview must be updated before it is called.
CktFloatRect CktMapViewDndManager::GetFeedbackRect() const
{
    using namespace CktMapViewDndManagerFeedbackDetail;
    CktFloatRect rect;
    const bool targetChanged = m_previousTargetId != m_dropTargetId;
    const bool insertChanged = m_previousInsertBeforeId != m_insertBeforeId;
    const bool extendChanged = m_previousExtend != m_shiftKeyDown;
    const bool calloutChanged = m_previousCalloutOwnerId != m_calloutOwnerId;
    const CktFloatRect targets = Union(ObjectFeedbackBounds(m_previousTargetId), ObjectFeedbackBounds(m_dropTargetId));
    // The callout owner matters here just while the shift key is down; pressing or releasing the
    // key is covered by extendChanged.
    if (targetChanged || m_previousDropZone != m_dropZone || m_previousPlacementMode != m_placementMode || extendChanged ||
        (m_shiftKeyDown && calloutChanged))
        rect = Union(rect, targets);
    if (insertChanged || extendChanged)
        rect = Union(rect, Union(ObjectFeedbackBounds(m_previousInsertBeforeId), ObjectFeedbackBounds(m_insertBeforeId)));
    // Pointer movement alone doesn't add these boxes; the target or the insertion place must have
    // changed with it.
    if ((m_previousPointer.x != m_pointer.x || m_previousPointer.y != m_pointer.y) && (targetChanged || insertChanged))
        rect = Union(rect, Union(PointerBox(m_pointer), PointerBox(m_previousPointer)));
    // A moved bar also redraws both targets, even if the target itself stayed the same.
    if (!SameRect(m_previousInsertionMarker, m_insertionMarker))
        rect = Union(rect, Union(Union(m_previousInsertionMarker, m_insertionMarker), targets));
    // Testing the previous mode too makes sure the owner is redrawn once more when mode 2 is left.
    if (m_placementMode == 2 || m_previousPlacementMode == 2 || extendChanged || (m_shiftKeyDown && calloutChanged))
        rect = Union(rect, Union(ObjectFeedbackBounds(m_previousCalloutOwnerId), ObjectFeedbackBounds(m_calloutOwnerId)));
    // Joined without a test, because the preview can move while target and bar stay the same.
    return Union(rect, Union(m_previousPreviewRect, m_previewRect));
}
