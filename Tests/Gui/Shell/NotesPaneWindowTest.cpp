// The notes pane in a map window: a stored note with its picture loads from the map's own
// entries, an edit is written as one command when another topic is selected, the notes manager
// shows a topic's notes and copies them whole.
#include "CMemFile.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktCppNotesViewController.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktFindCommand.h"
#include "CktFindCommandState.h"
#include "CktHitTestResult.h"
#include "CktImageDataProperty.h"
#include "CktLanguageProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewCache.h"
#include "CktNotesDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktSelectionCommand.h"
#include "CktSpellChecker.h"
#include "CktSpellingCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicNotesText.h"
#include "CktXmlByteArray.h"
#include "EktImageType.h"
#include "OktDocumentController.h"
#include "OktApplicationDelegate.h"
#include "OktMapDocument.h"
#include "OktColorWell.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktNotesInspectorProxy.h"
#include "OktNotesManager.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"
#include "OktSelectionProxy.h"
#include "OktSpellingPanelController.h"
#include "ShellTestSupport.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <Foundation/TlNotificationCenter.h>
#include <cairo-pdf.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomShellTest {
namespace {

// Opens the sample map in a real window for each test and closes it again without saving. The
// tests drive the pane through the window controller and the GTK text buffer, and then look at the
// topic's stored notes, the undo stack or the widgets. Much of the window's work is done when the
// main loop turns, so a change is followed by Settle or WaitUntil before its effect is checked.
class NotesPaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_mapDocument = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Notes");
        // A failed assertion here ends SetUp before the null document is used below, and the
        // test's body does not run. TearDown still does.
        ASSERT_NE(nullptr, m_mapDocument);
        m_document = m_mapDocument->GetInternalDocument();
    }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        ShellTest::Settle();
    }
    // Makes the topic the whole selection by way of a command, as the program does. This has a
    // side effect the tests use: when the pane holds an unsaved edit, selecting another topic
    // writes it to the topic that was shown before.
    void Select(CktTopic* topic)
    {
        CktSelectionCommand selection(m_document);
        selection.ClearSelection();
        selection.AddToSelection(topic);
        CktCommand::Process(&selection);
        ShellTest::Settle();
    }
    // The first main topic with notes, and one without.
    void FindTopics(CktTopic*& withNotes, CktTopic*& without)
    {
        // Both answers start as null and stay null when no such topic is found, so a test has to
        // assert the ones it uses. A topic whose notes property exists but is empty counts as one
        // without notes.
        withNotes = nullptr;
        without = nullptr;
        CktTopicCollection* topics = m_document->GetCentralTopic()->GetSubTopics();
        for (POSITION at = topics->GetHeadPosition(); at != nullptr;) {
            CktTopic* topic = topics->GetNext(at);
            CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
            // Only the first topic of each kind is kept. A second one with notes fails both
            // conditions and is passed over.
            if (notes != nullptr && !notes->IsNotesEmpty() && withNotes == nullptr)
                withNotes = topic;
            else if ((notes == nullptr || notes->IsNotesEmpty()) && without == nullptr)
                without = topic;
        }
    }
    OktNotesViewController* Pane() { return m_mapDocument->GetWindowController()->GetNotesViewController(); }
    // The topic's notes shown and editable, holding the text with a web link over its characters
    // from first up to last.
    OktNotesView* ShowNotesWithLink(CktTopic* topic, const char* text, int first, int last)
    {
        // The order matters: the topic is selected first, so that the pane holds this topic's
        // notes, and the text is set after that, since loading a topic replaces what the buffer
        // holds. The link goes to the buffer's selection, so the range is selected just before
        // SetLink. The range is half open and counts characters: 14 to 19 in "One zqxwv and
        // zqxwv." is the second misspelled word without the full stop.
        Select(topic);
        m_mapDocument->GetWindowController()->SetNotesShown(true);
        ShellTest::Settle();
        OktNotesView* view = Pane()->GetNotesView();
        Pane()->SetEditable(true);
        gtk_text_buffer_set_text(view->GetBuffer(), text, -1);
        GtkTextIter from;
        GtkTextIter to;
        gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &from, first);
        gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &to, last);
        gtk_text_buffer_select_range(view->GetBuffer(), &from, &to);
        view->SetLink("https://example.org/");
        return view;
    }

    // Owns the open document. The two pointers below are borrowed from it and must not be used
    // once TearDown has closed the map.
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
    ShellTest::Settle();
    ASSERT_TRUE(Pane()->IsVisible());
    const CktNotesRichText loaded = Pane()->GetNotesView()->GetRichText();
    EXPECT_NE(std::string::npos, loaded.GetPlainText().find("Two")) << loaded.GetPlainText();
    // The map's picture bytes are no real picture: it keeps its place (and its entry) all the same.
    EXPECT_EQ(1u, loaded.pictures.size());
    EXPECT_TRUE(Pane()->GetNotesView()->IsEditable());

    // Typing and then selecting another topic writes the note as one command.
    GtkTextBuffer* buffer = Pane()->GetNotesView()->GetBuffer();
    // The text is put straight into the buffer, past the view's own methods, so the pane has to
    // notice the edit from the buffer itself.
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, " added", -1);
    // The topic is looked up again by this id further down, when another topic is current.
    const CktId id = withNotes->GetObjectId();
    // Counted right before the selection changes. One more entry afterwards means that the note
    // was written once and that the selection command itself left nothing on the undo stack.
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
    // GTK runs the main loop while it waits for the clipboard's owner, and gives a new string that
    // must be freed, or null when there is no text.
    gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    ASSERT_NE(nullptr, copied);
    EXPECT_NE(std::string::npos, std::string(copied).find("added"));
    g_free(copied);

    m_mapDocument->GetWindowController()->SetNotesShown(false);
    EXPECT_FALSE(Pane()->IsVisible());
}

// A PDF of 40 × 20 points, red above and blue below.
std::vector<unsigned char> NotesPanePdf()
{
    std::vector<unsigned char> bytes;
    // Cairo hands the PDF over in pieces, and each piece is appended to the vector passed as the
    // closure. The plus sign turns the lambda into the plain function pointer that cairo takes,
    // which is why it cannot capture the vector.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        +[](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, 40, 20);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // Cairo's y axis runs downwards, so the rectangle at 0 is the upper half.
    cairo_rectangle(cr, 0, 0, 40, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 10, 40, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Destroying the surface writes the end of the PDF, so the bytes are not complete before this
    // line. The context has to go first, because it holds a reference that would keep the surface
    // open.
    cairo_surface_destroy(surface);
    return bytes;
}

// A green PNG of 30 × 12 pixels.
std::vector<unsigned char> NotesPaneGreenPng()
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 30, 12);
    // The fill colour is given as red, green, blue, alpha. The picture has no alpha channel, so
    // its pixels read back as 0x00c000.
    gdk_pixbuf_fill(pixbuf, 0x00c000ff);
    gchar* data = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &data, &size, "png", nullptr, nullptr);
    std::vector<unsigned char> bytes(data, data + size);
    g_free(data);
    g_object_unref(pixbuf);
    return bytes;
}

