/*
 * Turns doubles into text and text into doubles with Core Foundation number formatters in the
 * current locale. Format takes its formatter from a per-thread store keyed by pattern, which is
 * emptied when the locale changes. Read makes a formatter for the call and releases it afterwards.
 */
#include "OktFormatterNumbers.h"

#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFNumberFormatter.h>

#include <string>
#include <utility>
#include <vector>

namespace {

CFNumberFormatterRef OktFormatterNumbersCreate(const CString& pattern)
{
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFNumberFormatterRef formatter = CFNumberFormatterCreate(locale, kCFNumberFormatterDecimalStyle);
    if (locale != nullptr)
        CFRelease(locale);
    // An empty pattern leaves the locale's own decimal style in force.
    if (formatter != nullptr && !pattern.IsEmpty())
        CFNumberFormatterSetFormat(formatter, pattern.GetNativeString());
    return formatter;
}

// Making a formatter costs far more than formatting with it: the ones made on this thread serve
// again while the locale is the same (the current locale is one object until it changes).
class OktFormatterNumbersKept {
public:
    ~OktFormatterNumbersKept() { Clear(); }

    CFNumberFormatterRef Get(const CString& pattern)
    {
        CFLocaleRef locale = CFLocaleCopyCurrent();
        // Locales are compared by address. The reference kept in m_locale stops that address from
        // being reused for another locale while formatters depend on it.
        if (locale != m_locale) {
            Clear();
            m_locale = locale;
        } else if (locale != nullptr) {
            // The copy is a second reference to the locale already held, so it is given back.
            CFRelease(locale);
        }
        const std::string key = pattern.GetUTF8();
        for (const auto& [kept, formatter] : m_formatters) {
            if (kept == key)
                return formatter;
        }
        CFNumberFormatterRef formatter = OktFormatterNumbersCreate(pattern);
        // A failure is not stored, so the next call tries again. A stored formatter stays owned by
        // this object, and callers must not release it.
        if (formatter != nullptr)
            m_formatters.emplace_back(key, formatter);
        return formatter;
    }

private:
    void Clear()
    {
        for (const auto& kept : m_formatters)
            CFRelease(kept.second);
        m_formatters.clear();
        if (m_locale != nullptr)
            CFRelease(m_locale);
        m_locale = nullptr;
    }

    CFLocaleRef m_locale = nullptr;
    std::vector<std::pair<std::string, CFNumberFormatterRef>> m_formatters;
};

}  // namespace

CString OktFormatterNumbers::Format(double value, const CString& pattern)
{
    // One store per thread needs no lock; its destructor releases the formatters when the thread
    // ends.
    thread_local OktFormatterNumbersKept kept;
    CString text;
    CFNumberFormatterRef formatter = kept.Get(pattern);
    if (formatter == nullptr)
        return text;
    if (CFStringRef formatted = CFNumberFormatterCreateStringWithDouble(formatter, value))
        text.ChangeNativeString(formatted);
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
    // The caller's value is written on success alone, so a failed read leaves it as it was.
    if (ok)
        value = read;
    return ok;
}
