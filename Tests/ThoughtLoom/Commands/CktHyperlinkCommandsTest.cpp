/*
 * Checks the link factories and the hyperlink and bookmark commands against a live document. The
 * factory tests turn a string into a link object and compare its kind and address; one also writes
 * each link into a topic's hyperlink property and parses it back. The command tests add topics,
 * select them or name one directly, set a new link or name on the command and run it. A command
 * made without a topic works on the selection, so the selection has to be in place first.
 */
#include "CommandTestFixture.h"

#include "CktBookmarkHyperlink.h"
#include "CktBookmarkProperty.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktURLHyperlink.h"

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {
namespace {

// A missing property and a null address both come back as the empty string, so a test for a
// removed link need not care which of the two the removal left behind.
std::string Url(CktTopic* topic)
{
    CktHyperlinkProperty* property = topic->FindHyperlinkProperty();
    return property != nullptr && !property->m_url.IsNull() ? property->m_url.GetValue().GetUTF8() : std::string();
}

class CktHyperlinkCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        // Relative addresses need a folder to resolve against. With this map path, the plain name
        // "Budget 2024.xls" becomes "/home/someone/Maps/Budget 2024.xls".
        m_host.m_path = CString(u"/home/someone/Maps/Plan.tlap");
    }
    std::unique_ptr<CktHyperlink> FromURL(const char16_t* url)
    {
        // The caller owns what the factory returns. A refused URL gives null, which the pointer
        // carries on for the tests to compare.
        return std::unique_ptr<CktHyperlink>(CktHyperlink::CreateFromURL(m_document.get(), CString(url)));
    }
    void Link(CktTopic* topic, const char16_t* url)
    {
        // The topic is named outright, so linking it leaves the test free to make its own
        // selection afterwards.
        CktInsertHyperlinkCommand command(m_document.get(), topic);
        command.SetHyperlink(CktHyperlink::CreateFromURL(m_document.get(), CString(url)));
        Run(&command);
    }
};

TEST_F(CktHyperlinkCommandsTest, UrlFactoryChoosesTheKind)
{
    struct Case {
        const char16_t* url;
        int32_t kind;  // 0: none
        const char* address;
    };
    const Case cases[] = {
        {u"", 0, ""},
        {u"notes on plan.txt", 0, ""},
        {u"https://example.org/page?x=1", CktHyperlink::kURLKind, "https://example.org/page?x=1"},
        {u"mailto:someone@example.org", CktHyperlink::kURLKind, "mailto:someone@example.org"},
        {u"file:///tmp/notes%20one.txt", CktHyperlink::kFilePathKind, "/tmp/notes one.txt"},
        {u"docs/plan.txt", CktHyperlink::kFilePathKind, "docs/plan.txt"},
        {u"tltopic:///home/x/Other.tlap#xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'])",
         CktHyperlink::kBookmarkKind, "/home/x/Other.tlap#xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'])"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CktHyperlink> link = FromURL(c.url);
        SCOPED_TRACE(CString(c.url).GetUTF8());
        if (c.kind == 0) {
            EXPECT_EQ(nullptr, link);
            // A refused URL has no link to question, so the checks below, which dereference it,
            // are passed over.
            continue;
        }
        ASSERT_NE(nullptr, link);
        EXPECT_EQ(c.kind, link->GetHyperlinkKind());
        EXPECT_EQ(c.address, link->GetAddress().GetUTF8());
    }
}

TEST_F(CktHyperlinkCommandsTest, AddressFactoryResolvesPlainNamesAgainstTheFolder)
{
    // This factory is more lenient than the URL one: a name with a space and no slash is still
    // taken as a file.
    std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromAddress(m_document.get(), CString(u"Budget 2024.xls")));
    ASSERT_NE(nullptr, link);
    ASSERT_EQ(CktHyperlink::kFilePathKind, link->GetHyperlinkKind());
    // The cast relies on the kind asserted just before it.
    auto* file = static_cast<CktFilePathHyperlink*>(link.get());
    EXPECT_FALSE(file->IsAbsolute());
    EXPECT_EQ("/home/someone/Maps/Budget 2024.xls", file->GetAbsolutePath().GetUTF8());

    // Nothing stands before the "#", so the link has no file part and points into the map it
    // belongs to. The quoted id in the pointer, "abc", serves as its cached name.
    std::unique_ptr<CktHyperlink> same(CktHyperlink::CreateFromAddress(
        m_document.get(), CString(u"#xpointer(/descendant-or-self::ap:Topic[@OId='abc'])")));
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(CktHyperlink::kBookmarkKind, same->GetHyperlinkKind());
    EXPECT_TRUE(same->IsWithoutFilePath());
    EXPECT_EQ("abc", static_cast<CktBookmarkHyperlink*>(same.get())->GetCachedName().GetUTF8());
    // The indicator picture of a link into the same map.
    EXPECT_NE(nullptr, same->GetIcon());

    std::unique_ptr<CktHyperlink> web(CktHyperlink::CreateFromAddress(m_document.get(), CString(u"http://example.org")));
    ASSERT_NE(nullptr, web);
    EXPECT_EQ(CktHyperlink::kURLKind, web->GetHyperlinkKind());
    EXPECT_EQ(nullptr, CktHyperlink::CreateFromAddress(m_document.get(), CString()));
}

