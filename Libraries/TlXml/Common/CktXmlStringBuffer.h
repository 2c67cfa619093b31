// A growable, always zero-terminated UTF-16 buffer in which names and values are built as
// text. Used as process-wide statics by its owners: a text taken from one is valid until the
// next use of the same buffer.
#pragma once

#include <cstddef>
#include <cstdint>

class CString;

class CktXmlStringBuffer {
public:
    static constexpr uint32_t InitialCapacity = 256;  // characters, terminator included
    static constexpr uint32_t GrowGranularity = 4096;

    CktXmlStringBuffer();
    ~CktXmlStringBuffer();
    CktXmlStringBuffer(const CktXmlStringBuffer&) = delete;
    CktXmlStringBuffer& operator=(const CktXmlStringBuffer&) = delete;

    // Back to 256 characters of capacity and an empty text.
    void InitBuffer();
    // When the capacity is below n: the larger of n and twice the capacity, rounded up to a
    // multiple of 4096, the text kept.
    void ExtendBuffer(uint32_t n);

    void Assign(const char16_t* text, uint32_t count);
    void Assign(const char16_t* text);
    void Assign(const CString& text);
    void Append(const char16_t* text, uint32_t count);
    void Append(const char16_t* text);
    void Append(const CString& text);
    // Length 0 and every character of the capacity set to zero.
    void Clear();

    const char16_t* GetData() const { return m_pData; }
    char16_t* GetData() { return m_pData; }
    uint32_t GetLength() const { return m_length; }
    uint32_t GetCapacity() const { return m_capacity; }

private:
    char16_t* m_pData = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
};
