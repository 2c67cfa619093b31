/*
 * Keeps callouts, boundary summaries and floating topics clear of their parents, of sub-topic
 * stacks and of other topics. During measuring, MeasureCallouts sizes the visible topics of a
 * collection, then settles an offset for each in its map view record and returns the space taken.
 * The later half works on topics that already have rectangles: PlaceFloatingTopic searches
 * outwards for a free place, and PushFreeFloatingTopicOffCentral slides a topic off the central
 * one. Both move through MoveFloatingTopic, which rearranges the topic and widens the central
 * topic's outer rectangle. The records behind GetRecord are the shared state, so sizes and
 * rectangles must be current before placing starts.
 */
#include "CktMapViewLayoutManager.h"
#include "CktMapViewLayoutManagerSupport.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewInteractiveObjectsManager.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewRelationshipManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktRelationshipsProperty.h"
#include "CktSelectionProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTooltipManager.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"
#include "CktViewCache.h"
#include "CktVisibleTopicsIterator.h"
#include "CktXmlFloatAttribute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

namespace CktMapViewLayoutManagerSupport {

// One place tried by the free-place search: the rectangle and the ways it may still move
// (1 right, 2 left, 4 up, 8 down).
struct SktCandidateRectStruct {
    CktFloatRect rect;
    uint32_t directions;
};

float DistanceFrom(const CktFloatRect& rect, const CktFloatPoint& centre)
{
    const float dx = rect.GetMidX() - centre.x;
    const float dy = rect.GetMidY() - centre.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A candidate as a key: its place and the directions it may still go in (the size is the
// placed topic's, the same for every candidate of one search).
using CktCandidateKey = std::tuple<float, float, uint32_t>;

// The topics of the collection and every topic below them (sub-topics and floating).
void CollectTopicsWithin(CktTopicCollection* topics, std::unordered_set<CktTopic*>& within)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* member = topics->GetNext(position);
        // A topic already in the set is not descended into again, so a topic reachable by two
        // routes costs one walk and the recursion ends.
        if (!within.insert(member).second)
            continue;
        CollectTopicsWithin(member->GetSubTopicsToRead(), within);
        CollectTopicsWithin(member->GetFloatingTopicsToRead(), within);
    }
}

// Candidates waiting to be looked at, nearest the centre first; equal distances keep the order
// they were offered in. (A distance that is not a number counts as the farthest.)
class CktCandidateQueue {
public:
    // The centre is fixed for the life of the queue, because the distances stored in the heap are
    // not recomputed.
    explicit CktCandidateQueue(const CktFloatPoint& centre) : m_centre(centre) {}
    bool IsEmpty() const { return m_heap.empty(); }
    void Push(const SktCandidateRectStruct& candidate)
    {
        float distance = DistanceFrom(candidate.rect, m_centre);
        // NaN compares false with everything and would break the strict ordering the heap
        // algorithms require; infinity still sorts, behind the finite distances.
        if (std::isnan(distance))
            distance = std::numeric_limits<float>::infinity();
        // The running number records the order of arrival and is what Farther falls back on when
        // two distances are equal, which makes the search repeatable.
        m_heap.push_back({distance, m_offered++, candidate});
        std::push_heap(m_heap.begin(), m_heap.end(), Farther);
    }
    // Must not be called on an empty queue. pop_heap only swaps the nearest entry to the back, so
    // it is copied from there before pop_back removes it.
    SktCandidateRectStruct Pop()
    {
        std::pop_heap(m_heap.begin(), m_heap.end(), Farther);
        const SktCandidateRectStruct candidate = m_heap.back().candidate;
        m_heap.pop_back();
        return candidate;
    }

private:
    struct Entry {
        float distance;
        uint64_t order;
        SktCandidateRectStruct candidate;
    };
    static bool Farther(const Entry& a, const Entry& b)
    {
        // The standard heap keeps its largest element in front; by ranking the farther entry as
        // the smaller one, the front becomes the nearest. Of two entries at distance 10 with
        // orders 3 and 7, number 3 comes out first.
        return a.distance != b.distance ? a.distance > b.distance : a.order > b.order;
    }
    CktFloatPoint m_centre;
    uint64_t m_offered = 0;
    std::vector<Entry> m_heap;
};

// How far a placed callout subtree still reaches into its parent's sub-topic stacks, kept
// 2.0 apart: the moves that take it out along x (towards larger x when it goes right) and
// along y; both 0 when it is clear.
void GetCalloutIntrusion(const CktFloatRect& callout, const CktFloatRect& stacks, bool right, bool down, float& dx, float& dy)
{
    // Cleared before the early return, so a caller that finds both at 0 knows that no move is
    // needed.
    dx = dy = 0.0f;
    CktFloatRect kept = stacks;
    kept.Inflate(2.0f, 2.0f);
    CktFloatRect overlap;
    if (stacks.IsEmpty() || !CktFloatRect::Intersect(overlap, callout, kept) || overlap.width <= 0.0f || overlap.height <= 0.0f)
        return;
    // Both results are positive lengths whatever the direction; the caller applies the sign. With
    // stacks from x 0 to 100 and y 0 to 40, the kept area ends at 102 and 42, so a callout
    // starting at (90, 35) and going right and down gets dx 12 and dy 7.
    dx = right ? kept.GetMaxX() - callout.GetMinX() : callout.GetMaxX() - kept.GetMinX();
    dy = down ? kept.GetMaxY() - callout.GetMinY() : callout.GetMaxY() - kept.GetMinY();
}

}  // namespace CktMapViewLayoutManagerSupport

