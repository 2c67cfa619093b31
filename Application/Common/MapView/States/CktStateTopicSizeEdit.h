// Dragging a width handle of a topic: the text width follows the pointer; the release sets it,
// Escape keeps the old width.
#pragma once

#include "CktMapViewCursorToken.h"
#include "CktMapViewState.h"

class CktStateTopicSizeEdit : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateTopicSizeEdit)
public:
    explicit CktStateTopicSizeEdit(CktStateCluster* parent);
    ~CktStateTopicSizeEdit() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t End(bool commit);

    CktMapViewCursorToken m_cursor;
};
