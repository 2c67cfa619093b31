/*
 * Ties the cache to one topic through a plain pointer that it does not delete.
 */
#include "CktExternalTopicCache.h"

IMPLEMENT_RUNTIME_CLASS(CktExternalTopicCache, CObject)

CktExternalTopicCache::CktExternalTopicCache(CktTopic* topic) : m_pTopic(topic)
{
}

CktExternalTopicCache::~CktExternalTopicCache() = default;
