/*
 * Adjusts CMemFile for entry data: it can reserve a first buffer, grows it in whole steps and
 * clears only bytes that become part of the content. SetLength goes through GrowFile first and
 * then clears the added range. Sizes are kept in 32 bits, and a request that is too large or
 * cannot be allocated throws memFullErr.
 */
#include "CktZipMemoryFile.h"

#include "CFileException.h"

#include <Carbon/Files.h>

#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CktZipMemoryFile, CMemFile)

CktZipMemoryFile::CktZipMemoryFile() : CMemFile(1024) {}

// Only capacity is reserved. With initialSize 0 there is no buffer until the first growth.
CktZipMemoryFile::CktZipMemoryFile(unsigned long initialSize, unsigned long growBytes)
    : CMemFile(static_cast<unsigned>(growBytes))
{
    if (initialSize == 0)
        return;
    if (initialSize > 0x7FFFFFFF)
        CFileException::ThrowOsError(memFullErr);
    m_pBuffer = Alloc(initialSize);
    if (!m_pBuffer)
        CFileException::ThrowOsError(memFullErr);
    m_bufferSize = static_cast<uint32_t>(initialSize);
}

CktZipMemoryFile::CktZipMemoryFile(unsigned char* buffer, unsigned long bufferSize, unsigned long growBytes)
    : CMemFile(buffer, static_cast<unsigned>(bufferSize), static_cast<unsigned>(growBytes))
{
}

void CktZipMemoryFile::GrowFile(unsigned long newBufferSize)
{
    if (newBufferSize <= m_bufferSize)
        return;
    // A step of 0 means a buffer of fixed size, and the check also keeps the division below from
    // dividing by zero.
    if (m_growBytes == 0 || newBufferSize > 0xFFFFFFFFul)
        CFileException::ThrowOsError(memFullErr);
    // Rounds up to whole steps: from 1024 bytes with a step of 1024, a request for 1500 gives 1
    // step and 2048 bytes, and one for 2049 gives 2 steps and 3072.
    const uint64_t steps = (newBufferSize - m_bufferSize + m_growBytes - 1) / m_growBytes;
    uint64_t newSize = m_bufferSize + steps * m_growBytes;
    // Rounding up can pass 32 bits. The capped size still covers the request, which was checked
    // against the same limit.
    if (newSize > 0xFFFFFFFFu)
        newSize = 0xFFFFFFFFu;
    unsigned char* buffer = m_pBuffer ? Realloc(m_pBuffer, newSize) : Alloc(newSize);
    if (!buffer)
        CFileException::ThrowOsError(memFullErr);
    // The members change only after the null check, so a failed allocation leaves pointer and size
    // as they were.
    m_pBuffer = buffer;
    m_bufferSize = static_cast<uint32_t>(newSize);
}

void CktZipMemoryFile::SetLength(unsigned long long length)
{
    const uint32_t oldLength = m_fileSize;
    if (length > 0xFFFFFFFFu)
        CFileException::ThrowOsError(memFullErr);
    // The buffer has to be large enough before the added range is cleared; going from 10 to 15
    // clears bytes 10 to 14.
    GrowFile(static_cast<unsigned long>(length));
    // Spare capacity is not cleared when it is allocated, so it may hold old bytes that would
    // otherwise become content.
    if (length > oldLength)
        std::memset(m_pBuffer + oldLength, 0, static_cast<size_t>(length - oldLength));
    CMemFile::SetLength(length);
}
