/*
 * Checks that properties which hold objects keep the document, its host and the undo records in
 * step while objects are added, removed, replaced, moved or given other ids. The fixture builds a
 * document map with one branch topic and an empty topic list. The tests then change a property and
 * compare three things held by the shared host: its log, its lookup by id and its two sets of
 * deltas. Rollback deltas undo a change and rollforward deltas repeat it. Log and deltas pile up
 * in the host, so Clear has to run between building a state and the step whose entries are
 * compared.
 */
#include "CktAddObjectDelta.h"
#include "CktDataModelObjectProperty.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDataModelPropertyReference.h"
#include "CktRemoveObjectDelta.h"
#include "DataModelTestSupport.h"
#include "PropertyTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

// Compared as a whole vector, so the order counts as much as the entries. The undo of an addition
// is a removal and is recorded before ObjectAdded; the redo is recorded last, once the object has
// entered.
const Log AddedInDocument{"BeforeObjectAdded(Topic)", "Rollback RemoveObjectDelta", "ObjectAdded(Topic)", "Topic.ObjectEntered",
                          "Rollforward AddObjectDelta"};
// The delta kinds are crossed compared with an addition: undoing a removal adds the object,
// repeating it removes the object. ObjectLeft comes before the undo delta, and the redo delta
// closes the sequence.
const Log RemovedFromDocument{"BeforeObjectRemoved(Topic)", "Topic.ObjectLeft", "Rollback AddObjectDelta", "ObjectRemoved(Topic)",
                              "Rollforward RemoveObjectDelta"};

// A map that is the document, holding a topic "Branch" with a list of topics "Topics".
class CktDataModelObjectsPropertyTest : public DataModelTest {
protected:
    // Clear must stay the last step. Building the map, branch and list can leave entries in the
    // host, and the tests compare complete logs and exact delta counts.
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pBranch = Make<CktTestBranchTopic>(u"Branch");
        m_pMap->AddChildObject(m_pBranch);
        // Called by hand so that the branch counts as entered whatever AddChildObject does. The
        // test that moves a whole property expects no log entry for the holder it attaches through
        // the same call.
        m_pBranch->ObjectEntered();
        m_pList = MakeChild<CktTestTopicListProperty>(m_pBranch, u"Topics");
        m_pHost->Clear();
    }

    // The result is in list order, so on an empty list topics[i] starts at index i. The vector
    // does not follow later changes: after a deletion its subscripts and the list's indexes drift
    // apart, which the tests use to name objects. Filling a list inside the document logs and
    // records each addition.
    std::vector<CktTestTopic*> Fill(CktTestTopicListProperty* list, int count)
    {
        std::vector<CktTestTopic*> topics;
        for (int i = 0; i < count; ++i) {
            topics.push_back(Make<CktTestTopic>(u"Topic"));
            EXPECT_TRUE(list->TryToAddTail(topics.back()));
        }
        return topics;
    }

    // The run-time class is checked before the static downcast, so a delta of the wrong kind is
    // reported here and not by a confusing value later on. The delta must not be null, because it
    // is dereferenced at once.
    static CktAddObjectDelta* AddDelta(CktDelta* delta)
    {
        EXPECT_TRUE(delta->IsKindOf(&CktAddObjectDelta::classCktAddObjectDelta));
        return static_cast<CktAddObjectDelta*>(delta);
    }
    static CktRemoveObjectDelta* RemoveDelta(CktDelta* delta)
    {
        EXPECT_TRUE(delta->IsKindOf(&CktRemoveObjectDelta::classCktRemoveObjectDelta));
        return static_cast<CktRemoveObjectDelta*>(delta);
    }

    // Filled by SetUp for each test, as GoogleTest builds a new fixture object every time. Nothing
    // in this class frees them.
    CktTestMap* m_pMap = nullptr;
    CktTestBranchTopic* m_pBranch = nullptr;
    CktTestTopicListProperty* m_pList = nullptr;
};

