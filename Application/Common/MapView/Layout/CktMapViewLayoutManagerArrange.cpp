/*
 * Places the shown topics, boundaries, callouts and relationship curves of a map around its
 * central topic, which stands centred on the origin, and unites their rectangles into the map's
 * bounds. Two passes run over the main topics: the first, without relationships, yields the outer
 * rectangle of each subtree; offsets, overlaps and stacks are then corrected, and the second pass
 * arranges the subtrees again from the corrected places, with relationships. Results stay in
 * per-view records stamped with the layout they hold for, so unchanged subtrees, frames and curves
 * are reused. Members set around the recursion steer it, so the order of calls matters.
 */
#include "CktMapViewLayoutManager.h"
#include "CktMapViewLayoutManagerSupport.h"

#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAssert.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktDataModelHost.h"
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
#include <cstring>
#include <limits>
#include <list>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

// ---- arrange pass

void CktMapViewLayoutManager::ArrangeMap(CktFloatRect& bounds)
{
    CktTopic* central = m_pController->GetCentralTopic();
    // With no central topic there is nothing to place the map around, and bounds stays exactly as
    // the caller passed it.
    if (central == nullptr)
        return;
    if (central->IsTopicHorizontal())
        ArrangeMapHorizontal(central, bounds);
    else
        ArrangeMapVertical(central, bounds);
}

void CktMapViewLayoutManager::ArrangeMapHorizontal(CktTopic* central, CktFloatRect& bounds)
{
    ArrangeMapOriented(central, bounds, true);
}

void CktMapViewLayoutManager::ArrangeMapVertical(CktTopic* central, CktFloatRect& bounds)
{
    ArrangeMapOriented(central, bounds, false);
}

// The orientation only changes how the main topics are split into two sides and whether a minimum
// height applies; the passes are the same for both. Bounds is united into and not reset here, so
// it also covers places the first pass gave and the corrections then changed.
void CktMapViewLayoutManager::ArrangeMapOriented(CktTopic* central, CktFloatRect& bounds, bool horizontal)
{
    CktTopicMapViewCache* record = GetRecord(central);
    const CktFloatSize size = record->m_measuredSize;
    // Centred on the origin: a central topic of 100 by 40 gets the rectangle (-50, -20, 100, 40).
    // The main topics' anchors are computed from this rectangle, so it has to stand before they
    // are arranged.
    record->m_topicRect = CktFloatRect(-size.width / 2.0f, -size.height / 2.0f, size.width, size.height);
    record->m_anchorPoint = CktFloatPoint{0.0f, 0.0f};
    // Left before right; below before above.
    CktTopicCollection first;
    CktTopicCollection second;
    CollectMainSides(central, horizontal, first, second);
    // Stays 0 unless a horizontal map that is not a map part has automatic layout switched on;
    // GetTopicAnchorHorizontal applies the minimum only when it is above 0.
    float minimum = 0.0f;
    if (horizontal && !IsMapPart()) {
        CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
        if (structure != nullptr && !structure->m_useAutoLayout.IsNull() && structure->m_useAutoLayout.GetValue())
            minimum = CktLayoutPasses::ValueOrZero(structure->m_minimumMainTopicsHeight);
    }
    const CktFloatPoint origin{0.0f, 0.0f};
    CktFloatRect sides;
    // The second pass reads this list in the order the first one wrote it, so both the list and
    // its cursor start empty for each arrangement.
    m_firstArrangements.clear();
    m_firstArrangementsMet = 0;
    // Reaches are recorded only in a fresh layout, the one case in which KeepArrangedSubtree
    // consults them.
    m_arrangingFirst = m_inLayout && m_afresh;
    // Numbers this arrangement, so that a frame can tell whether its first pass belongs to the
    // same run as its second and whether it was used at all.
    ++m_frameSerial;
    m_mainsMarked = m_inLayout && m_pController->IsTopicVisible(central, false);
    // Raised only around the calls that hand over main topics; ArrangeTopic lowers it while it
    // works below one of them.
    m_mainLevel = true;
    // First pass, relationships off: it places the main topics and finds how far each subtree
    // reaches, which the corrections that follow build on.
    ArrangeTopics(first, origin, sides, bounds, true, false, false, 0.0f, minimum);
    ArrangeTopics(second, origin, sides, bounds, true, false, false, 0.0f, minimum);
    m_mainLevel = false;
    m_arrangingFirst = false;
    // These corrections may change where main topics stand, so whatever lies below them has to be
    // placed after this point.
    PlaceMainTopicsWithOffsets(central);
    ResolveCentralOverlaps();
    AlignMainTopicStacks();
    // The subtrees again from the corrected main topics, now with relationships.
    StartSettling();
    m_mainLevel = true;
    ArrangeSubtrees(first, sides, bounds, true, false);
    ArrangeSubtrees(second, sides, bounds, true, false);
    m_mainLevel = false;
    // Only after the second pass has each frame still in use been marked with the current serial.
    ForgetUnusedFrames();
    // Swapping with an empty vector gives the memory back, which clear() would keep reserved.
    std::vector<SktFirstArrangement>().swap(m_firstArrangements);
    // Has to come before anything else is arranged: it closes the settling zone, so the floating
    // topics and central relationships that follow are not recorded as part of the main topics'
    // settled state.
    FinishSettling(bounds);
    if (!m_pController->AreLabelTopicsHidden()) {
        ArrangeTopics(*central->GetFloatingTopicsToRead(), origin, sides, bounds, true, true, false, 0.0f, 0.0f);
        CompleteMapBounds(central, bounds);
        PlaceFloatingTopics(central, bounds);
    }
    // The central topic's own relationships come last, when the topics at their other ends have
    // been placed and may already have left them pending.
    if (!m_pController->AreRelationshipsHidden())
        ArrangeRelationships(central->GetRelationships(), bounds, false);
    CompleteMapBounds(central, bounds);
}

// Places one list of siblings and, with recurse, what lies below them. It works in two loops: the
// whole list gets anchors, rectangles and tooltips first, then the subtrees follow. Bounds
// collects everything placed, accumulator what the caller's own outer rectangle must enclose.
// Without relationships, curves are only counted.
void CktMapViewLayoutManager::ArrangeTopics(CktTopicCollection& topics, const CktFloatPoint& parentPoint, CktFloatRect& accumulator,
                                            CktFloatRect& bounds, bool recurse, bool relationships, bool immediate,
                                            float verticalMinimum, float horizontalMinimum)
{
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    // The list's parent topic is looked up once, on its first connection.
    struct SktListScope {
        explicit SktListScope(SktListParent& parent) : m_parent(parent), m_outer(parent)
        {
            m_parent = SktListParent{nullptr, nullptr, true};
        }
        ~SktListScope() { m_parent = m_outer; }
        SktListParent& m_parent;
        const SktListParent m_outer;
    } scope(m_listParent);
    // m_shownInList serves as a stack shared by the nested calls: each call owns the entries from
    // here up to its own end and cuts them off when done.
    const size_t from = m_shownInList.size();
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        CktTopicMapViewCache* record = GetShownRecord(topic);
        if (record == nullptr)
            continue;
        if (recurse)
            m_shownInList.push_back({topic, record});
        // The order counts: the anchor gives the topic rectangle, and the connection and selection
        // rectangles are read from the record after that.
        record->m_anchorPoint = GetTopicAnchor(topic, topics, parentPoint, verticalMinimum, horizontalMinimum, record);
        SetTopicRect(topic, record);
        record->m_connectionRect = GetConnectionRect(topic, record);
        record->m_outerRect = CktMapViewLayoutManagerSupport::SelectionRect(record);
        UniteBounds(bounds, record->m_outerRect);
        CktLayoutPasses::Unite(accumulator, record->m_outerRect);
        if (tooltips != nullptr)
            tooltips->RegisterTopicTooltips(topic);
    }
    if (!recurse)
        return;
    // The shown topics as found above, in order (the lists below are kept after them meanwhile).
    const size_t end = m_shownInList.size();
    for (size_t i = from; i < end; ++i) {
        // Copied, not referenced: arranging the subtree pushes entries of deeper lists, which may
        // move the vector's storage.
        const SktShownTopic shown = m_shownInList[i];
        ArrangeTopic(shown.topic, accumulator, bounds, relationships, immediate, shown.record);
    }
    m_shownInList.resize(from);
}

// The second pass over the main topics: unlike ArrangeTopics it computes no anchors and trusts the
// ones in the records, because the corrections after the first pass may have changed them.
void CktMapViewLayoutManager::ArrangeSubtrees(CktTopicCollection& topics, CktFloatRect& accumulator, CktFloatRect& bounds,
                                              bool relationships, bool immediate)
{
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (CktTopicMapViewCache* record = GetShownRecord(topic))
            ArrangeTopic(topic, accumulator, bounds, relationships, immediate, record);
    }
}

// Chooses how one subtree is arranged. A main topic goes into its own frame when its branch allows
// that, otherwise it is arranged in place; below the main level the work goes to
// ArrangeTopicSubtree, wrapped in a reach record while the first arrangement runs. Topic and
// record must belong together, with anchor and rectangle already set.
void CktMapViewLayoutManager::ArrangeTopic(CktTopic* topic, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships,
                                           bool immediate, CktTopicMapViewCache* record)
{
    record = GetRecord(topic, record);
    if (m_mainLevel) {
        // Only the main topics themselves are arranged at the main level.
        struct SktBelowMain {
            // Lowered for the whole of this main topic and raised again on every way out, so the
            // next main topic of the list is treated as one.
            explicit SktBelowMain(bool& flag) : m_flag(flag) { m_flag = false; }
            ~SktBelowMain() { m_flag = true; }
            bool& m_flag;
        } below(m_mainLevel);
        bool decorated = false;
        // The flag decorated is filled in by this test and says afterwards which kind of frame to
        // arrange.
        if (IsArrangedInOwnFrame(topic, record, decorated)) {
            ArrangeInOwnFrame(topic, record, accumulator, bounds, relationships, immediate, decorated);
            return;
        }
        // The plain arrangement starts from where the records stand.
        PlaceUnplacedFrame(record);
        // Saved and put back so that the setting does not leak to the next main topic. The
        // recursive call below runs with the main level lowered and therefore takes the other
        // path.
        const bool wasPlaced = m_framePlaced;
        m_framePlaced = true;
        ArrangeTopic(topic, accumulator, bounds, relationships, immediate, record);
        m_framePlaced = wasPlaced;
        return;
    }
    if (!m_arrangingFirst) {
        ArrangeTopicSubtree(topic, accumulator, bounds, relationships, immediate, record);
        return;
    }
    // Kept as an index because deeper topics append to the same vector and may move it; a
    // reference is taken only once the recursion is over.
    const size_t index = m_firstArrangements.size();
    m_firstArrangements.push_back({record, {}, 1});
    CktBoundsReach* above = m_pReach;
    // Everything UniteBounds sees during the subtree lands in this local reach. It is then added
    // to the reach above, so an ancestor's reach covers its descendants too.
    CktBoundsReach reach;
    m_pReach = &reach;
    ArrangeTopicSubtree(topic, accumulator, bounds, relationships, immediate, record);
    m_pReach = above;
    SktFirstArrangement& arranged = m_firstArrangements[index];
    arranged.reach = reach;
    // The number of entries from this topic to the end of its subtree, itself included: a topic
    // with two leaf children, all newly listed, gets 3 and each leaf 1. MayKeepFirstArrangement
    // uses it to step over a whole subtree.
    arranged.count = m_firstArrangements.size() - index;
    if (above != nullptr)
        above->Add(reach);
}

