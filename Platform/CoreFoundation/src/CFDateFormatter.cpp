/*
 * Formats absolute times as text through an ICU SimpleDateFormat. A formatter is created from a
 * locale and two styles, which ICU turns into a pattern, and a caller may later replace that
 * pattern. The pattern in use is kept beside the format as a string, so it has to be read back
 * after each change of the format.
 */
#include <CoreFoundation/CFDateFormatter.h>

#include "CFLocaleInternal.h"
#include "CFStringInternal.h"
#include "CFTimeZoneInternal.h"

#include <cmath>
#include <memory>
#include <unicode/smpdtfmt.h>

// Owns both the ICU format and one reference to the pattern string.
struct __CFDateFormatter : CFObjectBase {
    ~__CFDateFormatter() override { CFRelease(m_pattern); }

    std::unique_ptr<icu::SimpleDateFormat> m_format;
    CFStringRef m_pattern = nullptr;  // the pattern in use
};

namespace {

// Reads the pattern back from ICU, so m_format must already be set. It drops the previous string,
// so a pointer obtained earlier from CFDateFormatterGetFormat needs its own reference to outlive
// this call.
void DateFormatterTakePattern(__CFDateFormatter* formatter)
{
    icu::UnicodeString pattern;
    formatter->m_format->toPattern(pattern);
    CFRelease(formatter->m_pattern);
    formatter->m_pattern = CFStringCreateWithCharacters(pattern.getBuffer(), pattern.length());
}

icu::DateFormat::EStyle DateFormatterICUStyle(CFDateFormatterStyle style)
{
    switch (style) {
    case kCFDateFormatterShortStyle: return icu::DateFormat::kShort;
    case kCFDateFormatterMediumStyle: return icu::DateFormat::kMedium;
    case kCFDateFormatterLongStyle: return icu::DateFormat::kLong;
    case kCFDateFormatterFullStyle: return icu::DateFormat::kFull;
    default: return icu::DateFormat::kNone;
    }
}

}  // namespace

CFDateFormatterRef CFDateFormatterCreate(CFLocaleRef locale, CFDateFormatterStyle dateStyle,
                                         CFDateFormatterStyle timeStyle)
{
    // The range test relies on the style constants running in order from none to full.
    if (dateStyle < kCFDateFormatterNoStyle || dateStyle > kCFDateFormatterFullStyle
        || timeStyle < kCFDateFormatterNoStyle || timeStyle > kCFDateFormatterFullStyle)
        return nullptr;
    const icu::Locale& icuLocale = CFLocaleGetICULocale(locale);
    std::unique_ptr<icu::SimpleDateFormat> format;
    // With neither a date nor a time style there is nothing to ask ICU for, so the format starts
    // from a default-constructed pattern until CFDateFormatterSetFormat supplies one.
    if (dateStyle == kCFDateFormatterNoStyle && timeStyle == kCFDateFormatterNoStyle) {
        UErrorCode status = U_ZERO_ERROR;
        format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), icuLocale, status);
        if (U_FAILURE(status))
            return nullptr;
    } else {
        std::unique_ptr<icu::DateFormat> made(icu::DateFormat::createDateTimeInstance(
            DateFormatterICUStyle(dateStyle), DateFormatterICUStyle(timeStyle), icuLocale));
        // Patterns can be read and set only on a SimpleDateFormat, so another kind of format is
        // refused; made still owns it then and deletes it.
        auto* simple = dynamic_cast<icu::SimpleDateFormat*>(made.get());
        if (!simple)
            return nullptr;
        // Ownership has to leave made before format takes the same object, or both would delete
        // it.
        made.release();
        format.reset(simple);
    }
    CFTimeZoneRef zone = CFTimeZoneCopyDefault();
    // ICU copies the zone, so the reference can be released at once. The formatter keeps this zone
    // even if the default changes later.
    format->setTimeZone(CFTimeZoneGetICUZone(zone));
    CFRelease(zone);

    auto* formatter = new __CFDateFormatter;
    formatter->m_format = std::move(format);
    DateFormatterTakePattern(formatter);
    return formatter;
}

void CFDateFormatterSetFormat(CFDateFormatterRef formatter, CFStringRef pattern)
{
    if (!formatter || !pattern)
        return;
    std::u16string_view text = CFStringView(pattern);
    formatter->m_format->applyPattern(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
    DateFormatterTakePattern(formatter);
}

// Returns the formatter's own string without adding a reference; the caller must not release it.
CFStringRef CFDateFormatterGetFormat(CFDateFormatterRef formatter)
{
    return formatter ? formatter->m_pattern : nullptr;
}

CFStringRef CFDateFormatterCreateStringWithAbsoluteTime(CFDateFormatterRef formatter, CFAbsoluteTime at)
{
    if (!formatter || !std::isfinite(at))
        return nullptr;
    icu::UnicodeString text;
    formatter->m_format->format(CFAbsoluteTimeToICUDate(at), text);
    return CFStringCreateWithCharacters(text.getBuffer(), text.length());
}
