/*
 * Gives the caches a common runtime class derived from CObject.
 */
#include "CktCache.h"

IMPLEMENT_RUNTIME_CLASS(CktCache, CObject)

CktCache::CktCache() = default;

CktCache::~CktCache() = default;
