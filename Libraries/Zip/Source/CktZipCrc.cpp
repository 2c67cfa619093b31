/*
 * Computes the zip CRC-32, by carry-less multiplication where possible and by zlib otherwise. On
 * x86, Update gives the largest multiple of 16 bytes to CrcFold when at least 64 bytes are present
 * and the processor has the instructions, then passes the remaining 0 to 15 bytes to
 * UpdatePortable. Other builds have UpdatePortable alone behind Update. Both ways yield the same
 * value, so a running CRC may pass from one to the other.
 */
#include "CktZipCrc.h"

#include <zlib.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TL_ZIP_CRC_FOLDING 1
#endif

uint32_t CktZipCrc::UpdatePortable(uint32_t crc, const void* data, size_t length)
{
    return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(data), length));
}

#ifdef TL_ZIP_CRC_FOLDING

namespace {

// Folding constants of the bit-reflected CRC-32 polynomial 0x04C11DB7: x^(4*128+32) and
// x^(4*128-32) mod P, x^(128+32) and x^(128-32) mod P, x^64 mod P, and P with the Barrett
// constant floor(x^64 / P).
alignas(16) const uint64_t kCrcFold4[2] = {0x0154442BD4ull, 0x01C6E41596ull};
// The 16-byte alignment matters: _mm_load_si128 requires it, unlike the unaligned loads used for
// the data.
alignas(16) const uint64_t kCrcFold1[2] = {0x01751997D0ull, 0x00CCAA009Eull};
alignas(16) const uint64_t kCrcFold64[2] = {0x0163CD6124ull, 0};
alignas(16) const uint64_t kCrcBarrett[2] = {0x01DB710641ull, 0x01F7011641ull};

// The CRC register (not inverted) of length bytes, length a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) uint32_t CrcFold(const unsigned char* data, size_t length, uint32_t crc)
{
    __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
    __m128i x3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 32));
    __m128i x4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 48));
    // The previous register enters by XOR into the first four data bytes, which has the same
    // effect as having processed the earlier data before them.
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kCrcFold4));
    data += 64;
    length -= 64;

    // Four lanes of 128 bits, each folded 512 bits forward.
    while (length >= 64) {
        // The low and high halves of a lane are multiplied by separate constants; XORing both
        // products with the next 16 bytes moves the lane 64 bytes on without changing the
        // remainder. The low product must be taken first, since the high one overwrites the lane.
        const __m128i x5 = _mm_clmulepi64_si128(x1, k, 0x00);
        const __m128i x6 = _mm_clmulepi64_si128(x2, k, 0x00);
        const __m128i x7 = _mm_clmulepi64_si128(x3, k, 0x00);
        const __m128i x8 = _mm_clmulepi64_si128(x4, k, 0x00);
        x1 = _mm_clmulepi64_si128(x1, k, 0x11);
        x2 = _mm_clmulepi64_si128(x2, k, 0x11);
        x3 = _mm_clmulepi64_si128(x3, k, 0x11);
        x4 = _mm_clmulepi64_si128(x4, k, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), _mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16)));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 32)));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 48)));
        data += 64;
        length -= 64;
    }

    // The four lanes into one.
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(kCrcFold1));
    __m128i x5 = _mm_clmulepi64_si128(x1, k, 0x00);
    x1 = _mm_clmulepi64_si128(x1, k, 0x11);
    x1 = _mm_xor_si128(_mm_xor_si128(x1, x2), x5);
    x5 = _mm_clmulepi64_si128(x1, k, 0x00);
    x1 = _mm_clmulepi64_si128(x1, k, 0x11);
    x1 = _mm_xor_si128(_mm_xor_si128(x1, x3), x5);
    x5 = _mm_clmulepi64_si128(x1, k, 0x00);
    x1 = _mm_clmulepi64_si128(x1, k, 0x11);
    x1 = _mm_xor_si128(_mm_xor_si128(x1, x4), x5);

    // For length 224, 64 bytes are loaded at the start, the four-lane loop takes 128 and two turns
    // here take the last 32.
    while (length >= 16) {
        x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        x5 = _mm_clmulepi64_si128(x1, k, 0x00);
        x1 = _mm_clmulepi64_si128(x1, k, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x2), x5);
        data += 16;
        length -= 16;
    }

    // 128 bits to 64, then Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, k, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCrcFold64));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, low32);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k, 0x00), x2);

    k = _mm_load_si128(reinterpret_cast<const __m128i*>(kCrcBarrett));
    x2 = _mm_and_si128(x1, low32);
    x2 = _mm_clmulepi64_si128(x2, k, 0x10);
    x2 = _mm_and_si128(x2, low32);
    x2 = _mm_clmulepi64_si128(x2, k, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    // The remainder ends up in bits 32 to 63, hence lane 1.
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

// CrcFold may run only after this returned true: its target attribute lets the compiler use
// instructions the processor may lack. The static keeps the answer after the first call.
bool CrcFoldingAvailable()
{
    static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return available;
}

}  // namespace

uint32_t CktZipCrc::Update(uint32_t crc, const void* data, size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (length >= 64 && bytes && CrcFoldingAvailable()) {
        // Clears the low four bits: 100 bytes give 96 to fold and 4 for zlib. The inversions
        // around CrcFold convert between zlib's finished CRC and the raw register.
        const size_t folded = length & ~static_cast<size_t>(15);
        crc = ~CrcFold(bytes, folded, ~crc);
        bytes += folded;
        length -= folded;
    }
    return length ? UpdatePortable(crc, bytes, length) : crc;
}

#else

uint32_t CktZipCrc::Update(uint32_t crc, const void* data, size_t length)
{
    return UpdatePortable(crc, data, length);
}

#endif