// True as soon as one direct child is visible. A collapsed topic answers false without looking at
// its children, so its callouts are placed as if it had no stacks.
bool CktMapViewLayoutManager::HasShownSubTopics(CktTopic* topic)
{
    if (m_pController->IsTopicCollapsedInView(topic))
        return false;
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
        if (m_pController->IsTopicVisible(children->GetNext(position), false))
            return true;
    }
    return false;
}

CktFloatRect CktMapViewLayoutManager::MeasureCalloutsHorizontal(CktTopicCollection& topics)
{
    return MeasureCallouts(topics, true);
}

CktFloatRect CktMapViewLayoutManager::MeasureCalloutsVertical(CktTopicCollection& topics)
{
    return MeasureCallouts(topics, false);
}

// The two callers differ only in the axis handed on to the placing step. The returned rectangle is
// the union of the subtrees placed for callouts and summaries; topics that merely keep their
// offset add nothing to it.
CktFloatRect CktMapViewLayoutManager::MeasureCallouts(CktTopicCollection& topics, bool horizontal)
{
    CktFloatRect result;
    // All topics are measured before the first one is placed, because placing reads measured sizes
    // and subtree rectangles from the records.
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (m_pController->IsTopicVisible(topic, true))
            Measure(topic);
    }
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        CktTopicMapViewCache* record = GetRecord(topic);
        // Placing starts from the offset in the topic's property and changes only this local copy.
        // The result goes to the record, so a repeated layout starts from the same stored offset
        // instead of adding up earlier corrections.
        CktFloatPoint offset{topic->GetOffsetPropertyToRead()->GetCX(), topic->GetOffsetPropertyToRead()->GetCY()};
        CktDataModelObject* parent = topic->GetParentDataModelObject();
        // Relationship callouts and the central topic's floating topics keep their offsets.
        if (auto* boundary = dynamic_cast<CktBoundary*>(parent)) {
            // For a summary topic the starting value is the offset already in the record, not the
            // property. If PlaceSummaryTopic returns early, that same value is written back below.
            offset = record->m_offsetFromParent;
            PlaceSummaryTopic(boundary, result, offset);
        } else if (auto* parentTopic = dynamic_cast<CktTopic*>(parent);
                   parentTopic != nullptr && !CktMapViewLayoutManagerSupport::IsCentral(parentTopic)) {
            if (horizontal)
                PlaceCalloutHorizontal(topic, parentTopic, offset, result);
            else
                PlaceCalloutVertical(topic, parentTopic, offset, result);
        }
        record->m_offsetPlaced = 1;
        record->m_offsetFromParent = offset;
    }
    return result;
}

// Gathers what both callout placements need. The callers unpack the result by position, so the
// order of the struct's fields is part of the contract. It is returned by value: shifting the
// subtree rectangle or altering a reach there leaves the callout's record as it was.
CktMapViewLayoutManager::SktCalloutSizes CktMapViewLayoutManager::GetCalloutSizes(CktTopic* callout, CktTopic* parent)
{
    SktCalloutSizes sizes{};
    const CktTopicMapViewCache* own = GetRecord(parent);
    const CktTopicMapViewCache* record = GetRecord(callout);
    sizes.pw = own->m_measuredSize.width;
    sizes.ph = own->m_measuredSize.height;
    sizes.cw = record->m_measuredSize.width;
    sizes.ch = record->m_measuredSize.height;
    sizes.subtree = record->m_subtreeRect;
    GetVerticalReach(callout, sizes.below, sizes.above);
    GetHorizontalReach(callout, sizes.left, sizes.right);
    return sizes;
}

