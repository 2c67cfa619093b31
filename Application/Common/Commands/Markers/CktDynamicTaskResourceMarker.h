// The record of a resource name used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include "CString.h"

class CktDynamicTaskResourceMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicTaskResourceMarker)
public:
    explicit CktDynamicTaskResourceMarker(const CString& value) : m_value(value) {}
    ~CktDynamicTaskResourceMarker() override;

    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& value) { m_value = value; }

private:
    CString m_value;
};
