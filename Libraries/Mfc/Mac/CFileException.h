// A file error: a cause code, the operating-system error (a File Manager result code or an
// errno value) and the file name.
#pragma once

#include "CException.h"
#include "CString.h"

#include <cstdint>

class CFileException : public CException {
    DECLARE_RUNTIME_CLASS(CFileException)
public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14
    };

    // The name is copied.
    CFileException(int cause = none, long osError = 0, const char16_t* fileName = nullptr);
    ~CFileException() override = default;

    // Keeps its own copy of the name.
    void SetFileName(const char16_t* fileName);

    static int OsErrorToException(long osError);
    static int ErrnoToException(int errnoValue);
    // Throw a CFileException* unless the error is 0.
    static void ThrowOsError(long osError, const char16_t* fileName = nullptr);
    static void ThrowErrno(int errnoValue, const char16_t* fileName = nullptr);

    int32_t m_cause;
    int32_t m_osError;
    CString m_fileName;
};

// Allocates a CFileException and throws the pointer.
[[noreturn]] void AfxThrowFileException(int cause, long osError = 0, const char16_t* fileName = nullptr);
