// A file that encrypts what is written to it, or decrypts what is read from it, over another
// file. Mode 1 writes: a header (magic, version, Argon2id limits, salt, stream header) goes
// out with the first bytes or at Close, then the bytes in authenticated chunks of 64 KiB; Close
// writes the last chunk and its end mark. Mode 0 reads that format back and fails with a
// CktCryptoException (mode 0) on a wrong password, a damaged or cut-off stream or a bad header;
// it never hands out bytes that did not authenticate.
//
// The zip-encrypted flag does not change the format: written files are always this format, and
// reading accepts it under either flag.
//
// Positions and lengths are in plain bytes. Reading can seek anywhere (backwards restarts the
// stream, forwards decrypts and skips); writing can only "seek" to where it already is. Neither
// Close nor the destructor closes the underlying file, which the caller keeps owning. A file
// destroyed without Close in mode 1 lacks its end mark and will not decrypt.
#pragma once

#include "CFile.h"

#include <cstdint>

class CktCrypto;

class CktCryptoFile : public CFile {
    DECLARE_RUNTIME_CLASS(CktCryptoFile)
public:
    enum : int { decrypting = 0, encrypting = 1 };

    // Reading starts at the underlying file's current position. Throws a CktCryptoException
    // for a mode other than 0 or 1, or without a crypto object or a file.
    CktCryptoFile(int mode, CktCrypto* crypto, CFile* file, bool zipEncrypted);
    CktCryptoFile(const CktCryptoFile&) = delete;
    CktCryptoFile& operator=(const CktCryptoFile&) = delete;
    ~CktCryptoFile() override;

    // Reads the header and authenticates the first chunk; throws a CktCryptoException unless
    // the password opens the file. What was decrypted stays for the next Read.
    void Test();

    int GetMode() const { return m_mode; }
    bool IsZipEncrypted() const { return m_zipEncrypted; }

    // A crypto file is never opened by path: false.
    bool Open(const char16_t* path, unsigned flags, CFileException* error = nullptr) override;
    // Reading: the plain length the underlying size allows (exact once the end was reached).
    // Writing: the bytes written so far.
    uint64_t GetLength() const override;
    // Writing: flushes the underlying file; bytes of an unfinished chunk wait for Close.
    void Flush() override;
    void Close() override;
    uint64_t GetPosition() const override;
    uint64_t Seek(long long offset, unsigned from) override;
    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;

private:
    struct Stream;

    void CheckUsable(int operationMode) const;
    void StartReading();
    void StartWriting();
    void ReadChunk();
    void WriteChunk(bool last);
    void Restart();
    void Skip(uint64_t count);
    void Wipe();

    int m_mode;
    bool m_zipEncrypted;
    CktCrypto* m_crypto;
    CFile* m_file;
    Stream* m_stream;
};