// Places a callout whose parent grows sideways. xo and yo are the distances still missing for a
// gap of 2.0 on each axis; zero or less means that axis is already clear, and clearing one axis is
// enough. The offset is corrected in place and the shifted subtree is added to the result.
void CktMapViewLayoutManager::PlaceCalloutHorizontal(CktTopic* callout, CktTopic* parent, CktFloatPoint& offset, CktFloatRect& result)
{
    const CktTopicMapViewCache* own = GetRecord(parent);
    auto [pw, ph, cw, ch, below, above, left, right, cs] = GetCalloutSizes(callout, parent);
    CktFloatRect pr = own->GetSubTopicsRect();
    // Without stacks, a band of the parent's height from -ph to 0 stands in, for which both
    // branches of ext below give 0: -(-ph) - ph above and a lower edge of 0 below.
    if (pr.IsEmpty())
        pr = CktFloatRect(pr.x, -ph, pr.width, ph);
    float& ox = offset.x;
    float& oy = offset.y;
    ox += (own->GetSecondSideExtension().width - own->GetFirstSideExtension().width) / 2.0f;
    const float parentX = parent->GetOffsetPropertyToRead()->GetCX();
    const uint32_t parentSide = parent->GetTopicSide();
    // The sign of the parent's x offset decides the side. At exactly 0 the topic side settles it,
    // 1 for right and 0 for left; other sides stay on the right.
    bool onRight = parentX >= 0.0f;
    if (parentX == 0.0f && (parentSide == 0 || parentSide == 1))
        onRight = parentSide == 1;
    const bool subTopics = HasShownSubTopics(parent);
    // Across follows the parent's side, while along follows the current sign of oy, so a
    // correction increases the distance and does not flip the callout to the other side of the
    // parent.
    auto moveAcross = [&](float d) { ox += onRight ? d : -d; };
    auto moveAlong = [&](float d) { oy += oy >= 0.0f ? d : -d; };

    // With pw 100, cw 60, a left reach of 10 and ox 50 on the right, xo is 10 + 2 + 50 + 30 - 50 =
    // 42. On the left ox counts outwards when negative, so it is added instead of subtracted.
    const float xo = onRight ? std::fabs(left) + 2.0f + pw / 2.0f + cw / 2.0f - ox : std::fabs(right) + 2.0f + pw / 2.0f + cw / 2.0f + ox;
    // How far the stacks stick out beyond the parent at the top or bottom, depending on which way
    // the callout lies; it makes yo clear the whole stack and not just the parent.
    const float ext = !subTopics ? 0.0f : (oy < 0.0f ? -pr.GetMinY() - ph : pr.GetMaxY());
    const float yo = oy >= 0.0f ? ph / 2.0f + 2.0f + ext + std::fabs(above) + ch / 2.0f - oy
                                : ph / 2.0f + 2.0f + ext + std::fabs(below) + ch / 2.0f + oy;
    if (!subTopics) {
        // Out along the axis that needs the shorter move, vertically on a tie.
        if (xo > 0.0f && yo > 0.0f) {
            if (yo > xo)
                moveAcross(xo);
            else
                moveAlong(yo);
        }
    } else if (yo > 0.0f) {
        // Here the callout is clear of the parent sideways but level with its stacks, so it has to
        // pass the full height of the stack.
        if (xo <= 0.0f) {
            moveAlong(yo);
        } else {
            // ys is the move that clears the parent alone, without the stack. x2 and y2 then
            // estimate whether the callout's own subtree would run into the stack: only if so is
            // the full yo used, otherwise the shorter ys keeps the callout close to its parent.
            const float ys = yo - ext;
            const float reach = std::fabs(cs.GetMaxX()) + std::fabs(cs.GetMinX()) / 2.0f + 2.0f - pw / 2.0f;
            const float x2 = onRight ? reach + std::max(std::fabs(left) + cw / 2.0f - pw / 2.0f, ox)
                                     : reach - std::min(ox, pw / 2.0f - std::fabs(right) - cw / 2.0f);
            const float y2 = oy >= 0.0f ? std::fabs(pr.GetMaxY()) + 2.0f + std::fabs(cs.GetMinY()) - oy
                                        : std::fabs(pr.GetMinY()) + 2.0f + std::fabs(cs.GetMaxY()) + oy;
            if (y2 > 0.0f && (parent->IsTopicGrowthTree() || x2 > 0.0f))
                moveAlong(yo);
            else if (ys > 0.0f)
                moveAlong(ys);
        }
    }
    // Never across the parent's far edge.
    if (onRight)
        ox = std::max(ox, std::fabs(left) + cw / 2.0f - pw / 2.0f);
    else
        ox = std::min(ox, pw / 2.0f - std::fabs(right) - cw / 2.0f);
    // Still among the parent's sub-topics: out along the axis that needs the shorter move.
    if (subTopics) {
        // Tries the position on a copy with the same shift that is applied to cs at the end; the
        // two formulas have to stay in step. The correction goes outwards, so the far edge limit
        // above still holds.
        CktFloatRect placed = cs;
        placed.Offset(-pw / 2.0f + cw / 2.0f + ox - (onRight ? 0.0f : cs.GetMaxX()), -ph / 2.0f + ch / 2.0f + oy);
        float dx = 0.0f;
        float dy = 0.0f;
        CktMapViewLayoutManagerSupport::GetCalloutIntrusion(placed, own->GetSubTopicsRect(), onRight, oy >= 0.0f, dx, dy);
        if (dx > 0.0f && dx < dy)
            moveAcross(dx);
        else if (dy > 0.0f)
            moveAlong(dy);
    }
    if (onRight)
        cs.Offset(-pw / 2.0f + cw / 2.0f + ox, -ph / 2.0f + ch / 2.0f + oy);
    else
        cs.Offset(-pw / 2.0f + cw / 2.0f - cs.GetMaxX() + ox, -ph / 2.0f + ch / 2.0f + oy);
    result.Union(cs);
}

