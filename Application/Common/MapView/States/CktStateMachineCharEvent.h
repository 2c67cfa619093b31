// A typed character (event 18): one UTF-16 unit and the modifier flags.
#pragma once

#include "CktStateMachineEvent.h"

#include <cstdint>

class CktStateMachineCharEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(CktStateMachineCharEvent)
public:
    CktStateMachineCharEvent(char16_t character, uint32_t flags);

    CktStateMachineCharEvent* Clone() const override;

    char16_t m_character = 0;
    uint32_t m_flags = 0;
};
