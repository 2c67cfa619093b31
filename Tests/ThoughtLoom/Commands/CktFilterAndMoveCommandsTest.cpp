/*
 * Exercises the commands that hide topics, change the selection and move topics. Helpers turn the
 * resulting state into short strings, such as the hidden topics or a topic's parent and list, so
 * that a case needs only a line of expected text. Filtering takes two steps that share state in
 * the view: an options command stores what to show, and an apply command uses it together with the
 * selection. Undo makes objects anew, so moved topics are found again by id. RunAndCheckUndo
 * leaves its command done, so a test that goes on with the same tree calls Undo itself.
 */
#include "CommandTestFixture.h"

#include "CktApplyFilterCommand.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCommandFactory.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMoveTopicCommand.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipsProperty.h"
#include "CktReverseSelectionCommand.h"
#include "CktSelectSiblingsCommand.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"
#include "CktVisibilityProperty.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

class FilterAndMoveCommandsTest : public CommandTestFixture {
protected:
    // Central with A (A1, A2 (A21)) and B (B1).
    void BuildTree()
    {
        // This only adds topics, so it has to run once on a newly set up document; a second run on
        // the same one would double every branch and leave the fields on the newer copy.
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
        // Asks about the seven topics of BuildTree only, so topics that a test adds itself do not
        // show up here. A topic below a hidden one is not listed unless it is hidden itself:
        // hiding A2 alone gives "A2", without A21.
        std::string text;
        for (CktTopic* topic : {m_central, m_a, m_a1, m_a2, m_a21, m_b, m_b1}) {
            if (m_controller->IsTopicHiddenInView(topic))
                text += (text.empty() ? "" : ",") + Text(topic);
        }
        return text;
    }
    // Other selected objects, such as a boundary, are passed over, so an empty string does not
    // prove that nothing is selected.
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
    // The options have to run first, because the apply command is given only the mode and finds
    // the options in the view. Setting options is not an undo step, hence the expected false;
    // applying is one. An ASSERT that fails returns from this helper only, and the calling test
    // goes on.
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

