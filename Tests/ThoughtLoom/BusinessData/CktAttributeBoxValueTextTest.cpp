/*
 * Checks the text an attribute shows for each value format, including missing values, bounds,
 * masks and the order in which definitions, stored formats and defaults apply. Most cases add a
 * fresh attribute to one shared root group, let a small function fill its value and compare the
 * display text. The locale tests switch the locale around the same calls. Dates need a separate
 * process for each locale, because their formatters are made once and then kept.
 */
#include "ApplicationTestSupport.h"
#include "AttributeBoxTestBuilder.h"

#include "CTime.h"
#include "CktApplication.h"
#include "CktAttribute.h"
#include "CktAttributeBoxDataContainerDefinition.h"
#include "CktAttributeDefinition.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktCurrencyFormat.h"
#include "CktDateUtilities.h"
#include "CktDisplayTimeText.h"
#include "CktDocument.h"
#include "CktIntegerFormat.h"
#include "CktMaskedFieldFormat.h"
#include "CktPercentageFormat.h"
#include "EktAttributeDataValueFormat.h"
#include "../../TlUtilities/LocaleTestScope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace ThoughtLoomTest {
namespace AttributeBoxValueTextTest {

using Definition = CktAttributeBoxDataContainerDefinition;
using V = CktAttributeValue;

// The fixture owns the document, as MakeMapDocument leaves deleting it to the caller. The root
// group belongs to that document's central topic, so it must not be used after the document is
// gone.
class CktAttributeBoxValueTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
        m_document.reset(MakeMapDocument());
        m_root = MakeAttributeBox(CentralTopic(m_document.get()));
    }

    // Each call adds a new attribute, so cases cannot affect each other although they share the
    // group. No definition is passed, which leaves only the stored value, its stored format and
    // the defaults to decide the text.
    std::string Shown(int32_t format, const std::function<void(CktAttributeValue*)>& fill)
    {
        CktAttribute* attribute = AddAttribute(m_root, "a", format);
        fill(attribute->GetAttributeValue());
        return Definition::GetDisplayText(attribute, nullptr).GetUTF8();
    }

    std::unique_ptr<CktDocument> m_document;
    CktAttributeGroup* m_root = nullptr;
};