// The counterpart of PlaceCalloutHorizontal for parents that grow up or down, with the roles of
// the axes exchanged: stacks are now avoided sideways, and the parent's vertical side decides the
// outward direction.
void CktMapViewLayoutManager::PlaceCalloutVertical(CktTopic* callout, CktTopic* parent, CktFloatPoint& offset, CktFloatRect& result)
{
    const CktTopicMapViewCache* own = GetRecord(parent);
    auto [pw, ph, cw, ch, below, aboveReach, left, right, cs] = GetCalloutSizes(callout, parent);
    const float e1 = own->GetFirstSideExtension().width;
    const float e2 = own->GetSecondSideExtension().width;
    const float x0 = -pw / 2.0f;
    CktFloatRect pr = own->GetSubTopicsRect();
    if (pr.IsEmpty())
        pr = CktFloatRect(-pw, pr.y, pw, pr.height);
    float& ox = offset.x;
    float& oy = offset.y;
    ox = ox - e1 / 2.0f + e2 / 2.0f;
    // Moves the reference by one callout height. The downward formula for yo contains a matching
    // "+ ch - oy", so there the height cancels and the stored offset is what gets compared.
    oy += ch;

    const float parentY = parent->GetOffsetPropertyToRead()->GetCY();
    const uint32_t parentSide = parent->GetTopicSide();
    // Negative y means above. At exactly 0 the topic side decides, 2 for above and 3 for below;
    // other sides count as below.
    bool above = parentY < 0.0f;
    if (parentY == 0.0f && (parentSide == 2 || parentSide == 3))
        above = parentSide == 2;
    const bool labelParent = (parent->GetTopicKind() & TopicKindLabel) != 0;
    CktSubTopicsShapeProperty* parentShape = parent->GetSubTopicsShapePropertyToRead();
    // For a label parent with vertical growth, the growth direction overrides what the offset
    // suggested: 1 and 3 go below, 2 goes above, and other values leave the earlier choice alone.
    if (labelParent && parentShape->GetSubTopicsGrowth() == kSubTopicsGrowthVertical) {
        const int32_t direction = static_cast<int32_t>(parentShape->GetSubTopicsVerticalGrowthDirection());
        if (direction == 1 || direction == 3)
            above = false;
        else if (direction == 2)
            above = true;
    }
    // A callout parent laid out as an org chart takes the stack route even when it shows no
    // sub-topics, which is why the stack rectangle is tested for being empty again before the last
    // correction.
    const bool subTopics = HasShownSubTopics(parent) || ((parent->GetTopicKind() & TopicKindsCallout) != 0 && parent->IsOrgChartTopic());
    float ref = 0.0f;
    if (subTopics) {
        if (CktMapViewTopicManager::GetSubTopicsAlignment(parent) == kSubTopicsAlignmentBottom) {
            float reachLeft = 0.0f;
            float reachRight = 0.0f;
            GetHorizontalSubTopicReach(parent, reachLeft, reachRight);
            ref = -pw / 2.0f + reachRight + CktMapViewMetrics::GetCollapseSignDistance() - pw;
        } else {
            // Half of what the stacks stick out beyond the parent, taken as equal on both sides: a
            // parent 80 wide over stacks 200 wide gives 60. A parent wider than its stacks gives
            // 0.
            ref = pw > pr.width ? 0.0f : pr.width / 2.0f - pw / 2.0f;
        }
    }
    const float hc = cw / 2.0f;
    CktSubTopicsShapeProperty* shape = callout->GetSubTopicsShapePropertyToRead();
    // Such a callout has the reach that faces its parent adjusted by half its own width, and this
    // must happen before xo, xs and x2 read the reaches.
    if (shape->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal &&
        CktMapViewTopicManager::GetSubTopicsAlignment(callout) == kSubTopicsAlignmentBottom) {
        if (ox >= 0.0f)
            left -= cw / 2.0f;
        else
            right += cw / 2.0f;
    }
    float ey = 0.0f;
    if (!labelParent && (callout->GetTopicKind() & TopicKindsCallout) != 0 && callout->IsOrgChartTopic() &&
        static_cast<int32_t>(shape->GetSubTopicsVerticalGrowthDirection()) == 1) {
        // When the callout goes above, oy gives back the height added earlier and ey carries the
        // same height. In yo and in the far edge limit the two cancel, so only the final position
        // changes, not the test for clearance.
        ey = ch;
        if (above)
            oy -= ch;
    }
    // Here across keeps the sign of ox and along follows the parent's side, the reverse of the
    // horizontal case.
    auto moveAcross = [&](float d) { ox += ox >= 0.0f ? d : -d; };
    auto moveAlong = [&](float d) { oy += above ? -d : d; };

    const float xo = ox >= 0.0f ? std::fabs(left) + 2.0f + pw / 2.0f + ref + hc - ox
                                : std::fabs(right) + 2.0f + pw / 2.0f + ref + hc + ox + e1 / 2.0f - e2 / 2.0f;
    const float yo = !above ? ph / 2.0f + 2.0f + std::fabs(aboveReach) + ch / 2.0f + ch - oy
                            : ph / 2.0f + 2.0f + std::fabs(below) + ch / 2.0f + ey + oy;
    if (!subTopics) {
        if (xo > 0.0f && yo > 0.0f) {
            if (yo > xo)
                moveAcross(xo);
            else
                moveAlong(yo);
        }
    } else if (xo > 0.0f && yo <= 0.0f) {
        moveAcross(xo);
    } else if (xo > 0.0f && yo > 0.0f) {
        // xs is the sideways move that clears only the parent, without ref. The larger xo is used
        // only when both y2 and x2 say that the subtree would meet the stacks.
        const float xs = ox >= 0.0f ? std::fabs(left) + 2.0f + pw / 2.0f + hc - ox : std::fabs(right) + 2.0f + pw / 2.0f + hc + ox;
        float y2;
        if (above) {
            const float m = std::min(oy, std::fabs(below) - ch / 2.0f - ph / 2.0f);
            y2 = std::fabs(cs.GetMaxY()) / 2.0f + std::fabs(cs.GetMinY()) + 2.0f - ph / 2.0f + (oy >= 0.0f ? m : -m);
        } else {
            const float m = std::max(oy, std::fabs(aboveReach) + ch + ch / 2.0f - ph / 2.0f);
            y2 = pr.GetMinY() + 2.0f + cs.GetMaxY() + m;
        }
        const float x2 = std::fabs(cs.GetMinX()) / 2.0f + std::fabs(right) + 2.0f + x0 + (ox >= 0.0f ? ox : -ox);
        if (y2 > 0.0f && x2 > 0.0f)
            moveAcross(xo);
        else if (xs > 0.0f)
            moveAcross(xs);
    }
    // Never across the parent's far edge.
    if (above)
        oy = std::min(oy, -(std::fabs(below) - ch / 2.0f - ph / 2.0f + ey));
    else
        oy = std::max(oy, std::fabs(aboveReach) + ch + ch / 2.0f - ph / 2.0f);
    // Still among the parent's sub-topics: out along the axis that needs the shorter move. The
    // anchor puts the callout's centre at oy, or one height higher when it goes down or hangs
    // from a free-floating topic.
    if (subTopics && !own->GetSubTopicsRect().IsEmpty()) {
        const bool raised = callout->GetTopicSide() == 3 || labelParent;
        CktFloatRect placed = cs;
        placed.Offset(x0 + hc + ox, -ph / 2.0f + ch / 2.0f + oy - (raised ? ch : 0.0f));
        float dx = 0.0f;
        float dy = 0.0f;
        CktMapViewLayoutManagerSupport::GetCalloutIntrusion(placed, own->GetSubTopicsRect(), ox >= 0.0f, !above, dx, dy);
        if (dx > 0.0f && dx < dy)
            moveAcross(dx);
        else if (dy > 0.0f)
            moveAlong(dy);
    }
    // Going down, the subtree's own top is subtracted, so its upper edge lands on the anchor line
    // wherever the subtree rectangle began. Going up, the rectangle is shifted as it is.
    if (above)
        cs.Offset(x0 + hc + ox, -ph / 2.0f + ch / 2.0f + oy);
    else
        cs.Offset(x0 + hc + ox, -ph / 2.0f + ch / 2.0f - cs.GetMinY() + oy);
    result.Union(cs);
}

