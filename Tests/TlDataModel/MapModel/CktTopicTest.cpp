// Kinds, levels, main and direction-defining topics of every place a topic can take, siblings
// and the add operations.
#include "CktFloatingTopicsProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktCollapsedProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "DataModelTestSupport.h"
#include "MapModelTestSupport.h"
#include "TlDataModelVocabulary.h"

namespace TlDataModelTest {
namespace {

constexpr uint32_t NoLevel = CktTopic::NoLevel;

using TopicTest = MapModelTest;

TEST_F(TopicTest, ANewTopicHasNoKindAndLevelZero)
{
    CktTopic* topic = CktTopic::New(m_pMapContext);
    Track(topic);
    // A topic outside any map has kind 0 and level 0. Its level is not NoLevel, which the attached
    // central and floating topics report.
    EXPECT_EQ(0, topic->GetTopicKind());
    EXPECT_EQ(0u, topic->GetLevel());
    EXPECT_FALSE(topic->IsMainTopic());
    EXPECT_EQ(nullptr, topic->GetParentTopic());
    EXPECT_EQ(nullptr, topic->GetNextSibling());
}

TEST_F(TopicTest, KindsAndLevelsFollowTheContainers)
{
    CktMap* map = MakeMap();
    CktTopic* central = Central(map);
    CktTopic* main = central->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    CktTopic* grandChild = child->AddSubTopic(nullptr);
    CktTopic* label = central->AddFloatingTopic(nullptr);
    CktTopic* labelChild = label->AddSubTopic(nullptr);
    CktTopic* labelGrandChild = labelChild->AddSubTopic(nullptr);
    CktTopic* callout = grandChild->AddFloatingTopic(nullptr);
    CktTopic* calloutOfCallout = callout->AddFloatingTopic(nullptr);
    CktTopic* calloutChild = callout->AddSubTopic(nullptr);
    CktTopic* labelCallout = label->AddFloatingTopic(nullptr);

    // The expected answers for one topic. A null pointer means that the topic has no main or
    // direction-defining topic.
    struct Case {
        const char* name;
        CktTopic* topic;
        uint16_t kind;
        uint32_t level;
        CktTopic* mainTopic;
        CktTopic* directionDefining;
    };
    // Levels count steps below the topic that starts a branch: main is 0, child 1, grandChild 2.
    // Sub-topics share one kind at any depth, set by the tree they hang in: 0x0010 under the
    // central topic, 0x0020 under a label, 0x0040 under a callout. Central and floating topics
    // have no level. Main and direction-defining topics can differ: labelChild has the label as
    // its main topic but defines its own direction, and calloutChild belongs to the callout while
    // its direction comes from main, further up.
    const Case cases[] = {
        {"central", central, 0x0001, NoLevel, nullptr, nullptr},
        {"main", main, 0x0010, 0, main, main},
        {"child", child, 0x0010, 1, main, main},
        {"grandChild", grandChild, 0x0010, 2, main, main},
        {"label", label, 0x0100, NoLevel, nullptr, nullptr},
        {"labelChild", labelChild, 0x0020, 0, label, labelChild},
        {"labelGrandChild", labelGrandChild, 0x0020, 1, label, labelChild},
        {"callout", callout, 0x1000, NoLevel, nullptr, main},
        {"calloutOfCallout", calloutOfCallout, 0x4000, NoLevel, nullptr, main},
        {"calloutChild", calloutChild, 0x0040, 0, callout, main},
        {"labelCallout", labelCallout, 0x2000, NoLevel, nullptr, label},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, c.topic->GetTopicKind());
        EXPECT_EQ(c.level, c.topic->GetLevel());
        EXPECT_EQ(c.mainTopic, c.topic->GetMainTopic());
        EXPECT_EQ(c.directionDefining, c.topic->GetDirectionDefiningTopic());
        // The non-cached getters must agree with the plain ones above, so a stale cached answer
        // for a place shows up here.
        EXPECT_EQ(c.mainTopic, c.topic->GetNonCachedMainTopic());
        EXPECT_EQ(c.directionDefining, c.topic->GetNonCachedDirectionDefiningTopic());
    }
    EXPECT_TRUE(main->IsMainTopic());
    // Level 0 alone does not make a main topic: calloutChild is at level 0 too, but its main topic
    // is the callout, not itself.
    EXPECT_FALSE(calloutChild->IsMainTopic());
    EXPECT_TRUE(callout->IsFloatingTopic());
    EXPECT_TRUE(callout->IsInCallout());
    EXPECT_TRUE(calloutChild->IsInCallout());
    EXPECT_TRUE(labelChild->IsInFloatingLabel());
    EXPECT_TRUE(labelChild->IsOutsideCentralTree());
    EXPECT_FALSE(grandChild->IsOutsideCentralTree());
    EXPECT_EQ(map, central->GetParentMap());
    EXPECT_EQ(grandChild, callout->GetParentTopic());
    EXPECT_EQ(central, label->GetParentTopic());
    EXPECT_EQ(nullptr, central->GetParentTopic());
}

TEST_F(TopicTest, AMovedBranchTakesTheKindOfItsNewPlace)
{
    CktMap* map = MakeMap();
    CktTopic* central = Central(map);
    CktTopic* main = central->AddSubTopic(nullptr);
    CktTopic* callout = main->AddFloatingTopic(nullptr);
    CktTopic* branch = main->AddSubTopic(nullptr);
    CktTopic* leaf = branch->AddSubTopic(nullptr);

    // The branch leaves its old container before it enters the new one. Under main it was at level
    // 1 with its leaf at 2, both of kind 0x0010. Under the callout the levels become 0 and 1 and
    // both kinds 0x0040, so the leaf must be refreshed along with the topic that was moved.
    main->GetSubTopics()->RemoveAt(main->GetSubTopics()->Find(branch));
    callout->GetSubTopics()->AddTail(branch);
    EXPECT_EQ(0x0040, branch->GetTopicKind());
    EXPECT_EQ(0u, branch->GetLevel());
    EXPECT_EQ(0x0040, leaf->GetTopicKind());
    EXPECT_EQ(1u, leaf->GetLevel());
    EXPECT_EQ(callout, leaf->GetMainTopic());
}

TEST_F(TopicTest, ADeepBranchAttachedInOnePieceIsRefreshedThroughout)
{
    CktTopic* central = Central(MakeMap());
    CktTopic* top = CktTopic::New(m_pMapContext);
    CktTopic* deepest = top;
    // The loop adds 399 topics below top while the whole chain is detached, so all 400 have no
    // kind yet. Attaching top in one call makes it a main topic at level 0, which puts the deepest
    // one at level 399.
    for (int i = 1; i < 400; ++i)
        deepest = deepest->AddSubTopic(nullptr);
    EXPECT_EQ(0, deepest->GetTopicKind());
    central->GetSubTopics()->AddTail(top);
    EXPECT_EQ(0x0010, deepest->GetTopicKind());
    EXPECT_EQ(399u, deepest->GetLevel());
    EXPECT_EQ(top, deepest->GetMainTopic());
    EXPECT_EQ(top, deepest->GetDirectionDefiningTopic());
}

TEST_F(TopicTest, SiblingsAndAddOperations)
{
    CktMap* map = MakeMap();
    CktTopic* central = Central(map);
    CktTopic* first = central->AddSubTopic(nullptr);
    CktTopic* second = central->AddSubTopic(nullptr);
    CktTopic* third = central->AddSubTopic(nullptr);
    CktTopic* fourth = central->AddSubTopic(nullptr);
    EXPECT_EQ(fourth, central->GetLastSubTopic());
    EXPECT_EQ(4u, central->GetSubTopics()->GetCount());

    CktId id;
    id.MakeUnique();
    // The new topic goes in front of the first one, so it becomes the head, and it takes the id
    // passed in instead of one of its own.
    CktTopic* before = central->AddSubTopicBefore(first, &id);
    EXPECT_EQ(before, central->GetFirstSubTopic());
    EXPECT_EQ(id, before->GetObjectId());

    EXPECT_EQ(third, second->GetNextSibling());
    EXPECT_EQ(first, second->GetPreviousSibling());
    EXPECT_EQ(nullptr, before->GetPreviousSibling());
    EXPECT_EQ(nullptr, fourth->GetNextSibling());
    EXPECT_EQ(nullptr, central->GetNextSibling());

    // Floating topics form a sibling chain of their own. The label's next sibling is the other
    // label, although the central topic has five sub-topics as well.
    CktTopic* label = central->AddFloatingTopic(nullptr);
    CktTopic* otherLabel = central->AddFloatingTopic(nullptr);
    EXPECT_EQ(otherLabel, label->GetNextSibling());
    EXPECT_EQ(label, central->GetFirstFloatingTopic());
}

TEST_F(TopicTest, CalloutsOfARelationship)
{
    CktMap* map = MakeMap();
    CktRelationship* relationship = CktRelationship::New(m_pMapContext);
    // The relationship is put into the map before its callouts are added, so they receive their
    // kind from a relationship that already has its place.
    ASSERT_TRUE(map->GetRelationshipsProperty()->TryToAddTail(relationship));
    CktFloatingTopicsProperty* callouts = relationship->GetFloatingTopicsProperty();
    CktTopic* first = CktTopic::New(m_pMapContext);
    CktTopic* second = CktTopic::New(m_pMapContext);
    ASSERT_TRUE(callouts->TryToAddTail(first));
    ASSERT_TRUE(callouts->TryToAddTail(second));
    EXPECT_EQ(0x8000, first->GetTopicKind());
    EXPECT_EQ(relationship, first->GetParentRelationship());
    // The parent is a relationship and not a topic, so there is no topic above to take a direction
    // from. The sub-topic added below therefore gets its direction from the callout itself,
    // whereas a callout of a main branch passes on that branch's main topic.
    EXPECT_EQ(nullptr, first->GetParentTopic());
    EXPECT_EQ(nullptr, first->GetDirectionDefiningTopic());
    EXPECT_EQ(second, first->GetNextSibling());
    CktTopic* sub = first->AddSubTopic(nullptr);
    EXPECT_EQ(0x0040, sub->GetTopicKind());
    EXPECT_EQ(first, sub->GetDirectionDefiningTopic());
}

TEST_F(TopicTest, AViewGroupMadeForAViewCopiesTheFirstOne)
{
    CktTopic* topic = Central(MakeMap());
    // With false the getter only looks. It returns null and leaves the array at size 0.
    EXPECT_EQ(nullptr, topic->GetViewGroupProperty(2, false));
    EXPECT_EQ(0u, topic->GetDataModelViewGroupPropertiesArraySize());

    CktTopicViewGroupProperty* first = topic->GetTopicViewGroupProperty(0, true);
    first->GetCollapsedProperty()->m_collapsed.SetValue(true);
    // Index 2 is filled while index 1 stays absent. The array grows to size 3, so its size is not
    // the number of groups present. The new group starts with the collapsed value of the group at
    // index 0.
    CktTopicViewGroupProperty* third = topic->GetTopicViewGroupProperty(2, true);
    ASSERT_NE(nullptr, third);
    EXPECT_NE(first, third);
    EXPECT_EQ(2u, third->GetArrayIndex());
    EXPECT_TRUE(third->GetCollapsedProperty()->m_collapsed.GetValue());
    EXPECT_TRUE(topic->HasViewGroupProperty(2));
    EXPECT_FALSE(topic->HasViewGroupProperty(1));
    EXPECT_EQ(3u, topic->GetDataModelViewGroupPropertiesArraySize());
    EXPECT_EQ(third, topic->GetViewGroupProperty(2, true));

    // This topic has no group to copy from, so the one made for index 1 starts with a null
    // collapsed value, even though its parent topic has one set to true.
    CktTopic* other = topic->AddSubTopic(nullptr);
    CktTopicViewGroupProperty* fresh = other->GetTopicViewGroupProperty(1, true);
    EXPECT_TRUE(fresh->GetCollapsedProperty()->m_collapsed.IsNull());
}

}  // namespace
}  // namespace TlDataModelTest
