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

void* CktXmlStringAttribute::AllocateValue()
{
    return new CString();
}

void CktXmlStringAttribute::FreeValue(void* value)
{
    delete static_cast<CString*>(value);
}

void CktXmlStringAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CString*>(GetValue()) = *static_cast<const CString*>(value);
}

void CktXmlStringAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<CString*>(GetValue()) = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlStringAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return static_cast<CString*>(GetValue())->GetUTF16Ptr();
}
