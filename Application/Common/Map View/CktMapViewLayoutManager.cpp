/*
 * Answers the geometric questions of a map view: map bounds, the object under a point, the topics
 * in a rectangle, the drop target and the neighbour of a topic in a direction. It works on the
 * per-view records and visibility queries of the controller, so its answers are only as current as
 * those records. Hit testing, rectangle collection and drop search descend the topic tree
 * recursively, leave out hidden and collapsed branches, and also reach relationship callouts and
 * boundary summary topics. Neighbour search combines the structure (sub-topics, rows, columns,
 * parents) with a band search over the visible topics.
 */
#include "CktMapViewLayoutManager.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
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
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktRelationshipsProperty.h"
#include "CktSelectionProperty.h"
#include "CktTooltipManager.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"
#include "CktVisibleTopicsIterator.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewLayoutManager, CObject)

CktMapViewLayoutManager::CktMapViewLayoutManager(CktMapViewController* controller)
    : m_pController(controller), m_pPendingRelationships(new CktRelationshipCollection())
{
}

CktMapViewLayoutManager::~CktMapViewLayoutManager()
{
    // The relationship list is owned; the controller is only borrowed, so its pointer is cleared
    // and not deleted.
    delete m_pPendingRelationships;
    m_pPendingRelationships = nullptr;
    m_pController = nullptr;
}

// Runs the subtree flags, then Measure, then Arrange, which stores m_mapBounds. Without a central
// topic it returns at once and the bounds of the previous layout remain.
void CktMapViewLayoutManager::Layout()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    MarkSubtreeFlags();
    Measure(central);
    Arrange();
}

void CktMapViewLayoutManager::Measure(CktTopic*)
{
    // The topics keep the sizes and offsets their records hold: nothing is measured here yet.
}

void CktMapViewLayoutManager::Arrange()
{
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    // Old tooltips go before the new ones are registered below, so repeated calls do not pile them
    // up. Both steps are skipped when there is no host view or it has no tooltip manager.
    if (tooltips != nullptr)
        tooltips->RemoveAllTooltips();
    m_pPendingRelationships->RemoveAll();
    CktTopic* central = m_pController->GetCentralTopic();
    // Without a central topic this stays a default rectangle and still replaces m_mapBounds at the
    // end, unlike the early return in Layout.
    CktFloatRect bounds;
    if (central != nullptr) {
        // The topics keep the positions their records hold: only the map bounds are completed.
        CompleteMapBounds(central, bounds);
        if (tooltips != nullptr)
            tooltips->RegisterTopicTooltips(central);
    }
    m_mapBounds = bounds;
}

namespace CktMapViewLayoutManagerSupport {

// The topic rectangle widened by the selection margins.
CktFloatRect SelectionRect(const CktTopicMapViewCache* record)
{
    const CktFloatRect& rect = record->m_topicRect;
    const CktFloatMargin& margins = record->m_selectionMargins;
    // The origin moves out by the left and top margins, so each size has to grow by both margins
    // of its axis. With x 10, width 100, left margin 2 and right margin 3 the result is x 8 and
    // width 105, which ends at 113, that is 3 past the old edge at 110.
    return CktFloatRect(rect.x - margins.left, rect.y - margins.top, rect.width + margins.left + margins.right,
                        rect.height + margins.top + margins.bottom);
}

}  // namespace CktMapViewLayoutManagerSupport

// Selects the record by the dynamic type of the object. Topics give their rectangle with the
// selection margins, relationships and boundaries their cached bounds unchanged. Null or an object
// of another type fails all the casts and gives a default rectangle.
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

// Returns the rectangle after GetInvalidRect has been applied, which is the same one that is
// handed to AddInvalidRect, so the caller learns what was really added.
CktFloatRect CktMapViewLayoutManager::InvalidateObject(CktDataModelObject* object)
{
    CktFloatRect rect;
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic != nullptr) {
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        // When whole subtrees are redrawn the outer rectangle of the record is taken, otherwise
        // just the bounds of the topic itself.
        rect = m_pController->IsWholeSubtreeRedraw() ? record->m_outerRect : GetObjectBounds(topic);
        // Side extensions taller than the rectangle reach above it.
        const float extension = std::max(record->m_firstSideExtension.height, record->m_secondSideExtension.height);
        if (extension > rect.height)
            rect.Offset(0.0f, rect.height - extension);
    } else {
        rect = GetObjectBounds(object);
    }
    rect = m_pController->GetInvalidRect(rect);
    AddInvalidRect(rect);
    return rect;
}

void CktMapViewLayoutManager::InvalidateObjects(CktDataModelObjectCollection* objects)
{
    if (objects == nullptr)
        return;
    // GetNext returns the element at the position and moves the position on, which becomes null
    // after the tail. The loop therefore has no increment, and its body must call GetNext exactly
    // once per round; the other list loops here work the same way.
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
        InvalidateObject(objects->GetNext(position));
}

