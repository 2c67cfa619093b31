// The record of a text label used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include "CString.h"

class CktDynamicTextLabelMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicTextLabelMarker)
public:
    explicit CktDynamicTextLabelMarker(const CString& value) : m_value(value) {}
    ~CktDynamicTextLabelMarker() override;

    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& value) { m_value = value; }

private:
    CString m_value;
};
