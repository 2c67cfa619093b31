// Hostile documents and hostile file systems met by the document storage: archive bombs, parts a
// protected document's key cannot read, files that cannot be opened or written, links, locks
// held by other programs.
#include "ApplicationTestSupport.h"
#include "CFileException.h"
#include "CktCrypto.h"
#include "CktCryptoFile.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CMemFile.h"
#include "StorageTestSupport.h"

#include <Carbon/Files.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

namespace {

// One entry of an archive as it lies in the file: its compressed bytes and header values.
struct HostileEntry {
    // The bytes exactly as stored, whose length becomes the compressed size in the headers; crc
    // and size describe the inflated content instead, and nothing here checks that they agree.
    std::string data;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t size = 0;
    std::string extra;
};

// Appends the lowest bytes first, as ZIP wants them: 0x04034B50 in 4 bytes becomes 50 4B 03 04.
// Bits above the given number of bytes are dropped.
void HostilePut(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// The reverse of HostilePut, starting from the highest byte: 14 00 gives 0, then 0x14, so 20. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended, and at() throws when
// the range runs past the end.
uint32_t HostileGet(const std::string& in, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in.at(at + static_cast<size_t>(i)));
    return value;
}

// Writes each entry's local header and data to out while collecting the central directory beside
// it, then appends the directory and the end record. Entries come in name order, and the values
// are written as given, so an archive can be built without inflating or compressing anything.
std::string HostileArchive(const std::map<std::string, HostileEntry>& entries)
{
    std::string out;
    std::string central;
    for (const auto& [name, entry] : entries) {
        // Taken before the local header is written, because the central record has to point at the
        // start of that header.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        // Both headers share the run of fields from the needed version to the extra length, so one
        // loop writes them. The central record adds the creating version before that run and its
        // own fields after it.
        for (std::string* header : {&out, &central}) {
            const bool local = header == &out;
            HostilePut(*header, local ? 0x04034B50 : 0x02014B50, 4);
            if (!local)
                HostilePut(*header, 20, 2);
            HostilePut(*header, 20, 2);
            // No flag bits are set, so the sizes stand in the header itself and no data descriptor
            // follows the data.
            HostilePut(*header, 0, 2);
            HostilePut(*header, entry.method, 2);
            HostilePut(*header, 0, 4);
            HostilePut(*header, entry.crc, 4);
            HostilePut(*header, static_cast<uint32_t>(entry.data.size()), 4);
            HostilePut(*header, entry.size, 4);
            HostilePut(*header, static_cast<uint32_t>(name.size()), 2);
            // The extra field goes into the local header only; the central record therefore has to
            // give its length as 0.
            HostilePut(*header, local ? static_cast<uint32_t>(entry.extra.size()) : 0, 2);
            if (!local) {
                // Comment length, disk, internal and external attributes.
                HostilePut(*header, 0, 2);
                HostilePut(*header, 0, 2);
                HostilePut(*header, 0, 2);
                HostilePut(*header, 0, 4);
                HostilePut(*header, offset, 4);
            }
            *header += name;
            if (local)
                *header += entry.extra + entry.data;
        }
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    HostilePut(out, 0x06054B50, 4);
    // Two disk numbers of two bytes each, both 0. The entry count follows twice, for this disk and
    // for the whole archive.
    HostilePut(out, 0, 4);
    HostilePut(out, static_cast<uint32_t>(entries.size()), 2);
    HostilePut(out, static_cast<uint32_t>(entries.size()), 2);
    HostilePut(out, static_cast<uint32_t>(central.size()), 4);
    HostilePut(out, centralOffset, 4);
    HostilePut(out, 0, 2);
    return out;
}

// The entries of an archive file as they lie in it, nothing inflated.
std::map<std::string, HostileEntry> HostileEntries(const std::string& archive)
{
    std::map<std::string, HostileEntry> entries;
    // Local headers lie one after another from the start, and the other signature of the central
    // directory ends the walk. 30 is the fixed length of a local header, so the check keeps the
    // reads below inside the archive. The compressed size must stand in the local header, since it
    // is what leads to the next one.
    for (size_t at = 0; at + 30 <= archive.size() && HostileGet(archive, at, 4) == 0x04034B50;) {
        HostileEntry entry;
        entry.method = static_cast<uint16_t>(HostileGet(archive, at + 8, 2));
        entry.crc = HostileGet(archive, at + 14, 4);
        const uint32_t compressed = HostileGet(archive, at + 18, 4);
        entry.size = HostileGet(archive, at + 22, 4);
        const size_t nameLength = HostileGet(archive, at + 26, 2);
        const size_t extraLength = HostileGet(archive, at + 28, 2);
        const std::string name = archive.substr(at + 30, nameLength);
        entry.extra = archive.substr(at + 30 + nameLength, extraLength);
        entry.data = archive.substr(at + 30 + nameLength + extraLength, compressed);
        entries[name] = entry;
        // A header with a 12-byte name, no extra field and 100 bytes of data moves the position on
        // by 142.
        at += 30 + nameLength + extraLength + compressed;
    }
    return entries;
}

// Raw deflate of 1 GiB of zeros, about 1 MB: one compressed MiB repeated, each ending on a full
// flush, so that nothing of that size is ever compressed here.
HostileEntry HostileGigabyteOfZeros()
{
    constexpr uInt mebibyte = 1u << 20;
    const std::vector<Bytef> zeros(mebibyte, 0);
    z_stream stream{};
    // Negative window bits give raw deflate without a zlib header or trailer, which is the form
    // ZIP method 8 holds.
    EXPECT_EQ(Z_OK, deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY));
    auto next = [&](const Bytef* input, uInt length, int flush) {
        // The room covers the worst case plus some bytes for the flush marker, so that one deflate
        // call can take the whole input.
        std::vector<Bytef> out(deflateBound(&stream, length) + 64);
        stream.next_in = const_cast<Bytef*>(input);
        stream.avail_in = length;
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, flush);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    };
    // A full flush ends on a byte boundary and forgets the earlier input, so later pieces do not
    // refer back and can be repeated. The first piece is kept apart, as it need not equal the
    // others.
    const std::string first = next(zeros.data(), mebibyte, Z_FULL_FLUSH);
    const std::string second = next(zeros.data(), mebibyte, Z_FULL_FLUSH);
    // Proves that the stream has settled: if a third piece came out different, repeating the
    // second would not give what deflate itself produces.
    EXPECT_EQ(second, next(zeros.data(), mebibyte, Z_FULL_FLUSH));
    HostileEntry entry;
    entry.method = 8;
    entry.data = first;
    // Starts at 1 because the first piece is already in: 1 + 1023 pieces of 1 MiB make 1 GiB.
    for (int i = 1; i < 1024; ++i)
        entry.data += second;
    // Finishing without input adds only the final block, without which the stream would have no
    // end.
    entry.data += next(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    uLong crc = crc32(0, zeros.data(), mebibyte);
    // Joins the checksum with itself, doubling the length covered each time: ten rounds lead from
    // 1 MiB to 1 GiB without running over the zeros again.
    for (z_off_t length = mebibyte; length < (z_off_t(1) << 30); length *= 2)
        crc = crc32_combine(crc, crc, length);
    entry.crc = static_cast<uint32_t>(crc);
    entry.size = 1u << 30;
    return entry;
}

// The archive with the entries added, its own entries kept as they lie.
std::string HostileAddEntries(const std::string& archive, const std::map<std::string, HostileEntry>& added)
{
    // An added entry with the name of an existing one replaces it, since the map holds each name
    // once.
    std::map<std::string, HostileEntry> entries = HostileEntries(archive);
    for (const auto& [name, entry] : added)
        entries[name] = entry;
    return HostileArchive(entries);
}

// A stored entry of plain bytes.
HostileEntry HostileStored(const std::string& bytes)
{
    // The method stays 0, so the data is its own inflated form, and both the size and the CRC can
    // be taken straight from it.
    HostileEntry entry;
    entry.data = bytes;
    entry.size = static_cast<uint32_t>(bytes.size());
    entry.crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    return entry;
}

std::string HostileEncrypt(CktCrypto& crypto, const std::string& plain)
{
    CMemFile sealed;
    CktCryptoFile file(CktCryptoFile::encrypting, &crypto, &sealed, true);
    file.Write(plain.data(), static_cast<unsigned>(plain.size()));
    // Closed before the bytes are taken, so that whatever is written on closing is in them. The
    // memory file stays usable and is then read from its start.
    file.Close();
    sealed.SeekToBegin();
    std::string bytes(static_cast<size_t>(sealed.GetLength()), '\0');
    sealed.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

}  // namespace

using DocumentStorageHostileTest = StorageTest;

TEST_F(DocumentStorageHostileTest, PartsNothingRefersToAreCarriedCompressedAndNeverInflated)
{
    // A small map and three parts nothing refers to, each inflating to 1 GiB: about 3 MB.
    const std::string path = Path("Bomb.tlap");
    Delete(StoredMap(path));
    const HostileEntry bomb = HostileGigabyteOfZeros();
    WriteBytes(path, HostileAddEntries(ReadBytes(path), {{"bin/one.bin", bomb}, {"bin/two.bin", bomb}, {"bin/three.bin", bomb}}));
    // Makes sure that the file is small while its parts claim 3 GiB, so that carrying them is
    // cheap and inflating them is not.
    ASSERT_LT(ReadBytes(path).size(), 4000000u);

    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, path, false));
    EXPECT_EQ(3u, document->GetStorage()->GetBinaryPartCount());
    SetText(AddSubTopic(document), u"Third step");
    const std::string copy = Path("Copy.tlap");
    ASSERT_TRUE(Store(document, copy));
    // Stored twice over the same file: the first store must not use up the carried parts, or the
    // second would write them short.
    ASSERT_TRUE(Store(document, copy));

    // Written as they were read: the same compressed bytes, CRC and size.
    const std::map<std::string, HostileEntry> written = HostileEntries(ReadBytes(copy));
    for (const char* name : {"bin/one.bin", "bin/two.bin", "bin/three.bin"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(1u, written.count(name));
        // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of binary data,
        // as EXPECT_EQ would.
        EXPECT_TRUE(written.at(name).data == bomb.data);
        EXPECT_EQ(bomb.crc, written.at(name).crc);
        EXPECT_EQ(bomb.size, written.at(name).size);
    }
    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, copy, false));
    EXPECT_EQ(ContentOf(document), ContentOf(reopened));
}

