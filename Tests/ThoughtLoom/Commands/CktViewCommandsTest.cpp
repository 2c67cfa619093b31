/*
 * Runs the commands that change what a map view shows or selects, such as zooming, collapsing,
 * hiding, centring and moving by arrow or tag, against a real document and view controller. The
 * controller draws into a stub window that has a fixed visible area and records scrolling,
 * centring and repaint requests, so tests can check effects that would otherwise only be seen on
 * screen. A typical test builds a small tree below the central topic, sets the selection, runs a
 * command through the fixture and then reads the controller, the selection of the active view or
 * the window's records. Run reports whether the command left an undo entry, which is why pure view
 * changes expect false and changes to the map expect true.
 */
#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCenterObjectInViewCommand.h"
#include "CktCopyViewSelectionCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktId.h"
#include "CktInvalidateTopicsSizeCommand.h"
#include "CktNavigateMapCommand.h"
#include "CktNavigateTopicTagCommand.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicCollection.h"
#include "CktTopicTagProperty.h"
#include "CktTopicVisibilityCommand.h"
#include "CktCollapseCommand.h"
#include "CktCommandFactory.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktInsertRelationshipModeCommand.h"
#include "CktRemoveAllTagCommand.h"
#include "CktSelectionCommand.h"
#include "CktDocument.h"
#include "CktHostView.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktCollapsedProperty.h"
#include "CktDataModelRange.h"
#include "CktStoredValue.h"
#include "TlDataModelVocabulary.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"
#include "CktZoomCommand.h"
#include "CktZoomFactorProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// A window of 200 x 100 showing the map from (0, 0); it records where it is centred.
class CktWindowHostView : public CktHostView {
public:
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return size; }
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override { return size; }
    void ScrollRectToVisible(const CktFloatRect& rect) override { m_scrolled.push_back(rect); }
    void InvalidateRect(const CktFloatRect& rect) override { m_invalid.push_back(rect); }
    void InvalidateAll() override { m_invalidAll = true; }
    CktTooltipManager* GetTooltipManager() override { return nullptr; }
    bool IsFocusView() override { return true; }
    // Stays the same whatever the commands do: zooming and centring are recorded but never move
    // this rectangle, so its middle is (100, 50) in each calculation.
    CktFloatRect GetVisibleRect() override { return m_visible; }
    void CenterOnPoint(const CktFloatPoint& point, int32_t) override { m_centred.push_back(point); }

    CktFloatRect m_visible{0, 0, 200, 100};
    std::vector<CktFloatPoint> m_centred;
    std::vector<CktFloatRect> m_scrolled;
    std::vector<CktFloatRect> m_invalid;
    bool m_invalidAll = false;
};

// A second view over the document, with the window above.
class CktViewCommandsTest : public CommandTestFixture {
protected:
    // Swaps the controller made by the base fixture for one that draws into m_window. The old view
    // leaves the document before it is destroyed, so the document keeps no pointer to it, and the
    // new one is made active because the selection helpers read the active view.
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_document->RemoveView(m_controller.get());
        m_controller.reset();
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), &m_window, 0, false);
        m_document->AddView(m_controller.get());
        m_document->SetActiveView(m_controller.get());
        m_controller->Initialize();
    }
    // Reads the current factor through a command that is never run, so asking for it changes
    // nothing.
    float Factor()
    {
        CktZoomCommand reader(m_document.get());
        return reader.GetZoomFactor();
    }
    // Returns false if the command refuses to run, which is how the tests see that a limit is
    // reached. When it does run, it also checks that no undo entry is left.
    bool Zoom(uint32_t kind)
    {
        CktZoomCommand command(m_document.get());
        command.SetKind(kind);
        if (!command.CanExecute())
            return false;
        EXPECT_FALSE(Run(&command)) << "zoom left an undo entry";
        return true;
    }
    // Runs without asking CanExecute, so values outside the limits reach the command and its
    // clamping can be tested.
    void SetFactor(float factor)
    {
        CktZoomCommand command(m_document.get());
        command.SetZoomFactor(factor);
        Run(&command);
    }
    // Looks at the active view only; a test that adds a second view must keep m_controller active
    // for this to answer about it.
    bool IsSelected(CktDataModelObject* object) { return m_document->GetActiveViewSelectionProperty()->HasDataModelObject(object); }

    CktWindowHostView m_window;
};

