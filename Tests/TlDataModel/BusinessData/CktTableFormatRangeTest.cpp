// Formats of table cells by range: which range answers a cell, how setting a format on a
// rectangle changes the ranges, how borders between two cells are decided, and how ranges
// follow inserted, deleted and moved rows and columns.
#include "CktCellBorderRange.h"
#include "CktCellDataFormatRange.h"
#include "CktCellFillColorRange.h"
#include "CktCellFontRange.h"
#include "CktCellRange.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using SktRect = std::array<uint32_t, 4>;

// The helpers read whatever m_pTable points at, so a test that builds several tables must store
// the current one there before it calls them.
class TableFormatRangeTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        m_pTable = MakeTable();
    }

    // The fill ranges from the head: colour and rectangle.
    std::vector<std::pair<uint32_t, SktRect>> FillRanges() const
    {
        // The list runs from the head, where new ranges go, so the first entry is the newest
        // range. Tests rely on this order when they look at front() or compare the whole vector.
        // The loop has no increment because GetNextCellFillColorRange moves pos on.
        std::vector<std::pair<uint32_t, SktRect>> ranges;
        for (POSITION pos = m_pTable->GetCellFillColorRangesHeadPosition(); pos != nullptr;) {
            CktCellFillColorRange* range = m_pTable->GetNextCellFillColorRange(pos);
            SktRect rect{};
            range->GetCellRange()->GetRange(rect[0], rect[1], rect[2], rect[3]);
            ranges.emplace_back(range->m_color.GetValue(), rect);
        }
        return ranges;
    }
    // Finds a range again by its colour after its rectangle has changed. The first match from the
    // head is returned, so a test must give its ranges different colours; where one range is split
    // into several of the same colour, compare FillRanges instead. Four times 9999 means that no
    // range has the colour.
    SktRect FillRangeOf(uint32_t color) const
    {
        for (const auto& [rangeColor, rect] : FillRanges()) {
            if (rangeColor == color)
                return rect;
        }
        return {9999, 9999, 9999, 9999};
    }
    size_t BorderRangeCount() const
    {
        size_t count = 0;
        // The call in the body is needed for its effect on pos; the range it returns is dropped.
        for (POSITION pos = m_pTable->GetCellBorderRangesHeadPosition(); pos != nullptr; ++count)
            m_pTable->GetNextCellBorderRange(pos);
        return count;
    }
    // The bottom (or right) border of a cell: "single", "none" or "" without information.
    std::string Border(uint32_t row, uint32_t column, bool bottom = true) const
    {
        // The start value only keeps the variable defined. It is not read when the getter returns
        // false, so "no information" and "no line" stay apart as "" and "none".
        EktCellBorderType type = static_cast<EktCellBorderType>(0);
        const bool known = bottom ? m_pTable->GetCellBottomBorder(row, column, type) : m_pTable->GetCellRightBorder(row, column, type);
        if (!known)
            return "";
        // A known type other than the single line is reported as "none", so this helper cannot
        // tell further types apart.
        return type == kCellBorderTypeSingleLine ? "single" : "none";
    }

    CktTableBusinessDataProperty* m_pTable = nullptr;
};

