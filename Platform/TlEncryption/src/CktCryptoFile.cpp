/*
 * Turns plain bytes arriving in pieces of any size into sealed chunks and back, with one Stream
 * holding the cipher state and both buffers. Write fills the plain buffer and WriteChunk seals it;
 * ReadChunk refills that buffer and Read or Skip drains it. The header is handled late, by
 * StartWriting or StartReading, when an operation first needs it. Chunks are chained and must be
 * opened in the order they were sealed, so a backward Seek goes through Restart. Steps that touch
 * the chain set failed first and clear it only on success.
 */
#include "CktCryptoFile.h"
#include "CktCrypto.h"
#include "CktCryptoException.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktCryptoFile, CFile)

namespace {

// Header: magic (8), version (u32), Argon2id passes (u64), memory (u64), salt (16), stream
// header (24); integers little-endian. Everything before the stream header is the additional
// data of the first chunk, so a changed header field fails authentication.
constexpr unsigned char kCryptoFileMagic[8] = {'T', 'L', 'C', 'R', 'Y', 'P', 'T', 'O'};
constexpr uint32_t kCryptoFileVersion = 1;
constexpr size_t kCryptoFileVersionOffset = 8;
constexpr size_t kCryptoFileOpsOffset = 12;
constexpr size_t kCryptoFileMemOffset = 20;
constexpr size_t kCryptoFileSaltOffset = 28;
// The 16 salt bytes put the stream header at 44, and its 24 bytes make the whole header 68 bytes
// long.
constexpr size_t kCryptoFileStreamHeaderOffset = kCryptoFileSaltOffset + crypto_pwhash_argon2id_SALTBYTES;
constexpr size_t kCryptoFileHeaderSize =
    kCryptoFileStreamHeaderOffset + crypto_secretstream_xchacha20poly1305_HEADERBYTES;
// Every chunk but the last holds exactly this many plain bytes; the last holds 0 to this many.
constexpr size_t kCryptoFileChunkSize = 64 * 1024;
constexpr size_t kCryptoFileChunkOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;
// The overhead is 17 bytes, so a full sealed chunk is 65536 + 17 = 65553 bytes.
constexpr size_t kCryptoFileSealedChunkSize = kCryptoFileChunkSize + kCryptoFileChunkOverhead;

// The lowest byte goes first whatever the machine's own order: 0x0102 becomes 02 01 00 00.
void CryptoFilePutU32(unsigned char* to, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        to[i] = static_cast<unsigned char>(value >> (8 * i));
}

void CryptoFilePutU64(unsigned char* to, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        to[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t CryptoFileGetU32(const unsigned char* from)
{
    uint32_t value = 0;
    // Starts at the highest byte, the last one stored, and shifts it up as the lower ones follow.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | from[i];
    return value;
}

uint64_t CryptoFileGetU64(const unsigned char* from)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | from[i];
    return value;
}

// Reads until count bytes came or the file ends; answers how many came.
size_t CryptoFileReadFully(CFile* file, unsigned char* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const unsigned got = file->Read(buffer + done, static_cast<unsigned>(count - done));
        if (got == 0)
            break;
        // The minimum keeps done from passing count even if Read reports more than it was asked
        // for.
        done += std::min<size_t>(got, count - done);
    }
    return done;
}

}  // namespace

// The state of one pass over the data. While reading, position equals decrypted minus the bytes
// still held: after the first full chunk and a Read of 100, decrypted is 65536, plainOffset and
// position are 100. plainOffset never exceeds plainLength, and the two being equal means a new
// chunk is needed.
struct CktCryptoFile::Stream {
    crypto_secretstream_xchacha20poly1305_state state;
    // Kept after the start because the first chunk is authenticated against its first 44 bytes.
    unsigned char header[kCryptoFileHeaderSize];
    std::vector<unsigned char> plain = std::vector<unsigned char>(kCryptoFileChunkSize);
    std::vector<unsigned char> sealed = std::vector<unsigned char>(kCryptoFileSealedChunkSize);
    size_t plainLength = 0;  // plain bytes held: gathered for writing, or decrypted
    size_t plainOffset = 0;  // reading: the held bytes already handed out
    uint64_t origin = 0;     // reading: where the header starts in the underlying file
    uint64_t position = 0;   // plain bytes read or written
    uint64_t decrypted = 0;  // plain bytes decrypted since the stream started
    bool started = false;     // header read or written
    bool firstChunk = true;   // no chunk read or written yet
    bool finished = false;    // the last chunk was read or written
    bool closed = false;
    bool failed = false;      // an operation broke off; the stream cannot go on
};

