// A growable UTF-16 buffer in length-prefixed form: one block of a 4-byte prefix (the byte
// length of the text) followed by the characters.
#pragma once

#include <cstdint>

class CktXmlBStringBuffer {
public:
    static constexpr uint32_t InitialCapacity = 256;  // characters
    static constexpr uint32_t GrowGranularity = 4096;

    CktXmlBStringBuffer();
    ~CktXmlBStringBuffer();
    CktXmlBStringBuffer(const CktXmlBStringBuffer&) = delete;
    CktXmlBStringBuffer& operator=(const CktXmlBStringBuffer&) = delete;

    void InitBuffer();
    // When the capacity is below n: a new block of the larger of n and twice the capacity,
    // rounded up to a multiple of 4096 characters, the text and the prefix kept.
    void ExtendBuffer(uint32_t n);

    char16_t* GetData() { return m_pData; }
    const char16_t* GetData() const { return m_pData; }
    uint32_t GetCapacity() const { return m_capacity; }
    // The prefix: the text's length in bytes.
    uint32_t GetByteLength() const;
    void SetByteLength(uint32_t bytes);

private:
    char16_t* m_pData = nullptr;
    uint32_t m_capacity = 0;
    unsigned char* m_pBlock = nullptr;
};
