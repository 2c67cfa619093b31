/*
 * Answers questions about a topic's table: cell names, cell texts, counts, extents, headers, total
 * size and how far text spills over its neighbours. Values are looked up in layers: first what the
 * table stores, then what the definition from the topic's business type says, then a built-in
 * default where the caller asks for it. Cell text goes from the stored value or formula to a
 * display text, and then through the value format that the resolver finds for the cell. Apart from
 * the cell cache, which is made on first use, the functions here work on what they are passed and
 * keep no results.
 */
#include "CktMapViewTableManager.h"

#include "CktBusinessDataFormat.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCell.h"
#include "CktCellFormula.h"
#include "CktCellValue.h"
#include "CktColumn.h"
#include "CktRow.h"
#include "CktStringConversionUtilities.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTableCellCache.h"
#include "CktTableCellNames.h"
#include "CktTableDataContainerDefinition.h"
#include "CktTableFormatResolver.h"
#include "CktTableFormulaParser.h"
#include "CktTopic.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewTableManager, CObject)

namespace {

// Beyond this many rows or columns, sums of extents count the explicit ones and the default
// for the rest.
constexpr uint32_t kTableExtentLoopLimit = 4096;

const CktCellValue* TableCellValue(const CktCell* cell)
{
    return cell != nullptr ? cell->FindCellValue() : nullptr;
}

bool IsTableNumberValue(const CktCellValue* value)
{
    // The type alone is not enough: a cell marked as a number whose number is unset is not treated
    // as one.
    return value != nullptr && !value->m_type.IsNull() && value->m_type.GetValue() == kTableDataValueTypeNumber &&
           !value->m_number.IsNull();
}

uint32_t TruncateTableLength(float length)
{
    // Written as a negated comparison so that NaN gives 0 too, along with zero and negative
    // lengths.
    if (!(length > 0.0f))
        return 0;
    // Converting a float that does not fit is undefined, so it is capped first. As a float the
    // limit rounds to 4294967296; the next float below it is 4294967040, which fits.
    if (length >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return uint32_t(length);
}

// What a row or a column of the table and its definition say of its extent and header.
struct TableLineFacts {
    // These point into the table and the definition and own nothing, so they are good only while
    // both stay unchanged. Null means not given.
    const float* extent = nullptr;
    const CString* header = nullptr;
    const CktTableLineDefinition* definition = nullptr;
};

// The definition is found by the line's URI when the line exists, else by its index.
template <typename Line, typename ExtentMember, typename HeaderMember>
TableLineFacts MakeTableLineFacts(const Line* line, ExtentMember Line::*extent, HeaderMember Line::*header,
                                  const CktTableLineDefinition* byUri, const CktTableLineDefinition* byIndex)
{
    TableLineFacts facts;
    // A line that exists but whose URI the definition does not know gets no definition; it does
    // not fall back to the one at the same index.
    facts.definition = line != nullptr ? byUri : byIndex;
    if (line != nullptr && !(line->*extent).IsNull())
        facts.extent = &(line->*extent).GetValue();
    if (line != nullptr && !(line->*header).IsNull())
        facts.header = &(line->*header).GetValue();
    return facts;
}

TableLineFacts TableColumnFacts(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition, uint32_t index)
{
    // Both lookups are made up front: by URI for a column that exists in the table, by index for
    // one that does not, as in a table that stores no columns yet.
    const CktColumn* column = table != nullptr ? table->GetColumn(index) : nullptr;
    return MakeTableLineFacts(column, &CktColumn::m_columnWidth, &CktColumn::m_columnHeader,
                              definition != nullptr && column != nullptr ? definition->FindColumnDefinition(column->GetColumnUri()) : nullptr,
                              definition != nullptr ? definition->GetColumnDefinition(index) : nullptr);
}

TableLineFacts TableRowFacts(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition, uint32_t index)
{
    const CktRow* row = table != nullptr ? table->GetRow(index) : nullptr;
    return MakeTableLineFacts(row, &CktRow::m_rowHeight, &CktRow::m_rowHeader,
                              definition != nullptr && row != nullptr ? definition->FindRowDefinition(row->GetRowUri()) : nullptr,
                              definition != nullptr ? definition->GetRowDefinition(index) : nullptr);
}

// The line's own extent, else its definition's; with the flag, a missing, zero or unusable one
// takes the default.
float TableLineExtent(const TableLineFacts& facts, float fallback, bool useDefault)
{
    // A stored extent hides the definition's even when it is unusable. With 0 stored and 30 in the
    // definition, the flag gives the fallback, not 30, and without the flag the result is 0.
    const bool found = facts.extent != nullptr || facts.definition != nullptr;
    const float extent = facts.extent != nullptr ? *facts.extent : facts.definition != nullptr ? facts.definition->m_extent : 0.0f;
    // The negated comparison catches NaN as well as zero and negative values, and isfinite catches
    // infinity.
    if (useDefault && (!found || !(extent > 0.0f) || !std::isfinite(extent)))
        return fallback;
    return extent;
}

CString TableLineHeader(const TableLineFacts& facts)
{
    // A stored header wins even when it is empty. The header text functions then show the column
    // letters or row number, not the definition's name.
    if (facts.header != nullptr)
        return *facts.header;
    return facts.definition != nullptr ? facts.definition->m_name : CString();
}

}  // namespace

CktMapViewTableManager::CktMapViewTableManager(CObject* owner) : m_pOwner(owner) {}

CktMapViewTableManager::~CktMapViewTableManager() = default;

// ---- Cell names ---------------------------------------------------------------------------

CString CktMapViewTableManager::GetColumnLetters(uint32_t column)
{
    return CString(CktTableCellNames::ColumnLetters(column).c_str());
}

CString CktMapViewTableManager::FormatCellName(const CktCellIndex& index)
{
    // The row is widened before 1 is added: row 2 is shown as 3, and row 0xFFFFFFFF as 4294967296
    // instead of wrapping to 0.
    const std::string name = CktTableCellNames::ColumnLetters(index.column) + std::to_string(uint64_t(index.row) + 1);
    return CString(name.c_str());
}

CktCellIndex CktMapViewTableManager::ParseCellName(CString name, bool& valid)
{
    CktCellIndex index;
    // Callers must look at valid, because a name that fails to parse cannot be told from the index
    // alone: row 0, column 0 is a real cell.
    valid = CktTableCellNames::Parse(std::u16string_view(name.GetUTF16Ptr(), size_t(name.GetLength())), index);
    return index;
}

// ---- Cells ----------------------------------------------------------------------------------

CktCell* CktMapViewTableManager::GetCell(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column)
{
    if (table == nullptr)
        return nullptr;
    const CktRow* tableRow = table->GetRow(row);
    if (tableRow == nullptr)
        return nullptr;
    // A row keeps its cells by column URI, so the column must be found first to turn the index
    // into a URI. Null therefore means a missing row, column or cell alike.
    const CktColumn* tableColumn = table->GetColumn(column);
    if (tableColumn == nullptr)
        return nullptr;
    return tableRow->GetCell(tableColumn->GetColumnUri());
}

double CktMapViewTableManager::GetCellNumber(const CktTableBusinessDataProperty* table, uint32_t row, uint32_t column, bool& isNumber)
{
    const CktCellValue* value = TableCellValue(GetCell(table, row, column));
    // The flag tells a stored 0 from a cell without a number, as both return 0.0.
    isNumber = IsTableNumberValue(value);
    return isNumber ? value->m_number.GetValue() : 0.0;
}

CktCellIndex CktMapViewTableManager::GetCellIndex(const CktTableBusinessDataProperty* table, const CktCell* cell)
{
    // Column 0xFFFFFFFF stands for not found. The row is filled separately, so a cell in row 3
    // whose column no longer exists gives (3, 0xFFFFFFFF); a row that is not found stays 0.
    CktCellIndex index(0, 0xFFFFFFFFu);
    if (table == nullptr || cell == nullptr)
        return index;
    if (const auto* row = dynamic_cast<const CktRow*>(cell->GetParentElement()))
        index.row = row->GetIndex();
    if (const CktColumn* column = table->GetColumn(cell->GetColumnUri()))
        index.column = column->GetIndex();
    return index;
}

// ---- Definitions --------------------------------------------------------------------------

CktTableBusinessDataProperty* CktMapViewTableManager::GetTopicTable(CktTopic* topic)
{
    // Follows the topic's data groups down one level at a time; a topic that lacks one of them has
    // no table and gives null.
    CktBusinessDataGroupProperty* data = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    CktTableBusinessDataGroupProperty* group = data != nullptr ? data->FindTableBusinessDataGroupProperty() : nullptr;
    return group != nullptr ? group->FindTableBusinessDataProperty() : nullptr;
}

CktTableDataContainerDefinition* CktMapViewTableManager::GetTopicTableDefinition(CktTopic* topic)
{
    // The definition belongs to the business type, not to the topic, so a change to it reaches the
    // other topics of that type.
    CktBusinessType* type = GetTopicBusinessType(topic);
    return type != nullptr ? type->GetTableDataContainerDefinition() : nullptr;
}

// ---- Counts and sizes -----------------------------------------------------------------------

uint32_t CktMapViewTableManager::GetColumnCount(const CktTableBusinessDataProperty* table,
                                                const CktTableDataContainerDefinition* definition, bool useDefault)
{
    // A count of 0 is taken as not set. With 0 in the table and 5 in the definition the result is
    // 5; with 0 in both it is the default, or 0 when the caller did not ask for defaults.
    if (table != nullptr && !table->m_numberOfColumns.IsNull() && table->m_numberOfColumns.GetValue() != 0)
        return table->m_numberOfColumns.GetValue();
    if (definition != nullptr && definition->m_defaultColumnCount != 0)
        return definition->m_defaultColumnCount;
    return useDefault ? kDefaultColumnCount : 0;
}

uint32_t CktMapViewTableManager::GetRowCount(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                             bool useDefault)
{
    // The same three layers as for columns, with 0 again meaning not set.
    if (table != nullptr && !table->m_numberOfRows.IsNull() && table->m_numberOfRows.GetValue() != 0)
        return table->m_numberOfRows.GetValue();
    if (definition != nullptr && definition->m_defaultRowCount != 0)
        return definition->m_defaultRowCount;
    return useDefault ? kDefaultRowCount : 0;
}

float CktMapViewTableManager::GetColumnWidth(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                             uint32_t column, bool useDefault)
{
    return TableLineExtent(TableColumnFacts(table, definition, column), kDefaultColumnWidth, useDefault);
}

float CktMapViewTableManager::GetRowHeight(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                           uint32_t row, bool useDefault)
{
    return TableLineExtent(TableRowFacts(table, definition, row), kDefaultRowHeight, useDefault);
}

float CktMapViewTableManager::GetRowHeadersWidth(const CktTableBusinessDataProperty* table,
                                                 const CktTableDataContainerDefinition* definition, bool useDefault)
{
    // A width set in the table hides the definition's, even if it is 0: with 0 in the table and 12
    // in the definition, the flag gives the default and not 12. Without the flag the raw value is
    // returned, so callers may then see zero, negative or non-finite widths.
    float width = 0.0f;
    if (table != nullptr && !table->m_rowHeadersWidth.IsNull())
        width = table->m_rowHeadersWidth.GetValue();
    else if (definition != nullptr)
        width = definition->m_rowHeadersWidth;
    if (useDefault && (width == 0.0f || !std::isfinite(width) || width < 0.0f))
        return kDefaultRowHeadersWidth;
    return width;
}

bool CktMapViewTableManager::IsRowHeaderEnabled(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition)
{
    // A stored flag decides even when it is false. With neither a stored flag nor a definition the
    // headers are shown.
    if (table != nullptr && !table->m_enableRowHeader.IsNull())
        return table->m_enableRowHeader.GetValue();
    return definition == nullptr || definition->m_rowHeaderEnabled;
}

bool CktMapViewTableManager::IsColumnHeaderEnabled(const CktTableBusinessDataProperty* table,
                                                   const CktTableDataContainerDefinition* definition)
{
    // Same order as for row headers: stored flag, then definition, then shown.
    if (table != nullptr && !table->m_enableColumnHeader.IsNull())
        return table->m_enableColumnHeader.GetValue();
    return definition == nullptr || definition->m_columnHeaderEnabled;
}

// ---- Headers --------------------------------------------------------------------------------

CString CktMapViewTableManager::GetColumnHeaderText(const CktTableBusinessDataProperty* table,
                                                    const CktTableDataContainerDefinition* definition, uint32_t column)
{
    const CString text = TableLineHeader(TableColumnFacts(table, definition, column));
    // The letters also replace a header that was stored as an empty text.
    return text.IsEmpty() ? GetColumnLetters(column) : text;
}

CString CktMapViewTableManager::GetRowHeaderText(const CktTableBusinessDataProperty* table,
                                                 const CktTableDataContainerDefinition* definition, uint32_t row)
{
    const CString text = TableLineHeader(TableRowFacts(table, definition, row));
    // Rows are counted from 1 on screen, so row 0 without a header shows "1"; the sum is made in
    // 64 bits to keep the last index from wrapping.
    return text.IsEmpty() ? CString(std::to_string(uint64_t(row) + 1).c_str()) : text;
}

// ---- Cell texts -----------------------------------------------------------------------------

CString CktMapViewTableManager::GetFormulaCellText(const CktTableBusinessDataProperty* table, const CktCell* cell, int& errorCode)
{
    // Cleared before the early return, so a cell without a formula reports no error. An empty text
    // with code 0 is therefore no proof that a formula ran.
    errorCode = 0;
    if (cell == nullptr || !cell->HasCellFormula())
        return CString();
    return CktTableFormulaParser::GetFormulaDisplayText(cell->FindCellFormula()->GetFormula(), GetCellIndex(table, cell), table,
                                                        errorCode);
}

CString CktMapViewTableManager::GetCellDisplayText(const CktTableBusinessDataProperty* table, const CktCell* cell)
{
    if (cell == nullptr)
        return CString();
    // A formula takes precedence over a stored value. The error code is dropped here, so a caller
    // that must tell an error text from a result has to call GetFormulaCellText itself.
    if (cell->HasCellFormula()) {
        int errorCode = 0;
        return GetFormulaCellText(table, cell, errorCode);
    }
    const CktCellValue* value = TableCellValue(cell);
    if (value == nullptr || value->m_type.IsNull())
        return CString();
    if (value->m_type.GetValue() == kTableDataValueTypeText)
        return value->m_text.IsNull() ? CString() : value->m_text.GetValue();
    // Reached for other types than text; a number type without a number, or a type not handled
    // here, ends in the empty text below.
    if (IsTableNumberValue(value))
        return CktStringConversionUtilities::DoubleToString(value->m_number.GetValue());
    return CString();
}

CString CktMapViewTableManager::GetFormattedCellText(CktTableBusinessDataProperty* table, const CktCell* cell)
{
    if (cell == nullptr)
        return CString();
    const CktCellIndex index = GetCellIndex(table, cell);
    const CktTableFormatResolver resolver(table);
    const CktBusinessDataFormat* format = CktBusinessDataFormat::GetTableDataFormat(resolver.GetFormat(index.row, index.column));
    // Says whether the text stands for a number, which the format needs to decide if it applies.
    bool numeric = false;
    CString text;
    if (cell->HasCellFormula()) {
        int errorCode = 0;
        text = GetFormulaCellText(table, cell, errorCode);
        // A result, not a date or an error text, is a number.
        numeric = errorCode == 0 && !CktTableFormulaParser::IsDateFormula(cell->FindCellFormula()->GetFormula());
    } else {
        text = GetCellDisplayText(table, cell);
        numeric = IsTableNumberValue(TableCellValue(cell));
    }
    // An unknown format code, or a format that does not suit this kind of content, leaves the text
    // as it is.
    if (format == nullptr || !format->AppliesTo(numeric))
        return text;
    return format->FormatValue(table, index.row, index.column, text);
}

CString CktMapViewTableManager::GetCellText(CktTableBusinessDataProperty* table, uint32_t row, uint32_t column)
{
    return GetFormattedCellText(table, GetCell(table, row, column));
}

uint32_t CktMapViewTableManager::GetLastUsedColumn(const CktTableBusinessDataProperty* table)
{
    // 0 is returned both for a table without content and for one where only the first column is
    // used, so callers cannot tell the two apart.
    uint32_t last = 0;
    if (table == nullptr)
        return last;
    for (POSITION rows = table->GetRowHeadPosition(); rows != nullptr;) {
        const CktRow* row = table->GetNextRow(rows);
        for (POSITION cells = row->GetCellHeadPosition(); cells != nullptr;) {
            const CktCell* cell = row->GetNextCell(cells);
            const CktColumn* column = table->GetColumn(cell->GetColumnUri());
            // The text is tested last because it may mean evaluating a formula. Cells at or left
            // of the column already found cannot change the result and are skipped cheaply: with
            // content in columns 3, 1 and 5, the text of the one in column 1 is not computed.
            if (column != nullptr && column->GetIndex() > last && !GetCellDisplayText(table, cell).IsEmpty())
                last = column->GetIndex();
        }
    }
    return last;
}

uint32_t CktMapViewTableManager::GetLastUsedRow(const CktTableBusinessDataProperty* table)
{
    uint32_t last = 0;
    if (table == nullptr)
        return last;
    for (POSITION rows = table->GetRowHeadPosition(); rows != nullptr;) {
        const CktRow* row = table->GetNextRow(rows);
        // Rows need not come in order, so rows that cannot raise the result are skipped. The first
        // row is not examined at all, since the result starts at 0.
        if (row->GetIndex() <= last)
            continue;
        for (POSITION cells = row->GetCellHeadPosition(); cells != nullptr;) {
            const CktCell* cell = row->GetNextCell(cells);
            // One cell with text is enough for the row. Cells whose column no longer exists do not
            // count.
            if (table->GetColumn(cell->GetColumnUri()) != nullptr && !GetCellDisplayText(table, cell).IsEmpty()) {
                last = row->GetIndex();
                break;
            }
        }
    }
    return last;
}

// ---- The whole table ------------------------------------------------------------------------

CktFloatSize CktMapViewTableManager::GetTableSize(CktTopic* topic)
{
    // The size is built up in layers, each overwriting the one before: the sum of the lines, the
    // definition's default size, then the size stored with the topic. Both lookups may give null,
    // and the functions below accept that.
    CktTableBusinessDataProperty* table = GetTopicTable(topic);
    const CktTableDataContainerDefinition* definition = GetTopicTableDefinition(topic);

    // Computed with every default.
    float width = IsRowHeaderEnabled(table, definition) ? GetRowHeadersWidth(table, definition, true) + kGridLine : 0.0f;
    const uint32_t columns = GetColumnCount(table, definition, true);
    // The loop stops once the limit is passed, which keeps a huge column count from costing time.
    // The sum is cut to the limit below, so the columns left out do not change the result.
    for (uint32_t column = 0; column < columns && width <= kMaxComputedWidth; ++column)
        width += GetColumnWidth(table, definition, column, true) + kGridLine;
    float height = IsColumnHeaderEnabled(table, definition) ? kColumnHeaderHeight : 0.0f;
    const uint32_t rows = GetRowCount(table, definition, true);
    // Stops early for the same reason as the columns do.
    for (uint32_t row = 0; row < rows && height <= kMaxComputedHeight; ++row)
        height += GetRowHeight(table, definition, row, true) + kGridLine;
    CktFloatSize size{std::min(width, kMaxComputedWidth), std::min(height, kMaxComputedHeight)};
    // 0 in the default size means not set, separately for each side: a default of 120 by 0 gives
    // width 120 and keeps the computed height.
    if (definition != nullptr && (definition->GetDefaultSize().width != 0.0f || definition->GetDefaultSize().height != 0.0f)) {
        if (definition->GetDefaultSize().width != 0.0f)
            size.width = definition->GetDefaultSize().width;
        if (definition->GetDefaultSize().height != 0.0f)
            size.height = definition->GetDefaultSize().height;
    }

    // A stored width or height wins; the other keeps its default.
    CktBusinessDataGroupProperty* data = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    const CktBusinessDataProperty* business = data != nullptr ? data->FindBusinessDataProperty() : nullptr;
    if (business != nullptr) {
        // Stored sizes are taken as they are; the limits above apply to the computed size only.
        if (!business->m_width.IsNull())
            size.width = business->m_width.GetValue();
        if (!business->m_height.IsNull())
            size.height = business->m_height.GetValue();
    }
    return size;
}

namespace {

// Sum of the column widths (or row heights) before an index, each with the default.
float SumTableExtents(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition, uint32_t count,
                      bool columns)
{
    // With the default flag set, the extents added up are positive and finite.
    const auto extent = [&](uint32_t index) {
        return columns ? CktMapViewTableManager::GetColumnWidth(table, definition, index, true)
                       : CktMapViewTableManager::GetRowHeight(table, definition, index, true);
    };
    // Added up in double because adding thousands of floats would build up rounding errors; it is
    // narrowed once at the end.
    double sum = 0.0;
    if (count <= kTableExtentLoopLimit) {
        for (uint32_t index = 0; index < count; ++index)
            sum += extent(index);
        return float(sum);
    }
    const double fallback = columns ? CktMapViewTableManager::kDefaultColumnWidth : CktMapViewTableManager::kDefaultRowHeight;
    // Starts as if every line had the default extent and then corrects for the lines the table
    // holds. For 5000 columns with one of width w and a default of d, the sum is 5000 * d + (w -
    // d), without 5000 lookups.
    sum = fallback * count;
    if (table != nullptr) {
        if (columns) {
            for (POSITION position = table->GetColumnHeadPosition(); position != nullptr;) {
                const CktColumn* column = table->GetNextColumn(position);
                // Columns at or past the count lie outside the sum. The lookup by index makes sure
                // that, if two entries share an index, only the one GetColumn finds adds its
                // correction.
                if (column->GetIndex() < count && table->GetColumn(column->GetIndex()) == column)
                    sum += extent(column->GetIndex()) - fallback;
            }
        } else {
            for (POSITION position = table->GetRowHeadPosition(); position != nullptr;) {
                const CktRow* row = table->GetNextRow(position);
                // The same two tests as for columns.
                if (row->GetIndex() < count && table->GetRow(row->GetIndex()) == row)
                    sum += extent(row->GetIndex()) - fallback;
            }
        }
    }
    return float(sum);
}

}  // namespace

void CktMapViewTableManager::AddScrolledExtent(CktTopic* topic, CktFloatSize& size)
{
    // The size is added to, not set, so the caller must pass one that already holds the visible
    // part. A topic without a table leaves it unchanged.
    CktTableBusinessDataProperty* table = GetTopicTable(topic);
    if (table == nullptr)
        return;
    const CktTableDataContainerDefinition* definition = GetTopicTableDefinition(topic);
    // No null tests are needed for the topic and the two groups: GetTopicTable found the table by
    // going through them. The view data may still be missing.
    CktBusinessDataGroupProperty* data = topic->FindBusinessDataGroupProperty();
    const CktTableBusinessDataGroupProperty* group = data->FindTableBusinessDataGroupProperty();
    const CktTableBusinessViewDataProperty* view = group->FindTableBusinessViewDataProperty();
    // Without view data, or with nothing stored, the table counts as not scrolled, and nothing is
    // added in that direction.
    const uint32_t firstRow = view != nullptr && !view->m_firstVisibleRow.IsNull() ? view->m_firstVisibleRow.GetValue() : 0;
    const uint32_t firstColumn = view != nullptr && !view->m_firstVisibleColumn.IsNull() ? view->m_firstVisibleColumn.GetValue() : 0;
    const float headerHeight = IsColumnHeaderEnabled(table, definition) ? kColumnHeaderHeight : 0.0f;
    const float headersWidth = IsRowHeaderEnabled(table, definition) ? GetRowHeadersWidth(table, definition, true) : 0.0f;
    size.width += SumTableExtents(table, definition, firstColumn, true);
    // With first visible column 3, the widths of columns 0 to 2 were added above, and here come
    // the row headers' width and 5 grid lines. The count is made in double because adding 2 to a
    // large 32-bit index could wrap.
    if (firstColumn != 0)
        size.width += headersWidth + float((double(firstColumn) + 2) * kGridLine);
    size.height += SumTableExtents(table, definition, firstRow, false);
    // The same rule downwards, with the column header's height in place of the row headers' width.
    if (firstRow != 0)
        size.height += headerHeight + float((double(firstRow) + 2) * kGridLine);
}

uint32_t CktMapViewTableManager::CountFittingColumns(CktTopic* topic, float width)
{
    // Both lengths are cut to whole units before they are subtracted. If the headers and their
    // line take 20 and the width is 88.9, 88 - 20 = 68 leaves room for 68 / 17 = 4 columns. Own
    // column widths are not considered.
    const uint64_t start = TruncateTableLength(GetRowHeadersWidth(GetTopicTable(topic), GetTopicTableDefinition(topic), true) + kGridLine);
    const uint64_t available = TruncateTableLength(width);
    // Whole default columns after the row headers.
    return available >= start ? uint32_t((available - start) / 17) : 0;
}

uint32_t CktMapViewTableManager::CountFittingRows(const CktFloatSize& size)
{
    const uint64_t available = TruncateTableLength(size.height);
    // A height of 25.7 counts as 25 and gives (25 - 5) / 4 = 5 rows. Heights under 5 give 0, where
    // the unsigned subtraction would wrap to a huge number.
    return available >= 5 ? uint32_t((available - 5) / 4) : 0;
}

// ---- Text overflow --------------------------------------------------------------------------

void CktMapViewTableManager::GetTextOverflow(CktTopic* topic, uint32_t row, uint32_t column, const CktFloatRect& cell,
                                             const TextWidthMeasurer& measure, CktFloatRect& clip, CktFloatRect& layout, uint32_t& lastColumn)
{
    // The outputs are set before the early return, so text that does not overflow is drawn in its
    // own cell.
    clip = cell;
    layout = cell;
    lastColumn = column;
    CktTableBusinessDataProperty* table = GetTopicTable(topic);
    const CktTableDataContainerDefinition* definition = GetTopicTableDefinition(topic);
    const CktTableFormatResolver resolver(table, definition);
    // Wrapped text breaks inside its cell and does not spill. Without a measuring function the
    // width is unknown, so the cell is kept as well.
    if (resolver.GetWrapText(row, column) || measure == nullptr)
        return;
    const EktTextAlignment alignment = resolver.GetTextAlignment(row, column);
    // A neighbour counts as empty by its formatted text, the one that would be drawn, so a formula
    // that yields no text does not stop the overflow.
    SpreadTextOverflow(table, definition, column, cell, measure(table, row, column), alignment,
                       [table, row](uint32_t at) { return GetCellText(table, row, at).IsEmpty(); }, clip, layout, lastColumn);
}

void CktMapViewTableManager::SpreadTextOverflow(const CktTableBusinessDataProperty* table, const CktTableDataContainerDefinition* definition,
                                                uint32_t column, const CktFloatRect& cell, float textWidth, EktTextAlignment alignment,
                                                const EmptyCellTest& isEmpty, CktFloatRect& clip, CktFloatRect& layout, uint32_t& lastColumn)
{
    clip = cell;
    layout = cell;
    lastColumn = column;
    // The measured width is in points and the cell is in millimetres, at 72 points and 25.4 mm to
    // the inch. Text of 144 points is 50.8 mm, so in a cell 40 mm wide 10.8 mm stick out.
    const float extra = textWidth * 25.4f / 72.0f - cell.width;
    if (!(extra > 0.0f))
        return;
    float left = 0.0f, right = 0.0f;
    // Centred text spills half to each side: 10.8 mm gives 5.4 left and 5.4 right. Left-aligned
    // text runs to the right, and any other alignment to the left.
    if (alignment == kTextAlignmentCenter)
        left = right = extra / 2.0f;
    else if (alignment == kTextAlignmentLeft)
        right = extra;
    else
        left = extra;

    const uint32_t columns = GetColumnCount(table, definition, true);
    // Once set it stays set for the rest of that side. The clip then stops at the first filled
    // cell or the table's edge, while the layout goes on growing until the text fits, so the text
    // is cut off there rather than squeezed or moved.
    bool blocked = false;
    // The index is signed and 64 bits wide so that column 0 steps to -1 instead of wrapping. The
    // loop runs until the overflow is used up, not to the edge, and takes default widths for
    // places left of the table.
    for (int64_t at = int64_t(column) - 1; left > 0.0f; --at) {
        if (at < 0 || !isEmpty(uint32_t(at)))
            blocked = true;
        const float width = (at < 0 ? kDefaultColumnWidth : GetColumnWidth(table, definition, uint32_t(at), true)) + kGridLine;
        left -= width;
        if (!blocked) {
            // The left edge moves and the width grows by the same amount, so the right edge stays
            // where it is.
            clip.x -= width;
            clip.width += width;
        }
        layout.x -= width;
        layout.width += width;
    }
    blocked = false;
    // Counted in 64 bits, as the index may run past the last 32-bit column. For column 2 with 30
    // to place, steps of 17, column 3 empty and column 4 filled, the clip grows by 17, the layout
    // by 34, and lastColumn is 3.
    for (uint64_t at = uint64_t(column) + 1; right > 0.0f; ++at) {
        if (at >= columns || !isEmpty(uint32_t(at)))
            blocked = true;
        // Columns past the table's end still have a width, from the definition or the default;
        // only an index that no longer fits 32 bits needs the constant here.
        const float width = (at > 0xFFFFFFFFu ? kDefaultColumnWidth : GetColumnWidth(table, definition, uint32_t(at), true)) + kGridLine;
        right -= width;
        if (!blocked) {
            clip.width += width;
            // Follows the clip, not the layout, so it names the last column the visible text
            // covers. The overflow to the left does not change it.
            lastColumn = uint32_t(at);
        }
        layout.width += width;
    }
}

CktTableCellCache& CktMapViewTableManager::GetCellCache()
{
    // Made on first use, so a manager whose cache is not asked for carries none. The manager owns
    // it, and the returned reference must not outlive the manager.
    if (m_cellCache == nullptr)
        m_cellCache = std::make_unique<CktTableCellCache>();
    return *m_cellCache;
}
