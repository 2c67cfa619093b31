// The inline editor over a real map: its boundaries and caret moves against a text field of
// fixed 2 x 5 mm characters, typing and deleting, the inline-edit state's keys and commits, the
// undo and redo rules while editing, and the visual hints of an undo.
#include "Commands/CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktFormatFontCommand.h"
#include "CktRichTextCommand.h"
#include "CktTextStyleCommand.h"
#include "CktInlineEditor.h"
#include "CktInlineEditorHost.h"
#include "CktInsertTopicCommand.h"
#include "CktMacMapViewController.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktSelectionCommand.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicVisibilityCommand.h"
#include "CktVisualHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace InlineEditorTests {

// A text field of fixed-size characters; lines break at line feeds only.
class CktFixedTextField : public CktInlineEditorHost {
public:
    static constexpr float kWidth = 2.0f;
    static constexpr float kHeight = 5.0f;

    void StartEditing(CktTopic* topic) override { m_calls.push_back(topic != nullptr ? "start" : "start none"); }
    void StopEditing(CktTopic*) override
    {
        m_calls.push_back("stop");
        m_text = nullptr;
    }
    void OnEditorChanged(CktTopic*, int32_t hint) override { m_hints.push_back(hint); }
    void InsertText(int32_t position, const CString& text) override
    {
        m_calls.push_back("insert " + std::to_string(position) + " " + text.GetUTF8());
    }
    void DeleteText(int32_t position, int32_t length) override
    {
        m_calls.push_back("delete " + std::to_string(position) + " " + std::to_string(length));
    }
    void InvalidateTextRange(int32_t, int32_t) override {}
    void SetTextProperty(CktTextProperty* text) override { m_text = text; }
    CktFloatRect GetCharacterRect(int32_t index) override
    {
        const CString text = Text();
        int32_t line = 0;
        int32_t column = 0;
        for (int32_t i = 0; i < index && i < text.GetLength(); ++i) {
            if (text[i] == u'\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        return CktFloatRect(column * kWidth, line * kHeight, kWidth, kHeight);
    }
    CktFloatRect GetEditorFrame() override { return CktFloatRect(); }
    Range GetLineRange(int32_t index) override
    {
        const CString text = Text();
        int32_t start = index;
        while (start > 0 && text[start - 1] != u'\n')
            --start;
        int32_t end = index;
        while (end < text.GetLength() && text[end] != u'\n')
            ++end;
        return Range{start, end - start};
    }
    int32_t GetLineEnd(int32_t index) override
    {
        const Range range = GetLineRange(index);
        return range.location + range.length;
    }
    CString Text() const { return m_text != nullptr ? m_text->GetPlainText() : CString(); }

    CktTextProperty* m_text = nullptr;
    std::vector<std::string> m_calls;
    std::vector<int32_t> m_hints;
};

class CktInlineEditorTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        RemoveMapView();
        m_a = Add(m_central, u"Alpha");
        m_b = Add(m_central, u"Bravo");
        ShowInMapView(&m_view);
        Editor()->SetHost(&m_field);
        m_options = CktApplication::GetOptions();
        m_typingReplaces = m_options->GetFlag(kOptionFlagTypingReplacesCurrentText);
        m_undoHints = m_options->GetFlag(kOptionFlagShowUndoHints);
    }
    void TearDown() override
    {
        m_options->SetFlag(kOptionFlagTypingReplacesCurrentText, m_typingReplaces);
        m_options->SetFlag(kOptionFlagShowUndoHints, m_undoHints);
        CktMapViewVisualHintsManager::SetClock(nullptr);
        CommandTestFixture::TearDown();
    }
    CktInlineEditor* Editor() { return m_controller->GetInlineEditor(); }
    int32_t State() { return m_controller->GetCurrentStateId(); }
    void SelectOnly(CktTopic* topic)
    {
        CktSelectionCommand selection(m_document.get());
        selection.SelectTopic(topic);
        Run(&selection);
    }
    void Key(uint32_t key, uint32_t modifiers = 0)
    {
        m_view.m_modifiers = modifiers;
        m_controller->OnKeyDown(key, 1, modifiers);
        m_view.m_modifiers = 0;
    }
    // What the text field does with typed text at its end: it writes into the working copy and
    // the editor follows its caret.
    void FieldTypes(const char16_t* text)
    {
        CktTextProperty* working = Editor()->GetTextProperty();
        working->InsertPlainText(static_cast<uint32_t>(working->GetPlainText().GetLength()), CString(text), nullptr);
        const int32_t end = working->GetPlainText().GetLength();
        Editor()->FollowFieldSelection(end, end);
    }
    void FieldDeletesLast()
    {
        CktTextProperty* working = Editor()->GetTextProperty();
        const int32_t end = working->GetPlainText().GetLength();
        working->DeletePlainText(static_cast<uint32_t>(end - 1), 1);
        Editor()->FollowFieldSelection(end - 1, end - 1);
    }
    // Opens the editor on a topic with the text, outside the state machine.
    void Open(const char16_t* text)
    {
        m_a->GetTextProperty()->SetPlainText(CString(text));
        Editor()->Begin(m_a, nullptr);
    }

