/*
 * Checks the commands that move topics and change their offset priority, delete selected objects
 * or boundaries, and connect relationships anew. The tests prepare topics, priorities and
 * boundaries straight in the model, then build a command, which works on the objects it is given
 * or else on the selection. RunAndCheckUndo runs it and takes it back and forth, and the model and
 * the selection are compared afterwards. Since a command without a given object depends on the
 * selection, the selection has to be made before the command is built.
 */
#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteBoundaryCommand.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktMap.h"
#include "CktNumberingCommand.h"
#include "CktNumberingQuery.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Stands for a topic without a priority. Lowering a topic to the end gives it this value too, and
// renumbering the siblings leaves it as it is.
constexpr uint32_t kLast = CktOffsetProperty::NoOffsetPriority;

class CktOffsetAndDeleteCommandsTest : public CommandTestFixture {
protected:
    // Writes to the model directly, so preparing the priorities adds no undo step.
    void SetPriority(CktTopic* topic, uint32_t priority) { topic->GetOffsetProperty()->SetOffsetPriority(priority); }
    uint32_t Priority(CktTopic* topic) { return topic->GetOffsetProperty()->GetOffsetPriority(); }
    void SetGrowth(EktStructureGrowthDirection direction)
    {
        m_document->GetMap()->GetStyleGroupProperty()->GetStructureProperty()->m_structureGrowthDirection.SetValue(direction);
    }
    CktTopic* Floating(const char16_t* text)
    {
        CktTopic* topic = m_central->AddFloatingTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(text));
        return topic;
    }
    // Names the selected objects in the order of the selection, with "?" for anything that is not
    // a topic, so that a relationship or boundary left selected shows up in a comparison.
    std::vector<std::string> Selected()
    {
        std::vector<std::string> names;
        CktDataModelObjectCollection* objects = m_document->GetActiveViewSelectionProperty()->CreateDataModelObjectCollection();
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = objects->GetNext(pos);
            names.push_back(object->IsKindOf(&CktTopic::classCktTopic) ? Text(static_cast<CktTopic*>(object)) : "?");
        }
        // The collection was created for this call and is deleted here; the objects in it belong
        // to the document and live on.
        delete objects;
        return names;
    }
};

TEST_F(CktOffsetAndDeleteCommandsTest, OffsetWithoutSetOffsetMovesNothingButAppliesItsPriorityMode)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    // A already stands where SetOffset puts it below, so that the command has no move to make, and
    // B holds priority 0, so that there is something to push down.
    a->GetOffsetProperty()->SetOffset(30, 5);
    SetPriority(b, 0);
    CktOffsetCommand command(m_document.get(), a, CktOffsetCommand::kPriorityFirst);
    float x = 0, y = 0;
    command.GetOffset(x, y);
    EXPECT_EQ(30.0f, x);
    EXPECT_EQ(5.0f, y);
    command.SetOffset(30, 5);
    EXPECT_FALSE(command.IsChanged());
    // IsChanged speaks of the offset alone. The command still has work to do: A takes priority 0
    // and B moves from 0 to 1.
    RunAndCheckUndo(&command);
    EXPECT_EQ(30.0f, a->GetOffsetProperty()->GetCX());
    EXPECT_EQ(0u, Priority(a));
    EXPECT_EQ(1u, Priority(b));
}

TEST_F(CktOffsetAndDeleteCommandsTest, StructureGrowthKeepsXOnTheForbiddenSide)
{
    struct Case {
        EktStructureGrowthDirection growth;
        float x;
        float expectedX;
    };
    // A side the growth direction forbids is refused, not mirrored: with growth to the left, 40
    // leaves x at the starting -20, while -40 is taken. The same holds for -40 with growth to the
    // right, although -20 lies on the forbidden side itself. The y value is taken in every case.
    const Case cases[] = {
        {kStructureGrowthDirectionLeft, 40, -20},   {kStructureGrowthDirectionLeft, -40, -40},
        {kStructureGrowthDirectionRight, -40, -20}, {kStructureGrowthDirectionRight, 40, 40},
        {kStructureGrowthDirectionLeftAndRight, 40, 40},
    };
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    for (const Case& c : cases) {
        // Reset on each pass, since the pass before has moved both topics. They start at different
        // heights, 0 and 3, and both end at 12, so the offset is set as a position and not added
        // to the old one.
        a->GetOffsetProperty()->SetOffset(-20, 0);
        b->GetOffsetProperty()->SetOffset(-20, 3);
        SetGrowth(c.growth);
        Select({a, b});
        // Without a topic the command moves every selected one, here A and B.
        CktOffsetCommand command(m_document.get(), CktOffsetCommand::kPriorityKeep);
        command.SetOffset(c.x, 12);
        Run(&command);
        for (CktTopic* topic : {a, b}) {
            EXPECT_EQ(c.expectedX, topic->GetOffsetProperty()->GetCX()) << c.growth << " " << c.x;
            EXPECT_EQ(12.0f, topic->GetOffsetProperty()->GetCY()) << c.growth << " " << c.x;
        }
    }
}

