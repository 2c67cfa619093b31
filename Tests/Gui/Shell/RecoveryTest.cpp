// Auto-save of edited maps into recovery copies, and the recovered-maps window with what each of
// its choices opens, with real documents and windows.
#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMacPasswordPrompt.h"
#include "CktProtectDocumentCommand.h"
#include "PasswordDialog.h"
#include "ApplicationTestSupport.h"
#include "CktMacApplication.h"
#include "CktMacMapViewController.h"
#include "CktMessageBox.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktExceptionDialogController.h"
#include "OktMapWindowController.h"
#include "OktRecoveredMapController.h"
#include "OktRecoveryStore.h"
#include "ShellTestSupport.h"

#include <AppKit/TlWindow.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace RecoveryTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        for (const OktRecoveryStore::Entry& entry : OktRecoveryStore::List())
            OktRecoveryStore::Remove(entry.id);
    }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        OktRecoveredMapController::s_run = m_run;
        CktApplication::GetOptions()->SetFlag(kOptionFlagUseAutoRecovery, true);
    }

    // A real edit through the window: a new sub-topic of the central topic.
    static void Edit(OktMapDocument* document)
    {
        CktMacMapViewController* view = document->GetWindowController()->GetMapView()->GetController();
        view->SelectObject(document->GetInternalDocument()->GetCentralTopic());
        Settle();
        ASSERT_TRUE(document->GetWindowController()->GetWindow()->ActivateAction("insertSubtopic"));
        Settle();
    }
    static size_t SubTopics(OktMapDocument* document)
    {
        return document->GetInternalDocument()->GetCentralTopic()->GetSubTopics()->GetCount();
    }
    static std::string RecordPath(const std::string& id) { return OktRecoveryStore::Folder(false) + "/" + id + ".recovery"; }
    static int Mode(const std::string& path)
    {
        struct stat status;
        return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
    }
    // The number of a process that ran and ended.
    static pid_t EndedProcess()
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }
    // What a program that stopped while the map had changes leaves: a copy of the map's copy,
    // under a record of a process that no longer runs.
    static OktRecoveryStore::Entry LeaveBehind(OktMapDocument* document)
    {
        EXPECT_TRUE(document->WriteRecoveryCopy());
        OktRecoveryStore::Entry entry;
        entry.id = OktRecoveryStore::NewId();
        entry.copyPath = OktRecoveryStore::CopyPath(entry.id, "tlap");
        std::filesystem::copy_file(OktRecoveryStore::CopyPath(document->GetRecoveryId(), "tlap"), entry.copyPath);
        entry.originalPath = document->GetFilePath();
        entry.title = document->GetDisplayName();
        entry.savedAt = static_cast<int64_t>(time(nullptr));
        entry.process = EndedProcess();
        EXPECT_TRUE(OktRecoveryStore::WriteRecord(entry));
        return entry;
    }

    std::unique_ptr<OktDocumentController> m_controller;
    int (*m_run)(OktRecoveredMapController*) = OktRecoveredMapController::s_run;
};

