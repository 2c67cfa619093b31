/*
 * Checks attributed strings in two respects: how edits over ranges split, merge and share runs of
 * attributes, and how text, fonts, colours and pictures travel through RTF and RTFD. Documents are
 * either written by a string and read back, or given as literals, and the results are compared
 * through the text and the attributes found at an index. FromRTF answers unreadable input with
 * empty text, while ReadRTF also reports failure through its result, so the picture tests can tell
 * a dropped picture from a refused document.
 */
#include "AppKit/TlAttributedString.h"
#include "PinnedFonts.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Initialising a variable at namespace scope makes the call happen before the tests run, so a test
// added here needs no font set-up of its own.
static const bool s_platformTextRtfFontsPinned = TestSupport::PinTestFonts();

namespace TlRtfTestSupport {

// The font name must resolve, because the lookup's result is dereferenced at once. Fields other
// than the font keep their defaults, so two calls with the same arguments give equal attributes.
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
    // A range is a start and a length: {2, 3} covers indices 2 to 4, which leaves the runs ab, cde
    // and fgh.
    text.AddUnderlineStyle({2, 3}, 1);
    EXPECT_EQ(text.GetRunCount(), 3u);
    TlTextRange range;
    // Index 3 lies in the middle of the underlined run, yet the range handed back is the whole
    // run, starting at 2.
    EXPECT_EQ(text.AttributesAtIndex(3, &range).underlineStyle, 1);
    EXPECT_EQ(range.location, 2u);
    EXPECT_EQ(range.length, 3u);
    // Setting replaces every attribute, the font too.
    text.SetAttributes({0, 1}, TlTextAttributes{});
    EXPECT_FALSE(text.AttributesAtIndex(0, nullptr).font.has_value());
    // The first letter has left the run ab, so the runs are now a, b, cde and fgh.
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
    // The ranges differ in how they meet the two runs of four letters that make builds: {0, 8}
    // covers both, {2, 3} crosses the border at 4, {4, 4} is exactly the second run, and {0, 1}
    // and {3, 2} cut runs open. Appending changes no existing run but adds a third.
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
    // The first round works with the shared store as it stands. The second starts by creating 5000
    // font sizes from 1 to 625.875 in steps of an eighth, which a float holds exactly, so no two
    // of them collapse into one.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // More distinct attributes than the store keeps.
            for (int i = 0; i < 5000; ++i)
                TlAttributedString(u"x", RtfTestAttributes("LiberationSans", 1.0f + static_cast<float>(i) / 8.0f));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (round == 1 ? ", after the store was emptied" : ""));
            TlAttributedString edited = make(base);
            // The copy comes from the edited string itself, whereas the next two strings are built
            // from freshly made attributes that are merely equal. Both ways of coming to share
            // attributes are thus covered.
            const TlAttributedString copy = edited;
            const TlAttributedString other = make(RtfTestAttributes("LiberationSans", 12));
            const TlAttributedString expected = make(RtfTestAttributes("LiberationSans", 12));
            c.edit(edited);
            // Guards the case itself: an edit that changed nothing would let the checks after it
            // pass without proving anything.
            EXPECT_FALSE(edited == expected);
            EXPECT_TRUE(copy == expected);
            EXPECT_TRUE(other == expected);
            // The expected string was built before the edit and may share the same attributes, so
            // damage to the shared copy could change it too and still compare equal. Comparing
            // with base and red, which are held outside the strings, catches that.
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
    // RTF gives font sizes in half points, so 10.5 is written as 21 and can return exactly. A size
    // such as 10.3 could not pass the equality check below.
    TlTextAttributes bold = TlRtfTestSupport::RtfTestAttributes("Arial", 10.5f, TlFont::kBoldTrait);
    bold.underlineStyle = 1;
    TlTextAttributes italic = TlRtfTestSupport::RtfTestAttributes("LiberationMono", 20, TlFont::kItalicTrait);
    italic.strikethroughStyle = 1;
    // The colour table holds whole numbers from 0 to 255 for each component. Writing the green
    // part as 128 / 255.0 lets it come back as the same value, which 0.5 would not.
    italic.foregroundColor = TlTextColor{0, 128 / 255.0, 1, 1};
    // Braces and backslashes are RTF syntax and must be escaped to survive as text. The next run
    // adds a character outside the 16-bit range, which takes two UTF-16 units.
    text.Append(u"Caf\u00e9 {x}\\ ", plain);
    text.Append(u"\u20ac\U0001F600 bold", bold);
    text.Append(u"\nnext\u2028line\ttab", italic);
    // Carriage returns and paragraph separators stay what they were.
    text.Append(u"\rreturn\u2029separator\r\n", plain);

    std::string rtf = text.GetRTF();
    TlAttributedString read = TlAttributedString::FromRTF(rtf);
    // Stops the test on a difference, since the loop below uses one index for both strings and
    // needs them to be equally long.
    ASSERT_EQ(read.GetString(), text.GetString()) << rtf;
    for (size_t i = 0; i < text.GetLength(); ++i) {
        SCOPED_TRACE(i);
        const TlTextAttributes& a = text.AttributesAtIndex(i, nullptr);
        const TlTextAttributes& b = read.AttributesAtIndex(i, nullptr);
        ASSERT_TRUE(b.font.has_value());
        EXPECT_EQ(b.font->GetPostScriptName(), a.font->GetPostScriptName());
        EXPECT_EQ(b.font->GetPointSize(), a.font->GetPointSize());
        EXPECT_EQ(b.font->GetTraits(), a.font->GetTraits());
        // Optional values are equal when both are empty, so this also checks that the bold run,
        // which was given no colour, does not gain one.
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
    // \deff1 gives the first letter its font before any \f is seen. The colour table opens with an
    // empty entry, so \cf2 is blue and not the end of the list. The inner group inherits bold,
    // size and colour, and its italic and underline end at its closing brace. Font entries occur
    // both inside groups and bare, and the nested \panose group must not become part of a font's
    // name.
    TlAttributedString text = TlAttributedString::FromRTF(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fswiss LiberationSans;}{\\f1\\froman{\\*\\panose 02}Liberation Serif;}"
        "\\f2 NoSuchFont;}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "d\\f0\\fs30\\b\\cf2 B{\\i\\ul I}\\b0\\strike S\\plain\\f2 N}");
    ASSERT_EQ(text.GetString(), u"dBISN");
    const TlTextAttributes& d = text.AttributesAtIndex(0, nullptr);
    EXPECT_EQ(d.font->GetPostScriptName(), "LiberationSerif");
    // No \fs has been read yet, so this is RTF's default of 24 half points.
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
    // Underline was switched on inside the group around I, so it must be gone here, while \strike
    // was set after that group closed.
    EXPECT_FALSE(s.underlineStyle.has_value());
    // A font the machine does not have becomes the default face.
    const TlTextAttributes& n = text.AttributesAtIndex(4, nullptr);
    EXPECT_EQ(n.font->GetFaceFamily(), "Liberation Sans");
    // \plain resets character formatting, which ends the strikethrough without a \strike0.
    EXPECT_FALSE(n.strikethroughStyle.has_value());
}

