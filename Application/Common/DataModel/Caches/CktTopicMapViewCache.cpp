#include "CktTopicMapViewCache.h"

#include "CktMapViewCache.h"
#include "CktRichTextCache.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicMapViewCache, CktTopicViewCache)

CktTopicMapViewCache::CktTopicMapViewCache(CktTopic* topic, CktView* view) : CktTopicViewCache(topic, view) {}

CktTopicMapViewCache::~CktTopicMapViewCache()
{
    delete m_pRichTextCache;
}

CktRichTextCache* CktTopicMapViewCache::GetRichTextCache()
{
    if (m_pRichTextCache == nullptr) {
        // Equal texts of the view's topics share their measure.
        auto* viewCache = GetView() != nullptr ? dynamic_cast<CktMapViewCache*>(GetView()->GetViewCache()) : nullptr;
        m_pRichTextCache = new CktRichTextCache(viewCache != nullptr ? viewCache->GetShapedTextCache() : nullptr);
    }
    return m_pRichTextCache;
}
