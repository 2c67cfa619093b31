// Markers put on topics and taken off them, and the icon commands on topics.
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktColorProperty.h"
#include "CktDocument.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktFillColorMarker.h"
#include "CktGraphicsImage.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktInsertIconCommand.h"
#include "CktInsertLegendCommand.h"
#include "CktInsertStockIconCommand.h"
#include "CktMap.h"
#include "CktMapMarkerCommand.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktRemoveIconCommand.h"
#include "CktStockIconMarker.h"
#include "CktStockImages.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktFont.h"
#include "CktTextColorMarker.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "TestImages.h"

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

// Adds readers that turn a topic's task data into short strings, so that one assertion can cover a
// whole selection. They go through FindTaskProperty and treat a null property like an unset value:
// a topic that never had task data and one whose value was cleared read the same.
class MapMarkerCommandTest : public CommandTestFixture {
protected:
    CktMarkersSetGroupProperty* Legend() { return m_document->GetMap()->GetMarkersSetGroupProperty(); }
    // An unset list reads (none), which keeps it apart from a list that is set but empty.
    static std::string Resources(CktTopic* topic)
    {
        CktTaskProperty* task = topic->FindTaskProperty();
        return task == nullptr || task->m_resources.IsNull() ? "(none)" : Utf8(task->m_resources.GetValue());
    }
    // Gives the priority as its number and "-" when it is unset. Tests join several results with
    // commas, as in "1,4,-".
    static std::string Priority(CktTopic* topic)
    {
        CktTaskProperty* task = topic->FindTaskProperty();
        return task == nullptr || task->m_taskPriority.IsNull() ? "-" : std::to_string(task->m_taskPriority.GetValue());
    }
};

TEST_F(MapMarkerCommandTest, AssigningAndRemovingAResource)
{
    CktTaskResourceMarker* bob = Legend()->AddTaskResourceMarker(CString(u"Bob"));
    CktTopic* ann = Add(m_central, u"Ann");
    CktTopic* bare = Add(m_central, u"Bare");
    CktTopic* has = Add(m_central, u"Has");
    ann->GetTaskProperty()->m_resources.SetValue(CString(u"Ann"));
    has->GetTaskProperty()->m_resources.SetValue(CString(u"Bob"));
    // The selection covers three starting states: another resource, no resource, and Bob already
    // there.
    Select({ann, bare, has});
    CktMapMarkerCommand assign(m_document.get(), bob);
    // Mixed, because Has carries Bob while Ann and Bare do not.
    EXPECT_TRUE(assign.IsMixed());
    ASSERT_TRUE(assign.CanExecute());
    RunAndCheckUndo(&assign, [&] {
        // Bob is appended to an existing list after a comma and a space; the topic that already
        // has him does not get him twice.
        EXPECT_EQ("Ann, Bob", Resources(ann));
        EXPECT_EQ("Bob", Resources(bare));
        EXPECT_EQ("Bob", Resources(has));
    });
    Select({ann, bare, has});
    CktMapMarkerCommand again(m_document.get(), bob);
    EXPECT_FALSE(again.CanExecute());  // every topic carries it
    CktMapMarkerCommand remove(m_document.get(), bob);
    // Without this call the command assigns, so a removal must set the mode before CanExecute is
    // asked.
    remove.SetMode(CktMapMarkerCommand::kRemove);
    ASSERT_TRUE(remove.CanExecute());
    RunAndCheckUndo(&remove, [&] {
        // Taking Bob out of "Ann, Bob" takes the separator with him.
        EXPECT_EQ("Ann", Resources(ann));
        EXPECT_EQ("(none)", Resources(bare));  // an emptied list is cleared
    });
}

TEST_F(MapMarkerCommandTest, RemovingAMarkerChangesOnlyTheTopicsThatCarryIt)
{
    CktTaskPriorityMarker* one = Legend()->AddTaskPriorityMarker(CString(u"One"), static_cast<EktTaskPriority>(1));
    CktTextColorMarker* red = Legend()->AddTextColorMarker(CString(u"Red"), 0xFFFF0000);
    CktTopic* first = Add(m_central, u"First");
    CktTopic* other = Add(m_central, u"Other");
    CktTopic* none = Add(m_central, u"None");
    first->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(1));
    other->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(4));
    Select({first, other, none});
    CktMapMarkerCommand assign(m_document.get(), one);
    // Assigning overwrites: the 4 on the second topic becomes 1, and the topic without a priority
    // gets one.
    RunAndCheckUndo(&assign, [&] { EXPECT_EQ("1,1,1", Priority(first) + "," + Priority(other) + "," + Priority(none)); });

    // RunAndCheckUndo leaves the assignment in place, so it is undone to get back to 1, 4 and
    // none. With 1 on all three topics the removal below could not show that it passes over
    // another value.
    Undo();
    Select({first, other, none});
    CktMapMarkerCommand remove(m_document.get(), one);
    remove.SetMode(CktMapMarkerCommand::kRemove);
    // The removal goes by value: 1 matches the marker and is cleared, 4 does not match and stays,
    // and the topic without a priority is left as it was.
    RunAndCheckUndo(&remove, [&] { EXPECT_EQ("-,4,-", Priority(first) + "," + Priority(other) + "," + Priority(none)); });

    // A text colour that is not the removed one stays.
    Select({first, other});
    CktMapMarkerCommand paint(m_document.get(), red);
    ASSERT_TRUE(Run(&paint));
    // This command is given its topic directly, so only Other turns blue, after the marker has
    // painted both red.
    CktTextCommand blue(m_document.get(), other);
    blue.SetFontColor(0xFF0000FF);
    ASSERT_TRUE(Run(&blue));
    Select({first, other});
    CktMapMarkerCommand unpaint(m_document.get(), red);
    unpaint.SetMode(CktMapMarkerCommand::kRemove);
    RunAndCheckUndo(&unpaint, [&] {
        // Removing the marker resets the colour to its default instead of writing some explicit
        // colour.
        EXPECT_TRUE(first->GetTextProperty()->GetFont()->m_color.IsDefault());
        EXPECT_EQ(0xFF0000FFu, other->GetTextProperty()->GetFont()->m_color.Get());
    });
}