TEST_F(TableFormatRangeTest, TheNewestRangeOverACellAnswersAndAnExactRectangleIsChangedInPlace)
{
    // Rectangles are given as top row, left column, bottom row, right column, both ends included.
    // The two ranges share rows and columns 2 to 3, so cell (3, 3) lies in both and cell (0, 0) in
    // the older one alone.
    m_pTable->SetCellFillColor(0, 0, 3, 3, 1);
    m_pTable->SetCellFillColor(2, 2, 5, 5, 2);
    uint32_t color = 77;
    EXPECT_TRUE(m_pTable->GetCellFillColor(0, 0, color));
    EXPECT_EQ(1u, color);
    EXPECT_TRUE(m_pTable->GetCellFillColor(3, 3, color));
    EXPECT_EQ(2u, color);
    // Put back to 77 so that the check after the failed lookup shows that the output argument is
    // left untouched when no range covers the cell.
    color = 77;
    EXPECT_FALSE(m_pTable->GetCellFillColor(6, 0, color));
    EXPECT_EQ(77u, color);

    // The older range takes the new colour where it is; the newer still wins where it covers.
    m_pTable->SetCellFillColor(0, 0, 3, 3, 3);
    // Still two ranges: the setter found the exact rectangle and changed it without moving it to
    // the head. Had it moved, cell (3, 3) would now answer 3 instead of 2.
    EXPECT_EQ(2u, FillRanges().size());
    EXPECT_TRUE(m_pTable->GetCellFillColor(1, 1, color));
    EXPECT_EQ(3u, color);
    EXPECT_TRUE(m_pTable->GetCellFillColor(3, 3, color));
    EXPECT_EQ(2u, color);

    // A rectangle over both: the contained newer range goes, the older one only overlaps.
    m_pTable->SetCellFillColor(2, 2, 6, 6, 4);
    // Rows and columns 2 to 5 lie wholly inside 2 to 6, so colour 2 is gone. The range from 0 to 3
    // reaches outside and stays, which makes one removed, one added and two in the list.
    EXPECT_EQ((SktRect{9999, 9999, 9999, 9999}), FillRangeOf(2));
    EXPECT_EQ(2u, FillRanges().size());
    EXPECT_EQ(4u, FillRanges().front().first);
}

TEST_F(TableFormatRangeTest, ARangeInsideTheRectangleLosesOnlyTheSettingAndGoesWhenEmpty)
{
    // The range at (1, 1) holds bold alone, while the one at (2, 2) holds bold and italic. Setting
    // bold over 0 to 5 takes bold from both: the first is left with nothing and is removed, the
    // second lives on for its italic. With the new range that makes two.
    m_pTable->SetCellFontBold(1, 1, 1, 1, true);
    m_pTable->SetCellFontBold(2, 2, 2, 2, false);
    m_pTable->SetCellFontItalic(2, 2, 2, 2, true);
    m_pTable->SetCellFontBold(0, 0, 5, 5, true);
    bool bold = false;
    bool italic = false;
    EXPECT_TRUE(m_pTable->GetCellFontBold(2, 2, bold));
    EXPECT_TRUE(bold);
    // The newest range over the cell has no italic setting, so the lookup goes on to the older
    // range, which still has it.
    EXPECT_TRUE(m_pTable->GetCellFontItalic(2, 2, italic));
    EXPECT_TRUE(italic);
    size_t ranges = 0;
    for (POSITION pos = m_pTable->m_cellFontRanges.GetHeadPosition(); pos != nullptr; ++ranges) {
        CktCellFontRange* range = m_pTable->m_cellFontRanges.GetNextTypedElement(pos);
        EXPECT_FALSE(range->IsEmpty());
    }
    EXPECT_EQ(2u, ranges);
}

TEST_F(TableFormatRangeTest, ValueFormatDetailsComeFromTheNewestFormatThatHoldsThem)
{
    m_pTable->SetCellFormat(0, 0, 1, 1, kTableDataValueFormatCurrency);
    m_pTable->SetCellCurrencySymbol(0, 0, 1, 1, CString(u"EUR"));
    m_pTable->SetCellNegativeCurrencyFormat(0, 0, 1, 1, static_cast<EktNegativeCurrencyRepresentation>(9));
    // This newer number format covers cell (0, 0) alone. Cell (1, 1) is still answered by the
    // currency range, which was given no decimal places; that is why the last lookup of the test
    // fails.
    m_pTable->SetCellFormat(0, 0, 0, 0, kTableDataValueFormatNumber);
    m_pTable->SetCellDecimalPlaces(0, 0, 0, 0, 2);

    uint32_t places = 0;
    CString symbol;
    EktNegativeCurrencyRepresentation negative = static_cast<EktNegativeCurrencyRepresentation>(0);
    EktTableDataValueFormat format = kTableDataValueFormatGeneral;
    EXPECT_TRUE(m_pTable->GetCellDecimalPlaces(0, 0, places));
    EXPECT_EQ(2u, places);
    EXPECT_TRUE(m_pTable->GetCellFormat(0, 0, format));
    EXPECT_EQ(kTableDataValueFormatNumber, format);
    // The number format has no symbol: the older currency range answers.
    EXPECT_TRUE(m_pTable->GetCellCurrencySymbol(0, 0, symbol));
    EXPECT_EQ(CString(u"EUR"), symbol);
    // Cell (1, 1) lies outside the number range, so the currency range answers directly with the
    // value 9 that was stored.
    EXPECT_TRUE(m_pTable->GetCellNegativeCurrencyFormat(1, 1, negative));
    EXPECT_EQ(9, negative);
    EXPECT_FALSE(m_pTable->GetCellDecimalPlaces(1, 1, places));
}

