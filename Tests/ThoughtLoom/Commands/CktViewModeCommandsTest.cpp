/*
 * Runs the view-mode commands against a real map view controller and checks the view's state, its
 * selection, the events posted and the undo count. A test puts the view into some state, builds a
 * command on the document, and runs it with the fixture's Run, which answers whether an undo entry
 * was made. These commands change the view and not the map, so wherever Run's answer is checked it
 * must be false. Where events matter, a spy on the state machine is installed first, so they are
 * listed instead of switching states.
 */
#include "CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktInlineEditor.h"
#include "CktFadeMapCommand.h"
#include "CktInsertRelationshipModeCommand.h"
#include "CktStartEditModeCommand.h"
#include "CktStartInsertFloatingImageModeCommand.h"
#include "CktStartInsertFloatingTopicModeCommand.h"
#include "CktMacMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktStateCluster.h"
#include "CktTopicCollection.h"
#include "CktRubberBandSelectionCommand.h"
#include "CktStopEditModeCommand.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace ViewModeCommandsTests {

// A laid-out map of three main topics in a recording window.
class CktViewModeCommandsTest : public CommandTestFixture {
protected:
    // The base has already built a view without a host. It is replaced because a host view is
    // handed over only when a controller is created, and because the topics must exist before the
    // new view is laid out.
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        RemoveMapView();
        m_a = Add(m_central, u"Alpha");
        m_b = Add(m_central, u"Bravo");
        m_c = Add(m_central, u"Charlie");
        ShowInMapView(&m_host);
        m_controller->Refresh();
    }
    std::set<CktDataModelObject*> Selection()
    {
        std::set<CktDataModelObject*> objects;
        std::unique_ptr<CktDataModelObjectCollection> selected(m_controller->CreateSelectedObjectCollection());
        for (POSITION position = selected->GetHeadPosition(); position != nullptr;)
            objects.insert(selected->GetNext(position));
        return objects;
    }
    // Union of the objects' bounds, widened by one unit on each side: an object from 10 to 50
    // gives a left of 9 and a width of 42, so it ends at 51. The list must not be empty, or the
    // 1e9 start values would yield a negative size.
    CktFloatRect BoundsOf(std::initializer_list<CktDataModelObject*> objects)
    {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (CktDataModelObject* object : objects) {
            const CktFloatRect bounds = m_controller->GetObjectBounds(object);
            left = std::min(left, bounds.GetMinX());
            top = std::min(top, bounds.GetMinY());
            right = std::max(right, bounds.GetMaxX());
            bottom = std::max(bottom, bounds.GetMaxY());
        }
        return CktFloatRect(left - 1, top - 1, right - left + 2, bottom - top + 2);
    }

    // Records the state-machine events the commands post, and keeps the states from acting on them.
    std::vector<int32_t>& SpyOnEvents()
    {
        // Handlers cover ids 0 to 39; an event with a higher id would go unrecorded. Each lambda
        // copies its id because the loop variable is gone when an event arrives. The returned
        // reference is m_events itself, so a test that clears it starts a new record.
        CktStateCluster* root = m_controller->GetStateMachine()->GetRootCluster();
        for (int32_t id = 0; id < 40; ++id) {
            root->AddEventHandler(id, [this, id](CktStateMachineEvent*, CktStateMachineEventResult*) {
                m_events.push_back(id);
                return int32_t{-1};
            });
        }
        return m_events;
    }

    // Hides the base's m_host, which remains the document's host; here the name means the view's
    // host. The base TearDown destroys the controller before this member goes, so the view does
    // not outlive its host.
    CktRecordingHostView m_host;
    std::vector<int32_t> m_events;
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_c = nullptr;
};

