/*
 * Checks CString, which holds text as a platform string measured in UTF-16 units, from
 * construction and copying through searching, editing and formatting to conversion. Most results
 * pass through a helper that returns UTF-8, so they compare with plain byte literals and print
 * readably on failure. Several tests run a table of cases through one loop. Tests of localized
 * strings share one bundle made on first use, and those that depend on the environment set
 * process-wide variables and unset them before they end.
 */
#include "CAtlException.h"
#include "CString.h"

#include <Carbon/Files.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFCharacterSet.h>
#include <CoreFoundation/CFString.h>
#include <gtest/gtest.h>

#include "TestFixtures.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

namespace {

std::string U8(const CString& s)
{
    return s.GetUTF8();
}

CFBundleRef FixtureBundle()
{
    // The lambda runs once, on the first call, and the bundle is then kept for the life of the
    // process. Callers must not release it.
    static CFBundleRef bundle = [] {
        std::string path = TestFixturesDir();
        CFStringRef text = CFStringCreateWithCString(path.c_str(), kCFStringEncodingUTF8);
        CFBundleRef made = CFBundleCreateWithResourcesPath(text);
        CFRelease(text);
        return made;
    }();
    return bundle;
}

TEST(CStringTest, LengthsAreUtf16Units)
{
    EXPECT_EQ(CString().GetLength(), 0);
    EXPECT_TRUE(CString().IsEmpty());
    // U+1F600 lies above U+FFFF and takes a surrogate pair, so it counts as 2 whether it comes
    // from UTF-16 or from four UTF-8 bytes. In the string below it fills indexes 1 and 2, which
    // puts the b at 3.
    EXPECT_EQ(CString(u"\U0001F600").GetLength(), 2);
    EXPECT_EQ(CString("\xF0\x9F\x98\x80").GetLength(), 2);
    EXPECT_EQ(CString("h\xC3\xA9").GetLength(), 2);
    CString s(u"a\U0001F600b");
    EXPECT_EQ(s.Find(CString(u"b")), 3);
    EXPECT_EQ(s.GetAt(0), u'a');
}

TEST(CStringTest, InvalidBytesHoldNoPlatformString)
{
    // 0xC3 opens a two-byte sequence, but 0x28 cannot continue one, so no string is made at all.
    CString bad("\xC3\x28", 2);
    EXPECT_EQ(bad.GetNativeString(), nullptr);
    EXPECT_TRUE(bad.IsEmpty());
    EXPECT_EQ(bad.GetUTF16Ptr(), nullptr);
    // Operations treat it as empty.
    EXPECT_EQ(bad.Find(CString(u"x")), -1);
    bad += CString(u"ok");
    EXPECT_EQ(U8(bad), "ok");

    CString kept(u"keep");
    // A conversion that fails leaves the old text in place. The byte 0xE9 is valid in Latin-1, so
    // the next call does replace it.
    kept.SetFrom("\xFF", 1);
    EXPECT_EQ(U8(kept), "keep");
    kept.SetFrom("\xE9", 1, kCFStringEncodingISOLatin1, false);
    EXPECT_EQ(U8(kept), "\xC3\xA9");
}

TEST(CStringTest, OtherConstructors)
{
    EXPECT_EQ(CString(u"abcdef", 3ul), CString(u"abc"));
    EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr), 4ul).IsEmpty());
    char16_t unit = u'x';
    EXPECT_EQ(CString(unit), CString(u"x"));
    char byte = static_cast<char>(0xE9);
    EXPECT_EQ(CString(byte).GetAt(0), char16_t(0xFFE9));  // widened as a signed value
    // The first two bytes are a little-endian byte order mark, which sets the byte order and does
    // not become part of the text. The literal is split because the letter a would otherwise be
    // read as another hex digit of the escape.
    EXPECT_EQ(U8(CString("\xFF\xFE" "a\0", 4, kCFStringEncodingUTF16, true)), "a");
    CFStringRef native = CFStringCreateWithCString("native", kCFStringEncodingUTF8);
    CString fromNative(native);
    // Released before the string is read, so the check below passes only if the CString holds a
    // reference of its own.
    CFRelease(native);
    EXPECT_EQ(U8(fromNative), "native");
    EXPECT_TRUE(CString(static_cast<const __CFString*>(nullptr)).IsEmpty());
}

