// Page setup and printing of a map in its window: the paper orientation that fits best, the
// page setup carried between the map's printing options and the print settings, the map printed
// into PDF files that pdfinfo and pdftoppm read, and the notes of selected topics printed.
#include "ApplicationTestSupport.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktMap.h"
#include "CktPageSetupCommand.h"
#include "CktPrintNotesCommand.h"
#include "CktSelectionCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicNotesText.h"
#include "OktAccumulatedNotesDocument.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapPrintView.h"
#include "OktMapWindowController.h"
#include "PixelDifference.h"
#include "ShellTestSupport.h"

#include <AppKit/TlPrintInfo.h>
#include <AppKit/TlPrintOperation.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace PrintingTests {

using ShellTest::CommandOutput;
using ShellTest::Settle;
using ShellTest::WaitUntil;

// Sizes are in points. The starting values match no real page, so a PDF that could not be read
// fails the page count and size checks instead of passing them.
struct PdfInfo {
    int pages = -1;
    double width = 0.0, height = 0.0;
};

// Runs pdfinfo and picks the two fields out of its text. The path goes to the shell in single
// quotes, so it must not hold one itself. A field that is not found leaves its starting value in
// place.
PdfInfo ReadPdfInfo(const std::string& path)
{
    PdfInfo info;
    const std::string text = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
    // The blank in the scan format matches any run of blanks, so the padding pdfinfo puts after
    // the field name does no harm.
    if (const size_t at = text.find("Pages:"); at != std::string::npos)
        std::sscanf(text.c_str() + at, "Pages: %d", &info.pages);
    if (const size_t at = text.find("Page size:"); at != std::string::npos)
        std::sscanf(text.c_str() + at, "Page size: %lf x %lf", &info.width, &info.height);
    return info;
}

TEST(OktMapPrintViewTest, TheBestOrientationTurnsThePaperOnlyWhenItFitsBetter)
{
    // bw and bh are the size of the map, pw and ph that of the paper, in the order ShouldTurnPaper
    // takes them. The text in why is printed when a case fails.
    struct Case {
        float bw, bh, pw, ph;
        bool turn;
        const char* why;
    };
    // Worked for the 2000 by 1000 map on 595 by 842 paper: kept, the scale is min(595/2000,
    // 842/1000) = 0.2975; turned, it is min(842/2000, 595/1000) = 0.421, so the paper turns. The
    // 2000 by 2000 map gets 0.2975 both ways, and a tie keeps the paper.
    const Case cases[] = {
        // Both fit at full size: the long sides of map and paper should run the same way.
        {325.4f, 125.4f, 595.0f, 842.0f, true, "wide map on portrait paper"},
        {125.4f, 325.4f, 595.0f, 842.0f, false, "tall map on portrait paper"},
        {325.4f, 125.4f, 842.0f, 595.0f, false, "wide map on landscape paper"},
        {300.0f, 300.0f, 595.0f, 842.0f, false, "a square map never turns"},
        {300.0f, 300.0f, 842.0f, 595.0f, false, "a square map never turns, landscape"},
        // Only one way fits.
        {700.0f, 100.0f, 595.0f, 842.0f, true, "fits only turned"},
        {100.0f, 700.0f, 595.0f, 842.0f, false, "fits only as it is"},
        // Neither fits: the larger scale wins.
        {2000.0f, 1000.0f, 595.0f, 842.0f, true, "turned scale larger"},
        {1000.0f, 2000.0f, 595.0f, 842.0f, false, "kept scale larger"},
        {2000.0f, 2000.0f, 595.0f, 842.0f, false, "equal scales keep"},
        // A map with no size keeps the paper.
        {0.0f, 100.0f, 595.0f, 842.0f, false, "empty map"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.turn, OktMapPrintView::ShouldTurnPaper(c.bw, c.bh, c.pw, c.ph)) << c.why;
}

// Opens a copy of a fixture map in a real window for each test. The files a test prints or saves
// go into the folder of that copy, so they stay beside the map they came from.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        // The map is opened from a copy because tests edit it and save next to it; the fixture
        // itself must stay as it is for the other tests.
        m_document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Printing"));
        Settle();
        ASSERT_NE(nullptr, m_document);
        m_folder = std::filesystem::path(m_document->GetFilePath()).parent_path().string();
    }
    // Tests leave their maps edited, so they are closed without saving. This goes through the
    // controller, which also covers maps a test opened or made itself.
    void TearDown() override { ShellTest::CloseWithoutSaving(m_controller); }
    std::string PathOf(const char* name) const { return m_folder + "/" + name; }
    // Builds a new print view over the map view of the current window, so it needs m_document to
    // point to an open map.
    OktMapPrintView PrintView() const { return OktMapPrintView(m_document->GetWindowController()->GetMapView()); }

    std::unique_ptr<OktDocumentController> m_controller;
    // Not owned: the document belongs to the controller. A test that replaces the controller must
    // set this again before using it.
    OktMapDocument* m_document = nullptr;
    std::string m_folder;
};

