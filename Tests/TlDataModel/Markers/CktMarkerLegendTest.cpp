// The marker legend: its lists made on first request and dropped while empty, adding with and
// without an entry to insert before, what the host hears, reduced reading, identities, and a
// legend of every kind of marker written as archive and undone and redone edit by edit.
#include "CMemFile.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorProperty.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktStockIconMarker.h"
#include "CktSubTopicsProperty.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktTaskCategoryMarkersProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityMarkersProperty.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkerCollection.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "Markers/MarkerTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Joins the names in list order, each followed by a space, so an expected text ends in a space and
// an empty list gives an empty string. It works on sets as well as markers, as both carry a name
// property.
template <class TCollection>
std::string LegendNames(TCollection* markers)
{
    std::string names;
    for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
        names += Utf8Of(markers->GetNext(position)->GetNameProperty()->m_name.GetValue()) + " ";
    return names;
}

// Every marker and marker set of the legend, sets' markers included.
std::vector<CktDataModelObject*> LegendObjects(CktMarkersSetGroupProperty* legend)
{
    // The pointers stay in a fixed order: the legend's own lists first, then each set followed by
    // its markers. Callers rely on that order to pair an object with a value noted earlier at the
    // same index.
    std::vector<CktDataModelObject*> objects;
    auto add = [&objects](auto* collection) {
        for (POSITION position = collection->GetHeadPosition(); position != nullptr;)
            objects.push_back(collection->GetNext(position));
    };
    add(legend->GetIconMarkers());
    add(legend->GetFillColorMarkers());
    add(legend->GetTextColorMarkers());
    add(legend->GetTaskPercentageMarkers());
    add(legend->GetTaskPriorityMarkers());
    add(legend->GetTaskCategoryMarkers());
    add(legend->GetTaskResourceMarkers());
    for (POSITION position = legend->GetIconMarkersSets()->GetHeadPosition(); position != nullptr;) {
        CktIconMarkersSet* set = legend->GetIconMarkersSets()->GetNext(position);
        // The set itself is listed before its markers, because it has an id of its own.
        objects.push_back(set);
        add(set->GetIconMarkers());
    }
    for (POSITION position = legend->GetTextLabelMarkersSets()->GetHeadPosition(); position != nullptr;) {
        CktTextLabelMarkersSet* set = legend->GetTextLabelMarkersSets()->GetNext(position);
        objects.push_back(set);
        add(set->GetTextLabelMarkers());
    }
    return objects;
}

using MarkerLegendTest = MarkerTest;

// Asking for a list makes it a child of the legend even when nothing is put in it, so the first
// child goes from null to present. The writer must then leave such empty children out, or merely
// looking at a legend would change the saved file.
TEST_F(MarkerLegendTest, ANewLegendIsEmptyAndListsReadButLeftEmptyAreNotWritten)
{
    CktMarkersSetGroupProperty* legend = Legend();
    EXPECT_EQ(nullptr, legend->GetFirstChildPosition());
    EXPECT_TRUE(legend->GetTaskPriorityMarkers()->IsEmpty());
    EXPECT_NE(nullptr, legend->GetFirstChildPosition());
    legend->GetIconMarkersNameProperty();
    // The set has a name and so is written, but the empty marker list inside it is not.
    legend->AddIconMarkersSet(CString(u"Empty set"))->GetIconMarkers();

    const std::string written = XmlText(m_pMap);
    EXPECT_EQ(std::string::npos, written.find("TaskPriorityMarkers")) << written;
    EXPECT_EQ(std::string::npos, written.find("IconMarkersName")) << written;
    // The closing bracket is part of the search, so longer element names such as IconMarkersName
    // do not match.
    EXPECT_EQ(std::string::npos, written.find("<ap:IconMarkers>")) << written;
    EXPECT_NE(std::string::npos, written.find("Empty set")) << written;
}

