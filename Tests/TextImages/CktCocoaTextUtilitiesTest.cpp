/*
 * The tests here drive the static conversions of CktCocoaTextUtilities between a topic's text,
 * attributed strings and RTF. Text travels out of m_pText through CreateAttributedString and
 * GetRTFString, and back through SetTextPropertyFromAttributedString or CreateTextPropertyFromRTF,
 * which fills one character format per character. Character ranges in the model include both ends,
 * and colours are packed with alpha in the top byte, then red, green and blue. The two functions
 * that apply differences are checked against a target that logs its calls, so the order of the
 * setters counts as well as their values.
 */
#include "CktCharFormat.h"
#include "CktCharFormatArray.h"
#include "CktCocoaTextUtilities.h"
#include "CktFontRange.h"
#include "CktTextFormatTarget.h"
#include "TestImages.h"
#include "TopicTextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TextImagesTest {

// Adds nothing to the base fixture, whose m_pText, m_pTopic and SetText the tests use; the
// separate type gives these tests a suite name of their own.
class CocoaTextUtilitiesTest : public TopicTextTest {};

// Turns each setter call into a string and keeps the strings in call order. A test compares the
// whole vector, so a missing, extra or reordered call fails.
class RecordingFormatTarget : public CktTextFormatTarget {
public:
    // The packed colour is logged in decimal: opaque red, 0xFFFF0000, becomes "color 4294901760".
    void SetFontColor(uint32_t color) override { calls.push_back("color " + std::to_string(color)); }
    void SetFontBold(bool bold) override { calls.push_back(bold ? "bold" : "not bold"); }
    void SetFontItalic(bool italic) override { calls.push_back(italic ? "italic" : "not italic"); }
    void SetFontUnderline(bool underline) override { calls.push_back(underline ? "underline" : "not underline"); }
    void SetFontStrikethrough(bool strikethrough) override { calls.push_back(strikethrough ? "strike" : "not strike"); }
    // The cast drops the fraction, so 18.0 is logged as "size 18" and 18.5 would be logged the
    // same. Sizes in the expected calls must therefore be whole numbers.
    void SetFontSize(float size) override { calls.push_back("size " + std::to_string(static_cast<int>(size))); }
    void SetFontName(const CString& name) override
    {
        std::string utf8;
        // Each UTF-16 unit is cut down to one byte, which gives the right text for ASCII names
        // such as those in the tables below.
        for (int i = 0; i < name.GetLength(); ++i)
            utf8 += static_cast<char>(name.GetAt(i));
        calls.push_back("name " + utf8);
    }
    std::vector<std::string> calls;
};

