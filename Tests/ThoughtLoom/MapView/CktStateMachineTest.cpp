/*
 * Drives a hierarchical state machine through small trees of states and checks which handlers run,
 * which states are entered and left, and in what order. Most checks compare a shared journal of
 * strings: states, handlers and delayed operations append to it as they run, so one vector
 * comparison pins the whole sequence. The fixture builds the tree, starts the machine on it and
 * clears the journal; a test then installs handlers with canned answers, posts events and
 * compares. The closing tests use the engine classes without the fixture, for queued work, handler
 * tables, event copies and runtime class lookup.
 */
#include "CString.h"
#include "CktState.h"
#include "CktStateCluster.h"
#include "CktStateMachine.h"
#include "CktStateMachineDelayedOperation.h"
#include "CktStateMachineEvent.h"
#include "CktStateMachineEventResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace StateMachineTests {

using Journal = std::vector<std::string>;

// What a state does with an event: a side effect, then its answer.
struct Reaction {
    int32_t answer = CktState::kNoOpinion;
    std::function<void()> action;
};

// A leaf that writes what happens to it into the journal and answers from a table of reactions.
class RecordingState : public CktState {
public:
    RecordingState(int32_t id, CktStateCluster* parent, Journal& journal) : CktState(id, parent), m_journal(journal) {}

    void OnEnter(int32_t& nextStateId) override
    {
        // The base call comes first, so whatever it does to nextStateId, the move-on id written
        // below has the last word.
        CktState::OnEnter(nextStateId);
        m_journal.push_back("enter " + std::to_string(GetStateId()));
        if (m_moveOnTo != kNoOpinion)
            nextStateId = m_moveOnTo;
    }
    void OnExit() override { m_journal.push_back("exit " + std::to_string(GetStateId())); }

    Journal& m_journal;
    // State to move on to as soon as this one is entered; kNoOpinion leaves nextStateId as the
    // base call left it. Once set, it also applies to later entries.
    int32_t m_moveOnTo = kNoOpinion;
};

class RecordingCluster : public CktStateCluster {
public:
    RecordingCluster(int32_t id, CktStateCluster* parent, Journal& journal)
        : CktStateCluster(id, parent), m_journal(journal) {}

    void OnEnter(int32_t& nextStateId) override
    {
        // Journaled before the base call, because that call enters the default child: entering 2
        // has to read "enter 2", "enter 3".
        m_journal.push_back("enter " + std::to_string(GetStateId()));
        CktStateCluster::OnEnter(nextStateId);
    }
    void OnExit() override { m_journal.push_back("exit " + std::to_string(GetStateId())); }

    Journal& m_journal;
};

class ValueEvent : public CktStateMachineEvent {
    DECLARE_RUNTIME_CLASS(ValueEvent)
public:
    ValueEvent(int32_t id, int32_t value) : CktStateMachineEvent(id), m_value(value) {}
    // Copies through the derived type, so the copy keeps m_value and its runtime class; OnValue
    // casts to ValueEvent and depends on both.
    CktStateMachineEvent* Clone() const override { return new ValueEvent(*this); }
    int32_t m_value;
};
IMPLEMENT_RUNTIME_CLASS(ValueEvent, CktStateMachineEvent)

class CountingResult : public CktStateMachineEventResult {
public:
    // Raised by each fixture handler that receives this object, so the count tells whose record a
    // queued event was handled with.
    int32_t m_count = 0;
};

// Created with new and handed over to the machine, which deletes it after running it or, if it has
// not run, when the machine itself is destroyed.
class JournalOperation : public CktStateMachineDelayedOperation {
public:
    JournalOperation(Journal& journal, std::string name, std::function<void()> action = {})
        : m_journal(journal), m_name(std::move(name)), m_action(std::move(action)) {}
    ~JournalOperation() override { m_journal.push_back("delete " + m_name); }
    void Execute() override
    {
        m_journal.push_back("run " + m_name);
        if (m_action)
            m_action();
    }
    // Held by reference, so the journal has to outlive the operation, whose destructor still
    // writes to it.
    Journal& m_journal;
    std::string m_name;
    std::function<void()> m_action;
};

