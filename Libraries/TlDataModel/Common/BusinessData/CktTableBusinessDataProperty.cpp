/*
 * Stores a table as lists of rows, columns and rectangular format ranges, and works out which
 * format applies to a cell. Maps beside the lists find rows and columns by URI, and by index in
 * two steps, from index to URI to element; a further list names the cells with formulas. Format
 * getters take the first range in list order that covers the cell and has the setting, and setters
 * put new ranges at the head, so a new range outranks older ones. Adding and removing rows,
 * columns and ranges runs between paired Before and After calls, which may nest and which renew a
 * change stamp.
 */
#include "CktTableBusinessDataProperty.h"

#include "CktCell.h"
#include "CktCellBorderRange.h"
#include "CktCellDataFormat.h"
#include "CktCellDataFormatRange.h"
#include "CktCellFillColorRange.h"
#include "CktCellFontRange.h"
#include "CktCellFormula.h"
#include "CktCellRange.h"
#include "CktCellTextAlignmentRange.h"
#include "CktChangePropertyDelta.h"
#include "CktColorAttribute.h"
#include "CktColumn.h"
#include "CktMapModelContext.h"
#include "CktRow.h"
#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

#include <atomic>

IMPLEMENT_XML_COMPLEX_CLASS(CktTableBusinessDataProperty, ThoughtLoomApplicationNamespaceUri, TableBusinessDataTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktTableBusinessDataProperty, ThoughtLoomApplicationNamespaceUri, TableBusinessDataElementName)

BEGIN_XML_DIRECT_NODES(CktTableBusinessDataProperty)
    XML_DIRECT_NODE(m_rows, ThoughtLoomApplicationNamespaceUri, RowElementName)
    XML_DIRECT_NODE(m_columns, ThoughtLoomApplicationNamespaceUri, ColumnElementName)
    XML_DIRECT_NODE(m_cellFontRanges, ThoughtLoomApplicationNamespaceUri, CellFontRangeElementName)
    XML_DIRECT_NODE(m_cellDataFormatRanges, ThoughtLoomApplicationNamespaceUri, CellDataFormatRangeElementName)
    XML_DIRECT_NODE(m_cellTextAlignmentRanges, ThoughtLoomApplicationNamespaceUri, CellTextAlignmentRangeElementName)
    XML_DIRECT_NODE(m_cellFillColorRanges, ThoughtLoomApplicationNamespaceUri, CellFillColorRangeElementName)
    XML_DIRECT_NODE(m_cellBorderRanges, ThoughtLoomApplicationNamespaceUri, CellBorderRangeElementName)
    XML_DIRECT_NODE(m_chartDataRange, ThoughtLoomApplicationNamespaceUri, ChartDataRangeElementName)
    XML_DIRECT_NODE(m_chartXAxisLabelsRange, ThoughtLoomApplicationNamespaceUri, ChartXAxisLabelsRangeElementName)
    XML_DIRECT_NODE(m_numberOfColumns, ThoughtLoomApplicationNamespaceUri, NumberOfColumnsAttributeName)
    XML_DIRECT_NODE(m_numberOfRows, ThoughtLoomApplicationNamespaceUri, NumberOfRowsAttributeName)
    XML_DIRECT_NODE(m_sortRow, ThoughtLoomApplicationNamespaceUri, SortRowAttributeName)
    XML_DIRECT_NODE(m_sortColumn, ThoughtLoomApplicationNamespaceUri, SortColumnAttributeName)
    XML_DIRECT_NODE(m_enableRowHeader, ThoughtLoomApplicationNamespaceUri, EnableRowHeaderAttributeName)
    XML_DIRECT_NODE(m_enableColumnHeader, ThoughtLoomApplicationNamespaceUri, EnableColumnHeaderAttributeName)
    XML_DIRECT_NODE(m_alternateRowColor, ThoughtLoomApplicationNamespaceUri, AlternateRowColorAttributeName)
    XML_DIRECT_NODE(m_isTableChartView, ThoughtLoomApplicationNamespaceUri, IsTableChartViewAttributeName)
    XML_DIRECT_NODE(m_rowHeadersWidth, ThoughtLoomApplicationNamespaceUri, RowHeadersWidthAttributeName)
    XML_DIRECT_NODE(m_chartXAxisLabelsRangeAutoGenerate, ThoughtLoomApplicationNamespaceUri, ChartXAxisLabelsRangeAutoGenerateAttributeName)
END_XML_DIRECT_NODES()

