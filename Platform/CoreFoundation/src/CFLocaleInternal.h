// The locale object of the CoreFoundation stand-in (private to the layer).
#pragma once

#include "CFObjectBase.h"
#include <CoreFoundation/CFLocale.h>
#include <unicode/locid.h>

struct __CFLocale : CFObjectBase {
    ~__CFLocale() override;
    icu::Locale m_locale;
    CFStringRef m_identifier = nullptr;
};

// The ICU locale of a locale reference; the root locale for null.
const icu::Locale& CFLocaleGetICULocale(CFLocaleRef locale);