    // Sets the view's flag without a command, so a test can start with a topic hidden that no
    // filter has hidden. The index has to be that of the controller which Hidden asks.
    void HideDirectly(CktTopic* topic)
    {
        topic->GetTopicViewGroupProperty(m_controller->GetViewIndex(), true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    }
    // An end of a relationship: a topic's text, or "[text]" for the boundary of a topic.
    std::string End(CktDataModelObject* object)
    {
        if (object == nullptr)
            return "?";
        // The cast needs a boundary whose parent is a topic, as with those added through a topic's
        // boundary property. A boundary of A2 gives "[A2]", which keeps it apart from an end on A2
        // itself.
        if (object->IsKindOf(&CktBoundary::classCktBoundary))
            return "[" + Text(static_cast<CktTopic*>(object->GetParentDataModelObject())) + "]";
        return object->IsKindOf(&CktTopic::classCktTopic) ? Text(static_cast<CktTopic*>(object)) : "?";
    }
    CktRelationshipCollection* RelationshipList()
    {
        return m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection();
    }
    // The map's relationships as "from>to(callouts)", sorted.
    std::vector<std::string> Relationships()
    {
        std::vector<std::string> lines;
        CktRelationshipCollection* relationships = RelationshipList();
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            std::string line = End(relationship->GetConnectionObject(0)) + ">" + End(relationship->GetConnectionObject(1)) + "(";
            CktTopicCollection* callouts = relationship->GetFloatingTopics();
            for (POSITION at = callouts->GetHeadPosition(); at != nullptr;)
                line += Text(callouts->GetNext(at));
            lines.push_back(line + ")");
        }
        // Sorting lets a test compare the lists before and after a move without relying on the
        // order in the map. Capitals sort before "[", so a line that starts with a boundary comes
        // last.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // Where a topic is: its parent topic's text (or "R" for a relationship) and the texts of the
    // list it is in.
    std::string Place(CktTopic* topic)
    {
        // A topic without a parent topic is taken to be a callout of a relationship, so the
        // central topic must not be passed in.
        CktTopic* parent = topic->GetParentTopic();
        CktTopicCollection* list = nullptr;
        std::string text;
        if (parent == nullptr) {
            list = topic->GetParentRelationship()->GetFloatingTopics();
            text = "R:";
        } else {
            list = topic->IsFloatingTopic() ? parent->GetFloatingTopics() : parent->GetSubTopics();
            text = Text(parent) + ":";
        }
        // The colon shows that nothing has been added yet and holds back the first comma: "B:"
        // becomes "B:B1" and then "B:B1,A2". A text that itself ends in a colon would swallow the
        // comma after it.
        for (POSITION position = list->GetHeadPosition(); position != nullptr;)
            text += (text.back() == ':' ? "" : ",") + Text(list->GetNext(position));
        return text;
    }
    // A new floating topic (callout) of a topic or relationship, with the text.
    template <class TOwner>
    CktTopic* Callout(TOwner* owner, const char16_t* text)
    {
        CktTopic* callout = owner->AddFloatingTopic(nullptr);
        callout->GetTextProperty()->SetPlainText(CString(text));
        return callout;
    }

    // Null until BuildTree runs. The pointers go stale when a test calls TearDown and SetUp, so
    // BuildTree has to follow. Undoing a move can also replace a topic, so tests that go on after
    // an undo look the moved one up by id.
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
        // The framework has already called SetUp for the test, so the fixture is torn down first
        // and set up again. Each round then starts from a new map and leaves one fixture for the
        // framework's own TearDown.
        TearDown();
        SetUp();
        BuildTree();
        CktApplyFilterCommand showAll(m_document.get(), true);
        showAll.SetMode(CktApplyFilterCommand::kModeShowAll);
        EXPECT_FALSE(showAll.CanExecute());
        // The central topic is selected along with A2 to show that it changes nothing. Hiding
        // others keeps A2, its ancestor A and, with the option, A21, which leaves A1, B and B1 to
        // hide. Hiding the selected hides A2 alone.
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
    // The map holds eight topics, the seven of BuildTree and the floating one. Five are selected,
    // so inverting leaves the other three.
    EXPECT_EQ(3u, selection.GetSelectionCount());
    EXPECT_TRUE(selection.IsSelected(m_a21) && selection.IsSelected(m_b1) && selection.IsSelected(floating));
}

TEST_F(FilterAndMoveCommandsTest, MovingTopicsKeepsTheirIdsAndUndoesToTheSameBytes)
{
    BuildTree();
    const CktId a2 = m_a2->GetObjectId();
    const CktId a21 = m_a21->GetObjectId();
    // Every row starts from A(A1,A2(A21)) and B(B1) and moves A2. As the last sub-topic of B it
    // gives "B:B1,A2", and before B1 "B:A2,B1". Two rows ask for the place A2 already has, after
    // A1 and after itself, and still expect a moved topic with the same id.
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
        // Looked up by id each round because the last undo may have replaced the topic; the
        // candidates below hold this pointer instead of m_a2 for the same reason.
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
            EXPECT_EQ(c.parentAndSiblings, Place(moved));
        });
        // The check leaves the move done, so this puts A2 back under A for the next row.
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
    // Side 0 is the left here and 1 the right. Starting on the left is a precondition: otherwise
    // the side checked below would not show that the move changed it.
    ASSERT_EQ(0u, left->GetTopicSide());
    const CktId id = left->GetObjectId();
    // Placed before R2, L stands between R1 and R2, both at x 30. Its own x of -30 turns to 30 to
    // join them.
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
        // The relationship connects A and B and not the moved C, so its pointer can still be
        // compared here. At the head of the list, C stands before the callout it was aimed at.
        EXPECT_EQ(relationship, moved->GetParentRelationship());
        EXPECT_EQ(moved, relationship->GetFloatingTopics()->GetHead());
    });
}

