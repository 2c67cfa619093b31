// The notes text view: rich text through the GTK buffer and back (and through the XHTML the
// map stores, in a map file saved and opened again), bold at a selection and at the insertion
// point, the view's own undo, bullets that never double, lists that go on at Return, and
// pictures named after a save.
#include "ApplicationTestSupport.h"
#include "CktCppNotesViewController.h"
#include "CktMessageBox.h"
#include "CktNotesHtml.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesLinkForms.h"
#include "CktNotesViewHost.h"
#include "CktNotesXhtmlReader.h"
#include "CktNotesXhtmlWriter.h"
#include "CktTopic.h"
#include "OktCommandExceptionReporter.h"
#include "OktExceptionDialogController.h"
#include "OktNotesView.h"
#include "ShellTestSupport.h"
#include "StorageTestSupport.h"

#include <AppKit/TlExceptionGuard.h>
#include <AppKit/TlTimer.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ThoughtLoomShellTest {
namespace {

CktNotesParagraph NotesViewParagraph(std::vector<CktNotesRun> runs, int32_t alignment = 0, double indent = 0.0, bool bullet = false)
{
    CktNotesParagraph paragraph;
    paragraph.runs = std::move(runs);
    paragraph.alignment = alignment;
    paragraph.indent = indent;
    paragraph.bullet = bullet;
    return paragraph;
}

std::vector<unsigned char> NotesViewPng()
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4, 3);
    gdk_pixbuf_fill(pixbuf, 0x3366ccff);
    gchar* data = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &data, &size, "png", nullptr, nullptr);
    std::vector<unsigned char> bytes(reinterpret_cast<unsigned char*>(data), reinterpret_cast<unsigned char*>(data) + size);
    g_free(data);
    g_object_unref(pixbuf);
    return bytes;
}

std::string Describe(const CktNotesRichText& text)
{
    std::string out;
    for (const CktNotesParagraph& paragraph : text.paragraphs) {
        out += paragraph.bullet ? "* " : "- ";
        out += std::to_string(paragraph.indent) + " ";
        for (const CktNotesRun& run : paragraph.runs)
            out += "[" + run.text + "]";
        out += "\n";
    }
    return out;
}

void SelectNotes(OktNotesView& view, int from, int to)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_offset(view.GetBuffer(), &start, from);
    gtk_text_buffer_get_iter_at_offset(view.GetBuffer(), &end, to);
    gtk_text_buffer_select_range(view.GetBuffer(), &start, &end);
}

void TypeNotes(OktNotesView& view, const char* text)
{
    gtk_text_buffer_begin_user_action(view.GetBuffer());
    gtk_text_buffer_insert_at_cursor(view.GetBuffer(), text, -1);
    gtk_text_buffer_end_user_action(view.GetBuffer());
}

TEST(NotesViewTest, RichTextSurvivesTheBufferAndTheStoredXhtml)
{
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat styled;
    styled.italic = true;
    styled.underline = true;
    styled.family = "Liberation Serif";
    styled.size = 18.0;
    styled.hasColor = true;
    styled.color = 0xaa0000;
    styled.hasBackground = true;
    styled.background = 0xffff00;
    CktNotesTextFormat link;
    link.link = "https://example.org/?a=1&b=2";

    CktNotesRichText picture;
    CktNotesPicture stored;
    stored.name = "0123456789ABCDEF0123456789ABCDEF0123.0.png";
    stored.bytes = NotesViewPng();
    stored.extension = "png";
    picture.pictures.push_back(stored);
    picture.paragraphs.push_back(NotesViewParagraph({{"see ", {}, -1}, {std::string(), {}, 0}, {" here", {}, -1}}));

    struct Case {
        const char* what;
        CktNotesRichText text;
    };
    std::vector<Case> cases = {
        {"plain", {{NotesViewParagraph({{"Hello", {}, -1}})}, {}}},
        {"formats", {{NotesViewParagraph({{"a ", {}, -1}, {"bold", bold, -1}, {" ", {}, -1}, {"styled", styled, -1}, {"link", link, -1}})}, {}}},
        {"paragraph forms",
         {{NotesViewParagraph({{"centre", {}, -1}}, 2), NotesViewParagraph({}), NotesViewParagraph({{"indented", {}, -1}}, 0, 40.0),
           NotesViewParagraph({{"one", {}, -1}}, 0, 0.0, true), NotesViewParagraph({{"two", bold, -1}}, 0, 0.0, true)},
          {}}},
        {"spaces and a tab", {{NotesViewParagraph({{"a  b\tc", {}, -1}})}, {}}},
        {"picture", picture},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        OktNotesView view({});
        view.SetRichText(c.text);
        EXPECT_FALSE(view.IsEdited());
        const CktNotesRichText shown = view.GetRichText();
        EXPECT_EQ(c.text, shown);

        // Through the stored form and into a buffer again.
        std::vector<std::string> sources;
        for (const CktNotesPicture& each : shown.pictures)
            sources.push_back("tlnotes://" + each.name.substr(37));
        const std::string xhtml = CktNotesXhtmlWriter::Write(shown, sources);
        CktNotesRichText read;
        CktNotesXhtmlReader::ImageMap map;
        ASSERT_NE(CktNotesXhtmlReader::Result::Failed, CktNotesXhtmlReader::Read(xhtml, read, map)) << xhtml;
        // Pictures need the map's entries to come back; the text around them must.
        if (shown.pictures.empty()) {
            OktNotesView again({});
            again.SetRichText(read);
            EXPECT_EQ(shown, again.GetRichText()) << xhtml;
        }
    }
}

