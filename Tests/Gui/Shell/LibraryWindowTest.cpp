// The library in real windows: the new-map chooser lists the templates of the library by their
// preview pictures and starts a map from the one clicked; the style sheet gives a map another
// style; the library panel shows the pictures of the chosen folder and follows the disk.
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentStorage.h"
#include "CktStoreDocumentCommand.h"
#include "CktMap.h"
#include "CktPreviewOptionsProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "LibraryActions.h"
#include "NewMapTemplateWindowController.h"
#include "OktDocumentController.h"
#include "OktLibraryControllers.h"
#include "OktLibraryWindowController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "ShellTestSupport.h"
#include "TestFixtures.h"
#include "UseStyleTemplateSheetController.h"

#include <AppKit/TlCanvas.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace LibraryWindowTests {

using ShellTest::Pump;

bool PumpUntil(const std::function<bool()>& done, int tries = 400)
{
    for (int i = 0; i < tries && !done(); ++i)
        Pump(10);
    return done();
}

class LibraryWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        Pump(10);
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

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(LibraryWindowTest, NewMapFromTheTemplateClickedInTheChooser)
{
    const std::string folder = TemplateWindowControllerBase::TemplatesFolder().GetUTF8();
    std::filesystem::remove_all(folder);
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
            EXPECT_NE(nullptr, matrix.GetCell(0).GetImage()) << "the stored preview picture";
            ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-template-chooser");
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

TEST_F(LibraryWindowTest, TheStyleSheetGivesTheMapTheChosenStyle)
{
    const std::string styles = TemplateWindowControllerBase::StylesFolder().GetUTF8();
    std::filesystem::remove_all(styles);
    std::filesystem::create_directories(styles);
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
    Pump(20);
    LibraryActions::UseStyle(window);
    GtkWidget* sheet = ShellTest::ShownDialog();
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(sheet); }));
    Pump(50);
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-style-sheet");
    GtkWidget* choose = gtk_dialog_get_widget_for_response(GTK_DIALOG(sheet), 101);
    ASSERT_NE(nullptr, choose);
    EXPECT_TRUE(ShellTest::ClickWithPointer(choose));
    EXPECT_TRUE(PumpUntil([&] {
        return document->GetInternalDocument()->GetMap()->GetStyleGroupProperty()->GetStructureProperty()
                   ->m_structureGrowthDirection.GetValue() == kStructureGrowthDirectionLeft;
    }));
}

TEST_F(LibraryWindowTest, ThePanelShowsThePicturesOfTheFolderAndFollowsTheDisk)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    const std::string images = options->GetImagesDirectory().GetUTF8();
    std::filesystem::remove_all(images);
    std::filesystem::create_directories(images + "/Animals");
    std::filesystem::create_directories(images + "/Plants");
    const std::string picture = TestFixturesDir() + "/Images/AttributeBoxSample.png";
    for (const char* name : {"cat.png", "dog.png", "notes.txt"})
        std::filesystem::copy_file(picture, images + "/Animals/" + name);
    std::filesystem::copy_file(picture, images + "/loose.png");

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
    Pump(50);
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "library-panel-images");

    // A picture added on disk appears without anything done.
    std::filesystem::copy_file(picture, images + "/Animals/emu.png");
    EXPECT_TRUE(PumpUntil([&] { return tab->GetImagePaths().size() == 3; }));

    // Another tab and back keeps the folder.
    panel.SetSelectedView(OktLibraryWindowController::kMapPartsTab);
    Pump(20);
    panel.SetSelectedView(OktLibraryWindowController::kImagesTab);
    EXPECT_EQ(3u, tab->GetImagePaths().size());
    OktLibraryWindowController::ToggleLibraryPanel();
    EXPECT_FALSE(panel.IsShown());
}

}  // namespace LibraryWindowTests