namespace CktLayoutPasses {
// Compares bits and not values: 0.0f and -0.0f count as different here though == calls them equal,
// and a NaN matches an identical NaN. A frame is thus left where it is only for exactly the same
// origin.
bool SameOriginBits(const CktFloatPoint& a, const CktFloatPoint& b)
{
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0;
}

}  // namespace CktLayoutPasses

// True when the branch can be arranged around the origin and moved into place afterwards. On
// return decorated tells whether the branch must be handled as holding more than sub-topics; a
// routed branch reports false although it has relationships, because those are listed and met
// after placement.
bool CktMapViewLayoutManager::IsArrangedInOwnFrame(CktTopic* topic, CktTopicMapViewCache* record, bool& decorated)
{
    // This layout's mark walk left the bit; outside a layout the subtree is looked through.
    decorated = m_mainsMarked ? (record->m_markedAny & 4) != 0 : !HoldsOnlySubTopics(topic);
    if (decorated && m_mainsMarked && IsRoutedBranch(topic, record)) {
        decorated = false;
        return true;
    }
    // The right side is evaluated only for decorated branches. It also sets the frame's open flag,
    // which ArrangeInOwnFrame reads to decide whether curves may be arranged inside the frame.
    return !decorated || KeepsRelationshipsInBranch(topic, record);
}

// A routed branch is one above the frame size limit whose marks allow its relationships to be
// handled apart from the frame. It is arranged like a branch of sub-topics alone, and its
// relationship lists are met once it stands in place.
bool CktMapViewLayoutManager::IsRoutedBranch(CktTopic* main, CktTopicMapViewCache* record)
{
    if ((record->m_markedAny & 8) != 0)
        return false;
    // A branch keeping its relationships within it holds no more than the most framed topics;
    // one routed last time is counted by its sub-frames.
    const auto found = m_mainFrames.find(record);
    if ((found == m_mainFrames.end() || !found->second.routed) && KeepsRelationshipsInBranch(main, record))
        return false;
    return HasMoreBranchTopics(main, record, GetMostFramedTopics());
}

// Returns the answer of HoldsOnlyOwnRelationships, remembered in the main topic's frame because
// that walk visits the whole branch. Calling it creates the frame entry if there is none and marks
// it as used in this arrangement.
bool CktMapViewLayoutManager::KeepsRelationshipsInBranch(CktTopic* main, CktTopicMapViewCache* record)
{
    // Whatever changes below the main topic has it measured again, or the layout start afresh.
    SktMainFrame& frame = m_mainFrames[record];
    frame.used = m_frameSerial;
    // The remembered answer holds only inside a layout, under the same stamp, and if it was found
    // no earlier than the topic's last measuring. An answer from layout 7 serves a topic measured
    // in layout 7 or before, not one measured in layout 8.
    if (m_inLayout && frame.containedStamp == m_stamp && IsMeasureKept(record) && frame.containedLayout >= record->m_measureLayout)
        return frame.contained;
    frame.contained = HoldsOnlyOwnRelationships(main, frame.open);
    frame.containedStamp = m_inLayout ? m_stamp : 0;
    frame.containedLayout = m_layoutSerial;
    return frame.contained;
}

// Walks the branch with an explicit stack, gathering its topics and non-empty relationship lists,
// then checks the ends of each relationship against the finished set. It returns false for a
// branch that cannot be framed. When it returns true, leaving tells whether some relationship ends
// outside the branch. Visibility plays no part, so hidden topics count as well.
bool CktMapViewLayoutManager::HoldsOnlyOwnRelationships(CktTopic* main, bool& leaving)
{
    leaving = false;
    // A framed branch is arranged whole after an edit inside it, where the plain arrangement keeps
    // the subtrees the edit left alone: past this size the plain arrangement is the cheaper one.
    const size_t mostFramedTopics = GetMostFramedTopics();
    std::unordered_set<const CktDataModelObject*> topics;
    std::vector<CktRelationshipCollection*> lists;
    const auto listed = [&lists](CktRelationshipCollection* relationships) {
        if (relationships != nullptr && relationships->GetHeadPosition() != nullptr)
            lists.push_back(relationships);
    };
    std::vector<CktTopic*> pending{main};
    while (!pending.empty()) {
        CktTopic* topic = pending.back();
        pending.pop_back();
        topics.insert(topic);
        // Stops as soon as the limit is passed, which bounds the cost of this walk on large
        // branches. With a limit of 3, the fourth topic ends it.
        if (topics.size() > mostFramedTopics)
            return false;
        listed(topic->GetRelationships());
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        if (CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr) {
            CktRelationshipCollection* own = boundary->GetRelationships();
            // A boundary with relationships of its own rules the frame out, since only the topics'
            // lists are checked below.
            if (own != nullptr && own->GetHeadPosition() != nullptr)
                return false;
            if (CktTopic* summary = boundary->GetSummaryTopic())
                pending.push_back(summary);
        }
        for (CktTopicCollection* below : {topic->GetSubTopicsToRead(), topic->GetFloatingTopicsToRead()}) {
            for (POSITION position = below->GetHeadPosition(); position != nullptr;)
                pending.push_back(below->GetNext(position));
        }
    }
    // A separate loop, because a relationship may end at a topic the walk reaches only later;
    // tested during the walk, it would look as if it left the branch.
    for (CktRelationshipCollection* relationships : lists) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            CktRelationshipCollection* own = relationship->GetRelationships();
            // Callouts and nested relationships would be arranged along with the curve, so their
            // presence rules the frame out as well.
            if (relationship->GetFloatingTopicsToRead()->GetHeadPosition() != nullptr || (own != nullptr && own->GetHeadPosition() != nullptr))
                return false;
            for (int end = 0; end < 2; ++end) {
                CktDataModelObject* object = relationship->GetConnectionObject(end);
                if (topics.count(object) != 0)
                    continue;
                // One leaving the branch is routed once the branch is placed: its other end is a
                // topic of the central topic's tree, which the arrangement meets in its turn.
                if (!IsInTopicTree(object))
                    return false;
                leaving = true;
            }
        }
    }
    return true;
}

// Climbs the parents of a topic until it meets one of the root kind. A null object, an object that
// is no topic, and a topic hanging below a relationship, such as its callout, all give false.
bool CktMapViewLayoutManager::IsInTopicTree(CktDataModelObject* object)
{
    if (dynamic_cast<CktTopic*>(object) == nullptr)
        return false;
    for (; object != nullptr; object = object->GetParentDataModelObject()) {
        if (dynamic_cast<CktRelationship*>(object) != nullptr)
            return false;
        if (auto* topic = dynamic_cast<CktTopic*>(object); topic != nullptr && (topic->GetTopicKind() & TopicKindRoot) != 0)
            return true;
    }
    return false;
}

// Makes the whole shown branch arrange and measure again: the arranged stamps of its topics are
// cleared and the curves in their lists lose their measure stamp. Summary topics, sub-topics and
// callouts are followed recursively.
void CktMapViewLayoutManager::ForgetBranchArrangements(CktTopic* topic)
{
    // As the arrangement goes: shown topics only.
    GetRecord(topic)->ClearArrangedStamps();
    CktRelationshipCollection* relationships = topic->GetRelationships();
    for (POSITION position = relationships != nullptr ? relationships->GetHeadPosition() : nullptr; position != nullptr;) {
        // Its curve stands where the last placement moved it: measured again.
        if (CktRelationshipMapViewCache* cache = CktRelationshipMapViewCache::Find(relationships->GetNext(position), m_pController->GetViewIndex()))
            cache->m_measureStamp = 0;
    }
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
    // Tested before recursing, because the method takes its own topic to be shown and does not
    // check it.
    if (summary != nullptr && GetShownRecord(summary) != nullptr)
        ForgetBranchArrangements(summary);
    for (CktTopicCollection* below : {topic->GetSubTopicsToRead(), topic->GetFloatingTopicsToRead()}) {
        for (POSITION position = below->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = below->GetNext(position);
            if (GetShownRecord(child) != nullptr)
                ForgetBranchArrangements(child);
        }
    }
}

// Tells whether each visible decorated main topic can go into a frame, either routed or with its
// relationships kept in the branch. It reads the mark bits directly, so the layout's mark walk has
// to have run before.
bool CktMapViewLayoutManager::AreAllBranchesFramed(CktTopic* central)
{
    // The central topic's own relationships are routed after everything is placed; free-floating
    // topics are placed from the central topic as after any edit. A relationship with callouts or
    // relationships of its own arranges more than its curve.
    CktRelationshipCollection* relationships = central->GetRelationships();
    for (POSITION position = relationships != nullptr ? relationships->GetHeadPosition() : nullptr; position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        CktRelationshipCollection* own = relationship->GetRelationships();
        if (relationship->GetFloatingTopicsToRead()->GetHeadPosition() != nullptr || (own != nullptr && own->GetHeadPosition() != nullptr))
            return false;
    }
    CktTopicCollection* mains = central->GetSubTopicsToRead();
    for (POSITION position = mains->GetHeadPosition(); position != nullptr;) {
        CktTopic* main = mains->GetNext(position);
        if (!m_pController->IsTopicVisible(main, false))
            continue;
        CktTopicMapViewCache* record = GetRecord(main);
        // Main topics without the mark pass at once. For the others the cheaper exits come first,
        // since KeepsRelationshipsInBranch may walk the branch.
        if ((record->m_markedAny & 4) != 0 && !IsRoutedBranch(main, record) && !KeepsRelationshipsInBranch(main, record))
            return false;
    }
    return true;
}

