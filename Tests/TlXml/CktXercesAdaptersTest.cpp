#include "CMemFile.h"
#include "CString.h"
#include "CktBinCFileInputStream.h"
#include "CktBinCFileOutputStream.h"
#include "CktCFileFormatTarget.h"
#include "CktCStringFormatTarget.h"
#include "CktXmlMemoryFile.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace TlXmlServiceTest {
namespace {

const XMLByte* AdapterBytes(const char* text)
{
    return reinterpret_cast<const XMLByte*>(text);
}

TEST(CktXercesStreamTest, AnOutputStreamLeavesItsFileRewound)
{
    TlXmlTest::SharedDomain();
    CktXmlMemoryFile file;
    {
        CktBinCFileOutputStream stream(&file);
        stream.writeBytes(AdapterBytes("<a/>"), 4);
        stream.writeBytes(AdapterBytes("\n"), 1);
        EXPECT_EQ(stream.curPos(), 5u);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(Bytes(file), "<a/>\n");

    CktBinCFileOutputStream nowhere(nullptr);
    nowhere.writeBytes(AdapterBytes("x"), 1);
    EXPECT_EQ(nowhere.curPos(), 0u);
}

TEST(CktXercesStreamTest, AnInputStreamReadsFromWhereTheFileIsAndRewindsIt)
{
    CktXmlMemoryFile file;
    Fill(file, "0123456789");
    XMLByte buffer[16] = {};
    {
        file.Seek(10, CFile::begin);  // at the end: read from the start
        CktBinCFileInputStream stream(&file);
        EXPECT_EQ(stream.readBytes(buffer, 4), 4u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "0123");
        EXPECT_EQ(stream.curPos(), 4u);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    {
        file.Seek(6, CFile::begin);  // within the file: read from there
        CktBinCFileInputStream stream(&file);
        EXPECT_EQ(stream.readBytes(buffer, sizeof(buffer)), 4u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "6789");
        EXPECT_EQ(stream.readBytes(buffer, sizeof(buffer)), 0u);
        EXPECT_EQ(stream.getContentType(), nullptr);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    CktBinCFileInputStream nothing(nullptr);
    EXPECT_EQ(nothing.readBytes(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(nothing.curPos(), 0u);
}

TEST(CktXercesFormatTargetTest, AFileTargetKeepsAWriteFailureInsteadOfThrowing)
{
    CktXmlMemoryFile file;
    CktCFileFormatTarget target(&file);
    target.writeChars(AdapterBytes("<a>"), 3, nullptr);
    target.writeChars(AdapterBytes("</a>"), 4, nullptr);
    target.flush();
    EXPECT_FALSE(target.HasFailed());
    EXPECT_EQ(Bytes(file), "<a></a>");

    unsigned char room[4] = {};
    CMemFile small;
    small.Attach(room, sizeof(room), 0);  // a full disk after four bytes
    CktCFileFormatTarget failing(&small);
    failing.writeChars(AdapterBytes("<a>"), 3, nullptr);
    EXPECT_FALSE(failing.HasFailed());
    EXPECT_NO_THROW(failing.writeChars(AdapterBytes("</a>"), 4, nullptr));
    EXPECT_TRUE(failing.HasFailed());
    failing.writeChars(AdapterBytes("x"), 1, nullptr);
    EXPECT_EQ(small.GetPosition(), 3u) << "nothing is written after a failure";
}

TEST(CktXercesFormatTargetTest, AStringTargetAppendsUtf8Text)
{
    CString text(u"<?xml?>");
    CktCStringFormatTarget target(text);
    const std::string chunk = "<a b=\"\xC3\xA9\"/>";
    target.writeChars(AdapterBytes(chunk.c_str()), chunk.size(), nullptr);
    target.flush();
    EXPECT_EQ(text.GetLength(), 7 + 10);  // the two bytes of é are one unit
    EXPECT_EQ(Utf8(text), "<?xml?>" + chunk);
}

}  // namespace
}  // namespace TlXmlServiceTest