// Shifts the anchor and the three rectangles by the same amount, so they keep their places
// relative to each other. Only this record changes: sub-topics stay where they are, m_mapBounds is
// not adjusted and no redraw is requested.
void CktMapViewLayoutManager::MoveTopicBy(CktTopic* topic, float dx, float dy)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    record->m_anchorPoint.x += dx;
    record->m_anchorPoint.y += dy;
    record->m_topicRect.Offset(dx, dy);
    record->m_connectionRect.Offset(dx, dy);
    record->m_outerRect.Offset(dx, dy);
}

// Adds the central topic's selection rectangle to the bounds the caller passes in, unless the
// topic is hidden or the document is a map part. The record's outer rectangle is written in either
// case.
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

// Returns whether the topic or anything attached to it has external data, and stores a narrower
// flag in its view cache: only the topic itself and the results of its sub-topics count there. A
// topic without external data whose floating topic has some stores false but returns true, so its
// parent stores true.
bool CktMapViewLayoutManager::MarkTopicSubtree(CktTopic* topic)
{
    CktTopicViewCache* cache = m_pController->GetTopicViewCache(topic);
    if (!m_pController->IsObjectVisible(topic, false)) {
        // A hidden topic clears its own flag and ends the descent, so the flags of the topics
        // below it keep their earlier values.
        cache->SetSubtreeExternal(false);
        return false;
    }
    CktDocument* document = m_pController->GetDocument();
    const bool external = document->GetTopicCache(topic)->GetExternalTopicCache()->GetExternalTopicData() != 0;
    bool any = false;
    if (CktBoundaryProperty* holder = topic->GetBoundaryProperty()) {
        CktBoundary* boundary = holder->GetBoundary();
        CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
        // The call stands to the left of the || on purpose. With any first, a result that is
        // already true would skip the call and leave the flags of that subtree unset. The other
        // accumulations in this walk follow the same order.
        if (summary != nullptr)
            any = MarkTopicSubtree(summary) || any;
    }
    // A fresh list for each topic: it limits repeats within the relationships reached from this
    // topic, not across the whole map.
    std::vector<CktDataModelObject*> seen;
    any = MarkRelationshipSubtree(topic, seen) || any;
    bool subTopics = false;
    CktTopicCollection* children = topic->GetSubTopics();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;)
        subTopics = MarkTopicSubtree(children->GetNext(position)) || subTopics;
    CktTopicCollection* floating = topic->GetFloatingTopics();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;)
        any = MarkTopicSubtree(floating->GetNext(position)) || any;
    cache->SetSubtreeExternal(external || subTopics);
    return external || subTopics || any;
}

// Relationships can carry relationships of their own, so this walk recurses through them and marks
// the callout topics found on each. The caller supplies the seen list, which is shared by all
// levels of one walk.
bool CktMapViewLayoutManager::MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen)
{
    bool any = false;
    CktRelationshipCollection* relationships = object->GetRelationships();
    if (relationships == nullptr)
        return false;
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (std::find(seen.begin(), seen.end(), relationship) != seen.end())
            continue;
        // Recorded before the recursion below. Recorded afterwards, a cycle of relationships would
        // come back to this one and never end.
        seen.push_back(relationship);
        any = MarkRelationshipSubtree(relationship, seen) || any;
        CktTopicCollection* callouts = relationship->GetFloatingTopics();
        for (POSITION at = callouts->GetHeadPosition(); at != nullptr;)
            any = MarkTopicSubtree(callouts->GetNext(at)) || any;
    }
    return any;
}

namespace CktMapViewLayoutManagerSupport {

bool CollectionHolds(CktDataModelObjectCollection* objects, CktDataModelObject* object)
{
    // A null collection counts as empty, so the drop search can be called without any excluded
    // objects.
    return objects != nullptr && objects->Find(object) != nullptr;
}

// Folds a missing document, a missing map and a map without the relationships property into one
// null result, so callers have a single pointer to test.
CktRelationshipCollection* MapRelationships(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr || !map->HasRelationshipsProperty())
        return nullptr;
    return map->GetRelationshipsProperty()->GetRelationshipCollection();
}

}  // namespace CktMapViewLayoutManagerSupport

// The floating topics of the central topic follow the label switch, those of every other topic the
// callout switch. Hit test, rectangle collection and drop search all ask here, so they agree on
// which floating topics exist for the user.
bool CktMapViewLayoutManager::AreFloatingTopicsShown(CktTopic* topic)
{
    if (topic == m_pController->GetCentralTopic())
        return !m_pController->AreLabelTopicsHidden();
    return !m_pController->AreCalloutTopicsHidden();
}

bool CktMapViewLayoutManager::IsTopicSelected(CktTopic* topic)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    return group != nullptr && group->GetSelectionProperty()->HasDataModelObject(topic);
}

// The order of the calls is the priority, because the first success ends the chain. The hint topic
// and the selected objects come before the general tests, so their handles can be grabbed even
// where something else lies at the same point. Relationships come last, so a topic wins over a
// line that passes beneath it.
bool CktMapViewLayoutManager::HitTest(const CktFloatPoint& point, CktHitTestResult& result)
{
    return HitTestHintTopic(point, result) || HitTestSelectedRelationships(point, result) || HitTestSelectedTopics(point, result) ||
           HitTestBoundaries(point, result) || HitTestTopicTree(m_pController->GetCentralTopic(), point, result) ||
           HitTestRelationships(point, result);
}