TEST_F(CktDataModelObjectsPropertyTest, RemovingTheThirdOfFiveRecordsItsPlaceForUndo)
{
    std::vector<CktTestTopic*> topics = Fill(m_pList, 5);
    m_pHost->Clear();
    // Read before the deletion, because the id is what later shows that the host has lost the
    // object and that both deltas speak of it.
    const CktId removedId = topics[2]->GetObjectId();

    topics[2]->Delete();

    EXPECT_EQ(m_pHost->GetLog(), RemovedFromDocument);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(removedId), nullptr);
    // The fourth topic moves from index 3 to 2, the place the removed one had. The undo delta
    // below must therefore carry 2 as recorded at the removal; it could not be worked out from the
    // list afterwards.
    EXPECT_EQ(m_pList->FindIndexOf(topics[3]), 2u);
    ASSERT_EQ(m_pHost->GetRollbackDeltas().size(), 1u);
    ASSERT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
    CktAddObjectDelta* undo = AddDelta(m_pHost->GetRollbackDeltas()[0]);
    EXPECT_TRUE(undo->HasIndexInProperty());
    EXPECT_EQ(undo->GetIndexInProperty(), 2u);
    ASSERT_NE(undo->GetToAddObject(), nullptr);
    EXPECT_EQ(undo->GetToAddObject()->GetObjectId(), removedId);
    // The delta addresses the list by the id of its parent object and the name of the property,
    // not by a pointer, so applying it means looking both up again.
    EXPECT_EQ(undo->GetParentObjectReference()->GetObjectIdRef(), m_pBranch->GetObjectId());
    EXPECT_EQ(undo->GetContainingPropertyReference()->GetQualifiedName(), Name(u"Topics"));
    CktRemoveObjectDelta* redo = RemoveDelta(m_pHost->GetRollforwardDeltas()[0]);
    EXPECT_EQ(redo->GetToRemoveObjectReference()->GetObjectIdRef(), removedId);

    // Undoing puts a copy back at the recorded place.
    std::vector<CktDelta*> undoDeltas = m_pHost->TakeRollbackDeltas();
    // The deltas were taken out of the host first, so clearing it leaves them usable. The test now
    // holds them and deletes them itself at the end.
    m_pHost->Clear();
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    EXPECT_TRUE(undoDeltas[0]->Apply(false, context, kDeltaApplicationRollback, nullptr));
    CktDataModelObject* restored = m_pHost->FindDataModelObjectById(removedId);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(m_pList->FindIndexOf(restored), 2u);
    // Putting the copy back at 2 pushes this topic from 2 to 3 again, so the original order is
    // whole.
    EXPECT_EQ(m_pList->FindIndexOf(topics[3]), 3u);
    for (CktDelta* delta : undoDeltas)
        delta->Delete();
}

TEST_F(CktDataModelObjectsPropertyTest, ARecordThatDeletesTheUndoDeltaLeavesTheRemovalWhole)
{
    std::vector<CktTestTopic*> topics = Fill(m_pList, 5);
    m_pHost->Clear();
    // Makes the host dispose of each undo delta as it is recorded. The removal code is then left
    // without the delta it would normally complete with a copy of the object.
    m_pHost->SetDeletingRollbackDeltas(true);
    const CktId removedId = topics[2]->GetObjectId();

    // The copy must not join a delta the host has already deleted.
    topics[2]->Delete();

    // The same log as an ordinary removal, down to the redo delta at its end: losing the undo
    // delta must not cut the sequence short.
    EXPECT_EQ(m_pHost->GetLog(), RemovedFromDocument);
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_EQ(m_pHost->FindDataModelObjectById(removedId), nullptr);
    EXPECT_EQ(m_pList->FindIndexOf(topics[3]), 2u);
}

