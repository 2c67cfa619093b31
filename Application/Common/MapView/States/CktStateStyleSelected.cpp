/*
 * Waits in a preview with something selected, leaving only when the selection changes or the
 * background is pressed with the left button.
 */
#include "CktStateStyleSelected.h"

#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateStyleSelected, CktMapViewState)

CktStateStyleSelected::CktStateStyleSelected(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kStyleSelected, parent)
{
    using namespace CktMapViewEvents;
    // The new selection may be empty or of another kind, so this state does not pick its successor
    // itself.
    AddEventHandler(kSelectionChanged, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; });
    AddEventHandler(kLButtonDownOnBackground, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDragMap; });
    // Presses on objects name states this machine does not hold (25-27): they keep the state.
    for (int32_t eventId : {kLButtonDownOnObject, kRButtonDownOnObject, kRButtonDownOnBackground, kRButtonUp, kMouseMove, kDoubleClickOnObject})
        AddEventHandler(eventId, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktState::kNoOpinion; });
    AddEventHandler(kNavigationKey, &CktStateStyleSelected::OnNavigationKey);
}

CktStateStyleSelected::~CktStateStyleSelected() = default;

int32_t CktStateStyleSelected::OnNavigationKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // The keys are handled here as a side effect; kNoOpinion keeps the state, so the next key is
    // heard here too.
    HandlePreviewScrollKeys();
    return CktState::kNoOpinion;
}
