/*
 * Unpacks the bundle's setup archives into the library folder through worker tasks and tracks when
 * all of them are done. ExpandSetupFiles starts one counted task for each archive, and every
 * completion goes through DecrementTaskCount. The first time the count returns to zero a
 * localization task follows, and its completion clears the in-progress option. That option stays
 * set during the whole sequence, so an interrupted setup can be recognised.
 */
#include "FirstRunHandler.h"

#include "CFile.h"
#include "CFileException.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktZipArchive.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipException.h"
#include "CktZipFile.h"
#include "SECFileSystem.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/CktWorker.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace FirstRunHandlerState {

// A plain variable without a lock, so starting and completing tasks must not overlap on different
// threads.
int32_t g_taskCount = 0;
// Never set back, not even by ResetTaskCount, so the localization task starts at most once in a
// process.
bool g_localizationStarted = false;

// The archive names of the bundle's setup files, unpacked in this order.
const char* const kSetupArchives[] = {"SetupFiles", "NeutralSetupFiles"};

// Splits an entry name into its folder components and its last component; false for a name
// that could leave the destination or that names nothing.
bool SplitEntryName(const std::string& name, std::vector<std::string>& folders, std::string& leaf, bool& isFolder)
{
    // Absolute names are refused, as are backslashes, and a zero character that would cut the name
    // short in the system calls.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    isFolder = name.back() == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < name.size()) {
        const size_t end = name.find('/', start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "." || part == "..")
            return false;
        // Doubled and trailing slashes leave empty parts, which are dropped: "a//b/" gives the
        // folder "a" and the leaf "b", with isFolder true.
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (parts.empty())
        return false;
    leaf = parts.back();
    parts.pop_back();
    folders = parts;
    return true;
}

// Opens (making it when missing) the folder below parent, never through a link.
int OpenFolderBelow(int parent, const std::string& name)
{
    // An existing name is accepted here because the open decides: a file or a link under that name
    // makes it fail.
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST)
        return -1;
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool WriteAll(int fd, const std::vector<unsigned char>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so writing goes on from what is done. An
        // interrupted call wrote nothing and is repeated.
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The whole entry, or false when its data or checksum is bad.
bool ReadEntry(CktZipFile* entry, std::vector<unsigned char>& bytes)
{
    try {
        unsigned char buffer[65536];
        for (unsigned count = entry->Read(buffer, sizeof buffer); count > 0; count = entry->Read(buffer, sizeof buffer))
            bytes.insert(bytes.end(), buffer, buffer + count);
        // Closed inside the try, so an exception from it also makes the entry count as bad.
        entry->Close();
        return true;
    } catch (CktZipException&) {
        return false;
    } catch (CFileException* exception) {
        exception->Delete();
        return false;
    }
}

bool IsLinkEntry(CktZipFile* entry)
{
    const CktZipDirectoryFileHeaderRecord* header = entry->GetDirectoryFileHeaderRecord();
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF,
    // whose type bits 0xA000 mean a link. Without a header the mode is 0 and the entry is no link.
    const uint32_t mode = header ? header->m_externalAttributes >> 16 : 0;
    return (mode & S_IFMT) == S_IFLNK;
}

bool WriteEntry(int root, CktZipFile* entry, const std::string& name)
{
    std::vector<std::string> folders;
    std::string leaf;
    bool isFolder = false;
    // Refused before anything is made on disk, so such an entry leaves no folders behind.
    if (IsLinkEntry(entry) || !SplitEntryName(name, folders, leaf, isFolder))
        return false;
    if (isFolder)
        folders.push_back(leaf);
    // A duplicate, because the loop closes each level after opening the next and the caller still
    // needs its root. For "a/b/c.txt" it ends with "b" open. After a failure the descriptor stays
    // -1 through the remaining parts.
    int folder = ::dup(root);
    for (const std::string& part : folders) {
        const int below = folder >= 0 ? OpenFolderBelow(folder, part) : -1;
        if (folder >= 0)
            ::close(folder);
        folder = below;
    }
    if (folder < 0)
        return false;
    if (isFolder) {
        ::close(folder);
        return true;
    }
    std::vector<unsigned char> bytes;
    // The entry is read completely before a file is made, so damaged data leaves an existing file
    // as it was.
    bool written = ReadEntry(entry, bytes);
    if (written) {
        // Written beside its target, "c.txt" as ".c.txt.unpacking", so that the rename replaces
        // the old file in one step. O_TRUNC reuses a leftover of an earlier run.
        const std::string temporary = "." + leaf + ".unpacking";
        const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        written = fd >= 0 && WriteAll(fd, bytes);
        if (fd >= 0)
            written = ::close(fd) == 0 && written;
        // A folder of that name stays; a link of that name is replaced, not followed.
        struct stat existing;
        if (written && ::fstatat(folder, leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode))
            written = false;
        written = written && ::renameat(folder, temporary.c_str(), folder, leaf.c_str()) == 0;
        if (!written && fd >= 0)
            ::unlinkat(folder, temporary.c_str(), 0);
    }
    ::close(folder);
    return written;
}

}  // namespace FirstRunHandlerState

void FirstRunHandler::DoFirstRunTasks()
{
    // Has to come first: the option is set only when a task is counted from zero.
    ResetTaskCount();
    ExpandSetupFiles();
}