namespace TlTableBusinessDataDetail {

// One counter serves all tables, so two tables, or two states of one table, do not get the same
// number. The first call gives 1, and the atomic increment keeps numbers distinct when several
// threads ask at once.
uint64_t NextChangeStamp()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace TlTableBusinessDataDetail

// A new table takes a stamp at once, so a stamp remembered from another table does not match it.
CktTableBusinessDataProperty::CktTableBusinessDataProperty()
    : m_rowsByUri(17, 0.75f, 0.25f, 2.25f, 10),
      m_columnsByUri(17, 0.75f, 0.25f, 2.25f, 10),
      m_rowUriByIndex(17, 0.75f, 0.25f, 2.25f, 10),
      m_columnUriByIndex(17, 0.75f, 0.25f, 2.25f, 10),
      m_formulaCells(10),
      m_changeStamp(TlTableBusinessDataDetail::NextChangeStamp())
{
}

CktTableBusinessDataProperty::~CktTableBusinessDataProperty() = default;

CktRow* CktTableBusinessDataProperty::GetNextRow(POSITION& position) const
{
    return m_rows.GetNextTypedElement(position);
}

CktRow* CktTableBusinessDataProperty::GetHeadRow() const
{
    return m_rows.GetTypedElementsHead();
}

CktRow* CktTableBusinessDataProperty::GetRowAt(POSITION position) const
{
    return m_rows.GetTypedElementAt(position);
}

CktColumn* CktTableBusinessDataProperty::GetNextColumn(POSITION& position) const
{
    return m_columns.GetNextTypedElement(position);
}

CktColumn* CktTableBusinessDataProperty::GetHeadColumn() const
{
    return m_columns.GetTypedElementsHead();
}

CktColumn* CktTableBusinessDataProperty::GetColumnAt(POSITION position) const
{
    return m_columns.GetTypedElementAt(position);
}

CktCellFillColorRange* CktTableBusinessDataProperty::GetNextCellFillColorRange(POSITION& position) const
{
    return m_cellFillColorRanges.GetNextTypedElement(position);
}

// Walks from the tail towards the head, which is from lower to higher precedence. Applying ranges
// in this order lets the one that wins in the getters come last.
CktCellFillColorRange* CktTableBusinessDataProperty::GetPreviousCellFillColorRange(POSITION& position) const
{
    return m_cellFillColorRanges.GetPrevTypedElement(position);
}

CktCellBorderRange* CktTableBusinessDataProperty::GetNextCellBorderRange(POSITION& position) const
{
    return m_cellBorderRanges.GetNextTypedElement(position);
}

CktCellBorderRange* CktTableBusinessDataProperty::GetPreviousCellBorderRange(POSITION& position) const
{
    return m_cellBorderRanges.GetPrevTypedElement(position);
}

// Rows, columns and format ranges are made in this context, which is chosen from the host and the
// table's own context. The two chart ranges use GetContext() directly instead.
CktXmlContext* CktTableBusinessDataProperty::GetNewNodeContext()
{
    return CktMapModelNewNodeContext(GetHost(), GetContext());
}

// Rows and columns.

CktRow* CktTableBusinessDataProperty::GetRow(const CString& uri) const
{
    CktRow* row = nullptr;
    return m_rowsByUri.Lookup(uri, row) ? row : nullptr;
}

CktColumn* CktTableBusinessDataProperty::GetColumn(const CString& uri) const
{
    CktColumn* column = nullptr;
    return m_columnsByUri.Lookup(uri, column) ? column : nullptr;
}

// Goes from index to URI to row. An index entry whose URI has left m_rowsByUri therefore gives
// null and not a pointer to a deleted row; RemoveRow drops only the URI entry and depends on this.
CktRow* CktTableBusinessDataProperty::GetRow(uint32_t index) const
{
    CString uri;
    return m_rowUriByIndex.Lookup(index, uri) ? GetRow(uri) : nullptr;
}

CktColumn* CktTableBusinessDataProperty::GetColumn(uint32_t index) const
{
    CString uri;
    return m_columnUriByIndex.Lookup(index, uri) ? GetColumn(uri) : nullptr;
}

// The caller supplies a URI and an index that are not in use. SetAt replaces an existing entry,
// which would leave the older row in the list but out of reach of the lookups.
CktRow* CktTableBusinessDataProperty::AddRow(const CString& uri, uint32_t index)
{
    BeforeValuePropertyModified();
    CktRow* row = CktRow::New(GetNewNodeContext(), uri, index);
    m_rowsByUri.SetAt(uri, row);
    m_rowUriByIndex.SetAt(index, uri);
    m_rows.AddTailTypedElement(row);
    AfterValuePropertyModified();
    return row;
}

CktColumn* CktTableBusinessDataProperty::AddColumn(const CString& uri, uint32_t index)
{
    BeforeValuePropertyModified();
    CktColumn* column = CktColumn::New(GetNewNodeContext(), uri, index);
    m_columnsByUri.SetAt(uri, column);
    m_columnUriByIndex.SetAt(index, uri);
    m_columns.AddTailTypedElement(column);
    AfterValuePropertyModified();
    return column;
}

void CktTableBusinessDataProperty::RemoveRow(CktRow* row)
{
    POSITION position = row != nullptr ? m_rows.FindTypedElement(row) : nullptr;
    // Null, or a row that is not in this table, ends here before a change is reported.
    if (position == nullptr)
        return;
    BeforeValuePropertyModified();
    // m_formulaCells holds plain pointers, so the cells whose parent is this row must leave it
    // before the row is deleted. The position is saved first because GetNext has already advanced
    // cellPosition when RemoveAt needs the old one.
    for (POSITION cellPosition = m_formulaCells.GetHeadPosition(); cellPosition != nullptr;) {
        POSITION current = cellPosition;
        if (m_formulaCells.GetNext(cellPosition)->GetParentElement() == row)
            m_formulaCells.RemoveAt(current);
    }
    m_rows.RemoveAt(position);
    // The key is read from the row, so this has to come before Delete. The other rows keep their
    // indexes; nothing is renumbered here.
    m_rowsByUri.RemoveKey(row->GetRowUri());
    row->Delete();
    AfterValuePropertyModified();
}

// Takes out the column element only. The rows are not touched here, so cells that name this column
// URI stay until the caller removes them with RemoveCell.
void CktTableBusinessDataProperty::RemoveColumn(CktColumn* column)
{
    POSITION position = column != nullptr ? m_columns.FindTypedElement(column) : nullptr;
    if (position == nullptr)
        return;
    BeforeValuePropertyModified();
    m_columns.RemoveAt(position);
    m_columnsByUri.RemoveKey(column->GetColumnUri());
    column->Delete();
    AfterValuePropertyModified();
}

void CktTableBusinessDataProperty::RemoveAllRows()
{
    BeforeValuePropertyModified();
    while (CktRow* row = m_rows.RemoveTypedElementsHead())
        row->Delete();
    // Each entry is a cell of one of the rows just deleted, so the whole list goes with them.
    m_formulaCells.RemoveAll();
    m_rowsByUri.RemoveAll();
    m_rowUriByIndex.RemoveAll();
    AfterValuePropertyModified();
}

void CktTableBusinessDataProperty::RemoveAllColumns()
{
    BeforeValuePropertyModified();
    while (CktColumn* column = m_columns.RemoveTypedElementsHead())
        column->Delete();
    m_columnsByUri.RemoveAll();
    m_columnUriByIndex.RemoveAll();
    AfterValuePropertyModified();
}

// Finds the row by its old index, so a series of moves depends on order. With A at 1 and B at 2,
// moving 1 to 2 first gives entry 2 to A, and a later move of 2 to 3 would move A again. Moving 2
// to 3 first and then 1 to 2 shifts both.
void CktTableBusinessDataProperty::SetRowIndex(uint32_t oldIndex, uint32_t newIndex)
{
    CktRow* row = GetRow(oldIndex);
    if (row == nullptr)
        return;
    row->SetIndexInternal(newIndex);
    m_rowUriByIndex.RemoveKey(oldIndex);
    m_rowUriByIndex.SetAt(newIndex, row->GetRowUri());
}

void CktTableBusinessDataProperty::SetRowIndex(CktRow* row, uint32_t newIndex)
{
    // Read before SetIndexInternal overwrites it; it is needed to find the old map entry.
    const uint32_t oldIndex = row->GetIndex();
    row->SetIndexInternal(newIndex);
    // The old entry goes only while it still leads to this row. With A at 1 and B at 2, moving A
    // to 2 gives entry 2 to A; moving B to 3 then leaves entry 2 alone, and both rows stay
    // findable. This overload can therefore shift rows in either order.
    if (GetRow(oldIndex) == row)
        m_rowUriByIndex.RemoveKey(oldIndex);
    m_rowUriByIndex.SetAt(newIndex, row->GetRowUri());
}

// Depends on order in the same way as the row version: shift the columns with the highest index
// first when making room.
void CktTableBusinessDataProperty::SetColumnIndex(uint32_t oldIndex, uint32_t newIndex)
{
    CktColumn* column = GetColumn(oldIndex);
    if (column == nullptr)
        return;
    column->SetIndexInternal(newIndex);
    m_columnUriByIndex.RemoveKey(oldIndex);
    m_columnUriByIndex.SetAt(newIndex, column->GetColumnUri());
}

void CktTableBusinessDataProperty::SetColumnIndex(CktColumn* column, uint32_t newIndex)
{
    const uint32_t oldIndex = column->GetIndex();
    column->SetIndexInternal(newIndex);
    // Another column may have taken over the old index in the meantime, and its entry must stay.
    if (GetColumn(oldIndex) == column)
        m_columnUriByIndex.RemoveKey(oldIndex);
    m_columnUriByIndex.SetAt(newIndex, column->GetColumnUri());
}

void CktTableBusinessDataProperty::UpdateRowMaps()
{
    m_rowsByUri.RemoveAll();
    // Runs in list order, so of two rows with the same URI or index the later one holds the entry.
    for (POSITION position = m_rows.GetHeadPosition(); position != nullptr;) {
        CktRow* row = m_rows.GetNextTypedElement(position);
        m_rowsByUri.SetAt(row->GetRowUri(), row);
        m_rowUriByIndex.SetAt(row->GetIndex(), row->GetRowUri());
    }
}

void CktTableBusinessDataProperty::UpdateColumnMaps()
{
    m_columnsByUri.RemoveAll();
    for (POSITION position = m_columns.GetHeadPosition(); position != nullptr;) {
        CktColumn* column = m_columns.GetNextTypedElement(position);
        m_columnsByUri.SetAt(column->GetColumnUri(), column);
        m_columnUriByIndex.SetAt(column->GetIndex(), column->GetColumnUri());
    }
}

// Cells and formulas.

void CktTableBusinessDataProperty::RemoveCell(CktRow* row, CktCell* cell)
{
    // The formula list lets go of the cell before the row deletes it, since the list holds plain
    // pointers. The row must be the one that owns the cell, because RemoveCellInternal ignores a
    // cell of another row.
    if (POSITION position = m_formulaCells.Find(cell))
        m_formulaCells.RemoveAt(position);
    row->RemoveCellInternal(cell);
}

// Keeps m_formulaCells in step with the cell: a cell is listed while it has a formula, and an
// empty text means no formula. No change bracket is opened in this method.
void CktTableBusinessDataProperty::SetCellFormula(CktCell* cell, const CString& formula)
{
    POSITION position = m_formulaCells.Find(cell);
    if (formula.IsEmpty()) {
        if (position != nullptr)
            m_formulaCells.RemoveAt(position);
        // HasCellFormula is asked first, so that clearing does not request a formula object from a
        // cell that has none.
        if (cell->HasCellFormula())
            cell->GetCellFormula()->SetCellFormulaNullInternal();
        return;
    }
    // Added only when Find missed it, so replacing one formula by another does not list the cell
    // twice.
    if (position == nullptr)
        m_formulaCells.AddTail(cell);
    cell->GetCellFormula()->SetCellFormulaInternal(formula);
}

// Lists the cells row by row in table order. SetCellFormula appends instead, so the order differs
// until the next rebuild; do not rely on it.
void CktTableBusinessDataProperty::UpdateFormulaCells()
{
    m_formulaCells.RemoveAll();
    for (POSITION rowPosition = m_rows.GetHeadPosition(); rowPosition != nullptr;) {
        CktRow* row = m_rows.GetNextTypedElement(rowPosition);
        for (POSITION cellPosition = row->GetCellHeadPosition(); cellPosition != nullptr;) {
            CktCell* cell = row->GetNextCell(cellPosition);
            if (cell->HasCellFormula())
                m_formulaCells.AddTail(cell);
        }
    }
}

// Chart ranges.

CktCellRange* CktTableBusinessDataProperty::GetChartCellRange()
{
    // Makes the range element when there is none, so a mere question should go to
    // IsChartCellRangeEmpty.
    return TlTableElementChange::GetOrMake(m_chartDataRange, GetContext());
}

CktCellRange* CktTableBusinessDataProperty::GetChartXAxisLabelsRange()
{
    return TlTableElementChange::GetOrMake(m_chartXAxisLabelsRange, GetContext());
}

bool CktTableBusinessDataProperty::IsChartCellRangeEmpty() const
{
    // A missing element and an element without a rectangle count alike, since GetChartCellRange
    // can leave a range behind that nobody has filled.
    const CktCellRange* range = m_chartDataRange.GetTypedElement();
    return range == nullptr || range->IsRangeNull();
}

bool CktTableBusinessDataProperty::IsChartXAxisLabelsRangeEmpty() const
{
    const CktCellRange* range = m_chartXAxisLabelsRange.GetTypedElement();
    return range == nullptr || range->IsRangeNull();
}

// The change bracket.

void CktTableBusinessDataProperty::BeforeValuePropertyModified()
{
    // The stamp is renewed on each call, nested ones included, while m_changeBracket decides
    // whether the base class hears of it. Before and After must come in pairs on every path, so a
    // method that returns early has to close its bracket first.
    m_changeStamp = TlTableBusinessDataDetail::NextChangeStamp();
    if (m_changeBracket.PassesOn())
        BaseClass::BeforeValuePropertyModified();
}

void CktTableBusinessDataProperty::AfterValuePropertyModified()
{
    // Renewed again at the end, so that a stamp taken while the change was under way does not
    // match the finished state.
    m_changeStamp = TlTableBusinessDataDetail::NextChangeStamp();
    if (m_changeBracket.PassesOn())
        BaseClass::AfterValuePropertyModified();
}

// Whole table.

void CktTableBusinessDataProperty::SetReadDefaults(bool onlyAbsent)
{
    // With onlyAbsent the values already present stay and only gaps are filled; without it all six
    // flags are overwritten. m_isTableChartView is the one flag whose default is false.
    struct Default {
        CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute>* m_value;
        bool m_default;
    };
    const Default defaults[] = {{&m_enableColumnHeader, true}, {&m_enableRowHeader, true}, {&m_sortColumn, true},
                                {&m_sortRow, true},            {&m_isTableChartView, false}, {&m_chartXAxisLabelsRangeAutoGenerate, true}};
    for (const Default& entry : defaults) {
        if (!onlyAbsent || entry.m_value->IsNull())
            entry.m_value->SetValue(entry.m_default);
    }
}

void CktTableBusinessDataProperty::Empty()
{
    // Encloses the brackets that RemoveAllColumns, RemoveAllRows and the range removals open
    // themselves, so emptying is framed as one change.
    BeforeValuePropertyModified();
    // The six flags take their defaults here and are set null below, so they end as absent.
    // IsEmpty accepts an absent flag and a flag at its default alike.
    SetReadDefaults(false);
    m_numberOfRows.SetNull();
    m_numberOfColumns.SetNull();
    m_sortRow.SetNull();
    m_sortColumn.SetNull();
    m_chartXAxisLabelsRangeAutoGenerate.SetNull();
    m_enableRowHeader.SetNull();
    m_enableColumnHeader.SetNull();
    m_isTableChartView.SetNull();
    RemoveAllColumns();
    RemoveAllRows();
    m_alternateRowColor.SetNull();
    m_rowHeadersWidth.SetNull();
    for (CktXmlDirectElement<CktCellRange>* member : {&m_chartDataRange, &m_chartXAxisLabelsRange}) {
        if (CktCellRange* range = member->GetTypedElement()) {
            range->SetRangeNull();
            // The slot is cleared before the range is deleted, so it does not point to a deleted
            // element.
            member->SetTypedElement(nullptr);
            range->Delete();
        }
    }
    RemoveAllCellBorderRanges();
    RemoveAllCellDataFormatRanges();
    RemoveAllCellFillColorRanges();
    RemoveAllCellFontRanges();
    RemoveAllCellTextAlignmentRanges();
    AfterValuePropertyModified();
}

// Compares with the defaults and does not only test presence, so a table read from XML without
// content still counts as empty although OnAfterRead has filled its flags. Counts of 0 and a
// header width of 0 pass as well.
bool CktTableBusinessDataProperty::IsEmpty()
{
    if (!m_columns.IsEmpty() || !m_rows.IsEmpty() || !m_cellBorderRanges.IsEmpty() || !m_cellDataFormatRanges.IsEmpty()
        || !m_cellFillColorRanges.IsEmpty() || !m_cellFontRanges.IsEmpty() || !m_cellTextAlignmentRanges.IsEmpty())
        return false;
    if (!IsChartCellRangeEmpty() || !IsChartXAxisLabelsRangeEmpty())
        return false;
    if ((!m_numberOfRows.IsNull() && m_numberOfRows.GetValue() != 0) || (!m_numberOfColumns.IsNull() && m_numberOfColumns.GetValue() != 0))
        return false;
    // These five flags default to true, so only an explicit false is content. m_isTableChartView
    // has the opposite default and is tested on its own below.
    for (const auto* flag : {&m_sortRow, &m_sortColumn, &m_enableRowHeader, &m_enableColumnHeader, &m_chartXAxisLabelsRangeAutoGenerate}) {
        if (!flag->IsNull() && !flag->GetValue())
            return false;
    }
    if (!m_isTableChartView.IsNull() && m_isTableChartView.GetValue())
        return false;
    // There is no default to compare with here, so a colour of whatever value counts as content.
    if (!m_alternateRowColor.IsNull())
        return false;
    return m_rowHeadersWidth.IsNull() || m_rowHeadersWidth.GetValue() == 0.0f;
}

namespace TlTableBusinessDataDetail {

// The cast relies on Clone giving an element of the same class as its source.
template <class T>
T* CloneOf(T* element)
{
    return static_cast<T*>(element->Clone());
}

// Appends in source order. That order is the precedence of the ranges, since the getters take the
// first match, so the copy must not reverse it.
template <class T>
void CloneRangesInto(const CktXmlDirectElementList<T>& source, CktXmlDirectElementList<T>& target)
{
    for (POSITION position = source.GetHeadPosition(); position != nullptr;)
        target.AddTailTypedElement(CloneOf(source.GetNextTypedElement(position)));
}

// An absent source value leaves the target as it was. The target has to be cleared beforehand, as
// SetFrom does with Empty, or old values would survive the copy.
template <class T>
void CopyIfPresent(T& target, const T& source)
{
    if (!source.IsNull())
        target.SetValue(source.GetValue());
}

}  // namespace TlTableBusinessDataDetail

void CktTableBusinessDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The classes must be identical. Copying from itself is refused because Empty below would wipe
    // the source before it is read.
    if (other == nullptr || other == this || other->GetRuntimeClass() != GetRuntimeClass())
        return;
    auto* source = static_cast<CktTableBusinessDataProperty*>(other);
    // A state recorded for undo and redo is restored as it was, empty rows and cells included.
    CktXmlElement* holder = source->GetParentElement();
    // Looks only at the direct parent of the source. When this is true, the filters for empty
    // cells, empty rows and chart ranges without a rectangle are switched off.
    const bool restoring = holder != nullptr && holder->IsKindOf(&CktChangePropertyDelta::classCktChangePropertyDelta);
    using namespace TlTableBusinessDataDetail;
    BeforeValuePropertyModified();
    Empty();
    for (POSITION position = source->m_columns.GetHeadPosition(); position != nullptr;) {
        CktColumn* column = CloneOf(source->m_columns.GetNextTypedElement(position));
        // The clone is entered in the list and both maps by hand, because AddColumn would make a
        // new column from URI and index and lose the other settings.
        m_columns.AddTailTypedElement(column);
        m_columnsByUri.SetAt(column->GetColumnUri(), column);
        m_columnUriByIndex.SetAt(column->GetIndex(), column->GetColumnUri());
    }
    for (POSITION position = source->m_rows.GetHeadPosition(); position != nullptr;) {
        CktRow* sourceRow = source->m_rows.GetNextTypedElement(position);
        CktRow* row = CloneOf(sourceRow);
        // The cloned row brings its cells along. They are dropped and cloned again one by one
        // below, so that empty ones can be left out and those with formulas can be listed in
        // m_formulaCells.
        row->RemoveAllCellsInternal();
        m_rows.AddTailTypedElement(row);
        m_rowsByUri.SetAt(row->GetRowUri(), row);
        m_rowUriByIndex.SetAt(row->GetIndex(), row->GetRowUri());
        for (POSITION cellPosition = sourceRow->GetCellHeadPosition(); cellPosition != nullptr;) {
            CktCell* sourceCell = sourceRow->GetNextCell(cellPosition);
            // A plain copy leaves out cells without content; a restore keeps them.
            if (sourceCell->IsEmpty() && !restoring)
                continue;
            CktCell* cell = CloneOf(sourceCell);
            row->AddCellInternal(cell);
            if (cell->HasCellFormula())
                m_formulaCells.AddTail(cell);
        }
        // A row that ends up with no cell, header text or height is taken out again with both map
        // entries. It was appended last, so removing the tail removes this row. The others keep
        // their indexes: rows 0, 1 and 2 with nothing in row 1 become rows 0 and 2.
        if (!restoring && row->GetCellCount() == 0 && row->m_rowHeader.IsNull() && row->m_rowHeight.IsNull()) {
            m_rows.RemoveTailTypedElement();
            m_rowsByUri.RemoveKey(row->GetRowUri());
            m_rowUriByIndex.RemoveKey(row->GetIndex());
            row->Delete();
        }
    }
    CloneRangesInto(source->m_cellFillColorRanges, m_cellFillColorRanges);
    CloneRangesInto(source->m_cellBorderRanges, m_cellBorderRanges);
    CloneRangesInto(source->m_cellDataFormatRanges, m_cellDataFormatRanges);
    CloneRangesInto(source->m_cellFontRanges, m_cellFontRanges);
    CloneRangesInto(source->m_cellTextAlignmentRanges, m_cellTextAlignmentRanges);
    CopyIfPresent(m_numberOfColumns, source->m_numberOfColumns);
    CopyIfPresent(m_numberOfRows, source->m_numberOfRows);
    CopyIfPresent(m_sortRow, source->m_sortRow);
    CopyIfPresent(m_sortColumn, source->m_sortColumn);
    CopyIfPresent(m_enableRowHeader, source->m_enableRowHeader);
    CopyIfPresent(m_enableColumnHeader, source->m_enableColumnHeader);
    CopyIfPresent(m_alternateRowColor, source->m_alternateRowColor);
    CopyIfPresent(m_isTableChartView, source->m_isTableChartView);
    CopyIfPresent(m_rowHeadersWidth, source->m_rowHeadersWidth);
    CopyIfPresent(m_chartXAxisLabelsRangeAutoGenerate, source->m_chartXAxisLabelsRangeAutoGenerate);
    // A range element without a rectangle is copied only when restoring. Both halves of the
    // condition make sure that the source element exists, since CloneOf uses it without a test.
    if (!source->IsChartCellRangeEmpty() || (restoring && !source->m_chartDataRange.IsNull()))
        m_chartDataRange.SetTypedElement(CloneOf(source->m_chartDataRange.GetTypedElement()));
    if (!source->IsChartXAxisLabelsRangeEmpty() || (restoring && !source->m_chartXAxisLabelsRange.IsNull()))
        m_chartXAxisLabelsRange.SetTypedElement(CloneOf(source->m_chartXAxisLabelsRange.GetTypedElement()));
    AfterValuePropertyModified();
}

