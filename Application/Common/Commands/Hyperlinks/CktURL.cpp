/*
 * Sorts link texts by scheme and converts between raw and percent-escaped form. Creation strips
 * quotes, escapes what is needed and passes the result to MakeOfScheme, which picks the class. The
 * escape functions work on UTF-8 bytes, not characters, so a letter past ASCII becomes several
 * escapes. A scheme is detected without regard to case, but the class is chosen by the scheme as
 * written.
 */
#include "CktURL.h"

#include "CktFileURL.h"
#include "CktMailToURL.h"
#include "CktPathUtilities.h"
#include "CktTopicURL.h"

#include <cctype>
#include <string>

namespace CktURLDetail {

bool IsHexDigit(char c)
{
    // The cast is needed because the C character functions are undefined for negative values,
    // which bytes of 0x80 and above have where char is signed.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int HexValue(char c)
{
    // Expects a hex digit, so callers check with IsHexDigit first. "7" gives 7, and "F" gives 'f'
    // - 'a' + 10 = 15.
    return c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

bool IsAllowedInURL(char c)
{
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
        return true;
    // "%" is in the set, so each caller must decide separately whether it starts a valid escape.
    static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(c) != std::string::npos;
}

bool IsSchemeCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'+'
           || c == u'-';
}

}  // namespace CktURLDetail

CktURL::CktURL(const CString& text) : m_string(text) {}

CktURL::~CktURL() = default;

CString CktURL::GetScheme() const
{
    if (GetSchemeOf(m_string).IsEmpty())
        return CString();
    return m_string.Left(static_cast<unsigned>(m_string.Find(CString(u":"))));
}

CString CktURL::GetResourceSpecifier() const
{
    if (GetSchemeOf(m_string).IsEmpty())
        return CString();
    return m_string.Mid(static_cast<unsigned>(m_string.Find(CString(u":")) + 1));
}

bool CktURL::IsValidURLString(const CString& text)
{
    const std::string bytes = text.GetUTF8();
    if (bytes.empty())
        return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!CktURLDetail::IsAllowedInURL(bytes[i]))
            return false;
        // The bounds test comes first so that the two digits are never read past the end: in "a%2"
        // the sign is at 1, and 1 + 2 reaches the size 3, so the text is refused.
        if (bytes[i] == '%'
            && (i + 2 >= bytes.size() || !CktURLDetail::IsHexDigit(bytes[i + 1]) || !CktURLDetail::IsHexDigit(bytes[i + 2])))
            return false;
    }
    return true;
}

CString CktURL::GetSchemeOf(const CString& text)
{
    CString unquoted(text);
    CktPathUtilities::UnquotePath(unquoted);
    const int colon = unquoted.Find(CString(u":"));
    // Refuses both a missing colon and one at the very start. Only the text before the first colon
    // counts: "a/b:c" has no scheme because of the slash, while a drive path such as "C:\x" yields
    // "c".
    if (colon <= 0)
        return CString();
    for (int i = 0; i < colon; ++i) {
        if (!CktURLDetail::IsSchemeCharacter(unquoted.GetAt(i)))
            return CString();
    }
    CString scheme = unquoted.Left(static_cast<unsigned>(colon));
    scheme.MakeLower();
    return scheme;
}

bool CktURL::HasScheme(const CString& text)
{
    return !GetSchemeOf(text).IsEmpty();
}

CString CktURL::ReplacePercentEscapes(const CString& text)
{
    const std::string bytes = text.GetUTF8();
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            out += bytes[i];
            continue;
        }
        // One bad escape discards the whole result, not just that escape.
        if (i + 2 >= bytes.size() || !CktURLDetail::IsHexDigit(bytes[i + 1]) || !CktURLDetail::IsHexDigit(bytes[i + 2]))
            return CString();
        // Bytes are collected first and turned into text only at the end, since one character may
        // span several escapes. "%26" gives 2 * 16 + 6 = 38, which is "&".
        out += static_cast<char>(CktURLDetail::HexValue(bytes[i + 1]) * 16 + CktURLDetail::HexValue(bytes[i + 2]));
        i += 2;
    }
    return CString(out.c_str(), static_cast<unsigned long>(out.size()));
}

CString CktURL::AddPercentEscapes(const CString& text)
{
    static const char* const digits = "0123456789ABCDEF";
    const std::string bytes = text.GetUTF8();
    std::string out;
    for (char c : bytes) {
        // "%" is escaped even where it starts a valid escape, so "a%26b" becomes "a%2526b".
        if (CktURLDetail::IsAllowedInURL(c) && c != '%') {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return CString(out.c_str(), static_cast<unsigned long>(out.size()));
}

CString CktURL::EscapeOnce(const CString& text)
{
    static const char* const digits = "0123456789ABCDEF";
    const std::string bytes = text.GetUTF8();
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Decides the fate of "%" alone: "50% off" becomes "50%25%20off", as no hex digits follow
        // the sign. Running the function on its own output changes nothing, which
        // CreateKeepingLetters uses as its test for text that needs no escaping.
        const bool validEscape = c == '%' && i + 2 < bytes.size() && CktURLDetail::IsHexDigit(bytes[i + 1]) && CktURLDetail::IsHexDigit(bytes[i + 2]);
        if (validEscape || (c != '%' && CktURLDetail::IsAllowedInURL(c))) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return CString(out.c_str(), static_cast<unsigned long>(out.size()));
}

CktURL* CktURL::CreateKeepingLetters(const CString& folder, const CString& text)
{
    CString unquoted(text);
    CktPathUtilities::UnquotePath(unquoted);
    if (EscapeOnce(unquoted) == unquoted)
        return Create(folder, unquoted);
    const std::string bytes = unquoted.GetUTF8();
    std::string ascii;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            ascii += c;
    }
    const CString asciiText(ascii.c_str(), static_cast<unsigned long>(ascii.size()));
    if (ascii.empty() || EscapeOnce(asciiText) != asciiText)
        return Create(folder, unquoted);
    return MakeOfScheme(folder, unquoted);
}

CktURL* CktURL::Create(const CString& folder, const CString& text)
{
    CString unquoted(text);
    CktPathUtilities::UnquotePath(unquoted);
    const CString escaped = EscapeOnce(unquoted);
    // EscapeOnce leaves only allowed characters and valid escapes, so it is an empty text that
    // fails here.
    if (!IsValidURLString(escaped))
        return nullptr;
    return MakeOfScheme(folder, escaped);
}

CktURL* CktURL::MakeOfScheme(const CString& folder, const CString& escaped)
{
    // Schemes compare as written: "MAILTO:" makes a plain URL.
    const int colon = escaped.Find(CString(u":"));
    // GetSchemeOf returns lower case and serves only as a test; Left takes the scheme with its
    // letter case kept. The colon position may be -1, but it is then not used.
    const CString scheme = GetSchemeOf(escaped).IsEmpty() ? CString() : escaped.Left(static_cast<unsigned>(colon));
    if (scheme == u"mailto")
        return new CktMailToURL(escaped);
    if (scheme == u"file")
        return CktFileURL::CreateFromFileURLText(folder, escaped);
    if (scheme == u"tltopic")
        return new CktTopicURL(escaped);
    return new CktURL(escaped);
}
