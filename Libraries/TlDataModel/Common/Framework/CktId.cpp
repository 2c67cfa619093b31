/*
 * Turns 16-byte ids into Base64 text and back, and compares and hashes them by their bytes. The
 * text constructor decodes into a scratch buffer and accepts the result only if it fits, while the
 * string conversion encodes all 16 bytes. Both directions rely on the digit table and
 * CktIdBase64Value agreeing on the value of each character.
 */
#include "CktId.h"

#include "CString.h"
#include "CktGuid.h"

#include <cstring>

namespace {

// A digit's index is its value, so the order must match the ranges in CktIdBase64Value.
const char16_t CktIdBase64Digits[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a Base64 digit; -1 for padding, -2 for white space, -3 for anything else.
int CktIdBase64Value(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z')
        return unit - u'A';
    if (unit >= u'a' && unit <= u'z')
        return unit - u'a' + 26;
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0' + 52;
    if (unit == u'+')
        return 62;
    if (unit == u'/')
        return 63;
    if (unit == u'=')
        return -1;
    if (unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n')
        return -2;
    return -3;
}

}  // namespace

CktId::CktId(const CString& text)
{
    // Zeroed first, so a short text leaves zero bytes at the end of the id.
    unsigned char buffer[ByteCount] = {};
    // The count goes on past the capacity, so a text of 17 bytes answers 17 and m_bytes keeps its
    // zeros instead of a truncated id.
    if (DecodeBase64(text, buffer, ByteCount) <= ByteCount)
        std::memcpy(m_bytes, buffer, ByteCount);
}

void CktId::MakeUnique()
{
    const CktGuid guid = CktGuid::CreateGuid();
    std::memcpy(m_bytes, &guid.GetBytes(), ByteCount);
}

bool CktId::IsNull() const
{
    for (unsigned char byte : m_bytes) {
        if (byte != 0)
            return false;
    }
    return true;
}

CktId::operator CString() const
{
    return EncodeBase64(m_bytes, ByteCount);
}

uint32_t CktId::GetWord(size_t index) const
{
    // The index must be 0 to 3; nothing checks it.
    const unsigned char* bytes = m_bytes + 4 * index;
    // Built by shifts so that the result is the same on any byte order: bytes 01 02 03 04 give
    // 0x04030201.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool CktId::operator==(const CktId& other) const
{
    return std::memcmp(m_bytes, other.m_bytes, ByteCount) == 0;
}

int CktId::Compare(const CktId& other) const
{
    return std::memcmp(m_bytes, other.m_bytes, ByteCount);
}

uint32_t CktId::Hash() const
{
    return GetWord(0) ^ GetWord(1) ^ GetWord(2) ^ GetWord(3);
}

CString CktId::EncodeBase64(const unsigned char* bytes, size_t count)
{
    CString text;
    for (size_t i = 0; i < count; i += 3) {
        const size_t left = count - i;
        // Three bytes make four 6-bit digits: 4D 61 6E gives 19, 22, 5, 46, or "TWFu". Missing
        // bytes count as zero, so 4D alone gives "TQ==".
        const uint32_t group = static_cast<uint32_t>(bytes[i]) << 16 |
                               (left > 1 ? static_cast<uint32_t>(bytes[i + 1]) << 8 : 0) |
                               (left > 2 ? static_cast<uint32_t>(bytes[i + 2]) : 0);
        text += CktIdBase64Digits[(group >> 18) & 0x3F];
        text += CktIdBase64Digits[(group >> 12) & 0x3F];
        text += left > 1 ? CktIdBase64Digits[(group >> 6) & 0x3F] : u'=';
        text += left > 2 ? CktIdBase64Digits[group & 0x3F] : u'=';
    }
    return text;
}

size_t CktId::DecodeBase64(const CString& text, unsigned char* buffer, size_t capacity)
{
    const int length = text.GetLength();
    const char16_t* units = text.GetUTF16Ptr();
    size_t decoded = 0;
    uint32_t bits = 0;
    int bitCount = 0;
    for (int i = 0; i < length; ++i) {
        const int value = CktIdBase64Value(units[i]);
        // White space must be tested before the general negative check, which would end the
        // decoding.
        if (value == -2)
            continue;
        if (value < 0)
            break;
        // Old bits may shift out at the top harmlessly, because only the low bitCount bits, at
        // most 12, are still needed.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        // For "TQ==", 19 and 16 give 1232 in 12 bits; shifting right by 4 yields 77, or 4D. The 4
        // bits left over are dropped when the padding ends the loop.
        if (bitCount >= 8) {
            bitCount -= 8;
            if (decoded < capacity)
                buffer[decoded] = static_cast<unsigned char>((bits >> bitCount) & 0xFF);
            // Counted even when not stored, which is how a caller learns that the text was too
            // long.
            ++decoded;
        }
    }
    return decoded;
}
