/*
 * Gives direct access to an entry whose data is stored without compression, passing most calls to
 * the memory file. Read checks the amount of data against the size declared in the headers and
 * notes when the end is reached. Close then verifies the CRC, but only for an entry read to its
 * end. The data file must not be null, as it is used unchecked.
 */
#include "CktZipUncompressedFile.h"

#include "CktZipCrc.h"
#include "CktZipException.h"
#include "CktZipMemoryFile.h"


CktZipUncompressedFile::CktZipUncompressedFile(CktZipLocalFileHeaderRecord* local, CktZipMemoryFile* data)
    : CktZipFile(local, data), m_readToEnd(false)
{
}

// Close can throw on a wrong CRC, which must not leave a destructor; a caller who wants that error
// has to call Close itself.
CktZipUncompressedFile::~CktZipUncompressedFile()
{
    if (!m_closed) {
        try {
            Close();
        } catch (...) {
        }
    }
}

unsigned CktZipUncompressedFile::Read(void* buffer, unsigned count)
{
    const unsigned done = m_pData->Read(buffer, count);
    // The qualified call gets the size from the headers; this class's own GetLength gives the
    // stored size.
    const uint64_t declared = CktZipFile::GetLength();
    const uint64_t position = m_pData->GetPosition();
    // With 8 bytes declared and 10 stored, a read that reaches byte 10 throws, while one that
    // stops at 8 succeeds.
    if (done > 0 && position > declared)
        throw CktZipException(CktZipException::dataError);
    if (position >= m_pData->GetLength() && !m_closed) {
        // Catches data shorter than declared: with 12 declared and 10 stored, reaching byte 10
        // throws.
        if (m_pData->GetLength() != declared)
            throw CktZipException(CktZipException::dataError);
        // Also set by a read that returns 0 at the end, so an empty entry is verified once it has
        // been read.
        m_readToEnd = true;
    }
    return done;
}

void CktZipUncompressedFile::Write(const void* buffer, unsigned count)
{
    m_pData->Write(buffer, count);
}

uint64_t CktZipUncompressedFile::Seek(long long offset, unsigned from)
{
    return m_pData->Seek(offset, from);
}

void CktZipUncompressedFile::SetLength(unsigned long long length)
{
    m_pData->SetLength(length);
}

uint64_t CktZipUncompressedFile::GetLength() const
{
    return m_pData->GetLength();
}

void CktZipUncompressedFile::Flush()
{
    m_pData->Flush();
}

void CktZipUncompressedFile::LockRange(unsigned long long position, unsigned long long count)
{
    m_pData->LockRange(position, count);
}

void CktZipUncompressedFile::UnlockRange(unsigned long long position, unsigned long long count)
{
    m_pData->UnlockRange(position, count);
}

void CktZipUncompressedFile::Close()
{
    if (m_closed)
        return;
    uint32_t crc = 0;
    // The CRC covers the whole buffer rather than the bytes as they were read, so seeking does not
    // disturb it. It has to be computed before the memory file is closed.
    if (m_readToEnd && m_pData->m_pBuffer)
        crc = CktZipCrc::Update(0, m_pData->m_pBuffer, m_pData->GetLength());
    m_pData->Close();
    // Set before the check, so that after a CRC error a second Close, or the destructor, does
    // nothing.
    m_closed = true;
    if (m_readToEnd)
        CheckCrc(crc);
}

// Drops the data without checking the CRC, and marks the entry closed so that the destructor does
// not call Close.
void CktZipUncompressedFile::Abort()
{
    m_pData->Abort();
    m_closed = true;
}

CFile* CktZipUncompressedFile::Duplicate()
{
    return nullptr;
}