TEST(NotesViewTest, BoldUndoAndBulletsEditTheText)
{
    OktNotesView view({});
    view.SetRichText({{NotesViewParagraph({{"one two", {}, -1}})}, {}});
    view.SetEditable(true);
    EXPECT_FALSE(view.CanUndo());

    SelectNotes(view, 4, 7);
    view.ToggleBold();
    EXPECT_TRUE(view.IsEdited());
    CktNotesRichText text = view.GetRichText();
    ASSERT_EQ(2u, text.paragraphs[0].runs.size());
    EXPECT_TRUE(text.paragraphs[0].runs[1].format.bold);
    EXPECT_EQ("two", text.paragraphs[0].runs[1].text);

    // Text typed after bold text stays bold; bold switched off at the insertion point ends it.
    SelectNotes(view, 7, 7);
    TypeNotes(view, "!");
    view.ToggleBold();
    TypeNotes(view, " plain");
    text = view.GetRichText();
    ASSERT_EQ(3u, text.paragraphs[0].runs.size());
    EXPECT_EQ("two!", text.paragraphs[0].runs[1].text);
    EXPECT_EQ(" plain", text.paragraphs[0].runs[2].text);
    EXPECT_FALSE(text.paragraphs[0].runs[2].format.bold);

    // Undo goes back over the typing and then over the bold.
    ASSERT_TRUE(view.Undo());
    while (view.CanUndo())
        view.Undo();
    EXPECT_EQ((CktNotesRichText{{NotesViewParagraph({{"one two", {}, -1}})}, {}}), view.GetRichText());
    EXPECT_TRUE(view.Redo());

    // Bullets twice leave one marker; off removes it; the marker is never part of the text.
    view.SetRichText({{NotesViewParagraph({{"first", {}, -1}}), NotesViewParagraph({{"second", {}, -1}})}, {}});
    view.SetEditable(true);
    SelectNotes(view, 0, 12);
    view.SetBullets(true);
    view.SetBullets(true);
    text = view.GetRichText();
    EXPECT_TRUE(text.paragraphs[0].bullet);
    EXPECT_TRUE(text.paragraphs[1].bullet);
    EXPECT_EQ("first\nsecond", text.GetPlainText());
    gchar* all = nullptr;
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(view.GetBuffer(), &start, &end);
    all = gtk_text_buffer_get_text(view.GetBuffer(), &start, &end, TRUE);
    EXPECT_EQ("\t\xE2\x80\xA2\tfirst\n\t\xE2\x80\xA2\tsecond", std::string(all));
    g_free(all);
    gtk_text_buffer_get_bounds(view.GetBuffer(), &start, &end);
    gtk_text_buffer_select_range(view.GetBuffer(), &start, &end);
    view.SetBullets(false);
    EXPECT_EQ((CktNotesRichText{{NotesViewParagraph({{"first", {}, -1}}), NotesViewParagraph({{"second", {}, -1}})}, {}}),
              view.GetRichText());

    // A view that is not editable takes no format.
    view.SetEditable(false);
    SelectNotes(view, 0, 5);
    view.ToggleBold();
    EXPECT_FALSE(view.GetRichText().paragraphs[0].runs[0].format.bold);
}

