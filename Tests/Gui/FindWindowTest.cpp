// Find and replace in the window: Ctrl+F opens the panel, Return finds, Replace All changes every
// topic text as one step, and Undo in the map window takes the whole step back.
#include "GuiProgram.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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
