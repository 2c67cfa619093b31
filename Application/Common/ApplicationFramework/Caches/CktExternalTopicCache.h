// Whether a topic is linked to external topic data; non-zero data marks it external. Nothing
// sets the data yet, so topics are never external.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktTopic;

class CktExternalTopicCache : public CObject {
    DECLARE_RUNTIME_CLASS(CktExternalTopicCache)
public:
    explicit CktExternalTopicCache(CktTopic* topic);
    ~CktExternalTopicCache() override;

    CktTopic* GetTopic() const { return m_pTopic; }
    uint32_t GetExternalTopicData() const { return m_externalTopicData; }
    void SetExternalTopicData(uint32_t data) { m_externalTopicData = data; }

private:
    CktTopic* m_pTopic;
    uint32_t m_externalTopicData = 0;
};