CktCryptoFile::CktCryptoFile(int mode, CktCrypto* crypto, CFile* file, bool zipEncrypted)
    : m_mode(mode), m_zipEncrypted(zipEncrypted), m_crypto(crypto), m_file(file), m_stream(nullptr)
{
    if (mode != decrypting && mode != encrypting)
        throw CktCryptoException(mode, "The crypto file mode is unknown.");
    if (!crypto || !file)
        throw CktCryptoException(mode, "The crypto file needs a crypto object and a file.");
    if (sodium_init() < 0)
        throw CktCryptoException(mode, "The encryption library is not available.");
    // Asked for before the Stream is allocated: the destructor does not run when a constructor
    // throws, so a failure here must have nothing to release.
    const uint64_t origin = mode == decrypting ? file->GetPosition() : 0;
    m_stream = new Stream;
    m_stream->origin = origin;
}

CktCryptoFile::~CktCryptoFile()
{
    Wipe();
    delete m_stream;
}

// Clears the cipher state and the plain buffer, which freeing alone would leave in memory. The
// sealed buffer holds only encrypted bytes. Close and the destructor both call this, and a second
// run does no harm.
void CktCryptoFile::Wipe()
{
    sodium_memzero(&m_stream->state, sizeof m_stream->state);
    sodium_memzero(m_stream->plain.data(), m_stream->plain.size());
}

void CktCryptoFile::CheckUsable(int operationMode) const
{
    if (m_mode != operationMode)
        throw CktCryptoException(operationMode, operationMode == decrypting ? "The crypto file is not open for reading."
                                                                           : "The crypto file is not open for writing.");
    if (m_stream->closed)
        throw CktCryptoException(operationMode, "The crypto file is closed.");
    if (m_stream->failed)
        throw CktCryptoException(operationMode, "An earlier failure left the crypto file unusable.");
}

bool CktCryptoFile::Open(const char16_t*, unsigned, CFileException*)
{
    return false;
}

void CktCryptoFile::Test()
{
    if (m_mode != decrypting)
        throw CktCryptoException(m_mode, "Only a crypto file being read can be tested.");
    CheckUsable(decrypting);
    if (!m_stream->started)
        StartReading();
    // Once a chunk has been read there is nothing left to prove, so a repeated Test does no work.
    // After a failed Test, CheckUsable throws until a Seek restarts the stream.
    if (m_stream->firstChunk)
        ReadChunk();
}

