/*
 * Works out the size of each topic and of the subtree around it. Measuring is recursive: a topic's
 * own size comes first, then its children are measured, stacked on its two sides and united with
 * its callouts, boundary and summary topic. The results stay in the topic's view cache record,
 * where the parent's stacking and the reach queries read them, so a topic has to be measured
 * before either. Coordinates are relative to the topic: its own rectangle runs from (-W, -H) to
 * the origin, while the central topic's subtree is centred on the origin. Side numbers are 0 left,
 * 1 right, 2 above and 3 below.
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
#include "CktUnitAttribute.h"
#include "CktViewCache.h"
#include "CktVisibleTopicsIterator.h"
#include "CktXmlFloatAttribute.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <utility>
#include <vector>

// ---- measure pass

void CktMapViewLayoutManager::Measure(CktTopic* topic, CktTopicMapViewCache* record)
{
    // A caller that already has the record passes it in, and null makes GetRecord supply it. A
    // record whose measure is still kept ends the call here, so the recursion does not descend
    // into branches that are already measured.
    record = GetRecord(topic, record);
    if (IsMeasureKept(record))
        return;
    MeasureOriented(topic, topic->IsTopicHorizontal(), record);
    // Sizes set outside a layout leave nothing to keep.
    if (!m_inLayout)
        InvalidateLayout();
}

// Answers the topic's own size without children, callouts or boundary. The size is computed again
// when the content or the size is marked dirty, and otherwise taken from the record.
CktFloatSize CktMapViewLayoutManager::GetTopicSize(CktTopic* topic, CktTopicMapViewCache* record)
{
    record = GetRecord(topic, record);
    if (record->m_contentDirty == 0 && !record->IsSizeDirty())
        return record->m_measuredSize;
    // This record is about to become clean, so it no longer holds that all sizes are marked. Both
    // flags are dropped so that a later request to mark everything is not taken as already done.
    m_allSizesMarked = m_allTextSizesMarked = false;
    CktMapViewTopicManager* topics = m_pController->GetTopicManager();
    topics->MeasureContent(topic, record->m_contentSize);
    CktFloatSize right;
    CktFloatSize left;
    topics->MeasureRightExtension(topic, right);
    topics->MeasureLeftExtension(topic, left);
    record->SetFirstSideExtension(right);
    record->SetSecondSideExtension(left);
    record->DropExtrasWhenUnused();
    CktFloatMargin margins;
    GetStructureMargins(topic, margins);
    record->m_structureMargins = margins;
    // The side extensions widen the topic but do not add to its height. With margins of 2 on each
    // side, content 30 wide and extensions of 4 and 0, the width is 38.
    record->m_measuredSize.width = margins.left + margins.right + record->m_contentSize.width + right.width + left.width;
    record->m_measuredSize.height = margins.top + margins.bottom + record->m_contentSize.height;
    // The marks are cleared only after the size has been stored, since they are what the check at
    // the top relies on to return the stored value.
    record->m_contentDirty = 0;
    record->SetSizeDirty(false);
    return record->m_measuredSize;
}

// Measures with a given orientation instead of the topic's own. It goes straight to
// MeasureOriented, so a kept measure does not stop it and the topic is measured again.
void CktMapViewLayoutManager::MeasureHorizontal(CktTopic* topic)
{
    MeasureOriented(topic, true, nullptr);
}

void CktMapViewLayoutManager::MeasureVertical(CktTopic* topic)
{
    MeasureOriented(topic, false, nullptr);
}

// Builds the subtree rectangle of a topic in steps that depend on their order: own box, lower
// extension, sub-topic stacks, callouts, then the boundary around all of it. Each step unites its
// area with what is there, so a step moved earlier would miss the areas added after it.
void CktMapViewLayoutManager::MeasureOriented(CktTopic* topic, bool horizontal, CktTopicMapViewCache* record)
{
    record = GetRecord(topic, record);
    ++m_work.measured;
    const CktFloatSize size = GetTopicSize(topic, record);
    const float W = size.width;
    const float H = size.height;
    const bool central = CktLayoutPasses::IsCentral(topic);
    CktTopicCollection first;   // right (lower)
    CktTopicCollection second;  // left (upper)
    CktMapViewTopicManager::CollectBothSides(topic, m_pController, horizontal, first, second);
    if (central)
        KeepMainSides(topic, horizontal, first, second);
    const bool hasChildren = first.GetCount() > 0 || second.GetCount() > 0;

    CktFloatRect subtree = central ? CktFloatRect() : CktFloatRect(-W, -H, W, H);
    // This copy is taken before the lower extension and the stacks are added, so it covers the
    // topic's box and later its callouts, and nothing else. ComputeReach reads it for callouts.
    // For the central topic it stays an empty rectangle.
    CktFloatRect withCallouts = subtree;
    float minimum = 0.0f;
    if (central && !IsMapPart()) {
        CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
        minimum = structure != nullptr ? CktLayoutPasses::ValueOrZero(structure->m_minimumMainTopicsHeight) : 0.0f;
    }
    const CktFloatMargin lower = m_pController->GetTopicManager()->GetLowerExtension(topic, subtree);
    subtree = CktFloatRect(subtree.x - lower.left, subtree.y - lower.top, subtree.width + lower.left + lower.right,
                           subtree.height + lower.top + lower.bottom);

    CktFloatRect r;
    CktFloatRect l;
    // A collapsed topic leaves both stacks empty, so its subtree is its own box with extension,
    // callouts and boundary.
    if (!m_pController->IsTopicCollapsedInView(topic)) {
        r = MeasureSubTopics(topic, first, true, minimum, minimum);
        l = MeasureSubTopics(topic, second, true, minimum, minimum);
        // Both sides are stacked as if they lay right of or below the topic, and the second is
        // then mirrored to the other side. With W 30 and a stack at x 10 that is 50 wide, x
        // becomes -90: the stack ends at -40, again 10 away from the topic's edge at -30.
        if (!central && !l.IsEmpty()) {
            if (horizontal)
                l.x = -(l.x + W + l.width);
            else
                l.y = -(l.y + H + l.height);
        }
        if (hasChildren) {
            if (!r.IsEmpty())
                subtree.Union(r);
            if (!l.IsEmpty())
                subtree.Union(l);
        } else if (!central) {
            // Room for external topic data is kept just for a topic with no children to show,
            // where no stack takes up that space.
            CktFloatRect area = GetExternalTopicArea(topic);
            if (!area.IsEmpty()) {
                if (horizontal)
                    area.Offset(-area.width, -area.height);
                else
                    area.Offset(-area.width / 2.0f, 0.0f);
                subtree.Union(area);
            }
        }
    }
    CktFloatRect stacks = r;
    stacks.Union(l);
    // The stacks are stored before the boundary is measured, because MeasureBoundary reads them
    // back to find the length of a summary bracket.
    record->SetSubTopicsRect(stacks);

    if (central) {
        // Half of the central topic's width already lies on each side of the centre, so a stack
        // adds what goes beyond that half. With W 40 and stacks 100 and 15 wide, the width is 40 +
        // 80 + 0 = 120, centred from -60 to 60. This replaces the rectangle united so far.
        const float width = W + std::max(0.0f, r.width - W / 2.0f) + std::max(0.0f, l.width - W / 2.0f);
        const float height = std::max({H, r.height, l.height});
        subtree = CktFloatRect(-width / 2.0f, -height / 2.0f, width, height);
        // Labels of the central topic are measured so that their records are filled, but the
        // rectangle they cover is not added to the subtree.
        if (!m_pController->AreLabelTopicsHidden())
            MeasureFloatingTopics(*topic->GetFloatingTopicsToRead(), horizontal);
        record->m_topicWithCalloutsRect = withCallouts;
    } else {
        if (!m_pController->AreCalloutTopicsHidden()) {
            const CktFloatRect callouts = MeasureFloatingTopics(*topic->GetFloatingTopicsToRead(), horizontal);
            if (!callouts.IsEmpty()) {
                // Callouts enlarge both rectangles: the subtree, which keeps neighbours away, and
                // the topic-with-callouts rectangle, which tells how far the callouts alone reach.
                subtree.Union(callouts);
                withCallouts.Union(callouts);
            }
        }
        record->m_topicWithCalloutsRect = withCallouts;
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        if (CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr) {
            // The summary topic is added before the padding, so the padding surrounds it together
            // with the topics.
            MeasureBoundary(boundary, subtree);
            if (horizontal)
                GetBoundaryPaddingHorizontal(boundary, subtree);
            else
                GetBoundaryPaddingVertical(boundary, subtree);
        }
    }
    record->m_subtreeRect = subtree;
    // The stamp and the layout number record when this measure was made. They are written last,
    // after the children and the rectangles, so that the record is complete once it is marked.
    record->m_measureStamp = m_stamp;
    record->m_measureLayout = m_layoutSerial;
    // Earlier arrangement and placement were based on the old rectangles, so their stamps are
    // cleared. A placement stamp of zero also keeps GetReach from marking its values as known.
    record->ClearArrangedStamps();
    record->m_placementStamp = 0;
}

CktFloatRect CktMapViewLayoutManager::MeasureSubTopics(CktTopic* parent, CktTopicCollection& topics, bool stack, float verticalMinimum,
                                                       float horizontalMinimum)
{
    // An empty side answers an empty rectangle, which MeasureOriented checks for before mirroring
    // or uniting it.
    if (topics.GetCount() == 0)
        return CktFloatRect();
    // The lists hold only shown topics (CollectBothSides): each is shown ignoring collapse too.
    std::vector<CktTopicMapViewCache*> records;
    records.reserve(topics.GetCount());
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        CktTopicMapViewCache* record = GetRecord(topic);
        // This is the step down into the children: each one is fully measured before the stack is
        // built, because the stack needs the extents of their subtrees.
        Measure(topic, record);
        const CktOffsetProperty* offset = topic->GetOffsetPropertyToRead();
        // The horizontal offset loses its sign because both sides are stacked as if they lay on
        // the right. Main topics keep this offset when stacked, whereas for other topics the
        // stacking overwrites it.
        record->m_offsetFromParent = CktFloatPoint{std::fabs(offset->GetCX()), offset->GetCY()};
        // Records are added in list order, since LayOutSlots pairs topics and records by index.
        records.push_back(record);
    }
    if (!stack)
        return CktFloatRect();
    return StackTopics(parent, topics, records, verticalMinimum, horizontalMinimum);
}

void CktMapViewLayoutManager::MeasureBoundary(CktBoundary* boundary, CktFloatRect& subtree)
{
    CktTopic* summary = boundary->GetSummaryTopic();
    // Without a visible summary topic the boundary needs no room beyond the padding that the
    // caller adds afterwards.
    if (summary == nullptr || !m_pController->IsTopicVisible(summary, true))
        return;
    const CktFloatSize size = GetTopicSize(summary);
    CktTopic* containing = boundary->GetContainingTopic();
    CktFloatPoint offset;
    // The side decides a first offset for the summary topic, which depends on its size and is
    // stored before its subtree is measured. Without a containing topic the value 4 matches no
    // case and the offset stays as constructed.
    switch (containing != nullptr ? containing->GetSummaryTopicSide() : 4u) {
    case 0:
        offset = CktFloatPoint{-2.0f, size.height / 2.0f - 1.75f};
        break;
    case 1:
        offset = CktFloatPoint{2.0f, size.height / 2.0f - 2.0f};
        break;
    case 2:
        offset = CktFloatPoint{size.width / 2.0f, -2.0f};
        break;
    case 3:
        offset = CktFloatPoint{size.width / 2.0f, size.height + 2.0f};
        break;
    default:
        break;
    }
    GetRecord(summary)->m_offsetFromParent = offset;
    CktTopicCollection one;
    one.AddTail(summary);
    const CktFloatRect rect = MeasureFloatingTopics(one, summary->IsTopicHorizontal());
    // A copy from before the summary topic is added: the distance to the outline is taken from the
    // topics inside it, and must not grow with the summary topic itself.
    const CktFloatRect around = subtree;
    subtree.Union(rect);

    // Room for the summary topic where the arrange pass hangs it: beyond the outline, which lies
    // up to its margin and half its line (and a summary bracket) past the topics, on the
    // containing topic's centre line, or anywhere along a summary bracket.
    const uint32_t side = containing != nullptr ? containing->GetSummaryTopicSide() : 4u;
    // This also covers a missing containing topic, which gives side 4, so the containing topic can
    // be used freely below.
    if (side > 3)
        return;
    const CktTopicMapViewCache* record = GetRecord(containing);
    const float w = record->m_measuredSize.width;
    const float h = record->m_measuredSize.height;
    const bool bracket = IsSummaryBoundary(boundary);
    const float beyond = 2.5f + CktUnitAttribute::Bounded(boundary->GetLineStyleProperty()->m_lineWidth.Get()) / 2.0f + (bracket ? 4.25f : 0.0f);
    CktFloatRect spread(-w, -h, w, h);
    if (bracket)
        spread.Union(record->GetSubTopicsRect());
    const bool across = side == 0 || side == 1;
    // The two points are the ends of the stretch where the summary topic may hang. Without a
    // bracket both are the same point on the containing topic's centre line, and with one they are
    // the ends of the topic and its stacks.
    CktFloatPoint first;
    CktFloatPoint last;
    if (across) {
        first.x = last.x = side == 1 ? around.GetMaxX() + beyond : around.GetMinX() - beyond;
        first.y = bracket ? spread.GetMinY() : -h / 2.0f;
        last.y = bracket ? spread.GetMaxY() : -h / 2.0f;
    } else {
        first.y = last.y = side == 3 ? around.GetMaxY() + beyond : around.GetMinY() - beyond;
        first.x = bracket ? spread.GetMinX() : -w / 2.0f;
        last.x = bracket ? spread.GetMaxX() : -w / 2.0f;
    }
    // Uniting the summary subtree at both ends also covers the positions between them, as a
    // rectangle holding both ends spans the whole stretch.
    subtree.Union(GetSummarySubtreeAt(summary, first));
    subtree.Union(GetSummarySubtreeAt(summary, last));
}

void CktMapViewLayoutManager::GetBoundaryPaddingHorizontal(CktBoundary* boundary, CktFloatRect& subtree)
{
    // Padding above and below is 1 for a summary bracket and 5 for other boundaries. At the left
    // and right it is 5, except on the edge facing the parent, which gets none. A plain boundary
    // on the right side turns (-20, -10, 60, 20) into (-20, -15, 65, 30).
    const float across = IsSummaryBoundary(boundary) ? 1.0f : 5.0f;
    CktTopic* containing = boundary->GetContainingTopic();
    const uint32_t side = containing != nullptr ? containing->GetTopicSide() : 4u;
    const float before = side == 1 ? 0.0f : 5.0f;
    const float after = side == 0 ? 0.0f : 5.0f;
    subtree = CktFloatRect(subtree.x - before, subtree.y - across, subtree.width + before + after, subtree.height + 2.0f * across);
}

void CktMapViewLayoutManager::GetBoundaryPaddingVertical(CktBoundary* boundary, CktFloatRect& subtree)
{
    // The same rule turned by a quarter: a topic below its parent gets no padding above, and one
    // above its parent gets none below. Without a containing topic both edges are padded.
    const float across = IsSummaryBoundary(boundary) ? 1.0f : 5.0f;
    CktTopic* containing = boundary->GetContainingTopic();
    const uint32_t side = containing != nullptr ? containing->GetTopicSide() : 4u;
    const float above = side == 3 ? 0.0f : 5.0f;
    const float below = side == 2 ? 0.0f : 5.0f;
    subtree = CktFloatRect(subtree.x - across, subtree.y - above, subtree.width + 2.0f * across, subtree.height + above + below);
}

CktFloatRect CktMapViewLayoutManager::GetExternalTopicArea(CktTopic* topic)
{
    CktDocument* document = m_pController->GetDocument();
    if (document == nullptr || m_pController->IsTopicCollapsedInView(topic))
        return CktFloatRect();
    // Nothing is reserved unless the topic has external data. The area is placed at the origin,
    // and MeasureOriented moves it to where it belongs.
    if (CktTopicCache::GetExternalTopicData(topic) == 0)
        return CktFloatRect();
    return CktFloatRect(0.0f, 0.0f, 25.0f, 8.0f);
}

namespace CktLayoutPasses {
bool AnyShown(CktView* view, CktTopicCollection* topics)
{
    // One visible topic is enough, so the walk ends at the first.
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;)
        if (view->IsTopicVisible(topics->GetNext(position), true))
            return true;
    return false;
}
}  // namespace CktLayoutPasses

void CktMapViewLayoutManager::GetReach(CktTopic* topic, bool floating, bool alongY, float& first, float& second,
                                       CktTopicMapViewCache* record)
{
    // The reach over sub-topics is kept in the record once computed, while the reach over floating
    // topics is worked out on each call. Bit 1 and slots 0 and 1 belong to the vertical pair, bit
    // 2 and slots 2 and 3 to the horizontal one.
    if (!floating) {
        record = GetPlacedRecord(topic, record);
        const uint8_t known = alongY ? 1 : 2;
        const size_t at = alongY ? 0 : 2;
        if ((record->m_reachKnown & known) == 0) {
            ComputeReach(topic, false, alongY, first, second, record);
            record->SetSubTopicReach(at, first);
            record->SetSubTopicReach(at + 1, second);
            // The values are marked as known only when the record has been placed. Otherwise they
            // are still answered but computed again next time, since the sides they depend on may
            // change.
            record->m_reachKnown |= record->m_placementStamp != 0 ? known : 0;
            return;
        }
        first = record->GetSubTopicReach(at);
        second = record->GetSubTopicReach(at + 1);
        return;
    }
    ComputeReach(topic, true, alongY, first, second, record);
}

void CktMapViewLayoutManager::ComputeReach(CktTopic* topic, bool floating, bool alongY, float& first, float& second,
                                           const CktTopicMapViewCache* record)
{
    // Both values start at zero, which is also the answer when no topic of the requested kind is
    // shown.
    first = second = 0.0f;
    CktTopicCollection* topics = floating ? topic->GetFloatingTopicsToRead() : topic->GetSubTopicsToRead();
    if (!CktLayoutPasses::AnyShown(m_pController, topics))
        return;
    if (record == nullptr)
        record = GetRecord(topic);
    const CktFloatRect& S = record->m_subtreeRect;
    const float W = record->m_measuredSize.width;
    const float H = record->m_measuredSize.height;
    const bool horizontal = topic->IsTopicHorizontal();
    // Across the growth direction the subtree rectangle holds the answer. The topic's box runs
    // from -H to 0, so with H 10 and a subtree from -30 to 12 it reaches 12 below and 20 above the
    // topic.
    if (alongY && horizontal) {
        first = std::fabs(S.GetMaxY());
        second = std::fabs(H + S.GetMinY());
        return;
    }
    // The same for a vertical topic, whose box runs from -W to 0. With W 20 and a subtree from -50
    // to 25 the reach is 30 to the left and 25 to the right.
    if (!alongY && !horizontal) {
        first = std::fabs(S.GetMinX()) - W;
        second = std::fabs(S.GetMaxX());
        return;
    }
    // Callouts take their side from their own growth, not from where they hang: along the
    // growth axis their reach is read from the topic-with-callouts rectangle.
    const CktFloatRect& A = record->m_topicWithCalloutsRect;
    if (floating && !CktLayoutPasses::IsCentral(topic) && !A.IsEmpty()) {
        first = alongY ? std::fabs(A.GetMaxY()) : std::fabs(A.GetMinX()) - W;
        second = alongY ? std::fabs(H + A.GetMinY()) : std::fabs(A.GetMaxX());
        return;
    }
    // Over the shown topics by side: (below, above) or (left, right).
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* sub = topics->GetNext(position);
        CktTopicMapViewCache* child = GetShownRecord(sub);
        if (child == nullptr)
            continue;
        // A measured sub-topic keeps its side in its record for the pass: the arrangement that
        // places it reads it from there as well.
        const uint32_t side = !floating && IsMeasureKept(child) ? GetPlacedRecord(sub, child)->m_placementSide : sub->GetTopicSide();
        // Along the growth direction a child reaches as far as its distance from the parent plus
        // its own extent. A child 20 high at a vertical offset of 8 gives 28, and the greatest
        // value on each side wins. Children on a side of the other axis count for neither.
        const float reach = alongY ? std::fabs(child->GetSubtreeSize().height) + std::fabs(child->m_offsetFromParent.y)
                                   : std::fabs(child->GetSubtreeSize().width) + std::fabs(child->m_offsetFromParent.x);
        if (side == (alongY ? 3u : 0u))
            first = std::max(first, reach);
        else if (side == (alongY ? 2u : 1u))
            second = std::max(second, reach);
    }
}

// The vertical queries answer below and then above, the horizontal ones left and then right. The
// order matches the slots in GetReach, so swapping the arguments would mix up the sides.
void CktMapViewLayoutManager::GetVerticalSubTopicReach(CktTopic* topic, float& below, float& above)
{
    GetReach(topic, false, true, below, above);
}

void CktMapViewLayoutManager::GetHorizontalSubTopicReach(CktTopic* topic, float& left, float& right)
{
    GetReach(topic, false, false, left, right);
}

void CktMapViewLayoutManager::GetVerticalFloatingReach(CktTopic* topic, float& below, float& above)
{
    GetReach(topic, true, true, below, above);
}

void CktMapViewLayoutManager::GetHorizontalFloatingReach(CktTopic* topic, float& left, float& right)
{
    GetReach(topic, true, false, left, right);
}

void CktMapViewLayoutManager::GetVerticalReach(CktTopic* topic, float& below, float& above)
{
    GetCombinedReach(topic, true, below, above);
}

void CktMapViewLayoutManager::GetHorizontalReach(CktTopic* topic, float& left, float& right)
{
    GetCombinedReach(topic, false, left, right);
}

void CktMapViewLayoutManager::GetCombinedReach(CktTopic* topic, bool alongY, float& first, float& second, CktTopicMapViewCache* record)
{
    // The floating reach needs its own variables, because GetReach overwrites its outputs rather
    // than raising them. The two kinds are then merged side by side: sub-topics at 28 and 5 with
    // callouts at 10 and 12 give 28 and 12.
    float floatingFirst = 0.0f;
    float floatingSecond = 0.0f;
    GetReach(topic, false, alongY, first, second, record);
    GetReach(topic, true, alongY, floatingFirst, floatingSecond, record);
    first = std::max(first, floatingFirst);
    second = std::max(second, floatingSecond);
}

// ---- sibling stacking

CktFloatRect CktMapViewLayoutManager::StackTopics(CktTopic* parent, CktTopicCollection& topics,
                                                  const std::vector<CktTopicMapViewCache*>& records, float, float)
{
    // The parent's own orientation decides the direction: a horizontal parent has its children one
    // below the other, a vertical one side by side. The records must be in the same order as the
    // topics.
    return parent->IsTopicHorizontal() ? StackHorizontal(parent, topics, records) : StackVertical(parent, topics, records);
}

int32_t CktMapViewLayoutManager::GetTopicAnchorStyle(CktTopic* topic)
{
    // Reduces the shape to one of two anchor styles. Style 3 goes to shape 10 among floating
    // topics and to shape 2 among sub-topics, and every other shape gets style 2. The stacking
    // uses the style to choose where lines meet the topic.
    if (topic->IsFloatingTopic())
        return static_cast<int32_t>(CktMapViewTopicManager::GetLabelFloatingTopicShape(topic)) == 10 ? 3 : 2;
    return static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicShape(topic)) == 2 ? 3 : 2;
}

float CktMapViewLayoutManager::GetFirstSlotAlignmentCorrection(CktTopic* topic, int32_t anchorStyle, int32_t alignment,
                                                               int32_t effective, const CktTopicMapViewCache* record)
{
    if (record == nullptr)
        record = GetRecord(topic);
    // The result is added to the reference line in StackHorizontal, where a positive value moves
    // the whole stack up and a negative one moves it down.
    const float h = record->m_measuredSize.height;
    const float mb = record->m_structureMargins.bottom;
    const bool main = topic->IsMainTopic();
    // Style 2 meets the topic at half its height. A main topic, or one under effective alignment
    // 3, moves the stack by that half: for a height of 12 it is 6 with alignment 2 and -6 with
    // alignment 1.
    if (anchorStyle == 2) {
        if (main)
            return alignment == 2 ? h / 2.0f : alignment == 1 ? -h / 2.0f : 0.0f;
        if (effective == 3)
            return alignment == 2 ? h / 2.0f : alignment == 1 ? -h / 2.0f : 0.0f;
        return 0.0f;
    }
    // Style 3 meets the topic near its bottom, so the lower structure margin counts. With a height
    // of 12 and a margin of 2, a topic that is not a main topic gets 10 for alignment 2 and -2 for
    // alignment 1 under effective alignment 3, and 6 for alignment 3.
    if (anchorStyle == 3) {
        if (main)
            return alignment == 3 ? h / 2.0f : 0.0f;
        if (alignment == 3)
            return h / 2.0f;
        if (effective == 3)
            return alignment == 2 ? h - mb : alignment == 1 ? -mb : 0.0f;
    }
    return 0.0f;
}

float CktMapViewLayoutManager::GetStackCurveOffsetHorizontal(int32_t shape, float extent, int32_t alignment, float dist,
                                                             float widthFactor, float y)
{
    // The position is measured from the reference line, so with alignment 2 the stack runs from 0
    // to its extent and with alignment 1 from minus its extent to 0. The shift puts zero at the
    // middle of the stack: with extent 60 and alignment 2, 45 becomes 15.
    const float recentred = alignment == 2 ? y - extent / 2.0f : alignment == 1 ? y + extent / 2.0f : y;
    return CktLayoutPasses::StackCurve(shape, extent, alignment, dist, widthFactor, y, recentred);
}

float CktMapViewLayoutManager::GetStackCurveOffsetVertical(int32_t shape, float extent, int32_t alignment, float dist,
                                                           float widthFactor, float y)
{
    const float recentred = alignment == 1 ? y - extent / 2.0f : alignment == 2 ? y + extent / 2.0f : y;
    return CktLayoutPasses::StackCurve(shape, extent, alignment, dist, widthFactor, y, recentred);
}

namespace CktLayoutPasses {
// Numbers the fractions of the placed topics: those before the reference line from 0 to 0.5,
// the others from 0.5 to 1.
void SetConnectionFractions(const std::vector<CktTopicMapViewCache*>& placed)
{
    size_t withFlag = 0;
    for (const CktTopicMapViewCache* record : placed)
        withFlag += record->m_above != 0 ? 1 : 0;
    const size_t without = placed.size() - withFlag;
    size_t k = 0;
    size_t m = 0;
    // The first record without the flag ends the leading group for good, so the order of the list
    // matters as well as the flags. The stacking adds topics in slot order, which puts the flagged
    // ones first.
    bool before = true;
    for (CktTopicMapViewCache* record : placed) {
        if (before && record->m_above != 0) {
            // With two topics before the line and one after it, the fractions are 0, 0.25 and 1.
            // The first group counts from zero and so stays below 0.5, while the second counts
            // from one and ends at 1.
            record->m_connectionFraction = withFlag == 0 ? 0.0f : static_cast<float>(k) / (2.0f * static_cast<float>(withFlag));
            ++k;
            continue;
        }
        before = false;
        ++m;
        record->m_connectionFraction = without == 0 ? 0.0f : 0.5f + static_cast<float>(m) / (2.0f * static_cast<float>(without));
    }
}

bool ShowsSubTopics(CktView* view, CktTopic* topic)
{
    // Both conditions are needed, as a collapsed topic still has sub-topics in the model but takes
    // up no room for them.
    return topic->GetFirstSubTopic() != nullptr && !view->IsTopicCollapsedInView(topic);
}

// Stores the topic's offset and side of the reference line; its subtree joins the stack.
void PlaceInStack(CktTopicMapViewCache* record, const CktFloatPoint& offset, bool above, CktFloatRect& stack,
                  std::vector<CktTopicMapViewCache*>& placed)
{
    // This replaces the offset stored by MeasureSubTopics, so a caller that needs the old value
    // has to read it first.
    record->m_offsetFromParent = offset;
    const CktFloatRect rect(offset.x, offset.y, record->GetSubtreeSize().width, record->GetSubtreeSize().height);
    // An empty list marks the first topic, whose rectangle becomes the stack outright. The record
    // is therefore added to the list only after this check.
    if (placed.empty())
        stack = rect;
    else
        stack.Union(rect);
    record->m_above = above ? 1 : 0;
    placed.push_back(record);
}

// A shown topic of a stack: its record, the start of its slot and its place in the whole list.
struct ShownSlot {
    CktTopic* topic;
    CktTopicMapViewCache* record;
    float slot;
    size_t index;
};

// The shown topics of a stack with the start of each one's slot; answers the sum of the gaps and
// the subtree extents. Two neighbours that both show sub-topics keep the wide gap.
float LayOutSlots(CktMapViewController* controller, CktTopicCollection& topics, const std::vector<CktTopicMapViewCache*>& records,
                  bool central, float gap, float wide, bool alongY, std::vector<ShownSlot>& shown)
{
    float p = 0.0f;
    bool previousShows = false;
    size_t index = 0;
    // The lists hold only shown topics (CollectBothSides): each is shown ignoring collapse too.
    for (POSITION position = topics.GetHeadPosition(); position != nullptr; ++index) {
        CktTopic* topic = topics.GetNext(position);
        // Main topics keep the plain gap: whether they show sub-topics does not count.
        const bool shows = !central && ShowsSubTopics(controller, topic);
        // The first slot starts without a gap. With heights 10, 20 and 10, a gap of 4, a wide gap
        // of 8 and sub-topics shown by the last two, the slots start at 0, 14 and 42 and the sum
        // is 52.
        const float g = shown.empty() ? 0.0f : (!central && previousShows && shows ? wide : gap);
        previousShows = shows;
        CktTopicMapViewCache* record = records[index];
        const CktFloatSize size = record->GetSubtreeSize();
        // The slot starts after the gap, while p moves on to the end of the subtree, which is
        // where the next gap begins.
        shown.push_back(ShownSlot{topic, record, p + g, index});
        p += g + (alongY ? size.height : size.width);
    }
    return p;
}
}  // namespace CktLayoutPasses

CktFloatRect CktMapViewLayoutManager::StackHorizontal(CktTopic* parent, CktTopicCollection& topics,
                                                      const std::vector<CktTopicMapViewCache*>& records)
{
    const size_t n = topics.GetCount();
    if (n < 1)
        return CktFloatRect();
    const bool central = CktLayoutPasses::IsCentral(parent);
    CktSubTopicsShapeProperty* attributes = parent->GetSubTopicsShapePropertyToRead();
    // The wide gap is twice the plain one, except under the central topic, where both are equal.
    const float gap = CktMapViewTopicManager::GetDistanceBetweenSiblings(parent) + GetSiblingSpacing();
    const float wide = central ? gap : 2.0f * gap;
    const float dist = CktMapViewTopicManager::GetDistanceFromParent(parent) + GetParentChildSpacing();
    const float widthFactor = attributes->m_subTopicsShapeWidthFactor.Get();
    const int32_t shape = static_cast<int32_t>(attributes->m_subTopicsShape.Get());
    const int32_t alignment = static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicsAlignment(parent));
    const int32_t effective = static_cast<int32_t>(CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(parent));

    std::vector<CktLayoutPasses::ShownSlot> shown;
    const float sum = CktLayoutPasses::LayOutSlots(m_pController, topics, records, central, gap, wide, true, shown);
    // The correction of the first shown slot, or of the last when it ends the list.
    float correction = 0.0f;
    const CktLayoutPasses::ShownSlot* corrected = nullptr;
    // Alignments 2 and 3 are corrected by the first topic of the stack and alignment 1 by the
    // last.
    if (!shown.empty() && (alignment == 2 || alignment == 3))
        corrected = &shown.front();
    else if (!shown.empty() && alignment == 1 && shown.back().index == n - 1)
        corrected = &shown.back();
    if (corrected != nullptr)
        correction = GetFirstSlotAlignmentCorrection(corrected->topic, GetTopicAnchorStyle(corrected->topic), alignment, effective,
                                                     corrected->record);
    // A single topic with alignment 3 gets the wide gap added to the extent of its stack. With a
    // topic 10 high and a wide gap of 8 the extent is 18, and this value also goes into the curve
    // and the alignment shift.
    const float extra = n == 1 && alignment == 3 ? wide : 0.0f;
    const float h = extra + sum;

    // The parent's reference line.
    const CktTopicMapViewCache* parentRecord = GetRecord(parent);
    float signTop = 0.0f;
    float signBottom = 0.0f;
    GetCollapseSignMargins(parent, signTop, signBottom);
    // The room taken by the collapse sign is removed, so that the reference line follows the topic
    // itself and does not move with the sign.
    const float Hp = parentRecord->m_measuredSize.height - signTop - signBottom;
    const float mb = parentRecord->m_structureMargins.bottom;
    const float sb = parentRecord->GetSelectionMargins().bottom;
    // Here s is the height of the reference line above the parent's origin, so a larger value puts
    // the stack higher up. Effective alignment 1 puts the line a gap above the parent and
    // alignment 2 a gap below it, while alignment 3 puts it within the parent's height.
    float s = 0.0f;
    if (GetTopicAnchorStyle(parent) == 2) {
        if (effective == 1)
            s = gap + (central ? Hp / 2.0f : Hp);
        else if (effective == 2)
            s = -((central ? Hp / 2.0f : 0.0f) + gap + sb);
        else if (effective == 3)
            s = Hp / 2.0f;
    } else if (effective == 1) {
        s = gap + Hp;
    } else if (effective == 2) {
        s = -(gap + sb);
    } else if (effective == 3) {
        s = central ? Hp / 2.0f : mb;
    }
    const float base = s + correction;

    float fromLeft = 0.0f;
    float fromRight = 0.0f;
    GetTreeLineOffsets(parent, fromLeft, fromRight);
    // The part of the stack that lies before the reference line: all of it for alignment 1, half
    // for alignment 3 and nothing for alignment 2.
    const float a = alignment == 1 ? h : alignment == 3 ? h / 2.0f : 0.0f;
    CktFloatRect result;
    std::vector<CktTopicMapViewCache*> placed;
    for (const CktLayoutPasses::ShownSlot& at : shown) {
        CktTopic* topic = at.topic;
        CktTopicMapViewCache* record = at.record;
        const float slot = at.slot;
        const CktFloatSize subtree = record->GetSubtreeSize();
        // With a parent 20 high, a gap of 4, no correction and effective alignment 1, base is 24.
        // A stack 30 high under alignment 1 then starts at -54 and ends at -24, which is 4 above
        // the parent's top at -20.
        const float y = slot - (base + a);
        float x;
        // A main topic keeps the horizontal offset from its own property, read here before
        // PlaceInStack writes the record. Other topics follow the curve at the middle of their
        // subtree, less the tree line offset of their side.
        if (topic->IsMainTopic())
            x = record->m_offsetFromParent.x;
        else
            x = GetStackCurveOffsetHorizontal(shape, h, alignment, dist, widthFactor, slot - a + subtree.height / 2.0f) -
                (topic->GetTopicSide() == 0 ? fromLeft : fromRight);
        // In base + y the reference line cancels out, so the flag says whether the slot starts
        // within the first part a. Three topics 10 high with a gap of 4 and alignment 3 give an
        // extent of 38 and a of 19, so the slots at 0 and 14 are before the line and the one at 28
        // is not.
        CktLayoutPasses::PlaceInStack(record, CktFloatPoint{x, y}, base + y < 0.0f, result, placed);
    }
    // The full extent is set explicitly, because it may include the extra room for a single topic,
    // which the united rectangles do not cover.
    result.height = h;
    CktLayoutPasses::SetConnectionFractions(placed);
    return result;
}

// The sideways counterpart of StackHorizontal: slots run along x and the curve gives the distance
// in y. There is no correction for the first topic, and the distances and the alignment are read
// straight from the vertical attributes.
CktFloatRect CktMapViewLayoutManager::StackVertical(CktTopic* parent, CktTopicCollection& topics,
                                                    const std::vector<CktTopicMapViewCache*>& records)
{
    const size_t n = topics.GetCount();
    if (n < 1)
        return CktFloatRect();
    const bool central = CktLayoutPasses::IsCentral(parent);
    CktSubTopicsShapeProperty* attributes = parent->GetSubTopicsShapePropertyToRead();
    const float gap = attributes->m_verticalDistanceBetweenSiblings.Get() + GetSiblingSpacing();
    const float wide = central ? gap : 2.0f * gap;
    const float widthFactor = attributes->m_subTopicsShapeWidthFactor.Get();
    const int32_t shape = static_cast<int32_t>(attributes->m_subTopicsShape.Get());
    const int32_t alignment = static_cast<int32_t>(attributes->m_subTopicsVerticalAlignment.Get());

    std::vector<CktLayoutPasses::ShownSlot> shown;
    const float sum = CktLayoutPasses::LayOutSlots(m_pController, topics, records, central, gap, wide, false, shown);
    const float extra = n == 1 && alignment == 3 ? wide : 0.0f;
    const float w = extra + sum;

    const CktTopicMapViewCache* parentRecord = GetRecord(parent);
    const float Wp = parentRecord->m_measuredSize.width;
    // The reference line in terms of the parent's width, counted leftwards from its right edge:
    // the right edge for alignment 1, the left edge for 2 and the middle for 3.
    const float s = alignment == 1 ? 0.0f : alignment == 2 ? Wp : alignment == 3 ? Wp / 2.0f : 0.0f;
    const float base = s + parentRecord->GetFirstSideExtension().width / 2.0f;
    const float a = alignment == 1 ? w : alignment == 3 ? w / 2.0f : 0.0f;
    float d = attributes->m_verticalDistanceFromParent.Get();

    CktFloatRect result;
    std::vector<CktTopicMapViewCache*> placed;
    for (const CktLayoutPasses::ShownSlot& at : shown) {
        CktTopic* topic = at.topic;
        CktTopicMapViewCache* record = at.record;
        const float slot = at.slot;
        const CktFloatSize subtree = record->GetSubtreeSize();
        // For a parent 40 wide without an extension, alignment 2 starts the stack at -40, level
        // with the parent's left edge. Alignment 3 with several topics 100 wide in all starts at
        // -70 and ends at 30, centred on the parent's middle at -20.
        const float x = slot - (base + a);
        // Below the parent the parent's lower column, above it the topic's own keeps the lines clear.
        const float margin = topic->GetTopicSide() == 3 ? parentRecord->GetSelectionMargins().bottom : record->GetSelectionMargins().bottom;
        // The distance only grows during the loop, so a topic with a large margin also moves those
        // after it. Starting from 5, margins of 3, 8 and 2 give distances of 5, 8 and 8.
        d = std::max(d, margin);
        float y;
        // A main topic keeps the vertical distance from its own property without its sign, because
        // MeasureOriented mirrors the upper side afterwards. Its margin is added here, whereas for
        // other topics it is already part of d.
        if (topic->IsMainTopic())
            y = std::fabs(record->m_offsetFromParent.y) + margin;
        else
            y = GetStackCurveOffsetVertical(shape, w, alignment, d, widthFactor, slot - a + subtree.width / 2.0f);
        CktLayoutPasses::PlaceInStack(record, CktFloatPoint{x, y}, base + x < 0.0f, result, placed);
    }
    // As in StackHorizontal, the extent may be larger than the united rectangles when a single
    // topic is centred.
    result.width = w;
    CktLayoutPasses::SetConnectionFractions(placed);
    return result;
}
