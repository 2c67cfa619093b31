/*
 * Stores the text alignment of a cell format range as one optional XML attribute and decides when
 * two such ranges may be joined. Setting and removing the alignment both go through
 * TlTableElementChange, which receives the range and the attribute.
 */
#include "CktCellTextAlignmentRange.h"

#include "CktTableElementChange.h"
#include "CktTextAlignmentAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellTextAlignmentRange, ThoughtLoomApplicationNamespaceUri, CellTextAlignmentRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellTextAlignmentRange)
    XML_DIRECT_NODE(m_textAlignment, ThoughtLoomApplicationNamespaceUri, TextAlignmentAttributeName)
END_XML_DIRECT_NODES()

CktCellTextAlignmentRange::CktCellTextAlignmentRange() = default;

CktCellTextAlignmentRange::~CktCellTextAlignmentRange() = default;

void CktCellTextAlignmentRange::SetTextAlignment(EktTextAlignment alignment)
{
    TlTableElementChange::Set(*this, m_textAlignment, alignment);
}

void CktCellTextAlignmentRange::SetTextAlignmentNull()
{
    TlTableElementChange::SetNull(*this, m_textAlignment);
}

bool CktCellTextAlignmentRange::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    // The type test comes first because the cast below relies on it; the base then applies its own
    // conditions. other must not be null.
    if (!other->IsKindOf(&classCktCellTextAlignmentRange) || !CktCellFormatRangeBase::CanMergeWithRange(other))
        return false;
    return m_textAlignment.GetValue() == static_cast<CktCellTextAlignmentRange*>(other)->m_textAlignment.GetValue();
}