CktXmlByteArray* NotesPaneBytes(const std::vector<unsigned char>& bytes)
{
    // The caller owns the new array; the test puts each one into a unique_ptr at once.
    auto* array = new CktXmlByteArray;
    for (unsigned char c : bytes)
        array->Add(c);
    return array;
}

std::vector<unsigned char> NotesPaneStored(const CktXmlByteArray& bytes)
{
    return std::vector<unsigned char>(bytes.GetData(), bytes.GetData() + bytes.GetCount());
}

// The red, green, blue of a pixel.
uint32_t NotesPanePixel(GdkPixbuf* pixbuf, int x, int y)
{
    // Rows are stepped by the rowstride and not by width times channels, since a row may be
    // padded: 30 pixels of three bytes are 90 bytes, but the next row can start later. A fourth
    // channel, if there is one, is stepped over and left out of the result.
    const guchar* at = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * gdk_pixbuf_get_n_channels(pixbuf);
    return (uint32_t(at[0]) << 16) | (uint32_t(at[1]) << 8) | at[2];
}

TEST_F(NotesPaneWindowTest, APdfPictureAndAnotherKindsRenditionShowInThePaneAndKeepTheirBytes)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, without);
    const std::vector<unsigned char> pdf = NotesPanePdf();
    const std::vector<unsigned char> green = NotesPaneGreenPng();
    // These few bytes are no picture that could be drawn, so whatever the pane shows for this
    // entry must come from its PNG rendition.
    const std::vector<unsigned char> emf = {'E', 'M', 'F', 0, 1, 2};
    CktNotesGroupProperty* notes = without->GetNotesGroupProperty();
    std::unique_ptr<CktXmlByteArray> pdfBytes(NotesPaneBytes(pdf));
    std::unique_ptr<CktXmlByteArray> emfBytes(NotesPaneBytes(emf));
    std::unique_ptr<CktXmlByteArray> greenBytes(NotesPaneBytes(green));
    // The entries are numbered in the order they are added, and the links in the XHTML below count
    // on it: the PDF becomes 0.pdf and the other 1.emf. A picture added later gets the next
    // number, 2.pdf.
    notes->AddNotesDataAndCreateUri(*pdfBytes, CString(u"pdf"));
    notes->AddNotesDataAndCreateUri(*emfBytes, CString(u"emf"));
    CktImageDataProperty* rendition = notes->LookupNotesDataProperty(CString(u"tlnotes://1.emf"))->GetAlternateImage(0, true);
    rendition->SetData(*greenBytes);
    rendition->m_imageType.SetValue(kImageTypePngImage);
    const std::string xhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>A<img src=\"tlnotes://0.pdf\"/>"
                              "B<img src=\"tlnotes://1.emf\"/></p></html>";
    CMemFile file;
    file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
    // Writing leaves the position at the end of the file, so without going back the reader would
    // find nothing.
    file.SeekToBegin();
    notes->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    // Selected only now, when entries and text are stored, so that the pane loads them as it would
    // from a saved map.
    Select(without);
    m_mapDocument->GetWindowController()->SetNotesShown(true);
    ShellTest::Settle();

    // The pictures in the pane: the PDF drawn at its size the right way up, the rendition as it is.
    std::vector<GdkPixbuf*> shown;
    GtkTextIter at;
    // The iterator visits each character, and a picture counts as one. The buffer owns the pixbufs
    // gathered here, so they are looked at before the edit further down and not afterwards.
    for (gtk_text_buffer_get_start_iter(Pane()->GetNotesView()->GetBuffer(), &at); !gtk_text_iter_is_end(&at); gtk_text_iter_forward_char(&at)) {
        if (GdkPixbuf* pixbuf = gtk_text_iter_get_pixbuf(&at))
            shown.push_back(pixbuf);
    }
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(40, gdk_pixbuf_get_width(shown[0]));
    EXPECT_EQ(20, gdk_pixbuf_get_height(shown[0]));
    // Row 4 lies in the upper half of the 20 rows and row 15 in the lower. Red above blue shows
    // that the page was not drawn upside down.
    EXPECT_EQ(0xff0000u, NotesPanePixel(shown[0], 20, 4));
    EXPECT_EQ(0x0000ffu, NotesPanePixel(shown[0], 20, 15));
    EXPECT_EQ(30, gdk_pixbuf_get_width(shown[1]));
    EXPECT_EQ(0x00c000u, NotesPanePixel(shown[1], 15, 6));
    ShellTest::ScreenshotInto("TL_NOTES_SCREENSHOTS", "notes-pdf-and-rendition");

    // Edited and saved: both entries, and the rendition, byte for byte as they were; a PDF
    // added now is stored with a PNG rendition of it.
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(Pane()->GetNotesView()->GetBuffer(), &end);
    gtk_text_buffer_insert(Pane()->GetNotesView()->GetBuffer(), &end, " more", -1);
    gtk_text_buffer_get_end_iter(Pane()->GetNotesView()->GetBuffer(), &end);
    // The cursor is put behind the new text, to where the picture is to go.
    gtk_text_buffer_place_cursor(Pane()->GetNotesView()->GetBuffer(), &end);
    ASSERT_TRUE(Pane()->GetNotesView()->InsertPicture(pdf, "pdf"));
    // Selecting another topic is what saves the edit. This test does not require a topic with
    // notes, so the central topic takes its place when there is none.
    Select(withNotes != nullptr ? withNotes : m_document->GetCentralTopic());
    EXPECT_NE(std::string::npos, CktTopicNotesText(without).GetPlainText().GetUTF8().find("more"));
    EXPECT_EQ(pdf, NotesPaneStored(notes->LookupNotesDataProperty(CString(u"tlnotes://0.pdf"))->GetData()));
    EXPECT_EQ(emf, NotesPaneStored(notes->LookupNotesDataProperty(CString(u"tlnotes://1.emf"))->GetData()));
    // The rendition must survive the save along with its entry. Without it the second picture
    // could no longer be shown.
    CktImageDataProperty* kept = notes->LookupNotesDataProperty(CString(u"tlnotes://1.emf"))->GetAlternateImage(0, false);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(green, NotesPaneStored(kept->GetData()));
    CktNotesDataProperty* added = notes->LookupNotesDataProperty(CString(u"tlnotes://2.pdf"));
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(pdf, NotesPaneStored(added->GetData()));
    CktImageDataProperty* made = added->GetAlternateImage(0, false);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(kImageTypePngImage, made->m_imageType.GetValue());
    // The rendition is decoded again, to show that it is a real PNG of the page and not just bytes
    // marked as one.
    const std::vector<unsigned char> png = NotesPaneStored(made->GetData());
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    // The loader must be closed as well, which tells it that the data is complete and makes it
    // report a picture that was cut short.
    ASSERT_TRUE(gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr));
    GdkPixbuf* rendered = gdk_pixbuf_loader_get_pixbuf(loader);
    ASSERT_NE(nullptr, rendered);
    // The rendition may have more pixels than the page has points, so the place is taken in
    // proportion: the middle across and a fifth of the way down, which is inside the red half at
    // whatever size.
    EXPECT_EQ(0xff0000u, NotesPanePixel(rendered, gdk_pixbuf_get_width(rendered) / 2, gdk_pixbuf_get_height(rendered) / 5));
    // The loader owns the pixbuf, so it is released after the last pixel has been read.
    g_object_unref(loader);
}

