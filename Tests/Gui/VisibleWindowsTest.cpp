// The tests' own window look-up gives the windows xdotool's search gives, in its order.
#include "GuiProgram.h"
#include "GuiSettle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// Last: the X headers define names that clash with the ones above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace GuiTest {
namespace {

class VisibleWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, m_display);
    }
    void TearDown() override
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }

    // A window titled as GTK titles one (both title properties), mapped or not; later ones stack
    // on earlier ones.
    ::Window Make(const std::string& title, bool mapped, ::Window parent = 0, bool onlyNetName = false)
    {
        const ::Window window =
            XCreateSimpleWindow(m_display, parent != 0 ? parent : DefaultRootWindow(m_display), 0, 0, 20, 20, 0, 0, 0);
        XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False), XInternAtom(m_display, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        if (!onlyNetName)
            XStoreName(m_display, window, title.c_str());
        if (mapped)
            XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    static std::vector<unsigned long> XdotoolFinds(const std::string& pattern)
    {
        std::string output;
        RunCommand({"xdotool", "search", "--onlyvisible", "--name", pattern}, &output);
        std::vector<unsigned long> windows;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            windows.push_back(std::strtoul(line.c_str(), nullptr, 10));
        return windows;
    }

    Display* m_display = nullptr;
};

TEST_F(VisibleWindowsTest, FindsWhatXdotoolFindsInItsOrder)
{
    // A lower window whose match lies a level down, two matching siblings above it, one unmapped,
    // and a mapped child of an unmapped window.
    const ::Window lower = Make("Holder", true);
    const ::Window child = Make("LookUp Map child", true, lower);
    const ::Window first = Make("LookUp Map.tlap", true);
    const ::Window second = Make("LookUp map 2", true);
    Make("LookUp Map unmapped", false);
    Make("LookUp Map under unmapped", true, Make("LookUp unmapped holder", false));

    const std::vector<unsigned long> maps{first, second, child};
    const struct {
        const char* pattern;
        std::vector<unsigned long> expected;
    } cases[] = {
        {"LookUp Map", maps},
        {"lookup MAP", maps},  // case ignored
        {"^LookUp Map\\.tlap$", {first}},
        {"LookUp map [0-9]|child", {second, child}},
        {"LookUp Nothing", {}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.expected, VisibleWindowsNamed(test.pattern)) << test.pattern;
        EXPECT_EQ(XdotoolFinds(test.pattern), VisibleWindowsNamed(test.pattern)) << test.pattern;
    }
    // Nothing, as xdotool finds when it cannot compile the expression.
    EXPECT_TRUE(VisibleWindowsNamed("LookUp (").empty());
}

TEST_F(VisibleWindowsTest, TitleOutsideLatin1IsReadAsUtf8)
{
    const ::Window window = Make("LookUp Größe → Plan", true, 0, true);
    EXPECT_EQ(std::vector<unsigned long>{window}, VisibleWindowsNamed("Größe → Plan"));
    XUnmapWindow(m_display, window);
    XSync(m_display, False);
    EXPECT_TRUE(VisibleWindowsNamed("Größe → Plan").empty());
}

}  // namespace
}  // namespace GuiTest