// Hooks.

void CktTableBusinessDataProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Only flags that the XML left out are filled; those that were read keep their values.
    SetReadDefaults(true);
    BaseClass::OnAfterRead(context);
}

void CktTableBusinessDataProperty::OnAfterInitialize()
{
    // The lists can be filled without passing through AddRow, AddColumn or SetCellFormula, so the
    // maps and the formula list are built from them here. Lookups give no reliable answer before
    // this point.
    UpdateRowMaps();
    UpdateColumnMaps();
    UpdateFormulaCells();
    m_changeStamp = TlTableBusinessDataDetail::NextChangeStamp();
    BaseClass::OnAfterInitialize();
}

// Drops keys and pointers only; the rows, columns and cells themselves stay in the element lists.
void CktTableBusinessDataProperty::ClearMaps()
{
    m_rowsByUri.RemoveAll();
    m_columnsByUri.RemoveAll();
    m_rowUriByIndex.RemoveAll();
    m_columnUriByIndex.RemoveAll();
    m_formulaCells.RemoveAll();
}

void CktTableBusinessDataProperty::OnBeforeDelete()
{
    // The maps go before the base class continues with the deletion, so they hold no pointers to
    // elements that are on their way out.
    ClearMaps();
    m_changeBracket.Reset();
    // A stamp remembered from the live table no longer matches from here on.
    m_changeStamp = TlTableBusinessDataDetail::NextChangeStamp();
    BaseClass::OnBeforeDelete();
}

