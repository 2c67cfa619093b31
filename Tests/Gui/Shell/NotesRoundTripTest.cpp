// Notes through the whole road a user's edit takes: the pane's buffer, the writer, the map
// file saved and opened again, the reader and the pane once more, with an edit between two
// saves. The pane must show what the file holds, and a save must write what the pane shows.
#include "ApplicationTestSupport.h"
#include "CMemFile.h"
#include "CktCppNotesViewController.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesLinkForms.h"
#include "CktNotesViewHost.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"
#include "OktNotesView.h"
#include "StorageTestSupport.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomShellTest {
namespace {

// The notes pane's view as the notes controller drives it in a window.
class NotesRoundTripHost : public CktNotesViewHost {
public:
    // Holds only a reference, so the view must outlive the host.
    explicit NotesRoundTripHost(OktNotesView& view) : m_view(view) {}
    void GetRichText(CktNotesRichText& text) override { text = m_view.GetRichText(); }
    void SetRichText(const CktNotesRichText& text) override { m_view.SetRichText(text); }
    bool IsEdited() override { return m_view.IsEdited(); }
    void SaveDone() override { m_view.SaveDone(); }
    // A save hands back the names it gave the pictures. Passing them on to the view makes its
    // pictures carry those names instead of staying unnamed.
    void PicturesStored(const std::vector<CktNotesPicture>& pictures) override { m_view.SetPictureNames(pictures); }
    void SetEditable(bool editable) override { m_view.SetEditable(editable); }
    // The title, failure and selection calls do nothing here. A failed save shows up in the test
    // through the value WriteNotes returns.
    void SetTitle(const std::string&) override {}
    void ReportSaveFailure(const std::string&) override {}
    void ScheduleSelectionChanged() override {}

private:
    OktNotesView& m_view;
};

// Each run is text, format and picture index. An index of -1 marks a text run, while 0 or more
// points into the note's pictures and goes with empty text.
CktNotesParagraph RoundTripParagraph(std::vector<CktNotesRun> runs, bool bullet = false, double indent = 0.0)
{
    CktNotesParagraph paragraph;
    paragraph.runs = std::move(runs);
    paragraph.bullet = bullet;
    paragraph.indent = indent;
    return paragraph;
}

std::vector<unsigned char> RoundTripPng()
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 5, 4);
    // The colour is packed as RGBA. The pixbuf has no alpha channel, so the last byte is ignored.
    gdk_pixbuf_fill(pixbuf, 0x22aa66ff);
    gchar* data = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &data, &size, "png", nullptr, nullptr);
    // The encoder allocates the buffer and the caller frees it, so the bytes are copied out before
    // g_free.
    std::vector<unsigned char> bytes(reinterpret_cast<unsigned char*>(data), reinterpret_cast<unsigned char*>(data) + size);
    g_free(data);
    g_object_unref(pixbuf);
    return bytes;
}

// Picture names carry image keys made afresh at every load: the text, formats, paragraphs and
// picture bytes are what must survive.
CktNotesRichText WithoutPictureNames(CktNotesRichText text)
{
    // The text is taken by value, so the caller's notes keep their names. Both sides of a
    // comparison go through here, which leaves the number of pictures and their bytes still
    // compared.
    for (CktNotesPicture& picture : text.pictures)
        picture.name.clear();
    return text;
}

class NotesRoundTripTest : public ThoughtLoomTest::StorageTest {
protected:
    // Saves the pane's notes as the central topic's, stores the map, opens it again and loads
    // the notes into the pane again.
    void SaveReopenAndLoad(CktDocument*& document, OktNotesView& pane, const char* file)
    {
        NotesRoundTripHost host(pane);
        CktCppNotesViewController writer(document, &host);
        // The ASSERT macros need a function returning void, so the reopened map goes back to the
        // caller through the document reference.
        ASSERT_EQ(CktCppNotesViewController::kNotesWritten, writer.WriteNotes(ThoughtLoomTest::CentralTopic(document)->GetNotesGroupProperty()));
        const std::string path = Path(file);
        ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());
        CktDocument* opened = EmptyDocument();
        ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
        // From here on the caller works with the reopened map, so a second call writes into notes
        // that came from a file, not into the map first created.
        document = opened;
        NotesRoundTripHost reader(pane);
        CktCppNotesViewController loader(document, &reader);
        bool editable = true;
        // The pane's old content is replaced by what the loader read, so a later GetRichText tells
        // of the file and not of what was left in the buffer.
        pane.SetRichText(loader.LoadTopicNotes(ThoughtLoomTest::CentralTopic(document), editable));
        pane.SetEditable(true);
        EXPECT_TRUE(editable);
    }

    static void TypeAtEndOfFirstParagraph(OktNotesView& pane, const char* text)
    {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_line(pane.GetBuffer(), &at, 0);
        // At a line's end already, gtk_text_iter_forward_to_line_end would go on to the end of the
        // next line. The check keeps the cursor in the first line even if that line is empty.
        if (!gtk_text_iter_ends_line(&at))
            gtk_text_iter_forward_to_line_end(&at);
        gtk_text_buffer_place_cursor(pane.GetBuffer(), &at);
        // The user action groups the insertion as one step, as typing by hand does.
        gtk_text_buffer_begin_user_action(pane.GetBuffer());
        gtk_text_buffer_insert_at_cursor(pane.GetBuffer(), text, -1);
        gtk_text_buffer_end_user_action(pane.GetBuffer());
    }
};