// Moves a summary topic outside the outline of its boundary and adds its subtree to rect. The
// outward axis depends on the containing topic's summary side: 2 and 3 for up and down, 0 and 1
// for left and right. Without a summary or a containing topic, neither offset nor rect changes.
void CktMapViewLayoutManager::PlaceSummaryTopic(CktBoundary* boundary, CktFloatRect& rect, CktFloatPoint& offset)
{
    CktTopic* summary = boundary->GetSummaryTopic();
    CktTopic* containing = boundary->GetContainingTopic();
    if (summary == nullptr || containing == nullptr)
        return;
    const CktTopicMapViewCache* record = GetRecord(summary);
    const float w = record->m_measuredSize.width;
    const float h = record->m_measuredSize.height;
    CktFloatRect ss = record->m_subtreeRect;
    std::vector<CktFloatPoint> outline;
    const CktFloatRect br = m_pController->GetBoundaryManager()->BuildBoundaryOutline(boundary, outline);
    const uint32_t side = containing->GetSummaryTopicSide();
    if (side == 2 || side == 3) {
        float below = 0.0f;
        float above = 0.0f;
        GetVerticalReach(summary, below, above);
        // With no reach in either direction there is nothing to keep clear, so the offset stays
        // and the summary adds no space.
        if (below == 0.0f && above == 0.0f)
            return;
        // The outline is remembered only during a layout run, so measuring outside one leaves the
        // list untouched.
        if (m_inLayout)
            m_summaryOutlines.emplace_back(boundary, br);
        if (side == 2) {
            // Acts as a limit, so a summary the user dragged farther out stays there. With a reach
            // of 60, h 20 and an outline 100 high the limit is -(60 + 10 - 50) = -20: an offset of
            // -5 becomes -20, while -40 is kept.
            offset.y = std::min(offset.y, -(std::fabs(below) + h / 2.0f - br.height / 2.0f));
            ss.Offset(offset.x, offset.y + h / 2.0f - br.height / 2.0f);
        } else {
            offset.y = std::max(offset.y, std::fabs(above) + h + h / 2.0f - br.height / 2.0f);
            ss.Offset(offset.x, offset.y + h / 2.0f - br.height / 2.0f - ss.GetMinY());
        }
    } else if ((side == 0 || side == 1) && summary->IsTopicVertical()) {
        float left = 0.0f;
        float right = 0.0f;
        GetHorizontalReach(summary, left, right);
        if (left == 0.0f && right == 0.0f)
            return;
        if (m_inLayout)
            m_summaryOutlines.emplace_back(boundary, br);
        if (side == 1) {
            // Unlike the vertical sides, the stored x offset is replaced outright: a left reach of
            // 15 always gives 17.
            offset.x = std::fabs(left) + 2.0f;
            ss.Offset(offset.x + w / 2.0f - br.width / 2.0f, offset.y);
        } else {
            offset.x = -(std::fabs(right) + 2.0f);
            ss.Offset(offset.x + w / 2.0f - br.width / 2.0f - ss.GetMaxX(), offset.y);
        }
    }
    // A summary on side 0 or 1 that is not vertical arrives here with its offset and rectangle
    // unshifted.
    rect.Union(ss);
}

