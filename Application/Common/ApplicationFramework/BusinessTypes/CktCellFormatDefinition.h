// The formatting a business type declares for a row, a column or a whole table; every value
// may be absent, and the owned parts are made on first use.
#pragma once

#include "CktCurrencyFormatDefinition.h"
#include "CktNumberFormatDefinition.h"
#include "CktPercentageFormatDefinition.h"
#include "CktTableFontDefinition.h"
#include "EktTableDataValueFormat.h"
#include "EktTextAlignment.h"

#include <cstdint>
#include <memory>
#include <optional>

struct CktCellFormatDefinition {
    CktNumberFormatDefinition* GetNumberFormatDefinition();
    CktPercentageFormatDefinition* GetPercentageFormatDefinition();
    CktCurrencyFormatDefinition* GetCurrencyFormatDefinition();
    CktTableFontDefinition* GetFontDefinition();
    // The number-format part that serves a value format (Number, Currency, Percentage); null
    // for the others.
    CktCellDataFormat* GetDataFormatDefinition(EktTableDataValueFormat format);
    // The same without making it: null when it does not exist yet.
    const CktCellDataFormat* FindDataFormatDefinition(EktTableDataValueFormat format) const;

    std::unique_ptr<CktNumberFormatDefinition> m_numberFormat;
    std::unique_ptr<CktPercentageFormatDefinition> m_percentageFormat;
    std::unique_ptr<CktCurrencyFormatDefinition> m_currencyFormat;
    std::optional<EktTableDataValueFormat> m_format;
    std::optional<bool> m_wrapText;
    std::unique_ptr<CktTableFontDefinition> m_font;
    std::optional<EktTextAlignment> m_textAlignment;
    std::optional<uint32_t> m_fillColor;
};
