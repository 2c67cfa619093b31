/*
 * Stores the event id and provides the base Clone, whose result the caller owns.
 */
#include "CktStateMachineEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineEvent, CObject)

CktStateMachineEvent::CktStateMachineEvent(int32_t eventId) : m_eventId(eventId)
{
}

CktStateMachineEvent* CktStateMachineEvent::Clone() const
{
    return new CktStateMachineEvent(*this);
}