// True if neither the topic nor a visible descendant has a boundary, relationships or floating
// topics. The first find ends the search; an empty relationship list counts as none.
bool CktMapViewLayoutManager::HoldsOnlySubTopics(CktTopic* topic)
{
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    if (holder != nullptr && holder->GetBoundary() != nullptr)
        return false;
    CktRelationshipCollection* relationships = topic->GetRelationships();
    if ((relationships != nullptr && relationships->GetHeadPosition() != nullptr) ||
        topic->GetFloatingTopicsToRead()->GetHeadPosition() != nullptr)
        return false;
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
        CktTopic* child = children->GetNext(position);
        // Hidden children are skipped with everything below them, so a boundary under a hidden
        // topic does not make the branch decorated.
        if (m_pController->IsTopicVisible(child, false) && !HoldsOnlySubTopics(child))
            return false;
    }
    return true;
}

// Arranges a main topic's branch as if its anchor were the origin, then moves the result to the
// real anchor. When only the main topic's place changed, the arrangement in the frame is kept and
// the records are merely placed again. The caller must have set anchor and topic rectangle, which
// are restored unchanged.
void CktMapViewLayoutManager::ArrangeInOwnFrame(CktTopic* topic, CktTopicMapViewCache* record, CktFloatRect& accumulator,
                                                CktFloatRect& bounds, bool relationships, bool immediate, bool decorated)
{
    using CktLayoutPasses::MovedFromFrame;
    // Saved before the record is overwritten with the frame's coordinates. Later the rectangle is
    // restored from this copy and not computed a second time.
    const CktFloatPoint origin = record->m_anchorPoint;
    const CktFloatRect rect = record->m_topicRect;
    record->m_anchorPoint = CktFloatPoint{0.0f, 0.0f};
    SetTopicRect(topic, record);
    // Relationships below a main topic of this kind end below it and are arranged in the frame
    // too; nothing there counts for the first arrangement's bounds: the subtree's outer
    // rectangle stands for all of it.
    struct SktFrameState {
        // Suspends settling, the first arrangement's records and the bounds reach while
        // coordinates are relative to the frame; mixed with map coordinates they would spoil the
        // bounds comparison and the settled lists.
        SktFrameState(CktMapViewLayoutManager& manager, const CktTopicMapViewCache* root)
            : m(manager), settling(manager.m_settlingZone), first(manager.m_arrangingFirst), reach(manager.m_pReach),
              frameRoot(manager.m_frameRoot), framePlaced(manager.m_framePlaced)
        {
            m.m_settlingZone = false;
            m.m_arrangingFirst = false;
            m.m_pReach = nullptr;
            m.m_frameRoot = root;
        }
        // Restores the saved state and also drops the pointers to the frame's lists, so that no
        // later arrangement writes into this frame or into a list that has gone out of scope.
        ~SktFrameState()
        {
            m.m_settlingZone = settling;
            m.m_arrangingFirst = first;
            m.m_pReach = reach;
            m.m_frameRoot = frameRoot;
            m.m_framePlaced = framePlaced;
            m.m_pFrameList = nullptr;
            m.m_pLastFrameList = nullptr;
            m.m_pSubFramesOf = nullptr;
            m.m_pRoutedLists = nullptr;
        }
        CktMapViewLayoutManager& m;
        bool settling, first;
        CktBoundsReach* reach;
        const CktTopicMapViewCache* frameRoot;
        bool framePlaced;
    };
    SktMainFrame& frame = m_mainFrames[record];
    frame.used = m_frameSerial;
    // A branch of sub-topics and relationships alone, arranged as one of sub-topics alone.
    const bool routed = !decorated && m_mainsMarked && (record->m_markedAny & 4) != 0;
    // A branch that the marks call decorated but IsArrangedInOwnFrame reported as undecorated can
    // only be a routed one.
    frame.routed = routed;
    if (routed) {
        // Marked open so that no curve is arranged inside the frame. Clearing the contained stamp
        // keeps this forced value from being taken later for an answer of
        // HoldsOnlyOwnRelationships.
        frame.open = true;
        frame.containedStamp = 0;
    }
    {
        const SktFrameState state(*this, record);
        CktFloatRect inner;
        CktFloatRect unused;
        // Tells whether the frame's record list belongs to the current layout stamp. If not,
        // nothing in the frame may be kept and the last list may not be copied from.
        const bool listed = m_inLayout && frame.stamp == m_stamp;
        // Relationships leaving the branch are routed from where the branch is placed: none is
        // arranged in the frame then.
        const bool inFrame = relationships && !frame.open;
        // The subtree is kept if the topic's record still holds the same arrangement at the
        // frame's origin; the whole block is then skipped and the frame's lists stay as they are.
        if (!listed || !KeepArrangedSubtree(topic, record, inner, unused, inFrame, immediate)) {
            if (frame.unplaced)
                PlaceUnplacedFrame(frame);
            // The second of a layout's arrangements after the first arranged the frame anew
            // finds every record in it, and keeps what the first pass placed.
            if (decorated && (!inFrame || frame.firstArranged != m_frameSerial))
                ForgetBranchArrangements(topic);
            // Makes the root arrange anew even where the topics below it may still be kept.
            if (!listed || !inFrame)
                record->ClearArrangedStamps();
            // A branch of sub-topics alone, placed just now, looks up none of its records through a frame.
            m_framePlaced = !decorated;
            // Gathered in one list kept for the purpose, then kept at its exact size. A branch of
            // sub-topics alone is listed as it is arranged, the subtrees kept copied from the last list.
            m_framedScratch.clear();
            // Undecorated branches write their list while they are arranged: -1 is the parent
            // index of the root, which itself becomes entry 0. Decorated ones are collected
            // afterwards by CollectFramedRecords.
            if (!decorated) {
                m_pFrameList = &m_framedScratch;
                m_frameListParent = -1;
                m_pLastFrameList = listed ? &frame.records : nullptr;
                m_lastListRead = 0;
                m_pSubFramesOf = &frame;
                ++m_subFrameSerial;
            }
            std::vector<CktRelationshipCollection*> routedLists;
            if (routed)
                m_pRoutedLists = &routedLists;
            ArrangeTopicSubtree(topic, inner, unused, inFrame, immediate, record);
            // Reset right after the call, before the local list is swapped into the frame.
            m_pRoutedLists = nullptr;
            m_pFrameList = nullptr;
            m_pLastFrameList = nullptr;
            // Remembers that this run's first pass arranged the frame without relationships. The
            // second pass compares it with m_frameSerial, and if they match it keeps the topics
            // just arranged instead of forgetting the branch.
            frame.firstArranged = inFrame ? 0 : m_frameSerial;
            // Keeping the frame meets none of its relationships again: they move with it.
            if (decorated && !m_keptLists.empty())
                m_keptLists.erase(record);
            frame.boundaries.clear();
            frame.relationships.clear();
            frame.lists.swap(routedLists);
            if (decorated)
                CollectFramedRecords(topic, record, -1, m_framedScratch, &frame);
            TL_ASSERT(decorated || IsWalkedList(topic, record, m_framedScratch));
            // Builds a vector from the scratch list and swaps it in, so the frame holds no spare
            // capacity while the scratch list keeps its room for the next branch.
            std::vector<SktFramedRecord>(m_framedScratch.begin(), m_framedScratch.end()).swap(frame.records);
            // A collapsed branch keeps its sub-frames for the expand: each still checks that
            // its root was not measured again since.
            if (decorated || !m_pController->IsTopicCollapsedInView(topic))
                ForgetUnusedSubFrames(frame, !decorated);
            frame.stamp = m_inLayout ? m_stamp : 0;
            // The records hold frame coordinates again, so the frame has to be placed even if its
            // origin is the same as last time.
            frame.placed = false;
        }
    }
    // Back to map coordinates: anchor and rectangle come from the saved copies, while the
    // connection point and outer rectangle found in the frame are moved by the origin.
    record->m_anchorPoint = origin;
    record->m_topicRect = rect;
    record->m_childConnectionPoint = MovedFromFrame(record->m_childConnectionPoint, origin);
    record->m_outerRect = MovedFromFrame(record->m_outerRect, origin);
    // The first arrangement found the connection from this rectangle before arranging the frame.
    if (relationships)
        record->m_connectionRect = GetConnectionRect(topic, record);
    // The first of the two arrangements places the main topics alone; the second, from where
    // they end up, places what lies below them.
    if (relationships && !(frame.placed && CktLayoutPasses::SameOriginBits(frame.placedAt, origin)))
        PlaceArrangedFrame(frame, topic, origin, rect, decorated);
    // After placement, so that the relationships arranged inside the frame count where they
    // finally stand.
    if (relationships)
        UniteFramedRelationships(frame, bounds);
    // Curves of listed relationships depend on where both ends stand, so these lists are met only
    // once the branch is in place.
    if (relationships && !frame.lists.empty())
        MeetFramedLists(frame, topic, bounds);
    // The inner accumulators were local and are dropped; the moved outer rectangle alone reports
    // the subtree's extent to the caller.
    UniteBounds(bounds, record->m_outerRect);
    CktLayoutPasses::Unite(accumulator, record->m_outerRect);
}

// Unites a rectangle into the bounds and also into the reach being recorded, if there is one.
// Growing the bounds directly during the first arrangement would leave that part out of the reach,
// and MayKeepFirstArrangement would judge by too little.
void CktMapViewLayoutManager::UniteBounds(CktFloatRect& bounds, const CktFloatRect& rect)
{
    CktLayoutPasses::Unite(bounds, rect);
    if (m_pReach != nullptr)
        m_pReach->Add(rect);
}