    CktRecordingHostView m_view;
    CktFixedTextField m_field;
    CktApplicationOptions* m_options = nullptr;
    bool m_typingReplaces = true;
    bool m_undoHints = true;
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
};

// Separators are space, line feed and tab; punctuation belongs to words.
TEST_F(CktInlineEditorTest, BoundariesStopAtSpacesTabsAndLineFeedsOnly)
{
    Open(u"ab, c.d\tef\ngh-ij");
    CktInlineEditor* editor = Editor();
    struct Case {
        int32_t position;
        int32_t wordBack, wordForward, moveBack, moveForward, lineBack, lineForward;
    };
    const Case cases[] = {
        {0, 0, 3, 0, 4, 0, 10},     {2, 0, 3, 0, 4, 0, 10},     {4, 4, 7, 0, 8, 0, 10},
        {8, 8, 10, 4, 11, 0, 10},   {11, 11, 16, 8, 16, 11, 16}, {16, 11, 16, 11, 16, 11, 16},
        {-3, 0, 3, 0, 4, 0, 10},    {99, 11, 16, 11, 16, 11, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wordBack, editor->WordBoundaryBackward(c.position)) << c.position;
        EXPECT_EQ(c.wordForward, editor->WordBoundaryForward(c.position)) << c.position;
        EXPECT_EQ(c.moveBack, editor->WordMoveBackward(c.position)) << c.position;
        EXPECT_EQ(c.moveForward, editor->WordMoveForward(c.position)) << c.position;
        EXPECT_EQ(c.lineBack, editor->LineBoundaryBackward(c.position)) << c.position;
        EXPECT_EQ(c.lineForward, editor->LineBoundaryForward(c.position)) << c.position;
    }
}

TEST_F(CktInlineEditorTest, CaretSelectionAndPointsFollowTheField)
{
    Open(u"one two\nthree");
    CktInlineEditor* editor = Editor();
    EXPECT_EQ((std::vector<std::string>{"start"}), m_field.m_calls);
    EXPECT_EQ(13, editor->GetCaretPosition()) << "at the end without a point";
    editor->SelectAll();
    EXPECT_EQ(CString(u"one two\nthree"), editor->GetSelectedText());
    editor->SetCaretPosition(99);
    EXPECT_EQ(13, editor->GetCaretPosition());
    editor->SetSelectionAnchor(4);
    EXPECT_EQ(CString(u"two\nthree"), editor->GetSelectedText());
    editor->SetCaretPosition(4);
    EXPECT_FALSE(editor->HasSelection()) << "caret on the anchor";
    EXPECT_EQ(4, editor->GetSelectionAnchor()) << "the caret without a selection";

    // Points: a character is hit from its middle on; below the last line stays on it.
    struct Case {
        float x, y;
        int32_t index;
    };
    for (const Case& c : {Case{0.5f, 1.0f, 0}, Case{1.5f, 1.0f, 1}, Case{5.5f, 2.0f, 3}, Case{40.0f, 2.0f, 7},
                          Case{3.5f, 6.0f, 10}, Case{40.0f, 60.0f, 13}}) {
        EXPECT_EQ(c.index, editor->CharIndexAtPoint(c.x, c.y)) << c.x << "," << c.y;
    }
    editor->SelectWordAt(9.0f, 1.0f);
    EXPECT_EQ(CString(u"two"), editor->GetSelectedText());
    editor->SelectWordAt(6.9f, 1.0f);
    EXPECT_EQ(CString(u"one"), editor->GetSelectedText()) << "whitespace selects the word before it";
    editor->SelectLineAt(3.0f, 1.0f);
    EXPECT_EQ(CString(u"one two\n"), editor->GetSelectedText()) << "the line with its line break";
    editor->Stop();
    EXPECT_FALSE(editor->IsActive());
    EXPECT_EQ(CString(), editor->GetSelectedText());
}

