/*
 * Tests formatting commands that act on a range of selected objects: line shape, width and dash
 * style, arrow ends, boundary shape, colour and task priority. The fixture makes three topics and
 * three relationships, and the tests select some of them, run a command built without a target
 * object and read the result back. Commands built with an object serve to prepare a value or to
 * read one. The rules under test are that a command without a value applies a remembered one, that
 * objects lacking the property stay untouched, and that a command changes the value it was given
 * and leaves the others alone.
 */
#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktBoundaryShapeProperty.h"
#include "CktColorCommand.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionShapeCommand.h"
#include "CktConnectionStyleProperty.h"
#include "CktDocument.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineShapeCommand.h"
#include "CktLineStyleProperty.h"
#include "CktLineWidthCommand.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktTaskCommand.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <functional>

namespace ThoughtLoomTest {
namespace {

// Holds three topics joined by relationships, and reads line and arrow shapes through the same
// commands the tests run, without executing them.
class CktLineAndShapeRangeCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_a = Add(m_central, u"A");
        m_b = Add(m_central, u"B");
        m_c = Add(m_central, u"C");
        // Gives relationships A to B, A to C and B to A, in that order. The conditional picks B as
        // the start when the target is A, which would otherwise be joined to itself.
        for (CktTopic* to : {m_b, m_c, m_a})
            m_relationships.push_back(m_document->GetMap()->AddRelationship(to == m_a ? m_b : m_a, to, nullptr));
    }

    EktLineShape LineShape(CktRelationship* relationship)
    {
        return CktLineShapeCommand(m_document.get(), relationship).GetLineShape();
    }
    EktConnectionShape StartShape(CktRelationship* relationship)
    {
        return CktConnectionShapeCommand(m_document.get(), relationship).GetStartShape();
    }
    EktConnectionShape EndShape(CktRelationship* relationship)
    {
        return CktConnectionShapeCommand(m_document.get(), relationship).GetEndShape();
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_c = nullptr;
    std::vector<CktRelationship*> m_relationships;
};

TEST_F(CktLineAndShapeRangeCommandsTest, WithoutAValueTheRememberedValuesApply)
{
    {
        CktLineShapeCommand straight(m_document.get(), m_relationships[0]);
        // The two relationships get different shapes, neither of them Bezier, so the later result
        // can't be a value they already had.
        straight.SetLineShape(kLineShapeStraight);
        ASSERT_TRUE(Run(&straight));
        CktLineShapeCommand angled(m_document.get(), m_relationships[1]);
        angled.SetLineShape(kLineShapeAngled);
        ASSERT_TRUE(Run(&angled));
    }
    Select({m_relationships[0], m_relationships[1]});
    CktLineShapeCommand lineShape(m_document.get());
    EXPECT_TRUE(lineShape.CanExecute());
    RunAndCheckUndo(&lineShape, [&] {
        // Bezier and not angled, the shape set last: a value given explicitly for one object does
        // not become the remembered one here.
        EXPECT_EQ(kLineShapeBezier, LineShape(m_relationships[0]));
        EXPECT_EQ(kLineShapeBezier, LineShape(m_relationships[1]));
    });

    Select({m_relationships[2]});
    CktConnectionShapeCommand arrows(m_document.get());
    EXPECT_TRUE(arrows.CanExecute());
    RunAndCheckUndo(&arrows, [&] {
        // With neither end set, the remembered arrow goes to both ends.
        EXPECT_EQ(kConnectionShapeArrow, StartShape(m_relationships[2]));
        EXPECT_EQ(kConnectionShapeArrow, EndShape(m_relationships[2]));
    });
}

TEST_F(CktLineAndShapeRangeCommandsTest, OneEndChangesAndTheOtherStays)
{
    // Three different start shapes, so copying the start of one relationship to the whole range
    // would show up in at least two of them.
    const EktConnectionShape starts[] = {kConnectionShapeNoArrow, kConnectionShapeOvalArrow, kConnectionShapeDiamondArrow};
    for (size_t i = 0; i < 3; ++i) {
        CktConnectionShapeCommand start(m_document.get(), m_relationships[i]);
        start.SetStartShape(starts[i]);
        ASSERT_TRUE(Run(&start));
    }
    Select({m_relationships[0], m_relationships[1], m_relationships[2]});
    CktConnectionShapeCommand command(m_document.get());
    // Sets the end alone; the start is left unset in the command and must not be written.
    command.SetEndShape(kConnectionShapeStealthArrow);
    RunAndCheckUndo(&command, [&] {
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(starts[i], StartShape(m_relationships[i])) << i;
            EXPECT_EQ(kConnectionShapeStealthArrow, EndShape(m_relationships[i])) << i;
        }
    });
}

