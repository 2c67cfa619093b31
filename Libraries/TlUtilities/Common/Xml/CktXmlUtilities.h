// Tests of single UTF-16 units against the XML 1.0 character classes, and tests and repairs of
// XML names. A unit is tested on its own: a surrogate unit is never a character.
#pragma once

class CString;

class CktXmlUtilities {
public:
    // Char without the characters beyond 0xFFFF.
    static bool IsChar(char16_t c);
    static bool IsBaseChar(char16_t c);
    static bool IsIdeographic(char16_t c);
    static bool IsLetter(char16_t c);
    static bool IsDigit(char16_t c);
    static bool IsCombiningChar(char16_t c);
    static bool IsExtender(char16_t c);
    // Letter, digit, '.', '-', '_', combining character or extender.
    static bool IsNCNameChar(char16_t c);
    // An NCName character or ':'.
    static bool IsNameChar(char16_t c);

    static bool IsValidNCName(const CString& name);
    static bool IsValidName(const CString& name);
    // Not empty and without a space; nothing else is tested.
    static bool IsValidUri(const CString& uri);

    // A copy in which every unit that is not a character is replaced. A well-formed surrogate
    // pair is a character beyond 0xFFFF and is kept; a lone surrogate is replaced.
    static CString StringToXmlString(const CString& text, char16_t replacement);
    // A valid name made from text: a first unit that may not start a name gets a '_' in front
    // (insertUnderscore) or is replaced by '_'; later units that may not appear are replaced.
    static CString StringToNCName(const CString& text, char16_t replacement, bool insertUnderscore);
    static CString StringToName(const CString& text, char16_t replacement, bool insertUnderscore);
};
