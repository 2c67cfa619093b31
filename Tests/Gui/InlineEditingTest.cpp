// Editing a topic's text in the window with real key presses: typing into a new topic (accents,
// an emoji, a right-to-left word), a line break, commit, undo and redo, one word made bold with
// Ctrl+B, editing at 200 %, and a picture of the open editor against its golden picture.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;

class InlineEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("ThoughtLoomEdit-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        if (!HasFailure())
            std::filesystem::remove_all(m_folder);
    }
    std::string Home() const { return (m_folder / "home").string(); }
    std::string PathOf(const char* name) const { return (m_folder / name).string(); }
    std::string Log() const
    {
        std::ifstream in(Home() + "/program.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Saves and answers the saved document's XML.
    static std::string Save(GuiProgram& program, const std::string& map)
    {
        std::filesystem::remove(map);
        program.Key("ctrl+s");
        if (!std::filesystem::exists(map + ".first")) {
            program.AnswerSaveAs(map);
            std::ofstream(map + ".first") << "saved";
        }
        GuiTest::WaitUntil([&] { return std::filesystem::exists(map) && !GuiTest::DocumentXml(map).empty(); });
        return GuiTest::DocumentXml(map);
    }

    static size_t Count(const std::string& xml, const std::string& text)
    {
        size_t count = 0;
        for (size_t at = xml.find(text); at != std::string::npos; at = xml.find(text, at + 1))
            ++count;
        return count;
    }

    std::filesystem::path m_folder;
};

TEST_F(InlineEditingTest, TypeFormatCommitUndoAndRedoInTheWindow)
{
    const std::string map = PathOf("Edit.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();

    // A new main topic; typing replaces its default text and goes on in the field.
    program.Key("Insert");
    program.Type("Caf\xC3\xA9 na\xC3\xAFve");
    program.Key("shift+Return");
    program.Type("\xF0\x9F\x98\x80 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    program.Key("ctrl+Return");
    program.Type("end");
    program.Settle();

    // The open editor as it shows over the topic.
    const std::string picture = PathOf("Editor.png");
    const std::string golden = TestFixturesDir() + "/Images/GuiInlineEditor.png";
    std::string difference = "no picture";
    GuiTest::WaitUntil([&] {
        if (!program.Screenshot(picture))
            return false;
        const TestSupport::TestBitmap shown = TestSupport::ReadPng(picture);
        difference = shown.width > 0 ? TestSupport::CompareWithGolden(shown, golden, 24, shown.width * shown.height / 500)
                                     : "unreadable picture";
        return difference.empty();
    });
    EXPECT_EQ("", difference);

    // Return commits; Tab inside the field did nothing before.
    program.Key("Tab");
    program.Key("Return");
    const std::string typed = "Caf\xC3\xA9 na\xC3\xAFve&#xA;\xF0\x9F\x98\x80 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D&#xA;end";
    std::string xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find(typed)) << xml.substr(0, 4000);

    // Undo gives back the default text, redo the typed one.
    program.Key("ctrl+z");
    xml = Save(program, map);
    EXPECT_EQ(std::string::npos, xml.find("Caf\xC3\xA9")) << "undone";
    program.Key("ctrl+shift+z");
    xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find(typed)) << "redone";

    // F2 edits again; Ctrl+Shift+Left from the end selects the last word alone, and Ctrl+B makes
    // that word bold through the rich-text command; Return commits.
    program.Key("F2");
    program.Key("ctrl+End");
    program.Key("ctrl+shift+Left");
    program.Key("ctrl+b");
    program.Key("Return");
    xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("<ap:FontRange Bold=\"true\" From=\"19\" To=\"21\"/>")) << xml.substr(0, 4000);
    EXPECT_EQ(1u, Count(xml, "Bold=\"true\"")) << "only the word";

    // At 200 %, chosen in the zoom box: the map takes the keyboard back by a click on its
    // background, Ctrl+Home and Right select the topic again, and F2 edits it.
    program.Click(725, 580);
    program.Key("ctrl+a");
    program.Type("200");
    program.Key("Return");
    program.Click(60, 520);
    program.Key("ctrl+Home");
    program.Key("Right");
    program.Key("F2");
    program.Key("ctrl+End");
    program.Type("!");
    program.Settle();
    EXPECT_TRUE(program.Screenshot(PathOf("Zoomed.png")));
    program.Key("Return");
    xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("ZoomFactor=\"2.000000\"")) << xml.substr(0, 4000);
    EXPECT_NE(std::string::npos, xml.find("end!")) << xml.substr(0, 4000);

    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(InlineEditingTest, TheEditMenuAndItsKeysCopyAndPasteTheTextBeingEdited)
{
    const std::string map = PathOf("Clipboard.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.Key("Insert");
    program.Type("Hello World");
    // The last word copied and pasted at the end through the Edit menu; the first word cut and
    // pasted after it with the keys; Ctrl+A then selects the field's text again, which the typing
    // replaces.
    program.Key("ctrl+shift+Left");
    program.Key("alt+e");
    program.Key("c");
    program.Key("End");
    program.Key("alt+e");
    program.Key("p");
    program.Key("Home");
    program.Key("ctrl+shift+Right");
    program.Key("ctrl+x");
    program.Key("End");
    program.Key("ctrl+v");
    program.Key("Return");
    std::string xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("\" WorldWorldHello\"")) << xml.substr(0, 4000);
    program.Key("F2");
    program.Key("End");
    program.Key("ctrl+a");
    program.Type("Fresh");
    program.Key("Return");
    xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("\"Fresh\"")) << xml.substr(0, 4000);
    EXPECT_EQ(std::string::npos, xml.find("WorldWorld")) << xml.substr(0, 4000);

    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(InlineEditingTest, ADeadKeyOnTheMapComposesInTheTopicAndSavingKeepsWhatIsBeingTyped)
{
    const std::string map = PathOf("Compose.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.Key("Insert");
    program.Key("Return");

    // The map has the keyboard: the dead key opens the editor and composes there.
    program.Key("dead_acute");
    program.Type("e");
    program.Type("t");
    program.Key("Return");
    std::string xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("\xC3\xA9t\"")) << xml.substr(0, 4000);

    // Saved while the editor is open: the typed text is in the file, and editing goes on.
    program.Key("F2");
    program.Key("End");
    program.Type("abc");
    xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("\xC3\xA9tabc\"")) << xml.substr(0, 4000);
    program.Type("d");
    program.Key("Return");
    xml = Save(program, map);
    EXPECT_NE(std::string::npos, xml.find("\xC3\xA9tabcd\"")) << xml.substr(0, 4000);

    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Far down a large map at 400 %, past 32,767 points, F2 shows the text field over the topic:
// the field's own selection (all of its text) shows, and typing replaces the topic's text.
TEST_F(InlineEditingTest, TheFieldShowsOverATopicFarDownALargeMap)
{
    const std::string map = PathOf("Tall.xtlap");
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"><ap:OneTopic><ap:Topic>"
           "<ap:Text PlainText=\"Centre\"><ap:Font/></ap:Text><ap:SubTopics><ap:Topic><ap:Text PlainText=\"Tall\"><ap:Font/></ap:Text>"
           "<ap:SubTopics>";
    for (int item = 1; item <= 500; ++item)
        xml << "<ap:Topic><ap:Text PlainText=\"Item " << item << "\"><ap:Font/></ap:Text></ap:Topic>";
    xml << "</ap:SubTopics></ap:Topic></ap:SubTopics></ap:Topic></ap:OneTopic>"
           "<ap:MapViewGroup ViewIndex=\"0\"><ap:ZoomFactor ZoomFactor=\"4.000000\"/></ap:MapViewGroup></ap:Map>";
    std::ofstream(map) << xml.str();
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Tall")) << Log();
    program.FocusWindow("Tall");
    // The central topic, the main topic, its first sub-topic, its last one.
    program.Key("ctrl+Home");
    program.Key("Right");
    program.Key("Right");
    program.Key("End");
    const std::string before = PathOf("TallBefore.png");
    ASSERT_TRUE(program.SteadyScreenshot(before));
    // The field's selection colour over the map.
    const auto selectionPixels = [](const std::string& png) {
        const TestSupport::TestBitmap shot = TestSupport::ReadPng(png);
        int count = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const unsigned char* p = shot.At(x, y);
                count += std::abs(p[0] - 53) < 24 && std::abs(p[1] - 132) < 24 && std::abs(p[2] - 228) < 24 ? 1 : 0;
            }
        return count;
    };
    const int shownBefore = selectionPixels(before);
    program.Key("F2");
    const std::string editing = PathOf("TallEditing.png");
    int shown = 0;
    EXPECT_TRUE(program.ScreenshotUntil(editing, [&] { return (shown = selectionPixels(editing)) - shownBefore > 200; }))
        << shownBefore << " " << shown;
    program.Type("Last");
    program.Key("Return");
    EXPECT_EQ(std::string::npos, Log().find("G_MAXINT16")) << Log();
    const std::string saved = PathOf("Tall.tlap");
    program.Key("ctrl+shift+s");
    ASSERT_TRUE(program.AnswerSaveAs(saved)) << Log();
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); })) << Log();
    const std::string document = GuiTest::DocumentXml(saved);
    EXPECT_NE(std::string::npos, document.find("\"Last\"")) << Log();
    EXPECT_EQ(std::string::npos, document.find("\"Item 500\""));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Escape in the field of a new topic ends editing there, whether the field shows the topic's
