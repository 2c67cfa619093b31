/*
 * Tests the ZIP archive classes from both sides: archives they write are loaded again, compared
 * byte by byte with the record layout and given to unzip, while archives from zip or built by hand
 * are loaded. SampleArchive supplies the written archive for the first three tests. RawEntry
 * describes a hand-built entry whose header fields can be set one by one, and BuildRawArchive
 * joins such entries into a file. LoadCode boils a load down to one number, so that the failure
 * cases fit into a table.
 */
#include "CFile.h"
#include "CFileException.h"
#include "CTime.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipDirectoryRecord.h"
#include "CktZipException.h"
#include "CktZipFolderFile.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipSignatureRecord.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>

using ZipTest::Bytes;
using ZipTest::Get16;
using ZipTest::Get32;

namespace {

// Gives -1 when the load succeeds. An exception of another type is not caught and fails the
// calling test.
int LoadCode(const Bytes& bytes)
{
    try {
        CktZipArchive archive(CktZipArchive::DefaultBufferSize);
        ZipTest::LoadArchive(archive, bytes);
    } catch (CktZipException& exception) {
        return exception.m_code;
    }
    return -1;
}

// Sets TZ for the test's life.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        // Copied, since the setenv below may invalidate the pointer from getenv.
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take over the changed TZ; the destructor does the same after
        // restoring it.
        tzset();
    }
    ~ScopedTimeZone()
    {
        // m_had tells a variable that was unset from one that was set to an empty string.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// The MS-DOS date of now at a fixed offset from GMT, worked out without the library.
uint16_t DosDateAtOffset(int offsetSeconds)
{
    // Shifting the clock first and then splitting it as GMT gives the local calendar fields
    // without using TZ.
    const time_t shifted = std::time(nullptr) + offsetSeconds;
    tm fields {};
    gmtime_r(&shifted, &fields);
    // Seven bits of years since 1980, four of month, five of day. For 15 June 2008: 28 << 9 is
    // 0x3800, 6 << 5 is 0xC0, and the day 0x0F makes 0x38CF.
    return static_cast<uint16_t>(((fields.tm_year + 1900 - 1980) << 9) | ((fields.tm_mon + 1) << 5) | fields.tm_mday);
}

// A written archive of the common kinds of entry.
struct SampleArchive {
    Bytes big = ZipTest::MixedData(200000, 21);
    Bytes small = ZipTest::ToBytes("<Document/>");
    // Copies small and big, so it must be declared after them. The folder that Save adds is not
    // listed here.
    std::map<std::string, Bytes> files {{"Document.xml", small}, {"bin/part1", big}, {"empty", Bytes()}};

    Bytes Save(uint16_t flags = 0)
    {
        CktZipArchive archive(CString(u"ThoughtLoom \u00E9dition"), flags, CktZipArchive::DefaultBufferSize,
                              CktZipArchive::DefaultGrowSize);
        // A well-formed extra field: a two-byte id, the data size 4 in little-endian order, then
        // four data bytes, eight bytes in total.
        const unsigned char block[] = {'S', 'V', 4, 0, 1, 2, 3, 4};
        CktZipFile* document = archive.AddFile(_T("Document.xml"), CString(), 1, 0, sizeof block, block);
        CktZipFile* part = archive.AddFile(_T("bin/part1"), _T("tlarch:part1"), 0, 0, 0, nullptr);
        CktZipFile* empty = archive.AddFile(_T("empty"), CString(u"comment \u2713"), 0, 0, 0, nullptr);
        // The name ends in a slash, the ZIP convention for a folder.
        archive.AddFolder(_T("bin/"), CString(), 0, 0)->Close();
        ZipTest::WriteAll(part, big);  // several entries open at once
        ZipTest::WriteAll(document, small);
        part->Close();
        document->Close();
        empty->Close();
        // Closing an entry does not take it out of the lookup by name.
        EXPECT_TRUE(archive.FindFile(_T("bin/part1")) == part);
        EXPECT_EQ(archive.FindFile(_T("bin/part2")), nullptr);
        return ZipTest::SaveArchive(archive);
    }
};

}  // namespace

