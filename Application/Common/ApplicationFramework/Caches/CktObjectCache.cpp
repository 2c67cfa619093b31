/*
 * Adds only the runtime class registration and an empty base for object-bound caches.
 */
#include "CktObjectCache.h"

IMPLEMENT_RUNTIME_CLASS(CktObjectCache, CktCache)

CktObjectCache::CktObjectCache() = default;

CktObjectCache::~CktObjectCache() = default;
