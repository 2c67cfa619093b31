/*
 * Flattens a topic tree into a list of topics with depths and moves an index along it.
 * Constructors and Reset only set the start; the first move or query goes through EnsureWalked,
 * which has Walk build the list, so later changes to the tree show only after a reset. Walk lists
 * the tree first, then collects callouts and summary topics from the topics met and appends their
 * subtrees. GetWalkKeepingBranches runs the same walk but copies the lists of unchanged sub-topics
 * from an earlier one. Copies share the finished list and keep their own index.
 */
#include "CktTopicIterator.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicFilter.h"
#include "CktTopicProperty.h"

#include <unordered_set>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktTopicIterator, CObject)

uint64_t CktTopicIterator::s_walkedTopics = 0;

// Working state of one GetWalkKeepingBranches call, living on its stack. The raw pointers in the
// spans stay valid because the made map shares ownership of the same branches.
struct CktTopicIterator::BranchWalk {
    Branches* kept = nullptr;
    const std::unordered_set<const CObject*>* touched = nullptr;
    Branches made;
    size_t takenEntries = 0;
    // Where each branch's entries begin in the walk.
    std::vector<std::pair<size_t, const Branch*>> spans;
};

namespace CktTopicIteratorSupport {

std::vector<CktTopic*> ToVector(CktTopicCollection* collection)
{
    std::vector<CktTopic*> topics;
    if (collection == nullptr)
        return topics;
    topics.reserve(collection->GetCount());
    for (POSITION position = collection->GetHeadPosition(); position != nullptr;)
        topics.push_back(collection->GetNext(position));
    return topics;
}

CktTopic* CentralTopicOf(CktMap* map)
{
    CktTopicProperty* property = map != nullptr ? map->GetTopicProperty() : nullptr;
    return property != nullptr ? property->GetTopic() : nullptr;
}

// The result is copied into the iterator, so the caller's options need not outlive it, but the
// filter they point to must.
const CktTopicIteratorOptions& OptionsOrDefault(const CktTopicIteratorOptions* options)
{
    static const CktTopicIteratorOptions defaults;
    return options != nullptr ? *options : defaults;
}

}  // namespace CktTopicIteratorSupport

CktTopicIterator::CktTopicIterator(CktTopic* start, const CktTopicIteratorOptions* options)
    : m_pStartTopic(start), m_options(CktTopicIteratorSupport::OptionsOrDefault(options))
{
    Reset();
}

// The central topic is looked up here once; Reset does not ask the map again.
CktTopicIterator::CktTopicIterator(CktMap* map, const CktTopicIteratorOptions* options)
    : m_pStartTopic(CktTopicIteratorSupport::CentralTopicOf(map)), m_options(CktTopicIteratorSupport::OptionsOrDefault(options))
{
    Reset();
}

CktTopicIterator::CktTopicIterator(CktTopicCollection* collection, const CktTopicIteratorOptions* options)
    : m_pRootCollection(collection), m_options(CktTopicIteratorSupport::OptionsOrDefault(options))
{
    Reset();
}

CktTopicIterator::CktTopicIterator(const CktTopicIterator& other) = default;

CktTopicIterator& CktTopicIterator::operator=(const CktTopicIterator& other) = default;

CktTopicIterator::~CktTopicIterator() = default;

// Drops the list without building a new one. For a collection the head is read again, since topics
// may have come or gone.
void CktTopicIterator::Reset()
{
    if (m_pRootCollection != nullptr)
        m_pStartTopic = m_pRootCollection->IsEmpty() ? nullptr : m_pRootCollection->GetHead();
    m_pEntries.reset();
    m_index = NoEntry;
    m_walked = false;
}

