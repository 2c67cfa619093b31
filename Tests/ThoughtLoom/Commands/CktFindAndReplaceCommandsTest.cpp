/*
 * Tests the find, replace, replace-all and quick-find commands, together with the text matcher,
 * the notes text and the notes manager they work with. The fixture builds one small map, and its
 * helpers run finds and turn each match into a short string, so a whole search can be compared
 * with one literal. Progress from one find to the next lives in a state object of the document,
 * not in the command. A test therefore resets that state and selects a start topic before it
 * searches. Replacing is checked through the resulting texts, the replaced count and the undo
 * entries. The later tests put a stand-alone notes editor in place, measure the heap and look at
 * the font runs.
 */
#include "CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CMemFile.h"
#include "CString.h"
#include "CktAppDataModelUtilities.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapseCommand.h"
#include "CktCommentsProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktTextLabelsProperty.h"
#include "CTime.h"
#include "CktDocument.h"
#include "CktFindCommand.h"
#include "CktFindCommandState.h"
#include "CktFindInTopicsCommand.h"
#include "CktFindInTopicsCommandState.h"
#include "CktCommandStateManager.h"
#include "CktFindTextMatcher.h"
#include "CktMapViewController.h"
#include "CktHyperlink.h"
#include "CktInlineEditor.h"
#include "CktNotesManager.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktRemoveTopicCommand.h"
#include "CktFontRange.h"
#include "CktReplaceAllCommand.h"
#include "CktReplaceCommand.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicNotesText.h"
#include "CktViewCache.h"

#include "TlAddressChecker.h"

#include <CoreFoundation/CFString.h>

#if TL_UNDER_ADDRESS_CHECKER
// From the address checker's run-time; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

// The map has a central topic "Map" with the branches "apple pie" (holding "pineapple"), "Apple
// and APPLE" and "banana", plus the floating topic "apple float". A search for "apple" that
// ignores case thus has five matches in the topic texts: 1 + 1 + 2 + 0 + 1. Most expected strings
// and counts below rest on these texts and on the order in which they are added, so changing
// either changes them.
class CktFindAndReplaceTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses m_central.
        CommandTestFixture::SetUp();
        m_central->GetTextProperty()->SetPlainText(CString(u"Map"));
        m_a = Add(m_central, u"apple pie");
        m_a1 = Add(m_a, u"pineapple");
        m_b = Add(m_central, u"Apple and APPLE");
        m_c = Add(m_central, u"banana");
        m_f = m_central->AddFloatingTopic(nullptr);
        m_f->GetTextProperty()->SetPlainText(CString(u"apple float"));
    }

    // The body is raw XHTML, so a caller must escape characters such as "&" itself. It is wrapped
    // into a complete document and read back through a memory file.
    static void GiveNotes(CktTopic* topic, const char* body)
    {
        const std::string xhtml = std::string("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>") + body + "</body></html>";
        CMemFile file;
        file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
        // Writing leaves the file position at the end, so it goes back to the start before the
        // reader takes over.
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }

    static std::string Notes(CktTopic* topic) { return Utf8(CktTopicNotesText(topic).GetPlainText()); }

    // As the tests use them, flag 1 matches case, 2 asks for whole words and 4 searches forward,
    // so flags of 0 mean backward. Mask 1 is the topic text, 2 the hyperlink, 4 the notes and 8
    // the resources; 16 and 64 together bring in comments and text markers. Scope 0 is the whole
    // map, 1 the main tree and 2 the branch of the selected topic.
    static CktFindAndReplaceQuery Query(const char16_t* find, uint32_t flags = 0, uint32_t mask = 1, int32_t scope = 0)
    {
        CktFindAndReplaceQuery query;
        query.SetFindText(CString(find));
        query.SetFlags(flags);
        query.SetSearchInMask(mask);
        query.SetScope(scope);
        return query;
    }

    void Collapse(CktTopic* topic)
    {
        CktCollapseCommand collapse(m_document.get(), topic);
        collapse.SetCollapsed(true);
        Run(&collapse);
    }

    // The 4 makes this a forward search, so its results compare directly with those of Query with
    // the same flag.
    static CktFindAndReplaceQuery VisibleOnly(const char16_t* find)
    {
        CktFindAndReplaceQuery query = Query(find, 4);
        query.SetVisibleTopicsOnly(1);
        return query;
    }

    // One find; "text:part@start" of the match, or "-" (then the find state is reset as the
    // window does after a beep).
    std::string FindOnce(const CktFindAndReplaceQuery& query)
    {
        // A new command for every call shows that the continuation comes from the document's find
        // state, since nothing is carried over in the command.
        CktFindCommand find(m_document.get());
        find.SetQuery(query);
        Run(&find);
        if (find.GetFoundTopic() == nullptr) {
            CktFindCommand::ResetFindState(m_document.get());
            return "-";
        }
        // The part number tells where the match lies: 1 topic text, 4 notes, 8 hyperlink, 22
        // resources, 50 text marker, 100 comment. The start is a real offset for topic text and
        // notes. A hyperlink or comment match gives 0 wherever it lies: "a kiwi comment" is
        // reported as 100@0 although the word begins at 2.
        return Text(find.GetFoundTopic()) + ":" + std::to_string(find.GetPart()) + "@" + std::to_string(find.GetMatchStart());
    }

    // Finds from the selected topic until nothing more is found (at most 20 times).
    std::string Sequence(const CktFindAndReplaceQuery& query, CktTopic* from)
    {
        // Both steps are needed: without the reset the search would go on from an earlier match,
        // and without the selection it would not start at the wanted topic.
        CktFindCommand::ResetFindState(m_document.get());
        Select({from});
        std::string out;
        // The limit ends the loop if a search keeps going round. The result then lacks the closing
        // "-", so the comparison fails instead of the test hanging.
        for (int step = 0; step < 20; ++step) {
            const std::string found = FindOnce(query);
            out += (out.empty() ? "" : " ") + found;
            if (found == "-")
                break;
        }
        return out;
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_c = nullptr;
    CktTopic* m_f = nullptr;
    // Used by the quick-find test alone, which passes its address to ShowInMapView.
    CktRecordingHostView m_host;
};