TEST_F(FilterAndMoveCommandsTest, TheFilterModesAndSelectedBoundaries)
{
    // A21 is hidden before the filter. A selected boundary keeps neither its topic nor anything
    // else shown.
    const struct {
        const char* name;
        bool showSelected;
        bool includeSubTopics;
        uint32_t mode;
        bool boundarySelected;
        const char* expected;
    } cases[] = {
        {"mode 0 shows all first", true, true, CktApplyFilterCommand::kModeShowAllFirst, false, "A1,B,B1"},
        {"mode 3 keeps what is hidden", true, true, CktApplyFilterCommand::kModeApply, false, "A1,A21,B,B1"},
        {"mode 0 hiding the selected shows nothing first", false, true, CktApplyFilterCommand::kModeShowAllFirst, false, "A1,A21"},
        {"boundary with sub-topics", true, true, CktApplyFilterCommand::kModeShowAllFirst, true, "A1,B,B1"},
        {"boundary without sub-topics", true, false, CktApplyFilterCommand::kModeShowAllFirst, true, "A1,A21,B,B1"},
    };
    // With A2 selected, mode 0 first brings the hidden A21 back and the sub-topics option keeps
    // it, so only A1, B and B1 are hidden; mode 3 leaves A21 hidden and lists it too. When the
    // selected A1 is to be hidden, mode 0 does not bring A21 back. With the boundary of B
    // selected, B and B1 are hidden all the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildTree();
        CktBoundary* boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
        HideDirectly(m_a21);
        // A2 is the topic kept; A1 the topic hidden.
        CktTopic* selected = c.showSelected ? m_a2 : m_a1;
        if (c.boundarySelected)
            Select({selected, boundary});
        else
            Select({selected});
        Filter(c.showSelected, c.includeSubTopics, c.mode);
        EXPECT_EQ(c.expected, Hidden());
    }
}

TEST_F(FilterAndMoveCommandsTest, HideOthersFromTheFactoryIncludesTheSubTopics)
{
    BuildTree();
    // The view keeps "without sub-topics" from an earlier filter.
    CktFilterOptionsCommand earlier(m_document.get());
    // Makes sure that the true read further down comes from the factory's command and not from an
    // option that was already set.
    earlier.SetIncludeSubTopics(false);
    Run(&earlier);
    Select({m_a2});
    CktCommandFactory* factory = CktCommandFactory::Get();
    std::unique_ptr<CktCommand> options = factory->CreateFilterOptionsCommand(m_document.get(), true);
    ASSERT_TRUE(options->CanExecute());
    Run(options.get());
    // A new options command begins with what the view holds, so it serves to read the options
    // back.
    CktFilterOptionsCommand read(m_document.get());
    EXPECT_TRUE(read.IsShowSelected());
    EXPECT_TRUE(read.IsIncludeSubTopics());
    std::unique_ptr<CktCommand> apply = factory->CreateApplyFilterCommand(m_document.get(), false);
    ASSERT_TRUE(apply->CanExecute());
    Run(apply.get());
    // A21 is missing from the list because the factory's options include the sub-topics again;
    // with the earlier option it would be hidden as well.
    EXPECT_EQ("A1,B,B1", Hidden());
    // Hiding the selected leaves the option as it is.
    CktFilterOptionsCommand narrow(m_document.get());
    narrow.SetIncludeSubTopics(false);
    Run(&narrow);
    // The temporary pointer owns the command until the end of the full expression, so the command
    // is alive throughout Run.
    Run(factory->CreateFilterOptionsCommand(m_document.get(), false).get());
    CktFilterOptionsCommand after(m_document.get());
    EXPECT_FALSE(after.IsShowSelected());
    EXPECT_FALSE(after.IsIncludeSubTopics());
}

