/*
 * Checks how CktEventPublisher delivers events: order, id filters, nested publishes, and what
 * happens when a callback subscribes, unsubscribes or throws. The fixture registers each
 * Subscriber as the context of one static callback, which appends "name:id" to a log shared by the
 * whole test. Publish returns after delivery, so a test can compare the log with the expected
 * sequence at once. The last test stands apart and checks the values a CktUiEvent is built with.
 */
#include "ApplicationTestSupport.h"

#include "CktEvent.h"
#include "CktEventPublisher.h"
#include "CktIdEventFilter.h"
#include "CktUiEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// A subscriber whose callback logs its name and then runs an optional action.
struct Subscriber {
    std::string name;
    std::vector<std::string>* log;
    std::function<void(CktEvent*)> action;

    static void Callback(CktEvent* event, void* context)
    {
        auto* self = static_cast<Subscriber*>(context);
        // Logged before the action runs, so the entry of a callback precedes those of any publish
        // nested in it, as "a:1" precedes "a:2".
        self->log->push_back(self->name + ":" + std::to_string(event->GetId()));
        if (self->action)
            self->action(event);
    }
};

class CktEventPublisherTest : public ::testing::Test {
protected:
    // An id of 0 hears every event; any other id hears just the events that carry it.
    Subscriber& Add(const char* name, uint32_t id = 0, std::function<void(CktEvent*)> action = {})
    {
        // The publisher keeps the raw address as context, so each Subscriber has its own
        // allocation. An action may call Add and make the vector grow while its own Subscriber is
        // still running.
        m_subscribers.push_back(std::make_unique<Subscriber>(Subscriber{name, &m_log, std::move(action)}));
        m_publisher.Subscribe(m_subscribers.back().get(), &Subscriber::Callback, id);
        return *m_subscribers.back();
    }
    void Publish(uint32_t id)
    {
        // The event lives on the stack and is gone when this returns, so an action must not keep
        // the pointer.
        CktEvent event(id, nullptr);
        m_publisher.Publish(&event);
    }
    // Matches on context and callback without an id, so one call drops every subscription of that
    // pair. The Subscriber stays in m_subscribers, whose size therefore does not follow the
    // subscription count.
    void Unsubscribe(Subscriber& subscriber) { m_publisher.Unsubscribe(&subscriber, &Subscriber::Callback); }

    CktEventPublisher m_publisher;
    std::vector<std::unique_ptr<Subscriber>> m_subscribers;
    std::vector<std::string> m_log;
};

TEST_F(CktEventPublisherTest, DeliversInOrderOfSubscriptionThroughIdFilters)
{
    Add("all");
    Add("seven", 7);
    Add("nine", 9);
    Add("all2", 0);
    Publish(7);
    Publish(8);
    EXPECT_EQ((std::vector<std::string>{"all:7", "seven:7", "all2:7", "all:8", "all2:8"}), m_log);
}

TEST_F(CktEventPublisherTest, PairSubscribedTwiceIsCalledTwiceAndUnsubscribedAtOnce)
{
    Subscriber& twice = Add("twice", 3);
    // The same pair again, now for every id: event 3 passes both this subscription and the one for
    // id 3.
    m_publisher.Subscribe(&twice, &Subscriber::Callback, 0);
    Publish(3);
    EXPECT_EQ((std::vector<std::string>{"twice:3", "twice:3"}), m_log);
    Unsubscribe(twice);
    EXPECT_EQ(0u, m_publisher.GetSubscriptionCount());
    Publish(3);
    EXPECT_EQ(2u, m_log.size());
}

TEST_F(CktEventPublisherTest, SelfUnsubscribeDuringDeliveryIsDeferredToTheOutermostPublish)
{
    Subscriber* self = nullptr;
    // The lambda holds the variable by reference, as the address is known only after Add returns;
    // it must be set before the first Publish.
    self = &Add("self", 0, [&](CktEvent* event) {
        Unsubscribe(*self);
        // A nested delivery does not reach it again, and does not delete it yet.
        if (event->GetId() == 1)
            Publish(2);
        // Reached once, after the nested publish has returned: "self" is still counted beside
        // "other", because only the end of the outer publish deletes it.
        EXPECT_EQ(2u, m_publisher.GetSubscriptionCount());
    });
    Add("other");
    Publish(1);
    EXPECT_EQ((std::vector<std::string>{"self:1", "other:2", "other:1"}), m_log);
    EXPECT_EQ(1u, m_publisher.GetSubscriptionCount());
    EXPECT_FALSE(m_publisher.IsPublishing());
}

TEST_F(CktEventPublisherTest, SubscriberUnsubscribedByAnEarlierOneIsNotCalled)
{
    Subscriber* later = nullptr;
    Add("first", 0, [&](CktEvent*) { Unsubscribe(*later); });
    later = &Add("later");
    Add("last");
    Publish(5);
    EXPECT_EQ((std::vector<std::string>{"first:5", "last:5"}), m_log);
    EXPECT_EQ(2u, m_publisher.GetSubscriptionCount());
}

