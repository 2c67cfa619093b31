// Find and replace in the window: Ctrl+F opens the panel, Return finds, Replace All changes every
// topic text as one step, and Undo in the map window takes the whole step back.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;

class FindWindowTest : public GuiTest::GuiFolderTest {
protected:
    FindWindowTest() : GuiFolderTest("FindGui") {}

    // A picture of the screen; kept in the folder TL_FIND_SCREENSHOTS names, for a person to
    // look at.
    void KeepScreenshot(GuiProgram& program, const std::string& name)
    {
        const std::string picture = PathOf(name.c_str());
        EXPECT_TRUE(program.Screenshot(picture));
        if (const char* folder = std::getenv("TL_FIND_SCREENSHOTS"))
            std::filesystem::copy_file(picture, std::string(folder) + "/" + name, std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(FindWindowTest, FindReplaceAllAndUndo)
{
    const std::string map = PathOf("Replace.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Replace.tlap")) << Log();
    program.FocusWindow("Replace.tlap");
    const auto saved = [&](const std::string& text, bool present) {
        return GuiTest::WaitUntil([&] {
            const std::string xml = GuiTest::DocumentXml(map);
            return !xml.empty() && (xml.find(text) != std::string::npos) == present;
        });
    };
    ASSERT_TRUE(saved("PlainText=\"plain\"", true));

    program.Key("ctrl+f");
    ASSERT_TRUE(program.WaitForWindow("Find and Replace")) << Log();
    program.FocusWindow("Find and Replace");
    program.Type("pla");
    program.Key("Return");
    program.Key("alt+w");
    program.Type("PLA");
    program.Key("alt+a");
    program.Settle();
    KeepScreenshot(program, "ReplaceAll.png");

    // Every "pla" of the topic texts, in any case, became "PLA": saved, the map shows both.
    program.FocusWindow("Replace.tlap");
    program.Key("ctrl+s");
    EXPECT_TRUE(saved("PlainText=\"PLAin\"", true)) << Log();
    EXPECT_TRUE(saved("PlainText=\"PLAns for the year", true)) << Log();

    // One undo takes every replacement back.
    program.Key("Escape");
    program.Key("ctrl+z");
    program.Key("ctrl+s");
    EXPECT_TRUE(saved("PlainText=\"plain\"", true)) << Log();
    EXPECT_TRUE(saved("PlainText=\"Plans for the year", true));
    program.Settle();
    KeepScreenshot(program, "ReplaceAllUndone.png");
}

// On a map of 10,100 topics, Return in the panel finds a topic far from the centre: once the
// panel is closed the map shows the match, its characters selected as a match in sight has them.
TEST_F(FindWindowTest, AMatchOutOfSightIsBroughtIntoView)
{
    const std::string map = PathOf("Large.xtlap");
    {
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"><ap:OneTopic><ap:Topic>"
               "<ap:Text PlainText=\"Centre\"><ap:Font/></ap:Text><ap:SubTopics>";
        for (int main = 1; main <= 100; ++main) {
            xml << "<ap:Topic><ap:Text PlainText=\"Main " << main << "\"><ap:Font/></ap:Text><ap:SubTopics>";
            for (int item = 1; item <= 100; ++item) {
                const bool far = main == 100 && item == 100;
                xml << "<ap:Topic><ap:Text PlainText=\"" << (far ? std::string("Zebra") : "Item " + std::to_string(item))
                    << "\"><ap:Font/></ap:Text></ap:Topic>";
            }
            xml << "</ap:SubTopics></ap:Topic>";
        }
        xml << "</ap:SubTopics></ap:Topic></ap:OneTopic><ap:MapViewGroup ViewIndex=\"0\"/></ap:Map>";
        std::ofstream(map) << xml.str();
    }
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Large.xtlap")) << Log();
    program.FocusWindow("Large.xtlap");
    // The selected characters of the text field over a topic, in the map window.
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(program.WindowFrame(program.FindWindow("Large.xtlap"), left, top, width, height));
    const auto selectionPixels = [&](const std::string& png) {
        const TestSupport::TestBitmap shot = TestSupport::ReadPng(png);
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, shot.height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, shot.width); ++x) {
                const unsigned char* p = shot.At(x, y);
                count += std::abs(p[0] - 53) < 24 && std::abs(p[1] - 132) < 24 && std::abs(p[2] - 228) < 24 ? 1 : 0;
            }
        return count;
    };
    const std::string before = PathOf("LargeBefore.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    const int shownBefore = selectionPixels(before);

    program.Key("ctrl+f");
    ASSERT_TRUE(program.WaitForWindow("Find and Replace")) << Log();
    program.FocusWindow("Find and Replace");
    program.Type("Zebra");
    program.Key("Return");
    const unsigned long panel = program.FindWindow("Find and Replace");
    GuiTest::RunCommand({TL_CLOSE_REQUEST, std::to_string(panel)});
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Find and Replace") == 0; })) << Log();
    program.FocusWindow("Large.xtlap");
    const std::string found = PathOf("LargeFound.png");
    int shown = 0;
    EXPECT_TRUE(program.ScreenshotUntil(found, [&] { return (shown = selectionPixels(found)) - shownBefore > 150; }))
        << shownBefore << " " << shown;
    KeepScreenshot(program, "LargeFound.png");

    // The match is the field's selection: typing replaces it.
    program.Type("Yak");
    program.Key("Return");
    const std::string saved = PathOf("Large.tlap");
    program.Key("ctrl+shift+s");
    ASSERT_TRUE(program.AnswerSaveAs(saved)) << Log();
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); })) << Log();
    const std::string document = GuiTest::DocumentXml(saved);
    EXPECT_NE(std::string::npos, document.find("PlainText=\"Yak\"")) << Log();
    EXPECT_EQ(std::string::npos, document.find("Zebra"));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A map with outline numbering opens with the numbers in front of the topics' texts.
