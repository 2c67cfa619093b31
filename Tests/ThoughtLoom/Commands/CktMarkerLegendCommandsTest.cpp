// The commands that add, change, sort, move and remove the markers and groups of a map's legend,
// each run, undone and redone with the map compared whole.
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktAddFillColorMarkerCommand.h"
#include "CktAddIconMarkerCommand.h"
#include "CktAddIconMarkerGroupCommand.h"
#include "CktAddTaskPercentageMarkerCommand.h"
#include "CktAddTaskPriorityMarkerCommand.h"
#include "CktAddTaskResourceMarkerCommand.h"
#include "CktAddTextColorMarkerCommand.h"
#include "CktAddTextLabelMarkerCommand.h"
#include "CktCommandProcessor.h"
#include "CktAddTextLabelMarkerGroupCommand.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkerGroupOptionsCommand.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMarkerFillColorCommand.h"
#include "CktMarkerGroupNameCommand.h"
#include "CktMarkerNameCommand.h"
#include "CktMarkerTaskPercentageCommand.h"
#include "CktMarkerTaskPriorityCommand.h"
#include "CktMarkerTextColorCommand.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktModifyIconMarkerCommand.h"
#include "CktModifyMapMarkerCommand.h"
#include "CktMoveIconMarkerCommand.h"
#include "CktMoveTextLabelMarkerCommand.h"
#include "CktNameProperty.h"
#include "CktRemoveExclusiveIconsCommand.h"
#include "CktRemoveExclusiveTextLabelsCommand.h"
#include "CktRemoveIconMarkerGroupCommand.h"
#include "CktRemoveMarkerCommand.h"
#include "CktRemoveTextLabelMarkerGroupCommand.h"
#include "CktRenameTaskCategoryCommand.h"
#include "CktRenameTaskResourceCommand.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktStockImages.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkerCollection.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "TestImages.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {

namespace {

// Builds a legend, either with direct calls on it or through the commands under test, and compares
// it as short strings that list its markers in order. A command that must work goes through
// RunAndCheckUndo, which runs, undoes and redoes it and leaves it done, so later steps of a test
// build on its result. A command that must be refused is asked through CanExecute, and one that
// has nothing to change answers false from Run. Groups are mostly looked up again by index after a
// command, because undo and redo can put copies in the place of the former objects.
CktGraphicsImage* Stock(int type)
{
    return CktStockImages::GetIconTypeImage(static_cast<EktIconType>(type));
}

// Works for each marker collection whose markers have a name property and joins the names with
// commas in list order, so one comparison checks content and order.
template <class TCollection>
std::string MarkerNames(TCollection* markers)
{
    std::string names;
    // GetNext hands out the marker at the position and moves the position on, so it is called once
    // per turn and the loop needs no step of its own.
    for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
        names += (names.empty() ? "" : ",") + Utf8(markers->GetNext(position)->GetNameProperty()->m_name.GetValue());
    return names;
}

}  // namespace

class MarkerLegendCommandsTest : public CommandTestFixture {
protected:
    CktMarkersSetGroupProperty* Legend() { return m_document->GetMap()->GetMarkersSetGroupProperty(); }
    // Writes each priority marker as value/name, such as "1/One,3/Three", so a test sees a changed
    // value, a changed name and a changed order alike.
    std::string Priorities()
    {
        std::string text;
        CktTaskPriorityMarkerCollection* markers = Legend()->GetTaskPriorityMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;) {
            CktTaskPriorityMarker* marker = markers->GetNext(position);
            text += (text.empty() ? "" : ",") + std::to_string(marker->GetTaskPriorityProperty()->m_taskPriority.GetValue()) + "/"
                    + Utf8(marker->GetNameProperty()->m_name.GetValue());
        }
        return text;
    }
    std::string Percentages()
    {
        std::string text;
        CktTaskPercentageMarkerCollection* markers = Legend()->GetTaskPercentageMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
            text += (text.empty() ? "" : ",")
                    + std::to_string(markers->GetNext(position)->GetTaskPercentageProperty()->m_taskPercentage.GetValue());
        return text;
    }
    // A topic without a task property and one whose resources are null both read "(none)", so a
    // test cannot tell the two apart by this text.
    std::string Resources(CktTopic* topic)
    {
        CktTaskProperty* task = topic->FindTaskProperty();
        return task == nullptr || task->m_resources.IsNull() ? "(none)" : Utf8(task->m_resources.GetValue());
    }
    // Index 0 is the first group. The lookup starts from the legend on each call, so the answer is
    // the group that stands there now, also after an undo or redo.
    CktIconMarkersSet* IconGroup(size_t index) { return Legend()->GetIconMarkersSets()->GetAt(Legend()->GetIconMarkersSets()->FindIndex(index)); }
    CktTextLabelMarkersSet* LabelGroup(size_t index)
    {
        return Legend()->GetTextLabelMarkersSets()->GetAt(Legend()->GetTextLabelMarkersSets()->FindIndex(index));
    }
    // Writes the number of a stock icon and "c" for a marker of another class, so "2,3,c" is two
    // stock icons followed by a custom one.
    std::string IconTypes(CktIconMarkerCollection* markers)
    {
        std::string text;
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;) {
            auto* stock = dynamic_cast<CktStockIconMarker*>(markers->GetNext(position));
            text += (text.empty() ? "" : ",") + (stock != nullptr ? std::to_string(stock->GetStockIconProperty()->m_iconType.GetValue()) : "c");
        }
        return text;
    }
};

