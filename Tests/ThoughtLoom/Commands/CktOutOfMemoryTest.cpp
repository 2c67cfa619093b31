// Commands that run out of memory: the whole command is taken back, nested parts included, the
// user is told, and the program goes on. A real paste is run in a child process whose address
// space is cut short.
#include "CommandTestFixture.h"

#include "AtlResult.h"
#include "CAtlException.h"
#include "CktApplication.h"
#include "CktClipboard.h"
#include "CktDataSource.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "MapView/CktFixedAdvanceTextMeasurer.h"
#include "RecordingHostView.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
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
        bool container;
    } cases[] = {{"in the command", false, false}, {"in a nested command", true, false}, {"in a container", false, true},
                 {"in a container in a nested command", true, true}};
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
                if (c.inNested && c.container)
                    AtlThrow(AtlResult::OutOfMemory);
                if (c.inNested)
                    throw std::bad_alloc();
            });
            CktCommand::ProcessInDocument(&inner);
            if (c.container)
                AtlThrow(AtlResult::OutOfMemory);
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

// A line longer than a topic takes (its layout alone would need gigabytes) is refused whole,
// as plain text or as RTF, with a message; a line at the limit is pasted.
TEST_F(CktOutOfMemoryTest, ALineLongerThanAPasteTakesIsRefusedAndTheUserTold)
{
    const size_t limit = static_cast<size_t>(CktClipboard::kLongestPastedLine);
    const struct {
        const char* name;
        size_t length;
        bool rtf;
        bool refused;
    } cases[] = {{"plain text, one past the limit", limit + 1, false, true},
                 {"RTF alone, one past the limit", limit + 1, true, true},
                 {"plain text at the limit", limit, false, false}};
    // Measured with fixed advances: what is tested is the paste, and Pango takes minutes to lay out
    // a line at the limit.
    m_controller->SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.m_messages.clear();
        std::string line(c.length, 'x');
        if (c.rtf) {
            line = "{\\rtf1\\ansi{\\fonttbl\\f0 LiberationSans;}\\f0 " + line + "}";
            pasteboard.Write({{CktDataSource::RtfName, {line.begin(), line.end()}, {}}});
        } else {
            line = "First\n" + line + "\nLast\n";
            pasteboard.Write({{CktPasteboard::TypeString, {line.begin(), line.end()}, {}}});
        }
        const std::string before = Xml();
        const size_t undoBefore = UndoCount();
        const size_t topicsBefore = m_central->GetSubTopics()->GetCount();
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, m_central, nullptr, nullptr,
                              true, true, true, true);
        CktCommand::ProcessInDocument(&paste);
        if (c.refused) {
            EXPECT_EQ("", Difference(before, Xml()));
            EXPECT_EQ(undoBefore, UndoCount());
            EXPECT_EQ((std::vector<std::string>{"The text has a line too long for one topic: a topic takes at most 2,097,152 "
                                                "characters in one line. Nothing was pasted."}),
                      m_messages.m_messages);
        } else {
            EXPECT_TRUE(m_messages.m_messages.empty());
            ASSERT_EQ(topicsBefore + 3, m_central->GetSubTopics()->GetCount());
            CktTopicCollection* topics = m_central->GetSubTopics();
            CktTopic* longLine = topics->GetAt(topics->FindIndex(topics->GetCount() - 2));
            EXPECT_EQ(c.length, static_cast<size_t>(longLine->GetTextProperty()->GetPlainText().GetLength()));
        }
    }
    CktPasteboard::InstallGeneral(nullptr);
}

// A picture from another program that does not decode, damaged or larger than a map takes,
// pastes nothing and says so.
TEST_F(CktOutOfMemoryTest, APictureThatDoesNotDecodeIsRefusedWithAMessage)
{
    std::vector<uint8_t> damaged = TestSupport::MakePng(4, 4, std::vector<uint32_t>(16, 0xFF0000FF));
    damaged.resize(damaged.size() / 2);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"damaged", damaged}, {"100,000 pixels square", TestSupport::MakePngHeaderClaiming(100000, 100000)}};
    CktTopic* target = Add(m_central, u"Target");
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.m_messages.clear();
        pasteboard.Write({{"public.png", c.bytes, {}}});
        const std::string before = Xml();
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, nullptr, target, nullptr, nullptr, true,
                              true, true, true);
        CktCommand::ProcessInDocument(&paste);
        EXPECT_EQ("", Difference(before, Xml()));
        EXPECT_EQ((std::vector<std::string>{"The picture cannot be pasted: it is damaged, or larger than a map takes. "
                                            "Nothing was pasted."}),
                  m_messages.m_messages);
    }
    CktPasteboard::InstallGeneral(nullptr);
}

}  // namespace
}  // namespace ThoughtLoomTest