// Print settings count in points and the map in millimetres, with 72 points to 25.4 mm: a left
// margin of 36 points becomes 36 * 25.4 / 72 = 12.7 mm.
TEST_F(PrintingTest, PageSetupIsStoredInTheMapInMillimetresAndMarksItEdited)
{
    CktDocument* document = m_document->GetInternalDocument();
    TlPrintInfo info = m_document->GetPrintInfo();
    info.m_leftMargin = 36.0;    // 12.7 mm
    info.m_rightMargin = 72.0;   // 25.4 mm
    info.m_topMargin = 18.0;     // 6.35 mm
    info.m_bottomMargin = 0.0;
    info.SetOrientation(TlPrintInfo::kLandscape);
    info.SetFlag(OktMapDocument::kAutoOrientKey, false);
    info.SetFlag(OktMapDocument::kFitToOnePageKey, false);
    // Checked before the change, so that the edited mark found afterwards can come from
    // SetPrintInfo alone.
    EXPECT_FALSE(m_document->IsEdited());
    m_document->SetPrintInfo(info);
    EXPECT_TRUE(m_document->IsEdited());

    // A page setup command fills its fields from the document when it is built. Here it serves as
    // a reader and is not executed.
    const CktPageSetupCommand stored(document);
    EXPECT_NEAR(12.7f, stored.m_leftMargin, 1e-4f);
    EXPECT_NEAR(25.4f, stored.m_rightMargin, 1e-4f);
    EXPECT_NEAR(6.35f, stored.m_topMargin, 1e-4f);
    EXPECT_EQ(0.0f, stored.m_bottomMargin);
    // With automatic orientation off, landscape is stored as 3. Further down, automatic
    // orientation is stored as 1, whatever way the paper lies.
    EXPECT_EQ(3, stored.m_pageOrientation);
    EXPECT_FALSE(stored.m_fitToPage);

    // Saved and opened again, the print settings come back from the map.
    ASSERT_TRUE(m_document->SaveToPath(PathOf("Saved.tlap")));
    // Closing the first controller ends the document m_document points to, so the new values can
    // come from the saved file alone. The member is set again once the map is open.
    ShellTest::CloseWithoutSaving(m_controller);
    m_controller = std::make_unique<OktDocumentController>();
    OktMapDocument* reopened = m_controller->OpenPath(PathOf("Saved.tlap"));
    Settle();
    ASSERT_NE(nullptr, reopened);
    m_document = reopened;
    const TlPrintInfo back = reopened->GetPrintInfo();
    // The tolerance is wider than for the stored values, since these margins went from points to
    // float millimetres, through the file and back to points.
    EXPECT_NEAR(36.0, back.m_leftMargin, 1e-3);
    EXPECT_NEAR(72.0, back.m_rightMargin, 1e-3);
    EXPECT_NEAR(18.0, back.m_topMargin, 1e-3);
    EXPECT_EQ(TlPrintInfo::kLandscape, back.GetOrientation());
    EXPECT_FALSE(back.GetFlag(OktMapDocument::kAutoOrientKey));
    EXPECT_FALSE(back.GetFlag(OktMapDocument::kFitToOnePageKey));

    // Automatic orientation is stored as such and keeps the paper as it was.
    TlPrintInfo automatic = back;
    automatic.SetFlag(OktMapDocument::kAutoOrientKey, true);
    reopened->SetPrintInfo(automatic);
    // The number 1 holds no paper direction, so the landscape setting checked below has to be kept
    // apart from it.
    EXPECT_EQ(1, CktPageSetupCommand(reopened->GetInternalDocument()).m_pageOrientation);
    EXPECT_TRUE(reopened->GetPrintInfo().GetFlag(OktMapDocument::kAutoOrientKey));
    EXPECT_EQ(TlPrintInfo::kLandscape, reopened->GetPrintInfo().GetOrientation());
}