// Every combination of the options over a map with callouts on topics and on a relationship, a
// floating topic and a boundary: the topics hidden are those the plain definition gives, asked
// of each topic against each selected object.
TEST_F(FilterAndMoveCommandsTest, TheHiddenTopicsFollowTheDefinitionForEverySelection)
{
    // The values index the objects vector below, so both have to keep the same order: kBoundary is
    // 11 and objects[11] is the boundary.
    enum Pick { kA, kA1, kA11, kA2, kB, kB1, kFloating, kFloatingSub, kCallout, kCalloutSub, kRelationship, kBoundary, kCentral };
    const std::vector<std::vector<Pick>> selections = {
        {kA11}, {kCalloutSub}, {kCallout}, {kRelationship, kA2}, {kBoundary, kA2}, {kFloatingSub, kB}, {kCentral, kA1},
        {kA, kA11, kB1}, {kRelationship, kCentral, kB1},
    };
    for (const std::vector<Pick>& picks : selections) {
        for (const bool showSelected : {true, false}) {
            for (const bool includeSubTopics : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "first pick " << picks.front() << " of " << picks.size() << ", show "
                                                  << showSelected << ", sub-topics " << includeSubTopics);
                TearDown();
                SetUp();
                BuildTree();
                CktTopic* a11 = Add(m_a1, u"A11");
                CktTopic* floating = Callout(m_central, u"F");
                CktTopic* floatingSub = Add(floating, u"F1");
                CktRelationship* relationship = m_document->GetMap()->AddRelationship(a11, m_b1, nullptr);
                CktTopic* callout = Callout(relationship, u"C");
                CktTopic* calloutSub = Add(callout, u"C1");
                CktBoundary* boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
                const std::vector<CktDataModelObject*> objects = {m_a, m_a1, a11, m_a2, m_b, m_b1, floating, floatingSub,
                                                                  callout, calloutSub, relationship, boundary, m_central};
                const std::vector<CktTopic*> topics = {m_central, m_a, m_a1, a11, m_a2, m_a21, m_b, m_b1, floating, floatingSub, callout, calloutSub};
                CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
                selection->RemoveAllDataModelObjects();
                std::vector<CktDataModelObject*> selected;
                for (Pick pick : picks) {
                    selection->AddDataModelObject(objects[pick]);
                    // The filter passes over a selected central topic, so the plain definition
                    // leaves it out too.
                    if (pick != kCentral)
                        selected.push_back(objects[pick]);
                }
                std::string expected;
                for (CktTopic* topic : topics) {
                    // The central topic is not expected to be hidden in any round. It stays in
                    // topics, so if the view did hide it, the two strings would differ.
                    if ((topic->GetTopicKind() & TopicKindRoot) != 0)
                        continue;
                    const bool isSelected = std::find(selected.begin(), selected.end(), topic) != selected.end();
                    // Starts with the topic's own part in the selection. The loop below can only
                    // turn a topic from hidden to kept, and only when others are to be hidden.
                    // With nothing but the central topic selected, hiding others would keep
                    // everything.
                    bool kept = !showSelected ? !isSelected : isSelected || selected.empty();
                    for (CktDataModelObject* object : selected) {
                        // Keeps the ancestors of a selected topic, so that the path to it stays. A
                        // selected relationship or boundary keeps no ancestors, hence the kind
                        // check. With A11 alone selected and no sub-topics, A1 and A stay and the
                        // expected text is "A2,A21,B,B1,F,F1,C,C1".
                        kept = kept || (showSelected && object->IsKindOf(&CktTopic::classCktTopic) && object->IsDescendantOf(topic, false));
                        // There is no kind check here: topics below a selected relationship are
                        // kept just like those below a selected topic.
                        kept = kept || (showSelected && includeSubTopics && topic->IsDescendantOf(object, false));
                    }
                    if (!kept)
                        expected += (expected.empty() ? "" : ",") + Text(topic);
                }
                Filter(showSelected, includeSubTopics, CktApplyFilterCommand::kModeApply);
                std::string hidden;
                for (CktTopic* topic : topics) {
                    if (m_controller->IsTopicHiddenInView(topic))
                        hidden += (hidden.empty() ? "" : ",") + Text(topic);
                }
                EXPECT_EQ(expected, hidden);
            }
        }
    }
}

