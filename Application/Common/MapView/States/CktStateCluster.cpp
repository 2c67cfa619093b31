/*
 * Routes events down the chain of active children and lets each enclosing cluster answer after
 * them. ActivateChild builds that chain from the inside out when a state's OnEnter calls it on the
 * parent, so a state has to be entered before events reach it.
 */
#include "CktStateCluster.h"

IMPLEMENT_RUNTIME_CLASS(CktStateCluster, CktState)

CktStateCluster::CktStateCluster(int32_t stateId, CktStateCluster* parent) : CktState(stateId, parent)
{
}

void CktStateCluster::AddChildState(CktState* state)
{
    m_children.push_back(state);
}

void CktStateCluster::ActivateChild(CktState* child)
{
    for (CktStateCluster* cluster = this; cluster != nullptr; cluster = cluster->GetParent()) {
        cluster->m_pActiveChild = child;
        child = cluster;
    }
}

bool CktStateCluster::HandleEvent(CktStateMachineEvent* event, int32_t& nextStateId, CktStateMachineEventResult* result)
{
    bool handled = false;
    if (m_pActiveChild != nullptr)
        handled = m_pActiveChild->HandleEvent(event, nextStateId, result);
    // Runs even when the child handled the event, on the same nextStateId: a child's answer of 7
    // survives a cluster's -1 but is replaced by its -2.
    if (CktState::HandleEvent(event, nextStateId, result))
        handled = true;
    return handled;
}

void CktStateCluster::OnEnter(int32_t& nextStateId)
{
    if (m_pDefaultChild != nullptr)
        m_pDefaultChild->OnEnter(nextStateId);
    else {
        // No child of a cluster entered as itself is active.
        m_pActiveChild = nullptr;
        CktState::OnEnter(nextStateId);
    }
}
