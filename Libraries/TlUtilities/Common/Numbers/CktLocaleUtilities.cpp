/*
 * Reads number symbols from Core Foundation formatters and hands them out as CString. Currency
 * symbols come from a formatter built for the current locale and dropped after the lookup, while
 * the negative affixes come from one shared formatter of the system locale. The decimal separator
 * is the exception: each thread keeps its last result together with the locale it belongs to.
 */
#include "CktLocaleUtilities.h"

#include "CString.h"

#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFNumberFormatter.h>
#include <CoreFoundation/CFString.h>

namespace {

// A currency formatter of the current locale for the life of the object.
class LocaleCurrencyFormatter {
public:
    LocaleCurrencyFormatter()
    {
        // CFLocaleCopyCurrent hands over a reference, which is released here as soon as the
        // formatter is made.
        CFLocaleRef locale = CFLocaleCopyCurrent();
        m_formatter = CFNumberFormatterCreate(locale, kCFNumberFormatterCurrencyStyle);
        CFRelease(locale);
    }
    ~LocaleCurrencyFormatter()
    {
        // CFRelease must not be given null, which is what a failed creation leaves.
        if (m_formatter)
            CFRelease(m_formatter);
    }
    LocaleCurrencyFormatter(const LocaleCurrencyFormatter&) = delete;
    LocaleCurrencyFormatter& operator=(const LocaleCurrencyFormatter&) = delete;

    CFNumberFormatterRef Get() const { return m_formatter; }

private:
    CFNumberFormatterRef m_formatter = nullptr;
};

// The system locale's decimal formatter, made once and released at process exit.
class LocaleSystemDecimalFormatter {
public:
    // CFLocaleGetSystem lends its locale, so there is nothing to release but the formatter.
    LocaleSystemDecimalFormatter() : m_formatter(CFNumberFormatterCreate(CFLocaleGetSystem(), kCFNumberFormatterDecimalStyle)) {}
    ~LocaleSystemDecimalFormatter()
    {
        if (m_formatter)
            CFRelease(m_formatter);
    }
    LocaleSystemDecimalFormatter(const LocaleSystemDecimalFormatter&) = delete;
    LocaleSystemDecimalFormatter& operator=(const LocaleSystemDecimalFormatter&) = delete;

    static CFNumberFormatterRef Shared()
    {
        // C++ initialises a local static once even when threads arrive together. The pointer
        // returned is borrowed; callers must not release it.
        static LocaleSystemDecimalFormatter formatter;
        return formatter.m_formatter;
    }

private:
    CFNumberFormatterRef m_formatter;
};

// A string property of the formatter; empty when it has none.
CString LocaleStringProperty(CFNumberFormatterRef formatter, CFNumberFormatterStringProperty key)
{
    CString text;
    if (!formatter)
        return text;
    if (CFStringRef value = CFNumberFormatterCopyStringProperty(formatter, key))
        text.ChangeNativeString(value);
    return text;
}

CString LocaleCurrentProperty(CFNumberFormatterStringProperty key)
{
    LocaleCurrencyFormatter formatter;
    return LocaleStringProperty(formatter.Get(), key);
}

}  // namespace

CString CktLocaleUtilities::GetDecimalPoint()
{
    // Numbers are shown by the thousand: the separator is looked up again only for another
    // locale (the last one is held, so a new one never has its address).
    struct LastSeparator {
        ~LastSeparator()
        {
            if (locale)
                CFRelease(locale);
        }
        CFLocaleRef locale = nullptr;
        CString separator;
    };
    // One per thread, so no lock is needed; the destructor gives the locale back when the thread
    // ends.
    thread_local LastSeparator last;
    CFLocaleRef locale = CFLocaleCopyCurrent();
    if (locale == last.locale) {
        // Drops the reference of this call; the one held in last stays.
        CFRelease(locale);
        return last.separator;
    }
    last.separator = LocaleCurrentProperty(kCFNumberFormatterCurrencyDecimalSeparator);
    if (last.locale)
        CFRelease(last.locale);
    // The reference from CFLocaleCopyCurrent passes to last, so it is not released here.
    last.locale = locale;
    return last.separator;
}

CString CktLocaleUtilities::GetDigitGroupingSymbol()
{
    return LocaleCurrentProperty(kCFNumberFormatterGroupingSeparator);
}

CString CktLocaleUtilities::GetCurrencySymbol()
{
    return LocaleCurrentProperty(kCFNumberFormatterCurrencySymbol);
}

// A missing formatter and a failed lookup both give 0.
int CktLocaleUtilities::GetCurrencyNumberOfDecimalDigits()
{
    LocaleCurrencyFormatter formatter;
    int32_t digits = 0;
    if (!formatter.Get() || !CFNumberFormatterGetIntegerProperty(formatter.Get(), kCFNumberFormatterMinFractionDigits, &digits))
        return 0;
    return digits;
}

void CktLocaleUtilities::GetNegativeNumberPrefixSuffix(CString& prefix, CString& suffix)
{
    CFNumberFormatterRef formatter = LocaleSystemDecimalFormatter::Shared();
    prefix = LocaleStringProperty(formatter, kCFNumberFormatterNegativePrefix);
    suffix = LocaleStringProperty(formatter, kCFNumberFormatterNegativeSuffix);
}

// Passed to FormatPositiveCurrency, 0 puts the symbol straight before the amount, as in $5.
int CktLocaleUtilities::GetPositiveCurrencyFormat()
{
    return 0;
}

int CktLocaleUtilities::GetNegativeCurrencyFormat()
{
    return 0;
}
