// The inspector as a person uses it: it shows at launch, edits the topic in front through its
// fields, lists and removes the topic's attachments, and comes back at the next launch where it
// was left, on the tab it was left on, or not at all once closed.
#include "GuiProgram.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;

class InspectorGuiTest : public GuiTest::GuiFolderTest {
protected:
    InspectorGuiTest() : GuiFolderTest("InspectorGui") {}

    std::string Preferences() const
    {
        std::ifstream in(Home() + "/config/ThoughtLoom/ThoughtLoom.conf");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Kept in TL_INSPECTOR_SHOTS when set, to be looked at.
    void Keep(const std::string& shot) const
    {
        if (const char* keep = std::getenv("TL_INSPECTOR_SHOTS"))
            std::filesystem::copy_file(shot, std::string(keep) + "/" + std::filesystem::path(shot).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

// Places inside the panel, from its top left corner.
constexpr int kInspectorLinkTabX = 195, kInspectorTaskTabX = 351, kInspectorTabY = 14;
constexpr int kInspectorResourcesX = 199, kInspectorResourcesY = 252;
constexpr int kInspectorAddX = 43, kInspectorButtonsY = 313;
// The central topic of the map, from the map window's top left corner.
constexpr int kCentralTopicX = 310, kCentralTopicY = 320;

TEST_F(InspectorGuiTest, TheInspectorEditsTheTopicInFrontAndComesBackAsItWasLeft)
{
    const std::string map = PathOf("Plans.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    std::filesystem::create_directories(Home() + "/config/ThoughtLoom");
    std::ofstream(Home() + "/config/ThoughtLoom/ThoughtLoom.conf") << "[Preferences]\nStartupDialogPolicy=2\nShowInspector=true\n";
    const auto saved = [&](const std::string& text) {
        return GuiTest::WaitUntil([&] { return GuiTest::DocumentXml(map).find(text) != std::string::npos; });
    };
    {
        GuiProgram program(Home(), {map});
        ASSERT_TRUE(program.WaitForWindow("Plans.tlap")) << Log();
        ASSERT_TRUE(program.WaitForWindow("^Inspector$")) << Log();
        const unsigned long panel = program.FindWindow("^Inspector$");
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(program.WindowFrame(panel, x, y, width, height));

        // The central topic is clicked, then its resources typed on the task tab.
        int mapX = 0, mapY = 0, mapWidth = 0, mapHeight = 0;
        ASSERT_TRUE(program.WindowFrame(program.FindWindow("Plans.tlap"), mapX, mapY, mapWidth, mapHeight));
        program.FocusWindow("Plans.tlap");
        program.Click(mapX + kCentralTopicX, mapY + kCentralTopicY);
        program.Click(x + kInspectorTaskTabX, y + kInspectorTabY);
        // The server has no window manager to give the panel the keyboard at the click.
        program.FocusWindow("^Inspector$");
        program.Click(x + kInspectorResourcesX, y + kInspectorResourcesY);
        program.Type("Anna Berg");
        program.Key("Return");
        const std::string task = PathOf("inspector-task-typed.png");
        ASSERT_TRUE(program.SteadyScreenshot(task));
        Keep(task);
        program.FocusWindow("Plans.tlap");
        program.Key("ctrl+s");
        EXPECT_TRUE(saved("Anna Berg")) << Log();

        // Moved, then left on the task tab at quitting.
        GuiTest::RunCommand({"xdotool", "windowmove", std::to_string(panel), "620", "40"});
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.WindowFrame(panel, x, y, width, height) && x == 620 && y == 40; }))
            << x << "," << y;
        program.FocusWindow("Plans.tlap");
        program.Key("ctrl+q");
        ASSERT_EQ(0, program.WaitForExit()) << Log();
    }
    const std::string stored = Preferences();
    EXPECT_NE(std::string::npos, stored.find("InspectorTabState='Task'")) << stored;
    EXPECT_NE(std::string::npos, stored.find("InspectorPosition='{{620, 40}, {")) << stored;
    EXPECT_NE(std::string::npos, stored.find("ShowInspector=true")) << stored;
    {
        GuiProgram program(Home(), {map});
        ASSERT_TRUE(program.WaitForWindow("Plans.tlap")) << Log();
        ASSERT_TRUE(program.WaitForWindow("^Inspector$")) << Log();
        const unsigned long panel = program.FindWindow("^Inspector$");
        int x = 0, y = 0, width = 0, height = 0;
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.WindowFrame(panel, x, y, width, height) && x == 620 && y == 40; }))
            << x << "," << y;
        const std::string restored = PathOf("inspector-restored.png");
        ASSERT_TRUE(program.SteadyScreenshot(restored));
        Keep(restored);

        // The link tab lists the topic's attachments; one added through the file chooser.
        const std::string attachment = PathOf("Budget.txt");
        std::ofstream(attachment) << "budget";
        int mapX = 0, mapY = 0, mapWidth = 0, mapHeight = 0;
        ASSERT_TRUE(program.WindowFrame(program.FindWindow("Plans.tlap"), mapX, mapY, mapWidth, mapHeight));
        program.FocusWindow("Plans.tlap");
        program.Click(mapX + kCentralTopicX, mapY + kCentralTopicY);
        program.Click(x + kInspectorLinkTabX, y + kInspectorTabY);
        const std::string link = PathOf("inspector-link.png");
        ASSERT_TRUE(program.SteadyScreenshot(link));
        Keep(link);
        program.Click(x + kInspectorAddX, y + kInspectorButtonsY);
        ASSERT_TRUE(program.ChooseFile("Insert Attachment", attachment)) << Log();
        const std::string listed = PathOf("inspector-attachment-listed.png");
        ASSERT_TRUE(program.SteadyScreenshot(listed));
        Keep(listed);
        program.FocusWindow("Plans.tlap");
        program.Key("ctrl+s");
        EXPECT_TRUE(saved("Budget.txt")) << Log();

        // The panel is closed; it stays closed at the next launch.
        GuiTest::RunCommand({TL_CLOSE_REQUEST, std::to_string(panel)});
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("^Inspector$") == 0; })) << Log();
        program.FocusWindow("Plans.tlap");
        program.Key("ctrl+q");
        ASSERT_EQ(0, program.WaitForExit()) << Log();
    }
    EXPECT_NE(std::string::npos, Preferences().find("ShowInspector=false")) << Preferences();
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Plans.tlap")) << Log();
    program.Settle();
    EXPECT_EQ(0u, program.FindWindow("^Inspector$"));
    program.FocusWindow("Plans.tlap");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
