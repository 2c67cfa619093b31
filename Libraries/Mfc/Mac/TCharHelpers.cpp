/*
 * Provides string search, copy, comparison and number conversion over zero-terminated UTF-16 text.
 * Comparison and the int parser borrow the text through temporary Core Foundation strings, the
 * 64-bit parser walks the units itself, and the number writers share one template. The copying and
 * writing routines return the destination and take no buffer size, so the caller must provide
 * enough room.
 */
#include "TCharHelpers.h"

#include <CoreFoundation/CFCharacterSet.h>
#include <CoreFoundation/CFString.h>

#include <charconv>
#include <string>

unsigned long _tcslen(const char16_t* text)
{
    return text ? static_cast<unsigned long>(std::char_traits<char16_t>::length(text)) : 0;
}

const char16_t* _tcschr(const char16_t* text, char16_t unit)
{
    if (!text)
        return nullptr;
    for (;; ++text) {
        // The match is tested before the end, so searching for unit 0 returns the terminator's
        // position and not null.
        if (*text == unit)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

char16_t* _tcschr(char16_t* text, char16_t unit)
{
    // The cast to const selects the other overload; without it this function would call itself
    // forever.
    return const_cast<char16_t*>(_tcschr(static_cast<const char16_t*>(text), unit));
}

char16_t* _tcscpy(char16_t* destination, const char16_t* source)
{
    char16_t* out = destination;
    // The terminator is copied too, so the destination needs the source length plus one unit.
    while ((*out++ = *source++) != 0) {
    }
    return destination;
}

char16_t* _tcsncpy(char16_t* destination, const char16_t* source, unsigned long count)
{
    unsigned long copied = 0;
    for (; copied < count && source[copied] != 0; ++copied)
        destination[copied] = source[copied];
    // The bound is inclusive, so count + 1 units are written in total: "ab" with count 4 gives a,
    // b and three zeros, and needs room for 5.
    for (unsigned long i = copied; i <= count; ++i)
        destination[i] = 0;
    return destination;
}

int _tcscmp(const char16_t* a, const char16_t* b)
{
    if (!a || !b)
        return 0;
    // The temporary strings use the caller's characters in place, so both texts must stay
    // unchanged until the releases below.
    CFStringRef left = CFStringCreateWithZeroTerminatedCharactersNoCopy(a);
    CFStringRef right = CFStringCreateWithZeroTerminatedCharactersNoCopy(b);
    int result = CFStringCompare(left, right, 0);
    CFRelease(left);
    CFRelease(right);
    return result;
}

int _ttoi(const char16_t* text)
{
    if (!text)
        return 0;
    CFStringRef string = CFStringCreateWithZeroTerminatedCharactersNoCopy(text);
    int value = CFStringGetIntValue(string);
    CFRelease(string);
    return value;
}

int64_t _ttoi64(const char16_t* text)
{
    // The whole text must be one integer (an optional minus sign and digits); else 0.
    if (!text || !*text)
        return 0;
    const char16_t* p = text;
    bool negative = false;
    // Either sign is stepped over, but only a minus sets the flag. A sign with nothing after it
    // gives 0.
    if (*p == u'-' || *p == u'+')
        negative = *p++ == u'-';
    if (!*p)
        return 0;
    uint64_t magnitude = 0;
    // The negative range reaches one further, to a magnitude of 2^63.
    const uint64_t limit = negative ? (uint64_t(INT64_MAX) + 1) : uint64_t(INT64_MAX);
    for (; *p; ++p) {
        if (*p < u'0' || *p > u'9')
            return 0;
        uint64_t digit = static_cast<uint64_t>(*p - u'0');
        // Testing before multiplying keeps the magnitude within the limit. After
        // 922337203685477580, a positive number may take a final 7 but not an 8, because (limit -
        // 8) / 10 is 922337203685477579.
        if (magnitude > (limit - digit) / 10)
            return 0;
        magnitude = magnitude * 10 + digit;
    }
    // Negating as unsigned also handles 2^63, which has no positive int64_t form.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// The decimal digits written straight into the destination: a document writes every number
// attribute it saves this way.
template <typename Integer>
static char16_t* WriteDecimal(Integer value, char16_t* destination)
{
    char digits[24];
    // std::to_chars writes no terminator, so the end pointer bounds the copy and the zero unit is
    // added afterwards.
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    char16_t* out = destination;
    for (const char* at = digits; at != end; ++at)
        *out++ = static_cast<char16_t>(*at);
    *out = 0;
    return destination;
}

char16_t* _itot(int value, char16_t* destination, int)
{
    return WriteDecimal(value, destination);
}

char16_t* _i64tot(int64_t value, char16_t* destination, int)
{
    return WriteDecimal(value, destination);
}

char16_t* _ui64tot(uint64_t value, char16_t* destination, int)
{
    return WriteDecimal(value, destination);
}

bool IsCharAlphaNumeric(char16_t unit)
{
    // One UTF-16 unit is tested at a time, so a character stored as a surrogate pair cannot be
    // tested as a whole.
    return CFCharacterSetIsCharacterMember(CFCharacterSetGetPredefined(kCFCharacterSetAlphaNumeric), unit);
}
