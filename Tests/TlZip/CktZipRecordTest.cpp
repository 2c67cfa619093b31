/*
 * Checks the zip record classes byte by byte, apart from any archive. Written turns a record into
 * bytes and ReadFrom parses bytes into a record, so a test can look at fixed offsets and then read
 * the same bytes back. Records are filled in stages: PreInitialize, then Initialize for the CRC
 * and sizes, then PostInitialize for values such as offsets, as far as the type has them. After a
 * read m_signature tells the outcome: the type's own value, 0 for a record cut short, or the
 * signature of some other record.
 */
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipDirectoryRecord.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipSignatureRecord.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

using ZipTest::Bytes;
using ZipTest::Get16;
using ZipTest::Get32;

namespace {

// A record that writes nothing gives an empty vector, which the signature record test relies on.
template <typename Record>
Bytes Written(Record& record)
{
    CMemFile file(256);
    record.Write(&file);
    return ZipTest::Content(file);
}

// The record has to copy what it keeps, because the bytes behind the file are freed on return.
template <typename Record>
void ReadFrom(Record& record, const Bytes& bytes)
{
    Bytes copy(bytes);
    // With a grow size of 0 the memory file starts out holding these bytes. An empty input is
    // passed as a null buffer of length 0.
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<unsigned>(copy.size()), 0);
    record.Read(&file);
}

}  // namespace

TEST(CktZipRecordTest, LocalHeaderLayoutAndRoundTrip)
{
    const unsigned char extra[] = {1, 2, 3};
    CktZipLocalFileHeaderRecord record;
    record.PreInitialize(0x1400, 6, 8, 0x1234, 0x38CF, 3, _T("Document.xml"), extra);
    record.Initialize(0xDEADBEEF, 100, 250);
    // 30 fixed bytes and 12 for the name make 42, plus 3 extra bytes.
    EXPECT_EQ(record.CalculateSize(), 42u + 3u);

    const Bytes bytes = Written(record);
    ASSERT_EQ(bytes.size(), 45u);
    EXPECT_EQ(Get32(bytes, 0), 0x04034B50u);
    EXPECT_EQ(bytes[4], 0x00);  // version needed: bytes 00 14
    EXPECT_EQ(bytes[5], 0x14);
    // Offsets 6 to 13 hold flags, method, time and date, in the order PreInitialize takes them.
    EXPECT_EQ(Get16(bytes, 6), 6);
    EXPECT_EQ(Get16(bytes, 8), 8);
    EXPECT_EQ(Get16(bytes, 10), 0x1234);
    EXPECT_EQ(Get16(bytes, 12), 0x38CF);
    EXPECT_EQ(Get32(bytes, 14), 0xDEADBEEFu);
    EXPECT_EQ(Get32(bytes, 18), 100u);
    EXPECT_EQ(Get32(bytes, 22), 250u);
    // The two lengths close the fixed part; the name starts at 30 and the extra bytes follow it at
    // 42.
    EXPECT_EQ(Get16(bytes, 26), 12);
    EXPECT_EQ(Get16(bytes, 28), 3);
    EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 42), "Document.xml");
    EXPECT_EQ(bytes[42], 1);
    EXPECT_EQ(bytes[44], 3);

    CktZipLocalFileHeaderRecord read;
    ReadFrom(read, bytes);
    EXPECT_EQ(read.m_signature, CktZipLocalFileHeaderRecord::Signature);
    EXPECT_TRUE(read.m_name == _T("Document.xml"));
    EXPECT_EQ(read.m_crc, 0xDEADBEEFu);
    EXPECT_EQ(read.m_compressedSize, 100u);
    EXPECT_EQ(read.m_uncompressedSize, 250u);
    ASSERT_EQ(read.m_extraLength, 3);
    EXPECT_EQ(read.m_extra[2], 3);
}

