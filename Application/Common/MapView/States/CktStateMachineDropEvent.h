// A drag was dropped on the map view (event 34): the allowed operations and the pasteboard wrapper.
#pragma once

#include "CktStateMachineEvent.h"

#include <cstdint>

class CktDataSource;

class CktStateMachineDropEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(CktStateMachineDropEvent)
public:
    CktStateMachineDropEvent(uint32_t allowed, CktDataSource* dataSource);

    CktStateMachineDropEvent* Clone() const override;

    uint32_t m_allowed = 0;
    CktDataSource* m_pDataSource = nullptr;
};