TEST_F(CocoaTextUtilitiesTest, RangesOverrideTheWholeTextsAttributes)
{
    SetText(u"abcdefg");
    // Both ends belong to the range: 2 to 4 makes "cde" bold, three characters. The colour range 5
    // to 5 below covers the single character "f".
    m_pText->SetFontBold(2, 4, true);
    // The top byte 0x80 makes this red half transparent, so the check also catches an alpha that
    // is lost or forced to opaque.
    m_pText->SetFontColor(5, 5, 0x80FF0000u);
    m_pText->m_textAlignment.SetValue(kTextAlignmentRight);

    // With false as the second argument the text's right alignment is kept; the same call with
    // true, further down, answers natural alignment instead.
    TlAttributedString string = CktCocoaTextUtilities::CreateAttributedString(m_pText, false);
    ASSERT_EQ(string.GetString(), u"abcdefg");
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TlTextAttributes& attributes = string.AttributesAtIndex(i, nullptr);
        ASSERT_TRUE(attributes.font.has_value());
        const bool bold = i >= 2 && i <= 4;
        // Boldness shows as another face, not as an attribute beside the font, so the PostScript
        // name is what tells the two kinds of run apart.
        EXPECT_EQ(attributes.font->GetPostScriptName(), bold ? "Arial-BoldMT" : "Arial");
        EXPECT_EQ(attributes.font->GetPointSize(), 12.0f);
        EXPECT_EQ(CktCocoaTextUtilities::PackedFromColor(*attributes.foregroundColor), i == 5 ? 0x80FF0000u : 0xFF102030u);
        EXPECT_FALSE(attributes.underlineStyle.has_value());
        ASSERT_TRUE(attributes.paragraphStyle.has_value());
        EXPECT_EQ(attributes.paragraphStyle->alignment, TlTextAlignment::Right);
        EXPECT_FLOAT_EQ(attributes.paragraphStyle->hyphenationFactor, 0.75f);
    }
    TlAttributedString natural = CktCocoaTextUtilities::CreateAttributedString(m_pText, true);
    EXPECT_EQ(natural.AttributesAtIndex(0, nullptr).paragraphStyle->alignment, TlTextAlignment::Natural);

    // A font the machine does not have leaves the run without a font, with its other attributes.
    m_pText->SetFontName(0, 0, CString(u"NoSuchFace"));
    // The underline goes on the same character as the unknown face, to show that losing the font
    // does not drop what else the run carries.
    m_pText->SetFontUnderline(0, 0, true);
    TlAttributedString missing = CktCocoaTextUtilities::CreateAttributedString(m_pText, false);
    EXPECT_FALSE(missing.AttributesAtIndex(0, nullptr).font.has_value());
    // The optional is compared with a plain value, so an absent underline fails here just as a
    // wrong style does.
    EXPECT_EQ(missing.AttributesAtIndex(0, nullptr).underlineStyle, 1);
    // The neighbour still has its font: the unknown face affects the one character it was set on,
    // not the whole string.
    EXPECT_TRUE(missing.AttributesAtIndex(1, nullptr).font.has_value());
}

