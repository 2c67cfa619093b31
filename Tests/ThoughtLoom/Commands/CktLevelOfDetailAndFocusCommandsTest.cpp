/*
 * Tests the commands that set how much of a mind map the view shows: levels of detail, collapsing,
 * hiding, making an object visible again and focusing on a topic. The fixture builds one small
 * topic tree, and the tests run commands on it, then ask the view controller which topics it still
 * shows. A level counts the generations shown below a topic, where 0 collapses it and -1 opens
 * everything. Given no level, the command picks the next one itself, so the order of runs and of
 * selection changes matters. Several tests also take a command back and check that the document
 * returns to its earlier state.
 */
#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapseCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDataModelLibUtilities.h"
#include "CktDocumentImpl.h"
#include "CktFocusOnTopicCommand.h"
#include "CktLevelOfDetailCommand.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicVisibilityCommand.h"
#include "CktView.h"
#include "CktVisibilityCommand.h"
#include "CktVisibilityStyleProperty.h"

#include <gtest/gtest.h>

#include <vector>

namespace ThoughtLoomTest {
namespace {

//   C - A - A1 - A11
//     \     \ A2
//      B - B1
class CktLevelOfDetailAndFocusCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, as the topics below hang off its m_central and
        // the commands use its m_document.
        CommandTestFixture::SetUp();
        m_a = Add(m_central, u"A");
        m_a1 = Add(m_a, u"A1");
        m_a11 = Add(m_a1, u"A11");
        m_a2 = Add(m_a, u"A2");
        m_b = Add(m_central, u"B");
        m_b1 = Add(m_b, u"B1");
    }
    bool Shown(CktTopic* topic) { return m_controller->IsObjectVisible(topic, false); }
    // Which of A1, A11, B1 the view shows.
    std::vector<bool> Shown() { return {Shown(m_a1), Shown(m_a11), Shown(m_b1)}; }
    // Leaves out SetLevel, so the new command object has to find the next level from state that
    // outlives it. Repeated calls on one topic therefore step through its levels.
    std::vector<bool> Cycle(CktDataModelObject* object)
    {
        CktLevelOfDetailCommand command(m_document.get(), object);
        EXPECT_TRUE(command.CanExecute());
        Run(&command);
        return Shown();
    }
    bool IsSelected(CktDataModelObject* object) { return m_document->GetActiveViewSelectionProperty()->HasDataModelObject(object); }

    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_a11 = nullptr;
    CktTopic* m_a2 = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_b1 = nullptr;
};

TEST_F(CktLevelOfDetailAndFocusCommandsTest, RepeatedLevelOfDetailCyclesThroughTheLevels)
{
    using Shows = std::vector<bool>;
    // On the central topic: 1, 2, all, 1.
    EXPECT_EQ((Shows{false, false, false}), Cycle(m_central));
    // Level 2 below the central topic reaches A1 and B1, while A11 is a third generation and stays
    // hidden.
    EXPECT_EQ((Shows{true, false, true}), Cycle(m_central));
    EXPECT_EQ((Shows{true, true, true}), Cycle(m_central));
    EXPECT_EQ((Shows{false, false, false}), Cycle(m_central));
    // A is a direct child of the central topic, so level 1 still shows it, though all three topics
    // in the vector are hidden.
    EXPECT_TRUE(Shown(m_a));
}

TEST_F(CktLevelOfDetailAndFocusCommandsTest, ASelectionChangeRestartsTheCycleAndLevelsUndo)
{
    using Shows = std::vector<bool>;
    EXPECT_EQ((Shows{false, false, true}), Cycle(m_a));  // level 0 collapses A
    EXPECT_EQ((Shows{true, false, true}), Cycle(m_a));   // then 1
    CktSelectionCommand select(m_document.get());
    select.SelectTopic(m_b);
    // The cycle on A stood at 1; selecting another topic makes the next run begin at 0 again
    // instead of going on to the next level.
    Run(&select);
    EXPECT_EQ((Shows{false, false, true}), Cycle(m_a));  // back to 0

    CktLevelOfDetailCommand all(m_document.get(), m_a);
    all.SetLevel(-1);
    RunAndCheckUndo(&all);
    // The state is read after the undo check, so this relies on the helper leaving the command
    // applied.
    EXPECT_EQ((Shows{true, true, true}), Shown());

    // Level 0 never collapses the central topic, and cannot run on it.
    CktLevelOfDetailCommand central(m_document.get(), m_central);
    central.SetLevel(0);
    EXPECT_FALSE(central.IsExecutable());
    CktLevelOfDetailCommand tooDeep(m_document.get(), m_b);
    // B has one generation below it, B1, so there is no level 2 to show.
    tooDeep.SetLevel(2);
    EXPECT_FALSE(tooDeep.CanExecute());
}

