// The shell's small modal pieces in one process: the exception dialog that a failed open shows,
// and the start-up assistant storing the start-up policy.
#include "ApplicationTestSupport.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktMacApplication.h"
#include "OktDocumentController.h"
#include "OktExceptionDialogController.h"
#include "OktStartupAssistantController.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ShellDialogsTests {

using ShellTest::Pump;

struct ShownError {
    std::string caption;
    std::string description;
};

std::vector<ShownError>& Shown()
{
    static std::vector<ShownError> shown;
    return shown;
}

class ShellDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Shown().clear();
        m_previous = OktExceptionDialogController::s_run;
        OktExceptionDialogController::s_run = [](OktExceptionDialogController* dialog) {
            Shown().push_back({dialog->GetCaption(), dialog->GetDescription()});
            return 1;
        };
    }
    void TearDown() override { OktExceptionDialogController::s_run = m_previous; }

    int (*m_previous)(OktExceptionDialogController*) = nullptr;
};

TEST_F(ShellDialogsTest, AnArchiveThatCannotBeReadShowsItsErrorAndOpensNothing)
{
    const std::string folder = ThoughtLoomTest::MakeTestFolder("Damaged");
    const std::string path = folder + "/Damaged.tlap";
    std::ofstream(path, std::ios::binary) << "PK\x03\x04 not an archive at all";
    OktDocumentController controller;
    CktMacApplication host(&controller);
    CktApplication::Instance()->SetHostApplication(&host);
    EXPECT_EQ(nullptr, controller.OpenPath(path));
    Pump();
    CktApplication::Instance()->SetHostApplication(nullptr);
    EXPECT_TRUE(controller.GetDocuments().empty());
    // The archive's own error comes first, its caption as the dialog's title.
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ("Archive error", Shown()[0].caption);
    EXPECT_EQ("The file is not an archive, or its directory is missing.", Shown()[0].description);
}

TEST_F(ShellDialogsTest, TheAssistantStoresWhetherItShowsAtStartUp)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    const uint32_t before = options->GetStartupDialogPolicy();
    {
        OktStartupAssistantController assistant;
        ASSERT_TRUE(assistant.IsLoaded());
        EXPECT_TRUE(assistant.ShowsAssistantAtStartup());
        assistant.BeginUsingThoughtLoom();
        EXPECT_EQ(0u, options->GetStartupDialogPolicy());
    }
    {
        OktStartupAssistantController assistant;
        assistant.SetShowsAssistantAtStartup(false);
        assistant.BeginUsingThoughtLoom();
        EXPECT_EQ(1u, options->GetStartupDialogPolicy());
    }
    // The tutorials are names inside the help folder only.
    EXPECT_EQ("", OktStartupAssistantController::TutorialPath("../../etc/passwd"));
    options->SetNumber(kOptionNumberStartupDialogPolicy, before);
}

}  // namespace ShellDialogsTests