TEST_F(DocumentStorageHostileTest, AProtectedDocumentOpensWithOneKeyDerivationAndCarriesItsPartsUnderThatKey)
{
    // A part nothing refers to, protected with the document by its first protected store.
    const std::string plain = Path("Plain.tlap");
    Delete(StoredMap(plain));
    // A store under a password has to encrypt this plain part, which gives the bytes that the
    // later copy is compared with.
    WriteBytes(plain, HostileAddEntries(ReadBytes(plain), {{"bin/FromANewerVersion", HostileStored("PART-BYTES")}}));
    CktDocument* source = EmptyDocument();
    ASSERT_TRUE(Open(source, plain, false));
    source->GetStorage()->SetPassword(CString(u"pw"));
    const std::string path = Path("Secret.tlap");
    ASSERT_TRUE(Store(source, path));
    const std::string part = HostileEntries(ReadBytes(path)).at("bin/FromANewerVersion").data;

    m_host.m_password = CString(u"pw");
    CktDocument* document = EmptyDocument();
    // The count belongs to the class and also includes derivations made by earlier steps, so only
    // differences are compared.
    uint64_t before = CktCrypto::GetDerivationCount();
    ASSERT_TRUE(Open(document, path, false));
    // The document and its part are both encrypted, yet share one derivation; a key derived for
    // each entry would give 2.
    EXPECT_EQ(1u, CktCrypto::GetDerivationCount() - before);
    EXPECT_EQ(1u, document->GetStorage()->GetBinaryPartCount());

    // Stores write under the key the document was read with: no derivation, the part as it was.
    before = CktCrypto::GetDerivationCount();
    const std::string copy = Path("Copy.tlap");
    ASSERT_TRUE(Store(document, copy));
    EXPECT_EQ(0u, CktCrypto::GetDerivationCount() - before);
    // Identical encrypted bytes show that the part was carried over as it lay and not encrypted
    // again.
    EXPECT_TRUE(part == HostileEntries(ReadBytes(copy)).at("bin/FromANewerVersion").data);
    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, copy, false));
    EXPECT_EQ(ContentOf(document), ContentOf(reopened));
}

