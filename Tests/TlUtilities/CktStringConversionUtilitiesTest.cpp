/*
 * Checks the conversion between numbers and text and the formatting built on it. DoubleToString
 * and StringToDouble go between a double and its text; SplitNumberString takes such a text apart
 * into digits and a sign, and the formatters cut, group and decorate those digits as text. Because
 * no double is involved in that last step, digits are cut and never rounded. The separators follow
 * the user's locale, which the fixture sets to American English and single tests replace for a
 * block; the C library's locale must have no influence.
 */
#include "CString.h"
#include "CktStringConversionUtilities.h"
#include "LocaleTestScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Conversion = CktStringConversionUtilities;

// Collects the three outputs of SplitNumberString. They start empty and positive, since the
// function leaves an output alone when the text has nothing for it.
struct ConversionSplit {
    CString integerDigits;
    CString fractionDigits;
    bool negative = false;
};

ConversionSplit ConversionSplitOf(const char* text)
{
    ConversionSplit split;
    Conversion::SplitNumberString(CString(text), split.integerDigits, split.fractionDigits, split.negative);
    return split;
}

}  // namespace

// Every test runs in a known user locale; the C library's locale is left alone unless a test
// sets it.
class CktStringConversionUtilitiesTest : public testing::Test {
protected:
    // Set anew for each test and ended with it; scopes opened inside a test lie on top of it.
    LocaleTestScope m_locale{"en_US.UTF-8"};
};

TEST_F(CktStringConversionUtilitiesTest, DoubleToStringWritesPlainText)
{
    // Values strictly between 1e-9 and 99999999999 in size are written plainly, with at most nine
    // decimals and no trailing zeros. At the limits and beyond, the shortest fitting form may use
    // an exponent, which is why 1e-9 itself becomes "1e-09".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.5, "2.5"},
        {2.0, "2"},
        {0.1, "0.1"},
        {0.0, "0"},
        {1e-12, "1e-12"},
        {1e-9, "1e-09"},
        {0.123456789, "0.123456789"},
        {0.1234567891, "0.123456789"},  // nine decimals in the plain range
        {12345.678, "12345.678"},
        // Negative and large values keep their digits.
        {-0.25, "-0.25"},
        {-2.0, "-2"},
        {-1234567.5, "-1234567.5"},
        {-12345.678, "-12345.678"},
        {99999999999.0, "99999999999"},
        {123456789012.5, "123456789012.5"},
        {1e20, "1e+20"},
        {-1.5e20, "-1.5e+20"},
        {-1e-12, "-1e-12"},
        {1.2345678901234e-15, "1.2345678901234e-15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CString(c.text), Conversion::DoubleToString(c.value));
    }
}

TEST_F(CktStringConversionUtilitiesTest, DoubleToStringReadsBack)
{
    // Holds thirds, which have no finite decimal form, integers that need 16 digits, and the
    // largest and smallest positive doubles, so that lost digits show.
    const double values[] = {1.0 / 3.0, -1.0 / 3.0, 123456789.123, -987654321.5, 1e15 + 1, -1e15 - 1,
                             6.02214076e23, -6.02214076e23, 1e-10 / 3, -2.5e-11,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        // Writing and reading happen under the same locale; a text written with a comma would be
        // cut at the comma when read in English.
        LocaleTestScope current(locale);
        for (double value : values) {
            SCOPED_TRACE(testing::Message() << locale << " " << value);
            const CString text = Conversion::DoubleToString(value);
            double read = 0;
            ASSERT_TRUE(Conversion::StringToDouble(text, read)) << text;
            // The plain range keeps nine decimals; everything else reads back exactly.
            if (std::fabs(value) > 1e-9 && std::fabs(value) < 99999999999.0)
                EXPECT_NEAR(value, read, 5e-10);
            else
                EXPECT_EQ(value, read);
        }
    }
}

TEST_F(CktStringConversionUtilitiesTest, DoubleToStringUsesTheLocaleDecimalSeparator)
{
    LocaleTestScope german("de_DE.UTF-8");
    EXPECT_EQ(CString("2,5"), Conversion::DoubleToString(2.5));
    // A whole number has no separator at all, in this locale either.
    EXPECT_EQ(CString("2"), Conversion::DoubleToString(2.0));
    EXPECT_EQ(CString("-1234567,5"), Conversion::DoubleToString(-1234567.5));
    EXPECT_EQ(CString("1,5e+20"), Conversion::DoubleToString(1.5e20));
}

