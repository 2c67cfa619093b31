/*
 * Checks a colour that converts between float components and a packed 32-bit value with alpha in
 * the top byte, then red, green and blue. Packed values serve as the exact comparison, since they
 * hide small float differences.
 */
#include "CktColorConstants.h"
#include "CktRGBAColor.h"

#include <gtest/gtest.h>

namespace CktRGBAColorTests {

TEST(CktRGBAColor, PackedValuesUnpackAndPackBack)
{
    CktRGBAColor halfRed(0x80FF0000u);
    EXPECT_FLOAT_EQ(halfRed.GetRed(), 1.0f);
    EXPECT_FLOAT_EQ(halfRed.GetGreen(), 0.0f);
    EXPECT_FLOAT_EQ(halfRed.GetBlue(), 0.0f);
    EXPECT_NEAR(halfRed.GetAlpha(), 0.502f, 0.001f);
    EXPECT_EQ(halfRed.GetPackedRGBA(), 0x80FF0000u);

    // Every byte of every channel survives the round trip.
    for (uint32_t byte = 0; byte < 256; ++byte)
        for (int shift : {0, 8, 16, 24}) {
            // A colour channel is tested under full alpha, and alpha over black: byte 0x12 at
            // shift 8 gives 0xFF001200, at shift 24 0x12000000. Packing truncates, so a byte whose
            // float came back slightly low would lose one.
            uint32_t packed = byte << shift | (shift == 24 ? 0u : 0xFF000000u);
            ASSERT_EQ(CktRGBAColor(packed).GetPackedRGBA(), packed) << std::hex << packed;
        }
    CktRGBAColor assigned;
    assigned = 0x11223344u;
    EXPECT_EQ(assigned.GetPackedRGBA(), 0x11223344u);
}

TEST(CktRGBAColor, PackingTruncatesAndClampsNegatives)
{
    // 0.999 × 255 = 254.7 becomes 0xFE and 0.5 × 255 = 127.5 becomes 0x7F. The last row keeps its
    // blue at alpha 0, so colours are not premultiplied.
    struct Case {
        float red, green, blue, alpha;
        uint32_t packed;
    } cases[] = {
        {0.999f, 0.0f, 0.0f, 1.0f, 0xFFFE0000u},
        {-0.5f, 1.0f, 0.0f, 1.0f, 0xFF00FF00u},
        {0.0f, 0.0f, 0.5f, 0.0f, 0x0000007Fu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CktRGBAColor(c.red, c.green, c.blue, c.alpha).GetPackedRGBA(), c.packed);
}

TEST(CktRGBAColor, SettersAndFadingKeepTheOtherComponents)
{
    CktRGBAColor color(0.1f, 0.2f, 0.3f, 1.0f);
    CktRGBAColor faded = color.GetFaded();
    EXPECT_FLOAT_EQ(faded.GetAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(color.GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(faded.GetRed(), 0.1f);

    color.SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(color.GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(color.GetGreen(), 0.2f);
    EXPECT_FLOAT_EQ(color.GetBlue(), 0.3f);
    color.SetGreen(0.9f);
    EXPECT_FLOAT_EQ(color.GetGreen(), 0.9f);
    EXPECT_FLOAT_EQ(color.GetAlpha(), 0.4f);
}

TEST(CktRGBAColor, CopiesAreEqualButOwnTheirColour)
{
    CktRGBAColor a(0.25f, 0.5f, 0.75f, 1.0f);
    CktRGBAColor b(0.25f, 0.5f, 0.75f, 1.0f);
    CktRGBAColor copy(a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(copy == a);
    // Equality goes by value although the CGColor objects differ, and changing the copy must leave
    // the source alone.
    EXPECT_NE(copy.GetCGColor(), a.GetCGColor());
    copy.SetBlue(0.0f);
    EXPECT_FALSE(copy == a);
    EXPECT_FLOAT_EQ(a.GetBlue(), 0.75f);
    CktRGBAColor black;
    EXPECT_EQ(black.GetPackedRGBA(), 0xFF000000u);
}

TEST(CktRGBAColor, ThemeHighlightIsOpaque)
{
    // The high byte of a 16-bit channel is kept: 0xB5FF gives 0xB5, not 0xB6.
    CktRGBAColor fromChannels = CktRGBAColor::FromThemeChannels(0xB5FF, 0xD501, 0xFFFF);
    EXPECT_EQ(fromChannels.GetPackedRGBA(), 0xFFB5D5FFu);
    // No display in the tests: the fixed colour.
    EXPECT_FLOAT_EQ(CktRGBAColor::GetThemeHighlightColor().GetAlpha(), 1.0f);
}

TEST(CktRGBAColor, SharedConstants)
{
    EXPECT_EQ(kWhiteColor.GetPackedRGBA(), 0xFFFFFFFFu);
    EXPECT_EQ(CktRGBAColor(0.24f, 0.62f, 1.0f, 1.0f).GetPackedRGBA(), kSelectionFillColor.GetPackedRGBA());
    EXPECT_TRUE(kSelectionFillColor == kSelectionLineColor);
    EXPECT_FALSE(kSelectionFillColor == kUnfocusedSelectionFillColor);
}

}  // namespace CktRGBAColorTests