TEST_F(CktInlineEditorTest, TypingAndDeletingEditTheWorkingCopyOnly)
{
    Open(u"a\U0001F600b c");
    CktInlineEditor* editor = Editor();
    const size_t undo = UndoCount();
    editor->SetCaretPosition(0);
    editor->DeleteText(CktInlineEditor::kUnitCharacter, true);
    editor->MoveCaretToEnd();
    editor->DeleteText(CktInlineEditor::kUnitCharacter, false);
    EXPECT_EQ(CString(u"a\U0001F600b c"), editor->GetPlainText()) << "nothing before 0 or after the end";

    // A character outside the basic plane is two units and goes as one.
    editor->SetCaretPosition(3);
    editor->DeleteText(CktInlineEditor::kUnitCharacter, true);
    EXPECT_EQ(CString(u"ab c"), editor->GetPlainText());
    EXPECT_EQ(1, editor->GetCaretPosition());
    editor->SetCaretPosition(1);
    editor->InsertText(CString(u"\U0001F600"));
    editor->SetCaretPosition(1);
    editor->DeleteText(CktInlineEditor::kUnitCharacter, false);
    EXPECT_EQ(CString(u"ab c"), editor->GetPlainText());

    editor->MoveCaretToEnd();
    editor->DeleteText(CktInlineEditor::kUnitWord, true);
    EXPECT_EQ(CString(u"ab "), editor->GetPlainText());
    editor->TypeCharacter(u'x');
    EXPECT_EQ(CString(u"ab x"), editor->GetPlainText());
    EXPECT_TRUE(editor->IsTypedAtEnd());
    EXPECT_EQ(4, editor->GetCaretPosition());
    EXPECT_EQ("insert 3 x", m_field.m_calls.back());
    editor->InsertText(CString(u"1\r\n2"));
    EXPECT_EQ(CString(u"ab x1\n2"), editor->GetPlainText()) << "CR LF becomes LF";

    EXPECT_TRUE(editor->IsModified());
    editor->SetReadOnly(true);
    editor->TypeCharacter(u'z');
    editor->DeleteText(CktInlineEditor::kUnitWord, true);
    EXPECT_EQ(CString(u"ab x1\n2"), editor->GetPlainText()) << "read-only";
    editor->SetCaretPosition(0);
    EXPECT_EQ(0, editor->GetCaretPosition()) << "the caret still moves";
    editor->SetReadOnly(false);
    editor->Stop();
    // An edit after a caret move first commits what was pending: four entries here.
    EXPECT_EQ(undo + 4, UndoCount());
    EXPECT_EQ("ab x1\n2", Text(m_a));
    Undo();
    EXPECT_EQ("ab c", Text(m_a));
}

// The working copy the editor changes is not the map: opening the editor and typing lay nothing
// out and redraw only the edited topic, whose selection shows the editing; the commit lays the
// topic out again.
TEST_F(CktInlineEditorTest, TheWorkingCopyRedrawsOnlyTheEditedTopic)
{
    SelectOnly(m_a);
    m_controller->Refresh(true, false);
    m_view.ClearRecords();
    const uint64_t layouts = m_controller->GetLayoutCount();
    CktFloatRect topic = m_controller->GetInvalidRect(m_controller->GetObjectBounds(m_a));
    topic.Inflate(0.01f, 0.01f);
    Editor()->Begin(m_a, nullptr);
    FieldTypes(u"x");
    m_controller->Refresh(false, false);
    EXPECT_EQ(layouts, m_controller->GetLayoutCount()) << "the working copy was laid out";
    ASSERT_FALSE(m_view.m_invalidations.empty()) << "the edited topic is not drawn again";
    for (const CktRecordingHostView::Invalidation& invalidation : m_view.m_invalidations) {
        EXPECT_FALSE(invalidation.whole) << "the whole map is drawn again";
        for (const CktFloatRect& rect : invalidation.rects)
            EXPECT_TRUE(topic.ContainsRect(rect)) << "beyond the edited topic: " << rect.x << ", " << rect.y << " " << rect.width << " x " << rect.height;
    }

    Editor()->Stop();
    m_controller->Refresh(false, false);
    EXPECT_EQ("Alphax", Text(m_a));
    EXPECT_LT(layouts, m_controller->GetLayoutCount()) << "the committed text is laid out";
}

