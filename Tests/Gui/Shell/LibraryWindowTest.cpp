// The library in real windows: the new-map chooser lists the templates of the library by their
// preview pictures and starts a map from the one clicked; the style sheet gives a map another
// style; the library panel shows the pictures of the chosen folder and follows the disk.
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAutoDocument.h"
#include "CktGraphicsImage.h"
#include "CktImageAdditions.h"
#include "CktStyleAutoDocument.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentStorage.h"
#include "CktImageProperty.h"
#include "CktMacMapViewController.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTextProperty.h"
#include "CktStoreDocumentCommand.h"
#include "FileSystemItem.h"
#include "CktMap.h"
#include "CktPreviewOptionsProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "LibraryActions.h"
#include "NewMapTemplateWindowController.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktInspectorController.h"
#include "OktLibraryControllers.h"
#include "OktLibraryWindowController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "ShellTestSupport.h"
#include "TestFixtures.h"
#include "ThumbnailDragImage.h"
#include "ThumbnailMatrix.h"
#include "ThumbnailMatrixView.h"
#include "UseStyleTemplateSheetController.h"

#include <AppKit/TlApplication.h>
#include <AppKit/TlCanvas.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace LibraryWindowTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

bool PumpUntil(const std::function<bool()>& done)
{
    return WaitUntil(done, 20000);
}

// Empties a library folder, making it when missing. The folder itself stays: the panel watches
// it, and GLib reports a watched folder deleted and made again only when it next looks for
// missing paths, seconds later, when the panel's reload (which selects its first folder and
// empties the thumbnails' selection) would land in the middle of a test.
void EmptyFolder(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

// Answers the dialogs shown while it lives, each once, with the first answer that takes it: an
// answer that gives false leaves the dialog to the next one (or to no one).
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::vector<std::function<bool(GtkWidget*)>> answers) : m_answers(std::move(answers))
    {
        m_source = g_timeout_add(50, &DialogAnswerer::Tick, this);
    }
    ~DialogAnswerer() { g_source_remove(m_source); }
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    int Answered() const { return m_answered; }

private:
    static gboolean Tick(gpointer data)
    {
        auto* self = static_cast<DialogAnswerer*>(data);
        GtkWidget* dialog = ShellTest::ShownDialog();
        if (dialog == nullptr || dialog == self->m_last || !gtk_widget_get_mapped(dialog)) {
            if (dialog == nullptr)
                self->m_last = nullptr;
            return G_SOURCE_CONTINUE;
        }
        for (const auto& answer : self->m_answers) {
            if (answer(dialog)) {
                self->m_last = dialog;
                ++self->m_answered;
                break;
            }
        }
        return G_SOURCE_CONTINUE;
    }
    std::vector<std::function<bool(GtkWidget*)>> m_answers;
    guint m_source = 0;
    GtkWidget* m_last = nullptr;
    int m_answered = 0;
};

// The alert that asks before a style replaces the map's: its text and buttons checked, then the
// button given pressed (0 uses the styles, 1 cancels).
std::function<bool(GtkWidget*)> AnswerStyleWarning(int button, int* asked)
{
    return [button, asked](GtkWidget* dialog) {
        if (!GTK_IS_MESSAGE_DIALOG(dialog))
            return false;
        gchar* text = nullptr;
        g_object_get(dialog, "text", &text, nullptr);
        // It says what happens and no more: Undo gives the map its styles back.
        EXPECT_STREQ("Using these styles replaces the map's styles.", text);
        g_free(text);
        GtkWidget* use = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), 0);
        GtkWidget* cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), 1);
        EXPECT_TRUE(use != nullptr && cancel != nullptr);
        if (use != nullptr && cancel != nullptr) {
            EXPECT_STREQ("Use Styles", gtk_button_get_label(GTK_BUTTON(use)));
            EXPECT_STREQ("Cancel", gtk_button_get_label(GTK_BUTTON(cancel)));
        }
        ++*asked;
        gtk_dialog_response(GTK_DIALOG(dialog), button);
        return true;
    };
}

class LibraryWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        Settle();
    }
    // A new map stored at the path with its preview picture.
    void WriteDocument(const std::string& path, bool growLeft = false)
    {
        OktMapDocument* document = m_controller->NewDocument();
        ASSERT_NE(nullptr, document);
        CktDocument* map = document->GetInternalDocument();
        map->GetDocumentGroupProperty()->GetPreviewOptionsProperty()->m_includeDocumentPreview.SetValue(true);
        if (growLeft)
            map->GetMap()->GetStyleGroupProperty()->GetStructureProperty()->m_structureGrowthDirection.SetValue(
                kStructureGrowthDirectionLeft);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        CktStoreDocumentCommand store(map, CString(path.c_str()), false, false, false);
        CktCommand::ProcessInDocument(&store);
        const bool ok = store.GetResult();
        ASSERT_TRUE(ok) << path;
        m_controller->CloseDocument(document, false);
    }

    // The application's documents with its actions installed and no map open; null when that
    // cannot be.
    static OktDocumentController* ApplicationWithoutMaps()
    {
        OktApplicationDelegate* delegate = OktApplicationDelegate::Get();
        if (delegate == nullptr)
            return nullptr;
        delegate->InstallActions();
        OktDocumentController* controller = delegate->GetDocumentController();
        return controller->CloseAll() ? controller : nullptr;
    }

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(LibraryWindowTest, NewMapFromTheTemplateClickedInTheChooser)
{
    const std::string folder = TemplateWindowControllerBase::TemplatesFolder().GetUTF8();
    EmptyFolder(folder);
    WriteDocument(folder + "Project.tlat", true);
    WriteDocument(TemplateWindowControllerBase::StandardTemplatePath().GetUTF8());
    // Only the exact archive extension is listed.
    std::filesystem::copy_file(folder + "Project.tlat", folder + "Loud.TLAT");
    std::ofstream(folder + "Raw.xtlat") << "<x/>";

    NewMapTemplateWindowController* chooser = NewMapTemplateWindowController::SharedController();
    const size_t before = m_controller->GetDocuments().size();
    std::vector<std::string> labels;
    bool answered = ShellTest::AnswerDialogDuring(
        [&] { LibraryActions::NewMapFromTemplate(m_controller.get(), nullptr); },
        [&](GtkWidget* dialog) {
            ASSERT_EQ(chooser->GetWindow(), dialog);
            ThumbnailMatrix& matrix = chooser->GetMatrixView().GetMatrix();
            ASSERT_TRUE(PumpUntil([&] { return matrix.GetCellCount() >= 2; }));
            for (int i = 0; i < static_cast<int>(chooser->GetMapPaths().size()); ++i)
                labels.push_back(matrix.GetCell(i).GetLabel().GetUTF8());
            EXPECT_TRUE(PumpUntil([&] { return matrix.GetCell(0).GetImage() != nullptr; })) << "the stored preview picture";
            ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-template-chooser");
            // At the largest size the scroll bars come, and the first thumbnail stays whole in sight.
            ThumbnailMatrixView& grid = chooser->GetMatrixView();
            const double factor = matrix.GetSizeFactor();
            grid.TakeSizeFactor(1.0);
            Settle();
            const CGRect first = matrix.GetCellFrame(0);
            const TlRect shown = grid.GetCanvas()->GetVisibleRect();
            EXPECT_LE(shown.x, first.origin.x);
            EXPECT_LE(shown.y, first.origin.y) << "the first thumbnail is cut at its top";
            EXPECT_GE(shown.y + shown.height, std::min<double>(first.origin.y + first.size.height, grid.GetCanvas()->GetContentHeight()));
            ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-template-chooser-largest");
            grid.TakeSizeFactor(factor);
            Settle();
            // A person clicks the second thumbnail and then Choose.
            GtkWidget* area = chooser->GetMatrixView().GetCanvas()->GetDrawingArea();
            const CGRect frame = matrix.GetCellFrame(1);
            matrix.MouseDown(CGPointMake(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2), 0, 1);
            matrix.MouseUp(CGPointMake(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2));
            EXPECT_TRUE(matrix.IsSelected(1));
            gtk_widget_queue_draw(area);
            GtkWidget* choose = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), NewMapTemplateWindowController::kChoose + 100);
            ASSERT_NE(nullptr, choose);
            EXPECT_TRUE(ShellTest::ClickWithPointer(choose));
        });
    ASSERT_TRUE(answered);
    EXPECT_EQ((std::vector<std::string>{"Blank Map", "Project"}), labels);
    ASSERT_EQ(1u, chooser->GetPathsArray().size());
    EXPECT_EQ(folder + "Project.tlat", chooser->GetPathsArray()[0].GetUTF8());
    ASSERT_EQ(before + 1, m_controller->GetDocuments().size());
    OktMapDocument* made = m_controller->GetDocuments().back().get();
    EXPECT_TRUE(made->GetFilePath().empty()) << "a new untitled map";

    // A template removed while the chooser lives leaves its list on the next pass.
    std::filesystem::remove(folder + "Project.tlat");
    EXPECT_TRUE(PumpUntil([&] { return chooser->GetMapPaths().size() == 1; }));
}

