/*
 * Opens, reads, writes and describes disk files through File Manager calls, turning UTF-16 paths
 * into UTF-8 and then into FSRefs. Both Open overloads end in OpenInFolder, which fills the
 * members that reading, writing and seeking rely on. A zero m_forkRefNum means nothing is open,
 * and those methods then do nothing or return 0. When two objects hold the same fork, m_ownsFork
 * decides which one may flush and close it. Transfers and seeks report errors by throwing through
 * CFileException, while opening and the status calls return false.
 */
#include "CFile.h"
#include "CFileException.h"
#include "CFileStatus.h"
#include "CktObjectiveCUtilities.h"

#include <Carbon/Files.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_RUNTIME_CLASS(CFile, CObject)

namespace {

// Access bits 0x0003, sharing bits 0x0070, modeCreate 0x1000 and typeBinary 0x8000 add up to
// 0x9073; OpenInFolder refuses flags with a bit outside them.
constexpr unsigned kAcceptedOpenFlags = 0x9073;

std::string FileUTF8(std::u16string_view text)
{
    return CString(text.data(), text.size()).GetUTF8();
}

// Fills status from the catalog of ref.
bool FileStatusFromRef(const FSRef& ref, CFileStatus& status)
{
    FSCatalogInfo info;
    if (FSGetCatalogInfo(&ref, &info) != noErr)
        return false;
    status.m_creationTime = CTime(info.createDate);
    status.m_modificationTime = CTime(info.contentModDate);
    status.m_accessTime = CTime(info.accessDate);
    // Keeps the low 32 bits, so the size is exact only below 2 GiB.
    status.m_size = static_cast<int32_t>(static_cast<uint32_t>(info.dataLogicalSize));
    status.m_fullPath = CString(ref.path.c_str());
    uint8_t attributes = 0;
    // The read-only test works on the path, so m_fullPath must be filled before it.
    if (CktObjectiveCUtilities::IsFileReadOnly(status.m_fullPath.GetNativeString()))
        attributes |= CFileStatus::readOnly;
    if (info.isHidden)
        attributes |= CFileStatus::hidden;
    if (info.nodeFlags & kFSNodeIsDirectoryMask)
        attributes |= CFileStatus::directory;
    // No backup date exists here, so "modified since backup" is never set.
    status.m_attributes = attributes;
    return true;
}

}  // namespace

CFile::CFile() : m_forkRefNum(0), m_permission(0), m_closeOnDelete(true), m_ownsFork(true) {}

CFile::CFile(const char16_t* path, unsigned flags) : CFile()
{
    // The error lives on the stack, so its values are copied into a heap exception that the
    // catcher can free with Delete. Inside a constructor the call reaches CFile::Open, not an
    // override in a derived class.
    CFileException error;
    if (!Open(path, flags, &error))
        throw new CFileException(error.m_cause, error.m_osError, error.m_fileName.GetUTF16Ptr());
}

// Duplicate relies on this memberwise copy and then clears m_ownsFork in the source; whoever
// copies otherwise must also leave just one owner, or the fork is closed twice.
CFile::CFile(const CFile& other)
    : CObject(other),
      m_forkRefNum(other.m_forkRefNum),
      m_permission(other.m_permission),
      m_fsRef(other.m_fsRef),
      m_closeOnDelete(other.m_closeOnDelete),
      m_ownsFork(other.m_ownsFork),
      m_filePath(other.m_filePath)
{
}

CFile::~CFile()
{
    // The qualified call skips overrides, as the derived part is already gone here. After an
    // earlier Close it does nothing.
    if (m_closeOnDelete)
        CFile::Close();
}

bool CFile::Open(const char16_t* path, unsigned flags, CFileException* error)
{
    if (!path)
        return false;
    // Splits the path into folder and last component: "/a/b/" gives "/a" and "b", "/b" gives "/"
    // and "b", and a bare "b" is looked up in the current folder.
    std::u16string_view text(path);
    while (text.size() > 1 && text.back() == u'/')
        text.remove_suffix(1);
    const size_t slash = text.rfind(u'/');
    std::u16string_view folder = u".";
    std::u16string_view name = text;
    if (slash != std::u16string_view::npos) {
        folder = slash == 0 ? std::u16string_view(u"/") : text.substr(0, slash);
        name = text.substr(slash + 1);
    }
    FSRef parent;
    if (FSPathMakeRef(FileUTF8(folder).c_str(), &parent, nullptr) != noErr)
        return false;
    const std::u16string ownName(name);
    return OpenInFolder(parent, ownName.c_str(), ownName.size(), flags, error);
}