// A paragraph of a megabyte: GTK lays each line of the buffer out whole, again after every
// change to it, so the view holds no line much longer than 32 KB, and no stretch of a line
// without a place to break it is one run of Pango's; what the view gives back is the note.
TEST(NotesViewTest, ALongParagraphIsHeldInLinesOfBoundedLength)
{
    CktNotesTextFormat bold;
    bold.bold = true;
    std::string words;
    while (words.size() < 1000000)
        words += "abcdefg ";
    std::string word;
    while (word.size() < 300000)
        word += static_cast<char>('a' + word.size() % 26);
    // Letters, some with combining marks, in bold and plain runs of about a thousand bytes.
    std::vector<CktNotesRun> mixed;
    for (int run = 0; run < 300; ++run) {
        std::string text;
        while (text.size() < 1000)
            text += run % 3 == 0 ? "e\xCC\x81" : run % 3 == 1 ? "n\xCC\x83\xCC\x81" : "xyz";
        mixed.push_back({text, run % 2 == 0 ? bold : CktNotesTextFormat(), -1});
    }
    struct Case {
        const char* what;
        CktNotesRichText text;
    };
    const Case cases[] = {
        {"words", {{NotesViewParagraph({{words, {}, -1}})}, {}}},
        {"one word", {{NotesViewParagraph({{word, {}, -1}})}, {}}},
        {"runs of letters and marks", {{NotesViewParagraph(mixed)}, {}}},
        {"a centred list item between short paragraphs",
         {{NotesViewParagraph({{"before", {}, -1}}), NotesViewParagraph({{words.substr(0, 100000), bold, -1}}, 2, 0.0, true),
           NotesViewParagraph({{"after", {}, -1}})},
          {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OktNotesView view({});
        view.SetRichText(c.text);
        GtkTextIter line;
        gtk_text_buffer_get_start_iter(view.GetBuffer(), &line);
        int lines = 0;
        size_t longestRun = 0;
        do {
            ++lines;
            EXPECT_LE(gtk_text_iter_get_bytes_in_line(&line), 32768 + 64) << "line " << lines;
            // Where Pango's runs may end: at a change of tags, and where a line may break.
            GtkTextIter run = line;
            GtkTextIter next = line;
            while (!gtk_text_iter_ends_line(&run)) {
                if (!gtk_text_iter_forward_to_tag_toggle(&next, nullptr) || gtk_text_iter_get_line(&next) != gtk_text_iter_get_line(&run)) {
                    next = run;
                    gtk_text_iter_forward_to_line_end(&next);
                }
                gchar* slice = gtk_text_iter_get_slice(&run, &next);
                size_t stretch = 0;
                for (const char* at = slice; *at != 0; ++at) {
                    stretch = *at == ' ' ? 0 : stretch + 1;
                    longestRun = std::max(longestRun, stretch);
                }
                g_free(slice);
                run = next;
            }
        } while (gtk_text_iter_forward_line(&line));
        EXPECT_LE(longestRun, 512u);
        EXPECT_GT(lines, 1);
        EXPECT_EQ(c.text, view.GetRichText());
    }

    // Typed text in a long paragraph, and a Return, change the note as they do a short one.
    std::string edited = words.substr(0, 40000);
    OktNotesView view({});
    view.SetRichText({{NotesViewParagraph({{edited, {}, -1}})}, {}});
    view.SetEditable(true);
    SelectNotes(view, 10000, 10000);
    TypeNotes(view, "typed");
    edited.insert(10000, "typed");
    EXPECT_EQ((CktNotesRichText{{NotesViewParagraph({{edited, {}, -1}})}, {}}), view.GetRichText());
    GtkTextIter split;
    gtk_text_buffer_get_iter_at_line(view.GetBuffer(), &split, 1);
    const int at = gtk_text_iter_get_offset(&split);
    SelectNotes(view, at, at);
    TypeNotes(view, "\n");
    const CktNotesRichText two = view.GetRichText();
    ASSERT_EQ(2u, two.paragraphs.size());
    EXPECT_EQ(edited, two.paragraphs[0].runs[0].text + two.paragraphs[1].runs[0].text);

    // A megabyte inserted at once, as a paste does, is held in such lines before it is shown.
    OktNotesView pasted({});
    pasted.SetRichText({{NotesViewParagraph({{"start  end", {}, -1}})}, {}});
    pasted.SetEditable(true);
    SelectNotes(pasted, 6, 6);
    TypeNotes(pasted, (words + word).c_str());
    GtkTextIter line;
    gtk_text_buffer_get_start_iter(pasted.GetBuffer(), &line);
    int lines = 0;
    do {
        ++lines;
        EXPECT_LE(gtk_text_iter_get_bytes_in_line(&line), 32768 + 64) << "line " << lines;
    } while (gtk_text_iter_forward_line(&line));
    EXPECT_GT(lines, 40);
    EXPECT_EQ((CktNotesRichText{{NotesViewParagraph({{"start " + words + word + " end", {}, -1}})}, {}}), pasted.GetRichText());
}

// Other programs get the copied notes as HTML beside the text, and HTML of another program
// (a word processor's list, bold and link) is pasted with its formats, not as plain text.
TEST(NotesViewTest, NotesAreExchangedWithOtherProgramsAsHtml)
{
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat link;
    link.link = "https://example.org/?a=1&b=2";
    CktNotesRichText notes;
    notes.paragraphs.push_back(NotesViewParagraph({{"Buy", bold, -1}, {" nails at ", {}, -1}, {"the shop", link, -1}}));
    notes.paragraphs.push_back(NotesViewParagraph({{"hammer", {}, -1}}, 0, 0.0, true));
    OktNotesView view({});
    // The clipboard is the one of the view's screen.
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), view.GetWidget());
    gtk_widget_show_all(window);
    view.SetRichText(notes);
    view.SetEditable(true);
    GtkClipboard* clipboard = gtk_widget_get_clipboard(view.GetWidget(), GDK_SELECTION_CLIPBOARD);

    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(view.GetBuffer(), &start, &end);
    gtk_text_buffer_select_range(view.GetBuffer(), &start, &end);
    g_signal_emit_by_name(view.GetWidget(), "copy-clipboard");
    GtkSelectionData* html = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern_static_string("text/html"));
    ASSERT_NE(nullptr, html);
    gint length = 0;
    const guchar* bytes = gtk_selection_data_get_data_with_length(html, &length);
    const std::string copied(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    gtk_selection_data_free(html);
    for (const char* part : {"<b>Buy</b>", "<a href=\"https://example.org/?a=1&amp;b=2\">the shop</a>", "<ul><li>hammer</li></ul>"})
        EXPECT_NE(std::string::npos, copied.find(part)) << part << "\n" << copied;
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    ASSERT_NE(nullptr, text);
    EXPECT_NE(std::string::npos, std::string(text).find("Buy nails at the shop")) << text;
    g_free(text);

    // A word processor's HTML: a bulleted list and bold, and a text flavour with a literal bullet.
    static const char writer[] = "<html><head><style>p { margin: 0 }</style></head><body><p>New <b>tools</b>:</p>"
                                 "<ul><li><p>saw</p></li><li><p>drill <a href=\"https://example.org/drill\">here</a></p></li></ul></body></html>";
    static const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/html"), 0, 1}, {const_cast<gchar*>("UTF8_STRING"), 0, 2}};
    ASSERT_TRUE(gtk_clipboard_set_with_data(
        clipboard, targets, 2,
        [](GtkClipboard*, GtkSelectionData* data, guint info, gpointer) {
            if (info == 1)
                gtk_selection_data_set(data, gdk_atom_intern_static_string("text/html"), 8, reinterpret_cast<const guchar*>(writer),
                                       static_cast<gint>(std::strlen(writer)));
            else
                gtk_selection_data_set_text(data, "New tools:\n\xE2\x80\xA2 saw\n\xE2\x80\xA2 drill here", -1);
        },
        nullptr, nullptr));
    view.SetRichText(CktNotesRichText());
    view.SetEditable(true);
    g_signal_emit_by_name(view.GetWidget(), "paste-clipboard");
    ASSERT_TRUE(ShellTest::WaitUntil([&view] { return view.GetRichText().paragraphs.size() >= 3; }));
    const CktNotesRichText pasted = view.GetRichText();
    ASSERT_EQ(3u, pasted.paragraphs.size());
    EXPECT_EQ("New tools:\nsaw\ndrill here", pasted.GetPlainText());
    EXPECT_FALSE(pasted.paragraphs[0].bullet);
    EXPECT_TRUE(pasted.paragraphs[1].bullet);
    EXPECT_TRUE(pasted.paragraphs[2].bullet);
    ASSERT_EQ(3u, pasted.paragraphs[0].runs.size());
    EXPECT_TRUE(pasted.paragraphs[0].runs[1].format.bold);
    EXPECT_EQ("https://example.org/drill", pasted.paragraphs[2].runs.back().format.link);
    EXPECT_TRUE(view.IsEdited());
    // One step undoes the paste.
    EXPECT_TRUE(view.Undo());
    EXPECT_TRUE(view.GetRichText().IsEmpty());
    gtk_container_remove(GTK_CONTAINER(window), view.GetWidget());
    gtk_widget_destroy(window);
}

// HTML larger than the notes read, pasted with Ctrl+V, is refused whole with a message that says
// why: neither it nor the text offered beside it goes into the notes.
TEST(NotesViewTest, HtmlLargerThanTheNotesTakeIsRefusedWithAMessage)
{
    static std::vector<std::string> told;
    told.clear();
    const auto shown = CktMessageBox::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
        told.push_back(text);
        return 0;
    };
    OktNotesView view({});
    view.SetRichText({{NotesViewParagraph({{"kept", {}, -1}})}, {}});
    view.SetEditable(true);
    GtkWidget* window = ShellTest::NewWindowWith({view.GetWidget()});
    gtk_widget_grab_focus(view.GetWidget());
    SelectNotes(view, 4, 4);
    std::string html = "<p>" + std::string(CktNotesHtml::kMaxHtmlBytes, 'a') + "</p>";
    static const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/html"), 0, 1}, {const_cast<gchar*>("UTF8_STRING"), 0, 2}};
    GtkClipboard* clipboard = gtk_widget_get_clipboard(view.GetWidget(), GDK_SELECTION_CLIPBOARD);
    ASSERT_TRUE(gtk_clipboard_set_with_data(
        clipboard, targets, 2,
        [](GtkClipboard*, GtkSelectionData* data, guint info, gpointer offered) {
            const auto* bytes = static_cast<const std::string*>(offered);
            if (info == 1)
                gtk_selection_data_set(data, gdk_atom_intern_static_string("text/html"), 8, reinterpret_cast<const guchar*>(bytes->data()),
                                       static_cast<gint>(bytes->size()));
            else
                gtk_selection_data_set_text(data, " and the text", -1);
        },
        nullptr, &html));
    ASSERT_TRUE(ShellTest::PressWithKeyboard(window, "<Primary>v"));
    EXPECT_TRUE(ShellTest::WaitUntil([] { return !told.empty(); }));
    // Whatever the paste still had to ask the clipboard for has come by now.
    g_free(gtk_clipboard_wait_for_text(clipboard));
    CktMessageBox::s_run = shown;
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(std::string::npos, told[0].find("too large")) << told[0];
    EXPECT_NE(std::string::npos, told[0].find("Nothing was pasted")) << told[0];
    EXPECT_EQ("kept", view.GetRichText().GetPlainText());
    EXPECT_FALSE(view.IsEdited());
    gtk_clipboard_clear(clipboard);
    gtk_widget_destroy(window);
}

