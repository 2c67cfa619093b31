// Tooltip content: the plain text each fill gives, the comment cut, the attachment list and the
// path shortening.
#include "ApplicationTestSupport.h"

#include "CString.h"
#include "CTime.h"
#include "CktComment.h"
#include "CktDateUtilities.h"
#include "CktStringUtilities.h"
#include "CktCommentsProperty.h"
#include "CktBookmarkHyperlink.h"
#include "CktBookmarkProperty.h"
#include "CktId.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"
#include "CktToolTip.h"
#include "CktTopic.h"

#include <CoreFoundation/CFDateFormatter.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace ToolTipTests {

// TakePlainText moves the text out and leaves the tip empty, so each call needs a fresh fill
// before it. The tests below reuse one tip on the strength of this.
std::string Take(CktToolTip& tip)
{
    return tip.TakePlainText().GetUTF8();
}

TEST(CktToolTipTest, PathShortening)
{
    struct Case {
        const char* path;
        const char* separators;
        int leading;
        int trailing;
        const char* shortened;
    } cases[] = {
        {"/Users/a/b/c/d/e/Maps", "\\:/#?=", 3, 2, "/Users/a/../e/Maps"},
        {"/Users/a", "\\:/#?=", 3, 2, "/Users/a"},           // fewer than three separators
        {"/a/b/c/d", "/", 3, 2, "/a/b/c/d"},                 // head reaches the tail
        {"http://x.org/a/b/c/d/e", "\\:/#?=", 3, 2, "http://../d/e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CktToolTip::ShortenPath(CString(c.path), CString(c.separators), c.leading, c.trailing).GetUTF8(), c.shortened)
            << c.path;
}

// The second Take must give an empty string rather than the same text again, and the body must be
// absent, not merely empty.
TEST(CktToolTipTest, TakingTheTextEmptiesTheContent)
{
    CktToolTip tip;
    tip.SetText(CString("Priority 1"));
    EXPECT_EQ(Take(tip), "Priority 1");
    EXPECT_EQ(Take(tip), "");
    EXPECT_FALSE(tip.GetBody().has_value());
}

// The long name keeps its first 37 characters and gets three dots, 40 characters in all, so its
// extension is lost. A blank line parts the heading from the names, and no line break follows the
// last name. The lines are gone once the text has been taken.
TEST(CktToolTipTest, AttachmentListPutsEachNameOnItsOwnLine)
{
    CktToolTip tip;
    tip.SetAttachmentList({CString("Plan.pdf"), CString("A very long attachment file name that goes on and on.txt")});
    EXPECT_EQ(Take(tip), "Attachments:\n\nPlan.pdf\nA very long attachment file name that...");
    EXPECT_TRUE(tip.GetLines().empty());
}

// The limit works between comments, not inside one: a comment that has been started is shown
// whole, and the ones after it give way to three dots.
TEST(CktToolTipTest, CommentsAreCutAfterTheLimitAndTheLastHasNoBlankLine)
{
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktTopic* topic = CentralTopic(document.get());
    const CTime time(2026, 3, 4, 5, 6, 7, -1);
    // The expected headings use the program's own date and time formatting, so the test doesn't
    // depend on one fixed way of writing dates.
    auto heading = [&time](const char* author) {
        return std::string(author) + " " + CktDateUtilities::ShortDateString(time).GetUTF8() + " " +
               CktDateUtilities::ShortTimeString(time).GetUTF8() + "\n";
    };
    CktToolTip tip;
    tip.SetComments(topic);
    // A topic without comments leaves the tip empty, with no heading.
    EXPECT_EQ(Take(tip), "");

    CktCommentsProperty* comments = topic->GetCommentsProperty();
    comments->AddComment(CString("First"), time, CString("Ann"), CString());
    comments->AddComment(CString("Second"), time, CString("Bob"), CString());
    tip.SetComments(topic);
    EXPECT_EQ(Take(tip), heading("Ann") + "First\n\n" + heading("Bob") + "Second");

    const std::string longText(2000, 'x');
    // Index 1 is Bob's comment, as the count starts at 0. Only the text changes, so his heading
    // stays as it was.
    comments->SetCommentTextAt(1, CString(longText.c_str()));
    comments->AddComment(CString("Never shown"), time, CString("Cy"), CString());
    tip.SetComments(topic);
    const std::string cut = Take(tip);
    // All 2000 characters are still there. The dots stand for Cy's comment, of which not even the
    // heading appears.
    EXPECT_EQ(cut, heading("Ann") + "First\n\n" + heading("Bob") + longText + "\n\n...");
}

TEST(CktToolTipTest, FileDetailsShowNameThenCreatedModifiedAndSize)
{
    const CTime created(2025, 1, 2, 3, 4, 5, -1);
    const CTime modified(2026, 5, 6, 7, 8, 9, -1);
    CktToolTip tip;
    // The modified time is passed before the created time, while the text shows them the other way
    // round. Two different dates make a mix-up visible.
    tip.SetFileDetails(CString("Budget.xlsx"), modified, created, 2048);
    const std::string expected = "Budget.xlsx\n\nCreated: " + created.Format(kCFDateFormatterShortStyle).GetUTF8() +
                                 "\nModified: " + modified.Format(kCFDateFormatterShortStyle).GetUTF8() + "\nSize: " +
                                 CktStringUtilities::MakeByteString(2048).GetUTF8();
    EXPECT_EQ(Take(tip), expected);
    // The image size outlives the taking of the text.
    EXPECT_EQ(tip.GetImageSize().width, 20.0f);
}

TEST(CktToolTipTest, HyperlinkDetailsByKindOfLink)
{
    const CTime created(2025, 1, 2, 3, 4, 5, -1);
    const CTime modified(2026, 5, 6, 7, 8, 9, -1);
    const std::string dates = "\nCreated: " + created.Format(kCFDateFormatterShortStyle).GetUTF8() + "\nModified: " +
                              modified.Format(kCFDateFormatterShortStyle).GetUTF8() + "\nSize: " +
                              CktStringUtilities::MakeByteString(2048).GetUTF8();
    // The target keeps pointers to the times, not the times themselves, so these copies must live
    // until the last case has run.
    CTime createdCopy = created, modifiedCopy = modified;
    CktToolTip::HyperlinkTarget existing;
    existing.created = &createdCopy;
    existing.modified = &modifiedCopy;
    existing.size = 2048;
    existing.state = 4;
    // No times and no size are set here, and the folder's expected text has no lines for them.
    CktToolTip::HyperlinkTarget folder;
    folder.state = 3;
    const CktToolTip::HyperlinkTarget unknown;

    struct Case {
        const char* name;
        std::unique_ptr<CktHyperlink> link;
        const char* cachedName;
        const CktToolTip::HyperlinkTarget* target;
        const char* typeIn;
        std::string shown;
    };
    // Topic texts longer than 20 characters are cut: the one with 21 keeps 20 and gets dots, the
    // one with exactly 20 stays whole. The other map's location "/Users/a/b/c/d/e/Maps/" shrinks
    // to the head "/Users/a/" and the tail "/Maps/". The web address is shown with %20 turned into
    // a space, and the type passed in, "PDF", gives way to "Web page". Without a link the passed
    // type is kept.
    Case cases[] = {
        {"an existing file", std::make_unique<CktFilePathHyperlink>(CString(u"/home/ann"), CString(u"/home/ann/Docs/Plan.pdf"), CString()),
         "", &existing, "", "Plan.pdf\n\nLocation: /home/ann/Docs/\nType: PDF file" + dates},
        {"a folder", std::make_unique<CktFilePathHyperlink>(CString(u"/"), CString(u"/home/ann/Docs"), CString()), "", &folder, "",
         "Docs\n\nLocation: /home/ann/\nType: Folder"},
        {"a file without extension", std::make_unique<CktFilePathHyperlink>(CString(u"/"), CString(u"/tmp/README"), CString()), "",
         &unknown, "", "README\n\nLocation: /tmp/\nType: Unknown file"},
        {"a web page", std::make_unique<CktURLHyperlink>(new CktURL(CString(u"https://example.org/a%20b"))), "", &unknown, "PDF",
         "Location: https://example.org/a b\nType: Web page"},
        {"a topic of this map", std::make_unique<CktBookmarkHyperlink>(CString(), CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Goal"))),
         "A topic text of 21 ch", &unknown, "", "Type: Topic in this map\nTopic: A topic text of 21 c...\nBookmark: Goal"},
        {"a topic of another map",
         std::make_unique<CktBookmarkHyperlink>(CString(u"/Users/a/b/c/d/e/Maps/Plan.tlap"), CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Goal"))),
         "Twenty characters!!!", &unknown, "",
         "Plan.tlap\n\nLocation: /Users/a/../Maps/\nType: Topic in another map\nTopic: Twenty characters!!!\nBookmark: Goal"},
        {"no link", nullptr, "", &unknown, "Something", "Type: Something"},
    };
    for (Case& c : cases) {
        CktToolTip tip;
        CString type(c.typeIn);
        // No document is passed, so a topic link has only the cached name to show. The next test
        // passes one.
        tip.SetHyperlinkDetails(c.link.get(), CString(c.cachedName), nullptr, *c.target, type);
        EXPECT_EQ(Take(tip), c.shown) << c.name;
    }
}

// The cached name is the fallback: it appears when the pointer finds no topic in the document, or
// when the link leads into another map.
TEST(CktToolTipTest, ATopicLinkShowsItsTargetsCurrentTextOrElseTheCachedName)
{
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktTopic* target = AddSubTopic(document.get());
    SetText(target, u"Goal for spring");
    target->GetBookmarkProperty()->m_name.SetValue(CString(u"Goal"));
    // A newly made id belongs to no topic of the map, which gives the last case an identity that
    // cannot be found.
    CktId unknown;
    unknown.MakeUnique();
    struct Case {
        const char* name;
        CString pointer;
        const char* shown;
    } cases[] = {
        {"by bookmark", CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Goal")), "Topic: Goal for spring\nBookmark: Goal"},
        {"by identity", CktBookmarkHyperlink::MakeIdentityPointer(CString(target->GetObjectId())), "Topic: Goal for spring"},
        {"a bookmark nobody has", CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Gone")), "Topic: Old name\nBookmark: Gone"},
        {"an identity not in the map", CktBookmarkHyperlink::MakeIdentityPointer(CString(unknown)), "Topic: Old name"},
    };
    const CktToolTip::HyperlinkTarget none;
    for (const Case& c : cases) {
        // An empty path means the link stays within the map that is passed in.
        CktBookmarkHyperlink link(CString(), c.pointer);
        CktToolTip tip;
        CString type;
        tip.SetHyperlinkDetails(&link, CString(u"Old name"), document.get(), none, type);
        EXPECT_EQ(Take(tip), std::string("Type: Topic in this map\n") + c.shown) << c.name;
    }

    // Renamed, the target shows its new text; a link into another map keeps the cached name.
    SetText(target, u"Goal for summer");
    CktBookmarkHyperlink local(CString(), CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Goal")));
    CktToolTip tip;
    CString type;
    tip.SetHyperlinkDetails(&local, CString(u"Old name"), document.get(), none, type);
    EXPECT_EQ(Take(tip), "Type: Topic in this map\nTopic: Goal for summer\nBookmark: Goal");
    // This link uses the same bookmark name as the local one, so only the path can keep it from
    // finding this map's topic.
    CktBookmarkHyperlink other(CString(u"/maps/Other.tlap"), CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Goal")));
    tip.SetHyperlinkDetails(&other, CString(u"Old name"), document.get(), none, type);
    EXPECT_NE(std::string::npos, Take(tip).find("Topic: Old name")) << "the other map's topic is not this map's";
}

}  // namespace ToolTipTests
}  // namespace ThoughtLoomTest