TEST_F(MapMarkerCommandTest, RecordsOfValuesUsedOnTopicsAreAssignedLikeLegendMarkers)
{
    CktTopic* topic = Add(m_central, u"Topic");
    Select({topic});
    // A marker made from the bare value 3, although the legend holds no priority marker in this
    // test. It is declared before the command that is given its address, so it outlives that
    // command.
    CktDynamicTaskPriorityMarker priority(static_cast<EktTaskPriority>(3));
    CktMapMarkerCommand assign(m_document.get(), &priority);
    RunAndCheckUndo(&assign, [&] { EXPECT_EQ("3", Priority(topic)); });

    CktTextLabelMarkersSet* phase = Legend()->AddTextLabelMarkersSet(CString(u"Phase"));
    phase->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    phase->AddTextLabelMarker(CString(u"Plan"));
    phase->AddTextLabelMarker(CString(u"Build"));
    topic->GetTextLabelsProperty()->AddTextLabel(CString(u"Plan"), false, 0);
    Select({topic});
    // Carries nothing but the text. That Build excludes Plan is known only to the legend's Phase
    // set, so the expected result needs the text to be matched against the sets there.
    CktDynamicTextLabelMarker build(CString(u"Build"));
    CktMapMarkerCommand label(m_document.get(), &build);
    RunAndCheckUndo(&label, [&] { EXPECT_EQ("Build", Labels(topic)); });  // the exclusive neighbour goes
}

TEST_F(MapMarkerCommandTest, AssigningAnExclusiveIconReplacesItsNeighbourAndRemovingFindsItByPicture)
{
    CktIconMarkersSet* flags = Legend()->AddIconMarkersSet(CString(u"Flags"));
    flags->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    flags->AddStockIconMarker(CString(u"ten"), static_cast<EktIconType>(10));
    CktStockIconMarker* eleven = flags->AddStockIconMarker(CString(u"eleven"), static_cast<EktIconType>(11));
    CktTopic* topic = Add(m_central, u"Icons");
    // Type 3 belongs to no legend set, while type 10 is the neighbour of type 11 in the exclusive
    // set.
    topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(3), false, 0);
    topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(10), false, 0);
    Select({topic});
    CktMapMarkerCommand assign(m_document.get(), eleven);
    // From "3,10" only the 10 gives way to 11; exclusiveness does not reach icons outside the set.
    RunAndCheckUndo(&assign, [&] { EXPECT_EQ("3,11", Icons(topic)); });
    Select({topic});
    // The topic stores icon types and no link to the marker, so the removal has to look for an
    // icon of type 11 on it.
    CktMapMarkerCommand remove(m_document.get(), eleven);
    remove.SetMode(CktMapMarkerCommand::kRemove);
    RunAndCheckUndo(&remove, [&] { EXPECT_EQ("3", Icons(topic)); });
}

TEST_F(MapMarkerCommandTest, TheCommandWorksOnlyInMapDocumentsWithATopic)
{
    CktTaskPriorityMarker* one = Legend()->AddTaskPriorityMarker(CString(u"One"), static_cast<EktTaskPriority>(1));
    Select({});
    // The marker is a proper one, so it is the empty selection that keeps the command from
    // running.
    EXPECT_FALSE(CktMapMarkerCommand(m_document.get(), one).CanExecute());
    CktMapMarkerCommand noMarker(m_document.get(), static_cast<CktMarker*>(nullptr));
    EXPECT_FALSE(noMarker.CanExecute());
    CktMapMarkerCommand badMode(m_document.get(), one);
    badMode.SetMode(7);
    EXPECT_FALSE(badMode.CanExecute());
}