// Literals and constant arrays defined elsewhere are kept as they are; the units of any other
// text are copied, so a string outlives the buffer it was made from.
TEST(CStringTest, LiteralsAreKeptAndOtherTextIsCopied)
{
    static const char16_t literal[] = u"literal";
    CString s(literal);
    // Compares addresses, not text: the string uses the units of the literal directly, and so does
    // its copy.
    EXPECT_EQ(s.GetUTF16Ptr(), literal);
    CString copy(s);
    EXPECT_EQ(copy.GetUTF16Ptr(), literal);
    const char16_t* kept = _T("typed");
    EXPECT_EQ(U8(CString(_T("typed"))), "typed");
    EXPECT_EQ(U8(CString(kept)), "typed");
    // A pointer does not carry the array size in its type, so this text is copied even though it
    // points at a literal.
    EXPECT_NE(CString(kept).GetUTF16Ptr(), kept);
    // An array with room to spare is a buffer, not a literal.
    static const char16_t roomy[16] = u"roomy";
    EXPECT_NE(CString(roomy).GetUTF16Ptr(), roomy);
    EXPECT_EQ(U8(CString(roomy)), "roomy");

    // Every form that takes units from a buffer, the buffer then overwritten and freed.
    const auto made = [](const std::function<CString(const char16_t*)>& make) {
        auto* buffer = new std::u16string(u"abc");
        CString result = make(buffer->c_str());
        // The copy is made while the buffer is still intact. Both strings are read only after it
        // has been overwritten and deleted, so either of them would show it if it still pointed
        // there.
        CString shared(result);
        (*buffer)[0] = u'X';
        delete buffer;
        return U8(result) + "/" + U8(shared);
    };
    EXPECT_EQ(made([](const char16_t* units) { return CString(units); }), "abc/abc");
    EXPECT_EQ(made([](const char16_t* units) { return CString(units, 2ul); }), "ab/ab");
    EXPECT_EQ(made([](const char16_t* units) { CString set; set.SetFrom(units); return set; }), "abc/abc");
    EXPECT_EQ(made([](const char16_t* units) { CString set(u"old"); set.SetFrom(units, 3); return set; }), "abc/abc");
    EXPECT_EQ(made([](const char16_t* units) { CString assigned; assigned = units; return assigned; }), "abc/abc");
    EXPECT_EQ(made([](const char16_t* units) { return CString(u"<") + CString(units); }), "<abc/<abc");
    // A writable array, even one filled like a literal.
    char16_t buffer[] = u"abc";
    // The array is exactly as long as its text and terminator, as a literal would be. Only the
    // missing const tells the two apart.
    CString fromArray(buffer);
    CString fromPointer(static_cast<char16_t*>(buffer));
    buffer[0] = u'X';
    EXPECT_EQ(U8(fromArray), "abc");
    EXPECT_EQ(U8(fromPointer), "abc");
    HFSUniStr255 name{};
    name.length = 3;
    name.unicode[0] = u'a';
    name.unicode[1] = u'b';
    name.unicode[2] = u'c';
    CString fromName(name);
    name.unicode[0] = u'X';
    EXPECT_EQ(U8(fromName), "abc");
    // A comparison needs no copy and keeps nothing.
    EXPECT_TRUE(fromName == static_cast<const char16_t*>(u"abc"));
    EXPECT_TRUE(fromName != static_cast<const char16_t*>(nullptr));

    // Appending cannot write into the constant array, so the string moves to storage of its own
    // and the literal stays as it was.
    s += CString(u"!");
    EXPECT_NE(s.GetUTF16Ptr(), literal);
    EXPECT_EQ(std::u16string(s.GetUTF16Ptr()), u"literal!");
}

