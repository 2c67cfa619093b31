/*
 * Holds the view pointer for derived caches without owning it.
 */
#include "CktObjectViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktObjectViewCache, CktCache)

CktObjectViewCache::CktObjectViewCache(CktView* view) : m_pView(view)
{
}

CktObjectViewCache::~CktObjectViewCache() = default;
