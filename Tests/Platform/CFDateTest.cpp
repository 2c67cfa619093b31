/*
 * Compares the Core Foundation date calls, the date formatter and the UTCDateTime conversions with
 * tables of known results. An absolute time is a count of seconds from 2001-01-01 00:00 GMT,
 * negative before it. Most conversions are checked in both directions, so an error in one shows
 * against the other. The tests share two fixed instants and a few helpers but no changing state,
 * and so can run in any order. Objects from Create and Copy calls are released by the test or by
 * DateTestTake.
 */
#include <Carbon/UTCDateTime.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFTimeZone.h>
#include <gtest/gtest.h>

#include "ScopedEnvironment.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

// Takes over the caller's reference: the text is copied out, then the string is released. Pass it
// results of Create or Copy calls only; a string from a Get call would be released once too often.
std::string DateTestTake(CFStringRef string)
{
    std::string text = CFStringGetUTF8(string);
    CFRelease(string);
    return text;
}

// The caller releases the zone. An unknown name is expected to give null, which the zone test
// relies on.
CFTimeZoneRef DateTestZone(const char* name)
{
    CFStringRef string = CFStringCreateWithCString(name, kCFStringEncodingUTF8);
    CFTimeZoneRef zone = CFTimeZoneCreateWithName(string);
    CFRelease(string);
    return zone;
}

// 2024-01-15 12:00:00 GMT and 2024-07-15 12:00:00 GMT.
constexpr CFAbsoluteTime kWinterNoon = 727012800.0;
// 182 days after kWinterNoon, that is 182 * 86400 = 15724800 seconds. The two instants lie on
// either side of the northern daylight saving change.
constexpr CFAbsoluteTime kSummerNoon = 742737600.0;

TEST(CFDateTest, GregorianFieldsInGMT)
{
    // Days of the week run from 1 for Monday to 7 for Sunday. Times before the epoch round down to
    // their fields: -0.5 is 23:59:59.5 on the day before, not a negative second. The first of
    // March is day 61 in 1600, a leap year, but day 60 in 2100, which is not. The last row adds
    // 3723 seconds, which is 1 hour, 2 minutes and 3 seconds.
    struct Case {
        CFAbsoluteTime at;
        int year, month, day, hour, minute;
        double second;
        int dayOfWeek, dayOfYear;
    } cases[] = {
        {0.0, 2001, 1, 1, 0, 0, 0.0, 1, 1},
        {-1.0, 2000, 12, 31, 23, 59, 59.0, 7, 366},
        {0.25, 2001, 1, 1, 0, 0, 0.25, 1, 1},
        {-0.5, 2000, 12, 31, 23, 59, 59.5, 7, 366},
        {225979200.0, 2008, 2, 29, 12, 0, 0.0, 5, 60},
        {-978307200.0, 1970, 1, 1, 0, 0, 0.0, 4, 1},
        {-12649219200.0, 1600, 3, 1, 0, 0, 0.0, 3, 61},
        {3129235200.0, 2100, 3, 1, 0, 0, 0.0, 1, 60},
        {-63113904000.0, 1, 1, 1, 0, 0, 0.0, 1, 1},
        {252423993599.0, 9999, 12, 31, 23, 59, 59.0, 5, 365},
        {kSummerNoon + 3723.0, 2024, 7, 15, 13, 2, 3.0, 1, 197},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        CFGregorianDate date = CFAbsoluteTimeGetGregorianDate(c.at, nullptr);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(date.hour, c.hour);
        EXPECT_EQ(date.minute, c.minute);
        EXPECT_DOUBLE_EQ(date.second, c.second);
        EXPECT_EQ(CFAbsoluteTimeGetDayOfWeek(c.at, nullptr), c.dayOfWeek);
        EXPECT_EQ(CFAbsoluteTimeGetDayOfYear(c.at, nullptr), c.dayOfYear);
        EXPECT_TRUE(CFGregorianDateIsValid(date, kCFGregorianUnitsAllUnits));
        // The way back must give the very time the fields came from, its fraction included.
        EXPECT_DOUBLE_EQ(CFGregorianDateGetAbsoluteTime(date, nullptr), c.at);
    }
}

