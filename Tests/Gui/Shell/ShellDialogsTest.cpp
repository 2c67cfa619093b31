// The shell's small modal pieces in one process: the exception dialog that a failed open shows,
// the start-up assistant storing the start-up policy, the preferences dialog over the options,
// the author sheet, the document security sheet with the protect-document command behind it, the
// splash window and the about panel.
#include "ApplicationTestSupport.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDialogController.h"
#include "CktInteractiveOptionsCommand.h"
#include "CktMacDialogWrapper.h"
#include "CktMacApplication.h"
#include "CktMessageBox.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktDocumentStorage.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktModifiedProtectedProperty.h"
#include "CktProtectDocumentCommand.h"
#include "CktDocumentPropertyCommand.h"
#include "OktAboutPanelController.h"
#include "OktApplicationDelegate.h"
#include "OktAuthorDialog.h"
#include "OktDocumentController.h"
#include "OktDocumentSecuritySheet.h"
#include "OktMapDocument.h"
#include "OktExceptionDialogController.h"
#include "OktPreferencesController.h"
#include "OktStartupAssistantController.h"
#include "ShellTestSupport.h"
#include "SplashScreenWindow.h"

#include <AppKit/TlFileDialog.h>
#include <Security/CktKeychain.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
// Last: the X headers define names that clash with the ones above.
#include <gdk/gdkx.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace ShellDialogsTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

// Checks the shell's dialogs without a person at the screen. Modal pieces are reached through
// static function pointers such as s_run and s_runAlert: a test puts a captureless lambda there,
// which records what would have been shown in static variables and returns the answer a user would
// give. Where a real GTK dialog blocks in its own main loop, a timer started beforehand finds the
// window and answers it. Options, hooks and the host application belong to the process, so the
// tests put back or detach what they changed before the next one runs.
struct ShownError {
    std::string caption;
    std::string description;
};

// The recording lambda has to convert to a plain function pointer and so cannot capture the
// fixture; this function-local static gives it and the tests one shared list. It outlives a single
// test, which is why SetUp empties it.
std::vector<ShownError>& Shown()
{
    static std::vector<ShownError> shown;
    return shown;
}

// Replaces the exception dialog's run hook with one that notes caption and description and answers
// 1 at once, so that a failing open returns to the test instead of waiting for a click.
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

    // The hook found in SetUp. TearDown puts it back even after a failed ASSERT in the test body,
    // because the framework still runs TearDown then.
    int (*m_previous)(OktExceptionDialogController*) = nullptr;
};

// Files named as maps that are none: each shows one error, naming the file and what is wrong.
TEST_F(ShellDialogsTest, AFileThatIsNoMapShowsOneErrorNamingItAndOpensNothing)
{
    const struct {
        const char* name;
        // A std::string and not a char pointer, since two of the cases contain zero bytes. They
        // pass their lengths, 29 and 16, explicitly; built from the bare literal, the Random.tlap
        // bytes would stop at the first zero, after two of them.
        std::string bytes;
    } cases[] = {
        {"Damaged.tlap", "PK\x03\x04 not an archive at all"},
        {"Text.tlap", "Shopping list\nmilk\nbread\n"},
        {"Empty.tlap", std::string()},
        {"Picture.tlap", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29)},
        {"Random.tlap", std::string("\x13\xf7\x00\x9c\x42\xd1\x7e\x00\x88\x05\xa3\xff\x61\x2b\xee\x10", 16)},
    };
    const std::string folder = ThoughtLoomTest::MakeTestFolder("Damaged");
    OktDocumentController controller;
    CktMacApplication host(&controller);
    CktApplication::Instance()->SetHostApplication(&host);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before OpenPath reads them. Binary mode keeps the line-end characters in the data as
        // they are.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Emptied per file, so the count of one below belongs to this file and not to the ones
        // before it.
        Shown().clear();
        EXPECT_EQ(nullptr, controller.OpenPath(path));
        Settle();
        EXPECT_TRUE(controller.GetDocuments().empty());
        // An ASSERT and not an EXPECT, because the lines below index the first entry and would
        // read past the end of an empty list.
        ASSERT_EQ(1u, Shown().size());
        // The archive's own error, its caption as the dialog's title.
        EXPECT_EQ("Archive error", Shown()[0].caption);
        EXPECT_EQ(std::string("“") + c.name + "”: The file is not an archive, or its directory is missing.", Shown()[0].description);
    }
    // The host is a local of this test, so the application singleton must let go of its pointer
    // before the host is destroyed.
    CktApplication::Instance()->SetHostApplication(nullptr);
}

// The counterpart of Picture.tlap above: the data starts with the same PNG signature, but the name
// ends in .png. The refusal now comes through the message box and not the exception dialog, so
// Shown() stays empty, and the text quotes the full path instead of the bare file name.
TEST_F(ShellDialogsTest, AFileOfAnotherKindIsRefusedByName)
{
    // Static because the message box hook is a plain function pointer too, and its lambda can
    // reach no ordinary local.
    static std::string shown;
    const auto previous = CktMessageBox::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
        shown = text;
        return 0;
    };
    const std::string path = ThoughtLoomTest::MakeTestFolder("OtherKind") + "/Picture.png";
    std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n";
    OktDocumentController controller;
    EXPECT_EQ(nullptr, controller.OpenPath(path));
    CktMessageBox::s_run = previous;
    EXPECT_TRUE(controller.GetDocuments().empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_NE(std::string::npos, shown.find("“" + path + "” could not be opened")) << shown;
}

TEST_F(ShellDialogsTest, TheAssistantStoresWhetherItShowsAtStartUp)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    // Kept for the last line of the test: the options are shared by the process, and both blocks
    // below overwrite the policy.
    const uint32_t before = options->GetStartupDialogPolicy();
    {
        // With the assistant left as it comes up, showing at start-up is on, and beginning stores
        // policy 0. The second block switches it off and stores 1, so the stored number runs
        // opposite to the flag.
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
    // A plain name without a page behind it gives the same empty answer as a path that climbs out
    // of the folder, so a caller has one value to test for.
    EXPECT_EQ("", OktStartupAssistantController::TutorialPath("Missing"));
    for (const char* name : {"Tutorial_for_New_Users", "Explore_the_Benefits_of_Mapping"}) {
        const std::string path = OktStartupAssistantController::TutorialPath(name);
        EXPECT_NE(std::string::npos, path.find(std::string("/Help/tutorials/") + name + ".html")) << path;
        // Both output streams of xmllint are captured, and "parsed" is printed just when it exits
        // with success. A warning adds text and a failure drops the word, so equality with
        // "parsed\n" demands a silent, successful run.
        EXPECT_EQ("parsed\n", ShellTest::CommandOutput("xmllint --html --noout '" + path + "' 2>&1 && echo parsed"));
    }
    // Reached after both blocks have stored their own value; without it later tests would start
    // from policy 1.
    options->SetNumber(kOptionNumberStartupDialogPolicy, before);
}