TEST_F(PrintingTest, PageSetupIsOneUndoableStepWithItsFonts)
{
    CktDocument* document = m_document->GetInternalDocument();
    CktCommandProcessor* processor = document->GetCommandProcessor();
    // A snapshot of the setup as the map was opened; undo is measured against it.
    const CktPageSetupCommand before(document);
    const size_t steps = processor->GetUndoStack().GetCount();

    CktPageSetupCommand setup(document);
    setup.m_leftMargin = 20.0f;
    setup.m_pageOrientation = 3;
    // Flipped rather than set to a fixed value, so it is a change whatever the fixture map holds.
    setup.m_fitToPage = !before.m_fitToPage;
    setup.m_headerText = CString("Plan");
    setup.m_headerFont.name = CString("Courier");
    setup.m_footerFont.size = 14.0f;
    // Margins, orientation, header text and both fonts go in as one command, so the undo stack
    // must grow by exactly one.
    CktCommand::ProcessInDocument(&setup);
    EXPECT_TRUE(m_document->IsEdited());
    ASSERT_EQ(steps + 1, processor->GetUndoStack().GetCount());
    // Accepting the page setup again unchanged records nothing.
    m_document->SetPrintInfo(m_document->GetPrintInfo());
    // The margin of 20 mm goes out as about 56.69 points and comes back as millimetres. Rounding
    // on that way must not count as a change, or accepting an untouched dialog would add an undo
    // step.
    EXPECT_EQ(steps + 1, processor->GetUndoStack().GetCount());

    // Reads the setup from the document anew at each call and compares it exactly. The right
    // margin was not changed by the command, so it shows that undo and redo leave other fields
    // alone.
    const auto expectSetup = [document](const CktPageSetupCommand& want, const char* when) {
        SCOPED_TRACE(when);
        const CktPageSetupCommand now(document);
        EXPECT_EQ(want.m_leftMargin, now.m_leftMargin);
        EXPECT_EQ(want.m_pageOrientation, now.m_pageOrientation);
        EXPECT_EQ(want.m_fitToPage, now.m_fitToPage);
        EXPECT_EQ(want.m_headerText, now.m_headerText);
        EXPECT_EQ(want.m_headerFont.name, now.m_headerFont.name);
        EXPECT_EQ(want.m_footerFont.size, now.m_footerFont.size);
        EXPECT_EQ(want.m_rightMargin, now.m_rightMargin);
    };
    CktDocumentCommandBinder(document).OnUndo();
    expectSetup(before, "undone");
    EXPECT_TRUE(processor->CanRedo());
    CktDocumentCommandBinder(document).OnRedo();
    expectSetup(setup, "redone");
    // A second undo shows that redo put the step back on the undo stack with its old values
    // intact.
    CktDocumentCommandBinder(document).OnUndo();
    expectSetup(before, "undone again");
}

