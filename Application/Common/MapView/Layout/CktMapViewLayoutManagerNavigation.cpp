/*
 * Finds the topic that lies right, left, towards smaller Y or towards larger Y of a given one. The
 * neighbour entry points go through GetAcrossNeighbour or GetAlongNeighbour, which combine two
 * sources: the topic tree (sub-topics, siblings, parent) and a geometric search over object bounds
 * in FindNearestTopic. With structureOnly set, only the tree is consulted. Otherwise a detached
 * topic may replace the structural answer, and the geometric search fills in when there is none.
 * Null means there is no neighbour. The state kept between calls is m_shownDetached, a cached list
 * of the shown topics outside the central tree.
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
#include "CktDocumentTimeStamp.h"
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

namespace CktMapViewLayoutManagerSupport {

// Maps an empty collection to null, so a caller can treat the result as "no topic" without testing
// the collection first.
CktTopic* Head(const CktTopicCollection& topics)
{
    return topics.IsEmpty() ? nullptr : topics.GetHead();
}

CktTopic* Tail(const CktTopicCollection& topics)
{
    return topics.IsEmpty() ? nullptr : topics.GetTail();
}

bool IsCentral(CktTopic* topic)
{
    return (topic->GetTopicKind() & 0x1) != 0;
}

// Accepts null for the first topic and answers false, so a failed sibling lookup can be passed in
// directly. The second topic must not be null.
bool IsOnSameSide(CktTopic* a, CktTopic* b)
{
    return a != nullptr && a->GetTopicSide() == b->GetTopicSide();
}

}  // namespace CktMapViewLayoutManagerSupport

// Returns a reference to the member list, not a copy, so a later call that misses the cache
// rewrites what an earlier caller still refers to. The list is reused while both the document's
// hiding serial and the view's hiding mask are unchanged.
const std::vector<CktTopic*>& CktMapViewLayoutManager::GetShownDetachedTopics()
{
    CktDocument* document = m_pController->GetDocument();
    CktDocumentTimeStamp* stamp = document != nullptr ? document->GetTimeStamp() : nullptr;
    CktViewCache* cache = m_pController->GetViewCache();
    const uint32_t viewHiding = cache != nullptr ? cache->GetHidingMask() : 0;
    if (stamp != nullptr && m_shownDetached.valid && m_shownDetached.visibilitySerial == stamp->GetHidingSerial() &&
        m_shownDetached.viewHiding == viewHiding)
        return m_shownDetached.topics;
    // The key is stored and the list cleared before the early returns below, so an empty result is
    // cached as well. Without a time stamp there is nothing to compare later, so the entry stays
    // invalid and the next call rebuilds it.
    m_shownDetached.valid = stamp != nullptr;
    m_shownDetached.visibilitySerial = stamp != nullptr ? stamp->GetHidingSerial() : 0;
    m_shownDetached.viewHiding = viewHiding;
    m_shownDetached.topics.clear();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return m_shownDetached.topics;
    // The last layout's mark walk, with nothing changed since, found only sub-topics and plain
    // relationships between them in the shown tree (no floating topic, boundary or relationship
    // with callouts): no topic outside the central topic's tree is shown.
    if (central == m_pController->GetCentralTopic() && !m_pController->IsLayoutNeeded() && m_pendingInvalidations.empty() &&
        m_laidOutStamp == m_stamp && m_pController->IsTopicVisible(central, false)) {
        // The record's marks are believed only when its stamp equals the current one. If any of
        // these conditions fails, the full walk below decides, so the shortcut can save time but
        // is not needed for an answer.
        const CktTopicMapViewCache* record = GetRecord(central);
        if (record->m_markStamp == m_stamp && (record->m_markedAny & 8) == 0)
            return m_shownDetached.topics;
    }
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktVisibleTopicsIterator walk(m_pController, central, &options, false);
    for (walk.MoveFirst(); walk.GetCurrentTopic() != nullptr; walk.MoveNext()) {
        // The walk starts at the central topic and also passes through its own tree, so those
        // topics have to be filtered out here.
        if (walk.GetCurrentTopic()->IsOutsideCentralTree())
            m_shownDetached.topics.push_back(walk.GetCurrentTopic());
    }
    return m_shownDetached.topics;
}

// Looks at each shown topic and keeps the one whose near edge comes first in the direction,
// provided it shares some extent with the topic's band on the other axis. With detached set, the
// band is not widened and candidates may overlap the topic along the direction. Returns null
// without a document, a central topic or a match.
CktTopic* CktMapViewLayoutManager::FindNearestTopic(CktTopic* topic, Direction direction, bool detached)
{
    CktDocument* document = m_pController->GetDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return nullptr;
    const bool across = direction == Direction::Right || direction == Direction::Left;
    const CktFloatRect own = GetObjectBounds(topic);
    CktFloatRect band = own;
    // Widens the band only at right angles to the direction, so topics slightly off the strip
    // still count. The edges along the direction stay the topic's own, which the tests below rely
    // on.
    if (!detached)
        band.Inflate(across ? 0.0f : 1.3f, across ? 1.3f : 0.0f);
    CktTopic* best = nullptr;
    float bestKey = 0.0f;
    auto consider = [&](CktTopic* candidate) {
        if (candidate == topic)
            return;
        const CktFloatRect bounds = GetObjectBounds(candidate);
        bool beyond = false;
        float key = 0.0f;
        switch (direction) {
        case Direction::Right:
            key = bounds.GetMinX();
            // Normally a candidate must start past the topic's far edge; a detached one need only
            // start past its near edge. With the topic at X 100 to 200, a candidate starting at
            // 150 is accepted when detached is set (150 > 100) and refused otherwise (150 is not
            // above 200).
            beyond = key > (detached ? own.GetMinX() : band.GetMaxX());
            break;
        case Direction::Left:
            key = bounds.GetMaxX();
            beyond = key < (detached ? own.GetMaxX() : band.GetMinX());
            break;
        case Direction::TowardsMinY:
            key = bounds.GetMaxY();
            beyond = key < (detached ? own.GetMaxY() : band.GetMinY());
            break;
        case Direction::TowardsMaxY:
            key = bounds.GetMinY();
            beyond = key > (detached ? own.GetMinY() : band.GetMaxY());
            break;
        }
        if (!beyond)
            return;
        CktFloatRect overlap;
        CktFloatRect::Intersect(overlap, band, bounds);
        // Only the extent across the direction is tested, since the candidate is expected to be
        // apart from the band along it. The negated comparison also turns away a NaN extent.
        if (!((across ? overlap.height : overlap.width) > 0.0f))
            return;
        const bool smallerWins = direction == Direction::Right || direction == Direction::TowardsMaxY;
        // The smallest key wins when moving to larger coordinates, the largest when moving to
        // smaller ones. Going right, starts of 250 and 230 give 230. The comparison is strict, so
        // on a tie the topic met first in the walk stays.
        if (best == nullptr || (smallerWins ? key < bestKey : key > bestKey)) {
            best = candidate;
            bestKey = key;
        }
    };
    // From a topic of the central tree, only the topics outside it are detached candidates.
    if (detached && !topic->IsOutsideCentralTree()) {
        for (CktTopic* candidate : GetShownDetachedTopics())
            consider(candidate);
        return best;
    }
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktVisibleTopicsIterator walk(m_pController, central, &options, false);
    for (walk.MoveFirst(); walk.GetCurrentTopic() != nullptr; walk.MoveNext())
        consider(walk.GetCurrentTopic());
    return best;
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicRight(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Right, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicLeft(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Left, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicTowardsMinY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMinY, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicTowardsMaxY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMaxY, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicRight(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Right, true);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicLeft(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Left, true);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicTowardsMinY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMinY, true);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicTowardsMaxY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMaxY, true);
}

// Walks the list from the topic in one direction and returns the first sibling the view shows,
// skipping hidden ones. Returns null if the topic is not in the list or no shown sibling is left
// on that side.
CktTopic* CktMapViewLayoutManager::GetShownSibling(CktTopicCollection* topics, CktTopic* topic, bool next)
{
    POSITION position = topics->Find(topic);
    if (position == nullptr)
        return nullptr;
    // Find gives the topic's own position, and GetNext or GetPrev returns the element there while
    // moving on. This first call therefore steps over the topic itself; without it the loop would
    // return the starting topic.
    if (next)
        topics->GetNext(position);
    else
        topics->GetPrev(position);
    while (position != nullptr) {
        CktTopic* sibling = next ? topics->GetNext(position) : topics->GetPrev(position);
        if (m_pController->IsTopicVisible(sibling, false))
            return sibling;
    }
    return nullptr;
}

namespace CktMapViewLayoutManagerSupport {

// The column of a horizontally growing parent in which the topic stands.
void CollectColumn(CktTopic* parent, CktTopic* topic, CktView* view, CktTopicCollection& column)
{
    // For a main topic the parent's whole sub-topic list is taken, in list order and without
    // sorting by side. The sibling found from it can thus stand on the other side, which is why
    // the structural methods check with IsOnSameSide.
    if (topic->IsMainTopic()) {
        column.AddTailList(parent->GetSubTopics());
        return;
    }
    CktMapViewTopicManager::CollectLeftSubTopics(parent, view, column);
    if (column.Find(topic) == nullptr) {
        // The left sub-topics collected above must go first, or both sides would end up in one
        // column. If the topic is on neither side, the later lookup in GetShownSibling fails and
        // gives null.
        column.RemoveAll();
        CktMapViewTopicManager::CollectRightSubTopics(parent, view, column);
    }
}

// The visible sub-topics of the topic on the side towards the direction.
void CollectSide(CktTopic* topic, CktView* view, int direction, CktTopicCollection& topics)
{
    switch (direction) {
    case 0:
        CktMapViewTopicManager::CollectRightSubTopics(topic, view, topics);
        break;
    case 1:
        CktMapViewTopicManager::CollectLeftSubTopics(topic, view, topics);
        break;
    case 2:
        CktMapViewTopicManager::CollectUpperSubTopics(topic, view, topics);
        break;
    default:
        CktMapViewTopicManager::CollectLowerSubTopics(topic, view, topics);
        break;
    }
}

}  // namespace CktMapViewLayoutManagerSupport

// Applies only under a vertically growing parent, where sub-topics stand side by side. The lower
// row is tried first and the upper one taken if the topic is not in it, so the sibling comes from
// the topic's own row.
CktTopic* CktMapViewLayoutManager::GetTopicInRow(CktTopic* topic, bool next)
{
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr || !parent->IsTopicVertical())
        return nullptr;
    CktTopicCollection row;
    CktMapViewTopicManager::CollectLowerSubTopics(parent, m_pController, row);
    if (row.Find(topic) == nullptr) {
        row.RemoveAll();
        CktMapViewTopicManager::CollectUpperSubTopics(parent, m_pController, row);
    }
    return GetShownSibling(&row, topic, next);
}

CktTopic* CktMapViewLayoutManager::GetTopicInColumn(CktTopic* topic, bool below)
{
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr)
        return nullptr;
    CktTopicCollection column;
    CktMapViewLayoutManagerSupport::CollectColumn(parent, topic, m_pController, column);
    // Main topics on the left run upwards in list order.
    const bool leftMain = topic->IsMainTopic() && topic->GetTopicSide() == 0;
    // The inequality flips the walk for left main topics. Below a right one is true != false, so
    // the next entry; below a left one is true != true, so the previous entry.
    return GetShownSibling(&column, topic, below != leftMain);
}

CktTopic* CktMapViewLayoutManager::GetNextTopicInRow(CktTopic* topic)
{
    return GetTopicInRow(topic, true);
}

CktTopic* CktMapViewLayoutManager::GetPreviousTopicInRow(CktTopic* topic)
{
    return GetTopicInRow(topic, false);
}

CktTopic* CktMapViewLayoutManager::GetTopicAboveInColumn(CktTopic* topic)
{
    return GetTopicInColumn(topic, false);
}

CktTopic* CktMapViewLayoutManager::GetTopicBelowInColumn(CktTopic* topic)
{
    return GetTopicInColumn(topic, true);
}

// Moves by structure in a fixed order: the first sub-topic on the side of the direction, then the
// end of an outer side, then a sibling, and last the parent. For Right and Left it never uses the
// geometric search, so it can also serve structureOnly requests in those directions.
CktTopic* CktMapViewLayoutManager::Step(CktTopic* topic, Direction direction)
{
    CktTopicCollection side;
    CktMapViewLayoutManagerSupport::CollectSide(topic, m_pController, static_cast<int>(direction), side);
    if (!side.IsEmpty())
        return side.GetHead();
    // At the outer end of a side the horizontal steps stop; the vertical ones search on.
    static const uint32_t kOuterSides[4] = {1, 0, 2, 3};
    // Sides are 0 left, 1 right, 2 upper and 3 lower. Going right from a topic on side 1 without
    // right sub-topics ends here with null, while going right from side 0 passes on and can reach
    // the parent, which lies that way.
    if (topic->GetTopicSide() == kOuterSides[static_cast<int>(direction)]) {
        if (direction == Direction::Right || direction == Direction::Left)
            return nullptr;
        return FindNearestTopic(topic, direction, false);
    }
    CktTopic* parent = topic->GetParentTopic();
    CktTopic* sibling = nullptr;
    if (parent != nullptr) {
        switch (direction) {
        case Direction::Right:
        case Direction::Left:
            sibling = parent->IsTopicVertical() ? GetTopicInRow(topic, direction == Direction::Right) : nullptr;
            break;
        case Direction::TowardsMinY:
        case Direction::TowardsMaxY:
            sibling = parent->IsTopicHorizontal() ? GetTopicInColumn(topic, direction == Direction::TowardsMaxY) : nullptr;
            break;
        }
    }
    if (sibling != nullptr)
        return sibling;
    // A step from a floating topic does not climb to its parent; for other topics the parent is
    // the way back inwards and may be null.
    return topic->IsFloatingTopic() ? nullptr : parent;
}

CktTopic* CktMapViewLayoutManager::StepRight(CktTopic* topic)
{
    return Step(topic, Direction::Right);
}

CktTopic* CktMapViewLayoutManager::StepLeft(CktTopic* topic)
{
    return Step(topic, Direction::Left);
}

CktTopic* CktMapViewLayoutManager::StepTowardsMinY(CktTopic* topic)
{
    return Step(topic, Direction::TowardsMinY);
}

CktTopic* CktMapViewLayoutManager::StepTowardsMaxY(CktTopic* topic)
{
    return Step(topic, Direction::TowardsMaxY);
}

// Chooses between a structural result and the nearest detached topic by comparing their near
// edges. Going right, a result starting at 300 loses to a detached topic starting at 250. Equal
// edges keep the structural result, and if one of the two is missing the other is returned,
// possibly null.
CktTopic* CktMapViewLayoutManager::PreferDetached(CktTopic* topic, CktTopic* result, Direction direction)
{
    CktTopic* detached = FindNearestTopic(topic, direction, true);
    if (detached == nullptr || result == nullptr)
        return result != nullptr ? result : detached;
    const CktFloatRect mine = GetObjectBounds(result);
    const CktFloatRect theirs = GetObjectBounds(detached);
    bool nearer = false;
    switch (direction) {
    case Direction::Right:
        nearer = mine.GetMinX() > theirs.GetMinX();
        break;
    case Direction::Left:
        nearer = theirs.GetMaxX() > mine.GetMaxX();
        break;
    case Direction::TowardsMinY:
        nearer = theirs.GetMaxY() > mine.GetMaxY();
        break;
    case Direction::TowardsMaxY:
        nearer = mine.GetMinY() > theirs.GetMinY();
        break;
    }
    return nearer ? detached : result;
}

CktTopic* CktMapViewLayoutManager::GetCentralNeighbour(CktTopic* central, Direction direction)
{
    // Across: the upper main topics, else the lower ones; along: the right ones, else the left.
    const bool across = direction == Direction::Right || direction == Direction::Left;
    CktTopicCollection first;
    CktMapViewLayoutManagerSupport::CollectSide(central, m_pController, across ? 2 : 0, first);
    const bool tail = direction == Direction::Right || direction == Direction::TowardsMaxY;
    if (!first.IsEmpty())
        return tail ? first.GetTail() : first.GetHead();
    CktTopicCollection second;
    CktMapViewLayoutManagerSupport::CollectSide(central, m_pController, across ? 3 : 1, second);
    if (second.IsEmpty())
        return nullptr;
    // Along, the left main topics are taken from the other end.
    return (tail == across) ? second.GetTail() : second.GetHead();
}

// The central topic is handled by its main topics, other non-floating topics by their parent's
// growth. A floating topic or one without a parent has no structural result here, so only a
// detached neighbour can be found for it.
CktTopic* CktMapViewLayoutManager::GetStructuralAcrossNeighbour(CktTopic* topic, bool structureOnly, Direction direction)
{
    const bool right = direction == Direction::Right;
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, direction);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        // Under a horizontal parent the step is returned at once, without weighing it against
        // detached topics. Null from it is final for structureOnly; otherwise GetAcrossNeighbour
        // searches by geometry.
        if (parent->IsTopicHorizontal())
            return Step(topic, direction);
        CktTopic* sibling = GetTopicInRow(topic, right);
        if (CktMapViewLayoutManagerSupport::IsOnSameSide(sibling, topic))
            result = sibling;
        else
            result = structureOnly ? nullptr : FindNearestTopic(topic, direction, false);
    }
    return structureOnly ? result : PreferDetached(topic, result, direction);
}

CktTopic* CktMapViewLayoutManager::GetStructuralRightNeighbour(CktTopic* topic, bool structureOnly)
{
    return GetStructuralAcrossNeighbour(topic, structureOnly, Direction::Right);
}

CktTopic* CktMapViewLayoutManager::GetStructuralLeftNeighbour(CktTopic* topic, bool structureOnly)
{
    return GetStructuralAcrossNeighbour(topic, structureOnly, Direction::Left);
}

CktTopic* CktMapViewLayoutManager::GetStructuralNeighbourTowardsMinY(CktTopic* topic, bool structureOnly)
{
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, Direction::TowardsMinY);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        // The tree case has to come before the horizontal test, as it replaces the column lookup.
        // The first sub-topic leads back to the parent, and later ones go to whatever lies nearest
        // in their band.
        if (parent->IsTopicGrowthTree() && !structureOnly)
            return topic == parent->GetFirstSubTopic() ? parent : FindNearestTopicTowardsMinY(topic);
        if (!parent->IsTopicHorizontal())
            return structureOnly ? nullptr : StepTowardsMinY(topic);
        CktTopic* above = GetTopicAboveInColumn(topic);
        if (CktMapViewLayoutManagerSupport::IsOnSameSide(above, topic))
            result = above;
        else
            result = structureOnly ? nullptr : FindNearestTopicTowardsMinY(topic);
    }
    return structureOnly ? result : PreferDetached(topic, result, Direction::TowardsMinY);
}

CktTopic* CktMapViewLayoutManager::GetStructuralNeighbourTowardsMaxY(CktTopic* topic, bool structureOnly)
{
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, Direction::TowardsMaxY);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        // A topic that grows as a tree is left downwards through its own sub-topics. If none is
        // shown, the nearest topic in the band is tried, then the one following the enclosing
        // branch. Only when all three fail does the ordinary sibling lookup below run.
        if (!structureOnly && topic->IsTopicGrowthTree()) {
            // Into the first sub-topic the view shows.
            CktTopicCollection* children = topic->GetSubTopics();
            for (POSITION position = children->GetHeadPosition(); position != nullptr && result == nullptr;) {
                CktTopic* child = children->GetNext(position);
                if (m_pController->IsTopicVisible(child, false))
                    result = child;
            }
            if (result == nullptr)
                result = FindNearestTopicTowardsMaxY(topic);
            if (result == nullptr)
                result = GetTopicBelowSubtree(topic);
        }
        if (result == nullptr) {
            if (!parent->IsTopicHorizontal())
                return structureOnly ? nullptr : StepTowardsMaxY(topic);
            CktTopic* below = GetTopicBelowInColumn(topic);
            if (CktMapViewLayoutManagerSupport::IsOnSameSide(below, topic))
                result = below;
            else
                result = structureOnly ? nullptr : FindNearestTopicTowardsMaxY(topic);
        }
    }
    return structureOnly ? result : PreferDetached(topic, result, Direction::TowardsMaxY);
}

// Works in two phases: climb from the parent until an ancestor has a following shown sibling, then
// descend from that sibling to a topic that lines up horizontally with the starting one. The
// topic's own siblings are not tried.
CktTopic* CktMapViewLayoutManager::GetTopicBelowSubtree(CktTopic* topic)
{
    CktTopic* next = nullptr;
    for (CktTopic* parent = topic->GetParentTopic(); next == nullptr; parent = parent->GetParentTopic()) {
        if (parent == nullptr || CktMapViewLayoutManagerSupport::IsCentral(parent) || parent->IsFloatingTopic())
            return nullptr;
        CktTopic* grand = parent->GetParentTopic();
        if (grand == nullptr)
            return nullptr;
        if (parent->IsMainTopic()) {
            const uint32_t side = parent->GetTopicSide();
            // Right main topics follow list order and left ones run against it, so "below" means
            // the next entry for side 1 and the previous for side 0. On any other side nothing is
            // found, and the climb ends at the central topic with null.
            if (side == 0 || side == 1)
                next = GetShownSibling(grand->GetSubTopics(), parent, side == 1);
        } else {
            next = GetShownSibling(grand->GetSubTopics(), parent, true);
        }
    }
    const CktFloatRect own = GetObjectBounds(topic);
    CktTopic* main = topic->GetMainTopic();
    // The fallback equals neither side value, so without a main topic both side-dependent tests
    // below are simply false.
    const uint32_t mainSide = main != nullptr ? main->GetTopicSide() : 0xFFFFFFFF;
    // Each pass goes one level deeper, and the loop ends at the latest at a topic whose first
    // sub-topic is missing or not shown.
    for (;;) {
        CktTopic* first = next->GetFirstSubTopic();
        if (first == nullptr || !m_pController->IsTopicVisible(first, false))
            return next;
        const CktFloatRect bounds = GetObjectBounds(next);
        const float overlap = std::min(bounds.GetMaxX(), own.GetMaxX()) - std::max(bounds.GetMinX(), own.GetMinX());
        CktTopicCollection left;
        CktTopicCollection right;
        CktMapViewTopicManager::CollectLeftSubTopics(next, m_pController, left);
        CktMapViewTopicManager::CollectRightSubTopics(next, m_pController, right);
        // Stops when one horizontal range contains the other, when they share at least half the
        // starting topic's width, or when this topic lies further outwards with no sub-topics
        // leading back. With the start at X 100 to 200, a topic at 150 to 260 shares 50 and is
        // taken; one at 160 to 260 shares 40, so the search goes deeper.
        if ((bounds.GetMinX() <= own.GetMinX() && own.GetMaxX() <= bounds.GetMaxX()) ||
            (own.GetMinX() <= bounds.GetMinX() && bounds.GetMaxX() <= own.GetMaxX()) || overlap >= own.width / 2.0f ||
            (mainSide == 1 && bounds.GetMinX() > own.GetMaxX() && left.IsEmpty()) ||
            (mainSide == 0 && own.GetMinX() > bounds.GetMaxX() && right.IsEmpty()))
            return next;
        CktTopic* deeper;
        if (next->GetTopicGrowth() == 2) {
            // Heads back towards the starting topic: if this topic's centre is further right, its
            // left sub-topics are preferred, otherwise its right ones. The other side is used when
            // the preferred one is empty.
            if (bounds.GetMidX() > own.GetMidX())
                deeper = !left.IsEmpty() ? left.GetHead() : CktMapViewLayoutManagerSupport::Head(right);
            else
                deeper = !right.IsEmpty() ? right.GetHead() : CktMapViewLayoutManagerSupport::Head(left);
        } else {
            deeper = first;
        }
        if (deeper == nullptr)
            return next;
        next = deeper;
    }
}

// Tries the sources in order: the band search where the parent grows vertically, then Step or the
// structural lookup, then the band search as a last resort. An object that is not a topic, or a
// null pointer, gives null through the cast.
CktTopic* CktMapViewLayoutManager::GetAcrossNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return nullptr;
    // Beside a vertically growing parent the band search comes first, except for a topic whose
    // own horizontal sub-topics lie that way.
    const uint32_t awayGrowth = direction == Direction::Right ? 0 : 1;
    CktTopic* parent = topic->GetParentTopic();
    // Going right, a horizontal non-tree topic with growth 0 still searches the band first, while
    // one with another growth value skips it and goes on to Step, which enters its right
    // sub-topics if there are any.
    if (!structureOnly && parent != nullptr && parent->IsTopicVertical() &&
        !(topic->IsTopicHorizontal() && topic->GetTopicGrowth() != awayGrowth && !topic->IsTopicGrowthTree())) {
        if (CktTopic* found = FindNearestTopic(topic, direction, false))
            return found;
    }
    CktTopic* result = !structureOnly && topic->IsTopicHorizontal() ? Step(topic, direction)
                                                                     : GetStructuralAcrossNeighbour(topic, structureOnly, direction);
    if (result == nullptr && !structureOnly)
        result = FindNearestTopic(topic, direction, false);
    return result;
}

// Mirrors the across case for the Y directions, but with no band search up front. A vertically
// growing topic uses Step so that its own sub-topics come first; with structureOnly it takes the
// structural lookup instead, since Step may search by geometry in these directions.
CktTopic* CktMapViewLayoutManager::GetAlongNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return nullptr;
    CktTopic* result;
    if (!structureOnly && topic->IsTopicVertical())
        result = Step(topic, direction);
    else if (direction == Direction::TowardsMinY)
        result = GetStructuralNeighbourTowardsMinY(topic, structureOnly);
    else
        result = GetStructuralNeighbourTowardsMaxY(topic, structureOnly);
    if (result == nullptr && !structureOnly)
        result = FindNearestTopic(topic, direction, false);
    return result;
}

CktTopic* CktMapViewLayoutManager::GetRightNeighbour(CktDataModelObject* object, bool structureOnly)
{
    return GetAcrossNeighbour(object, structureOnly, Direction::Right);
}

CktTopic* CktMapViewLayoutManager::GetLeftNeighbour(CktDataModelObject* object, bool structureOnly)
{
    return GetAcrossNeighbour(object, structureOnly, Direction::Left);
}

CktTopic* CktMapViewLayoutManager::GetNeighbourTowardsMinY(CktDataModelObject* object, bool structureOnly)
{
    return GetAlongNeighbour(object, structureOnly, Direction::TowardsMinY);
}

CktTopic* CktMapViewLayoutManager::GetNeighbourTowardsMaxY(CktDataModelObject* object, bool structureOnly)
{
    return GetAlongNeighbour(object, structureOnly, Direction::TowardsMaxY);
}
