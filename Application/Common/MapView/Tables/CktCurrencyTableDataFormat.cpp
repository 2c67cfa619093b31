/*
 * Formats a cell's number text as currency. The resolver supplies the symbol, decimal places and
 * sign styles for that cell, and the string conversion utilities build the text from them.
 */
#include "CktCurrencyTableDataFormat.h"

#include "CktStringConversionUtilities.h"
#include "CktTableFormatResolver.h"

IMPLEMENT_RUNTIME_CLASS(CktCurrencyTableDataFormat, CktBusinessDataFormat)

CString CktCurrencyTableDataFormat::FormatValue(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column,
                                                const CString& text) const
{
    const CktTableFormatResolver resolver(table);
    return CktStringConversionUtilities::DoubleStringToFormattedCurrency(
        text, resolver.GetCurrencySymbol(row, column), int(resolver.GetDecimalPlaces(row, column)),
        CktTableFormatResolver::PositiveCurrencyCode(resolver.GetPositiveCurrencyFormat(row, column)),
        CktTableFormatResolver::NegativeCurrencyCode(resolver.GetNegativeCurrencyFormat(row, column)),
        CktStringConversionUtilities::NegativeNumberRepresentation(resolver.GetNegativeNumberRepresentation(row, column)));
}

bool CktCurrencyTableDataFormat::SupportsDetail(int detail) const
{
    // A range test, so it depends on the order of the detail codes: a code inserted between
    // decimal places and currency symbol would count as supported too.
    return detail >= CktTableFormatResolver::kDetailDecimalPlaces && detail <= CktTableFormatResolver::kDetailCurrencySymbol;
}
