#include "../Commands/CommandTestFixture.h"

#include "CktBookmarkHyperlink.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktFileURL.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktInsertBookmarkCommand.h"
#include "CktTopic.h"
#include "CktTopicXPointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ThoughtLoomTest {
namespace {

const char16_t* const kGoal = u"xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'])";

class CktHyperlinkKindsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_host.m_path = CString(u"/A/Maps/Plan.tlap");
    }
    std::unique_ptr<CktHyperlink> FromURL(const CString& url)
    {
        return std::unique_ptr<CktHyperlink>(CktHyperlink::CreateFromURL(m_document.get(), url));
    }
};

TEST_F(CktHyperlinkKindsTest, TopicLinkAddressesSplit)
{
    const CString goal(kGoal);
    const struct {
        CString address;
        bool split;
        const char* path;
        bool mapPath;
    } cases[] = {
        {CString(u"#") + goal, true, "", true},
        {CString(u"/A/Other.tlap#") + goal, true, "/A/Other.tlap", true},
        {CString(u"\"/A/My Maps/Other.TLAP#") + goal + CString(u"\""), true, "\"/A/My Maps/Other.TLAP\"", true},
        {CString(u"/A/notes.txt#") + goal, true, "/A/notes.txt", false},
        {CString(u"/A/page.html#top"), false, "/A/page.html", false},
        {CString(u"/A/x#y/Other.tlap#") + goal, true, "/A/x#y/Other.tlap", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.GetUTF8());
        CString path;
        CString pointer;
        EXPECT_EQ(c.split, CktBookmarkHyperlink::SplitAddress(c.address, path, pointer));
        EXPECT_EQ(c.path, path.GetUTF8());
        EXPECT_EQ(c.mapPath, CktBookmarkHyperlink::IsMapDocumentPath(c.address));
    }
}

// The URL form of each kind reads back to the same link, whatever its path holds.
TEST_F(CktHyperlinkKindsTest, URLFormsReadBackToTheSameLink)
{
    const CString goal(kGoal);
    for (const CString& address :
         {CString(u"/A/50% off/Other map.tlap#") + goal, CString(u"/A/Caf\u00e9/x.tlap#") + goal, CString(u"#") + goal}) {
        SCOPED_TRACE(address.GetUTF8());
        std::unique_ptr<CktBookmarkHyperlink> link(CktBookmarkHyperlink::CreateFromAddress(CString(u"/A/Maps"), address));
        ASSERT_NE(nullptr, link);
        std::unique_ptr<CktHyperlink> back = FromURL(link->GetURLString());
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(address.GetUTF8(), back->GetAddress().GetUTF8());
    }
    for (const char16_t* path : {u"/Docs/50%.txt", u"/Docs/a%20b.txt", u"../Docs/#1 draft.txt", u"Caf\u00e9.txt"}) {
        SCOPED_TRACE(CString(path).GetUTF8());
        std::unique_ptr<CktFilePathHyperlink> link(new CktFilePathHyperlink(CString(u"/A/Maps"), CString(path), CString()));
        std::unique_ptr<CktHyperlink> back = FromURL(link->GetURLString());
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(CktHyperlink::kFilePathKind, back->GetHyperlinkKind());
        EXPECT_EQ(CString(path).GetUTF8(), back->GetFilePath().GetUTF8());
    }
}

