// Time zones: the process's default zone, named zones and fixed offsets from GMT.
#pragma once

#include <CoreFoundation/CFDate.h>

// The process's zone: $TZ when it names a zone (re-read whenever $TZ changes), else the
// system's zone. A new reference.
CFTimeZoneRef CFTimeZoneCopyDefault();
// A fixed offset, whole seconds, at most 18 hours either way (null beyond). Named "GMT" for 0,
// else "GMT+hhmm" / "GMT-hhmm".
CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFTimeInterval secondsFromGMT);
// A zone of the time zone database ("Europe/Berlin", "UTC"); null for an unknown name.
CFTimeZoneRef CFTimeZoneCreateWithName(CFStringRef name);

CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz);  // not to be released
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at);
Boolean CFTimeZoneIsDaylightSavingTime(CFTimeZoneRef tz, CFAbsoluteTime at);
// The short name of the zone at that time ("CET", "EDT", "UTC"), or "GMT+5:30" when the zone
// has no common abbreviation. A new reference.
CFStringRef CFTimeZoneCopyAbbreviation(CFTimeZoneRef tz, CFAbsoluteTime at);
