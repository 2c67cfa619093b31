/*
 * Turns a time into date text through two Core Foundation formatters that are built once and
 * shared by later calls. The public calls fetch the shared holder, pick its short or long
 * formatter and pass it to one helper, which does the conversion. The time-of-day calls do not
 * touch the formatters.
 */
#include "CktDateUtilities.h"

#include "CString.h"
#include "CTime.h"

#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

namespace {

// The short and the long date formatter, without time, released at process exit.
class DateUtilitiesFormatters {
public:
    DateUtilitiesFormatters()
    {
        CFLocaleRef locale = CFLocaleCopyCurrent();
        m_short = CFDateFormatterCreate(locale, kCFDateFormatterShortStyle, kCFDateFormatterNoStyle);
        m_long = CFDateFormatterCreate(locale, kCFDateFormatterLongStyle, kCFDateFormatterNoStyle);
        // The formatters keep what they need of the locale, so the copy made above is released
        // here.
        CFRelease(locale);
    }
    ~DateUtilitiesFormatters()
    {
        // CFRelease must not be given null, and creating a formatter can fail.
        if (m_short)
            CFRelease(m_short);
        if (m_long)
            CFRelease(m_long);
    }
    // A copy would hold the same two references and release them a second time.
    DateUtilitiesFormatters(const DateUtilitiesFormatters&) = delete;
    DateUtilitiesFormatters& operator=(const DateUtilitiesFormatters&) = delete;

    static DateUtilitiesFormatters& Shared()
    {
        static DateUtilitiesFormatters formatters;
        return formatters;
    }

    CFDateFormatterRef m_short = nullptr;
    CFDateFormatterRef m_long = nullptr;
};

// Gives an empty text when the formatter is missing or the conversion yields nothing.
CString DateUtilitiesFormat(CFDateFormatterRef formatter, const CTime& time)
{
    CString text;
    if (!formatter)
        return text;
    if (CFStringRef formatted = CFDateFormatterCreateStringWithAbsoluteTime(formatter, time.GetCFAbsoluteTime()))
        text.ChangeNativeString(formatted);
    return text;
}

}  // namespace

CString CktDateUtilities::ShortDateString(const CTime& time)
{
    return DateUtilitiesFormat(DateUtilitiesFormatters::Shared().m_short, time);
}

CString CktDateUtilities::LongDateString(const CTime& time)
{
    return DateUtilitiesFormat(DateUtilitiesFormatters::Shared().m_long, time);
}

CString CktDateUtilities::CurrentShortDateString()
{
    return ShortDateString(CTime::GetCurrentTime());
}

CString CktDateUtilities::ShortTimeString(const CTime&)
{
    return CString();
}

CString CktDateUtilities::CurrentShortTimeString()
{
    return CString();
}

CString CktDateUtilities::ShortTimeFormat()
{
    return CString();
}

void CktDateUtilities::InitNullDate()
{
}
