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

void* CktXmlNCNameAttribute::AllocateValue()
{
    return new CString();
}

void CktXmlNCNameAttribute::FreeValue(void* value)
{
    delete static_cast<CString*>(value);
}

void CktXmlNCNameAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CString*>(GetValue()) = *static_cast<const CString*>(value);
}

void CktXmlNCNameAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (IsImmutable())
        return;
    *static_cast<CString*>(GetValue()) = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlNCNameAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return static_cast<CString*>(GetValue())->GetUTF16Ptr();
}
