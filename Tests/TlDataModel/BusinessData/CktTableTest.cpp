// The table of a topic: reading with its settings and maps, rows, columns, cells and formula
// cells, emptiness, emptying and copying.
#include "CktCell.h"
#include "CktCellFillColorRange.h"
#include "CktCellFormula.h"
#include "CktCellRange.h"
#include "CktCellValue.h"
#include "CktColumn.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

class TableStructureTest : public TableTest {
protected:
    // Gives the texts in the order of the formula list, so a comparison checks the position of a
    // formula as well as its content. GetNextFormulaCell moves pos on, which is why the loop has
    // no increment.
    static std::vector<std::string> FormulaTexts(CktTableBusinessDataProperty* table)
    {
        std::vector<std::string> texts;
        for (POSITION pos = table->GetFormulaCellHeadPosition(); pos != nullptr;)
            texts.push_back(Utf8Of(table->GetNextFormulaCell(pos)->GetCellFormula()->GetFormula()));
        return texts;
    }
};

// Column c1 has two cells in the first row, and only the second has a formula element, with an
// empty text. The rows come before the columns they name, so cells are read while the table has no
// columns yet.
const char* const TableWithFormulas =
    "<ap:Row Index=\"0\" RowUri=\"urn:r0\">"
    "<ap:Cell ColumnUri=\"urn:c0\"><ap:CellValue Number=\"2\" Type=\"urn:corvane:Number\"/><ap:CellFormula CellFormula=\"=1+1\"/></ap:Cell>"
    "<ap:Cell ColumnUri=\"urn:c1\"><ap:CellValue Text=\"a\"/></ap:Cell>"
    "<ap:Cell ColumnUri=\"urn:c1\"><ap:CellValue Text=\"b\"/><ap:CellFormula CellFormula=\"\"/></ap:Cell>"
    "</ap:Row>"
    "<ap:Row Index=\"1\" RowUri=\"urn:r1\"><ap:Cell ColumnUri=\"urn:c0\"><ap:CellFormula CellFormula=\"=A1*3\"/></ap:Cell></ap:Row>"
    "<ap:Column Index=\"0\" ColumnUri=\"urn:c0\"/><ap:Column Index=\"1\" ColumnUri=\"urn:c1\"/>";

TEST_F(TableStructureTest, AReadTableFindsRowsColumnsCellsAndFormulaCellsWithoutARebuild)
{
    // The first argument is attribute text for the table element, the second its child elements.
    CktTableBusinessDataProperty* table = ReadTable("", TableWithFormulas);
    ASSERT_NE(nullptr, table);
    CktRow* first = table->GetRow(0u);
    ASSERT_NE(nullptr, first);
    // The index and the URI lead to the same row object, so both ways of looking up are ready
    // straight after reading.
    EXPECT_EQ(first, table->GetRow(CString(u"urn:r0")));
    EXPECT_EQ(CString(u"urn:c1"), table->GetColumn(1u)->GetColumnUri());
    // Two cells of one column stay in the row; the later one is found.
    EXPECT_EQ(3u, first->GetCellCount());
    EXPECT_EQ(CString(u"b"), first->GetCell(CString(u"urn:c1"))->GetCellValue()->m_text.GetValue());
    EXPECT_EQ(nullptr, first->GetCell(CString(u"urn:c9")));
    // An empty formula text is a formula.
    EXPECT_EQ((std::vector<std::string>{"=1+1", "", "=A1*3"}), FormulaTexts(table));
}

