/*
 * Parses attribute text through a 64-bit integer into 32 bits and formats it back into a static
 * buffer that all instances share, each write replacing the text of the last.
 */
#include "CktXmlUnsignedIntAttribute.h"

#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlUnsignedIntAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlUnsignedIntAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"unsignedInt")

CktXmlUnsignedIntAttribute::CktXmlUnsignedIntAttribute() = default;

CktXmlUnsignedIntAttribute::~CktXmlUnsignedIntAttribute()
{
    ReleaseValue();
}

void CktXmlUnsignedIntAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // A signed 32-bit parse would stop at 2147483647; the wider one also takes 4294967295.
    Value() = static_cast<uint32_t>(_ttoi64(text));
}

const char16_t* CktXmlUnsignedIntAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    m_valueBuffer.ExtendBuffer(32);
    m_valueBuffer.Clear();
    _ui64tot(Value(), m_valueBuffer.GetData(), 10);
    return m_valueBuffer.GetData();
}
