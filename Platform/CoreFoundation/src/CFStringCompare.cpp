// Compare, search, case mapping and normalisation of strings.
#include "CFCharacterSetInternal.h"
#include "CFLocaleInternal.h"
#include "CFStringInternal.h"
#include "TlComposedCharacters.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

namespace {

// ICU owns this shared instance, so callers get a reference and must not delete it.
const icu::Normalizer2& Nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFDInstance(status);
}

// ASCII text is its own canonical decomposition and folds unit by unit; the shortcuts in
// CompareKey and CFStringCompareWithOptions rest on that.
bool IsAscii(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
}

char16_t AsciiFold(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

// The comparison key of a text under the options: canonical decomposition for non-literal
// comparison, then case folding for case-insensitive comparison.
std::u16string CompareKey(std::u16string_view text, CFStringCompareFlags options)
{
    bool nonliteral = options & kCFCompareNonliteral;
    bool noCase = options & kCFCompareCaseInsensitive;
    if (IsAscii(text) || (!nonliteral && !noCase)) {
        std::u16string key(text);
        if (noCase)
            for (auto& unit : key)
                unit = AsciiFold(unit);
        return key;
    }
    // The false makes value an alias of the caller's characters; ICU copies them before changing
    // them.
    icu::UnicodeString value(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    if (nonliteral)
        value = Nfd().normalize(value, status);
    if (noCase) {
        // Folding can produce characters that decompose again, so without a second pass equal
        // texts could get different keys. With both options É becomes E and U+0301, then e and
        // U+0301, the same key as é.
        value.foldCase(U_FOLD_CASE_DEFAULT);
        if (nonliteral)
            value = Nfd().normalize(value, status);
    }
    return std::u16string(reinterpret_cast<const char16_t*>(value.getBuffer()), static_cast<size_t>(value.length()));
}

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// Compares two keys, digit runs by value when asked.
int CompareKeys(std::u16string_view a, std::u16string_view b, bool numerically)
{
    if (!numerically)
        return Sign(a.compare(b));
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs are compared without conversion to integers, so their length cannot overflow.
        // In file10 against file9 the longer run 10 is greater, while a plain comparison would put
        // 1 before 9.
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t ei = i, ej = j;
            while (ei < a.size() && IsDigit(a[ei]))
                ++ei;
            while (ej < b.size() && IsDigit(b[ej]))
                ++ej;
            std::u16string_view da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            // The last digit always stays, so 000 equals 0. It follows that a01 and a1 compare as
            // equal; each side then continues after its own run.
            while (da.size() > 1 && da[0] == u'0')
                da.remove_prefix(1);
            while (db.size() > 1 && db[0] == u'0')
                db.remove_prefix(1);
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (int c = da.compare(db))
                return Sign(c);
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

// A position that starts a character: not the low half of a surrogate pair and, for non-literal
// search, not a combining mark that belongs to the character before it.
bool IsCharacterStart(std::u16string_view text, size_t index, bool nonliteral)
{
    // The end of the text counts as a start, so that a match may end there.
    if (index == 0 || index >= text.size())
        return true;
    if (U16_IS_TRAIL(text[index]) && U16_IS_LEAD(text[index - 1]))
        return false;
    if (nonliteral) {
        UChar32 c;
        // Reads the whole code point, also from a surrogate pair. In e followed by U+0301, index 1
        // is not a start for a nonliteral search.
        U16_GET(text.data(), 0, index, static_cast<int32_t>(text.size()), c);
        if (u_getCombiningClass(c) != 0)
            return false;
    }
    return true;
}

// Tests for a match that begins at start and ends no later than limit. matchEnd has a meaning only
// when the result is true, and start must be below limit.
bool MatchAt(std::u16string_view text, size_t start, size_t limit, const std::u16string& needleKey,
             CFStringCompareFlags options, size_t& matchEnd)
{
    bool nonliteral = options & kCFCompareNonliteral;
    bool simple = !(options & (kCFCompareNonliteral | kCFCompareCaseInsensitive));
    // Here the needle's key is the needle itself, so units are compared in place. The last test
    // refuses a match that would end inside a surrogate pair.
    if (simple) {
        if (limit - start < needleKey.size() || text.substr(start, needleKey.size()) != needleKey)
            return false;
        matchEnd = start + needleKey.size();
        return IsCharacterStart(text, matchEnd, false);
    }
    // Grow the candidate until its key reaches the needle's key.
    for (size_t end = start + 1; end <= limit; ++end) {
        // Keeps a match from splitting a character. In e followed by U+0301, a nonliteral search
        // for e skips end 1, and end 2 gives a 2-unit key, too long to match; a search for é
        // matches there.
        if (!IsCharacterStart(text, end, nonliteral))
            continue;
        std::u16string key = CompareKey(text.substr(start, end - start), options);
        if (key.size() > needleKey.size() || needleKey.compare(0, key.size(), key) != 0)
            return false;
        // The matched text can differ in length from the needle: a case-insensitive SS finds ß, a
        // single unit.
        if (key.size() == needleKey.size()) {
            matchEnd = end;
            return true;
        }
    }
    return false;
}

}  // namespace

CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA, CFStringCompareFlags options)
{
    // rangeOfA restricts a alone; b is compared whole.
    std::u16string_view left = CFStringView(a).substr(static_cast<size_t>(rangeOfA.location),
                                                     static_cast<size_t>(rangeOfA.length));
    std::u16string_view right = CFStringView(b);
    if (left == right)
        return kCFCompareEqualTo;
    int result;
    // ASCII texts are their own keys unless case is folded: compared without copies.
    if (!(options & (kCFCompareNonliteral | kCFCompareCaseInsensitive))
        || (!(options & kCFCompareCaseInsensitive) && IsAscii(left) && IsAscii(right)))
        result = CompareKeys(left, right, options & kCFCompareNumerically);
    else
        result = CompareKeys(CompareKey(left, options), CompareKey(right, options), options & kCFCompareNumerically);
    return static_cast<CFComparisonResult>(result);
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options)
{
    return CFStringCompareWithOptions(a, b, CFRangeMake(0, CFStringGetLength(a)), options);
}

Boolean CFStringFindWithOptions(CFStringRef string, CFStringRef toFind, CFRange searchRange,
                                CFStringCompareFlags options, CFRange* result)
{
    std::u16string_view text = CFStringView(string);
    std::u16string_view needle = CFStringView(toFind);
    // An empty needle is never found, so CFStringHasPrefix and CFStringHasSuffix return false for
    // one.
    if (needle.empty() || searchRange.length <= 0 || searchRange.location < 0 ||
        static_cast<size_t>(searchRange.location + searchRange.length) > text.size())
        return false;
    size_t first = static_cast<size_t>(searchRange.location);
    size_t limit = first + static_cast<size_t>(searchRange.length);
    bool nonliteral = options & kCFCompareNonliteral;
    std::u16string needleKey = CompareKey(needle, options);
    bool backwards = options & kCFCompareBackwards;
    bool anchored = options & kCFCompareAnchored;
    size_t matchEnd = 0;
    auto tryAt = [&](size_t start) {
        return IsCharacterStart(text, start, nonliteral) && MatchAt(text, start, limit, needleKey, options, matchEnd);
    };
    if (!backwards) {
        for (size_t start = first; start < limit; ++start) {
            if (tryAt(start)) {
                if (result)
                    *result = CFRangeMake(static_cast<CFIndex>(start), static_cast<CFIndex>(matchEnd - start));
                return true;
            }
            if (anchored)
                break;
        }
        return false;
    }
    // Visits limit - 1 down to first, so the match with the highest start wins. If anchored, it
    // must also end at limit: lo in hello fails at 4, then matches at 3 with matchEnd 5.
    for (size_t start = limit; start-- > first;) {
        if (tryAt(start) && (!anchored || matchEnd == limit)) {
            if (result)
                *result = CFRangeMake(static_cast<CFIndex>(start), static_cast<CFIndex>(matchEnd - start));
            return true;
        }
        // A match can be longer than the needle, so an anchored search allows a margin before
        // giving up: with a 2-unit needle it stops once start is more than 16 units below limit.
        if (anchored && limit - start > needle.size() * 4 + 8)
            break;
    }
    return false;
}

Boolean CFStringHasPrefix(CFStringRef string, CFStringRef prefix)
{
    return CFStringFindWithOptions(string, prefix, CFRangeMake(0, CFStringGetLength(string)), kCFCompareAnchored, nullptr);
}

Boolean CFStringHasSuffix(CFStringRef string, CFStringRef suffix)
{
    return CFStringFindWithOptions(string, suffix, CFRangeMake(0, CFStringGetLength(string)),
                                   kCFCompareAnchored | kCFCompareBackwards, nullptr);
}

Boolean CFStringFindCharacterFromSet(CFStringRef string, CFCharacterSetRef set, CFRange searchRange,
                                     CFStringCompareFlags options, CFRange* result)
{
    std::u16string_view text = CFStringView(string);
    if (!set || searchRange.length <= 0 || searchRange.location < 0 ||
        static_cast<size_t>(searchRange.location + searchRange.length) > text.size())
        return false;
    int32_t first = static_cast<int32_t>(searchRange.location);
    int32_t limit = static_cast<int32_t>(searchRange.location + searchRange.length);
    bool anchored = options & kCFCompareAnchored;
    if (!(options & kCFCompareBackwards)) {
        for (int32_t i = first; i < limit;) {
            int32_t start = i;
            UChar32 c;
            // Moves i past one code point, so a character above U+FFFF is tested whole and
            // reported with length 2.
            U16_NEXT(text.data(), i, limit, c);
            if (set->m_set.contains(c)) {
                if (result)
                    *result = CFRangeMake(start, i - start);
                return true;
            }
            if (anchored)
                break;
        }
        return false;
    }
    for (int32_t i = limit; i > first;) {
        int32_t end = i;
        UChar32 c;
        U16_PREV(text.data(), first, i, c);
        if (set->m_set.contains(c)) {
            if (result)
                *result = CFRangeMake(i, end - i);
            return true;
        }
        if (anchored)
            break;
    }
    return false;
}

CFIndex CFStringFindAndReplace(CFMutableStringRef string, CFStringRef toFind, CFStringRef replacement, CFRange range,
                               CFStringCompareFlags options)
{
    if (!string || CFStringGetLength(toFind) == 0)
        return 0;
    std::u16string replaced(CFStringView(replacement));
    std::u16string source(string->View());
    // The search runs on a fixed copy while the result grows in out, so inserted text is not
    // searched again: replacing a by aa in aba gives aabaa and a count of 2. The string itself
    // changes only at the end, so it may also serve as toFind or replacement.
    CFStringRef searched = CFStringMakeOwned(source, false);
    std::u16string out(source.substr(0, static_cast<size_t>(range.location)));
    CFIndex position = range.location;
    CFIndex limit = range.location + range.length;
    CFIndex count = 0;
    CFRange found;
    // The backwards flag is removed because position only moves forwards. An anchored search
    // replaces just the unbroken run of matches at the start of the range.
    while (position < limit &&
           CFStringFindWithOptions(searched, toFind, CFRangeMake(position, limit - position),
                                   options & ~kCFCompareBackwards, &found)) {
        out.append(source, static_cast<size_t>(position), static_cast<size_t>(found.location - position));
        out += replaced;
        position = found.location + found.length;
        ++count;
    }
    out.append(source, static_cast<size_t>(position), std::u16string::npos);
    CFRelease(searched);
    if (count)
        string->Owned() = std::move(out);
    return count;
}

// Maps to upper case for 0, lower case for 1 and title case otherwise. It works on a copy because
// the length can change, as when ß becomes SS. The locale matters too: Turkish maps i to İ.
static void MapCase(CFMutableStringRef string, CFLocaleRef locale, int which)
{
    std::u16string& text = string->Owned();
    icu::UnicodeString value(text.data(), static_cast<int32_t>(text.size()));
    const icu::Locale& icuLocale = CFLocaleGetICULocale(locale);
    if (which == 0)
        value.toUpper(icuLocale);
    else if (which == 1)
        value.toLower(icuLocale);
    else
        value.toTitle(nullptr, icuLocale);
    text.assign(reinterpret_cast<const char16_t*>(value.getBuffer()), static_cast<size_t>(value.length()));
}

// iterator reads value, and value reads the characters behind text, so the string must stay alive
// and unedited while this is in use. Declared last, iterator is destroyed before what it reads.
struct TlComposedCharacters::Breaks {
    std::u16string_view text;
    icu::UnicodeString value;
    std::unique_ptr<icu::BreakIterator> iterator;
};

TlComposedCharacters::TlComposedCharacters(CFStringRef string) : m_breaks(std::make_unique<Breaks>())
{
    m_breaks->text = CFStringView(string);
    UErrorCode status = U_ZERO_ERROR;
    m_breaks->iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without an iterator, RangeAtIndex falls back to ranges of one unit.
    if (U_FAILURE(status)) {
        m_breaks->iterator.reset();
        return;
    }
    if (m_breaks->iterator != nullptr) {
        // Read in place, not copied.
        m_breaks->value.setTo(false, m_breaks->text.data(), static_cast<int32_t>(m_breaks->text.size()));
        m_breaks->iterator->setText(m_breaks->value);
    }
}

TlComposedCharacters::~TlComposedCharacters() = default;

CFRange TlComposedCharacters::RangeAtIndex(CFIndex index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_breaks->text.size())
        return CFRangeMake(index, 0);
    icu::BreakIterator* breaks = m_breaks->iterator.get();
    if (breaks == nullptr)
        return CFRangeMake(index, 1);
    const int32_t at = static_cast<int32_t>(index);
    // The first boundary after the index, and the one before it.
    const int32_t end = breaks->following(at);
    // Gives the boundary at or before the index. In a, e, U+0301, b, index 2 has end 3 and start
    // 1, hence a range at 1 of length 2.
    const int32_t start = end == icu::BreakIterator::DONE ? end : breaks->preceding(end);
    if (start == icu::BreakIterator::DONE || end == icu::BreakIterator::DONE || end <= start)
        return CFRangeMake(index, 1);
    return CFRangeMake(start, end - start);
}