TEST_F(CktHyperlinkCommandsTest, WrittenLinksReadBackAsTheSameKind)
{
    CktTopic* topic = Add(m_central, u"T");
    // The four links are written in turn to the same property, so each write must also replace
    // what the one before it left. A stale absolute flag or quoted path would show up as a wrong
    // kind or address.
    for (const char16_t* url : {u"https://example.org/", u"file:///Docs/a%20b.txt", u"../a.txt",
                                u"tltopic://#xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='X'])"}) {
        std::unique_ptr<CktHyperlink> link = FromURL(url);
        ASSERT_NE(nullptr, link);
        link->WriteToHyperlinkProperty(topic->GetHyperlinkProperty());
        std::unique_ptr<CktHyperlink> back(CktHyperlink::CreateFromHyperlinkProperty(m_document.get(), topic->GetHyperlinkProperty()));
        ASSERT_NE(nullptr, back) << CString(url).GetUTF8();
        EXPECT_EQ(link->GetHyperlinkKind(), back->GetHyperlinkKind());
        EXPECT_EQ(link->GetAddress().GetUTF8(), back->GetAddress().GetUTF8());
    }
    // A file path is stored quoted, with its absolute flag.
    std::unique_ptr<CktHyperlink> file = FromURL(u"file:///Docs/a%20b.txt");
    file->WriteToHyperlinkProperty(topic->GetHyperlinkProperty());
    // The escape is decoded before storing, and the quotes belong to the stored form: the link's
    // own address has none.
    EXPECT_EQ("\"/Docs/a b.txt\"", Url(topic));
    EXPECT_TRUE(topic->GetHyperlinkProperty()->m_absolute.GetValue());
}

TEST_F(CktHyperlinkCommandsTest, InsertAndRemoveAHyperlinkUndoToTheBytes)
{
    CktTopic* topic = Add(m_central, u"T");
    Select({topic});
    CktInsertHyperlinkCommand insert(m_document.get());
    EXPECT_TRUE(insert.HasNoHyperlink());
    insert.SetHyperlink(CktHyperlink::CreateFromURL(m_document.get(), CString(u"https://example.org/")));
    insert.SetCachedName(CString(u"Example"));
    // The link is in place again when this returns, after the undo check; the second command below
    // depends on finding it.
    RunAndCheckUndo(&insert, [&] {
        EXPECT_EQ("https://example.org/", Url(topic));
        EXPECT_EQ("Example", topic->GetHyperlinkProperty()->m_cachedName.GetValue().GetUTF8());
    });

    CktInsertHyperlinkCommand remove(m_document.get());
    EXPECT_FALSE(remove.HasNoHyperlink());
    ASSERT_NE(nullptr, remove.GetHyperlink());
    EXPECT_EQ("Example", remove.GetCachedName().GetUTF8());
    // A null link is the request to remove the present one.
    remove.SetHyperlink(nullptr);
    RunAndCheckUndo(&remove, [&] { EXPECT_EQ("", Url(topic)); });
}

TEST_F(CktHyperlinkCommandsTest, UnchangedCommandOnAMixedSelectionKeepsEveryLink)
{
    CktTopic* linked = Add(m_central, u"Linked");
    CktTopic* plain = Add(m_central, u"Plain");
    Link(linked, u"https://example.org/");
    // The order matters: the topic without a link comes last, and the command shows the state of
    // the last one.
    Select({linked, plain});

    CktInsertHyperlinkCommand command(m_document.get());
    // The state of the last topic.
    EXPECT_TRUE(command.HasNoHyperlink());
    EXPECT_EQ(nullptr, command.GetHyperlink());
    const std::string before = Xml();
    // The command shows "no link", yet running it untouched must not apply that to the selection,
    // or the first topic would lose its link. Run reports false because nothing was changed.
    EXPECT_FALSE(Run(&command));
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_EQ("https://example.org/", Url(linked));
}

TEST_F(CktHyperlinkCommandsTest, HyperlinkCommandCannotRunOnANonTopic)
{
    CktTopic* a = Add(m_central, u"A");
    CktInsertHyperlinkCommand onTopic(m_document.get(), a);
    EXPECT_TRUE(onTopic.CanExecute());
    // The map is a valid object of the document but cannot carry a topic's hyperlink, so the
    // command refuses it before running.
    CktInsertHyperlinkCommand onMap(m_document.get(), m_document->GetMap());
    EXPECT_FALSE(onMap.CanExecute());
}

TEST_F(CktHyperlinkCommandsTest, BookmarkNamesAndEmptyNameRemovesEveryBookmark)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    Select({a, b});
    CktInsertBookmarkCommand set(m_document.get());
    // Topics without a bookmark read as an empty name, the same value that asks for removal
    // further down.
    EXPECT_EQ("", set.GetBookmarkName().GetUTF8());
    set.SetBookmarkName(CString(u"Goal"));
    RunAndCheckUndo(&set, [&] {
        EXPECT_TRUE(set.IsApplied());
        EXPECT_EQ("Goal", a->GetBookmarkProperty()->m_name.GetValue().GetUTF8());
        EXPECT_EQ("Goal", b->GetBookmarkProperty()->m_name.GetValue().GetUTF8());
    });

    CktInsertBookmarkCommand clear(m_document.get());
    EXPECT_EQ("Goal", clear.GetBookmarkName().GetUTF8());
    clear.SetBookmarkName(CString());
    RunAndCheckUndo(&clear, [&] {
        // Removal may drop the whole property or just null its name; either counts as no bookmark.
        EXPECT_TRUE(a->FindBookmarkProperty() == nullptr || a->FindBookmarkProperty()->m_name.IsNull());
        EXPECT_TRUE(b->FindBookmarkProperty() == nullptr || b->FindBookmarkProperty()->m_name.IsNull());
    });
}

}  // namespace
}  // namespace ThoughtLoomTest
