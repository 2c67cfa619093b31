// Relationships: their ends, when they connect, how they die with their ends (also in cascades
// and in the walks over the list), re-pointing after ids were renewed, the list's insertion
// rules, reading, writing, and undo and redo of each kind of edit.
#include "CMemFile.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDataModelObjectReference.h"
#include "CktFloatingTopicsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipViewGroupProperty.h"
#include "CktRelationshipsProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktXmlException.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// The fixture keeps raw pointers to objects owned by the map. A test that deletes a topic must not
// use the pointers to it or to anything below it afterwards, which is why many tests keep ids
// instead.
class RelationshipTest : public MapModelTest {
protected:
    // A map (not yet the document) with a central topic, main topics A and B (B with the
    // sub-topic B1), C, and a boundary with a summary topic on C.
    void SetUp() override
    {
        MapModelTest::SetUp();
        // The map is not made the document here, so a test can add relationships first and choose
        // the moment they connect by calling EnterDocument.
        m_pMap = MakeMap();
        m_pCentral = Central(m_pMap);
        m_pA = m_pCentral->AddSubTopic(nullptr);
        m_pB = m_pCentral->AddSubTopic(nullptr);
        m_pB1 = m_pB->AddSubTopic(nullptr);
        m_pC = m_pCentral->AddSubTopic(nullptr);
        m_pBoundary = m_pC->GetBoundaryProperty()->AddBoundary(nullptr);
        m_pSummary = m_pBoundary->AddSummaryTopic(nullptr);
    }

    // Takes the map through the three steps of becoming the document, in the order the model
    // expects. Relationships already in the list connect on the way if they are valid, and the
    // invalid ones are deleted.
    void EnterDocument()
    {
        m_pMap->BeforeDocumentInitialize();
        m_pMapHost->SetDocumentMap(m_pMap);
        m_pMap->AfterDocumentInitialize();
    }

    // Asking for the list makes it when the map has none, so a test about a missing list must ask
    // HasRelationshipsProperty first.
    CktRelationshipsProperty* List() { return m_pMap->GetRelationshipsProperty(); }

    // Makes a relationship that belongs to nobody yet and passes it to the list, which owns it
    // from then on. Outside the document it stays unconnected; in the document it connects during
    // the insertion.
    CktRelationship* Add(CktDataModelObject* from, CktDataModelObject* to)
    {
        CktRelationship* relationship = CktRelationship::New(m_pMapContext, from, to);
        EXPECT_TRUE(List()->TryToAddTail(relationship));
        return relationship;
    }

    // Searches by id and not by pointer, so it can be asked about relationships that have been
    // deleted meanwhile.
    bool IsListed(const CktId& id)
    {
        CktRelationshipCollection* relationships = List()->GetRelationshipCollection();
        for (POSITION pos = relationships->GetHeadPosition(); pos != nullptr;) {
            if (relationships->GetNext(pos)->GetObjectId() == id)
                return true;
        }
        return false;
    }

    // Counts the relationships connected to the object, and gives 0 when it has none, so that the
    // list is not asked for in that case.
    static size_t Connected(CktDataModelObject* object)
    {
        return object->HasRelationships() ? object->GetRelationships()->GetCount() : 0;
    }