TEST_F(PrintingTest, FittedToOnePageTheMapPrintsOnOnePageWithTheMapOnIt)
{
    TlPrintInfo info = m_document->GetPrintInfo();
    // A4 in points, upright. The size is set here so that the page size read from the PDF does not
    // depend on the default paper of the machine.
    info.SetPaper("iso_a4", 595.0, 842.0);
    info.SetOrientation(TlPrintInfo::kPortrait);
    info.SetFlag(OktMapDocument::kFitToOnePageKey, true);
    // Automatic orientation must be off: it could turn the paper and swap the width and height
    // expected below.
    info.SetFlag(OktMapDocument::kAutoOrientKey, false);
    m_document->SetPrintInfo(info);
    const std::string pdf = PathOf("Fitted.pdf");
    ASSERT_TRUE(m_document->Print(pdf));
    const PdfInfo read = ReadPdfInfo(pdf);
    EXPECT_EQ(1, read.pages);
    EXPECT_NEAR(595.0, read.width, 1.0);
    EXPECT_NEAR(842.0, read.height, 1.0);

    // Rasterised, the page holds the map's drawing, not a blank sheet.
    ASSERT_EQ("", CommandOutput("pdftoppm -r 36 -png -singlefile '" + pdf + "' '" + PathOf("Fitted") + "' 2>&1"));
    // With -singlefile, pdftoppm adds just .png to the name it is given. At 36 dots per inch a
    // pixel is two points, so the page is about 298 by 421 pixels.
    const TestSupport::TestBitmap page = TestSupport::ReadPng(PathOf("Fitted.png"));
    ASSERT_GT(page.width, 0);
    int inked = 0;
    // Steps over four bytes a pixel. A pixel counts as inked when at least one of red, green and
    // blue is below 200, so pure red counts as well as black, while white and very pale edges do
    // not.
    for (size_t i = 0; i + 3 < page.rgba.size(); i += 4)
        inked += page.rgba[i] < 200 || page.rgba[i + 1] < 200 || page.rgba[i + 2] < 200;
    EXPECT_GT(inked, 50);
}

TEST_F(PrintingTest, AtFullSizeALargeMapSpreadsOverPagesAndAutoOrientationTurnsThePaper)
{
    const OktMapPrintView view = PrintView();
    // The paper size is derived from this width, so an empty frame would give paper of no size.
    ASSERT_GT(view.GetFrameWidth(), 0.0);
    // Paper small enough that the map takes several pages at full size.
    const double side = view.GetFrameWidth() / 2.5;
    TlPrintInfo info = m_document->GetPrintInfo();
    // The paper is the map's width divided by 2.5, so at full size the map needs three sheets side
    // by side. That is where the lower bound of three pages below comes from.
    info.SetPaper("small", side, side * 1.5);
    info.SetOrientation(TlPrintInfo::kPortrait);
    // Without margins the printable area is the whole sheet, so the paper size can be handed to
    // CountPages as it is.
    info.m_leftMargin = info.m_rightMargin = info.m_topMargin = info.m_bottomMargin = 0.0;
    info.SetFlag(OktMapDocument::kFitToOnePageKey, false);
    info.SetFlag(OktMapDocument::kAutoOrientKey, false);
    m_document->SetPrintInfo(info);
    const std::string pdf = PathOf("Tiled.pdf");
    ASSERT_TRUE(m_document->Print(pdf));
    const PdfInfo read = ReadPdfInfo(pdf);
    // The page count worked out by the view and the pages really printed must agree.
    EXPECT_EQ(view.CountPages(side, side * 1.5, false), read.pages);
    EXPECT_GE(read.pages, 3);
    EXPECT_NEAR(side, read.width, 1.0);

    // With automatic orientation the wide map goes onto turned paper when it fits better.
    info.SetFlag(OktMapDocument::kAutoOrientKey, true);
    m_document->SetPrintInfo(info);
    TlPrintInfo turned = info;
    // Works on a copy: the view picks the orientation here, while the document still holds the
    // portrait setting and must reach the same choice by itself when it prints.
    view.SetToBestFitOrientation(turned);
    const std::string autoPdf = PathOf("Turned.pdf");
    ASSERT_TRUE(m_document->Print(autoPdf));
    const PdfInfo autoRead = ReadPdfInfo(autoPdf);
    EXPECT_NEAR(turned.GetPaperWidth(), autoRead.width, 1.0);
    EXPECT_NEAR(turned.GetPaperHeight(), autoRead.height, 1.0);
}