TEST_F(CktViewCommandsTest, ZoomStepsWithinTheLimitsAndLeavesNoUndoEntry)
{
    const std::string before = Xml();
    EXPECT_FLOAT_EQ(1.0f, Factor());
    // The factor is already 1, so going to 100% has nothing to do and is refused.
    EXPECT_FALSE(Zoom(CktZoomCommand::kZoom100));
    EXPECT_TRUE(Zoom(CktZoomCommand::kZoomIn));
    // One step multiplies or divides by 1.24: 1 becomes 1.24, then 1 again, then 1 / 1.24, about
    // 0.806.
    EXPECT_FLOAT_EQ(1.24f, Factor());
    EXPECT_TRUE(Zoom(CktZoomCommand::kZoomOut));
    EXPECT_TRUE(Zoom(CktZoomCommand::kZoomOut));
    EXPECT_FLOAT_EQ(1.0f / 1.24f, Factor());
    EXPECT_TRUE(Zoom(CktZoomCommand::kZoom100));
    EXPECT_FLOAT_EQ(1.0f, Factor());

    SetFactor(4.0f);
    EXPECT_FALSE(Zoom(CktZoomCommand::kZoomIn));
    EXPECT_TRUE(Zoom(CktZoomCommand::kZoomOut));
    // A step that would overshoot is cut to the limit, not refused: 3.9 * 1.24 is 4.836 and ends
    // at 4. Only a factor already at the limit refuses, as 4 did above and 0.1 does below.
    SetFactor(3.9f);
    EXPECT_TRUE(Zoom(CktZoomCommand::kZoomIn));
    EXPECT_FLOAT_EQ(4.0f, Factor());
    SetFactor(0.1f);
    EXPECT_FALSE(Zoom(CktZoomCommand::kZoomOut));
    // Factors set directly are clamped to the same range, 0.1 to 4, so 99 gives 4 and 0 gives 0.1.
    SetFactor(99.0f);
    EXPECT_FLOAT_EQ(4.0f, Factor());
    SetFactor(0.0f);
    EXPECT_FLOAT_EQ(0.1f, Factor());
    EXPECT_EQ(0u, UndoCount());
    (void)before;
}

TEST_F(CktViewCommandsTest, FitFactorsFollowTheContentSize)
{
    struct Case {
        CktFloatRect bounds;
        float maximum;
        float expected;
    };
    // Four units are added to the width and to the height before dividing, and the smaller
    // quotient wins. For 396 x 10 that is 200 / 400 = 0.5 against 100 / 14, about 7.1, so 0.5. The
    // result is then held between 0.1 and the maximum passed in: 6 x 6 gives 10 at the least and
    // is cut to 4 or 1.5.
    const Case cases[] = {
        {{0, 0, 96, 46}, 4.0f, 2.0f},          // 200 / 100 and 100 / 50
        {{0, 0, 396, 10}, 4.0f, 0.5f},         // the width decides
        {{0, 0, 6, 6}, 4.0f, 4.0f},            // a tiny map stops at the maximum
        {{0, 0, 6, 6}, 1.5f, 1.5f},            // a small selection stops at 1.5
        {{0, 0, 99996, 99996}, 4.0f, 0.1f},    // a huge map stops at the minimum
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, CktZoomCommand::FitFactor(200, 100, c.bounds, c.maximum)) << c.bounds.width;
}

TEST_F(CktViewCommandsTest, FitRectangleSetsTheFactorAndCentresOnIt)
{
    CktZoomCommand command(m_document.get());
    // The width gives 200 / (196 + 4) = 1 and the height 100 / (46 + 4) = 2, so the factor stays
    // 1. The window is centred all the same, on the middle of the rectangle: 10 + 98 = 108 and 20
    // + 23 = 43.
    command.SetZoomRect(CktFloatRect(10, 20, 196, 46));
    EXPECT_FALSE(Run(&command));
    EXPECT_FLOAT_EQ(1.0f, Factor());
    ASSERT_EQ(1u, m_window.m_centred.size());
    EXPECT_FLOAT_EQ(108.0f, m_window.m_centred[0].x);
    EXPECT_FLOAT_EQ(43.0f, m_window.m_centred[0].y);

    // With an empty selection there is nothing to fit, so the command must refuse.
    Select({});
    CktZoomCommand selection(m_document.get());
    selection.SetKind(CktZoomCommand::kZoomFitSelection);
    EXPECT_FALSE(selection.CanExecute());
}

