/*
 * Reads attribute text as a signed 64-bit integer, keeps its bits as unsigned, and writes them as
 * unsigned decimal digits into a static buffer shared by all instances.
 */
#include "CktXmlUnsignedLongAttribute.h"

#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"

#include <charconv>
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlUnsignedLongAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlUnsignedLongAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"unsignedLong")

CktXmlUnsignedLongAttribute::CktXmlUnsignedLongAttribute() = default;

CktXmlUnsignedLongAttribute::~CktXmlUnsignedLongAttribute()
{
    ReleaseValue();
}

void CktXmlUnsignedLongAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // The bits of -1 come back out as 18446744073709551615.
    Value() = static_cast<uint64_t>(_ttoi64(text));
}

const char16_t* CktXmlUnsignedLongAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    char digits[32];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, Value());
    // to_chars adds no terminator and the loop below copies digits only, at most 20 of them, so
    // the text's end rests on what Clear leaves in the buffer.
    const uint32_t length = static_cast<uint32_t>(result.ptr - digits);
    m_valueBuffer.ExtendBuffer(32);
    m_valueBuffer.Clear();
    char16_t* out = m_valueBuffer.GetData();
    for (uint32_t i = 0; i < length; ++i)
        out[i] = static_cast<char16_t>(digits[i]);
    return out;
}