TEST_F(CktOffsetAndDeleteCommandsTest, PriorityModesRenumberTheSiblings)
{
    // Raising a floating topic without a priority.
    CktTopic* raised = Floating(u"F");
    CktTopic* first = Floating(u"G");
    CktTopic* fifth = Floating(u"H");
    CktTopic* none = Floating(u"I");
    // Priorities 0 and 5 leave a gap. Raising F to 0 adds one to each sibling that has a priority,
    // so they become 1 and 6 with the gap kept, and I, which has none, stays without.
    SetPriority(first, 0);
    SetPriority(fifth, 5);
    CktOffsetCommand raise(m_document.get(), raised, CktOffsetCommand::kPriorityFirst);
    RunAndCheckUndo(&raise);
    EXPECT_EQ(0u, Priority(raised));
    EXPECT_EQ(1u, Priority(first));
    EXPECT_EQ(6u, Priority(fifth));
    EXPECT_EQ(kLast, Priority(none));

    // Lowering a main topic with priority 2 among 1, 3 and 7.
    CktTopic* lowered = Add(m_central, u"L");
    CktTopic* one = Add(m_central, u"1");
    CktTopic* three = Add(m_central, u"3");
    CktTopic* seven = Add(m_central, u"7");
    SetPriority(lowered, 2);
    SetPriority(one, 1);
    SetPriority(three, 3);
    SetPriority(seven, 7);
    // Taking 2 out closes its place: higher priorities drop by one, so 3 becomes 2 and 7 becomes
    // 6, while 1 lies below it and stays.
    CktOffsetCommand lower(m_document.get(), lowered, CktOffsetCommand::kPriorityLast);
    RunAndCheckUndo(&lower);
    EXPECT_EQ(kLast, Priority(lowered));
    EXPECT_EQ(1u, Priority(one));
    EXPECT_EQ(2u, Priority(three));
    EXPECT_EQ(6u, Priority(seven));

    // A sub-topic below a main topic keeps its priority.
    CktTopic* sub = Add(one, u"S");
    CktOffsetCommand subCommand(m_document.get(), sub, CktOffsetCommand::kPriorityFirst);
    // Run gives false because the command finds nothing to change: with no offset set and the
    // priority of a deeper sub-topic left alone, no step is made.
    EXPECT_FALSE(Run(&subCommand));
    EXPECT_EQ(kLast, Priority(sub));
}

TEST_F(CktOffsetAndDeleteCommandsTest, DeleteLeavesTheCentralTopicAndCoveredObjects)
{
    // Named so that Selected can tell it from the other topics.
    m_central->GetTextProperty()->SetPlainText(CString(u"Central"));
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    Select({m_central, a, a1});  // A1 goes with A
    // The central topic in the selection does not stop the command. It is passed over, and A with
    // A1 is deleted.
    CktDeleteCommand command(m_document.get(), true);
    EXPECT_TRUE(command.CanExecute());
    // The central topic stays selected; the neighbour of the deleted branch joins it.
    RunAndCheckUndo(&command, [&] { EXPECT_EQ((std::vector<std::string>{"Central", "B"}), Selected()); });
    EXPECT_EQ(m_central, m_document->GetCentralTopic());
    // First and last sub-topic are both B, so A has gone and B is the only one left.
    EXPECT_EQ(b, m_central->GetFirstSubTopic());
    EXPECT_EQ(b, m_central->GetLastSubTopic());

    // The central topic alone cannot be deleted.
    Select({m_central});
    CktDeleteCommand central(m_document.get(), true);
    EXPECT_FALSE(central.CanExecute());
}