// Searches depth first by identity through sub-topics and floating topics, visible or not. It
// keeps no list of visited topics, so the collections must form a tree.
bool CktMapViewLayoutManager::ContainsTopic(CktTopicCollection* topics, CktTopic* topic)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* member = topics->GetNext(position);
        if (member == topic || ContainsTopic(member->GetSubTopicsToRead(), topic) || ContainsTopic(member->GetFloatingTopicsToRead(), topic))
            return true;
    }
    return false;
}

// The single way in which the methods below shift a topic. The union it fills while arranging is
// thrown away; what callers rely on is the refreshed record, which PushFreeFloatingTopicOffCentral
// reads again between moves, and the updated bounds.
void CktMapViewLayoutManager::MoveFloatingTopic(CktTopic* topic, float dx, float dy, CktFloatRect& bounds)
{
    MoveTopicBy(topic, dx, dy);
    CktFloatRect accumulator;
    ArrangeTopic(topic, accumulator, bounds, true, true);
    // The rectangle queries of the free-place search skip what lies outside the central topic's
    // outer rectangle: it takes in the topic's new place, so that later topics keep clear of it.
    if (CktTopic* central = m_pController->GetCentralTopic())
        GetRecord(central)->m_outerRect.Union(GetRecord(topic)->m_outerRect);
}

// One topic a free-place search can meet: the walk of a rectangle query skips the topic's tree
// (up to `end`) when the rectangle misses `outer`, and meets the topic when it overlaps `bounds`.
struct CktMapViewLayoutManager::SktPlaceObstacles {
    struct Entry {
        CktTopic* topic;
        CktFloatRect outer;
        CktFloatRect bounds;
        size_t end;
    };
    std::unordered_set<CktTopic*> waiting;
    std::vector<Entry> entries;

    // The first topic the query over the rectangle meets, as CollectObjectsInRect orders them.
    CktTopic* FindIn(const CktFloatRect& rect) const
    {
        // Entries lie in walk order with a topic's whole tree directly behind it, so jumping to
        // end skips that tree in one step. end is larger than the entry's own index once
        // collecting is finished, which guarantees progress.
        for (size_t index = 0; index < entries.size();) {
            const Entry& entry = entries[index];
            if (!entry.outer.Intersects(rect)) {
                index = entry.end;
                continue;
            }
            if (entry.topic != nullptr && entry.bounds.Intersects(rect))
                return entry.topic;
            ++index;
        }
        return nullptr;
    }
};

// The walk of CollectTopicTreeInRect, made once: nothing moves while a place is searched for.
// Topics still waiting for their place, and everything below them, are no obstacle.
void CktMapViewLayoutManager::CollectPlaceObstacles(CktTopic* topic, SktPlaceObstacles& obstacles)
{
    if (topic == nullptr || obstacles.waiting.count(topic) != 0)
        return;
    const bool shown = m_pController->IsTopicVisible(topic, false);
    // A hidden topic drops out with its whole tree. The central topic is the exception: it gets an
    // entry without a topic, which is no obstacle itself but lets the walk reach its children.
    if (!shown && topic != m_pController->GetCentralTopic())
        return;
    // Kept as an index and not a reference, because the recursive calls append to the vector and
    // may move its storage.
    const size_t index = obstacles.entries.size();
    obstacles.entries.push_back({shown ? topic : nullptr, m_pController->GetTopicViewCache(topic)->m_outerRect,
                                 shown ? m_pController->GetObjectBounds(topic) : CktFloatRect(), 0});
    // Floating topics are collected before sub-topics. The order matters: the first obstacle met
    // decides which new candidates are offered.
    if (AreFloatingTopicsShown(topic))
        CollectPlaceObstacleList(topic->GetFloatingTopicsToRead(), obstacles);
    if (!m_pController->IsTopicCollapsedInView(topic))
        CollectPlaceObstacleList(topic->GetSubTopicsToRead(), obstacles);
    obstacles.entries[index].end = obstacles.entries.size();
}

