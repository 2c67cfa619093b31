#include "CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CMemFile.h"
#include "CString.h"
#include "CktAddToDictionaryCommand.h"
#include "CktCollapseCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktIgnoreAllCommand.h"
#include "CktIgnoreSpellingRange.h"
#include "CktInlineEditor.h"
#include "CktLanguageProperty.h"
#include "CktMapViewController.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktShowUICommand.h"
#include "CktSpellChecker.h"
#include "CktSpellingChangeCommand.h"
#include "CktSpellingCommand.h"
#include "CktSpellingCommandState.h"
#include "CktSpellingOptionsProperty.h"
#include "CktSpellingUtilities.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicNotesText.h"
#include "OktSpellingPanelController.h"
#include "OktSpellingService.h"

#include <AppKit/TlAttributedString.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

// A checker that knows exactly which words are wrong: runs of letters, the listed ones misspelled,
// in English only.
class CktSpellingTestService : public CktSpellingService {
public:
    std::set<std::u16string> misspelled = {u"teh", u"qick", u"wrold"};
    std::vector<std::string> languages;

    bool FindMisspelled(const CString& text, int32_t start, const CString& language, int32_t& wordStart, int32_t& wordLength) override
    {
        languages.push_back(language.GetUTF8());
        const std::u16string s(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
        size_t at = static_cast<size_t>(start);
        while (at < s.size()) {
            while (at < s.size() && !IsLetter(s[at]))
                ++at;
            size_t end = at;
            while (end < s.size() && IsLetter(s[end]))
                ++end;
            if (end > at && misspelled.count(s.substr(at, end - at)) != 0) {
                wordStart = static_cast<int32_t>(at);
                wordLength = static_cast<int32_t>(end - at);
                return true;
            }
            at = end;
        }
        return false;
    }
    bool HasLanguage(const CString& language) override { return language.GetUTF8().rfind("en", 0) == 0; }

private:
    static bool IsLetter(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }
};

class CktSpellingTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        CktSpellChecker::SetService(&m_service);
        m_central->GetTextProperty()->SetPlainText(CString(u"Map"));
        m_a = Add(m_central, u"teh box");
        m_a1 = Add(m_a, u"fine");
        m_b = Add(m_central, u"qick fox");
        GiveNotes(m_b, "<p>a wrold</p>");
        m_f = m_central->AddFloatingTopic(nullptr);
        m_f->GetTextProperty()->SetPlainText(CString(u"teh float"));
        RemoveMapView();
        ShowInMapView(&m_view);
        m_controller->Refresh();
    }
    void TearDown() override
    {
        CktSpellChecker::SetService(nullptr);
        CommandTestFixture::TearDown();
    }

    static void GiveNotes(CktTopic* topic, const char* body)
    {
        const std::string xhtml = std::string("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>") + body + "</body></html>";
        CMemFile file;
        file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }

    // One step; "text:kind@start word", or "-" when nothing is found.
    std::string Step(CktSpellingCommand& command)
    {
        command.SetQuery(m_query);
        Run(&command);
        m_lastKind = command.GetResultKind();
        if (command.GetFoundTopic() == nullptr)
            return "-";
        return Text(command.GetFoundTopic()) + ":" + std::to_string(command.GetResult()) + "@" + std::to_string(command.GetFoundStart())
               + " " + command.GetMisspelledWord().GetUTF8();
    }
    // Change of the word shown, answering the word given.
    std::string Change(const char16_t* word, const char16_t* replacement)
    {
        CktSpellingChangeCommand command(m_document.get(), nullptr, m_lastKind);
        m_query.word = CString(word);
        m_query.replacement = CString(replacement);
        return Step(command);
    }
    std::string FindNext()
    {
        CktSpellingCommand command(m_document.get(), nullptr);
        return Step(command);
    }
    // Every step until nothing is found (at most 12).
    std::vector<std::string> FindAll()
    {
        std::vector<std::string> steps;
        for (int i = 0; i < 12; ++i) {
            steps.push_back(FindNext());
            if (steps.back() == "-")
                break;
        }
        return steps;
    }
    std::vector<std::pair<uint32_t, uint32_t>> Ignored(CktTopic* topic)
    {
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
        for (CktIgnoreSpellingRange* range : topic->GetTextProperty()->GetIgnoreSpellingRanges())
            ranges.emplace_back(range->GetFrom(), range->GetTo());
        return ranges;
    }

    CktRecordingHostView m_view;
    CktSpellingTestService m_service;
    CktSpellingQuery m_query = [] {
        CktSpellingQuery query;
        query.checkMask = CktSpellingQuery::kCheckAll;
        return query;
    }();
    int32_t m_lastKind = 0;
    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_f = nullptr;
};

