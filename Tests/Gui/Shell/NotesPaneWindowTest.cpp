// The notes pane in a map window: a stored note with its picture loads from the map's own
// entries, an edit is written as one command when another topic is selected, the notes manager
// shows a topic's notes and copies them whole.
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktCppNotesViewController.h"
#include "CktDocument.h"
#include "CktFindCommand.h"
#include "CktFindCommandState.h"
#include "CktNotesGroupProperty.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicNotesText.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktColorWell.h"
#include "OktMapWindowController.h"
#include "OktNotesManager.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"
#include "ShellTestSupport.h"

#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomShellTest {
namespace {

class NotesPaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_mapDocument = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Notes");
        ASSERT_NE(nullptr, m_mapDocument);
        m_document = m_mapDocument->GetInternalDocument();
    }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        ShellTest::Pump(10);
    }
    void Select(CktTopic* topic)
    {
        CktSelectionCommand selection(m_document);
        selection.ClearSelection();
        selection.AddToSelection(topic);
        CktCommand::Process(&selection);
        ShellTest::Pump();
    }
    // The first main topic with notes, and one without.
    void FindTopics(CktTopic*& withNotes, CktTopic*& without)
    {
        withNotes = nullptr;
        without = nullptr;
        CktTopicCollection* topics = m_document->GetCentralTopic()->GetSubTopics();
        for (POSITION at = topics->GetHeadPosition(); at != nullptr;) {
            CktTopic* topic = topics->GetNext(at);
            CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
            if (notes != nullptr && !notes->IsNotesEmpty() && withNotes == nullptr)
                withNotes = topic;
            else if ((notes == nullptr || notes->IsNotesEmpty()) && without == nullptr)
                without = topic;
        }
    }
    OktNotesViewController* Pane() { return m_mapDocument->GetWindowController()->GetNotesViewController(); }

    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_mapDocument = nullptr;
    CktDocument* m_document = nullptr;
};

TEST_F(NotesPaneWindowTest, StoredNotesLoadWithPicturesAndAnEditBecomesOneCommand)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, withNotes);
    ASSERT_NE(nullptr, without);
    Select(withNotes);
    m_mapDocument->GetWindowController()->SetNotesShown(true);
    ShellTest::Pump();
    ASSERT_TRUE(Pane()->IsVisible());
    const CktNotesRichText loaded = Pane()->GetNotesView()->GetRichText();
    EXPECT_NE(std::string::npos, loaded.GetPlainText().find("Two")) << loaded.GetPlainText();
    // The map's picture bytes are no real picture: it keeps its place (and its entry) all the same.
    EXPECT_EQ(1u, loaded.pictures.size());
    EXPECT_TRUE(Pane()->GetNotesView()->IsEditable());

    // Typing and then selecting another topic writes the note as one command.
    GtkTextBuffer* buffer = Pane()->GetNotesView()->GetBuffer();
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, " added", -1);
    const CktId id = withNotes->GetObjectId();
    const size_t undo = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    Select(without);
    EXPECT_EQ(undo + 1, m_document->GetCommandProcessor()->GetUndoStack().GetCount());
    EXPECT_EQ(without, Pane()->GetController()->GetCurrentTopic());
    EXPECT_TRUE(Pane()->GetNotesView()->GetRichText().IsEmpty());

    // The notes manager brings the first topic back and copies its notes.
    OktNotesManager manager([this] { return m_mapDocument->GetWindowController(); });
    manager.SetCurrentTopic(static_cast<CktTopic*>(m_document->FindDataModelObjectById(id)));
    EXPECT_NE(std::string::npos, Pane()->GetNotesView()->GetRichText().GetPlainText().find("added"));
    EXPECT_EQ(1u, Pane()->GetNotesView()->GetRichText().pictures.size()) << "the picture kept its entry";
    manager.CopyAllNotes();
    gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(nullptr, copied);
    EXPECT_NE(std::string::npos, std::string(copied).find("added"));
    g_free(copied);

    m_mapDocument->GetWindowController()->SetNotesShown(false);
    EXPECT_FALSE(Pane()->IsVisible());
}

// The text selected in the pane.
std::string NotesPaneSelectedText(OktNotesViewController* pane)
{
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_selection_bounds(pane->GetNotesView()->GetBuffer(), &from, &to);
    gchar* text = gtk_text_iter_get_slice(&from, &to);
    const std::string result = text;
    g_free(text);
    return result;
}

