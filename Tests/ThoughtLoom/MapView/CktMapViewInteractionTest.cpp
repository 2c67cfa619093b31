// The map view driven headless through its controller's input entry points, with the recording
// host view: the states it passes through, the commands it runs, the selection it leaves, the
// timers, menus, map drags and invalidations it asks of the host view.
#include "Commands/CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CktApplication.h"
#include "CktInlineEditor.h"
#include "CktApplicationOptions.h"
#include "CktApplicationOptionsModifiedEvent.h"
#include "CktCollapseCommand.h"
#include "CktCollapsedProperty.h"
#include "CktMapViewStructureManager.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocumentPropertyCommand.h"
#include "CktSpellingCheckerOptions.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktGraphicsImage.h"
#include "CktHitTestResult.h"
#include "CktInsertTopicCommand.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktMacMapViewController.h"
#include "CktMapViewCache.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewRubberBandManager.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktMapViewUnaryObjectInserter.h"
#include "CktRemoveTopicCommand.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktStructureCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktStateCluster.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktZoomCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewInteractionTests {

namespace States = CktMapViewStates;
namespace Keys = CktMapViewKeys;
using Host = CktRecordingHostView;

// Drives a real map view controller with synthetic mouse, key, character and timer input and
// checks what comes out. SetUp builds one small topic tree, shows it in m_host and starts a
// command log; helpers such as Press, MoveTo, Release and Key feed the controller, and the tests
// read back its state id, the selection, the log and the host's records. Pointer positions come
// from the current layout, so a test that changes the map lays it out again before it aims at
// something. Input state such as modifiers and the left button lives in m_host and carries over
// from one helper call to the next.
class CktMapViewInteractionTest : public CommandTestFixture {
protected:
    // The order matters. The base fixture's map view is removed before the topics are added, and
    // the view shown in m_host is refreshed once the tree is complete. The command log is created
    // after that, so it holds none of the building steps, and the host's records are cleared last,
    // which drops the drawing requests of the first layout. Tests can therefore expect empty logs
    // at their start.
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        RemoveMapView();
        m_a = Add(m_central, u"Alpha");
        m_b = Add(m_central, u"Bravo");
        m_c = Add(m_central, u"Charlie");
        m_a1 = Add(m_a, u"Alpha one");
        ShowInMapView(&m_host);
        m_controller->Refresh();
        m_log = std::make_unique<CktCommandLog>(m_document->GetEventPublisher());
        m_host.ClearRecords();
    }
    // The log was built on the document's event publisher, so it is released before the base
    // fixture tears down.
    void TearDown() override
    {
        m_log.reset();
        CommandTestFixture::TearDown();
    }

    int32_t State() { return m_controller->GetCurrentStateId(); }
    // Reads the bounds at the moment of the call. A point kept from before a layout may miss the
    // object afterwards, so ask again after the map has changed.
    CktFloatPoint Centre(CktDataModelObject* object)
    {
        const CktFloatRect bounds = m_controller->GetObjectBounds(object);
        return CktFloatPoint{bounds.GetMidX(), bounds.GetMidY()};
    }
    // A point far from every topic, inside the visible rectangle.
    CktFloatPoint Background() { return CktFloatPoint{m_bounds().GetMinX() - 40.0f, m_bounds().GetMinY() - 30.0f}; }
    // A method in spite of its prefix. Background steps 40 left and 30 up from the top left corner
    // of this rectangle: bounds that start at (-200, -100) give the point (-240, -130). The point
    // moves with the map when topics are added.
    CktFloatRect m_bounds()
    {
        CktFloatRect bounds;
        m_controller->GetMapBounds(bounds);
        return bounds;
    }
    // The controller is passed 0 as its flags, so the modifiers and the button reach it through
    // the host, which has to be set up before the event is sent. Host::kCommand plays the part of
    // Ctrl in the comments and case names.
    void Press(const CktFloatPoint& point, uint32_t modifiers = 0)
    {
        // The value stays in the host until the next Press or Key replaces it. A press with Ctrl
        // is thus followed by moves and a release with Ctrl still held, without passing it again.
        m_host.m_modifiers = modifiers;
        m_host.m_leftButtonDown = true;
        m_controller->OnLButtonDown(0, point.x, point.y);
    }
    // Sends whatever modifiers the last Press or Key left in the host, and leaves the button flag
    // alone. A move after a Press is a drag, a move after a Release is a hover.
    void MoveTo(const CktFloatPoint& point) { m_controller->OnMouseMove(m_host.m_modifiers, point.x, point.y); }
    // The button flag goes down before the event, so code that asks the host during the release
    // already sees the button up. The modifiers stay as the press set them.
    void Release(const CktFloatPoint& point)
    {
        m_host.m_leftButtonDown = false;
        m_controller->OnLButtonUp(0, point.x, point.y);
    }
    // The centre is worked out a second time for the release, so the pointer follows the object if
    // the press caused it to move.
    void Click(CktDataModelObject* object, uint32_t modifiers = 0)
    {
        Press(Centre(object), modifiers);
        Release(Centre(object));
    }
    // Puts the modifiers both in the host and in the call, so it makes no difference which of the
    // two the controller consults. They remain set in the host afterwards, also for a later
    // MoveTo.
    void Key(uint32_t key, uint32_t modifiers = 0)
    {
        m_host.m_modifiers = modifiers;
        m_controller->OnKeyDown(key, 0, modifiers);
    }
    // Goes through the host instead of calling OnTimer directly: the host gets a callback that
    // forwards the fired id to the controller, and its answer is returned so that a test can
    // assert on it.
    bool FireTimer(uint32_t id)
    {
        return m_host.FireTimer(id, [this](uint32_t fired) { m_controller->OnTimer(fired); });
    }
    // Gives the selection in its stored order, with the primary object at the end: after a right
    // press on Bravo while Bravo and Charlie are selected, the result is Charlie, Bravo.
    // Comparisons with a vector therefore check the primary object as well as the members.
    std::vector<CktDataModelObject*> Selection()
    {
        std::vector<CktDataModelObject*> objects;
        // The collection is created for the caller, who has to delete it; the objects in it still
        // belong to the document.
        std::unique_ptr<CktDataModelObjectCollection> selected(m_controller->CreateSelectedObjectCollection());
        // GetNext returns the object at the position and moves the position on, and the position
        // becomes null after the last one. An empty selection starts at null and yields an empty
        // vector.
        for (POSITION position = selected->GetHeadPosition(); position != nullptr;)
            objects.push_back(selected->GetNext(position));
        return objects;
    }
    size_t MainTopicCount() { return m_central->GetSubTopics()->GetCount(); }
    // Counts topics of the whole document, so it also sees sub-topics and floating topics, which
    // MainTopicCount misses.
    size_t TopicCount()
    {
        std::unique_ptr<CktDataModelObjectCollection> topics(m_document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
        return topics->GetCount();
    }
    std::vector<std::string> MainTopicTexts()
    {
        std::vector<std::string> texts;
        CktTopicCollection* mains = m_central->GetSubTopics();
        for (POSITION position = mains->GetHeadPosition(); position != nullptr;)
            texts.push_back(Text(mains->GetNext(position)));
        return texts;
    }
    // Records the ids of the events that reach the root cluster, which has no handlers of its own.
    std::vector<int32_t>& SpyOnEvents()
    {
        // Handlers on the root cluster see the events that the states below let through. The ids
        // go into a member rather than a local because the handlers stay registered after this
        // method returns and keep writing through this.
        CktStateCluster* root = m_controller->GetStateMachine()->GetRootCluster();
        for (int32_t id = 0; id < 40; ++id) {
            // The id is captured by value, since the loop variable is gone by the time a handler
            // runs. Ids 0 to 39 cover the highest event the tests expect, 38 for Escape; an event
            // with a higher id would not be recorded.
            root->AddEventHandler(id, [this, id](CktStateMachineEvent*, CktStateMachineEventResult*) {
                m_events.push_back(id);
                return int32_t{-1};
            });
        }
        // Returned by reference so that a test can clear the list between two inputs and read the
        // same list again.
        return m_events;
    }

    // Members of this class are destroyed before those of the base fixture. Whatever the base
    // holds that still points to this host has to let go of it in TearDown, while the host is
    // alive, and not in a destructor.
    Host m_host;
    std::unique_ptr<CktCommandLog> m_log;
    std::vector<int32_t> m_events;
    // Alpha, Bravo and Charlie are main topics in that order, at indexes 0, 1 and 2 under the
    // central topic; m_a1 is the sub-topic of Alpha. The document owns the topics, these are plain
    // pointers, and a test that deletes one must not use its pointer afterwards.
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_c = nullptr;
    CktTopic* m_a1 = nullptr;
};

