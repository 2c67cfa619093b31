/*
 * Formats a cell's text as a number with the separator, decimal places and negative form a
 * resolver finds. The resolver is built from the table alone, so they come from the table's own
 * ranges or the fixed defaults.
 */
#include "CktNumberTableDataFormat.h"

#include "CktStringConversionUtilities.h"
#include "CktTableFormatResolver.h"

IMPLEMENT_RUNTIME_CLASS(CktNumberTableDataFormat, CktBusinessDataFormat)

CString CktNumberTableDataFormat::FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column,
                                              const CString& text) const
{
    const CktTableFormatResolver resolver(table);
    return CktStringConversionUtilities::DoubleStringToFormattedNumber(
        text, resolver.GetThousandsSeparator(row, column), int(resolver.GetDecimalPlaces(row, column)),
        CktStringConversionUtilities::NegativeNumberRepresentation(resolver.GetNegativeNumberRepresentation(row, column)));
}

bool CktNumberTableDataFormat::SupportsDetail(int detail) const
{
    // Relies on the details being numbered 0 to 2 without a gap; the currency details 3 to 5 are
    // refused.
    return detail >= CktTableFormatResolver::kDetailThousandsSeparator && detail <= CktTableFormatResolver::kDetailNegativeNumber;
}