// Decides in a fresh layout whether a subtree from the first arrangement may stand. The list is in
// arranging order, parent before children, with m_firstArrangementsMet pointing at the topic
// expected next. Each listed topic must pass here exactly once, unless an ancestor was kept, or
// the cursor loses step.
bool CktMapViewLayoutManager::MayKeepFirstArrangement(const CktTopicMapViewCache* record, const CktFloatRect& bounds, bool placed)
{
    // Topics the first arrangement did not meet (callouts of relationships) leave the count alone.
    if (m_firstArrangementsMet >= m_firstArrangements.size() || m_firstArrangements[m_firstArrangementsMet].record != record)
        return false;
    const SktFirstArrangement& arranged = m_firstArrangements[m_firstArrangementsMet];
    if (!placed || !arranged.reach.UnitesIntoUnchanged(bounds)) {
        // Not kept, so its children are asked next: the cursor moves by one. For entries A, A1,
        // A2, B it goes from 0 to 1, which is A1.
        ++m_firstArrangementsMet;
        return false;
    }
    // Kept, so none of its descendants will ask: with a count of 3 for A the cursor goes from 0 to
    // 3, which is B.
    m_firstArrangementsMet += arranged.count;
    return true;
}

// Arranges what belongs to one placed topic: callouts, sub-topics, boundary with summary topic,
// and relationships, in that order. The rectangle named outer grows with each step and ends as the
// topic's outer rectangle. Two shortcuts come first, a sub-frame and a kept arrangement. At the
// end the result is stored with the place it was made for, so that KeepArrangedSubtree can reuse
// it.
void CktMapViewLayoutManager::ArrangeTopicSubtree(CktTopic* topic, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships,
                                                  bool immediate, CktTopicMapViewCache* record)
{
    // The root of a frame's list has index 0, so a listing parent of 0 means this topic is a
    // direct child of the frame's main topic; only those are offered a sub-frame.
    if (m_pSubFramesOf != nullptr && m_frameListParent == 0 && ArrangeInSubFrame(topic, record, accumulator, bounds, relationships, immediate))
        return;
    if (KeepArrangedSubtree(topic, record, accumulator, bounds, relationships, immediate))
        return;
    ++m_work.arranged;
    if (m_settlingZone)
        m_arrangedAnew.push_back(record);
    // Listed before its sub-topics (the frame's list is in this order).
    const int32_t listParent = m_frameListParent;
    // The topic's own index becomes the parent index for all that is listed below it. A topic put
    // at index 4 under parent 0 is stored as parent 0, and its children as parent 4.
    if (m_pFrameList != nullptr) {
        m_frameListParent = static_cast<int32_t>(m_pFrameList->size());
        m_pFrameList->push_back({record, listParent});
    }
    // Anchor and rectangle as they are on entry form the key under which the result is kept.
    const CktFloatPoint anchor = record->m_anchorPoint;
    const CktFloatRect rect = record->m_topicRect;
    const size_t met = m_metLists.size();
    // Comparing these counters again at the end tells whether any relationship list was met or
    // held back somewhere below, with no need to search the subtree.
    const uint32_t lists = m_relationshipLists;
    const uint32_t held = m_heldRelationshipLists;
    CktFloatRect outer = CktMapViewLayoutManagerSupport::SelectionRect(record);
    // Callouts are arranged around the topic's centre; most topics have none.
    CktTopicCollection* callouts = m_pController->AreCalloutTopicsHidden() ? nullptr : topic->GetFloatingTopicsToRead();
    const bool withCallouts = callouts != nullptr && callouts->GetHeadPosition() != nullptr;
    const CktFloatPoint centre = withCallouts ? GetTopicCenter(topic) : CktFloatPoint{0.0f, 0.0f};
    // Set before the sub-topics are arranged, as they are handed this point as their parent point.
    record->m_childConnectionPoint = GetCollapseSignCenter(topic, record);
    if (withCallouts)
        ArrangeTopics(*callouts, centre, outer, bounds, true, relationships, immediate, 0.0f, 0.0f);
    // Placement flag 4 marks a collapsed topic: its sub-topics are not arranged and add nothing to
    // the outer rectangle.
    if ((GetPlacedRecord(topic, record)->m_placementFlags & 4) == 0)
        ArrangeTopics(*topic->GetSubTopicsToRead(), record->m_childConnectionPoint, outer, bounds, true, relationships, immediate, 0.0f,
                      0.0f);
    m_frameListParent = listParent;
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    // Boundaries and relationships may reach into other branches.
    const bool inBranch = m_framePlaced;
    m_framePlaced = false;
    // Comes after callouts and sub-topics because the outline is built around the outer rectangle
    // gathered so far, which the boundary and its summary topic then enlarge.
    if (boundary != nullptr && m_pController->IsBoundaryVisible(boundary, true))
        ArrangeBoundary(boundary, outer, bounds, relationships, immediate);
    // When curves are not wanted the list is still counted, so the record remembers that the
    // subtree holds relationships which the second pass must arrange.
    if (relationships)
        ArrangeRelationships(topic->GetRelationships(), bounds, immediate);
    else
        CountHeldRelationships(topic->GetRelationships());
    m_framePlaced = inBranch;
    record->m_outerRect = outer;
    // The root of a frame is left out: it still has frame coordinates here, and ArrangeInOwnFrame
    // finds its connection rectangle at the final place.
    if (record != m_frameRoot)
        record->m_connectionRect = GetConnectionRect(topic, record);
    UniteBounds(bounds, outer);
    CktLayoutPasses::Unite(accumulator, outer);
    // The records below now hold this arrangement. One without relationships (the first pass
    // over the main topics' subtrees) is kept for its outer rectangle alone: the second pass
    // places everything below again before anything reads it.
    CktTopicMapViewCache::SktArrangedSubtree kept;
    // A stamp of 0 marks the result as not reusable. That happens if the topic was not measured
    // under the current stamp, or if a pass without relationships nevertheless met some.
    kept.stamp = record->m_measureStamp == m_stamp && (relationships || lists == m_relationshipLists) ? m_stamp : 0;
    kept.anchor = anchor;
    kept.topicRect = rect;
    kept.outerRect = outer;
    kept.childConnectionPoint = record->m_childConnectionPoint;
    kept.immediate = immediate ? 1 : 0;
    kept.holdsRelationships = held != m_heldRelationshipLists ? 1 : 0;
    if (relationships) {
        // The lists met since entry are stored with the record, so that keeping the subtree later
        // can meet the same relationships without walking it.
        KeepMetLists(record, kept.stamp != 0 && lists != m_relationshipLists, met);
        record->SetArrangedWithRelationships(kept);
        return;
    }
    // With no relationship below, the second pass from the same place would arrange the same.
    record->SetFirstArranged(kept, held != m_heldRelationshipLists ? 0 : kept.stamp);
    KeepMetLists(record, false, met);
}

namespace CktLayoutPasses {
// Compares by value, so 0.0f and -0.0f are the same place, while a NaN in any part makes the
// places differ and the subtree is arranged again.
bool SamePlace(const CktFloatPoint& a, const CktFloatPoint& b, const CktFloatRect& r, const CktFloatRect& s)
{
    return a.x == b.x && a.y == b.y && r.x == s.x && r.y == s.y && r.width == s.width && r.height == s.height;
}
}  // namespace CktLayoutPasses

// Reuses a stored arrangement if stamp, immediate mode, anchor and rectangle all match. Returning
// true means the subtree is finished, so this method also does what a full arrangement would have
// done on the side: tooltips, frame list, relationships and bounds. Returning false leaves all of
// that to the caller.
bool CktMapViewLayoutManager::KeepArrangedSubtree(CktTopic* topic, CktTopicMapViewCache* record, CktFloatRect& accumulator,
                                                  CktFloatRect& bounds, bool relationships, bool immediate)
{
    if (!m_inLayout)
        return false;
    // Both stamps must be current: an arrangement does not outlive a new measuring of its topic.
    // The stored values are read only after that.
    bool placed = record->GetArrangedStamp(relationships) == m_stamp && record->m_measureStamp == m_stamp;
    CktTopicMapViewCache::SktArrangedSubtree kept;
    if (placed) {
        kept = record->GetArranged(relationships);
        placed = kept.immediate == (immediate ? 1 : 0) &&
                 CktLayoutPasses::SamePlace(kept.anchor, record->m_anchorPoint, kept.topicRect, record->m_topicRect);
    }
    // A first layout keeps the main topics' subtrees only where the bounds come out as uniting every part.
    if (m_afresh && m_settlingZone && relationships && !MayKeepFirstArrangement(record, bounds, placed))
        return false;
    // This test stands after the fresh-layout check on purpose: MayKeepFirstArrangement has to
    // advance its cursor for topics that are not kept too.
    if (!placed)
        return false;
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    if (tooltips != nullptr && !tooltips->RegisterKeptSubtree(topic))
        RegisterSubtreeTooltips(tooltips, topic);
    if (kept.holdsRelationships != 0) {
        // One step is enough however many lists lie below, because ancestors only compare the
        // counter for a difference.
        ++m_heldRelationshipLists;
        if (m_pRoutedLists != nullptr)
            CollectRoutedLists(topic, record);
    }
    // A frame's list must be complete even where a subtree is kept: its entries are copied from
    // the last list if possible and otherwise collected by a walk.
    if (m_pFrameList != nullptr && !CopyKeptRecords(record, m_frameListParent, *m_pFrameList))
        CollectFramedRecords(topic, record, m_frameListParent, *m_pFrameList);
    if (relationships) {
        const bool inBranch = m_framePlaced;
        m_framePlaced = false;
        MeetKeptLists(record, bounds);
        m_framePlaced = inBranch;
    }
    record->m_childConnectionPoint = kept.childConnectionPoint;
    record->m_outerRect = kept.outerRect;
    // Found anew and not restored, since the stored arrangement does not include the connection
    // rectangle.
    if (record != m_frameRoot)
        record->m_connectionRect = GetConnectionRect(topic, record);
    UniteBounds(bounds, kept.outerRect);
    CktLayoutPasses::Unite(accumulator, kept.outerRect);
    return true;
}

