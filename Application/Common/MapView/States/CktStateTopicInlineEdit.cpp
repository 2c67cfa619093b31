/*
 * Edits a topic's text in place as one state of the map view's state machine. OnEnter takes the
 * primary selected topic and starts the shared inline editor in the way the edit hint asks. The
 * event handlers then answer with kNoOpinion, which asks for no transition, or with the id of the
 * state to go to. Where a handler changes the selection or the map, it stops the editor first, and
 * OnExit stops it again for the paths that left it running. OnExit also resets the hint, so the
 * hint has to be filled before an entry that wants a start other than the default.
 */
#include "CktStateTopicInlineEdit.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCollapsedProperty.h"
#include "CktHitTestResult.h"
#include "CktInlineEditor.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktStateDragAndDrop.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktStateMachineEvent.h"
#include "CktStateMachineTimerEvent.h"
#include "CktStringUtilities.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktStateTopicInlineEdit, CktMapViewState)

CktStateTopicInlineEdit::CktStateTopicInlineEdit(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kTopicInlineEdit, parent)
{
    using namespace CktMapViewEvents;
    // Asks for no transition and does nothing else; it serves the events registered with it at the
    // end of the constructor.
    const auto stay = [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktState::kNoOpinion; };
    AddEventHandler(kEscape, &CktStateTopicInlineEdit::OnStop);
    AddEventHandler(kStopEditMode, &CktStateTopicInlineEdit::OnStop);
    AddEventHandler(kReturn, &CktStateTopicInlineEdit::OnReturn);
    AddEventHandler(kInsertKey, &CktStateTopicInlineEdit::OnInsertKey);
    AddEventHandler(kLButtonDownOnObject, &CktStateTopicInlineEdit::OnLButtonDownOnObject);
    AddEventHandler(kRButtonDownOnObject, &CktStateTopicInlineEdit::OnRButtonDownOnObject);
    AddEventHandler(kDoubleClickOnObject, &CktStateTopicInlineEdit::OnDoubleClickOnObject);
    AddEventHandler(kLButtonDownOnBackground, &CktStateTopicInlineEdit::OnBackgroundPress);
    AddEventHandler(kRButtonDownOnBackground, &CktStateTopicInlineEdit::OnBackgroundPress);
    // Undoes the flag that OnLButtonDownOnObject sets; the release itself does not end the
    // editing.
    AddEventHandler(kLButtonUp, [this](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t {
        m_pressed = false;
        return CktState::kNoOpinion;
    });
    AddEventHandler(kSelectionChanged, &CktStateTopicInlineEdit::OnSelectionChanged);
    AddEventHandler(kDragEnter, &CktStateTopicInlineEdit::OnDragEnter);
    AddEventHandler(kTimer, &CktStateTopicInlineEdit::OnTimer);
    // The text field takes the keys and the pointer itself.
    AddEventHandler(kMouseMove, stay);
    AddEventHandler(kChar, stay);
    AddEventHandler(kNavigationKey, stay);
    AddEventHandler(kDelete, stay);
}

CktStateTopicInlineEdit::~CktStateTopicInlineEdit() = default;

// Null when there is no controller or it has no interaction managers, so callers test the result
// before use.
CktInlineEditor* CktStateTopicInlineEdit::GetEditor() const
{
    CktMapViewStateHost* controller = GetController();
    return controller != nullptr && controller->GetInteractionManagers() != nullptr ? controller->GetInteractionManagers()->GetInlineEditor()
                                                                                     : nullptr;
}

void CktStateTopicInlineEdit::StopEditor()
{
    // An editor that is not active is left alone, so a handler may call this early and OnExit may
    // call it again.
    CktInlineEditor* editor = GetEditor();
    if (editor != nullptr && editor->IsActive())
        editor->Stop();
}

void CktStateTopicInlineEdit::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    CktInlineEditor* editor = GetEditor();
    // The state object is used again for later entries, so what the last editing left in these
    // fields is dropped first.
    m_pressed = false;
    m_rightPressed = false;
    m_clickCount = -1;
    m_typedCharacter = 0;
    m_pTopic = controller->GetPrimarySelectedTopic();
    // Without a topic or an editor there is nothing to edit: the next state is set here and no
    // editor is begun.
    if (m_pTopic == nullptr || editor == nullptr) {
        nextStateId = CktMapViewStates::kDetermineSelection;
        return;
    }
    // m_pTopic is already set at this point, so a selection event raised by this call would find
    // the edited topic selected and OnSelectionChanged would let the editing go on.
    controller->SelectObject(m_pTopic);
    const CktMapViewStateMachineActivationHintsManager::EditHint hint = *GetActivationHintsManager()->GetEditHint();
    const CktFloatPoint point = controller->GetLastMousePoint();
    // Modes 1 and 2 start at the last mouse point, and 2 also selects the word there. Mode 3 is a
    // start by typing. Anything else, including the 0 that OnExit leaves behind, selects the whole
    // text.
    switch (hint.mode) {
    case 1:
        editor->Begin(m_pTopic, &point);
        break;
    case 2:
        editor->Begin(m_pTopic, &point);
        editor->SelectWordAt(point.x, point.y);
        break;
    case 3: {
        editor->Begin(m_pTopic, nullptr);
        // In this mode the hint's value is the typed UTF-16 unit.
        m_typedCharacter = static_cast<char16_t>(hint.value);
        const CktApplicationOptions* options = CktApplication::GetOptions();
        // Text that is not the topic's own is replaced whatever the option says. For own text
        // "Plan" and a typed "x", the option gives "x" and its absence gives "Planx"; missing
        // options count as the option being off.
        const bool replace = !m_pTopic->GetTextProperty()->HasOwnPlainText() ||
                             (options != nullptr && options->GetFlag(kOptionFlagTypingReplacesCurrentText));
        if (replace)
            editor->SelectAll();
        else
            editor->MoveCaretToEnd();
        // An unprintable character still opens the editor with the selection or caret set above,
        // but is not entered into the text.
        if (CktStringUtilities::IsCharPrintable(m_typedCharacter))
            editor->TypeCharacter(m_typedCharacter);
        break;
    }
    default:
        editor->Begin(m_pTopic, nullptr);
        editor->SelectAll();
        break;
    }
}