TEST(CktZipArchiveTest, RoundTripOfFilesFoldersCommentsAndEmptyEntries)
{
    SampleArchive sample;
    // For deflate, bits 1 and 2 of the flags record the compression option. Values 0, 2 and 6 must
    // come back unchanged in the local headers.
    for (uint16_t flags : {0, 2, 6}) {
        const Bytes saved = sample.Save(flags);
        CktZipArchive loaded(CktZipArchive::DefaultBufferSize);
        ZipTest::LoadArchive(loaded, saved);
        // The three files and the folder "bin/".
        EXPECT_EQ(loaded.GetFileMap().GetCount(), 4u);
        EXPECT_TRUE(loaded.GetComment() == u"ThoughtLoom \u00E9dition");
        for (const auto& [name, content] : sample.files) {
            CktZipFile* entry = loaded.FindFile(CString(name.c_str()));
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(entry->GetLength(), content.size());
            EXPECT_TRUE(entry->GetFileName() == CString(name.c_str()));
            EXPECT_FALSE(entry->IsClosed());
            EXPECT_EQ(ZipTest::ReadAll(entry), content) << name;
            // Closed only after the content was read to its end; the close must then find nothing
            // wrong.
            EXPECT_NO_THROW(entry->Close()) << name;
            EXPECT_TRUE(entry->IsClosed());
            EXPECT_EQ(entry->GetLocalFileHeaderRecord()->m_flags, flags);
        }
        EXPECT_TRUE(loaded.FindFile(_T("bin/part1"))->GetComment() == _T("tlarch:part1"));
        EXPECT_TRUE(loaded.FindFile(_T("empty"))->GetComment() == u"comment \u2713");
        EXPECT_TRUE(loaded.FindFile(_T("Document.xml"))->GetComment().IsEmpty());

        // The extra field travels in the local header only.
        CktZipFile* document = loaded.FindFile(_T("Document.xml"));
        // The eight bytes of the block given to AddFile; index 2 is the low byte of its size
        // field.
        ASSERT_EQ(document->GetLocalFileHeaderRecord()->m_extraLength, 8);
        EXPECT_EQ(document->GetLocalFileHeaderRecord()->m_extra[2], 4);
        EXPECT_EQ(document->GetDirectoryFileHeaderRecord()->m_extraLength, 0);
        EXPECT_EQ(document->GetDirectoryFileHeaderRecord()->m_internalAttributes, 1);

        CktZipFile* folder = loaded.FindFile(_T("bin/"));
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->GetLength(), 0u);
        unsigned char byte;
        EXPECT_EQ(folder->Read(&byte, 1), 0u);
        EXPECT_EQ(folder->GetLocalFileHeaderRecord()->m_method, 0);
    }
}

