// Dragging the whole map with the mouse: the host view scrolls by the pointer's movement until
// a button is released.
#pragma once

#include "CktMapViewState.h"

#include <memory>

class CktDataModelObjectCollection;

class CktStateDragMap : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateDragMap)
public:
    explicit CktStateDragMap(CktStateCluster* parent);
    ~CktStateDragMap() override;

    void OnEnter(int32_t& nextStateId) override;

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);

    std::unique_ptr<CktDataModelObjectCollection> m_pObjects;
};
