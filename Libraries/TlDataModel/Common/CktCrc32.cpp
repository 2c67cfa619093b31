/*
 * Computes a running checksum and byte count over buffers or files. Each constructor goes through
 * Init, which makes sure the lookup table exists and zeroes both members. Add then continues from
 * the current state, so successive calls accumulate until Reset. The file form of Add reads blocks
 * and hands them to the buffer form.
 */
#include "CktCrc32.h"

#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr uint32_t kCrc32Polynomial = 0x04C11DB7;
// A multiple of 4, so a full block leaves no unhashed bytes in the middle of a file.
constexpr size_t kCrc32FileBlockSize = 0x40000;

using CktCrc32Table = std::array<uint32_t, 256>;

// Entry i: i in the top byte, shifted through the polynomial eight times, then byte-reversed.
CktCrc32Table MakeCrc32Table()
{
    CktCrc32Table table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t v = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 0x80000000u) ? (v << 1) ^ kCrc32Polynomial : v << 1;
        table[i] = (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
    }
    return table;
}

// Built once, on first use; afterwards only read.
const CktCrc32Table& Crc32Table()
{
    static const CktCrc32Table table = MakeCrc32Table();
    return table;
}

}  // namespace

CktCrc32::CktCrc32()
{
    Init();
}

CktCrc32::CktCrc32(const void* data, unsigned long count)
{
    Init();
    Add(data, count);
}

CktCrc32::CktCrc32(const char* path)
{
    Init();
    Add(path);
}

void CktCrc32::Init()
{
    Crc32Table();
    Reset();
}

void CktCrc32::Reset()
{
    m_crc = 0;
    m_length = 0;
}

CktCrc32 CktCrc32::FromStoredValues(uint32_t crc, uint32_t length)
{
    CktCrc32 checksum;
    checksum.m_crc = crc;
    checksum.m_length = length;
    return checksum;
}

uint32_t CktCrc32::Add(const void* data, unsigned long count)
{
    const CktCrc32Table& table = Crc32Table();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const unsigned long words = count / 4;
    uint32_t crc = m_crc;
    // Four rounds run the whole old crc through the table before the word is mixed in. From crc 0
    // they give 0, so bytes 01 00 00 00 yield crc 1, and leading zero words change only the
    // length.
    for (unsigned long i = 0; i < words; ++i, bytes += 4) {
        const uint32_t word = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                              uint32_t(bytes[3]) << 24;
        for (int round = 0; round < 4; ++round)
            crc = (crc >> 8) ^ table[crc & 0xFF];
        crc ^= word;
    }
    m_crc = crc;
    // Counts the unhashed tail too: 10 bytes add 10 here though only 8 were hashed. The sum wraps
    // at 32 bits.
    m_length += static_cast<uint32_t>(count);
    return m_crc;
}

uint32_t CktCrc32::Add(const char* path)
{
    if (!path)
        return m_crc;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return m_crc;
    std::unique_ptr<unsigned char[]> block(new unsigned char[kCrc32FileBlockSize]);
    for (;;) {
        const size_t read = std::fread(block.get(), 1, kCrc32FileBlockSize, file);
        if (read == 0)
            break;
        Add(block.get(), static_cast<unsigned long>(read));
    }
    std::fclose(file);
    return m_crc;
}