TEST(CktZipArchiveTest, SavedLayoutMatchesTheZipRecords)
{
    // At GMT+14 the local date is already the next day from 10:00 GMT on, so a folder date taken
    // from GMT would be wrong for 14 hours of the day.
    ScopedTimeZone zone("Pacific/Kiritimati");  // GMT+14 all year
    const uint16_t before = DosDateAtOffset(14 * 3600);
    SampleArchive sample;
    const Bytes saved = sample.Save();
    // Taken again after saving, because local midnight may pass in between. The folder's date may
    // match either value.
    const uint16_t after = DosDateAtOffset(14 * 3600);

    // End record: both counts, directory size and offset.
    ASSERT_GE(saved.size(), 22u);
    // An end record without a comment is 22 bytes long, so this is the last place it can start.
    // The 20-byte comment puts it 20 bytes earlier, and the loop steps back until it meets the
    // signature.
    size_t end = saved.size() - 22;
    while (Get32(saved, end) != 0x06054B50u) {
        // Stops the search at the start of the data, before the unsigned index could wrap.
        ASSERT_GT(end, 0u);
        --end;
    }
    EXPECT_EQ(Get16(saved, end + 8), 4);
    EXPECT_EQ(Get16(saved, end + 10), 4);
    const uint32_t directorySize = Get32(saved, end + 12);
    const uint32_t directoryOffset = Get32(saved, end + 16);
    // The directory must end exactly where the end record begins.
    EXPECT_EQ(directoryOffset + directorySize, end);
    // The length counts UTF-8 bytes: 20 for 19 characters. The literal is split because the "d"
    // would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(Get16(saved, end + 20), std::string("ThoughtLoom \xC3\xA9" "dition").size());

    // Walk the central directory and check each local header it points at.
    size_t at = directoryOffset;
    int folders = 0;
    for (int index = 0; index < 4; ++index) {
        ASSERT_EQ(Get32(saved, at), 0x02014B50u);
        EXPECT_EQ(saved[at + 4], 0x00);
        EXPECT_EQ(saved[at + 5], 0x14);
        EXPECT_EQ(Get16(saved, at + 6), 0);
        const uint16_t method = Get16(saved, at + 10);
        // The central header stores at offset 42 where the entry's local header starts.
        const uint32_t local = Get32(saved, at + 42);
        ASSERT_EQ(Get32(saved, local), 0x04034B50u);
        EXPECT_EQ(saved[local + 4], 0x00);
        EXPECT_EQ(saved[local + 5], 0x14);
        EXPECT_EQ(Get16(saved, local + 8), method);
        // The archive is saved with flags 0, so no data descriptor follows the content, and the
        // local header itself must hold the final CRC and sizes.
        EXPECT_EQ(Get32(saved, local + 14), Get32(saved, at + 16));  // CRC
        EXPECT_EQ(Get32(saved, local + 18), Get32(saved, at + 20));  // compressed size
        const std::string name(saved.begin() + at + 46, saved.begin() + at + 46 + Get16(saved, at + 28));
        // Only the folder is stored; the files use method 8, even the empty one.
        if (method == 0) {
            ++folders;
            EXPECT_EQ(name, "bin/");
            EXPECT_EQ(Get16(saved, local + 6), 0);  // flags
            const uint16_t date = Get16(saved, local + 12);
            EXPECT_TRUE(date == before || date == after) << std::hex << date << " " << before;
            EXPECT_EQ(Get16(saved, at + 14), date);
            EXPECT_EQ(Get32(saved, local + 18), 0u);
        } else {
            EXPECT_EQ(method, 8);
            EXPECT_EQ(Get16(saved, local + 10), 0);  // time and date of file entries: 0
            EXPECT_EQ(Get16(saved, local + 12), 0);
        }
        // A central header has 46 fixed bytes, then name, extra field and comment. For "bin/part1"
        // with its 12-byte comment that is 46 + 9 + 0 + 12 = 67.
        at += 46 + Get16(saved, at + 28) + Get16(saved, at + 30) + Get16(saved, at + 32);
    }
    EXPECT_EQ(folders, 1);
    // Ending exactly on the end record shows that there is nothing after the fourth entry.
    EXPECT_EQ(at, end);

    uint16_t time = 0, date = 0;
    CktZipFolderFile::GetDosTimeAndDate(CTime(2008, 6, 15, 13, 45, 31, 0), time, date);
    EXPECT_EQ(date, 0x38CF);
    // DOS time counts seconds in steps of two, so 31 seconds are kept as 15.
    EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
}

TEST(CktZipArchiveTest, UnzipAcceptsOurArchives)
{
    if (!ZipTest::HaveTool("unzip"))
        GTEST_SKIP() << "unzip is not installed";
    ZipTest::TempFolder folder;
    SampleArchive sample;
    const std::string path = folder.File("sample.zip");
    ZipTest::WriteFileBytes(path, sample.Save());
    std::string output;
    // unzip -t unpacks the entries and checks their CRCs without writing files.
    EXPECT_EQ(ZipTest::RunTool("unzip -t '" + path + "'", output), 0) << output;
    EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
    // With -p only the entry's content goes to the output, so it can be compared exactly.
    EXPECT_EQ(ZipTest::RunTool("unzip -p '" + path + "' Document.xml", output), 0);
    EXPECT_EQ(output, "<Document/>");
}

