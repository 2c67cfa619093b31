// Delivers events synchronously to its subscribers, in order of subscription. Subscriptions
// removed while a delivery runs are only marked; they go when the outermost delivery ends.
#pragma once

#include "CObject.h"
#include "CktSubscription.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class CktEventPublisher : public CObject {
    DECLARE_RUNTIME_CLASS(CktEventPublisher)
public:
    CktEventPublisher();
    ~CktEventPublisher() override;
    CktEventPublisher(const CktEventPublisher&) = delete;
    CktEventPublisher& operator=(const CktEventPublisher&) = delete;

    // Id 0 subscribes to every event.
    CktSubscription* Subscribe(void* context, CktEventCallback callback, uint32_t id);
    // Takes the filter over; the same pair may subscribe more than once.
    CktSubscription* SubscribeFiltered(void* context, CktEventCallback callback, CktEventFilter* filter);
    // Every subscription of the pair, whatever its filter.
    void Unsubscribe(void* context, CktEventCallback callback);
    // A callback or filter that throws leaves the publisher consistent; the exception goes on.
    void Publish(CktEvent* event);

    bool IsPublishing() const { return m_publishing; }
    size_t GetSubscriptionCount() const { return m_subscriptions.size(); }

private:
    using Position = std::list<CktSubscription*>::iterator;
    // A subscription as the index holds it: its rank in the order of subscription.
    struct Indexed {
        uint64_t rank;
        Position position;
    };

    bool IsPending(Position position) const;
    void FlushPendingRemovals();
    // The list of the subscriptions that can hear only `id`'s events; null if none is kept.
    std::vector<Indexed>* OnlyOf(uint32_t id);
    void Forget(Position position);

    std::list<CktSubscription*> m_subscriptions;
    std::vector<Position> m_pendingRemovals;
    // Subscriptions by the one id their filter accepts; the others (every id, or a filter that
    // decides otherwise) are asked for every event. Each list in order of subscription.
    std::vector<std::vector<Indexed>> m_byId;
    std::vector<Indexed> m_anyId;
    uint64_t m_nextRank = 0;
    bool m_publishing = false;
};
