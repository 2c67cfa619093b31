// A file: the data fork of a file-system item, opened with a few mode flags, read and written
// at a position, closed when the object goes.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <Carbon/FSRef.h>
#include <cstdint>

class CFileException;
struct CFileStatus;

class CFile : public CObject {
    DECLARE_RUNTIME_CLASS(CFile)
public:
    enum : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCurrentPermission = 0x0003,
        shareExclusive = 0x0010,  // the sharing modes are accepted and ignored
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        // Creates a missing file. With modeWrite an existing file is emptied; with
        // modeReadWrite its content is kept.
        modeCreate = 0x1000,
        typeBinary = 0x8000  // accepted and ignored
    };
    enum : unsigned { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens at once; throws a CFileException* with what Open reported when that fails.
    CFile(const char16_t* path, unsigned flags);
    // Copies every member: both objects then own the fork.
    CFile(const CFile& other);
    CFile& operator=(const CFile&) = delete;
    ~CFile() override;

    // On failure false; error (may be null) gets the cause, the result code and the last path
    // component when the file system reported an error. Never throws.
    virtual bool Open(const char16_t* path, unsigned flags, CFileException* error = nullptr);
    bool Open(const FSRef& parent, const CString& name, unsigned flags, CFileException* error = nullptr);
    virtual uint64_t GetLength() const;
    // Throws a CFileException* when the data cannot be written through.
    virtual void Flush();
    virtual void Close();
    virtual uint64_t GetPosition() const;
    virtual void SeekToBegin();
    virtual uint64_t Seek(long long offset, unsigned from);
    virtual unsigned Read(void* buffer, unsigned count);
    virtual void Write(const void* buffer, unsigned count);

    // A copy that takes over the fork: only the copy closes and flushes it.
    CFile* Duplicate();

    bool GetStatus(CFileStatus& status) const;
    static bool GetStatus(const CString& path, CFileStatus& status);
    // Applies the read-only and hidden attributes only.
    static bool SetStatus(const char16_t* path, const CFileStatus& status);
    static bool PathToFSRef(const CString& path, FSRef* ref);
    // Renames and moves; never replaces an existing item; failures are not reported.
    static void Rename(const CString& oldPath, const CString& newPath);
    static void Remove(const CString& path);

    int16_t m_forkRefNum;
    int8_t m_permission;
    FSRef m_fsRef;
    bool m_closeOnDelete;
    bool m_ownsFork;
    CString m_filePath;

private:
    bool OpenInFolder(const FSRef& parent, const char16_t* name, size_t nameLength, unsigned flags,
                      CFileException* error);
};