TEST_F(CktEventPublisherTest, SubscriptionAddedDuringDeliveryIsCalledOnlyWhenTheCallerIsNotLast)
{
    // Added by the first of two: the walk reaches it.
    Add("adder", 0, [&](CktEvent* event) {
        // "adder" hears the later event 2 as well; without this check it would add a second "new1"
        // then.
        if (event->GetId() == 1)
            Add("new1");
    });
    Add("tail");
    Publish(1);
    EXPECT_EQ((std::vector<std::string>{"adder:1", "tail:1", "new1:1"}), m_log);

    // Added by the last one: the walk has already ended.
    m_log.clear();
    Add("lastAdder", 0, [&](CktEvent* event) {
        if (event->GetId() == 2)
            Add("new2");
    });
    Publish(2);
    EXPECT_EQ((std::vector<std::string>{"adder:2", "tail:2", "new1:2", "lastAdder:2"}), m_log);
}

TEST_F(CktEventPublisherTest, SubscriptionsOfOneIdAndOfEveryIdChangedDuringDeliveryKeepTheirOrder)
{
    // "seven" is the last that hears 7 but not the last subscription: what it adds is heard.
    Subscriber* dropped = nullptr;
    Add("all", 0, [&](CktEvent* event) {
        if (event->GetId() == 9)
            Unsubscribe(*dropped);
    });
    Add("seven", 7, [&](CktEvent* event) {
        // Three subscribers exist at the first event 7 and six afterwards, so the second event 7
        // adds nothing more.
        if (event->GetId() != 7 || m_subscribers.size() > 3)
            return;
        Add("seven2", 7);
        Add("all2");
        dropped = &Add("nine2", 9);
    });
    Add("nine", 9);
    Publish(7);
    EXPECT_EQ((std::vector<std::string>{"all:7", "seven:7", "seven2:7", "all2:7"}), m_log);

    // Removed by an earlier subscriber of every id: not heard, and gone once the delivery ends.
    m_log.clear();
    Publish(9);
    Publish(7);
    EXPECT_EQ((std::vector<std::string>{"all:9", "nine:9", "all2:9", "all:7", "seven:7", "seven2:7", "all2:7"}), m_log);
    // Six were added in all, and "nine2" was removed during event 9.
    EXPECT_EQ(5u, m_publisher.GetSubscriptionCount());
}

TEST_F(CktEventPublisherTest, NestedPublishDeliversFullyBeforeTheOuterGoesOn)
{
    Add("a", 0, [&](CktEvent* event) {
        // "a" hears its own nested event 2 too; the check ends the recursion there.
        if (event->GetId() == 1)
            Publish(2);
    });
    Add("b");
    Publish(1);
    EXPECT_EQ((std::vector<std::string>{"a:1", "a:2", "b:2", "b:1"}), m_log);
}

TEST_F(CktEventPublisherTest, ThrowingCallbackLeavesThePublisherConsistent)
{
    Subscriber* removed = nullptr;
    Add("thrower", 0, [&](CktEvent*) {
        Unsubscribe(*removed);
        throw std::runtime_error("subscriber failed");
    });
    removed = &Add("removed");
    EXPECT_THROW(Publish(1), std::runtime_error);
    // The publishing state has to end with the exception too, since the Unsubscribe below is
    // expected to delete at once and not be deferred.
    EXPECT_FALSE(m_publisher.IsPublishing());
    // The removal stays pending; unsubscribing again outside delivery deletes it once.
    EXPECT_EQ(2u, m_publisher.GetSubscriptionCount());
    Unsubscribe(*removed);
    EXPECT_EQ(1u, m_publisher.GetSubscriptionCount());
    // Without its action "thrower" only logs, so the next publish runs to its end.
    m_subscribers.front()->action = {};
    Publish(2);
    EXPECT_EQ((std::vector<std::string>{"thrower:1", "thrower:2"}), m_log);
}

TEST_F(CktEventPublisherTest, PendingRemovalIsFlushedByTheNextCompletedPublish)
{
    Subscriber* removed = nullptr;
    bool fail = true;
    Add("thrower", 0, [&](CktEvent*) {
        // Read by reference: once the flag is cleared, the same callback returns normally and the
        // second publish can complete.
        if (fail) {
            Unsubscribe(*removed);
            throw std::runtime_error("once");
        }
    });
    removed = &Add("removed");
    EXPECT_THROW(Publish(1), std::runtime_error);
    fail = false;
    Publish(2);
    // No further Unsubscribe was made: completing the publish of event 2 dropped the pending
    // entry, and "removed" was not called on the way.
    EXPECT_EQ(1u, m_publisher.GetSubscriptionCount());
    EXPECT_EQ((std::vector<std::string>{"thrower:1", "thrower:2"}), m_log);
}

TEST(CktUiEventTest, KeepsItsValuesInTheirStoredOrder)
{
    // The first argument is the id and the other five are the values in order; the object stays
    // null and the flag false.
    CktUiEvent event(45, 1, 2, 3, 4, 5);
    EXPECT_EQ(45u, event.GetId());
    EXPECT_EQ(nullptr, event.GetObject());
    EXPECT_EQ(1, event.GetFirst());
    EXPECT_EQ(2, event.GetSecond());
    EXPECT_EQ(3, event.GetThird());
    EXPECT_EQ(4, event.GetFourth());
    EXPECT_EQ(5, event.GetFifth());
    EXPECT_FALSE(event.GetFlag());
}

}  // namespace
}  // namespace ThoughtLoomTest
