// The text field of inline editing: UTF-16 indexes against GTK's characters (outside the basic
// plane too), the field's colours, and a real edit in a window: the field follows the zoom,
// writes what is typed into the editor's working copy and commits on Return.
#include "ApplicationTestSupport.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAppDataModelUtilities.h"
#include "CktCommand.h"
#include "CktInlineEditor.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktOffsetCommand.h"
#include "CktSelectionCommand.h"
#include "CktSpellChecker.h"
#include "CktMapViewCache.h"
#include "CktTopicCache.h"
#include "CktDocument.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "OktBottomToolbarController.h"
#include "OktDocumentController.h"
#include "OktFieldEditor.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktSelectionAttributes.h"
#include "OktSpellingService.h"
#include "ShellTestSupport.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlFontManager.h>
#include <AppKit/TlTextField.h>
#include <AppKit/TlWindow.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FieldEditorTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

TEST(FieldEditorLogicTest, Utf16IndexesBecomeCharactersAndBack)
{
    const std::u16string text = u"a\U0001F600b\u05E9\u05DC\U0001D11E";
    struct Case {
        int32_t utf16;
        int32_t character;
    };
    // 0 a, 1-2 the emoji, 3 b, 4-5 two Hebrew letters, 6-7 a musical symbol.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{6, 5}, Case{7, 5}, Case{8, 6},
                          Case{99, 6}, Case{-1, 0}})
        EXPECT_EQ(c.character, TlTextField::CharacterOffsetFromUtf16(text, c.utf16)) << c.utf16;
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{4, 3}, Case{6, 5}, Case{8, 6}, Case{8, 60}})
        EXPECT_EQ(c.utf16, TlTextField::Utf16FromCharacterOffset(text, c.character)) << c.character;
    EXPECT_EQ(text, TlTextField::FromUtf8(TlTextField::ToUtf8(text)));
    EXPECT_EQ(std::string("a\xF0\x9F\x98\x80"), TlTextField::ToUtf8(u"a\U0001F600"));
}

TEST(FieldEditorLogicTest, FillsBlendSixtyPercentTowardsWhite)
{
    EXPECT_EQ(0xFFFF9999u, OktFieldEditor::BlendWithWhite(0xFFFF0000u, 0.6));
    EXPECT_EQ(0xFFFFFFFFu, OktFieldEditor::BlendWithWhite(0xFFFFFFFFu, 0.6));
    EXPECT_EQ(0xFF999999u, OktFieldEditor::BlendWithWhite(0x80000000u, 0.6)) << "opaque";
}

class FieldEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        m_controller.reset();
        Settle();
    }
    // A window on a copy of the map with its central topic (or its first main topic) being edited.
    struct Editing {
        OktMapDocument* document = nullptr;
        OktMapView* view = nullptr;
        CktMacMapViewController* controller = nullptr;
        CktTopic* topic = nullptr;
        OktFieldEditor* field = nullptr;
        GtkTextBuffer* buffer = nullptr;
    };
    // beforeEditing runs with the topic selected, just before the field opens.
    Editing EditCentralTopic(const std::string& path, bool firstMainTopic = false,
                             const std::function<void(OktMapView*)>& beforeEditing = nullptr)
    {
        Editing editing;
        editing.document = m_controller->OpenPath(path);
        if (editing.document == nullptr)
            return editing;
        Settle();
        editing.view = editing.document->GetWindowController()->GetMapView();
        editing.controller = editing.view->GetController();
        editing.topic = editing.controller->GetCentralTopic();
        if (firstMainTopic && !editing.topic->GetSubTopics()->IsEmpty()) {
            POSITION first = editing.topic->GetSubTopics()->GetHeadPosition();
            editing.topic = editing.topic->GetSubTopics()->GetNext(first);
        }
        editing.controller->SelectObject(editing.topic);
        if (beforeEditing)
            beforeEditing(editing.view);
        editing.controller->StartEditMode();
        Settle();
        editing.field = editing.view->GetFieldEditor();
        editing.buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(editing.field->GetField()->GetWidget()));
        return editing;
    }

    // Selects the characters [from, to) of the field, the caret at from.
    static void Select(GtkTextBuffer* buffer, int from, int to)
    {
        GtkTextIter start, end;
        gtk_text_buffer_get_iter_at_offset(buffer, &start, from);
        gtk_text_buffer_get_iter_at_offset(buffer, &end, to);
        gtk_text_buffer_select_range(buffer, &start, &end);
        Settle();
    }

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(FieldEditorWindowTest, TypingInTheFieldReachesTheTopicOnReturn)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FieldEditor"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* controller = view->GetController();
    CktTopic* topic = controller->GetCentralTopic();
    ASSERT_NE(nullptr, topic);
    controller->SelectObject(topic);
    controller->StartEditMode();
    Settle();
    ASSERT_EQ(CktMapViewStates::kTopicInlineEdit, controller->GetCurrentStateId());
    OktFieldEditor* field = view->GetFieldEditor();
    ASSERT_TRUE(field->IsEditing());
    CktInlineEditor* editor = controller->GetInlineEditor();
    const CString before = topic->GetTextProperty()->m_plainText.Get();
    ASSERT_EQ(std::u16string(before.GetUTF16Ptr(), static_cast<size_t>(before.GetLength())), field->GetField()->GetText());

    // The field's width follows the zoom.
    int width100 = 0, height100 = 0;
    gtk_widget_get_size_request(field->GetField()->GetWidget(), &width100, &height100);
    view->ZoomToPercentage(2.0f);
    Settle();
    int width200 = 0, height200 = 0;
    gtk_widget_get_size_request(field->GetField()->GetWidget(), &width200, &height200);
    EXPECT_NEAR(2.0 * width100, width200, 2.0);
    EXPECT_NEAR(2.0 * height100, height200, 2.0);

    // Typing replaces the selected text; the editor's caret counts UTF-16 units.
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(field->GetField()->GetWidget()));
    gtk_text_buffer_delete_selection(buffer, TRUE, TRUE);
    gtk_text_buffer_insert_at_cursor(buffer, "x\xF0\x9F\x98\x80y", -1);
    Settle();
    EXPECT_EQ(CString(u"x\U0001F600y"), editor->GetPlainText());
    EXPECT_EQ(4, editor->GetCaretPosition());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_TRUE(document->IsEdited()) << "typing shows the document edited";
    // Ctrl+Return breaks the line through the editor, at the field's caret.
    view->DeliverKey(13, 1u << 20);
    Settle();
    EXPECT_EQ(std::u16string(u"x\U0001F600y\n"), field->GetField()->GetText());
    view->DeliverKey(13, 0);
    Settle();
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(CString(u"x\U0001F600y\n"), topic->GetTextProperty()->m_plainText.Get());
}