TEST_F(CktAttributeBoxValueTextTest, EachFormatShowsItsText)
{

    // The fill function always receives an existing value object. The cases "without a value"
    // therefore test a value with nothing stored in it, not an attribute that lacks one; that is
    // tested separately with the bare attribute.
    struct Case {
        const char* what;
        int32_t format;
        std::function<void(V*)> fill;
        const char* shown;
    };
    const Case cases[] = {
        {"text", kAttributeDataValueFormatText, [](V* v) { v->SetText(CString("plain")); }, "plain"},
        {"no format is text", 0, [](V* v) { v->SetText(CString("plain")); }, "plain"},
        {"list", kAttributeDataValueFormatList, [](V* v) { v->SetText(CString("second")); }, "second"},
        {"file link", kAttributeDataValueFormatFileLink, [](V* v) { v->SetText(CString("/tmp/a.txt")); }, "/tmp/a.txt"},
        {"custom", kAttributeDataValueFormatCustom, [](V* v) { v->SetText(CString("x")); }, "x"},
        {"currency", kAttributeDataValueFormatCurrency, [](V* v) { v->SetNumber(1234.5); }, "$1,234.50"},
        {"currency with its format", kAttributeDataValueFormatCurrency,
         [](V* v) {
             // 12.125 with one decimal place becomes 12.1, and the chosen representation puts a
             // space and the symbol after the number.
             v->SetNumber(12.125);
             v->GetCurrencyFormat()->SetCurrencySymbol(CString("EUR"));
             v->GetCurrencyFormat()->SetDecimalPlaces(1);
             v->GetCurrencyFormat()->SetPositiveCurrencyFormat(kPositiveCurrencyRepresentationNumberSpaceSymbol);
         },
         "12.1 EUR"},
        {"currency without a number", kAttributeDataValueFormatCurrency, [](V* v) { v->SetText(CString("12")); }, ""},
        {"percentage", kAttributeDataValueFormatPercentage, [](V* v) { v->SetNumber(0.25); }, "25.00%"},
        {"percentage with its places", kAttributeDataValueFormatPercentage,
         [](V* v) {
             // The stored number is a fraction, so 0.5 shows as 50. With zero places the decimal
             // separator goes too, unlike the default of two places that shows 0.25 as 25.00%.
             v->SetNumber(0.5);
             v->GetPercentageFormat()->SetDecimalPlaces(0);
         },
         "50%"},
        {"percentage without a number", kAttributeDataValueFormatPercentage, [](V*) {}, ""},
        {"red", kAttributeDataValueFormatColor, [](V* v) { v->SetColor(0xFFFF0000); }, "ff0000"},
        {"blue keeps its zeros", kAttributeDataValueFormatColor, [](V* v) { v->SetColor(0xFF0000FF); }, "0000ff"},
        {"black", kAttributeDataValueFormatColor, [](V* v) { v->SetColor(0xFF000000); }, "000000"},
        {"no colour is black", kAttributeDataValueFormatColor, [](V*) {}, "000000"},
        {"integer", kAttributeDataValueFormatInteger, [](V* v) { v->SetInteger(42); }, "42"},
        {"integer above its maximum", kAttributeDataValueFormatInteger,
         [](V* v) {
             // 150 lies above the maximum of 100, so the bound is shown in its place.
             v->SetInteger(150);
             v->GetIntegerFormat()->SetMinInt(0);
             v->GetIntegerFormat()->SetMaxInt(100);
         },
         "100"},
        {"negative integer below a negative minimum", kAttributeDataValueFormatInteger,
         [](V* v) {
             // Negative integers are passed as unsigned 32-bit numbers: -50 goes in as 4294967246
             // and -10 as 4294967286. Value and bounds must be compared as signed, or the minimum
             // would seem larger than the maximum of 10 and the result would not be -10.
             v->SetInteger(uint32_t(-50));
             v->GetIntegerFormat()->SetMinInt(uint32_t(-10));
             v->GetIntegerFormat()->SetMaxInt(10);
         },
         "-10"},
        {"negative integer inside its bounds", kAttributeDataValueFormatInteger,
         [](V* v) {
             // Only a minimum is stored here. -5 lies above -10, and the default maximum is far
             // higher, so the value is shown unchanged.
             v->SetInteger(uint32_t(-5));
             v->GetIntegerFormat()->SetMinInt(uint32_t(-10));
         },
         "-5"},
        {"bounds that contradict each other limit nothing", kAttributeDataValueFormatInteger,
         [](V* v) {
             // 4294967295 reads as -1 when signed, which puts the maximum below the minimum of 1.
             // Neither bound is then applied; clamping would have shown 1 or -1 and not 7.
             v->SetInteger(7);
             v->GetIntegerFormat()->SetMinInt(1);
             v->GetIntegerFormat()->SetMaxInt(4294967295u);
         },
         "7"},
        {"integer without a value", kAttributeDataValueFormatInteger, [](V* v) { v->GetIntegerFormat()->SetMaxInt(100); }, ""},
        {"multi-line text", kAttributeDataValueFormatMultiLineText, [](V* v) { v->SetText(CString("a\r\nb")); }, "a"},
        {"multi-line text with a line feed", kAttributeDataValueFormatMultiLineText, [](V* v) { v->SetText(CString("one\ntwo")); },
         "one"},
        {"true", kAttributeDataValueFormatBoolean, [](V* v) { v->SetInteger(1); }, "Yes"},
        {"false", kAttributeDataValueFormatBoolean, [](V* v) { v->SetInteger(0); }, "No"},
        {"boolean without a value", kAttributeDataValueFormatBoolean, [](V*) {}, ""},
        {"real", kAttributeDataValueFormatReal, [](V* v) { v->SetNumber(-1234567.89); }, "-1234567.89"},
        {"real without a number", kAttributeDataValueFormatReal, [](V* v) { v->SetText(CString("1")); }, ""},
        {"masked field", kAttributeDataValueFormatMaskedField,
         [](V* v) {
             // The text covers the first two positions. The third has a D in the mask but no
             // character left in the text, so it is filled with 0.
             v->SetText(CString("12"));
             v->GetMaskedFieldFormat()->SetMask(CString("DDD"));
             v->GetMaskedFieldFormat()->SetLiteral(CString("___"));
         },
         "120"},
        // The text's characters stand at the positions of the literal's.
        {"masked field with a literal character", kAttributeDataValueFormatMaskedField,
         [](V* v) {
             // Position 0 belongs to the bracket, so the "1" standing there is lost. The "2" at
             // position 1 is shown, positions 2 and 3 are filled with 0, and the closing bracket
             // comes from the literal.
             v->SetText(CString("12"));
             v->GetMaskedFieldFormat()->SetMask(CString("(DDD)"));
             v->GetMaskedFieldFormat()->SetLiteral(CString("(___)"));
         },
         "(200)"},
        {"masked field shorter than its literal", kAttributeDataValueFormatMaskedField,
         [](V* v) {
             // The literal sets the length of six. All four characters of the text are shown, even
             // those past the end of the mask, and the last two positions become spaces, not
             // zeros, because the mask has no D there.
             v->SetText(CString("1234"));
             v->GetMaskedFieldFormat()->SetMask(CString("DD"));
             v->GetMaskedFieldFormat()->SetLiteral(CString("______"));
         },
         "1234  "},
        {"masked field without a mask", kAttributeDataValueFormatMaskedField, [](V* v) { v->SetText(CString("raw")); }, "raw"},
        {"a format outside the list", 99, [](V* v) { v->SetText(CString("hidden")); }, ""},
        {"date without a value", kAttributeDataValueFormatDate, [](V*) {}, ""},
        {"time without a value", kAttributeDataValueFormatTime, [](V*) {}, ""},
    };
    // The case's description is added to a failure, since all cases run in this one loop.
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, Shown(c.format, c.fill)) << c.what;
}