// Format getters.

namespace TlTableBusinessDataDetail {

// A range without a rectangle element covers no cell, so a half-built range has no effect on the
// getters.
template <class TRange>
bool Covers(const TRange* range, uint32_t row, uint32_t column)
{
    const CktCellRange* cells = range->FindCellRange();
    return cells != nullptr && cells->ContainsCell(row, column);
}

// The first range over the cell whose member is present gives its value.
template <class TRange, class TMember, class TValue>
bool GetFromRanges(const CktXmlDirectElementList<TRange>& list, uint32_t row, uint32_t column, TMember TRange::*member, TValue& value)
{
    // List order is precedence. Suppose an older range on rows 0 to 4 sets bold and a newer one on
    // rows 1 to 2 sets only the size: for row 1 the newer range is met first, its absent bold is
    // passed over, and the older range supplies it.
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const TRange* range = list.GetNextTypedElement(position);
        if (!Covers(range, row, column) || (range->*member).IsNull())
            continue;
        value = (range->*member).GetValue();
        return true;
    }
    // The value is left untouched, so a caller can put a default in it before asking.
    return false;
}

// The same for a detail of the ranges' number, currency or percentage formats.
template <class TValue>
bool GetFromDataFormats(const CktXmlDirectElementList<CktCellDataFormatRange>& list, uint32_t row, uint32_t column,
                        bool (CktCellDataFormat::*isNull)() const, TValue (CktCellDataFormat::*get)() const, TValue& value)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CktCellDataFormatRange* range = list.GetNextTypedElement(position);
        if (!Covers(range, row, column))
            continue;
        const CktCellDataFormat* format = range->FindDataFormat();
        // A range without a format object, or whose format lacks this detail, does not end the
        // search; a range further down can still supply it.
        if (format == nullptr || (format->*isNull)())
            continue;
        value = (format->*get)();
        return true;
    }
    return false;
}

}  // namespace TlTableBusinessDataDetail

bool CktTableBusinessDataProperty::GetCellFillColor(uint32_t row, uint32_t column, uint32_t& color) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFillColorRanges, row, column, &CktCellFillColorRange::m_color, color);
}

bool CktTableBusinessDataProperty::GetCellTextAlignment(uint32_t row, uint32_t column, EktTextAlignment& alignment) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellTextAlignmentRanges, row, column, &CktCellTextAlignmentRange::m_textAlignment,
                                                    alignment);
}

// Each font property is searched for separately, so the name and the size of one cell may come
// from different ranges.
bool CktTableBusinessDataProperty::GetCellFontName(uint32_t row, uint32_t column, CString& name) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_name, name);
}

bool CktTableBusinessDataProperty::GetCellFontBold(uint32_t row, uint32_t column, bool& bold) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_bold, bold);
}

bool CktTableBusinessDataProperty::GetCellFontItalic(uint32_t row, uint32_t column, bool& italic) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_italic, italic);
}

bool CktTableBusinessDataProperty::GetCellFontUnderline(uint32_t row, uint32_t column, bool& underline) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_underline, underline);
}

bool CktTableBusinessDataProperty::GetCellFontStrikethrough(uint32_t row, uint32_t column, bool& strikethrough) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_strikethrough, strikethrough);
}

bool CktTableBusinessDataProperty::GetCellFontSize(uint32_t row, uint32_t column, float& size) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_size, size);
}

bool CktTableBusinessDataProperty::GetCellFontColor(uint32_t row, uint32_t column, uint32_t& color) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellFontRanges, row, column, &CktCellFontRange::m_color, color);
}

// The format and the wrap flag are members of the range itself. The getters from
// GetCellThousandsSeparator on ask the format object inside the range instead.
bool CktTableBusinessDataProperty::GetCellFormat(uint32_t row, uint32_t column, EktTableDataValueFormat& format) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellDataFormatRanges, row, column, &CktCellDataFormatRange::m_format, format);
}

bool CktTableBusinessDataProperty::GetCellWrapText(uint32_t row, uint32_t column, bool& wrap) const
{
    return TlTableBusinessDataDetail::GetFromRanges(m_cellDataFormatRanges, row, column, &CktCellDataFormatRange::m_wrappedText, wrap);
}

// The search is independent of GetCellFormat: the detail comes from the first covering range whose
// format object has it, which need not be the range that supplied the format.
bool CktTableBusinessDataProperty::GetCellThousandsSeparator(uint32_t row, uint32_t column, bool& separator) const
{
    return TlTableBusinessDataDetail::GetFromDataFormats(m_cellDataFormatRanges, row, column, &CktCellDataFormat::IsThousandsSeparatorNull,
                                                         &CktCellDataFormat::GetThousandsSeparator, separator);
}

bool CktTableBusinessDataProperty::GetCellDecimalPlaces(uint32_t row, uint32_t column, uint32_t& places) const
{
    return TlTableBusinessDataDetail::GetFromDataFormats(m_cellDataFormatRanges, row, column, &CktCellDataFormat::IsDecimalPlacesNull,
                                                         &CktCellDataFormat::GetDecimalPlaces, places);
}