void CktMapViewLayoutManager::CollectPlaceObstacleList(CktTopicCollection* topics, SktPlaceObstacles& obstacles)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        if (!m_pController->IsTopicHiddenInView(topic))
            CollectPlaceObstacles(topic, obstacles);
    }
}

// Best-first search for a free place near the present one. The nearest untried rectangle is
// tested; if something is in the way, it is replaced by up to four rectangles that just touch the
// obstacle. The topic should be in pending, since a visible topic outside it could be met as its
// own obstacle.
void CktMapViewLayoutManager::PlaceFloatingTopic(CktTopic* topic, CktTopicCollection& pending, CktFloatRect& bounds)
{
    using CktMapViewLayoutManagerSupport::SktCandidateRectStruct;
    const bool preview = m_pController->IsPreviewView();
    CktFloatRect start = GetRecord(topic)->m_outerRect;
    const float margin = preview ? 50.0f : 4.0f;
    // The margin is part of the rectangle being moved, so a free place already includes the gap to
    // its neighbours. It drops out of the final shift, which is the difference between two equally
    // inflated rectangles.
    start.Inflate(margin, margin);
    const CktFloatPoint centre{start.GetMidX(), start.GetMidY()};
    CktMapViewLayoutManagerSupport::CktCandidateQueue candidates(centre);
    // A preview may only push upwards, so each step offers a single candidate; otherwise all four
    // directions are open.
    candidates.Push({start, preview ? 4u : 15u});
    // A candidate met again (same place, same directions) would find the same obstacle and
    // offer the same candidates again: it is looked at once.
    std::set<CktMapViewLayoutManagerSupport::CktCandidateKey> offered;
    if (std::isfinite(start.x) && std::isfinite(start.y))
        offered.emplace(start.x, start.y, preview ? 4u : 15u);
    // The same topics as CollectObjectsInRect walks, in its order.
    SktPlaceObstacles obstacles;
    CktMapViewLayoutManagerSupport::CollectTopicsWithin(&pending, obstacles.waiting);
    CollectPlaceObstacles(m_pController->GetCentralTopic(), obstacles);
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    // Callouts of relationships hang from the relationship and not from a topic, so the walk from
    // the central topic does not meet them.
    if (relationships != nullptr && !m_pController->AreRelationshipsHidden() && !m_pController->AreCalloutTopicsHidden()) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (m_pController->IsRelationshipVisible(relationship, false))
                CollectPlaceObstacleList(relationship->GetFloatingTopicsToRead(), obstacles);
        }
    }
    if (m_pController->GetDocument() != nullptr) {
        CktTopic* central = m_pController->GetCentralTopic();
        // A copy: the walk may ask for them again.
        for (CktBoundary* boundary : std::vector<CktBoundary*>(GetDocumentBoundaries())) {
            CktTopic* summary = boundary->GetSummaryTopic();
            if (summary == nullptr || boundary->GetContainingTopic() == central || !m_pController->IsBoundaryVisible(boundary, false))
                continue;
            // Wrapping the summary in a collection of one sends it through the same hidden and
            // waiting checks as other topics.
            CktTopicCollection one;
            one.AddTail(summary);
            CollectPlaceObstacleList(&one, obstacles);
        }
    }
    const auto offer = [&](const CktFloatRect& rect, uint32_t directions) {
        // (A place that is not a number could not be ordered among the others.)
        const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y);
        // Candidates that are not finite bypass the record of offered places, so nothing but the
        // step bound limits them.
        if (!finite || offered.emplace(rect.x, rect.y, directions).second)
            candidates.Push({rect, directions});
    };
    // Every obstacle pushes the candidates beyond it, so the search ends; the bound only guards
    // against maps that are not laid out.
    for (int step = 0; step < 100000 && !candidates.IsEmpty(); ++step) {
        const SktCandidateRectStruct candidate = candidates.Pop();
        CktFloatRect inner = candidate.rect;
        // A new candidate shares an edge with the obstacle that produced it. Shrinking it slightly
        // keeps rounding from reporting that same obstacle again.
        inner.Inflate(-0.05f, -0.05f);
        CktTopic* obstacle = obstacles.FindIn(inner);
        if (obstacle == nullptr) {
            const float dx = candidate.rect.x - start.x;
            const float dy = candidate.rect.y - start.y;
            // When the starting place is free, the topic is not rearranged at all. If the search
            // runs out of candidates or steps, the topic likewise stays where it was.
            if (dx != 0.0f || dy != 0.0f)
                MoveFloatingTopic(topic, dx, dy, bounds);
            return;
        }
        const CktFloatRect b = GetObjectBounds(obstacle);
        const CktFloatRect& k = candidate.rect;
        // Each move keeps the other coordinate and gives up the opposite direction, so a candidate
        // cannot bounce between two obstacles: 15 going up becomes 7, and 7 going right becomes 5.
        // A rectangle from y 10 to 40 over an obstacle starting at 20 is offered from -10 to 20.
        // At equal distance the order of these four tests decides.
        if ((candidate.directions & 4) != 0)
            offer(CktFloatRect(k.x, b.GetMinY() - k.height, k.width, k.height), candidate.directions & ~8u);
        if ((candidate.directions & 1) != 0)
            offer(CktFloatRect(b.GetMaxX(), k.y, k.width, k.height), candidate.directions & ~2u);
        if ((candidate.directions & 8) != 0)
            offer(CktFloatRect(k.x, b.GetMaxY(), k.width, k.height), candidate.directions & ~4u);
        if ((candidate.directions & 2) != 0)
            offer(CktFloatRect(b.GetMinX() - k.width, k.y, k.width, k.height), candidate.directions & ~1u);
    }
}