TEST(CStringTest, ModificationDoesNotShowThroughCopies)
{
    CString a(u"abc");
    CString b(a);
    // Copies may share their text, so each change to b must first give it units of its own, or a
    // would change too.
    b.SetAt(0, u'X');
    b += CString(u"d");
    EXPECT_EQ(U8(a), "abc");
    EXPECT_EQ(U8(b), "Xbcd");
    CString c;
    c = a;
    c.MakeUpper();
    EXPECT_EQ(U8(a), "abc");
    EXPECT_EQ(U8(c), "ABC");
}

TEST(CStringTest, AppendsGrowInPlaceAndLeaveCopiesAlone)
{
    // Quadratic appends (a copy per append) would take hours here.
    CString built;
    const CString piece(u"xy");
    CString snapshot;
    // Each turn adds 3 units, which makes 3,000,000 in all. The snapshot is taken after 11 turns
    // and must keep its 33 units while built goes on growing.
    for (int i = 0; i < 1000000; ++i) {
        built += u'a';
        built += piece;
        if (i == 10)
            snapshot = built;
    }
    EXPECT_EQ(built.GetLength(), 3000000);
    EXPECT_EQ(U8(snapshot), "axyaxyaxyaxyaxyaxyaxyaxyaxyaxyaxy");
    EXPECT_EQ(U8(built.Right(4)), "yaxy");
    // Source and target are the same object, so the text being appended must survive the growth of
    // the buffer it lives in.
    built += built;
    EXPECT_EQ(built.GetLength(), 6000000);
    // The shared empty string and constants are never written through.
    CString empty;
    // A second empty string, there to show an append to the first leaking into shared storage.
    CString other;
    empty += u'q';
    EXPECT_EQ(U8(other), "");
    EXPECT_EQ(U8(CString(u"")), "");
}