// The field tells observers (the inspector) when it takes the keyboard and when it gives it up,
// once each, with its text view as object.
TEST_F(FieldEditorWindowTest, TheFieldPostsWhenItTakesAndGivesUpTheKeyboard)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorResponder"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* controller = view->GetController();
    std::vector<std::pair<std::string, const void*>> posted;
    TlNotificationCenter& centre = TlNotificationCenter::Default();
    const auto record = [&](const std::string& name, const void* object) { posted.emplace_back(name, object); };
    const uint64_t become = centre.AddObserver(OktFieldEditor::kBecomeFirstResponderNotification, nullptr, record);
    const uint64_t resign = centre.AddObserver(OktFieldEditor::kResignFirstResponderNotification, nullptr, record);

    controller->SelectObject(controller->GetCentralTopic());
    controller->StartEditMode();
    Settle();
    ASSERT_TRUE(view->GetFieldEditor()->IsEditing());
    GtkWidget* field = view->GetFieldEditor()->GetField()->GetWidget();
    const void* widget = field;
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(std::make_pair(std::string("FieldEditorBecomeFirstResponder"), widget), posted[0]);
    EXPECT_EQ(field, gtk_window_get_focus(GTK_WINDOW(gtk_widget_get_toplevel(field))));
    view->DeliverKey(13, 0);
    Settle();
    EXPECT_FALSE(view->GetFieldEditor()->IsEditing());
    ASSERT_EQ(2u, posted.size());
    EXPECT_EQ(std::make_pair(std::string("FieldEditorResignFirstResponder"), widget), posted[1]);
    // Escape ends an edit as well.
    controller->StartEditMode();
    Settle();
    view->DeliverKey(27, 0);
    Settle();
    ASSERT_EQ(4u, posted.size());
    EXPECT_EQ("FieldEditorBecomeFirstResponder", posted[2].first);
    EXPECT_EQ("FieldEditorResignFirstResponder", posted[3].first);
    EXPECT_EQ(posted[2].second, posted[3].second);
    centre.RemoveObserver(become);
    centre.RemoveObserver(resign);
}

TEST_F(FieldEditorWindowTest, SavingWhileEditingWritesTheTypedTextAndKeepsEditing)
{
    const std::string path = ShellTest::CopyFixture("MapContent.tlap", "FieldEditorSave");
    const Editing editing = EditCentralTopic(path);
    ASSERT_TRUE(editing.field != nullptr && editing.field->IsEditing());
    OktMapDocument* document = editing.document;
    OktMapView* view = editing.view;
    CktTopic* topic = editing.topic;
    OktFieldEditor* field = editing.field;
    GtkTextBuffer* buffer = editing.buffer;
    gtk_text_buffer_delete_selection(buffer, TRUE, TRUE);
    gtk_text_buffer_insert_at_cursor(buffer, "Saved while typing", -1);
    Settle();

    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ(CString(u"Saved while typing"), topic->GetTextProperty()->m_plainText.Get());
    EXPECT_TRUE(field->IsEditing()) << "saving does not end editing";
    EXPECT_FALSE(document->IsEdited());
    const std::string xml = ShellTest::CommandOutput("unzip -p '" + path + "' Document.xml 2>/dev/null");
    EXPECT_NE(std::string::npos, xml.find("Saved while typing"));
    // Typing after the save marks the document edited again; Return adds no second change.
    gtk_text_buffer_insert_at_cursor(buffer, "!", -1);
    Settle();
    EXPECT_TRUE(document->IsEdited());
    view->DeliverKey(13, 0);
    Settle();
    EXPECT_EQ(CString(u"Saved while typing!"), topic->GetTextProperty()->m_plainText.Get());
}

