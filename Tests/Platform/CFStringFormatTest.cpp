/*
 * Exercises the printf-like formatting of CFString: C conversions, the object and UTF-16
 * conversions, positional arguments, and what happens to conversions that can't be carried out.
 * Most tests fill a table whose actual texts are produced by a variadic helper while the table is
 * being initialised, and then hand it to a shared comparison loop. Results are compared as UTF-16,
 * the unit in which widths, precisions and lengths are counted. The remaining tests call the
 * create and append functions directly, where the format string itself or the target string is the
 * point.
 */
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// The text of a new string, released.
std::u16string TakeText(CFStringRef string)
{
    std::u16string text = CFStringGetUTF16(string);
    CFRelease(string);
    return text;
}

// Arguments undergo the usual variadic promotions, so a char or short arrives as int and a float
// as double. Nothing here makes the compiler check them against the format: each argument's type
// must be matched by hand, as in 255u for %x.
std::u16string Fmt(const char* format, ...)
{
    CFStringRef formatString = CFStringCreateWithCString(format, kCFStringEncodingUTF8);
    va_list arguments;
    va_start(arguments, format);
    CFStringRef result = CFStringCreateWithFormatAndArguments(formatString, arguments);
    va_end(arguments);
    CFRelease(formatString);
    return TakeText(result);
}

// Holds finished texts, so every conversion in a table has run before the first comparison; a
// crash in one comes without a case number.
struct FormatCase {
    std::u16string got;
    std::u16string expected;
};

// Rows are traced by zero-based index, and a mismatch doesn't stop the later ones.
void ExpectCases(const FormatCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(cases[i].got, cases[i].expected);
    }
}

}  // namespace

TEST(CFStringFormat, CNumericConversions)
{
    // Short length modifiers cut the promoted int back down: 257 - 256 = 1 for %hhd and 70000 -
    // 65536 = 4464 for %hu. %G turns to exponent form because 0.00001 has exponent -5, below the
    // limit of -4, while %g keeps 100000 plain because exponent 5 is less than the default
    // precision of 6. The %ld row shifts by 40 and needs a 64-bit long.
    const FormatCase cases[] = {
        {Fmt("%d items", 5), u"5 items"},
        {Fmt("%5.2f", 3.14159), u" 3.14"},
        {Fmt("%-4d|", 7), u"7   |"},
        {Fmt("%05d", -42), u"-0042"},
        {Fmt("%x", 255u), u"ff"},
        {Fmt("%#X", 255u), u"0XFF"},
        {Fmt("%o", 8u), u"10"},
        {Fmt("%+d % d", 5, 5), u"+5  5"},
        {Fmt("%u", -1), u"4294967295"},
        {Fmt("%hhd %hu", 257, 70000), u"1 4464"},
        {Fmt("%lld", INT64_MIN), u"-9223372036854775808"},
        {Fmt("%qd %qx", -1LL, 0x1234567890LL), u"-1 1234567890"},
        {Fmt("%ld", static_cast<long>(1) << 40), u"1099511627776"},
        {Fmt("%lu", static_cast<unsigned long>(UINT64_MAX)), u"18446744073709551615"},
        {Fmt("%zu %jd %td", static_cast<size_t>(42), static_cast<intmax_t>(-7), static_cast<ptrdiff_t>(9)), u"42 -7 9"},
        {Fmt("%.3d", 7), u"007"},
        {Fmt("%e", 12345.678), u"1.234568e+04"},
        {Fmt("%G", 0.00001), u"1E-05"},
        {Fmt("%g", 100000.0), u"100000"},
        {Fmt("%a", 1.0), u"0x1p+0"},
        {Fmt("%Lf", 2.5L), u"2.500000"},
        {Fmt("%F", HUGE_VAL), u"INF"},
        {Fmt("%c%c", 'o', 'k'), u"ok"},
        {Fmt("%3c|", 'x'), u"  x|"},
        {Fmt("%% 100%%"), u"% 100%"},
    };
    ExpectCases(cases, std::size(cases));
}

