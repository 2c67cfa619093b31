/*
 * Turns attribute text into an 8-bit value and back. WriteValue formats into one static buffer
 * shared by every instance, so text it has returned lasts only until the next call on an attribute
 * of this type.
 */
#include "CktXmlUnsignedByteAttribute.h"

#include "CktXmlNumberText.h"
#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlUnsignedByteAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlUnsignedByteAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"unsignedByte")

CktXmlUnsignedByteAttribute::CktXmlUnsignedByteAttribute() = default;

CktXmlUnsignedByteAttribute::~CktXmlUnsignedByteAttribute()
{
    ReleaseValue();
}

void CktXmlUnsignedByteAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    int32_t number = 0;
    Value() = static_cast<uint8_t>(CktXmlNumberText::ReadDigits(text, number) ? number : _ttoi(text));
}

const char16_t* CktXmlUnsignedByteAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // The longest value, 255, needs three digits and a terminator, well inside 32.
    m_valueBuffer.ExtendBuffer(32);
    m_valueBuffer.Clear();
    _itot(Value(), m_valueBuffer.GetData(), 10);
    return m_valueBuffer.GetData();
}