TEST(CFDateTest, TimesWithoutCalendarFields)
{
    // 1e300 is finite but far beyond any year the fields can hold, so it is expected to act like
    // the infinities. Zero cannot be a real month, day or day of the week, so it marks the lack of
    // a date.
    for (double at : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        CFGregorianDate date = CFAbsoluteTimeGetGregorianDate(at, nullptr);
        EXPECT_EQ(date.year, 0);
        EXPECT_EQ(date.month, 0);
        EXPECT_EQ(date.day, 0);
        EXPECT_EQ(CFAbsoluteTimeGetDayOfWeek(at, nullptr), 0);
        EXPECT_EQ(CFAbsoluteTimeGetDayOfYear(at, nullptr), 0);
    }
}

TEST(CFDateTest, ValidityChecksOnlyTheNamedUnits)
{
    // The last rows name only some units. Month 13 with day 31 passes when days alone are checked,
    // as the day is then held to 31 at most, and day 32 fails. 2000 has a 29 February and 2100
    // does not, since a century year must divide by 400 to be a leap year.
    struct Case {
        CFGregorianDate date;
        CFGregorianUnitFlags units;
        bool valid;
    } cases[] = {
        {{2008, 2, 29, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, true},
        {{2000, 2, 29, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, true},
        {{2100, 2, 29, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 2, 30, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 4, 31, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 12, 31, 23, 59, 59.999}, kCFGregorianUnitsAllUnits, true},
        {{2008, 0, 1, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 13, 1, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 0, 0, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 1, 24, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 1, -1, 0, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 1, 0, 60, 0.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 1, 0, 0, 60.0}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 1, 0, 0, -0.1}, kCFGregorianUnitsAllUnits, false},
        {{2008, 1, 1, 0, 0, std::numeric_limits<double>::quiet_NaN()}, kCFGregorianUnitsAllUnits, false},
        {{2008, 2, 30, 24, 60, 60.0}, kCFGregorianUnitsYears | kCFGregorianUnitsMonths, true},
        {{2008, 13, 31, 0, 0, 0.0}, kCFGregorianUnitsDays, true},
        {{2008, 13, 32, 0, 0, 0.0}, kCFGregorianUnitsDays, false},
        {{2008, 1, 1, 0, 0, 75.0}, kCFGregorianUnitsAllUnits & ~kCFGregorianUnitsSeconds, true},
    };
    for (const Case& c : cases) {
        // The casts make the small fields print as numbers; they are 8-bit integers, which a
        // stream would write as characters.
        SCOPED_TRACE(testing::Message() << c.date.year << '-' << int(c.date.month) << '-' << int(c.date.day) << ' '
                                        << int(c.date.hour) << ':' << int(c.date.minute) << ':' << c.date.second);
        EXPECT_EQ(CFGregorianDateIsValid(c.date, c.units), c.valid);
    }
}

TEST(CFDateTest, FieldsOutOfRangeRollOver)
{
    // Fields that the validity check refuses still convert, counted on from the nearest real date:
    // month 13 of 2008 is January 2009.
    CFGregorianDate thirteenth{2008, 13, 1, 0, 0, 0.0};
    CFGregorianDate nextJanuary{2009, 1, 1, 0, 0, 0.0};
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(thirteenth, nullptr), CFGregorianDateGetAbsoluteTime(nextJanuary, nullptr));
    // Day 0 is the day before the first, so day 0 of March 2008 is 29 February.
    CFGregorianDate dayZero{2008, 3, 0, 0, 0, 0.0};
    CFGregorianDate leapDay{2008, 2, 29, 0, 0, 0.0};
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(dayZero, nullptr), CFGregorianDateGetAbsoluteTime(leapDay, nullptr));
    CFGregorianDate monthZero{2008, 0, 1, 0, 0, 0.0};
    CFGregorianDate december{2007, 12, 1, 0, 0, 0.0};
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(monthZero, nullptr), CFGregorianDateGetAbsoluteTime(december, nullptr));
    // Month 0 of 2008 is December 2007 and month -12 is December 2006, so month -13 is November
    // 2006.
    CFGregorianDate monthMinus13{2008, -13, 1, 0, 0, 0.0};
    CFGregorianDate november{2006, 11, 1, 0, 0, 0.0};
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(monthMinus13, nullptr), CFGregorianDateGetAbsoluteTime(november, nullptr));
}

