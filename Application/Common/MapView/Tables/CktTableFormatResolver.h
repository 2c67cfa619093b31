// Every formatting value of a table cell through one cascade: the table's own format ranges,
// then what the table's business type declares for the cell's row, its column and the whole
// table, then fixed defaults. Built on the stack for one table.
#pragma once

#include "CString.h"
#include "EktNegativeCurrencyRepresentation.h"
#include "EktNegativeNumberRepresentation.h"
#include "EktPositiveCurrencyRepresentation.h"
#include "EktTableDataValueFormat.h"
#include "EktTextAlignment.h"

#include <cstdint>
#include <optional>

class CktCellDataFormat;
class CktTableBusinessDataProperty;
class CktTableDataContainerDefinition;
struct CktCellFormatDefinition;

class CktTableFormatResolver {
public:
    // Details of a value format, as the data formats name them.
    enum Detail : int {
        kDetailThousandsSeparator = 0,
        kDetailDecimalPlaces = 1,
        kDetailNegativeNumber = 2,
        kDetailNegativeCurrency = 3,
        kDetailPositiveCurrency = 4,
        kDetailCurrencySymbol = 5
    };
    static constexpr uint32_t kClearFillColor = 0x00FFFFFF;
    static constexpr uint32_t kBlack = 0xFF000000;
    static constexpr uint32_t kRed = 0xFFFF0000;

    explicit CktTableFormatResolver(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition = nullptr);

    EktTableDataValueFormat GetFormat(uint32_t row, uint32_t column) const;
    bool GetWrapText(uint32_t row, uint32_t column) const;
    EktTextAlignment GetTextAlignment(uint32_t row, uint32_t column) const;
    CString GetFontName(uint32_t row, uint32_t column) const;
    float GetFontSize(uint32_t row, uint32_t column) const;
    bool GetFontBold(uint32_t row, uint32_t column) const;
    bool GetFontItalic(uint32_t row, uint32_t column) const;
    bool GetFontUnderline(uint32_t row, uint32_t column) const;
    bool GetFontStrikethrough(uint32_t row, uint32_t column) const;
    uint32_t GetFontColor(uint32_t row, uint32_t column) const;

    CString GetCurrencySymbol(uint32_t row, uint32_t column) const;
    uint32_t GetDecimalPlaces(uint32_t row, uint32_t column) const;
    EktPositiveCurrencyRepresentation GetPositiveCurrencyFormat(uint32_t row, uint32_t column) const;
    EktNegativeCurrencyRepresentation GetNegativeCurrencyFormat(uint32_t row, uint32_t column) const;
    EktNegativeNumberRepresentation GetNegativeNumberRepresentation(uint32_t row, uint32_t column) const;
    bool GetThousandsSeparator(uint32_t row, uint32_t column) const;

    uint32_t GetCellFillColor(uint32_t row, uint32_t column) const;
    uint32_t GetTextColor(uint32_t row, uint32_t column) const;
    uint32_t GetTableFillColor() const;
    uint32_t GetAlternateRowColor() const;
    uint32_t GetDefinitionFillColor() const;

    // The zero-based codes of the formatting operations.
    static int NegativeCurrencyCode(EktNegativeCurrencyRepresentation representation);
    static int PositiveCurrencyCode(EktPositiveCurrencyRepresentation representation);

private:
    // The row, column and table definitions in cascade order; null where there is none.
    void GetDefinitions(uint32_t row, uint32_t column, const CktCellFormatDefinition* (&definitions)[3]) const;
    template <typename Value, typename TableGetter, typename DefinitionGetter>
    Value Resolve(uint32_t row, uint32_t column, TableGetter fromTable, DefinitionGetter fromDefinition, Value fallback) const;
    template <typename Value, typename TableGetter>
    Value ResolveDetail(uint32_t row, uint32_t column, Detail detail, TableGetter fromTable, bool (CktCellDataFormat::*isNull)() const,
                        Value (CktCellDataFormat::*get)() const, Value fallback) const;
    bool IsWholeTableAlternating(uint32_t row) const;

    const CktTableBusinessDataProperty* m_pTable;
    const CktTableDataContainerDefinition* m_pDefinition;
};
