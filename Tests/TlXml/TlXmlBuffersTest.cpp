/*
 * Pins down the growth and ownership rules of the text and memory buffers, along with the message
 * format of the exception class and run-time creation of the byte array. The string buffers start
 * at 256, round up to steps of 4096 and at least double when they grow. The memory file grows by
 * the step given at construction, can be sized exactly when it owns its buffer, and leaves an
 * attached buffer in place.
 */
#include "CktXmlByteArray.h"
#include "CktXmlBStringBuffer.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlStringBuffer.h"

#include "CAtlList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Stops at the first terminator, so comparing the result also checks that the buffer ends its text
// in the right place.
std::u16string Text(const char16_t* data)
{
    return std::u16string(data);
}

TEST(CktXmlExceptionTest, MessageIsTheTextAndTwoLineEnds)
{
    EXPECT_EQ(CktXmlException(CString(u"x")).GetMessage().GetUTF8(), "x\r\n\r\n");
    // Empty text gives an empty message, not a bare pair of line ends.
    EXPECT_TRUE(CktXmlException(CString()).GetMessage().IsEmpty());

    CktXmlException withDetails(CString(u"failed"));
    CAtlList<CString> details;
    details.AddTail(CString(u"a"));
    details.AddTail(CString(u"b"));
    // Empty text leaves the existing message in place. The details are joined without a separator,
    // "a" and "b" giving "ab", and get their own two line ends.
    withDetails.Initialize(CString(), &details);
    EXPECT_EQ(withDetails.GetMessage().GetUTF8(), "failed\r\n\r\nab\r\n\r\n");

    CktXmlException copy = withDetails;
    EXPECT_EQ(copy.GetMessage(), withDetails.GetMessage());
    try {
        throw CktXmlException(CString(u"thrown"));
    } catch (const CktXmlException& caught) {
        EXPECT_EQ(caught.GetMessage().GetUTF8(), "thrown\r\n\r\n");
    }
}

TEST(CktXmlStringBufferTest, GrowsInStepsOf4096AndKeepsTheText)
{
    CktXmlStringBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 256u);
    EXPECT_EQ(buffer.GetLength(), 0u);
    EXPECT_EQ(buffer.GetData()[0], u'\0');

    const std::u16string long300(300, u'x');
    // 300 characters do not fit in 256, so capacity goes to the next multiple of 4096.
    buffer.Assign(long300.data(), 300);
    EXPECT_EQ(buffer.GetCapacity(), 4096u);
    EXPECT_EQ(Text(buffer.GetData()), long300);

    buffer.Append(CString(u"yz"));
    EXPECT_EQ(buffer.GetLength(), 302u);
    EXPECT_EQ(Text(buffer.GetData()), long300 + u"yz");

    // One past 4096 needs a second step, 2 * 4096 = 8192, and the text must survive the move.
    buffer.ExtendBuffer(4097);
    EXPECT_EQ(buffer.GetCapacity(), 8192u);
    EXPECT_EQ(Text(buffer.GetData()), long300 + u"yz");
    buffer.ExtendBuffer(10);  // never shrinks
    EXPECT_EQ(buffer.GetCapacity(), 8192u);

    buffer.Clear();
    EXPECT_EQ(buffer.GetLength(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 8192u);
    // Clear zeroes the full capacity, not just the first character, so no old text remains behind
    // the terminator.
    for (uint32_t i = 0; i < buffer.GetCapacity(); ++i)
        ASSERT_EQ(buffer.GetData()[i], u'\0');

    buffer.Assign(u"abc");
    // The explicit length wins over the terminator: one character of "de" is taken, giving "abcd".
    buffer.Append(u"de", 1);
    EXPECT_EQ(Text(buffer.GetData()), u"abcd");
    // Unlike Clear, this also gives up the grown capacity and returns to the initial 256.
    buffer.InitBuffer();
    EXPECT_EQ(buffer.GetCapacity(), 256u);
    EXPECT_EQ(Text(buffer.GetData()), u"");
}

TEST(CktXmlStringBufferTest, GrowsAtLeastTwofold)
{
    CktXmlStringBuffer buffer;
    buffer.ExtendBuffer(8192);
    // Rounding alone would give 12288; doubling 8192 gives the larger 16384, which wins.
    buffer.ExtendBuffer(8193);
    EXPECT_EQ(buffer.GetCapacity(), 16384u);
    // One character at a time: a copy per doubling, not per 4096 characters.
    const std::u16string piece(1000, u'p');
    uint32_t growths = 0;
    for (int i = 0; i < 10000; ++i) {
        const uint32_t before = buffer.GetCapacity();
        buffer.Append(piece.data(), 1000);
        growths += buffer.GetCapacity() != before ? 1 : 0;
    }
    EXPECT_EQ(buffer.GetLength(), 10000000u);
    // From 16384, ten doublings reach 16777216, enough for the 10,000,000 characters. Fixed steps
    // of 4096 would take over 2,400 copies.
    EXPECT_LE(growths, 10u);
    EXPECT_EQ(buffer.GetData()[9999999], u'p');

    CktXmlBStringBuffer block;
    block.ExtendBuffer(8192);
    block.ExtendBuffer(8193);
    EXPECT_EQ(block.GetCapacity(), 16384u);
}

