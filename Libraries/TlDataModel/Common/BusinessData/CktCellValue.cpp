/*
 * Keeps a cell's text, number and type as three optional attributes that are set and removed
 * independently through TlTableElementChange. SetNumber does not touch the type, so a caller that
 * switches a cell to a number sets both. Initialisation fills in a missing type, except on a copy.
 */
#include "CktCellValue.h"

#include "CktTableDataValueTypeAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlDoubleAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellValue, ThoughtLoomApplicationNamespaceUri, CellValueTypeName)

BEGIN_XML_DIRECT_NODES(CktCellValue)
    XML_DIRECT_NODE(m_text, ThoughtLoomApplicationNamespaceUri, TextAttributeName)
    XML_DIRECT_NODE(m_number, ThoughtLoomApplicationNamespaceUri, NumberAttributeName)
    XML_DIRECT_NODE(m_type, ThoughtLoomApplicationNamespaceUri, TypeAttributeName)
END_XML_DIRECT_NODES()

CktCellValue::CktCellValue() : CktDataModelValuePropertyChildElement(this) {}

CktCellValue::~CktCellValue() = default;

void CktCellValue::SetText(const CString& text)
{
    TlTableElementChange::Set(*this, m_text, text);
}

void CktCellValue::SetNumber(double number)
{
    TlTableElementChange::Set(*this, m_number, number);
}

void CktCellValue::SetType(EktTableDataValueType type)
{
    TlTableElementChange::Set(*this, m_type, type);
}

void CktCellValue::SetTextNull()
{
    TlTableElementChange::SetNull(*this, m_text);
}

void CktCellValue::SetNumberNull()
{
    TlTableElementChange::SetNull(*this, m_number);
}

void CktCellValue::SetTypeNull()
{
    TlTableElementChange::SetNull(*this, m_type);
}

bool CktCellValue::IsEmpty() const
{
    return m_text.IsNull() && m_number.IsNull() && m_type.IsNull();
}

void CktCellValue::OnAfterCloneFrom(CktXmlSimpleNode* source)
{
    // OnAfterInitialize reads this mark: a source whose type was removed must give a copy without
    // a type, not one of type Text.
    m_isCopy = true;
    BaseClass::OnAfterCloneFrom(source);
}

void CktCellValue::OnAfterInitialize()
{
    if (m_type.IsNull() && !m_isCopy)
        m_type.SetValue(kTableDataValueTypeText);
    // Cleared after one use, so a later initialisation of the same object fills in the type again.
    m_isCopy = false;
    BaseClass::OnAfterInitialize();
}
