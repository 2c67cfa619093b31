// A file whose content is one block of memory, grown in whole steps as it is written.
#pragma once

#include "CFile.h"

#include <cstdint>

class CMemFile : public CFile {
    DECLARE_RUNTIME_CLASS(CMemFile)
public:
    enum : unsigned { bufferRead = 0, bufferWrite = 1, bufferCommit = 2, bufferCheck = 3 };

    // An empty file that allocates and owns its buffer; a growth step of 0 cannot grow.
    explicit CMemFile(unsigned growBytes = 1024);
    // Wraps the caller's buffer (see Attach).
    CMemFile(unsigned char* buffer, unsigned bufferSize, unsigned growBytes = 0);
    CMemFile(const CMemFile&) = delete;
    CMemFile& operator=(const CMemFile&) = delete;
    ~CMemFile() override;

    // Wraps the caller's buffer without owning it: with a growth step of 0 the buffer is the
    // content; otherwise it is space to write into, and must come from malloc as growing
    // reallocates it. A buffer held before is not freed.
    void Attach(unsigned char* buffer, unsigned bufferSize, unsigned growBytes = 0);
    // Hands the buffer to the caller and leaves the file empty, with no buffer.
    unsigned char* Detach();

    uint64_t GetLength() const override;
    void Flush() override;
    void Close() override;
    uint64_t GetPosition() const override;
    uint64_t Seek(long long offset, unsigned from) override;
    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;

    virtual unsigned char* Alloc(unsigned long size);
    virtual unsigned char* Realloc(unsigned char* buffer, unsigned long size);
    virtual unsigned char* Memcpy(unsigned char* to, const unsigned char* from, unsigned long count);
    virtual void Free(unsigned char* buffer);
    virtual void GrowFile(unsigned long newBufferSize);
    virtual void SetLength(unsigned long long length);
    virtual void Abort();
    virtual unsigned GetBufferPtr(unsigned command, unsigned count, void** start, void** end);
    // Not supported: null.
    virtual CFile* Duplicate() const;
    virtual void LockRange(unsigned long long position, unsigned long long count);
    virtual void UnlockRange(unsigned long long position, unsigned long long count);

    uint32_t m_growBytes;
    uint32_t m_position;
    uint32_t m_bufferSize;
    uint32_t m_fileSize;
    unsigned char* m_pBuffer;
    bool m_autoDelete;
};