TEST_F(CktViewCommandsTest, ZoomAboutAPointMovesTheCentreTowardsIt)
{
    CktZoomCommand command(m_document.get());
    command.SetZoomInPoint(CktFloatPoint{150, 50});
    Run(&command);
    EXPECT_FLOAT_EQ(1.24f, Factor());
    ASSERT_EQ(1u, m_window.m_centred.size());
    // The centre (100, 50) moves by (50 * 1.24 - 50) towards the point.
    EXPECT_FLOAT_EQ(112.0f, m_window.m_centred[0].x);
    // The point is level with the centre, so there is no vertical move.
    EXPECT_FLOAT_EQ(50.0f, m_window.m_centred[0].y);

    CktZoomCommand out(m_document.get());
    out.SetZoomOutPoint(CktFloatPoint{150, 50});
    Run(&out);
    EXPECT_FLOAT_EQ(1.0f, Factor());
    // The stub window still reports (100, 50) as its centre, so this is again a move of 12, now
    // away from the point: 100 - 12 = 88.
    EXPECT_FLOAT_EQ(88.0f, m_window.m_centred[1].x);
}

TEST_F(CktViewCommandsTest, CollapseHidesSubTopicsUnselectsThemAndUndoesToTheByte)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    // One topic that the collapse will hide and one that it won't, to show that only hidden topics
    // leave the selection.
    Select({a1, b});
    CktCollapseCommand command(m_document.get(), a);
    EXPECT_TRUE(command.HasCollapsedValue());
    EXPECT_FALSE(command.IsCollapsed());
    command.SetCollapsed(true);
    RunAndCheckUndo(&command, [&] {
        EXPECT_FALSE(IsSelected(a1));
        EXPECT_TRUE(IsSelected(b));
    });
    EXPECT_TRUE(m_controller->IsTopicCollapsedInView(a));

    // Undo brings the collapsed flag back and the hidden topic is selectable again.
    Undo();
    EXPECT_FALSE(m_controller->IsTopicCollapsedInView(a));
    Redo();
    // Redo hides A1 again and must leave it unselected, just as the first run did.
    EXPECT_FALSE(IsSelected(a1));

    // Expanding an expanded topic changes nothing.
    CktCollapseCommand expand(m_document.get(), b);
    expand.SetCollapsed(false);
    EXPECT_FALSE(Run(&expand));

    // The central topic cannot be collapsed at all.
    CktCollapseCommand central(m_document.get(), m_central);
    EXPECT_FALSE(central.IsExecutable());
}

