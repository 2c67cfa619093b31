// File and folder operations beyond CFile: existence, status, times and size of a path, the parts
// of a path, deleting files and folder trees, creating folders, comparing files, sorting names and
// canonical paths. No operation throws; failures answer false or an empty text.
#pragma once

#include "CObject.h"
#include "CString.h"

class CFile;
class CTime;
struct CFileStatus;
template <typename T>
class CElementTraits;
template <typename E, class ETraits>
class CAtlList;

class SECFileSystem : public CObject {
public:
    SECFileSystem();
    ~SECFileSystem() override;

    // Path parts; both '/' and '\' separate.
    // The text after the last separator (the whole path when there is none).
    CString GetFileName(const CString& path) const;
    // The text up to and including the last separator; without keepVolume also less everything up
    // to and including its first ':'.
    CString GetPath(const CString& path, signed char keepVolume = true) const;
    // The text after the file name's last '.'; empty when there is none or it ends the name.
    CString GetExtension(const CString& path) const;
    // The file name less its extension and its '.'.
    CString GetBaseFileName(const CString& path) const;
    // The folder with pattern as its last component.
    CString AppendWildcard(const CString& folder, const CString& pattern) const;
    // The canonical absolute path (links, "." and ".." resolved). For a path that does not
    // exist, the existing part is resolved and the rest appended with "." and ".." applied.
    CString GetFullPathName(const CString& path) const;

    bool FileExists(const CString& path) const;
    bool DirectoryExists(const CString& path) const;
    bool GetFileStatus(const CString& path, CFileStatus& status) const;
    // These leave their output unchanged when the status cannot be read.
    bool GetFileCreateTime(const CString& path, CTime& time) const;
    bool GetFileModifyTime(const CString& path, CTime& time) const;
    bool GetFileAccessTime(const CString& path, CTime& time) const;
    // The low 32 bits of the size, sign-extended.
    bool GetFileSize(const CString& path, unsigned long long& size) const;
    bool GetFileAttribute(const CString& path, unsigned char& attributes) const;

    // True when nothing is left at the path.
    bool DeleteFile(const CString& path);
    bool CloseFile(CFile* file) const;
    // Deletes a folder, with everything in it when recursive. Symbolic links are deleted, never
    // followed; a path that is itself a link is not deleted.
    bool DeleteDirectory(const CString& path, signed char recursive = false);
    // Creates one folder in an existing parent; false when something exists at path.
    bool MakeDirectory(const CString& path);
    // Creates the folder and every missing folder above it; false when it exists.
    bool MakePath(const CString& path);
    // True when both files have the same length and bytes.
    bool CompareFiles(const CString& a, const CString& b, unsigned long blockSize);
    // Sorts ascending in place: the elements stay, their strings are exchanged.
    bool Sort(CAtlList<CString, CElementTraits<CString>>* list, signed char caseSensitive);
};
