/*
 * These tests pin the byte-level behaviour of a 16-byte id and a 64-bit bit set. The id tests
 * write bytes through GetBytes and compare the text, order and hash made from them, then use two
 * ids as map keys. The bit set tests look at shifts across the 32-bit halves and at the
 * fixed-width text.
 */
#include "CAtlMap.h"
#include "CString.h"
#include "CktBitset.h"
#include "CktId.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CktIdTest, NewIdIsNullAndMakeUniqueGivesDistinctIds)
{
    CktId first;
    EXPECT_TRUE(first.IsNull());
    first.MakeUnique();
    CktId second;
    second.MakeUnique();
    EXPECT_FALSE(first.IsNull());
    EXPECT_NE(first, second);
}

TEST(CktIdTest, TextIsBase64OfTheBytesAndReadsBack)
{
    CktId id;
    for (size_t i = 0; i < CktId::ByteCount; ++i)
        id.GetBytes()[i] = static_cast<unsigned char>(0xF0 + i);
    const CString text = id;
    EXPECT_EQ(text.GetLength(), 24);
    // Sixteen bytes are five groups of three and one single byte, so 6 times 4 characters with
    // "==" at the end. The first group, F0 F1 F2, gives "8PHy".
    EXPECT_EQ(text, CString(u"8PHy8/T19vf4+fr7/P3+/w=="));
    EXPECT_EQ(CktId(text), id);

    CktId unique;
    unique.MakeUnique();
    EXPECT_EQ(CktId(CString(unique)), unique);
}

TEST(CktIdTest, TextOfOtherLengthsStaysWithinTheSixteenBytes)
{
    // Fewer bytes: the rest stays zero.
    const CktId shortId(CString(u"AQI="));
    EXPECT_EQ(shortId.GetBytes()[0], 1);
    EXPECT_EQ(shortId.GetBytes()[1], 2);
    for (size_t i = 2; i < CktId::ByteCount; ++i)
        EXPECT_EQ(shortId.GetBytes()[i], 0) << i;
    // More than 16 bytes: the null id, nothing written beyond the bytes.
    EXPECT_TRUE(CktId(CString(u"AAECAwQFBgcICQoLDA0ODxAREhM=")).IsNull());
    EXPECT_TRUE(CktId(CString()).IsNull());
}

TEST(CktIdTest, OrderIsByUnsignedBytesFromTheFirst)
{
    CktId low;
    CktId high;
    low.GetBytes()[0] = 0x7F;
    high.GetBytes()[0] = 0x80;
    // The last byte favours low, yet byte 0 decides. Compared as signed, 0x80 would be -128 and
    // the order would turn round.
    low.GetBytes()[15] = 0xFF;
    EXPECT_LT(low.Compare(high), 0);
    EXPECT_GT(high.Compare(low), 0);
    EXPECT_TRUE(low < high);
    EXPECT_EQ(low.Compare(low), 0);
}

TEST(CktIdTest, HashIsTheXorOfTheWordsAndEqualHashesStayApart)
{
    CktId a;
    CktId b;
    // Words 1 and 2 swapped: same exclusive-or, different ids.
    const unsigned char first[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
    const unsigned char second[16] = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0};
    std::memcpy(a.GetBytes(), first, 16);
    std::memcpy(b.GetBytes(), second, 16);
    // 1 ^ 2 ^ 3 is 0, so the hash is 4 for either order of the middle words.
    EXPECT_EQ(a.Hash(), 1u ^ 2u ^ 3u ^ 4u);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, b);

    // Both keys have the same hash, so the map must tell them apart by equality.
    CAtlMap<CktId, int> map;
    map.SetAt(a, 1);
    map.SetAt(b, 2);
    int value = 0;
    ASSERT_TRUE(map.Lookup(a, value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(map.Lookup(b, value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(map.GetCount(), 2u);
}

TEST(CktBitsetTest, ShiftMovesTheWholeSixtyFourBits)
{
    // Bit 31 has to cross into the high word: bits 31 and 32 become 32 and 33, leaving 0 low and 3
    // high.
    const CktBitset carried = CktBitset((1ull << 31) | (1ull << 32)) << 1;
    EXPECT_EQ(carried.GetValue(), (1ull << 32) | (1ull << 33));
    EXPECT_EQ(carried.GetLowWord(), 0u);
    EXPECT_EQ(carried.GetHighWord(), 3u);
    EXPECT_EQ((CktBitset(1ull << 63) << 1).GetValue(), 0u);
    // A built-in 64-bit shift by 64 is undefined in C++, so the class has to give the zero itself.
    EXPECT_EQ((CktBitset(5) << 64).GetValue(), 0u);

    CktBitset bits;
    EXPECT_FALSE(bits.IsBit0Set());
    bits.SetBit0();
    EXPECT_TRUE(bits.IsBit0Set());
    bits.ClearBit0();
    EXPECT_EQ(bits, CktBitset(0));
}

TEST(CktBitsetTest, TextIsSixteenLowerCaseDigits)
{
    EXPECT_EQ(CString(CktBitset(1)), CString(u"0000000000000001"));
    EXPECT_EQ(CString(CktBitset(0xABCDEF0123456789ull)), CString(u"abcdef0123456789"));
}
