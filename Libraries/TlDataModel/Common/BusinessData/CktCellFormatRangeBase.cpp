/*
 * Handles the geometry that the format ranges share: finding out how two rectangles touch, testing
 * whether they fit, and growing one over the other. Derived classes call CanMergeWithRange before
 * comparing their formatting, and MergeWithRange relies on that test having succeeded.
 * GetCellRange makes a missing rectangle, so even the tests can add one to either range.
 */
#include "CktCellFormatRangeBase.h"

#include "CktCellRange.h"
#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellFormatRangeBase, ThoughtLoomApplicationNamespaceUri, CellFormatRangeBaseTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCellFormatRangeBase, ThoughtLoomApplicationNamespaceUri, CellFormatRangeBaseElementName)

BEGIN_XML_DIRECT_NODES(CktCellFormatRangeBase)
    XML_DIRECT_NODE(m_cellRange, ThoughtLoomApplicationNamespaceUri, CellRangeElementName)
END_XML_DIRECT_NODES()

CktCellFormatRangeBase::CktCellFormatRangeBase() : CktDataModelValuePropertyChildElement(this) {}

CktCellFormatRangeBase::~CktCellFormatRangeBase() = default;

CktCellRange* CktCellFormatRangeBase::GetCellRange()
{
    return TlTableElementChange::GetOrMake(m_cellRange, GetContext());
}

int CktCellFormatRangeBase::GetNeighbourKind(CktCellFormatRangeBase* other)
{
    const CktCellRange* mine = GetCellRange();
    const CktCellRange* theirs = other->GetCellRange();
    // Rows are inclusive, so rows 1-2 and 3-4 touch because 2 + 1 == 3. Ranges that meet only at a
    // corner also give 1 here and are then refused by CanMergeWithRange, as their columns differ.
    if (mine->GetBottomRow() + 1 == theirs->GetTopRow() || mine->GetTopRow() == theirs->GetBottomRow() + 1)
        return 1;
    if (mine->GetLeftColumn() == theirs->GetRightColumn() + 1 || mine->GetRightColumn() + 1 == theirs->GetLeftColumn())
        return 2;
    return 0;
}

bool CktCellFormatRangeBase::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    const CktCellRange* mine = GetCellRange();
    const CktCellRange* theirs = other->GetCellRange();
    switch (GetNeighbourKind(other)) {
    case 1:
        return mine->GetLeftColumn() == theirs->GetLeftColumn() && mine->GetRightColumn() == theirs->GetRightColumn();
    case 2:
        return mine->GetTopRow() == theirs->GetTopRow() && mine->GetBottomRow() == theirs->GetBottomRow();
    default:
        return false;
    }
}

// Moves just the one edge that faces the other range. Rows 3-4 merging with rows 1-2 match the
// first case (3 == 2 + 1), so top becomes 1 and the result is rows 1-4. The other range is left
// unchanged; removing it is up to the caller.
void CktCellFormatRangeBase::MergeWithRange(CktCellFormatRangeBase* other)
{
    CktCellRange* mine = GetCellRange();
    const CktCellRange* theirs = other->GetCellRange();
    uint32_t top = 0;
    uint32_t left = 0;
    uint32_t bottom = 0;
    uint32_t right = 0;
    mine->GetRange(top, left, bottom, right);
    if (top == theirs->GetBottomRow() + 1)
        top = theirs->GetTopRow();
    else if (bottom + 1 == theirs->GetTopRow())
        bottom = theirs->GetBottomRow();
    else if (left == theirs->GetRightColumn() + 1)
        left = theirs->GetLeftColumn();
    else if (right + 1 == theirs->GetLeftColumn())
        right = theirs->GetRightColumn();
    mine->SetRange(top, left, bottom, right);
}

// The base has no formatting of its own, and a rectangle does not count; derived classes answer
// for their attributes.
bool CktCellFormatRangeBase::IsEmpty() const
{
    return true;
}

CktCellRange* CktCellFormatRangeBase::FindCellRange() const
{
    return m_cellRange.GetTypedElement();
}