// Follows the plain and the Before forms of adding, through the legend's lists and then through
// the sets. Equal names are allowed: a, then b, then front before a, then b again gives front a b
// b.
TEST_F(MarkerLegendTest, EntriesAreAppendedOrInsertedBeforeTheGivenEntry)
{
    CktMarkersSetGroupProperty* legend = Legend();
    CktTaskCategoryMarker* first = legend->AddTaskCategoryMarker(CString(u"a"));
    legend->AddTaskCategoryMarker(CString(u"b"));
    legend->AddTaskCategoryMarkerBefore(CString(u"front"), first);
    legend->AddTaskCategoryMarker(CString(u"b"));
    EXPECT_EQ("front a b b ", LegendNames(legend->GetTaskCategoryMarkers()));

    // A null entry, or one of another list, appends.
    CktTaskPriorityMarker* urgent = legend->AddTaskPriorityMarker(CString(u"urgent"), kTaskPriorityPrio1);
    // With no entry to stand before, low goes after urgent.
    legend->AddTaskPriorityMarkerBefore(CString(u"low"), kTaskPriorityPrio9, nullptr);
    CktIconMarkersSet* set = legend->AddIconMarkersSet(CString(u"set"));
    CktStockIconMarker* inSet = set->AddStockIconMarker(CString(u"in set"), kIconTypeCheck);
    legend->AddStockIconMarker(CString(u"flag"), kIconTypeFlagRed);
    // inSet lives in the set's list, not in the legend's own, so foreign is appended to the
    // legend's list after flag and the set keeps its single marker.
    legend->AddStockIconMarkerBefore(CString(u"foreign"), kIconTypeKey, inSet);
    EXPECT_EQ("urgent low ", LegendNames(legend->GetTaskPriorityMarkers()));
    EXPECT_EQ("flag foreign ", LegendNames(legend->GetIconMarkers()));
    EXPECT_EQ("in set ", LegendNames(set->GetIconMarkers()));
    EXPECT_EQ(kTaskPriorityPrio1, urgent->GetTaskPriorityProperty()->m_taskPriority.GetValue());

    // The sets insert the same way.
    set->AddStockIconMarkerBefore(CString(u"first"), kIconTypeKey, inSet);
    // The new marker goes directly before inSet, so it lands after first, which was put there a
    // moment ago.
    set->AddCustomIconMarkerBefore(CString(u"moon"), SignatureOf(m_moon), kImageTypeIconImage, &m_moon, inSet);
    EXPECT_EQ("first moon in set ", LegendNames(set->GetIconMarkers()));
    CktTextLabelMarkersSet* labels = legend->AddTextLabelMarkersSet(CString(u"labels"));
    CktTextLabelMarker* done = labels->AddTextLabelMarker(CString(u"done"));
    labels->AddTextLabelMarkerBefore(CString(u"todo"), done);
    labels->AddTextLabelMarkerBefore(CString(u"later"), nullptr);
    EXPECT_EQ("todo done later ", LegendNames(labels->GetTextLabelMarkers()));
    legend->AddTextLabelMarkersSetBefore(CString(u"before labels"), labels);
    legend->AddIconMarkersSetBefore(CString(u"before set"), set);
    // The sets themselves are ordered by the same rule, each new one going in front of the given
    // set.
    EXPECT_EQ("before labels labels ", LegendNames(legend->GetTextLabelMarkersSets()));
    EXPECT_EQ("before set set ", LegendNames(legend->GetIconMarkersSets()));
}

// The whole list of events is compared, so an extra, missing or reordered event fails the test. A
// listener can count on the object being in place before its name and values are reported.
TEST_F(MarkerLegendTest, AnAdditionIsHeardAsTheObjectThenItsNameThenItsValues)
{
    // Clearing first keeps events from the setup out of the comparison.
    Host()->m_heard.clear();
    Legend()->AddFillColorMarker(CString(u"Red"), 0xFFFF0000u);
    EXPECT_EQ((std::vector<std::string>{"added FillColorMarker", "changed Name", "changed FillColor"}), Host()->m_heard);

    Host()->m_heard.clear();
    // A custom icon touches two properties besides the name, and the image data property is heard
    // twice within one addition.
    Legend()->AddCustomIconMarker(CString(u"Star"), SignatureOf(m_star), kImageTypeIconImage, &m_star);
    EXPECT_EQ((std::vector<std::string>{"added CustomIconMarker", "changed Name", "changed OneCustomIcon",
                                        "changed CustomIconImageData", "changed CustomIconImageData"}),
              Host()->m_heard);

    // Outside the host's map nothing is added in the document.
    CktMarkersSetGroupProperty* loose = CktMarkersSetGroupProperty::New(m_pMapContext);
    // This legend was made on its own and belongs to no map, so the fixture has to track it. The
    // values are still set on the marker; only the host hears nothing.
    Track(loose);
    Host()->m_heard.clear();
    CktFillColorMarker* marker = loose->AddFillColorMarker(CString(u"Green"), 0xFF00FF00u);
    EXPECT_TRUE(Host()->m_heard.empty());
    EXPECT_EQ(0xFF00FF00u, marker->GetFillColorProperty()->m_fillColor.GetValue());
}