TEST(NotesViewTest, InsertedPicturesAreNewUntilTheSaveNamesThem)
{
    OktNotesView view({});
    view.SetRichText({{NotesViewParagraph({{"ab", {}, -1}})}, {}});
    view.SetEditable(true);
    SelectNotes(view, 1, 1);
    ASSERT_TRUE(view.InsertPicture(NotesViewPng(), "png"));
    EXPECT_FALSE(view.InsertPicture({'n', 'o', 't'}, "png"));
    CktNotesRichText text = view.GetRichText();
    ASSERT_EQ(1u, text.pictures.size());
    EXPECT_EQ("", text.pictures[0].name);
    EXPECT_EQ("a\xEF\xBF\xBC" "b", text.GetPlainText());
    text.pictures[0].name = "KEY.0.png";
    view.SetPictureNames(text.pictures);
    EXPECT_EQ("KEY.0.png", view.GetRichText().pictures[0].name);
}

// Return in a list item makes the next item, typed with real keys; Return in an empty item
// ends the list with a plain paragraph, and a paragraph outside a list takes Return as a line break.
TEST(NotesViewTest, ReturnContinuesAListAndAnEmptyItemEndsIt)
{
    OktNotesView view({});
    view.SetRichText({{NotesViewParagraph({{"intro", {}, -1}}), NotesViewParagraph({{"one", {}, -1}}, 0, 36.0, true)}, {}});
    view.SetEditable(true);
    GtkWidget* window = ShellTest::NewWindowWith({view.GetWidget()});
    gtk_widget_grab_focus(view.GetWidget());
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(view.GetBuffer(), &end);
    gtk_text_buffer_place_cursor(view.GetBuffer(), &end);
    for (const char* key : {"Return", "t", "w", "o", "Return", "Return", "x"})
        ASSERT_TRUE(ShellTest::PressWithKeyboard(window, key)) << key;
    const CktNotesRichText expected{{NotesViewParagraph({{"intro", {}, -1}}), NotesViewParagraph({{"one", {}, -1}}, 0, 36.0, true),
                                     NotesViewParagraph({{"two", {}, -1}}, 0, 36.0, true), NotesViewParagraph({{"x", {}, -1}})},
                                    {}};
    EXPECT_EQ(expected, view.GetRichText()) << Describe(view.GetRichText());

    // Return in the middle of an item takes the rest into the new item; outside a list it is
    // an ordinary line break.
    SelectNotes(view, 10, 10);
    ASSERT_TRUE(ShellTest::PressWithKeyboard(window, "Return"));
    SelectNotes(view, 2, 2);
    ASSERT_TRUE(ShellTest::PressWithKeyboard(window, "Return"));
    const CktNotesRichText split = view.GetRichText();
    ASSERT_EQ(6u, split.paragraphs.size());
    EXPECT_EQ("in\ntro\no\nne\ntwo\nx", split.GetPlainText());
    EXPECT_FALSE(split.paragraphs[1].bullet);
    EXPECT_TRUE(split.paragraphs[2].bullet);
    EXPECT_TRUE(split.paragraphs[3].bullet);
    EXPECT_EQ(36.0, split.paragraphs[3].indent);
    gtk_widget_destroy(window);
}

