/*
 * Formats numbers as text and parses text into numbers through ICU number formats. The style
 * chosen at creation decides the ICU class: most styles give a decimal format, whose pattern and
 * symbols can be read or changed, while spelling out uses rules and supports neither. Both parsing
 * functions share NumberFormatterParse and then apply their own conversion, writing the caller's
 * range and value only after it succeeds. Parsing changes a setting of the format for a moment, so
 * one formatter must not be used by several threads at once.
 */
#include <CoreFoundation/CFNumberFormatter.h>

#include "CFLocaleInternal.h"
#include "CFStringInternal.h"

#include <cmath>
#include <memory>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/parsepos.h>
#include <unicode/rbnf.h>

// m_format owns the object and m_decimal is a second pointer to the same one, null for a spell-out
// format. Replacing m_format without m_decimal would leave the latter dangling.
struct __CFNumberFormatter : CFObjectBase {
    std::unique_ptr<icu::NumberFormat> m_format;
    icu::DecimalFormat* m_decimal = nullptr;  // m_format when it is a decimal format
};

namespace {

CFStringRef NumberFormatterString(const icu::UnicodeString& text)
{
    return CFStringCreateWithCharacters(text.getBuffer(), text.length());
}

icu::UnicodeString NumberFormatterUnicode(CFStringRef string)
{
    std::u16string_view text = CFStringView(string);
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

// The caller owns the result. A style outside the list leaves format null with a successful
// status, so it gives null just as an ICU failure does.
icu::NumberFormat* NumberFormatterMake(const icu::Locale& locale, CFNumberFormatterStyle style)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::NumberFormat* format = nullptr;
    switch (style) {
    case kCFNumberFormatterNoStyle:
        // This pattern has neither grouping nor fraction digits, so 1234.7 is written as the
        // digits of 1235. The format takes ownership of the symbols.
        format = new icu::DecimalFormat(icu::UnicodeString(u"#"), new icu::DecimalFormatSymbols(locale, status), status);
        break;
    case kCFNumberFormatterDecimalStyle:
        format = icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status);
        break;
    case kCFNumberFormatterCurrencyStyle:
        format = icu::NumberFormat::createInstance(locale, UNUM_CURRENCY, status);
        break;
    case kCFNumberFormatterPercentStyle:
        format = icu::NumberFormat::createInstance(locale, UNUM_PERCENT, status);
        break;
    case kCFNumberFormatterScientificStyle:
        format = icu::NumberFormat::createInstance(locale, UNUM_SCIENTIFIC, status);
        break;
    case kCFNumberFormatterSpellOutStyle:
        format = new icu::RuleBasedNumberFormat(icu::URBNF_SPELLOUT, locale, status);
        break;
    }
    if (U_FAILURE(status)) {
        // A constructor can report failure and still leave an allocated object, unlike a factory
        // call that returns null; delete handles both.
        delete format;
        return nullptr;
    }
    return format;
}

// Reads a number from the start of the range (the whole string for a null range).
bool NumberFormatterParse(CFNumberFormatterRef formatter, CFStringRef string, CFRange* range, bool integerOnly,
                          icu::Formattable& result)
{
    if (!formatter || !string)
        return false;
    icu::UnicodeString text = NumberFormatterUnicode(string);
    if (range) {
        if (range->location < 0 || range->length < 0 || range->location + range->length > text.length())
            return false;
        // Parsing a copy of just the range keeps ICU from reading past its end and makes positions
        // count from its start.
        text = icu::UnicodeString(text, static_cast<int32_t>(range->location), static_cast<int32_t>(range->length));
    }
    icu::NumberFormat& format = *formatter->m_format;
    // The setting belongs to the format and would outlast this call, so the old value is put back
    // after parsing.
    bool wasIntegerOnly = format.isParseIntegerOnly();
    format.setParseIntegerOnly(integerOnly);
    icu::ParsePosition position(0);
    format.parse(text, result, position);
    format.setParseIntegerOnly(wasIntegerOnly);
    // A position of 0 means that nothing was read. Without a range the whole string must be used:
    // "12abc" fails, but with the range {0, 5} it gives 12.
    if (position.getIndex() == 0 || (!range && position.getIndex() != text.length()))
        return false;
    // Reports how many UTF-16 units were used, 2 in the example above; the location stays as it
    // was.
    if (range)
        range->length = position.getIndex();
    return true;
}

}  // namespace

CFNumberFormatterRef CFNumberFormatterCreate(CFLocaleRef locale, CFNumberFormatterStyle style)
{
    icu::NumberFormat* format = NumberFormatterMake(CFLocaleGetICULocale(locale), style);
    if (!format)
        return nullptr;
    auto* formatter = new __CFNumberFormatter;
    formatter->m_format.reset(format);
    // Null for a spell-out format, which turns the pattern and property functions into refusals.
    formatter->m_decimal = dynamic_cast<icu::DecimalFormat*>(format);
    return formatter;
}

