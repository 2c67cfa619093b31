/*
 * Lays out a map view by measuring from the central topic and then arranging positions, and keeps
 * results from one layout to the next. A record is current while its stamp equals the manager's,
 * so taking a new stamp makes all records stale at once, and writing 0 into one record drops just
 * that one. Changes told between layouts are queued by topic id and applied when the next Layout
 * starts, reaching the changed topics and those above them. The remaining methods answer bounds
 * for redrawing, mark what subtrees contain and pass geometry questions to the controller's other
 * managers.
 */
#include "CktMapViewLayoutManager.h"

#include "CktCollapseSignPlacement.h"
#include "CktLayoutInvalidationEntries.h"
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
#include <typeinfo>
#include <utility>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktMapViewLayoutManager, CObject)

namespace CktLayoutStamps {
// Stamps are never reused, so that no record carries a valid one from another layout manager.
uint32_t Next()
{
    static uint32_t last = 0;
    // 0 marks a record that something changed below.
    if (++last == 0)
        ++last;
    return last;
}
}  // namespace CktLayoutStamps

CktMapViewLayoutManager::CktMapViewLayoutManager(CktMapViewController* controller)
    : m_pController(controller), m_pPendingRelationships(new CktRelationshipCollection())
{
    // Records that still carry a stamp from elsewhere count as stale for this manager from the
    // start.
    m_stamp = CktLayoutStamps::Next();
}

CktMapViewLayoutManager::~CktMapViewLayoutManager()
{
    delete m_pPendingRelationships;
    m_pPendingRelationships = nullptr;
    m_pController = nullptr;
}

// Brings stamps and inputs up to date, decides whether kept results may be used, then measures and
// arranges. Without a central topic it returns before the queue is touched, so the changes told
// stay pending.
void CktMapViewLayoutManager::Layout()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    // This must come before the stamp comparison below, since applying the queue can end in a
    // complete invalidation with a new stamp.
    ApplyPendingInvalidations();
    m_selectionRectsTaken = false;
    const SktLayoutInputs inputs = ReadLayoutInputs();
    // Catches changes that reach the layout without an invalidation, such as options, hidden kinds
    // of objects and spacings. One differing value makes all records stale.
    if (!(inputs == m_inputs)) {
        InvalidateLayout();
        m_inputs = inputs;
    }
    // A layout after a change it was told of keeps what it can; otherwise every record is new.
    m_afresh = m_stamp != m_laidOutStamp;
    m_laidOutStamp = m_stamp;
    // Ties the main topic lists that the measure keeps to this one layout, so that a later one
    // cannot pick them up.
    ++m_layoutSerial;
    m_work = SktLayoutWork{};
    // The destructor clears the flag on every way out, an exception included. While it is set,
    // IsMeasureKept may answer true, and Arrange and MoveTopicBy do not invalidate what is being
    // built.
    struct SktInLayout {
        explicit SktInLayout(bool& flag) : m_flag(flag) { m_flag = true; }
        ~SktInLayout() { m_flag = false; }
        bool& m_flag;
    } inLayout(m_inLayout);
    const CktView::KeptAncestry kept(m_pController);
    MarkSubtreeFlags();
    // Read and cleared in one go, so the note that the central topic itself changed counts for
    // this layout only.
    const bool centralAlone = m_centralAlone;
    m_centralAlone = false;
    if (centralAlone && !m_afresh) {
        // Branches not arranged in frames of their own keep arrangements the central topic's
        // new size may not reach: they are laid out afresh.
        if (!m_pController->IsTopicVisible(central, false) || ((GetRecord(central)->m_markedAny & 4) != 0 && !AreAllBranchesFramed(central))) {
            InvalidateLayout();
            // The laid-out stamp follows the new one; otherwise the next Layout would find a
            // difference and start afresh with nothing changed.
            m_laidOutStamp = m_stamp;
            m_afresh = true;
            MarkSubtreeFlags();
        }
    }
    m_summaryOutlines.clear();
    m_work.afresh = m_afresh;
    Measure(central);
    Arrange();
    // Measuring can rely on summary outlines whose size turns out different once the topics are
    // placed. The whole layout then runs a second time, and the question is not asked again, so
    // this cannot loop.
    if (SummaryOutlinesChanged()) {
        // Once more from the start: an arrangement kept from this layout would not move.
        InvalidateLayout();
        m_laidOutStamp = m_stamp;
        m_afresh = true;
        MarkSubtreeFlags();
        Measure(central);
        Arrange();
    }
    m_summaryOutlines.clear();
}

// Builds the noted summary outlines again from the present positions and compares their sizes with
// those the layout used.
bool CktMapViewLayoutManager::SummaryOutlinesChanged()
{
    std::vector<std::pair<CktBoundary*, CktFloatRect>> used;
    // The swap also empties the member, so a second pass starts with no entries from the first.
    used.swap(m_summaryOutlines);
    bool changed = false;
    std::vector<CktFloatPoint> outline;
    for (const auto& [boundary, rect] : used) {
        outline.clear();
        const CktFloatRect now = m_pController->GetBoundaryManager()->BuildBoundaryOutline(boundary, outline);
        // Only width and height count: an outline that merely moved took up the same room. The
        // comparison is exact, so even a tiny difference leads to the second pass.
        if (now.width != rect.width || now.height != rect.height)
            changed = true;
    }
    return changed;
}

// Outside a layout the answer is false even for a current record, so callers there compute instead
// of relying on a kept measure.
bool CktMapViewLayoutManager::IsMeasureKept(const CktTopicMapViewCache* record) const
{
    return m_inLayout && record->m_measureStamp == m_stamp;
}

void CktMapViewLayoutManager::InvalidateLayout()
{
    // One new number makes the measure, mark and placement stamps of all records stale without a
    // walk over the map.
    m_stamp = CktLayoutStamps::Next();
    m_keptLists.clear();
    // What the frames hold stays readable until the next layout; a closing document's records
    // are left alone.
    CktDocument* document = m_pController->GetDocument();
    if (document != nullptr && !document->IsClosing())
        PlaceAllFrames();
    // Everything that was kept under the old stamp goes with it. The queue can be emptied as well,
    // since the single changes it lists are covered by the complete invalidation.
    m_mainFrames.clear();
    m_unplacedFrames.clear();
    m_pendingInvalidations.clear();
    m_collapsedMeasures.clear();
}

