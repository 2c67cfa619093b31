/*
 * Converts bytes to base64 text and back. Encoding works straight from the alphabet, while
 * decoding looks each character up in a table held by the static m_state, which the lifetime
 * manager is told about on construction. When that table does not exist, decoding computes the
 * same values character by character. The two length functions give the sizes a caller needs
 * before it encodes or decodes into its own buffer.
 */
#include "CktXmlBase64.h"

#include "CString.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlStrings.h"
#include "TCharHelpers.h"

#include <vector>

namespace {

constexpr size_t CktXmlBase64TableSize = 128;
constexpr uint8_t CktXmlBase64NoDigit = 0xFF;

uint8_t CktXmlBase64ComputeValue(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z')
        return static_cast<uint8_t>(unit - u'A');
    if (unit >= u'a' && unit <= u'z')
        return static_cast<uint8_t>(unit - u'a' + 26);
    if (unit >= u'0' && unit <= u'9')
        return static_cast<uint8_t>(unit - u'0' + 52);
    if (unit == u'+')
        return 62;
    if (unit == u'/')
        return 63;
    // Padding counts as zero bits, so a padded group still combines cleanly; DecodeBytes then
    // drops the surplus bytes.
    if (unit == u'=')
        return 0;
    return CktXmlBase64NoDigit;
}

}  // namespace

const char16_t CktXmlBase64::EncodingAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
CktXmlBase64::CktState CktXmlBase64::m_state;

CktXmlBase64::CktState::CktState()
{
    CktXmlLifetimeManager::RegisterTailLifetime(this);
}

CktXmlBase64::CktState::~CktState()
{
    CktXmlLifetimeManager::UnregisterLifetime(this);
    delete[] m_pDecodingTable;
    m_pDecodingTable = nullptr;
}

void CktXmlBase64::CktState::PreInitialize()
{
    // A repeated call keeps the existing table instead of leaking it.
    if (m_pDecodingTable != nullptr)
        return;
    m_pDecodingTable = new uint8_t[CktXmlBase64TableSize];
    for (size_t code = 0; code < CktXmlBase64TableSize; ++code)
        m_pDecodingTable[code] = CktXmlBase64ComputeValue(static_cast<char16_t>(code));
}

void CktXmlBase64::CktState::PostUninitialize()
{
    delete[] m_pDecodingTable;
    // The null sends later decoding to the computed values and lets PreInitialize build the table
    // again.
    m_pDecodingTable = nullptr;
}

size_t CktXmlBase64::CalculateEncodedLength(const void*, size_t count)
{
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and 0 bytes give 0.
    return (count + 2) / 3 * 4;
}

void CktXmlBase64::EncodeBytes(const void* data, size_t count, char16_t* out, size_t outLength)
{
    // The terminator lies at index outLength, so out must have room for outLength + 1 units.
    out[outLength] = 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t written = 0;
    for (size_t i = 0; i < count && written + 4 <= outLength; i += 3) {
        const size_t remaining = count - i;
        const uint8_t b0 = bytes[i];
        // Missing bytes of the last group count as zero. The single byte 0x41 gives the indexes 16
        // and 16, then two pads: "QQ==".
        const uint8_t b1 = remaining > 1 ? bytes[i + 1] : 0;
        const uint8_t b2 = remaining > 2 ? bytes[i + 2] : 0;
        out[written++] = EncodingAlphabet[b0 >> 2];
        out[written++] = EncodingAlphabet[((b0 << 4) & 0x3f) | (b1 >> 4)];
        out[written++] = remaining > 1 ? EncodingAlphabet[((b1 << 2) & 0x3c) | (b2 >> 6)] : u'=';
        out[written++] = remaining > 2 ? EncodingAlphabet[b2 & 0x3f] : u'=';
    }
    // Units not covered by a whole group are zeroed, so no old content of the buffer remains in
    // the text.
    while (written < outLength)
        out[written++] = 0;
}

CString CktXmlBase64::EncodeBytes(const void* data, size_t count)
{
    const size_t length = CalculateEncodedLength(data, count);
    // One unit more than the text, for the terminator the other overload writes.
    std::vector<char16_t> text(length + 1);
    EncodeBytes(data, count, text.data(), length);
    return CktXmlStrings::Copy(text.data(), length);
}

size_t CktXmlBase64::CalculateDecodedLength(const char16_t* text)
{
    if (text == nullptr)
        return 0;
    // Drops an incomplete last group, just as DecodeBytes does, so that the two agree on the size.
    const size_t length = _tcslen(text) / 4 * 4;
    if (length == 0)
        return 0;
    // "QUI=" gives 3 - 1 = 2 bytes and "QQ==" gives 3 - 2 = 1.
    size_t count = length / 4 * 3;
    if (text[length - 1] == u'=')
        --count;
    if (text[length - 2] == u'=')
        --count;
    return count;
}

void CktXmlBase64::DecodeBytes(const char16_t* text, void* out, size_t outSize)
{
    if (text == nullptr || out == nullptr)
        return;
    const size_t length = _tcslen(text) / 4 * 4;
    const uint8_t* table = m_state.GetDecodingTable();
    uint8_t* bytes = static_cast<uint8_t*>(out);
    size_t written = 0;
    for (size_t i = 0; i < length && written < outSize; i += 4) {
        uint8_t values[4];
        for (size_t k = 0; k < 4; ++k) {
            const char16_t unit = text[i + k];
            // Codes beyond the table are no digits, as are those the table marks.
            if (unit >= CktXmlBase64TableSize)
                values[k] = CktXmlBase64NoDigit;
            else
                values[k] = table != nullptr ? table[unit] : CktXmlBase64ComputeValue(unit);
        }
        uint8_t group[3];
        group[0] = static_cast<uint8_t>((values[0] << 2) | (values[1] >> 4));
        group[1] = static_cast<uint8_t>((values[1] << 4) | (values[2] >> 2));
        group[2] = static_cast<uint8_t>((values[2] << 6) | values[3]);
        size_t groupCount = 3;
        // Only the last whole group is shortened by padding; a "=" in an earlier group decodes as
        // zero bits and still yields its bytes.
        if (i + 4 == length) {
            if (text[i + 3] == u'=')
                --groupCount;
            if (text[i + 2] == u'=')
                --groupCount;
        }
        // The size is checked for each byte, because outSize may end in the middle of a group.
        for (size_t k = 0; k < groupCount && written < outSize; ++k)
            bytes[written++] = group[k];
    }
}
