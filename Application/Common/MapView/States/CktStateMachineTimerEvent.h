// A timer of the map view fired (event 35).
#pragma once

#include "CktStateMachineEvent.h"

#include <cstdint>

class CktStateMachineTimerEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(CktStateMachineTimerEvent)
public:
    explicit CktStateMachineTimerEvent(uint32_t timerId);

    CktStateMachineTimerEvent* Clone() const override;

    uint32_t m_timerId = 0;
};