void CktStateTopicInlineEdit::OnExit()
{
    // The editor is stopped while m_pTopic and the hint are still in place; both are cleared
    // afterwards. This also commits the text for transitions whose handler did not stop the
    // editor, such as a press on another object.
    StopEditor();
    CktMapViewStateMachineActivationHintsManager::EditHint* hint = GetActivationHintsManager()->GetEditHint();
    // Without the reset, an entry that sets no hint would repeat the last start, for example
    // typing the old character again.
    hint->mode = 0;
    hint->value = 0;
    m_pTopic = nullptr;
    CktMapViewState::OnExit();
}

int32_t CktStateTopicInlineEdit::OnStop(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Escape arrives here as well as kStopEditMode, so it commits the text like the other ways out
    // instead of dropping it.
    StopEditor();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicInlineEdit::OnReturn(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // Return alone ends the editing; with Command or Shift it puts a line break into the text and
    // the state stays.
    if (controller->IsCommandKeyDown() || controller->IsShiftKeyDown()) {
        if (CktInlineEditor* editor = GetEditor(); editor != nullptr && editor->IsActive())
            editor->InsertText(CString(u"\r\n"));
        return CktState::kNoOpinion;
    }
    StopEditor();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicInlineEdit::OnInsertKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // The topic is copied before the editor stops, so the comparison below does not depend on
    // m_pTopic after the commit.
    CktTopic* topic = m_pTopic;
    StopEditor();
    // The central topic is the root and has no siblings, so it gets a subtopic instead. A null
    // topic takes the sibling branch.
    if (topic != nullptr && topic == controller->GetCentralTopic())
        controller->InsertSubTopic();
    else
        controller->InsertSiblingTopic();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicInlineEdit::OnLButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    m_pressed = true;
    CktHitTestResult hit;
    const bool any = controller->HitTest(nullptr, hit) && hit.m_pObject != nullptr;
    auto* topic = dynamic_cast<CktTopic*>(hit.m_pObject);
    // A press on the collapse box is completed here: the text is committed before the branch is
    // toggled, and the press is not passed on to a pressed state.
    if (topic != nullptr && dynamic_cast<CktCollapsedProperty*>(hit.m_pElement) != nullptr) {
        StopEditor();
        controller->ToggleCollapse(topic);
        return CktMapViewStates::kDetermineSelection;
    }
    // A press on the edited topic itself commits at once. For another object the transition does
    // it, through OnExit.
    if (topic != nullptr && topic == m_pTopic)
        StopEditor();
    return any ? int32_t{CktMapViewStates::kObjectLButtonPressed} : int32_t{CktState::kNoOpinion};
}

int32_t CktStateTopicInlineEdit::OnRButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    m_rightPressed = true;
    CktHitTestResult hit;
    GetController()->HitTest(nullptr, hit);
    // A right press inside the edited topic keeps the editor running and records what was hit. The
    // null test keeps a miss from matching a null m_pTopic.
    if (hit.m_pObject != nullptr && hit.m_pObject == m_pTopic) {
        m_pPressedProperty = hit.m_pElement;
        m_pressedIndex = hit.m_index;
        m_pressedHitKind = static_cast<int32_t>(hit.m_partCode);
        return CktState::kNoOpinion;
    }
    return CktMapViewStates::kRButtonPressed;
}