TEST_F(TableStructureTest, AReadTableHasItsSixSettingsAndWritesThemBack)
{
    // Only two attributes are given. The remaining flags checked below must come from the defaults
    // that reading puts in.
    CktTableBusinessDataProperty* table = ReadTable("NumberOfRows=\"3\" SortRow=\"false\"", "");
    ASSERT_NE(nullptr, table);
    EXPECT_FALSE(table->m_sortRow.GetValue());
    // The loop goes over addresses so that the properties of the table itself are looked at. These
    // four get true when the attribute is missing, whereas the chart view flag gets false.
    for (const auto* flag : {&table->m_sortColumn, &table->m_enableRowHeader, &table->m_enableColumnHeader,
                             &table->m_chartXAxisLabelsRangeAutoGenerate}) {
        EXPECT_FALSE(flag->IsNull());
        EXPECT_TRUE(flag->GetValue());
    }
    EXPECT_FALSE(table->m_isTableChartView.IsNull());
    EXPECT_FALSE(table->m_isTableChartView.GetValue());
    // Settings without such a default stay null when the input does not give them, and a null
    // setting is not written.
    EXPECT_TRUE(table->m_numberOfColumns.IsNull());
    EXPECT_TRUE(table->m_alternateRowColor.IsNull());
    EXPECT_TRUE(table->m_rowHeadersWidth.IsNull());
    const std::string xml = TableXml(table);
    // Five of these attributes were not in the input, so reading and writing a table makes its
    // defaults explicit in the text.
    for (const char* written : {"NumberOfRows=\"3\"", "SortRow=\"false\"", "SortColumn=\"true\"", "EnableRowHeader=\"true\"",
                                "EnableColumnHeader=\"true\"", "IsTableChartView=\"false\"", "ChartXAxisLabelsRangeAutoGenerate=\"true\""})
        EXPECT_NE(std::string::npos, xml.find(written)) << written;
    EXPECT_EQ(std::string::npos, xml.find("NumberOfColumns"));
}

TEST_F(TableStructureTest, ACellValueReadsItsTypeAndKeepsAnUnknownText)
{
    struct Case {
        const char* m_attributes;
        EktTableDataValueType m_type;
        const char* m_written;
    };
    // A value without a type reads as text even when it holds a number; the type is not worked out
    // from the content. The last type is not known to the reader: it also counts as text in
    // memory, but its own text is written back, so saving does not lose it.
    const Case cases[] = {
        {"Number=\"4.5\"", kTableDataValueTypeText, "Type=\"urn:corvane:Text\""},
        {"Type=\"urn:corvane:Number\"", kTableDataValueTypeNumber, "Type=\"urn:corvane:Number\""},
        {"Type=\"urn:corvane:Text\"", kTableDataValueTypeText, "Type=\"urn:corvane:Text\""},
        {"Type=\"urn:corvane:Date\"", kTableDataValueTypeText, "Type=\"urn:corvane:Date\""},
    };
    for (const Case& c : cases) {
        CktTableBusinessDataProperty* table = ReadTable(
            "", std::string("<ap:Row Index=\"0\" RowUri=\"urn:r\"><ap:Cell ColumnUri=\"urn:c\"><ap:CellValue ") + c.m_attributes
                    + "/></ap:Cell></ap:Row>");
        ASSERT_NE(nullptr, table);
        CktCellValue* value = table->GetRow(0u)->GetCell(CString(u"urn:c"))->GetCellValue();
        EXPECT_FALSE(value->m_type.IsNull()) << c.m_attributes;
        EXPECT_EQ(c.m_type, value->m_type.GetValue()) << c.m_attributes;
        EXPECT_NE(std::string::npos, TableXml(table).find(c.m_written)) << c.m_attributes;
    }
}

TEST_F(TableStructureTest, RowsAreAddedRemovedAndReindexedThroughTheirMaps)
{
    CktTableBusinessDataProperty* table = MakeTable();
    std::vector<CktRow*> rows;
    for (uint32_t index = 0; index < 5; ++index)
        rows.push_back(table->AddRow(CString(("urn:row" + std::to_string(index)).c_str()), index));
    // A second row with a URI in use: both stay, the maps name the newer.
    CktRow* again = table->AddRow(CString(u"urn:row4"), 4);
    EXPECT_EQ(6u, table->GetRowCount());
    EXPECT_EQ(again, table->GetRow(CString(u"urn:row4")));
    EXPECT_EQ(again, table->GetRow(4u));

    // Removing a row leaves a gap at its index: the other rows are not renumbered, and row 2 still
    // answers at 2.
    table->RemoveRow(rows[3]);
    EXPECT_EQ(nullptr, table->GetRow(3u));
    EXPECT_EQ(rows[2], table->GetRow(2u));
    EXPECT_EQ(2u, rows[2]->GetIndex());

    // A row of another table is left alone.
    CktTableBusinessDataProperty* other = MakeTable();
    CktRow* foreign = other->AddRow(CString(u"urn:x"), 0);
    table->RemoveRow(foreign);
    EXPECT_EQ(foreign, other->GetRow(0u));

    // Index 3 is free since the removal above. The old entry has to go along with the new one
    // being made, and the row's own index has to agree, or lookups and rows would tell different
    // stories.
    table->SetRowIndex(2u, 3u);
    EXPECT_EQ(nullptr, table->GetRow(2u));
    EXPECT_EQ(rows[2], table->GetRow(3u));
    EXPECT_EQ(3u, rows[2]->GetIndex());
    // The same change, addressed by the row itself instead of its old index.
    table->SetRowIndex(rows[0], 7u);
    EXPECT_EQ(nullptr, table->GetRow(0u));
    EXPECT_EQ(rows[0], table->GetRow(7u));
    // Nothing has the old index: nothing happens.
    table->SetRowIndex(2u, 9u);
    EXPECT_EQ(nullptr, table->GetRow(9u));

    CktColumn* column = table->AddColumn(CString(u"urn:col"), 0);
    // The column is moved before it is removed, so the removal has to clear the entry at the
    // current index 2 and not the one it was added with.
    table->SetColumnIndex(column, 2u);
    EXPECT_EQ(column, table->GetColumn(2u));
    table->RemoveColumn(column);
    EXPECT_EQ(nullptr, table->GetColumn(2u));
    EXPECT_EQ(nullptr, table->GetColumn(CString(u"urn:col")));
}

