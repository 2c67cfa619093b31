/*
 * Registers the hexBinary attribute class and passes its static conversions straight to
 * CktXmlHexUtility, while the attribute itself keeps no typed value.
 */
#include "CktXmlHexBinaryAttribute.h"

#include "CktXmlHexUtility.h"
#include "TlXmlConstants.h"

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlHexBinaryAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"hexBinary")

CktXmlHexBinaryAttribute::CktXmlHexBinaryAttribute() = default;

CktXmlHexBinaryAttribute::~CktXmlHexBinaryAttribute() = default;

uint32_t CktXmlHexBinaryAttribute::ReadHex4(const char16_t* text)
{
    return CktXmlHexUtility::ReadHex4(text);
}

// The text lies in the utility's one buffer, shared with WriteHex8, so it must be used or copied
// before the next write.
const char16_t* CktXmlHexBinaryAttribute::WriteHex4(uint32_t value)
{
    return CktXmlHexUtility::WriteHex4(value);
}

uint64_t CktXmlHexBinaryAttribute::ReadHex8(const char16_t* text)
{
    return CktXmlHexUtility::ReadHex8(text);
}

const char16_t* CktXmlHexBinaryAttribute::WriteHex8(uint64_t value)
{
    return CktXmlHexUtility::WriteHex8(value);
}

void* CktXmlHexBinaryAttribute::AllocateValue()
{
    return nullptr;
}

// Nothing to release, since AllocateValue returns null.
void CktXmlHexBinaryAttribute::FreeValue(void*)
{
}
