#include "CktTopicMapViewCache.h"

#include "CktRichTextCache.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicMapViewCache, CktTopicViewCache)

CktTopicMapViewCache::CktTopicMapViewCache(CktTopic* topic, CktView* view) : CktTopicViewCache(topic, view) {}

CktTopicMapViewCache::~CktTopicMapViewCache()
{
    delete m_pRichTextCache;
}

CktRichTextCache* CktTopicMapViewCache::GetRichTextCache()
{
    if (m_pRichTextCache == nullptr)
        m_pRichTextCache = new CktRichTextCache();
    return m_pRichTextCache;
}
