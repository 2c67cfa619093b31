// Sets of Unicode characters, predefined or built, backed by ICU sets.
#pragma once

#include <CoreFoundation/CFBase.h>

struct __CFCharacterSet;
// The mutable handle converts implicitly to this const one, so a set still being built can be
// passed wherever a CFCharacterSetRef is taken; the reverse needs a cast.
typedef const __CFCharacterSet* CFCharacterSetRef;
typedef __CFCharacterSet* CFMutableCharacterSetRef;

typedef CFIndex CFCharacterSetPredefinedSet;
// The values are explicit and do not follow the listing: kCFCharacterSetIllegal is 12 yet stands
// last, so check a new number against the whole list.
enum : CFCharacterSetPredefinedSet {
    kCFCharacterSetControl = 1,
    kCFCharacterSetWhitespace = 2,
    kCFCharacterSetWhitespaceAndNewline = 3,
    kCFCharacterSetDecimalDigit = 4,
    kCFCharacterSetLetter = 5,
    kCFCharacterSetLowercaseLetter = 6,
    kCFCharacterSetUppercaseLetter = 7,
    kCFCharacterSetNonBase = 8,
    kCFCharacterSetDecomposable = 9,
    kCFCharacterSetAlphaNumeric = 10,
    kCFCharacterSetPunctuation = 11,
    kCFCharacterSetCapitalizedLetter = 13,
    kCFCharacterSetSymbol = 14,
    kCFCharacterSetNewline = 15,
    kCFCharacterSetIllegal = 12
};

// A process-wide set; not to be released.
CFCharacterSetRef CFCharacterSetGetPredefined(CFCharacterSetPredefinedSet which);
CFCharacterSetRef CFCharacterSetCreateWithCharactersInString(CFStringRef string);
// A range is a first code and a count, not two ends: 'A' to 'Z' is {65, 26}.
CFCharacterSetRef CFCharacterSetCreateWithCharactersInRange(CFRange range);
CFCharacterSetRef CFCharacterSetCreateInvertedSet(CFCharacterSetRef set);
CFMutableCharacterSetRef CFCharacterSetCreateMutable();
CFMutableCharacterSetRef CFCharacterSetCreateMutableCopy(CFCharacterSetRef set);
// UniChar is 16 bits wide, so a character above U+FFFF, such as U+1F600, has to be tested with the
// UTF32Char form below.
Boolean CFCharacterSetIsCharacterMember(CFCharacterSetRef set, UniChar c);
Boolean CFCharacterSetIsLongCharacterMember(CFCharacterSetRef set, UTF32Char c);
void CFCharacterSetAddCharactersInRange(CFMutableCharacterSetRef set, CFRange range);
void CFCharacterSetRemoveCharactersInRange(CFMutableCharacterSetRef set, CFRange range);
void CFCharacterSetAddCharactersInString(CFMutableCharacterSetRef set, CFStringRef string);
void CFCharacterSetRemoveCharactersInString(CFMutableCharacterSetRef set, CFStringRef string);
// The result goes into set; other is taken through a const handle.
void CFCharacterSetUnion(CFMutableCharacterSetRef set, CFCharacterSetRef other);
void CFCharacterSetIntersect(CFMutableCharacterSetRef set, CFCharacterSetRef other);
void CFCharacterSetInvert(CFMutableCharacterSetRef set);