// Typing on a selected topic starts editing: default text is replaced, own text is appended to
// unless the option says replace; Return and Escape commit, Shift or Ctrl with Return break
// the line, Tab does nothing.
TEST_F(CktInlineEditorTest, TypingStartsEditingAndKeysDecide)
{
    CktTopic* fresh = nullptr;
    {
        CktInsertTopicCommand insert(m_document.get());
        Run(&insert);
        ASSERT_FALSE(m_controller->HasMultipleSelection());
        fresh = m_controller->GetPrimarySelectedTopic();
    }
    ASSERT_FALSE(fresh->GetTextProperty()->HasOwnPlainText());
    m_options->SetFlag(kOptionFlagTypingReplacesCurrentText, false);
    const size_t undo = UndoCount();
    m_controller->OnChar(u'N', 0);
    ASSERT_EQ(CktMapViewStates::kTopicInlineEdit, State());
    EXPECT_EQ(CString(u"N"), Editor()->GetPlainText()) << "the default text is replaced";
    FieldTypes(u"ew");
    Key(9);
    EXPECT_EQ(CktMapViewStates::kTopicInlineEdit, State()) << "Tab does nothing";
    Key(13, CktRecordingHostView::kShift);
    Key(13, CktRecordingHostView::kCommand);
    FieldTypes(u"x");
    EXPECT_EQ(CktMapViewStates::kTopicInlineEdit, State());
    Key(13);
    EXPECT_EQ(CktMapViewStates::kSelected, State());
    EXPECT_EQ("New\n\nx", Text(fresh));
    EXPECT_EQ(undo + 1, UndoCount()) << "one entry for the edit";

    // Own text: appended to with the option off, replaced with it on; Escape commits too.
    struct Case {
        bool replace;
        const char* expected;
    };
    for (const Case& c : {Case{false, "New\n\nx!"}, Case{true, "?"}}) {
        m_options->SetFlag(kOptionFlagTypingReplacesCurrentText, c.replace);
        m_controller->OnChar(c.replace ? u'?' : u'!', 0);
        ASSERT_EQ(CktMapViewStates::kTopicInlineEdit, State());
        Key(27);
        EXPECT_EQ(CktMapViewStates::kSelected, State());
        EXPECT_EQ(c.expected, Text(fresh)) << c.replace;
    }

    // Opened and closed without a change: no undo entry.
    const size_t before = UndoCount();
    m_controller->StartEditMode();
    ASSERT_EQ(CktMapViewStates::kTopicInlineEdit, State());
    Editor()->FollowFieldSelection(1, 1);
    FieldTypes(u"z");
    FieldDeletesLast();
    EXPECT_TRUE(Editor()->IsModified());
    Key(13);
    EXPECT_EQ(before, UndoCount()) << "an unchanged commit runs no command";
    // Insert commits and adds a sibling.
    m_controller->StartEditMode();
    Editor()->FollowFieldSelection(1, 1);
    FieldTypes(u"+");
    Key(0xF727);
    EXPECT_EQ("?+", Text(fresh));
    EXPECT_NE(fresh, m_controller->GetPrimarySelectedTopic());
}

// Undo and redo while editing: the typing goes in as its own entry first, so that undo takes
// exactly it back and redo restores it; the field follows a change of the topic's own text.
TEST_F(CktInlineEditorTest, UndoAndRedoWhileEditingKeepEveryState)
{
    SelectOnly(m_a);
    m_controller->StartEditMode();
    ASSERT_TRUE(Editor()->IsActive());
    FieldTypes(u" one");
    const size_t undo = UndoCount();
    Undo();
    EXPECT_EQ("Alpha", Text(m_a));
    EXPECT_EQ(undo, UndoCount());
    Redo();
    EXPECT_EQ("Alpha one", Text(m_a));

    // Typing, then redo: the typing is not lost (it becomes the newest change).
    Undo();
    SelectOnly(m_a);
    m_controller->StartEditMode();
    ASSERT_TRUE(Editor()->IsActive());
    FieldTypes(u"!");
    Redo();
    EXPECT_EQ("Alpha!", Text(m_a));
    Undo();
    EXPECT_EQ("Alpha", Text(m_a));

    // The topic's text changes under the editor: the field shows it, the caret at the first
    // changed character.
    SelectOnly(m_a);
    m_controller->StartEditMode();
    ASSERT_TRUE(Editor()->IsActive());
    m_a->GetTextProperty()->SetPlainText(CString(u"Alpine"));
    EXPECT_EQ(CString(u"Alpine"), m_field.Text());
    EXPECT_EQ(3, Editor()->GetCaretPosition());
    EXPECT_FALSE(Editor()->HasSelection());
    Key(13);
}

