/*
 * Maps the three texts of an input mask to string attributes. Each setter passes its own attribute
 * to the shared change helper, and none touches or compares the other two.
 */
#include "CktMaskedFieldFormat.h"

#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMaskedFieldFormat, ThoughtLoomApplicationNamespaceUri, MaskedFieldFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktMaskedFieldFormat)
    XML_DIRECT_NODE(m_mask, ThoughtLoomApplicationNamespaceUri, MaskAttributeName)
    XML_DIRECT_NODE(m_literal, ThoughtLoomApplicationNamespaceUri, LiteralAttributeName)
    XML_DIRECT_NODE(m_validChars, ThoughtLoomApplicationNamespaceUri, ValidCharsAttributeName)
END_XML_DIRECT_NODES()

CktMaskedFieldFormat::CktMaskedFieldFormat() : CktDataModelValuePropertyChildElement(this) {}

CktMaskedFieldFormat::~CktMaskedFieldFormat() = default;

// Replacing the mask leaves the literals and valid characters as they were, so a caller that
// changes the whole format must set all three, which makes three changes.
void CktMaskedFieldFormat::SetMask(const CString& mask)
{
    TlTableElementChange::Set(*this, m_mask, mask);
}

void CktMaskedFieldFormat::SetLiteral(const CString& literal)
{
    TlTableElementChange::Set(*this, m_literal, literal);
}

void CktMaskedFieldFormat::SetValidChars(const CString& validChars)
{
    TlTableElementChange::Set(*this, m_validChars, validChars);
}
