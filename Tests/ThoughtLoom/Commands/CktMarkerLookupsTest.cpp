// The marker records and lookups: separated-string lists, completion steps, legend lookups,
// group and topic tests, the collection walk, default names and the text of a topic's labels.
#include "CommandTestFixture.h"

#include "CRuntimeClass.h"
#include "CString.h"
#include "CktAppDataModelUtilities.h"
#include "CktColorProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicIconMarkerGroup.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkerValueMaps.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktSeparatedStringList.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"
#include "CktStockIconMarker.h"
#include "CktStockImages.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskProperty.h"
#include "CktTextColorMarker.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktVisibilityStyleProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

namespace {

// Lets the tests below keep icon types as plain integers in their tables and turn them into
// pictures only where a lookup needs one.
CktGraphicsImage* StockPicture(int type)
{
    return CktStockImages::GetIconTypeImage(static_cast<EktIconType>(type));
}

// Puts "|" between names, a character the parse table does not use, so "a|b" shows two names and
// cannot be mistaken for one. No names give an empty string.
std::string Join(const std::vector<CString>& names)
{
    std::string text;
    for (const CString& name : names)
        text += (text.empty() ? "" : "|") + Utf8(name);
    return text;
}

}  // namespace

// Adds short cuts to the fixture: Legend for the marker lists of the map, and Task for setting
// several task values of a topic in one call while leaving the others alone.
class MarkerLookupsTest : public CommandTestFixture {
protected:
    CktMarkersSetGroupProperty* Legend() { return m_document->GetMap()->GetMarkersSetGroupProperty(); }
    // A null pointer means that the resources stay as they are, which an empty CString could not
    // express, since setting an empty text is a change too. The flag carries that difference to
    // the overload below.
    static void Task(CktTopic* topic, int priority, int percentage, const char16_t* resources)
    {
        Task(topic, priority, percentage, resources != nullptr ? CString(resources) : CString(), resources != nullptr);
    }
    // Values outside the valid range mean "leave it": Task(deep, 5, -1, ...) sets priority 5 and
    // the resources but no percentage.
    static void Task(CktTopic* topic, int priority, int percentage, const CString& resources, bool setResources = true)
    {
        CktTaskProperty* task = topic->GetTaskProperty();
        if (priority != 0)
            task->m_taskPriority.SetValue(static_cast<EktTaskPriority>(priority));
        // Tested against zero inclusive, unlike the priority, because 0 percent is a real value
        // that a topic can carry.
        if (percentage >= 0)
            task->m_taskPercentage.SetValue(static_cast<uint8_t>(percentage));
        if (setResources)
            task->m_resources.SetValue(resources);
    }
};

// Each row gives a text, whether names must be unique, the names found and the text written back.
// Every name keeps the separator that followed it, so "a; b, c" returns unchanged, while the empty
// entry in "a;;b" disappears and leaves "a; b".
TEST(SeparatedStringListTest, ParsesEditsAndWritesBackTheNamesWithTheirSeparators)
{
    const struct {
        const char16_t* text;
        bool unique;
        const char* names;
        const char* written;
    } parses[] = {
        {u"a;;b", false, "a|b", "a; b"},
        {u" ; ,\n  ", false, "", ""},
        {u"a, a", false, "a|a", "a, a"},
        {u"a, a", true, "a", "a,"},
        {u"a; b, c", false, "a|b|c", "a; b, c"},
        {u"  Ann Lee  \nBob", false, "Ann Lee|Bob", "Ann Lee\n Bob"},
        {u"", false, "", ""},
    };
    for (const auto& c : parses) {
        SCOPED_TRACE(Utf8(CString(c.text)));
        // In the unique case "a, a" the second name is dropped but the first keeps its comma,
        // hence "a,". Blanks are trimmed only at the ends of a name, so "Ann Lee" keeps the one
        // inside, and a space is written after the newline that separates it from Bob.
        CktSeparatedStringList list(CString(c.text), c.unique);
        std::vector<CString> names;
        list.GetStrings(names);
        EXPECT_EQ(c.names, Join(names));
        EXPECT_EQ(c.written, Utf8(list.GetText()));
    }

    // From here one list is edited step by step, and each expectation builds on the result of the
    // one before.
    CktSeparatedStringList list(CString(u"a; b"), false);
    EXPECT_FALSE(list.Contains(CString()));
    EXPECT_TRUE(list.Remove(CString(u"b")));
    EXPECT_EQ("a", Utf8(list.GetText()));  // the new last name loses its separator
    EXPECT_FALSE(list.Remove(CString(u"b")));
    // With 0 as the second argument the new name is joined by a comma, although the list was first
    // read with a semicolon.
    EXPECT_TRUE(list.Add(CString(u"c"), 0));
    EXPECT_EQ("a, c", Utf8(list.GetText()));
    // An empty name is refused, in line with the parser, which does not produce one either.
    EXPECT_FALSE(list.Add(CString(), 0));
    EXPECT_TRUE(list.Rename(CString(u"a"), CString(u"z")));
    EXPECT_EQ("z, c", Utf8(list.GetText()));
    EXPECT_FALSE(list.Rename(CString(u"missing"), CString(u"y")));

    CktSeparatedStringList unique(CString(u"a, b"), true);
    EXPECT_FALSE(unique.Add(CString(u"a"), 0));
    // The false result does not mean that nothing happened: "a" is gone afterwards, because
    // renaming it would have put "b" in the list twice.
    EXPECT_FALSE(unique.Rename(CString(u"a"), CString(u"b")));  // both there: the old one goes
    EXPECT_EQ("b", Utf8(unique.GetText()));
}

