/*
 * Wraps one Core Foundation string reference in a value class whose lengths and indexes count
 * UTF-16 units. Most edits build a mutable copy and hand it to ChangeNativeString, which stores it
 * and releases the old string; appends instead grow a mutable string in place when this object is
 * its sole holder. Copying therefore goes through CFStringCreateCopy, so that such growth does not
 * show in a copy. Many methods read through Native, which puts the empty constant in place of a
 * null reference. Searches share a few static helpers that clamp the start and return -1 when
 * nothing is found.
 */
#include "CString.h"
#include "CAtlException.h"

#include <Carbon/Files.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFCharacterSet.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace {

// Nonliteral comparison treats equivalent spellings as equal: U+00E9 matches e followed by U+0301.
constexpr CFStringCompareFlags kCompareOptions = kCFCompareNonliteral;
constexpr CFStringCompareFlags kCompareNoCaseOptions = kCFCompareNonliteral | kCFCompareCaseInsensitive;
constexpr CFStringCompareFlags kReplaceOptions = kCFCompareLocalized;

// One constant empty string for the process: looked up once, never retained or released.
CFStringRef EmptyString()
{
    static const CFStringRef empty = CFSTR("");
    return empty;
}

// A string that takes over a reference the caller made.
CString Adopt(CFStringRef string)
{
    // The constructor from a native string makes a copy with a reference of its own, which would
    // leave the caller's reference unreleased. Swapping the string in afterwards hands that
    // reference over.
    CString result(EmptyString());
    result.ChangeNativeString(string);
    return result;
}

// The set of the units of a text; a new reference.
CFCharacterSetRef SetOfUnits(const CString& chars)
{
    return CFCharacterSetCreateWithCharactersInString(chars.GetNativeString());
}

// White space and newlines minus white space: the units that end lines.
struct LineFeedSets {
    CFCharacterSetRef lineFeeds;
    CFCharacterSetRef notLineFeeds;
    LineFeedSets()
    {
        // The predefined sets are shared and immutable, so the work is done on mutable copies.
        // Intersecting with the inverse of the white space set leaves just the line-ending
        // characters.
        CFMutableCharacterSetRef set = CFCharacterSetCreateMutableCopy(CFCharacterSetGetPredefined(kCFCharacterSetWhitespaceAndNewline));
        CFMutableCharacterSetRef whitespace = CFCharacterSetCreateMutableCopy(CFCharacterSetGetPredefined(kCFCharacterSetWhitespace));
        CFCharacterSetInvert(whitespace);
        CFCharacterSetIntersect(set, whitespace);
        CFRelease(whitespace);
        lineFeeds = set;
        notLineFeeds = CFCharacterSetCreateInvertedSet(set);
    }
    ~LineFeedSets()
    {
        CFRelease(lineFeeds);
        CFRelease(notLineFeeds);
    }
};

const LineFeedSets& GetLineFeedSets()
{
    // Built on the first call and reused, since building the sets takes several allocations.
    static const LineFeedSets sets;
    return sets;
}

}  // namespace

CString::CString() : m_nativeString(EmptyString()) {}

// For an immutable string the copy is usually just another reference; a mutable one gets its text
// duplicated. A plain retain would let an in-place append to one object change the other.
CString::CString(const CString& other) : m_nativeString(other.m_nativeString ? CFStringCreateCopy(other.m_nativeString) : nullptr) {}

CString::CString(CString&& other) noexcept : m_nativeString(other.m_nativeString)
{
    // Left with the empty constant rather than null, so the moved-from object still has a string
    // to read and release.
    other.m_nativeString = EmptyString();
}

CString::CString(const __CFString* string) : m_nativeString(string ? CFStringCreateCopy(string) : EmptyString()) {}

// Tells a literal from a buffer by where its first zero unit stands. u"ab" has bound 3 and its
// zero at index 2, the last place, so it is kept without copying. An 8-unit buffer holding the
// same text also has its zero at index 2, not 7, and is copied.
const __CFString* CString::KeepText(const char16_t* text, unsigned long bound)
{
    // A literal fills its array up to the zero unit that ends it; an array of unknown bound
    // (bound 0) is one defined elsewhere. Other arrays may be filled at run time: copied.
    if (bound != 0 && std::char_traits<char16_t>::find(text, bound, u'\0') != text + bound - 1)
        return CopyText(text, bound);
    return CFStringCreateWithZeroTerminatedCharactersNoCopy(text);
}