// The text selected in the pane.
std::string NotesPaneSelectedText(OktNotesViewController* pane)
{
    // With nothing selected both iterators stand at the cursor and the result is an empty string.
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_selection_bounds(pane->GetNotesView()->GetBuffer(), &from, &to);
    // A slice, unlike plain text, keeps a placeholder character for a picture, so a selection that
    // took in the picture would not compare equal to the bare word.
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
    // Starts with some text in it, so that the check below can tell a cleared answer from one that
    // was left alone.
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
    // Puts this manager where the find command looks for one. It is declared after the manager and
    // so goes away first, even if an assertion ends the test early.
    ShellTest::NotesManagerInPlace inPlace(&manager);
    // The search starts from a topic without notes, so the pane has to be opened and moved to the
    // other topic for the match to show.
    Select(without);
    CktFindAndReplaceQuery query;
    query.SetFindText(CString(u"two"));
    // No case flag is set in the query, and "two" still matches "Two". The manager's own FindText
    // further down is told to ignore case with a flag of its own.
    query.SetFlags(CktFindAndReplaceQuery::kForward);
    query.SetSearchInMask(CktFindAndReplaceQuery::kSearchNotes);
    CktFindCommand find(m_document);
    find.SetQuery(query);
    CktCommand::ProcessInDocument(&find);
    ShellTest::Settle();
    ASSERT_EQ(withNotes, find.GetFoundTopic());
    EXPECT_TRUE(Pane()->IsVisible());
    EXPECT_EQ(withNotes, manager.GetCurrentTopic());
    EXPECT_EQ("Two", NotesPaneSelectedText(Pane()));
    ASSERT_TRUE(manager.GetSelectedRange(start, end));
    EXPECT_EQ(3u, end - start);
    // The rest of the test calls the manager directly and needs no find command to reach it.
    inPlace.Restore();

    // Replacing the remembered match edits the pane as typing would; saving records it.
    ASSERT_TRUE(manager.FindText(CString(u"TWO"), CktNotesManager::kCaseInsensitiveSearch, 0));
    manager.GetFoundText(found);
    EXPECT_EQ(CString(u"Two"), found);
    ASSERT_TRUE(manager.ReplaceFoundText(CString(u"Three")));
    EXPECT_TRUE(Pane()->GetNotesView()->IsEdited());
    // Counted after the replacement and before the save, so the one new entry is the work of
    // SaveNotes.
    const size_t undo = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    manager.SaveNotes();
    EXPECT_EQ(undo + 1, m_document->GetCommandProcessor()->GetUndoStack().GetCount());
    // Read from the topic and not from the pane, which shows that the save reached the map.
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
            // One entry for each coloured run, not for each colour: two runs of the same red would
            // give two entries. Text in the automatic colour gives none.
            if (run.format.hasColor)
                colours.push_back(run.format.color);
        }
    }
    return colours;
}