TEST(CktZipArchiveTest, ReadsAnArchiveMadeByZip)
{
    if (!ZipTest::HaveTool("zip"))
        GTEST_SKIP() << "zip is not installed";
    ZipTest::TempFolder folder;
    const Bytes text = ZipTest::MixedData(30000, 3);
    const Bytes raw = ZipTest::MixedData(5000, 4);
    const Bytes inner = ZipTest::ToBytes("inner file\n");
    ZipTest::WriteFileBytes(folder.File("text.txt"), text);
    ZipTest::WriteFileBytes(folder.File("tiny.txt"), ZipTest::ToBytes("ab"));
    ZipTest::WriteFileBytes(folder.File("empty.txt"), Bytes());
    ZipTest::WriteFileBytes(folder.File("raw.bin"), raw);
    ASSERT_EQ(system(("mkdir '" + folder.File("sub") + "'").c_str()), 0);
    ZipTest::WriteFileBytes(folder.File("sub/inner.txt"), inner);
    std::string output;
    // The first call deflates and, through -r, adds an entry for the folder itself. The second
    // adds raw.bin to the same archive with -0, which stores it, so both methods occur in one
    // file.
    ASSERT_EQ(ZipTest::RunTool("cd '" + folder.Path() + "' && zip -q -r made.zip text.txt tiny.txt empty.txt sub && "
                               "zip -q -0 made.zip raw.bin",
                               output),
              0)
        << output;

    // Declared before the archive, so it stays open while entries are read and is destroyed after
    // the archive.
    CFile file(CString(folder.File("made.zip").c_str()).GetUTF16Ptr(), CFile::modeRead);
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    archive.Load(&file);
    // The three text files, raw.bin, "sub/" and "sub/inner.txt".
    EXPECT_EQ(archive.GetFileMap().GetCount(), 6u);
    const std::map<std::string, Bytes> expected {{"text.txt", text},         {"tiny.txt", ZipTest::ToBytes("ab")},
                                                 {"empty.txt", Bytes()},     {"raw.bin", raw},
                                                 {"sub/inner.txt", inner},   {"sub/", Bytes()}};
    for (const auto& [name, content] : expected) {
        CktZipFile* entry = archive.FindFile(CString(name.c_str()));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(ZipTest::ReadAll(entry, 1000), content) << name;
        EXPECT_NO_THROW(entry->Close()) << name;
    }
    EXPECT_EQ(archive.FindFile(_T("text.txt"))->GetLocalFileHeaderRecord()->m_method, 8);
    EXPECT_EQ(archive.FindFile(_T("raw.bin"))->GetLocalFileHeaderRecord()->m_method, 0);
    // zip's extra fields are read and kept.
    EXPECT_GT(archive.FindFile(_T("text.txt"))->GetLocalFileHeaderRecord()->m_extraLength, 0);
}

