/*
 * Turns a duration held as a double count of seconds into whole units and formatted text. The
 * total getters divide the span by a unit through one shared helper, and the part getters subtract
 * the larger unit's total from the smaller one's. Format puts those results into a copy of the
 * caller's text, one marker after another.
 */
#include "CTimeSpan.h"

#include "CString.h"

#include <CoreFoundation/CFString.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// The quotient truncated toward zero, held to the 64-bit range (0 for not a number).
int64_t TimeSpanQuotient(double seconds, double unit)
{
    // Truncation goes toward zero on both sides: -90 seconds in minutes is -1.5 and gives -1,
    // where floor would give -2.
    double quotient = std::trunc(seconds / unit);
    if (std::isnan(quotient))
        return 0;
    // Casting an out-of-range double to an integer is undefined, so the range is tested first. The
    // bound is 2^63, which a double holds exactly; the largest int64_t would round up to it.
    if (quotient >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    // The comparison is strict because -2^63 itself fits in int64_t.
    if (quotient < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(quotient);
}

// Two digits is a minimum width: 5 becomes "05", while 123 keeps its three digits. The buffer
// holds the longest case, 19 digits with a sign and the terminator.
CString TimeSpanDecimal(int64_t value, bool twoDigits)
{
    char text[24];
    std::snprintf(text, sizeof text, twoDigits ? "%02lld" : "%lld", static_cast<long long>(value));
    return CString(text);
}

}  // namespace

CTimeSpan::CTimeSpan(long days, int hours, int minutes, int seconds)
{
    int64_t total;
    // Each step runs only if the one before did not overflow. For 1 day, 2 hours, 3 minutes and 4
    // seconds the total goes 24, 26, 1560, 1563, 93780, 93784.
    if (!__builtin_mul_overflow(static_cast<int64_t>(days), 24, &total) && !__builtin_add_overflow(total, hours, &total)
        && !__builtin_mul_overflow(total, 60, &total) && !__builtin_add_overflow(total, minutes, &total)
        && !__builtin_mul_overflow(total, 60, &total) && !__builtin_add_overflow(total, seconds, &total)) {
        m_span = static_cast<double>(total);
    } else {
        // On overflow the same sum is done in doubles, which gives a rounded result instead of a
        // wrapped one.
        m_span = ((static_cast<double>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
    }
}

int64_t CTimeSpan::GetDays() const
{
    return TimeSpanQuotient(m_span, 86400);
}

int64_t CTimeSpan::GetTotalHours() const
{
    return TimeSpanQuotient(m_span, 3600);
}

int64_t CTimeSpan::GetTotalMinutes() const
{
    return TimeSpanQuotient(m_span, 60);
}

int64_t CTimeSpan::GetTotalSeconds() const
{
    return TimeSpanQuotient(m_span, 1);
}

int32_t CTimeSpan::GetHours() const
{
    // For 93784 seconds this is 26 - 1 * 24 = 2; for -90000 it is -25 + 24 = -1, so parts carry
    // the sign of the span. The unsigned arithmetic keeps the multiplication from overflowing a
    // signed type when totals are held at the range limits.
    return static_cast<int32_t>(static_cast<uint64_t>(GetTotalHours()) - static_cast<uint64_t>(GetDays()) * 24);
}

int32_t CTimeSpan::GetMinutes() const
{
    // For 93784 seconds: 1563 - 26 * 60 = 3.
    return static_cast<int32_t>(static_cast<uint64_t>(GetTotalMinutes()) - static_cast<uint64_t>(GetTotalHours()) * 60);
}

int32_t CTimeSpan::GetSeconds() const
{
    // For 93784 seconds: 93784 - 1563 * 60 = 4.
    return static_cast<int32_t>(static_cast<uint64_t>(GetTotalSeconds()) - static_cast<uint64_t>(GetTotalMinutes()) * 60);
}

CString CTimeSpan::Format(const char16_t* format) const
{
    // An owned copy: the result must not point into the caller's text.
    CString text;
    if (format)
        text.ChangeNativeString(CFStringCreateWithCharacters(format, static_cast<CFIndex>(std::char_traits<char16_t>::length(format))));
    // Days are unpadded and take the whole count, while the later markers take only remainders:
    // 93784 seconds with "%D %H:%M:%S" gives "1 02:03:04".
    text.Replace(CString(u"%D"), TimeSpanDecimal(GetDays(), false));
    text.Replace(CString(u"%H"), TimeSpanDecimal(GetHours(), true));
    text.Replace(CString(u"%M"), TimeSpanDecimal(GetMinutes(), true));
    text.Replace(CString(u"%S"), TimeSpanDecimal(GetSeconds(), true));
    // This goes last so that the percent sign it leaves cannot start a new marker.
    text.Replace(CString(u"%%"), CString(u"%"));
    return text;
}

CString CTimeSpan::Format(unsigned id) const
{
    CString format;
    format.LoadString(static_cast<unsigned long>(id));
    // The local string stays alive through the call, and the other overload copies its characters
    // before replacing anything.
    return Format(format.GetUTF16Ptr());
}
