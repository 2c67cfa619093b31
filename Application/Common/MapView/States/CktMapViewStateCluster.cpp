/*
 * Gives clusters the same access to controller and hints as single states have, through a checked
 * cast of their machine.
 */
#include "CktMapViewStateCluster.h"

#include "CktMapViewStateMachine.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewStateCluster, CktStateCluster)

CktMapViewStateCluster::CktMapViewStateCluster(int32_t stateId, CktStateCluster* parent) : CktStateCluster(stateId, parent)
{
}

// The owned children are destroyed before the base class's destructor runs, although the base was
// given raw pointers to them.
CktMapViewStateCluster::~CktMapViewStateCluster() = default;

CktMapViewStateHost* CktMapViewStateCluster::GetController() const
{
    auto* machine = dynamic_cast<CktMapViewStateMachine*>(GetStateMachine());
    return machine != nullptr ? machine->GetController() : nullptr;
}

CktMapViewStateMachineActivationHintsManager* CktMapViewStateCluster::GetActivationHintsManager() const
{
    auto* machine = dynamic_cast<CktMapViewStateMachine*>(GetStateMachine());
    return machine != nullptr ? machine->GetActivationHintsManager() : nullptr;
}