TEST(CStringTest, CompareIsNonLiteral)
{
    // The same word with one unit for the accented letter and with a plain e plus a combining
    // accent. The lengths are 4 and 5, yet the two compare as equal.
    CString precomposed(u"caf\u00E9");
    CString decomposed(u"cafe\u0301");
    EXPECT_EQ(precomposed.Compare(decomposed), 0);
    EXPECT_TRUE(precomposed == decomposed);
    EXPECT_EQ(CString(u"ABC").CompareNoCase(CString(u"abc")), 0);
    EXPECT_NE(CString(u"ABC").Compare(CString(u"abc")), 0);
    EXPECT_EQ(CString(u"a").Compare(CString(u"b")), -1);
    EXPECT_EQ(CString(u"b").Compare(CString(u"a")), 1);
    EXPECT_TRUE(CString(u"a") < CString(u"b"));
    EXPECT_TRUE(CString(u"abc") == u"abc");
    EXPECT_TRUE(u"abc" == CString(u"abc"));
    // A null pointer compares like an empty string.
    EXPECT_TRUE(CString(u"") == static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(u"x" != CString(u"y"));
    // The other string counts up to its first zero unit.
    EXPECT_EQ(CString(u"ab").CompareNoCase(CString(u"AB\0cd", 5ul)), 0);
}

TEST(CStringTest, SearchTable)
{
    // A start of -1 means the end of the text in a reverse search, and a negative start counts as
    // 0 in a forward one. In reverse, start is the last unit the match may use: from 2 in abcb,
    // the b at 3 is out of reach and the one at 1 is found, while cb would need units 2 and 3 and
    // fails. An empty needle is not found.
    struct Case {
        const char16_t* text;
        const char16_t* needle;
        int start;
        bool reverse;
        int expected;
    } cases[] = {
        {u"abcb", u"b", -1, true, 3},
        {u"abcb", u"b", 2, true, 1},
        {u"abcb", u"b", 3, true, 3},
        {u"abcb", u"cb", 2, true, -1},  // the match must lie wholly in the range
        {u"abcb", u"b", 2, false, 3},
        {u"abcb", u"b", 10, false, -1},
        {u"abcb", u"b", -5, false, 1},
        {u"abcb", u"", 0, false, -1},
        {u"cafe\u0301 cafe", u"caf\u00E9", 0, false, 0},
        {u"cafe\u0301", u"cafe", 0, false, -1},  // never half of a composed character
        {u"x\U0001F600y", u"y", 0, false, 3},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        int found = c.reverse ? text.ReverseFind(CString(c.needle), c.start) : text.Find(CString(c.needle), c.start);
        EXPECT_EQ(found, c.expected) << U8(text) << " / " << U8(CString(c.needle)) << " from " << c.start;
    }
    EXPECT_EQ(CString(u"Hello World").FindNoCase(CString(u"WORLD")), 6);
    EXPECT_EQ(CString(u"aXbx").ReverseFindNoCase(CString(u"x")), 3);
    // Starting at 2 hides the x at index 3, so the X at index 1 is the match.
    EXPECT_EQ(CString(u"aXbx").ReverseFindNoCase(CString(u"x"), 2), 1);
}

TEST(CStringTest, SetSearches)
{
    CString s(u"a1b2c3");
    EXPECT_EQ(s.FindOneOf(CString(u"0123456789")), 1);
    // The digit at 1 lies before the start, so the 2 at index 3 is found.
    EXPECT_EQ(s.FindOneOf(CString(u"0123456789"), 2), 3);
    EXPECT_EQ(s.ReverseFindOneOf(CString(u"0123456789")), 5);
    EXPECT_EQ(s.ReverseFindOneOf(CString(u"0123456789"), 4), 3);
    EXPECT_EQ(s.FindOneNotOf(CString(u"a1")), 2);
    // Going back from the end, the 3 at index 5 and the c at 4 belong to the set, which leaves the
    // 2 at index 3.
    EXPECT_EQ(s.ReverseFindOneNotOf(CString(u"3c")), 3);
    EXPECT_EQ(s.FindOneOf(CString(u"xyz")), -1);
    EXPECT_EQ(U8(s.SpanExcluding(CString(u"2"))), "a1b");
    // With no unit from the set in the text, the whole string is returned.
    EXPECT_EQ(U8(s.SpanExcluding(CString(u"z"))), "a1b2c3");

    CFRange found;
    CFCharacterSetRef digits = CFCharacterSetGetPredefined(kCFCharacterSetDecimalDigit);
    ASSERT_TRUE(s.FindCharacterInSet(digits, 0, false, found));
    EXPECT_EQ(found.location, 1);
    ASSERT_TRUE(s.FindCharacterInSet(digits, -1, true, found));
    EXPECT_EQ(found.location, 5);
    EXPECT_FALSE(s.FindCharacterInSet(digits, 6, false, found));
    EXPECT_FALSE(s.FindCharacterInSet(digits, 6, true, found));  // start at the length: false at once
    ASSERT_TRUE(s.FindCharacterNotInSet(digits, 1, false, found));
    EXPECT_EQ(found.location, 2);
}

TEST(CStringTest, Extraction)
{
    CString s(u"abcde");
    // The count is cut to the two units that remain. A start at or past the end gives an empty
    // string and no error.
    EXPECT_EQ(U8(s.Mid(3, 10)), "de");
    EXPECT_EQ(U8(s.Mid(6, 1)), "");
    EXPECT_EQ(U8(s.Mid(5)), "");
    EXPECT_EQ(U8(s.Mid(1)), "bcde");
    EXPECT_EQ(U8(s.Left(2)), "ab");
    EXPECT_EQ(U8(s.Right(2)), "de");
    EXPECT_EQ(U8(s.Left(0)), "");
}

TEST(CStringTest, Tokenize)
{
    CString s(u"a,,b");
    int pos = 0;
    // Each call leaves pos just after the separator it stopped at, here the comma at index 1. Two
    // commas in a row give an empty token, so an empty result alone does not mean the end: pos
    // moves from 2 to 3 for the empty token in the middle but stays at 4 once the text is used up.
    EXPECT_EQ(U8(s.Tokenize(CString(u","), pos)), "a");
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(U8(s.Tokenize(CString(u","), pos)), "");
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(U8(s.Tokenize(CString(u","), pos)), "b");
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(U8(s.Tokenize(CString(u","), pos)), "");
    EXPECT_EQ(pos, 4);

    pos = 1;
    // Without separators the whole text comes back, even the part before pos, and pos does not
    // move.
    EXPECT_EQ(U8(s.Tokenize(CString(), pos)), "a,,b");
    EXPECT_EQ(pos, 1);
    pos = -1;
    try {
        s.Tokenize(CString(u","), pos);
        // Reached only when nothing was thrown; without it the test would pass in that case.
        FAIL() << "no exception";
    } catch (const CAtlException& e) {
        EXPECT_EQ(e.m_hr, -50);
    }
}

TEST(CStringTest, Modification)
{
    CString s(u"banana");
    EXPECT_EQ(s.Remove(u'a'), 3);
    EXPECT_EQ(U8(s), "bnn");
    CString t(u"banana");
    // The matches do not overlap: b, an, an, a. The result is the number of replacements.
    EXPECT_EQ(t.Replace(CString(u"an"), CString(u"AN")), 2);
    EXPECT_EQ(U8(t), "bANANa");
    EXPECT_EQ(t.Replace(CString(u"zz"), CString(u"y")), 0);
    CString u(u"hello");
    // Insert and Delete return the new length. An index equal to the length appends, and deleting
    // 2 units from index 1 takes the h and the e.
    EXPECT_EQ(u.Insert(0, CString(u">")), 6);
    EXPECT_EQ(u.Insert(6, CString(u"<")), 7);
    EXPECT_EQ(u.Delete(1, 2), 5);
    EXPECT_EQ(U8(u), ">llo<");
    EXPECT_EQ(U8(CString(u"ab") + CString(u"cd")), "abcd");
    EXPECT_EQ(U8(CString(u"ab") + 'c'), "abc");
    EXPECT_EQ(U8(CString(u"ab") + char16_t(u'd')), "abd");
    EXPECT_EQ(U8(u"x" + CString(u"y")), "xy");
    CString v(u"x");
    v += u'y';
    v.Append(CString(u"z"));
    EXPECT_EQ(U8(v), "xyz");
}

TEST(CStringTest, CaseMappingUsesTheCurrentLocale)
{
    // Changing the variable between calls works only if the locale is looked up anew for each
    // mapping. In Turkish the capital of i keeps its dot, U+0130.
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    CString turkish(u"i");
    turkish.MakeUpper();
    EXPECT_EQ(turkish.GetAt(0), char16_t(0x0130));
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // The sharp s has no single capital here and becomes SS, so the text grows from 2 units to 3.
    // Lowering it again gives ss, not the original letter.
    CString english(u"i\u00DF");
    english.MakeUpper();
    EXPECT_EQ(U8(english), "ISS");
    english.MakeLower();
    EXPECT_EQ(U8(english), "iss");
    unsetenv("LC_ALL");
}

TEST(CStringTest, Trimming)
{
    CString s(u" \t\n x y \n ");
    // Without an argument the set holds line breaks as well as blanks and tabs. The space between
    // x and y is not at an edge and stays.
    s.Trim();
    EXPECT_EQ(U8(s), "x y");
    CString t(u"  \nab\n  ");
    t.TrimLeft();
    EXPECT_EQ(U8(t), "ab\n  ");
    t.TrimRight();
    EXPECT_EQ(U8(t), "ab");
    // Every call trims the set it is given.
    CString u(u" \n x");
    u.TrimLeft();
    EXPECT_EQ(U8(u), "x");
    CString w(u"\n x");
    // This set holds only the blank, so the leading line feed stops the trim at once.
    w.TrimLeft(CString(u" "));
    EXPECT_EQ(U8(w), "\n x");
    CString v(u"--ab--");
    v.Trim(CString(u"-"));
    EXPECT_EQ(U8(v), "ab");
    CString all(u"----");
    all.TrimLeft(CString(u"-"));
    EXPECT_TRUE(all.IsEmpty());
    CString digits(u"12ab34");
    digits.TrimLeft(CFCharacterSetGetPredefined(kCFCharacterSetDecimalDigit));
    digits.TrimRight(CFCharacterSetGetPredefined(kCFCharacterSetDecimalDigit));
    EXPECT_EQ(U8(digits), "ab");
}

TEST(CStringTest, RemoveLineFeeds)
{
    // A run of line breaks becomes one space, and none is added next to a space that is already
    // there. The end of the text is special: a single break there disappears, while two leave one
    // space. U+2028, the Unicode line separator, counts as a break too.
    struct Case {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"a\nb", "a b"},     {u"a \nb", "a b"},       {u"a\n b", "a b"}, {u"a\r\n\r\nb", "a b"},
        {u"a\n", "a"},        {u"a\n\n", "a "},        {u"\nb", " b"},    {u"plain", "plain"},
        {u"a\u2028b", "a b"}, {u"x\n\ny\nz", "x y z"},
    };
    for (const Case& c : cases) {
        CString s(c.in);
        s.RemoveLineFeeds();
        // The input is printed on failure, since the cases are otherwise hard to tell apart.
        EXPECT_EQ(U8(s), c.out) << U8(CString(c.in));
    }
}

