/*
 * Exercises text handling through the CoreFoundation calls: conversion between bytes and strings,
 * comparison, search and replace, character sets, number parsing, localized lookups in a bundle
 * and the ranges of composed characters. Each test builds its own strings and depends on no other
 * test having run. What a Create or Copy call hands over is either held in a Ref until the scope
 * ends or released by hand, while CFSTR constants and predefined sets are borrowed and left alone.
 * Locations and lengths count UTF-16 units, so a character outside the BMP takes two.
 */
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFCharacterSet.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>
#include <TlComposedCharacters.h>
#include <gtest/gtest.h>

#include "TestFixtures.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Owns one reference.
struct Ref {
    // Adopted without a retain, so it has to come from a Create or Copy call. A Ref must not be
    // copied either: both destructors would then release the same single reference.
    CFStringRef s;
    explicit Ref(CFStringRef string) : s(string) {}
    ~Ref() { CFRelease(s); }
};

Ref Utf8(const char* text)
{
    return Ref(CFStringCreateWithCString(text, kCFStringEncodingUTF8));
}

TEST(CFStringTest, EncodingsRoundTripOrFail)
{
    struct Case {
        CFStringEncoding encoding;
        // A std::string because the UTF-16 cases contain zero bytes. Those two pass their length
        // explicitly, since a plain literal would be cut off at its first zero.
        std::string bytes;
        const char* utf8;  // null: the bytes are refused
    } cases[] = {
        {kCFStringEncodingUTF8, "h\xC3\xA9", "h\xC3\xA9"},
        {kCFStringEncodingUTF8, "\xC3", nullptr},
        {kCFStringEncodingUTF8, "\xED\xA0\x80", nullptr},  // a lone surrogate
        {kCFStringEncodingISOLatin1, "\xE9", "\xC3\xA9"},
        {kCFStringEncodingMacRoman, "\x8E", "\xC3\xA9"},
        {kCFStringEncodingWindowsLatin1, "\x80", "\xE2\x82\xAC"},
        {kCFStringEncodingASCII, "ok", "ok"},
        {kCFStringEncodingASCII, "\xE9", nullptr},
        {kCFStringEncodingUTF16BE, std::string("\0a\0b", 4), "ab"},
        {kCFStringEncodingUTF16LE, std::string("a\0", 2), "a"},
    };
    for (const Case& c : cases) {
        // The final false says the bytes are no external representation, so no byte-order mark is
        // looked for; the encoding alone decides the byte order of the UTF-16 cases.
        CFStringRef s = CFStringCreateWithBytes(c.bytes.data(), static_cast<CFIndex>(c.bytes.size()), c.encoding, false);
        if (!c.utf8) {
            EXPECT_EQ(s, nullptr) << c.encoding;
            continue;
        }
        // An assertion rather than an expectation, because the conversions below need a real
        // string.
        ASSERT_NE(s, nullptr) << c.encoding;
        EXPECT_EQ(CFStringGetUTF8(s), c.utf8);
        // Converting back has to give the very bytes that came in: MacRoman 8E becomes é, which is
        // two bytes in UTF-8 but must return as the single byte 8E.
        std::string back;
        EXPECT_TRUE(CFStringCreateBytes(s, c.encoding, false, back));
        EXPECT_EQ(back, c.bytes);
        CFRelease(s);
    }
    // Characters that an encoding cannot hold.
    Ref snowman = Utf8("\xE2\x98\x83");
    // The snowman is U+2603, above the 00FF where Latin-1 ends, so the conversion must fail rather
    // than substitute another character.
    std::string out;
    EXPECT_FALSE(CFStringCreateBytes(snowman.s, kCFStringEncodingISOLatin1, false, out));
    // In UTF-8 the snowman takes three bytes and a terminator, four in all, so two are too few and
    // the call has to report failure.
    char small[2];
    EXPECT_FALSE(CFStringGetCString(snowman.s, small, sizeof small, kCFStringEncodingUTF8));
    // A byte-order mark of an external representation is dropped.
    CFStringRef bom = CFStringCreateWithBytes("\xEF\xBB\xBFx", 4, kCFStringEncodingUTF8, true);
    EXPECT_EQ(CFStringGetLength(bom), 1);
    CFRelease(bom);
}

TEST(CFStringTest, CopiesOfImmutableStringsShareTheObject)
{
    Ref s = Utf8("abc");
    CFStringRef copy = CFStringCreateCopy(s.s);
    EXPECT_EQ(copy, s.s);
    // The copy is the same object with one more retain, so it still needs its own release; that
    // brings the count back to the one that Ref gives up.
    EXPECT_EQ(CFGetRetainCount(s.s), 2);
    CFRelease(copy);
    CFMutableStringRef mutableCopy = CFStringCreateMutableCopy(0, s.s);
    CFStringRef frozen = CFStringCreateCopy(mutableCopy);
    // A mutable string can change later, so its immutable copy has to be a separate object. It
    // still equals the source and, being equal, must have the same hash.
    EXPECT_NE(frozen, static_cast<CFStringRef>(mutableCopy));
    EXPECT_TRUE(CFEqual(frozen, s.s));
    EXPECT_EQ(CFHash(frozen), CFHash(s.s));
    CFRelease(frozen);
    CFRelease(mutableCopy);
    EXPECT_EQ(CFSTR("same"), CFSTR("same"));
}