// Aligning the text from the menu while typing is pending: the typing goes in first as its own
// entry, the command's copy of the text holds it, and the next commit keeps both.
TEST_F(CktInlineEditorTest, AMenuCommandOnTheEditedTextKeepsThePendingTyping)
{
    SelectOnly(m_a);
    m_controller->StartEditMode();
    ASSERT_TRUE(Editor()->IsActive());
    FieldTypes(u" one");
    const size_t undo = UndoCount();
    const auto alignment = [this] { return CktTextCommand(m_document.get(), m_a).GetTextAlignment(); };
    const EktTextAlignment before = alignment();
    CktMapViewCommandBinder binder(m_controller.get());
    binder.OnAlignText(CktMapViewCommandBinder::kIdAlignRight);
    EXPECT_EQ("Alpha one", Text(m_a));
    EXPECT_EQ(kTextAlignmentRight, alignment());
    EXPECT_EQ(CString(u"Alpha one"), m_field.Text()) << "the field shows the topic's text";
    EXPECT_EQ(undo + 2, UndoCount()) << "the typing, then the alignment";
    FieldTypes(u"!");
    Key(13);
    EXPECT_EQ("Alpha one!", Text(m_a));
    EXPECT_EQ(kTextAlignmentRight, alignment()) << "the commit keeps the alignment";
    Undo();
    Undo();
    EXPECT_EQ("Alpha one", Text(m_a));
    EXPECT_EQ(before, alignment());
    Undo();
    EXPECT_EQ("Alpha", Text(m_a));
}

// A topic inserted while another is edited inline (from a menu or a toolbar, not through the
// editor's keys) ends the editing; what was typed is kept.
TEST_F(CktInlineEditorTest, InsertingATopicEndsTheInlineEditing)
{
    SelectOnly(m_a);
    m_controller->StartEditMode();
    ASSERT_EQ(CktMapViewStates::kTopicInlineEdit, State());
    FieldTypes(u"!");
    CktInsertTopicCommand insert(m_document.get());
    ASSERT_TRUE(insert.CanExecute());
    Run(&insert);
    EXPECT_FALSE(m_controller->IsInlineEditing());
    EXPECT_NE(CktMapViewStates::kTopicInlineEdit, State());
    EXPECT_NE(m_a, m_controller->GetPrimarySelectedTopic());
    EXPECT_EQ("Alpha!", Text(m_a));
}

// A commit asked for while an undo runs waits for the undo's end instead of being dropped or
// recorded inside it.
TEST_F(CktInlineEditorTest, CommitDuringAnUndoIsDeferred)
{
    CktInsertTopicCommand insert(m_document.get());
    Run(&insert);
    SelectOnly(m_a);
    Editor()->Begin(m_a, nullptr);
    struct Hook {
        std::function<void()> run;
    } hook;
    bool done = false;
    hook.run = [this, &done] {
        if (done || !m_document->GetCommandProcessor()->IsUndoingOrRedoing())
            return;
        done = true;
        FieldTypes(u" late");
        Editor()->SynchronizeText(true);
    };
    const auto callback = [](CktEvent*, void* context) { static_cast<Hook*>(context)->run(); };
    m_document->GetEventPublisher()->Subscribe(&hook, callback, kEventBeforeObjectRemoved);
    const size_t undo = UndoCount();
    Undo();
    m_document->GetEventPublisher()->Unsubscribe(&hook, callback);
    ASSERT_TRUE(done);
    EXPECT_FALSE(Editor()->HasDeferredCommit());
    EXPECT_EQ("Alpha late", Text(m_a)) << "committed after the undo";
    EXPECT_EQ(undo, UndoCount()) << "the undo took one entry, the late commit added one";
    Undo();
    EXPECT_EQ("Alpha", Text(m_a));
    Editor()->Stop();
}

