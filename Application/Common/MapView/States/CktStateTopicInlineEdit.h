// Editing a topic's text in place: entering starts the inline editor the way the edit hint
// says, leaving always commits; the text field takes the keys and the pointer itself, and the
// state decides which input ends the editing.
#pragma once

#include "CktMapViewState.h"

#include <cstdint>

class CktDataModelProperty;
class CktInlineEditor;
class CktTopic;

class CktStateTopicInlineEdit : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateTopicInlineEdit)
public:
    explicit CktStateTopicInlineEdit(CktStateCluster* parent);
    ~CktStateTopicInlineEdit() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

    CktTopic* GetEditedTopic() const { return m_pTopic; }

private:
    CktInlineEditor* GetEditor() const;
    // Stops the editor, committing, when it runs.
    void StopEditor();
    int32_t OnStop(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnReturn(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnInsertKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnRButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDoubleClickOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnBackgroundPress(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnSelectionChanged(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDragEnter(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult* result);

    CktTopic* m_pTopic = nullptr;
    char16_t m_typedCharacter = 0;
    bool m_pressed = false;
    bool m_rightPressed = false;
    int32_t m_clickCount = -1;
    CktDataModelProperty* m_pPressedProperty = nullptr;
    int32_t m_pressedIndex = 0;
    int32_t m_pressedHitKind = 0;
};