    // Hides the method of the base class and fills in the map. The afterUndo check sees the state
    // with the edit undone, while checks placed after the call see it with the edit redone.
    void ExpectUndoAndRedo(const std::function<void()>& edit, const std::function<void()>& afterUndo = {})
    {
        MapModelTest::ExpectUndoAndRedo(m_pMap, edit, afterUndo);
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pCentral = nullptr;
    CktTopic* m_pA = nullptr;
    CktTopic* m_pB = nullptr;
    CktTopic* m_pB1 = nullptr;
    CktTopic* m_pC = nullptr;
    CktBoundary* m_pBoundary = nullptr;
    CktTopic* m_pSummary = nullptr;
};

TEST_F(RelationshipTest, ANewRelationshipHasBothEndsAndConnectsOnlyInTheDocument)
{
    CktRelationship* relationship = CktRelationship::New(m_pMapContext, m_pA, m_pB);
    for (uint32_t index = 0; index < 2; ++index) {
        CktConnectionGroupProperty* end = relationship->GetConnectionGroupProperty(index);
        ASSERT_NE(nullptr, end);
        EXPECT_EQ(index, end->GetArrayIndex());
        EXPECT_NE(nullptr, end->GetConnectionProperty());
    }
    // The constructor call stores the ids of the objects at the ends; this alone does not tell the
    // objects about the relationship.
    EXPECT_EQ(m_pA->GetObjectId(), relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->GetConnectionObjectIdRef());
    EXPECT_TRUE(relationship->GetAutoRoute());
    ASSERT_TRUE(List()->TryToAddTail(relationship));
    // Being in the list is not enough: until the map is the document, neither the relationship nor
    // its ends know of a connection.
    EXPECT_FALSE(relationship->IsConnected());
    EXPECT_FALSE(m_pA->HasRelationships());

    EnterDocument();
    EXPECT_TRUE(relationship->IsConnected());
    EXPECT_EQ(1u, Connected(m_pA));
    EXPECT_EQ(1u, Connected(m_pB));
    // Added to the list of the document, a relationship connects at once.
    CktRelationship* later = Add(m_pB1, m_pBoundary);
    EXPECT_TRUE(later->IsConnected());
    EXPECT_EQ(later, m_pBoundary->GetRelationships()->GetHead());
}

TEST_F(RelationshipTest, TheMapAddsRelationshipsToItsListWhichItMakesWhenAbsent)
{
    // Asked before anything touches the list, because List() would make it.
    ASSERT_FALSE(m_pMap->HasRelationshipsProperty());
    CktRelationship* first = m_pMap->AddRelationship(m_pA, m_pB, nullptr);
    ASSERT_TRUE(m_pMap->HasRelationshipsProperty());
    EXPECT_FALSE(first->IsConnected());
    CktId id;
    id.MakeUnique();
    // With an id given, the new relationship takes it over; with null, as for the first one, it
    // gets an id of its own.
    CktRelationship* second = m_pMap->AddRelationship(m_pB1, m_pBoundary, &id);
    EXPECT_EQ(id, second->GetObjectId());
    EXPECT_NE(first->GetObjectId(), second->GetObjectId());
    EXPECT_EQ(m_pB1->GetObjectId(), second->GetFirstConnectionGroupProperty()->GetConnectionProperty()->GetConnectionObjectIdRef());
    EXPECT_TRUE(second->GetAutoRoute());
    CktRelationshipCollection* relationships = List()->GetRelationshipCollection();
    ASSERT_EQ(2u, relationships->GetCount());
    EXPECT_EQ(first, relationships->GetHead());
    EXPECT_EQ(second, relationships->GetTail());

    EnterDocument();
    EXPECT_TRUE(first->IsConnected());
    EXPECT_EQ(second, m_pMapHost->FindDataModelObjectById(id));
    // In the document a new one connects at once.
    CktRelationship* third = m_pMap->AddRelationship(m_pC, m_pA, nullptr);
    EXPECT_TRUE(third->IsConnected());
    // A is an end of the first and the third relationship, hence 2.
    EXPECT_EQ(2u, Connected(m_pA));
}

TEST_F(RelationshipTest, OnlyValidRelationshipsSurviveTheDocumentStart)
{
    CktTopic* detached = CktTopic::New(m_pMapContext);
    // The topic stays outside the map, so the test has to see to its deletion.
    Track(detached);
    CktImage* image = CktImage::New(m_pMapContext);
    // The image is put into the map under A, so it is refused for being an image and not for lying
    // outside the document.
    m_pA->GetImageProperty()->AttachDataModelObject(image);
    // A valid relationship that serves as an end for another one in the table below.
    CktRelationship* target = Add(m_pA, m_pB);
    struct Case {
        const char* name;
        CktDataModelObject* from;
        CktDataModelObject* to;
        bool survives;
    };
    const std::vector<Case> cases = {
        {"two topics", m_pA, m_pC, true},
        {"topic and boundary", m_pB1, m_pBoundary, true},
        {"summary topic and relationship", m_pSummary, target, true},
        {"same topic twice", m_pA, m_pA, false},
        {"an image", m_pA, image, false},
        {"a topic outside the document", m_pA, detached, false},
        {"the map", m_pMap, m_pA, false},
    };
    std::vector<CktId> ids;
    for (const Case& c : cases)
        ids.push_back(Add(c.from, c.to)->GetObjectId());
    // One that points at itself and one whose end refers to no object at all.
    CktRelationship* self = Add(m_pA, m_pB);
    // A relationship can be its own end only once it exists, so it starts out valid and is
    // re-pointed here, before the document start checks it.
    self->GetSecondConnectionGroupProperty()->GetConnectionProperty()->InitializeConnectionObject(self);
    CktRelationship* dangling = Add(m_pA, m_pB);
    CktId unknown;
    unknown.MakeUnique();
    dangling->GetFirstConnectionGroupProperty()->GetConnectionProperty()->InitializeConnectionObjectIdRef(unknown);
    // The ids are copied now, because entering the document deletes these two and their pointers
    // can't be used after that.
    const CktId selfId = self->GetObjectId();
    const CktId danglingId = dangling->GetObjectId();

    EnterDocument();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].survives, IsListed(ids[i])) << cases[i].name;
    EXPECT_FALSE(IsListed(selfId));
    EXPECT_FALSE(IsListed(danglingId));
    CktRelationshipCollection* relationships = List()->GetRelationshipCollection();
    for (POSITION pos = relationships->GetHeadPosition(); pos != nullptr;)
        EXPECT_TRUE(relationships->GetNext(pos)->IsConnected());
    // The target must be an end of exactly one relationship, the one from the summary topic: 1 + 1
    // = 2.
    EXPECT_EQ(2u, Connected(target) + 1);
}

