// The memory file that holds one entry's compressed data.
#pragma once

#include "CMemFile.h"

class CktZipMemoryFile : public CMemFile {
    DECLARE_RUNTIME_CLASS(CktZipMemoryFile)
public:
    // Grows by 1024 bytes.
    CktZipMemoryFile();
    // Starts with a buffer of initialSize bytes (length 0) and grows by growBytes.
    CktZipMemoryFile(unsigned long initialSize, unsigned long growBytes);
    // Wraps the caller's buffer as CMemFile does.
    CktZipMemoryFile(unsigned char* buffer, unsigned long bufferSize, unsigned long growBytes);
    ~CktZipMemoryFile() override = default;

    // Grows as CMemFile does, without clearing the new space: entry data is only appended, so
    // capacity that is never written is never touched.
    void GrowFile(unsigned long newBufferSize) override;
    // Bytes that a longer length adds to the content are cleared.
    void SetLength(unsigned long long length) override;
};