bool CFile::Open(const FSRef& parent, const CString& name, unsigned flags, CFileException* error)
{
    if (parent.path.empty())
        return false;
    const std::u16string ownName(name.GetUTF16Ptr(), static_cast<size_t>(name.GetLength()));
    return OpenInFolder(parent, ownName.c_str(), ownName.size(), flags, error);
}

bool CFile::OpenInFolder(const FSRef& parent, const char16_t* name, size_t nameLength, unsigned flags,
                         CFileException* error)
{
    // Checked first, so that refused flags leave an already open file untouched.
    if (flags & ~kAcceptedOpenFlags)
        return false;
    // A file opened before is let go first.
    if (m_forkRefNum != 0) {
        // Without ownership the number is just forgotten, since the object that owns the fork
        // still uses it.
        if (m_ownsFork)
            Close();
        m_forkRefNum = 0;
    }

    FSRef ref;
    OSErr err = FSMakeFSRefUnicode(&parent, nameLength, name, &ref);
    // Only a missing file is created; other lookup errors fall through to the failure branch
    // below.
    if (err == fnfErr && (flags & modeCreate)) {
        err = FSCreateFileUnicode(&parent, nameLength, name, &ref);
        if (err == dupFNErr)  // made by someone else meanwhile
            err = FSMakeFSRefUnicode(&parent, nameLength, name, &ref);
    }
    int8_t permission = 0;
    switch (flags & 3) {
    case modeRead: permission = fsRdPerm; break;
    case modeWrite: permission = fsWrPerm; break;
    case modeReadWrite: permission = fsRdWrPerm; break;
    default: permission = fsCurPerm; break;
    }
    FSIORefNum refNum = 0;
    if (err == noErr) {
        // Only modeCreate with plain modeWrite empties the file: 0x1001 truncates, 0x1002 keeps
        // the content.
        const uint32_t options = ((flags & modeCreate) && (flags & 3) == modeWrite) ? kFSOpenForkTruncate : 0;
        err = FSOpenFork(&ref, permission, &refNum, options);
    }
    if (err != noErr) {
        if (error) {
            error->m_osError = err;
            error->m_cause = CFileException::OsErrorToException(err);
            error->SetFileName(std::u16string(name, nameLength).c_str());
        }
        return false;
    }
    // Members change only after a successful open, so a failure leaves the object closed. Both
    // flags are set again because Close clears them.
    m_forkRefNum = refNum;
    m_permission = permission;
    m_fsRef = std::move(ref);
    m_closeOnDelete = true;
    m_ownsFork = true;
    return true;
}

uint64_t CFile::GetLength() const
{
    if (m_forkRefNum == 0)
        return 0;
    int64_t size = 0;
    if (FSGetForkSize(m_forkRefNum, &size) != noErr)
        return 0;
    return static_cast<uint64_t>(size);
}

void CFile::Flush()
{
    if (m_forkRefNum != 0 && m_ownsFork)
        CFileException::ThrowOsError(FSFlushFork(m_forkRefNum));
}

void CFile::Close()
{
    // Makes a second Close harmless and keeps an object that gave its fork away from closing it.
    if (m_forkRefNum == 0 || !m_ownsFork)
        return;
    FSCloseFork(m_forkRefNum);
    m_forkRefNum = 0;
    m_closeOnDelete = false;
    m_ownsFork = false;
}

