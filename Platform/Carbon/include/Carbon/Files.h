// File Manager stand-in over POSIX: names, references, result codes.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <cstdint>

typedef int16_t OSErr;
typedef int32_t OSStatus;

// A file name of at most 255 UTF-16 units, length first.
struct HFSUniStr255 {
    uint16_t length;
    UniChar unicode[255];
};
