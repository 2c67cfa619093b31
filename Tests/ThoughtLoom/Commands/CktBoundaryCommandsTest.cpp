/*
 * Checks how boundaries are added, removed and given shapes through the selection, and how two
 * application options affect the summary topic. Each test starts with two main topics, A and B,
 * selects topics or boundaries, runs a command and looks at the boundaries and the selection it
 * leaves. The options belong to the whole application, so the fixture saves them before a test and
 * puts them back afterwards. The shape tests also depend on order, because a shape command
 * remembers the last shape used.
 */
#include "CommandTestFixture.h"

#include "CktAdvancedBoundaryShapeCommand.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktDocument.h"
#include "CktInsertBoundaryCommand.h"
#include "CktModifyBoundaryCommand.h"
#include "CktSelectionProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktBoundaryCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        CktApplicationOptions* options = CktApplication::GetOptions();
        m_summary = options->GetAutoInsertCalloutSummary();
        m_relationships = options->GetAutoInsertCalloutRelationships();
        m_a = Add(m_central, u"A");
        m_b = Add(m_central, u"B");
    }
    void TearDown() override
    {
        SetOptions(m_summary, m_relationships);
        CommandTestFixture::TearDown();
    }
    // Sets both flags on every call, so a test never depends on what one of them held before.
    static void SetOptions(bool summary, bool relationships)
    {
        CktApplication::GetOptions()->SetFlag(kOptionFlagAutoInsertCalloutSummary, summary);
        CktApplication::GetOptions()->SetFlag(kOptionFlagAutoInsertCalloutRelationships, relationships);
    }
    // Gives null both for a topic without a boundary property and for one whose property holds no
    // boundary, so callers need no separate check.
    CktBoundary* BoundaryOf(CktTopic* topic)
    {
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        return holder != nullptr ? holder->GetBoundary() : nullptr;
    }
    bool IsSelected(CktDataModelObject* object) { return m_document->GetActiveViewSelectionProperty()->HasDataModelObject(object); }

    bool m_summary = false;
    bool m_relationships = false;
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
};

// The command works as a toggle over the selection. While one selected topic lacks a boundary it
// only fills the gaps; once all have one, it removes them.
TEST_F(CktBoundaryCommandsTest, InsertAddsWhereMissingAndRemovesWhenAllHaveOne)
{
    SetOptions(false, false);
    m_a->GetBoundaryProperty()->AddBoundary(nullptr);
    Select({m_a, m_b});
    CktInsertBoundaryCommand mixed(m_document.get());
    ASSERT_TRUE(mixed.CanExecute());
    RunAndCheckUndo(&mixed, [&] {
        EXPECT_NE(nullptr, BoundaryOf(m_a));
        EXPECT_NE(nullptr, mixed.GetNewBoundary(m_b));
        // A had its boundary already, so the command reports no new one for it.
        EXPECT_EQ(nullptr, mixed.GetNewBoundary(m_a));
        EXPECT_TRUE(IsSelected(mixed.GetNewBoundary(m_b)));
    });
    Select({m_a, m_b});
    CktInsertBoundaryCommand all(m_document.get());
    // Relies on B still having its boundary after the undo check. CanExecute answers only whether
    // something can be added, so it is false here although running the command still removes both
    // boundaries.
    EXPECT_FALSE(all.CanExecute()) << "no topic can take a boundary";
    Run(&all);
    EXPECT_EQ(nullptr, BoundaryOf(m_a));
    EXPECT_EQ(nullptr, BoundaryOf(m_b));

    Select({m_central});
    EXPECT_FALSE(CktInsertBoundaryCommand(m_document.get()).CanExecute());
    // This floating topic has been given no text or subtopics, and such a topic is refused.
    CktTopic* empty = m_central->AddFloatingTopic(nullptr);
    EXPECT_FALSE(CktInsertBoundaryCommand::CanTakeBoundary(empty));
}

TEST_F(CktBoundaryCommandsTest, TheSummaryTopicFollowsTheSummaryOption)
{
    SetOptions(true, false);
    EXPECT_TRUE(CktInsertBoundaryCommand(m_document.get(), m_a).IsInsertingSummary());
    // Turning on only the relationship option shows that it has no influence on the summary.
    SetOptions(false, true);
    EXPECT_FALSE(CktInsertBoundaryCommand(m_document.get(), m_a).IsInsertingSummary());

    SetOptions(true, false);
    Select({m_a});
    CktModifyBoundaryCommand arc(m_document.get());
    arc.SetBoundaryShape(kBoundaryShapeSummaryArc);
    // The selection moves from the topic to its new boundary, so a following shape action applies
    // to that boundary.
    RunAndCheckUndo(&arc, [&] {
        CktBoundary* boundary = BoundaryOf(m_a);
        ASSERT_NE(nullptr, boundary);
        EXPECT_EQ(kBoundaryShapeSummaryArc, CktBoundaryShapeCommand(m_document.get(), boundary).GetBoundaryShape());
        EXPECT_NE(nullptr, boundary->GetSummaryTopicProperty()->GetTopic());
        EXPECT_TRUE(IsSelected(boundary));
        EXPECT_FALSE(IsSelected(m_a));
    });
    // The summary option is still on, yet a boundary with the Lines shape gets no summary topic:
    // the shape has to call for one as well.
    Select({m_b});
    CktModifyBoundaryCommand lines(m_document.get());
    lines.SetBoundaryShape(kBoundaryShapeLines);
    RunAndCheckUndo(&lines, [&] { EXPECT_EQ(nullptr, BoundaryOf(m_b)->GetSummaryTopicProperty()->GetTopic()); });
}

TEST_F(CktBoundaryCommandsTest, TheAddBoundaryActionKeepsTheRememberedShape)
{
    SetOptions(false, false);
    Select({m_a});
    CktModifyBoundaryCommand waves(m_document.get());
    waves.SetBoundaryShape(kBoundaryShapeWaves);
    Run(&waves);
    Select({m_b});
    CktModifyBoundaryCommand add(m_document.get());
    // With this flag the command ignores the remembered Waves and leaves the new boundary on its
    // default shape, without replacing what is remembered.
    add.SetUseDefaultShape(true);
    Run(&add);
    EXPECT_TRUE(CktBoundaryShapeCommand(m_document.get(), BoundaryOf(m_b)).IsBoundaryShapeDefault());
    // The next shape action without a shape repeats Waves.
    Select({BoundaryOf(m_b), m_central});
    // No shape is set on this command, so it falls back on the remembered one. B's boundary goes
    // from the default to Waves.
    CktModifyBoundaryCommand repeat(m_document.get());
    const std::string before = Xml();
    Run(&repeat);
    EXPECT_EQ(kBoundaryShapeWaves, CktBoundaryShapeCommand(m_document.get(), BoundaryOf(m_b)).GetBoundaryShape());
    EXPECT_TRUE(IsSelected(BoundaryOf(m_b))) << "a shape action on boundaries keeps the selection";

    // Only the topic is selected, not its boundary, so the query has to reach the shape through A.
    // Its Waves date from the first command.
    Select({m_a});
    CktAdvancedBoundaryShapeCommand query(m_document.get());
    EXPECT_TRUE(query.HasBoundary());
    EXPECT_EQ(kBoundaryShapeWaves, query.GetBoundaryShape());
}

}  // namespace
}  // namespace ThoughtLoomTest