// Finds the topic that answers for the object and drops as little as it can. A boundary stands for
// the topic that contains it; null, or an object that leads to no topic, such as a relationship,
// makes the whole layout stale.
void CktMapViewLayoutManager::InvalidateLayoutOf(CktDataModelObject* object, bool subtree)
{
    // Mostly a topic, told by its exact type before the casts (one per object entering or leaving).
    CktTopic* topic = object != nullptr && typeid(*object) == typeid(CktTopic) ? static_cast<CktTopic*>(object) : nullptr;
    if (topic == nullptr) {
        if (auto* boundary = dynamic_cast<CktBoundary*>(object))
            object = boundary->GetContainingTopic();
        topic = dynamic_cast<CktTopic*>(object);
    }
    if (topic == nullptr) {
        InvalidateLayout();
        return;
    }
    if (topic == m_pController->GetCentralTopic()) {
        // Below the central topic lies everything: no need to walk it.
        if (subtree) {
            InvalidateLayout();
            return;
        }
        // Layout reads this to decide whether branches not arranged in frames of their own can
        // stay after the central topic changed size.
        m_centralAlone = true;
    }
    // Between layouts the change is only queued, so many changes cost one walk later. During a
    // layout the stamps are being read already, so the change is applied at once.
    if (!m_inLayout) {
        TellInvalidation(topic, subtree, false);
        return;
    }
    std::unordered_set<const CktTopic*> subtreesDone, pathsDone;
    InvalidateTopic(topic, subtree, subtreesDone, pathsDone);
}

// Checks both ends before telling about either. An end that leads to no topic, or to one outside
// the central tree, costs a complete invalidation, after which telling about the other end would
// be wasted.
void CktMapViewLayoutManager::InvalidateRelationshipEnds(CktRelationship* relationship)
{
    CktTopic* ends[2] = {nullptr, nullptr};
    for (uint32_t end = 0; end < 2; ++end) {
        CktDataModelObject* object = relationship->GetConnectionObject(end);
        if (auto* boundary = dynamic_cast<CktBoundary*>(object))
            object = boundary->GetContainingTopic();
        ends[end] = dynamic_cast<CktTopic*>(object);
        if (ends[end] == nullptr || !IsInTopicTree(ends[end]) || ends[end]->IsOutsideCentralTree()) {
            InvalidateLayout();
            return;
        }
    }
    for (CktTopic* end : ends)
        InvalidateLayoutOf(end, false);
}

// Queues a collapse or an expansion so that measures below the topic may be kept for later. The
// central topic, a null topic and a change during a layout take the ordinary subtree way instead.
void CktMapViewLayoutManager::InvalidateCollapseOf(CktTopic* topic)
{
    if (topic == nullptr || m_inLayout || topic == m_pController->GetCentralTopic()) {
        InvalidateLayoutOf(topic, true);
        return;
    }
    TellInvalidation(topic, true, true);
}

void CktMapViewLayoutManager::TellInvalidation(CktTopic* topic, bool subtree, bool collapse)
{
    // The records of a branch that changes stand where they belong before the change, so
    // that none gone with it is placed later.
    if (HasUnplacedFrames())
        PlaceFrameOf(topic, true);
    // A view told of a great many changes lays everything out again.
    if (m_pendingInvalidations.size() >= kPendingInvalidationsMax) {
        InvalidateLayout();
        return;
    }
    // The id is stored, not the pointer, because the topic may be deleted before the next layout
    // reads the queue.
    m_pendingInvalidations.push_back(SktPendingInvalidation{topic->GetObjectId(), subtree, collapse});
}

namespace {
uint64_t g_invalidationEntries = 0;
}  // namespace

uint64_t CktLayoutInvalidationEntries::Count()
{
    return g_invalidationEntries;
}

// Works through the queue in steps: find the topics, sort out the collapse entries, gather the
// subtrees told, invalidate, and finally give kept measures back. The order matters, as the later
// steps rely on the flags changed by the earlier ones.
void CktMapViewLayoutManager::ApplyPendingInvalidations()
{
    if (m_pendingInvalidations.empty())
        return;
    // The queue is moved into a local list because InvalidateTopic can end in InvalidateLayout,
    // which clears the member while this loop would still be reading it.
    std::vector<SktPendingInvalidation> pending;
    pending.swap(m_pendingInvalidations);
    CktDocument* document = m_pController->GetDocument();
    // A topic gone since told its parent as it went.
    std::vector<CktTopic*> topics;
    // Runs parallel to the pending list: the same index means the same change, and a null entry is
    // a topic that no longer exists.
    topics.reserve(pending.size());
    for (const SktPendingInvalidation& invalidation : pending)
        topics.push_back(document != nullptr ? dynamic_cast<CktTopic*>(document->FindDataModelObjectById(invalidation.topic)) : nullptr);
    // A topic that keeps the measure its collapse kept is measured alone (and, expanded now, gets
    // the kept measure back unless something told below it forgets it first); one collapsed now
    // keeps what it hides; any other takes its subtree with it.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i].collapse || topics[i] == nullptr)
            continue;
        // With a kept measure the entry becomes subtree false and collapse true: the topic alone
        // is stale. Without one, a topic collapsed now gets true and true, so its subtree is
        // walked and its measures recorded; an expanded one gets true and false, a plain subtree
        // walk.
        pending[i].subtree = !HasCollapsedMeasure(topics[i]);
        pending[i].collapse = !pending[i].subtree || m_pController->IsTopicCollapsedInView(topics[i]);
    }
    // A subtree below another one told goes with it: the ones walked do not meet, and each is
    // walked once.
    std::unordered_set<const CktTopic*> subtrees, subtreesDone, pathsDone;
    // All subtrees must be known before the first walk, or one queued early could not tell that a
    // topic above it comes later in the queue.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (topics[i] != nullptr && pending[i].subtree && subtrees.insert(topics[i]).second)
            ++g_invalidationEntries;
    }
    // Climbs from the topic towards the root, stepping from a boundary to the topic that contains
    // it. A parent that is neither, such as a relationship, ends the climb with false.
    const auto withOther = [&](CktTopic* topic) {
        for (CktDataModelObject* above = topic->GetParentDataModelObject(); above != nullptr; above = above->GetParentDataModelObject()) {
            if (auto* boundary = dynamic_cast<CktBoundary*>(above))
                above = boundary->GetContainingTopic();
            auto* aboveTopic = dynamic_cast<CktTopic*>(above);
            if (aboveTopic == nullptr)
                return false;
            if (subtrees.count(aboveTopic) != 0)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < pending.size(); ++i) {
        CktTopic* topic = topics[i];
        if (topic == nullptr || (pending[i].subtree && (subtreesDone.count(topic) != 0 || withOther(topic))))
            continue;
        // False means that everything has been invalidated already, so the remaining entries and
        // the restoring of measures have nothing left to do.
        if (!InvalidateTopic(topic, pending[i].subtree, subtreesDone, pathsDone, pending[i].collapse))
            return;
    }
    // Runs only after all entries are applied. If a topic was expanded and another below it
    // changed, that change has forgotten the kept measure by now, and RestoreCollapsedMeasure
    // finds nothing to give back.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].collapse && !pending[i].subtree && topics[i] != nullptr && !m_pController->IsTopicCollapsedInView(topics[i]))
            RestoreCollapsedMeasure(topics[i]);
    }
}

