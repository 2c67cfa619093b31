/*
 * Keeps a zip archive as a map from name to entry, with the records that end the archive beside
 * it. Loading walks the file in order: local headers with their data, central headers matched to
 * those entries by name, an optional signature record, then the end record. Each step recognises
 * its record by signature and rewinds when it finds another, so the next step starts at the right
 * place. Saving writes local entries first, because the central headers and the end record need
 * the offsets that this produces.
 */
#include "CktZipArchive.h"

#include "CFile.h"
#include "CktZipCopiedFile.h"
#include "CktZipDeflateFile.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipDirectoryRecord.h"
#include "CktZipException.h"
#include "CktZipFolderFile.h"
#include "CktZipInflateBudget.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipMemoryFile.h"
#include "CktZipSignatureRecord.h"
#include "CktZipUncompressedFile.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktZipArchive, CObject)

CktZipArchive::CktZipArchive(unsigned long bufferSize)
    : m_pSignatureRecord(nullptr)
    , m_pDirectoryRecord(nullptr)
    , m_mode(modeReading)
    , m_bufferSize(static_cast<uint32_t>(bufferSize))
    , m_growBytes(0)
    , m_flags(0)
    , m_budget(std::make_shared<CktZipInflateBudget>(DefaultInflateLimit))
{
}

CktZipArchive::CktZipArchive(const CString& comment, uint16_t flags, unsigned long bufferSize,
                             unsigned long growBytes)
    : m_pSignatureRecord(new CktZipSignatureRecord)
    , m_pDirectoryRecord(new CktZipDirectoryRecord)
    , m_mode(modeWriting)
    , m_bufferSize(static_cast<uint32_t>(bufferSize))
    , m_growBytes(static_cast<uint32_t>(growBytes))
    , m_flags(flags)
    , m_budget(std::make_shared<CktZipInflateBudget>(DefaultInflateLimit))
{
    m_pSignatureRecord->Empty();
    // The counts stay zero until SaveDirectory fills them in; only the comment is final here.
    m_pDirectoryRecord->PreInitialize(0, 0, comment);
}

CktZipArchive::~CktZipArchive()
{
    for (POSITION position = m_files.GetStartPosition(); position != nullptr;)
        delete m_files.GetNextValue(position);
    // An entry is either in the map or in this list, since AddEntry moves it here when its slot is
    // taken over, so nothing is deleted twice.
    for (CktZipFile* entry : m_replacedFiles)
        delete entry;
    delete m_pSignatureRecord;
    delete m_pDirectoryRecord;
    m_files.RemoveAll();
}

CString CktZipArchive::GetComment() const
{
    return m_pDirectoryRecord ? m_pDirectoryRecord->m_comment : CString();
}

void CktZipArchive::Load(CFile* file)
{
    file->SeekToBegin();
    LoadLocalFiles(file);
    LoadDirectory(file);
}

void CktZipArchive::LoadLocalFiles(CFile* file)
{
    while (LoadLocalFile(file)) {
    }
}

bool CktZipArchive::LoadLocalFile(CFile* file)
{
    // Reading the header moves the file on, so the start is remembered for the rewind that lets
    // LoadDirectory read the same bytes as a central header.
    const uint64_t position = file->GetPosition();
    std::unique_ptr<CktZipLocalFileHeaderRecord> local(new CktZipLocalFileHeaderRecord);
    local->Read(file);
    if (local->m_signature != CktZipLocalFileHeaderRecord::Signature) {
        file->Seek(static_cast<long long>(position), CFile::begin);
        return false;
    }
    // Loading refuses a repeated name, whereas AddEntry on its own would replace the earlier
    // entry.
    if (m_files.Lookup(local->m_name) != nullptr)
        throw CktZipException(CktZipException::duplicateFileName);
    if (local->m_flags & 1)
        throw CktZipException(CktZipException::encryptionNotSupported);
    // Sizes come from the file: refuse what no document holds before allocating anything.
    if (local->m_compressedSize > CktZipFile::MaximumEntrySize ||
        local->m_uncompressedSize > CktZipFile::MaximumEntrySize)
        throw CktZipException(CktZipException::memoryError);

    const CString name = local->m_name;
    CktZipFile* entry = nullptr;
    if ((local->m_flags & 8) || local->m_compressedSize == 0) {
        entry = new CktZipFolderFile(local.get());
        // Released only after the constructor has succeeded; if it throws, the unique_ptr still
        // frees the header.
        local.release();
    } else {
        if (local->m_method != CktZipFile::methodStored && local->m_method != CktZipFile::methodDeflated)
            throw CktZipException(CktZipException::methodNotSupported);
        const uint32_t size = local->m_compressedSize;
        const uint64_t length = file->GetLength();
        const uint64_t here = file->GetPosition();
        // The first test protects the unsigned subtraction: with length 100 and here 120 it would
        // wrap to a huge number and let any size through. With length 100 and here 60, a size of
        // 41 is refused.
        if (here > length || size > length - here)
            throw CktZipException(CktZipException::bufferError);
        // The compressed bytes go straight into the entry's buffer.
        std::unique_ptr<CktZipMemoryFile> data(new CktZipMemoryFile);
        void* start = nullptr;
        if (data->GetBufferPtr(CMemFile::bufferWrite, size, &start, nullptr) != size ||
            file->Read(start, size) != size)
            throw CktZipException(CktZipException::bufferError);
        // The bytes were written through the raw pointer, so the memory file learns of them only
        // by this commit. The rewind after it makes reading start at the first byte.
        data->GetBufferPtr(CMemFile::bufferCommit, size, nullptr, nullptr);
        data->SeekToBegin();
        if (local->m_method == CktZipFile::methodDeflated) {
            auto* deflated = new CktZipDeflateFile(local.get(), data.get(), m_bufferSize);
            // Entries loaded under the same budget draw on one allowance, so many small entries
            // count together against the limit.
            deflated->SetInflateBudget(m_budget);
            entry = deflated;
        } else
            entry = new CktZipUncompressedFile(local.get(), data.get());
        local.release();
        data.release();
    }
    AddEntry(name, entry);
    return true;
}