TEST(CStringTest, LoadingLocalizedStrings)
{
    CString s;
    EXPECT_TRUE(s.LoadString(CFSTR("GREETING"), FixtureBundle()));
    EXPECT_EQ(U8(s), "Hello");
    // A key that is not in the table still counts as success, and the key itself becomes the text.
    EXPECT_TRUE(s.LoadString(CFSTR("NO_SUCH_KEY"), FixtureBundle()));
    EXPECT_EQ(U8(s), "NO_SUCH_KEY");
    EXPECT_TRUE(s.LoadString(42, FixtureBundle()));
    EXPECT_EQ(U8(s), "Forty-two");
    EXPECT_EQ(U8(CString::StringFromResource(CFSTR("ESCAPES"), FixtureBundle())), "a\"b\\c\nd\xC3\xA9");
    // A number is looked up under a key built from it, which shows here because the fallback
    // returns that key.
    EXPECT_EQ(U8(CString::StringFromResource(7, FixtureBundle())), "STRING_7");
}

TEST(CStringTest, Formatting)
{
    CString s;
    // %@ takes a platform object, while %s takes a narrow C string.
    s.Format(CString(u"%d-%@"), 7, CFSTR("x"));
    EXPECT_EQ(U8(s), "7-x");
    s.AppendFormat(CString(u"/%s"), "y");
    EXPECT_EQ(U8(s), "7-x/y");
    CString name(u"z");
    // A CString object is not what %@ expects in a variable argument list, so the platform string
    // inside it is passed.
    s.Format(CString(u"%@"), name.GetNativeString());
    EXPECT_EQ(U8(s), "z");
    // The format stops at its first zero unit.
    s.Format(CString(u"ab\0%d", 5ul), 1);
    EXPECT_EQ(U8(s), "ab");
}