// The table is keyed by address, which a new topic may reuse after another was deleted, so the
// stored id is compared too. The stamp rules out measures taken before a complete invalidation.
bool CktMapViewLayoutManager::HasCollapsedMeasure(const CktTopic* topic) const
{
    const auto found = m_collapsedMeasures.find(topic);
    return found != m_collapsedMeasures.end() && found->second.stamp == m_stamp && found->second.topic == topic->GetObjectId();
}

// Writes the current stamp back into the records that were current before the collapse, so the
// next measure takes them as they are. The entry is used up by this.
void CktMapViewLayoutManager::RestoreCollapsedMeasure(const CktTopic* topic)
{
    if (!HasCollapsedMeasure(topic))
        return;
    const auto found = m_collapsedMeasures.find(topic);
    for (CktTopicMapViewCache* record : found->second.records)
        record->m_measureStamp = m_stamp;
    m_collapsedMeasures.erase(found);
}

// Makes a topic stale, with its subtree if asked, and then the topics above it up to the central
// one. The result is false when that ended in a complete invalidation, which tells the caller to
// stop.
bool CktMapViewLayoutManager::InvalidateTopic(CktTopic* topic, bool subtree, std::unordered_set<const CktTopic*>& subtreesDone,
                                              std::unordered_set<const CktTopic*>& pathsDone, bool collapse)
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (subtree && topic == central) {
        InvalidateLayout();
        return false;
    }
    // Values a topic does not set itself come from the topics above it.
    if (subtree && collapse) {
        SktCollapsedMeasure kept{topic->GetObjectId(), m_stamp, {}};
        InvalidateSubtreeOnce(topic, subtreesDone, &kept.records);
        // Stored only after the walk, because the walk forgets the kept measure of each topic it
        // passes, this one included. Nothing is stored when no record below was current.
        if (!kept.records.empty())
            m_collapsedMeasures[topic] = std::move(kept);
    } else if (subtree) {
        InvalidateSubtreeOnce(topic, subtreesDone);
    } else {
        // A topic's list of sub-topics changes with it: what its collapse kept goes.
        if (!collapse)
            ForgetCollapsedMeasure(topic);
        // Next never hands out 0, so this record cannot match the stamp until it is measured
        // again.
        GetRecord(topic)->m_measureStamp = 0;
    }
    // The size of a topic's branch goes into that of the topic above, so the way up is stale too.
    // For two changed siblings, the first climb enters their parent in pathsDone and goes on to
    // the central topic; the second finds the parent there and stops.
    while (topic != central) {
        CktDataModelObject* parent = topic->GetParentDataModelObject();
        if (auto* boundary = dynamic_cast<CktBoundary*>(parent))
            parent = boundary->GetContainingTopic();
        topic = dynamic_cast<CktTopic*>(parent);
        if (topic == nullptr) {
            // Relationship callouts and topics outside the central tree: no cheaper way.
            InvalidateLayout();
            return false;
        }
        // A change below a collapsed topic: what its collapse kept is forgotten.
        ForgetCollapsedMeasure(topic);
        // Walked up from here before: the rest of the way is done.
        if (!pathsDone.insert(topic).second)
            break;
        GetRecord(topic)->m_measureStamp = 0;
    }
    return true;
}

// Makes a topic and what hangs below it stale: sub-topics, floating topics and the summary topic
// of its boundary. If measured is given, it receives the records below the start that were current
// until now, so that an expansion can bring them back.
void CktMapViewLayoutManager::InvalidateSubtreeOnce(CktTopic* topic, std::unordered_set<const CktTopic*>& done,
                                                    std::vector<CktTopicMapViewCache*>* measured)
{
    // Only the start is kept: the subtrees walked in one go do not meet (see above).
    if (!done.insert(topic).second)
        return;
    ++g_invalidationEntries;
    const CktTopic* start = topic;
    // A list of its own replaces recursion, so the depth of the map does not use up the call
    // stack.
    std::vector<CktTopic*> walk{topic};
    while (!walk.empty()) {
        topic = walk.back();
        walk.pop_back();
        ForgetCollapsedMeasure(topic);
        CktTopicMapViewCache* record = GetRecord(topic);
        // Must come before the stamp is zeroed, or no record would look current. The start is left
        // out because collapsing or expanding changes its own measure.
        if (measured != nullptr && topic != start && record->m_measureStamp == m_stamp)
            measured->push_back(record);
        record->m_measureStamp = 0;
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;)
            walk.push_back(children->GetNext(position));
        CktTopicCollection* floating = topic->GetFloatingTopicsToRead();
        for (POSITION position = floating->GetHeadPosition(); position != nullptr;)
            walk.push_back(floating->GetNext(position));
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
        if (CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr)
            walk.push_back(summary);
    }
}

// The collection and its table are emptied together, so that neither names a relationship the
// other lacks.
void CktMapViewLayoutManager::ForgetPendingRelationships()
{
    m_pPendingRelationships->RemoveAll();
    m_pendingTable.Clear();
}

