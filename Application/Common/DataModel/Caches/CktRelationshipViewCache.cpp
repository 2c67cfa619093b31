/*
 * Hands the view to the base; the relationship is taken but not stored.
 */
#include "CktRelationshipViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktRelationshipViewCache, CktObjectViewCache)

CktRelationshipViewCache::CktRelationshipViewCache(CktRelationship*, CktView* view) : CktObjectViewCache(view)
{
}

CktRelationshipViewCache::~CktRelationshipViewCache() = default;
