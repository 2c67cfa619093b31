/*
 * Keeps recovery copies of maps in a folder of the user's application support, each described by a
 * small key file that names the copy, the original, the title, the time and the process that wrote
 * it. WriteRecord stores such a record for a copy placed at CopyPath, List gives the records whose
 * process no longer runs the program, newest first, and Remove deletes a record with its copies.
 * The id ties them together: record and copy share it as the start of their names.
 */
#include "OktRecoveryStore.h"

#include "TlSafeSave.h"

#include <Carbon/Files.h>
#include <Carbon/Folders.h>
#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OktRecoveryStoreDetail {

constexpr const char* kGroup = "Recovered Map";
constexpr const char* kRecordExtension = ".recovery";

// A name of the folder's own: no folder part, no hidden file.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

std::string Executable(int64_t process)
{
    // readlink writes no terminating zero, so the text is built from the returned length. Process
    // 0 stands for this program itself.
    char target[4096];
    const std::string link = process == 0 ? std::string("/proc/self/exe") : "/proc/" + std::to_string(process) + "/exe";
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

// Whether the process still runs this program: its copies are in use.
bool IsRunningProgram(int64_t process)
{
    // The program's own number counts as running; zero and negative numbers do not, and must not
    // reach kill, where they would address process groups.
    if (process <= 0 || process == getpid())
        return process == getpid();
    // Signal 0 only tests for existence. EPERM means the process is there but belongs to another
    // user.
    if (kill(static_cast<pid_t>(process), 0) != 0 && errno != EPERM)
        return false;
    // A number taken again by another program leaves the copies to this one.
    const std::string other = Executable(process);
    // An unreadable link leaves the question open and counts as still running, so the copies stay
    // with their owner.
    return other.empty() || other == Executable(0);
}

std::string String(GKeyFile* file, const char* key)
{
    // A missing key gives null, which becomes empty text.
    gchar* value = g_key_file_get_string(file, kGroup, key, nullptr);
    std::string text = value != nullptr ? value : "";
    g_free(value);
    return text;
}

}  // namespace OktRecoveryStoreDetail

std::string OktRecoveryStore::Folder(bool create)
{
    FSRef support;
    if (FSFindFolder(kUserDomain, kApplicationSupportFolderType, create, &support) != 0 || support.path.empty())
        return {};
    const std::string application = support.path + "/ThoughtLoom";
    const std::string folder = application + "/Recovered Maps";
    if (create) {
        mkdir(application.c_str(), 0700);
        // An existing folder is no failure. The result of the first mkdir is not needed: without
        // the parent this one fails with another error.
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
    }
    struct stat status;
    // lstat does not follow a link, so a symbolic link in the folder's place is refused.
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    // Only the user opens it, whoever made it.
    if (create && (status.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

std::string OktRecoveryStore::NewId()
{
    gchar* uuid = g_uuid_string_random();
    std::string id = uuid;
    g_free(uuid);
    return id;
}

std::string OktRecoveryStore::CopyPath(const std::string& id, const std::string& extension)
{
    const std::string folder = Folder(false);
    if (folder.empty() || !OktRecoveryStoreDetail::IsPlainName(id))
        return {};
    // An empty extension or one with a slash is replaced: id "abc" without an extension gives
    // "abc.tlap".
    return folder + "/" + id + "." + (extension.empty() || extension.find('/') != std::string::npos ? "tlap" : extension);
}

bool OktRecoveryStore::WriteRecord(const Entry& entry)
{
    using namespace OktRecoveryStoreDetail;
    const std::string folder = Folder(true);
    const size_t slash = entry.copyPath.find_last_of('/');
    // The record holds only the copy's file name, so a copy outside this folder could not be found
    // again and is refused.
    if (folder.empty() || !IsPlainName(entry.id) || slash == std::string::npos || entry.copyPath.substr(0, slash) != folder)
        return false;
    GKeyFile* file = g_key_file_new();
    g_key_file_set_string(file, kGroup, "Copy", entry.copyPath.substr(slash + 1).c_str());
    g_key_file_set_string(file, kGroup, "Original", entry.originalPath.c_str());
    g_key_file_set_string(file, kGroup, "Title", entry.title.c_str());
    g_key_file_set_int64(file, kGroup, "Saved", entry.savedAt);
    g_key_file_set_int64(file, kGroup, "Process", entry.process);
    gsize length = 0;
    gchar* text = g_key_file_to_data(file, &length, nullptr);
    int error = 0;
    const bool written = text != nullptr && TlSafeSaveWrite(folder + "/" + entry.id + kRecordExtension, text, length, error);
    g_free(text);
    g_key_file_free(file);
    return written;
}

std::vector<OktRecoveryStore::Entry> OktRecoveryStore::List()
{
    using namespace OktRecoveryStoreDetail;
    std::vector<Entry> entries;
    const std::string folder = Folder(false);
    DIR* directory = folder.empty() ? nullptr : opendir(folder.c_str());
    if (directory == nullptr)
        return entries;
    const std::string extension = kRecordExtension;
    while (const dirent* item = readdir(directory)) {
        const std::string name = item->d_name;
        // A record needs a name before the extension, which becomes its id.
        if (!IsPlainName(name) || name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        GKeyFile* file = g_key_file_new();
        if (g_key_file_load_from_file(file, (folder + "/" + name).c_str(), G_KEY_FILE_NONE, nullptr)) {
            Entry entry;
            entry.id = name.substr(0, name.size() - extension.size());
            const std::string copy = String(file, "Copy");
            entry.copyPath = folder + "/" + copy;
            entry.originalPath = String(file, "Original");
            entry.title = String(file, "Title");
            entry.savedAt = g_key_file_get_int64(file, kGroup, "Saved", nullptr);
            // A missing number reads as 0, and process 0 counts as not running, so such a record
            // is still listed.
            entry.process = g_key_file_get_int64(file, kGroup, "Process", nullptr);
            struct stat status;
            // The copy is the record's own, a plain file of the folder.
            const bool present = IsPlainName(copy) && copy.rfind(entry.id + ".", 0) == 0 &&
                                 lstat(entry.copyPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
            if (present && !IsRunningProgram(entry.process))
                entries.push_back(entry);
        }
        g_key_file_free(file);
    }
    closedir(directory);
    // Records saved at the same time keep the order in which the folder gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.savedAt > b.savedAt; });
    return entries;
}

void OktRecoveryStore::Remove(const std::string& id)
{
    using namespace OktRecoveryStoreDetail;
    const std::string folder = Folder(false);
    if (folder.empty() || !IsPlainName(id))
        return;
    // The record first: a copy without one is never offered.
    std::remove((folder + "/" + id + kRecordExtension).c_str());
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* item = readdir(directory)) {
            const std::string name = item->d_name;
            // The dot belongs to the match: id "ab" takes "ab.tlap" with it but leaves "abc.tlap".
            if (name.rfind(id + ".", 0) == 0)
                std::remove((folder + "/" + name).c_str());
        }
        closedir(directory);
    }
}