TEST(HelpBookTest, HelpOpensThePagesShippedWithTheProgramAndNothingElse)
{
    for (const std::string page : {"index.html", "shortcuts.html"}) {
        SCOPED_TRACE(page);
        const std::string uri = OktApplicationDelegate::HelpPageUri(page);
        // rfind with position 0 can match at the very start alone, which makes it a prefix test.
        // The ASSERT also stops here when the page was not found and the URI is empty.
        ASSERT_EQ(0u, uri.rfind("file:///", 0)) << uri;
        // A file URI may carry percent escapes, so it is decoded to a real path before it goes to
        // the shell commands. The result is allocated by GLib; it is copied into a std::string and
        // freed right after.
        char* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
        ASSERT_NE(nullptr, path);
        const std::string file = path;
        g_free(path);
        // An outside reader finds well-formed pages, without a warning, that link to each other.
        EXPECT_EQ("parsed\n", ShellTest::CommandOutput("xmllint --html --noout '" + file + "' 2>&1 && echo parsed"));
        const std::string html = ShellTest::CommandOutput("cat '" + file + "'");
        // The two pages are checked crosswise: index.html has to link to shortcuts.html, and
        // shortcuts.html back to index.html.
        EXPECT_NE(std::string::npos, html.find(page == "index.html" ? "href=\"shortcuts.html\"" : "href=\"index.html\""));
        if (page == "shortcuts.html") {
            EXPECT_NE(std::string::npos, html.find("Ctrl+Shift+Z"));
        }
    }
    // Four names that yield no URI: a page that does not exist, a path leading out of the folder,
    // a page name without its extension, and the empty name.
    for (const char* page : {"missing.html", "../Info.strings", "index", ""})
        EXPECT_EQ("", OktApplicationDelegate::HelpPageUri(page)) << page;
    // The quick start guide is a page of the book, named by the localized strings.
    const std::string guide = OktApplicationDelegate::QuickStartGuideUri();
    EXPECT_EQ(guide, OktApplicationDelegate::HelpPageUri("QuickStartGuide.html"));
    // Needed beside the comparison above, which would also hold if both calls answered with an
    // empty string.
    EXPECT_NE("", guide);
}

// An unknown controller name has to be harmless to the caller: the exchange of data in either
// direction leaves the file name as it was, and DoModal returns 0 without a dialog to wait for.
TEST(DialogWrapperTest, AClassNameOfNoControllerShowsNothingAndAnswersZero)
{
    CktMacDialogWrapper wrapper(CString(u"OktNoSuchController"));
    EXPECT_FALSE(wrapper.HasController());
    wrapper.GetData().m_fileName = CString(u"kept.png");
    wrapper.UpdateData(false);
    wrapper.UpdateData(true);
    EXPECT_EQ(CString(u"kept.png"), wrapper.GetData().m_fileName);
    EXPECT_EQ(0, wrapper.DoModal());
}

// Registers the preferences controller under its class name, the string by which a dialog is
// looked up, and saves the three options and the run hook that the tests change. TearDown restores
// them, so a test may store what it likes.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CktDialogController::RegisterFactory(CString(u"OktPreferencesController"), &OktPreferencesController::Create);
        m_options = CktApplication::GetOptions();
        ASSERT_NE(nullptr, m_options);
        m_undoHints = m_options->GetShowUndoHints();
        m_policy = m_options->GetStartupDialogPolicy();
        m_template = m_options->GetNewDocTemplate();
        m_run = OktPreferencesController::s_run;
    }
    void TearDown() override
    {
        OktPreferencesController::s_run = m_run;
        // Replaces the factory from SetUp with null, so that the name no longer leads to
        // OktPreferencesController::Create once the fixture is done.
        CktDialogController::RegisterFactory(CString(u"OktPreferencesController"), nullptr);
        m_options->SetFlag(kOptionFlagShowUndoHints, m_undoHints);
        m_options->SetNumber(kOptionNumberStartupDialogPolicy, m_policy);
        m_options->SetNewDocTemplate(m_template);
    }

    CktApplicationOptions* m_options = nullptr;
    bool m_undoHints = false;
    uint32_t m_policy = 0;
    CString m_template;
    // The run hook as it was before the test; each test of the fixture may install its own without
    // restoring it.
    int (*m_run)(OktPreferencesController*) = nullptr;
};

// Runs the options command twice with the same edits in the dialog and a different answer: 0, as
// Cancel, must leave the options alone, and 1, as OK, must store them.
TEST_F(PreferencesTest, OkStoresTheDialogsValuesAndCancelNone)
{
    // The dialog shows the options as they are; the stand-in changes two of them.
    static bool shownUndoHints;
    static std::string shownPolicy;
    static int answer;
    // Stands in for the user. It first notes what the dialog was filled with, then edits the
    // settings in place, and finally returns whatever the test put into the static answer before
    // the run.
    OktPreferencesController::s_run = [](OktPreferencesController* dialog) {
        shownUndoHints = dialog->GetSettings()["showUndoHints"] == "1";
        shownPolicy = dialog->GetSettings()["startupDialogPolicy"];
        // Flips the flag instead of setting a fixed value, so the edit is a real change whatever
        // the option was when the test began.
        dialog->GetSettings()["showUndoHints"] = shownUndoHints ? "0" : "1";
        dialog->GetSettings()["startupDialogPolicy"] = "2";
        return answer;
    };
    // A known start value, different from the "2" the hook writes: the first run must show "1" and
    // still find 1 stored afterwards, the second must end at 2.
    m_options->SetNumber(kOptionNumberStartupDialogPolicy, 1);
    answer = 0;
    {
        CktInteractiveOptionsCommand command;
        CktCommand::ProcessInApplication(&command);
    }
    EXPECT_EQ(m_undoHints, shownUndoHints);
    EXPECT_EQ("1", shownPolicy);
    // The hook had already changed the dialog's settings by now. That the options still hold the
    // old values shows that the settings are a copy, written back on OK alone.
    EXPECT_EQ(m_undoHints, m_options->GetShowUndoHints());
    EXPECT_EQ(1u, m_options->GetStartupDialogPolicy());

    answer = 1;
    {
        CktInteractiveOptionsCommand command;
        CktCommand::ProcessInApplication(&command);
    }
    EXPECT_EQ(!m_undoHints, m_options->GetShowUndoHints());
    EXPECT_EQ(2u, m_options->GetStartupDialogPolicy());
}

