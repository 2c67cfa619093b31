/*
 * Stores the attribute's text in its own CString and hands that same text back when writing.
 */
#include "CktXmlNCNameAttribute.h"

#include "CString.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlNCNameAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           XmlSchemaNamespaceUri, u"NCName")

CktXmlNCNameAttribute::CktXmlNCNameAttribute() = default;

CktXmlNCNameAttribute::~CktXmlNCNameAttribute()
{
    ReleaseValue();
}

void CktXmlNCNameAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (IsImmutable())
        return;
    Value() = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlNCNameAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // The characters belong to the stored value, so use the pointer before the value is changed or
    // released.
    return Value().GetUTF16Ptr();
}