// 200000 entries hold only 1000 different names, n0 to n999, each seen 200 times. A search along
// the names found so far would make up to 1000 comparisons per entry, which the size of the input
// turns into a noticeable wait.
TEST(SeparatedStringListTest, ParsesAHugeUniqueListInLinearTime)
{
    CString text;
    // Every entry ends in a semicolon, the last one too, so the count also shows that a trailing
    // separator adds no empty name.
    for (int index = 0; index < 200000; ++index)
        text += CString(("n" + std::to_string(index % 1000) + ";").c_str());
    CktSeparatedStringList list(text, true);
    EXPECT_EQ(1000u, list.GetCount());
}

// The table takes both edges of each band, where an off-by-one would show: 15 is still step 1 and
// 16 is step 2. 0 and 100 have steps to themselves, and values above 100 fall back to step 0.
TEST(MarkerStepsTest, PercentagesMapToStepsAndBack)
{
    const struct {
        int percent;
        int step;
    } steps[] = {{0, 0},  {1, 1},  {15, 1}, {16, 2}, {30, 2}, {31, 3}, {44, 3}, {45, 4},  {55, 4},
                 {56, 5}, {69, 5}, {70, 6}, {84, 6}, {85, 7}, {99, 7}, {100, 8}, {101, 0}, {255, 0}};
    for (const auto& c : steps)
        EXPECT_EQ(c.step, CktAppDataModelUtilities::PercentToTaskPercentage(static_cast<uint8_t>(c.percent))) << c.percent;
    // One percentage stands for each step and lies inside that step's band: step 2 gives 25,
    // within 16 to 30. A step therefore survives the way there and back, but a percentage need
    // not: 12 becomes step 1 and returns as 10.
    const int back[] = {0, 10, 25, 35, 50, 65, 75, 90, 100};
    for (int step = 0; step <= 8; ++step)
        EXPECT_EQ(back[step], CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(step))) << step;
}

TEST(MarkerRecordsTest, RecordsAndGroupTagsAreRegisteredAndTellTheirKind)
{
    // The lookup goes by a string, so a class that is not registered under exactly this name gives
    // null.
    for (const char* name : {"CktDynamicMarker", "CktDynamicTextColorMarker", "CktDynamicIconMarker", "CktDynamicTextLabelMarker",
                             "CktStaticMarkerGroup", "CktStaticTaskCategoryMarkerGroup", "CktDynamicIconMarkerGroup",
                             "CktDynamicTextLabelMarkerGroup"})
        EXPECT_NE(nullptr, CRuntimeClass::FromName(CString(name))) << name;
    CktStaticTaskPriorityMarkerGroup priorities;
    CktDynamicIconMarkerGroup icons;
    // The two kinds are told apart by their base class at run time: a priority group derives from
    // CktStaticMarkerGroup and a dynamic icon group does not.
    EXPECT_TRUE(priorities.IsKindOf(CktStaticMarkerGroup::GetThisClass()));
    EXPECT_FALSE(icons.IsKindOf(CktStaticMarkerGroup::GetThisClass()));
}

