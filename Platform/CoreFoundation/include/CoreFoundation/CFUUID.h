// UUIDs: 16 bytes in order, new random ones (version 4) and the 8-4-4-4-12 text form.
#pragma once

#include <CoreFoundation/CFBase.h>

struct CFUUIDBytes {
    uint8_t bytes[16];
};

struct __CFUUID;
typedef const __CFUUID* CFUUIDRef;

// A new random UUID (version 4, RFC 4122 variant) from the kernel's random source.
CFUUIDRef CFUUIDCreate();
CFUUIDRef CFUUIDCreateFromUUIDBytes(CFUUIDBytes bytes);
// Exactly 36 units: hexadecimal digits in either case, '-' after the 8th, 12th, 16th and 20th
// digit. Null for any other text.
CFUUIDRef CFUUIDCreateFromString(CFStringRef text);
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);
// The 8-4-4-4-12 form in upper-case hexadecimal, without braces. A new reference.
CFStringRef CFUUIDCreateString(CFUUIDRef uuid);
