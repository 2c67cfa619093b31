#include "OktFormatterNumbers.h"

#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFNumberFormatter.h>

namespace {

CFNumberFormatterRef OktFormatterNumbersCreate(const CString& pattern)
{
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFNumberFormatterRef formatter = CFNumberFormatterCreate(locale, kCFNumberFormatterDecimalStyle);
    if (locale != nullptr)
        CFRelease(locale);
    if (formatter != nullptr && !pattern.IsEmpty())
        CFNumberFormatterSetFormat(formatter, pattern.GetNativeString());
    return formatter;
}

}  // namespace

CString OktFormatterNumbers::Format(double value, const CString& pattern)
{
    CString text;
    CFNumberFormatterRef formatter = OktFormatterNumbersCreate(pattern);
    if (formatter == nullptr)
        return text;
    if (CFStringRef formatted = CFNumberFormatterCreateStringWithDouble(formatter, value))
        text.ChangeNativeString(formatted);
    CFRelease(formatter);
    return text;
}

bool OktFormatterNumbers::Read(const CString& text, const CString& pattern, double& value)
{
    if (text.IsEmpty())
        return false;
    CFNumberFormatterRef formatter = OktFormatterNumbersCreate(pattern);
    if (formatter == nullptr)
        return false;
    double read = 0;
    const bool ok = CFNumberFormatterGetDoubleValueFromString(formatter, text.GetNativeString(), nullptr, &read) != 0;
    CFRelease(formatter);
    if (ok)
        value = read;
    return ok;
}