TEST_F(CktDataModelObjectsPropertyTest, AddingRecordsTheRemovalForUndoAndTheNewPlaceForRedo)
{
    Fill(m_pList, 2);
    m_pHost->Clear();
    auto* added = Make<CktTestTopic>(u"Topic");

    // With two topics at 0 and 1, the new one takes index 1 and the old second topic moves to 2.
    // The middle is used so that the recorded place cannot be mistaken for the head or the tail.
    ASSERT_TRUE(m_pList->TryToInsertBefore(1, added));

    EXPECT_EQ(m_pHost->GetLog(), AddedInDocument);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(added->GetObjectId()), added);
    ASSERT_EQ(m_pHost->GetRollbackDeltas().size(), 1u);
    // Undoing an addition needs no copy and no place: the id is enough to find the object to
    // remove.
    EXPECT_EQ(RemoveDelta(m_pHost->GetRollbackDeltas()[0])->GetToRemoveObjectReference()->GetObjectIdRef(), added->GetObjectId());
    ASSERT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
    CktAddObjectDelta* redo = AddDelta(m_pHost->GetRollforwardDeltas()[0]);
    EXPECT_EQ(redo->GetIndexInProperty(), 1u);
    // The redo delta holds a different object with the same id, so what it will add again is
    // separate from the live topic in the list.
    EXPECT_NE(redo->GetToAddObject(), added);
    EXPECT_EQ(redo->GetToAddObject()->GetObjectId(), added->GetObjectId());

    // A list refuses objects of another class without a word.
    m_pHost->Clear();
    auto* stranger = Make<CktTestObject>(u"Stranger");
    // The log stays empty, without even a BeforeObjectAdded, so the class has to be checked before
    // anyone is told of the addition.
    EXPECT_FALSE(m_pList->TryToAddTail(stranger));
    EXPECT_EQ(stranger->GetParentElement(), nullptr);
    EXPECT_TRUE(m_pHost->GetLog().empty());
}

TEST_F(CktDataModelObjectsPropertyTest, OutsideTheDocumentNothingIsToldOrRecorded)
{
    // A list under an object of no map, and one under a map that is not the host's document.
    auto* loose = Make<CktTestTopic>(u"Loose");
    // Both lists lack a link to the host's document in different ways: this one has no map above
    // it, the other has a map that the host does not treat as its document.
    auto* looseList = MakeChild<CktTestTopicListProperty>(loose, u"Topics");
    auto* otherMap = Make<CktTestMap>(u"OtherMap");
    auto* otherList = MakeChild<CktTestTopicListProperty>(otherMap, u"Topics");
    for (CktTestTopicListProperty* list : {looseList, otherList}) {
        std::vector<CktTestTopic*> topics = Fill(list, 3);
        topics[1]->Delete();
        // The list itself must still work without a document: removing the middle of three moves
        // the last from index 2 to 1.
        EXPECT_EQ(list->FindIndexOf(topics[2]), 1u);
    }
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_TRUE(m_pHost->GetRollforwardDeltas().empty());
}

TEST_F(CktDataModelObjectsPropertyTest, HostSwitchesTurnTheDeltasOffButNotTheNotifications)
{
    // The first flag governs rollback deltas and the second rollforward deltas, as the two logs
    // below show. Each log is the usual sequence with one delta entry missing and the rest in the
    // same order.
    m_pHost->SetEmittingDeltas(false, true);
    std::vector<CktTestTopic*> topics = Fill(m_pList, 1);
    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeObjectAdded(Topic)", "ObjectAdded(Topic)", "Topic.ObjectEntered", "Rollforward AddObjectDelta"}));
    m_pHost->Clear();
    m_pHost->SetEmittingDeltas(true, false);
    topics[0]->Delete();
    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeObjectRemoved(Topic)", "Topic.ObjectLeft", "Rollback AddObjectDelta", "ObjectRemoved(Topic)"}));
}

TEST_F(CktDataModelObjectsPropertyTest, MovingAWholePropertyTellsOfEveryObjectButRecordsNoDelta)
{
    // The list is filled while its holder is still outside the document, so nothing is logged yet.
    // Attaching the holder then brings both topics in with a single call.
    auto* holder = Make<CktTestTopic>(u"Holder");
    auto* list = MakeChild<CktTestTopicListProperty>(holder, u"Topics");
    Fill(list, 2);
    ASSERT_TRUE(m_pHost->GetLog().empty());

    m_pMap->AddChildObject(holder);

    // The order differs from the addition of a single object: here ObjectEntered comes before
    // ObjectAdded. The three entries are finished for one topic before the next begins, so two
    // topics give six entries.
    const Log entered{"BeforeObjectAdded(Topic)", "Topic.ObjectEntered", "ObjectAdded(Topic)"};
    Log expected = entered;
    expected.insert(expected.end(), entered.begin(), entered.end());
    EXPECT_EQ(m_pHost->GetLog(), expected);
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_TRUE(m_pHost->GetRollforwardDeltas().empty());

    // Deleting the property takes its objects out of the document the same way.
    m_pHost->Clear();
    list->Delete();
    // This is the sequence of a single removal without its two deltas, again run through once for
    // each topic.
    const Log left{"BeforeObjectRemoved(Topic)", "Topic.ObjectLeft", "ObjectRemoved(Topic)"};
    expected = left;
    expected.insert(expected.end(), left.begin(), left.end());
    EXPECT_EQ(m_pHost->GetLog(), expected);
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_TRUE(m_pHost->GetRollforwardDeltas().empty());
}