// From the selected topic: its text, then its notes, the rest of the main tree, round to the
// start, then the floating labels once; nothing after that. Each word is shown selected in the
// topic's inline editor; a word in notes selects the topic without editing. Nothing is undoable.
TEST_F(CktSpellingTest, TheCheckWalksTextsThenNotesRoundTheMapOnce)
{
    GiveNotes(m_a1, "<p>teh end</p>");
    Select({m_a});
    const size_t undo = UndoCount();
    EXPECT_EQ("teh box:1@0 teh", FindNext());
    CktInlineEditor* editor = m_controller->GetInlineEditor();
    ASSERT_TRUE(editor->IsActive());
    EXPECT_EQ(m_a, editor->GetTopic());
    EXPECT_EQ(0, editor->GetCaretPosition());
    EXPECT_EQ(3, editor->GetSelectionAnchor());
    EXPECT_EQ(1, m_lastKind);
    EXPECT_EQ("fine:2@0 teh", FindNext());
    EXPECT_FALSE(editor->IsActive());
    EXPECT_EQ("qick fox:1@0 qick", FindNext());
    EXPECT_EQ("qick fox:2@2 wrold", FindNext());
    EXPECT_EQ("teh float:1@0 teh", FindNext());
    EXPECT_EQ("-", FindNext());
    EXPECT_EQ("-", FindNext()) << "going round ends the check";
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ("teh box", Text(m_a));
    for (const std::string& language : m_service.languages)
        EXPECT_EQ("en-us", language) << "the map's language";
}

TEST_F(CktSpellingTest, ScopesFiltersAndSkippedWords)
{
    const struct {
        const char* name;
        CktTopic* start;
        int32_t scope;
        uint32_t mask;
        std::vector<std::string> steps;
    } cases[] = {
        {"map from the floating label", m_f, 0, CktSpellingQuery::kCheckAll,
         {"teh float:1@0 teh", "teh box:1@0 teh", "qick fox:1@0 qick", "qick fox:2@2 wrold", "-"}},
        {"main tree only", m_b, 1, CktSpellingQuery::kCheckAll,
         {"qick fox:1@0 qick", "qick fox:2@2 wrold", "teh box:1@0 teh", "-"}},
        {"branch, no wrapping", m_a, 2, CktSpellingQuery::kCheckAll, {"teh box:1@0 teh", "-"}},
        {"texts only", m_a, 0, CktSpellingQuery::kCheckTopicText,
         {"teh box:1@0 teh", "qick fox:1@0 qick", "teh float:1@0 teh", "-"}},
        {"notes only", m_a, 0, CktSpellingQuery::kCheckNotes, {"qick fox:2@2 wrold", "-"}},
    };
    for (const auto& c : cases) {
        CktSpellingCommandState::Get(m_document.get())->Reset();
        m_query.scope = c.scope;
        m_query.checkMask = c.mask;
        Select({c.start});
        EXPECT_EQ(c.steps, FindAll()) << c.name;
    }
}

TEST_F(CktSpellingTest, IgnoredRangesSpellingOptionsAndCollapsedBranches)
{
    // A word in an ignore range is passed over and the next one found.
    m_a->GetTextProperty()->SetPlainText(CString(u"teh qick"));
    m_a->GetTextProperty()->SetIgnoreSpelling(0, 2);
    // A topic whose options leave its text out still has its notes checked.
    m_b->GetSpellingOptionsProperty()->m_spellText.SetValue(false);
    // A misspelling in a collapsed branch is found and its branch opened.
    m_a1->GetTextProperty()->SetPlainText(CString(u"wrold"));
    CktCollapseCommand collapse(m_document.get(), m_a);
    collapse.SetCollapsed(true);
    Run(&collapse);
    Select({m_a});
    EXPECT_EQ((std::vector<std::string>{"teh qick:1@4 qick", "wrold:1@0 wrold", "qick fox:2@2 wrold", "teh float:1@0 teh", "-"}),
              FindAll());
    EXPECT_FALSE(m_controller->IsTopicCollapsedInView(m_a));

    // Left out when collapsed branches are not searched.
    CktCollapseCommand again(m_document.get(), m_a);
    again.SetCollapsed(true);
    Run(&again);
    CktSpellingCommandState::Get(m_document.get())->Reset();
    m_query.collapsedMode = 1;
    m_query.checkMask = CktSpellingQuery::kCheckTopicText;
    Select({m_a});
    EXPECT_EQ((std::vector<std::string>{"teh qick:1@4 qick", "teh float:1@0 teh", "-"}), FindAll());
}