TEST(CFDateTest, ZoneOffsetsDaylightSavingAndAbbreviations)
{
    // Offsets are in seconds, positive east of Greenwich: 19800 is 5 hours 30 minutes. An
    // abbreviation in GMT form has no leading zero and shows minutes only where there are some, as
    // in GMT+5:30 and GMT-3.
    struct Case {
        const char* zone;
        CFAbsoluteTime at;
        double offset;
        bool dst;
        const char* abbreviation;
    } cases[] = {
        {"Europe/Berlin", kWinterNoon, 3600, false, "CET"},
        {"Europe/Berlin", kSummerNoon, 7200, true, "CEST"},
        {"America/New_York", kWinterNoon, -18000, false, "EST"},
        {"America/New_York", kSummerNoon, -14400, true, "EDT"},
        {"Europe/London", kSummerNoon, 3600, true, "BST"},
        {"UTC", kSummerNoon, 0, false, "UTC"},
        {"Asia/Kolkata", kSummerNoon, 19800, false, "GMT+5:30"},
        {"America/St_Johns", kWinterNoon, -12600, false, "GMT-3:30"},
        {"America/Sao_Paulo", kWinterNoon, -10800, false, "GMT-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        CFTimeZoneRef zone = DateTestZone(c.zone);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(CFStringGetUTF8(CFTimeZoneGetName(zone)), c.zone);
        // The offset is asked for at an instant, not for the zone as a whole: Berlin gives 3600 in
        // January and 7200 in July.
        EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone, c.at), c.offset);
        EXPECT_EQ(CFTimeZoneIsDaylightSavingTime(zone, c.at), c.dst);
        EXPECT_EQ(DateTestTake(CFTimeZoneCopyAbbreviation(zone, c.at)), c.abbreviation);
        CFRelease(zone);
    }
    EXPECT_EQ(DateTestZone("Nowhere/Land"), nullptr);
    EXPECT_EQ(DateTestZone(""), nullptr);
}

TEST(CFDateTest, FixedOffsetZones)
{
    // The name has four digits and the abbreviation is shortened: -12600 seconds is 3 hours 30
    // minutes west, so GMT-0330 and GMT-3:30. The limit of 18 hours is itself accepted, and one
    // second more is refused.
    struct Case {
        double seconds;
        const char* name;      // null: refused
        const char* abbreviation;
    } cases[] = {
        {0, "GMT", "GMT"},
        {3600, "GMT+0100", "GMT+1"},
        {-12600, "GMT-0330", "GMT-3:30"},
        {18 * 3600, "GMT+1800", "GMT+18"},
        {18 * 3600 + 1, nullptr, nullptr},
        {-19 * 3600, nullptr, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        CFTimeZoneRef zone = CFTimeZoneCreateWithTimeIntervalFromGMT(c.seconds);
        // A refused offset gives no zone, so there is nothing further to check or to release.
        if (!c.name) {
            EXPECT_EQ(zone, nullptr);
            continue;
        }
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(CFStringGetUTF8(CFTimeZoneGetName(zone)), c.name);
        // Asked at the summer instant, where a zone with daylight saving could show a different
        // offset.
        EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone, kSummerNoon), c.seconds);
        EXPECT_FALSE(CFTimeZoneIsDaylightSavingTime(zone, kSummerNoon));
        EXPECT_EQ(DateTestTake(CFTimeZoneCopyAbbreviation(zone, kSummerNoon)), c.abbreviation);
        CFRelease(zone);
    }
}

