/*
 * Implements file references, forks and catalog data over POSIX calls. References are plain paths
 * that are looked up anew on each use, while an open fork is a number that the process-wide
 * ForkTable maps to a file descriptor. Both open functions end in FinishForkOpen, which registers
 * the number; reads, writes and seeks look it up through FdOf, and FSCloseFork takes it out again.
 * The kernel keeps the fork position with the descriptor, so nothing here stores it. Failures
 * leave as result codes, which LastError makes from errno through one table.
 */
#include <Carbon/Files.h>
#include <CoreFoundation/CFString.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// errno -> File Manager result code, by symbolic name (the numbers differ between kernels).
struct ErrnoResult {
    int errnoValue;
    OSErr result;
};

// The first match wins. Callers that need another meaning for an errno value, such as EBADF in a
// read, test for it before they fall back on LastError.
const ErrnoResult kErrnoResults[] = {
    {ENOENT, fnfErr},
    {ENOTDIR, dirNFErr},
    {ELOOP, dirNFErr},
    {ENAMETOOLONG, bdNamErr},
    {EEXIST, dupFNErr},
    {ENOTEMPTY, fBsyErr},
    {EBUSY, fBsyErr},
    {ETXTBSY, fBsyErr},
    {EACCES, afpAccessDenied},
    {EPERM, permErr},
    {EROFS, vLckdErr},
    {ENOSPC, dskFulErr},
    {EDQUOT, dskFulErr},
    {EFBIG, fsDataTooBigErr},
    {EOVERFLOW, fsDataTooBigErr},
    {EIO, ioErr},
    {EINVAL, paramErr},
    {EFAULT, paramErr},
    {ENOTSUP, paramErr},
    {EOPNOTSUPP, paramErr},
    {ESPIPE, posErr},
    {EMFILE, tmfoErr},
    {ENFILE, tmfoErr},
    {EBADF, rfNumErr},
    {ENOMEM, memFullErr},
    {EISDIR, notAFileErr},
    {EXDEV, badMovErr},
};

constexpr const char* kHiddenAttribute = "user.thoughtloom.hidden";
constexpr FSIORefNum kMaxRefNum = INT16_MAX;

// Must run before any other call that can change errno.
OSErr LastError()
{
    return FSErrnoToOSErr(errno);
}

// Open forks: reference number -> file descriptor. Numbers are handed out round-robin so that a
// stale number is not soon given to another fork; only the open ones are kept.
class ForkTable {
public:
    // Hands out 1 to 32767, then starts again at 1, so 0 and negative values are never valid
    // numbers. A number still in use makes emplace fail and the next one is tried; after a full
    // round without a gap the result is tmfoErr, and the descriptor still belongs to the caller.
    OSErr Add(int fd, FSIORefNum* refNum)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int tried = 0; tried < kMaxRefNum; ++tried) {
            m_next = m_next >= kMaxRefNum ? 1 : m_next + 1;
            if (m_fds.emplace(static_cast<FSIORefNum>(m_next), fd).second) {
                *refNum = static_cast<FSIORefNum>(m_next);
                return noErr;
            }
        }
        return tmfoErr;
    }

    int Find(FSIORefNum refNum)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_fds.find(refNum);
        return found != m_fds.end() ? found->second : -1;
    }

    // Gives the descriptor back to the caller, who must close it. A second call with the same
    // number finds nothing and returns -1.
    int Remove(FSIORefNum refNum)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_fds.find(refNum);
        if (found == m_fds.end())
            return -1;
        const int fd = found->second;
        m_fds.erase(found);
        return fd;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<FSIORefNum, int> m_fds;
    int m_next = 0;
};

ForkTable& Forks()
{
    static ForkTable table;
    return table;
}

