/*
 * Checks how links are found and rewritten inside a topic's XHTML notes, how relative links are
 * adjusted when the map moves to another folder, and what copying or cutting a topic's link puts
 * on the pasteboard. Notes go in through SetNotes and come back through Notes, while topic links
 * are made with Link and read with Url. The map's path is fixed at /A/Maps/Plan.tlap, so relative
 * addresses count from /A/Maps. An in-memory pasteboard takes the place of the general one during
 * each test.
 */
#include "../Commands/CommandTestFixture.h"

#include "CMemFile.h"
#include "CktCopyHyperlinkCommand.h"
#include "CktCutHyperlinkCommand.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktMemoryPasteboard.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesHyperlinkIterator.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktPasteboard.h"
#include "CktTopic.h"
#include "CktUpdateHyperlinkCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The body goes in unescaped, so callers pass finished markup. Results are compared with a whole
// page, so a change to the wrapper would show up too.
std::string Page(const std::string& body)
{
    return "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>" + body + "</p></body></html>";
}

class CktNotesLinksAndClipboardTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_host.m_path = CString(u"/A/Maps/Plan.tlap");
        CktPasteboard::InstallGeneral(&m_pasteboard);
    }
    void TearDown() override
    {
        // The installed pointer leads to a member of this fixture, so it is taken back before the
        // fixture is destroyed.
        CktPasteboard::InstallGeneral(nullptr);
        CommandTestFixture::TearDown();
    }
    void SetNotes(CktTopic* topic, const std::string& xhtml)
    {
        CMemFile file;
        file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
        // Writing leaves the position at the end of the memory file; without going back, the
        // reader would find no text.
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }
    std::string Notes(CktTopic* topic)
    {
        // A new walker reads the text stored in the topic, so changes still held by another walker
        // do not show here.
        CktNotesIterator walker(topic);
        return walker.GetText();
    }
    using CktNotesIterator = CktNotesHyperlinkIterator;
    // Goes through the insert command, so Url later gives the stored form, not always the address
    // passed in: x y.txt comes back in double quotes.
    void Link(CktTopic* topic, const char16_t* address, const char16_t* name = u"")
    {
        CktInsertHyperlinkCommand insert(m_document.get(), topic);
        insert.SetHyperlink(CktHyperlink::CreateFromAddress(m_document.get(), CString(address)));
        insert.SetCachedName(CString(name));
        Run(&insert);
    }
    std::string Url(CktTopic* topic)
    {
        // A topic without a link property and one whose address is null both give an empty string,
        // which the cut test relies on.
        CktHyperlinkProperty* property = topic->FindHyperlinkProperty();
        return property != nullptr && !property->m_url.IsNull() ? property->m_url.GetValue().GetUTF8() : std::string();
    }
    std::string Flavour(const std::string& type)
    {
        std::vector<unsigned char> data;
        m_pasteboard.ReadData(type, data);
        return std::string(data.begin(), data.end());
    }
    std::string UrlFlavour()
    {
        std::vector<unsigned char> data;
        m_pasteboard.ReadData(CktDataSource::UrlWName, data);
        std::u16string units;
        // Each unit is two bytes, low byte first: 0x41 0x00 becomes "A". The bound i + 1 leaves
        // out an odd byte at the end instead of reading past the data.
        for (size_t i = 0; i + 1 < data.size(); i += 2)
            units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        while (!units.empty() && units.back() == u'\0')
            units.pop_back();
        return CString(units.c_str()).GetUTF8();
    }
    // Tells the command where the map is going. The host's path is not touched, so the old folder
    // remains /A/Maps for a second call.
    void Rebase(const char16_t* newFolder)
    {
        CktUpdateHyperlinkCommand command(m_document.get());
        command.m_rebase = true;
        command.m_newFolder = CString(newFolder);
        Run(&command);
    }

    CktMemoryPasteboard m_pasteboard;
};

