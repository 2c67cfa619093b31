// The record of a category name used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include "CString.h"

class CktDynamicTaskCategoryMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicTaskCategoryMarker)
public:
    explicit CktDynamicTaskCategoryMarker(const CString& value) : m_value(value) {}
    ~CktDynamicTaskCategoryMarker() override;

    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& value) { m_value = value; }

private:
    CString m_value;
};