// The chooser shows the standard template first, then the others by name ignoring case, whatever
// order the folder keeps them in.
TEST_F(LibraryWindowTest, TheChooserListsTheTemplatesByName)
{
    const std::string folder = TemplateWindowControllerBase::TemplatesFolder().GetUTF8();
    EmptyFolder(folder);
    WriteDocument(folder + "delta.tlat");
    for (const char* name : {"Charlie.tlat", "bravo.tlat", "Alpha 10.tlat", "Alpha 2.tlat"})
        std::filesystem::copy_file(folder + "delta.tlat", folder + name);
    std::filesystem::copy_file(folder + "delta.tlat", TemplateWindowControllerBase::StandardTemplatePath().GetUTF8());
    NewMapTemplateWindowController* chooser = NewMapTemplateWindowController::SharedController();
    chooser->BuildMapPathsArray();
    ThumbnailMatrix& matrix = chooser->GetMatrixView().GetMatrix();
    std::vector<std::string> labels;
    for (int i = 0; i < static_cast<int>(chooser->GetMapPaths().size()); ++i)
        labels.push_back(matrix.GetCell(i).GetLabel().GetUTF8());
    EXPECT_EQ((std::vector<std::string>{"Blank Map", "Alpha 10", "Alpha 2", "bravo", "Charlie", "delta"}), labels);
    EmptyFolder(folder);
    chooser->BuildMapPathsArray();
}

// A large library lists its templates by name at once; the pictures follow from worker threads,
// each decoded no larger than its cell.
TEST_F(LibraryWindowTest, TheChooserListsTemplatesBeforeTheirPicturesAreDecoded)
{
    const std::string folder = TemplateWindowControllerBase::TemplatesFolder().GetUTF8();
    EmptyFolder(folder);
    WriteDocument(folder + "Copy 000.tlat");
    constexpr int kTemplates = 300;
    for (int i = 1; i < kTemplates; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Copy %03d.tlat", i);
        std::filesystem::copy_file(folder + "Copy 000.tlat", folder + name);
    }
    NewMapTemplateWindowController* chooser = NewMapTemplateWindowController::SharedController();
    ThumbnailMatrix& matrix = chooser->GetMatrixView().GetMatrix();
    chooser->BuildMapPathsArray();
    ASSERT_EQ(static_cast<size_t>(kTemplates), chooser->GetMapPaths().size());
    int labelled = 0;
    int pictured = 0;
    for (int i = 0; i < kTemplates; ++i) {
        labelled += matrix.GetCell(i).GetLabel().IsEmpty() ? 0 : 1;
        pictured += matrix.GetCell(i).GetImage() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(kTemplates, labelled);
    EXPECT_EQ(0, pictured) << "no picture is decoded before the list is shown";
    EXPECT_TRUE(chooser->IsLoadingThumbnails());

    ASSERT_TRUE(PumpUntil([&] { return !chooser->IsLoadingThumbnails(); }));
    const CGSize cell = matrix.GetCellSize();
    for (int i = 0; i < kTemplates; ++i) {
        const ThumbnailImage& image = matrix.GetCell(i).GetImage();
        ASSERT_NE(nullptr, image) << i;
        EXPECT_LE(static_cast<CGFloat>(CGImageGetWidth(image.get())), std::ceil(cell.width)) << i;
        EXPECT_LE(static_cast<CGFloat>(CGImageGetHeight(image.get())), std::ceil(cell.height)) << i;
    }
    // A larger size decodes them again, for the larger cells.
    chooser->GetMatrixView().TakeSizeFactor(1.0);
    EXPECT_TRUE(chooser->IsLoadingThumbnails());
    ASSERT_TRUE(PumpUntil([&] { return !chooser->IsLoadingThumbnails(); }));
    chooser->GetMatrixView().TakeSizeFactor(0.0);
    EXPECT_FALSE(chooser->IsLoadingThumbnails()) << "pictures for larger cells serve smaller ones";
    EmptyFolder(folder);
    chooser->BuildMapPathsArray();
}

// The preferences pick the template of new maps in the same chooser.
TEST_F(LibraryWindowTest, TheNewMapTemplateIsPickedInTheChooser)
{
    const std::string folder = TemplateWindowControllerBase::TemplatesFolder().GetUTF8();
    EmptyFolder(folder);
    WriteDocument(folder + "Project.tlat", true);
    std::vector<std::string> chosen{"not run"};
    NewMapTemplateWindowController* chooser = NewMapTemplateWindowController::SharedController();
    const bool answered = ShellTest::AnswerDialogDuring([&] { chosen = LibraryActions::ChooseNewMapTemplate(nullptr); },
                                                        [&](GtkWidget* dialog) {
        ThumbnailMatrix& matrix = chooser->GetMatrixView().GetMatrix();
        int index = -1;
        EXPECT_TRUE(PumpUntil([&] {
            const std::vector<CString>& paths = chooser->GetMapPaths();
            for (size_t i = 0; i < paths.size(); ++i)
                if (paths[i].GetUTF8() == folder + "Project.tlat" && static_cast<int>(i) < matrix.GetCellCount())
                    index = static_cast<int>(i);
            return index >= 0;
        }));
        if (index >= 0) {
            const CGRect frame = matrix.GetCellFrame(index);
            const CGPoint middle = CGPointMake(frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2);
            matrix.MouseDown(middle, 0, 1);
            matrix.MouseUp(middle);
        }
        EXPECT_TRUE(ShellTest::ClickWithPointer(
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), NewMapTemplateWindowController::kChoose + 100)));
    });
    ASSERT_TRUE(answered);
    EXPECT_EQ(std::vector<std::string>{folder + "Project.tlat"}, chosen);
}

TEST_F(LibraryWindowTest, TheStyleSheetGivesTheMapTheChosenStyle)
{
    const std::string styles = TemplateWindowControllerBase::StylesFolder().GetUTF8();
    EmptyFolder(styles);
    {
        OktMapDocument* source = m_controller->NewDocument();
        ASSERT_NE(nullptr, source);
        CktDocument* map = source->GetInternalDocument();
        map->GetMap()->GetStyleGroupProperty()->GetStructureProperty()->m_structureGrowthDirection.SetValue(
            kStructureGrowthDirectionLeft);
        map->GetDocumentGroupProperty()->GetPreviewOptionsProperty()->m_includeDocumentPreview.SetValue(true);
        CktStoreDocumentCommand store(map, CString((styles + "Left.tlas").c_str()), false, false, false);
        CktCommand::ProcessInDocument(&store);
        const bool ok = store.GetResult();
        ASSERT_TRUE(ok);
        m_controller->CloseDocument(source, false);
    }
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    OktMapWindowController* window = document->GetWindowController();
    ASSERT_NE(nullptr, window);
    window->ShowWindow();
    Settle();
    LibraryActions::UseStyle(window);
    GtkWidget* sheet = ShellTest::ShownDialog();
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(sheet); }));
    Settle();
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-style-sheet");
    GtkWidget* choose = gtk_dialog_get_widget_for_response(GTK_DIALOG(sheet), 101);
    ASSERT_NE(nullptr, choose);
    // The map's styles are replaced only once the user agreed to the warning.
    int asked = 0;
    {
        DialogAnswerer answers({AnswerStyleWarning(0, &asked)});
        EXPECT_TRUE(ShellTest::ClickWithPointer(choose));
        EXPECT_TRUE(PumpUntil([&] {
            return document->GetInternalDocument()->GetMap()->GetStyleGroupProperty()->GetStructureProperty()
                       ->m_structureGrowthDirection.GetValue() == kStructureGrowthDirectionLeft;
        }));
    }
    EXPECT_EQ(1, asked);
    // One undo step gives the map its own styles back.
    ASSERT_TRUE(window->GetWindow()->ActivateAction("undo"));
    EXPECT_NE(kStructureGrowthDirectionLeft,
              document->GetInternalDocument()->GetMap()->GetStyleGroupProperty()->GetStructureProperty()
                  ->m_structureGrowthDirection.GetValue());
}

