/*
 * Runs the attachment commands on a topic against real files on disk, with a recording host in
 * place of the desktop. Tests write source files with MakeFile, bring them in with AddFiles and
 * read the topic's attachment group back through Count, At and Bytes. Open sends an attachment
 * through the open command; the document's manager then holds a temporary copy, and edits made to
 * that copy on disk must find their way back into the map. What m_launcher recorded shows whether
 * a launch or a question took place.
 */
#include "../Commands/CommandTestFixture.h"

#include "CTime.h"
#include "CktAddAttachmentFromFileCommand.h"
#include "CktApplication.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktAttachmentsPermissionsCommand.h"
#include "CktDocument.h"
#include "CktModifyAttachmentCommand.h"
#include "CktOpenAttachmentCommand.h"
#include "CktOpenAttachmentManager.h"
#include "CktRemoveAllAttachmentsCommand.h"
#include "CktRemoveAttachmentCommand.h"
#include "CktSaveAttachmentAsCommand.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Records launches and questions; nothing is really opened.
class AttachmentRecordingHost : public CktTestHostApplication {
public:
    // Answers at once with the preset value, so a command that asks a question never blocks the
    // test, and the text stays available for counting.
    int32_t MessageBox(const CString& text, uint32_t) override
    {
        m_questions.push_back(Utf8(text));
        return m_answer;
    }
    // With this default a runnable attachment is not launched; RunnableAttachmentsAskFirst sets 6
    // to let the same file open.
    int32_t m_answer = 7;
    std::vector<std::string> m_questions;
};

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which then fails a comparison with real content.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CktAttachmentCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base part goes first, because the topic added below hangs under the inherited
        // m_central.
        CommandTestFixture::SetUp();
        m_folder = MakeTestFolder("attachments");
        CktApplication::Instance()->SetHostApplication(&m_launcher);
        m_topic = Add(m_central, u"T");
    }
    void TearDown() override
    {
        // The application object outlives the test while m_launcher is a member of the fixture, so
        // the pointer has to be cleared before the fixture is destroyed.
        CktApplication::Instance()->SetHostApplication(nullptr);
        CommandTestFixture::TearDown();
    }
    std::string MakeFile(const std::string& name, const std::string& content)
    {
        const std::string path = m_folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is handed to a command.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // The command is given only the document, so the topic must be selected first. One path goes
    // through SetFilePath and several through SetFilePaths, which exercises both ways in. False
    // does not mean that nothing was added: files stored before the failing one stay.
    bool AddFiles(const std::vector<std::string>& paths)
    {
        Select({m_topic});
        CktAddAttachmentFromFileCommand add(m_document.get());
        std::vector<CString> list;
        for (const std::string& path : paths)
            list.push_back(CString(path.c_str()));
        if (list.size() == 1)
            add.SetFilePath(list[0]);
        else
            add.SetFilePaths(list);
        // Errors have to be shown for the failure to reach the host, where the first test counts
        // the reports.
        add.SetShowErrors(true);
        Run(&add);
        return add.GetSucceeded();
    }
    uint32_t Count() { return m_topic->GetAttachmentGroupProperty()->GetAttachmentCount(); }
    CktAttachmentDataProperty* At(uint32_t index) { return m_topic->GetAttachmentGroupProperty()->GetAttachment(index); }
    std::string Bytes(uint32_t index)
    {
        // The length comes from the array's count, so content with zero bytes is not cut short.
        const CktXmlByteArray& data = At(index)->GetData();
        return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetCount());
    }
    // Tells only whether the command could run, not whether anything was launched: a runnable file
    // whose question is declined still gives true. Tests look at m_openedUrls for the launch.
    bool Open(uint32_t index)
    {
        Select({m_topic});
        CktOpenAttachmentCommand open(m_document.get(), index);
        if (!open.CanExecute())
            return false;
        Run(&open);
        return true;
    }
    // Asked for on each call instead of being kept, since one test deletes the manager itself.
    CktOpenAttachmentManager* Manager() { return CktOpenAttachmentManager::Get(m_document.get()); }

    std::string m_folder;
    AttachmentRecordingHost m_launcher;
    CktTopic* m_topic = nullptr;
};

