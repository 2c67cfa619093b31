/*
 * Keeps a zero-filled block whose first four bytes hold the text's byte length and whose remainder
 * holds the characters. m_pData points just past the prefix into the same block, so the two
 * pointers and the capacity change together. Growth replaces the block, which makes pointers taken
 * earlier from GetData stale.
 */
#include "CktXmlBStringBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t CktXmlBStringPrefixSize = 4;
}

CktXmlBStringBuffer::CktXmlBStringBuffer()
{
    InitBuffer();
}

CktXmlBStringBuffer::~CktXmlBStringBuffer()
{
    delete[] m_pBlock;
    m_pBlock = nullptr;
    m_pData = nullptr;
    m_capacity = 0;
}

void CktXmlBStringBuffer::InitBuffer()
{
    // Allocated before the old block is freed, so a throwing new leaves the buffer as it was. The
    // zero fill also sets the length prefix to 0.
    unsigned char* block = new unsigned char[CktXmlBStringPrefixSize + sizeof(char16_t) * InitialCapacity]();
    delete[] m_pBlock;
    m_pBlock = block;
    m_pData = reinterpret_cast<char16_t*>(block + CktXmlBStringPrefixSize);
    m_capacity = InitialCapacity;
}

void CktXmlBStringBuffer::ExtendBuffer(uint32_t n)
{
    if (m_capacity >= n)
        return;
    // At least doubled, so that a text built by many appends costs time linear in its length.
    const uint64_t wanted = std::max<uint64_t>(n, static_cast<uint64_t>(m_capacity) * 2);
    // From capacity 256, n = 300 gives wanted 512 and a new capacity of 4096; from 4096, n = 5000
    // gives 8192.
    const uint64_t rounded = (wanted + GrowGranularity - 1) / GrowGranularity * GrowGranularity;
    const uint32_t capacity = static_cast<uint32_t>(std::min<uint64_t>(rounded, UINT32_MAX));
    unsigned char* block = new unsigned char[CktXmlBStringPrefixSize + sizeof(char16_t) * static_cast<uint64_t>(capacity)]();
    uint32_t bytes = GetByteLength();
    // The prefix is set by callers and may exceed the block, so the copy is limited to the old
    // capacity.
    if (bytes > sizeof(char16_t) * m_capacity)
        bytes = sizeof(char16_t) * m_capacity;
    std::memcpy(block + CktXmlBStringPrefixSize, m_pData, bytes / sizeof(char16_t) * sizeof(char16_t));
    std::memcpy(block, m_pBlock, CktXmlBStringPrefixSize);
    delete[] m_pBlock;
    m_pBlock = block;
    m_pData = reinterpret_cast<char16_t*>(block + CktXmlBStringPrefixSize);
    m_capacity = capacity;
}

uint32_t CktXmlBStringBuffer::GetByteLength() const
{
    uint32_t bytes;
    std::memcpy(&bytes, m_pBlock, sizeof(bytes));
    return bytes;
}

void CktXmlBStringBuffer::SetByteLength(uint32_t bytes)
{
    std::memcpy(m_pBlock, &bytes, sizeof(bytes));
}
