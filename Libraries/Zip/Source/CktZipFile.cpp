/*
 * Provides what the kinds of zip entry share: ownership of the header records and data, the mode,
 * and the checks between headers and content. An entry to write starts with two empty headers,
 * while an entry read from an archive starts with its local header only and gets the central one
 * through InitializeDirectoryFileHeaderRecord. Derived classes supply reading, writing and
 * closing, and use SetSizes and CheckCrc to keep or verify the CRC and sizes. Code here therefore
 * has to allow for a null central header and null data.
 */
#include "CktZipFile.h"

#include "CString.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipException.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipMemoryFile.h"

IMPLEMENT_RUNTIME_CLASS(CktZipFile, CFile)

CktZipFile::CktZipFile()
    : m_pLocalHeader(new CktZipLocalFileHeaderRecord)
    , m_pDirectoryHeader(new CktZipDirectoryFileHeaderRecord)
    , m_mode(modeWriting)
    , m_pData(nullptr)
    , m_closed(false)
{
}

// Delegating first means the object counts as constructed, so if the allocation in the body
// throws, the destructor still frees both headers.
CktZipFile::CktZipFile(unsigned long initialSize, unsigned long growBytes) : CktZipFile()
{
    m_pData = new CktZipMemoryFile(initialSize, growBytes);
}

CktZipFile::CktZipFile(CktZipLocalFileHeaderRecord* local, CktZipMemoryFile* data)
    : m_pLocalHeader(local), m_pDirectoryHeader(nullptr), m_mode(modeReading), m_pData(data), m_closed(false)
{
}

// Frees the members without closing the entry: Close is pure virtual here, so each derived
// destructor has to call its own.
CktZipFile::~CktZipFile()
{
    delete m_pLocalHeader;
    delete m_pDirectoryHeader;
    delete m_pData;
}

bool CktZipFile::Open(const char16_t*, unsigned, CFileException*)
{
    return false;
}

// For an entry being written, this is the header value, which stays 0 until sizes are set, not the
// number of bytes written so far.
uint64_t CktZipFile::GetLength() const
{
    if (m_pDirectoryHeader)
        return m_pDirectoryHeader->m_uncompressedSize;
    return m_pLocalHeader->m_uncompressedSize;
}

uint64_t CktZipFile::GetPosition() const
{
    return 0;
}

uint64_t CktZipFile::Seek(long long, unsigned)
{
    return 0;
}

CString CktZipFile::GetFileName() const
{
    return m_pLocalHeader->m_name;
}

CString CktZipFile::GetFileTitle() const
{
    return m_pLocalHeader->m_name;
}

CString CktZipFile::GetFilePath() const
{
    return CString();
}

void CktZipFile::SetFilePath(const char16_t*) {}

CFile* CktZipFile::Duplicate()
{
    return nullptr;
}

void CktZipFile::SetLength(unsigned long long length)
{
    // Folder entries have no data, so the call does nothing for them.
    if (m_pData)
        m_pData->SetLength(length);
}

void CktZipFile::LockRange(unsigned long long, unsigned long long) {}

void CktZipFile::UnlockRange(unsigned long long, unsigned long long) {}

// Ownership passes before the check, so the entry keeps and later deletes record even when this
// throws; the caller must not delete it. A null record drops the present header and also throws.
void CktZipFile::InitializeDirectoryFileHeaderRecord(CktZipDirectoryFileHeaderRecord* record)
{
    // Passing the header already held must not delete it, since it is compared just below.
    if (record != m_pDirectoryHeader) {
        delete m_pDirectoryHeader;
        m_pDirectoryHeader = record;
    }
    if (!record || record->m_name != m_pLocalHeader->m_name ||
        record->m_compressedSize != m_pLocalHeader->m_compressedSize ||
        record->m_uncompressedSize != m_pLocalHeader->m_uncompressedSize || record->m_crc != m_pLocalHeader->m_crc)
        throw CktZipException(CktZipException::invalidDirectoryHeader);
}

CString CktZipFile::GetComment() const
{
    return m_pDirectoryHeader ? m_pDirectoryHeader->m_comment : CString();
}

// Updating both headers together keeps them equal in the fields that
// InitializeDirectoryFileHeaderRecord compares.
void CktZipFile::SetSizes(uint32_t crc, uint32_t compressedSize, uint32_t uncompressedSize)
{
    m_pLocalHeader->Initialize(crc, compressedSize, uncompressedSize);
    if (m_pDirectoryHeader)
        m_pDirectoryHeader->Initialize(crc, compressedSize, uncompressedSize);
}

void CktZipFile::CheckCrc(uint32_t computedCrc) const
{
    if (m_pLocalHeader->m_crc != computedCrc || (m_pDirectoryHeader && m_pDirectoryHeader->m_crc != computedCrc))
        throw CktZipException(CktZipException::crcError);
}
