/*
 * Fills one table with cells, formulas and formatting, makes or parses tables in the fixture's map
 * context, and counts value-change notices. FillTestTable adds the columns first, then rows whose
 * cells are looked up by column URI, and then lays formatting over index rectangles, so the order
 * of its blocks matters. Tables that a test makes or reads are handed to Track, while a filled
 * table belongs to the group passed in. TableXml turns a table back into text that can be compared
 * with what was read.
 */
#include "TableTestSupport.h"

#include "CktCell.h"
#include "CktCellBorderRange.h"
#include "CktCellRange.h"
#include "CktCellValue.h"
#include "CktColumn.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktXmlElement.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {

// Counts first and then forwards to the base host, so a counting test still gets the host's normal
// handling.
void CktCountingMapHost::OnBeforeValuePropertyModified(CktDataModelValueProperty* property)
{
    ++m_before;
    CktMapModelHost::OnBeforeValuePropertyModified(property);
}

void CktCountingMapHost::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    ++m_after;
    CktMapModelHost::OnValuePropertyModified(property);
}

void FillTestTable(CktTableBusinessDataGroupProperty* group)
{
    CktTableBusinessDataProperty* table = group->GetTableBusinessDataProperty();
    // Opens the bracket that AfterModified closes below. Every change to the table itself falls
    // between the two calls.
    table->BeforeModified();
    const char16_t* const columns[] = {u"urn:col:item", u"urn:col:price", u"urn:col:total"};
    // The index serves as position and also varies the width: 20, 21 and 22, so swapped columns
    // would show up.
    for (uint32_t index = 0; index < 3; ++index) {
        CktColumn* column = table->AddColumn(CString(columns[index]), index);
        column->SetColumnWidth(20.0f + static_cast<float>(index));
    }
    table->GetColumn(0u)->SetColumnHeader(CString(u"Item"));
    const char16_t* const rows[] = {u"urn:row:a", u"urn:row:b", u"urn:row:sum"};
    for (uint32_t index = 0; index < 3; ++index) {
        CktRow* row = table->AddRow(CString(rows[index]), index);
        CktCellValue* text = row->AddCell(CString(columns[0]))->GetCellValue();
        text->SetText(index == 2 ? CString(u"Sum") : CString(index == 0 ? u"Pens" : u"Paper"));
        CktCell* price = row->AddCell(CString(columns[1]));
        if (index < 2) {
            price->GetCellValue()->SetNumber(index == 0 ? 2.5 : 12.25);
            price->GetCellValue()->SetType(kTableDataValueTypeNumber);
        } else {
            // B1:B2 are the prices of the first two rows, so formula rows count from one while the
            // API counts from zero. The result is stored by hand: 2.5 + 12.25 = 14.75.
            table->SetCellFormula(price, CString(u"=SUM(B1:B2)"));
            price->GetCellValue()->SetNumber(14.75);
            price->GetCellValue()->SetType(kTableDataValueTypeNumber);
        }
    }
    table->GetRow(2u)->SetRowHeader(CString(u"Total"));
    table->GetRow(2u)->SetRowHeight(7.5f);
    table->GetRow(0u)->GetCell(CString(columns[0]))->SetComment(CString(u"blue ones"));
    // Only the last row gets a cell in the third column. It has a formula but is given no value
    // here.
    table->SetCellFormula(table->GetRow(2u)->AddCell(CString(columns[2])), CString(u"=B3*1.2"));

    // The four indices read as first row, first column, last row, last column, both ends included:
    // 0, 1, 1, 1 covers the two prices and 2, 0, 2, 2 the whole sum row.
    table->SetCellFontName(0, 0, 0, 2, CString(u"Liberation Sans"));
    table->SetCellFontBold(2, 0, 2, 2, true);
    table->SetCellFontSize(0, 0, 2, 0, 11.5f);
    table->SetCellFontColor(1, 1, 1, 1, 0xff204060u);
    table->SetCellFormat(0, 1, 1, 1, kTableDataValueFormatCurrency);
    table->SetCellCurrencySymbol(0, 1, 1, 1, CString(u"EUR"));
    table->SetCellDecimalPlaces(0, 1, 1, 1, 2);
    table->SetCellNegativeCurrencyFormat(0, 1, 1, 1, kNegativeCurrencyRepresentationNumberSpaceSymbolSign);
    table->SetCellPositiveCurrencyFormat(0, 1, 1, 1, kPositiveCurrencyRepresentationNumberSpaceSymbol);
    table->SetCellFormat(2, 1, 2, 1, kTableDataValueFormatNumber);
    table->SetCellThousandsSeparator(2, 1, 2, 1, true);
    table->SetCellNegativeNumberRepresentation(2, 1, 2, 1, kNegativeNumberRepresentationRedParenthesis);
    table->SetCellFormat(2, 2, 2, 2, kTableDataValueFormatPercentage);
    table->SetCellDecimalPlaces(2, 2, 2, 2, 1);
    table->SetCellWrapText(0, 0, 2, 0, true);
    table->SetCellTextAlignment(0, 1, 2, 2, kTextAlignmentRight);
    table->SetCellFillColor(2, 0, 2, 2, 0xffeeeeeeu);
    table->SetCellBorderGrid(0, 0, 1, 2);
    table->SetCellBorderNone(2, 2, 2, 2);
    table->SetCellBottomBorder(2, 0, 2, 1, kCellBorderTypeSingleLine);
    // Needs the border calls above, since the list must have a range at its head.
    // GetNextCellBorderRange returns that range and moves the position on.
    POSITION border = table->GetCellBorderRangesHeadPosition();
    table->GetNextCellBorderRange(border)->SetGrid(false);
    table->GetChartCellRange()->SetRange(0, 1, 1, 1);
    table->GetChartXAxisLabelsRange()->SetRange(0, 0, 1, 0);
    // Set by hand to match the three columns and three rows added above.
    table->m_numberOfColumns.SetValue(3);
    table->m_numberOfRows.SetValue(3);
    table->m_enableRowHeader.SetValue(true);
    table->m_enableColumnHeader.SetValue(true);
    table->m_sortRow.SetValue(false);
    table->m_sortColumn.SetValue(true);
    table->m_isTableChartView.SetValue(false);
    table->m_chartXAxisLabelsRangeAutoGenerate.SetValue(false);
    table->m_alternateRowColor.SetValue(0xfff4f4f4u);
    table->m_rowHeadersWidth.SetValue(15.0f);
    table->AfterModified();
    // The view data is a separate property of the group, so it is set after the table's bracket
    // has closed.
    CktTableBusinessViewDataProperty* view = group->GetTableBusinessViewDataProperty();
    view->m_firstVisibleRow.SetValue(1);
    view->m_firstVisibleColumn.SetValue(0);
}