TEST_F(TableFormatRangeTest, ADetailSetterChangesNothingWithoutAnExactRangeThatHasANumberFormat)
{
    // Creates a range on the exact rectangle 0 to 2 that has a wrap setting but no number format.
    // Setters aimed at this rectangle find a range without a format; those aimed at (0, 0, 1, 1)
    // and (5, 5, 6, 6) find no exact range.
    m_pTable->SetCellWrapText(0, 0, 2, 2, true);
    const std::string before = TableXml(m_pTable);
    const std::function<void()> setters[] = {
        [this] { m_pTable->SetCellDecimalPlaces(0, 0, 2, 2, 3); },
        [this] { m_pTable->SetCellThousandsSeparator(0, 0, 2, 2, true); },
        [this] { m_pTable->SetCellCurrencySymbol(0, 0, 1, 1, CString(u"$")); },
        [this] { m_pTable->SetCellPositiveCurrencyFormat(5, 5, 6, 6, kPositiveCurrencyRepresentationNumberSymbol); },
        [this] { m_pTable->SetCellNegativeNumberRepresentation(0, 0, 2, 2, kNegativeNumberRepresentationRedParenthesis); },
    };
    // The setters run one after another on the same table and are compared with the same starting
    // text, so a change made by one of them would also fail the checks after it.
    for (const auto& set : setters) {
        set();
        EXPECT_EQ(before, TableXml(m_pTable));
    }
    // Once the same rectangle has a number format, the call that did nothing before takes effect.
    // The format must therefore be set before its details.
    m_pTable->SetCellFormat(0, 0, 2, 2, kTableDataValueFormatPercentage);
    m_pTable->SetCellDecimalPlaces(0, 0, 2, 2, 3);
    uint32_t places = 0;
    EXPECT_TRUE(m_pTable->GetCellDecimalPlaces(2, 2, places));
    EXPECT_EQ(3u, places);
    EXPECT_NE(std::string::npos, TableXml(m_pTable).find("<ap:PercentageFormat DecimalPlaces=\"3\"/>"));
}