// Stops at the first zero unit or at the bound, whichever comes first. The bound is tested before
// the unit is read, so a full array without a zero is not read past its end; a bound of ~0UL
// leaves the zero as the only end.
const __CFString* CString::CopyText(const char16_t* text, unsigned long bound)
{
    if (text == nullptr)
        return EmptyString();
    unsigned long length = 0;
    while (length < bound && text[length] != 0)
        ++length;
    return CFStringCreateWithCharacters(text, static_cast<CFIndex>(length));
}

CString::CString(const char16_t* text, unsigned long count)
    : m_nativeString(CFStringCreateWithCharacters(text, static_cast<CFIndex>(count)))
{
}

// The name carries its own length, so no zero unit is needed after it.
CString::CString(const HFSUniStr255& name) : m_nativeString(CFStringCreateWithCharacters(name.unicode, name.length)) {}

CString::CString(const char16_t& unit) : m_nativeString(CFStringCreateWithCharacters(&unit, 1)) {}

CString::CString(const char& byte)
{
    // The casts extend the sign whether plain char is signed or not: byte 0x41 gives unit 0x0041,
    // byte 0xE9 gives 0xFFE9.
    const char16_t unit = static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(byte)));
    m_nativeString = CFStringCreateWithCharacters(&unit, 1);
}

CString::CString(const char* utf8)
    : m_nativeString(CFStringCreateWithBytes(utf8, static_cast<CFIndex>(std::strlen(utf8)), kCFStringEncodingUTF8, false))
{
}

CString::CString(const char* utf8, unsigned long length)
    : m_nativeString(CFStringCreateWithBytes(utf8, static_cast<CFIndex>(length), kCFStringEncodingUTF8, false))
{
}

CString::CString(const char* bytes, unsigned long length, unsigned long encoding, bool external)
    : m_nativeString(CFStringCreateWithBytes(bytes, static_cast<CFIndex>(length), static_cast<CFStringEncoding>(encoding), external))
{
}

CString::~CString()
{
    CFRelease(m_nativeString);
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        SetFrom(other);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    // Swapping leaves this object's old text in other, which releases it later.
    if (this != &other)
        std::swap(m_nativeString, other.m_nativeString);
    return *this;
}

void CString::SetFrom(const CString& other)
{
    ChangeNativeString(other.m_nativeString ? CFStringCreateCopy(other.m_nativeString) : nullptr);
}

void CString::SetFrom(const __CFString* string)
{
    ChangeNativeString(string ? CFStringCreateCopy(string) : EmptyString());
}

void CString::SetFrom(const char* bytes, int length)
{
    SetFrom(bytes, length, kCFStringEncodingUTF8, false);
}

void CString::SetFrom(const char* bytes, int length, unsigned long encoding, bool external)
{
    if (!bytes) {
        ChangeNativeString(EmptyString());
        return;
    }
    // Bytes that do not form valid text in the encoding give null, and the old text then stays.
    // Null bytes, by contrast, empty the string.
    CFStringRef made = CFStringCreateWithBytes(bytes, length, static_cast<CFStringEncoding>(encoding), external);
    if (made)
        ChangeNativeString(made);
}

void CString::SetFrom(const char16_t* text, int count)
{
    if (!text || count < 1)
        ChangeNativeString(EmptyString());
    else
        ChangeNativeString(CFStringCreateWithCharacters(text, count));
}

void CString::SetFrom(const char16_t* text)
{
    ChangeNativeString(CopyText(text, ~0UL));
}

void CString::Empty()
{
    ChangeNativeString(EmptyString());
}

// Takes over the caller's reference to string without retaining it. It is const because
// GetUTF16Ptr, a const method, exchanges the storage while the text stays the same. The argument
// is created before the call, so it may be derived from the string released here.
void CString::ChangeNativeString(const __CFString* string) const
{
    CFStringRef old = m_nativeString;
    m_nativeString = string;
    CFRelease(old);
}

const __CFString* CString::Native() const
{
    return m_nativeString ? m_nativeString : EmptyString();
}

void CString::Modify(__CFString* replacement)
{
    ChangeNativeString(replacement);
}

int CString::GetLength() const
{
    // Counts UTF-16 units: a character outside the basic plane, such as U+1F600, counts as 2.
    return static_cast<int>(CFStringGetLength(m_nativeString));
}

