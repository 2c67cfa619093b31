#include "CktTopicViewCache.h"

#include "CktCustomCacheModifiedEvent.h"
#include "CktDocument.h"
#include "CktHyperlinkCache.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicViewCache, CktObjectViewCache)

CktTopicViewCache::CktTopicViewCache(CktTopic* topic, CktView* view) : CktObjectViewCache(view), m_pTopic(topic)
{
}

CktTopicViewCache::~CktTopicViewCache()
{
    delete m_pHyperlinkCache;
}

CktHyperlinkCache* CktTopicViewCache::GetHyperlinkCache()
{
    if (m_pHyperlinkCache == nullptr)
        m_pHyperlinkCache = new CktHyperlinkCache();
    return m_pHyperlinkCache;
}

void CktTopicViewCache::SetText(const CString& text)
{
    if (m_text.Compare(text) == 0)
        return;
    m_text = text;
    m_sizeFlag = 1;
    CktCustomCacheModifiedEvent event(this);
    event.SetTextChanged(true);
    if (m_pView != nullptr && m_pView->GetDocument() != nullptr)
        m_pView->GetDocument()->PublishEvent(&event);
}
