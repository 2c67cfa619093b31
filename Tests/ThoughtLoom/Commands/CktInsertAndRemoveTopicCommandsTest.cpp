/*
 * Runs the commands that insert and remove topics on small maps and checks the tree, the
 * selection, ids, offsets and relationships that result. A test builds its tree with Add, then
 * names a reference object or selects topics before it creates the command, and sets mode and text
 * before running it. Most checks of the changed state sit in the callback given to
 * RunAndCheckUndo, which also covers undo. Where a topic is needed after that, its id is kept and
 * looked up again. One test shows the map in a recording host view to count layouts and scrolls.
 */
#include "CommandTestFixture.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapseCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktOffsetProperty.h"
#include "RecordingHostView.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktRemoveTopicCommand.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

class CktInsertAndRemoveTopicCommandsTest : public CommandTestFixture {
protected:
    void TearDown() override
    {
        // The option belongs to the application and not to the document, so it would outlive the
        // test that sets it and change where later tests find their new main topics.
        CktApplication::GetOptions()->SetFlag(kOptionFlagBalanceNewMainTopics, false);
        CommandTestFixture::TearDown();
    }
    // The texts of a topic's sub-topics in list order.
    std::vector<std::string> Children(CktTopic* topic)
    {
        std::vector<std::string> texts;
        CktTopicCollection* list = topic->GetSubTopics();
        // GetNext returns the current element and moves the position on, which is why the loop has
        // no step of its own.
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            texts.push_back(Text(list->GetNext(pos)));
        return texts;
    }
    std::vector<std::string> Selected()
    {
        std::vector<std::string> names;
        // The collection is made for this call and has to be deleted here; the objects it lists
        // stay with the document.
        CktDataModelObjectCollection* objects = m_document->GetActiveViewSelectionProperty()->CreateDataModelObjectCollection();
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = objects->GetNext(pos);
            // A selected object that is no topic appears as "?", so it makes a comparison fail
            // instead of being cast to the wrong type.
            names.push_back(object->IsKindOf(&CktTopic::classCktTopic) ? Text(static_cast<CktTopic*>(object)) : "?");
        }
        delete objects;
        return names;
    }
    // Inserts one topic, checks that it alone is selected, checks undo, and returns the topic as
    // it stands afterwards. The insertion stays in the map, so calls can build on each other.
    CktTopic* Insert(CktDataModelObject* reference, uint32_t mode, const char16_t* text)
    {
        CktInsertTopicCommand command(m_document.get(), reference);
        command.m_mode = mode;
        command.SetText(CString(text));
        EXPECT_TRUE(command.CanExecute()) << mode;
        // The id is taken while the new topic exists and resolved again at the end, since undo and
        // redo may leave a different object under the same id.
        CktId id;
        RunAndCheckUndo(&command, [&] {
            EXPECT_EQ((std::vector<std::string>{Utf8(CString(text))}), Selected());
            id = command.GetNewTopic()->GetObjectId();
        });
        return FindTopic(id);
    }
};

TEST_F(CktInsertAndRemoveTopicCommandsTest, EachModeAddsItsTopicSelectsItAndUndoesToTheByte)
{
    CktTopic* a = Insert(m_central, CktInsertTopicCommand::kSubTopic, u"A");
    ASSERT_NE(nullptr, a);
    EXPECT_TRUE(a->IsMainTopic());
    // The arrangement put the new main topic beside the central topic.
    EXPECT_NE(0.0f, a->GetOffsetProperty()->GetCX());
    CktTopic* a1 = Insert(a, CktInsertTopicCommand::kSubTopic, u"A1");
    EXPECT_EQ(a, a1->GetParentTopic());
    // Both siblings are placed relative to A1, one after and one before it, which gives A0, A1, A2
    // whatever the order of the two calls.
    Insert(a1, CktInsertTopicCommand::kSiblingAfter, u"A2");
    Insert(a1, CktInsertTopicCommand::kSiblingBefore, u"A0");
    EXPECT_EQ((std::vector<std::string>{"A0", "A1", "A2"}), Children(a));
    CktTopic* callout = Insert(a, CktInsertTopicCommand::kCallout, u"Note");
    EXPECT_GE(callout->GetTopicKind(), 0x1000);
    EXPECT_EQ(0.0f, callout->GetOffsetProperty()->GetCX());
    EXPECT_EQ(-10.0f, callout->GetOffsetProperty()->GetCY());

    CktTopic* b = Insert(m_central, CktInsertTopicCommand::kSubTopic, u"B");
    // The callout mode depends on its reference: on a topic it adds a callout, on a relationship a
    // label whose parent is the relationship, and on a boundary its summary topic.
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    CktTopic* label = Insert(relationship, CktInsertTopicCommand::kCallout, u"On the line");
    EXPECT_EQ(relationship, label->GetParentRelationship());
    CktBoundary* boundary = b->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = Insert(boundary, CktInsertTopicCommand::kCallout, u"Sum");
    EXPECT_EQ(summary, boundary->GetSummaryTopic());
    // A boundary holds one summary topic. The call above filled that place, so the same insertion
    // is refused now.
    CktInsertTopicCommand second(m_document.get(), boundary);
    second.m_mode = CktInsertTopicCommand::kCallout;
    EXPECT_FALSE(second.CanExecute());
}