bool CString::IsEmpty() const
{
    return GetLength() == 0;
}

char16_t CString::GetAt(long index) const
{
    return CFStringGetCharacterAtIndex(Native(), index);
}

void CString::SetAt(int index, char16_t unit)
{
    // Replaces exactly one unit, so the length stays the same; index must name an existing unit.
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    CFStringRef replacement = CFStringCreateWithCharacters(&unit, 1);
    CFStringReplace(copy, CFRangeMake(index, 1), replacement);
    CFRelease(replacement);
    Modify(copy);
}

// The returned pointer belongs to this string and must not be freed. It holds only until the
// string is changed or destroyed. Null comes back for a null native string or when memory runs
// out.
const char16_t* CString::GetUTF16Ptr() const
{
    if (!m_nativeString)
        return nullptr;
    if (const UniChar* units = CFStringGetZeroTerminatedCharactersPtr(m_nativeString))
        return units;
    const CFIndex length = CFStringGetLength(m_nativeString);
    // Two bytes per unit plus two for the final zero: 3 units take 8 bytes.
    auto* buffer = static_cast<UniChar*>(std::malloc(static_cast<size_t>(length) * 2 + 2));
    if (!buffer)
        return nullptr;
    CFStringGetCharacters(m_nativeString, CFRangeMake(0, length), buffer);
    buffer[length] = 0;
    // The string is rebuilt around the buffer, which now belongs to it and is freed by the malloc
    // deallocator along with it. The capacity includes the zero unit, the length does not.
    ChangeNativeString(CFStringCreateMutableWithExternalCharactersNoCopy(buffer, length, length + 1, kCFDeallocateMalloc));
    return buffer;
}

// Takes the last component of a path: "/a/b/" gives "b", and "/" stays "/". An empty path or a
// name over 255 units returns false with out untouched, since the structure has room for no more.
bool CString::GetHFSUniStr255(HFSUniStr255& out) const
{
    std::u16string path = CFStringGetUTF16(Native());
    if (path.empty())
        return false;
    while (path.size() > 1 && path.back() == u'/')
        path.pop_back();
    size_t slash = path.rfind(u'/');
    std::u16string name = (slash == std::u16string::npos || path.size() == 1) ? path : path.substr(slash + 1);
    if (name.size() > 255)
        return false;
    out.length = static_cast<uint16_t>(name.size());
    std::copy(name.begin(), name.end(), out.unicode);
    return true;
}

int CString::Compare(const CString& other) const
{
    return CFStringCompare(Native(), other.Native(), kCompareOptions);
}

// The other text is cut at its first zero unit before comparing; this string takes part in full.
int CString::CompareNoCase(const CString& other) const
{
    std::u16string text = CFStringGetUTF16(other.Native());
    size_t zero = text.find(u'\0');
    if (zero != std::u16string::npos)
        text.resize(zero);
    CFStringRef truncated = CFStringCreateWithCharacters(text.data(), static_cast<CFIndex>(text.size()));
    int result = CFStringCompare(Native(), truncated, kCompareNoCaseOptions);
    CFRelease(truncated);
    return result;
}

// A null text compares as an empty one, so it equals an empty string.
bool CString::operator==(const char16_t* text) const
{
    // Compared at once: the characters need not be copied.
    CFStringRef other = CFStringCreateWithZeroTerminatedCharactersNoCopy(text ? text : u"");
    const bool equal = CFStringCompare(Native(), other, kCompareOptions) == 0;
    CFRelease(other);
    return equal;
}

bool operator==(const char16_t* text, const CString& string)
{
    return string == text;
}

bool operator!=(const char16_t* text, const CString& string)
{
    return !(string == text);
}

static int FindForwards(CFStringRef string, CFStringRef text, int start, CFStringCompareFlags options)
{
    const CFIndex length = CFStringGetLength(string);
    // Clamping keeps the range inside the string. In 5 units, start -3 searches all of them, and
    // start 9 searches an empty range at the end and finds nothing.
    const CFIndex from = std::min<CFIndex>(std::max(start, 0), length);
    CFRange found;
    if (!CFStringFindWithOptions(string, text, CFRangeMake(from, length - from), options, &found))
        return -1;
    return static_cast<int>(found.location);
}