// Places the topics and records the bounds of the map. Tooltips are tied to positions, so the old
// ones are removed first and new ones registered only after ArrangeMap. Without a central topic
// the map bounds become an empty rectangle.
void CktMapViewLayoutManager::Arrange()
{
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    if (tooltips != nullptr)
        tooltips->RemoveAllTooltips();
    // What an earlier arrangement gathered is dropped here, since it describes positions about to
    // change.
    ForgetPendingRelationships();
    m_selectionRectsTaken = false;
    m_metLists.clear();
    m_relationshipDepth = 0;
    CktTopic* central = m_pController->GetCentralTopic();
    CktFloatRect bounds;
    const CktMapViewBoundaryManager::KeptWalks keptWalks(m_pController->GetBoundaryManager());
    if (central != nullptr) {
        ArrangeMap(bounds);
        if (tooltips != nullptr)
            tooltips->RegisterTopicTooltips(central);
    }
    m_mapBounds = bounds;
    // Positions set outside a layout leave nothing to keep.
    if (!m_inLayout)
        InvalidateLayout();
}

namespace CktMapViewLayoutManagerSupport {

// The topic rectangle widened by the selection margins.
CktFloatRect SelectionRect(const CktTopicMapViewCache* record)
{
    // A rectangle at (10, 20) of 100 by 30 with margins of 2 on all sides becomes one at (8, 18)
    // of 104 by 34.
    const CktFloatRect& rect = record->m_topicRect;
    const CktFloatMargin margins = record->GetSelectionMargins();
    return CktFloatRect(rect.x - margins.left, rect.y - margins.top, rect.width + margins.left + margins.right,
                        rect.height + margins.top + margins.bottom);
}

}  // namespace CktMapViewLayoutManagerSupport

// Answers from the view records, so the result is as current as the last layout. An object that is
// no topic, relationship or boundary has an empty rectangle.
CktFloatRect CktMapViewLayoutManager::GetObjectBounds(CktDataModelObject* object)
{
    if (auto* topic = dynamic_cast<CktTopic*>(object))
        return CktMapViewLayoutManagerSupport::SelectionRect(m_pController->GetTopicViewCache(topic));
    if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        return m_pController->GetRelationshipViewCache(relationship)->m_bounds;
    if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        return m_pController->GetBoundaryViewCache(boundary)->m_bounds;
    return CktFloatRect();
}

CktFloatRect CktMapViewLayoutManager::InvalidateObject(CktDataModelObject* object)
{
    CktFloatRect rect;
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic != nullptr) {
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        // When whole subtrees are redrawn the outer rectangle is taken in place of the topic's own
        // selection rectangle.
        rect = m_pController->IsWholeSubtreeRedraw() ? record->m_outerRect : GetObjectBounds(topic);
        // Side extensions taller than the rectangle reach above it.
        const float extension = std::max(record->GetFirstSideExtension().height, record->GetSecondSideExtension().height);
        if (extension > rect.height)
            rect.Offset(0.0f, rect.height - extension);
    } else {
        rect = GetObjectBounds(object);
    }
    // The controller turns the bounds into the rectangle to redraw; that result is both added to
    // the invalid area and returned.
    rect = m_pController->GetInvalidRect(rect);
    AddInvalidRect(rect);
    return rect;
}

void CktMapViewLayoutManager::InvalidateObjects(CktDataModelObjectCollection* objects)
{
    if (objects == nullptr)
        return;
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
        InvalidateObject(objects->GetNext(position));
}

// Shifts the record of this topic alone: the topics below it stay where they are unless the caller
// moves them as well.
void CktMapViewLayoutManager::MoveTopicBy(CktTopic* topic, float dx, float dy)
{
    // Outside a layout, a moved record no longer matches what was kept, so the next layout must
    // start afresh. During one, the move is part of the result.
    if (!m_inLayout)
        InvalidateLayout();
    // Selection rectangles and boundary walks were derived from the old position and have to be
    // found again.
    m_selectionRectsTaken = false;
    m_pController->GetBoundaryManager()->ForgetKeptWalks();
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    // The anchor and the three rectangles must shift by the same amount, because other code reads
    // them as parts of one placement.
    record->m_anchorPoint.x += dx;
    record->m_anchorPoint.y += dy;
    record->m_topicRect.Offset(dx, dy);
    record->m_connectionRect.Offset(dx, dy);
    record->m_outerRect.Offset(dx, dy);
}

// Adds the central topic to the bounds of the arranged map, unless it is hidden or the document
// shows only a part of a map. The finished bounds then become the central topic's outer rectangle.
void CktMapViewLayoutManager::CompleteMapBounds(CktTopic* centralTopic, CktFloatRect& bounds)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(centralTopic);
    CktDocument* document = m_pController->GetDocument();
    if (m_pController->IsTopicVisible(centralTopic, false) && (document == nullptr || !document->IsMapPartDocument()))
        bounds.Union(CktMapViewLayoutManagerSupport::SelectionRect(record));
    record->m_outerRect = bounds;
}

void CktMapViewLayoutManager::MarkSubtreeFlags()
{
    CktDocument* document = m_pController->GetDocument();
    CktTopic* first = document != nullptr ? document->GetFirstVisibleTopic(m_pController) : nullptr;
    if (first != nullptr)
        MarkTopicSubtree(first);
}

bool CktMapViewLayoutManager::MarkTopicSubtree(CktTopic* topic)
{
    return (MarkTopicSubtreeBits(topic) & 1) != 0;
}

