// Static text operations over CString and zero-terminated UTF-16 text: search with case and
// whole-word options, cleaning for notes, tooltips and topic text, line breaks and wrapping,
// byte-count texts, environment-variable expansion, conversions and tests.
// Those taking CString& change the string in place; the others return a new string.
#pragma once

#include <cstdint>

class CString;

class CktStringUtilities {
public:
    // Index of the first match at or after start, or -1. Without caseSensitive both texts are
    // upper-cased first; with wholeWord a match must neither follow nor precede an alphanumeric unit
    // (a match at start itself counts as beginning a word).
    static int FindSubstring(const char16_t* text, const char16_t* pattern, bool caseSensitive, bool wholeWord,
                             int start);
    static bool FindInString(const CString& text, const CString& pattern, bool caseSensitive, bool wholeWord,
                             int start);
    // Index of the last unit of text that is in characters; -1 when none or either is empty.
    static int ReverseFindOneOf(const CString& text, const CString& characters);
    static int CountOccurrences(const CString& text, char16_t c);

    // Lines joined as CString::RemoveLineFeeds joins them.
    static CString RemoveCRLF(const CString& text);
    // Removes DEL and every control code except tab, line feed and carriage return.
    static void RemoveInvalidNotesCharacters(CString& text);
    // 0x18 and tabs become spaces (a tab four), "<br>" a line feed; carriage returns go; then as
    // RemoveInvalidNotesCharacters.
    static void RemoveInvalidTooltipCharacters(CString& text);
    // "<" becomes "<<", 0x18 a space and a tab four spaces.
    static void FixInvalidUnformattedTooltipCharacters(CString& text);
    // DEL and control codes other than tab, line feed and carriage return become spaces (a form
    // feed becomes "\r\n"); so do units that are no XML character. Surrogate pairs are kept.
    static CString ReplaceInvalidTopicTextCharacters(const CString& text);
    // Every line feed becomes "\r\n"; existing pairs stay single.
    static CString ConvertLFsToCRLFPairs(const CString& text);
    // The text up to its first space, tab, carriage return or line feed, with "..." when cut.
    static CString CondenseString(const CString& text);
    // At most maxLength units: the first maxLength - 3 and "..." when the text is longer.
    static CString ShortenString(const CString& text, int maxLength);
    static CString RemovePrefix(const CString& text, const CString& prefix);
    // Wraps the text in place at spaces (or at width units) into at most maxLines lines, putting
    // separator between lines and "..." where text was cut off.
    static void InsertLineSeparators(CString* text, const CString& separator, int width, int maxLines);

    // Through UTF-8 and back: the same text.
    static CString UnicodeToUtf8(const CString& text);
    // Zero-terminated UTF-8 bytes; external: the bytes may start with a byte-order mark.
    static CString Utf8ToUnicode(const char* bytes, bool external);
    // The text followed by n in decimal.
    static CString AppendInt(const char16_t* text, int n);

    // Expands every %NAME% with the value of the environment variable (empty when unset). Values
    // are not expanded again, so the expansion always ends.
    static void ReplaceEnvironmentVariables(CString* text);
    // Index of the first '%' and, in token, the text from it to the next '%' inclusive. Without a
    // second '%' the token is emptied and the result is -1; without any '%', -1 and token unchanged.
    static int FindEnvironmentVariable(const CString& text, CString* token);
    // Every occurrence of token replaced by the value of the variable it names.
    static void ReplaceEnvironmentVariable(CString* text, const CString& token);

    // No unit above 32 (an empty text is blank).
    static bool IsBlank(const CString& text);
    static bool IsCharPrintable(char16_t c);
    // Leading white space, an optional sign and digits; 0 when there are none.
    static long StringToLong(const CString& text);
    // "true" in any case, or a number other than 0.
    static bool StringToBool(const CString& text);
    // The lines before the first empty one, cut at every carriage return and every line feed.
    static int GetLinesCount(const CString& text);
    // 2 bytes a unit and a header of 4, 6 or 10 bytes by length.
    static unsigned long StringSerializeSize(const CString& text);
    // "999 bytes", "1.50 KB", "100 MB", "0.97 TB"; empty from 1024 GB on.
    static CString MakeByteString(uint64_t count);
};
