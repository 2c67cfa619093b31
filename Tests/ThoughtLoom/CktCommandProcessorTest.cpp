/*
 * Checks how a document's command processor runs commands, records their changes as deltas and
 * replays these through undo and redo. Run, Undo and Redo drive it, while stack counts, text
 * snapshots of the document and recorded events show the outcome. A command that changes something
 * normally leaves one record, which moves between the undo and redo stacks together with its
 * callbacks. A failing command or replay is rolled back, so the snapshot from before must match
 * again. The last tests cover commands without a document, a handler that listens to selection
 * events, and the stack's own invariants.
 */
#include "ApplicationTestSupport.h"

#include "CCmdUI.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktDataModelObjectCollection.h"
#include "CktEventPublisher.h"
#include "CktSelectionProperty.h"
#include "CktView.h"
#include "CktGroupDelta.h"
#include "CktUiCommandHandler.h"
#include "CktRedoCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUndoCommand.h"
#include "CktXmlException.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

using Ids = std::vector<uint32_t>;
// Serves as the filter and also as the expected list, since one complete run publishes exactly
// this pair in this order.
const Ids kCommandEvents = {kEventCommandStarting, kEventCommandProcessed};

// Two documents with maps, each with its processor, and a recorder on each publisher.
class CktCommandProcessorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_first.reset(MakeMapDocument(&m_firstHost));
        m_second.reset(MakeMapDocument(&m_secondHost));
        m_firstEvents = std::make_unique<CktEventRecorder>(m_first->GetEventPublisher());
        m_secondEvents = std::make_unique<CktEventRecorder>(m_second->GetEventPublisher());
        // The limit is an option of the whole application, not of a document, so TearDown must put
        // it back for the tests that follow.
        m_savedLimit = CktApplication::GetOptions()->GetMaxUndoCount();
    }
    void TearDown() override
    {
        CktApplication::GetOptions()->SetNumber(kOptionNumberMaxUndoCount, m_savedLimit);
        // The recorders were made on the documents' publishers, so they go while those still
        // exist.
        m_firstEvents.reset();
        m_secondEvents.reset();
        m_first.reset();
        m_second.reset();
    }

    // The command lives only for this call, while its record stays on the document's stack. The
    // action has run by the time this returns, so callers may capture their locals by reference.
    static void Run(CktDocument* document, const char16_t* name, std::function<void(CktTestCommand&)> action)
    {
        CktTestCommand command(document, name, std::move(action));
        CktCommand::ProcessInDocument(&command);
    }
    // Undo is itself a command and goes through the same processing, yet it leaves no entry of its
    // own on the undo stack: it moves the top record to the redo stack.
    static void Undo(CktDocument* document)
    {
        CktUndoCommand command(document);
        CktCommand::Process(&command);
    }
    static void Redo(CktDocument* document)
    {
        CktRedoCommand command(document);
        CktCommand::Process(&command);
    }
    static size_t UndoCount(CktDocument* document) { return document->GetCommandProcessor()->GetUndoStack().GetCount(); }
    static size_t RedoCount(CktDocument* document) { return document->GetCommandProcessor()->GetRedoStack().GetCount(); }

    // Declared before the documents that hold pointers to the hosts, so that members are destroyed
    // in the right order.
    CktTestHostDocument m_firstHost;
    CktTestHostDocument m_secondHost;
    std::unique_ptr<CktDocument> m_first;
    std::unique_ptr<CktDocument> m_second;
    std::unique_ptr<CktEventRecorder> m_firstEvents;
    std::unique_ptr<CktEventRecorder> m_secondEvents;
    uint32_t m_savedLimit = 1000;
};

