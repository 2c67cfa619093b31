/*
 * Checks selecting everything or one branch, resetting formats of boundaries, text and topic
 * layout, and writing topic and sub-topic shapes. The fixture builds one small map with each kind
 * of object the selection tests need, and the tests change it through commands or directly through
 * properties. Clearing tests first store values that differ from the defaults, then run the
 * clearing command and ask whether the values are default again. Shape and layout tests depend on
 * growth direction, because topics that grow vertically keep some values in separate vertical
 * attributes.
 */
#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktClearCommand.h"
#include "CktClearTextFormatsCommand.h"
#include "CktClearTopicLayoutCommand.h"
#include "CktColorCommand.h"
#include "CktDocument.h"
#include "CktFont.h"
#include "CktFontRange.h"
#include "CktInlineEditor.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineWidthCommand.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktSelectAllCommand.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsGrowthCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicShapeCommand.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace ThoughtLoomTest {
namespace {

// The map has A with A1 and A2, and B beside A. A callout hangs on A1 and a floating topic on the
// central topic. One relationship stays inside A's branch, from A1 to A2, and one leaves it, from
// A2 to B. The boundary is around A1. The expected selections below depend on exactly this
// arrangement.
class CktSelectAllAndClearCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base has to go first, since the central topic and the document it provides are used
        // straight after.
        CommandTestFixture::SetUp();
        m_a = Add(m_central, u"A");
        m_a1 = Add(m_a, u"A1");
        m_a2 = Add(m_a, u"A2");
        m_b = Add(m_central, u"B");
        // A floating topic added to a topic other than the central one serves as its callout;
        // added to the central topic, as on the next line, it floats freely.
        m_callout = m_a1->AddFloatingTopic(nullptr);
        m_floating = m_central->AddFloatingTopic(nullptr);
        m_inside = m_document->GetMap()->AddRelationship(m_a1, m_a2, nullptr);
        m_across = m_document->GetMap()->AddRelationship(m_a2, m_b, nullptr);
        m_boundary = m_a1->GetBoundaryProperty()->AddBoundary(nullptr);
    }

    // Gives the selected ones among the fixture's ten objects as a set, so the order of selection
    // plays no part. Objects a test adds itself are not looked for and would go unnoticed.
    std::set<CktDataModelObject*> Selection()
    {
        std::set<CktDataModelObject*> selected;
        // The casts give the list one element type, without which the loop could not deduce it
        // from topics, relationships and a boundary.
        for (CktDataModelObject* object : {static_cast<CktDataModelObject*>(m_central), static_cast<CktDataModelObject*>(m_a),
                                           static_cast<CktDataModelObject*>(m_a1), static_cast<CktDataModelObject*>(m_a2),
                                           static_cast<CktDataModelObject*>(m_b), static_cast<CktDataModelObject*>(m_callout),
                                           static_cast<CktDataModelObject*>(m_floating), static_cast<CktDataModelObject*>(m_inside),
                                           static_cast<CktDataModelObject*>(m_across), static_cast<CktDataModelObject*>(m_boundary)})
            if (m_document->GetActiveViewSelectionProperty()->HasDataModelObject(object))
                selected.insert(object);
        return selected;
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_a2 = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_callout = nullptr;
    CktTopic* m_floating = nullptr;
    CktRelationship* m_inside = nullptr;
    CktRelationship* m_across = nullptr;
    CktBoundary* m_boundary = nullptr;
};

TEST_F(CktSelectAllAndClearCommandsTest, SelectAllAndSelectSubtree)
{
    Select({});
    CktSelectAllCommand all(m_document.get());
    all.SetAllKinds();
    EXPECT_TRUE(all.CanExecute());
    EXPECT_FALSE(Run(&all)) << "selecting leaves no undo entry";
    const std::set<CktDataModelObject*> everything{m_central, m_a, m_a1, m_a2, m_b, m_callout, m_floating, m_inside, m_across, m_boundary};
    EXPECT_EQ(everything, Selection());
    CktSelectAllCommand again(m_document.get());
    again.SetAllKinds();
    EXPECT_FALSE(again.CanExecute()) << "everything is selected already";
    // With the central topic selected, any one object left unselected is enough, wherever the
    // walk meets it.
    for (CktDataModelObject* left : everything) {
        // The central topic stays selected in all rounds, which leaves nine objects to be left out
        // in turn.
        if (left == m_central)
            continue;
        Select({});
        for (CktDataModelObject* object : everything)
            if (object != left)
                m_document->GetActiveViewSelectionProperty()->AddDataModelObject(object);
        CktSelectAllCommand missing(m_document.get());
        missing.SetAllKinds();
        // The number is the object's place in a set ordered by address, so it can differ from one
        // run to the next.
        EXPECT_TRUE(missing.CanExecute()) << "all but object " << std::distance(everything.begin(), everything.find(left));
    }

    // The branch of A: its topics, their boundary and the relationship inside it; not the
    // callout, nor the relationship that leaves the branch.
    Select({m_a});
    CktSelectAllCommand subtree(m_document.get());
    subtree.SetSubtreeKinds();
    Run(&subtree);
    EXPECT_EQ((std::set<CktDataModelObject*>{m_a, m_a1, m_a2, m_inside, m_boundary}), Selection());
}