void NotesPaneSendFocus(GtkWidget* widget, bool in)
{
    // A focus change made by hand, so that the test does not depend on a window manager giving the
    // window the keyboard. The widget's window must be realized already, since the event carries
    // it.
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    // Freeing the event gives up a reference to its window, so one is taken here; without it the
    // live window would lose a reference at each call.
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
    // The observers are in place before the topic is selected, because loading its notes already
    // makes the view editable and that notice is the first one expected.
    for (const char* name : {OktNotesView::kBecomesResponderNotification, OktNotesView::kResignsResponderNotification,
                             OktNotesView::kBecomesEditableNotification, OktNotesView::kResignsEditableNotification})
        observers.push_back(TlNotificationCenter::Default().AddObserver(name, view, [&](const std::string& posted, const void*) {
            notices.push_back(posted);
        }));
    Select(withNotes);
    m_mapDocument->GetWindowController()->SetNotesShown(true);
    ShellTest::Settle();
    GtkWidget* link = ShellTest::FindWidgetNamed(Pane()->GetWidget(), "notes-link-button");
    ASSERT_NE(nullptr, link);
    EXPECT_TRUE(gtk_widget_get_sensitive(link));
    // Called twice on purpose: the second call changes nothing and must post nothing, which the
    // list of three notices below confirms.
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
        // The well lives in a block of its own and is deactivated before it ends. The same
        // ChangeColor call is made inside and after the block, so the active well is the one
        // difference between no coloured run and one red run.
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
    // These three bytes are the UTF-8 form of the object replacement character, which stands for a
    // picture in the plain text.
    const size_t object = plain.find("\xEF\xBF\xBC");
    ASSERT_NE(std::string::npos, object);
    // The search gives a position in bytes while GTK counts characters. With an "é" before the
    // picture the two would differ by one, so the offset is converted.
    const int at = static_cast<int>(g_utf8_pointer_to_offset(plain.c_str(), plain.c_str() + object));
    gtk_text_buffer_get_iter_at_offset(buffer, &from, at);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, at + 1);
    gtk_text_buffer_select_range(buffer, &from, &to);
    ASSERT_NE(nullptr, view->GetSelectedPicture());
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    // Puts known text on the clipboard first, so that an image found there afterwards can only
    // come from this copy.
    gtk_clipboard_set_text(clipboard, "before", -1);
    // Emits the signal that the text view's copy key is bound to, so the view's own handling of it
    // runs, just as for a key press.
    g_signal_emit_by_name(view->GetWidget(), "copy-clipboard");
    EXPECT_TRUE(gtk_clipboard_wait_is_image_available(clipboard));
    // One character before the picture is taken in as well, so the selection is no longer a single
    // picture.
    gtk_text_buffer_get_iter_at_offset(buffer, &from, at - 1);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, at + 1);
    gtk_text_buffer_select_range(buffer, &from, &to);
    EXPECT_EQ(nullptr, view->GetSelectedPicture());

    // The context menu saves the edit first and gains the notes items before its first separator.
    gtk_text_buffer_get_end_iter(buffer, &to);
    gtk_text_buffer_insert(buffer, &to, " more", -1);
    // Counted while the edit is still unsaved. The popup signal below must write it, which adds
    // exactly one entry.
    const size_t undo = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
    ShellTest::Settle();
    // The window's keys, as the program gives them.
    GtkWindow* window = m_mapDocument->GetWindowController()->GetWindow()->GetGtkWindow();
    GtkApplication* application = gtk_application_new("org.thoughtloom.NotesMenuTest", G_APPLICATION_NON_UNIQUE);
    // The application must be registered before it can serve the window. It is marked as not
    // unique, so a running copy of the same name does not matter.
    ASSERT_TRUE(g_application_register(G_APPLICATION(application), nullptr, nullptr));
    gtk_window_set_application(window, application);
    for (const auto& [name, keys] : OktApplicationDelegate::Accelerators()) {
        std::vector<const char*> list;
        for (const std::string& key : keys)
            list.push_back(key.c_str());
        // GTK reads the keys up to a null entry. The strings themselves stay in the accelerator
        // table, which outlasts the call.
        list.push_back(nullptr);
        gtk_application_set_accels_for_action(application, name.c_str(), list.data());
    }
    GtkWidget* menu = gtk_menu_new();
    // A new menu has a floating reference. Taking it over keeps the menu alive until the unref at
    // the end, after it has been destroyed.
    g_object_ref_sink(menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Cut"));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Select All"));
    // The text view emits this signal when it is about to show its context menu. Here a small menu
    // of three items is handed in, so the places where the notes items land can be checked without
    // opening anything.
    g_signal_emit_by_name(view->GetWidget(), "populate-popup", menu);
    EXPECT_EQ(undo + 1, m_document->GetCommandProcessor()->GetUndoStack().GetCount());
    std::vector<std::string> labels;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* item = items; item != nullptr; item = item->next) {
        // Separators are tested for first, because a separator is a menu item too and would
        // otherwise be asked for a label.
        const gchar* label = GTK_IS_SEPARATOR_MENU_ITEM(item->data) ? "-" : gtk_menu_item_get_label(GTK_MENU_ITEM(item->data));
        std::string shown = label != nullptr ? label : "?";
        // The copied items show their actions' keys.
        GtkWidget* child = GTK_IS_BIN(item->data) ? gtk_bin_get_child(GTK_BIN(item->data)) : nullptr;
        guint key = 0;
        GdkModifierType modifiers = static_cast<GdkModifierType>(0);
        if (GTK_IS_ACCEL_LABEL(child))
            gtk_accel_label_get_accel(GTK_ACCEL_LABEL(child), &key, &modifiers);
        // Key 0 means that the item shows no shortcut, and then the bare label is compared.
        if (key != 0) {
            gchar* name = gtk_accelerator_name(key, modifiers);
            shown += std::string(" ") + name;
            g_free(name);
        }
        labels.push_back(shown);
    }
    g_list_free(items);
    // The notes items come with a separator of their own, placed in front of the one that was
    // there, and the spelling item goes to the very end behind another. The underscore belongs to
    // the label and marks its mnemonic letter.
    EXPECT_EQ((std::vector<std::string>{"Cut", "-", "Print Notes… <Primary><Alt>p", "Copy Notes <Primary><Shift><Alt>c", "-", "Select All", "-",
                                        "Check _Spelling While Typing"}),
              labels);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    // The window lets go of the application before the application is released, as the window
    // itself lives on until TearDown.
    gtk_window_set_application(window, nullptr);
    g_object_unref(application);
    // The callbacks refer to the list of notices in this function, so they must be gone before it
    // returns.
    for (uint64_t observer : observers)
        TlNotificationCenter::Default().RemoveObserver(observer);
}

// Knows one misspelled word, in every language; installed while it lives.
class NotesPaneSpellingService : public CktSpellingService {
public:
    // The destructor leaves no service installed, not the one that was there before, so two of
    // these should not overlap in time.
    NotesPaneSpellingService() { CktSpellChecker::SetService(this); }
    ~NotesPaneSpellingService() override { CktSpellChecker::SetService(nullptr); }
    bool FindMisspelled(const CString& text, int32_t start, const CString&, int32_t& wordStart, int32_t& wordLength) override
    {
        const std::string utf8 = text.GetUTF8();
        // Positions are counted in UTF-8 bytes, which equal character positions as long as the
        // text is ASCII, as the misspelled texts here are. In "One zqxwv and zqxwv." a search from
        // 0 gives 4 and one from 9 gives 14. A start past the end finds nothing.
        const size_t found = utf8.find("zqxwv", static_cast<size_t>(start));
        if (found == std::string::npos)
            return false;
        wordStart = static_cast<int32_t>(found);
        wordLength = 5;
        return true;
    }
    bool HasLanguage(const CString&) override { return true; }
};