TEST_F(RelationshipTest, TheCleanUpSurvivesRelationshipsDeletedByAnEarlierOne)
{
    // The first is invalid; the second and third end at it (directly and through the second)
    // and connect when they enter, so deleting the first deletes them while the walk runs.
    CktRelationship* invalid = Add(m_pA, m_pA);
    CktRelationship* onInvalid = Add(m_pB, invalid);
    Add(onInvalid, m_pC);
    CktRelationship* kept = Add(m_pA, m_pC);
    const CktId keptId = kept->GetObjectId();

    EnterDocument();
    // Four relationships went in. The first falls for having A at both ends, the second for ending
    // at the first, the third for ending at the second, and the last one remains.
    ASSERT_EQ(1u, List()->GetRelationshipCollection()->GetCount());
    EXPECT_TRUE(IsListed(keptId));
    // B was an end of a deleted relationship only. C was an end of the third and of the kept one,
    // so a count of 1 shows that the third was taken off its list.
    EXPECT_EQ(0u, Connected(m_pB));
    EXPECT_EQ(1u, Connected(m_pC));
}

TEST_F(RelationshipTest, RemovingATopicDeletesEveryRelationshipEndingAtItOrBelow)
{
    // The map is the document from the start here, so each relationship added below is connected
    // before the first deletion.
    EnterDocument();
    const CktId toB = Add(m_pA, m_pB)->GetObjectId();
    const CktId fromB = Add(m_pB, m_pC)->GetObjectId();
    CktRelationship* onB1 = Add(m_pB1, m_pA);
    const CktId toB1 = onB1->GetObjectId();
    // Relationships that end at relationships die with them.
    const CktId chained = Add(onB1, m_pC)->GetObjectId();
    CktRelationship* other = Add(m_pA, m_pC);
    const CktId otherId = other->GetObjectId();
    // Removing C removes its boundary and summary topic with their relationships.
    const CktId onSummary = Add(m_pSummary, m_pA)->GetObjectId();
    const CktId onBoundary = Add(m_pBoundary, other)->GetObjectId();

    // Two relationships end at B itself, one at its sub-topic B1, and one ends at that third
    // relationship; all four must go with B.
    m_pB->Delete();
    for (const CktId& id : {toB, fromB, toB1, chained})
        EXPECT_FALSE(IsListed(id));
    EXPECT_TRUE(IsListed(otherId));
    // The relationship is gone from the host's lookup by id as well as from the list.
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(toB1));
    // What is left at A is the relationship to C and the one from the summary topic.
    EXPECT_EQ(2u, Connected(m_pA));

    // The three remaining relationships end at C, at its summary topic and at its boundary, so the
    // list becomes empty and A is free again.
    m_pC->Delete();
    EXPECT_TRUE(List()->GetRelationshipCollection()->IsEmpty());
    EXPECT_FALSE(IsListed(onSummary));
    EXPECT_FALSE(IsListed(onBoundary));
    EXPECT_FALSE(m_pA->HasRelationships());
}