TEST_F(CktDataModelObjectsPropertyTest, FindIndexOfCountsObjectsOnly)
{
    std::vector<CktTestTopic*> topics = Fill(m_pList, 2);
    auto* note = CktTestValueProperty::New(m_pContext);
    note->SetName(Name(u"Note"));
    // The value property is put at the head on purpose. If every child were counted, the first
    // topic would answer 1 instead of 0. The cast reaches a node operation of the internal base
    // class.
    static_cast<CktXmlElementInternal*>(m_pList)->AddNodeHeadInternal(note, nullptr);
    // Guards the premise of the test: were the note not the first child, the index checks below
    // would pass without proving anything.
    ASSERT_EQ(m_pList->GetFirstChildPosition(), static_cast<POSITION>(static_cast<CktXmlNode*>(note)));

    EXPECT_EQ(m_pList->FindIndexOf(topics[0]), 0u);
    EXPECT_EQ(m_pList->FindIndexOf(topics[1]), 1u);
    auto* stranger = Make<CktTestTopic>(u"Stranger");
    // A topic that is not in this list and a null pointer get the same answer, so a caller can
    // pass either without checking first.
    EXPECT_EQ(m_pList->FindIndexOf(stranger), CktDataModelObjectsProperty::NotFound);
    EXPECT_EQ(m_pList->FindIndexOf(nullptr), CktDataModelObjectsProperty::NotFound);
    EXPECT_FALSE(m_pList->IsEmpty());
    EXPECT_TRUE(MakeChild<CktTestTopicListProperty>(Make<CktTestBranchTopic>(u"Other"), u"Topics")->IsEmpty());
}

// The index is counted from whichever end of the list is nearer: it must stay each object's place
// through removals at either end and in the middle, moves and exchanges.
TEST_F(CktDataModelObjectsPropertyTest, FindIndexOfFollowsEveryChangeOfTheList)
{
    std::vector<CktTestTopic*> topics = Fill(m_pList, 9);
    auto* internal = static_cast<CktXmlElementInternal*>(m_pList);
    // A POSITION is the node's own address here. The cast goes to CktXmlNode first, so that the
    // address is that of the node part of the topic and not of the whole object.
    const auto position = [](CktTestTopic* topic) { return static_cast<POSITION>(static_cast<CktXmlNode*>(topic)); };
    // Walks the children from the head with a counter of its own and compares it with FindIndexOf
    // for each one, so a wrong place anywhere shows up at the step named in the message.
    // GetNextChild returns the node and advances pos, which becomes null after the last. The
    // unchecked cast holds because this list contains objects only.
    const auto expectPlaces = [&](const char* step) {
        uint32_t index = 0;
        for (POSITION pos = m_pList->GetFirstChildPosition(); pos != nullptr; ++index) {
            auto* object = static_cast<CktDataModelObject*>(m_pList->GetNextChild(pos));
            EXPECT_EQ(m_pList->FindIndexOf(object), index) << step;
        }
    };
    expectPlaces("filled");
    topics[8]->Delete();
    expectPlaces("last removed");
    topics[0]->Delete();
    expectPlaces("first removed");
    // The topics left are now 1, 2, 3, 5, 6 and 7, called by their subscripts in the vector.
    topics[4]->Delete();
    expectPlaces("middle removed");
    // Topics 1 and 7 are the two ends at this point, so the order becomes 7, 2, 3, 5, 6, 1.
    internal->SwapNodesInternal(position(topics[1]), position(topics[7]));
    expectPlaces("ends exchanged");
    // Moving 6 to the head and then 2 to the tail gives 6, 7, 3, 5, 1, 2.
    internal->MoveNodeToHeadInternal(position(topics[6]));
    internal->MoveNodeToTailInternal(position(topics[2]));
    expectPlaces("moved to the ends");
    auto* inserted = Make<CktTestTopic>(u"Topic");
    // The new topic goes in front of topic 3 and so lands at index 2, with everything from topic 3
    // on moved up by one.
    internal->InsertNodeBeforeInternal(position(topics[3]), inserted, nullptr);
    expectPlaces("inserted");
}

