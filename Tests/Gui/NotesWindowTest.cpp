// The notes pane with real key presses: a topic's note typed, a word made bold and unbolded with
// undo and bolded again, a bulleted line, topics switched and back, the map saved, closed and
// reopened with the note whole, and a picture of the pane.
#include "GuiProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ThoughtLoomGuiTest {

class NotesWindowTest : public GuiTest::GuiFolderTest {
protected:
    NotesWindowTest() : GuiFolderTest("ThoughtLoomNotes") {}

    // Saves (through the save panel the first time) and answers the saved document's XML.
    std::string SaveMap(GuiTest::GuiProgram& program, const std::string& map)
    {
        std::filesystem::remove(map);
        program.Key("ctrl+s");
        if (!m_named) {
            program.AnswerSaveAs(map);
            m_named = true;
        }
        GuiTest::WaitUntil([&] { return std::filesystem::exists(map) && !GuiTest::DocumentXml(map).empty(); });
        return GuiTest::DocumentXml(map);
    }
    // The notes XHTML of the saved map, from its first "<html" to its "</html>".
    static std::string NotesOf(const std::string& xml)
    {
        const size_t start = xml.find("<html");
        const size_t end = xml.find("</html>", start);
        return start == std::string::npos || end == std::string::npos ? std::string() : xml.substr(start, end + 7 - start);
    }

    // The pictures of the pane, kept in the folder TL_NOTES_SCREENSHOTS names when it is set.
    void KeepPicture(const char* name)
    {
        if (const char* folder = std::getenv("TL_NOTES_SCREENSHOTS"))
            std::filesystem::copy_file(PathOf(name), std::filesystem::path(folder) / name, std::filesystem::copy_options::overwrite_existing);
    }

    bool m_named = false;
};

TEST_F(NotesWindowTest, WriteFormatSwitchSaveAndReopenANote)
{
    const std::string map = PathOf("Notes.tlap");
    {
        GuiTest::GuiProgram program(Home(), {});
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        program.FocusWindow("Untitled");
        // A main topic "Alpha", selected; Ctrl+Alt+N shows its notes with the keyboard in them.
        program.Key("Insert");
        program.Type("Alpha");
        program.Key("Return");
        program.Key("ctrl+alt+n");
        program.Type("Plan for the week");
        // The last word bold, undone, bold again.
        program.Key("ctrl+shift+Left");
        program.Key("ctrl+b");
        program.Key("ctrl+z");
        program.Key("ctrl+b");
        program.Key("End");
        program.Key("Return");
        program.Key("ctrl+shift+l");
        program.Type("first item");
        program.Settle();
        EXPECT_TRUE(program.Screenshot(PathOf("NotesPane.png")));
        KeepPicture("NotesPane.png");

        // Away to the central topic (the edit is saved on the way) and back.
        program.Key("ctrl+alt+n");
        program.Key("Left");
        program.Key("ctrl+alt+n");
        program.Key("ctrl+alt+n");
        program.Key("Right");
        program.Key("ctrl+alt+n");

        const std::string notes = NotesOf(SaveMap(program, map));
        EXPECT_NE(std::string::npos, notes.find("<p>Plan for the <b>week</b></p>")) << notes;
        EXPECT_NE(std::string::npos, notes.find("<ul><li>first item</li></ul>")) << notes;
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }

    // Reopened: the note loads whole; a word added at its end is saved with the formats kept.
    GuiTest::GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Notes")) << Log();
    program.FocusWindow("Notes");
    program.Key("ctrl+Home");
    program.Key("Right");
    program.Key("ctrl+alt+n");
    program.Key("ctrl+End");
    program.Type(" & more");
    program.Settle();
    EXPECT_TRUE(program.Screenshot(PathOf("NotesReopened.png")));
    KeepPicture("NotesReopened.png");
    m_named = true;
    const std::string notes = NotesOf(SaveMap(program, map));
    EXPECT_NE(std::string::npos, notes.find("<p>Plan for the <b>week</b></p>")) << notes;
    EXPECT_NE(std::string::npos, notes.find("<ul><li>first item &amp; more</li></ul>")) << notes;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Ctrl+K with words selected in the notes links those words, not the topic.
TEST_F(NotesWindowTest, CtrlKLinksTheSelectedNoteText)
{
    const std::string map = PathOf("NoteLink.tlap");
    GuiTest::GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.FocusWindow("Untitled");
    program.Key("Insert");
    program.Type("Alpha");
    program.Key("Return");
    program.Key("ctrl+alt+n");
    program.Type("See the plan");
    program.Key("ctrl+shift+Left");
    program.Key("ctrl+k");
    ASSERT_TRUE(program.WaitForWindow("^Hyperlink$")) << Log();
    program.FocusWindow("^Hyperlink$");
    program.Type("https://example.org/plan");
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("^Hyperlink$") == 0; })) << Log();
    program.FocusWindow("Untitled");
    program.Key("ctrl+alt+n");
    const std::string xml = SaveMap(program, map);
    const std::string notes = NotesOf(xml);
    EXPECT_NE(std::string::npos, notes.find("<p>See the <a href=\"https://example.org/plan\">plan</a></p>")) << notes;
    EXPECT_EQ(std::string::npos, xml.find("Url=\"https://example.org/plan\"")) << "the topic has no link: " << xml;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