void CktTopicIterator::EnsureWalked()
{
    if (m_walked)
        return;
    auto entries = std::make_shared<Entries>();
    Walk(m_options.m_flags, *entries);
    // Only topics really visited count: a list of 10 entries with 6 copied from kept branches adds
    // 4.
    s_walkedTopics += entries->size() - (m_pBranchWalk != nullptr ? m_pBranchWalk->takenEntries : 0);
    m_pEntries = entries;
    m_index = entries->empty() ? NoEntry : 0;
    m_walked = true;
}

std::shared_ptr<const CktTopicIterator::Entries> CktTopicIterator::GetWalk()
{
    EnsureWalked();
    return m_pEntries;
}

// The caller must put a sub-topic of the start into the touched set when anything in its subtree
// changed, because only that sub-topic itself is looked up there. A collection or a missing start
// has no branches to keep, so it gets the ordinary walk and an emptied map.
std::shared_ptr<const CktTopicIterator::Entries> CktTopicIterator::GetWalkKeepingBranches(Branches& kept,
                                                                                       const std::unordered_set<const CObject*>* touched)
{
    if (m_pRootCollection != nullptr || m_pStartTopic == nullptr) {
        kept.clear();
        return GetWalk();
    }
    BranchWalk walk;
    walk.kept = &kept;
    walk.touched = touched;
    // A list already worked out would make EnsureWalked return at once and leave no branches made.
    Reset();
    m_pBranchWalk = &walk;
    EnsureWalked();
    // The pointer refers to a local and must not outlive this call.
    m_pBranchWalk = nullptr;
    // Replacing the whole map also lets go of branches whose topics are no longer under the start.
    kept = std::move(walk.made);
    return m_pEntries;
}

// Shares the given list and stands on its first entry. Null changes nothing, so the iterator still
// walks by itself when asked.
void CktTopicIterator::TakeWalk(std::shared_ptr<const Entries> walk)
{
    if (walk == nullptr)
        return;
    m_pEntries = std::move(walk);
    m_index = m_pEntries->empty() ? NoEntry : 0;
    m_walked = true;
}

bool CktTopicIterator::IsRejected(CktTopic* topic) const
{
    return m_options.m_pFilter != nullptr && !m_options.m_pFilter->AcceptTopic(topic);
}

bool CktTopicIterator::MayOpen(CktTopic* topic) const
{
    return m_options.m_pFilter == nullptr || m_options.m_pFilter->AcceptSubTopics(topic);
}

void CktTopicIterator::Walk(uint32_t flags, Entries& out) const
{
    std::vector<CktTopic*> top;
    if (m_pRootCollection != nullptr)
        top = CktTopicIteratorSupport::ToVector(m_pRootCollection);
    else if (m_pStartTopic != nullptr)
        top.push_back(m_pStartTopic);
    const uint32_t floating = flags & CktTopicIteratorOptions::FloatingTopics;
    WalkList(top, 0, floating, out);
    const bool relationships = (flags & CktTopicIteratorOptions::RelationshipFloatingTopics) != 0;
    const bool summaries = (flags & CktTopicIteratorOptions::SummaryTopics) != 0;
    if (!relationships && !summaries)
        return;
    // After the tree come the relationship callouts, then the summary topics, each walked one
    // level below the top. Each kind is found in a walk of the tree followed by the walk of the
    // other kind as found in the tree alone.
    std::vector<CktTopic*> notable;
    size_t from = 0;
    if (m_pBranchWalk != nullptr) {
        // Kept branches bring their own notable topics, so only the gaps between them are
        // examined. With a branch of 4 entries at 1 in a list of 10, entry 0 is examined, the
        // branch's topics are added, and the rest runs from 5 to 9. The order stays that of the
        // list.
        for (const auto& [at, branch] : m_pBranchWalk->spans) {
            const std::vector<CktTopic*> between = NotableTopics(out, from, at);
            notable.insert(notable.end(), between.begin(), between.end());
            notable.insert(notable.end(), branch->notable.begin(), branch->notable.end());
            from = at + branch->entries.size();
        }
    }
    const std::vector<CktTopic*> rest = NotableTopics(out, from, out.size());
    notable.insert(notable.end(), rest.begin(), rest.end());
    std::vector<CktTopic*> callouts;
    std::vector<CktTopic*> summaryTopics;
    if (relationships && summaries) {
        std::vector<CktTopic*> treeCallouts;
        std::vector<CktTopic*> treeSummaries;
        CollectRelationshipFloatingTopics(notable, treeCallouts);
        CollectSummaryTopics(notable, treeSummaries);
        // Lets one kind be found through the other: a callout on a relationship of a summary topic
        // appears only once that summary topic's subtree has been walked too. The walk goes into a
        // scratch list, so nothing is reported twice.
        const auto notableWith = [&](const std::vector<CktTopic*>& more) {
            Entries walked;
            WalkList(more, 1, floating, walked);
            std::vector<CktTopic*> with = notable;
            const std::vector<CktTopic*> found = NotableTopics(walked, 0, walked.size());
            with.insert(with.end(), found.begin(), found.end());
            return with;
        };
        CollectRelationshipFloatingTopics(notableWith(treeSummaries), callouts);
        CollectSummaryTopics(notableWith(treeCallouts), summaryTopics);
    } else if (relationships) {
        CollectRelationshipFloatingTopics(notable, callouts);
    } else {
        CollectSummaryTopics(notable, summaryTopics);
    }
    // Appending waits until both kinds are collected, since the collecting must see the tree
    // alone.
    WalkList(callouts, 1, floating, out);
    WalkList(summaryTopics, 1, floating, out);
}

