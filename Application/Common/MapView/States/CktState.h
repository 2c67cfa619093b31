// One state of a hierarchical state machine: an id, its enclosing cluster and a table of event
// handlers indexed by event id.
//
// A handler answers -1 (no opinion: the next state is left as it is), -2 (stay: cancels any
// transition an inner state chose) or the id of the state to go to.
#pragma once

#include "CObject.h"

#include <cstdint>
#include <functional>
#include <vector>

class CktStateCluster;
class CktStateMachine;
class CktStateMachineEvent;
class CktStateMachineEventResult;

class CktState : public CObject {
    DECLARE_RUNTIME_CLASS(CktState)
public:
    enum : int32_t {
        kNoOpinion = -1,
        kStay = -2,
    };

    using EventHandler = std::function<int32_t(CktStateMachineEvent*, CktStateMachineEventResult*)>;

    CktState(int32_t stateId, CktStateCluster* parent);
    CktState(const CktState&) = delete;
    CktState& operator=(const CktState&) = delete;

    int32_t GetStateId() const { return m_stateId; }
    CktStateCluster* GetParent() const { return m_pParent; }
    CktStateMachine* GetStateMachine() const { return m_pMachine; }
    void SetStateMachine(CktStateMachine* machine) { m_pMachine = machine; }

    // Stores the handler at the event id, growing the table as needed; replaces an earlier one.
    void AddEventHandler(int32_t eventId, EventHandler handler);
    // A member function of a state class as the handler, called on this state.
    template <class State>
    void AddEventHandler(int32_t eventId, int32_t (State::*handler)(CktStateMachineEvent*, CktStateMachineEventResult*))
    {
        State* self = static_cast<State*>(this);
        AddEventHandler(eventId, EventHandler([self, handler](CktStateMachineEvent* event, CktStateMachineEventResult* result) {
            return (self->*handler)(event, result);
        }));
    }
    // The stored handler, or an empty one.
    EventHandler GetEventHandler(int32_t eventId) const;

    // Runs this state's handler for the event and writes its answer into nextStateId unless it
    // had no opinion; true when there was a handler, whatever it answered.
    virtual bool HandleEvent(CktStateMachineEvent* event, int32_t& nextStateId, CktStateMachineEventResult* result);
    // Marks this state and its enclosing clusters as the active chain. Overrides call it first;
    // they may write a state id into nextStateId to move on at once.
    virtual void OnEnter(int32_t& nextStateId);
    virtual void OnExit();

private:
    const EventHandler* FindEventHandler(int32_t eventId) const;

    CktStateCluster* m_pParent;
    CktStateMachine* m_pMachine = nullptr;
    int32_t m_stateId;
    std::vector<EventHandler> m_handlers;
};