TEST_F(CktOffsetAndDeleteCommandsTest, DeleteSelectsANeighbourThatStillExists)
{
    struct Case {
        const char* label;
        std::vector<int> deleted;  // indexes of main topics, the last is the primary
        std::string selected;
    };
    // The search starts at the primary topic, looks for the nearest following sibling that stays,
    // then for a preceding one, and ends at the parent. With {2, 1} the primary is T1: T2 goes
    // too, so T3 is chosen. With {3, 2} the primary is T2 and T3 goes, which leaves T1 on the
    // other side.
    const Case cases[] = {
        {"next sibling", {1}, "T2"},
        {"previous sibling when the last goes", {3}, "T2"},
        {"skips a next sibling that goes too", {2, 1}, "T3"},
        {"every main topic goes: the central topic", {0, 1, 2, 3}, "Central"},
        {"neither sibling survives on one side", {3, 2}, "T1"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case.
        TearDown();
        // Called by hand for each case; the test framework's own TearDown at the end closes the
        // last one. Topics of the case before are gone, so the central topic's name and the main
        // topics have to be made again.
        SetUp();
        m_central->GetTextProperty()->SetPlainText(CString(u"Central"));
        std::vector<CktTopic*> mains;
        for (const char16_t* text : {u"T0", u"T1", u"T2", u"T3"})
            mains.push_back(Add(m_central, text));
        CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
        // Filled one by one, because the order decides which topic is the primary one.
        selection->RemoveAllDataModelObjects();
        for (int index : c.deleted)
            selection->AddDataModelObject(mains[static_cast<size_t>(index)]);
        CktDeleteCommand command(m_document.get(), true);
        RunAndCheckUndo(&command, [&] { EXPECT_EQ((std::vector<std::string>{c.selected}), Selected()) << c.label; });
    }
}

TEST_F(CktOffsetAndDeleteCommandsTest, ScatteredDeleteOfManyTopicsUndoesAndRedoesToTheSameBytes)
{
    // Six main topics of five sub-topics of four leaves, a numbered branch and relationships
    // across branches; the selection takes whole branches, sub-topics, leaves, topics below
    // selected ones and relationships whose ends go.
    const auto add = [](CktTopic* parent, const std::string& text) {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(text.c_str()));
        return topic;
    };
    // Topics are found by running index: sub-topic s of main topic m is subs[m * 5 + s], and leaf
    // l below it is leaves[m * 20 + s * 4 + l]. So leaves[102] is main topic 5, sub-topic 0, leaf
    // 2, named L502.
    std::vector<CktTopic*> mains;
    std::vector<CktTopic*> subs;
    std::vector<CktTopic*> leaves;
    for (int m = 0; m < 6; ++m) {
        mains.push_back(add(m_central, "M" + std::to_string(m)));
        for (int s = 0; s < 5; ++s) {
            subs.push_back(add(mains.back(), "S" + std::to_string(m * 10 + s)));
            for (int l = 0; l < 4; ++l)
                leaves.push_back(add(subs.back(), "L" + std::to_string(m * 100 + s * 10 + l)));
        }
    }
    // M2 is numbered and loses S21, S22 and the leaf L201 below, so the undo has to bring topics
    // back into a numbered branch.
    CktNumberingCommand numbering(m_document.get(), mains[2]);
    numbering.GetSettings()->ApplyPredefinedScheme(1);
    numbering.GetSettings()->m_depth = 3;
    ASSERT_TRUE(Run(&numbering));
    // Each relationship meets the delete in its own way. This one is selected itself and also ends
    // below M0; the next two lose an end with M4 and M0. The last joins S23 and L322, which both
    // stay.
    CktRelationship* across = m_document->GetMap()->AddRelationship(leaves[3], leaves[100], nullptr);
    m_document->GetMap()->AddRelationship(subs[7], leaves[90], nullptr);
    m_document->GetMap()->AddRelationship(mains[5], leaves[5], nullptr);
    m_document->GetMap()->AddRelationship(subs[13], leaves[70], nullptr);

    CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    // Several entries lie below others, such as leaves[2] below mains[0] and leaves[119] below
    // subs[29], and must not be deleted twice. The last entry, leaves[102], is the primary one.
    const std::vector<CktDataModelObject*> chosen = {mains[0], leaves[2],  subs[11],   leaves[41], leaves[46], subs[12],
                                                     mains[4], subs[22],   leaves[95], across,     leaves[61], leaves[62],
                                                     leaves[64], subs[29], leaves[119], leaves[102]};
    for (CktDataModelObject* object : chosen)
        selection->AddDataModelObject(object);
    // Numbering the branch was a step already, so the delete is measured against this count.
    const size_t undoSteps = UndoCount();
    CktDeleteCommand command(m_document.get(), true);
    ASSERT_TRUE(command.CanExecute());
    RunAndCheckUndo(&command, [&] {
        EXPECT_EQ(undoSteps + 1, UndoCount());
        std::string kept;
        for (CktTopic* main = m_central->GetFirstSubTopic(); main != nullptr; main = main->GetNextSibling())
            kept += Text(main) + " ";
        EXPECT_EQ("M1 M2 M3 M5 ", kept);
        // The primary topic was L502. Its next sibling L503 stays and takes the selection.
        EXPECT_EQ((std::vector<std::string>{"L503"}), Selected());
    });
    // A second round gives the same bytes again, in one undo step.
    const std::string after = Xml();
    Undo();
    Redo();
    EXPECT_EQ("", Difference(after, Xml()));
    EXPECT_EQ(undoSteps + 1, UndoCount());
}