// The signature is stored both in the icon property and in the image data property, and the two
// have to agree.
TEST_F(MarkerLegendTest, CustomIconMarkersKeepTheSignatureTwiceAndDrawTheirPicture)
{
    const CktIconSignature star = SignatureOf(m_star);
    CktCustomIconMarker* marker = Legend()->AddCustomIconMarker(CString(u"Star"), star, kImageTypeIconImage, &m_star);
    EXPECT_TRUE(marker->GetCustomIconProperty()->m_iconSignature.GetValue() == star);
    EXPECT_TRUE(marker->GetCustomIconImageDataProperty()->m_iconSignature.GetValue() == star);
    EXPECT_EQ(kImageTypeIconImage, marker->GetCustomIconImageDataProperty()->m_imageType.GetValue());
    // The custom type stays empty when the image type is one of the named kinds.
    EXPECT_TRUE(marker->GetCustomIconImageDataProperty()->m_customImageType.GetValue().IsEmpty());
    // Setting the picture gave the host its copy: drawing takes it.
    EXPECT_EQ("star-copy", AsPicture(marker->GetImageObject())->m_tag);

    // A stock marker holds no picture of its own: the host is asked by icon type and its answer is
    // returned as it is.
    CktStockIconMarker* flag = Legend()->AddStockIconMarker(CString(u"Flag"), kIconTypeFlagGreen);
    EXPECT_EQ(&Host()->m_stock, flag->GetImageObject());
    EXPECT_EQ(kIconTypeFlagGreen, Host()->m_stockAsked.back());

    // A picture that the host cannot make draws as the unknown custom icon.
    CktCustomIconMarker* blank = Legend()->AddCustomIconMarker(CString(u"Blank"), SignatureOfBytes("x"), kImageTypeIconImage, nullptr);
    EXPECT_EQ(&Host()->m_unknownCustom, blank->GetImageObject());
}

// The legend is filled before writing, so an empty result comes from the reduced read and not from
// an empty source. The property itself must still exist, which is asked before it is fetched.
TEST_F(MarkerLegendTest, AReducedReadLeavesTheLegendEmpty)
{
    FillLegend(Legend());
    CktMap* reduced = ReadBackReduced(m_pMap);
    ASSERT_NE(nullptr, reduced);
    ASSERT_TRUE(reduced->HasMarkersSetGroupProperty());
    EXPECT_EQ(nullptr, reduced->GetMarkersSetGroupProperty()->GetFirstChildPosition());
}

// Ids are renewed in place: the objects stay the same, so the pointers collected beforehand remain
// good and each can be compared with its earlier id.
TEST_F(MarkerLegendTest, RenewingIdsReachesEveryMarkerAndSetButNotTheNames)
{
    FillLegend(Legend());
    std::vector<CktDataModelObject*> objects = LegendObjects(Legend());
    // The count is checked first, because the loops below would pass quietly if some kind of
    // marker were missing from the list.
    ASSERT_EQ(14u, objects.size());
    std::vector<CktId> before;
    for (CktDataModelObject* object : objects)
        before.push_back(object->GetObjectId());
    const std::string names = Utf8Of(Legend()->GetFillColorMarkersNameProperty()->m_name.GetValue());

    // The map takes each old id as a key, so references to an old id can be carried over; every
    // marker and set must have an entry.
    CktDataModelObject::CktIdMap oldToNew;
    m_pMap->RenewObjectId(oldToNew, false);
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_FALSE(objects[i]->GetObjectId() == before[i]) << i;
        CktId renewed;
        EXPECT_TRUE(oldToNew.Lookup(before[i], renewed)) << i;
    }
    EXPECT_EQ(names, Utf8Of(Legend()->GetFillColorMarkersNameProperty()->m_name.GetValue()));

    // Without keeping free ids every object takes a new one too.
    for (size_t i = 0; i < objects.size(); ++i)
        before[i] = objects[i]->GetObjectId();
    // This overload takes no map, so only the change of the ids themselves can be checked.
    m_pMap->RenewObjectId(false);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_FALSE(objects[i]->GetObjectId() == before[i]) << i;
}