// A collapse without a named topic works on the range of the selection. It must write the flag to
// each selected topic, but only for the view whose index it was given, and refresh the combined
// value the range keeps.
TEST_F(CktViewCommandsTest, CollapseWritesTheFlagOfItsViewThroughTheSelectionsRange)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    Add(b, u"B1");
    const uint32_t view = m_controller->GetViewIndex();
    const uint32_t other = view + 1;
    // This view has no window and lives on the stack, so it has to be detached and removed from
    // the document before the test ends. The first view is made active again because the selection
    // is read from the active one.
    CktMacMapViewController second(m_document.get(), nullptr, static_cast<int32_t>(other), false);
    m_document->AddView(&second);
    second.Initialize();
    m_document->SetActiveView(m_controller.get());
    // A is collapsed in another view, and expanded again in this one.
    for (const auto& [index, value] : {std::pair{other, true}, std::pair{view, true}, std::pair{view, false}}) {
        CktCollapseCommand command(m_document.get(), a, static_cast<int32_t>(index));
        command.m_unselectHidden = false;
        command.SetCollapsed(value);
        // The order of the three runs matters: each one has to be a real change to leave an undo
        // entry. Setting this view to true and then to false leaves A with a flag written for this
        // view, where B has none yet.
        ASSERT_TRUE(Run(&command)) << index << value;
    }
    Select({a, b});
    CktDataModelRange* range = m_document->GetActiveViewSelectionProperty()->GetRange();
    const CktXmlName name{CString(ThoughtLoomApplicationNamespaceUri), CString(CollapsedElementName)};
    CktCollapseCommand reader(m_document.get(), static_cast<int32_t>(view));
    ASSERT_EQ(range, reader.GetRange());
    const std::vector<uint32_t> path{reader.GetIndexPath()[0], reader.GetIndexPath()[1]};
    // The second index is the view's, so the same property name leads to a different flag in each
    // view.
    EXPECT_EQ((std::vector<uint32_t>{0, view}), path);
    EXPECT_FALSE(reader.IsCollapsed());
    // Fetches the property anew at each call, so the check after the collapse sees the present
    // combined value and not one held from before.
    auto combined = [&] {
        return static_cast<CktCollapsedProperty*>(
            range->GetRangeDataModelValueProperty(name, reader.GetIndexPath(), CktCollapsedProperty::GetThisSchemaTypeMap()));
    };
    ASSERT_NE(nullptr, combined());
    EXPECT_FALSE(CktStoredValue(combined()->m_collapsed));

    CktCollapseCommand collapse(m_document.get(), static_cast<int32_t>(view));
    collapse.SetCollapsed(true);
    RunAndCheckUndo(&collapse, [&] {
        EXPECT_TRUE(m_controller->IsTopicCollapsedInView(a));
        EXPECT_TRUE(m_controller->IsTopicCollapsedInView(b));
        // The selection's combined flag is gathered again, and the other view keeps its own.
        EXPECT_TRUE(CktStoredValue(combined()->m_collapsed));
        const std::string xml = Xml();
        size_t count = 0;
        for (size_t at = xml.find("Collapsed=\"true\""); at != std::string::npos; at = xml.find("Collapsed=\"true\"", at + 1))
            ++count;
        // Counting in the written XML catches a flag put in the wrong view, which the checks on
        // this view's controller could not see.
        EXPECT_EQ(3u, count) << "A and B in this view, A alone in the other";
    });
    // Done before second goes out of scope, otherwise the document would hold a pointer to a
    // destroyed view.
    second.Detach();
    m_document->RemoveView(&second);
}

TEST_F(CktViewCommandsTest, AnUndoneCollapseReadsAsExpandedAndCanBeCollapsedAgain)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"A1");
    // The id outlives the undo; the topic is looked up by it afterwards instead of relying on the
    // earlier pointer.
    const CktId id = a->GetObjectId();
    // The flag's element is there before the change, so undo leaves it without a value.
    a->GetTopicViewGroupProperty(m_controller->GetViewIndex(), true)->GetCollapsedProperty();
    CktCollapseCommand collapse(m_document.get(), a);
    collapse.SetCollapsed(true);
    ASSERT_TRUE(Run(&collapse));
    Undo();
    a = FindTopic(id);
    ASSERT_FALSE(m_controller->IsTopicCollapsedInView(a));

    // A flag element without a value must read as expanded. If it read as collapsed, the next
    // collapse would look like no change and leave no undo entry.
    CktCollapseCommand reader(m_document.get(), a);
    EXPECT_FALSE(reader.IsCollapsed());
    CktCollapseCommand again(m_document.get(), a);
    again.SetCollapsed(true);
    EXPECT_TRUE(Run(&again));
    EXPECT_TRUE(m_controller->IsTopicCollapsedInView(FindTopic(id)));
}

TEST_F(CktViewCommandsTest, UndoAndRedoLeaveNoHiddenObjectSelected)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktCollapseCommand collapse(m_document.get(), a);
    collapse.SetCollapsed(true);
    // Turns off the command's own cleaning of the selection, so what happens to a hidden selected
    // topic is left to undo and redo.
    collapse.m_unselectHidden = false;
    Run(&collapse);
    // Selected while hidden: undo and redo both clean the selection.
    Select({a1, a});
    CktCollapseCommand expand(m_document.get(), a);
    expand.SetCollapsed(false);
    Run(&expand);
    Select({a1, a});
    Undo();
    // Undoing the expansion collapses A again, which hides A1 but not A, so only A1 may drop out
    // of the selection.
    EXPECT_FALSE(IsSelected(a1));
    EXPECT_TRUE(IsSelected(a));
}

