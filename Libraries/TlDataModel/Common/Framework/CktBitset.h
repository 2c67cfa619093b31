// 64 flags, one per baseline, kept as a low and a high 32-bit word and handled as one 64-bit
// value. The text form is 16 lower-case hexadecimal digits, most significant first.
#pragma once

#include <cstdint>

class CString;

class CktBitset {
public:
    CktBitset(uint64_t value = 0)
        : m_low(static_cast<uint32_t>(value)), m_high(static_cast<uint32_t>(value >> 32))
    {
    }

    uint64_t GetValue() const { return static_cast<uint64_t>(m_high) << 32 | m_low; }
    uint32_t GetLowWord() const { return m_low; }
    uint32_t GetHighWord() const { return m_high; }

    // The whole value shifted: low bits move into the high word, bits past bit 63 are lost.
    CktBitset& operator<<=(unsigned count);
    CktBitset operator<<(unsigned count) const
    {
        CktBitset shifted(*this);
        shifted <<= count;
        return shifted;
    }

    bool IsBit0Set() const { return (m_low & 1) != 0; }
    void SetBit0() { m_low |= 1; }
    void ClearBit0() { m_low &= ~1u; }

    bool operator==(const CktBitset& other) const { return m_low == other.m_low && m_high == other.m_high; }
    bool operator!=(const CktBitset& other) const { return !(*this == other); }

    operator CString() const;

private:
    uint32_t m_low;
    uint32_t m_high;
};