// A file name in UTF-8, or false for a name that cannot name one entry of a folder.
bool NameToUTF8(size_t length, const UniChar* name, std::string& out)
{
    out.clear();
    if (!name || length == 0 || length > 255)
        return false;
    // A '/' would lead into another folder, and a zero unit would end the C path early.
    for (size_t i = 0; i < length; ++i)
        if (name[i] == 0 || name[i] == u'/')
            return false;
    // The conversion refuses lone surrogates.
    CFStringRef text = CFStringCreateWithCharactersNoCopy(name, static_cast<CFIndex>(length), kCFDeallocateNone);
    // The string borrows the caller's buffer without copying, so it must not outlive this
    // function. 255 units can become more than 255 bytes of UTF-8; such a name passes here, and a
    // file system that refuses it answers ENAMETOOLONG, which becomes bdNamErr.
    const bool converted = CFStringCreateBytes(text, kCFStringEncodingUTF8, false, out);
    CFRelease(text);
    return converted && out != "." && out != "..";
}

// The path of name inside a folder, after checking that the folder is one.
OSErr ChildPath(const FSRef* parent, size_t nameLength, const UniChar* name, std::string& path)
{
    if (!parent || parent->path.empty())
        return paramErr;
    struct stat info;
    // A missing parent is dirNFErr, so that the caller can tell it from a missing child, which is
    // fnfErr.
    if (stat(parent->path.c_str(), &info) != 0)
        return errno == ENOENT ? dirNFErr : LastError();
    if (!S_ISDIR(info.st_mode))
        return dirNFErr;
    std::string utf8;
    if (!NameToUTF8(nameLength, name, utf8))
        return bdNamErr;
    path = parent->path;
    // The root already ends in a slash: "/" and "a" give "/a", not "//a".
    if (path.back() != '/')
        path += '/';
    path += utf8;
    return noErr;
}

std::string LeafName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The presence of the attribute counts, not its value; the buffer has room for the single byte
// FSSetHidden writes. Any failure, also on a file system without such attributes, reads as not
// marked.
bool HasHiddenMark(const char* path)
{
    char value[8];
    return getxattr(path, kHiddenAttribute, value, sizeof value) >= 0;
}

// Moves the stamp from the 1970 epoch to the 2001 epoch of absolute time, then converts. For
// example, 978307201 s and 500000000 ns become 1.5. A time that cannot be converted gives an
// all-zero date, which reads as the start of 1904.
UTCDateTime ToUTCDateTime(const struct statx_timestamp& stamp)
{
    UTCDateTime date{0, 0, 0};
    CFAbsoluteTime at = static_cast<double>(stamp.tv_sec) - kCFAbsoluteTimeIntervalSince1970 +
                        static_cast<double>(stamp.tv_nsec) / 1e9;
    if (UCConvertCFAbsoluteTimeToUTCDateTime(at, &date) != 0)
        date = UTCDateTime{0, 0, 0};
    return date;
}

int FdOf(FSIORefNum refNum)
{
    return Forks().Find(refNum);
}

}  // namespace

OSErr FSErrnoToOSErr(int errnoValue)
{
    if (errnoValue == 0)
        return noErr;
    for (const ErrnoResult& entry : kErrnoResults)
        if (entry.errnoValue == errnoValue)
            return entry.result;
    return ioErr;
}

OSErr FSPathMakeRef(const char* utf8Path, FSRef* ref, Boolean* isDirectory)
{
    if (!utf8Path || !ref)
        return paramErr;
    if (!*utf8Path)
        return fnfErr;
    // realpath allocates the result, which has to be freed here. It also resolves links and "..",
    // so the reference names the real item and not a link to it.
    char* resolved = realpath(utf8Path, nullptr);
    if (!resolved)
        return LastError();
    std::string path(resolved);
    std::free(resolved);
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return LastError();
    ref->path = std::move(path);
    if (isDirectory)
        *isDirectory = S_ISDIR(info.st_mode);
    return noErr;
}

OSErr FSMakeFSRefUnicode(const FSRef* parent, size_t nameLength, const UniChar* name, FSRef* newRef)
{
    std::string path;
    if (OSErr err = ChildPath(parent, nameLength, name, path))
        return err;
    struct stat info;
    // lstat looks at the entry itself, so a link counts as existing even when its target is gone.
    // The link stays unresolved in the new reference, unlike in FSPathMakeRef. With a null newRef
    // this is just a test for existence.
    if (lstat(path.c_str(), &info) != 0)
        return LastError();
    if (newRef)
        newRef->path = std::move(path);
    return noErr;
}