TEST_F(CktInlineEditorTest, UndoHintsShowForHalfASecondWithWakeUpsEvery10Ms)
{
    static uint32_t now = 0;
    now = 0xFFFFFF00u;  // the clock wraps while the hints show
    CktMapViewVisualHintsManager::SetClock([] { return now; });
    CktMapViewVisualHintsManager* hints = m_controller->GetInteractionManagers()->GetVisualHintsManager();
    m_options->SetFlag(kOptionFlagShowUndoHints, true);
    CktInsertTopicCommand insert(m_document.get());
    Run(&insert);
    EXPECT_EQ(0u, hints->GetHintCount()) << "a command that is no undo adds no hint";
    EXPECT_FALSE(m_view.HasTimer(1900));

    const auto kinds = [hints](size_t from) {
        std::vector<int32_t> result;
        for (size_t i = from; i < hints->GetHintCount(); ++i)
            result.push_back(hints->GetHint(i)->m_kind);
        return result;
    };
    Undo();
    const size_t undoHints = hints->GetHintCount();
    ASSERT_GE(undoHints, 1u);
    const std::vector<int32_t> undoKinds = kinds(0);
    EXPECT_EQ(1, std::count(undoKinds.begin(), undoKinds.end(), 1)) << "the topic removed";
    EXPECT_FALSE(hints->GetHint(0)->m_text.IsEmpty());
    EXPECT_EQ(0u, hints->GetPendingHintCount());
    ASSERT_TRUE(m_view.HasTimer(1900));
    EXPECT_EQ(10u, m_view.m_timers.at(1900));
    const auto fire = [this] { return m_view.FireTimer(1900, [this](uint32_t id) { m_controller->OnTimer(id); }); };
    now += 400;
    ASSERT_TRUE(fire());
    EXPECT_EQ(undoHints, hints->GetHintCount());
    EXPECT_TRUE(m_view.HasTimer(1900)) << "woken again while a hint shows";
    Redo();
    ASSERT_GT(hints->GetHintCount(), undoHints) << "the redo's hints join";
    const std::vector<int32_t> redoKinds = kinds(undoHints);
    EXPECT_EQ(1, std::count(redoKinds.begin(), redoKinds.end(), 0)) << "the topic added";
    const size_t redoHints = hints->GetHintCount() - undoHints;
    now += 101;
    ASSERT_TRUE(fire());
    EXPECT_EQ(redoHints, hints->GetHintCount()) << "the undo's hints expired together at 500 ms";
    now += 500;
    ASSERT_TRUE(fire());
    EXPECT_EQ(0u, hints->GetHintCount());
    EXPECT_FALSE(m_view.HasTimer(1900)) << "no wake-ups once the last hint is gone";

    m_options->SetFlag(kOptionFlagShowUndoHints, false);
    Undo();
    EXPECT_EQ(0u, hints->GetHintCount());
    EXPECT_FALSE(m_view.HasTimer(1900));
}