// Leading white space is skipped and reading stops at the first character that does not fit. An
// exponent without digits is left out, so "2e+x" is 2. The other locale's separator also ends the
// number: "1,5" is 1 in English and "1.5" is 1 in German. Too small a value reads as 0, while too
// large a value is a failure.
TEST_F(CktStringConversionUtilitiesTest, StringToDoubleReadsTheStartOfTheText)
{
    const struct {
        const char* locale;
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"en_US.UTF-8", "2.5", true, 2.5},
        {"en_US.UTF-8", " \t\n 2.5xyz", true, 2.5},
        {"en_US.UTF-8", "-.5", true, -0.5},
        {"en_US.UTF-8", "+7", true, 7},
        {"en_US.UTF-8", "3.", true, 3},
        {"en_US.UTF-8", "1e3", true, 1000},
        {"en_US.UTF-8", "1.5E-2", true, 0.015},
        {"en_US.UTF-8", "1e", true, 1},
        {"en_US.UTF-8", "2e+x", true, 2},
        {"en_US.UTF-8", "1,5", true, 1},
        {"en_US.UTF-8", "1e-400", true, 0},
        {"en_US.UTF-8", "", false, 0},
        {"en_US.UTF-8", "   ", false, 0},
        {"en_US.UTF-8", "abc", false, 0},
        {"en_US.UTF-8", ".", false, 0},
        {"en_US.UTF-8", "-", false, 0},
        {"en_US.UTF-8", "x1", false, 0},
        {"en_US.UTF-8", "1e999", false, 0},
        {"en_US.UTF-8", "-1e999", false, 0},
        {"de_DE.UTF-8", "1,5", true, 1.5},
        {"de_DE.UTF-8", "1.5", true, 1},
        {"de_DE.UTF-8", "-0,25e1", true, -2.5},
        {"de_DE.UTF-8", ",", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " '" << c.text << "'");
        LocaleTestScope locale(c.locale);
        // Starts at 42, a value no row reads, so that a failed call can be seen to leave the
        // output untouched.
        double value = 42;
        EXPECT_EQ(c.read, Conversion::StringToDouble(CString(c.text), value));
        EXPECT_EQ(c.read ? c.value : 42, value);
        // IsStringDouble agrees with StringToDouble, so it too accepts text with trailing
        // characters, such as "2.5xyz".
        EXPECT_EQ(c.read, Conversion::IsStringDouble(CString(c.text)));
    }
}

TEST_F(CktStringConversionUtilitiesTest, CStringToLongIntegerReadsTheLeadingInteger)
{
    EXPECT_EQ(-42, CStringToLongInteger(CString("  -42x")));
    // Text without a number gives 0, just as "0" would, so the result does not reveal a failure.
    EXPECT_EQ(0, CStringToLongInteger(CString("x")));
    EXPECT_EQ(0, CStringToLongInteger(CString("")));
    // The fraction is dropped, not rounded.
    EXPECT_EQ(12, CStringToLongInteger(CString("12.9")));
}

// The exponent is applied by moving digits across the separator, without computing. For
// "1.2345e2", two digits move left, giving "123" and "45". For "5e-3", the 5 moves right behind
// two zeros, giving "005", and the emptied integer part becomes "0". Without an exponent, ".5"
// keeps an empty integer part.
TEST_F(CktStringConversionUtilitiesTest, SplitNumberStringMovesDigitsByTheExponent)
{
    const struct {
        const char* text;
        const char* integerDigits;
        const char* fractionDigits;
        bool negative;
    } cases[] = {
        {"1234567.891", "1234567", "891", false},
        {"  -2.50 ", "2", "50", true},
        {"+7", "7", "", false},
        {"0.5", "0", "5", false},
        {".5", "", "5", false},
        {"3.", "3", "", false},
        {"1.5e3", "1500", "", false},
        {"1.25E2", "125", "", false},
        {"1.2345e2", "123", "45", false},
        {"123e-1", "12", "3", false},
        {"5e-3", "0", "005", false},
        {"-12.5e-2", "0", "125", true},
        {"1e+2", "100", "", false},
        {"1.5e", "1", "5", false},
        {"7e0", "7", "", false},
        {"2.5e-1E3", "0", "25", false},  // the first 'e' starts the exponent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConversionSplit split = ConversionSplitOf(c.text);
        EXPECT_EQ(CString(c.integerDigits), split.integerDigits);
        EXPECT_EQ(CString(c.fractionDigits), split.fractionDigits);
        EXPECT_EQ(c.negative, split.negative);
    }
}