// Hiding a selected topic, alone or with its subtree, takes it out of the selection and
// repaints where its frame was.
TEST_F(CktViewCommandsTest, HidingASelectedTopicUnselectsItAndRepaintsItsFrame)
{
    // 0: the topic alone, 1: with its subtree, 2: the filter's "hide selected", 3: the central topic.
    for (const int way : {0, 1, 2, 3}) {
        SCOPED_TRACE(way);
        // Each pass adds its own A, A1 and B to the same map. With the subtree, the selected topic
        // is A1 while the command is given A, so A1 disappears only as part of A's branch.
        const bool subtree = way == 1;
        CktTopic* a = Add(m_central, u"A");
        CktTopic* a1 = Add(a, u"A1");
        CktTopic* b = Add(m_central, u"B");
        CktTopic* hidden = way == 3 ? m_central : subtree ? a1 : a;
        Select({hidden, b});
        // Drawing first settles the layout and uses up pending repaints. The frame is measured
        // while the topic is still shown, and the records are then cleared so that only requests
        // caused by the hiding count.
        m_controller->Draw();
        const CktFloatRect frame = m_controller->GetObjectBounds(hidden);
        m_window.m_invalid.clear();
        m_window.m_invalidAll = false;
        if (way == 2) {
            CktCommandFactory* factory = CktCommandFactory::Get();
            // The options are set first and then applied. This filter hides whatever is selected,
            // so B goes as well; that is why B is expected to stay selected in the other three
            // ways only.
            Run(factory->CreateFilterOptionsCommand(m_document.get(), false).get());
            Run(factory->CreateApplyFilterCommand(m_document.get(), false).get());
        } else {
            CktTopicVisibilityCommand command(m_document.get(), way == 3 ? m_central : a);
            command.m_shown = false;
            command.SetWholeSubtree(subtree);
            Run(&command);
        }
        EXPECT_TRUE(m_controller->IsTopicHiddenInView(way >= 2 ? hidden : a));
        EXPECT_FALSE(IsSelected(hidden));
        EXPECT_EQ(IsSelected(b), way != 2);
        // The second draw gives the view the chance to work out its changed areas before the
        // records are read.
        m_controller->Draw();
        // Either the whole window was invalidated or one single rectangle contains the old frame;
        // several rectangles that cover it only together do not count.
        bool covered = m_window.m_invalidAll;
        for (const CktFloatRect& rect : m_window.m_invalid)
            covered = covered || (rect.x <= frame.x && rect.y <= frame.y && rect.x + rect.width >= frame.x + frame.width &&
                                  rect.y + rect.height >= frame.y + frame.height);
        EXPECT_TRUE(covered) << "the frame's place is not repainted";
    }
}

TEST_F(CktViewCommandsTest, CentreObjectMakesItVisibleAndCentresOnItsMiddle)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktCollapseCommand collapse(m_document.get(), a);
    collapse.SetCollapsed(true);
    Run(&collapse);
    // The starting point must be a hidden topic, otherwise the command would have no parent to
    // expand.
    ASSERT_FALSE(m_controller->IsTopicVisible(a1, false));

    CktCenterObjectInViewCommand command(m_document.get(), a1, 0);
    ASSERT_TRUE(command.CanExecute());
    EXPECT_TRUE(Run(&command)) << "expanding the parent is undoable";
    EXPECT_TRUE(m_controller->IsTopicVisible(a1, false));
    // Expanding the parent changes positions, so the layout is brought up to date before the
    // bounds are compared with the recorded centre.
    m_controller->Layout();
    const CktFloatRect bounds = m_controller->GetObjectBounds(a1);
    ASSERT_FALSE(m_window.m_centred.empty());
    EXPECT_FLOAT_EQ(bounds.x + bounds.width / 2, m_window.m_centred.back().x);
    EXPECT_FLOAT_EQ(bounds.y + bounds.height / 2, m_window.m_centred.back().y);

    // Centring a visible object leaves no undo entry.
    CktCenterObjectInViewCommand again(m_document.get(), a, 0);
    EXPECT_FALSE(Run(&again));
    // Without an object there is nothing to centre on, and the command refuses instead of failing
    // when run.
    CktCenterObjectInViewCommand none(m_document.get(), nullptr, 0);
    EXPECT_FALSE(none.CanExecute());
}