TEST_F(DocumentStorageHostileTest, APartTheDocumentsKeyCannotReadFailsTheOpenWithAReport)
{
    const std::string path = Path("Secret.tlap");
    CktDocument* saved = StoredMap(Path("Plain.tlap"));
    saved->GetStorage()->SetPassword(CString(u"pw"));
    ASSERT_TRUE(Store(saved, path));
    const std::string original = ReadBytes(path);

    // The lowest limits are used, as the cases need a key that does not fit, not one that is
    // costly to derive.
    CktCrypto otherSalt(CString(u"pw"), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CktCrypto otherPassword(CString(u"not pw"), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"the same password under another salt", HostileEncrypt(otherSalt, "hidden")},
        {"another password", HostileEncrypt(otherPassword, "hidden")},
        {"plain bytes", "not encrypted at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the original archive, so it holds one bad part only. The
        // entry's own CRC and sizes are right, which leaves the encryption as the reason for the
        // failure.
        WriteBytes(path, HostileAddEntries(original, {{"bin/Unreadable.bin.zencr", HostileStored(c.bytes)}}));
        CktRecordingStorageHost host;
        host.m_password = CString(u"pw");
        CktDocument* document = EmptyDocument();
        EXPECT_FALSE(Open(document, path, false, &host));
        EXPECT_EQ((std::vector<std::string>{"crypto 0"}), host.Reports());
        EXPECT_EQ(nullptr, document->GetMap());
        // The failed open must not leave parts behind that a later store of this document would
        // write.
        EXPECT_EQ(0u, document->GetStorage()->GetBinaryPartCount());
    }
}

TEST_F(DocumentStorageHostileTest, AFileThatCannotBeOpenedOrWrittenIsReportedWithWhatHappened)
{
    const std::string folder = Path("folder");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    const std::string fifo = Path("Pipe.tlap");
    // A pipe opened for reading would normally wait for a writer, so it has to be refused as not
    // being a file, without hanging the test.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string unreadable = Path("Unreadable.tlap");
    Delete(StoredMap(unreadable));
    chmod(unreadable.c_str(), 0);
    // Permission bits do not stop root, so the cases that expect accessDenied are skipped for it.
    const bool root = geteuid() == 0;

    const struct {
        const char* path;
        int cause;
        long osError;
    } opens[] = {
        {"Missing.tlap", CFileException::fileNotFound, fnfErr},
        {"missing/Plan.tlap", CFileException::badPath, dirNFErr},
        {"folder", CFileException::badPath, notAFileErr},
        {"Pipe.tlap", CFileException::badPath, notAFileErr},
        {"Unreadable.tlap", CFileException::accessDenied, afpAccessDenied},
    };
    for (const auto& c : opens) {
        if (root && c.osError == afpAccessDenied)
            continue;
        // Taking the lock first must not change the outcome: cause, system error and path are the
        // same with and without it.
        for (bool lock : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (lock ? " with lock" : ""));
            CktRecordingStorageHost host;
            EXPECT_FALSE(Open(EmptyDocument(), Path(c.path), lock, &host));
            EXPECT_EQ((std::vector<std::string>{"file " + std::to_string(c.cause)}), host.Reports());
            EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(c.osError)}), host.m_osErrors);
            EXPECT_EQ((std::vector<std::string>{Path(c.path)}), host.m_paths);
        }
    }

    const std::string readOnly = Path("readonly");
    // The folder can be read and entered but not written, so no new file can be created in it.
    ASSERT_EQ(0, mkdir(readOnly.c_str(), 0500));
    const struct {
        std::string path;
        int cause;
        long osError;
    } stores[] = {
        {Path("missing/Plan.tlap"), CFileException::badPath, dirNFErr},
        {readOnly + "/Plan.tlap", CFileException::accessDenied, afpAccessDenied},
        {Path("Plan.tlap/Inside.tlap"), CFileException::badPath, dirNFErr},
    };
    CktDocument* document = NewDocument();
    // Makes Plan.tlap a plain file, so that the last path goes through something that is no folder
    // and gets the same error as a missing one.
    WriteBytes(Path("Plan.tlap"), "a file where a folder should be");
    for (const auto& c : stores) {
        if (root && c.osError == afpAccessDenied)
            continue;
        SCOPED_TRACE(c.path);
        CktRecordingStorageHost host;
        EXPECT_FALSE(Store(document, c.path, &host));
        EXPECT_EQ((std::vector<std::string>{"file " + std::to_string(c.cause)}), host.Reports());
        EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(c.osError)}), host.m_osErrors);
        EXPECT_EQ(0, host.m_depth);
    }
    // Gives back the permissions taken away above, so that the folder and the file can be used
    // again after the test.
    chmod(readOnly.c_str(), 0700);
    chmod(unreadable.c_str(), 0600);
}

