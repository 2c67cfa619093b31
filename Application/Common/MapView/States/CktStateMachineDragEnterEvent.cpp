/*
 * Ties the event to its fixed id; Clone copies the data source pointer, not the source it points
 * to.
 */
#include "CktStateMachineDragEnterEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineDragEnterEvent, CktStateMachineEvent)

CktStateMachineDragEnterEvent::CktStateMachineDragEnterEvent(CktDataSource* dataSource) : CktStateMachineEvent(31), m_pDataSource(dataSource)
{
}

CktStateMachineDragEnterEvent* CktStateMachineDragEnterEvent::Clone() const
{
    return new CktStateMachineDragEnterEvent(*this);
}
