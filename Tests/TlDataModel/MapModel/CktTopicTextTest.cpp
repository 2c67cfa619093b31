// Topic text: the runs and ignore-spelling ranges under every plain-text edit and range
// format, the range getters and differing tests, capitalisation, and what reading and writing
// do with the runs and ranges of a file.
#include "CMemFile.h"
#include "CktCharFormat.h"
#include "CktCharFormatArray.h"
#include "CktFont.h"
#include "CktFontRange.h"
#include "CktIgnoreSpellingRange.h"
#include "CktMap.h"
#include "CktRtfConverterUtilities.h"
#include "CktTextProperty.h"
#include "CktTextRangePredicates.h"
#include "CktTopic.h"
#include "CktXmlException.h"
#include "MapModelTestSupport.h"

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace TlDataModelTest {
namespace {

// The runs as "[from,to]" and their set attributes: B/b bold true/false, I/i italic, N name,
// Z size, C colour; "-" for an unformatted run.
std::string RunsOf(const std::vector<CktFontRange*>& ranges)
{
    // Six characters with the first three bold give "[0,2]B [3,5]-". Both ends are inclusive, so a
    // run of one character has equal numbers.
    std::string out;
    for (CktFontRange* range : ranges) {
        if (!out.empty())
            out += ' ';
        out += "[" + std::to_string(range->GetFrom()) + "," + std::to_string(range->GetTo()) + "]";
        if (range->IsEmpty())
            out += "-";
        // A null attribute adds no letter, while one set to false adds a small letter. A run that
        // says "not bold" thus reads "b" and differs from an unformatted "-", even where both look
        // the same on screen.
        if (!range->m_bold.IsNull())
            out += range->m_bold.GetValue() ? "B" : "b";
        if (!range->m_italic.IsNull())
            out += range->m_italic.GetValue() ? "I" : "i";
        if (!range->m_name.IsNull())
            out += "N";
        if (!range->m_size.IsNull())
            out += "Z";
        if (!range->m_color.IsNull())
            out += "C";
    }
    return out;
}

std::string Runs(CktTextProperty* text)
{
    // Asking for the runs makes the single unformatted run if the text kept none. A test that
    // wants to see what was kept must call KeptRuns before this.
    return RunsOf(text->GetFontRanges());
}

// The runs kept as elements, without making the one a text of one unformatted run leaves out.
std::string KeptRuns(CktTextProperty* text)
{
    return RunsOf(text->GetKeptFontRanges());
}

std::string Ignored(CktTextProperty* text)
{
    // The ranges appear in the order the text holds them, which need not be ascending: a range set
    // later at an earlier place comes last.
    std::string out;
    for (CktIgnoreSpellingRange* range : text->GetIgnoreSpellingRanges())
        out += (out.empty() ? "[" : " [") + std::to_string(range->GetFrom()) + "," + std::to_string(range->GetTo()) + "]";
    return out;
}

std::string Plain(CktTextProperty* text)
{
    // Reads the stored value directly, so capitalisation never shows here. GetPlainText gives the
    // shown form instead.
    return Utf8Of(text->m_plainText.Get());
}

// Starts each test with a text whose font has a known name, bold and italic. Range formatting is
// compared through to the font, so these values decide whether a formatted run counts as equal to
// an unformatted one.
class TopicTextTest : public MapModelTest {
protected:
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeMap();
        m_pText = Central(m_pMap)->GetTextProperty();
        m_pText->GetFont()->m_name.SetValue(CString(u"Arial"));
        m_pText->GetFont()->m_bold.SetValue(false);
        m_pText->GetFont()->m_italic.SetValue(false);
    }

    CktMap* m_pMap = nullptr;
    CktTextProperty* m_pText = nullptr;
};

TEST_F(TopicTextTest, ANewTextHasItsFontAndNoOwnText)
{
    // Made on its own rather than in a topic, so the test deletes it itself at the end. Without
    // own text there is no run to find, not even at position 0.
    CktTextProperty* text = CktTextProperty::New(m_pMapContext);
    ASSERT_NE(nullptr, text->GetFont());
    EXPECT_EQ(text->GetFont(), text->GetFontInternal());
    EXPECT_FALSE(text->HasOwnPlainText());
    EXPECT_EQ("", Runs(text));
    EXPECT_EQ(nullptr, text->GetFontRange(0));
    // Its font values follow its own, in every text alike.
    EXPECT_EQ(12u, text->GetDataModelDirectValueCount());
    EXPECT_EQ(&text->GetFont()->m_name, text->GetDataModelDirectValue(5));
    EXPECT_EQ(&text->GetFont()->m_color, text->GetDataModelDirectValue(11));
    text->Delete();
}

// One edit of a starting text and the result expected of it. A null text leaves the topic's
// default text in place, which is not the same as an empty string: that one becomes the topic's
// own empty text.
struct RunEditCase {
    const char* name;
    const char16_t* text;
    std::function<void(CktTextProperty*)> edit;
    const char* expectedText;
    const char* expectedRuns;
};

TEST_F(TopicTextTest, RunsFollowEveryEdit)
{
    const RunEditCase cases[] = {
        {"insert joins the run before", u"abc", [](CktTextProperty* t) { t->SetFontBold(0, 0, true); t->InsertPlainText(1, CString(u"X"), nullptr); },
         "aXbc", "[0,1]B [2,3]-"},
        {"insert at the start joins the first run", u"abc",
         [](CktTextProperty* t) { t->SetFontBold(0, 0, true); t->InsertPlainText(0, CString(u"X"), nullptr); }, "Xabc", "[0,1]B [2,3]-"},
        {"insert at the end extends the last run", u"abc",
         [](CktTextProperty* t) { t->SetFontBold(0, 0, true); t->InsertPlainText(3, CString(u"X"), nullptr); }, "abcX", "[0,0]B [1,3]-"},
        {"delete across a run boundary", u"abcdef",
         [](CktTextProperty* t) {
             // Before the deletion the runs are [0,2]B and [3,5]I. Taking two characters from
             // position 2 costs each run one, the bold its last and the italic its first, which
             // leaves two characters in both.
             t->SetFontBold(0, 2, true);
             t->SetFontItalic(3, 5, true);
             t->DeletePlainText(2, 2);
         },
         "abef", "[0,1]B [2,3]I"},
        {"deleting a run merges its equal neighbours", u"abcdef",
         [](CktTextProperty* t) {
             // The italic run disappears whole and the two bold runs meet. Neighbours with equal
             // attributes may not remain, so they become one run.
             t->SetFontBold(0, 1, true);
             t->SetFontItalic(2, 3, true);
             t->SetFontBold(4, 5, true);
             t->DeletePlainText(2, 2);
         },
         "abef", "[0,3]B"},
        {"deleting inside a run", u"abcdef", [](CktTextProperty* t) { t->SetFontBold(1, 4, true); t->DeletePlainText(2, 2); }, "abef",
         "[0,0]- [1,2]B [3,3]-"},
        {"deleting the whole text", u"abcdef",
         [](CktTextProperty* t) {
             // Once all six characters are gone no run is left at all, not even an empty one.
             t->SetFontBold(1, 4, true);
             t->SetIgnoreSpelling(0, 1);
             t->DeletePlainText(0, 6);
         },
         "", ""},
        {"setting the same text drops the formatting", u"abcdef",
         [](CktTextProperty* t) {
             // The characters do not change, yet setting them is a full replacement and the bold
             // run goes. A shortcut for equal texts would break this.
             t->SetFontBold(1, 4, true);
             t->SetPlainText(CString(u"abcdef"));
         },
         "abcdef", "[0,5]-"},
        {"range setter inside one run", u"0123456789", [](CktTextProperty* t) { t->SetFontBold(2, 4, true); }, "0123456789",
         "[0,1]- [2,4]B [5,9]-"},
        {"range setter over everything merges", u"0123456789",
         [](CktTextProperty* t) {
             // The first call leaves three runs. The second gives all of them bold, after which
             // they are equal and join into one.
             t->SetFontBold(2, 4, true);
             t->SetFontBold(0, 9, true);
         },
         "0123456789", "[0,9]B"},
        {"the font's value merges into the neighbours", u"0123456789", [](CktTextProperty* t) { t->SetFontBold(2, 4, false); },
         "0123456789", "[0,9]-"},
        {"a run straddling both ends yields its middle", u"0123456789",
         [](CktTextProperty* t) {
             // Bold on [2,6] reaches beyond the italic run on both sides. The unformatted runs are
             // cut at 2 and 6, the italic run lies wholly inside and gets bold in addition, and
             // the outer pieces stay as they were.
             t->SetFontItalic(3, 5, true);
             t->SetFontBold(2, 6, true);
         },
         "0123456789", "[0,1]- [2,2]B [3,5]BI [6,6]B [7,9]-"},
        {"clearing the formatting", u"0123456789",
         [](CktTextProperty* t) {
             // All attributes are dropped and the pieces they caused are joined, so one run
             // remains over the ten characters.
             t->SetFontItalic(3, 5, true);
             t->ClearRichFormatting();
         },
         "0123456789", "[0,9]-"},
        {"whole-text setter unsets without merging", u"0123456789",
         [](CktTextProperty* t) {
             t->SetFontBold(2, 4, true);
             // The overload without a range sets the font's own value and unsets bold in the runs.
             // It leaves the cuts where they were, so three equal unformatted runs stand side by
             // side until a later edit.
             t->SetFontBold(true);
         },
         "0123456789", "[0,1]- [2,4]- [5,9]-"},
        {"the next edit merges what the whole-text setter left", u"0123456789",
         [](CktTextProperty* t) {
             t->SetFontBold(2, 4, true);
             t->SetFontBold(true);
             // Inserting at the length appends. This edit also merges the equal neighbours left by
             // the call before it, so the eleven characters end up in a single run.
             t->InsertPlainText(10, CString(u"x"), nullptr);
         },
         "0123456789x", "[0,10]-"},
        {"cleaning on insert", u"ab",
         [](CktTextProperty* t) {
             // The argument has six characters. The carriage return before the line feed is
             // dropped and the tab becomes a space, so five arrive and the count reported is the
             // cleaned one. Callers that move a caret need that number, not the length they passed
             // in.
             uint32_t inserted = 0;
             t->InsertPlainText(1, CString(u"a\r\nb\tc"), &inserted);
             EXPECT_EQ(5u, inserted);
         },
         "aa\nb cb", "[0,6]-"},
        {"the default text becomes the own text", nullptr, [](CktTextProperty* t) { t->InsertPlainText(0, CString(u"hey"), nullptr); },
         "hey", "[0,2]-"},
        {"typing into an own empty text", u"", [](CktTextProperty* t) { t->InsertPlainText(0, CString(u"abc"), nullptr); }, "abc",
         "[0,2]-"},
        {"back to the default", u"abc",
         [](CktTextProperty* t) {
             t->SetFontBold(0, 0, true);
             // Returning to the default takes away the own text together with its runs, so
             // HasOwnPlainText turns false even though Plain would also read "" for an own empty
             // text.
             t->SetPlainTextDefault();
             EXPECT_FALSE(t->HasOwnPlainText());
         },
         "", ""},
    };
    for (const RunEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each case keeps the formatting of one from reaching the next.
        CktTextProperty* text = Central(MakeMap())->GetTextProperty();
        if (c.text != nullptr)
            text->SetPlainText(CString(c.text));
        c.edit(text);
        EXPECT_EQ(c.expectedText, Plain(text));
        EXPECT_EQ(c.expectedRuns, Runs(text));
    }
}

// What must hold after every edit: the runs cover the text exactly in order with no two
// neighbours equal, and the ignore-spelling ranges lie inside it without intersecting.
void ExpectConsistent(CktTextProperty* text, const std::u16string& expected)
{
    const CString& plain = text->m_plainText.Get();
    // An empty string may have a null buffer, which std::u16string does not accept, so an empty
    // literal stands in for it. A failed ASSERT leaves just this function: the caller has to test
    // HasFatalFailure itself if it wants to stop.
    ASSERT_EQ(expected, std::u16string(plain.GetUTF16Ptr() != nullptr ? plain.GetUTF16Ptr() : u"", static_cast<size_t>(plain.GetLength())));
    const std::vector<CktFontRange*> runs = text->GetFontRanges();
    // The first position not yet covered. Every run has to start exactly there, which rules out
    // gaps and overlaps together. For runs [0,2] and [3,5] it goes 0, 3, 6 and ends at the length.
    // An empty text with no runs ends at 0, which fits as well.
    uint32_t next = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(next, runs[i]->GetFrom()) << Runs(text);
        ASSERT_LE(runs[i]->GetFrom(), runs[i]->GetTo()) << Runs(text);
        if (i > 0) {
            // Equality goes by attributes seen through to the font, so two runs that merely look
            // alike because of the font's value must have been merged too.
            ASSERT_FALSE(runs[i - 1]->IsEqualByAttributes(runs[i])) << Runs(text);
        }
        next = runs[i]->GetTo() + 1;
    }
    ASSERT_EQ(expected.size(), next) << Runs(text);
    const std::vector<CktIgnoreSpellingRange*> ranges = text->GetIgnoreSpellingRanges();
    for (size_t i = 0; i < ranges.size(); ++i) {
        ASSERT_LE(ranges[i]->GetFrom(), ranges[i]->GetTo()) << Ignored(text);
        // The end is inclusive, so the largest valid one is the length less one.
        ASSERT_LT(ranges[i]->GetTo(), expected.size()) << Ignored(text);
        // These ranges are not kept in ascending order, so comparing neighbours would not be
        // enough and each is tested against all before it.
        for (size_t j = 0; j < i; ++j) {
            ASSERT_FALSE(CktTextRangePredicates::IsIntersecting(ranges[i]->GetFrom(), ranges[i]->GetTo(), ranges[j]->GetFrom(),
                                                                ranges[j]->GetTo()))
                << Ignored(text);
        }
    }
}