// Use Styles from File: a style file anywhere on the disk, chosen in the file chooser, gives the
// map its styles once the user agreed to the warning; cancelling either leaves the map as it was.
TEST_F(LibraryWindowTest, UseStylesFromFileGivesTheMapTheStylesOfAFileChosenAnywhere)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(nullptr, home);
    const std::string style = std::string(home) + "/Elsewhere/Leftward.tlas";
    WriteDocument(style, true);
    OktDocumentController* controller = ApplicationWithoutMaps();
    ASSERT_NE(nullptr, controller);
    TlApplication& application = OktApplicationDelegate::GetApplication();
    OktMapDocument* document = controller->NewDocument();
    ASSERT_NE(nullptr, document);
    Settle();
    OktApplicationDelegate::ValidateApplicationActions();
    EXPECT_TRUE(application.IsActionEnabled("use-style-from-file"));
    GAction* item = g_action_map_lookup_action(G_ACTION_MAP(application.GetGtkApplication()), "use-style-from-file");
    ASSERT_NE(nullptr, item);
    const auto growth = [&] {
        return document->GetInternalDocument()->GetMap()->GetStyleGroupProperty()->GetStructureProperty()
            ->m_structureGrowthDirection.GetValue();
    };
    ASSERT_NE(kStructureGrowthDirectionLeft, growth());

    // The chooser offers the style files; the chosen one is opened once its folder is read.
    std::vector<std::string> filters;
    const auto choose = [&](bool accept) {
        return [&filters, &style, accept](GtkWidget* dialog) {
            if (!GTK_IS_FILE_CHOOSER(dialog))
                return false;
            GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
            filters.clear();
            GSList* list = gtk_file_chooser_list_filters(chooser);
            for (GSList* filter = list; filter != nullptr; filter = filter->next)
                filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(filter->data)));
            g_slist_free(list);
            EXPECT_FALSE(gtk_file_chooser_get_select_multiple(chooser));
            if (!accept) {
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                return true;
            }
            gtk_file_chooser_set_filename(chooser, style.c_str());
            EXPECT_TRUE(WaitUntil([&] {
                gchar* chosen = gtk_file_chooser_get_filename(chooser);
                const bool same = chosen != nullptr && style == chosen;
                g_free(chosen);
                return same;
            }));
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
            return true;
        };
    };
    int asked = 0;
    {
        DialogAnswerer answers({choose(false), AnswerStyleWarning(0, &asked)});
        g_action_activate(item, nullptr);
        Settle();
        EXPECT_EQ(1, answers.Answered());
    }
    EXPECT_EQ(std::vector<std::string>{"Styles"}, filters);
    EXPECT_EQ(0, asked) << "no file, no warning";
    {
        DialogAnswerer answers({choose(true), AnswerStyleWarning(1, &asked)});
        g_action_activate(item, nullptr);
        Settle();
        EXPECT_EQ(2, answers.Answered());
    }
    EXPECT_EQ(1, asked);
    EXPECT_NE(kStructureGrowthDirectionLeft, growth()) << "cancelled at the warning";
    {
        DialogAnswerer answers({choose(true), AnswerStyleWarning(0, &asked)});
        g_action_activate(item, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return growth() == kStructureGrowthDirectionLeft; }));
    }
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(controller->CloseDocument(document, false));
}

TEST_F(LibraryWindowTest, ThePanelShowsThePicturesOfTheFolderAndFollowsTheDisk)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    const std::string images = options->GetImagesDirectory().GetUTF8();
    EmptyFolder(images);
    std::filesystem::create_directories(images + "/Animals");
    std::filesystem::create_directories(images + "/Plants");
    const std::string picture = TestFixturesDir() + "/Images/AttributeBoxSample.png";
    for (const char* name : {"cat.png", "dog.png", "notes.txt"})
        std::filesystem::copy_file(picture, images + "/Animals/" + name);
    std::filesystem::copy_file(picture, images + "/loose.png");
    // A panel shown before hears of the changes first, while the main loop is idle.
    Settle();

    OktLibraryWindowController::ShowLibrary(OktLibraryWindowController::kImagesTab);
    OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
    ASSERT_TRUE(panel.IsShown());
    OktLibraryControllerBase* tab = panel.GetTab(OktLibraryWindowController::kImagesTab);
    ASSERT_NE(nullptr, tab);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(panel.GetWindow()); }));
    // A sub-folder is chosen at first, never the folder itself: loose files are not thumbnails.
    const std::string first = std::filesystem::path(tab->GetSelectedFolder().GetUTF8()).filename().string();
    EXPECT_TRUE(first == "Animals" || first == "Plants") << first;
    tab->SelectFolder(CString((images + "/Animals").c_str()));
    ASSERT_EQ(2u, tab->GetImagePaths().size());
    ASSERT_TRUE(PumpUntil([&] { return tab->PendingThumbnails() == 0; }));
    EXPECT_NE(nullptr, tab->GetMatrixView().GetMatrix().GetCell(0).GetImage());
    Settle();
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-panel-images");

    // A picture added on disk appears without anything done.
    std::filesystem::copy_file(picture, images + "/Animals/emu.png");
    EXPECT_TRUE(PumpUntil([&] { return tab->GetImagePaths().size() == 3; }));

    // Another tab and back keeps the folder.
    panel.SetSelectedView(OktLibraryWindowController::kMapPartsTab);
    Settle();
    panel.SetSelectedView(OktLibraryWindowController::kImagesTab);
    EXPECT_EQ(3u, tab->GetImagePaths().size());

    // Framed backgrounds, more than the panel shows at once: the first row whole and in sight.
    const std::string backgrounds = options->GetBackgroundImagesDirectory().GetUTF8();
    EmptyFolder(backgrounds);
    std::filesystem::create_directories(backgrounds + "/Paper");
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png", "g.png", "h.png", "i.png", "j.png", "k.png", "l.png"})
        std::filesystem::copy_file(picture, backgrounds + "/Paper/" + name);
    Settle();
    panel.SetSelectedView(OktLibraryWindowController::kBackgroundsTab);
    OktLibraryControllerBase* framed = panel.GetTab(OktLibraryWindowController::kBackgroundsTab);
    ASSERT_NE(nullptr, framed);
    framed->SelectFolder(CString((backgrounds + "/Paper").c_str()));
    ASSERT_TRUE(PumpUntil([&] { return framed->GetImagePaths().size() == 12 && framed->PendingThumbnails() == 0; }));
    Settle();
    const ThumbnailMatrix& grid = framed->GetMatrixView().GetMatrix();
    const TlCanvas* canvas = framed->GetMatrixView().GetCanvas();
    const TlRect shown = canvas->GetVisibleRect();
    for (int i = 0; i < std::min(grid.GetColumns(), 12); ++i) {
        const CGRect frame = grid.GetCellFrame(i);
        EXPECT_GE(frame.origin.x, shown.x) << i;
        EXPECT_GE(frame.origin.y, shown.y) << i;
        EXPECT_LE(frame.origin.x + frame.size.width, shown.x + shown.width) << "background " << i << " is cut at the right";
    }
    // The scrolled window reaches as far as the grid and no further: a grid refitted while the
    // window laid it out once kept its old extent, wider than the panel (the last column cut at
    // the right) or taller (the grid in its middle, the first rows out of sight).
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(canvas->GetWidget()));
    EXPECT_NEAR(canvas->GetContentHeight(), gtk_adjustment_get_upper(vertical), 1.0);
    GtkAllocation area{};
    gtk_widget_get_allocation(canvas->GetDrawingArea(), &area);
    EXPECT_EQ(0, area.y) << "the grid starts below the top of its scrolled area";
    GtkAdjustment* horizontal = gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(canvas->GetWidget()));
    EXPECT_LE(gtk_adjustment_get_upper(horizontal), gtk_adjustment_get_page_size(horizontal) + 0.5) << "the grid is wider than the panel shows";
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-panel-backgrounds");
    panel.SetSelectedView(OktLibraryWindowController::kImagesTab);
    OktLibraryWindowController::ToggleLibraryPanel();
    EXPECT_FALSE(panel.IsShown());
}

