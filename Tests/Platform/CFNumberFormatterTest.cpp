/*
 * Checks CFNumberFormatter from both sides: numbers turned into text and text read back into
 * numbers, under several locales and styles. Tests mostly walk a table of cases, build a formatter
 * object for the case or share one across the table, and compare against UTF-8 text. Strings
 * returned by create and copy calls go through a helper that converts and releases them, while the
 * formatter wrapper releases its own object when it leaves scope. Reading tests preload their
 * outputs with a marker value, so a refused read can be seen to leave them untouched.
 */
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFNumberFormatter.h>
#include <CoreFoundation/CFString.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// A formatter for a locale identifier ("" for the system locale), released with the object.
class NumberTestFormatter {
public:
    // Takes a non-null locale, since its first character is tested. An empty one leaves cfLocale
    // null and falls back to the system locale, which is only borrowed and so isn't released; a
    // locale created here is released once the formatter exists.
    NumberTestFormatter(const char* locale, CFNumberFormatterStyle style)
    {
        CFLocaleRef cfLocale = nullptr;
        if (*locale) {
            CFStringRef identifier = CFStringCreateWithCString(locale, kCFStringEncodingUTF8);
            cfLocale = CFLocaleCreate(identifier);
            CFRelease(identifier);
        }
        m_formatter = CFNumberFormatterCreate(cfLocale ? cfLocale : CFLocaleGetSystem(), style);
        if (cfLocale)
            CFRelease(cfLocale);
    }
    ~NumberTestFormatter() { CFRelease(m_formatter); }
    // Lets the object be passed straight to the C calls. No reference is handed over, so the
    // result is good only while this object lives.
    operator CFNumberFormatterRef() const { return m_formatter; }

private:
    CFNumberFormatterRef m_formatter;
};

// Consumes the caller's reference, which lets a create or copy call be nested directly inside an
// expectation.
std::string NumberTestTake(CFStringRef string)
{
    std::string text = string ? CFStringGetUTF8(string) : std::string("<null>");
    CFRelease(string);
    return text;
}

CFStringRef NumberTestString(const char* text)
{
    return CFStringCreateWithCString(text, kCFStringEncodingUTF8);
}

void NumberTestSetFormat(CFNumberFormatterRef formatter, const char* pattern)
{
    CFStringRef string = NumberTestString(pattern);
    CFNumberFormatterSetFormat(formatter, string);
    CFRelease(string);
}

