#include "CktXmlBooleanAttribute.h"

#include "TCharHelpers.h"
#include "TlXmlConstants.h"

const CString CktXmlBooleanAttribute::TrueString(u"true");
const CString CktXmlBooleanAttribute::FalseString(u"false");

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlBooleanAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"boolean")

CktXmlBooleanAttribute::CktXmlBooleanAttribute() = default;

CktXmlBooleanAttribute::~CktXmlBooleanAttribute()
{
    ReleaseValue();
}

void* CktXmlBooleanAttribute::AllocateValue()
{
    return new bool();
}

void CktXmlBooleanAttribute::FreeValue(void* value)
{
    delete static_cast<bool*>(value);
}

void CktXmlBooleanAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<bool*>(GetValue()) = *static_cast<const bool*>(value);
}

void CktXmlBooleanAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<bool*>(GetValue()) = text != nullptr && _tcscmp(text, TrueString.GetUTF16Ptr()) == 0;
}

const char16_t* CktXmlBooleanAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return (*static_cast<bool*>(GetValue()) ? TrueString : FalseString).GetUTF16Ptr();
}