TEST_F(RelationshipTest, TheDocumentEndAndDeletingTheMapLeaveNoRelationshipPointingAtADeletedEnd)
{
    CktRelationship* first = Add(m_pA, m_pB);
    // The second and third relationship end at the first, so disconnecting has to cope with ends
    // that are relationships themselves.
    Add(first, m_pC);
    Add(m_pBoundary, first);
    EnterDocument();
    ASSERT_EQ(3u, List()->GetRelationshipCollection()->GetCount());
    // The map is told before the host lets go of it and once more afterwards, mirroring
    // EnterDocument.
    m_pMap->BeforeDocumentUninitialize();
    m_pMapHost->SetDocumentMap(nullptr);
    m_pMap->AfterDocumentUninitialize();
    EXPECT_FALSE(m_pA->HasRelationships());

    // A document map deleted as a whole (its topics go before its relationships).
    CktMap* map = MakeDocumentMap();
    CktTopic* x = Central(map)->AddSubTopic(nullptr);
    CktTopic* y = Central(map)->AddSubTopic(nullptr);
    CktRelationship* relationship = CktRelationship::New(m_pMapContext, x, y);
    map->GetRelationshipsProperty()->TryToAddTail(relationship);
    ASSERT_TRUE(relationship->IsConnected());
    // Unlike the first map, this one gets no uninitialize calls, so its deletion has to cope with
    // the relationship that connected above.
    m_pMapHost->SetDocumentMap(nullptr);
}

TEST_F(RelationshipTest, ChangingAnEndMovesTheConnection)
{
    EnterDocument();
    CktRelationship* relationship = Add(m_pA, m_pB);
    CktConnectionProperty* first = relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty();
    // In the document, a new end object moves the connection at once: A loses its entry, C gains
    // one, and B at the other end keeps its own.
    first->SetConnectionObject(m_pC);
    EXPECT_TRUE(relationship->IsConnected());
    EXPECT_FALSE(m_pA->HasRelationships());
    EXPECT_EQ(1u, Connected(m_pB));
    EXPECT_EQ(1u, Connected(m_pC));

    // Re-pointing the reference alone leaves every list as it was.
    first->InitializeConnectionObjectIdRef(m_pA->GetObjectId());
    EXPECT_EQ(m_pA, first->GetConnectionObject());
    EXPECT_FALSE(m_pA->HasRelationships());
    EXPECT_EQ(1u, Connected(m_pC));
    // Disconnecting reaches the objects it was connected to.
    relationship->Disconnect();
    // The reference names A by now, but the entry sits in the list of C. If disconnecting followed
    // the reference, C would keep a pointer to a relationship it no longer belongs to.
    EXPECT_FALSE(m_pC->HasRelationships());
    EXPECT_FALSE(m_pB->HasRelationships());
    // A second disconnect does nothing.
    relationship->Disconnect();
    EXPECT_FALSE(relationship->IsConnected());
}

TEST_F(RelationshipTest, ChangingAnEndOutsideTheDocumentChangesOnlyTheReference)
{
    EnterDocument();
    // This relationship is not put into the list, so although the map is the document, the
    // relationship is not part of it and the test must track it.
    CktRelationship* free = CktRelationship::New(m_pMapContext, m_pA, m_pB);
    Track(free);
    free->GetSecondConnectionGroupProperty()->GetConnectionProperty()->SetConnectionObject(m_pC);
    EXPECT_FALSE(free->IsConnected());
    EXPECT_FALSE(m_pA->HasRelationships());
    EXPECT_FALSE(m_pC->HasRelationships());
    EXPECT_EQ(m_pC->GetObjectId(), free->GetSecondConnectionGroupProperty()->GetConnectionProperty()->GetConnectionObjectIdRef());
}