// Undo from the menu while editing takes back typing in the field, not a document change; and
// the field's undo never shows a document with other unsaved changes as clean.
TEST_F(FieldEditorWindowTest, UndoWhileEditingStepsThroughTheTypingAndKeepsTheDocumentEdited)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorUndo"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = document->GetWindowController()->GetMapView();
    TlWindow* window = document->GetWindowController()->GetWindow();
    CktMacMapViewController* controller = view->GetController();
    CktTopic* topic = controller->GetCentralTopic();
    controller->SelectObject(topic);
    controller->InsertSubTopic();
    Settle();
    const size_t topics = topic->GetSubTopics()->GetCount();
    ASSERT_TRUE(document->IsEdited());
    controller->SelectObject(topic);
    controller->StartEditMode();
    Settle();
    OktFieldEditor* field = view->GetFieldEditor();
    ASSERT_TRUE(field->IsEditing());
    const std::u16string before = field->GetField()->GetText();
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(field->GetField()->GetWidget()));
    gtk_text_buffer_insert_at_cursor(buffer, "x", -1);
    Settle();
    ASSERT_TRUE(field->GetField()->CanUndo());

    ASSERT_TRUE(window->ActivateAction("undo"));
    Settle();
    EXPECT_EQ(before, field->GetField()->GetText()) << "the typing is undone";
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(topics, topic->GetSubTopics()->GetCount()) << "the inserted topic stays";
    EXPECT_TRUE(document->IsEdited()) << "the inserted topic is still unsaved";
    ASSERT_TRUE(window->ActivateAction("redo"));
    Settle();
    EXPECT_NE(before, field->GetField()->GetText()) << "the typing is back";
    view->DeliverKey(13, 0);
    Settle();
    EXPECT_TRUE(document->IsEdited());

    // Committed, the typing is a document change: undo and redo give back each text and show
    // their hints for half a second. The hints' clock stands still until the test moves it on, so
    // that a slow Settle does not let a hint expire before it is looked at.
    CktApplicationOptions* options = CktApplication::GetOptions();
    const bool showHints = options->GetFlag(kOptionFlagShowUndoHints);
    options->SetFlag(kOptionFlagShowUndoHints, true);
    static uint32_t now = 0;
    now = CktMapViewVisualHintsManager::Now();
    CktMapViewVisualHintsManager::SetClock([] { return now; });
    struct RealClockAfter {
        ~RealClockAfter() { CktMapViewVisualHintsManager::SetClock(nullptr); }
    } realClockAfter;
    CktMapViewVisualHintsManager* hints = controller->GetInteractionManagers()->GetVisualHintsManager();
    const CString typed = topic->GetTextProperty()->m_plainText.Get();
    for (const char* action : {"undo", "redo"}) {
        ASSERT_TRUE(window->ActivateAction(action));
        Settle();
        EXPECT_EQ(std::string(action) == "undo" ? CString(before.c_str(), before.size()) : typed,
                  topic->GetTextProperty()->m_plainText.Get()) << action;
        EXPECT_GT(hints->GetHintCount(), 0u) << action << ": the hint shows";
        now += 501;
        EXPECT_TRUE(WaitUntil([&] { return hints->GetHintCount() == 0; })) << action << ": the hint expires";
    }
    options->SetFlag(kOptionFlagShowUndoHints, showHints);
}

