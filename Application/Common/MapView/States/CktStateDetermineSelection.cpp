/*
 * Works as a junction: states that finish an interaction return kDetermineSelection, and OnEnter
 * here writes the id of the fitting selection state into nextStateId. The choice by selection and
 * view type is thus made in one place.
 */
#include "CktStateDetermineSelection.h"

#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateDetermineSelection, CktMapViewState)

CktStateDetermineSelection::CktStateDetermineSelection(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kDetermineSelection, parent)
{
}

CktStateDetermineSelection::~CktStateDetermineSelection() = default;

void CktStateDetermineSelection::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    // Without a controller nothing can be asked, and nextStateId stays as the base class left it.
    if (controller == nullptr)
        return;
    const bool empty = controller->IsSelectionEmpty();
    if (controller->IsPreviewView())
        nextStateId = empty ? CktMapViewStates::kStyleNothingSelected : CktMapViewStates::kStyleSelected;
    else
        nextStateId = empty ? CktMapViewStates::kNothingSelected : CktMapViewStates::kSelected;
}
