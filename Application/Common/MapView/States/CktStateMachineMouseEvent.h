// A mouse event of the map view: its id says which, and it carries the modifier flags as the view
// passed them. The pointer position is the controller's last mouse point.
#pragma once

#include "CktStateMachineEvent.h"

#include <cstdint>

class CktStateMachineMouseEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(CktStateMachineMouseEvent)
public:
    CktStateMachineMouseEvent(int32_t eventId, uint32_t flags);

    CktStateMachineMouseEvent* Clone() const override;

    uint32_t m_flags = 0;
};