TEST_F(RecoveryTest, AnEditedMapKeepsAPrivateCopyUntilItIsSavedOrClosed)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Recovery"));
    ASSERT_NE(nullptr, document);
    Settle();
    EXPECT_FALSE(document->IsAutoSaveScheduled());
    EXPECT_FALSE(document->WriteRecoveryCopy());
    const size_t before = SubTopics(document);
    Edit(document);
    ASSERT_TRUE(document->IsEdited());
    EXPECT_TRUE(document->IsAutoSaveScheduled());

    // What the timer does when it fires.
    ASSERT_TRUE(document->WriteRecoveryCopy());
    const std::string id = document->GetRecoveryId();
    const std::string copy = OktRecoveryStore::CopyPath(id, "tlap");
    EXPECT_EQ(0700, Mode(OktRecoveryStore::Folder(false)));
    EXPECT_EQ(0600, Mode(copy));
    EXPECT_EQ(0600, Mode(RecordPath(id)));
    // Nothing new since: nothing is written.
    EXPECT_FALSE(document->WriteRecoveryCopy());
    // The map keeps its own file and its changes; the copy holds the edit.
    EXPECT_EQ(std::string::npos, document->GetFilePath().find("Recovered"));
    EXPECT_TRUE(document->IsEdited());
    {
        OktDocumentController other;
        OktMapDocument* read = other.OpenPath(copy);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(before + 1, SubTopics(read));
    }
    // Copies of a program still running are not offered.
    EXPECT_TRUE(OktRecoveryStore::List().empty());

    // Saved: the copy goes.
    ASSERT_TRUE(document->SaveToPath(document->GetFilePath()));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(RecordPath(id)));
    EXPECT_FALSE(document->IsAutoSaveScheduled());

    // Closed without saving: the copy goes too.
    Edit(document);
    ASSERT_TRUE(document->WriteRecoveryCopy());
    const std::string second = OktRecoveryStore::CopyPath(document->GetRecoveryId(), "tlap");
    ASSERT_TRUE(std::filesystem::exists(second));
    ShellTest::CloseWithoutSaving(m_controller);
    EXPECT_FALSE(std::filesystem::exists(second));

    // With recovery copies turned off in the preferences, nothing is kept.
    CktApplication::GetOptions()->SetFlag(kOptionFlagUseAutoRecovery, false);
    m_controller = std::make_unique<OktDocumentController>();
    OktMapDocument* plain = m_controller->NewDocument();
    ASSERT_NE(nullptr, plain);
    Edit(plain);
    EXPECT_FALSE(plain->IsAutoSaveScheduled());
    EXPECT_FALSE(plain->WriteRecoveryCopy());
}

// A copy written before its time takes the place of the pending one: no timer is left to write
// the map once it is closed.
TEST_F(RecoveryTest, ACopyWrittenBeforeItsTimeLeavesNoTimerForTheClosedMap)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "EarlyCopy"));
    ASSERT_NE(nullptr, document);
    Edit(document);
    ASSERT_TRUE(document->IsAutoSaveScheduled());
    ASSERT_TRUE(document->WriteRecoveryCopy());
    EXPECT_FALSE(document->IsAutoSaveScheduled());
    void* closed = document;
    ShellTest::CloseWithoutSaving(m_controller);
    EXPECT_EQ(nullptr, g_main_context_find_source_by_user_data(nullptr, closed)) << "a timer still holds the closed map";
}

TEST_F(RecoveryTest, NoCopyIsWrittenWhileTheMapIsBeingSaved)
{
    OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Saving"));
    ASSERT_NE(nullptr, document);
    Edit(document);
    // A save that fails shows its error while the store still runs; the timer may fire then.
    static OktMapDocument* saving;
    static int written;
    saving = document;
    written = -1;
    CktMacApplication host(m_controller.get());
    CktApplication::Instance()->SetHostApplication(&host);
    const auto message = CktMessageBox::s_run;
    const auto error = OktExceptionDialogController::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string&, const std::vector<std::string>&) {
        written = saving->WriteRecoveryCopy() ? 1 : 0;
        return 0;
    };
    OktExceptionDialogController::s_run = [](OktExceptionDialogController*) {
        written = saving->WriteRecoveryCopy() ? 1 : 0;
        return 1;
    };
    EXPECT_FALSE(document->SaveToPath(ThoughtLoomTest::TestHome() + "/no/such/folder/Map.tlap"));
    CktMessageBox::s_run = message;
    OktExceptionDialogController::s_run = error;
    CktApplication::Instance()->SetHostApplication(nullptr);
    EXPECT_EQ(0, written);
    EXPECT_TRUE(document->GetRecoveryId().empty());
    // It waits for the next interval, and is written then.
    EXPECT_TRUE(document->IsAutoSaveScheduled());
    EXPECT_TRUE(document->WriteRecoveryCopy());
}

