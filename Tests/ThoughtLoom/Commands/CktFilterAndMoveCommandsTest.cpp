#include "CommandTestFixture.h"

#include "CktApplyFilterCommand.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMoveTopicCommand.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktReverseSelectionCommand.h"
#include "CktSelectSiblingsCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"

#include <string>

namespace ThoughtLoomTest {

class FilterAndMoveCommandsTest : public CommandTestFixture {
protected:
    // Central with A (A1, A2 (A21)) and B (B1).
    void BuildTree()
    {
        m_a = Add(m_central, u"A");
        m_a1 = Add(m_a, u"A1");
        m_a2 = Add(m_a, u"A2");
        m_a21 = Add(m_a2, u"A21");
        m_b = Add(m_central, u"B");
        m_b1 = Add(m_b, u"B1");
    }
    // The texts of the hidden topics, in tree order.
    std::string Hidden()
    {
        std::string text;
        for (CktTopic* topic : {m_central, m_a, m_a1, m_a2, m_a21, m_b, m_b1}) {
            if (m_controller->IsTopicHiddenInView(topic))
                text += (text.empty() ? "" : ",") + Text(topic);
        }
        return text;
    }
    std::string Selected()
    {
        CktSelectionCommand selection(m_document.get());
        std::string text;
        for (uint32_t index = 0; index < selection.GetSelectionCount(); ++index) {
            CktDataModelObject* object = selection.GetSelectedObjectAt(index);
            if (object->IsKindOf(&CktTopic::classCktTopic))
                text += (text.empty() ? "" : ",") + Text(static_cast<CktTopic*>(object));
        }
        return text;
    }
    void Filter(bool showSelected, bool includeSubTopics, uint32_t mode)
    {
        CktFilterOptionsCommand options(m_document.get());
        options.SetShowSelected(showSelected);
        options.SetIncludeSubTopics(includeSubTopics);
        ASSERT_TRUE(options.CanExecute());
        EXPECT_FALSE(Run(&options));
        CktApplyFilterCommand apply(m_document.get(), true);
        apply.SetMode(mode);
        ASSERT_TRUE(apply.CanExecute());
        RunAndCheckUndo(&apply);
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_a2 = nullptr;
    CktTopic* m_a21 = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_b1 = nullptr;
};

TEST_F(FilterAndMoveCommandsTest, HidingOthersSelectedAndShowingAll)
{
    const struct {
        bool showSelected;
        bool includeSubTopics;
        const char* expected;
    } cases[] = {
        // Hide others: the selected topic, its ancestors and (with the option) its descendants stay.
        {true, true, "A1,B,B1"},
        {true, false, "A1,A21,B,B1"},
        // Hide selected: the central topic among the selection stays.
        {false, true, "A2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        TearDown();
        SetUp();
        BuildTree();
        CktApplyFilterCommand showAll(m_document.get(), true);
        showAll.SetMode(CktApplyFilterCommand::kModeShowAll);
        EXPECT_FALSE(showAll.CanExecute());
        Select({m_central, m_a2});
        Filter(c.showSelected, c.includeSubTopics, CktApplyFilterCommand::kModeApply);
        EXPECT_EQ(c.expected, Hidden());
        CktApplyFilterCommand again(m_document.get(), true);
        again.SetMode(CktApplyFilterCommand::kModeShowAll);
        ASSERT_TRUE(again.CanExecute());
        RunAndCheckUndo(&again, [&] { EXPECT_EQ("", Hidden()); });
    }
}

TEST_F(FilterAndMoveCommandsTest, AHiddenSelectedTopicLeavesTheSelection)
{
    BuildTree();
    Select({m_a1, m_b});
    Filter(false, true, CktApplyFilterCommand::kModeApply);
    EXPECT_EQ("A1,B", Hidden());
    EXPECT_EQ("", Selected());
    // The options stay with the view.
    CktFilterOptionsCommand options(m_document.get());
    EXPECT_FALSE(options.IsShowSelected());
    // Mode 1 waits until nothing is hidden.
    Select({m_a2});
    CktApplyFilterCommand whileHidden(m_document.get(), true);
    EXPECT_FALSE(whileHidden.CanExecute());
}

TEST_F(FilterAndMoveCommandsTest, SelectingSiblingsAndInvertingTheSelection)
{
    BuildTree();
    CktTopic* floating = m_a->AddFloatingTopic(nullptr);
    Select({m_a1});
    CktSelectSiblingsCommand siblings(m_document.get());
    ASSERT_TRUE(siblings.CanExecute());
    EXPECT_FALSE(Run(&siblings));
    EXPECT_EQ("A1,A2", Selected());
    for (CktTopic* alone : {m_central, floating}) {
        Select({alone});
        CktSelectSiblingsCommand none(m_document.get());
        EXPECT_FALSE(none.CanExecute());
    }
    Select({m_central, m_a, m_a1, m_a2, m_b});
    CktReverseSelectionCommand reverse(m_document.get());
    EXPECT_FALSE(Run(&reverse));
    CktSelectionCommand selection(m_document.get());
    EXPECT_EQ(3u, selection.GetSelectionCount());
    EXPECT_TRUE(selection.IsSelected(m_a21) && selection.IsSelected(m_b1) && selection.IsSelected(floating));
}

TEST_F(FilterAndMoveCommandsTest, MovingTopicsKeepsTheirIdsAndUndoesToTheSameBytes)
{
    BuildTree();
    const CktId a2 = m_a2->GetObjectId();
    const CktId a21 = m_a21->GetObjectId();
    const struct {
        uint32_t mode;
        const char* target;
        const char* parentAndSiblings;
    } cases[] = {
        {CktMoveTopicCommand::kModeLastSubTopic, "B", "B:B1,A2"},
        {CktMoveTopicCommand::kModeSubTopicBefore, "B1", "B:A2,B1"},
        {CktMoveTopicCommand::kModeSubTopicAfter, "A1", "A:A1,A2"},
        {CktMoveTopicCommand::kModeSubTopicAfter, "A2", "A:A1,A2"},
        {CktMoveTopicCommand::kModeFloating, "B1", "B1:A2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        CktTopic* moving = FindTopic(a2);
        CktTopic* target = nullptr;
        for (CktTopic* candidate : {m_a1, m_b, m_b1, moving}) {
            if (Text(candidate) == c.target)
                target = candidate;
        }
        CktMoveTopicCommand command(m_document.get(), moving, target, false);
        command.SetMode(c.mode);
        RunAndCheckUndo(&command, [&] {
            CktTopic* moved = command.GetMovedTopic();
            ASSERT_NE(nullptr, moved);
            EXPECT_EQ(a2, moved->GetObjectId());
            EXPECT_NE(nullptr, FindTopic(a21));
            CktTopic* parent = moved->GetParentTopic();
            CktTopicCollection* list = moved->IsFloatingTopic() ? parent->GetFloatingTopics() : parent->GetSubTopics();
            std::string text = Text(parent) + ":";
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                text += (text.back() == ':' ? "" : ",") + Text(list->GetNext(pos));
            EXPECT_EQ(c.parentAndSiblings, text);
        });
        Undo();
    }
    // Not into its own subtree.
    CktMoveTopicCommand intoItself(m_document.get(), FindTopic(a2), FindTopic(a21), false);
    EXPECT_FALSE(Run(&intoItself));
    EXPECT_EQ(nullptr, intoItself.GetMovedTopic());
}

TEST_F(FilterAndMoveCommandsTest, AMovedMainTopicTakesTheSideOfItsNeighbours)
{
    CktTopic* right1 = Add(m_central, u"R1");
    CktTopic* left = Add(m_central, u"L");
    CktTopic* right2 = Add(m_central, u"R2");
    right1->GetOffsetProperty()->SetOffset(30.0f, -10.0f);
    left->GetOffsetProperty()->SetOffset(-30.0f, 0.0f);
    right2->GetOffsetProperty()->SetOffset(30.0f, 10.0f);
    ASSERT_EQ(0u, left->GetTopicSide());
    const CktId id = left->GetObjectId();
    CktMoveTopicCommand command(m_document.get(), left, right2, false);
    command.SetMode(CktMoveTopicCommand::kModeSubTopicBefore);
    RunAndCheckUndo(&command, [&] {
        CktTopic* moved = FindTopic(id);
        EXPECT_EQ(30.0f, moved->GetOffsetProperty()->GetCX());
        EXPECT_EQ(1u, moved->GetTopicSide());
    });
}

TEST_F(FilterAndMoveCommandsTest, MovingBeforeARelationshipCalloutMakesACallout)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* c = Add(m_central, u"C");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    CktTopic* callout = relationship->AddFloatingTopic(nullptr);
    const CktId id = c->GetObjectId();
    CktMoveTopicCommand command(m_document.get(), c, callout, false);
    command.SetMode(CktMoveTopicCommand::kModeFloatingBefore);
    RunAndCheckUndo(&command, [&] {
        CktTopic* moved = FindTopic(id);
        ASSERT_NE(nullptr, moved);
        EXPECT_EQ(relationship, moved->GetParentRelationship());
        EXPECT_EQ(moved, relationship->GetFloatingTopics()->GetHead());
    });
}

}  // namespace ThoughtLoomTest
