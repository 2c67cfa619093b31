// The topic lists' positional inserts and refusals, and the central and summary topic holders.
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectDriver.h"
#include "CktFloatingTopicsProperty.h"
#include "CktImage.h"
#include "CktMap.h"
#include "CktSubTopicsProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "MapModelTestSupport.h"

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// As an index it lies past any real position: in the cases below an insert before it appends,
// while an insert after it goes to the head.
constexpr uint32_t Last = CktTopicsProperty::LastIndex;

class TopicContainersTest : public MapModelTest {
protected:
    // A list of three topics "a", "b", "c" (told apart by their pointers).
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pParent = Central(MakeMap());
        for (int i = 0; i < 3; ++i)
            m_topics.push_back(m_pParent->AddSubTopic(nullptr));
    }

    // Spells the list as letters by matching each pointer with m_topics. A topic that SetUp didn't
    // make reads as 'x', so the list after an insert before index 1 comes out as "axbc".
    std::string Order()
    {
        std::string order;
        CktTopicCollection* topics = m_pParent->GetSubTopics();
        // GetNext returns the topic at pos and moves pos on, which is why the loop header has no
        // step of its own.
        for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;) {
            CktTopic* topic = topics->GetNext(pos);
            char name = 'x';
            for (size_t i = 0; i < m_topics.size(); ++i)
                if (m_topics[i] == topic)
                    name = static_cast<char>('a' + i);
            order += name;
        }
        return order;
    }

    CktTopic* m_pParent = nullptr;
    // Kept in the order of creation, which Order relies on: index 0 is 'a', whatever place the
    // topic has in the list later.
    std::vector<CktTopic*> m_topics;
};