// What a timer, an idle or a signal handler throws is reported, and the main loop goes on.
// Each exception caught in the main loop as "where: what", while it lives.
class CaughtReports {
public:
    CaughtReports()
    {
        TlExceptionGuard::SetReporter([this](const char* where, std::exception_ptr caught) {
            try {
                std::rethrow_exception(caught);
            } catch (const std::exception& e) {
                reports.push_back(std::string(where) + ": " + e.what());
            }
        });
    }
    ~CaughtReports() { TlExceptionGuard::SetReporter(nullptr); }
    CaughtReports(const CaughtReports&) = delete;
    CaughtReports& operator=(const CaughtReports&) = delete;

    std::vector<std::string> reports;
};

TEST(NotesViewTest, AnExceptionLeavingATimerIsReportedAndTheLoopGoesOn)
{
    std::vector<std::string> reports;
    {
        CaughtReports caught;
        bool after = false;
        TlTimer::Schedule(0, [] { std::string("1").compare(std::string::npos, 2, "x"); });
        TlTimer::Schedule(1, [&] { after = true; });
        EXPECT_TRUE(ShellTest::WaitUntil([&] { return after; }));
        reports = caught.reports;
    }
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(0u, reports[0].find("a timer: basic_string::compare")) << reports[0];
}

// A click on a link whose following throws: the failure is reported, not thrown into the
// toolkit, and the main loop goes on.
TEST(NotesViewTest, AFailureFollowingAClickedLinkIsReported)
{
    auto caught = std::make_unique<CaughtReports>();
    int clicks = 0;
    OktNotesView::Handlers handlers;
    handlers.linkClicked = [&](const std::string& link) {
        ++clicks;
        throw std::runtime_error("cannot open " + link);
    };
    OktNotesView view(std::move(handlers));
    CktNotesTextFormat link;
    link.link = "https://example.org/";
    view.SetRichText({{NotesViewParagraph({{"see ", {}, -1}, {"the link", link, -1}})}, {}});
    gtk_widget_set_size_request(view.GetWidget(), 300, 60);
    GtkWidget* window = ShellTest::NewWindowWith({view.GetWidget()});
    ASSERT_TRUE(ShellTest::WaitUntilShown(view.GetWidget()));
    ShellTest::Settle();
    // The middle of a character of the link, on the screen.
    GtkTextView* text = GTK_TEXT_VIEW(view.GetWidget());
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(view.GetBuffer(), &at, 9);
    GdkRectangle place{};
    gtk_text_view_get_iter_location(text, &at, &place);
    ASSERT_GT(place.width, 0);
    int x = 0;
    int y = 0;
    gtk_text_view_buffer_to_window_coords(text, GTK_TEXT_WINDOW_TEXT, place.x + place.width / 2, place.y + place.height / 2, &x, &y);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_text_view_get_window(text, GTK_TEXT_WINDOW_TEXT), &originX, &originY);
    const bool clicked = ShellTest::ClickAtScreenPoint(originX + x, originY + y, 1);
    if (clicked) {
        EXPECT_TRUE(ShellTest::WaitUntil([&] { return clicks == 1 && !caught->reports.empty(); }));
    }
    const std::vector<std::string> reports = caught->reports;
    caught.reset();
    gtk_widget_destroy(window);
    if (!clicked)
        GTEST_SKIP() << "no input test extension";
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("following a link in the notes: cannot open https://example.org/", reports[0]);
}

