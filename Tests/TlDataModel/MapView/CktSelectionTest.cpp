// The selection of a view: references by id in adding order, the range behind them, the host's
// selection events with the view index, SetFrom, and what the host's base hooks tell it.
#include "CktBookmarkProperty.h"
#include "CktCustomProperty.h"
#include "CktDataModelBaselinesProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDelta.h"
#include "CktDataModelRange.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktXmlContext.h"
#include "MapView/MapViewHostTestSupport.h"

#include <memory>

namespace TlDataModelTest {
namespace {

// Fixture for tests that compare the host's event log as text. Events read like
// SelectedObject(t)@1: the kind, the named objects and the view index. The log is emptied at the
// end of SetUp, so each test sees only its own events.
class MapSelectionTest : public MapViewTest {
protected:
    // A document map whose central topic has the main topics t, u and v; view 1 has a group.
    void SetUp() override
    {
        // The base class goes first, since the host used below comes from it.
        MapViewTest::SetUp();
        m_pMap = NewDocumentMap();
        CktTopic* central = m_pMap->GetTopicProperty()->GetTopic();
        m_pT = central->AddSubTopic(nullptr);
        m_pU = central->AddSubTopic(nullptr);
        m_pV = central->AddSubTopic(nullptr);
        m_pViewHost->Name(m_pT, "t");
        m_pViewHost->Name(m_pU, "u");
        m_pViewHost->Name(m_pV, "v");
        // Two valid views allow indexes 0 and 1. Only view 1 gets its group here; tests that need
        // view 0 make it themselves, and the moment they do so matters, because it starts as a
        // copy of view 1.
        m_pViewHost->SetValidViewCount(2);
        m_pSelection = m_pMap->GetViewGroupProperty(1, true)->GetSelectionProperty();
        m_pViewHost->m_log.clear();
    }