// Answers four bits about a topic and what lies below. Bit 1 is external data anywhere; bit 2 is
// the same without this topic's own summary, floating topics and relationship callouts; bit 4 is
// anything besides sub-topics; bit 8 is anything besides sub-topics and plain relationships
// between topics. A hidden topic answers 0 and hides its subtree from the answer.
uint8_t CktMapViewLayoutManager::MarkTopicSubtreeBits(CktTopic* topic)
{
    CktTopicMapViewCache* cache = m_pController->GetTopicViewCache(topic);
    if (!m_pController->IsTopicVisible(topic, false)) {
        cache->SetSubtreeExternal(false);
        return 0;
    }
    // An answer from an earlier walk under the same stamp is returned without going below. The
    // record's external flag is written again from bit 2.
    if (IsMeasureKept(cache) && cache->m_markStamp == m_stamp) {
        cache->SetSubtreeExternal((cache->m_markedAny & 2) != 0);
        return cache->m_markedAny;
    }
    // The counter grows when a relationship with callouts or relationships of its own is met
    // below. Comparing it at the end shows whether this answer read any of them.
    const uint32_t lists = m_relationshipLists;
    const bool external = CktTopicCache::GetExternalTopicData(topic) != 0;
    bool any = false;
    // Anything but sub-topics here or below: a boundary, a floating topic, a relationship; and
    // anything but sub-topics and relationships between topics, without callouts or relationships.
    bool more = false;
    bool other = false;
    if (CktBoundaryProperty* holder = topic->FindBoundaryProperty()) {
        CktBoundary* boundary = holder->GetBoundary();
        CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
        more = boundary != nullptr;
        other = more;
        if (summary != nullptr)
            any = MarkTopicSubtree(summary) || any;
    }
    CktRelationshipCollection* relationships = topic->GetRelationships();
    more = more || (relationships != nullptr && relationships->GetHeadPosition() != nullptr);
    // Stops at the first relationship that is more than a line between two topics: one with
    // callouts, with relationships of its own, or with an end that is not a topic.
    for (POSITION position = relationships != nullptr ? relationships->GetHeadPosition() : nullptr; position != nullptr && !other;) {
        CktRelationship* relationship = relationships->GetNext(position);
        CktRelationshipCollection* own = relationship->GetRelationships();
        other = relationship->GetFloatingTopicsToRead()->GetHeadPosition() != nullptr || (own != nullptr && own->GetHeadPosition() != nullptr) ||
                dynamic_cast<CktTopic*>(relationship->GetConnectionObject(0)) == nullptr ||
                dynamic_cast<CktTopic*>(relationship->GetConnectionObject(1)) == nullptr;
    }
    std::vector<CktDataModelObject*> seen;
    // The call stands to the left of the operator, because a true value there would skip it, and
    // the marks of the topics it visits must be written whatever the answer.
    any = MarkRelationshipSubtree(topic, seen) || any;
    bool subTopics = false;
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
        const uint8_t below = MarkTopicSubtreeBits(children->GetNext(position));
        // Bit 1 of a child includes its floating topics and callouts, so external data in those
        // counts as sub-topic data one level further up.
        subTopics = (below & 1) != 0 || subTopics;
        more = (below & 4) != 0 || more;
        other = (below & 8) != 0 || other;
    }
    CktTopicCollection* floating = topic->GetFloatingTopicsToRead();
    more = more || floating->GetHeadPosition() != nullptr;
    other = other || floating->GetHeadPosition() != nullptr;
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;)
        any = MarkTopicSubtree(floating->GetNext(position)) || any;
    cache->SetSubtreeExternal(external || subTopics);
    // Relationship callouts lie elsewhere: an answer that read them is found again every time.
    cache->m_markStamp = lists == m_relationshipLists ? m_stamp : 0;
    // External data found only in a floating topic gives 1 + 4 + 8 = 13, without bit 2. The parent
    // reads bit 1 from that, sets bits 1 and 2 for itself and answers 15.
    cache->m_markedAny = static_cast<uint8_t>((external || subTopics || any ? 1 : 0) | (external || subTopics ? 2 : 0) | (more ? 4 : 0) | (other ? 8 : 0));
    return cache->m_markedAny;
}

// Marks the callouts of the relationships attached to an object, and those of the relationships
// attached to these in turn. The answer tells whether external data was found among them.
bool CktMapViewLayoutManager::MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen)
{
    bool any = false;
    CktRelationshipCollection* relationships = object->GetRelationships();
    if (relationships == nullptr)
        return false;
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        // Relationships can lead back to one another, and the list of those seen keeps the
        // recursion from going round for ever.
        if (std::find(seen.begin(), seen.end(), relationship) != seen.end())
            continue;
        seen.push_back(relationship);
        CktTopicCollection* callouts = relationship->GetFloatingTopicsToRead();
        CktRelationshipCollection* further = relationship->GetRelationships();
        // Only a relationship's callouts and its own relationships count, and they lie elsewhere.
        if (callouts->GetHeadPosition() != nullptr || (further != nullptr && further->GetHeadPosition() != nullptr))
            ++m_relationshipLists;
        any = MarkRelationshipSubtree(relationship, seen) || any;
        for (POSITION at = callouts->GetHeadPosition(); at != nullptr;)
            any = MarkTopicSubtree(callouts->GetNext(at)) || any;
    }
    return any;
}

// ---- shared helpers of the two passes

namespace CktLayoutPasses {

// A value that is not set counts as 0; one that is set passes through the unit bounds before the
// layout calculates with it.
float ValueOrZero(const CktDataModelDirectValueSimple<float, CktXmlFloatAttribute>& value)
{
    return value.IsNull() ? 0.0f : CktUnitAttribute::Bounded(value.GetValue());
}

bool IsCentral(CktTopic* topic)
{
    return (topic->GetTopicKind() & TopicKindRoot) != 0;
}

bool IsCallout(CktTopic* topic)
{
    // Compares the kind as a number, so every kind from 0x1000 upwards counts as a callout,
    // whichever bits it has below that.
    return topic->GetTopicKind() >= 0x1000;
}

bool IsLabel(CktTopic* topic)
{
    return (topic->GetTopicKind() & TopicKindLabel) != 0;
}

uint32_t PriorityOf(CktTopic* topic)
{
    return topic->GetOffsetPropertyToRead()->GetOffsetPriority();
}

// Stack curves across the parent's growth; |y|/h' is clamped to 1 and h' = 0 gives dist. The
// width factor is kept as the style gives it, and bounded here so the curve's depth stays of the
// order of the stack's extent.
float StackCurve(int32_t shape, float extent, int32_t alignment, float dist, float widthFactor, float y, float recentred)
{
    constexpr float kLargestWidthFactor = 100.0f;
    // An infinite or undefined factor becomes 0, which makes the curve flat, instead of spreading
    // into the positions.
    const float factor =
        std::isfinite(widthFactor) ? std::clamp(widthFactor, -kLargestWidthFactor, kLargestWidthFactor) : 0.0f;
    const float depth = extent * factor;
    // A centred stack reaches half its extent to either side, so y is measured against that half;
    // any other alignment measures it against the whole extent.
    const float half = alignment == kSubTopicsAlignmentCenter ? extent / 2.0f : extent;
    const float ratio = half > 0.0f ? std::min(1.0f, std::fabs(y) / half) : 0.0f;
    const bool flat = !(half > 0.0f);
    switch (shape) {
    case 1:
        return dist;
    // Take a centred extent of 200, a factor of 0.5, dist 10 and y 60: depth is 100, half is 100
    // and ratio 0.6. The root is then 0.8, so shape 2 gives 90, shape 3 gives 30, shape 4 gives 50
    // and shape 5 gives 170.
    case 2:
        return flat ? dist : dist + depth * std::sqrt(1.0f - ratio * ratio);
    case 3:
        return flat ? dist : dist + depth - depth * std::sqrt(1.0f - ratio * ratio);
    case 4:
        return flat ? dist : dist + depth * (1.0f - ratio);
    case 5:
        return flat ? dist : dist + depth * (1.0f + ratio);
    // The two slanted shapes use the signed position instead of the ratio, so they differ between
    // the two ends of the stack. With the same extent and depth and recentred at 50, shape 6 gives
    // 35 and shape 7 gives 85.
    case 6:
        return extent > 0.0f ? dist + depth * (0.5f - recentred / extent) : dist;
    case 7:
        return extent > 0.0f ? dist + depth * (0.5f + recentred / extent) : dist;
    // An unknown shape gives 0, not dist, so the distance to the parent is lost for values outside
    // 1 to 7.
    default:
        return 0.0f;
    }
}

}  // namespace CktLayoutPasses

