// The picture dialogs of the insert- and save-picture commands without their file choosers: the
// picture types offered, the type a typed name chooses, the folder remembered; and a file error of
// the save command, run from the window's menu action, told to the user while the window goes on.
#include "ApplicationTestSupport.h"
#include "CktApplication.h"
#include "CktCommandProcessor.h"
#include "CktDialogData.h"
#include "CktDocument.h"
#include "CktImageProperty.h"
#include "CktMacApplication.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktDocumentController.h"
#include "OktExceptionDialogController.h"
#include "OktInsertImageDialogController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktSaveImageDialogController.h"
#include "ShellTestSupport.h"

#include <AppKit/TlWindow.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace PictureDialogsTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

bool Has(const std::vector<std::string>& list, const char* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(PictureTypesTest, TheOpenDialogOffersEveryReadableTypeAndTheSaveDialogTheWritableOnes)
{
    const std::vector<std::string> extensions = OktInsertImageDialogController::ImageFileExtensions();
    for (const char* extension : {"png", "jpg", "jpeg", "tif", "tiff", "gif", "bmp", "ico", "pdf"})
        EXPECT_TRUE(Has(extensions, extension)) << extension;
    EXPECT_FALSE(Has(extensions, "svg")) << "the dialog offers the types it declares, and SVG is not one";
    // Vectors compare element by element, so this fixes the order of the extensions as well as
    // their number. With jpeg first, a dialog preset to public.jpeg proposes Picture.jpeg in the
    // save test below.
    EXPECT_EQ((std::vector<std::string>{"jpeg", "jpe", "jpg"}), OktInsertImageDialogController::FileExtensionsFromType("public.jpeg"));
    // A type outside the declared ones gives an empty list.
    EXPECT_TRUE(OktInsertImageDialogController::FileExtensionsFromType("public.heic").empty());

    std::vector<std::string> types;
    for (const CktSaveImageFormats::Format& format : OktSaveImageDialogController::GetFormats().GetFormats())
        types.push_back(format.type.GetUTF8());
    // The order counts here: the dialog passes its chosen format as an index into this list, so 0
    // is PNG, 1 is JPEG and 2 is TIFF. The cases of the save test below rest on these positions.
    EXPECT_EQ((std::vector<std::string>{"public.png", "public.jpeg", "public.tiff", "com.microsoft.bmp", "com.microsoft.ico"}), types);
    const std::vector<std::string> names = OktSaveImageDialogController::GetFormatNames();
    // Names and types run parallel, one name for each format, and front() is read only once the
    // sizes agree.
    ASSERT_EQ(types.size(), names.size());
    EXPECT_EQ("PNG", names.front());
}

class PictureDialogsTest : public ::testing::Test {
protected:
    struct Shown {
        std::string folder;
        std::string name;
        size_t selected;
    };
    // These are static because the lambda put into s_run captures nothing. They keep their values
    // from one test to the next, as SetUp does not reset them.
    static inline Shown s_shown;
    static inline std::string s_answer;
    static inline size_t s_answerFormat = 0;

    void SetUp() override
    {
        // The hook is a static of the controller and outlives the test, so the former one is kept
        // for TearDown to put back.
        m_run = OktSaveImageDialogController::s_run;
        OktSaveImageDialogController::s_run = [](const std::string& folder, const std::string& name, size_t& selected) {
            // The index goes in and out through the same reference: the preset has to be recorded
            // before the next line overwrites it with the answer.
            s_shown = {folder, name, selected};
            selected = s_answerFormat;
            return s_answer;
        };
        // The remembered folder is also static. Without clearing it, the first dialog of a test
        // would start in the folder of an earlier test.
        OktSaveImageDialogController::s_lastDirectory.clear();
        m_folder = ThoughtLoomTest::MakeTestFolder("PictureDialogs");
    }
    void TearDown() override
    {
        OktSaveImageDialogController::s_run = m_run;
        OktSaveImageDialogController::s_lastDirectory.clear();
    }

    decltype(OktSaveImageDialogController::s_run) m_run = nullptr;
    std::string m_folder;
};

TEST_F(PictureDialogsTest, TheSaveDialogStartsFromTheCommandsTypeAndTheTypedExtensionChoosesTheFormat)
{
    // The typed extension outranks the format picked in the list, and its case does not matter:
    // a.PNG with index 1 (JPEG) picked still gives public.png. A preset that cannot be written,
    // such as PDF, falls back to index 0 and Picture.png. A typed extension of no writable type,
    // such as .gif, ends as a cancel, just like an empty answer.
    const struct {
        const char* preset;
        size_t startsWith;
        const char* startName;
        const char* typed;
        size_t chosenFormat;
        const char* type;  // null: cancelled
    } cases[] = {
        {"public.jpeg", 1, "Picture.jpeg", "a.jpg", 1, "public.jpeg"},
        {"public.jpeg", 1, "Picture.jpeg", "a.PNG", 1, "public.png"},
        {"public.tiff", 2, "Picture.tiff", "a.Tif", 0, "public.tiff"},
        {"com.adobe.pdf", 0, "Picture.png", "a.bmp", 0, "com.microsoft.bmp"},
        {"public.png", 0, "Picture.png", "a.gif", 0, nullptr},
        {"public.png", 0, "Picture.png", "", 0, nullptr},
    };
    for (const auto& c : cases) {
        // The empty name has to stay empty, since it means cancel; joined to the folder it would
        // become a path.
        s_answer = c.typed[0] != '\0' ? m_folder + "/" + c.typed : "";
        s_answerFormat = c.chosenFormat;
        OktSaveImageDialogController controller;
        CktDialogData data;
        data.m_fileType = CString(c.preset);
        // UpdateData with false hands the command's data to the controller, so it comes before
        // DoModal; with true it writes the choice back, and comes after it.
        controller.UpdateData(data, false);
        const int32_t result = controller.DoModal();
        EXPECT_EQ(c.startsWith, s_shown.selected) << c.typed;
        EXPECT_EQ(c.startName, s_shown.name) << c.typed;
        EXPECT_EQ(c.type != nullptr ? CktDialogController::kResultOk : CktDialogController::kResultCancel, result) << c.typed;
        // A cancelled case has no choice to read back, and its null type must not reach the string
        // comparison below.
        if (c.type == nullptr)
            continue;
        controller.UpdateData(data, true);
        EXPECT_EQ(s_answer, data.m_fileName.GetUTF8());
        EXPECT_EQ(c.type, data.m_fileType.GetUTF8()) << c.typed;
    }
}

TEST_F(PictureDialogsTest, TheNextSaveDialogStartsInTheFolderOfTheLastSavedPicture)
{
    // Returns the folder in which this dialog opened, not the one it saved to. The effect of a
    // save therefore shows only in the result of the next call.
    const auto save = [](const std::string& path) {
        s_answer = path;
        s_answerFormat = 0;
        OktSaveImageDialogController controller;
        CktDialogData data;
        controller.UpdateData(data, false);
        const int32_t result = controller.DoModal();
        if (result == CktDialogController::kResultOk)
            controller.UpdateData(data, true);
        return s_shown.folder;
    };
    EXPECT_EQ("", save(m_folder + "/one.png"));
    EXPECT_EQ(m_folder, save(m_folder + "/no/such/folder/two.png"));
    // A folder that does not exist is not remembered.
    EXPECT_EQ(m_folder, save(m_folder + "/three.png"));
    // A cancelled dialog changes nothing.
    EXPECT_EQ(m_folder, save(""));
}

TEST(PictureOpenDialogTest, TheChosenFileIsTheCommandsAndCancelAnswersTwo)
{
    const auto run = OktInsertImageDialogController::s_run;
    static std::vector<std::string> offered;
    static std::vector<std::string> answer;
    OktInsertImageDialogController::s_run = [](const std::vector<std::string>& extensions) {
        offered = extensions;
        return answer;
    };
    OktInsertImageDialogController controller;
    CktDialogData data;
    answer = {"/pictures/a.png"};
    EXPECT_EQ(CktDialogController::kResultOk, controller.DoModal());
    EXPECT_EQ(OktInsertImageDialogController::ImageFileExtensions(), offered);
    controller.UpdateData(data, true);
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_EQ(1u, data.m_fileNames.size());
    EXPECT_EQ("/pictures/a.png", data.m_fileNames.front().GetUTF8());
    // An empty list from the hook stands for a cancelled chooser.
    answer.clear();
    EXPECT_EQ(CktDialogController::kResultCancel, controller.DoModal());
    OktInsertImageDialogController::s_run = run;
}

// The save command runs from the window's action; the folder chosen does not exist, so its file
// exception reaches the action, which tells the user of it instead of ending the program.
TEST_F(PictureDialogsTest, AFileErrorOfASaveFromTheMenuIsToldAndTheWindowGoesOn)
{
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = controller->OpenPath(ShellTest::CopyFixture("EditModes.tlap", "PictureDialogs"));
    ASSERT_NE(nullptr, document);
    Settle();
    // The application is given only the address of this local object, so the pointer is set back
    // to null at the end, before host goes out of scope.
    CktMacApplication host(controller.get());
    CktApplication::Instance()->SetHostApplication(&host);
    CktDialogController::RegisterFactory(CString(u"OktSaveImageDialogController"), &OktSaveImageDialogController::Create);
    static std::vector<std::string> errors;
    errors.clear();
    const auto shown = OktExceptionDialogController::s_run;
    // Records the message instead of opening a dialog that would wait for a click. Caption and
    // description are joined with a colon, which gives the "File error: " looked for below.
    OktExceptionDialogController::s_run = [](OktExceptionDialogController* dialog) {
        errors.push_back(dialog->GetCaption() + ": " + dialog->GetDescription());
        return 1;
    };

    // The topic with a picture, its picture selected.
    CktMacMapViewController* view = document->GetWindowController()->GetMapView()->GetController();
    CktTopic* withPicture = nullptr;
    CktTopicCollection* topics = document->GetInternalDocument()->GetCentralTopic()->GetSubTopics();
    // GetNext returns the topic at the position and moves the position on, so the loop header has
    // no step of its own. There is no break: of several topics with a picture, the last one is
    // used.
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        if (topic->FindImageProperty() != nullptr && topic->FindImageProperty()->GetImage() != nullptr)
            withPicture = topic;
    }
    ASSERT_NE(nullptr, withPicture);
    view->SelectObject(withPicture);
    // The image editor keeps a topic of its own apart from the view's selection, so both are set
    // before the action is expected to be enabled.
    view->GetInteractionManagers()->GetImageEditor()->SetTopic(withPicture);
    Settle();
    TlWindow* window = document->GetWindowController()->GetWindow();
    ASSERT_TRUE(window->IsActionEnabled("saveImage"));

    // No format index is set here: the .png extension decides the type, whatever index an earlier
    // test left.
    s_answer = m_folder + "/no/such/folder/Picture.png";
    EXPECT_TRUE(window->ActivateAction("saveImage"));
    Settle();
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors.front().find("File error: ")) << errors.front();
    EXPECT_NE(std::string::npos, errors.front().find(s_answer)) << errors.front();
    // The exception passed through the running command, and the processor must not stay busy after
    // it; the second save below goes through the same action.
    EXPECT_FALSE(document->GetInternalDocument()->GetCommandProcessor()->IsBusy());

    // The same action then saves where it can.
    s_answer = m_folder + "/Picture.png";
    EXPECT_TRUE(window->ActivateAction("saveImage"));
    Settle();
    EXPECT_TRUE(std::filesystem::exists(s_answer));
    // Still the one error from the first attempt, so the second save reported nothing.
    EXPECT_EQ(1u, errors.size());

    // The editor lets go of the topic while the document that owns it is still open; closing comes
    // last.
    view->GetInteractionManagers()->GetImageEditor()->SetTopic(nullptr);
    OktExceptionDialogController::s_run = shown;
    CktApplication::Instance()->SetHostApplication(nullptr);
    ShellTest::CloseWithoutSaving(controller);
}

}  // namespace PictureDialogsTests