TEST(CktZipArchiveTest, LoadErrorsCarryTheirCodes)
{
    using ZipTest::RawEntry;
    const Bytes content = ZipTest::MixedData(3000, 6);
    const RawEntry stored = RawEntry::Stored("a", content);
    const RawEntry deflated = RawEntry::Deflated("b", content);

    // The bad entries are copies of a good one with a single property changed, so a failure can be
    // traced to that change.
    RawEntry encrypted = deflated;
    // Bit 0 of the flags marks an encrypted entry.
    encrypted.flags = 1;
    RawEntry unknownMethod = stored;
    unknownMethod.method = 12;
    RawEntry centralCrc = deflated;
    // The local header keeps the right CRC; only the central copy is one higher, so the two
    // headers contradict each other.
    centralCrc.centralDiffers = true;
    centralCrc.centralCrc = deflated.crc + 1;
    RawEntry tooLarge = deflated;
    // Declares 2^30 + 1 bytes for 3000 bytes of content, so the load has to fail on the declared
    // number alone.
    tooLarge.uncompressedSize = 0x40000001;
    RawEntry pastTheEnd = stored;
    // At 2^30 - 1 this stays below the size used above, so the failure comes from the missing data
    // and not from the size limit. A stored entry has equal sizes, so both fields change together.
    pastTheEnd.compressedSize = 0x3FFFFFFF;
    pastTheEnd.uncompressedSize = 0x3FFFFFFF;

    struct Case {
        const char* what;
        Bytes archive;
        int code;
    };
    // The first row shows that the builder's archives load when nothing is changed; without it the
    // other rows would prove little.
    const Case cases[] = {
        {"good", ZipTest::BuildRawArchive({stored, deflated}, true, "comment"), -1},
        {"empty file", Bytes(), CktZipException::directoryNotFound},
        {"no end record", ZipTest::BuildRawArchive({stored, deflated}, false), CktZipException::directoryNotFound},
        {"duplicate name", ZipTest::BuildRawArchive({stored, stored}), CktZipException::duplicateFileName},
        {"encrypted", ZipTest::BuildRawArchive({stored, encrypted}), CktZipException::encryptionNotSupported},
        {"method 12", ZipTest::BuildRawArchive({unknownMethod}), CktZipException::methodNotSupported},
        {"central CRC differs", ZipTest::BuildRawArchive({stored, centralCrc}), CktZipException::invalidDirectoryHeader},
        {"declared size above the cap", ZipTest::BuildRawArchive({tooLarge}), CktZipException::memoryError},
        {"compressed size beyond the file", ZipTest::BuildRawArchive({pastTheEnd}), CktZipException::bufferError},
    };
    for (const Case& test : cases)
        EXPECT_EQ(LoadCode(test.archive), test.code) << test.what;
}

TEST(CktZipArchiveTest, DirectoryQuirks)
{
    using ZipTest::RawEntry;
    // A central header without a local entry is ignored; the local entry without a central
    // header keeps reading from its local header.
    RawEntry orphan = RawEntry::Stored("orphan", ZipTest::ToBytes("x"));
    RawEntry lonely = RawEntry::Stored("lonely", ZipTest::ToBytes("lonely data"));
    // Leaves this entry out of the central directory only; its local header and data are still
    // written.
    lonely.writeCentral = false;
    Bytes bytes = ZipTest::BuildRawArchive({lonely, orphan});
    // Drop orphan's local header (30 + 6 + 1 bytes after lonely's) but keep its central header.
    const size_t lonelySize = 30 + 6 + 11;
    // Removes bytes 47 to 83: lonely takes 30 + 6 + 11 = 47 bytes, and orphan 30 + 6 + 1 = 37.
    // Offsets the builder wrote are not adjusted, so the load must cope with a directory that lies
    // 37 bytes earlier than stated.
    bytes.erase(bytes.begin() + lonelySize, bytes.begin() + lonelySize + 37);
    CktZipArchive archive(4096);
    ZipTest::LoadArchive(archive, bytes);
    EXPECT_EQ(archive.FindFile(_T("orphan")), nullptr);
    CktZipFile* file = archive.FindFile(_T("lonely"));
    ASSERT_NE(file, nullptr);
    // Null for an entry that has only a local header, so callers must check before using the
    // record.
    EXPECT_EQ(file->GetDirectoryFileHeaderRecord(), nullptr);
    EXPECT_EQ(ZipTest::ReadAll(file), ZipTest::ToBytes("lonely data"));
    EXPECT_NO_THROW(file->Close());

    // A signature record before the end record is kept.
    Bytes signed_ = ZipTest::BuildRawArchive({RawEntry::Stored("a", ZipTest::ToBytes("a"))});
    Bytes record;
    // The signature, a 16-bit data length of 2, then the two data bytes "ok".
    ZipTest::Put32(record, 0x05054B50);
    ZipTest::Put16(record, 2);
    record.push_back('o');
    record.push_back('k');
    // The end record has no comment here, so its 22 bytes are the last in the file and the new
    // record lands directly in front of it.
    signed_.insert(signed_.end() - 22, record.begin(), record.end());
    CktZipArchive withSignature(4096);
    ZipTest::LoadArchive(withSignature, signed_);
    ASSERT_NE(withSignature.GetSignatureRecord(), nullptr);
    EXPECT_EQ(withSignature.GetSignatureRecord()->m_dataLength, 2);
}

