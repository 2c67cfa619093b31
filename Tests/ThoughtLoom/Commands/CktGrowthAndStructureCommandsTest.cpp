/*
 * Checks the commands that decide on which side topics lie and in which direction they grow:
 * balancing main topics, switching the map's structure, setting a topic's combined growth and
 * snapping free-floating topics. Main topics are placed by their offsets, where a negative x is
 * the left side, so the tests for balancing and structure set offsets, run a command and compare
 * the new ones. Other tests look at values that are not set, which must read as a default without
 * being written as one. Running with the undo check leaves the change in place, so results can be
 * read afterwards.
 */
#include "CommandTestFixture.h"

#include "CktApplyTopicGrowthCommand.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktOffsetProperty.h"
#include "CktSnapFloatingTopicCommand.h"
#include "CktStructureCommand.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace {

using Offsets = std::vector<std::pair<float, float>>;

class CktGrowthAndStructureCommandsTest : public CommandTestFixture {
protected:
    // Adds the topics in the order given, which matters because balancing and switching sides go
    // by that order. The offsets are written straight to the property, without a command and so
    // without an undo step.
    std::vector<CktTopic*> MainTopics(const Offsets& offsets)
    {
        std::vector<CktTopic*> topics;
        for (const auto& [x, y] : offsets) {
            CktTopic* topic = Add(m_central, u"M");
            topic->GetOffsetProperty()->SetOffset(x, y);
            topics.push_back(topic);
        }
        return topics;
    }
    static Offsets OffsetsOf(const std::vector<CktTopic*>& topics)
    {
        Offsets offsets;
        for (CktTopic* topic : topics)
            offsets.emplace_back(topic->GetOffsetProperty()->GetCX(), topic->GetOffsetProperty()->GetCY());
        return offsets;
    }
    // Looked up at each call and not kept, because some tests replace the document between cases.
    CktStructureProperty* Structure() { return m_document->GetMap()->GetStyleGroupProperty()->GetStructureProperty(); }
    void SwitchStructure(EktStructureGrowthDirection direction)
    {
        CktStructureCommand command(m_document.get());
        command.SetStructureGrowthDirection(direction);
        RunAndCheckUndo(&command);
    }
};

TEST_F(CktGrowthAndStructureCommandsTest, BalancingPutsTheFirstHalfOnTheRight)
{
    // The first half goes right and an odd topic counts towards it: of five topics three go right
    // and two left, and a single one goes right. The old offsets, vertical ones included, are
    // discarded in favour of plus or minus the parent distance.
    struct Case {
        Offsets before;
        Offsets after;
    };
    // The central topic's parent distance is 10.
    const Case cases[] = {
        {{{-3, 1}, {-3, 2}, {-3, 3}, {-3, 4}, {-3, 5}}, {{10, 0}, {10, 0}, {10, 0}, {-10, 0}, {-10, 0}}},
        {{{-3, 1}}, {{10, 0}}},
        {{{-3, 1}, {4, 2}}, {{10, 0}, {-10, 0}}},
    };
    for (const Case& c : cases) {
        // Rebuilds the fixture so that main topics of the last case do not count in this one.
        // Pointers to topics or to the central topic from before this point are no longer valid.
        TearDown();
        SetUp();
        std::vector<CktTopic*> mains = MainTopics(c.before);
        CktApplyTopicGrowthCommand command(m_document.get(), m_central);
        RunAndCheckUndo(&command);
        EXPECT_EQ(c.after, OffsetsOf(mains)) << c.before.size();
    }
}

TEST_F(CktGrowthAndStructureCommandsTest, BalancingLeavesHiddenMainTopicsAlone)
{
    std::vector<CktTopic*> mains = MainTopics({{-3, 1}, {-3, 2}, {-3, 3}});
    mains[0]->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    CktApplyTopicGrowthCommand command(m_document.get(), m_central);
    // Without the reset, a topic already on its proper side keeps its offset. Of the two visible
    // topics the first moves right to 10, 0, while the second belongs on the left and stays at -3,
    // 3; a reset would have put it at -10, 0.
    command.m_resetMainTopics = false;
    Run(&command);
    EXPECT_EQ((Offsets{{-3, 1}, {10, 0}, {-3, 3}}), OffsetsOf(mains));
}

