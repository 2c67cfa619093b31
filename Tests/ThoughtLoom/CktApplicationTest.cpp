/*
 * Checks the application object: which document it holds as active, what it publishes when that
 * changes, how it passes on the events of documents, and how it reaches documents and web pages
 * through a host. The fixture's tests share the one object that GetApplication returns, so
 * TearDown has to undo what a test set on it. A recorder on the application's publisher keeps
 * event ids and their objects in order, and most expectations compare those lists. The last test
 * stands apart from the fixture and works on real folders and links on disk.
 */
#include "ApplicationTestSupport.h"

#include "CCmdUI.h"
#include "CktApplication.h"
#include "CktApplicationCommandBinder.h"
#include "CktApplicationOptions.h"
#include "CktCommandState.h"
#include "CktCommandStateManager.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktTopic.h"
#include "CktView.h"
#include "SECRegistry.h"

#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ThoughtLoomTest {
namespace {

using Ids = std::vector<uint32_t>;
// Used as a filter on the recorder, so that other events do not disturb the comparison of the
// order of activations.
const Ids kActivation = {kEventDocumentActivated, kEventDocumentDeactivated};

class CktApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_application = CktApplication::GetApplication();
        m_first.reset(MakeMapDocument());
        m_second.reset(MakeMapDocument());
        m_events = std::make_unique<CktEventRecorder>(m_application->GetEventPublisher());
    }
    void TearDown() override
    {
        // Clearing takes effect only for the document that is active, so the active one is passed
        // back. This runs while both documents still exist.
        m_application->ClearActiveDocument(m_application->GetActiveDocument());
        // The hosts are locals of the test bodies, so their pointer must not stay in the shared
        // application for the next test.
        m_application->SetHostApplication(nullptr);
        // The recorder goes before the documents, so nothing published during their destruction is
        // recorded.
        m_events.reset();
        m_first.reset();
        m_second.reset();
    }

    CktApplication* m_application = nullptr;
    std::unique_ptr<CktDocument> m_first;
    std::unique_ptr<CktDocument> m_second;
    std::unique_ptr<CktEventRecorder> m_events;
};

TEST_F(CktApplicationTest, TracksTheActiveDocument)
{
    m_application->SetActiveDocument(m_first.get());
    // Activating the active document again publishes nothing: one activation is expected for the
    // two calls.
    m_application->SetActiveDocument(m_first.get());
    EXPECT_EQ(Ids{kEventDocumentActivated}, m_events->Ids(kActivation));
    m_application->SetActiveDocument(m_second.get());
    // A switch gives up the old document before it announces the new one, so the objects are
    // first, first, second.
    EXPECT_EQ((Ids{kEventDocumentActivated, kEventDocumentDeactivated, kEventDocumentActivated}), m_events->Ids(kActivation));
    EXPECT_EQ((std::vector<CObject*>{m_first.get(), m_first.get(), m_second.get()}), m_events->m_objects);
    // Clearing a document that is not active publishes nothing.
    m_application->ClearActiveDocument(m_first.get());
    EXPECT_EQ(3u, m_events->m_ids.size());
    // Closing the active document also deactivates it, which adds a fourth event after the three
    // above.
    m_application->OnDocumentClosed(m_second.get());
    EXPECT_EQ(nullptr, m_application->GetActiveDocument());
    EXPECT_EQ(kEventDocumentDeactivated, m_events->m_ids.back());
}

TEST_F(CktApplicationTest, ActiveViewOfAHostDocumentMakesItActive)
{
    CktTestHostApplication host;
    // Only the second document belongs to the host. A view made active in the first therefore
    // leaves the application without an active document.
    host.m_documents = {m_second.get()};
    m_application->SetHostApplication(&host);
    CktView view;
    m_first->AddView(&view);
    m_first->SetActiveView(&view);
    EXPECT_EQ(nullptr, m_application->GetActiveDocument());
    CktView secondView;
    m_second->AddView(&secondView);
    m_second->SetActiveView(&secondView);
    EXPECT_EQ(m_second.get(), m_application->GetActiveDocument());
    // The same view again: no event 48, the document stays active.
    m_application->ClearActiveDocument(m_second.get());
    m_second->SetActiveView(&secondView);
    EXPECT_EQ(m_second.get(), m_application->GetActiveDocument());
    // The views are locals while the documents live until TearDown, so each view is taken out
    // before it goes out of scope.
    m_first->RemoveView(&view);
    m_second->RemoveView(&secondView);
}

