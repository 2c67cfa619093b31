/*
 * Pins down how CTime and CTimeSpan turn calendar fields, seconds and Carbon file dates into one
 * another and into text. Values built from calendar fields count seconds from 2001 GMT, while
 * those built from a UTCDateTime count from 1970, and Format reads its value on the 1970 base.
 * Time zone and locale come from the environment at the time of each call, so the fixture sets
 * both and single tests override them in inner scopes. The span tests need no environment and use
 * plain TEST.
 */
#include "CString.h"
#include "CTime.h"
#include "CTimeSpan.h"

#include <Carbon/UTCDateTime.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFDateFormatter.h>
#include <gtest/gtest.h>

#include "ScopedEnvironment.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so every CTimeTest starts in Berlin with German
// formats, whatever the machine is set to. The expected hours and texts below depend on it.
class CTimeTest : public testing::Test {
protected:
    ScopedEnvironment m_tz{"TZ", "Europe/Berlin"};
    ScopedEnvironment m_locale{"LC_ALL", "de_DE.UTF-8"};
};

// 2008-02-29 12:00:00 GMT and 2024-07-15 12:00:00 GMT as absolute times.
constexpr double kLeapDayNoon = 225979200.0;
constexpr double kSummerNoon = 742737600.0;

TEST_F(CTimeTest, CalendarConstructorUsesTheDefaultZone)
{
    CTime leapDay(2008, 2, 29, 12, 0, 0, 0);
    // Berlin is one hour ahead of GMT in winter, so local noon is 11:00 GMT, 3600 seconds before
    // the constant.
    EXPECT_EQ(leapDay.GetTime(), kLeapDayNoon - 3600);
    EXPECT_EQ(leapDay.GetCFAbsoluteTime(), kLeapDayNoon - 3600);
    EXPECT_EQ(leapDay.GetYear(), 2008);
    EXPECT_EQ(leapDay.GetMonth(), 2);
    EXPECT_EQ(leapDay.GetDay(), 29);
    EXPECT_EQ(leapDay.GetHour(), 12);
    EXPECT_EQ(leapDay.GetMinute(), 0);
    EXPECT_EQ(leapDay.GetSecond(), 0);
    EXPECT_EQ(leapDay.GetDayOfWeek(), 6);  // a Friday

    // Summer time, and the dst argument changes nothing.
    CTime summer(2024, 7, 15, 14, 2, 3, 0);
    // 14:02:03 in Berlin summer time is 12:02:03 GMT, which is 2 * 60 + 3 = 123 seconds after
    // noon.
    EXPECT_EQ(summer.GetTime(), kSummerNoon + 123);
    EXPECT_EQ(CTime(2024, 7, 15, 14, 2, 3, 1), summer);
    EXPECT_EQ(CTime(2024, 7, 15, 14, 2, 3, -1), summer);

    // The zone changes after CTime has already been used, so a zone cached at first use would fail
    // here. Noon in New York is 17:00 GMT, and noon GMT reads there as hour 7.
    ScopedEnvironment newYork("TZ", "America/New_York");
    EXPECT_EQ(CTime(2008, 2, 29, 12, 0, 0, 0).GetTime(), kLeapDayNoon + 5 * 3600);
    EXPECT_EQ(CTime(kLeapDayNoon).GetHour(), 7);
}

TEST_F(CTimeTest, CalendarConstructorRejectsImpossibleDates)
{
    // Each row breaks one field. 2100 is no leap year, being divisible by 100 but not by 400, and
    // second 60 is refused too, so leap seconds cannot be expressed.
    struct Case {
        int year, month, day, hour, minute, second;
    } cases[] = {
        {2008, 2, 30, 0, 0, 0},   {2100, 2, 29, 0, 0, 0},  {2008, 4, 31, 0, 0, 0},  {2008, 0, 1, 0, 0, 0},
        {2008, 13, 1, 0, 0, 0},   {2008, 1, 0, 0, 0, 0},   {2008, 1, 32, 0, 0, 0},  {2008, 1, 1, 24, 0, 0},
        {2008, 1, 1, -1, 0, 0},   {2008, 1, 1, 0, 60, 0},  {2008, 1, 1, 0, 0, 60},  {2008, 1, 1, 0, 0, -1},
        // Values that would wrap into range if narrowed before the check.
        {2008, 257, 1, 0, 0, 0},  {2008, 1, 257, 0, 0, 0}, {2008, 1, 1, 256, 0, 0}, {2008, 1, 1, 0, 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute
                                        << ':' << c.second);
        EXPECT_EQ(CTime(c.year, c.month, c.day, c.hour, c.minute, c.second, 0).GetTime(), CTime::IllegalTime);
    }
    // The marker lies near the top of the double range, far from any real date. It also compares
    // equal to itself, which the loop above relies on and a NaN would not do.
    EXPECT_GT(CTime::IllegalTime, 1e308);
    // The counterpart to the rejected rows: 2000 is divisible by 400, so its February has 29 days,
    // and 23:59:59 is the last time of day accepted.
    EXPECT_EQ(CTime(2000, 2, 29, 23, 59, 59, 0).GetDay(), 29);
}

