// A memory file for schema texts, fragments and parser input.
#pragma once

#include "CMemFile.h"

class CktXmlMemoryFile : public CMemFile {
    DECLARE_RUNTIME_CLASS(CktXmlMemoryFile)
public:
    // Empty, growing by 1024 bytes.
    CktXmlMemoryFile();
    // Empty, with a buffer of initialSize bytes at once, growing by growBytes.
    CktXmlMemoryFile(unsigned initialSize, unsigned growBytes);
    // Attached to the caller's bytes (see CMemFile::Attach).
    CktXmlMemoryFile(unsigned char* data, unsigned length, unsigned growBytes);
    ~CktXmlMemoryFile() override;

    // Gives back the room beyond the content of a buffer the file owns and grows: for a file
    // kept long after it was written. Later writes grow it again.
    void FitToLength();
    // Gives a buffer the file owns and grows room for exactly size bytes (never less than the
    // content), before content of a known size is written: a short text then takes neither a
    // whole growth step nor the initial size.
    void ReserveExactly(uint64_t size);
};
