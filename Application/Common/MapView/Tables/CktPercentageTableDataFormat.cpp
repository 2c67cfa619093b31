/*
 * Formats a cell's text as a percentage; the decimal places come from the table's own ranges, or
 * are 0.
 */
#include "CktPercentageTableDataFormat.h"

#include "CktStringConversionUtilities.h"
#include "CktTableFormatResolver.h"

IMPLEMENT_RUNTIME_CLASS(CktPercentageTableDataFormat, CktBusinessDataFormat)

CString CktPercentageTableDataFormat::FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column,
                                                  const CString& text) const
{
    const CktTableFormatResolver resolver(table);
    return CktStringConversionUtilities::DoubleStringToFormattedPercentage(text, int(resolver.GetDecimalPlaces(row, column)));
}

bool CktPercentageTableDataFormat::SupportsDetail(int detail) const
{
    // Where the resolver asks this format, a false answer yields the detail's fixed default
    // without a look at the ranges.
    return detail == CktTableFormatResolver::kDetailDecimalPlaces;
}