// The searched prefix of a backwards search: the first min(n, start + 1) units, all when start < 0.
static CFIndex BackwardsLength(CFStringRef string, long start)
{
    const CFIndex length = CFStringGetLength(string);
    return start < 0 ? length : std::min<CFIndex>(length, start + 1);
}

// A match must lie wholly inside the prefix, not merely begin at or before start. For "bc" in
// "abcabc", start 4 searches "abcab" and gives 1; start 5 searches everything and gives 4.
static int FindBackwards(CFStringRef string, CFStringRef text, int start, CFStringCompareFlags options)
{
    CFRange found;
    if (!CFStringFindWithOptions(string, text, CFRangeMake(0, BackwardsLength(string, start)), options | kCFCompareBackwards,
                                 &found))
        return -1;
    return static_cast<int>(found.location);
}

int CString::Find(const CString& text, int start) const
{
    return FindForwards(Native(), text.Native(), start, kCompareOptions);
}

int CString::FindNoCase(const CString& text, int start) const
{
    return FindForwards(Native(), text.Native(), start, kCompareNoCaseOptions);
}

int CString::ReverseFind(const CString& text, int start) const
{
    return FindBackwards(Native(), text.Native(), start, kCompareOptions);
}

int CString::ReverseFindNoCase(const CString& text, int start) const
{
    return FindBackwards(Native(), text.Native(), start, kCompareNoCaseOptions);
}

// Search for a unit of a set from start, forwards from max(start, 0) or backwards in the prefix.
static int FindInSet(CFStringRef string, CFCharacterSetRef set, long start, bool backwards)
{
    const CFIndex length = CFStringGetLength(string);
    CFRange range;
    if (backwards) {
        // Here start names the last unit examined, while forwards it names the first.
        range = CFRangeMake(0, BackwardsLength(string, start));
    } else {
        const CFIndex from = std::min<CFIndex>(std::max<long>(start, 0), length);
        range = CFRangeMake(from, length - from);
    }
    CFRange found;
    if (!CFStringFindCharacterFromSet(string, set, range, backwards ? kCFCompareBackwards : CFStringCompareFlags(0), &found))
        return -1;
    return static_cast<int>(found.location);
}

static int FindUnitsOf(CFStringRef string, const CString& chars, long start, bool backwards, bool inverted)
{
    // The set is a new reference. When it is inverted, the original is released at once and the
    // inverse takes its place, so one release at the end covers both cases.
    CFCharacterSetRef set = SetOfUnits(chars);
    if (inverted) {
        CFCharacterSetRef inverse = CFCharacterSetCreateInvertedSet(set);
        CFRelease(set);
        set = inverse;
    }
    int found = FindInSet(string, set, start, backwards);
    CFRelease(set);
    return found;
}

int CString::FindOneOf(const CString& chars, int start) const
{
    return FindUnitsOf(Native(), chars, start, false, false);
}

int CString::ReverseFindOneOf(const CString& chars, int start) const
{
    return FindUnitsOf(Native(), chars, start, true, false);
}

int CString::FindOneNotOf(const CString& chars, int start) const
{
    return FindUnitsOf(Native(), chars, start, false, true);
}

int CString::ReverseFindOneNotOf(const CString& chars, int start) const
{
    return FindUnitsOf(Native(), chars, start, true, true);
}

// Reports the whole range found rather than its start, because one character may span two units.
// Unlike FindInSet, it fails at once when start is at or past the end, even backwards. A negative
// start means the beginning when searching forwards and the whole string when searching backwards.
bool CString::FindCharacterInSet(const __CFCharacterSet* set, long start, bool backwards, CFRange& found) const
{
    CFStringRef string = Native();
    const CFIndex length = CFStringGetLength(string);
    if (start >= length)
        return false;
    CFRange range;
    if (backwards) {
        range = CFRangeMake(0, BackwardsLength(string, start));
    } else {
        const CFIndex from = std::max<long>(start, 0);
        range = CFRangeMake(from, length - from);
    }
    return CFStringFindCharacterFromSet(string, set, range, backwards ? kCFCompareBackwards : CFStringCompareFlags(0), &found);
}

bool CString::FindCharacterNotInSet(const __CFCharacterSet* set, long start, bool backwards, CFRange& found) const
{
    CFCharacterSetRef inverse = CFCharacterSetCreateInvertedSet(set);
    bool result = FindCharacterInSet(inverse, start, backwards, found);
    CFRelease(inverse);
    return result;
}

