/*
 * Builds UTF-16 text in one array that grows on demand and shrinks only through InitBuffer().
 * Assign() and Append() first reserve room for the text and its terminator, then copy and write
 * the zero. The length leaves the terminator out, while the capacity counts it.
 */
#include "CktXmlStringBuffer.h"

#include "CString.h"
#include "TCharHelpers.h"

#include <algorithm>
#include <cstring>

CktXmlStringBuffer::CktXmlStringBuffer()
{
    InitBuffer();
}

CktXmlStringBuffer::~CktXmlStringBuffer()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_capacity = 0;
    m_length = 0;
}

void CktXmlStringBuffer::InitBuffer()
{
    // Allocated before the old array is released, so a failed allocation leaves the buffer as it
    // was. The empty parentheses zero the array, which makes the text empty and terminated.
    char16_t* data = new char16_t[InitialCapacity]();
    delete[] m_pData;
    m_pData = data;
    m_capacity = InitialCapacity;
    m_length = 0;
}

void CktXmlStringBuffer::ExtendBuffer(uint32_t n)
{
    if (m_capacity >= n)
        return;
    // At least doubled, so that a text built by many appends costs time linear in its length.
    const uint64_t wanted = std::max<uint64_t>(n, static_cast<uint64_t>(m_capacity) * 2);
    // From a capacity of 256, a need of 257 gives max(257, 512) = 512, rounded up to 4096; a need
    // of 4097 then gives 8192.
    const uint64_t rounded = (wanted + GrowGranularity - 1) / GrowGranularity * GrowGranularity;
    const uint32_t capacity = static_cast<uint32_t>(std::min<uint64_t>(rounded, UINT32_MAX));
    char16_t* data = new char16_t[capacity]();
    // The terminator need not be copied: the new array is already zero after the text.
    std::memcpy(data, m_pData, sizeof(char16_t) * m_length);
    delete[] m_pData;
    m_pData = data;
    m_capacity = capacity;
}

void CktXmlStringBuffer::Assign(const char16_t* text, uint32_t count)
{
    ExtendBuffer(count + 1);
    if (count != 0)
        std::memmove(m_pData, text, sizeof(char16_t) * count);
    m_length = count;
    m_pData[m_length] = 0;
}

void CktXmlStringBuffer::Assign(const char16_t* text)
{
    Assign(text, text == nullptr ? 0 : static_cast<uint32_t>(_tcslen(text)));
}

void CktXmlStringBuffer::Assign(const CString& text)
{
    Assign(text.GetUTF16Ptr(), static_cast<uint32_t>(text.GetLength()));
}

void CktXmlStringBuffer::Append(const char16_t* text, uint32_t count)
{
    ExtendBuffer(m_length + count + 1);
    if (count != 0)
        std::memmove(m_pData + m_length, text, sizeof(char16_t) * count);
    m_length += count;
    m_pData[m_length] = 0;
}

void CktXmlStringBuffer::Append(const char16_t* text)
{
    // Null appends nothing and leaves the text as it is.
    Append(text, text == nullptr ? 0 : static_cast<uint32_t>(_tcslen(text)));
}

void CktXmlStringBuffer::Append(const CString& text)
{
    Append(text.GetUTF16Ptr(), static_cast<uint32_t>(text.GetLength()));
}

void CktXmlStringBuffer::Clear()
{
    m_length = 0;
    std::memset(m_pData, 0, sizeof(char16_t) * m_capacity);
}