// Moving the caret off the word found starts the next step again at the selection; deleted
// topics do too.
TEST_F(CktSpellingTest, TheCheckRestartsWhenTheWordIsNoLongerShown)
{
    Select({m_a});
    EXPECT_EQ("teh box:1@0 teh", FindNext());
    m_controller->GetInlineEditor()->SetCaretPosition(5);
    m_controller->GetInlineEditor()->SetSelectionAnchor(5);
    EXPECT_EQ("teh box:1@0 teh", FindNext());
    EXPECT_EQ("qick fox:1@0 qick", FindNext());
    m_controller->GetInlineEditor()->Stop();
    Select({m_f});
    EXPECT_EQ("teh float:1@0 teh", FindNext());
}

TEST_F(CktSpellingTest, ALanguageWithoutADictionaryIsReportedNotChecked)
{
    m_document->GetDocumentGroupProperty()->GetLanguageProperty()->SetLanguage(0x0419);
    Select({m_a});
    CktSpellingCommand command(m_document.get(), nullptr);
    EXPECT_EQ("-", Step(command));
    EXPECT_TRUE(command.IsLanguageMissing());
    EXPECT_TRUE(m_service.languages.empty()) << "nothing checked as English";
    m_document->GetDocumentGroupProperty()->GetLanguageProperty()->SetLanguage(0x0809);
    CktSpellingCommand british(m_document.get(), nullptr);
    EXPECT_EQ("teh box:1@0 teh", Step(british));
    EXPECT_FALSE(british.IsLanguageMissing());
}

// Ignore all marks the word where it stands whole and in the same case, in topic texts only,
// as one undo step; the same word in notes is still reported.
TEST_F(CktSpellingTest, IgnoreAllMarksWholeWordsOfTheSameCase)
{
    m_a->GetTextProperty()->SetPlainText(CString(u"teh teh, tehx Teh (teh)"));
    m_b->GetTextProperty()->SetPlainText(CString(u"the"));
    GiveNotes(m_a1, "<p>teh</p>");
    const std::string before = Xml();
    Select({m_a});
    EXPECT_EQ("teh teh, tehx Teh (teh):1@0 teh", FindNext());
    const size_t undo = UndoCount();
    CktSpellingCommand ignore(m_document.get(), nullptr);
    m_query.word = CString(u"teh");
    ignore.SetIgnoreAll(true);
    EXPECT_EQ("fine:2@0 teh", Step(ignore));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}, {4, 6}, {19, 21}}), Ignored(m_a));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}), Ignored(m_f));
    EXPECT_TRUE(Ignored(m_b).empty());
    EXPECT_EQ("teh teh, tehx Teh (teh)", Text(m_a)) << "the text is kept as it was";
    Undo();
    EXPECT_TRUE(Ignored(m_a).empty());
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktSpellingTest, IgnoreAllInTheTopicBeingEditedKeepsTheTyping)
{
    Select({m_a});
    EXPECT_EQ("teh box:1@0 teh", FindNext());
    CktInlineEditor* editor = m_controller->GetInlineEditor();
    editor->ClearSelection();
    editor->MoveCaretToEnd();
    editor->InsertText(CString(u" teh"));
    CktIgnoreAllCommand ignore(m_document.get(), CString(u"teh"));
    Run(&ignore);
    editor->Stop();
    EXPECT_EQ("teh box teh", Text(m_a));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}, {8, 10}}), Ignored(m_a));
}

