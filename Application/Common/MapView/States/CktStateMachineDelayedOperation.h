// Work a handler wants done only once the machine has finished dispatching (starting a drag).
#pragma once

#include "CObject.h"

class CktStateMachineDelayedOperation : public CObject {
    DECLARE_RUNTIME_CLASS(CktStateMachineDelayedOperation)
public:
    virtual void Execute() = 0;
};