TEST_F(TopicTextTest, RandomEditsKeepRunsAndRangesConsistent)
{
    // The fixed seed repeats the same walk on each run of a given build, so a failing step named
    // by the trace can be reached again.
    std::mt19937 random(20261212);
    // A plain string that receives the same insertions and deletions and serves as the reference
    // for the characters.
    std::u16string expected = u"The quick brown fox";
    m_pText->SetPlainText(CString(expected.c_str(), static_cast<unsigned long>(expected.size())));
    // Yields 0 up to bound less one. A bound of 0 would be a division by zero, which is why the
    // callers test the length first.
    auto below = [&](size_t bound) { return static_cast<uint32_t>(random() % bound); };
    size_t mostRuns = 0;
    size_t mostRanges = 0;
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        const uint32_t length = static_cast<uint32_t>(expected.size());
        const uint32_t from = length > 0 ? below(length) : 0;
        // Both ends are inclusive. With a length of 5 and from at 3, the second draw is 0 or 1 and
        // to becomes 3 or 4, so the range cannot leave the text.
        const uint32_t to = length > 0 ? from + below(length - from) : 0;
        switch (random() % 7) {
        case 0: {
            // One to three copies of a single small letter. None of them needs cleaning, so the
            // reference string can take them unchanged.
            const std::u16string typed(1 + below(3), static_cast<char16_t>(u'a' + below(26)));
            // The length itself is allowed, which covers typing at the very end.
            const uint32_t at = below(length + 1);
            m_pText->InsertPlainText(at, CString(typed.c_str(), static_cast<unsigned long>(typed.size())), nullptr);
            expected.insert(at, typed);
            break;
        }
        case 1:
            if (length > 0) {
                // Deletion takes a start and a count while to is the last character included,
                // hence the one added.
                m_pText->DeletePlainText(from, to - from + 1);
                expected.erase(from, to - from + 1);
            }
            break;
        case 2:
            if (length > 0)
                m_pText->SetFontBold(from, to, random() % 2 == 0);
            break;
        case 3:
            if (length > 0)
                m_pText->SetFontItalic(from, to, random() % 2 == 0);
            break;
        case 4:
            if (length > 0)
                m_pText->SetIgnoreSpelling(from, to);
            break;
        case 5:
            if (length > 0)
                m_pText->SetFontSize(from, to, 10.0f + static_cast<float>(below(3)));
            break;
        default:
            // Refills a text that has shrunk below three characters. With an empty text most of
            // the other edits are skipped, so without this the walk could idle there for long.
            if (length < 3) {
                m_pText->InsertPlainText(length, CString(u"xyz"), nullptr);
                expected += u"xyz";
            }
            break;
        }
        ExpectConsistent(m_pText, expected);
        // The assertions sit in a helper and return only from it. Stopping here avoids a flood of
        // follow-up failures from a text that is already wrong.
        if (HasFatalFailure())
            return;
        mostRuns = std::max(mostRuns, m_pText->GetFontRanges().size());
        mostRanges = std::max(mostRanges, m_pText->GetIgnoreSpellingRanges().size());
    }
    // The walk reached texts of many runs and several ranges.
    EXPECT_GE(mostRuns, 8u);
    EXPECT_GE(mostRanges, 3u);
}

// The runs kept right after an edit and the runs shown once they are asked for. The two differ
// where a text is left unformatted.
struct KeptRunCase {
    const char* name;
    std::function<void(CktTextProperty*)> edit;
    const char* expectedKept;
    const char* expectedRuns;
};

