// The elements of a table: cell ranges, the format ranges on their own (merging, detail
// formats, reading), the table font, the view data and the table group.
#include "CktCellBorderRange.h"
#include "CktCellDataFormatRange.h"
#include "CktCellFillColorRange.h"
#include "CktCellFontRange.h"
#include "CktCellRange.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktCurrencyFormat.h"
#include "CktNumberFormat.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTableFont.h"
#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using SktRect = std::array<uint32_t, 4>;

// Makes table elements on their own, outside a map, or reads them from text, so that ranges,
// formats and fonts can be checked without a whole document. What it makes is passed to Track.
class TableElementsTest : public TableTest {
protected:
    // The rectangle is given as top row, left column, bottom row and right column, with the last
    // row and column included: {2, 0, 3, 4} is rows 2 to 3 and columns 0 to 4. T needs a New that
    // takes the context, and a cell range.
    template <class T>
    T* MakeRange(const SktRect& rect)
    {
        T* range = T::New(m_pMapContext);
        Track(range);
        range->GetCellRange()->SetRange(rect[0], rect[1], rect[2], rect[3]);
        return range;
    }
    template <class T>
    T* Make()
    {
        T* element = T::New(m_pMapContext);
        Track(element);
        return element;
    }
    // A table read with only these ranges.
    CktTableBusinessDataProperty* ReadRanges(const std::string& ranges) { return ReadTable("", ranges); }
};

