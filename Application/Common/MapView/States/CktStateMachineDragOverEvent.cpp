/*
 * Carries one drag position under a fixed event id; a clone shares the data source, which must
 * outlive the queued copy.
 */
#include "CktStateMachineDragOverEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineDragOverEvent, CktStateMachineEvent)

CktStateMachineDragOverEvent::CktStateMachineDragOverEvent(CktDataSource* dataSource, uint32_t allowed, float x, float y) : CktStateMachineEvent(32), m_pDataSource(dataSource), m_allowed(allowed), m_x(x), m_y(y)
{
}

CktStateMachineDragOverEvent* CktStateMachineDragOverEvent::Clone() const
{
    return new CktStateMachineDragOverEvent(*this);
}
