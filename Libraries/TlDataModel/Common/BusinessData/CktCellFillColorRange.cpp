/*
 * Stores one colour for a rectangle of cells and merges only with an adjacent range of equal
 * colour; changes go through TlTableElementChange.
 */
#include "CktCellFillColorRange.h"

#include "CktColorAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellFillColorRange, ThoughtLoomApplicationNamespaceUri, CellFillColorRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellFillColorRange)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorAttributeName)
END_XML_DIRECT_NODES()

CktCellFillColorRange::CktCellFillColorRange() = default;

CktCellFillColorRange::~CktCellFillColorRange() = default;

void CktCellFillColorRange::SetFillColor(uint32_t color)
{
    TlTableElementChange::Set(*this, m_color, color);
}

void CktCellFillColorRange::SetFillColorNull()
{
    TlTableElementChange::SetNull(*this, m_color);
}

bool CktCellFillColorRange::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    // The kind test protects the cast in the next statement. The base test checks geometry only,
    // so the colour still has to be compared here.
    if (!other->IsKindOf(&classCktCellFillColorRange) || !CktCellFormatRangeBase::CanMergeWithRange(other))
        return false;
    return m_color.GetValue() == static_cast<CktCellFillColorRange*>(other)->m_color.GetValue();
}
