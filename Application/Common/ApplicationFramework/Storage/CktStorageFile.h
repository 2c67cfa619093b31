// A document or lock file as the storage opens it: the path itself is opened (a symbolic link
// there is never followed), and "share deny write" is honoured with an open-file-description
// lock, so that a second open for writing fails while the first one holds the file, in this
// process or another.
#pragma once

#include "CFile.h"

class CktStorageFile : public CFile {
    DECLARE_RUNTIME_CLASS(CktStorageFile)
public:
    CktStorageFile() = default;
    bool Open(const char16_t* path, unsigned flags, CFileException* error = nullptr) override;
    // Made afresh: whatever is at the path (a file, a planted link) is removed first, and the
    // open fails when something appears there meanwhile.
    bool OpenNew(const char16_t* path, unsigned flags, CFileException* error = nullptr);

private:
    bool OpenWithOptions(const char16_t* path, unsigned flags, uint32_t options, CFileException* error);
};
