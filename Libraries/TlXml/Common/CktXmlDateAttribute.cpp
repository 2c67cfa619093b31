/*
 * Connects an attribute's stored CTime with the text of the schema type date, leaving the parsing
 * and formatting to CktXmlDateUtility.
 */
#include "CktXmlDateAttribute.h"

#include "CTime.h"
#include "CktXmlDateUtility.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlDateAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"date")

CktXmlDateAttribute::CktXmlDateAttribute() = default;

CktXmlDateAttribute::~CktXmlDateAttribute()
{
    // Done here because virtual calls made from a base destructor would no longer reach this
    // class's FreeValue.
    ReleaseValue();
}

void CktXmlDateAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // Only null or empty text keeps the old value; unreadable text such as "abc" replaces it with
    // time 0.
    if (text == nullptr || *text == 0)
        return;
    Value() = CktXmlDateUtility::ReadDate(text);
}

const char16_t* CktXmlDateAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return CktXmlDateUtility::WriteDate(Value());
}