TEST_F(MarkerLegendCommandsTest, AddingValueMarkersRefusesAValueTheLegendHasAndKeepsTaskListsAscending)
{
    // The priorities are added as 5, 1 and 3, so the list can end up ascending only if the
    // additions put it in order.
    CktAddTaskPriorityMarkerCommand five(m_document.get(), CString(u"Five"), static_cast<EktTaskPriority>(5));
    RunAndCheckUndo(&five);
    CktAddTaskPriorityMarkerCommand one(m_document.get(), CString(u"One"), static_cast<EktTaskPriority>(1));
    RunAndCheckUndo(&one);
    CktAddTaskPriorityMarkerCommand three(m_document.get(), CString(u"Three"), static_cast<EktTaskPriority>(3));
    EXPECT_EQ("Add Marker", Utf8(three.GetName()));
    RunAndCheckUndo(&three, [&] { EXPECT_EQ("1/One,3/Three,5/Five", Priorities()); });
    EXPECT_EQ(3u, UndoCount());  // each sort joined its addition's undo step
    // The name is new but priority 3 is taken, so the refusal goes by the value and not by the
    // name.
    CktAddTaskPriorityMarkerCommand again(m_document.get(), CString(u"Again"), static_cast<EktTaskPriority>(3));
    EXPECT_FALSE(again.CanExecute());

    CktAddTaskPercentageMarkerCommand ten(m_document.get(), CString(u"Ten"), 10);
    RunAndCheckUndo(&ten);
    CktAddTaskPercentageMarkerCommand twelve(m_document.get(), CString(u"Twelve"), 12);
    EXPECT_FALSE(twelve.CanExecute());  // the same step as 10
    // Zero is added after 10 and must still come first, which shows that the percentage list is
    // kept ascending as well.
    CktAddTaskPercentageMarkerCommand zero(m_document.get(), CString(u"Zero"), 0);
    RunAndCheckUndo(&zero, [&] { EXPECT_EQ("0,10", Percentages()); });

    CktAddTextColorMarkerCommand red(m_document.get(), CString(u"Red"), 0xFFFF0000);
    RunAndCheckUndo(&red);
    EXPECT_FALSE(CktAddTextColorMarkerCommand(m_document.get(), CString(u"Red"), 0xFFFF0000).CanExecute());
    // The same name and colour that the text colours have just refused are accepted here, since
    // text colours and fill colours are separate lists.
    EXPECT_TRUE(CktAddFillColorMarkerCommand(m_document.get(), CString(u"Red"), 0xFFFF0000).CanExecute());
    CktAddFillColorMarkerCommand fill(m_document.get(), CString(u"Red"), 0xFFFF0000);
    RunAndCheckUndo(&fill, [&] { EXPECT_NE(nullptr, fill.GetMarker()); });
}

TEST_F(MarkerLegendCommandsTest, AResourceMarkerAddedWithAFormerNameRenamesThatResourceOnTheTopics)
{
    CktTopic* robert = Add(m_central, u"Robert");
    CktTopic* both = Add(m_central, u"Both");
    // This topic lies below Robert and not directly below the central topic, so the rename has to
    // go down the whole tree.
    CktTopic* hidden = Add(robert, u"Deep");
    robert->GetTaskProperty()->m_resources.SetValue(CString(u"Ann; Robert"));
    both->GetTaskProperty()->m_resources.SetValue(CString(u"Robert, Bob"));
    hidden->GetTaskProperty()->m_resources.SetValue(CString(u"Robert, Robert"));

    CktAddTaskResourceMarkerCommand plain(m_document.get(), CString(u"Cy"));
    // Without a former name the command adds the marker and leaves the resources of the topics as
    // they are.
    RunAndCheckUndo(&plain, [&] { EXPECT_EQ("Ann; Robert", Resources(robert)); });
    // The new name comes first and the former name second. CktRenameTaskResourceCommand below
    // takes them the other way round: there Ann would become Cy.
    CktAddTaskResourceMarkerCommand renaming(m_document.get(), CString(u"Bob"), CString(u"Robert"));
    RunAndCheckUndo(&renaming, [&] {
        EXPECT_EQ("Cy,Bob", MarkerNames(Legend()->GetTaskResourceMarkers()));
        // The entry is changed inside the text: "Ann; Robert" becomes "Ann; Bob", with the other
        // name and the separator kept.
        EXPECT_EQ("Ann; Bob", Resources(robert));
        EXPECT_EQ("Robert, Bob", Resources(both));     // lists both: unchanged
        EXPECT_EQ("Bob, Robert", Resources(hidden));   // only the first entry
    });
    EXPECT_FALSE(CktAddTaskResourceMarkerCommand(m_document.get(), CString(u"Bob")).CanExecute());
    // A rename to a name the legend has is refused.
    EXPECT_FALSE(CktRenameTaskResourceCommand(m_document.get(), CString(u"Ann"), CString(u"Cy")).CanExecute());
}

TEST_F(MarkerLegendCommandsTest, IconAndTextLabelMarkersAndGroups)
{
    // With no name given, the command names the group itself.
    CktAddIconMarkerGroupCommand group(m_document.get(), CString());
    RunAndCheckUndo(&group, [&] { EXPECT_EQ("New Icon Group", Utf8(IconGroup(0)->GetNameProperty()->m_name.GetValue())); });
    // The last argument is the marker to insert in front of; null puts the new one at the end.
    CktAddIconMarkerCommand first(m_document.get(), IconGroup(0), CString(u"Three"), Stock(3), nullptr);
    RunAndCheckUndo(&first);
    // The head is fetched after the first icon has been undone and redone, so it is the marker
    // that stands in the list now. Icon 2 goes in front of it, which gives "2,3".
    CktAddIconMarkerCommand before(m_document.get(), IconGroup(0), CString(u"Two"), Stock(2), IconGroup(0)->GetIconMarkers()->GetHead());
    RunAndCheckUndo(&before, [&] { EXPECT_EQ("2,3", IconTypes(IconGroup(0)->GetIconMarkers())); });
    // An icon the legend has, anywhere, cannot be added again.
    EXPECT_FALSE(CktAddIconMarkerCommand(m_document.get(), nullptr, CString(u"again"), Stock(3), nullptr).CanExecute());
    // A null group puts the marker in the legend's own icon list, outside the groups.
    CktAddIconMarkerCommand single(m_document.get(), nullptr, CString(u"Four"), Stock(4), nullptr);
    RunAndCheckUndo(&single, [&] { EXPECT_EQ("4", IconTypes(Legend()->GetIconMarkers())); });

    // A custom picture becomes a custom icon marker.
    const std::vector<uint8_t> green = TestSupport::MakePng(3, 3, std::vector<uint32_t>(9, 0x00FF00FF), 72.0);
    std::unique_ptr<CktGraphicsImage> custom(CktGraphicsImage::CreateFromBytes(green.data(), green.size()));
    CktAddIconMarkerCommand customIcon(m_document.get(), IconGroup(0), CString(u"Green"), custom.get(), nullptr);
    RunAndCheckUndo(&customIcon, [&] { EXPECT_EQ("2,3,c", IconTypes(IconGroup(0)->GetIconMarkers())); });
    // Looks the marker up by its picture, so the custom icon must be found again from the same
    // image that it was made from.
    EXPECT_TRUE(CktMarkerUtilities::FindIconMarker(m_document.get(), custom.get(), nullptr, nullptr, nullptr));

    // A read-only group takes no icon.
    IconGroup(0)->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    EXPECT_FALSE(CktAddIconMarkerCommand(m_document.get(), IconGroup(0), CString(u"x"), Stock(7), nullptr).CanExecute());

    CktAddTextLabelMarkerGroupCommand labels(m_document.get(), CString());
    RunAndCheckUndo(&labels, [&] { EXPECT_EQ("New Text Label Group", Utf8(LabelGroup(0)->GetNameProperty()->m_name.GetValue())); });
    // Unlike an icon, a text label has no list outside the groups, so a null group is refused.
    EXPECT_FALSE(CktAddTextLabelMarkerCommand(m_document.get(), nullptr, CString(u"A")).CanExecute());
    CktAddTextLabelMarkerCommand label(m_document.get(), LabelGroup(0), CString(u"A"));
    RunAndCheckUndo(&label, [&] { EXPECT_EQ("A", MarkerNames(LabelGroup(0)->GetTextLabelMarkers())); });
    CktAddTextLabelMarkerGroupCommand other(m_document.get(), CString(u"Other"));
    RunAndCheckUndo(&other);
    // The label A is in the first group, and a second group may not have it too: label names are
    // unique across the groups.
    EXPECT_FALSE(CktAddTextLabelMarkerCommand(m_document.get(), LabelGroup(1), CString(u"A")).CanExecute());
}

