/*
 * Gives states access to the map view by asking their machine on each call, so nothing is cached
 * and a state may be built before it joins a machine.
 */
#include "CktMapViewState.h"

#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewState, CktState)

CktMapViewState::CktMapViewState(int32_t stateId, CktStateCluster* parent) : CktState(stateId, parent)
{
}

CktMapViewStateHost* CktMapViewState::GetController() const
{
    auto* machine = dynamic_cast<CktMapViewStateMachine*>(GetStateMachine());
    return machine != nullptr ? machine->GetController() : nullptr;
}

CktMapViewStateMachineActivationHintsManager* CktMapViewState::GetActivationHintsManager() const
{
    auto* machine = dynamic_cast<CktMapViewStateMachine*>(GetStateMachine());
    return machine != nullptr ? machine->GetActivationHintsManager() : nullptr;
}

// Must run with a controller present, as it is used unchecked. The range test relies on the four
// arrow codes being consecutive, from up to right. The scroll state is local, so each key press
// starts from 0.
void CktMapViewState::HandlePreviewScrollKeys()
{
    CktMapViewStateHost* controller = GetController();
    const uint32_t key = controller->GetLastKey();
    const bool arrow = key >= CktMapViewKeys::kUpArrow && key <= CktMapViewKeys::kRightArrow;
    int32_t scrollState = 0;
    if ((arrow && controller->IsCommandKeyDown()) || key == CktMapViewKeys::kHome || key == CktMapViewKeys::kEnd ||
        key == CktMapViewKeys::kPageUp || key == CktMapViewKeys::kPageDown)
        controller->AutoScroll(&scrollState, 0);
}

int32_t CktMapViewState::NextStateOr(int32_t stateId, int32_t fallback) const
{
    // Checks the machine first, so an unregistered state gets the fallback.
    return GetStateMachine() != nullptr && GetStateMachine()->GetState(stateId) != nullptr ? stateId : fallback;
}