// Checks the archive in three ways: by text for the element and attribute forms, by comparing
// whole maps, and by opening it with the marker host to look at pictures and topic markers.
TEST_F(MarkerLegendTest, ALegendOfEveryKindIsWrittenAsArchiveAndReadBackTheSame)
{
    FillLegend(Legend());
    // With topics that carry markers too.
    m_pTopic->GetIconsProperty()->AddStockIcon(kIconTypeFlagRed, false, 0);
    m_pTopic->GetIconsProperty()->AddCustomIconImageObject(SignatureOf(m_star), kImageTypePngImage, &m_star, false, 0);
    m_pTopic->GetTextLabelsProperty()->AddTextLabel(CString(u"open"), false, 0);
    const std::string written = XmlText(m_pMap);
    // The type attributes matter because stock and custom markers share one list, and the reader
    // needs them to tell which class to make. The rest covers a set option, a priority value and a
    // list name.
    for (const char* expected : {"xsi:type=\"ap:StockIconMarker\"", "xsi:type=\"ap:CustomIconMarker\"", "MutuallyExclusive=\"false\"",
                                 "TaskPriority=\"urn:corvane:Prio1\"", "<ap:IconMarkersName"})
        EXPECT_NE(std::string::npos, written.find(expected)) << expected << "\n" << written;
    ExpectSameMapFromArchive(m_pMap);

    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(m_pMap, m_pMapHost, m_pMapContext, &archive);
    // The cast gives null if the root read is not a map, and the assertion stops the test before
    // it is used.
    auto* read = dynamic_cast<CktMap*>(OpenWithMarkerHost(archive));
    ASSERT_NE(nullptr, read);
    CktMarkersSetGroupProperty* legend = read->GetMarkersSetGroupProperty();
    EXPECT_EQ("Flag Star ", LegendNames(legend->GetIconMarkers()));
    // Star was listed after Flag, so the tail is the custom marker; its class is confirmed before
    // its picture is examined.
    CktIconMarker* star = legend->GetIconMarkers()->GetTail();
    ASSERT_TRUE(star->IsKindOf(&CktCustomIconMarker::classCktCustomIconMarker));
    CktFakePicture* picture = AsPicture(star->GetImageObject());
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ("star", picture->m_tag);
    // The topic that was given icons and a label is found again as the first subtopic of the
    // central topic.
    CktTopic* topic = read->GetTopicProperty()->GetTopic()->GetSubTopicsProperty()->GetTopicCollection()->GetHead();
    // Index 1 is the custom icon, since the stock flag was added first and holds index 0. Its
    // picture carries the tag "star-copy", while the legend marker's above carries "star".
    EXPECT_EQ("star-copy", AsPicture(topic->GetIconsProperty()->GetIconImageObjectAt(1))->m_tag);
    EXPECT_TRUE(topic->GetTextLabelsProperty()->HasTextLabel(CString(u"open")));
}

// Runs each edit through undo and redo on one and the same filled map, so a later edit meets
// whatever the earlier ones left behind. The table covers additions, changed values and removals.
TEST_F(MarkerLegendTest, UndoThenRedoOfEachKindOfLegendEdit)
{
    FillLegend(Legend());
    CktMarkersSetGroupProperty* legend = Legend();
    // The lambdas capture by reference and find their markers only when they run. A marker fetched
    // while the table is built could be out of date by the time its row is reached. The captured
    // locals outlive the loop, so the references stay good.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"stock icon", [&] { legend->AddStockIconMarkerBefore(CString(u"Key"), kIconTypeKey, legend->GetIconMarkers()->GetHead()); }},
        {"custom icon", [&] { legend->AddCustomIconMarker(CString(u"Sun"), SignatureOfBytes("sun"), kImageTypeIconImage, &m_moon); }},
        {"fill colour", [&] { legend->AddFillColorMarker(CString(u"Green"), 0xFF00FF00u); }},
        {"text colour", [&] { legend->AddTextColorMarker(CString(u"Grey"), 0xFF808080u); }},
        {"percentage", [&] { legend->AddTaskPercentageMarker(CString(u"All"), 100); }},
        {"priority", [&] { legend->AddTaskPriorityMarker(CString(u"Low"), kTaskPriorityPrio9); }},
        {"category", [&] { legend->AddTaskCategoryMarker(CString(u"Home")); }},
        {"resource", [&] { legend->AddTaskResourceMarker(CString(u"Bob")); }},
        {"icon set", [&] { legend->AddIconMarkersSet(CString(u"Arrows"))->AddStockIconMarker(CString(u"Up"), kIconTypeArrowUp); }},
        {"label set", [&] { legend->AddTextLabelMarkersSet(CString(u"Sizes"))->AddTextLabelMarker(CString(u"big")); }},
        {"label in set", [&] { legend->GetTextLabelMarkersSets()->GetHead()->AddTextLabelMarker(CString(u"stale")); }},
        {"rename", [&] { legend->GetFillColorMarkers()->GetHead()->GetNameProperty()->m_name.SetValue(CString(u"Crimson")); }},
        {"list name", [&] { legend->GetTaskResourceMarkersNameProperty()->m_name.SetValue(CString(u"People")); }},
        {"set options", [&] { legend->GetIconMarkersSets()->GetHead()->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(false); }},
        {"priority value", [&] { legend->GetTaskPriorityMarkers()->GetHead()->GetTaskPriorityProperty()->m_taskPriority.SetValue(kTaskPriorityPrio5); }},
        {"remove the last", [&] { legend->GetTaskCategoryMarkers()->GetTail()->Delete(); }},
        {"remove a set", [&] { legend->GetIconMarkersSets()->GetHead()->Delete(); }},
    };
    // The removals stand at the end of the table, so the rows before them still find a head in
    // each list they use. The trace puts the row's name into any failure message.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

