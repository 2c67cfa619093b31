/*
 * Keeps a string attribute's value as an owned copy of the text read and writes it back unchanged.
 */
#include "CktXmlStringAttribute.h"

#include "CString.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlStringAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           XmlSchemaNamespaceUri, u"string")

CktXmlStringAttribute::CktXmlStringAttribute() = default;

CktXmlStringAttribute::~CktXmlStringAttribute()
{
    ReleaseValue();
}

void CktXmlStringAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // Copied because the value is kept beyond this call, while the characters belong to the
    // caller.
    Value() = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlStringAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return Value().GetUTF16Ptr();
}