void CFNumberFormatterSetFormat(CFNumberFormatterRef formatter, CFStringRef pattern)
{
    if (!formatter || !formatter->m_decimal || !pattern)
        return;
    // A bad pattern leaves the formatter as it was.
    UErrorCode status = U_ZERO_ERROR;
    // The trial copy takes the new pattern first. Assigning it back changes the existing object in
    // place, so m_format and m_decimal still point to the same one.
    icu::DecimalFormat trial(*formatter->m_decimal);
    trial.applyPattern(NumberFormatterUnicode(pattern), status);
    if (U_SUCCESS(status))
        *formatter->m_decimal = trial;
}

CFStringRef CFNumberFormatterCreateStringWithDouble(CFNumberFormatterRef formatter, double value)
{
    if (!formatter)
        return nullptr;
    icu::UnicodeString text;
    formatter->m_format->format(value, text);
    return NumberFormatterString(text);
}

// Kept apart from the double version so that large integers keep their digits; a double is exact
// only up to 2^53.
CFStringRef CFNumberFormatterCreateStringWithInt64(CFNumberFormatterRef formatter, int64_t value)
{
    if (!formatter)
        return nullptr;
    icu::UnicodeString text;
    formatter->m_format->format(value, text);
    return NumberFormatterString(text);
}

Boolean CFNumberFormatterGetDoubleValueFromString(CFNumberFormatterRef formatter, CFStringRef string,
                                                  CFRange* range, double* value)
{
    icu::Formattable result;
    // Works on a copy, so the caller's range is untouched if parsing or the conversion fails.
    CFRange read = range ? *range : CFRange{0, 0};
    if (!NumberFormatterParse(formatter, string, range ? &read : nullptr, false, result))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // Also converts a result that ICU stored as an integer.
    double number = result.getDouble(status);
    if (U_FAILURE(status))
        return false;
    if (range)
        *range = read;
    if (value)
        *value = number;
    return true;
}

// Integer-only parsing stops at the decimal separator. Where that is a point, "12.7" fails without
// a range, because text is left over, and with a range it gives 12 and a length of 2.
Boolean CFNumberFormatterGetInt64ValueFromString(CFNumberFormatterRef formatter, CFStringRef string,
                                                 CFRange* range, int64_t* value)
{
    icu::Formattable result;
    CFRange read = range ? *range : CFRange{0, 0};
    if (!NumberFormatterParse(formatter, string, range ? &read : nullptr, true, result))
        return false;
    // A whole number that fits ("1e3" reads as 1000; "5e-1" and "1e30" fail).
    UErrorCode status = U_ZERO_ERROR;
    if (result.getType() == icu::Formattable::kDouble) {
        double number = result.getDouble(status);
        // getInt64 would silently cut off a fraction, so it is refused here. NaN fails this test
        // as well, while an infinity passes it and is refused by getInt64 as out of range.
        if (number != std::trunc(number))
            return false;
    }
    int64_t number = result.getInt64(status);
    if (U_FAILURE(status))
        return false;
    if (range)
        *range = read;
    if (value)
        *value = number;
    return true;
}

// Returns a new string that the caller releases, or null for an unknown key or a formatter that is
// not decimal.
CFStringRef CFNumberFormatterCopyStringProperty(CFNumberFormatterRef formatter, CFNumberFormatterStringProperty key)
{
    if (!formatter || !formatter->m_decimal)
        return nullptr;
    const icu::DecimalFormat& format = *formatter->m_decimal;
    const icu::DecimalFormatSymbols& symbols = *format.getDecimalFormatSymbols();
    icu::UnicodeString text;
    switch (key) {
    case kCFNumberFormatterDecimalSeparator:
        text = symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        break;
    case kCFNumberFormatterCurrencyDecimalSeparator:
        text = symbols.getSymbol(icu::DecimalFormatSymbols::kMonetarySeparatorSymbol);
        break;
    case kCFNumberFormatterGroupingSeparator:
        text = symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
        break;
    case kCFNumberFormatterCurrencySymbol:
        text = symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol);
        break;
    case kCFNumberFormatterNegativePrefix:
        // The prefix and suffix come from the pattern in use, so they can change after
        // CFNumberFormatterSetFormat; the cases above read the symbols instead.
        format.getNegativePrefix(text);
        break;
    case kCFNumberFormatterNegativeSuffix:
        format.getNegativeSuffix(text);
        break;
    default:
        return nullptr;
    }
    return NumberFormatterString(text);
}

// A null value pointer is allowed and merely asks whether the property is supported.
Boolean CFNumberFormatterGetIntegerProperty(CFNumberFormatterRef formatter, CFNumberFormatterIntegerProperty key,
                                            int32_t* value)
{
    if (!formatter || !formatter->m_decimal)
        return false;
    switch (key) {
    case kCFNumberFormatterMinFractionDigits:
        if (value)
            *value = formatter->m_decimal->getMinimumFractionDigits();
        return true;
    }
    return false;
}