TEST_F(CktViewModeCommandsTest, FadeMapFollowsItsFlagAndLeavesNoUndoEntry)
{
    // The second argument picks the view: with one view in the document, -1 and 0 both reach
    // m_controller, while 7 matches no view and keeps the command from executing.
    CktFadeMapCommand fade(m_document.get(), -1);
    EXPECT_FALSE(fade.GetFade()) << "starts as the view's state";
    fade.SetFade(true);
    // SetUp has already laid out and refreshed the view, so older records go first; otherwise they
    // could satisfy the redraw check.
    m_host.ClearRecords();
    const std::string before = Xml();
    EXPECT_FALSE(Run(&fade)) << "no undo entry";
    EXPECT_TRUE(m_controller->IsFaded());
    EXPECT_FALSE(m_host.m_invalidations.empty()) << "the faded view is redrawn";
    EXPECT_EQ("", Difference(before, Xml()));

    CktFadeMapCommand unfade(m_document.get(), 0);
    EXPECT_TRUE(unfade.GetFade());
    unfade.SetFade(false);
    EXPECT_FALSE(Run(&unfade));
    EXPECT_FALSE(m_controller->IsFaded());

    CktFadeMapCommand noView(m_document.get(), 7);
    EXPECT_FALSE(noView.CanExecute());
}

TEST_F(CktViewModeCommandsTest, StopEditModeNeedsAnInlineEditorAndATopic)
{
    Select({m_b});
    CktStopEditModeCommand idle(m_document.get(), nullptr);
    EXPECT_FALSE(idle.CanExecute()) << "no inline editing";

    // This mark alone turns CanExecute from false to true, as the selection stays the same. It
    // also stays set below, where emptying the selection is what makes the command refuse.
    m_controller->GetInteractionManagers()->SetInlineEditingObject(m_b);
    CktStopEditModeCommand stop(m_document.get(), nullptr);
    EXPECT_TRUE(stop.CanExecute());
    EXPECT_FALSE(Run(&stop)) << "no undo entry";

    Select({});
    CktStopEditModeCommand nothingSelected(m_document.get(), m_controller.get());
    EXPECT_FALSE(nothingSelected.CanExecute());
}

TEST_F(CktViewModeCommandsTest, RubberBandTogglesOrAddsToThePreviousSelection)
{
    // Expected results follow set arithmetic: toggling keeps what is in exactly one of previous
    // and band, adding keeps what is in either. For previous {a, c} and band {a}, toggling leaves
    // {c}.
    struct Case {
        const char* name;
        std::vector<CktDataModelObject*> previous;
        std::vector<CktDataModelObject*> band;
        bool add;
        std::set<CktDataModelObject*> expected;
    };
    const std::vector<Case> cases = {
        {"band over two selected, toggling", {m_a, m_b}, {m_a, m_b}, false, {}},
        {"band over two selected, adding", {m_a, m_b}, {m_a, m_b}, true, {m_a, m_b}},
        {"band over one of two, toggling", {m_a, m_c}, {m_a}, false, {m_c}},
        {"band beside the selection, toggling", {m_a}, {m_c}, false, {m_a, m_c}},
        {"band from nothing", {}, {m_b}, false, {m_b}},
    };
    for (const Case& c : cases) {
        Select({});
        CktDataModelObjectCollection previous;
        for (CktDataModelObject* object : c.previous)
            previous.AddTail(object);
        // A row's band must name one or two topics: with none the indexing would run past the
        // vector, and a third would be left out of the rectangle.
        CktFloatRect rect = c.band.size() == 1 ? BoundsOf({c.band[0]}) : BoundsOf({c.band[0], c.band[1]});
        // The band must not reach the topics it leaves out.
        for (CktDataModelObject* object : std::vector<CktDataModelObject*>{m_central, m_a, m_b, m_c}) {
            const bool inBand = std::find(c.band.begin(), c.band.end(), object) != c.band.end();
            if (!inBand) {
                ASSERT_FALSE(rect.Intersects(m_controller->GetObjectBounds(object))) << c.name;
            }
        }
        // The band runs while the previous selection is still selected, as during a drag.
        Select({});
        for (CktDataModelObject* object : c.previous)
            m_controller->AddToSelection(object);
        CktRubberBandSelectionCommand command(m_document.get(), &previous, rect, c.add);
        EXPECT_FALSE(Run(&command)) << c.name;
        EXPECT_EQ(c.expected, Selection()) << c.name;
    }
}

