/*
 * Opens files by path through the File Manager's fork calls and fills in the inherited file state.
 * The two public methods differ in the fork options they choose; both end in OpenWithOptions,
 * which lets go of an earlier fork, maps access and sharing, and records the new fork only after
 * the open succeeded.
 */
#include "CktStorageFile.h"

#include "CFileException.h"

#include <Carbon/Files.h>

IMPLEMENT_RUNTIME_CLASS(CktStorageFile, CFile)

bool CktStorageFile::Open(const char16_t* path, unsigned flags, CFileException* error)
{
    uint32_t options = 0;
    if (flags & modeCreate)
        options |= kFSOpenForkCreate;
    // The low two bits are the access mode: creating write-only empties an existing file, creating
    // for read and write does not ask for that.
    if ((flags & modeCreate) && (flags & 3) == modeWrite)
        options |= kFSOpenForkTruncate;
    return OpenWithOptions(path, flags, options, error);
}

bool CktStorageFile::OpenNew(const char16_t* path, unsigned flags, CFileException* error)
{
    // Checked before the deletion, so that a refused call leaves the file at the path alone.
    if (path == nullptr || (flags & 3) == modeRead)
        return false;
    FSDeleteFileAtPath(CString(path).GetUTF8().c_str());
    return OpenWithOptions(path, flags, kFSOpenForkCreateNew, error);
}

bool CktStorageFile::OpenWithOptions(const char16_t* path, unsigned flags, uint32_t options, CFileException* error)
{
    if (path == nullptr || *path == 0)
        return false;
    // A fork that this object does not own is forgotten, not closed.
    if (m_forkRefNum != 0) {
        if (m_ownsFork)
            Close();
        m_forkRefNum = 0;
    }
    int8_t permission = fsRdPerm;
    switch (flags & 3) {
    case modeWrite: permission = fsWrPerm; break;
    case modeReadWrite: permission = fsRdWrPerm; break;
    default: break;
    }
    // Exclusive, deny-read and deny-write sharing all keep other writers out.
    const unsigned share = flags & 0x70;
    if (share == shareExclusive || share == shareDenyWrite || share == shareDenyRead)
        options |= kFSOpenForkDenyWrite;
    const CString text(path);
    const std::string utf8 = text.GetUTF8();
    FSIORefNum refNum = 0;
    const OSErr err = FSOpenForkAtPath(utf8.c_str(), permission, options, &refNum);
    if (err != noErr) {
        if (error != nullptr) {
            error->m_osError = err;
            error->m_cause = CFileException::OsErrorToException(err);
            error->SetFileName(path);
        }
        return false;
    }
    m_forkRefNum = refNum;
    m_permission = permission;
    m_fsRef.path = utf8;
    m_closeOnDelete = true;
    m_ownsFork = true;
    m_filePath = text;
    return true;
}
