// Strings of UTF-16 code units: immutable and mutable, with compare, search, case mapping,
// trimming, printf-style formatting (with %@) and encoding conversions. Backed by ICU.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <cstdarg>
#include <string>

struct __CFCharacterSet;
typedef const __CFCharacterSet* CFCharacterSetRef;
struct __CFLocale;
typedef const __CFLocale* CFLocaleRef;

typedef uint32_t CFStringEncoding;
enum : CFStringEncoding {
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingWindowsLatin1 = 0x0500,
    kCFStringEncodingISOLatin1 = 0x0201,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUnicode = 0x0100,
    kCFStringEncodingUTF8 = 0x08000100,
    kCFStringEncodingUTF16 = 0x0100,
    kCFStringEncodingUTF16BE = 0x10000100,
    kCFStringEncodingUTF16LE = 0x14000100,
    kCFStringEncodingUTF32 = 0x0c000100,
    kCFStringEncodingUTF32BE = 0x18000100,
    kCFStringEncodingUTF32LE = 0x1c000100,
    kCFStringEncodingInvalidId = 0xffffffffU
};

typedef CFOptionFlags CFStringCompareFlags;
enum : CFStringCompareFlags {
    kCFCompareCaseInsensitive = 1,
    kCFCompareBackwards = 4,
    kCFCompareAnchored = 8,
    kCFCompareNonliteral = 16,
    kCFCompareLocalized = 32,
    kCFCompareNumerically = 64
};

// Who frees the characters of a no-copy string.
enum CFCharactersDeallocator {
    kCFDeallocateNone,   // the caller keeps them alive
    kCFDeallocateMalloc  // freed with free() with the string
};

// A constant string from a UTF-8 literal; made once per text and never freed.
CFStringRef __CFStringMakeConstantString(const char* utf8);
#define CFSTR(text) __CFStringMakeConstantString("" text "")

// Creation (each result holds one reference; null when the bytes cannot be converted).
CFStringRef CFStringCreateWithCharacters(const UniChar* chars, CFIndex count);
CFStringRef CFStringCreateWithCharactersNoCopy(const UniChar* chars, CFIndex count,
                                               CFCharactersDeallocator deallocator);
// A zero-terminated text, not copied: CFStringGetZeroTerminatedCharactersPtr answers chars itself.
CFStringRef CFStringCreateWithZeroTerminatedCharactersNoCopy(const UniChar* chars);
CFStringRef CFStringCreateWithCString(const char* text, CFStringEncoding encoding);
CFStringRef CFStringCreateWithBytes(const void* bytes, CFIndex count, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation);
CFStringRef CFStringCreateCopy(CFStringRef string);
CFStringRef CFStringCreateWithSubstring(CFStringRef string, CFRange range);
CFMutableStringRef CFStringCreateMutable(CFIndex maxLength);
CFMutableStringRef CFStringCreateMutableCopy(CFIndex maxLength, CFStringRef string);
// A mutable string over the caller's buffer of `capacity` units holding `count`; the buffer is
// freed with the string when the deallocator says so.
CFMutableStringRef CFStringCreateMutableWithExternalCharactersNoCopy(UniChar* chars, CFIndex count,
                                                                     CFIndex capacity,
                                                                     CFCharactersDeallocator deallocator);
// Whether the string was made mutable (and may be changed in place by its only owner).
Boolean CFStringIsMutable(CFStringRef string);
CFStringRef CFStringCreateWithFormat(CFStringRef format, ...);
CFStringRef CFStringCreateWithFormatAndArguments(CFStringRef format, va_list arguments);
// The bytes of the string in an encoding (a byte-order mark first when external); null when a
// character cannot be represented.
Boolean CFStringCreateBytes(CFStringRef string, CFStringEncoding encoding, Boolean external, std::string& out);

// Access.
CFIndex CFStringGetLength(CFStringRef string);
UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
const UniChar* CFStringGetCharactersPtr(CFStringRef string);
// The units pointer when the storage holds a zero unit right after the last one, else null.
const UniChar* CFStringGetZeroTerminatedCharactersPtr(CFStringRef string);
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);
std::string CFStringGetUTF8(CFStringRef string);
std::u16string CFStringGetUTF16(CFStringRef string);
CFHashCode CFStringHash(CFStringRef string);
// The composed character sequence (user-perceived character) that contains the unit at index;
// an empty range at the index when it is not below the length.
CFRange CFStringGetRangeOfComposedCharactersAtIndex(CFStringRef string, CFIndex index);

// Compare and search; ranges and results in UTF-16 units.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options);
CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                              CFStringCompareFlags options);
Boolean CFStringFindWithOptions(CFStringRef string, CFStringRef toFind, CFRange searchRange,
                                CFStringCompareFlags options, CFRange* result);
Boolean CFStringFindCharacterFromSet(CFStringRef string, CFCharacterSetRef set, CFRange searchRange,
                                     CFStringCompareFlags options, CFRange* result);
Boolean CFStringHasPrefix(CFStringRef string, CFStringRef prefix);
Boolean CFStringHasSuffix(CFStringRef string, CFStringRef suffix);

// Mutation of a mutable string.
void CFStringAppend(CFMutableStringRef string, CFStringRef appended);
void CFStringAppendCharacters(CFMutableStringRef string, const UniChar* chars, CFIndex count);
void CFStringAppendFormat(CFMutableStringRef string, CFStringRef format, ...);
void CFStringAppendFormatAndArguments(CFMutableStringRef string, CFStringRef format, va_list arguments);
void CFStringInsert(CFMutableStringRef string, CFIndex index, CFStringRef inserted);
void CFStringDelete(CFMutableStringRef string, CFRange range);
void CFStringReplace(CFMutableStringRef string, CFRange range, CFStringRef replacement);
void CFStringReplaceAll(CFMutableStringRef string, CFStringRef replacement);
CFIndex CFStringFindAndReplace(CFMutableStringRef string, CFStringRef toFind, CFStringRef replacement,
                               CFRange range, CFStringCompareFlags options);
void CFStringUppercase(CFMutableStringRef string, CFLocaleRef locale);
void CFStringLowercase(CFMutableStringRef string, CFLocaleRef locale);
void CFStringCapitalize(CFMutableStringRef string, CFLocaleRef locale);
void CFStringTrimWhitespace(CFMutableStringRef string);
void CFStringTrim(CFMutableStringRef string, CFStringRef trimmed);

// Canonical forms.
enum CFStringNormalizationForm { kCFStringNormalizationFormD = 0, kCFStringNormalizationFormKD = 1,
                                 kCFStringNormalizationFormC = 2, kCFStringNormalizationFormKC = 3 };
void CFStringNormalize(CFMutableStringRef string, CFStringNormalizationForm form);

// Numbers in the C locale: leading white space, optional sign, digits; 0 when there are none.
int CFStringGetIntValue(CFStringRef string);
double CFStringGetDoubleValue(CFStringRef string);
