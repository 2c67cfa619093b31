/*
 * Registers the drag answer's runtime class under the state machine's event result.
 */
#include "CktDragEventResult.h"

IMPLEMENT_RUNTIME_CLASS(CktDragEventResult, CktStateMachineEventResult)