// Change replaces the word shown and goes on; it changes nothing once the word is no longer
// shown. An empty replacement deletes the word; a word in notes is replaced there.
TEST_F(CktSpellingTest, ChangeReplacesTheWordShownAndGoesOn)
{
    m_a->GetTextProperty()->SetPlainText(CString(u"teh teh box"));
    Select({m_a});
    EXPECT_EQ("teh teh box:1@0 teh", FindNext());
    EXPECT_EQ("the teh box:1@4 teh", Change(u"teh", u"the"));
    EXPECT_EQ("qick fox:1@0 qick", Change(u"teh", u"")) << "deleted, then the next topic";
    EXPECT_EQ("the  box", Text(m_a));
    // Moved off the word: nothing is replaced, the check starts again at the selection.
    m_controller->GetInlineEditor()->SetCaretPosition(6);
    m_controller->GetInlineEditor()->SetSelectionAnchor(6);
    EXPECT_EQ("qick fox:1@0 qick", Change(u"qick", u"quick"));
    EXPECT_EQ("qick fox", Text(m_b));
    // A word other than the one shown is not replaced.
    EXPECT_EQ("qick fox:2@2 wrold", Change(u"fox", u"cat"));
    EXPECT_EQ("qick fox", Text(m_b));
    // In notes, as one undo step.
    const size_t undo = UndoCount();
    EXPECT_EQ("teh float:1@0 teh", Change(u"wrold", u"world"));
    EXPECT_EQ("a world\n", CktTopicNotesText(m_b).GetPlainText().GetUTF8());
    EXPECT_EQ(undo + 1, UndoCount());
}

// Words of links and of web and mail addresses written out in notes are not checked; the next
// word after them is.
TEST_F(CktSpellingTest, LinksAndAddressesInNotesAreNotChecked)
{
    GiveNotes(m_b, "<p>see https://teh.example.com/qick and (www.Wrold.com) or teh@qick.org, mailto:teh</p>"
                   "<p>a <a href=\"https://x.org/\">wrold teh</a> then wrold</p>");
    const std::string plain = CktTopicNotesText(m_b).GetPlainText().GetUTF8();
    const size_t last = plain.rfind("wrold");
    m_query.checkMask = CktSpellingQuery::kCheckNotes;
    Select({m_b});
    EXPECT_EQ("qick fox:2@" + std::to_string(last) + " wrold", FindNext()) << plain;
    EXPECT_EQ("-", FindNext());
    // A plain word still counts when an address stands beside it.
    GiveNotes(m_b, "<p>http://a.org/ teh</p>");
    Select({m_a});
    EXPECT_EQ("qick fox:2@14 teh", FindNext());
}

// Web and mail addresses written out in a topic text are passed over by the check and left
// unmarked in the map, as in notes.
TEST_F(CktSpellingTest, AddressesInTopicTextAreNotChecked)
{
    const CString text(u"see https://teh.example.com/qick (www.Teh.com) teh@qick.org then teh");
    m_a->GetTextProperty()->SetPlainText(text);
    m_query.checkMask = CktSpellingQuery::kCheckTopicText;
    Select({m_a});
    EXPECT_EQ(CString(text).GetUTF8() + ":1@65 teh", FindNext());
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{65, 3}}),
              CktSpellingUtilities::FindMisspelledWords(m_a->GetTextProperty(), CktSpellChecker::GetDocumentLanguage(m_document.get())));
}

// Once the check is complete no word is shown: Change then replaces nothing, in notes or text.
TEST_F(CktSpellingTest, ChangeAfterTheCheckIsCompleteChangesNothing)
{
    m_query.checkMask = CktSpellingQuery::kCheckNotes;
    Select({m_b});
    EXPECT_EQ("qick fox:2@2 wrold", FindNext());
    EXPECT_EQ("-", Change(u"wrold", u"world"));
    const size_t undo = UndoCount();
    for (const char16_t* replacement : {u"", u"x"}) {
        EXPECT_EQ("-", Change(u"", replacement));
        EXPECT_EQ("a world\n", CktTopicNotesText(m_b).GetPlainText().GetUTF8());
    }
    EXPECT_EQ(undo, UndoCount());
}

