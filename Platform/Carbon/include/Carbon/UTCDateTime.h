// File Manager dates: seconds since 1904-01-01 00:00:00 GMT in 48 bits, with a fraction in
// 1/65536 s, and their conversion to and from absolute time.
#pragma once

#include <CoreFoundation/CFDate.h>
#include <cstdint>

typedef int32_t OSStatus;

struct UTCDateTime {
    uint16_t highSeconds;
    uint32_t lowSeconds;
    uint16_t fraction;
};

// Seconds from 1904-01-01 00:00:00 GMT to 2001-01-01 00:00:00 GMT.
inline constexpr CFTimeInterval kUTCDateTimeIntervalTo2001 = 3061152000.0;

// Results besides 0 (success).
enum : OSStatus {
    kUTCDateTimeParameterErr = -50,   // a null pointer
    kUTCUnderflowErr = -8850,         // before 1904-01-01
    kUTCOverflowErr = -8851           // beyond 48 bits of seconds, or not a number
};

OSStatus UCConvertUTCDateTimeToCFAbsoluteTime(const UTCDateTime* date, CFAbsoluteTime* out);
// Rounds to the nearest 1/65536 s.
OSStatus UCConvertCFAbsoluteTimeToUTCDateTime(CFAbsoluteTime at, UTCDateTime* out);