    // Moving the vector into the return value leaves the log empty, so each call returns the
    // events since the previous one. Called without using the result, it simply discards them.
    std::vector<std::string> TakeLog() { return std::move(m_pViewHost->m_log); }
    // Spells the selection as letters in its own order, for example "vu". Objects are compared by
    // address only, and any object other than the three main topics shows as "?". The caller owns
    // the collection that is created.
    std::string Selected(CktSelectionProperty* selection)
    {
        std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
        std::string names;
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = objects->GetNext(pos);
            names += object == m_pT ? "t" : object == m_pU ? "u" : object == m_pV ? "v" : "?";
        }
        return names;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pT = nullptr;
    CktTopic* m_pU = nullptr;
    CktTopic* m_pV = nullptr;
    CktSelectionProperty* m_pSelection = nullptr;
};

// A selection is a list of references, not a set: adding t twice keeps two and sends two events,
// and one removal takes away just one of them.
TEST_F(MapSelectionTest, EventsCarryTheViewIndexAndAddingAgainAddsASecondReference)
{
    m_pSelection->AddDataModelObject(m_pT);
    m_pSelection->AddDataModelObject(m_pT);
    EXPECT_EQ(2u, m_pSelection->m_objectReferences.GetCount());
    m_pSelection->RemoveDataModelObject(m_pT);
    EXPECT_EQ(1u, m_pSelection->m_objectReferences.GetCount());
    EXPECT_EQ((std::vector<std::string>{"SelectedObject(t)@1", "SelectedObject(t)@1", "UnselectedObject(t)@1"}), TakeLog());

    // This selection belongs to no view, so its events carry 4294967295, the largest 32-bit
    // unsigned value, in place of an index.
    auto* outside = static_cast<CktSelectionProperty*>(Track(CktSelectionProperty::New(m_pViewContext)));
    outside->AddDataModelObject(m_pU);
    EXPECT_EQ((std::vector<std::string>{"SelectedObject(u)@4294967295"}), TakeLog());
}

TEST_F(MapSelectionTest, SetDataModelObjectUnselectsTheOthersAndSelectsOnlyWhenNew)
{
    m_pSelection->AddDataModelObject(m_pT);
    m_pSelection->AddDataModelObject(m_pU);
    TakeLog();
    // With t and u selected, setting t only has to unselect u. No event is sent for t, which stays
    // selected throughout.
    m_pSelection->SetDataModelObject(m_pT);
    EXPECT_EQ((std::vector<std::string>{"UnselectedObjects(u)@1"}), TakeLog());
    EXPECT_EQ("t", Selected(m_pSelection));

    m_pSelection->RemoveAllDataModelObjects();
    TakeLog();
    m_pSelection->SetDataModelObject(m_pV);
    // Starting from an empty selection, the unselect event is still sent, with an empty list,
    // before v is selected.
    EXPECT_EQ((std::vector<std::string>{"UnselectedObjects()@1", "SelectedObject(v)@1"}), TakeLog());
}

// The host gets one event for the whole removal, listing the objects in adding order, and it gets
// that event with an empty list too.
TEST_F(MapSelectionTest, RemoveAllTellsTheHostEvenWhenNothingIsSelected)
{
    m_pSelection->RemoveAllDataModelObjects();
    EXPECT_EQ((std::vector<std::string>{"UnselectedObjects()@1"}), TakeLog());

    m_pSelection->AddDataModelObject(m_pT);
    m_pSelection->AddDataModelObject(m_pV);
    TakeLog();
    m_pSelection->RemoveAllDataModelObjects();
    EXPECT_EQ((std::vector<std::string>{"UnselectedObjects(t,v)@1"}), TakeLog());
    EXPECT_TRUE(m_pSelection->m_objectReferences.IsEmpty());
}

TEST_F(MapSelectionTest, ThePrimaryObjectIsTheLastAddedOnceTheRangeGathersAgain)
{
    // Asking for the primary object here makes the range gather while t is the only object
    // selected.
    m_pSelection->AddDataModelObject(m_pT);
    EXPECT_EQ(m_pT, m_pSelection->GetPrimaryDataModelObject());
    m_pSelection->GetRange()->PrepareRange();
    // After u is added without a new PrepareRange, the two lookups disagree: the one by type
    // already finds u, while the plain one still answers t from the range as last gathered. Code
    // that adds an object and then wants it as primary must prepare the range first.
    m_pSelection->AddDataModelObject(m_pU);
    EXPECT_EQ(m_pU, m_pSelection->GetPrimaryDataModelObjectOfType(CktTopic::GetThisSchemaTypeMap()));
    EXPECT_EQ(m_pT, m_pSelection->GetPrimaryDataModelObject());
    m_pSelection->GetRange()->PrepareRange();
    EXPECT_EQ(m_pU, m_pSelection->GetPrimaryDataModelObject());
}

TEST_F(MapSelectionTest, SetFromReAddsTheOtherSelectionsObjectsInReverseOrder)
{
    // View 0 is made while view 1 still has nothing selected. Made after t was added, it would
    // begin with a copy of that selection and the first case would not be an empty one.
    CktSelectionProperty* other = m_pMap->GetViewGroupProperty(0, true)->GetSelectionProperty();
    // Nothing in the other: nothing happens.
    m_pSelection->AddDataModelObject(m_pT);
    TakeLog();
    m_pSelection->SetFrom(other);
    EXPECT_TRUE(TakeLog().empty());
    // The same single object on both sides: nothing happens.
    other->AddDataModelObject(m_pT);
    TakeLog();
    m_pSelection->SetFrom(other);
    EXPECT_TRUE(TakeLog().empty());

    other->RemoveAllDataModelObjects();
    other->AddDataModelObject(m_pU);
    other->AddDataModelObject(m_pV);
    // The selection now holds t and u, the other one u and v.
    m_pSelection->AddDataModelObject(m_pU);
    TakeLog();
    m_pSelection->SetFrom(other);
    // Everything held is unselected first, including u, which both sides share, and then the
    // other's u, v is added as v, u. That makes u the last added and so the primary object.
    EXPECT_EQ((std::vector<std::string>{"UnselectedObjects(t,u)@1", "SelectedObjects(v,u)@1"}), TakeLog());
    EXPECT_EQ("vu", Selected(m_pSelection));
    EXPECT_EQ(m_pU, m_pSelection->GetPrimaryDataModelObject());
    // The events above still carry index 1, but the selection answers 0 from here on.
    EXPECT_EQ(0u, m_pSelection->GetViewIndex()) << "the other's view index is taken over";
}

TEST_F(MapSelectionTest, ReferencesSurviveWritingAndReadingAndUnknownOnesAreSkipped)
{
    m_pSelection->AddDataModelObject(m_pT);
    m_pSelection->AddDataModelObject(m_pU);
    // The clone copies the references and stands outside the map.
    auto* copy = static_cast<CktSelectionProperty*>(Track(m_pSelection->Clone()));
    EXPECT_EQ("tu", Selected(copy));
    m_pU->Delete();
    EXPECT_EQ("t", Selected(m_pSelection)) << "a removed object leaves the selection";
    // Deleting u reached the selection inside the map but not the clone, which keeps both
    // references.
    EXPECT_EQ(2u, copy->m_objectReferences.GetCount());
    // A further clone has two references as well, but the id of u no longer leads to an object.
    // Reading skips it without removing the reference, so the count stays 2.
    auto* later = static_cast<CktSelectionProperty*>(Track(copy->Clone()));
    EXPECT_EQ("t", Selected(later)) << "a reference to no registered object is skipped";
    EXPECT_EQ(2u, later->m_objectReferences.GetCount());
}

TEST_F(MapSelectionTest, TheHostTellsSelectionsOfRemovalsValueChangesAndStyleChanges)
{
    m_pSelection->AddDataModelObject(m_pT);
    m_pSelection->AddDataModelObject(m_pU);
    CktDataModelRange* range = m_pSelection->GetRange();
    // Preparing the range clears its rebuild mark. This is repeated after each check that sets the
    // mark, so that the next check cannot pass on an old one.
    range->PrepareRange();
    EXPECT_FALSE(range->IsRebuildNeeded());

    // A value of an unselected object: nothing; of a selected one: the range gathers again.
    const CktXmlName mark(CString(u"urn:test"), CString(u"Mark"));
    m_pV->GetCustomProperty(CString(u"urn:test"))->SetCustomAttributeValue(mark, CString(u"1"));
    // The zoom factor belongs to the view, not to a selected object, so changing it leaves the
    // range as it is.
    m_pMap->GetViewGroupProperty(1, false)->GetZoomFactorProperty()->SetZoomFactor(2.0f);
    EXPECT_FALSE(range->IsRebuildNeeded());
    m_pT->GetCustomProperty(CString(u"urn:test"))->SetCustomAttributeValue(mark, CString(u"1"));
    EXPECT_TRUE(range->IsRebuildNeeded());
    range->PrepareRange();

    // A style change marks the range even though no selected object was touched.
    m_pViewHost->StyleModified(nullptr);
    EXPECT_TRUE(range->IsRebuildNeeded());
    range->PrepareRange();

    TakeLog();
    // Reading by index makes the selection keep an order. It has to exist before the deletion, or
    // the checks below would not show that it is renewed.
    ASSERT_EQ(m_pT, m_pSelection->GetDataModelObjectAt(0));
    m_pT->Delete();
    EXPECT_EQ("u", Selected(m_pSelection));
    // The order kept for reading by index goes with the removed object.
    EXPECT_EQ(1u, m_pSelection->GetDataModelObjectCount());
    EXPECT_EQ(m_pU, m_pSelection->GetDataModelObjectAt(0));
    // An index past the end gives null.
    EXPECT_EQ(nullptr, m_pSelection->GetDataModelObjectAt(1));
    const std::vector<std::string> log = TakeLog();
    // Only this one event is looked for, since the deletion may log others besides it.
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "UnselectedObject(t)@1"));
}

