// A hierarchical state machine: posted events go through the active chain of states, from the
// innermost one out, and the answer of the handlers picks the next state.
//
// The machine is not re-entrant: an event posted while another is being dispatched is queued and
// handled after it, in posting order, before the outer post returns. Delayed operations run at the
// end of every post, the one added last first. The machine owns neither its states nor its root.
#pragma once

#include "CObject.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CktState;
class CktStateCluster;
class CktStateMachineDelayedOperation;
class CktStateMachineEvent;
class CktStateMachineEventResult;

class CktStateMachine : public CObject {
    DECLARE_RUNTIME_CLASS(CktStateMachine)
public:
    CktStateMachine();
    CktStateMachine(const CktStateMachine&) = delete;
    CktStateMachine& operator=(const CktStateMachine&) = delete;
    // Deletes the queued events and delayed operations without running them.
    ~CktStateMachine() override;

    // Registers the root and every state below it, then enters the root.
    void SetRootCluster(CktStateCluster* root);
    // Makes the state known by its id; a cluster registers its children too.
    void RegisterState(CktState* state);

    // Copies the event and dispatches it, or only queues the copy when a dispatch is running;
    // the result record is handed to the handlers of every event this call dispatches.
    void PostEvent(const CktStateMachineEvent& event, CktStateMachineEventResult* result = nullptr);
    // Leaves the current state for the one with the id, and on along any state an OnEnter names.
    // -1, the current state's id and an id that no registered state has change nothing.
    void Transition(int32_t stateId);
    // Takes the operation, to be run at the end of the current post (before the ones added earlier).
    void AddDelayedOperation(CktStateMachineDelayedOperation* operation);
    void AddDelayedOperation(std::unique_ptr<CktStateMachineDelayedOperation> operation);

    CktState* GetCurrentState() const { return m_pCurrentState; }
    CktStateCluster* GetRootCluster() const { return m_pRoot; }
    // The registered state with the id, or none.
    CktState* GetState(int32_t stateId) const;
    bool IsDispatching() const { return m_dispatching; }

private:
    void Dispatch(CktStateMachineEventResult* result);
    void RunDelayedOperations();

    CktState* m_pCurrentState = nullptr;
    CktStateCluster* m_pRoot = nullptr;
    bool m_dispatching = false;
    std::deque<std::unique_ptr<CktStateMachineEvent>> m_eventQueue;
    std::deque<std::unique_ptr<CktStateMachineDelayedOperation>> m_delayedOperations;
    std::vector<CktState*> m_states;
};
