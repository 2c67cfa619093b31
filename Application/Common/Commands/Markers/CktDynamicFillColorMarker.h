// The record of a fill colour used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include <cstdint>

class CktDynamicFillColorMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicFillColorMarker)
public:
    explicit CktDynamicFillColorMarker(uint32_t value) : m_value(value) {}
    ~CktDynamicFillColorMarker() override;

    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t value) { m_value = value; }

private:
    uint32_t m_value;
};
