/*
 * Wraps CFile and POSIX calls so that file and folder operations on CString paths report failure
 * by their result. The path-part methods work on the text alone, while the status queries all go
 * through GetFileStatus, which turns exceptions into false. Creation builds upwards: MakePath
 * recurses to the nearest existing folder and then lets MakeDirectory add one level at a time.
 * Recursive deletion works through open folder descriptors instead of rebuilt paths, and removes
 * contents before the folder that held them. The class code shown here keeps no state between
 * calls.
 */
#include "SECFileSystem.h"

#include "CAtlList.h"
#include "CException.h"
#include "CFile.h"
#include "CFileException.h"
#include "CFileStatus.h"
#include "CTime.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::u16string_view SECFileSystemUnits(const CString& text)
{
    return std::u16string_view(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
}

// Index of the last '/' or '\', or npos.
size_t SECFileSystemLastSeparator(std::u16string_view text)
{
    return text.find_last_of(u"/\\");
}

// The path without trailing '/' characters (the root stays "/").
CString SECFileSystemWithoutTrailingSlashes(const CString& path)
{
    // Stopping at length 1 keeps the root: "/maps//" becomes "/maps", but "//" becomes "/".
    std::u16string_view units = SECFileSystemUnits(path);
    size_t length = units.size();
    while (length > 1 && units[length - 1] == u'/')
        --length;
    return length == units.size() ? path : path.Left(static_cast<unsigned>(length));
}

// The folder that holds path (no trailing '/'): "/" for a top-level item, "." for a bare name.
CString SECFileSystemParentOf(const CString& path)
{
    // Expects trailing slashes to be gone already, or the last component would count as empty.
    // Doubled separators are handled by the final strip: "/a//b" is cut to "/a/" and then to "/a".
    std::u16string_view units = SECFileSystemUnits(path);
    size_t slash = units.rfind(u'/');
    if (slash == std::u16string_view::npos)
        return CString(_T("."));
    if (slash == 0)
        return CString(_T("/"));
    return SECFileSystemWithoutTrailingSlashes(path.Left(static_cast<unsigned>(slash)));
}

// Empty pieces are dropped, so "/a//b/" gives "a" and "b". Whether the path was absolute is lost,
// and callers must know it themselves.
std::vector<std::string> SECFileSystemComponents(const std::string& path)
{
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// An empty result means failure, since a resolved path has at least the "/". With a null buffer
// realpath allocates the text itself, hence the free.
std::string SECFileSystemRealPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Deletes everything in the open folder; stops at the first failure. Links are deleted, never
// followed, so nothing outside the tree is touched.
bool SECFileSystemDeleteContents(int folderFd)
{
    // fdopendir takes over the descriptor it is given and closedir closes it. Listing through a
    // duplicate keeps folderFd open for the calls below that work relative to it.
    int listFd = ::dup(folderFd);
    if (listFd < 0)
        return false;
    DIR* folder = ::fdopendir(listFd);
    if (!folder) {
        ::close(listFd);
        return false;
    }
    // The names are gathered first so that the folder is not changed while it is being read, and
    // the listing is closed before the recursion opens more descriptors.
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(folder);

    for (const std::string& name : names) {
        struct stat info;
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that has vanished since the listing is as good as deleted.
            if (errno == ENOENT)
                continue;
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            int childFd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (childFd < 0)
                return false;
            struct stat opened;
            // The name could have come to mean another folder between fstatat and openat. Matching
            // device and inode numbers show that the opened folder is the one examined.
            bool ok = ::fstat(childFd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino;
            // A locked folder is unlocked so that its entries can go.
            if (ok && (opened.st_mode & 0222) == 0)
                ok = ::fchmod(childFd, (opened.st_mode & 07777) | S_IWUSR) == 0;
            // The contents must go first, because unlinkat with AT_REMOVEDIR removes only an empty
            // folder.
            ok = ok && SECFileSystemDeleteContents(childFd);
            ::close(childFd);
            if (!ok || ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0)
                return false;
        } else if (::unlinkat(folderFd, name.c_str(), 0) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

SECFileSystem::SECFileSystem() = default;

SECFileSystem::~SECFileSystem() = default;

CString SECFileSystem::GetFileName(const CString& path) const
{
    // A path that ends in a separator has an empty file name.
    size_t separator = SECFileSystemLastSeparator(SECFileSystemUnits(path));
    if (separator == std::u16string_view::npos)
        return path;
    return path.Mid(static_cast<unsigned>(separator + 1));
}

CString SECFileSystem::GetPath(const CString& path, signed char keepVolume) const
{
    size_t separator = SECFileSystemLastSeparator(SECFileSystemUnits(path));
    if (separator == std::u16string_view::npos)
        return CString();
    CString folder = path.Left(static_cast<unsigned>(separator + 1));
    if (!keepVolume) {
        // Only the folder part is searched for the colon: "C:\maps\a.txt" without the volume gives
        // "\maps\".
        size_t colon = SECFileSystemUnits(folder).find(u':');
        if (colon != std::u16string_view::npos)
            folder = folder.Mid(static_cast<unsigned>(colon + 1));
    }
    return folder;
}

CString SECFileSystem::GetExtension(const CString& path) const
{
    CString name = GetFileName(path);
    std::u16string_view units = SECFileSystemUnits(name);
    // Only the last dot counts, and a leading dot counts too: "a.tar.gz" gives "gz" and ".profile"
    // gives "profile".
    size_t dot = units.rfind(u'.');
    if (dot == std::u16string_view::npos || dot + 1 == units.size())
        return CString();
    return name.Mid(static_cast<unsigned>(dot + 1));
}

CString SECFileSystem::GetBaseFileName(const CString& path) const
{
    CString name = GetFileName(path);
    std::u16string_view units = SECFileSystemUnits(name);
    // Without this return, the subtraction below would cut a character off a name that has no dot.
    if (units.find(u'.') == std::u16string_view::npos)
        return name;
    // The extra 1 is the dot: "a.tar.gz" keeps 8 - 2 - 1 = 5 characters, "a.tar". For "plan." the
    // extension is empty, and 5 - 0 - 1 leaves "plan".
    size_t extension = static_cast<size_t>(GetExtension(path).GetLength());
    return name.Left(static_cast<unsigned>(units.size() - extension - 1));
}

CString SECFileSystem::AppendWildcard(const CString& folder, const CString& pattern) const
{
    CString result = SECFileSystemWithoutTrailingSlashes(folder);
    if (!result.IsEmpty() && result != CString(_T("/")))
        result += u'/';
    result += pattern;
    return SECFileSystemWithoutTrailingSlashes(result);
}

CString SECFileSystem::GetFullPathName(const CString& path) const
{
    std::string text = path.GetUTF8();
    if (text.empty())
        return CString();
    // realpath succeeds only when the whole path exists, so the rest of the method serves paths
    // that are missing in part.
    std::string resolved = SECFileSystemRealPath(text);
    if (!resolved.empty())
        return CString(resolved.c_str());

    if (text[0] != '/') {
        char* folder = ::getcwd(nullptr, 0);
        if (!folder)
            return CString();
        text = std::string(folder) + "/" + text;
        std::free(folder);
    }
    // Resolve the longest part that exists, then apply the rest by its text.
    std::vector<std::string> components = SECFileSystemComponents(text);
    // Shortens the prefix by one component per round until realpath accepts it. If only /maps
    // exists and is no link, "/maps/new/../x" starts from "/maps", then becomes "/maps/new",
    // "/maps" and finally "/maps/x".
    size_t existing = components.size();
    std::string base;
    while (existing > 0) {
        std::string prefix;
        for (size_t i = 0; i < existing; ++i)
            prefix += "/" + components[i];
        base = SECFileSystemRealPath(prefix);
        if (!base.empty())
            break;
        --existing;
    }
    // Not even the first component could be resolved, so the text is applied from the root.
    if (existing == 0)
        base.assign(1, '/');
    for (size_t i = existing; i < components.size(); ++i) {
        const std::string& component = components[i];
        if (component == ".")
            continue;
        if (component == "..") {
            // Erasing from position 1 when the only slash is the first keeps the root, so "/maps"
            // goes to "/" and further ".." components stay there.
            size_t slash = base.rfind('/');
            base.erase(slash == 0 ? 1 : slash);
            continue;
        }
        // Only the root ends in a slash here; other bases need one added.
        if (base.back() != '/')
            base += '/';
        base += component;
    }
    return CString(base.c_str());
}

bool SECFileSystem::FileExists(const CString& path) const
{
    // The kind of item is not tested, so a folder counts as well. MakeDirectory relies on this to
    // refuse any name already taken.
    CFileStatus status;
    return GetFileStatus(path, status);
}

bool SECFileSystem::DirectoryExists(const CString& path) const
{
    CFileStatus status;
    return GetFileStatus(path, status) && (status.m_attributes & CFileStatus::directory) != 0;
}

bool SECFileSystem::GetFileStatus(const CString& path, CFileStatus& status) const
{
    // CException objects arrive by pointer and must be released with Delete. Anything else thrown
    // is swallowed, so that a probe of a path simply answers false.
    try {
        return CFile::GetStatus(path, status);
    } catch (CException* error) {
        error->Delete();
    } catch (...) {
    }
    return false;
}

bool SECFileSystem::GetFileCreateTime(const CString& path, CTime& time) const
{
    CFileStatus status;
    if (!GetFileStatus(path, status))
        return false;
    time = status.m_creationTime;
    return true;
}

bool SECFileSystem::GetFileModifyTime(const CString& path, CTime& time) const
{
    CFileStatus status;
    if (!GetFileStatus(path, status))
        return false;
    time = status.m_modificationTime;
    return true;
}

bool SECFileSystem::GetFileAccessTime(const CString& path, CTime& time) const
{
    CFileStatus status;
    if (!GetFileStatus(path, status))
        return false;
    time = status.m_accessTime;
    return true;
}

bool SECFileSystem::GetFileSize(const CString& path, unsigned long long& size) const
{
    CFileStatus status;
    if (!GetFileStatus(path, status))
        return false;
    size = static_cast<unsigned long long>(static_cast<long long>(status.m_size));
    return true;
}

bool SECFileSystem::GetFileAttribute(const CString& path, unsigned char& attributes) const
{
    CFileStatus status;
    if (!GetFileStatus(path, status))
        return false;
    attributes = status.m_attributes;
    return true;
}

bool SECFileSystem::DeleteFile(const CString& path)
{
    try {
        CFile::Remove(path);
    } catch (CFileException* error) {
        error->Delete();
        return false;
    }
    struct stat info;
    // The result rests on a fresh look at the path. lstat also sees a link whose target is
    // missing. ENOTDIR means a parent is no folder, so nothing can be there; other errors prove
    // nothing and give false.
    return ::lstat(path.GetUTF8().c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool SECFileSystem::CloseFile(CFile* file) const
{
    if (!file)
        return false;
    try {
        file->Close();
    } catch (CFileException* error) {
        error->Delete();
        return false;
    }
    return true;
}

bool SECFileSystem::DeleteDirectory(const CString& path, signed char recursive)
{
    // The slash must go before lstat: "link/" would be followed to the target, while "link" is
    // seen as a link and refused by S_ISDIR.
    std::string folder = SECFileSystemWithoutTrailingSlashes(path).GetUTF8();
    struct stat info;
    if (folder.empty() || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (recursive) {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat opened;
        // Same identity check and unlocking as for nested folders; a mode of 0555 becomes 0755. A
        // failure further down can leave the tree partly deleted.
        bool ok = ::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino;
        if (ok && (opened.st_mode & 0222) == 0)
            ok = ::fchmod(fd, (opened.st_mode & 07777) | S_IWUSR) == 0;
        ok = ok && SECFileSystemDeleteContents(fd);
        ::close(fd);
        if (!ok)
            return false;
    }
    // rmdir accepts only an empty folder, so without recursive a folder with contents is kept and
    // the answer is false.
    return ::rmdir(folder.c_str()) == 0;
}

bool SECFileSystem::MakeDirectory(const CString& path)
{
    CString folder = SECFileSystemWithoutTrailingSlashes(path);
    if (folder.IsEmpty() || FileExists(folder))
        return false;
    if (!FileExists(SECFileSystemParentOf(folder)))
        return false;
    std::u16string_view units = SECFileSystemUnits(folder);
    size_t slash = units.rfind(u'/');
    // The name length is counted in UTF-16 units, not in the UTF-8 bytes passed to mkdir, which
    // can still refuse a name that passes here.
    size_t nameLength = slash == std::u16string_view::npos ? units.size() : units.size() - slash - 1;
    if (nameLength == 0 || nameLength > 255)
        return false;
    // The process umask reduces these permissions.
    return ::mkdir(folder.GetUTF8().c_str(), 0777) == 0;
}

bool SECFileSystem::MakePath(const CString& path)
{
    CString folder = SECFileSystemWithoutTrailingSlashes(path);
    if (folder.IsEmpty())
        return false;
    CString parent = SECFileSystemParentOf(folder);
    // "/" and "." are their own parents, which ends the recursion. With only /a present, "/a/b/c"
    // first makes "/a/b" and then itself. Folders already made stay when a later step fails.
    if (parent == folder || DirectoryExists(parent))
        return MakeDirectory(folder);
    return MakePath(parent) && MakeDirectory(folder);
}

bool SECFileSystem::CompareFiles(const CString& a, const CString& b, unsigned long blockSize)
{
    // A zero block would never advance.
    unsigned block = blockSize == 0 ? 65536u : static_cast<unsigned>(blockSize > UINT_MAX ? UINT_MAX : blockSize);
    // A failed allocation gives null instead of throwing. False therefore covers both files that
    // differ and files that could not be compared.
    std::unique_ptr<char[]> bufferA(new (std::nothrow) char[block]);
    std::unique_ptr<char[]> bufferB(new (std::nothrow) char[block]);
    if (!bufferA || !bufferB)
        return false;

    CFile fileA;
    if (!fileA.Open(a.GetUTF16Ptr(), CFile::shareDenyWrite))
        return false;
    CFile fileB;
    if (!fileB.Open(b.GetUTF16Ptr(), CFile::shareDenyWrite)) {
        CloseFile(&fileA);
        return false;
    }
    bool same = true;
    try {
        // Different lengths settle the matter without reading. Two empty files skip the loop and
        // count as the same.
        uint64_t remaining = fileA.GetLength();
        if (remaining != fileB.GetLength())
            same = false;
        while (same && remaining > 0) {
            unsigned countA = fileA.Read(bufferA.get(), block);
            unsigned countB = fileB.Read(bufferB.get(), block);
            // Both ending early means the files changed while being compared.
            if (countA != countB || countA == 0 || std::memcmp(bufferA.get(), bufferB.get(), countA) != 0)
                same = false;
            // The cap keeps the unsigned count from wrapping below zero if a file has grown and
            // more arrives than was expected.
            remaining -= countA < remaining ? countA : remaining;
        }
    } catch (CFileException* error) {
        error->Delete();
        same = false;
    }
    bool closed = CloseFile(&fileA);
    // CloseFile stands first so that the second file is closed even when closing the first one
    // failed.
    closed = CloseFile(&fileB) && closed;
    return same && closed;
}

bool SECFileSystem::Sort(CAtlList<CString, CElementTraits<CString>>* list, signed char caseSensitive)
{
    if (!list)
        return false;
    // Each pass compares position i with all later ones, leaving the smallest remaining string at
    // i: "c", "a", "b" becomes "a", "c", "b" and then "a", "b", "c". The time grows with the
    // square of the length, and names that compare equal may change their order.
    for (POSITION i = list->GetHeadPosition(); i; list->GetNext(i)) {
        POSITION j = i;
        list->GetNext(j);
        while (j) {
            CString& first = list->GetAt(i);
            CString& other = list->GetAt(j);
            // Ignoring case, only a result of exactly 1 counts as greater.
            bool greater = caseSensitive ? first > other : first.CompareNoCase(other) == 1;
            if (greater)
                std::swap(first, other);
            list->GetNext(j);
        }
    }
    return true;
}