// Examines the half-open range from..to and keeps its order. Topics left out have neither a
// boundary nor relationships, so the collecting would find nothing through them.
std::vector<CktTopic*> CktTopicIterator::NotableTopics(const Entries& walked, size_t from, size_t to) const
{
    std::vector<CktTopic*> notable;
    for (size_t index = from; index < to; ++index) {
        CktTopic* topic = walked[index].topic;
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        CktRelationshipCollection* relationships = topic->GetRelationships();
        if ((holder != nullptr && holder->GetBoundary() != nullptr) || (relationships != nullptr && !relationships->IsEmpty()))
            notable.push_back(topic);
    }
    return notable;
}

void CktTopicIterator::WalkBranch(CktTopic* topic, uint32_t flags, Entries& out) const
{
    BranchWalk& walk = *m_pBranchWalk;
    std::shared_ptr<const Branch> branch;
    const auto kept = walk.kept->find(topic);
    // A null touched set means nothing is known about changes, so every branch is walked again.
    if (kept != walk.kept->end() && walk.touched != nullptr && walk.touched->count(topic) == 0) {
        branch = kept->second;
        walk.takenEntries += branch->entries.size();
    } else {
        auto made = std::make_shared<Branch>();
        // The sub-topic is walked at depth 1 and base 0, its real level, so the stored depths can
        // be copied unchanged into a later walk. A rejected sub-topic gives an empty branch, which
        // is kept as well.
        WalkTopic(topic, 1, 0, flags, false, made->entries);
        made->notable = NotableTopics(made->entries, 0, made->entries.size());
        branch = std::move(made);
    }
    // The start offset has to be taken before the entries are appended.
    walk.spans.emplace_back(out.size(), branch.get());
    out.insert(out.end(), branch->entries.begin(), branch->entries.end());
    walk.made[topic] = std::move(branch);
}

void CktTopicIterator::WalkList(const std::vector<CktTopic*>& topics, uint32_t base, uint32_t flags, Entries& out) const
{
    // Just the first topic of a list may be rejected and still have what is below it walked; later
    // ones are skipped whole.
    for (size_t index = 0; index < topics.size(); ++index)
        WalkTopic(topics[index], 0, base, flags, index == 0, out);
}

