// The answer of the states to a drop: whether they accepted it.
#pragma once

#include "CktStateMachineEventResult.h"

#include <cstdint>

class CktDropEventResult : public CktStateMachineEventResult {
    DECLARE_RUNTIME_CLASS(CktDropEventResult)
public:
    bool m_accepted = false;
};