TEST_F(MapMarkerCommandTest, StockIconsGoInTypeOrderAheadOfCustomIcons)
{
    const std::vector<uint8_t> green = TestSupport::MakePng(3, 3, std::vector<uint32_t>(9, 0x00FF00FF), 72.0);
    std::unique_ptr<CktGraphicsImage> custom(CktGraphicsImage::CreateFromBytes(green.data(), green.size()));
    // Every case starts from icons 2, 9 and a custom one, which Icons writes as 0. Index -1 lets
    // the command find the place by type: 5 goes between 2 and 9, at index 1. Any other index here
    // is taken literally, even against the type order: 3 puts the icon behind the custom one and 0
    // puts it first.
    const struct {
        int index;
        const char* expected;
        int finalIndex;
    } cases[] = {{-1, "2,5,9,0", 1}, {3, "2,9,0,5", 3}, {0, "5,2,9,0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case gets its own topic, because the inserted icons stay on it.
        CktTopic* topic = Add(m_central, u"Icons");
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(2), false, 0);
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(9), false, 0);
        CktInsertIconCommand insertCustom(m_document.get(), topic, custom.get(), -1);
        ASSERT_TRUE(Run(&insertCustom));
        CktInsertStockIconCommand insert(m_document.get(), topic, static_cast<EktIconType>(5), c.index);
        ASSERT_TRUE(insert.CanExecute());
        RunAndCheckUndo(&insert, [&] { EXPECT_EQ(c.expected, Icons(topic)); });
        // Read after the run, when the index tells where the icon went: a requested -1 has become
        // 1.
        EXPECT_EQ(c.finalIndex, insert.GetIndex());
        // A topic takes a stock icon type once, so a second 5 is refused.
        CktInsertStockIconCommand twice(m_document.get(), topic, static_cast<EktIconType>(5), -1);
        EXPECT_FALSE(twice.CanExecute());
    }
}

TEST_F(MapMarkerCommandTest, RemovingAnIconNeedsAnIndexTheTopicHas)
{
    CktTopic* topic = Add(m_central, u"Icons");
    topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(2), false, 0);
    topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(9), false, 0);
    // With two icons the valid indexes are 0 and 1; -1 and 2 are the nearest ones on either side.
    EXPECT_FALSE(CktRemoveIconCommand(m_document.get(), topic, -1).CanExecute());
    EXPECT_FALSE(CktRemoveIconCommand(m_document.get(), topic, 2).CanExecute());
    EXPECT_FALSE(CktRemoveIconCommand(m_document.get(), nullptr, 0).CanExecute());
    CktRemoveIconCommand remove(m_document.get(), topic, 0);
    RunAndCheckUndo(&remove, [&] { EXPECT_EQ("9", Icons(topic)); });
}

TEST_F(MapMarkerCommandTest, TheLegendTopicShowsEachListWithTopicsCarryingTheMarkers)
{
    CktTopic* under = Add(m_central, u"Under");
    Select({under});
    // The legend has no markers yet. The command can still run and inserts a Legend topic with
    // nothing below it.
    CktInsertLegendCommand empty(m_document.get());
    empty.SetIncludeAll(true);
    ASSERT_TRUE(empty.CanExecute());
    RunAndCheckUndo(&empty, [&] { EXPECT_EQ("Under(Legend)", Tree(under)); });
    // Takes the bare legend away again, so that the next one is the only child of Under.
    Undo();

    Legend()->AddTaskPriorityMarker(CString(u"High"), static_cast<EktTaskPriority>(1));
    Legend()->AddTaskPriorityMarker(CString(u"Low"), static_cast<EktTaskPriority>(5));
    // Gives the fill colour list a name of its own; the priorities are not renamed and appear
    // under "Task Priorities".
    Legend()->GetFillColorMarkersNameProperty()->m_name.SetValue(CString(u"Fills"));
    Legend()->AddFillColorMarker(CString(u"Yellow"), 0xFFFFFF00);
    // A set without a name gives a list topic without text, which is why the tree below has
    // "(Plan)" with nothing in front of the bracket.
    Legend()->AddTextLabelMarkersSet(CString())->AddTextLabelMarker(CString(u"Plan"));
    Select({under});
    CktInsertLegendCommand all(m_document.get());
    all.SetIncludeAll(true);
    RunAndCheckUndo(&all, [&] {
        EXPECT_EQ("Under(Legend(Task Priorities(High,Low),Fills(Yellow),(Plan)))", Tree(under));
    });
    Undo();

    // Only what topics use: priority 5 on a topic, nothing else.
    Add(m_central, u"Task")->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(5));
    Select({under});
    CktInsertLegendCommand used(m_document.get());
    used.SetIncludeAll(false);
    RunAndCheckUndo(&used, [&] {
        // Low has priority 5 and is in use. High is left out of its list, and the fill colours and
        // labels lose their whole lists, headings included, because no topic carries any of their
        // markers.
        EXPECT_EQ("Under(Legend(Task Priorities(Low)))", Tree(under));
    });
}

}  // namespace ThoughtLoomTest
