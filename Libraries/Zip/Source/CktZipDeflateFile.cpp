/*
 * Compresses or inflates one entry's data through a zlib stream, in one direction per object. A
 * writing entry starts deflate in its constructor; Write collects output in m_pBuffer and appends
 * it to the memory file, and Close finishes the stream and stores CRC and sizes. A reading entry
 * starts inflate at its first Read or rewind, takes input straight from the memory file and checks
 * the output against the declared size. m_crc and m_count follow the uncompressed bytes in both
 * directions, and m_streamStarted tells whether zlib state must still be ended.
 */
#include "CktZipDeflateFile.h"

#include "CMemFile.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipCrc.h"
#include "CktZipException.h"
#include "CktZipInflateBudget.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipMemoryFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <new>

CktZipDeflateFile::CktZipDeflateFile(const CString& name, const CString& comment, uint16_t flags,
                                     uint16_t internalAttributes, uint32_t externalAttributes, uint16_t extraLength,
                                     const void* extra, unsigned long bufferSize, unsigned long growBytes)
    : CktZipFile(bufferSize, growBytes)
    , m_flushed(false)
    , m_streamEnd(false)
    , m_streamStarted(false)
    , m_pBuffer(nullptr)
    , m_bufferSize(static_cast<uint32_t>(bufferSize == 0 ? 1 : bufferSize))
    , m_crc(0)
    , m_count(0)
    , m_pStream(new z_stream)
{
    std::memset(m_pStream, 0, sizeof(z_stream));
    m_pLocalHeader->PreInitialize(Version, flags, Z_DEFLATED, 0, 0, extraLength, name, extra);
    m_pDirectoryHeader->PreInitialize(Version, 0, flags, Z_DEFLATED, 0, 0, 0, 0, internalAttributes,
                                      externalAttributes, name, comment, nullptr);
    // The destructor does not run when a constructor throws, so the buffer and the stream
    // structure are freed here. Negative window bits select raw deflate, without zlib header or
    // checksum.
    try {
        AllocateBuffer();
        m_pStream->zalloc = &CktZipDeflateFile::Allocate;
        m_pStream->zfree = &CktZipDeflateFile::Free;
        CheckResult(deflateInit2(m_pStream, LevelFromFlags(flags), Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY));
        m_streamStarted = true;
        m_pStream->next_out = m_pBuffer;
        m_pStream->avail_out = m_bufferSize;
        m_crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    } catch (...) {
        delete[] m_pBuffer;
        delete m_pStream;
        throw;
    }
}

CktZipDeflateFile::CktZipDeflateFile(CktZipLocalFileHeaderRecord* local, CktZipMemoryFile* data,
                                     unsigned long bufferSize)
    : CktZipFile(local, data)
    , m_flushed(false)
    , m_streamEnd(false)
    , m_streamStarted(false)
    , m_pBuffer(nullptr)
    , m_bufferSize(static_cast<uint32_t>(bufferSize == 0 ? 1 : bufferSize))
    , m_crc(0)
    , m_count(0)
    , m_pStream(new z_stream)
{
    // The inflate stream starts at the first read, so that an archive of many entries costs
    // no more than its compressed data until entries are read.
    std::memset(m_pStream, 0, sizeof(z_stream));
}

// Tries to complete an entry left open; failures are swallowed because a destructor must not
// throw. Release may follow Close, as the stream flag is false and the buffer null by then.
CktZipDeflateFile::~CktZipDeflateFile()
{
    if (!m_closed) {
        try {
            if (m_mode == modeWriting)
                Flush();
            Close();
        } catch (...) {
        }
    }
    Release();
    delete m_pStream;
}

int CktZipDeflateFile::LevelFromFlags(uint16_t flags)
{
    // Both bits must be tested first: flags 6 would otherwise match the next test and give level 2
    // instead of 1.
    if ((flags & 6) == 6)
        return 1;
    if (flags & 4)
        return 2;
    if (flags & 2)
        return 9;
    return Z_DEFAULT_COMPRESSION;
}

void CktZipDeflateFile::AllocateBuffer()
{
    if (!m_pBuffer)
        m_pBuffer = new unsigned char[m_bufferSize];
}

void* CktZipDeflateFile::Allocate(void*, unsigned items, unsigned size)
{
    // Multiplied in 64 bits, as 65536 times 65536 would wrap to 0 in 32. Null, not an exception,
    // is what zlib expects from a failing allocator; it comes back as Z_MEM_ERROR.
    const uint64_t bytes = uint64_t(items) * size;
    if (bytes > SIZE_MAX)
        return nullptr;
    return new (std::nothrow) unsigned char[static_cast<size_t>(bytes)];
}

