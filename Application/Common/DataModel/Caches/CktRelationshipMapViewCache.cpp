/*
 * Compares the inputs of two curve measurements and looks up a relationship's existing record by
 * view index.
 */
#include "CktRelationshipMapViewCache.h"

#include "CktRelationship.h"
#include "CktViewGroupProperty.h"

IMPLEMENT_RUNTIME_CLASS(CktRelationshipMapViewCache, CktRelationshipViewCache)

CktRelationshipMapViewCache::CktRelationshipMapViewCache(CktRelationship* relationship, CktView* view)
    : CktRelationshipViewCache(relationship, view)
{
}

CktRelationshipMapViewCache::~CktRelationshipMapViewCache() = default;

bool CktRelationshipMapViewCache::SktMeasuredFrom::operator==(const SktMeasuredFrom& other) const
{
    // Exact float comparison, without tolerance: the slightest move of a rectangle makes the
    // measurements differ.
    const auto same = [](const CktFloatRect& a, const CktFloatRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return same(ends[0], other.ends[0]) && same(ends[1], other.ends[1]) && same(ancestor, other.ancestor) && horizontal == other.horizontal;
}

// The relationship must not be null, as it is used unchecked.
CktRelationshipMapViewCache* CktRelationshipMapViewCache::Find(CktRelationship* relationship, uint32_t viewIndex)
{
    CktDataModelProperty* property = relationship->GetViewGroupProperty(viewIndex, false);
    // The runtime class is checked before each static_cast, so a property or cache object of
    // another kind yields null instead of a wrong cast.
    if (property == nullptr || !property->IsKindOf(CktViewGroupProperty::GetThisClass()))
        return nullptr;
    CObject* object = static_cast<CktViewGroupProperty*>(property)->GetViewCacheObject();
    if (object == nullptr || !object->IsKindOf(CktRelationshipMapViewCache::GetThisClass()))
        return nullptr;
    return static_cast<CktRelationshipMapViewCache*>(object);
}