namespace {

// Scrolls the row into sight and clicks its expander or its name with the pointer.
bool ClickRow(GtkTreeView* outline, GtkTreePath* row, bool expander)
{
    GtkTreeViewColumn* column = gtk_tree_view_get_column(outline, 0);
    GdkRectangle background{};
    GdkRectangle cell{};
    // The view scrolls when it next lays out its rows.
    gtk_tree_view_scroll_to_cell(outline, row, nullptr, FALSE, 0, 0);
    const bool shown = WaitUntil([&] {
        gtk_tree_view_get_background_area(outline, row, column, &background);
        GdkRectangle visible{};
        gtk_tree_view_get_visible_rect(outline, &visible);
        return background.height > 0 && background.y >= 0 && background.y + background.height <= visible.height;
    });
    if (!shown)
        return false;
    Settle();
    gtk_tree_view_get_background_area(outline, row, column, &background);
    gtk_tree_view_get_cell_area(outline, row, column, &cell);
    int x = 0;
    int y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(outline, expander ? (background.x + cell.x) / 2 : cell.x + 10, cell.y + cell.height / 2,
                                                      &x, &y);
    return ShellTest::ClickWithPointerAt(GTK_WIDGET(outline), x, y);
}

// The top row of the folder; false when there is none.
bool TopRowOf(GtkTreeModel* model, const std::string& folder, GtkTreeIter& found)
{
    for (bool have = gtk_tree_model_get_iter_first(model, &found); have; have = gtk_tree_model_iter_next(model, &found)) {
        gchar* path = nullptr;
        gtk_tree_model_get(model, &found, 1, &path, -1);
        const bool match = path != nullptr && folder == path;
        g_free(path);
        if (match)
            return true;
    }
    return false;
}

}  // namespace

// A library of 200 folders, each 30 deep, with two links to itself: showing the panel reads the
// top folder and the folder it selects, not the tree; opening a row reads that folder alone, and
// selecting a row reads the folder it shows; a folder deep down is selected through the folders
// on its way; the open rows stay open when the disk changes.
TEST_F(LibraryWindowTest, TheOutlineReadsAFolderWhenItsRowOpensOrIsSelected)
{
    // The rows' paths have no slash at the end; the folder's setting has one.
    std::string images = CktApplication::GetOptions()->GetImagesDirectory().GetUTF8();
    while (images.size() > 1 && images.back() == '/')
        images.pop_back();
    EmptyFolder(images);
    const uint64_t before = FileSystemItem::FoldersRead();
    std::string deepest;
    for (int top = 0; top < 200; ++top) {
        std::string folder = images + "/Folder" + std::to_string(top);
        for (int depth = 0; depth < 30; ++depth)
            folder += "/Level" + std::to_string(depth);
        std::filesystem::create_directories(folder);
        if (top == 7)
            deepest = folder;
    }
    std::filesystem::copy_file(TestFixturesDir() + "/Images/AttributeBoxSample.png", deepest + "/deep.png");
    std::filesystem::create_directory_symlink(".", images + "/here");
    std::filesystem::create_directory_symlink(".", images + "/again");

    OktLibraryWindowController::ShowLibrary(OktLibraryWindowController::kImagesTab);
    OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
    OktLibraryControllerBase* tab = panel.GetTab(OktLibraryWindowController::kImagesTab);
    ASSERT_NE(nullptr, tab);
    auto* outline = GTK_TREE_VIEW(ShellTest::FindWidgetNamed(tab->GetView(), "LibraryOutline"));
    ASSERT_NE(nullptr, outline);
    GtkTreeModel* model = gtk_tree_view_get_model(outline);
    // The links back to the folder are no rows.
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(panel.GetWindow()) && gtk_tree_model_iter_n_children(model, nullptr) == 200; }));
    Settle();
    // Each reload reads the top folder and the selected one; the tree holds 6,000 folders.
    EXPECT_LT(FileSystemItem::FoldersRead() - before, 100u);

    // Opening a row that is not selected, with a click on its expander.
    const std::string selected = tab->GetSelectedFolder().GetUTF8();
    const std::string opened = images + (selected == images + "/Folder3" ? "/Folder4" : "/Folder3");
    GtkTreeIter row;
    ASSERT_TRUE(TopRowOf(model, opened, row));
    GtkTreePath* path = gtk_tree_model_get_path(model, &row);
    ASSERT_FALSE(gtk_tree_view_row_expanded(outline, path));
    const uint64_t shown = FileSystemItem::FoldersRead();
    ASSERT_TRUE(ClickRow(outline, path, true)) << "the row did not show, or no input test extension";
    EXPECT_TRUE(PumpUntil([&] { return gtk_tree_view_row_expanded(outline, path); }));
    EXPECT_EQ(1u, FileSystemItem::FoldersRead() - shown) << "opening a row reads its folder alone";
    EXPECT_EQ(selected, tab->GetSelectedFolder().GetUTF8()) << "opening a row does not select it";
    ASSERT_EQ(1, gtk_tree_model_iter_n_children(model, &row));

    // A click on the row inside selects it and reads its folder, which its row then shows.
    GtkTreePath* inside = gtk_tree_path_copy(path);
    gtk_tree_path_down(inside);
    ASSERT_TRUE(ClickRow(outline, inside, false));
    EXPECT_TRUE(PumpUntil([&] { return tab->GetSelectedFolder().GetUTF8() == opened + "/Level0"; }));
    GtkTreeIter level;
    ASSERT_TRUE(gtk_tree_model_get_iter(model, &level, inside));
    GtkTreeIter below;
    ASSERT_TRUE(gtk_tree_model_iter_children(model, &below, &level));
    gchar* belowPath = nullptr;
    gtk_tree_model_get(model, &below, 1, &belowPath, -1);
    EXPECT_STREQ((opened + "/Level0/Level1").c_str(), belowPath);
    g_free(belowPath);
    gtk_tree_path_free(inside);

    // A folder 30 deep shows its picture; the rows that lead to it open.
    const uint64_t selecting = FileSystemItem::FoldersRead();
    tab->SelectFolder(CString(deepest.c_str()));
    EXPECT_EQ(deepest, tab->GetSelectedFolder().GetUTF8());
    EXPECT_EQ(1u, tab->GetImagePaths().size());
    EXPECT_LT(FileSystemItem::FoldersRead() - selecting, 40u);
    GtkTreeIter deep;
    ASSERT_TRUE(gtk_tree_selection_get_selected(gtk_tree_view_get_selection(outline), nullptr, &deep));
    GtkTreePath* deepPath = gtk_tree_model_get_path(model, &deep);
    EXPECT_EQ(31, gtk_tree_path_get_depth(deepPath));
    gtk_tree_path_up(deepPath);
    EXPECT_TRUE(gtk_tree_view_row_expanded(outline, deepPath));
    gtk_tree_path_free(deepPath);

    // A folder added at the top: the outline lists it, and the opened row is still open.
    std::filesystem::create_directories(images + "/Added");
    EXPECT_TRUE(PumpUntil([&] { return gtk_tree_model_iter_n_children(model, nullptr) == 201; }));
    Settle();
    ASSERT_TRUE(TopRowOf(model, opened, row));
    GtkTreePath* again = gtk_tree_model_get_path(model, &row);
    EXPECT_TRUE(gtk_tree_view_row_expanded(outline, again));
    gtk_tree_path_free(again);
    gtk_tree_path_free(path);

    EmptyFolder(images);
    OktLibraryWindowController::ToggleLibraryPanel();
    EXPECT_FALSE(panel.IsShown());
}



