/*
 * Keeps the cells of a row in two places: the ordered element list that is mapped to XML, and a
 * lookup map from column URI to cell. Adding and removing a cell touch both, and the map is
 * rebuilt from the list after initialization and dropped before deletion. The map holds plain
 * pointers, so its entries must not outlast the cells in the list.
 */
#include "CktRow.h"

#include "CktCell.h"
#include "CktTableElementChange.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRow, ThoughtLoomApplicationNamespaceUri, RowTypeName)

BEGIN_XML_DIRECT_NODES(CktRow)
    XML_DIRECT_NODE(m_cells, ThoughtLoomApplicationNamespaceUri, CellElementName)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_rowUri, ThoughtLoomApplicationNamespaceUri, RowUriAttributeName)
    XML_DIRECT_NODE(m_rowHeader, ThoughtLoomApplicationNamespaceUri, RowHeaderAttributeName)
    XML_DIRECT_NODE(m_rowHeight, ThoughtLoomApplicationNamespaceUri, RowHeightAttributeName)
END_XML_DIRECT_NODES()

CktRow::CktRow() : CktDataModelValuePropertyChildElement(this), m_cellsByColumnUri(17, 0.75f, 0.25f, 2.25f, 10) {}

CktRow::~CktRow() = default;

CktCell* CktRow::GetNextCell(POSITION& position) const
{
    return m_cells.GetNextTypedElement(position);
}

CktCell* CktRow::GetHeadCell() const
{
    return m_cells.GetTypedElementsHead();
}

CktCell* CktRow::GetCellAt(POSITION position) const
{
    return m_cells.GetTypedElementAt(position);
}

CktRow* CktRow::New(CktXmlContext* context, const CString& uri, uint32_t index)
{
    CktRow* row = New(context);
    row->m_rowUri.SetValue(uri);
    row->m_index.SetValue(index);
    return row;
}

CktCell* CktRow::GetCell(const CString& columnUri) const
{
    CktCell* cell = nullptr;
    return m_cellsByColumnUri.Lookup(columnUri, cell) ? cell : nullptr;
}

CktCell* CktRow::AddCell(const CString& columnUri)
{
    BeforeModified();
    CktCell* cell = CktCell::New(GetContext(), columnUri);
    AddCellInternal(cell);
    AfterModified();
    return cell;
}

void CktRow::AddCellInternal(CktCell* cell)
{
    // SetAt replaces an entry of the same column URI, so the later cell wins the lookup while both
    // stay in the list.
    m_cellsByColumnUri.SetAt(cell->GetColumnUri(), cell);
    m_cells.AddTailTypedElement(cell);
}

void CktRow::RemoveCellInternal(CktCell* cell)
{
    POSITION position = m_cells.FindTypedElement(cell);
    // A cell that is not in the list ends here, before the bracket opens, so no change is reported
    // for it.
    if (position == nullptr)
        return;
    BeforeModified();
    m_cells.RemoveAt(position);
    CktCell* mapped = nullptr;
    // The entry goes only when it points to this very cell: with two cells of one column, removing
    // the earlier must leave the later findable. The URI is read from the cell, so this comes
    // before Delete.
    if (m_cellsByColumnUri.Lookup(cell->GetColumnUri(), mapped) && mapped == cell)
        m_cellsByColumnUri.RemoveKey(cell->GetColumnUri());
    cell->Delete();
    AfterModified();
}

void CktRow::RemoveAllCellsInternal()
{
    while (CktCell* cell = m_cells.RemoveTypedElementsHead())
        cell->Delete();
    m_cellsByColumnUri.RemoveAll();
}

void CktRow::UpdateCellsByColumnUri()
{
    m_cellsByColumnUri.RemoveAll();
    for (POSITION position = m_cells.GetHeadPosition(); position != nullptr;) {
        CktCell* cell = m_cells.GetNextTypedElement(position);
        m_cellsByColumnUri.SetAt(cell->GetColumnUri(), cell);
    }
}

void CktRow::SetIndexInternal(uint32_t index)
{
    TlTableElementChange::Set(*this, m_index, index);
}

void CktRow::SetRowHeader(const CString& header)
{
    TlTableElementChange::Set(*this, m_rowHeader, header);
}

void CktRow::SetRowHeight(float height)
{
    TlTableElementChange::Set(*this, m_rowHeight, height);
}

bool CktRow::IsEmpty() const
{
    // Presence counts, not value: an index that is set to 0 makes the row non-empty.
    return m_cells.IsEmpty() && m_index.IsNull() && m_rowUri.IsNull() && m_rowHeader.IsNull() && m_rowHeight.IsNull();
}

void CktRow::OnAfterInitialize()
{
    UpdateCellsByColumnUri();
    BaseClass::OnAfterInitialize();
}

void CktRow::OnBeforeDelete()
{
    m_cellsByColumnUri.RemoveAll();
    BaseClass::OnBeforeDelete();
}