TEST_F(TopicTextTest, AnUnformattedTextKeepsNoRunUntilItsRunsAreAskedFor)
{
    // Each edit of "abc"; the one unformatted run is made only when the runs are asked for,
    // and the text writes the same either way.
    const KeptRunCase cases[] = {
        {"set", [](CktTextProperty*) {}, "", "[0,2]-"},
        {"typed into an empty text",
         [](CktTextProperty* t) {
             // An own empty text has no run, and the first typing into it must not create one
             // either.
             t->SetPlainText(CString());
             t->InsertPlainText(0, CString(u"xy"), nullptr);
         },
         "", "[0,1]-"},
        {"typed at the end", [](CktTextProperty* t) { t->InsertPlainText(3, CString(u"de"), nullptr); }, "", "[0,4]-"},
        {"typed in the middle", [](CktTextProperty* t) { t->InsertPlainText(1, CString(u"X"), nullptr); }, "", "[0,3]-"},
        {"deleted from", [](CktTextProperty* t) { t->DeletePlainText(0, 2); }, "", "[0,0]-"},
        {"deleted and typed again",
         [](CktTextProperty* t) {
             // The text passes through an empty state and comes back with other characters, still
             // without a kept run.
             t->DeletePlainText(0, 3);
             t->InsertPlainText(0, CString(u"new"), nullptr);
         },
         "", "[0,2]-"},
        {"formatting cleared",
         [](CktTextProperty* t) {
             // The bold makes two runs. Clearing must drop them both and not leave one unformatted
             // run behind.
             t->SetFontBold(0, 1, true);
             t->ClearRichFormatting();
         },
         "", "[0,2]-"},
        {"the whole-text font set", [](CktTextProperty* t) { t->SetFontItalic(true); }, "", "[0,2]-"},
        {"ignore spelling set", [](CktTextProperty* t) { t->SetIgnoreSpelling(0, 1); }, "", "[0,2]-"},
        {"a format outside the text", [](CktTextProperty* t) { t->SetFontBold(5, 6, true); }, "[0,2]-", "[0,2]-"},
        {"a run formatted keeps them all", [](CktTextProperty* t) { t->SetFontBold(1, 1, true); }, "[0,0]- [1,1]B [2,2]-",
         "[0,0]- [1,1]B [2,2]-"},
        {"formatted over the whole text", [](CktTextProperty* t) { t->SetFontBold(0, 2, true); }, "[0,2]B", "[0,2]B"},
    };
    for (const KeptRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        CktTextProperty* text = Central(MakeMap())->GetTextProperty();
        text->SetPlainText(CString(u"abc"));
        c.edit(text);
        // The order of these checks matters. Runs makes the missing run, so the kept runs and the
        // XML have to be taken before it is called. The last two lines then show that the run is
        // kept from that point on and that the XML has not changed through it.
        EXPECT_EQ(c.expectedKept, KeptRuns(text));
        const std::string xml = XmlText(text);
        EXPECT_EQ(c.expectedRuns, Runs(text));
        EXPECT_EQ(c.expectedRuns, KeptRuns(text));
        EXPECT_EQ(xml, XmlText(text));
    }

    // Copied, combined, and undone back to it, an unformatted text keeps none either.
    CktTextProperty* copy = Central(MakeMap())->GetTextProperty();
    copy->SetPlainText(CString(u"xyz"));
    // The target starts with formatting of its own, so an empty result after SetFrom shows that
    // its old runs were replaced and not just left out of the check.
    copy->SetFontBold(0, 0, true);
    m_pText->SetPlainText(CString(u"abcd"));
    copy->SetFrom(m_pText);
    EXPECT_EQ("", KeptRuns(copy));
    EXPECT_EQ("[0,3]-", Runs(copy));
    // The clone and the text merged into it have the same characters, so nothing is mixed here and
    // the unformatted state has to survive the merge.
    CktTextProperty* combined = static_cast<CktTextProperty*>(m_pText->CloneForMerge());
    combined->MergeWith(copy);
    EXPECT_EQ("", KeptRuns(combined));
    // The clone is not part of any map, so the test deletes it.
    combined->Delete();

    CktMap* map = MakeDocumentMap();
    Central(map)->GetTextProperty()->SetPlainText(CString(u"Topic"));
    // The edit splits the five characters into three runs. After the undo no run may be kept, and
    // asking for the runs gives [0,4] again.
    ExpectUndoAndRedo(
        map, [&] { Central(map)->GetTextProperty()->SetFontBold(1, 2, true); },
        [&] {
            // The text is looked up through the map again, so the check sees what the undo left
            // there.
            CktTextProperty* undone = Central(map)->GetTextProperty();
            EXPECT_EQ("", KeptRuns(undone));
            EXPECT_EQ("[0,4]-", Runs(undone));
        });
}

TEST_F(TopicTextTest, EditsReadTheSameWhetherOrNotTheUnformattedRunIsKept)
{
    // The same edits on two texts, whose runs are asked for after every edit in one and never
    // in the other: both write the same, and what the second keeps is what the first shows.
    std::mt19937 random(20261214);
    CktTextProperty* asked = m_pText;
    CktTextProperty* lean = Central(MakeMap())->GetTextProperty();
    // Both texts need the same font values. Otherwise an edit could match the font in one and not
    // in the other, and their runs and XML would differ for that reason alone.
    for (CktTextProperty* text : {asked, lean}) {
        text->GetFont()->m_name.SetValue(CString(u"Arial"));
        text->GetFont()->m_bold.SetValue(false);
        text->GetFont()->m_italic.SetValue(false);
        text->SetPlainText(CString(u"abcdef"));
    }
    std::u16string expected = u"abcdef";
    auto below = [&](size_t bound) { return static_cast<uint32_t>(random() % bound); };
    size_t leanSteps = 0;
    size_t keptSteps = 0;
    for (int step = 0; step < 800; ++step) {
        SCOPED_TRACE(step);
        const uint32_t length = static_cast<uint32_t>(expected.size());
        const uint32_t from = length > 0 ? below(length) : 0;
        const uint32_t to = length > 0 ? from + below(length - from) : 0;
        // Drawn before the switch so that it can be captured by whichever edit is chosen. Bold,
        // italic and the whole-text setter use it as their value, and the last case uses it to
        // choose the new text.
        const bool flag = random() % 2 == 0;
        // Holding the edit as a function lets both texts receive it with exactly the same
        // positions and values. The lambdas capture by copy, so later changes of the locals do not
        // reach them.
        std::function<void(CktTextProperty*)> edit;
        switch (random() % 8) {
        case 0:
        case 1: {
            const std::u16string typed(1 + below(3), static_cast<char16_t>(u'a' + below(26)));
            const uint32_t at = below(length + 1);
            edit = [=](CktTextProperty* t) { t->InsertPlainText(at, CString(typed.c_str(), static_cast<unsigned long>(typed.size())), nullptr); };
            expected.insert(at, typed);
            break;
        }
        case 2:
            // With nothing to delete the function stays empty, and the step is skipped further
            // down.
            if (length > 0) {
                edit = [=](CktTextProperty* t) { t->DeletePlainText(from, to - from + 1); };
                expected.erase(from, to - from + 1);
            }
            break;
        case 3:
            // No test of the length here, unlike the walk above. On an empty text this asks for
            // position 0, which is outside it, and both texts have to cope with that in the same
            // way.
            edit = [=](CktTextProperty* t) { t->SetFontBold(from, to, flag); };
            break;
        case 4:
            edit = [=](CktTextProperty* t) { t->SetFontItalic(from, to, flag); };
            break;
        case 5:
            edit = [=](CktTextProperty* t) { t->SetFontBold(flag); };
            break;
        case 6:
            edit = [](CktTextProperty* t) { t->ClearRichFormatting(); };
            break;
        default:
            // The reference string is changed first because the lambda copies it when it is made.
            // In the other order both texts would be set to the previous characters.
            expected = flag ? u"" : u"new text";
            edit = [=](CktTextProperty* t) { t->SetPlainText(CString(expected.c_str(), static_cast<unsigned long>(expected.size()))); };
            break;
        }
        if (!edit)
            continue;
        edit(asked);
        edit(lean);
        // Compared after each edit while the second text has never been asked for its runs, so the
        // XML may not depend on whether the run is there.
        ASSERT_EQ(XmlText(asked), XmlText(lean));
        // The second text is read through KeptRuns alone. A call of Runs or GetFontRanges on it
        // would make the run and end the difference the test is about.
        const std::string kept = KeptRuns(lean);
        // The whole-text setters leave equal neighbours: only the cover is checked.
        uint32_t next = 0;
        for (CktFontRange* run : asked->GetFontRanges()) {
            ASSERT_EQ(next, run->GetFrom()) << Runs(asked);
            next = run->GetTo() + 1;
        }
        ASSERT_EQ(expected.size(), next) << Runs(asked);
        if (kept.empty()) {
            ++leanSteps;
            // A text that keeps no run has to look like one unformatted run in the other text:
            // "[0,5]-" for six characters, and nothing for an empty text.
            const std::string whole = expected.empty() ? "" : "[0," + std::to_string(expected.size() - 1) + "]-";
            ASSERT_EQ(whole, Runs(asked));
        } else {
            ++keptSteps;
            // Where runs are kept they must be the same in both, down to cuts between equal
            // neighbours left by the whole-text setter.
            ASSERT_EQ(Runs(asked), kept);
        }
    }
    // The walk met both kinds of text often.
    EXPECT_GE(leanSteps, 100u);
    EXPECT_GE(keptSteps, 100u);
}

