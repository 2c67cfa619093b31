/*
 * Checks the conversion between stored values and the text a user sees or types. Lengths are held
 * in millimetres whatever unit is shown, and reminders are held in whole seconds. The tables run
 * each formatter in both directions, including text that must be refused and values that must be
 * held at a limit. One test drives a measurement field, whose binding callback receives the values
 * that come out of stepping and typing.
 */
#include "CString.h"
#include "CTime.h"
#include "OktMeasurementField.h"
#include "OktMeasurementFormatter.h"
#include "OktNumberFormatter.h"
#include "OktReminderFormatter.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ThoughtLoomTest {

// Fixes the locale for each test, because the expected decimal and grouping marks depend on it. As
// a member, the setting is in place before the test body starts and lasts until it ends.
class OktFormattersTest : public ::testing::Test {
protected:
    static std::string Utf8(const CString& text) { return text.GetUTF8(); }

    ScopedEnvironment m_locale {"LC_ALL", "en_US.UTF-8"};
};

TEST_F(OktFormattersTest, MeasurementsAreShownInTheUnitWithItsSuffix)
{
    // Units 0, 1 and 2 are millimetres, centimetres and inches, with one, two and two decimals.
    // For example 76.2 mm in unit 2 is 76.2 / 25.4 = 3.00 in. The editing text is the same number
    // without the suffix.
    const struct {
        int32_t units;
        float millimetres;
        const char* shown;
        const char* editing;
    } cases[] = {
        {0, 25.0f, "25.0 mm", "25.0"},         {1, 25.0f, "2.50 cm", "2.50"},      {2, 25.4f, "1.00 in", "1.00"},
        {0, 0.0f, "0.0 mm", "0.0"},            {1, -12.0f, "-1.20 cm", "-1.20"},   {0, 12345.6f, "12,345.6 mm", "12,345.6"},
        {2, 76.2f, "3.00 in", "3.00"},
    };
    for (const auto& c : cases) {
        OktMeasurementFormatter formatter;
        formatter.SetUnits(c.units);
        EXPECT_EQ(c.shown, Utf8(formatter.StringForValue(c.millimetres))) << c.units << " " << c.millimetres;
        EXPECT_EQ(c.editing, Utf8(formatter.EditingStringForValue(c.millimetres))) << c.units << " " << c.millimetres;
    }
    // Units out of range change nothing; a plain formatter shows millimetres without a suffix.
    OktMeasurementFormatter formatter;
    EXPECT_EQ("25.0", Utf8(formatter.StringForValue(25.0f)));
    formatter.SetUnits(1);
    // Neither 5 nor -1 is a known unit, so the centimetres set just before stay in force.
    formatter.SetUnits(5);
    formatter.SetUnits(-1);
    EXPECT_EQ(1, formatter.GetUnits());
    EXPECT_EQ("2.50 cm", Utf8(formatter.StringForValue(25.0f)));
    // Loading replaces the units set earlier: centimetres become inches here, under the fixture's
    // en_US locale.
    formatter.AwakeFromNib();
    EXPECT_EQ(2, formatter.GetUnits());
}

TEST_F(OktFormattersTest, TypedLengthsAreReadInTheirUnitAndKeptInBounds)
{
    // An empty optional marks text that must be refused. A bare number is scaled by the shown
    // unit, so "3" in inches is 3 * 25.4 = 76.2 mm, while "1 in" gives 25.4 mm even when
    // centimetres are shown.
    const struct {
        int32_t units;
        const char* typed;
        std::optional<float> millimetres;
    } cases[] = {
        // The unit typed wins over the unit shown; spaces and case do not matter.
        {1, "1 in", 25.4f},    {1, "1in", 25.4f},    {1, "1\"", 25.4f},      {0, "2.5 cm", 25.0f},
        {2, "10 MM", 10.0f},   {0, " 7 mm ", 7.0f},  {0, "1,234.5 mm", 1234.5f},
        // Without a unit: the unit shown.
        {2, "3", 76.2f},       {1, "2.5", 25.0f},    {0, "10", 10.0f},       {0, "-3", -3.0f},
        // Not a length.
        {0, "", std::nullopt}, {0, "mm", std::nullopt}, {0, "abc", std::nullopt}, {1, "3 km", std::nullopt},
        {2, "1 in in", std::nullopt},
    };
    for (const auto& c : cases) {
        OktMeasurementFormatter formatter;
        formatter.SetUnits(c.units);
        // A value no case expects, so the check below can tell that refused text leaves the
        // caller's variable alone.
        float value = -999.0f;
        const bool read = formatter.GetValueForString(CString(c.typed), value);
        EXPECT_EQ(c.millimetres.has_value(), read) << c.typed;
        // The optional is read only when it holds a value; a mismatch between the two has already
        // been reported above.
        if (c.millimetres && read) {
            EXPECT_NEAR(*c.millimetres, value, 0.001f) << c.typed;
        }
        if (!read) {
            EXPECT_EQ(-999.0f, value) << c.typed;
        }
    }
    // Bounds hold for a length typed with a unit as well as without.
    OktMeasurementFormatter bounded;
    bounded.SetUnits(1);
    // Bounds are in millimetres, not in the shown unit. With centimetres shown, "10" means 100 mm
    // and is held at 50, and "3 in" is 76.2 mm and is held there too. A length out of bounds is
    // still accepted as input, only moved to the nearest bound.
    bounded.SetMinimum(0.0f);
    bounded.SetMaximum(50.0f);
    const struct {
        const char* typed;
        float millimetres;
    } bounds[] = {{"10", 50.0f}, {"1 in", 25.4f}, {"3 in", 50.0f}, {"-2 mm", 0.0f}, {"4 cm", 40.0f}};
    for (const auto& b : bounds) {
        float value = 0;
        ASSERT_TRUE(bounded.GetValueForString(CString(b.typed), value)) << b.typed;
        EXPECT_NEAR(b.millimetres, value, 0.001f) << b.typed;
    }
}

