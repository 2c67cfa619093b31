#include "AppKit/TlAttributedString.h"
#include "PinnedFonts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

static const bool s_platformTextRtfFontsPinned = TestSupport::PinTestFonts();

namespace TlRtfTestSupport {

TlTextAttributes RtfTestAttributes(const char* font, float size, unsigned traits = 0)
{
    TlTextAttributes attributes;
    attributes.font = TlFont::WithName(font, size)->ConvertToHaveTrait(traits);
    return attributes;
}

}  // namespace TlRtfTestSupport

TEST(TlAttributedStringTest, RangesSplitAndMergeRuns)
{
    TlAttributedString text(u"abcdefgh", TlRtfTestSupport::RtfTestAttributes("LiberationSans", 12));
    text.AddUnderlineStyle({2, 3}, 1);
    EXPECT_EQ(text.GetRunCount(), 3u);
    TlTextRange range;
    EXPECT_EQ(text.AttributesAtIndex(3, &range).underlineStyle, 1);
    EXPECT_EQ(range.location, 2u);
    EXPECT_EQ(range.length, 3u);
    // Setting replaces every attribute, the font too.
    text.SetAttributes({0, 1}, TlTextAttributes{});
    EXPECT_FALSE(text.AttributesAtIndex(0, nullptr).font.has_value());
    EXPECT_EQ(text.GetRunCount(), 4u);
    // Equal neighbours become one run; ranges past the end are clipped.
    text.SetAttributes({0, 100}, TlRtfTestSupport::RtfTestAttributes("LiberationSans", 12));
    EXPECT_EQ(text.GetRunCount(), 1u);
    EXPECT_EQ(text.AttributesAtIndex(7, &range).font->GetPostScriptName(), "LiberationSans");
    EXPECT_EQ(range.length, 8u);
}

// Equal attributes are shared between strings: an edit of one string, whole or in part,
// leaves every other string that held the same attributes as it was, also after the shared
// store was emptied for being full.
TEST(TlAttributedStringTest, AnEditOfOneStringLeavesStringsWithEqualAttributesAlone)
{
    using TlRtfTestSupport::RtfTestAttributes;
    const TlTextAttributes base = RtfTestAttributes("LiberationSans", 12);
    TlTextAttributes red = base;
    red.foregroundColor = TlTextColor{1, 0, 0, 1};
    struct Case {
        const char* name;
        void (*edit)(TlAttributedString&);
    };
    const Case cases[] = {
        {"bold font, whole", [](TlAttributedString& s) { s.AddFont({0, 8}, TlFont::WithName("LiberationSans-Bold", 12).value()); }},
        {"larger font, part", [](TlAttributedString& s) { s.AddFont({2, 3}, TlFont::WithName("LiberationSans", 18).value()); }},
        {"colour", [](TlAttributedString& s) { s.AddForegroundColor({0, 8}, TlTextColor{0, 0, 1, 1}); }},
        {"underline", [](TlAttributedString& s) { s.AddUnderlineStyle({4, 4}, 1); }},
        {"strikethrough", [](TlAttributedString& s) { s.AddStrikethroughStyle({0, 1}, 1); }},
        {"alignment", [](TlAttributedString& s) { s.AddParagraphStyle({0, 8}, TlParagraphStyle{TlTextAlignment::Center, 0, 0.75f}); }},
        {"attributes set", [](TlAttributedString& s) { s.SetAttributes({3, 2}, TlTextAttributes{}); }},
        {"appended in other attributes", [](TlAttributedString& s) { s.Append(u"ij", TlTextAttributes{}); }},
    };
    const auto make = [&](const TlTextAttributes& first) {
        TlAttributedString string(u"abcd", first);
        string.Append(u"efgh", red);
        return string;
    };
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // More distinct attributes than the store keeps.
            for (int i = 0; i < 5000; ++i)
                TlAttributedString(u"x", RtfTestAttributes("LiberationSans", 1.0f + static_cast<float>(i) / 8.0f));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (round == 1 ? ", after the store was emptied" : ""));
            TlAttributedString edited = make(base);
            const TlAttributedString copy = edited;
            const TlAttributedString other = make(RtfTestAttributes("LiberationSans", 12));
            const TlAttributedString expected = make(RtfTestAttributes("LiberationSans", 12));
            c.edit(edited);
            EXPECT_FALSE(edited == expected);
            EXPECT_TRUE(copy == expected);
            EXPECT_TRUE(other == expected);
            for (const TlAttributedString* string : {&copy, &other}) {
                EXPECT_EQ(string->GetRunCount(), 2u);
                EXPECT_TRUE(string->AttributesAtIndex(0, nullptr) == base);
                EXPECT_TRUE(string->AttributesAtIndex(7, nullptr) == red);
            }
        }
    }
}

