/*
 * Checks what the collection utilities answer about a set of objects picked from a small map.
 * SetUp builds the same tree for each test, and Over wraps any choice of its objects in a
 * collection with utilities on top. The answers depend on three things: which objects are members,
 * in what order they were added, and where they sit in the tree. Most queries only read, but the
 * last test shows one that changes the topics it looks at.
 */
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectCollectionUtilities.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// A map with its central topic; two main topics, the first with two sub-topics, a callout and
// a boundary with a summary topic; a free-floating topic; a relationship with a callout.
class CktDataModelObjectCollectionUtilitiesTest : public DataModelTest {
protected:
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pCentral = AddTopic(m_pMap, u"Central", CktTestTopic::KindRoot, 0xFFFFFFFF);
        // Level 0 is what makes a topic a main topic for the queries; the sub-topics below get
        // level 1 and are not main topics, though their kind is the same.
        m_pMainA = AddTopic(m_pCentral, u"MainA", CktTestTopic::KindRootSubTopic, 0);
        m_pMainB = AddTopic(m_pCentral, u"MainB", CktTestTopic::KindRootSubTopic, 0);
        m_pSubA1 = AddTopic(m_pMainA, u"SubA1", CktTestTopic::KindRootSubTopic, 1);
        m_pSubA2 = AddTopic(m_pMainA, u"SubA2", CktTestTopic::KindRootSubTopic, 1);
        m_pLabel = AddTopic(m_pCentral, u"Label", CktTestTopic::KindLabel, 0xFFFFFFFF);
        m_pCallout = AddTopic(m_pMainA, u"Callout", 0x1000, 0xFFFFFFFF);
        m_pBoundary = CktTestBoundary::New(m_pContext);
        m_pBoundary->SetName(Name(u"Boundary"));
        // The boundary goes into the topic's boundary property and not in with its child topics.
        // MainA is thereby the topic that has a boundary, which the last test depends on.
        m_pMainA->GetBoundaryPropertyInternal()->AddElement(m_pBoundary);
        // The parent is the boundary, so the summary topic lies below MainA by way of it; the
        // count of top-level topics has to follow that path.
        m_pSummary = AddTopic(m_pBoundary, u"Summary", CktTestTopic::KindSummary, 0xFFFFFFFF);
        m_pRelationship = CktTestRelationship::New(m_pContext);
        m_pRelationship->SetName(Name(u"Relationship"));
        m_pMap->AddChildObject(m_pRelationship);
        m_pRelationshipCallout = AddTopic(m_pRelationship, u"RelationshipCallout", CktTestTopic::KindRelationshipCallout, 0xFFFFFFFF);
    }
    CktTestTopic* AddTopic(CktTestObject* parent, const char16_t* name, uint16_t kind, uint32_t level)
    {
        CktTestTopic* topic = CktTestTopic::New(m_pContext);
        topic->SetName(Name(name));
        topic->SetKindFlags(kind);
        topic->SetLevel(level);
        parent->AddChildObject(topic);
        return topic;
    }
    // Utilities over the given members, kept for the test's length.
    CktDataModelObjectCollectionUtilities& Over(std::initializer_list<CktDataModelObject*> members)
    {
        // The utilities get a bare pointer to the collection, so both are kept in the fixture.
        // Holding them by unique_ptr keeps their addresses fixed when the vectors grow, and a
        // reference returned earlier stays good after further calls.
        m_collections.emplace_back(new CktDataModelObjectCollection());
        for (CktDataModelObject* member : members)
            m_collections.back()->AddTail(member);
        // The order of the members is kept, and it matters: the last one added is the primary
        // object.
        m_utilities.emplace_back(new CktDataModelObjectCollectionUtilities(m_collections.back().get()));
        return *m_utilities.back();
    }

    CktTestMap* m_pMap = nullptr;
    CktTestTopic* m_pCentral = nullptr;
    CktTestTopic* m_pMainA = nullptr;
    CktTestTopic* m_pMainB = nullptr;
    CktTestTopic* m_pSubA1 = nullptr;
    CktTestTopic* m_pSubA2 = nullptr;
    CktTestTopic* m_pLabel = nullptr;
    CktTestTopic* m_pCallout = nullptr;
    CktTestTopic* m_pSummary = nullptr;
    CktTestTopic* m_pRelationshipCallout = nullptr;
    CktTestBoundary* m_pBoundary = nullptr;
    CktTestRelationship* m_pRelationship = nullptr;
    std::vector<std::unique_ptr<CktDataModelObjectCollection>> m_collections;
    // Declared after m_collections so that the utilities are destroyed before the collections they
    // point to.
    std::vector<std::unique_ptr<CktDataModelObjectCollectionUtilities>> m_utilities;
};