// The spelling panel over the desktop's dictionary: the guesses for a word found in a topic and
// in notes are words, again and again, and Change writes the first of them; an address in notes
// is passed over.
TEST_F(CktSpellingTest, ThePanelGuessesWordsAndChangeWritesTheFirst)
{
    CktSpellChecker::SetService(&OktSpellingService::Shared());
    OktSpellingPanelController& panel = OktSpellingPanelController::GetSingleton();
    m_a1->GetTextProperty()->SetPlainText(CString(u"fine"));
    m_b->GetTextProperty()->SetPlainText(CString(u"quick fox"));
    GiveNotes(m_b, "<p>a world</p>");
    m_f->GetTextProperty()->SetPlainText(CString(u"the float"));
    const auto isWord = [](const CString& guess) {
        const std::string text = guess.GetUTF8();
        return !text.empty()
               && std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == ' ' || c == '-'; });
    };
    const auto guessed = [&](const char* expected) {
        const std::vector<CString>& guesses = panel.GetGuesses();
        std::string all;
        bool found = false;
        for (const CString& guess : guesses) {
            EXPECT_TRUE(isWord(guess)) << guess.GetUTF8();
            all += guess.GetUTF8() + ",";
            found = found || guess.GetUTF8() == expected;
        }
        EXPECT_TRUE(found) << all;
        return guesses.empty() ? CString() : guesses.front();
    };
    for (int round = 0; round < 25; ++round) {
        m_central->GetTextProperty()->SetPlainText(CString(u"Recieve"));
        m_a->GetTextProperty()->SetPlainText(CString(u"Teh plan"));
        GiveNotes(m_a, "<p>so see https://example.com now, teh end</p>");
        Select({m_central});
        OktSpellingPanelController::FindNext(m_document.get());
        ASSERT_EQ("Recieve", panel.GetWord().GetUTF8());
        CString first = guessed("Receive");
        OktSpellingPanelController::Change(m_document.get(), first);
        EXPECT_EQ(first.GetUTF8(), Text(m_central));
        ASSERT_EQ("Teh", panel.GetWord().GetUTF8());
        first = guessed("The");
        OktSpellingPanelController::Change(m_document.get(), first);
        EXPECT_EQ(first.GetUTF8() + " plan", Text(m_a));
        ASSERT_EQ("teh", panel.GetWord().GetUTF8()) << "https is part of an address";
        first = guessed("the");
        OktSpellingPanelController::Change(m_document.get(), first);
        EXPECT_EQ("so see https://example.com now, " + first.GetUTF8() + " end\n", CktTopicNotesText(m_a).GetPlainText().GetUTF8());
        EXPECT_TRUE(panel.GetWord().IsEmpty()) << panel.GetWord().GetUTF8();
    }
    OktSpellingPanelController::Forget(m_document.get());
}

TEST_F(CktSpellingTest, AddToDictionaryIgnoresTheWordInTheMap)
{
    Select({m_a});
    EXPECT_EQ("teh box:1@0 teh", FindNext());
    CktSpellingCommand learn(m_document.get(), nullptr);
    m_query.word = CString(u"teh");
    learn.SetAddToDictionary(true);
    const size_t undo = UndoCount();
    EXPECT_EQ("qick fox:1@0 qick", Step(learn));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}), Ignored(m_a));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}), Ignored(m_f));
    // Ignore once marks the one word shown.
    CktSpellingCommand once(m_document.get(), nullptr);
    once.SetIgnoreOnce(true);
    EXPECT_EQ("qick fox:2@2 wrold", Step(once));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 3}}), Ignored(m_b));
}

TEST_F(CktSpellingTest, ShowingAPanelWaitsForTheFirstRunOnlyForTwoPanels)
{
    for (int32_t panel : {1, 3, 6, 11})
        EXPECT_TRUE(CktShowUICommand(m_document.get(), panel).CanExecute()) << panel;
}

