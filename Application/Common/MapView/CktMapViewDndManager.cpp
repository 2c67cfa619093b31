/*
 * Keeps what a running drag is over and what it carries, and splits a topic into the zones a drop
 * can hit. Objects are remembered by id and looked up in the controller's document at each
 * request, so one deleted in mid-drag yields what the lookup finds instead of a dangling pointer.
 * BeginDrag and EndDrag frame the state, and EndDrag also drops the target and the callout owner.
 */
#include "CktMapViewDndManager.h"

#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktTopic.h"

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
    SetDropTarget(nullptr);
    m_calloutOwnerId = CktId();
}

CktDataModelObject* CktMapViewDndManager::FindObject(const CktId& id) const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    // A default id means nothing was recorded, so the document isn't searched for it.
    if (document == nullptr || id == CktId())
        return nullptr;
    return document->FindDataModelObjectById(id);
}

void CktMapViewDndManager::SetDropTarget(CktDataModelObject* target)
{
    // The flag and the id are set together, and GetDropTarget reads the id only while the flag is
    // set.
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
    CktFloatRect bounds = m_pController->GetLayoutManager()->GetObjectBounds(topic);
    // A topic of 200 by 100 at the origin is inset by 10 and 5 to 180 by 90 at (10, 5). The strips
    // are then 54 wide, the middle 72, and the halves 45 high, with the lower one starting at y
    // 50.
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

CktFloatRect CktMapViewDndManager::GetTopicDropTargetRect(CktTopic*)
{
    return CktFloatRect();
}

CktFloatRect CktMapViewDndManager::GetSubTopicInsertionRect(CktTopic*, const CktFloatPoint&, CktTopic*, CktTopic*)
{
    return CktFloatRect();
}

CktFloatRect CktMapViewDndManager::GetInsertionRect()
{
    return CktFloatRect();
}
