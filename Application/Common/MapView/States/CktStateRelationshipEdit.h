// Dragging an end or a control point of a relationship: the relationship editor follows the
// pointer and the release commits the change, unless it happens outside the visible area or over
// no acceptable object.
#pragma once

#include "CktMapViewCursorToken.h"
#include "CktMapViewScrollingState.h"

#include <cstdint>

class CktStateRelationshipEdit : public CktMapViewScrollingState {
    DECLARE_RUNTIME_CLASS(CktStateRelationshipEdit)
public:
    explicit CktStateRelationshipEdit(CktStateCluster* parent);
    ~CktStateRelationshipEdit() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnEscape(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // Whether a release now would make a valid change.
    bool IsValid();
    void UpdateCursor();

    int32_t m_part = 0;
    CktMapViewCursorToken m_cursor;
};