// Fills one legend with every kind of marker and asks for values that are there, values that are
// not, and values that occur twice. The name argument is optional, and null is passed where only
// the answer matters.
TEST_F(MarkerLookupsTest, LegendLookupsFindTheFirstMarkerOfAValue)
{
    CktMarkersSetGroupProperty* legend = Legend();
    legend->AddTextColorMarker(CString(u"Red"), 0xFFFF0000);
    // Same colour as the marker before it, so the name returned shows which of the two was found.
    legend->AddTextColorMarker(CString(u"Red again"), 0xFFFF0000);
    legend->AddFillColorMarker(CString(u"Blue"), 0xFF0000FF);
    legend->AddTaskPriorityMarker(CString(u"Urgent"), static_cast<EktTaskPriority>(1));
    legend->AddTaskPercentageMarker(CString(u"Started"), 12);
    legend->AddTaskResourceMarker(CString(u"Ann"));
    legend->AddTaskCategoryMarker(CString(u"Work"));
    CktTextLabelMarkersSet* first = legend->AddTextLabelMarkersSet(CString(u"First"));
    CktTextLabelMarkersSet* second = legend->AddTextLabelMarkersSet(CString(u"Second"));
    first->AddTextLabelMarker(CString(u"Shared"));
    second->AddTextLabelMarker(CString(u"Shared"));

    CString name;
    EXPECT_TRUE(CktMarkerUtilities::FindTextColorMarker(m_document.get(), 0xFFFF0000, &name));
    EXPECT_EQ("Red", Utf8(name));
    // Blue is in the legend, but as a fill colour. The lookups for text and fill must not answer
    // for each other.
    EXPECT_FALSE(CktMarkerUtilities::FindTextColorMarker(m_document.get(), 0xFF0000FF, nullptr));
    EXPECT_TRUE(CktMarkerUtilities::FindFillColorMarker(m_document.get(), 0xFF0000FF, nullptr));
    EXPECT_TRUE(CktMarkerUtilities::FindTaskPriorityMarker(m_document.get(), static_cast<EktTaskPriority>(1), nullptr));
    EXPECT_FALSE(CktMarkerUtilities::FindTaskPriorityMarker(m_document.get(), static_cast<EktTaskPriority>(2), nullptr));
    // By step: 15 and 12 are both step 1.
    EXPECT_TRUE(CktMarkerUtilities::FindTaskPercentageMarker(m_document.get(), CktAppDataModelUtilities::PercentToTaskPercentage(15), &name));
    EXPECT_EQ("Started", Utf8(name));
    // The argument is a step and not a percentage: the marker of 12 percent is step 1, so step 2
    // finds nothing.
    EXPECT_FALSE(CktMarkerUtilities::FindTaskPercentageMarker(m_document.get(), 2, nullptr));
    EXPECT_TRUE(CktMarkerUtilities::FindTaskResourceMarker(m_document.get(), CString(u"Ann"), nullptr));
    // Resource names are compared with case, as are the text labels below.
    EXPECT_FALSE(CktMarkerUtilities::FindTaskResourceMarker(m_document.get(), CString(u"ann"), nullptr));
    EXPECT_TRUE(CktMarkerUtilities::FindTaskCategoryMarker(m_document.get(), CString(u"Work"), nullptr));
    EXPECT_TRUE(CktMarkerUtilities::IsTextLabelMarker(m_document.get(), CString(u"Shared")));
    // Differs from the label in the legend only by its first letter, which is enough for no match.
    EXPECT_FALSE(CktMarkerUtilities::IsTextLabelMarker(m_document.get(), CString(u"shared")));
    // The first group that holds the name.
    EXPECT_EQ(first->GetTextLabelMarkersProperty(), CktMarkerUtilities::FindTextLabelMarkersSet(m_document.get(), CString(u"Shared")));

    // A topic percentage of 15 finds the marker of 12 by step but does not carry it.
    CktTopic* topic = Add(m_central, u"Task");
    Task(topic, 0, 15, nullptr);
    // TopicHasMarker compares the percentage itself, where FindTaskPercentageMarker compares
    // steps. Only after the topic is set to 12 does it carry the marker.
    EXPECT_FALSE(CktMarkerUtilities::TopicHasMarker(topic, legend->GetTaskPercentageMarkers()->GetHead()));
    Task(topic, 0, 12, nullptr);
    EXPECT_TRUE(CktMarkerUtilities::TopicHasMarker(topic, legend->GetTaskPercentageMarkers()->GetHead()));
}

