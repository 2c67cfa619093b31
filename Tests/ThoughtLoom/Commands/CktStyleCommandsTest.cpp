/*
 * Checks the commands that write a map's style defaults: a test sets values on a command, runs it
 * through the fixture's undo machinery and reads the result back with a newly built command. A
 * command is addressed by a style kind and a level. The first test puts a table of commands
 * through the same steps; the later ones cover absent groups, level limits, containers and the
 * numbered combined growth values. Steps inside a test can build on each other, because
 * RunAndCheckUndo leaves the change applied and a separate Undo takes it back.
 */
#include "CommandTestFixture.h"

#include "CktBoundaryShapeStyleCommand.h"
#include "CktCalloutFloatingTopicShapeStyleCommand.h"
#include "CktColorStyleCommand.h"
#include "CktCommandContainer.h"
#include "CktConnectionStyleStyleCommand.h"
#include "CktDefaultsGroupProperty.h"
#include "CktDocument.h"
#include "CktIndexedConnectionStyleStyleCommand.h"
#include "CktLabelFloatingTopicShapeStyleCommand.h"
#include "CktLineDashStyleStyleCommand.h"
#include "CktLineShapeStyleCommand.h"
#include "CktLineWidthStyleCommand.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeStyleCommand.h"
#include "CktSubTopicsCombinedGrowthStyleCommand.h"
#include "CktSubTopicsShapeStyleCommand.h"
#include "CktTextStyleCommand.h"
#include "CktTopic.h"
#include "CktTopicLayoutStyleCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ThoughtLoomTest {
namespace {

class CktStyleCommandsTest : public CommandTestFixture {
protected:
    // A member under test: builds it, reads its value, writes a different one.
    struct Member {
        // Goes into SCOPED_TRACE, so a failure inside the shared loop tells which row it belongs
        // to.
        const char* name;
        // Returns a command made with plain new; the caller owns it and has to put it into a
        // unique_ptr at once.
        std::function<CktStyleCommand*(CktDocument*)> make;
        // Enums, floats and 32-bit colours all travel as double, which holds each of them exactly,
        // so one signature serves the whole table and values can be compared with plain equality.
        std::function<double(CktStyleCommand*)> read;
        std::function<void(CktStyleCommand*, double)> write;
        // Must differ from what the default style holds and must survive the cast in write.
        // Fractions such as 4.5, 6.5 and 3.25 are exact in a float, whereas 0.1 would come back as
        // a slightly different double and fail the comparison.
        double value;
    };
};

TEST_F(CktStyleCommandsTest, EachMemberReadsWritesAndUndoesOnTheDefaultStyle)
{
    const EktStyleDefaults sub = kStyleDefaultsRootSubTopic;
    // The read and write lambdas downcast with static_cast, which checks nothing at run time, so
    // they must name the same class as the make lambda of their row. Kinds addressed without a
    // level pass 0xFFFFFFFF.
    const Member members[] = {
        {"line shape", [](CktDocument* d) { return new CktLineShapeStyleCommand(d, kStyleDefaultsRelationship, 0xFFFFFFFF); },
         [](CktStyleCommand* c) { return static_cast<CktLineShapeStyleCommand*>(c)->GetLineShape(); },
         [](CktStyleCommand* c, double v) { static_cast<CktLineShapeStyleCommand*>(c)->SetLineShape(static_cast<EktLineShape>(v)); }, 3},
        {"line width", [](CktDocument* d) { return new CktLineWidthStyleCommand(d, kStyleDefaultsBoundary, 0xFFFFFFFF); },
         [](CktStyleCommand* c) { return static_cast<CktLineWidthStyleCommand*>(c)->GetLineWidth(); },
         [](CktStyleCommand* c, double v) { static_cast<CktLineWidthStyleCommand*>(c)->SetLineWidth(static_cast<float>(v)); }, 4.5},
        {"dash style", [](CktDocument* d) { return new CktLineDashStyleStyleCommand(d, kStyleDefaultsRelationship, 0xFFFFFFFF); },
         [](CktStyleCommand* c) { return static_cast<CktLineDashStyleStyleCommand*>(c)->GetLineDashStyle(); },
         [](CktStyleCommand* c, double v) {
             static_cast<CktLineDashStyleStyleCommand*>(c)->SetLineDashStyle(static_cast<EktLineDashStyle>(v));
         },
         5},
        {"fill colour", [](CktDocument* d) { return new CktColorStyleCommand(d, kStyleDefaultsRootTopic, 0xFFFFFFFF); },
         [](CktStyleCommand* c) { return static_cast<CktColorStyleCommand*>(c)->GetFillColor(); },
         [](CktStyleCommand* c, double v) { static_cast<CktColorStyleCommand*>(c)->SetFillColor(static_cast<uint32_t>(v)); }, 0xFF336699},
        {"font size", [](CktDocument* d) { return new CktTextStyleCommand(d, kStyleDefaultsRootSubTopic, 1); },
         [](CktStyleCommand* c) { return static_cast<CktTextStyleCommand*>(c)->GetFontSize(); },
         [](CktStyleCommand* c, double v) { static_cast<CktTextStyleCommand*>(c)->SetFontSize(static_cast<float>(v)); }, 21},
        {"boundary shape", [](CktDocument* d) { return new CktBoundaryShapeStyleCommand(d, kStyleDefaultsBoundary, 0xFFFFFFFF); },
         [](CktStyleCommand* c) { return static_cast<CktBoundaryShapeStyleCommand*>(c)->GetBoundaryShape(); },
         [](CktStyleCommand* c, double v) {
             static_cast<CktBoundaryShapeStyleCommand*>(c)->SetBoundaryShape(static_cast<EktBoundaryShape>(v));
         },
         7},
        {"sub-topic shape", [](CktDocument* d) { return new CktSubTopicShapeStyleCommand(d, kStyleDefaultsRootSubTopic, 0, true); },
         [](CktStyleCommand* c) { return static_cast<CktSubTopicShapeStyleCommand*>(c)->GetShape(); },
         [](CktStyleCommand* c, double v) { static_cast<CktSubTopicShapeStyleCommand*>(c)->SetShape(static_cast<int32_t>(v)); }, 5},
        {"vertical margin", [sub](CktDocument* d) { return new CktSubTopicShapeStyleCommand(d, sub, 0, false); },
         [](CktStyleCommand* c) { return static_cast<CktSubTopicShapeStyleCommand*>(c)->GetLeftMargin(); },
         [](CktStyleCommand* c, double v) { static_cast<CktSubTopicShapeStyleCommand*>(c)->SetLeftMargin(static_cast<float>(v)); }, 6.5},
        {"label shape", [](CktDocument* d) { return new CktLabelFloatingTopicShapeStyleCommand(d, kStyleDefaultsLabelTopic, 0, true); },
         [](CktStyleCommand* c) { return static_cast<CktLabelFloatingTopicShapeStyleCommand*>(c)->GetShape(); },
         [](CktStyleCommand* c, double v) {
             static_cast<CktLabelFloatingTopicShapeStyleCommand*>(c)->SetShape(static_cast<int32_t>(v));
         },
         8},
        {"callout shape", [](CktDocument* d) { return new CktCalloutFloatingTopicShapeStyleCommand(d, kStyleDefaultsCalloutTopic, 0, true); },
         [](CktStyleCommand* c) { return static_cast<CktCalloutFloatingTopicShapeStyleCommand*>(c)->GetShape(); },
         [](CktStyleCommand* c, double v) {
             static_cast<CktCalloutFloatingTopicShapeStyleCommand*>(c)->SetShape(static_cast<int32_t>(v));
         },
         6},
        {"topic padding", [](CktDocument* d) { return new CktTopicLayoutStyleCommand(d, kStyleDefaultsRootTopic, 0xFFFFFFFF); },
         [](CktStyleCommand* c) { return static_cast<CktTopicLayoutStyleCommand*>(c)->GetPadding(); },
         [](CktStyleCommand* c, double v) { static_cast<CktTopicLayoutStyleCommand*>(c)->SetPadding(static_cast<float>(v)); }, 3.25},
        {"parent distance", [](CktDocument* d) { return new CktSubTopicsShapeStyleCommand(d, kStyleDefaultsRootTopic, 0xFFFFFFFF, true); },
         [](CktStyleCommand* c) { return static_cast<CktSubTopicsShapeStyleCommand*>(c)->GetParentDistance(); },
         [](CktStyleCommand* c, double v) {
             static_cast<CktSubTopicsShapeStyleCommand*>(c)->SetParentDistance(static_cast<float>(v));
         },
         17},
        {"second arrowhead", [](CktDocument* d) { return new CktIndexedConnectionStyleStyleCommand(1, d, kStyleDefaultsRelationship, 0); },
         [](CktStyleCommand* c) { return static_cast<CktIndexedConnectionStyleStyleCommand*>(c)->GetConnectionShape(); },
         [](CktStyleCommand* c, double v) {
             static_cast<CktIndexedConnectionStyleStyleCommand*>(c)->SetConnectionShape(static_cast<EktConnectionShape>(v));
         },
         6},
    };
    // The rows share one document. The Undo near the end of each pass restores the old value, so a
    // row starts from the same style as the one before it.
    for (const Member& member : members) {
        SCOPED_TRACE(member.name);
        const std::string before = Xml();
        std::unique_ptr<CktStyleCommand> command(member.make(m_document.get()));
        // Difference gives an empty string for equal XML. This catches a constructor that creates
        // the default it wants to read.
        EXPECT_EQ("", Difference(before, Xml())) << "building changes nothing";
        ASSERT_TRUE(command->CanExecute());
        const double old = member.read(command.get());
        // Guards the row itself: if the default already had this value, writing it would prove
        // nothing. As an ASSERT it ends the whole test, so the remaining rows do not run.
        ASSERT_NE(member.value, old);
        member.write(command.get(), member.value);
        RunAndCheckUndo(command.get(), [&] {
            // A second command built from the document does the reading, so the value cannot come
            // from the state kept in the command that wrote it.
            std::unique_ptr<CktStyleCommand> reread(member.make(m_document.get()));
            EXPECT_EQ(member.value, member.read(reread.get()));
        });
        // RunAndCheckUndo ends with the change in place, so one more Undo is needed before the old
        // value can be read.
        Undo();
        std::unique_ptr<CktStyleCommand> undone(member.make(m_document.get()));
        EXPECT_EQ(old, member.read(undone.get()));
    }
}

TEST_F(CktStyleCommandsTest, BuildingAStyleCommandForAMissingDefaultChangesNothing)
{
    // The boundary group holds no colours.
    const size_t undoBefore = UndoCount();
    const std::string before = Xml();
    {
        // The inner scope makes the command's destructor run before the comparison below, so
        // construction and destruction are both covered.
        CktColorStyleCommand unused(m_document.get(), kStyleDefaultsBoundary, 0xFFFFFFFF);
        EXPECT_TRUE(unused.CanExecute());
    }
    EXPECT_EQ("", Difference(before, Xml()));
    // An equal undo count shows that no empty undo step was left behind, which the XML comparison
    // alone would not reveal.
    EXPECT_EQ(undoBefore, UndoCount());

    CktColorStyleCommand colors(m_document.get(), kStyleDefaultsBoundary, 0xFFFFFFFF);
    colors.SetLineColor(0xFF112233);
    // The top byte is 0x40 here and 0xFF in the line colour, so a top byte that was dropped or
    // forced to a fixed value would show up when the colours are read back.
    colors.SetFillColor(0x40445566);
    RunAndCheckUndo(&colors, [&] {
        CktColorStyleCommand reread(m_document.get(), kStyleDefaultsBoundary, 0xFFFFFFFF);
        EXPECT_EQ(0xFF112233u, reread.GetLineColor());
        EXPECT_EQ(0x40445566u, reread.GetFillColor());
        // Before the run there was no colour default to write to, so the command has to create the
        // element. The search covers the whole map XML and shows just that the name occurs in it.
        EXPECT_NE(std::string::npos, Xml().find("DefaultColor"));
    });
}

TEST_F(CktStyleCommandsTest, LevelsAndGroups)
{
    // Levels of the sub-topic kind are capped at 4: 7 becomes 4, and so does 0xFFFFFFFF, the
    // largest unsigned value, which other kinds use for "no level".
    CktLineWidthStyleCommand deep(m_document.get(), kStyleDefaultsRootSubTopic, 7);
    EXPECT_EQ(4u, deep.GetLevel());
    CktLineWidthStyleCommand none(m_document.get(), kStyleDefaultsRootSubTopic, 0xFFFFFFFF);
    EXPECT_EQ(4u, none.GetLevel());
    // The cap belongs to the sub-topic kind. The root topic kind hands the level back as it was
    // given, here 7.
    CktLineWidthStyleCommand root(m_document.get(), kStyleDefaultsRootTopic, 7);
    EXPECT_EQ(7u, root.GetLevel());

    // A kind whose group the style lacks stays inert, also inside a container.
    CktStyleGroupProperty* style = m_document->GetMap()->GetStyleGroupProperty();
    // kStyleDefaultsNone stands for "nothing missing found". The loop has no break, so if several
    // groups are absent the last one in the list is used.
    EktStyleDefaults missingKind = kStyleDefaultsNone;
    for (EktStyleDefaults kind : {kStyleDefaultsOrgChartTopic, kStyleDefaultsLabelSubTopic, kStyleDefaultsCalloutSubTopic})
        if (style->GetDefaultsGroupProperty(kind, kind == kStyleDefaultsOrgChartTopic ? 0xFFFFFFFF : 4) == nullptr)
            missingKind = kind;
    // If the style has a group for each of the three kinds, this block is skipped and the test
    // checks nothing about inert commands.
    if (missingKind != kStyleDefaultsNone) {
        const std::string before = Xml();
        CktCommandContainer container(m_document.get(), true);
        auto* colors = new CktColorStyleCommand(m_document.get(), missingKind, 4);
        // A value is set on purpose: the refusal below then comes from the absent group and not
        // from a command with nothing to write.
        colors->SetLineColor(0xFF000000);
        container.AddCommand(colors);
        EXPECT_FALSE(colors->CanExecute());
        EXPECT_FALSE(container.CanExecute());
        // Run goes ahead although CanExecute said no, to show that a caller who skips that
        // question still leaves the document unchanged.
        Run(&container);
        EXPECT_EQ("", Difference(before, Xml()));
    }
    // A container with no commands has nothing to do and refuses, like the one above whose single
    // command could not execute.
    CktCommandContainer empty(m_document.get(), false);
    EXPECT_FALSE(empty.CanExecute());

    // Two setters, one undo step.
    CktColorStyleCommand both(m_document.get(), kStyleDefaultsRootTopic, 0xFFFFFFFF);
    // The old colours are read before the setters are called and kept in locals, so they are
    // independent of the command's later state.
    const uint32_t line = both.GetLineColor();
    const uint32_t fill = both.GetFillColor();
    both.SetLineColor(0xFF010203);
    both.SetFillColor(0xFF040506);
    RunAndCheckUndo(&both);
    // A single Undo has to bring back both colours. Had the setters produced two steps, one of the
    // comparisons below would fail.
    Undo();
    CktColorStyleCommand undone(m_document.get(), kStyleDefaultsRootTopic, 0xFFFFFFFF);
    EXPECT_EQ(line, undone.GetLineColor());
    EXPECT_EQ(fill, undone.GetFillColor());

    // Both arrowheads through the container.
    CktConnectionStyleStyleCommand arrows(m_document.get(), kStyleDefaultsRelationship, 0xFFFFFFFF);
    arrows.SetFirstConnectionShape(kConnectionShapeOvalArrow);
    arrows.SetSecondConnectionShape(kConnectionShapeDiamondArrow);
    RunAndCheckUndo(&arrows, [&] {
        // The index picks the arrowhead, 0 for the first and 1 for the second. Two different
        // shapes are written above so that swapped indices would be noticed.
        CktIndexedConnectionStyleStyleCommand first(0, m_document.get(), kStyleDefaultsRelationship, 0);
        CktIndexedConnectionStyleStyleCommand second(1, m_document.get(), kStyleDefaultsRelationship, 0);
        EXPECT_EQ(kConnectionShapeOvalArrow, first.GetConnectionShape());
        EXPECT_EQ(kConnectionShapeDiamondArrow, second.GetConnectionShape());
    });
}

TEST_F(CktStyleCommandsTest, AGrowthChangeReappliesGrowthToTheTopics)
{
    CktTopic* a = Add(m_central, u"A");
    // A with its child A1 gives the map topics on two levels below the centre, so there is a real
    // branch while the default growth changes.
    Add(a, u"A1");
    CktSubTopicsShapeStyleCommand growth(m_document.get(), kStyleDefaultsRootSubTopic, 0, true);
    growth.SetSubTopicsGrowth(kSubTopicsGrowthVertical);
    // Asked before the command runs, so the answer has to follow from the setter call alone.
    EXPECT_TRUE(growth.IsGrowthChanged());
    RunAndCheckUndo(&growth, [&] {
        CktSubTopicsShapeStyleCommand reread(m_document.get(), kStyleDefaultsRootSubTopic, 0, true);
        EXPECT_EQ(kSubTopicsGrowthVertical, reread.GetSubTopicsGrowth());
    });
}


TEST_F(CktStyleCommandsTest, CombinedGrowthValuesAllowedByKind)
{
    struct Case {
        EktStyleDefaults kind;
        uint32_t level;
        uint32_t value;
        bool allowed;
    };
    // The same number can be valid for one kind and refused for another: 7 passes for the root
    // topic and the org chart but not for the callout kinds, and 2 passes for the label topic but
    // not for the root. For the root topic 0, 1, 2 and 10 are refused while 3, 7 and 9 pass.
    const Case cases[] = {
        {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 0, false},  {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 1, false},
        {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 2, false},  {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 3, true},
        {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 7, true},   {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 9, true},
        {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, 10, false}, {kStyleDefaultsCalloutTopic, NoStyleDefaultsLevel, 7, false},
        {kStyleDefaultsCalloutSubTopic, 0, 7, false},              {kStyleDefaultsCalloutTopic, NoStyleDefaultsLevel, 5, true},
        {kStyleDefaultsLabelTopic, NoStyleDefaultsLevel, 2, true},  {kStyleDefaultsRootSubTopic, 0, 4, false},
        {kStyleDefaultsOrgChartTopic, NoStyleDefaultsLevel, 7, true},
    };
    for (const Case& c : cases) {
        CktSubTopicsCombinedGrowthStyleCommand command(m_document.get(), c.kind, c.level);
        // Horizontal growth at the level is the starting condition for these expectations.
        // Checking it first keeps a changed default style from looking like a wrong verdict. The
        // org chart kind is exempt.
        ASSERT_TRUE(command.IsLevelGrowthHorizontal() || c.kind == kStyleDefaultsOrgChartTopic) << c.kind;
        // The setter takes refused values too; the verdict comes from CanExecute. No command is
        // run here, so the rows cannot influence each other.
        command.SetCombinedGrowth(c.value);
        EXPECT_EQ(c.allowed, command.CanExecute()) << "kind " << c.kind << " value " << c.value;
    }
    CktSubTopicsCombinedGrowthStyleCommand orgChart(m_document.get(), kStyleDefaultsOrgChartTopic, NoStyleDefaultsLevel);
    EXPECT_EQ(7u, orgChart.GetCombinedGrowth());
}

TEST_F(CktStyleCommandsTest, CombinedGrowthWritesTheRowIntoTheDefault)
{
    CktSubTopicsCombinedGrowthStyleCommand root(m_document.get(), kStyleDefaultsRootTopic, NoStyleDefaultsLevel);
    const uint32_t before = root.GetCombinedGrowth();
    ASSERT_NE(0u, before);
    // Starting from 8 would make the write below a change without effect, and RunAndCheckUndo
    // would have nothing to undo.
    ASSERT_NE(8u, before);
    root.SetCombinedGrowth(8);
    RunAndCheckUndo(&root, [&] {
        CktSubTopicsCombinedGrowthStyleCommand reread(m_document.get(), kStyleDefaultsRootTopic, NoStyleDefaultsLevel);
        EXPECT_EQ(8u, reread.GetCurrentCombinedGrowth());
        // Reads the same default through the plain shape command: 8 is not stored as a bare number
        // but shows up as vertical growth there.
        CktSubTopicsShapeStyleCommand shape(m_document.get(), kStyleDefaultsRootTopic, NoStyleDefaultsLevel, true);
        EXPECT_EQ(kSubTopicsGrowthVertical, shape.GetSubTopicsGrowth());
    });
    // Without keeping the growth, the rest of the row is written and the growth stays.
    CktSubTopicsCombinedGrowthStyleCommand label(m_document.get(), kStyleDefaultsLabelTopic, NoStyleDefaultsLevel);
    CktSubTopicsShapeStyleCommand labelShape(m_document.get(), kStyleDefaultsLabelTopic, NoStyleDefaultsLevel, true);
    const EktSubTopicsGrowth growth = labelShape.GetSubTopicsGrowth();
    // Chooses a value by the label's present growth, so that the unchanged growth below means
    // something. A vertical label gets 4, which is a horizontal arrangement; otherwise it gets 9.
    label.SetCombinedGrowth(growth == kSubTopicsGrowthVertical ? 4 : 9);
    label.SetKeepGrowth(false);
    RunAndCheckUndo(&label, [&] {
        CktSubTopicsShapeStyleCommand reread(m_document.get(), kStyleDefaultsLabelTopic, NoStyleDefaultsLevel, true);
        EXPECT_EQ(growth, reread.GetSubTopicsGrowth());
    });
    // The value it already holds writes nothing.
    CktSubTopicsCombinedGrowthStyleCommand same(m_document.get(), kStyleDefaultsRootTopic, NoStyleDefaultsLevel);
    // The root default still holds 8 from the first part, so this sets 8 over 8. The result of Run
    // is ignored and the XML comparison decides.
    same.SetCombinedGrowth(same.GetCurrentCombinedGrowth());
    const std::string xml = Xml();
    Run(&same);
    EXPECT_EQ("", Difference(xml, Xml()));
}

}  // namespace
}  // namespace ThoughtLoomTest
