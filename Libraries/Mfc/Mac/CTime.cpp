/*
 * Converts between calendar fields, File Manager dates and a count of seconds held as a double,
 * and renders such a count as localized text. The calendar constructor and field getters work on
 * seconds from 2001 in the default time zone, while the file date constructor and Format use
 * seconds from 1970; the object does not record which epoch it holds, so the caller must keep them
 * apart. Both tm getters go through one filling routine, with separate static records for local
 * time and GMT.
 */
#include "CTime.h"

#include "CString.h"

#include <Carbon/UTCDateTime.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFTimeZone.h>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// A process-wide calendar record and the buffer its zone abbreviation points into.
struct TimeSharedRecord {
    tm record;
    char zone[20];
};

TimeSharedRecord g_timeLocalRecord;
TimeSharedRecord g_timeGmtRecord;

// The UTF-8 abbreviation cut to at most 19 bytes at a character boundary.
void TimeCopyAbbreviation(CFStringRef abbreviation, char (&zone)[20])
{
    std::string text = abbreviation ? CFStringGetUTF8(abbreviation) : std::string();
    size_t length = text.size();
    if (length > sizeof zone - 1) {
        length = sizeof zone - 1;
        // Tests the first byte to be dropped: while it continues a character, the cut moves back.
        // Seven three-byte characters make 21 bytes; byte 19 is a continuation, byte 18 starts a
        // character, so 18 bytes stay.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(zone, text.data(), length);
    zone[length] = '\0';
}

tm* TimeFillTm(double at, CFTimeZoneRef zone, tm* out, TimeSharedRecord& shared)
{
    CFGregorianDate date = CFAbsoluteTimeGetGregorianDate(at, zone);
    CFStringRef abbreviation = CFTimeZoneCopyAbbreviation(zone, at);
    TimeCopyAbbreviation(abbreviation, shared.zone);
    CFRelease(abbreviation);

    tm* record = out ? out : &shared.record;
    std::memset(record, 0, sizeof *record);
    record->tm_sec = static_cast<int>(date.second);
    record->tm_min = date.minute;
    record->tm_hour = date.hour;
    // Month and year keep their calendar values, unlike the C convention: March 2024 gives 3 and
    // 2024, not 2 and 124, so mktime or strftime would misread the record.
    record->tm_mday = date.day;
    record->tm_mon = date.month;
    record->tm_year = date.year;
    // Core Foundation counts Monday 1 to Sunday 7; the remainder turns Sunday into 0, as tm_wday
    // expects.
    record->tm_wday = CFAbsoluteTimeGetDayOfWeek(at, zone) % 7;
    int32_t dayOfYear = CFAbsoluteTimeGetDayOfYear(at, zone);
    record->tm_yday = dayOfYear > 0 ? dayOfYear - 1 : 0;
    record->tm_isdst = CFTimeZoneIsDaylightSavingTime(zone, at) ? 1 : 0;
    record->tm_gmtoff = static_cast<long>(CFTimeZoneGetSecondsFromGMT(zone, at));
    // Points into the static buffer even when the caller supplied the record, so a later call for
    // the same kind of time changes the abbreviation seen through it.
    record->tm_zone = shared.zone;
    return record;
}

CFGregorianDate TimeLocalDate(double at)
{
    CFTimeZoneRef zone = CFTimeZoneCopyDefault();
    CFGregorianDate date = CFAbsoluteTimeGetGregorianDate(at, zone);
    CFRelease(zone);
    return date;
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int /*dst*/)
{
    // The fields are checked before they are narrowed into the calendar record.
    bool inRange = month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 && minute >= 0
                   && minute <= 59 && second >= 0 && second <= 59;
    CFGregorianDate date{year, static_cast<int8_t>(month), static_cast<int8_t>(day), static_cast<int8_t>(hour),
                         static_cast<int8_t>(minute), static_cast<double>(second)};
    // Both tests are needed: month 257 would narrow to 1 and look valid, while 30 February passes
    // the ranges and fails only in the calendar.
    if (!inRange || !CFGregorianDateIsValid(date, kCFGregorianUnitsAllUnits)) {
        m_time = IllegalTime;
        return;
    }
    CFTimeZoneRef zone = CFTimeZoneCopyDefault();
    m_time = CFGregorianDateGetAbsoluteTime(date, zone);
    CFRelease(zone);
}

CTime::CTime(const UTCDateTime& date)
{
    // Returning here leaves the member at its default 0, which Format shows as "--".
    if (date.highSeconds == 0 && date.lowSeconds == 0 && date.fraction == 0)
        return;
    CFAbsoluteTime at;
    if (UCConvertUTCDateTimeToCFAbsoluteTime(&date, &at) != 0) {
        m_time = IllegalTime;
        return;
    }
    // Rounds to a whole second, then shifts from the 2001 epoch to 1970: 0.6 becomes 978307201.
    m_time = std::round(at) + kCFAbsoluteTimeIntervalSince1970;
}

CTime CTime::GetCurrentTime()
{
    return CTime(CFAbsoluteTimeGetCurrent());
}

tm* CTime::GetLocalTm(tm* out) const
{
    CFTimeZoneRef zone = CFTimeZoneCopyDefault();
    tm* record = TimeFillTm(m_time, zone, out, g_timeLocalRecord);
    CFRelease(zone);
    return record;
}

tm* CTime::GetGmtTm(tm* out) const
{
    CFTimeZoneRef zone = CFTimeZoneCreateWithTimeIntervalFromGMT(0);
    tm* record = TimeFillTm(m_time, zone, out, g_timeGmtRecord);
    CFRelease(zone);
    return record;
}

int CTime::GetYear() const
{
    return TimeLocalDate(m_time).year;
}

int CTime::GetMonth() const
{
    return TimeLocalDate(m_time).month;
}

int CTime::GetDay() const
{
    return TimeLocalDate(m_time).day;
}

int CTime::GetHour() const
{
    return TimeLocalDate(m_time).hour;
}

int CTime::GetMinute() const
{
    return TimeLocalDate(m_time).minute;
}

int CTime::GetSecond() const
{
    return static_cast<int>(TimeLocalDate(m_time).second);
}

int CTime::GetDayOfWeek() const
{
    CFTimeZoneRef zone = CFTimeZoneCopyDefault();
    int32_t day = CFAbsoluteTimeGetDayOfWeek(m_time, zone);
    CFRelease(zone);
    // Sunday, 7, becomes 1 and Saturday, 6, becomes 7.
    return day % 7 + 1;
}

CString CTime::Format(CFDateFormatterStyle style) const
{
    CString text(u"--");
    if (m_time == 0)
        return text;
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFDateFormatterRef formatter = CFDateFormatterCreate(locale, style, style);
    CFRelease(locale);
    if (!formatter)
        return text;
    // The string takes over the created reference, so it is not released here; on failure the
    // dashes remain.
    if (CFStringRef formatted = CFDateFormatterCreateStringWithAbsoluteTime(formatter, m_time - kCFAbsoluteTimeIntervalSince1970))
        text.ChangeNativeString(formatted);
    CFRelease(formatter);
    return text;
}