TEST_F(MarkerLegendCommandsTest, SortingKeepsEqualValuesInTheirOrder)
{
    // A and a differ in case only and stand in this order, so they are equal to the sort and show
    // whether it is stable.
    for (const char16_t* name : {u"b", u"A", u"a", u"C"})
        Legend()->AddTaskResourceMarker(CString(name));
    Legend()->AddTaskPriorityMarker(CString(u"first five"), static_cast<EktTaskPriority>(5));
    Legend()->AddTaskPriorityMarker(CString(u"one"), static_cast<EktTaskPriority>(1));
    Legend()->AddTaskPriorityMarker(CString(u"second five"), static_cast<EktTaskPriority>(5));

    CktSortMarkerGroupCommand resources(m_document.get(), Legend()->GetTaskResourceMarkers());
    RunAndCheckUndo(&resources, [&] { EXPECT_EQ("A,a,b,C", MarkerNames(Legend()->GetTaskResourceMarkers())); });
    CktSortMarkerGroupCommand descending(m_document.get(), Legend()->GetTaskResourceMarkers());
    descending.SetAscending(false);
    // The equal names keep their order in a descending sort too: "A,a,b,C" becomes "C,b,A,a",
    // where turning the list round would give "C,b,a,A".
    RunAndCheckUndo(&descending, [&] { EXPECT_EQ("C,b,A,a", MarkerNames(Legend()->GetTaskResourceMarkers())); });
    CktSortMarkerGroupCommand priorities(m_document.get(), Legend()->GetTaskPriorityMarkers());
    // Two markers share priority 5. The names show that the one added first stays in front.
    RunAndCheckUndo(&priorities, [&] { EXPECT_EQ("1/one,5/first five,5/second five", Priorities()); });
    // A list in order records nothing.
    CktSortMarkerGroupCommand sorted(m_document.get(), Legend()->GetTaskPriorityMarkers());
    EXPECT_FALSE(Run(&sorted));
}

TEST_F(MarkerLegendCommandsTest, SortingAHugeListIsNotQuadratic)
{
    // The list is the point: no view follows the markers as they come.
    RemoveMapView();
    // The remainder gives 997 different names for 50000 markers, about 50 of each, so the sort
    // meets long runs of equal names. Work that grows with the square of the list would take some
    // 2.5 billion steps here.
    for (int index = 50000; index > 0; --index)
        Legend()->AddTaskResourceMarker(CString(("r" + std::to_string(index % 997)).c_str()));
    CktSortMarkerGroupCommand sort(m_document.get(), Legend()->GetTaskResourceMarkers());
    ASSERT_TRUE(Run(&sort));
    CktTaskResourceMarkerCollection* markers = Legend()->GetTaskResourceMarkers();
    EXPECT_EQ(50000u, markers->GetCount());
    // The first marker added is r150, as 50000 % 997 is 150; r0 comes to the head through the
    // sort.
    EXPECT_EQ("r0", Utf8(markers->GetHead()->GetNameProperty()->m_name.GetValue()));
}

// Counts the legend's objects coming and going, and the notices that its lists changed.
class LegendEventCount {
public:
    // The object hands out its own address as the context of the subscription, so it must stay
    // where it is until the destructor takes the subscription back.
    explicit LegendEventCount(CktDocument* document) : m_pDocument(document)
    {
        m_pDocument->GetEventPublisher()->Subscribe(this, &LegendEventCount::OnEvent, kEventAny);
    }
    // The pair of context and function is the one given to Subscribe. Without this call the
    // publisher would go on calling with the address of a dead object.
    ~LegendEventCount() { m_pDocument->GetEventPublisher()->Unsubscribe(this, &LegendEventCount::OnEvent); }
    // A copy would have an address that was never subscribed, and its destructor would try to
    // unsubscribe it.
    LegendEventCount(const LegendEventCount&) = delete;
    LegendEventCount& operator=(const LegendEventCount&) = delete;

    int m_comings = 0;
    int m_goings = 0;
    int m_listChanges = 0;

private:
    // A static function has no object of its own, so the context brings it back. The object's
    // place in the document is not looked at: additions and removals anywhere in it are counted,
    // so a test must not change other things while a counter lives.
    static void OnEvent(CktEvent* event, void* context)
    {
        auto* self = static_cast<LegendEventCount*>(context);
        self->m_comings += event->GetId() == kEventObjectAdded ? 1 : 0;
        self->m_goings += event->GetId() == kEventObjectRemoved ? 1 : 0;
        self->m_listChanges += event->GetId() == kEventMarkersSetGroupModified ? 1 : 0;
    }

