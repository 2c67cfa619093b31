// Starts a drag once the state machine has finished dispatching the event that began it.
#pragma once

#include "CktStateMachineDelayedOperation.h"

class CktDataModelObject;
class CktMapViewStateHost;

class CktStartDragDelayedOperation : public CktStateMachineDelayedOperation {
    DECLARE_RUNTIME_CLASS(CktStartDragDelayedOperation)
public:
    explicit CktStartDragDelayedOperation(CktMapViewStateHost* controller);
    ~CktStartDragDelayedOperation() override;

    // An owned object is deleted once the drag has ended.
    void SetObject(CktDataModelObject* object, bool owned);
    void SetDragSourceFlag(bool dragSource) { m_dragSource = dragSource; }
    void Execute() override;

private:
    CktMapViewStateHost* m_pController;
    CktDataModelObject* m_pObject = nullptr;
    bool m_dragSource = false;
    bool m_ownsObject = false;
};