bool CktMapViewLayoutManager::HitTestHintTopic(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    // No hint object, or one that is not a topic, gives null here and ends this test.
    auto* topic = dynamic_cast<CktTopic*>(managers->GetVisualHintsManager()->GetHintObject());
    if (topic == nullptr || !managers->GetInteractiveObjectsManager()->HitTest(topic, point, result))
        return false;
    result.m_pObject = topic;
    return true;
}

bool CktMapViewLayoutManager::HitTestSelectedRelationships(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    if (group == nullptr)
        return false;
    // The selection creates a new collection for the caller; the unique_ptr deletes it on the
    // early return inside the loop as well.
    std::unique_ptr<CktDataModelObjectCollection> selected(group->GetSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        auto* relationship = dynamic_cast<CktRelationship*>(selected->GetNext(position));
        // Only the handles are tried at this stage. A selected relationship hit elsewhere on its
        // line is left to HitTestRelationships.
        if (relationship != nullptr && m_pController->GetRelationshipManager()->HitTestRelationshipHandles(relationship, point, result)) {
            result.m_pObject = relationship;
            return true;
        }
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestSelectedTopics(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    if (group == nullptr)
        return false;
    CktMapViewInteractiveObjectsManager* interactive = m_pController->GetInteractionManagers()->GetInteractiveObjectsManager();
    std::unique_ptr<CktDataModelObjectCollection> selected(group->GetSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        auto* topic = dynamic_cast<CktTopic*>(selected->GetNext(position));
        // The first topic in selection order that the interactive objects manager accepts wins.
        // The content of the topic is not tested here but later in HitTestTopicTree.
        if (topic != nullptr && interactive->HitTest(topic, point, result)) {
            result.m_pObject = topic;
            return true;
        }
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestBoundaries(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktDocument* document = m_pController->GetDocument();
    if (document == nullptr)
        return false;
    CktTopic* central = m_pController->GetCentralTopic();
    std::unique_ptr<CktDataModelObjectCollection> boundaries(document->CreateDataModelObjectCollectionOfType(CktBoundary::GetThisSchemaTypeMap()));
    for (POSITION position = boundaries->GetHeadPosition(); position != nullptr;) {
        // The static_cast relies on the collection having been requested for the boundary type
        // just above.
        auto* boundary = static_cast<CktBoundary*>(boundaries->GetNext(position));
        if (boundary->GetContainingTopic() == central || !m_pController->IsBoundaryVisible(boundary, false))
            continue;
        // The summary topic is tried before the boundary it belongs to, so it wins where both lie
        // under the point. Wrapping it in a list of one reuses HitTestTopicList, with its check
        // for hidden topics and the descent into the summary's own sub-topics.
        if (CktTopic* summary = boundary->GetSummaryTopic()) {
            CktTopicCollection one;
            one.AddTail(summary);
            if (HitTestTopicList(&one, point, result))
                return true;
        }
        if (m_pController->GetBoundaryManager()->HitTestBoundary(boundary, point, result)) {
            result.m_pObject = boundary;
            return true;
        }
    }
    return false;
}

// Tests the topic itself, then its floating topics, then its sub-topics, and stops at the first
// hit. The outer rectangle decides first whether the branch can be hit at all, so a point outside
// it costs no descent.
bool CktMapViewLayoutManager::HitTestTopicTree(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    if (topic == nullptr)
        return false;
    const bool central = topic == m_pController->GetCentralTopic();
    const bool shown = m_pController->IsTopicVisible(topic, false);
    // A hidden central topic is still entered, since its sub-topics may be visible. The shown flag
    // then keeps the central topic itself from being hit.
    if (!shown && !central)
        return false;
    const float frame = m_pController->GetSelectionFrameWidth();
    // The selection frame counts in f only if this topic is selected, whereas g below includes it
    // regardless, because the outer test also stands for descendants that may be selected.
    const CktFloatSize f = m_pController->ConvertSizeFromView(CktFloatSize{IsTopicSelected(topic) ? frame : 0.0f, IsTopicSelected(topic) ? frame : 0.0f});
    const CktFloatSize g = m_pController->ConvertSizeFromView(CktFloatSize{frame, frame});
    const CktFloatSize c = m_pController->ConvertSizeFromView(CktMapViewMetrics::GetConnectionPointHitSize());
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    CktFloatRect outer = record->m_outerRect;
    // The connection point height counts twice here to leave room for the extra strip that the
    // topic area gets on its smaller-y side below.
    outer.Inflate(g.width + c.width, g.height + 2.0f * c.height);
    if (!outer.ContainsPoint(point))
        return false;
    CktFloatRect area = record->m_topicRect;
    area.Inflate(f.width + c.width, f.height + c.height);
    // Moving y back and adding the same amount to the height extends the area on one side only.
    // With y 50, height 20 and a connection point height of 4 it becomes y 46 and height 24, and
    // the far edge stays at 70.
    area.y -= c.height;
    area.height += c.height;
    const CktFloatMargin& margins = record->m_selectionMargins;
    area = CktFloatRect(area.x - margins.left, area.y - margins.top, area.width + margins.left + margins.right,
                        area.height + margins.top + margins.bottom);
    // Being inside the area is not yet a hit: the topic manager or the structure manager must
    // accept the point. If neither does, the search goes on with the attached topics.
    if (shown && area.ContainsPoint(point)) {
        if (m_pController->GetTopicManager()->HitTestContent(topic, point, result) ||
            m_pController->GetStructureManager()->HitTestTopic(topic, point, result)) {
            result.m_pObject = topic;
            return true;
        }
    }
    // Floating topics are searched even when the topic is collapsed; collapsing only shuts out the
    // sub-topics.
    if (AreFloatingTopicsShown(topic) && HitTestTopicList(topic->GetFloatingTopics(), point, result))
        return true;
    return !m_pController->IsTopicCollapsedInView(topic) && HitTestTopicList(topic->GetSubTopics(), point, result);
}

bool CktMapViewLayoutManager::HitTestTopicList(CktTopicCollection* topics, const CktFloatPoint& point, CktHitTestResult& result)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        // Topics hidden in this view are passed over with their whole branch. Among the rest, the
        // first in list order that accepts the point wins.
        if (!m_pController->IsTopicHiddenInView(topic) && HitTestTopicTree(topic, point, result))
            return true;
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestRelationships(const CktFloatPoint& point, CktHitTestResult& result)
{
    if (m_pController->AreRelationshipsHidden())
        return false;
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    if (relationships == nullptr)
        return false;
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    const bool withCallouts = !m_pController->AreCalloutTopicsHidden();
    // Selected relationships lie over the others.
    for (const bool selectedWalk : {true, false}) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (!m_pController->IsRelationshipVisible(relationship, false))
                continue;
            const bool selected = group != nullptr && group->GetSelectionProperty()->HasDataModelObject(relationship);
            if (selected == selectedWalk && HitTestRelationshipWithCallouts(relationship, point, result, withCallouts))
                return true;
        }
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestRelationshipWithCallouts(CktRelationship* relationship, const CktFloatPoint& point,
                                                              CktHitTestResult& result, bool withCallouts)
{
    // Callouts are tried before the line they hang on, so they win where they cover it. With
    // withCallouts false the line can still be hit.
    if (withCallouts && HitTestTopicList(relationship->GetFloatingTopics(), point, result))
        return true;
    if (!m_pController->GetRelationshipManager()->HitTestRelationship(relationship, point, result))
        return false;
    result.m_pObject = relationship;
    return true;
}

// Appends the topics found in the rectangle: first the topic tree, then relationship callouts,
// then boundary summary topics. Relationships and boundaries themselves are not added. What the
// collection already holds stays, and the return value tells whether this call added anything.
bool CktMapViewLayoutManager::CollectObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects)
{
    bool any = false;
    CollectTopicTreeInRect(m_pController->GetCentralTopic(), rect, objects, any);
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    // Only the callouts are of interest here, so hiding either the relationships or the callouts
    // makes the whole walk pointless.
    if (relationships != nullptr && !m_pController->AreRelationshipsHidden() && !m_pController->AreCalloutTopicsHidden()) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (m_pController->IsRelationshipVisible(relationship, false))
                CollectTopicListInRect(relationship->GetFloatingTopics(), rect, objects, any);
        }
    }
    if (CktDocument* document = m_pController->GetDocument()) {
        CktTopic* central = m_pController->GetCentralTopic();
        std::unique_ptr<CktDataModelObjectCollection> boundaries(document->CreateDataModelObjectCollectionOfType(CktBoundary::GetThisSchemaTypeMap()));
        for (POSITION position = boundaries->GetHeadPosition(); position != nullptr;) {
            auto* boundary = static_cast<CktBoundary*>(boundaries->GetNext(position));
            CktTopic* summary = boundary->GetSummaryTopic();
            // A boundary without a summary topic has nothing to contribute, since the boundary
            // itself is never collected.
            if (summary == nullptr || boundary->GetContainingTopic() == central || !m_pController->IsBoundaryVisible(boundary, false))
                continue;
            CktTopicCollection one;
            one.AddTail(summary);
            CollectTopicListInRect(&one, rect, objects, any);
        }
    }
    return any;
}

void CktMapViewLayoutManager::CollectTopicTreeInRect(CktTopic* topic, const CktFloatRect& rect, CktDataModelObjectCollection* objects,
                                                     bool& any)
{
    if (topic == nullptr)
        return;
    const bool shown = m_pController->IsTopicVisible(topic, false);
    if (!shown && topic != m_pController->GetCentralTopic())
        return;
    // Rejects the topic together with everything attached to it, so one comparison can save the
    // descent into a whole branch.
    if (!m_pController->GetTopicViewCache(topic)->m_outerRect.Intersects(rect))
        return;
    // A topic that is not in the rectangle does not end the search: its floating topics and
    // sub-topics are still examined below.
    if (shown && m_pController->GetStructureManager()->IsObjectInRect(topic, rect)) {
        objects->AddTail(topic);
        any = true;
    }
    if (AreFloatingTopicsShown(topic))
        CollectTopicListInRect(topic->GetFloatingTopics(), rect, objects, any);
    if (!m_pController->IsTopicCollapsedInView(topic))
        CollectTopicListInRect(topic->GetSubTopics(), rect, objects, any);
}

void CktMapViewLayoutManager::CollectTopicListInRect(CktTopicCollection* topics, const CktFloatRect& rect,
                                                     CktDataModelObjectCollection* objects, bool& any)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        if (!m_pController->IsTopicHiddenInView(topic))
            CollectTopicTreeInRect(topic, rect, objects, any);
    }
}

