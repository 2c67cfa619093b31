/*
 * Turns File Manager result codes and errno values into portable cause codes and throws them as
 * heap objects. The two Throw functions do nothing for 0, so a call's result can be passed to them
 * directly; otherwise they map the code and keep the original number in m_osError next to the
 * cause.
 */
#include "CFileException.h"

#include <Carbon/Files.h>
#include <CoreFoundation/CFString.h>

#include <cerrno>
#include <string>

IMPLEMENT_RUNTIME_CLASS(CFileException, CException)

CFileException::CFileException(int cause, long osError, const char16_t* fileName)
    : m_cause(cause), m_osError(static_cast<int32_t>(osError))
{
    SetFileName(fileName);
}

void CFileException::SetFileName(const char16_t* fileName)
{
    // Null clears a name set earlier.
    if (!fileName) {
        m_fileName.Empty();
        return;
    }
    const std::u16string_view name(fileName);
    m_fileName.ChangeNativeString(CFStringCreateWithCharacters(name.data(), static_cast<CFIndex>(name.size())));
}

int CFileException::OsErrorToException(long osError)
{
    // Several codes share a cause, so the exact error can be told only from m_osError; a locked
    // file and a locked volume both give lockViolation. Codes not listed become genericException.
    switch (osError) {
    case noErr: return none;
    case fnfErr: return fileNotFound;
    case bdNamErr: return badPath;
    case tmfoErr: return tooManyOpenFiles;
    case dirFulErr: return directoryFull;
    case posErr: return badSeek;
    case ioErr:
    case -200:
    case -201: return hardIO;
    case fLckdErr:
    case vLckdErr: return lockViolation;
    case dskFulErr: return diskFull;
    case eofErr: return endOfFile;
    default: return genericException;
    }
}

// By symbolic name: the table this follows numbered errno values as another kernel does, where
// EDEADLK is 11 and EAGAIN is 35; here EAGAIN is 11 and gives the generic cause.
int CFileException::ErrnoToException(int errnoValue)
{
    switch (errnoValue) {
    case 0: return none;
    case ENOENT:
    case ENFILE: return fileNotFound;
    case EMFILE: return tooManyOpenFiles;
    case EPERM:
    case EACCES: return accessDenied;
    case EBADF: return invalidFile;
    case EIO:
    case EINVAL: return hardIO;
    case EDEADLK: return sharingViolation;
    case ENOSPC: return diskFull;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(long osError, const char16_t* fileName)
{
    // eofErr throws like other codes, so a caller that accepts a short read must filter it out
    // first, as CFile::Read does.
    if (osError != noErr)
        throw new CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::ThrowErrno(int errnoValue, const char16_t* fileName)
{
    if (errnoValue != 0)
        throw new CFileException(ErrnoToException(errnoValue), errnoValue, fileName);
}

void AfxThrowFileException(int cause, long osError, const char16_t* fileName)
{
    // Throws even when cause and osError are 0, and takes the cause as given instead of deriving
    // it.
    throw new CFileException(cause, osError, fileName);
}