TEST_F(NotesPaneWindowTest, AMisspellingFoundInNotesIsSelectedAndScrolledIntoThePane)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, withNotes);
    ASSERT_NE(nullptr, without);
    OktNotesManager manager([this] { return m_mapDocument->GetWindowController(); });
    ShellTest::NotesManagerInPlace inPlace(&manager);
    NotesPaneSpellingService service;

    // Long notes with the misspelling twice at the end: the pane must scroll to each.
    Select(without);
    m_mapDocument->GetWindowController()->SetNotesShown(true);
    ShellTest::Settle();
    OktNotesView* view = Pane()->GetNotesView();
    Pane()->SetEditable(true);
    std::string body;
    for (int line = 0; line < 80; ++line)
        body += "This line is fine.\n";
    body += "Look: zqxwv here.\nAnd zqxwv again.";
    gtk_text_buffer_set_text(view->GetBuffer(), body.c_str(), -1);
    // The checker works on the stored notes, so the text is saved, and then another topic is
    // selected. The first find must therefore bring the topic back into the pane as well as select
    // the word.
    ASSERT_TRUE(Pane()->SaveNotes());
    ASSERT_NE(std::string::npos, CktTopicNotesText(without).GetPlainText().GetUTF8().find("zqxwv"));
    Select(withNotes);

    CktSpellingQuery query;
    query.checkMask = CktSpellingQuery::kCheckNotes;
    std::vector<int> lines;
    for (int step = 0; step < 2; ++step) {
        CktSpellingCommand spelling(m_document, nullptr);
        spelling.SetQuery(query);
        CktCommand::ProcessInDocument(&spelling);
        ASSERT_EQ(CktSpellingCommand::kResultInNotes, spelling.GetResult());
        ASSERT_EQ(without, spelling.GetFoundTopic());
        EXPECT_EQ(without, manager.GetCurrentTopic());
        EXPECT_EQ("zqxwv", NotesPaneSelectedText(Pane()));
        GtkTextIter start;
        GtkTextIter end;
        gtk_text_buffer_get_selection_bounds(view->GetBuffer(), &start, &end);
        lines.push_back(gtk_text_iter_get_line(&start));
        // The scroll happens once the pane has measured its lines.
        GdkRectangle word{};
        GdkRectangle visible{};
        // Measures afresh on each call, since GTK works out line heights bit by bit and earlier
        // positions may be estimates. Both rectangles are in buffer coordinates, so they compare
        // directly. The height test rules out a view that has no size yet, and the first letter of
        // the word must be inside from top to bottom.
        auto inView = [&] {
            gtk_text_view_get_iter_location(GTK_TEXT_VIEW(view->GetWidget()), &start, &word);
            gtk_text_view_get_visible_rect(GTK_TEXT_VIEW(view->GetWidget()), &visible);
            return visible.height > 0 && word.y >= visible.y && word.y + word.height <= visible.y + visible.height;
        };
        ShellTest::WaitUntil(inView);
        EXPECT_TRUE(inView()) << "word at " << word.y << ", visible " << visible.y << ".." << visible.y + visible.height;
    }
    EXPECT_EQ((std::vector<int>{80, 81}), lines);
}

// Offsets count characters, a picture or a line end being one each, and the end is not included.
// Equal offsets give an insertion point with nothing selected.
void NotesProxySelect(OktNotesView* view, int from, int to)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &start, from);
    gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &end, to);
    gtk_text_buffer_select_range(view->GetBuffer(), &start, &end);
}

TEST_F(NotesPaneWindowTest, SpellingWhileTypingFollowsTheMapsSwitchAndTheNotesOwn)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, without);
    NotesPaneSpellingService service;
    OktMapWindowController* window = m_mapDocument->GetWindowController();
    TlWindow* frame = window->GetWindow();
    ASSERT_TRUE(CktCppNotesViewController::IsAutoSpellingEnabled(m_document));
    // The misspelled word, then the same word as a link's text, which is not checked.
    OktNotesView* view = ShowNotesWithLink(without, "One zqxwv and zqxwv.", 14, 19);
    // Each pair is an offset and a length, so the word at 4 is marked and the linked one at 14 is
    // not.
    const std::vector<std::pair<int, int>> marked = {{4, 5}};
    EXPECT_TRUE(view->IsContinuousSpellCheckingEnabled()) << "the map and the options check as one types";
    EXPECT_EQ(marked, view->GetMisspelledRanges());
    EXPECT_EQ("One zqxwv and zqxwv.", view->GetRichText().GetPlainText()) << "the marks are no format of the notes";

    // The window's switch turns it off for the map, the map view and the notes, then on again.
    gtk_widget_grab_focus(window->GetMapView()->GetCanvas()->GetWidget());
    window->ValidateActions();
    EXPECT_TRUE(frame->IsActionChecked("toggleContinuousSpellChecking"));
    ASSERT_TRUE(frame->ActivateAction("toggleContinuousSpellChecking"));
    ShellTest::Settle();
    // The setting is looked at in three places, the document, the map view's cache and the notes
    // view, because all three have to change together.
    EXPECT_FALSE(CktCppNotesViewController::IsAutoSpellingEnabled(m_document));
    EXPECT_FALSE(window->GetMapView()->GetController()->GetMapViewCache()->IsSpellAsYouType());
    EXPECT_FALSE(view->IsContinuousSpellCheckingEnabled());
    EXPECT_TRUE(view->GetMisspelledRanges().empty());
    EXPECT_FALSE(frame->IsActionChecked("toggleContinuousSpellChecking"));
    ASSERT_TRUE(frame->ActivateAction("toggleContinuousSpellChecking"));
    ShellTest::Settle();
    EXPECT_TRUE(CktCppNotesViewController::IsAutoSpellingEnabled(m_document));
    EXPECT_TRUE(window->GetMapView()->GetController()->GetMapViewCache()->IsSpellAsYouType());
    EXPECT_EQ(marked, view->GetMisspelledRanges());

    // While the notes text has the keyboard, the switch and the text's menu item are its own.
    gtk_widget_grab_focus(view->GetWidget());
    window->ValidateActions();
    EXPECT_TRUE(frame->IsActionChecked("toggleContinuousSpellChecking"));
    ASSERT_TRUE(frame->ActivateAction("toggleContinuousSpellChecking"));
    ShellTest::Settle();
    EXPECT_FALSE(view->IsContinuousSpellCheckingEnabled());
    EXPECT_TRUE(CktCppNotesViewController::IsAutoSpellingEnabled(m_document)) << "the map keeps its setting";
    GtkWidget* menu = gtk_menu_new();
    g_object_ref_sink(menu);
    // Filling a menu by this signal creates the item with the state it has now, here unchecked.
    // Activating it switches the checking on again and brings the marks back.
    g_signal_emit_by_name(view->GetWidget(), "populate-popup", menu);
    GtkWidget* item = ShellTest::FindWidgetNamed(menu, "notes-spell-while-typing");
    ASSERT_NE(nullptr, item);
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
    EXPECT_TRUE(view->IsContinuousSpellCheckingEnabled());
    EXPECT_EQ(marked, view->GetMisspelledRanges());
    gtk_widget_destroy(menu);
    g_object_unref(menu);

    // Set Map Language takes the spell checker's current language to the map and the notes.
    OktSpellingPanelController::GetSingleton().SetLanguage(CString(u"de_DE"));
    window->ValidateActions();
    ASSERT_TRUE(frame->IsActionEnabled("setDocLanguage"));
    ASSERT_TRUE(frame->ActivateAction("setDocLanguage"));
    EXPECT_EQ("de-de", m_document->GetDocumentGroupProperty()->GetLanguageProperty()->GetLanguageCode().GetUTF8());
    EXPECT_EQ(CktSpellChecker::GetDocumentLanguage(m_document), view->GetSpellingLanguage());
    // Rules out that the two languages just compared were equal because neither was set.
    EXPECT_NE(0, view->GetSpellingLanguage());
}

