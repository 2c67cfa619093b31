#include "CktTopicBusinessDataCache.h"

#include "CktTopicAttributeBoxCache.h"
#include "CktTopicTableCache.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicBusinessDataCache, CktObjectCache)

CktTopicBusinessDataCache::CktTopicBusinessDataCache(CktTopic* topic) : m_pTopic(topic)
{
}

CktTopicBusinessDataCache::~CktTopicBusinessDataCache()
{
    delete m_pTableCache;
    delete m_pAttributeBoxCache;
}

CktTopicTableCache* CktTopicBusinessDataCache::GetTableCache()
{
    if (m_pTableCache == nullptr)
        m_pTableCache = new CktTopicTableCache(m_pTopic);
    return m_pTableCache;
}

CktTopicAttributeBoxCache* CktTopicBusinessDataCache::GetAttributeBoxCache()
{
    if (m_pAttributeBoxCache == nullptr)
        m_pAttributeBoxCache = new CktTopicAttributeBoxCache(m_pTopic);
    return m_pAttributeBoxCache;
}
