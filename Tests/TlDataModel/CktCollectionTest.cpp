/*
 * Checks the pointer collections of the data model against lists worked out by hand. A
 * CktCollection is run once with a list of its own and once as a view, where the same calls read
 * and change the typed element list of a document element. The later tests turn to collections of
 * objects and properties, and to who owns the members: a collection leaves them alive unless
 * SetDeletingOnRemove is switched on. Collections returned by a Create call are deleted by the
 * test, while the objects in them live on.
 */
#include "CktCollection.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelHost.h"
#include "CktDataModelPropertyCollection.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Both helpers turn a walk into a vector, so that a single comparison checks the members, their
// number and their order.
class CktCollectionTest : public DataModelTest {
protected:
    template <class T>
    static std::vector<T*> Members(const CktCollection<T>& collection)
    {
        std::vector<T*> members;
        // GetNext returns the member at pos and moves pos on, to null after the tail, so the loop
        // needs no step of its own.
        for (POSITION pos = collection.GetHeadPosition(); pos != nullptr;)
            members.push_back(collection.GetNext(pos));
        return members;
    }
    // The labels of the owner's child elements, in document order.
    static std::vector<std::string> Children(CktXmlElement* owner)
    {
        std::vector<std::string> labels;
        for (POSITION pos = owner->GetFirstChildPosition(); pos != nullptr;) {
            // The node is fetched before it is tested because GetNextChild also advances pos.
            // Character nodes are then left out, and the cast is made only once IsElement has said
            // yes.
            CktXmlNode* node = owner->GetNextChild(pos);
            if (node->IsElement())
                labels.push_back(Label(static_cast<CktXmlElement*>(node)));
        }
        return labels;
    }
};

using Topics = std::vector<CktTestTopic*>;

// The same operations on a standalone collection and on a view of a document list.
TEST_F(CktCollectionTest, StandaloneAndViewCollectionsBehaveAlike)
{
    for (bool view : {false, true}) {
        SCOPED_TRACE(view ? "view" : "standalone");
        CktTestTopicsProperty* owner = Make<CktTestTopicsProperty>(u"Topics");
        // An owner exists in both runs, but only the view is built on its m_topics.
        auto* collection = view ? new CktCollection<CktTestTopic>(owner->m_topics) : new CktCollection<CktTestTopic>();
        Topics topics;
        for (int i = 0; i < 4; ++i) {
            topics.push_back(CktTestTopic::New(m_pContext));
            Track(topics.back());
        }
        EXPECT_EQ(collection->IsView(), view);
        EXPECT_TRUE(collection->IsEmpty());
        EXPECT_EQ(collection->GetHeadPosition(), nullptr);
        EXPECT_EQ(collection->FindIndex(0), nullptr);
        EXPECT_EQ(collection->Find(topics[0]), nullptr);

        // The calls are mixed so that each way of inserting counts: the list grows from {1} to {0,
        // 1}, {0, 1, 3} and at last {0, 1, 2, 3}, which is the order of the topics vector.
        collection->AddTail(topics[1]);
        collection->AddHead(topics[0]);
        collection->AddTail(topics[3]);
        collection->InsertBefore(collection->Find(topics[3]), topics[2]);
        EXPECT_EQ(collection->GetCount(), 4u);
        EXPECT_FALSE(collection->IsEmpty());
        EXPECT_EQ(Members(*collection), topics);
        EXPECT_EQ(collection->GetHead(), topics[0]);
        EXPECT_EQ(collection->GetTail(), topics[3]);
        ASSERT_NE(collection->FindIndex(1), nullptr);
        EXPECT_EQ(collection->GetAt(collection->FindIndex(1)), topics[1]);
        // Four members have the indexes 0 to 3, so 4 is the first one past the end and gives null.
        EXPECT_EQ(collection->FindIndex(4), nullptr);
        EXPECT_EQ(collection->Find(topics[2]), collection->FindIndex(2));
        // The search starts after the position given.
        EXPECT_EQ(collection->Find(topics[0], collection->GetHeadPosition()), nullptr);
        // Together with the search above this fixes the starting point: from the head, member 0 is
        // no longer found, but member 1, right behind it, is.
        EXPECT_EQ(collection->Find(topics[1], collection->GetHeadPosition()), collection->FindIndex(1));
        Topics backwards;
        for (POSITION pos = collection->GetTailPosition(); pos != nullptr;)
            backwards.push_back(collection->GetPrev(pos));
        EXPECT_EQ(backwards, (Topics{topics[3], topics[2], topics[1], topics[0]}));

        // Taking out member 1 leaves {0, 2, 3}; RemoveHead then hands back member 0 and leaves {2,
        // 3}.
        collection->RemoveAt(collection->Find(topics[1]));
        EXPECT_EQ(collection->RemoveHead(), topics[0]);
        EXPECT_EQ(Members(*collection), (Topics{topics[2], topics[3]}));
        if (view) {
            // A view acts on the document: the removed topics left it and live on.
            EXPECT_EQ(owner->m_topics.GetCount(), 2u);
            EXPECT_EQ(topics[0]->GetParentElement(), nullptr);
            EXPECT_EQ(topics[1]->GetParentElement(), nullptr);
        }
        collection->RemoveAll();
        EXPECT_TRUE(collection->IsEmpty());
        // In the view run RemoveAll has emptied the document's list; in the standalone run nothing
        // was ever put into it.
        EXPECT_TRUE(owner->m_topics.IsEmpty());
        // The collection goes first, so that the loop below shows that neither removing the topics
        // nor destroying the collection deletes them.
        delete collection;
        for (CktTestTopic* topic : topics)
            EXPECT_FALSE(topic->IsDeleted());
    }
}

