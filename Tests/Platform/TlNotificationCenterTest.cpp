// The notification centre: object filters, and observers that come and go during a post.
#include "Foundation/TlNotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlNotificationCenterTests {

TEST(TlNotificationCenterTest, ObserversGetTheNameTheirObjectOrAnyObject)
{
    TlNotificationCenter center;
    int a = 0, b = 0;
    std::vector<std::string> heard;
    // A null object matches every sender of the name, while a pointer limits the observer to posts
    // carrying that same address. The centre sees only a const void*, so two plain ints serve as
    // senders.
    const uint64_t any = center.AddObserver("Saved", nullptr, [&](const std::string&, const void* object) {
        heard.push_back(object == &a ? "any:a" : "any:b");
    });
    const uint64_t onlyA = center.AddObserver("Saved", &a, [&](const std::string&, const void*) { heard.push_back("a"); });
    center.AddObserver("Closed", nullptr, [&](const std::string&, const void*) { heard.push_back("closed"); });
    center.Post("Saved", &a);
    center.Post("Saved", &b);
    // The post for a reaches both Saved observers in the order they were added; the post for b
    // reaches only the unfiltered one.
    EXPECT_EQ(heard, (std::vector<std::string>{"any:a", "a", "any:b"}));
    heard.clear();
    center.RemoveObserver(onlyA);
    center.RemoveObserver(any);
    // The Closed observer is still registered here, so the empty list also shows that a post stays
    // with its own name.
    center.Post("Saved", &a);
    EXPECT_TRUE(heard.empty());
}

TEST(TlNotificationCenterTest, ChangesDuringAPostTakeEffectAfterIt)
{
    TlNotificationCenter center;
    std::vector<std::string> heard;
    // Captured by reference and filled in only after the first observer exists; the lambda reads
    // it when the post runs, by which time it holds the real identifier.
    uint64_t second = 0;
    center.AddObserver("N", nullptr, [&](const std::string&, const void*) {
        heard.push_back("first");
        // Removing a later observer stops it at once; an added one waits for the next post.
        center.RemoveObserver(second);
        center.AddObserver("N", nullptr, [&](const std::string&, const void*) { heard.push_back("added"); });
    });
    second = center.AddObserver("N", nullptr, [&](const std::string&, const void*) { heard.push_back("second"); });
    center.Post("N", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
    // The first observer runs again, removes an identifier that is already gone and adds yet
    // another observer. That newest one has to wait too, so "added" is heard once, not twice.
    center.Post("N", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST(TlNotificationCenterTest, UserInformationIsReadWhileItsNotificationIsDelivered)
{
    TlNotificationCenter center;
    std::vector<std::string> heard;
    center.AddObserver("Outer", nullptr, [&](const std::string&, const void*) {
        heard.push_back(center.GetUserInfoBool("newValue") ? "outer:on" : "outer:off");
        // A notification posted inside another has its own, and the outer one's comes back.
        center.Post("Inner", nullptr, {{"newValue", "0"}});
        heard.push_back(center.GetUserInfoBool("newValue") ? "outer:on" : "outer:off");
    });
    center.AddObserver("Inner", nullptr, [&](const std::string&, const void*) {
        // A stored value wins over the fallback: newValue is "0", so this gives false although the
        // fallback is true. The absent key below does give its fallback.
        heard.push_back(center.GetUserInfoBool("newValue", true) ? "inner:on" : "inner:off");
        heard.push_back(center.GetUserInfoBool("missing", true) ? "missing:fallback" : "missing:off");
    });
    center.Post("Outer", nullptr, {{"newValue", "1"}});
    EXPECT_EQ(heard, (std::vector<std::string>{"outer:on", "inner:off", "missing:fallback", "outer:on"}));
    EXPECT_TRUE(center.GetUserInfo().empty()) << "nothing outside a delivery";
}

}  // namespace TlNotificationCenterTests