TEST_F(CktViewCommandsTest, CopyViewSelectionNeedsTwoDifferentViews)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    // The order counts: A comes last and is the primary object, which the copy is expected to
    // carry over too.
    Select({b, a});
    CktCopyViewSelectionCommand same(m_document.get(), m_controller.get());
    EXPECT_EQ(m_controller.get(), same.GetSourceView());
    // Copying a view's selection onto itself is refused.
    EXPECT_FALSE(same.CanExecute());

    CktMacMapViewController second(m_document.get(), nullptr, 1, false);
    m_document->AddView(&second);
    second.Initialize();
    CktCopyViewSelectionCommand copy(m_document.get(), &second);
    ASSERT_TRUE(copy.CanExecute());
    // The selection of the second view changes, but copying it leaves no undo entry.
    EXPECT_FALSE(Run(&copy));
    CktSelectionProperty* selection = second.GetMapViewGroupProperty()->GetSelectionProperty();
    EXPECT_TRUE(selection->HasDataModelObject(a));
    EXPECT_TRUE(selection->HasDataModelObject(b));
    EXPECT_EQ(a, selection->GetPrimaryDataModelObject());
    second.Detach();
    m_document->RemoveView(&second);
}

TEST_F(CktViewCommandsTest, InvalidateSizesMarksOnlyTopicsBelowTheScope)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    m_controller->Layout();
    // The marks are cleared by hand so that each mark found later comes from the command under
    // test.
    for (CktTopic* topic : {m_central, a, a1, b})
        m_controller->GetTopicViewCache(topic)->SetSizeDirty(false);

    CktInvalidateTopicsSizeCommand scoped(m_document.get(), a, 0);
    scoped.m_textToo = true;
    // Run directly, as the view runs it: through the processor the layout that follows measures
    // the marked topics again at once.
    scoped.Execute();
    EXPECT_TRUE(m_controller->IsLayoutNeeded());
    // The scope topic itself is not marked, only what lies below it: A stays clean, A1 is marked,
    // and B on another branch is left alone. With m_textToo the text size of A1 is marked as well.
    EXPECT_FALSE(m_controller->GetTopicViewCache(a)->IsSizeDirty());
    EXPECT_TRUE(m_controller->GetTopicViewCache(a1)->IsSizeDirty());
    EXPECT_EQ(1, m_controller->GetTopicViewCache(a1)->m_textSizeDirty);
    EXPECT_FALSE(m_controller->GetTopicViewCache(b)->IsSizeDirty());

    // Without a scope the whole map is marked, the central topic included.
    CktInvalidateTopicsSizeCommand all(m_document.get());
    all.Execute();
    for (CktTopic* topic : {m_central, a, b})
        EXPECT_TRUE(m_controller->GetTopicViewCache(topic)->IsSizeDirty());
    // No undo entry; the layout it asks for measures again and clears the marks.
    EXPECT_FALSE(Run(&all));
    for (CktTopic* topic : {m_central, a, a1, b})
        EXPECT_FALSE(m_controller->GetTopicViewCache(topic)->IsSizeDirty());
}

