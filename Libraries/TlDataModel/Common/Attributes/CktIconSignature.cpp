/*
 * Converts a 16-byte signature to and from Base64 and takes hash and equality from the same bytes,
 * so equal signatures hash alike.
 */
#include "CktIconSignature.h"

#include "CString.h"
#include "CktXmlBase64.h"

#include <cstring>

CktIconSignature::CktIconSignature(const CString& text)
{
    const char16_t* units = text.GetUTF16Ptr();
    // Checked before decoding, so an oversized text leaves all bytes zero rather than a truncated
    // signature.
    if (units == nullptr || CktXmlBase64::CalculateDecodedLength(units) > ByteCount)
        return;
    CktXmlBase64::DecodeBytes(units, m_bytes, ByteCount);
}

CktIconSignature::~CktIconSignature() = default;

CktIconSignature::operator CString() const
{
    return CktXmlBase64::EncodeBytes(m_bytes, ByteCount);
}

uint32_t CktIconSignature::GetWord(size_t index) const
{
    const unsigned char* word = m_bytes + 4 * index;
    // Bytes 01 02 00 00 give 0x0201 whatever the machine's byte order.
    return static_cast<uint32_t>(word[0]) | static_cast<uint32_t>(word[1]) << 8 |
           static_cast<uint32_t>(word[2]) << 16 | static_cast<uint32_t>(word[3]) << 24;
}

bool CktIconSignature::operator==(const CktIconSignature& other) const
{
    return std::memcmp(m_bytes, other.m_bytes, ByteCount) == 0;
}

uint32_t CktIconSignature::Hash() const
{
    return GetWord(0) ^ GetWord(1) ^ GetWord(2) ^ GetWord(3);
}
