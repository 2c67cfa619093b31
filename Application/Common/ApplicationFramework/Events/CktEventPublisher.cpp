#include "CktEventPublisher.h"

#include "CktEvent.h"
#include "CktEventFilter.h"
#include "CktIdAndPropertyEventFilter.h"
#include "CktIdEventFilter.h"

#include <algorithm>
#include <typeinfo>

IMPLEMENT_RUNTIME_CLASS(CktEventPublisher, CObject)

namespace {

// Ids above this are few and rare: their subscriptions are asked for every event.
constexpr uint32_t kIndexedIdLimit = 256;

// The one id the filter can accept, or 0 when it may accept others.
uint32_t OnlyAcceptedId(CktEventFilter* filter)
{
    if (filter == nullptr)
        return 0;
    const std::type_info& type = typeid(*filter);
    if (type != typeid(CktIdEventFilter) && type != typeid(CktIdAndPropertyEventFilter))
        return 0;
    const uint32_t id = static_cast<CktIdEventFilter*>(filter)->GetId();
    return id < kIndexedIdLimit ? id : 0;
}

}  // namespace

CktEventPublisher::CktEventPublisher() = default;

CktEventPublisher::~CktEventPublisher()
{
    for (CktSubscription* subscription : m_subscriptions)
        delete subscription;
    m_subscriptions.clear();
    m_pendingRemovals.clear();
}

CktSubscription* CktEventPublisher::Subscribe(void* context, CktEventCallback callback, uint32_t id)
{
    return SubscribeFiltered(context, callback, new CktIdEventFilter(id));
}

CktSubscription* CktEventPublisher::SubscribeFiltered(void* context, CktEventCallback callback, CktEventFilter* filter)
{
    auto* subscription = new CktSubscription(context, callback, filter);
    m_subscriptions.push_back(subscription);
    const Indexed indexed{m_nextRank++, std::prev(m_subscriptions.end())};
    const uint32_t id = OnlyAcceptedId(filter);
    if (id == 0) {
        m_anyId.push_back(indexed);
    } else {
        if (m_byId.size() <= id)
            m_byId.resize(id + 1);
        m_byId[id].push_back(indexed);
    }
    return subscription;
}

std::vector<CktEventPublisher::Indexed>* CktEventPublisher::OnlyOf(uint32_t id)
{
    return id != 0 && id < m_byId.size() ? &m_byId[id] : nullptr;
}

void CktEventPublisher::Forget(Position position)
{
    const auto same = [position](const Indexed& indexed) { return indexed.position == position; };
    std::vector<Indexed>* only = OnlyOf(OnlyAcceptedId((*position)->GetFilter()));
    std::erase_if(only != nullptr ? *only : m_anyId, same);
}

bool CktEventPublisher::IsPending(Position position) const
{
    return std::find(m_pendingRemovals.begin(), m_pendingRemovals.end(), position) != m_pendingRemovals.end();
}

void CktEventPublisher::Unsubscribe(void* context, CktEventCallback callback)
{
    for (Position position = m_subscriptions.begin(); position != m_subscriptions.end();) {
        Position next = std::next(position);
        CktSubscription* subscription = *position;
        if (subscription->GetContext() == context && subscription->GetCallback() == callback) {
            if (m_publishing) {
                if (!IsPending(position))
                    m_pendingRemovals.push_back(position);
            } else {
                // A removal left pending by a delivery that threw must not outlive its entry.
                std::erase(m_pendingRemovals, position);
                Forget(position);
                delete subscription;
                m_subscriptions.erase(position);
            }
        }
        position = next;
    }
}

void CktEventPublisher::Publish(CktEvent* event)
{
    const bool wasPublishing = m_publishing;
    m_publishing = true;
    try {
        // The subscriptions of the event's id and those of every id, merged in order of
        // subscription. The lists only grow while a delivery runs (removals wait for its end),
        // so indexes stay valid; a subscription added meanwhile is heard unless the one that
        // added it was last of all, as when walking every subscription.
        const uint32_t id = event->GetId();
        size_t onlyIndex = 0;
        size_t anyIndex = 0;
        for (;;) {
            const std::vector<Indexed>* only = OnlyOf(id);
            const bool onlyLeft = only != nullptr && onlyIndex < only->size();
            const bool anyLeft = anyIndex < m_anyId.size();
            if (!onlyLeft && !anyLeft)
                break;
            const bool takeOnly = onlyLeft && (!anyLeft || (*only)[onlyIndex].rank < m_anyId[anyIndex].rank);
            const Position position = takeOnly ? (*only)[onlyIndex++].position : m_anyId[anyIndex++].position;
            const bool last = std::next(position) == m_subscriptions.end();
            CktSubscription* subscription = *position;
            if ((m_pendingRemovals.empty() || !IsPending(position))
                && (subscription->GetFilter() == nullptr || subscription->GetFilter()->Accept(event)))
                subscription->GetCallback()(event, subscription->GetContext());
            if (last)
                break;
        }
    } catch (...) {
        m_publishing = wasPublishing;
        throw;
    }
    m_publishing = wasPublishing;
    if (!m_publishing)
        FlushPendingRemovals();
}

void CktEventPublisher::FlushPendingRemovals()
{
    while (!m_pendingRemovals.empty()) {
        Position position = m_pendingRemovals.front();
        m_pendingRemovals.erase(m_pendingRemovals.begin());
        Forget(position);
        delete *position;
        m_subscriptions.erase(position);
    }
}
