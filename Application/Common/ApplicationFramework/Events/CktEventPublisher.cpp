#include "CktEventPublisher.h"

#include "CktEvent.h"
#include "CktEventFilter.h"
#include "CktIdEventFilter.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktEventPublisher, CObject)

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
    return subscription;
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
        for (Position position = m_subscriptions.begin(); position != m_subscriptions.end();) {
            Position next = std::next(position);
            CktSubscription* subscription = *position;
            if ((m_pendingRemovals.empty() || !IsPending(position))
                && (subscription->GetFilter() == nullptr || subscription->GetFilter()->Accept(event)))
                subscription->GetCallback()(event, subscription->GetContext());
            position = next;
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
        delete *position;
        m_subscriptions.erase(position);
    }
}
