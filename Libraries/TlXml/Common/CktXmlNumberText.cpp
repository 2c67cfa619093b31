/*
 * Checks number text character by character and refuses it at the first deviation. Decimals are
 * copied as ASCII into a fixed buffer for std::from_chars; short digit texts are summed directly.
 * When the answer is false, value keeps what it held.
 */
#include "CktXmlNumberText.h"

#include <charconv>
#include <cstddef>

bool CktXmlNumberText::ReadDecimal(const char16_t* text, bool exponent, double& value)
{
    if (text == nullptr)
        return false;
    char bytes[64];
    size_t length = 0;
    auto digits = [&](const char16_t*& p) {
        const char16_t* start = p;
        for (; *p >= u'0' && *p <= u'9'; ++p) {
            // Sign, point and exponent share the 64 bytes; a longer text is refused, not cut.
            if (length == sizeof bytes)
                return false;
            bytes[length++] = static_cast<char>(*p);
        }
        return p != start;
    };
    auto put = [&](char byte) {
        if (length == sizeof bytes)
            return false;
        bytes[length++] = byte;
        return true;
    };
    const char16_t* p = text;
    if (*p == u'-') {
        put('-');
        ++p;
    }
    if (!digits(p))
        return false;
    // Digits are required on both sides of the point, so "1." and ".5" both fail.
    if (*p == u'.' && (!put('.') || !digits(++p)))
        return false;
    if (exponent && (*p == u'e' || *p == u'E')) {
        if (!put('e'))
            return false;
        ++p;
        if ((*p == u'-' || *p == u'+') && !put(static_cast<char>(*p++)))
            return false;
        if (!digits(p))
            return false;
    }
    if (*p != 0)
        return false;
    const std::from_chars_result result = std::from_chars(bytes, bytes + length, value);
    // A well-formed number can still be out of range: "1e999" gives false.
    return result.ec == std::errc() && result.ptr == bytes + length;
}

bool CktXmlNumberText::ReadDigits(const char16_t* text, int32_t& value)
{
    if (text == nullptr)
        return false;
    int32_t number = 0;
    int count = 0;
    for (const char16_t* p = text; *p != 0; ++p, ++count) {
        // Nine digits reach at most 999999999, which fits int32_t; ten could overflow. Leading
        // zeros count towards the nine.
        if (*p < u'0' || *p > u'9' || count == 9)
            return false;
        number = number * 10 + (*p - u'0');
    }
    if (count == 0)
        return false;
    value = number;
    return true;
}