    CktDocument* m_pDocument;
};

// A sort moves the markers themselves: none leaves or enters the legend, the undo entry keeps
// no delta (no copy of a marker), and each of run, undo and redo tells the views once.
TEST_F(MarkerLegendCommandsTest, SortingMovesTheMarkersInPlaceWithoutCopies)
{
    for (const char16_t* name : {u"c", u"a", u"D", u"b"})
        Legend()->AddTaskResourceMarker(CString(name));
    CktTaskResourceMarkerCollection* markers = Legend()->GetTaskResourceMarkers();
    // Pointers to two markers are kept from before the sort, a at index 1 and D at index 2, so
    // that the checks can compare identity and not just names.
    CktTaskResourceMarker* a = markers->GetAt(markers->FindIndex(1));
    CktTaskResourceMarker* d = markers->GetAt(markers->FindIndex(2));
    // Made after the markers were added, so that the counts start at zero with the sort.
    const LegendEventCount events(m_document.get());
    CktSortMarkerGroupCommand sort(m_document.get(), markers);
    RunAndCheckUndo(&sort, [&] {
        EXPECT_EQ("a,b,c,D", MarkerNames(markers));
        // The same object must stand at the head: a copy with the same name would pass the name
        // check above but fail here.
        EXPECT_EQ(a, markers->GetHead());
        EXPECT_EQ(d, markers->GetTail());
        // The entry holds one callback and no delta, so undo and redo must go through that
        // callback to put the markers back in order.
        CktDeltaCommand* entry = m_document->GetCommandProcessor()->GetUndoRecord();
        EXPECT_TRUE(entry->IsEmpty());
        EXPECT_EQ(1u, entry->GetCallbackCount());
    });
    EXPECT_EQ(a, markers->GetHead());
    EXPECT_EQ(0, events.m_comings + events.m_goings);
    // One notice each for the run, the undo and the redo makes three.
    EXPECT_EQ(3, events.m_listChanges);
}

// The undo entry finds its markers by id: later commands that take a sorted marker out and put a
// new one in, undone, leave copies in the list, and the sort is still taken back and made again
// to the byte.
TEST_F(MarkerLegendCommandsTest, ASortIsUndoneAndRedoneAcrossLaterCommands)
{
    for (const char16_t* name : {u"c", u"a", u"b"})
        Legend()->AddTaskResourceMarker(CString(name));
    CktTaskResourceMarkerCollection* markers = Legend()->GetTaskResourceMarkers();
    const std::string unsorted = Xml();
    CktSortMarkerGroupCommand sort(m_document.get(), markers);
    ASSERT_TRUE(Run(&sort));
    const std::string sorted = Xml();
    // Index 1 of "a,b,c" is b, a marker that the sort has placed, so the sort's undo later meets
    // the b that the undone removal has put back.
    CktRemoveMarkerCommand remove(m_document.get(), markers->GetAt(markers->FindIndex(1)));
    ASSERT_TRUE(Run(&remove));
    CktAddTaskResourceMarkerCommand add(m_document.get(), CString(u"0"));
    ASSERT_TRUE(Run(&add));
    // The new resource 0 stays at the end: adding a resource does not sort the list, as adding a
    // priority does.
    EXPECT_EQ("a,c,0", MarkerNames(markers));
    const std::string last = Xml();
    // The two steps take back the addition and then the removal. The map must now equal the sorted
    // one before the sort itself is undone.
    Undo();
    Undo();
    EXPECT_EQ("", Difference(sorted, Xml()));
    Undo();
    EXPECT_EQ("", Difference(unsorted, Xml()));
    EXPECT_EQ("c,a,b", MarkerNames(markers));
    Redo();
    EXPECT_EQ("", Difference(sorted, Xml()));
    // These two redo the removal and the addition on top of the sort that has been made again.
    Redo();
    Redo();
    EXPECT_EQ("", Difference(last, Xml()));
}

// The labels a topic shows follow the order of their group: a sort of the group changes what the
// topic reads and has the view lay out and redraw; undo gives the former text back.
TEST_F(MarkerLegendCommandsTest, SortingALabelGroupReordersWhatTopicsShow)
{
    CktTextLabelMarkersSet* phase = Legend()->AddTextLabelMarkersSet(CString(u"Phase"));
    for (const char16_t* name : {u"Plan", u"Build", u"Check"})
        phase->AddTextLabelMarker(CString(name));
    CktTopic* topic = Add(m_central, u"Labels");
    // The topic gets its labels as Check, Plan, Build, an order that differs from the group's both
    // before and after the sort, so the text read later can come only from the group.
    for (const char16_t* label : {u"Check", u"Plan", u"Build"})
        topic->GetTextLabelsProperty()->AddTextLabel(CString(label), false, 0);
    // Brings the view up to date first. The check below makes sure that nothing is pending, so the
    // flags seen after the sort come from the sort.
    m_controller->Layout();
    m_controller->Refresh(true, false);
    ASSERT_FALSE(m_controller->IsLayoutNeeded() || m_controller->IsRedrawPending());
    CktSortMarkerGroupCommand sort(m_document.get(), phase->GetTextLabelMarkers());
    {
        // Held, the view keeps what the sort asked of it.
        const CktMapViewController::LayoutHold hold(m_controller.get());
        ASSERT_TRUE(Run(&sort));
        EXPECT_EQ("Phase: Build, Check, Plan", Utf8(CktMarkerUtilities::GetTopicTextLabelsText(m_document.get(), topic)));
        EXPECT_TRUE(m_controller->IsLayoutNeeded());
        EXPECT_TRUE(m_controller->IsRedrawPending());
    }
    // The hold ended with the block above, so undo and redo run with the view working as usual.
    Undo();
    EXPECT_EQ("Phase: Plan, Build, Check", Utf8(CktMarkerUtilities::GetTopicTextLabelsText(m_document.get(), topic)));
    Redo();
    EXPECT_EQ("Phase: Build, Check, Plan", Utf8(CktMarkerUtilities::GetTopicTextLabelsText(m_document.get(), topic)));
}