// Caches a topic's side and three facts as bits: 1 for a horizontal parent, or the topic itself
// without a parent, 2 for a vertical parent, 4 for a collapsed topic. A collapsed topic under a
// horizontal parent that is not vertical has 1 + 4 = 5. The cache holds as long as the measuring
// is kept under the same stamp.
CktTopicMapViewCache* CktMapViewLayoutManager::GetPlacedRecord(CktTopic* topic, CktTopicMapViewCache* record)
{
    record = GetRecord(topic, record);
    if (IsMeasureKept(record) && record->m_placementStamp == m_stamp)
        return record;
    CktTopic* parent = topic->GetParentTopic();
    record->m_placementSide = static_cast<uint8_t>(topic->GetTopicSide());
    record->m_placementFlags = static_cast<uint8_t>(((parent != nullptr ? parent : topic)->IsTopicHorizontal() ? 1 : 0) |
                                                    (parent != nullptr && parent->IsTopicVertical() ? 2 : 0) |
                                                    (m_pController->IsTopicCollapsedInView(topic) ? 4 : 0));
    // The cached reach is dropped together with the placement, so that GetReach cannot go on using
    // one from before.
    record->m_reachKnown = 0;
    // For a topic whose measuring is not kept the stamp becomes 0 and the values are read again on
    // the next call.
    record->m_placementStamp = IsMeasureKept(record) ? m_stamp : 0;
    return record;
}

bool CktMapViewLayoutManager::IsShownInArrangement(CktTopic* topic)
{
    return GetShownRecord(topic) != nullptr;
}

// Returns the record of a shown topic, or null for a hidden one, so callers use it both as the
// visibility test and as the lookup. A kept measuring answers without asking the controller;
// callouts of relationships are always asked about.
CktTopicMapViewCache* CktMapViewLayoutManager::GetShownRecord(CktTopic* topic)
{
    // A measured topic was shown; what hides it since would have had it measured again. A
    // relationship's callout goes with the relationship's ends, which may change elsewhere.
    CktTopicMapViewCache* record = nullptr;
    if ((topic->GetTopicKind() & TopicKindRelationshipCallout) == 0) {
        record = GetRecord(topic);
        if (IsMeasureKept(record))
            return record;
    }
    if (!m_pController->IsTopicVisible(topic, true))
        return nullptr;
    return GetRecord(topic, record);
}

// Registers the tooltips of a subtree that was kept and therefore not walked. The recursion covers
// callouts, sub-topics unless collapsed, and the summary topic of a visible boundary.
void CktMapViewLayoutManager::RegisterSubtreeTooltips(CktTooltipManager* tooltips, CktTopic* topic)
{
    // In the order an arrangement registers them: a list's topics, then what lies below each.
    const auto list = [&](CktTopicCollection& topics) {
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
            CktTopic* shown = topics.GetNext(position);
            if (m_pController->IsTopicVisible(shown, true))
                tooltips->RegisterTopicTooltips(shown);
        }
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
            CktTopic* shown = topics.GetNext(position);
            // Asking WantsSubtree first lets whole subtrees be passed over before the visibility
            // test.
            if (tooltips->WantsSubtree(shown) && m_pController->IsTopicVisible(shown, true))
                RegisterSubtreeTooltips(tooltips, shown);
        }
    };
    if (!m_pController->AreCalloutTopicsHidden())
        list(*topic->GetFloatingTopicsToRead());
    if (!m_pController->IsTopicCollapsedInView(topic))
        list(*topic->GetSubTopicsToRead());
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
    if (summary != nullptr && m_pController->IsBoundaryVisible(boundary, true)) {
        CktTopicCollection one;
        one.AddTail(summary);
        list(one);
    }
}

// Outlines everything gathered in accumulator, stores the outline in the boundary's view cache and
// hangs the summary topic on it. On return accumulator includes the outline and the summary
// topic's subtree, so ancestors keep clear of both.
void CktMapViewLayoutManager::ArrangeBoundary(CktBoundary* boundary, CktFloatRect& accumulator, CktFloatRect& bounds,
                                              bool relationships, bool immediate)
{
    // Copied before the outline is united in: the overlap test below needs the contents alone.
    const CktFloatRect inner = accumulator;
    const CktFloatRect rect = BuildBoundaryOutline(boundary, accumulator);
    m_pController->GetBoundaryViewCache(boundary)->m_bounds = rect;
    UniteBounds(bounds, rect);
    CktLayoutPasses::Unite(accumulator, rect);
    if (relationships)
        ArrangeRelationships(boundary->GetRelationships(), bounds, false);
    else
        CountHeldRelationships(boundary->GetRelationships());
    if (CktTopic* summary = boundary->GetSummaryTopic()) {
        // ArrangeTopics works on lists, so the single summary topic is wrapped in one.
        CktTopicCollection one;
        one.AddTail(summary);
        CktFloatPoint point = GetSummaryAttachPoint(boundary);
        // Callouts reach past the outline: a summary topic that would meet them hangs 2.0 beyond.
        CktTopic* containing = boundary->GetContainingTopic();
        const CktFloatRect placed = GetSummarySubtreeAt(summary, point);
        CktFloatRect overlap;
        // Sides 0 and 1 shift along x, 2 and 3 along y. Without a containing topic the value 4
        // switches the shift off.
        const uint32_t side = containing != nullptr ? containing->GetSummaryTopicSide() : 4u;
        if (side <= 3 && CktFloatRect::Intersect(overlap, placed, inner) && overlap.width > 0.0f && overlap.height > 0.0f) {
            // With side 1, contents ending at x = 300 and the summary subtree starting at 290, the
            // shift is 300 + 2 - 290 = 12, so it starts at 302. With side 0 the subtree's right
            // edge ends 2.0 before the contents' left edge. The y branch does the same for sides 3
            // and 2.
            if (side == 0 || side == 1)
                point.x += side == 1 ? inner.GetMaxX() + 2.0f - placed.GetMinX() : inner.GetMinX() - 2.0f - placed.GetMaxX();
            else
                point.y += side == 3 ? inner.GetMaxY() + 2.0f - placed.GetMinY() : inner.GetMinY() - 2.0f - placed.GetMaxY();
        }
        ArrangeTopics(one, point, accumulator, bounds, true, relationships, immediate, 0.0f, 0.0f);
    }
}

// Predicts where a summary topic's subtree would lie if attached at the given point, without
// placing anything. It has to follow the same anchor rules as the real arrangement, or
// ArrangeBoundary would test for an overlap at the wrong place.
CktFloatRect CktMapViewLayoutManager::GetSummarySubtreeAt(CktTopic* summary, const CktFloatPoint& attach)
{
    CktTopicCollection one;
    one.AddTail(summary);
    const CktTopicMapViewCache* record = GetRecord(summary);
    const CktFloatPoint anchor = GetTopicAnchor(summary, one, attach, 0.0f, 0.0f);
    const CktFloatSize size = record->m_measuredSize;
    // As SetTopicRect places a topic without a parent topic; the subtree hangs from its
    // lower right corner.
    const float right = summary->GetTopicSide() == 1 ? anchor.x + size.width : anchor.x;
    // The subtree rectangle is relative to the topic's lower right corner. For side 1, anchor
    // (100, 50) and width 80 that corner is (180, 50), so a stored (-80, -30, 120, 40) becomes
    // (100, 20, 120, 40).
    CktFloatRect subtree = record->m_subtreeRect;
    subtree.Offset(right, anchor.y);
    return subtree;
}

// Gathers the relationship lists of a kept subtree for a routed branch. The order must match the
// one in which a full arrangement would add them. Callouts and boundaries are not searched, since
// a routed branch has none.
void CktMapViewLayoutManager::CollectRoutedLists(CktTopic* topic, CktTopicMapViewCache* record)
{
    // As ArrangeTopicSubtree meets them: the sub-topics' lists first, then the topic's own.
    if ((GetPlacedRecord(topic, record)->m_placementFlags & 4) == 0) {
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            if (CktTopicMapViewCache* shown = GetShownRecord(child))
                CollectRoutedLists(child, shown);
        }
    }
    CktRelationshipCollection* relationships = topic->GetRelationships();
    if (relationships != nullptr && relationships->GetHeadPosition() != nullptr)
        m_pRoutedLists->push_back(relationships);
}

// Stands in for ArrangeRelationships when curves are not wanted: nothing is arranged, but a
// non-empty list is counted and, in a routed branch, noted for meeting after placement.
void CktMapViewLayoutManager::CountHeldRelationships(CktRelationshipCollection* relationships)
{
    if (relationships == nullptr || relationships->GetHeadPosition() == nullptr)
        return;
    ++m_heldRelationshipLists;
    if (m_pRoutedLists != nullptr)
        m_pRoutedLists->push_back(relationships);
}

// Notes a topic's, boundary's or relationship's list as met, so that KeepMetLists can store it,
// and then meets its relationships. Null and empty lists leave no trace in the counter or the
// notes.
void CktMapViewLayoutManager::ArrangeRelationships(CktRelationshipCollection* relationships, CktFloatRect& bounds, bool immediate)
{
    if (relationships == nullptr)
        return;
    if (relationships->GetHeadPosition() != nullptr) {
        ++m_relationshipLists;
        m_metLists.push_back({relationships, nullptr, m_relationshipDepth, immediate});
    }
    MeetRelationships(relationships, bounds, immediate, false);
}

// Meets each relationship of a list. The first meeting puts it in the pending list and table; the
// second takes it out and arranges the curve, since by then both ends are placed. With immediate
// set, a relationship that is not pending is arranged at once.
void CktMapViewLayoutManager::MeetRelationships(CktRelationshipCollection* relationships, CktFloatRect& bounds, bool immediate,
                                                bool inKeptSubtree)
{
    if (relationships == nullptr)
        return;
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (CktPendingRelationshipTable::Slot* pending = m_pendingTable.Find(relationship)) {
            // Counts how many of the two meetings came from kept subtrees: one end kept and the
            // other arranged anew gives 1, both kept gives 2.
            const int kept = (pending->inKeptSubtree ? 1 : 0) + (inKeptSubtree ? 1 : 0);
            // Taken out before arranging, because arranging a relationship can meet further ones
            // and change the table. The slot must not be used after its removal.
            m_pPendingRelationships->RemoveAt(pending->position);
            m_pendingTable.Remove(pending);
            ArrangeMetRelationship(relationship, bounds, m_settlingZone ? kept : 0);
        } else if (immediate) {
            ArrangeRelationship(relationship, bounds);
        } else {
            CktPendingRelationshipTable::Slot& slot = m_pendingTable.Add(relationship);
            // The table finds a relationship quickly and remembers its list position; list and
            // table have to be changed together.
            slot.position = m_pPendingRelationships->AddTail(relationship);
            slot.inKeptSubtree = inKeptSubtree;
        }
    }
}