TEST_F(CktSelectAllAndClearCommandsTest, ClearFormattingOfABoundaryResetsItsColoursLineAndShape)
{
    {
        // All four kinds of format are set and run first. Without that the boundary would be at
        // its defaults already and the checks after clearing would prove nothing.
        CktColorCommand colors(m_document.get(), m_boundary);
        colors.SetLineColor(0xFF102030);
        colors.SetFillColor(0x80405060);
        Run(&colors);
        CktLineWidthCommand width(m_document.get(), m_boundary);
        width.SetLineWidth(8.0f);
        Run(&width);
        CktLineDashStyleCommand dash(m_document.get(), m_boundary);
        dash.SetLineDashStyle(kLineDashStyleDash);
        Run(&dash);
        CktBoundaryShapeCommand shape(m_document.get(), m_boundary);
        shape.SetBoundaryShape(kBoundaryShapeWaves);
        Run(&shape);
    }
    Select({m_boundary});
    CktClearCommand clear(m_document.get());
    ASSERT_TRUE(clear.CanExecute());
    RunAndCheckUndo(&clear, [&] {
        // Fresh commands read the boundary's state at this moment, with the clearing in place.
        CktColorCommand colors(m_document.get(), m_boundary);
        EXPECT_TRUE(colors.IsLineColorDefault());
        EXPECT_TRUE(colors.IsFillColorDefault());
        EXPECT_TRUE(CktLineWidthCommand(m_document.get(), m_boundary).IsLineWidthDefault());
        EXPECT_TRUE(CktLineDashStyleCommand(m_document.get(), m_boundary).IsLineDashStyleDefault());
        EXPECT_TRUE(CktBoundaryShapeCommand(m_document.get(), m_boundary).IsBoundaryShapeDefault());
    });
}

TEST_F(CktSelectAllAndClearCommandsTest, ClearTextFormatsRunsOnlyWhereThereIsSomethingToClear)
{
    // B has just been made and has no formats, so there is nothing to record. The same command is
    // tried again below once bold and size 20 are stored.
    CktClearTextFormatsCommand plain(m_document.get(), m_b);
    EXPECT_FALSE(Run(&plain)) << "no runs and only defaults: no text command";

    {
        CktTextCommand bold(m_document.get(), m_b);
        bold.SetFontBold(true);
        bold.SetFontSize(20.0f);
        Run(&bold);
    }
    CktClearTextFormatsCommand clear(m_document.get(), m_b);
    RunAndCheckUndo(&clear, [&] {
        CktTextCommand text(m_document.get(), m_b);
        EXPECT_TRUE(text.IsFontBoldDefault());
        EXPECT_TRUE(text.IsFontSizeDefault());
    });
}