TEST_F(RelationshipTest, AnEndOfARemovedObjectKeepsItsIdButResolvesToNothing)
{
    EnterDocument();
    // Being unconnected, this relationship is unknown to B1 and so is not deleted with it. That
    // makes it possible to look at an end whose object is gone.
    CktRelationship* free = CktRelationship::New(m_pMapContext, m_pA, m_pB1);
    Track(free);
    const CktId id = m_pB1->GetObjectId();
    m_pB->Delete();
    CktConnectionProperty* end = free->GetSecondConnectionGroupProperty()->GetConnectionProperty();
    // The id is kept as stored and resolved on each request, so a removed object gives null
    // instead of a stale pointer.
    EXPECT_EQ(id, end->GetConnectionObjectIdRef());
    EXPECT_EQ(nullptr, end->GetConnectionObject());
    EXPECT_FALSE(free->IsValidToConnect());
}

TEST_F(RelationshipTest, InsertionIntoTheList)
{
    CktRelationship* r0 = Add(m_pA, m_pB);
    CktRelationship* r1 = Add(m_pA, m_pB);
    CktRelationship* r2 = Add(m_pA, m_pB);
    CktRelationshipCollection* relationships = List()->GetRelationshipCollection();
    CktRelationship* first = CktRelationship::New(m_pMapContext);
    // Index 7 is past the end of the three entries. Inserting after a position that does not exist
    // puts the relationship at the head.
    ASSERT_TRUE(List()->TryToInsertAfter(7, first));
    EXPECT_EQ(first, relationships->GetHead());
    CktRelationship* last = CktRelationship::New(m_pMapContext);
    // Inserting before a position that does not exist puts it at the tail, the opposite of the
    // case above.
    ASSERT_TRUE(List()->TryToInsertBefore(7, last));
    EXPECT_EQ(last, relationships->GetTail());
    CktRelationship* middle = CktRelationship::New(m_pMapContext);
    // The list is now first, r0, r1, r2, last. Index 2 is r1, so the new one lands between r0 and
    // r1.
    ASSERT_TRUE(List()->TryToInsertBefore(2, middle));
    const std::vector<CktRelationship*> order = {first, r0, middle, r1, r2, last};
    POSITION pos = relationships->GetHeadPosition();
    for (CktRelationship* expected : order)
        EXPECT_EQ(expected, relationships->GetNext(pos));
    CktTopic* topic = CktTopic::New(m_pMapContext);
    Track(topic);
    // A topic is refused by the list and stays with the test, which has tracked it for that
    // reason. The count of 6 below confirms that nothing was added.
    EXPECT_FALSE(List()->TryToAddTail(topic));
    EXPECT_FALSE(List()->TryToInsertAfter(0, topic));
    EXPECT_EQ(6u, relationships->GetCount());
}

TEST_F(RelationshipTest, LyingInsideAnObjectGoesByTheEnds)
{
    EnterDocument();
    CktRelationship* inside = Add(m_pB, m_pB1);
    CktRelationship* across = Add(m_pB1, m_pA);
    // With true both ends must lie inside the object, with false one end is enough. The object
    // counts as lying inside itself, so B to B1 is inside B.
    EXPECT_TRUE(inside->IsDescendantOf(m_pB, true));
    EXPECT_FALSE(across->IsDescendantOf(m_pB, true));
    EXPECT_TRUE(across->IsDescendantOf(m_pB, false));
    EXPECT_FALSE(across->IsDescendantOf(m_pC, false));
    // B1 and A both lie below the central topic, so the relationship that crosses out of B is
    // still wholly inside here.
    EXPECT_TRUE(across->IsDescendantOf(m_pCentral, true));
}

