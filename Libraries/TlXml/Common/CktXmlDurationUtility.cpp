/*
 * Reads a duration by first finding the position of each designator and then taking the number
 * that starts right after the designator before it. The fields are summed into days and a time of
 * day, and the whole result becomes 0 if one part is out of range. Writing formats the span into a
 * static buffer shared by every caller.
 */
#include "CktXmlDurationUtility.h"

#include "CTimeSpan.h"
#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"

#include <cstdint>
#include <cstdio>

CktXmlStringBuffer CktXmlDurationUtility::m_durationValueBuffer;

namespace {

constexpr int64_t CktXmlDurationMaximumDays = 25000;

// The index of the first unit at or after start, or -1.
long CktXmlDurationFind(const char16_t* text, char16_t unit, long start)
{
    // The scan begins at 0 even for a later start, so it meets the terminator first when start
    // lies beyond the text, and returns -1.
    for (long i = 0; text[i] != 0; ++i) {
        if (i >= start && text[i] == unit)
            return i;
    }
    return -1;
}

// The decimal integer at the start of the text, read as _ttoi reads it (leading white space,
// a sign, the digits up to the first other character) but in 64 bits, saturated.
int64_t CktXmlDurationLeadingInt64(const char16_t* text)
{
    while (*text == u' ' || (*text >= u'\t' && *text <= u'\r'))
        ++text;
    bool negative = false;
    if (*text == u'+' || *text == u'-')
        negative = *text++ == u'-';
    uint64_t magnitude = 0;
    // A negative number may be one larger in magnitude, because INT64_MIN has no positive
    // counterpart.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        const uint64_t digit = static_cast<uint64_t>(*text - u'0');
        // The test comes before the multiplication, so nothing wraps: at 922337203685477580 a
        // digit 7 still gives INT64_MAX exactly, a digit 8 gives the limit, and further digits
        // leave it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // Negated while unsigned, so that a magnitude of 2^63 becomes INT64_MIN without signed
    // overflow.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

}  // namespace

CTimeSpan CktXmlDurationUtility::ReadDuration(const char16_t* text)
{
    if (text == nullptr)
        return CTimeSpan();
    // Without a "P" every field is 0.
    const long period = CktXmlDurationFind(text, u'P', 0);
    if (period < 0)
        return CTimeSpan();
    const long timeMark = CktXmlDurationFind(text, u'T', 0);
    const long yearMark = CktXmlDurationFind(text, u'Y', 0);
    const long firstMonthMark = CktXmlDurationFind(text, u'M', 0);
    const long dayMark = CktXmlDurationFind(text, u'D', 0);
    // The first "M" stands for months only before the "T".
    const long monthMark = firstMonthMark >= 0 && (timeMark < 0 || firstMonthMark < timeMark) ? firstMonthMark : -1;

    int64_t years = 0;
    int64_t months = 0;
    int64_t days = 0;
    // Each number is read from just after the nearest earlier designator present: "P1Y2M3DT4H5M6S"
    // gives 1, 2 and 3, which is 365 + 60 + 3 = 428 days, and then 4:05:06.
    if (yearMark >= 0)
        years = _ttoi(text + period + 1);
    if (monthMark >= 0)
        months = _ttoi(text + (yearMark >= 0 ? yearMark : period) + 1);
    if (dayMark >= 0) {
        long start = period;
        if (yearMark >= 0)
            start = yearMark;
        if (monthMark >= 0)
            start = monthMark;
        days = yearMark >= 0 ? CktXmlDurationLeadingInt64(text + start + 1) : _ttoi(text + start + 1);
    }

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (timeMark >= 0) {
        // Searching past the "T" makes its "M" mean minutes: "PT5M" has no months and 5 minutes.
        const long hourMark = CktXmlDurationFind(text, u'H', timeMark + 1);
        const long minuteMark = CktXmlDurationFind(text, u'M', timeMark + 1);
        const long secondMark = CktXmlDurationFind(text, u'S', timeMark + 1);
        if (hourMark >= 0)
            hours = _ttoi(text + timeMark + 1);
        if (minuteMark >= 0)
            minutes = _ttoi(text + (hourMark >= 0 ? hourMark : timeMark) + 1);
        if (secondMark >= 0) {
            long start = timeMark;
            if (hourMark >= 0)
                start = hourMark;
            if (minuteMark >= 0)
                start = minuteMark;
            seconds = _ttoi(text + start + 1);
        }
    }

    // Saturated sums: a huge field must not wrap into the accepted range.
    constexpr int64_t limit = INT64_MAX / 4;
    auto clamp = [](int64_t value) { return value > limit ? limit : (value < -limit ? -limit : value); };
    // Three terms of at most a quarter of the 64-bit range cannot overflow when added.
    const int64_t totalDays = clamp(clamp(years * 365) + clamp(months * 30) + clamp(days));
    // Time fields do not carry over: "PT24H" reads as 0, not as one day.
    if (text[0] == u'-' || totalDays < 0 || totalDays > CktXmlDurationMaximumDays || hours < 0 || hours > 23
        || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return CTimeSpan();
    return CTimeSpan(static_cast<long>(totalDays), hours, minutes, seconds);
}

const char16_t* CktXmlDurationUtility::WriteDuration(const CTimeSpan& span)
{
    char text[128];
    // Years and months are not written, so the 428 days above come back as "P428DT4H5M6S".
    const int length = std::snprintf(text, sizeof text, "P%lldDT%dH%dM%dS", static_cast<long long>(span.GetDays()),
                                     static_cast<int>(span.GetHours()), static_cast<int>(span.GetMinutes()),
                                     static_cast<int>(span.GetSeconds()));
    m_durationValueBuffer.Clear();
    // snprintf returns the length it needed, which can exceed the array, hence the second bound.
    for (int i = 0; i < length && i < static_cast<int>(sizeof text) - 1; ++i) {
        const char16_t unit = static_cast<char16_t>(text[i]);
        m_durationValueBuffer.Append(&unit, 1);
    }
    return m_durationValueBuffer.GetData();
}
