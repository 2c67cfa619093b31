/*
 * Passes the view on to the base; the boundary is taken but not stored.
 */
#include "CktBoundaryViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktBoundaryViewCache, CktObjectViewCache)

CktBoundaryViewCache::CktBoundaryViewCache(CktBoundary*, CktView* view) : CktObjectViewCache(view)
{
}

CktBoundaryViewCache::~CktBoundaryViewCache() = default;