// Walks through the ways a view arrives at its resting state: from an empty selection, back out of
// a mode, after a selection change, and at the start of a preview or a view without a host.
TEST_F(CktMapViewInteractionTest, StartsInTheStateOfTheSelectionAndHoldsOnlyTheBuiltStates)
{
    EXPECT_EQ(States::kNothingSelected, State());
    CktMapViewStateMachine* machine = m_controller->GetStateMachine();
    // Of the ids 0 to 28, these 23 have a state object. The six in the next loop give null, so a
    // caller that passes an arbitrary id has to check the result.
    for (int32_t id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 28})
        EXPECT_NE(nullptr, machine->GetState(id)) << id;
    for (int32_t id : {18, 19, 20, 25, 26, 27})
        EXPECT_EQ(nullptr, machine->GetState(id)) << id;
    // Each mode is entered by its starter and left by Escape.
    m_controller->StartRelationshipMode();
    EXPECT_EQ(States::kBinaryInsertion, State());
    Key(Keys::kEscape);
    m_controller->StartInsertFloatingTopicMode();
    EXPECT_EQ(States::kUnaryInsertion, State());
    Key(Keys::kEscape);
    m_controller->StartFormatPainter();
    EXPECT_EQ(States::kFormatPainter, State());
    Key(Keys::kEscape);
    EXPECT_EQ(States::kNothingSelected, State());
    // The insert kind outlasts the mode: it still reads 1 after Escape has left the insertion. The
    // edit hint behaves differently, its mode is back at 0 once inline editing ends.
    EXPECT_EQ(1, machine->GetActivationHintsManager()->GetInsertKindHint()->kind);

    // A selection change posts 17, which re-determines the state.
    m_controller->SelectObject(m_b);
    EXPECT_EQ(States::kSelected, State());

    // A preview view rests in the style states.
    CktMacMapViewController preview(m_document.get(), &m_host, 1, true);
    // The preview works on the same document and the same host as the main view. Being a local, it
    // is detached before it goes out of scope.
    preview.Initialize();
    EXPECT_EQ(States::kStyleNothingSelected, preview.GetCurrentStateId());
    preview.Detach();

    // Without a host view, a view hears no selection changes: its state stays as it started.
    CktMacMapViewController offscreen(m_document.get(), nullptr, 0, false);
    // It starts in the selected state because Bravo was selected just above. Clearing the
    // selection then moves the main view to nothing selected, while this one keeps the state it
    // began with.
    offscreen.Initialize();
    EXPECT_EQ(States::kSelected, offscreen.GetCurrentStateId());
    m_controller->ClearSelection();
    EXPECT_EQ(States::kNothingSelected, State());
    EXPECT_EQ(States::kSelected, offscreen.GetCurrentStateId());
    offscreen.Detach();
}

// Sends a range of keys and checks the first event that each causes to reach the root cluster.
// Tab, the arrows, Home, End and the page keys share 21, both delete keys share 22, and codes
// without an event of their own, such as a plain letter or 25, end in 26.
TEST_F(CktMapViewInteractionTest, KeysPostTheirEvents)
{
    const struct {
        uint32_t key;
        int32_t event;
    } cases[] = {
        {Keys::kTab, 21},        {Keys::kReturn, 24},      {Keys::kEscape, 38},     {Keys::kSpace, 27},
        {Keys::kDelete, 22},     {Keys::kUpArrow, 21},     {Keys::kDownArrow, 21},  {Keys::kLeftArrow, 21},
        {Keys::kRightArrow, 21}, {Keys::kInsert, 25},      {Keys::kForwardDelete, 22}, {Keys::kHome, 21},
        {Keys::kBegin, 26},      {Keys::kEnd, 21},         {Keys::kPageUp, 21},     {Keys::kPageDown, 21},
        {Keys::kNone, 26},       {u'a', 26},               {25, 26},
    };
    m_controller->SelectObject(m_b);
    std::vector<int32_t>& events = SpyOnEvents();
    for (const auto& c : cases) {
        // A key can be followed by further events, such as 17 when it changes the selection. The
        // list is emptied for each key so that its front is the event of this key.
        events.clear();
        // The arrows and Tab may move the selection; the event comes first.
        Key(c.key, Host::kCommand | Host::kShift | Host::kOption);
        ASSERT_FALSE(events.empty()) << c.key;
        EXPECT_EQ(c.event, events.front()) << c.key;
        EXPECT_EQ(c.key, m_controller->GetLastKey());
    }
    events.clear();
    // Ctrl alone keeps Delete from removing anything.
    m_host.m_modifiers = Host::kCommand;
    // Five calls give six events. The character posts 18 and opens the editor on Bravo, whose
    // selection change adds 17; DeleteSelection posts 22, starting and stopping the edit 9 and 10,
    // and the leaving drag 33.
    m_controller->OnChar(u'x', 0);
    m_controller->DeleteSelection();
    m_controller->StartEditMode();
    m_controller->StopEditMode();
    m_controller->OnDragLeave();
    // Editing the selected topic selects it alone again (17).
    EXPECT_EQ((std::vector<int32_t>{18, 17, 22, 9, 10, 33}), events);
    EXPECT_EQ(0, m_controller->OnDragOver(nullptr, 3, 1.0f, 2.0f)) << "no state answers a drag";
    EXPECT_FALSE(m_controller->OnDrop(nullptr, 3, 1.0f, 2.0f));
}