// The font panel while a topic is edited follows the field: it shows the selected characters
// (with only a caret, the one before it) and changes only them; the map's selection is not shown
// meanwhile, and the typing stays.
TEST_F(FieldEditorWindowTest, TheFontPanelWhileEditingShowsAndChangesTheSelectedCharacters)
{
    const Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorFont"));
    ASSERT_TRUE(editing.field != nullptr && editing.field->IsEditing());
    CktTopic* topic = editing.topic;
    OktSelectionAttributes* attributes = editing.document->GetWindowController()->GetSelectionAttributes();
    TlFontManager& manager = TlFontManager::Shared();
    gtk_text_buffer_delete_selection(editing.buffer, TRUE, TRUE);
    gtk_text_buffer_insert_at_cursor(editing.buffer, "Typed", -1);
    Settle();
    const auto select = [&](int from, int to) { Select(editing.buffer, from, to); };
    const auto italic = [&manager] {
        const TlFontManager::Mixed<bool>& shown = manager.GetSummary().italic;
        return shown.mixed ? std::string("mixed") : shown.value.value_or(false) ? "yes" : "no";
    };

    select(0, 3);
    EXPECT_EQ("no", italic());
    TlFontManager::Changes change;
    change.italic = true;
    ASSERT_TRUE(attributes->ChangeFontAndAttributes(change));
    Settle();
    CktTextProperty* working = editing.controller->GetInlineEditor()->GetTextProperty();
    EXPECT_TRUE(working->IsFontItalic(0, 2));
    EXPECT_FALSE(working->IsFontItalic(3, 4));
    EXPECT_EQ("yes", italic()) << "the panel shows the changed characters";
    EXPECT_TRUE(editing.field->IsEditing());
    select(2, 5);
    EXPECT_EQ("mixed", italic());
    select(5, 5);
    EXPECT_EQ("no", italic());
    select(3, 3);
    EXPECT_EQ("yes", italic());

    // The map's selection does not reach the panel while the field has the keyboard.
    const unsigned updates = manager.GetUpdateCount();
    attributes->SelectionChanged();
    Settle();
    EXPECT_EQ(updates, manager.GetUpdateCount());

    editing.view->DeliverKey(13, 0);
    Settle();
    EXPECT_EQ(CString(u"Typed"), topic->GetTextProperty()->m_plainText.Get());
    EXPECT_TRUE(topic->GetTextProperty()->IsFontItalic(0, 2));
    EXPECT_FALSE(topic->GetTextProperty()->IsFontItalic(3, 4)) << "only the selected characters";
    // Closed, the field gives the panel back to the map's selection.
    Settle();
    EXPECT_GT(manager.GetUpdateCount(), updates);
    EXPECT_EQ("mixed", italic());
}

// The Edit menu while a text widget has the keyboard: Cut, Copy, Paste and Select All work on
// its text (the inline field, then the bottom bar's find field), not on the map.
TEST_F(FieldEditorWindowTest, TheEditMenuCutsCopiesAndPastesInTheTextWidgetWithTheKeyboard)
{
    const Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorClipboard"));
    ASSERT_TRUE(editing.field != nullptr && editing.field->IsEditing());
    OktMapWindowController* windowController = editing.document->GetWindowController();
    TlWindow* window = windowController->GetWindow();
    CktDocument* document = editing.view->GetInternalDocument();
    GtkTextBuffer* buffer = editing.buffer;
    gtk_text_buffer_set_text(buffer, "Hello World", -1);
    Settle();
    const auto select = [&](int from, int to) { Select(buffer, from, to); };
    const auto states = [&] {
        std::string shown;
        for (const char* action : {"cut", "copy", "paste", "selectAll"})
            shown += window->IsActionEnabled(action) ? "e" : "-";
        return shown;
    };
    const auto clipboardText = [] {
        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        const std::string copied = text != nullptr ? text : "";
        g_free(text);
        return copied;
    };
    const auto waitFor = [](const std::function<bool()>& done) { return WaitUntil(done); };
    const auto selectedObjects = [document] { return CktSelectionCommand(document).GetSelectionCount(); };
    ASSERT_EQ(1u, selectedObjects());

    // Only a caret: nothing to cut or copy.
    select(11, 11);
    EXPECT_EQ("--ee", states());
    select(6, 11);
    EXPECT_EQ("eeee", states());
    ASSERT_TRUE(window->ActivateAction("copy"));
    EXPECT_EQ("World", clipboardText());
    select(11, 11);
    ASSERT_TRUE(window->ActivateAction("paste"));
    EXPECT_TRUE(waitFor([&] { return editing.field->GetField()->GetText() == u"Hello WorldWorld"; }))
        << TlTextField::ToUtf8(editing.field->GetField()->GetText());
    select(0, 6);
    ASSERT_TRUE(window->ActivateAction("cut"));
    Settle();
    EXPECT_EQ(u"WorldWorld", editing.field->GetField()->GetText());
    EXPECT_EQ("Hello ", clipboardText());
    ASSERT_TRUE(window->ActivateAction("selectAll"));
    Settle();
    int32_t caret = -1, anchor = -1;
    editing.field->GetField()->GetSelection(caret, anchor);
    EXPECT_EQ(10, std::abs(caret - anchor)) << "the field's whole text";
    EXPECT_EQ(1u, selectedObjects()) << "not the map's objects";
    EXPECT_TRUE(editing.field->IsEditing());
    editing.view->DeliverKey(13, 0);
    Settle();
    EXPECT_EQ(CString(u"WorldWorld"), editing.topic->GetTextProperty()->m_plainText.Get());

    // The find field of the bottom bar.
    GtkWidget* find = ShellTest::FindWidgetNamed(windowController->GetBottomToolbarController()->GetWidget(), "find-field");
    ASSERT_NE(nullptr, find);
    gtk_widget_grab_focus(find);
    gtk_entry_set_text(GTK_ENTRY(find), "needle");
    gtk_editable_set_position(GTK_EDITABLE(find), -1);
    Settle();
    EXPECT_EQ("--ee", states());
    ASSERT_TRUE(window->ActivateAction("selectAll"));
    Settle();
    EXPECT_EQ("eeee", states()) << "the entry's selection is followed";
    EXPECT_EQ(1u, selectedObjects());
    ASSERT_TRUE(window->ActivateAction("copy"));
    EXPECT_EQ("needle", clipboardText());
    gtk_editable_set_position(GTK_EDITABLE(find), -1);
    ASSERT_TRUE(window->ActivateAction("paste"));
    EXPECT_TRUE(waitFor([&] { return std::string(gtk_entry_get_text(GTK_ENTRY(find))) == "needleneedle"; }))
        << gtk_entry_get_text(GTK_ENTRY(find));

    // The map takes the keyboard back: Select All selects its topics again.
    editing.view->GetCanvas()->GrabFocus();
    Settle();
    ASSERT_TRUE(window->ActivateAction("selectAll"));
    Settle();
    EXPECT_GT(selectedObjects(), 1u);
}

