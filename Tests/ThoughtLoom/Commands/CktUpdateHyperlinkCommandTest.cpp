// Relative links rebased when a map moves to another folder: which links move, how the new path
// is written, and that the change is one undo step.
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktBookmarkHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktTopic.h"
#include "CktUpdateHyperlinkCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace ThoughtLoomTest {

namespace {

// One link and one move of the map: url is stored on a topic together with the absolute flag, then
// rebased from oldFolder to newFolder. The flag is both input and expectation, since a rebase must
// leave it as it was.
struct RebaseCase {
    const char* name;
    std::string url;
    bool absolute;
    const char* oldFolder;
    const char* newFolder;
    std::string expected;
};

// The bookmark part of a link to a topic. It comes from CktBookmarkHyperlink itself, so the cases
// do not depend on how a pointer is spelled.
std::string Pointer()
{
    return CktBookmarkHyperlink::MakeBookmarkPointer(CString("Goal")).GetUTF8();
}

}  // namespace

class UpdateHyperlinkCommandTest : public CommandTestFixture {
protected:
    static void SetLink(CktTopic* topic, const std::string& url, bool absolute)
    {
        CktHyperlinkProperty* link = topic->GetHyperlinkProperty();
        link->m_url.SetValue(CString(url.c_str()));
        link->m_absolute.SetValue(absolute);
    }
    // Needs a topic that already has a link, as SetLink leaves it, because the property found is
    // used at once.
    static std::string Url(CktTopic* topic)
    {
        return topic->FindHyperlinkProperty()->m_url.GetValue().GetUTF8();
    }
};

TEST_F(UpdateHyperlinkCommandTest, RelativePathsAreResolvedAgainstTheOldFolderAndMadeRelativeToTheNew)
{
    // A relative path is joined to the old folder and then written from the new one: x.txt in
    // /A/Maps is /A/Maps/x.txt, which from /A/Other is ../Maps/x.txt. A target below the new
    // folder gets a leading ./, and folders differing only in case or a final slash count as the
    // same. In a link to a topic, the part from # on stays unchanged.
    const RebaseCase cases[] = {
        {"a sibling folder, same depth", "\"../Docs/x.txt\"", false, "/A/Maps", "/A/Other", "\"../Docs/x.txt\""},
        {"beside the map", "\"x.txt\"", false, "/A/Maps", "/A/Other", "\"../Maps/x.txt\""},
        {"one level deeper", "\"x.txt\"", false, "/A/Maps", "/A/Maps/Sub", "\"../x.txt\""},
        {"one level up", "\"x.txt\"", false, "/A/Maps/", "/A/", "\"./Maps/x.txt\""},
        {"a blank in the path", "\"My Docs/x y.txt\"", false, "/A/Maps", "/A/Other", "\"../Maps/My Docs/x y.txt\""},
        {"marked absolute", "\"x.txt\"", true, "/A/Maps", "/A/Other", "\"x.txt\""},
        {"an absolute path", "\"/etc/hosts\"", false, "/A/Maps", "/A/Other", "\"/etc/hosts\""},
        {"a web page", "http://example.com/a%20b", false, "/A/Maps", "/A/Other", "http://example.com/a%20b"},
        {"an e-mail address", "mailto:a@example.com", false, "/A/Maps", "/A/Other", "mailto:a@example.com"},
        {"a file URL", "file:///A/Maps/x.txt", false, "/A/Maps", "/A/Other", "file:///A/Maps/x.txt"},
        {"the same folder in other letters", "\"x.txt\"", false, "/A/Maps", "/a/maps/", "\"x.txt\""},
        {"a topic of this map", std::string("#") + Pointer(), false, "/A/Maps", "/A/Other", std::string("#") + Pointer()},
        {"a topic of a map beside it", std::string("Plan.tlap#") + Pointer(), false, "/A/Maps", "/A/Other",
         std::string("../Maps/Plan.tlap#") + Pointer()},
        {"a topic of a map by absolute path", std::string("/A/Plans/Plan.tlap#") + Pointer(), true, "/A/Maps", "/A/Other",
         std::string("/A/Plans/Plan.tlap#") + Pointer()},
    };
    // Topics of earlier cases stay in the map, so the checks read only the topic added for this
    // case.
    for (const RebaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CktTopic* topic = Add(m_central, u"Linked");
        SetLink(topic, c.url, c.absolute);
        CktUpdateHyperlinkCommand command(m_document.get());
        command.m_rebase = true;
        command.m_oldFolder = CString(c.oldFolder);
        command.m_newFolder = CString(c.newFolder);
        Run(&command);
        EXPECT_EQ(c.expected, Url(topic));
        EXPECT_EQ(c.absolute, topic->FindHyperlinkProperty()->m_absolute.GetValue());
    }
}

TEST_F(UpdateHyperlinkCommandTest, ARebaseIsOneUndoStepAndWithoutRebaseNothingChanges)
{
    CktTopic* first = Add(m_central, u"First");
    CktTopic* second = Add(m_central, u"Second");
    SetLink(first, "\"a.txt\"", false);
    SetLink(second, "\"../b.txt\"", false);

    // Both folders are set but m_rebase keeps its default, so the run must leave neither an undo
    // entry nor a changed link.
    CktUpdateHyperlinkCommand idle(m_document.get());
    idle.m_oldFolder = CString("/A/Maps");
    idle.m_newFolder = CString("/A/Other");
    EXPECT_FALSE(Run(&idle));
    EXPECT_EQ("\"a.txt\"", Url(first));

    CktUpdateHyperlinkCommand command(m_document.get());
    command.m_rebase = true;
    command.m_oldFolder = CString("/A/Maps");
    command.m_newFolder = CString("/B");
    RunAndCheckUndo(&command, [&] {
        // The targets are /A/Maps/a.txt and /A/b.txt; from /B one step up reaches the root, and
        // the rest of the path follows.
        EXPECT_EQ("\"../A/Maps/a.txt\"", Url(first));
        EXPECT_EQ("\"../A/b.txt\"", Url(second));
    });
}

}  // namespace ThoughtLoomTest
