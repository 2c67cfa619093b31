// The business-data table of a topic as the view keeps it: whether its chart preview is stale
// (its data or chart settings changed since it was drawn).
#pragma once

#include "CktObjectCache.h"

class CktTopic;

class CktTopicTableCache : public CktObjectCache {
    DECLARE_RUNTIME_CLASS(CktTopicTableCache)
public:
    explicit CktTopicTableCache(CktTopic* topic);
    ~CktTopicTableCache() override;

    bool IsPreview() const { return m_preview; }
    void SetPreview(bool preview) { m_preview = preview; }
    CktTopic* GetTopic() const { return m_pTopic; }

private:
    bool m_preview = false;
    CktTopic* m_pTopic;
};
