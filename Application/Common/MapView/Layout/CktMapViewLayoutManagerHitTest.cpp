/*
 * Answers what lies under a point, which topics touch a rectangle and where a dragged object may
 * land, by walking the map from the central topic and asking the controller's managers about each
 * candidate. The walks read rectangles and anchor points kept in the topics' view caches, so these
 * must be up to date before a query. Point and drop tests run in order of precedence and stop at
 * the first hit, while the rectangle query goes on and gathers topics. Callouts of relationships
 * and summary topics of boundaries are fetched from those objects and sent through the same
 * recursive walks.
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

namespace CktMapViewLayoutManagerSupport {

// A null collection counts as empty, so the drop tests can run without a list of excluded objects.
bool CollectionHolds(CktDataModelObjectCollection* objects, CktDataModelObject* object)
{
    return objects != nullptr && objects->Find(object) != nullptr;
}

CktRelationshipCollection* MapRelationships(CktDocument* document)
{
    // The property is asked for only after HasRelationshipsProperty has confirmed it. Callers must
    // expect null, which here means no document, no map or no relationships property.
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr || !map->HasRelationshipsProperty())
        return nullptr;
    return map->GetRelationshipsProperty()->GetRelationshipCollection();
}

}  // namespace CktMapViewLayoutManagerSupport

bool CktMapViewLayoutManager::AreFloatingTopicsShown(CktTopic* topic)
{
    // Floating topics of the central topic are labels and those of other topics are callouts, and
    // each kind has its own switch in the controller. The tree walks ask here so that hidden ones
    // are neither hit nor collected.
    if (topic == m_pController->GetCentralTopic())
        return !m_pController->AreLabelTopicsHidden();
    return !m_pController->AreCalloutTopicsHidden();
}

bool CktMapViewLayoutManager::IsTopicSelected(CktTopic* topic)
{
    // Without a group property there is no selection to look in, so the topic counts as not
    // selected.
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    return group != nullptr && group->GetSelectionProperty()->HasDataModelObject(topic);
}

bool CktMapViewLayoutManager::HitTest(const CktFloatPoint& point, CktHitTestResult& result)
{
    // The order is the precedence: the chain stops at the first test that succeeds, and that test
    // has filled the result. Handles of selected objects therefore win over boundaries, boundaries
    // over the topic tree, and topics over relationship lines. Moving a test changes which object
    // a click reaches where two overlap.
    return HitTestHintTopic(point, result) || HitTestSelectedRelationships(point, result) || HitTestSelectedTopics(point, result) ||
           HitTestBoundaries(point, result) || HitTestTopicTree(m_pController->GetCentralTopic(), point, result) ||
           HitTestRelationships(point, result);
}

bool CktMapViewLayoutManager::HitTestHintTopic(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    // The cast gives null both when there is no hint object and when the hint belongs to something
    // other than a topic, so one check covers both cases.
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
    // The collection is created for this call and freed by the unique_ptr, while the objects in it
    // stay owned elsewhere.
    std::unique_ptr<CktDataModelObjectCollection> selected(group->GetSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        // GetNext hands back the current object and moves the position on, so it has to run once
        // per turn, even for objects of another type, or the loop would not advance. Selected
        // topics give null here and are left to HitTestSelectedTopics.
        auto* relationship = dynamic_cast<CktRelationship*>(selected->GetNext(position));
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
        // Selected topics are tried in selection order and the first hit wins. This tests the
        // interactive parts of a topic, not its content, which HitTestTopicTree asks for later.
        if (topic != nullptr && interactive->HitTest(topic, point, result)) {
            result.m_pObject = topic;
            return true;
        }
    }
    return false;
}

const std::vector<CktBoundary*>& CktMapViewLayoutManager::GetDocumentBoundaries()
{
    // Every hit test asks (each mouse move, several times a click): a walk over every object of
    // a large map each time would cost more than the rest of the hit test.
    CktDocument* document = m_pController->GetDocument();
    // The counter comes from a static call and is not tied to one document, so the document
    // pointer is compared as well. Both must match for the kept list to be reused.
    const uint64_t changes = CktDataModelHost::GetObjectChanges();
    if (document == m_documentBoundariesOf && changes == m_documentBoundariesChanges)
        return m_documentBoundaries;
    m_documentBoundaries.clear();
    // With no document the list stays empty, and that empty list is kept under the same two keys.
    // The type map passed in limits the walk to boundaries, which is what makes the static_cast
    // valid, and returning true lets the walk go on to the next object.
    if (document != nullptr)
        document->ForEachDataModelObjectOfTypeWhile(CktBoundary::GetThisSchemaTypeMap(), [this](CktDataModelObject* object) {
            m_documentBoundaries.push_back(static_cast<CktBoundary*>(object));
            return true;
        });
    m_documentBoundariesOf = document;
    m_documentBoundariesChanges = changes;
    return m_documentBoundaries;
}

bool CktMapViewLayoutManager::HitTestBoundaries(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktDocument* document = m_pController->GetDocument();
    if (document == nullptr)
        return false;
    CktTopic* central = m_pController->GetCentralTopic();
    // A copy: the walk may ask for them again.
    for (CktBoundary* boundary : std::vector<CktBoundary*>(GetDocumentBoundaries())) {
        // Boundaries around the central topic are left out of hit testing, as are those not
        // visible in this view.
        if (boundary->GetContainingTopic() == central || !m_pController->IsBoundaryVisible(boundary, false))
            continue;
        // HitTestTopicTree does not look at boundaries, so a summary topic is reached from here.
        // It is wrapped in a list of one to get the hidden check of HitTestTopicList, and it is
        // tried before the outline so that the topic wins where both are hit.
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

// Tests a topic, then its floating topics, then its sub-topics, and stops at the first hit. The
// method and HitTestTopicList call each other, and each level first discards points outside the
// topic's outer rectangle, so most branches are left early.
bool CktMapViewLayoutManager::HitTestTopicTree(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    if (topic == nullptr)
        return false;
    const bool central = topic == m_pController->GetCentralTopic();
    const bool shown = m_pController->IsTopicVisible(topic, false);
    // A central topic that is not shown is still walked, because it is the root: its own content
    // is skipped below, but its labels and sub-topics must stay reachable.
    if (!shown && !central)
        return false;
    const float frame = m_pController->GetSelectionFrameWidth();
    // Three allowances are converted from view to map sizes: f is the selection frame for this
    // topic and zero if it is not selected, g is the frame regardless of selection, and c is the
    // hit size of a connection point.
    const CktFloatSize f = m_pController->ConvertSizeFromView(CktFloatSize{IsTopicSelected(topic) ? frame : 0.0f, IsTopicSelected(topic) ? frame : 0.0f});
    const CktFloatSize g = m_pController->ConvertSizeFromView(CktFloatSize{frame, frame});
    const CktFloatSize c = m_pController->ConvertSizeFromView(CktMapViewMetrics::GetConnectionPointHitSize());
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    CktFloatRect outer = record->m_outerRect;
    // The outer rectangle grows by the full frame even if this topic is not selected, since a
    // topic deeper down may be. With a frame of 3 and a connection point of 6 by 6 at scale one,
    // it grows by 9 at the left and right and by 15 at the top and bottom.
    outer.Inflate(g.width + c.width, g.height + 2.0f * c.height);
    // A miss here skips the whole branch, so m_outerRect has to cover the topics below this one as
    // well.
    if (!outer.ContainsPoint(point))
        return false;
    CktFloatRect area = record->m_topicRect;
    area.Inflate(f.width + c.width, f.height + c.height);
    // The top edge moves up by one more connection point height while the bottom stays in place.
    // With a height of 6 and no selection the area reaches 12 above the topic and 6 below it,
    // which is why the outer rectangle above allows for twice that height.
    area.y -= c.height;
    area.height += c.height;
    const CktFloatMargin margins = record->GetSelectionMargins();
    area = CktFloatRect(area.x - margins.left, area.y - margins.top, area.width + margins.left + margins.right,
                        area.height + margins.top + margins.bottom);
    // Being inside the area is not yet a hit, because it includes margins and room for connection
    // points. The content is asked first, then the structure, and if both decline the walk goes on
    // to the topics below.
    if (shown && area.ContainsPoint(point)) {
        if (m_pController->GetTopicManager()->HitTestContent(topic, point, result) ||
            m_pController->GetStructureManager()->HitTestTopic(topic, point, result)) {
            result.m_pObject = topic;
            return true;
        }
    }
    if (AreFloatingTopicsShown(topic) && HitTestTopicList(topic->GetFloatingTopicsToRead(), point, result))
        return true;
    // Collapsing a topic takes its sub-topics out of the test, while its floating topics were
    // already tried above.
    return !m_pController->IsTopicCollapsedInView(topic) && HitTestTopicList(topic->GetSubTopicsToRead(), point, result);
}

bool CktMapViewLayoutManager::HitTestTopicList(CktTopicCollection* topics, const CktFloatPoint& point, CktHitTestResult& result)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        // The first topic in list order that reports a hit wins, and a hidden topic takes its
        // whole branch out of the walk.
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
        // The list is walked twice, and a relationship is tested in the walk that matches its
        // selection state, so none is tested twice. Without a group property nothing is selected
        // and the first walk finds nothing.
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
    // Callouts come before the line they hang on, so a callout lying over its own relationship is
    // the one that is hit. In that case the topic walk has already put the callout into the
    // result.
    if (withCallouts && HitTestTopicList(relationship->GetFloatingTopicsToRead(), point, result))
        return true;
    if (!m_pController->GetRelationshipManager()->HitTestRelationship(relationship, point, result))
        return false;
    result.m_pObject = relationship;
    return true;
}

// Appends the topics that touch the rectangle to the caller's collection and answers whether any
// were added. The collection is not cleared first, so the answer tells about this call and not
// about what was there before. Relationships and boundaries are not added themselves; they only
// lead to their callouts and summary topics.
bool CktMapViewLayoutManager::CollectObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects)
{
    bool any = false;
    CollectTopicTreeInRect(m_pController->GetCentralTopic(), rect, objects, any);
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    // Callouts on relationships depend on two switches: hiding either the relationships or the
    // callouts leaves them out.
    if (relationships != nullptr && !m_pController->AreRelationshipsHidden() && !m_pController->AreCalloutTopicsHidden()) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (m_pController->IsRelationshipVisible(relationship, false))
                CollectTopicListInRect(relationship->GetFloatingTopicsToRead(), rect, objects, any);
        }
    }
    if (m_pController->GetDocument() != nullptr) {
        CktTopic* central = m_pController->GetCentralTopic();
        // A copy: the walk may ask for them again.
        for (CktBoundary* boundary : std::vector<CktBoundary*>(GetDocumentBoundaries())) {
            CktTopic* summary = boundary->GetSummaryTopic();
            // The same boundaries are skipped as in HitTestBoundaries, so a summary topic that
            // cannot be hit through its boundary is not collected through it either.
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
    // The branch is dropped when its outer rectangle misses the selection rectangle. Unlike the
    // point test this adds no allowance for frames or connection points.
    if (!m_pController->GetTopicViewCache(topic)->m_outerRect.Intersects(rect))
        return;
    // The flag is set here and not reset anywhere in the recursion, so one find at any depth
    // reaches CollectObjectsInRect. The walk then goes on below the topic, since its children may
    // lie in the rectangle as well.
    if (shown && m_pController->GetStructureManager()->IsObjectInRect(topic, rect)) {
        objects->AddTail(topic);
        any = true;
    }
    if (AreFloatingTopicsShown(topic))
        CollectTopicListInRect(topic->GetFloatingTopicsToRead(), rect, objects, any);
    if (!m_pController->IsTopicCollapsedInView(topic))
        CollectTopicListInRect(topic->GetSubTopicsToRead(), rect, objects, any);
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

bool CktMapViewLayoutManager::FindDropTarget(const CktFloatPoint& point, uint32_t flags, CktDataModelObjectCollection* excluded,
                                             CktHitTestDropZoneResult& result)
{
    // The topic tree has precedence over relationships, so a topic that accepts the drop wins over
    // a line crossing it.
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
        // An excluded relationship is passed over unless DropTestExcludedSelf is set. With that
        // flag its own line can still be a target, but its callouts stay out of the search.
        if (isExcluded && (flags & DropTestExcludedSelf) == 0)
            continue;
        if (!isExcluded && callouts) {
            CktTopicCollection* floating = relationship->GetFloatingTopicsToRead();
            for (POSITION at = floating->GetHeadPosition(); at != nullptr;) {
                if (FindTopicDropTarget(floating->GetNext(at), point, flags, excluded, result))
                    return true;
            }
        }
        if ((flags & DropTestRelationships) != 0) {
            // A local result takes the details of the line test, because a drop needs just the yes
            // or no. The sibling is cleared, as a relationship has no place between siblings to
            // report.
            CktHitTestResult line;
            if (m_pController->GetRelationshipManager()->HitTestRelationshipLine(relationship, point, line)) {
                result.m_pTarget = relationship;
                result.m_pSibling = nullptr;
                return true;
            }
        }
    }
    return false;
}

// Searches a topic's branch for a drop target and tries the topic itself last, so the deepest
// topic that accepts the point wins. The order is boundary, floating topics, summary topic,
// sub-topics, the topic itself and, for the central topic, a place between main topics.
bool CktMapViewLayoutManager::FindTopicDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t flags,
                                                  CktDataModelObjectCollection* excluded, CktHitTestDropZoneResult& result)
{
    if (topic == nullptr)
        return false;
    CktTopic* central = m_pController->GetCentralTopic();
    if (topic != central && !m_pController->IsTopicVisible(topic, false))
        return false;
    const bool isExcluded = CktMapViewLayoutManagerSupport::CollectionHolds(excluded, topic);
    // An excluded topic cuts off its whole branch, which keeps an object from being dropped into
    // its own descendants. With DropTestExcludedSelf the topic itself is still tested below, but
    // nothing under it.
    if (isExcluded && (flags & DropTestExcludedSelf) == 0)
        return false;
    if (!isExcluded) {
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
        // A boundary without a summary topic can take the drop itself, if the flags ask for
        // boundaries. One with a summary topic is not a target here; its summary topic is searched
        // further down instead.
        if (boundary != nullptr && boundary->GetSummaryTopic() == nullptr && (flags & DropTestBoundaries) != 0 &&
            m_pController->IsBoundaryVisible(boundary, false) &&
            m_pController->GetBoundaryManager()->HitTestDropTarget(topic, point, result))
            return true;
        if (AreFloatingTopicsShown(topic)) {
            CktTopicCollection* floating = topic->GetFloatingTopicsToRead();
            for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
                if (FindTopicDropTarget(floating->GetNext(position), point, flags, excluded, result))
                    return true;
            }
        }
        if (boundary != nullptr && boundary->GetSummaryTopic() != nullptr &&
            FindTopicDropTarget(boundary->GetSummaryTopic(), point, flags, excluded, result))
            return true;
        if (!m_pController->IsTopicCollapsedInView(topic)) {
            CktTopicCollection* children = topic->GetSubTopicsToRead();
            for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
                if (FindTopicDropTarget(children->GetNext(position), point, flags, excluded, result))
                    return true;
            }
        }
    }
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    // The insertion flag is removed for the topic's own test, so this call looks for a drop onto
    // the topic. A place between main topics is looked for in the next step, with the flags
    // unchanged.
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

// Finds the main topics between which a new one at the point would go. The list is walked until a
// topic is not yet passed: that one becomes after, and the last passed one is before. A pointer
// for which no topic is found keeps the value the caller gave it, so callers should set both
// beforehand.
void CktMapViewLayoutManager::FindMainTopicInsertPosition(const CktFloatPoint& point, CktTopic*& before, CktTopic*& after)
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    const bool horizontal = central->IsTopicHorizontal();
    CktTopicCollection* mains = central->GetSubTopicsToRead();
    for (POSITION position = mains->GetHeadPosition(); position != nullptr;) {
        CktTopic* main = mains->GetNext(position);
        if (!m_pController->IsTopicVisible(main, false))
            continue;
        const CktFloatPoint anchor = m_pController->GetTopicViewCache(main)->m_anchorPoint;
        bool passed;
        // A horizontal map runs down the right side and then up the left. With anchors at (40,
        // -10), (40, 15) and (-40, 12), the point (30, 0) passes the first topic and stops at the
        // second, so it falls between those two. A point on the left passes all topics on the
        // right.
        if (horizontal) {
            if (anchor.x >= 0.0f)
                passed = point.x < 0.0f || point.y >= anchor.y;
            else
                passed = point.x < 0.0f && anchor.y >= point.y;
        } else {
            // A vertical map runs through the upper row and then the lower one, each from left to
            // right. A point in the lower half has passed the whole upper row, and one in the
            // upper half has passed nothing in the lower row.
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