TEST_F(CktLevelOfDetailAndFocusCommandsTest, KeptDepthsFollowTopicsAddedRemovedAndCollapsed)
{
    // Builds a new command for each question, so a wrong answer after an edit can't come from a
    // depth held in an old command object.
    const auto canShow = [&](CktTopic* topic, int32_t level) {
        CktLevelOfDetailCommand command(m_document.get(), topic);
        command.SetLevel(level);
        return command.CanExecute();
    };
    const auto shownLevel = [&](CktTopic* topic) { return CktLevelOfDetailCommand(m_document.get(), topic).GetShownLevel(); };
    EXPECT_FALSE(canShow(m_b, 2));
    // B now has B1 and B11 below it, two generations, which makes level 2 valid until B11 is
    // deleted again.
    CktTopic* b11 = Add(m_b1, u"B11");
    EXPECT_TRUE(canShow(m_b, 2)) << "a level deeper";
    b11->Delete();
    EXPECT_FALSE(canShow(m_b, 2)) << "the level removed";
    // Nothing below A is collapsed yet, and that reads as -1, all levels, not as the depth 2.
    EXPECT_EQ(-1, shownLevel(m_a));
    CktCollapseCommand collapse(m_document.get(), m_a1);
    collapse.SetCollapsed(true);
    Run(&collapse);
    EXPECT_EQ(1, shownLevel(m_a)) << "A11 hidden by the collapse";
}

TEST_F(CktLevelOfDetailAndFocusCommandsTest, HidingASubtreeHidesItsFloatingAndSummaryTopicsAndUnselectsThem)
{
    CktTopic* callout = m_a1->AddFloatingTopic(nullptr);
    CktBoundary* boundary = m_a1->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = boundary->AddSummaryTopic(nullptr);
    // Three of the selected topics lie in the subtree of A1 and B lies outside it, so the test can
    // tell a selection trimmed to what is visible from one that was cleared.
    Select({m_a11, callout, summary, m_b});
    CktTopicVisibilityCommand command(m_document.get(), m_a1);
    // The flag starts out with the present state of the topic, so it must be changed to false for
    // the command to hide anything.
    EXPECT_TRUE(command.m_shown);
    command.m_shown = false;
    command.SetWholeSubtree(true);
    // The selection is checked inside the callback, where the command is in force.
    RunAndCheckUndo(&command, [&] {
        EXPECT_FALSE(IsSelected(m_a11));
        EXPECT_FALSE(IsSelected(callout));
        EXPECT_FALSE(IsSelected(summary));
        EXPECT_TRUE(IsSelected(m_b));
    });
    for (CktTopic* topic : {m_a1, m_a11, callout, summary})
        EXPECT_TRUE(m_controller->IsTopicHiddenInView(topic));
    // A2 is a sibling of A1, so hiding the subtree of A1 must not reach it.
    EXPECT_FALSE(m_controller->IsTopicHiddenInView(m_a2));
}

TEST_F(CktLevelOfDetailAndFocusCommandsTest, MakingACalloutVisibleExpandsItsAncestorsAndClearsTheSwitch)
{
    CktTopic* callout = m_a11->AddFloatingTopic(nullptr);
    m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideCalloutFloatingTopics.SetValue(true);
    // The callout is now out of sight for two reasons: collapsed topics above it and the document
    // switch for callouts. Making it visible has to deal with both.
    for (CktTopic* topic : {m_a, m_a1, m_a11}) {
        CktLevelOfDetailCommand collapse(m_document.get(), topic);
        collapse.SetLevel(0);
        Run(&collapse);
    }
    EXPECT_FALSE(Shown(callout));
    CktMakeDataModelObjectVisibleCommand command(m_document.get(), callout);
    command.m_alsoUnhide = true;
    RunAndCheckUndo(&command);
    EXPECT_FALSE(m_controller->IsTopicCollapsedInView(m_a));
    // A and A1 must open because A11, which carries the callout, lies below them. The callout
    // hangs on A11 itself and shows even while the children of A11 are collapsed.
    EXPECT_FALSE(m_controller->IsTopicCollapsedInView(m_a1));
    // The owner of the callout stays as it was.
    EXPECT_TRUE(m_controller->IsTopicCollapsedInView(m_a11));
    EXPECT_FALSE(m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideCalloutFloatingTopics.GetValue());
    EXPECT_TRUE(Shown(callout));
}

