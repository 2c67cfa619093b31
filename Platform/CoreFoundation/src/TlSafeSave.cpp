/*
 * Replaces a file in one step: the data goes to a hidden temporary in the target's folder, which
 * is then renamed over the target. TlSafeSaveWrite creates the temporary, writes and syncs it,
 * then calls Commit. Until Commit succeeds, the destructor removes the temporary and the target
 * keeps its old content. A lock held on the open temporary marks it as in use, so that the cleanup
 * after another save leaves it alone.
 */
#include "TlSafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kSafeSaveMarker[] = ".tmp-";
// mkostemp needs six X characters at the end of its template. The name length and the search for
// leftovers rely on the same number.
constexpr size_t kSafeSaveRandomLength = 6;

// The whole file, for an open-file-description lock.
struct flock SafeSaveWholeFile(short type)
{
    struct flock lock;
    // A zero start and length cover the file to its end, however far it grows, and
    // open-file-description locks require a zero process ID.
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool SafeSaveIsRandomPart(const char* text)
{
    size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        const char c = text[length];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return length == kSafeSaveRandomLength;
}

bool SafeSaveIsOlder(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

std::string TlSafeSaveTemporary::TemporaryPrefix(const std::string& targetName)
{
    // The whole temporary name must fit a folder entry.
    const size_t room = NAME_MAX - 1 - (sizeof kSafeSaveMarker - 1) - kSafeSaveRandomLength;
    std::string prefix(1, '.');
    // With a NAME_MAX of 255 the room is 255 - 1 - 5 - 6 = 243 bytes, and a longer name is cut.
    // "notes.txt" gives ".notes.txt.tmp-".
    prefix.append(targetName, 0, room);
    prefix += kSafeSaveMarker;
    return prefix;
}

TlSafeSaveTemporary::TlSafeSaveTemporary(const std::string& target)
    : m_target(target), m_descriptor(-1), m_created{}, m_committed(false)
{
    const size_t slash = target.rfind('/');
    // "/a" gives the folder "/", "/x/a" gives "/x" and a bare "a" gives ".". The temporary must
    // share the target's folder because a rename cannot cross file systems.
    m_folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Reached for an empty target or one that ends in a slash.
    if (name.empty()) {
        m_error = EISDIR;
        return;
    }
    m_prefix = TemporaryPrefix(name);
    std::string path = m_folder + "/" + m_prefix + std::string(kSafeSaveRandomLength, 'X');
    // Replaces the X characters in place, so path holds the real name afterwards.
    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor < 0) {
        m_error = errno;
        return;
    }
    // The lock tells later saves that this temporary is in use; its time, which ones are older.
    struct flock lock = SafeSaveWholeFile(F_WRLCK);
    struct stat made;
    if (fcntl(descriptor, F_OFD_SETLK, &lock) != 0 || fstat(descriptor, &made) != 0) {
        // Saved first, as unlink and close may change errno.
        m_error = errno;
        unlink(path.c_str());
        close(descriptor);
        return;
    }
    m_created = made.st_mtim;
    m_path = path;
    // Set last: a descriptor of -1 tells the destructor and Commit that there is nothing to
    // handle.
    m_descriptor = descriptor;
}

TlSafeSaveTemporary::~TlSafeSaveTemporary()
{
    if (m_descriptor < 0)
        return;
    if (!m_committed)
        unlink(m_path.c_str());
    close(m_descriptor);
}

bool TlSafeSaveTemporary::Commit()
{
    if (m_descriptor < 0 || m_committed)
        return false;
    // A failed rename leaves the temporary to the destructor and the target untouched.
    if (std::rename(m_path.c_str(), m_target.c_str()) != 0) {
        m_error = errno;
        return false;
    }
    m_committed = true;
    // The target is no longer a temporary: its lock goes.
    close(m_descriptor);
    m_descriptor = -1;
    // The rename itself reaches the disk with the folder.
    const int folder = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not fail the save, since the target has already been
    // replaced.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    RemoveStaleTemporaries();
    return true;
}

void TlSafeSaveTemporary::RemoveStaleTemporaries() const
{
    const int folder = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    // From here the listing owns the descriptor and closedir closes it; only on failure is it
    // closed by hand.
    DIR* listing = fdopendir(folder);
    if (listing == nullptr) {
        close(folder);
        return;
    }
    const uid_t user = geteuid();
    while (const struct dirent* entry = readdir(listing)) {
        const char* name = entry->d_name;
        // The second test reads past the prefix, so it may run only once the prefix has matched.
        if (std::strncmp(name, m_prefix.c_str(), m_prefix.size()) != 0 || !SafeSaveIsRandomPart(name + m_prefix.size()))
            continue;
        // Only plain files of this user, written before this save began: a save that started
        // later, or a link planted in a shared folder, is left alone.
        struct stat info;
        if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) || info.st_uid != user ||
            !SafeSaveIsOlder(info.st_mtim, m_created))
            continue;
        // The entry may have changed since fstatat: a link is refused, and a pipe does not block
        // the open.
        const int file = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            continue;
        // A save still running holds its temporary locked.
        struct flock lock = SafeSaveWholeFile(F_WRLCK);
        // This only asks whether a write lock would be possible, so a read-only descriptor is
        // enough. F_UNLCK means that nobody holds a conflicting lock.
        const bool idle = fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
        close(file);
        if (idle)
            unlinkat(folder, name, 0);
    }
    closedir(listing);
}

// An existing target keeps its permission bits. A new one gets what the umask allows: 022 gives
// 0644.
unsigned TlSafeSaveSharedMode(const std::string& target)
{
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // The mask can only be read by setting it, so the old value is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool TlSafeSaveWrite(const std::string& target, const void* data, size_t length, int& error, TlSafeSaveMode mode)
{
    TlSafeSaveTemporary temporary(target);
    if (!temporary.IsOpen()) {
        error = temporary.GetError();
        return false;
    }
    // mkostemp creates the file for its owner alone, and the rename would carry that mode over to
    // the target.
    if (mode == TlSafeSaveMode::kLikeTarget && fchmod(temporary.GetDescriptor(), TlSafeSaveSharedMode(target)) != 0) {
        error = errno;
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t written = 0;
    while (written < length) {
        const ssize_t step = write(temporary.GetDescriptor(), bytes + written, length - written);
        if (step < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so EIO stands in for it.
        if (step <= 0) {
            error = step < 0 ? errno : EIO;
            return false;
        }
        written += static_cast<size_t>(step);
    }
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (fsync(temporary.GetDescriptor()) != 0) {
        error = errno;
        return false;
    }
    if (!temporary.Commit()) {
        error = temporary.GetError() != 0 ? temporary.GetError() : EIO;
        return false;
    }
    error = 0;
    return true;
}