void CktZipDeflateFile::Free(void*, void* address)
{
    delete[] static_cast<unsigned char*>(address);
}

bool CktZipDeflateFile::CheckResult(int result)
{
    switch (result) {
    case Z_ERRNO: throw CktZipException(CktZipException::errnoError);
    case Z_STREAM_ERROR: throw CktZipException(CktZipException::streamError);
    case Z_DATA_ERROR: throw CktZipException(CktZipException::dataError);
    case Z_MEM_ERROR: throw CktZipException(CktZipException::memoryError);
    case Z_BUF_ERROR: throw CktZipException(CktZipException::bufferError);
    case Z_VERSION_ERROR: throw CktZipException(CktZipException::versionError);
    default:
        if (result < 0)
            throw CktZipException(CktZipException::streamError);
        return result == Z_STREAM_END;
    }
}

void CktZipDeflateFile::WriteOutBufferToFile()
{
    const uint32_t produced = m_bufferSize - m_pStream->avail_out;
    if (produced > 0)
        m_pData->Write(m_pBuffer, produced);
    m_pStream->next_out = m_pBuffer;
    m_pStream->avail_out = m_bufferSize;
}

void CktZipDeflateFile::ReadInBufferFromFile()
{
    void* start = nullptr;
    void* end = nullptr;
    // zlib reads in place from the block the memory file exposes, so m_pBuffer is not needed for
    // input. At the end of the data avail_in becomes 0 and the next inflate fails with
    // Z_BUF_ERROR.
    const unsigned available = m_pData->GetBufferPtr(CMemFile::bufferRead, m_bufferSize, &start, &end);
    m_pStream->next_in = static_cast<Bytef*>(start);
    m_pStream->avail_in = available;
}

void CktZipDeflateFile::StartInflate()
{
    m_pStream->zalloc = &CktZipDeflateFile::Allocate;
    m_pStream->zfree = &CktZipDeflateFile::Free;
    m_pStream->next_in = nullptr;
    m_pStream->avail_in = 0;
    CheckResult(inflateInit2(m_pStream, -MAX_WBITS));
    m_streamStarted = true;
    m_crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    m_count = 0;
}

void CktZipDeflateFile::Write(const void* buffer, unsigned count)
{
    if (count == 0)
        return;
    if (m_closed || m_mode != modeWriting || !m_streamStarted)
        throw CktZipException(CktZipException::streamError);
    m_flushed = false;
    m_pStream->next_in = static_cast<Bytef*>(const_cast<void*>(buffer));
    m_pStream->avail_in = count;
    try {
        while (m_pStream->avail_in > 0) {
            if (m_pStream->avail_out == 0)
                WriteOutBufferToFile();
            // Without a flush zlib may keep input inside its state, so bytes accepted here may
            // reach the memory file only at Flush or Close.
            CheckResult(deflate(m_pStream, Z_NO_FLUSH));
        }
        WriteOutBufferToFile();
    } catch (...) {
        m_pStream->next_in = nullptr;
        m_pStream->avail_in = 0;
        throw;
    }
    m_pStream->next_in = nullptr;
    // Counted only once all of it is compressed; a failure above leaves CRC and count as they
    // were.
    m_crc = CktZipCrc::Update(m_crc, buffer, count);
    m_count += count;
}

void CktZipDeflateFile::Flush()
{
    // The flag prevents a second sync flush with no new input, which zlib answers with
    // Z_BUF_ERROR.
    if (m_flushed || m_closed || m_mode != modeWriting || !m_streamStarted)
        return;
    m_flushed = true;
    for (;;) {
        if (m_pStream->avail_out == 0)
            WriteOutBufferToFile();
        CheckResult(deflate(m_pStream, Z_SYNC_FLUSH));
        if (m_pStream->avail_out != 0)
            break;
    }
    WriteOutBufferToFile();
}

void CktZipDeflateFile::Close()
{
    if (m_closed)
        return;
    try {
        if (m_mode == modeWriting) {
            if (!m_streamStarted)
                throw CktZipException(CktZipException::streamError);
            bool finished = false;
            while (!finished) {
                if (m_pStream->avail_out == 0)
                    WriteOutBufferToFile();
                // Z_OK from Z_FINISH means the output area ran out; the loop empties it and
                // repeats until Z_STREAM_END.
                finished = CheckResult(deflate(m_pStream, Z_FINISH));
            }
            WriteOutBufferToFile();
            // Cleared before deflateEnd so that Release, called in the catch below, cannot end the
            // stream twice.
            m_streamStarted = false;
            CheckResult(deflateEnd(m_pStream));
            SetSizes(m_crc, static_cast<uint32_t>(m_pData->GetLength()), m_count);
        } else {
            if (m_streamStarted) {
                m_streamStarted = false;
                CheckResult(inflateEnd(m_pStream));
            }
            // A partly read entry closes without a CRC check, because m_crc covers only the bytes
            // read so far.
            if (m_streamEnd)
                CheckCrc(m_crc);
        }
    } catch (...) {
        Release();
        throw;
    }
    Release();
}