uint64_t CFile::GetPosition() const
{
    if (m_forkRefNum == 0)
        return 0;
    int64_t position = 0;
    CFileException::ThrowOsError(FSGetForkPosition(m_forkRefNum, &position));
    return static_cast<uint64_t>(position);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

uint64_t CFile::Seek(long long offset, unsigned from)
{
    if (m_forkRefNum == 0)
        return 0;
    // A value of from other than current or end counts from the start.
    uint16_t mode = fsFromStart;
    if (from == current)
        mode = fsFromMark;
    else if (from == end)
        mode = fsFromLEOF;
    CFileException::ThrowOsError(FSSetForkPosition(m_forkRefNum, mode, offset));
    // Reads the position back to return it as an absolute offset: -10 from the end of a 100-byte
    // file gives 90.
    int64_t position = 0;
    CFileException::ThrowOsError(FSGetForkPosition(m_forkRefNum, &position));
    return static_cast<uint64_t>(position);
}

unsigned CFile::Read(void* buffer, unsigned count)
{
    if (!buffer || count == 0 || m_forkRefNum == 0)
        return 0;
    size_t actual = 0;
    OSErr err = FSReadFork(m_forkRefNum, count, buffer, &actual);
    // Reaching the end is not an error here: the caller sees it as a count smaller than requested,
    // possibly 0. Other errors throw.
    if (err != eofErr)
        CFileException::ThrowOsError(err);
    return static_cast<unsigned>(actual);
}

void CFile::Write(const void* buffer, unsigned count)
{
    if (!buffer || count == 0 || m_forkRefNum == 0)
        return;
    CFileException::ThrowOsError(FSWriteFork(m_forkRefNum, count, buffer, nullptr));
}

CFile* CFile::Duplicate()
{
    auto* copy = new CFile(*this);
    // The copy took its ownership flag from this object, so it is cleared only after copying. This
    // object keeps the fork number and can still read and write, but its Close and Flush now do
    // nothing.
    m_ownsFork = false;
    return copy;
}

bool CFile::GetStatus(CFileStatus& status) const
{
    status.Reset();
    status.m_fullPath = m_filePath;
    // With nothing open the call still succeeds, giving m_filePath and otherwise empty values.
    if (m_forkRefNum == 0)
        return true;
    return FileStatusFromRef(m_fsRef, status);
}

bool CFile::GetStatus(const CString& path, CFileStatus& status)
{
    status.Reset();
    FSRef ref;
    if (!PathToFSRef(path, &ref))
        return false;
    return FileStatusFromRef(ref, status);
}

bool CFile::SetStatus(const char16_t* path, const CFileStatus& status)
{
    if (!path)
        return false;
    FSRef ref;
    FSRef parent;
    if (!PathToFSRef(CString(path), &ref) || FSGetParentRef(&ref, &parent) != noErr)
        return false;
    // Unlocked before and locked after the hidden mark, which needs write access.
    const bool locked = (status.m_attributes & CFileStatus::readOnly) != 0;
    // To end up unlocked, the item is unlocked here; to end up locked, it is locked only after the
    // hidden mark is set.
    OSErr lockErr = locked ? noErr : FSSetLocked(&ref, false);
    bool hiddenChanged = false;
    OSErr hiddenErr = FSSetHidden(&ref, (status.m_attributes & CFileStatus::hidden) != 0, &hiddenChanged);
    if (locked)
        lockErr = FSSetLocked(&ref, true);
    if (lockErr != noErr || hiddenErr != noErr)
        return false;
    // The folder's modification date is touched only when the hidden mark really changed.
    if (hiddenChanged)
        return FSTouchModificationDate(&parent) == noErr;
    return true;
}

bool CFile::PathToFSRef(const CString& path, FSRef* ref)
{
    if (!ref || path.IsEmpty())
        return false;
    return FSPathMakeRef(path.GetUTF8().c_str(), ref, nullptr) == noErr;
}

void CFile::Rename(const CString& oldPath, const CString& newPath)
{
    const std::string from = oldPath.GetUTF8();
    const std::string to = newPath.GetUTF8();
    struct stat info;
    // lstat looks at a symbolic link itself, so a link whose target is missing can still be
    // renamed.
    if (from.empty() || to.empty() || lstat(from.c_str(), &info) != 0)
        return;
    // The kernel checks for an existing target and renames in one step, so no item created in
    // between can be overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    // File systems without the no-replace rename: check first.
    if ((errno == EINVAL || errno == ENOSYS) && lstat(to.c_str(), &info) != 0 && errno == ENOENT)
        rename(from.c_str(), to.c_str());
}

void CFile::Remove(const CString& path)
{
    if (path.IsEmpty())
        return;
    // unlink removes a symbolic link rather than its target and does not remove folders; the
    // result is ignored.
    unlink(path.GetUTF8().c_str());
}
