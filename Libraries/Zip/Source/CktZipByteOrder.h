// Little-endian reading and writing of the integer fields of zip records.
#pragma once

#include <cstdint>

// Works byte by byte, so neither the host's byte order nor alignment matters. No length is
// checked: the caller provides two or four bytes.
class CktZipByteOrder {
public:
    static uint16_t Get16(const unsigned char* bytes)
    {
        // The bytes 34 12 (hex) give 0x1234.
        return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    }
    static uint32_t Get32(const unsigned char* bytes)
    {
        // Each byte is widened to unsigned first, since shifting 0x80 by 24 would overflow a
        // signed int.
        return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
               (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    }
    static void Put16(unsigned char* bytes, uint16_t value)
    {
        bytes[0] = static_cast<unsigned char>(value);
        bytes[1] = static_cast<unsigned char>(value >> 8);
    }
    static void Put32(unsigned char* bytes, uint32_t value)
    {
        bytes[0] = static_cast<unsigned char>(value);
        bytes[1] = static_cast<unsigned char>(value >> 8);
        bytes[2] = static_cast<unsigned char>(value >> 16);
        bytes[3] = static_cast<unsigned char>(value >> 24);
    }
};
