/*
 * Fixes the event id in the constructor, so callers give only the character and flags; Clone
 * copies both.
 */
#include "CktStateMachineCharEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineCharEvent, CktStateMachineEvent)

CktStateMachineCharEvent::CktStateMachineCharEvent(char16_t character, uint32_t flags) : CktStateMachineEvent(18), m_character(character), m_flags(flags)
{
}

CktStateMachineCharEvent* CktStateMachineCharEvent::Clone() const
{
    return new CktStateMachineCharEvent(*this);
}