TEST(CFStringFormat, WidthAndPrecisionFromArguments)
{
    // Each star takes an int ahead of the value, width before precision. In the last row 6, 1 and
    // 2.25 feed the first conversion, which leaves 9 for %d; 2.25 is an exact tie and rounds to
    // the even digit, 2.2.
    const FormatCase cases[] = {
        {Fmt("%*d|", 5, 42), u"   42|"},
        {Fmt("%*d|", -4, 7), u"7   |"},  // a negative width aligns left
        {Fmt("%.*f", 2, 3.14159), u"3.14"},
        {Fmt("%.*f", -1, 1.5), u"1.500000"},  // a negative precision is none
        {Fmt("%*.*f|%d", 6, 1, 2.25, 9), u"   2.2|9"},
    };
    ExpectCases(cases, std::size(cases));
    // Wider than any fixed buffer.
    std::u16string wide = Fmt("%300d", 1);
    // Asserts rather than expects, because back() below needs a string that isn't empty.
    ASSERT_EQ(wide.size(), 300u);
    EXPECT_EQ(wide.back(), u'1');
    EXPECT_EQ(wide.find_first_not_of(u' '), 299u);
}

TEST(CFStringFormat, UnicodeTextConversions)
{
    CFStringRef mixed = CFSTR("Größe 😀");
    CFStringRef abc = CFSTR("abc");
    CFStringRef emoji = CFSTR("😀x");
    // Initialising from a u"" literal compiles only while UniChar is char16_t.
    const UniChar wide[] = u"wide ü";
    const UniChar pair[] = u"😀";
    // Precision for %s counts units after decoding, not bytes: "%.2s" of the bytes C3 A9 "abc"
    // gives two characters, though the first takes two bytes. A cut that would fall inside a
    // surrogate pair drops the pair whole, so "%.1@" of the emoji text is empty. Two %C halves in
    // a row join into one character. Some byte literals are split in two because a following "a"
    // or "b" would otherwise be read as part of the hex escape.
    const FormatCase cases[] = {
        {Fmt("[%@]", mixed), u"[Größe 😀]"},
        {Fmt("%S", wide), u"wide ü"},
        {Fmt("%C", static_cast<int>(u'é')), u"é"},
        {Fmt("%C%C", 0xD83D, 0xDE00), u"😀"},
        {Fmt("%s", "\xC3\xA9t\xC3\xA9"), u"été"},
        {Fmt("%s", "\xF0\x9F\x98\x80"), u"😀"},
        {Fmt("%s|", "a\xFF" "b"), u"a\uFFFDb|"},  // a malformed byte is replaced
        {Fmt("%s %S %@", static_cast<const char*>(nullptr), static_cast<const UniChar*>(nullptr),
             static_cast<CFTypeRef>(nullptr)),
         u"(null) (null) (null)"},
        // Width pads and precision cuts, both counted in UTF-16 units.
        {Fmt("%5@|%-5@|", abc, abc), u"  abc|abc  |"},
        {Fmt("%4@|", emoji), u" 😀x|"},
        {Fmt("%.2@|%.3@|", abc, emoji), u"ab|😀x|"},
        {Fmt("%.1@|%.1S|%.1s|", emoji, pair, "\xF0\x9F\x98\x80"), u"|||"},  // a pair is never split
        {Fmt("%.2s|%.3S|", "\xC3\xA9" "abc", wide), u"éa|wid|"},
        {Fmt("%-8S|", pair), u"😀      |"},
    };
    ExpectCases(cases, std::size(cases));
    // Lengths are UTF-16 units: "Größe " is 6 units and the emoji 2.
    EXPECT_EQ(Fmt("%@", mixed).size(), 8u);
}

