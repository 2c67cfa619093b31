// A duration: a double number of seconds, may be negative.
#pragma once

#include <cstdint>

class CString;

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(double seconds) : m_span(seconds) {}
    // ((days * 24 + hours) * 60 + minutes) * 60 + seconds, exact in 64-bit integers.
    CTimeSpan(long days, int hours, int minutes, int seconds);

    double GetTimeSpan() const { return m_span; }

    // The seconds divided by 86400, 3600, 60 and 1, truncated toward zero.
    int64_t GetDays() const;
    int64_t GetTotalHours() const;
    int64_t GetTotalMinutes() const;
    int64_t GetTotalSeconds() const;
    // The hours of the last day, minutes of the last hour, seconds of the last minute.
    int32_t GetHours() const;
    int32_t GetMinutes() const;
    int32_t GetSeconds() const;

    bool operator==(const CTimeSpan& other) const { return m_span == other.m_span; }
    bool operator!=(const CTimeSpan& other) const { return m_span != other.m_span; }
    bool operator<(const CTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const CTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const CTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const CTimeSpan& other) const { return m_span >= other.m_span; }

    CTimeSpan operator+(const CTimeSpan& other) const { return CTimeSpan(m_span + other.m_span); }
    CTimeSpan operator-(const CTimeSpan& other) const { return CTimeSpan(m_span - other.m_span); }
    CTimeSpan& operator+=(const CTimeSpan& other)
    {
        m_span += other.m_span;
        return *this;
    }
    CTimeSpan& operator-=(const CTimeSpan& other)
    {
        m_span -= other.m_span;
        return *this;
    }

    // The format with "%D" replaced by the days, then "%H", "%M", "%S" by the hours, minutes
    // and seconds in two digits, then "%%" by "%".
    CString Format(const char16_t* format) const;
    // The same with the format loaded by numeric id from the main bundle.
    CString Format(unsigned id) const;

private:
    double m_span = 0;
};
