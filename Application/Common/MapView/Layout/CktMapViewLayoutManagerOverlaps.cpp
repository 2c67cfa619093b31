/*
 * Shifts the main topics of a map after their first placement: towards stored offsets, out of the
 * central topic, and past one of its edges when the sub-topics are aligned that way. The offset
 * and alignment passes share one recursive routine that moves a topic along a single axis and
 * pushes its neighbours ahead of it, with the offset priority deciding who gives way. The
 * central-overlap pass moves topics directly, without that pushing. Positions live in the
 * per-topic map view records, where later steps read what earlier moves left, so the order of
 * handling affects the result.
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
#include <list>
#include <memory>
#include <utility>
#include <vector>

// Adds the topics of source to target in ascending priority. Source is only read. Target must
// already be ascending, because the insertion stops at the first larger value it meets.
void CktMapViewLayoutManager::SortByOffsetPriority(CktTopicCollection& source, CktTopicCollection& target)
{
    if (target.GetCount() == 0) {
        // Into an empty list the insertions amount to a stable sort; each priority is read once.
        std::vector<std::pair<uint32_t, CktTopic*>> sorted;
        sorted.reserve(source.GetCount());
        for (POSITION position = source.GetHeadPosition(); position != nullptr;) {
            CktTopic* topic = source.GetNext(position);
            sorted.emplace_back(CktLayoutPasses::PriorityOf(topic), topic);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [priority, topic] : sorted)
            target.AddTail(topic);
        return;
    }
    for (POSITION position = source.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = source.GetNext(position);
        const uint32_t priority = CktLayoutPasses::PriorityOf(topic);
        POSITION before = nullptr;
        for (POSITION at = target.GetHeadPosition(); at != nullptr;) {
            POSITION here = at;
            // The strict comparison keeps ties in arrival order: a 3 inserted into 1, 3, 5 lands
            // before the 5, behind the 3 already there.
            if (CktLayoutPasses::PriorityOf(target.GetNext(at)) > priority) {
                before = here;
                break;
            }
        }
        if (before != nullptr)
            target.InsertBefore(before, topic);
        else
            target.AddTail(topic);
    }
}

// Moves main topics to their stored offsets, lowest priority value first. Each distance is taken
// from the record when the topic's turn comes, so pushes by earlier topics are already counted,
// and a later topic cannot push away one with a smaller value.
void CktMapViewLayoutManager::PlaceMainTopicsWithOffsets(CktTopic* central)
{
    // Topics without an offset priority would come last in the sorted order, and move nothing.
    CktTopicCollection prioritized;
    CktTopicCollection* subTopics = central->GetSubTopicsToRead();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = subTopics->GetNext(position);
        if (CktLayoutPasses::PriorityOf(topic) != CktOffsetProperty::NoOffsetPriority)
            prioritized.AddTail(topic);
    }
    CktTopicCollection sorted;
    SortByOffsetPriority(prioritized, sorted);
    const bool horizontal = central->IsTopicHorizontal();
    for (POSITION position = sorted.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = sorted.GetNext(position);
        const uint32_t priority = CktLayoutPasses::PriorityOf(topic);
        // A hidden topic was not placed: it has nothing to move.
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        const CktTopicMapViewCache* record = GetRecord(topic);
        const CktOffsetProperty* offset = topic->GetOffsetPropertyToRead();
        if (horizontal) {
            const float dy = offset->GetCY() - record->m_anchorPoint.y;
            if (dy != 0.0f)
                MoveMainTopicVertically(topic, priority, dy, true);
        } else {
            // The stored x is compared with the topic's middle, half a width past the anchor:
            // offset 100, anchor 60 and width 50 give a move of 15.
            const float dx = offset->GetCX() - record->m_anchorPoint.x - record->m_topicRect.width / 2.0f;
            if (dx != 0.0f)
                MoveMainTopicHorizontally(topic, priority, dx, true);
        }
    }
}

float CktMapViewLayoutManager::MoveMainTopicVertically(CktTopic* topic, uint32_t priority, float distance, bool settle)
{
    return MoveMainTopicAlong(topic, true, priority, distance, settle);
}

float CktMapViewLayoutManager::MoveMainTopicHorizontally(CktTopic* topic, uint32_t priority, float distance, bool settle)
{
    return MoveMainTopicAlong(topic, false, priority, distance, settle);
}

namespace CktLayoutPasses {
// Choosing the axis here lets MoveMainTopicAlong keep a single copy of its arithmetic for both
// directions.
float MinOf(const CktFloatRect& rect, bool alongY)
{
    return alongY ? rect.GetMinY() : rect.GetMinX();
}

float MaxOf(const CktFloatRect& rect, bool alongY)
{
    return alongY ? rect.GetMaxY() : rect.GetMaxX();
}
}  // namespace CktLayoutPasses

void CktMapViewLayoutManager::MoveMainTopic(CktTopic* topic, bool alongY, float distance)
{
    if (alongY)
        MoveTopicBy(topic, 0.0f, distance);
    else
        MoveTopicBy(topic, distance, 0.0f);
}

// Moves a topic by d along one axis and returns the signed distance it went, which the calling
// level adds to its own free room. A neighbour in the way is moved first, recursively and with the
// same priority. The chain ends at a topic without a neighbour, at a wide enough space, or at a
// neighbour with a smaller priority value, which stays put. Recursive calls pass settle as false,
// so only the outermost topic does the closing check.
float CktMapViewLayoutManager::MoveMainTopicAlong(CktTopic* topic, bool alongY, uint32_t priority, float d, bool settle)
{
    using CktLayoutPasses::MaxOf;
    using CktLayoutPasses::MinOf;
    CktTopic* parent = topic->GetParentTopic();
    const float gap = (parent != nullptr ? CktMapViewTopicManager::GetDistanceBetweenSiblings(parent) : 0.0f) + GetSiblingSpacing();
    const CktFloatRect T = GetRecord(topic)->m_outerRect;
    float moved = 0.0f;
    if (d > 0.0f) {
        CktTopic* neighbour = GetPushedNeighbour(topic, alongY, true);
        if (neighbour == nullptr) {
            moved = d;
        } else {
            const CktFloatRect N = GetRecord(neighbour)->m_outerRect;
            // Room is the space left once the gap is kept. A neighbour already closer than the gap
            // counts as no room rather than negative room.
            const float room = std::max(0.0f, MinOf(N, alongY) - (MaxOf(T, alongY) + gap));
            if (room >= d) {
                moved = d;
            } else {
                // The distance the neighbour must travel for the topic to move by d and keep the
                // gap. With T ending at 100, N starting at 120, gap 10 and d 30, room is 10 and
                // push is 20. If N goes the full 20 the topic moves 30; if N may not be pushed, it
                // moves 10.
                const float push = gap + d + MaxOf(T, alongY) - MinOf(N, alongY);
                const float pushed =
                    CktLayoutPasses::PriorityOf(neighbour) >= priority ? MoveMainTopicAlong(neighbour, alongY, priority, push, false) : 0.0f;
                moved = room + pushed;
            }
        }
    } else if (d < 0.0f) {
        CktTopic* neighbour = GetPushedNeighbour(topic, alongY, false);
        if (neighbour == nullptr) {
            moved = d;
        } else {
            const CktFloatRect N = GetRecord(neighbour)->m_outerRect;
            const float room = std::max(0.0f, MinOf(T, alongY) - (MaxOf(N, alongY) + gap));
            if (room >= -d) {
                moved = d;
            } else {
                // The mirrored case yields a negative push: T starting at 100, N ending at 80, gap
                // 10 and d -30 give 100 - 40 - 80 = -20.
                const float push = MinOf(T, alongY) - (gap - d) - MaxOf(N, alongY);
                const float pushed =
                    CktLayoutPasses::PriorityOf(neighbour) >= priority ? MoveMainTopicAlong(neighbour, alongY, priority, push, false) : 0.0f;
                // The pushed distance is negative here, so its size joins the room before the sum
                // is negated: room 10 and pushed -20 make -30.
                moved = -(room + std::fabs(pushed));
            }
        }
    }
    if (moved != 0.0f)
        MoveMainTopic(topic, alongY, moved);
    if (settle) {
        // With nothing left to move, the neighbours still overlapping the topic are pushed off.
        const CktFloatRect now = GetRecord(topic)->m_outerRect;
        if (CktTopic* after = GetPushedNeighbour(topic, alongY, true)) {
            // Positive only when the gap is not kept: a topic ending at 100, a neighbour starting
            // at 95 and a gap of 10 give 15. A neighbour with a smaller priority value is left
            // where it is.
            const float push = gap + MaxOf(now, alongY) - MinOf(GetRecord(after)->m_outerRect, alongY);
            if (push > 0.0f && CktLayoutPasses::PriorityOf(after) >= priority)
                MoveMainTopicAlong(after, alongY, priority, push, false);
        }
        if (CktTopic* before = GetPushedNeighbour(topic, alongY, false)) {
            // On this side the signs are reversed, and a negative push means the neighbour is too
            // close.
            const float push = MinOf(now, alongY) - gap - MaxOf(GetRecord(before)->m_outerRect, alongY);
            if (push < 0.0f && CktLayoutPasses::PriorityOf(before) >= priority)
                MoveMainTopicAlong(before, alongY, priority, push, false);
        }
    }
    return moved;
}

void CktMapViewLayoutManager::ResolveCentralOverlaps()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr || IsMapPart())
        return;
    const bool horizontal = central->IsTopicHorizontal();
    const CktTopicMapViewCache* centralRecord = GetRecord(central);
    // A copy, so the padding stays out of the record. It is added along the axis on which the
    // topics will move, which keeps a topic pushed to the edge of c slightly off the real edge.
    CktFloatRect c = centralRecord->m_topicRect;
    if (horizontal)
        c.Inflate(2.0f, 0.0f);
    else
        c.Inflate(0.0f, 4.0f);
    // Only the far y end grows, and the middle is taken afterwards, so a bottom margin of 6 shifts
    // cy by 3.
    c.height += centralRecord->GetSelectionMargins().bottom;
    const float cx = c.GetMidX();
    const float cy = c.GetMidY();
    CktTopicCollection* subTopics = central->GetSubTopicsToRead();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = subTopics->GetNext(position);
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        if (horizontal)
            ResolveCentralOverlapHorizontal(topic, c, cx);
        else
            ResolveCentralOverlapVertical(topic, c, cy);
    }
}

// Pushes one main topic out of c along x, towards larger x on side 1 and smaller x otherwise. The
// steps go from the topic's own rectangle to its subtree and then its callouts. Each one tests the
// current record again, since an earlier move may already have ended the overlap.
void CktMapViewLayoutManager::ResolveCentralOverlapHorizontal(CktTopic* topic, const CktFloatRect& c, float cx)
{
    CktTopicMapViewCache* record = GetRecord(topic);
    const uint32_t side = topic->GetTopicSide();
    // Saved before any move, because the first push could carry the anchor across zero and select
    // the wrong branch of the centre-line test.
    const CktFloatPoint anchorBefore = record->m_anchorPoint;
    auto move = [&](float distance) {
        if (distance != 0.0f)
            MoveTopicBy(topic, distance, 0.0f);
    };
    if (c.Intersects(record->m_topicRect))
        move(side == 1 ? c.GetMaxX() - record->m_topicRect.GetMinX() : c.GetMinX() - record->m_topicRect.GetMaxX());
    // The whole subtree must stay on its half of the map, even where it misses c: with cx at 0, an
    // outer rectangle starting at -15 moves by 15.
    if (anchorBefore.x >= 0.0f && cx >= record->m_outerRect.GetMinX())
        move(cx - record->m_outerRect.GetMinX());
    else if (anchorBefore.x < 0.0f && record->m_outerRect.GetMaxX() >= cx)
        move(cx - record->m_outerRect.GetMaxX());
    // The reach comes from the measure alone, which moving the topic leaves as it is: asked only
    // of a topic that meets the central topic.
    float left = 0.0f;
    float right = 0.0f;
    bool reached = false;
    const auto reach = [&] {
        if (!reached)
            GetHorizontalReach(topic, left, right);
        reached = true;
    };
    if (c.Intersects(record->m_outerRect)) {
        reach();
        if (side == 1 && left != 0.0f) {
            // With the anchor at 120 and a left reach of 50, the subtree comes in to 70; if c ends
            // at 90, the topic moves out by 20.
            const float v = std::fabs(record->m_anchorPoint.x) - left;
            if (c.GetMaxX() > v)
                move(c.GetMaxX() - v);
        } else if (side != 1 && right != 0.0f) {
            // The same on the negative half: anchor -120 and right reach 50 give -70, and c
            // starting at -90 asks for a move of -20.
            const float v = right - std::fabs(record->m_anchorPoint.x);
            if (v > c.GetMinX())
                move(c.GetMinX() - v);
        }
    }
    if (c.Intersects(record->m_outerRect)) {
        reach();
        const CktFloatRect& mr = record->m_topicRect;
        const CktFloatRect& mo = record->m_outerRect;
        const bool growing = !topic->IsTopicGrowthTree() &&
                             topic->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
        if (growing) {
            // The topic's own width is cut off on the side facing the centre, leaving the strip
            // beyond it. On side 1, an outer rectangle from 80 to 300 with a topic width of 60
            // leaves 140 to 300.
            const CktFloatRect part = side == 1 ? CktFloatRect(mo.GetMinX() + mr.width, mo.GetMinY(), mo.width - mr.width, mo.height)
                                                : CktFloatRect(mo.GetMinX(), mo.GetMinY(), mo.width - mr.width, mo.height);
            if (c.Intersects(part))
                move(side == 1 ? c.GetMaxX() - mr.GetMinX() : c.GetMinX() - mr.GetMaxX());
        } else {
            float below = 0.0f;
            float above = 0.0f;
            GetVerticalReach(topic, below, above);
            // The outgoing point matters only when the subtree reaches somewhere; with every reach
            // at zero the topic stays put.
            if ((side == 1 ? left : right) != 0.0f || below != 0.0f || above != 0.0f) {
                CktFloatPoint a;
                CktFloatPoint b;
                GetOutgoingConnectionPoints(topic, a, b);
                if (side == 1 && c.GetMaxX() > b.x)
                    move(c.GetMaxX() - b.x);
                else if (side != 1 && a.x > c.GetMinX())
                    move(c.GetMinX() - a.x);
            }
        }
    }
    // A callout hanging above or below the main topic may still reach into the central
    // topic: the main topic moves out until its callouts, placed from where it is now,
    // clear it.
    CktTopicCollection* callouts = m_pController->AreCalloutTopicsHidden() ? nullptr : topic->GetFloatingTopicsToRead();
    // Collects the largest push any callout needs and applies it once after the loop, so all
    // callouts are measured with the topic in the same place. On side 1, c ending at 90 and
    // callouts starting at 70 and 60 give 30.
    float clear = 0.0f;
    for (POSITION at = callouts != nullptr ? callouts->GetHeadPosition() : nullptr; at != nullptr;) {
        CktTopic* callout = callouts->GetNext(at);
        if (!m_pController->IsTopicVisible(callout, true))
            continue;
        CktTopicMapViewCache* placed = GetRecord(callout);
        placed->m_anchorPoint = GetTopicAnchor(callout, *callouts, GetTopicCenter(topic), 0.0f, 0.0f);
        // The anchor has just changed, so the kept walks are dropped before the rectangle is
        // worked out again.
        m_pController->GetBoundaryManager()->ForgetKeptWalks();
        SetTopicRect(callout);
        // The subtree rectangle is relative to the topic's maximum corner and must be shifted by
        // it before it can be compared with c.
        CktFloatRect co = placed->m_subtreeRect;
        co.Offset(placed->m_topicRect.GetMaxX(), placed->m_topicRect.GetMaxY());
        if (c.Intersects(co))
            clear = side == 1 ? std::max(clear, c.GetMaxX() - co.GetMinX()) : std::min(clear, c.GetMinX() - co.GetMaxX());
    }
    move(clear);
    // A vertically growing main topic hangs its sub-topics around its centre, past the
    // outgoing point: it moves out until its whole subtree clears the central topic.
    const CktFloatRect& mo = record->m_outerRect;
    // The reference reads the live record, so the move made for the callouts is already included.
    if (topic->IsTopicVertical() && c.Intersects(mo))
        move(side == 1 ? c.GetMaxX() - mo.GetMinX() : c.GetMinX() - mo.GetMaxX());
}

// Pushes one main topic out of c along y, towards smaller y on side 2 and larger y otherwise. As
// in the horizontal case, the starting anchor decides which half the subtree must keep to, and an
// anchor at exactly 0 counts as the positive half.
void CktMapViewLayoutManager::ResolveCentralOverlapVertical(CktTopic* topic, const CktFloatRect& c, float cy)
{
    CktTopicMapViewCache* record = GetRecord(topic);
    const uint32_t side = topic->GetTopicSide();
    const CktFloatPoint anchorBefore = record->m_anchorPoint;
    auto move = [&](float distance) {
        if (distance != 0.0f)
            MoveTopicBy(topic, 0.0f, distance);
    };
    if (c.Intersects(record->m_topicRect))
        move(side == 2 ? c.GetMinY() - record->m_topicRect.GetMaxY() : c.GetMaxY() - record->m_topicRect.GetMinY());
    if (anchorBefore.y < 0.0f) {
        if (record->m_outerRect.GetMaxY() >= cy)
            move(cy - record->m_outerRect.GetMaxY());
    } else if (cy >= record->m_outerRect.GetMinY()) {
        move(cy - record->m_outerRect.GetMinY());
    }
    if (c.Intersects(record->m_outerRect)) {
        float below = 0.0f;
        float above = 0.0f;
        GetVerticalReach(topic, below, above);
        if (side == 2) {
            // The anchor's y serves as the topic's maximum edge, so the reach is added straight to
            // it: anchor -80 and reach 30 give -50, and c starting at -60 asks for -10.
            const float v = record->m_anchorPoint.y + std::fabs(below);
            if (v > c.GetMinY())
                move(c.GetMinY() - v);
        } else {
            // For the opposite edge the height comes off as well: anchor 100, reach 20 and height
            // 30 give 50, and c ending at 65 asks for 15.
            const float v = record->m_anchorPoint.y - std::fabs(above) - record->m_topicRect.height;
            if (c.GetMaxY() > v)
                move(c.GetMaxY() - v);
        }
    }
}

// Shifts the main topics of each side so that the stack ends where the central topic begins
// (alignment 1) or begins where it ends (alignment 2). Other alignments change nothing, and a side
// without topics is skipped.
void CktMapViewLayoutManager::AlignMainTopicStacks()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    const bool horizontal = central->IsTopicHorizontal();
    const int32_t a = horizontal ? static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicsAlignment(central))
                                 : static_cast<int32_t>(central->GetSubTopicsShapePropertyToRead()->m_subTopicsVerticalAlignment.Get());
    if (a != 1 && a != 2)
        return;
    const CktFloatRect c = GetRecord(central)->m_topicRect;
    for (uint32_t side : {horizontal ? 1u : 2u, horizontal ? 0u : 3u}) {
        CktTopicCollection topics;
        CollectSide(central, side, topics);
        if (topics.GetCount() == 0)
            continue;
        // Only the end of the stack facing the chosen edge is moved directly; the others are
        // pushed ahead of it through the neighbour chain.
        CktTopic* topic = a == 1 ? topics.GetTail() : topics.GetHead();
        const CktFloatRect o = GetRecord(topic)->m_outerRect;
        if (horizontal) {
            // Priority 0 makes every neighbour in the way yield, since no unsigned value is
            // smaller, so topics with stored offsets are pushed too. A tail ending at 40 with c
            // starting at -20 moves by -60, while a stack already past the edge is left alone.
            if (a == 1 && o.GetMaxY() > c.GetMinY())
                MoveMainTopicVertically(topic, 0, c.GetMinY() - o.GetMaxY(), false);
            else if (a == 2 && c.GetMaxY() > o.GetMinY())
                MoveMainTopicVertically(topic, 0, c.GetMaxY() - o.GetMinY(), false);
        } else {
            if (a == 1 && o.GetMaxX() > c.GetMinX())
                MoveMainTopicHorizontally(topic, 0, c.GetMinX() - o.GetMaxX(), false);
            else if (a == 2 && c.GetMaxX() > o.GetMinX())
                MoveMainTopicHorizontally(topic, 0, c.GetMaxX() - o.GetMinX(), false);
        }
    }
}