TEST(CFStringTest, CompareOptions)
{
    Ref a = Utf8("file10"), b = Utf8("file9");
    // Compared unit by unit the strings first differ at index 4, where '1' sorts before '9'.
    // Compared numerically the digit runs count as 10 and 9, which turns the result round.
    EXPECT_EQ(CFStringCompare(a.s, b.s, 0), kCFCompareLessThan);
    EXPECT_EQ(CFStringCompare(a.s, b.s, kCFCompareNumerically), kCFCompareGreaterThan);
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it. Case folding turns the ß into "ss", which makes the two equal.
    Ref upper = Utf8("STRASSE"), sharp = Utf8("stra\xC3\x9F" "e");
    EXPECT_EQ(CFStringCompare(upper.s, sharp.s, kCFCompareCaseInsensitive | kCFCompareNonliteral), kCFCompareEqualTo);
    Ref composed = Utf8("\xC3\x85"), decomposed = Utf8("A\xCC\x8A");
    EXPECT_EQ(CFStringCompare(composed.s, decomposed.s, kCFCompareNonliteral), kCFCompareEqualTo);
    EXPECT_NE(CFStringCompare(composed.s, decomposed.s, 0), kCFCompareEqualTo);
}

TEST(CFStringTest, FindAndReplaceCountsMatches)
{
    CFMutableStringRef s = CFStringCreateMutableCopy(0, CFSTR("aXbXc"));
    EXPECT_EQ(CFStringFindAndReplace(s, CFSTR("X"), CFSTR("--"), CFRangeMake(0, 5), 0), 2);
    EXPECT_EQ(CFStringGetUTF8(s), "a--b--c");
    // The range covers only "a--" of "a--b--c", so the two hyphens at 1 and 2 go and those at 4
    // and 5 stay.
    EXPECT_EQ(CFStringFindAndReplace(s, CFSTR("-"), CFSTR(""), CFRangeMake(0, 3), 0), 2);
    EXPECT_EQ(CFStringGetUTF8(s), "ab--c");
    CFRelease(s);
    EXPECT_TRUE(CFStringHasPrefix(CFSTR("prefix"), CFSTR("pre")));
    EXPECT_TRUE(CFStringHasSuffix(CFSTR("prefix"), CFSTR("fix")));
    EXPECT_FALSE(CFStringHasSuffix(CFSTR("prefix"), CFSTR("pre")));
}

TEST(CFStringTest, PredefinedSets)
{
    CFCharacterSetRef whitespace = CFCharacterSetGetPredefined(kCFCharacterSetWhitespace);
    CFCharacterSetRef both = CFCharacterSetGetPredefined(kCFCharacterSetWhitespaceAndNewline);
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(whitespace, u' '));
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(whitespace, u'\t'));
    EXPECT_FALSE(CFCharacterSetIsCharacterMember(whitespace, u'\n'));
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(both, u'\n'));
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(both, u'\r'));
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(both, u'\u2028'));
    // U+1D400 does not fit in a 16-bit UniChar, hence the call that takes a long character.
    EXPECT_TRUE(CFCharacterSetIsLongCharacterMember(CFCharacterSetGetPredefined(kCFCharacterSetLetter), 0x1D400));
    CFMutableCharacterSetRef custom = CFCharacterSetCreateMutable();
    CFCharacterSetAddCharactersInString(custom, CFSTR("ab"));
    CFCharacterSetInvert(custom);
    EXPECT_FALSE(CFCharacterSetIsCharacterMember(custom, u'a'));
    EXPECT_TRUE(CFCharacterSetIsCharacterMember(custom, u'c'));
    CFRelease(custom);
}

TEST(CFStringTest, FindCharacterFromSetHandlesSurrogatePairs)
{
    Ref s = Utf8("a\xF0\x9D\x90\x80" "b");  // a, U+1D400 (a letter outside the BMP), b
    CFCharacterSetRef letters = CFCharacterSetGetPredefined(kCFCharacterSetLetter);
    CFRange found;
    ASSERT_TRUE(CFStringFindCharacterFromSet(s.s, letters, CFRangeMake(1, 3), 0, &found));
    EXPECT_EQ(found.location, 1);
    EXPECT_EQ(found.length, 2);
    // The range leaves out the "b", so the backward search meets the low surrogate at 2 first. It
    // must step back to the high one at 1 and report both units as one match.
    ASSERT_TRUE(CFStringFindCharacterFromSet(s.s, letters, CFRangeMake(0, 3), kCFCompareBackwards, &found));
    EXPECT_EQ(found.location, 1);
    EXPECT_EQ(found.length, 2);
}