bool CktTableBusinessDataProperty::GetCellNegativeNumberRepresentation(uint32_t row, uint32_t column,
                                                                       EktNegativeNumberRepresentation& representation) const
{
    return TlTableBusinessDataDetail::GetFromDataFormats(m_cellDataFormatRanges, row, column,
                                                         &CktCellDataFormat::IsNegativeNumberRepresentationNull,
                                                         &CktCellDataFormat::GetNegativeNumberRepresentation, representation);
}

bool CktTableBusinessDataProperty::GetCellPositiveCurrencyFormat(uint32_t row, uint32_t column, EktPositiveCurrencyRepresentation& format) const
{
    return TlTableBusinessDataDetail::GetFromDataFormats(m_cellDataFormatRanges, row, column, &CktCellDataFormat::IsPositiveCurrencyFormatNull,
                                                         &CktCellDataFormat::GetPositiveCurrencyFormat, format);
}

bool CktTableBusinessDataProperty::GetCellNegativeCurrencyFormat(uint32_t row, uint32_t column, EktNegativeCurrencyRepresentation& format) const
{
    return TlTableBusinessDataDetail::GetFromDataFormats(m_cellDataFormatRanges, row, column, &CktCellDataFormat::IsNegativeCurrencyFormatNull,
                                                         &CktCellDataFormat::GetNegativeCurrencyFormat, format);
}

bool CktTableBusinessDataProperty::GetCellCurrencySymbol(uint32_t row, uint32_t column, CString& symbol) const
{
    return TlTableBusinessDataDetail::GetFromDataFormats(m_cellDataFormatRanges, row, column, &CktCellDataFormat::IsCurrencySymbolNull,
                                                         &CktCellDataFormat::GetCurrencySymbol, symbol);
}

// Borders between cells.

namespace TlTableBusinessDataDetail {

// A border range seen across one line between cells: "first" is the side of the cell, "second"
// the side of its neighbour (below, or to the right).
struct SktBorderLine {
    // Gives the direction of the neighbour and not of the line. True means the cell below, so the
    // line itself runs between two rows.
    bool m_vertical;
    uint32_t m_row;
    uint32_t m_column;

    // The neighbour begins at Line() + 1. For the bottom border of the cell in row 3 and column 2,
    // Line() is 3 and the neighbour is row 4 in column 2.
    uint32_t Line() const { return m_vertical ? m_row : m_column; }
    bool CoversCell(const CktCellBorderRange* range) const { return Covers(range, m_row, m_column); }
    bool CoversNeighbour(const CktCellBorderRange* range) const
    {
        return m_vertical ? Covers(range, m_row + 1, m_column) : Covers(range, m_row, m_column + 1);
    }
    // Needs a range that has a rectangle element, because FindCellRange is used without a test;
    // the same holds for SecondStart.
    static uint32_t FirstEnd(const CktCellBorderRange* range, bool vertical)
    {
        return vertical ? range->FindCellRange()->GetBottomRow() : range->FindCellRange()->GetRightColumn();
    }
    static uint32_t SecondStart(const CktCellBorderRange* range, bool vertical)
    {
        return vertical ? range->FindCellRange()->GetTopRow() : range->FindCellRange()->GetLeftColumn();
    }
    bool EndsAtLine(const CktCellBorderRange* range) const { return FirstEnd(range, m_vertical) == Line(); }
    bool StartsAfterLine(const CktCellBorderRange* range) const { return SecondStart(range, m_vertical) == Line() + 1; }
    // Both an absent side and a side set to another type count as not single, so only an explicit
    // single line draws.
    static bool IsSingle(const CktXmlDirectAttribute<EktCellBorderType, CktCellBorderTypeAttribute>& side)
    {
        return !side.IsNull() && side.GetValue() == kCellBorderTypeSingleLine;
    }
    // The cell's own range meets the line with its bottom or right side, the neighbour's range
    // with its top or left side, as in SecondSideSingle.
    bool FirstSideSingle(const CktCellBorderRange* range) const
    {
        return IsSingle(m_vertical ? range->m_cellBottomBorder : range->m_cellRightBorder);
    }
    bool SecondSideSingle(const CktCellBorderRange* range) const
    {
        return IsSingle(m_vertical ? range->m_cellTopBorder : range->m_cellLeftBorder);
    }
};

}  // namespace TlTableBusinessDataDetail

// The line between two cells can be drawn from either side, so ranges over the cell and over its
// neighbour are both asked. The first walk stops at the first range that decides: a single line
// answers at once, while a none range leads to a second walk that looks for something to overrule
// it. False means that no range decided, and type is then untouched.
bool CktTableBusinessDataProperty::GetCellBorder(uint32_t row, uint32_t column, bool vertical, EktCellBorderType& type) const
{
    using TlTableBusinessDataDetail::SktBorderLine;
    const SktBorderLine line{vertical, row, column};
    const CktCellBorderRange* noneOverCell = nullptr;
    const CktCellBorderRange* noneOverNeighbour = nullptr;
    for (POSITION position = m_cellBorderRanges.GetHeadPosition(); position != nullptr && noneOverCell == nullptr
                                                                    && noneOverNeighbour == nullptr;) {
        const CktCellBorderRange* range = m_cellBorderRanges.GetNextTypedElement(position);
        // A range over both cells is handled here and not as one over the neighbour. It runs
        // across the line, so its outer sides lie elsewhere and only grid or none can decide.
        if (line.CoversCell(range)) {
            // Outer sides count only where the range ends. A range on rows 1 to 3 with a single
            // bottom side draws under row 3 but not under rows 1 and 2; a grid draws under all
            // three.
            if (range->IsGrid() || (!range->IsBorderNone() && line.EndsAtLine(range) && line.FirstSideSingle(range))) {
                type = kCellBorderTypeSingleLine;
                return true;
            }
            if (range->IsBorderNone())
                noneOverCell = range;
        } else if (line.CoversNeighbour(range)) {
            // The mirror case: the range lies beyond the line and can draw it with its top or left
            // side.
            if (range->IsGrid() || (!range->IsBorderNone() && line.StartsAfterLine(range) && line.SecondSideSingle(range))) {
                type = kCellBorderTypeSingleLine;
                return true;
            }
            if (range->IsBorderNone())
                noneOverNeighbour = range;
        }
    }
    if (noneOverCell == nullptr && noneOverNeighbour == nullptr)
        return false;
    type = kCellBorderTypeNone;
    // A none range decides for none unless a range at the line, or a grid range across it,
    // decides first, walking again from the newest.
    const bool overCell = noneOverCell != nullptr;
    // At most one of the two is set, because the loop above stops as soon as either is found.
    const CktCellBorderRange* none = overCell ? noneOverCell : noneOverNeighbour;
    // A none range that runs across the line settles it. With none on rows 1 to 3, the line under
    // row 2 is inside and stays none, while the line under row 3 is the edge and may still be
    // drawn by others.
    if (overCell ? !line.EndsAtLine(none) : !line.StartsAfterLine(none))
        return true;
    for (POSITION position = m_cellBorderRanges.GetHeadPosition(); position != nullptr;) {
        const CktCellBorderRange* other = m_cellBorderRanges.GetNextTypedElement(position);
        if (other == none)
            continue;
        const bool sameSide = overCell ? line.CoversCell(other) : line.CoversNeighbour(other);
        if (sameSide) {
            // Ranges with the same edge on the same side cannot overrule the none range. Those
            // ahead of it in the list did not decide in the first walk, and those behind it rank
            // lower.
            if (overCell ? line.EndsAtLine(other) : line.StartsAfterLine(other))
                continue;
            // A larger grid draws its inner lines here. With a grid on rows 0 to 9 and a newer
            // none range on rows 1 to 3, the line under row 3 is still single.
            if (other->IsGrid()) {
                type = kCellBorderTypeSingleLine;
                return true;
            }
            // Another none range that runs across the line confirms the answer, and ranges further
            // down are no longer asked.
            if (other->IsBorderNone())
                return true;
            continue;
        }
        // Now the other side of the line, where only a range that touches the line counts. With
        // none on rows 1 to 3 and a range on rows 4 to 6 with a single top side, the line under
        // row 3 is single.
        const bool atLine = overCell ? line.StartsAfterLine(other) && line.CoversNeighbour(other)
                                     : line.EndsAtLine(other) && line.CoversCell(other);
        if (!atLine)
            continue;
        if (other->IsGrid() || (overCell ? line.SecondSideSingle(other) : line.FirstSideSingle(other))) {
            type = kCellBorderTypeSingleLine;
            return true;
        }
        if (other->IsBorderNone())
            return true;
    }
    // Nothing overruled the none range, so type keeps the none value set before the second walk.
    return true;
}

// The result also reflects the top side of ranges over the cell below, not only the bottom side of
// ranges over this cell.
bool CktTableBusinessDataProperty::GetCellBottomBorder(uint32_t row, uint32_t column, EktCellBorderType& type) const
{
    return GetCellBorder(row, column, true, type);
}

// Takes the left side of ranges over the cell to the right into account as well.
bool CktTableBusinessDataProperty::GetCellRightBorder(uint32_t row, uint32_t column, EktCellBorderType& type) const
{
    return GetCellBorder(row, column, false, type);
}

