// The Number value format: numbers formatted with the cell's resolved details; other texts are left alone.
#pragma once

#include "CktBusinessDataFormat.h"

class CktNumberTableDataFormat : public CktBusinessDataFormat {
    DECLARE_RUNTIME_CLASS(CktNumberTableDataFormat)
public:
    CString FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column, const CString& text) const override;
    bool SupportsDetail(int detail) const override;
    bool AppliesTo(bool numeric) const override { return numeric; }
};