// Sets up a new iterator for each valid index; to query many indexes of one string, keep a
// TlComposedCharacters instead.
CFRange CFStringGetRangeOfComposedCharactersAtIndex(CFStringRef string, CFIndex index)
{
    const size_t length = CFStringView(string).size();
    if (index < 0 || static_cast<size_t>(index) >= length)
        return CFRangeMake(index, 0);
    return TlComposedCharacters(string).RangeAtIndex(index);
}

void CFStringUppercase(CFMutableStringRef string, CFLocaleRef locale) { MapCase(string, locale, 0); }
void CFStringLowercase(CFMutableStringRef string, CFLocaleRef locale) { MapCase(string, locale, 1); }
void CFStringCapitalize(CFMutableStringRef string, CFLocaleRef locale) { MapCase(string, locale, 2); }

void CFStringNormalize(CFMutableStringRef string, CFStringNormalizationForm form)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = nullptr;
    // A form outside these four leaves normalizer null and the string unchanged. Form C joins e
    // and U+0301 into é; form KC also turns the ligature U+FB01 into fi.
    switch (form) {
    case kCFStringNormalizationFormD: normalizer = icu::Normalizer2::getNFDInstance(status); break;
    case kCFStringNormalizationFormKD: normalizer = icu::Normalizer2::getNFKDInstance(status); break;
    case kCFStringNormalizationFormC: normalizer = icu::Normalizer2::getNFCInstance(status); break;
    case kCFStringNormalizationFormKC: normalizer = icu::Normalizer2::getNFKCInstance(status); break;
    }
    if (!normalizer || U_FAILURE(status))
        return;
    std::u16string& text = string->Owned();
    icu::UnicodeString value(text.data(), static_cast<int32_t>(text.size()));
    icu::UnicodeString normalized = normalizer->normalize(value, status);
    if (U_SUCCESS(status))
        text.assign(reinterpret_cast<const char16_t*>(normalized.getBuffer()), static_cast<size_t>(normalized.length()));
}
