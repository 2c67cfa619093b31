// The one failure of the zip library: a code 0 to 11. Thrown by value, caught by reference.
#pragma once

#include <cstdint>

class CktZipException {
public:
    enum : int32_t {
        bufferError = 0,                // zlib Z_BUF_ERROR: no progress possible (data ends early)
        methodNotSupported = 1,         // compression method other than stored or deflate
        crcError = 2,                   // CRC-32 of the data differs from the header's
        dataError = 3,                  // zlib Z_DATA_ERROR: corrupt compressed data
        errnoError = 4,                 // zlib Z_ERRNO
        directoryNotFound = 5,          // no end of central directory record
        encryptionNotSupported = 6,     // general-purpose flag bit 0
        duplicateFileName = 7,          // two local entries with the same name
        invalidDirectoryHeader = 8,     // central header differs from the local one
        memoryError = 9,                // zlib Z_MEM_ERROR
        streamError = 10,               // zlib Z_STREAM_ERROR
        versionError = 11               // zlib Z_VERSION_ERROR
    };

    explicit CktZipException(int32_t code) : m_code(code) {}
    CktZipException(const CktZipException&) = default;
    CktZipException& operator=(const CktZipException&) = default;
    // Defined in the library, so that the type is the library's own wherever it is caught.
    virtual ~CktZipException();

    int32_t m_code;
};