// Ranges that cover the text between them, in any order and overlapping, leave nothing of the
// text's own attributes; a character that no range covers keeps them.
TEST_F(CocoaTextUtilitiesTest, OnlyCharactersOutsideEveryRangeKeepTheTextsOwnAttributes)
{
    // Both from and to are inclusive, like the range arguments of SetFontColor they are passed to.
    struct Span {
        uint32_t from, to, color;
    };
    struct Case {
        const char* name;
        std::vector<Span> spans;
    };
    const std::vector<Case> cases = {
        {"one range over all", {{0, 6, 0xFF0000AAu}}},
        {"two ranges, the later first", {{4, 6, 0xFF0000AAu}, {0, 3, 0xFF0000BBu}}},
        {"overlapping ranges", {{0, 4, 0xFF0000AAu}, {2, 6, 0xFF0000BBu}}},
        {"a gap in the middle", {{0, 2, 0xFF0000AAu}, {4, 6, 0xFF0000BBu}}},
        {"the last character left", {{0, 5, 0xFF0000AAu}}},
        {"the first character left", {{1, 6, 0xFF0000AAu}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(u"abcdefg");
        // The cases share one m_pText, and expected starts from the text's own colour, so ranges
        // left by the previous case would break the comparison.
        m_pText->ClearRichFormatting();
        std::vector<uint32_t> expected(7, 0xFF102030u);
        for (const Span& span : c.spans) {
            m_pText->SetFontColor(span.from, span.to, span.color);
            // The end passed to std::fill is exclusive, hence the + 1. Spans are applied in order
            // and the later one wins: {0, 4} in AA and then {2, 6} in BB leave AA at 0 and 1 and
            // BB from 2 to 6.
            std::fill(expected.begin() + span.from, expected.begin() + span.to + 1, span.color);
        }
        const TlAttributedString string = CktCocoaTextUtilities::CreateAttributedString(m_pText, false);
        for (size_t i = 0; i < 7; ++i) {
            const TlTextAttributes& attributes = string.AttributesAtIndex(i, nullptr);
            // A fatal check, because the lines below dereference both optionals.
            ASSERT_TRUE(attributes.foregroundColor.has_value() && attributes.font.has_value()) << "at " << i;
            EXPECT_EQ(CktCocoaTextUtilities::PackedFromColor(*attributes.foregroundColor), expected[i]) << "at " << i;
            EXPECT_EQ(attributes.font->GetPostScriptName(), "Arial");
        }
    }
}

TEST_F(CocoaTextUtilitiesTest, ColoursSurviveTheRoundTripForEveryByte)
{
    // Each of the four channels takes all 256 values over the loop, in different orders, so
    // swapped channels or a rounding error in the step through floating point would show.
    for (uint32_t byte = 0; byte < 256; ++byte) {
        // For byte 1 this gives 0x01FE015B. Byte 0 gives 0x00FF005A, which also demands that the
        // colour channels survive a zero alpha; premultiplying them would lose them.
        const uint32_t packed = byte << 24 | (255 - byte) << 16 | byte << 8 | (byte ^ 0x5A);
        EXPECT_EQ(CktCocoaTextUtilities::PackedFromColor(CktCocoaTextUtilities::ColorFromPacked(packed)), packed);
    }
}

TEST_F(CocoaTextUtilitiesTest, EditedStringsBecomeMergedRunsWithoutSpellingMarks)
{
    TlTextAttributes base;
    base.font = TlFont::WithName("LiberationSerif", 14.0f);
    base.foregroundColor = TlTextColor{0, 0, 1, 1};
    TlAttributedString string;
    string.Append(u"one ", base);
    TlTextAttributes misspelled = base;
    // Style 99 is expected to count as a spelling mark and not as an underline. Once it is
    // ignored, "twoo" has the same format as the text on both sides of it and can merge with them.
    misspelled.underlineStyle = 99;
    string.Append(u"twoo", misspelled);
    string.Append(u" three", base);
    TlTextAttributes noFont;
    // This run has an underline but no font, and the range made from it is still expected to be
    // empty.
    noFont.underlineStyle = 1;
    string.Append(u"!", noFont);
    // The string itself keeps its four runs, 0 to 3, 4 to 7, 8 to 13 and 14, so the merging seen
    // below is the work of the conversion.
    ASSERT_EQ(string.GetRunCount(), 4u);

    CktCocoaTextUtilities::SetTextPropertyFromAttributedString(string, m_pText);
    EXPECT_EQ(m_pText->GetPlainText(), CString(u"one twoo three!"));
    std::vector<CktFontRange*> ranges = m_pText->GetFontRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0]->GetFrom(), 0u);
    // The first three runs become one range: 4 + 4 + 6 characters, so the last index is 13. The
    // "!" at 14 gets the second range.
    EXPECT_EQ(ranges[0]->GetTo(), 13u);
    EXPECT_EQ(ranges[0]->GetName(), CString(u"LiberationSerif"));
    EXPECT_EQ(ranges[0]->GetSize(), 14.0f);
    // The colour {0, 0, 1, 1} is opaque blue, packed as alpha FF, red 00, green 00, blue FF.
    EXPECT_EQ(ranges[0]->GetColor(), 0xFF0000FFu);
    EXPECT_FALSE(ranges[0]->IsUnderline());
    EXPECT_FALSE(ranges[0]->IsBold());
    // The run without a font keeps the text's own font.
    EXPECT_TRUE(ranges[1]->IsEmpty());
    EXPECT_EQ(ranges[1]->GetName(), CString(u"Arial"));
}

