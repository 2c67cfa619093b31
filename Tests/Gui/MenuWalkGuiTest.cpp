// The menu bar of a map window walked with the keyboard as a person does: every menu and the
// submenus opened with their mnemonics and pictured (kept in TL_MENU_SHOTS to be looked at),
// then a few harmless items chosen with mnemonics and accelerators, and the saved map checked.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace MenuWalkGuiTestDetail {

using GuiTest::GuiProgram;

class MenuWalkGuiTest : public GuiTest::GuiFolderTest {
protected:
    MenuWalkGuiTest() : GuiFolderTest("MenuWalkGui") {}

    void Keep(const std::string& shot) const
    {
        if (const char* keep = std::getenv("TL_MENU_SHOTS"))
            std::filesystem::copy_file(shot, std::string(keep) + "/" + std::filesystem::path(shot).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

// How many pixels of a picture of the screen differ from those of the file of another.
int MenuWalkChangedPixels(const TestSupport::TestBitmap& a, const std::string& after)
{
    const TestSupport::TestBitmap b = TestSupport::ReadPng(after);
    int count = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x)
            count += std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)) ? 0 : 1;
    return count;
}

// Presses the keys one after the other ("alt+i s": Alt+I, then S).
void MenuWalkKeys(GuiProgram& program, const std::string& keys)
{
    size_t start = 0;
    while (start < keys.size()) {
        const size_t end = std::min(keys.find(' ', start), keys.size());
        program.Key(keys.substr(start, end - start));
        start = end + 1;
    }
}

// The central topic of MapContent.tlap, from the map window's top left corner.
constexpr int kWalkCentralTopicX = 310, kWalkCentralTopicY = 320;

TEST_F(MenuWalkGuiTest, EveryMenuOpensFromTheKeyboardAndItsMnemonicsAndAcceleratorsRunItems)
{
    const std::string map = PathOf("Walk.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Walk.tlap")) << Log();
    const int topicsBefore = GuiTest::TopicCount(map);
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(program.WindowFrame(program.FindWindow("Walk.tlap"), x, y, width, height));
    program.FocusWindow("Walk.tlap");
    program.Click(x + kWalkCentralTopicX, y + kWalkCentralTopicY);
    const std::string closedShot = PathOf("closed.png");
    ASSERT_TRUE(program.SteadyScreenshot(closedShot));
    // Read once: every picture taken while waiting is compared with it.
    const TestSupport::TestBitmap closed = TestSupport::ReadPng(closedShot);
    ASSERT_GT(closed.width, 0);

    // Each menu, and each submenu reached by a mnemonic of its own, opened and closed again.
    struct Opened {
        const char* name;
        const char* keys;
    };
    const std::vector<Opened> menus = {
        {"file", "alt+f"},          {"edit", "alt+e"},         {"edit-spelling", "alt+e s"},   {"insert", "alt+i"},
        {"insert-numbering", "alt+i n"}, {"format", "alt+o"},  {"format-capitalization", "alt+o z"},
        {"format-boundary", "alt+o s"},  {"markers", "alt+m"}, {"markers-priority", "alt+m p"}, {"markers-completion", "alt+m c"},
        {"view", "alt+v"},          {"view-tabs", "alt+v t"},  {"view-detail", "alt+v d"},     {"help", "alt+h"},
    };
    for (const Opened& menu : menus) {
        MenuWalkKeys(program, menu.keys);
        const std::string shot = PathOf((std::string("menu-") + menu.name + ".png").c_str());
        EXPECT_TRUE(program.ScreenshotUntil(shot, [&] { return MenuWalkChangedPixels(closed, shot) > 2000; })) << menu.name << " shows";
        Keep(shot);
        MenuWalkKeys(program, "Escape Escape Escape");
        const std::string again = PathOf("closed-again.png");
        EXPECT_TRUE(program.ScreenshotUntil(again, [&] { return MenuWalkChangedPixels(closed, again) < 200; })) << menu.name << " closes";
        ASSERT_TRUE(program.IsRunning()) << menu.name << "\n" << Log();
    }

    // Insert > Subtopic under the central topic, named as it opens for editing.
    MenuWalkKeys(program, "alt+i s");
    program.Type("Walked");
    program.Key("Return");
    // Its parent's text aligned right, a first priority and a tag given to it, then taken back.
    program.Key("Escape");
    program.Click(x + kWalkCentralTopicX, y + kWalkCentralTopicY);
    MenuWalkKeys(program, "alt+o r");
    MenuWalkKeys(program, "alt+m p Return");
    program.Key("ctrl+d");
    program.Key("ctrl+z");
    // Zoomed in and back, which changes nothing of the map.
    MenuWalkKeys(program, "ctrl+plus ctrl+0");
    const std::string done = PathOf("menu-done.png");
    ASSERT_TRUE(program.SteadyScreenshot(done));
    Keep(done);
    program.Key("ctrl+s");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return GuiTest::TopicCount(map) == topicsBefore + 1; })) << GuiTest::TopicCount(map) << "\n" << Log();
    const std::string xml = GuiTest::DocumentXml(map);
    EXPECT_NE(std::string::npos, xml.find("PlainText=\"Walked\"")) << "the sub-topic was named";
    EXPECT_NE(std::string::npos, xml.find("TextAlignment=\"urn:corvane:Right\"")) << "Align Right";
    EXPECT_NE(std::string::npos, xml.find("TaskPriority=\"urn:corvane:Prio1\"")) << "Priority 1";
    EXPECT_EQ(std::string::npos, xml.find("TopicBookmark")) << "the tag was undone";

    ASSERT_TRUE(program.IsRunning()) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
    EXPECT_EQ(std::string::npos, Log().find("-CRITICAL")) << Log();
}

}  // namespace MenuWalkGuiTestDetail