TEST_F(OktFormattersTest, LengthsFollowTheLocale)
{
    // Overrides the fixture's locale, and is declared before the formatter so that the formatter
    // never sees the English one. The comma is now the decimal mark: "2,5 cm" is 25 mm, and 12345
    // mm shows as 1.234,50 cm.
    ScopedEnvironment german("LC_ALL", "de_DE.UTF-8");
    OktMeasurementFormatter formatter;
    formatter.SetUnits(1);
    EXPECT_EQ("1.234,50 cm", Utf8(formatter.StringForValue(12345.0f)));
    float value = 0;
    ASSERT_TRUE(formatter.GetValueForString(CString("2,5 cm"), value));
    EXPECT_NEAR(25.0f, value, 0.001f);
}

TEST_F(OktFormattersTest, TheStepperMovesOneShownDecimalWithinTheBounds)
{
    OktMeasurementField field;
    float bound = 0;
    // The callback copies each reported value into bound, so the checks below see what the field
    // sends out and not just its text.
    field.Bind([&bound](float value) { bound = value; });
    field.GetFormatter().SetUnits(1);
    field.GetFormatter().SetMaximum(25.15f);
    field.SetValue(25.0f);
    EXPECT_EQ("2.50 cm", Utf8(field.GetText()));
    // Centimetres show two decimals, so one step is 0.01 cm, or 0.1 mm.
    field.StepperAction(1);
    EXPECT_NEAR(25.1f, bound, 0.0001f);
    field.StepperAction(1);
    EXPECT_NEAR(25.15f, bound, 0.0001f) << "held at the maximum";
    // The step down starts from the held value: 25.15 - 0.1 = 25.05, not from the 25.2 that the
    // last step would have reached.
    field.StepperAction(-1);
    EXPECT_NEAR(25.05f, bound, 0.0001f);
    // Inches step by a hundredth of an inch.
    field.GetFormatter().SetUnits(2);
    field.SetValue(25.4f);
    field.StepperAction(-1);
    // One step is 0.254 mm, and 25.4 - 0.254 = 25.146. The maximum of 25.15 is still set, yet the
    // step starts from 25.4; starting from 25.15 would give 24.896.
    EXPECT_NEAR(25.146f, bound, 0.0001f);

    // Typing the same length in another form changes the text but not the value.
    field.GetFormatter().SetUnits(0);
    field.SetValue(10.0f);
    field.BeginEditing();
    field.TextDidChange();
    ASSERT_TRUE(field.EndEditing(CString("10")));
    // The text "10" reads as the same 10 mm already held, so the edit is reported as one the
    // binding cannot see. The next edit, to 11, changes the value and clears that state.
    EXPECT_TRUE(field.HadBindingInvisibleChange());
    field.BeginEditing();
    field.TextDidChange();
    ASSERT_TRUE(field.EndEditing(CString("11")));
    EXPECT_FALSE(field.HadBindingInvisibleChange());
    // Unreadable text makes EndEditing fail, and the bound value stays at the 11 from the previous
    // edit.
    EXPECT_FALSE(field.EndEditing(CString("eleven")));
    EXPECT_NEAR(11.0f, bound, 0.0001f);
}

