/*
 * Holds the four edge kinds and the grid flag of a rectangle and decides when two such rectangles
 * can become one. Each setter hands its attribute to TlTableElementChange::Set, while OnAfterRead
 * fills in the grid default directly. The merge test takes the geometry from the base class first
 * and then compares grid and edges, since a merge changes only the rectangle and keeps this
 * range's attributes.
 */
#include "CktCellBorderRange.h"

#include "CktCellBorderTypeAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellBorderRange, ThoughtLoomApplicationNamespaceUri, CellBorderRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellBorderRange)
    XML_DIRECT_NODE(m_cellRightBorder, ThoughtLoomApplicationNamespaceUri, CellRightBorderAttributeName)
    XML_DIRECT_NODE(m_cellBottomBorder, ThoughtLoomApplicationNamespaceUri, CellBottomBorderAttributeName)
    XML_DIRECT_NODE(m_cellLeftBorder, ThoughtLoomApplicationNamespaceUri, CellLeftBorderAttributeName)
    XML_DIRECT_NODE(m_cellTopBorder, ThoughtLoomApplicationNamespaceUri, CellTopBorderAttributeName)
    XML_DIRECT_NODE(m_cellGridBorder, ThoughtLoomApplicationNamespaceUri, CellGridBorderAttributeName)
END_XML_DIRECT_NODES()

CktCellBorderRange::CktCellBorderRange() = default;

CktCellBorderRange::~CktCellBorderRange() = default;

void CktCellBorderRange::SetTopBorder(EktCellBorderType type)
{
    TlTableElementChange::Set(*this, m_cellTopBorder, type);
}

void CktCellBorderRange::SetLeftBorder(EktCellBorderType type)
{
    TlTableElementChange::Set(*this, m_cellLeftBorder, type);
}

void CktCellBorderRange::SetBottomBorder(EktCellBorderType type)
{
    TlTableElementChange::Set(*this, m_cellBottomBorder, type);
}

void CktCellBorderRange::SetRightBorder(EktCellBorderType type)
{
    TlTableElementChange::Set(*this, m_cellRightBorder, type);
}

void CktCellBorderRange::SetGrid(bool grid)
{
    TlTableElementChange::Set(*this, m_cellGridBorder, grid);
}

bool CktCellBorderRange::IsBorderNone() const
{
    for (const auto* side : {&m_cellRightBorder, &m_cellBottomBorder, &m_cellLeftBorder, &m_cellTopBorder}) {
        // An absent edge fails the test as well, so a range without attributes is empty but does
        // not count as having no border.
        if (side->IsNull() || side->GetValue() != kCellBorderTypeNone)
            return false;
    }
    return true;
}

// Presence decides, not the value: an edge stored as none, or a grid flag stored as false, makes
// the range non-empty.
bool CktCellBorderRange::IsEmpty() const
{
    return m_cellRightBorder.IsNull() && m_cellBottomBorder.IsNull() && m_cellLeftBorder.IsNull() && m_cellTopBorder.IsNull()
           && m_cellGridBorder.IsNull();
}

bool CktCellBorderRange::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    // The kind test must come before the cast below. The base test also rules out neighbour kind
    // 0, so past this point anything but 1 means left or right.
    if (!other->IsKindOf(&classCktCellBorderRange) || !CktCellFormatRangeBase::CanMergeWithRange(other))
        return false;
    const auto* border = static_cast<CktCellBorderRange*>(other);
    const auto single = [](const CktXmlDirectAttribute<EktCellBorderType, CktCellBorderTypeAttribute>& side) {
        return side.GetValue() == kCellBorderTypeSingleLine;
    };
    if (m_cellGridBorder.GetValue() != border->m_cellGridBorder.GetValue())
        return false;
    // Edges belong to the outside of the rectangle, so a single line where the two meet would be
    // lost. With rows 1-2 above rows 3-4, a line under row 2 has no place in a range of rows 1-4.
    // The outer top and bottom edges block the merge too.
    if (GetNeighbourKind(other) == 1) {
        if (single(m_cellTopBorder) || single(m_cellBottomBorder) || single(border->m_cellTopBorder) || single(border->m_cellBottomBorder))
            return false;
        // The sides run along both ranges and must agree, because the merged range keeps this
        // one's.
        return m_cellLeftBorder.GetValue() == border->m_cellLeftBorder.GetValue()
               && m_cellRightBorder.GetValue() == border->m_cellRightBorder.GetValue();
    }
    if (single(m_cellLeftBorder) || single(m_cellRightBorder) || single(border->m_cellLeftBorder) || single(border->m_cellRightBorder))
        return false;
    return m_cellTopBorder.GetValue() == border->m_cellTopBorder.GetValue()
           && m_cellBottomBorder.GetValue() == border->m_cellBottomBorder.GetValue();
}

void CktCellBorderRange::OnAfterRead(CktXmlNodeReadingContext* context)
{
    if (m_cellGridBorder.IsNull())
        m_cellGridBorder.SetValue(false);
    BaseClass::OnAfterRead(context);
}
