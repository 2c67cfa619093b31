/*
 * Opens hyperlinks through the open command and checks where each one ends up: at the desktop's
 * handler, behind a warning, in another map, or at a topic of this one. The fixture puts a
 * recording host in place of the application's own, so that each run leaves its effects in that
 * host's vectors for the test to compare. Links reach the command in three ways: as address text,
 * as a hyperlink object, or through the selected topic. The recorder only appends, so a test that
 * counts the entries of a single link has to clear the vector before opening it.
 */
#include "../Commands/CommandTestFixture.h"

#include "CktApplication.h"
#include "CktBookmarkHyperlink.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktHostApplication.h"
#include "CktHyperlink.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktNotesLinkForms.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Records what would be launched and answers the warning as told; nothing is really opened.
class LinkRecordingHost : public CktTestHostApplication {
public:
    // Answers at once with m_answer whatever the text or flags, so that a question never blocks
    // the run.
    int32_t MessageBox(const CString& text, uint32_t flags) override
    {
        m_questions.push_back(Utf8(text));
        m_questionFlags.push_back(flags);
        return m_answer;
    }
    int32_t OpenUrl(const CString& url) override
    {
        m_openedUrls.push_back(Utf8(url));
        return m_openResult;
    }
    // Gives null unless m_otherDocument is set, and no test here sets it, so the command has to
    // cope with an opening that yields no document.
    CktDocument* OpenDocument(const CString& url) override
    {
        m_openedDocuments.push_back(Utf8(url));
        return m_otherDocument;
    }

    // Starts as the refusing answer: RunnableFilesAskFirst expects nothing opened after 7 and one
    // opening after 6.
    int32_t m_answer = 7;
    // Stands for the desktop's reply. ALinkNoProgramOpensSaysSo changes it to get the message or
    // the silent failure.
    int32_t m_openResult = kOpenUrlSucceeded;
    std::vector<std::string> m_questions;
    std::vector<uint32_t> m_questionFlags;
    std::vector<std::string> m_openedDocuments;
    CktDocument* m_otherDocument = nullptr;
};

class CktOpenHyperlinkCommandTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_folder = MakeTestFolder("open-links");
        // Places the map in the test folder, so that a relative link such as "50% off #1.txt" is
        // looked up beside it.
        m_host.m_path = CString((m_folder + "/Plan.tlap").c_str());
        CktApplication::Instance()->SetHostApplication(&m_launcher);
    }
    void TearDown() override
    {
        // The application was given a pointer to a member of this fixture, so it is withdrawn
        // before the fixture goes away.
        CktApplication::Instance()->SetHostApplication(nullptr);
        CommandTestFixture::TearDown();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void OpenAddress(const CString& address)
    {
        CktOpenHyperlinkCommand command(m_document.get(), address);
        ASSERT_TRUE(command.CanExecute()) << address.GetUTF8();
        Run(&command);
    }
    std::string MakeFile(const std::string& name, const std::string& content, mode_t mode)
    {
        const std::string path = m_folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the mode is changed and before a command looks at the file.
        std::ofstream(path) << content;
        ::chmod(path.c_str(), mode);
        return path;
    }
    // The selection command is only asked, never run. The result is null when nothing is selected
    // or the primary object is no topic.
    CktTopic* Selected()
    {
        CktSelectionCommand selection(m_document.get());
        return dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
    }

    std::string m_folder;
    LinkRecordingHost m_launcher;
};

// The links are opened in a row without clearing the recorder, so the comparison at the end checks
// their order as well as their text.
TEST_F(CktOpenHyperlinkCommandTest, WebMailAndFileLinksGoToTheDefaultHandler)
{
    const std::string note = MakeFile("50% off #1.txt", "text", 0644);
    OpenAddress(CString(u"https://example.org/a%26b?q=1"));
    OpenAddress(CString(u"mailto:team@example.org?subject=Hi there"));
    // In quotes the text is a plain path, in which "%" and "#" are ordinary characters: "50% off
    // #1.txt" goes out as "50%25%20off%20%231.txt".
    OpenAddress(CString(u"\"50% off #1.txt\""));
    // The same file with its escapes already written. They must not be escaped again, so this link
    // and the one before give the same URL.
    OpenAddress(CString(u"file://") + CString((m_folder + "/50%25%20off%20%231.txt").c_str()));
    // A folder goes out with a slash at its end although the link has none.
    OpenAddress(CString(m_folder.c_str()));
    const std::string fileURL = "file://" + m_folder + "/50%25%20off%20%231.txt";
    const std::vector<std::string> expected = {"https://example.org/a%26b?q=1", "mailto:team@example.org?subject=Hi%20there",
                                               fileURL, fileURL, "file://" + m_folder + "/"};
    EXPECT_EQ(expected, m_launcher.m_openedUrls);
    EXPECT_TRUE(m_launcher.m_questions.empty());
    (void)note;
}

