// A point in time: a double number of seconds. Calendar values count from 2001-01-01 00:00:00
// GMT; file dates (from a File Manager date) count from 1970-01-01 00:00:00 GMT.
#pragma once

#include "CTimeSpan.h"

class CString;
struct tm;
struct UTCDateTime;
enum CFDateFormatterStyle : long;

class CTime {
public:
    // Marks a date that the calendar rejects or a conversion that failed.
    static constexpr double IllegalTime = __builtin_inf();

    CTime() = default;  // 0: no time
    CTime(double seconds) : m_time(seconds) {}
    // The date and time in the default time zone, month 1-12; dst is ignored.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst);
    // A file date, counted from 1970; an all-zero date is 0.
    CTime(const UTCDateTime& date);
    CTime& operator=(double seconds)
    {
        m_time = seconds;
        return *this;
    }

    static CTime GetCurrentTime();

    double GetTime() const { return m_time; }
    double GetCFAbsoluteTime() const { return m_time; }

    // The calendar fields in the default time zone or in GMT: tm_mon 1-12, tm_year the full
    // year. With a null out, a process-wide record (one for each) that the next call overwrites.
    tm* GetLocalTm(tm* out = nullptr) const;
    tm* GetGmtTm(tm* out = nullptr) const;

    // Local fields: the full year, month 1-12, day 1-31, whole seconds; day of week 1 Sunday to
    // 7 Saturday.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }
    bool operator<(const CTime& other) const { return m_time < other.m_time; }
    bool operator>(const CTime& other) const { return m_time > other.m_time; }
    bool operator<=(const CTime& other) const { return m_time <= other.m_time; }
    bool operator>=(const CTime& other) const { return m_time >= other.m_time; }

    CTime operator+(const CTimeSpan& span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(const CTimeSpan& span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime& operator+=(const CTimeSpan& span)
    {
        m_time += span.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(const CTimeSpan& span)
    {
        m_time -= span.GetTimeSpan();
        return *this;
    }
    CTimeSpan operator-(const CTime& other) const { return CTimeSpan(m_time - other.m_time); }

    // A file date (1970 epoch) in the user's locale with the style for both date and time;
    // "--" for 0.
    CString Format(CFDateFormatterStyle style) const;

private:
    double m_time = 0;
};