TEST(TlAttributedStringRtfTest, WrittenRtfReadsBackTheSameRuns)
{
    TlAttributedString text;
    TlTextAttributes plain = TlRtfTestSupport::RtfTestAttributes("LiberationSerif", 12);
    plain.foregroundColor = TlTextColor{1, 0, 0, 1};
    TlTextAttributes bold = TlRtfTestSupport::RtfTestAttributes("Arial", 10.5f, TlFont::kBoldTrait);
    bold.underlineStyle = 1;
    TlTextAttributes italic = TlRtfTestSupport::RtfTestAttributes("LiberationMono", 20, TlFont::kItalicTrait);
    italic.strikethroughStyle = 1;
    italic.foregroundColor = TlTextColor{0, 128 / 255.0, 1, 1};
    text.Append(u"Caf\u00e9 {x}\\ ", plain);
    text.Append(u"\u20ac\U0001F600 bold", bold);
    text.Append(u"\nnext\u2028line\ttab", italic);
    // Carriage returns and paragraph separators stay what they were.
    text.Append(u"\rreturn\u2029separator\r\n", plain);

    std::string rtf = text.GetRTF();
    TlAttributedString read = TlAttributedString::FromRTF(rtf);
    ASSERT_EQ(read.GetString(), text.GetString()) << rtf;
    for (size_t i = 0; i < text.GetLength(); ++i) {
        SCOPED_TRACE(i);
        const TlTextAttributes& a = text.AttributesAtIndex(i, nullptr);
        const TlTextAttributes& b = read.AttributesAtIndex(i, nullptr);
        ASSERT_TRUE(b.font.has_value());
        EXPECT_EQ(b.font->GetPostScriptName(), a.font->GetPostScriptName());
        EXPECT_EQ(b.font->GetPointSize(), a.font->GetPointSize());
        EXPECT_EQ(b.font->GetTraits(), a.font->GetTraits());
        EXPECT_EQ(b.foregroundColor, a.foregroundColor);
        EXPECT_EQ(b.underlineStyle, a.underlineStyle);
        EXPECT_EQ(b.strikethroughStyle, a.strikethroughStyle);
    }
}