// The runs as "[from,to]" with their effective bold (B/b) and italic (I/i).
std::string EffectiveRuns(CktTextProperty* text)
{
    // IsBold and IsItalic give the value in force. A run set to "not bold" and an unset one over a
    // regular font both read "b" here, while RunsOf tells them apart.
    std::string out;
    for (CktFontRange* range : text->GetFontRanges())
        out += "[" + std::to_string(range->GetFrom()) + "," + std::to_string(range->GetTo()) + "]" + (range->IsBold() ? "B" : "b")
               + (range->IsItalic() ? "I" : "i");
    return out;
}

// Replacing ranges in one pass gives what deleting and inserting at each range from the last
// gives: the same text, runs and ignore-spelling ranges, with ranges at the start, side by side,
// over the whole text, and replacements empty or cleaned.
TEST_F(TopicTextTest, ReplacingRangesInOnePassEqualsReplacingEachFromTheLast)
{
    std::mt19937 random(20261217);
    auto below = [&](size_t bound) { return static_cast<uint32_t>(random() % bound); };
    // The first text takes all ranges in a single call. The second takes a deletion and an
    // insertion for each and serves as the reference.
    CktTextProperty* once = m_pText;
    CktTextProperty* each = Central(MakeMap())->GetTextProperty();
    each->GetFont()->m_name.SetValue(CString(u"Arial"));
    each->GetFont()->m_bold.SetValue(false);
    each->GetFont()->m_italic.SetValue(false);
    const char16_t* const replacements[] = {u"", u"x", u"xyz", u"a\tb"};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // Between 10 and 40 characters. The lower bound matters below: it guarantees that the
        // first range fits.
        std::u16string text(10 + below(31), u'a');
        for (char16_t& unit : text)
            unit = static_cast<char16_t>(u'a' + below(26));
        const uint32_t length = static_cast<uint32_t>(text.size());
        for (CktTextProperty* t : {once, each})
            t->SetPlainText(CString(text.c_str(), static_cast<unsigned long>(text.size())));
        for (int format = 0; format < 6; ++format) {
            const uint32_t from = below(length);
            // Limits each formatted stretch to six characters, so that several runs and
            // ignore-spelling ranges fit next to one another.
            const uint32_t to = from + below(std::min<uint32_t>(length - from, 6));
            const uint32_t kind = below(3);
            const bool flag = random() % 2 == 0;
            // Position, kind and value are drawn once, outside this loop, so both texts get
            // identical formatting.
            for (CktTextProperty* t : {once, each}) {
                if (kind == 0)
                    t->SetFontBold(from, to, flag);
                else if (kind == 1)
                    t->SetFontItalic(from, to, flag);
                else
                    t->SetIgnoreSpelling(from, to);
            }
        }
        // These ranges end one past their last character, unlike the runs and the formatting
        // calls, whose ends are inclusive. The pair (2,6) covers characters 2 to 5.
        CktTextProperty::Spans ranges;
        // Every tenth round replaces the whole text with one range, so that the ends of the text
        // and of the range coincide.
        if (round % 10 == 0) {
            ranges.emplace_back(0, length);
        } else {
            // Builds ascending ranges of one to four characters. Every third round starts at 0.
            // The gap after a range is 0 to 3, and a gap of 0 puts two side by side: (2,6) may be
            // followed by (6,8). The first range ends at 6 at the latest, so with at least ten
            // characters the list is never empty.
            for (uint32_t at = round % 3 == 0 ? 0 : below(3);;) {
                const uint32_t count = 1 + below(4);
                if (at + count > length)
                    break;
                ranges.emplace_back(at, at + count);
                at += count + below(4);
            }
        }
        const CString replacement(replacements[below(4)]);
        once->ReplacePlainTextRanges(ranges, replacement);
        // Works from the last range back to the first. A replacement changes the positions after
        // it, so going forward would make the remaining ranges point at the wrong characters.
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            each->DeletePlainText(range->first, range->second - range->first);
            // For an empty replacement the deletion is the whole job.
            if (!replacement.IsEmpty())
                each->InsertPlainText(range->first, replacement, nullptr);
        }
        const CString& expected = each->m_plainText.Get();
        // The reference text supplies the characters, and the helper checks at the same time that
        // the single pass left runs and ranges in order.
        ExpectConsistent(once, std::u16string(expected.GetUTF16Ptr() != nullptr ? expected.GetUTF16Ptr() : u"",
                                              static_cast<size_t>(expected.GetLength())));
        // Which of two equal neighbours keeps its own values may differ; what shows may not.
        ASSERT_EQ(EffectiveRuns(each), EffectiveRuns(once));
        ASSERT_EQ(Ignored(each), Ignored(once));
    }
    // Ranges out of order or past the end change nothing.
    once->SetPlainText(CString(u"abcdef"));
    once->SetFontBold(1, 2, true);
    // Three lists that must be refused as a whole: ranges in descending order, an end at 7 in a
    // text of six, and an empty range. The text and its three runs are checked after all of them.
    once->ReplacePlainTextRanges({{2, 3}, {0, 1}}, CString(u"x"));
    once->ReplacePlainTextRanges({{4, 7}}, CString(u"x"));
    once->ReplacePlainTextRanges({{2, 2}}, CString(u"x"));
    EXPECT_EQ("abcdef", Plain(once));
    EXPECT_EQ("[0,0]- [1,2]B [3,5]-", Runs(once));
}

// An edit of the prepared text and the ranges that should be left after it.
struct IgnoreCase {
    const char* name;
    std::function<void(CktTextProperty*)> edit;
    const char* expected;
};

// An edit inside the range or directly against it drops the range, because the word it covered may
// have changed. Inserting at 9 or deleting character 3 or 9 is enough for that. One position
// further away the range survives, and edits before it move it: two characters inserted at 2 give
// [6,10], one deleted at 1 gives [3,7].
TEST_F(TopicTextTest, IgnoreSpellingRangesFollowEveryEdit)
{
    // A range [4, 8] in "0123456789ab".
    const IgnoreCase cases[] = {
        {"insert at its start", [](CktTextProperty* t) { t->InsertPlainText(4, CString(u"x"), nullptr); }, ""},
        {"insert just after it", [](CktTextProperty* t) { t->InsertPlainText(9, CString(u"x"), nullptr); }, ""},
        {"insert before it", [](CktTextProperty* t) { t->InsertPlainText(2, CString(u"xy"), nullptr); }, "[6,10]"},
        {"insert well after it", [](CktTextProperty* t) { t->InsertPlainText(10, CString(u"x"), nullptr); }, "[4,8]"},
        {"delete just before it", [](CktTextProperty* t) { t->DeletePlainText(3, 1); }, ""},
        {"delete just after it", [](CktTextProperty* t) { t->DeletePlainText(9, 1); }, ""},
        {"delete inside it", [](CktTextProperty* t) { t->DeletePlainText(6, 1); }, ""},
        {"delete before it", [](CktTextProperty* t) { t->DeletePlainText(1, 1); }, "[3,7]"},
        {"delete well after it", [](CktTextProperty* t) { t->DeletePlainText(10, 2); }, "[4,8]"},
        {"a new range over two replaces both",
         [](CktTextProperty* t) {
             // With the prepared [4,8] there are now three ranges. The new [1,5] meets [0,1] and
             // [4,8], so both go. [10,11] is untouched and stays first, and the new range is added
             // behind it although it starts earlier.
             t->SetIgnoreSpelling(10, 11);
             t->SetIgnoreSpelling(0, 1);
             t->SetIgnoreSpelling(1, 5);
         },
         "[10,11] [1,5]"},
        {"a range outside the text is refused", [](CktTextProperty* t) { t->SetIgnoreSpelling(10, 12); }, "[4,8]"},
        {"setting the text drops them", [](CktTextProperty* t) { t->SetPlainText(CString(u"0123456789ab")); }, ""},
        {"formatting keeps them", [](CktTextProperty* t) { t->SetFontBold(0, 11, true); t->ClearRichFormatting(); }, "[4,8]"},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        CktTextProperty* text = Central(MakeMap())->GetTextProperty();
        text->SetPlainText(CString(u"0123456789ab"));
        // The common starting point: characters 4 to 8 of twelve, with room on both sides for
        // edits that touch the range and edits that do not.
        text->SetIgnoreSpelling(4, 8);
        c.edit(text);
        EXPECT_EQ(c.expected, Ignored(text));
    }
}