// Undoing and redoing a hide or show names it as such on the topic, in the view it happened in;
// another view of the map shows no hint for it.
TEST_F(CktInlineEditorTest, UndoHintsOfAVisibilityChangeSayHiddenOrShownInItsViewOnly)
{
    CktMapViewVisualHintsManager* hints = m_controller->GetInteractionManagers()->GetVisualHintsManager();
    m_options->SetFlag(kOptionFlagShowUndoHints, true);
    CktMacMapViewController other(m_document.get(), nullptr, 1, false);
    m_document->AddView(&other);
    other.Initialize();
    const CktId bravo = m_b->GetObjectId();
    const auto texts = [&] {
        std::vector<std::string> result;
        for (size_t i = 0; i < hints->GetHintCount(); ++i)
            if (hints->GetHint(i)->m_objectId == bravo)
                result.push_back(Utf8(hints->GetHint(i)->m_text));
        return result;
    };
    struct Case {
        uint32_t view;
        std::vector<std::string> undone, redone;
    };
    const Case cases[] = {{0, {"Shown"}, {"Hidden"}}, {1, {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        CktTopicVisibilityCommand hide(m_document.get(), static_cast<int32_t>(c.view), FindTopic(bravo));
        hide.m_shown = false;
        Run(&hide);
        hints->RemoveAllHints();
        Undo();
        EXPECT_EQ(c.undone, texts());
        hints->RemoveAllHints();
        Redo();
        EXPECT_EQ(c.redone, texts());
        hints->RemoveAllHints();
        Undo();
    }
    m_document->RemoveView(&other);
}

// Characters 3 to 5 selected in the editor: bold reaches only them, the commit keeps it and undo
// takes it back.
TEST_F(CktInlineEditorTest, RichTextFormatsTheSelectedCharacters)
{
    SelectOnly(m_a);
    m_a->GetTextProperty()->SetPlainText(CString(u"Alpha beta"));
    m_controller->StartEditMode();
    ASSERT_TRUE(Editor()->IsActive());
    Editor()->SetCaretPosition(6);
    Editor()->SetSelectionAnchor(3);
    CktFormatFontCommand font(m_document.get());
    ASSERT_TRUE(font.IsEditing());
    font.SetFontBold(true);
    Run(&font);
    CktTextProperty* working = Editor()->GetTextProperty();
    EXPECT_TRUE(working->IsFontBold(3, 5));
    EXPECT_FALSE(working->IsFontBold(2, 2));
    EXPECT_FALSE(working->IsFontBold(6, 6));
    Key(13);
    EXPECT_TRUE(m_a->GetTextProperty()->IsFontBold(3, 5));
    EXPECT_FALSE(m_a->GetTextProperty()->IsFontBold(0, 2));
    Undo();
    EXPECT_FALSE(m_a->GetTextProperty()->IsFontBold(3, 5));
    EXPECT_EQ("Alpha beta", Text(m_a));
}

// With a caret the value waits: a command built before the caret moves reads it back, one built
// after reads the character before the caret (character 0 at the start).
TEST_F(CktInlineEditorTest, RichTextAtTheCaretKeepsPendingValuesUntilTheCaretMoves)
{
    SelectOnly(m_a);
    m_a->GetTextProperty()->SetPlainText(CString(u"Alpha"));
    m_a->GetTextProperty()->SetFontColor(0, 0, 0xFF00FF00u);
    m_controller->StartEditMode();
    Editor()->ClearSelection();
    Editor()->SetCaretPosition(3);
    {
        CktRichTextCommand colour(m_document.get());
        EXPECT_FALSE(colour.HasSelection());
        colour.SetFontColor(0xFF0000FFu);
        Run(&colour);
    }
    EXPECT_TRUE(Editor()->HasPendingAttributes());
    {
        CktRichTextCommand read(m_document.get());
        EXPECT_EQ(0xFF0000FFu, read.GetFontColor()) << "pending";
    }
    const uint32_t atTwo = Editor()->GetTextProperty()->GetFontColor(2, 2);
    Editor()->SetCaretPosition(1);
    EXPECT_FALSE(Editor()->HasPendingAttributes()) << "placed anew";
    Editor()->SetCaretPosition(3);
    {
        CktRichTextCommand read(m_document.get());
        EXPECT_EQ(atTwo, read.GetFontColor()) << "the character before the caret";
    }
    Editor()->SetCaretPosition(0);
    CktRichTextCommand start(m_document.get());
    EXPECT_EQ(0xFF00FF00u, start.GetFontColor()) << "character 0 at the start";
    Key(27);
}

// Without the editor a chosen capitalisation ends in the style of the topics' level and leaves
// the topics without one of their own.
TEST_F(CktInlineEditorTest, FormatFontMovesCapitalisationIntoTheLevelStyle)
{
    Select({m_a, m_b});
    CktFormatFontCommand font(m_document.get());
    ASSERT_FALSE(font.IsEditing());
    EXPECT_EQ(2, CktFormatFontCommand::GetStyleLevel(m_a));
    EXPECT_EQ(1, CktFormatFontCommand::GetStyleLevel(m_central));
    font.SetTextCapitalization(kTextCapitalizationAllUpperCase);
    font.SetFontBold(true);
    Run(&font);
    for (CktTopic* topic : {m_a, m_b}) {
        EXPECT_TRUE(topic->GetTextProperty()->m_textCapitalization.IsDefault());
        EXPECT_TRUE(topic->GetTextProperty()->IsFontBold(0, 0));
    }
    CktTextStyleCommand style(m_document.get(), kStyleDefaultsRootSubTopic, m_a->GetLevel());
    EXPECT_EQ(kTextCapitalizationAllUpperCase, style.GetTextCapitalization());
}

}  // namespace InlineEditorTests
}  // namespace ThoughtLoomTest