TEST_F(CktFindAndReplaceTest, TheMatcherKeepsPositionsOfTheSearchedText)
{
    // A start of -1 in the results means no match, and end is exclusive. A from of -1 in a
    // backward search means the end of the text.
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool matchCase;
        bool wholeWords;
        int32_t from;
        bool backwards;
        int32_t start;
        int32_t end;
    };
    const Case cases[] = {
        {u"Apple apple", u"APPLE", false, false, 0, false, 0, 5},
        {u"Apple apple", u"apple", true, false, 0, false, 6, 11},
        {u"Apple apple", u"apple", false, false, 1, false, 6, 11},
        {u"pineapple apple", u"apple", false, true, 0, false, 10, 15},
        {u"apple, (apple)", u"apple", false, true, 1, false, 8, 13},
        {u"\u0130x x", u"X", false, false, 0, false, 1, 2},
        {u"stra\u00DFe x", u"X", false, false, 0, false, 7, 8},
        {u"apple apple", u"apple", false, false, -1, true, 6, 11},
        {u"apple apple", u"apple", false, false, 6, true, 0, 5},
        {u"apple pineapple", u"apple", false, true, -1, true, 0, 5},
        {u"apple", u"apple", false, false, 4, true, -1, -1},
        {u"", u"apple", false, false, 0, false, -1, -1},
    };
    for (const Case& c : cases) {
        const CktTextMatch match = CktFindTextMatcher::Find(CString(c.text), CString(c.pattern), c.matchCase, c.wholeWords, c.from, c.backwards);
        EXPECT_EQ(c.start, match.start) << Utf8(CString(c.text)) << " / " << Utf8(CString(c.pattern));
        EXPECT_EQ(c.end, match.end) << Utf8(CString(c.text)) << " / " << Utf8(CString(c.pattern));
    }
}

TEST_F(CktFindAndReplaceTest, FindWalksTheMapInEitherDirection)
{
    // The plain text is "Apple notes\napple\n", with a newline for each paragraph. That gives the
    // notes offsets below: "Apple" at 0, "notes" at 6 and the second "apple" at 12. The bold tags
    // do not count.
    GiveNotes(m_a, "<p>Apple <b>notes</b></p><p>apple</p>");
    struct Case {
        const char* name;
        CktFindAndReplaceQuery query;
        CktTopic* from;
        const char* expected;
    };
    // The start topic's own text is searched first in both directions. Backward also reverses the
    // parts within a topic: for "apple pie" the notes matches at 12 and 0 come before the topic
    // text. A search from the main tree leaves the floating topic to the end, even after wrapping,
    // while a start in the floating topic finds that one first.
    const Case cases[] = {
        {"forward from the central topic", Query(u"apple", 4), m_central,
         "apple pie:1@0 pineapple:1@4 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -"},
        {"match case", Query(u"apple", 4 | 1), m_central, "apple pie:1@0 pineapple:1@4 apple float:1@0 -"},
        {"whole words", Query(u"apple", 4 | 2), m_central, "apple pie:1@0 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -"},
        {"notes after the topic text", Query(u"apple", 4, 1 | 4), m_central,
         "apple pie:1@0 apple pie:4@0 apple pie:4@12 pineapple:1@4 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -"},
        {"notes only", Query(u"NOTES", 4, 4), m_central, "apple pie:4@6 -"},
        {"from a sub-topic the map wraps, floating trees last", Query(u"apple", 4), m_b,
         "Apple and APPLE:1@0 Apple and APPLE:1@10 apple pie:1@0 pineapple:1@4 apple float:1@0 -"},
        {"from a floating topic", Query(u"apple", 4), m_f,
         "apple float:1@0 apple pie:1@0 pineapple:1@4 Apple and APPLE:1@0 Apple and APPLE:1@10 -"},
        {"main tree only", Query(u"apple", 4, 1, 1), m_b, "Apple and APPLE:1@0 Apple and APPLE:1@10 apple pie:1@0 pineapple:1@4 -"},
        {"branch", Query(u"apple", 4, 1, 2), m_a, "apple pie:1@0 pineapple:1@4 -"},
        {"backward", Query(u"apple", 0), m_central,
         "apple float:1@0 Apple and APPLE:1@10 Apple and APPLE:1@0 pineapple:1@4 apple pie:1@0 -"},
        {"backward with notes", Query(u"apple", 0, 1 | 4), m_b,
         "Apple and APPLE:1@10 Apple and APPLE:1@0 pineapple:1@4 apple pie:4@12 apple pie:4@0 apple pie:1@0 apple float:1@0 -"},
        {"backward in a branch", Query(u"apple", 0, 1, 2), m_a, "apple pie:1@0 pineapple:1@4 -"},
        {"nothing", Query(u"cherry", 4, 1 | 4), m_central, "-"},
    };
    // Taken before the loop so that one comparison covers all the cases, including those that wrap
    // round the map.
    const size_t undoCount = UndoCount();
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Sequence(c.query, c.from)) << c.name;
    EXPECT_EQ(undoCount, UndoCount()) << "finding adds no undo entry";
}

TEST_F(CktFindAndReplaceTest, FindSearchesTheOtherTextsOnceEach)
{
    // "banana" itself does not contain the pattern, so the matches on this topic can come only
    // from its hyperlink, resources and notes.
    CktInsertHyperlinkCommand link(m_document.get(), m_c);
    link.SetHyperlink(CktHyperlink::CreateFromURL(m_document.get(), CString(u"http://apple.example/")));
    Run(&link);
    m_c->GetTaskProperty()->m_resources.SetValue(CString(u"Apple team"));
    GiveNotes(m_c, "<p>apple</p>");
    // A hyperlink match goes on in the notes; a resources match finishes the topic.
    EXPECT_EQ("banana:8@0 banana:4@0 -", Sequence(Query(u"apple", 4, 2 | 4), m_c));
    // With resources in the mask they are met first, and that match closes the topic. The
    // hyperlink and the notes, both found by the search before, therefore no longer appear. Scope
    // 2 keeps the search to this topic's branch.
    EXPECT_EQ("banana:22@0 -", Sequence(Query(u"apple", 4, 2 | 4 | 8, 2), m_c));
}