// A map made new has no printing options of its own yet: it prints as a map read without them
// does, fitted and centred on one page within margins, and its page setup says so.
TEST_F(PrintingTest, ANewMapPrintsCentredOnOnePageWithinItsMargins)
{
    // Made in the same controller, so TearDown closes it with the fixture map. It has no file of
    // its own yet; PathOf still gives the folder of the fixture copy.
    OktMapDocument* fresh = m_controller->NewDocument();
    ASSERT_NE(nullptr, fresh);
    Settle();
    const TlPrintInfo info = fresh->GetPrintInfo();
    // 5 mm is about 14.17 points.
    const double fiveMillimetres = 5.0 * 72.0 / 25.4;
    for (const double margin : {info.m_leftMargin, info.m_rightMargin, info.m_topMargin, info.m_bottomMargin})
        EXPECT_NEAR(fiveMillimetres, margin, 1e-3);
    EXPECT_TRUE(info.GetFlag(OktMapDocument::kFitToOnePageKey));
    EXPECT_TRUE(info.GetFlag(OktMapDocument::kAutoOrientKey));
    // Reading them is no change of the map.
    EXPECT_FALSE(fresh->IsEdited());

    const std::string pdf = PathOf("New.pdf");
    ASSERT_TRUE(fresh->Print(pdf));
    EXPECT_EQ(1, ReadPdfInfo(pdf).pages);
    ASSERT_EQ("", CommandOutput("pdftoppm -r 36 -png -singlefile '" + pdf + "' '" + PathOf("New") + "' 2>&1"));
    const TestSupport::TestBitmap page = TestSupport::ReadPng(PathOf("New.png"));
    ASSERT_GT(page.width, 0);
    // The bounds start inside out, so the first inked pixel sets all four. On a blank page right
    // stays at -1, below left, which the check after the loop catches.
    int left = page.width, right = -1, top = page.height, bottom = -1;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            // Rows lie one after another with four bytes a pixel: on a page 298 wide, x = 10 and y
            // = 2 give (2 * 298 + 10) * 4 = 2424. The casts keep the product out of int.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(page.width) + static_cast<size_t>(x)) * 4;
            if (page.rgba[i] < 200 || page.rgba[i + 1] < 200 || page.rgba[i + 2] < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, left) << "a blank page";
    // Centred, not in the top left corner.
    EXPECT_NEAR(left, page.width - 1 - right, 4);
    // Each side of the comparison is a count of blank rows, as with the columns above: a page 421
    // high with its lowest ink in row 300 has 120 blank rows below. Four pixels are eight points
    // here.
    EXPECT_NEAR(top, page.height - 1 - bottom, 4);
}

// Page Setup shows and takes the margins in the unit chosen in the preferences.
TEST_F(PrintingTest, PageSetupShowsTheMarginsInThePreferredUnit)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The preference is shared by the whole application, so the old unit is kept and put back
    // before the first assertion can leave the test.
    const uint32_t unit = options->GetMeasurementUnit();
    // The value 2 selects inches, as the texts expected below show.
    options->SetNumber(kOptionNumberMeasurementUnit, 2);
    TlPrintInfo info = m_document->GetPrintInfo();
    info.m_leftMargin = 36.0;  // half an inch
    m_document->SetPrintInfo(info);

    // g_timeout_add takes a plain function, so its lambda can capture nothing; static strings
    // carry the results out. They outlive the test and are therefore reset for each run.
    static std::string shown;
    static std::string label;
    // A dash stands for a dialog that was not seen. It tells later whether the timer is still
    // waiting.
    shown = "-";
    label.clear();
    // RunPageLayout blocks until the dialog is answered, so the answer has to be set up first. The
    // timer looks every 20 ms and keeps going until the dialog with its margin field is on screen.
    const guint answer = g_timeout_add(20, [](gpointer) -> gboolean {
        GtkWidget* dialog = ShellTest::ShownDialog();
        GtkWidget* left = dialog != nullptr ? ShellTest::FindWidgetNamed(dialog, "left-margin") : nullptr;
        if (left == nullptr)
            return G_SOURCE_CONTINUE;
        // Copied before the entry gets its new text, because GTK owns the string it returns.
        shown = gtk_entry_get_text(GTK_ENTRY(left));
        // The list is the caller's to free, the widgets in it are not. The label is found among
        // the field's neighbours as the one whose mnemonic leads to this field.
        GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(left)));
        for (GList* child = children; child != nullptr; child = child->next)
            if (GTK_IS_LABEL(child->data) && gtk_label_get_mnemonic_widget(GTK_LABEL(child->data)) == left)
                label = gtk_label_get_text(GTK_LABEL(child->data));
        g_list_free(children);
        // A length in another unit is read in that unit.
        gtk_entry_set_text(GTK_ENTRY(left), "25.4 mm");
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        return G_SOURCE_REMOVE;
    }, nullptr);
    const bool accepted = m_document->RunPageLayout();
    options->SetNumber(kOptionNumberMeasurementUnit, unit);
    // An answered timer has removed itself, and removing it again would make GLib complain. One
    // still waiting must go, or it would answer the dialog of a later test.
    if (shown == "-")
        g_source_remove(answer);
    ASSERT_TRUE(accepted);
    EXPECT_EQ("0.50 in", shown);
    EXPECT_EQ("Left margin (in):", label);
    // One inch is stored as 25.4 millimetres.
    EXPECT_NEAR(25.4f, CktPageSetupCommand(m_document->GetInternalDocument()).m_leftMargin, 1e-3f);
}