TEST_F(MapSelectionTest, RenewingIdsEmptiesEverySelectionAndDropsTheBaselines)
{
    m_pSelection->AddDataModelObject(m_pT);
    m_pMap->GetViewGroupProperty(0, true)->GetSelectionProperty()->AddDataModelObject(m_pU);
    m_pMap->GetBaselinesProperty()->AddBaselineWithId(nullptr);
    // Kept because the topic answers with its new id after the renewal.
    const CktId oldId = m_pT->GetObjectId();
    TakeLog();
    // The objects stay and only their ids change, so references by the old ids would lead nowhere;
    // this is why the selections are emptied.
    m_pViewHost->RenewObjectsIds();
    // View 0 began as a copy of view 1, with its selection.
    EXPECT_EQ((std::vector<std::string>{"UnselectedObjects(t,u)@0", "UnselectedObjects(t)@1"}), TakeLog());
    EXPECT_EQ(nullptr, m_pViewHost->FindDataModelObjectById(oldId));
    // The same object is now found under its new id, and so is the map itself.
    EXPECT_EQ(m_pT, m_pViewHost->FindDataModelObjectById(m_pT->GetObjectId()));
    EXPECT_EQ(m_pMap, m_pViewHost->FindDataModelObjectById(m_pMap->GetObjectId()));
    EXPECT_EQ(0u, m_pMap->GetBaselinesProperty()->GetBaselineCount());
}

