// Owned copies of UTF-16 text. A string made from a character pointer refers to the caller's
// characters; whatever the layer keeps beyond a call (interned names, prefixes, values) is
// copied with these first.
#pragma once

#include <cstddef>

class CString;

class CktXmlStrings {
public:
    static CString Copy(const CString& text);
    static CString Copy(const char16_t* text);
    static CString Copy(const char16_t* text, size_t count);
};