// Files the desktop could run open only when the user says yes to the warning.
TEST_F(CktOpenHyperlinkCommandTest, RunnableFilesAskFirst)
{
    // The literal is split because "E" is a hexadecimal digit: in one piece, "\x7fELF" would take
    // it into the escape.
    const std::string program = MakeFile("tool", "\x7f" "ELF", 0755);
    // Neither the name nor the mode gives this file away, only the "#!" it begins with. The file
    // "run.sh" below is the reverse: no "#!" and no execute bit, just its extension.
    const std::string script = MakeFile("setup.txt", "#!/bin/sh\necho hi\n", 0644);
    const std::string entry = MakeFile("launcher.desktop", "[Desktop Entry]\nExec=true\n", 0644);
    const std::string shell = MakeFile("run.sh", "echo hi\n", 0644);
    for (const std::string& path : {program, script, entry, shell}) {
        SCOPED_TRACE(path);
        m_launcher.m_openedUrls.clear();
        m_launcher.m_questions.clear();
        m_launcher.m_answer = 7;
        OpenAddress(CString(("\"" + path + "\"").c_str()));
        // After a refusal nothing may have been handed over, and the single question must name the
        // file by its path.
        EXPECT_TRUE(m_launcher.m_openedUrls.empty());
        ASSERT_EQ(1u, m_launcher.m_questions.size());
        EXPECT_NE(std::string::npos, m_launcher.m_questions[0].find(path));
        EXPECT_EQ(0x34u, m_launcher.m_questionFlags[0]);

        // The recorder still holds no URL from the refused run, so the one entry counted below
        // comes from this run.
        m_launcher.m_answer = 6;
        OpenAddress(CString(("\"" + path + "\"").c_str()));
        EXPECT_EQ(1u, m_launcher.m_openedUrls.size());
    }
    // The same rule for a file reached through a "file" URL.
    m_launcher.m_openedUrls.clear();
    // The loop ended with the accepting answer, so the refusal has to be set again.
    m_launcher.m_answer = 7;
    OpenAddress(CString(("file://" + program).c_str()));
    EXPECT_TRUE(m_launcher.m_openedUrls.empty());
}

