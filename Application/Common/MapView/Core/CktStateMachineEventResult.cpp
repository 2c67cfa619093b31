/*
 * Supplies the runtime-class definition for the header's declaration, with CObject as base.
 */
#include "CktStateMachineEventResult.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineEventResult, CObject)