TEST_F(OktFormattersTest, DigitOnlyFieldsUndoOtherCharacters)
{
    using Range = OktNumberFormatter::Range;
    // A range is a location and a length, so {3, 0} is a caret after the third character and {0,
    // 3} selects three. Text replacing a selection is judged by its last character, so "a5" passes
    // and "4a" does not. At a caret, " 3" is refused for its space although it ends in a digit.
    const struct {
        const char* original;
        Range selection;
        const char* partial;
        Range proposed;
        bool accepted;
    } cases[] = {
        {"123", {3, 0}, "123x", {4, 0}, false},  // a letter typed at the end
        {"123", {1, 0}, "1a23", {2, 0}, false},  // and in the middle
        {"123", {3, 0}, "1234", {4, 0}, true},
        {"123", {0, 3}, "45", {2, 0}, true},     // pasted over a selection: its last character
        {"123", {0, 3}, "a5", {2, 0}, true},
        {"123", {0, 3}, "4a", {2, 0}, false},
        {"123", {3, 0}, "12", {2, 0}, true},     // a deletion
        {"", {0, 0}, "7", {1, 0}, true},
        {"12", {2, 0}, "12 3", {4, 0}, false},   // pasted text with a space
        {"12", {0, 2}, "", {0, 0}, true},        // everything cut
    };
    for (const auto& c : cases) {
        // The call may rewrite both the text and the proposed range, so each case works on copies
        // and the table keeps the values to compare with.
        CString partial(c.partial);
        Range proposed = c.proposed;
        EXPECT_EQ(c.accepted, OktNumberFormatter::IsPartialStringValid(partial, proposed, CString(c.original), c.selection)) << c.partial;
        // A refusal puts the old state back: "123x" with the caret at 4 becomes "123" with the
        // caret at 3.
        EXPECT_EQ(c.accepted ? c.partial : c.original, Utf8(partial)) << c.partial;
        EXPECT_EQ(c.accepted ? c.proposed.location : c.selection.location, proposed.location) << c.partial;
    }
    EXPECT_EQ(0.0, OktNumberFormatter::GetValueForString(CString()));
    EXPECT_EQ(0.0, OktNumberFormatter::GetValueForString(CString("x")));
    EXPECT_EQ(42.0, OktNumberFormatter::GetValueForString(CString("42")));
}

TEST_F(OktFormattersTest, RemindersAreWholeUnitsWithTheirWord)
{
    // The largest unit that fits at least once is used and the remainder is dropped: 5400 seconds
    // is an hour and a half but shows as "1 hour", and 604799, one second short of a week, shows
    // as "6 days". The largest 32-bit value still formats, as 7101 whole weeks.
    const struct {
        uint32_t seconds;
        const char* text;
    } cases[] = {
        {0, "0 minutes"},     {59, "0 minutes"},    {60, "1 minute"},      {5400, "1 hour"},   {7200, "2 hours"},
        {86400, "1 day"},     {604799, "6 days"},   {604800, "1 week"},    {1123200, "1 week"}, {1209600, "2 weeks"},
        {4294967295u, "7101 weeks"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, Utf8(OktReminderFormatter::StringForSeconds(c.seconds))) << c.seconds;
    EXPECT_EQ("2 weeks", Utf8(OktReminderFormatter::StringForNumber(1209600.0)));
    EXPECT_EQ("0 minutes", Utf8(OktReminderFormatter::StringForNumber(-60.0))) << "no negative interval";
    // Text is first read as an interval and then written out in full, so "3 d" becomes 259200
    // seconds and then "3 days". Text that cannot be read shows as zero minutes.
    EXPECT_EQ("3 days", Utf8(OktReminderFormatter::StringForText(CString("3 d"))));
    EXPECT_EQ("0 minutes", Utf8(OktReminderFormatter::StringForText(CString("soon"))));
    EXPECT_EQ("1 hour", Utf8(OktReminderFormatter::StringForDate(CTime(3600.0))));
}

TEST_F(OktFormattersTest, RemindersAreReadFromAnyBeginningOfAUnitWord)
{
    // A number is required and the unit is optional. No unit, or an unknown one, counts as
    // minutes, so "7 x" is 7 * 60 = 420. A minus sign directly before the digits is dropped, but
    // "- 3" is refused. A result too large for 32 bits is held at 4294967295 and does not wrap
    // round.
    const struct {
        const char* text;
        std::optional<uint32_t> seconds;
    } cases[] = {
        {"5", 300},              {"2 h", 7200},          {"3 d", 259200},      {"1 w", 604800},
        {"-10 min", 600},        {"7 x", 420},           {"2 HOURS", 7200},    {"  4days", 345600},
        {"1 minute", 60},        {"1 mi", 60},           {"2 hourly", 7200},   {"1 m", 60},
        {"h", std::nullopt},     {"", std::nullopt},     {"- 3", std::nullopt}, {"99999999999 weeks", 4294967295u},
    };
    for (const auto& c : cases) {
        // Refused text must leave this starting value in place, and value_or below expects the
        // same number, so the two have to be changed together.
        uint32_t seconds = 12345;
        const bool read = OktReminderFormatter::GetSecondsForString(CString(c.text), seconds);
        EXPECT_EQ(c.seconds.has_value(), read) << c.text;
        EXPECT_EQ(c.seconds.value_or(12345), seconds) << c.text;
    }
}

}  // namespace ThoughtLoomTest