TEST_F(CktStringConversionUtilitiesTest, SplitNumberStringOnlyAssignsItsOutputs)
{
    CString integerDigits("old");
    CString fractionDigits("old");
    bool negative = true;
    // Blank text returns before any output is written, so even the sign keeps its old value.
    Conversion::SplitNumberString(CString("  "), integerDigits, fractionDigits, negative);
    EXPECT_EQ(CString("old"), integerDigits);
    EXPECT_EQ(CString("old"), fractionDigits);
    EXPECT_TRUE(negative);

    // Without fraction digits the fraction output keeps what it held.
    Conversion::SplitNumberString(CString("12"), integerDigits, fractionDigits, negative);
    EXPECT_EQ(CString("12"), integerDigits);
    EXPECT_EQ(CString("old"), fractionDigits);
    // The sign, unlike the fraction, is written whenever there is a number.
    EXPECT_FALSE(negative);
}

TEST_F(CktStringConversionUtilitiesTest, SplitNumberStringUsesTheLocaleSeparator)
{
    LocaleTestScope german("de_DE.UTF-8");
    ConversionSplit split = ConversionSplitOf("-1,25e1");
    EXPECT_EQ(CString("12"), split.integerDigits);
    EXPECT_EQ(CString("5"), split.fractionDigits);
    EXPECT_TRUE(split.negative);
    // A '.' is no separator here.
    split = ConversionSplitOf("1.25");
    // The dot is not recognised and stays among the integer digits, so callers must pass text in
    // the current locale.
    EXPECT_EQ(CString("1.25"), split.integerDigits);
    EXPECT_EQ(CString(""), split.fractionDigits);
}

TEST_F(CktStringConversionUtilitiesTest, SplitNumberStringBoundsHugeExponents)
{
    // The exponent is held to 1024 either way, or this short text would ask for two billion zeros.
    // The 1 and 1024 zeros make 1025 digits.
    ConversionSplit large = ConversionSplitOf("1e2000000000");
    EXPECT_EQ(1025, large.integerDigits.GetLength());
    ConversionSplit small = ConversionSplitOf("1e-2000000000");
    EXPECT_EQ(CString("0"), small.integerDigits);
    // Here the 1 itself moves into the fraction as its last digit, after 1023 zeros.
    EXPECT_EQ(1024, small.fractionDigits.GetLength());
    // The exponents a double can have are not cut.
    EXPECT_EQ(309, ConversionSplitOf("1e308").integerDigits.GetLength());
    EXPECT_EQ(324, ConversionSplitOf("5e-324").fractionDigits.GetLength());
}

// Brings the fraction to the wanted length: longer text is cut, so "999" becomes "99" and never
// carries into the integer part, and shorter text is filled with zeros. A count of zero or less
// empties it.
TEST_F(CktStringConversionUtilitiesTest, FormatDecimalDigitsCutsAndPads)
{
    const struct {
        const char* digits;
        int count;
        const char* result;
    } cases[] = {
        {"891", 2, "89"}, {"999", 2, "99"}, {"5", 3, "500"}, {"", 2, "00"}, {"12", 0, ""},
        {"5", -2, ""},    {"12", 2, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " " << c.count);
        CString digits(c.digits);
        Conversion::FormatDecimalDigits(digits, c.count);
        EXPECT_EQ(CString(c.result), digits);
    }
    CString digits("5");
    // Padding has an upper limit: a request for 40 digits gets fewer, so the length of the result
    // may not match the count.
    Conversion::FormatDecimalDigits(digits, 40);
    EXPECT_EQ(CString("500000000000000000000000000000"), digits);
}

