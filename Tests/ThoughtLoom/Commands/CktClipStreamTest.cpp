/*
 * Checks the byte layouts that clipboard and drag data depend on, and what their readers do with
 * bytes that break the layout. Sample objects with recognisable ids go through the writers, the
 * bytes are compared at fixed offsets, and the same bytes are then read back, whole or damaged in
 * one place. The format table test works on registrations shared by the whole process, so it asks
 * for lower bounds and repeated answers where a number may vary. The drag log is compared as a
 * complete text, which fixes the order of its lines.
 */
#include "CktClipStream.h"
#include "CktDataSource.h"
#include "CktFileNameBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Fills the id with consecutive byte values, so IdOf(0x10) is 10, 11 and so on up to 1F. The bases
// in use lie 0x10 apart, so two ids share no byte and a shifted or swapped field shows up in a
// comparison.
CktId IdOf(unsigned char first)
{
    CktId id;
    for (size_t index = 0; index < CktId::ByteCount; ++index)
        id.GetBytes()[index] = static_cast<unsigned char>(first + index);
    return id;
}

// Overwrites four bytes, lowest first: 84 becomes 54 00 00 00. The vector must already reach
// offset + 4, since nothing is appended.
void PutWordAt(std::vector<unsigned char>& bytes, size_t offset, uint32_t value)
{
    for (int shift = 0; shift < 4; ++shift)
        bytes[offset + shift] = static_cast<unsigned char>(value >> (8 * shift));
}

CktClipStream SampleHeader()
{
    CktClipStream header;
    header.kind = CktClipStream::KindTopics;
    header.sourceMapId = IdOf(0x10);
    header.clipboardId = IdOf(0x20);
    header.instanceId = IdOf(0x30);
    // The second pair ends in a default-made id, so an id that was not set must survive writing
    // and reading too.
    header.parents = {{IdOf(0x40), IdOf(0x50)}, {IdOf(0x60), CktId()}};
    header.renewals = {{IdOf(0x40), IdOf(0x70)}};
    return header;
}

TEST(CktClipStreamTest, HeaderIsWrittenByteForByte)
{
    CktClipStream header = SampleHeader();
    header.kind = CktClipStream::KindPngImage;
    header.imageWidth = 1.5f;
    header.imageHeight = 2.0f;
    const std::vector<unsigned char> bytes = header.WriteHeader();
    // The fixed part takes 84 bytes and each pair two ids of 16 bytes: with two parents and one
    // renewal that is 84 + 96 = 180.
    ASSERT_EQ(bytes.size(), 84u + 32u * 3u);
    const unsigned char expectedStart[] = {'C', 'I', 'L', 'T', 0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(std::memcmp(bytes.data(), expectedStart, sizeof expectedStart), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, IdOf(0x10).GetBytes(), 16), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 24, IdOf(0x20).GetBytes(), 16), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 40, IdOf(0x30).GetBytes(), 16), 0);
    // Counts and offsets: 2 parents at 84, 1 renewal at 148, payload at 180; then 1.5f and 2.0f.
    const unsigned char expectedCounts[] = {2, 0, 0, 0, 84, 0, 0, 0, 1, 0, 0, 0, 148, 0, 0, 0, 180, 0, 0, 0,
                                            0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x40};
    EXPECT_EQ(std::memcmp(bytes.data() + 56, expectedCounts, sizeof expectedCounts), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 84, IdOf(0x40).GetBytes(), 16), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 100, IdOf(0x50).GetBytes(), 16), 0);
    // 132 is 84 + 32 + 16, the second half of the second parent pair.
    EXPECT_EQ(std::memcmp(bytes.data() + 132, CktId().GetBytes(), 16), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 148, IdOf(0x40).GetBytes(), 16), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 164, IdOf(0x70).GetBytes(), 16), 0);

    // One payload byte follows the header, so the payload offset of 180 points inside the 181
    // bytes handed to the reader.
    std::vector<unsigned char> stream = bytes;
    stream.push_back(0x89);
    CktClipStream read;
    size_t payload = 0;
    ASSERT_EQ(read.Read(stream.data(), stream.size(), payload), CktClipStream::kReadOk);
    EXPECT_EQ(payload, 180u);
    EXPECT_EQ(read.kind, CktClipStream::KindPngImage);
    EXPECT_EQ(read.sourceMapId, IdOf(0x10));
    EXPECT_EQ(read.clipboardId, IdOf(0x20));
    EXPECT_EQ(read.instanceId, IdOf(0x30));
    EXPECT_EQ(read.parents, header.parents);
    EXPECT_EQ(read.renewals, header.renewals);
    EXPECT_EQ(read.imageWidth, 1.5f);
    EXPECT_EQ(read.imageHeight, 2.0f);
}