// A new last sub-topic with the text.
CktTopic* AddTopic(CktTopic* parent, const char16_t* text)
{
    CktTopic* topic = parent->AddSubTopic(nullptr);
    topic->GetTextProperty()->SetPlainText(CString(text));
    return topic;
}

// The topic and its sub-topics as "text(child,child)".
std::string TopicTree(CktTopic* topic)
{
    std::string text = CString(topic->GetTextProperty()->GetPlainText()).GetUTF8();
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    if (subTopics->IsEmpty())
        return text;
    text += "(";
    bool first = true;
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        text += (first ? "" : ",") + TopicTree(subTopics->GetNext(position));
        first = false;
    }
    return text + ")";
}

// Notes when a drag moves over the widget; the widget's own handler, which answers the drag,
// ends the signal's emission, so a hook at its start sees it.
class DragMotionWatch {
public:
    explicit DragMotionWatch(GtkWidget* widget) : m_widget(widget)
    {
        m_hook = g_signal_add_emission_hook(g_signal_lookup("drag-motion", GTK_TYPE_WIDGET), 0, &DragMotionWatch::Seen, this, nullptr);
    }
    ~DragMotionWatch() { g_signal_remove_emission_hook(g_signal_lookup("drag-motion", GTK_TYPE_WIDGET), m_hook); }
    DragMotionWatch(const DragMotionWatch&) = delete;
    DragMotionWatch& operator=(const DragMotionWatch&) = delete;
    std::atomic<bool> m_seen{false};
    // Runs inside the drag, on the first move over the widget.
    std::function<void()> m_firstSeen;

private:
    static gboolean Seen(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<DragMotionWatch*>(data);
        if (count > 0 && g_value_get_object(&values[0]) == watch->m_widget) {
            if (!watch->m_seen && watch->m_firstSeen)
                watch->m_firstSeen();
            watch->m_seen = true;
        }
        return TRUE;
    }
    GtkWidget* m_widget;
    gulong m_hook = 0;
};

// The picture of the drag under way: the image that GTK's drag icon window shows; null when
// the drag shows none of its own. Referenced for the caller.
GdkPixbuf* DragIconShown()
{
    GdkPixbuf* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP && gtk_widget_get_visible(GTK_WIDGET(window)) && child != nullptr
            && GTK_IS_IMAGE(child) && gtk_image_get_storage_type(GTK_IMAGE(child)) == GTK_IMAGE_PIXBUF)
            found = gtk_image_get_pixbuf(GTK_IMAGE(child));
    }
    g_list_free(windows);
    return found != nullptr ? GDK_PIXBUF(g_object_ref(found)) : nullptr;
}

// The screen as it is, without running the main loop (which a drag loop is running).
void ScreenshotNow(const std::string& name)
{
    const char* folder = std::getenv("TL_SCREENSHOTS");
    if (folder == nullptr)
        return;
    GdkWindow* root = gdk_get_default_root_window();
    if (GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root))) {
        gdk_pixbuf_save(picture, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
        g_object_unref(picture);
    }
}

// Where a point of a widget's window shows on the screen.
void ScreenPoint(GtkWidget* widget, double x, double y, int& screenX, int& screenY)
{
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &originX, &originY);
    screenX = originX + static_cast<int>(std::lround(x));
    screenY = originY + static_cast<int>(std::lround(y));
}

// Drags from library panels onto a new map: the drag runs the program's own drag loop, so the
// pointer is driven from a thread of its own.
class LibraryDragTest : public LibraryWindowTest {
protected:
    // A new map shown left of the panel, which stands at the right edge of the screen.
    void ShowNewMap()
    {
        OktMapDocument* document = m_controller->NewDocument();
        ASSERT_NE(nullptr, document);
        m_window = document->GetWindowController();
        m_window->ShowWindow();
        m_window->GetWindow()->SetFrame(0, 0, 520, 600);
        m_view = m_window->GetMapView();
        m_map = m_view->GetController();
        ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(m_view->GetCanvas()->GetDrawingArea()); }));
    }
    void TearDown() override
    {
        if (m_dragIcon != nullptr)
            g_object_unref(m_dragIcon);
        LibraryWindowTest::TearDown();
    }
    // The panel on the tab, showing the folder's files with their thumbnails read.
    OktLibraryControllerBase* ShowTab(int which, const CString& folder, size_t files = 1)
    {
        // The panel hears of the test's changes on disk first, while the main loop is idle: its
        // reload selects its first folder and reads the thumbnails again.
        Settle();
        OktLibraryWindowController::ShowLibrary(which);
        OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
        // Right of the map, wherever an earlier test left it.
        gtk_window_move(GTK_WINDOW(panel.GetWindow()), 540, 60);
        OktLibraryControllerBase* tab = panel.GetTab(which);
        if (tab == nullptr)
            return nullptr;
        tab->SelectFolder(folder);
        const auto shown = [&] {
            return gtk_widget_get_mapped(panel.GetWindow()) && tab->GetImagePaths().size() == files && tab->PendingThumbnails() == 0;
        };
        bool ready = PumpUntil(shown);
        Settle();
        ready = ready && PumpUntil(shown);
        return ready ? tab : nullptr;
    }
    // Drags the tab's first thumbnail onto the middle of the central topic; the release waits
    // until a move of the drag has reached the map. False when the map saw no move.
    bool DragFirstThumbnailOntoCentralTopic(OktLibraryControllerBase* tab, const std::function<bool()>& done)
    {
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        const CGRect cell = tab->GetMatrixView().GetMatrix().GetCellFrame(0);
        ScreenPoint(tab->GetMatrixView().GetCanvas()->GetDrawingArea(), cell.origin.x + cell.size.width / 2,
                    cell.origin.y + cell.size.height / 2, fromX, fromY);
        GtkWidget* area = m_view->GetCanvas()->GetDrawingArea();
        const TlRect topic = m_view->CanvasRectFromMap(m_map->GetObjectBounds(m_map->GetCentralTopic()));
        ScreenPoint(area, topic.x + topic.width / 2, topic.y + topic.height / 2, toX, toY);
        DragMotionWatch over(area);
        over.m_firstSeen = [this] {
            if (m_dragIcon == nullptr)
                m_dragIcon = DragIconShown();
            ScreenshotNow(m_dragScreenshot);
        };
        EXPECT_TRUE(ShellTest::DragFromThread(fromX, fromY, toX, toY, over.m_seen, done)) << "no input test extension";
        return over.m_seen;
    }
    void Undo()
    {
        ASSERT_TRUE(m_window->GetWindow()->ActivateAction("undo"));
        Settle();
    }

    OktMapWindowController* m_window = nullptr;
    // The drag's picture as it showed over the map, and the name of the screenshot taken then.
    GdkPixbuf* m_dragIcon = nullptr;
    std::string m_dragScreenshot = "library-drag-picture";
    OktMapView* m_view = nullptr;
    CktMacMapViewController* m_map = nullptr;
};

TEST_F(LibraryDragTest, APictureDraggedFromThePanelOntoATopicIsPlacedThereAndUndoRemovesIt)
{
    const std::string images = CktApplication::GetOptions()->GetImagesDirectory().GetUTF8();
    EmptyFolder(images);
    std::filesystem::create_directories(images + "/Animals");
    std::filesystem::copy_file(TestFixturesDir() + "/Images/AttributeBoxSample.png", images + "/Animals/cat.png");
    ShowNewMap();
    OktLibraryControllerBase* tab = ShowTab(OktLibraryWindowController::kImagesTab, CString((images + "/Animals").c_str()));
    ASSERT_NE(nullptr, tab);
    ASSERT_EQ(nullptr, m_map->GetCentralTopic()->FindImageProperty());
    // The drag carries the picture as the program's own image clip and the file it came from.
    std::vector<std::pair<std::string, std::vector<unsigned char>>> written;
    ASSERT_TRUE(tab->WriteCells(&tab->GetMatrixView().GetMatrix(), {0}, written));
    std::map<std::string, std::string> flavours;
    for (const auto& [target, data] : written)
        flavours[target] = std::string(data.begin(), data.end());
    EXPECT_EQ(1u, flavours.count("ThoughtLoomInternal/2005"));
    EXPECT_NE(std::string::npos, flavours["text/uri-list"].find("/Animals/cat.png")) << flavours["text/uri-list"];

    const auto hasPicture = [&] {
        CktImageProperty* image = m_map->GetCentralTopic()->FindImageProperty();
        return image != nullptr && image->GetImage() != nullptr;
    };
    EXPECT_TRUE(DragFirstThumbnailOntoCentralTopic(tab, hasPicture));
    ASSERT_TRUE(hasPicture()) << "the dropped picture on the central topic";
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-picture-dropped");
    Undo();
    EXPECT_FALSE(hasPicture()) << "one undo step takes the picture away";
    OktLibraryWindowController::ToggleLibraryPanel();
}

