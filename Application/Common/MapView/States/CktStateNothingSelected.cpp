/*
 * Handles input while no object is selected. Presses lead to the pressed states and a changed
 * selection to kDetermineSelection, while keys and double clicks can insert topics or scroll. The
 * state shares the click point in the map view cache with CktStateLButtonPressed, which sets it:
 * OnChar inserts a floating topic there, and OnExit clears it again.
 */
#include "CktStateNothingSelected.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktMapViewCache.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"
#include "CktStateDragAndDrop.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktStateMachineCharEvent.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktStateNothingSelected, CktMapViewState)

namespace CktStateNothingSelectedDetail {

// Returning the id through an int32_t function gives the lambdas below that return type without
// spelling it out in each.
int32_t Go(int32_t state)
{
    return state;
}

}  // namespace CktStateNothingSelectedDetail

CktStateNothingSelected::CktStateNothingSelected(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kNothingSelected, parent)
{
    using namespace CktMapViewEvents;
    using CktStateNothingSelectedDetail::Go;
    AddEventHandler(kSelectionChanged, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return Go(CktMapViewStates::kDetermineSelection); });
    AddEventHandler(kLButtonDownOnObject, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return Go(CktMapViewStates::kObjectLButtonPressed); });
    AddEventHandler(kRButtonDownOnObject, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return Go(CktMapViewStates::kRButtonPressed); });
    AddEventHandler(kLButtonDownOnBackground, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return Go(CktMapViewStates::kLButtonPressed); });
    AddEventHandler(kRButtonDownOnBackground, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return Go(CktMapViewStates::kRButtonPressed); });
    AddEventHandler(kRButtonUp, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return Go(CktState::kNoOpinion); });
    AddEventHandler(kDoubleClickOnBackground, &CktStateNothingSelected::OnDoubleClickOnBackground);
    AddEventHandler(kChar, &CktStateNothingSelected::OnChar);
    AddEventHandler(kNavigationKey, &CktStateNothingSelected::OnNavigationKey);
    AddEventHandler(kReturn, &CktStateNothingSelected::OnInsert);
    AddEventHandler(kInsertKey, &CktStateNothingSelected::OnInsert);
    AddEventHandler(kSpace, &CktStateNothingSelected::OnInsert);
    AddEventHandler(kDragEnter, &CktStateNothingSelected::OnDragEnter);
    AddEventHandler(kEscape, &CktStateNothingSelected::OnEscape);
}

CktStateNothingSelected::~CktStateNothingSelected() = default;

void CktStateNothingSelected::OnExit()
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewCache* cache = controller != nullptr ? controller->GetMapViewCache() : nullptr;
    // Most exits have nothing to clear, and returning here spares them a full redraw.
    if (cache == nullptr || !cache->HasClickPoint())
        return;
    // Cleared before the redraw is requested, so that the repaint no longer finds a click point.
    cache->ClearClickPoint();
    controller->RequestFullRedraw();
    controller->Refresh(false, false);
}

int32_t CktStateNothingSelected::OnDoubleClickOnBackground(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // With the option off, or no options at all, the double click is left unanswered and nothing
    // is inserted.
    if (options == nullptr || !options->GetFlag(kOptionFlagDoubleClickInsertsMainTopic))
        return CktState::kNoOpinion;
    CktMapViewStateHost* controller = GetController();
    controller->InsertMainTopicAtPoint(controller->GetLastMousePoint(), nullptr);
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateNothingSelected::OnChar(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewCache* cache = controller->GetMapViewCache();
    // Typing creates a topic only after a click has left a click point; otherwise the character is
    // not used here.
    if (cache == nullptr || !cache->HasClickPoint())
        return CktState::kNoOpinion;
    const CString empty;
    // The click point has to be read now: the transition that follows the return calls OnExit,
    // which clears it.
    controller->InsertFloatingTopicAtPoint(cache->GetClickPoint(), &empty);
    CktMapViewStateMachineActivationHintsManager::EditHint* hint = GetActivationHintsManager()->GetEditHint();
    hint->mode = 3;
    // The inline edit state is entered without this event, so the character is handed over in the
    // hint, which must be filled before returning. The unchecked cast needs kChar events to be
    // CktStateMachineCharEvent objects.
    hint->value = static_cast<CktStateMachineCharEvent*>(event)->m_character;
    return CktMapViewStates::kTopicInlineEdit;
}

int32_t CktStateNothingSelected::OnNavigationKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const uint32_t key = controller->GetLastKey();
    int32_t scrollState = 0;
    // With Command held, Home selects the central topic, Tab and End do nothing, and any other
    // navigation key scrolls. Without it, only Page Up and Page Down scroll.
    if (controller->IsCommandKeyDown()) {
        if (key == CktMapViewKeys::kHome)
            controller->SelectObject(controller->GetCentralTopic());
        else if (key != CktMapViewKeys::kTab && key != CktMapViewKeys::kEnd)
            controller->AutoScroll(&scrollState, 0);
    } else if (key == CktMapViewKeys::kPageUp || key == CktMapViewKeys::kPageDown) {
        controller->AutoScroll(&scrollState, 0);
    }
    // No transition is requested, even after selecting the central topic; moving on is left to the
    // kSelectionChanged handler.
    return CktState::kNoOpinion;
}

int32_t CktStateNothingSelected::OnInsert(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Return, Insert and Space all end up here. The next state is chosen afresh afterwards, since
    // the insertion may have changed the selection.
    GetController()->InsertSubTopic();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateNothingSelected::OnDragEnter(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // The static BeginDrag picks the next state, so this handler only passes on its answer.
    return CktStateDragAndDrop::BeginDrag(GetController(), event);
}

int32_t CktStateNothingSelected::OnEscape(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Called directly to drop the click point while the state stays current. Anything added to
    // OnExit will therefore also run on Escape, without a matching OnEnter afterwards.
    OnExit();
    return CktState::kNoOpinion;
}