void CktZipArchive::LoadDirectory(CFile* file)
{
    while (LoadDirectoryFile(file)) {
    }

    uint64_t position = file->GetPosition();
    // The signature record is optional: if something else stands here, the file goes back and the
    // same bytes are read as the end record.
    std::unique_ptr<CktZipSignatureRecord> signature(new CktZipSignatureRecord);
    signature->Read(file);
    if (signature->m_signature == CktZipSignatureRecord::Signature)
        InitializeSignatureRecord(signature.release());
    else
        file->Seek(static_cast<long long>(position), CFile::begin);

    std::unique_ptr<CktZipDirectoryRecord> end(new CktZipDirectoryRecord);
    end->Read(file);
    // The end record, by contrast, is required, and a file without one fails to load even if its
    // entries were read.
    if (end->m_signature != CktZipDirectoryRecord::Signature)
        throw CktZipException(CktZipException::directoryNotFound);
    InitializeDirectoryRecord(end.release());
}

bool CktZipArchive::LoadDirectoryFile(CFile* file)
{
    const uint64_t position = file->GetPosition();
    std::unique_ptr<CktZipDirectoryFileHeaderRecord> record(new CktZipDirectoryFileHeaderRecord);
    record->Read(file);
    if (record->m_signature != CktZipDirectoryFileHeaderRecord::Signature) {
        file->Seek(static_cast<long long>(position), CFile::begin);
        return false;
    }
    // A central header without a local entry is ignored.
    if (CktZipFile* entry = FindFile(record->m_name))
        entry->InitializeDirectoryFileHeaderRecord(record.release());
    return true;
}

void CktZipArchive::Save(CFile* file)
{
    file->SeekToBegin();
    SaveLocalFiles(file);
    SaveDirectory(file);
}

void CktZipArchive::SaveLocalFiles(CFile* file)
{
    for (POSITION position = m_files.GetStartPosition(); position != nullptr;)
        SaveLocalFile(file, m_files.GetNextValue(position));
}

void CktZipArchive::SaveLocalFile(CFile* file, CktZipFile* entry)
{
    // Sizes and CRC are known only once an entry is closed.
    if (!entry->IsClosed())
        entry->Close();
    CktZipLocalFileHeaderRecord* local = entry->GetLocalFileHeaderRecord();
    CktZipDirectoryFileHeaderRecord* central = entry->GetDirectoryFileHeaderRecord();
    if (!central) {
        // A loaded entry whose archive had no central header for it.
        central = new CktZipDirectoryFileHeaderRecord;
        // The zeros are placeholders: CRC and sizes follow from the local header in Initialize,
        // and the offset in PostInitialize.
        central->PreInitialize(CktZipDeflateFile::Version, 0, local->m_flags, local->m_method, local->m_time,
                               local->m_date, 0, 0, 0, 0, local->m_name, CString(), nullptr);
        central->Initialize(local->m_crc, local->m_compressedSize, local->m_uncompressedSize);
        entry->InitializeDirectoryFileHeaderRecord(central);
    }
    // The offset must be taken before the local header is written, as it points at that header.
    // The first entry gets 0; if its header and data take 135 bytes, the second gets 135.
    central->PostInitialize(static_cast<uint32_t>(file->GetPosition()));
    local->Write(file);
    CktZipMemoryFile* data = entry->GetData();
    // An entry without data, such as a folder, consists of its header alone.
    if (data && data->GetLength() > 0) {
        data->SeekToBegin();
        void* start = nullptr;
        void* end = nullptr;
        // The largest possible count asks for everything from the current position on, hence the
        // rewind before it; the return value is the length actually available.
        const unsigned length = data->GetBufferPtr(CMemFile::bufferRead, 0xFFFFFFFFu, &start, &end);
        file->Write(start, length);
    }
}