TEST_F(TopicTextTest, RangePredicates)
{
    CktIgnoreSpellingRange* ignored = CktIgnoreSpellingRange::New(m_pMapContext, 4, 8);
    // The end belongs to the range: position 8 is inside and 9 is not.
    EXPECT_TRUE(ignored->IsOverlappingWith(8u));
    EXPECT_FALSE(ignored->IsOverlappingWith(9u));
    // A range is greater than a position when it starts after it. A start at the position itself
    // does not count.
    EXPECT_TRUE(ignored->IsGreaterThan(3u));
    EXPECT_FALSE(ignored->IsGreaterThan(4u));
    ignored->Delete();
    CktFontRange* run = CktFontRange::New(m_pMapContext, 4, 6);
    CktFontRange* earlier = CktFontRange::New(m_pMapContext, 3, 6);
    EXPECT_TRUE(run->IsGreaterThan(3u));
    EXPECT_FALSE(earlier->IsGreaterThan(3u));
    // The overload with two numbers says no when the run lies wholly inside them, and that case is
    // left to IsCoveredBy. The overload taking a run says yes for [3,6], although it covers [4,6]
    // as well. The two are not interchangeable.
    EXPECT_FALSE(run->IsOverlappingWith(2, 8));
    EXPECT_TRUE(run->IsCoveredBy(2, 8));
    EXPECT_TRUE(run->IsOverlappingWith(earlier));
    run->Delete();
    earlier->Delete();

    CktFontRange* italic = CktFontRange::New(m_pMapContext, 2, 9);
    italic->m_italic.SetValue(true);
    // The piece is a new element without a parent that copies the attributes and takes the new
    // bounds. The original keeps its own, so the caller has to adjust or remove it, and both are
    // deleted here.
    CktFontRange* piece = italic->CloneRange(5, 7);
    EXPECT_EQ(nullptr, piece->GetParentElement());
    EXPECT_EQ(5u, piece->GetFrom());
    EXPECT_EQ(7u, piece->GetTo());
    EXPECT_TRUE(piece->m_italic.GetValue());
    EXPECT_EQ(2u, italic->GetFrom());
    EXPECT_EQ(9u, italic->GetTo());
    italic->Delete();
    piece->Delete();
}

TEST_F(TopicTextTest, EqualityByAttributesLooksThroughToTheFont)
{
    m_pText->SetPlainText(CString(u"abcdef"));
    // The name equals the font's, so the range looks like the rest and is merged back: one run
    // remains even though a value was set.
    m_pText->SetFontName(3, 5, CString(u"Arial"));
    const std::vector<CktFontRange*> runs = m_pText->GetFontRanges();
    ASSERT_EQ(1u, runs.size()) << Runs(m_pText);
    std::vector<CktFontRange*> split;
    // Splitting cuts without merging, so the two runs stay apart although they are equal. That is
    // the state this test needs to compare neighbours.
    m_pText->SplitFontRanges(3, 5, split);
    ASSERT_EQ(2u, m_pText->GetFontRanges().size());
    EXPECT_TRUE(m_pText->GetFontRanges()[0]->IsEqualByAttributes(m_pText->GetFontRanges()[1]));
    // A run that only says "not bold" is not unformatted.
    split[0]->m_bold.SetValue(false);
    EXPECT_FALSE(split[0]->IsEmpty());
    EXPECT_TRUE(m_pText->GetFontRanges()[0]->IsEqualByAttributes(split[0]));
    // NaN is not equal to itself, so a run with that size differs even from itself. The comparison
    // of sizes is thus a plain floating-point one, without a shortcut for the same object.
    split[0]->m_size.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(split[0]->IsEqualByAttributes(split[0]));
}

TEST_F(TopicTextTest, SplittingAtAnExistingRunCutsNothing)
{
    m_pText->SetPlainText(CString(u"0123456789"));
    m_pText->SetFontBold(2, 4, true);
    std::vector<CktFontRange*> split;
    // The bounds match an existing run, so the result is that very run and not a copy, and the
    // list of runs is unchanged.
    m_pText->SplitFontRanges(2, 4, split);
    ASSERT_EQ(1u, split.size());
    EXPECT_EQ(m_pText->GetFontRange(3), split[0]);
    EXPECT_EQ("[0,1]- [2,4]B [5,9]-", Runs(m_pText));
    split.clear();
    // Now both ends fall inside runs. [0,1] is cut at 1 and [5,9] after 6, which gives five runs
    // in all, and the three between 1 and 6 are returned.
    m_pText->SplitFontRanges(1, 6, split);
    EXPECT_EQ(3u, split.size());
    EXPECT_EQ("[0,0]- [1,1]- [2,4]B [5,6]- [7,9]-", Runs(m_pText));
    // The cuts are undone because the pieces on either side are still equal. An edit that splits
    // and then sets values relies on such a merge to restore the rule about neighbours.
    m_pText->MergeFontRanges();
    EXPECT_EQ("[0,1]- [2,4]B [5,9]-", Runs(m_pText));
}

TEST_F(TopicTextTest, RangeGettersAndDifferingTests)
{
    m_pText->SetPlainText(CString(u"abcdef"));
    m_pText->SetFontName(3, 5, CString(u"X"));
    // Over a stretch with both names the getter returns the one set on a run, not the font's name
    // at its start. IsFontNameMultiple tells whether the answer holds for the whole stretch.
    EXPECT_EQ("X", Utf8Of(m_pText->GetFontName(0, 5)));
    EXPECT_EQ("Arial", Utf8Of(m_pText->GetFontName(0, 2)));
    EXPECT_TRUE(m_pText->IsFontNameMultiple(0, 5));
    EXPECT_FALSE(m_pText->IsFontNameMultiple(3, 4));

    m_pText->SetFontBold(0, 2, true);
    // Bold works differently from the name: it is true only if the whole stretch is bold, so one
    // unformatted part makes it false.
    EXPECT_FALSE(m_pText->IsFontBold(0, 5));
    EXPECT_TRUE(m_pText->IsFontBold(0, 2));
    EXPECT_TRUE(m_pText->IsFontBoldMultiple(0, 5));
    EXPECT_FALSE(m_pText->IsFontItalicMultiple(0, 5));

    m_pText->SetFontSize(4, 4, 20.0f);
    // The font's size is given after the run's own and must not replace it. Character 4 keeps 20,
    // which is also the answer for 0 to 5, while 0 to 3 read the font's 10.
    m_pText->GetFont()->m_size.SetValue(10.0f);
    EXPECT_EQ(20.0f, m_pText->GetFontSize(0, 5));
    EXPECT_EQ(10.0f, m_pText->GetFontSize(0, 3));
    EXPECT_TRUE(m_pText->IsFontSizeMultiple(3, 5));
    // One colour over runs that differ in name, size and bold. The test for several colours must
    // look at the colour alone.
    m_pText->SetFontColor(0, 5, 0xFF112233u);
    EXPECT_EQ(0xFF112233u, m_pText->GetFontColor(1, 1));
    EXPECT_FALSE(m_pText->IsFontColorMultiple(0, 5));

    m_pText->SetFontBold(true);
    EXPECT_TRUE(m_pText->IsFontBold(0, 5));
    // The whole-text setter moved the value into the font, so no run may keep one that would hide
    // later changes of the font.
    for (CktFontRange* range : m_pText->GetFontRanges())
        EXPECT_TRUE(range->m_bold.IsNull());

    // A text without own characters has no run to compare or return. The getters must cope with
    // that instead of expecting at least one.
    CktTextProperty* shown = Central(MakeMap())->GetTextProperty();
    EXPECT_FALSE(shown->IsFontBoldMultiple(0, 3));
    EXPECT_EQ(nullptr, shown->GetFontRange(0));
}

TEST_F(TopicTextTest, EachEditIsOneChangeOfTheProperty)
{
    CktMap* map = MakeDocumentMap();
    CktTextProperty* text = Central(map)->GetTextProperty();
    text->SetPlainText(CString(u"0123456789"));
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    // Inside, this cuts the single run in three and sets a value, but a user sees one step, so the
    // count goes up by one.
    text->SetFontBold(2, 7, true);
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    text->InsertPlainText(3, CString(u"abc"), nullptr);
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());
    text->SetIgnoreSpelling(0, 1);
    EXPECT_EQ(3u, m_pMapHost->GetRollbackCount());
    // Undoing an edit of a read-only text leaves it read-only.
    text->SetReadOnly(true);
    m_pMapHost->ClearDeltas();
    text->SetPlainText(CString(u"changed"));
    // Recording stops before the undo, so the undo's own changes are not recorded as new ones.
    m_pMapHost->SetEmittingDeltas(false);
    ASSERT_TRUE(m_pMapHost->Undo());
    EXPECT_TRUE(text->IsModifyingNonEditableDocument());
}

