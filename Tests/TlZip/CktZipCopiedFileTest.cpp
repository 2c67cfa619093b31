/*
 * Checks how much inflating an archive's entries may do and how an entry is copied without
 * inflating it. Reading deflated entries charges a budget shared by the whole archive, and going
 * over it ends in memoryError. Copies carry the compressed bytes over unchanged, which is verified
 * by digging them out of the saved archive. A CktZipCopiedFile is read through the readers it
 * creates, and those charge the budget given to its constructor.
 */
#include "CktZipCopiedFile.h"
#include "CktZipException.h"
#include "CktZipInflateBudget.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using ZipTest::Bytes;

namespace {

// The error code of reading the entry to its end, or -1.
int ZipBudgetReadCode(CktZipFile* entry)
{
    // The content is dropped, as callers only want to know how the read ended; an exception of
    // another type passes through and fails the test.
    try {
        ZipTest::ReadAll(entry);
    } catch (const CktZipException& e) {
        return e.m_code;
    }
    return -1;
}

// Deflated at level 1, so that compressing again at another level would give other bytes.
Bytes ZipBudgetFastDeflate(const Bytes& data)
{
    CktZipArchive archive(CString(), 6, 4096, 4096);
    CktZipFile* entry = archive.AddFile(CString(u"x"), CString(), 0, 0, 0, nullptr);
    ZipTest::WriteAll(entry, data);
    // The entry must be closed before its data is taken, because a deflate stream is complete only
    // once it has been finished.
    entry->Close();
    return ZipTest::Content(*entry->GetData());
}

// The bytes an entry holds in a saved archive, after its local header.
Bytes ZipBudgetStoredBytes(const Bytes& archive, const std::string& name)
{
    // Hops from one local header to the next and stops at the first other signature, normally the
    // central directory. This relies on the compressed size in the local header being filled in.
    // For "bin/deflated", a 12-character name without an extra field, the data starts 30 + 12 = 42
    // bytes after the header.
    for (size_t at = 0; at + 30 <= archive.size();) {
        if (ZipTest::Get32(archive, at) != 0x04034B50)
            break;
        const uint32_t size = ZipTest::Get32(archive, at + 18);
        const uint16_t nameLength = ZipTest::Get16(archive, at + 26);
        const uint16_t extraLength = ZipTest::Get16(archive, at + 28);
        const size_t data = at + 30 + nameLength + extraLength;
        if (std::string(archive.begin() + at + 30, archive.begin() + at + 30 + nameLength) == name)
            return Bytes(archive.begin() + data, archive.begin() + data + size);
        at = data + size;
    }
    return Bytes();
}

}  // namespace

TEST(CktZipInflateBudgetTest, TheEntriesOfALoadedArchiveShareOneBudgetAndRereadingCountsAgain)
{
    const Bytes first = ZipTest::MixedData(40000, 1);
    const Bytes second = ZipTest::MixedData(40000, 2);
    const Bytes bytes = ZipTest::BuildRawArchive(
        {ZipTest::RawEntry::Deflated("a", first), ZipTest::RawEntry::Deflated("b", second),
         ZipTest::RawEntry::Stored("stored", Bytes(50000, 'x'))});

    CktZipArchive defaulted(CktZipArchive::DefaultBufferSize);
    EXPECT_EQ(CktZipArchive::DefaultInflateLimit, defaulted.GetInflateBudget()->GetLimit());

    // Each entry fits alone; together they do not.
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    // Entry a uses 40000 of the 60000, leaving 20000, which is too little for the 40000 bytes of
    // b. The 50000 stored bytes are still readable afterwards.
    archive.SetInflateLimit(60000);
    ZipTest::LoadArchive(archive, bytes);
    EXPECT_EQ(first, ZipTest::ReadAll(archive.FindFile(CString(u"a"))));
    EXPECT_EQ(CktZipException::memoryError, ZipBudgetReadCode(archive.FindFile(CString(u"b"))));
    // Stored data is not inflated: it costs no more than the file it came in.
    EXPECT_EQ(Bytes(50000, 'x'), ZipTest::ReadAll(archive.FindFile(CString(u"stored"))));

    // Reading an entry again inflates it again.
    CktZipArchive again(CktZipArchive::DefaultBufferSize);
    // Two full reads use 80000. The third gets through the remaining 20000 and then fails, so the
    // used amount ends exactly at the limit.
    again.SetInflateLimit(100000);
    ZipTest::LoadArchive(again, bytes);
    CktZipFile* entry = again.FindFile(CString(u"a"));
    EXPECT_EQ(first, ZipTest::ReadAll(entry));
    entry->SeekToBegin();
    EXPECT_EQ(first, ZipTest::ReadAll(entry));
    entry->SeekToBegin();
    EXPECT_EQ(CktZipException::memoryError, ZipBudgetReadCode(entry));
    EXPECT_EQ(100000u, again.GetInflateBudget()->GetUsed());
}

