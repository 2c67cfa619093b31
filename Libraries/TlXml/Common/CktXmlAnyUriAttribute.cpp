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

void* CktXmlAnyUriAttribute::AllocateValue()
{
    return new CString();
}

void CktXmlAnyUriAttribute::FreeValue(void* value)
{
    delete static_cast<CString*>(value);
}

void CktXmlAnyUriAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CString*>(GetValue()) = *static_cast<const CString*>(value);
}

void CktXmlAnyUriAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<CString*>(GetValue()) = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlAnyUriAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return static_cast<CString*>(GetValue())->GetUTF16Ptr();
}