void FirstRunHandler::ExpandSetupFiles()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options == nullptr)
        return;
    // A setup that was cut short runs again.
    if (SECFileSystem().DirectoryExists(options->GetTemplatesDirectory()) && !options->IsInstallUserDataInProgress())
        return;
    const CString destination = options->GetLibraryDirectory();
    for (const char* name : FirstRunHandlerState::kSetupArchives) {
        CFStringRef resource = CFStringCreateWithCString(name, kCFStringEncodingUTF8);
        CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), resource, CFSTR("zip"), nullptr);
        CFRelease(resource);
        CString archive;
        // A missing archive leaves the name empty. Its task is counted and started all the same
        // and returns at once, so the count stays balanced.
        if (path != nullptr)
            archive.ChangeNativeString(path);
        ExpandArchive(archive, destination);
    }
}

void FirstRunHandler::ExpandArchive(const CString& archive, const CString& destination)
{
    // Counted before the worker starts, so the completion always has a task to take off.
    IncrementTaskCount();
    const std::string archivePath = archive.GetUTF8();
    const std::string destinationPath = destination.GetUTF8();
    // The lambda holds its own copies of both paths, because the references may be gone by the
    // time the worker runs.
    CktWorker::Run([archivePath, destinationPath] { ExpandArchiveThread(CString(archivePath.c_str()), CString(destinationPath.c_str())); },
                   &FirstRunHandler::DecrementTaskCount);
}

void FirstRunHandler::ExpandArchiveThread(const CString& archive, const CString& destination)
{
    if (archive.IsEmpty() || destination.IsEmpty())
        return;
    ExpandArchiveInto(archive, destination);
}

// The task itself changes nothing, but its completion is needed: it brings the count to zero a
// second time, and only then is the in-progress option cleared.
void FirstRunHandler::LocalizeLibraryFolderNames()
{
    IncrementTaskCount();
    CktApplicationOptions* options = CktApplication::GetOptions();
    const std::string library = options ? options->GetLibraryDirectory().GetUTF8() : std::string();
    CktWorker::Run([library] { LocalizeLibraryFolderNamesThread(CString(library.c_str())); },
                   &FirstRunHandler::DecrementTaskCount);
}

void FirstRunHandler::LocalizeLibraryFolderNamesThread(const CString&)
{
    // The library folders already carry the names of the user's language here.
}

FirstRunHandler::ExpandResult FirstRunHandler::ExpandArchiveInto(const CString& archivePath, const CString& destination)
{
    using namespace FirstRunHandlerState;
    ExpandResult result;
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    try {
        CFile file;
        if (!file.Open(archivePath.GetUTF16Ptr(), 0))
            return result;
        archive.Load(&file);
        // The entries are read further down, after this close, so Load must already have taken
        // what they need.
        file.Close();
    } catch (CktZipException&) {
        return result;
    } catch (CFileException* exception) {
        exception->Delete();
        return result;
    }
    // Set before the destination is touched, so a caller can tell an unreadable archive from a
    // folder that could not be made or opened; the latter leaves both counts untouched.
    result.readable = true;
    const std::string root = destination.GetUTF8();
    // Makes only the last folder of the path; the ones above it must exist.
    if (::mkdir(root.c_str(), 0755) != 0 && errno != EEXIST)
        return result;
    const int rootFolder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFolder < 0)
        return result;
    const CktZipArchive::CktZipFileMap& files = archive.GetFileMap();
    for (POSITION at = files.GetStartPosition(); at != nullptr;) {
        CString name;
        CktZipFile* entry = nullptr;
        files.GetNextAssoc(at, name, entry);
        // A refused entry does not stop the others. WriteEntry makes missing folders itself, so
        // the order of the map does not matter.
        if (entry != nullptr && WriteEntry(rootFolder, entry, name.GetUTF8()))
            ++result.written;
        else
            ++result.refused;
    }
    ::close(rootFolder);
    return result;
}

void FirstRunHandler::ResetTaskCount()
{
    FirstRunHandlerState::g_taskCount = 0;
}

void FirstRunHandler::IncrementTaskCount()
{
    // Only the step from zero to one sets the option; tasks added while others run find it set.
    if (FirstRunHandlerState::g_taskCount == 0) {
        if (CktApplicationOptions* options = CktApplication::GetOptions())
            options->SetInstallUserDataInProgress(true);
    }
    ++FirstRunHandlerState::g_taskCount;
}

void FirstRunHandler::DecrementTaskCount()
{
    // With two archives the count goes from 2 to 1 and returns here, then to 0 and starts the
    // localization, which raises it to 1 again. When that completes the count is 0 with the flag
    // set, and the option is cleared.
    if (--FirstRunHandlerState::g_taskCount > 0)
        return;
    if (!FirstRunHandlerState::g_localizationStarted) {
        // Set before the task starts, so that its completion takes the path below instead of
        // starting another one.
        FirstRunHandlerState::g_localizationStarted = true;
        LocalizeLibraryFolderNames();
        return;
    }
    if (CktApplicationOptions* options = CktApplication::GetOptions())
        options->SetInstallUserDataInProgress(false);
}

int32_t FirstRunHandler::GetTaskCount()
{
    return FirstRunHandlerState::g_taskCount;
}

bool FirstRunHandler::IsLocalizationStarted()
{
    return FirstRunHandlerState::g_localizationStarted;
}