CString CString::SpanExcluding(const CString& chars) const
{
    // For "key=value" and "=" this gives "key"; with no such unit the whole string is returned.
    int found = FindOneOf(chars, 0);
    return found < 0 ? *this : Left(static_cast<unsigned>(found));
}

CString CString::Left(unsigned count) const
{
    // The count is passed on unclamped and must not exceed the length; the two-argument Mid does
    // limit its count.
    return Adopt(CFStringCreateWithSubstring(Native(), CFRangeMake(0, count)));
}

CString CString::Right(unsigned count) const
{
    const CFIndex length = CFStringGetLength(Native());
    return Adopt(CFStringCreateWithSubstring(Native(), CFRangeMake(length - count, count)));
}

CString CString::Mid(unsigned start) const
{
    const CFIndex length = CFStringGetLength(Native());
    return Adopt(CFStringCreateWithSubstring(Native(), CFRangeMake(start, length - start)));
}

CString CString::Mid(unsigned start, unsigned count) const
{
    const CFIndex length = CFStringGetLength(Native());
    // A start past the end gives an empty string, and a count that is too large is cut to what
    // remains: start 3, count 10 on "hello" gives "lo".
    if (start > length)
        return CString(EmptyString());
    return Adopt(CFStringCreateWithSubstring(Native(), CFRangeMake(start, std::min<CFIndex>(count, length - start))));
}

// Returns the text from position up to the next delimiter and moves position past that delimiter.
// Splitting "a,b" at "," from 0 gives "a" with position 2, then "b" with position 3; further calls
// give empty strings and leave position at 3. Neighbouring delimiters also give an empty token, so
// an empty result alone does not mark the end. Without delimiters the whole string is returned and
// position does not move. A negative position throws.
CString CString::Tokenize(const CString& delimiters, int& position) const
{
    if (position < 0)
        AtlThrow(-50);
    if (delimiters.IsEmpty())
        return *this;
    const int length = GetLength();
    int found = FindOneOf(delimiters, position);
    if (found < 0) {
        CString token = Mid(static_cast<unsigned>(std::min(position, length)));
        position = length;
        return token;
    }
    CString token = Mid(static_cast<unsigned>(position), static_cast<unsigned>(found - position));
    position = found + 1;
    return token;
}

CString& CString::operator+=(const CString& other)
{
    return Append(other);
}

CString& CString::operator+=(char16_t unit)
{
    CFStringAppendCharacters(AppendableNative(), &unit, 1);
    return *this;
}

CString& CString::Append(const CString& other)
{
    CFStringAppend(AppendableNative(), other.Native());
    return *this;
}

__CFString* CString::AppendableNative()
{
    // A mutable string that no one else holds grows in place, geometrically: appends in a
    // loop stay linear in the final length.
    const __CFString* native = Native();
    if (CFStringIsMutable(native) && CFGetRetainCount(native) == 1)
        return const_cast<__CFString*>(native);
    // The new mutable copy has this object as its sole holder, so the next append takes the short
    // way above. The returned pointer is borrowed and must not be released.
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, native);
    Modify(copy);
    return copy;
}

CString CString::operator+(const CString& other) const
{
    // Working on a copy leaves both operands unchanged.
    CString result(*this);
    result += other;
    return result;
}

CString CString::operator+(const char& byte) const
{
    return *this + CString(byte);
}

CString CString::operator+(const char16_t& unit) const
{
    CString result(*this);
    result += unit;
    return result;
}

CString operator+(const char16_t* text, const CString& string)
{
    return CString(text) + string;
}

// Returns the new length, not the place of insertion. The index may run from 0 to the length,
// where the text is added at the end.
int CString::Insert(int index, const CString& text)
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    CFStringInsert(copy, index, text.Native());
    Modify(copy);
    return GetLength();
}

// Returns the length that is left. The range must lie inside the string, as nothing here limits
// it.
int CString::Delete(int index, int count)
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    CFStringDelete(copy, CFRangeMake(index, count));
    Modify(copy);
    return GetLength();
}

int CString::Remove(char16_t unit)
{
    // Replacing the unit with empty text deletes it, and the result is the number of occurrences
    // removed.
    return Replace(CString(unit), CString(EmptyString()));
}

int CString::Replace(const CString& oldText, const CString& newText)
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    // The result counts replacements, not units. The range is taken from the copy before anything
    // changes.
    CFIndex count = CFStringFindAndReplace(copy, oldText.Native(), newText.Native(), CFRangeMake(0, CFStringGetLength(copy)),
                                           kReplaceOptions);
    Modify(copy);
    return static_cast<int>(count);
}

