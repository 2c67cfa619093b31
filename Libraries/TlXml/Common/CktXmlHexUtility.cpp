/*
 * Converts numbers and bytes to and from hexadecimal text. The fixed-width number functions share
 * two digit loops, and the written numbers share one static buffer, so each such write replaces
 * the text of the one before. The byte functions work in the caller's memory or return a string of
 * their own.
 */
#include "CktXmlHexUtility.h"

#include "CString.h"
#include "CktXmlStringBuffer.h"
#include "CktXmlStrings.h"

#include <vector>

const CString CktXmlHexUtility::m_encodeHexTable(u"0123456789abcdef");
CktXmlStringBuffer CktXmlHexUtility::m_hexValueBuffer;

namespace {

const char16_t* CktXmlHexUtilityWriteDigits(uint64_t value, uint32_t digits)
{
    const char16_t* table = CktXmlHexUtility::m_encodeHexTable.GetUTF16Ptr();
    CktXmlStringBuffer& buffer = CktXmlHexUtility::m_hexValueBuffer;
    buffer.ExtendBuffer(digits + 1);
    buffer.Clear();
    char16_t* out = buffer.GetData();
    // Takes the nibbles from the top down. For 0x1A in 8 digits, i = 6 shifts by 4 and gives "1",
    // i = 7 shifts by 0 and gives "a": "0000001a".
    for (uint32_t i = 0; i < digits; ++i)
        out[i] = table[(value >> (4 * (digits - 1 - i))) & 0xF];
    return out;
}

uint64_t CktXmlHexUtilityReadDigits(const char16_t* text, uint32_t digits)
{
    uint64_t value = 0;
    // Once the end is met no further character is read, yet the loop goes on shifting in zeros. A
    // short text therefore fills the high digits: "1A" read as 8 digits is 0x1A000000, not 0x1A.
    bool ended = text == nullptr;
    for (uint32_t i = 0; i < digits; ++i) {
        uint8_t digit = 0;
        if (!ended) {
            if (text[i] == 0)
                ended = true;
            else
                digit = CktXmlHexUtility::DigitValue(text[i]);
        }
        value = (value << 4) | digit;
    }
    return value;
}

}  // namespace

uint8_t CktXmlHexUtility::DigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return static_cast<uint8_t>(unit - u'0');
    if (unit >= u'a' && unit <= u'f')
        return static_cast<uint8_t>(unit - u'a' + 10);
    if (unit >= u'A' && unit <= u'F')
        return static_cast<uint8_t>(unit - u'A' + 10);
    return 0;
}

const char16_t* CktXmlHexUtility::WriteHex4(uint32_t value)
{
    return CktXmlHexUtilityWriteDigits(value, 8);
}

const char16_t* CktXmlHexUtility::WriteHex8(uint64_t value)
{
    return CktXmlHexUtilityWriteDigits(value, 16);
}

uint32_t CktXmlHexUtility::ReadHex4(const char16_t* text)
{
    return static_cast<uint32_t>(CktXmlHexUtilityReadDigits(text, 8));
}

uint64_t CktXmlHexUtility::ReadHex8(const char16_t* text)
{
    return CktXmlHexUtilityReadDigits(text, 16);
}

size_t CktXmlHexUtility::WriteHex(const void* data, size_t size, char16_t* out, size_t outLength)
{
    // The ending zero goes after the outLength digits, so out must have room for outLength + 1
    // units.
    out[outLength] = 0;
    const char16_t* table = m_encodeHexTable.GetUTF16Ptr();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The shorter of room and data decides; an odd outLength ends after the high nibble of a byte.
    const size_t digits = outLength < 2 * size ? outLength : 2 * size;
    for (size_t i = 0; i < digits; ++i) {
        const uint8_t byte = bytes[i / 2];
        out[i] = table[(i % 2 == 0 ? byte >> 4 : byte) & 0xF];
    }
    for (size_t i = digits; i < outLength; ++i)
        out[i] = 0;
    return digits;
}

CString CktXmlHexUtility::WriteHex(const void* data, size_t size)
{
    // One unit more than the digits, for the zero that the other overload writes at the end.
    std::vector<char16_t> text(2 * size + 1);
    const size_t digits = WriteHex(data, size, text.data(), 2 * size);
    return CktXmlStrings::Copy(text.data(), digits);
}

size_t CktXmlHexUtility::ReadHex(const char16_t* text, void* out, size_t size)
{
    if (text == nullptr || out == nullptr)
        return 0;
    uint8_t* bytes = static_cast<uint8_t*>(out);
    size_t i = 0;
    for (; text[i] != 0 && i / 2 < size; ++i) {
        const uint8_t digit = DigitValue(text[i]);
        // The first digit of a pair sets the whole byte and the second moves it up. "1A2" gives
        // 0x1A and 0x02, and the count (3 + 1) / 2 = 2 includes the half-filled byte.
        if (i % 2 == 0)
            bytes[i / 2] = digit;
        else
            bytes[i / 2] = static_cast<uint8_t>((bytes[i / 2] << 4) | digit);
    }
    return (i + 1) / 2;
}
