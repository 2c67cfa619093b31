/*
 * Exercises CMemFile, a file kept in a memory block, by writing, seeking and reading, then
 * checking both the public results and the members behind them. Length, position and buffer size
 * are separate values: a seek may pass the length, and the buffer grows by whole steps, so it is
 * often larger than the content. Calls that should fail run inside a lambda, and a helper catches
 * the thrown exception pointer, compares its codes and deletes it. A buffer taken out with Detach
 * belongs to the test, which releases it with std::free.
 */
#include "CFileException.h"
#include "CMemFile.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Returns what body threw, or null when it ended normally. The exception travels as a pointer, so
// the caller takes it over and must end it with Delete.
template <typename Body>
CFileException* CatchMemFileError(Body body)
{
    try {
        body();
    } catch (CFileException* e) {
        return e;
    }
    return nullptr;
}

// Expects body to throw a file exception with the given OS error and cause and no name.
template <typename Body>
void ExpectMemFileError(Body body, long osError, int cause)
{
    CFileException* e = CatchMemFileError(body);
    // Guards the dereferences below. A failed ASSERT leaves only this helper, so the calling test
    // carries on with its next line.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_osError, osError);
    EXPECT_EQ(e->m_cause, cause);
    EXPECT_TRUE(e->m_fileName.IsEmpty());
    e->Delete();
}

// The explicit count keeps zero bytes in the result, which a conversion from a plain C string
// would cut off.
std::string Bytes(const unsigned char* data, size_t count)
{
    return std::string(reinterpret_cast<const char*>(data), count);
}

TEST(CMemFileTest, GrowsInWholeSteps)
{
    CMemFile one(1024);
    one.Write("x", 1);
    EXPECT_EQ(one.m_bufferSize, 1024u);
    EXPECT_EQ(one.GetLength(), 1u);

    CMemFile file(1024);
    const std::string bytes(1500, 'b');
    file.Write(bytes.data(), 1500);
    // 1500 bytes do not fit one step of 1024, so two are taken. Offset 2048 is then just past the
    // buffer, and one byte written there needs 2049 bytes, hence a third step and 3072.
    EXPECT_EQ(file.m_bufferSize, 2048u);
    EXPECT_EQ(file.Seek(2048, CFile::begin), 2048u);
    file.Write("e", 1);
    EXPECT_EQ(file.m_bufferSize, 3072u);
    EXPECT_EQ(file.GetLength(), 2049u);
    EXPECT_EQ(file.GetPosition(), 2049u);

    // The bytes skipped by the seek read back as zeros.
    std::string content(2049, '?');
    file.SeekToBegin();
    // Asks for more than content can hold. This relies on Read stopping at the file length, 2049,
    // which is exactly the size of the string: 1500 written, 548 skipped and 1 written.
    EXPECT_EQ(file.Read(content.data(), 4000), 2049u);
    EXPECT_EQ(content, bytes + std::string(548, '\0') + "e");
}

TEST(CMemFileTest, FixedBufferIsTheContentAndCannotGrow)
{
    unsigned char buffer[100];
    for (int i = 0; i < 100; ++i)
        buffer[i] = static_cast<unsigned char>(i);
    {
        // With a growth step of 0 the whole buffer counts as content at once, so the length starts
        // at 100 and not at 0.
        CMemFile file(buffer, sizeof buffer, 0);
        EXPECT_EQ(file.GetLength(), 100u);
        EXPECT_FALSE(file.m_autoDelete);
        unsigned char out[200];
        EXPECT_EQ(file.Read(out, 200), 100u);
        EXPECT_EQ(Bytes(out, 100), Bytes(buffer, 100));

        // The read left the position at 100, so a single byte would need a 101st. The throw must
        // come before any state changes, as the next four checks show.
        ExpectMemFileError([&] { file.Write("z", 1); }, -108, 1);
        EXPECT_EQ(file.GetLength(), 100u);
        EXPECT_EQ(file.GetPosition(), 100u);
        EXPECT_EQ(file.m_bufferSize, 100u);
        EXPECT_EQ(file.m_pBuffer, buffer);

        // Writing inside the buffer changes the caller's bytes.
        file.SeekToBegin();
        file.Write("AB", 2);
        EXPECT_EQ(buffer[0], 'A');
        EXPECT_EQ(buffer[1], 'B');
        ExpectMemFileError([&] { file.SetLength(101); }, -108, 1);
        file.Close();  // the caller's buffer is not freed
    }
    // Checked after the inner scope, when both Close and the destructor have run.
    EXPECT_EQ(buffer[99], 99);
}