TEST_F(MarkerLegendCommandsTest, ChangingValuesNamesAndOptions)
{
    Legend()->AddTaskPriorityMarker(CString(u"one"), static_cast<EktTaskPriority>(1));
    Legend()->AddTaskPriorityMarker(CString(u"two"), static_cast<EktTaskPriority>(2));
    Legend()->AddTextColorMarker(CString(u"red"), 0xFFFF0000);
    // The command starts with the marker's present value, so a caller can show it before setting
    // another.
    CktMarkerTaskPriorityCommand priority(m_document.get(), Legend()->GetTaskPriorityMarkers()->GetHead());
    EXPECT_EQ(1, static_cast<int>(priority.GetValue()));
    priority.SetValue(static_cast<EktTaskPriority>(7));
    // Priority 1 becomes 7 and the list is put in order again in the same step, so "one" moves
    // behind "two".
    RunAndCheckUndo(&priority, [&] { EXPECT_EQ("2/two,7/one", Priorities()); });
    CktMarkerTextColorCommand color(m_document.get(), Legend()->GetTextColorMarkers()->GetHead());
    color.SetValue(0xFF00FF00);
    RunAndCheckUndo(&color, [&] {
        EXPECT_TRUE(CktMarkerUtilities::FindTextColorMarker(m_document.get(), 0xFF00FF00, nullptr));
    });

    // Group names: a fixed list, an icon group (refused while read-only), a text-label group.
    CktMarkerGroupNameCommand list(m_document.get(), 3, CString(u"Urgency"));
    RunAndCheckUndo(&list, [&] { EXPECT_EQ("Urgency", Utf8(Legend()->GetTaskPriorityMarkersNameProperty()->m_name.GetValue())); });
    // An index that stands for no list is refused, where 3 above names the priority list.
    EXPECT_FALSE(CktMarkerGroupNameCommand(m_document.get(), 7, CString(u"x")).CanExecute());
    CktIconMarkersSet* icons = Legend()->AddIconMarkersSet(CString(u"Icons"));
    icons->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    EXPECT_FALSE(CktMarkerGroupNameCommand(m_document.get(), icons, CString(u"x")).CanExecute());

    // Options: the same flags record nothing; a read-only group may only lose its flag.
    CktIconMarkerGroupOptionsCommand same(m_document.get(), icons);
    EXPECT_TRUE(same.CanExecute());
    EXPECT_FALSE(Run(&same));
    CktIconMarkerGroupOptionsCommand exclusive(m_document.get(), icons);
    exclusive.SetMutuallyExclusive(true);
    EXPECT_FALSE(exclusive.CanExecute());
    // Clearing the read-only flag in the same command lets the exclusive flag change as well,
    // which was refused above while the group stayed read-only.
    CktIconMarkerGroupOptionsCommand writable(m_document.get(), icons);
    writable.SetReadOnly(false);
    writable.SetMutuallyExclusive(true);
    RunAndCheckUndo(&writable, [&] {
        EXPECT_TRUE(CktMarkerUtilities::IsMarkerGroupExclusive(IconGroup(0)));
        EXPECT_FALSE(CktMarkerUtilities::IsIconMarkersSetReadOnly(IconGroup(0)));
    });
}

TEST_F(MarkerLegendCommandsTest, AListNeverNamedIsNamedInOneUndoStep)
{
    // No marker has been added and no name set before this, so undo has to bring back the map as
    // it was before the list had a name of its own.
    CktMarkerGroupNameCommand list(m_document.get(), 3, CString(u"Urgency"));
    RunAndCheckUndo(&list, [&] { EXPECT_EQ("Urgency", Utf8(Legend()->GetTaskPriorityMarkersNameProperty()->m_name.GetValue())); });
}

TEST_F(MarkerLegendCommandsTest, RenamingALabelRenamesItOnTheTopicsInPlace)
{
    CktTextLabelMarkersSet* group = Legend()->AddTextLabelMarkersSet(CString(u"Group"));
    group->AddTextLabelMarker(CString(u"A"));
    CktTopic* plain = Add(m_central, u"Plain");
    CktTopic* hasB = Add(m_central, u"HasB");
    for (const char16_t* label : {u"X", u"A", u"Y"})
        plain->GetTextLabelsProperty()->AddTextLabel(CString(label), false, 0);
    for (const char16_t* label : {u"B", u"X", u"A"})
        hasB->GetTextLabelsProperty()->AddTextLabel(CString(label), false, 0);
    CktMarkerNameCommand rename(m_document.get(), group->GetTextLabelMarkers()->GetHead(), CString(u"B"));
    EXPECT_TRUE(rename.CanExecute());
    RunAndCheckUndo(&rename, [&] {
        // The new name takes the place of the old one: X, A, Y becomes X, B, Y.
        EXPECT_EQ("X,B,Y", Labels(plain));
        // This topic has B already, so A goes and B stays where it was: "B,X,A" becomes "B,X",
        // with no label twice.
        EXPECT_EQ("B,X", Labels(hasB));
        EXPECT_EQ("B", MarkerNames(LabelGroup(0)->GetTextLabelMarkers()));
    });
    // A name another label marker has is refused; a label without a marker is renamed by record.
    LabelGroup(0)->AddTextLabelMarker(CString(u"C"));
    EXPECT_FALSE(CktMarkerNameCommand(m_document.get(), LabelGroup(0)->GetTextLabelMarkers()->GetHead(), CString(u"C")).CanExecute());
    // The record stands for a label that topics show but the legend has no marker for. It lives in
    // this test and is not added to the legend, so the rename changes the topics alone.
    CktDynamicTextLabelMarker record(CString(u"Y"));
    CktMarkerNameCommand byRecord(m_document.get(), &record, CString(u"Z"));
    RunAndCheckUndo(&byRecord, [&] { EXPECT_EQ("X,B,Z", Labels(plain)); });
    // X has no marker, but B has one in the legend, so renaming X to B is refused just as it is
    // between two markers.
    CktDynamicTextLabelMarker clash(CString(u"X"));
    EXPECT_FALSE(CktMarkerNameCommand(m_document.get(), &clash, CString(u"B")).CanExecute());
}