TEST_F(CktOffsetAndDeleteCommandsTest, DeleteLeavesLockedTopicsAndItsSelectionOnThem)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* locked = Add(m_central, u"Locked");
    // The lock is set by a command of its own, before the delete commands are built.
    CktEditRestrictionsCommand restrict(m_document.get(), locked);
    restrict.SetRestrictionMask(CktEditRestrictionsCommand::kNoDelete);
    Run(&restrict);
    Select({locked});
    CktDeleteCommand lockedOnly(m_document.get(), true);
    EXPECT_FALSE(lockedOnly.CanExecute());

    // One topic that may go is enough for the command to run. A is deleted, while the locked topic
    // is passed over and stays selected.
    Select({locked, a});
    CktDeleteCommand both(m_document.get(), true);
    EXPECT_TRUE(both.CanExecute());
    RunAndCheckUndo(&both, [&] { EXPECT_EQ((std::vector<std::string>{"Locked"}), Selected()); });
    EXPECT_EQ(locked, m_central->GetFirstSubTopic());
}

TEST_F(CktOffsetAndDeleteCommandsTest, DeletingARelationshipOrBoundarySelectsWhatItWasAttachedTo)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    Select({relationship});
    CktDeleteCommand command(m_document.get(), true);
    // A is the first end of the relationship; the selection goes there and not to both ends.
    RunAndCheckUndo(&command, [&] { EXPECT_EQ((std::vector<std::string>{"A"}), Selected()); });

    // The relationship is gone by now, so the boundary around B is the only object selected for
    // the second delete.
    CktBoundary* boundary = b->GetBoundaryProperty()->AddBoundary(nullptr);
    Select({boundary});
    CktDeleteCommand boundaryCommand(m_document.get(), true);
    RunAndCheckUndo(&boundaryCommand, [&] { EXPECT_EQ((std::vector<std::string>{"B"}), Selected()); });
}

TEST_F(CktOffsetAndDeleteCommandsTest, DeleteBoundaryTakesEachBoundaryOnceAndKeepsTheTopics)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    Select({b});
    // A selected topic without a boundary gives the command nothing to delete.
    CktDeleteBoundaryCommand none(m_document.get());
    EXPECT_FALSE(none.CanExecute());
    // The boundary is reached twice, once through its topic A and once as a selected object, but
    // may be deleted just once. B adds nothing.
    Select({a, boundary, b});
    CktDeleteBoundaryCommand command(m_document.get());
    EXPECT_TRUE(command.CanExecute());
    RunAndCheckUndo(&command);
    EXPECT_EQ(nullptr, a->GetBoundaryProperty()->GetBoundary());
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), (std::vector<std::string>{Text(m_central->GetFirstSubTopic()),
                                                                             Text(m_central->GetLastSubTopic())}));
}

TEST_F(CktOffsetAndDeleteCommandsTest, RelationshipConnectionWritesOnlyWhatDiffers)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* c = Add(m_central, u"C");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    // Set directly in the model, so that the next command finds control points that differ from
    // zero.
    relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->SetControlPoint(3, 4);
    {
        // The command reads the current state when it is built; the first two initial values are x
        // and y of the first end. Running it without a change writes nothing and reports false.
        CktRelationshipConnectionCommand unchanged(m_document.get(), relationship);
        EXPECT_EQ(3.0f, unchanged.GetInitialControlPoints()[0]);
        EXPECT_EQ(4.0f, unchanged.GetInitialControlPoints()[1]);
        const std::string before = Xml();
        EXPECT_FALSE(Run(&unchanged));
        EXPECT_EQ(before, Xml());
    }
    CktRelationshipConnectionCommand command(m_document.get(), relationship);
    command.SetSecondConnectionObject(c);
    command.SetSecondControlPoint(-7, 8);
    // Turned round from the current value, so that the flag is a real change whatever the default
    // is.
    command.m_autoRoute = !relationship->GetAutoRoute();
    // Kept as the expected value, because after the run the relationship itself can no longer tell
    // what it was to become.
    const bool autoRoute = command.m_autoRoute;
    RunAndCheckUndo(&command);
    // Only the second end was set, so the first, at index 0, has to stay at A.
    EXPECT_EQ(a, relationship->GetConnectionObject(0));
    EXPECT_EQ(c, relationship->GetConnectionObject(1));
    float x = 0, y = 0;
    relationship->GetSecondConnectionGroupProperty()->GetConnectionProperty()->GetControlPoint(x, y);
    EXPECT_EQ(-7.0f, x);
    EXPECT_EQ(8.0f, y);
    EXPECT_EQ(autoRoute, relationship->GetAutoRoute());
}

}  // namespace
}  // namespace ThoughtLoomTest