CktTopicMapViewCache* CktMapViewLayoutManager::GetRecord(CktTopic* topic)
{
    // The qualified call goes straight to the base view's lookup, past an override in the
    // controller; m_framePlaced chooses this way.
    if (m_framePlaced)
        return static_cast<CktTopicMapViewCache*>(m_pController->CktView::GetTopicViewCache(topic));
    return m_pController->GetTopicViewCache(topic);
}

bool CktMapViewLayoutManager::IsMapPart()
{
    CktDocument* document = m_pController->GetDocument();
    return document != nullptr && document->IsMapPartDocument();
}

namespace CktLayoutPasses {
// Follows the chain from document to structure property and gives null as soon as a link is
// missing. The spacing methods below turn that null into 0.
CktStructureProperty* StructureOf(CktMapViewController* controller)
{
    CktDocument* document = controller->GetDocument();
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr ? style->GetStructureProperty() : nullptr;
}
}  // namespace CktLayoutPasses

float CktMapViewLayoutManager::GetSiblingSpacing()
{
    CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
    return structure != nullptr ? CktLayoutPasses::ValueOrZero(structure->m_siblingSpacing) : 0.0f;
}

float CktMapViewLayoutManager::GetParentChildSpacing()
{
    CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
    return structure != nullptr ? CktLayoutPasses::ValueOrZero(structure->m_parentChildSpacing) : 0.0f;
}

// Gathers view and style values that the layout depends on into one record, which Layout compares
// with that of the last run. A value left out here would need an invalidation of its own to have
// an effect.
CktMapViewLayoutManager::SktLayoutInputs CktMapViewLayoutManager::ReadLayoutInputs()
{
    static_assert(kViewHidingCount <= sizeof(SktLayoutInputs::hidden));
    SktLayoutInputs inputs;
    inputs.central = m_pController->GetCentralTopic();
    inputs.mapPart = IsMapPart();
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The balance option is ignored in previews, so switching it does not make their layouts
    // stale.
    inputs.balance = options != nullptr && options->GetFlag(kOptionFlagBalanceNewMainTopics) && !m_pController->IsPreviewView();
    CktViewCache* cache = m_pController->GetViewCache();
    for (int i = 0; i < kViewHidingCount; ++i)
        inputs.hidden[i] = cache->IsHidden(static_cast<EktViewHiding>(i)) ? 1 : 0;
    // Packs three switches into one value: 1 for callouts, 2 for labels and 4 for relationships,
    // so hidden callouts and relationships together give 5.
    inputs.hidden[kViewHidingCount] = (m_pController->AreCalloutTopicsHidden() ? 1 : 0) | (m_pController->AreLabelTopicsHidden() ? 2 : 0) |
                                      (m_pController->AreRelationshipsHidden() ? 4 : 0);
    inputs.siblingSpacing = GetSiblingSpacing();
    inputs.parentChildSpacing = GetParentChildSpacing();
    if (CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController)) {
        inputs.minimumMainTopicsHeight = CktLayoutPasses::ValueOrZero(structure->m_minimumMainTopicsHeight);
        // Three states are kept apart: -1 for not set, 0 for off and 1 for on, so a change from
        // unset to off is noticed too.
        inputs.useAutoLayout = structure->m_useAutoLayout.IsNull() ? -1 : (structure->m_useAutoLayout.GetValue() ? 1 : 0);
    }
    return inputs;
}

// The side numbers are 0 for left, 1 for right and 2 for upper; any other value means lower.
void CktMapViewLayoutManager::CollectSide(CktTopic* topic, uint32_t side, CktTopicCollection& topics)
{
    switch (side) {
    case 0:
        CktMapViewTopicManager::CollectLeftSubTopics(topic, m_pController, topics);
        break;
    case 1:
        CktMapViewTopicManager::CollectRightSubTopics(topic, m_pController, topics);
        break;
    case 2:
        CktMapViewTopicManager::CollectUpperSubTopics(topic, m_pController, topics);
        break;
    default:
        CktMapViewTopicManager::CollectLowerSubTopics(topic, m_pController, topics);
        break;
    }
}

// Saves the two lists of main topics found while measuring, so that CollectMainSides need not
// collect them again in the same layout.
void CktMapViewLayoutManager::KeepMainSides(CktTopic* central, bool horizontal, const CktTopicCollection& first,
                                            const CktTopicCollection& second)
{
    // No lists count as kept until both are filled: the serial is written only at the end, and the
    // early return leaves it at 0.
    m_mainSidesLayout = 0;
    // Lists are kept only for the real central topic in its own orientation, as those are the ones
    // the arrangement asks for.
    if (!m_inLayout || central != m_pController->GetCentralTopic() || horizontal != central->IsTopicHorizontal())
        return;
    for (size_t side = 0; side < 2; ++side) {
        const CktTopicCollection& topics = side == 0 ? first : second;
        m_mainSides[side].clear();
        m_mainSides[side].reserve(topics.GetCount());
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;)
            m_mainSides[side].push_back(topics.GetNext(position));
    }
    m_mainSidesLayout = m_layoutSerial;
    m_mainSidesCentral = central;
    m_mainSidesHorizontal = horizontal;
}

