/*
 * Formats a time of day through one shared Core Foundation formatter that is given no date style,
 * so only the time appears.
 */
#include "CktDisplayTimeText.h"

#include "CString.h"
#include "CTime.h"

#include <CoreFoundation/CFDateFormatter.h>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

CString CktDisplayTimeText::ShortTime(const CTime& time)
{
    // Made once for the locale of the first call; kept for the process.
    static CFDateFormatterRef formatter = [] {
        CFLocaleRef locale = CFLocaleCopyCurrent();
        CFDateFormatterRef made = CFDateFormatterCreate(locale, kCFDateFormatterNoStyle, kCFDateFormatterShortStyle);
        // The copied locale is owned here and has to be released after the formatter is made.
        CFRelease(locale);
        return made;
    }();
    CString text;
    // Without a formatter or a formatted string, the text is returned as constructed.
    if (formatter != nullptr)
        if (CFStringRef formatted = CFDateFormatterCreateStringWithAbsoluteTime(formatter, time.GetCFAbsoluteTime()))
            text.ChangeNativeString(formatted);
    return text;
}
