// The record of a completion step (0 to 8) used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include <cstdint>

class CktDynamicTaskPercentageMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicTaskPercentageMarker)
public:
    explicit CktDynamicTaskPercentageMarker(uint8_t value) : m_value(value) {}
    ~CktDynamicTaskPercentageMarker() override;

    uint8_t GetValue() const { return m_value; }
    void SetValue(uint8_t value) { m_value = value; }

private:
    uint8_t m_value;
};
