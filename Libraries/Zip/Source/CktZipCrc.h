// CRC-32 of the zip format, with zlib's crc32 semantics: Update(0, data, n) is the CRC of the
// data, Update(crc, more, m) continues it. Uses carry-less multiplication where the processor
// has it.
#pragma once

#include <cstddef>
#include <cstdint>

class CktZipCrc {
public:
    static uint32_t Update(uint32_t crc, const void* data, size_t length);
    // The portable computation alone (zlib's).
    static uint32_t UpdatePortable(uint32_t crc, const void* data, size_t length);
};