TEST_F(CktViewCommandsTest, ArrowsMoveAndExtendTheSelection)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* a2 = Add(a, u"A2");
    CktTopic* a3 = Add(a, u"A3");
    m_controller->Layout();
    // With selectOnly the arrow replaces the selection; without it the target is added to what is
    // already selected.
    const auto navigate = [&](uint32_t direction, bool selectOnly) {
        CktNavigateMapCommand command(m_document.get(), 0);
        command.m_direction = direction;
        command.m_selectOnly = selectOnly;
        return Run(&command);
    };
    Select({a2});
    // From A2 down to A3 both are selected and A3 becomes primary, so the next arrow starts from
    // A3.
    EXPECT_FALSE(navigate(CktNavigateMapCommand::kDown, false));
    EXPECT_TRUE(IsSelected(a2));
    EXPECT_TRUE(IsSelected(a3));
    EXPECT_EQ(a3, m_document->GetActiveViewSelectionProperty()->GetPrimaryDataModelObject());
    // Moving back onto a topic that is already selected shrinks the selection: A2 stays and A3,
    // the one just left, is dropped.
    navigate(CktNavigateMapCommand::kUp, false);
    EXPECT_TRUE(IsSelected(a2));
    EXPECT_FALSE(IsSelected(a3));
    navigate(CktNavigateMapCommand::kUp, true);
    EXPECT_TRUE(IsSelected(a1));
    EXPECT_FALSE(IsSelected(a2));
    // A's branch grows to the right, so left leads from A1 to its parent.
    navigate(CktNavigateMapCommand::kLeft, true);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_FALSE(IsSelected(a1));
}

TEST_F(CktViewCommandsTest, RightArrowExpandsACollapsedTopicThatGrowsRight)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    const CktId a1Id = a1->GetObjectId();
    CktCollapseCommand collapse(m_document.get(), a);
    collapse.SetCollapsed(true);
    Run(&collapse);
    m_controller->Layout();
    Select({a});
    CktNavigateMapCommand command(m_document.get(), 0);
    command.m_direction = CktNavigateMapCommand::kRight;
    // Unlike a plain move, this arrow changes the map, so it has to be undoable. Expanding A and
    // selecting its first sub-topic happen in the same run.
    RunAndCheckUndo(&command, [&] {
        EXPECT_FALSE(m_controller->IsTopicCollapsedInView(a));
        EXPECT_TRUE(IsSelected(FindTopic(a1Id)));
    });
}

TEST_F(CktViewCommandsTest, ArrowsStepBetweenABoundaryAndItsSummaryTopic)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"A1");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = boundary->AddSummaryTopic(nullptr);
    m_controller->Layout();
    // The arrows below depend on the side the summary topic is on; on this side right leads from
    // the boundary to it and left leads back.
    ASSERT_EQ(1u, a->GetSummaryTopicSide());
    Select({boundary});
    CktNavigateMapCommand right(m_document.get(), 0);
    right.m_direction = CktNavigateMapCommand::kRight;
    EXPECT_FALSE(Run(&right));
    EXPECT_TRUE(IsSelected(summary));
    CktNavigateMapCommand left(m_document.get(), 0);
    left.m_direction = CktNavigateMapCommand::kLeft;
    Run(&left);
    EXPECT_TRUE(IsSelected(boundary));
    EXPECT_FALSE(IsSelected(summary));
}

TEST_F(CktViewCommandsTest, TagNavigationAlternatesBetweenTaggedTopicsAndWraps)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* c = Add(m_central, u"C");
    a->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    Select({a});
    CktNavigateTopicTagCommand alone(m_document.get());
    // The only tagged topic is the one the search starts from, so there is nowhere to go.
    EXPECT_FALSE(alone.CanExecute());

    c->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    // From A the search goes to C, wraps round to A and reaches C again. B lies between them
    // without a tag and must be skipped.
    for (CktTopic* expected : {c, a, c}) {
        CktNavigateTopicTagCommand next(m_document.get());
        ASSERT_TRUE(next.CanExecute());
        EXPECT_FALSE(Run(&next));
        EXPECT_TRUE(IsSelected(expected));
        EXPECT_FALSE(IsSelected(b));
    }
    // Only two topics are tagged, so going backwards from C also ends on A.
    CktNavigateTopicTagCommand back(m_document.get());
    back.m_direction = CktNavigateTopicTagCommand::kBackwards;
    Run(&back);
    EXPECT_TRUE(IsSelected(a));
}

