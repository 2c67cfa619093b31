/*
 * Pins down the checksum with fixed values for buffers, files and hash map keys. Two rules run
 * through the tests: each Add hashes only the whole four-byte words of its own data, while the
 * length counts every byte. Equality compares both, so inputs with the same crc can still differ.
 * The file tests write their data to a temporary folder and expect the result of hashing the same
 * bytes from memory.
 */
#include "CAtlMap.h"
#include "CElementTraits.h"
#include "CktCrc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace crc32_test {

CktCrc32 Of(const std::string& bytes)
{
    return CktCrc32(bytes.data(), static_cast<unsigned long>(bytes.size()));
}

// Bytes (i * 7 + 3) mod 256: two whole file blocks and 4103 bytes more.
std::vector<unsigned char> Pattern()
{
    // The size is 528391, which leaves 3 bytes after the last whole word, so the end of the file
    // also tests the rule about incomplete words.
    std::vector<unsigned char> bytes(0x40000 * 2 + 4103);
    // The cast keeps the low byte: i = 36 gives 255, and i = 37 gives 262, stored as 6.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

class CktCrc32FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder,
        // which TearDown deletes with all it holds.
        m_folder = std::filesystem::temp_directory_path() / ("crc32-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const void* data, size_t size)
    {
        const std::filesystem::path path = m_folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path.string();
    }

    std::filesystem::path m_folder;
};

TEST(CktCrc32Test, WorkedValues)
{
    // "abc" has no whole word and leaves the crc at 0. The bytes 61 62 63 64 of "abcd" form the
    // little-endian word 0x64636261, which comes out unchanged as the first word. The ninth byte
    // of "abcdefghi" changes only the length.
    const struct {
        const char* bytes;
        uint32_t crc;
        uint32_t length;
    } cases[] = {
        {"", 0x00000000, 0},
        {"abc", 0x00000000, 3},
        {"abcd", 0x64636261, 4},
        {"abcdefgh", 0xA776D160, 8},
        {"abcdefghi", 0xA776D160, 9},
        {"abcdefghijklmnop", 0x1E013F63, 16},
        {"The quick brown fox jumps over the lazy dog", 0xC1BA0A99, 43},
    };
    for (const auto& c : cases) {
        const CktCrc32 checksum = Of(c.bytes);
        EXPECT_EQ(checksum.GetCrc(), c.crc) << c.bytes;
        EXPECT_EQ(checksum.GetLength(), c.length) << c.bytes;
    }
    const CktCrc32 empty;
    EXPECT_EQ(empty.GetCrc(), 0u);
    EXPECT_EQ(empty.GetLength(), 0u);
}

TEST(CktCrc32Test, TableEntries)
{
    // A word with only its top byte set, followed by a zero word, leaves exactly that byte's
    // table entry.
    const struct {
        unsigned char index;
        uint32_t entry;
    } cases[] = {{0, 0x00000000}, {1, 0xB71DC104}, {128, 0xEEE00C69}, {255, 0xB440F7B1}};
    for (const auto& c : cases) {
        const unsigned char bytes[8] = {0, 0, 0, c.index, 0, 0, 0, 0};
        EXPECT_EQ(CktCrc32(bytes, sizeof bytes).GetCrc(), c.entry) << int(c.index);
    }
}

TEST(CktCrc32Test, OnlyWholeWordsOfEachCallAreHashed)
{
    // Short calls count their bytes only.
    CktCrc32 shortCalls;
    EXPECT_EQ(shortCalls.Add("ab", 2), 0u);
    EXPECT_EQ(shortCalls.Add("cde", 3), 0u);
    EXPECT_EQ(shortCalls.GetLength(), 5u);

    // Four bytes from a fresh checksum: the little-endian word.
    const unsigned char word[4] = {0x01, 0x02, 0x03, 0xF4};
    EXPECT_EQ(CktCrc32(word, 4).GetCrc(), 0xF4030201u);

    // Calls in multiples of four bytes hash like one call.
    CktCrc32 inWords;
    inWords.Add("abcd", 4);
    EXPECT_EQ(inWords.Add("efghijkl", 8), Of("abcdefghijkl").GetCrc());
    EXPECT_EQ(inWords, Of("abcdefghijkl"));

    // The rest of a call is not carried over: "abcde" then "fgh" hashes "abcd" only.
    CktCrc32 split;
    split.Add("abcde", 5);
    split.Add("fgh", 3);
    EXPECT_EQ(split.GetCrc(), 0x64636261u);
    // The length is 5 + 3 = 8 although only four bytes were hashed, so the crc alone makes this
    // differ from "abcdefgh" in one call.
    EXPECT_EQ(split.GetLength(), 8u);
    EXPECT_NE(split, Of("abcdefgh"));
}

TEST(CktCrc32Test, ResetAndEquality)
{
    CktCrc32 checksum = Of("abcdefgh");
    checksum.Reset();
    EXPECT_EQ(checksum.GetCrc(), 0u);
    EXPECT_EQ(checksum.GetLength(), 0u);
    checksum.Add("abcdefgh", 8);
    EXPECT_EQ(checksum, Of("abcdefgh"));
    checksum.Init();
    EXPECT_EQ(checksum, CktCrc32());

    // The same crc with another length is another checksum.
    EXPECT_EQ(Of("abcdefgh").GetCrc(), Of("abcdefghi").GetCrc());
    EXPECT_NE(Of("abcdefgh"), Of("abcdefghi"));
    // The pair is taken over as given, with no data to hash.
    EXPECT_EQ(CktCrc32::FromStoredValues(0xA776D160, 9), Of("abcdefghi"));
}

TEST(CktCrc32Test, KeyOfAHashMap)
{
    // The hash is the crc itself, so the keys for 8 and 9 letters collide. Lookup can tell them
    // apart only by the length, and length 10 finds neither.
    EXPECT_EQ(CElementTraits<CktCrc32>::Hash(Of("abcdefgh")), 0xA776D160u);
    CAtlMap<CktCrc32, int> map;
    map.SetAt(Of("abcdefgh"), 8);
    map.SetAt(Of("abcdefghi"), 9);
    int value = 0;
    EXPECT_TRUE(map.Lookup(CktCrc32::FromStoredValues(0xA776D160, 9), value));
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(map.Lookup(CktCrc32::FromStoredValues(0xA776D160, 10), value));
}

TEST_F(CktCrc32FileTest, FileAndBufferGiveTheSameChecksum)
{
    const std::vector<unsigned char> bytes = Pattern();
    const std::string path = Write("pattern.bin", bytes.data(), bytes.size());
    const CktCrc32 fromFile(path.c_str());
    EXPECT_EQ(fromFile.GetCrc(), 0xB1D86B05u);
    EXPECT_EQ(fromFile.GetLength(), bytes.size());
    EXPECT_EQ(fromFile, CktCrc32(bytes.data(), static_cast<unsigned long>(bytes.size())));

    const std::string small = Write("small.bin", "abcdefghi", 9);
    CktCrc32 added;
    EXPECT_EQ(added.Add(small.c_str()), 0xA776D160u);
    EXPECT_EQ(added.GetLength(), 9u);

    const std::string empty = Write("empty.bin", "", 0);
    EXPECT_EQ(CktCrc32(empty.c_str()), CktCrc32());
}

TEST_F(CktCrc32FileTest, AFileThatCannotBeReadChangesNothing)
{
    CktCrc32 checksum = Of("abcdefgh");
    const std::string missing = (m_folder / "missing.bin").string();
    // A failed Add returns the crc reached so far; the comparison after it shows that the length
    // has not moved either.
    EXPECT_EQ(checksum.Add(missing.c_str()), 0xA776D160u);
    EXPECT_EQ(checksum, Of("abcdefgh"));
    // A folder is a path that exists but gives no file data, and it must behave like the missing
    // file.
    EXPECT_EQ(checksum.Add(m_folder.string().c_str()), 0xA776D160u);
    EXPECT_EQ(checksum, Of("abcdefgh"));
    EXPECT_EQ(CktCrc32(missing.c_str()), CktCrc32());
}

}  // namespace crc32_test
