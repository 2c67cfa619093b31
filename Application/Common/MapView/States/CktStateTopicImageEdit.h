// Editing a topic's picture: the image editor shows its frame and handles; dragging a handle
// resizes the picture (corners keep the aspect ratio, Command grows it from its centre), Delete
// removes it, and a press elsewhere, Escape or a change of selection ends the edit.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatSize.h"
#include "CktMapViewState.h"

#include <cstdint>

class CktStateTopicImageEdit : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateTopicImageEdit)
public:
    explicit CktStateTopicImageEdit(CktStateCluster* parent);
    ~CktStateTopicImageEdit() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

    // The size that a handle dragged by (dx, dy) from the press gives a picture of the start size,
    // and whether it is resized about its centre; heldX and heldY tell which side was held at the
    // smallest size.
    static CktFloatSize ComputeResizeSize(int32_t handle, bool command, const CktFloatSize& start, float dx, float dy, bool* centred,
                                          bool* heldX, bool* heldY);

private:
    int32_t OnLButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnRButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDoubleClickOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnBackgroundPress(int32_t next);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnOtherKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnSelectionChanged(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnNavigationKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDelete(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnReturn(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnInsertKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnStopOrEscape(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // Ends a resize in progress (running its command), then the edit.
    void EndEditing();
    void Resize();

    bool m_pressedOnImage = false;
    bool m_command = false;
    CktFloatPoint m_dragAnchor;
    CktFloatPoint m_pressPoint;
    CktFloatSize m_currentSize;
    CktFloatSize m_startSize;
    int32_t m_handle = 0;
};
