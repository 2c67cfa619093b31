/*
 * Holds the state of one drag over a map view and works out where on a topic a drop counts.
 * BeginDrag and EndDrag bracket the drag. The drop target and callout owner are stored as ids and
 * looked up in the controller's document at each query, so no object pointer is held between mouse
 * moves. The two rectangle methods start from the topic's view cache record: one cuts its content
 * area into four zones, the other leaves the part that takes a drop on the topic itself.
 */
#include "CktMapViewDndManager.h"

#include "CktAppDataModelUtilities.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "EktTopicGrowth.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktMapViewDndManager, CObject)



void CktMapViewDndManager::BeginDrag(const CktFloatRect& draggedObjectsRect)
{
    m_dragInProgress = true;
    m_draggedObjectsRect = draggedObjectsRect;
}

void CktMapViewDndManager::EndDrag()
{
    m_dragInProgress = false;
    m_draggedObjectsRect = CktFloatRect();
    // Going through the setter clears the flag and the id together.
    SetDropTarget(nullptr);
    m_calloutOwnerId = CktId();
}

CktDataModelObject* CktMapViewDndManager::FindObject(const CktId& id) const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    // A default id means no object, so an owner cleared by EndDrag or by a null SetCalloutOwner
    // ends here without a search.
    if (document == nullptr || id == CktId())
        return nullptr;
    return document->FindDataModelObjectById(id);
}

void CktMapViewDndManager::SetDropTarget(CktDataModelObject* target)
{
    m_hasDropTarget = target != nullptr;
    m_dropTargetId = target != nullptr ? target->GetObjectId() : CktId();
}

CktDataModelObject* CktMapViewDndManager::GetDropTarget() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    return m_hasDropTarget && document != nullptr ? document->FindDataModelObjectById(m_dropTargetId) : nullptr;
}

CktDataModelObject* CktMapViewDndManager::GetCalloutOwner() const
{
    return FindObject(m_calloutOwnerId);
}

void CktMapViewDndManager::SetCalloutOwner(CktDataModelObject* owner)
{
    m_calloutOwnerId = owner != nullptr ? owner->GetObjectId() : CktId();
}

void CktMapViewDndManager::SetDragDataFlags(bool accepted, bool canPaste)
{
    m_dragDataAccepted = accepted;
    m_canPasteDragData = canPaste;
}

void CktMapViewDndManager::GetTopicDropZones(CktTopic* topic, CktFloatRect zones[4])
{
    // The content area: the topic rectangle less its side areas and its shape margins.
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    CktFloatRect bounds = record != nullptr ? CktAppDataModelUtilities::GetTopicInnerRect(*record) : CktFloatRect();
    // A content area of 100 by 40 loses 5 and 2 on each side, leaving 90 by 36: side strips 27
    // wide, a middle 36 wide and halves 18 high. Without a record all four zones are empty.
    const float insetX = bounds.width * 0.05f;
    const float insetY = bounds.height * 0.05f;
    bounds = CktFloatRect(bounds.x + insetX, bounds.y + insetY, bounds.width - 2.0f * insetX, bounds.height - 2.0f * insetY);
    const float strip = bounds.width * 0.3f;
    const float middle = bounds.width - 2.0f * strip;
    const float half = bounds.height / 2.0f;
    zones[0] = CktFloatRect(bounds.x, bounds.y, strip, bounds.height);
    zones[1] = CktFloatRect(bounds.x + strip, bounds.y, middle, half);
    zones[2] = CktFloatRect(bounds.x + strip + middle, bounds.y, strip, bounds.height);
    zones[3] = CktFloatRect(bounds.x + strip, bounds.y + half, middle, bounds.height - half);
}

CktFloatRect CktMapViewDndManager::GetTopicDropTargetRect(CktTopic* topic)
{
    if (topic == nullptr || m_pController == nullptr)
        return CktFloatRect();
    CktTopicMapViewCache* cache = m_pController->GetTopicViewCache(topic);
    if (cache == nullptr)
        return CktFloatRect();
    // The topic rectangle less the record's margins.
    const CktFloatRect& r = cache->m_topicRect;
    const CktFloatMargin& margins = cache->m_structureMargins;
    const CktFloatRect c(r.x + margins.left, r.y + margins.top, r.width - (margins.left + margins.right),
                         r.height - (margins.top + margins.bottom));
    // The central topic takes drops on its whole area, with no share set aside for its sub-topics.
    if (topic == m_pController->GetCentralTopic())
        return c;
    // Shares of the width taken on the growth side (a) and the other side (b), and of the
    // height at top and bottom (s); what the drag can become decides them.
    float a = 0.0f, b = 0.0f, s = 0.0f;
    if (m_canDropAsTopics) {
        const bool floating = topic->IsFloatingTopic();
        s = floating ? 0.0f : 0.1f;
        // When dropping into the topic is allowed, 0.4 of the length stays for it, at the end away
        // from the growth; otherwise a and b add up to 1 and the rectangle has no extent in that
        // direction.
        a = m_canDropInto ? 0.6f : floating ? 1.0f : 0.6f;
        b = m_canDropInto ? 0.0f : 1.0f - a;
    }
    if (topic->IsTopicVertical()) {
        // The same across y: the growth side is the top for topics growing up.
        const float inset = std::min(s * c.width, 1.0f);
        const bool growsUp = topic->GetTopicGrowth() == TopicGrowthUp;
        const float y = growsUp ? c.y + a * c.height : c.y + b * c.height;
        return CktFloatRect(c.x + inset, y, c.width - 2.0f * inset, c.height * (1.0f - a - b));
    }
    // The inset is a tenth of the height but at most 1: 0.8 for a height of 8, 1 for a height of
    // 20. With a = 0.6, b = 0 and a width of 50, a topic growing right keeps its left 20, and one
    // growing otherwise its right 20.
    const float inset = std::min(s * c.height, 1.0f);
    const bool growsRight = topic->GetTopicGrowth() == TopicGrowthRight;
    const float x = growsRight ? c.x + b * c.width : c.x + a * c.width;
    return CktFloatRect(x, c.y + inset, c.width * (1.0f - a - b), c.height - 2.0f * inset);
}
