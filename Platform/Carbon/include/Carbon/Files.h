// File Manager stand-in over POSIX: names, references, result codes, data forks and catalog
// information.
#pragma once

#include <Carbon/FSRef.h>
#include <Carbon/UTCDateTime.h>
#include <CoreFoundation/CFBase.h>
#include <cstddef>
#include <cstdint>

typedef int16_t OSErr;
typedef int32_t OSStatus;
typedef int16_t FSIORefNum;

// A file name of at most 255 UTF-16 units, length first.
struct HFSUniStr255 {
    uint16_t length;
    UniChar unicode[255];
};

// Result codes.
inline constexpr OSErr noErr = 0;
inline constexpr OSErr dirFulErr = -33;     // directory full
inline constexpr OSErr dskFulErr = -34;     // disk full
inline constexpr OSErr ioErr = -36;         // input/output error
inline constexpr OSErr bdNamErr = -37;      // bad file name
inline constexpr OSErr eofErr = -39;        // end of file reached
inline constexpr OSErr posErr = -40;        // position outside the file
inline constexpr OSErr tmfoErr = -42;       // too many files open
inline constexpr OSErr fnfErr = -43;        // file not found
inline constexpr OSErr fLckdErr = -45;      // file locked
inline constexpr OSErr vLckdErr = -46;      // volume locked (read-only file system)
inline constexpr OSErr fBsyErr = -47;       // file busy, or folder not empty
inline constexpr OSErr dupFNErr = -48;      // the name exists already
inline constexpr OSErr paramErr = -50;      // bad parameter
inline constexpr OSErr rfNumErr = -51;      // no fork open under that reference number
inline constexpr OSErr permErr = -54;       // operation not permitted
inline constexpr OSErr wrPermErr = -61;     // fork not open for writing
inline constexpr OSErr memFullErr = -108;   // out of memory
inline constexpr OSErr dirNFErr = -120;     // folder not found, or not a folder
inline constexpr OSErr badMovErr = -122;    // move to another volume
inline constexpr OSErr notAFileErr = -1302; // a folder (or other non-file) where a file is needed
inline constexpr OSErr fsDataTooBigErr = -1310; // too large for the file system
inline constexpr OSErr afpAccessDenied = -5000; // access denied

// The result code for an errno value (ioErr for values without a closer match).
OSErr FSErrnoToOSErr(int errnoValue);

// References.

// Resolves a POSIX path (relative to the working folder when not absolute) to the canonical
// reference of what exists there; fnfErr when nothing does. isDirectory may be null.
OSErr FSPathMakeRef(const char* utf8Path, FSRef* ref, Boolean* isDirectory);
// The reference of an existing item named name (UTF-16) in the folder parent. A name that is
// empty, ".", "..", or holds '/', a zero unit or a lone surrogate is bdNamErr.
OSErr FSMakeFSRefUnicode(const FSRef* parent, size_t nameLength, const UniChar* name, FSRef* newRef);
// Creates an empty file named name in parent; dupFNErr when the name exists. newRef may be null.
OSErr FSCreateFileUnicode(const FSRef* parent, size_t nameLength, const UniChar* name, FSRef* newRef);
// The reference of the folder that holds ref (the root's parent is the root).
OSErr FSGetParentRef(const FSRef* ref, FSRef* parentRef);

// Data forks.

enum : int8_t {
    fsCurPerm = 0,   // read and write when allowed, else read only
    fsRdPerm = 1,
    fsWrPerm = 2,
    fsRdWrPerm = 3
};

// Options of FSOpenFork.
inline constexpr uint32_t kFSOpenForkTruncate = 1;  // empty the fork as it is opened (needs write permission)

enum : uint16_t {
    fsFromStart = 1,
    fsFromLEOF = 2,
    fsFromMark = 3
};

// Opens the data fork of a regular file; notAFileErr for a folder or a special file, fLckdErr
// for write access to a locked file (fsCurPerm then opens it for reading).
OSErr FSOpenFork(const FSRef* ref, int8_t permission, FSIORefNum* forkRefNum, uint32_t options = 0);
// Options of FSOpenForkAtPath (with kFSOpenForkTruncate).
inline constexpr uint32_t kFSOpenForkCreate = 2;     // make the file (mode 0666 less the umask) when missing
inline constexpr uint32_t kFSOpenForkCreateNew = 4;  // make the file; dupFNErr when the name exists
// Deny writing to other opens: an open-file-description lock on the whole file, a write lock
// for write access and a read lock for read access; fBsyErr when another open (of this process
// or another) holds a lock that conflicts.
inline constexpr uint32_t kFSOpenForkDenyWrite = 8;
// Opens the data fork of the regular file at the path itself: a symbolic link as the last
// component is never followed (notAFileErr). The fork closes like any other.
OSErr FSOpenForkAtPath(const char* utf8Path, int8_t permission, uint32_t options, FSIORefNum* forkRefNum);
// Removes the file at the path (a link there is removed, not followed).
OSErr FSDeleteFileAtPath(const char* utf8Path);

// Reads at the fork position; eofErr when the end came before requestCount bytes.
OSErr FSReadFork(FSIORefNum forkRefNum, size_t requestCount, void* buffer, size_t* actualCount);
// Writes at the fork position, extending the fork as needed.
OSErr FSWriteFork(FSIORefNum forkRefNum, size_t requestCount, const void* buffer, size_t* actualCount);
OSErr FSGetForkPosition(FSIORefNum forkRefNum, int64_t* position);
// A position before the start is posErr; beyond the end is allowed (a later write extends).
OSErr FSSetForkPosition(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset);
OSErr FSGetForkSize(FSIORefNum forkRefNum, int64_t* forkSize);
// Writes the fork's data through to the disk.
OSErr FSFlushFork(FSIORefNum forkRefNum);
OSErr FSCloseFork(FSIORefNum forkRefNum);

// Catalog information.

enum : uint16_t {
    kFSNodeLockedMask = 0x0001,      // no write permission for anyone
    kFSNodeIsDirectoryMask = 0x0010
};

struct FSCatalogInfo {
    uint16_t nodeFlags;
    bool isHidden;  // the name starts with '.', or the hidden mark is set
    UTCDateTime createDate;  // the birth time where the file system keeps one, else the modification date
    UTCDateTime contentModDate;
    UTCDateTime accessDate;
    uint64_t dataLogicalSize;
};

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfo* info);
// Locks (removes every write permission) or unlocks (gives the owner write permission back).
OSErr FSSetLocked(const FSRef* ref, bool locked);
// Sets or clears the hidden mark, a user extended attribute; a name starting with '.' stays
// hidden whatever the mark. changed (may be null) tells whether the item's hidden state changed.
// Setting the mark on a file system without extended attributes fails.
OSErr FSSetHidden(const FSRef* ref, bool hidden, bool* changed);
// Sets a folder's modification date to now, or one second past the stored date when that is not
// earlier than now.
OSErr FSTouchModificationDate(const FSRef* ref);
