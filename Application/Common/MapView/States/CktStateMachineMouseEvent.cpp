/*
 * Leaves the event id to the caller, so one class serves several mouse events; Clone keeps id and
 * flags.
 */
#include "CktStateMachineMouseEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineMouseEvent, CktStateMachineEvent)

CktStateMachineMouseEvent::CktStateMachineMouseEvent(int32_t eventId, uint32_t flags) : CktStateMachineEvent(eventId), m_flags(flags)
{
}

CktStateMachineMouseEvent* CktStateMachineMouseEvent::Clone() const
{
    return new CktStateMachineMouseEvent(*this);
}