TEST(TlAttributedStringRtfTest, ReaderTakesWhatTheMacTextSystemWrites)
{
    // The font table has no inner groups, so the semicolons alone separate its entries. The raw
    // line breaks between control words and after "Hello " add nothing to the text. \cf0 picks the
    // empty first colour, which means no colour at all, and \b on a face that is already bold must
    // leave the face as it is.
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

namespace TlRtfTestSupport {

// The processor seconds a running process has had, user and system; 0 when it cannot be read.
double ProcessorSeconds(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const size_t close = line.rfind(')');
    // Also reached when the file could not be opened, since the line is then empty.
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long user = 0, system = 0;
    // Fields are numbered as in the proc manual page, where the process id is 1 and the name is 2,
    // so the first one after the parenthesis is 3. User time is field 14 and system time is field
    // 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stoull(field);
        else if (index == 15)
            system = std::stoull(field);
    }
    // Both times are counted in clock ticks: at 100 ticks a second, 250 user and 50 system ticks
    // make 3 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace TlRtfTestSupport

// Hostile input is read in a child process, so that a hang or a crash fails the test instead
// of the program.
TEST(TlAttributedStringRtfTest, HostileRtfEndsQuicklyInAChild)
{
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<std::string> inputs;
        // Deep nesting would exhaust the stack of a reader that recursed without a bound, and the
        // input after it closes far more groups than were opened.
        inputs.push_back("{\\rtf1 " + std::string(1000000, '{'));
        inputs.push_back("{\\rtf1 " + std::string(1000000, '}'));
        // The numbers refer to fonts and colours that no table defines, and the size changes with
        // each x, so the reader faces a great many attribute changes as well as failed lookups.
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
        // The fixed seed gives the same 200 inputs on each run, so a failure can be repeated.
        // Unsigned arithmetic wraps by definition, and the index is taken from the upper bits
        // because the low bits of such a generator repeat after short periods.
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
        // Leaves without running exit handlers or flushing buffers copied from the parent, and
        // keeps the child from going on to run the remaining tests.
        _exit(0);
    }
    // The limit is on the processor time the child got, which a busy machine does not stretch.
    int status = 0;
    pid_t done = 0;
    // WNOHANG makes waitpid return 0 while the child is still running, so the loop ends either
    // when the child has ended or when it has used 120 processor seconds. The sleep keeps the
    // parent from spinning.
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && TlRtfTestSupport::ProcessorSeconds(child) < 120.0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(child, SIGKILL);
        // Waits for the killed child so that it does not stay behind as a zombie.
        waitpid(child, &status, 0);
        FAIL() << "the reader did not finish in time";
    }
    // A child ended by a signal, such as a segmentation fault, did not exit normally and is told
    // apart here from one that returned a code.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace TlRtfTestSupport {

std::string Png(uint32_t width, uint32_t height, uint32_t colour)
{
    const std::vector<uint8_t> png = TestSupport::MakePng(width, height, std::vector<uint32_t>(width * height, colour));
    return std::string(png.begin(), png.end());
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    // The bytes are taken as unsigned because a PNG starts with 0x89. As a signed char that would
    // be negative, and shifting it would give an index before the table; here it becomes "89".
    for (unsigned char byte : bytes) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

// The attachments of the text in order.
std::vector<const TlTextAttachment*> Attachments(const TlAttributedString& text)
{
    // The pointers are borrowed from the text's attributes. The text has to outlive them, and they
    // must be fetched again once it is changed.
    std::vector<const TlTextAttachment*> found;
    for (size_t i = 0; i < text.GetLength(); ++i)
        if (const auto& attachment = text.AttributesAtIndex(i, nullptr).attachment)
            found.push_back(attachment.get());
    return found;
}

}  // namespace TlRtfTestSupport

TEST(TlAttributedStringRtfTest, PicturesAreWrittenAsPngAndReadBack)
{
    using namespace TlRtfTestSupport;
    const std::string red = Png(3, 2, 0xFF0000FF);
    const std::string blue = Png(5, 4, 0x0000FFFF);
    const TlAttributedString picture = TlAttributedString::WithImage(red, 3, 2);
    ASSERT_EQ(picture.GetString(), std::u16string(1, kTlAttachmentCharacter));
    const TlTextAttributes& only = picture.AttributesAtIndex(0, nullptr);
    // A picture on its own carries no font, so the attributes appended with it below bring none
    // into the text either.
    EXPECT_FALSE(only.font.has_value());
    ASSERT_NE(only.attachment, nullptr);
    EXPECT_EQ(only.attachment->fileName, "foo.png");

    TlAttributedString text(u"a", RtfTestAttributes("LiberationSans", 14, TlFont::kBoldTrait));
    text.Append(picture.GetString(), only);
    text.Append(u"b", {});
    // The second is shown larger than its pixels: its size in points travels as twips.
    const TlAttributedString second = TlAttributedString::WithImage(blue, 37.5, 12.25);
    text.Append(second.GetString(), second.AttributesAtIndex(0, nullptr));
    const std::string rtf = text.GetRTF();
    // A point is 20 twips, so 3 by 2 points become 60 by 40. The second picture's 37.5 by 12.25
    // become 750 by 245, whole numbers that lead back to the exact sizes checked after reading.
    EXPECT_NE(rtf.find("{\\*\\shppict {\\pict \\pngblip\\picwgoal60\\pichgoal40 " + Hex(red) + "}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\shppict {\\pict \\pngblip\\picwgoal750\\pichgoal245 " + Hex(blue) + "}}"), std::string::npos)
        << rtf;

    TlAttributedString read;
    ASSERT_TRUE(TlAttributedString::ReadRTF(rtf, read));
    EXPECT_EQ(read.GetString(), u"a\uFFFCb\uFFFC");
    const std::vector<const TlTextAttachment*> attachments = Attachments(read);
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[0]->pngData, red);
    EXPECT_EQ(attachments[0]->width, 3.0);
    EXPECT_EQ(attachments[0]->height, 2.0);
    EXPECT_EQ(attachments[1]->pngData, blue);
    EXPECT_EQ(attachments[1]->width, 37.5);
    EXPECT_EQ(attachments[1]->height, 12.25);
    // The text around them keeps its own attributes.
    EXPECT_EQ(read.AttributesAtIndex(0, nullptr).font->GetPostScriptName(), "LiberationSans-Bold");
    EXPECT_EQ(read.AttributesAtIndex(0, nullptr).attachment, nullptr);
    EXPECT_EQ(read.AttributesAtIndex(2, nullptr).attachment, nullptr);

    // As other programs write them: upper-case hex over several lines, the size asked for in
    // twips, and the other form of the same picture beside it.
    std::string upper = Hex(red);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    // Position 20 falls between two bytes, after ten pairs of digits, so the line break must be
    // skipped without upsetting the pairing.
    upper.insert(20, "\r\n");
    // The goal size is 600 by 400 twips, or 30 by 20 points, and the scale of 50 and 100 percent
    // makes it 15 by 20. The hex digits in the nested \blipuid group must not end up in the
    // picture's data, and the \nonshppict group must not add a second picture.
    const std::string word = "{\\rtf1 x{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv 1}}}\\picscalex50\\picscaley100\\picw3\\pich2"
                             "\\picwgoal600\\pichgoal400\\pngblip\\bliptag-1{\\*\\blipuid 00ff}" + upper +
                             "}}{\\nonshppict{\\pict\\wmetafile8 0102}}y}";
    ASSERT_TRUE(TlAttributedString::ReadRTF(word, read));
    EXPECT_EQ(read.GetString(), u"x\uFFFCy");
    ASSERT_EQ(Attachments(read).size(), 1u);
    EXPECT_EQ(Attachments(read)[0]->pngData, red);
    EXPECT_EQ(Attachments(read)[0]->width, 15.0);
    EXPECT_EQ(Attachments(read)[0]->height, 20.0);
}