TEST_F(CktDataModelObjectsPropertyTest, BaselinesAndIdentitiesReachEveryObject)
{
    // Outside the document, as a copy on its way in: no id is taken by a registered object.
    auto* loose = Make<CktTestBranchTopic>(u"Loose");
    auto* list = MakeChild<CktTestTopicListProperty>(loose, u"Topics");
    std::vector<CktTestTopic*> topics = Fill(list, 2);
    auto* one = MakeChild<CktTestOneTopicProperty>(loose, u"OneTopic");
    auto* single = Make<CktTestTopic>(u"Single");
    one->AttachDataModelObject(single);
    topics.push_back(single);
    // Starts from cleared bits, so that the value checked below can come only from AddBaseline.
    for (CktTestTopic* topic : topics)
        topic->ResetDirtyAndGenBitsets();

    static_cast<CktDataModelPropertyInternal*>(list)->AddBaseline();
    static_cast<CktDataModelPropertyInternal*>(one)->AddBaseline();
    for (CktTestTopic* topic : topics)
        EXPECT_EQ(topic->GetGenBitset(), CktBitset(1));

    std::vector<CktId> before;
    for (CktTestTopic* topic : topics)
        before.push_back(topic->GetObjectId());
    CktDataModelObjectsProperty::CktIdMap oldToNew;
    // Both properties write into the same map: the list adds two entries and the single property
    // one, which makes the three expected.
    list->RenewObjectId(oldToNew, true);
    one->RenewObjectId(oldToNew, true);
    ASSERT_EQ(oldToNew.GetCount(), 3u);
    CktDataModelObjectsProperty::CktIdMap newToOld;
    for (size_t i = 0; i < topics.size(); ++i) {
        CktId renewed;
        ASSERT_TRUE(oldToNew.Lookup(before[i], renewed));
        // The id is compared with the one the map gives, not required to differ from the old one.
        // The gen bitset must come through the renewal unchanged.
        EXPECT_EQ(topics[i]->GetObjectId(), renewed);
        EXPECT_EQ(topics[i]->GetGenBitset(), CktBitset(1));
        // The inverse map is needed because the objects now carry the renewed ids, and these are
        // the keys by which the old ones are found.
        newToOld.SetAt(renewed, before[i]);
    }

    // The old ids are free: each object takes its own back.
    CktDataModelObjectsProperty::CktIdMap restored;
    list->RestoreObjectId(newToOld, restored);
    one->RestoreObjectId(newToOld, restored);
    EXPECT_EQ(restored.GetCount(), 3u);
    for (size_t i = 0; i < topics.size(); ++i)
        EXPECT_EQ(topics[i]->GetObjectId(), before[i]);

    // This overload reports no map. As no registered object holds these ids, each topic is
    // expected to keep the one it has.
    list->RenewObjectId(true);
    one->RenewObjectId(true);
    for (size_t i = 0; i < topics.size(); ++i)
        EXPECT_EQ(topics[i]->GetObjectId(), before[i]);
}