// A range missing even one edge counts as null and fails each comparison tried on it, whatever the
// other three edges say.
TEST_F(TableElementsTest, ACellRangeComparesOnlyWhenAllFourEdgesArePresent)
{
    CktCellRange* range = Make<CktCellRange>();
    range->m_cellRangeTopRow.SetValue(1);
    range->m_cellRangeLeftColumn.SetValue(1);
    range->m_cellRangeBottomRow.SetValue(1);
    EXPECT_TRUE(range->IsRangeNull());
    EXPECT_FALSE(range->ContainsCell(1, 1));
    // Asks for 0 at the right edge, which was never set, so that an absent edge cannot match by
    // way of a plain zero.
    EXPECT_FALSE(range->EqualsRange(1, 1, 1, 0));
    EXPECT_FALSE(range->IsContainedInRange(0, 0, 9, 9));

    // Both corners are the same cell, row 2 and column 3, so the range is one cell in size.
    range->SetRange(2, 3, 2, 3);
    struct Case {
        const char* m_name;
        std::function<bool(CktCellRange*)> m_test;
        bool m_expected;
    };
    // Edges are inclusive. The rectangle (0, 0, 2, 3) shares just its last cell with the range and
    // overlaps it, while (0, 4, 5, 6) starts at column 4, one past the range's column 3, and
    // misses it.
    const Case cases[] = {
        {"contains its cell", [](CktCellRange* r) { return r->ContainsCell(2, 3); }, true},
        {"contains no neighbour", [](CktCellRange* r) { return r->ContainsCell(2, 4); }, false},
        {"equals itself", [](CktCellRange* r) { return r->EqualsRange(2, 3, 2, 3); }, true},
        {"inside itself", [](CktCellRange* r) { return r->IsContainedInRange(2, 3, 2, 3); }, true},
        {"contains itself", [](CktCellRange* r) { return r->ContainsRange(2, 3, 2, 3); }, true},
        {"overlaps at a border", [](CktCellRange* r) { return r->OverlapsRange(0, 0, 2, 3); }, true},
        {"misses a rectangle beside it", [](CktCellRange* r) { return r->OverlapsRange(0, 4, 5, 6); }, false},
        {"lies inside a larger rectangle", [](CktCellRange* r) { return r->IsContainedInRange(0, 0, 5, 5); }, true},
        {"does not contain a larger rectangle", [](CktCellRange* r) { return r->ContainsRange(0, 0, 5, 5); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.m_expected, c.m_test(range)) << c.m_name;

    // The same cell was contained a moment ago; with the edges removed it no longer is.
    range->SetRangeNull();
    EXPECT_FALSE(range->ContainsCell(2, 3));
    // The two adjacent literals are joined by the language into one search text, CellRangeTopRow.
    EXPECT_EQ(std::string::npos, XmlText(range).find("CellRange"  "TopRow"));
}

// Two ranges may merge only if together they form a rectangle with one format throughout. The
// cases change one condition after another: length of the shared edge, overlap, contact, colour,
// kind of range and border lines.
TEST_F(TableElementsTest, RangesMergeWithANeighbourOfTheSameKindAndFormatSharingAWholeEdge)
{
    // The colours 1 and 2 matter only in being equal or different.
    const auto fill = [this](const SktRect& rect, uint32_t color) {
        auto* range = MakeRange<CktCellFillColorRange>(rect);
        range->SetFillColor(color);
        return range;
    };
    // Left, top and grid are the same in each border range, so the cases turn on the right and
    // bottom sides alone.
    const auto border = [this](const SktRect& rect, EktCellBorderType right, EktCellBorderType bottom) {
        auto* range = MakeRange<CktCellBorderRange>(rect);
        range->SetLeftBorder(kCellBorderTypeNone);
        range->SetTopBorder(kCellBorderTypeNone);
        range->SetRightBorder(right);
        range->SetBottomBorder(bottom);
        range->SetGrid(false);
        return range;
    };
    const EktCellBorderType none = kCellBorderTypeNone;
    const EktCellBorderType single = kCellBorderTypeSingleLine;
    struct Case {
        const char* m_name;
        // Held as the base type so that ranges of different kinds can be paired in one case.
        CktCellFormatRangeBase* m_first;
        CktCellFormatRangeBase* m_second;
        bool m_mergeable;
    };
    // In the first case both ranges span columns 0 to 4, and row 2 follows directly on row 1, so
    // they merge. If the second ends at column 3 the edges differ in length, and if the first
    // reaches row 2 they overlap. For borders, a line on the edge the two ranges share keeps them
    // apart, as it would end up inside the merged range; bottom lines of two ranges side by side
    // simply continue each other.
    const Case cases[] = {
        {"rows one above the other", fill({0, 0, 1, 4}, 1), fill({2, 0, 3, 4}, 1), true},
        {"columns side by side", fill({0, 0, 1, 1}, 1), fill({0, 2, 1, 4}, 1), true},
        {"edges of different length", fill({0, 0, 1, 4}, 1), fill({2, 0, 3, 3}, 1), false},
        {"the same rectangle", fill({0, 0, 1, 4}, 1), fill({0, 0, 1, 4}, 1), false},
        {"overlapping", fill({0, 0, 2, 4}, 1), fill({2, 0, 3, 4}, 1), false},
        {"touching at a corner", fill({0, 0, 1, 1}, 1), fill({2, 2, 3, 3}, 1), false},
        {"different colours", fill({0, 0, 1, 4}, 1), fill({2, 0, 3, 4}, 2), false},
        {"a fill and a value-format range", fill({0, 0, 1, 4}, 0), MakeRange<CktCellDataFormatRange>({2, 0, 3, 4}), false},
        {"borders above with a line between", border({0, 0, 0, 3}, none, single), border({1, 0, 1, 3}, none, none), false},
        {"borders beside with bottom lines", border({0, 0, 0, 1}, none, single), border({0, 2, 0, 3}, none, single), true},
        {"borders beside with a line between", border({0, 0, 0, 1}, single, single), border({0, 2, 0, 3}, none, single), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.m_mergeable, c.m_first->CanMergeWithRange(c.m_second)) << c.m_name;

    // Done after the loop, since merging changes the rectangle of the first range and the case
    // would no longer be the one described.
    CktCellFormatRangeBase* upper = cases[0].m_first;
    upper->MergeWithRange(cases[0].m_second);
    // Rows 0 to 1 joined with rows 2 to 3 over the same columns give (0, 0, 3, 4).
    EXPECT_TRUE(upper->GetCellRange()->EqualsRange(0, 0, 3, 4));
}

// A range has room for several detail formats, but only the one its Format names may remain, both
// after reading and after the format is changed.
TEST_F(TableElementsTest, AValueFormatRangeKeepsOnlyTheDetailFormatOfItsFormat)
{
    // Holds a number format and a currency format together, while Format names the number; the
    // currency format is dropped in reading.
    CktTableBusinessDataProperty* table = ReadRanges(
        "<ap:CellDataFormatRange Format=\"urn:corvane:Number\"><ap:NumberFormat DecimalPlaces=\"1\"/>"
        "<ap:CurrencyFormat CurrencySymbol=\"$\"/></ap:CellDataFormatRange>");
    ASSERT_NE(nullptr, table);
    CktCellDataFormatRange* read = table->m_cellDataFormatRanges.GetTypedElementsHead();
    EXPECT_FALSE(read->m_numberFormat.IsNull());
    EXPECT_TRUE(read->m_currencyFormat.IsNull());

    // Changing the format discards the number format at once, before anything asks for the new
    // one.
    read->SetFormat(kTableDataValueFormatCurrency);
    EXPECT_TRUE(read->m_numberFormat.IsNull());
    CktCellDataFormat* currency = read->GetDataFormat();
    ASSERT_NE(nullptr, currency);
    EXPECT_EQ(read->GetCurrencyFormat(), currency);
    // The dollar sign that was read does not come back: this is a new currency format without any
    // settings.
    EXPECT_TRUE(currency->IsEmpty());

    CktCellDataFormatRange* fresh = Make<CktCellDataFormatRange>();
    // With no format chosen there is no detail format to make, and null is a normal answer that
    // callers must expect.
    EXPECT_EQ(nullptr, fresh->GetDataFormat());
    // Text is a format without details, so the answer is null here as well and asking makes none
    // of the three.
    fresh->SetFormat(kTableDataValueFormatText);
    EXPECT_EQ(nullptr, fresh->GetDataFormat());
    EXPECT_EQ(std::string::npos, XmlText(fresh).find("Format>"));
    EXPECT_TRUE(fresh->m_numberFormat.IsNull() && fresh->m_currencyFormat.IsNull() && fresh->m_percentageFormat.IsNull());

    // Without "Format" the stored value still chooses.
    fresh->SetFormat(kTableDataValueFormatNumber);
    fresh->GetNumberFormat()->SetDecimalPlaces(2);
    // Removing the format also drops the number format with its two decimal places.
    fresh->SetFormatNull();
    EXPECT_TRUE(fresh->m_numberFormat.IsNull());
    // The removed format's stored value is still Number, so asking for the detail format yields a
    // number format again, now a fresh one.
    EXPECT_EQ(fresh->GetNumberFormat(), fresh->GetDataFormat());
    // Having an empty number format does not count as content.
    EXPECT_TRUE(fresh->IsEmpty());
    // False is still a setting, because presence decides.
    fresh->SetWrapText(false);
    EXPECT_FALSE(fresh->IsEmpty());
}

// Reading adds what an element leaves out, but does not replace texts it does not know.
TEST_F(TableElementsTest, ReadRangesGetTheirGridFlagAndKeepUnknownTexts)
{
    CktTableBusinessDataProperty* table = ReadRanges(
        "<ap:CellDataFormatRange Format=\"urn:corvane:Currency\"><ap:CurrencyFormat NegativeCurrencyRepresentation=\"urn:corvane:Odd\"/>"
        "</ap:CellDataFormatRange>"
        "<ap:CellBorderRange CellRightBorder=\"urn:corvane:CellBorderTypeNone\" CellBottomBorder=\"urn:corvane:Dotted\" "
        "CellLeftBorder=\"urn:corvane:CellBorderTypeNone\" CellTopBorder=\"urn:corvane:CellBorderTypeNone\"/>");
    ASSERT_NE(nullptr, table);
    CktCellBorderRange* border = table->m_cellBorderRanges.GetTypedElementsHead();
    // The text had no grid attribute, so the flag was put there by reading: present, and false.
    EXPECT_FALSE(border->m_cellGridBorder.IsNull());
    EXPECT_FALSE(border->IsGrid());
    // The unknown side reads as none.
    EXPECT_TRUE(border->IsBorderNone());
    // With the top side missing, the answer turns false although the other three still read as
    // none. An absent side is not the same as a side set to none.
    border->m_cellTopBorder.SetNull(true);
    EXPECT_FALSE(border->IsBorderNone());

    CktCurrencyFormat* currency = table->m_cellDataFormatRanges.GetTypedElementsHead()->GetCurrencyFormat();
    // An unknown text falls back to this value, which is not the first value that the new format
    // at the end of the test starts from.
    EXPECT_EQ(kNegativeCurrencyRepresentationSignSymbolNumber, currency->GetNegativeCurrencyFormat());
    // Both unknown texts come out unchanged although they read as fallback values, and the grid
    // flag that reading added is written with them.
    const std::string xml = TableXml(table);
    EXPECT_NE(std::string::npos, xml.find("NegativeCurrencyRepresentation=\"urn:corvane:Odd\""));
    EXPECT_NE(std::string::npos, xml.find("CellBottomBorder=\"urn:corvane:Dotted\""));
    EXPECT_NE(std::string::npos, xml.find("CellGridBorder=\"false\""));

    // A new currency format's representation starts at the first value.
    CktCurrencyFormat* fresh = Make<CktCurrencyFormat>();
    fresh->m_negativeCurrencyRepresentation.SetNull(false);
    EXPECT_EQ(kNegativeCurrencyRepresentationParenthesisSymbolNumber, fresh->GetNegativeCurrencyFormat());
}

TEST_F(TableElementsTest, AFontIsEmptyOnlyWithoutAnyAttribute)
{
    CktTableFont* font = Make<CktTableFont>();
    EXPECT_TRUE(font->IsEmpty());
    // Bold set to false is an attribute like any other: it is written, and the font is not empty
    // until it is removed.
    font->SetFontBold(false);
    EXPECT_FALSE(font->IsEmpty());
    EXPECT_NE(std::string::npos, XmlText(font).find("Bold=\"false\""));
    font->SetFontBoldNull();
    EXPECT_TRUE(font->IsEmpty());
    // Size zero is present too, so the check cannot be for a value other than zero.
    font->SetFontSize(0.0f);
    EXPECT_FALSE(font->IsEmpty());

    // The range has its rectangle from the start, yet is empty once the size is gone: only font
    // settings count, not the cells covered.
    CktCellFontRange* range = MakeRange<CktCellFontRange>({0, 0, 0, 0});
    range->SetFontSize(9.0f);
    EXPECT_FALSE(range->IsEmpty());
    range->SetFontSizeNull();
    EXPECT_TRUE(range->IsEmpty());
}

// For view data zero means the first row or column, which is also where reading starts, so a zero
// that is present says nothing new. This differs from fonts, where a zero counts as content.
TEST_F(TableElementsTest, ViewDataReadsAsTheFirstRowAndColumnAndIsEmptyAtZero)
{
    CktTableBusinessDataGroupProperty* group = Make<CktTableBusinessDataGroupProperty>();
    CktTableBusinessViewDataProperty* view = group->GetTableBusinessViewDataProperty();
    EXPECT_TRUE(view->IsEmpty());
    view->m_firstVisibleColumn.SetValue(3);
    EXPECT_FALSE(view->IsEmpty());
    // Both values are now present and zero, and the view data is empty all the same.
    view->m_firstVisibleColumn.SetValue(0);
    view->m_firstVisibleRow.SetValue(0);
    EXPECT_TRUE(view->IsEmpty());
    view->m_firstVisibleRow.SetValue(4);
    view->Empty();
    EXPECT_TRUE(view->IsEmpty());
    // Empty removes the value and does not set it to zero; IsEmpty alone could not tell the two
    // apart.
    EXPECT_TRUE(view->m_firstVisibleRow.IsNull());

}

TEST_F(TableElementsTest, TheTableGroupWritesItsChildrenInOrderAndEmptiesOnlyWhatItHas)
{
    CktTableBusinessDataGroupProperty* group = Make<CktTableBusinessDataGroupProperty>();
    // Called before the group has any children: it must not make a table just to empty it.
    group->Empty();
    EXPECT_FALSE(group->HasTableBusinessDataProperty());
    EXPECT_TRUE(group->IsMandatory());

    // Children stand in binding order whatever order they are made in.
    std::vector<CktXmlNode*> expected = {group->GetTableBusinessDataProperty()};
    expected.push_back(group->GetChartBusinessDataGroupProperty());
    expected.insert(expected.begin() + 1, group->GetTableBusinessViewDataProperty());
    std::vector<CktXmlNode*> children;
    // GetNextChild returns the child at pos and moves pos on, until it is null after the last one.
    for (POSITION pos = group->GetFirstChildPosition(); pos != nullptr;)
        children.push_back(group->GetNextChild(pos));
    EXPECT_EQ(expected, children);

    group->GetTableBusinessViewDataProperty()->m_firstVisibleRow.SetValue(2);
    // Gives the table a column, so that finding it empty later is the work of Empty.
    group->GetTableBusinessDataProperty()->AddColumn(CString(u"urn:c"), 0);

    group->Empty();
    EXPECT_TRUE(group->GetTableBusinessDataProperty()->IsEmpty());
    // The first visible row is still 2: emptying the group clears the table but leaves the view
    // data as it was.
    EXPECT_EQ(2u, group->GetTableBusinessViewDataProperty()->m_firstVisibleRow.GetValue());
}

}  // namespace
}  // namespace TlDataModelTest