// Deciding which topics stay looks at each object a few times, however many objects are
// selected and however deep the map goes: a filter is linear in the map.
TEST_F(FilterAndMoveCommandsTest, AFilterLooksAtEachObjectAFewTimes)
{
    // Returns the number of objects one filter walks. The counter runs on from one filter to the
    // next, so the value before is subtracted, and it is read after CanExecute to leave that call
    // out. The check is an EXPECT because the lambda returns a value.
    const auto filter = [&](bool includeSubTopics) -> uint64_t {
        CktFilterOptionsCommand options(m_document.get());
        options.SetShowSelected(true);
        options.SetIncludeSubTopics(includeSubTopics);
        Run(&options);
        CktApplyFilterCommand apply(m_document.get(), true);
        apply.SetMode(CktApplyFilterCommand::kModeApply);
        EXPECT_TRUE(apply.CanExecute());
        const uint64_t before = CktApplyFilterCommand::ThreadWalkedObjects();
        Run(&apply);
        return CktApplyFilterCommand::ThreadWalkedObjects() - before;
    };
    // Two sizes show the growth: the limit of 8 per topic is 800 for 100 topics and 3200 for 400.
    for (const int size : {100, 400}) {
        for (const bool includeSubTopics : {true, false}) {
            SCOPED_TRACE(::testing::Message() << size << " topics, sub-topics " << includeSubTopics);
            // Wide: every other main topic selected, each with a sub-topic.
            TearDown();
            SetUp();
            CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
            selection->RemoveAllDataModelObjects();
            // Half the size in main topics and one sub-topic each make size topics. For 400 that
            // is 200 main topics with 100 selected; walking the map once per selected topic would
            // be about 40000 objects, far beyond 3200.
            for (int index = 0; index < size / 2; ++index) {
                CktTopic* main = Add(m_central, u"Main");
                Add(main, u"Sub");
                if (index % 2 == 0)
                    selection->AddDataModelObject(main);
            }
            EXPECT_LE(filter(includeSubTopics), 8u * static_cast<uint64_t>(size));
            // Deep: a chain with its top, a middle topic and its foot selected.
            TearDown();
            SetUp();
            // Fetched again, since the earlier pointer belongs to the document that was just torn
            // down.
            selection = m_document->GetActiveViewSelectionProperty();
            selection->RemoveAllDataModelObjects();
            CktTopic* topic = m_central;
            // For 400 the selected levels are 0, 200 and 399. Climbing to the top from each topic
            // would take 400 * 401 / 2 = 80200 steps, so a filter that did this would break the
            // limit.
            for (int level = 0; level < size; ++level) {
                topic = Add(topic, u"Level");
                if (level == 0 || level == size / 2 || level == size - 1)
                    selection->AddDataModelObject(topic);
            }
            EXPECT_LE(filter(includeSubTopics), 8u * static_cast<uint64_t>(size));
        }
    }
}

TEST_F(FilterAndMoveCommandsTest, AMovedTopicKeepsItsRelationships)
{
    BuildTree();
    CktMap* map = m_document->GetMap();
    // The four relationships connect the moved branch in different ways: inside it, from its
    // sub-topic outwards, from outside to A2 with a callout, and from the boundary of A2.
    map->AddRelationship(m_a2, m_a21, nullptr);
    map->AddRelationship(m_a21, m_b1, nullptr);
    Callout(map->AddRelationship(m_b, m_a2, nullptr), u"Note");
    map->AddRelationship(m_a2->GetBoundaryProperty()->AddBoundary(nullptr), m_a1, nullptr);
    const std::vector<std::string> relationships = Relationships();
    // The inner parentheses keep the commas of the list from splitting the macro's arguments.
    ASSERT_EQ((std::vector<std::string>{"A21>B1()", "A2>A21()", "B>A2(Note)", "[A2]>A1()"}), relationships);
    std::vector<CktId> ids;
    for (POSITION position = RelationshipList()->GetHeadPosition(); position != nullptr;)
        ids.push_back(RelationshipList()->GetNext(position)->GetObjectId());
    const CktId a2 = m_a2->GetObjectId();
    CktMoveTopicCommand command(m_document.get(), m_a2, m_b1, false);
    command.SetMode(CktMoveTopicCommand::kModeSubTopicBefore);
    RunAndCheckUndo(&command, [&] {
        CktTopic* moved = FindTopic(a2);
        ASSERT_NE(nullptr, moved);
        EXPECT_EQ("B:A2,B1", Place(moved));
        EXPECT_EQ(relationships, Relationships());
        // The relationships keep their ids, as the topics do.
        for (const CktId& id : ids)
            EXPECT_NE(nullptr, m_document->FindDataModelObjectById(id));
    });
}