TEST_F(TopicTextTest, FontValuesChangeTheirTextAndUndoToTheDefaultsTheyRead)
{
    // The font's typed values lie in the font below their text: each change is one change of
    // the text, and undoing it brings back the defaults (the colour's customized one among them).
    CktMap* map = MakeDocumentMap();
    CktTextProperty* text = Central(map)->GetTextProperty();
    text->SetPlainText(CString(u"Topic"));
    CktFont* font = text->GetFont();
    // The value lies in the font, but the property reported as containing it is the text. A change
    // of the font is therefore recorded as a change of the text.
    EXPECT_EQ(font->m_size.GetContainingValueProperty(), text);
    ASSERT_TRUE(font->m_size.IsDefault());
    ASSERT_TRUE(font->m_color.IsDefault());
    // The values read while nothing is set are remembered here, so the test need not know the
    // defaults themselves.
    const float size = font->m_size.Get();
    const uint32_t color = font->m_color.Get();
    const bool bold = font->m_bold.Get();
    ExpectUndoAndRedo(
        map,
        [&] {
            font->m_size.SetValue(size + 5.0f);
            // Flipping the lower 24 bits is sure to give a different colour and leaves the top
            // byte alone.
            font->m_color.SetValue(color ^ 0xFFFFFFu);
            font->m_bold.SetValue(!bold);
            // Three setters make three changes: unlike a range format, they are not gathered into
            // one.
            EXPECT_EQ(3u, m_pMapHost->GetRollbackCount());
            EXPECT_EQ(size + 5.0f, font->m_size.Get());
        },
        [&] {
            CktFont* restored = text->GetFont();
            // After the undo the values must be unset again. Holding the same numbers as explicit
            // values would read alike but no longer follow a changed default.
            EXPECT_TRUE(restored->m_size.IsDefault());
            EXPECT_TRUE(restored->m_color.IsDefault());
            EXPECT_EQ(size, restored->m_size.Get());
            EXPECT_EQ(color, restored->m_color.Get());
            EXPECT_EQ(bold, restored->m_bold.Get());
        });
}

TEST_F(TopicTextTest, CopyingAndCombiningTexts)
{
    m_pText->SetPlainText(CString(u"abcdef"));
    m_pText->SetFontBold(1, 2, true);
    m_pText->SetIgnoreSpelling(4, 5);
    m_pText->SetReadOnly(true);

    CktTextProperty* copy = Central(MakeMap())->GetTextProperty();
    // The target gets other characters and an italic run first, so that anything left over from
    // before the copy would show.
    copy->SetPlainText(CString(u"xyz"));
    copy->SetFontItalic(0, 0, true);
    copy->SetFrom(m_pText);
    EXPECT_EQ("abcdef", Plain(copy));
    EXPECT_EQ(Runs(m_pText), Runs(copy));
    EXPECT_EQ("[4,5]", Ignored(copy));
    // The read-only state travels with the copy, in addition to the characters, runs and ranges.
    EXPECT_TRUE(copy->IsModifyingNonEditableDocument());

    // Combined with a different text, the text is mixed and carries one unformatted run; a
    // text set from it keeps its own characters and loses its formatting.
    CktTextProperty* other = Central(MakeMap())->GetTextProperty();
    other->SetPlainText(CString(u"other"));
    CktTextProperty* combined = static_cast<CktTextProperty*>(m_pText->CloneForMerge());
    // The characters differ, so the merged text is mixed. Its one run covers [0,4], the five
    // characters of "other", and the bold run and the ignored range are gone.
    combined->MergeWith(other);
    EXPECT_TRUE(combined->m_plainText.IsMixed());
    EXPECT_EQ("[0,4]-", Runs(combined));
    EXPECT_EQ("", Ignored(combined));
    // A mixed text has no single value to hand on, so the target keeps its characters. Its runs
    // are replaced nevertheless, which costs it the bold on 1 to 2 and the ignored range.
    copy->SetFrom(combined);
    EXPECT_EQ("abcdef", Plain(copy));
    EXPECT_EQ("[0,5]-", Runs(copy));
    EXPECT_EQ("", Ignored(copy));
    combined->Delete();
}

TEST_F(TopicTextTest, AMandatoryDefaultTextIsCompleted)
{
    CktTextProperty* text = CktTextProperty::New(m_pMapContext);
    // One value is set beforehand to show that completing the defaults fills in what is missing
    // and leaves a given size alone.
    text->GetFont()->m_size.SetValue(9.0f);
    text->ValidateMandatoryDefaultsProperty();
    EXPECT_TRUE(text->HasOwnPlainText());
    EXPECT_EQ("", Plain(text));
    EXPECT_EQ(kTextAlignmentCenter, text->m_textAlignment.Get());
    EXPECT_EQ(kTextCapitalizationNone, text->m_textCapitalization.Get());
    EXPECT_EQ(kVerticalTextAlignmentTop, text->m_verticalTextAlignment.Get());
    CktFont* font = text->GetFont();
    EXPECT_EQ("Arial", Utf8Of(font->m_name.Get()));
    // The values become explicit, not merely readable: after completion bold no longer counts as a
    // default.
    EXPECT_FALSE(font->m_bold.IsDefault());
    EXPECT_FALSE(font->m_strikethrough.Get());
    EXPECT_EQ(0xFF000000u, font->m_color.Get());
    EXPECT_EQ(9.0f, font->m_size.Get());
    text->Delete();
}

TEST(CharFormatTest, EqualityAndRtf)
{
    EXPECT_TRUE(CktCharFormat() == CktCharFormat());
    CktCharFormat other;
    other.m_name = CString(u"Courier");
    EXPECT_TRUE(CktCharFormat() != other);
    // Formats compare their sizes as floating-point numbers, so one with NaN is not equal to
    // itself. Code that looks for a changed format by comparing would see a change each time.
    CktCharFormat noSize(0, std::numeric_limits<float>::quiet_NaN(), false, false, false, false, CString(u"Arial"));
    EXPECT_FALSE(noSize == noSize);
    {
        // Built with true and filled with one new format and one null entry. Leaving the scope
        // destroys the array, which has to get through the null entry as well.
        CktCharFormatArray owned(true);
        owned.Add(new CktCharFormat());
        owned.Add(nullptr);
    }
    EXPECT_FALSE(CktRtfConverterUtilities::IsRtfText(CString()));
    // The header must be the very first characters; a single space before it makes this ordinary
    // text.
    EXPECT_FALSE(CktRtfConverterUtilities::IsRtfText(CString(u" {\\rtf1 x")));
    EXPECT_TRUE(CktRtfConverterUtilities::IsRtfText(CString(u"{\\rtf1 x")));
    EXPECT_EQ("TO_BE_PORTED", Utf8Of(CktRtfConverterUtilities::ConvertFromRtfToPlainText(CString(u"{\\rtf1 x}"))));
}

