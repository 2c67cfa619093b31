/*
 * Holds the arguments of a drag until Execute passes them to the controller's StartDrag. An owned
 * object is deleted after that call, or by the destructor if Execute never ran.
 */
#include "CktStartDragDelayedOperation.h"

#include "CktDataModelObject.h"
#include "CktMapViewStateHost.h"

IMPLEMENT_RUNTIME_CLASS(CktStartDragDelayedOperation, CktStateMachineDelayedOperation)

CktStartDragDelayedOperation::CktStartDragDelayedOperation(CktMapViewStateHost* controller) : m_pController(controller)
{
}

CktStartDragDelayedOperation::~CktStartDragDelayedOperation()
{
    if (m_ownsObject && m_pObject != nullptr)
        m_pObject->Delete();
}

void CktStartDragDelayedOperation::SetObject(CktDataModelObject* object, bool owned)
{
    m_pObject = object;
    m_ownsObject = owned;
}

void CktStartDragDelayedOperation::Execute()
{
    m_pController->StartDrag(m_pObject, m_dragSource);
    if (m_ownsObject && m_pObject != nullptr) {
        m_pObject->Delete();
        // Cleared so that the destructor does not delete the object a second time.
        m_pObject = nullptr;
        m_ownsObject = false;
    }
}