TEST(CktZipRecordTest, CentralHeaderLayoutAndRoundTrip)
{
    CktZipDirectoryFileHeaderRecord record;
    record.PreInitialize(0x1400, 0, 2, 8, 0, 0, 0, 0, 1, 0x81A40000u, _T("Document.xml"), _T("tlarch:x"), nullptr);
    // 46 fixed bytes and 12 for the name make 58, plus 8 for the comment.
    EXPECT_EQ(record.CalculateSize(), 58u + 8u);
    // The size is worked out from the comment held at the time of the call, so clearing it takes
    // off 8 bytes at once.
    record.m_comment.Empty();
    EXPECT_EQ(record.CalculateSize(), 58u);
    record.m_comment = _T("tlarch:x");
    record.Initialize(7, 8, 9);
    record.PostInitialize(0x12345);

    const Bytes bytes = Written(record);
    ASSERT_EQ(bytes.size(), 66u);
    EXPECT_EQ(Get32(bytes, 0), 0x02014B50u);
    EXPECT_EQ(bytes[4], 0x00);  // version made by: 00 14
    EXPECT_EQ(bytes[5], 0x14);
    EXPECT_EQ(Get16(bytes, 6), 0);  // version needed: 00 00
    EXPECT_EQ(Get16(bytes, 28), 12);
    EXPECT_EQ(Get16(bytes, 30), 0);
    EXPECT_EQ(Get16(bytes, 32), 8);
    EXPECT_EQ(Get16(bytes, 36), 1);
    EXPECT_EQ(Get32(bytes, 38), 0x81A40000u);
    EXPECT_EQ(Get32(bytes, 42), 0x12345u);
    // The extra field is empty, so the comment follows the name directly, at 46 + 12 = 58.
    EXPECT_EQ(std::string(bytes.begin() + 58, bytes.end()), "tlarch:x");

    CktZipDirectoryFileHeaderRecord read;
    ReadFrom(read, bytes);
    EXPECT_EQ(read.m_signature, CktZipDirectoryFileHeaderRecord::Signature);
    EXPECT_TRUE(read.m_comment == _T("tlarch:x"));
    EXPECT_EQ(read.m_localHeaderOffset, 0x12345u);
    EXPECT_EQ(read.m_externalAttributes, 0x81A40000u);
}

TEST(CktZipRecordTest, NonAsciiNameCountsUtf8Bytes)
{
    CktZipLocalFileHeaderRecord record;
    record.PreInitialize(0x1400, 0, 8, 0, 0, 0, CString(u"\u00E9abcd"), nullptr);
    // The accented letter takes two bytes in UTF-8, C3 A9, so five characters count as 6 and the
    // record needs 30 + 6 = 36 bytes.
    EXPECT_EQ(record.m_nameLength, 6);
    EXPECT_EQ(record.CalculateSize(), 36u);
    const Bytes bytes = Written(record);
    EXPECT_EQ(Get16(bytes, 26), 6);
    EXPECT_EQ(bytes[30], 0xC3);

    CktZipLocalFileHeaderRecord read;
    ReadFrom(read, bytes);
    EXPECT_TRUE(read.m_name == u"\u00E9abcd");
}

TEST(CktZipRecordTest, TruncatedOrForeignRecordsReadAsSignatureZeroOrOther)
{
    CktZipLocalFileHeaderRecord record;
    record.PreInitialize(0x1400, 0, 8, 0, 0, 0, _T("Document.xml"), nullptr);
    const Bytes whole = Written(record);

    // The file ends within the name, and within the fixed part.
    for (size_t length : {size_t(35), size_t(20), size_t(3)}) {
        CktZipLocalFileHeaderRecord read;
        // Of the 42 bytes, 35 end after five letters of the name, 20 end inside the fixed part and
        // 3 end inside the signature itself.
        ReadFrom(read, Bytes(whole.begin(), whole.begin() + length));
        EXPECT_EQ(read.m_signature, 0u) << length;
        EXPECT_TRUE(read.m_name.IsEmpty());
    }

    // Another record's signature: reading stops after the fixed part.
    Bytes padded(whole);
    // The central header has 46 fixed bytes, more than the 42 at hand. Padding keeps the record
    // from counting as cut short, so that only the signature decides.
    padded.resize(100, 'x');
    CktZipDirectoryFileHeaderRecord central;
    ReadFrom(central, padded);
    EXPECT_EQ(central.m_signature, CktZipLocalFileHeaderRecord::Signature);
    EXPECT_TRUE(central.m_name.IsEmpty());

    // A name that is not UTF-8 reads as an empty string.
    Bytes bad(whole);
    // 0xFF does not occur in valid UTF-8. The signature stays in place, so a bad name is not
    // mistaken for a truncated record.
    bad[30] = 0xFF;
    CktZipLocalFileHeaderRecord read;
    ReadFrom(read, bad);
    EXPECT_EQ(read.m_signature, CktZipLocalFileHeaderRecord::Signature);
    EXPECT_TRUE(read.m_name.IsEmpty());
}