TEST(CFDateTest, DefaultZoneFollowsTZ)
{
    // A null name leaves the zone's name unchecked, so that only the offset is compared. The zone
    // may be given with a leading colon or as a full path into the zoneinfo folder, and the name
    // is then expected without them.
    struct Case {
        const char* tz;
        const char* name;
        double summerOffset;
    } cases[] = {
        {"Europe/Berlin", "Europe/Berlin", 7200},
        {"America/New_York", "America/New_York", -14400},
        {":UTC", "UTC", 0},
        {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo", 32400},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        // TZ has to be set before the default zone is asked for, and tz lives to the end of this
        // pass of the loop.
        ScopedEnvironment tz("TZ", c.tz);
        CFTimeZoneRef zone = CFTimeZoneCopyDefault();
        ASSERT_NE(zone, nullptr);
        if (c.name) {
            EXPECT_EQ(CFStringGetUTF8(CFTimeZoneGetName(zone)), c.name);
        }
        EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone, kSummerNoon), c.summerOffset);
        CFRelease(zone);
    }
}

TEST(CFDateTest, LocalTimesInAZone)
{
    CFTimeZoneRef berlin = DateTestZone("Europe/Berlin");
    CFTimeZoneRef newYork = DateTestZone("America/New_York");

    // Berlin is 2 hours ahead of GMT in July, so noon reads as 14. New York is 5 hours behind in
    // January, so noon reads as 7 there.
    CFGregorianDate summer = CFAbsoluteTimeGetGregorianDate(kSummerNoon, berlin);
    EXPECT_EQ(summer.hour, 14);
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(summer, berlin), kSummerNoon);
    CFGregorianDate winter = CFAbsoluteTimeGetGregorianDate(kWinterNoon, newYork);
    EXPECT_EQ(winter.hour, 7);
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(winter, newYork), kWinterNoon);

    // 2024-07-15 01:00 GMT is still Sunday the 14th in New York.
    EXPECT_EQ(CFAbsoluteTimeGetDayOfWeek(kSummerNoon - 11 * 3600, nullptr), 1);
    // 01:00 GMT less 4 hours is 21:00 on the day before: Sunday, and day 196 instead of 197.
    EXPECT_EQ(CFAbsoluteTimeGetDayOfWeek(kSummerNoon - 11 * 3600, newYork), 7);
    EXPECT_EQ(CFAbsoluteTimeGetDayOfYear(kSummerNoon - 11 * 3600, newYork), 196);

    // Every quarter hour across the spring change in Berlin (2024-03-31 01:00 GMT) reads back.
    CFAbsoluteTime change = CFGregorianDateGetAbsoluteTime(CFGregorianDate{2024, 3, 31, 1, 0, 0.0}, nullptr);
    // 25 instants, 900 seconds apart. Local clocks jump from 02:00 straight to 03:00, so hour 2
    // must not turn up, and each local time must lead back to its own instant.
    for (CFAbsoluteTime at = change - 3 * 3600; at <= change + 3 * 3600; at += 900) {
        CFGregorianDate local = CFAbsoluteTimeGetGregorianDate(at, berlin);
        EXPECT_NE(local.hour, 2) << at;
        EXPECT_EQ(CFGregorianDateGetAbsoluteTime(local, berlin), at);
    }
    // The skipped 02:30 is read with the offset in force before the change (03:30 summer time).
    CFAbsoluteTime skipped = CFGregorianDateGetAbsoluteTime(CFGregorianDate{2024, 3, 31, 2, 30, 0.0}, berlin);
    // 02:30 less the winter offset of one hour is 01:30 GMT, which is 1800 seconds after the
    // change.
    EXPECT_EQ(skipped, change + 1800);

    CFRelease(berlin);
    CFRelease(newYork);
}