TEST_F(RelationshipTest, RenewingIdsRenewsTheCalloutsAndRepointsTheEndsAfterwards)
{
    CktRelationship* relationship = Add(m_pA, m_pSummary);
    CktTopic* callout = relationship->AddFloatingTopic(nullptr);
    EXPECT_EQ(relationship, callout->GetParentRelationship());
    const CktId calloutId = callout->GetObjectId();
    const CktId relationshipId = relationship->GetObjectId();
    CktConnectionProperty* first = relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty();
    CktConnectionProperty* second = relationship->GetSecondConnectionGroupProperty()->GetConnectionProperty();

    CktDataModelObject::CktIdMap oldToNew;
    // Renewing the relationship alone changes its own id and that of its callout. The ends still
    // name the ids of A and the summary topic, which were not renewed.
    relationship->RenewObjectId(oldToNew, false);
    EXPECT_NE(calloutId, callout->GetObjectId());
    EXPECT_NE(relationshipId, relationship->GetObjectId());
    EXPECT_EQ(m_pA->GetObjectId(), first->GetConnectionObjectIdRef());

    // Only the ends whose objects were renewed along are re-pointed.
    const CktId oldA = m_pA->GetObjectId();
    CktDataModelObject::CktIdMap pasted;
    // A gets a new id, but the relationship is not part of this call, so its end holds the old id
    // until the references are replaced from the collected pairs of old and new ids.
    m_pA->RenewObjectId(pasted, false);
    relationship->ReplaceConnectionObjectReferences(pasted);
    EXPECT_EQ(m_pA->GetObjectId(), first->GetConnectionObjectIdRef());
    EXPECT_NE(oldA, first->GetConnectionObjectIdRef());
    // The summary topic has no entry in the pairs, so the second end is left as it was.
    EXPECT_EQ(m_pSummary->GetObjectId(), second->GetConnectionObjectIdRef());

    // The whole map: every end follows its object.
    CktDataModelObject::CktIdMap all;
    // When the map renews everything itself, no separate replacing is needed: both ends match
    // their objects as soon as the call returns.
    m_pMap->RenewObjectId(all, false);
    EXPECT_EQ(m_pA->GetObjectId(), first->GetConnectionObjectIdRef());
    EXPECT_EQ(m_pSummary->GetObjectId(), second->GetConnectionObjectIdRef());
    // Connecting needs ends that resolve to objects of the document, so this shows that the ids
    // are not just equal but can be found.
    EnterDocument();
    EXPECT_TRUE(relationship->IsConnected());

    // Restored ids: the ends follow too.
    const CktId oldSummary = m_pSummary->GetObjectId();
    CktId wanted;
    wanted.MakeUnique();
    CktDataModelObject::CktIdMap restore;
    // Only the summary topic is given an id to return to. The end at A must still match A
    // afterwards, whichever id A has.
    restore.SetAt(oldSummary, wanted);
    CktDataModelObject::CktIdMap result;
    m_pMap->RestoreObjectId(restore, result);
    EXPECT_EQ(wanted, m_pSummary->GetObjectId());
    EXPECT_EQ(wanted, second->GetConnectionObjectIdRef());
    EXPECT_EQ(m_pA->GetObjectId(), first->GetConnectionObjectIdRef());
}

