/*
 * Runs the state machine. PostEvent queues a clone and, unless a dispatch is already running,
 * drains the queue: each event goes to the root cluster, and the state id it answers with is
 * passed to Transition. Delayed operations follow. States are found through a table indexed by id,
 * so they must be registered before a transition can reach them.
 */
#include "CktStateMachine.h"

#include "CktState.h"
#include "CktStateCluster.h"
#include "CktStateMachineDelayedOperation.h"
#include "CktStateMachineEvent.h"

#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktStateMachine, CObject)

CktStateMachine::CktStateMachine() = default;

CktStateMachine::~CktStateMachine() = default;

void CktStateMachine::SetRootCluster(CktStateCluster* root)
{
    m_pRoot = root;
    if (root == nullptr)
        return;
    // Has to come before the transition, which finds the root by its id in the table.
    RegisterState(root);
    Transition(root->GetStateId());
}

void CktStateMachine::RegisterState(CktState* state)
{
    const int32_t stateId = state->GetStateId();
    state->SetStateMachine(this);
    // A state with a negative id still gets its machine pointer but no table entry, so no
    // transition can target it.
    if (stateId >= 0) {
        const size_t index = static_cast<size_t>(stateId);
        // Ids index the table directly: registering id 28 in an empty table grows it to 29
        // entries, and the gaps stay null, which GetState returns for them.
        if (index >= m_states.size())
            m_states.resize(index + 1, nullptr);
        m_states[index] = state;
    }
    if (state->IsKindOf(CktStateCluster::GetThisClass())) {
        for (CktState* child : static_cast<CktStateCluster*>(state)->GetChildStates())
            RegisterState(child);
    }
}

CktState* CktStateMachine::GetState(int32_t stateId) const
{
    if (stateId < 0 || static_cast<size_t>(stateId) >= m_states.size())
        return nullptr;
    return m_states[static_cast<size_t>(stateId)];
}

void CktStateMachine::PostEvent(const CktStateMachineEvent& event, CktStateMachineEventResult* result)
{
    m_eventQueue.emplace_back(event.Clone());
    if (!m_dispatching)
        Dispatch(result);
    RunDelayedOperations();
}

void CktStateMachine::Dispatch(CktStateMachineEventResult* result)
{
    // The flag is cleared however the dispatch ends, so that a handler that throws does not
    // leave the machine deaf.
    struct DispatchingFlag {
        bool& flag;
        explicit DispatchingFlag(bool& f) : flag(f) { flag = true; }
        ~DispatchingFlag() { flag = false; }
    } dispatching(m_dispatching);

    while (!m_eventQueue.empty()) {
        // Taken out of the queue before handling, because a handler may post and so change the
        // deque. The local pointer keeps the event alive until the end of this pass.
        std::unique_ptr<CktStateMachineEvent> event = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        // Without a root the events are discarded, not kept for later.
        if (m_pRoot == nullptr)
            continue;
        int32_t nextStateId = CktState::kNoOpinion;
        if (m_pRoot->HandleEvent(event.get(), nextStateId, result) && nextStateId != CktState::kStay)
            Transition(nextStateId);
    }
}

void CktStateMachine::RunDelayedOperations()
{
    while (!m_delayedOperations.empty()) {
        std::unique_ptr<CktStateMachineDelayedOperation> operation = std::move(m_delayedOperations.front());
        // Removed before it runs, so an operation may add others; this same loop picks them up.
        m_delayedOperations.pop_front();
        operation->Execute();
    }
}

void CktStateMachine::Transition(int32_t stateId)
{
    while (stateId != CktState::kNoOpinion) {
        CktState* target = GetState(stateId);
        // An id that no state has leaves the machine where it is.
        if (target == nullptr || target == m_pCurrentState)
            return;
        if (m_pCurrentState != nullptr)
            m_pCurrentState->OnExit();
        // Set before OnEnter, so code called from there already sees the new state as current.
        m_pCurrentState = target;
        // Reset so that an OnEnter that leaves its argument alone ends the loop; one that writes
        // an id causes a further transition.
        stateId = CktState::kNoOpinion;
        target->OnEnter(stateId);
    }
}

void CktStateMachine::AddDelayedOperation(CktStateMachineDelayedOperation* operation)
{
    AddDelayedOperation(std::unique_ptr<CktStateMachineDelayedOperation>(operation));
}

void CktStateMachine::AddDelayedOperation(std::unique_ptr<CktStateMachineDelayedOperation> operation)
{
    if (operation != nullptr)
        m_delayedOperations.push_front(std::move(operation));
}