// Arranges a relationship and, during settling, files it by its kept ends for the next layout.
// With one kept end it goes to the once list; with both kept, either its bounds are united into
// the settled bounds or it is listed for arranging again.
void CktMapViewLayoutManager::ArrangeMetRelationship(CktRelationship* relationship, CktFloatRect& bounds, int keptMeetings)
{
    if (keptMeetings == 0) {
        ArrangeRelationship(relationship, bounds);
        return;
    }
    // Cleared first because ReadRelationshipEnds fills it only for an automatically routed curve
    // with a common ancestor; otherwise the previous relationship's ancestor would be recorded
    // here.
    m_routeAncestor = {};
    CktRelationshipMapViewCache* cache = ArrangeRelationship(relationship, bounds);
    if (keptMeetings == 1) {
        m_settling.once.push_back(relationship);
    } else if (cache != nullptr && cache->m_shownStamp == m_stamp && cache->m_measureStamp == m_stamp) {
        // What keeping its curve would unite, as long as both subtrees are kept.
        CktMapViewRelationshipManager::UniteMeasuredRelationship(*cache, cache->m_bounds, m_settling.bounds);
        // The route depends on this ancestor as well as on the ends, so the settled state is valid
        // only while the ancestor stays the same.
        if (m_routeAncestor.record != nullptr)
            m_settling.ancestors.push_back(m_routeAncestor);
    } else {
        // Hidden curves, or ones not measured under this stamp, have no bounds to rely on and are
        // arranged individually each time.
        m_settling.again.push_back(relationship);
    }
}

// Meets the relationships of a kept subtree from its stored lists. While the kept subtrees come in
// the same order as in the last settled layout they are only counted, and the meeting is left out
// until FinishSettling can take over the old result or a difference appears.
void CktMapViewLayoutManager::MeetKeptLists(const CktTopicMapViewCache* record, CktFloatRect& bounds)
{
    auto found = m_keptLists.find(record);
    if (found == m_keptLists.end())
        return;
    ++m_relationshipLists;
    // Noted as a reference to the record and not as a copy of its lists; an ancestor storing its
    // own lists thereby points at this subtree's entry.
    m_metLists.push_back({nullptr, record, m_relationshipDepth, false});
    if (!m_settlingZone || m_relationshipDepth != 0 || !found->second.plain) {
        // Arranging a relationship may arrange its callouts, which keep lists of their own.
        const SktKeptLists kept = found->second;
        MeetKeptListsAgain(kept, bounds, false);
        return;
    }
    if (m_passingSettled) {
        if (m_settledSubtree < m_settled.subtrees.size() && m_settled.subtrees[m_settledSubtree] == record) {
            ++m_settledSubtree;
            return;
        }
        // The sequence differs from last time, so the subtrees passed over so far are met now,
        // ahead of this one.
        MeetPassedSubtrees(bounds);
    }
    m_settling.subtrees.push_back(record);
    MeetKeptListsAgain(found->second, bounds, true);
}

// Meets a stored entry's lists in order. An entry may refer to another kept subtree, whose lists
// are then met in its place, to any depth; a reference with no stored entry left is skipped.
void CktMapViewLayoutManager::MeetKeptListsAgain(const SktKeptLists& kept, CktFloatRect& bounds, bool inKeptSubtree)
{
    for (const SktMetList& met : kept.lists) {
        if (met.kept == nullptr) {
            MeetRelationships(met.list, bounds, met.immediate, inKeptSubtree);
            continue;
        }
        auto found = m_keptLists.find(met.kept);
        if (found == m_keptLists.end())
            continue;
        if (found->second.plain) {
            MeetKeptListsAgain(found->second, bounds, inKeptSubtree);
        } else {
            const SktKeptLists below = found->second;
            MeetKeptListsAgain(below, bounds, inKeptSubtree);
        }
    }
}

// Stores, or drops, the relationship lists met since index from, which covers everything below the
// topic. Plain means that the lists wait for their second end and hold only relationships without
// callouts or relationships of their own; only plain entries take part in settling.
void CktMapViewLayoutManager::KeepMetLists(const CktTopicMapViewCache* record, bool keep, size_t from)
{
    if (!keep) {
        if (!m_keptLists.empty())
            m_keptLists.erase(record);
        return;
    }
    // Lists met inside a relationship's own arrangement come again with that relationship.
    SktKeptLists& kept = m_keptLists[record];
    kept.lists.clear();
    kept.plain = true;
    for (size_t i = from; i < m_metLists.size(); ++i) {
        const SktMetList& met = m_metLists[i];
        if (met.depth != m_relationshipDepth)
            continue;
        kept.lists.push_back(met);
        // Once something is found that is not plain the checks stop, but the remaining lists still
        // have to be stored.
        if (!kept.plain)
            continue;
        if (met.kept != nullptr) {
            auto below = m_keptLists.find(met.kept);
            // A reference is only as plain as the entry it points to, and a missing entry counts
            // as not plain.
            kept.plain = below != m_keptLists.end() && below->second.plain;
            continue;
        }
        kept.plain = !met.immediate;
        for (POSITION position = met.list->GetHeadPosition(); kept.plain && position != nullptr;) {
            CktRelationship* relationship = met.list->GetNext(position);
            CktRelationshipCollection* own = relationship->GetRelationships();
            kept.plain = relationship->GetFloatingTopicsToRead()->GetHeadPosition() == nullptr &&
                         (own == nullptr || own->GetHeadPosition() == nullptr);
        }
    }
}

// Packs the view's hiding switches into one number, bit i for switch i, so that two states can be
// compared at once: switches 0 and 2 give 1 + 4 = 5. The count of switches must not exceed the 32
// bits.
uint32_t CktMapViewLayoutManager::GetViewHiding() const
{
    uint32_t hiding = 0;
    for (int i = 0; i < kViewHidingCount; ++i) {
        if (m_pController->GetViewCache()->IsHidden(static_cast<EktViewHiding>(i)))
            hiding |= 1u << i;
    }
    return hiding;
}

// Opens the zone in which the second pass records how relationships meet kept subtrees. The old
// settled result may be tried only if it comes from the same stamp, relationship connections and
// hiding switches; otherwise subtrees are met from the start.
void CktMapViewLayoutManager::StartSettling()
{
    m_settlingZone = true;
    m_settling = {};
    m_arrangedAnew.clear();
    m_settledSubtree = 0;
    m_passingSettled = m_inLayout && m_settled.valid && m_settled.stamp == m_stamp &&
                       m_settled.connections == CktDataModelObject::GetRelationshipConnections() && m_settled.hiding == GetViewHiding();
}

// Gives up on the old settled result and makes good what was skipped. The flag is cleared first,
// so that subtrees met from now on are no longer compared.
void CktMapViewLayoutManager::MeetPassedSubtrees(CktFloatRect& bounds)
{
    m_passingSettled = false;
    for (size_t i = 0; i < m_settledSubtree; ++i) {
        const CktTopicMapViewCache* record = m_settled.subtrees[i];
        m_settling.subtrees.push_back(record);
        auto found = m_keptLists.find(record);
        if (found != m_keptLists.end())
            MeetKeptListsAgain(found->second, bounds, true);
    }
}

// Checks the routes behind the settled bounds: each recorded ancestor must have the same rectangle
// and orientation as when the curves were measured. A changed one means the curves may run
// elsewhere.
bool CktMapViewLayoutManager::AreRouteAncestorsUnchanged()
{
    for (SktSettledRelationships::SktRouteAncestor& ancestor : m_settled.ancestors) {
        const CktFloatRect& rect = ancestor.record->m_topicRect;
        if (!(rect.x == ancestor.rect.x && rect.y == ancestor.rect.y && rect.width == ancestor.rect.width &&
              rect.height == ancestor.rect.height))
            return false;
        // The orientation is read again only if the ancestor was measured since; an unchanged
        // answer is then noted as valid up to the current layout.
        if (ancestor.record->m_measureLayout > ancestor.layout) {
            if (ancestor.topic->IsTopicHorizontal() != ancestor.horizontal)
                return false;
            ancestor.layout = m_layoutSerial;
        }
    }
    return true;
}

// Closes the settling zone. If all kept subtrees matched the last layout, its settled bounds are
// taken over and only curves with a free end are arranged. Otherwise the meetings passed over are
// made up, and what this layout recorded becomes the settled state for the next one.
void CktMapViewLayoutManager::FinishSettling(CktFloatRect& bounds)
{
    // A first layout places every topic anew: not worth keeping the room for the next.
    struct SktRelease {
        explicit SktRelease(std::vector<const CktTopicMapViewCache*>& anew) : m_anew(anew) {}
        ~SktRelease()
        {
            if (m_anew.capacity() > 4096)
                std::vector<const CktTopicMapViewCache*>().swap(m_anew);
        }
        std::vector<const CktTopicMapViewCache*>& m_anew;
    } release(m_arrangedAnew);
    // The count must match too: if the pass ended before reaching all the old subtrees, one of
    // them was not kept this time.
    if (m_passingSettled && m_settledSubtree == m_settled.subtrees.size() && AreRouteAncestorsUnchanged()) {
        // The same kept subtrees as last time: what lies wholly in them stays as it was.
        m_settlingZone = false;
        m_passingSettled = false;
        // These have one end in a kept subtree whose meeting was left out. If the other end has
        // been met, the relationship is pending and is arranged now; if not, it is added as
        // pending in place of the omitted meeting.
        for (CktRelationship* relationship : m_settled.once) {
            if (CktPendingRelationshipTable::Slot* pending = m_pendingTable.Find(relationship)) {
                m_pPendingRelationships->RemoveAt(pending->position);
                m_pendingTable.Remove(pending);
                ArrangeRelationship(relationship, bounds);
            } else {
                CktPendingRelationshipTable::Slot& slot = m_pendingTable.Add(relationship);
                slot.position = m_pPendingRelationships->AddTail(relationship);
            }
        }
        for (CktRelationship* relationship : m_settled.again)
            ArrangeRelationship(relationship, bounds);
        // Stands for the curves with both ends in kept subtrees, which are not visited at all on
        // this path.
        bounds.Union(m_settled.bounds);
        return;
    }
    if (m_passingSettled)
        MeetPassedSubtrees(bounds);
    m_settlingZone = false;
    // Met at one end inside a kept subtree and still waiting.
    for (POSITION position = m_pPendingRelationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = m_pPendingRelationships->GetNext(position);
        const CktPendingRelationshipTable::Slot* pending = m_pendingTable.Find(relationship);
        if (pending != nullptr && pending->inKeptSubtree)
            m_settling.once.push_back(relationship);
    }
    // Only a topic placed anew may stand elsewhere next time; the rest lie in kept subtrees.
    std::unordered_set<const CktTopicMapViewCache*> anew(m_arrangedAnew.begin(), m_arrangedAnew.end());
    // The central topic is placed directly and not through ArrangeTopicSubtree, so it is missing
    // from the list and has to be added by hand.
    if (CktTopic* central = m_pController->GetCentralTopic())
        anew.insert(GetRecord(central));
    std::vector<SktSettledRelationships::SktRouteAncestor> ancestors;
    ancestors.swap(m_settling.ancestors);
    for (const SktSettledRelationships::SktRouteAncestor& ancestor : ancestors) {
        // Erasing also removes duplicates: when two curves share an ancestor, the first erase
        // gives 1 and records it, the second gives 0 and drops it.
        if (anew.erase(ancestor.record) != 0)
            m_settling.ancestors.push_back(ancestor);
    }
    // A result recorded outside a layout is stored as invalid, so StartSettling will not try it.
    m_settling.valid = m_inLayout;
    m_settling.stamp = m_stamp;
    m_settling.connections = CktDataModelObject::GetRelationshipConnections();
    m_settling.hiding = GetViewHiding();
    m_settled = std::move(m_settling);
    m_settling = {};
}