// Callouts of topics and of relationships and the summary topics of boundaries are searched in
// map order; comments and text markers are searched (each finishes its topic) but never replaced.
TEST_F(CktFindAndReplaceTest, CalloutsSummariesCommentsAndTextMarkersAreSearched)
{
    // AddFloatingTopic on a topic makes a callout, and on a relationship, as for the label below,
    // a callout of that relationship.
    CktTopic* callout = m_a->AddFloatingTopic(nullptr);
    callout->GetTextProperty()->SetPlainText(CString(u"kiwi callout"));
    CktTopic* summary = m_c->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr);
    summary->GetTextProperty()->SetPlainText(CString(u"kiwi summary"));
    CktTopic* label = m_document->GetMap()->AddRelationship(m_a, m_b, nullptr)->AddFloatingTopic(nullptr);
    label->GetTextProperty()->SetPlainText(CString(u"kiwi label"));
    m_b->GetCommentsProperty()->AddComment(CString(u"a kiwi comment"), CTime(2026, 3, 4, 12, 0, 0, -1), CString(u"Ann"), CString());
    m_c->GetTextLabelsProperty()->AddTextLabel(CString(u"Kiwi"), false, 0);
    const std::string walked = Sequence(Query(u"kiwi", 4, 1 | 16 | 64), m_central);
    for (const char* found : {"kiwi callout:1@0", "kiwi summary:1@0", "kiwi label:1@0", "Apple and APPLE:100@0", "banana:50@0"})
        EXPECT_NE(std::string::npos, walked.find(found)) << found << " in " << walked;
    // None of the texts contains a colon, so each colon stands for one match. Five of them, with
    // the five strings found above, prove that nothing was reported twice.
    EXPECT_EQ(5, std::count(walked.begin(), walked.end(), ':')) << walked;

    // The same mask as in the search is used on purpose: comments and text markers are asked for
    // and still have to stay as they were.
    CktFindAndReplaceQuery query = Query(u"kiwi", 4, 1 | 16 | 64);
    query.SetReplacement(CString(u"fig"));
    CktReplaceAllCommand all(m_document.get());
    all.SetQuery(query);
    Select({m_central});
    Run(&all);
    EXPECT_EQ("fig callout", Text(callout));
    EXPECT_EQ("fig summary", Text(summary));
    EXPECT_EQ("fig label", Text(label));
    EXPECT_EQ("a kiwi comment", Utf8(CktAppDataModelUtilities::GetCommentsPlainText(m_b)));
    EXPECT_EQ("Kiwi", Labels(m_c));
}

TEST_F(CktFindAndReplaceTest, AfterGoingRoundTheMatchesBeforeTheStartAreFound)
{
    // The search begins inside the start topic's text, at 12.
    Select({m_b});
    CktFindCommand::ResetFindState(m_document.get());
    CktFindCommandState* state = CktFindCommandState::Get(m_document.get());
    // In "Apple and APPLE" the matches cover 0 to 5 and 10 to 15, so 12 lies inside the second
    // one. Neither can be found going forward from there. Both must turn up once the search has
    // wrapped, including the second, which reaches past 12.
    state->Reset(12, 12);
    std::string out;
    for (int step = 0; step < 8; ++step) {
        CktFindCommand find(m_document.get());
        find.SetQuery(Query(u"apple", 4));
        ASSERT_TRUE(find.CanExecute());
        // The search is called directly instead of running the command. It still moves the shared
        // state on, otherwise each new command would return the same match.
        CktTopic* topic = find.FindNextMatch();
        if (topic == nullptr)
            break;
        out += Text(topic) + "@" + std::to_string(find.GetMatchStart()) + " ";
    }
    // From the main tree: the rest of the map, the start topic up to where the search began, then
    // the floating trees.
    EXPECT_EQ("apple pie@0 pineapple@4 Apple and APPLE@0 Apple and APPLE@10 apple float@0 ", out);
}

TEST_F(CktFindAndReplaceTest, CollapsedBranchesAndDeletedMatches)
{
    Collapse(m_a);
    // The search of visible topics must come before the plain one, because finding "pineapple" in
    // the plain search expands the branch and would make it visible.
    EXPECT_EQ("-", Sequence(VisibleOnly(u"pineapple"), m_central));
    EXPECT_EQ("pineapple:1@0 -", Sequence(Query(u"pineapple", 4), m_central));
    EXPECT_FALSE(m_controller->IsTopicCollapsedInView(m_a)) << "the match's ancestors are expanded";

    // A deleted match ends the continuation: the next find starts from the selection again.
    Select({m_central});
    CktFindCommand::ResetFindState(m_document.get());
    EXPECT_EQ("apple pie:1@0", FindOnce(Query(u"apple", 4)));
    // The id is read while the topic is still in the map, so that the lookup after the removal can
    // show it is gone.
    const CktId id = m_a->GetObjectId();
    Select({m_a});
    CktRemoveTopicCommand remove(m_document.get(), true);
    Run(&remove);
    EXPECT_EQ(nullptr, FindTopic(id));
    EXPECT_FALSE(CktFindCommandState::Get(m_document.get())->IsValid());
    Select({m_central});
    // "apple pie" is no longer there, so from the central topic the first match is now
    // "pineapple", with "apple" at 4.
    EXPECT_EQ("pineapple:1@4", FindOnce(Query(u"apple", 4))) << "removing a topic keeps its sub-topics";
}