void CktZipDeflateFile::Release()
{
    // The stream must be ended before the memset, which wipes the pointer to zlib's state.
    if (m_streamStarted) {
        if (m_mode == modeWriting)
            deflateEnd(m_pStream);
        else
            inflateEnd(m_pStream);
        m_streamStarted = false;
    }
    std::memset(m_pStream, 0, sizeof(z_stream));
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_closed = true;
}

unsigned CktZipDeflateFile::Read(void* buffer, unsigned count)
{
    // Tested before m_closed, so an entry read to its end keeps returning 0 even after Close.
    if (count == 0 || m_streamEnd)
        return 0;
    if (m_closed || m_mode != modeReading || !m_pData)
        throw CktZipException(CktZipException::streamError);
    if (!m_streamStarted)
        StartInflate();
    m_pStream->next_out = static_cast<Bytef*>(buffer);
    m_pStream->avail_out = count;
    try {
        while (!m_streamEnd && m_pStream->avail_out > 0) {
            if (m_pStream->avail_in == 0)
                ReadInBufferFromFile();
            if (CheckResult(inflate(m_pStream, Z_SYNC_FLUSH)))
                m_streamEnd = true;
        }
    } catch (...) {
        m_pStream->next_out = nullptr;
        m_pStream->avail_out = 0;
        throw;
    }
    m_pStream->next_out = nullptr;
    const unsigned produced = count - m_pStream->avail_out;
    m_pStream->avail_out = 0;
    // The declared size bounds the output: a stream that inflates to more, or ends short of it,
    // is damaged.
    const uint64_t declared = GetLength();
    // The sum is formed in 64 bits so that it cannot wrap. With 100 bytes declared and 60 already
    // read, another Read of 60 must yield 40 and end the stream; a full 60 would make 120 and
    // throw.
    if (uint64_t(m_count) + produced > declared || (m_streamEnd && uint64_t(m_count) + produced != declared))
        throw CktZipException(CktZipException::dataError);
    if (m_budget)
        m_budget->Charge(produced);
    m_crc = CktZipCrc::Update(m_crc, buffer, produced);
    m_count += produced;
    // A caller that asks for exactly the declared size might never reach the end marker, and Close
    // would then skip the CRC check.
    if (!m_streamEnd && m_count == declared)
        FinishInflate();
    return produced;
}

void CktZipDeflateFile::FinishInflate()
{
    unsigned char extra = 0;
    try {
        while (!m_streamEnd) {
            // One spare byte of room exposes surplus output: if it gets filled, the stream holds
            // more than declared.
            m_pStream->next_out = &extra;
            m_pStream->avail_out = 1;
            if (m_pStream->avail_in == 0)
                ReadInBufferFromFile();
            // Without input left inflate reports Z_BUF_ERROR: the stream was cut off.
            const bool end = CheckResult(inflate(m_pStream, Z_SYNC_FLUSH));
            if (m_pStream->avail_out == 0)
                throw CktZipException(CktZipException::dataError);
            m_streamEnd = end;
        }
    } catch (...) {
        m_pStream->next_out = nullptr;
        m_pStream->avail_out = 0;
        throw;
    }
    m_pStream->next_out = nullptr;
    m_pStream->avail_out = 0;
}

uint64_t CktZipDeflateFile::Seek(long long offset, unsigned from)
{
    if (offset != 0 || from != begin || m_mode != modeReading || m_closed || !m_pData)
        return 0;
    if (m_streamStarted)
        CheckResult(inflateReset(m_pStream));
    else
        StartInflate();
    // Input left from before belongs to the middle of the stream, so the file goes back to its
    // start and avail_in to 0. The budget is not credited: bytes inflated again are charged again.
    m_pData->SeekToBegin();
    m_pStream->next_in = nullptr;
    m_pStream->avail_in = 0;
    m_streamEnd = false;
    m_crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    m_count = 0;
    return 0;
}

void CktZipDeflateFile::Abort()
{
    if (m_closed)
        return;
    // Close has already called Release when it throws, so the entry is closed either way.
    try {
        Close();
    } catch (...) {
    }
}