TEST(CMemFileTest, AttachedGrowingBufferIsSpaceToWriteInto)
{
    // Taken from malloc, not the stack, because the file may reallocate this block when it grows.
    // After Attach the test frees only what Detach returns.
    auto* space = static_cast<unsigned char*>(std::malloc(16));
    CMemFile file(16);
    file.Write("old", 3);
    // The first write gave the file a buffer of its own. It is taken out and freed before Attach
    // puts another in its place.
    unsigned char* own = file.Detach();
    std::free(own);

    // With a nonzero growth step the attached block is empty room, so the length is 0. Steps are
    // added to the current size: 20 bytes do not fit in 16, and 16 + 32 gives 48.
    file.Attach(space, 16, 32);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.m_bufferSize, 16u);
    EXPECT_FALSE(file.m_autoDelete);
    const std::string text = "twenty bytes of txt";
    // The text has 19 characters, so a count of 20 also writes its terminating zero.
    file.Write(text.data(), 20);
    EXPECT_EQ(file.m_bufferSize, 48u);
    EXPECT_EQ(file.GetLength(), 20u);
    unsigned char* grown = file.Detach();
    EXPECT_EQ(Bytes(grown, 20), std::string(text.data(), 20));
    std::free(grown);
}

TEST(CMemFileTest, SeekBoundsAndOrigins)
{
    CMemFile file(64);
    file.Write("12345", 5);
    file.Seek(2, CFile::begin);
    ExpectMemFileError([&] { file.Seek(-1, CFile::begin); }, -40, 9);
    EXPECT_EQ(file.GetPosition(), 2u);
    // One more than 0x7FFFFFFF, the largest position accepted below. The next call passes the same
    // limit by adding to position 2, and the one after it lands far below zero.
    ExpectMemFileError([&] { file.Seek(0x80000000LL, CFile::begin); }, -40, 9);
    ExpectMemFileError([&] { file.Seek(0x7FFFFFFFLL, CFile::current); }, -40, 9);
    ExpectMemFileError([&] { file.Seek(-0x7FFFFFFFFFFFFFFFLL, CFile::end); }, -40, 9);
    EXPECT_EQ(file.GetPosition(), 2u);

    EXPECT_EQ(file.Seek(0x7FFFFFFFLL, CFile::begin), 0x7FFFFFFFu);
    // Origins are applied to different bases: length 5 + 10 gives 15, and later position 15 - 3
    // gives 12. Seeking past the end does not change the length, so the read in between finds
    // nothing.
    EXPECT_EQ(file.Seek(10, CFile::end), 15u);
    char out[4];
    EXPECT_EQ(file.Read(out, 4), 0u);
    EXPECT_EQ(file.Seek(-3, CFile::current), 12u);
    EXPECT_EQ(file.Seek(100, 9), 12u);  // an unknown origin leaves the position
    EXPECT_EQ(file.GetLength(), 5u);
}

TEST(CMemFileTest, WritesThatWouldPassTheLargestPositionThrow)
{
    CMemFile file(1024);
    file.Seek(0x7FFFFFFFLL, CFile::begin);
    // Two bytes from here would end at 0x80000001. The request is refused before any buffer is
    // allocated.
    ExpectMemFileError([&] { file.Write("xy", 2); }, -108, 1);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.m_pBuffer, nullptr);
    // The low 32 bits of this length are all zero, so a value cut to 32 bits would pass as a
    // harmless length of 0.
    ExpectMemFileError([&] { file.SetLength(0x100000000ULL); }, -108, 1);
}