// The test machine; ids 8 and 9 belong to no state.
//   1 root (default 2)
//     2 cluster (default 3): 3, 4
//     5 cluster (default 6): 6, 7
//     10
class CktStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    // A fresh machine and fresh states.
    void Build()
    {
        m_journal.clear();
        // Replacing the machine first means the old one is gone before the states it was started
        // with are freed.
        m_machine = std::make_unique<CktStateMachine>();
        m_leaves.clear();
        m_root = std::make_unique<RecordingCluster>(1, nullptr, m_journal);
        m_left = std::make_unique<RecordingCluster>(2, m_root.get(), m_journal);
        m_right = std::make_unique<RecordingCluster>(5, m_root.get(), m_journal);
        for (int32_t id : {3, 4})
            m_leaves[id] = std::make_unique<RecordingState>(id, m_left.get(), m_journal);
        for (int32_t id : {6, 7})
            m_leaves[id] = std::make_unique<RecordingState>(id, m_right.get(), m_journal);
        m_leaves[10] = std::make_unique<RecordingState>(10, m_root.get(), m_journal);
        // The constructor's parent argument points up the tree and AddChildState links down; both
        // are set for every state below the root. Each cluster then gets a default child, which is
        // entered along with it.
        m_root->AddChildState(m_left.get());
        m_root->AddChildState(m_right.get());
        m_root->AddChildState(m_leaves[10].get());
        m_left->AddChildState(m_leaves[3].get());
        m_left->AddChildState(m_leaves[4].get());
        m_right->AddChildState(m_leaves[6].get());
        m_right->AddChildState(m_leaves[7].get());
        m_root->SetDefaultState(m_left.get());
        m_left->SetDefaultState(m_leaves[3].get());
        m_right->SetDefaultState(m_leaves[6].get());
    }

    void Start()
    {
        // Enters 1, 2 and 3 but leaves the root as the current state, which is why many tests
        // follow with Transition(3) to make the leaf current.
        m_machine->SetRootCluster(m_root.get());
        m_journal.clear();
    }

    CktState* State(int32_t id)
    {
        switch (id) {
        case 1: return m_root.get();
        case 2: return m_left.get();
        case 5: return m_right.get();
        // at() throws std::out_of_range for an id without a leaf, such as 8, where operator[]
        // would add an empty entry.
        default: return m_leaves.at(id).get();
        }
    }

    // The state answers the event, after journaling it and running the action.
    void On(int32_t stateId, int32_t eventId, Reaction reaction)
    {
        CktState* state = State(stateId);
        // The reaction is captured by value, so callers can pass a braced temporary; anything its
        // action captured by reference must still be alive when the event is handled.
        state->AddEventHandler(eventId, [this, stateId, reaction](CktStateMachineEvent* event, CktStateMachineEventResult* result) {
            // Counts handlers in progress. A handler run from inside another would bring m_deepest
            // to 2, so a test that expects 1 shows that no handlers were nested.
            ++m_depth;
            m_deepest = std::max(m_deepest, m_depth);
            m_journal.push_back(std::to_string(stateId) + " handles " + std::to_string(event->GetEventId()));
            // A null result, or one of another type, gives null here, so such posts go uncounted.
            if (auto* counting = dynamic_cast<CountingResult*>(result))
                ++counting->m_count;
            if (reaction.action)
                reaction.action();
            --m_depth;
            return reaction.answer;
        });
    }

    void Post(int32_t eventId, CktStateMachineEventResult* result = nullptr)
    {
        // The event is a temporary that ends with this statement; a queued post works because the
        // machine keeps its own copy.
        m_machine->PostEvent(CktStateMachineEvent(eventId), result);
    }

    int32_t CurrentId() const { return m_machine->GetCurrentState()->GetStateId(); }

    // The ids of the active chain below the root.
    std::vector<int32_t> ActiveChain() const
    {
        std::vector<int32_t> chain;
        const CktStateCluster* cluster = m_root.get();
        // Walks down until a cluster has no active child or the child is a leaf, for which the
        // cast gives null. With leaf 7 active it yields 5, 7.
        while (cluster != nullptr && cluster->GetActiveChild() != nullptr) {
            chain.push_back(cluster->GetActiveChild()->GetStateId());
            cluster = dynamic_cast<const CktStateCluster*>(cluster->GetActiveChild());
        }
        return chain;
    }

    Journal m_journal;
    std::unique_ptr<CktStateMachine> m_machine;
    std::unique_ptr<RecordingCluster> m_root, m_left, m_right;
    std::map<int32_t, std::unique_ptr<RecordingState>> m_leaves;
    int m_depth = 0;
    int m_deepest = 0;
};