TEST_F(CktCollectionTest, ViewShowsTheDocumentListAndAddsToTheDocument)
{
    CktTestTopicsProperty* owner = Make<CktTestTopicsProperty>(u"Topics");
    // The value is added before any topic and is still expected last among the children: the place
    // of a child follows the content model, not the time it was added.
    MakeChild<CktTestValueProperty>(owner, u"TestValue");
    CktTestTopic* first = CktTestTopic::NewAndAdd(owner, Name(u"Topic"));
    CktTestTopic* second = CktTestTopic::NewAndAdd(owner, Name(u"Topic"));

    CktCollection<CktTestTopic> view(owner->m_topics);
    EXPECT_EQ(Members(view), (Topics{first, second}));

    // Appending to the view appends a topic element to the list, before what follows it.
    CktTestTopic* third = CktTestTopic::New(m_pContext);
    view.AddTail(third);
    // AddTail on a view does the work of adding a child: the topic was made without a parent and
    // has the owner as its parent afterwards.
    EXPECT_EQ(third->GetParentElement(), owner);
    EXPECT_EQ(Label(third), "Topic");
    EXPECT_EQ(Children(owner), (std::vector<std::string>{"Topic", "Topic", "Topic", "TestValue"}));
    EXPECT_EQ(owner->m_topics.GetTypedElementsTail(), third);

    // The view follows changes made to the document by other means.
    owner->m_topics.RemoveHeadTypedElement();
    // Once removed from the list the topic no longer belongs to the owner, so it is given to Track
    // like the other topics that have no parent.
    Track(first);
    // The view was built when the list was {first, second} and is not told of the removal. It can
    // show {second, third} only by reading the document's list afresh.
    EXPECT_EQ(Members(view), (Topics{second, third}));
}

TEST_F(CktCollectionTest, AddTailListAppendsInOrderAndStopsAtItsOwnTail)
{
    CktCollection<CktTestTopic> first;
    CktCollection<CktTestTopic> second;
    Topics topics;
    for (int i = 0; i < 3; ++i) {
        topics.push_back(Make<CktTestTopic>());
    }
    first.AddTail(topics[0]);
    second.AddTail(topics[1]);
    second.AddTail(topics[2]);
    first.AddTailList(&second);
    EXPECT_EQ(Members(first), topics);
    // Only pointers are appended; the source list keeps its two members, and both lists now refer
    // to the same topics.
    EXPECT_EQ(second.GetCount(), 2u);

    // Source and target are the same list, so it grows while it is read. The walk has to end at
    // the tail it had at the start: 3 members plus 3 appended make 6, where a walk to the current
    // tail would never finish.
    first.AddTailList(&first);
    EXPECT_EQ(first.GetCount(), 6u);
}

TEST_F(CktCollectionTest, ObjectCollectionDeletesWhatItRemovesOnlyWhenAsked)
{
    CktTestObject* kept = Make<CktTestObject>(u"Kept");
    {
        CktDataModelObjectCollection collection;
        collection.AddTail(kept);
    }
    EXPECT_FALSE(kept->IsDeleted());

    CktTestObject* first = CktTestObject::New(m_pContext);
    CktTestObject* second = CktTestObject::New(m_pContext);
    {
        CktDataModelObjectCollection collection;
        // Switched on before the members go in; in the block above it was left alone, and the
        // object outlived its collection.
        collection.SetDeletingOnRemove(true);
        collection.AddTail(first);
        collection.AddTail(second);
        collection.RemoveAll();
        EXPECT_TRUE(collection.IsEmpty());
        EXPECT_TRUE(first->IsDeleted());
        EXPECT_TRUE(second->IsDeleted());
    }
    CktTestObject* third = CktTestObject::New(m_pContext);
    {
        CktDataModelObjectCollection collection;
        collection.SetDeletingOnRemove(true);
        // Nothing is removed by hand here. The collection still holds the object when the block
        // ends, so its destructor has to delete it just as RemoveAll does.
        collection.AddTail(third);
    }
    EXPECT_TRUE(third->IsDeleted());
}

