/*
 * Keeps recovery copies of maps in a private folder, each described by a key file "<id>.recovery"
 * that names the copy, the original, the title and the writer. A writer is known to be alive by an
 * flock on a lock file, which its process holds until it ends and whose name the records carry;
 * records without a lock fall back on the process number. List offers only copies whose writer is
 * gone and sweeps unused lock files, and Remove takes a copy, its record and perhaps its lock
 * away. The held lock is the one piece of state shared within the process.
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
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OktRecoveryStoreDetail {

constexpr const char* kGroup = "Recovered Map";
constexpr const char* kRecordExtension = ".recovery";
constexpr const char* kLockExtension = ".lock";

// A name of the folder's own: no folder part, no hidden file.
bool IsPlainName(const std::string& name)
{
    // Names come from records and callers and are joined to the folder's path, so "..", "../x" and
    // "a/b" must fail here.
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

// Process 0 stands for this process. The answer is empty when the link cannot be read, as for a
// process that has gone. readlink does not terminate its text, so the length it returns bounds the
// string.
std::string Executable(int64_t process)
{
    char target[4096];
    const std::string link = process == 0 ? std::string("/proc/self/exe") : "/proc/" + std::to_string(process) + "/exe";
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

bool HasSuffix(const std::string& name, const std::string& suffix)
{
    // The name must be longer than the suffix: "a.lock" passes, a bare ".lock" does not.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsLockName(const std::string& name)
{
    return IsPlainName(name) && HasSuffix(name, kLockExtension);
}

// Whether a process holds the lock file: a process that ended, even one not yet reaped, holds
// nothing, since its files were closed as it ended.
bool IsLockHeld(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A shared request clashes with the writer's exclusive lock but not with another process
    // probing at the same time. Only EWOULDBLOCK means held; a file that is missing or cannot be
    // opened counts as not held. Closing the descriptor releases the probe's own lock.
    const bool held = flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(descriptor);
    return held;
}

// Whether the process still runs this program: its copies are in use. Only for records that
// name no lock.
bool IsRunningProgram(int64_t process)
{
    // Zero and negative numbers must not reach kill, where they address whole groups of processes.
    if (process <= 0 || process == getpid())
        return process == getpid();
    // Signal 0 sends nothing and only tests for the process. EPERM means that it exists but
    // belongs to another user.
    if (kill(static_cast<pid_t>(process), 0) != 0 && errno != EPERM)
        return false;
    // A number taken again by another program leaves the copies to this one.
    const std::string other = Executable(process);
    // When the other program cannot be determined it counts as running, so its copies are left
    // alone.
    return other.empty() || other == Executable(0);
}

std::string String(GKeyFile* file, const char* key)
{
    gchar* value = g_key_file_get_string(file, kGroup, key, nullptr);
    std::string text = value != nullptr ? value : "";
    g_free(value);
    return text;
}

// Expects a name ending in the record extension, which is cut off to give the id: "a1.recovery"
// gives "a1". The copy's name is also returned as the record has it, so that a caller can check it
// before using copyPath. Missing texts read as empty and missing numbers as 0.
bool ReadEntry(const std::string& folder, const std::string& name, OktRecoveryStore::Entry& entry, std::string& copy)
{
    GKeyFile* file = g_key_file_new();
    const bool read = g_key_file_load_from_file(file, (folder + "/" + name).c_str(), G_KEY_FILE_NONE, nullptr);
    if (read) {
        entry.id = name.substr(0, name.size() - std::string(kRecordExtension).size());
        copy = String(file, "Copy");
        entry.copyPath = folder + "/" + copy;
        entry.originalPath = String(file, "Original");
        entry.title = String(file, "Title");
        entry.savedAt = g_key_file_get_int64(file, kGroup, "Saved", nullptr);
        entry.process = g_key_file_get_int64(file, kGroup, "Process", nullptr);
        entry.lock = String(file, "Lock");
    }
    g_key_file_free(file);
    return read;
}

bool IsRecordName(const std::string& name)
{
    return IsPlainName(name) && HasSuffix(name, kRecordExtension);
}

// Every record of the folder.
std::vector<OktRecoveryStore::Entry> ReadEntries(const std::string& folder, std::vector<std::string>* copies = nullptr)
{
    // Files that are not records or do not load are skipped in both lists, so copies[i] always
    // belongs to entries[i].
    std::vector<OktRecoveryStore::Entry> entries;
    DIR* directory = folder.empty() ? nullptr : opendir(folder.c_str());
    if (directory == nullptr)
        return entries;
    while (const dirent* item = readdir(directory)) {
        OktRecoveryStore::Entry entry;
        std::string copy;
        if (IsRecordName(item->d_name) && ReadEntry(folder, item->d_name, entry, copy)) {
            entries.push_back(entry);
            if (copies != nullptr)
                copies->push_back(copy);
        }
    }
    closedir(directory);
    return entries;
}

// The lock this process holds, once taken.
struct HeldLock {
    std::string name;
    int descriptor = -1;
    // A forked child inherits the descriptor and this structure; the process number tells it that
    // the lock is its parent's.
    pid_t owner = 0;
};

HeldLock& ProcessHeldLock()
{
    // Lives as long as the process, and with it the open descriptor that keeps the lock.
    static HeldLock lock;
    return lock;
}

std::string TakenLockName()
{
    const HeldLock& lock = ProcessHeldLock();
    return lock.descriptor >= 0 && lock.owner == getpid() ? lock.name : std::string();
}

bool IsWriterRunning(const std::string& folder, const OktRecoveryStore::Entry& entry)
{
    // A record with a lock is judged by the lock alone, as process numbers are used again. A lock
    // name that is not a plain ".lock" name counts as nobody's.
    if (entry.lock.empty())
        return IsRunningProgram(entry.process);
    if (entry.lock == TakenLockName())
        return true;
    return IsLockName(entry.lock) && IsLockHeld(folder + "/" + entry.lock);
}

// Lock files that no record names and no process holds: left by programs that ended.
void RemoveStaleLocks(const std::string& folder, const std::vector<OktRecoveryStore::Entry>& entries)
{
    DIR* directory = folder.empty() ? nullptr : opendir(folder.c_str());
    if (directory == nullptr)
        return;
    // The names are gathered first and removed once the directory is closed, so that the folder
    // does not change while it is being read.
    std::vector<std::string> stale;
    while (const dirent* item = readdir(directory)) {
        const std::string name = item->d_name;
        if (IsLockName(name) && std::none_of(entries.begin(), entries.end(), [&name](const auto& entry) { return entry.lock == name; }))
            stale.push_back(name);
    }
    closedir(directory);
    for (const std::string& name : stale)
        if (!IsLockHeld(folder + "/" + name))
            std::remove((folder + "/" + name).c_str());
}

}  // namespace OktRecoveryStoreDetail

// Gives an empty path on failure, which the callers take as having no store. Without create,
// nothing is made or changed.
std::string OktRecoveryStore::Folder(bool create)
{
    FSRef support;
    if (FSFindFolder(kUserDomain, kApplicationSupportFolderType, create, &support) != 0 || support.path.empty())
        return {};
    const std::string application = support.path + "/ThoughtLoom";
    const std::string folder = application + "/Recovered Maps";
    if (create) {
        // mkdir makes one level at a time. A failure of the first needs no check, since the second
        // then fails with something other than EEXIST.
        mkdir(application.c_str(), 0700);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
    }
    // lstat does not follow links, so a symbolic link in the folder's place is refused.
    struct stat status;
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    // Only the user opens it, whoever made it.
    if (create && (status.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

// A UUID contains neither dot nor slash, so it is a plain name and the first dot of a copy's file
// name ends the id.
std::string OktRecoveryStore::NewId()
{
    gchar* uuid = g_uuid_string_random();
    std::string id = uuid;
    g_free(uuid);
    return id;
}

// Only composes the path; the copy is not created, and the answer is empty while the folder does
// not exist. An empty extension, or one with a slash, is replaced: id "a1" with "" gives "a1.tlap"
// in the folder.
std::string OktRecoveryStore::CopyPath(const std::string& id, const std::string& extension)
{
    const std::string folder = Folder(false);
    if (folder.empty() || !OktRecoveryStoreDetail::IsPlainName(id))
        return {};
    return folder + "/" + id + "." + (extension.empty() || extension.find('/') != std::string::npos ? "tlap" : extension);
}

bool OktRecoveryStore::WriteRecord(const Entry& entry)
{
    using namespace OktRecoveryStoreDetail;
    const std::string folder = Folder(true);
    // The copy must lie directly in the folder, because the record keeps only its file name and
    // ReadEntry joins that to the folder again.
    const size_t slash = entry.copyPath.find_last_of('/');
    if (folder.empty() || !IsPlainName(entry.id) || slash == std::string::npos || entry.copyPath.substr(0, slash) != folder)
        return false;
    GKeyFile* file = g_key_file_new();
    g_key_file_set_string(file, kGroup, "Copy", entry.copyPath.substr(slash + 1).c_str());
    g_key_file_set_string(file, kGroup, "Original", entry.originalPath.c_str());
    g_key_file_set_string(file, kGroup, "Title", entry.title.c_str());
    g_key_file_set_int64(file, kGroup, "Saved", entry.savedAt);
    g_key_file_set_int64(file, kGroup, "Process", entry.process);
    // Leaving the key out makes readers fall back on the process number.
    if (!entry.lock.empty())
        g_key_file_set_string(file, kGroup, "Lock", entry.lock.c_str());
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
    std::vector<std::string> copies;
    // All records are kept beside the filtered list: RemoveStaleLocks must see those not offered
    // too, or it would take their locks for unnamed ones.
    const std::vector<Entry> all = ReadEntries(folder, &copies);
    for (size_t i = 0; i < all.size(); ++i) {
        const Entry& entry = all[i];
        struct stat status;
        // The copy is the record's own, a plain file of the folder.
        const bool present = IsPlainName(copies[i]) && copies[i].rfind(entry.id + ".", 0) == 0 &&
                             lstat(entry.copyPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
        if (present && !IsWriterRunning(folder, entry))
            entries.push_back(entry);
    }
    RemoveStaleLocks(folder, all);
    // Newest first: times 100, 300, 200 come out as 300, 200, 100. Equal times stay in the order
    // the folder gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.savedAt > b.savedAt; });
    return entries;
}

void OktRecoveryStore::Remove(const std::string& id)
{
    using namespace OktRecoveryStoreDetail;
    const std::string folder = Folder(false);
    if (folder.empty() || !IsPlainName(id))
        return;
    Entry removed;
    std::string copy;
    // Read before the record is deleted, since the name of its lock is needed at the end.
    const bool known = ReadEntry(folder, id + kRecordExtension, removed, copy);
    // The record first: a copy without one is never offered.
    std::remove((folder + "/" + id + kRecordExtension).c_str());
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* item = readdir(directory)) {
            const std::string name = item->d_name;
            // The dot belongs to the test: id "a1" takes "a1.tlap" with it but not "a12.tlap".
            if (name.rfind(id + ".", 0) == 0)
                std::remove((folder + "/" + name).c_str());
        }
        closedir(directory);
    }
    // The lock of a process that ended goes with the last record that names it.
    if (!known || !IsLockName(removed.lock) || removed.lock == TakenLockName())
        return;
    // The removed record is already off the disk, so any match is another record that still needs
    // the lock file.
    for (const Entry& other : ReadEntries(folder))
        if (other.lock == removed.lock)
            return;
    if (!IsLockHeld(folder + "/" + removed.lock))
        std::remove((folder + "/" + removed.lock).c_str());
}

// The first call takes a lock and later calls in the same process return the same name. Empty when
// the folder cannot be made or three attempts fail.
std::string OktRecoveryStore::ProcessLock()
{
    using namespace OktRecoveryStoreDetail;
    HeldLock& lock = ProcessHeldLock();
    if (!TakenLockName().empty())
        return lock.name;
    // A forked process is another process: it takes a lock of its own.
    if (lock.descriptor >= 0)
        close(lock.descriptor);
    // Closing the inherited descriptor does not free the parent's lock: an flock lasts until every
    // duplicate of the descriptor is closed or one of them unlocks it.
    lock = HeldLock();
    const std::string folder = Folder(true);
    for (int attempt = 0; attempt < 3 && !folder.empty() && lock.descriptor < 0; ++attempt) {
        const std::string candidate = NewId() + kLockExtension;
        const std::string path = folder + "/" + candidate;
        // O_EXCL makes sure the file is new, and O_CLOEXEC keeps programs started from here from
        // inheriting the descriptor and holding the lock after this process ends.
        const int opened = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (opened < 0)
            continue;
        // Held, and still the file of that name: another process removes a lock file that no
        // record names and nobody holds, which this one may be between the two steps.
        struct stat held;
        struct stat named;
        // Comparing inode and device shows whether the name still leads to the locked file. If it
        // was removed meanwhile, the lock would be on a file nobody can find, so the next attempt
        // uses a new name.
        if (flock(opened, LOCK_EX | LOCK_NB) == 0 && fstat(opened, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            // The descriptor stays open on purpose, as closing it would release the lock.
            lock.descriptor = opened;
            lock.name = candidate;
            lock.owner = getpid();
        } else {
            close(opened);
        }
    }
    return lock.name;
}

// Gives the original's path for a recovery copy, else its title, else the path itself. A path
// outside the folder, or a file that its record does not name as the copy, comes back unchanged.
std::string OktRecoveryStore::MapNameOfCopy(const std::string& path)
{
    using namespace OktRecoveryStoreDetail;
    const std::string folder = Folder(false);
    const size_t slash = path.find_last_of('/');
    if (folder.empty() || slash == std::string::npos || path.substr(0, slash) != folder)
        return path;
    const std::string name = path.substr(slash + 1);
    // "a1.tlap" is cut at its first dot to "a1", whose record is "a1.recovery".
    const size_t dot = name.find('.');
    Entry entry;
    std::string copy;
    if (dot == std::string::npos || !ReadEntry(folder, name.substr(0, dot) + kRecordExtension, entry, copy) || copy != name)
        return path;
    if (!entry.originalPath.empty())
        return entry.originalPath;
    return entry.title.empty() ? path : entry.title;
}
