/*
 * Turns events on a selected object into either a state change or a controller command. Presses
 * and edit requests return the id of the state that takes over; key commands act through the
 * controller and return kNoOpinion. Before inline editing starts, the handler writes a mode, and
 * for typing also the character, into the shared edit hint. A selection change event leads to
 * kDetermineSelection, where the resting state is chosen again.
 */
#include "CktStateSelected.h"

#include "CktHitTestResult.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"
#include "CktStateDragAndDrop.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktStateMachineCharEvent.h"
#include "CktStringUtilities.h"
#include "CktBoundary.h"
#include "CktRelationship.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktStateSelected, CktMapViewState)

CktStateSelected::CktStateSelected(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kSelected, parent)
{
    using namespace CktMapViewEvents;
    // Handlers below that alter the selection do not pick a state for it themselves; this entry
    // answers the change event.
    AddEventHandler(kSelectionChanged, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; });
    AddEventHandler(kLButtonDownOnObject, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kObjectLButtonPressed; });
    AddEventHandler(kRButtonDownOnObject, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kRButtonPressed; });
    AddEventHandler(kRButtonDownOnBackground, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kRButtonPressed; });
    AddEventHandler(kRButtonUp, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktState::kNoOpinion; });
    AddEventHandler(kEscape, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktState::kNoOpinion; });
    AddEventHandler(kLButtonDownOnBackground, &CktStateSelected::OnLButtonDownOnBackground);
    AddEventHandler(kDoubleClickOnObject, &CktStateSelected::OnDoubleClickOnObject);
    AddEventHandler(kStartEditMode, &CktStateSelected::OnStartEditMode);
    AddEventHandler(kChar, &CktStateSelected::OnChar);
    AddEventHandler(kNavigationKey, &CktStateSelected::OnNavigationKey);
    AddEventHandler(kDelete, &CktStateSelected::OnDelete);
    AddEventHandler(kReturn, &CktStateSelected::OnReturnOrSpace);
    AddEventHandler(kSpace, &CktStateSelected::OnReturnOrSpace);
    AddEventHandler(kInsertKey, &CktStateSelected::OnInsertKey);
    AddEventHandler(kDragEnter, &CktStateSelected::OnDragEnter);
}

CktStateSelected::~CktStateSelected() = default;

void CktStateSelected::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    m_pPrimaryAtEntry = controller != nullptr ? controller->GetPrimarySelectedObject() : nullptr;
}

int32_t CktStateSelected::OnLButtonDownOnBackground(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // With the command key held, the existing selection is kept while the press goes on.
    if (!controller->IsCommandKeyDown())
        controller->ClearSelection();
    return CktMapViewStates::kLButtonPressed;
}

int32_t CktStateSelected::OnDoubleClickOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktHitTestResult hit;
    GetController()->HitTest(nullptr, hit);
    auto* topic = dynamic_cast<CktTopic*>(hit.m_pObject);
    // Only the text of a topic opens the editor; a double click on another element or object
    // requests no state change.
    if (topic == nullptr || dynamic_cast<CktTextProperty*>(hit.m_pElement) == nullptr)
        return CktState::kNoOpinion;
    GetActivationHintsManager()->GetEditHint()->mode = 2;
    return CktMapViewStates::kTopicInlineEdit;
}

// Mode 0 sets this request apart from a single click (1), a double click (2) and a typed character
// (3).
int32_t CktStateSelected::OnStartEditMode(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Ink editing has no state in this view: a topic that carries ink is edited as text.
    GetActivationHintsManager()->GetEditHint()->mode = 0;
    return CktMapViewStates::kTopicInlineEdit;
}

int32_t CktStateSelected::OnChar(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    auto* topic = dynamic_cast<CktTopic*>(GetController()->GetPrimarySelectedObject());
    const char16_t character = static_cast<CktStateMachineCharEvent*>(event)->m_character;
    if (topic == nullptr)
        return CktState::kNoOpinion;
    // Space is turned away because kSpace has its own handler, which inserts a topic; accepting it
    // here would start editing as well. Unprintable characters do not start an edit either.
    if (!CktStringUtilities::IsCharPrintable(character) || character == u' ')
        return CktState::kNoOpinion;
    CktMapViewStateMachineActivationHintsManager::EditHint* hint = GetActivationHintsManager()->GetEditHint();
    hint->mode = 3;
    // The character travels in the hint because the state change itself carries only an id. Typing
    // "a" gives mode 3 and value "a".
    hint->value = character;
    return CktMapViewStates::kTopicInlineEdit;
}