TEST_F(CktCollectionTest, ObjectMakesACollectionOfItsPropertiesInDocumentOrder)
{
    // The children are made in the order group, value, merged, the reverse of what is expected, so
    // the result cannot come from the order of creation. The repeated value sits inside the group
    // and must not be listed.
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestFormatGroupProperty* group = MakeChild<CktTestFormatGroupProperty>(object, u"TestFormatGroup");
    CktTestValueProperty* value = MakeChild<CktTestValueProperty>(object, u"TestValue");
    CktTestMergedValueProperty* merged = MakeChild<CktTestMergedValueProperty>(object, u"TestMerged");
    MakeChild<CktTestRepeatedValueProperty>(group, u"TestRepeated");

    CktDataModelPropertyCollection* properties = object->CreateDataModelPropertyCollection();
    std::vector<CktDataModelProperty*> members;
    for (POSITION pos = properties->GetHeadPosition(); pos != nullptr;)
        members.push_back(properties->GetNext(pos));
    // Only the object's own properties, in the order of the content model.
    EXPECT_EQ(members, (std::vector<CktDataModelProperty*>{merged, value, group}));
    delete properties;
    EXPECT_FALSE(value->IsDeleted());
}

TEST_F(CktCollectionTest, ObjectIsContainedInACollectionOrBelowAMember)
{
    // The tree is map over parent and other, with child below parent. With other and parent in the
    // collection, child counts through its parent, while map stands above both members and does
    // not.
    CktTestMap* map = Make<CktTestMap>(u"Map");
    CktTestTopic* parent = CktTestTopic::New(m_pContext);
    map->AddChildObject(parent);
    CktTestTopic* child = CktTestTopic::New(m_pContext);
    parent->AddChildObject(child);
    CktTestTopic* other = CktTestTopic::New(m_pContext);
    map->AddChildObject(other);

    CktDataModelObjectCollection collection;
    EXPECT_FALSE(child->IsContainedOrDescendantOf(&collection));
    collection.AddTail(other);
    collection.AddTail(parent);
    EXPECT_TRUE(parent->IsContainedOrDescendantOf(&collection));
    EXPECT_TRUE(child->IsContainedOrDescendantOf(&collection));
    EXPECT_FALSE(map->IsContainedOrDescendantOf(&collection));
    EXPECT_FALSE(child->IsContainedOrDescendantOf(nullptr));
}

TEST_F(CktCollectionTest, HostCollectsItsRegisteredObjectsAllOrOfOneType)
{
    CktTestMap* map = MakeDocumentMap();
    std::vector<CktDataModelObject*> topics;
    for (int i = 0; i < 3; ++i) {
        CktTestTopic* topic = Make<CktTestTopic>(u"Topic");
        map->AddChildObject(topic);
        topic->ObjectEntered();
        topics.push_back(topic);
    }
    CktTestObject* other = Make<CktTestObject>(u"Other");
    map->AddChildObject(other);
    other->ObjectEntered();
    // An object that never entered is not registered.
    Make<CktTestTopic>(u"Outside");

    CktDataModelObjectCollection* all = m_pHost->CreateDataModelObjectCollection();
    // Five are the map, three topics and the other object. The map is counted although the test
    // never calls ObjectEntered on it; the outside topic is not.
    EXPECT_EQ(all->GetCount(), 5u);
    for (CktDataModelObject* object : {static_cast<CktDataModelObject*>(map), static_cast<CktDataModelObject*>(other)})
        EXPECT_NE(all->Find(object), nullptr);
    delete all;

    CktDataModelObjectCollection* ofType = m_pHost->CreateDataModelObjectCollectionOfType(CktTestTopic::GetThisSchemaTypeMap());
    std::vector<CktDataModelObject*> found = Members(*ofType);
    // The order in which the host lists its objects is not part of the check, so both vectors are
    // sorted by pointer before they are compared.
    std::sort(found.begin(), found.end());
    std::sort(topics.begin(), topics.end());
    EXPECT_EQ(found, topics);
    delete ofType;
    // Exactly the type: the map derives from the test object class but has its own type.
    CktDataModelObjectCollection* objects = m_pHost->CreateDataModelObjectCollectionOfType(CktTestObject::GetThisSchemaTypeMap());
    EXPECT_EQ(Members(*objects), (std::vector<CktDataModelObject*>{other}));
    delete objects;
    EXPECT_FALSE(other->IsDeleted());
}

}  // namespace
}  // namespace TlDataModelTest