TEST_F(NotesRoundTripTest, ThePaneShowsWhatTheFileHoldsAndASaveWritesWhatThePaneShows)
{
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat italic;
    italic.italic = true;
    CktNotesTextFormat first;
    first.link = "https://example.org/one";
    CktNotesTextFormat second;
    second.link = "https://example.org/two";
    CktNotesTextFormat topic;
    // The stored form of a topic link is turned into the editor's form first, because the pane is
    // given links in that form.
    topic.link = CktNotesLinkForms::ToEditor("#xpointer(/descendant-or-self::ap:Topic[@OId='A1'])", "Plan");

    CktNotesRichText picture;
    CktNotesPicture pasted;
    pasted.bytes = RoundTripPng();
    pasted.extension = "png";
    picture.pictures.push_back(pasted);
    picture.paragraphs = {RoundTripParagraph({{"see ", {}, -1}, {std::string(), {}, 0}, {" here", {}, -1}}),
                          RoundTripParagraph({{std::string(), {}, 0}})};
    // The same bytes are added as a second entry, and the run in the second paragraph is moved
    // from index 0 to 1. The pictures are thus listed in the order in which the runs show them,
    // one entry for each run.
    picture.pictures.push_back(pasted);
    picture.paragraphs[1].runs[0].picture = 1;

    struct Case {
        const char* what;
        CktNotesRichText text;
    };
    // Each case is written just as GetRichText gives it back, since the two are compared before
    // any save. Neighbouring runs therefore differ in format or in being a picture: two plain runs
    // side by side would come back as one.
    std::vector<Case> cases = {
        {"bold inside a line, then a list",
         {{RoundTripParagraph({{"Alpha ", {}, -1}, {"Beta", bold, -1}, {" Gamma", {}, -1}}), RoundTripParagraph({{"Delta", {}, -1}}, true)},
          {}}},
        {"bold and italic runs at paragraph ends",
         {{RoundTripParagraph({{"one ", {}, -1}, {"bold", bold, -1}}), RoundTripParagraph({{"two ", {}, -1}, {"italic", italic, -1}}),
           RoundTripParagraph({{"both", bold, -1}, {" ", {}, -1}, {"ends", italic, -1}})},
          {}}},
        {"a list of one item between paragraphs",
         {{RoundTripParagraph({{"before", {}, -1}}), RoundTripParagraph({{"only", bold, -1}}, true), RoundTripParagraph({{"after", {}, -1}})},
          {}}},
        {"a list of several items",
         {{RoundTripParagraph({{"one", {}, -1}}, true), RoundTripParagraph({{"two ", {}, -1}, {"bold", bold, -1}}, true),
           RoundTripParagraph({{"three", italic, -1}}, true)},
          {}}},
        {"a nested list",
         {{RoundTripParagraph({{"outer", {}, -1}}, true), RoundTripParagraph({{"inner", {}, -1}}, true, 36.0),
           RoundTripParagraph({{"inner two", bold, -1}}, true, 36.0), RoundTripParagraph({{"outer again", {}, -1}}, true)},
          {}}},
        {"links side by side and at the end",
         {{RoundTripParagraph({{"one", first, -1}, {" ", {}, -1}, {"two", second, -1}}), RoundTripParagraph({{"go to ", {}, -1}, {"Plan", topic, -1}})},
          {}}},
        {"pictures", picture},
        {"empty paragraphs",
         {{RoundTripParagraph({{"one", {}, -1}}), RoundTripParagraph({}), RoundTripParagraph({}), RoundTripParagraph({{"four", {}, -1}})}, {}}},
        {"a tab after one character", {{RoundTripParagraph({{"1\tx", {}, -1}}), RoundTripParagraph({{"\ty", {}, -1}})}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map and a new pane for each case keep one case's notes out of the next.
        CktDocument* document = NewDocument();
        OktNotesView pane({});
        pane.SetRichText(c.text);
        pane.SetEditable(true);
        const CktNotesRichText shown = pane.GetRichText();
        // This checks the pane alone, before a file is involved, so a later mismatch points to the
        // writer, the file or the reader.
        ASSERT_EQ(WithoutPictureNames(c.text), WithoutPictureNames(shown));

        SaveReopenAndLoad(document, pane, "First.xtlap");
        EXPECT_EQ(WithoutPictureNames(shown), WithoutPictureNames(pane.GetRichText()));

        // An edit, saved and opened again, is all that changes.
        TypeAtEndOfFirstParagraph(pane, "!");
        // The expected notes are read from the pane after typing. The test need not say which
        // format the new character takes where the first paragraph ends in bold or in a link.
        const CktNotesRichText edited = pane.GetRichText();
        // One byte more shows that the edit reached the text: "Alpha Beta Gamma\nDelta" grows from
        // 22 to 23 bytes.
        ASSERT_EQ(shown.GetPlainText().size() + 1, edited.GetPlainText().size());
        SaveReopenAndLoad(document, pane, "Second.xtlap");
        // The comparison is with the edited notes, so an edit lost in the second save fails here,
        // as does any other change.
        EXPECT_EQ(WithoutPictureNames(edited), WithoutPictureNames(pane.GetRichText()));
    }
}

}  // namespace
}  // namespace ThoughtLoomShellTest