// The grid's drag picture in a real drag: the pointer carries the pressed thumbnail dimmed and,
// with two thumbnails selected, a badge counting two; the drop places the first picture. (The
// panel's tabs select one thumbnail at a time; the test selects two in the grid itself.)
TEST_F(LibraryDragTest, TwoPicturesDraggedShowTheDimmedThumbnailWithACountBadge)
{
    const std::string images = CktApplication::GetOptions()->GetImagesDirectory().GetUTF8();
    EmptyFolder(images);
    std::filesystem::create_directories(images + "/Animals");
    for (const char* name : {"cat.png", "dog.png"})
        std::filesystem::copy_file(TestFixturesDir() + "/Images/AttributeBoxSample.png", images + "/Animals/" + name);
    ShowNewMap();
    OktLibraryControllerBase* tab = ShowTab(OktLibraryWindowController::kImagesTab, CString((images + "/Animals").c_str()), 2);
    ASSERT_NE(nullptr, tab);
    ThumbnailMatrix& matrix = tab->GetMatrixView().GetMatrix();
    matrix.SelectCells({0, 1});
    m_dragScreenshot = "library-drag-two-pictures";
    ASSERT_EQ(2u, matrix.SelectedCellIndexes().size());

    const auto hasPicture = [&] {
        CktImageProperty* image = m_map->GetCentralTopic()->FindImageProperty();
        return image != nullptr && image->GetImage() != nullptr;
    };
    EXPECT_TRUE(DragFirstThumbnailOntoCentralTopic(tab, hasPicture));
    EXPECT_TRUE(hasPicture()) << "the first picture dropped on the central topic";
    ASSERT_NE(nullptr, m_dragIcon) << "the drag shows a picture of its own";
    const CGRect frame = matrix.GetCell(0).ImageRectForBounds(matrix.GetCellFrame(0));
    const int width = gdk_pixbuf_get_width(m_dragIcon), height = gdk_pixbuf_get_height(m_dragIcon);
    EXPECT_EQ(std::lround(frame.size.width - 4), width);
    EXPECT_EQ(std::lround(frame.size.height - 4), height);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(m_dragIcon));
    ASSERT_EQ(4, gdk_pixbuf_get_n_channels(m_dragIcon));
    // Away from the badge corner nothing is more opaque than 0.6; in it, a red badge. The whole
    // shows the picture the grid draws for two thumbnails dragged by the first.
    const ThumbnailDragPicture expected =
        ThumbnailDragImage::WithBadge(ThumbnailDragImage::MakeDimmed(matrix.GetCell(0).GetImage().get(), frame.size), 2);
    ASSERT_NE(nullptr, expected);
    int mostOpaque = 0, red = 0, differing = 0;
    const guchar* pixels = gdk_pixbuf_read_pixels(m_dragIcon);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* p = pixels + y * gdk_pixbuf_get_rowstride(m_dragIcon) + x * 4;
            if (x < width - 5 - 50 || y < height - 5 - 20)
                mostOpaque = std::max(mostOpaque, static_cast<int>(p[3]));
            else if (p[3] == 255 && p[0] > 180 && p[1] < 100 && p[2] < 100)
                ++red;
            const uint32_t argb = ThumbnailDragImage::PixelAt(expected, x, y);
            const int alpha = static_cast<int>(argb >> 24);
            bool same = std::abs(alpha - p[3]) <= 1;
            for (int channel = 0; channel < 3 && same && alpha > 8; ++channel) {
                const int premultiplied = static_cast<int>((argb >> (16 - 8 * channel)) & 0xFF);
                same = std::abs(premultiplied * 255 / alpha - p[channel]) <= 4;
            }
            differing += same ? 0 : 1;
        }
    }
    EXPECT_NEAR(153, mostOpaque, 1);
    EXPECT_GT(red, 100);
    EXPECT_EQ(0, differing);
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-two-pictures-dropped");
    OktLibraryWindowController::ToggleLibraryPanel();
}

// The map window's action for adding an image from the library shows the panel on the images tab.
TEST_F(LibraryDragTest, AddingAnImageFromTheLibraryShowsTheImagesTab)
{
    ShowNewMap();
    OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
    panel.SetSelectedView(OktLibraryWindowController::kBackgroundsTab);
    if (panel.IsShown())
        OktLibraryWindowController::ToggleLibraryPanel();
    ASSERT_TRUE(PumpUntil([&] { return m_window->GetWindow()->IsActionEnabled("addImageFromLibrary"); }));
    ASSERT_TRUE(m_window->GetWindow()->ActivateAction("addImageFromLibrary"));
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(OktLibraryWindowController::kImagesTab, panel.GetSelectedView());
    OktLibraryWindowController::ToggleLibraryPanel();
}

// The map part's branch lands under the topic it is dropped on, as one undo step.
TEST_F(LibraryDragTest, AMapPartDraggedOntoATopicBecomesItsBranch)
{
    const std::string parts = CktApplication::GetOptions()->GetMapPartsDirectory().GetUTF8();
    EmptyFolder(parts);
    {
        OktMapDocument* source = m_controller->NewDocument();
        ASSERT_NE(nullptr, source);
        CktDocument* part = source->GetInternalDocument();
        CktTopic* branch = AddTopic(part->GetCentralTopic(), u"Review");
        AddTopic(branch, u"Done");
        AddTopic(branch, u"Next");
        part->GetDocumentGroupProperty()->GetPreviewOptionsProperty()->m_includeDocumentPreview.SetValue(true);
        std::filesystem::create_directories(parts);
        CktStoreDocumentCommand store(part, CString((parts + "/Review.tlmp").c_str()), false, false, false);
        CktCommand::ProcessInDocument(&store);
        ASSERT_TRUE(store.GetResult());
        m_controller->CloseDocument(source, false);
    }
    ShowNewMap();
    OktLibraryControllerBase* tab = ShowTab(OktLibraryWindowController::kMapPartsTab, CString());
    ASSERT_NE(nullptr, tab);
    const std::string before = TopicTree(m_map->GetCentralTopic());

    EXPECT_TRUE(DragFirstThumbnailOntoCentralTopic(tab, [&] { return TopicTree(m_map->GetCentralTopic()) != before; }));
    // The branch becomes the last sub-topic.
    const bool hadSubTopics = before.back() == ')';
    EXPECT_EQ(hadSubTopics ? before.substr(0, before.size() - 1) + ",Review(Done,Next))" : before + "(Review(Done,Next))",
              TopicTree(m_map->GetCentralTopic()));
    Undo();
    EXPECT_EQ(before, TopicTree(m_map->GetCentralTopic())) << "one undo step takes the branch away";
    OktLibraryWindowController::ToggleLibraryPanel();
}

// The panel's place, tab and visibility go into the user defaults and come back from them;
// the menu item says what choosing it would do.
// The panel first opens within a 1000-point work area, whatever the inspector above it takes.
TEST(LibraryPanelPlacement, TheFirstFrameKeepsWithinTheWorkArea)
{
    const TlRect area{0, 0, 1280, 1000};
    struct Case {
        int inspectorHeight;
        TlRect expected;
    };
    const Case cases[] = {
        {0, {816, 8, 460, 520}},     // no inspector: at the top
        {300, {816, 308, 460, 520}}, // room below the inspector
        {700, {816, 708, 460, 288}}, // shortened to the room left
        {900, {816, 480, 460, 520}}, // too little room: moved up into the area
    };
    for (const Case& c : cases) {
        const TlRect frame = OktLibraryWindowController::InitialFrame(area, 460, 520, c.inspectorHeight);
        EXPECT_EQ(c.expected.x, frame.x) << c.inspectorHeight;
        EXPECT_EQ(c.expected.y, frame.y) << c.inspectorHeight;
        EXPECT_EQ(c.expected.width, frame.width) << c.inspectorHeight;
        EXPECT_EQ(c.expected.height, frame.height) << c.inspectorHeight;
        EXPECT_LE(frame.y + frame.height, area.y + area.height) << c.inspectorHeight;
    }
}