// The words of a web or mail address written out in the notes are not marked, while it is typed
// too; a misspelled word beside it is.
TEST_F(NotesPaneWindowTest, TheWordsOfAnAddressInTheNotesAreNotMarked)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, without);
    NotesPaneSpellingService service;
    // The link is put on "see", well away from the address, so the address is left unmarked for
    // the way it is written and not for being a link. The lone word starts at 32: the address runs
    // from 4 to 26, then come a blank, "and" and another blank.
    OktNotesView* view = ShowNotesWithLink(without, "see https://zqxwv.org/zqxwv and zqxwv", 0, 3);
    const std::vector<std::pair<int, int>> marked = {{32, 5}};
    EXPECT_EQ(marked, view->GetMisspelledRanges());
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(view->GetBuffer(), &end);
    gtk_text_buffer_place_cursor(view->GetBuffer(), &end);
    // The pieces are added one after another at the cursor, which moves along with them. After
    // each the marks must be the same single word: the mail address and the address in brackets
    // without a scheme add none.
    for (const char* typed : {" mail", " zqxwv@zqxwv.org", " (www.zqxwv.net/zqxwv)"}) {
        gtk_text_buffer_insert_at_cursor(view->GetBuffer(), typed, -1);
        EXPECT_EQ(marked, view->GetMisspelledRanges()) << typed;
    }
}

TEST_F(NotesPaneWindowTest, ThePointerIsAPointingHandOverALink)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, without);
    OktNotesView* view = ShowNotesWithLink(without, "Plain words then the link here", 21, 25);
    ShellTest::Settle();
    GtkTextView* text = GTK_TEXT_VIEW(view->GetWidget());
    GdkWindow* textWindow = gtk_text_view_get_window(text, GTK_TEXT_WINDOW_TEXT);
    ASSERT_NE(nullptr, textWindow);
    // The middle of a character on the screen.
    const auto onScreen = [&](int offset, int& x, int& y) {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &at, offset);
        GdkRectangle place{};
        gtk_text_view_get_iter_location(text, &at, &place);
        gtk_text_view_buffer_to_window_coords(text, GTK_TEXT_WINDOW_TEXT, place.x + place.width / 2, place.y + place.height / 2, &x, &y);
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(textWindow, &originX, &originY);
        x += originX;
        y += originY;
    };
    GdkDisplay* display = gtk_widget_get_display(view->GetWidget());
    // The cursors are compared by pointer below, which relies on GDK giving the same object for
    // the same name on one display.
    GdkCursor* hand = gdk_cursor_new_from_name(display, "pointer");
    GdkCursor* beam = gdk_cursor_new_from_name(display, "text");
    ASSERT_NE(nullptr, hand);
    int x = 0;
    int y = 0;
    // Character 23 is inside "link", which covers 21 to 24, and character 2 further down is in
    // "Plain".
    onScreen(23, x, y);
    // Without a way to move the real pointer the test cannot say anything, so it is skipped and
    // not failed.
    if (!ShellTest::MovePointerTo(x, y))
        GTEST_SKIP() << "no input test extension";
    EXPECT_TRUE(ShellTest::WaitUntil([&] { return gdk_window_get_cursor(textWindow) == hand; })) << "over the link";
    onScreen(2, x, y);
    ASSERT_TRUE(ShellTest::MovePointerTo(x, y));
    EXPECT_TRUE(ShellTest::WaitUntil([&] { return gdk_window_get_cursor(textWindow) == beam; })) << "over plain text";
    g_object_unref(hand);
    // The text cursor may be missing from the cursor theme, and a null must not be released.
    if (beam != nullptr)
        g_object_unref(beam);
}

