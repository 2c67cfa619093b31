// The General value format: the text as it is.
#pragma once

#include "CktBusinessDataFormat.h"

class CktGeneralTableDataFormat : public CktBusinessDataFormat {
    DECLARE_RUNTIME_CLASS(CktGeneralTableDataFormat)
public:
    CString FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column, const CString& text) const override;
};