TEST_F(RecoveryTest, TheWindowOffersEachCopyWithItsChoices)
{
    OktMapDocument* untitled = m_controller->NewDocument();
    ASSERT_NE(nullptr, untitled);
    Edit(untitled);
    const OktRecoveryStore::Entry never = LeaveBehind(untitled);
    OktMapDocument* saved = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Offered"));
    ASSERT_NE(nullptr, saved);
    Edit(saved);
    OktRecoveryStore::Entry kept = LeaveBehind(saved);
    kept.savedAt += 10;
    ASSERT_TRUE(OktRecoveryStore::WriteRecord(kept));
    ShellTest::CloseWithoutSaving(m_controller);

    // Newest first; a record without its copy is left out.
    OktRecoveryStore::Entry lost = never;
    lost.id = OktRecoveryStore::NewId();
    lost.copyPath = OktRecoveryStore::CopyPath(lost.id, "tlap");
    ASSERT_TRUE(OktRecoveryStore::WriteRecord(lost));
    const std::vector<OktRecoveryStore::Entry> entries = OktRecoveryStore::List();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(kept.id, entries[0].id);
    EXPECT_EQ(never.id, entries[1].id);

    OktRecoveredMapController window(entries);
    const auto& rows = window.RecoveredMaps();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("MapContent.tlap", rows[0].title);
    EXPECT_EQ(kept.originalPath, rows[0].details);
    EXPECT_EQ((std::vector<OktRecoveredMapController::Action>{OktRecoveredMapController::kOpenRecovered,
                                                              OktRecoveredMapController::kOpenOriginalAndRecovered,
                                                              OktRecoveredMapController::kOpenOriginalAndDeleteRecovered,
                                                              OktRecoveredMapController::kDoNothing}),
              rows[0].actionChoices);
    EXPECT_EQ("Untitled", rows[1].title);
    EXPECT_EQ("(Map not saved before)", rows[1].details);
    EXPECT_EQ((std::vector<OktRecoveredMapController::Action>{OktRecoveredMapController::kOpenRecovered,
                                                              OktRecoveredMapController::kDoNothing}),
              rows[1].actionChoices);
    for (const auto& row : rows)
        EXPECT_EQ(OktRecoveredMapController::kOpenRecovered, row.action);
    // A map never saved has no original to open.
    window.SetAction(1, OktRecoveredMapController::kOpenOriginalAndRecovered);
    EXPECT_EQ(OktRecoveredMapController::kOpenRecovered, rows[1].action);

    // The real window: its choosers set the rows' actions.
    GtkWidget* dialog = window.GetWindow();
    ASSERT_NE(nullptr, dialog);
    std::vector<GtkWidget*> choosers;
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    GList* children = gtk_container_get_children(GTK_CONTAINER(content));
    for (GList* child = children; child != nullptr; child = child->next) {
        if (!GTK_IS_GRID(child->data))
            continue;
        for (int row = 0; row < 2; ++row)
            choosers.push_back(gtk_grid_get_child_at(GTK_GRID(child->data), 2, row));
    }
    g_list_free(children);
    ASSERT_EQ(2u, choosers.size());
    gtk_combo_box_set_active(GTK_COMBO_BOX(choosers[0]), 3);
    EXPECT_EQ(OktRecoveredMapController::kDoNothing, rows[0].action);
    gtk_combo_box_set_active(GTK_COMBO_BOX(choosers[1]), 1);
    EXPECT_EQ(OktRecoveredMapController::kDoNothing, rows[1].action);
}