// The validity check looks for the template's file on disk. While it is missing, the check fails
// and a message gives the full path; after the file has been created the same dialog passes
// without a message.
TEST_F(PreferencesTest, AMissingTemplateKeepsTheDialogOpenWithAMessage)
{
    static std::string shown;
    const auto previous = CktMessageBox::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
        shown = text;
        return 0;
    };
    OktPreferencesController dialog;
    const std::string missing = ThoughtLoomTest::MakeTestFolder("Preferences") + "/Gone.tlat";
    dialog.SetTemplate(missing);
    // The short name drops both folder and extension: a path ending in "/Gone.tlat" becomes
    // "Gone".
    EXPECT_EQ("Gone", dialog.GetSettings()["templateNameShort"]);
    EXPECT_FALSE(dialog.CheckForValidSettings());
    EXPECT_NE(std::string::npos, shown.find(missing)) << shown;
    // Plain text and no real template, yet the check below passes: what it asks for here is that
    // the file is there, not what is in it.
    std::ofstream(missing) << "template";
    // Emptied so that the comparison after the second check proves that no new message came,
    // rather than finding the first one again.
    shown.clear();
    EXPECT_TRUE(dialog.CheckForValidSettings());
    EXPECT_EQ("", shown);
    CktMessageBox::s_run = previous;
}

// The template chosen in the preferences starts the next new map; once its file is gone the next
// new map warns, naming the file and the standard template, and starts from the program's own
// copy of the standard template, not the user's. While user data is being installed it does not
// warn.
TEST_F(PreferencesTest, TheChosenTemplateStartsNewMapsAndItsLossWarnsAndFallsBackToTheProgramsCopy)
{
    // A copy in a test folder, because the test deletes this file later to bring about the missing
    // template.
    const std::string chosen = ShellTest::CopyFixture("MapContent.tlap", "ChosenTemplate");
    // Static for the lambda's sake; it has to be filled before the command runs, as the hook
    // passes it to SetTemplate.
    static std::string setting;
    setting = chosen;
    OktPreferencesController::s_run = [](OktPreferencesController* dialog) {
        dialog->SetTemplate(setting);
        return 1;
    };
    {
        CktInteractiveOptionsCommand command;
        CktCommand::ProcessInApplication(&command);
    }
    EXPECT_EQ(chosen, m_options->GetNewDocTemplate().GetUTF8());
    // The user's own standard template is there too, and is not the one used.
    const std::string users = OktDocumentController::StandardTemplatePath();
    const std::string own = ShellTest::CopyFixture("MapContent.tlap", "OwnTemplate");
    std::filesystem::create_directories(std::filesystem::path(users).parent_path());
    // The user's standard template gets the same five-topic content as the chosen one. A fallback
    // map with one topic can therefore have come from neither of them. Overwriting is allowed so
    // that a file left there already does not make the copy throw.
    std::filesystem::copy_file(own, users, std::filesystem::copy_options::overwrite_existing);

    static std::vector<std::string> alerts;
    const auto previous = OktDocumentController::s_runAlert;
    // Joins message and information with a bar, so that one string comparison covers both parts,
    // and the length of the list tells how often the user was warned.
    OktDocumentController::s_runAlert = [](const std::string& message, const std::string& information) {
        alerts.push_back(message + "|" + information);
        return 0;
    };
    OktDocumentController controller;
    // The chosen map's topics, then the program's standard template's single topic.
    const auto count = [](OktMapDocument* document) {
        const std::string dump = document->TextDump();
        // Takes the last line of the dump, which holds the topic count. Without a line break rfind
        // gives npos, and npos + 1 wraps to 0, so the whole dump is returned.
        return dump.substr(dump.rfind('\n') + 1);
    };
    OktMapDocument* fromChosen = controller.NewDocument();
    ASSERT_NE(nullptr, fromChosen);
    EXPECT_EQ("Document has 5 topics.", count(fromChosen));
    // A map started from a template has no path of its own; it is a new document and not the
    // template file opened for editing.
    EXPECT_EQ("", fromChosen->GetFilePath());
    EXPECT_TRUE(alerts.empty());

    // The option still names this path, so the next new map meets a template that is set but gone.
    std::filesystem::remove(chosen);
    OktMapDocument* fallback = controller.NewDocument();
    ASSERT_NE(nullptr, fallback);
    EXPECT_EQ("Document has 1 topics.", count(fallback));
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ("The template for new maps is missing.|The file " + chosen +
                  " was not found. New maps start from the template “Blank Map” instead.",
              alerts[0]);

    // The chosen template is still missing here. With the flag set a map is created all the same,
    // and the number of alerts stays at one.
    m_options->SetInstallUserDataInProgress(true);
    EXPECT_NE(nullptr, controller.NewDocument());
    m_options->SetInstallUserDataInProgress(false);
    EXPECT_EQ(1u, alerts.size());
    OktDocumentController::s_runAlert = previous;
    // Takes away the user's template that the test put in place, since new maps in later tests
    // could otherwise start from it.
    std::filesystem::remove(users);
    const auto ask = OktMapDocument::s_askToSave;
    // The maps made above are still open; answering "don't save" lets CloseAll run through without
    // a question to a person.
    OktMapDocument::s_askToSave = [](OktMapDocument*) { return OktMapDocument::kDontSave; };
    controller.CloseAll();
    OktMapDocument::s_askToSave = ask;
}