// Searches the topic tree first, then the visible relationships one by one, each with its callouts
// ahead of its line. On success the result holds the target; the flags decide which kinds of
// target are considered.
bool CktMapViewLayoutManager::FindDropTarget(const CktFloatPoint& point, uint32_t flags, CktDataModelObjectCollection* excluded,
                                             CktHitTestDropZoneResult& result)
{
    if (FindTopicDropTarget(m_pController->GetCentralTopic(), point, flags, excluded, result))
        return true;
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    if (relationships == nullptr || m_pController->AreRelationshipsHidden())
        return false;
    const bool callouts = !m_pController->AreCalloutTopicsHidden();
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (!m_pController->IsRelationshipVisible(relationship, false))
            continue;
        const bool isExcluded = CktMapViewLayoutManagerSupport::CollectionHolds(excluded, relationship);
        // An excluded relationship is skipped completely unless DropTestExcludedSelf is set. With
        // that flag its line can be a target, but its callouts still are not searched.
        if (isExcluded && (flags & DropTestExcludedSelf) == 0)
            continue;
        if (!isExcluded && callouts) {
            CktTopicCollection* floating = relationship->GetFloatingTopics();
            for (POSITION at = floating->GetHeadPosition(); at != nullptr;) {
                if (FindTopicDropTarget(floating->GetNext(at), point, flags, excluded, result))
                    return true;
            }
        }
        if ((flags & DropTestRelationships) != 0) {
            // The line test fills an ordinary hit result, which is of another type than the drop
            // result; it is discarded and only the success counts.
            CktHitTestResult line;
            if (m_pController->GetRelationshipManager()->HitTestRelationshipLine(relationship, point, line)) {
                result.m_pTarget = relationship;
                // Cleared so that a caller reusing the result does not read a sibling from an
                // earlier search.
                result.m_pSibling = nullptr;
                return true;
            }
        }
    }
    return false;
}

