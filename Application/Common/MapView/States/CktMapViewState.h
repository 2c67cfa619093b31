// The base of every state of the map view's machine: its handlers reach the map view through the
// states' host, which the controller implements, and the machine's activation hints.
#pragma once

#include "CktState.h"

class CktMapViewStateHost;
class CktMapViewStateMachineActivationHintsManager;

class CktMapViewState : public CktState {
    DECLARE_RUNTIME_CLASS(CktMapViewState)
public:
    CktMapViewState(int32_t stateId, CktStateCluster* parent);

    // Null before the state is registered in a map view's machine.
    CktMapViewStateHost* GetController() const;
    CktMapViewStateMachineActivationHintsManager* GetActivationHintsManager() const;

protected:
    // The state id when the machine holds that state, else the fallback (state 3 picks the
    // selection state again): a gesture never stays in a press state for want of its next one.
    int32_t NextStateOr(int32_t stateId, int32_t fallback) const;
    // The keys a preview view hears: the arrows with Ctrl, Home, End, Page Up and Page Down
    // scroll (the controller's scroll steps do nothing).
    void HandlePreviewScrollKeys();
};
