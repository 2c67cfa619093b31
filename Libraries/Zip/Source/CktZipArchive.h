// A zip archive held in memory: made for reading and filled from a file by Load, or made for
// writing, filled by adding entries and written to a file by Save. Entries are kept by name.
#pragma once

#include "CAtlMap.h"
#include "CObject.h"
#include "CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
class CktZipDirectoryRecord;
class CktZipFile;
class CktZipInflateBudget;
class CktZipSignatureRecord;

class CktZipArchive : public CObject {
    DECLARE_RUNTIME_CLASS(CktZipArchive)
public:
    typedef CAtlMap<CString, CktZipFile*> CktZipFileMap;
    enum : int32_t { modeReading = 0, modeWriting = 1 };

    static constexpr uint32_t DefaultBufferSize = 0x10000;
    static constexpr uint32_t DefaultGrowSize = 0x100000;
    // What the entries of a loaded archive may inflate in all, however often they are read.
    static constexpr uint64_t DefaultInflateLimit = 0x40000000;

    // An empty archive for reading; bufferSize is the inflate buffer of its deflated entries.
    explicit CktZipArchive(unsigned long bufferSize);
    // An empty archive for writing: the archive comment, the general-purpose flags of every file
    // entry (bits 1 and 2 choose the compression level), the deflate buffer size and the growth
    // step of each entry's data.
    CktZipArchive(const CString& comment, uint16_t flags, unsigned long bufferSize, unsigned long growBytes);
    CktZipArchive(const CktZipArchive&) = delete;
    CktZipArchive& operator=(const CktZipArchive&) = delete;
    ~CktZipArchive() override;

    // Reads a whole archive from the start of file: the local entries with their data, then the
    // central directory and the end record. Throws CktZipException; CFileException* from the
    // file passes through. Entries made before a failure stay and go with the archive.
    void Load(CFile* file);
    // Writes the whole archive from the start of file. Entries not yet closed are closed first.
    void Save(CFile* file);

    // A new deflated entry to write and then close. The extra field goes into the local header
    // only, the comment into the central header only. A name already present replaces the
    // earlier entry, which is then neither found nor saved (it stays valid until the archive
    // goes).
    CktZipFile* AddFile(const CString& name, const CString& comment, uint16_t internalAttributes,
                        uint32_t externalAttributes, uint16_t extraLength, const void* extra);
    // A new folder entry, stamped with the current local date and time.
    CktZipFile* AddFolder(const CString& name, const CString& comment, uint16_t internalAttributes,
                          uint32_t externalAttributes);
    // A new entry with the compressed data and the name, method, flags, time, date, CRC and
    // sizes of entry (a loaded entry or a closed one), written as it is: nothing is inflated or
    // compressed again. Replaces an entry of that name as AddFile does.
    CktZipFile* AddFileCopy(const CktZipFile& entry);
    // The entry of exactly that name, or null.
    CktZipFile* FindFile(const CString& name) const;

    // The budget that the deflated entries loaded from now on share (DefaultInflateLimit unless
    // set): past it, reading an entry throws code 9.
    void SetInflateLimit(uint64_t limit);
    const std::shared_ptr<CktZipInflateBudget>& GetInflateBudget() const { return m_budget; }

    // Install a record as the archive's own; the archive frees it.
    void InitializeSignatureRecord(CktZipSignatureRecord* record);
    void InitializeDirectoryRecord(CktZipDirectoryRecord* record);

    const CktZipFileMap& GetFileMap() const { return m_files; }
    CktZipSignatureRecord* GetSignatureRecord() const { return m_pSignatureRecord; }
    CktZipDirectoryRecord* GetDirectoryRecord() const { return m_pDirectoryRecord; }
    // The archive comment; empty when there is no end record.
    CString GetComment() const;
    int32_t GetMode() const { return m_mode; }

protected:
    void LoadLocalFiles(CFile* file);
    // False when no local header stands at the file's position (the position is kept).
    bool LoadLocalFile(CFile* file);
    void LoadDirectory(CFile* file);
    // False when no central header stands at the file's position (the position is kept).
    bool LoadDirectoryFile(CFile* file);
    void SaveLocalFiles(CFile* file);
    void SaveLocalFile(CFile* file, CktZipFile* entry);
    void SaveDirectory(CFile* file);
    // The size of the central header written.
    uint32_t SaveDirectoryFile(CFile* file, CktZipFile* entry);

private:
    void AddEntry(const CString& name, CktZipFile* entry);

    CktZipFileMap m_files;
    CktZipSignatureRecord* m_pSignatureRecord;
    CktZipDirectoryRecord* m_pDirectoryRecord;
    int32_t m_mode;
    uint32_t m_bufferSize;
    uint32_t m_growBytes;
    uint16_t m_flags;
    // Entries replaced by a later one of the same name: kept until the archive goes.
    std::vector<CktZipFile*> m_replacedFiles;
    std::shared_ptr<CktZipInflateBudget> m_budget;
};