// Case mapping in a locale set for the test.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale)
    {
        // The old value is copied into a string because the pointer from getenv need not stay
        // valid after setenv. The flag beside it tells an unset variable from one set to an empty
        // string.
        if (const char* old = std::getenv("LC_ALL")) {
            m_old = old;
            m_had = true;
        }
        setenv("LC_ALL", locale, 1);
    }
    // Puts the variable back or removes it, depending on what was found. Scopes may be nested or
    // follow each other, since each one restores the state it met.
    ~ScopedLocale()
    {
        if (m_had)
            setenv("LC_ALL", m_old.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::string m_old;
    bool m_had = false;
};

// The stored characters, and the ones GetPlainText should show for them under the given mode.
struct CapitalizationCase {
    EktTextCapitalization mode;
    const char16_t* stored;
    const char16_t* shown;
};

TEST_F(TopicTextTest, CapitalisationShowsWithoutChangingTheText)
{
    // Case mapping depends on the locale, so it is fixed here. Under a Turkish one, for example, a
    // small i would not become a plain I.
    ScopedLocale locale("en_US.UTF-8");
    // Title style raises the first letter of each word, after a line break too. Sentence style
    // raises the first letter of the text alone: "hello. world" keeps its small w. Conversions can
    // change the length, as with "straße x", where eight characters become nine, so positions in
    // the stored and the shown text need not match. Spaces and line breaks must come through as
    // they were.
    const CapitalizationCase cases[] = {
        {kTextCapitalizationBookTitleStyle, u"hello world\nnew line", u"Hello World\nNew Line"},
        {kTextCapitalizationSentenceStyle, u"hello. world", u"Hello. world"},
        {kTextCapitalizationAllUpperCase, u"mIxed", u"MIXED"},
        {kTextCapitalizationAllLowerCase, u"mIxed", u"mixed"},
        {kTextCapitalizationNone, u"mIxed", u"mIxed"},
        // A conversion that lengthens the text still converts its tail.
        {kTextCapitalizationAllUpperCase, u"straße x", u"STRASSE X"},
        {kTextCapitalizationBookTitleStyle, u"ßa ßb", u"SSa SSb"},
        // A composed sequence converts as one.
        {kTextCapitalizationAllUpperCase, u"e\u0301e", u"E\u0301E"},
        {kTextCapitalizationBookTitleStyle, u"e\u0301\u0302t\u0301 \u00e9t\u00e9 e\u0301", u"E\u0301\u0302t\u0301 \u00c9t\u00e9 E\u0301"},
        // Characters beyond the basic plane, joined emoji and flags between the words.
        {kTextCapitalizationAllUpperCase, u"\U00010428b\U00010429", u"\U00010400B\U00010401"},
        {kTextCapitalizationBookTitleStyle, u"\U0001F469\u200D\U0001F4BB dev \U0001F1EB\U0001F1F7 fr \U00010428x",
         u"\U0001F469\u200D\U0001F4BB Dev \U0001F1EB\U0001F1F7 Fr \U00010400x"},
        {kTextCapitalizationSentenceStyle, u"\U00010428x y", u"\U00010400x y"},
        {kTextCapitalizationAllLowerCase, u"\U00010400X \u00C9\u0301", u"\U00010428x \u00e9\u0301"},
        // Spaces and line breaks in a row, and one at each end.
        {kTextCapitalizationBookTitleStyle, u" a  b\n\nc ", u" A  B\n\nC "},
        {kTextCapitalizationBookTitleStyle, u"", u""},
    };
    for (const CapitalizationCase& c : cases) {
        SCOPED_TRACE(Utf8Of(CString(c.stored)));
        m_pText->SetPlainText(CString(c.stored));
        m_pText->SetTextCapitalization(c.mode);
        EXPECT_EQ(Utf8Of(CString(c.shown)), Utf8Of(m_pText->GetPlainText()));
        // The stored text must be untouched, since runs and ignored ranges count positions in it
        // and not in the shown form.
        EXPECT_EQ(Utf8Of(CString(c.stored)), Plain(m_pText));
    }
    // A long title, word by word.
    std::u16string stored, shown;
    // Half of the words begin with a letter that turns into two, so the shown text ends 2500
    // characters longer than the stored one. A position carried over wrongly from word to word
    // would add up and become visible.
    for (int word = 0; word < 5000; ++word) {
        stored += word % 2 == 0 ? u"word\u0301 " : u"\u00dfig\n";
        shown += word % 2 == 0 ? u"Word\u0301 " : u"SSig\n";
    }
    m_pText->SetPlainText(CString(stored.c_str()));
    m_pText->SetTextCapitalization(kTextCapitalizationBookTitleStyle);
    EXPECT_EQ(Utf8Of(CString(shown.c_str())), Utf8Of(m_pText->GetPlainText()));
}

TEST_F(TopicTextTest, CapitalisationUsesTheUserLocaleAndOneBuffer)
{
    m_pText->SetPlainText(CString(u"istanbul"));
    m_pText->SetTextCapitalization(kTextCapitalizationSentenceStyle);
    {
        // The same stored text is shown differently once the locale changes. The text was not
        // edited in between, so a shown form remembered from before may not simply be returned.
        ScopedLocale locale("tr_TR.UTF-8");
        EXPECT_EQ(Utf8Of(CString(u"\u0130stanbul")), Utf8Of(m_pText->GetPlainText()));
    }
    ScopedLocale locale("en_US.UTF-8");
    // A reference into the text's buffer for shown text, not a copy. It is read again further
    // down, after the buffer has been filled anew.
    const CString& shown = m_pText->GetPlainText();
    EXPECT_EQ("Istanbul", Utf8Of(shown));
    m_pText->SetPlainText(CString(u"other"));
    m_pText->GetDefaultPlainText();
    // GetDefaultPlainText has filled the same buffer, so the older reference now reads as empty.
    // Callers that need the shown text across another call must copy it.
    EXPECT_EQ("", Utf8Of(shown));
    m_pText->SetTextCapitalization(kTextCapitalizationNone);
    // With no capitalisation there is nothing to convert, and the getter returns the stored value
    // itself instead of the buffer.
    EXPECT_EQ(&m_pText->GetPlainText(), &m_pText->m_plainText.GetValue());
}

TEST_F(TopicTextTest, EachTextKeepsItsOwnCapitalisedTextAndSessionReadOnlyFlag)
{
    ScopedLocale locale("en_US.UTF-8");
    CktTextProperty* other = Central(MakeMap())->GetTextProperty();
    m_pText->SetPlainText(CString(u"first"));
    other->SetPlainText(CString(u"second"));
    m_pText->SetTextCapitalization(kTextCapitalizationAllUpperCase);
    other->SetTextCapitalization(kTextCapitalizationAllUpperCase);
    // Both references are held at the same time. If the texts shared one buffer, the second call
    // would have overwritten what the first returned.
    const CString& mine = m_pText->GetPlainText();
    const CString& theirs = other->GetPlainText();
    EXPECT_EQ("FIRST", Utf8Of(mine));
    EXPECT_EQ("SECOND", Utf8Of(theirs));
    other->SetPlainText(CString(u"changed"));
    EXPECT_EQ("CHANGED", Utf8Of(other->GetPlainText()));
    // Changing and showing the other text must not disturb this reference either.
    EXPECT_EQ("FIRST", Utf8Of(mine));

    // The session's flag and the stored read-only value change apart from each other.
    m_pText->SetReadOnly(true);
    // SetReadOnly has raised the session's flag. Writing false or null to the stored value
    // afterwards does not lower it.
    m_pText->m_readOnly.SetValue(false);
    EXPECT_TRUE(m_pText->IsModifyingNonEditableDocument());
    EXPECT_FALSE(m_pText->m_readOnly.GetValue());
    m_pText->m_readOnly.SetNull();
    EXPECT_TRUE(m_pText->IsModifyingNonEditableDocument());
    // In the other direction, storing true does not raise the flag, so this text can still be
    // edited in the session while its value says read-only.
    other->m_readOnly.SetValue(true);
    EXPECT_FALSE(other->IsModifyingNonEditableDocument());
    EXPECT_TRUE(other->m_readOnly.GetValue());
    CktTextProperty* copy = static_cast<CktTextProperty*>(m_pText->Clone());
    Track(copy);
    // A clone takes over both states as they are: the raised flag and the null value.
    EXPECT_TRUE(copy->IsModifyingNonEditableDocument());
    EXPECT_TRUE(copy->m_readOnly.IsNull());
}

// The map written as plain XML and read back.
class TopicTextFileTest : public TopicTextTest {
protected:
    // The central topic's text read back from the map's XML after the edit of its text.
    CktTextProperty* ReadBack(const std::function<void(std::string&)>& edit)
    {
        // Takes the XML of the fixture's map, lets the caller change it, and opens the result
        // under a new host. The fixture's own map is not touched and can be compared with what was
        // read.
        std::string xml = XmlText(m_pMap);
        edit(xml);
        CMemFile file;
        file.Write(xml.data(), static_cast<unsigned>(xml.size()));
        CktXmlContext* context = nullptr;
        try {
            auto* map = dynamic_cast<CktMap*>(Track(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context)));
            TrackContext(context);
            return map != nullptr ? Central(map)->GetTextProperty() : nullptr;
        } catch (const CktXmlException& e) {
            // A refused document is reported with its XML and gives null. Callers assert on the
            // result before using it.
            ADD_FAILURE() << Utf8Of(e.GetMessage()) << "\n" << xml;
            return nullptr;
        }
    }
    // Replaces the written runs and ranges with the given elements.
    CktTextProperty* ReadWithRanges(const std::string& elements)
    {
        // The ASSERT macros need a function returning void, which this lambda is and the method
        // around it is not. A failed one leaves the lambda before the replacement, so the XML is
        // then read as it was written.
        return ReadBack([&](std::string& xml) {
            const size_t from = xml.find("<ap:FontRange");
            const size_t last = xml.rfind("<ap:IgnoreSpellingRange");
            ASSERT_NE(std::string::npos, from) << xml;
            ASSERT_NE(std::string::npos, last) << xml;
            // Moves past the two characters of the closing "/>". The stretch replaced runs from
            // the first font run to the end of the last ignored range, which relies on the runs
            // being written before the ranges.
            const size_t to = xml.find("/>", last) + 2;
            xml.replace(from, to - from, elements);
        });
    }

    void SetUp() override
    {
        TopicTextTest::SetUp();
        // The text needs at least one formatted run and one ignored range, because ReadWithRanges
        // looks for both elements to find the place to replace.
        m_pText->SetPlainText(CString(u"abcdef"));
        m_pText->SetFontBold(0, 0, true);
        m_pText->SetIgnoreSpelling(0, 0);
    }
};

TEST_F(TopicTextFileTest, OnlyFormattedRunsAreWrittenAndTheGapsComeBack)
{
    m_pText->SetFontItalic(3, 4, true);
    const std::string xml = XmlText(m_pMap);
    // Four runs cover the text, but only the two with attributes are written. The lambda counts
    // them by searching on from one character after each hit.
    EXPECT_EQ(2u, [&] {
        size_t count = 0;
        for (size_t at = xml.find("<ap:FontRange"); at != std::string::npos; at = xml.find("<ap:FontRange", at + 1))
            ++count;
        return count;
    }()) << xml;
    EXPECT_EQ("[0,0]B [1,2]- [3,4]I [5,5]-", Runs(m_pText));
    CktTextProperty* read = ReadBack([](std::string&) {});
    ASSERT_NE(nullptr, read);
    // The gaps [1,2] and [5,5] are not in the file. Reading has to fill them with unformatted runs
    // so that the runs cover the text again.
    EXPECT_EQ("[0,0]B [1,2]- [3,4]I [5,5]-", Runs(read));
    EXPECT_EQ("[0,0]", Ignored(read));
    // Asking for the runs in between must not have altered what is written.
    EXPECT_EQ(xml, XmlText(m_pMap));

    m_pText->ClearRichFormatting();
    EXPECT_EQ(std::string::npos, XmlText(m_pMap).find("<ap:FontRange"));
    // Read back unformatted, it keeps no run.
    read = ReadBack([](std::string&) {});
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("", KeptRuns(read));
    EXPECT_EQ("[0,5]-", Runs(read));
}