TEST(TlAttributedStringRtfTest, PicturesThatAreNotWholePngsWithinBoundsAreLeftOut)
{
    using namespace TlRtfTestSupport;
    const std::string png = Png(3, 2, 0xFF0000FF);
    const std::string hex = Hex(png);
    const std::vector<uint8_t> claiming = TestSupport::MakePngHeaderClaiming(20000, 20000);
    const std::vector<uint8_t> tooMany = TestSupport::MakePngHeaderClaiming(5000, 5000);
    // The cut of 30 digits removes 15 whole bytes, which keeps the digit count even, so it is the
    // PNG that is incomplete: its closing chunk takes 12 bytes. The two claimed sizes amount to
    // 400 million and 25 million pixels.
    const struct {
        const char* name;
        std::string group;
    } cases[] = {
        {"odd number of digits", "{\\pict\\pngblip " + hex + "0}"},
        {"a letter that is no digit", "{\\pict\\pngblip " + hex.substr(0, 10) + "g" + hex.substr(10) + "}"},
        {"an escaped brace in the data", "{\\pict\\pngblip " + hex.substr(0, 10) + "\\{" + hex.substr(10) + "}"},
        {"data cut short", "{\\pict\\pngblip " + hex.substr(0, hex.size() - 30) + "}"},
        {"the signature alone", "{\\pict\\pngblip 89504e470d0a1a0a}"},
        {"no data", "{\\pict\\pngblip}"},
        {"20000 pixels square", "{\\pict\\pngblip " + Hex(std::string(claiming.begin(), claiming.end())) + "}"},
        {"more pixels than one picture may have", "{\\pict\\pngblip " + Hex(std::string(tooMany.begin(), tooMany.end())) + "}"},
        {"no picture type", "{\\pict " + hex + "}"},
        {"another picture type", "{\\pict\\jpegblip " + hex + "}"},
        {"two types", "{\\pict\\pngblip\\wmetafile8 " + hex + "}"},
        {"binary data", "{\\pict\\pngblip\\bin4 abcd}"},
        {"data in a group of its own", "{\\pict\\pngblip {" + hex + "}}"},
        {"a picture in the font table", "{\\fonttbl{\\pict\\pngblip " + hex + "}}"},
        {"a picture that is not a shape", "{\\*\\nonshppict{\\pict\\pngblip " + hex + "}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TlAttributedString read;
        // The group sits between two letters, so the text "ab" proves three things at once: the
        // document was still read, no attachment character was left behind, and no hex digits
        // leaked into the text.
        ASSERT_TRUE(TlAttributedString::ReadRTF("{\\rtf1 a" + c.group + "b}", read));
        EXPECT_EQ(read.GetString(), u"ab");
        EXPECT_TRUE(Attachments(read).empty());
    }
    // A size asked for that is no size is the picture's own.
    TlAttributedString read;
    ASSERT_TRUE(TlAttributedString::ReadRTF("{\\rtf1 {\\pict\\pngblip\\picwgoal2000000000\\pichgoal-5 " + hex + "}}", read));
    ASSERT_EQ(Attachments(read).size(), 1u);
    EXPECT_EQ(Attachments(read)[0]->width, 3.0);
    EXPECT_EQ(Attachments(read)[0]->height, 2.0);
    // A picture cut off by the end of the document leaves the document unread.
    EXPECT_FALSE(TlAttributedString::ReadRTF("{\\rtf1 a{\\pict\\pngblip " + hex, read));
    // Pictures stop being decoded once a document's pictures have had their share of pixels.
    std::vector<uint8_t> blank = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header fields follow the PNG standard: width, height, 8 bits per channel, colour with
    // alpha, then compression, filter and interlace methods of 0.
    std::vector<uint8_t> header;
    TestSupport::AppendBigEndian(header, 4096);
    TestSupport::AppendBigEndian(header, 4000);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    TestSupport::AppendPngChunk(blank, "IHDR", header);
    // Unpacked, a row is one filter byte followed by 4 bytes for each of 4096 pixels, so the image
    // needs 16385 bytes for each of its 4000 rows.
    TestSupport::AppendPngEnd(blank, std::vector<uint8_t>((4096 * 4 + 1) * 4000, 0));
    const std::string large = "{\\pict\\pngblip " + Hex(std::string(blank.begin(), blank.end())) + "}";
    std::string many = "{\\rtf1 ";
    for (int i = 0; i < 6; ++i)
        many += large;
    ASSERT_TRUE(TlAttributedString::ReadRTF(many + "}", read));
    // One picture has 16,384,000 pixels. Five make 81,920,000 and are still decoded, while a sixth
    // would bring the total to 98,304,000 and is left out without failing the document.
    EXPECT_EQ(Attachments(read).size(), 5u);
}

TEST(TlAttributedStringRtfTest, RtfdRefersToEachPictureByAFileOfItsOwn)
{
    using namespace TlRtfTestSupport;
    const std::string red = Png(3, 2, 0xFF0000FF);
    const std::string blue = Png(5, 4, 0x0000FFFF);
    TlAttributedString text(u"a");
    // The names cover a plain one, a repeat with other contents, one with path separators and
    // braces, one that clashes with the folder's own text file, and one that is no file name at
    // all.
    for (const auto& [png, name] : {std::pair{red, std::string("foo.png")}, std::pair{blue, std::string("foo.png")},
                                    std::pair{red, std::string("../x/{y}.png")}, std::pair{blue, std::string("TXT.rtf")},
                                    std::pair{red, std::string("..")}}) {
        auto attachment = std::make_shared<TlTextAttachment>(TlTextAttachment{png, 1.5, 2, name});
        TlTextAttributes attributes;
        attributes.attachment = attachment;
        text.Append(std::u16string(1, kTlAttachmentCharacter), attributes);
    }
    std::vector<std::pair<std::string, std::string>> files;
    const std::string rtf = text.GetRTFD(files);
    // Slashes and braces turn into underscores, so no path and no RTF syntax is left in a name.
    // TXT.rtf is taken by the document, hence the number, and ".." falls back to foo.png, which by
    // then has been used twice. The same red picture gets three files, since contents are not
    // compared.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"foo.png", red}, {"foo_2.png", blue}, {".._x__y_.png", red}, {"TXT_2.rtf", blue}, {"foo_3.png", red}};
    EXPECT_EQ(files, expected);
    // The size of 1.5 by 2 points appears as 30 by 40 twips, and the name must match the one in
    // the file list for the picture to be found.
    for (const auto& [name, png] : expected)
        EXPECT_NE(rtf.find("{{\\NeXTGraphic " + name + " \\width30 \\height40\n}\\'ac}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("pict"), std::string::npos);
    // Without pictures the RTF of the folder is the RTF.
    EXPECT_EQ(TlAttributedString(u"plain").GetRTFD(files), TlAttributedString(u"plain").GetRTF());
    // The list still held five entries from the call above, so GetRTFD has to clear it and not
    // just append.
    EXPECT_TRUE(files.empty());
}