TEST_F(CktDataModelObjectsPropertyTest, ReplacingAnObjectInPlaceRecordsItsRemovalAndUndoBringsItBack)
{
    std::vector<CktTestTopic*> topics = Fill(m_pList, 3);
    m_pHost->Clear();
    const CktId replacedId = topics[1]->GetObjectId();
    auto* replacement = Make<CktTestTopic>(u"Topic");
    const CktId replacementId = replacement->GetObjectId();

    // Puts the new topic in the place of the old one, at index 1. The old topic still has to be
    // deleted separately, which the next statement does.
    m_pList->m_topics.SetTypedElementAt(m_pList->m_topics.FindTypedElement(topics[1]), replacement);
    topics[1]->Delete();

    EXPECT_EQ(m_pList->FindIndexOf(replacement), 1u);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(replacedId), nullptr);
    // A replacement counts as an addition and a removal, so it leaves two undo deltas. The one for
    // the removal is second and carries index 1, the place both topics had.
    ASSERT_EQ(m_pHost->GetRollbackDeltas().size(), 2u);
    CktAddObjectDelta* putBack = AddDelta(m_pHost->GetRollbackDeltas()[1]);
    EXPECT_EQ(putBack->GetToAddObject()->GetObjectId(), replacedId);
    EXPECT_EQ(putBack->GetIndexInProperty(), 1u);

    // Undo, last delta first: the replaced object is back at its place, the replacement gone.
    std::vector<CktDelta*> undoDeltas = m_pHost->TakeRollbackDeltas();
    m_pHost->Clear();
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    // Starting from first, replacement, last, the later delta puts the old topic back at index 1
    // and the earlier one takes the replacement out. That leaves the last topic at index 2, where
    // it began.
    for (auto it = undoDeltas.rbegin(); it != undoDeltas.rend(); ++it)
        EXPECT_TRUE((*it)->Apply(false, context, kDeltaApplicationRollback, nullptr));
    CktDataModelObject* restored = m_pHost->FindDataModelObjectById(replacedId);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(m_pList->FindIndexOf(restored), 1u);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(replacementId), nullptr);
    EXPECT_EQ(m_pList->FindIndexOf(topics[2]), 2u);
    for (CktDelta* delta : undoDeltas)
        delta->Delete();
}

// The property of one object.

TEST_F(CktDataModelObjectsPropertyTest, OneObjectPropertyRecordsNoIndexAndFreesOnlyTheObjectItReplaces)
{
    auto* one = MakeChild<CktTestOneTopicProperty>(m_pBranch, u"OneTopic");
    auto* first = Make<CktTestTopic>(u"First");
    one->AttachDataModelObject(first);
    // The log holds one addition and nothing else, so attaching the empty property to the branch
    // leaves no trace of its own.
    EXPECT_EQ(m_pHost->GetLog(), AddedInDocument);
    ASSERT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
    // A property of one object has a single place, so the delta carries no index and a reader must
    // ask HasIndexInProperty before using one.
    EXPECT_FALSE(AddDelta(m_pHost->GetRollforwardDeltas()[0])->HasIndexInProperty());
    EXPECT_EQ(one->GetDataModelObject(), first);

    // The object already held, and one of a class the property does not take: nothing happens.
    m_pHost->Clear();
    // Attaching frees the object it replaces. The held object must therefore be recognised first,
    // or it would be freed while it is still wanted.
    one->AttachDataModelObject(first);
    auto* stranger = Make<CktTestObject>(u"Stranger");
    one->AttachDataModelObject(stranger);
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_EQ(one->GetDataModelObject(), first);
    EXPECT_EQ(stranger->GetParentElement(), nullptr);

    // A new object replaces the one held, which leaves the document and is freed.
    const CktId firstId = first->GetObjectId();
    auto* second = Make<CktTestTopic>(u"Second");
    one->AttachDataModelObject(second);
    // The old object leaves completely, redo delta included, before the new one is announced: five
    // entries of removal, then five of addition.
    Log expected = RemovedFromDocument;
    expected.insert(expected.end(), AddedInDocument.begin(), AddedInDocument.end());
    EXPECT_EQ(m_pHost->GetLog(), expected);
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_EQ(one->GetDataModelObject(), second);
    // Here the removal is recorded first, so its undo delta is at 0. In the list replacement above
    // it is at 1.
    CktAddObjectDelta* undoRemoval = AddDelta(m_pHost->GetRollbackDeltas()[0]);
    EXPECT_FALSE(undoRemoval->HasIndexInProperty());
    EXPECT_EQ(undoRemoval->GetToAddObject()->GetObjectId(), firstId);

    // Detaching takes the object out of the document without freeing it.
    m_pHost->Clear();
    // To the host this is a full removal with both deltas; the difference from a replacement is
    // that the caller gets the object back alive and without a parent.
    EXPECT_EQ(one->DetachDataModelObject(), second);
    EXPECT_EQ(m_pHost->GetLog(), RemovedFromDocument);
    EXPECT_FALSE(second->IsDeleted());
    EXPECT_EQ(second->GetParentElement(), nullptr);
    EXPECT_TRUE(one->IsEmpty());
    EXPECT_EQ(one->GetDataModelObject(), nullptr);
}

}  // namespace
}  // namespace TlDataModelTest
