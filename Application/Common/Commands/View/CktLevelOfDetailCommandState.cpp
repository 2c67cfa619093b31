/*
 * Remembers one number for a document between runs of the level-of-detail command, and sets it
 * back to 0 when the document's event publisher reports a changed selection.
 */
#include "CktLevelOfDetailCommandState.h"

#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"

IMPLEMENT_CREATABLE_CLASS(CktLevelOfDetailCommandState, CktCommandState)

CktLevelOfDetailCommandState::CktLevelOfDetailCommandState() = default;

// The publisher was given a plain pointer to this object, so the subscription has to end before
// the object does.
CktLevelOfDetailCommandState::~CktLevelOfDetailCommandState()
{
    if (m_subscribed && GetDocument() != nullptr && GetDocument()->GetEventPublisher() != nullptr)
        GetDocument()->GetEventPublisher()->Unsubscribe(this, &CktLevelOfDetailCommandState::OnEvent);
}

void CktLevelOfDetailCommandState::Initialize()
{
    if (GetDocument() != nullptr && GetDocument()->GetEventPublisher() != nullptr) {
        GetDocument()->GetEventPublisher()->Subscribe(this, &CktLevelOfDetailCommandState::OnEvent, kEventSelectionChanged);
        m_subscribed = true;
    }
}

void CktLevelOfDetailCommandState::OnEvent(CktEvent*, void* context)
{
    static_cast<CktLevelOfDetailCommandState*>(context)->m_level = 0;
}