TEST_F(TableFormatRangeTest, TheBorderBetweenTwoCellsIsDecidedFromTheRangesOverEither)
{
    struct Case {
        const char* m_name;
        std::function<void(CktTableBusinessDataProperty*)> m_build;
        std::string m_bottomOfTopLeftCell;
    };
    // The line under test lies between rows 0 and 1 of column 0, and later calls make newer
    // ranges. A grid over either cell draws it. A bottom side counts where its range ends at row
    // 0, so a range over rows 0 to 1 says nothing about it; a top side counts where its range
    // starts at row 1. A none range on one side of the line gives way to an older line.
    const Case cases[] = {
        {"no range", [](CktTableBusinessDataProperty*) {}, ""},
        {"grid over the cell", [](CktTableBusinessDataProperty* t) { t->SetCellBorderGrid(0, 0, 0, 0); }, "single"},
        {"grid over the cell below", [](CktTableBusinessDataProperty* t) { t->SetCellBorderGrid(1, 0, 1, 0); }, "single"},
        {"single bottom side at the line",
         [](CktTableBusinessDataProperty* t) { t->SetCellBottomBorder(0, 0, 0, 0, kCellBorderTypeSingleLine); }, "single"},
        {"single bottom side below the line",
         [](CktTableBusinessDataProperty* t) { t->SetCellBottomBorder(0, 0, 1, 0, kCellBorderTypeSingleLine); }, ""},
        {"single top side of the cell below",
         [](CktTableBusinessDataProperty* t) { t->SetCellTopBorder(1, 0, 3, 0, kCellBorderTypeSingleLine); }, "single"},
        {"a newer none side does not stop the walk",
         [](CktTableBusinessDataProperty* t) {
             // The none side is newer and is met first, yet the older single side behind it still
             // decides.
             t->SetCellBottomBorder(0, 0, 0, 0, kCellBorderTypeSingleLine);
             t->SetCellTopBorder(1, 0, 1, 0, kCellBorderTypeNone);
         },
         "single"},
        {"none range ending at the line", [](CktTableBusinessDataProperty* t) { t->SetCellBorderNone(0, 0, 0, 0); }, "none"},
        {"none range at the line over an older grid below",
         [](CktTableBusinessDataProperty* t) {
             // The none range covers row 0 alone and so touches the line from one side. The search
             // goes on and finds the grid over rows 1 to 2.
             t->SetCellBorderGrid(1, 0, 2, 0);
             t->SetCellBorderNone(0, 0, 0, 0);
         },
         "single"},
        {"none range across the line over an older grid",
         [](CktTableBusinessDataProperty* t) {
             // The none range covers rows 0 to 2, so both cells at the line are inside it. That
             // settles the answer before the older grid is reached.
             t->SetCellBorderGrid(0, 0, 5, 0);
             t->SetCellBorderNone(0, 0, 2, 0);
         },
         "none"},
        {"none range below the line over an older single bottom side",
         [](CktTableBusinessDataProperty* t) {
             t->SetCellBottomBorder(0, 0, 0, 0, kCellBorderTypeSingleLine);
             t->SetCellBorderNone(1, 0, 1, 0);
         },
         "single"},
        {"none range below the line over an older grid over the cell",
         [](CktTableBusinessDataProperty* t) {
             t->SetCellBorderGrid(0, 0, 0, 0);
             t->SetCellBorderNone(1, 0, 1, 0);
         },
         "single"},
        {"none range below the line alone", [](CktTableBusinessDataProperty* t) { t->SetCellBorderNone(1, 0, 1, 0); }, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        CktTableBusinessDataProperty* table = MakeTable();
        // Border reads the member, so it must point at the table of this case. A new table for
        // each case keeps ranges from reaching the next one.
        m_pTable = table;
        c.m_build(table);
        EXPECT_EQ(c.m_bottomOfTopLeftCell, Border(0, 0));
    }
}

TEST_F(TableFormatRangeTest, TheRightBorderLooksAtColumnsAsTheBottomBorderAtRows)
{
    m_pTable->SetCellRightBorder(0, 0, 0, 0, kCellBorderTypeSingleLine);
    EXPECT_EQ("single", Border(0, 0, false));
    // The range holds a right side and nothing else, so the bottom border of the same cell stays
    // without information.
    EXPECT_EQ("", Border(0, 0, true));
    // The none range lies in column 1, to the right of the line. In row 0 the older single side
    // still wins; in row 2 there is no other range at the line, so the answer is "none".
    m_pTable->SetCellBorderNone(0, 1, 4, 1);
    EXPECT_EQ("single", Border(0, 0, false));
    EXPECT_EQ("none", Border(2, 0, false));
}

TEST_F(TableFormatRangeTest, GridAndSideSettersReplaceOnlyWhatTheirRulesSay)
{
    m_pTable->SetCellBorderGrid(0, 0, 3, 3);
    m_pTable->SetCellTopBorder(1, 1, 1, 1, kCellBorderTypeSingleLine);
    m_pTable->SetCellTopBorder(5, 5, 5, 5, kCellBorderTypeSingleLine);
    // The grid on the old rectangle removes the side-only range inside it, met before it.
    m_pTable->SetCellBorderGrid(0, 0, 3, 3);
    EXPECT_EQ(2u, BorderRangeCount());

    // A side never goes onto a grid range: a new range at the head takes it.
    m_pTable->SetCellBottomBorder(0, 0, 3, 3, kCellBorderTypeNone);
    EXPECT_EQ(3u, BorderRangeCount());
    POSITION pos = m_pTable->GetCellBorderRangesHeadPosition();
    // The pointer is kept on purpose: after SetCellBorderNone it is asked again, which shows that
    // the same range object was changed and not replaced.
    CktCellBorderRange* head = m_pTable->GetNextCellBorderRange(pos);
    EXPECT_FALSE(head->IsGrid());
    EXPECT_EQ(kCellBorderTypeNone, head->m_cellBottomBorder.GetValue());
    EXPECT_TRUE(head->m_cellTopBorder.IsNull());

    // None on the same rectangle: the head range (exact) becomes a none range.
    m_pTable->SetCellBorderNone(0, 0, 3, 3);
    // The count stays at three because the older grid on the same rectangle is left in the list
    // behind the new none range.
    EXPECT_EQ(3u, BorderRangeCount());
    EXPECT_TRUE(head->IsBorderNone());
    // From the oldest: the grid range, then the side range outside the rectangle.
    pos = m_pTable->GetCellBorderRangesTailPosition();
    CktCellBorderRange* oldest = m_pTable->GetPreviousCellBorderRange(pos);
    EXPECT_TRUE(oldest->IsGrid());
    EXPECT_TRUE(oldest->GetCellRange()->EqualsRange(0, 0, 3, 3));
    EXPECT_TRUE(m_pTable->GetPreviousCellBorderRange(pos)->GetCellRange()->EqualsRange(5, 5, 5, 5));
}

TEST_F(TableFormatRangeTest, DeletingAndInsertingRowsMovesShrinksAndDropsRanges)
{
    struct Case {
        SktRect m_before;
        SktRect m_afterDelete;  // rows 2 to 4 deleted
        SktRect m_afterInsert;  // 2 rows inserted at 5
    };
    const SktRect gone{9999, 9999, 9999, 9999};
    // Worked example for rows 3 to 9: deleting rows 2 to 4 takes away rows 3 and 4, and the
    // remaining 5 to 9 move up by three to 2 to 6. Inserting two rows at 5 falls inside the range,
    // so only its end moves, to 11. For rows 5 to 8 the insertion is at the first row, so the
    // whole range moves to 7 to 10 instead of growing.
    const Case cases[] = {
        {{3, 0, 4, 0}, gone, {3, 0, 4, 0}},
        {{1, 0, 6, 0}, {1, 0, 3, 0}, {1, 0, 8, 0}},
        {{5, 0, 8, 0}, {2, 0, 5, 0}, {7, 0, 10, 0}},
        {{3, 0, 9, 0}, {2, 0, 6, 0}, {3, 0, 11, 0}},
        {{4, 0, 6, 0}, {2, 0, 3, 0}, {4, 0, 8, 0}},
        {{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
    };
    for (bool deleting : {true, false}) {
        m_pTable = MakeTable();
        // The colours count up from 1 in the order of the cases and serve as names by which the
        // ranges are found again.
        uint32_t color = 1;
        for (const Case& c : cases) {
            // The ranges are built by hand because SetCellFillColor would remove a range inside a
            // newer one: rows 3 to 4 would be lost as soon as rows 1 to 6 were set.
            CktCellFillColorRange* range = CktCellFillColorRange::New(m_pMapContext);
            range->SetFillColor(color++);
            range->GetCellRange()->SetRange(c.m_before[0], c.m_before[1], c.m_before[2], c.m_before[3]);
            m_pTable->AddCellFillColorRange(range);
        }
        if (deleting)
            m_pTable->AdjustRangesForDeleteRow(2, 3);
        else
            m_pTable->AdjustRangesForInsertRow(5, 2);
        color = 1;
        for (const Case& c : cases)
            EXPECT_EQ(deleting ? c.m_afterDelete : c.m_afterInsert, FillRangeOf(color++)) << (deleting ? "delete " : "insert ") << color - 1;
    }
}

TEST_F(TableFormatRangeTest, ColumnsAndChartRangesFollowTooAndAVanishedChartRangeStaysNull)
{
    m_pTable->SetCellFillColor(0, 1, 0, 6, 1);
    m_pTable->GetChartCellRange()->SetRange(0, 2, 3, 3);
    m_pTable->GetChartXAxisLabelsRange()->SetRange(0, 5, 0, 7);
    // Columns 2 and 3 go. The fill over 1 to 6 shrinks to 1 to 4, the labels move from 5 to 7 down
    // to 3 to 5, and the chart range over 2 to 3 has nothing left.
    m_pTable->AdjustRangesForDeleteColumn(2, 2);
    EXPECT_EQ((SktRect{0, 1, 0, 4}), FillRangeOf(1));
    // The chart range element itself stays in the table; what it loses is its rectangle.
    ASSERT_FALSE(m_pTable->m_chartDataRange.IsNull());
    EXPECT_TRUE(m_pTable->IsChartCellRangeEmpty());
    EXPECT_TRUE(m_pTable->GetChartXAxisLabelsRange()->EqualsRange(0, 3, 0, 5));
    m_pTable->AdjustRangesForInsertColumn(0, 1);
    EXPECT_TRUE(m_pTable->GetChartXAxisLabelsRange()->EqualsRange(0, 4, 0, 6));
    // Deleting nothing changes nothing.
    EXPECT_FALSE(m_pTable->AdjustCellRangeForDeleteRow(m_pTable->GetChartXAxisLabelsRange(), 0, 0));
    EXPECT_TRUE(m_pTable->GetChartXAxisLabelsRange()->EqualsRange(0, 4, 0, 6));
}

TEST_F(TableFormatRangeTest, MovingARowSplitsTheRangesOverItOnce)
{
    CktRow* row = m_pTable->AddRow(CString(u"urn:r3"), 3);
    m_pTable->SetCellFillColor(0, 0, 9, 0, 2);
    m_pTable->SetCellFillColor(1, 0, 5, 0, 1);
    m_pTable->SetCellBorderGrid(1, 0, 5, 0);
    CktTableBusinessDataProperty::CktHandledRanges handled;
    // The row still has index 3 here: the ranges are adjusted first, and the index is set
    // afterwards. The call needs the old index to know where to split.
    m_pTable->AdjustFormatRangesForRowMove(row, 7, handled, 9);
    // The range over rows 1 to 5 becomes 1 to 2, 4 to 5 and the moved row at 7, in the old place
    // ahead of colour 2. The range over rows 0 to 9 holds both the old and the new position and
    // stays whole.
    const std::vector<std::pair<uint32_t, SktRect>> expected = {
        {1, {1, 0, 2, 0}}, {1, {4, 0, 5, 0}}, {1, {7, 0, 7, 0}}, {2, {0, 0, 9, 0}}};
    EXPECT_EQ(expected, FillRanges());
    ASSERT_EQ(1u, handled.GetCount());
    // The border range over rows 1 to 5 is not split by the move, unlike the fill range on the
    // same rectangle.
    EXPECT_EQ(1u, BorderRangeCount());

    // The one-row piece is not split again.
    m_pTable->SetRowIndex(row, 7);
    // The same handled list is passed on, so that both moves share what has been dealt with.
    m_pTable->AdjustFormatRangesForRowMove(row, 1, handled, 9);
    EXPECT_EQ(expected, FillRanges());
}

}  // namespace
}  // namespace TlDataModelTest