// The arguments reach the formatter through the format's address: every kind of argument, past
// the ones that travel in registers, whatever the format is made from.
TEST(CStringTest, FormattingForwardsEveryArgument)
{
    // In a variable argument list char and short arrive as int, and float arrives as double.
    // Fifteen arguments of mixed kinds follow, so one read with the wrong size or from the wrong
    // place would spoil the ones after it.
    const char letter = 'q';
    const float half = 0.5f;
    const short small = -3;
    enum Colour { kRed = 2 };
    CString s;
    s.Format(CString(u"%c %d %.1f %hd %lld %lu %d %s %@ %S %.3f %d %d %d %d"), letter, 1, half, small, -9000000000LL,
             4000000000ul, kRed, "sÃ©", CFSTR("cf"), u"u16", 2.25, 11, 12, 13, 14);
    EXPECT_EQ(U8(s), "q 1 0.5 -3 -9000000000 4000000000 2 sÃ© cf u16 2.250 11 12 13 14");

    // Each lambda captures nothing and so converts to a plain function pointer. In the last case
    // the target is also the format, which must be read before it is replaced: the text becomes
    // 4-5, which has no conversions left and is then appended to itself.
    const struct {
        const char* name;
        CString (*make)();
        const char* expected;
    } cases[] = {
        {"literal UTF-16 format", [] { CString t; t.Format(u"%d|%d", 1, 2); return t; }, "1|2"},
        {"platform format", [] { CString t; t.Format(CFSTR("%@-%d"), CFSTR("a"), 3); return t; }, "a-3"},
        {"UTF-8 format", [] { CString t; t.Format("%s!", "b"); return t; }, "b!"},
        {"no arguments", [] { CString t(u"old"); t.Format(CString(u"50%%")); return t; }, "50%"},
        {"appended", [] { CString t(u"x="); t.AppendFormat(u"%d,%.2f", 7, 1.0f); t.AppendFormat(CFSTR("%@"), CFSTR("!")); return t; },
         "x=7,1.00!"},
        {"own text as format", [] { CString t(u"%d-%d"); t.Format(t, 4, 5); t.AppendFormat(t); return t; }, "4-54-5"},
    };
    for (const auto& c : cases) {
        // Adds the name of the case to any failure message in this turn of the loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(U8(c.make()), c.expected);
    }
}