TEST_F(CktMapViewInteractionTest, ReturnSpaceAndInsertAddTopics)
{
    // Nothing selected: a main topic under the central topic, and the state re-determined.
    for (uint32_t key : {uint32_t{Keys::kReturn}, uint32_t{Keys::kInsert}, uint32_t{Keys::kSpace}}) {
        // Each round ends with its new topic selected, so the selection has to be cleared again.
        // The three rounds take the main topics from three to six, which the positions in the
        // table below count on.
        m_controller->ClearSelection();
        ASSERT_EQ(States::kNothingSelected, State());
        const size_t before = MainTopicCount();
        Key(key);
        EXPECT_EQ(before + 1, MainTopicCount()) << key;
        EXPECT_EQ(States::kSelected, State()) << key;
    }
    const struct {
        const char* what;
        std::function<CktTopic*()> selected;
        uint32_t modifiers;
        size_t mainsAdded;
        // Holds the number of sub-topics added to Alpha plus one: 1 means none was added, 2 means
        // one was.
        size_t subsOfA;
        int position;  // where the new main topic lands among the main topics, -1 when none
    } cases[] = {
        {"Return on the central topic", [this] { return m_central; }, 0, 1, 1, 6},
        {"Return on a main topic", [this] { return m_b; }, 0, 1, 1, 2},
        {"Shift-Return on a main topic", [this] { return m_b; }, Host::kShift, 1, 1, 1},
        {"Ctrl-Return", [this] { return m_b; }, Host::kCommand, 0, 1, -1},
        {"space on a sub-topic", [this] { return m_a1; }, 0, 0, 2, -1},
    };
    for (const auto& c : cases) {
        m_controller->SelectObject(c.selected());
        const size_t mains = MainTopicCount();
        const size_t subs = m_a->GetSubTopics()->GetCount();
        m_log->m_started.clear();
        // The first letter of the label picks the key: a small s sends space, anything else
        // Return. "Shift-Return" begins with a capital and so sends Return. Keep this in mind when
        // naming a new row.
        Key(c.what[0] == 's' ? uint32_t{Keys::kSpace} : uint32_t{Keys::kReturn}, c.modifiers);
        EXPECT_EQ(mains + c.mainsAdded, MainTopicCount()) << c.what;
        EXPECT_EQ(c.subsOfA, m_a->GetSubTopics()->GetCount() - subs + 1) << c.what;
        // Taking off the one built into subsOfA leaves the topics inserted: 0 + 2 - 1 = 1 for
        // space on the sub-topic, 0 + 1 - 1 = 0 for Ctrl-Return.
        EXPECT_EQ(c.mainsAdded + c.subsOfA - 1, m_log->Count(CktInsertTopicCommand::GetThisClass())) << c.what;
        if (c.position >= 0) {
            // A newly inserted topic becomes the primary selected object, which is how the test
            // finds it without knowing its text.
            CktTopic* added = static_cast<CktTopic*>(m_controller->GetPrimarySelectedObject());
            int index = 0;
            CktTopicCollection* mainTopics = m_central->GetSubTopics();
            // The break skips the increment, so index stays on the match. If the topic is not
            // among the main topics, index ends at their count and fails the comparison.
            for (POSITION position = mainTopics->GetHeadPosition(); position != nullptr; ++index)
                if (mainTopics->GetNext(position) == added)
                    break;
            EXPECT_EQ(c.position, index) << c.what;
        }
    }
}

// Pairs each combination of modifiers with the command it should start; null means that the key is
// ignored. Ctrl and Shift have an effect on Delete together, but neither has one alone.
TEST_F(CktMapViewInteractionTest, DeleteKeysFollowTheModifiers)
{
    const struct {
        uint32_t modifiers;
        const CRuntimeClass* command;
    } cases[] = {
        {0, CktDeleteCommand::GetThisClass()},
        {Host::kCommand | Host::kShift, CktRemoveTopicCommand::GetThisClass()},
        {Host::kCommand, nullptr},
        {Host::kShift, nullptr},
    };
    for (const auto& c : cases) {
        // A new parent for each round keeps the rounds apart, as some of them leave their topic in
        // place. The doomed topic has no sub-topics, so both commands take the count from 1 to 0,
        // and it is the log that tells them apart.
        CktTopic* parent = Add(m_c, u"parent");
        m_controller->SelectObject(Add(parent, u"doomed"));
        // Cleared after the topics are added and selected, so that what the log holds next was
        // started by the key.
        m_log->m_started.clear();
        Key(Keys::kDelete, c.modifiers);
        if (c.command == nullptr) {
            EXPECT_TRUE(m_log->m_started.empty());
            EXPECT_EQ(1u, parent->GetSubTopics()->GetCount());
        } else {
            EXPECT_EQ(1u, m_log->Count(c.command));
            EXPECT_EQ(0u, parent->GetSubTopics()->GetCount());
        }
    }
}

// With three sub-topics under Alpha, End and Home move to the last and first sibling. Shift
// extends the selection instead of replacing it, and Ctrl leaves the siblings for the central
// topic.
TEST_F(CktMapViewInteractionTest, HomeAndEndSelectAmongTheSiblings)
{
    CktTopic* a2 = Add(m_a, u"Alpha two");
    CktTopic* a3 = Add(m_a, u"Alpha three");
    // The two topics were added after the refresh in SetUp, so the view is laid out again before
    // keys are sent to it.
    m_controller->Layout();
    m_controller->SelectObject(a2);
    Key(Keys::kEnd);
    EXPECT_EQ((std::vector<CktDataModelObject*>{a3}), Selection());
    // The first End changed the selection. With the log emptied, the second one shows that a key
    // which has nowhere to go starts no command at all.
    m_log->m_started.clear();
    Key(Keys::kEnd);
    EXPECT_TRUE(m_log->m_started.empty()) << "already the last";
    Key(Keys::kHome, Host::kShift);
    EXPECT_EQ((std::vector<CktDataModelObject*>{a3, a2, m_a1}), Selection()) << "extended to the first, which is primary";
    Key(Keys::kHome, Host::kCommand);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_central}), Selection()) << "Ctrl-Home selects the central topic";
}

// Follows one selection through plain, Ctrl and Shift clicks, then into inline editing and out to
// the background. The steps depend on each other: the editing part needs Charlie to be the only
// selected object, which the plain click before it brings about.
TEST_F(CktMapViewInteractionTest, PressesSelectAndReleasesDecide)
{
    Click(m_a);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_a}), Selection());
    EXPECT_EQ(States::kSelected, State());
    Click(m_b, Host::kCommand);
    Click(m_c, Host::kShift);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_a, m_b, m_c}), Selection());
    // A Ctrl-click on one of several selected objects removes it; a plain click shrinks to it.
    Click(m_b, Host::kCommand);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_a, m_c}), Selection());
    Click(m_c);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_c}), Selection());
    // A click on the text of the only selected topic starts inline editing with the caret at
    // the pointer; Escape commits and comes back to the selected state.
    CktHitTestResult hit;
    // The hit test comes before the click because the click may open the editor. It tells whether
    // the centre of the topic lies on its text, which decides what the click is expected to do.
    const CktFloatPoint centre = Centre(m_c);
    ASSERT_TRUE(m_controller->HitTest(&centre, hit));
    Click(m_c);
    // When the centre is not on the text, the click is an ordinary one on a selected topic. The
    // editing checks are then passed over, and the selected state is expected either way.
    if (dynamic_cast<CktTextProperty*>(hit.m_pElement) != nullptr) {
        EXPECT_EQ(States::kTopicInlineEdit, State());
        Key(CktMapViewKeys::kEscape);
        EXPECT_EQ(0, m_controller->GetStateMachine()->GetActivationHintsManager()->GetEditHint()->mode) << "cleared on leaving";
    }
    EXPECT_EQ(States::kSelected, State());
    // A press on the background clears the selection unless Ctrl is held.
    Press(Background(), Host::kCommand);
    Release(Background());
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_c}), Selection());
    Press(Background());
    EXPECT_EQ(States::kLButtonPressed, State());
    Release(Background());
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(States::kNothingSelected, State());
}