// Damaged and hostile headers: each is refused whole, nothing is taken from it.
TEST(CktClipStreamTest, DamagedAndHostileStreamsAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        CktClipStream::EktReadResult expected;
    };
    const Case cases[] = {
        {"whole", [](std::vector<unsigned char>&) {}, CktClipStream::kReadOk},
        {"other magic", [](std::vector<unsigned char>& s) { s[0] = 'X'; }, CktClipStream::kReadNotAClip},
        {"empty", [](std::vector<unsigned char>& s) { s.clear(); }, CktClipStream::kReadNotAClip},
        {"header cut short", [](std::vector<unsigned char>& s) { s.resize(83); }, CktClipStream::kReadDamaged},
        {"maps cut short", [](std::vector<unsigned char>& s) { s.resize(150); }, CktClipStream::kReadDamaged},
        {"no payload for topics", [](std::vector<unsigned char>& s) { s.resize(180); }, CktClipStream::kReadDamaged},
        {"unknown kind", [](std::vector<unsigned char>& s) { PutWordAt(s, 4, 0x8); }, CktClipStream::kReadDamaged},
        {"huge parent count", [](std::vector<unsigned char>& s) { PutWordAt(s, 56, 0xFFFFFFFF); }, CktClipStream::kReadDamaged},
        {"count wrapping the offsets",
         [](std::vector<unsigned char>& s) {
             PutWordAt(s, 56, 0x08000000);  // 32 x count wraps to 0 in 32 bits
             // With the wrapped size of 0 the parents would end at 84, and the one renewal at 84 +
             // 32 = 116. These two offsets therefore agree with the count in 32-bit arithmetic,
             // and only a calculation that doesn't wrap can tell that the count is impossible.
             PutWordAt(s, 68, 84);
             PutWordAt(s, 72, 116);
         },
         CktClipStream::kReadDamaged},
        {"parent offset moved", [](std::vector<unsigned char>& s) { PutWordAt(s, 60, 88); }, CktClipStream::kReadDamaged},
        {"renewal offset moved", [](std::vector<unsigned char>& s) { PutWordAt(s, 68, 84); }, CktClipStream::kReadDamaged},
        {"payload past the end", [](std::vector<unsigned char>& s) { PutWordAt(s, 72, 0x7FFFFFFF); }, CktClipStream::kReadDamaged},
        {"payload offset before the maps' end", [](std::vector<unsigned char>& s) { PutWordAt(s, 72, 100); },
         CktClipStream::kReadDamaged},
        {"width not a number", [](std::vector<unsigned char>& s) { PutWordAt(s, 76, 0x7FC00000); }, CktClipStream::kReadDamaged},
        {"negative height", [](std::vector<unsigned char>& s) { PutWordAt(s, 80, 0xBF800000); }, CktClipStream::kReadDamaged},
    };
    for (const Case& test : cases) {
        // Each case starts from a fresh stream of 180 header bytes and 4 payload bytes. Cutting it
        // to 180 thus removes just the payload, while 150 ends inside the renewal map, which runs
        // from 148 to 180.
        std::vector<unsigned char> stream = SampleHeader().WriteHeader();
        stream.insert(stream.end(), {0xFF, 0xFE, '<', 0});
        test.damage(stream);
        CktClipStream read;
        // A start value other than 0 shows that the reader itself resets the payload offset when
        // it refuses.
        size_t payload = 99;
        EXPECT_EQ(read.Read(stream.data(), stream.size(), payload), test.expected) << test.name;
        if (test.expected != CktClipStream::kReadOk) {
            EXPECT_EQ(read.kind, 0u) << test.name;
            EXPECT_TRUE(read.parents.empty()) << test.name;
            EXPECT_EQ(payload, 0u) << test.name;
            // The short query for the kind has to refuse the same streams as the full read, or a
            // caller could be told of a clip that can't be read.
            EXPECT_EQ(CktClipStream::ReadKind(stream.data(), stream.size()), 0u) << test.name;
        }
    }
}

