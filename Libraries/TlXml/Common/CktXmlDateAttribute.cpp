#include "CktXmlDateAttribute.h"

#include "CTime.h"
#include "CktXmlDateUtility.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlDateAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"date")

CktXmlDateAttribute::CktXmlDateAttribute() = default;

CktXmlDateAttribute::~CktXmlDateAttribute()
{
    ReleaseValue();
}

void* CktXmlDateAttribute::AllocateValue()
{
    return new CTime();
}

void CktXmlDateAttribute::FreeValue(void* value)
{
    delete static_cast<CTime*>(value);
}

void CktXmlDateAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CTime*>(GetValue()) = *static_cast<const CTime*>(value);
}

void CktXmlDateAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || *text == 0)
        return;
    *static_cast<CTime*>(GetValue()) = CktXmlDateUtility::ReadDate(text);
}

const char16_t* CktXmlDateAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return CktXmlDateUtility::WriteDate(*static_cast<CTime*>(GetValue()));
}