// Arranges one curve with its nested relationships and callouts, and returns its cache, or null if
// it is hidden. The curve is measured only if its ends or route changed; otherwise its stored
// bounds are united. Both ends must be placed already.
CktRelationshipMapViewCache* CktMapViewLayoutManager::ArrangeRelationship(CktRelationship* relationship, CktFloatRect& bounds)
{
    struct SktDeeper {
        // Lists met while the depth is raised belong to this relationship; KeepMetLists leaves
        // them out of the topics' own entries by comparing depths.
        explicit SktDeeper(uint32_t& depth) : m_depth(depth) { ++m_depth; }
        ~SktDeeper() { --m_depth; }
        uint32_t& m_depth;
    } deeper(m_relationshipDepth);
    ++m_work.relationshipsMet;
    const bool callouts = !m_pController->AreCalloutTopicsHidden();
    // Measured before the curve is dealt with, because the callouts can be placed only when their
    // sizes are known.
    if (callouts)
        MeasureFloatingTopics(*relationship->GetFloatingTopicsToRead(), true);
    CktRelationshipMapViewCache::SktMeasuredFrom from;
    bool untouched = false;
    CktRelationshipMapViewCache* found = nullptr;
    const bool known = ReadRelationshipEnds(relationship, from, &untouched, &found);
    // Ends kept from an earlier layout under this stamp, from where this stamp found it shown:
    // whatever would hide it since would have measured an end again or changed the stamp.
    CktRelationshipMapViewCache* cache = nullptr;
    if (known && untouched)
        cache = found != nullptr ? found : m_pController->GetRelationshipViewCache(relationship);
    const bool kept = cache != nullptr && cache->m_shownStamp == m_stamp && cache->m_measureStamp == m_stamp &&
                      from == cache->m_measuredFrom;
    if (!kept) {
        if (!m_pController->IsRelationshipVisible(relationship, false))
            return nullptr;
        cache = m_pController->GetRelationshipViewCache(relationship);
    }
    // A curve whose ends and route did not change since this layout stamp measured it stays.
    if (known && cache->m_measureStamp == m_stamp && from == cache->m_measuredFrom) {
        CktMapViewRelationshipManager::UniteMeasuredRelationship(*cache, cache->m_bounds, bounds);
    } else {
        ++m_work.relationships;
        cache->m_bounds = MeasureRelationship(relationship, bounds);
        // If the ends could not be read the stamp is 0, so the curve is measured again next time
        // and the possibly incomplete m_measuredFrom is not compared.
        cache->m_measureStamp = known ? m_stamp : 0;
        cache->m_measuredFrom = from;
    }
    cache->m_shownStamp = known ? m_stamp : 0;
    ArrangeRelationships(relationship->GetRelationships(), bounds, false);
    if (callouts) {
        // The callouts hang from the middle of the curve, so they follow it. They count for the
        // bounds, while this accumulator is dropped because a curve has no outer rectangle to
        // report.
        CktFloatRect local;
        const CktFloatPoint point = cache->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle];
        ArrangeTopics(*relationship->GetFloatingTopicsToRead(), point, local, bounds, true, true, false, 0.0f, 0.0f);
    }
    return cache;
}

// Finds the topics at both ends, their records and their common ancestor, and stores them with the
// curve's cache. Returns false if an end has no connection group or is not a topic; a relationship
// attached to another kind of object is therefore not cached this way.
bool CktMapViewLayoutManager::ResolveRelationshipEnds(CktRelationship* relationship, CktRelationshipMapViewCache::SktResolvedEnds& ends,
                                                      CktRelationshipMapViewCache** record)
{
    // Found once under a layout stamp: after that only the ends' ids are read, and the topics
    // found again when the ids or the documents' objects changed.
    CktId ids[2];
    for (int end = 0; end < 2; ++end) {
        CktConnectionGroupProperty* group = relationship->GetConnectionGroupProperty(end);
        if (group == nullptr)
            return false;
        ids[end] = group->GetConnectionProperty()->GetConnectionObjectIdRef();
    }
    const uint64_t changes = CktDataModelHost::GetObjectChanges();
    CktRelationshipMapViewCache* cache = CktRelationshipMapViewCache::Find(relationship, m_pController->GetViewIndex());
    if (record != nullptr)
        *record = cache;
    if (cache != nullptr) {
        const CktRelationshipMapViewCache::SktResolvedEnds& known = cache->m_resolvedEnds;
        // The stored pointers may be used only while stamp, object changes and both ids agree. The
        // change counter is what guards against topics that have since been removed or replaced.
        if (known.stamp == m_stamp && known.objectChanges == changes && known.ids[0] == ids[0] && known.ids[1] == ids[1]) {
            ends = known;
            return true;
        }
    }
    // Starting from an empty value also sets horizontalLayout back to 0, which makes
    // ReadRelationshipEnds ask for the ancestor's orientation again.
    ends = {};
    for (int end = 0; end < 2; ++end) {
        ends.topics[end] = dynamic_cast<CktTopic*>(relationship->GetConnectionObject(end));
        if (ends.topics[end] == nullptr)
            return false;
        ends.records[end] = GetRecord(ends.topics[end]);
        ends.ids[end] = ids[end];
    }
    ends.ancestor = CktAppDataModelUtilities::FindCommonAncestorTopic(ends.topics[0], ends.topics[1]);
    if (ends.ancestor != nullptr)
        ends.ancestorRecord = GetRecord(ends.ancestor);
    ends.objectChanges = changes;
    ends.stamp = m_stamp;
    if (cache != nullptr)
        cache->m_resolvedEnds = ends;
    return true;
}

// Collects the rectangles a curve is measured from: both ends and, for an automatic route, the
// common ancestor with its orientation. Comparing them with the stored set tells whether the curve
// still fits. False means that the curve must not be reused, and from may then be only partly
// filled.
bool CktMapViewLayoutManager::ReadRelationshipEnds(CktRelationship* relationship, CktRelationshipMapViewCache::SktMeasuredFrom& from,
                                                   bool* untouched, CktRelationshipMapViewCache** record)
{
    if (!m_inLayout)
        return false;
    if (untouched != nullptr)
        *untouched = true;
    CktRelationshipMapViewCache::SktResolvedEnds ends;
    CktRelationshipMapViewCache* found = nullptr;
    const bool resolved = ResolveRelationshipEnds(relationship, ends, &found);
    if (record != nullptr)
        *record = found;
    if (!resolved)
        return false;
    // Inside this loop the name record means the end's topic record and hides the output
    // parameter, which has already been written above.
    for (int end = 0; end < 2; ++end) {
        // A topic measured again may have changed its shape, which the curve meets.
        const CktTopicMapViewCache* record = ends.records[end];
        if (!IsMeasureKept(record))
            return false;
        // An end measured in this very layout may have changed its visibility, so the caller then
        // has to ask again whether the relationship is shown.
        if (untouched != nullptr && record->m_measureLayout == m_layoutSerial)
            *untouched = false;
        from.ends[end] = record->m_topicRect;
    }
    if (ends.ancestor != nullptr && relationship->GetAutoRoute()) {
        // The orientation holds until the ancestor is measured again.
        const CktTopicMapViewCache* ancestor = ends.ancestorRecord;
        bool horizontal = ends.horizontal;
        // Zero means the orientation has not been asked for yet. After that it is asked again only
        // if the ancestor was measured in a later layout than the stored answer.
        if (ends.horizontalLayout == 0 || ancestor->m_measureLayout > ends.horizontalLayout) {
            horizontal = ends.ancestor->IsTopicHorizontal();
            if (found != nullptr) {
                found->m_resolvedEnds.horizontal = horizontal;
                found->m_resolvedEnds.horizontalLayout = m_layoutSerial;
            }
        }
        from.ancestor = ancestor->m_topicRect;
        from.horizontal = horizontal;
        // Left in a member for ArrangeMetRelationship, which files it with the settled curves.
        m_routeAncestor = {ends.ancestor, ancestor, ancestor->m_topicRect, horizontal, m_layoutSerial};
    }
    return true;
}