TEST(CFStringFormat, PrecisionStopsReadingUnterminatedText)
{
    // No zero byte or unit after the units asked for: nothing past them may be read.
    const char bytes[3] = {'a', 'b', 'c'};
    const UniChar units[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(Fmt("%.3s %.2S", bytes, units), u"abc xy");
}

TEST(CFStringFormat, ObjectDescriptionIsReleased)
{
    CFStringRef text = CFStringCreateWithCString("owned", kCFStringEncodingUTF8);
    // Compared with the count before, not a fixed number. With two %@ conversions, one leaked
    // reference in each would leave it 2 higher.
    CFIndex before = CFGetRetainCount(text);
    EXPECT_EQ(Fmt("%@ %@", text, text), u"owned owned");
    EXPECT_EQ(CFGetRetainCount(text), before);
    CFRelease(text);
}

TEST(CFStringFormat, Pointer)
{
    // A null pointer is written as "0x0", unlike glibc's printf, which writes "(nil)". The prefix
    // counts towards the width, so "0xff" in 8 gets four spaces.
    EXPECT_EQ(Fmt("%p", reinterpret_cast<void*>(0x1a2b)), u"0x1a2b");
    EXPECT_EQ(Fmt("%p", static_cast<void*>(nullptr)), u"0x0");
    EXPECT_EQ(Fmt("%8p|", reinterpret_cast<void*>(0xff)), u"    0xff|");
}

TEST(CFStringFormat, PositionalArguments)
{
    CFStringRef first = CFSTR("first");
    CFStringRef second = CFSTR("second");
    // Width and precision can be positional too: "%1$*2$d" prints argument 1 in the width given by
    // argument 2, and "%2$.*1$f" takes its precision from argument 1.
    const FormatCase cases[] = {
        {Fmt("%2$@ %1$@", first, second), u"second first"},
        {Fmt("%1$d-%1$d", 7), u"7-7"},
        // Arguments are read in their own order whatever the order of use.
        {Fmt("%3$.1f %2$s %1$lld", 5LL, "two", 2.5), u"2.5 two 5"},
        {Fmt("%1$*2$d|", 42, 5), u"   42|"},
        {Fmt("%2$.*1$f", 3, 1.0), u"1.000"},
    };
    ExpectCases(cases, std::size(cases));
}

TEST(CFStringFormat, UnfetchableArgumentsStayLiteral)
{
    const FormatCase cases[] = {
        // Argument 2 is never named, so its type and everything after it are unknown.
        {Fmt("%3$d %1$d", 1, 2, 3), u"%3$d 1"},
        // The first conversion naming an argument sets its type; a clashing one is kept as text.
        {Fmt("%1$d %1$s", 5), u"5 %1$s"},
    };
    ExpectCases(cases, std::size(cases));
}

TEST(CFStringFormat, MalformedConversionsStayLiteral)
{
    // Positions start at 1, so "%0$d" names no argument, and a width of 99999999999 doesn't fit a
    // 32-bit int. Kept text is copied exactly, flags and precision included.
    const FormatCase cases[] = {
        {Fmt("%"), u"%"},
        {Fmt("abc%"), u"abc%"},
        {Fmt("%5"), u"%5"},
        {Fmt("%-.2l"), u"%-.2l"},
        {Fmt("%y"), u"%y"},
        {Fmt("%0$d"), u"%0$d"},
        {Fmt("%99999999999d"), u"%99999999999d"},
        // No argument is taken by text kept literally: the next conversion gets the first one.
        {Fmt("%q %d", 4), u"%q 4"},
        {Fmt("%y%d%n", 3), u"%y3%n"},  // %n is never honoured
    };
    ExpectCases(cases, std::size(cases));
}

TEST(CFStringFormat, FormatEndsAtFirstZeroUnit)
{
    const UniChar units[] = {u'a', u'%', u'd', 0, u'%', u'd', u'!'};
    // The explicit length puts all seven units in the string, including the zero. Formatting must
    // still stop there, leaving the second %d and its argument unused.
    CFStringRef format = CFStringCreateWithCharacters(units, static_cast<CFIndex>(std::size(units)));
    EXPECT_EQ(TakeText(CFStringCreateWithFormat(format, 1, 2)), u"a1");
    CFRelease(format);
}

TEST(CFStringFormat, NullFormatGivesEmptyString)
{
    // The result must be a real, empty string that the caller owns, since the helper reads and
    // releases it.
    EXPECT_EQ(TakeText(CFStringCreateWithFormat(nullptr, 1)), u"");
}

TEST(CFStringFormat, AppendFormat)
{
    // A maximum length of 0 means no limit. Each append adds to the existing text, and "%%" with
    // no arguments still collapses to one percent sign.
    CFMutableStringRef string = CFStringCreateMutable(0);
    CFStringAppend(string, CFSTR("x="));
    CFStringAppendFormat(string, CFSTR("%d, %@"), 3, CFSTR("é"));
    CFStringAppendFormat(string, CFSTR("%%"));
    EXPECT_EQ(CFStringGetUTF16(string), u"x=3, é%");
    CFRelease(string);
}

TEST(CFStringFormat, NumbersUseCLocaleWhateverTheProcessLocale)
{
    // A null locale only queries the current name. It is copied because later setlocale calls may
    // overwrite the returned buffer.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // Two 8-byte halves: the first is printed before formatting, the second after. Together they
    // show that the German decimal comma was active beforehand and still active afterwards.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    std::u16string formatted = Fmt("%f %.2e %g", 1.5, 1234.5, 0.25);
    std::snprintf(probe + 8, 8, "%.1f", 1.5);
    // The locale belongs to the whole process, so it is put back before the results are checked
    // and other tests run.
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_STREQ(probe, "1,5") << "the test locale did not take effect";
    EXPECT_EQ(formatted, u"1.500000 1.23e+03 0.25");
    EXPECT_STREQ(probe + 8, "1,5") << "the process locale was not restored";
}