TEST(CktZipArchiveTest, EntriesMadeBeforeAFailureStayInTheArchive)
{
    using ZipTest::RawEntry;
    RawEntry bad = RawEntry::Stored("b", ZipTest::ToBytes("b"));
    bad.flags = 1;
    CktZipArchive archive(4096);
    try {
        // The good entry comes first, so it has already been made when the second one stops the
        // load.
        ZipTest::LoadArchive(archive, ZipTest::BuildRawArchive({RawEntry::Stored("a", ZipTest::ToBytes("a")), bad}));
        ADD_FAILURE() << "no exception";
    } catch (CktZipException& exception) {
        // Pins the number behind the code that the table above calls encryptionNotSupported.
        EXPECT_EQ(exception.m_code, 6);
    }
    EXPECT_NE(archive.FindFile(_T("a")), nullptr);
    EXPECT_EQ(archive.FindFile(_T("b")), nullptr);
}

TEST(CktZipArchiveTest, ReplacedEntriesStayValidButAreNotSaved)
{
    CktZipArchive archive(CString(), 0, 1024, 1024);
    CktZipFile* first = archive.AddFile(_T("same"), CString(), 0, 0, 0, nullptr);
    // The second entry takes over the name, but the first pointer must stay usable: it is still
    // written to and closed below.
    CktZipFile* second = archive.AddFile(_T("same"), CString(), 0, 0, 0, nullptr);
    EXPECT_EQ(archive.FindFile(_T("same")), second);
    first->Write("old", 3);
    first->Close();
    second->Write("new", 3);
    // Save closes what is still open.
    const Bytes saved = ZipTest::SaveArchive(archive);
    EXPECT_TRUE(second->IsClosed());
    CktZipArchive loaded(1024);
    ZipTest::LoadArchive(loaded, saved);
    // Only the entry that holds the name at the time of saving is written, so the loaded content
    // is "new".
    EXPECT_EQ(loaded.GetFileMap().GetCount(), 1u);
    EXPECT_EQ(ZipTest::ReadAll(loaded.FindFile(_T("same"))), ZipTest::ToBytes("new"));
}

TEST(CktZipArchiveTest, RunTimeClasses)
{
    CktZipArchive archive(4096);
    EXPECT_TRUE(archive.IsKindOf(CktZipArchive::GetThisClass()));
    CktZipArchive written(CString(), 0, 1024, 1024);
    CktZipFile* file = written.AddFile(_T("f"), CString(), 0, 0, 0, nullptr);
    CktZipFile* folder = written.AddFolder(_T("d/"), CString(), 0, 0);
    EXPECT_EQ(file->GetRuntimeClass(), CktZipFile::GetThisClass());
    // A folder reports the run-time class of CktZipFile, so this class alone does not tell folders
    // from files.
    EXPECT_EQ(folder->GetRuntimeClass(), CktZipFile::GetThisClass());
    EXPECT_TRUE(file->IsKindOf(CFile::GetThisClass()));
    // Lookup by name works only for classes registered with the run-time class system.
    EXPECT_TRUE(CRuntimeClass::FromName(_T("CktZipMemoryFile")) != nullptr);
    EXPECT_TRUE(CRuntimeClass::FromName(_T("CktZipDirectoryRecord")) != nullptr);
    EXPECT_TRUE(file->GetFilePath().IsEmpty());
    // An entry exists only inside its archive: it has no path, cannot be duplicated, and refuses
    // to open a file on disk.
    EXPECT_EQ(file->Duplicate(), nullptr);
    EXPECT_FALSE(file->Open(_T("/tmp/x"), 0));
}