// The finds of a map that stays as it is walk it once; a topic added or a branch collapsed makes
// the next find walk it again and meet what changed.
TEST_F(CktFindAndReplaceTest, FindsWalkTheMapAgainOnlyWhenWhatItShowsChanged)
{
    // Held by reference, so each later look at kept.main sees what the latest find left there.
    const CktViewCache::SktKeptFindOrder& kept = m_document->GetActiveView()->GetViewCache()->GetKeptFindOrder();
    const std::string all = "apple pie:1@0 pineapple:1@4 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -";
    EXPECT_EQ(all, Sequence(Query(u"apple", 4), m_central));
    // The address of the kept vector serves as its identity: the same address after another find
    // means the order was reused, a different one that it was built again.
    const std::vector<CktTopic*>* walked = kept.main.get();
    ASSERT_NE(nullptr, walked);
    // Starting at "apple pie" instead of the central topic gives the same list, as the central
    // topic has no match. The kept order must therefore serve searches from different start
    // topics.
    EXPECT_EQ(all, Sequence(Query(u"apple", 4), m_a));
    EXPECT_EQ(walked, kept.main.get()) << "the unchanged map was walked again";

    Add(m_c, u"apple tart");
    // The search starts at "banana", so its new sub-topic comes first; then the map wraps to
    // "apple pie", and the floating topic stays last.
    EXPECT_EQ("apple tart:1@0 apple pie:1@0 pineapple:1@4 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -",
              Sequence(Query(u"apple", 4), m_c));
    EXPECT_NE(walked, kept.main.get());

    Collapse(m_a);
    EXPECT_EQ("-", Sequence(VisibleOnly(u"pineapple"), m_central));
    EXPECT_EQ("pineapple:1@0 -", Sequence(Query(u"pineapple", 4), m_central));
}

// A find that ignores collapsing keeps its order through collapses and expansions: the map is
// not walked again, and the order still holds the collapsed branch with its callout and the
// floating topics. A find of the shown topics only walks it again.
TEST_F(CktFindAndReplaceTest, CollapsingKeepsTheOrderOfFindsThatIgnoreIt)
{
    // The callout hangs on "pineapple", so it is hidden when either "apple pie" or "pineapple" is
    // collapsed.
    CktTopic* callout = m_a1->AddFloatingTopic(nullptr);
    callout->GetTextProperty()->SetPlainText(CString(u"apple callout"));
    const CktViewCache::SktKeptFindOrder& kept = m_document->GetActiveView()->GetViewCache()->GetKeptFindOrder();
    const std::string all
        = "apple pie:1@0 pineapple:1@4 apple callout:1@0 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -";
    EXPECT_EQ(all, Sequence(Query(u"apple", 4), m_central));
    const std::vector<CktTopic*>* walked = kept.main.get();
    ASSERT_NE(nullptr, walked);
    // Finding a match expands the topics above it, so every pass ends with the branch open again.
    // That is why "apple pie" can be collapsed a second time in the third pass, and the check
    // inside the loop confirms that each collapse took effect before the search.
    for (CktTopic* branch : {m_a, m_a1, m_a}) {
        Collapse(branch);
        ASSERT_TRUE(m_controller->IsTopicCollapsedInView(branch));
        EXPECT_EQ(all, Sequence(Query(u"apple", 4), m_central));
        EXPECT_EQ(walked, kept.main.get()) << "a collapse made the find walk the map again";
    }

    // Collapsed once more for the search of visible topics. "pineapple" and its callout drop out
    // while "apple pie", the collapsed topic itself, is still shown and found.
    Collapse(m_a);
    EXPECT_EQ("apple pie:1@0 Apple and APPLE:1@0 Apple and APPLE:1@10 apple float:1@0 -", Sequence(VisibleOnly(u"apple"), m_central));
    EXPECT_NE(walked, kept.main.get());
}

TEST_F(CktFindAndReplaceTest, ReplaceChangesTheShownMatchAndFindsTheNext)
{
    Select({m_central});
    CktFindCommand::ResetFindState(m_document.get());
    CktFindAndReplaceQuery query = Query(u"apple", 4);
    // This find leaves the match in the document's state, and the replace command below works on
    // that match. Without it there would be nothing to replace.
    EXPECT_EQ("apple pie:1@0", FindOnce(query));
    query.SetReplacement(CString());
    CktReplaceCommand replace(m_document.get());
    replace.SetQuery(query);
    ASSERT_TRUE(replace.CanExecute());
    RunAndCheckUndo(&replace, [&] {
        // Only the five characters of the match go; the space after "apple" stays at the front.
        EXPECT_EQ(" pie", Text(m_a)) << "an empty replacement deletes the match";
        EXPECT_EQ(m_a1, replace.GetFoundTopic()) << "the next match is shown";
    });

    // A read-only or handwritten match is not offered for replacing.
    Undo();
    Select({m_central});
    CktFindCommand::ResetFindState(m_document.get());
    EXPECT_EQ("apple pie:1@0", FindOnce(query));
    // The topic becomes read-only after its match was found, so CanExecute has to look at the
    // topic as it is now and not just at the remembered match.
    m_a->GetTextProperty()->SetReadOnly(true);
    CktReplaceCommand readOnly(m_document.get());
    readOnly.SetQuery(query);
    EXPECT_FALSE(readOnly.CanExecute());
}

