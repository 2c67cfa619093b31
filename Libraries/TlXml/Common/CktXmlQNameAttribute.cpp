#include "CktXmlQNameAttribute.h"

#include "CString.h"
#include "CktXmlNodeReadingContext.h"
#include "CktXmlNodeWritingContext.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlQNameAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"QName")

CktXmlQNameAttribute::CktXmlQNameAttribute() = default;

CktXmlQNameAttribute::~CktXmlQNameAttribute()
{
    ReleaseValue();
}

void* CktXmlQNameAttribute::AllocateValue()
{
    return new CktXmlName();
}

void CktXmlQNameAttribute::FreeValue(void* value)
{
    delete static_cast<CktXmlName*>(value);
}

void CktXmlQNameAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CktXmlName*>(GetValue()) = *static_cast<const CktXmlName*>(value);
}

void CktXmlQNameAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext* context)
{
    if (IsImmutable() || context == nullptr)
        return;
    *static_cast<CktXmlName*>(GetValue()) = context->ReadName(CString(text != nullptr ? text : u""));
}

const char16_t* CktXmlQNameAttribute::WriteValue(CktXmlNodeWritingContext* context)
{
    if (context == nullptr)
        return u"";
    return context->WriteName(*static_cast<CktXmlName*>(GetValue()), true);
}