// A plain click on an unselected relationship selects it (the selection helper does not run the
// command for a relationship, which would scroll it into view).
TEST_F(CktMapViewInteractionTest, ClickOnARelationshipSelectsIt)
{
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_b, m_c, nullptr);
    m_controller->Layout();
    // Asks the view for the centre instead of taking the middle of the bounds as Centre does. The
    // hit test below makes sure that the point really lies on the relationship, so that a miss
    // fails there and not as a background click.
    const CktFloatPoint middle = m_controller->GetObjectCenter(relationship);
    CktHitTestResult hit;
    ASSERT_TRUE(m_controller->HitTest(&middle, hit));
    ASSERT_EQ(relationship, hit.m_pObject);
    // Drops what the layout asked of the host, so the scroll and invalidation checks below concern
    // the click alone.
    m_host.ClearRecords();
    Press(middle);
    Release(middle);
    EXPECT_EQ((std::vector<CktDataModelObject*>{relationship}), Selection());
    EXPECT_TRUE(m_host.m_scrolls.empty());
    EXPECT_FALSE(m_host.m_invalidations.empty());
    EXPECT_EQ(States::kSelected, State());
    // A relationship has a menu of its own, 399, as against 388 for a topic and 390 for the
    // background.
    m_controller->OnRButtonDown(0, middle.x, middle.y);
    EXPECT_EQ(399, m_host.m_menus.back().first);
}

// A double click on the background adds a main topic while its option is on; with the single-
// click option, a click on the empty background leaves a click point where typing starts a
// floating topic.
TEST_F(CktMapViewInteractionTest, ClicksOnTheBackgroundInsertByTheOptions)
{
    // The options belong to the application and are shared with other tests. Both flags are
    // remembered here and put back at the end.
    CktApplicationOptions* options = CktApplication::GetOptions();
    const bool doubleClick = options->GetFlag(kOptionFlagDoubleClickInsertsMainTopic);
    const bool singleClick = options->GetFlag(kOptionFlagSingleClickInsertsFloatingTopic);
    const CktFloatPoint point = Background();
    options->SetFlag(kOptionFlagDoubleClickInsertsMainTopic, false);
    m_controller->OnLButtonDblClk(0, point.x, point.y);
    EXPECT_EQ(3u, MainTopicCount());
    options->SetFlag(kOptionFlagDoubleClickInsertsMainTopic, true);
    m_controller->OnLButtonDblClk(0, point.x, point.y);
    EXPECT_EQ(4u, MainTopicCount());
    EXPECT_EQ(States::kSelected, State());

    m_controller->ClearSelection();
    const size_t topics = TopicCount();
    // Nothing is selected and no click has been made on the background with the option on, so the
    // character has no place to go and the number of topics stays the same.
    m_controller->OnChar(u'q', 0);
    EXPECT_EQ(topics, TopicCount()) << "no click point, no topic";
    options->SetFlag(kOptionFlagSingleClickInsertsFloatingTopic, true);
    // The main topic added by the double click can change the bounds of the map. The view is laid
    // out and Background is asked again, because the point taken at the start may no longer be the
    // same place.
    m_controller->Layout();
    Press(Background());
    Release(Background());
    ASSERT_TRUE(m_controller->GetMapViewCache()->HasClickPoint());
    EXPECT_FLOAT_EQ(Background().x, m_controller->GetMapViewCache()->GetClickPoint().x);
    m_controller->OnChar(u'q', 0);
    // The new topic is a floating one, so the total is compared here and not the number of main
    // topics.
    EXPECT_EQ(topics + 1, TopicCount());
    // The new floating topic is edited with the typed character in it.
    EXPECT_EQ(States::kTopicInlineEdit, State());
    EXPECT_EQ(CString(u"q"), m_controller->GetInlineEditor()->GetPlainText());
    // While a topic is being edited, Return ends the edit and goes back to the selected state,
    // unlike in the earlier tests, where it inserts a topic.
    Key(CktMapViewKeys::kReturn);
    EXPECT_EQ(States::kSelected, State());
    EXPECT_FALSE(m_controller->GetMapViewCache()->HasClickPoint()) << "cleared on leaving the nothing-selected state";
    // Near an object no click point is left.
    m_controller->ClearSelection();
    CktFloatPoint near = Centre(m_b);
    // Two units to the right of Bravo is outside its bounds but still close to it. The check runs
    // when nothing is hit at that point, since a press on an element would not count as one on the
    // background.
    near.x = m_controller->GetObjectBounds(m_b).GetMaxX() + 2.0f;
    CktHitTestResult hit;
    if (!m_controller->HitTest(&near, hit)) {
        Press(near);
        Release(near);
        EXPECT_FALSE(m_controller->GetMapViewCache()->HasClickPoint());
    }
    options->SetFlag(kOptionFlagDoubleClickInsertsMainTopic, doubleClick);
    options->SetFlag(kOptionFlagSingleClickInsertsFloatingTopic, singleClick);
}

// A press on a collapse sign toggles the branch at once; the release and moves do nothing more,
// and what the branch hides leaves the selection.
TEST_F(CktMapViewInteractionTest, PressOnACollapseSignTogglesTheBranch)
{
    // The selected sub-topic lies in the branch that is about to be hidden, which lets the test
    // see that collapsing takes it out of the selection.
    m_controller->SelectObject(m_a1);
    const CktFloatRect sign = m_controller->GetStructureManager()->GetCollapseSignHitRect(m_a);
    const CktFloatPoint point{sign.GetMidX(), sign.GetMidY()};
    CktHitTestResult hit;
    ASSERT_TRUE(m_controller->HitTest(&point, hit));
    ASSERT_TRUE(dynamic_cast<CktCollapsedProperty*>(hit.m_pElement) != nullptr);
    m_log->m_started.clear();
    Press(point);
    EXPECT_TRUE(m_controller->IsCollapsedInView(m_a));
    EXPECT_EQ(1u, m_log->Count(CktCollapseCommand::GetThisClass()));
    EXPECT_TRUE(Selection().empty()) << "the hidden sub-topic left the selection";
    // Five units would be enough to turn a background press into a rubber band. After a press on
    // the sign, the move and the release start no second toggle.
    MoveTo(CktFloatPoint{point.x + 5.0f, point.y});
    Release(CktFloatPoint{point.x + 5.0f, point.y});
    EXPECT_EQ(1u, m_log->Count(CktCollapseCommand::GetThisClass()));
    EXPECT_EQ(States::kNothingSelected, State());
    // The sign's position was taken while the branch was open. After the layout the same point has
    // to lie on the sign of the collapsed branch for the second press to open it again. Opening
    // does not bring back the earlier selection.
    m_controller->Layout();
    Press(point);
    Release(point);
    EXPECT_FALSE(m_controller->IsCollapsedInView(m_a));
    EXPECT_TRUE(Selection().empty()) << "a press on the sign selects nothing";
}

