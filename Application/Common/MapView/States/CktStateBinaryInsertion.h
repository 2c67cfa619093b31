// Relationship mode: the user picks a first object and then a second one (by a click on each,
// or by dragging from one to the other), and a relationship is inserted between them.
#pragma once

#include "CktId.h"
#include "CktMapViewCursorToken.h"
#include "CktMapViewScrollingState.h"

class CktDataModelObject;

class CktStateBinaryInsertion : public CktMapViewScrollingState {
    DECLARE_RUNTIME_CLASS(CktStateBinaryInsertion)
public:
    explicit CktStateBinaryInsertion(CktStateCluster* parent);
    ~CktStateBinaryInsertion() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;
    bool IsPickingFirstEnd() const { return m_pickingFirstEnd; }

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnBackground(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    bool IsPointVisible();
    void UpdateCursor();

    bool m_pickingFirstEnd = true;
    bool m_hasFirst = false;
    bool m_hasSecond = false;
    CktId m_firstId;
    CktId m_secondId;
    CktMapViewCursorToken m_cursor;
};