TEST_F(MapSelectionTest, UndoSelectsWhatItRestores)
{
    // The active selection is the one in which undo selects what it brings back.
    m_pViewHost->SetActiveSelection(m_pSelection);
    // Deltas are recorded only around the two edits and switched off before the undo, so applying
    // the rollback does not record new ones.
    m_pViewHost->SetEmittingDeltas(true);
    const CktId uId = m_pU->GetObjectId();
    // With v selected beforehand, the final "u" shows that undo replaces the selection instead of
    // adding to it.
    m_pSelection->SetDataModelObject(m_pV);
    m_pU->Delete();
    m_pViewHost->SetEmittingDeltas(false);
    // Undo as the application's command framework applies it: selecting what it restores.
    const std::vector<CktDelta*> rollback = m_pViewHost->GetRollbackDeltas();
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    // The deltas are applied from last to first, because each one undoes a change made on top of
    // the earlier ones.
    for (auto it = rollback.rbegin(); it != rollback.rend(); ++it)
        ASSERT_TRUE((*it)->Apply(true, context, kDeltaApplicationRollback, nullptr));
    // Looked up by id, because deletion took u out of the host's register and undo has to put it
    // back.
    CktDataModelObject* restored = m_pViewHost->FindDataModelObjectById(uId);
    ASSERT_NE(nullptr, restored);
    EXPECT_EQ("u", Selected(m_pSelection));
    EXPECT_EQ(restored, m_pSelection->GetPrimaryDataModelObject());
}

TEST_F(MapSelectionTest, BookmarkLookupsFindTheRegisteredTopicsOfThatName)
{
    m_pU->GetBookmarkProperty()->m_name.SetValue(CString(u"Intro"));
    m_pV->GetBookmarkProperty()->m_name.SetValue(CString(u"Intro"));
    m_pT->GetBookmarkProperty()->m_name.SetValue(CString(u"Other"));
    CktDataModelObject* first = m_pViewHost->FindFirstDataModelObjectByBookmarkNameId(CString(u"Intro"));
    // Two topics share the name and either may come first; the test does not fix the order.
    EXPECT_TRUE(first == m_pU || first == m_pV);
    CAtlArray<CktDataModelObject*> found;
    m_pViewHost->FindDataModelObjectsByBookmarkNameId(CString(u"Intro"), found);
    ASSERT_EQ(2u, found.GetCount());
    // The single lookup and the list must agree on which topic is first, and the list must not
    // name the same topic twice.
    EXPECT_EQ(first, found[0]);
    EXPECT_NE(found[0], found[1]);
    // Names are compared with regard to case, so "intro" does not match "Intro".
    EXPECT_EQ(nullptr, m_pViewHost->FindFirstDataModelObjectByBookmarkNameId(CString(u"intro")));
    // A topic without a bookmark name is passed over.
    m_pU->GetBookmarkProperty()->m_name.SetNull();
    m_pV->GetBookmarkProperty()->m_name.SetNull();
    EXPECT_EQ(nullptr, m_pViewHost->FindFirstDataModelObjectByBookmarkNameId(CString(u"Intro")));
}

}  // namespace
}  // namespace TlDataModelTest