int32_t CktStateSelected::OnNavigationKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // The key comes from the controller, not from the event passed in.
    const uint32_t key = controller->GetLastKey();
    const bool command = controller->IsCommandKeyDown();
    const bool shift = controller->IsShiftKeyDown();
    int32_t scrollState = 0;
    // The command key without Shift mostly scrolls: Home selects the central topic, Tab and End do
    // nothing, and other keys go to AutoScroll. With Shift added, the key falls through to the
    // switch.
    if (command && !shift) {
        if (key == CktMapViewKeys::kHome)
            controller->SelectObject(controller->GetCentralTopic());
        else if (key != CktMapViewKeys::kTab && key != CktMapViewKeys::kEnd)
            controller->AutoScroll(&scrollState, 0);
        return CktState::kNoOpinion;
    }
    switch (key) {
    case CktMapViewKeys::kTab:
        // The first argument is a direction code: 5 for Tab and 6 for Shift+Tab here, 1 to 4 for
        // left, right, up and down below.
        controller->NavigateSelection(shift ? 6 : 5, true, false);
        break;
    case CktMapViewKeys::kUpArrow:
        // Command alone has returned above, so the last argument is true only together with Shift.
        // Up gives (3, true, false), Shift+Up (3, false, false) and command+Shift+Up (3, false,
        // true).
        controller->NavigateSelection(3, !shift, command);
        break;
    case CktMapViewKeys::kDownArrow:
        controller->NavigateSelection(4, !shift, command);
        break;
    case CktMapViewKeys::kLeftArrow:
        controller->NavigateSelection(1, !shift, command);
        break;
    case CktMapViewKeys::kRightArrow:
        controller->NavigateSelection(2, !shift, command);
        break;
    case CktMapViewKeys::kHome:
        controller->SelectFirstSibling(shift);
        break;
    case CktMapViewKeys::kEnd:
        controller->SelectLastSibling(shift);
        break;
    case CktMapViewKeys::kPageUp:
    case CktMapViewKeys::kPageDown:
        // The page keys take the same scrolling call as the command key with an arrow.
        controller->AutoScroll(&scrollState, 0);
        break;
    default:
        break;
    }
    return CktState::kNoOpinion;
}

int32_t CktStateSelected::OnDelete(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const bool command = controller->IsCommandKeyDown();
    const bool shift = controller->IsShiftKeyDown();
    // Both modifiers or neither select a command; exactly one of them held does nothing.
    if (command && shift)
        controller->RemoveSelectedTopic();
    else if (!command && !shift)
        controller->DeleteSelectedObjects();
    return CktState::kNoOpinion;
}

int32_t CktStateSelected::OnReturnOrSpace(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    auto* topic = dynamic_cast<CktTopic*>(controller->GetPrimarySelectedObject());
    if (topic == nullptr || controller->IsCommandKeyDown())
        return CktState::kNoOpinion;
    // The central topic is the root and has no siblings, so the new topic goes beneath it. With
    // any other topic selected, the new one is inserted beside it.
    if (topic == controller->GetCentralTopic())
        controller->InsertSubTopic();
    else
        controller->InsertSiblingTopic();
    return CktState::kNoOpinion;
}

int32_t CktStateSelected::OnInsertKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktDataModelObject* primary = controller->GetPrimarySelectedObject();
    // A missing primary object is accepted as well; an object of another kind, such as a marker,
    // inserts nothing.
    if (primary == nullptr || dynamic_cast<CktTopic*>(primary) != nullptr || dynamic_cast<CktBoundary*>(primary) != nullptr ||
        dynamic_cast<CktRelationship*>(primary) != nullptr)
        controller->InsertSubTopic();
    return CktState::kNoOpinion;
}

int32_t CktStateSelected::OnDragEnter(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // BeginDrag also chooses the next state, and its answer is passed on unchanged.
    return CktStateDragAndDrop::BeginDrag(GetController(), event);
}
