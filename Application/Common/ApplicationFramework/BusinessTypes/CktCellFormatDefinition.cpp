/*
 * Hands out the number, percentage, currency and font parts of a cell format. The non-const
 * getters create a missing part and keep it in its unique_ptr, so the returned pointer belongs to
 * this struct and merely asking leaves a part behind. Code that only wants to know whether a part
 * was declared has to use the const lookup, which creates nothing.
 */
#include "CktCellFormatDefinition.h"

CktNumberFormatDefinition* CktCellFormatDefinition::GetNumberFormatDefinition()
{
    if (!m_numberFormat)
        m_numberFormat = std::make_unique<CktNumberFormatDefinition>();
    return m_numberFormat.get();
}

CktPercentageFormatDefinition* CktCellFormatDefinition::GetPercentageFormatDefinition()
{
    if (!m_percentageFormat)
        m_percentageFormat = std::make_unique<CktPercentageFormatDefinition>();
    return m_percentageFormat.get();
}

CktCurrencyFormatDefinition* CktCellFormatDefinition::GetCurrencyFormatDefinition()
{
    if (!m_currencyFormat)
        m_currencyFormat = std::make_unique<CktCurrencyFormatDefinition>();
    return m_currencyFormat.get();
}

CktTableFontDefinition* CktCellFormatDefinition::GetFontDefinition()
{
    if (!m_font)
        m_font = std::make_unique<CktTableFontDefinition>();
    return m_font.get();
}

CktCellDataFormat* CktCellFormatDefinition::GetDataFormatDefinition(EktTableDataValueFormat format)
{
    switch (format) {
    case kTableDataValueFormatNumber:
        return GetNumberFormatDefinition();
    case kTableDataValueFormatCurrency:
        return GetCurrencyFormatDefinition();
    case kTableDataValueFormatPercentage:
        return GetPercentageFormatDefinition();
    default:
        return nullptr;
    }
}

// This switch has to list the same formats as the one above: a format handled only there would be
// created but never found here.
const CktCellDataFormat* CktCellFormatDefinition::FindDataFormatDefinition(EktTableDataValueFormat format) const
{
    switch (format) {
    case kTableDataValueFormatNumber:
        return m_numberFormat.get();
    case kTableDataValueFormatCurrency:
        return m_currencyFormat.get();
    case kTableDataValueFormatPercentage:
        return m_percentageFormat.get();
    default:
        return nullptr;
    }
}