TEST_F(CktStateMachineTest, StartEntersTheDefaultChainAndEventsGoInnermostFirst)
{
    m_machine->SetRootCluster(m_root.get());
    EXPECT_EQ(m_journal, (Journal{"enter 1", "enter 2", "enter 3"}));
    // The root is current although 2 and 3 were entered too; events nevertheless start at the
    // innermost active state.
    EXPECT_EQ(m_machine->GetCurrentState(), m_root.get());
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{2, 3}));
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 10}) {
        EXPECT_EQ(m_machine->GetState(id), State(id)) << id;
        EXPECT_EQ(State(id)->GetStateMachine(), m_machine.get()) << id;
    }
    for (int32_t id : {-1, 0, 8, 9, 11, 1000})
        EXPECT_EQ(m_machine->GetState(id), nullptr) << id;

    m_journal.clear();
    for (int32_t id : {1, 2, 3, 4, 6})
        On(id, 20, {});
    Post(20);
    // A state off the active chain (4, 6) never hears the event.
    EXPECT_EQ(m_journal, (Journal{"3 handles 20", "2 handles 20", "1 handles 20"}));
}

// Which answers along the chain 3 < 2 < 1 lead where.
struct AnswerCase {
    const char* name;
    // In the rows -1 is no opinion and -2 is stay. Answers are taken in the order leaf, cluster,
    // root, and each one other than -1 replaces what came before: 4 then 6 gives 6, while 4 then
    // -2 stays in 3.
    int32_t leaf, cluster, root;  // -3: no handler
    int32_t expected;
};

TEST_F(CktStateMachineTest, TheOutermostAnswerPicksTheNextState)
{
    // An unknown id means staying put, not falling back to an inner answer: with 4 from the leaf
    // and 9 from the root, 9 replaces 4, no state has id 9, and the machine remains in 3.
    const AnswerCase cases[] = {
        {"cluster's id over a leaf without opinion", -1, 4, -3, 4},
        {"cluster's stay cancels the leaf's id", 4, -2, -3, 3},
        {"leaf's id stands when the others have none", 4, -1, -1, 4},
        {"cluster's id overwrites the leaf's", 4, 6, -3, 6},
        {"root's id overwrites a leaf's stay", -2, -1, 10, 10},
        {"root's stay cancels the leaf's id", 4, -3, -2, 3},
        {"only the leaf, with no opinion", -1, -3, -3, 3},
        {"a cluster's id over a stay of the leaf", -2, 7, -3, 7},
        {"an id inside the table that no state has", 8, -3, -3, 3},
        {"an id beyond the table", 99, -3, -3, 3},
        {"a negative id other than -1 and -2", -7, -3, -3, 3},
        {"the root's unknown id over the leaf's good one", 4, -3, 9, 3},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding for each row drops the previous row's handlers, which would otherwise still
        // answer where this row asks for none.
        Build();
        Start();
        m_machine->Transition(3);
        m_journal.clear();
        if (c.leaf != -3)
            On(3, 5, {c.leaf, {}});
        if (c.cluster != -3)
            On(2, 5, {c.cluster, {}});
        if (c.root != -3)
            On(1, 5, {c.root, {}});
        Post(5);
        EXPECT_EQ(CurrentId(), c.expected);
        // Staying must not be a re-entry of 3, so no enter line may appear and the active chain
        // must be unchanged.
        if (c.expected == 3) {
            for (const std::string& line : m_journal)
                EXPECT_EQ(line.find("enter"), std::string::npos) << line;
            EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{2, 3}));
        }
    }
}