// Groups are counted from the right, so the first one may be short: "12345678901" starts with
// "12". Exactly three digits get no separator. The input is bare digits, without sign or fraction.
TEST_F(CktStringConversionUtilitiesTest, Format1000SeparatorGroupsByThree)
{
    const struct {
        const char* locale;
        const char* digits;
        const char* result;
    } cases[] = {
        {"en_US.UTF-8", "", ""},
        {"en_US.UTF-8", "123", "123"},
        {"en_US.UTF-8", "1234", "1,234"},
        {"en_US.UTF-8", "123456", "123,456"},
        {"en_US.UTF-8", "1234567", "1,234,567"},
        {"en_US.UTF-8", "12345678901", "12,345,678,901"},
        {"de_DE.UTF-8", "1234567", "1.234.567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.digits);
        LocaleTestScope locale(c.locale);
        CString digits(c.digits);
        Conversion::Format1000Separator(digits);
        EXPECT_EQ(CString(c.result), digits);
    }
}

TEST_F(CktStringConversionUtilitiesTest, FormatNegativeNumberMarksByRepresentation)
{
    const struct {
        int representation;
        const char* result;
    } cases[] = {{0, "5"}, {1, "-5"}, {2, "5"}, {3, "(5)"}, {4, "(5)"}, {5, "5"}, {-1, "5"}};
    // 1 puts a minus in front, and 3 and 4 both use parentheses. 0, 2 and values outside the
    // enumeration leave the text without a mark, so the reader cannot tell that it was negative.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.representation);
        CString text("5");
        Conversion::FormatNegativeNumber(text, static_cast<Conversion::NegativeNumberRepresentation>(c.representation));
        EXPECT_EQ(CString(c.result), text);
    }
}

TEST_F(CktStringConversionUtilitiesTest, FormatPositiveCurrencyLayouts)
{
    // Layouts 0 to 3 differ in the side of the symbol and in the space. Other numbers, including
    // the -1 below, fall back to layout 0.
    const char* results[] = {"$5", "5$", "$ 5", "5 $", "$5", "$5"};
    for (int format = 0; format < 6; ++format) {
        SCOPED_TRACE(format);
        CString text("5");
        Conversion::FormatPositiveCurrency(text, format, CString("$"));
        EXPECT_EQ(CString(results[format]), text);
    }
    CString text("5");
    Conversion::FormatPositiveCurrency(text, -1, CString("$"));
    EXPECT_EQ(CString("$5"), text);
}

TEST_F(CktStringConversionUtilitiesTest, FormatNegativeCurrencyLayouts)
{
    // The second column holds the text for a minus sign, the third the one for parentheses. They
    // differ only for layouts 0, 4, 14 and 15; the others keep their minus even when parentheses
    // are asked for. Numbers past 15 act like layout 0 with a minus.
    const struct {
        int format;
        const char* minus;
        const char* parentheses;
    } cases[] = {
        {0, "-$5", "($5)"},   {1, "-$5", "-$5"},    {2, "$-5", "$-5"},     {3, "$5-", "$5-"},
        {4, "-5$", "(5$)"},   {5, "-5$", "-5$"},    {6, "5-$", "5-$"},     {7, "5$-", "5$-"},
        {8, "-5 $", "-5 $"},  {9, "-$ 5", "-$ 5"},  {10, "5 $-", "5 $-"},  {11, "$ 5-", "$ 5-"},
        {12, "$ -5", "$ -5"}, {13, "5- $", "5- $"}, {14, "-$ 5", "($ 5)"}, {15, "-5 $", "(5 $)"},
        {16, "-$5", "-$5"},   {99, "-$5", "-$5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        for (int representation : {1, 3, 4, 0, 2}) {
            SCOPED_TRACE(representation);
            CString text("5");
            Conversion::FormatNegativeCurrency(text, static_cast<Conversion::NegativeNumberRepresentation>(representation),
                                               c.format, CString("$"));
            // Representations 0 and 2 expect the bare "5": neither the mark nor the currency
            // symbol is added.
            const char* expected = representation == 1 ? c.minus : representation >= 3 ? c.parentheses : "5";
            EXPECT_EQ(CString(expected), text);
        }
    }
    // A symbol holding the layout letters is put in whole.
    CString text("5");
    // N and S in the symbol must not be taken for the layout's own places, or the amount would be
    // put into the middle of it.
    Conversion::FormatNegativeCurrency(text, Conversion::kNegativeNumberMinusSign, 9, CString("NS"));
    EXPECT_EQ(CString("-NS 5"), text);
}