// The program tells the user once, after the failed callback, while further failures are only
// written down; the main loop goes on.
TEST(NotesViewTest, TheProgramTellsOfACaughtExceptionOnce)
{
    static std::vector<std::string> told;
    told.clear();
    const auto shown = OktExceptionDialogController::s_run;
    OktExceptionDialogController::s_run = [](OktExceptionDialogController* dialog) {
        told.push_back(dialog->GetCaption() + ": " + dialog->GetDescription());
        return 1;
    };
    OktCommandExceptionReporter::InstallForMainLoop();
    bool after = false;
    TlTimer::Schedule(0, [] { throw std::out_of_range("first"); });
    TlTimer::Schedule(0, [] { throw std::out_of_range("second"); });
    TlTimer::Schedule(50, [&] { after = true; });
    EXPECT_TRUE(ShellTest::WaitUntil([&] { return after && !told.empty(); }));
    TlExceptionGuard::SetReporter(nullptr);
    OktExceptionDialogController::s_run = shown;
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ("Error: An action stopped before it was done. Your open maps are kept: save your work.", told[0]);
}

// The notes pane's view as the notes controller drives it in a window.
class NotesRoundTripHost : public CktNotesViewHost {
public:
    explicit NotesRoundTripHost(OktNotesView& view) : m_view(view) {}
    void GetRichText(CktNotesRichText& text) override { text = m_view.GetRichText(); }
    void SetRichText(const CktNotesRichText& text) override { m_view.SetRichText(text); }
    bool IsEdited() override { return m_view.IsEdited(); }
    void SaveDone() override { m_view.SaveDone(); }
    void PicturesStored(const std::vector<CktNotesPicture>& pictures) override { m_view.SetPictureNames(pictures); }
    void SetEditable(bool editable) override { m_view.SetEditable(editable); }
    void SetTitle(const std::string&) override {}
    void ReportSaveFailure(const std::string&) override {}
    void ScheduleSelectionChanged() override {}

private:
    OktNotesView& m_view;
};