// Asks everything attached to the topic before the topic itself, so the deepest topic that accepts
// the point becomes the target. Unlike the hit test it does not reject branches by their outer
// rectangle, so each visible, expanded branch is searched until something is found.
bool CktMapViewLayoutManager::FindTopicDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t flags,
                                                  CktDataModelObjectCollection* excluded, CktHitTestDropZoneResult& result)
{
    if (topic == nullptr)
        return false;
    CktTopic* central = m_pController->GetCentralTopic();
    if (topic != central && !m_pController->IsTopicVisible(topic, false))
        return false;
    const bool isExcluded = CktMapViewLayoutManagerSupport::CollectionHolds(excluded, topic);
    // Exclusion covers the whole branch. With DropTestExcludedSelf the topic itself is still
    // tested further down, but nothing attached to it is.
    if (isExcluded && (flags & DropTestExcludedSelf) == 0)
        return false;
    if (!isExcluded) {
        CktBoundaryProperty* holder = topic->GetBoundaryProperty();
        CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
        // The boundary is tested as a target only while it has no summary topic. Once it has one,
        // that topic is searched further down like any other. On success the boundary manager has
        // filled the result; nothing is added to it here.
        if (boundary != nullptr && boundary->GetSummaryTopic() == nullptr && (flags & DropTestBoundaries) != 0 &&
            m_pController->IsBoundaryVisible(boundary, false) &&
            m_pController->GetBoundaryManager()->HitTestDropTarget(topic, point, result))
            return true;
        if (AreFloatingTopicsShown(topic)) {
            CktTopicCollection* floating = topic->GetFloatingTopics();
            for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
                if (FindTopicDropTarget(floating->GetNext(position), point, flags, excluded, result))
                    return true;
            }
        }
        if (boundary != nullptr && boundary->GetSummaryTopic() != nullptr &&
            FindTopicDropTarget(boundary->GetSummaryTopic(), point, flags, excluded, result))
            return true;
        if (!m_pController->IsTopicCollapsedInView(topic)) {
            CktTopicCollection* children = topic->GetSubTopics();
            for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
                if (FindTopicDropTarget(children->GetNext(position), point, flags, excluded, result))
                    return true;
            }
        }
    }
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    // The mask removes just the insertion bit and passes the other flags on. Insertion is tried
    // separately below, only for the central topic and with the full flags.
    if (structure->HitTestDropTarget(topic, point, flags & ~uint32_t(DropTestInsertion), result)) {
        result.m_pTarget = topic;
        return true;
    }
    if (topic == central && structure->HitTestMainTopicInsertion(topic, point, flags, result)) {
        result.m_pTarget = topic;
        return true;
    }
    return false;
}

