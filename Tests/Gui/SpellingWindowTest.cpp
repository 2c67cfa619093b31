// The spelling check in the window: F7 finds the first misspelled word of the map and opens the
// panel; Change corrects it, Ignore leaves the next one alone everywhere, and both are saved.
#include "GuiProgram.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;

// The plain texts of a saved map's topics, for a failure's message.
std::string SpellingTopicTexts(const std::string& xml)
{
    std::string texts;
    for (size_t at = xml.find("PlainText=\""); at != std::string::npos; at = xml.find("PlainText=\"", at + 1))
        texts += xml.substr(at, xml.find('"', at + 11) + 1 - at) + "\n";
    return texts;
}

class SpellingWindowTest : public GuiTest::GuiFolderTest {
protected:
    SpellingWindowTest() : GuiFolderTest("SpellingGui") {}
};

TEST_F(SpellingWindowTest, ChangeOneMisspellingAndIgnoreTheOther)
{
    const std::string map = PathOf("Check.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Check.tlap")) << Log();
    program.FocusWindow("Check.tlap");
    const auto saved = [&](const std::string& text) {
        return GuiTest::WaitUntil([&] {
            const std::string xml = GuiTest::DocumentXml(map);
            return !xml.empty() && xml.find(text) != std::string::npos;
        });
    };

    // The selected topic gets two misspelled words.
    program.Key("F2");
    program.Key("ctrl+a");
    program.Type("Teh qick plan");
    program.Key("Return");
    program.Settle();

    program.Key("F7");
    ASSERT_TRUE(program.WaitForWindow("Spelling")) << Log();
    program.FocusWindow("Spelling");
    program.Key("alt+t");
    program.Key("ctrl+a");
    program.Type("The");
    program.Key("alt+c");
    program.Settle();
    program.Key("alt+i");
    program.Settle();

    program.FocusWindow("Check.tlap");
    program.Key("Escape");
    program.Key("ctrl+s");
    EXPECT_TRUE(saved("PlainText=\"The qick plan\"")) << SpellingTopicTexts(GuiTest::DocumentXml(map)) << Log();
    EXPECT_TRUE(saved("<ap:IgnoreSpellingRange From=\"4\" To=\"7\"/>")) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