TEST(CFDateTest, CurrentTimeIsNow)
{
    // Moves the count from the Unix epoch of 1970 to the one of 2001.
    double now = static_cast<double>(std::time(nullptr)) - kCFAbsoluteTimeIntervalSince1970;
    // std::time drops the fraction of a second and the two clocks are read one after the other, so
    // the values cannot be expected to agree exactly.
    EXPECT_NEAR(CFAbsoluteTimeGetCurrent(), now, 2.0);
}

// A formatter in the German locale; the zone is Berlin when it is made.
CFDateFormatterRef DateTestFormatter(CFDateFormatterStyle dateStyle, CFDateFormatterStyle timeStyle,
                                     const char* locale = "de_DE")
{
    // Has to stand before the formatter is created, since that is when the zone is taken.
    ScopedEnvironment tz("TZ", "Europe/Berlin");
    CFStringRef identifier = CFStringCreateWithCString(locale, kCFStringEncodingUTF8);
    CFLocaleRef cfLocale = CFLocaleCreate(identifier);
    CFDateFormatterRef formatter = CFDateFormatterCreate(cfLocale, dateStyle, timeStyle);
    // The locale and its identifier are released here, which leaves the caller one object to
    // release: the formatter.
    CFRelease(cfLocale);
    CFRelease(identifier);
    return formatter;
}