// The legend has a group of three icons, a group of one and two loose icons. Icon 12 is both in a
// group and loose, which shows where the lookup searches first.
TEST_F(MarkerLookupsTest, IconLookupsPreferGroupsAndWrapWithinTheirGroup)
{
    CktMarkersSetGroupProperty* legend = Legend();
    CktIconMarkersSet* flags = legend->AddIconMarkersSet(CString(u"Flags"));
    flags->AddStockIconMarker(CString(u"ten"), static_cast<EktIconType>(10));
    flags->AddStockIconMarker(CString(u"eleven"), static_cast<EktIconType>(11));
    flags->AddStockIconMarker(CString(u"twelve"), static_cast<EktIconType>(12));
    CktIconMarkersSet* single = legend->AddIconMarkersSet(CString(u"One"));
    single->AddStockIconMarker(CString(u"five"), static_cast<EktIconType>(5));
    legend->AddStockIconMarker(CString(u"loose twelve"), static_cast<EktIconType>(12));
    legend->AddStockIconMarker(CString(u"loose three"), static_cast<EktIconType>(3));

    // Pictures are compared by signature, so two image objects of the same icon count as equal. A
    // null picture becomes a default signature, which lets "no neighbour" go through the same
    // comparison.
    const auto sig = [](CktGraphicsImage* image) { return image != nullptr ? CktMarkerUtilities::SignatureOf(image) : CktIconSignature(); };
    const struct {
        int icon;
        bool found;
        const char* name;
        int next;      // 0: untouched
        int previous;
    } cases[] = {
        {12, true, "twelve", 10, 11},  // in a group and a single icon: the group, wrapping to its first
        {10, true, "ten", 11, 12},
        {5, true, "five", 5, 5},       // a group of one
        {3, true, "loose three", 0, 0},
        {7, false, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        CString name;
        // Both start as null because the lookup writes them only for an icon in a group. For the
        // loose icon 3 and the absent icon 7 they must still be null afterwards.
        CktGraphicsImage* next = nullptr;
        CktGraphicsImage* previous = nullptr;
        // In the group 10, 11, 12 the neighbours wrap at both ends: after 12 comes 10, and before
        // 10 comes 12. An icon alone in its group is its own neighbour on both sides.
        EXPECT_EQ(c.found, CktMarkerUtilities::FindIconMarker(m_document.get(), StockPicture(c.icon), &next, &previous, &name));
        EXPECT_EQ(c.name, Utf8(name));
        EXPECT_TRUE(sig(next) == sig(c.next != 0 ? StockPicture(c.next) : nullptr));
        EXPECT_TRUE(sig(previous) == sig(c.previous != 0 ? StockPicture(c.previous) : nullptr));
    }
    CString name;
    // The picture only selects the group, and the index, counted from zero, selects the icon in
    // it: 11 leads to the flags, where index 2 is icon 12.
    EXPECT_TRUE(sig(CktMarkerUtilities::FindIconMarkerInGroupAt(m_document.get(), StockPicture(11), 2, &name)) == sig(StockPicture(12)));
    EXPECT_EQ("twelve", Utf8(name));
    // The group has three icons, so index 3 is one past its end and gives null instead of
    // wrapping.
    EXPECT_EQ(nullptr, CktMarkerUtilities::FindIconMarkerInGroupAt(m_document.get(), StockPicture(11), 3, nullptr));
    // Icon 3 is in the legend but in no group, so even index 0 has nothing to return.
    EXPECT_EQ(nullptr, CktMarkerUtilities::FindIconMarkerInGroupAt(m_document.get(), StockPicture(3), 0, nullptr));

    // Exclusivity: only inside a mutually exclusive group, never an icon with itself.
    EXPECT_FALSE(CktMarkerUtilities::AreIconsInSameExclusiveGroup(m_document.get(), StockPicture(10), StockPicture(11)));
    flags->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    EXPECT_TRUE(CktMarkerUtilities::AreIconsInSameExclusiveGroup(m_document.get(), StockPicture(10), StockPicture(11)));
    EXPECT_FALSE(CktMarkerUtilities::AreIconsInSameExclusiveGroup(m_document.get(), StockPicture(10), StockPicture(10)));
    // Icon 5 belongs to the other group, so the option on the flags does not reach it.
    EXPECT_FALSE(CktMarkerUtilities::AreIconsInSameExclusiveGroup(m_document.get(), StockPicture(10), StockPicture(5)));
}

// One table asks four questions of every kind of group. The options are changed only after it has
// run, because the answers for the icon and label groups depend on them.
TEST_F(MarkerLookupsTest, GroupTestsByKind)
{
    CktIconMarkersSet* icons = Legend()->AddIconMarkersSet(CString(u"Icons"));
    CktIconMarker* marker = icons->AddStockIconMarker(CString(u"a"), static_cast<EktIconType>(3));
    CktIconMarker* single = Legend()->AddStockIconMarker(CString(u"b"), static_cast<EktIconType>(4));
    CktTextLabelMarkersSet* labels = Legend()->AddTextLabelMarkersSet(CString(u"Labels"));
    // The static groups are plain local objects that hold no markers themselves; the functions go
    // by their class. The icon and label groups above are real entries of the legend.
    CktStaticTextColorMarkerGroup textColors;
    CktStaticFillColorMarkerGroup fillColors;
    CktStaticTaskPriorityMarkerGroup priorities;
    CktStaticTaskPercentageMarkerGroup percentages;
    CktStaticTaskResourceMarkerGroup resources;
    CktStaticIconMarkerGroup singles;
    CktDynamicIconMarkerGroup dynamicIcons;

    // Colours, priorities and percentages are exclusive by nature and cannot be switched, while
    // icon and label groups have an option for it. A dynamic group and a null pointer answer no to
    // everything and give an empty name.
    const struct {
        CObject* group;
        bool exclusive, canChangeExclusivity, sortable;
        const char* defaultName;
    } cases[] = {
        {&textColors, true, false, false, "New Text Color"},
        {&fillColors, true, false, false, "New Fill Color"},
        {&priorities, true, false, false, "New Priority"},
        {&percentages, true, false, false, "New Completion"},
        {&resources, false, false, true, "New Resource"},
        {&singles, false, false, false, "New Icon"},
        {icons, false, true, false, "New Icon"},
        {labels, false, true, true, "New Text Label"},
        {&dynamicIcons, false, false, false, ""},
        {nullptr, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultName);
        EXPECT_EQ(c.exclusive, CktMarkerUtilities::IsMarkerGroupExclusive(c.group));
        EXPECT_EQ(c.canChangeExclusivity, CktMarkerUtilities::CanChangeExclusivity(c.group));
        EXPECT_EQ(c.sortable, CktMarkerUtilities::CanSortMarkerGroup(c.group));
        EXPECT_EQ(c.defaultName, Utf8(CktMarkerUtilities::GetNewMarkerDefaultName(c.group)));
    }
    icons->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    labels->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    EXPECT_TRUE(CktMarkerUtilities::IsIconMarkersSetReadOnly(icons));
    // A marker can be asked as well as a group, and then answers for the group it is in. The loose
    // icon below has no group and so is not read-only.
    EXPECT_TRUE(CktMarkerUtilities::IsIconMarkersSetReadOnly(marker));
    EXPECT_FALSE(CktMarkerUtilities::IsIconMarkersSetReadOnly(single));
    EXPECT_FALSE(CktMarkerUtilities::IsIconMarkersSetReadOnly(nullptr));
    // The table above had true for this same group: making it read-only also locks its
    // exclusivity.
    EXPECT_FALSE(CktMarkerUtilities::CanChangeExclusivity(icons));
    // For a label group the answer follows its option, which was off when the table ran.
    EXPECT_TRUE(CktMarkerUtilities::IsMarkerGroupExclusive(labels));

    // Complete only with every priority 1 to 9 (every step 0 to 8).
    for (int priority = 1; priority <= 9; ++priority) {
        // Checked before each addition, so the group is tested as incomplete with 0 to 8
        // priorities, and complete only after the loop has added the ninth.
        EXPECT_FALSE(CktMarkerUtilities::IsStaticMarkerGroupComplete(m_document.get(), &priorities));
        Legend()->AddTaskPriorityMarker(CString(u"p"), static_cast<EktTaskPriority>(priority));
    }
    EXPECT_TRUE(CktMarkerUtilities::IsStaticMarkerGroupComplete(m_document.get(), &priorities));
    // One percentage for each of the steps 0 to 7. The check comes after each addition here, so
    // 100, which is step 8, is left out of the loop and added on its own as the one that completes
    // the group.
    for (int percent : {0, 10, 25, 35, 50, 65, 75, 90}) {
        Legend()->AddTaskPercentageMarker(CString(u"c"), static_cast<uint8_t>(percent));
        EXPECT_FALSE(CktMarkerUtilities::IsStaticMarkerGroupComplete(m_document.get(), &percentages));
    }
    Legend()->AddTaskPercentageMarker(CString(u"c"), 100);
    EXPECT_TRUE(CktMarkerUtilities::IsStaticMarkerGroupComplete(m_document.get(), &percentages));
    // Resource names are free text without a fixed range, so there is no full set for this group
    // to reach.
    EXPECT_FALSE(CktMarkerUtilities::IsStaticMarkerGroupComplete(m_document.get(), &resources));
}

// The three topics repeat values on purpose: priority 3 and Bob occur on two of them, icon 4 on
// One and Deep, and 15 and 12 percent share a step. Deep is a child of Two, so the walk also has
// to go below the first level.
TEST_F(MarkerLookupsTest, TheWalkCollectsEachValueOnceFromTheFirstTopicThatCarriesIt)
{
    CktTopic* one = Add(m_central, u"One");
    CktTopic* two = Add(m_central, u"Two");
    CktTopic* deep = Add(two, u"Deep");
    Task(one, 3, 15, u"Ann, Bob");
    Task(two, 3, 12, u"Bob;;Cy");
    // A resource text of separators only contains no name and must add nothing to the maps.
    Task(deep, 5, -1, u" ; ");
    one->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(4), false, 0);
    deep->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(4), false, 0);
    deep->GetTextLabelsProperty()->AddTextLabel(CString(u"Later"), false, 0);
    Legend()->AddTaskResourceMarker(CString(u"Bob"));

    CktMarkerValueMaps all(CktMarkerValueMaps::kAll);
    // The false asks for all values, listed in the legend or not, so Bob counts although he has a
    // marker. With records requested, each map entry points to an object that can be asked for its
    // value.
    CktMarkerUtilities::CollectTopicMarkers(m_document.get(), false, all, true, true);
    EXPECT_EQ(2u, all.m_priorities.size());
    EXPECT_EQ(1u, all.m_percentages.size());  // 15 and 12 are one step
    // Ann, Bob and Cy: Bob is on two topics but counted once, and the double semicolon in
    // "Bob;;Cy" adds no empty name.
    ASSERT_EQ(3u, all.m_resources.size());
    EXPECT_EQ("Ann", Utf8(all.m_resources.begin()->second->GetValue()));
    EXPECT_EQ(1u, all.m_icons.size());
    EXPECT_EQ(1u, all.m_textLabels.size());
    EXPECT_TRUE(all.m_textColors.empty());  // default font colours give nothing
    EXPECT_TRUE(CktMarkerUtilities::TopicHasDynamicMarker(one, all.m_icons.begin()->second));
    // There is one percentage record for 15 and 12 together, and topic Two with its 12 counts as
    // having it. That differs from TopicHasMarker, which wants the exact percentage.
    EXPECT_TRUE(CktMarkerUtilities::TopicHasDynamicMarker(two, all.m_percentages.begin()->second));
    EXPECT_FALSE(CktMarkerUtilities::TopicHasDynamicMarker(two, all.m_icons.begin()->second));

    // Only the unlisted values, without records, and only the kinds asked for.
    CktMarkerValueMaps unlisted(CktMarkerValueMaps::kResources);
    CktMarkerUtilities::CollectTopicMarkers(m_document.get(), true, unlisted, false, true);
    // Bob is in the legend and drops out, which leaves Ann and Cy.
    ASSERT_EQ(2u, unlisted.m_resources.size());
    // Without records the keys are still there but their pointers are null, so code that walks
    // such a map must not follow them.
    EXPECT_EQ(nullptr, unlisted.m_resources.begin()->second);
    // The topics do have priorities, but the map was made for resources only and the walk fills
    // nothing else.
    EXPECT_TRUE(unlisted.m_priorities.empty());
    EXPECT_TRUE(CktMarkerUtilities::IsUnlistedTaskResourceUsed(m_document.get(), CString(u"Cy"), true));
    // Bob is used by two topics, yet he is in the legend, so he is not an unlisted name.
    EXPECT_FALSE(CktMarkerUtilities::IsUnlistedTaskResourceUsed(m_document.get(), CString(u"Bob"), true));
}

