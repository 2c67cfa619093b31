// A deflated (method 8) entry: written entries compress into their memory file as data arrives,
// loaded entries inflate on demand. Raw deflate streams, with a running CRC-32.
#pragma once

#include "CktZipFile.h"

#include <memory>

class CktZipInflateBudget;
struct z_stream_s;

class CktZipDeflateFile : public CktZipFile {
public:
    static constexpr uint16_t Version = 0x1400;

    // An entry to write. The compression level follows flag bits 1 and 2: both 1, bit 2 level 2,
    // bit 1 level 9, neither the default level.
    CktZipDeflateFile(const CString& name, const CString& comment, uint16_t flags, uint16_t internalAttributes,
                      uint32_t externalAttributes, uint16_t extraLength, const void* extra,
                      unsigned long bufferSize, unsigned long growBytes);
    // A loaded entry to read; takes over both.
    CktZipDeflateFile(CktZipLocalFileHeaderRecord* local, CktZipMemoryFile* data, unsigned long bufferSize);
    ~CktZipDeflateFile() override;

    // Compresses the bytes; afterwards every output produced so far is in the data memory file.
    void Write(const void* buffer, unsigned count) override;
    // Ends the output with a sync flush; nothing when nothing was written since the last flush.
    void Flush() override;
    // Written: finishes the stream and sets CRC and sizes. Read: when read to its end, checks
    // the CRC (code 2).
    void Close() override;
    // Inflates into buffer. Output beyond the declared size, or a stream that ends short of it,
    // throws code 3. Output that reaches the declared size also reads the stream to its end
    // marker (code 3 for more output, code 0 for a stream cut off), so that Close checks the CRC.
    unsigned Read(void* buffer, unsigned count) override;
    // Seek(0, begin) rewinds a read entry; every other seek does nothing. Always 0.
    uint64_t Seek(long long offset, unsigned from) override;
    // Close, ignoring any failure.
    void Abort() override;
    // Every byte inflated from now on is charged to the budget (none: nothing is counted).
    void SetInflateBudget(std::shared_ptr<CktZipInflateBudget> budget) { m_budget = std::move(budget); }

    // The compression level of the flags.
    static int LevelFromFlags(uint16_t flags);

protected:
    void AllocateBuffer();
    // Appends the output held in the buffer to the data and makes the whole buffer the output
    // area again.
    void WriteOutBufferToFile();
    // Makes the next part of the compressed data the input area.
    void ReadInBufferFromFile();
    // Throws the code of a negative zlib result; true for Z_STREAM_END.
    static bool CheckResult(int result);

private:
    void StartInflate();
    // Inflates the rest of the input, which must end the stream without further output.
    void FinishInflate();
    // Ends the stream (results ignored), frees the buffer and marks the entry closed.
    void Release();
    static void* Allocate(void* opaque, unsigned items, unsigned size);
    static void Free(void* opaque, void* address);

    bool m_flushed;
    bool m_streamEnd;
    bool m_streamStarted;
    unsigned char* m_pBuffer;
    uint32_t m_bufferSize;
    uint32_t m_crc;
    uint32_t m_count;
    z_stream_s* m_pStream;
    std::shared_ptr<CktZipInflateBudget> m_budget;
};