// ErrorKey and IsAcceptable are checked side by side because they can disagree. The limits are
// tried from both sides: 7 characters fail and 8 pass, 40 pass and 41 fail. The length is judged
// before the match, so an empty password with a filled second field reports the length.
TEST(OktDocumentSecuritySheetTest, ThePasswordRuleIsOneLimitOfEightToFortyCharacters)
{
    const std::string eight(8, 'a'), forty(40, 'b'), fortyOne(41, 'c');
    struct Case {
        // The error is a key for a localized string, and an empty key means that no message shows.
        // That does not imply OK is allowed: with eight characters typed and the second field
        // still empty there is no message, yet the pair is not acceptable.
        std::string password, verify, error;
        bool ok;
    };
    const Case cases[] = {
        // Both fields cleared: the length error shows, and OK removes the password.
        {"", "", "IDS_PASSWORD_LENGTH_ERROR_MESSAGE", true},
        {"seven77", "seven77", "IDS_PASSWORD_LENGTH_ERROR_MESSAGE", false},
        {eight, eight, "", true},
        {eight, "", "", false},
        {eight, eight + "x", "IDS_PASSWORD_MISMATCH_ERROR_MESSAGE", false},
        {forty, forty, "", true},
        {fortyOne, fortyOne, "IDS_PASSWORD_LENGTH_ERROR_MESSAGE", false},
        {"", eight, "IDS_PASSWORD_LENGTH_ERROR_MESSAGE", false},
        // Characters, not bytes: eight accented letters are sixteen bytes.
        {"éééééééé", "éééééééé", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error, OktDocumentSecuritySheet::ErrorKey(c.password, c.verify)) << c.password << " / " << c.verify;
        EXPECT_EQ(c.ok, OktDocumentSecuritySheet::IsAcceptable(c.password, c.verify)) << c.password << " / " << c.verify;
    }
}

// Opens a private copy of the fixture map for each test, so a test can save over it and then
// inspect the archive from outside with unzip. Both readers look at the file on disk, so they show
// a change after SaveToPath and not before.
class DocumentProtectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the controller exists and the map is opened, so that the passwords of these
        // tests go to a keychain in memory. The last argument overwrites a value the environment
        // may already have.
        setenv("TL_KEYCHAIN", "memory", 1);
        m_controller = std::make_unique<OktDocumentController>();
        m_path = ShellTest::CopyFixture("MapContent.tlap", "Protection");
        m_document = m_controller->OpenPath(m_path);
        Settle();
        ASSERT_NE(nullptr, m_document);
    }
    void TearDown() override { ShellTest::CloseWithoutSaving(m_controller); }
    // The names of the saved archive's entries.
    std::string Entries() const
    {
        return ShellTest::CommandOutput("unzip -Z1 '" + m_path + "'");
    }
    std::string DocumentXml() const
    {
        // An entry that is missing or cannot be read gives an empty string, as the error text is
        // thrown away. A search in it then finds nothing, which is what the test of an encrypted
        // save expects.
        return ShellTest::CommandOutput("unzip -p '" + m_path + "' Document.xml 2>/dev/null");
    }

    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_document = nullptr;
    std::string m_path;
};