TEST_F(CktFindAndReplaceTest, ReplaceAllIsOneUndoStepOverEveryPart)
{
    CktInsertHyperlinkCommand link(m_document.get(), m_c);
    link.SetHyperlink(CktHyperlink::CreateFromURL(m_document.get(), CString(u"http://apple.example/apple")));
    Run(&link);
    m_c->GetTaskProperty()->m_resources.SetValue(CString(u"Apple, Bob"));
    GiveNotes(m_a, "<p>An <b>apple</b> &amp; apple</p>");
    // The start is in the middle of the map, but scope 0 means the topics before it have to change
    // too.
    Select({m_b});
    CktFindAndReplaceQuery query = Query(u"apple", 0, 1 | 2 | 4 | 8);
    query.SetReplacement(CString(u"Pear"));
    CktReplaceAllCommand all(m_document.get());
    all.SetQuery(query);
    const size_t undoBefore = UndoCount();
    RunAndCheckUndo(&all, [&] {
        EXPECT_EQ("Pear pie", Text(m_a));
        // The replacement is inserted as given, with no change of case to suit the surrounding
        // word or the text it replaces.
        EXPECT_EQ("pinePear", Text(m_a1));
        EXPECT_EQ("Pear and Pear", Text(m_b));
        EXPECT_EQ("Pear float", Text(m_f));
        EXPECT_EQ("An Pear & Pear\n", Notes(m_a));
        EXPECT_EQ("Pear, Bob", Utf8(m_c->GetTaskProperty()->m_resources.GetValue()));
        EXPECT_EQ("http://Pear.example/Pear", Utf8(CktFindCommand::GetHyperlinkAddress(m_document.get(), m_c)));
        // Five in the topic texts, two in the notes of "apple pie", one in the resources and two
        // in the hyperlink address: 5 + 2 + 1 + 2 = 10.
        EXPECT_EQ(10, all.GetReplacedCount());
    });
    EXPECT_EQ(undoBefore + 1, UndoCount());
}

TEST_F(CktFindAndReplaceTest, ReplaceAllChangesTheNotesOfEachTopicAlone)
{
    // Long notes, then none, shorter ones, none again and a floating topic's: nothing of one
    // topic's notes may reach the next.
    GiveNotes(m_a, "<p>Apple one, apple two, <i>apple</i> three and a long tail of other words</p><p>apple</p>");
    GiveNotes(m_b, "<p>an apple</p>");
    GiveNotes(m_f, "<ul><li>x</li><li>APPLE &lt;y&gt;</li></ul>");
    Select({m_central});
    // The mask holds the notes alone, so topic texts that also contain "apple" must stay
    // unchanged, as the check of "apple pie" below shows.
    CktFindAndReplaceQuery query = Query(u"apple", 0, 4);
    query.SetReplacement(CString(u"Pear"));
    CktReplaceAllCommand all(m_document.get());
    all.SetQuery(query);
    RunAndCheckUndo(&all, [&] {
        EXPECT_EQ("Pear one, Pear two, Pear three and a long tail of other words\nPear\n", Notes(m_a));
        EXPECT_EQ("", Notes(m_a1));
        EXPECT_EQ("an Pear\n", Notes(m_b));
        EXPECT_EQ("", Notes(m_c));
        // The angle brackets are escaped in the markup and appear as plain characters here, so the
        // replacement has left the escaped text beside it intact.
        EXPECT_EQ("x\nPear <y>\n", Notes(m_f));
        EXPECT_EQ("apple pie", Text(m_a));
        // Four in the first topic (three in one paragraph, one in the next), one in the second
        // branch and one in the floating topic.
        EXPECT_EQ(6, all.GetReplacedCount());
    });
}

TEST_F(CktFindAndReplaceTest, ReplaceAllCases)
{
    struct Case {
        const char16_t* text;
        const char16_t* find;
        const char16_t* replacement;
        uint32_t flags;
        const char* expected;
    };
    // In the first case the replacement contains the pattern, so the search must not look into
    // text it has just inserted: "a ba a" becomes "aa baa aa" and stops there. The U+0130 case
    // checks that offsets stay right when case folding could change lengths. In the last case
    // "catcat" is one word and survives, while the deleted "cat" leaves the space before it.
    const Case cases[] = {
        {u"a ba a", u"a", u"aa", 0, "aa baa aa"},
        {u"Apple APPLE", u"apple", u"pEAR", 0, "pEAR pEAR"},
        {u"Apple APPLE", u"APPLE", u"x", 1, "Apple x"},
        {u"\u0130x x \u0130X", u"x", u"y", 0, "\u0130y y \u0130y"},
        {u"cat, (cat) concat cats", u"cat", u"dog", 2, "dog, (dog) concat cats"},
        {u"catcat cat", u"cat", u"", 2, "catcat "},
    };
    for (const Case& c : cases) {
        m_b->GetTextProperty()->SetPlainText(CString(c.text));
        Select({m_b});
        // Scope 2 with this topic selected keeps the other topics out of it, so their texts do not
        // change from case to case.
        CktFindAndReplaceQuery query = Query(c.find, c.flags, 1, 2);
        query.SetReplacement(CString(c.replacement));
        CktReplaceAllCommand all(m_document.get());
        all.SetQuery(query);
        Run(&all);
        EXPECT_EQ(c.expected, Text(m_b)) << Utf8(CString(c.text));
        // The resources and hyperlink addresses are replaced in the same way as topic texts.
        CString other(c.text);
        CktReplaceCommand::ReplaceInString(other, CString(c.find), CString(c.replacement), (c.flags & 1) != 0, (c.flags & 2) != 0);
        EXPECT_EQ(c.expected, Utf8(other)) << "in another text: " << Utf8(CString(c.text));
    }

    // Whole words in the resources: a word before a comma is found and replaced.
    m_c->GetTaskProperty()->m_resources.SetValue(CString(u"Bob, Bobby (Bob)"));
    Select({m_c});
    // The find reports one match although "Bob" occurs twice as a whole word, since a resources
    // match finishes its topic. Replace all with the same query changes both and leaves "Bobby"
    // alone.
    CktFindAndReplaceQuery query = Query(u"bob", 4 | 2, 8, 2);
    EXPECT_EQ("banana:22@0 -", Sequence(query, m_c));
    query.SetReplacement(CString(u"Rob"));
    CktReplaceAllCommand all(m_document.get());
    all.SetQuery(query);
    Run(&all);
    EXPECT_EQ("Rob, Bobby (Rob)", Utf8(m_c->GetTaskProperty()->m_resources.GetValue()));
}