// Walks the visible main topics in list order: before ends as the last one the point has passed,
// after as the first one it has not. Each is written only when such a topic exists, so the caller
// has to initialise both. Past the last topic after stays as it was; without a central topic
// neither is touched.
void CktMapViewLayoutManager::FindMainTopicInsertPosition(const CktFloatPoint& point, CktTopic*& before, CktTopic*& after)
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    const bool horizontal = central->IsTopicHorizontal();
    CktTopicCollection* mains = central->GetSubTopics();
    for (POSITION position = mains->GetHeadPosition(); position != nullptr;) {
        CktTopic* main = mains->GetNext(position);
        if (!m_pController->IsTopicVisible(main, false))
            continue;
        const CktFloatPoint anchor = m_pController->GetTopicViewCache(main)->m_anchorPoint;
        bool passed;
        // Horizontal order runs down the right side (x from 0 up) and then up the left side. With
        // right topics at y -50 and 50 and left ones at y 50 and -50, a point at (-100, 0) passes
        // both right topics because its x is negative, then the left one at 50, and stops at the
        // left one at -50. It falls between the two left topics.
        if (horizontal) {
            if (anchor.x >= 0.0f)
                passed = point.x < 0.0f || point.y >= anchor.y;
            else
                passed = point.x < 0.0f && anchor.y >= point.y;
        } else {
            // Vertical order runs along the row with negative y by rising x, then along the other
            // row, again by rising x. With topics at x -50 and 50 in both rows, a point at (0,
            // 100) passes the whole first row and the second row's topic at -50, and stops at the
            // one at 50.
            if (anchor.y >= 0.0f)
                passed = point.y >= 0.0f && point.x >= anchor.x;
            else
                passed = point.y >= 0.0f || point.x >= anchor.x;
        }
        if (!passed) {
            after = main;
            return;
        }
        before = main;
    }
}

namespace CktMapViewLayoutManagerSupport {

// An empty list gives null, so callers can use the result without testing the list first.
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
    // Only the lowest bit is tested, so further kind bits do not disturb the answer.
    return (topic->GetTopicKind() & 0x1) != 0;
}

// The first argument may be null and then gives false; the second is dereferenced and must be a
// topic.
bool IsOnSameSide(CktTopic* a, CktTopic* b)
{
    return a != nullptr && a->GetTopicSide() == b->GetTopicSide();
}

}  // namespace CktMapViewLayoutManagerSupport