int32_t CktStateTopicInlineEdit::OnDoubleClickOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktHitTestResult hit;
    GetController()->HitTest(nullptr, hit);
    auto* topic = dynamic_cast<CktTopic*>(hit.m_pObject);
    // The collapse box is not toggled here; the press state takes over. A double click elsewhere
    // on the edited topic stays with the editor, and one on another object ends the editing.
    if (topic != nullptr && dynamic_cast<CktCollapsedProperty*>(hit.m_pElement) != nullptr)
        return CktMapViewStates::kLButtonPressed;
    if (topic != nullptr && topic == m_pTopic)
        return CktState::kNoOpinion;
    StopEditor();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicInlineEdit::OnBackgroundPress(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // With Command held the selection survives the press. The editor is then stopped by OnExit,
    // since a pressed state follows in both cases.
    if (!controller->IsCommandKeyDown()) {
        StopEditor();
        controller->ClearSelection();
    }
    // Both buttons share this handler, so the event id decides which pressed state comes next.
    return event->GetEventId() == CktMapViewEvents::kLButtonDownOnBackground ? int32_t{CktMapViewStates::kLButtonPressed}
                                                                         : int32_t{CktMapViewStates::kRButtonPressed};
}

int32_t CktStateTopicInlineEdit::OnSelectionChanged(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // Editing goes on only while the edited topic is the single selected object. The null test
    // matters when nothing is selected, as two null pointers would otherwise compare equal.
    if (!controller->HasMultipleSelection() && controller->GetPrimarySelectedObject() == m_pTopic && m_pTopic != nullptr)
        return CktState::kNoOpinion;
    StopEditor();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicInlineEdit::OnDragEnter(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // BeginDrag's result is handed back as this handler's answer, so it decides whether the state
    // changes.
    return CktStateDragAndDrop::BeginDrag(GetController(), event);
}

int32_t CktStateTopicInlineEdit::OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // The cast relies on this handler being registered for kTimer alone. Killing the timer makes
    // the hover timer count once; other timers are ignored.
    if (static_cast<CktStateMachineTimerEvent*>(event)->m_timerId == CktMapViewTimers::kDragHover) {
        m_clickCount = -1;
        GetController()->KillTimer(CktMapViewTimers::kDragHover);
    }
    return CktState::kNoOpinion;
}