// The print dialog offers to print into a file named after the map, not "output" for every map.
TEST(TlPrintOperationTest, PrintingToAFileOffersTheDocumentsName)
{
    GtkPrintOperation* operation = TlPrintOperation::NewDialogOperation("Plans.tlap");
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
    ASSERT_NE(nullptr, settings);
    // The settings belong to the operation, so they are read before it is released.
    EXPECT_STREQ("Plans", gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME));
    g_object_unref(operation);
    // Just the last extension is dropped, so a.b.tlap keeps a.b. A name that is nothing but a dot
    // and an ending stays whole, and an empty one falls back to output.
    const std::pair<const char*, const char*> names[] = {
        {"Plans.tlap", "Plans"}, {"Untitled", "Untitled"}, {"a.b.tlap", "a.b"}, {".tlap", ".tlap"}, {"", "output"}};
    for (const auto& [job, file] : names)
        EXPECT_EQ(file, TlPrintOperation::OutputBaseName(job)) << job;
}

TEST_F(PrintingTest, NotesPrintOnlyForSelectedTopicsWithNotes)
{
    CktDocument* document = m_document->GetInternalDocument();
    CktTopic* withNotes = nullptr;
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator walk(document->GetMap(), &options);
    walk.MoveFirst();
    // Stops at the first topic with notes or at the end of the walk. The step runs once more after
    // a find, which is harmless since withNotes is already set.
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr && withNotes == nullptr;
         topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        if (OktAccumulatedNotesDocument::HasNotes(topic))
            withNotes = topic;
    }
    ASSERT_NE(nullptr, withNotes);
    CktSelectionCommand selection(document);
    selection.ClearSelection();
    selection.SelectTopic(document->GetCentralTopic());
    const std::string pdf = PathOf("Notes.pdf");
    {
        // The central topic has no notes: nothing to print.
        CktPrintNotesCommand command(document, CString(pdf.c_str()));
        EXPECT_FALSE(command.CanExecute());
    }
    selection.AddToSelection(withNotes);
    // Now both topics are selected, one without notes and one with. That is enough for the command
    // to run, and the central topic has to be left out of the print.
    CktPrintNotesCommand command(document, CString(pdf.c_str()));
    ASSERT_TRUE(command.CanExecute());
    CktCommand::ProcessInDocument(&command);
    EXPECT_TRUE(command.GetPrinted());
    EXPECT_EQ(1, ReadPdfInfo(pdf).pages);
    // Only the topic with notes is in the text.
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    // The first six bytes of the title suffice, so a long title broken over lines further on is
    // still found.
    EXPECT_NE(std::string::npos, text.find(withNotes->GetTextProperty()->GetPlainText().GetUTF8().substr(0, 6))) << text;
    EXPECT_EQ(std::string::npos, text.find(document->GetCentralTopic()->GetTextProperty()->GetPlainText().GetUTF8())) << text;
    // Its notes follow it.
    const std::string notesText = CktTopicNotesText(withNotes).GetPlainText().GetUTF8();
    // Without a blank or line break the search gives npos, and substr then takes the whole text.
    const std::string firstWord = notesText.substr(0, notesText.find_first_of(" \n"));
    // An empty word would be found in every text and the next check would say nothing.
    ASSERT_FALSE(firstWord.empty());
    EXPECT_NE(std::string::npos, text.find(firstWord)) << firstWord << "\n" << text;

    // A long collection spreads over pages of the printable height, whole lines to a page.
    OktAccumulatedNotesDocument notes;
    // The same topic is added 80 times; repeats must pile up, not be merged, to fill more than one
    // page.
    for (int i = 0; i < 80; ++i)
        notes.AddTopic(withNotes, document->GetActiveView());
    const int pages = notes.CountPages(400, 700);
    EXPECT_GE(pages, 2);
    // On a page taller than all the text the count falls to one, and halving the height to 350
    // must raise it above the count for 700.
    EXPECT_EQ(1, notes.CountPages(400, 1e6));
    EXPECT_GT(notes.CountPages(400, 350), pages);
}