// The depth counts from the top of the current list and is held against the depth limit, while the
// base only shifts the reported level. Floating topics start a new list at depth 0, so the limit
// applies to them afresh: with a limit of 1, a floating topic of the top is reported at level 1
// and its sub-topics at level 2.
void CktTopicIterator::WalkTopic(CktTopic* topic, uint32_t depth, uint32_t base, uint32_t flags, bool first, Entries& out) const
{
    const bool rejected = IsRejected(topic);
    if (rejected && !first)
        return;
    if (!rejected)
        out.push_back(Entry{topic, base + depth});
    // A topic at the limit is reported, but neither its floating topics nor its sub-topics are.
    if (depth >= m_options.m_maxDepth)
        return;
    // Floating topics are walked before the filter is asked about opening, so a topic that may not
    // be opened still shows them.
    if ((flags & CktTopicIteratorOptions::FloatingTopics) != 0) {
        CktTopicCollection* floating = topic->GetFloatingTopicsToRead();
        if (!floating->IsEmpty())
            WalkList(CktTopicIteratorSupport::ToVector(floating), base + depth + 1, flags, out);
    }
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    if (children->IsEmpty() || !MayOpen(topic))
        return;
    // The start topic's sub-topics are the branches a walk may keep.
    const bool branches = m_pBranchWalk != nullptr && depth == 0 && base == 0 && topic == m_pStartTopic;
    for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
        CktTopic* child = children->GetNext(position);
        if (branches)
            WalkBranch(child, flags, out);
        else
            WalkTopic(child, depth + 1, base, flags, false, out);
    }
}

// Adds each callout once, ahead of those its own subtree leads to. The known set ends loops in
// which a callout's subtree leads back to the callout.
void CktTopicIterator::CollectRelationshipFloatingTopics(const std::vector<CktTopic*>& walked, std::vector<CktTopic*>& found) const
{
    std::unordered_set<CktTopic*> known;
    std::unordered_set<CktRelationship*> examined;
    std::vector<CktDataModelObject*> pending;
    // Examines the relationships of one object: their callouts with what a walk from each
    // reports, then the relationships attached to the relationship. Each relationship's own
    // relationships are examined once, so relationships attached to one another end.
    auto examineObject = [&](auto&& self, CktDataModelObject* object) -> void {
        CktRelationshipCollection* relationships = object->GetRelationships();
        for (POSITION position = relationships != nullptr ? relationships->GetHeadPosition() : nullptr; position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            CktTopicCollection* callouts = relationship->GetFloatingTopicsToRead();
            for (POSITION at = callouts->GetHeadPosition(); at != nullptr;) {
                CktTopic* callout = callouts->GetNext(at);
                if (!known.insert(callout).second)
                    continue;
                found.push_back(callout);
                Entries sub;
                WalkList({callout}, 0, m_options.m_flags & CktTopicIteratorOptions::FloatingTopics, sub);
                for (const Entry& entry : sub) {
                    CktBoundaryProperty* holder = entry.topic->FindBoundaryProperty();
                    if (holder != nullptr && holder->GetBoundary() != nullptr)
                        self(self, holder->GetBoundary());
                    self(self, entry.topic);
                }
            }
            if (examined.insert(relationship).second)
                self(self, relationship);
        }
    };
    for (CktTopic* topic : walked) {
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        if (holder != nullptr && holder->GetBoundary() != nullptr)
            examineObject(examineObject, holder->GetBoundary());
        examineObject(examineObject, topic);
    }
}

// Follows chains: if a topic's boundary has summary S1 and a topic below S1 has a boundary with
// summary S2, the result is S1, S2. A summary topic met again is not followed, which ends loops
// and keeps duplicates out.
void CktTopicIterator::CollectSummaryTopics(const std::vector<CktTopic*>& walked, std::vector<CktTopic*>& found) const
{
    std::unordered_set<CktTopic*> known;
    auto examineTopic = [&](auto&& self, CktTopic* topic) -> void {
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
        CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
        if (summary == nullptr || !known.insert(summary).second)
            return;
        found.push_back(summary);
        Entries sub;
        WalkList({summary}, 0, m_options.m_flags & CktTopicIteratorOptions::FloatingTopics, sub);
        for (const Entry& entry : sub)
            self(self, entry.topic);
    };
    for (CktTopic* topic : walked)
        examineTopic(examineTopic, topic);
}