TEST_F(CktCommandProcessorTest, CommandIsRecordedAndUndoneAndRedoneWithItsEvents)
{
    const std::string before = Snapshot(m_first.get());
    CktTopic* added = nullptr;
    Run(m_first.get(), u"Insert Topic", [&](CktTestCommand&) {
        added = AddSubTopic(m_first.get());
        SetText(added, u"Plan");
    });
    const std::string after = Snapshot(m_first.get());
    // The comparisons with before and after further down prove something only if the two texts
    // differ.
    ASSERT_NE(before, after);
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ(0u, RedoCount(m_first.get()));
    // Start, the addition, the text change, end; the command is the object of 20 and 1.
    EXPECT_EQ((Ids{kEventCommandStarting, kEventBeforeObjectAdded, kEventObjectAdded, kEventCommandProcessed}),
              m_firstEvents->Ids({kEventCommandStarting, kEventBeforeObjectAdded, kEventObjectAdded, kEventCommandProcessed}));
    // Index 1 is the event right after the start of the command, the one announcing the addition;
    // its object is already the new topic.
    EXPECT_EQ(added, m_firstEvents->m_objects[1]);
    EXPECT_FALSE(m_firstEvents->Ids({kEventValuePropertyModified}).empty());
    // One entry for each finished command; false marks a real end, as opposed to the interim end
    // that CommitAndRestart reports.
    EXPECT_EQ((std::vector<bool>{false}), m_firstEvents->m_interim);
    EXPECT_EQ("Insert Topic", Utf8(m_first->GetCommandProcessor()->GetUndoRecord()->GetName()));

    Undo(m_first.get());
    EXPECT_EQ(before, Snapshot(m_first.get()));
    EXPECT_EQ(0u, UndoCount(m_first.get()));
    EXPECT_EQ(1u, RedoCount(m_first.get()));
    // The name goes with the record to the other stack, so the menu can show it for redo too.
    EXPECT_EQ("Insert Topic", Utf8(m_first->GetCommandProcessor()->GetRedoRecord()->GetName()));

    Redo(m_first.get());
    EXPECT_EQ(after, Snapshot(m_first.get()));
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ(0u, RedoCount(m_first.get()));

    // The other document heard nothing and keeps its own stacks.
    EXPECT_TRUE(m_secondEvents->m_ids.empty());
    EXPECT_EQ(0u, UndoCount(m_second.get()));
    EXPECT_FALSE(m_first->GetCommandProcessor()->IsBusy());
}

TEST_F(CktCommandProcessorTest, ReplaySelectsWhatItTouchesInTheActiveView)
{
    CktView view;
    m_first->AddView(&view);
    m_first->SetActiveView(&view);
    CktSelectionProperty* selection = m_first->GetActiveViewSelectionProperty();
    ASSERT_NE(nullptr, selection);
    // Puts something else into the selection first, so that the replay can be seen to replace it
    // and not merely add to it.
    selection->SetDataModelObject(CentralTopic(m_first.get()));
    CktTopic* added = nullptr;
    Run(m_first.get(), u"A", [&](CktTestCommand&) { added = AddSubTopic(m_first.get()); });
    // Kept by value, because undo removes the topic and the pointer must not be used after that.
    // The topic that redo brings back is recognised by this id.
    const CktId id = added->GetObjectId();
    Undo(m_first.get());
    // The central topic counts too, so the number goes from 2 to 1 on undo and back to 2 on redo.
    EXPECT_EQ(1u, m_first->GetTopicCount());
    Redo(m_first.get());
    EXPECT_EQ(2u, m_first->GetTopicCount());
    // The central topic left the selection; the topic added again is selected.
    std::unique_ptr<CktDataModelObjectCollection> selected(selection->CreateDataModelObjectCollection());
    ASSERT_EQ(1u, selected->GetCount());
    EXPECT_TRUE(selected->GetHead()->IsKindOf(&CktTopic::classCktTopic));
    EXPECT_TRUE(selected->GetHead()->GetObjectId() == id);
    m_first->RemoveView(&view);
}

