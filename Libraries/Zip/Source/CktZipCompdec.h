// A block codec: zlib data (zlib header, default level, Adler-32) behind a 16-byte header.
#pragma once

#include <cstdint>

class CktZipCompdecAllocator;

class CktZipCompdec {
public:
    // Largest uncompressed size a block may announce.
    static constexpr uint32_t MaximumDataSize = 0x40000000;

    // out gets size + size / 1000 + 28 bytes (from allocator, else new[]) holding the header and
    // the body; outSize the bytes used. On failure out is null and outSize 0.
    static void Compress(const unsigned char* data, unsigned int size, unsigned char*& out, unsigned int& outSize,
                         CktZipCompdecAllocator* allocator);
    // out gets the uncompressed data (from allocator, else new[]). A block without the
    // signature, whose header or body does not lie within inSize bytes, or that does not
    // inflate to the size it announces, gives null and 0.
    static void Decompress(const unsigned char* in, unsigned int inSize, unsigned char*& out, unsigned int& outSize,
                           CktZipCompdecAllocator* allocator);
};