TEST_F(CktAttachmentCommandsTest, SeveralFilesStopAtTheFirstFailure)
{
    const std::string first = MakeFile("first.txt", "one");
    // A directory exists but cannot be read in as a file, so the second of three paths fails after
    // the first was already stored.
    std::filesystem::create_directory(m_folder + "/folder");
    const std::string third = MakeFile("third.txt", "three");
    EXPECT_FALSE(AddFiles({first, m_folder + "/folder", third}));
    // The first file is not rolled back and the third is not tried, which leaves one attachment.
    ASSERT_EQ(1u, Count());
    EXPECT_EQ("first.txt", Utf8(At(0)->m_fileName.GetValue()));
    EXPECT_EQ("one", Bytes(0));
    EXPECT_EQ(3.0f, At(0)->m_fileSize.GetValue());
    // The sum allows either way of telling the user, a dialog or a question, but demands exactly
    // one report for the whole batch.
    EXPECT_EQ(1u, m_launcher.m_dialogs.size() + m_launcher.m_questions.size());

    // An empty file, a missing one and a size past the limit add nothing.
    EXPECT_FALSE(AddFiles({MakeFile("empty.txt", "")}));
    EXPECT_FALSE(AddFiles({m_folder + "/missing.txt"}));
    EXPECT_EQ(1u, Count());
    // The check takes a size in bytes, so no huge file has to be written. 500 MB is refused and
    // 100 MB accepted, which places the limit between them.
    EXPECT_FALSE(CktAddAttachmentFromFileCommand::CheckAvailableMemory(500.0 * 1024 * 1024));
    EXPECT_TRUE(CktAddAttachmentFromFileCommand::CheckAvailableMemory(100.0 * 1024 * 1024));
}

// The copy lies in a private folder; opening it again reuses it; an edit is read back before
// the map is saved, as one undo step.
// A file's dates count from 1970, the document's from 2001: an attachment keeps the file's own
// dates in the saved map, when it is added and when it is read again from the file.
TEST_F(CktAttachmentCommandsTest, AttachmentsKeepTheFilesDatesInTheSavedMap)
{
    // Gives ten characters, such as 2024-03-05, to match the first ten of a date attribute in the
    // XML.
    const auto dateOf = [](const CTime& time) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.GetYear(), time.GetMonth(), time.GetDay());
        return std::string(text);
    };
    // Saves the map to XML and takes the first match, which is enough with a single attachment.
    // The leading space keeps the name from matching the tail of a longer one. The value starts
    // after the space, the name, the equals sign and the quote: for FileModified that is 12 + 3 =
    // 15 characters on. The 19 characters taken cover a date and a time; a missing attribute gives
    // an empty string.
    const auto attribute = [this](const char* name) {
        const std::string xml = Xml();
        const size_t at = xml.find(std::string(" ") + name + "=\"");
        return at == std::string::npos ? std::string() : xml.substr(at + std::strlen(name) + 3, 19);
    };
    const std::string path = MakeFile("dated.txt", "dated");
    // Modified at noon (UTC) on 5 March 2024, the same day in every time zone of a test.
    const timespec noon[2] = {{1709640000, 0}, {1709640000, 0}};
    // Sets the access and modification times only. The creation time cannot be set this way, so it
    // stays at the moment MakeFile wrote the file.
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), noon, 0));
    const std::string today = dateOf(CTime::GetCurrentTime());
    ASSERT_TRUE(AddFiles({path}));
    EXPECT_EQ("2024-03-05", attribute("FileModified").substr(0, 10));
    // The file was made today; a file system without creation times gives none.
    const std::string created = attribute("FileCreated");
    if (!created.empty()) {
        // Both the day noted before adding and the day now are accepted, so a run that passes
        // midnight in between does not fail.
        EXPECT_TRUE(created.substr(0, 10) == today || created.substr(0, 10) == dateOf(CTime::GetCurrentTime())) << created;
    }

    // Read again from the file after it changed on 1 February 2025.
    const timespec later[2] = {{1738411200, 0}, {1738411200, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), later, 0));
    // Replaces the content of attachment 0 from the same path instead of adding a second one, so
    // attribute still finds the right entry.
    CktModifyAttachmentCommand modify(m_document.get(), m_topic, 0);
    modify.SetFilePath(CString(path.c_str()));
    Run(&modify);
    EXPECT_EQ("2025-02-01", attribute("FileModified").substr(0, 10));
    EXPECT_EQ(created, attribute("FileCreated"));
}

