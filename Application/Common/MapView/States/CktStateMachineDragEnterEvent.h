// A drag entered the map view (event 31), with the drag's pasteboard wrapper.
#pragma once

#include "CktStateMachineEvent.h"

#include <cstdint>

class CktDataSource;

class CktStateMachineDragEnterEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(CktStateMachineDragEnterEvent)
public:
    explicit CktStateMachineDragEnterEvent(CktDataSource* dataSource);

    CktStateMachineDragEnterEvent* Clone() const override;

    CktDataSource* m_pDataSource = nullptr;
};
