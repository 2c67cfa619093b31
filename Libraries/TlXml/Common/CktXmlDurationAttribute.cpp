/*
 * Passes duration text to CktXmlDurationUtility in both directions and keeps the result as a time
 * span; written text lives in the utility's shared buffer, so a later duration write replaces it.
 */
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

void CktXmlDurationAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    if (text == nullptr || *text == 0)
        return;
    Value() = CktXmlDurationUtility::ReadDuration(text);
}

const char16_t* CktXmlDurationAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return CktXmlDurationUtility::WriteDuration(Value());
}
