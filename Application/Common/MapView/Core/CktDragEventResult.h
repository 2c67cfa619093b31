// The answer of the states to a drag entering or moving over the view: 0 no drop here, 1 move,
// 2 copy.
#pragma once

#include "CktStateMachineEventResult.h"

#include <cstdint>

class CktDragEventResult : public CktStateMachineEventResult {
    DECLARE_RUNTIME_CLASS(CktDragEventResult)
public:
    int32_t m_dragAnswer = 0;
};