TEST(CStringTest, EnvironmentVariables)
{
    setenv("TL_TEST_VARIABLE", "v\xC3\xA9", 1);
    CString s(u"before");
    EXPECT_TRUE(s.GetEnvironmentVariable(CString(u"TL_TEST_VARIABLE")));
    // Three bytes in the environment, but two UTF-16 units once decoded.
    EXPECT_EQ(s.GetLength(), 2);
    unsetenv("TL_TEST_VARIABLE");
    EXPECT_FALSE(s.GetEnvironmentVariable(CString(u"TL_TEST_VARIABLE")));
    // A missing variable also clears the string, so the value from the earlier call does not
    // linger.
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, Utf8Conversions)
{
    // The braces matter: with parentheses this line would declare a function.
    StUTF8Buffer empty{CString()};
    // An empty string still gives a readable buffer holding just the terminator, not null.
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get()[0], 0);
    StUTF8Buffer text{CString(u"h\u00E9\U0001F600")};
    // The four UTF-16 units become 1 + 2 + 4 bytes.
    EXPECT_STREQ(text.Get(), "h\xC3\xA9\xF0\x9F\x98\x80");
    std::string out;
    EXPECT_EQ(GetStdStringFromCString(CString(u"abc"), out), "abc");
    std::ostringstream stream;
    stream << CString(u"\u00E9");
    EXPECT_EQ(stream.str(), "\xC3\xA9");
}

TEST(CStringTest, HfsNames)
{
    HFSUniStr255 name{};
    // Only the last part of the path goes into the name.
    ASSERT_TRUE(CString(u"/Users/x/report.txt").GetHFSUniStr255(name));
    EXPECT_EQ(U8(CString(name)), "report.txt");
    EXPECT_FALSE(CString().GetHFSUniStr255(name));
    // One unit more than the 255 that the structure can hold. The name is refused, not cut short.
    std::u16string longName(256, u'n');
    EXPECT_FALSE(CString((u"/tmp/" + longName).c_str()).GetHFSUniStr255(name));
    EXPECT_EQ(U8(CString(name)), "report.txt");  // untouched
}

}  // namespace