// Texts share where their font's values are: each still reaches its own font's seven values,
// whether made, copied, in a topic or read from a file.
TEST_F(TopicTextFileTest, EveryTextReachesItsOwnFontValuesByIndex)
{
    // Checks all twelve indices of one text: 5 to 11 must be the addresses of its own font's
    // values in the order listed here, and 0 to 4 must lie within the text object itself. A table
    // of places taken from another text would fail one of the two.
    const auto expectOwnFontValues = [](const char* name, CktTextProperty* text) {
        SCOPED_TRACE(name);
        ASSERT_NE(nullptr, text);
        ASSERT_EQ(12u, text->GetDataModelDirectValueCount());
        CktFont* font = text->GetFont();
        const std::vector<CktDataModelDirectValueBase*> fontValues{&font->m_name,      &font->m_bold, &font->m_italic,
                                                                   &font->m_underline, &font->m_strikethrough,
                                                                   &font->m_size,      &font->m_color};
        for (uint32_t i = 0; i < fontValues.size(); ++i)
            EXPECT_EQ(fontValues[i], text->GetDataModelDirectValue(5 + i)) << i;
        for (uint32_t i = 0; i < 5; ++i) {
            const auto* at = reinterpret_cast<const char*>(text->GetDataModelDirectValue(i));
            // A pure address check: the value starts after the beginning of the object and before
            // its end.
            EXPECT_TRUE(at > reinterpret_cast<const char*>(text) && at < reinterpret_cast<const char*>(text) + sizeof(*text)) << i;
        }
    };
    // Two texts exist at once here, so each can be caught pointing at the font of the other.
    CktTextProperty* made = CktTextProperty::New(m_pMapContext);
    CktTextProperty* second = CktTextProperty::New(m_pMapContext);
    CktTopic* sub = Central(m_pMap)->AddSubTopic(nullptr);
    sub->GetTextProperty()->GetFont()->m_size.SetValue(20.0f);
    CktTextProperty* combined = static_cast<CktTextProperty*>(m_pText->CloneForMerge());
    combined->MergeWith(sub->GetTextProperty());
    expectOwnFontValues("central", m_pText);
    expectOwnFontValues("made", made);
    expectOwnFontValues("made second", second);
    expectOwnFontValues("sub-topic", sub->GetTextProperty());
    expectOwnFontValues("combined", combined);
    expectOwnFontValues("read back", ReadBack([](std::string&) {}));
    // Deleted before the next text is made, so that the new one may land on the same memory.
    // Anything remembered by address about the old text would then be wrong.
    made->Delete();
    // A text made again in the place of one deleted.
    CktTextProperty* again = CktTextProperty::New(m_pMapContext);
    expectOwnFontValues("made again", again);
    again->Delete();
    second->Delete();
    combined->Delete();
}

TEST_F(TopicTextFileTest, WritingLeavesOutRunsWithoutAttributesAndKeepsThemInMemory)
{
    // Runs without attributes side by side, as a file may hold them.
    CktTextProperty* read = ReadWithRanges(R"(<ap:FontRange Bold="true" From="0" To="0"/><ap:FontRange From="1" To="2"/>)"
                                           R"(<ap:FontRange From="3" To="5"/><ap:IgnoreSpellingRange From="0" To="0"/>)");
    ASSERT_NE(nullptr, read);
    // Neighbours without attributes are kept apart as the file had them. Reading does not merge,
    // so the cut between 2 and 3 is still there.
    ASSERT_EQ("[0,0]B [1,2]- [3,5]-", Runs(read));
    const std::string xml = XmlText(read);
    EXPECT_NE(std::string::npos, xml.find("<ap:FontRange")) << xml;
    // The first and the last match are the same, so exactly one run was written, the bold one.
    EXPECT_EQ(xml.find("<ap:FontRange"), xml.rfind("<ap:FontRange")) << xml;
    // Writing skips the empty runs but must not remove or merge them in the text itself.
    EXPECT_EQ("[0,0]B [1,2]- [3,5]-", Runs(read));
}

struct ReadCase {
    const char* name;
    const char* elements;
    const char* expectedRuns;
    const char* expectedIgnored;
};

TEST_F(TopicTextFileTest, RunsAndRangesThatDoNotFitAreDroppedOnReading)
{
    // Runs are judged together: one that is inverted, lacks an end, intersects another or leaves
    // the text costs all formatting, and "[0,5]-" remains. The last index of "abcdef" is 5, so a
    // run to 6 is already too long. Ignored ranges are judged together as well, but apart from the
    // runs, so a fault in one list leaves the other intact. Mere disorder is no fault: the runs
    // come out sorted.
    const ReadCase cases[] = {
        {"valid, out of order", R"(<ap:FontRange Italic="true" From="3" To="4"/><ap:FontRange Bold="true" From="0" To="1"/><ap:IgnoreSpellingRange From="2" To="3"/>)",
         "[0,1]B [2,2]- [3,4]I [5,5]-", "[2,3]"},
        {"intersecting runs", R"(<ap:FontRange Bold="true" From="0" To="3"/><ap:FontRange Italic="true" From="2" To="5"/><ap:IgnoreSpellingRange From="2" To="3"/>)",
         "[0,5]-", "[2,3]"},
        {"inverted run", R"(<ap:FontRange Bold="true" From="3" To="2"/><ap:IgnoreSpellingRange From="2" To="3"/>)", "[0,5]-", "[2,3]"},
        {"a run reaching the length", R"(<ap:FontRange Bold="true" From="0" To="6"/><ap:IgnoreSpellingRange From="2" To="3"/>)", "[0,5]-",
         "[2,3]"},
        {"a run past the length", R"(<ap:FontRange Bold="true" From="0" To="1"/><ap:FontRange Bold="true" From="9" To="12"/><ap:IgnoreSpellingRange From="2" To="3"/>)",
         "[0,5]-", "[2,3]"},
        {"a run without To", R"(<ap:FontRange Bold="true" From="0"/><ap:IgnoreSpellingRange From="2" To="3"/>)", "[0,5]-", "[2,3]"},
        {"intersecting ranges", R"(<ap:FontRange Bold="true" From="0" To="0"/><ap:IgnoreSpellingRange From="1" To="3"/><ap:IgnoreSpellingRange From="3" To="4"/>)",
         "[0,0]B [1,5]-", ""},
        {"an inverted range", R"(<ap:FontRange Bold="true" From="0" To="0"/><ap:IgnoreSpellingRange From="4" To="1"/>)", "[0,0]B [1,5]-",
         ""},
        {"a range past the length", R"(<ap:FontRange Bold="true" From="0" To="0"/><ap:IgnoreSpellingRange From="1" To="2"/><ap:IgnoreSpellingRange From="6" To="7"/>)",
         "[0,0]B [1,5]-", ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        CktTextProperty* read = ReadWithRanges(c.elements);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ("abcdef", Plain(read));
        EXPECT_EQ(c.expectedRuns, Runs(read));
        EXPECT_EQ(c.expectedIgnored, Ignored(read));
    }
}

TEST_F(TopicTextFileTest, AStoredTextWithTabsOrCarriageReturnsIsCleanedAndLosesItsRanges)
{
    CktTextProperty* read = ReadBack([](std::string& xml) {
        // 18 is the length of the searched attribute, name and quotes included, which the
        // replacement below takes out whole.
        const size_t at = xml.find("PlainText=\"abcdef\"");
        ASSERT_NE(std::string::npos, at) << xml;
        // Character references are needed here. An XML parser turns a literal tab or carriage
        // return in an attribute into a space, and the cleaning would have nothing to do.
        xml.replace(at, 18, "PlainText=\"a&#13;b&#9;cdef\"");
    });
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("ab cdef", Plain(read));
    // Cleaning drops the carriage return and turns the tab into a space, which gives seven
    // characters. The file's bold run and ignored range referred to the text before that, so both
    // are discarded, even though [0,0] would still fit.
    EXPECT_EQ("", KeptRuns(read));
    EXPECT_EQ("[0,6]-", Runs(read));
    EXPECT_EQ("", Ignored(read));
}

TEST_F(TopicTextFileTest, ATextWithoutFontIsRefused)
{
    std::string xml = XmlText(m_pMap);
    // The space at the end of the search text keeps it from matching "<ap:FontRange".
    const size_t at = xml.find("<ap:Font ");
    ASSERT_NE(std::string::npos, at) << xml;
    // Cuts the whole font element, including the two characters of its closing "/>", so the
    // document stays well-formed and what it lacks is the font.
    xml.erase(at, xml.find("/>", at) + 2 - at);
    CMemFile file;
    file.Write(xml.data(), static_cast<unsigned>(xml.size()));
    CktXmlContext* context = nullptr;
    EXPECT_THROW(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context), CktXmlException);
    // The context may already have been handed out before the exception, and then the fixture
    // still has to take it over.
    if (context != nullptr)
        TrackContext(context);
}

}  // namespace
}  // namespace TlDataModelTest
