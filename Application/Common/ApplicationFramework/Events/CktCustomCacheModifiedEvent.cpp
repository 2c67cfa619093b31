/*
 * Announces a changed cache under a fixed id; the text mark starts false, so a publisher sets it
 * before publishing.
 */
#include "CktCustomCacheModifiedEvent.h"

#include "CktEventIds.h"

IMPLEMENT_RUNTIME_CLASS(CktCustomCacheModifiedEvent, CktEvent)

CktCustomCacheModifiedEvent::CktCustomCacheModifiedEvent(CObject* cache) : CktEvent(kEventCustomCacheModified, cache)
{
}

CktCustomCacheModifiedEvent::~CktCustomCacheModifiedEvent() = default;