// Format setters.

namespace TlTableBusinessDataDetail {

// The setter rule over one list: the range with exactly the rectangle takes the value and ends
// the walk; ranges inside the rectangle lose the setting and go when that empties them; without
// an exact range a new one at the head takes the value and the rectangle.
template <class TRange, class TSet, class TClear>
void SetOnRanges(CktXmlDirectElementList<TRange>& list, CktXmlContext* context, uint32_t top, uint32_t left, uint32_t bottom,
                 uint32_t right, TSet set, TClear clear)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        // Saved because GetNextTypedElement moves position on, and RemoveAt needs the place of
        // this range. Having moved on first also keeps the walk valid when the range is deleted.
        POSITION current = position;
        TRange* range = list.GetNextTypedElement(position);
        const CktCellRange* cells = range->FindCellRange();
        if (cells == nullptr)
            continue;
        if (cells->EqualsRange(top, left, bottom, right)) {
            set(range);
            // Contained ranges further down the list are left alone; they rank below this range,
            // which now has the setting and hides theirs.
            return;
        }
        if (cells->IsContainedInRange(top, left, bottom, right)) {
            // The getters take the first match, so a smaller range met earlier would hide the new
            // value for its cells. It gives up this one setting only: setting bold on rows 0 to 9
            // clears bold on a range for rows 2 to 3 but keeps its font name.
            clear(range);
            if (range->IsEmpty()) {
                list.RemoveAt(current);
                range->Delete();
            }
        }
    }
    TRange* range = TRange::New(context);
    // At the head the new range outranks the older ones that it overlaps or that enclose it, and
    // these can stay unchanged.
    list.AddHeadTypedElement(range);
    set(range);
    range->GetCellRange()->SetRange(top, left, bottom, right);
}

// Compares in the same order and with the same test as SetOnRanges, so it finds the very range at
// which that walk will stop. The detail setters use this to check the range before they change
// something.
template <class TRange>
TRange* FindExactRange(const CktXmlDirectElementList<TRange>& list, uint32_t top, uint32_t left, uint32_t bottom, uint32_t right)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        TRange* range = list.GetNextTypedElement(position);
        const CktCellRange* cells = range->FindCellRange();
        if (cells != nullptr && cells->EqualsRange(top, left, bottom, right))
            return range;
    }
    return nullptr;
}

}  // namespace TlTableBusinessDataDetail

// The setter rule for one member of a range class, its setter and its clearing operation.
#define TL_TABLE_SET_ON_RANGES(list, RangeClass, setter, clearer, value)                                                   \
    BeforeValuePropertyModified();                                                                                        \
    TlTableBusinessDataDetail::SetOnRanges(                                                                               \
        list, GetNewNodeContext(), top, left, bottom, right, [&](RangeClass* range) { range->setter(value); },           \
        [](RangeClass* range) { range->clearer(); });                                                                     \
    AfterValuePropertyModified();

// The macro makes up the whole body and refers to top, left, bottom and right by name, so these
// parameters cannot be renamed here alone.
void CktTableBusinessDataProperty::SetCellFillColor(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, uint32_t color)
{
    TL_TABLE_SET_ON_RANGES(m_cellFillColorRanges, CktCellFillColorRange, SetFillColor, SetFillColorNull, color)
}

void CktTableBusinessDataProperty::SetCellTextAlignment(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktTextAlignment alignment)
{
    TL_TABLE_SET_ON_RANGES(m_cellTextAlignmentRanges, CktCellTextAlignmentRange, SetTextAlignment, SetTextAlignmentNull, alignment)
}

// The font setters share one list. Settings for the same rectangle gather in one range, because
// SetOnRanges reuses the exact match; a different rectangle gets its own range.
void CktTableBusinessDataProperty::SetCellFontName(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, const CString& name)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontName, SetFontNameNull, name)
}

void CktTableBusinessDataProperty::SetCellFontBold(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool bold)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontBold, SetFontBoldNull, bold)
}

void CktTableBusinessDataProperty::SetCellFontItalic(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool italic)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontItalic, SetFontItalicNull, italic)
}

void CktTableBusinessDataProperty::SetCellFontUnderline(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool underline)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontUnderline, SetFontUnderlineNull, underline)
}

void CktTableBusinessDataProperty::SetCellFontStrikethrough(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool strikethrough)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontStrikethrough, SetFontStrikethroughNull, strikethrough)
}

void CktTableBusinessDataProperty::SetCellFontSize(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, float size)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontSize, SetFontSizeNull, size)
}

void CktTableBusinessDataProperty::SetCellFontColor(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, uint32_t color)
{
    TL_TABLE_SET_ON_RANGES(m_cellFontRanges, CktCellFontRange, SetFontColor, SetFontColorNull, color)
}

// Leaves a range with exactly this rectangle in the list, which the detail setters below look for.
// Set the format before its details, with the same four edges.
void CktTableBusinessDataProperty::SetCellFormat(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktTableDataValueFormat format)
{
    TL_TABLE_SET_ON_RANGES(m_cellDataFormatRanges, CktCellDataFormatRange, SetFormat, SetFormatNull, format)
}

void CktTableBusinessDataProperty::SetCellWrapText(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool wrap)
{
    TL_TABLE_SET_ON_RANGES(m_cellDataFormatRanges, CktCellDataFormatRange, SetWrapText, SetWrapTextNull, wrap)
}

#undef TL_TABLE_SET_ON_RANGES

// A detail of the number, currency or percentage format: only a range with exactly the
// rectangle and such a format takes it; then the ranges met before it inside the rectangle
// lose the detail.
#define TL_TABLE_SET_DETAIL(setter, clearer, value)                                                                           \
    CktCellDataFormatRange* exact = TlTableBusinessDataDetail::FindExactRange(m_cellDataFormatRanges, top, left, bottom, right); \
    if (exact == nullptr || exact->GetDataFormat() == nullptr)                                                                  \
        return;                                                                                                                 \
    BeforeValuePropertyModified();                                                                                              \
    TlTableBusinessDataDetail::SetOnRanges(                                                                                     \
        m_cellDataFormatRanges, GetNewNodeContext(), top, left, bottom, right,                                                  \
        [&](CktCellDataFormatRange* range) { range->GetDataFormat()->setter(value); },                                          \
        [](CktCellDataFormatRange* range) {                                                                                     \
            if (CktCellDataFormat* format = range->FindDataFormat())                                                            \
                format->clearer();                                                                                              \
        });                                                                                                                     \
    AfterValuePropertyModified();

// Returns without a change when there is no exact range with a format object. Once the check has
// passed, SetOnRanges is sure to meet that range, so it does not go on to make a new one.
void CktTableBusinessDataProperty::SetCellThousandsSeparator(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool separator)
{
    TL_TABLE_SET_DETAIL(SetThousandsSeparator, SetThousandsSeparatorNull, separator)
}

// With a format on rows 0 to 4, places given for rows 0 to 4 are stored. Places for rows 0 to 2 of
// the same columns are ignored unless a range with exactly that rectangle and a format exists too.
void CktTableBusinessDataProperty::SetCellDecimalPlaces(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, uint32_t places)
{
    TL_TABLE_SET_DETAIL(SetDecimalPlaces, SetDecimalPlacesNull, places)
}

void CktTableBusinessDataProperty::SetCellNegativeNumberRepresentation(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right,
                                                                       EktNegativeNumberRepresentation representation)
{
    TL_TABLE_SET_DETAIL(SetNegativeNumberRepresentation, SetNegativeNumberRepresentationNull, representation)
}

void CktTableBusinessDataProperty::SetCellPositiveCurrencyFormat(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right,
                                                                 EktPositiveCurrencyRepresentation format)
{
    TL_TABLE_SET_DETAIL(SetPositiveCurrencyFormat, SetPositiveCurrencyFormatNull, format)
}

void CktTableBusinessDataProperty::SetCellNegativeCurrencyFormat(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right,
                                                                 EktNegativeCurrencyRepresentation format)
{
    TL_TABLE_SET_DETAIL(SetNegativeCurrencyFormat, SetNegativeCurrencyFormatNull, format)
}

void CktTableBusinessDataProperty::SetCellCurrencySymbol(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, CString symbol)
{
    TL_TABLE_SET_DETAIL(SetCurrencySymbol, SetCurrencySymbolNull, symbol)
}

#undef TL_TABLE_SET_DETAIL