// The same maps object goes through three walks without being cleared. That works because the
// first two must leave it empty, so the single entry at the end can come only from the third.
TEST_F(MarkerLookupsTest, TheWalkSkipsFillColoursWithoutAlphaOrDefault)
{
    CktTopic* topic = Add(m_central, u"Fill");
    CktMarkerValueMaps fills(CktMarkerValueMaps::kFillColors);
    CktMarkerUtilities::CollectTopicMarkers(m_document.get(), false, fills, true, true);
    EXPECT_TRUE(fills.m_fillColors.empty());
    // The top byte is the alpha value. It is zero here, so the colour is invisible and is not
    // collected even though the topic has it set.
    topic->GetColorProperty()->m_fillColor.SetValue(0x00FFFFFF);
    CktMarkerUtilities::CollectTopicMarkers(m_document.get(), false, fills, true, true);
    EXPECT_TRUE(fills.m_fillColors.empty());
    // Full alpha with a colour of its own, so the topic now has a fill worth listing, and the
    // record must return all four bytes unchanged.
    topic->GetColorProperty()->m_fillColor.SetValue(0xFF123456);
    CktMarkerUtilities::CollectTopicMarkers(m_document.get(), false, fills, true, true);
    ASSERT_EQ(1u, fills.m_fillColors.size());
    EXPECT_EQ(0xFF123456u, fills.m_fillColors.begin()->second->GetValue());
}