TEST_F(CktAttachmentCommandsTest, OpenedCopiesAreReadBackWhenEdited)
{
    // The space and the percent sign must stay literal in the copy's name on disk but be escaped
    // in the URL, as %20 and %25.
    ASSERT_TRUE(AddFiles({MakeFile("Report 50%.txt", "first")}));
    ASSERT_TRUE(Open(0));
    const std::string path = Utf8(Manager()->GetOpenedFilePath(m_topic, 0));
    const std::string folder = Utf8(Manager()->GetTempFolderPath());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(folder + "/Report 50%.txt", path);
    struct stat info {};
    ASSERT_EQ(0, ::stat(folder.c_str(), &info));
    // The mask drops the file type bits. 0700 lets only the owner list or enter the folder.
    EXPECT_EQ(0700u, info.st_mode & 0777);
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0u, info.st_mode & 0111);
    EXPECT_EQ("first", ReadAll(path));
    ASSERT_EQ(1u, m_launcher.m_openedUrls.size());
    EXPECT_EQ("file://" + folder + "/Report%2050%25.txt", m_launcher.m_openedUrls[0]);

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "edited by hand";
    // The second open must launch the edited copy as it is; writing the stored bytes out again
    // would lose the user's text.
    EXPECT_TRUE(Open(0));
    EXPECT_EQ("edited by hand", ReadAll(path));
    EXPECT_EQ(2u, m_launcher.m_openedUrls.size());
    EXPECT_EQ(m_launcher.m_openedUrls[0], m_launcher.m_openedUrls[1]);

    // Make sure the time differs even on a coarse clock.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    // Only looks, and leaves the map alone. CheckModifiedAttachments then stores the new bytes,
    // after which the copy counts as unmodified again.
    EXPECT_TRUE(Manager()->HasModifiedAttachments());
    const size_t undo = UndoCount();
    Manager()->CheckModifiedAttachments();
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ("edited by hand", Bytes(0));
    // The size follows the new content: "edited by hand" has 14 bytes.
    EXPECT_EQ(14.0f, At(0)->m_fileSize.GetValue());
    EXPECT_FALSE(Manager()->HasModifiedAttachments());
    Undo();
    EXPECT_EQ("first", Bytes(0));

    // The folder goes with the manager, which the document deletes first when it goes.
    delete m_document->GetOpenAttachmentManager();
    // The document would otherwise keep a pointer to the deleted manager and use it again when it
    // is torn down.
    m_document->SetOpenAttachmentManager(nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(CktAttachmentCommandsTest, NamesFromTheMapStayInsideThePrivateFolder)
{
    ASSERT_TRUE(AddFiles({MakeFile("a.txt", "data")}));
    // Only the last part of a name counts, with both kinds of slash as separators and a trailing
    // one ignored: "a/" gives "a". A result that is empty or names a folder itself, "." or "..",
    // is refused.
    const struct {
        const char16_t* name;
        const char* copy;  // empty: refused
    } cases[] = {
        {u"../../evil.txt", "evil.txt"}, {u"/etc/passwd", "passwd"}, {u"dir\\sub\\x.txt", "x.txt"},
        {u"..", ""},                     {u".", ""},                 {u"", ""},
        {u"a/", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.name)));
        EXPECT_EQ(c.copy, Utf8(CktOpenAttachmentManager::SafeFileName(CString(c.name))));
        // Set straight on the property, as a name read from a map would be, because the add
        // command would take it from a real file.
        At(0)->m_fileName.SetValue(CString(c.name));
        // An open copy is reused, so the one made under the previous name has to go before the new
        // name can take effect.
        Manager()->CloseAttachment(m_topic, 0);
        m_launcher.m_openedUrls.clear();
        Open(0);
        const std::string path = Utf8(Manager()->GetOpenedFilePath(m_topic, 0));
        // A refused name leaves neither a copy nor a launch.
        if (*c.copy == '\0') {
            EXPECT_EQ("", path);
            EXPECT_TRUE(m_launcher.m_openedUrls.empty());
            continue;
        }
        EXPECT_EQ(Utf8(Manager()->GetTempFolderPath()) + "/" + c.copy, path);
        EXPECT_EQ("data", ReadAll(path));
    }
}

