/*
 * Checks the date texts made for fixed instants, for an illegal time and for today, and that the
 * time-of-day functions give empty texts. The fixture sets language and zone through the
 * environment before each test body, because the formatters keep what they found at their first
 * use. The expected texts are therefore American and in UTC in whatever order the tests run.
 */
#include "CString.h"
#include "CTime.h"
#include "CktDateUtilities.h"
#include "LocaleTestScope.h"

#include <gtest/gtest.h>

namespace {

// 2008-02-29 12:00:00 GMT as absolute time.
constexpr double c_dateTestLeapDayNoon = 225979200.0;

}  // namespace

// The formatters are made on the first call, in the locale and zone of that moment: every test
// here sets the same ones.
class CktDateUtilitiesTest : public testing::Test {
protected:
    // This must run before the first call to a formatter in the process; a formatter made earlier
    // would keep another zone or language for all the tests that follow.
    CktDateUtilitiesTest()
    {
        m_environment.SetEnv("LC_ALL", "en_US.UTF-8");
        m_environment.SetEnv("TZ", "UTC");
    }
    LocaleTestScope m_environment;
};

TEST_F(CktDateUtilitiesTest, ShortAndLongDates)
{
    // The constant counts seconds from the start of 2001: 2,615 whole days make 225,936,000, and
    // 43,200 more reach noon.
    const CTime leapDay(c_dateTestLeapDayNoon);
    EXPECT_EQ(CString("2/29/08"), CktDateUtilities::ShortDateString(leapDay));
    EXPECT_EQ(CString("February 29, 2008"), CktDateUtilities::LongDateString(leapDay));
    // Calendar values count from 2001.
    EXPECT_EQ(CString("January 1, 2001"), CktDateUtilities::LongDateString(CTime(0.0)));
    // 43,200 seconds are twelve hours, so this is still the first day.
    EXPECT_EQ(CString("1/1/01"), CktDateUtilities::ShortDateString(CTime(43200.0)));
}

TEST_F(CktDateUtilitiesTest, AnIllegalTimeHasNoText)
{
    EXPECT_EQ(CString(""), CktDateUtilities::ShortDateString(CTime(CTime::IllegalTime)));
    EXPECT_EQ(CString(""), CktDateUtilities::LongDateString(CTime(CTime::IllegalTime)));
}

TEST_F(CktDateUtilitiesTest, ALocaleChangeIsNotSeen)
{
    const CTime leapDay(c_dateTestLeapDayNoon);
    const CString before = CktDateUtilities::LongDateString(leapDay);
    // The call above has already made the long formatter in English, so the switch to German comes
    // too late to change either text.
    LocaleTestScope german("de_DE.UTF-8");
    EXPECT_EQ(before, CktDateUtilities::LongDateString(leapDay));
    EXPECT_EQ(CString("2/29/08"), CktDateUtilities::ShortDateString(leapDay));
}

TEST_F(CktDateUtilitiesTest, CurrentDateIsToday)
{
    // Midnight may pass between the calls, so today's text is taken on both sides and may equal
    // either one.
    const CString before = CktDateUtilities::ShortDateString(CTime::GetCurrentTime());
    const CString current = CktDateUtilities::CurrentShortDateString();
    const CString after = CktDateUtilities::ShortDateString(CTime::GetCurrentTime());
    EXPECT_FALSE(current.IsEmpty());
    EXPECT_TRUE(current == before || current == after) << current;
}

TEST_F(CktDateUtilitiesTest, TimeTextsAreEmpty)
{
    EXPECT_TRUE(CktDateUtilities::ShortTimeString(CTime(c_dateTestLeapDayNoon)).IsEmpty());
    EXPECT_TRUE(CktDateUtilities::CurrentShortTimeString().IsEmpty());
    EXPECT_TRUE(CktDateUtilities::ShortTimeFormat().IsEmpty());
    CktDateUtilities::InitNullDate();
    EXPECT_EQ(CString("2/29/08"), CktDateUtilities::ShortDateString(CTime(c_dateTestLeapDayNoon)));
}