TEST(TlAttributedStringRtfTest, ReaderKeepsTextAndSkipsWhatItDoesNotKnow)
{
    struct Case {
        const char* rtf;
        const char16_t* text;
    };
    const Case cases[] = {
        {"{\\rtf1 Hello}", u"Hello"},
        {"{\\rtf1\\ansi Caf\\'e9 \\'80}", u"Caf\u00e9 \u20ac"},
        {"{\\rtf1 a\\u8364?b\\uc2\\u8364xyc\\uc1\\u-10179?\\u-8704?}", u"a\u20acb\u20acc\U0001F600"},
        {"{\\rtf1 {\\*\\unknowndest skipped {nested}}kept\\unknownword7 here}", u"kepthere"},
        {"{\\rtf1 {\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a\\par b\\line c\\tab d}", u"a\nb\u2028c\td"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", u"link"},
        {"{\\rtf1 x\\bin3 {}\\y}", u"xy"},
        {"{\\rtf1 \\{\\}\\\\\\~}", u"{}\\\u00a0"},
        {"{\\rtf1 done} trailing text is not read", u"done"},
        {"{\\rtf1 {\\pict\\pngblip 89504e47}pic}", u"pic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(TlAttributedString::FromRTF(c.rtf).GetString(), std::u16string(c.text));
    }
}

TEST(TlAttributedStringRtfTest, ReaderTakesFontsColoursAndStyles)
{
    TlAttributedString text = TlAttributedString::FromRTF(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss LiberationSans;}{\\f1\\froman{\\*\\panose 02}Liberation Serif;}"
        "\\f2 NoSuchFont;}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "d\\f0\\fs30\\b\\cf2 B{\\i\\ul I}\\b0\\strike S\\plain\\f2 N}");
    ASSERT_EQ(text.GetString(), u"dBISN");
    const TlTextAttributes& d = text.AttributesAtIndex(0, nullptr);
    EXPECT_EQ(d.font->GetPostScriptName(), "LiberationSerif");
    EXPECT_EQ(d.font->GetPointSize(), 12.0f);
    EXPECT_FALSE(d.foregroundColor.has_value());
    const TlTextAttributes& b = text.AttributesAtIndex(1, nullptr);
    EXPECT_EQ(b.font->GetPostScriptName(), "LiberationSans-Bold");
    EXPECT_EQ(b.font->GetPointSize(), 15.0f);
    EXPECT_EQ(b.foregroundColor, (TlTextColor{0, 0, 1, 1}));
    const TlTextAttributes& i = text.AttributesAtIndex(2, nullptr);
    EXPECT_EQ(i.font->GetPostScriptName(), "LiberationSans-BoldItalic");
    EXPECT_EQ(i.underlineStyle, 1);
    const TlTextAttributes& s = text.AttributesAtIndex(3, nullptr);
    EXPECT_EQ(s.font->GetPostScriptName(), "LiberationSans");
    EXPECT_EQ(s.strikethroughStyle, 1);
    EXPECT_FALSE(s.underlineStyle.has_value());
    // A font the machine does not have becomes the default face.
    const TlTextAttributes& n = text.AttributesAtIndex(4, nullptr);
    EXPECT_EQ(n.font->GetFaceFamily(), "Liberation Sans");
    EXPECT_FALSE(n.strikethroughStyle.has_value());
}

TEST(TlAttributedStringRtfTest, ReaderTakesWhatTheMacTextSystemWrites)
{
    TlAttributedString text = TlAttributedString::FromRTF(
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf1038\\cocoasubrtf360\n"
        "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 Arial-BoldMT;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
        "\\pard\\tx560\\tx1120\\pardirnatural\\qc\n"
        "\\f0\\fs24 \\cf0 Hello \n\\f1\\b \\cf2 World}");
    ASSERT_EQ(text.GetString(), u"Hello World");
    const TlTextAttributes& hello = text.AttributesAtIndex(0, nullptr);
    EXPECT_EQ(hello.font->GetPostScriptName(), "Helvetica");
    EXPECT_FALSE(hello.foregroundColor.has_value());
    EXPECT_EQ(hello.paragraphStyle->alignment, TlTextAlignment::Center);
    const TlTextAttributes& world = text.AttributesAtIndex(6, nullptr);
    EXPECT_EQ(world.font->GetPostScriptName(), "Arial-BoldMT");
    EXPECT_EQ(world.font->GetTraits(), TlFont::kBoldTrait);
    EXPECT_EQ(world.foregroundColor, (TlTextColor{1, 0, 0, 1}));
    // Nesting well inside the bound reads.
    const std::string nested = "{\\rtf1 " + std::string(90, '{') + "x" + std::string(90, '}') + "}";
    EXPECT_EQ(TlAttributedString::FromRTF(nested).GetString(), u"x");
}

TEST(TlAttributedStringRtfTest, MalformedRtfGivesEmptyText)
{
    const std::string deep = "{\\rtf1 " + std::string(200, '{') + "x" + std::string(200, '}') + "}";
    const char* cases[] = {
        "",
        "plain text",
        " {\\rtf1 x}",
        "{\\rtf1 unbalanced",
        "{\\rtf1 \\fs12345678901 x}",
        "{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop x}",
        "{\\rtf1 \\'g1}",
        "{\\rtf1 \\'4}",
        "{\\rtf1 \\bin999 x}",
        "{\\rtf1 \\u99999 x}",
        "{\\rtf1 \\- x\\",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(TlAttributedString::FromRTF(c).GetString().empty());
    }
    EXPECT_TRUE(TlAttributedString::FromRTF(deep).GetString().empty());
}

// Hostile input is read in a child process, so that a hang or a crash fails the test instead
// of the program.
TEST(TlAttributedStringRtfTest, HostileRtfEndsQuicklyInAChild)
{
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<std::string> inputs;
        inputs.push_back("{\\rtf1 " + std::string(1000000, '{'));
        inputs.push_back("{\\rtf1 " + std::string(1000000, '}'));
        std::string words = "{\\rtf1 ";
        for (int i = 0; i < 200000; ++i)
            words += "\\fs" + std::to_string(i) + "\\f" + std::to_string(i) + "\\b\\cf" + std::to_string(i) + " x";
        inputs.push_back(words + "}");
        std::string tables = "{\\rtf1 {\\fonttbl";
        for (int i = 0; i < 100000; ++i)
            tables += "\\f" + std::to_string(i) + " Font" + std::to_string(i) + ";";
        tables += "}{\\colortbl";
        for (int i = 0; i < 100000; ++i)
            tables += "\\red1\\green2\\blue3;";
        inputs.push_back(tables + "}x}");
        inputs.push_back("{\\rtf1 \\bin2147483647 x}");
        inputs.push_back("{\\rtf1 \\uc2147483647 \\u65\\'41\\'41}");
        inputs.push_back("{\\rtf1 " + std::string(5000000, '\\'));
        inputs.push_back("{\\rtf1 " + std::string(33 * 1024 * 1024, 'a') + "}");
        unsigned seed = 12345;
        const char alphabet[] = "{}\\'*abfirstu0123456789- ;\n";
        for (int round = 0; round < 200; ++round) {
            std::string input = "{\\rtf1 ";
            for (int i = 0; i < 5000; ++i) {
                seed = seed * 1103515245u + 12345u;
                input += alphabet[(seed >> 16) % (sizeof(alphabet) - 1)];
            }
            inputs.push_back(input);
        }
        for (const std::string& input : inputs)
            (void)TlAttributedString::FromRTF(input).GetLength();
        _exit(0);
    }
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the reader did not finish in time";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
