// Number formatters: numbers to text and back in a locale's style or a decimal pattern, and
// the number symbols of a locale.
#pragma once

#include <CoreFoundation/CFBase.h>

struct __CFLocale;
typedef const __CFLocale* CFLocaleRef;
struct __CFNumberFormatter;
typedef __CFNumberFormatter* CFNumberFormatterRef;

enum CFNumberFormatterStyle : CFIndex {
    kCFNumberFormatterNoStyle = 0,  // pattern "#": whole numbers, no grouping
    kCFNumberFormatterDecimalStyle = 1,
    kCFNumberFormatterCurrencyStyle = 2,
    kCFNumberFormatterPercentStyle = 3,
    kCFNumberFormatterScientificStyle = 4,
    kCFNumberFormatterSpellOutStyle = 5
};

// A null locale is the system locale. Null when the style is out of range.
CFNumberFormatterRef CFNumberFormatterCreate(CFLocaleRef locale, CFNumberFormatterStyle style);
// Sets a decimal pattern ("#,##0.00"); ignored by the spell-out style and for a bad pattern.
void CFNumberFormatterSetFormat(CFNumberFormatterRef formatter, CFStringRef pattern);

// New references.
CFStringRef CFNumberFormatterCreateStringWithDouble(CFNumberFormatterRef formatter, double value);
CFStringRef CFNumberFormatterCreateStringWithInt64(CFNumberFormatterRef formatter, int64_t value);

// Reading a number. With a null range the whole string must be read. Otherwise the number is
// read from the start of *range and range->length becomes the number of units read (what
// follows is left). The 64-bit integer form reads no fraction and fails when the number does
// not fit. False (value and range untouched) when no number is read.
Boolean CFNumberFormatterGetDoubleValueFromString(CFNumberFormatterRef formatter, CFStringRef string,
                                                  CFRange* range, double* value);
Boolean CFNumberFormatterGetInt64ValueFromString(CFNumberFormatterRef formatter, CFStringRef string,
                                                 CFRange* range, int64_t* value);

// Symbols and affixes of a formatter.
enum CFNumberFormatterStringProperty {
    kCFNumberFormatterDecimalSeparator,
    kCFNumberFormatterCurrencyDecimalSeparator,
    kCFNumberFormatterGroupingSeparator,
    kCFNumberFormatterCurrencySymbol,
    kCFNumberFormatterNegativePrefix,
    kCFNumberFormatterNegativeSuffix
};
// A new reference; null when the formatter has no such property (the spell-out style).
CFStringRef CFNumberFormatterCopyStringProperty(CFNumberFormatterRef formatter, CFNumberFormatterStringProperty key);

enum CFNumberFormatterIntegerProperty {
    kCFNumberFormatterMinFractionDigits
};
// False when the formatter has no such property (the spell-out style).
Boolean CFNumberFormatterGetIntegerProperty(CFNumberFormatterRef formatter, CFNumberFormatterIntegerProperty key,
                                            int32_t* value);