TEST_F(CktFindAndReplaceTest, NotesTextKeepsTheMarkupAroundReplacements)
{
    // The title is not part of the plain text, "&lt;" counts as one character, and each paragraph
    // ends in a newline. So "cd" covers 4 to 6, the range replaced first.
    CktTopicNotesText notes(std::string("<html><head><title>t</title></head><body><p>a&lt;b <i>cd</i>e</p><p>f</p></body></html>"));
    EXPECT_EQ("a<b cde\nf\n", Utf8(notes.GetPlainText()));
    // The end is exclusive. The "&" of the replacement is escaped when it goes into the markup but
    // is one character in the plain text, so "Y" is now at 6 and "e" at 7, which are the positions
    // the next replacement uses.
    ASSERT_TRUE(notes.Replace(4, 6, CString(u"X&Y")));
    EXPECT_EQ("<html><head><title>t</title></head><body><p>a&lt;b <i>X&amp;Y</i>e</p><p>f</p></body></html>", notes.GetXhtml());
    EXPECT_EQ("a<b X&Ye\nf\n", Utf8(notes.GetPlainText()));
    // A range across markup: the replacement takes the first piece, the markup stays.
    ASSERT_TRUE(notes.Replace(6, 8, CString(u"Z")));
    EXPECT_EQ("<html><head><title>t</title></head><body><p>a&lt;b <i>X&amp;Z</i></p><p>f</p></body></html>", notes.GetXhtml());
    // The plain text is ten characters long by now, so a range ending at 99 is refused.
    EXPECT_FALSE(notes.Replace(3, 99, CString()));
}

TEST_F(CktFindAndReplaceTest, QuickFindStepsFromTheSelectionInTheCurrentTopic)
{
    // The map view is set up again with the recording host and refreshed before any search, as the
    // rest of the test works with the controller's inline editor.
    RemoveMapView();
    ShowInMapView(&m_host);
    m_controller->Refresh();
    GiveNotes(m_c, "<p>apple</p>");
    Select({m_b});
    // The range passed in stands for the selection in the current topic's text. Each call uses a
    // new command, so anything remembered between calls is in the command state or the inline
    // editor.
    const auto quick = [&](bool forward, int32_t start, int32_t end) {
        CktFindInTopicsCommand command(m_document.get());
        command.SetFindText(CString(u"APPLE"));
        command.SetForward(forward);
        command.SetSelectionRange(start, end);
        Run(&command);
        return Text(command.GetChosenTopic()) + "@" + std::to_string(command.GetMatchStart());
    };
    // The first of the two matches of the current topic is selected: forward takes the second.
    EXPECT_EQ("Apple and APPLE@10", quick(true, 0, 5));
    auto* state = dynamic_cast<CktFindInTopicsCommandState*>(
        m_document->GetCommandStateManager()->GetCommandState(&CktFindInTopicsCommandState::classCktFindInTopicsCommandState));
    ASSERT_NE(nullptr, state);
    // Unlike the find command, this one counts the floating topic first: "apple float" is 1,
    // "apple pie" 2, "pineapple" 3, and the two matches of "Apple and APPLE" are 4 and 5.
    EXPECT_EQ(5, state->m_matchNumber) << "the floating topic comes right after the central topic";
    EXPECT_EQ(5, state->m_matchCount) << "topic texts only, not the notes";
    EXPECT_FALSE(state->m_noMatches);
    EXPECT_EQ("APPLE", Utf8(state->m_findText));
    // Backward from the second takes the first.
    Select({m_b});
    EXPECT_EQ("Apple and APPLE@0", quick(false, 10, 15));

    // The match is edited inline with its characters selected; the next run reads that
    // selection, moves it within the topic, and goes on to the next topic's text.
    CktInlineEditor* editor = m_controller->GetInlineEditor();
    ASSERT_TRUE(editor->IsActive());
    EXPECT_EQ(m_b, editor->GetTopic());
    // The caret is at the start of the match and the anchor at its end, so the selection runs
    // backwards. Code that reads it back cannot assume that the caret is the larger of the two.
    EXPECT_EQ(0, editor->GetCaretPosition());
    EXPECT_EQ(5, editor->GetSelectionAnchor());
    // The arguments are 0 and 0, yet the search goes on to 10. It must therefore have used the
    // editor's own selection, 0 to 5, and not the range given here.
    EXPECT_EQ("Apple and APPLE@10", quick(true, 0, 0));
    EXPECT_EQ(m_b, editor->GetTopic());
    EXPECT_EQ(10, editor->GetCaretPosition());
    EXPECT_EQ(15, editor->GetSelectionAnchor());
    EXPECT_EQ("apple float@0", quick(true, 0, 0)) << "the map wraps to the first topic with a match";
    EXPECT_TRUE(editor->IsActive());
    EXPECT_EQ(m_f, editor->GetTopic());
    // The stored text is compared, not what the editor shows: moving on to another topic closes
    // the edit without changing the topic it leaves.
    EXPECT_EQ(CString(u"Apple and APPLE"), m_b->GetTextProperty()->m_plainText.Get()) << "the edit ended unchanged";
    // The last search left an edit open on the floating topic, so it is ended before the test
    // returns.
    editor->Stop();
}

namespace {

// A notes editor whose text differs from the stored plain text as the notes pane's does: list
// markers before items, a picture character.
class FindTestNotesEditor : public CktNotesManager {
public:
    CktTopic* GetCurrentTopic() override { return m_topic; }
    // Changing the topic loads the text set up for it in m_texts and drops the old selection. A
    // topic without an entry gets an empty text, so entries have to be filled in before a search
    // reaches the topic.
    void SetCurrentTopic(CktTopic* topic) override
    {
        m_topic = topic;
        m_text = m_texts.count(topic) != 0 ? m_texts[topic] : std::u16string();
        m_selection = {0, 0};
    }
    // The range is filled in either way; the result only says whether there is a current topic.
    bool GetSelectedRange(uint32_t& start, uint32_t& end) override
    {
        start = m_selection.first;
        end = m_selection.second;
        return m_topic != nullptr;
    }
    void SetSelectedRange(uint32_t start, uint32_t end) override { m_selection = {start, end}; }
    void CopyAllNotes() override {}
    void PasteAtEnd() override {}
    bool CanPaste() override { return true; }