// Follows one password through setting, saving, repeating and clearing. The edited flag tells
// whether Apply saw a real change, and the saved archive tells whether its content can still be
// read without the password.
TEST_F(DocumentProtectionTest, AnOpenPasswordEncryptsTheNextSaveAndClearingItDoesNot)
{
    // No password to begin with: setting none again changes nothing.
    OktDocumentSecuritySheet::Apply(m_document, "", false);
    EXPECT_FALSE(m_document->IsEdited());

    // The third argument asks for the password to be remembered; the keychain search below finds
    // it under this map's path.
    OktDocumentSecuritySheet::Apply(m_document, "open-sesame", true);
    EXPECT_TRUE(m_document->IsEdited());
    ASSERT_TRUE(m_document->SaveToPath(m_path));
    EXPECT_NE(std::string::npos, Entries().find(".zencr")) << Entries();
    EXPECT_EQ(std::string::npos, DocumentXml().find("Topic"));
    // Remembered for this file.
    std::string remembered;
    bool found = false;
    // Items are filed by creator, with the file's path as the service, so the creator's items are
    // searched for the one of this map.
    for (const CktKeychainItem& item : CktKeychain::Default().FindByCreator("TLap")) {
        if (item.service == m_path) {
            found = true;
            remembered = item.password;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ("open-sesame", remembered);

    // The same password again is no change.
    OktDocumentSecuritySheet::Apply(m_document, "open-sesame", false);
    EXPECT_FALSE(m_document->IsEdited());

    // An empty password removes the protection. This is a change and marks the map edited, and the
    // next save writes entries that can be read again.
    OktDocumentSecuritySheet::Apply(m_document, "", false);
    EXPECT_TRUE(m_document->IsEdited());
    ASSERT_TRUE(m_document->SaveToPath(m_path));
    EXPECT_EQ(std::string::npos, Entries().find(".zencr")) << Entries();
    EXPECT_NE(std::string::npos, DocumentXml().find("Topic"));
}

TEST_F(DocumentProtectionTest, TheAuthorSheetChangesTheMapOnlyOnOk)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The user's own details, put back at the end. The test replaces them with known values, since
    // "Get" copies them into the sheet and "Set" writes the sheet over them.
    const CString name = options->GetUserName(), email = options->GetUserEMail(), company = options->GetUserCompanyName();
    options->SetString(kOptionStringUserName, CString("Ada Example"));
    options->SetString(kOptionStringUserEMail, CString("ada@example.org"));
    options->SetString(kOptionStringUserCompanyName, CString("Looms Ltd"));
    CktDocument* document = m_document->GetInternalDocument();
    {
        OktAuthorDialog sheet;
        sheet.SetDocument(document);
        // The command serves here as a reader: its members hold the map's properties from
        // construction on, and it is not processed. This one keeps the state from before the
        // sheet's actions for the comparison further down.
        const CktDocumentPropertyCommand before(document, true);
        EXPECT_EQ(before.m_authorName.GetUTF8(), sheet.m_author);
        // "Get" fills the fields and leaves the map alone.
        sheet.GetButtonAction();
        EXPECT_EQ("Ada Example", sheet.m_author);
        EXPECT_EQ("ada@example.org", sheet.m_email);
        EXPECT_EQ("Looms Ltd", sheet.m_company);
        EXPECT_FALSE(m_document->IsEdited());
        EXPECT_EQ(before.m_authorName, CktDocumentPropertyCommand(document, true).m_authorName);
        // The OK path, and the first step in this block that writes the fields into the map.
        sheet.Accept();
    }
    const CktDocumentPropertyCommand after(document, true);
    EXPECT_EQ("Ada Example", after.m_authorName.GetUTF8());
    EXPECT_EQ("ada@example.org", after.m_authorEmail.GetUTF8());
    EXPECT_EQ("Looms Ltd", after.m_company.GetUTF8());
    EXPECT_TRUE(m_document->IsEdited());
    {
        // "Set" makes the fields the user's own details.
        OktAuthorDialog sheet;
        sheet.SetDocument(document);
        sheet.m_author = "Grace Example";
        // The user name in the options was "Ada Example" and becomes the name typed here. The
        // e-mail was not typed: the new sheet took it from the map, where the accept above had
        // stored it.
        sheet.SetButtonAction();
        EXPECT_EQ("Grace Example", options->GetUserName().GetUTF8());
        EXPECT_EQ("ada@example.org", options->GetUserEMail().GetUTF8());
    }
    options->SetString(kOptionStringUserName, name);
    options->SetString(kOptionStringUserEMail, email);
    options->SetString(kOptionStringUserCompanyName, company);
}

// Author details are document properties, which keep no undo: OK marks the map edited and
// leaves the undo stack as it was, so an undo afterwards takes back the step before, not them.
TEST_F(DocumentProtectionTest, TheAuthorSheetLeavesNoUndoStepAndUndoKeepsItsChange)
{
    CktDocument* document = m_document->GetInternalDocument();
    CktCommandProcessor* processor = document->GetCommandProcessor();
    // Gives the undo stack a step of its own, recorded before the author change. The undo further
    // down has to take back this one.
    CktProtectDocumentCommand protect(document);
    protect.SetModifyPassword(CString("before-the-author"));
    CktCommand::ProcessInDocument(&protect);
    const size_t steps = processor->GetUndoStack().GetCount();
    ASSERT_GT(steps, 0u);
    {
        OktAuthorDialog sheet;
        sheet.SetDocument(document);
        sheet.m_author = "Ada Example";
        sheet.m_company = "Looms Ltd";
        sheet.Accept();
    }
    EXPECT_EQ(steps, processor->GetUndoStack().GetCount());
    EXPECT_TRUE(m_document->IsEdited());
    // Removes the modify password, the last recorded step, although the author change came after
    // it. The two checks of the author's fields then show that these stayed.
    CktDocumentCommandBinder(document).OnUndo();
    EXPECT_FALSE(document->GetMap()->GetDocumentGroupProperty()->GetModifiedProtectedProperty()->IsProtected());
    const CktDocumentPropertyCommand after(document, true);
    EXPECT_EQ("Ada Example", after.m_authorName.GetUTF8());
    EXPECT_EQ("Looms Ltd", after.m_company.GetUTF8());
    ASSERT_TRUE(m_document->SaveToPath(m_path));
    EXPECT_NE(std::string::npos, DocumentXml().find("Ada Example"));
}

// The sheet's "Get" and "Set" buttons stand apart from Cancel and OK, at the other end of the row.
TEST_F(DocumentProtectionTest, TheAuthorSheetKeepsItsExchangeButtonsApartFromOkAndCancel)
{
    static int secondary = -1;
    static int placed = 0;
    // The initializers of the statics run once per process, so the values are set again here. -1
    // means that the timer has not met the dialog yet.
    secondary = -1;
    placed = 0;
    // OktAuthorDialog::Show blocks until the dialog is answered, so the looking has to be done by
    // a timer that fires inside the dialog's main loop. It must be started before Show.
    const guint watch = g_timeout_add(100, [](gpointer) -> gboolean {
        GList* windows = gtk_window_list_toplevels();
        GtkWidget* found = nullptr;
        // Looks for a visible dialog that has an OK button, which passes over other top-level
        // windows. The list itself must be freed, but the widgets in it are not owned by the
        // caller.
        for (GList* item = windows; item != nullptr; item = item->next)
            if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)) &&
                gtk_dialog_get_widget_for_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK) != nullptr)
                found = GTK_WIDGET(item->data);
        g_list_free(windows);
        if (found == nullptr)
            return G_SOURCE_CONTINUE;
        // The button's parent is the row that lays the buttons out; GTK marks the children kept at
        // its other end as secondary. Two of them are expected, the exchange buttons.
        GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(found), GTK_RESPONSE_OK);
        GtkWidget* row = gtk_widget_get_parent(ok);
        secondary = 0;
        GList* buttons = gtk_container_get_children(GTK_CONTAINER(row));
        for (GList* item = buttons; item != nullptr; item = item->next)
            secondary += gtk_button_box_get_child_secondary(GTK_BUTTON_BOX(row), GTK_WIDGET(item->data)) ? 1 : 0;
        g_list_free(buttons);
        // OK stays last.
        GtkAllocation okPlace{}, cancelPlace{};
        gtk_widget_get_allocation(ok, &okPlace);
        gtk_widget_get_allocation(gtk_dialog_get_widget_for_response(GTK_DIALOG(found), GTK_RESPONSE_CANCEL), &cancelPlace);
        // Compares the places given by the layout, so it tests the order on the screen and not the
        // order in which the buttons were added.
        placed = okPlace.x > cancelPlace.x ? 1 : 0;
        // Ends the dialog and with it the blocking Show, which answers false for Cancel. The timer
        // then removes itself.
        gtk_dialog_response(GTK_DIALOG(found), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
    }, nullptr);
    EXPECT_FALSE(OktAuthorDialog::Show(m_document));
    // Once it has found the dialog, the timer is already gone, and removing its id a second time
    // would make GLib complain. It is taken out here just when it never got that far.
    if (secondary < 0)
        g_source_remove(watch);
    EXPECT_EQ(2, secondary);
    EXPECT_EQ(1, placed);
    EXPECT_FALSE(m_document->IsEdited());
}

