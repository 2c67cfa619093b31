/*
 * Fixes the event id and carries the timer's own id, which handlers compare to tell timers apart.
 */
#include "CktStateMachineTimerEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineTimerEvent, CktStateMachineEvent)

CktStateMachineTimerEvent::CktStateMachineTimerEvent(uint32_t timerId) : CktStateMachineEvent(35), m_timerId(timerId)
{
}

CktStateMachineTimerEvent* CktStateMachineTimerEvent::Clone() const
{
    return new CktStateMachineTimerEvent(*this);
}
