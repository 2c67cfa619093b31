// Date formatters: display text of an absolute time in a locale's styles or a date pattern,
// in the default time zone of the moment the formatter is made.
#pragma once

#include <CoreFoundation/CFDate.h>

struct __CFLocale;
typedef const __CFLocale* CFLocaleRef;
struct __CFDateFormatter;
typedef __CFDateFormatter* CFDateFormatterRef;

enum CFDateFormatterStyle : CFIndex {
    kCFDateFormatterNoStyle = 0,
    kCFDateFormatterShortStyle = 1,
    kCFDateFormatterMediumStyle = 2,
    kCFDateFormatterLongStyle = 3,
    kCFDateFormatterFullStyle = 4
};

// A null locale is the system locale. With no style for both, the format is empty.
// Null when the styles are out of range.
CFDateFormatterRef CFDateFormatterCreate(CFLocaleRef locale, CFDateFormatterStyle dateStyle,
                                         CFDateFormatterStyle timeStyle);
// Sets the Unicode date pattern ("yyyy-MM-dd HH:mm").
void CFDateFormatterSetFormat(CFDateFormatterRef formatter, CFStringRef pattern);
CFStringRef CFDateFormatterGetFormat(CFDateFormatterRef formatter);  // not to be released
// A new reference; null for a time that is not finite.
CFStringRef CFDateFormatterCreateStringWithAbsoluteTime(CFDateFormatterRef formatter, CFAbsoluteTime at);