TEST(CktXmlBStringBufferTest, KeepsThePrefixAndTextWhenGrowing)
{
    CktXmlBStringBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 256u);
    EXPECT_EQ(buffer.GetByteLength(), 0u);
    std::memcpy(buffer.GetData(), u"hello", 10);
    // The data was written directly, so the length must be set by hand. It counts bytes: five
    // UTF-16 units are 10. No terminator was copied, hence the explicit count when reading back.
    buffer.SetByteLength(10);
    buffer.ExtendBuffer(300);
    EXPECT_EQ(buffer.GetCapacity(), 4096u);
    EXPECT_EQ(buffer.GetByteLength(), 10u);
    EXPECT_EQ(std::u16string(buffer.GetData(), 5), u"hello");
}

TEST(CktXmlMemoryFileTest, ReservesExactlyOnlyABufferItOwnsAndGrows)
{
    CktXmlMemoryFile file(4096, 65536);
    file.Write("abc", 3);
    // The request is raised to the 3 bytes of content, yet the buffer still shrinks from its
    // initial 4096.
    file.ReserveExactly(1);
    EXPECT_EQ(file.m_bufferSize, 3u) << "never less than the content";
    file.ReserveExactly(100);
    EXPECT_EQ(file.m_bufferSize, 100u);
    file.SetLength(100);
    EXPECT_EQ(file.m_bufferSize, 100u);
    std::string content(100, 'x');
    // The write left the position at 3, so reading all 100 bytes needs a rewind. The read ends at
    // 100, which makes the next write the one that overflows.
    file.SeekToBegin();
    ASSERT_EQ(file.Read(content.data(), 100), 100u);
    EXPECT_EQ(content, std::string("abc") + std::string(97, '\0')) << "new room starts cleared";
    file.Write("d", 1);
    EXPECT_EQ(file.m_bufferSize, 100u + 65536u) << "later writes grow in whole steps again";

    CktXmlMemoryFile empty(0, 1024);
    empty.ReserveExactly(10);
    EXPECT_EQ(empty.m_bufferSize, 10u);

    unsigned char bytes[] = {1, 2, 3};
    CktXmlMemoryFile attached(bytes, 3, 0);
    // The array belongs to the caller, so the request is ignored: neither size nor pointer may
    // change.
    attached.ReserveExactly(100);
    EXPECT_EQ(attached.m_bufferSize, 3u);
    EXPECT_EQ(attached.m_pBuffer, bytes);
}

TEST(CktXmlMemoryFileTest, PreallocatedFileTakesItsInitialSizeWithoutGrowing)
{
    CktXmlMemoryFile file(4096, 65536);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.m_bufferSize, 4096u);
    const std::string block(4096, 'q');
    // Exactly filling the buffer must not trigger growth; the 4097th byte does, and adds one whole
    // step.
    file.Write(block.data(), 4096);
    EXPECT_EQ(file.GetLength(), 4096u);
    EXPECT_EQ(file.m_bufferSize, 4096u);
    file.Write("r", 1);
    EXPECT_EQ(file.m_bufferSize, 4096u + 65536u);

    CktXmlMemoryFile empty;
    EXPECT_EQ(empty.GetLength(), 0u);
    empty.Write("abc", 3);
    EXPECT_EQ(empty.m_bufferSize, 1024u);

    unsigned char bytes[] = {1, 2, 3};
    CktXmlMemoryFile attached(bytes, 3, 0);
    // Attached bytes count as content at once, and reading starts at the first byte without a
    // seek.
    EXPECT_EQ(attached.GetLength(), 3u);
    unsigned char read[3] = {};
    EXPECT_EQ(attached.Read(read, 3), 3u);
    EXPECT_EQ(read[2], 3);
    EXPECT_TRUE(attached.IsKindOf(&CktXmlMemoryFile::classCktXmlMemoryFile));
}

TEST(CktXmlByteArrayTest, IsARunTimeClassOverAByteArray)
{
    CktXmlByteArray bytes;
    bytes.Add(7);
    bytes.Add(9);
    EXPECT_EQ(bytes.GetCount(), 2u);
    EXPECT_EQ(bytes[1], 9);
    // The lookup result is used unchecked, so the class must be findable under exactly this name.
    // The created object belongs to the caller, who deletes it through the base pointer.
    CObject* made = CRuntimeClass::FromName(CString(u"CktXmlByteArray"))->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(&CktXmlByteArray::classCktXmlByteArray));
    delete made;
}

}  // namespace