TEST_F(TableStructureTest, TheFormulaListFollowsSetCellFormulaAndRemovalThroughTheTable)
{
    CktTableBusinessDataProperty* table = MakeTable();
    CktRow* row = table->AddRow(CString(u"urn:r"), 0);
    CktCell* first = row->AddCell(CString(u"urn:a"));
    CktCell* second = row->AddCell(CString(u"urn:b"));
    table->SetCellFormula(first, CString(u"=1"));
    table->SetCellFormula(second, CString(u"=2"));
    // The cell is already in the list, so its new text shows up in the old place: "=3" stays
    // before "=2", and the cell is not entered twice.
    table->SetCellFormula(first, CString(u"=3"));
    EXPECT_EQ((std::vector<std::string>{"=3", "=2"}), FormulaTexts(table));

    // Clearing leaves an empty formula element.
    table->SetCellFormula(first, CString());
    EXPECT_EQ((std::vector<std::string>{"=2"}), FormulaTexts(table));
    ASSERT_NE(nullptr, first->FindCellFormula());
    EXPECT_TRUE(first->FindCellFormula()->IsEmpty());
    EXPECT_FALSE(first->HasCellFormula());
    EXPECT_NE(std::string::npos, TableXml(table).find("<ap:CellFormula/>"));

    // Through the row the list is not told; through the table it is.
    table->SetCellFormula(first, CString(u"=4"));
    // The row removes the cell, but the table's list still counts it. Code that takes this way
    // must call UpdateFormulaCells afterwards to rebuild the list from the cells that are left.
    row->RemoveCellInternal(first);
    EXPECT_EQ(2u, table->GetFormulaCellCount());
    table->UpdateFormulaCells();
    table->RemoveCell(row, second);
    // Zero needs both steps: the rebuild drops the first cell, from two to one, and RemoveCell
    // drops the second.
    EXPECT_EQ(0u, table->GetFormulaCellCount());
    EXPECT_EQ(0u, row->GetCellCount());
}

TEST_F(TableStructureTest, CellsAndRowsAreEmptyOnlyWithoutContent)
{
    CktTableBusinessDataProperty* table = MakeTable();
    // This row is made without a table, so it has neither index nor URI. The row added to the
    // table below has both and is not empty even before it gets a cell.
    CktRow* row = CktRow::New(m_pMapContext);
    Track(row);
    EXPECT_TRUE(row->IsEmpty());
    CktRow* indexed = table->AddRow(CString(u"urn:r"), 0);
    EXPECT_FALSE(indexed->IsEmpty());

    CktCell* cell = indexed->AddCell(CString(u"urn:c"));
    EXPECT_TRUE(cell->IsEmpty());
    // Asking for the formula does not give the cell content, since a formula without text does not
    // count.
    cell->GetCellFormula();
    EXPECT_TRUE(cell->IsEmpty());
    EXPECT_FALSE(cell->HasCellFormula());
    // Asking for the value does: it comes with a type, which counts as content until it is set to
    // null. Code that only wants to look must bear in mind that this getter can turn an empty cell
    // into a filled one.
    CktCellValue* value = cell->GetCellValue();
    EXPECT_FALSE(cell->IsEmpty());
    value->SetTypeNull();
    EXPECT_TRUE(cell->IsEmpty());
    value->SetNumber(1.5);
    EXPECT_FALSE(cell->IsEmpty());
    // The number is taken out before the comment is set, so it cannot be what keeps the cell from
    // being empty.
    value->SetNumberNull();
    cell->SetComment(CString(u"note"));
    EXPECT_FALSE(cell->IsEmpty());
}

