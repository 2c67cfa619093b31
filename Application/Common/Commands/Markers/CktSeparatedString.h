// One name of a separated-string list and the separator that followed it (0 = none).
#pragma once

#include "CString.h"

class CktSeparatedString {
public:
    CktSeparatedString() = default;
    CktSeparatedString(const CString& text, char16_t separator) : m_text(text), m_separator(separator) {}

    CString m_text;
    char16_t m_separator = 0;
};