// A program or a desktop entry asks first whatever the spelling of its "file" link, from a
// topic's link and from a link clicked in the notes alike; a file that cannot run opens.
TEST_F(CktOpenHyperlinkCommandTest, EverySpellingOfARunnableFileLinkAsksFirst)
{
    const std::string program = MakeFile("tool", "\x7f" "ELF", 0755);
    const std::string entry = MakeFile("launcher.desktop", "[Desktop Entry]\nExec=true\n", 0644);
    const std::string plain = MakeFile("plain.txt", "text", 0644);
    // Writes each byte except "/" as an escape, so that no letter of the name or extension is left
    // in the link: "/tool" becomes "/%74%6F%6F%6C".
    auto escaped = [](const std::string& path) {
        std::string out;
        static const char* const hex = "0123456789ABCDEF";
        for (const char c : path) {
            if (c == '/') {
                out += c;
            } else {
                out += '%';
                // Without the cast a byte above 0x7F could be negative where char is signed, and
                // would index outside the table.
                out += hex[static_cast<unsigned char>(c) >> 4];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            }
        }
        return out;
    };
    // The return type is written out because a lambda cannot deduce one from a braced list.
    auto spellings = [&](const std::string& path) -> std::vector<std::string> {
        return {"file://" + path,          "file:" + path,           "FILE://" + path,
                "File:" + path,            "fIlE:" + path,           "file://localhost" + path,
                "FILE://LOCALHOST" + path, "file://" + escaped(path), "file:" + escaped(path),
                "file://" + path + "#top", "file:" + path + "?x=1"};
    };
    for (const std::string& path : {program, entry}) {
        for (const std::string& link : spellings(path)) {
            SCOPED_TRACE(link);
            m_launcher.m_openedUrls.clear();
            m_launcher.m_questions.clear();
            m_launcher.m_answer = 7;
            OpenAddress(CString(link.c_str()));
            // The link is declared before the command that gets its plain pointer, so it outlives
            // that command.
            std::unique_ptr<CktHyperlink> notesLink(CktNotesLinkForms::CreateHyperlink(m_document.get(), link));
            ASSERT_NE(nullptr, notesLink);
            CktOpenHyperlinkCommand fromNotes(m_document.get(), notesLink.get());
            Run(&fromNotes);
            EXPECT_TRUE(m_launcher.m_openedUrls.empty());
            // Question 0 comes from the address and question 1 from the notes link. Both must show
            // the decoded path, even for the spellings that escape each letter.
            ASSERT_EQ(2u, m_launcher.m_questions.size());
            EXPECT_NE(std::string::npos, m_launcher.m_questions[0].find(path));
            EXPECT_NE(std::string::npos, m_launcher.m_questions[1].find(path));
        }
    }
    // The counterpart for a harmless file: no question, and all spellings end as the same URL,
    // with "localhost", needless escapes, "#top" and "?x=1" gone.
    for (const std::string& link : spellings(plain)) {
        SCOPED_TRACE(link);
        m_launcher.m_openedUrls.clear();
        m_launcher.m_questions.clear();
        std::unique_ptr<CktHyperlink> notesLink(CktNotesLinkForms::CreateHyperlink(m_document.get(), link));
        ASSERT_NE(nullptr, notesLink);
        CktOpenHyperlinkCommand fromNotes(m_document.get(), notesLink.get());
        Run(&fromNotes);
        EXPECT_TRUE(m_launcher.m_questions.empty());
        EXPECT_EQ(std::vector<std::string>{"file://" + plain}, m_launcher.m_openedUrls);
    }
    // A "file" URL whose path cannot be read is never handed over.
    m_launcher.m_openedUrls.clear();
    // The byte FF never occurs in UTF-8, so this path has no readable form. The link may be
    // refused here already, hence the null test, or later by the command; both outcomes satisfy
    // the check below.
    std::unique_ptr<CktHyperlink> broken(CktNotesLinkForms::CreateHyperlink(m_document.get(), "file:///tmp/%FF.desktop"));
    if (broken != nullptr) {
        CktOpenHyperlinkCommand open(m_document.get(), broken.get());
        Run(&open);
    }
    EXPECT_TRUE(m_launcher.m_openedUrls.empty());
    // Web and mail links in notes still go to the desktop's handler.
    for (const std::string& link : {std::string("https://example.org/a?b=1"), std::string("mailto:team@example.org")}) {
        m_launcher.m_openedUrls.clear();
        std::unique_ptr<CktHyperlink> web(CktNotesLinkForms::CreateHyperlink(m_document.get(), link));
        ASSERT_NE(nullptr, web);
        CktOpenHyperlinkCommand open(m_document.get(), web.get());
        Run(&open);
        EXPECT_EQ(std::vector<std::string>{link}, m_launcher.m_openedUrls);
    }
}