OSErr FSCreateFileUnicode(const FSRef* parent, size_t nameLength, const UniChar* name, FSRef* newRef)
{
    std::string path;
    if (OSErr err = ChildPath(parent, nameLength, name, path))
        return err;
    int fd;
    // O_EXCL makes the test for an existing name and the creation one step, so two creators cannot
    // both succeed. A signal may interrupt the open, which is then repeated.
    do
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return LastError();
    close(fd);
    if (newRef)
        newRef->path = std::move(path);
    return noErr;
}

// Works on the text alone and never asks the disk: "/home/a" gives "/home", and both "/a" and "/"
// give "/".
OSErr FSGetParentRef(const FSRef* ref, FSRef* parentRef)
{
    if (!ref || !parentRef || ref->path.empty())
        return paramErr;
    size_t slash = ref->path.rfind('/');
    parentRef->path = (slash == std::string::npos || slash == 0) ? std::string("/") : ref->path.substr(0, slash);
    return noErr;
}

namespace {

// The open access of a fork permission; false for an unknown one.
bool ForkAccess(int8_t permission, int& access)
{
    switch (permission) {
    case fsRdPerm: access = O_RDONLY; return true;
    case fsWrPerm: access = O_WRONLY; return true;
    case fsRdWrPerm:
    // fsCurPerm starts as read and write; FSOpenFork does the falling back to read only.
    case fsCurPerm: access = O_RDWR; return true;
    default: return false;
    }
}

// Checks a freshly opened descriptor (a regular file), makes it blocking, applies the deny-write
// lock and the truncation the options ask for, and registers it as a fork; closes it on failure.
OSErr FinishForkOpen(int fd, int access, uint32_t options, FSIORefNum* forkRefNum)
{
    OSErr err = noErr;
    struct stat info;
    if (fstat(fd, &info) != 0)
        err = LastError();
    else if (!S_ISREG(info.st_mode))
        err = notAFileErr;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        err = LastError();
    if (!err && (options & kFSOpenForkDenyWrite)) {
        // Zeroing the structure matters twice: an open-file-description lock requires l_pid to be
        // 0, and l_len 0 means up to the end however far the file grows. Two read-only opens with
        // this option can coexist, but a writing one beside them gets fBsyErr.
        struct flock lock = {};
        lock.l_type = access == O_RDONLY ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fcntl(fd, F_OFD_SETLK, &lock) != 0)
            err = (errno == EAGAIN || errno == EACCES) ? fBsyErr : LastError();
    }
    // Truncation comes after the lock, so a file that another open has locked is refused before
    // its contents are lost.
    if (!err && (options & kFSOpenForkTruncate) && ftruncate(fd, 0) != 0)
        err = LastError();
    if (!err)
        err = Forks().Add(fd, forkRefNum);
    if (err)
        close(fd);
    return err;
}

}  // namespace