TEST_F(TopicContainersTest, InsertsByIndexFollowTheListRules)
{
    // The two calls treat an index past the end in opposite ways. Before 3, 7 or Last in a list of
    // three appends, giving "abcx"; after 5 or Last puts the topic at the head, giving "xabc".
    // After 2, the last real index, still appends.
    const struct {
        bool after;
        uint32_t index;
        const char* order;
    } cases[] = {
        {false, 0, "xabc"}, {false, 1, "axbc"}, {false, 3, "abcx"}, {false, 7, "abcx"}, {false, Last, "abcx"},
        {true, 2, "abcx"},  {true, 0, "axbc"},  {true, 5, "xabc"},  {true, Last, "xabc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.after ? "after " : "before ") + std::to_string(c.index));
        CktTopic* x = CktTopic::New(m_pMapContext);
        CktSubTopicsProperty* list = m_pParent->GetSubTopicsProperty();
        EXPECT_TRUE(c.after ? list->TryToInsertAfter(c.index, x) : list->TryToInsertBefore(c.index, x));
        EXPECT_EQ(c.order, Order());
        // Each row needs the list back at "abc", so x is taken out first and deleted only once no
        // list holds it. The checks above are EXPECTs, so this also runs after a row has failed.
        list->GetTopicCollection()->RemoveAt(list->GetTopicCollection()->Find(x));
        x->Delete();
    }
}

TEST_F(TopicContainersTest, AnInsertAfterIntoAnEmptyListMakesTheOnlyTopic)
{
    // A new leaf for each index keeps the list empty every time; with one shared leaf, the second
    // insert would already find a topic. All three indexes, 0 included, lie past the end of an
    // empty list.
    for (uint32_t index : {0u, 4u, Last}) {
        CktTopic* leaf = m_topics[0]->AddSubTopic(nullptr);
        CktFloatingTopicsProperty* list = leaf->GetFloatingTopicsProperty();
        CktTopic* x = CktTopic::New(m_pMapContext);
        EXPECT_TRUE(list->TryToInsertAfter(index, x));
        EXPECT_EQ(1u, list->GetTopicCollection()->GetCount());
        EXPECT_EQ(x, leaf->GetFirstFloatingTopic());
    }
}

TEST_F(TopicContainersTest, ObjectsThatAreNotTopicsAreRefused)
{
    // No list takes these two over, so the test itself has to hand them to Track.
    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    CktImage* image = CktImage::New(m_pMapContext);
    Track(boundary);
    Track(image);
    CktSubTopicsProperty* list = m_pParent->GetSubTopicsProperty();
    EXPECT_FALSE(list->TryToInsertBefore(0, boundary));
    EXPECT_FALSE(list->TryToInsertAfter(0, image));
    EXPECT_FALSE(list->TryToAddHead(boundary));
    EXPECT_FALSE(list->TryToAddTail(nullptr));
    // A refusal must leave nothing half done: the list keeps its order and the refused boundary
    // gets no parent.
    EXPECT_EQ("abc", Order());
    EXPECT_EQ(nullptr, boundary->GetParentElement());
}

TEST_F(TopicContainersTest, TheCentralHolderRefusesAnythingButATopicAndKeepsItsTopic)
{
    CktMap* map = MakeMap();
    CktTopicProperty* holder = CentralHolder(map);
    CktTopic* central = holder->GetTopic();
    // The sub-topic serves as a marker: the count of 1 below shows that the refused attach didn't
    // empty the central topic either.
    central->AddSubTopic(nullptr);
    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    Track(boundary);
    holder->AttachDataModelObject(boundary);
    EXPECT_EQ(central, holder->FindTopic());
    EXPECT_FALSE(central->IsDeleted());
    EXPECT_EQ(1u, central->GetSubTopics()->GetCount());

    // Another topic takes its place; null empties the holder, and the next GetTopic makes one.
    CktTopic* other = CktTopic::New(m_pMapContext);
    holder->AttachDataModelObject(other);
    EXPECT_EQ(other, holder->FindTopic());
    // The kind comes from the place: a topic made on its own takes the central kind, 0x0001, once
    // the holder has it.
    EXPECT_EQ(0x0001, other->GetTopicKind());
    holder->AttachDataModelObject(nullptr);
    // FindTopic only looks. GetTopic would fill the empty holder here and could not show that null
    // had emptied it.
    EXPECT_EQ(nullptr, holder->FindTopic());
    CktTopic* made = holder->GetTopic();
    EXPECT_NE(nullptr, made);
    // Detaching returns the topic and leaves the holder empty, so the caller now has to look after
    // it, hence Track. The second detach returns null and doesn't make a topic as GetTopic does.
    EXPECT_EQ(made, static_cast<CktTopic*>(holder->DetachDataModelObject()));
    Track(made);
    EXPECT_EQ(nullptr, holder->DetachDataModelObject());
}

TEST_F(TopicContainersTest, RelaysMakeTheCentralTopicButNoSummaryTopic)
{
    CktMap* map = MakeMap();
    CktTopicProperty* holder = CentralHolder(map);
    // The holder has to start empty, or finding a topic after the relay would prove nothing.
    ASSERT_EQ(nullptr, holder->FindTopic());
    // The relay is called directly through the internal type, so no real change in an ancestor is
    // needed to set it off.
    static_cast<CktTopicPropertyInternal*>(holder)->AncestorObjectModified(nullptr);
    EXPECT_NE(nullptr, holder->FindTopic());

    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    m_topics[1]->GetBoundaryProperty()->AttachDataModelObject(boundary);
    CktSummaryTopicProperty* summary = boundary->GetSummaryTopicProperty();
    static_cast<CktSummaryTopicPropertyInternal*>(summary)->AncestorObjectEntered();
    // Unlike the central holder's GetTopic, this one makes nothing, so it can be used to check
    // that the holder is still empty.
    EXPECT_EQ(nullptr, summary->GetTopic());
    EXPECT_EQ(nullptr, summary->DetachDataModelObject());
    CktTopic* first = summary->AddTopic(nullptr);
    CktId id;
    id.MakeUnique();
    // A second AddTopic takes the place of the first topic, and the id passed in becomes the new
    // topic's own.
    CktTopic* second = summary->AddTopic(&id);
    EXPECT_EQ(second, summary->GetTopic());
    EXPECT_EQ(id, second->GetObjectId());
    EXPECT_NE(first, summary->GetTopic());
    summary->RemoveTopic();
    EXPECT_EQ(nullptr, summary->GetTopic());
}


// How often an object heard each of the four entering and leaving notifications.
class CktCountingDriver : public CktDataModelObjectDriver {
public:
    void ObjectEntered() override { ++entered; }
    void AncestorObjectEntered() override { ++ancestorEntered; }
    void ObjectLeft() override { ++left; }
    void AncestorObjectLeft() override { ++ancestorLeft; }

    int entered = 0;
    int ancestorEntered = 0;
    int left = 0;
    int ancestorLeft = 0;
};

class CktCountingMapHost : public CktMapModelHost {
public:
    void InitializeDrivers(CktDataModelObject*, CAtlArray<CktDataModelObjectDriver*>& drivers) override
    {
        // Each object gets a driver of its own, so counts are never shared between topics. It is
        // the first one added here, which is why Counts looks for it at index 0.
        drivers.Add(new CktCountingDriver);
    }
};

class TopicChainMoveTest : public MapModelTest {
protected:
    CktMapModelHost* CreateMapHost() override { return new CktCountingMapHost(); }

    // Returns a reference so that a caller can also reset the counts by assignment. If the driver
    // is missing, the check fails but the test goes on with a shared placeholder instead of a null
    // pointer.
    static CktCountingDriver& Counts(CktTopic* topic)
    {
        auto* driver = dynamic_cast<CktCountingDriver*>(topic->GetDriver(0));
        EXPECT_NE(driver, nullptr);
        static CktCountingDriver none;
        return driver != nullptr ? *driver : none;
    }
};

// A chain moved to another parent leaves and enters the document whole. Each of its topics
// hears its own leaving and entering once, and that an ancestor left and entered at least once
// when it has one in the chain; no topic hears it once per ancestor, so the move stays linear
// in the depth.
TEST_F(TopicChainMoveTest, EachTopicOfAMovedChainIsToldAFewTimesWhateverItsDepth)
{
    // The limits below are the same for all three depths. Were a topic told once per ancestor in
    // the chain, the last one at depth 160 would count 159 instead of at most 2.
    for (int depth : {3, 40, 160}) {
        SCOPED_TRACE(depth);
        CktTopic* central = Central(MakeDocumentMap());
        CktTopic* target = central->AddSubTopic(nullptr);
        std::vector<CktTopic*> chain;
        CktTopic* parent = central;
        for (int level = 0; level < depth; ++level) {
            // Each topic goes under the one before it, so chain[0] hangs from the central topic
            // beside target, and chain[i] from chain[i - 1].
            parent = parent->AddSubTopic(nullptr);
            chain.push_back(parent);
        }
        // Building the chain inside the document may already have raised the counts; they're set
        // to zero so that only the move is measured.
        for (CktTopic* topic : chain)
            Counts(topic) = CktCountingDriver();

        // Only the top topic is taken out and put back, and the rest travel below it. It isn't
        // deleted by the removal, as the next line adds the same object to target.
        central->GetSubTopicsProperty()->RemoveNodeInternal(chain.front());
        ASSERT_TRUE(target->GetSubTopicsProperty()->TryToAddTail(chain.front()));

        ASSERT_EQ(chain.back()->GetParentTopic(), chain[chain.size() - 2]);
        ASSERT_EQ(chain.front()->GetParentTopic(), target);
        for (size_t level = 0; level < chain.size(); ++level) {
            SCOPED_TRACE(level);
            const CktCountingDriver& counts = Counts(chain[level]);
            EXPECT_EQ(counts.left, 1);
            EXPECT_EQ(counts.entered, 1);
            // The top of the chain has no ancestor that moves with it, so it may hear nothing of
            // one. Every deeper topic has at least one and must hear of it.
            const int least = level > 0 ? 1 : 0;
            EXPECT_GE(counts.ancestorLeft, least);
            EXPECT_LE(counts.ancestorLeft, 2);
            EXPECT_GE(counts.ancestorEntered, least);
            EXPECT_LE(counts.ancestorEntered, 2);
        }
    }
}

}  // namespace
}  // namespace TlDataModelTest