TEST_F(CktViewModeCommandsTest, StartEditModeEditsThePrimaryTopicAlone)
{
    std::vector<int32_t>& events = SpyOnEvents();
    Select({});
    CktStartEditModeCommand nothing(m_document.get(), -1, -1);
    EXPECT_FALSE(nothing.CanExecute()) << "no topic selected";

    // m_b is added last and is the topic the command keeps; m_a drops out of the selection.
    Select({m_a, m_b});
    CktStartEditModeCommand start(m_document.get(), 0, 3);
    ASSERT_TRUE(start.CanExecute());
    EXPECT_FALSE(Run(&start)) << "no undo entry";
    EXPECT_EQ((std::set<CktDataModelObject*>{m_b}), Selection());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(1, std::count(events.begin(), events.end(), int32_t{CktMapViewEvents::kStartEditMode}));
    // The editor opens on the topic with the range asked for, clamped to its text.
    CktInlineEditor* editor = m_controller->GetInlineEditor();
    ASSERT_TRUE(editor->IsActive());
    EXPECT_EQ(m_b, editor->GetTopic());
    int32_t from = -1;
    int32_t length = -1;
    editor->GetSelectionRange(from, length);
    EXPECT_EQ(0, from);
    EXPECT_EQ(std::min(3, editor->GetLength()), length);

    // While the topic is edited inline, only stopping can run.
    events.clear();
    // The spy kept the start event from being acted on, so the editing mark is set by hand for the
    // two commands that follow.
    m_controller->GetInteractionManagers()->SetInlineEditingObject(m_b);
    CktStartEditModeCommand again(m_document.get(), -1, -1);
    EXPECT_FALSE(again.CanExecute()) << "already editing";
    CktStopEditModeCommand stop(m_document.get(), nullptr);
    ASSERT_TRUE(stop.CanExecute());
    EXPECT_FALSE(Run(&stop));
    EXPECT_EQ((std::vector<int32_t>{CktMapViewEvents::kStopEditMode}), events);
}

TEST_F(CktViewModeCommandsTest, InsertionModesStartAndReportThemselves)
{
    std::vector<int32_t>& events = SpyOnEvents();
    CktStartInsertFloatingTopicModeCommand floating(m_document.get());
    ASSERT_TRUE(floating.CanExecute());
    EXPECT_FALSE(floating.IsModeActive());
    EXPECT_FALSE(Run(&floating));
    EXPECT_TRUE(floating.IsModeActive()) << "a pending floating-topic insertion";

    CktStartInsertFloatingImageModeCommand picture(m_document.get());
    ASSERT_TRUE(picture.CanExecute());
    EXPECT_FALSE(picture.IsModeActive());
    EXPECT_FALSE(Run(&picture));
    EXPECT_TRUE(picture.IsModeActive()) << "a pending picture insertion";
    EXPECT_FALSE(floating.IsModeActive()) << "the picture took the floating topic's place";
    // Drops what the first two commands posted. The list checked below then holds kStartInsertMode
    // from running the floating-topic command again, followed by kStartRelationshipMode from the
    // relationship command.
    events.clear();
    Run(&floating);

    CktInsertRelationshipModeCommand relationship(m_document.get());
    ASSERT_TRUE(relationship.CanExecute()) << "four topics shown";
    EXPECT_FALSE(Run(&relationship));
    EXPECT_EQ((std::vector<int32_t>{CktMapViewEvents::kStartInsertMode, CktMapViewEvents::kStartRelationshipMode}), events);
    // The start event was only recorded, so the mode stays off until BeginCreating puts the
    // relationship editor to work.
    EXPECT_FALSE(relationship.IsModeActive());
    m_controller->GetInteractionManagers()->GetRelationshipEditor()->BeginCreating();
    EXPECT_TRUE(relationship.IsModeActive());
}

TEST_F(CktViewModeCommandsTest, RelationshipModeNeedsTwoShownTopics)
{
    // Each topic leaves the sub-topic list before it is deleted, so the list keeps no entry for
    // it; its position is looked up anew because the list shrinks.
    for (CktTopic* topic : {m_a, m_b, m_c}) {
        m_central->GetSubTopics()->RemoveAt(m_central->GetSubTopics()->Find(topic));
        topic->Delete();
    }
    CktInsertRelationshipModeCommand alone(m_document.get());
    EXPECT_FALSE(alone.CanExecute()) << "only the central topic";
}

} // namespace ViewModeCommandsTests
} // namespace ThoughtLoomTest