TEST_F(CktAttributeBoxValueTextTest, DatesAndTimesShowTheirParts)
{
    const CTime when(2026, 3, 14, 15, 9, 26, -1);
    const auto with = [&](V* v) { v->SetDateTime(when); };
    // The expected texts come from the same helpers the program offers, not from literals. They
    // are checked for being non-empty first, as two empty strings would compare equal and prove
    // nothing.
    const std::string date = CktDateUtilities::ShortDateString(when).GetUTF8();
    const std::string time = CktDisplayTimeText::ShortTime(when).GetUTF8();
    ASSERT_FALSE(date.empty());
    ASSERT_FALSE(time.empty());
    // The 3 shows that the hour 15 is written in twelve-hour form; "15:09" does not contain one.
    EXPECT_NE(std::string::npos, time.find("3")) << time;
    EXPECT_EQ(date, Shown(kAttributeDataValueFormatDate, with));
    EXPECT_EQ(time, Shown(kAttributeDataValueFormatTime, with));
    EXPECT_EQ(date + " " + time, Shown(kAttributeDataValueFormatDateAndTime, with));
}

TEST_F(CktAttributeBoxValueTextTest, DefinitionsComeBeforeFormatsAndAfterValues)
{
    CktAttribute* attribute = AddAttribute(m_root, "a", kAttributeDataValueFormatInteger);
    attribute->GetAttributeValue()->SetInteger(7);
    attribute->GetAttributeValue()->GetIntegerFormat()->SetMaxInt(5);
    CktAttributeDefinition definition;
    // The stored integer is 7 and the stored maximum 5. With the definition the result is 6,
    // without it 5; a result of 1 would mean that the default had replaced the stored value.
    definition.m_maxInteger = 6;
    definition.m_integer = 1;
    definition.m_text = CString("default");
    // The definition's bound wins over the stored one; the stored value over the default.
    EXPECT_EQ("6", Definition::GetDisplayText(attribute, &definition).GetUTF8());
    EXPECT_EQ("5", Definition::GetDisplayText(attribute, nullptr).GetUTF8());
    // The attribute holds an integer but no text, so the definition's default text is used.
    EXPECT_EQ("default", Definition::GetText(attribute, &definition).GetUTF8());
    // Without an attribute the defaults answer.
    EXPECT_EQ(kAttributeDataValueFormatText, Definition::GetFormat(nullptr, nullptr));
    EXPECT_EQ("$", Definition::GetCurrencySymbol(nullptr, nullptr).GetUTF8());
    EXPECT_EQ(2, Definition::GetDecimalPlaces(nullptr, nullptr));
    // This is the largest signed 32-bit integer, so a value without any bound is in effect not
    // limited from above.
    EXPECT_EQ(2147483647, Definition::GetMaxInteger(nullptr, nullptr));
    EXPECT_EQ(1, Definition::GetPositiveCurrencyRepresentation(nullptr, nullptr));
    EXPECT_EQ(2, Definition::GetNegativeCurrencyRepresentation(nullptr, nullptr));
    // Reading never makes a value or a format.
    CktAttribute* bare = AddAttribute(m_root, "bare");
    // The attribute was added without a format, because storing one would already have created its
    // value. The text is read first, so that the check after it would notice a value made by
    // reading.
    EXPECT_EQ("", Definition::GetDisplayText(bare, nullptr).GetUTF8());
    EXPECT_FALSE(bare->HasAttributeValue());
}