    std::map<CktTopic*, std::u16string> m_texts;
    CktTopic* m_topic = nullptr;
    // The working text that searches and replacements use. Replacing changes this copy and not
    // m_texts, so setting the topic again brings the original text back.
    std::u16string m_text;
    std::pair<uint32_t, uint32_t> m_selection{0, 0};
    // When false, ReplaceRange refuses and leaves the text as it was.
    bool m_editable = true;
    // When false, GetContent fails and leaves its argument untouched, as if there were no notes
    // editor.
    bool m_hasEditor = true;
    int m_shown = 0;

protected:
    bool GetContent(CString& text) override
    {
        if (m_hasEditor) {
            // A Core Foundation Create function hands ownership to its caller, so the string is
            // released once the CString has been made from it.
            CFStringRef copy = CFStringCreateWithCharacters(m_text.data(), static_cast<CFIndex>(m_text.size()));
            text = CString(copy);
            CFRelease(copy);
        }
        return m_hasEditor;
    }
    void ShowNotes() override { ++m_shown; }
    bool ReplaceRange(uint32_t start, uint32_t end, const CString& text) override
    {
        // The end is exclusive and may equal the length of the text. Start must not be greater
        // than end, because the number of characters to replace is their unsigned difference.
        if (!m_editable || end > m_text.size())
            return false;
        m_text.replace(start, end - start, text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
        return true;
    }
};

}  // namespace

TEST_F(CktFindAndReplaceTest, TheNotesManagerFindsRemembersAndReplacesInTheEditorsText)
{
    FindTestNotesEditor editor;
    editor.m_text = u"Pear and pear";
    uint32_t start = 0;
    uint32_t end = 0;
    CString found;
    // Case-insensitive and exact searches, from a position; a match shows the notes.
    EXPECT_TRUE(editor.FindText(CString(u"PEAR"), CktNotesManager::kCaseInsensitiveSearch, 1));
    editor.GetFoundRange(start, end);
    EXPECT_EQ(std::make_pair(9u, 13u), std::make_pair(start, end));
    EXPECT_EQ(1, editor.m_shown);
    editor.GetFoundText(found);
    EXPECT_EQ(CString(u"pear"), found);
    EXPECT_FALSE(editor.FindText(CString(u"PEAR"), 0, 0)) << "exact case";
    editor.GetFoundRange(start, end);
    EXPECT_EQ(CktNotesManager::kNoMatch, start) << "a failed search forgets the match";
    editor.GetFoundText(found);
    EXPECT_EQ(CString(), found);
    EXPECT_FALSE(editor.ReplaceFoundText(CString(u"x"))) << "nothing to replace";
    EXPECT_FALSE(editor.FindText(CString(u"Pear"), 0, 99)) << "a start past the end";

    // A search in empty notes keeps the last match.
    ASSERT_TRUE(editor.FindText(CString(u"Pear"), 0, 0));
    // With the text emptied, the search fails in a different way from the one above: that one
    // forgot the match, while this one leaves 0 to 4 in place.
    editor.m_text.clear();
    EXPECT_FALSE(editor.FindText(CString(u"Pear"), 0, 0));
    editor.GetFoundRange(start, end);
    EXPECT_EQ(std::make_pair(0u, 4u), std::make_pair(start, end));

    // Replacing: refused while not editable, else the match's characters change.
    editor.m_text = u"Pear and pear";
    // The text was put back first, so the remembered range 0 to 4 fits again and being not
    // editable is the only reason for the refusal.
    editor.m_editable = false;
    EXPECT_FALSE(editor.ReplaceFoundText(CString(u"Apple")));
    EXPECT_EQ(u"Pear and pear", editor.m_text);
    editor.m_editable = true;
    EXPECT_TRUE(editor.ReplaceFoundText(CString(u"Apple")));
    EXPECT_EQ(u"Apple and pear", editor.m_text);
    editor.GetFoundText(found);
    EXPECT_EQ(CString(u"Apple"), found) << "the match covers the replacement";

    // Without a notes editor every answer is the empty one.
    editor.m_hasEditor = false;
    EXPECT_FALSE(editor.FindText(CString(u"and"), 0, 0));
    CString plain(u"left");
    // The call succeeds even with no editor and clears what the string held before, so true does
    // not mean that there are notes.
    EXPECT_TRUE(editor.GetPlainText(plain));
    EXPECT_EQ(CString(), plain);
}

TEST_F(CktFindAndReplaceTest, AMatchInTheNotesIsSelectedInTheNotesEditor)
{
    // Stored: "cat\ndog cat\n". The editor shows a picture before "dog" and a list marker.
    GiveNotes(m_c, "<p>Cat</p><ul><li><img src=\"tlnotes://0.png\"/>dog cat</li></ul>");
    FindTestNotesEditor editor;
    // The extra characters shift the positions. The second "cat" is at 8 in the stored text, but
    // the tab, bullet, tab and picture character put it at 12 in the editor.
    editor.m_texts[m_c] = u"Cat\n\t\u2022\t\uFFFCdog cat";
    // The editor is a local variable registered by address, so the registration has to be cleared
    // before the test returns.
    CktNotesManager::SetInstance(&editor);
    CktFindCommand::ResetFindState(m_document.get());
    Select({m_c});
    const std::vector<std::string> expected = {"banana:4@0", "banana:4@8"};
    const std::vector<std::pair<uint32_t, uint32_t>> selections = {{0, 3}, {12, 15}};
    for (size_t step = 0; step < expected.size(); ++step) {
        // The find reports the offset in the stored text, while the selection checked below is in
        // the editor's text. The two agree for the first match and differ by four for the second.
        EXPECT_EQ(expected[step], FindOnce(Query(u"cat", 4, 4)));
        EXPECT_EQ(m_c, editor.m_topic);
        EXPECT_EQ(selections[step], editor.m_selection) << step;
    }
    // Match case: only the exact "cat", the second of the notes.
    CktFindCommand::ResetFindState(m_document.get());
    Select({m_c});
    // "Cat" at 0 has a capital letter and is passed over, so the first result is the one at 8 and
    // the editor selects 12 to 15.
    EXPECT_EQ("banana:4@8", FindOnce(Query(u"cat", 4 | 1, 4)));
    EXPECT_EQ(std::make_pair(12u, 15u), editor.m_selection);
    CktNotesManager::SetInstance(nullptr);
}

namespace {

size_t FindReplaceHeapInUse()
{
#if TL_UNDER_ADDRESS_CHECKER
    // The address checker replaces the allocator, so the C library's own statistics would not
    // count these blocks.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped separately and are not part of uordblks, so both figures are needed
    // to see long texts kept for undo.
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace

TEST_F(CktFindAndReplaceTest, ReplaceAllChangesEachTopicTextOnceWhateverItsMatches)
{
    // 8,000 matches in one topic, 48 KB of text: a text change per match kept the whole text for
    // undo 8,000 times (about 480 MB); in a formatted text each match copied the text and moved
    // every run.
    std::u16string many;
    for (int i = 0; i < 8000; ++i)
        many += u"ab ";
    std::string expected;
    for (int i = 0; i < 8000; ++i)
        expected += "xyz ";
    // Both kinds of text go through the same replacement and undo checks, and the formatted pass
    // adds the checks of the font runs.
    for (const bool formatted : {false, true}) {
        SCOPED_TRACE(formatted ? "formatted" : "plain");
        m_b->GetTextProperty()->SetPlainText(CString(many.data(), many.size()));
        // The first half bold: it ends after the space of the 4,000th "ab ".
        if (formatted)
            m_b->GetTextProperty()->SetFontBold(0, 11999, true);
        m_c->GetTextProperty()->SetPlainText(CString(u"Ab, cab"));
        Select({m_central});
        CktFindAndReplaceQuery query = Query(u"ab");
        query.SetReplacement(CString(u"xyz"));
        CktReplaceAllCommand all(m_document.get());
        all.SetQuery(query);
        const size_t undoBefore = UndoCount();
        // Read immediately before the command and again straight after it, so building the texts
        // and the query does not count.
        const size_t before = FindReplaceHeapInUse();
        ASSERT_TRUE(Run(&all));
        const size_t after = FindReplaceHeapInUse();
        // The long text gives 8,000 matches and "Ab, cab" two more, because the search ignores
        // case and also matches inside "cab".
        EXPECT_EQ(8002, all.GetReplacedCount());
        // The sizes are unsigned, so a heap that has shrunk counts as 0 instead of wrapping to a
        // huge number. The limit is 8 MiB.
        EXPECT_LT(after > before ? after - before : 0, size_t{8} << 20) << "bytes held after replacing";
        EXPECT_EQ(expected, Text(m_b));
        EXPECT_EQ("xyz, cxyz", Text(m_c));
        if (formatted) {
            // A replacement takes the formatting of the character before it.
            const std::vector<CktFontRange*> runs = m_b->GetTextProperty()->GetFontRanges();
            ASSERT_EQ(2u, runs.size());
            // Ends are inclusive. The bold half becomes 4,000 times "xyz ", which is 0 to 15999.
            // The next "xyz", at 16000 to 16002, follows a bold space and so turns bold as well,
            // which moves the end of the run to 16002.
            EXPECT_EQ(std::make_pair(0u, 16002u), std::make_pair(runs[0]->GetFrom(), runs[0]->GetTo()));
            EXPECT_TRUE(runs[0]->IsBold());
            EXPECT_FALSE(runs[1]->IsBold());
        }
        EXPECT_EQ(undoBefore + 1, UndoCount());
        // A single undo has to bring back both topics and the formatting, matching the one entry
        // counted above.
        Undo();
        EXPECT_EQ(Utf8(CString(many.data(), many.size())), Text(m_b));
        EXPECT_EQ("Ab, cab", Text(m_c));
        // Covers both passes: the bold half must be back in the formatted one, and the plain one
        // must not have become bold.
        EXPECT_EQ(formatted, m_b->GetTextProperty()->IsFontBold(0, 11999));
    }
}

TEST_F(CktFindAndReplaceTest, ReplaceAllKeepsTheFormattingAroundTheMatches)
{
    CktTextProperty* text = m_a->GetTextProperty();
    text->SetPlainText(CString(u"apple pie apple"));
    // The range is inclusive and covers just "pie", so the matches on both sides are not bold.
    text->SetFontBold(6, 8, true);
    Select({m_central});
    CktFindAndReplaceQuery query = Query(u"apple");
    query.SetReplacement(CString(u"fig"));
    CktReplaceAllCommand all(m_document.get());
    all.SetQuery(query);
    RunAndCheckUndo(&all, [&] {
        CktTextProperty* changed = m_a->GetTextProperty();
        EXPECT_EQ("fig pie fig", Text(m_a));
        // Each "apple" shortens to "fig", so "pie" moves from 6 to 8 down to 4 to 6 and its bold
        // must move with it. The last "fig", at 8 to 10, follows a space that is not bold and
        // stays plain.
        EXPECT_TRUE(changed->IsFontBold(4, 6));
        EXPECT_FALSE(changed->IsFontBold(0, 2));
        EXPECT_FALSE(changed->IsFontBold(8, 10));
    });
}

}  // namespace ThoughtLoomTest
