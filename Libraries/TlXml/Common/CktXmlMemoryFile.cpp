/*
 * Adds to the memory file ways to size its buffer exactly. Both sizing methods touch only a buffer
 * that the file owns (m_autoDelete) and may grow (m_growBytes not 0), and leave the file as it was
 * when memory runs out.
 */
#include "CktXmlMemoryFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CktXmlMemoryFile, CMemFile)

CktXmlMemoryFile::CktXmlMemoryFile() : CMemFile(1024) {}

CktXmlMemoryFile::CktXmlMemoryFile(unsigned initialSize, unsigned growBytes) : CMemFile(growBytes)
{
    if (initialSize == 0)
        return;
    unsigned char* buffer = static_cast<unsigned char*>(std::calloc(initialSize, 1));
    if (buffer == nullptr)
        return;
    Attach(buffer, initialSize, growBytes);
    // Set after Attach, which takes a buffer as the caller's; from here the file frees it.
    m_autoDelete = true;
}

CktXmlMemoryFile::CktXmlMemoryFile(unsigned char* data, unsigned length, unsigned growBytes)
    : CMemFile(data, length, growBytes)
{
}

CktXmlMemoryFile::~CktXmlMemoryFile() = default;

void CktXmlMemoryFile::FitToLength()
{
    if (!m_autoDelete || m_growBytes == 0 || m_pBuffer == nullptr || m_fileSize == 0 || m_fileSize == m_bufferSize)
        return;
    if (unsigned char* fitted = Realloc(m_pBuffer, m_fileSize)) {
        m_pBuffer = fitted;
        m_bufferSize = m_fileSize;
    }
}

void CktXmlMemoryFile::ReserveExactly(uint64_t size)
{
    if (!m_autoDelete || m_growBytes == 0 || size > UINT32_MAX)
        return;
    if (size < m_fileSize)
        size = m_fileSize;
    // A size below the content was raised above: with 100 bytes written in a buffer of 1024,
    // asking for 40 shrinks the buffer to 100.
    if (size == 0 || size == m_bufferSize)
        return;
    unsigned char* buffer = m_pBuffer != nullptr ? Realloc(m_pBuffer, size) : Alloc(size);
    if (buffer == nullptr)
        return;
    // New space starts cleared, as when the file grows.
    if (size > m_bufferSize)
        std::memset(buffer + m_bufferSize, 0, size - m_bufferSize);
    m_pBuffer = buffer;
    m_bufferSize = static_cast<uint32_t>(size);
}
