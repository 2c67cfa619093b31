// Insert mode: a press on the empty background places one new floating topic or floating
// picture there; a press on an object, outside the visible area, or Escape leaves the mode.
#pragma once

#include "CktMapViewCursorToken.h"
#include "CktMapViewScrollingState.h"

class CktStateUnaryInsertion : public CktMapViewScrollingState {
    DECLARE_RUNTIME_CLASS(CktStateUnaryInsertion)
public:
    explicit CktStateUnaryInsertion(CktStateCluster* parent);
    ~CktStateUnaryInsertion() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnBackground(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // In the visible rectangle, over no object.
    bool IsPointAcceptable();
    void UpdateCursor();

    CktMapViewCursorToken m_cursor;
};
