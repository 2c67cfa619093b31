// Commands that run out of memory: the whole command is taken back, nested parts included, the
// user is told, and the program goes on. A real paste is run in a child process whose address
// space is cut short.
#include "CommandTestFixture.h"

#include "CktApplication.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "RecordingHostView.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

class CktOutOfMemoryMessages : public CktTestHostApplication {
public:
    int32_t MessageBox(const CString& text, uint32_t) override
    {
        m_messages.push_back(Utf8(text));
        return 0;
    }
    std::vector<std::string> m_messages;
};

class CktOutOfMemoryTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        CktApplication::GetApplication()->SetHostApplication(&m_messages);
    }
    void TearDown() override
    {
        CktApplication::GetApplication()->SetHostApplication(nullptr);
        CommandTestFixture::TearDown();
    }

    CktOutOfMemoryMessages m_messages;
};

// The process's address space in use, in bytes.
size_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

TEST_F(CktOutOfMemoryTest, TheWholeCommandIsTakenBackAndTheUserTold)
{
    SetText(Add(m_central, u"Kept"), u"Kept");
    const struct {
        const char* name;
        bool inNested;
    } cases[] = {{"in the command", false}, {"in a nested command", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.m_messages.clear();
        const std::string before = Xml();
        const size_t undoBefore = UndoCount();
        CktTestCommand failing(m_document.get(), u"Grow", [&](CktTestCommand&) {
            SetText(Add(m_central, u"Half"), u"Half");
            SetText(m_central, u"Changed");
            CktTestCommand inner(m_document.get(), u"Inner", [&](CktTestCommand&) {
                Add(m_central, u"Inner");
                if (c.inNested)
                    throw std::bad_alloc();
            });
            CktCommand::ProcessInDocument(&inner);
            if (!c.inNested)
                throw std::bad_alloc();
        });
        EXPECT_FALSE(Run(&failing));
        EXPECT_EQ("", Difference(before, Xml()));
        EXPECT_EQ(undoBefore, UndoCount());
        EXPECT_EQ((std::vector<std::string>{"There is not enough memory for “Grow”. Nothing was changed."}), m_messages.m_messages);
        EXPECT_FALSE(m_document->GetCommandProcessor()->IsBusy());
    }
    // Commands run on as before.
    CktTestCommand next(m_document.get(), u"Next", [&](CktTestCommand&) { Add(m_central, u"Next"); });
    EXPECT_TRUE(Run(&next));
    EXPECT_EQ(2, m_central->GetSubTopics()->GetCount());
}

// A paste far larger than the memory left: the child reports by its exit status what it found.
TEST_F(CktOutOfMemoryTest, APasteLargerThanTheMemoryLeftChangesNothingAndSaysSo)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps its own reserve of address space and ends the program when a
    // limit on it refuses memory, instead of letting the allocation fail.
    GTEST_SKIP() << "an address space limit cannot be used under the address sanitizer";
#endif
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    std::string text;
    for (int line = 0; line < 400000; ++line)
        text += "Line " + std::to_string(line) + "\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    text.clear();
    text.shrink_to_fit();
    CktRecordingHostView hostView;
    RemoveMapView();
    SetText(Add(m_central, u"Kept"), u"Kept");
    ShowInMapView(&hostView);
    Select({m_central});
    const std::string before = Xml();
    const size_t undoBefore = UndoCount();

    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const rlimit limit{AddressSpaceInUse() + (72u << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(10);
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, m_central, nullptr, nullptr,
                              true, true, true, true);
        if (!paste.CanExecute())
            _exit(11);
        CktCommand::ProcessInDocument(&paste);
        if (Xml() != before)
            _exit(12);
        if (UndoCount() != undoBefore)
            _exit(13);
        if (m_messages.m_messages != std::vector<std::string>{"There is not enough memory for “Paste”. Nothing was changed."})
            _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    CktPasteboard::InstallGeneral(nullptr);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // 12: the map changed; 13: an undo entry was left; 14: the user was not told.
    EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
}  // namespace ThoughtLoomTest