TEST_F(CktNotesLinksAndClipboardTest, WalkerReadsAnchorsAndPictures)
{
    CktTopic* topic = Add(m_central, u"T");
    SetNotes(topic, Page("<abbr title=\"x\">A</abbr> <a name=\"n0\">no link</a> "
                         "<a target=\"_blank\" href=\"docs/a.txt\" name=\"one\">1</a> <a href='single'>2</a> "
                         "<a data-href=\"no\" href=\"b.txt\">3</a> <img alt=\"none\"/> <img src=\"tlnotes://0.png\"/> "
                         "<img src=\"pics/p.png\"/>"));
    CktNotesHyperlinkIterator walker(topic);
    // Looking ahead must not use up an anchor: the loop below still gets the first one.
    EXPECT_FALSE(walker.HasNoMoreAnchors());
    CString href;
    CString target;
    CString name;
    std::vector<std::string> anchors;
    // The same strings are passed in each round, so attributes an anchor lacks must be emptied.
    // Otherwise the second link would carry over "_blank" and "one" from the first.
    while (walker.NextAnchor(href, target, name))
        anchors.push_back(href.GetUTF8() + "|" + target.GetUTF8() + "|" + name.GetUTF8());
    // Without a double-quoted "href" an anchor is no link; "<abbr" is no anchor.
    const std::vector<std::string> expected = {"docs/a.txt|_blank|one", "b.txt||"};
    EXPECT_EQ(expected, anchors);
    EXPECT_TRUE(walker.HasNoMoreAnchors());

    EXPECT_FALSE(walker.HasNoMoreImages());
    EXPECT_EQ("pics/p.png", walker.NextImageSource().GetUTF8());
    EXPECT_TRUE(walker.HasNoMoreImages());
    EXPECT_EQ("", walker.NextImageSource().GetUTF8());
    // Reading alone must not mark the notes as changed.
    EXPECT_FALSE(walker.IsModified());

    // A topic that was never given notes has to work as well and simply offers nothing.
    CktTopic* empty = Add(m_central, u"E");
    CktNotesHyperlinkIterator none(empty);
    EXPECT_TRUE(none.HasNoMoreAnchors());
    EXPECT_TRUE(none.HasNoMoreImages());
}

// Only the attribute's value changes, and the changed text is stored when the walker moves on.
TEST_F(CktNotesLinksAndClipboardTest, WalkerReplacesOnlyTheValue)
{
    CktTopic* first = Add(m_central, u"First");
    CktTopic* second = Add(m_central, u"Second");
    // The same text stands in the address, the title and the visible words, so a replacement
    // across the whole text would be noticed.
    SetNotes(first, Page("<a href=\"x.txt\" title=\"x.txt\">x.txt</a> <img src=\"x.png\" alt=\"x.png\"/>"));
    SetNotes(second, Page("<a href=\"y.txt\">y</a>"));
    {
        // The block ends the walker's life before the checks. No SetTopic follows the change to
        // the second topic, so that change has to be stored by the time the walker is gone.
        CktNotesHyperlinkIterator walker(first);
        CString href;
        CString target;
        CString name;
        ASSERT_TRUE(walker.NextAnchor(href, target, name));
        // The new address is three characters longer, which shifts the rest of the text; the
        // walker must still find the picture after it.
        walker.WriteAnchor(CString(u"../x.txt"), target, name);
        ASSERT_EQ("x.png", walker.NextImageSource().GetUTF8());
        walker.ReplaceImageSource(CString(u"../x.png"));
        walker.SetTopic(second);
        ASSERT_TRUE(walker.NextAnchor(href, target, name));
        walker.WriteAnchor(CString(u"../y.txt"), target, name);
    }
    EXPECT_EQ(Page("<a href=\"../x.txt\" title=\"x.txt\">x.txt</a> <img src=\"../x.png\" alt=\"x.png\"/>"), Notes(first));
    EXPECT_EQ(Page("<a href=\"../y.txt\">y</a>"), Notes(second));
}

