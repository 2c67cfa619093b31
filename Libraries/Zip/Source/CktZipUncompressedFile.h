// A stored (method 0) entry of a loaded archive: its data is read straight from the memory file.
#pragma once

#include "CktZipFile.h"

class CktZipUncompressedFile : public CktZipFile {
public:
    // Takes over both.
    CktZipUncompressedFile(CktZipLocalFileHeaderRecord* local, CktZipMemoryFile* data);
    ~CktZipUncompressedFile() override;

    // Reading past the declared size, or reaching the end of data of another size, throws code 3.
    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;
    uint64_t Seek(long long offset, unsigned from) override;
    void SetLength(unsigned long long length) override;
    uint64_t GetLength() const override;
    void Flush() override;
    void LockRange(unsigned long long position, unsigned long long count) override;
    void UnlockRange(unsigned long long position, unsigned long long count) override;
    // When the data was read to its end, checks its CRC (code 2); then frees the data.
    void Close() override;
    void Abort() override;
    CFile* Duplicate() override;

private:
    bool m_readToEnd;
};
