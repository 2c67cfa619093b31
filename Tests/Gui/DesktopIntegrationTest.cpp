// What the desktop reads of the program's windows: their class, which links them to the
// program's desktop entry and launcher, and their icon.
#include "GuiProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;
using GuiTest::RunCommand;

class DesktopIntegrationTest : public GuiTest::GuiFolderTest {
protected:
    DesktopIntegrationTest() : GuiFolderTest("ThoughtLoomDesktop") {}
};

TEST_F(DesktopIntegrationTest, TheWindowNamesItsDesktopEntryAndShowsTheIcon)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    const unsigned long window = program.FindWindow("Untitled");
    ASSERT_NE(0u, window);
    std::string said;
    ASSERT_EQ(0, RunCommand({"xprop", "-id", std::to_string(window), "WM_CLASS", "_NET_WM_ICON"}, &said)) << said;
    // The class is the one the desktop entry's StartupWMClass names, whatever the program file
    // is called.
    EXPECT_NE(std::string::npos, said.find("WM_CLASS(STRING) = \"ThoughtLoom\", \"ThoughtLoom\"\n")) << said.substr(0, 300);
    // The program's own icon (X keeps the sizes that fit its requests).
    EXPECT_NE(std::string::npos, said.find("_NET_WM_ICON(CARDINAL) = \tIcon (48 x 48)")) << said.substr(0, 300);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
