// The time zone object of the CoreFoundation stand-in (private to the layer).
#pragma once

#include "CFObjectBase.h"
#include <CoreFoundation/CFTimeZone.h>
#include <memory>
#include <unicode/timezone.h>

struct __CFTimeZone : CFObjectBase {
    ~__CFTimeZone() override;
    Boolean Equal(const CFObjectBase* other) const override;
    CFHashCode Hash() const override;
    CFStringRef CopyDescription() const override;

    std::unique_ptr<icu::TimeZone> m_zone;
    CFStringRef m_name = nullptr;
};

// The ICU zone of a time zone reference; GMT for null.
const icu::TimeZone& CFTimeZoneGetICUZone(CFTimeZoneRef tz);
// Seconds from GMT of a local (wall-clock) time in the zone, counted like absolute time.
CFTimeInterval CFTimeZoneGetSecondsFromGMTForLocalTime(CFTimeZoneRef tz, CFAbsoluteTime localTime);
// ICU's date value (milliseconds since 1970) of an absolute time.
inline double CFAbsoluteTimeToICUDate(CFAbsoluteTime at)
{
    return (at + kCFAbsoluteTimeIntervalSince1970) * 1000.0;
}
