// One entry of a zip archive, read and written as a file. The entry holds its local and
// central header records and keeps its compressed data in a memory file.
#pragma once

#include "CFile.h"
#include "CktZipFileInternal.h"

#include <cstdint>

class CString;
class CktZipDirectoryFileHeaderRecord;
class CktZipLocalFileHeaderRecord;
class CktZipMemoryFile;

class CktZipFile : public CFile, public CktZipFileInternal {
    DECLARE_RUNTIME_CLASS(CktZipFile)
public:
    enum : int32_t { modeReading = 0, modeWriting = 1 };
    enum : uint16_t { methodStored = 0, methodDeflated = 8 };

    // Largest size, compressed or not, that an entry read from an archive may declare.
    static constexpr uint32_t MaximumEntrySize = 0x40000000;

    // Writing, with new empty headers and no data.
    CktZipFile();
    // Writing, with a data memory file of initialSize bytes growing by growBytes.
    CktZipFile(unsigned long initialSize, unsigned long growBytes);
    // Reading: takes over both (data may be null).
    CktZipFile(CktZipLocalFileHeaderRecord* local, CktZipMemoryFile* data);
    CktZipFile(const CktZipFile&) = delete;
    CktZipFile& operator=(const CktZipFile&) = delete;
    ~CktZipFile() override;

    // An entry is never opened by path: false.
    bool Open(const char16_t* path, unsigned flags, CFileException* error = nullptr) override;
    // The uncompressed size from the central header, or from the local one without it.
    uint64_t GetLength() const override;
    void Flush() override = 0;
    void Close() override = 0;
    // Always 0.
    uint64_t GetPosition() const override;
    // Nothing; 0.
    uint64_t Seek(long long offset, unsigned from) override;
    unsigned Read(void* buffer, unsigned count) override = 0;
    void Write(const void* buffer, unsigned count) override = 0;

    // The entry name (from the local header).
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    // Empty.
    virtual CString GetFilePath() const;
    virtual void SetFilePath(const char16_t* path);
    // Not supported: null.
    virtual CFile* Duplicate();
    virtual void SetLength(unsigned long long length);
    virtual void LockRange(unsigned long long position, unsigned long long count);
    virtual void UnlockRange(unsigned long long position, unsigned long long count);
    virtual void Abort() = 0;
    void InitializeDirectoryFileHeaderRecord(CktZipDirectoryFileHeaderRecord* record) override;

    // The entry comment from the central header; empty without one.
    CString GetComment() const;
    bool IsClosed() const { return m_closed; }
    int32_t GetMode() const { return m_mode; }
    CktZipLocalFileHeaderRecord* GetLocalFileHeaderRecord() const { return m_pLocalHeader; }
    // Null for a loaded entry until the archive's directory has been read.
    CktZipDirectoryFileHeaderRecord* GetDirectoryFileHeaderRecord() const { return m_pDirectoryHeader; }
    CktZipMemoryFile* GetData() const { return m_pData; }

protected:
    // Sets the CRC and sizes in both headers.
    void SetSizes(uint32_t crc, uint32_t compressedSize, uint32_t uncompressedSize);
    // Throws code 2 unless computedCrc equals the CRC of the local header and, when there is
    // one, of the central header.
    void CheckCrc(uint32_t computedCrc) const;

    CktZipLocalFileHeaderRecord* m_pLocalHeader;
    CktZipDirectoryFileHeaderRecord* m_pDirectoryHeader;
    int32_t m_mode;
    CktZipMemoryFile* m_pData;
    bool m_closed;
};