TEST_F(CktGrowthAndStructureCommandsTest, MapGrowthDirectionMovesMainTopicsBetweenSides)
{
    struct Case {
        EktStructureGrowthDirection direction;
        Offsets before;
        Offsets after;
    };
    // A topic changes sides by having its x negated, and the moved ones are stacked from the last
    // to the first. In the first case the lowest left topic is at 3, so the third topic goes to 13
    // and the first to 23. In the automatic case the sides differ by four, and moving half of that
    // evens them out at three each.
    const Case cases[] = {
        // Left: every right topic goes left, stacked 10 apart below the first left one.
        {kStructureGrowthDirectionLeft, {{20, 0}, {-15, 3}, {30, 4}}, {{-20, 23}, {-15, 3}, {-30, 13}}},
        // Left without a left topic: below (-10, 0).
        {kStructureGrowthDirectionLeft, {{20, 0}, {25, 4}}, {{-20, 20}, {-25, 10}}},
        // Five right and one left: two of the right ones, from the end.
        {kStructureGrowthDirectionAutomatic,
         {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {-10, 0}},
         {{10, 0}, {10, 1}, {10, 2}, {-10, 20}, {-10, 10}, {-10, 0}}},
        // Right: the left topics go right below the last right one.
        {kStructureGrowthDirectionRight, {{-20, 0}, {10, 4}}, {{20, 14}, {10, 4}}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::vector<CktTopic*> mains = MainTopics(c.before);
        SwitchStructure(c.direction);
        EXPECT_EQ(c.after, OffsetsOf(mains)) << c.direction;
        // The direction has to be stored in the structure as well, not just acted on once.
        EXPECT_EQ(c.direction, Structure()->m_structureGrowthDirection.GetValue());
    }
}

TEST_F(CktGrowthAndStructureCommandsTest, StructureCommandWithoutChangesWritesNothing)
{
    // All topics lie on the right, which balancing would change, so an unchanged command that
    // moved them anyway would show up in the comparison.
    MainTopics({{10, 0}, {10, 3}, {10, 6}});
    CktStructureCommand command(m_document.get());
    EXPECT_TRUE(command.CanExecute());
    const std::string before = Xml();
    EXPECT_FALSE(Run(&command));
    EXPECT_EQ("", Difference(before, Xml()));

    CktStructureCommand organic(m_document.get());
    // Turns round the value the command has just read, so there is a real change whatever the
    // default is.
    organic.SetOrganicLines(!organic.IsOrganicLines());
    RunAndCheckUndo(&organic);
}

TEST_F(CktGrowthAndStructureCommandsTest, AnUndoneSpacingReadsAsUnsetAndCanBeSetAgain)
{
    ASSERT_TRUE(Structure()->m_siblingSpacing.IsNull());
    ASSERT_TRUE(Structure()->m_parentChildSpacing.IsNull());
    CktStructureCommand spacing(m_document.get());
    spacing.m_siblingSpacing = 12.0f;
    spacing.m_parentChildSpacing = 7.0f;
    ASSERT_TRUE(Run(&spacing));
    Undo();
    // Undo must bring back the unset state and not leave a spacing of 0, since the two are
    // different in the document.
    ASSERT_TRUE(Structure()->m_siblingSpacing.IsNull());

    CktStructureCommand unchanged(m_document.get());
    // An unset spacing appears as 0 in the command. Running it must not write that 0 back, or the
    // spacing would become set without anyone having changed it.
    EXPECT_EQ(0.0f, unchanged.m_siblingSpacing);
    EXPECT_EQ(0.0f, unchanged.m_parentChildSpacing);
    const std::string before = Xml();
    EXPECT_FALSE(Run(&unchanged));
    EXPECT_EQ("", Difference(before, Xml()));

    CktStructureCommand again(m_document.get());
    // The same values as in the undone command. They must count as a change again, so the
    // comparison has to be with the present state of the document and not with what was last set.
    again.m_siblingSpacing = 12.0f;
    again.m_parentChildSpacing = 7.0f;
    EXPECT_TRUE(Run(&again));
    EXPECT_FALSE(Structure()->m_siblingSpacing.IsNull());
    EXPECT_FALSE(Structure()->m_parentChildSpacing.IsNull());
    EXPECT_EQ(12.0f, Structure()->m_siblingSpacing.GetValue());
}

TEST_F(CktGrowthAndStructureCommandsTest, CombinedGrowthReadsSetsAndRefuses)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    Add(a, u"A1");
    {
        CktSubTopicsCombinedGrowthCommand central(m_document.get(), m_central);
        EXPECT_EQ(3u, central.GetCombinedGrowth());
        // The allowed growths depend on the topic: the central one refuses 1, which is the default
        // of a main topic, and accepts 8.
        central.SetCombinedGrowth(1);
        EXPECT_FALSE(central.CanExecute());
        central.SetCombinedGrowth(8);
        EXPECT_TRUE(central.CanExecute());
        RunAndCheckUndo(&central);
        EXPECT_EQ(8u, CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(m_central));
        // The combined number is spread over several properties; 8 includes an upward vertical
        // direction.
        EXPECT_EQ(kSubTopicsVerticalGrowthDirectionUp, m_central->GetSubTopicsShapeProperty()->GetSubTopicsVerticalGrowthDirection());
    }
    // Main topics take their growth from the defaults: 1.
    EXPECT_EQ(1u, CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(a));
    CktSubTopicsCombinedGrowthCommand vertical(m_document.get(), a);
    vertical.SetCombinedGrowth(7);
    RunAndCheckUndo(&vertical);
    EXPECT_EQ(7u, CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(a));
    CktSubTopicsCombinedGrowthCommand refused(m_document.get(), a);
    // Growth 4 is not available to a main topic. The value can be set on the command, but the
    // command then declines to execute.
    refused.SetCombinedGrowth(4);
    EXPECT_FALSE(refused.CanExecute());

    Select({a, b});
    CktSubTopicsCombinedGrowthCommand mixed(m_document.get());
    // Topic A has 7 by now and B still the default 1, so there is no common growth and 0 stands
    // for the mix.
    EXPECT_EQ(0u, mixed.GetCombinedGrowth());
    EXPECT_TRUE(mixed.IsMixed());

    CktSubTopicsCombinedGrowthCommand reset(m_document.get(), a);
    // Choosing the default growth clears the topic's own values and does not store a 1. The three
    // properties become unset, so the topic follows the defaults again.
    reset.SetCombinedGrowth(1);
    RunAndCheckUndo(&reset);
    CktSubTopicsShapeProperty* shape = a->GetSubTopicsShapeProperty();
    EXPECT_TRUE(shape->m_subTopicsGrowth.IsNull());
    EXPECT_TRUE(shape->m_subTopicsVerticalGrowthDirection.IsNull());
    EXPECT_TRUE(shape->m_subTopicsVerticalAlignment.IsNull());
    EXPECT_EQ(1u, CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(a));
}

TEST_F(CktGrowthAndStructureCommandsTest, SnappingWithOneUnprioritisedTopicClearsThemAll)
{
    CktTopic* f = m_central->AddFloatingTopic(nullptr);
    CktTopic* g = m_central->AddFloatingTopic(nullptr);
    // One of the two has a priority and the other has none. The command then clears the priority
    // of both, and does not give one to the second.
    f->GetOffsetProperty()->SetOffsetPriority(3);
    Select({f, g});
    CktSnapFloatingTopicCommand clear(m_document.get());
    EXPECT_FALSE(clear.m_allPrioritised);
    RunAndCheckUndo(&clear);
    EXPECT_EQ(CktOffsetProperty::NoOffsetPriority, f->GetOffsetProperty()->GetOffsetPriority());
    EXPECT_EQ(CktOffsetProperty::NoOffsetPriority, g->GetOffsetProperty()->GetOffsetPriority());

    CktSnapFloatingTopicCommand main(m_document.get(), Add(m_central, u"M"));
    // A main topic is not free-floating, so there is nothing to snap and the command declines.
    EXPECT_FALSE(main.CanExecute());
}

}  // namespace
}  // namespace ThoughtLoomTest
