// A depth-first walk over topics: each topic, then its floating topics (each with its own
// subtree), then its sub-topics (each with its subtree); for a collection, its topics one after
// the other; after the whole tree, as the options ask, the callouts of the relationships met
// and last the summary topics of the boundaries met, each with its subtree. A filter decides
// which topics are reported and which are opened; a rejected topic is skipped with everything
// below it, except the first topic of a walk, from which the walk moves on in this order.
// The walk is worked out once per reset and shared by copies, so every move is constant time.
#pragma once

#include "CObject.h"
#include "CktTopicIteratorOptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CktMap;
class CktTopic;
class CktTopicCollection;

class CktTopicIterator : public CObject {
    DECLARE_RUNTIME_CLASS(CktTopicIterator)
public:
    // Null options: no floating topics, no filter, no depth limit.
    CktTopicIterator(CktTopic* start, const CktTopicIteratorOptions* options);
    CktTopicIterator(CktMap* map, const CktTopicIteratorOptions* options);
    CktTopicIterator(CktTopicCollection* collection, const CktTopicIteratorOptions* options);
    CktTopicIterator(const CktTopicIterator& other);
    CktTopicIterator& operator=(const CktTopicIterator& other);
    ~CktTopicIterator() override;

    // Each answers whether the current topic changed.
    bool MoveFirst();
    bool MoveNext();
    bool MovePrevious();
    bool MoveLast();
    // Moves to the topic when the walk meets it; otherwise stays and answers false.
    bool MoveTo(CktTopic* topic);
    CktTopicIterator& operator++();
    CktTopicIterator operator++(int);
    CktTopicIterator operator--(int);

    // Replaces the filter and starts again.
    void SetFilter(CktTopicFilter* filter);

    // Null after the last topic and before the first.
    CktTopic* GetCurrentTopic();
    // Levels below the walk's top; a floating topic is one level below its owner, the
    // relationship callouts and summary topics one below the top.
    uint32_t GetDepth();
    bool IsFirst();
    CktTopic* GetLastTopic();
    bool IsLast();

    struct Entry {
        CktTopic* topic;
        uint32_t depth;
    };
    using Entries = std::vector<Entry>;
    // The walk, worked out when needed; another iterator of the same start, options and filter
    // may take it instead of walking again.
    std::shared_ptr<const Entries> GetWalk();
    void TakeWalk(std::shared_ptr<const Entries> walk);
    // The walk of one of the start topic's sub-topics with its subtree, and the topics in it that
    // hold a boundary or relationships.
    struct Branch {
        Entries entries;
        std::vector<CktTopic*> notable;
    };
    using Branches = std::unordered_map<const CktTopic*, std::shared_ptr<const Branch>>;
    // The walk, worked out again with the branches kept from an earlier walk of the same start,
    // options and filter taken instead of walked, but those in `touched` (all when null); `kept`
    // then holds this walk's branches.
    std::shared_ptr<const Entries> GetWalkKeepingBranches(Branches& kept, const std::unordered_set<const CObject*>* touched);
    // The topics met by every walk worked out so far, in all iterators (branches taken not counted).
    static uint64_t GetWalkedTopicCount() { return s_walkedTopics; }

private:
    static constexpr size_t NoEntry = static_cast<size_t>(-1);

    void Reset();
    void EnsureWalked();
    void Walk(uint32_t flags, Entries& out) const;
    void WalkList(const std::vector<CktTopic*>& topics, uint32_t base, uint32_t flags, Entries& out) const;
    void WalkTopic(CktTopic* topic, uint32_t depth, uint32_t base, uint32_t flags, bool first, Entries& out) const;
    void WalkBranch(CktTopic* topic, uint32_t flags, Entries& out) const;
    // The topics a walk met that hold a boundary or relationships: all the collecting below looks at.
    std::vector<CktTopic*> NotableTopics(const Entries& walked, size_t from, size_t to) const;
    void CollectRelationshipFloatingTopics(const std::vector<CktTopic*>& walked, std::vector<CktTopic*>& found) const;
    void CollectSummaryTopics(const std::vector<CktTopic*>& walked, std::vector<CktTopic*>& found) const;
    bool IsRejected(CktTopic* topic) const;
    bool MayOpen(CktTopic* topic) const;
    CktTopic* CurrentOf(size_t index) const;

    CktTopic* m_pStartTopic = nullptr;
    CktTopicCollection* m_pRootCollection = nullptr;
    CktTopicIteratorOptions m_options;
    std::shared_ptr<const Entries> m_pEntries;
    size_t m_index = NoEntry;
    bool m_walked = false;
    struct BranchWalk;
    // Set while a walk keeping branches is worked out.
    BranchWalk* m_pBranchWalk = nullptr;
    static uint64_t s_walkedTopics;
};