TEST(CktZipCopiedFileTest, ACopyIsWrittenWithItsCompressedBytesAsTheyWereAndReadOnRequest)
{
    const Bytes content = ZipTest::MixedData(30000, 3);
    ZipTest::RawEntry deflated = ZipTest::RawEntry::Deflated("bin/deflated", content);
    // Only the compressed form is swapped. The CRC and uncompressed size still describe the same
    // content, but the compressed size has to follow the new bytes.
    deflated.data = ZipBudgetFastDeflate(content);
    deflated.compressedSize = static_cast<uint32_t>(deflated.data.size());
    const Bytes stored(1000, 's');
    const Bytes source = ZipTest::BuildRawArchive(
        {deflated, ZipTest::RawEntry::Stored("bin/stored", stored), ZipTest::RawEntry::Stored("bin/empty", Bytes())});

    CktZipArchive loaded(CktZipArchive::DefaultBufferSize);
    ZipTest::LoadArchive(loaded, source);
    CktZipArchive written(CString(), 2, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    for (const char16_t* name : {u"bin/deflated", u"bin/stored", u"bin/empty"})
        written.AddFileCopy(*loaded.FindFile(CString(name)));
    const Bytes saved = ZipTest::SaveArchive(written);
    // Nothing was inflated to make the copies.
    EXPECT_EQ(0u, loaded.GetInflateBudget()->GetUsed());
    // Equal bytes prove that the entry was passed through, not inflated and deflated again.
    EXPECT_EQ(deflated.data, ZipBudgetStoredBytes(saved, "bin/deflated"));

    CktZipArchive reloaded(CktZipArchive::DefaultBufferSize);
    ZipTest::LoadArchive(reloaded, saved);
    EXPECT_EQ(content, ZipTest::ReadAll(reloaded.FindFile(CString(u"bin/deflated"))));
    EXPECT_EQ(stored, ZipTest::ReadAll(reloaded.FindFile(CString(u"bin/stored"))));
    EXPECT_EQ(Bytes(), ZipTest::ReadAll(reloaded.FindFile(CString(u"bin/empty"))));
    EXPECT_EQ(0u, reloaded.FindFile(CString(u"bin/empty"))->GetLength());

    // A kept copy outlives its archive; its readers charge the budget it was made with, and the
    // copy itself is never read.
    auto budget = std::make_shared<CktZipInflateBudget>(50000);
    std::unique_ptr<CktZipCopiedFile> kept;
    {
        CktZipArchive temporary(CktZipArchive::DefaultBufferSize);
        ZipTest::LoadArchive(temporary, source);
        // The archive is destroyed at the end of this block, so whatever the copy needs later it
        // must hold itself.
        kept = std::make_unique<CktZipCopiedFile>(*temporary.FindFile(CString(u"bin/deflated")), budget);
    }
    EXPECT_TRUE(kept->IsClosed());
    unsigned char byte = 0;
    EXPECT_THROW(kept->Read(&byte, 1), CktZipException);
    std::unique_ptr<CktZipFile> reader = kept->CreateReader();
    EXPECT_EQ(content, ZipTest::ReadAll(reader.get()));
    EXPECT_NO_THROW(reader->Close());
    EXPECT_EQ(30000u, budget->GetUsed());
    // The first reader used 30000 of 50000, so a second one runs out after 20000. The temporary
    // reader lives until the whole expression is done, which keeps the raw pointer valid during
    // the call.
    EXPECT_EQ(CktZipException::memoryError, ZipBudgetReadCode(kept->CreateReader().get()));
}