// The modify password and the open password are separate: setting and clearing the open one must
// not touch the modify protection. In the saved XML the protection is present, but the password's
// own text is not.
TEST_F(DocumentProtectionTest, AModifyPasswordIsKeptOnlyAsAHashAndAnOpenPasswordLeavesIt)
{
    CktDocument* document = m_document->GetInternalDocument();
    CktProtectDocumentCommand modify(document);
    modify.SetModifyPassword(CString("change-me-not"));
    ASSERT_TRUE(modify.CanExecute());
    CktCommand::ProcessInDocument(&modify);
    EXPECT_TRUE(m_document->IsEdited());
    CktModifiedProtectedProperty* protection = document->GetMap()->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    EXPECT_TRUE(protection->IsProtected());
    EXPECT_TRUE(protection->IsPasswordMatching(CString("change-me-not")));

    // The sheet sets the open password and keeps the modify protection.
    OktDocumentSecuritySheet::Apply(m_document, "open-sesame", false);
    EXPECT_TRUE(protection->IsPasswordMatching(CString("change-me-not")));
    // The open password has to go before the save, or Document.xml would be encrypted and the
    // searches below would have nothing to read.
    OktDocumentSecuritySheet::Apply(m_document, "", false);
    ASSERT_TRUE(m_document->SaveToPath(m_path));
    const std::string xml = DocumentXml();
    EXPECT_NE(std::string::npos, xml.find("ModifiedProtected")) << xml.substr(0, 400);
    EXPECT_EQ(std::string::npos, xml.find("change-me-not"));
}

// A modify password is kept in two places, the document's storage and the map's protected
// property, and undo and redo have to move both. The stack grows by "first" and "second"; two
// undos lead through "first" to no password, and one redo returns to "first".
TEST_F(DocumentProtectionTest, UndoAndRedoOfAModifyPasswordKeepTheStorageAndTheHashInStep)
{
    CktDocument* document = m_document->GetInternalDocument();
    CktDocumentStorage* storage = document->GetStorage();
    CktCommandProcessor* processor = document->GetCommandProcessor();
    CktModifiedProtectedProperty* protection = document->GetMap()->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    const size_t steps = processor->GetUndoStack().GetCount();
    const auto protect = [document](const char* password) {
        CktProtectDocumentCommand command(document);
        command.SetModifyPassword(CString(password));
        CktCommand::ProcessInDocument(&command);
    };
    // An empty password stands for none: the storage must then match the empty string, and the
    // property must be unprotected. There is no hash to compare in that case, so the last check is
    // left out.
    const auto expectPassword = [&](const char* password, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(storage->IsModifyPassword(CString(password)));
        EXPECT_EQ(password[0] != '\0', protection->IsProtected());
        if (password[0] != '\0') {
            EXPECT_TRUE(protection->IsPasswordMatching(CString(password)));
        }
    };

    protect("first");
    protect("second");
    ASSERT_EQ(steps + 2, processor->GetUndoStack().GetCount());
    expectPassword("second", "set twice");
    // The same password again is no step.
    protect("second");
    // Still two steps above the start, as a command that changes nothing must not cost the user an
    // extra undo.
    EXPECT_EQ(steps + 2, processor->GetUndoStack().GetCount());

    CktDocumentCommandBinder(document).OnUndo();
    expectPassword("first", "one undone");
    CktDocumentCommandBinder(document).OnUndo();
    expectPassword("", "both undone");
    // Back where it was opened.
    EXPECT_FALSE(m_document->IsEdited());
    CktDocumentCommandBinder(document).OnRedo();
    expectPassword("first", "one redone");
    // The storage's password decides what a later command changes: setting the undone one
    // again is a change.
    protect("second");
    expectPassword("second", "set again");
    // The undone "second" was still waiting to be redone; a new command after an undo discards it.
    EXPECT_FALSE(processor->CanRedo());

    // An open password is no recorded change: undo leaves it and takes the modify password back.
    OktDocumentSecuritySheet::Apply(m_document, "open-sesame", false);
    // The open password was set last but is not on the stack, so this undo meets the step that set
    // "second" again and goes back to "first".
    CktDocumentCommandBinder(document).OnUndo();
    expectPassword("first", "undone after the open password");
    EXPECT_TRUE(storage->IsOpenPassword(CString("open-sesame")));
}

}  // namespace ShellDialogsTests

namespace ShellDialogsTests {

// The splash window on a real X server: centred, shown for a second, then gone at the tenth fade
// step of 0.05 s. Its alpha is one value for the process, so this is the only test that fades it.
// A window the program maps while the splash shows (the first map window) does not cover it.
TEST(SplashScreenTest, StaysInFrontOfAWindowMappedAfterIt)
{
    // This test ends without waiting for the fade, so the alpha shared by the process is still 1.0
    // for the test that follows.
    SplashScreenWindow splash("ThoughtLoom", "1.0.0");
    splash.Show();
    Settle();
    ASSERT_TRUE(splash.IsVisible());
    // Created and shown after the splash, as the first map window would be. Newly mapped windows
    // normally go on top, which is the order this test must not see.
    GtkWidget* later = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(later), 1000, 700);
    gtk_widget_show_all(later);
    Settle();
    // The order of the screen's top windows, bottom first.
    Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window shown = GDK_WINDOW_XID(gtk_widget_get_window(splash.GetWindow()));
    const Window covering = GDK_WINDOW_XID(gtk_widget_get_window(later));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count));
    // -1 marks a window not found among the root's direct children. The search relies on both
    // windows being there themselves; under a window manager that wraps windows in frames, the
    // root's children would be the frames, and the ids below would not match.
    int splashAt = -1, laterAt = -1;
    for (unsigned index = 0; index < count; ++index) {
        splashAt = children[index] == shown ? static_cast<int>(index) : splashAt;
        laterAt = children[index] == covering ? static_cast<int>(index) : laterAt;
    }
    // Xlib allocates the list for the caller. It is freed before the assertions, which may leave
    // the test early.
    XFree(children);
    ASSERT_GE(splashAt, 0);
    ASSERT_GE(laterAt, 0);
    // A higher index is nearer to the front, so the splash must come after the later window.
    EXPECT_GT(splashAt, laterAt);
    gtk_widget_destroy(later);
}

