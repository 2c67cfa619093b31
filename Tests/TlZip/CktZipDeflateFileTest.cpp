/*
 * Exercises deflated and stored zip entries from both sides: writing, saving, loading, reading and
 * closing. Several tests send an archive in memory through SaveArchive and LoadArchive and then
 * read the entry back; LoadedWith bundles that trip. Inputs the writer would not produce come from
 * ZipTest::RawEntry and BuildRawArchive instead. Expected failures are seen as the code of the
 * exception thrown, which ZipCode turns into a number. Entries go with their archive, so a
 * CktZipFile pointer is good only while that archive lives.
 */
#include "CktZipDeflateFile.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipException.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipMemoryFile.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using ZipTest::Bytes;

namespace {

// The code of the CktZipException that action throws; -1 when it throws none.
template <typename Action>
int ZipCode(Action action)
{
    // Only CktZipException becomes a code. Any other exception leaves ZipCode and fails the test
    // through gtest, so a wrong exception type cannot pass for an expected code.
    try {
        action();
    } catch (CktZipException& exception) {
        return exception.m_code;
    }
    return -1;
}

// An archive with one deflated entry "data" holding content, saved and loaded again.
std::unique_ptr<CktZipArchive> LoadedWith(const Bytes& content, uint16_t flags = 0)
{
    // The archive hands flags on to its entry's header, which is how a test picks the compression
    // level.
    CktZipArchive written(CString(), flags, 4096, 4096);
    CktZipFile* entry = written.AddFile(_T("data"), CString(), 0, 0, 0, nullptr);
    ZipTest::WriteAll(entry, content);
    // Closing ends the deflate stream and settles the sizes and the CRC before the archive is
    // saved.
    entry->Close();
    std::unique_ptr<CktZipArchive> loaded(new CktZipArchive(4096));
    // The loaded archive has to hold its own data, since both the saved bytes and written are gone
    // when this function returns.
    ZipTest::LoadArchive(*loaded, ZipTest::SaveArchive(written));
    return loaded;
}

}  // namespace