OSErr FSOpenFork(const FSRef* ref, int8_t permission, FSIORefNum* forkRefNum, uint32_t options)
{
    if (!ref || ref->path.empty() || !forkRefNum)
        return paramErr;
    int access = O_RDONLY;
    if (!ForkAccess(permission, access))
        return paramErr;
    // Refused here, since a descriptor opened for reading cannot be truncated.
    if ((options & kFSOpenForkTruncate) && access == O_RDONLY)
        return paramErr;
    // A locked file (no write permission for anyone) is never opened for writing, not even by
    // the superuser.
    struct stat info;
    if (stat(ref->path.c_str(), &info) != 0)
        return LastError();
    // For example, mode 0444 has no bit of 0222 and is locked, while 0644 is not.
    if (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0 && access != O_RDONLY) {
        // Emptying a locked file would need write access, so with truncation even fsCurPerm does
        // not fall back to reading.
        if (permission != fsCurPerm || (options & kFSOpenForkTruncate))
            return fLckdErr;
        access = O_RDONLY;
    }
    // Non-blocking only while opening, so that a pipe or device never stalls the open.
    const int common = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd;
    do
        fd = open(ref->path.c_str(), access | common);
    while (fd < 0 && errno == EINTR);
    // fsCurPerm settles for reading when writing is what was refused: by permissions, a read-only
    // file system or a program file in use. Other errors, such as a missing file, are reported as
    // they are.
    if (fd < 0 && permission == fsCurPerm && !(options & kFSOpenForkTruncate) &&
        (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        do
            fd = open(ref->path.c_str(), O_RDONLY | common);
        while (fd < 0 && errno == EINTR);
    }
    // A folder fails here with EISDIR when opened for writing, but opens for reading and is then
    // turned away by FinishForkOpen; both ways give notAFileErr.
    if (fd < 0)
        return LastError();
    // Passing on the truncate option alone matters: after the read-only retry, access still says
    // O_RDWR. FinishForkOpen uses access to choose the lock type, and a write lock on a read-only
    // descriptor would fail.
    return FinishForkOpen(fd, access, options & kFSOpenForkTruncate, forkRefNum);
}

OSErr FSOpenForkAtPath(const char* utf8Path, int8_t permission, uint32_t options, FSIORefNum* forkRefNum)
{
    if (!utf8Path || !*utf8Path || !forkRefNum)
        return paramErr;
    int access = O_RDONLY;
    if (!ForkAccess(permission, access))
        return paramErr;
    if ((options & (kFSOpenForkTruncate | kFSOpenForkCreate | kFSOpenForkCreateNew)) && access == O_RDONLY)
        return paramErr;
    int flags = access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // When both create options are given, the stricter one wins.
    if (options & kFSOpenForkCreateNew)
        flags |= O_CREAT | O_EXCL;
    else if (options & kFSOpenForkCreate)
        flags |= O_CREAT;
    int fd;
    do
        fd = open(utf8Path, flags, 0666);
    while (fd < 0 && errno == EINTR);
    // O_NOFOLLOW reports a link at the end of the path as ELOOP, which the table would turn into
    // dirNFErr. With kFSOpenForkCreateNew a link is an existing name instead, hence dupFNErr.
    if (fd < 0)
        return errno == ELOOP ? notAFileErr : errno == EEXIST ? dupFNErr : LastError();
    return FinishForkOpen(fd, access, options, forkRefNum);
}

OSErr FSDeleteFileAtPath(const char* utf8Path)
{
    if (!utf8Path || !*utf8Path)
        return paramErr;
    // Forks already open on the file keep working, since the data lives until the last descriptor
    // is closed.
    return unlink(utf8Path) == 0 ? noErr : LastError();
}

// Repeats read until the request is filled, because a single call may return less. With 10 bytes
// asked and 4 left, the first read gives 4 and the next gives 0, so actualCount is 4 and the
// result eofErr. A request for 0 bytes succeeds even at the end and with a null buffer.
OSErr FSReadFork(FSIORefNum forkRefNum, size_t requestCount, void* buffer, size_t* actualCount)
{
    if (actualCount)
        *actualCount = 0;
    int fd = FdOf(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    if (requestCount && !buffer)
        return paramErr;
    size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (done < requestCount) {
        size_t chunk = requestCount - done;
        if (chunk > SSIZE_MAX)
            chunk = SSIZE_MAX;
        ssize_t got = read(fd, bytes + done, chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (actualCount)
                *actualCount = done;
            // The number was found in the table, so EBADF here means that the fork was opened for
            // writing only.
            return errno == EBADF ? permErr : LastError();
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    if (actualCount)
        *actualCount = done;
    return done < requestCount ? eofErr : noErr;
}

// Repeats write after a partial one. On an error, actualCount tells how much was written before
// it, and the fork position has moved by that much.
OSErr FSWriteFork(FSIORefNum forkRefNum, size_t requestCount, const void* buffer, size_t* actualCount)
{
    if (actualCount)
        *actualCount = 0;
    int fd = FdOf(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    if (requestCount && !buffer)
        return paramErr;
    size_t done = 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (done < requestCount) {
        size_t chunk = requestCount - done;
        if (chunk > SSIZE_MAX)
            chunk = SSIZE_MAX;
        ssize_t put = write(fd, bytes + done, chunk);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            if (actualCount)
                *actualCount = done;
            return errno == EBADF ? wrPermErr : LastError();
        }
        // Without this exit, a write that accepts nothing and reports no error would loop forever.
        if (put == 0) {
            if (actualCount)
                *actualCount = done;
            return dskFulErr;
        }
        done += static_cast<size_t>(put);
    }
    if (actualCount)
        *actualCount = done;
    return noErr;
}

OSErr FSGetForkPosition(FSIORefNum forkRefNum, int64_t* position)
{
    int fd = FdOf(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    if (!position)
        return paramErr;
    // Seeking by 0 from the current position moves nothing and returns where the fork stands.
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0)
        return LastError();
    *position = at;
    return noErr;
}

// Works out the absolute target first and seeks once at the end, so a refused request leaves the
// position as it was. In a fork of 100 bytes, fsFromLEOF with -30 goes to 70, while -101 gives -1
// and thus posErr.
OSErr FSSetForkPosition(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset)
{
    int fd = FdOf(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    int64_t base = 0;
    switch (positionMode) {
    case fsFromStart:
        break;
    case fsFromMark: {
        off_t at = lseek(fd, 0, SEEK_CUR);
        if (at < 0)
            return LastError();
        base = at;
        break;
    }
    case fsFromLEOF: {
        struct stat info;
        if (fstat(fd, &info) != 0)
            return LastError();
        base = info.st_size;
        break;
    }
    default:
        return paramErr;
    }
    int64_t target;
    // The sum is checked for overflow, since a large offset from the mark or the end may not fit
    // in 64 bits.
    if (__builtin_add_overflow(base, positionOffset, &target) || target < 0)
        return posErr;
    // EINVAL here means that the file system cannot hold such an offset, so it is reported as
    // posErr and not as the table's paramErr.
    if (lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0)
        return errno == EINVAL ? posErr : LastError();
    return noErr;
}

OSErr FSGetForkSize(FSIORefNum forkRefNum, int64_t* forkSize)
{
    int fd = FdOf(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    if (!forkSize)
        return paramErr;
    // Asking for the size this way, and not by seeking to the end, leaves the fork position alone.
    struct stat info;
    if (fstat(fd, &info) != 0)
        return LastError();
    *forkSize = info.st_size;
    return noErr;
}

OSErr FSFlushFork(FSIORefNum forkRefNum)
{
    int fd = FdOf(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    return fsync(fd) == 0 ? noErr : LastError();
}

OSErr FSCloseFork(FSIORefNum forkRefNum)
{
    // The number is taken out before the close, because the system may give the same descriptor to
    // another open at once, and the old number must not reach that one.
    int fd = Forks().Remove(forkRefNum);
    if (fd < 0)
        return rfNumErr;
    // The descriptor is released even when close reports an error; never close it twice.
    return close(fd) == 0 || errno == EINTR ? noErr : LastError();
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfo* info)
{
    if (!ref || ref->path.empty() || !info)
        return paramErr;
    struct statx status;
    // statx is used because struct stat has no birth time. It follows links, so the dates, flags
    // and size are those of the target.
    if (statx(AT_FDCWD, ref->path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return LastError();
    info->nodeFlags = 0;
    if (S_ISDIR(status.stx_mode))
        info->nodeFlags |= kFSNodeIsDirectoryMask;
    if ((status.stx_mode & 0222) == 0)
        info->nodeFlags |= kFSNodeLockedMask;
    std::string leaf = LeafName(ref->path);
    info->isHidden = (!leaf.empty() && leaf[0] == '.') || HasHiddenMark(ref->path.c_str());
    info->contentModDate = ToUTCDateTime(status.stx_mtime);
    info->accessDate = ToUTCDateTime(status.stx_atime);
    // stx_mask tells whether the file system supplied a birth time. The fallback needs
    // contentModDate to be set already.
    info->createDate = (status.stx_mask & STATX_BTIME) ? ToUTCDateTime(status.stx_btime) : info->contentModDate;
    // The size the system gives for a folder describes the folder's own storage, not a data fork.
    info->dataLogicalSize = S_ISDIR(status.stx_mode) ? 0 : status.stx_size;
    return noErr;
}

OSErr FSSetLocked(const FSRef* ref, bool locked)
{
    if (!ref || ref->path.empty())
        return paramErr;
    struct stat info;
    if (stat(ref->path.c_str(), &info) != 0)
        return LastError();
    // Keeps the permission bits together with set-user-ID, set-group-ID and sticky, so that chmod
    // does not drop them.
    mode_t mode = info.st_mode & 07777;
    mode_t wanted = mode;
    // Locking does not record the old mode: 0664 becomes 0444, and unlocking makes that 0644,
    // without the group's write bit. An item that anyone may write already counts as unlocked and
    // stays unchanged.
    if (locked)
        wanted &= ~mode_t(0222);
    else if ((mode & 0222) == 0)
        wanted |= S_IWUSR;
    if (wanted == mode)
        return noErr;
    return chmod(ref->path.c_str(), wanted) == 0 ? noErr : LastError();
}

OSErr FSSetHidden(const FSRef* ref, bool hidden, bool* changed)
{
    if (changed)
        *changed = false;
    if (!ref || ref->path.empty())
        return paramErr;
    const char* path = ref->path.c_str();
    struct stat info;
    // Needed before the mark is read, as HasHiddenMark reports a missing item just like an
    // unmarked one; the mode and owner also serve the retry below.
    if (stat(path, &info) != 0)
        return LastError();
    const std::string leaf = LeafName(ref->path);
    const bool dotName = !leaf.empty() && leaf[0] == '.';
    const bool marked = HasHiddenMark(path);
    // Compares the mark alone, so a name that starts with a dot can still gain or lose it.
    if (marked == hidden)
        return noErr;

    auto apply = [&]() {
        return hidden ? setxattr(path, kHiddenAttribute, "1", 1, 0) : removexattr(path, kHiddenAttribute);
    };
    int result = apply();
    // User attributes need write permission: a locked item of ours is unlocked for the change.
    if (result != 0 && (errno == EACCES || errno == EPERM) && info.st_uid == geteuid() &&
        !(info.st_mode & S_IWUSR)) {
        if (chmod(path, (info.st_mode & 07777) | S_IWUSR) == 0) {
            // The old mode is put back whether or not the second try worked. errno is kept across
            // that chmod because the test below reads it.
            result = apply();
            int saved = errno;
            chmod(path, info.st_mode & 07777);
            errno = saved;
        }
    }
    // ENODATA while clearing means that the mark has gone in the meantime, which is the state
    // asked for.
    if (result != 0 && !(errno == ENODATA && !hidden))
        return LastError();
    if (changed)
        *changed = (dotName || marked) != (dotName || hidden);
    return noErr;
}

OSErr FSTouchModificationDate(const FSRef* ref)
{
    if (!ref || ref->path.empty())
        return paramErr;
    struct stat info;
    if (stat(ref->path.c_str(), &info) != 0)
        return LastError();
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return LastError();
    const struct timespec& stored = info.st_mtim;
    // The new date must be later than the stored one, even when the clock stands still or was set
    // back. With 1000.5 stored and a clock at 1000.2, the result is 1001.5.
    if (now.tv_sec < stored.tv_sec || (now.tv_sec == stored.tv_sec && now.tv_nsec <= stored.tv_nsec)) {
        now = stored;
        now.tv_sec += 1;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access date as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = now;
    return utimensat(AT_FDCWD, ref->path.c_str(), times, 0) == 0 ? noErr : LastError();
}