// Delivers the main topics of both sides, from the kept lists if they belong to this layout, topic
// and orientation. Otherwise they are collected anew, left then right or lower then upper.
void CktMapViewLayoutManager::CollectMainSides(CktTopic* central, bool horizontal, CktTopicCollection& first, CktTopicCollection& second)
{
    // Nothing changes the map between a layout's measure and its arrangement.
    if (!m_inLayout || m_mainSidesLayout != m_layoutSerial || m_mainSidesCentral != central || m_mainSidesHorizontal != horizontal) {
        CollectSide(central, horizontal ? 0 : 3, first);
        CollectSide(central, horizontal ? 1 : 2, second);
        return;
    }
    // The measure lists right (lower) first; the arrangement takes left (lower) first.
    const std::vector<CktTopic*>& before = m_mainSides[horizontal ? 1 : 0];
    // In a horizontal map index 1 (left) fills the first list and index 0 (right) the second. In a
    // vertical one index 0 (lower) comes first and index 1 (upper) second, which matches the order
    // of collecting above.
    const std::vector<CktTopic*>& after = m_mainSides[horizontal ? 0 : 1];
    for (CktTopic* topic : before)
        first.AddTail(topic);
    for (CktTopic* topic : after)
        second.AddTail(topic);
}

// ---- seams: the structure, boundary and relationship geometry comes from the controller's
// managers; floating topics and navigation neighbours keep their plain answers here

void CktMapViewLayoutManager::GetStructureMargins(CktTopic* topic, CktFloatMargin& margins)
{
    margins = CktFloatMargin();
    m_pController->GetStructureManager()->GetStructureMargins(topic, margins, true);
}

void CktMapViewLayoutManager::GetCollapseSignMargins(CktTopic* topic, float& top, float& bottom)
{
    // The structure manager answers with a full margin; only the room above and below is passed
    // on.
    CktFloatMargin room;
    m_pController->GetStructureManager()->GetCollapseSignMargins(topic, room);
    top = room.top;
    bottom = room.bottom;
}

void CktMapViewLayoutManager::GetTreeLineOffsets(CktTopic* topic, float& fromLeft, float& fromRight)
{
    m_pController->GetStructureManager()->GetTreeLineOffsets(topic, fromLeft, fromRight);
}

CktFloatRect CktMapViewLayoutManager::GetConnectionRect(CktTopic* topic)
{
    CktFloatRect rect;
    m_pController->GetStructureManager()->GetConnectionRect(topic, rect);
    return rect;
}

// Works on a record the caller already holds, which may not be the one a fresh lookup through the
// controller would give.
CktFloatRect CktMapViewLayoutManager::GetConnectionRect(CktTopic* topic, const CktTopicMapViewCache* record)
{
    // The structure manager's union with a parent topic, whose record the layout looks up: it
    // knows a frame placed just now.
    if (CktTopic* parent = topic->GetParentTopic()) {
        if (!m_listParent.open)
            return CktLayoutPasses::UnitedRects(record->m_topicRect, GetRecord(parent)->m_topicRect);
        // Topics of one list mostly share a parent, so its record is looked up once and used for
        // the siblings that follow. Another parent replaces the entry.
        if (parent != m_listParent.topic)
            m_listParent = SktListParent{parent, GetRecord(parent), true};
        return CktLayoutPasses::UnitedRects(record->m_topicRect, m_listParent.record->m_topicRect);
    }
    // Without a parent topic there is nothing to unite with, so the structure manager decides.
    CktFloatRect rect;
    m_pController->GetStructureManager()->GetConnectionRect(topic, record, rect);
    return rect;
}

CktFloatPoint CktMapViewLayoutManager::GetTopicCenter(CktTopic* topic)
{
    CktFloatPoint point;
    m_pController->GetStructureManager()->GetTopicCenter(topic, point);
    return point;
}

CktFloatPoint CktMapViewLayoutManager::GetCollapseSignCenter(CktTopic* topic)
{
    CktFloatPoint point;
    m_pController->GetStructureManager()->GetCollapseSignCenter(topic, point);
    return point;
}

namespace CktLayoutPasses {
// A placed record keeps what places its collapse sign in the placement's spare bits, cleared when
// the placement is found again: bit 3 of the flags says they are known, bit 4 that the sign sits
// at the bottom line; the reach bits hold the growth (bits 2-4) and the sign's side (bits 5-7).
constexpr uint8_t kSignKnown = 8;
constexpr uint8_t kSignAtBottom = 16;
}  // namespace CktLayoutPasses