TEST_F(LibraryWindowTest, ThePanelKeepsItsPlaceTabAndVisibilityInTheUserDefaults)
{
    OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
    if (panel.IsShown())
        OktLibraryWindowController::ToggleLibraryPanel();
    EXPECT_EQ("Show _Library", OktLibraryWindowController::MenuTitle());
    const auto set = [](const char* key, CFPropertyListRef value) {
        CFPreferencesSetAppValue(CString(key).GetNativeString(), value, kCFPreferencesCurrentApplication);
    };
    const int32_t backgrounds = OktLibraryWindowController::kBackgroundsTab;
    CFNumberRef section = CFNumberCreate(kCFNumberSInt32Type, &backgrounds);
    set(OktLibraryWindowController::kSectionKey, section);
    CFRelease(section);
    set(OktLibraryWindowController::kShowLibraryKey, kCFBooleanTrue);
    set(OktLibraryWindowController::kPositionKey, CString("{{40, 50}, {400, 450}}").GetNativeString());
    panel.ApplyPreferences();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(OktLibraryWindowController::kBackgroundsTab, panel.GetSelectedView());
    EXPECT_EQ("Hide _Library", OktLibraryWindowController::MenuTitle());
    int x = 0, y = 0;
    ASSERT_TRUE(PumpUntil([&] {
        gtk_window_get_position(GTK_WINDOW(panel.GetWindow()), &x, &y);
        return gtk_widget_get_mapped(panel.GetWindow()) && x == 40 && y == 50;
    })) << x << ", " << y;

    // Another tab and place are stored as they are.
    panel.SetSelectedView(OktLibraryWindowController::kMapPartsTab);
    gtk_window_move(GTK_WINDOW(panel.GetWindow()), 60, 70);
    ASSERT_TRUE(PumpUntil([&] {
        gtk_window_get_position(GTK_WINDOW(panel.GetWindow()), &x, &y);
        return x == 60 && y == 70;
    }));
    panel.UpdatePreferences();
    const auto copy = [](const char* key) { return CFPreferencesCopyAppValue(CString(key).GetNativeString(), kCFPreferencesCurrentApplication); };
    CFPropertyListRef stored = copy(OktLibraryWindowController::kSectionKey);
    ASSERT_NE(nullptr, stored);
    int32_t tab = -1;
    ASSERT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(stored), kCFNumberSInt32Type, &tab));
    CFRelease(stored);
    EXPECT_EQ(OktLibraryWindowController::kMapPartsTab, tab);
    stored = copy(OktLibraryWindowController::kPositionKey);
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(0u, CString(static_cast<CFStringRef>(stored)).GetUTF8().find("{{60, 70}")) << CString(static_cast<CFStringRef>(stored)).GetUTF8();
    CFRelease(stored);
    stored = copy(OktLibraryWindowController::kShowLibraryKey);
    ASSERT_NE(nullptr, stored);
    EXPECT_TRUE(CFBooleanGetValue(static_cast<CFBooleanRef>(stored)));
    CFRelease(stored);

    // A panel stored hidden is hidden again.
    set(OktLibraryWindowController::kShowLibraryKey, kCFBooleanFalse);
    panel.ApplyPreferences();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ("Show _Library", OktLibraryWindowController::MenuTitle());
    EXPECT_EQ(OktLibraryWindowController::kMapPartsTab, panel.GetSelectedView());
    for (const char* key : {OktLibraryWindowController::kSectionKey, OktLibraryWindowController::kShowLibraryKey,
                            OktLibraryWindowController::kPositionKey})
        set(key, nullptr);
}
}  // namespace LibraryWindowTests

namespace LibraryWindowTests {
// The stock library's maps show their own texts: no version line on the central topic of a
// map made from them or of their pictures, and the map part holds a whole branch.
// Stored panel state waits for the first map in front: nothing shows before it, and then the
// panel shows on the stored tab.
TEST_F(LibraryWindowTest, ThePanelStateWaitsForTheFirstMapInFront)
{
    OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
    if (panel.IsShown())
        OktLibraryWindowController::ToggleLibraryPanel();
    panel.SetSelectedView(OktLibraryWindowController::kImagesTab);
    OktInspectorController& inspector = OktInspectorController::Shared();
    inspector.SetMainDocument(nullptr);
    const auto set = [](const char* key, CFPropertyListRef value) {
        CFPreferencesSetAppValue(CString(key).GetNativeString(), value, kCFPreferencesCurrentApplication);
    };
    const int32_t backgrounds = OktLibraryWindowController::kBackgroundsTab;
    CFNumberRef section = CFNumberCreate(kCFNumberSInt32Type, &backgrounds);
    set(OktLibraryWindowController::kSectionKey, section);
    CFRelease(section);
    set(OktLibraryWindowController::kShowLibraryKey, kCFBooleanTrue);

    panel.ApplyPreferencesWhenDocument();
    Settle();
    EXPECT_FALSE(panel.IsShown()) << "no map in front yet";
    EXPECT_EQ(OktLibraryWindowController::kImagesTab, panel.GetSelectedView());
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    OktApplicationDelegate::WindowDidBecomeMain(document);
    EXPECT_TRUE(PumpUntil([&] { return panel.IsShown(); }));
    EXPECT_EQ(OktLibraryWindowController::kBackgroundsTab, panel.GetSelectedView());

    // With a map in front the state applies at once.
    set(OktLibraryWindowController::kShowLibraryKey, kCFBooleanFalse);
    panel.ApplyPreferencesWhenDocument();
    EXPECT_FALSE(panel.IsShown());
    inspector.SetMainDocument(nullptr);
    for (const char* key : {OktLibraryWindowController::kSectionKey, OktLibraryWindowController::kShowLibraryKey})
        set(key, nullptr);
}

// The library's items of the application menu: the panel item and New from Template are always
// enabled, Use Style once a map is open; the panel item shows the panel and hides it again.
TEST_F(LibraryWindowTest, TheLibraryMenuItemsAreEnabledAndThePanelItemShowsAndHidesThePanel)
{
    OktDocumentController* controller = ApplicationWithoutMaps();
    ASSERT_NE(nullptr, controller);
    TlApplication& application = OktApplicationDelegate::GetApplication();
    OktApplicationDelegate::ValidateApplicationActions();
    EXPECT_TRUE(application.IsActionEnabled("image-library"));
    EXPECT_TRUE(application.IsActionEnabled("new-from-template"));
    EXPECT_FALSE(application.IsActionEnabled("use-style"));
    OktMapDocument* map = controller->NewDocument();
    ASSERT_NE(nullptr, map);
    Settle();
    OktApplicationDelegate::ValidateApplicationActions();
    EXPECT_TRUE(application.IsActionEnabled("use-style"));

    OktLibraryWindowController& panel = OktLibraryWindowController::SharedLibraryWindowController();
    const bool shown = panel.IsShown();
    // The item's action, as the menu runs it (the test's application is not registered).
    GAction* item = g_action_map_lookup_action(G_ACTION_MAP(application.GetGtkApplication()), "image-library");
    ASSERT_NE(nullptr, item);
    g_action_activate(item, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return panel.IsShown() != shown; }));
    EXPECT_EQ(panel.IsShown() ? "Hide _Library" : "Show _Library", OktLibraryWindowController::MenuTitle());
    g_action_activate(item, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return panel.IsShown() == shown; }));
    EXPECT_EQ(panel.IsShown() ? "Hide _Library" : "Show _Library", OktLibraryWindowController::MenuTitle());
    EXPECT_TRUE(controller->CloseDocument(map));
}

