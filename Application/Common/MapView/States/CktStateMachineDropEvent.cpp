/*
 * Carries a drop under a fixed event id; a clone holds the same data source pointer and does not
 * own it.
 */
#include "CktStateMachineDropEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineDropEvent, CktStateMachineEvent)

CktStateMachineDropEvent::CktStateMachineDropEvent(uint32_t allowed, CktDataSource* dataSource) : CktStateMachineEvent(34), m_allowed(allowed), m_pDataSource(dataSource)
{
}

CktStateMachineDropEvent* CktStateMachineDropEvent::Clone() const
{
    return new CktStateMachineDropEvent(*this);
}
