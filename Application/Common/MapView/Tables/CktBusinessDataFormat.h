// Turns the display text of a table cell into its formatted text, one subclass per value
// format; one instance of each lives for the whole process (GetTableDataFormat).
#pragma once

#include "CObject.h"
#include "CString.h"
#include "EktTableDataValueFormat.h"

#include <cstdint>

class CktTableBusinessDataProperty;

class CktBusinessDataFormat : public CObject {
    DECLARE_RUNTIME_CLASS(CktBusinessDataFormat)
public:
    ~CktBusinessDataFormat() override;

    virtual CString FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column, const CString& text) const;
    // Codes as CktTableFormatResolver::Detail.
    virtual bool SupportsDetail(int detail) const;
    virtual bool AppliesTo(bool numeric) const;

    // The format of a value format; null for a value outside 1 to 5.
    static const CktBusinessDataFormat* GetTableDataFormat(EktTableDataValueFormat format);
};
