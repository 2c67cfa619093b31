// The window tests' own support, without a window.
#include "GuiProgram.h"
#include "GuiTime.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <dlfcn.h>

namespace GuiTest {
namespace {

// A report frame as a sanitizer leaves it when it does not name functions.
std::string FrameAt(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr)
        return {};
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    char frame[64];
    std::snprintf(frame, sizeof frame, "    #1 %p  (", address);
    const std::string module = std::filesystem::read_symlink("/proc/self/exe").string();
    char at[32];
    std::snprintf(at, sizeof at, "+0x%zx)", static_cast<size_t>(offset));
    return frame + module + at;
}

TEST(GuiProgramTest, FramesLeftAsLibraryAndOffsetAreNamedAndOtherLinesKept)
{
    const std::string frame = FrameAt(reinterpret_cast<const void*>(&NamedFrames));
    ASSERT_FALSE(frame.empty());
    const std::string report = "==1==ERROR: LeakSanitizer: detected memory leaks\n" + frame +
                               "\n    #2 0x7f0000001000  (/no/such/library.so+0x1000)\nSUMMARY: 8 byte(s) leaked (in 1 allocation(s)).\n";
    const std::string named = NamedFrames(report);
    EXPECT_EQ(0u, named.find("==1==ERROR: LeakSanitizer: detected memory leaks\n" + frame + " in GuiTest::NamedFrames(")) << named;
    // A library that cannot be read keeps its frame as it was; lines that are no frames stay.
    EXPECT_NE(std::string::npos, named.find("\n    #2 0x7f0000001000  (/no/such/library.so+0x1000)\nSUMMARY: 8 byte(s) leaked"))
        << named;
    EXPECT_EQ("no frame here (at all)\n", NamedFrames("no frame here (at all)"));
}

class GuiProgramWaitTest : public GuiFolderTest {
protected:
    GuiProgramWaitTest() : GuiFolderTest("GuiProgramWait") {}
};

TEST_F(GuiProgramWaitTest, WindowWaitEndsWithTheProgram)
{
    // Without a display the program ends at once, as one that fails to load does.
    GuiProgram program(Home(), {}, false, {"DISPLAY="});
    const auto start = std::chrono::steady_clock::now();
    bool found = true;
    EXPECT_NONFATAL_FAILURE(found = program.WaitForWindow("Map 1"),
                            "ended (exit status 1) while the test waited for the window titled \"Map 1\" (GuiProgramTest.cpp:");
    EXPECT_FALSE(found);
    EXPECT_FALSE(program.IsRunning());
    // Well within the minute the wait would give the window.
    EXPECT_LT(std::chrono::steady_clock::now() - start, Scaled(std::chrono::seconds(30)));
}

}  // namespace
}  // namespace GuiTest