TEST(CktClipStreamTest, FileNameBlockBytes)
{
    const std::vector<unsigned char> empty = CktFileNameBlock::Make({});
    const std::vector<unsigned char> expectedEmpty = {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(empty, expectedEmpty);

    const std::vector<unsigned char> two = CktFileNameBlock::Make({CString(u"/a"), CString(u"/bc")});
    // Both blocks share the 16 bytes before the names; the last two bytes of the empty block are
    // its closing zero unit and are replaced.
    std::vector<unsigned char> expectedTwo(expectedEmpty.begin(), expectedEmpty.end() - 2);
    // The length of 8 is given because the text holds zero units, at the first of which the string
    // would otherwise end.
    for (char16_t unit : std::u16string(u"/a\0/bc\0\0", 8)) {
        expectedTwo.push_back(static_cast<unsigned char>(unit));
        expectedTwo.push_back(0);
    }
    EXPECT_EQ(two, expectedTwo);
    // The 18 bytes already contain the closing zero. The names add 2 and 3 units and a zero after
    // each, 7 units or 14 bytes, so the block has 32 bytes.
    EXPECT_EQ(two.size(), 18u + 2u * (2 + 3 + 2));

    std::vector<CString> names;
    ASSERT_TRUE(CktFileNameBlock::Parse(two, names));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], CString(u"/bc"));
    // Cut short, or an offset past its end: refused with no names.
    std::vector<unsigned char> cut(two.begin(), two.end() - 3);
    // The list still holds two names from the successful parse, so the check after this one shows
    // that a refusal empties it.
    EXPECT_FALSE(CktFileNameBlock::Parse(cut, names));
    EXPECT_TRUE(names.empty());
    std::vector<unsigned char> far = two;
    // The first word, lowest byte first, becomes 0x7F0000FF, far beyond the 32 bytes of the block.
    far[0] = 0xFF;
    far[3] = 0x7F;
    EXPECT_FALSE(CktFileNameBlock::Parse(far, names));
}

TEST(CktClipStreamTest, FormatTableHasTheFixedFormatsAndNumbersNamesOnce)
{
    for (uint32_t format : {2u, 3u, 4u, 6u, 7u})
        EXPECT_FALSE(CktDataSource::GetFormatType(format).empty()) << format;
    EXPECT_TRUE(CktDataSource::GetFormatType(1).empty());
    EXPECT_TRUE(CktDataSource::GetFormatType(5).empty());
    EXPECT_EQ(CktDataSource::RegisterFormat("UniformResourceLocatorW"), 7u);
    const uint32_t internal = CktDataSource::RegisterFormat("ThoughtLoomInternal/2005");
    // New numbers start after the fixed 7. The exact number is left open because other
    // registrations in the same process may have come first.
    EXPECT_GE(internal, 8u);
    EXPECT_EQ(CktDataSource::RegisterFormat("ThoughtLoomInternal/2005"), internal);
    EXPECT_EQ(CktDataSource::GetFormatType(internal), "ThoughtLoomInternal/2005");
}

// Drag logging names the count, then each flavour's data reference and type, in the order the
// drag carries them.
TEST(CktClipStreamTest, DragLoggingListsTheFlavoursInOrder)
{
    const std::vector<CktPasteboardItem> items = {{"NSStringPboardType", {'a'}, {}}, {"ThoughtLoomInternal/2005", {1, 2}, {}}};
    const std::string text = CktDataSource::DescribeDragItems(items);
    // The reference is matched by its form of eight hex digits, as its value can differ between
    // runs. The match covers the complete text, so an extra or misplaced line fails.
    EXPECT_TRUE(std::regex_match(text, std::regex("gDataCache contains: 2 item\\(s\\)\n"
                                                  "[0-9a-f]{8} NSStringPboardType\n"
                                                  "[0-9a-f]{8} ThoughtLoomInternal/2005\n\n")))
        << text;
    EXPECT_EQ("gDataCache contains: 0 item(s)\n\n", CktDataSource::DescribeDragItems({}));
    // Off unless the user turned it on.
    EXPECT_FALSE(CktDataSource::IsDragLoggingEnabled());
}

}  // namespace
}  // namespace ThoughtLoomTest