TEST(CktZipDeflateFileTest, EmptyEntryIsTheEmptyRawStream)
{
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    CktZipFile* entry = archive.AddFile(_T("empty"), CString(), 0, 0, 0, nullptr);
    // A write of zero bytes may pass a null pointer, and it leaves the entry open.
    entry->Write(nullptr, 0);
    EXPECT_FALSE(entry->IsClosed());
    entry->Close();
    EXPECT_TRUE(entry->IsClosed());
    // Even no data makes a complete deflate stream: the final-block bit 1, the block type 01 for
    // fixed codes and the seven zero bits of the end-of-block code. Packed from the lowest bit up,
    // these 10 bits give 0x03 and then 0x00.
    EXPECT_EQ(ZipTest::Content(*entry->GetData()), Bytes({0x03, 0x00}));
    EXPECT_EQ(entry->GetLocalFileHeaderRecord()->m_crc, 0u);
    EXPECT_EQ(entry->GetLocalFileHeaderRecord()->m_uncompressedSize, 0u);
    EXPECT_EQ(entry->GetDirectoryFileHeaderRecord()->m_compressedSize, 2u);
    // The length counts uncompressed bytes, so it is 0 although two bytes are stored.
    EXPECT_EQ(entry->GetLength(), 0u);

    CktZipArchive loaded(4096);
    ZipTest::LoadArchive(loaded, ZipTest::SaveArchive(archive));
    CktZipFile* read = loaded.FindFile(_T("empty"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(ZipTest::ReadAll(read).empty());
    read->Close();
}

TEST(CktZipDeflateFileTest, EveryLevelFlagGivesBackTheSameBytes)
{
    const Bytes content = ZipTest::MixedData(300000, 11);
    // Bits 1 and 2 of the flags carry the level: 2 asks for level 9, 4 for level 2 and 6 for level
    // 1. With both bits clear the result is -1, the number zlib takes for its default level.
    EXPECT_EQ(CktZipDeflateFile::LevelFromFlags(0), -1);
    EXPECT_EQ(CktZipDeflateFile::LevelFromFlags(2), 9);
    EXPECT_EQ(CktZipDeflateFile::LevelFromFlags(4), 2);
    EXPECT_EQ(CktZipDeflateFile::LevelFromFlags(6), 1);
    std::vector<uint32_t> sizes;
    for (uint16_t flags : {0, 2, 4, 6}) {
        std::unique_ptr<CktZipArchive> loaded = LoadedWith(content, flags);
        CktZipFile* entry = loaded->FindFile(_T("data"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetLocalFileHeaderRecord()->m_flags, flags);
        EXPECT_EQ(ZipTest::ReadAll(entry), content) << flags;
        EXPECT_NO_THROW(entry->Close());
        // Sizes are gathered in the order of the flags list, so sizes[0] is the default level,
        // sizes[1] level 9 and sizes[3] level 1. Reordering the list breaks the comparisons after
        // the loop.
        sizes.push_back(entry->GetLocalFileHeaderRecord()->m_compressedSize);
    }
    EXPECT_LE(sizes[1], sizes[3]);  // level 9 is no larger than level 1
    EXPECT_LT(sizes[0], sizes[3]);
}

TEST(CktZipDeflateFileTest, SeveralEntriesWrittenAtOnceWithFlushes)
{
    CktZipArchive archive(CString(), 0, 1024, 1024);
    const Bytes a = ZipTest::MixedData(50000, 1);
    const Bytes b = ZipTest::MixedData(70000, 2);
    CktZipFile* first = archive.AddFile(_T("a"), CString(), 0, 0, 0, nullptr);
    CktZipFile* second = archive.AddFile(_T("b"), CString(), 0, 0, 0, nullptr);
    // Ten rounds of 7000 bytes cover b. Entry a gets eight writes, the last one at 49000 with only
    // 1000 bytes.
    for (size_t at = 0; at < b.size(); at += 7000) {
        if (at < a.size())
            first->Write(a.data() + at, static_cast<unsigned>(std::min<size_t>(7000, a.size() - at)));
        second->Write(b.data() + at, static_cast<unsigned>(std::min<size_t>(7000, b.size() - at)));
        // True at 0, 21000, 42000 and 63000. By the last of these a has no more data to write, but
        // the 1000 bytes written at 49000 have not been flushed yet.
        if (at % 21000 == 0) {
            first->Flush();
            first->Flush();  // nothing written since: nothing to do
        }
    }
    // The entry added last is closed first; finishing it must not finish the other one, which is
    // still open.
    second->Close();
    EXPECT_FALSE(first->IsClosed());
    first->Close();

    CktZipArchive loaded(1024);
    ZipTest::LoadArchive(loaded, ZipTest::SaveArchive(archive));
    CktZipFile* readA = loaded.FindFile(_T("a"));
    CktZipFile* readB = loaded.FindFile(_T("b"));
    ASSERT_TRUE(readA && readB);
    // Read both at once, interleaved.
    Bytes gotA, gotB;
    unsigned char buffer[3000];
    for (;;) {
        // The shorter entry ends first and must go on returning 0 while the other is still being
        // read. With full chunks a needs 17 reads for its data and b needs 24.
        const unsigned ga = readA->Read(buffer, sizeof buffer);
        gotA.insert(gotA.end(), buffer, buffer + ga);
        const unsigned gb = readB->Read(buffer, sizeof buffer);
        gotB.insert(gotB.end(), buffer, buffer + gb);
        if (ga == 0 && gb == 0)
            break;
    }
    EXPECT_EQ(gotA, a);
    EXPECT_EQ(gotB, b);
    EXPECT_NO_THROW(readA->Close());
    EXPECT_NO_THROW(readB->Close());
}

TEST(CktZipDeflateFileTest, OneByteReadsMatchOneLargeRead)
{
    const Bytes content = ZipTest::MixedData(20000, 5);
    std::unique_ptr<CktZipArchive> loaded = LoadedWith(content);
    CktZipFile* entry = loaded->FindFile(_T("data"));
    // Inflating has to keep its state between calls even when each call has room for a single
    // byte.
    EXPECT_EQ(ZipTest::ReadAll(entry, 1), content);
    // The position is reported as 0 even after 20000 bytes were read, so it cannot be used to
    // follow progress.
    EXPECT_EQ(entry->GetPosition(), 0u);
    EXPECT_NO_THROW(entry->Close());

    loaded = LoadedWith(content);
    // Assigning to loaded destroyed the earlier archive together with its entry, so the pointer
    // must be fetched again.
    entry = loaded->FindFile(_T("data"));
    // The buffer has 10 bytes more than the content: Read must return the short count of 20000
    // instead of failing.
    Bytes whole(content.size() + 10);
    EXPECT_EQ(entry->Read(whole.data(), static_cast<unsigned>(whole.size())), content.size());
    whole.resize(content.size());
    EXPECT_EQ(whole, content);
    EXPECT_NO_THROW(entry->Close());
}

TEST(CktZipDeflateFileTest, RewindDuringReadingAndCrcCheckAtClose)
{
    const Bytes content = ZipTest::MixedData(40000, 8);
    std::unique_ptr<CktZipArchive> loaded = LoadedWith(content);
    CktZipFile* entry = loaded->FindFile(_T("data"));
    Bytes half(20000);
    ASSERT_EQ(entry->Read(half.data(), 20000), 20000u);
    // Going back to the start restarts inflating, so the next full read returns all 40000 bytes
    // and not just the second half. Further down the same is done once the end has been reached.
    EXPECT_EQ(entry->Seek(0, CFile::begin), 0u);
    EXPECT_EQ(ZipTest::ReadAll(entry, 777), content);
    entry->SeekToBegin();
    EXPECT_EQ(ZipTest::ReadAll(entry), content);
    EXPECT_NO_THROW(entry->Close());

    // A CRC that differs from the data shows at Close after a full read, not after a partial one.
    loaded = LoadedWith(content);
    entry = loaded->FindFile(_T("data"));
    // Both headers get the same change and still agree with each other, so the mismatch can only
    // be found by comparing with the inflated data.
    entry->GetLocalFileHeaderRecord()->m_crc ^= 1;
    entry->GetDirectoryFileHeaderRecord()->m_crc ^= 1;
    ASSERT_EQ(entry->Read(half.data(), 20000), 20000u);
    entry->Seek(100, CFile::begin);  // ignored
    // Reading goes on at byte 20000, so all the content passes through the CRC and Close can judge
    // it.
    ZipTest::ReadAll(entry);
    EXPECT_EQ(ZipCode([&] { entry->Close(); }), CktZipException::crcError);
    // Close throws, yet it leaves the entry closed.
    EXPECT_TRUE(entry->IsClosed());

    loaded = LoadedWith(content);
    entry = loaded->FindFile(_T("data"));
    entry->GetLocalFileHeaderRecord()->m_crc ^= 1;
    entry->GetDirectoryFileHeaderRecord()->m_crc ^= 1;
    ASSERT_EQ(entry->Read(half.data(), 20000), 20000u);
    // The CRC covers the whole content, so after 20000 of 40000 bytes there is nothing to compare
    // and Close stays quiet.
    EXPECT_NO_THROW(entry->Close());
}

TEST(CktZipDeflateFileTest, ClosedEntriesAreNotReadOrWrittenAgain)
{
    std::unique_ptr<CktZipArchive> loaded = LoadedWith(ZipTest::MixedData(1000, 1));
    CktZipFile* entry = loaded->FindFile(_T("data"));
    unsigned char buffer[10];
    ASSERT_EQ(entry->Read(buffer, 10), 10u);
    entry->Close();
    EXPECT_TRUE(entry->IsClosed());
    EXPECT_EQ(ZipCode([&] { entry->Read(buffer, 10); }), CktZipException::streamError);
    // Closing twice is harmless, unlike reading or writing after Close.
    EXPECT_NO_THROW(entry->Close());

    CktZipArchive archive(CString(), 0, 1024, 1024);
    CktZipFile* written = archive.AddFile(_T("x"), CString(), 0, 0, 0, nullptr);
    written->Write("abc", 3);
    written->Close();
    EXPECT_EQ(ZipCode([&] { written->Write("abc", 3); }), CktZipException::streamError);
    // A written entry keeps its length after Close, whereas the stored entry read in
    // StoredEntriesAreCheckedToo reports 0 by then.
    EXPECT_EQ(written->GetLength(), 3u);
    written->Abort();
}

TEST(CktZipDeflateFileTest, CorruptCompressedDataFailsWithACode)
{
    const Bytes content = ZipTest::MixedData(30000, 4);
    int failures = 0;
    for (size_t at : {size_t(0), size_t(1), size_t(50), size_t(500), size_t(2000), size_t(4000)}) {
        std::unique_ptr<CktZipArchive> loaded = LoadedWith(content);
        CktZipFile* entry = loaded->FindFile(_T("data"));
        CMemFile* data = entry->GetData();
        ASSERT_LT(at, data->GetLength());
        // XOR with a nonzero value changes the byte whatever it held. Only the loaded data is
        // altered, before the first Read, so the headers still describe the intact content.
        data->m_pBuffer[at] ^= 0x55;
        // Damage may break the stream during ReadAll, or inflate to wrong bytes that show only in
        // the CRC check at Close. Both calls therefore run in one action.
        const int code = ZipCode([&] {
            ZipTest::ReadAll(entry);
            entry->Close();
        });
        if (code != -1) {
            ++failures;
            EXPECT_TRUE(code == CktZipException::dataError || code == CktZipException::crcError ||
                        code == CktZipException::bufferError)
                << at << " " << code;
        }
    }
    // Damage at all six offsets has to be noticed. MixedData gives the same bytes on each run, so
    // the count does not vary by chance.
    EXPECT_EQ(failures, 6);
}

TEST(CktZipDeflateFileTest, InflatedSizeMustMatchTheDeclaredSize)
{
    const Bytes content = ZipTest::MixedData(100000, 9);
    for (int64_t delta : {-1, 1, -50000}) {
        ZipTest::RawEntry entry = ZipTest::RawEntry::Deflated("data", content);
        // The sum is unsigned, so adding -1 wraps round to 99999; the other deltas give 100001 and
        // 50000.
        entry.uncompressedSize = static_cast<uint32_t>(content.size() + delta);
        CktZipArchive loaded(4096);
        ZipTest::LoadArchive(loaded, ZipTest::BuildRawArchive({entry}));
        CktZipFile* file = loaded.FindFile(_T("data"));
        ASSERT_NE(file, nullptr);
        // With 50000 declared, the chunk of 65536 offers more room than the entry claims to need,
        // so the surplus must be noticed even then.
        EXPECT_EQ(ZipCode([&] { ZipTest::ReadAll(file, 65536); }), CktZipException::dataError) << delta;
    }
}

TEST(CktZipDeflateFileTest, TruncatedStreamReportsBufferError)
{
    const Bytes content = ZipTest::MixedData(100000, 9);
    ZipTest::RawEntry entry = ZipTest::RawEntry::Deflated("data", content);
    entry.data.resize(entry.data.size() / 2);
    // The compressed size follows the cut, which keeps the archive itself well formed. What
    // remains is a deflate stream that stops too early, reported as bufferError and not as
    // dataError.
    entry.compressedSize = static_cast<uint32_t>(entry.data.size());
    CktZipArchive loaded(4096);
    ZipTest::LoadArchive(loaded, ZipTest::BuildRawArchive({entry}));
    CktZipFile* file = loaded.FindFile(_T("data"));
    EXPECT_EQ(ZipCode([&] { ZipTest::ReadAll(file); }), CktZipException::bufferError);
}

TEST(CktZipDeflateFileTest, StoredEntriesAreCheckedToo)
{
    const Bytes content = ZipTest::ToBytes("stored bytes of a part");
    {
        CktZipArchive loaded(4096);
        ZipTest::LoadArchive(loaded, ZipTest::BuildRawArchive({ZipTest::RawEntry::Stored("s", content)}));
        CktZipFile* file = loaded.FindFile(_T("s"));
        EXPECT_EQ(file->GetLength(), content.size());
        // The 22 bytes arrive as four chunks of 5 and one of 2.
        EXPECT_EQ(ZipTest::ReadAll(file, 5), content);
        EXPECT_NO_THROW(file->Close());
        EXPECT_TRUE(file->IsClosed());
        EXPECT_EQ(file->GetLength(), 0u);  // the data went with Close
    }
    {
        // Same wrong CRC in both headers: only the data tells.
        ZipTest::RawEntry entry = ZipTest::RawEntry::Stored("s", content);
        entry.crc ^= 0x100;
        CktZipArchive loaded(4096);
        ZipTest::LoadArchive(loaded, ZipTest::BuildRawArchive({entry}));
        CktZipFile* file = loaded.FindFile(_T("s"));
        EXPECT_EQ(ZipTest::ReadAll(file), content);
        EXPECT_EQ(ZipCode([&] { file->Close(); }), CktZipException::crcError);
    }
    {
        // A stored entry whose sizes disagree.
        ZipTest::RawEntry entry = ZipTest::RawEntry::Stored("s", content);
        // The entry holds 22 bytes but declares 5. Without compression the two sizes have to be
        // equal.
        entry.uncompressedSize = 5;
        CktZipArchive loaded(4096);
        ZipTest::LoadArchive(loaded, ZipTest::BuildRawArchive({entry}));
        CktZipFile* file = loaded.FindFile(_T("s"));
        EXPECT_EQ(ZipCode([&] { ZipTest::ReadAll(file); }), CktZipException::dataError);
    }
}

TEST(CktZipDeflateFileTest, UnclosedEntriesAreFinishedByTheirArchive)
{
    // Written and read entries left open are closed when the archive goes (checked under ASan).
    CktZipArchive archive(CString(), 0, 1024, 1024);
    // Nothing is expected by a macro here: the test passes when both archives are destroyed
    // without a crash. The loaded one goes first, its entry stopped 100 bytes into 5000.
    archive.AddFile(_T("open"), CString(), 0, 0, 0, nullptr)->Write("data", 4);
    archive.AddFolder(_T("folder/"), CString(), 0, 0);
    std::unique_ptr<CktZipArchive> loaded = LoadedWith(ZipTest::MixedData(5000, 1));
    unsigned char buffer[100];
    loaded->FindFile(_T("data"))->Read(buffer, 100);
}
