/*
 * Runs one long editing session on a single map, then checks that undoing everything gives back
 * the starting XML and redoing everything gives back the final XML. Later commands work on topics
 * that earlier ones made, so the order matters, and the topic pointers are used only while nothing
 * has been undone. Run is expected to be true for commands that add an undo step and false for the
 * others, and the step count at the end ties these expectations together.
 */
#include "CommandTestFixture.h"

#include "CktCollapseCommand.h"
#include "CktCommandProcessor.h"
#include "CktDeleteCommand.h"
#include "CktFocusOnTopicCommand.h"
#include "CktHyperlink.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktDocument.h"
#include "CktInsertTopicCommand.h"
#include "CktMacMapViewController.h"
#include "CktNavigateMapCommand.h"
#include "CktOffsetCommand.h"
#include "CktRemoveTopicCommand.h"
#include "CktStructureCommand.h"
#include "EktStructureGrowthDirection.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktTaskCommand.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktZoomCommand.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktEditingScriptTest : public CommandTestFixture {
protected:
    // The reference is passed to the command, so the selection need not be set first. The check is
    // an EXPECT because an ASSERT needs a function that returns void; a failed insertion is
    // reported with its text and the script goes on.
    CktTopic* Insert(CktDataModelObject* reference, uint32_t mode, const char16_t* text)
    {
        CktInsertTopicCommand command(m_document.get(), reference);
        command.m_mode = mode;
        command.SetText(CString(text));
        EXPECT_TRUE(Run(&command)) << Utf8(CString(text));
        return command.GetNewTopic();
    }
    size_t RedoCount() { return m_document->GetCommandProcessor()->GetRedoStack().GetCount(); }
};

TEST_F(CktEditingScriptTest, UndoingTheWholeScriptRestoresTheStartAndRedoTheEnd)
{
    const std::string start = Xml();

    // Insertions of every kind.
    CktTopic* plan = Insert(m_central, CktInsertTopicCommand::kSubTopic, u"Plan");
    CktTopic* build = Insert(m_central, CktInsertTopicCommand::kSubTopic, u"Build");
    CktTopic* draft = Insert(plan, CktInsertTopicCommand::kSubTopic, u"Draft");
    CktTopic* review = Insert(draft, CktInsertTopicCommand::kSiblingAfter, u"Review");
    Insert(draft, CktInsertTopicCommand::kSiblingBefore, u"Research");
    Insert(review, CktInsertTopicCommand::kCallout, u"Ask Kim");
    CktTopic* test = Insert(build, CktInsertTopicCommand::kSubTopic, u"Test");
    CktTopic* ship = Insert(build, CktInsertTopicCommand::kSubTopic, u"Ship");
    Select({draft, review});
    // Without a reference the command takes the selection: Draft and Review get Write as their
    // common parent, in the place where they stood after Research.
    CktInsertTopicCommand parent(m_document.get());
    parent.m_mode = CktInsertTopicCommand::kNewParent;
    parent.SetText(CString(u"Write"));
    ASSERT_TRUE(Run(&parent));
    EXPECT_EQ("(Plan(Research,Write(Draft,Review)),Build(Test,Ship))", Tree(m_central));

    // Typing and formatting.
    CktTextCommand type(m_document.get(), test);
    // "Test" has four characters, so position 5 puts the text at its end and gives the "Test all"
    // that the tree check further down expects.
    type.InsertPlainText(5, CString(u" all"));
    ASSERT_TRUE(Run(&type));
    Select({plan, build});
    CktTextCommand format(m_document.get());
    format.SetFontBold(true);
    format.SetFontSize(16.0f);
    ASSERT_TRUE(Run(&format));

    // Tasks and priorities.
    Select({test, ship});
    CktTaskCommand task(m_document.get());
    task.SetPriority(kTaskPriorityPrio2);
    task.SetPercentComplete(50);
    ASSERT_TRUE(Run(&task));

    // Links: a web page and a bookmark to jump to.
    CktInsertHyperlinkCommand link(m_document.get(), test);
    link.SetHyperlink(CktHyperlink::CreateFromURL(m_document.get(), CString(u"https://example.org/tests")));
    ASSERT_TRUE(Run(&link));
    Select({plan});
    CktInsertBookmarkCommand bookmark(m_document.get());
    bookmark.SetBookmarkName(CString(u"Plan"));
    ASSERT_TRUE(Run(&bookmark));

    // Delete, remove keeping the children, move.
    Select({ship});
    CktDeleteCommand remove(m_document.get(), true);
    ASSERT_TRUE(Run(&remove));
    // The new parent is reached through the command that made it, so that command has to live
    // until here.
    Select({parent.GetNewTopic()});
    CktRemoveTopicCommand removeKeeping(m_document.get(), true);
    ASSERT_TRUE(Run(&removeKeeping));
    // The deleted branch is gone; the removed parent left its sub-topics in its place.
    EXPECT_EQ("(Plan(Research,Draft,Review),Build(Test all))", Tree(m_central));
    CktOffsetCommand move(m_document.get(), build, CktOffsetCommand::kPriorityFirst);
    move.SetOffset(-30, 12);
    ASSERT_TRUE(Run(&move));

    // Looking around: collapsing changes the document, zooming does not.
    CktCollapseCommand collapse(m_document.get(), plan);
    collapse.SetCollapsed(true);
    ASSERT_TRUE(Run(&collapse));
    CktZoomCommand zoom(m_document.get());
    zoom.SetKind(CktZoomCommand::kZoomIn);
    EXPECT_FALSE(Run(&zoom));
    CktZoomCommand fit(m_document.get());
    fit.SetKind(CktZoomCommand::kZoomFitMap);
    EXPECT_FALSE(Run(&fit));
    // Navigating moves the selection only, unless it opens a collapsed branch on its way.
    m_controller->Layout();
    Select({build});
    CktNavigateMapCommand step(m_document.get(), 0);
    step.m_direction = CktNavigateMapCommand::kRight;
    EXPECT_FALSE(Run(&step));
    Select({plan});
    // Plan was collapsed above, so going right from it opens the branch. That changes the document
    // and makes this the one navigation that adds an undo step.
    CktNavigateMapCommand open(m_document.get(), 0);
    open.m_direction = CktNavigateMapCommand::kRight;
    ASSERT_TRUE(Run(&open));
    Select({build});
    CktFocusOnTopicCommand focus(m_document.get());
    focus.m_level = 1;
    ASSERT_TRUE(Run(&focus));

    // Growth and structure.
    CktSubTopicsCombinedGrowthCommand growth(m_document.get(), build);
    growth.SetCombinedGrowth(7);
    ASSERT_TRUE(Run(&growth));
    CktStructureCommand structure(m_document.get());
    structure.SetStructureGrowthDirection(kStructureGrowthDirectionRight);
    ASSERT_TRUE(Run(&structure));

    const std::string end = Xml();
    // Without this the two comparisons below could pass on a script that changed nothing.
    ASSERT_NE(start, end);
    const size_t steps = UndoCount();
    // Nine insertions with the new parent, one typing, one formatting, one task, two link steps,
    // two removals, one move, one collapse, one opening navigation, one focus, one growth and one
    // structure change make 22. The two zooms and the first navigation add none.
    EXPECT_EQ(22u, steps);
    while (UndoCount() > 0)
        Undo();
    EXPECT_EQ("", Difference(start, Xml()));
    while (RedoCount() > 0)
        Redo();
    EXPECT_EQ(steps, UndoCount());
    EXPECT_EQ("", Difference(end, Xml()));
}

}  // namespace
}  // namespace ThoughtLoomTest
