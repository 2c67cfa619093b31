// What the handlers of one posted event hand back to the poster; subclasses add the fields.
#pragma once

#include "CObject.h"

class CktStateMachineEventResult : public CObject {
    DECLARE_RUNTIME_CLASS(CktStateMachineEventResult)
};