// Moving onto an element of a topic publishes 44, moving off it 45; a press on it 46.
TEST_F(CktMapViewInteractionTest, HoverAndPressOnElementsArePublished)
{
    std::vector<uint32_t> published;
    struct Listener {
        static void On(CktEvent* event, void* context)
        {
            // The subscription below takes events of any kind, so this range keeps the user
            // interface events and drops the rest.
            if (event->GetId() >= kEventUiFirst && event->GetId() <= kEventUiLast)
                static_cast<std::vector<uint32_t>*>(context)->push_back(event->GetId());
        }
    };
    m_document->GetEventPublisher()->Subscribe(&published, &Listener::On, kEventAny);
    const CktFloatRect sign = m_controller->GetStructureManager()->GetCollapseSignHitRect(m_a);
    const CktFloatPoint point{sign.GetMidX(), sign.GetMidY()};
    MoveTo(point);
    // A move of a tenth of a unit stays on the same element and publishes nothing, so the three
    // moves give just 44 and 45.
    MoveTo(CktFloatPoint{point.x + 0.1f, point.y});
    MoveTo(Background());
    EXPECT_EQ((std::vector<uint32_t>{44, 45}), published);
    published.clear();
    Press(point);
    // The pointer was last on the background, so the press first counts as moving onto the sign,
    // 44, and then as pressing it, 46.
    EXPECT_EQ((std::vector<uint32_t>{44, 46}), published);
    Release(point);
    // The publisher holds the address of a local vector, so the listener is removed before that
    // vector goes out of scope.
    m_document->GetEventPublisher()->Unsubscribe(&published, &Listener::On);
}

// Follows the hold timer through its whole life: set by the press, fired into a map drag, killed
// on leaving the press. It then checks the cases in which a timer must do nothing.
TEST_F(CktMapViewInteractionTest, BackgroundPressHeldBecomesAMapDrag)
{
    const CktFloatPoint start = Background();
    Press(start);
    EXPECT_EQ(States::kLButtonPressed, State());
    EXPECT_EQ((std::vector<std::string>{"set 1111 250"}), m_host.m_timerLog);
    // Moving by exactly one unit is not yet a drag.
    MoveTo(CktFloatPoint{start.x + 1.0f, start.y - 1.0f});
    EXPECT_EQ(States::kLButtonPressed, State());
    // The button is still down in the host when the timer fires. That turns the press into a map
    // drag, although the pointer has hardly moved.
    ASSERT_TRUE(FireTimer(1111));
    EXPECT_EQ(States::kDragMap, State());
    EXPECT_EQ((std::vector<std::string>{"set 1111 250", "kill 1111"}), m_host.m_timerLog) << "killed on leaving the press";
    m_host.m_invalidations.clear();
    const CktFloatPoint to{start.x + 20.0f, start.y + 10.0f};
    MoveTo(to);
    ASSERT_EQ(1u, m_host.m_invalidations.size());
    EXPECT_TRUE(m_host.m_invalidations[0].erase);
    ASSERT_EQ(1u, m_host.m_invalidations[0].rects.size());
    // The rectangle is 10 wide and centred on the pointer: with the pointer at x = 100 it runs
    // from 95 to 105.
    EXPECT_FLOAT_EQ(to.x - 5.0f, m_host.m_invalidations[0].rects[0].x);
    EXPECT_FLOAT_EQ(10.0f, m_host.m_invalidations[0].rects[0].width);
    Release(to);
    ASSERT_EQ(3u, m_host.m_mapDrags.size());
    EXPECT_EQ("begin", m_host.m_mapDrags[0].what);
    // The drag begins where the pointer was when the timer fired, one unit to the right of the
    // press, and not at the press itself. Starting at the press point would make the map jump by
    // that unit.
    EXPECT_FLOAT_EQ(start.x + 1.0f, m_host.m_mapDrags[0].point.x);
    EXPECT_EQ("to", m_host.m_mapDrags[1].what);
    EXPECT_EQ("end", m_host.m_mapDrags[2].what);
    EXPECT_EQ(States::kNothingSelected, State());
    EXPECT_TRUE(m_log->m_started.empty()) << "dragging the map runs no command";

    // A timer that fires after the button went up, or another id, does nothing.
    Press(start);
    // The host reports the button up although the controller has received no release. This is why
    // the timer handler and the move handler have to ask the host and cannot rely on having seen
    // the button go up.
    m_host.m_leftButtonDown = false;
    // Sent straight to the controller, because the press set a timer for 1111 and not for this id.
    m_controller->OnTimer(1112);
    EXPECT_EQ(States::kLButtonPressed, State());
    EXPECT_TRUE(FireTimer(1111));
    EXPECT_EQ(States::kLButtonPressed, State());
    // A move without the button ends the press.
    MoveTo(CktFloatPoint{start.x + 5.0f, start.y});
    EXPECT_EQ(States::kNothingSelected, State());
    EXPECT_FALSE(m_host.HasTimer(1111));
    EXPECT_FALSE(m_host.HasTimer(1131)) << "the auto-scroll timer is never set";
}

// Draws three bands: one that is released, one ended by Escape, and one with Ctrl and Shift that
// zooms. The first two select while the pointer moves, the third leaves the selection alone.
TEST_F(CktMapViewInteractionTest, RubberBandSelectsWhatItSpans)
{
    std::vector<uint32_t> published;
    struct Listener {
        static void On(CktEvent* event, void* context) { static_cast<std::vector<uint32_t>*>(context)->push_back(event->GetId()); }
    };
    m_document->GetEventPublisher()->Subscribe(&published, &Listener::On, kEventRubberBandStarted);
    m_document->GetEventPublisher()->Subscribe(&published, &Listener::On, kEventRubberBandEnded);

    // A main topic and its sub-topic lie on one side of the central topic.
    const CktFloatRect a = m_controller->GetObjectBounds(m_a);
    const CktFloatRect b = m_controller->GetObjectBounds(m_a1);
    // From outside both topics to beyond them, dragged up and to the left.
    const CktFloatPoint from{std::max(a.GetMaxX(), b.GetMaxX()) + 12.0f, std::max(a.GetMaxY(), b.GetMaxY()) + 12.0f};
    const CktFloatPoint to{std::min(a.GetMinX(), b.GetMinX()) - 3.0f, std::min(a.GetMinY(), b.GetMinY()) - 3.0f};
    CktHitTestResult hit;
    ASSERT_FALSE(m_controller->HitTest(&from, hit)) << "the band starts on the background";
    Press(from);
    // A move of 1.5 units is past the distance of one unit that still counts as a press, so the
    // band starts without waiting for the timer.
    MoveTo(CktFloatPoint{from.x - 1.5f, from.y});
    EXPECT_EQ(States::kRubberBand, State());
    CktMapViewRubberBandManager* band = m_controller->GetInteractionManagers()->GetRubberBandManager();
    EXPECT_TRUE(band->IsActive());
    m_host.m_invalidations.clear();
    MoveTo(to);
    EXPECT_FALSE(m_host.m_invalidations.empty()) << "the band's rectangles are redrawn";
    const std::vector<CktDataModelObject*> selected = Selection();
    EXPECT_NE(selected.end(), std::find(selected.begin(), selected.end(), m_a));
    EXPECT_NE(selected.end(), std::find(selected.begin(), selected.end(), m_a1));
    CktDataModelObjectCollection inBand;
    // The band may cover more than the two topics. The selection is therefore compared in size
    // with what the view finds in the band's rectangle, not with a fixed number.
    m_controller->GetObjectsInRect(band->GetBandRect(), &inBand);
    EXPECT_EQ(inBand.GetCount(), selected.size());
    Release(to);
    EXPECT_FALSE(band->IsActive());
    EXPECT_EQ(States::kSelected, State());
    // 56 reports the start of a band and 57 its end. The list is read here, before the two bands
    // below add to it.
    EXPECT_EQ((std::vector<uint32_t>{56, 57}), published);

    // Escape ends a band; the selection made while tracking stays. The band starts where the
    // pointer left the press.
    Press(from);
    MoveTo(CktFloatPoint{from.x - 1.5f, from.y});
    MoveTo(to);
    EXPECT_EQ(States::kRubberBand, State());
    Key(Keys::kEscape);
    EXPECT_FALSE(band->IsActive());
    EXPECT_EQ(States::kSelected, State());

    // Ctrl+Shift draws a zoom band: on release the view zooms, the selection stays as it was.
    m_controller->SelectObject(m_c);
    // The modifiers given to the press stay in the host for the moves and the release. The first
    // move, two units to the left, is where the band begins, so at the end it spans 32 by 20 units
    // and not 30 by 20.
    const CktFloatPoint zoomFrom = Background();
    const CktFloatPoint zoomTo{zoomFrom.x + 30.0f, zoomFrom.y + 20.0f};
    Press(zoomFrom, Host::kCommand | Host::kShift);
    EXPECT_EQ(States::kLButtonPressed, State());
    MoveTo(CktFloatPoint{zoomFrom.x - 2.0f, zoomFrom.y});
    MoveTo(zoomTo);
    EXPECT_EQ(States::kRubberBand, State());
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_c}), Selection());
    // Selecting Charlie may have been logged, so the log is emptied just before the release, which
    // is expected to start the zoom.
    m_log->m_started.clear();
    Release(zoomTo);
    EXPECT_EQ(1u, m_log->Count(CktZoomCommand::GetThisClass()));
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_c}), Selection());
    m_document->GetEventPublisher()->Unsubscribe(&published, &Listener::On);
}

