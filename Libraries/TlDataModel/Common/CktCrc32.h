// The checksum that recognises pictures of the image library: a word-wise cyclic redundancy check
// of its own (not the standard CRC-32) together with the number of bytes given to it. Only whole
// 32-bit words of each call are hashed; the last 1 to 3 bytes of a call are counted in the length
// but not hashed, and not carried over to the next call.
#pragma once

#include <cstdint>

template <typename T>
class CElementTraits;

class CktCrc32 {
public:
    CktCrc32();
    CktCrc32(const void* data, unsigned long count);
    // The whole content of the file; a file that cannot be opened gives the empty checksum.
    explicit CktCrc32(const char* path);

    // Builds the shared table on first use, then empties the checksum.
    void Init();
    // Empties the checksum.
    void Reset();
    // Add a buffer or the whole content of a file and answer the new crc. A file that cannot be
    // opened changes nothing.
    uint32_t Add(const void* data, unsigned long count);
    uint32_t Add(const char* path);

    uint32_t GetCrc() const { return m_crc; }
    uint32_t GetLength() const { return m_length; }
    // A checksum as stored in a checksum list.
    static CktCrc32 FromStoredValues(uint32_t crc, uint32_t length);

    // Two checksums stand for the same bytes when crc and length are both equal.
    bool operator==(const CktCrc32& other) const { return m_crc == other.m_crc && m_length == other.m_length; }
    bool operator!=(const CktCrc32& other) const { return !(*this == other); }

private:
    uint32_t m_crc = 0;
    uint32_t m_length = 0;
};

// As a hash-map key a checksum hashes to its crc word.
template <>
class CElementTraits<CktCrc32> {
public:
    static uint32_t Hash(const CktCrc32& element) { return element.GetCrc(); }
    static bool CompareElements(const CktCrc32& a, const CktCrc32& b) { return a == b; }
    static int CompareElementsOrdered(const CktCrc32& a, const CktCrc32& b)
    {
        if (a.GetCrc() != b.GetCrc())
            return a.GetCrc() < b.GetCrc() ? -1 : 1;
        if (a.GetLength() != b.GetLength())
            return a.GetLength() < b.GetLength() ? -1 : 1;
        return 0;
    }
};
