/*
 * Tests password-based encryption through CktCryptoFile, a CFile that seals what is written to an
 * underlying file and opens it again on reading, with CktCrypto holding the password, limits and
 * keys. Most tests seal a repeatable pattern into memory, then read it back or damage the bytes
 * first and expect a CktCryptoException. Mode 1 writes and mode 0 reads, and a written file must
 * be closed before its bytes are complete. The CktCrypto tests count key derivations to show when
 * a key is reused.
 */
#include "CktCrypto.h"
#include "CktCryptoException.h"
#include "CktCryptoFile.h"

#include "CMemFile.h"
#include "CString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The sealed layout that the size checks and the damage tests compute with: a 68-byte header, then
// chunks of up to 65536 plain bytes, each 17 bytes longer when sealed. The two limits are 8-byte
// fields in the header, at offsets 12 and 20. A change of format has to be followed here.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kHeaderSize = 68;
constexpr size_t kChunkOverhead = 17;
constexpr size_t kOpsOffset = 12;
constexpr size_t kMemOffset = 20;

// Repeatable bytes from a linear congruential generator whose 32-bit state wraps around. The top
// byte is taken because the low bits of such a generator repeat after short periods. With one seed
// a shorter pattern is the start of a longer one, so tests that need unrelated contents pass
// another seed.
Bytes Pattern(size_t size, unsigned seed = 1)
{
    Bytes bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

// The lowest limits keep key derivation quick, as most tests derive at least one key. The crypto
// files are given a raw pointer to the result, so it has to outlive them.
std::unique_ptr<CktCrypto> CheapCrypto(const char16_t* password)
{
    return std::make_unique<CktCrypto>(CString(password), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
}

// Reads from the start whatever the current position is and leaves the file at its end, so it can
// be called again on the same file.
Bytes Contents(CMemFile& file)
{
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

void Fill(CMemFile& file, const Bytes& bytes)
{
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    // A reading crypto file starts at the current position of its source, so the source must be
    // rewound after being filled.
    file.SeekToBegin();
}

// Writes plain through a crypto file used as a plain CFile, in pieces of the given size.
Bytes Encrypt(CktCrypto& crypto, const Bytes& plain, size_t piece = 0)
{
    CMemFile target;
    CktCryptoFile cryptoFile(1, &crypto, &target, true);
    // Going through the base class checks that the CFile calls reach the overrides.
    CFile& file = cryptoFile;
    if (piece == 0)
        piece = plain.empty() ? 1 : plain.size();
    for (size_t at = 0; at < plain.size(); at += piece)
        file.Write(plain.data() + at, static_cast<unsigned>(std::min(piece, plain.size() - at)));
    // While writing, the length counts plain bytes, not the sealed ones in the target.
    EXPECT_EQ(file.GetLength(), plain.size());
    // Close has to come before the target is read, since it completes the data with the end-marked
    // chunk. The target itself stays usable afterwards.
    file.Close();
    return Contents(target);
}

// Reads everything in pieces of the given size; what was read before a failure stays in out.
void DecryptInto(CktCrypto& crypto, const Bytes& sealed, Bytes& out, size_t piece = 4096, bool zipEncrypted = true)
{
    CMemFile source;
    Fill(source, sealed);
    CktCryptoFile cryptoFile(0, &crypto, &source, zipEncrypted);
    CFile& file = cryptoFile;
    Bytes buffer(piece);
    for (;;) {
        // A return of 0 means a proper end of the data; damage shows as an exception, which leaves
        // the loop with out holding the earlier pieces.
        const unsigned got = file.Read(buffer.data(), static_cast<unsigned>(piece));
        if (got == 0)
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    }
    file.Close();
}

Bytes Decrypt(CktCrypto& crypto, const Bytes& sealed, size_t piece = 4096, bool zipEncrypted = true)
{
    Bytes out;
    DecryptInto(crypto, sealed, out, piece, zipEncrypted);
    return out;
}

// Requires a CktCryptoException that reports the reading mode; an exception of another type
// escapes and fails the test. Output before the failure is allowed, but it must be a prefix of
// plain.
void ExpectDecryptFails(CktCrypto& crypto, const Bytes& sealed, const Bytes& plain)
{
    Bytes out;
    try {
        DecryptInto(crypto, sealed, out);
        ADD_FAILURE() << "decrypting damaged data succeeded";
    } catch (CktCryptoException& e) {
        EXPECT_EQ(e.m_mode, 0);
    }
    // Bytes handed out before the failure came from chunks that authenticated.
    ASSERT_LE(out.size(), plain.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), plain.begin()));
}

// Stores the value with its lowest byte first, so 0x0102 becomes 02 01 followed by six zero bytes.
// The eight bytes from offset on must already exist.
void PutU64(Bytes& bytes, size_t offset, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(CktCryptoFile, RoundTripsEverySizeAndPieceSize)
{
    auto crypto = CheapCrypto(u"secret");
    // The sizes sit on and around the chunk edges. An exact multiple gets no extra empty chunk, so
    // 65536 plain bytes seal to 68 + 65536 + 17 = 65621.
    const size_t sizes[] = {0, 1, 100, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk, 200003};
    const size_t pieces[] = {1, 7, 4096, kChunk + 5, 300000};
    for (size_t size : sizes) {
        const Bytes plain = Pattern(size, static_cast<unsigned>(size));
        // A write piece of 0 means a single write; pieces of 1000 do not divide 65536, so some of
        // those writes straddle a chunk edge.
        for (size_t writePiece : {size_t(0), size_t(1000)}) {
            const Bytes sealed = Encrypt(*crypto, plain, writePiece);
            // Header, then one chunk per started 64 KiB; the last carries the end mark.
            const size_t chunks = size == 0 ? 1 : (size + kChunk - 1) / kChunk;
            // For 65537 bytes the count is (65537 + 65535) / 65536 = 2 chunks, giving 68 + 65537 +
            // 34 = 65639. An empty file still has one chunk and takes 85 bytes.
            EXPECT_EQ(sealed.size(), kHeaderSize + plain.size() + chunks * kChunkOverhead) << size;
            for (size_t piece : pieces) {
                // Reading the two largest sizes byte by byte is left out to save time; 65537 bytes
                // already cross a chunk edge that way.
                if (piece == 1 && size > 70000)
                    continue;
                EXPECT_EQ(Decrypt(*crypto, sealed, piece), plain) << "size " << size << " piece " << piece;
            }
        }
    }
}

TEST(CktCryptoFile, ReportsPlainLengthAndPosition)
{
    auto crypto = CheapCrypto(u"secret");
    for (size_t size : {size_t(0), size_t(5), kChunk, kChunk + 1, 2 * kChunk + 77}) {
        const Bytes plain = Pattern(size);
        CMemFile source;
        Fill(source, Encrypt(*crypto, plain));
        CktCryptoFile file(0, crypto.get(), &source, true);
        // The plain length is available before the first Read and stays the same after it.
        EXPECT_EQ(file.GetLength(), size);
        EXPECT_EQ(file.GetPosition(), 0u);
        // Ten bytes more than there are, so the read has to come back short with exactly the plain
        // size, even across chunks. The read after that returns 0 and does not throw.
        Bytes buffer(size + 10);
        EXPECT_EQ(file.Read(buffer.data(), static_cast<unsigned>(buffer.size())), size);
        EXPECT_EQ(file.GetPosition(), size);
        EXPECT_EQ(file.GetLength(), size);
        EXPECT_EQ(file.Read(buffer.data(), 1), 0u);
    }
}

TEST(CktCryptoFile, ReadsFromTheUnderlyingPositionAndSeeksWithinThePlainBytes)
{
    auto crypto = CheapCrypto(u"secret");
    const Bytes plain = Pattern(3 * kChunk + 123);
    const Bytes sealed = Encrypt(*crypto, plain);
    CMemFile source;
    // Five foreign bytes ahead of the sealed data show that plain position 0 belongs to where the
    // source stood when the file was made, not to the source's own start.
    const Bytes prefix = {'P', 'K', 1, 2, 3};
    source.Write(prefix.data(), static_cast<unsigned>(prefix.size()));
    source.Write(sealed.data(), static_cast<unsigned>(sealed.size()));
    source.Seek(static_cast<long long>(prefix.size()), CFile::begin);

    CktCryptoFile file(0, crypto.get(), &source, true);
    EXPECT_EQ(file.GetLength(), plain.size());
    unsigned char byte = 0;
    struct Step {
        long long offset;
        unsigned from;
        uint64_t expected;
    };
    // The steps depend on their order, since each reads one byte and so moves the position on.
    // After the read at 10 the position is 11, and 131072 further on is 131083.
    const Step steps[] = {
        {0, CFile::begin, 0},
        {kChunk + 3, CFile::begin, kChunk + 3},    // forward across a chunk
        {10, CFile::begin, 10},                    // backward: the stream restarts
        {2 * kChunk, CFile::current, 2 * kChunk + 11},  // one byte was read at 10
        {-1, CFile::end, plain.size() - 1},
        {-(long long)plain.size(), CFile::end, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(file.Seek(step.offset, step.from), step.expected);
        EXPECT_EQ(file.GetPosition(), step.expected);
        ASSERT_EQ(file.Read(&byte, 1), 1u);
        // Comparing the byte shows that the seek moved the decryption as well, not just the
        // reported position.
        EXPECT_EQ(byte, plain[step.expected]) << step.expected;
    }
    file.SeekToBegin();
    Bytes all(plain.size());
    EXPECT_EQ(file.Read(all.data(), static_cast<unsigned>(all.size())), plain.size());
    EXPECT_EQ(all, plain);
    EXPECT_EQ(file.Seek(100, CFile::end), plain.size());  // past the end stops at the end
    // Unlike a seek past the end, one before the start throws.
    EXPECT_THROW(file.Seek(-1, CFile::begin), CktCryptoException);
}

// Runs the right password and three wrong ones, with the zip flag set both ways, first through
// Test and then through plain reads.
TEST(CktCryptoFile, TellsTheRightPasswordFromAWrongOne)
{
    auto writer = CheapCrypto(u"Pässwörd 😀");
    const Bytes plain = Pattern(kChunk + 10);
    const Bytes sealed = Encrypt(*writer, plain);
    for (bool zipEncrypted : {true, false}) {
        // The wrong ones are near misses: the second emoji differs from the first in its last
        // UTF-16 unit alone, the next password in the case of its first letter, and the last is
        // empty.
        for (const char16_t* password : {u"Pässwörd 😀", u"Pässwörd 😁", u"pässwörd 😀", u""}) {
            auto crypto = CheapCrypto(password);
            const bool right = std::u16string(password) == u"Pässwörd 😀";
            CMemFile source;
            Fill(source, sealed);
            CktCryptoFile file(0, crypto.get(), &source, zipEncrypted);
            if (right) {
                EXPECT_NO_THROW(file.Test());
                // What Test decrypted is not lost to the reader.
                Bytes all(plain.size());
                EXPECT_EQ(file.Read(all.data(), static_cast<unsigned>(all.size())), plain.size());
                EXPECT_EQ(all, plain);
                continue;
            }
            try {
                file.Test();
                ADD_FAILURE() << "a wrong password passed the test";
            } catch (CktCryptoException& e) {
                EXPECT_EQ(e.m_mode, 0);
            }
            unsigned char byte = 0;
            // After a failed Test the reader keeps throwing; a 0 here would look like an empty
            // file.
            EXPECT_THROW(file.Read(&byte, 1), CktCryptoException);
            // A fresh reader fails on its first read as well.
            Bytes out;
            EXPECT_THROW(DecryptInto(*crypto, sealed, out, 4096, zipEncrypted), CktCryptoException);
            // With a wrong key not one byte may be handed out.
            EXPECT_TRUE(out.empty());
        }
    }
}

// The reader is not told the writer's limits; it finds them in the header, along with the salt,
// and derives the key from those.
TEST(CktCryptoFile, ReadsWithTheLimitsTheWriterRecorded)
{
    CktCrypto writer(CString(u"secret"), CktCrypto::MinOpsLimit + 1, CktCrypto::MinMemLimit * 4);
    const Bytes plain = Pattern(1000);
    const Bytes sealed = Encrypt(writer, plain);
    CktCrypto reader(CString(u"secret"));
    EXPECT_EQ(reader.GetOpsLimit(), CktCrypto::DefaultOpsLimit);
    EXPECT_EQ(reader.GetMemLimit(), CktCrypto::DefaultMemLimit);
    EXPECT_EQ(Decrypt(reader, sealed), plain);
}

// Writes under the limits of the password-only constructor, where the other tests that write pass
// theirs explicitly.
TEST(CktCryptoFile, DefaultLimitsRoundTrip)
{
    CktCrypto crypto(CString(u"secret"));
    const Bytes plain = Pattern(3000);
    EXPECT_EQ(Decrypt(crypto, Encrypt(crypto, plain)), plain);
}

// Limits given to the constructor are moved to the nearest bound without an error: 0 becomes the
// minimum and the largest 64-bit value the maximum. Limits found in a file's header are refused
// instead when out of range.
TEST(CktCrypto, WritingLimitsAreKeptWithinWhatReadersAccept)
{
    CktCrypto low(CString(u"x"), 0, 0);
    EXPECT_EQ(low.GetOpsLimit(), CktCrypto::MinOpsLimit);
    EXPECT_EQ(low.GetMemLimit(), CktCrypto::MinMemLimit);
    CktCrypto high(CString(u"x"), ~uint64_t(0), ~uint64_t(0));
    EXPECT_EQ(high.GetOpsLimit(), CktCrypto::MaxOpsLimit);
    EXPECT_EQ(high.GetMemLimit(), CktCrypto::MaxMemLimit);
}

// A key belongs to a password, salt and limits together. After RequireOneReadingKey the first file
// read fixes the key, and files that would need another one are refused before the costly
// derivation.
TEST(CktCrypto, HoldingToOneReadingKeyRefusesFilesOfAnotherSaltOrLimitsWithoutDeriving)
{
    auto writer = CheapCrypto(u"pw");
    auto other = CheapCrypto(u"pw");  // another salt
    CktCrypto dearer(CString(u"pw"), CktCrypto::MinOpsLimit + 1, CktCrypto::MinMemLimit);
    const Bytes plain = Pattern(500);
    const Bytes first = Encrypt(*writer, plain);
    // Sealed by the same object as the first, so it shares salt and limits and opens with the same
    // key although the contents differ.
    const Bytes second = Encrypt(*writer, Pattern(300, 2));
    const Bytes otherSalt = Encrypt(*other, plain);
    const Bytes otherLimits = Encrypt(dearer, plain);

    // Without the requirement a reader derives a key per salt and limits.
    auto unbound = CheapCrypto(u"pw");
    // The count belongs to the class and runs on through the whole process, so just differences
    // are meaningful. It is taken after the encryptions to leave their derivations out.
    const uint64_t before = CktCrypto::GetDerivationCount();
    EXPECT_EQ(Decrypt(*unbound, first), plain);
    EXPECT_EQ(Decrypt(*unbound, otherSalt), plain);
    EXPECT_EQ(Decrypt(*unbound, otherLimits), plain);
    EXPECT_EQ(CktCrypto::GetDerivationCount() - before, 3u);

    auto reader = CheapCrypto(u"pw");
    reader->RequireOneReadingKey();
    const uint64_t start = CktCrypto::GetDerivationCount();
    EXPECT_EQ(Decrypt(*reader, first), plain);
    EXPECT_EQ(Decrypt(*reader, second), Pattern(300, 2));
    for (const Bytes* refused : {&otherSalt, &otherLimits})
        ExpectDecryptFails(*reader, *refused, plain);
    // The two refusals must not have dropped the key. The difference of 1 checked next therefore
    // covers three good reads and two refused ones.
    EXPECT_EQ(Decrypt(*reader, first), plain);
    EXPECT_EQ(CktCrypto::GetDerivationCount() - start, 1u);
    // Writing is not bound by it.
    EXPECT_EQ(Decrypt(*unbound, Encrypt(*reader, plain)), plain);
}

// Without a key from reading, WriteWithReadingKey leaves writing as it was; after a read, new
// files take over the salt and limits of the file read. That lets a reader held to one key open
// them too.
TEST(CktCrypto, WritingWithTheReadingKeyReusesItsSaltAndLimitsWithoutDeriving)
{
    // One pass more than CheapCrypto uses, so the limits in the header tell the writer's files
    // from a reader's own.
    CktCrypto writer(CString(u"pw"), CktCrypto::MinOpsLimit + 1, CktCrypto::MinMemLimit);
    const Bytes sealed = Encrypt(writer, Pattern(700));

    auto reader = CheapCrypto(u"pw");
    reader->RequireOneReadingKey();
    // Nothing read yet: writing keeps its own salt and limits.
    reader->WriteWithReadingKey();
    const Bytes own = Encrypt(*reader, Pattern(10));
    // The last 24 header bytes are the stream header, new for each file, so the first 44 are
    // compared: 68 - 24.
    EXPECT_NE(Bytes(own.begin(), own.begin() + kHeaderSize - 24), Bytes(sealed.begin(), sealed.begin() + kHeaderSize - 24));

    auto bound = CheapCrypto(u"pw");
    bound->RequireOneReadingKey();
    EXPECT_EQ(Decrypt(*bound, sealed), Pattern(700));
    const uint64_t before = CktCrypto::GetDerivationCount();
    bound->WriteWithReadingKey();
    const Bytes written = Encrypt(*bound, Pattern(900, 3));
    // Encrypting derived nothing, so the key obtained while reading was used again.
    EXPECT_EQ(CktCrypto::GetDerivationCount(), before);
    // Magic, version, limits and salt as read; the stream header is new.
    EXPECT_EQ(Bytes(written.begin(), written.begin() + kHeaderSize - 24),
              Bytes(sealed.begin(), sealed.begin() + kHeaderSize - 24));
    EXPECT_NE(Bytes(written.begin() + kHeaderSize - 24, written.begin() + kHeaderSize),
              Bytes(sealed.begin() + kHeaderSize - 24, sealed.begin() + kHeaderSize));
    // Read back under the one key, as the parts of a document are.
    EXPECT_EQ(Decrypt(*bound, written), Pattern(900, 3));
}

// Covers the whole header and samples the rest, with every position near chunk edges and the end.
// A set is used because the ranges overlap.
TEST(CktCryptoFile, AnyFlippedByteFailsToDecrypt)
{
    auto crypto = CheapCrypto(u"secret");
    const Bytes plain = Pattern(2 * kChunk + 500);
    const Bytes sealed = Encrypt(*crypto, plain);
    std::set<size_t> positions;
    for (size_t i = 0; i < kHeaderSize + 4; ++i)
        positions.insert(i);
    for (size_t i = kHeaderSize; i < sealed.size(); i += 4099)
        positions.insert(i);
    const size_t sealedChunk = kChunk + kChunkOverhead;
    // The two edges lie at 68 + 65553 = 65621 and 131174. Twenty bytes on either side take in the
    // 17 added bytes of the neighbouring chunks, whichever end of a chunk they are at.
    for (size_t boundary : {kHeaderSize + sealedChunk, kHeaderSize + 2 * sealedChunk})
        for (size_t i = boundary - 20; i < boundary + 20; ++i)
            positions.insert(i);
    for (size_t i = sealed.size() - 20; i < sealed.size(); ++i)
        positions.insert(i);
    for (size_t position : positions) {
        SCOPED_TRACE(position);
        Bytes damaged = sealed;
        // Flipping a bit changes the byte whatever its value, which storing a fixed value would
        // not ensure.
        damaged[position] ^= 0x04;
        ExpectDecryptFails(*crypto, damaged, plain);
    }
}

TEST(CktCryptoFile, TruncatedOrExtendedDataFailsToDecrypt)
{
    auto crypto = CheapCrypto(u"secret");
    const Bytes plain = Pattern(2 * kChunk + 500);
    const Bytes sealed = Encrypt(*crypto, plain);
    const size_t sealedChunk = kChunk + kChunkOverhead;
    // Cuts at the chunk edges leave just intact chunks, so the missing end mark alone gives them
    // away. The one ending in + 16 leaves a last piece one byte short of the 17 that even an empty
    // chunk takes.
    const size_t lengths[] = {0, 10, kHeaderSize - 1, kHeaderSize, kHeaderSize + 5, kHeaderSize + sealedChunk,
                              kHeaderSize + 2 * sealedChunk, kHeaderSize + 2 * sealedChunk + 16, sealed.size() - 1};
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        ExpectDecryptFails(*crypto, Bytes(sealed.begin(), sealed.begin() + length), plain);
    }
    // Data after the end-marked chunk must be refused too, not ignored.
    Bytes extended = sealed;
    extended.push_back(0);
    ExpectDecryptFails(*crypto, extended, plain);
    // Chunks in another order, or one left out, do not authenticate.
    Bytes swapped(sealed.begin(), sealed.begin() + kHeaderSize);
    swapped.insert(swapped.end(), sealed.begin() + kHeaderSize + sealedChunk, sealed.begin() + kHeaderSize + 2 * sealedChunk);
    swapped.insert(swapped.end(), sealed.begin() + kHeaderSize, sealed.begin() + kHeaderSize + sealedChunk);
    swapped.insert(swapped.end(), sealed.begin() + kHeaderSize + 2 * sealedChunk, sealed.end());
    ExpectDecryptFails(*crypto, swapped, plain);
    // Drops the first chunk, so the stream begins with the second one.
    Bytes skipped(sealed.begin(), sealed.begin() + kHeaderSize);
    skipped.insert(skipped.end(), sealed.begin() + kHeaderSize + sealedChunk, sealed.end());
    ExpectDecryptFails(*crypto, skipped, plain);
}

TEST(CktCryptoFile, AFileNeverClosedDoesNotDecrypt)
{
    auto crypto = CheapCrypto(u"secret");
    const Bytes plain = Pattern(kChunk + 9);
    CMemFile target;
    {
        CktCryptoFile file(1, crypto.get(), &target, true);
        file.Write(plain.data(), static_cast<unsigned>(plain.size()));
    }
    ExpectDecryptFails(*crypto, Contents(target), plain);
}

TEST(CktCryptoFile, HeaderLimitsOutOfRangeAreRefusedBeforeDerivingAKey)
{
    auto crypto = CheapCrypto(u"secret");
    const Bytes plain = Pattern(10);
    const Bytes sealed = Encrypt(*crypto, plain);
    struct Case {
        uint64_t ops;
        uint64_t mem;
    };
    // An unchecked pass count of four billion would not finish, and a terabyte could not be had.
    const Case cases[] = {{0xFFFFFFFFu, CktCrypto::MinMemLimit},
                          {CktCrypto::MaxOpsLimit + 1, CktCrypto::MinMemLimit},
                          {CktCrypto::MinOpsLimit, uint64_t(1) << 40},
                          {CktCrypto::MinOpsLimit, CktCrypto::MaxMemLimit + 1},
                          {0, CktCrypto::MinMemLimit},
                          {CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit - 1}};
    for (const Case& c : cases) {
        Bytes crafted = sealed;
        PutU64(crafted, kOpsOffset, c.ops);
        PutU64(crafted, kMemOffset, c.mem);
        CMemFile source;
        Fill(source, crafted);
        CktCryptoFile file(0, crypto.get(), &source, true);
        try {
            file.Test();
            ADD_FAILURE() << "limits accepted: " << c.ops << " " << c.mem;
        } catch (CktCryptoException& e) {
            EXPECT_EQ(e.m_mode, 0);
            // A wrong key also throws in mode 0, so the message is what shows that the limits
            // caused the refusal.
            EXPECT_NE(std::strstr(e.m_message, "limits"), nullptr) << e.m_message;
        }
    }
}

TEST(CktCryptoFile, DataInAnotherFormatIsRefused)
{
    auto crypto = CheapCrypto(u"secret");
    // The padding brings the text to 127 bytes, more than the 85 of the smallest sealed file, so
    // it cannot be refused merely for being short.
    const std::string text = "<?xml version=\"1.0\"?><Map/>" + std::string(100, ' ');
    const Bytes plainXml(text.begin(), text.end());
    for (bool zipEncrypted : {true, false}) {
        CMemFile source;
        Fill(source, plainXml);
        CktCryptoFile file(0, crypto.get(), &source, zipEncrypted);
        EXPECT_THROW(file.Test(), CktCryptoException);
    }
    Bytes out;
    EXPECT_THROW(DecryptInto(*crypto, plainXml, out, 4096, false), CktCryptoException);
    EXPECT_TRUE(out.empty());
}

// Sealing twice with one object keeps the salt but starts a new stream; a second object brings its
// own salt as well. Both must change the output, while the password alone is enough to read it.
TEST(CktCryptoFile, EncryptingTwiceGivesDifferentBytes)
{
    const Bytes plain = Pattern(5000);
    auto first = CheapCrypto(u"secret");
    auto second = CheapCrypto(u"secret");
    const Bytes a = Encrypt(*first, plain);
    const Bytes b = Encrypt(*first, plain);
    const Bytes c = Encrypt(*second, plain);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    // Another object made from the same password reads them all.
    EXPECT_EQ(Decrypt(*second, a), plain);
    EXPECT_EQ(Decrypt(*second, b), plain);
    EXPECT_EQ(Decrypt(*first, c), plain);
    // The first 32 plain bytes serve as a marker that must not turn up anywhere in the sealed
    // data.
    const std::string marker(plain.begin(), plain.begin() + 32);
    EXPECT_EQ(std::string(a.begin(), a.end()).find(marker), std::string::npos);
}

// Read and Write on the wrong kind of file report the mode they would have needed, 0 and 1. Test
// and a backward seek on a writer report the writer's own mode, 1.
TEST(CktCryptoFile, MisuseThrowsWithTheFailingMode)
{
    auto crypto = CheapCrypto(u"secret");
    CMemFile memory;
    EXPECT_THROW(CktCryptoFile(2, crypto.get(), &memory, true), CktCryptoException);
    EXPECT_THROW(CktCryptoFile(0, nullptr, &memory, true), CktCryptoException);
    EXPECT_THROW(CktCryptoFile(1, crypto.get(), nullptr, true), CktCryptoException);

    unsigned char byte = 'x';
    CktCryptoFile writer(1, crypto.get(), &memory, true);
    // Open is refused with a false result, not an exception, and the writer stays usable.
    EXPECT_FALSE(writer.Open(u"/tmp/anything", CFile::modeRead));
    try {
        writer.Read(&byte, 1);
        ADD_FAILURE();
    } catch (CktCryptoException& e) {
        EXPECT_EQ(e.m_mode, 0);
    }
    try {
        writer.Test();
        ADD_FAILURE();
    } catch (CktCryptoException& e) {
        EXPECT_EQ(e.m_mode, 1);
    }
    writer.Write(&byte, 1);
    // A seek that does not move is allowed on a writer and tells the position; going back to the
    // start is not.
    EXPECT_EQ(writer.Seek(0, CFile::current), 1u);
    try {
        writer.SeekToBegin();
        ADD_FAILURE();
    } catch (CktCryptoException& e) {
        EXPECT_EQ(e.m_mode, 1);
    }
    writer.Close();
    // A second Close does nothing, whereas a Write after it throws.
    writer.Close();
    EXPECT_THROW(writer.Write(&byte, 1), CktCryptoException);
    // Exactly one byte comes back, so the refused calls and the second Close left no trace in the
    // file.
    EXPECT_EQ(Decrypt(*crypto, Contents(memory)), Bytes{'x'});

    CMemFile source;
    Fill(source, Contents(memory));
    CktCryptoFile reader(0, crypto.get(), &source, true);
    try {
        reader.Write(&byte, 1);
        ADD_FAILURE();
    } catch (CktCryptoException& e) {
        EXPECT_EQ(e.m_mode, 1);
    }
    reader.Close();
    EXPECT_THROW(reader.Read(&byte, 1), CktCryptoException);
}

// Runtime type checks see the file as a CFile while its own class stays distinct, and the mode and
// zip flag are reported as they were passed in.
TEST(CktCryptoFile, IsAFileOfItsOwnRuntimeClass)
{
    auto crypto = CheapCrypto(u"secret");
    CMemFile memory;
    CktCryptoFile file(1, crypto.get(), &memory, false);
    EXPECT_TRUE(file.IsKindOf(CFile::GetThisClass()));
    EXPECT_EQ(file.GetRuntimeClass(), CktCryptoFile::GetThisClass());
    EXPECT_EQ(file.GetMode(), 1);
    EXPECT_FALSE(file.IsZipEncrypted());
}

}  // namespace