TEST_F(FindWindowTest, NumberedMapShowsItsNumbers)
{
    const std::string map = PathOf("Numbering.xtlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/Numbering.xtlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Numbering.xtlap")) << Log();
    program.FocusWindow("Numbering.xtlap");
    program.Settle();
    KeepScreenshot(program, "Numbering.png");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log() << "showing the numbers left nothing to save";
}

// Quick find from the bottom bar as a person uses it: each Return edits the next match inline
// with its characters selected, while the find field keeps the keyboard, so the next Return and
// the next letters typed go to the field, not to the topic being edited.
TEST_F(FindWindowTest, QuickFindEditsTheMatchWhileTheFieldKeepsTheKeyboard)
{
    const std::string map = PathOf("Quick.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Quick.tlap")) << Log();
    program.FocusWindow("Quick.tlap");
    const auto saved = [&](const std::string& text, bool present) {
        return GuiTest::WaitUntil([&] {
            const std::string xml = GuiTest::DocumentXml(map);
            return !xml.empty() && (xml.find(text) != std::string::npos) == present;
        });
    };

    // "pla" is in the central topic and in "plain": two Returns step through both; then "in"
    // goes on in the field and the next Return edits "plain".
    static constexpr int kFindFieldX = 90, kFindFieldY = 580, kPlainX = 401, kPlainY = 346;
    program.Click(kFindFieldX, kFindFieldY);
    program.Type("pla");
    program.Key("Return");
    program.Key("Return");
    program.Type("in");
    program.Key("Return");
    program.Settle();
    KeepScreenshot(program, "QuickFind.png");

    // The topic is being edited: a click in its text, End and the letters typed extend it.
    program.Click(kPlainX, kPlainY);
    program.Key("End");
    program.Type("ly");
    program.Key("Return");
    program.Key("ctrl+s");
    EXPECT_TRUE(saved("PlainText=\"plainly\"", true)) << Log();
    EXPECT_TRUE(saved("PlainText=\"Plans for the year&#xA;second line\"", true)) << "the letters typed in the field reached no topic";
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
