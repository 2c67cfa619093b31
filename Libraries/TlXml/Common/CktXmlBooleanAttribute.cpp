/*
 * Reads and writes a boolean attribute value as schema text. Writing picks one of two static
 * strings, so a value read from "1" is written back as "true".
 */
#include "CktXmlBooleanAttribute.h"

#include "TlXmlConstants.h"

const CString CktXmlBooleanAttribute::TrueString(u"true");
const CString CktXmlBooleanAttribute::FalseString(u"false");

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlBooleanAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"boolean")

CktXmlBooleanAttribute::CktXmlBooleanAttribute() = default;

CktXmlBooleanAttribute::~CktXmlBooleanAttribute()
{
    // Released while this class's overrides are still in force, which they are not in a base
    // destructor.
    ReleaseValue();
}

void CktXmlBooleanAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // The schema's two true forms, "true" and "1"; every other text reads false.
    Value() = text != nullptr
              && ((text[0] == u'1' && text[1] == 0)
                  || (text[0] == u't' && text[1] == u'r' && text[2] == u'u' && text[3] == u'e' && text[4] == 0));
}

const char16_t* CktXmlBooleanAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // The pointer refers to a static string, so it stays valid after the attribute is gone.
    return (Value() ? TrueString : FalseString).GetUTF16Ptr();
}