TEST_F(CktApplicationTest, RepublishesTheEventsOfSubscribedDocuments)
{
    m_application->SubscribeToDocument(m_first.get());
    CktEvent event(kEventBusinessDataModified, CentralTopic(m_first.get()));
    m_first->PublishEvent(&event);
    // Nobody subscribed the application to the second document, so this event must be missing from
    // the recorded ids, which hold a single entry.
    CktEvent unheard(kEventBusinessDataModified, nullptr);
    m_second->PublishEvent(&unheard);
    EXPECT_EQ(Ids{kEventBusinessDataModified}, m_events->m_ids);
    // The object of the event arrives unchanged: it is the topic, not the document that passed it
    // on.
    EXPECT_EQ(static_cast<CObject*>(CentralTopic(m_first.get())), m_events->m_objects.front());
    // Commands of the document reach the application too.
    CktTestCommand command(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    CktCommand::Process(&command);
    EXPECT_EQ((Ids{kEventCommandStarting, kEventCommandProcessed}),
              m_events->Ids({kEventCommandStarting, kEventCommandProcessed}));
}

TEST_F(CktApplicationTest, OpensDocumentsAndPagesThroughTheHost)
{
    // Without a host there is nothing to open a document with: the result is null and the count 0,
    // not an error.
    EXPECT_EQ(nullptr, m_application->OpenDocument(CString(u"file:///tmp/a.tlap")));
    EXPECT_EQ(0u, m_application->GetDocumentCount());
    CktTestHostApplication host;
    host.m_documents = {m_first.get(), m_second.get()};
    m_application->SetHostApplication(&host);
    EXPECT_EQ(2u, m_application->GetDocumentCount());
    // The index counts from 0, so 1 is the second of the host's two documents.
    EXPECT_EQ(m_second.get(), m_application->GetDocument(1));

    CktApplicationCommandBinder* binder = m_application->GetApplicationCommandBinder();
    // The host records each address in the order of the calls, which the comparison below depends
    // on.
    binder->OnOpenHomePage();
    binder->OnOpenSupportPage();
    binder->OnCheckForUpdates();
    EXPECT_EQ((std::vector<std::string>{"https://www.thoughtloom.org/", "https://www.thoughtloom.org/support/",
                                        "https://www.thoughtloom.org/updates/?product=thoughtloom-desktop"}),
              host.m_openedUrls);
    CCmdUI item;
    binder->OnUpdateAlwaysEnabled(&item);
    EXPECT_TRUE(item.IsEnabled());
    // "AllowUpdateCheck" 2 needs a right that is never granted here; 1 allows.
    binder->OnUpdateCheckForUpdates(&item);
    EXPECT_FALSE(item.IsEnabled());
    CktApplicationOptions* options = CktApplication::GetOptions();
    options->SetNumber(kOptionNumberAllowUpdateCheck, 1);
    binder->OnUpdateCheckForUpdates(&item);
    EXPECT_TRUE(item.IsEnabled());
    // The options are shared by the whole program, so the value 2 is put back. The checks above
    // are EXPECT, not ASSERT, so this line is reached even when one fails.
    options->SetNumber(kOptionNumberAllowUpdateCheck, 2);
}

// Counts the states made and initialised.
class CktTestCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktTestCommandState)
public:
    void Initialize() override { ++s_initialized; }
    // Static and not reset, so the counts 1 and 2 expected below need that test to be the only one
    // making these states.
    static int s_initialized;
};
int CktTestCommandState::s_initialized = 0;
IMPLEMENT_CREATABLE_CLASS(CktTestCommandState, CktCommandState)

TEST_F(CktApplicationTest, CommandStateIsMadeOncePerClassAndDocument)
{
    CktCommandStateManager* states = m_first->GetCommandStateManager();
    // The state is asked for by its class object; the manager makes and initialises it on this
    // first request.
    CktCommandState* state = states->GetCommandState(&CktTestCommandState::classCktTestCommandState);
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(m_first.get(), state->GetDocument());
    // The second request gives the same pointer, and the count staying at 1 shows that Initialize
    // did not run again.
    EXPECT_EQ(state, states->GetCommandState(&CktTestCommandState::classCktTestCommandState));
    EXPECT_EQ(1, CktTestCommandState::s_initialized);
    // Each document has its own manager, so the same class gives another state here and the count
    // goes to 2.
    EXPECT_NE(state, m_second->GetCommandStateManager()->GetCommandState(&CktTestCommandState::classCktTestCommandState));
    EXPECT_EQ(2, CktTestCommandState::s_initialized);
    // A class that makes no command state gives none.
    EXPECT_EQ(nullptr, states->GetCommandState(&CktView::classCktView));
}

// Records six paths, one per line, and lets the application delete them. Only the two real folders
// inside its temporary folder may go; links, the outside folder itself and a path climbing out
// with ".." must not lead to a loss outside.
TEST(CktTemporaryAttachmentsTest, DeletesOnlyRecordedFoldersInsideTheApplicationsTemporaryFolder)
{
    namespace fs = std::filesystem;
    const std::string temporary = Utf8(CktApplication::GetApplicationTemporaryFolder());
    fs::create_directories(temporary + "/attachment1/inner");
    std::ofstream(temporary + "/attachment1/inner/file.txt") << "x";
    const std::string outside = MakeTestFolder("outside");
    std::ofstream(outside + "/keep.txt") << "keep";
    // A link inside the folder that leads out, and a recorded folder reached through it.
    fs::create_directory_symlink(outside, temporary + "/escape");
    fs::create_directories(temporary + "/attachment2");
    // This folder is to be deleted although it holds a link leading out, so the deletion must
    // remove the link and not follow it.
    fs::create_directory_symlink(outside, temporary + "/attachment2/link");
    const std::string recorded = temporary + "/attachment1\n" + temporary + "/escape\n" + outside + "\n" + temporary +
                                 "/../" + fs::path(outside).filename().string() + "\n" + temporary + "/attachment2\n" +
                                 temporary + "/escape/keep.txt";
    SECRegistry registry;
    registry.SetStringValue(u"ToBeDeletedFiles", CString(recorded.c_str()));

    EXPECT_TRUE(CktApplication::GetApplication()->DeleteTemporaryAttachmentFiles());
    EXPECT_FALSE(fs::exists(temporary + "/attachment1"));
    EXPECT_FALSE(fs::exists(temporary + "/attachment2"));
    // The outside file could be reached through a link, directly, through "..", through the link
    // in attachment2 and by its own path behind a link. It has to survive all five.
    EXPECT_TRUE(fs::exists(outside + "/keep.txt"));
    // A recorded path that is itself a link is left in place, not just its target.
    EXPECT_TRUE(fs::is_symlink(temporary + "/escape"));
    // Empties the stored list so that these paths do not remain recorded after the test.
    registry.SetStringValue(u"ToBeDeletedFiles", CString());
}

}  // namespace
}  // namespace ThoughtLoomTest