TEST_F(CktMapViewInteractionTest, RightPressSelectsAndShowsTheContextMenu)
{
    // The menu opens on the press; no release has been sent when the host's list of menus is
    // checked.
    m_controller->OnRButtonDown(0, Centre(m_b).x, Centre(m_b).y);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_b}), Selection());
    ASSERT_EQ(1u, m_host.m_menus.size());
    EXPECT_EQ(States::kSelected, State()) << "the press state leaves at once";
    // On a selected object it becomes primary and the selection stays.
    m_controller->AddToSelection(m_c);
    m_controller->OnRButtonDown(0, Centre(m_b).x, Centre(m_b).y);
    EXPECT_EQ((std::vector<CktDataModelObject*>{m_c, m_b}), Selection());
    EXPECT_EQ(388, m_host.m_menus.back().first);
    // Right presses on topics have left the remembered point at its initial 0. The press on the
    // background below is the first to set it.
    EXPECT_EQ(0.0f, m_document->GetDocumentCache()->GetLastEmptyMapClick().x) << "only the background's menu";
    // On the background: selection cleared, menu 390; the point is kept for the menu's paste.
    const CktFloatPoint point = Background();
    m_controller->OnRButtonDown(0, point.x, point.y);
    m_controller->OnRButtonUp(0, point.x, point.y);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(390, m_host.m_menus.back().first);
    EXPECT_FLOAT_EQ(point.x, m_host.m_menus.back().second.x);
    EXPECT_FLOAT_EQ(point.x, m_document->GetDocumentCache()->GetLastEmptyMapClick().x);
    EXPECT_FLOAT_EQ(point.y, m_document->GetDocumentCache()->GetLastEmptyMapClick().y);
    EXPECT_EQ(States::kNothingSelected, State());
}

// Calls the static lookup directly, so no pointer input or view state is involved. No object gives
// 390. A topic falls back to 388 unless its part, index and hit kind together name a special menu:
// kind 19 gives 5373 at index 0 but 388 at index 1, and a task part gives 3345 for kind 1, 3533
// for kind 2 and 388 for kind 5.
TEST_F(CktMapViewInteractionTest, ContextMenuIds)
{
    CktTopic* topic = m_b;
    const struct {
        CktDataModelObject* object;
        CktDataModelProperty* part;
        int32_t index;
        int32_t hitKind;
        int32_t menu;
    } cases[] = {
        {nullptr, nullptr, 0, 0, 390},
        {topic, nullptr, 0, 19, 5373},
        {topic, nullptr, 1, 19, 388},
        {topic, nullptr, 0, 17, 4363},
        {topic, nullptr, 0, 0, 388},
        {topic, topic->GetTextProperty(), 0, 0, 388},
        {topic, reinterpret_cast<CktDataModelProperty*>(topic->GetHyperlinkProperty()), 0, 0, 2231},
        {topic, reinterpret_cast<CktDataModelProperty*>(topic->GetTaskProperty()), 0, 1, 3345},
        {topic, reinterpret_cast<CktDataModelProperty*>(topic->GetTaskProperty()), 0, 2, 3533},
        {topic, reinterpret_cast<CktDataModelProperty*>(topic->GetTaskProperty()), 0, 5, 388},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.menu, CktMapViewController::GetContextMenuId(c.object, c.part, c.index, c.hitKind)) << c.menu;
}

TEST_F(CktMapViewInteractionTest, CommandsRefreshOnceWhenProcessed)
{
    // Every command processed lays out and invalidates; a selection change only the rectangles
    // of what was and is selected.
    m_controller->SelectObject(m_a);
    ASSERT_FALSE(m_host.m_invalidations.empty());
    EXPECT_FALSE(m_host.m_invalidations.back().whole);
    EXPECT_FALSE(m_host.m_invalidations.back().rects.empty());
    // Forgets the partial redraw of the selection change, so that the count below belongs to the
    // insert command alone.
    m_host.ClearRecords();
    CktInsertTopicCommand insert(m_document.get(), m_a);
    m_document->GetCommandProcessor()->ProcessCommand(&insert);
    ASSERT_EQ(1u, m_host.m_invalidations.size()) << "one refresh per command";
    EXPECT_TRUE(m_host.m_invalidations[0].whole) << "an added topic redraws the whole view";
    // The layout has been brought up to date as part of processing the command, so nobody has to
    // ask for it afterwards.
    EXPECT_FALSE(m_controller->IsLayoutNeeded());
    EXPECT_FALSE(m_controller->IsCommandRunning());
    // Undo arms the undo hints while it runs.
    Undo();
    EXPECT_FALSE(m_controller->AreUndoHintsArmed());
}

// An options change redraws only when one of the view's copies of the options changed.
TEST_F(CktMapViewInteractionTest, OptionsChangesRedrawWhenTheyTouchTheView)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    const bool large = options->GetShowLargeIcons();
    // Changing a flag and announcing it are separate steps. The view compares its own copies with
    // the options when this event arrives, which is why the first call, with nothing changed,
    // causes no redraw.
    const auto publish = [options] {
        CktApplicationOptionsModifiedEvent event(options);
        CktApplication::GetApplication()->Publish(&event);
    };
    publish();
    EXPECT_TRUE(m_host.m_invalidations.empty()) << "nothing the view copies changed";
    // Flipping the current value guarantees a change whichever way the option was set before the
    // test.
    options->SetFlag(kOptionFlagShowLargeIcons, !large);
    publish();
    ASSERT_EQ(1u, m_host.m_invalidations.size());
    EXPECT_TRUE(m_host.m_invalidations[0].whole);
    EXPECT_EQ(!large, m_controller->GetMapViewCache()->IsLargeIcons());
    EXPECT_FALSE(m_controller->IsLayoutNeeded()) << "laid out again before the redraw";
    // Puts the option back and announces it again, so that the view's copy agrees with the shared
    // options at the end.
    options->SetFlag(kOptionFlagShowLargeIcons, large);
    publish();
}