TEST_F(NotesPaneWindowTest, TheInspectorProxyShowsAndChangesTheSelectionsFormatsAndLinks)
{
    // "plain web mail" / "Red on yellow" centred.
    CktNotesRichText text;
    CktNotesTextFormat web;
    web.link = "https://example.com/a";
    CktNotesTextFormat mail;
    mail.link = "mailto:ann@example.com?subject=Hello";
    CktNotesTextFormat coloured;
    coloured.hasColor = true;
    coloured.color = 0xCC0000;
    coloured.hasBackground = true;
    coloured.background = 0xFFFF00;
    coloured.family = "Courier";
    coloured.size = 18.0;
    // Character offsets used below: "plain " is 0 to 5, "web" 6 to 8, a blank at 9, "mail" 10 to
    // 13, the line end at 14, and "Red on yellow" begins at 15.
    text.paragraphs.push_back({0, 0.0, false, {{"plain ", {}, -1}, {"web", web, -1}, {" ", {}, -1}, {"mail", mail, -1}}});
    text.paragraphs.push_back({2, 0.0, false, {{"Red on yellow", coloured, -1}}});
    OktNotesView* view = Pane()->GetNotesView();
    view->SetRichText(text);
    Pane()->SetEditable(true);

    OktNotesInspectorProxy proxy;
    proxy.SetNotesView(view, m_document);
    std::vector<std::string> announced;
    proxy.AddObserver("", [&](const std::string& key) { announced.push_back(key); });
    ShellTest::Settle();
    auto value = [&](const char* key) { return proxy.ValueForKey(key); };

    // The link fields, by what the selection covers.
    struct LinkCase {
        int from, to;
        OktProxyValue typeString;
        int32_t typeIndex;
    };
    // The cases in turn: an insertion point inside "web", part of the web link, plain text alone,
    // plain text with the link, both links together, and part of the mail link. Mixed selections
    // give the marker for multiple values with index 0, while a web link gives 1 and a mail link
    // 4.
    const LinkCase links[] = {
        {7, 7, EktProxyMarker::kNoSelection, 0}, {7, 9, {}, 1},  {0, 4, std::string(), 0},
        {0, 8, EktProxyMarker::kMultipleValues, 0}, {6, 14, EktProxyMarker::kMultipleValues, 0}, {11, 14, {}, 4},
    };
    for (const LinkCase& link : links) {
        NotesProxySelect(view, link.from, link.to);
        proxy.UpdateHyperlinkFields();
        if (!OktProxyValues::IsNull(link.typeString)) {
            EXPECT_EQ(link.typeString, value("hyperlinkTypeString")) << link.from << ".." << link.to;
        }
        EXPECT_EQ(OktProxyValue(link.typeIndex), value("hyperlinkTypeIndex")) << link.from << ".." << link.to;
    }
    // The loop left the last case selected, part of "mail", so these fields are split from its
    // link: the address before the question mark and the subject after it.
    EXPECT_EQ(OktProxyValue(std::string("ann@example.com")), value("hyperlinkMailtoAddress"));
    EXPECT_EQ(OktProxyValue(std::string("Hello")), value("hyperlinkMailtoSubject"));
    NotesProxySelect(view, 7, 9);
    EXPECT_EQ((std::vector<std::string>{"https://example.com/a"}), view->GetLinksInSelectedRanges());
    NotesProxySelect(view, 4, 14);
    // Each link is listed whole and once, even when partly covered. The unlinked text, here in
    // more than one place, adds a single empty string at the end, although it comes first in the
    // selection.
    EXPECT_EQ((std::vector<std::string>{"https://example.com/a", "mailto:ann@example.com?subject=Hello", ""}), view->GetLinksInSelectedRanges());

    // Plain text: automatic colour, no highlight, left; the second line: its own of each.
    NotesProxySelect(view, 0, 3);
    EXPECT_EQ(OktProxyValue(2), value("textColorType"));
    EXPECT_EQ(OktProxyValue(1), value("hilightColorType"));
    EXPECT_EQ(OktProxyValue(0), value("alignment"));
    // Lies wholly in the second line, which starts at 15, and leaves out its first letter; that
    // letter serves as the control further down.
    NotesProxySelect(view, 16, 19);
    // The proxy's colours carry alpha in the top byte and those of the notes do not, so the stored
    // 0xCC0000 comes back as 0xFFCC0000.
    EXPECT_EQ(OktProxyValue(OktProxyColor{0xFFCC0000u}), value("textColor"));
    EXPECT_EQ(OktProxyValue(3), value("textColorType"));
    EXPECT_EQ(OktProxyValue(OktProxyColor{0xFFFFFF00u}), value("hilightColor"));
    EXPECT_EQ(OktProxyValue(3), value("hilightColorType"));
    EXPECT_EQ(OktProxyValue(2), value("alignment"));
    EXPECT_EQ("Courier", view->GetCharacterStyle().family);
    EXPECT_EQ(18.0, view->GetCharacterStyle().size);

    // Choosing "automatic" blackens the text; a clear highlight and "none" both remove it.
    proxy.SetValueForKey("textColorType", 2);
    EXPECT_EQ(OktProxyValue(OktProxyColor{0xFF000000u}), value("textColor"));
    EXPECT_EQ(OktProxyValue(2), value("textColorType"));
    // The top byte is 0, so this green is fully transparent and counts as no highlight. The same
    // green with 0xFF, set next, is a real one.
    proxy.SetValueForKey("hilightColor", OktProxyColor{0x0000FF00u});
    EXPECT_EQ(OktProxyValue(1), value("hilightColorType"));
    proxy.SetValueForKey("hilightColor", OktProxyColor{0xFF00FF00u});
    EXPECT_EQ(OktProxyValue(3), value("hilightColorType"));
    proxy.SetValueForKey("hilightColorType", 1);
    EXPECT_EQ(OktProxyValue(1), value("hilightColorType"));
    // The first run of the second line now holds just the "R" at 15, outside the selection, and
    // keeps its red.
    EXPECT_EQ(0xCC0000u, view->GetRichText().paragraphs[1].runs[0].format.color) << "only the selection changed";

    // At an insertion point a colour holds for what is typed next.
    NotesProxySelect(view, 2, 2);
    proxy.SetValueForKey("textColor", OktProxyColor{0xFF0000FFu});
    EXPECT_EQ(OktProxyValue(OktProxyColor{0xFF0000FFu}), value("textColor"));
    GtkTextIter at;
    // Typing at 2 splits "plain " into "pl", "X" and "ain ", so the new letter is the second run.
    // It has the colour chosen for the insertion point, stored without alpha.
    gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &at, 2);
    gtk_text_buffer_insert(view->GetBuffer(), &at, "X", 1);
    const CktNotesRichText typed = view->GetRichText();
    ASSERT_LE(2u, typed.paragraphs[0].runs.size());
    EXPECT_EQ("X", typed.paragraphs[0].runs[1].text);
    EXPECT_EQ(0x0000FFu, typed.paragraphs[0].runs[1].format.color);

    // Ten edits before the loop turns give one refresh; editability and the link sheet are told.
    ShellTest::Settle();
    announced.clear();
    for (int edit = 0; edit < 10; ++edit) {
        gtk_text_buffer_get_iter_at_offset(view->GetBuffer(), &at, 0);
        gtk_text_buffer_insert(view->GetBuffer(), &at, "y", 1);
    }
    ShellTest::Settle();
    EXPECT_EQ(1, std::count(announced.begin(), announced.end(), "alignment"));
    announced.clear();
    Pane()->SetEditable(false);
    // Checked with no Settle in between: a change of editability is announced at once, unlike the
    // refresh after edits.
    EXPECT_EQ(1, std::count(announced.begin(), announced.end(), "enabled"));
    EXPECT_EQ(OktProxyValue(false), value("enabled"));
    Pane()->SetEditable(true);
    TlNotificationCenter::Default().Post(OktSelectionProxy::kHyperlinkSheetDidBeginNotification, nullptr);
    EXPECT_EQ(OktProxyValue(false), value("hyperlinkModifyButtonEnabled"));
    TlNotificationCenter::Default().Post(OktSelectionProxy::kHyperlinkSheetDidEndNotification, nullptr);
    EXPECT_EQ(OktProxyValue(true), value("hyperlinkModifyButtonEnabled"));
    // Detaches the proxy from the view, which lives on with the window after the proxy is gone.
    proxy.SetNotesView(nullptr, nullptr);
}