void CktZipArchive::SaveDirectory(CFile* file)
{
    // Taken before the first central header goes out. If that is at 300 and two headers take 50
    // and 60 bytes, the end record gets offset 300 and size 110.
    const uint32_t offset = static_cast<uint32_t>(file->GetPosition());
    uint32_t size = 0;
    for (POSITION position = m_files.GetStartPosition(); position != nullptr;)
        size += SaveDirectoryFile(file, m_files.GetNextValue(position));
    // An archive made for reading has no end record until one is loaded, so one with an empty
    // comment is made here.
    if (!m_pDirectoryRecord) {
        m_pDirectoryRecord = new CktZipDirectoryRecord;
        m_pDirectoryRecord->PreInitialize(0, 0, CString());
    }
    const uint16_t count = static_cast<uint16_t>(m_files.GetCount());
    m_pDirectoryRecord->PostInitialize(count, count, size, offset);
    m_pDirectoryRecord->Write(file);
}

uint32_t CktZipArchive::SaveDirectoryFile(CFile* file, CktZipFile* entry)
{
    // Not checked for null: SaveLocalFile has already created a missing central header, so the
    // local entries must be saved first.
    CktZipDirectoryFileHeaderRecord* central = entry->GetDirectoryFileHeaderRecord();
    central->Write(file);
    return central->CalculateSize();
}

CktZipFile* CktZipArchive::AddFile(const CString& name, const CString& comment, uint16_t internalAttributes,
                                   uint32_t externalAttributes, uint16_t extraLength, const void* extra)
{
    CktZipFile* entry = new CktZipDeflateFile(name, comment, m_flags, internalAttributes, externalAttributes,
                                              extraLength, extra, m_bufferSize, m_growBytes);
    AddEntry(name, entry);
    // The archive owns the entry; the caller only borrows the pointer and must not delete it.
    return entry;
}

CktZipFile* CktZipArchive::AddFolder(const CString& name, const CString& comment, uint16_t internalAttributes,
                                     uint32_t externalAttributes)
{
    CktZipFile* entry = new CktZipFolderFile(name, comment, internalAttributes, externalAttributes);
    AddEntry(name, entry);
    return entry;
}

void CktZipArchive::AddEntry(const CString& name, CktZipFile* entry)
{
    try {
        // Indexing inserts a null slot for a new name, and the reference lets the slot be filled
        // without a second lookup.
        CktZipFile*& slot = m_files[name];
        if (slot)
            m_replacedFiles.push_back(slot);
        slot = entry;
    } catch (...) {
        // The entry is owned from the moment of the call, so a failure frees it. The old entry is
        // listed before the slot changes, so if that throws, the map still holds it.
        delete entry;
        throw;
    }
}

CktZipFile* CktZipArchive::AddFileCopy(const CktZipFile& entry)
{
    CktZipFile* copy = new CktZipCopiedFile(entry);
    AddEntry(copy->GetFileName(), copy);
    return copy;
}

void CktZipArchive::SetInflateLimit(uint64_t limit)
{
    // A new budget object replaces the old one, whose limit is not altered. To affect the entries
    // of a file, call this before Load.
    m_budget = std::make_shared<CktZipInflateBudget>(limit);
}

CktZipFile* CktZipArchive::FindFile(const CString& name) const
{
    // Lookup does not insert, unlike indexing, so asking for an unknown name leaves the map as it
    // was.
    const CktZipFileMap::CPair* pair = m_files.Lookup(name);
    return pair ? pair->m_value : nullptr;
}

void CktZipArchive::InitializeSignatureRecord(CktZipSignatureRecord* record)
{
    // Installing the record already held must do nothing, or it would be deleted and then kept as
    // a dangling pointer.
    if (record != m_pSignatureRecord) {
        delete m_pSignatureRecord;
        m_pSignatureRecord = record;
    }
}

void CktZipArchive::InitializeDirectoryRecord(CktZipDirectoryRecord* record)
{
    if (record != m_pDirectoryRecord) {
        delete m_pDirectoryRecord;
        m_pDirectoryRecord = record;
    }
}