// Finds the centre of the collapse sign, and for a topic already placed in this layout stores the
// decisions behind it in spare bits of the record. Later calls in the same layout then skip the
// questions to the topic and the structure manager.
CktFloatPoint CktMapViewLayoutManager::GetCollapseSignCenter(CktTopic* topic, const CktTopicMapViewCache* record)
{
    using CktLayoutPasses::kSignAtBottom;
    using CktLayoutPasses::kSignKnown;
    CktCollapseSignPlacement::Decisions decisions;
    // Both stamps must be current: the bits belong to one placement, and a record measured but not
    // yet placed has none to trust.
    const bool placed = IsMeasureKept(record) && record->m_placementStamp == m_stamp;
    if (placed && (record->m_placementFlags & kSignKnown) != 0) {
        // Undoes the packing below: three bits of growth from bit 2 and three bits of side from
        // bit 5.
        decisions.growth = (record->m_reachKnown >> 2) & 7u;
        decisions.side = (record->m_reachKnown >> 5) & 7u;
        decisions.attachedAtBottom = (record->m_placementFlags & kSignAtBottom) != 0;
        return CktCollapseSignPlacement::Center(record, decisions);
    }
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    CktFloatPoint point;
    // A record that is not placed must not be written to, so the structure manager is asked each
    // time.
    if (!placed) {
        structure->GetCollapseSignCenter(topic, record, point);
        return point;
    }
    decisions.side = topic->GetCollapseSignSide();
    decisions.growth = topic->GetTopicGrowth();
    const bool horizontal = decisions.growth <= TopicGrowthLeftAndRight;
    // The test for the bottom line is made only for growth to the left or right; for other
    // directions it stays false.
    decisions.attachedAtBottom = horizontal && structure->IsAttachedAtBottom(topic);
    decisions.tree = horizontal && topic->IsTopicGrowthTree();
    // Tree growth has no bit of its own, and a side or growth above 7 does not fit into three
    // bits. These cases are answered in full and nothing is stored, so a later call cannot read a
    // shortened value.
    if (decisions.tree || decisions.side > 7u || decisions.growth > 7u) {
        structure->GetCollapseSignCenter(topic, record, point);
        return point;
    }
    // The record is this layout's own.
    auto* kept = const_cast<CktTopicMapViewCache*>(record);
    kept->m_placementFlags = static_cast<uint8_t>(kept->m_placementFlags | kSignKnown | (decisions.attachedAtBottom ? kSignAtBottom : 0));
    // The two low bits are in use for something else and are carried over. With low bits 1, growth
    // 3 and side 2 the byte is 1 + 12 + 64 = 77; shifting by 2 and by 5 gives 3 and 2 back.
    kept->m_reachKnown = static_cast<uint8_t>((kept->m_reachKnown & 3u) | decisions.growth << 2 | decisions.side << 5);
    return CktCollapseSignPlacement::Center(record, decisions);
}

void CktMapViewLayoutManager::GetOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second)
{
    m_pController->GetStructureManager()->GetOutgoingConnectionPoints(topic, first, second, 1.0f);
}

CktFloatRect CktMapViewLayoutManager::MeasureFloatingTopics(CktTopicCollection& topics, bool horizontal)
{
    return horizontal ? MeasureCalloutsHorizontal(topics) : MeasureCalloutsVertical(topics);
}

// Sorts the central topic's floating topics that carry a priority into a waiting list and places
// them one by one. Those without a priority are not placed here; the last step then handles the
// push away from the central topic.
void CktMapViewLayoutManager::PlaceFloatingTopics(CktTopic* central, CktFloatRect& bounds)
{
    // Topics with an offset priority go to a free place, lowest priority first; equal
    // priorities keep their order.
    CktTopicCollection pending;
    CktTopicCollection* floating = central->GetFloatingTopicsToRead();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = floating->GetNext(position);
        const uint32_t priority = topic->GetOffsetPropertyToRead()->GetOffsetPriority();
        if (priority == CktOffsetProperty::NoOffsetPriority)
            continue;
        POSITION at = pending.GetHeadPosition();
        // Passing entries of equal priority puts the new one behind them. Priorities 3, 1, 3
        // become 1, 3, 3, with the two threes in their original order.
        while (at != nullptr && pending.GetAt(at)->GetOffsetPropertyToRead()->GetOffsetPriority() <= priority)
            pending.GetNext(at);
        if (at != nullptr)
            pending.InsertBefore(at, topic);
        else
            pending.AddTail(topic);
    }
    while (!pending.IsEmpty()) {
        // The topic is still at the head of the waiting list during this call and is removed only
        // afterwards, so the list names it together with those not yet placed.
        PlaceFloatingTopic(pending.GetHead(), pending, bounds);
        pending.RemoveHead();
    }
    PushFreeFloatingTopicsOffCentral(bounds);
}

// Besides returning the rectangle, this stores the outline points in the boundary's view record,
// so the drawing data follows each build. The rectangle passed in is not used.
CktFloatRect CktMapViewLayoutManager::BuildBoundaryOutline(CktBoundary* boundary, const CktFloatRect&)
{
    CktMapViewBoundaryManager::Points outline;
    const CktFloatRect rect = m_pController->GetBoundaryManager()->BuildBoundaryOutline(boundary, outline);
    m_pController->GetBoundaryViewCache(boundary)->SetOutline(outline.data(), outline.size());
    return rect;
}

CktFloatPoint CktMapViewLayoutManager::GetSummaryAttachPoint(CktBoundary* boundary)
{
    return m_pController->GetBoundaryManager()->GetSummaryAttachPoint(boundary);
}

bool CktMapViewLayoutManager::IsSummaryBoundary(CktBoundary* boundary)
{
    return m_pController->GetBoundaryManager()->IsSummaryBoundary(boundary);
}

CktFloatRect CktMapViewLayoutManager::MeasureRelationship(CktRelationship* relationship, CktFloatRect& bounds)
{
    // The ends are prepared before the relationship manager measures, and the bounds are handed
    // through to it. Of the two rectangles it fills, only that of the line is returned.
    m_pController->GetRelationshipManager()->PrepareRelationshipEnds(relationship);
    CktFloatRect curveRect;
    CktFloatRect lineRect;
    m_pController->GetRelationshipManager()->MeasureRelationship(relationship, bounds, curveRect, lineRect);
    return lineRect;
}

// Chooses the topic that a moving one pushes next. Movement along y for a main topic beside a
// horizontal parent is the special case; the rest goes to the general neighbour searches.
CktTopic* CktMapViewLayoutManager::GetPushedNeighbour(CktTopic* topic, bool alongY, bool positive)
{
    // Only the map's structure decides which topic a moving main topic pushes.
    CktTopic* parent = topic->GetParentTopic();
    if (alongY && topic->IsMainTopic() && parent != nullptr && parent->IsTopicHorizontal()) {
        // The neighbour in the stack of the topic's own side: the central topic's whole list
        // mixes both sides.
        CktTopicCollection side;
        // Side 1 takes the right-hand stack and any other value the left-hand one. In the parent's
        // whole list the next entry could lie on the opposite side, and the push would move a
        // topic that is not in the way.
        CollectSide(parent, topic->GetTopicSide() == 1 ? 1u : 0u, side);
        return GetShownSibling(&side, topic, positive);
    }
    if (alongY)
        return positive ? GetNeighbourTowardsMaxY(topic, true) : GetNeighbourTowardsMinY(topic, true);
    return positive ? GetRightNeighbour(topic, true) : GetLeftNeighbour(topic, true);
}
