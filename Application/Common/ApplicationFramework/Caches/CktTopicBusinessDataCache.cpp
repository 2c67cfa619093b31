/*
 * Creates a topic's table and attribute-box caches on demand and deletes them with itself. Both
 * receive the same topic pointer, which is not owned here.
 */
#include "CktTopicBusinessDataCache.h"

#include "CktDeleteOwned.h"
#include "CktTopicAttributeBoxCache.h"
#include "CktTopicTableCache.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicBusinessDataCache, CktObjectCache)

CktTopicBusinessDataCache::CktTopicBusinessDataCache(CktTopic* topic) : m_pTopic(topic)
{
}

// Has to be defined where both cache types are complete, since the header only forward-declares
// them.
CktTopicBusinessDataCache::~CktTopicBusinessDataCache()
{
    CktDeleteOwned(m_pTableCache);
    CktDeleteOwned(m_pAttributeBoxCache);
}

CktTopicTableCache* CktTopicBusinessDataCache::GetTableCache()
{
    // Later calls return the same object, which stays owned here, so callers must not delete it.
    if (m_pTableCache == nullptr)
        m_pTableCache = std::make_unique<CktTopicTableCache>(m_pTopic);
    return m_pTableCache.get();
}

CktTopicAttributeBoxCache* CktTopicBusinessDataCache::GetAttributeBoxCache()
{
    if (m_pAttributeBoxCache == nullptr)
        m_pAttributeBoxCache = std::make_unique<CktTopicAttributeBoxCache>(m_pTopic);
    return m_pAttributeBoxCache.get();
}
