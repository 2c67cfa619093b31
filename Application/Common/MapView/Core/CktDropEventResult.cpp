/*
 * Registers the drop answer's runtime class under the state machine's event result.
 */
#include "CktDropEventResult.h"

IMPLEMENT_RUNTIME_CLASS(CktDropEventResult, CktStateMachineEventResult)