TEST_F(FieldEditorWindowTest, ALongTextWrapsAtOneAndAHalfWrapWidthsAndTheFieldGrowsDown)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorWrap"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* controller = view->GetController();
    // A topic laid out on one line.
    CktTopic* topic = nullptr;
    CktTopicCollection* subTopics = controller->GetCentralTopic()->GetSubTopics();
    for (POSITION at = subTopics->GetHeadPosition(); at != nullptr && topic == nullptr;) {
        CktTopic* candidate = subTopics->GetNext(at);
        const CString text = candidate->GetTextProperty()->m_plainText.Get();
        if (!text.IsEmpty() && text.Find(CString(u"\n")) < 0)
            topic = candidate;
    }
    ASSERT_NE(nullptr, topic);
    controller->SelectObject(topic);
    controller->StartEditMode();
    Settle();
    OktFieldEditor* field = view->GetFieldEditor();
    ASSERT_TRUE(field->IsEditing());
    const CktTopicMapViewCache* record = controller->GetTopicViewCache(topic);
    ASSERT_NE(nullptr, record);
    // The field's text is as wide as the topic draws it (a map point is a canvas pixel at 100 %).
    double natural = 0.0, naturalHeight = 0.0;
    field->GetField()->GetUnwrappedSize(natural, naturalHeight);
    const double drawn = view->CanvasRectFromMap(CktFloatRect(0.0f, 0.0f, record->m_textSize.width, 0.0f)).width;
    EXPECT_NEAR(drawn, natural, 2.0);
    GtkWidget* widget = field->GetField()->GetWidget();
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
    gtk_text_buffer_set_text(buffer, "short", -1);
    Settle();
    const int shortWidth = gtk_widget_get_allocated_width(widget);
    const int lineHeight = gtk_widget_get_allocated_height(widget);

    const double maximum = view->CanvasRectFromMap(CktFloatRect(0.0f, 0.0f, record->m_wrapWidth * 1.5f, 0.0f)).width;
    ASSERT_GT(maximum, shortWidth);
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += " wrapping";
    gtk_text_buffer_insert_at_cursor(buffer, words.c_str(), -1);
    Settle();
    EXPECT_LE(gtk_widget_get_allocated_width(widget), maximum + 1.0);
    EXPECT_GE(gtk_widget_get_allocated_width(widget), maximum - 1.0);
    EXPECT_GT(gtk_widget_get_allocated_height(widget), 3 * lineHeight) << "the lines wrap and the field grows down";

    // Back to a short text, the field narrows and shortens again.
    gtk_text_buffer_set_text(buffer, "short", -1);
    Settle();
    EXPECT_NEAR(shortWidth, gtk_widget_get_allocated_width(widget), 2.0);
    EXPECT_EQ(lineHeight, gtk_widget_get_allocated_height(widget));
    view->DeliverKey(13, 0);
    Settle();
}

TEST_F(FieldEditorWindowTest, EditingAndCommittingLeaveTheMapWhereItWas)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorScroll"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* controller = view->GetController();
    const TlRect before = view->GetCanvas()->GetVisibleRect();
    ASSERT_GT(view->GetCanvas()->GetContentWidth(), before.width) << "the map must be wider than the window";
    ASSERT_GT(before.x, 0.0);
    controller->SelectObject(controller->GetCentralTopic());
    controller->StartEditMode();
    Settle();
    ASSERT_TRUE(view->GetFieldEditor()->IsEditing());
    view->DeliverKey(13, 0);
    Settle();
    ASSERT_FALSE(view->GetFieldEditor()->IsEditing());
    const TlRect after = view->GetCanvas()->GetVisibleRect();
    EXPECT_NEAR(before.x, after.x, 1.0) << "the canvas taking the focus back scrolled the map";
    EXPECT_NEAR(before.y, after.y, 1.0);
}

