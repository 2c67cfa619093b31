/*
 * Registers the runtime class and starts each box as needing layout, with zero size.
 */
#include "CktTopicAttributeBoxCache.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicAttributeBoxCache, CktObjectCache)

CktTopicAttributeBoxCache::CktTopicAttributeBoxCache(CktTopic* topic) : m_pTopic(topic)
{
}

CktTopicAttributeBoxCache::~CktTopicAttributeBoxCache() = default;