// A name longer than a file system takes is cut between characters, keeping its extension, and
// the attachment opens.
TEST_F(CktAttachmentCommandsTest, ALongNameIsShortenedAndTheAttachmentOpens)
{
    ASSERT_TRUE(AddFiles({MakeFile("a.txt", "data")}));
    std::u16string accented(200, u'\u00e9');  // 400 bytes
    // The first case must keep its extension and the second has none to keep. In the third, what
    // follows the dot is itself far too long, so the cut falls inside it and must still end on a
    // whole character.
    const struct {
        std::u16string name;
        const char* ending;
    } cases[] = {
        {accented + u".pdf", ".pdf"},
        {std::u16string(300, u'x'), "xxx"},
        {u"report." + accented, "\xc3\xa9"},
    };
    for (const auto& c : cases) {
        At(0)->m_fileName.SetValue(CString(c.name.c_str()));
        Manager()->CloseAttachment(m_topic, 0);
        m_launcher.m_openedUrls.clear();
        ASSERT_TRUE(Open(0));
        const std::string path = Utf8(Manager()->GetOpenedFilePath(m_topic, 0));
        const std::string name = path.substr(path.rfind('/') + 1);
        // The limit counts bytes, not characters. With ".pdf" kept, 251 bytes are left, room for
        // at most 125 two-byte characters, or 254 bytes in all. The lower bound catches a name cut
        // much shorter than needed.
        EXPECT_LE(name.size(), 255u);
        EXPECT_GT(name.size(), 200u);
        EXPECT_EQ(c.ending, name.substr(name.size() - std::strlen(c.ending)));
        // Whole characters only: a round trip through UTF-16 keeps every byte.
        EXPECT_EQ(name, Utf8(CString(name.c_str())));
        EXPECT_EQ("data", ReadAll(path));
        EXPECT_EQ(1u, m_launcher.m_openedUrls.size());
    }
}

// An attachment the desktop could run opens only after the warning; the copy never gets the
// execute bits.
TEST_F(CktAttachmentCommandsTest, RunnableAttachmentsAskFirst)
{
    // The name ends in .txt, like files that open without a question in other tests, so it is the
    // content, starting with "#!", that must bring up the warning.
    ASSERT_TRUE(AddFiles({MakeFile("install.txt", "#!/bin/sh\nrm -rf ~\n")}));
    ASSERT_TRUE(Open(0));
    EXPECT_TRUE(m_launcher.m_openedUrls.empty());
    ASSERT_EQ(1u, m_launcher.m_questions.size());
    struct stat info {};
    // The copy already exists although the launch was declined, so its mode can be checked here.
    ASSERT_EQ(0, ::stat(Utf8(Manager()->GetOpenedFilePath(m_topic, 0)).c_str(), &info));
    EXPECT_EQ(0u, info.st_mode & 0111);
    m_launcher.m_answer = 6;
    ASSERT_TRUE(Open(0));
    EXPECT_EQ(1u, m_launcher.m_openedUrls.size());
}

