/*
 * Builds a map document with a table in its central topic for each test, fills cells by name and
 * reads back the texts and error codes the table code gives. Number, Text and Formula turn a name
 * into an index and let Cell create what is missing, while Shown and ErrorOf create nothing. The
 * two formula readers store no formula: the name they take only gives the position the formula is
 * evaluated at.
 */
#include "TableDisplayTestSupport.h"

#include "ApplicationTestSupport.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktColumn.h"
#include "CktDocument.h"
#include "CktMapViewTableManager.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableFormulaParser.h"
#include "CktTopic.h"

#include <string>

namespace ThoughtLoomTest {

namespace {

CktCellIndex TableTestIndex(const char* name)
{
    bool valid = false;
    const CktCellIndex index = CktMapViewTableManager::ParseCellName(CString(name), valid);
    // EXPECT lets the test go on after a bad name; an ASSERT would need a function that returns
    // void.
    EXPECT_TRUE(valid) << name;
    return index;
}

}  // namespace

void TableDisplayTest::SetUp()
{
    m_pDocument = MakeMapDocument();
    m_pTopic = CentralTopic(m_pDocument);
    CktBusinessDataGroupProperty* group = m_pTopic->GetBusinessDataGroupProperty();
    group->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeTable);
    m_pTable = group->GetTableBusinessDataProperty();
}

void TableDisplayTest::TearDown()
{
    // The topic and the table were taken from the document, so neither is deleted here and neither
    // may be used afterwards.
    delete m_pDocument;
}

// Columns and rows are looked up by index, and a new one gets a URI made from it: column 2 becomes
// urn:column:2. The column has to exist first because the cell is looked up and added by the
// column's URI.
CktCell* TableDisplayTest::Cell(uint32_t row, uint32_t column)
{
    CktColumn* tableColumn = m_pTable->GetColumn(column);
    if (tableColumn == nullptr)
        tableColumn = m_pTable->AddColumn(CString(("urn:column:" + std::to_string(column)).c_str()), column);
    CktRow* tableRow = m_pTable->GetRow(row);
    if (tableRow == nullptr)
        tableRow = m_pTable->AddRow(CString(("urn:row:" + std::to_string(row)).c_str()), row);
    CktCell* cell = tableRow->GetCell(tableColumn->GetColumnUri());
    return cell != nullptr ? cell : tableRow->AddCell(tableColumn->GetColumnUri());
}

void TableDisplayTest::Number(const char* name, double value)
{
    const CktCellIndex index = TableTestIndex(name);
    CktCellValue* cellValue = Cell(index.row, index.column)->GetCellValue();
    cellValue->SetNumber(value);
    cellValue->SetType(kTableDataValueTypeNumber);
}

void TableDisplayTest::Text(const char* name, const char* text)
{
    const CktCellIndex index = TableTestIndex(name);
    CktCellValue* cellValue = Cell(index.row, index.column)->GetCellValue();
    cellValue->SetText(CString(text));
    cellValue->SetType(kTableDataValueTypeText);
}

void TableDisplayTest::Formula(const char* name, const char* formula)
{
    const CktCellIndex index = TableTestIndex(name);
    m_pTable->SetCellFormula(Cell(index.row, index.column), CString(formula));
}

std::string TableDisplayTest::Shown(const char* name)
{
    const CktCellIndex index = TableTestIndex(name);
    return CktMapViewTableManager::GetCellText(m_pTable, index.row, index.column).GetUTF8();
}

int TableDisplayTest::ErrorOf(const char* name)
{
    const CktCellIndex index = TableTestIndex(name);
    // Stays -1 when the call writes no code, which keeps that case apart from a code of 0.
    int error = -1;
    CktMapViewTableManager::GetFormulaCellText(m_pTable, CktMapViewTableManager::GetCell(m_pTable, index.row, index.column), error);
    return error;
}

int TableDisplayTest::ErrorOfFormula(const char* formula, const char* cellName)
{
    int error = -1;
    CktTableFormulaParser::GetFormulaDisplayText(CString(formula), TableTestIndex(cellName), m_pTable, error);
    return error;
}

std::string TableDisplayTest::ShownFormula(const char* formula, const char* cellName)
{
    int error = -1;
    return CktTableFormulaParser::GetFormulaDisplayText(CString(formula), TableTestIndex(cellName), m_pTable, error).GetUTF8();
}

}  // namespace ThoughtLoomTest