// Below a deep chain, a new topic is laid out once, at the command's end, and the view scrolls
// to where it was laid out: selecting it in the middle of the command lays nothing out then.
TEST_F(CktInsertAndRemoveTopicCommandsTest, ANewTopicIsLaidOutOnceAndScrolledToWhereItLies)
{
    // The view is taken away while the chain is built and a new one is shown on the recording
    // host, so that its scrolls can be read.
    RemoveMapView();
    CktTopic* deepest = m_central;
    for (int level = 0; level < 60; ++level)
        deepest = Add(deepest, u"Level");
    CktRecordingHostView host;
    ShowInMapView(&host);
    // The passes share one map and nothing is undone between them, so the later modes run beside
    // the topics already added.
    for (const uint32_t mode : {CktInsertTopicCommand::kSiblingAfter, CktInsertTopicCommand::kSubTopic, CktInsertTopicCommand::kCallout}) {
        SCOPED_TRACE(mode);
        // Both counters run on from pass to pass, so each pass takes its own starting values and
        // checks for a rise of exactly one.
        const uint64_t layouts = m_controller->GetLayoutCount();
        const size_t scrolls = host.m_scrolls.size();
        CktInsertTopicCommand command(m_document.get(), deepest);
        command.m_mode = mode;
        command.SetText(CString(u"New"));
        ASSERT_TRUE(Run(&command));
        CktTopic* added = command.GetNewTopic();
        ASSERT_NE(nullptr, added);
        EXPECT_EQ(layouts + 1, m_controller->GetLayoutCount());
        ASSERT_EQ(scrolls + 1, host.m_scrolls.size());
        const CktFloatRect bounds = m_controller->GetObjectBounds(added);
        const CktFloatRect& scrolled = host.m_scrolls.back();
        // The rectangles are compared exactly. A scroll sent before the final layout would carry
        // other bounds than the view reports now. As vectors, all four numbers are printed on a
        // failure.
        EXPECT_EQ(std::vector<float>({bounds.x, bounds.y, bounds.width, bounds.height}),
                  std::vector<float>({scrolled.x, scrolled.y, scrolled.width, scrolled.height}));
        EXPECT_EQ((std::vector<std::string>{"New"}), Selected());
    }
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, InsertionsThatAreNotAllowedCannotExecute)
{
    CktTopic* a = Add(m_central, u"A");
    // The central topic has no parent list in which a sibling could stand.
    for (uint32_t mode : {CktInsertTopicCommand::kSiblingBefore, CktInsertTopicCommand::kSiblingAfter}) {
        CktInsertTopicCommand central(m_document.get(), m_central);
        central.m_mode = mode;
        EXPECT_FALSE(central.CanExecute()) << mode;
    }
    CktInsertTopicCommand taken(m_document.get(), a);
    // An id can be given in advance, with the flag saying that it counts. Here it is A's own, and
    // two objects may not share one.
    taken.m_id = a->GetObjectId();
    taken.m_hasId = true;
    EXPECT_FALSE(taken.CanExecute());

    // The restriction lies on A but reaches further than insertions that name A: a sibling of A1
    // would also join A's list, so it is refused as well. The Add helper is not held back by it,
    // which is how A1 still gets there.
    CktEditRestrictionsCommand restrict(m_document.get(), a);
    restrict.SetRestrictionMask(CktEditRestrictionsCommand::kNoInsertion);
    Run(&restrict);
    CktInsertTopicCommand closed(m_document.get(), a);
    EXPECT_FALSE(closed.CanExecute());
    CktInsertTopicCommand sibling(m_document.get(), Add(a, u"A1"));
    sibling.m_mode = CktInsertTopicCommand::kSiblingAfter;
    EXPECT_FALSE(sibling.CanExecute());
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, SiblingsOnTheLeftOfABalancedParentSwapBeforeAndAfter)
{
    CktTopic* left = Add(m_central, u"L");
    // A negative horizontal offset is what puts a topic on the left, and the sub-topic needs one
    // too.
    left->GetOffsetProperty()->SetOffset(-10, 0);
    CktTopic* l1 = Add(left, u"L1");
    l1->GetOffsetProperty()->SetOffset(-5, 0);
    ASSERT_EQ(0u, left->GetTopicSide());
    // A main topic on the left whose sub-topics grow both ways.
    left->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
    left->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    // These asserts confirm the starting position. If the side or the growth were different, the
    // order checked below would say nothing about the swap.
    ASSERT_EQ(0u, l1->GetTopicSide());
    ASSERT_EQ(2u, left->GetTopicGrowth());
    // On this side, "after" the reference means ahead of it in the list, so the new topic ends up
    // first.
    Insert(l1, CktInsertTopicCommand::kSiblingAfter, u"After");
    EXPECT_EQ((std::vector<std::string>{"After", "L1"}), Children(left));
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, BalancedMainTopicsAlternateSides)
{
    CktApplication::GetOptions()->SetFlag(kOptionFlagBalanceNewMainTopics, true);
    std::vector<float> sides;
    // No mode is set, and the default adds a sub-topic. Traced through the list: "1" goes right,
    // "2" goes left behind it, "3" goes right and is put before "2", and "4" goes left and is also
    // put before "2", giving 1, 3, 4, 2.
    for (const char16_t* text : {u"1", u"2", u"3", u"4"}) {
        CktInsertTopicCommand command(m_document.get(), m_central);
        command.SetText(CString(text));
        Run(&command);
        sides.push_back(command.GetNewTopic()->GetOffsetProperty()->GetCX());
    }
    EXPECT_EQ((std::vector<float>{10, -10, 10, -10}), sides);
    // A new main topic goes before the first one on the left.
    EXPECT_EQ((std::vector<std::string>{"1", "3", "4", "2"}), Children(m_central));
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, SubTopicOfACollapsedTopicExpandsIt)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"A1");
    // A is collapsed through its own command first, so the insertion meets a topic whose
    // sub-topics are hidden in the view.
    CktCollapseCommand collapse(m_document.get(), a);
    collapse.SetCollapsed(true);
    Run(&collapse);
    CktTopic* last = Insert(a, CktInsertTopicCommand::kSubTopic, u"A2");
    // The new sub-topic would be invisible in a collapsed parent, so the insertion has to open it
    // as well as add to it.
    EXPECT_FALSE(m_controller->IsTopicCollapsedInView(a));
    EXPECT_EQ(last, a->GetLastSubTopic());
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, NewParentTakesTheSelectedSiblingsWithTheirIds)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* a2 = Add(a, u"A2");
    CktTopic* a3 = Add(a, u"A3");
    Add(a, u"A4");
    Add(a2, u"A2x");
    // The values differ from those of the other topics so that their source can be recognised: the
    // new parent must show 7 and 8, taken from the last topic selected.
    a3->GetOffsetProperty()->SetOffset(7, 8);
    // The ids are read before the command runs, because moving topics in the tree and undoing it
    // may replace the objects behind these pointers.
    const CktId id1 = a1->GetObjectId();
    const CktId id2 = a2->GetObjectId();
    const CktId id3 = a3->GetObjectId();
    // A4 is left out on purpose: it has to stay under A, behind the new parent.
    Select({a1, a2, a3});
    CktInsertTopicCommand command(m_document.get());
    command.m_mode = CktInsertTopicCommand::kNewParent;
    command.SetText(CString(u"Parent"));
    CktId parentId;
    RunAndCheckUndo(&command, [&] { parentId = command.GetNewTopic()->GetObjectId(); });
    CktTopic* parent = FindTopic(parentId);
    ASSERT_NE(nullptr, parent);
    EXPECT_EQ((std::vector<std::string>{"A1", "A2", "A3"}), Children(parent));
    EXPECT_EQ(id1, parent->GetFirstSubTopic()->GetObjectId());
    EXPECT_EQ(id2, parent->GetFirstSubTopic()->GetNextSibling()->GetObjectId());
    EXPECT_EQ(id3, parent->GetLastSubTopic()->GetObjectId());
    // A2 brings its own sub-topic along, so whole branches are moved and not single topics.
    EXPECT_EQ(1u, parent->GetFirstSubTopic()->GetNextSibling()->GetSubTopics()->GetCount());
    EXPECT_EQ(7.0f, parent->GetOffsetProperty()->GetCX());
    EXPECT_EQ(8.0f, parent->GetOffsetProperty()->GetCY());
    // In list order the new parent stands where the reference stood.
    EXPECT_EQ((std::vector<std::string>{"Parent", "A4"}), Children(a));
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, FloatingSiblingTakesTheFirstPriority)
{
    CktTopic* f = m_central->AddFloatingTopic(nullptr);
    f->GetTextProperty()->SetPlainText(CString(u"F"));
    // The new floating sibling takes priority 0 from its reference, which moves back to 1,
    // although the mode asks for a place after it.
    f->GetOffsetProperty()->SetOffsetPriority(0);
    CktTopic* g = Insert(f, CktInsertTopicCommand::kSiblingAfter, u"G");
    EXPECT_EQ(0u, g->GetOffsetProperty()->GetOffsetPriority());
    EXPECT_EQ(1u, f->GetOffsetProperty()->GetOffsetPriority());
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, RemovingAMainTopicPromotesItsChildrenKeepingTheirIds)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    a->GetOffsetProperty()->SetOffset(-20, 3);
    std::vector<CktId> ids;
    for (const char16_t* text : {u"A1", u"A2", u"A3"}) {
        CktTopic* child = Add(a, text);
        // The children get vertical offsets 0, 4 and 8 and a shared horizontal 5, so that the
        // values kept and the values replaced can be told apart.
        child->GetOffsetProperty()->SetOffset(5, static_cast<float>(ids.size()) * 4);
        ids.push_back(child->GetObjectId());
    }
    Select({a});
    CktRemoveTopicCommand command(m_document.get(), true);
    EXPECT_TRUE(command.CanExecute());
    RunAndCheckUndo(&command, [&] { EXPECT_EQ((std::vector<std::string>{"A1", "A2", "A3"}), Selected()); });
    // The children take A's place in the list, ahead of B and in their old order.
    EXPECT_EQ((std::vector<std::string>{"A1", "A2", "A3", "B"}), Children(m_central));
    CktTopic* promoted = m_central->GetFirstSubTopic();
    for (size_t i = 0; i < ids.size(); ++i, promoted = promoted->GetNextSibling()) {
        EXPECT_EQ(ids[i], promoted->GetObjectId());
        EXPECT_TRUE(promoted->IsMainTopic());
        // The horizontal offset comes from the removed topic, which keeps the children on its
        // side, while the vertical one stays their own: 0, 4 and 8, and not A's 3.
        EXPECT_EQ(-20.0f, promoted->GetOffsetProperty()->GetCX());
        EXPECT_EQ(static_cast<float>(i) * 4, promoted->GetOffsetProperty()->GetCY());
    }
    EXPECT_EQ(b, m_central->GetLastSubTopic());
}