TEST(CFDateTest, FormatterStyles)
{
    struct Case {
        CFDateFormatterStyle date, time;
        const char* text;
    } cases[] = {
        {kCFDateFormatterShortStyle, kCFDateFormatterShortStyle, "15.07.24, 14:02"},
        {kCFDateFormatterMediumStyle, kCFDateFormatterMediumStyle, "15.07.2024, 14:02:03"},
        {kCFDateFormatterLongStyle, kCFDateFormatterNoStyle, "15. Juli 2024"},
        {kCFDateFormatterFullStyle, kCFDateFormatterNoStyle, "Montag, 15. Juli 2024"},
        {kCFDateFormatterNoStyle, kCFDateFormatterShortStyle, "14:02"},
        {kCFDateFormatterNoStyle, kCFDateFormatterNoStyle, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CFDateFormatterRef formatter = DateTestFormatter(c.date, c.time);
        ASSERT_NE(formatter, nullptr);
        // 123.75 seconds after noon GMT is 14:02:03.75 in Berlin. The fraction is dropped, not
        // rounded up to 04.
        EXPECT_EQ(DateTestTake(CFDateFormatterCreateStringWithAbsoluteTime(formatter, kSummerNoon + 123.75)), c.text);
        CFRelease(formatter);
    }
    // The styles run from 0 for none to 4 for full, so 5 and -1 lie just outside the range and no
    // formatter is made.
    EXPECT_EQ(DateTestFormatter(static_cast<CFDateFormatterStyle>(5), kCFDateFormatterNoStyle), nullptr);
    EXPECT_EQ(DateTestFormatter(kCFDateFormatterNoStyle, static_cast<CFDateFormatterStyle>(-1)), nullptr);

    CFDateFormatterRef english = DateTestFormatter(kCFDateFormatterShortStyle, kCFDateFormatterNoStyle, "en_US");
    // A Get call lends its string, so it is read directly and not through DateTestTake, which
    // would release it.
    EXPECT_EQ(CFStringGetUTF8(CFDateFormatterGetFormat(english)), "M/d/yy");
    EXPECT_EQ(DateTestTake(CFDateFormatterCreateStringWithAbsoluteTime(english, kSummerNoon)), "7/15/24");
    CFRelease(english);
}

TEST(CFDateTest, FormatterPatternZoneAndNonFiniteTimes)
{
    CFDateFormatterRef formatter = DateTestFormatter(kCFDateFormatterShortStyle, kCFDateFormatterShortStyle);
    // The quoted T is a plain letter, SSS gives thousandths and zzz the zone's short name, which
    // comes out in the formatter's language: MESZ in summer and MEZ in winter.
    CFStringRef pattern = CFStringCreateWithCString("yyyy-MM-dd'T'HH:mm:ss.SSS zzz", kCFStringEncodingUTF8);
    CFDateFormatterSetFormat(formatter, pattern);
    EXPECT_TRUE(CFEqual(CFDateFormatterGetFormat(formatter), pattern));
    // Released before the formatter is used, so the results below also show that it does not need
    // the caller's reference.
    CFRelease(pattern);

    // The zone was fixed when the formatter was made.
    ScopedEnvironment tz("TZ", "America/New_York");
    EXPECT_EQ(DateTestTake(CFDateFormatterCreateStringWithAbsoluteTime(formatter, kSummerNoon + 0.25)),
              "2024-07-15T14:00:00.250 MESZ");
    // The Unix epoch, midnight GMT, reads as 01:00 in Berlin.
    EXPECT_EQ(DateTestTake(CFDateFormatterCreateStringWithAbsoluteTime(formatter, -978307200.0)),
              "1970-01-01T01:00:00.000 MEZ");
    // No string is made for these times, so the result is compared with null directly;
    // DateTestTake would have nothing to read or release.
    EXPECT_EQ(CFDateFormatterCreateStringWithAbsoluteTime(formatter, std::numeric_limits<double>::infinity()), nullptr);
    EXPECT_EQ(CFDateFormatterCreateStringWithAbsoluteTime(formatter, std::numeric_limits<double>::quiet_NaN()), nullptr);
    CFRelease(formatter);
}

TEST(CFDateTest, FileManagerDates)
{
    // A UTCDateTime counts whole seconds from 1904 in 48 bits, the upper 16 in highSeconds, plus a
    // fraction in units of 1/65536. From 1904 to 2001 is 35430 days, or 3061152000 seconds. The
    // fraction only adds, so -0.25 is stored as one second less and 0xC000, which is 0.75.
    struct Case {
        UTCDateTime date;
        CFAbsoluteTime at;
    } cases[] = {
        {{0, 0, 0}, -3061152000.0},
        {{0, 3061152000U, 0}, 0.0},
        {{0, 3061152000U, 0x8000}, 0.5},
        {{0, 3061151999U, 0xC000}, -0.25},
        {{1, 0, 0}, 4294967296.0 - 3061152000.0},
        {{0xFFFF, 0xFFFFFFFFU, 0}, 281474976710655.0 - 3061152000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Starts at a value that no row expects, as back does below, so a call that wrote nothing
        // would be noticed.
        CFAbsoluteTime at = 1;
        EXPECT_EQ(UCConvertUTCDateTimeToCFAbsoluteTime(&c.date, &at), 0);
        EXPECT_EQ(at, c.at);
        UTCDateTime back{1, 1, 1};
        EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(c.at, &back), 0);
        EXPECT_EQ(back.highSeconds, c.date.highSeconds);
        EXPECT_EQ(back.lowSeconds, c.date.lowSeconds);
        EXPECT_EQ(back.fraction, c.date.fraction);
    }

    UTCDateTime date{};
    EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(1.0 / 65536 / 3, &date), 0);  // rounds to the nearest unit
    EXPECT_EQ(date.lowSeconds, 3061152000U);
    EXPECT_EQ(date.fraction, 0);
    // One second before 1904, just below the smallest date that fits.
    EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(-3061152000.0 - 1, &date), kUTCUnderflowErr);
    // 2 to the power of 48 seconds, one more than the last row of the table and so the first whole
    // second that no longer fits.
    EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(281474976710656.0 - 3061152000.0, &date), kUTCOverflowErr);
    EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(std::numeric_limits<double>::infinity(), &date), kUTCOverflowErr);
    EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(std::numeric_limits<double>::quiet_NaN(), &date), kUTCOverflowErr);
    EXPECT_EQ(UCConvertCFAbsoluteTimeToUTCDateTime(0, nullptr), kUTCDateTimeParameterErr);
    CFAbsoluteTime at;
    EXPECT_EQ(UCConvertUTCDateTimeToCFAbsoluteTime(nullptr, &at), kUTCDateTimeParameterErr);
}

}  // namespace
