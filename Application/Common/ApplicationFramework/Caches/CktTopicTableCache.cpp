/*
 * Registers the runtime class and ties the cache to a topic it does not delete.
 */
#include "CktTopicTableCache.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicTableCache, CktObjectCache)

CktTopicTableCache::CktTopicTableCache(CktTopic* topic) : m_pTopic(topic)
{
}

CktTopicTableCache::~CktTopicTableCache() = default;
