// The 16-byte header in front of a block made by CktZipCompdec, little-endian:
// signature "KTZ" and a zero byte, header size, compressed body size, uncompressed size.
#pragma once

#include <cstdint>

struct CktZipCompdecHeader {
    static constexpr char HeaderSignature[4] = {'K', 'T', 'Z', 0};
    static constexpr uint32_t HeaderSize = 16;

    uint32_t m_headerSize = HeaderSize;
    uint32_t m_compressedSize = 0;
    uint32_t m_uncompressedSize = 0;
};