TEST_F(CktInsertAndRemoveTopicCommandsTest, RemovingALeafSelectsASiblingOrTheParent)
{
    struct Case {
        const char* label;
        int removed;  // index under A, or -1 for the main topic B
        const char* selected;
    };
    const Case cases[] = {
        {"the previous sibling", 1, "A1"},
        {"the next sibling of the first", 0, "A2"},
        {"a leaf main topic: the central topic", -1, "C"},
    };
    for (const Case& c : cases) {
        // Each case needs an untouched map, so the fixture is renewed by hand. That replaces the
        // central topic too, so its text is set again and no topic pointer may be carried over
        // from the case before.
        TearDown();
        SetUp();
        m_central->GetTextProperty()->SetPlainText(CString(u"C"));
        CktTopic* a = Add(m_central, u"A");
        CktTopic* b = Add(m_central, u"B");
        std::vector<CktTopic*> children{Add(a, u"A1"), Add(a, u"A2")};
        // The sign is tested first, so -1 picks the main topic B and is never used as an index.
        Select({c.removed < 0 ? b : children[static_cast<size_t>(c.removed)]});
        CktRemoveTopicCommand command(m_document.get(), true);
        RunAndCheckUndo(&command, [&] { EXPECT_EQ((std::vector<std::string>{c.selected}), Selected()) << c.label; });
    }
    TearDown();
    SetUp();
    // With no sibling to move to, the selection falls back to the parent.
    CktTopic* only = Add(Add(m_central, u"P"), u"Only");
    Select({only});
    CktRemoveTopicCommand parent(m_document.get(), true);
    RunAndCheckUndo(&parent, [&] { EXPECT_EQ((std::vector<std::string>{"P"}), Selected()); });

    Select({m_central});
    CktRemoveTopicCommand central(m_document.get(), true);
    EXPECT_FALSE(central.CanExecute());
    // The sub-topic is fetched from the tree again, as the undo check above has run since it was
    // added. Neither the central topic nor the summary topic made here can be removed by this
    // command.
    CktBoundary* boundary = m_central->GetFirstSubTopic()->GetBoundaryProperty()->AddBoundary(nullptr);
    Select({boundary->AddSummaryTopic(nullptr)});
    CktRemoveTopicCommand summary(m_document.get(), true);
    EXPECT_FALSE(summary.CanExecute());
}

