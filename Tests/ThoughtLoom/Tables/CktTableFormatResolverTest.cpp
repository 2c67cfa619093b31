/*
 * Checks how the resolver settles a cell's format, font, alignment and colours from the ranges set
 * on the table, the optional definitions and the built-in defaults, and what text a cell then
 * shows. Cells are filled by name through the helpers of TableDisplayTest, while the resolver and
 * the range setters take zero-based row and column numbers, so B2 is (1, 1). A resolver reads the
 * table when asked: several tests set further ranges after building it and expect the new answer.
 * The last test needs no table and covers the format descriptions alone.
 */
#include "TableDisplayTestSupport.h"

#include "CktBusinessDataFormat.h"
#include "CktDateUtilities.h"
#include "CktMapViewTableManager.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableDataContainerDefinition.h"
#include "CktTableFormatResolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace TableFormatResolverTest {

using Resolver = CktTableFormatResolver;
// The colours hold alpha in the top byte, then red, green and blue.
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

using CktTableFormatResolverTest = TableDisplayTest;

TEST_F(CktTableFormatResolverTest, ACellWithoutRangesOrDefinitionsTakesTheDefaults)
{
    // The cell holds a number, yet it is aligned left like anything else: the default does not
    // depend on the value.
    Number("B2", 1);
    const Resolver resolver(m_pTable);
    EXPECT_EQ(kTableDataValueFormatGeneral, resolver.GetFormat(1, 1));
    EXPECT_EQ(kTextAlignmentLeft, resolver.GetTextAlignment(1, 1));
    EXPECT_EQ("Arial", resolver.GetFontName(1, 1).GetUTF8());
    EXPECT_FLOAT_EQ(10.0f, resolver.GetFontSize(1, 1));
    EXPECT_FALSE(resolver.GetFontBold(1, 1) || resolver.GetFontItalic(1, 1) || resolver.GetFontUnderline(1, 1) ||
                 resolver.GetFontStrikethrough(1, 1) || resolver.GetWrapText(1, 1));
    EXPECT_EQ(Resolver::kBlack, resolver.GetFontColor(1, 1));
    EXPECT_EQ(Resolver::kBlack, resolver.GetTextColor(1, 1));
    EXPECT_EQ(Resolver::kClearFillColor, resolver.GetCellFillColor(1, 1));
    EXPECT_EQ(Resolver::kClearFillColor, resolver.GetTableFillColor());
    EXPECT_EQ(Resolver::kClearFillColor, resolver.GetAlternateRowColor());
    EXPECT_EQ(EktPositiveCurrencyRepresentation(1), resolver.GetPositiveCurrencyFormat(1, 1));
    // The representations are cast from plain integers, and the negative and positive currency
    // defaults differ: 2 here and 1 above.
    EXPECT_EQ(EktNegativeCurrencyRepresentation(2), resolver.GetNegativeCurrencyFormat(1, 1));
    EXPECT_EQ(EktNegativeNumberRepresentation(1), resolver.GetNegativeNumberRepresentation(1, 1));
}

TEST_F(CktTableFormatResolverTest, AlternateRowsOverAWholeTableFillAndNewerRangesOverBoth)
{
    // Range setters take first row, first column, last row and last column, both ends included. A
    // range reaching 65536 and 256 counts as the whole table, which is why GetTableFillColor
    // reports it.
    m_pTable->SetCellFillColor(0, 0, 65536, 256, kBlue);
    m_pTable->m_alternateRowColor.SetValue(kGrey);
    const Resolver resolver(m_pTable);
    EXPECT_EQ(kBlue, resolver.GetTableFillColor());
    EXPECT_EQ(kGrey, resolver.GetAlternateRowColor());
    // Alternation starts with the first row: rows 0, 2 and 4 take the alternate colour, while rows
    // 1 and 3 keep the table fill.
    const std::vector<uint32_t> rows = {kGrey, kBlue, kGrey, kBlue, kGrey};
    for (uint32_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row], resolver.GetCellFillColor(row, 3)) << row;
    // A range of a single cell set after the whole-table one. It beats the alternate colour at (2,
    // 1), while its neighbour (2, 2) in the same row stays grey.
    m_pTable->SetCellFillColor(2, 1, 2, 1, kRed);
    EXPECT_EQ(kRed, resolver.GetCellFillColor(2, 1));
    EXPECT_EQ(kGrey, resolver.GetCellFillColor(2, 2));
}

