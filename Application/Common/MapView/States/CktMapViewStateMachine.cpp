/*
 * Builds the hints and the state tree, then hands the root to the base machine as a raw pointer.
 */
#include "CktMapViewStateMachine.h"

#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktMapViewStateMachineRootCluster.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewStateMachine, CktStateMachine)

CktMapViewStateMachine::CktMapViewStateMachine(CktMapViewStateHost* controller)
    : m_pController(controller), m_pHints(std::make_unique<CktMapViewStateMachineActivationHintsManager>()),
      m_pRoot(std::make_unique<CktMapViewStateMachineRootCluster>())
{
    SetRootCluster(m_pRoot.get());
}

// Members go in reverse order of declaration: the states first, then the hints they can reach.
CktMapViewStateMachine::~CktMapViewStateMachine() = default;

int32_t CktMapViewStateMachine::GetCurrentStateId() const
{
    return GetCurrentState() != nullptr ? GetCurrentState()->GetStateId() : -1;
}