TEST_F(PrintingTest, PrintedNotesKeepTheirFacesAndPageByWholeLines)
{
    CktDocument* document = m_document->GetInternalDocument();
    CktTopic* central = document->GetCentralTopic();
    CktTopic* bold = central->AddSubTopic(nullptr);
    bold->GetTextProperty()->SetPlainText(CString(u"Strong heading"));
    // The face is named so that the font in the PDF has a bold cut whose name holds the word Bold,
    // which is what the pdffonts check looks for.
    bold->GetTextProperty()->SetFontName(CString(u"Liberation Sans"));
    bold->GetTextProperty()->SetFontBold(true);
    OktAccumulatedNotesDocument notes;
    notes.AddTopic(bold, document->GetActiveView());
    const std::string short_ = PathOf("BoldNotes.pdf");
    ASSERT_TRUE(notes.Print(CString(short_.c_str())));
    const std::string fonts = CommandOutput("pdffonts '" + short_ + "' 2>/dev/null");
    EXPECT_NE(std::string::npos, fonts.find("Bold")) << fonts;
    EXPECT_NE(std::string::npos, CommandOutput("pdftotext '" + short_ + "' - 2>/dev/null").find("Strong heading"));

    // Numbered lines over several pages: each printed once, in order, none cut between pages.
    CktTopic* plain = central->AddSubTopic(nullptr);
    OktAccumulatedNotesDocument many;
    const int count = 150;
    for (int i = 0; i < count; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "Line %03d", i);
        plain->GetTextProperty()->SetPlainText(CString(line));
        many.AddTopic(plain, document->GetActiveView());
    }
    const std::string long_ = PathOf("LongNotes.pdf");
    ASSERT_TRUE(many.Print(CString(long_.c_str())));
    const int pages = ReadPdfInfo(long_).pages;
    EXPECT_GE(pages, 2);
    int next = 0;
    for (int page = 1; page <= pages; ++page) {
        // Setting first and last page alike makes pdftotext give one page at a time, so a mismatch
        // can be reported with its page.
        const std::string text = CommandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                               long_ + "' - 2>/dev/null");
        for (size_t at = text.find("Line "); at != std::string::npos; at = text.find("Line ", at + 1)) {
            int number = -1;
            std::sscanf(text.c_str() + at, "Line %d", &number);
            EXPECT_EQ(next, number) << "page " << page;
            // Counting goes on from the number found, so one gap gives one failure: if 012 is
            // missing, 013 fails against 12 and 014 fits again. A line repeated on the next page
            // fails too.
            next = number + 1;
        }
    }
    EXPECT_EQ(count, next);
}

}  // namespace PrintingTests