// A point of the topic whose hit is the part the test asks for, clicked with the real pointer.
bool ClickTopicPart(OktMapView* view, CktTopic* topic, const std::function<bool(const CktHitTestResult&)>& wanted)
{
    CktMacMapViewController* map = view->GetController();
    const CktFloatRect bounds = map->GetObjectBounds(topic);
    // Tries points half a unit apart, starting a quarter inside the edge: a topic 10 wide is tried
    // at 0.25, 0.75 and so on up to 9.75. Asking the map's own hit test spares the test from
    // knowing where an indicator is drawn. If no point fits, nothing is clicked and the answer is
    // false.
    for (float y = bounds.y + 0.25f; y < bounds.y + bounds.height; y += 0.5f) {
        for (float x = bounds.x + 0.25f; x < bounds.x + bounds.width; x += 0.5f) {
            const CktFloatPoint point(x, y);
            CktHitTestResult hit;
            if (!map->HitTest(&point, hit) || hit.m_pObject != topic || !wanted(hit))
                continue;
            // A rectangle without size carries the point from map to canvas coordinates. The
            // origin of the drawing area then makes it a place on the screen.
            const TlRect canvas = view->CanvasRectFromMap(CktFloatRect(x, y, 0.0f, 0.0f));
            int originX = 0, originY = 0;
            gdk_window_get_origin(gtk_widget_get_window(view->GetCanvas()->GetDrawingArea()), &originX, &originY);
            const std::string at = std::to_string(originX + std::lround(canvas.x)) + " " + std::to_string(originY + std::lround(canvas.y));
            // The pointer rests for a moment and is moved again before the click, so the window
            // has seen it arrive. True means that the click was sent, not that the window has
            // dealt with it, so the callers wait for the effect.
            ShellTest::CommandOutput("xdotool mousemove " + at + " sleep 0.1 mousemove " + at + " click 1");
            return true;
        }
    }
    return false;
}

TEST_F(NotesPaneWindowTest, AClickOnATopicsNotesIndicatorShowsTheNotesPane)
{
    CktTopic* withNotes = nullptr;
    CktTopic* without = nullptr;
    FindTopics(withNotes, without);
    ASSERT_NE(nullptr, withNotes);
    ASSERT_NE(nullptr, without);
    OktMapView* view = m_mapDocument->GetWindowController()->GetMapView();
    ASSERT_FALSE(Pane()->IsVisible());
    // A hit on the indicator reports this property as its element, which is how the two clicks
    // below are told apart.
    CktNotesGroupProperty* notes = withNotes->GetNotesGroupProperty();

    // Elsewhere on the topic the click selects it and the pane stays hidden.
    ASSERT_TRUE(ClickTopicPart(view, withNotes, [&](const CktHitTestResult& hit) { return hit.m_pElement != notes; }));
    ASSERT_TRUE(ShellTest::WaitUntil([&] {
        // This command is never processed; it is made just to ask what is selected now.
        CktSelectionCommand selection(m_document);
        return selection.GetSelectionCount() == 1 && selection.IsSelected(withNotes);
    }));
    // Gives a pane that opened late the time to show up, so that the check for a hidden one means
    // something.
    ShellTest::Settle();
    EXPECT_FALSE(Pane()->IsVisible());

    ASSERT_TRUE(ClickTopicPart(view, withNotes, [&](const CktHitTestResult& hit) { return hit.m_pElement == notes; }));
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return Pane()->IsVisible(); }));
    EXPECT_EQ(withNotes, Pane()->GetController()->GetCurrentTopic());
    EXPECT_NE(std::string::npos, Pane()->GetNotesView()->GetRichText().GetPlainText().find("Two"));
    // The click was the pane's: no inline edit began.
    EXPECT_FALSE(view->GetController()->IsInlineEditing());
}

// A double click in the divider above the notes closes them under the divider, which stays; a
// double click there opens them again; a single click is left to the divider.
TEST_F(NotesPaneWindowTest, ADoubleClickInTheDividerHidesAndShowsTheNotes)
{
    OktMapWindowController* window = m_mapDocument->GetWindowController();
    GtkWidget* split = window->GetNotesSplitView();
    ASSERT_NE(nullptr, split);
    window->ShowNotes();
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return Pane()->IsVisible() && gtk_widget_get_allocated_height(Pane()->GetWidget()) >= 100; }));
    ShellTest::Settle();
    // The middle of the divider on the screen, or false when the divider is not there to be seen.
    // It is asked for again after the pane closes, because the divider moves.
    const auto handleMiddle = [&](int& x, int& y) {
        GdkWindow* handle = gtk_paned_get_handle_window(GTK_PANED(split));
        if (handle == nullptr || !gdk_window_is_visible(handle))
            return false;
        gdk_window_get_origin(handle, &x, &y);
        x += gdk_window_get_width(handle) / 2;
        y += gdk_window_get_height(handle) / 2;
        return true;
    };
    int x = 0, y = 0;
    ASSERT_TRUE(handleMiddle(x, y));
    const int shownHeight = gtk_widget_get_allocated_height(Pane()->GetWidget());

    ASSERT_TRUE(ShellTest::ClickAtScreenPoint(x, y, 1));
    // Past the double-click time, so that the next clicks count on their own.
    int doubleClickTime = 0;
    // The waiting time is read from the desktop's settings, so the test holds for a slow double
    // click too. Without the wait the single click and the next one could be taken together as a
    // double click.
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickTime, nullptr);
    ShellTest::RunFor(doubleClickTime + 100);
    EXPECT_TRUE(Pane()->IsVisible()) << "a single click is the divider's";
    EXPECT_EQ(shownHeight, gtk_widget_get_allocated_height(Pane()->GetWidget()));

    ASSERT_TRUE(ShellTest::ClickAtScreenPoint(x, y, 2));
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return !Pane()->IsVisible(); }));
    ShellTest::Settle();
    // Nothing of the pane is left to see: it starts at the bottom edge of the split view.
    int paneX = 0, paneY = 0;
    // The pane's upper left corner in the split view's coordinates. At or beyond the split view's
    // height, no line of the pane is inside it.
    ASSERT_TRUE(gtk_widget_translate_coordinates(Pane()->GetWidget(), split, 0, 0, &paneX, &paneY));
    EXPECT_GE(paneY, gtk_widget_get_allocated_height(split)) << "closed under the divider";
    int closedX = 0, closedY = 0;
    ASSERT_TRUE(handleMiddle(closedX, closedY)) << "the divider stays";
    // The pane was at least 100 high, so the divider has to come down by more than that when the
    // pane closes beneath it.
    EXPECT_GT(closedY, y + 100);
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "notes-divider-closed");

    // Waits again, so that the two double clicks are not run together into a longer series.
    ShellTest::RunFor(doubleClickTime + 100);
    ASSERT_TRUE(ShellTest::ClickAtScreenPoint(closedX, closedY, 2));
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return Pane()->IsVisible(); }));
    ShellTest::Settle();
    EXPECT_GE(gtk_widget_get_allocated_height(Pane()->GetWidget()), 100);

    // Hidden from the menu, the notes take the divider with them.
    window->SetNotesShown(false);
    ShellTest::Settle();
    // Unlike the double click, which leaves the divider to open the notes with, this way of hiding
    // leaves nothing to click on.
    EXPECT_FALSE(handleMiddle(x, y));
}

}  // namespace
}  // namespace ThoughtLoomShellTest
