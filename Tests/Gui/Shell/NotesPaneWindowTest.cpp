// The notes pane in a map window: a stored note with its picture loads from the map's own
// entries, an edit is written as one command when another topic is selected, the notes manager
// shows a topic's notes and copies them whole.
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktCppNotesViewController.h"
#include "CktDocument.h"
#include "CktNotesGroupProperty.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktNotesManager.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"
#include "ShellTestSupport.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
}  // namespace ThoughtLoomShellTest
