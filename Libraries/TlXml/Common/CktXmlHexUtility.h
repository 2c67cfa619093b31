// Hexadecimal text of numbers and bytes: lower-case digits written, either case read.
// Readers never look past the end of the text nor write past the buffer they are given.
#pragma once

#include <cstddef>
#include <cstdint>

class CString;
class CktXmlStringBuffer;

class CktXmlHexUtility {
public:
    static const CString m_encodeHexTable;  // "0123456789abcdef"
    static CktXmlStringBuffer m_hexValueBuffer;

    // Exactly 8 (16) digits, most significant first, in the utility's buffer: valid until the
    // utility writes again.
    static const char16_t* WriteHex4(uint32_t value);
    static const char16_t* WriteHex8(uint64_t value);
    // The first 8 (16) characters, most significant first; a character that is no digit, or
    // missing at the end of a shorter text, counts as 0.
    static uint32_t ReadHex4(const char16_t* text);
    static uint64_t ReadHex8(const char16_t* text);

    // Two digits per byte, high nibble first; outLength digits are written (2 x size; any
    // room beyond the data is zero) followed by a zero unit. Returns the digits written.
    static size_t WriteHex(const void* data, size_t size, char16_t* out, size_t outLength);
    static CString WriteHex(const void* data, size_t size);
    // One byte per two characters; an odd last digit fills the low nibble of the last byte.
    // At most size bytes are written. Returns the number of bytes written.
    static size_t ReadHex(const char16_t* text, void* out, size_t size);

    // The value of a hexadecimal digit; 0 for any other character.
    static uint8_t DigitValue(char16_t unit);
};