TEST(CFNumberFormatterTest, FormatsInStyles)
{
    // With no style the output is a whole number without grouping, so 1234.75 rounds to "1235".
    // The percent style multiplies by 100, turning 0.25 into "25%". The German currency case
    // expects a no-break space, not a plain one, before the euro sign.
    struct Case {
        const char* locale;
        CFNumberFormatterStyle style;
        double value;
        const char* text;
    } cases[] = {
        {"", kCFNumberFormatterNoStyle, 1234.75, "1235"},
        {"", kCFNumberFormatterNoStyle, -42, "-42"},
        {"en_US", kCFNumberFormatterDecimalStyle, 1234567.891, "1,234,567.891"},
        {"de_DE", kCFNumberFormatterDecimalStyle, 1234567.891, "1.234.567,891"},
        {"en_US", kCFNumberFormatterCurrencyStyle, 3.5, "$3.50"},
        {"de_DE", kCFNumberFormatterCurrencyStyle, -3.5, "-3,50\u00a0\u20ac"},
        {"en_US", kCFNumberFormatterPercentStyle, 0.25, "25%"},
        {"en_US", kCFNumberFormatterScientificStyle, 12345, "1.2345E4"},
        {"en_US", kCFNumberFormatterSpellOutStyle, 42, "forty-two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NumberTestFormatter formatter(c.locale, c.style);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCreateStringWithDouble(formatter, c.value)), c.text);
    }

    NumberTestFormatter plain("", kCFNumberFormatterNoStyle);
    // The two ends of the 64-bit range go through the integer call because a double has 53 bits of
    // precision and can't hold the maximum exactly.
    EXPECT_EQ(NumberTestTake(CFNumberFormatterCreateStringWithInt64(plain, std::numeric_limits<int64_t>::min())),
              "-9223372036854775808");
    EXPECT_EQ(NumberTestTake(CFNumberFormatterCreateStringWithInt64(plain, std::numeric_limits<int64_t>::max())),
              "9223372036854775807");
    // A style value the library doesn't accept must give a null formatter instead of falling back
    // to another style.
    EXPECT_EQ(CFNumberFormatterCreate(nullptr, static_cast<CFNumberFormatterStyle>(6)), nullptr);
}

TEST(CFNumberFormatterTest, PatternReplacesTheStyleUnlessBad)
{
    NumberTestFormatter formatter("en_US", kCFNumberFormatterNoStyle);
    NumberTestSetFormat(formatter, "#,##0.00");
    EXPECT_EQ(NumberTestTake(CFNumberFormatterCreateStringWithDouble(formatter, 1234.5)), "1,234.50");
    // A second decimal point makes this pattern malformed. Setting it must leave the earlier one
    // in force, so 1234.5 still prints as "1,234.50".
    NumberTestSetFormat(formatter, "#,##0.00.0");
    EXPECT_EQ(NumberTestTake(CFNumberFormatterCreateStringWithDouble(formatter, 1234.5)), "1,234.50");
    int32_t digits = -1;
    // The two zeros after the point in "#,##0.00" set the minimum of 2, which shows the property
    // follows the accepted pattern and not the initial style.
    EXPECT_TRUE(CFNumberFormatterGetIntegerProperty(formatter, kCFNumberFormatterMinFractionDigits, &digits));
    EXPECT_EQ(digits, 2);

    NumberTestFormatter spellOut("en_US", kCFNumberFormatterSpellOutStyle);
    // A spell-out formatter has no digit pattern to replace, so "#" changes nothing and 7 is still
    // written as "seven".
    NumberTestSetFormat(spellOut, "#");
    EXPECT_EQ(NumberTestTake(CFNumberFormatterCreateStringWithInt64(spellOut, 7)), "seven");
}

TEST(CFNumberFormatterTest, ReadsWholeIntegers)
{
    // The reader of whole integer texts: system locale, no style, pattern "#".
    NumberTestFormatter formatter("", kCFNumberFormatterNoStyle);
    NumberTestSetFormat(formatter, "#");
    // With a null range the entire text has to be an integer, so "12.5", "12abc" and " 12" fail
    // although each contains 12. "9223372036854775808" is one above the maximum and must be
    // refused, not clamped or wrapped.
    struct Case {
        const char* text;
        bool read;
        int64_t value;
    } cases[] = {
        {"123", true, 123},
        {"-42", true, -42},
        {"0", true, 0},
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"99999999999999999999", false, 0},
        {"1e30", false, 0},
        {"12.5", false, 0},
        {"12abc", false, 0},
        {" 12", false, 0},
        {"abc", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFStringRef string = NumberTestString(c.text);
        // 77 appears in no row, so finding it afterwards proves that a failed read wrote nothing.
        int64_t value = 77;
        EXPECT_EQ(CFNumberFormatterGetInt64ValueFromString(formatter, string, nullptr, &value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 77);
        CFRelease(string);
    }
}

TEST(CFNumberFormatterTest, ReadsFromTheStartOfARange)
{
    NumberTestFormatter formatter("en_US", kCFNumberFormatterDecimalStyle);
    // The range is both input and output: it limits what may be read, and its length comes back as
    // the units consumed. "1,234.5 kg" stops at the space after 7 units, and {2, 1} in "xx17yy"
    // sees just the "1". A range that starts below zero or runs past the end of the text, such as
    // {1, 5} in "12", is refused.
    struct Case {
        const char* text;
        CFRange range;
        bool read;
        double value;
        CFIndex length;  // units read
    } cases[] = {
        {"1,234.5 kg", {0, 10}, true, 1234.5, 7},
        {"xx17yy", {2, 4}, true, 17, 2},
        {"xx17yy", {2, 1}, true, 1, 1},
        {"-0.25", {0, 5}, true, -0.25, 5},
        {"kg 5", {0, 4}, false, 0, 0},
        {"12", {1, 5}, false, 0, 0},
        {"12", {-1, 2}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFStringRef string = NumberTestString(c.text);
        // Works on a copy, because the call may change the range and the row's original is needed
        // for the comparisons below.
        CFRange range = c.range;
        double value = 77;
        EXPECT_EQ(CFNumberFormatterGetDoubleValueFromString(formatter, string, &range, &value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 77);
        EXPECT_EQ(range.location, c.range.location);
        // Success replaces the length with the units read; failure must keep the length passed in,
        // just as it keeps the value.
        EXPECT_EQ(range.length, c.read ? c.length : c.range.length);
        CFRelease(string);
    }

    // Without a range the whole text must be a number.
    CFStringRef partial = NumberTestString("1.5x");
    double value = 0;
    EXPECT_FALSE(CFNumberFormatterGetDoubleValueFromString(formatter, partial, nullptr, &value));
    CFRelease(partial);

    // The integer form reads no fraction: "12.5" gives 12 and stops at the separator.
    CFStringRef fraction = NumberTestString("12.5");
    CFRange range = CFRangeMake(0, 4);
    int64_t whole = 0;
    EXPECT_TRUE(CFNumberFormatterGetInt64ValueFromString(formatter, fraction, &range, &whole));
    EXPECT_EQ(whole, 12);
    EXPECT_EQ(range.length, 2);
    CFRelease(fraction);

    // The locale's separators.
    NumberTestFormatter german("de_DE", kCFNumberFormatterDecimalStyle);
    // In German the point groups and the comma marks the fraction, so this is 1234.5. Reading it
    // by en_US rules would not consume the whole text.
    CFStringRef germanText = NumberTestString("1.234,5");
    EXPECT_TRUE(CFNumberFormatterGetDoubleValueFromString(german, germanText, nullptr, &value));
    EXPECT_EQ(value, 1234.5);
    CFRelease(germanText);
}

TEST(CFNumberFormatterTest, LocaleSymbols)
{
    // The negative prefix and suffix include the currency symbol on whichever side the locale puts
    // it: "-$" in front for en_US, but "-" in front and a no-break space with the euro sign behind
    // for de_DE. The Swiss row has the sign after the code, "CHF-". Yen has no minor unit in use,
    // hence 0 fraction digits.
    struct Case {
        const char* locale;
        CFNumberFormatterStyle style;
        const char* decimal;
        const char* currencyDecimal;
        const char* grouping;
        const char* currency;
        const char* negativePrefix;
        const char* negativeSuffix;
        int32_t minFractionDigits;
    } cases[] = {
        {"en_US", kCFNumberFormatterCurrencyStyle, ".", ".", ",", "$", "-$", "", 2},
        {"de_DE", kCFNumberFormatterCurrencyStyle, ",", ",", ".", "\u20ac", "-", "\u00a0\u20ac", 2},
        {"de_CH", kCFNumberFormatterCurrencyStyle, ".", ".", "\u2019", "CHF", "CHF-", "", 2},
        {"ja_JP", kCFNumberFormatterCurrencyStyle, ".", ".", ",", "\uffe5", "-\uffe5", "", 0},
        {"", kCFNumberFormatterDecimalStyle, ".", ".", ",", "\u00a4", "-", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        NumberTestFormatter formatter(c.locale, c.style);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCopyStringProperty(formatter, kCFNumberFormatterDecimalSeparator)), c.decimal);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCopyStringProperty(formatter, kCFNumberFormatterCurrencyDecimalSeparator)),
                  c.currencyDecimal);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCopyStringProperty(formatter, kCFNumberFormatterGroupingSeparator)), c.grouping);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCopyStringProperty(formatter, kCFNumberFormatterCurrencySymbol)), c.currency);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCopyStringProperty(formatter, kCFNumberFormatterNegativePrefix)),
                  c.negativePrefix);
        EXPECT_EQ(NumberTestTake(CFNumberFormatterCopyStringProperty(formatter, kCFNumberFormatterNegativeSuffix)),
                  c.negativeSuffix);
        int32_t digits = -1;
        EXPECT_TRUE(CFNumberFormatterGetIntegerProperty(formatter, kCFNumberFormatterMinFractionDigits, &digits));
        EXPECT_EQ(digits, c.minFractionDigits);
    }

    NumberTestFormatter spellOut("en_US", kCFNumberFormatterSpellOutStyle);
    // Spelled-out numbers have no separators or digit counts to report: the string property is
    // null, the integer getter returns false, and digits keeps its -1.
    EXPECT_EQ(CFNumberFormatterCopyStringProperty(spellOut, kCFNumberFormatterDecimalSeparator), nullptr);
    int32_t digits = -1;
    EXPECT_FALSE(CFNumberFormatterGetIntegerProperty(spellOut, kCFNumberFormatterMinFractionDigits, &digits));
    EXPECT_EQ(digits, -1);
}

}  // namespace