// The desktop's checker with the installed English dictionary, through the map's language.
TEST(CktSpellCheckerTest, FirstMisspelledWordsThroughTheEnglishDictionary)
{
    CktSpellChecker::SetService(&OktSpellingService::Shared());
    const struct {
        const char16_t* text;
        int32_t start;
        int32_t found;
        const char* word;
    } cases[] = {
        {u"The quick brown fox", 0, -1, ""},
        {u"Teh quick brown fox", 0, 0, "Teh"},
        {u"I don't knwo", 0, 8, "knwo"},
        {u"well-known wrold", 0, 11, "wrold"},
        {u"MP3 players, 2nd place, teh", 0, 24, "teh"},
        {u"teh teh", 3, 4, "teh"},
        {u"\u6F22\u5B57 teh", 0, 3, "teh"},
        {u"", 0, -1, ""},
    };
    CktSpellChecker checker;
    for (const auto& c : cases) {
        SktSpellingCheck result;
        EXPECT_EQ(c.found, CktSpellChecker::CheckSpelling(CString(c.text), c.start, 0x0409, &checker, result)) << CString(c.text).GetUTF8();
        EXPECT_EQ(c.word, result.word.GetUTF8());
    }
    EXPECT_TRUE(CktSpellChecker::IsLanguageAvailable(0x0409));
    EXPECT_FALSE(CktSpellChecker::IsLanguageAvailable(0x0437)) << "no Georgian dictionary";
    CktSpellChecker::SetService(nullptr);
}


// Spell-as-you-type in the inline editor: the editor's words, "start+length" each.
class CktSpellAsYouTypeTest : public CktSpellingTest {
protected:
    CktInlineEditor* Edit(CktTopic* topic, const char16_t* text)
    {
        topic->GetTextProperty()->SetPlainText(CString(text));
        CktInlineEditor* editor = m_controller->GetInlineEditor();
        editor->Begin(topic, nullptr);
        return editor;
    }
    static std::string Words(const std::vector<SktSpellingResult>& results)
    {
        std::string words;
        for (const SktSpellingResult& result : results)
            words += (words.empty() ? "" : " ") + std::to_string(result.m_start) + "+" + std::to_string(result.m_length);
        return words;
    }
};

// The word being typed is spared until the caret leaves it or a word ends; an apostrophe inside
// a word ends nothing, a comma does. A commit hands every misspelled word to the topic's cache.
TEST_F(CktSpellAsYouTypeTest, TheWordAtTheCaretWaitsUntilTheCaretMovesOn)
{
    CktInlineEditor* editor = Edit(m_a1, u"");
    for (const char16_t c : std::u16string(u"teh"))
        editor->TypeCharacter(c);
    EXPECT_TRUE(editor->IsCurrentWordExempt());
    editor->CheckSpellingAroundCaret();
    EXPECT_EQ("", Words(editor->GetSpellingResults())) << "the word still being typed";
    editor->TypeCharacter(u' ');
    editor->CheckSpellingAroundCaret();
    EXPECT_EQ("0+3", Words(editor->GetSpellingResults()));

    editor->TypeCharacter(u'd');
    editor->TypeCharacter(u'o');
    editor->TypeCharacter(u'\'');
    EXPECT_TRUE(editor->IsCurrentWordExempt()) << "an apostrophe inside a word";
    editor->InsertText(CString(u"nt qick"));
    editor->CheckSpellingAroundCaret();
    EXPECT_EQ("0+3", Words(editor->GetSpellingResults()));
    editor->TypeCharacter(u',');
    EXPECT_FALSE(editor->IsCurrentWordExempt()) << "a comma ends the word";
    editor->CheckSpellingAroundCaret();
    EXPECT_EQ("0+3 10+4", Words(editor->GetSpellingResults()));

    // The committed text shows every word, the one at the caret too.
    editor->InsertText(CString(u" wrold"));
    editor->Stop();
    EXPECT_EQ("teh do'nt qick, wrold", Text(m_a1));
    CktTopicCache* cache = m_document->GetTopicCache(m_a1);
    EXPECT_EQ("0+3 10+4 16+5", Words(cache->GetSpellingResults()));
    EXPECT_EQ(kSpellingErrorsFound, cache->GetSpellingState());
}