TEST_F(CktTableFormatResolverTest, NegativeNumbersAreRedOnlyInNumberAndCurrencyFormatsThatSaySo)
{
    Number("A1", -3);
    Number("A2", 3);
    m_pTable->SetCellFormat(0, 0, 1, 0, kTableDataValueFormatNumber);
    // Representation 4 is one that shows negatives in red. Both cells get it, so only the sign
    // separates -3 in red from 3 in black.
    m_pTable->SetCellNegativeNumberRepresentation(0, 0, 1, 0, EktNegativeNumberRepresentation(4));
    const Resolver resolver(m_pTable);
    EXPECT_EQ(kRed, resolver.GetTextColor(0, 0));
    EXPECT_EQ(Resolver::kBlack, resolver.GetTextColor(1, 0));
    m_pTable->SetCellFontColor(0, 0, 1, 0, kGreen);
    // The red representation is still stored on the cell, but a percentage ignores it, so the font
    // colour set above shows through even for -3.
    m_pTable->SetCellFormat(0, 0, 1, 0, kTableDataValueFormatPercentage);
    EXPECT_EQ(kGreen, resolver.GetTextColor(0, 0));
}

TEST_F(CktTableFormatResolverTest, NumberDetailsCountOnlyForFormatsThatHaveThem)
{
    m_pTable->SetCellFormat(0, 0, 0, 0, kTableDataValueFormatPercentage);
    m_pTable->SetCellDecimalPlaces(0, 0, 0, 0, 2);
    m_pTable->SetCellFormat(1, 0, 1, 0, kTableDataValueFormatCurrency);
    m_pTable->SetCellCurrencySymbol(1, 0, 1, 0, CString(u"€"));
    m_pTable->SetCellDecimalPlaces(1, 0, 1, 0, 3);
    // No symbol is set for this cell, and none is made up for a plain number.
    m_pTable->SetCellFormat(2, 0, 2, 0, kTableDataValueFormatNumber);
    const Resolver resolver(m_pTable);
    EXPECT_EQ(2u, resolver.GetDecimalPlaces(0, 0));
    EXPECT_EQ("", resolver.GetCurrencySymbol(0, 0).GetUTF8());
    EXPECT_EQ("€", resolver.GetCurrencySymbol(1, 0).GetUTF8());
    EXPECT_EQ(3u, resolver.GetDecimalPlaces(1, 0));
    EXPECT_EQ("", resolver.GetCurrencySymbol(2, 0).GetUTF8());
    // Text keeps no places whatever the ranges hold.
    m_pTable->SetCellFormat(0, 0, 0, 0, kTableDataValueFormatText);
    // The 2 decimal places stored for this cell are still there; the text format only stops them
    // from counting.
    EXPECT_EQ(0u, resolver.GetDecimalPlaces(0, 0));

    // The code is the representation less one: 2 gives 1 and 16 gives 15. A value past the known
    // ones, such as 17 here or 9 for positive currency, falls back to 0.
    EXPECT_EQ(1, Resolver::NegativeCurrencyCode(EktNegativeCurrencyRepresentation(2)));
    EXPECT_EQ(0, Resolver::NegativeCurrencyCode(EktNegativeCurrencyRepresentation(1)));
    EXPECT_EQ(15, Resolver::NegativeCurrencyCode(EktNegativeCurrencyRepresentation(16)));
    EXPECT_EQ(0, Resolver::NegativeCurrencyCode(EktNegativeCurrencyRepresentation(17)));
    EXPECT_EQ(3, Resolver::PositiveCurrencyCode(EktPositiveCurrencyRepresentation(4)));
    EXPECT_EQ(0, Resolver::PositiveCurrencyCode(EktPositiveCurrencyRepresentation(9)));
}