// A margin is 250 where the map needs room and 30 on a side it does not grow towards. Direction 1
// reduces the right margin, direction 2 the left one, and the top stays at 250 for both.
TEST_F(CktMapViewInteractionTest, ViewMarginsFollowTheGrowthDirection)
{
    const CktFloatMargin margins = m_controller->GetViewMargins();
    EXPECT_FLOAT_EQ(250.0f, margins.left);
    EXPECT_FLOAT_EQ(250.0f, margins.right);
    for (uint32_t direction : {1u, 2u}) {
        CktStructureCommand structure(m_document.get());
        structure.SetStructureGrowthDirection(direction);
        Run(&structure);
        const CktFloatMargin grown = m_controller->GetViewMargins();
        EXPECT_FLOAT_EQ(direction == 2 ? 30.0f : 250.0f, grown.left) << direction;
        EXPECT_FLOAT_EQ(direction == 1 ? 30.0f : 250.0f, grown.right) << direction;
        EXPECT_FLOAT_EQ(250.0f, grown.top) << direction;
    }
    // The margins are asked for without Initialize: what the constructor was given is enough for a
    // preview to answer 80 instead of 250.
    CktMacMapViewController preview(m_document.get(), nullptr, 1, true);
    EXPECT_FLOAT_EQ(80.0f, preview.GetViewMargins().top);

    // Main topics aligned at the top need little room below them, at the bottom little above.
    CktSubTopicsShapeProperty* shape = m_document->GetCentralTopic()->GetSubTopicsShapeProperty();
    const struct {
        EktSubTopicsAlignment alignment;
        float top, bottom;
    } alignments[] = {{kSubTopicsAlignmentTop, 250.0f, 30.0f}, {kSubTopicsAlignmentBottom, 30.0f, 250.0f}, {kSubTopicsAlignmentCenter, 250.0f, 250.0f}};
    for (const auto& c : alignments) {
        // Both alignment values get the same setting, so the result does not depend on which of
        // them the current structure goes by. They are set without a command or a layout, so the
        // margins have to be worked out when they are asked for.
        shape->m_subTopicsAlignment.SetValue(c.alignment);
        shape->m_subTopicsAlignmentDualVertical.SetValue(c.alignment);
        const CktFloatMargin aligned = m_controller->GetViewMargins();
        EXPECT_FLOAT_EQ(c.top, aligned.top) << c.alignment;
        EXPECT_FLOAT_EQ(c.bottom, aligned.bottom) << c.alignment;
    }
}

TEST_F(CktMapViewInteractionTest, SpellingDisplayFollowsTheDocumentSetting)
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // Missing spelling settings count as checking while typing.
    const bool asYouType = options->GetSpellingCheckerSettings() == nullptr || options->GetSpellingCheckerSettings()->m_checkSpellingAsYouType;
    EXPECT_EQ(asYouType, m_controller->GetMapViewCache()->IsSpellAsYouType()) << "a map without the setting";
    for (bool enabled : {true, false}) {
        CktDocumentPropertyCommand command(m_document.get(), false);
        command.m_autoSpelling = enabled;
        Run(&command);
        // Both switches have to be on. If the application does not check while typing, the view is
        // expected to show no spelling marks in either round, even with the document's setting
        // enabled.
        EXPECT_EQ(enabled && asYouType, m_controller->GetMapViewCache()->IsSpellAsYouType()) << enabled;
    }
}

TEST_F(CktMapViewInteractionTest, MapImagesFitTheirPixels)
{
    // The caller owns the image. The last two arguments limit the scale, and a width of zero gives
    // null instead of an empty image.
    std::unique_ptr<CktGraphicsImage> image(m_controller->CreateMapImage(200, 100, 0.1f, 4.0f));
    ASSERT_NE(nullptr, image);
    EXPECT_TRUE(image->IsValid());
    EXPECT_EQ(nullptr, m_controller->CreateMapImage(0, 100, 0.1f, 4.0f));
    const struct {
        CktFloatRect map;
        int32_t width, height;
        float minimum, maximum;
        int32_t placement[4];
    } cases[] = {
        {CktFloatRect(-50, -25, 100, 50), 200, 200, 0.1f, 4.0f, {0, 50, 200, 150}},     // scale 2, centred
        {CktFloatRect(0, 0, 100, 50), 1000, 1000, 0.1f, 4.0f, {300, 400, 700, 600}},   // held at the largest scale
        {CktFloatRect(0, 0, 100, 50), 10, 10, 0.5f, 4.0f, {-20, -8, 30, 17}},          // held at the smallest scale
        {CktFloatRect(0, 0, 0, 0), 100, 60, 0.5f, 4.0f, {50, 30, 50, 30}},             // empty: no division by zero
        {CktFloatRect(0, 0, 0, 40), 100, 60, 0.5f, 1.0f, {50, 10, 50, 50}},
    };
    for (const auto& c : cases) {
        int32_t placement[4];
        CktMapViewController::PlaceMapImage(c.map, c.width, c.height, c.minimum, c.maximum, placement);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.placement[i], placement[i]) << c.width << " " << i;
    }
}