void CktCryptoFile::StartReading()
{
    Stream& s = *m_stream;
    // Set before anything can throw, including the underlying Read and GetKey, so that a half-read
    // header blocks later reads.
    s.failed = true;
    unsigned char* header = s.header;
    if (CryptoFileReadFully(m_file, header, kCryptoFileHeaderSize) < kCryptoFileHeaderSize ||
        std::memcmp(header, kCryptoFileMagic, sizeof kCryptoFileMagic) != 0)
        throw CktCryptoException(decrypting, "The data is not in the known encrypted format.");
    if (CryptoFileGetU32(header + kCryptoFileVersionOffset) != kCryptoFileVersion)
        throw CktCryptoException(decrypting, "The encrypted data has an unknown format version.");
    // The limits come from the file: checked before any memory is spent on them.
    const uint64_t opsLimit = CryptoFileGetU64(header + kCryptoFileOpsOffset);
    const uint64_t memLimit = CryptoFileGetU64(header + kCryptoFileMemOffset);
    if (opsLimit < CktCrypto::MinOpsLimit || opsLimit > CktCrypto::MaxOpsLimit || memLimit < CktCrypto::MinMemLimit ||
        memLimit > CktCrypto::MaxMemLimit)
        throw CktCryptoException(decrypting, "The key derivation limits of the encrypted data are out of range.");
    // A wrong password still yields a key here, and the mismatch shows only when ReadChunk
    // authenticates the first chunk.
    const unsigned char* key = m_crypto->GetKey(header + kCryptoFileSaltOffset, opsLimit, memLimit, decrypting);
    if (crypto_secretstream_xchacha20poly1305_init_pull(&s.state, header + kCryptoFileStreamHeaderOffset, key) != 0)
        throw CktCryptoException(decrypting, "The encrypted data has a bad header.");
    s.started = true;
    s.firstChunk = true;
    s.failed = false;
}

// Opens the next sealed chunk into the plain buffer. The header must have been read and the held
// bytes used up, since the buffer is overwritten.
void CktCryptoFile::ReadChunk()
{
    Stream& s = *m_stream;
    s.failed = true;
    s.plainLength = 0;
    s.plainOffset = 0;
    // Asks for a full sealed chunk; fewer bytes can only be the last one. For 70000 plain bytes
    // the reads give 65553 and then 4464 + 17 = 4481.
    const size_t got = CryptoFileReadFully(m_file, s.sealed.data(), kCryptoFileSealedChunkSize);
    // Even an empty last chunk has its 17 bytes of overhead. A stream cut exactly between two
    // chunks gives 0 here and is caught too.
    if (got < kCryptoFileChunkOverhead)
        throw CktCryptoException(decrypting, "The encrypted data ends too early.");
    unsigned long long plainLength = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&s.state, s.plain.data(), &plainLength, &tag, s.sealed.data(), got,
                                                   s.firstChunk ? s.header : nullptr,
                                                   s.firstChunk ? kCryptoFileStreamHeaderOffset : 0) != 0)
        throw CktCryptoException(decrypting, "The password is wrong or the encrypted data is damaged.");
    s.firstChunk = false;
    // The end mark is authenticated with the chunk, so reaching it proves that nothing was cut
    // off. One more byte is tried to make sure nothing was appended.
    if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
        unsigned char extra = 0;
        if (CryptoFileReadFully(m_file, &extra, 1) != 0)
            throw CktCryptoException(decrypting, "Data follows the end of the encrypted data.");
        s.finished = true;
    } else if (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || got < kCryptoFileSealedChunkSize) {
        // A chunk without the end mark must be full and carry the plain message tag, which is also
        // what the chunk arithmetic in GetLength relies on.
        throw CktCryptoException(decrypting, "The encrypted data is damaged.");
    }
    // The length is set only after every check has passed, so a rejected chunk leaves no bytes to
    // hand out.
    s.plainLength = static_cast<size_t>(plainLength);
    s.decrypted += plainLength;
    s.failed = false;
}

// Returns fewer bytes than asked only when the last chunk is used up; otherwise it goes on across
// chunk borders.
unsigned CktCryptoFile::Read(void* buffer, unsigned count)
{
    CheckUsable(decrypting);
    if (!buffer || count == 0)
        return 0;
    Stream& s = *m_stream;
    if (!s.started)
        StartReading();
    auto* out = static_cast<unsigned char*>(buffer);
    unsigned done = 0;
    while (done < count) {
        if (s.plainOffset == s.plainLength) {
            if (s.finished)
                break;
            // Goes back to the test instead of copying, because the last chunk may be empty; then
            // finished ends the loop.
            ReadChunk();
            continue;
        }
        const size_t step = std::min<size_t>(count - done, s.plainLength - s.plainOffset);
        std::memcpy(out + done, s.plain.data() + s.plainOffset, step);
        s.plainOffset += step;
        s.position += step;
        done += static_cast<unsigned>(step);
    }
    return done;
}

