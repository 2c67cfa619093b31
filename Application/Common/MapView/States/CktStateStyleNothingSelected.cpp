/*
 * Answers selection changes, presses and the right button's release with the state that determines
 * the selection, and handles navigation keys in place.
 */
#include "CktStateStyleNothingSelected.h"

#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateStyleNothingSelected, CktMapViewState)

CktStateStyleNothingSelected::CktStateStyleNothingSelected(CktStateCluster* parent)
    : CktMapViewState(CktMapViewStates::kStyleNothingSelected, parent)
{
    using namespace CktMapViewEvents;
    for (int32_t eventId : {kSelectionChanged, kLButtonDownOnObject, kRButtonDownOnObject, kLButtonDownOnBackground,
                            kRButtonDownOnBackground, kRButtonUp})
        AddEventHandler(eventId, [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; });
    AddEventHandler(kNavigationKey, &CktStateStyleNothingSelected::OnNavigationKey);
}

CktStateStyleNothingSelected::~CktStateStyleNothingSelected() = default;

int32_t CktStateStyleNothingSelected::OnNavigationKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Scrolling leaves the selection alone, so no other state is asked for.
    HandlePreviewScrollKeys();
    return CktState::kNoOpinion;
}