TEST_F(CktTableFormatResolverTest, RangesComeBeforeRowThenColumnThenTableDefinitions)
{
    CktTableDataContainerDefinition definition;
    definition.m_format.GetFontDefinition()->m_name = CString(u"Table");
    definition.m_format.m_textAlignment = kTextAlignmentRight;
    definition.m_format.m_fillColor = kGreen;
    // Fonts are defined at three levels under different names, so the name returned tells which
    // level answered.
    definition.AddColumnDefinition(1)->m_format.GetFontDefinition()->m_name = CString(u"Column");
    definition.AddRowDefinition(2)->m_format.GetFontDefinition()->m_name = CString(u"Row");
    definition.AddRowDefinition(3)->m_format.m_format = kTableDataValueFormatNumber;
    definition.AddColumnDefinition(4)->m_format.m_format = kTableDataValueFormatCurrency;
    // Asks for column 4 a second time and must reach the definition made above: the symbol
    // expected at (0, 4) counts only together with that column's currency format.
    definition.AddColumnDefinition(4)->m_format.GetCurrencyFormatDefinition()->SetCurrencySymbol(CString(u"£"));
    // Set at table level only, for row 3 to find: that row says number but gives no decimal
    // places.
    definition.m_format.GetNumberFormatDefinition()->SetDecimalPlaces(4);
    m_pTable->SetCellFontName(2, 1, 2, 1, CString(u"Range"));
    const Resolver resolver(m_pTable, &definition);
    // Cell (2, 1) lies in the range, in row 2 and in column 1 at once, and the range wins. Leaving
    // the range gives the row at (2, 2), leaving row 2 gives the column at (0, 1), and leaving
    // both gives the table at (0, 0).
    EXPECT_EQ("Range", resolver.GetFontName(2, 1).GetUTF8());
    EXPECT_EQ("Row", resolver.GetFontName(2, 2).GetUTF8());
    EXPECT_EQ("Column", resolver.GetFontName(0, 1).GetUTF8());
    EXPECT_EQ("Table", resolver.GetFontName(0, 0).GetUTF8());
    EXPECT_EQ(kTextAlignmentRight, resolver.GetTextAlignment(0, 0));
    EXPECT_EQ(kGreen, resolver.GetCellFillColor(0, 0));
    EXPECT_EQ(kGreen, resolver.GetTableFillColor());
    // Number details follow the format of the cell into the definitions.
    EXPECT_EQ(4u, resolver.GetDecimalPlaces(3, 0));
    EXPECT_EQ("£", resolver.GetCurrencySymbol(0, 4).GetUTF8());
    // The table's 4 places belong to the number format, so a currency cell does not pick them up
    // and gets 0.
    EXPECT_EQ(0u, resolver.GetDecimalPlaces(0, 4));
    EXPECT_EQ(kTableDataValueFormatNumber, resolver.GetFormat(3, 4));  // the row before the column
}