// Sets one outer side of the rectangle as a whole, given as a pointer to the setter. Smaller
// ranges inside the rectangle keep their lines, unlike in SetOnRanges.
void CktTableBusinessDataProperty::SetCellBorderSide(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type,
                                                     void (CktCellBorderRange::*set)(EktCellBorderType))
{
    BeforeValuePropertyModified();
    for (POSITION position = m_cellBorderRanges.GetHeadPosition(); position != nullptr;) {
        CktCellBorderRange* range = m_cellBorderRanges.GetNextTypedElement(position);
        const CktCellRange* cells = range->FindCellRange();
        // An exact range that is a grid or none is not reused, so its meaning stays intact. The
        // side goes to a new range ahead of it, and two ranges can then share one rectangle.
        if (cells != nullptr && cells->EqualsRange(top, left, bottom, right) && !range->IsGrid() && !range->IsBorderNone()) {
            (range->*set)(type);
            // The early return skips the call at the end, so the bracket is closed here.
            AfterValuePropertyModified();
            return;
        }
    }
    CktCellBorderRange* range = CktCellBorderRange::New(GetNewNodeContext());
    m_cellBorderRanges.AddHeadTypedElement(range);
    (range->*set)(type);
    range->GetCellRange()->SetRange(top, left, bottom, right);
    AfterValuePropertyModified();
}

// This is the top edge of the rectangle, not of each row in it: GetCellBorder counts a side only
// where the range begins or ends.
void CktTableBusinessDataProperty::SetCellTopBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type)
{
    SetCellBorderSide(top, left, bottom, right, type, &CktCellBorderRange::SetTopBorder);
}

void CktTableBusinessDataProperty::SetCellBottomBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type)
{
    SetCellBorderSide(top, left, bottom, right, type, &CktCellBorderRange::SetBottomBorder);
}

void CktTableBusinessDataProperty::SetCellLeftBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type)
{
    SetCellBorderSide(top, left, bottom, right, type, &CktCellBorderRange::SetLeftBorder);
}

void CktTableBusinessDataProperty::SetCellRightBorder(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, EktCellBorderType type)
{
    SetCellBorderSide(top, left, bottom, right, type, &CktCellBorderRange::SetRightBorder);
}

void CktTableBusinessDataProperty::SetCellBorderGridOrNone(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right, bool grid)
{
    const auto apply = [grid](CktCellBorderRange* range) {
        // A reused range may carry single sides from earlier, so they are written over before the
        // grid flag is cleared. With a grid the sides can stay, because GetCellBorder tests IsGrid
        // first.
        if (!grid) {
            range->SetLeftBorder(kCellBorderTypeNone);
            range->SetRightBorder(kCellBorderTypeNone);
            range->SetBottomBorder(kCellBorderTypeNone);
            range->SetTopBorder(kCellBorderTypeNone);
        }
        range->SetGrid(grid);
    };
    BeforeValuePropertyModified();
    for (POSITION position = m_cellBorderRanges.GetHeadPosition(); position != nullptr;) {
        POSITION current = position;
        CktCellBorderRange* range = m_cellBorderRanges.GetNextTypedElement(position);
        const CktCellRange* cells = range->FindCellRange();
        if (cells == nullptr)
            continue;
        if (cells->EqualsRange(top, left, bottom, right)) {
            apply(range);
            AfterValuePropertyModified();
            return;
        }
        // Smaller ranges are deleted whole and not just cleared of one setting, since grid or none
        // decides all lines inside the rectangle and an earlier range in the list would overrule
        // it there.
        if (cells->IsContainedInRange(top, left, bottom, right)) {
            m_cellBorderRanges.RemoveAt(current);
            range->Delete();
        }
    }
    CktCellBorderRange* range = CktCellBorderRange::New(GetNewNodeContext());
    m_cellBorderRanges.AddHeadTypedElement(range);
    apply(range);
    range->GetCellRange()->SetRange(top, left, bottom, right);
    AfterValuePropertyModified();
}

void CktTableBusinessDataProperty::SetCellBorderGrid(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right)
{
    SetCellBorderGridOrNone(top, left, bottom, right, true);
}

void CktTableBusinessDataProperty::SetCellBorderNone(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right)
{
    SetCellBorderGridOrNone(top, left, bottom, right, false);
}

// List operations.

namespace TlTableBusinessDataDetail {

// Each range leaves the list before it is deleted, so the list does not hold a deleted element at
// any step.
template <class TRange>
void DeleteAll(CktXmlDirectElementList<TRange>& list)
{
    while (TRange* range = list.RemoveTypedElementsHead())
        range->Delete();
}

}  // namespace TlTableBusinessDataDetail

// An added range goes to the tail and ranks below those already present, whereas the setters
// insert at the head. A caller that builds a list adds the range of highest precedence first, and
// hands the range over: the matching remove method deletes it.
#define TL_TABLE_LIST_OPERATIONS(RangeClass, list, AddName, RemoveAllName) \
    void CktTableBusinessDataProperty::AddName(RangeClass* range)          \
    {                                                                      \
        BeforeValuePropertyModified();                                     \
        list.AddTailTypedElement(range);                                   \
        AfterValuePropertyModified();                                      \
    }                                                                      \
    void CktTableBusinessDataProperty::RemoveAllName()                     \
    {                                                                      \
        BeforeValuePropertyModified();                                     \
        TlTableBusinessDataDetail::DeleteAll(list);                        \
        AfterValuePropertyModified();                                      \
    }

TL_TABLE_LIST_OPERATIONS(CktCellFontRange, m_cellFontRanges, AddCellFontRange, RemoveAllCellFontRanges)
TL_TABLE_LIST_OPERATIONS(CktCellDataFormatRange, m_cellDataFormatRanges, AddCellDataFormatRange, RemoveAllCellDataFormatRanges)
TL_TABLE_LIST_OPERATIONS(CktCellTextAlignmentRange, m_cellTextAlignmentRanges, AddCellTextAlignmentRange, RemoveAllCellTextAlignmentRanges)
TL_TABLE_LIST_OPERATIONS(CktCellFillColorRange, m_cellFillColorRanges, AddCellFillColorRange, RemoveAllCellFillColorRanges)
TL_TABLE_LIST_OPERATIONS(CktCellBorderRange, m_cellBorderRanges, AddCellBorderRange, RemoveAllCellBorderRanges)

#undef TL_TABLE_LIST_OPERATIONS

// Adjustments for inserted, deleted and moved rows and columns.

namespace TlTableBusinessDataDetail {

// One pair of edges (top and bottom, or left and right) for count lines inserted at index.
inline void InsertInto(uint32_t& first, uint32_t& last, uint32_t index, uint32_t count)
{
    // Both edges are inclusive. For 2 lines inserted into a range on 3 to 5, index 3 moves it to 5
    // to 7, index 4 widens it to 3 to 7, and index 6 leaves it alone.
    if (first >= index)
        first += count;
    if (last >= index)
        last += count;
}

// The same for count lines deleted at index; true when the edges lie wholly in them.
inline bool DeleteFrom(uint32_t& first, uint32_t& last, uint32_t index, uint32_t count)
{
    // Without this exit, end would be index - 1, and for index 0 it would wrap to the largest
    // value and make every range look deleted.
    if (count == 0)
        return false;
    // The last deleted line, inclusive: 2 lines at index 4 give 5.
    const uint32_t end = index + count - 1;
    if (first >= index && last <= end)
        return true;
    if (first > end)
        first -= count;
    else if (first >= index)
        first = index;
    if (last > end)
        last -= count;
    else if (last >= index)
        last = index - 1;
    return false;
}

// Runs the edge change over the rows or the columns of the range; the range is set only when
// it moved.
template <class TChange>
bool AdjustEdges(CktCellRange* range, bool rows, TChange change)
{
    // False also covers a range with nothing to adjust, so the caller keeps it; true is reserved
    // for a rectangle that has been deleted entirely.
    if (range == nullptr || range->IsRangeNull())
        return false;
    uint32_t top = 0;
    uint32_t left = 0;
    uint32_t bottom = 0;
    uint32_t right = 0;
    range->GetRange(top, left, bottom, right);
    const uint32_t oldTop = top, oldLeft = left, oldBottom = bottom, oldRight = right;
    // The change works on references to the local copies, so the range itself is untouched until
    // the outcome is known.
    if (change(rows ? top : left, rows ? bottom : right)) {
        range->SetRangeNull();
        return true;
    }
    if (top != oldTop || left != oldLeft || bottom != oldBottom || right != oldRight)
        range->SetRange(top, left, bottom, right);
    return false;
}

}  // namespace TlTableBusinessDataDetail

// Drops the result, which is false for every insertion, since inserting lines cannot make a range
// vanish.
void CktTableBusinessDataProperty::AdjustCellRangeForInsertRow(CktCellRange* range, uint32_t index, uint32_t count)
{
    AdjustForInsertRow(range, index, count);
}

// True means that all rows of the range were deleted and its rectangle is now null. The caller
// then decides what happens to the element that owns it.
bool CktTableBusinessDataProperty::AdjustCellRangeForDeleteRow(CktCellRange* range, uint32_t index, uint32_t count)
{
    return TlTableBusinessDataDetail::AdjustEdges(range, true, [index, count](uint32_t& first, uint32_t& last) {
        return TlTableBusinessDataDetail::DeleteFrom(first, last, index, count);
    });
}