void CString::MakeUpper()
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    // Case rules follow the user's current locale: in Turkish, i becomes a dotted capital. The
    // length may change as well, since a sharp s becomes SS.
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFStringUppercase(copy, locale);
    CFRelease(locale);
    Modify(copy);
}

void CString::MakeLower()
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFStringLowercase(copy, locale);
    CFRelease(locale);
    Modify(copy);
}

CString& CString::Trim()
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, Native());
    CFStringTrimWhitespace(copy);
    Modify(copy);
    return *this;
}

CString& CString::TrimLeft()
{
    return TrimLeft(CFCharacterSetGetPredefined(kCFCharacterSetWhitespaceAndNewline));
}

CString& CString::TrimRight()
{
    return TrimRight(CFCharacterSetGetPredefined(kCFCharacterSetWhitespaceAndNewline));
}

CString& CString::Trim(const CString& chars)
{
    TrimLeft(chars);
    return TrimRight(chars);
}

CString& CString::TrimLeft(const CString& chars)
{
    // The characters form a set, not a prefix: trimming "xyxa" with "xy" leaves "a".
    CFCharacterSetRef set = SetOfUnits(chars);
    TrimLeft(set);
    CFRelease(set);
    return *this;
}

CString& CString::TrimRight(const CString& chars)
{
    CFCharacterSetRef set = SetOfUnits(chars);
    TrimRight(set);
    CFRelease(set);
    return *this;
}

CString& CString::TrimLeft(const __CFCharacterSet* set)
{
    CFRange found;
    // Finding nothing outside the set means that every unit is to be trimmed, or that the string
    // is already empty.
    if (!FindCharacterNotInSet(set, 0, false, found))
        Empty();
    else if (found.location > 0)
        *this = Mid(static_cast<unsigned>(found.location));
    return *this;
}

CString& CString::TrimRight(const __CFCharacterSet* set)
{
    CFRange found;
    // Start -1 searches the whole string backwards. For "ab" followed by two spaces, the last unit
    // to keep is at 1 with length 1, so Left(2) remains. Adding the found length keeps both units
    // of a character that takes two.
    if (!FindCharacterNotInSet(set, -1, true, found))
        Empty();
    else if (found.location + found.length < GetLength())
        *this = Left(static_cast<unsigned>(found.location + found.length));
    return *this;
}

// Joins lines without doubling spaces. A line end between two words becomes one space, so "a",
// newline, "b" gives "a b". If white space already stands on either side, or the text ends there,
// it is simply deleted. Each pass removes at least one line-ending unit, and the space put in is
// not one, so the loop ends.
void CString::RemoveLineFeeds()
{
    const LineFeedSets& sets = GetLineFeedSets();
    CFCharacterSetRef whitespace = CFCharacterSetGetPredefined(kCFCharacterSetWhitespace);
    CFMutableStringRef work = CFStringCreateMutableCopy(0, Native());
    CFRange found;
    while (CFStringFindCharacterFromSet(work, sets.lineFeeds, CFRangeMake(0, CFStringGetLength(work)), 0, &found)) {
        const CFIndex length = CFStringGetLength(work);
        const CFIndex start = found.location;
        CFIndex end = start + found.length;
        CFRange next;
        // Extends the range over a run of line ends, so that several in a row between two words
        // yield a single space.
        if (CFStringFindCharacterFromSet(work, sets.notLineFeeds, CFRangeMake(end, length - end), 0, &next))
            end = next.location;
        // The bounds are tested first, since there is no unit before index 0 or at the length.
        const bool spaceBefore = start > 0 && CFCharacterSetIsCharacterMember(whitespace, CFStringGetCharacterAtIndex(work, start - 1));
        const bool spaceAfter = end < length && CFCharacterSetIsCharacterMember(whitespace, CFStringGetCharacterAtIndex(work, end));
        if (spaceBefore || spaceAfter || end == length)
            CFStringDelete(work, CFRangeMake(start, end - start));
        else
            CFStringReplace(work, CFRangeMake(start, end - start), CFSTR(" "));
    }
    Modify(work);
}

