/*
 * Searches, cleans, wraps, converts and measures strings, keeping no state between calls. Where
 * single units matter, a CString is unpacked with StringUnitsOf and, if changed, rebuilt with
 * StringFromUnits, so positions and lengths count UTF-16 units, not characters. Functions that
 * take their text as CString& or CString* edit it in place, while those taking const CString&
 * leave it alone and return their result. The tooltip cleaning builds on the notes cleaning, and
 * environment expansion alternates between finding a token and looking up its value.
 */
#include "CktStringUtilities.h"

#include "CString.h"
#include "CktXmlUtilities.h"
#include "TCharHelpers.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {

// Made when the library loads, released at exit.
const CString kStringUtilitiesLineBreaks(u"\r\n");
const CString kStringUtilitiesSpace(u" ");

const char16_t kStringUtilitiesDelete = 0x7F;
const char16_t kStringUtilitiesTab = 0x09;
const char16_t kStringUtilitiesLineFeed = 0x0A;
const char16_t kStringUtilitiesCarriageReturn = 0x0D;
const char16_t kStringUtilitiesCancel = 0x18;

std::u16string StringUnitsOf(const CString& text)
{
    // A null pointer from the CString becomes an empty string, so callers need no check of their
    // own.
    const char16_t* units = text.GetUTF16Ptr();
    return units ? std::u16string(units, static_cast<size_t>(text.GetLength())) : std::u16string();
}

CString StringFromUnits(const std::u16string& units)
{
    CString string;
    string.ChangeNativeString(CFStringCreateWithCharacters(units.data(), static_cast<CFIndex>(units.size())));
    return string;
}