TEST_F(DocumentStorageHostileTest, SavingThroughALinkReplacesTheFileItPointsToAndKeepsTheLink)
{
    const std::string elsewhere = MakeTestFolder("elsewhere");
    const std::string target = elsewhere + "/Real.tlap";
    Delete(StoredMap(target));
    // An unusual mode, so that the check after the stores can tell whether the replaced file kept
    // its permissions.
    chmod(target.c_str(), 0640);
    const std::string link = Path("Link.tlap");
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
    // A relative link to a link to a file that does not exist yet.
    const std::string dangling = Path("Dangling.tlap");
    // The relative target is resolved from the folder of the link, so this leads to Hop.tlap
    // beside it, and that link leads on to a file elsewhere that the store has to create.
    ASSERT_EQ(0, symlink("Hop.tlap", dangling.c_str()));
    ASSERT_EQ(0, symlink((elsewhere + "/New.tlap").c_str(), Path("Hop.tlap").c_str()));

    CktDocument* document = NewDocument();
    SetText(CentralTopic(document), u"Through the link");
    for (const std::string& saved : {link, dangling}) {
        SCOPED_TRACE(saved);
        ASSERT_TRUE(Store(document, saved));
        struct stat info;
        // lstat looks at the link itself. stat, used below for the mode, follows it to the file.
        ASSERT_EQ(0, lstat(saved.c_str(), &info));
        EXPECT_TRUE(S_ISLNK(info.st_mode));
    }
    struct stat info;
    ASSERT_EQ(0, stat(target.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 0777);
    for (const std::string& real : {target, elsewhere + "/New.tlap"}) {
        CktDocument* reopened = EmptyDocument();
        ASSERT_TRUE(Open(reopened, real, false));
        EXPECT_EQ(ContentOf(document), ContentOf(reopened));
    }
    // The three links are still the only names here, so no temporary or lock file was left beside
    // them.
    EXPECT_EQ((std::vector<std::string>{"Dangling.tlap", "Hop.tlap", "Link.tlap"}), FolderNames());
}

TEST_F(DocumentStorageHostileTest, ATargetAnotherProgramHoldsWithFlockIsInUse)
{
    const std::string path = Path("Held.tlap");
    CktDocument* stored = StoredMap(path);
    // The map that wrote the file, and the map opened from it, which keeps its own locked handle
    // on it: saving over the document's own file looks for other programs' locks too.
    CktDocument* opened = EmptyDocument();
    for (CktDocument* document : {stored, opened}) {
        SCOPED_TRACE(document == stored ? "stored" : "opened with its lock");
        if (document == opened) {
            ASSERT_TRUE(Open(opened, path, true));
        }
        const std::string before = ReadBytes(path);
        // Another open file description, as another program's.
        const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        // A shared lock is enough to refuse the store as well, so testing for exclusive locks only
        // would not do.
        for (int kind : {LOCK_EX, LOCK_SH}) {
            ASSERT_EQ(0, flock(other, kind));
            CktRecordingStorageHost host;
            EXPECT_FALSE(Store(document, path, &host));
            EXPECT_EQ((std::vector<std::string>{"file 11"}), host.Reports());
            EXPECT_EQ((std::vector<int32_t>{fBsyErr}), host.m_osErrors);
            // The refusal must come before the target is touched.
            EXPECT_EQ(before, ReadBytes(path));
            ASSERT_EQ(0, flock(other, LOCK_UN));
        }
        close(other);
        // With the other lock gone the same document can be stored, in the second round even while
        // it holds its own lock.
        EXPECT_TRUE(Store(document, path));
    }
    // Deleting the document ends its hold on the file, so the listing after it must show no lock
    // file.
    Delete(opened);
    EXPECT_EQ((std::vector<std::string>{"Held.tlap"}), FolderNames());
}

}  // namespace ThoughtLoomTest