TEST_F(CktStateMachineTest, TransitionsExitOnlyTheCurrentStateAndMarkTheNewChain)
{
    Start();
    m_machine->Transition(3);
    // Start left the root current, so the root is what gets exited; 2 and 3, entered along with
    // it, get no exit.
    EXPECT_EQ(m_journal, (Journal{"exit 1", "enter 3"}));

    // The same state again: neither exit nor enter.
    m_journal.clear();
    m_machine->Transition(3);
    m_machine->Transition(-1);
    EXPECT_TRUE(m_journal.empty());

    // Only the leaf is left; the clusters around it are neither exited nor entered.
    m_machine->Transition(7);
    EXPECT_EQ(m_journal, (Journal{"exit 3", "enter 7"}));
    // The chain is marked anew even though 5 was not entered: activating 7 also makes 5 the root's
    // active child.
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{5, 7}));

    // Entering a cluster enters its default child; the cluster is the current state.
    m_journal.clear();
    m_machine->Transition(2);
    EXPECT_EQ(m_journal, (Journal{"exit 7", "enter 2", "enter 3"}));
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{2, 3}));

    // Events follow the new chain only.
    for (int32_t id : {1, 2, 3, 5, 7})
        On(id, 6, {});
    m_machine->Transition(7);
    m_journal.clear();
    Post(6);
    EXPECT_EQ(m_journal, (Journal{"7 handles 6", "5 handles 6", "1 handles 6"}));
}

TEST_F(CktStateMachineTest, AnOnEnterThatNamesAStateMovesOnInTheSameTransition)
{
    Start();
    m_machine->Transition(3);
    m_leaves[7]->m_moveOnTo = 10;
    m_journal.clear();
    m_machine->Transition(7);
    // State 7 is entered and then exited like any current state before 10 is entered; the move-on
    // does not skip it.
    EXPECT_EQ(m_journal, (Journal{"exit 3", "enter 7", "exit 7", "enter 10"}));
    EXPECT_EQ(CurrentId(), 10);
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{10}));

    // Naming a missing state or itself ends the chain in the state entered.
    for (int32_t named : {9, 500, 4}) {
        SCOPED_TRACE(named);
        // 9 lies in a gap between the ids, 500 lies past them, and 4 is the state itself, where
        // following the id would go round in circles.
        m_leaves[4]->m_moveOnTo = named;
        m_machine->Transition(10);
        m_journal.clear();
        m_machine->Transition(4);
        EXPECT_EQ(m_journal, (Journal{"exit 10", "enter 4"}));
        EXPECT_EQ(CurrentId(), 4);
    }

    // Through a cluster: the default child names the next state.
    m_leaves[6]->m_moveOnTo = 3;
    m_journal.clear();
    m_machine->Transition(5);
    // The id named by 6 passes up through the OnEnter of cluster 5. The cluster is the current
    // state by then, so 5 is exited on the way to 3 and 6 gets no exit.
    EXPECT_EQ(m_journal, (Journal{"exit 4", "enter 5", "enter 6", "exit 5", "enter 3"}));
    EXPECT_EQ(ActiveChain(), (std::vector<int32_t>{2, 3}));
}

TEST_F(CktStateMachineTest, EventsWithoutHandlersChangeNothing)
{
    Start();
    m_machine->Transition(3);
    On(4, 3, {10, {}});  // off the chain
    m_journal.clear();
    // Event 3 has a handler in the inactive leaf 4 and nowhere else; the other ids, a negative and
    // a very large one among them, have no handler at all.
    for (int32_t eventId : {3, 0, 64, -4, 100000})
        Post(eventId);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_FALSE(m_machine->IsDispatching());
}

TEST_F(CktStateMachineTest, PostsFromHandlersAreQueuedInOrderAndHandledBeforeTheOuterPostReturns)
{
    Start();
    m_machine->Transition(3);
    CountingResult outer, inner;
    // Both inner posts return without running a handler, since a dispatch is in progress. Events 2
    // and 3 wait until event 1 has been through the rest of its chain and its transition is done.
    On(3, 1, {4, [&] {
                  EXPECT_TRUE(m_machine->IsDispatching());
                  Post(2, &inner);
                  m_journal.push_back("first post returned");
                  Post(3, &inner);
                  m_journal.push_back("second post returned");
              }});
    On(2, 1, {});
    // Handled in state 4, reached by the first event's transition.
    On(4, 2, {6, {}});
    // Each queued event meets the state left by the one before it, so the machine goes 3, 4, 6, 7.
    On(6, 3, {7, {}});
    m_journal.clear();
    Post(1, &outer);
    EXPECT_EQ(m_journal, (Journal{"3 handles 1", "first post returned", "second post returned", "2 handles 1",
                                  "exit 3", "enter 4", "4 handles 2", "exit 4", "enter 6", "6 handles 3", "exit 6",
                                  "enter 7"}));
    EXPECT_EQ(CurrentId(), 7);
    // The queued events were handled with the outer poster's record.
    EXPECT_EQ(outer.m_count, 4);
    // The result passed with the inner posts goes unused. The outer count of 4 is made up of 3 and
    // 2 handling event 1, 4 handling event 2 and 6 handling event 3.
    EXPECT_EQ(inner.m_count, 0);
    EXPECT_EQ(m_deepest, 1);
    EXPECT_FALSE(m_machine->IsDispatching());
}

