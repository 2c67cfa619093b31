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

void* CktXmlUnsignedIntAttribute::AllocateValue()
{
    return new uint32_t();
}

void CktXmlUnsignedIntAttribute::FreeValue(void* value)
{
    delete static_cast<uint32_t*>(value);
}

void CktXmlUnsignedIntAttribute::CopyValue(void* value)
{
    if (value != nullptr)
        *static_cast<uint32_t*>(GetValue()) = *static_cast<const uint32_t*>(value);
}

void CktXmlUnsignedIntAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<uint32_t*>(GetValue()) = static_cast<uint32_t>(_ttoi64(text));
}

const char16_t* CktXmlUnsignedIntAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    m_valueBuffer.ExtendBuffer(32);
    m_valueBuffer.Clear();
    _ui64tot(*static_cast<uint32_t*>(GetValue()), m_valueBuffer.GetData(), 10);
    return m_valueBuffer.GetData();
}
