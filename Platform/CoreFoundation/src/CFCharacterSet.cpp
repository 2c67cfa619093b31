/*
 * Wraps ICU's UnicodeSet in counted objects for membership tests and set arithmetic. Predefined
 * sets are built on first request and shared for the life of the process; the other creators
 * return a new set, which the mutating functions change in place. Ranges arrive as a start and a
 * length and are turned into the inclusive ends that ICU takes.
 */
#include "CFCharacterSetInternal.h"
#include "CFStringInternal.h"

#include <mutex>

namespace {

// ICU set patterns by Unicode property; null marks a value that has no set, which the caller uses
// to refuse it.
const char16_t* PredefinedPattern(CFCharacterSetPredefinedSet which)
{
    switch (which) {
    case kCFCharacterSetControl: return u"[[:Cc:][:Cf:]]";
    case kCFCharacterSetWhitespace: return u"[[:Zs:]\\u0009]";
    // Tab to carriage return and U+0085 are control characters, outside the separator category Z,
    // so they are listed by hand.
    case kCFCharacterSetWhitespaceAndNewline: return u"[[:Z:]\\u0009-\\u000D\\u0085]";
    case kCFCharacterSetDecimalDigit: return u"[:Nd:]";
    case kCFCharacterSetLetter: return u"[[:L:][:M:]]";
    case kCFCharacterSetLowercaseLetter: return u"[:Ll:]";
    case kCFCharacterSetUppercaseLetter: return u"[[:Lu:][:Lt:]]";
    case kCFCharacterSetNonBase: return u"[:M:]";
    case kCFCharacterSetDecomposable: return u"[:NFD_Quick_Check=No:]";
    case kCFCharacterSetAlphaNumeric: return u"[[:L:][:M:][:N:]]";
    case kCFCharacterSetPunctuation: return u"[:P:]";
    case kCFCharacterSetIllegal: return u"[:Cn:]";
    case kCFCharacterSetCapitalizedLetter: return u"[:Lt:]";
    case kCFCharacterSetSymbol: return u"[:S:]";
    case kCFCharacterSetNewline: return u"[\\u000A-\\u000D\\u0085\\u2028\\u2029]";
    default: return nullptr;
    }
}

__CFCharacterSet* MakeSet()
{
    return new __CFCharacterSet;
}

void AddUnits(icu::UnicodeSet& set, CFStringRef string)
{
    for (char16_t unit : CFStringView(string))
        set.add(static_cast<UChar32>(unit));
}

}  // namespace

CFCharacterSetRef CFCharacterSetGetPredefined(CFCharacterSetPredefinedSet which)
{
    constexpr int kCount = 16;
    static __CFCharacterSet* sets[kCount] = {};
    static std::once_flag once[kCount];
    // Must come before the arrays are indexed. Slot 0 stays unused because the accepted values
    // start at 1.
    if (which < 1 || which >= kCount || !PredefinedPattern(which))
        return nullptr;
    // One flag per set: threads that want the same set wait for the one building it, while other
    // sets are unaffected.
    std::call_once(once[which], [which] {
        auto* set = MakeSet();
        UErrorCode status = U_ZERO_ERROR;
        set->m_set.applyPattern(icu::UnicodeString(PredefinedPattern(which)), status);
        // Freezing comes after the pattern, since a frozen set ignores changes; from here on
        // threads can read it together.
        set->m_set.freeze();
        set->m_constant = true;
        sets[which] = set;
    });
    return sets[which];
}

CFCharacterSetRef CFCharacterSetCreateWithCharactersInString(CFStringRef string)
{
    auto* set = MakeSet();
    AddUnits(set->m_set, string);
    return set;
}

CFCharacterSetRef CFCharacterSetCreateWithCharactersInRange(CFRange range)
{
    auto* set = MakeSet();
    // Location 0x30 with length 10 adds 0x30 to 0x39. Without the test, a zero length would pass
    // an end below the start.
    if (range.length > 0)
        set->m_set.add(static_cast<UChar32>(range.location), static_cast<UChar32>(range.location + range.length - 1));
    return set;
}

// Works on a copy, so the given set is unchanged. A null set counts as empty, and its inverse
// holds every code point.
CFCharacterSetRef CFCharacterSetCreateInvertedSet(CFCharacterSetRef set)
{
    auto* inverted = CFCharacterSetCreateMutableCopy(set);
    inverted->m_set.complement();
    return inverted;
}

CFMutableCharacterSetRef CFCharacterSetCreateMutable()
{
    return MakeSet();
}

CFMutableCharacterSetRef CFCharacterSetCreateMutableCopy(CFCharacterSetRef set)
{
    auto* copy = MakeSet();
    // Adding the members to a fresh set, instead of copying the ICU object, leaves the result
    // changeable even when the source is a frozen predefined set.
    if (set)
        copy->m_set.addAll(set->m_set);
    return copy;
}

Boolean CFCharacterSetIsCharacterMember(CFCharacterSetRef set, UniChar c)
{
    return set && set->m_set.contains(static_cast<UChar32>(c));
}

Boolean CFCharacterSetIsLongCharacterMember(CFCharacterSetRef set, UTF32Char c)
{
    return set && set->m_set.contains(static_cast<UChar32>(c));
}

void CFCharacterSetAddCharactersInRange(CFMutableCharacterSetRef set, CFRange range)
{
    if (range.length > 0)
        set->m_set.add(static_cast<UChar32>(range.location), static_cast<UChar32>(range.location + range.length - 1));
}

void CFCharacterSetRemoveCharactersInRange(CFMutableCharacterSetRef set, CFRange range)
{
    // As when adding, the end is inclusive and an empty range changes nothing.
    if (range.length > 0)
        set->m_set.remove(static_cast<UChar32>(range.location), static_cast<UChar32>(range.location + range.length - 1));
}

void CFCharacterSetAddCharactersInString(CFMutableCharacterSetRef set, CFStringRef string)
{
    AddUnits(set->m_set, string);
}

void CFCharacterSetRemoveCharactersInString(CFMutableCharacterSetRef set, CFStringRef string)
{
    for (char16_t unit : CFStringView(string))
        set->m_set.remove(static_cast<UChar32>(unit));
}

void CFCharacterSetUnion(CFMutableCharacterSetRef set, CFCharacterSetRef other)
{
    if (other)
        set->m_set.addAll(other->m_set);
}

void CFCharacterSetIntersect(CFMutableCharacterSetRef set, CFCharacterSetRef other)
{
    // A null set counts as empty, so nothing is left in common; for a union the same null changes
    // nothing.
    if (other)
        set->m_set.retainAll(other->m_set);
    else
        set->m_set.clear();
}

// Changes the set itself; a second call restores the members.
void CFCharacterSetInvert(CFMutableCharacterSetRef set)
{
    set->m_set.complement();
}
