/*
 * Defines the runtime class of the abstract operation; subclasses supply Execute.
 */
#include "CktStateMachineDelayedOperation.h"

IMPLEMENT_RUNTIME_CLASS(CktStateMachineDelayedOperation, CObject)
