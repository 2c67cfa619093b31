#include "CktXmlDateTimeAttribute.h"

#include "CTime.h"
#include "CktXmlDateTimeUtility.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlDateTimeAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"dateTime")

CktXmlDateTimeAttribute::CktXmlDateTimeAttribute() = default;

CktXmlDateTimeAttribute::~CktXmlDateTimeAttribute()
{
    ReleaseValue();
}

void* CktXmlDateTimeAttribute::AllocateValue()
{
    return new CTime();
}

void CktXmlDateTimeAttribute::FreeValue(void* value)
{
    delete static_cast<CTime*>(value);
}

void CktXmlDateTimeAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CTime*>(GetValue()) = *static_cast<const CTime*>(value);
}

void CktXmlDateTimeAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || *text == 0)
        return;
    *static_cast<CTime*>(GetValue()) = CktXmlDateTimeUtility::ReadDateTime(text);
}

const char16_t* CktXmlDateTimeAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return CktXmlDateTimeUtility::WriteDateTime(*static_cast<CTime*>(GetValue()));
}