TEST_F(CocoaTextUtilitiesTest, RtfConvertsToTextAndCharacterFormats)
{
    CktCharFormatArray formats(true);
    // In RTF \fs counts half points, so \fs28 is 14 points. Colour 0 is the empty entry before the
    // first semicolon, so \cf1 picks the red that follows it.
    CString plain = CktCocoaTextUtilities::CreateTextPropertyFromRTF(
        CString(u"{\\rtf1{\\fonttbl\\f0 LiberationSans;}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs28\\b\\cf1 Hello}"), &formats);
    EXPECT_EQ(plain, CString(u"Hello"));
    // There is one format per character, not per run: five for "Hello", though the whole word is a
    // single run.
    ASSERT_EQ(formats.GetCount(), 5u);
    // The first of the four flags is bold; the expectations below show the third to be italic and
    // the fourth strikethrough. The name expected is that of the bold face, although the font
    // table names the plain one.
    for (size_t i = 0; i < formats.GetCount(); ++i)
        EXPECT_EQ(*formats[i], CktCharFormat(0xFFFF0000u, 14.0f, true, false, false, false, CString(u"LiberationSans-Bold")));

    CktCharFormatArray none(true);
    // The group is never closed, so the conversion fails as a whole: the text is empty and the
    // array stays empty too, with no partial result to handle.
    EXPECT_TRUE(CktCocoaTextUtilities::CreateTextPropertyFromRTF(CString(u"{\\rtf1 broken"), &none).IsEmpty());
    EXPECT_EQ(none.GetCount(), 0u);

    // Topic text written as RTF reads back with its runs.
    SetText(u"ab\u00e9d");
    // The italic range covers "b" and the accented letter, so a character outside ASCII has to
    // come through the RTF with both its text and its format.
    m_pText->SetFontItalic(1, 2, true);
    m_pText->SetFontStrikethrough(3, 3, true);
    CString rtf = CktCocoaTextUtilities::GetRTFString(CktCocoaTextUtilities::CreateAttributedString(m_pText, false));
    CktCharFormatArray back(true);
    EXPECT_EQ(CktCocoaTextUtilities::CreateTextPropertyFromRTF(rtf, &back), CString(u"ab\u00e9d"));
    ASSERT_EQ(back.GetCount(), 4u);
    EXPECT_EQ(*back[0], CktCharFormat(0xFF102030u, 12.0f, false, false, false, false, CString(u"Arial")));
    // Italic comes back twice, as the flag and in the face name. Strikethrough, on the last
    // character, sets its flag and leaves the name at Arial.
    EXPECT_EQ(*back[1], CktCharFormat(0xFF102030u, 12.0f, false, false, true, false, CString(u"Arial-ItalicMT")));
    EXPECT_EQ(*back[2], *back[1]);
    EXPECT_EQ(*back[3], CktCharFormat(0xFF102030u, 12.0f, false, false, false, true, CString(u"Arial")));

    // Topic text holds no pictures: a picture in pasted RTF leaves no character behind.
    const std::vector<uint8_t> png = TestSupport::MakePng(2, 2, std::vector<uint32_t>(4, 0xFF0000FF));
    TlAttributedString pictured = CktCocoaTextUtilities::CreateAttributedString(m_pText, false);
    const TlAttributedString picture = TlAttributedString::WithImage(std::string(png.begin(), png.end()), 2.0, 2.0);
    pictured.Append(picture.GetString(), picture.AttributesAtIndex(0, nullptr));
    // Text after the picture shows that reading goes on beyond it and that formats stay in step
    // with characters: four letters and the "!" make five, with no entry for the picture.
    pictured.Append(u"!", pictured.AttributesAtIndex(0, nullptr));
    CktCharFormatArray withPicture(true);
    EXPECT_EQ(CktCocoaTextUtilities::CreateTextPropertyFromRTF(CString(pictured.GetRTF().c_str()), &withPicture),
              CString(u"ab\u00e9d!"));
    EXPECT_EQ(withPicture.GetCount(), 5u);
}

TEST_F(CocoaTextUtilitiesTest, FontChangesSetWhatDiffers)
{
    struct Case {
        const char* oldFont;
        float oldSize;
        const char* newFont;
        float newSize;
        // The exact calls expected, in order: traits first and the name last.
        std::vector<std::string> calls;
        bool answer;
    };
    // A change of face within a family is told as a trait plus the family's name, while a change
    // of size alone does not repeat the name. Equal fonts make no call and answer false.
    const Case cases[] = {
        {"LiberationSans", 12, "LiberationSans", 12, {}, false},
        {"LiberationSans", 12, "LiberationSans-Bold", 12, {"bold", "name Liberation Sans"}, true},
        {"LiberationSans-BoldItalic", 12, "LiberationSans", 12, {"not bold", "not italic", "name Liberation Sans"}, true},
        {"LiberationSans", 12, "LiberationSans", 18, {"size 18"}, true},
        // DejaVu's regular face is "Book": its PostScript name is stored.
        {"LiberationSans", 12, "DejaVuSans", 12, {"name DejaVuSans"}, true},
        {"Arial", 12, "Arial-BoldMT", 12, {"bold", "name Arial"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldFont) + " -> " + c.newFont);
        RecordingFormatTarget target;
        // Both results of WithName are dereferenced, so the fonts named in the table must be
        // present on the machine that runs the tests.
        EXPECT_EQ(CktCocoaTextUtilities::ApplyFontChanges(&target, *TlFont::WithName(c.oldFont, c.oldSize),
                                                          *TlFont::WithName(c.newFont, c.newSize)),
                  c.answer);
        EXPECT_EQ(target.calls, c.calls);
    }
    // Without a target the answer is false even though the two fonts differ. ApplyAttributeChanges
    // behaves differently: it compares and answers true for a difference without a target.
    EXPECT_FALSE(CktCocoaTextUtilities::ApplyFontChanges(nullptr, *TlFont::WithName("LiberationSans", 12),
                                                         *TlFont::WithName("LiberationSerif", 12)));
}

