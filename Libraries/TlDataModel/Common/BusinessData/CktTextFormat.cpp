/*
 * Ties the text format element to its XML type and its one attribute, and routes edits of that
 * attribute through the table change helper.
 */
#include "CktTextFormat.h"

#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextFormat, ThoughtLoomApplicationNamespaceUri, TextFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktTextFormat)
    XML_DIRECT_NODE(m_maximumLength, ThoughtLoomApplicationNamespaceUri, MaximumLengthAttributeName)
END_XML_DIRECT_NODES()

CktTextFormat::CktTextFormat() : CktDataModelValuePropertyChildElement(this) {}

CktTextFormat::~CktTextFormat() = default;

void CktTextFormat::SetMaxLength(uint32_t maxLength)
{
    // Goes through the helper with this element as owner instead of assigning the attribute
    // directly.
    TlTableElementChange::Set(*this, m_maximumLength, maxLength);
}
