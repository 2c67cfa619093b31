#include "CktXmlUnsignedByteAttribute.h"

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

void* CktXmlUnsignedByteAttribute::AllocateValue()
{
    return new uint8_t();
}

void CktXmlUnsignedByteAttribute::FreeValue(void* value)
{
    delete static_cast<uint8_t*>(value);
}

void CktXmlUnsignedByteAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<uint8_t*>(GetValue()) = *static_cast<const uint8_t*>(value);
}

void CktXmlUnsignedByteAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<uint8_t*>(GetValue()) = static_cast<uint8_t>(_ttoi(text));
}

const char16_t* CktXmlUnsignedByteAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    m_valueBuffer.ExtendBuffer(32);
    m_valueBuffer.Clear();
    _itot(*static_cast<uint8_t*>(GetValue()), m_valueBuffer.GetData(), 10);
    return m_valueBuffer.GetData();
}