// The area a widget draws while it is watched.
class DrawnArea {
public:
    DrawnArea() : m_region(cairo_region_create()) {}
    ~DrawnArea()
    {
        Stop();
        cairo_region_destroy(m_region);
    }
    DrawnArea(const DrawnArea&) = delete;
    DrawnArea& operator=(const DrawnArea&) = delete;

    void Watch(GtkWidget* widget)
    {
        m_widget = widget;
        m_handler = g_signal_connect(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer region) -> gboolean {
                                         GdkRectangle clip;
                                         if (gdk_cairo_get_clip_rectangle(cr, &clip))
                                             cairo_region_union_rectangle(static_cast<cairo_region_t*>(region), &clip);
                                         return FALSE;
                                     }),
                                     m_region);
    }
    void Stop()
    {
        if (m_widget != nullptr)
            g_signal_handler_disconnect(m_widget, m_handler);
        m_widget = nullptr;
    }
    double Area() const
    {
        double area = 0.0;
        for (int i = 0; i < cairo_region_num_rectangles(m_region); ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(m_region, i, &rect);
            area += static_cast<double>(rect.width) * rect.height;
        }
        return area;
    }

private:
    cairo_region_t* m_region;
    GtkWidget* m_widget = nullptr;
    gulong m_handler = 0;
};

// What the server shows of the canvas, row by row.
std::string CanvasPixels(OktMapView* view)
{
    GdkWindow* window = gtk_widget_get_window(view->GetCanvas()->GetDrawingArea());
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (picture == nullptr)
        return std::string();
    const int rowBytes = gdk_pixbuf_get_width(picture) * gdk_pixbuf_get_n_channels(picture);
    std::string pixels;
    for (int y = 0; y < gdk_pixbuf_get_height(picture); ++y)
        pixels.append(reinterpret_cast<const char*>(gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture)), rowBytes);
    g_object_unref(picture);
    return pixels;
}

// Opening the field draws the map again around its topic only, with the canvas losing the focus
// to it: the rest of the map looks the same.
TEST_F(FieldEditorWindowTest, OpeningTheFieldRedrawsTheMapAroundItsTopicOnly)
{
    // What the canvas's overlay draws: the map and the widgets over it.
    DrawnArea drawn;
    const auto watch = [&](OktMapView* view) {
        view->GetCanvas()->GrabFocus();
        Settle();
        drawn.Watch(gtk_widget_get_parent(view->GetCanvas()->GetDrawingArea()));
    };
    const Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorRedraw"), false, watch);
    ASSERT_NE(nullptr, editing.document);
    drawn.Stop();
    ASSERT_TRUE(editing.field->IsEditing());
    const TlRect visible = editing.view->GetCanvas()->GetVisibleRect();
    const TlRect text = editing.view->CanvasRectFromMap(CktAppDataModelUtilities::GetTopicTextRect(editing.controller, editing.topic, false));
    ASSERT_LT(16.0 * text.width * text.height, visible.width * visible.height) << "the topic must be small beside the window";
    EXPECT_LT(drawn.Area(), 0.25 * visible.width * visible.height) << "opening the field redrew the whole map";
    editing.view->DeliverKey(13, 0);
    Settle();
}

// Closing the field unchanged draws the map again around its topic only, and leaves the map on
// the screen as it was before the field opened.
TEST_F(FieldEditorWindowTest, ClosingTheFieldRedrawsTheMapAroundItsTopicOnly)
{
    std::string before;
    const auto keep = [&](OktMapView* view) {
        view->GetCanvas()->GrabFocus();
        Settle();
        before = CanvasPixels(view);
    };
    const Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorClose"), false, keep);
    ASSERT_NE(nullptr, editing.document);
    ASSERT_TRUE(editing.field->IsEditing());
    ASSERT_FALSE(before.empty());
    DrawnArea drawn;
    drawn.Watch(gtk_widget_get_parent(editing.view->GetCanvas()->GetDrawingArea()));
    editing.view->DeliverKey(13, 0);
    Settle();
    drawn.Stop();
    ASSERT_FALSE(editing.field->IsEditing());
    const TlRect visible = editing.view->GetCanvas()->GetVisibleRect();
    EXPECT_GT(drawn.Area(), 0.0) << "the field's place was not drawn again";
    EXPECT_LT(drawn.Area(), 0.25 * visible.width * visible.height) << "closing the field redrew the whole map";
    EXPECT_TRUE(before == CanvasPixels(editing.view)) << "the map does not look as it did before the field opened";
}

// The sizes given to the first text view put in a box over a canvas.
struct FieldSizes {
    GtkWidget* field = nullptr;
    std::vector<std::pair<int, int>> sizes;

