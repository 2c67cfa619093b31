/*
 * Finds how a cell is to look by asking several sources in order and stopping at the first that
 * has a value. Plain values go through Resolve; the details of a value format go through
 * ResolveDetail, which resolves the cell's format first. Fill and text colours have their own
 * order, as alternating rows and negative numbers play into them. The resolver borrows its two
 * pointers, which must outlive it, and stores no results, so each call searches again.
 */
#include "CktTableFormatResolver.h"

#include "CktBusinessDataFormat.h"
#include "CktCellFillColorRange.h"
#include "CktCellFormatDefinition.h"
#include "CktCellRange.h"
#include "CktMapViewTableManager.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableDataContainerDefinition.h"

namespace {

// The rectangle a format range covers when it stands for the whole table.
constexpr uint32_t kWholeTableBottomRow = 65536;
constexpr uint32_t kWholeTableRightColumn = 256;

// The match is exact: a range that merely covers the rows and columns a smaller table really has
// does not count as the whole table.
bool IsWholeTableRange(CktCellFillColorRange* range)
{
    return range->GetCellRange()->EqualsRange(0, 0, kWholeTableBottomRow, kWholeTableRightColumn);
}

// Either the font or the single member in it may be undeclared. Both cases come back as no value,
// so that the search goes on to the next definition.
template <typename Value>
std::optional<Value> FontDefinitionValue(const CktCellFormatDefinition& definition, std::optional<Value> CktTableFontDefinition::*member)
{
    if (!definition.m_font)
        return std::nullopt;
    return (*definition.m_font).*member;
}

}  // namespace

CktTableFormatResolver::CktTableFormatResolver(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition)
    : m_pTable(table), m_pDefinition(definition)
{
}

// The order of the entries is the precedence: the callers take the first that declares a value, so
// a row wins over a column. The entries are cleared first because the callers pass an
// uninitialised array and test each one for null.
void CktTableFormatResolver::GetDefinitions(uint32_t row, uint32_t column, const CktCellFormatDefinition* (&definitions)[3]) const
{
    definitions[0] = definitions[1] = definitions[2] = nullptr;
    if (m_pDefinition == nullptr)
        return;
    if (const CktTableLineDefinition* line = m_pDefinition->GetRowDefinition(row))
        definitions[0] = &line->m_format;
    if (const CktTableLineDefinition* line = m_pDefinition->GetColumnDefinition(column))
        definitions[1] = &line->m_format;
    definitions[2] = &m_pDefinition->m_format;
}

// fromTable is a getter of the table that returns whether it has a value and hands it over through
// its last argument; fromDefinition picks an optional out of one definition. If no range sets
// wrapping, the row declares nothing and the column declares true, the result is true.
template <typename Value, typename TableGetter, typename DefinitionGetter>
Value CktTableFormatResolver::Resolve(uint32_t row, uint32_t column, TableGetter fromTable, DefinitionGetter fromDefinition,
                                      Value fallback) const
{
    Value value = fallback;
    if (m_pTable != nullptr && (m_pTable->*fromTable)(row, column, value))
        return value;
    const CktCellFormatDefinition* definitions[3];
    GetDefinitions(row, column, definitions);
    // The test is for presence, not for the value: a declared false or 0 ends the search as well.
    for (const CktCellFormatDefinition* definition : definitions)
        if (definition != nullptr)
            if (std::optional<Value> declared = fromDefinition(*definition))
                return *declared;
    // Returns the fallback itself, so it does not matter what a getter that found nothing left in
    // value.
    return fallback;
}