CktTableBusinessDataProperty* TableTest::MakeTable()
{
    CktTableBusinessDataProperty* table = CktTableBusinessDataProperty::New(m_pMapContext);
    Track(table);
    return table;
}

CktTableBusinessDataProperty* TableTest::ReadTable(const std::string& attributes, const std::string& children)
{
    // The ap prefix is bound on the root, so children can use it freely. Any other prefix must be
    // declared in the attributes argument.
    const std::string text = "<ap:TableBusinessData xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\" "
                             + attributes + ">" + children + "</ap:TableBusinessData>";
    CktXmlElement* read = CktXmlElement::ReadFromXmlString(m_pMapContext, CString(text.c_str()),
                                                           SchemaValidationFullChecking, nullptr);
    // The cast gives null both when parsing failed and when the XML produced another class. EXPECT
    // is used because ASSERT cannot return from a function with a result, so callers must cope
    // with null.
    auto* table = dynamic_cast<CktTableBusinessDataProperty*>(read);
    EXPECT_NE(nullptr, table) << text;
    // Tracks what was read rather than the cast result, so an element of the wrong class is kept
    // track of too.
    if (read != nullptr)
        Track(read);
    return table;
}

std::string TableTest::TableXml(CktTableBusinessDataProperty* table)
{
    std::string text = XmlText(table);
    // Cuts off everything before the start tag. Without such a tag the whole text is returned,
    // which lets a failing comparison show what was written.
    const size_t start = text.find("<ap:TableBusinessData");
    return start == std::string::npos ? text : text.substr(start);
}

}  // namespace TlDataModelTest