TEST_F(RelationshipTest, RelationshipsAndBoundariesAreReadBackAndConnect)
{
    CktRelationship* relationship = Add(m_pA, m_pBoundary);
    // Both numbers have an exact binary form, so after the way through text they can be compared
    // without a tolerance.
    relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->SetControlPoint(12.5f, -3.25f);
    relationship->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty();
    relationship->SetAutoRoute(false);
    relationship->AddFloatingTopic(nullptr)->AddSubTopic(nullptr);
    relationship->GetRelationshipViewGroupProperty(0, true);
    // A second relationship ends at the first, so reading must also restore an end that is a
    // relationship.
    Add(m_pSummary, relationship);
    m_pBoundary->GetBoundaryViewGroupProperty(0, true);

    // The read map carries the same ids as the original. A host of its own keeps the lookups by id
    // apart.
    CktMapModelHost* host = MakeMapHost();
    CktXmlContext* context = nullptr;
    CktMap* read = ReadBack(m_pMap, host, context);
    // Tracked before the check for null, so the context is released even when the reading failed
    // and the test stops there.
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    Track(read);
    EXPECT_EQ(XmlText(m_pMap), XmlText(read));

    // The same steps as in EnterDocument, which can't be used because it works on the fixture's
    // own map and host.
    read->BeforeDocumentInitialize();
    host->SetDocumentMap(read);
    read->AfterDocumentInitialize();
    CktRelationshipCollection* relationships = read->GetRelationshipsProperty()->GetRelationshipCollection();
    ASSERT_EQ(2u, relationships->GetCount());
    CktRelationship* readRelationship = relationships->GetHead();
    // The relationship was written with ids at its ends, so being connected shows that they
    // resolved to the topic and the boundary of the read map.
    EXPECT_TRUE(readRelationship->IsConnected());
    EXPECT_TRUE(relationships->GetTail()->IsConnected());
    EXPECT_FALSE(readRelationship->GetAutoRoute());
    float cx = 0.0f;
    float cy = 0.0f;
    readRelationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->GetControlPoint(cx, cy);
    EXPECT_EQ(12.5f, cx);
    EXPECT_EQ(-3.25f, cy);
    EXPECT_EQ(1u, readRelationship->GetSecondConnectionGroupProperty()->GetArrayIndex());
    CktTopic* callout = readRelationship->GetFirstFloatingTopic();
    ASSERT_NE(nullptr, callout);
    EXPECT_EQ(0x8000, callout->GetTopicKind());
    EXPECT_EQ(callout, host->FindDataModelObjectById(callout->GetObjectId()));
    // The read map leaves its host while both still exist, with the same order of calls as for the
    // fixture's map.
    read->BeforeDocumentUninitialize();
    host->SetDocumentMap(nullptr);
    read->AfterDocumentUninitialize();
}

TEST_F(RelationshipTest, AnArchiveCarriesRelationshipsAndBoundaries)
{
    Add(m_pA, m_pBoundary)->GetFirstConnectionGroupProperty()->GetConnectionProperty()->SetControlPoint(1.0f, 2.0f);
    Add(m_pSummary, m_pB1)->AddFloatingTopic(nullptr);
    // The getter makes the colour when there is none, so the archive has a child of the boundary
    // to carry.
    m_pBoundary->GetColorProperty();
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(m_pMap, m_pMapHost, m_pMapContext, &archive);
    CktXmlElement* read = OpenArchiveBack(archive);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(XmlText(m_pMap), XmlText(read));
}

TEST_F(RelationshipTest, AReducedReadSkipsTheRelationships)
{
    Add(m_pA, m_pB);
    CktMap* read = ReadBackReduced(m_pMap);
    ASSERT_NE(nullptr, read);
    // The list is asked for and is empty, although the text that was read contained one
    // relationship.
    EXPECT_TRUE(read->GetRelationshipsProperty()->GetRelationshipCollection()->IsEmpty());
}

// Three relationships are connected before the edit: A to B, the boundary to that first one, and
// B1 to the summary topic with a callout. A and the boundary therefore start with a count of 1
// each, which is what undo has to bring back.
class RelationshipUndoTest : public RelationshipTest {
protected:
    void SetUp() override
    {
        RelationshipTest::SetUp();
        m_pAB = Add(m_pA, m_pB);
        Add(m_pBoundary, m_pAB);
        Add(m_pB1, m_pSummary)->AddFloatingTopic(nullptr);
        // Comes last, so that the document start connects all three and the starting state is in
        // place before an edit is recorded.
        EnterDocument();
    }

    // Every relationship listed is connected, and the objects that stay list so many.
    void ExpectConnections(size_t a, size_t boundary)
    {
        CktRelationshipCollection* relationships = List()->GetRelationshipCollection();
        for (POSITION pos = relationships->GetHeadPosition(); pos != nullptr;)
            EXPECT_TRUE(relationships->GetNext(pos)->IsConnected());
        EXPECT_EQ(a, Connected(m_pA));
        EXPECT_EQ(boundary, Connected(m_pBoundary));
    }

