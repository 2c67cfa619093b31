// The record of a font colour used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include <cstdint>

class CktDynamicTextColorMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicTextColorMarker)
public:
    explicit CktDynamicTextColorMarker(uint32_t value) : m_value(value) {}
    ~CktDynamicTextColorMarker() override;

    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t value) { m_value = value; }

private:
    uint32_t m_value;
};