TEST(SplashScreenTest, ShowsCentredAndGoesAtTheTenthFadeStep)
{
    // The alpha is static and is not tied to this window. A splash that had faded earlier in the
    // process would have left it below zero, and the timing checks below would mean nothing.
    ASSERT_FLOAT_EQ(1.0f, SplashScreenWindow::GetAlpha());
    SplashScreenWindow splash("ThoughtLoom", "1.0.0");
    splash.Show();
    Settle();
    ASSERT_TRUE(splash.IsVisible());
    int x = 0;
    int y = 0;
    gtk_window_get_position(GTK_WINDOW(splash.GetWindow()), &x, &y);
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), 0), &area);
    const int width = gtk_widget_get_allocated_width(splash.GetWindow());
    const int height = gtk_widget_get_allocated_height(splash.GetWindow());
    // Half of the space left over on each side: a window 400 wide in a work area 1920 wide at x 0
    // belongs at 760. One pixel of tolerance covers the rounding of odd sizes.
    EXPECT_NEAR(area.x + (area.width - width) / 2, x, 1);
    EXPECT_NEAR(area.y + (area.height - height) / 2, y, 1);
    // Before the first second nothing fades.
    EXPECT_FLOAT_EQ(1.0f, SplashScreenWindow::GetAlpha());
    // Takes about a second and a half: one second at full alpha, then ten steps of 0.05 s. The
    // expectation after it fails if the wait ended with the window still up.
    WaitUntil([&] { return !splash.IsVisible(); });
    EXPECT_FALSE(splash.IsVisible());
    // Ten steps of 0.1 from 1.0 in single precision end just below zero.
    EXPECT_LT(SplashScreenWindow::GetAlpha(), 0.0f);
    // The two bounds together pin the number of steps to ten: after nine the alpha is still about
    // 0.1, and an eleventh would bring it to about -0.1.
    EXPECT_GT(SplashScreenWindow::GetAlpha(), -0.05f);
    // Further steps keep it hidden.
    EXPECT_FALSE(splash.FadeSplashScreen());
    EXPECT_FALSE(splash.IsVisible());
}

TEST(AboutPanelTest, ShowsTheVersionAndCopyrightAndHidesOnClose)
{
    OktAboutPanelController panel("ThoughtLoom", "1.0.0", "Copyright 2026 The ThoughtLoom authors");
    // The window is built on first showing, so before ShowPanel there is nothing to get.
    EXPECT_EQ(nullptr, panel.GetWindow());
    panel.ShowPanel(nullptr);
    Settle();
    ASSERT_TRUE(panel.IsVisible());
    GtkAboutDialog* about = GTK_ABOUT_DIALOG(panel.GetWindow());
    EXPECT_STREQ("About ThoughtLoom", gtk_window_get_title(GTK_WINDOW(about)));
    EXPECT_STREQ("1.0.0", gtk_about_dialog_get_version(about));
    EXPECT_STREQ("Copyright 2026 The ThoughtLoom authors", gtk_about_dialog_get_copyright(about));
    EXPECT_NE(nullptr, gtk_about_dialog_get_logo(about));
    // Closed by its button, it hides; shown again, it is the same window.
    gtk_dialog_response(GTK_DIALOG(about), GTK_RESPONSE_CLOSE);
    Settle();
    EXPECT_FALSE(panel.IsVisible());
    // Read while the panel is hidden: closing has not destroyed the window, and the second
    // ShowPanel must bring back this same one.
    GtkWidget* window = panel.GetWindow();
    panel.ShowPanel(nullptr);
    Settle();
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(window, panel.GetWindow());
    panel.HidePanel();
    EXPECT_FALSE(panel.IsVisible());
}

// The Copyrights button of the panel shows the notices of the bundle's "copyrights.html" as
// text in a sheet over the panel; its OK hides the sheet and leaves the panel.
TEST(AboutPanelTest, CopyrightsShowTheLibraryNoticesInASheetOverThePanel)
{
    OktAboutPanelController panel("ThoughtLoom", "1.0.0", "Copyright 2026 The ThoughtLoom authors");
    panel.ShowPanel(nullptr);
    Settle();
    ShellTest::ScreenshotInto("TL_DIALOG_SCREENSHOTS", "About");  // for a person to look at
    // The button is found by its response id. Ids of an application's own are positive, as GTK's
    // predefined ones are negative, so 100 cannot collide with Close.
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(panel.GetWindow()), 100);
    ASSERT_NE(nullptr, button);
    EXPECT_STREQ("Copyrights", gtk_button_get_label(GTK_BUTTON(button)));
    gtk_button_clicked(GTK_BUTTON(button));
    Settle();
    GtkWidget* sheet = panel.GetCopyrightsSheet();
    ASSERT_NE(nullptr, sheet);
    EXPECT_TRUE(gtk_widget_get_visible(sheet));
    // Transient for the panel, which is what keeps the sheet in front of it and ties the two
    // windows together.
    EXPECT_EQ(GTK_WINDOW(panel.GetWindow()), gtk_window_get_transient_for(GTK_WINDOW(sheet)));
    const std::string text = panel.GetCopyrightsText();
    for (const char* notice : {"Xerces-C++", "Apache License, Version 2.0", "ICU", "GTK", "cairo", "Pango", "libsodium",
                               "ISC License", "zlib License", "\u00A9 1995-2013 Jean-loup Gailly and Mark Adler"})
        EXPECT_NE(std::string::npos, text.find(notice)) << notice;
    EXPECT_EQ(std::string::npos, text.find('<'));
    EXPECT_EQ(std::string::npos, text.find("&copy;"));
    ShellTest::ScreenshotInto("TL_DIALOG_SCREENSHOTS", "Copyrights");
    // Sends the response of the sheet's OK button. Afterwards the sheet must be hidden, not
    // destroyed, as it is still asked for its visibility.
    gtk_dialog_response(GTK_DIALOG(sheet), 1);
    Settle();
    EXPECT_FALSE(gtk_widget_get_visible(sheet));
    EXPECT_TRUE(panel.IsVisible());
    panel.HidePanel();
}