// Works like Resolve, but for details that have a meaning only under some value formats. The null
// test and the getter come as a pair of members of CktCellDataFormat, since a declared data format
// may leave single details unset.
template <typename Value, typename TableGetter>
Value CktTableFormatResolver::ResolveDetail(uint32_t row, uint32_t column, Detail detail, TableGetter fromTable,
                                            bool (CktCellDataFormat::*isNull)() const, Value (CktCellDataFormat::*get)() const,
                                            Value fallback) const
{
    const EktTableDataValueFormat format = GetFormat(row, column);
    const CktBusinessDataFormat* dataFormat = CktBusinessDataFormat::GetTableDataFormat(format);
    // A detail the cell's format does not support gives the fallback even where a range sets it,
    // so a value left from another format has no effect.
    if (dataFormat == nullptr || !dataFormat->SupportsDetail(detail))
        return fallback;
    // Details are read for these three formats alone, whatever another format claims to support.
    if (format != kTableDataValueFormatNumber && format != kTableDataValueFormatCurrency && format != kTableDataValueFormatPercentage)
        return fallback;
    Value value = fallback;
    if (m_pTable != nullptr && (m_pTable->*fromTable)(row, column, value))
        return value;
    const CktCellFormatDefinition* definitions[3];
    GetDefinitions(row, column, definitions);
    for (const CktCellFormatDefinition* definition : definitions) {
        // The lookup uses the cell's own format, so decimal places declared for currency do not
        // reach a number cell. A declaration with this detail unset lets the next definition
        // answer.
        const CktCellDataFormat* declared = definition != nullptr ? definition->FindDataFormatDefinition(format) : nullptr;
        if (declared != nullptr && !(declared->*isNull)())
            return (declared->*get)();
    }
    return fallback;
}

// ResolveDetail calls this first, so it has to go through Resolve; going through ResolveDetail
// would recurse without end.
EktTableDataValueFormat CktTableFormatResolver::GetFormat(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFormat,
                   [](const CktCellFormatDefinition& d) { return d.m_format; }, kTableDataValueFormatGeneral);
}

bool CktTableFormatResolver::GetWrapText(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellWrapText,
                   [](const CktCellFormatDefinition& d) { return d.m_wrapText; }, false);
}

// The default is left for numbers too, as the cell's content is not consulted here.
EktTextAlignment CktTableFormatResolver::GetTextAlignment(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellTextAlignment,
                   [](const CktCellFormatDefinition& d) { return d.m_textAlignment; }, kTextAlignmentLeft);
}

// Name, size, styles and colour are resolved one by one, so a cell can take its name from a range
// and its size from its column's definition.
CString CktTableFormatResolver::GetFontName(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontName,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_name); },
                   CString(u"Arial"));
}

float CktTableFormatResolver::GetFontSize(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontSize,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_size); }, 10.0f);
}

bool CktTableFormatResolver::GetFontBold(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontBold,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_bold); }, false);
}

bool CktTableFormatResolver::GetFontItalic(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontItalic,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_italic); }, false);
}

bool CktTableFormatResolver::GetFontUnderline(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontUnderline,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_underline); }, false);
}

bool CktTableFormatResolver::GetFontStrikethrough(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontStrikethrough,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_strikethrough); },
                   false);
}

// GetTextColor falls back on this; a caller that wants negative numbers in red must ask there.
uint32_t CktTableFormatResolver::GetFontColor(uint32_t row, uint32_t column) const
{
    return Resolve(row, column, &CktTableBusinessDataProperty::GetCellFontColor,
                   [](const CktCellFormatDefinition& d) { return FontDefinitionValue(d, &CktTableFontDefinition::m_color); }, kBlack);
}

// A format without a currency symbol and a symbol nobody set give the same result, so callers
// cannot tell them apart.
CString CktTableFormatResolver::GetCurrencySymbol(uint32_t row, uint32_t column) const
{
    return ResolveDetail(row, column, kDetailCurrencySymbol, &CktTableBusinessDataProperty::GetCellCurrencySymbol,
                         &CktCellDataFormat::IsCurrencySymbolNull, &CktCellDataFormat::GetCurrencySymbol, CString());
}