// While the text is edited inline the editor's text is cleared; the topic follows at the commit.
TEST_F(CktSelectAllAndClearCommandsTest, ClearTextFormatsWhileEditingInlineClearsTheEditorsText)
{
    {
        CktTextCommand bold(m_document.get(), m_b);
        bold.SetFontBold(true);
        bold.SetFontSize(20.0f);
        Run(&bold);
    }
    // Adds a run over the one character of "B", next to bold and size, which hold for the whole
    // text. Clearing has to deal with both kinds.
    m_b->GetTextProperty()->SetFontItalic(0, 1, true);
    CktInlineEditor* editor = m_controller->GetInlineEditor();
    editor->Begin(m_b, nullptr);
    // Taken after the editor has begun, so that whatever starting it does cannot show up as a
    // difference later.
    const std::string before = Xml();
    // Plain means that no run covers any text and that bold and size are default. Empty runs may
    // remain. Italic is not asked for separately, as here it exists just as a run.
    const auto plain = [](CktTextProperty* text) {
        bool runs = false;
        for (CktFontRange* range : text->GetFontRanges())
            runs = runs || !range->IsEmpty();
        return !runs && text->GetFont()->m_bold.IsDefault() && text->GetFont()->m_size.IsDefault();
    };
    CktClearTextFormatsCommand clear(m_document.get(), m_b);
    EXPECT_FALSE(Run(&clear)) << "the topic itself is not changed yet";
    EXPECT_EQ("", Difference(before, Xml()));
    // The editor works on its own text property: that one is cleared while the topic's still has
    // its formats.
    EXPECT_TRUE(plain(editor->GetTextProperty()));
    EXPECT_FALSE(plain(m_b->GetTextProperty()));
    // Ending the edit commits the editor's text to the topic, and this is the step that can be
    // undone. One undo therefore returns to the XML taken before clearing.
    editor->Stop();
    EXPECT_TRUE(plain(m_b->GetTextProperty()));
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktSelectAllAndClearCommandsTest, ClearTopicLayoutKeepsTheGrowthOfAnOrgChart)
{
    // Vertical growth is what makes A an org chart topic. The assertion below guards this, since
    // otherwise the command would have no reason to spare the growth.
    m_a->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    ASSERT_TRUE(m_a->IsOrgChartIntegralTopic());
    {
        CktTopicLayoutCommand layout(m_document.get(), m_a);
        layout.SetPadding(9.0f);
        Run(&layout);
    }
    Select({m_a});
    CktClearTopicLayoutCommand clear(m_document.get());
    RunAndCheckUndo(&clear, [&] {
        // The growth survives as a stored value, not as a default that happens to be equal, while
        // the padding of 9 is reset.
        EXPECT_EQ(kSubTopicsGrowthVertical, m_a->GetSubTopicsShapeProperty()->m_subTopicsGrowth.Get());
        EXPECT_FALSE(m_a->GetSubTopicsShapeProperty()->m_subTopicsGrowth.IsDefault());
        EXPECT_TRUE(CktTopicLayoutCommand(m_document.get(), m_a).IsPaddingDefault());
    });
    CktClearTopicLayoutCommand withCharts(m_document.get());
    // With org chart topics included, the growth that the first command kept is cleared as well,
    // and A is no longer held as a chart by it.
    withCharts.SetIncludeOrgChartTopics(true);
    RunAndCheckUndo(&withCharts, [&] { EXPECT_TRUE(m_a->GetSubTopicsShapeProperty()->m_subTopicsGrowth.IsDefault()); });
}

TEST_F(CktSelectAllAndClearCommandsTest, SubTopicsShapeWritesTheVariantOfEachTopic)
{
    // Makes B the vertical counterpart to A, so that one selection holds both variants. The
    // assertion confirms this before the command is built.
    m_b->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    Add(m_b, u"B1");
    ASSERT_FALSE(m_b->IsSubTopicsAttributesHorizontal());
    Select({m_a, m_b});
    CktSubTopicsShapeCommand command(m_document.get());
    ASSERT_TRUE(command.CanExecute());
    // One value is set, and each topic stores it where its direction requires: A in the plain
    // distance, B in the vertical one. The other attribute of each topic must stay at its default.
    command.SetDistanceFromParent(12.5f);
    RunAndCheckUndo(&command, [&] {
        EXPECT_EQ(12.5f, m_a->GetSubTopicsShapeProperty()->m_distanceFromParent.Get());
        EXPECT_TRUE(m_a->GetSubTopicsShapeProperty()->m_verticalDistanceFromParent.IsDefault());
        EXPECT_EQ(12.5f, m_b->GetSubTopicsShapeProperty()->m_verticalDistanceFromParent.Get());
        EXPECT_TRUE(m_b->GetSubTopicsShapeProperty()->m_distanceFromParent.IsDefault());
    });
}