TEST_F(MarkerLegendCommandsTest, CategoryAndResourceMarkersRenameTheirValueOnTheTopics)
{
    Legend()->AddTaskCategoryMarker(CString(u"Home"));
    Legend()->AddTaskCategoryMarker(CString(u"Work"));
    Legend()->AddTaskResourceMarker(CString(u"Robert"));
    CktTopic* topic = Add(m_central, u"Task");
    // Garden has no category marker, so it shows that the rename touches the matching entry and
    // leaves the others as written.
    topic->GetTaskProperty()->m_categories.SetValue(CString(u"Home; Garden"));
    topic->GetTaskProperty()->m_resources.SetValue(CString(u"Robert"));
    // Work is another category marker, so Home cannot take its name.
    CktMarkerNameCommand clash(m_document.get(), Legend()->GetTaskCategoryMarkers()->GetHead(), CString(u"Work"));
    EXPECT_FALSE(clash.CanExecute());
    CktMarkerNameCommand category(m_document.get(), Legend()->GetTaskCategoryMarkers()->GetHead(), CString(u"House"));
    ASSERT_TRUE(category.CanExecute());
    RunAndCheckUndo(&category, [&] {
        EXPECT_EQ("House,Work", MarkerNames(Legend()->GetTaskCategoryMarkers()));
        // One command changes the marker and the topic's text together, so a single undo takes
        // both back: "Home; Garden" becomes "House; Garden".
        EXPECT_EQ("House; Garden", Utf8(topic->GetTaskProperty()->m_categories.GetValue()));
    });
    CktMarkerNameCommand resource(m_document.get(), Legend()->GetTaskResourceMarkers()->GetHead(), CString(u"Bob"));
    RunAndCheckUndo(&resource, [&] { EXPECT_EQ("Bob", Resources(topic)); });
    // The same name changes nothing.
    CktMarkerNameCommand same(m_document.get(), Legend()->GetTaskResourceMarkers()->GetHead(), CString());
    EXPECT_FALSE(Run(&same));
}

TEST_F(MarkerLegendCommandsTest, RemovingAndMovingMarkersLeavesTheTopicsAlone)
{
    CktIconMarkersSet* from = Legend()->AddIconMarkersSet(CString(u"From"));
    for (int type : {3, 4, 5})
        from->AddStockIconMarker(CString(u"icon"), static_cast<EktIconType>(type));
    // The second group holds one icon already, so the move shows where an arriving marker goes:
    // behind it, giving "9,3".
    Legend()->AddIconMarkersSet(CString(u"To"))->AddStockIconMarker(CString(u"nine"), static_cast<EktIconType>(9));
    CktTopic* topic = Add(m_central, u"Icons");
    // The topic shows icon 4, which the move of icon 3 must leave alone and the new picture
    // further down must change.
    topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(4), false, 0);

    CktMoveIconMarkerCommand move(m_document.get(), IconGroup(1), IconGroup(0)->GetIconMarkers()->GetHead(), CString(u"Moved"));
    ASSERT_TRUE(move.CanExecute());
    RunAndCheckUndo(&move, [&] {
        EXPECT_EQ("4,5", IconTypes(IconGroup(0)->GetIconMarkers()));
        EXPECT_EQ("9,3", IconTypes(IconGroup(1)->GetIconMarkers()));
        EXPECT_EQ("nine,Moved", MarkerNames(IconGroup(1)->GetIconMarkers()));
    });
    EXPECT_TRUE(move.IsMarkerMade());

    // Replacing an icon marker's picture keeps its place; the topic that showed it shows the new one.
    CktModifyIconMarkerCommand modify(m_document.get(), IconGroup(0), IconGroup(0)->GetIconMarkers()->GetHead(), Stock(8), CString());
    RunAndCheckUndo(&modify, [&] {
        EXPECT_EQ("8,5", IconTypes(IconGroup(0)->GetIconMarkers()));
        // Icon 4 becomes 8 in the marker and on the topic within one undo step.
        EXPECT_EQ("8", Icons(topic));
    });

    // A null marker is refused by CanExecute and by Run alike, so a caller without a selected
    // marker changes nothing.
    CktRemoveMarkerCommand none(m_document.get(), nullptr);
    EXPECT_FALSE(none.CanExecute());
    EXPECT_FALSE(Run(&none));
    CktRemoveMarkerCommand remove(m_document.get(), IconGroup(0)->GetIconMarkers()->GetTail());
    RunAndCheckUndo(&remove, [&] { EXPECT_EQ("8", IconTypes(IconGroup(0)->GetIconMarkers())); });
    CktRemoveIconMarkerGroupCommand group(m_document.get(), IconGroup(0));
    RunAndCheckUndo(&group, [&] {
        EXPECT_EQ(1u, Legend()->GetIconMarkersSets()->GetCount());
        EXPECT_EQ("8", Icons(topic));  // the topic keeps its icon
    });
    // The group From has gone, so index 0 is now the group To. Read-only, it refuses both its own
    // removal and the removal of a marker in it.
    IconGroup(0)->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    EXPECT_FALSE(CktRemoveIconMarkerGroupCommand(m_document.get(), IconGroup(0)).CanExecute());
    EXPECT_FALSE(CktRemoveMarkerCommand(m_document.get(), IconGroup(0)->GetIconMarkers()->GetHead()).CanExecute());

    CktTextLabelMarkersSet* labels = Legend()->AddTextLabelMarkersSet(CString(u"Labels"));
    labels->AddTextLabelMarker(CString(u"A"));
    Legend()->AddTextLabelMarkersSet(CString(u"Target"));
    // Index 1 is the group Target and index 0 the group Labels. No new name is given, so the label
    // arrives as A.
    CktMoveTextLabelMarkerCommand label(m_document.get(), LabelGroup(1), LabelGroup(0)->GetTextLabelMarkers()->GetHead(), CString());
    RunAndCheckUndo(&label, [&] {
        EXPECT_EQ("", MarkerNames(LabelGroup(0)->GetTextLabelMarkers()));
        EXPECT_EQ("A", MarkerNames(LabelGroup(1)->GetTextLabelMarkers()));
    });
    // A label marker must stand in a group, so it cannot be moved to none.
    EXPECT_FALSE(CktMoveTextLabelMarkerCommand(m_document.get(), nullptr, LabelGroup(1)->GetTextLabelMarkers()->GetHead(), CString())
                     .CanExecute());
    // The group goes with the label in it, and the other label group is the one left.
    CktRemoveTextLabelMarkerGroupCommand removeLabels(m_document.get(), LabelGroup(1));
    RunAndCheckUndo(&removeLabels, [&] { EXPECT_EQ(1u, Legend()->GetTextLabelMarkersSets()->GetCount()); });
}