TEST(CktZipRecordTest, EndRecordWithComment)
{
    CktZipDirectoryRecord record;
    record.PreInitialize(0, 0, CString(u"ThoughtLoom 1.0 \u2014 test"));
    record.PostInitialize(3, 3, 150, 1000);
    const Bytes bytes = Written(record);
    // 16 characters stand before the dash, the dash takes 3 bytes and 5 characters follow: 24
    // bytes, so the record has 46.
    const size_t commentBytes = 16 + 3 + 5;
    ASSERT_EQ(bytes.size(), 22 + commentBytes);
    EXPECT_EQ(record.CalculateSize(), 22 + commentBytes);
    EXPECT_EQ(Get32(bytes, 0), 0x06054B50u);
    EXPECT_EQ(Get16(bytes, 8), 3);
    EXPECT_EQ(Get16(bytes, 10), 3);
    EXPECT_EQ(Get32(bytes, 12), 150u);
    EXPECT_EQ(Get32(bytes, 16), 1000u);
    EXPECT_EQ(Get16(bytes, 20), commentBytes);

    CktZipDirectoryRecord read;
    ReadFrom(read, bytes);
    EXPECT_TRUE(read.m_comment == u"ThoughtLoom 1.0 \u2014 test");
    EXPECT_EQ(read.m_directoryOffset, 1000u);

    // A comment cut short empties the record.
    CktZipDirectoryRecord cut;
    // The length field still says 24 while only 23 bytes follow.
    ReadFrom(cut, Bytes(bytes.begin(), bytes.end() - 1));
    EXPECT_EQ(cut.m_signature, 0u);
}

TEST(CktZipRecordTest, SignatureRecordIsReadButNeverWritten)
{
    const unsigned char data[] = {9, 8, 7};
    CktZipSignatureRecord record;
    record.Initialize(3, data);
    // 4 bytes of signature, 2 of length and 3 of data. Since Write puts out nothing, this size
    // does not tell how many bytes this type writes.
    EXPECT_EQ(record.CalculateSize(), 9u);
    EXPECT_TRUE(Written(record).empty());

    Bytes bytes;
    ZipTest::Put32(bytes, 0x05054B50);
    ZipTest::Put16(bytes, 3);
    bytes.insert(bytes.end(), data, data + 3);
    CktZipSignatureRecord read;
    ReadFrom(read, bytes);
    EXPECT_EQ(read.m_signature, CktZipSignatureRecord::Signature);
    ASSERT_EQ(read.m_dataLength, 3);
    EXPECT_EQ(read.m_data[0], 9);
}

TEST(CktZipRecordTest, EmptyClearsEverythingAndNewRecordsHoldTheirSignature)
{
    CktZipDirectoryFileHeaderRecord record;
    EXPECT_EQ(record.m_signature, CktZipDirectoryFileHeaderRecord::Signature);
    const unsigned char extra[] = {1};
    record.PreInitialize(0x1400, 0, 0, 8, 1, 2, 1, 0, 0, 0, _T("a"), _T("b"), extra);
    record.Empty();
    // Empty leaves the same 0 that a failed read leaves, so a record is not ready for use again
    // just by being emptied.
    EXPECT_EQ(record.m_signature, 0u);
    EXPECT_EQ(record.m_extra, nullptr);
    EXPECT_EQ(record.m_extraLength, 0);
    EXPECT_TRUE(record.m_name.IsEmpty());
    EXPECT_TRUE(record.m_comment.IsEmpty());
    EXPECT_TRUE(record.IsKindOf(CktZipRecord::GetThisClass()));
}

TEST(CktZipRecordTest, OverlongCommentIsCutAtACharacterBoundary)
{
    // 40000 two-byte characters: 80000 UTF-8 bytes do not fit the 16-bit length.
    std::u16string text(40000, u'\u00E9');
    CktZipDirectoryRecord record;
    record.PreInitialize(0, 0, CString(text.c_str()));
    const Bytes bytes = Written(record);
    // The largest 16-bit length, 65535, is odd and would split a two-byte character, so the cut
    // falls at 65534 bytes, which is 32767 characters.
    EXPECT_EQ(Get16(bytes, 20), 65534);
    EXPECT_EQ(bytes.size(), 22u + 65534u);
    CktZipDirectoryRecord read;
    ReadFrom(read, bytes);
    EXPECT_EQ(read.m_comment.GetLength(), 32767);
}