// Sixty labelled thumbnails that cannot be dragged out.
struct LabelledThumbnails : ThumbnailMatrixDataSource {
    int NumberOfCells(ThumbnailMatrix*) override { return 60; }
    ThumbnailImage ImageForCell(ThumbnailMatrix*, ImagePreviewCell& cell, int index) override
    {
        cell.SetLabel(CString(std::to_string(index).c_str()));
        return nullptr;
    }
};

// The grid shows the thumbnails with their labels in cells of 120 x 90.
void ShowLabels(ThumbnailMatrixView& view, ThumbnailMatrixDataSource& thumbnails)
{
    ImagePreviewCell prototype;
    prototype.SetShowsLabel(true);
    view.GetMatrix().SetPrototype(prototype);
    view.GetMatrix().SetDataSource(&thumbnails);
    view.GetMatrix().SetCellSize(CGSize{120, 90});
}

// A rubber band dragged below a grid and held there still keeps scrolling the grid and
// stretching the band; the release stops both.
TEST(ThumbnailGridWindowTest, ARubberBandHeldBelowTheGridKeepsScrolling)
{
    LabelledThumbnails thumbnails;
    ThumbnailMatrixView view;
    ShowLabels(view, thumbnails);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // Two columns in a view about 285 points wide: its middle lies in the gap between them.
    gtk_widget_set_size_request(view.GetWidget(), 300, 200);
    // Below the second column, so that the band covers its thumbnails.
    GtkWidget* below = gtk_label_new("below");
    gtk_widget_set_size_request(below, 100, 120);
    gtk_widget_set_halign(below, GTK_ALIGN_END);
    gtk_box_pack_start(GTK_BOX(box), view.GetWidget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), below, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_window_move(GTK_WINDOW(window), 20, 20);
    gtk_widget_show_all(window);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(view.GetCanvas()->GetDrawingArea()); }));
    view.ReloadData();
    Settle();
    ASSERT_EQ(2, view.GetMatrix().GetColumns());
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(view.GetWidget()));
    double before = 0.0, after = 0.0;
    size_t selectedBefore = 0, selectedAfter = 0;
    EXPECT_TRUE(ShellTest::DragWithPointer(view.GetWidget(), below, [&] {
        // The pointer stays where it is: only the timer can move the grid now.
        before = gtk_adjustment_get_value(vertical);
        selectedBefore = view.GetMatrix().SelectedCellIndexes().size();
        WaitUntil([&] {
            return gtk_adjustment_get_value(vertical) > before + 20 && view.GetMatrix().SelectedCellIndexes().size() > selectedBefore;
        });
        after = gtk_adjustment_get_value(vertical);
        selectedAfter = view.GetMatrix().SelectedCellIndexes().size();
    })) << "no input test extension";
    EXPECT_GT(after, before + 20);
    EXPECT_GT(selectedAfter, selectedBefore);
    EXPECT_FALSE(view.GetMatrix().IsAutoscrolling());
    const double released = gtk_adjustment_get_value(vertical);
    // Longer than the scrolling's ticks.
    ShellTest::RunFor(300);
    EXPECT_EQ(released, gtk_adjustment_get_value(vertical)) << "the release stops the scrolling";
    gtk_widget_destroy(window);
    Settle();
}

// Labelled thumbnails that copy as their label's text.
struct CopiedThumbnails : LabelledThumbnails {
    bool CanWriteCells() override { return true; }
    bool WriteCells(ThumbnailMatrix* matrix, const std::vector<int>& indexes,
                    std::vector<std::pair<std::string, std::vector<unsigned char>>>& items) override
    {
        const std::string label = matrix->GetCell(indexes.front()).GetLabel().GetUTF8();
        items.emplace_back("text/plain;charset=utf-8", std::vector<unsigned char>(label.begin(), label.end()));
        return true;
    }
};

// An Alt-click on a thumbnail's label edits it in place: Return keeps the text typed, Escape the
// label as it was; a click without Alt only selects. Ctrl+C copies the selected thumbnail as
// the grid's data source writes it.
TEST(ThumbnailGridWindowTest, AnAltClickOnALabelEditsItAndCtrlCCopiesTheThumbnail)
{
    CopiedThumbnails thumbnails;
    ThumbnailMatrixView view;
    ShowLabels(view, thumbnails);
    gtk_widget_set_size_request(view.GetWidget(), 300, 200);
    GtkWidget* window = ShellTest::NewWindowWith({view.GetWidget()});
    GtkWidget* area = view.GetCanvas()->GetDrawingArea();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(area); }));
    view.ReloadData();
    Settle();
    const CGRect label = view.GetMatrix().LabelEditRect(1);
    const int x = static_cast<int>(label.origin.x + label.size.width / 2);
    const int y = static_cast<int>(label.origin.y + label.size.height / 2);
    ASSERT_TRUE(ShellTest::ClickWithPointerAt(area, x, y, false)) << "no input test extension";
    EXPECT_EQ(nullptr, view.GetLabelEditor());
    EXPECT_TRUE(view.GetMatrix().IsSelected(1));

    const auto edit = [&](const char* typed, const char* key) {
        ASSERT_TRUE(ShellTest::ClickWithPointerAt(area, x, y, true));
        ASSERT_TRUE(WaitUntil([&] { return view.GetLabelEditor() != nullptr && gtk_widget_is_focus(view.GetLabelEditor()); }))
            << (view.GetLabelEditor() == nullptr ? "no field" : "the field has no focus");
        gtk_entry_set_text(GTK_ENTRY(view.GetLabelEditor()), typed);
        ASSERT_TRUE(ShellTest::PressWithKeyboard(window, key));
        EXPECT_TRUE(WaitUntil([&] { return view.GetLabelEditor() == nullptr; }));
    };
    edit("Harbour", "Return");
    EXPECT_EQ("Harbour", view.GetMatrix().GetCell(1).GetLabel().GetUTF8());
    edit("Dropped", "Escape");
    EXPECT_EQ("Harbour", view.GetMatrix().GetCell(1).GetLabel().GetUTF8());

    ASSERT_TRUE(WaitUntil([&] { return gtk_widget_is_focus(area); }));
    ASSERT_TRUE(ShellTest::PressWithKeyboard(window, "<Primary>c"));
    GtkSelectionData* copied =
        gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gdk_atom_intern("text/plain;charset=utf-8", FALSE));
    ASSERT_NE(nullptr, copied);
    const guchar* bytes = gtk_selection_data_get_data(copied);
    EXPECT_EQ("Harbour", std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(gtk_selection_data_get_length(copied))));
    gtk_selection_data_free(copied);
    gtk_widget_destroy(window);
    Settle();
}

TEST(StockLibraryTest, StockMapsHideTheVersionLineAndCarryTheirPictures)
{
    const std::string root = std::string(TestSourceDir()) + "/Resources/Setup/Localized/";
    for (const char* name : {"Templates/Blank Map.tlat", "Templates/Brainstorm.tlat", "Templates/Project Plan.tlat",
                             "Styles/Default Style.tlas", "Styles/Left Tree.tlas", "Map Parts/Weekly Review.tlmp"}) {
        SCOPED_TRACE(name);
        const CString path((root + name).c_str());
        CktAutoDocument stock(path, false, false, false, false, false, nullptr, true);
        CktDocument* document = stock.GetDocument();
        ASSERT_NE(nullptr, document);
        EXPECT_TRUE(document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideMapVersionNumber.GetValue());
        EXPECT_NE(nullptr, std::unique_ptr<CktGraphicsImage>(CktImageAdditions::ImageFromDocumentPreview(path)));
        if (std::string(name).find("Map Parts") == 0) {
            CktTopic* branch = document->GetCentralTopic()->GetSubTopicsToRead()->GetHead();
            EXPECT_EQ("Weekly Review(Done,Next,Blocked)", TopicTree(branch));
        }
    }
    // The sample map styles are drawn on.
    CktStyleAutoDocument sample;
    ASSERT_NE(nullptr, sample.GetDocument());
    EXPECT_TRUE(sample.GetDocument()->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideMapVersionNumber.GetValue());
}

}  // namespace LibraryWindowTests
