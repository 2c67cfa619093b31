/*
 * Connects an attribute's stored CTime with the text of the schema type dateTime, leaving the
 * parsing and formatting to CktXmlDateTimeUtility.
 */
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

void CktXmlDateTimeAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // Only null or empty text keeps the old value; text without a T, such as "2024-03-15",
    // replaces it with time 0.
    if (text == nullptr || *text == 0)
        return;
    Value() = CktXmlDateTimeUtility::ReadDateTime(text);
}

const char16_t* CktXmlDateTimeAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // The text lies in a buffer shared by the whole utility, so use or copy it before another
    // dateTime is written.
    return CktXmlDateTimeUtility::WriteDateTime(Value());
}
