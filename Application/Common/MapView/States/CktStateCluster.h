// A state that holds states: entering it enters its default child, and an event goes first to
// the active child, then to the cluster's own handlers, which have the last word on the next state.
#pragma once

#include "CktState.h"

#include <vector>

class CktStateCluster : public CktState {
    DECLARE_RUNTIME_CLASS(CktStateCluster)
public:
    CktStateCluster(int32_t stateId, CktStateCluster* parent);

    // Appends a child; the cluster does not own it.
    void AddChildState(CktState* state);
    const std::vector<CktState*>& GetChildStates() const { return m_children; }

    void SetDefaultState(CktState* state) { m_pDefaultChild = state; }
    CktState* GetDefaultState() const { return m_pDefaultChild; }
    CktState* GetActiveChild() const { return m_pActiveChild; }

    // Makes the child active here and each cluster the active child of the one above it.
    void ActivateChild(CktState* child);

    bool HandleEvent(CktStateMachineEvent* event, int32_t& nextStateId, CktStateMachineEventResult* result) override;
    // Enters the default child, which marks the whole chain active; a cluster without a default
    // child marks itself.
    void OnEnter(int32_t& nextStateId) override;

private:
    std::vector<CktState*> m_children;
    CktState* m_pDefaultChild = nullptr;
    CktState* m_pActiveChild = nullptr;
};