TEST_F(CktAttachmentCommandsTest, ReadOnlyCopiesAreNotReadBack)
{
    ASSERT_TRUE(AddFiles({MakeFile("fixed.txt", "fixed")}));
    CktAttachmentsPermissionsCommand permissions(m_document.get(), m_topic);
    // Set before opening, so that the copy is written out with the read-only mode checked below.
    permissions.SetReadOnly(true);
    Run(&permissions);
    ASSERT_TRUE(Open(0));
    const std::string path = Utf8(Manager()->GetOpenedFilePath(m_topic, 0));
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0400u, info.st_mode & 0777);
    ::chmod(path.c_str(), 0600);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "changed";
    // The old modification time makes the change plain to see, so if it is ignored, the read-only
    // setting is the reason. UTIME_OMIT leaves the access time alone.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {2000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    const size_t undo = UndoCount();
    Manager()->CheckModifiedAttachments();
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ("fixed", Bytes(0));
    EXPECT_FALSE(Manager()->HasModifiedAttachments());
}

TEST_F(CktAttachmentCommandsTest, SaveAsReplacesTheWholeTarget)
{
    ASSERT_TRUE(AddFiles({MakeFile("short.txt", "abc")}));
    // Longer than the attachment on purpose: writing without truncating would leave "abcuch longer
    // text..." behind.
    const std::string target = MakeFile("target.txt", "a much longer text than the attachment");
    CktSaveAttachmentAsCommand save(m_document.get(), m_topic, 0);
    save.SetDestinationPath(CString(target.c_str()));
    // Run gives false even though the save works; the outcome is read from GetSucceeded.
    EXPECT_FALSE(Run(&save));
    EXPECT_TRUE(save.GetSucceeded());
    EXPECT_EQ("abc", ReadAll(target));

    CktSaveAttachmentAsCommand nowhere(m_document.get(), m_topic, 0);
    // The parent folders do not exist, and the command has to fail instead of reporting success.
    nowhere.SetDestinationPath(CString((m_folder + "/no/such/folder/x.txt").c_str()));
    Run(&nowhere);
    EXPECT_FALSE(nowhere.GetSucceeded());
}

TEST_F(CktAttachmentCommandsTest, RemovingTakesEditsInAndUndoesAsOneStep)
{
    ASSERT_TRUE(AddFiles({MakeFile("a.txt", "a"), MakeFile("b.txt", "b"), MakeFile("c.txt", "c")}));
    ASSERT_EQ(3u, Count());
    ASSERT_TRUE(Open(1));
    const std::string path = Utf8(Manager()->GetOpenedFilePath(m_topic, 1));
    // Nothing asks the manager to check for edits after this; the remove command has to take the
    // change in by itself.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "b edited";

    CktRemoveAttachmentCommand remove(m_document.get(), m_topic, 1);
    Run(&remove);
    EXPECT_EQ(2u, Count());
    EXPECT_FALSE(std::filesystem::exists(path));
    Undo();
    ASSERT_EQ(3u, Count());
    // Undo gives back the edited text, not the "b" first added, and at its old place in the
    // middle.
    EXPECT_EQ("b edited", Bytes(1));

    Select({m_topic});
    CktRemoveAllAttachmentsCommand removeAll(m_document.get());
    ASSERT_TRUE(removeAll.CanExecute());
    const size_t undo = UndoCount();
    Run(&removeAll);
    EXPECT_EQ(0u, Count());
    // Three attachments go, but a single undo step has to bring them all back in their old order.
    EXPECT_EQ(undo + 1, UndoCount());
    Undo();
    ASSERT_EQ(3u, Count());
    EXPECT_EQ("a.txt", Utf8(At(0)->m_fileName.GetValue()));
    EXPECT_EQ("c.txt", Utf8(At(2)->m_fileName.GetValue()));

    // An index past the end cannot be opened.
    Select({m_topic});
    // With three attachments the valid indexes are 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(CktOpenAttachmentCommand(m_document.get(), 3u).CanExecute());
    EXPECT_EQ("Open a.txt", Utf8(CktOpenAttachmentCommand(m_document.get(), 0u).GetOpenTitle(true)));
}

}  // namespace
}  // namespace ThoughtLoomTest