    CktRelationship* m_pAB = nullptr;
};

TEST_F(RelationshipUndoTest, AddingARelationship)
{
    ExpectUndoAndRedo([this] { Add(m_pC, m_pBoundary)->AddFloatingTopic(nullptr); }, [this] { ExpectConnections(1, 1); });
    // The redone relationship ends at the boundary, raising it from 1 to 2, while A is not
    // touched.
    ExpectConnections(1, 2);
}

TEST_F(RelationshipUndoTest, AddingARelationshipThroughTheMap)
{
    // The id is chosen outside the edit, so the relationship can be looked for after undo and
    // after redo without a pointer that undo has made useless.
    CktId id;
    id.MakeUnique();
    ExpectUndoAndRedo([this, &id] { m_pMap->AddRelationship(m_pC, m_pA, &id); }, [this, &id] {
        EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(id));
        ExpectConnections(1, 1);
    });
    // A is now an end of the relationship to B and of the new one from C.
    ExpectConnections(2, 1);
    EXPECT_NE(nullptr, m_pMapHost->FindDataModelObjectById(id));
}

TEST_F(RelationshipUndoTest, RemovingATopicWithItsRelationships)
{
    // The relationships A to B and B1 to the summary topic end at B or below it, and the one from
    // the boundary goes because it ends at the first. Undo must restore all three and connect them
    // again.
    ExpectUndoAndRedo([this] { m_pB->Delete(); }, [this] {
        ExpectConnections(1, 1);
        EXPECT_EQ(3u, List()->GetRelationshipCollection()->GetCount());
    });
    ExpectConnections(0, 0);
    EXPECT_TRUE(List()->GetRelationshipCollection()->IsEmpty());
}

TEST_F(RelationshipUndoTest, DeletingARelationshipWithTheOneEndingAtIt)
{
    ExpectUndoAndRedo([this] { m_pAB->Delete(); }, [this] {
        ExpectConnections(1, 1);
        EXPECT_EQ(3u, List()->GetRelationshipCollection()->GetCount());
    });
    ExpectConnections(0, 0);
    // Deleting A to B takes along the one that ends at it; B1 to the summary topic has no part in
    // this and stays.
    EXPECT_EQ(1u, List()->GetRelationshipCollection()->GetCount());
}

TEST_F(RelationshipUndoTest, RemovingTheBoundary)
{
    // The boundary takes its summary topic along, so two relationships go and only A to B remains.
    // The checks do not read m_pBoundary, because the edit has removed that object.
    ExpectUndoAndRedo([this] { m_pC->GetBoundaryProperty()->RemoveBoundary(); }, [this] { EXPECT_EQ(3u, List()->GetRelationshipCollection()->GetCount()); });
    EXPECT_EQ(1u, Connected(m_pA));
    EXPECT_EQ(1u, List()->GetRelationshipCollection()->GetCount());
}

TEST_F(RelationshipUndoTest, ChangingAnEndAndItsControlPoint)
{
    ExpectUndoAndRedo(
        [this] {
            CktConnectionProperty* first = m_pAB->GetFirstConnectionGroupProperty()->GetConnectionProperty();
            // Three changes are made in one edit, and undo has to take back the end, the control
            // point and the routing together.
            first->SetConnectionObject(m_pC);
            first->SetControlPoint(4.0f, 5.0f);
            m_pAB->SetAutoRoute(false);
        },
        [this] {
            // The relationship is changed in place and not removed, so m_pAB can still be used
            // after the undo.
            EXPECT_EQ(m_pA, m_pAB->GetConnectionObject(0));
            EXPECT_EQ(0u, Connected(m_pC));
            ExpectConnections(1, 1);
        });
    // A to B was the only relationship at A, so moving that end to C leaves A with none and gives
    // C its first.
    EXPECT_EQ(0u, Connected(m_pA));
    EXPECT_EQ(1u, Connected(m_pC));
    EXPECT_TRUE(m_pAB->IsConnected());
}

}  // namespace
}  // namespace TlDataModelTest
