/*
 * Converts between UTCDateTime, a 48-bit count of seconds split into 16 high and 32 low bits plus
 * a fraction in 1/65536 s, and floating-point seconds counted from 2001.
 */
#include <Carbon/UTCDateTime.h>

#include <cmath>

OSStatus UCConvertUTCDateTimeToCFAbsoluteTime(const UTCDateTime* date, CFAbsoluteTime* out)
{
    if (!date || !out)
        return kUTCDateTimeParameterErr;
    uint64_t seconds = (static_cast<uint64_t>(date->highSeconds) << 32) | date->lowSeconds;
    *out = static_cast<double>(seconds) - kUTCDateTimeIntervalTo2001 + date->fraction / 65536.0;
    return 0;
}

OSStatus UCConvertCFAbsoluteTimeToUTCDateTime(CFAbsoluteTime at, UTCDateTime* out)
{
    if (!out)
        return kUTCDateTimeParameterErr;
    // NaN compares false with everything, so neither range check below would stop it before the
    // integer cast.
    if (std::isnan(at))
        return kUTCOverflowErr;
    // In units of 1/65536 s: 64 bits hold the 48 bits of seconds and the 16 of the fraction.
    double units = std::nearbyint((at + kUTCDateTimeIntervalTo2001) * 65536.0);
    if (units < 0)
        return kUTCUnderflowErr;
    if (units >= 18446744073709551616.0)  // 2^64
        return kUTCOverflowErr;
    auto whole = static_cast<uint64_t>(units);
    out->highSeconds = static_cast<uint16_t>(whole >> 48);
    // For 1.5 s whole is 0x18000, giving lowSeconds 1 and fraction 0x8000.
    out->lowSeconds = static_cast<uint32_t>(whole >> 16);
    out->fraction = static_cast<uint16_t>(whole & 0xFFFF);
    return 0;
}
