// Find and replace in the window: Ctrl+F opens the panel, Return finds, Replace All changes every
// topic text as one step, and Undo in the map window takes the whole step back.
#include "GuiProgram.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;

class FindWindowTest : public GuiTest::GuiFolderTest {
protected:
    FindWindowTest() : GuiFolderTest("FindGui") {}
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
}

}  // namespace ThoughtLoomGuiTest