TEST_F(FilterAndMoveCommandsTest, ATopicDoesNotMoveOntoARelationshipThatGoesWithIt)
{
    BuildTree();
    // The relationship ends on A21, inside the branch of A2, so aiming A2 at it or at its callout
    // would aim at something the move itself carries along. The last row aims at A21 directly.
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_b, m_a21, nullptr);
    CktTopic* note = Callout(relationship, u"Note");
    const std::string xml = Xml();
    const struct {
        uint32_t mode;
        CktDataModelObject* target;
    } cases[] = {
        {CktMoveTopicCommand::kModeFloating, relationship},
        {CktMoveTopicCommand::kModeFloatingAfter, note},
        {CktMoveTopicCommand::kModeFloating, note},
        {CktMoveTopicCommand::kModeLastSubTopic, m_a21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Neither A2 (a sub-topic of which the relationship connects) nor the central topic moves.
        for (CktTopic* moving : {m_a2, m_central}) {
            // A refused move must leave the document as it was, which is also why the same topic
            // and target pointers can serve in every round.
            CktMoveTopicCommand command(m_document.get(), moving, c.target, false);
            command.SetMode(c.mode);
            EXPECT_FALSE(Run(&command));
            EXPECT_EQ(nullptr, command.GetMovedTopic());
            EXPECT_EQ("", Difference(xml, Xml()));
        }
    }
}

TEST_F(FilterAndMoveCommandsTest, MovingToFloatingTopicsAndCallouts)
{
    BuildTree();
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_a1, m_b1, nullptr);
    CktTopic* x = Callout(relationship, u"X");
    Callout(relationship, u"Y");
    CktTopic* f = Callout(m_b, u"F");
    Callout(m_b, u"G");
    const CktId a2 = m_a2->GetObjectId();
    // Targets by id: undo makes objects anew.
    const CktId r = relationship->GetObjectId();
    const CktId xId = x->GetObjectId();
    const CktId fId = f->GetObjectId();
    const CktId b = m_b->GetObjectId();
    const struct {
        uint32_t mode;
        const CktId& target;
        const char* place;
    } cases[] = {
        {CktMoveTopicCommand::kModeFloating, r, "R:X,Y,A2"},
        {CktMoveTopicCommand::kModeFloatingBefore, xId, "R:A2,X,Y"},
        {CktMoveTopicCommand::kModeFloatingAfter, xId, "R:X,A2,Y"},
        {CktMoveTopicCommand::kModeFloatingAfter, fId, "B:F,A2,G"},
        {CktMoveTopicCommand::kModeFloating, b, "B:F,G,A2"},
    };
    // The lists start as X, Y on the relationship and F, G on B. kModeFloating adds at the end of
    // the owner's list, while the before and after modes place A2 next to the callout named: after
    // F it gives "B:F,A2,G".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        CktDataModelObject* target = m_document->FindDataModelObjectById(c.target);
        ASSERT_NE(nullptr, target);
        CktMoveTopicCommand command(m_document.get(), FindTopic(a2), target, false);
        command.SetMode(c.mode);
        RunAndCheckUndo(&command, [&] {
            CktTopic* moved = command.GetMovedTopic();
            ASSERT_NE(nullptr, moved);
            EXPECT_EQ(a2, moved->GetObjectId());
            EXPECT_EQ(c.place, Place(moved));
            EXPECT_EQ("A2(A21)", Tree(moved));
        });
        Undo();
    }
}