// Runs the whole chain: "1234567.891" is split into "1234567" and "891", the fraction is cut to
// "89" and the integer part is grouped. "0.999" gives "0.99", as nothing is rounded. The sign
// comes from the text, not from the digits left, so "-0.001" with two decimals is "-0.00". Empty
// text stays empty.
TEST_F(CktStringConversionUtilitiesTest, DoubleStringToFormattedNumber)
{
    const struct {
        const char* locale;
        const char* text;
        bool thousands;
        int decimals;
        int representation;
        const char* result;
    } cases[] = {
        {"en_US.UTF-8", "1234567.891", true, 2, 1, "1,234,567.89"},
        {"en_US.UTF-8", "1234567.891", false, 2, 1, "1234567.89"},
        {"en_US.UTF-8", "0.999", false, 2, 1, "0.99"},
        {"en_US.UTF-8", "1.5e3", false, 0, 1, "1500"},
        {"en_US.UTF-8", "1.5e3", true, 2, 1, "1,500.00"},
        {"en_US.UTF-8", "123e-1", false, 1, 1, "12.3"},
        {"en_US.UTF-8", "5e-3", false, 3, 1, "0.005"},
        {"en_US.UTF-8", "-1234.5", true, 1, 1, "-1,234.5"},
        {"en_US.UTF-8", "-1234.5", true, 1, 3, "(1,234.5)"},
        {"en_US.UTF-8", "-1234.5", true, 1, 2, "1,234.5"},
        {"en_US.UTF-8", "-0.001", false, 2, 1, "-0.00"},
        {"en_US.UTF-8", "", true, 2, 1, ""},
        {"de_DE.UTF-8", "1234567,891", true, 2, 1, "1.234.567,89"},
        {"de_DE.UTF-8", "-1,5e3", true, 1, 1, "-1.500,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.text << " " << c.decimals);
        LocaleTestScope locale(c.locale);
        EXPECT_EQ(CString(c.result),
                  Conversion::DoubleStringToFormattedNumber(
                      CString(c.text), c.thousands, c.decimals,
                      static_cast<Conversion::NegativeNumberRepresentation>(c.representation)));
    }
}

// The same steps with a currency layout at the end, and always with grouping. Decimals are cut
// here too: "1234.5" with none is "$1,234". A negative amount under representation 2 loses its
// sign and also its symbol.
TEST_F(CktStringConversionUtilitiesTest, DoubleStringToFormattedCurrency)
{
    const struct {
        const char* locale;
        const char* text;
        const char* symbol;
        int decimals;
        int positiveFormat;
        int negativeFormat;
        int representation;
        const char* result;
    } cases[] = {
        {"en_US.UTF-8", "-3", "$", 0, 0, 0, 3, "($3)"},
        {"en_US.UTF-8", "-3", "$", 0, 0, 0, 1, "-$3"},
        {"en_US.UTF-8", "1234.5", "$", 2, 2, 0, 1, "$ 1,234.50"},
        {"en_US.UTF-8", "1234.5", "$", 0, 0, 0, 1, "$1,234"},
        {"en_US.UTF-8", "-1234.5", "EUR", 2, 0, 8, 1, "-1,234.50 EUR"},
        {"en_US.UTF-8", "-1234.5", "$", 2, 0, 8, 2, "1,234.50"},
        {"en_US.UTF-8", "", "$", 2, 0, 0, 1, ""},
        {"de_DE.UTF-8", "1234,5", "\xE2\x82\xAC", 2, 3, 0, 1, "1.234,50 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.text);
        LocaleTestScope locale(c.locale);
        EXPECT_EQ(CString(c.result),
                  Conversion::DoubleStringToFormattedCurrency(
                      CString(c.text), CString(c.symbol), c.decimals, c.positiveFormat, c.negativeFormat,
                      static_cast<Conversion::NegativeNumberRepresentation>(c.representation)));
    }
}

// Multiplies by 100 by moving the digits two places, so no binary rounding enters: "0.125" becomes
// "12.5". With an exponent the two moves add up: "-1,25e-3" is -0,125 percent, cut to "-0,12%".
TEST_F(CktStringConversionUtilitiesTest, DoubleStringToFormattedPercentage)
{
    const struct {
        const char* locale;
        const char* text;
        int decimals;
        const char* result;
    } cases[] = {
        {"en_US.UTF-8", "0.125", 1, "12.5%"},
        {"en_US.UTF-8", "0", 0, "0%"},
        {"en_US.UTF-8", "-0.5", 0, "-50%"},
        {"en_US.UTF-8", "1.5", 0, "150%"},
        {"en_US.UTF-8", "12", 2, "1200.00%"},
        {"en_US.UTF-8", "0.0005", 2, "0.05%"},
        {"en_US.UTF-8", "2.5e-3", 1, "0.2%"},   // cut, not rounded
        {"en_US.UTF-8", "12345.6", 0, "1234560%"},  // no grouping
        {"en_US.UTF-8", "1e2", 0, "10000%"},
        {"en_US.UTF-8", "", 2, ""},
        {"de_DE.UTF-8", "0,125", 1, "12,5%"},
        {"de_DE.UTF-8", "-1,25e-3", 2, "-0,12%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.text << " " << c.decimals);
        LocaleTestScope locale(c.locale);
        EXPECT_EQ(CString(c.result), Conversion::DoubleStringToFormattedPercentage(CString(c.text), c.decimals));
    }
}

// The formatters must take the exponent form that DoubleToString writes for large and small
// values: "1.5e+20" is spread out to 21 digits, and "1e-12" with 13 decimals to eleven zeros, the
// 1 and one padded zero.
TEST_F(CktStringConversionUtilitiesTest, DoubleToStringFeedsTheFormatters)
{
    EXPECT_EQ(CString("-1,234,567.50"),
              Conversion::DoubleStringToFormattedNumber(Conversion::DoubleToString(-1234567.5), true, 2,
                                                        Conversion::kNegativeNumberMinusSign));
    EXPECT_EQ(CString("150,000,000,000,000,000,000"),
              Conversion::DoubleStringToFormattedNumber(Conversion::DoubleToString(1.5e20), true, 0,
                                                        Conversion::kNegativeNumberMinusSign));
    EXPECT_EQ(CString("0.0000000000010"),
              Conversion::DoubleStringToFormattedNumber(Conversion::DoubleToString(1e-12), false, 13,
                                                        Conversion::kNegativeNumberMinusSign));
}

TEST_F(CktStringConversionUtilitiesTest, ConversionsIgnoreTheCLibraryLocale)
{
    // The C library in German, the user's locale English: only the latter counts.
    LocaleTestScope cLibrary;
    // Changes the C library alone; the user's locale is still the fixture's English. A conversion
    // that relied on the C library would write a comma here, or stop reading at the dot.
    ASSERT_TRUE(cLibrary.SetCLocale("de_DE.UTF-8"));
    EXPECT_EQ(CString("2.5"), Conversion::DoubleToString(2.5));
    EXPECT_EQ(CString("-1234567.5"), Conversion::DoubleToString(-1234567.5));
    EXPECT_EQ(CString("1.5e+20"), Conversion::DoubleToString(1.5e20));
    double value = 0;
    EXPECT_TRUE(Conversion::StringToDouble(CString("2.5"), value));
    EXPECT_EQ(2.5, value);
    EXPECT_EQ(-42, CStringToLongInteger(CString("-42")));

    // Both in German: the locale's comma, written and read.
    LocaleTestScope german("de_DE.UTF-8", true);
    ASSERT_TRUE(german.CLocaleSet());
    EXPECT_EQ(CString("2,5"), Conversion::DoubleToString(2.5));
    EXPECT_EQ(CString("0,123456789"), Conversion::DoubleToString(0.123456789));
    EXPECT_TRUE(Conversion::StringToDouble(CString("2,5"), value));
    EXPECT_EQ(2.5, value);
    // Reads a sign, the locale's comma and an exponent in one text, the form DoubleToString gives
    // such a value.
    EXPECT_TRUE(Conversion::StringToDouble(CString("-1,5e+20"), value));
    EXPECT_EQ(-1.5e20, value);
}