bool IsStringSurrogatePairAt(const std::u16string& text, size_t i)
{
    // The first test keeps i + 1 inside the text. Half a pair, or two halves in the wrong order,
    // is not a pair.
    return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

// Control codes other than tab, line feed and carriage return.
bool IsInvalidControlCode(char16_t c)
{
    return c < 32 && c != kStringUtilitiesTab && c != kStringUtilitiesLineFeed && c != kStringUtilitiesCarriageReturn;
}

// The value of the environment variable that a %NAME% token names; empty when not set.
CString EnvironmentValueOfToken(const CString& token)
{
    CString name(token);
    name.Remove(u'%');
    CString value;
    value.GetEnvironmentVariable(name);
    return value;
}

// A double in fixed notation with six decimals and a '.', whatever the locale.
std::string FixedSixDecimals(double value)
{
    char buffer[64];
    // to_chars writes no terminator, so the string is built up to result.ptr. Values up to about
    // 1000 need at most eleven characters of the buffer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Returns the index of the match or -1. Null pointers count as empty text and a negative start as
// 0. With wholeWord, a match needs a non-alphanumeric neighbour or an end of the text on both
// sides: "cat" in "concat cat" is rejected at 3, the search resumes at 6, and 7 is returned.
int CktStringUtilities::FindSubstring(const char16_t* text, const char16_t* pattern, bool caseSensitive, bool wholeWord,
                                      int start)
{
    CString searched(text ? text : u"");
    CString sought(pattern ? pattern : u"");
    // Both sides are raised to upper case, on copies, so the caller's strings stay as they were.
    if (!caseSensitive) {
        searched.MakeUpper();
        sought.MakeUpper();
    }
    const int length = searched.GetLength();
    const int patternLength = sought.GetLength();
    start = std::max(start, 0);
    const int origin = start;
    for (;;) {
        const int found = searched.Find(sought, start);
        if (found < 0 || !wholeWord)
            return found;
        const int end = found + patternLength;
        // A match at the caller's start counts as beginning a word; a match found after skipping
        // one is tested like any other.
        const bool wordStart = found == origin || found == 0 || !IsCharAlphaNumeric(searched.GetAt(found - 1));
        if (wordStart && (end >= length || !IsCharAlphaNumeric(searched.GetAt(end))))
            return found;
        start = end;
    }
}

bool CktStringUtilities::FindInString(const CString& text, const CString& pattern, bool caseSensitive, bool wholeWord,
                                      int start)
{
    return FindSubstring(text.GetUTF16Ptr(), pattern.GetUTF16Ptr(), caseSensitive, wholeWord, start) != -1;
}

int CktStringUtilities::ReverseFindOneOf(const CString& text, const CString& characters)
{
    if (text.IsEmpty() || characters.IsEmpty())
        return -1;
    return text.ReverseFindOneOf(characters, -1);
}

int CktStringUtilities::CountOccurrences(const CString& text, char16_t c)
{
    const std::u16string units = StringUnitsOf(text);
    // Counts units, so a character beyond 0xFFFF, which takes two, cannot be counted with this.
    return static_cast<int>(std::count(units.begin(), units.end(), c));
}

CString CktStringUtilities::RemoveCRLF(const CString& text)
{
    CString joined(text);
    joined.RemoveLineFeeds();
    return joined;
}

void CktStringUtilities::RemoveInvalidNotesCharacters(CString& text)
{
    std::u16string units = StringUnitsOf(text);
    auto kept = std::remove_if(units.begin(), units.end(),
                               [](char16_t c) { return c == kStringUtilitiesDelete || IsInvalidControlCode(c); });
    // With nothing to remove the text is left untouched and no new string is made.
    if (kept == units.end())
        return;
    units.erase(kept, units.end());
    text = StringFromUnits(units);
}

void CktStringUtilities::RemoveInvalidTooltipCharacters(CString& text)
{
    // The cancel code must become a space before the last call, which would otherwise delete it
    // and join the words around it. Tabs survive that call, so they are widened to four spaces
    // here.
    text.Replace(CString(kStringUtilitiesCancel), kStringUtilitiesSpace);
    text.Replace(CString(kStringUtilitiesTab), CString(u"    "));
    text.Replace(CString(u"<br>"), CString(kStringUtilitiesLineFeed));
    // Line ends come down to a single line feed: a CR LF pair loses its CR and matches the line
    // feeds made from "<br>".
    text.Remove(kStringUtilitiesCarriageReturn);
    RemoveInvalidNotesCharacters(text);
}

// Each "<" is doubled, so "<b>" becomes "<<b>". Call it once per text, since a second pass would
// double the signs again.
void CktStringUtilities::FixInvalidUnformattedTooltipCharacters(CString& text)
{
    text.Replace(CString(u"<"), CString(u"<<"));
    text.Replace(CString(kStringUtilitiesCancel), kStringUtilitiesSpace);
    text.Replace(CString(kStringUtilitiesTab), CString(u"    "));
}

CString CktStringUtilities::ReplaceInvalidTopicTextCharacters(const CString& text)
{
    const std::u16string units = StringUnitsOf(text);
    std::u16string result;
    result.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        // Form feed has to be tested first, because it is also one of the invalid control codes
        // and would become a space. It is the one case that makes the text longer.
        if (c == 12) {
            result += u"\r\n";
        } else if (c == kStringUtilitiesDelete || IsInvalidControlCode(c)) {
            result += u' ';
        } else if (IsStringSurrogatePairAt(units, i)) {
            // A character beyond 0xFFFF is an XML character: keep the pair.
            result += c;
            // Advancing i here takes the low half along with the high half; otherwise the next
            // turn would test it alone.
            result += units[++i];
        } else {
            result += CktXmlUtilities::IsChar(c) ? c : u' ';
        }
    }
    return StringFromUnits(result);
}

CString CktStringUtilities::ConvertLFsToCRLFPairs(const CString& text)
{
    CString converted(text);
    converted.Replace(CString(u"\n"), kStringUtilitiesLineBreaks);
    // The first replacement also hits line feeds that already had a CR, turning CR LF into CR CR
    // LF; this one folds those back. A CR with no line feed after it stays as it is.
    converted.Replace(CString(u"\r\r\n"), kStringUtilitiesLineBreaks);
    return converted;
}

CString CktStringUtilities::CondenseString(const CString& text)
{
    // Keeps the text before the first white space: "one two" becomes "one...". Text that starts
    // with white space gives just the dots.
    const int end = text.FindOneOf(CString(u" \t\r\n"), 0);
    if (end < 0)
        return text;
    return text.Left(static_cast<unsigned>(end)) + CString(u"...");
}

CString CktStringUtilities::ShortenString(const CString& text, int maxLength)
{
    if (text.GetLength() <= maxLength)
        return text;
    // The dots count towards the limit: "abcdefgh" with maxLength 6 becomes "abc...". With a
    // maxLength below 3, all three dots are still added.
    return text.Left(static_cast<unsigned>(std::max(maxLength - 3, 0))) + CString(u"...");
}

CString CktStringUtilities::RemovePrefix(const CString& text, const CString& prefix)
{
    const int prefixLength = prefix.GetLength();
    if (!text.IsEmpty() && prefixLength <= text.GetLength() && text.Left(static_cast<unsigned>(prefixLength)) == prefix)
        return text.Mid(static_cast<unsigned>(prefixLength));
    return text;
}

// Wraps the text in place to at most maxLines lines, breaking at spaces where possible and marking
// cut text with dots. With width 5, maxLines 2 and separator "|", "aaa bbb ccc ddd" first becomes
// "aaa |bbb ccc ddd", and the second line then ends the text as "aaa |bbb...".
void CktStringUtilities::InsertLineSeparators(CString* text, const CString& separator, int width, int maxLines)
{
    if (!text)
        return;
    CString& wrapped = *text;
    const CString lineFeed(kStringUtilitiesLineFeed);
    const CString ellipsis(u"...");
    // A width below one unit could not advance.
    width = std::max(width, 1);

    // Leading blank lines go.
    for (int feed = wrapped.Find(lineFeed, 0); feed >= 0 && IsBlank(wrapped.Left(static_cast<unsigned>(feed)));
         feed = wrapped.Find(lineFeed, 0))
        wrapped = wrapped.Mid(static_cast<unsigned>(feed + 1));

    // Everything before pos is finished output. The length is read again on each turn because the
    // insertions make the text grow.
    int pos = 0;
    for (int line = 0; line < maxLines && pos < wrapped.GetLength(); ++line) {
        const bool lastLine = line == maxLines - 1;
        // The search starts one unit on because pos can stand on the line feed that ended the
        // previous line; finding that one again would give an empty line.
        int end = wrapped.Find(lineFeed, pos + 1);
        if (end < 0)
            end = wrapped.GetLength();
        if (end - pos > width) {
            const int space =
                wrapped.Mid(static_cast<unsigned>(pos), static_cast<unsigned>(width)).ReverseFind(kStringUtilitiesSpace, -1);
            // A break goes after the last space within the width. Without one, or with a space
            // only at the line's first unit, the line is cut at the full width. A separator
            // inserted here stays ahead of pos, so its units count in the next line's width.
            pos += space > 0 ? space + 1 : width;
            if (lastLine) {
                wrapped.Insert(pos - 1, ellipsis);
                pos += ellipsis.GetLength();
            }
            wrapped.Insert(pos, separator);
        } else {
            // Dots are added only if something visible follows; trailing white space alone is
            // dropped without them.
            if (lastLine && !IsBlank(wrapped.Mid(static_cast<unsigned>(end)))) {
                wrapped.Insert(end, ellipsis);
                end += ellipsis.GetLength();
            }
            if (end < wrapped.GetLength()) {
                wrapped.Insert(end, separator);
                end += separator.GetLength();
            }
            pos = end;
        }
    }

    // Drops what did not fit in maxLines, including a separator inserted at pos on the last line.
    // With maxLines 0 nothing is kept.
    wrapped = wrapped.Mid(0, static_cast<unsigned>(pos));
    wrapped.TrimRight();
    if (IsBlank(wrapped))
        wrapped.Empty();
}

CString CktStringUtilities::UnicodeToUtf8(const CString& text)
{
    StUTF8Buffer bytes(text);
    return bytes.Get() ? CString(bytes.Get()) : CString();
}

CString CktStringUtilities::Utf8ToUnicode(const char* bytes, bool external)
{
    if (!bytes)
        return CString();
    // The bytes must end in a zero byte, since the length comes from strlen.
    return CString(bytes, std::strlen(bytes), kCFStringEncodingUTF8, external);
}

CString CktStringUtilities::AppendInt(const char16_t* text, int n)
{
    // The longest int, -2147483648, takes 11 characters. No terminator is written, so the length
    // is passed along below.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, n);
    CString appended;
    appended.Append(CString(text ? text : u""));
    appended.Append(CString(digits, static_cast<unsigned long>(result.ptr - digits)));
    return appended;
}

void CktStringUtilities::ReplaceEnvironmentVariables(CString* text)
{
    if (!text)
        return;
    // Left to right over the text not yet expanded, so that a value holding "%...%" (even its own
    // name) is not expanded again and the loop ends.
    CString expanded;
    CString rest(*text);
    CString token;
    for (int found = FindEnvironmentVariable(rest, &token); found >= 0; found = FindEnvironmentVariable(rest, &token)) {
        expanded += rest.Left(static_cast<unsigned>(found));
        expanded += EnvironmentValueOfToken(token);
        // Skips the whole token, both percent signs included. In "a%X%b" the token is found at 1
        // and is 3 long, so the search goes on at "b"; if X is not set, the result is "ab".
        rest = rest.Mid(static_cast<unsigned>(found + token.GetLength()));
    }
    expanded += rest;
    *text = expanded;
}

int CktStringUtilities::FindEnvironmentVariable(const CString& text, CString* token)
{
    const CString percent(u"%");
    const int first = text.Find(percent, 0);
    if (first < 0)
        return -1;
    const int second = text.Find(percent, first + 1);
    if (second < 0) {
        // A single percent sign empties the token, but a text without one leaves it as it was.
        // Callers should rely on the returned index, not on the token.
        if (token)
            token->Empty();
        return -1;
    }
    if (token)
        *token = text.Mid(static_cast<unsigned>(first), static_cast<unsigned>(second - first + 1));
    return first;
}

void CktStringUtilities::ReplaceEnvironmentVariable(CString* text, const CString& token)
{
    if (!text || token.IsEmpty())
        return;
    // Works on the caller's text directly, with the token given including its percent signs.
    text->Replace(token, EnvironmentValueOfToken(token));
}

bool CktStringUtilities::IsBlank(const CString& text)
{
    const std::u16string units = StringUnitsOf(text);
    // Empty text counts as blank, and so do control codes. Spaces above 32, such as the no-break
    // space 0xA0, do not.
    return std::all_of(units.begin(), units.end(), [](char16_t c) { return c <= 32; });
}

bool CktStringUtilities::IsCharPrintable(char16_t c)
{
    return c >= 32 && c != kStringUtilitiesDelete;
}

long CktStringUtilities::StringToLong(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    // Reads a leading integer and gives 0 when there is none. The result has the range of 32 bits
    // although the return type is long.
    return CFStringGetIntValue(text.GetNativeString());
}

bool CktStringUtilities::StringToBool(const CString& text)
{
    // "TRUE" and "2" are true; "0", "yes" and empty text are false.
    return text.CompareNoCase(CString(u"true")) == 0 || StringToLong(text) != 0;
}

int CktStringUtilities::GetLinesCount(const CString& text)
{
    const int length = text.GetLength();
    int count = 0;
    int pos = 0;
    while (pos < length) {
        // Tokenize moves pos past the token it returns, which drives the loop; an empty token ends
        // the count.
        if (text.Tokenize(kStringUtilitiesLineBreaks, pos).IsEmpty())
            break;
        ++count;
    }
    return count;
}

unsigned long CktStringUtilities::StringSerializeSize(const CString& text)
{
    const unsigned long length = static_cast<unsigned long>(text.GetLength());
    // Two bytes per unit plus a header that grows with the length: 254 units take 512 bytes, 255
    // take 516, and 65534 take 131078.
    const unsigned long header = length <= 254 ? 4 : (length < 65534 ? 6 : 10);
    return length * 2 + header;
}

// Below 1000 the exact count is shown; above that, the first unit whose limit exceeds the value is
// used. From 1024 GB on no unit matches and the result is empty.
CString CktStringUtilities::MakeByteString(uint64_t count)
{
    const double value = static_cast<double>(count);
    if (value < 1000)
        return CString(std::to_string(count).c_str()) + CString(u" bytes");

    // A unit holds values below 1000 of it; 1000 to 1023 show as a fraction of the next one.
    // Terabytes end at 1024 GB.
    const double kilo = 1024;
    const struct {
        double size;
        double limit;
        const char16_t* name;
    } units[] = {{kilo, kilo * 1000, u" KB"},
                 {kilo * kilo, kilo * kilo * 1000, u" MB"},
                 {kilo * kilo * kilo, kilo * kilo * kilo * 1000, u" GB"},
                 {kilo * kilo * kilo * kilo, kilo * kilo * kilo * kilo, u" TB"}};
    for (const auto& unit : units) {
        if (value >= unit.limit)
            continue;
        // Truncated, not rounded: three-digit values lose their decimals.
        const std::string text = FixedSixDecimals(value / unit.size);
        // Keeps three digits, with the point if it falls among them: 1000 bytes is 0.976562 and
        // shows "0.97 KB", 12345 shows "12.0 KB", and 123456 is 120.562500 and shows "120 KB", cut
        // at 3 so that no bare point is left.
        const size_t cut = text.find('.') == 3 ? 3 : 4;
        return CString(text.substr(0, cut).c_str()) + CString(unit.name);
    }
    return CString();
}