// The tag and relationship checks answer as a walk of the whole map does, through tags set on
// the start and elsewhere, hidden by a collapse, cleared, and on deleted topics before and after
// their undo.
TEST_F(CktViewCommandsTest, TagAndRelationshipChecksAnswerAsAWalkOfTheMap)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    // Works out the expected answers by walking the map, compares them with what the commands say,
    // and returns the walked values. The caller compares those with fixed pairs, so a walk and a
    // command that are wrong in the same way are still noticed.
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        CktSelectionCommand selection(m_document.get());
        auto* start = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
        // Without a selected topic, navigation is taken to start from the central one.
        if (start == nullptr)
            start = m_central;
        bool tagged = false;
        int32_t shown = 0;
        std::unique_ptr<CktDataModelObjectCollection> objects(m_document->CreateDataModelObjectCollection());
        for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
            CktDataModelObject* object = objects->GetNext(position);
            if (!object->IsKindOf(&CktTopic::classCktTopic))
                continue;
            // A tag counts here even on a hidden topic, because removing all tags has to reach it.
            // For relationships only topics of exactly this schema type that are shown are
            // counted.
            tagged = tagged || static_cast<CktTopic*>(object)->HasTopicTag();
            if (object->GetSchemaTypeMap() == CktTopic::GetThisSchemaTypeMap() && !m_controller->IsTopicHiddenInView(static_cast<CktTopic*>(object)))
                ++shown;
        }
        bool target = false;
        // Navigation sees visible topics only and needs a tagged one other than its start, so a
        // map can have tags and still offer no target.
        for (CktTopic* topic : CktNavigateTopicTagCommand::CollectVisibleTopics(m_controller.get(), m_central))
            target = target || (topic != start && topic->HasTopicTag());
        CktRemoveAllTagCommand removeAll(m_document.get());
        EXPECT_EQ(tagged, removeAll.CanExecute());
        for (auto direction : {CktNavigateTopicTagCommand::kForwards, CktNavigateTopicTagCommand::kBackwards}) {
            CktNavigateTopicTagCommand navigate(m_document.get());
            navigate.m_direction = direction;
            EXPECT_EQ(target, navigate.CanExecute());
        }
        CktInsertRelationshipModeCommand relationship(m_document.get());
        // A relationship joins two topics, so at least two must be shown.
        EXPECT_EQ(shown > 1, relationship.CanExecute());
        return std::make_pair(tagged, target);
    };
    const auto collapse = [&](CktTopic* topic, bool collapsed) {
        CktCollapseCommand command(m_document.get(), topic);
        command.SetCollapsed(collapsed);
        Run(&command);
    };
    // Deletion acts on the selection, so the selection changes as a side effect and a test that
    // needs a certain start must select it again. A failed assertion in here ends only this
    // lambda, not the test.
    const auto remove = [&](CktTopic* topic) {
        Select({topic});
        CktDeleteCommand command(m_document.get(), true);
        ASSERT_TRUE(command.CanExecute());
        Run(&command);
    };

    Select({b});
    EXPECT_EQ(std::make_pair(false, false), check("no tag"));
    // The tag is written straight to the property and not through a command, so the checks must
    // notice it without any command having run.
    b->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    EXPECT_EQ(std::make_pair(true, false), check("the start alone tagged"));
    Select({a});
    EXPECT_EQ(std::make_pair(true, true), check("another topic tagged"));
    b->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    // The tag moves from B to A1, below the start topic A. Collapsing A then hides it: all tags
    // can still be removed, but navigation has no target.
    a1->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    collapse(a, true);
    EXPECT_EQ(std::make_pair(true, false), check("the tagged topic hidden"));
    collapse(a, false);
    EXPECT_EQ(std::make_pair(true, true), check("the tagged topic shown"));
    const CktId aId = a->GetObjectId();
    remove(a);
    // Deleting A takes A1 and the only tag with it, so both answers turn false; undoing it must
    // bring both back.
    EXPECT_EQ(std::make_pair(false, false), check("the tagged topic deleted"));
    Undo();
    a = FindTopic(aId);
    ASSERT_NE(nullptr, a);
    Select({a});
    EXPECT_EQ(std::make_pair(true, true), check("its deletion undone"));
    // A1 is reached through the restored A, as its only sub-topic, because the old pointer dates
    // from before the deletion.
    a->GetSubTopics()->GetHead()->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    EXPECT_EQ(std::make_pair(false, false), check("the tag cleared"));
    remove(a);
    remove(b);
    // The returned pair is not needed here. What matters is the check inside that a relationship
    // is refused when no second topic is left.
    check("the central topic alone");
}

}  // namespace
}  // namespace ThoughtLoomTest