void CktMapViewLayoutManager::PushFreeFloatingTopicsOffCentral(CktFloatRect& bounds)
{
    CktTopic* central = m_pController->GetCentralTopic();
    CktDocument* document = m_pController->GetDocument();
    // Map part documents are left alone, while a view without a document is still processed.
    if (central == nullptr || (document != nullptr && document->IsMapPartDocument()))
        return;
    CktTopicCollection* floating = central->GetFloatingTopicsToRead();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = floating->GetNext(position);
        // Only label topics without an offset priority are pushed; the others keep their place
        // even if they overlap the central topic.
        if ((topic->GetTopicKind() & TopicKindLabel) != 0 &&
            topic->GetOffsetPropertyToRead()->GetOffsetPriority() == CktOffsetProperty::NoOffsetPriority)
            PushFreeFloatingTopicOffCentral(topic, bounds);
    }
}

// Works in three stages, each reading the record as the previous move left it: the topic's own
// rectangle leaves the central one, then its whole tree leaves the centre line, then its reach is
// cleared on the topic's side. The central topic must exist.
void CktMapViewLayoutManager::PushFreeFloatingTopicOffCentral(CktTopic* topic, CktFloatRect& bounds)
{
    CktTopic* central = m_pController->GetCentralTopic();
    CktFloatRect c = GetRecord(central)->m_topicRect;
    // The 4.0 gap is built into the rectangle, so the comparisons below need no margin of their
    // own.
    c.Inflate(4.0f, 4.0f);
    const float cx = c.GetMidX();
    const CktTopicMapViewCache* record = GetRecord(topic);
    // Tested with the outer rectangle, since sub-topics may overlap the central topic even when
    // the topic itself does not.
    if (!c.Intersects(record->m_outerRect))
        return;
    const uint32_t side = topic->GetTopicSide();
    if (c.Intersects(record->m_topicRect)) {
        const CktFloatRect& fr = record->m_topicRect;
        if (topic->IsTopicHorizontal())
            MoveFloatingTopic(topic, side == 1 ? c.GetMaxX() - fr.GetMinX() : c.GetMinX() - fr.GetMaxX(), 0.0f, bounds);
        else
            MoveFloatingTopic(topic, 0.0f, side == 2 ? c.GetMinY() - fr.GetMaxY() : c.GetMaxY() - fr.GetMinY(), bounds);
    }
    // Keeps the tree from straddling the central topic's middle: an anchor at or right of 0 has
    // its left edge brought to cx, one left of 0 its right edge. This shift is horizontal whatever
    // the topic's side.
    if (record->m_anchorPoint.x >= 0.0f) {
        if (cx >= record->m_outerRect.GetMinX())
            MoveFloatingTopic(topic, cx - record->m_outerRect.GetMinX(), 0.0f, bounds);
    } else if (record->m_outerRect.GetMaxX() >= cx) {
        MoveFloatingTopic(topic, cx - record->m_outerRect.GetMaxX(), 0.0f, bounds);
    }
    float below = 0.0f;
    float above = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    GetVerticalReach(topic, below, above);
    GetHorizontalReach(topic, left, right);
    // Copied only after the moves above, so that the switch measures from the place they produced.
    const CktFloatPoint anchor = record->m_anchorPoint;
    const CktFloatRect& fr = record->m_topicRect;
    switch (side) {
    case 1: {
        // v is the innermost x the topic reaches. With the central edge at 104, the anchor at 120
        // and a left reach of 30, v is 90 and the topic moves right by 14. The other sides mirror
        // this on their own axis.
        const float v = anchor.x - std::fabs(left);
        if (c.GetMaxX() > v)
            MoveFloatingTopic(topic, c.GetMaxX() - v, 0.0f, bounds);
        break;
    }
    case 0: {
        const float v = std::fabs(right) + anchor.x + (central->IsTopicVertical() ? fr.width : 0.0f);
        if (v > c.GetMinX())
            MoveFloatingTopic(topic, c.GetMinX() - v, 0.0f, bounds);
        break;
    }
    case 2: {
        const float v = anchor.y + std::fabs(below);
        if (v > c.GetMinY())
            MoveFloatingTopic(topic, 0.0f, c.GetMinY() - v, bounds);
        break;
    }
    case 3: {
        // The topic's height is taken off as well as the reach, so a topic below the central one
        // is cleared from one height above its anchor.
        const float v = anchor.y - std::fabs(above) - fr.height;
        if (c.GetMaxY() > v)
            MoveFloatingTopic(topic, 0.0f, c.GetMaxY() - v, bounds);
        break;
    }
    default:
        break;
    }
}