// Looks along a band as wide as the topic's bounds for the closest visible topic in the direction.
// A candidate must lie beyond the topic and overlap the band across the direction; the one with
// the nearest facing edge wins, and on a tie the one met first in the walk. The detached mode
// changes which candidates count and how far beyond they must be.
CktTopic* CktMapViewLayoutManager::FindNearestTopic(CktTopic* topic, Direction direction, bool detached)
{
    CktDocument* document = m_pController->GetDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return nullptr;
    const bool across = direction == Direction::Right || direction == Direction::Left;
    const CktFloatRect own = GetObjectBounds(topic);
    CktFloatRect band = own;
    // The widening applies only across the direction, so the edge of the band that the candidates
    // are compared with does not move.
    if (!detached)
        band.Inflate(across ? 0.0f : 1.3f, across ? 1.3f : 0.0f);
    const bool topicDetached = topic->IsOutsideCentralTree();
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktVisibleTopicsIterator walk(m_pController, central, &options, false);
    CktTopic* best = nullptr;
    float bestKey = 0.0f;
    walk.MoveFirst();
    for (; walk.GetCurrentTopic() != nullptr; walk.MoveNext()) {
        CktTopic* candidate = walk.GetCurrentTopic();
        // In detached mode a topic of the central tree sees only candidates outside that tree. A
        // topic that is itself outside sees all of them.
        if (candidate == topic || (detached && !topicDetached && !candidate->IsOutsideCentralTree()))
            continue;
        const CktFloatRect bounds = GetObjectBounds(candidate);
        bool beyond = false;
        float key = 0.0f;
        switch (direction) {
        case Direction::Right:
            key = bounds.GetMinX();
            // Normally the candidate must start past the topic's far edge; in detached mode
            // passing the near edge is enough, so overlapping topics count as well. For a topic
            // from x 100 to 200 and direction Right, a candidate starting at 150 is found only in
            // detached mode. The other cases mirror this.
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
            continue;
        CktFloatRect overlap;
        CktFloatRect::Intersect(overlap, band, bounds);
        // Along the direction the rectangles may lie apart, so only the extent across it is read
        // from the intersection. Merely touching gives zero and is not enough.
        if (!((across ? overlap.height : overlap.width) > 0.0f))
            continue;
        // The keys are facing edges. Towards larger coordinates the smaller key is closer, for
        // example 210 before 260; towards smaller coordinates it is the larger one.
        const bool smallerWins = direction == Direction::Right || direction == Direction::TowardsMaxY;
        if (best == nullptr || (smallerWins ? key < bestKey : key > bestKey)) {
            best = candidate;
            bestKey = key;
        }
    }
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

// Returns the closest visible topic after or before the given one in the list. Null means that the
// topic is not in the list or that no visible one follows on that side.
CktTopic* CktMapViewLayoutManager::GetShownSibling(CktTopicCollection* topics, CktTopic* topic, bool next)
{
    POSITION position = topics->Find(topic);
    if (position == nullptr)
        return nullptr;
    // This first step only moves the position off the topic itself; the returned element is
    // ignored.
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
    // For a main topic the whole list is taken, both sides and hidden topics included.
    // GetShownSibling later passes over the hidden ones, and the structural searches compare the
    // sides through IsOnSameSide.
    if (topic->IsMainTopic()) {
        column.AddTailList(parent->GetSubTopics());
        return;
    }
    CktMapViewTopicManager::CollectLeftSubTopics(parent, view, column);
    // If the topic is not on the left, the list is refilled from the right. If it is on neither
    // side, the later lookup in GetShownSibling fails and gives null.
    if (column.Find(topic) == nullptr) {
        column.RemoveAll();
        CktMapViewTopicManager::CollectRightSubTopics(parent, view, column);
    }
}

// The visible sub-topics of the topic on the side towards the direction.
void CollectSide(CktTopic* topic, CktView* view, int direction, CktTopicCollection& topics)
{
    // Step passes its Direction cast to int, so the order of that enumeration must match these
    // cases.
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

CktTopic* CktMapViewLayoutManager::GetTopicInRow(CktTopic* topic, bool next)
{
    CktTopic* parent = topic->GetParentTopic();
    // Rows exist only under a vertically growing parent; under any other parent there is no row
    // neighbour.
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
    // The inequality swaps the list direction for left main topics. Going below normally means the
    // next entry; for a left main topic both operands are true, next becomes false and the
    // previous entry is taken, which stands lower.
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

// One step by structure, in falling priority: the first sub-topic on that side, then a sibling in
// the row or column, then the parent. A topic on the outer side that has no sub-topics there does
// not turn back to its parent.
CktTopic* CktMapViewLayoutManager::Step(CktTopic* topic, Direction direction)
{
    CktTopicCollection side;
    CktMapViewLayoutManagerSupport::CollectSide(topic, m_pController, static_cast<int>(direction), side);
    if (!side.IsEmpty())
        return side.GetHead();
    // At the outer end of a side the horizontal steps stop; the vertical ones search on.
    static const uint32_t kOuterSides[4] = {1, 0, 2, 3};
    // The table turns a direction into the side number that faces the same way. Right and Left
    // have swapped numbers there, since side 0 is left and side 1 right.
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
            // Siblings are asked for only when the step runs along the line they stand in:
            // sideways in a row, up or down in a column.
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
    // With no sibling the step leads back inwards to the parent. A right-hand topic stepping left
    // thus reaches its parent, while a floating topic has nowhere to go and gives null.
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

// Weighs a structural result against the nearest detached topic and keeps the closer one. If only
// one of them exists it is returned, and if neither does the result is null.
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
        // Facing edges are compared strictly, so the structural result wins a tie. Going right, a
        // detached topic at x 250 replaces a result at 300, but one at 300 does not.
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
    // Picks the end of the first list that lies furthest in the direction: the last entry for
    // Right and TowardsMaxY, else the first.
    const bool tail = direction == Direction::Right || direction == Direction::TowardsMaxY;
    if (!first.IsEmpty())
        return tail ? first.GetTail() : first.GetHead();
    CktTopicCollection second;
    CktMapViewLayoutManagerSupport::CollectSide(central, m_pController, across ? 3 : 1, second);
    // For the second list, Right still takes the tail and Left the head, because tail equals
    // across. Going along, TowardsMaxY takes the head and TowardsMinY the tail, as the left list
    // runs upwards.
    if (second.IsEmpty())
        return nullptr;
    // Along, the left main topics are taken from the other end.
    return (tail == across) ? second.GetTail() : second.GetHead();
}

CktTopic* CktMapViewLayoutManager::GetStructuralAcrossNeighbour(CktTopic* topic, bool structureOnly, Direction direction)
{
    const bool right = direction == Direction::Right;
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, direction);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        // Returns directly, so under a horizontally growing parent neither structureOnly nor a
        // detached topic influences the answer.
        if (parent->IsTopicHorizontal())
            return Step(topic, direction);
        CktTopic* sibling = GetTopicInRow(topic, right);
        // A row sibling on another side is not accepted as a structural neighbour. The band search
        // replaces it unless only structure is wanted.
        if (CktMapViewLayoutManagerSupport::IsOnSameSide(sibling, topic))
            result = sibling;
        else
            result = structureOnly ? nullptr : FindNearestTopic(topic, direction, false);
    }
    // For floating or parentless topics the result is still null here, so without structureOnly
    // the nearest detached topic is what they get.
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
        // In a growth tree the first sub-topic leads back to the parent and the later ones use the
        // band search. Both return at once, without comparing detached topics.
        if (parent->IsTopicGrowthTree() && !structureOnly)
            return topic == parent->GetFirstSubTopic() ? parent : FindNearestTopicTowardsMinY(topic);
        // Without a horizontal parent there is no column to follow. Structure alone then has no
        // answer, and otherwise Step decides.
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
        // For a growth tree three sources are tried in turn: the first visible sub-topic, the band
        // search, and the topic that follows the subtree. Only if all fail does the column search
        // below run.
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

// Works in two phases. It climbs from the parent until an ancestor has a visible sibling further
// down, then descends from that sibling to the topic that lies best beneath the starting one. The
// central topic, a floating ancestor or a missing parent ends the climb with null.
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
            // Right main topics continue with the next entry, left ones with the previous, since
            // their list runs upwards. On any other side next stays null, and the climb then
            // reaches the central topic and returns null.
            if (side == 0 || side == 1)
                next = GetShownSibling(grand->GetSubTopics(), parent, side == 1);
        } else {
            next = GetShownSibling(grand->GetSubTopics(), parent, true);
        }
    }
    const CktFloatRect own = GetObjectBounds(topic);
    CktTopic* main = topic->GetMainTopic();
    // Without a main topic this value equals neither side 0 nor side 1, which switches off the two
    // side-dependent conditions below.
    const uint32_t mainSide = main != nullptr ? main->GetTopicSide() : 0xFFFFFFFF;
    for (;;) {
        CktTopic* first = next->GetFirstSubTopic();
        if (first == nullptr || !m_pController->IsTopicVisible(first, false))
            return next;
        const CktFloatRect bounds = GetObjectBounds(next);
        // Negative when the two lie apart horizontally. For own from 100 to 200 and next from 140
        // to 400 it is 60, at least half of the own width of 100, so next is accepted.
        const float overlap = std::min(bounds.GetMaxX(), own.GetMaxX()) - std::max(bounds.GetMinX(), own.GetMinX());
        CktTopicCollection left;
        CktTopicCollection right;
        CktMapViewTopicManager::CollectLeftSubTopics(next, m_pController, left);
        CktMapViewTopicManager::CollectRightSubTopics(next, m_pController, right);
        // Stops when either topic spans the other horizontally, when they overlap by half the own
        // width, or when next lies wholly further out on the main topic's side and has no
        // sub-topics leading back inwards.
        if ((bounds.GetMinX() <= own.GetMinX() && own.GetMaxX() <= bounds.GetMaxX()) ||
            (own.GetMinX() <= bounds.GetMinX() && bounds.GetMaxX() <= own.GetMaxX()) || overlap >= own.width / 2.0f ||
            (mainSide == 1 && bounds.GetMinX() > own.GetMaxX() && left.IsEmpty()) ||
            (mainSide == 0 && own.GetMinX() > bounds.GetMaxX() && right.IsEmpty()))
            return next;
        CktTopic* deeper;
        // With growth 2 the descent turns to the side facing the starting topic, and takes the
        // other side if that one is empty. Any other growth continues with the first sub-topic.
        if (next->GetTopicGrowth() == 2) {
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

// Combines the sideways searches for any object; null or an object that is not a topic gives null.
// With structureOnly set, both band searches here and Step for horizontal topics are left out, and
// only the structural answer remains.
CktTopic* CktMapViewLayoutManager::GetAcrossNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return nullptr;
    // Beside a vertically growing parent the band search comes first, except for a topic whose
    // own horizontal sub-topics lie that way.
    const uint32_t awayGrowth = direction == Direction::Right ? 0 : 1;
    CktTopic* parent = topic->GetParentTopic();
    // Going right, a horizontal topic with growth 0 still uses the band search first. With growth
    // 1 or 2 it skips it, so that Step below can enter its sub-topics, unless it is a growth tree.
    if (!structureOnly && parent != nullptr && parent->IsTopicVertical() &&
        !(topic->IsTopicHorizontal() && topic->GetTopicGrowth() != awayGrowth && !topic->IsTopicGrowthTree())) {
        if (CktTopic* found = FindNearestTopic(topic, direction, false))
            return found;
    }
    CktTopic* result = !structureOnly && topic->IsTopicHorizontal() ? Step(topic, direction)
                                                                     : GetStructuralAcrossNeighbour(topic, structureOnly, direction);
    // The last resort when the structure offers nothing; structureOnly callers get null instead.
    if (result == nullptr && !structureOnly)
        result = FindNearestTopic(topic, direction, false);
    return result;
}

// The counterpart for steps up and down. A vertically growing topic uses Step, so its own
// sub-topics come first; any other uses the structural search of the direction. The band search
// fills in only when both give nothing and structureOnly is false.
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

// The entries from here on differ only in the direction they pass. They accept any data model
// object, but only topics have neighbours.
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
