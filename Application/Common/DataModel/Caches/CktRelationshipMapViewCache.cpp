#include "CktRelationshipMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktRelationshipMapViewCache, CktRelationshipViewCache)

CktRelationshipMapViewCache::CktRelationshipMapViewCache(CktRelationship* relationship, CktView* view)
    : CktRelationshipViewCache(relationship, view)
{
}

CktRelationshipMapViewCache::~CktRelationshipMapViewCache() = default;

bool CktRelationshipMapViewCache::SktMeasuredFrom::operator==(const SktMeasuredFrom& other) const
{
    const auto same = [](const CktFloatRect& a, const CktFloatRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return same(ends[0], other.ends[0]) && same(ends[1], other.ends[1]) && same(ancestor, other.ancestor) && horizontal == other.horizontal;
}
