#include "CktRelationshipMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktRelationshipMapViewCache, CktRelationshipViewCache)

CktRelationshipMapViewCache::CktRelationshipMapViewCache(CktRelationship* relationship, CktView* view)
    : CktRelationshipViewCache(relationship, view)
{
}

CktRelationshipMapViewCache::~CktRelationshipMapViewCache() = default;