CktTopic* CktTopicIterator::CurrentOf(size_t index) const
{
    return index == NoEntry || m_pEntries == nullptr ? nullptr : (*m_pEntries)[index].topic;
}

// The tree is walked again here, and the answer compares topics rather than positions.
bool CktTopicIterator::MoveFirst()
{
    CktTopic* before = GetCurrentTopic();
    Reset();
    return before != GetCurrentTopic();
}

bool CktTopicIterator::MoveNext()
{
    EnsureWalked();
    if (m_index == NoEntry)
        return false;
    ++m_index;
    // Stepping off the end still answers true, because the current topic becomes null. From there
    // MoveNext and MovePrevious both answer false and stay; MoveFirst, MoveLast or a successful
    // MoveTo leads back into the list.
    if (m_index >= m_pEntries->size())
        m_index = NoEntry;
    return true;
}

bool CktTopicIterator::MovePrevious()
{
    EnsureWalked();
    if (m_index == NoEntry)
        return false;
    m_index = m_index == 0 ? NoEntry : m_index - 1;
    return true;
}

bool CktTopicIterator::MoveLast()
{
    EnsureWalked();
    const size_t last = m_pEntries->empty() ? NoEntry : m_pEntries->size() - 1;
    // Positions are compared, so an empty walk answers false.
    const bool changed = last != m_index;
    m_index = last;
    return changed;
}

bool CktTopicIterator::MoveTo(CktTopic* topic)
{
    EnsureWalked();
    if (topic == nullptr)
        return false;
    // Searches from the front, so a topic listed more than once is found at its first place.
    for (size_t index = 0; index < m_pEntries->size(); ++index) {
        if ((*m_pEntries)[index].topic == topic) {
            m_index = index;
            return true;
        }
    }
    return false;
}

CktTopicIterator& CktTopicIterator::operator++()
{
    MoveNext();
    return *this;
}

CktTopicIterator CktTopicIterator::operator++(int)
{
    // Walking before the copy is made lets both iterators share one list; otherwise each would
    // walk for itself.
    EnsureWalked();
    CktTopicIterator before(*this);
    MoveNext();
    return before;
}

CktTopicIterator CktTopicIterator::operator--(int)
{
    EnsureWalked();
    CktTopicIterator before(*this);
    MovePrevious();
    return before;
}

void CktTopicIterator::SetFilter(CktTopicFilter* filter)
{
    m_options.m_pFilter = filter;
    // The list depends on the filter, so it is dropped and the position with it.
    Reset();
}

CktTopic* CktTopicIterator::GetCurrentTopic()
{
    EnsureWalked();
    return CurrentOf(m_index);
}

uint32_t CktTopicIterator::GetDepth()
{
    EnsureWalked();
    // Zero is also the depth of a top topic, so it does not tell whether there is a current one.
    return m_index == NoEntry ? 0 : (*m_pEntries)[m_index].depth;
}

bool CktTopicIterator::IsFirst()
{
    EnsureWalked();
    return m_index == 0;
}

CktTopic* CktTopicIterator::GetLastTopic()
{
    EnsureWalked();
    return m_pEntries->empty() ? nullptr : m_pEntries->back().topic;
}

bool CktTopicIterator::IsLast()
{
    EnsureWalked();
    // NoEntry + 1 wraps round to 0, the size of an empty walk, so without the first test an empty
    // walk would count as standing on its last topic.
    return m_index != NoEntry && m_index + 1 == m_pEntries->size();
}