TEST_F(CktStateMachineTest, DelayedOperationsRunAfterTheDispatchLastAddedFirst)
{
    Start();
    m_machine->Transition(3);
    On(3, 1, {4, [&] {
                  m_machine->AddDelayedOperation(new JournalOperation(m_journal, "A"));
                  m_machine->AddDelayedOperation(new JournalOperation(m_journal, "B"));
              }});
    m_journal.clear();
    Post(1);
    // The operations wait for the transition to 4 as well as for the handler, and each is deleted
    // right after it runs, before the next one starts.
    EXPECT_EQ(m_journal, (Journal{"3 handles 1", "exit 3", "enter 4", "run B", "delete B", "run A", "delete A"}));

    // Nothing is left to run at the next post.
    m_journal.clear();
    // Event 50 has no handler, so a journal line here could come only from a leftover operation.
    Post(50);
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(CktStateMachineTest, APostInsideAHandlerRunsTheDelayedOperationsPendingThen)
{
    Start();
    m_machine->Transition(3);
    On(3, 1, {CktState::kNoOpinion, [&] {
                  m_machine->AddDelayedOperation(new JournalOperation(m_journal, "A"));
                  // Event 2 is merely queued here, yet this nested post runs A at once, while the
                  // outer handler is still in progress.
                  Post(2);
                  m_journal.push_back("post returned");
              }});
    On(3, 2, {});
    m_journal.clear();
    Post(1);
    EXPECT_EQ(m_journal, (Journal{"3 handles 1", "run A", "delete A", "post returned", "3 handles 2"}));
}

TEST_F(CktStateMachineTest, AnEventPostedByADelayedOperationIsDispatchedOutsideEveryHandler)
{
    Start();
    m_machine->Transition(3);
    On(3, 1, {CktState::kNoOpinion, [&] {
                  m_machine->AddDelayedOperation(new JournalOperation(m_journal, "A", [&] {
                      // The dispatch has ended by the time operations run, so the post below is
                      // handled on the spot instead of being queued.
                      EXPECT_FALSE(m_machine->IsDispatching());
                      Post(2);
                  }));
              }});
    On(3, 2, {10, {}});
    m_journal.clear();
    Post(1);
    // All of event 2, its transition included, takes place inside A's Execute, which is why
    // "delete A" comes last.
    EXPECT_EQ(m_journal, (Journal{"3 handles 1", "run A", "3 handles 2", "exit 3", "enter 10", "delete A"}));
    EXPECT_EQ(m_deepest, 1);
}

TEST_F(CktStateMachineTest, AThrowingHandlerLeavesTheMachineWorking)
{
    Start();
    m_machine->Transition(3);
    // The throw leaves the handler before it can return its answer of 4.
    On(3, 1, {4, [] { throw std::runtime_error("handler failed"); }});
    On(3, 2, {4, {}});
    EXPECT_THROW(Post(1), std::runtime_error);
    // If the machine still counted as dispatching, the next post would only be queued and its
    // handler would not run.
    EXPECT_FALSE(m_machine->IsDispatching());
    Post(2);
    EXPECT_EQ(CurrentId(), 4);
}

TEST(CktStateMachineEngineTest, QueuedWorkIsDeletedWithTheMachineWithoutRunning)
{
    Journal journal;
    {
        // The inner scope destroys the machine while the journal is still alive to take the
        // deletion entry.
        CktStateMachine machine;
        machine.AddDelayedOperation(new JournalOperation(journal, "A"));
    }
    EXPECT_EQ(journal, (Journal{"delete A"}));
}

TEST(CktStateMachineEngineTest, HandlerTablesGrowByEventIdAndReplace)
{
    // A bare state, without parent or machine, is enough to use the handler table. Ids that were
    // not filled, and negative ones, give an empty handler.
    CktState state(1, nullptr);
    EXPECT_FALSE(state.GetEventHandler(0));
    EXPECT_FALSE(state.GetEventHandler(-1));
    state.AddEventHandler(5, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return 1; });
    EXPECT_FALSE(state.GetEventHandler(4));
    EXPECT_FALSE(state.GetEventHandler(6));
    ASSERT_TRUE(state.GetEventHandler(5));
    state.AddEventHandler(5, [](CktStateMachineEvent*, CktStateMachineEventResult*) { return 2; });
    CktStateMachineEvent event(5);
    EXPECT_EQ(state.GetEventHandler(5)(&event, nullptr), 2);

    // The return value tells whether a handler was found, and the handler's answer goes into next.
    int32_t next = -1;
    EXPECT_TRUE(state.HandleEvent(&event, next, nullptr));
    EXPECT_EQ(next, 2);
    CktStateMachineEvent other(4);
    // Without a handler next keeps its value, so a state that ignores an event does not disturb an
    // answer already given.
    next = 7;
    EXPECT_FALSE(state.HandleEvent(&other, next, nullptr));
    EXPECT_EQ(next, 7);
}