// default text as an empty field (F2) or the user emptied it: the keys after it go to the map,
// where Return adds the next topic.
TEST_F(InlineEditingTest, EscapeEndsEditingANewEmptyTopic)
{
    const std::string map = PathOf("Escape.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    for (const char* key : {"Insert", "F2", "Escape", "Return"})
        program.Key(key);
    program.Type("Next");
    program.Key("Return");
    program.Key("Return");
    program.Type("a");
    program.Key("BackSpace");
    program.Key("Escape");
    program.Key("Return");
    program.Type("Last");
    program.Key("Return");
    const std::string xml = Save(program, map);
    EXPECT_EQ(5, GuiTest::TopicCount(map)) << xml.substr(0, 4000);
    EXPECT_NE(std::string::npos, xml.find("\"Next\"")) << xml.substr(0, 4000);
    EXPECT_NE(std::string::npos, xml.find("\"Last\"")) << xml.substr(0, 4000);
    EXPECT_NE(std::string::npos, xml.find("PlainText=\"\"")) << xml.substr(0, 4000);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Insert while a topic is edited never switches the field to overwriting: it ends editing with the
// text kept and adds a topic, a sibling of a main topic and a sub-topic of the central topic.
TEST_F(InlineEditingTest, InsertEndsEditingAndAddsATopic)
{
    const std::string map = PathOf("Insert.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.Key("Insert");
    program.Type("Visit https");
    program.Key("Left");
    program.Key("Left");
    program.Key("Insert");
    program.Type("Beta");
    program.Key("Return");
    program.Key("ctrl+Home");
    program.Key("F2");
    program.Key("End");
    program.Key("Insert");
    program.Type("Gamma");
    program.Key("Return");
    const std::string xml = Save(program, map);
    EXPECT_EQ(4, GuiTest::TopicCount(map)) << xml.substr(0, 4000);
    const size_t visit = xml.find("PlainText=\"Visit https\"");
    const size_t beta = xml.find("PlainText=\"Beta\"");
    ASSERT_NE(std::string::npos, visit) << xml.substr(0, 4000);
    ASSERT_NE(std::string::npos, beta) << xml.substr(0, 4000);
    ASSERT_LT(visit, beta) << xml.substr(0, 4000);
    EXPECT_EQ(std::string::npos, xml.substr(visit, beta - visit).find("<ap:SubTopics>")) << "a sibling: " << xml.substr(0, 4000);
    EXPECT_NE(std::string::npos, xml.find("PlainText=\"Gamma\"")) << xml.substr(0, 4000);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