void CktCryptoFile::StartWriting()
{
    Stream& s = *m_stream;
    s.failed = true;
    unsigned char* header = s.header;
    std::memcpy(header, kCryptoFileMagic, sizeof kCryptoFileMagic);
    CryptoFilePutU32(header + kCryptoFileVersionOffset, kCryptoFileVersion);
    uint64_t opsLimit = 0;
    uint64_t memLimit = 0;
    // Puts the salt straight into its header field. The limits come back separately, as they still
    // have to be stored in little-endian form.
    const unsigned char* key = m_crypto->GetWritingKey(header + kCryptoFileSaltOffset, opsLimit, memLimit);
    CryptoFilePutU64(header + kCryptoFileOpsOffset, opsLimit);
    CryptoFilePutU64(header + kCryptoFileMemOffset, memLimit);
    // Fills in the stream header, so the header can be written out only after this call.
    if (crypto_secretstream_xchacha20poly1305_init_push(&s.state, header + kCryptoFileStreamHeaderOffset, key) != 0)
        throw CktCryptoException(encrypting, "The encrypted stream could not be started.");
    m_file->Write(header, kCryptoFileHeaderSize);
    s.started = true;
    s.firstChunk = true;
    s.failed = false;
}

// Seals the held bytes as one chunk and writes it. Only the last chunk may be less than full,
// because ReadChunk rejects a short one without the end mark.
void CktCryptoFile::WriteChunk(bool last)
{
    Stream& s = *m_stream;
    s.failed = true;
    unsigned long long sealedLength = 0;
    if (crypto_secretstream_xchacha20poly1305_push(&s.state, s.sealed.data(), &sealedLength, s.plain.data(),
                                                   s.plainLength, s.firstChunk ? s.header : nullptr,
                                                   s.firstChunk ? kCryptoFileStreamHeaderOffset : 0,
                                                   last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                                        : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE) != 0)
        throw CktCryptoException(encrypting, "The data could not be encrypted.");
    s.firstChunk = false;
    // The cipher state has already moved on, so a chunk whose write fails cannot be sealed again;
    // failed stays set and Close refuses to finish the file.
    m_file->Write(s.sealed.data(), static_cast<unsigned>(sealedLength));
    sodium_memzero(s.plain.data(), s.plainLength);
    s.plainLength = 0;
    s.finished = last;
    s.failed = false;
}

void CktCryptoFile::Write(const void* buffer, unsigned count)
{
    CheckUsable(encrypting);
    if (!buffer || count == 0)
        return;
    Stream& s = *m_stream;
    if (!s.started)
        StartWriting();
    auto* in = static_cast<const unsigned char*>(buffer);
    // After 65536 bytes the full chunk is still held, and Close seals it as the last. With 65537,
    // the first chunk goes out here and one byte waits.
    while (count > 0) {
        // A full chunk goes out only when more bytes follow: the last chunk must carry the end mark.
        if (s.plainLength == kCryptoFileChunkSize)
            WriteChunk(false);
        const size_t step = std::min<size_t>(count, kCryptoFileChunkSize - s.plainLength);
        std::memcpy(s.plain.data() + s.plainLength, in, step);
        s.plainLength += step;
        s.position += step;
        in += step;
        count -= static_cast<unsigned>(step);
    }
}

void CktCryptoFile::Close()
{
    Stream& s = *m_stream;
    if (s.closed)
        return;
    if (m_mode == encrypting) {
        // Throws rather than adding an end mark after a gap. closed stays false, so calling Close
        // again throws again.
        if (s.failed)
            throw CktCryptoException(encrypting, "An earlier failure left the crypto file unusable.");
        if (!s.started)
            StartWriting();
        // Runs even with no bytes held, since reading needs an end mark. A file with no content is
        // thus 68 + 17 = 85 bytes.
        WriteChunk(true);
    }
    s.closed = true;
    Wipe();
}

