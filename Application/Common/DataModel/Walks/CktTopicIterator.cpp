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
    s_walkedTopics += entries->size();
    m_pEntries = entries;
    m_index = entries->empty() ? NoEntry : 0;
    m_walked = true;
}

std::shared_ptr<const CktTopicIterator::Entries> CktTopicIterator::GetWalk()
{
    EnsureWalked();
    return m_pEntries;
}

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
    std::vector<CktTopic*> callouts;
    std::vector<CktTopic*> summaryTopics;
    if (relationships && summaries) {
        std::vector<CktTopic*> treeCallouts;
        std::vector<CktTopic*> treeSummaries;
        CollectRelationshipFloatingTopics(out, treeCallouts);
        CollectSummaryTopics(out, treeSummaries);
        Entries withSummaries(out.begin(), out.end());
        WalkList(treeSummaries, 1, floating, withSummaries);
        Entries withCallouts(out.begin(), out.end());
        WalkList(treeCallouts, 1, floating, withCallouts);
        CollectRelationshipFloatingTopics(withSummaries, callouts);
        CollectSummaryTopics(withCallouts, summaryTopics);
    } else if (relationships) {
        CollectRelationshipFloatingTopics(out, callouts);
    } else {
        CollectSummaryTopics(out, summaryTopics);
    }
    WalkList(callouts, 1, floating, out);
    WalkList(summaryTopics, 1, floating, out);
}

void CktTopicIterator::WalkList(const std::vector<CktTopic*>& topics, uint32_t base, uint32_t flags, Entries& out) const
{
    for (size_t index = 0; index < topics.size(); ++index)
        WalkTopic(topics[index], 0, base, flags, index == 0, out);
}

void CktTopicIterator::WalkTopic(CktTopic* topic, uint32_t depth, uint32_t base, uint32_t flags, bool first, Entries& out) const
{
    const bool rejected = IsRejected(topic);
    if (rejected && !first)
        return;
    if (!rejected)
        out.push_back(Entry{topic, base + depth});
    if (depth >= m_options.m_maxDepth)
        return;
    if ((flags & CktTopicIteratorOptions::FloatingTopics) != 0) {
        CktTopicCollection* floating = topic->GetFloatingTopicsToRead();
        if (!floating->IsEmpty())
            WalkList(CktTopicIteratorSupport::ToVector(floating), base + depth + 1, flags, out);
    }
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    if (children->IsEmpty() || !MayOpen(topic))
        return;
    for (POSITION position = children->GetHeadPosition(); position != nullptr;)
        WalkTopic(children->GetNext(position), depth + 1, base, flags, false, out);
}

void CktTopicIterator::CollectRelationshipFloatingTopics(const Entries& walked, std::vector<CktTopic*>& found) const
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
    for (const Entry& entry : walked) {
        CktBoundaryProperty* holder = entry.topic->FindBoundaryProperty();
        if (holder != nullptr && holder->GetBoundary() != nullptr)
            examineObject(examineObject, holder->GetBoundary());
        examineObject(examineObject, entry.topic);
    }
}

void CktTopicIterator::CollectSummaryTopics(const Entries& walked, std::vector<CktTopic*>& found) const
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
    for (const Entry& entry : walked)
        examineTopic(examineTopic, entry.topic);
}

CktTopic* CktTopicIterator::CurrentOf(size_t index) const
{
    return index == NoEntry || m_pEntries == nullptr ? nullptr : (*m_pEntries)[index].topic;
}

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
    const bool changed = last != m_index;
    m_index = last;
    return changed;
}

bool CktTopicIterator::MoveTo(CktTopic* topic)
{
    EnsureWalked();
    if (topic == nullptr)
        return false;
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
    return m_index != NoEntry && m_index + 1 == m_pEntries->size();
}