TEST_F(MarkerLegendCommandsTest, ExclusiveGroupsKeepOneIconOrLabelPerTopic)
{
    CktIconMarkersSet* flags = Legend()->AddIconMarkersSet(CString(u"Flags"));
    flags->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    // Icons 10 and 12 belong to the exclusive group and 11 does not, though the topic below shows
    // all three.
    flags->AddStockIconMarker(CString(u"a"), static_cast<EktIconType>(10));
    flags->AddStockIconMarker(CString(u"c"), static_cast<EktIconType>(12));
    CktTopic* topic = Add(m_central, u"Icons");
    for (int type : {10, 11, 12})
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(type), false, 0);
    // The icon passed is the one to keep. Of the topic's 10, 11 and 12 the command takes out 10,
    // the other member of the group, and leaves 11, which is no member.
    CktRemoveExclusiveIconsCommand icons(m_document.get(), topic, Stock(12));
    RunAndCheckUndo(&icons, [&] { EXPECT_EQ("11,12", Icons(topic)); });

    CktTextLabelMarkersSet* phase = Legend()->AddTextLabelMarkersSet(CString(u"Phase"));
    phase->AddTextLabelMarker(CString(u"Plan"));
    phase->AddTextLabelMarker(CString(u"Build"));
    for (const char16_t* label : {u"Plan", u"Loose", u"Build"})
        topic->GetTextLabelsProperty()->AddTextLabel(CString(label), false, 0);
    // The group is not exclusive yet, so there is nothing to take out and Run answers false. The
    // same command is made again below once the flag is set.
    CktRemoveExclusiveTextLabelsCommand notExclusive(m_document.get(), topic, CString(u"Build"));
    EXPECT_FALSE(Run(&notExclusive));
    phase->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    CktRemoveExclusiveTextLabelsCommand labels(m_document.get(), topic, CString(u"Build"));
    // Build is kept, Plan goes as the other member of the group, and Loose stays because the group
    // does not have it.
    RunAndCheckUndo(&labels, [&] { EXPECT_EQ("Loose,Build", Labels(topic)); });
}

TEST_F(MarkerLegendCommandsTest, InsertingALabelOfAnExclusiveGroupReplacesTheTopicsOtherLabelOfItInOneStep)
{
    CktTextLabelMarkersSet* phase = Legend()->AddTextLabelMarkersSet(CString(u"Phase"));
    phase->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    phase->AddTextLabelMarker(CString(u"Plan"));
    phase->AddTextLabelMarker(CString(u"Build"));
    CktTextLabelMarkersSet* loose = Legend()->AddTextLabelMarkersSet(CString(u"Other"));
    loose->AddTextLabelMarker(CString(u"Loose"));
    loose->AddTextLabelMarker(CString(u"Wide"));
    CktTopic* planned = Add(m_central, u"Planned");
    CktTopic* other = Add(m_central, u"Other");
    for (const char16_t* label : {u"Plan", u"Loose"})
        planned->GetTextLabelsProperty()->AddTextLabel(CString(label), false, 0);
    other->GetTextLabelsProperty()->AddTextLabel(CString(u"Loose"), false, 0);

    // On the selection, as the menus and the new-label dialog run it.
    Select({planned, other});
    // Without a topic argument the command works on the selected topics, so the selection must be
    // made before it runs.
    CktInsertTextLabelCommand build(m_document.get(), CString(u"Build"), CktInsertTextLabelCommand::kNoGroup);
    const size_t steps = UndoCount();
    RunAndCheckUndo(&build, [&] {
        // Two topics are changed, and on one of them a label is also taken out, yet the undo list
        // grows by one step.
        EXPECT_EQ(steps + 1, UndoCount());
        // Plan and Build share the exclusive group, so Plan goes and Build is added at the end;
        // Loose is in another group and stays.
        EXPECT_EQ("Loose,Build", Labels(planned));
        EXPECT_EQ("Loose,Build", Labels(other));
    });

    // A group that is not exclusive keeps every label; so does a caller that clears the flag.
    CktTopic* third = Add(m_central, u"Third");
    third->GetTextLabelsProperty()->AddTextLabel(CString(u"Loose"), false, 0);
    // This form names its topic, so the selection made above plays no part.
    CktInsertTextLabelCommand wide(m_document.get(), third, CString(u"Wide"), CktInsertTextLabelCommand::kNoGroup);
    ASSERT_TRUE(Run(&wide));
    EXPECT_EQ("Loose,Wide", Labels(third));
    CktInsertTextLabelCommand kept(m_document.get(), third, CString(u"Plan"), CktInsertTextLabelCommand::kNoGroup);
    kept.SetRemoveExclusive(false);
    ASSERT_TRUE(Run(&kept));
    EXPECT_EQ("Loose,Wide,Plan", Labels(third));
    // Left at its default, the command replaces: Plan goes and Build comes to the end, while Loose
    // and Wide stay, as their group is not exclusive.
    CktInsertTextLabelCommand replacing(m_document.get(), third, CString(u"Build"), CktInsertTextLabelCommand::kNoGroup);
    ASSERT_TRUE(Run(&replacing));
    EXPECT_EQ("Loose,Wide,Build", Labels(third));
}

