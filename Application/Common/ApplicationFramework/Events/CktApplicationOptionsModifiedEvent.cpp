/*
 * Fixes the event id and hands the options to CktEvent as the object concerned; the full options
 * header is needed for that conversion to CObject.
 */
#include "CktApplicationOptionsModifiedEvent.h"

#include "CktApplicationOptions.h"
#include "CktEventIds.h"

IMPLEMENT_RUNTIME_CLASS(CktApplicationOptionsModifiedEvent, CktEvent)

CktApplicationOptionsModifiedEvent::CktApplicationOptionsModifiedEvent(CktApplicationOptions* options)
    : CktEvent(kEventApplicationOptionsModified, options)
{
}

CktApplicationOptionsModifiedEvent::~CktApplicationOptionsModifiedEvent() = default;