TEST_F(CktCommandProcessorTest, DocumentsKeepTheirOwnStacksAndCommandsNumberAcrossThem)
{
    CktTestCommand first(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    CktTestCommand second(m_second.get(), u"B", [&](CktTestCommand&) { AddSubTopic(m_second.get()); });
    // The number is given when a command is made, from one sequence for all documents. Processing
    // the commands in another order would not change it.
    EXPECT_EQ(first.GetSerialNumber() + 1, second.GetSerialNumber());
    CktCommand::Process(&first);
    CktCommand::Process(&second);
    // The same command object may be processed more than once; each run leaves its own record and
    // calls both hooks again.
    CktCommand::Process(&second);
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ(2u, UndoCount(m_second.get()));
    Undo(m_second.get());
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ(0u, RedoCount(m_first.get()));
    EXPECT_EQ(1u, RedoCount(m_second.get()));
    EXPECT_EQ((std::vector<std::string>{"before", "after", "before", "after"}), second.m_hooks);
}

TEST_F(CktCommandProcessorTest, CommandThatChangesNothingLeavesBothStacks)
{
    Run(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    Undo(m_first.get());
    ASSERT_EQ(1u, RedoCount(m_first.get()));
    // A command that recorded no delta gets no record and does not disturb what can be redone.
    Run(m_first.get(), u"Nothing", [](CktTestCommand&) {});
    EXPECT_EQ(0u, UndoCount(m_first.get()));
    EXPECT_EQ(1u, RedoCount(m_first.get()));
    // A new command that changes something clears the redo stack.
    Run(m_first.get(), u"B", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ(0u, RedoCount(m_first.get()));
}

TEST_F(CktCommandProcessorTest, CommandWithoutRollbackDeltasChangesWithoutAnEntry)
{
    Run(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    Undo(m_first.get());
    CktTestCommand store(m_first.get(), u"Store", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    // With recording off the change stays in the document, but there is no way to undo it, and the
    // redo stack is left alone as if nothing had happened.
    store.m_emitsRollback = false;
    const std::string before = Snapshot(m_first.get());
    CktCommand::Process(&store);
    EXPECT_NE(before, Snapshot(m_first.get()));
    EXPECT_EQ(0u, UndoCount(m_first.get()));
    EXPECT_EQ(1u, RedoCount(m_first.get()));
}

TEST_F(CktCommandProcessorTest, UndoLimitDropsTheOldestRecordWithItsCallbacks)
{
    // With a limit of 1, filing the second record pushes the first one out.
    CktApplication::GetOptions()->SetNumber(kOptionNumberMaxUndoCount, 1);
    std::vector<std::string> log;
    // The counter is static and shared with other tests, so the checks compare against its value
    // at this point and not against 0.
    const int live = CktTestCallback::s_live;
    Run(m_first.get(), u"First", [&](CktTestCommand&) {
        AddSubTopic(m_first.get());
        // The processor takes over the callback and keeps it with the record of the running
        // command; the test does not delete it.
        m_first->GetCommandProcessor()->AddCallback(new CktTestCallback(&log, "first"));
    });
    EXPECT_EQ(live + 1, CktTestCallback::s_live);
    Run(m_first.get(), u"Second", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ("Second", Utf8(m_first->GetCommandProcessor()->GetUndoRecord()->GetName()));
    // The callback is destroyed together with the dropped record, so the number of live callbacks
    // is back where it began.
    EXPECT_EQ(live, CktTestCallback::s_live);
}

TEST_F(CktCommandProcessorTest, CallbacksFollowTheirRecordThroughUndoAndRedo)
{
    std::vector<std::string> log;
    Run(m_first.get(), u"A", [&](CktTestCommand&) {
        AddSubTopic(m_first.get());
        m_first->GetCommandProcessor()->AddCallback(new CktTestCallback(&log, "cb"));
    });
    Undo(m_first.get());
    Redo(m_first.get());
    Undo(m_first.get());
    // Seven calls: one after the command ran, then a before and after pair for each of the undo,
    // the redo and the second undo.
    EXPECT_EQ((std::vector<std::string>{"cb.AfterExecute", "cb.BeforeUndo", "cb.AfterUndo", "cb.BeforeRedo", "cb.AfterRedo",
                                        "cb.BeforeUndo", "cb.AfterUndo"}),
              log);
    // The record is on the redo stack after the last undo and still holds one callback: it moves
    // along and is neither lost nor doubled.
    EXPECT_EQ(1u, m_first->GetCommandProcessor()->GetRedoRecord()->GetCallbackCount());
}

TEST_F(CktCommandProcessorTest, NestedCommandJoinsTheRunningOneWithoutEvents)
{
    const std::string before = Snapshot(m_first.get());
    std::vector<std::string> nestedHooks;
    Run(m_first.get(), u"Outer", [&](CktTestCommand&) {
        AddSubTopic(m_first.get());
        CktTestCommand inner(m_first.get(), u"Inner", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
        CktCommand::ProcessInDocument(&inner);
        // Copied out because the inner command ends with this lambda.
        nestedHooks = inner.m_hooks;
    });
    // Only the outer command publishes its start and end. The inner one still has its hooks
    // called, and a single undo takes back both additions.
    EXPECT_EQ(kCommandEvents, m_firstEvents->Ids(kCommandEvents));
    EXPECT_EQ((std::vector<std::string>{"before", "after"}), nestedHooks);
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    Undo(m_first.get());
    EXPECT_EQ(before, Snapshot(m_first.get()));
}

TEST_F(CktCommandProcessorTest, PlatformExceptionIsLoggedAndLeavesNoHalfChange)
{
    // Run, undone and run again, so that one record named Kept is on the undo stack before the
    // failure.
    Run(m_first.get(), u"Kept", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    Undo(m_first.get());
    Run(m_first.get(), u"Kept", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    const std::string before = Snapshot(m_first.get());
    // From here on, the recorder holds only the events of the failing command.
    m_firstEvents->Clear();
    ::testing::internal::CaptureStderr();
    CktTestCommand failing(m_first.get(), u"Failing", [&](CktTestCommand&) {
        SetText(AddSubTopic(m_first.get()), u"half");
        // Thrown after two changes were made, so the rollback has something to take back.
        throw std::runtime_error("disk on fire");
    });
    // A standard exception ends here: it is logged with its type and text and does not reach the
    // caller.
    CktCommand::Process(&failing);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("CktCommandProcessor::ExecuteInternalCommand: Caught std::runtime_error: disk on fire\n", logged);
    EXPECT_EQ(before, Snapshot(m_first.get()));
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    EXPECT_EQ("Kept", Utf8(m_first->GetCommandProcessor()->GetUndoRecord()->GetName()));
    // The end is published for a failed command as well, so listeners that reacted to the start
    // are not left waiting.
    EXPECT_EQ(kCommandEvents, m_firstEvents->Ids(kCommandEvents));
    EXPECT_FALSE(m_first->GetCommandProcessor()->IsBusy());
    // The hook after execution still runs here, unlike when an exception of the program is passed
    // on.
    EXPECT_EQ((std::vector<std::string>{"before", "after"}), failing.m_hooks);
    // The processor works on as before.
    Undo(m_first.get());
    EXPECT_EQ(0u, UndoCount(m_first.get()));
}

TEST_F(CktCommandProcessorTest, ProgramExceptionGoesOnAfterTheCleanUp)
{
    const std::string before = Snapshot(m_first.get());
    ::testing::internal::CaptureStderr();
    CktTestCommand failing(m_first.get(), u"Failing", [&](CktTestCommand&) {
        AddSubTopic(m_first.get());
        throw CktXmlException(CString(u"bad"));
    });
    // An exception of the program's own type reaches the caller, and nothing is logged. The
    // rollback, the closing event and the reset of the busy state have all happened before it
    // leaves.
    EXPECT_THROW(CktCommand::Process(&failing), CktXmlException);
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(before, Snapshot(m_first.get()));
    EXPECT_EQ(0u, UndoCount(m_first.get()));
    EXPECT_EQ(kCommandEvents, m_firstEvents->Ids(kCommandEvents));
    EXPECT_FALSE(m_first->GetCommandProcessor()->IsBusy());
    EXPECT_EQ(nullptr, m_first->GetCommandProcessor()->GetCurrentCommand());
    // The second hook is missing because the exception leaves before it would be called. Work that
    // must happen in any case cannot rely on it.
    EXPECT_EQ((std::vector<std::string>{"before"}), failing.m_hooks);
}

TEST_F(CktCommandProcessorTest, FailingNestedCommandTakesBackOnlyItsOwnPart)
{
    const std::string before = Snapshot(m_first.get());
    std::string afterOuterPart;
    ::testing::internal::CaptureStderr();
    Run(m_first.get(), u"Outer", [&](CktTestCommand&) {
        SetText(AddSubTopic(m_first.get()), u"kept");
        // Taken between the outer command's own change and the inner command; the document has to
        // return to exactly this state.
        afterOuterPart = Snapshot(m_first.get());
        CktTestCommand inner(m_first.get(), u"Inner", [&](CktTestCommand&) {
            // Changes an object that existed before the outer command, so this has to be taken
            // back by a value change and not just by removing an added topic.
            SetText(CentralTopic(m_first.get()), u"lost");
            AddSubTopic(m_first.get());
            throw std::logic_error("inner failed");
        });
        // The inner failure is caught and logged at this level, so the outer command carries on
        // and is recorded with its remaining part.
        CktCommand::ProcessInDocument(&inner);
    });
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("Caught std::logic_error: inner failed"));
    EXPECT_EQ(afterOuterPart, Snapshot(m_first.get()));
    EXPECT_EQ(1u, UndoCount(m_first.get()));
    Undo(m_first.get());
    EXPECT_EQ(before, Snapshot(m_first.get()));
}

// The undo record of a command keeps no value changes of the objects it added (undo removes
// them), yet undo and redo give back each state; a nested command that fails still takes back
// its changes of an object its outer command added.
// Fails the first undo or redo that reaches it, once the record's deltas are applied.
class CktFailingReplayCallback : public CktCommandCallback {
public:
    // With onRedo false the exception comes after an undo, with true after a redo; the other
    // direction passes undisturbed.
    explicit CktFailingReplayCallback(bool onRedo) : m_onRedo(onRedo) {}
    void OnAfterUndo() override { FailOnce(!m_onRedo); }
    void OnAfterRedo() override { FailOnce(m_onRedo); }

private:
    // Throws once for each callback object. The flag is set before the throw, since otherwise the
    // second attempt would fail in the same way.
    void FailOnce(bool here)
    {
        if (here && !m_failed) {
            m_failed = true;
            throw std::runtime_error("replay failed");
        }
    }
    bool m_onRedo;
    bool m_failed = false;
};

// A replay that fails after putting whole branches back is rolled back, and its record, left
// on its stack, puts the same branches back (same ids, texts, order) when tried again.
TEST_F(CktCommandProcessorTest, FailedReplayKeepsItsRecordWhole)
{
    const struct {
        const char* name;
        bool deletes;  // else the command adds the branches and their redo fails
    } cases[] = {{"undo of a deletion", true}, {"redo of an addition", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own document, so the stacks start empty. The host is declared first
        // and therefore outlives the document.
        CktTestHostDocument host;
        std::unique_ptr<CktDocument> owner(MakeMapDocument(&host));
        CktDocument* document = owner.get();
        CktTopic* first = nullptr;
        CktTopic* second = nullptr;
        // First and Second enclose Between, and First has a child. When the two are deleted and
        // come back, a wrong position or a lost child shows in the snapshot.
        const auto add = [&] {
            first = AddSubTopic(document);
            SetText(first, u"First");
            SetText(first->AddSubTopic(nullptr), u"Below");
            SetText(AddSubTopic(document), u"Between");
            second = AddSubTopic(document);
            SetText(second, u"Second");
        };
        // Whatever the case, replay leads from the bare document to the whole one and back leads
        // the other way, so the checks below need not tell the cases apart.
        const auto replay = [&] { c.deletes ? Undo(document) : Redo(document); };
        const auto back = [&] { c.deletes ? Redo(document) : Undo(document); };
        std::string whole;  // with the branches
        std::string bare;   // without them
        if (c.deletes) {
            Run(document, u"Add", [&](CktTestCommand&) { add(); });
            whole = Snapshot(document);
            Run(document, u"Delete", [&](CktTestCommand&) {
                first->Delete();
                second->Delete();
                // Belongs to the record of the deletion and fails the first undo, after the
                // branches have been put back.
                document->GetCommandProcessor()->AddCallback(new CktFailingReplayCallback(false));
            });
            bare = Snapshot(document);
        } else {
            bare = Snapshot(document);
            Run(document, u"Add", [&](CktTestCommand&) {
                add();
                document->GetCommandProcessor()->AddCallback(new CktFailingReplayCallback(true));
            });
            whole = Snapshot(document);
            // Moves the record to the redo stack. The callback waits for a redo, so this undo goes
            // through.
            Undo(document);
        }
        ASSERT_NE(whole, bare);
        // For the deletion these are 2 and 0, for the addition 0 and 1. A failed replay must not
        // take its record from the stack or file a new one.
        const size_t undos = UndoCount(document);
        const size_t redos = RedoCount(document);

        ::testing::internal::CaptureStderr();
        // The callback throws here with all deltas applied. The exception is logged, and the
        // captured text is thrown away.
        replay();
        ::testing::internal::GetCapturedStderr();
        // The branches that had already been put back are gone again.
        EXPECT_EQ(bare, Snapshot(document));
        EXPECT_EQ(undos, UndoCount(document));
        EXPECT_EQ(redos, RedoCount(document));

        // The same record is used a second time and the callback now stays quiet, so any part lost
        // in the rollback would show up here.
        replay();
        EXPECT_EQ(whole, Snapshot(document));
        // Back and forth: both records still hold everything.
        for (int round = 0; round < 2; ++round) {
            back();
            EXPECT_EQ(bare, Snapshot(document));
            replay();
            EXPECT_EQ(whole, Snapshot(document));
        }
    }
}

TEST_F(CktCommandProcessorTest, ChangesOfObjectsTheCommandAddedAreLeftOutOfItsRecord)
{
    CktDocument* document = m_first.get();
    const std::string before = Snapshot(document);
    std::string afterInner;
    ::testing::internal::CaptureStderr();
    Run(document, u"Insert", [&](CktTestCommand&) {
        CktTopic* added = AddSubTopic(document);
        CktTopic* below = added->AddSubTopic(nullptr);
        // Six text changes on two topics that this command added itself. Removing the topics on
        // undo makes them unnecessary in the record.
        for (const char16_t* text : {u"one", u"two", u"three"}) {
            SetText(added, text);
            SetText(below, text);
        }
        SetText(CentralTopic(document), u"centre");
        CktTestCommand kept(document, u"Kept", [&](CktTestCommand&) { SetText(AddSubTopic(document), u"inner"); });
        CktCommand::ProcessInDocument(&kept);
        afterInner = Snapshot(document);
        // Changes topics that the outer command added. They have to be taken back now, so they
        // must be known during the run even though the finished record leaves them out.
        CktTestCommand failing(document, u"Failing", [&](CktTestCommand&) {
            SetText(added, u"lost");
            SetText(below, u"lost");
            throw std::logic_error("inner failed");
        });
        CktCommand::ProcessInDocument(&failing);
    });
    ::testing::internal::GetCapturedStderr();
    const std::string after = Snapshot(document);
    EXPECT_EQ(afterInner, after);
    // The three additions and the one change of the central topic.
    CktGroupDelta* record = document->GetCommandProcessor()->GetUndoRecord()->GetGroupDelta();
    ASSERT_NE(nullptr, record);
    // Four is the topic, the one below it, the one from the nested command, and the text of the
    // central topic. With the six text changes kept, the number would be higher.
    EXPECT_EQ(4u, record->GetCount());
    // The second round shows that the records made by undo and redo themselves are as complete as
    // the first one.
    for (int round = 0; round < 2; ++round) {
        Undo(document);
        EXPECT_EQ(before, Snapshot(document));
        Redo(document);
        EXPECT_EQ(after, Snapshot(document));
    }
    // Changes made by a later command to an added object are recorded again.
    Run(document, u"Rename", [&](CktTestCommand&) { SetText(CentralTopic(document)->GetSubTopics()->GetTail(), u"renamed"); });
    // The topic already existed when this command began, so its text change is recorded as the
    // only delta.
    EXPECT_EQ(1u, document->GetCommandProcessor()->GetUndoRecord()->GetGroupDelta()->GetCount());
    Undo(document);
    EXPECT_EQ(after, Snapshot(document));
}

TEST_F(CktCommandProcessorTest, UndoAndRedoOnEmptyStacksDoNothing)
{
    CktUndoCommand undo(m_first.get());
    // Both questions are answered by the stack: nothing to undo means the command cannot run.
    EXPECT_FALSE(undo.CanExecute());
    EXPECT_FALSE(undo.IsExecutable());
    const std::string before = Snapshot(m_first.get());
    // Processing it all the same must be harmless, as must the direct calls on the processor
    // below.
    CktCommand::Process(&undo);
    Redo(m_first.get());
    m_first->GetCommandProcessor()->Undo();
    m_first->GetCommandProcessor()->DiscardLastUndoRecord();
    EXPECT_EQ(before, Snapshot(m_first.get()));
    EXPECT_EQ(0u, UndoCount(m_first.get()));
    EXPECT_EQ(0u, RedoCount(m_first.get()));
    // A callback given while nothing runs is not kept.
    std::vector<std::string> log;
    const int live = CktTestCallback::s_live;
    m_first->GetCommandProcessor()->AddCallback(new CktTestCallback(&log, "stray"));
    // The processor deletes the stray callback at once, so the live count does not rise.
    EXPECT_EQ(live, CktTestCallback::s_live);
}

TEST_F(CktCommandProcessorTest, DeltasGivenWhileNothingRunsAreDropped)
{
    CktCommandProcessor* processor = m_first->GetCommandProcessor();
    // Both directions are off between commands. The document's Emit methods rely on this to know
    // that a delta has no record to go to.
    EXPECT_FALSE(processor->IsEmittingRollbackDeltasEnabled());
    EXPECT_FALSE(processor->IsEmittingRollforwardDeltasEnabled());
    CktGroupDelta* stray = CktGroupDelta::New(m_first->GetContext(), CString(u"stray"));
    m_first->EmitRollbackDeltaToTail(stray);
    // The processor has taken over the delta and deleted it; the test only asks for its state and
    // does not delete it again.
    EXPECT_TRUE(stray->IsDeleted());
    stray = CktGroupDelta::New(m_first->GetContext(), CString(u"stray"));
    m_first->EmitRollforwardDeltaToHead(stray);
    EXPECT_TRUE(stray->IsDeleted());
    EXPECT_EQ(nullptr, processor->GetLastEmittedRollbackDelta());
    // Rollforward recording stays off while a command runs.
    Run(m_first.get(), u"A", [&](CktTestCommand&) {
        EXPECT_TRUE(processor->IsEmittingRollbackDeltasEnabled());
        EXPECT_FALSE(processor->IsEmittingRollforwardDeltasEnabled());
        EXPECT_FALSE(processor->IsUndoingOrRedoing());
        AddSubTopic(m_first.get());
        // The addition has been recorded by the time the call returns, so a command can look at
        // its latest delta while it is still running.
        EXPECT_NE(nullptr, processor->GetLastEmittedRollbackDelta());
    });
    EXPECT_EQ(0u, m_firstEvents->Ids({kEventTransactionCommitted}).size());
}

TEST_F(CktCommandProcessorTest, UndoRecordWhoseReplayReportsNothingIsConsumed)
{
    Run(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    // Replaying with recording off reports no delta: nothing goes onto the redo stack.
    CktTestCommand undoWithoutRecording(m_first.get(), u"Undo", [&](CktTestCommand&) {
        // Calls the processor directly, from inside a command that records nothing. What the
        // replay reports normally becomes the record for redo; here it reports nothing.
        m_first->GetCommandProcessor()->Undo();
    });
    undoWithoutRecording.m_emitsRollback = false;
    CktCommand::Process(&undoWithoutRecording);
    // The record is used up all the same. It is on neither stack, so the undone addition cannot be
    // redone.
    EXPECT_EQ(0u, UndoCount(m_first.get()));
    EXPECT_EQ(0u, RedoCount(m_first.get()));
}

TEST_F(CktCommandProcessorTest, UndoMenuItemFollowsTheStack)
{
    CktDocumentCommandBinder* binder = m_first->GetCommandBinder();
    CCmdUI undoItem;
    binder->OnUpdateUndo(&undoItem);
    EXPECT_FALSE(undoItem.IsEnabled());
    // With nothing to undo, the item shows the bare word; with a record, the record's name follows
    // it.
    EXPECT_EQ("Undo", Utf8(undoItem.GetText()));
    Run(m_first.get(), u"Insert Topic", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    binder->OnUpdateUndo(&undoItem);
    EXPECT_TRUE(undoItem.IsEnabled());
    EXPECT_EQ("Undo Insert Topic", Utf8(undoItem.GetText()));
    // Goes through the binder as the menu does, so the update of the redo item that follows sees
    // the real result.
    binder->OnUndo();
    CCmdUI redoItem;
    binder->OnUpdateRedo(&redoItem);
    EXPECT_TRUE(redoItem.IsEnabled());
    EXPECT_EQ("Redo Insert Topic", Utf8(redoItem.GetText()));
    binder->OnUpdateUndo(&undoItem);
    EXPECT_FALSE(undoItem.IsEnabled());
}

TEST_F(CktCommandProcessorTest, CommitAndRestartFilesTheWorkSoFar)
{
    Run(m_first.get(), u"Dialog", [&](CktTestCommand&) {
        AddSubTopic(m_first.get());
        // Closes the work so far as a record of its own and goes on within the same action. The
        // two additions can then be undone one at a time.
        m_first->GetCommandProcessor()->CommitAndRestart();
        AddSubTopic(m_first.get());
    });
    EXPECT_EQ(2u, UndoCount(m_first.get()));
    EXPECT_EQ((Ids{kEventCommandStarting, kEventCommandProcessed, kEventCommandStarting, kEventCommandProcessed}),
              m_firstEvents->Ids(kCommandEvents));
    // The first end is marked as interim because the command goes on; only the second one is
    // final.
    EXPECT_EQ((std::vector<bool>{true, false}), m_firstEvents->m_interim);
}

TEST_F(CktCommandProcessorTest, ClearUndoRedoEmptiesBothStacks)
{
    Run(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    Run(m_first.get(), u"B", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
    // Leaves A on the undo stack and B on the redo stack, so that there is something to clear in
    // both.
    Undo(m_first.get());
    m_first->GetCommandProcessor()->ClearUndoRedo();
    EXPECT_FALSE(m_first->GetCommandProcessor()->CanUndo());
    EXPECT_FALSE(m_first->GetCommandProcessor()->CanRedo());
    // Inside a command, what it recorded so far goes too.
    Run(m_first.get(), u"C", [&](CktTestCommand&) {
        AddSubTopic(m_first.get());
        m_first->GetCommandProcessor()->ClearUndoRedo();
    });
    // The addition stays in the document, but its delta was discarded, so the command ends with
    // nothing to file.
    EXPECT_FALSE(m_first->GetCommandProcessor()->CanUndo());
}

// Undo and redo that come back to the saved state mark the document unchanged; a new command
// made after undoing past it, a change outside any command or clearing the stacks away from it
// lose it for good.
TEST_F(CktCommandProcessorTest, UndoAndRedoBackToTheSavedStateMarkTheDocumentUnchanged)
{
    CktDocument* document = m_first.get();
    CktCommandProcessor* processor = document->GetCommandProcessor();
    const auto add = [&] { Run(document, u"A", [&](CktTestCommand&) { AddSubTopic(document); }); };
    // Asks the host document, which is told by the processor whether the document counts as
    // changed.
    const auto edited = [&] { return m_firstHost.IsEdited(); };
    add();
    processor->MarkSavedPlace();
    // Drops the marks given so far, so that the answers below come only from the steps that
    // follow.
    m_firstHost.m_marks.clear();
    // Counted in additions, the save was at 1. The steps go 2, 1, 0, 1, 2, and the document is
    // unchanged only at 1.
    add();
    EXPECT_TRUE(edited());
    Undo(document);
    EXPECT_FALSE(edited());
    Undo(document);
    EXPECT_TRUE(edited());
    Redo(document);
    EXPECT_FALSE(edited());
    Redo(document);
    EXPECT_TRUE(edited());
    // Undone past the saved state, then a new command: the saved state's redo is gone.
    Undo(document);
    Undo(document);
    // Again one addition, so the stacks are as deep as they were at the save, but it is a
    // different topic. Comparing depths alone would wrongly report the saved state.
    add();
    Undo(document);
    Redo(document);
    EXPECT_TRUE(edited());
    EXPECT_FALSE(processor->IsAtSavedPlace());

    // A change outside the history.
    processor->MarkSavedPlace();
    m_firstHost.m_marks.clear();
    add();
    // Stands for a change that undo cannot take back: returning to the same place in the history
    // no longer means returning to what was saved.
    processor->LoseSavedPlace();
    Undo(document);
    EXPECT_TRUE(edited());

    // Cleared where it stood, the saved state stays; cleared elsewhere, it is lost.
    processor->MarkSavedPlace();
    // The document itself does not change when the stacks are cleared, so a place that was current
    // stays valid.
    processor->ClearUndoRedo();
    EXPECT_TRUE(processor->IsAtSavedPlace());
    // Now the document is one addition past the save. Clearing removes the only way back to it, so
    // the place is lost.
    add();
    processor->ClearUndoRedo();
    EXPECT_FALSE(processor->IsAtSavedPlace());
}

TEST_F(CktCommandProcessorTest, ApplicationCommandsRunWithoutRecords)
{
    CktEventRecorder applicationEvents(CktApplication::GetApplication()->GetEventPublisher());
    bool ran = false;
    // A command without a document runs in the application's processor and publishes its start and
    // end through the application.
    CktTestCommand command(nullptr, u"Preferences", [&](CktTestCommand&) {
        ran = true;
        EXPECT_TRUE(CktApplication::GetApplication()->GetCommandProcessor()->IsBusy());
    });
    CktCommand::Process(&command);
    EXPECT_TRUE(ran);
    EXPECT_EQ(kCommandEvents, applicationEvents.Ids(kCommandEvents));
    EXPECT_EQ(&command, applicationEvents.m_objects.front());
    // The application's processor runs the command but keeps no record of it, so there is nothing
    // to undo.
    EXPECT_FALSE(CktApplication::GetApplication()->GetCommandProcessor()->CanUndo());
}

// A handler that remembers something until the selection changes.
class CktTestUiHandler : public CktUiCommandHandler {
public:
    using CktUiCommandHandler::CktUiCommandHandler;
    void Execute() override { m_state = true; }
    void Update(CCmdUI* commandUi) override { commandUi->Enable(m_state); }
};

TEST_F(CktCommandProcessorTest, UiHandlerForgetsItsStateWhenTheSelectionChanges)
{
    bool undoing = false;
    {
        // The inner block ends the handler's life before the last event of this test is published.
        CktTestUiHandler handler(m_first.get());
        handler.Execute();
        EXPECT_TRUE(handler.GetState());
        CktEvent unrelated(kEventObjectAdded, nullptr);
        // Only a change of the selection resets the state; other events of the document leave it
        // alone.
        m_first->PublishEvent(&unrelated);
        EXPECT_TRUE(handler.GetState());
        CktEvent selection(kEventSelectionChanged, nullptr);
        m_first->PublishEvent(&selection);
        EXPECT_FALSE(handler.GetState());
        // Its commands run in the document's processor.
        CktTestCommand command(m_first.get(), u"A", [&](CktTestCommand&) { AddSubTopic(m_first.get()); });
        handler.ProcessCommand(&command);
        EXPECT_EQ(1u, UndoCount(m_first.get()));
        CktTestCommand probe(m_first.get(), u"Probe", [&](CktTestCommand&) {
            undoing = m_first->GetCommandProcessor()->IsUndoingOrRedoing();
        });
        handler.ProcessCommand(&probe);
    }
    EXPECT_FALSE(undoing);
    // Gone with the handler: the subscription is no more.
    CktEvent selection(kEventSelectionChanged, nullptr);
    // There is no result to compare: the handler is destroyed, and the event must not be delivered
    // to it.
    m_first->PublishEvent(&selection);
}

TEST_F(CktCommandProcessorTest, DeltaCommandWithoutDeltasChangesNothing)
{
    CktDeltaCommand record(m_first.get(), CString(u"Empty"));
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(nullptr, record.GetLastDelta());
    const std::string before = Snapshot(m_first.get());
    m_firstEvents->Clear();
    // Executed directly and not through the processor, so the recorder would show any event the
    // empty record itself caused.
    record.Execute();
    EXPECT_EQ(before, Snapshot(m_first.get()));
    EXPECT_TRUE(m_firstEvents->m_ids.empty());
}

// A debug build stops at a broken invariant of the stack instead of reading past its end.
TEST(CktCommandStackInvariantTest, EmptyStackOrMissingRecordStopsADebugBuild)
{
#ifdef NDEBUG
    // The checks are compiled out with NDEBUG, so the calls below would not stop the program in a
    // controlled way.
    GTEST_SKIP() << "invariants are checked in debug builds only";
#else
    CktCommandStack stack;
    // The death test runs the call in a child process, so this process goes on with its stack
    // intact. The text is a regular expression, which is why the brackets are escaped.
    EXPECT_DEATH(stack.GetTop(), "invariant broken: !m_records.empty\\(\\)");
    EXPECT_DEATH(stack.Pop(), "invariant broken: !m_records.empty\\(\\)");
    EXPECT_DEATH(stack.Push(nullptr, 10), "invariant broken: record != nullptr");
#endif
}

}  // namespace
}  // namespace ThoughtLoomTest
