/*
 * Compares CktZipCrc with the reference CRC of the test support, over short and long runs, in
 * pieces and through the portable variant.
 */
#include "CktZipCrc.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

TEST(CktZipCrcTest, MatchesTheReferenceAtEveryLengthAndAlignment)
{
    const ZipTest::Bytes data = ZipTest::MixedData(70000, 17);
    // The well-known check value of CRC-32 for these nine digits.
    EXPECT_EQ(CktZipCrc::Update(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(CktZipCrc::Update(0, nullptr, 0), 0u);
    for (size_t offset = 0; offset < 17; ++offset) {
        for (size_t length = 0; length < 300; ++length) {
            const ZipTest::Bytes part(data.begin() + offset, data.begin() + offset + length);
            ASSERT_EQ(CktZipCrc::Update(0, part.data(), length), ZipTest::Crc(part)) << offset << " " << length;
        }
    }
    // Long runs, and a CRC continued over pieces of odd sizes.
    EXPECT_EQ(CktZipCrc::Update(0, data.data(), data.size()), ZipTest::Crc(data));
    uint32_t crc = 0;
    // Piece sizes run 1, 4, 13, 40, 121 and so on, staying within 1 to 1999; the last is clipped
    // to the data left.
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 1999 + 1)
        crc = CktZipCrc::Update(crc, data.data() + at, std::min(step, data.size() - at));
    EXPECT_EQ(crc, ZipTest::Crc(data));
    EXPECT_EQ(CktZipCrc::UpdatePortable(0, data.data(), data.size()), ZipTest::Crc(data));
}