// Numbers read the user's locale at each call: its separators and grouping.
TEST_F(CktAttributeBoxValueTextTest, NumbersShowInTheUsersLocale)
{
    struct Case {
        const char* locale;
        const char* currency;
        const char* percentage;
        const char* real;
    };
    // The dollar sign stays in front in both locales, as it comes from the currency defaults. Only
    // the separators follow the locale.
    const Case cases[] = {
        {"en_US.UTF-8", "$1,234.50", "12.50%", "-1234.5"},
        {"de_DE.UTF-8", "$1.234,50", "12,50%", "-1234,5"},
    };
    for (const Case& c : cases) {
        // The scope lives for one pass of the loop, so one locale ends before the next begins.
        LocaleTestScope locale(c.locale);
        EXPECT_EQ(c.currency, Shown(kAttributeDataValueFormatCurrency, [](V* v) { v->SetNumber(1234.5); })) << c.locale;
        EXPECT_EQ(c.percentage, Shown(kAttributeDataValueFormatPercentage, [](V* v) { v->SetNumber(0.125); })) << c.locale;
        EXPECT_EQ(c.real, Shown(kAttributeDataValueFormatReal, [](V* v) { v->SetNumber(-1234.5); })) << c.locale;
    }
}

// The date, time and date-and-time texts written to the error stream, then the process ends.
void AttributeBoxWriteDateTextsAndExit(CktAttributeGroup* root)
{
    const CTime when(2026, 3, 14, 15, 9, 26, -1);
    // The three texts go on one line, each in square brackets, so that a single pattern can check
    // them all and see where each one ends.
    std::string line;
    for (int32_t format : {kAttributeDataValueFormatDate, kAttributeDataValueFormatTime, kAttributeDataValueFormatDateAndTime}) {
        CktAttribute* attribute = AddAttribute(root, "when", format);
        attribute->GetAttributeValue()->SetDateTime(when);
        line += "[" + Definition::GetDisplayText(attribute, nullptr).GetUTF8() + "]";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    // _exit flushes no streams and runs no exit handlers or static destructors. The text is
    // therefore flushed by hand, and the child ends without shutting down the application.
    std::fflush(stderr);
    _exit(0);
}

// Dates and times in the locale the program runs in. The date formatters are made once a
// process, so each locale is shown by a process of its own.
TEST_F(CktAttributeBoxValueTextTest, DatesAndTimesShowInTheUsersLocale)
{
    // In this style the child starts the test program afresh instead of continuing from a fork, so
    // it does not inherit date formatters that an earlier test has already made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* locale;
        const char* shown;  // date, time, date and time
    };
    // These are regular expressions, hence the escaped brackets and dots. The ".*" before PM
    // accepts whatever kind of space the locale data puts there.
    const Case cases[] = {
        {"en_US.UTF-8", "\\[3/14/26\\]\\[3:09.*PM\\]\\[3/14/26 3:09.*PM\\]"},
        {"de_DE.UTF-8", "\\[14\\.03\\.26\\]\\[15:09\\]\\[14\\.03\\.26 15:09\\]"},
    };
    for (const Case& c : cases) {
        // The child runs this test body again up to its own death test, so it passes through these
        // lines too and gets its locale and time zone from them before the first date is
        // formatted.
        LocaleTestScope locale(c.locale);
        locale.SetEnv("TZ", "UTC");
        EXPECT_EXIT(AttributeBoxWriteDateTextsAndExit(m_root), ::testing::ExitedWithCode(0), c.shown) << c.locale;
    }
}

}  // namespace AttributeBoxValueTextTest
}  // namespace ThoughtLoomTest