// 0 is also the answer for formats without decimal places, so it does not prove that 0 was set.
uint32_t CktTableFormatResolver::GetDecimalPlaces(uint32_t row, uint32_t column) const
{
    return ResolveDetail(row, column, kDetailDecimalPlaces, &CktTableBusinessDataProperty::GetCellDecimalPlaces,
                         &CktCellDataFormat::IsDecimalPlacesNull, &CktCellDataFormat::GetDecimalPlaces, uint32_t(0));
}

// The default 1 becomes code 0 in PositiveCurrencyCode.
EktPositiveCurrencyRepresentation CktTableFormatResolver::GetPositiveCurrencyFormat(uint32_t row, uint32_t column) const
{
    return ResolveDetail(row, column, kDetailPositiveCurrency, &CktTableBusinessDataProperty::GetCellPositiveCurrencyFormat,
                         &CktCellDataFormat::IsPositiveCurrencyFormatNull, &CktCellDataFormat::GetPositiveCurrencyFormat,
                         EktPositiveCurrencyRepresentation(1));
}

// The default 2 becomes code 1 in NegativeCurrencyCode, unlike values out of range, which become
// 0.
EktNegativeCurrencyRepresentation CktTableFormatResolver::GetNegativeCurrencyFormat(uint32_t row, uint32_t column) const
{
    return ResolveDetail(row, column, kDetailNegativeCurrency, &CktTableBusinessDataProperty::GetCellNegativeCurrencyFormat,
                         &CktCellDataFormat::IsNegativeCurrencyFormatNull, &CktCellDataFormat::GetNegativeCurrencyFormat,
                         EktNegativeCurrencyRepresentation(2));
}

// The default 1 is not one of the representations GetTextColor turns red, so negative numbers keep
// the font colour until another is set.
EktNegativeNumberRepresentation CktTableFormatResolver::GetNegativeNumberRepresentation(uint32_t row, uint32_t column) const
{
    return ResolveDetail(row, column, kDetailNegativeNumber, &CktTableBusinessDataProperty::GetCellNegativeNumberRepresentation,
                         &CktCellDataFormat::IsNegativeNumberRepresentationNull, &CktCellDataFormat::GetNegativeNumberRepresentation,
                         EktNegativeNumberRepresentation(1));
}

bool CktTableFormatResolver::GetThousandsSeparator(uint32_t row, uint32_t column) const
{
    return ResolveDetail(row, column, kDetailThousandsSeparator, &CktTableBusinessDataProperty::GetCellThousandsSeparator,
                         &CktCellDataFormat::IsThousandsSeparatorNull, &CktCellDataFormat::GetThousandsSeparator, false);
}

uint32_t CktTableFormatResolver::GetDefinitionFillColor() const
{
    if (m_pDefinition != nullptr && m_pDefinition->m_format.m_fillColor)
        return *m_pDefinition->m_format.m_fillColor;
    return kClearFillColor;
}

uint32_t CktTableFormatResolver::GetTableFillColor() const
{
    if (m_pTable != nullptr) {
        for (POSITION position = m_pTable->GetCellFillColorRangesHeadPosition(); position != nullptr;) {
            CktCellFillColorRange* range = m_pTable->GetNextCellFillColorRange(position);
            // Ranges over part of the table are passed over; among whole-table ranges the first
            // with a colour wins.
            if (!range->m_color.IsNull() && IsWholeTableRange(range))
                return range->m_color.GetValue();
        }
    }
    return GetDefinitionFillColor();
}

// Unlike IsWholeTableAlternating, this also falls back on the colour the definition declares.
uint32_t CktTableFormatResolver::GetAlternateRowColor() const
{
    if (m_pTable != nullptr && !m_pTable->m_alternateRowColor.IsNull())
        return m_pTable->m_alternateRowColor.GetValue();
    if (m_pDefinition != nullptr && m_pDefinition->m_alternateRowColor)
        return *m_pDefinition->m_alternateRowColor;
    return kClearFillColor;
}