TEST_F(CocoaTextUtilitiesTest, AttributeChangesSetWhatDiffers)
{
    TlTextAttributes plain;
    plain.foregroundColor = TlTextColor{0, 0, 0, 1};
    TlTextAttributes red = plain;
    red.foregroundColor = TlTextColor{1, 0, 0, 1};
    TlTextAttributes underlined = plain;
    underlined.underlineStyle = 1;
    TlTextAttributes struck = plain;
    // The target's setter takes a bool, so style 2 is expected to arrive simply as "strike".
    struck.strikethroughStyle = 2;
    struct Case {
        const TlTextAttributes* from;
        const TlTextAttributes* to;
        std::vector<std::string> calls;
    };
    // The numbers are packed colours in decimal: 4294901760 is 0xFFFF0000, opaque red, and
    // 4278190080 is 0xFF000000, opaque black. In the last case both properties differ, and the
    // colour is set before the strikethrough.
    const Case cases[] = {
        {&plain, &plain, {}},
        {&plain, &red, {"color 4294901760"}},
        {&plain, &underlined, {"underline"}},
        {&underlined, &plain, {"not underline"}},
        {&red, &struck, {"color 4278190080", "strike"}},
    };
    for (const Case& c : cases) {
        RecordingFormatTarget target;
        EXPECT_EQ(CktCocoaTextUtilities::ApplyAttributeChanges(&target, *c.from, *c.to), !c.calls.empty());
        EXPECT_EQ(target.calls, c.calls);
        // A null target is allowed here: the answer still says whether the attributes differ, so a
        // caller can ask without changing anything.
        EXPECT_EQ(CktCocoaTextUtilities::ApplyAttributeChanges(nullptr, *c.from, *c.to), !c.calls.empty());
    }
}

TEST_F(CocoaTextUtilitiesTest, TopicFontStringsFallBackToTheDefaultFace)
{
    TlAttributedString string = CktCocoaTextUtilities::CreateAttributedStringInTopicFont(m_pTopic, CString(u"1.2"));
    EXPECT_EQ(string.AttributesAtIndex(0, nullptr).font->GetPostScriptName(), "Arial");
    EXPECT_EQ(CktCocoaTextUtilities::PackedFromColor(*string.AttributesAtIndex(0, nullptr).foregroundColor), 0xFF102030u);
    // Changing the font of m_pText changes what is made for m_pTopic, so the string's font is read
    // from the topic's text at each call.
    m_pText->GetFont()->m_name.SetValue(CString(u"NoSuchFace"));
    m_pText->GetFont()->m_size.SetValue(20.0f);
    TlAttributedString fallback = CktCocoaTextUtilities::CreateAttributedStringInTopicFont(m_pTopic, CString(u"1.2"));
    // Unlike CreateAttributedString, which leaves a run fontless when its face is missing, this
    // function substitutes a face. The size of 20 asked for is kept.
    EXPECT_EQ(fallback.AttributesAtIndex(0, nullptr).font->GetFaceFamily(), "Liberation Sans");
    EXPECT_EQ(fallback.AttributesAtIndex(0, nullptr).font->GetPointSize(), 20.0f);
}

}  // namespace TextImagesTest