TEST_F(CktMapViewInteractionTest, InteractionManagersReportTheirRectangles)
{
    CktMapViewRubberBandManager* band = m_controller->GetInteractionManagers()->GetRubberBandManager();
    // The start point is the anchor. Tracking to (4, 8), up and to the left, gives a rectangle at
    // (4, 8) of 6 by 12; tracking to (16, 32) gives one at (10, 20) of the same size. Width and
    // height stay positive in both directions.
    band->Start(10.0f, 20.0f);
    band->Track(4.0f, 8.0f, false);
    const CktFloatRect mirrored = band->GetBandRect();
    EXPECT_EQ(CktFloatRect(4, 8, 6, 12).x, mirrored.x);
    EXPECT_FLOAT_EQ(12.0f, mirrored.height);
    band->Track(16.0f, 32.0f, false);
    EXPECT_FLOAT_EQ(6.0f, band->GetBandRect().width);
    EXPECT_FLOAT_EQ(10.0f, band->GetBandRect().x);
    // Back on the anchor: a zero-size rectangle, still reported.
    m_host.ClearRecords();
    band->Track(10.0f, 20.0f, false);
    EXPECT_FLOAT_EQ(0.0f, band->GetCurrentRect().width);
    EXPECT_FLOAT_EQ(10.0f, band->GetCurrentRect().x);
    // The previous rectangle is kept beside the current one, so the area the band has just left
    // can be redrawn even when the new rectangle is empty.
    EXPECT_FLOAT_EQ(6.0f, band->GetPreviousRect().width);
    EXPECT_EQ(1u, m_host.m_invalidations.size());
    // An unchanged rectangle keeps both stored rectangles.
    band->Track(10.0f, 20.0f, false);
    // Had the repeated call shifted the rectangles, the previous width would now be 0 instead of
    // 6.
    EXPECT_FLOAT_EQ(6.0f, band->GetPreviousRect().width);
    band->Cancel();
    EXPECT_FALSE(band->IsActive());

    // Finishing an insertion without inserting, or of an unknown kind, inserts nothing.
    CktMapViewUnaryObjectInserter* inserter = m_controller->GetInteractionManagers()->GetUnaryObjectInserter();
    const size_t topics = TopicCount();
    // Kind 1 is one that can be inserted but is finished with false; kind 7 is finished with true
    // but is unknown. Both have to leave the inserter idle with its kind back at 0.
    for (int32_t kind : {1, 7}) {
        inserter->Start(CktFloatPoint{50, 60}, kind);
        EXPECT_TRUE(inserter->IsInserting());
        inserter->Finish(CktFloatPoint{50, 60}, kind != 1);
        EXPECT_FALSE(inserter->IsInserting());
        EXPECT_EQ(0, inserter->GetInsertKind());
    }
    // Covers the whole test up to here: tracking and cancelling the band started no command
    // either.
    EXPECT_TRUE(m_log->m_started.empty());
    inserter->Start(CktFloatPoint{50, 60}, 1);
    inserter->Finish(CktFloatPoint{50, 60}, true);
    EXPECT_EQ(1u, m_log->Count(CktInsertTopicCommand::GetThisClass()));
    EXPECT_EQ(topics + 1, TopicCount());
}

}  // namespace MapViewInteractionTests
}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {
namespace MapViewInteractionTests {

// A script of presses, drags, keys and timers on a real map: it selects, inserts, deletes,
// navigates, draws rubber bands and drags the map; afterwards every undo entry it left gives
// back the bytes from before it, and redo the bytes after.
TEST_F(CktMapViewInteractionTest, ScriptOfInputUndoesToTheSameBytes)
{
    // Keeps the document's bytes by undo depth, starting with the untouched map. A step that adds
    // no entry writes over the bytes at its depth, so an undo is compared with the map as it was
    // just before the next entry.
    std::map<size_t, std::string> bytesAt;
    bytesAt[UndoCount()] = Xml();
    std::vector<std::string> steps;
    const auto step = [&](const std::string& what, const std::function<void()>& action) {
        const size_t before = UndoCount();
        action();
        bytesAt[UndoCount()] = Xml();
        steps.push_back(what + ": " + std::to_string(UndoCount() - before) + " entries, state " + std::to_string(State()));
    };
    // Used before steps that aim the pointer, since the topics inserted or deleted so far may have
    // moved what they aim at.
    const auto relayout = [this] { m_controller->Layout(); };

    step("click Bravo", [&] { Click(m_b); });
    step("Return inserts after Bravo", [&] { Key(Keys::kReturn); });
    step("Shift-Return inserts before the new topic", [&] { Key(Keys::kReturn, Host::kShift); });
    step("Insert adds a sub-topic", [&] { Key(Keys::kInsert); });
    step("Tab and arrows navigate", [&] {
        // Remembers the topic the step starts on. Tab and Shift-Tab, and then Left and Right, have
        // to cancel each other out, which needs no knowledge of the topics passed on the way.
        CktDataModelObject* sub = m_controller->GetPrimarySelectedObject();
        Key(Keys::kTab);
        EXPECT_NE(sub, m_controller->GetPrimarySelectedObject());
        Key(Keys::kTab, Host::kShift);
        EXPECT_EQ(sub, m_controller->GetPrimarySelectedObject());
        Key(Keys::kLeftArrow);
        EXPECT_NE(sub, m_controller->GetPrimarySelectedObject());
        Key(Keys::kRightArrow);
        EXPECT_EQ(sub, m_controller->GetPrimarySelectedObject());
        Key(Keys::kEnd);
        Key(Keys::kHome, Host::kShift);
    });
    step("Delete removes what is selected", [&] { Key(Keys::kDelete); });
    step("click the central topic, Return adds a main topic", [&] {
        relayout();
        Click(m_central);
        Key(Keys::kReturn);
    });
    step("space inserts a sibling", [&] { Key(Keys::kSpace); });
    step("Escape, background click clears the selection", [&] {
        Key(Keys::kEscape);
        relayout();
        Press(Background());
        Release(Background());
    });
    step("Return with nothing selected adds a main topic", [&] { Key(Keys::kReturn); });
    step("rubber band over Alpha and its sub-topic", [&] {
        relayout();
        const CktFloatRect a = m_controller->GetObjectBounds(m_a);
        const CktFloatRect a1 = m_controller->GetObjectBounds(m_a1);
        const CktFloatPoint from{std::max(a.GetMaxX(), a1.GetMaxX()) + 12.0f, std::max(a.GetMaxY(), a1.GetMaxY()) + 12.0f};
        const CktFloatPoint to{std::min(a.GetMinX(), a1.GetMinX()) - 1.0f, std::min(a.GetMinY(), a1.GetMinY()) - 1.0f};
        Press(from);
        MoveTo(CktFloatPoint{from.x - 2.0f, from.y - 2.0f});
        MoveTo(to);
        Release(to);
    });
    // The selected topics go in a single command and so in one undo entry. Alpha and its sub-topic
    // are gone after this step, so later steps must not use m_a or m_a1.
    step("Ctrl-Shift-Delete removes the selected topics", [&] { Key(Keys::kDelete, Host::kCommand | Host::kShift); });
    step("map drag held on the background", [&] {
        relayout();
        Press(Background());
        FireTimer(1111);
        MoveTo(CktFloatPoint{Background().x + 15.0f, Background().y});
        Release(CktFloatPoint{Background().x + 15.0f, Background().y});
    });
    // The right press selects Charlie, which is what the last step deletes. The step in between
    // relies on that selection too: with a topic selected, Ctrl-Delete and Shift-Delete still have
    // to leave it alone.
    step("right press on Charlie", [&] {
        m_controller->OnRButtonDown(0, Centre(m_c).x, Centre(m_c).y);
        m_controller->OnRButtonUp(0, Centre(m_c).x, Centre(m_c).y);
    });
    step("Ctrl-Delete and Shift-Delete do nothing", [&] {
        Key(Keys::kDelete, Host::kCommand);
        Key(Keys::kDelete, Host::kShift);
    });
    step("Delete Charlie", [&] { Key(Keys::kDelete); });

    const std::string final = Xml();
    const size_t entries = UndoCount();
    std::string trace;
    for (const std::string& line : steps)
        trace += line + "\n";
    // Six insertions and three deletions; clicks, navigation, the rubber band and the map drag add
    // none. As this is the whole undo depth, building the tree in SetUp left no entry either.
    EXPECT_EQ(9u, entries) << "one entry for each insertion and deletion\n" << trace;
    // Every entry undoes to the bytes it started from, down to the first.
    while (UndoCount() > 0) {
        Undo();
        // The bytes were stored at the end of each step. A step that made two entries would leave
        // a depth with nothing stored, and the undo to that depth stops the test here.
        ASSERT_TRUE(bytesAt.count(UndoCount())) << trace;
        EXPECT_EQ("", Difference(bytesAt[UndoCount()], Xml())) << "undo to " << UndoCount() << "\n" << trace;
    }
    // On the way forward the bytes are compared once, at the end, after redoing all the entries.
    while (m_document->GetCommandProcessor()->CanRedo())
        Redo();
    EXPECT_EQ("", Difference(final, Xml())) << trace;
    EXPECT_EQ(entries, UndoCount());
    // Presses and drags of the script must not leave a timer running, even where the release came
    // right after the press.
    EXPECT_FALSE(m_host.HasTimer(1111));
    EXPECT_FALSE(m_host.HasTimer(1131));
}

}  // namespace MapViewInteractionTests
}  // namespace ThoughtLoomTest