TEST_F(RecoveryTest, EachChoiceOpensWhatItSays)
{
    using Action = OktRecoveredMapController::Action;
    const struct {
        Action action;
        int documents;      // open afterwards
        bool recoveredOpen;  // a document with the edit
        bool asOriginal;     // that document has the map's own file
        bool copyKept;       // the copy is still there once every document is closed
    } cases[] = {
        {OktRecoveredMapController::kOpenRecovered, 1, true, true, false},
        {OktRecoveredMapController::kOpenOriginalAndRecovered, 2, true, false, false},
        {OktRecoveredMapController::kOpenOriginalAndDeleteRecovered, 1, false, false, false},
        {OktRecoveredMapController::kDoNothing, 0, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(OktRecoveredMapController::ActionTitle(c.action));
        m_controller = std::make_unique<OktDocumentController>();
        OktMapDocument* document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Chosen"));
        ASSERT_NE(nullptr, document);
        const std::string original = document->GetFilePath();
        const size_t before = SubTopics(document);
        Edit(document);
        const OktRecoveryStore::Entry entry = LeaveBehind(document);
        ShellTest::CloseWithoutSaving(m_controller);
        m_controller = std::make_unique<OktDocumentController>();

        static Action chosen;
        chosen = c.action;
        OktRecoveredMapController::s_run = [](OktRecoveredMapController* window) {
            window->SetAction(0, chosen);
            return 1;
        };
        EXPECT_TRUE(m_controller->OfferRecoveredMaps());
        Settle();
        ASSERT_EQ(static_cast<size_t>(c.documents), m_controller->GetDocuments().size());
        int recovered = 0;
        for (const auto& open : m_controller->GetDocuments()) {
            if (SubTopics(open.get()) == before + 1) {
                ++recovered;
                EXPECT_TRUE(open->IsEdited());
                EXPECT_EQ(c.asOriginal ? original : std::string(), open->GetFilePath());
                EXPECT_EQ(entry.id, open->GetRecoveryId());
            } else {
                EXPECT_EQ(original, open->GetFilePath());
                EXPECT_FALSE(open->IsEdited());
            }
        }
        EXPECT_EQ(c.recoveredOpen ? 1 : 0, recovered);
        if (c.asOriginal) {
            // Saved, the recovered map replaces the original, and its copy goes.
            ASSERT_TRUE(m_controller->GetDocuments()[0]->Save());
            OktDocumentController reader;
            OktMapDocument* read = reader.OpenPath(original);
            ASSERT_NE(nullptr, read);
            EXPECT_EQ(before + 1, SubTopics(read));
            EXPECT_FALSE(std::filesystem::exists(entry.copyPath));
        }
        ShellTest::CloseWithoutSaving(m_controller);
        EXPECT_EQ(c.copyKept, std::filesystem::exists(entry.copyPath));
        EXPECT_EQ(c.copyKept ? 1u : 0u, OktRecoveryStore::List().size());
        OktRecoveryStore::Remove(entry.id);
    }
    // Closing the window any other way opens nothing and keeps the copies.
    m_controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    Edit(document);
    const OktRecoveryStore::Entry entry = LeaveBehind(document);
    ShellTest::CloseWithoutSaving(m_controller);
    m_controller = std::make_unique<OktDocumentController>();
    OktRecoveredMapController::s_run = [](OktRecoveredMapController*) { return 0; };
    EXPECT_TRUE(m_controller->OfferRecoveredMaps());
    EXPECT_TRUE(m_controller->GetDocuments().empty());
    EXPECT_TRUE(std::filesystem::exists(entry.copyPath));
    OktRecoveryStore::Remove(entry.id);
    EXPECT_FALSE(m_controller->OfferRecoveredMaps());
}

// A program that crashed is gone as soon as it ends, though its parent has not reaped it yet:
// its copies are offered then, and not while it runs.
TEST_F(RecoveryTest, ACrashedProgramsCopiesAreOfferedBeforeItIsReaped)
{
    const std::string fixture = ShellTest::CopyFixture("MapContent.tlap", "Crashed");
    int ready[2];
    int hold[2];
    ASSERT_EQ(0, pipe(ready));
    ASSERT_EQ(0, pipe(hold));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // What a running program does as it writes a copy, then it waits.
        OktRecoveryStore::Entry entry;
        entry.id = "crashed-program";
        entry.copyPath = OktRecoveryStore::CopyPath(entry.id, "tlap");
        std::error_code error;
        std::filesystem::copy_file(fixture, entry.copyPath, error);
        entry.title = "Crashed";
        entry.process = getpid();
        entry.lock = OktRecoveryStore::ProcessLock();
        const char done = !error && !entry.lock.empty() && OktRecoveryStore::WriteRecord(entry) ? 1 : 0;
        (void)!write(ready[1], &done, 1);
        char never;
        (void)!read(hold[0], &never, 1);
        _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char done = 0;
    ASSERT_EQ(1, read(ready[0], &done, 1));
    ASSERT_EQ(1, done);
    const auto offered = [] {
        std::vector<std::string> ids;
        for (const OktRecoveryStore::Entry& entry : OktRecoveryStore::List())
            ids.push_back(entry.id);
        return ids;
    };
    EXPECT_TRUE(offered().empty());

    kill(child, SIGKILL);
    // Ended, not reaped: the process number still answers.
    siginfo_t info{};
    ASSERT_EQ(0, waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT));
    ASSERT_EQ(0, kill(child, 0));
    EXPECT_EQ(std::vector<std::string>{"crashed-program"}, offered());
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(hold[1]);

    // The ended program's lock goes with its last copy.
    const std::string lock = OktRecoveryStore::Folder(false);
    OktRecoveryStore::Remove("crashed-program");
    size_t locks = 0;
    for (const auto& item : std::filesystem::directory_iterator(lock))
        locks += item.path().extension() == ".lock" && item.path().filename().string() != OktRecoveryStore::ProcessLock() ? 1 : 0;
    EXPECT_EQ(0u, locks);
}