// Rows count from 0, so the first, third and fifth row alternate. Just the table's own colour
// counts here; the definition's has a lower rank and is tested in GetCellFillColor. True also
// tells the callers that the table and its alternate colour are not null, and they read the colour
// without another test.
bool CktTableFormatResolver::IsWholeTableAlternating(uint32_t row) const
{
    return row % 2 == 0 && m_pTable != nullptr && !m_pTable->m_alternateRowColor.IsNull();
}

// The order is: the first coloured range holding the cell, the table's alternate colour, the row's
// and the column's definition, the definition's alternate colour, and its fill for the whole
// table.
uint32_t CktTableFormatResolver::GetCellFillColor(uint32_t row, uint32_t column) const
{
    if (m_pTable != nullptr) {
        for (POSITION position = m_pTable->GetCellFillColorRangesHeadPosition(); position != nullptr;) {
            CktCellFillColorRange* range = m_pTable->GetNextCellFillColorRange(position);
            // A range without a colour does not end the search, so a later one can still fill the
            // cell.
            if (range->m_color.IsNull() || !range->GetCellRange()->ContainsCell(row, column))
                continue;
            // A whole-table range is a background that the alternate colour covers on even rows,
            // while a smaller range covers the alternate colour. With a blue whole-table range and
            // grey alternate rows, row 2 is grey and row 3 blue. Either way the first match ends
            // the walk, so the order of the ranges matters.
            if (IsWholeTableRange(range) && IsWholeTableAlternating(row))
                return m_pTable->m_alternateRowColor.GetValue();
            return range->m_color.GetValue();
        }
    }
    if (IsWholeTableAlternating(row))
        return m_pTable->m_alternateRowColor.GetValue();
    if (m_pDefinition != nullptr) {
        const CktTableLineDefinition* rowDefinition = m_pDefinition->GetRowDefinition(row);
        if (rowDefinition != nullptr && rowDefinition->m_format.m_fillColor)
            return *rowDefinition->m_format.m_fillColor;
        const CktTableLineDefinition* columnDefinition = m_pDefinition->GetColumnDefinition(column);
        if (columnDefinition != nullptr && columnDefinition->m_format.m_fillColor)
            return *columnDefinition->m_format.m_fillColor;
        // Comes after the row and column definitions, so a colour declared for one line shows
        // through the alternation.
        if (row % 2 == 0 && m_pDefinition->m_alternateRowColor)
            return *m_pDefinition->m_alternateRowColor;
    }
    return GetDefinitionFillColor();
}

uint32_t CktTableFormatResolver::GetTextColor(uint32_t row, uint32_t column) const
{
    bool isNumber = false;
    const double number = CktMapViewTableManager::GetCellNumber(m_pTable, row, column, isNumber);
    // With the Number format and representation 2, a cell holding -5 is red whatever its font
    // colour; as a percentage it keeps the font colour. Zero does not count as negative.
    if (isNumber && number < 0.0) {
        const EktTableDataValueFormat format = GetFormat(row, column);
        if (format == kTableDataValueFormatNumber || format == kTableDataValueFormatCurrency) {
            const int representation = int(GetNegativeNumberRepresentation(row, column));
            if (representation == 2 || representation == 4)
                return kRed;
        }
    }
    return GetFontColor(row, column);
}

// Shifts 1 to 16 down to 0 to 15. Values outside that range share code 0 with 1, so 17 gives 0.
int CktTableFormatResolver::NegativeCurrencyCode(EktNegativeCurrencyRepresentation representation)
{
    const int value = int(representation);
    return value >= 1 && value <= 16 ? value - 1 : 0;
}

// The same shift for 1 to 4, giving 0 to 3, with 0 again for values outside.
int CktTableFormatResolver::PositiveCurrencyCode(EktPositiveCurrencyRepresentation representation)
{
    const int value = int(representation);
    return value >= 1 && value <= 4 ? value - 1 : 0;
}
