#include "CktXmlDurationAttribute.h"

#include "CTimeSpan.h"
#include "CktXmlDurationUtility.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlDurationAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"duration")

CktXmlDurationAttribute::CktXmlDurationAttribute() = default;

CktXmlDurationAttribute::~CktXmlDurationAttribute()
{
    ReleaseValue();
}

void* CktXmlDurationAttribute::AllocateValue()
{
    return new CTimeSpan();
}

void CktXmlDurationAttribute::FreeValue(void* value)
{
    delete static_cast<CTimeSpan*>(value);
}

void CktXmlDurationAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<CTimeSpan*>(GetValue()) = *static_cast<const CTimeSpan*>(value);
}

void CktXmlDurationAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || *text == 0)
        return;
    *static_cast<CTimeSpan*>(GetValue()) = CktXmlDurationUtility::ReadDuration(text);
}

const char16_t* CktXmlDurationAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return CktXmlDurationUtility::WriteDuration(*static_cast<CTimeSpan*>(GetValue()));
}
