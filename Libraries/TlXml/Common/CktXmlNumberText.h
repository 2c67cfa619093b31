// Plain ASCII number texts read without platform strings: the forms the writers produce and
// the parser has already checked. A text in any other form is left to the caller's general
// reader.
#pragma once

#include <cstdint>

class CktXmlNumberText {
public:
    // An optional "-", digits, optionally "." and digits, and (with exponent) an optional
    // "e" or "E", sign and digits; nothing else. The number is the nearest double.
    static bool ReadDecimal(const char16_t* text, bool exponent, double& value);
    // One to nine digits and nothing else.
    static bool ReadDigits(const char16_t* text, int32_t& value);
};