// A state whose handlers are its own member functions.
class MemberState : public CktState {
public:
    // Registers OnValue for event 2 through a member pointer, so the handler runs on this object
    // and can use its fields.
    explicit MemberState(CktStateCluster* parent) : CktState(3, parent) { AddEventHandler(2, &MemberState::OnValue); }
    int32_t OnValue(CktStateMachineEvent* event, CktStateMachineEventResult*)
    {
        // Kept for comparing addresses after the post; nothing reads through it then.
        m_seen = event;
        m_wasValueEvent = event->IsKindOf(ValueEvent::GetThisClass());
        // This cast is unchecked, so event 2 has to be posted as a ValueEvent, as the test below
        // does both times.
        m_value = static_cast<ValueEvent*>(event)->m_value;
        return m_answer;
    }
    CktStateMachineEvent* m_seen = nullptr;
    bool m_wasValueEvent = false;
    int32_t m_value = 0;
    // The initial -1 keeps the machine where it is during the first post; the test sets 4 before
    // the second.
    int32_t m_answer = -1;
};

class MemberRoot : public CktStateCluster {
public:
    MemberRoot() : CktStateCluster(1, nullptr) {}
};

TEST(CktStateMachineEngineTest, HandlersSeeTheMachinesCopyOfTheEvent)
{
    MemberRoot root;
    MemberState leaf(&root);
    root.AddChildState(&leaf);
    root.SetDefaultState(&leaf);
    CktStateMachine machine;
    machine.SetRootCluster(&root);

    ValueEvent event(2, 42);
    machine.PostEvent(event);
    ASSERT_NE(leaf.m_seen, nullptr);
    // A different address shows that the handler got a copy, and reading 42 through the derived
    // type shows that the copy kept its payload.
    EXPECT_NE(leaf.m_seen, &event);
    EXPECT_TRUE(leaf.m_wasValueEvent);
    EXPECT_EQ(leaf.m_value, 42);

    // A member handler's answer moves the machine like any other.
    CktState other(4, &root);
    root.AddChildState(&other);
    // State 4 joins after SetRootCluster has run, so it is registered separately; an answer naming
    // an id the machine does not know would leave it where it is.
    machine.RegisterState(&other);
    leaf.m_answer = 4;
    machine.PostEvent(event);
    EXPECT_EQ(machine.GetCurrentState(), &other);
}

TEST(CktStateMachineEngineTest, TheEngineClassesAreKnownByName)
{
    for (const char* name : {"CktStateMachine", "CktState", "CktStateCluster", "CktStateMachineEvent",
                             "CktStateMachineEventResult", "CktStateMachineDelayedOperation"})
        EXPECT_NE(CRuntimeClass::FromName(CString(name)), nullptr) << name;
    CktStateCluster cluster(1, nullptr);
    // IsKindOf follows the base classes upwards: a cluster counts as a state, while the plain
    // state below does not count as a cluster.
    EXPECT_TRUE(cluster.IsKindOf(CktState::GetThisClass()));
    CktState state(2, nullptr);
    EXPECT_FALSE(state.IsKindOf(CktStateCluster::GetThisClass()));
}

}  // namespace StateMachineTests
}  // namespace ThoughtLoomTest