void CktCryptoFile::Flush()
{
    if (m_mode == encrypting)
        m_file->Flush();
}

uint64_t CktCryptoFile::GetPosition() const
{
    return m_stream->position;
}

uint64_t CktCryptoFile::GetLength() const
{
    const Stream& s = *m_stream;
    if (m_mode == encrypting)
        return s.position;
    if (s.finished)
        return s.decrypted;
    // Every chunk but the last is full, so the size fixes the number of chunks.
    const uint64_t total = m_file->GetLength();
    if (total <= s.origin + kCryptoFileHeaderSize)
        return 0;
    const uint64_t body = total - s.origin - kCryptoFileHeaderSize;
    // Rounds up so that a short last chunk counts. With 70102 stored bytes from origin 0, body is
    // 70034, which makes 2 chunks and 34 bytes of overhead, so the plain length is 70000.
    const uint64_t chunks = (body + kCryptoFileSealedChunkSize - 1) / kCryptoFileSealedChunkSize;
    const uint64_t overhead = chunks * kCryptoFileChunkOverhead;
    // A body cut off inside a chunk's overhead would otherwise wrap around to a huge length.
    return body > overhead ? body - overhead : 0;
}

// Takes the stream back to its header without reading anything; the next Read, Skip or Test reads
// it again. CktCrypto usually still holds the key, so this rarely costs another derivation.
void CktCryptoFile::Restart()
{
    Stream& s = *m_stream;
    s.failed = true;
    m_file->Seek(static_cast<long long>(s.origin), CFile::begin);
    sodium_memzero(&s.state, sizeof s.state);
    s.plainLength = 0;
    s.plainOffset = 0;
    s.position = 0;
    s.decrypted = 0;
    s.started = false;
    s.firstChunk = true;
    s.finished = false;
    s.failed = false;
}

// Moves forward by decrypting and dropping bytes, so skipped data is authenticated as well. It
// stops quietly at the end of the data.
void CktCryptoFile::Skip(uint64_t count)
{
    Stream& s = *m_stream;
    if (!s.started)
        StartReading();
    while (count > 0) {
        if (s.plainOffset == s.plainLength) {
            if (s.finished)
                break;
            ReadChunk();
            continue;
        }
        const size_t step = static_cast<size_t>(std::min<uint64_t>(count, s.plainLength - s.plainOffset));
        s.plainOffset += step;
        s.position += step;
        count -= step;
    }
}

uint64_t CktCryptoFile::Seek(long long offset, unsigned from)
{
    Stream& s = *m_stream;
    if (s.closed)
        throw CktCryptoException(m_mode, "The crypto file is closed.");
    long long base = 0;
    switch (from) {
    case CFile::begin: base = 0; break;
    case CFile::current: base = static_cast<long long>(s.position); break;
    // Until the last chunk has been read, this length is worked out from the underlying size and
    // not yet authenticated.
    case CFile::end: base = static_cast<long long>(GetLength()); break;
    default: throw CktCryptoException(m_mode, "The seek origin is unknown.");
    }
    long long target = 0;
    // With position 100, an offset of -150 from the current position gives -50 and is refused; a
    // sum that overflows is refused as well.
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw CktCryptoException(m_mode, "A crypto file cannot seek before its start.");
    const uint64_t wanted = static_cast<uint64_t>(target);
    if (m_mode == encrypting) {
        if (wanted != s.position)
            throw CktCryptoException(encrypting, "A crypto file being written cannot seek.");
        return s.position;
    }
    // For reading, a seek is also the way out of a failed state, even when it goes forward,
    // because everything is read again from the header.
    if (wanted < s.position || s.failed)
        Restart();
    // After Restart the position is 0, so going from 70000 back to 10 skips 10 bytes from the
    // start.
    if (wanted > s.position)
        Skip(wanted - s.position);
    // This can be less than wanted, since a seek past the end stops at the end.
    return s.position;
}