// The document's switches change only as the visibility command changes them: a map part keeps
// its own, while the collapsed ancestors still open.
TEST_F(CktLevelOfDetailAndFocusCommandsTest, MakingVisibleChangesTheSwitchesThroughTheVisibilityCommand)
{
    CktTopic* callout = m_a11->AddFloatingTopic(nullptr);
    // This relationship ends at A1 and B1. Collapsing A hides just the A1 end, so A is the topic
    // that must open.
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_a1, m_b1, nullptr);
    CktVisibilityStyleProperty* style = m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty();
    struct Case {
        EktDocumentType type;
        // Whether making an object visible turns the hide switches off for this document type.
        bool cleared;
    };
    for (const Case& c : {Case{kDocumentTypeMapArchive, true}, Case{kDocumentTypeMapPartArchive, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        m_document->GetImpl()->SetDocumentType(c.type);
        // Both passes share one document, so the switches and the collapse are set again here; the
        // first pass has cleared the switches and opened A.
        style->m_hideCalloutFloatingTopics.SetValue(true);
        style->m_hideRelationships.SetValue(true);
        CktLevelOfDetailCommand collapse(m_document.get(), m_a);
        collapse.SetLevel(0);
        Run(&collapse);
        // The casts give the braced list a single element type, which the loop needs to deduce it
        // from two unrelated pointer types.
        for (CktDataModelObject* object : {static_cast<CktDataModelObject*>(callout), static_cast<CktDataModelObject*>(relationship)}) {
            CktMakeDataModelObjectVisibleCommand command(m_document.get(), object);
            command.m_alsoUnhide = true;
            Run(&command);
        }
        EXPECT_FALSE(m_controller->IsTopicCollapsedInView(m_a));
        // The value is the hide switch itself, so a cleared switch reads false: the map archive
        // expects false, the map part true.
        EXPECT_EQ(!c.cleared, style->m_hideCalloutFloatingTopics.GetValue());
        EXPECT_EQ(!c.cleared, style->m_hideRelationships.GetValue());
    }
}

TEST_F(CktLevelOfDetailAndFocusCommandsTest, AnUndoneHideLeavesNoSwitchForMakingVisibleToClear)
{
    const std::vector<CktDataModelObject*> objects = {m_central->AddFloatingTopic(nullptr), m_a->AddFloatingTopic(nullptr),
                                                      m_document->GetMap()->AddRelationship(m_a, m_b, nullptr)};
    // Taken after the floating topics and the relationship are added, so the comparison covers
    // just the hide, its undo and the runs that follow.
    const std::string before = Xml();
    CktVisibilityCommand hide(m_document.get());
    // All three switches go into one command, so a single Undo takes them back together.
    CktVisibilityCommand::SetLabelFloatingTopicsHidden(&hide, true);
    CktVisibilityCommand::SetCalloutFloatingTopicsHidden(&hide, true);
    CktVisibilityCommand::SetRelationshipsHidden(&hide, true);
    // An assertion that stops the test, because if the hide had not run, Undo would not be taking
    // back the hide.
    ASSERT_TRUE(Run(&hide));
    Undo();
    for (CktDataModelObject* object : objects) {
        CktMakeDataModelObjectVisibleCommand command(m_document.get(), object);
        command.m_alsoUnhide = true;
        Run(&command);
    }
    // With the switches restored and nothing collapsed, asking for visibility, even with unhiding
    // allowed, must leave the document unchanged.
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktLevelOfDetailAndFocusCommandsTest, FocusCollapsesTheRestAndSelectsTheTopic)
{
    Select({m_a1});
    CktFocusOnTopicCommand command(m_document.get());
    // One level below the focused A1 shows A11. B is collapsed, which hides B1, but A has to stay
    // open to show A1, so its other child A2 remains visible too.
    command.m_level = 1;
    RunAndCheckUndo(&command, [&] {
        EXPECT_TRUE(IsSelected(m_a1));
        EXPECT_TRUE(Shown(m_a11));
        EXPECT_FALSE(Shown(m_b1));
        EXPECT_TRUE(Shown(m_a2));
    });
}

}  // namespace
}  // namespace ThoughtLoomTest