TEST_F(FilterAndMoveCommandsTest, AMovedTopicTakesTheSideOfItsNeighbours)
{
    // The main topics in order, each with its offset; the last one is moved to the target with
    // the mode and ends with the offset given.
    struct Main {
        const char16_t* text;
        float x;
        float y;
    };
    const struct {
        const char* name;
        bool upAndDown;
        std::vector<Main> mains;
        uint32_t mode;
        // An index into mains, which has to stay below that of the last topic, since that one
        // moves.
        size_t target;
        float x;
        float y;
    } cases[] = {
        {"goes right", false, {{u"R1", 30, -10}, {u"R2", 30, 10}, {u"M", -30, 0}}, CktMoveTopicCommand::kModeSubTopicBefore, 1, 30, 0},
        {"goes left", false, {{u"L1", -30, -10}, {u"L2", -30, 10}, {u"M", 40, 5}}, CktMoveTopicCommand::kModeSubTopicBefore, 1, -40, 5},
        {"stays left", false, {{u"L1", -30, 0}, {u"R1", 30, 0}, {u"M", -20, 0}}, CktMoveTopicCommand::kModeSubTopicAfter, 0, -20, 0},
        {"goes down", true, {{u"D1", 0, 30}, {u"M", 5, -20}}, CktMoveTopicCommand::kModeSubTopicAfter, 0, 5, 20},
        {"goes up", true, {{u"U1", 0, -30}, {u"M", 5, 20}}, CktMoveTopicCommand::kModeSubTopicBefore, 0, 5, -20},
        {"stays down", true, {{u"U1", 0, -30}, {u"M", 5, 20}}, CktMoveTopicCommand::kModeSubTopicAfter, 0, 5, 20},
        // A zero offset reads as the right or lower side: turned, it must leave zero.
        {"goes left from zero", false, {{u"L1", -30, -10}, {u"L2", -30, 10}, {u"M", 0, 5}}, CktMoveTopicCommand::kModeSubTopicBefore, 1, -1, 5},
        {"goes up from zero", true, {{u"U1", 0, -30}, {u"M", 5, 0}}, CktMoveTopicCommand::kModeSubTopicBefore, 0, 5, -1},
    };
    // The turn is a change of sign on the axis along which the sides lie; the other coordinate
    // stays. Between R1 and R2, M goes from x -30 to 30, and after D1 from y -20 to 20, with x
    // still 5. Between L1 and R1, which lie on different sides, M keeps its -20. Changing the sign
    // of 0 would give 0 again, so those rows expect -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.upAndDown) {
            m_central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
            m_central->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(
                kSubTopicsVerticalGrowthDirectionUpAndDown);
        }
        std::vector<CktTopic*> mains;
        for (const Main& main : c.mains) {
            mains.push_back(Add(m_central, main.text));
            mains.back()->GetOffsetProperty()->SetOffset(main.x, main.y);
        }
        // Confirms that the growth is what the case needs, so that a wrong offset below points to
        // the move and not to the setup.
        ASSERT_EQ(c.upAndDown ? 5u : 2u, m_central->GetTopicGrowth());
        const CktId id = mains.back()->GetObjectId();
        CktMoveTopicCommand command(m_document.get(), mains.back(), mains[c.target], false);
        command.SetMode(c.mode);
        RunAndCheckUndo(&command, [&] {
            CktTopic* moved = FindTopic(id);
            ASSERT_NE(nullptr, moved);
            EXPECT_EQ(c.x, moved->GetOffsetProperty()->GetCX());
            EXPECT_EQ(c.y, moved->GetOffsetProperty()->GetCY());
        });
    }
}

}  // namespace ThoughtLoomTest
