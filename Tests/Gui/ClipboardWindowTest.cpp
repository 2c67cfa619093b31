// Copy and paste on the real program through the desktop's clipboard, with another program
// (xclip) on the other side and a second map in the same program.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

namespace ThoughtLoomGuiTest {

// Where the map of the icon drag shows the flag on Alpha and the middle of Bravo.
constexpr int kFlagX = 427;
constexpr int kFlagY = 307;
constexpr int kBravoX = 438;
constexpr int kBravoY = 328;

using GuiTest::GuiProgram;
using GuiTest::RunCommand;
using GuiTest::TopicCount;

class ClipboardWindowTest : public GuiTest::GuiFolderTest {
protected:
    ClipboardWindowTest() : GuiFolderTest("ThoughtLoomClipboard") {}
    // How many pixels of the screenshot's rectangle [x0, x1) x [y0, y1) the test accepts.
    static int CountPixels(const std::string& png, int x0, int y0, int x1, int y1, bool (*accept)(const unsigned char*))
    {
        const TestSupport::TestBitmap shot = TestSupport::ReadPng(png);
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += accept(shot.At(x, y)) ? 1 : 0;
        return count;
    }
    static std::string DocumentXml(const std::string& map)
    {
        std::string xml;
        RunCommand({"unzip", "-p", map, "Document.xml"}, &xml);
        return xml;
    }
    // Saves the untitled map of the focused window under the path.
    static void SaveAs(GuiProgram& program, const std::string& path)
    {
        program.Key("ctrl+s");
        ASSERT_TRUE(program.AnswerSaveAs(path));
        ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(path); }));
    }
    static std::string ClipboardTargets()
    {
        std::string targets;
        RunCommand({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"}, &targets);
        return targets;
    }
    // Waits until the clipboard offers the type: xclip may take a moment on a busy machine.
    static bool ClipboardOffers(const std::string& type)
    {
        return GuiTest::WaitUntil([&] { return ClipboardTargets().find(type) != std::string::npos; });
    }
    // Gives the new map's window the keyboard and selects its central topic, in the middle of the
    // window; a click on the empty map first, as a new map starts with the central topic selected.
    static void SelectCentralTopic(GuiProgram& program)
    {
        program.FocusWindow("Untitled");
        program.Settle();
        program.Click(100, 100);
        program.Settle();
        program.Click(400, 302);
        program.Settle();
    }
    // Alpha above Beta right of the central topic, pasted from another program; nothing selected.
    // The window keeps its focus and the new map its selected central topic while the other
    // program takes the clipboard: Paste follows the clipboard itself.
    void PasteAlphaAndBeta(GuiProgram& program)
    {
        program.FocusWindow("Untitled");
        program.Settle();
        OfferText("Alpha\nBeta\n");
        program.Settle();
        program.Key("ctrl+v");
        program.Click(100, 100);
        program.Settle();
    }
    // Another program puts the text on the clipboard; xclip stays behind to serve it, its
    // output going nowhere so that waiting for it ends.
    void OfferText(const std::string& text, const std::string& type = "UTF8_STRING")
    {
        const std::string file = PathOf("offered.txt");
        {
            std::ofstream out(file, std::ios::binary);
            out << text;
        }
        OfferFile(file, type);
    }
    void OfferFile(const std::string& file, const std::string& type)
    {
        ASSERT_EQ(0, RunCommand({"sh", "-c", "xclip -selection clipboard -t " + type + " -i '" + file + "' >/dev/null 2>&1"}));
        ASSERT_TRUE(ClipboardOffers(type)) << ClipboardTargets();
    }
};

// An outline from another program becomes a topic tree; the tree copied back is an indented
// outline for other programs and the program's own clip, which a second map pastes whole.
TEST_F(ClipboardWindowTest, OutlinesAndBranchesTravelThroughTheDesktopClipboard)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    OfferText("Alpha\n  Beta\n    Gamma\n  Delta\n");
    program.FocusWindow("Untitled");
    // The central topic, in the middle of the window, takes the outline as its branch; a click on
    // the empty map first, as a new map starts with the central topic selected.
    program.Click(100, 100);
    program.Settle();
    program.Click(400, 302);
    program.Key("ctrl+v");
    const std::string first = PathOf("First.tlap");
    SaveAs(program, first);
    EXPECT_EQ(5, TopicCount(first)) << Log();
    std::string xml = DocumentXml(first);
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
        EXPECT_NE(std::string::npos, xml.find(name)) << name;

    // The pasted branch is selected: copied, other programs read it as an outline (which shows
    // the levels it was pasted with) and see the program's own clip beside it.
    program.Key("ctrl+c");
    // Lines end with LF, as a terminal shows them.
    std::string text;
    ASSERT_EQ(0, RunCommand({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, &text)) << Log();
    EXPECT_EQ("Alpha\n  Beta\n    Gamma\n  Delta", text);
    const std::string targets = ClipboardTargets();
    EXPECT_NE(std::string::npos, targets.find("ThoughtLoomInternal/2005")) << targets;
    EXPECT_NE(std::string::npos, targets.find("text/rtf")) << targets;
    // The link to the copied topic of the saved map is a file URL with the topic's pointer, then
    // its title, in UTF-16.
    std::string moz;
    ASSERT_EQ(0, RunCommand({"xclip", "-selection", "clipboard", "-o", "-t", "text/x-moz-url"}, &moz)) << Log();
    std::string link;
    for (size_t index = 0; index + 1 < moz.size(); index += 2)
        link += moz[index + 1] == 0 ? moz[index] : '?';
    EXPECT_EQ(0u, link.find("file:///")) << link;
    EXPECT_NE(std::string::npos, link.find("/First.tlap#xpointer(")) << link;
    EXPECT_EQ(link.size() - 6, link.rfind("\nAlpha")) << link;

    // A second map takes the branch whole under its central topic.
    // The first map has its name now; the new one is untitled.
    program.Key("ctrl+n");
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.FocusWindow("Untitled");
    program.Click(100, 100);
    program.Settle();
    program.Click(400, 302);
    program.Key("ctrl+v");
    const std::string second = PathOf("Second.tlap");
    SaveAs(program, second);
    EXPECT_EQ(5, TopicCount(second)) << Log();
    xml = DocumentXml(second);
    EXPECT_NE(std::string::npos, xml.find("Gamma")) << xml;
    program.Key("ctrl+q");
}

// Rich text from another program becomes topics that keep its bold and its colour.
TEST_F(ClipboardWindowTest, RichTextFromAnotherProgramKeepsItsFormats)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    OfferText("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs48 "
              "{\\b Heavy} {\\cf1 Scarlet}\\par\\tab Under\\par}",
              "text/rtf");
    program.FocusWindow("Untitled");
    program.Click(100, 100);
    program.Settle();
    program.Click(400, 302);
    program.Settle();
    const std::string before = PathOf("before-rtf.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    program.Key("ctrl+v");
    program.Settle();
    const std::string after = PathOf("pasted-rtf.png");
    auto red = [](const unsigned char* pixel) { return pixel[0] > 180 && pixel[1] < 80 && pixel[2] < 80; };
    const int redBefore = CountPixels(before, 0, 0, 800, 600, red);
    int redAfter = 0;
    // Once a busy program has drawn the topics.
    EXPECT_TRUE(program.ScreenshotUntil(after, [&] { return (redAfter = CountPixels(after, 0, 0, 800, 600, red)) - redBefore > 40; }))
        << redBefore << " " << redAfter;

    const std::string map = PathOf("Rich.tlap");
    SaveAs(program, map);
    EXPECT_EQ(3, TopicCount(map)) << Log();
    const std::string xml = DocumentXml(map);
    for (const char* fragment : {"Heavy Scarlet", "Under", "Bold=\"true\""})
        EXPECT_NE(std::string::npos, xml.find(fragment)) << fragment << "\n" << xml;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A picture another program offers is pasted as a topic showing it; the picture copied back
// reaches other programs as PNG.
TEST_F(ClipboardWindowTest, APictureFromAnotherProgramIsPastedAndCopiedBackAsPng)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    // 60 x 40 red pixels at 72 dots an inch.
    const std::vector<uint8_t> png = TestSupport::MakePng(60, 40, std::vector<uint32_t>(60 * 40, 0xFF0000FF), 72.0);
    const std::string file = PathOf("offered.png");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    OfferFile(file, "image/png");
    program.FocusWindow("Untitled");
    const std::string before = PathOf("before-picture.png");
    program.Click(100, 100);
    program.Settle();
    program.Click(400, 302);
    program.Settle();
    ASSERT_TRUE(program.SteadyScreenshot(before));
    program.Key("ctrl+v");
    program.Settle();
    const std::string after = PathOf("pasted-picture.png");
    // The picture shows in the window: red where there was none.
    auto red = [](const TestSupport::TestBitmap& bitmap) {
        int count = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                const uint8_t* pixel = bitmap.At(x, y);
                count += pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60 ? 1 : 0;
            }
        return count;
    };
    const int redBefore = red(TestSupport::ReadPng(before));
    int redAfter = 0;
    // Once a busy program has drawn it.
    EXPECT_TRUE(program.ScreenshotUntil(after, [&] { return (redAfter = red(TestSupport::ReadPng(after))) - redBefore > 1500; }))
        << redBefore << " " << redAfter;

    // The new topic is selected: copied, other programs read its picture as PNG.
    program.Key("ctrl+c");
    program.Settle();
    ClipboardOffers("image/png");
    const std::string targets = ClipboardTargets();
    EXPECT_NE(std::string::npos, targets.find("image/png")) << targets;
    EXPECT_NE(std::string::npos, targets.find("application/pdf")) << targets;
    std::string copied;
    ASSERT_EQ(0, RunCommand({"xclip", "-selection", "clipboard", "-o", "-t", "image/png"}, &copied)) << Log();
    EXPECT_EQ(0, copied.compare(0, 4, "\x89PNG")) << copied.size();

    const std::string map = PathOf("Pictured.tlap");
    SaveAs(program, map);
    EXPECT_EQ(2, TopicCount(map)) << Log();
    EXPECT_NE(std::string::npos, DocumentXml(map).find("OneImage")) << DocumentXml(map);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A real pointer drag of a topic runs the desktop's drag loop from the map view, with the
// program's flavours and a drag picture under the pointer; releasing the button ends the loop
// and the program goes on.
TEST_F(ClipboardWindowTest, ARealPointerDragOfATopicRunsTheDesktopDragAndEnds)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    OfferText("Alpha\nBeta\n");
    program.FocusWindow("Untitled");
    program.Click(100, 100);
    program.Settle();
    program.Click(400, 302);
    program.Key("ctrl+v");
    // Alpha sits right of the central topic, above Beta.
    const std::string before = PathOf("before.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    program.PressAndMove({{470, 292}, {474, 296}, {490, 320}, {520, 360}});
    // The drag's picture follows the pointer, where the map shows nothing.
    const std::string during = PathOf("during.png");
    ASSERT_TRUE(program.Screenshot(during));
    const TestSupport::TestBitmap shown = TestSupport::ReadPng(during);
    const TestSupport::TestBitmap blank = TestSupport::ReadPng(before);
    ASSERT_GT(shown.width, 0);
    ASSERT_EQ(shown.width, blank.width);
    int changed = 0;
    for (int y = 360; y < 400; ++y)
        for (int x = 520; x < 560; ++x)
            changed += std::memcmp(shown.At(x, y), blank.At(x, y), 3) != 0 ? 1 : 0;
    EXPECT_GT(changed, 20);
    RunCommand({"xdotool", "mouseup", "1"});
    program.Settle();
    // The loop has ended: the window takes keys again and the map is whole.
    const std::string map = PathOf("Dragged.tlap");
    SaveAs(program, map);
    EXPECT_EQ(3, TopicCount(map)) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The drag picture keeps the place where the topic was grabbed: two drags of the same topic,
// grabbed 24 points apart and brought to the same pointer position, show the picture 24 points
// apart the other way.
TEST_F(ClipboardWindowTest, TheDragPictureKeepsThePlaceWhereTheTopicWasGrabbed)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    PasteAlphaAndBeta(program);
    const std::string before = PathOf("grab-before.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    const TestSupport::TestBitmap blank = TestSupport::ReadPng(before);
    ASSERT_GT(blank.width, 0);
    // Where the picture shows: what differs from the map near the end of the drag, far from
    // the topics.
    constexpr int kEndX = 560, kEndY = 470;
    const auto pictureAt = [&](int pressX, const char* name, int& left, int& top) {
        program.PressAndMove({{pressX, 306}, {pressX + 4, 310}, {520, 400}, {kEndX, kEndY}});
        const std::string during = PathOf(name);
        const bool shot = program.Screenshot(during);
        program.Key("Escape");
        program.MouseUp();
        left = top = -1;
        if (!shot)
            return;
        const TestSupport::TestBitmap shown = TestSupport::ReadPng(during);
        for (int y = kEndY - 80; y < kEndY + 80; ++y)
            for (int x = kEndX - 200; x < kEndX + 200; ++x)
                if (std::memcmp(shown.At(x, y), blank.At(x, y), 3) != 0) {
                    left = left < 0 ? x : std::min(left, x);
                    top = top < 0 ? y : std::min(top, y);
                }
    };
    int leftA = 0, topA = 0, leftB = 0, topB = 0;
    // Alpha's text spans about 452 to 498, right of the central topic.
    pictureAt(460, "grab-left.png", leftA, topA);
    pictureAt(484, "grab-right.png", leftB, topB);
    ASSERT_GE(leftA, 0) << Log();
    ASSERT_GE(leftB, 0) << Log();
    EXPECT_NEAR(24, leftA - leftB, 1);
    EXPECT_NEAR(topA, topB, 1);
    // The picture's corner lies up and to the left of the pointer, by no more than the topic.
    EXPECT_LT(leftA, kEndX);
    EXPECT_LT(topA, kEndY);
    EXPECT_GT(leftA, kEndX - 120);
    EXPECT_GT(topA, kEndY - 40);
    // Escape ended both drags: nothing was dropped.
    const std::string map = PathOf("Grabbed.tlap");
    SaveAs(program, map);
    EXPECT_EQ(3, TopicCount(map)) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A real pointer drag of one topic onto the other: the map view shows where it would go while
// the pointer rests there, and the release moves the branch, leaving no copy behind. With drag
// logging on, the drag and the view's drag handlers say what they were given.
TEST_F(ClipboardWindowTest, ATopicDraggedOntoAnotherWithThePointerMovesUnderIt)
{
    std::filesystem::create_directories(Home() + "/config/ThoughtLoom");
    std::ofstream(Home() + "/config/ThoughtLoom/ThoughtLoom.conf") << "[Preferences]\nStartupDialogPolicy=2\nDNDLogging=true\n";
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    PasteAlphaAndBeta(program);
    const std::string before = PathOf("before.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    // Alpha above Beta, right of the central topic; the pointer ends on Beta's right half.
    program.PressAndMove({{475, 307}, {479, 311}, {482, 320}, {485, 328}, {486, 329}});
    const std::string during = PathOf("feedback.png");
    // Beta glows red as the new parent and a red bar right of it marks the insertion, once a busy
    // program has drawn them.
    const auto reddish = [](const std::string& png, int x0, int y0, int x1, int y1) {
        return CountPixels(png, x0, y0, x1, y1, [](const unsigned char* p) { return p[0] > 200 && p[0] - p[1] > 40 && p[0] - p[2] > 40; });
    };
    program.ScreenshotUntil(during, [&] { return reddish(during, 440, 312, 500, 345) > 40 && reddish(during, 505, 318, 620, 340) > 200; });
    EXPECT_EQ(0, reddish(before, 440, 312, 620, 345));
    EXPECT_GT(reddish(during, 440, 312, 500, 345), 40);
    EXPECT_GT(reddish(during, 505, 318, 620, 340), 200);
    RunCommand({"xdotool", "mouseup", "1"});
    program.Settle();
    const std::string map = PathOf("Moved.tlap");
    SaveAs(program, map);
    EXPECT_EQ(3, TopicCount(map)) << Log();
    const std::string xml = DocumentXml(map);
    EXPECT_LT(xml.find("\"Beta\""), xml.find("\"Alpha\"")) << Log();
    const std::string log = Log();
    for (const char* said : {"gDataCache contains: 4 item(s)\n", " UniformResourceLocatorW\n", " ThoughtLoomInternal/2005\n", "OktMapView::draggingEntered {",
                             "types on pasteboard:(", "OktMapView::performDragOperation {", "OktMapView::draggingEnded\n"})
        EXPECT_NE(std::string::npos, log.find(said)) << said << "\n" << log;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A real pointer drag of the red flag off one topic onto another: the other topic gets the flag,
// the topic it came from keeps its own, and the drag shows the flag's picture.
TEST_F(ClipboardWindowTest, AnIconDraggedOffATopicWithThePointerLandsOnAnother)
{
    std::filesystem::create_directories(Home() + "/config/ThoughtLoom");
    std::ofstream(Home() + "/config/ThoughtLoom/ThoughtLoom.conf") << "[Preferences]\nDNDLogging=true\n";
    const std::string map = PathOf("Flags.xtlap");
    std::ofstream(map) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\""
                          " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><ap:OneTopic><ap:Topic>"
                          "<ap:Text PlainText=\"Centre\"><ap:Font/></ap:Text><ap:SubTopics>"
                          "<ap:Topic><ap:Text PlainText=\"Alpha\"><ap:Font/></ap:Text><ap:IconsGroup><ap:Icons>"
                          "<ap:Icon xsi:type=\"ap:StockIcon\" IconType=\"urn:corvane:FlagRed\"/></ap:Icons></ap:IconsGroup></ap:Topic>"
                          "<ap:Topic><ap:Text PlainText=\"Bravo\"><ap:Font/></ap:Text></ap:Topic>"
                          "</ap:SubTopics></ap:Topic></ap:OneTopic></ap:Map>";
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Flags")) << Log();
    program.Settle();
    const std::string before = PathOf("flags-before.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    // The flag left of Alpha's text; the pointer ends on Bravo's middle.
    program.PressAndMove({{kFlagX, kFlagY},
                          {kFlagX + 4, kFlagY + 4},
                          {kBravoX - 10, kBravoY - 5},
                          {kBravoX, kBravoY},
                          {kBravoX + 1, kBravoY}});
    // The flag's red under the pointer while dragging, and on Bravo after the drop, which had none;
    // pictures taken once a busy program has drawn them.
    const auto red = [](const std::string& png, int x0, int y0, int x1, int y1) {
        return CountPixels(png, x0, y0, x1, y1, [](const unsigned char* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; });
    };
    const int bravoLeft = kBravoX - 25;
    const int bravoRight = kBravoX + 25;
    const std::string during = PathOf("flags-during.png");
    program.ScreenshotUntil(during, [&] { return red(during, kBravoX - 12, kBravoY - 12, kBravoX + 14, kBravoY + 14) > 10; });
    RunCommand({"xdotool", "mouseup", "1"});
    program.Settle();
    const std::string after = PathOf("flags-after.png");
    program.ScreenshotUntil(after, [&] { return red(after, bravoLeft, kBravoY - 9, bravoRight, kBravoY + 9) > 5; });
    EXPECT_EQ(0, red(before, bravoLeft, kBravoY - 9, bravoRight, kBravoY + 9));
    EXPECT_GT(red(during, kBravoX - 12, kBravoY - 12, kBravoX + 14, kBravoY + 14), 10);
    EXPECT_GT(red(after, bravoLeft, kBravoY - 9, bravoRight, kBravoY + 9), 5);
    const std::string saved = PathOf("Flags.tlap");
    SaveAs(program, saved);
    const std::string xml = DocumentXml(saved);
    // Both topics show the flag now.
    size_t flags = 0;
    for (size_t at = xml.find("FlagRed"); at != std::string::npos; at = xml.find("FlagRed", at + 1))
        ++flags;
    EXPECT_EQ(2u, flags) << xml << Log();
    EXPECT_LT(xml.find("\"Alpha\""), xml.find("FlagRed")) << xml;
    EXPECT_LT(xml.find("\"Bravo\""), xml.rfind("FlagRed")) << xml;
    // The drag carried the marker clip and nothing for other programs.
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("gDataCache contains: 1 item(s)\n")) << log;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A nested bulleted list as LibreOffice Writer offers it (RTF beside plain text) pastes as its
// tree, without the bullets.
TEST_F(ClipboardWindowTest, AListFromAWordProcessorPastesAsItsTree)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    const auto item = [](int level, const char* text) {
        const std::string indent = std::to_string(720 * (level + 1));
        return "\\pard\\plain \\s0\\ilvl" + std::to_string(level) + "\\ls1 \\li" + indent + "\\ri0\\lin" + indent +
               "\\rin0\\fi-360{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ilvl" + std::to_string(level) + "\\ls1 \\li" +
               indent + "{\\rtlch \\ltrch\\loch " + text + "}\n\\par ";
    };
    OfferText("{\\rtf1\\ansi\\deff4{\\fonttbl{\\f4\\fswiss Liberation Sans;}}"
              "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}}\\listid1}}\n" +
                  item(0, "Fruit") + item(1, "Apple") + item(2, "Green") + item(1, "Pear") + item(0, "Bread") + "}",
              "text/rtf");
    SelectCentralTopic(program);
    program.Key("ctrl+v");
    const std::string map = PathOf("List.tlap");
    SaveAs(program, map);
    EXPECT_EQ(6, TopicCount(map)) << Log();
    const std::string xml = DocumentXml(map);
    EXPECT_EQ(std::string::npos, xml.find("\xE2\x80\xA2")) << xml;
    // Apple and Pear under Fruit, Green under Apple: sub-topic lists open between them.
    const size_t fruit = xml.find("\"Fruit\""), apple = xml.find("\"Apple\""), green = xml.find("\"Green\""),
                 pear = xml.find("\"Pear\""), bread = xml.find("\"Bread\"");
    ASSERT_TRUE(fruit < apple && apple < green && green < pear && pear < bread) << xml;
    EXPECT_NE(std::string::npos, xml.substr(fruit, apple - fruit).find("<ap:SubTopics")) << xml;
    EXPECT_NE(std::string::npos, xml.substr(apple, green - apple).find("<ap:SubTopics")) << xml;
    EXPECT_EQ(std::string::npos, xml.substr(pear, bread - pear).find("<ap:SubTopics")) << xml;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// While another program offers a list of files, the program reads the clipboard when it changes
// owner and when the user pastes, not while it waits; the picture of a copied topic has the map's
// background.
TEST_F(ClipboardWindowTest, TheClipboardIsReadOnChangeAndPasteOnly)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    const std::string list = PathOf("files.txt");
    std::ofstream(list, std::ios::binary) << "file://" << PathOf("files.txt") << "\r\n";
    const std::string log = PathOf("xclip.log");
    ASSERT_EQ(0, RunCommand({"sh", "-c", "xclip -verbose -selection clipboard -t text/uri-list -i '" + list + "' >'" + log + "' 2>&1 &"}));
    ASSERT_TRUE(ClipboardOffers("text/uri-list"));
    // Requests served so far, by what xclip says as it waits for the next one.
    const auto served = [&] {
        std::ifstream in(log);
        std::string line;
        int count = 0;
        while (std::getline(in, line))
            if (line.find("Waiting for selection request number") != std::string::npos)
                ++count;
        return count - 1;
    };
    SelectCentralTopic(program);
    const int settled = served();
    // A while with nothing to do: no read at all (the whole wait is what is measured).
    std::this_thread::sleep_for(std::chrono::seconds(3));
    program.Settle();
    EXPECT_EQ(settled, served()) << Log();
    // A paste reads what it needs once.
    program.Key("ctrl+v");
    program.Settle();
    EXPECT_LE(served() - settled, 6);

    // The pasted link topic is selected: its picture, copied, has the white of the map's
    // background in its corner.
    program.Key("ctrl+c");
    ASSERT_TRUE(ClipboardOffers("image/png"));
    const std::string png = PathOf("copied.png");
    ASSERT_EQ(0, RunCommand({"sh", "-c", "xclip -selection clipboard -o -t image/png >'" + png + "'"}));
    const TestSupport::TestBitmap picture = TestSupport::ReadPng(png);
    ASSERT_GT(picture.width, 2);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{picture.width - 1, picture.height - 1}}) {
        const unsigned char* pixel = picture.At(x, y);
        EXPECT_EQ(255, pixel[3]) << x << "," << y;
        EXPECT_GT(pixel[0], 250) << x << "," << y;
    }
    SaveAs(program, PathOf("Linked.tlap"));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A topic without text, copied, offers other programs its link and the program's own clip, but
// no text: its link is the map's path and a pointer, which no other program can use.
TEST_F(ClipboardWindowTest, ATopicWithoutTextIsCopiedWithoutText)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    const std::string map = PathOf("Empty.tlap");
    SaveAs(program, map);
    program.FocusWindow("Empty.tlap");
    // A new sub-topic whose text is emptied in the field.
    for (const char* key : {"Insert", "F2"})
        program.Key(key);
    program.Type("a");
    program.Key("BackSpace");
    program.Key("Escape");
    program.Key("ctrl+c");
    ASSERT_TRUE(ClipboardOffers("ThoughtLoomInternal/2005"));
    const std::string targets = ClipboardTargets();
    EXPECT_NE(std::string::npos, targets.find("text/x-moz-url")) << targets;
    for (const char* text : {"UTF8_STRING", "text/plain"})
        EXPECT_EQ(std::string::npos, targets.find(text)) << targets;
    program.Key("ctrl+s");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return DocumentXml(map).find("PlainText=\"\"") != std::string::npos; })) << DocumentXml(map);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A copy outlives the program: quitting hands the clipboard to the desktop's clipboard manager.
TEST_F(ClipboardWindowTest, QuittingHandsTheCopyToTheClipboardManager)
{
    const std::string said = PathOf("manager.log");
    std::string pid;
    ASSERT_EQ(0, RunCommand({"sh", "-c", std::string("'") + TL_CLIPBOARD_MANAGER + "' >'" + said + "' 2>&1 & echo $!"}, &pid));
    const auto managerSaid = [&](const std::string& text) {
        return GuiTest::WaitUntil([&] {
            std::ifstream in(said);
            const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return all.find(text) != std::string::npos;
        });
    };
    ASSERT_TRUE(managerSaid("ready"));
    {
        GuiProgram program(Home(), {});
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        PasteAlphaAndBeta(program);
        // The central topic with its branch.
        program.Click(400, 302);
        program.Key("ctrl+c");
        ASSERT_TRUE(ClipboardOffers("ThoughtLoomInternal/2005"));
        SaveAs(program, PathOf("Kept.tlap"));
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }
    EXPECT_TRUE(managerSaid("saved "));
    std::string text;
    EXPECT_EQ(0, RunCommand({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, &text));
    EXPECT_NE(std::string::npos, text.find("Alpha\n")) << text;
    RunCommand({"kill", pid.substr(0, pid.find('\n'))});
}

}  // namespace ThoughtLoomGuiTest
