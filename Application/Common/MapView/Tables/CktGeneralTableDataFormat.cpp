/*
 * Returns the cell text unchanged, whatever the table, row and column are.
 */
#include "CktGeneralTableDataFormat.h"

IMPLEMENT_RUNTIME_CLASS(CktGeneralTableDataFormat, CktBusinessDataFormat)

CString CktGeneralTableDataFormat::FormatValue(const CktTableBusinessDataProperty*, uint32_t, uint32_t, const CString& text) const
{
    return text;
}
