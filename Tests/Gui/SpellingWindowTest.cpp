// The spelling check in the window: F7 finds the first misspelled word of the map and opens the
// panel; Change corrects it, Ignore leaves the next one alone everywhere, and both are saved.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

    // A copy of the map with content, under the name.
    std::string CopyContentMap(const char* name) const
    {
        const std::string map = PathOf(name);
        std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
        return map;
    }
    // The selected topic's text typed anew.
    static void Retype(GuiProgram& program, const std::string& text)
    {
        program.Key("F2");
        program.Key("ctrl+a");
        program.Type(text);
        program.Key("Return");
        program.Settle();
    }
    // F7 opens the panel with the first misspelled word, the panel has the keyboard.
    static bool StartCheck(GuiProgram& program)
    {
        program.Key("F7");
        if (!program.WaitForWindow("Spelling"))
            return false;
        program.FocusWindow("Spelling");
        return true;
    }
    // Change with the text typed into the panel's field.
    static void ChangeTo(GuiProgram& program, const std::string& text)
    {
        program.Key("alt+t");
        program.Key("ctrl+a");
        program.Type(text);
        program.Key("alt+c");
        program.Settle();
    }
    // Waits until the saved map holds the text.
    static bool Saved(const std::string& map, const std::string& text)
    {
        return GuiTest::WaitUntil([&] {
            const std::string xml = GuiTest::DocumentXml(map);
            return !xml.empty() && xml.find(text) != std::string::npos;
        });
    }
};

TEST_F(SpellingWindowTest, ChangeOneMisspellingAndIgnoreTheOther)
{
    const std::string map = CopyContentMap("Check.tlap");
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Check.tlap")) << Log();
    program.FocusWindow("Check.tlap");

    // The selected topic gets two misspelled words.
    Retype(program, "Teh qick plan");
    ASSERT_TRUE(StartCheck(program)) << Log();
    ChangeTo(program, "The");
    program.Key("alt+i");
    program.Settle();

    program.FocusWindow("Check.tlap");
    program.Key("Escape");
    program.Key("ctrl+s");
    EXPECT_TRUE(Saved(map, "PlainText=\"The qick plan\"")) << SpellingTopicTexts(GuiTest::DocumentXml(map)) << Log();
    EXPECT_TRUE(Saved(map, "<ap:IgnoreSpellingRange From=\"4\" To=\"7\"/>")) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Change with the text the panel proposes writes that word of the dictionary, not whatever the
// proposal's memory held by then.
TEST_F(SpellingWindowTest, ChangeWritesTheProposedWord)
{
    const std::string map = CopyContentMap("Proposed.tlap");
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Proposed.tlap")) << Log();
    program.FocusWindow("Proposed.tlap");
    Retype(program, "Recieve");
    ASSERT_TRUE(StartCheck(program)) << Log();
    program.Key("alt+c");
    program.Settle();
    program.FocusWindow("Proposed.tlap");
    program.Key("Escape");
    program.Key("ctrl+s");
    EXPECT_TRUE(Saved(map, "PlainText=\"Receive\"")) << SpellingTopicTexts(GuiTest::DocumentXml(map)) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Change writes the text of the panel over the word shown; once the check is complete no word is
// shown, and Change again leaves the note alone.
TEST_F(SpellingWindowTest, ChangeAfterTheCheckIsCompleteChangesNothing)
{
    const std::string map = CopyContentMap("Complete.tlap");
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Complete.tlap")) << Log();
    program.FocusWindow("Complete.tlap");
    // The central topic's note, shown below the map, gets the only misspelling of the map.
    program.Key("ctrl+Home");
    program.Key("ctrl+alt+n");
    // The notes text, below the map in the 800 x 600 window the map keeps.
    program.Click(400, 510);
    program.Type("now wrod end");
    program.Key("ctrl+alt+n");
    program.Settle();

    ASSERT_TRUE(StartCheck(program)) << Log();
    ChangeTo(program, "word");
    program.Key("alt+c");
    program.Settle();

    program.FocusWindow("Complete.tlap");
    program.Key("ctrl+s");
    EXPECT_TRUE(Saved(map, "now word end")) << GuiTest::DocumentXml(map).substr(0, 4000) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The words of a web address in a topic's text are no misspellings: the check passes over them to
// the word after the address.
TEST_F(SpellingWindowTest, TheCheckPassesOverAnAddressInTopicText)
{
    const std::string map = CopyContentMap("Address.tlap");
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Address.tlap")) << Log();
    program.FocusWindow("Address.tlap");
    Retype(program, "Visit https://example.com/x wrod");
    ASSERT_TRUE(StartCheck(program)) << Log();
    ChangeTo(program, "word");

    program.FocusWindow("Address.tlap");
    program.Key("Escape");
    program.Key("ctrl+s");
    EXPECT_TRUE(Saved(map, "PlainText=\"Visit https://example.com/x word\"")) << SpellingTopicTexts(GuiTest::DocumentXml(map)) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A misspelled word typed into a topic is underlined in red once the next word begins, and
// stays underlined in the map after the typing is committed.
TEST_F(SpellingWindowTest, AMisspelledWordTypedIsUnderlined)
{
    const std::string map = CopyContentMap("Typed.tlap");
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Typed.tlap")) << Log();
    program.FocusWindow("Typed.tlap");
    const auto redPixels = [](const std::string& png) {
        const TestSupport::TestBitmap shot = TestSupport::ReadPng(png);
        int count = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const unsigned char* p = shot.At(x, y);
                // The mark is drawn light and smoothed: reddish, not pure red.
                count += p[0] > 150 && p[0] - p[1] > 50 && p[0] - p[2] > 50 ? 1 : 0;
            }
        return count;
    };
    const std::string before = PathOf("TypedBefore.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    const int redBefore = redPixels(before);

    program.Key("F2");
    program.Key("ctrl+a");
    program.Type("Good qick");
    program.Settle();
    const std::string typing = PathOf("TypedWord.png");
    ASSERT_TRUE(program.SteadyScreenshot(typing));
    EXPECT_LT(redPixels(typing) - redBefore, 4) << "the word being typed is not marked";

    program.Type(" plan");
    const std::string marked = PathOf("TypedMarked.png");
    int red = 0;
    EXPECT_TRUE(program.ScreenshotUntil(marked, [&] { return (red = redPixels(marked)) - redBefore > 8; })) << red;

    program.Key("Return");
    const std::string committed = PathOf("TypedCommitted.png");
    EXPECT_TRUE(program.ScreenshotUntil(committed, [&] { return (red = redPixels(committed)) - redBefore > 8; })) << red;
    if (const char* keep = std::getenv("TL_SPELLING_SHOTS")) {
        for (const std::string& shot : {typing, marked, committed})
            std::filesystem::copy_file(shot, std::string(keep) + "/" + std::filesystem::path(shot).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    program.Key("ctrl+s");
    EXPECT_TRUE(Saved(map, "PlainText=\"Good qick plan\"")) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