TEST(CMemFileTest, SetLengthMovesThePositionBackAndNeverShrinks)
{
    CMemFile file(16);
    file.Write("0123456789", 10);
    file.Seek(8, CFile::begin);
    // The new length lies below position 8, so the position is pulled back to 3. The buffer keeps
    // its 16 bytes.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_EQ(file.m_bufferSize, 16u);

    file.SetLength(40);
    EXPECT_EQ(file.GetLength(), 40u);
    EXPECT_EQ(file.m_bufferSize, 48u);
    EXPECT_EQ(file.GetPosition(), 3u);
    // Covers all memory added by growing from 16 to 48, including the spare bytes 40 to 47 past
    // the length.
    EXPECT_EQ(Bytes(file.m_pBuffer + 16, 32), std::string(32, '\0'));
}

TEST(CMemFileTest, DetachHandsOverTheContent)
{
    CMemFile file(8);
    file.Write("content", 7);
    unsigned char* buffer = file.Detach();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Bytes(buffer, 7), "content");
    std::free(buffer);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.m_bufferSize, 0u);
    EXPECT_EQ(file.m_pBuffer, nullptr);
    // The growth step survives Detach, which is what lets the later write allocate again.
    EXPECT_EQ(file.m_growBytes, 8u);
    EXPECT_TRUE(file.m_autoDelete);

    file.Write("again", 5);  // a new buffer of its own
    EXPECT_EQ(file.m_bufferSize, 8u);
    EXPECT_EQ(Bytes(file.m_pBuffer, 5), "again");
}

TEST(CMemFileTest, CloseForgetsEverything)
{
    CMemFile file(8);
    file.Write("abc", 3);
    file.Close();
    // Unlike Detach, Close also clears the growth step, so the next write cannot obtain a buffer
    // and throws.
    EXPECT_EQ(file.m_growBytes, 0u);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.m_pBuffer, nullptr);
    ExpectMemFileError([&] { file.Write("d", 1); }, -108, 1);

    CMemFile aborted(8);
    aborted.Write("abc", 3);
    aborted.Abort();
    EXPECT_EQ(aborted.m_pBuffer, nullptr);
    EXPECT_EQ(aborted.m_growBytes, 0u);
}

