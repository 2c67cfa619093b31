// A topic's business data as the view keeps it: its table and attribute-box caches, made on
// first request, and a text.
#pragma once

#include "CString.h"
#include "CktObjectCache.h"

#include <memory>

class CktTopic;
class CktTopicAttributeBoxCache;
class CktTopicTableCache;

class CktTopicBusinessDataCache : public CktObjectCache {
    DECLARE_RUNTIME_CLASS(CktTopicBusinessDataCache)
public:
    explicit CktTopicBusinessDataCache(CktTopic* topic);
    ~CktTopicBusinessDataCache() override;
    CktTopicBusinessDataCache(const CktTopicBusinessDataCache&) = delete;
    CktTopicBusinessDataCache& operator=(const CktTopicBusinessDataCache&) = delete;

    CktTopic* GetTopic() const { return m_pTopic; }
    CktTopicTableCache* GetTableCache();
    CktTopicAttributeBoxCache* GetAttributeBoxCache();

    CString m_text;

private:
    CktTopic* m_pTopic;
    std::unique_ptr<CktTopicTableCache> m_pTableCache;
    std::unique_ptr<CktTopicAttributeBoxCache> m_pAttributeBoxCache;
};