TEST_F(CktDataModelObjectCollectionUtilitiesTest, MembersAndPrimaryObjects)
{
    CktDataModelObjectCollectionUtilities& empty = Over({});
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetPrimaryDataModelObject(), nullptr);
    EXPECT_EQ(empty.GetPrimaryTopic(), nullptr);
    EXPECT_EQ(empty.GetTopicsCount(true), 0u);

    CktDataModelObjectCollectionUtilities& three = Over({m_pMainA, m_pBoundary, m_pCallout});
    EXPECT_FALSE(three.IsEmpty());
    EXPECT_EQ(three.GetDataModelObjectCount(), 3u);
    EXPECT_EQ(three.GetDataModelObjectAt(1), m_pBoundary);
    // An index equal to the count is out of range and gives null.
    EXPECT_EQ(three.GetDataModelObjectAt(3), nullptr);
    EXPECT_TRUE(three.HasDataModelObject(m_pCallout));
    EXPECT_FALSE(three.HasDataModelObject(m_pMainB));
    // The primary object is the last member, and the primary topic the last topic: the callout
    // wins over MainA, which was added first.
    EXPECT_EQ(three.GetPrimaryDataModelObject(), m_pCallout);
    EXPECT_EQ(three.GetPrimaryTopic(), m_pCallout);
    EXPECT_EQ(three.GetPrimaryBoundary(), m_pBoundary);
    EXPECT_EQ(three.GetPrimaryRelationship(), nullptr);
    EXPECT_EQ(three.GetPrimaryDataModelObjectOfType(CktTestBoundary::GetThisSchemaTypeMap()), m_pBoundary);
    // The type has to match exactly. The members derive from CktTestObject, yet asking for that
    // base type finds none of them.
    EXPECT_EQ(three.GetPrimaryDataModelObjectOfType(CktTestObject::GetThisSchemaTypeMap()), nullptr);

    // The last member is a boundary here, so the search for a topic goes back past it to MainA.
    EXPECT_EQ(Over({m_pMainA, m_pBoundary}).GetPrimaryTopic(), m_pMainA);
    // MainA has a boundary of its own in the tree, but that boundary is not a member and is not
    // found.
    EXPECT_EQ(Over({m_pMainA, m_pCallout}).GetPrimaryBoundary(), nullptr);
    EXPECT_EQ(Over({m_pRelationship, m_pMainB}).GetPrimaryRelationship(), m_pRelationship);
}

TEST_F(CktDataModelObjectCollectionUtilitiesTest, KindQueriesLookAtTheMembersOnly)
{
    // The enumerators serve as indexes into names and into the vector that answers returns, so the
    // three lists must keep the same order. A new query has to be added to each of them, before
    // QueryCount.
    enum Query {
        HasTopic, HasBoundary, HasRelationship, HasRootTopic, HasRootTopicOnly, HasNotRootTopic, HasFloatingTopic,
        HasNotFloatingTopic, HasNotFloatingNotRootTopic, HasNotFloatingNotRootNotMainTopic, HasMainTopic,
        HasSummaryTopic, HasLabel, HasCallout, HasCalloutAttachedToRelationship, QueryCount
    };
    const char* names[QueryCount] = {
        "HasTopic", "HasBoundary", "HasRelationship", "HasRootTopic", "HasRootTopicOnly", "HasNotRootTopic",
        "HasFloatingTopic", "HasNotFloatingTopic", "HasNotFloatingNotRootTopic", "HasNotFloatingNotRootNotMainTopic",
        "HasMainTopic", "HasSummaryTopic", "HasLabel", "HasCallout", "HasCalloutAttachedToRelationship"};
    auto answers = [](CktDataModelObjectCollectionUtilities& u) {
        return std::vector<bool>{u.HasTopic(), u.HasBoundary(), u.HasRelationship(), u.HasRootTopic(),
                                 u.HasRootTopicOnly(), u.HasNotRootTopic(), u.HasFloatingTopic(),
                                 u.HasNotFloatingTopic(), u.HasNotFloatingNotRootTopic(),
                                 u.HasNotFloatingNotRootNotMainTopic(), u.HasMainTopic(), u.HasSummaryTopic(),
                                 u.HasLabel(), u.HasCallout(), u.HasCalloutAttachedToRelationship()};
    };
    struct Case {
        const char* what;
        std::vector<CktDataModelObject*> members;
        std::vector<int> trueQueries;
    };
    // Each case lists the queries that must be true; the loop below requires false from the
    // others. The cases show that labels, callouts and summary topics count as floating, that
    // HasRootTopicOnly fails as soon as another topic joins the central one, and that the map
    // itself is none of these kinds.
    const std::vector<Case> cases = {
        {"central topic alone", {m_pCentral}, {HasTopic, HasRootTopic, HasRootTopicOnly, HasNotFloatingTopic}},
        {"central topic and a main topic", {m_pCentral, m_pMainB},
         {HasTopic, HasRootTopic, HasNotRootTopic, HasNotFloatingTopic, HasNotFloatingNotRootTopic, HasMainTopic}},
        {"sub-topic", {m_pSubA1},
         {HasTopic, HasNotRootTopic, HasNotFloatingTopic, HasNotFloatingNotRootTopic, HasNotFloatingNotRootNotMainTopic}},
        {"free-floating topic", {m_pLabel}, {HasTopic, HasNotRootTopic, HasFloatingTopic, HasLabel}},
        {"callout of a topic", {m_pCallout}, {HasTopic, HasNotRootTopic, HasFloatingTopic, HasCallout}},
        {"callout of a relationship", {m_pRelationshipCallout},
         {HasTopic, HasNotRootTopic, HasFloatingTopic, HasCallout, HasCalloutAttachedToRelationship}},
        {"summary topic", {m_pSummary}, {HasTopic, HasNotRootTopic, HasFloatingTopic, HasSummaryTopic}},
        {"boundary and relationship", {m_pBoundary, m_pRelationship}, {HasBoundary, HasRelationship}},
        {"the map", {m_pMap}, {}},
    };
    for (const Case& test : cases) {
        CktDataModelObjectCollection collection;
        for (CktDataModelObject* member : test.members)
            collection.AddTail(member);
        // Made after the collection in the same scope, so it goes away first.
        CktDataModelObjectCollectionUtilities utilities(&collection);
        const std::vector<bool> got = answers(utilities);
        for (int query = 0; query < QueryCount; ++query) {
            const bool expected = std::find(test.trueQueries.begin(), test.trueQueries.end(), query) != test.trueQueries.end();
            EXPECT_EQ(got[query], expected) << test.what << ": " << names[query];
        }
    }
}