namespace CktLayoutPasses {
// The offset, size and side (as placed) of a topic and its parent's rectangle (the parent point
// without a parent topic).
// The side is the positive direction (right or down) when it is the given one.
struct AnchorInputs {
    // Gathers what both anchor methods need. A topic without a parent gets a rectangle of zero
    // size at the parent point, so the same formulas work for it. The sign s is 1 towards right or
    // down and -1 otherwise.
    AnchorInputs(CktTopic* topic, const CktTopicMapViewCache* record, const CktTopicMapViewCache* parent, const CktFloatPoint& point,
                 uint32_t positiveSide)
        : ox(record->m_offsetFromParent.x), oy(record->m_offsetFromParent.y), W(record->m_measuredSize.width),
          H(record->m_measuredSize.height), P(parent != nullptr ? parent->m_topicRect : CktFloatRect(point.x, point.y, 0.0f, 0.0f)),
          positive(record->m_placementSide == positiveSide), s(positive ? 1.0f : -1.0f), floating(topic->IsFloatingTopic()),
          main(topic->IsMainTopic())
    {
    }
    float ox, oy, W, H;
    CktFloatRect P;
    // Has to stay declared before s: members are initialised in the order of declaration, and s is
    // computed from this one.
    bool positive;
    float s;
    bool floating;
    bool main;
};
}  // namespace CktLayoutPasses

// Returns the bottom corner on the topic's near side, from which SetTopicRect builds the
// rectangle. Flag 1, the parent's orientation, picks the formula.
CktFloatPoint CktMapViewLayoutManager::GetTopicAnchor(CktTopic* topic, CktTopicCollection& topics, const CktFloatPoint& parentPoint,
                                                      float verticalMinimum, float horizontalMinimum, CktTopicMapViewCache* record)
{
    // The parent's orientation, or the topic's own without a parent.
    record = GetPlacedRecord(topic, record);
    if ((record->m_placementFlags & 1) != 0)
        return GetTopicAnchorHorizontal(topic, topics, parentPoint, verticalMinimum, horizontalMinimum, record);
    return GetTopicAnchorVertical(topic, topics, parentPoint, verticalMinimum, record);
}

// Anchor under a horizontal parent: x is the edge facing the parent and y the topic's bottom edge.
// The general formula comes first; the later blocks correct it for main topics, labels and
// callouts, so their order matters.
CktFloatPoint CktMapViewLayoutManager::GetTopicAnchorHorizontal(CktTopic* topic, CktTopicCollection& topics,
                                                                const CktFloatPoint& parentPoint, float, float horizontalMinimum,
                                                                CktTopicMapViewCache* placed)
{
    CktTopicMapViewCache* record = GetPlacedRecord(topic, placed);
    CktTopic* parent = topic->GetParentTopic();
    const CktLayoutPasses::AnchorInputs in(topic, record, parent != nullptr ? GetRecord(parent) : nullptr, parentPoint, 1);
    const float ox = in.ox, oy = in.oy, W = in.W, H = in.H, s = in.s;
    const CktFloatRect& P = in.P;
    const bool right = in.positive, floating = in.floating, main = in.main;

    // An attached topic's offset is a distance: with the parent from 100 to 160 and an offset of
    // 30, the right side gives 190 and the left side 100 - 30 = 70. A floating topic's offset
    // carries its own sign and is added on both sides.
    float x = floating ? (right ? P.x + ox + P.width : P.x + ox) : (right ? P.x + P.width + ox : P.x - ox);
    // Leaves room for what reaches back from the subtree towards the parent. Main topics do
    // without it.
    if (!main) {
        float left = 0.0f;
        float rightReach = 0.0f;
        GetReach(topic, false, false, left, rightReach, record);
        x = right ? x + left : x - rightReach;
    }
    // The offset gives the top of the whole subtree, the anchor the topic's bottom edge. With the
    // parent's bottom at 20, an offset of -50 and a subtree starting 30 above the topic's bottom,
    // y is 20 - 50 + 30 = 0.
    float y = P.y + P.height + oy;
    if (!floating)
        y += std::fabs(record->m_subtreeRect.GetMinY());

    if (main) {
        // Turns the distance from the central topic's edge into one from its centre: for a central
        // topic 100 wide and an offset of 120, x becomes 50 + 120 - 50 = 120 on the right and -120
        // on the left.
        x -= s * P.width / 2.0f;
        if (IsMapPart()) {
            x = y = 0.0f;
        } else if (horizontalMinimum > 0.0f && CktLayoutPasses::PriorityOf(topic) == CktOffsetProperty::NoOffsetPriority) {
            CktTopic* central = m_pController->GetCentralTopic();
            const int32_t a = central != nullptr ? static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicsAlignment(central)) : 0;
            // Alignments 1 and 2 put the full minimum on one end of the list, 3 splits it over
            // both, and any other gives 0. A minimum of 200 under alignment 3 gives m = 100.
            const float m = a == 1 || a == 2 ? horizontalMinimum : a == 3 ? horizontalMinimum / 2.0f : 0.0f;
            const float v = GetTopicAnchorStyle(topic) == 2 ? m + H : m;
            const size_t n = topics.GetCount();
            // The first main topic is raised to at least -m: from -60 it goes to -100, while one
            // already at -140 stays. A lone topic counts as the first here, except under alignment
            // 2, where it is handled as the last.
            if (topic == topics.GetHead() && a != 2) {
                bool changed = false;
                CktApplicationOptions* options = CktApplication::GetOptions();
                const bool balance = options != nullptr && options->GetFlag(kOptionFlagBalanceNewMainTopics) &&
                                     !m_pController->IsPreviewView();
                if (n > 1 || right || balance) {
                    const float raised = std::min(y, -m);
                    changed = raised != y;
                    y = raised;
                }
                if (!changed && n == 1 && !right && a == 3)
                    y = std::max(y, v);
            } else if (topic == topics.GetTail() && a != 1) {
                // The last main topic is lowered to at least v: with m = 100 it goes from 70 to
                // 100, or to 130 if its anchor style is 2 and it is 30 high.
                y = std::max(y, v);
            }
        }
    }
    if (CktLayoutPasses::IsLabel(topic)) {
        // For a floating label this measures the offset from the parent's centre. The width is
        // added on the left side because x is the right edge there, so on both sides the label's
        // left edge lies at the centre plus the offset, apart from the reach.
        x -= s * P.width / 2.0f + (right ? 0.0f : -W);
        y -= P.height / 2.0f;
    } else if (CktLayoutPasses::IsCallout(topic)) {
        // For a floating callout the offset runs from centre to centre: with the parent's centre
        // at x = 50, an offset of 30 and a width of 40, the callout spans 60 to 100, apart from
        // the reach.
        x -= s * (P.width / 2.0f + W / 2.0f);
        y -= P.height / 2.0f - H / 2.0f;
    }
    return CktFloatPoint{x, y};
}

// Anchor under a parent that is not horizontal: the sides are down, side 3, and up. Here y is
// still the topic's bottom edge, so its height enters the formula on the way down, and x is
// normally its left edge.
CktFloatPoint CktMapViewLayoutManager::GetTopicAnchorVertical(CktTopic* topic, CktTopicCollection&, const CktFloatPoint& parentPoint,
                                                              float, CktTopicMapViewCache* placed)
{
    CktTopicMapViewCache* record = GetPlacedRecord(topic, placed);
    CktTopic* parent = topic->GetParentTopic();
    const CktLayoutPasses::AnchorInputs in(topic, record, parent != nullptr ? GetRecord(parent) : nullptr, parentPoint, 3);
    const float ox = in.ox, oy = in.oy, W = in.W, H = in.H, s = in.s;
    const CktFloatRect& P = in.P;
    const bool down = in.positive, floating = in.floating, main = in.main;

    float y;
    if (floating) {
        y = down ? P.y + P.height + oy : P.y + oy;
        if (!down && CktLayoutPasses::IsCallout(topic) && parent != nullptr && CktLayoutPasses::IsLabel(parent))
            y -= H;
        if (down && (topic->GetTopicKind() & 0x8000) != 0)
            y += H;
    } else {
        // Going down, the height is added because the offset leads to the topic's top edge: a
        // parent bottom of 20, an offset of 30 and a height of 25 give 75. Going up, the offset
        // leads straight to the bottom edge.
        y = down ? P.y + P.height + oy + H : P.y - oy;
        if (!main) {
            // Callouts towards the parent count as well: the stacker left room for the whole subtree.
            float below = 0.0f;
            float above = 0.0f;
            GetCombinedReach(topic, true, below, above, record);
            y = down ? y + above : y - below;
        }
    }
    // The offset gives the left end of the whole subtree. With the parent's right edge at 100, an
    // offset of -150, a subtree reaching 90 left of the topic's right edge and a width of 60, x is
    // -50 + 90 - 60 = -20.
    float x = P.x + P.width + ox;
    if (!floating)
        x += std::fabs(record->m_subtreeRect.GetMinX()) - W;
    if (main) {
        // As in the horizontal case, a main topic's distance counts from the centre of the central
        // topic and not from its edge.
        y -= s * P.height / 2.0f;
        if (IsMapPart())
            x = y = 0.0f;
    }
    if (CktLayoutPasses::IsLabel(topic)) {
        y -= s * P.height / 2.0f + (down ? 0.0f : -H);
        x -= P.width / 2.0f;
    } else if (CktLayoutPasses::IsCallout(topic)) {
        y -= s * (P.height / 2.0f + H / 2.0f);
        // Here x is the callout's right edge, as SetTopicRect takes it under a vertical parent. A
        // parent centre of 50, an offset of 30 and a width of 40 give 100, so a floating callout
        // is centred on 80.
        x -= P.width / 2.0f - W / 2.0f;
    }
    return CktFloatPoint{x, y};
}

// Builds the topic's rectangle from anchor and measured size. The anchor must be set before; it is
// a bottom corner, so the rectangle extends upwards from it.
void CktMapViewLayoutManager::SetTopicRect(CktTopic* topic, CktTopicMapViewCache* record)
{
    record = GetPlacedRecord(topic, record);
    bool right;
    // Under a vertical parent the side means up or down and says nothing about x, so topics extend
    // right from the anchor and callouts left. Otherwise side 1 extends right and the others left.
    if ((record->m_placementFlags & 2) != 0)
        right = !CktLayoutPasses::IsCallout(topic);
    else
        right = record->m_placementSide == 1;
    const CktFloatSize size = record->m_measuredSize;
    const CktFloatPoint anchor = record->m_anchorPoint;
    // For an anchor of (100, 50) and a size of 80 by 30, extending right gives (100, 20, 80, 30)
    // and extending left gives (20, 20, 80, 30).
    record->m_topicRect = CktFloatRect(right ? anchor.x : anchor.x - size.width, anchor.y - size.height, size.width, size.height);
}
