// Hyperlinks through the real sheet: a web link typed on one topic and a topic link chosen in the
// sheet's topic browser on another; a click on each link's icon opens the web address with the
// desktop's handler (a recorder registered in the test's home) or selects the linked topic; the
// map saved into another folder and reopened keeps both, its topic link still one into itself.
#include "GuiProgram.h"
#include "GuiSettle.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace HyperlinkSheetGuiTest {

using GuiTest::GuiProgram;

class HyperlinkSheetGuiTest : public GuiTest::GuiFolderTest {
protected:
    HyperlinkSheetGuiTest() : GuiFolderTest("ThoughtLoomLinks") {}

    void SetUp() override
    {
        GuiFolderTest::SetUp();
        std::filesystem::create_directories(PathOf("first"));
        m_map = PathOf("first/Links.tlap");
        std::filesystem::copy_file(TestFixturesDir() + "/Documents/EditModes.tlap", m_map);
        RegisterRecorder();
    }

    // The desktop's handler of web addresses, as GIO finds it in the home's XDG folders: a desktop
    // entry that writes the address it is given into a file.
    void RegisterRecorder()
    {
        const std::string script = PathOf("record-link.sh");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << PathOf("opened.txt") << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(Home() + "/data/applications");
        std::ofstream(Home() + "/data/applications/tl-link-recorder.desktop")
            << "[Desktop Entry]\nType=Application\nName=Link Recorder\nExec=\"" << script
            << "\" %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n";
        std::filesystem::create_directories(Home() + "/config");
        std::ofstream(Home() + "/config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=tl-link-recorder.desktop\nx-scheme-handler/https=tl-link-recorder.desktop\n";
    }
    std::string Opened() const
    {
        std::ifstream in(PathOf("opened.txt"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Kept in TL_LINK_SHOTS when set, to be looked at.
    void Shot(GuiProgram& program, const char* name) const
    {
        const std::string path = PathOf(name);
        ASSERT_TRUE(program.SteadyScreenshot(path));
        if (const char* keep = std::getenv("TL_LINK_SHOTS"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name, std::filesystem::copy_options::overwrite_existing);
    }

    // The visible windows of a map named Links.tlap.
    static int MapWindows() { return static_cast<int>(GuiTest::VisibleWindowsNamed("Links.tlap").size()); }

    std::string m_map;
};

constexpr int kAlphaX = 500, kAlphaY = 280, kDeltaX = 500, kDeltaY = 356;
// The link icons beside them once they have links.
constexpr int kAlphaLinkX = 539, kAlphaLinkY = 282, kDeltaLinkX = 537, kDeltaLinkY = 357;
// The link icons once Charlie has a subtopic.
constexpr int kAlphaLinkMovedX = 538, kAlphaLinkMovedY = 278, kDeltaLinkMovedX = 535, kDeltaLinkMovedY = 361;

TEST_F(HyperlinkSheetGuiTest, WebAndTopicLinksAreAddedOpenedAndKeptWhenTheMapMoves)
{
    const std::string webLink = "Url=\"https://example.org/plans?week=7\"";
    // Charlie, by its identity in this map, stored without the map's path.
    const std::string topicLink = "CachedName=\"Charlie\"";
    const std::string topicAddress = "Url=\"#xpointer(/descendant-or-self::ap:Topic[@OId='v4TuB4giT2e/+BSIQkbI7w=='])\"";
    GuiProgram program(Home(), {m_map});
    ASSERT_TRUE(program.WaitForWindow("Links.tlap")) << Log();
    program.FocusWindow("Links.tlap");

    // Delta: Ctrl+K, a typed web address, Return.
    program.Click(kDeltaX, kDeltaY);
    program.Key("ctrl+k");
    ASSERT_TRUE(program.WaitForWindow("^Hyperlink$")) << Log();
    program.FocusWindow("^Hyperlink$");
    program.Type("https://example.org/plans?week=7");
    Shot(program, "links-web-sheet.png");
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("^Hyperlink$") == 0; })) << Log();

    // Alpha: the sheet's topic pane, Charlie found in its browser by typing, OK.
    program.FocusWindow("Links.tlap");
    program.Click(kAlphaX, kAlphaY);
    program.Key("ctrl+k");
    ASSERT_TRUE(program.WaitForWindow("^Hyperlink$")) << Log();
    program.FocusWindow("^Hyperlink$");
    program.Key("shift+Tab");
    program.Key("Down");
    program.Type("Charlie");
    program.Key("Return");
    Shot(program, "links-topic-sheet.png");
    program.Key("alt+o");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("^Hyperlink$") == 0; })) << Log();
    program.FocusWindow("Links.tlap");
    program.MoveTo(700, 520);
    Shot(program, "links-added.png");

    // The web link's icon hands the address to the desktop's handler.
    program.Click(kDeltaLinkX, kDeltaLinkY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return Opened() == "https://example.org/plans?week=7\n"; })) << Opened() << Log();
    // The topic link's icon selects Charlie: a subtopic inserted now goes under it.
    program.Click(kAlphaLinkX, kAlphaLinkY);
    program.Key("Insert");
    program.Type("Found");
    program.Key("Return");
    program.MoveTo(700, 520);
    Shot(program, "links-followed.png");
    program.Key("ctrl+s");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return GuiTest::DocumentXml(m_map).find("Found") != std::string::npos; })) << Log();
    const std::string saved = GuiTest::DocumentXml(m_map);
    EXPECT_LT(saved.find("PlainText=\"Charlie\""), saved.find("PlainText=\"Found\""));
    EXPECT_LT(saved.find("PlainText=\"Found\""), saved.find("PlainText=\"Delta\""));

    // Saved into another folder: both links as they were; the topic link names no file.
    std::filesystem::create_directories(PathOf("second/deeper"));
    const std::string moved = PathOf("second/deeper/Links.tlap");
    program.Key("ctrl+shift+s");
    ASSERT_TRUE(program.AnswerSaveAs(moved)) << Log();
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(moved).empty(); })) << Log();
    for (const std::string& xml : {saved, GuiTest::DocumentXml(moved)}) {
        EXPECT_NE(std::string::npos, xml.find(webLink));
        EXPECT_NE(std::string::npos, xml.find(topicLink));
        EXPECT_NE(std::string::npos, xml.find(topicAddress)) << xml.substr(0, 4000);
    }
    program.Key("ctrl+q");
    ASSERT_EQ(0, program.WaitForExit()) << Log();

    // Reopened from there, both links still open: the web address again, and Charlie of this
    // copy, selected in its own window; the first map is not opened.
    GuiProgram reopened(Home(), {moved});
    ASSERT_TRUE(reopened.WaitForWindow("Links.tlap")) << Log();
    reopened.FocusWindow("Links.tlap");
    reopened.MoveTo(700, 520);
    Shot(reopened, "links-reopened.png");
    reopened.Click(kDeltaLinkMovedX, kDeltaLinkMovedY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return Opened() == "https://example.org/plans?week=7\nhttps://example.org/plans?week=7\n"; }))
        << Opened();
    reopened.Click(kAlphaLinkMovedX, kAlphaLinkMovedY);
    reopened.Key("Insert");
    reopened.Type("Again");
    reopened.Key("Return");
    reopened.MoveTo(700, 520);
    Shot(reopened, "links-reopened-followed.png");
    reopened.Key("ctrl+s");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return GuiTest::DocumentXml(moved).find("Again") != std::string::npos; })) << Log();
    EXPECT_EQ(1, MapWindows());
    const std::string copy = GuiTest::DocumentXml(moved);
    EXPECT_LT(copy.find("PlainText=\"Charlie\""), copy.find("PlainText=\"Again\""));
    EXPECT_LT(copy.find("PlainText=\"Again\""), copy.find("PlainText=\"Delta\""));
    reopened.Key("ctrl+q");
    EXPECT_EQ(0, reopened.WaitForExit()) << Log();
}

}  // namespace HyperlinkSheetGuiTest
