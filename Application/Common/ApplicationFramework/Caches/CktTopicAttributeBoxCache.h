// The attribute box of a topic's business data as last laid out: whether it must be laid out
// again, its size and one value kept for its renderer.
#pragma once

#include "CktObjectCache.h"

#include <cstdint>

class CktTopic;

class CktTopicAttributeBoxCache : public CktObjectCache {
    DECLARE_RUNTIME_CLASS(CktTopicAttributeBoxCache)
public:
    explicit CktTopicAttributeBoxCache(CktTopic* topic);
    ~CktTopicAttributeBoxCache() override;

    CktTopic* GetTopic() const { return m_pTopic; }
    bool IsLayoutNeeded() const { return m_layoutNeeded; }
    void SetLayoutNeeded(bool needed) { m_layoutNeeded = needed; }
    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    float GetHeight() const { return m_height; }
    void SetHeight(float height) { m_height = height; }
    uint32_t GetRendererValue() const { return m_rendererValue; }
    void SetRendererValue(uint32_t value) { m_rendererValue = value; }

private:
    CktTopic* m_pTopic;
    bool m_layoutNeeded = true;
    float m_width = 0.0f;
    float m_height = 0.0f;
    uint32_t m_rendererValue = 0;
};