TEST_F(CktLineAndShapeRangeCommandsTest, ARangeWithoutThePropertyChangesNothing)
{
    // Topics have neither a relationship's line shape nor its arrows, and no boundary has been
    // added to these two.
    Select({m_a, m_b});
    CktLineShapeCommand lineShape(m_document.get());
    CktConnectionShapeCommand arrows(m_document.get());
    CktBoundaryShapeCommand boundaryShape(m_document.get());
    const std::string before = Xml();
    // The element type is spelled out because the pointers are to different command classes, from
    // which a plain braced list can't deduce one type.
    for (CktCommand* command : std::initializer_list<CktCommand*>{&lineShape, &arrows, &boundaryShape}) {
        EXPECT_FALSE(command->CanExecute());
        // Runs each command in spite of the refusal above, to check that execution itself also
        // reports failure and writes nothing.
        EXPECT_FALSE(Run(command));
    }
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktLineAndShapeRangeCommandsTest, ResettingTheWidthFollowsTheStyleAgain)
{
    CktBoundary* boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
    // Read before any width is set, so it is the width the style supplies and the one the reset
    // must bring back.
    const float styleWidth = CktLineWidthCommand(m_document.get(), boundary).GetLineWidth();
    for (CktDataModelObject* object : std::initializer_list<CktDataModelObject*>{boundary, m_relationships[0]}) {
        CktLineWidthCommand wide(m_document.get(), object);
        wide.SetLineWidth(6.0f);
        ASSERT_TRUE(Run(&wide));
    }
    EXPECT_EQ(6.0f, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
    // The last relationship in the range never got a width of its own, so the reset also meets an
    // object with nothing to remove.
    Select({boundary, m_relationships[0], m_relationships[1]});
    CktLineWidthCommand reset(m_document.get());
    reset.SetLineWidthDefault();
    RunAndCheckUndo(&reset, [&] {
        // Both checks are needed: the first shows that the boundary has no width of its own, the
        // second that the width it now reports is the style's.
        EXPECT_TRUE(CktLineWidthCommand(m_document.get(), boundary).IsLineWidthDefault());
        EXPECT_EQ(styleWidth, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
        EXPECT_TRUE(CktLineWidthCommand(m_document.get(), m_relationships[0]).IsLineWidthDefault());
    });

    // Without a value: the remembered width, dash style and boundary shape.
    Select({boundary});
    CktBoundaryShapeCommand waves(m_document.get());
    // Moves the shape away from lines first, so that the run without a value has a visible change
    // to make.
    waves.SetBoundaryShape(kBoundaryShapeWaves);
    ASSERT_TRUE(Run(&waves));
    CktLineWidthCommand width(m_document.get());
    CktLineDashStyleCommand dash(m_document.get());
    CktBoundaryShapeCommand shape(m_document.get());
    for (CktCommand* command : std::initializer_list<CktCommand*>{&width, &dash, &shape})
        Run(command);
    // The width of 6 used earlier was not remembered, and neither were the waves: the runs without
    // a value give 1, solid and lines.
    EXPECT_EQ(1.0f, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
    EXPECT_EQ(kLineDashStyleSolid, CktLineDashStyleCommand(m_document.get(), boundary).GetLineDashStyle());
    EXPECT_EQ(kBoundaryShapeLines, CktBoundaryShapeCommand(m_document.get(), boundary).GetBoundaryShape());
    // The remembered shape is stored on the boundary as its own value, unlike the reset width,
    // which went back to following the style.
    EXPECT_FALSE(CktBoundaryShapeCommand(m_document.get(), boundary).IsBoundaryShapeDefault());
}

// A range command sets one value of a property; an object without the property gets only that
// value, never the other values the objects that hold the property have.
TEST_F(CktLineAndShapeRangeCommandsTest, AValueTheCommandDidNotSetStaysEachObjectsOwn)
{
    CktBoundary* first = m_a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktBoundary* second = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
    CktRelationship* r0 = m_relationships[0];
    CktRelationship* r1 = m_relationships[1];
    // Index 1 is the end side of the relationship, the one the start arrow case must leave alone.
    auto endStyle = [](CktRelationship* relationship) {
        return relationship->GetConnectionGroupProperty(1)->GetConnectionStyleProperty();
    };
    // One row pairs a command with a second value of the same property that the command does not
    // set. The holder gets that second value beforehand and the other object does not, so a range
    // command that writes a whole property at once would carry it across.
    struct Case {
        const char* name;
        CktDataModelObject* holder;
        CktDataModelObject* other;
        std::function<void()> giveHolderTheOtherValue;
        // A factory instead of a finished command, so that it is created after the row's selection
        // has been made, the order the other tests use as well.
        std::function<CktCommand*()> makeCommand;
        // Whether the object has its own value of the value the command did not set.
        std::function<bool(CktDataModelObject*)> hasOtherValue;
    };
    // The checks cast the object down without testing its type, so the holder and the other in a
    // row must both be of the class its lambdas expect. The rows share one document, but none
    // leaves behind a value that a later row looks for.
    const Case cases[] = {
        {"width keeps the dash style", first, second,
         [&] { first->GetLineStyleProperty()->m_lineDashStyle.SetValue(kLineDashStyleDash); },
         [&] {
             // Allocated here and handed over as a bare pointer; the loop below takes ownership.
             auto* command = new CktLineWidthCommand(m_document.get());
             command->SetLineWidth(4.0f);
             return command;
         },
         [](CktDataModelObject* o) { return !static_cast<CktBoundary*>(o)->GetLineStyleProperty()->m_lineDashStyle.IsDefault(); }},
        {"dash style keeps the width", r0, r1, [&] { r0->GetLineStyleProperty()->m_lineWidth.SetValue(6.0f); },
         [&] {
             auto* command = new CktLineDashStyleCommand(m_document.get());
             command->SetLineDashStyle(kLineDashStyleRoundDot);
             return command;
         },
         [](CktDataModelObject* o) { return !static_cast<CktRelationship*>(o)->GetLineStyleProperty()->m_lineWidth.IsDefault(); }},
        {"boundary shape keeps the margin", first, second,
         [&] { first->GetBoundaryShapeProperty()->m_margin.SetValue(9.0f); },
         [&] {
             auto* command = new CktBoundaryShapeCommand(m_document.get());
             command->SetBoundaryShape(kBoundaryShapeZigzag);
             return command;
         },
         [](CktDataModelObject* o) { return !static_cast<CktBoundary*>(o)->GetBoundaryShapeProperty()->m_margin.IsDefault(); }},
        {"start arrow keeps the end arrow", r0, r1, [&] { endStyle(r0)->m_connectionShape.SetValue(kConnectionShapeStealthArrow); },
         [&] {
             auto* command = new CktConnectionShapeCommand(m_document.get());
             command->SetStartShape(kConnectionShapeOvalArrow);
             return command;
         },
         [&](CktDataModelObject* o) { return !endStyle(static_cast<CktRelationship*>(o))->m_connectionShape.IsDefault(); }},
        {"priority keeps the completion", m_a, m_b, [&] { m_a->GetTaskProperty()->m_taskPercentage.SetValue(50); },
         [&] {
             // Completion has no style default to compare with in this check, so the row tests for
             // null where the others test for default.
             auto* command = new CktTaskCommand(m_document.get());
             command->SetPriority(kTaskPriorityPrio2);
             return command;
         },
         [](CktDataModelObject* o) { return !static_cast<CktTopic*>(o)->GetTaskProperty()->m_taskPercentage.IsNull(); }},
        {"fill keeps the line colour", m_a, m_b, [&] { m_a->GetColorProperty()->m_lineColor.SetValue(0xFF112233); },
         [&] {
             auto* command = new CktColorCommand(m_document.get());
             command->SetFillColor(0xFF445566);
             return command;
         },
         [](CktDataModelObject* o) { return !static_cast<CktTopic*>(o)->GetColorProperty()->m_lineColor.IsDefault(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the command runs, since the holder's extra value is what could wrongly
        // spread.
        c.giveHolderTheOtherValue();
        Select({c.holder, c.other});
        std::unique_ptr<CktCommand> command(c.makeCommand());
        RunAndCheckUndo(command.get(), [&] {
            // For the width row this means the first boundary still has its own dash style, while
            // the second, which gained a width of 4, has none.
            EXPECT_TRUE(c.hasOtherValue(c.holder));
            EXPECT_FALSE(c.hasOtherValue(c.other));
        });
    }
}

}  // namespace
}  // namespace ThoughtLoomTest
