/*
 * Ignores the table, the row and the column and hands the caller's text back unchanged.
 */
#include "CktTextTableDataFormat.h"

IMPLEMENT_RUNTIME_CLASS(CktTextTableDataFormat, CktBusinessDataFormat)

CString CktTextTableDataFormat::FormatValue(const CktTableBusinessDataProperty*, uint32_t, uint32_t, const CString& text) const
{
    return text;
}