// Covers what a list accepts and where an index puts a new entry. A refused item must leave no
// trace: the list stays without children and the item without a parent.
TEST_F(MarkerLegendTest, ListsTakeOnlyTheirItemClassAndInsertByIndex)
{
    CktMarkersSetGroupProperty* legend = Legend();
    CktTaskPriorityMarkersProperty* priorities = legend->GetTaskPriorityMarkersProperty();
    CktTaskCategoryMarker* category = CktTaskCategoryMarker::New(m_pMapContext);
    // No list will take this marker, so the fixture has to look after it.
    Track(category);
    EXPECT_FALSE(priorities->TryToAddTail(category));
    EXPECT_FALSE(priorities->TryToInsertBefore(0, category));
    EXPECT_EQ(nullptr, priorities->GetFirstChildPosition());
    EXPECT_EQ(nullptr, category->GetParentElement());
    // The icon list is declared for icon markers in general, so a stock marker is accepted.
    EXPECT_TRUE(legend->GetIconMarkersProperty()->TryToAddTail(CktStockIconMarker::New(m_pMapContext)));

    CktTaskCategoryMarkersProperty* list = legend->GetTaskCategoryMarkersProperty();
    // Every insertion is expected to succeed, even with an index far outside the list; such an
    // index decides the place and is no reason to refuse.
    auto insert = [&](bool before, uint32_t index, const char16_t* name) {
        CktTaskCategoryMarker* marker = CktTaskCategoryMarker::New(m_pMapContext);
        marker->GetNameProperty()->m_name.SetValue(CString(name));
        EXPECT_TRUE(before ? list->TryToInsertBefore(index, marker) : list->TryToInsertAfter(index, marker));
    };
    insert(false, 7, u"only");  // an empty list takes any index
    insert(true, 0, u"b0");
    // Inserting before an index at or past the count appends. Here the list is b0 only, so bLast
    // goes third; then 3 equals the count and bCount goes fourth, and 99 puts bPast fifth.
    insert(true, 0xFFFFFFFF, u"bLast");
    insert(true, 3, u"bCount");
    insert(true, 99, u"bPast");
    // An index in range pushes the entry there back: b1 takes place 1 and only moves to place 2.
    insert(true, 1, u"b1");
    EXPECT_EQ("b0 b1 only bLast bCount bPast ", LegendNames(legend->GetTaskCategoryMarkers()));
    // With six entries, 5 is the last index, so aLast goes to the end.
    insert(false, 5, u"aLast");
    // Inserting after an index past the end does the opposite of inserting before one: the entry
    // goes to the front. So aNone becomes first, and aPast, with 42, then goes ahead of it.
    insert(false, 0xFFFFFFFF, u"aNone");
    insert(false, 42, u"aPast");
    // By now index 1 is aNone, so a1 lands third, just ahead of b0.
    insert(false, 1, u"a1");
    EXPECT_EQ("aPast aNone a1 b0 b1 only bLast bCount bPast aLast ", LegendNames(legend->GetTaskCategoryMarkers()));
}

}  // namespace
}  // namespace TlDataModelTest