// The format text up to its first zero unit.
static CFStringRef FormatText(const CString& format)
{
    std::u16string text = CFStringGetUTF16(format.GetNativeString());
    // Cut here because a CString may hold zero units in the middle of its text.
    size_t zero = text.find(u'\0');
    if (zero != std::u16string::npos)
        text.resize(zero);
    return CFStringCreateWithCharacters(text.data(), static_cast<CFIndex>(text.size()));
}

// The format comes as a pointer because va_start must not be given a parameter of reference type.
void CString::FormatFrom(const CString* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(*format, arguments);
    va_end(arguments);
}

void CString::FormatV(const CString& format, va_list arguments)
{
    CFStringRef text = FormatText(format);
    // The new text is complete before the old one is released, so the format or an argument may
    // refer to this string's own text. The argument list is used up afterwards.
    ChangeNativeString(CFStringCreateWithFormatAndArguments(text, arguments));
    CFRelease(text);
}

void CString::AppendFormatFrom(const CString* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendFormatV(*format, arguments);
    va_end(arguments);
}

void CString::AppendFormatV(const CString& format, va_list arguments)
{
    // Formatting goes into a separate string, so this string's present text is kept and then
    // extended.
    CString formatted;
    formatted.FormatV(format, arguments);
    Append(formatted);
}

void CString::Format(unsigned long id, void* bundle, ...)
{
    CString format;
    // The format is loaded before va_start. If loading fails it stays empty, and so does the
    // result.
    format.LoadString(id, bundle);
    va_list arguments;
    va_start(arguments, bundle);
    FormatV(format, arguments);
    va_end(arguments);
}

void CString::FormatMessage(unsigned long id, void* bundle, ...)
{
    CString format;
    format.LoadString(id, bundle);
    va_list arguments;
    va_start(arguments, bundle);
    FormatV(format, arguments);
    va_end(arguments);
}

bool CString::LoadString(const __CFString* key, void* bundle)
{
    // A null bundle means the main bundle. For a key missing from the table, Core Foundation
    // returns the key itself when no default is given, so true does not prove that a translation
    // exists. The call returns a new reference, which the string takes over without copying.
    CFStringRef text = CFBundleCopyLocalizedString(bundle ? static_cast<CFBundleRef>(bundle) : CFBundleGetMainBundle(), key,
                                                   nullptr, nullptr);
    if (!text)
        return false;
    ChangeNativeString(text);
    return true;
}

bool CString::LoadString(unsigned long id, void* bundle)
{
    // Numeric ids become text keys: 12 looks up "STRING_12".
    CFStringRef key = CFStringCreateWithFormat(CFSTR("STRING_%d"), static_cast<int>(id));
    bool loaded = LoadString(key, bundle);
    CFRelease(key);
    return loaded;
}

CString CString::StringFromResource(const __CFString* key, void* bundle)
{
    CString string;
    string.LoadString(key, bundle);
    return string;
}

CString CString::StringFromResource(unsigned long id, void* bundle)
{
    CString string;
    string.LoadString(id, bundle);
    return string;
}

bool CString::GetEnvironmentVariable(const CString& name)
{
    // The name is read before the string is emptied, so name may be this same object. An unset
    // variable returns false and a set but empty one true; both leave the string empty.
    const char* value = std::getenv(name.GetUTF8().c_str());
    Empty();
    if (!value)
        return false;
    SetFrom(value, static_cast<int>(std::strlen(value)));
    return true;
}

std::string CString::GetUTF8() const
{
    return CFStringGetUTF8(m_nativeString);
}

StUTF8Buffer::StUTF8Buffer(const CString& string)
{
    CFStringRef native = string.GetNativeString();
    // Room for the longest possible UTF-8 form plus the final zero. If conversion fails the buffer
    // holds an empty text; if the allocation fails the pointer stays null.
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(native), kCFStringEncodingUTF8) + 1;
    m_pBuffer = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
    if (m_pBuffer && !CFStringGetCString(native ? native : CFSTR(""), m_pBuffer, size, kCFStringEncodingUTF8))
        m_pBuffer[0] = 0;
}

StUTF8Buffer::~StUTF8Buffer()
{
    std::free(m_pBuffer);
}

std::string& GetStdStringFromCString(const CString& string, std::string& out)
{
    // Replaces what out held; returning it lets the call stand inside a larger expression.
    out = string.GetUTF8();
    return out;
}

std::ostream& operator<<(std::ostream& stream, const CString& string)
{
    return stream << string.GetUTF8();
}