TEST_F(NotesPaneWindowTest, TheNotesManagerFindsSelectsAndReplacesInThePane)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, withNotes);
    uint32_t start = 0;
    uint32_t end = 0;
    CString found(u"left");

    // Without a main window every answer is the empty one.
    OktNotesManager none([] { return static_cast<OktMapWindowController*>(nullptr); });
    none.SetCurrentTopic(withNotes);
    EXPECT_EQ(nullptr, none.GetCurrentTopic());
    EXPECT_FALSE(none.FindText(CString(u"Two"), 0, 0));
    EXPECT_FALSE(none.GetSelectedRange(start, end));
    none.GetFoundText(found);
    EXPECT_EQ(CString(), found);
    EXPECT_FALSE(none.ReplaceFoundText(CString(u"x")));

    // A find in the notes shows the pane with the topic and selects the match there, past the
    // note's picture.
    OktNotesManager manager([this] { return m_mapDocument->GetWindowController(); });
    CktNotesManager::SetInstance(&manager);
    Select(without);
    CktFindAndReplaceQuery query;
    query.SetFindText(CString(u"two"));
    query.SetFlags(CktFindAndReplaceQuery::kForward);
    query.SetSearchInMask(CktFindAndReplaceQuery::kSearchNotes);
    CktFindCommand find(m_document);
    find.SetQuery(query);
    CktCommand::ProcessInDocument(&find);
    ShellTest::Pump();
    ASSERT_EQ(withNotes, find.GetFoundTopic());
    EXPECT_TRUE(Pane()->IsVisible());
    EXPECT_EQ(withNotes, manager.GetCurrentTopic());
    EXPECT_EQ("Two", NotesPaneSelectedText(Pane()));
    ASSERT_TRUE(manager.GetSelectedRange(start, end));
    EXPECT_EQ(3u, end - start);
    CktNotesManager::SetInstance(nullptr);

    // Replacing the remembered match edits the pane as typing would; saving records it.
    ASSERT_TRUE(manager.FindText(CString(u"TWO"), CktNotesManager::kCaseInsensitiveSearch, 0));
    manager.GetFoundText(found);
    EXPECT_EQ(CString(u"Two"), found);
    ASSERT_TRUE(manager.ReplaceFoundText(CString(u"Three")));
    EXPECT_TRUE(Pane()->GetNotesView()->IsEdited());
    const size_t undo = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    manager.SaveNotes();
    EXPECT_EQ(undo + 1, m_document->GetCommandProcessor()->GetUndoStack().GetCount());
    const std::string stored = CktTopicNotesText(withNotes).GetPlainText().GetUTF8();
    EXPECT_NE(std::string::npos, stored.find("Three")) << stored;
    EXPECT_EQ(std::string::npos, stored.find("Two")) << stored;
    EXPECT_EQ(1u, Pane()->GetNotesView()->GetRichText().pictures.size()) << "the picture stays";

    // Read-only notes are not replaced.
    Pane()->GetNotesView()->SetEditable(false);
    ASSERT_TRUE(manager.FindText(CString(u"Three"), 0, 0));
    EXPECT_FALSE(manager.ReplaceFoundText(CString(u"Four")));
    EXPECT_EQ(std::string::npos, Pane()->GetNotesView()->GetRichText().GetPlainText().find("Four"));
}

// The colours of the pane's text runs that have one, in order.
std::vector<uint32_t> NotesPaneColours(OktNotesViewController* pane)
{
    std::vector<uint32_t> colours;
    for (const CktNotesParagraph& paragraph : pane->GetNotesView()->GetRichText().paragraphs) {
        for (const CktNotesRun& run : paragraph.runs) {
            if (run.format.hasColor)
                colours.push_back(run.format.color);
        }
    }
    return colours;
}

void NotesPaneSendFocus(GtkWidget* widget, bool in)
{
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(gtk_widget_get_toplevel(widget))));
    event->focus_change.in = in ? TRUE : FALSE;
    gtk_widget_send_focus_change(widget, event);
    gdk_event_free(event);
}

