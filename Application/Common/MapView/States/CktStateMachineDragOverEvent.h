// A drag moved over the map view (event 32): the pasteboard wrapper, the allowed operations
// (bit 1 copy, bit 0 move) and the pointer in view coordinates.
#pragma once

#include "CktStateMachineEvent.h"

#include <cstdint>

class CktDataSource;

class CktStateMachineDragOverEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(CktStateMachineDragOverEvent)
public:
    CktStateMachineDragOverEvent(CktDataSource* dataSource, uint32_t allowed, float x, float y);

    CktStateMachineDragOverEvent* Clone() const override;

    CktDataSource* m_pDataSource = nullptr;
    uint32_t m_allowed = 0;
    float m_x = 0;
    float m_y = 0;
};