TEST_F(TableStructureTest, EmptinessLooksAtContentAndAtSettingsOtherThanTheirDefaults)
{
    struct Case {
        const char* m_name;
        std::function<void(CktTableBusinessDataProperty*)> m_change;
        bool m_empty;
    };
    // A setting equal to its default counts as empty: true for the row header, false for the chart
    // view, zero for row count and width. A width that is not a number compares unequal to zero
    // and so counts as content. The alternate colour has no such default, and even the value 0 is
    // content. Asking for a chart range adds nothing until it has a rectangle.
    const Case cases[] = {
        {"new", [](CktTableBusinessDataProperty*) {}, true},
        {"row header on", [](CktTableBusinessDataProperty* t) { t->m_enableRowHeader.SetValue(true); }, true},
        {"row header off", [](CktTableBusinessDataProperty* t) { t->m_enableRowHeader.SetValue(false); }, false},
        {"chart view off", [](CktTableBusinessDataProperty* t) { t->m_isTableChartView.SetValue(false); }, true},
        {"chart view on", [](CktTableBusinessDataProperty* t) { t->m_isTableChartView.SetValue(true); }, false},
        {"no rows", [](CktTableBusinessDataProperty* t) { t->m_numberOfRows.SetValue(0); }, true},
        {"three rows", [](CktTableBusinessDataProperty* t) { t->m_numberOfRows.SetValue(3); }, false},
        {"width zero", [](CktTableBusinessDataProperty* t) { t->m_rowHeadersWidth.SetValue(0.0f); }, true},
        {"width not a number", [](CktTableBusinessDataProperty* t) { t->m_rowHeadersWidth.SetValue(std::nanf("")); }, false},
        {"alternate colour", [](CktTableBusinessDataProperty* t) { t->m_alternateRowColor.SetValue(0); }, false},
        {"null chart range", [](CktTableBusinessDataProperty* t) { t->GetChartCellRange(); }, true},
        {"chart range", [](CktTableBusinessDataProperty* t) { t->GetChartXAxisLabelsRange()->SetRange(0, 0, 1, 1); }, false},
        {"column", [](CktTableBusinessDataProperty* t) { t->AddColumn(CString(u"urn:c"), 0); }, false},
        {"fill range", [](CktTableBusinessDataProperty* t) { t->SetCellFillColor(0, 0, 0, 0, 1); }, false},
    };
    for (const Case& c : cases) {
        CktTableBusinessDataProperty* table = MakeTable();
        c.m_change(table);
        EXPECT_EQ(c.m_empty, table->IsEmpty()) << c.m_name;
        // Also run on tables that are empty already, so emptying twice or emptying a new table
        // must work as well.
        table->Empty();
        EXPECT_TRUE(table->IsEmpty()) << c.m_name;
    }
}

TEST_F(TableStructureTest, EmptyingLeavesNoSettingContentOrChartRange)
{
    // Together with the defaults put in by reading, the formats and the chart range below, this
    // gives the table something of most kinds to lose.
    CktTableBusinessDataProperty* table = ReadTable("NumberOfColumns=\"2\" AlternateRowColor=\"ff00ff00\" RowHeadersWidth=\"12.5\"",
                                                    TableWithFormulas);
    ASSERT_NE(nullptr, table);
    table->GetChartCellRange()->SetRange(0, 0, 1, 1);
    table->SetCellFontBold(0, 0, 1, 1, true);
    table->SetCellBorderGrid(0, 0, 1, 1);
    table->Empty();
    EXPECT_TRUE(table->IsEmpty());
    // The formula list and the lookups by index and URI are kept beside the rows and columns, so
    // they have to be cleared with them.
    EXPECT_EQ(0u, table->GetFormulaCellCount());
    EXPECT_EQ(nullptr, table->GetRow(0u));
    EXPECT_EQ(nullptr, table->GetColumn(CString(u"urn:c0")));
    const std::string xml = TableXml(table);
    // Most names are beginnings that cover several items: "Sort" stands for both sort settings,
    // and "<ap:Cell" for cells and for format ranges alike. The defaults must be gone too, so
    // after emptying the settings are null, not set back to the values that reading gives.
    for (const char* name : {"NumberOf", "Sort", "Enable", "AlternateRowColor", "IsTableChartView", "RowHeadersWidth",
                             "ChartXAxisLabelsRangeAutoGenerate", "<ap:Row", "<ap:Column", "<ap:Chart", "<ap:Cell"})
        EXPECT_EQ(std::string::npos, xml.find(name)) << name << " in " << xml;
}

