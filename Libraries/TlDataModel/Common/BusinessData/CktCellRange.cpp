/*
 * Describes a rectangle by its top and bottom rows and left and right columns, all four inclusive.
 * The setters change the four together as one modification, and the comparisons answer false as
 * soon as one coordinate is missing. Nothing here puts the bounds in order, so callers pass top <=
 * bottom and left <= right.
 */
#include "CktCellRange.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellRange, ThoughtLoomApplicationNamespaceUri, CellRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellRange)
    XML_DIRECT_NODE(m_cellRangeTopRow, ThoughtLoomApplicationNamespaceUri, CellRangeTopRowAttributeName)
    XML_DIRECT_NODE(m_cellRangeLeftColumn, ThoughtLoomApplicationNamespaceUri, CellRangeLeftColumnAttributeName)
    XML_DIRECT_NODE(m_cellRangeBottomRow, ThoughtLoomApplicationNamespaceUri, CellRangeBottomRowAttributeName)
    XML_DIRECT_NODE(m_cellRangeRightColumn, ThoughtLoomApplicationNamespaceUri, CellRangeRightColumnAttributeName)
END_XML_DIRECT_NODES()

CktCellRange::CktCellRange() : CktDataModelValuePropertyChildElement(this) {}

CktCellRange::~CktCellRange() = default;

void CktCellRange::SetRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right)
{
    // One pair of calls encloses all four writes, so a half-updated rectangle is not announced as
    // a finished change.
    BeforeModified();
    m_cellRangeTopRow.SetValue(top);
    m_cellRangeLeftColumn.SetValue(left);
    m_cellRangeBottomRow.SetValue(bottom);
    m_cellRangeRightColumn.SetValue(right);
    AfterModified();
}

void CktCellRange::SetRangeNull()
{
    BeforeModified();
    m_cellRangeTopRow.SetNull(true);
    m_cellRangeLeftColumn.SetNull(true);
    m_cellRangeBottomRow.SetNull(true);
    m_cellRangeRightColumn.SetNull(true);
    AfterModified();
}

// Does not test for missing coordinates; ask IsRangeNull first where that matters.
void CktCellRange::GetRange(uint32_t& top, uint32_t& left, uint32_t& bottom, uint32_t& right) const
{
    top = GetTopRow();
    left = GetLeftColumn();
    bottom = GetBottomRow();
    right = GetRightColumn();
}

// A single missing coordinate makes the whole range null, not only the absence of all four.
bool CktCellRange::IsRangeNull() const
{
    return m_cellRangeTopRow.IsNull() || m_cellRangeLeftColumn.IsNull() || m_cellRangeBottomRow.IsNull()
           || m_cellRangeRightColumn.IsNull();
}

// Both ends belong to the range: rows 2-4 contain row 2 and row 4. With top above bottom, no row
// would satisfy both tests.
bool CktCellRange::ContainsCell(uint32_t row, uint32_t column) const
{
    return !IsRangeNull() && GetTopRow() <= row && row <= GetBottomRow() && GetLeftColumn() <= column && column <= GetRightColumn();
}

bool CktCellRange::EqualsRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const
{
    return !IsRangeNull() && GetTopRow() == top && GetLeftColumn() == left && GetBottomRow() == bottom && GetRightColumn() == right;
}

// One shared cell is enough. Rows 2-4, columns 1-3 overlap rows 4-6, columns 3-5 in row 4, column
// 3; if the second range starts at row 5, 4 >= 5 fails and the two are mere neighbours.
bool CktCellRange::OverlapsRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const
{
    return !IsRangeNull() && GetLeftColumn() <= right && GetTopRow() <= bottom && GetRightColumn() >= left && GetBottomRow() >= top;
}

// This range is the inner one, and an equal rectangle counts as contained.
bool CktCellRange::IsContainedInRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const
{
    return !IsRangeNull() && GetTopRow() >= top && GetLeftColumn() >= left && GetBottomRow() <= bottom && GetRightColumn() <= right;
}

// The reverse of IsContainedInRange: here the rectangle passed in is the inner one, and equality
// again counts.
bool CktCellRange::ContainsRange(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right) const
{
    return !IsRangeNull() && GetTopRow() <= top && GetLeftColumn() <= left && GetBottomRow() >= bottom && GetRightColumn() >= right;
}