// Ranges, widening and merging: a change in the second word rechecks the word before it; ranges
// outside the checked span stay; ignored words and a language without a dictionary report
// nothing; nothing is checked unless a check is pending.
TEST_F(CktSpellAsYouTypeTest, AChangeRechecksItsWordsAndKeepsTheOthers)
{
    CktInlineEditor* editor = Edit(m_a1, u"teh qick fox wrold");
    editor->SetCaretPosition(6);
    int32_t from = 6;
    int32_t to = 6;
    editor->WidenToWords(from, to, false);
    EXPECT_EQ(0, from);
    EXPECT_EQ(8, to);
    from = 10;
    editor->WidenToWords(from, to, true);
    EXPECT_EQ(9, from);

    editor->CheckSpellingRange(0, editor->GetLength());
    EXPECT_EQ("0+3 13+5", Words(editor->GetSpellingResults())) << "the word at the caret is spared";
    EXPECT_TRUE(editor->IsInSpellingResult(2));
    EXPECT_FALSE(editor->IsInSpellingResult(3));

    // "qick" corrected in the working copy: the later range moves with its word, the changed
    // word and the one before it are checked again.
    editor->SetCaretPosition(5);
    editor->TypeCharacter(u'u');
    EXPECT_EQ("teh quick fox wrold", editor->GetPlainText().GetUTF8());
    EXPECT_EQ("0+3 14+5", Words(editor->GetSpellingResults()));
    editor->CheckSpellingRange(5, 5);
    EXPECT_EQ("0+3 14+5", Words(editor->GetSpellingResults()));
    editor->CheckSpellingRange(0, editor->GetLength());
    EXPECT_EQ("0+3 14+5", Words(editor->GetSpellingResults())) << "nothing pending";
    editor->RemoveSpellingResults(16, 16);
    EXPECT_EQ("0+3", Words(editor->GetSpellingResults())) << "a range meeting the position";

    // Ignored words, and a map in a language without a dictionary.
    editor->Stop();
    CktIgnoreAllCommand ignore(m_document.get(), CString(u"teh"));
    Run(&ignore);
    editor = m_controller->GetInlineEditor();
    editor->Begin(m_a1, nullptr);
    editor->TypeCharacter(u' ');
    editor->CheckSpellingRange(0, editor->GetLength());
    EXPECT_EQ("teh quick fox wrold ", editor->GetPlainText().GetUTF8());
    EXPECT_EQ("14+5", Words(editor->GetSpellingResults()));
    editor->Stop();
    m_document->GetDocumentGroupProperty()->GetLanguageProperty()->SetLanguage(0x0419);
    editor = Edit(m_a1, u"qick");
    editor->TypeCharacter(u' ');
    editor->CheckSpellingRange(0, editor->GetLength());
    EXPECT_EQ("", Words(editor->GetSpellingResults()));
    editor->Stop();
}

// The marks of the text drawn: each misspelled word carries the misspelling underline, words
// in ignored ranges do not; removing the marks keeps a real underline.
TEST_F(CktSpellAsYouTypeTest, MisspelledWordsAreMarkedAndOnlyTheMarksRemoved)
{
    m_b->GetTextProperty()->SetPlainText(CString(u"teh box qick"));
    CktIgnoreAllCommand ignore(m_document.get(), CString(u"qick"));
    Run(&ignore);
    CktTextProperty* text = m_b->GetTextProperty();
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 3}}), CktSpellingUtilities::FindMisspelledWords(text, 0));

    TlAttributedString string(u"teh box qick");
    string.AddUnderlineStyle(TlTextRange{4, 3}, 1);
    CktSpellingUtilities::MarkMisspelledWords(string, text, 0);
    const auto underlineAt = [](const TlAttributedString& s, size_t index) {
        return s.AttributesAtIndex(index, nullptr).underlineStyle.value_or(0);
    };
    EXPECT_EQ(99, underlineAt(string, 0));
    EXPECT_EQ(99, underlineAt(string, 2));
    EXPECT_EQ(0, underlineAt(string, 3));
    EXPECT_EQ(1, underlineAt(string, 5));
    EXPECT_EQ(0, underlineAt(string, 9)) << "ignored";
    const TlAttributedString clean = CktSpellingUtilities::RemoveSpellingUnderlines(string);
    EXPECT_EQ(0, underlineAt(clean, 0));
    EXPECT_EQ(1, underlineAt(clean, 5));

    m_document->GetDocumentGroupProperty()->GetLanguageProperty()->SetLanguage(0x0419);
    EXPECT_TRUE(CktSpellingUtilities::FindMisspelledWords(text, CktSpellChecker::GetDocumentLanguage(m_document.get())).empty())
        << "no dictionary: nothing marked";
}

}  // namespace ThoughtLoomTest
