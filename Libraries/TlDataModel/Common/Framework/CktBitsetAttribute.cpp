#include "CktBitsetAttribute.h"

#include "CktBitset.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktBitsetAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, ThoughtLoomCoreNamespaceUri, BitsetTypeName)

CktBitsetAttribute::CktBitsetAttribute() = default;

CktBitsetAttribute::~CktBitsetAttribute()
{
    ReleaseValue();
}

void* CktBitsetAttribute::AllocateValue()
{
    m_own = CktBitset();
    return &m_own;
}

void CktBitsetAttribute::FreeValue(void* value)
{
    if (value != &m_own)
        delete static_cast<CktBitset*>(value);
}

void CktBitsetAttribute::CopyValue(void* value)
{
    CktBitset* own = static_cast<CktBitset*>(GetValue());
    if (value != nullptr && value != own)
        *own = *static_cast<const CktBitset*>(value);
}

void CktBitsetAttribute::InitializeValue()
{
}

void CktBitsetAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    *static_cast<CktBitset*>(GetValue()) = CktBitset(ReadHex8(text != nullptr ? text : u""));
}

const char16_t* CktBitsetAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return WriteHex8(static_cast<const CktBitset*>(GetValue())->GetValue());
}
