// The state machine of one map view: it owns the activation hints and the tree of states, and
// starts in the root, which passes through the static cluster into the state that picks the
// selection state.
#pragma once

#include "CktStateMachine.h"

#include <memory>

class CktMapViewStateHost;
class CktMapViewStateMachineActivationHintsManager;
class CktMapViewStateMachineRootCluster;

class CktMapViewStateMachine : public CktStateMachine {
    DECLARE_RUNTIME_CLASS(CktMapViewStateMachine)
public:
    explicit CktMapViewStateMachine(CktMapViewStateHost* controller);
    ~CktMapViewStateMachine() override;

    CktMapViewStateHost* GetController() const { return m_pController; }
    CktMapViewStateMachineActivationHintsManager* GetActivationHintsManager() const { return m_pHints.get(); }
    // The id of the current state, -1 before the first.
    int32_t GetCurrentStateId() const;

private:
    CktMapViewStateHost* m_pController;
    std::unique_ptr<CktMapViewStateMachineActivationHintsManager> m_pHints;
    std::unique_ptr<CktMapViewStateMachineRootCluster> m_pRoot;
};
