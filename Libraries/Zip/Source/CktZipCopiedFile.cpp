/*
 * Keeps an archive entry as a header plus its compressed bytes, and builds readers for them on
 * request. The constructor clones the header and, unless the entry is empty, copies the data into
 * memory of its own. CreateReader clones the header again and picks the reader class by the
 * method, handing a deflate reader the shared budget.
 */
#include "CktZipCopiedFile.h"

#include "CktZipArchive.h"
#include "CktZipDeflateFile.h"
#include "CktZipException.h"
#include "CktZipFolderFile.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipMemoryFile.h"
#include "CktZipUncompressedFile.h"

#include <cstring>

namespace {

// Returns a new record that the caller owns. Extra length 0 with a null pointer drops the extra
// field, so the copied header can be shorter than the one it came from.
CktZipLocalFileHeaderRecord* CopiedFileHeader(const CktZipLocalFileHeaderRecord& from)
{
    auto* local = new CktZipLocalFileHeaderRecord;
    local->PreInitialize(from.m_versionNeeded, from.m_flags, from.m_method, from.m_time, from.m_date, 0, from.m_name,
                         nullptr);
    local->Initialize(from.m_crc, from.m_compressedSize, from.m_uncompressedSize);
    return local;
}

// Entries without data, as a loaded archive tells them.
bool CopiedFileIsEmpty(const CktZipLocalFileHeaderRecord& local)
{
    return (local.m_flags & 8) || local.m_compressedSize == 0;
}

}  // namespace

CktZipCopiedFile::CktZipCopiedFile(const CktZipFile& entry, std::shared_ptr<CktZipInflateBudget> budget)
    : CktZipFile(CopiedFileHeader(*entry.GetLocalFileHeaderRecord()), nullptr), m_budget(std::move(budget))
{
    m_closed = true;
    const CktZipMemoryFile* data = entry.GetData();
    const uint64_t length = data != nullptr ? data->GetLength() : 0;
    // m_pData stays null for an entry without bytes; CreateReader answers that with a folder file.
    if (length == 0 || CopiedFileIsEmpty(*m_pLocalHeader))
        return;
    auto copy = std::make_unique<CktZipMemoryFile>(static_cast<unsigned long>(length), 1024);
    copy->Write(data->m_pBuffer, static_cast<unsigned>(length));
    m_pData = copy.release();
}

CktZipCopiedFile::~CktZipCopiedFile() = default;

std::unique_ptr<CktZipFile> CktZipCopiedFile::CreateReader() const
{
    std::unique_ptr<CktZipLocalFileHeaderRecord> local(CopiedFileHeader(*m_pLocalHeader));
    // Tested before the method, so an empty entry gets a reader even when its method is one that
    // would be refused below.
    if (m_pData == nullptr || CopiedFileIsEmpty(*local)) {
        auto folder = std::make_unique<CktZipFolderFile>(local.get());
        local.release();
        return folder;
    }
    if (local->m_method != methodStored && local->m_method != methodDeflated)
        throw CktZipException(CktZipException::methodNotSupported);
    // A view of the data: the reader never owns or changes it.
    auto view = std::make_unique<CktZipMemoryFile>(m_pData->m_pBuffer, static_cast<unsigned long>(m_pData->GetLength()),
                                                   0);
    std::unique_ptr<CktZipFile> reader;
    if (local->m_method == methodDeflated) {
        auto deflated = std::make_unique<CktZipDeflateFile>(local.get(), view.get(), CktZipArchive::DefaultBufferSize);
        deflated->SetInflateBudget(m_budget);
        reader = std::move(deflated);
    } else {
        reader = std::make_unique<CktZipUncompressedFile>(local.get(), view.get());
    }
    // The reader now owns the header and the view; without these two calls the unique_ptrs would
    // delete them while it still uses them.
    local.release();
    view.release();
    return reader;
}

unsigned CktZipCopiedFile::Read(void*, unsigned)
{
    throw CktZipException(CktZipException::streamError);
}

void CktZipCopiedFile::Write(const void*, unsigned)
{
    throw CktZipException(CktZipException::streamError);
}

void CktZipCopiedFile::Flush() {}

// Closed since construction, the entry has no pending output or open stream, so there is nothing
// to end.
void CktZipCopiedFile::Close() {}

void CktZipCopiedFile::Abort() {}