    static void Allocated(GtkWidget*, GdkRectangle* rect, gpointer data)
    {
        static_cast<FieldSizes*>(data)->sizes.emplace_back(rect->width, rect->height);
    }
    static gboolean Added(GSignalInvocationHint*, guint, const GValue* values, gpointer data)
    {
        auto* container = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
        auto* child = static_cast<GtkWidget*>(g_value_get_object(&values[1]));
        auto* watch = static_cast<FieldSizes*>(data);
        if (watch->field == nullptr && GTK_IS_TEXT_VIEW(child) && GTK_IS_OVERLAY(gtk_widget_get_parent(container))) {
            watch->field = child;
            g_signal_connect(child, "size-allocate", G_CALLBACK(&FieldSizes::Allocated), data);
        }
        return TRUE;
    }
};

// The field a typed letter opens is sized once and drawn at that size in its first frame: no
// second size a frame later. Around its text it shows its own background on the left as on the
// right.
TEST_F(FieldEditorWindowTest, TheFieldOfATypedLetterKeepsTheSizeOfItsFirstFrameAndItsBackgroundOnBothSides)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorFirstFrame"));
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = document->GetWindowController()->GetMapView();
    // A main topic: its text rectangle, the field's least size, shrinks to the letter's.
    CktTopicCollection* mainTopics = view->GetController()->GetCentralTopic()->GetSubTopics();
    ASSERT_FALSE(mainTopics->IsEmpty());
    POSITION first = mainTopics->GetHeadPosition();
    view->GetController()->SelectObject(mainTopics->GetNext(first));
    Settle();
    // Every size the field is given from the moment it goes over the canvas.
    FieldSizes watch;
    const guint add = g_signal_lookup("add", GTK_TYPE_CONTAINER);
    const gulong hook = g_signal_add_emission_hook(add, 0, &FieldSizes::Added, &watch, nullptr);
    ShellTest::PressKey(view->GetCanvas()->GetWidget(), GDK_KEY_a);
    g_signal_remove_emission_hook(add, hook);
    OktFieldEditor* field = view->GetFieldEditor();
    ASSERT_TRUE(field->IsEditing());
    GtkWidget* widget = field->GetField()->GetWidget();
    ASSERT_EQ(widget, watch.field);
    // Drawn as a frame draws it: the view reads its style as it draws, and must not find a new
    // size there.
    const auto draw = [widget](int width, int height) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        gtk_widget_draw(widget, cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        return surface;
    };
    Settle();
    cairo_surface_destroy(draw(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)));
    Settle();
    g_signal_handlers_disconnect_by_data(widget, &watch);
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    ASSERT_FALSE(watch.sizes.empty());
    for (size_t i = 0; i < watch.sizes.size(); ++i)
        EXPECT_EQ(std::make_pair(width, height), watch.sizes[i]) << "size " << i;

    cairo_surface_t* surface = draw(width, height);
    const auto pixel = [surface](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    };
    for (int y : {height / 2, height - 2}) {
        EXPECT_EQ(0xFFu, pixel(width - 1, y) >> 24) << "opaque at the right, row " << y;
        EXPECT_EQ(pixel(width - 1, y), pixel(0, y)) << "row " << y;
    }
    cairo_surface_destroy(surface);
    view->DeliverKey(13, 0);
    Settle();
}

TEST_F(FieldEditorWindowTest, TheFieldFollowsItsTopicAfterEveryPropertyChange)
{
    const Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorFollow"), true);
    ASSERT_NE(nullptr, editing.document);
    OktMapView* view = editing.view;
    CktMacMapViewController* controller = editing.controller;
    CktTopic* topic = editing.topic;
    OktFieldEditor* field = editing.field;
    ASSERT_NE(controller->GetCentralTopic(), topic);
    ASSERT_TRUE(field->IsEditing());
    GtkWidget* widget = field->GetField()->GetWidget();
    const auto expectOverTopic = [&](const char* when) {
        const TlRect text = view->CanvasRectFromMap(CktAppDataModelUtilities::GetTopicTextRect(controller, topic, false));
        Settle();
        double x = -1.0, y = -1.0;
        EXPECT_TRUE(view->GetCanvas()->GetOverlayWidgetPlace(widget, x, y)) << when;
        EXPECT_NEAR(text.x, x, 1.0) << when;
        EXPECT_NEAR(text.y, y, 1.0) << when;
    };
    const auto moveBy = [&](float dx, float dy) {
        CktOffsetCommand move(view->GetInternalDocument(), topic, CktOffsetCommand::kPriorityFirst);
        float x = 0.0f, y = 0.0f;
        move.GetOffset(x, y);
        move.SetOffset(x + dx, y + dy);
        CktCommand::Process(&move);
        Settle();
    };
    expectOverTopic("opened");
    // Moved down, the topic takes the field along.
    const CktFloatRect opened = CktAppDataModelUtilities::GetTopicTextRect(controller, topic, false);
    moveBy(0.0f, 4.0f);
    ASSERT_TRUE(field->IsEditing());
    EXPECT_GT(std::abs(CktAppDataModelUtilities::GetTopicTextRect(controller, topic, false).y - opened.y), 1.0f);
    expectOverTopic("moved");

    // A field left elsewhere (as by a layout that kept the canvas's size) is put back over its
    // topic by the next change, here one that keeps the topic where it is.
    view->GetCanvas()->MoveOverlayWidget(widget, 0.0, 0.0);
    moveBy(4.0f, 0.0f);
    ASSERT_TRUE(field->IsEditing());
    expectOverTopic("changed");
    view->DeliverKey(13, 0);
    Settle();
}

}  // namespace FieldEditorTests