TEST_F(TableStructureTest, CopyingDropsEmptyCellsAndRowsLeftWithNothing)
{
    // Row 0 has just its index and URI, and row 3 just an empty cell, so both are dropped. Row 1
    // has no cells but is kept for its height. Row 2 loses cell a and keeps b for its comment and
    // c for its formula.
    CktTableBusinessDataProperty* source = ReadTable(
        "NumberOfRows=\"3\"",
        "<ap:Row Index=\"0\" RowUri=\"urn:r0\"/>"
        "<ap:Row Index=\"1\" RowUri=\"urn:r1\" RowHeight=\"5\"/>"
        "<ap:Row Index=\"2\" RowUri=\"urn:r2\"><ap:Cell ColumnUri=\"urn:a\"/>"
        "<ap:Cell ColumnUri=\"urn:b\" Comment=\"kept\"/><ap:Cell ColumnUri=\"urn:c\"><ap:CellFormula CellFormula=\"=B1\"/></ap:Cell></ap:Row>"
        "<ap:Row Index=\"3\" RowUri=\"urn:r3\"><ap:Cell ColumnUri=\"urn:a\"/></ap:Row>"
        "<ap:CellFillColorRange Color=\"ff000001\"><ap:CellRange CellRangeTopRow=\"0\" CellRangeLeftColumn=\"0\" "
        "CellRangeBottomRow=\"0\" CellRangeRightColumn=\"0\"/></ap:CellFillColorRange>"
        "<ap:CellFillColorRange Color=\"ff000002\"><ap:CellRange CellRangeTopRow=\"1\" CellRangeLeftColumn=\"0\" "
        "CellRangeBottomRow=\"1\" CellRangeRightColumn=\"0\"/></ap:CellFillColorRange>"
        "<ap:ChartDataRange/>"
        "<ap:ChartXAxisLabelsRange CellRangeTopRow=\"0\" CellRangeLeftColumn=\"0\" CellRangeBottomRow=\"0\" CellRangeRightColumn=\"2\"/>");
    ASSERT_NE(nullptr, source);
    CktTableBusinessDataProperty* copy = MakeTable();
    // Put there beforehand to show that SetFrom replaces the content of the target and does not
    // add to it.
    copy->AddColumn(CString(u"urn:old"), 0);
    copy->SetFrom(source);

    EXPECT_EQ(nullptr, copy->GetRow(0u));
    EXPECT_EQ(nullptr, copy->GetRow(3u));
    // The kept rows hold on to their indexes; nothing moves up to fill the place of row 0.
    ASSERT_NE(nullptr, copy->GetRow(1u));
    CktRow* row = copy->GetRow(CString(u"urn:r2"));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(2u, row->GetCellCount());
    EXPECT_EQ(nullptr, row->GetCell(CString(u"urn:a")));
    POSITION formulas = copy->GetFormulaCellHeadPosition();
    EXPECT_EQ(1u, copy->GetFormulaCellCount());
    // The formula list of the copy must lead to the copy's own cell, not to the one in the source.
    EXPECT_EQ(row->GetCell(CString(u"urn:c")), copy->GetNextFormulaCell(formulas));
    EXPECT_EQ(nullptr, copy->GetColumn(CString(u"urn:old")));
    EXPECT_EQ(3u, copy->m_numberOfRows.GetValue());
    uint32_t color = 0;
    POSITION pos = copy->GetCellFillColorRangesHeadPosition();
    // The ranges must arrive in the order of the source, as the order decides which one answers
    // where they overlap. The range over row 0 is copied although that row is not.
    EXPECT_EQ(0xff000001u, copy->GetNextCellFillColorRange(pos)->m_color.GetValue());
    ASSERT_TRUE(copy->GetCellFillColor(1, 0, color));
    EXPECT_EQ(0xff000002u, color);
    // A chart range without a rectangle is not carried over, while the one with a rectangle
    // arrives unchanged.
    EXPECT_TRUE(copy->m_chartDataRange.IsNull());
    ASSERT_FALSE(copy->m_chartXAxisLabelsRange.IsNull());
    EXPECT_TRUE(copy->GetChartXAxisLabelsRange()->EqualsRange(0, 0, 0, 2));
}

}  // namespace
}  // namespace TlDataModelTest