// Covers a link stored on a topic, a bare "#" address and a link into another map. Only the last
// may reach OpenDocument.
TEST_F(CktOpenHyperlinkCommandTest, TopicLinksSelectTheirTopic)
{
    CktTopic* from = Add(m_central, u"From");
    CktTopic* target = Add(m_central, u"Target");
    // The bookmark command gets only the document, so the topic to be named has to be selected
    // before it runs.
    Select({target});
    CktInsertBookmarkCommand bookmark(m_document.get());
    bookmark.SetBookmarkName(CString(u"Goal"));
    Run(&bookmark);

    // A link made for the topic carries this map's own path and still selects here.
    std::unique_ptr<CktBookmarkHyperlink> link(CktBookmarkHyperlink::CreateForTopic(target));
    CktInsertHyperlinkCommand insert(m_document.get(), from);
    // The insert command takes the link over here, so the unique_ptr must let go of it.
    insert.SetHyperlink(link.release());
    Run(&insert);
    // Moves the selection off the target. It is where the next command finds its link, and
    // otherwise the check for the target would hold without any jump.
    Select({from});
    CktOpenHyperlinkCommand open(m_document.get());
    ASSERT_TRUE(open.CanExecute());
    // GetTopic names the topic that carries the link, not the one the link leads to.
    EXPECT_EQ(from, open.GetTopic());
    Run(&open);
    EXPECT_EQ(target, Selected());
    EXPECT_TRUE(m_launcher.m_openedDocuments.empty());

    Select({from});
    // An address with nothing before the "#" refers to this map, and the topic is found by its
    // bookmark name.
    OpenAddress(CString(u"#xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'])"));
    EXPECT_EQ(target, Selected());

    // Another map is opened through the application; a relative or non-map path opens nothing.
    std::unique_ptr<CktBookmarkHyperlink> other(
        new CktBookmarkHyperlink(CString(u"/elsewhere/Other map.tlap"), CString(u"xpointer(/descendant-or-self::ap:Topic[@OId='AA'])")));
    CktOpenHyperlinkCommand openOther(m_document.get(), other.get());
    Run(&openOther);
    const std::vector<std::string> opened = {"file:///elsewhere/Other%20map.tlap"};
    EXPECT_EQ(opened, m_launcher.m_openedDocuments);
    // The first path is relative, and the second is absolute but lacks a map's extension.
    for (const char16_t* path : {u"Other.tlap", u"/elsewhere/notes.txt"}) {
        // The link lives on the stack, so the command must not take ownership of the pointer it
        // gets.
        CktBookmarkHyperlink none(CString(path), CString(u"xpointer(/descendant-or-self::ap:Topic[@OId='AA'])"));
        CktOpenHyperlinkCommand openNone(m_document.get(), &none);
        Run(&openNone);
    }
    EXPECT_EQ(opened, m_launcher.m_openedDocuments);
    EXPECT_TRUE(m_launcher.m_openedUrls.empty());
}

// A link no program is set to open says so, with the address as written; other failures, a
// missing file among them, stay silent.
TEST_F(CktOpenHyperlinkCommandTest, ALinkNoProgramOpensSaysSo)
{
    m_launcher.m_openResult = CktHostApplication::kOpenUrlNoApplication;
    const std::string plain = MakeFile("plain.xyz", "text", 0644);
    struct Case {
        std::string address;
        std::string shown;
    };
    // The message shows a readable form: "%20" becomes a space, and the quotes around a path are
    // dropped.
    const Case cases[] = {{"gopher://example.org/a%20b", "gopher://example.org/a b"},
                          {"https://example.org/", "https://example.org/"},
                          {"\"" + plain + "\"", plain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        m_launcher.m_questions.clear();
        m_launcher.m_questionFlags.clear();
        OpenAddress(CString(c.address.c_str()));
        ASSERT_EQ(1u, m_launcher.m_questions.size());
        EXPECT_EQ("No program is set to open \u201C" + c.shown + "\u201D.", m_launcher.m_questions[0]);
        EXPECT_EQ(uint32_t{CktHostApplication::kMessageBoxWarning}, m_launcher.m_questionFlags[0]);
    }
    // From here the host reports a plain failure instead of a missing program, and the command
    // must keep quiet about it.
    m_launcher.m_openResult = CktHostApplication::kOpenUrlFailed;
    m_launcher.m_questions.clear();
    OpenAddress(CString(u"https://example.org/"));
    OpenAddress(CString(("\"" + m_folder + "/missing.txt\"").c_str()));
    EXPECT_TRUE(m_launcher.m_questions.empty());
}

// Two ways of having no target: a selected topic without a link, and an empty address.
TEST_F(CktOpenHyperlinkCommandTest, NothingToOpenCannotExecute)
{
    CktTopic* plain = Add(m_central, u"Plain");
    Select({plain});
    CktOpenHyperlinkCommand fromSelection(m_document.get());
    EXPECT_FALSE(fromSelection.CanExecute());
    CktOpenHyperlinkCommand fromText(m_document.get(), CString());
    EXPECT_FALSE(fromText.CanExecute());
}

}  // namespace
}  // namespace ThoughtLoomTest