TEST(CFStringTest, NumberValuesIgnoreTheLocale)
{
    // Leading blanks are skipped and parsing stops at the first character that cannot belong to
    // the number. Text without digits gives 0, so a caller cannot tell it from a real zero.
    EXPECT_EQ(CFStringGetIntValue(CFSTR("  12abc")), 12);
    EXPECT_EQ(CFStringGetIntValue(CFSTR("-0")), 0);
    EXPECT_EQ(CFStringGetIntValue(CFSTR("abc")), 0);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR(" 1.5e2x")), 150.0);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("+2.25")), 2.25);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("x")), 0.0);
}

TEST(CFBundleTest, ResourcesAndStrings)
{
    Ref path = Utf8(TestFixturesDir().c_str());
    CFBundleRef bundle = CFBundleCreateWithResourcesPath(path.s);
    Ref hello(CFBundleCopyLocalizedString(bundle, CFSTR("GREETING"), nullptr, nullptr));
    EXPECT_EQ(CFStringGetUTF8(hello.s), "Hello");
    Ref fallback(CFBundleCopyLocalizedString(bundle, CFSTR("MISSING"), CFSTR("default"), nullptr));
    EXPECT_EQ(CFStringGetUTF8(fallback.s), "default");
    // GREETING exists in the default table, but a named table that is not there does not fall back
    // to it; with no default value given, the key itself comes back.
    Ref missingTable(CFBundleCopyLocalizedString(bundle, CFSTR("GREETING"), nullptr, CFSTR("NoSuchTable")));
    EXPECT_EQ(CFStringGetUTF8(missingTable.s), "GREETING");
    CFStringRef resource = CFBundleCopyResourcePath(bundle, CFSTR("Localizable"), CFSTR("strings"), CFSTR("Strings"));
    ASSERT_NE(resource, nullptr);
    CFRelease(resource);
    EXPECT_EQ(CFBundleCopyResourcePath(bundle, CFSTR("Nothing"), CFSTR("xsd"), nullptr), nullptr);
    CFRelease(bundle);
}

}  // namespace

TEST(CFStringTest, ComposedCharacterRanges)
{
    // "e" + combining acute, a surrogate pair, then "x".
    const UniChar units[] = {u'e', 0x0301, 0xD83D, 0xDE00, u'x'};
    Ref text(CFStringCreateWithCharacters(units, 5));
    // Either half of a sequence leads to its start: index 3, the low surrogate, gives location 2
    // and length 2. Index 5 is the end of the text and gives an empty range there.
    const struct {
        CFIndex index;
        CFIndex location;
        CFIndex length;
    } cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 2, 2}, {3, 2, 2}, {4, 4, 1}, {5, 5, 0}};
    for (const auto& c : cases) {
        const CFRange range = CFStringGetRangeOfComposedCharactersAtIndex(text.s, c.index);
        EXPECT_EQ(c.location, range.location) << c.index;
        EXPECT_EQ(c.length, range.length) << c.index;
    }
}

// One walk over a string finds the sequences that each lookup of its own finds, at every index,
// in order and out of order.
TEST(CFStringTest, ComposedCharactersOfOneWalk)
{
    // With a lone high surrogate before the "a".
    const std::u16string text = u"e\u0301\u0302x\U0001F469\u200D\U0001F4BB \U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\r\n" +
                                std::u16string(1, char16_t(0xD800)) + u"a\u1100\u1161\u11A8";
    Ref string(CFStringCreateWithCharacters(reinterpret_cast<const UniChar*>(text.data()), CFIndex(text.size())));
    TlComposedCharacters walk(string.s);
    const CFIndex length = CFIndex(text.size());
    std::vector<CFIndex> order;
    for (CFIndex index = -1; index <= length; ++index)
        order.push_back(index);
    // After the forward pass from -1 to 25 come 25, 22, 19 and so on down to 1, so the walk also
    // has to answer for places it has already passed.
    for (CFIndex index = length; index >= 0; index -= 3)
        order.push_back(index);
    for (const CFIndex index : order) {
        const CFRange own = CFStringGetRangeOfComposedCharactersAtIndex(string.s, index);
        const CFRange walked = walk.RangeAtIndex(index);
        EXPECT_EQ(own.location, walked.location) << index;
        EXPECT_EQ(own.length, walked.length) << index;
    }
    // The flags pair off; the Hangul syllable of three jamo is one sequence.
    EXPECT_EQ(4, walk.RangeAtIndex(11).length);
    // Each flag is two regional indicators of two units each: the first takes units 10 to 13, the
    // second starts at 14. The carriage return and line feed at 18 and 19 also form one sequence.
    EXPECT_EQ(10, walk.RangeAtIndex(13).location);
    EXPECT_EQ(14, walk.RangeAtIndex(14).location);
    EXPECT_EQ(2, walk.RangeAtIndex(19).length);
    EXPECT_EQ(3, walk.RangeAtIndex(length - 1).length);
    EXPECT_EQ(0, TlComposedCharacters(CFSTR("")).RangeAtIndex(0).length);
}
