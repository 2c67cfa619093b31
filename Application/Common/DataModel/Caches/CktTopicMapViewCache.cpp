#include "CktTopicMapViewCache.h"

#include "CktMapViewCache.h"
#include "CktRichTextCache.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicMapViewCache, CktTopicViewCache)

CktTopicMapViewCache::CktTopicMapViewCache(CktTopic* topic, CktView* view) : CktTopicViewCache(topic, view) {}

CktTopicMapViewCache::~CktTopicMapViewCache()
{
    delete m_pRichTextCache;
    delete m_pBranch;
    delete m_pExtras;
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

CktTopicMapViewCache::SktBranch& CktTopicMapViewCache::MakeBranch()
{
    if (m_pBranch == nullptr)
        m_pBranch = new SktBranch();
    return *m_pBranch;
}

CktTopicMapViewCache::SktExtras& CktTopicMapViewCache::MakeExtras()
{
    if (m_pExtras == nullptr) {
        m_pExtras = new SktExtras();
#define TL_TOPIC_RECORD_EXTRA_DEFAULT(Type, Name, Default) m_pExtras->Name = Type(Default);
        TL_TOPIC_RECORD_EXTRAS(TL_TOPIC_RECORD_EXTRA_DEFAULT)
#undef TL_TOPIC_RECORD_EXTRA_DEFAULT
    }
    return *m_pExtras;
}

void CktTopicMapViewCache::DropExtrasWhenUnused()
{
    if (m_pExtras == nullptr)
        return;
    bool unused = true;
#define TL_TOPIC_RECORD_EXTRA_UNUSED(Type, Name, Default) unused = unused && SameBits(m_pExtras->Name, Type(Default));
    TL_TOPIC_RECORD_EXTRAS(TL_TOPIC_RECORD_EXTRA_UNUSED)
#undef TL_TOPIC_RECORD_EXTRA_UNUSED
    if (unused) {
        delete m_pExtras;
        m_pExtras = nullptr;
    }
}