TEST_F(NotesPaneWindowTest, TheTextViewTellsFocusAndEditabilityAndAddsTheNotesItemsToItsMenu)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, withNotes);
    OktNotesView* view = Pane()->GetNotesView();
    std::vector<std::string> notices;
    std::vector<uint64_t> observers;
    for (const char* name : {OktNotesView::kBecomesResponderNotification, OktNotesView::kResignsResponderNotification,
                             OktNotesView::kBecomesEditableNotification, OktNotesView::kResignsEditableNotification})
        observers.push_back(TlNotificationCenter::Default().AddObserver(name, view, [&](const std::string& posted, const void*) {
            notices.push_back(posted);
        }));
    Select(withNotes);
    m_mapDocument->GetWindowController()->SetNotesShown(true);
    ShellTest::Pump();
    GtkWidget* link = ShellTest::FindWidgetNamed(Pane()->GetWidget(), "notes-link-button");
    ASSERT_NE(nullptr, link);
    EXPECT_TRUE(gtk_widget_get_sensitive(link));
    Pane()->SetEditable(false);
    Pane()->SetEditable(false);
    EXPECT_FALSE(gtk_widget_get_sensitive(link)) << "no link is made in read-only notes";
    Pane()->SetEditable(true);
    EXPECT_TRUE(gtk_widget_get_sensitive(link));
    EXPECT_EQ((std::vector<std::string>{"NotesViewBecomesEditable", "NotesViewResignsEditable", "NotesViewBecomesEditable"}), notices)
        << "only changes are told";
    notices.clear();

    // While a colour well is active the colour panel's colour is the well's, not the text's.
    NotesPaneSendFocus(view->GetWidget(), true);
    GtkTextBuffer* buffer = view->GetBuffer();
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, 0);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 2);
    gtk_text_buffer_select_range(buffer, &from, &to);
    {
        OktColorWell well(OktNotesView::kNotesColorWellTag);
        EXPECT_TRUE(OktColorWell::IsNoAlphaTag(OktNotesView::kNotesColorWellTag));
        well.Activate();
        EXPECT_TRUE(view->IgnoresColorChanges());
        view->ChangeColor(0xFF0000);
        EXPECT_TRUE(NotesPaneColours(Pane()).empty());
        well.Deactivate();
    }
    EXPECT_FALSE(view->IgnoresColorChanges());
    view->ChangeColor(0xFF0000);
    EXPECT_EQ(std::vector<uint32_t>{0xFF0000u}, NotesPaneColours(Pane()));
    NotesPaneSendFocus(view->GetWidget(), false);
    EXPECT_EQ((std::vector<std::string>{"NotesViewBecomesResponder", "NotesViewResignsResponder"}), notices);

    // One selected picture is copied as an image; with a letter beside it, as text.
    const CktNotesRichText text = view->GetRichText();
    const std::string plain = text.GetPlainText();
    const size_t object = plain.find("\xEF\xBF\xBC");
    ASSERT_NE(std::string::npos, object);
    const int at = static_cast<int>(g_utf8_pointer_to_offset(plain.c_str(), plain.c_str() + object));
    gtk_text_buffer_get_iter_at_offset(buffer, &from, at);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, at + 1);
    gtk_text_buffer_select_range(buffer, &from, &to);
    ASSERT_NE(nullptr, view->GetSelectedPicture());
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, "before", -1);
    g_signal_emit_by_name(view->GetWidget(), "copy-clipboard");
    EXPECT_TRUE(gtk_clipboard_wait_is_image_available(clipboard));
    gtk_text_buffer_get_iter_at_offset(buffer, &from, at - 1);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, at + 1);
    gtk_text_buffer_select_range(buffer, &from, &to);
    EXPECT_EQ(nullptr, view->GetSelectedPicture());

    // The context menu saves the edit first and gains the notes items before its first separator.
    gtk_text_buffer_get_end_iter(buffer, &to);
    gtk_text_buffer_insert(buffer, &to, " more", -1);
    const size_t undo = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    ShellTest::Pump();
    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Cut"));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Select All"));
    g_signal_emit_by_name(view->GetWidget(), "populate-popup", menu);
    EXPECT_EQ(undo + 1, m_document->GetCommandProcessor()->GetUndoStack().GetCount());
    std::vector<std::string> labels;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* item = items; item != nullptr; item = item->next) {
        const gchar* label = GTK_IS_SEPARATOR_MENU_ITEM(item->data) ? "-" : gtk_menu_item_get_label(GTK_MENU_ITEM(item->data));
        labels.push_back(label != nullptr ? label : "?");
    }
    g_list_free(items);
    EXPECT_EQ((std::vector<std::string>{"Cut", "-", "Print Notes…", "Copy Notes", "-", "Select All"}), labels);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    for (uint64_t observer : observers)
        TlNotificationCenter::Default().RemoveObserver(observer);
}

}  // namespace
}  // namespace ThoughtLoomShellTest