TEST_F(MarkerLookupsTest, ALegendOfManyMarkersIsWalkedInLinearTime)
{
    // A long legend and many topics: the walk looks each value up once in a set made of the
    // legend, not along the whole legend for each topic. No view follows the markers as they come.
    RemoveMapView();
    CktMarkersSetGroupProperty* legend = Legend();
    for (int index = 0; index < 20000; ++index)
        legend->AddTaskResourceMarker(CString(("r" + std::to_string(index)).c_str()));
    // Each topic names one resource from the legend and one that is not there, such as "r7, x7".
    // Searching the list for every x name would take 300 times 20000, or 6 million, comparisons.
    for (int index = 0; index < 300; ++index)
        Task(Add(m_central, u"T"), 0, -1, CString(("r" + std::to_string(index) + ", x" + std::to_string(index)).c_str()));
    CktMarkerValueMaps unlisted(CktMarkerValueMaps::kResources);
    CktMarkerUtilities::CollectTopicMarkers(m_document.get(), true, unlisted, false, true);
    // Only the x names remain, one per topic; the 300 r names are all found in the legend.
    EXPECT_EQ(300u, unlisted.m_resources.size());
}

// The topic gets its labels in mixed order. Within a group line they follow the legend, so Plan
// comes before Build, while the labels that belong to no group follow with a line each.
TEST_F(MarkerLookupsTest, TheTextOfATopicsLabelsHasALinePerGroupThenTheLooseLabels)
{
    CktTextLabelMarkersSet* phase = Legend()->AddTextLabelMarkersSet(CString(u"Phase"));
    phase->AddTextLabelMarker(CString(u"Plan"));
    phase->AddTextLabelMarker(CString(u"Build"));
    // None of the topic's labels is in this group, so it must give no line at all, not even its
    // name.
    CktTextLabelMarkersSet* empty = Legend()->AddTextLabelMarkersSet(CString(u"Other"));
    empty->AddTextLabelMarker(CString(u"Unused"));
    CktTopic* topic = Add(m_central, u"Labels");
    for (const char16_t* label : {u"Loose", u"Build", u"Plan", u"Stray"})
        topic->GetTextLabelsProperty()->AddTextLabel(CString(label), false, 0);
    EXPECT_EQ("Phase: Plan, Build\nLoose\nStray", Utf8(CktMarkerUtilities::GetTopicTextLabelsText(m_document.get(), topic)));
    // Hiding the group names removes "Phase: " with its colon, but the labels of the group still
    // share one line.
    m_document->GetMap()->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideTextLabelGroupName.SetValue(true);
    EXPECT_EQ("Plan, Build\nLoose\nStray", Utf8(CktMarkerUtilities::GetTopicTextLabelsText(m_document.get(), topic)));
    // The central topic was given no labels, so the text is empty, without a stray line break or
    // group name.
    EXPECT_EQ("", Utf8(CktMarkerUtilities::GetTopicTextLabelsText(m_document.get(), m_central)));
}

}  // namespace ThoughtLoomTest