TEST_F(CktSelectAllAndClearCommandsTest, TopicShapes)
{
    // A fresh command applies the remembered shapes: None for all three kinds at first.
    CktTopicShapeCommand fresh(m_document.get(), m_a);
    RunAndCheckUndo(&fresh, [&] { EXPECT_EQ(kSubTopicShapeNone, m_a->GetSubTopicShapeProperty()->m_subTopicShape.Get()); });

    // Leaving the image shape resets that topic's margins.
    {
        CktTopicShapeCommand image(m_document.get(), m_b);
        image.SetSubTopicShape(kSubTopicShapeImage);
        image.SetLeftMargin(4.0f);
        image.SetTopMargin(3.0f);
        Run(&image);
        // Makes sure the margins were really stored; otherwise finding them default after the
        // change of shape would mean nothing.
        ASSERT_EQ(4.0f, m_b->GetSubTopicShapeProperty()->m_leftMargin.Get());
    }
    CktTopicShapeCommand oval(m_document.get(), m_b);
    // No margin is touched on this command. Both are reset as a consequence of going from the
    // image shape to the oval.
    oval.SetSubTopicShape(kSubTopicShapeOval);
    RunAndCheckUndo(&oval, [&] {
        EXPECT_EQ(kSubTopicShapeOval, m_b->GetSubTopicShapeProperty()->m_subTopicShape.Get());
        EXPECT_TRUE(m_b->GetSubTopicShapeProperty()->m_leftMargin.IsDefault());
        EXPECT_TRUE(m_b->GetSubTopicShapeProperty()->m_topMargin.IsDefault());
    });

    // Inside an org chart whose sub-topics grow vertically the vertical attribute is written.
    m_a->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    // A1 needs vertical growth of its own as well as its parent's, and the assertion checks that
    // the vertical attributes then apply to it.
    m_a1->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    ASSERT_FALSE(m_a1->IsSubTopicsAttributesHorizontal());
    CktTopicShapeCommand chart(m_document.get(), m_a1);
    chart.SetSubTopicShape(kSubTopicShapeHexagon);
    RunAndCheckUndo(&chart, [&] {
        EXPECT_EQ(kSubTopicShapeHexagon, m_a1->GetSubTopicShapeProperty()->m_verticalSubTopicShape.Get());
        // The plain shape attribute must remain untouched, or the topic would show the hexagon in
        // the horizontal layout too.
        EXPECT_TRUE(m_a1->GetSubTopicShapeProperty()->m_subTopicShape.IsDefault());
    });
}

TEST_F(CktSelectAllAndClearCommandsTest, StyleLevelMapping)
{
    struct Case {
        uint32_t styleLevel;
        uint32_t levelIndex;
        int32_t kind;
        int32_t topicLevel;
    };
    // The topic level is the index plus 1, with an upper limit: index 0 gives 1 and index 2 gives
    // 3, but index 7 gives 5 and not 8. Where the index is 0xFFFFFFFF, the level is 0 or, for
    // style levels 7 and 8, -1.
    const Case cases[] = {{1, 0xFFFFFFFF, 1, 0}, {2, 7, 1, 5}, {2, 0, 1, 1}, {3, 0xFFFFFFFF, 2, 0}, {6, 2, 3, 3},
                          {10, 0xFFFFFFFF, 5, 0}, {11, 1, 5, 2}, {7, 0xFFFFFFFF, 7, -1}, {8, 0xFFFFFFFF, 6, -1}, {9, 0, 0, 42}};
    for (const Case& c : cases) {
        // The starting values show what the call writes. For style level 9 the kind changes from
        // -5 to 0 while the topic level keeps its 42, so that output is left alone.
        int32_t kind = -5;
        int32_t topicLevel = 42;
        CktTopicShapeCommand::GetTopicKindFromStyleLevel(c.styleLevel, c.levelIndex, kind, topicLevel);
        EXPECT_EQ(c.kind, kind) << c.styleLevel;
        EXPECT_EQ(c.topicLevel, topicLevel) << c.styleLevel;
    }
    uint32_t styleLevel = 0;
    uint32_t levelIndex = 0;
    // The way back: kind 2 at level 0 gives style level 3 with index 0xFFFFFFFF, matching the
    // table above. Kind 5 at level 3 gives 11 with index 3 - 1 = 2, and both outputs of the first
    // call are overwritten.
    CktTopicShapeCommand::GetStyleLevelFromTopicKind(2, 0, styleLevel, levelIndex);
    EXPECT_EQ(3u, styleLevel);
    EXPECT_EQ(0xFFFFFFFFu, levelIndex);
    CktTopicShapeCommand::GetStyleLevelFromTopicKind(5, 3, styleLevel, levelIndex);
    EXPECT_EQ(11u, styleLevel);
    EXPECT_EQ(2u, levelIndex);
}

}  // namespace
}  // namespace ThoughtLoomTest
