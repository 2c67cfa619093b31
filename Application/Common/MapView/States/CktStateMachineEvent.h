// One input event of a state machine: a numeric id that selects the handlers, plus whatever
// fields a subclass adds. The machine queues its own copies, made with Clone.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktStateMachineEvent : public CObject {
    DECLARE_RUNTIME_CLASS(CktStateMachineEvent)
public:
    explicit CktStateMachineEvent(int32_t eventId);

    int32_t GetEventId() const { return m_eventId; }

    // A new heap copy of the same class with the same fields; every subclass overrides it.
    virtual CktStateMachineEvent* Clone() const;

    int32_t m_eventId;
};
