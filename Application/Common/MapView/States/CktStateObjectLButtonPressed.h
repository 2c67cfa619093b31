// A left press on an object: an unselected object is selected at once, a collapse sign toggles
// its branch; the release decides what a press on a selected object does, and a move past one
// unit starts a drag.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewState.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelProperty;
class CktMarker;
class CktTopic;

class CktStateObjectLButtonPressed : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateObjectLButtonPressed)
public:
    explicit CktStateObjectLButtonPressed(CktStateCluster* parent);
    ~CktStateObjectLButtonPressed() override;

    void OnEnter(int32_t& nextStateId) override;

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // A new marker of the pressed task value or icon, for a drag; null when none can be made.
    CktMarker* MakePressedMarker(CktTopic* topic) const;

    CktDataModelObject* m_pObject = nullptr;
    CktDataModelProperty* m_pProperty = nullptr;
    bool m_selectedAtPress = false;
    bool m_onCollapseSign = false;
    int32_t m_hitKind = 0;
    CktFloatPoint m_pressPoint;
};
