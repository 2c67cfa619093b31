// A left press on the background, until what follows decides: a release is a click, a move of
// more than one unit starts a rubber band, a hold of 250 ms drags the map.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewState.h"

class CktStateLButtonPressed : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateLButtonPressed)
public:
    explicit CktStateLButtonPressed(CktStateCluster* parent);
    ~CktStateLButtonPressed() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);

    CktFloatPoint m_pressPoint;
};
