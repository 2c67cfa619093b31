/*
 * Keeps an attribute's URI text as read and writes it back unchanged. The form is tested only when
 * a caller asks through IsValidValue, which leaves the decision to the service factory.
 */
#include "CktXmlAnyUriAttribute.h"

#include "CString.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlAnyUriAttribute, CktXmlSchemaSimpleTypeMap, XmlAttributeNodeTypeToRegister,
                           XmlSchemaNamespaceUri, u"anyURI")

CktXmlAnyUriAttribute::CktXmlAnyUriAttribute() = default;

CktXmlAnyUriAttribute::~CktXmlAnyUriAttribute()
{
    ReleaseValue();
}

void CktXmlAnyUriAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    Value() = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlAnyUriAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // The pointer comes from the stored value itself, so use it before the value changes.
    return Value().GetUTF16Ptr();
}

bool CktXmlAnyUriAttribute::IsValidValue(const CString& text)
{
    return CktXmlServiceFactory::Instance()->IsValidAnyUri(text.GetUTF16Ptr());
}