TEST_F(CTimeTest, CalendarRecords)
{
    CTime time(kSummerNoon + 3723.9);  // 2024-07-15 13:02:03.9 GMT, a Monday
    struct Case {
        bool local;
        const char* tz;
        int hour, isdst;
        long gmtoff;
        const char* zone;
    } cases[] = {
        {true, "Europe/Berlin", 15, 1, 7200, "CEST"},
        {true, "America/New_York", 9, 1, -14400, "EDT"},
        {true, "UTC", 13, 0, 0, "UTC"},
        {false, "Europe/Berlin", 13, 0, 0, "GMT"},
        {false, "America/New_York", 13, 0, 0, "GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tz << (c.local ? " local" : " GMT"));
        ScopedEnvironment tz("TZ", c.tz);
        tm record;
        // The record passed in is the one returned, filled in place.
        ASSERT_EQ(c.local ? time.GetLocalTm(&record) : time.GetGmtTm(&record), &record);
        // The .9 is dropped, not rounded: 3723.9 seconds after noon is 1 h 2 min 3.9 s, giving
        // second 3.
        EXPECT_EQ(record.tm_sec, 3);
        EXPECT_EQ(record.tm_min, 2);
        EXPECT_EQ(record.tm_hour, c.hour);
        EXPECT_EQ(record.tm_mday, 15);
        // Unlike the C library's tm, the month counts from 1 and the year is the full one, so
        // these records must not be handed to mktime or strftime unadjusted.
        EXPECT_EQ(record.tm_mon, 7);
        EXPECT_EQ(record.tm_year, 2024);
        EXPECT_EQ(record.tm_wday, 1);
        // The day of the year does count from 0: January to June 2024 have 182 days, so July 15 is
        // day 197 and its index 196.
        EXPECT_EQ(record.tm_yday, 196);
        EXPECT_EQ(record.tm_isdst, c.isdst);
        EXPECT_EQ(record.tm_gmtoff, c.gmtoff);
        EXPECT_STREQ(record.tm_zone, c.zone);
    }

    // Winter in Berlin; the first day of the year; Sunday is 0 and Saturday 6.
    tm record;
    // Half past midnight in Berlin is still 23:30 GMT on December 31, so index 0 proves that the
    // day is taken from local time.
    CTime(2024, 1, 1, 0, 30, 0, 0).GetLocalTm(&record);
    EXPECT_EQ(record.tm_yday, 0);
    EXPECT_EQ(record.tm_isdst, 0);
    EXPECT_EQ(record.tm_gmtoff, 3600);
    EXPECT_STREQ(record.tm_zone, "CET");
    CTime(2024, 7, 14, 0, 0, 0, 0).GetLocalTm(&record);
    EXPECT_EQ(record.tm_wday, 0);
    CTime(2024, 7, 20, 23, 59, 59, 0).GetLocalTm(&record);
    EXPECT_EQ(record.tm_wday, 6);
}

TEST_F(CTimeTest, SharedRecordsHoldTheLatestCall)
{
    CTime first(2024, 7, 15, 10, 0, 0, 0);
    CTime second(2025, 3, 1, 11, 0, 0, 0);
    // Without a record from the caller, the result points to storage shared by all CTime objects,
    // one record for local time and another for GMT. A later call of the same kind overwrites it,
    // so callers must copy what they want to keep.
    tm* local = first.GetLocalTm(nullptr);
    tm* gmt = first.GetGmtTm();
    EXPECT_NE(local, gmt);
    EXPECT_EQ(second.GetLocalTm(nullptr), local);
    EXPECT_EQ(local->tm_year, 2025);
    EXPECT_EQ(local->tm_mon, 3);
    EXPECT_EQ(local->tm_hour, 11);
    EXPECT_STREQ(local->tm_zone, "CET");
    // The GMT record still holds the first time.
    EXPECT_EQ(gmt->tm_year, 2024);
    // 10:00 in Berlin summer time is 8:00 GMT.
    EXPECT_EQ(gmt->tm_hour, 8);
    EXPECT_STREQ(gmt->tm_zone, "GMT");

    // A record of the caller leaves the shared one alone.
    tm own;
    EXPECT_EQ(first.GetLocalTm(&own), &own);
    EXPECT_EQ(own.tm_year, 2024);
    EXPECT_EQ(local->tm_year, 2025);
}

TEST_F(CTimeTest, DayOfWeekRunsFromSunday)
{
    // GetDayOfWeek runs from 1 for Sunday to 7 for Saturday, one more than tm_wday for the same
    // day.
    for (int day = 14; day <= 20; ++day)  // 2024-07-14 is a Sunday
        EXPECT_EQ(CTime(2024, 7, day, 23, 30, 0, 0).GetDayOfWeek(), day - 13) << day;
}

TEST_F(CTimeTest, ComparisonAndArithmetic)
{
    // Halves are exact in binary, so the sums and differences below can be compared for equality.
    CTime earlier(1000.5);
    CTime later;
    later = 1090.5;
    EXPECT_TRUE(earlier < later && earlier <= later && later > earlier && later >= earlier && earlier != later);
    EXPECT_FALSE(earlier == later || earlier > later);
    EXPECT_EQ(later - earlier, CTimeSpan(90.0));
    EXPECT_EQ((earlier - later).GetTimeSpan(), -90.0);
    EXPECT_EQ(earlier + CTimeSpan(90.0), later);
    EXPECT_EQ(later - CTimeSpan(0, 0, 1, 30), earlier);
    CTime moved = earlier;
    moved += CTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(moved.GetTime(), 4600.5);
    moved -= CTimeSpan(3600.0);
    EXPECT_EQ(moved, earlier);
    EXPECT_EQ(CTime().GetTime(), 0.0);
}

TEST_F(CTimeTest, CurrentTime)
{
    // std::time counts from 1970, so the offset between the two epochs is taken off first. The
    // tolerance of two seconds covers its whole-second resolution and the time passing between the
    // two clock reads.
    double now = static_cast<double>(std::time(nullptr)) - kCFAbsoluteTimeIntervalSince1970;
    EXPECT_NEAR(CTime::GetCurrentTime().GetTime(), now, 2.0);
}

TEST_F(CTimeTest, FileDatesCountFrom1970)
{
    // A UTCDateTime holds the high and low parts of a count of seconds since 1904, then a fraction
    // in 1/65536 s. Moving to 1970 subtracts 2082844800, as in 3061152000 - 2082844800 =
    // 978307200. The all-zero date is the exception and stays 0, and a high part of 1 adds
    // 4294967296.
    struct Case {
        UTCDateTime date;
        double time;
    } cases[] = {
        {{0, 0, 0}, 0.0},
        {{0, 0, 1}, -2082844800.0},                       // 1904-01-01, a fraction above zero
        {{0, 3061152000U, 0}, 978307200.0},               // 2001-01-01
        {{0, 3061152000U, 0x8000}, 978307201.0},          // half a second rounds up
        {{0, 3061152000U, 0x7FFF}, 978307200.0},
        {{0, 3803889600U, 0}, 1721044800.0},              // 2024-07-15 12:00 GMT
        {{1, 0, 0}, 4294967296.0 - 2082844800.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(CTime(c.date).GetTime(), c.time);
    }
}

TEST_F(CTimeTest, FormatShowsFileDatesInTheUserLocale)
{
    CTime fileDate(UTCDateTime{0, 3803889600U, 0});  // 2024-07-15 12:00 GMT
    EXPECT_EQ(fileDate.Format(kCFDateFormatterShortStyle).GetUTF8(), "15.07.24, 14:00");
    EXPECT_EQ(fileDate.Format(kCFDateFormatterMediumStyle).GetUTF8(), "15.07.2024, 14:00:00");
    EXPECT_EQ(fileDate.Format(kCFDateFormatterNoStyle).GetUTF8(), "");
    {
        ScopedEnvironment tz("TZ", "America/New_York");
        ScopedEnvironment locale("LC_ALL", "en_US.UTF-8");
        // The space before AM is a narrow no-break space, U+202F, not an ordinary one.
        EXPECT_EQ(fileDate.Format(kCFDateFormatterShortStyle).GetUTF8(), "7/15/24, 8:00\u202fAM");
    }

    // A time of zero, the illegal time and an unknown style all give the placeholder, whereas
    // kCFDateFormatterNoStyle above gives an empty text.
    EXPECT_EQ(CTime().Format(kCFDateFormatterShortStyle).GetUTF8(), "--");
    EXPECT_EQ(CTime(UTCDateTime{0, 0, 0}).Format(kCFDateFormatterLongStyle).GetUTF8(), "--");
    EXPECT_EQ(CTime(CTime::IllegalTime).Format(kCFDateFormatterShortStyle).GetUTF8(), "--");
    EXPECT_EQ(fileDate.Format(static_cast<CFDateFormatterStyle>(9)).GetUTF8(), "--");
}

TEST(CTimeSpanTest, Parts)
{
    // Totals truncate toward zero and the parts are what remains, with the sign of the span: -90 s
    // is -1 minute and -30 seconds. Fields are summed before being split, so 47 h 59 min 60 s
    // becomes 2 days, and 2 days less 1 hour becomes 1 day 23 hours.
    struct Case {
        CTimeSpan span;
        double seconds;
        int64_t days, totalHours, totalMinutes, totalSeconds;
        int32_t hours, minutes, secs;
    } cases[] = {
        {CTimeSpan(1, 2, 3, 4), 93784, 1, 26, 1563, 93784, 2, 3, 4},
        {CTimeSpan(-90.0), -90, 0, 0, -1, -90, 0, -1, -30},
        {CTimeSpan(-1, -2, -3, -4), -93784, -1, -26, -1563, -93784, -2, -3, -4},
        {CTimeSpan(0, 0, 0, 0), 0, 0, 0, 0, 0, 0, 0, 0},
        {CTimeSpan(59.9), 59.9, 0, 0, 0, 59, 0, 0, 59},
        {CTimeSpan(0, 47, 59, 60), 172800, 2, 48, 2880, 172800, 0, 0, 0},
        {CTimeSpan(2, -1, 0, 0), 169200, 1, 47, 2820, 169200, 23, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(c.span.GetTimeSpan(), c.seconds);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetTotalHours(), c.totalHours);
        EXPECT_EQ(c.span.GetTotalMinutes(), c.totalMinutes);
        EXPECT_EQ(c.span.GetTotalSeconds(), c.totalSeconds);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.secs);
    }

    // Exact in 64 bits where a double product would not be; beyond 64 bits, no wrap-around.
    EXPECT_EQ(CTimeSpan(1000000000L, 0, 0, 1).GetTotalSeconds(), 86400000000001LL);
    EXPECT_EQ(CTimeSpan(LONG_MAX, 0, 0, 0).GetTimeSpan(), static_cast<double>(LONG_MAX) * 86400.0);
    EXPECT_EQ(CTimeSpan(LONG_MIN, 0, 0, 0).GetTimeSpan(), static_cast<double>(LONG_MIN) * 86400.0);
    // Counts too large for 64 bits stop at the nearest limit, since converting such a double
    // directly would be undefined.
    EXPECT_EQ(CTimeSpan(1e300).GetTotalSeconds(), INT64_MAX);
    EXPECT_EQ(CTimeSpan(-1e300).GetDays(), INT64_MIN);
}

TEST(CTimeSpanTest, ComparisonAndArithmetic)
{
    CTimeSpan minute(60.0);
    CTimeSpan hour(0, 1, 0, 0);
    EXPECT_TRUE(minute < hour && minute <= hour && hour > minute && hour >= minute && minute != hour);
    EXPECT_FALSE(minute == hour);
    EXPECT_EQ((hour - minute).GetTimeSpan(), 3540.0);
    EXPECT_EQ((minute - hour).GetTimeSpan(), -3540.0);
    EXPECT_EQ(hour + minute, CTimeSpan(0, 1, 1, 0));
    CTimeSpan span = hour;
    span += minute;
    span -= hour;
    EXPECT_EQ(span, minute);
    EXPECT_EQ(CTimeSpan().GetTimeSpan(), 0.0);
}

TEST(CTimeSpanTest, Format)
{
    // Hours, minutes and seconds are padded to two characters, and a minus sign counts as one,
    // hence -1 beside 00. Days are not padded, unknown fields stay as written, and a null format
    // gives an empty text.
    struct Case {
        double seconds;
        const char16_t* format;
        const char* text;
    } cases[] = {
        {93784, u"%D days %H:%M:%S %%", "1 days 02:03:04 %"},
        {-90, u"%D days %H:%M:%S", "0 days 00:-1:-30"},
        {8640000, u"%D:%H", "100:00"},
        {3725, u"%H%H-%M-%S-%X", "0101-02-05-%X"},
        {93784, u"%%D", "%1"},  // days are replaced first
        {0, u"", ""},
        {0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CTimeSpan(c.seconds).Format(c.format).GetUTF8(), c.text);
    }

    // The result owns its text.
    std::u16string format = u"no fields";
    CString text = CTimeSpan(1.0).Format(format.c_str());
    // Overwrites the format's characters in place, so a result still pointing at them would show
    // x's.
    format.assign(format.size(), u'x');
    EXPECT_EQ(text.GetUTF8(), "no fields");

    // By id: the text of the key "STRING_<id>", which is the key itself when the table lacks it.
    EXPECT_EQ(CTimeSpan(93784.0).Format(987654u).GetUTF8(), "STRING_987654");
}

}  // namespace
