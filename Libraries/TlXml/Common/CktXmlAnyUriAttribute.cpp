#include "CktXmlAnyUriAttribute.h"

#include "CString.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlAnyUriAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           XmlSchemaNamespaceUri, u"anyURI")

CktXmlAnyUriAttribute::CktXmlAnyUriAttribute() = default;

CktXmlAnyUriAttribute::~CktXmlAnyUriAttribute()
{
    ReleaseValue();
}

void CktXmlAnyUriAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    Value() = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlAnyUriAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return Value().GetUTF16Ptr();
}
