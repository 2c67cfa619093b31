/*
 * Converts between absolute times, which count seconds from 2001-01-01 GMT, and proleptic
 * Gregorian calendar fields in a time zone. Both directions pass through a count of whole days
 * from 2001-01-01: fields become days and then seconds, while a time is shifted to local time,
 * split into days and seconds of the day, and only then turned into fields. The weekday and day of
 * the year come from the same split. Times outside the supported range give zero fields or 0
 * instead of an error.
 */
#include "CFTimeZoneInternal.h"

#include <chrono>
#include <cmath>

namespace {

constexpr int64_t kDateSecondsPerDay = 86400;
// Days from 0000-03-01 (proleptic Gregorian) to 2001-01-01.
constexpr int64_t kDateDaysTo2001 = 730791;
// Beyond this many seconds either way a time has no calendar fields (int32_t years).
constexpr double kDateLimit = 1e15;

// Days since 2001-01-01 of a proleptic Gregorian date; the month may be any value.
int64_t DateDaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Normalise the month into 1-12, carrying into the year.
    int64_t monthIndex = month - 1;
    // Rounds the carry down for negative months too: month 0 gives index -1 and carry -1, so it
    // becomes month 12 of the year before, and month 14 becomes month 2 of the next.
    int64_t carry = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    year += carry;
    month = monthIndex - 12 * carry + 1;

    // Years starting in March, so the leap day is the last of the year.
    year -= month <= 2;
    // Division in C++ truncates towards zero, so negative years are shifted first to round down.
    // Year -1 then falls in era -1 as year 399 of it, which keeps yearOfEra in 0-399.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    // The formula (153 * m + 2) / 5 gives the days before month m counted from March: 31 for April
    // (m = 1) and 61 for May (m = 2).
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 2001-01-01 this is 5 * 146097 + 306 - 730791 = 0.
    return era * 146097 + dayOfEra - kDateDaysTo2001;
}

// The inverse of DateDaysFromCivil, using the same eras and the same years starting in March.
void DateCivilFromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += kDateDaysTo2001;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year that began in March, so they belong to the next civil
    // year.
    year = yearOfEra + era * 400 + (month <= 2);
}

bool DateIsLeapYear(int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateDaysInMonth(int64_t year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1-12, since it indexes the table; CFGregorianDateIsValid checks this
    // before calling.
    return month == 2 && DateIsLeapYear(year) ? 29 : lengths[month - 1];
}

// The local time of an absolute time split into whole days since 2001-01-01 and the seconds of
// that day; false when the time has no calendar fields.
bool DateLocalDays(CFAbsoluteTime at, CFTimeZoneRef tz, int64_t& days, double& secondsOfDay)
{
    if (!std::isfinite(at) || std::fabs(at) > kDateLimit)
        return false;
    double local = at + CFTimeZoneGetSecondsFromGMT(tz, at);
    double wholeDays = std::floor(local / kDateSecondsPerDay);
    secondsOfDay = local - wholeDays * kDateSecondsPerDay;
    days = static_cast<int64_t>(wholeDays);
    // Rounding can push the remainder to a full day. For a local time of -1e-12 the floor is day
    // -1 and the sum rounds to 86400.0, which must become second 0 of day 0.
    if (secondsOfDay >= kDateSecondsPerDay) {
        secondsOfDay -= kDateSecondsPerDay;
        ++days;
    } else if (secondsOfDay < 0) {
        secondsOfDay += kDateSecondsPerDay;
        --days;
    }
    return true;
}

}  // namespace

CFAbsoluteTime CFAbsoluteTimeGetCurrent()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - kCFAbsoluteTimeIntervalSince1970;
}

// Checks just the fields named by the flags; the year is never refused. The day is measured
// against its month even without the months flag, and against 31 when that month is out of range.
Boolean CFGregorianDateIsValid(CFGregorianDate date, CFGregorianUnitFlags unitFlags)
{
    if ((unitFlags & kCFGregorianUnitsMonths) && (date.month < 1 || date.month > 12))
        return false;
    if (unitFlags & kCFGregorianUnitsDays) {
        int length = date.month >= 1 && date.month <= 12 ? DateDaysInMonth(date.year, date.month) : 31;
        if (date.day < 1 || date.day > length)
            return false;
    }
    if ((unitFlags & kCFGregorianUnitsHours) && (date.hour < 0 || date.hour > 23))
        return false;
    if ((unitFlags & kCFGregorianUnitsMinutes) && (date.minute < 0 || date.minute > 59))
        return false;
    // Written as a negated range so that a NaN second is refused as well.
    if ((unitFlags & kCFGregorianUnitsSeconds) && !(date.second >= 0.0 && date.second < 60.0))
        return false;
    return true;
}

// Does not validate the fields: out-of-range ones carry over, so 32 January counts as 1 February.
// The zone offset is looked up by local time because the absolute time is not known yet.
CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate date, CFTimeZoneRef tz)
{
    int64_t days = DateDaysFromCivil(date.year, date.month, date.day);
    double local = static_cast<double>(days * kDateSecondsPerDay + date.hour * 3600 + date.minute * 60) + date.second;
    return local - CFTimeZoneGetSecondsFromGMTForLocalTime(tz, local);
}

CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz)
{
    CFGregorianDate date{0, 0, 0, 0, 0, 0.0};
    int64_t days;
    double seconds;
    if (!DateLocalDays(at, tz, days, seconds))
        return date;
    int64_t year;
    int month, day;
    DateCivilFromDays(days, year, month, day);
    int wholeSeconds = static_cast<int>(seconds);
    date.year = static_cast<int32_t>(year);
    date.month = static_cast<int8_t>(month);
    date.day = static_cast<int8_t>(day);
    date.hour = static_cast<int8_t>(wholeSeconds / 3600);
    date.minute = static_cast<int8_t>(wholeSeconds / 60 % 60);
    // Subtracts whole minutes from the unrounded seconds to keep the fraction: 3725.5 becomes 1
    // hour, 2 minutes and 5.5 seconds.
    date.second = seconds - (wholeSeconds / 60) * 60;
    return date;
}

// Gives 1 for Monday to 7 for Sunday, or 0 when the time has no calendar fields. The second modulo
// handles days before 2001: day -1 gives 6 + 1 = 7, a Sunday.
int32_t CFAbsoluteTimeGetDayOfWeek(CFAbsoluteTime at, CFTimeZoneRef tz)
{
    int64_t days;
    double seconds;
    if (!DateLocalDays(at, tz, days, seconds))
        return 0;
    // 2001-01-01 was a Monday.
    return static_cast<int32_t>((days % 7 + 7) % 7 + 1);
}

int32_t CFAbsoluteTimeGetDayOfYear(CFAbsoluteTime at, CFTimeZoneRef tz)
{
    int64_t days;
    double seconds;
    if (!DateLocalDays(at, tz, days, seconds))
        return 0;
    int64_t year;
    int month, day;
    DateCivilFromDays(days, year, month, day);
    return static_cast<int32_t>(days - DateDaysFromCivil(year, 1, 1) + 1);
}