TEST_F(CktDataModelObjectCollectionUtilitiesTest, TopicsCountCountsTopLevelTopicsOnlyWhenAsked)
{
    EXPECT_EQ(Over({m_pMainA, m_pSubA1, m_pSubA2}).GetTopicsCount(false), 3u);
    // With true, a topic is left out when one of its ancestors is also a member: MainA covers
    // SubA1 and SubA2, which leaves 1.
    EXPECT_EQ(Over({m_pMainA, m_pSubA1, m_pSubA2}).GetTopicsCount(true), 1u);
    EXPECT_EQ(Over({m_pMainA, m_pSubA2, m_pBoundary, m_pSubA1}).GetTopicsCount(true), 1u);
    // A topic arriving after several of its descendants replaces all of them.
    EXPECT_EQ(Over({m_pSubA1, m_pSubA2, m_pMainA}).GetTopicsCount(true), 1u);
    // MainA is not a member here, so its two sub-topics count separately beside MainB: 3.
    EXPECT_EQ(Over({m_pSubA1, m_pMainB, m_pSubA2}).GetTopicsCount(true), 3u);
    // The callout and the summary topic lie below the main topic too.
    EXPECT_EQ(Over({m_pCallout, m_pSummary, m_pMainA, m_pLabel}).GetTopicsCount(true), 2u);
    // MainA and the label both hang below the central topic, while the relationship's callout
    // hangs below the relationship: the central topic and that callout remain, 2.
    EXPECT_EQ(Over({m_pCentral, m_pMainA, m_pLabel, m_pRelationshipCallout}).GetTopicsCount(true), 2u);
}

TEST_F(CktDataModelObjectCollectionUtilitiesTest, TopicWithoutBoundaryAsksTheBoundaryPropertyAndMakesIt)
{
    EXPECT_EQ(m_pMainB->FindBoundaryProperty(), nullptr);
    // MainA has a boundary, so the query has to go on to MainB before it can answer true.
    EXPECT_TRUE(Over({m_pMainA, m_pMainB}).HasTopicWithoutBoundary());
    // Asking left an empty boundary property on the topic that had none.
    ASSERT_NE(m_pMainB->FindBoundaryProperty(), nullptr);
    // A caller must expect this query to alter the tree: the property it looks into is created
    // where it was missing, though no boundary is put in it.
    EXPECT_TRUE(m_pMainB->FindBoundaryProperty()->IsEmpty());

    EXPECT_FALSE(Over({m_pMainA}).HasTopicWithoutBoundary());
    // The central topic does not count.
    EXPECT_FALSE(Over({m_pCentral, m_pBoundary}).HasTopicWithoutBoundary());
    // The central topic is passed over before its boundary property is asked for, so none was
    // created on it.
    EXPECT_EQ(m_pCentral->FindBoundaryProperty(), nullptr);
}

}  // namespace
}  // namespace TlDataModelTest
