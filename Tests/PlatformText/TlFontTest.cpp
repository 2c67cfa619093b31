/*
 * Checks how fonts are found by name and how a face turns into a bold or italic one of its family,
 * against a pinned set of fonts. The first test runs a table of names through TlFont::WithName and
 * compares the names, traits and size that come back. The second starts from faces found that way
 * and converts them step by step. The static initialiser pins the fonts before main runs the
 * tests, as the expected faces depend on it.
 */
#include "AppKit/TlFont.h"
#include "PinnedFonts.h"

#include <gtest/gtest.h>

static const bool s_platformTextFontsPinned = TestSupport::PinTestFonts();

TEST(TlFontTest, FindsFacesByPostScriptFullAndFamilyName)
{
    struct Case {
        const char* name;
        // Null marks a name that must find no font; the loop then skips the other columns.
        const char* postScript;
        const char* family;
        unsigned traits;
    };
    const Case cases[] = {
        {"LiberationSans", "LiberationSans", "Liberation Sans", 0},
        {"LiberationSerif-BoldItalic", "LiberationSerif-BoldItalic", "Liberation Serif", TlFont::kBoldTrait | TlFont::kItalicTrait},
        {"Liberation Mono Bold", "LiberationMono-Bold", "Liberation Mono", TlFont::kBoldTrait},
        {"Liberation Sans", "LiberationSans", "Liberation Sans", 0},
        // Mac names stand for the Liberation faces and keep their own names.
        {"Arial", "Arial", "Arial", 0},
        {"Arial-BoldMT", "Arial-BoldMT", "Arial", TlFont::kBoldTrait},
        {"Helvetica-Oblique", "Helvetica-Oblique", "Helvetica", TlFont::kItalicTrait},
        {"TimesNewRomanPS-BoldItalicMT", "TimesNewRomanPS-BoldItalicMT", "Times New Roman", TlFont::kBoldTrait | TlFont::kItalicTrait},
        {"Times-Bold", "Times-Bold", "Times", TlFont::kBoldTrait},
        {"NoSuchFace", nullptr, nullptr, 0},
        {"", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TlFont> font = TlFont::WithName(c.name, 14.0f);
        if (c.postScript == nullptr) {
            EXPECT_FALSE(font.has_value());
            continue;
        }
        // ASSERT leaves the whole test, not just this case, so an empty optional is not
        // dereferenced below.
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->GetPostScriptName(), c.postScript);
        EXPECT_EQ(font->GetFamilyName(), c.family);
        EXPECT_EQ(font->GetTraits(), c.traits);
        EXPECT_EQ(font->GetPointSize(), 14.0f);
    }
}

TEST(TlFontTest, ConvertsToTraitsWithinTheFamily)
{
    TlFont regular = *TlFont::WithName("LiberationSans", 12.0f);
    TlFont bold = regular.ConvertToHaveTrait(TlFont::kBoldTrait);
    EXPECT_EQ(bold.GetPostScriptName(), "LiberationSans-Bold");
    EXPECT_EQ(bold.GetStyleName(), "Bold");
    // Converted from the bold face, not the regular one: italic is added to bold instead of
    // replacing it, and the size of 12 lasts through both conversions.
    TlFont boldItalic = bold.ConvertToHaveTrait(TlFont::kItalicTrait);
    EXPECT_EQ(boldItalic.GetPostScriptName(), "LiberationSans-BoldItalic");
    EXPECT_EQ(boldItalic.GetStyleName(), "Bold Italic");
    EXPECT_EQ(boldItalic.GetPointSize(), 12.0f);
    // A trait the face has already changes nothing.
    EXPECT_EQ(bold.ConvertToHaveTrait(TlFont::kBoldTrait), bold);

    TlFont arial = *TlFont::WithName("Arial", 12.0f);
    TlFont arialBold = arial.ConvertToHaveTrait(TlFont::kBoldTrait);
    EXPECT_EQ(arialBold.GetPostScriptName(), "Arial-BoldMT");
    EXPECT_EQ(arialBold.GetFamilyName(), "Arial");
    EXPECT_EQ(arialBold, *TlFont::WithName("Arial-BoldMT", 12.0f));
    EXPECT_EQ(TlFont::SystemFont(10.0f).GetFaceFamily(), "Liberation Sans");
}