namespace FieldEditorTests {

// Spell-as-you-type in the field, through the English dictionary: the word being typed is left
// alone; once a space ends it, it is underlined when the main loop is idle; the commit hands
// the word to the topic's cache, where the map's drawing finds it.
// The desktop's dictionary checks while the object lives.
class DesktopSpelling {
public:
    DesktopSpelling() : m_before(CktSpellChecker::GetService()) { CktSpellChecker::SetService(&OktSpellingService::Shared()); }
    ~DesktopSpelling() { CktSpellChecker::SetService(m_before); }
    DesktopSpelling(const DesktopSpelling&) = delete;
    DesktopSpelling& operator=(const DesktopSpelling&) = delete;

private:
    CktSpellingService* m_before;
};

void EmptyField(GtkTextBuffer* buffer)
{
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_delete(buffer, &start, &end);
}

TEST_F(FieldEditorWindowTest, AMisspelledWordIsUnderlinedOnceTheCaretLeavesIt)
{
    DesktopSpelling spelling;
    Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorSpelling"));
    ASSERT_NE(nullptr, editing.field);
    ASSERT_TRUE(editing.controller->GetMapViewCache()->IsSpellAsYouType()) << "on by default";
    EmptyField(editing.buffer);
    gtk_text_buffer_insert_at_cursor(editing.buffer, "The qick", -1);
    Settle();
    TlTextField* field = editing.field->GetField();
    EXPECT_TRUE(field->GetMisspelledRanges().empty()) << "the word being typed";
    gtk_text_buffer_insert_at_cursor(editing.buffer, " ", -1);
    Settle();
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{4, 4}}), field->GetMisspelledRanges());
    // The mark is the error underline over exactly the word.
    const auto underlineAt = [&editing](int offset) {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_offset(editing.buffer, &at, offset);
        int underline = PANGO_UNDERLINE_NONE;
        GSList* tags = gtk_text_iter_get_tags(&at);
        for (GSList* tag = tags; tag != nullptr; tag = tag->next) {
            gboolean set = FALSE;
            int value = 0;
            g_object_get(tag->data, "underline-set", &set, "underline", &value, nullptr);
            if (set && value == PANGO_UNDERLINE_ERROR)
                underline = value;
        }
        g_slist_free(tags);
        return underline;
    };
    EXPECT_EQ(PANGO_UNDERLINE_NONE, underlineAt(3));
    EXPECT_EQ(PANGO_UNDERLINE_ERROR, underlineAt(4));
    EXPECT_EQ(PANGO_UNDERLINE_ERROR, underlineAt(7));
    EXPECT_EQ(PANGO_UNDERLINE_NONE, underlineAt(8));
    // Typing before the word moves its mark with it.
    GtkTextIter head;
    gtk_text_buffer_get_start_iter(editing.buffer, &head);
    gtk_text_buffer_place_cursor(editing.buffer, &head);
    gtk_text_buffer_insert_at_cursor(editing.buffer, "So ", -1);
    Settle();
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{7, 4}}), field->GetMisspelledRanges());

    editing.view->DeliverKey(13, 0);
    Settle();
    ASSERT_FALSE(editing.field->IsEditing());
    const std::vector<SktSpellingResult>& results =
        editing.controller->GetDocument()->GetTopicCache(editing.topic)->GetSpellingResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(7, results[0].m_start);
    EXPECT_EQ(4, results[0].m_length);
}

// The words of a web address typed into the field lose their marks once it is one, and the map
// marks none of them; the misspelled word after it is marked.
TEST_F(FieldEditorWindowTest, TheWordsOfATypedAddressAreNotMarked)
{
    DesktopSpelling spelling;
    Editing editing = EditCentralTopic(ShellTest::CopyFixture("MapContent.tlap", "FieldEditorAddress"));
    ASSERT_NE(nullptr, editing.field);
    EmptyField(editing.buffer);
    for (const char* typed : {"Visit ", "htps", ":", "//", "exampel", ".com/", "qick", " ", "qick", " "}) {
        gtk_text_buffer_insert_at_cursor(editing.buffer, typed, -1);
        Settle();
    }
    // "Visit htps://exampel.com/qick qick "
    TlTextField* field = editing.field->GetField();
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{30, 4}}), field->GetMisspelledRanges());
    editing.view->DeliverKey(13, 0);
    Settle();
    ASSERT_FALSE(editing.field->IsEditing());
    const std::vector<SktSpellingResult>& results =
        editing.controller->GetDocument()->GetTopicCache(editing.topic)->GetSpellingResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(30, results[0].m_start);
}

}  // namespace FieldEditorTests