// Relationships to the topics a command moves in the tree (a new parent takes them, a removed
// topic hands its children up) stay connected.
TEST_F(CktInsertAndRemoveTopicCommandsTest, TopicsMovedUnderANewParentOrUpKeepTheirRelationships)
{
    // The same tree and relationships serve both commands; the flag decides what is selected and
    // which command runs.
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "remove topic" : "new parent");
        TearDown();
        SetUp();
        CktTopic* a = Add(m_central, u"A");
        CktTopic* a1 = Add(a, u"A1");
        CktTopic* a2 = Add(a1, u"A2");
        CktTopic* b = Add(m_central, u"B");
        // Floating topics are kept in a list apart from the sub-topics, so A has children of both
        // sorts.
        CktTopic* floating = a->AddFloatingTopic(nullptr);
        CktMap* map = m_document->GetMap();
        // One end lies deeper than the topic that moves: A2 travels along under A1, while B stays
        // where it is. The next relationship runs the other way, from B to A1 itself.
        const CktId outward = map->AddRelationship(a2, b, nullptr)->GetObjectId();
        const CktId inward = map->AddRelationship(b, a1, nullptr)->GetObjectId();
        // Removing A hands up A1 and the floating topic from two lists.
        const CktId across = map->AddRelationship(a1, floating, nullptr)->GetObjectId();
        Select({remove ? a : a1});
        std::unique_ptr<CktCommand> command;
        if (remove) {
            command = std::make_unique<CktRemoveTopicCommand>(m_document.get(), true);
        } else {
            auto insert = std::make_unique<CktInsertTopicCommand>(m_document.get());
            // Mode and text belong to the concrete command, so they are set before it is handed
            // over to the base pointer that both branches share.
            insert->m_mode = CktInsertTopicCommand::kNewParent;
            insert->SetText(CString(u"Parent"));
            command = std::move(insert);
        }
        ASSERT_TRUE(command->CanExecute());
        RunAndCheckUndo(command.get(), [&] {
            for (const CktId& id : {outward, inward, across}) {
                // Each relationship is looked up by id, so the check holds even if the command
                // rebuilt the object.
                auto* relationship = dynamic_cast<CktRelationship*>(m_document->FindDataModelObjectById(id));
                ASSERT_NE(nullptr, relationship);
                EXPECT_TRUE(relationship->IsConnected());
            }
            // The count shows that none was dropped and that no duplicate was left beside the ones
            // found by id.
            EXPECT_EQ(3u, map->GetRelationshipsProperty()->GetRelationshipCollection()->GetCount());
        });
    }
}

}  // namespace
}  // namespace ThoughtLoomTest
