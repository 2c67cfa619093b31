// Absolute time (seconds since 2001-01-01 00:00:00 GMT) and the proleptic Gregorian calendar.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef double CFTimeInterval;
typedef double CFAbsoluteTime;

struct __CFTimeZone;
typedef const __CFTimeZone* CFTimeZoneRef;

// Seconds from 1970-01-01 00:00:00 GMT to 2001-01-01 00:00:00 GMT.
inline constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

CFAbsoluteTime CFAbsoluteTimeGetCurrent();

struct CFGregorianDate {
    int32_t year;
    int8_t month;   // 1-12
    int8_t day;     // 1-31
    int8_t hour;    // 0-23
    int8_t minute;  // 0-59
    double second;  // 0 <= second < 60
};

typedef CFOptionFlags CFGregorianUnitFlags;
enum : CFGregorianUnitFlags {
    kCFGregorianUnitsYears = 1UL << 0,
    kCFGregorianUnitsMonths = 1UL << 1,
    kCFGregorianUnitsDays = 1UL << 2,
    kCFGregorianUnitsHours = 1UL << 3,
    kCFGregorianUnitsMinutes = 1UL << 4,
    kCFGregorianUnitsSeconds = 1UL << 5,
    kCFGregorianUnitsAllUnits = 0x00FFFFFF
};

// Whether the fields named by unitFlags are in range (the day against the length of its month).
Boolean CFGregorianDateIsValid(CFGregorianDate date, CFGregorianUnitFlags unitFlags);

// The time zone argument of the following may be null, meaning GMT. Fields out of range roll
// over (month 13 is January of the next year). A local time that the zone skips or repeats is
// resolved as the time zone library does.
CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate date, CFTimeZoneRef tz);

// The calendar fields of a time; all fields 0 for a time that is not finite or lies beyond
// about 30 million years.
CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz);
// 1 Monday to 7 Sunday; 0 for a time without calendar fields.
int32_t CFAbsoluteTimeGetDayOfWeek(CFAbsoluteTime at, CFTimeZoneRef tz);
// 1 to 366; 0 for a time without calendar fields.
int32_t CFAbsoluteTimeGetDayOfYear(CFAbsoluteTime at, CFTimeZoneRef tz);
