/*
 * Resolves a folder type of the user's domain to an absolute path and, when asked, creates it.
 * FSFindFolder gets the path from FoldersPathOf, which draws on environment variables, the
 * user-dirs.dirs file and fixed names under the home folder; an empty string passed between these
 * helpers means nothing was found. Only when the path yields no FSRef and creation was requested
 * are the folders made and the lookup repeated.
 */
#include <Carbon/Files.h>
#include <Carbon/Folders.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// HOME counts only when it is absolute; otherwise the user database is asked. found->pw_dir points
// into buffer, so the path has to be copied into the returned string before buffer goes.
std::string FoldersHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::string();
}

// An absolute path from an environment variable, or empty.
std::string FoldersAbsoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// The value of one entry of user-dirs.dirs: NAME="$HOME/Folder" or NAME="/absolute"; empty when
// the entry is missing or malformed.
std::string FoldersUserDirectory(const std::string& home, const char* name)
{
    std::string configHome = FoldersAbsoluteVariable("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = home + "/.config";
    int fd = open((configHome + "/user-dirs.dirs").c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::string();
    // The file is small; anything beyond the first 64 KiB is ignored.
    std::string text;
    char buffer[4096];
    while (text.size() < 65536) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before data arrives. Other errors end the loop, and what
        // was read so far is still parsed.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        text.append(buffer, static_cast<size_t>(count));
    }
    close(fd);

    // The "=" keeps a longer entry name that merely begins with name from matching.
    const std::string key = std::string(name) + "=";
    std::string result;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, key.size(), key) != 0)
            continue;
        size_t position = first + key.size();
        if (position >= line.size() || line[position] != '"')
            continue;
        ++position;
        std::string value;
        bool closed = false;
        for (; position < line.size(); ++position) {
            char c = line[position];
            // A backslash takes the next character literally, so an escaped quote does not end the
            // value.
            if (c == '\\' && position + 1 < line.size()) {
                value += line[++position];
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                value += c;
            }
        }
        if (!closed)
            continue;
        // With home /home/u, "$HOME/Docs" gives /home/u/Docs, while "$HOMEwork" and relative
        // values are passed over. The loop runs on, so the last usable entry wins.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            result = home + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            result = value;
    }
    return result;
}

std::string FoldersPathOf(OSType folderType)
{
    // Handled before the home lookup, so it also works when no home folder can be found.
    if (folderType == kTemporaryFolderType) {
        std::string temporary = FoldersAbsoluteVariable("TMPDIR");
        return temporary.empty() ? std::string("/tmp") : temporary;
    }
    std::string home = FoldersHomeFolder();
    if (home.empty())
        return std::string();
    switch (folderType) {
    case kDocumentsFolderType: {
        std::string folder = FoldersUserDirectory(home, "XDG_DOCUMENTS_DIR");
        return folder.empty() ? home + "/Documents" : folder;
    }
    case kPictureDocumentsFolderType: {
        std::string folder = FoldersUserDirectory(home, "XDG_PICTURES_DIR");
        return folder.empty() ? home + "/Pictures" : folder;
    }
    case kApplicationSupportFolderType: {
        std::string folder = FoldersAbsoluteVariable("XDG_DATA_HOME");
        return folder.empty() ? home + "/.local/share" : folder;
    }
    default:
        return std::string();
    }
}

// For /a/b this makes /a, then /a/b. Starting at 1 passes the leading slash, and end > position
// skips the empty parts of doubled slashes. On failure errno must stay as mkdir left it, because
// FSFindFolder translates it.
bool FoldersMakeFolders(const std::string& folder)
{
    size_t position = 1;
    while (position <= folder.size()) {
        size_t end = folder.find('/', position);
        if (end == std::string::npos)
            end = folder.size();
        if (end > position && mkdir(folder.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        position = end + 1;
    }
    return true;
}

}  // namespace

OSErr FSFindFolder(int16_t domain, OSType folderType, Boolean createFolder, FSRef* foundRef)
{
    if (!foundRef)
        return paramErr;
    if (domain != kUserDomain)
        return fnfErr;
    std::string path = FoldersPathOf(folderType);
    if (path.empty())
        return fnfErr;
    Boolean isDirectory = false;
    FSRef ref;
    OSErr err = FSPathMakeRef(path.c_str(), &ref, &isDirectory);
    if (err == noErr && !isDirectory)
        return dirNFErr;
    if (err != noErr) {
        if (!createFolder)
            return fnfErr;
        if (!FoldersMakeFolders(path))
            return FSErrnoToOSErr(errno);
        err = FSPathMakeRef(path.c_str(), &ref, &isDirectory);
        if (err != noErr)
            return err;
        // FoldersMakeFolders accepts EEXIST whatever kind of file has the name, so the type is
        // checked again.
        if (!isDirectory)
            return dirNFErr;
    }
    *foundRef = std::move(ref);
    return noErr;
}