// A map never saved shows that it is not saved and its revision; a recovery copy is no save, in
// the map or in what is recovered from the copy.
TEST_F(RecoveryTest, TheCopyOfAMapNeverSavedKeepsItsRevisionText)
{
    const auto revisionText = [](OktMapDocument* document) {
        CktDocumentGroupProperty* group = document->GetInternalDocument()->GetDocumentGroupProperty();
        return CktAppDataModelUtilities::GetVersionHintText(group->GetVersionProperty(), group->GetDateTimeStampsProperty()).GetUTF8();
    };
    OktMapDocument* untitled = m_controller->NewDocument();
    ASSERT_NE(nullptr, untitled);
    const std::string before = revisionText(untitled);
    EXPECT_EQ("Not saved - Revision 0", before);
    Edit(untitled);
    LeaveBehind(untitled);
    EXPECT_EQ(before, revisionText(untitled));
    ShellTest::CloseWithoutSaving(m_controller);

    m_controller = std::make_unique<OktDocumentController>();
    OktRecoveredMapController::s_run = [](OktRecoveredMapController*) { return 1; };
    ASSERT_TRUE(m_controller->OfferRecoveredMaps());
    ASSERT_EQ(1u, m_controller->GetDocuments().size());
    EXPECT_EQ(before, revisionText(m_controller->GetDocuments()[0].get()));
}

// The password of a recovered protected map is asked for by the map's name, never by the name
// of its copy.
TEST_F(RecoveryTest, ThePasswordPromptOfARecoveredMapNamesTheMap)
{
    OktMapDocument* untitled = m_controller->NewDocument();
    ASSERT_NE(nullptr, untitled);
    CktProtectDocumentCommand protect(untitled->GetInternalDocument());
    protect.SetOpenPassword(CString("recovered-secret"));
    CktCommand::ProcessInDocument(&protect);
    Edit(untitled);
    const OktRecoveryStore::Entry entry = LeaveBehind(untitled);
    ShellTest::CloseWithoutSaving(m_controller);

    CktMacPasswordPrompt prompt;
    CktPasswordPrompt* const installed = PasswordDialog::GetPrompt();
    PasswordDialog::SetPrompt(&prompt);
    static std::string asked;
    asked.clear();
    // Answers the prompt as a person does once it is on screen.
    const guint answer = g_timeout_add(20, [](gpointer) -> gboolean {
        GtkWidget* dialog = ShellTest::ShownDialog();
        if (dialog == nullptr)
            return G_SOURCE_CONTINUE;
        GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))));
        for (GList* child = children; child != nullptr; child = child->next) {
            if (GTK_IS_LABEL(child->data) && asked.empty())
                asked = gtk_label_get_text(GTK_LABEL(child->data));
            if (GTK_IS_ENTRY(child->data))
                gtk_entry_set_text(GTK_ENTRY(child->data), "recovered-secret");
        }
        g_list_free(children);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        return G_SOURCE_REMOVE;
    }, nullptr);
    m_controller = std::make_unique<OktDocumentController>();
    OktRecoveredMapController::s_run = [](OktRecoveredMapController*) { return 1; };
    EXPECT_TRUE(m_controller->OfferRecoveredMaps());
    PasswordDialog::SetPrompt(installed);
    if (asked.empty())
        g_source_remove(answer);
    EXPECT_NE(std::string::npos, asked.find("Untitled")) << asked;
    EXPECT_EQ(std::string::npos, asked.find(entry.id)) << asked;
    EXPECT_EQ(1u, m_controller->GetDocuments().size());
}

}  // namespace RecoveryTests
