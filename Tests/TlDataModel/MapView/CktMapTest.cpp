// The map as document root: its children, the notifying setters, the document lifecycle, the
// last step before writing, and the conversions between maps, map parts, styles and marker
// sets.
#include "CktDataModelObjectCollection.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktMarkersSet.h"
#include "CktNotesWindowProperty.h"
#include "CktRelationshipsProperty.h"
#include "CktStyle.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "MapView/MapViewHostTestSupport.h"

#include <memory>

namespace TlDataModelTest {
namespace {

using MapDocumentTest = MapViewTest;

// Has calls only look, while the first Get makes the missing child and later calls return that
// same one. The absence of the style sheet therefore has to be checked before
// GetStyleGroupProperty is called.
TEST_F(MapDocumentTest, ANewMapHoldsItsCentralTopicsHolderAndMakesTheOtherChildrenOnRequest)
{
    CktMap* map = NewMap();
    ASSERT_NE(nullptr, map->GetTopicProperty());
    EXPECT_FALSE(map->HasStyleGroupProperty());
    CktStyleGroupProperty* sheet = map->GetStyleGroupProperty();
    EXPECT_TRUE(map->HasStyleGroupProperty());
    EXPECT_EQ(sheet, map->GetStyleGroupProperty());
    EXPECT_FALSE(map->IsSelectable());
    EXPECT_EQ(nullptr, map->GetSelectableSelfOrParentDataModelObject());

    // Children stand in the schema's order whatever the order they were made in.
    map->GetNotesWindowProperty()->SetVisible(false);
    // Both calls are made only for their side effect of creating the child, so the returned
    // pointers are dropped.
    map->GetDocumentGroupProperty();
    map->GetMarkersSetGroupProperty();
    std::string order;
    // GetNextChild moves pos on to the next child, which is why the loop has no step of its own.
    for (POSITION pos = map->GetFirstChildPosition(); pos != nullptr;)
        order += Utf8Of(static_cast<CktXmlElement*>(map->GetNextChild(pos))->GetName().GetLocalName()) + " ";
    // NotesWindow was made before DocumentGroup and MarkersSetGroup, yet comes last. As the whole
    // string is compared, it also shows that no further child, such as relationships, was made
    // along the way.
    EXPECT_EQ("OneTopic StyleGroup MarkersSetGroup DocumentGroup NotesWindow ", order);
}

TEST_F(MapDocumentTest, SettersNotifyOnceAndKeepTheChildTheyAlreadyHold)
{
    CktMap* map = NewDocumentMap();
    // Getting the sheet makes it, so the setter below has a real child to replace.
    CktStyleGroupProperty* old = map->GetStyleGroupProperty();
    auto* sheet = CktStyleGroupProperty::New(m_pViewContext);
    // Cleared after the preparation, so the log compared below holds only what the setters caused.
    m_pViewHost->m_log.clear();
    map->SetStyleGroupProperty(sheet);
    EXPECT_EQ(sheet, map->GetStyleGroupProperty());
    EXPECT_NE(old, map->GetStyleGroupProperty());
    // Setting the sheet already held must do nothing: replacing it with itself would free the very
    // object being set, and would log a second StyleModified.
    map->SetStyleGroupProperty(sheet);
    map->SetMarkersSetGroupProperty(CktMarkersSetGroupProperty::New(m_pViewContext));
    map->SetDocumentGroupProperty(CktDocumentGroupProperty::New(m_pViewContext));
    map->SetDocumentGroupProperty(map->GetDocumentGroupProperty());
    map->SetRelationshipsProperty(CktRelationshipsProperty::New(m_pViewContext));
    // Six setter calls give three entries: the two that pass the child already held are silent,
    // and so is SetRelationshipsProperty.
    EXPECT_EQ((std::vector<std::string>{"StyleModified(null)", "MarkersSetGroupModified", "DocumentGroupModified"}),
              m_pViewHost->m_log);
    // The sheet it held is still whole: it was not freed.
    EXPECT_EQ(map, sheet->GetParentElement());

    // The notes window setter works differently from the others: an existing child wins and the
    // offered one is not taken in. The map does not become its owner, so the test tracks it.
    CktNotesWindowProperty* notes = map->GetNotesWindowProperty();
    auto* offered = static_cast<CktNotesWindowProperty*>(Track(CktNotesWindowProperty::New(m_pViewContext)));
    map->SetNotesWindowProperty(offered);
    EXPECT_EQ(notes, map->GetNotesWindowProperty());
    // Null removes the child. The check must use HasStyleGroupProperty, because the getter would
    // make a new sheet.
    map->SetStyleGroupProperty(nullptr);
    EXPECT_FALSE(map->HasStyleGroupProperty());
}

// Walks through the document lifecycle by hand, starting from NewMap rather than NewDocumentMap,
// so that the state before each step can be checked.
TEST_F(MapDocumentTest, EnteringTheDocumentRegistersTheTreeAndMakesTheRelationships)
{
    CktMap* map = NewMap();
    CktTopic* main = map->GetTopicProperty()->GetTopic()->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    EXPECT_FALSE(map->HasRelationshipsProperty());
    // The host gets the map between the Before and After calls. Once all three have run, the
    // relationships exist and objects can be found by id.
    map->BeforeDocumentInitialize();
    m_pViewHost->SetMap(map);
    map->AfterDocumentInitialize();
    EXPECT_TRUE(map->HasRelationshipsProperty());
    // The root, the central topic and a topic two levels below it stand for the whole tree, so
    // registration has to reach down through the levels.
    for (CktDataModelObject* object : {static_cast<CktDataModelObject*>(map), static_cast<CktDataModelObject*>(child),
                                       static_cast<CktDataModelObject*>(map->GetTopicProperty()->GetTopic())})
        EXPECT_EQ(object, m_pViewHost->FindDataModelObjectById(object->GetObjectId()));

    // Leaving mirrors entering, with the host letting go of the map in the middle. The objects
    // themselves live on, since their ids are still read below, but the host no longer finds them.
    map->BeforeDocumentUninitialize();
    m_pViewHost->SetMap(nullptr);
    map->AfterDocumentUninitialize();
    EXPECT_EQ(nullptr, m_pViewHost->FindDataModelObjectById(child->GetObjectId()));
    EXPECT_EQ(nullptr, m_pViewHost->FindDataModelObjectById(map->GetObjectId()));
}

TEST_F(MapDocumentTest, BeforeWritingEveryValidViewHasAGroupAndInvalidOnesAreDropped)
{
    CktMap* map = NewMap();
    // The only view group made by hand is number 3, and its zoom factor of 2 marks it as the
    // source of any copy.
    map->GetViewGroupProperty(3, true)->GetZoomFactorProperty()->SetZoomFactor(2.0f);
    // Two valid views means indexes 0 and 1, so group 3 is now out of range.
    m_pViewHost->SetValidViewCount(2);
    // The returned text is not needed; the call is made for the step the map takes before writing.
    map->WriteToXmlString(false, nullptr);
    EXPECT_EQ((std::vector<uint32_t>{0, 1}), m_pViewHost->m_offeredViews);
    EXPECT_FALSE(map->HasViewGroupProperty(3));
    ASSERT_TRUE(map->HasViewGroupProperty(1));
    // The value 2 was set on view 3 alone, so its state must be carried over to the new groups
    // before group 3 is dropped.
    EXPECT_FLOAT_EQ(2.0f, map->GetViewGroupProperty(1, false)->GetZoomFactorProperty()->m_zoomFactor.GetValue())
        << "a view made before writing copies the lowest view's state";
}

TEST_F(MapDocumentTest, AMapPartCopiesTheFirstBranchAndBecomesAMapAgain)
{
    CktMap* map = NewMap();
    CktTopic* central = map->GetTopicProperty()->GetTopic();
    auto* part = static_cast<CktMapPart*>(Track(CktMapPart::New(m_pViewContext, map)));
    // The copy keeps the id of its original, so equal ids tell which topic was copied even though
    // the objects differ.
    EXPECT_EQ(central->GetObjectId(), static_cast<CktDataModelObject*>(part->GetTopicProperty()->GetDataModelObject())->GetObjectId())
        << "without main topics the central topic is copied";
    EXPECT_FALSE(part->IsSelectable());
    // Even with true, which makes a missing group on a map, a part gives null: it has no views.
    EXPECT_EQ(nullptr, part->GetViewGroupProperty(0, true));
    EXPECT_EQ(0u, part->GetDataModelViewGroupPropertiesArraySize());

    CktTopic* first = central->AddSubTopic(nullptr);
    CktTopic* grandChild = first->AddSubTopic(nullptr);
    // Two more main topics are added so that copying only the first branch can be told from
    // copying all of them.
    central->AddSubTopic(nullptr);
    central->AddSubTopic(nullptr);
    auto* branchPart = CktMapPart::New(m_pViewContext, map);
    auto* copied = static_cast<CktTopic*>(branchPart->GetTopicProperty()->GetDataModelObject());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(first->GetObjectId(), copied->GetObjectId());
    EXPECT_EQ(grandChild->GetObjectId(), copied->GetFirstSubTopic()->GetObjectId());
    EXPECT_EQ(3u, central->GetSubTopics()->GetCount()) << "the map is unchanged";
    EXPECT_TRUE(branchPart->HasRelationshipsProperty());
    EXPECT_TRUE(branchPart->HasDocumentGroupProperty());

    // The way back puts the branch under a new central topic. The branch keeps its id, while the
    // central topic gets one that differs from the original map's.
    CktMap* fromPart = CktMap::New(m_pViewContext, branchPart);
    Track(fromPart);
    CktTopic* newCentral = fromPart->GetTopicProperty()->GetTopic();
    ASSERT_EQ(1u, newCentral->GetSubTopics()->GetCount());
    EXPECT_EQ(first->GetObjectId(), newCentral->GetLastSubTopic()->GetObjectId());
    EXPECT_NE(central->GetObjectId(), newCentral->GetObjectId());
    EXPECT_TRUE(fromPart->HasRelationshipsProperty());
    EXPECT_TRUE(fromPart->HasDocumentGroupProperty());
}

TEST_F(MapDocumentTest, AStyleHoldsCopiesAndAMapTakesOverTheStylesSheet)
{
    CktMap* map = NewMap();
    CktStyleGroupProperty* mapSheet = map->GetStyleGroupProperty();
    auto* style = CktStyle::New(m_pViewContext, map);
    ASSERT_TRUE(style->HasStyleGroupProperty());
    CktStyleGroupProperty* styleSheet = style->GetStyleGroupProperty();
    EXPECT_NE(mapSheet, styleSheet);
    EXPECT_EQ(mapSheet, map->GetStyleGroupProperty());
    EXPECT_FALSE(style->IsSelectable());

    // Detaching hands the sheet to the caller, who must delete it. The style makes itself another,
    // so the second call also returns a sheet, and both are deleted below.
    CktStyleGroupProperty* first = style->DetachStyleGroupProperty();
    EXPECT_EQ(styleSheet, first);
    CktStyleGroupProperty* second = style->DetachStyleGroupProperty();
    EXPECT_NE(nullptr, second);
    EXPECT_TRUE(style->HasStyleGroupProperty()) << "a style always keeps a sheet";
    first->Delete();
    second->Delete();

    // This is the third sheet, the one left in the style after two were detached.
    CktStyleGroupProperty* kept = style->GetStyleGroupProperty();
    m_pViewHost->m_log.clear();
    // The same pointer afterwards shows that the sheet is moved, not copied, unlike the step from
    // map to style above, where the pointers differ.
    CktMap* fromStyle = CktMap::New(m_pViewContext, style);
    Track(fromStyle);
    EXPECT_EQ(kept, fromStyle->GetStyleGroupProperty()) << "the map owns the style's former sheet";
    EXPECT_TRUE(fromStyle->HasDocumentGroupProperty());

    // Made from a sheet alone, the style copies it and has no document group, as there is no map
    // to take one from.
    auto* fromSheet = static_cast<CktStyle*>(Track(CktStyle::New(m_pViewContext, mapSheet)));
    EXPECT_NE(mapSheet, fromSheet->GetStyleGroupProperty());
    EXPECT_FALSE(fromSheet->HasDocumentGroupProperty());
}

TEST_F(MapDocumentTest, AMarkerSetBecomesAMapWithItsLegend)
{
    auto* markers = CktMarkersSet::New(m_pViewContext);
    // Both detached legends belong to the test and are deleted here. The second result is used
    // directly, which relies on the set making a new legend after the first was taken. The
    // conversion below must still give a map with a legend.
    CktMarkersSetGroupProperty* legend = markers->DetachMarkersSetGroupProperty();
    markers->DetachMarkersSetGroupProperty()->Delete();
    legend->Delete();
    CktMap* map = CktMap::New(m_pViewContext, markers);
    Track(map);
    EXPECT_TRUE(map->HasMarkersSetGroupProperty());
    EXPECT_TRUE(map->HasDocumentGroupProperty());
}

}  // namespace
}  // namespace TlDataModelTest