TEST_F(CktTableFormatResolverTest, CellsShowTheirValuesInTheirFormats)
{
    Number("A1", 1234.5);
    m_pTable->SetCellFormat(0, 0, 0, 0, kTableDataValueFormatCurrency);
    m_pTable->SetCellCurrencySymbol(0, 0, 0, 0, CString(u"$"));
    m_pTable->SetCellDecimalPlaces(0, 0, 0, 0, 2);
    Number("A2", -1234567.89);
    m_pTable->SetCellFormat(1, 0, 1, 0, kTableDataValueFormatNumber);
    m_pTable->SetCellThousandsSeparator(1, 0, 1, 0, true);
    m_pTable->SetCellDecimalPlaces(1, 0, 1, 0, 2);
    // No decimal places are set, so 0.25 is scaled to a whole 25%.
    Number("A3", 0.25);
    m_pTable->SetCellFormat(2, 0, 2, 0, kTableDataValueFormatPercentage);
    Formula("A4", "=TODAY()");
    Formula("A5", "=A1*2");
    Formula("A6", "=A1/0");
    // Rows 3 to 5 are A4 to A6: a date, a number and an error. Only the number takes the currency
    // format; the other two keep their own text.
    m_pTable->SetCellFormat(3, 0, 5, 0, kTableDataValueFormatCurrency);
    // Text that begins with digits is not read as a number, even under a number format.
    Text("A7", "12 apples");
    m_pTable->SetCellFormat(6, 0, 6, 0, kTableDataValueFormatNumber);
    Number("A8", -1234567.89);
    Number("A9", 0);

    EXPECT_EQ("$1,234.50", Shown("A1"));
    EXPECT_EQ("-1,234,567.89", Shown("A2"));
    EXPECT_EQ("25%", Shown("A3"));
    EXPECT_EQ(CktDateUtilities::CurrentShortDateString().GetUTF8(), Shown("A4"));
    // 1234.5 * 2 = 2469, grouped by thousands. The symbol and decimal places of A1 do not travel
    // with its value into the formula.
    EXPECT_EQ("2,469", Shown("A5"));
    EXPECT_EQ("Division by zero", Shown("A6"));
    EXPECT_EQ("12 apples", Shown("A7"));
    // General numbers keep their digits.
    EXPECT_EQ("-1234567.89", Shown("A8"));
    EXPECT_EQ("0", Shown("A9"));
    // B9 was never filled: an empty cell shows nothing, unlike the stored 0 in A9.
    EXPECT_EQ("", Shown("B9"));
}

TEST(CktTableDataFormatsTest, EachFormatHasItsDetailsAndAppliesToWhatItShould)
{
    struct FormatCase {
        EktTableDataValueFormat format;
        std::vector<int> details;
        bool onlyNumbers;
    };
    const std::vector<FormatCase> cases = {
        {kTableDataValueFormatGeneral, {}, false},
        {kTableDataValueFormatNumber, {0, 1, 2}, true},
        {kTableDataValueFormatCurrency, {1, 2, 3, 4, 5}, true},
        {kTableDataValueFormatPercentage, {1}, true},
        {kTableDataValueFormatText, {}, false},
    };
    for (const FormatCase& c : cases) {
        const CktBusinessDataFormat* format = CktBusinessDataFormat::GetTableDataFormat(c.format);
        ASSERT_NE(nullptr, format);
        // Goes through each detail from 0 to 5, so a format that supports one too many fails just
        // like one that lacks some.
        for (int detail = 0; detail <= 5; ++detail) {
            const bool expected = std::find(c.details.begin(), c.details.end(), detail) != c.details.end();
            EXPECT_EQ(expected, format->SupportsDetail(detail)) << c.format << " " << detail;
        }
        EXPECT_TRUE(format->AppliesTo(true));
        // The argument says whether the value is a number. General and text apply to both kinds,
        // the other three to numbers alone.
        EXPECT_EQ(!c.onlyNumbers, format->AppliesTo(false));
    }
    // Values on either side of the known formats give null rather than a fallback to general, so a
    // caller has to check the result.
    EXPECT_EQ(nullptr, CktBusinessDataFormat::GetTableDataFormat(EktTableDataValueFormat(0)));
    EXPECT_EQ(nullptr, CktBusinessDataFormat::GetTableDataFormat(EktTableDataValueFormat(6)));
}

}  // namespace TableFormatResolverTest
}  // namespace ThoughtLoomTest
