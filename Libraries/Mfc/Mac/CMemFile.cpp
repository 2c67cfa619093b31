/*
 * Implements the CFile interface over a single memory block. Write and the bufferWrite command
 * call GrowFile when the block is too small, and growth goes through the virtual Alloc and
 * Realloc. The position and m_fileSize move independently of m_bufferSize, which counts reserved
 * space rather than content. m_autoDelete tells whether Close and the destructor free the block.
 * Failures throw a CFileException pointer.
 */
#include "CMemFile.h"
#include "CFileException.h"

#include <Carbon/Files.h>

#include <cstdlib>
#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CMemFile, CFile)

namespace {
// Seeks, writes and buffer requests stop at the position limit of 2 GiB - 1, while growth and
// SetLength accept sizes up to 4 GiB - 1.
constexpr uint64_t kMemFileMaxPosition = 0x7FFFFFFF;
constexpr uint64_t kMemFileMaxSize = 0xFFFFFFFF;
}  // namespace

CMemFile::CMemFile(unsigned growBytes)
    : m_growBytes(growBytes), m_position(0), m_bufferSize(0), m_fileSize(0), m_pBuffer(nullptr), m_autoDelete(true)
{
}

CMemFile::CMemFile(unsigned char* buffer, unsigned bufferSize, unsigned growBytes)
    : m_growBytes(0), m_position(0), m_bufferSize(0), m_fileSize(0), m_pBuffer(nullptr), m_autoDelete(false)
{
    Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile()
{
    m_position = 0;
    m_bufferSize = 0;
    m_fileSize = 0;
    if (m_autoDelete && m_pBuffer)
        Free(m_pBuffer);
    m_pBuffer = nullptr;
}

void CMemFile::Attach(unsigned char* buffer, unsigned bufferSize, unsigned growBytes)
{
    if (!buffer)
        bufferSize = 0;
    m_pBuffer = buffer;
    m_bufferSize = bufferSize;
    m_growBytes = growBytes;
    m_position = 0;
    // A 100-byte buffer with growth step 0 reads as 100 bytes of content; with step 50 the file
    // starts empty and has 100 bytes of room.
    m_fileSize = growBytes == 0 ? bufferSize : 0;
    m_autoDelete = false;
}

unsigned char* CMemFile::Detach()
{
    unsigned char* buffer = m_pBuffer;
    // Dropping the pointer keeps the destructor from freeing what the caller now holds. The growth
    // step stays, so a later write can start a new block.
    m_pBuffer = nullptr;
    m_position = 0;
    m_bufferSize = 0;
    m_fileSize = 0;
    return buffer;
}

uint64_t CMemFile::GetLength() const
{
    return m_fileSize;
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    // With the step at 0 the closed file cannot grow, so a write throws memFullErr until Attach
    // supplies a buffer.
    m_growBytes = 0;
    m_position = 0;
    m_bufferSize = 0;
    m_fileSize = 0;
    if (m_autoDelete && m_pBuffer)
        Free(m_pBuffer);
    m_pBuffer = nullptr;
}

uint64_t CMemFile::GetPosition() const
{
    return m_position;
}

uint64_t CMemFile::Seek(long long offset, unsigned from)
{
    long long base;
    switch (from) {
    case begin: base = 0; break;
    case current: base = m_position; break;
    case end: base = m_fileSize; break;
    // An unknown origin leaves the position alone.
    default: return m_position;
    }
    long long target;
    // Catches overflow, negative targets and targets over the limit before m_position changes.
    // Seeking past the end is allowed; it does not lengthen the file, and Read returns 0 there.
    if (__builtin_add_overflow(base, offset, &target) || target < 0 ||
        static_cast<uint64_t>(target) > kMemFileMaxPosition)
        CFileException::ThrowOsError(posErr);
    m_position = static_cast<uint32_t>(target);
    return m_position;
}

unsigned CMemFile::Read(void* buffer, unsigned count)
{
    if (count == 0 || !buffer || m_position >= m_fileSize)
        return 0;
    // Cannot wrap, because the position was just found to be below the file size.
    const uint32_t available = m_fileSize - m_position;
    const uint32_t done = count < available ? count : available;
    Memcpy(static_cast<unsigned char*>(buffer), m_pBuffer + m_position, done);
    m_position += done;
    return done;
}

void CMemFile::Write(const void* buffer, unsigned count)
{
    if (count == 0 || !buffer)
        return;
    // Added in 64 bits, since a 32-bit sum could wrap and pass the limit check.
    const uint64_t newPosition = uint64_t(m_position) + count;
    if (newPosition > kMemFileMaxPosition)
        CFileException::ThrowOsError(memFullErr);
    // Growing comes before copying, so a write that does not fit throws without storing any part
    // of it.
    if (newPosition > m_bufferSize)
        GrowFile(newPosition);
    Memcpy(m_pBuffer + m_position, static_cast<const unsigned char*>(buffer), count);
    m_position = static_cast<uint32_t>(newPosition);
    if (m_position > m_fileSize)
        m_fileSize = m_position;
}

unsigned char* CMemFile::Alloc(unsigned long size)
{
    return static_cast<unsigned char*>(std::malloc(size));
}

unsigned char* CMemFile::Realloc(unsigned char* buffer, unsigned long size)
{
    return static_cast<unsigned char*>(std::realloc(buffer, size));
}

unsigned char* CMemFile::Memcpy(unsigned char* to, const unsigned char* from, unsigned long count)
{
    return static_cast<unsigned char*>(std::memcpy(to, from, count));
}

void CMemFile::Free(unsigned char* buffer)
{
    std::free(buffer);
}

void CMemFile::GrowFile(unsigned long newBufferSize)
{
    if (newBufferSize <= m_bufferSize)
        return;
    if (m_growBytes == 0 || newBufferSize > kMemFileMaxSize)
        CFileException::ThrowOsError(memFullErr);
    // Rounds the shortfall up to whole steps: from 0 to 1500 bytes with a step of 1024 gives 2
    // steps, so 2048 bytes.
    const uint64_t steps = (newBufferSize - m_bufferSize + m_growBytes - 1) / m_growBytes;
    uint64_t newSize = m_bufferSize + steps * m_growBytes;
    if (newSize > kMemFileMaxSize)
        newSize = kMemFileMaxSize;
    // The result goes into a local first: when realloc fails the old block stays valid, and the
    // file keeps its content as the exception leaves.
    unsigned char* buffer = m_pBuffer ? Realloc(m_pBuffer, newSize) : Alloc(newSize);
    if (!buffer)
        CFileException::ThrowOsError(memFullErr);
    // New space starts cleared, so that no stale heap bytes become content.
    std::memset(buffer + m_bufferSize, 0, newSize - m_bufferSize);
    m_pBuffer = buffer;
    m_bufferSize = static_cast<uint32_t>(newSize);
}

void CMemFile::SetLength(unsigned long long length)
{
    if (length > kMemFileMaxSize)
        CFileException::ThrowOsError(memFullErr);
    if (length > m_bufferSize)
        GrowFile(length);
    // A shortened file pulls the position back to its new end; the buffer itself does not shrink.
    if (m_position > length)
        m_position = static_cast<uint32_t>(length);
    m_fileSize = static_cast<uint32_t>(length);
}

void CMemFile::Abort()
{
    Close();
}

unsigned CMemFile::GetBufferPtr(unsigned command, unsigned count, void** start, void** end)
{
    // Gives direct access to the block. A writer asks for space with bufferWrite, fills it, then
    // reports the bytes used with bufferCommit. Pointers obtained here become invalid once the
    // block grows or is freed.
    switch (command) {
    case bufferCheck:
        return m_growBytes != 0 ? 1 : 0;
    case bufferCommit: {
        // Only bytes inside the buffer can have been written.
        const uint64_t newPosition = uint64_t(m_position) + count;
        if (newPosition > kMemFileMaxPosition || newPosition > m_bufferSize)
            CFileException::ThrowOsError(posErr);
        m_position = static_cast<uint32_t>(newPosition);
        if (m_position > m_fileSize)
            m_fileSize = m_position;
        return 0;
    }
    case bufferWrite: {
        uint64_t last = uint64_t(m_position) + count;
        if (last > kMemFileMaxPosition)
            CFileException::ThrowOsError(memFullErr);
        if (last > m_bufferSize)
            GrowFile(last);
        // GrowFile is virtual and an override may grow less, so the span is cut to the room there
        // is; callers must use the returned count.
        if (last > m_bufferSize)
            last = m_bufferSize;
        if (!m_pBuffer || last < m_position)
            last = m_position;
        unsigned char* first = m_pBuffer ? m_pBuffer + m_position : nullptr;
        if (start)
            *start = first;
        if (end)
            *end = first ? m_pBuffer + last : nullptr;
        // The position stays put until bufferCommit moves it.
        return static_cast<unsigned>(last - m_position);
    }
    default: {
        // A count of 0xFFFFFFFF asks for all the remaining content. At position 100 of a 120-byte
        // file, a count of 50 is cut to 20.
        uint64_t last = count == 0xFFFFFFFFu ? m_bufferSize : uint64_t(m_position) + count;
        if (last > m_fileSize)
            last = m_fileSize;
        if (last < m_position)
            last = m_position;
        unsigned char* first = m_pBuffer && m_position <= m_bufferSize ? m_pBuffer + m_position : nullptr;
        if (start)
            *start = first;
        if (end)
            *end = first ? m_pBuffer + last : nullptr;
        if (!first)
            return 0;
        // Reading consumes the span at once, so the length returned next is measured from first,
        // which still marks the old position.
        m_position = static_cast<uint32_t>(last);
        return static_cast<unsigned>(last - (first - m_pBuffer));
    }
    }
}

CFile* CMemFile::Duplicate() const
{
    // CFile::Duplicate is not virtual, so a call through a CFile pointer does not arrive here.
    return nullptr;
}

void CMemFile::LockRange(unsigned long long, unsigned long long) {}

void CMemFile::UnlockRange(unsigned long long, unsigned long long) {}