TEST_F(CktNotesLinksAndClipboardTest, MovingTheMapRebasesRelativeLinksOnly)
{
    const char* pointer = "xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'])";
    struct Case {
        const char16_t* address;
        const char* before;
        const char* after;
    };
    // The linked files stay put while the map goes from /A/Maps to /A/Other. "x y.txt" meant
    // /A/Maps/x y.txt and becomes ../Maps/x y.txt, while ../Docs/x.txt leads to /A/Docs/x.txt from
    // either folder and keeps its text. File addresses are stored in double quotes, web addresses
    // without.
    const Case cases[] = {
        {u"../Docs/x.txt", "\"../Docs/x.txt\"", "\"../Docs/x.txt\""},
        {u"x y.txt", "\"x y.txt\"", "\"../Maps/x y.txt\""},
        {u"50% off.txt", "\"50% off.txt\"", "\"../Maps/50% off.txt\""},
        {u"/B/abs.txt", "\"/B/abs.txt\"", "\"/B/abs.txt\""},
        {u"https://example.org/x", "https://example.org/x", "https://example.org/x"},
    };
    std::vector<CktTopic*> topics;
    for (const Case& c : cases) {
        topics.push_back(Add(m_central, u"T"));
        Link(topics.back(), c.address);
        EXPECT_EQ(c.before, Url(topics.back()));
    }
    CktTopic* notes = Add(m_central, u"N");
    // Notes hold addresses in URL form, so %20 must stay escaped and the part after "#" must
    // survive the new path. The tltopic link names no file and leads into this map, so moving the
    // map does not affect it.
    SetNotes(notes, Page(std::string("<a href=\"x%20y.txt#part\">1</a> <a href=\"/abs/z.txt\">2</a> ") +
                         "<a href=\"tltopic://#" + pointer + "\">3</a> <a href=\"Other.tlap#" + pointer +
                         "\">4</a> <img src=\"tlnotes://0.png\"/> <img src=\"pic.png\"/>"));
    Rebase(u"/A/Other");
    for (size_t i = 0; i < topics.size(); ++i)
        EXPECT_EQ(cases[i].after, Url(topics[i])) << i;
    EXPECT_EQ(Page(std::string("<a href=\"../Maps/x%20y.txt#part\">1</a> <a href=\"/abs/z.txt\">2</a> ") +
                   "<a href=\"tltopic://#" + pointer + "\">3</a> <a href=\"../Maps/Other.tlap#" + pointer +
                   "\">4</a> <img src=\"tlnotes://0.png\"/> <img src=\"../Maps/pic.png\"/>"),
              Notes(notes));
    // Undo puts links and notes back.
    Undo();
    EXPECT_EQ(cases[1].before, Url(topics[1]));
    EXPECT_NE(std::string::npos, Notes(notes).find("href=\"x%20y.txt#part\""));

    // The same folder in other letters changes nothing.
    const size_t undo = UndoCount();
    Rebase(u"/a/maps");
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(CktNotesLinksAndClipboardTest, CopyAndCutPutTheURLFormOnTheClipboard)
{
    CktTopic* plain = Add(m_central, u"Plain");
    CktTopic* linked = Add(m_central, u"Linked");
    Link(linked, u"../Docs/a b.txt", u"Report");
    Select({plain});
    EXPECT_FALSE(CktCopyHyperlinkCommand(m_document.get()).CanExecute());
    EXPECT_FALSE(CktCutHyperlinkCommand(m_document.get()).CanExecute());

    Select({linked});
    CktCopyHyperlinkCommand copy(m_document.get());
    ASSERT_TRUE(copy.CanExecute());
    // As with saving an attachment, false is no sign of failure: the pasteboard is filled all the
    // same.
    EXPECT_FALSE(Run(&copy));
    // The URL form escapes the space but stays relative to the map's folder.
    EXPECT_EQ("../Docs/a%20b.txt", UrlFlavour());
    EXPECT_EQ("Report", Flavour(CktPasteboard::TypeString));

    // Without a cached name only the URL goes; the cut removes the link in one undo step.
    CktTopic* web = Add(m_central, u"Web");
    // The address is already escaped, and %26 must not be escaped a second time into %2526.
    Link(web, u"https://example.org/a%26b");
    Select({web});
    CktCutHyperlinkCommand cut(m_document.get());
    ASSERT_TRUE(cut.CanExecute());
    RunAndCheckUndo(&cut, [&] { EXPECT_EQ("", Url(web)); });
    EXPECT_EQ("https://example.org/a%26b", UrlFlavour());
    std::vector<unsigned char> text;
    // Either a missing text type or an empty one will do, but "Report" from the copy before must
    // be gone.
    EXPECT_FALSE(m_pasteboard.ReadData(CktPasteboard::TypeString, text) && !text.empty());
}

}  // namespace
}  // namespace ThoughtLoomTest