void CktTableBusinessDataProperty::AdjustCellRangeForInsertColumn(CktCellRange* range, uint32_t index, uint32_t count)
{
    AdjustForInsertColumn(range, index, count);
}

bool CktTableBusinessDataProperty::AdjustCellRangeForDeleteColumn(CktCellRange* range, uint32_t index, uint32_t count)
{
    return TlTableBusinessDataDetail::AdjustEdges(range, false, [index, count](uint32_t& first, uint32_t& last) {
        return TlTableBusinessDataDetail::DeleteFrom(first, last, index, count);
    });
}

// Returns a bool only to fit the pointer type that AdjustRanges takes; the callback answers false,
// so no range is removed on insertion.
bool CktTableBusinessDataProperty::AdjustForInsertRow(CktCellRange* range, uint32_t index, uint32_t count)
{
    return TlTableBusinessDataDetail::AdjustEdges(range, true, [index, count](uint32_t& first, uint32_t& last) {
        TlTableBusinessDataDetail::InsertInto(first, last, index, count);
        return false;
    });
}

bool CktTableBusinessDataProperty::AdjustForInsertColumn(CktCellRange* range, uint32_t index, uint32_t count)
{
    return TlTableBusinessDataDetail::AdjustEdges(range, false, [index, count](uint32_t& first, uint32_t& last) {
        TlTableBusinessDataDetail::InsertInto(first, last, index, count);
        return false;
    });
}

namespace TlTableBusinessDataDetail {

// A range without a rectangle passes null to adjust, which answers false, so such a range stays in
// the list.
template <class TRange, class TAdjust>
void AdjustList(CktXmlDirectElementList<TRange>& list, TAdjust adjust)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        POSITION current = position;
        TRange* range = list.GetNextTypedElement(position);
        if (adjust(range->FindCellRange())) {
            list.RemoveAt(current);
            range->Delete();
        }
    }
}

}  // namespace TlTableBusinessDataDetail

void CktTableBusinessDataProperty::AdjustRanges(bool (CktTableBusinessDataProperty::*adjust)(CktCellRange*, uint32_t, uint32_t),
                                                uint32_t index, uint32_t count)
{
    const auto apply = [this, adjust, index, count](CktCellRange* range) { return (this->*adjust)(range, index, count); };
    BeforeValuePropertyModified();
    TlTableBusinessDataDetail::AdjustList(m_cellBorderRanges, apply);
    TlTableBusinessDataDetail::AdjustList(m_cellDataFormatRanges, apply);
    TlTableBusinessDataDetail::AdjustList(m_cellFillColorRanges, apply);
    TlTableBusinessDataDetail::AdjustList(m_cellFontRanges, apply);
    TlTableBusinessDataDetail::AdjustList(m_cellTextAlignmentRanges, apply);
    // Chart ranges sit in slots and not in lists, so the result is not used. A chart range whose
    // lines are all deleted keeps its element and loses only the rectangle.
    if (!IsChartCellRangeEmpty())
        apply(m_chartDataRange.GetTypedElement());
    if (!IsChartXAxisLabelsRangeEmpty())
        apply(m_chartXAxisLabelsRange.GetTypedElement());
    AfterValuePropertyModified();
}

// Moves rectangles only. Row indexes and the index map are not touched here; SetRowIndex takes
// care of those.
void CktTableBusinessDataProperty::AdjustRangesForInsertRow(uint32_t index, uint32_t count)
{
    AdjustRanges(&CktTableBusinessDataProperty::AdjustForInsertRow, index, count);
}

// Format ranges that lie wholly in the deleted rows are removed from their lists; others shrink or
// move up. The rows themselves go through RemoveRow.
void CktTableBusinessDataProperty::AdjustRangesForDeleteRow(uint32_t index, uint32_t count)
{
    AdjustRanges(&CktTableBusinessDataProperty::AdjustCellRangeForDeleteRow, index, count);
}

void CktTableBusinessDataProperty::AdjustRangesForInsertColumn(uint32_t index, uint32_t count)
{
    AdjustRanges(&CktTableBusinessDataProperty::AdjustForInsertColumn, index, count);
}

void CktTableBusinessDataProperty::AdjustRangesForDeleteColumn(uint32_t index, uint32_t count)
{
    AdjustRanges(&CktTableBusinessDataProperty::AdjustCellRangeForDeleteColumn, index, count);
}

namespace TlTableBusinessDataDetail {

// Returns the position of the new piece, so that the next one can be placed behind it. The
// original range must still exist, since settings and columns are taken from it.
template <class TRange>
POSITION InsertPieceAfter(CktXmlDirectElementList<TRange>& list, POSITION after, TRange* range, uint32_t top, uint32_t bottom,
                          TRange*& piece)
{
    const CktCellRange* cells = range->FindCellRange();
    piece = CloneOf(range);
    POSITION position = list.InsertTypedElementAfter(after, piece);
    piece->GetCellRange()->SetRange(top, cells->GetLeftColumn(), bottom, cells->GetRightColumn());
    return position;
}

// Cuts the moved row out of each range that covers it and gives it a piece of its own at newIndex.
// For a range on rows 2 to 6 with row 4 moving to 8, the result is 2 to 3, 5 to 6 and 8 to 8. The
// remaining pieces are not shifted.
template <class TRange>
void SplitForRowMove(CktXmlDirectElementList<TRange>& list, uint32_t row, uint32_t newIndex,
                     CktTableBusinessDataProperty::CktHandledRanges& handled, uint32_t bound)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        // position moves on before the pieces are inserted behind current, so this walk does not
        // visit them.
        POSITION current = position;
        TRange* range = list.GetNextTypedElement(position);
        const CktCellRange* cells = range->FindCellRange();
        // handled lists pieces that already sit at their new row. When several rows move in turn
        // with the same list, a piece placed at row 8 must not be cut again when the former row 8
        // is moved.
        if (handled.Find(range) != nullptr || cells == nullptr || cells->IsRangeNull())
            continue;
        const uint32_t top = cells->GetTopRow();
        const uint32_t bottom = cells->GetBottomRow();
        // Besides ranges that miss the row, one that starts at row 0 and reaches bound is left
        // whole. With bound 9, a range on rows 0 to 9 stays, while one on rows 1 to 9 is split.
        if (top > row || row > bottom || (top == 0 && bottom >= bound))
            continue;
        // The pieces go right behind the original before it is removed, so they inherit its
        // precedence among the other ranges.
        POSITION last = current;
        TRange* piece = nullptr;
        // The test also keeps row - 1 from wrapping, since row is at least 1 here.
        if (top < row)
            last = InsertPieceAfter(list, last, range, top, row - 1, piece);
        if (bottom > row)
            last = InsertPieceAfter(list, last, range, row + 1, bottom, piece);
        InsertPieceAfter(list, last, range, newIndex, newIndex, piece);
        // Only the moved piece is recorded. The pieces above and below still lie at their old rows
        // and must remain open to being cut when another row moves.
        handled.AddTail(piece);
        list.RemoveAt(current);
        // Ranges in handled were skipped above, so this does not delete one that the list still
        // points to.
        range->Delete();
    }
}

}  // namespace TlTableBusinessDataDetail

// Takes the old position from row->GetIndex(), so it must run before SetRowIndex gives the row its
// new index. Border ranges and chart ranges are not split. For a series of moves, pass the same
// handled list to each call.
void CktTableBusinessDataProperty::AdjustFormatRangesForRowMove(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound)
{
    BeforeValuePropertyModified();
    AdjustFillColorRangesForRow(row, newIndex, handled, bound);
    AdjustFontRangesForRow(row, newIndex, handled, bound);
    AdjustTextAlignmentRangesForRow(row, newIndex, handled, bound);
    AdjustDataFormatRangesForRow(row, newIndex, handled, bound);
    AfterValuePropertyModified();
}

// handled is shared by all four kinds of range, so it gathers the moved pieces of each list in
// turn.
void CktTableBusinessDataProperty::AdjustFillColorRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound)
{
    TlTableBusinessDataDetail::SplitForRowMove(m_cellFillColorRanges, row->GetIndex(), newIndex, handled, bound);
}

void CktTableBusinessDataProperty::AdjustFontRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound)
{
    TlTableBusinessDataDetail::SplitForRowMove(m_cellFontRanges, row->GetIndex(), newIndex, handled, bound);
}

void CktTableBusinessDataProperty::AdjustTextAlignmentRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound)
{
    TlTableBusinessDataDetail::SplitForRowMove(m_cellTextAlignmentRanges, row->GetIndex(), newIndex, handled, bound);
}

void CktTableBusinessDataProperty::AdjustDataFormatRangesForRow(CktRow* row, uint32_t newIndex, CktHandledRanges& handled, uint32_t bound)
{
    TlTableBusinessDataDetail::SplitForRowMove(m_cellDataFormatRanges, row->GetIndex(), newIndex, handled, bound);
}