TEST_F(CktHyperlinkKindsTest, FileLinksTurnBetweenRelativeAndAbsolute)
{
    const struct {
        const char16_t* path;
        bool absolute;
        const char* result;
    } cases[] = {
        {u"/A/Maps/Docs/x.txt", false, "./Docs/x.txt"},
        {u"/A/x.txt", false, "../x.txt"},
        {u"../x.txt", true, "/A/x.txt"},
        {u"../x.txt", false, "../x.txt"},
        {u"/B/x.txt", true, "/B/x.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.path).GetUTF8());
        CktFilePathHyperlink link(CString(u"/A/Maps"), CString(c.path), CString());
        link.SetAbsolute(c.absolute);
        EXPECT_EQ(c.result, link.GetFilePath().GetUTF8());
    }
    // An existing folder becomes a directory URL, a missing path a file URL.
    const std::string folder = MakeTestFolder("link-folder");
    CktFilePathHyperlink toFolder(CString(), CString(folder.c_str()), CString());
    std::unique_ptr<CktFileURL> folderURL(toFolder.CreateURLRef());
    EXPECT_TRUE(folderURL->IsDirectory());
    CktFilePathHyperlink missing(CString(), CString((folder + "/none").c_str()), CString());
    std::unique_ptr<CktFileURL> missingURL(missing.CreateURLRef());
    EXPECT_FALSE(missingURL->IsDirectory());
}

TEST_F(CktHyperlinkKindsTest, LinksMadeForTopicsNameThemByBookmarkOrIdentity)
{
    CktTopic* plain = Add(m_central, u"Plain");
    CktTopic* marked = Add(m_central, u"Marked");
    Select({marked});
    CktInsertBookmarkCommand bookmark(m_document.get());
    bookmark.SetBookmarkName(CString(u"Goal"));
    Run(&bookmark);

    std::unique_ptr<CktBookmarkHyperlink> byId(CktBookmarkHyperlink::CreateForTopic(plain));
    ASSERT_NE(nullptr, byId);
    EXPECT_EQ("/A/Maps/Plan.tlap", byId->GetFilePath().GetUTF8());
    ASSERT_NE(nullptr, byId->GetTopicXPointer());
    ASSERT_NE(nullptr, byId->GetTopicXPointer()->GetTopicId());
    EXPECT_TRUE(plain->GetObjectId() == *byId->GetTopicXPointer()->GetTopicId());

    std::unique_ptr<CktBookmarkHyperlink> byName(CktBookmarkHyperlink::CreateForTopic(marked));
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(CString(kGoal).GetUTF8(), byName->GetPointer().GetUTF8());
    // Written with the bookmark name as its cached name.
    byName->WriteToHyperlinkProperty(plain->GetHyperlinkProperty());
    CktHyperlinkProperty* property = plain->GetHyperlinkProperty();
    EXPECT_EQ("Goal", property->m_cachedName.GetValue().GetUTF8());
    EXPECT_FALSE(property->m_absolute.GetValue());
}

// A link to a topic of this map is stored without the map's path, so it still leads into the
// map when the file is copied or renamed; a map saved with its own path in such a link reads
// it as one into this map too; a link into another map keeps that map's path.
TEST_F(CktHyperlinkKindsTest, LinksToTopicsOfThisMapStayInTheMapWhenItsFileMoves)
{
    CktTopic* from = Add(m_central, u"From");
    CktTopic* target = Add(m_central, u"Target");
    std::unique_ptr<CktBookmarkHyperlink> made(CktBookmarkHyperlink::CreateForTopic(target));
    ASSERT_NE(nullptr, made);
    const std::string pointer = made->GetPointer().GetUTF8();
    CktHyperlinkProperty* property = from->GetHyperlinkProperty();
    made->WriteToHyperlinkProperty(property);
    EXPECT_EQ("#" + pointer, property->m_url.GetValue().GetUTF8());
    EXPECT_FALSE(property->m_absolute.GetValue());

    auto read = [&]() { return std::unique_ptr<CktHyperlink>(CktHyperlink::CreateFromHyperlinkProperty(m_document.get(), property)); };
    struct Case {
        const char* mapPath;
        const char* stored;
        const char* filePath;
    };
    const Case cases[] = {
        // The copy, renamed in another folder, still links into itself.
        {"/B/Copy of Plan.tlap", "", ""},
        // Saved by earlier versions with the map's own path, absolute or relative.
        {"/A/Maps/Plan.tlap", "/A/Maps/Plan.tlap", ""},
        {"/A/Maps/Plan.tlap", "Plan.tlap", ""},
        {"/A/Maps/Plan.tlap", "\"/A/Maps/Plan.tlap", ""},
        // Another map, also the original seen from a copy, stays another map.
        {"/B/Copy of Plan.tlap", "/A/Maps/Plan.tlap", "/A/Maps/Plan.tlap"},
        {"/A/Maps/Plan.tlap", "../Other.tlap", "/A/Other.tlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mapPath) + " " + c.stored);
        m_host.m_path = CString(c.mapPath);
        // A quoted address closes its quote after the pointer.
        const std::string closing = c.stored[0] == '"' ? "\"" : "";
        property->m_url.SetValue(CString((std::string(c.stored) + "#" + pointer + closing).c_str()));
        std::unique_ptr<CktHyperlink> link = read();
        ASSERT_NE(nullptr, link);
        EXPECT_EQ(CktHyperlink::kBookmarkKind, link->GetHyperlinkKind());
        EXPECT_EQ(std::string(c.filePath).empty(), link->IsWithoutFilePath());
        EXPECT_EQ(c.filePath, link->GetFilePath().GetUTF8());
    }

    // Made again from the sheet's URL form, it is stored without a path once more; a link into
    // another map writes that map's path.
    m_host.m_path = CString(u"/A/Maps/Plan.tlap");
    std::unique_ptr<CktHyperlink> fromSheet = FromURL(CString(("tltopic:///A/Maps/Plan.tlap#" + pointer).c_str()));
    ASSERT_NE(nullptr, fromSheet);
    fromSheet->WriteToHyperlinkProperty(property);
    EXPECT_EQ("#" + pointer, property->m_url.GetValue().GetUTF8());
    CktBookmarkHyperlink other(CString(u"/A/Other.tlap"), CString(pointer.c_str()));
    other.WriteToHyperlinkProperty(property);
    EXPECT_EQ("/A/Other.tlap#" + pointer, property->m_url.GetValue().GetUTF8());
}

}  // namespace
}  // namespace ThoughtLoomTest
