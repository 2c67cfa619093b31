// The Text value format: the text as it is.
#pragma once

#include "CktBusinessDataFormat.h"

class CktTextTableDataFormat : public CktBusinessDataFormat {
    DECLARE_RUNTIME_CLASS(CktTextTableDataFormat)
public:
    CString FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column, const CString& text) const override;
};