// The conversion drops the title, puts one blank line between blocks however many line breaks the
// source has there, and turns a break tag into a single line break. White space inside a paragraph
// shrinks to one space, so "One\n  two" becomes "One two". Known entities are decoded, and an
// unknown one stays as written.
TEST(AboutPanelTest, TheTextOfAnHtmlPageKeepsItsLinesAndEntities)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"<html><head><title>T</title></head><body><h1>Notices</h1><p>One\n  two</p></body></html>", "Notices\n\nOne two"},
        {"<body><p>A &amp; B &lt;C&gt; &copy; 2020<br>Next line<br/>Last</p></body>", "A & B <C> \u00A9 2020\nNext line\nLast"},
        {"<p>Unknown &entity; stays</p>", "Unknown &entity; stays"},
        {"<p>  spaced  </p>\n\n\n<p>out</p>", "spaced\n\nout"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, OktAboutPanelController::TextOfHtml(c.html)) << c.html;
}

}  // namespace ShellDialogsTests

namespace SaveDialogTests {

// Drives the save dialog as a person does: types a name, presses Save, and answers the
// question about replacing a file (or cancels the dialog once the question was answered no).
struct SaveDriver {
    // The name to type into the dialog. It points at the literal of the running case and is not
    // owned here.
    const char* typed = nullptr;
    int answer = 0;  // 0 Cancel, 1 Replace
    // 0 types the name, 1 presses Save, and 2 waits for what follows from the press.
    int step = 0;
    // The text of the question, empty until one was asked. Drive and the test both use that to
    // tell whether it came up.
    std::string question;
};

// One driver for the process, shared by the timer callback and the test, which assigns a fresh
// state before each run.
SaveDriver& Driver()
{
    static SaveDriver driver;
    return driver;
}

// Finds a visible dialog: with true a file chooser, with false another kind, here the question
// about replacing. It returns null if there is none, and the last one found if there are several.
// The caller does not own the result.
GtkDialog* ShownDialog(bool chooser)
{
    GtkDialog* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)) &&
            (GTK_IS_FILE_CHOOSER_DIALOG(item->data) != FALSE) == chooser)
            found = GTK_DIALOG(item->data);
    }
    g_list_free(windows);
    return found;
}

// Runs once from the idle queue and removes itself. Its click may not return until the question
// has been answered.
gboolean PressSave(gpointer dialog)
{
    gtk_button_clicked(GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT)));
    return G_SOURCE_REMOVE;
}

// Called every 100 ms while the save dialog blocks the test, and does one step per call. The
// question is looked for first, because the chooser stays visible behind it and would otherwise be
// driven while it cannot react.
gboolean Drive(gpointer)
{
    SaveDriver& driver = Driver();
    if (GtkDialog* question = ShownDialog(false)) {
        gchar* text = nullptr;
        // GLib hands out a copy of the property's text, so it is stored in the driver and then
        // freed.
        g_object_get(question, "text", &text, nullptr);
        driver.question = text != nullptr ? text : "";
        g_free(text);
        gtk_dialog_response(question, driver.answer);
        return G_SOURCE_CONTINUE;
    }
    GtkDialog* chooser = ShownDialog(true);
    if (chooser == nullptr)
        return G_SOURCE_CONTINUE;
    if (driver.step == 0) {
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), driver.typed);
        driver.step = 1;
    } else if (driver.step == 1) {
        // Pressed from its own source: the question runs inside the press.
        driver.step = 2;
        // The step is already 2, so the ticks that arrive while the press is running do not queue
        // a second one.
        g_idle_add(&PressSave, chooser);
    } else if (!driver.question.empty()) {
        // The question has been asked and is gone, but the chooser is still open: the answer was
        // no. Cancelling the chooser is what lets RunSave return.
        gtk_dialog_response(chooser, GTK_RESPONSE_CANCEL);
    }
    // Keeps firing until the test removes it, since one save takes several ticks.
    return G_SOURCE_CONTINUE;
}

// "Plan" gets the extension of the chosen format before the disk is checked, so the question is
// about Plan.tlap, as it is for the full name. "plan.TLAP" already has the extension in capitals:
// nothing is added, no such file exists, and it is saved without a question.
TEST(SaveDialogTest, ReplacingAFileIsAskedUnderTheNameWithItsExtension)
{
    const std::filesystem::path folder = std::filesystem::path(g_get_home_dir()) / "SaveDialogReplace";
    std::filesystem::create_directories(folder);
    const std::filesystem::path existing = folder / "Plan.tlap";
    const std::vector<TlFileDialog::Format> formats{{"Map", {"tlap"}}, {"Text", {"txt"}}};
    struct Case {
        const char* typed;
        int answer;
        bool saved;
    };
    for (const Case& test : {Case{"Plan", 0, false}, Case{"Plan", 1, true}, Case{"Plan.tlap", 0, false}, Case{"plan.TLAP", 0, true}}) {
        SCOPED_TRACE(std::string(test.typed) + (test.answer == 1 ? " replace" : " cancel"));
        // Written anew for each case, as the question depends on this file being there. The other
        // spelling is removed for the opposite reason.
        std::ofstream(existing) << "old";
        std::filesystem::remove(folder / "plan.TLAP");
        // Resets step and question along with the new name and answer, before the timer starts; a
        // question left from the case before would look like one asked now.
        Driver() = SaveDriver{test.typed, test.answer, 0, {}};
        // Has to be running before RunSave, which does not return until the dialog has been
        // closed.
        const guint watch = g_timeout_add(100, &Drive, nullptr);
        size_t format = 0;
        const std::string path = TlFileDialog::RunSave(nullptr, "Save", folder.string(), "Untitled.tlap", formats, format);
        // Drive asks to be called again each time, so it must be stopped here, or two timers would
        // drive the next case's dialog.
        g_source_remove(watch);
        ShellTest::Settle();
        const bool exists = std::string(test.typed) == "plan.TLAP";  // another file on a case-sensitive disk
        // A question is expected for the three names that lead to Plan.tlap, and none for
        // plan.TLAP.
        EXPECT_EQ(!exists, !Driver().question.empty());
        if (!exists) {
            EXPECT_NE(std::string::npos, Driver().question.find("Plan.tlap")) << Driver().question;
        }
        // A refused replacement gives an empty path. Otherwise the path has the extension: "Plan"
        // answered with Replace returns Plan.tlap in the folder, while plan.TLAP comes back as it
        // was typed.
        EXPECT_EQ(test.saved ? (folder / (exists ? "plan.TLAP" : "Plan.tlap")).string() : std::string(), path);
        EXPECT_EQ(0u, format);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace SaveDialogTests