// Picture names carry image keys made afresh at every load: the text, formats, paragraphs and
// picture bytes are what must survive.
CktNotesRichText WithoutPictureNames(CktNotesRichText text)
{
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
        ASSERT_EQ(CktCppNotesViewController::kNotesWritten, writer.WriteNotes(ThoughtLoomTest::CentralTopic(document)->GetNotesGroupProperty()));
        const std::string path = Path(file);
        ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());
        CktDocument* opened = EmptyDocument();
        ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
        document = opened;
        NotesRoundTripHost reader(pane);
        CktCppNotesViewController loader(document, &reader);
        bool editable = true;
        pane.SetRichText(loader.LoadTopicNotes(ThoughtLoomTest::CentralTopic(document), editable));
        pane.SetEditable(true);
        EXPECT_TRUE(editable);
    }

    static void TypeAtEndOfFirstParagraph(OktNotesView& pane, const char* text)
    {
        GtkTextIter at;
        gtk_text_buffer_get_iter_at_line(pane.GetBuffer(), &at, 0);
        if (!gtk_text_iter_ends_line(&at))
            gtk_text_iter_forward_to_line_end(&at);
        gtk_text_buffer_place_cursor(pane.GetBuffer(), &at);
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
    topic.link = CktNotesLinkForms::ToEditor("#xpointer(/descendant-or-self::ap:Topic[@OId='A1'])", "Plan");

    CktNotesRichText picture;
    CktNotesPicture pasted;
    pasted.bytes = NotesViewPng();
    pasted.extension = "png";
    picture.pictures.push_back(pasted);
    picture.paragraphs = {NotesViewParagraph({{"see ", {}, -1}, {std::string(), {}, 0}, {" here", {}, -1}}),
                          NotesViewParagraph({{std::string(), {}, 0}})};
    picture.pictures.push_back(pasted);
    picture.paragraphs[1].runs[0].picture = 1;

    struct Case {
        const char* what;
        CktNotesRichText text;
    };
    std::vector<Case> cases = {
        {"bold inside a line, then a list",
         {{NotesViewParagraph({{"Alpha ", {}, -1}, {"Beta", bold, -1}, {" Gamma", {}, -1}}), NotesViewParagraph({{"Delta", {}, -1}}, 0, 0.0, true)},
          {}}},
        {"bold and italic runs at paragraph ends",
         {{NotesViewParagraph({{"one ", {}, -1}, {"bold", bold, -1}}), NotesViewParagraph({{"two ", {}, -1}, {"italic", italic, -1}}),
           NotesViewParagraph({{"both", bold, -1}, {" ", {}, -1}, {"ends", italic, -1}})},
          {}}},
        {"a list of one item between paragraphs",
         {{NotesViewParagraph({{"before", {}, -1}}), NotesViewParagraph({{"only", bold, -1}}, 0, 0.0, true), NotesViewParagraph({{"after", {}, -1}})},
          {}}},
        {"a list of several items",
         {{NotesViewParagraph({{"one", {}, -1}}, 0, 0.0, true), NotesViewParagraph({{"two ", {}, -1}, {"bold", bold, -1}}, 0, 0.0, true),
           NotesViewParagraph({{"three", italic, -1}}, 0, 0.0, true)},
          {}}},
        {"a nested list",
         {{NotesViewParagraph({{"outer", {}, -1}}, 0, 0.0, true), NotesViewParagraph({{"inner", {}, -1}}, 0, 36.0, true),
           NotesViewParagraph({{"inner two", bold, -1}}, 0, 36.0, true), NotesViewParagraph({{"outer again", {}, -1}}, 0, 0.0, true)},
          {}}},
        {"links side by side and at the end",
         {{NotesViewParagraph({{"one", first, -1}, {" ", {}, -1}, {"two", second, -1}}), NotesViewParagraph({{"go to ", {}, -1}, {"Plan", topic, -1}})},
          {}}},
        {"pictures", picture},
        {"empty paragraphs",
         {{NotesViewParagraph({{"one", {}, -1}}), NotesViewParagraph({}), NotesViewParagraph({}), NotesViewParagraph({{"four", {}, -1}})}, {}}},
        {"a tab after one character", {{NotesViewParagraph({{"1\tx", {}, -1}}), NotesViewParagraph({{"\ty", {}, -1}})}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CktDocument* document = NewDocument();
        OktNotesView pane({});
        pane.SetRichText(c.text);
        pane.SetEditable(true);
        const CktNotesRichText shown = pane.GetRichText();
        ASSERT_EQ(WithoutPictureNames(c.text), WithoutPictureNames(shown));

        SaveReopenAndLoad(document, pane, "First.xtlap");
        EXPECT_EQ(WithoutPictureNames(shown), WithoutPictureNames(pane.GetRichText()));

        // An edit, saved and opened again, is all that changes.
        TypeAtEndOfFirstParagraph(pane, "!");
        const CktNotesRichText edited = pane.GetRichText();
        ASSERT_EQ(shown.GetPlainText().size() + 1, edited.GetPlainText().size());
        SaveReopenAndLoad(document, pane, "Second.xtlap");
        EXPECT_EQ(WithoutPictureNames(edited), WithoutPictureNames(pane.GetRichText()));
    }
}

}  // namespace
}  // namespace ThoughtLoomShellTest