TEST(CMemFileTest, BufferPointers)
{
    CMemFile growing(16);
    unsigned char fixedBytes[4] = {1, 2, 3, 4};
    CMemFile fixed(fixedBytes, 4, 0);
    void* start = nullptr;
    void* end = nullptr;
    // The check command only answers 1 for the growing file and 0 for the fixed one; it leaves
    // both pointers alone.
    EXPECT_EQ(growing.GetBufferPtr(CMemFile::bufferCheck, 0, &start, &end), 1u);
    EXPECT_EQ(fixed.GetBufferPtr(CMemFile::bufferCheck, 0, &start, &end), 0u);
    EXPECT_EQ(start, nullptr);

    // Write: room for the count, position unchanged; commit: the bytes become content.
    growing.Write("ab", 2);
    // Position 2 plus 20 needs 22 bytes, so the 16-byte buffer takes a second step. The end
    // pointer marks the requested 20 bytes, not the end of the buffer.
    EXPECT_EQ(growing.GetBufferPtr(CMemFile::bufferWrite, 20, &start, &end), 20u);
    EXPECT_EQ(growing.m_bufferSize, 32u);
    EXPECT_EQ(start, growing.m_pBuffer + 2);
    EXPECT_EQ(end, growing.m_pBuffer + 22);
    EXPECT_EQ(growing.GetPosition(), 2u);
    std::memcpy(start, "cdef", 4);
    EXPECT_EQ(growing.GetBufferPtr(CMemFile::bufferCommit, 4, &start, &end), 0u);
    EXPECT_EQ(growing.GetPosition(), 6u);
    EXPECT_EQ(growing.GetLength(), 6u);
    // Position 6 + 100 lies beyond the 32 bytes of the buffer.
    ExpectMemFileError([&] { growing.GetBufferPtr(CMemFile::bufferCommit, 100, nullptr, nullptr); }, -40, 9);

    // Read: up to the length, the position advances.
    growing.SeekToBegin();
    EXPECT_EQ(growing.GetBufferPtr(CMemFile::bufferRead, 4, &start, &end), 4u);
    EXPECT_EQ(Bytes(static_cast<unsigned char*>(start), 4), "abcd");
    EXPECT_EQ(growing.GetPosition(), 4u);
    // Only 2 bytes are left, and the count is cut to that. Position 4 plus this count would wrap
    // around to 3 in 32 bits.
    EXPECT_EQ(growing.GetBufferPtr(CMemFile::bufferRead, 0xFFFFFFFFu, &start, &end), 2u);
    EXPECT_EQ(Bytes(static_cast<unsigned char*>(start), 2), "ef");
    EXPECT_EQ(end, growing.m_pBuffer + 6);
    EXPECT_EQ(growing.GetPosition(), 6u);
    EXPECT_EQ(growing.GetBufferPtr(7, 10, &start, &end), 0u);  // other commands read

    // Beyond the end nothing is available and the position stays.
    growing.Seek(10, CFile::end);
    EXPECT_EQ(growing.GetBufferPtr(CMemFile::bufferRead, 5, &start, &end), 0u);
    EXPECT_EQ(growing.GetPosition(), 16u);

    fixed.Seek(1, CFile::begin);
    EXPECT_EQ(fixed.GetBufferPtr(CMemFile::bufferWrite, 2, &start, &end), 2u);
    ExpectMemFileError([&] { fixed.GetBufferPtr(CMemFile::bufferWrite, 10, &start, &end); }, -108, 1);
}

// A file with its own allocator, counting the calls, that can be made to fail.
class CCountingMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    unsigned char* Alloc(unsigned long size) override
    {
        // Counted before the failure test, so refused requests count too.
        ++m_allocs;
        return m_fail ? nullptr : CMemFile::Alloc(size);
    }
    unsigned char* Realloc(unsigned char* buffer, unsigned long size) override
    {
        ++m_reallocs;
        return m_fail ? nullptr : CMemFile::Realloc(buffer, size);
    }
    int m_allocs = 0;
    int m_reallocs = 0;
    bool m_fail = false;
};

TEST(CMemFileTest, MemoryGoesThroughTheVirtualAllocator)
{
    CCountingMemFile file(4);
    file.Write("ab", 2);
    // The first write allocates 4 bytes; the total of 6 then needs a reallocation to 8.
    file.Write("cdef", 4);
    EXPECT_EQ(file.m_allocs, 1);
    EXPECT_EQ(file.m_reallocs, 1);

    file.m_fail = true;
    // 16 bytes are needed and the reallocation returns null. The old block must stay in use, or
    // the six bytes already written would be lost.
    ExpectMemFileError([&] { file.Write("0123456789", 10); }, -108, 1);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.m_bufferSize, 8u);
    EXPECT_EQ(Bytes(file.m_pBuffer, 6), "abcdef");
    file.m_fail = false;
}

TEST(CMemFileTest, WorksThroughTheFileInterface)
{
    CMemFile memory(32);
    // Calls through the base reference reach CMemFile only by virtual dispatch.
    CFile& file = memory;
    file.Write("through the base", 16);
    EXPECT_EQ(file.GetLength(), 16u);
    file.SeekToBegin();
    char out[7] = {};
    EXPECT_EQ(file.Read(out, 7), 7u);
    EXPECT_EQ(std::string(out, 7), "through");
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_NO_THROW(file.Flush());
    EXPECT_EQ(memory.Duplicate(), nullptr);
    EXPECT_TRUE(memory.IsKindOf(&CFile::classCFile));
    EXPECT_EQ(memory.GetRuntimeClass(), &CMemFile::classCMemFile);
    memory.LockRange(0, 1);
    memory.UnlockRange(0, 1);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

}  // namespace
