/*
 * Ties a boundary's map record into the runtime class chain; construction only forwards both
 * arguments to the base.
 */
#include "CktBoundaryMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktBoundaryMapViewCache, CktBoundaryViewCache)

CktBoundaryMapViewCache::CktBoundaryMapViewCache(CktBoundary* boundary, CktView* view) : CktBoundaryViewCache(boundary, view)
{
}

CktBoundaryMapViewCache::~CktBoundaryMapViewCache() = default;