TEST_F(MarkerLegendCommandsTest, TheDialogsResultChangesNameAndValueOrExplainsTheRefusal)
{
    Legend()->AddTaskPriorityMarker(CString(u"one"), static_cast<EktTaskPriority>(1));
    Legend()->AddTaskPriorityMarker(CString(u"two"), static_cast<EktTaskPriority>(2));
    // With no value set the command can run but changes nothing, like a dialog that is closed as
    // it was opened. The group argument is null because a priority marker is not in an icon group.
    CktModifyMapMarkerCommand nothing(m_document.get(), nullptr, Legend()->GetTaskPriorityMarkers()->GetHead());
    EXPECT_TRUE(nothing.CanExecute());
    EXPECT_FALSE(Run(&nothing));

    CktModifyMapMarkerCommand clash(m_document.get(), nullptr, Legend()->GetTaskPriorityMarkers()->GetHead());
    // Priority 2 belongs to the other marker, so the command refuses and gives a text that can be
    // shown to the user.
    clash.SetPriority(static_cast<EktTaskPriority>(2));
    EXPECT_FALSE(clash.CanExecute());
    EXPECT_EQ("A marker of this priority exists already.", Utf8(clash.GetErrorText()));

    CktModifyMapMarkerCommand change(m_document.get(), nullptr, Legend()->GetTaskPriorityMarkers()->GetHead());
    change.SetPriority(static_cast<EktTaskPriority>(9));
    change.SetName(CString(u"nine"));
    // The new value, the new name and the sort that follows share one step: "1/one,2/two" becomes
    // "2/two,9/nine".
    RunAndCheckUndo(&change, [&] { EXPECT_EQ("2/two,9/nine", Priorities()); });
    // Markers put into the legend directly leave no undo step, and neither do the two commands
    // above, so the change is the first entry.
    EXPECT_EQ(1u, UndoCount());

    CktIconMarkersSet* icons = Legend()->AddIconMarkersSet(CString(u"Icons"));
    icons->AddStockIconMarker(CString(u"three"), static_cast<EktIconType>(3));
    icons->AddStockIconMarker(CString(u"four"), static_cast<EktIconType>(4));
    CktModifyMapMarkerCommand picture(m_document.get(), icons, icons->GetIconMarkers()->GetHead());
    // Icon 4 is the group's other marker, so it cannot become the picture of the first one as
    // well.
    picture.SetPicture(Stock(4));
    EXPECT_FALSE(picture.CanExecute());
    EXPECT_EQ("This icon is a marker already.", Utf8(picture.GetErrorText()));
    CktModifyMapMarkerCommand newPicture(m_document.get(), icons, icons->GetIconMarkers()->GetHead());
    newPicture.SetPicture(Stock(6));
    RunAndCheckUndo(&newPicture, [&] { EXPECT_EQ("6,4", IconTypes(IconGroup(0)->GetIconMarkers())); });
}

// A new picture for an icon marker changes it where it is used: every topic that shows the old
// icon, at any depth, shows the new one in its place, in the one undo step of the dialog's command.
TEST_F(MarkerLegendCommandsTest, ANewPictureForAnIconMarkerReplacesItsIconOnTheTopicsInOneUndoStep)
{
    CktIconMarkersSet* flags = Legend()->AddIconMarkersSet(CString(u"Flags"));
    flags->AddStockIconMarker(CString(u"four"), static_cast<EktIconType>(4));
    flags->AddStockIconMarker(CString(u"five"), static_cast<EktIconType>(5));
    CktTopic* only = Add(m_central, u"Only");
    CktTopic* middle = Add(m_central, u"Middle");
    CktTopic* deep = Add(middle, u"Deep");
    CktTopic* other = Add(m_central, u"Other");
    CktTopic* both = Add(m_central, u"Both");
    // Icon 4 is shown alone, between two others, one level deeper and beside icon 8, its later
    // replacement. One topic shows 5 and must stay as it is.
    const std::pair<CktTopic*, std::vector<int>> shown[] = {{only, {4}}, {middle, {2, 4, 7}}, {deep, {4}}, {other, {5}}, {both, {4, 8}}};
    for (const auto& [topic, types] : shown)
        for (int type : types)
            topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(type), false, 0);

    // The head is the marker of icon 4, and the tail, icon 5, is changed further down.
    CktModifyMapMarkerCommand stock(m_document.get(), flags, flags->GetIconMarkers()->GetHead());
    stock.SetPicture(Stock(8));
    RunAndCheckUndo(&stock, [&] {
        EXPECT_EQ("8,5", IconTypes(IconGroup(0)->GetIconMarkers()));
        EXPECT_EQ("8", Icons(only));
        // The new icon takes the place of the old one between 2 and 7 and is not added at the end.
        EXPECT_EQ("2,8,7", Icons(middle));
        EXPECT_EQ("8", Icons(deep));
        EXPECT_EQ("5", Icons(other));
        // The topic showed 4 and 8, and with 4 turned into 8 the icon would stand there twice, so
        // one of them goes.
        EXPECT_EQ("8", Icons(both));  // shown once
    });
    EXPECT_EQ(1u, UndoCount());

    // A picture of the user's own becomes a custom icon on the topics.
    const std::vector<uint8_t> green = TestSupport::MakePng(3, 3, std::vector<uint32_t>(9, 0x00FF00FF), 72.0);
    std::unique_ptr<CktGraphicsImage> custom(CktGraphicsImage::CreateFromBytes(green.data(), green.size()));
    // The tail is the marker of icon 5, so this change must reach the topic that the first one
    // left alone.
    CktModifyMapMarkerCommand own(m_document.get(), IconGroup(0), IconGroup(0)->GetIconMarkers()->GetTail());
    own.SetPicture(custom.get());
    RunAndCheckUndo(&own, [&] {
        EXPECT_EQ("8,c", IconTypes(IconGroup(0)->GetIconMarkers()));
        CktIconsProperty* icons = other->FindIconsProperty();
        // If the icons are gone, the ASSERT leaves this function before the pointer is used.
        ASSERT_NE(nullptr, icons);
        EXPECT_EQ(1u, icons->GetIconsCount());
        // The topic's icon is recognised by the signature worked out from the picture, so the
        // topic must show this picture and not just some custom icon.
        EXPECT_TRUE(icons->HasCustomIcon(CktMarkerUtilities::SignatureOf(custom.get())));
        // The topics that took icon 8 from the first command must not change with the second.
        EXPECT_EQ("2,8,7", Icons(middle));
    });
    EXPECT_EQ(2u, UndoCount());
}

}  // namespace ThoughtLoomTest
