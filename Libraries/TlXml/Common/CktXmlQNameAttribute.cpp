/*
 * Turns attribute text into an interned name and back, leaving prefixes to the reading or writing
 * context. Without a context no prefix can be resolved, so reading keeps the old value and writing
 * gives empty text.
 */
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

void CktXmlQNameAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext* context)
{
    if (IsImmutable() || context == nullptr)
        return;
    // Null text is passed on as the empty string.
    Value() = context->ReadName(CString(text != nullptr ? text : u""));
}

const char16_t* CktXmlQNameAttribute::WriteValue(CktXmlNodeWritingContext* context)
{
    if (context == nullptr)
        return u"";
    return context->WriteName(Value(), true);
}
