// What a pass keeps by topic: found again while the pass lasts and no topic changes.
#include "CktTopicAncestryScope.h"

#include "TlAddressChecker.h"

#include <gtest/gtest.h>

#if TL_UNDER_ADDRESS_CHECKER
// From the address checker's run-time; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TlDataModelTest {
namespace {

size_t HeapInUse()
{
#if TL_UNDER_ADDRESS_CHECKER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct Defaults {
    bool found = false;
    uint32_t kind = 0;
    uint32_t level = 0;
    bool operator==(const Defaults& other) const
    {
        return found == other.found && (!found || (kind == other.kind && level == other.level));
    }
};

Defaults FindDefaults(const void* topic)
{
    Defaults defaults;
    defaults.found = CktTopicAncestryScope::FindStyleDefaults(topic, defaults.kind, defaults.level);
    return defaults;
}

// Style defaults of many topics (more than a pass keeps room for at first), some kept twice:
// each topic's last answer is found, a topic never kept is not; a change to any topic or the
// end of the pass forgets them all, and an inner pass leaves them to the outer one.
TEST(CktTopicAncestryScopeTest, StyleDefaultsAreFoundAsKeptUntilAChangeOrTheEndOfThePass)
{
    // Stand-ins for topics: the pass keeps their addresses, never reads through them.
    std::vector<char> topics(5000);
    const auto expected = [](size_t i) {
        if (i % 2 != 0)
            return Defaults{};
        if (i % 6 == 0)
            return Defaults{true, 3, static_cast<uint32_t>(i + 1)};
        return Defaults{true, static_cast<uint32_t>(i % 5), static_cast<uint32_t>(i)};
    };
    const auto expectAll = [&](const char* when, bool kept) {
        size_t wrong = 0;
        for (size_t i = 0; i < topics.size(); ++i)
            wrong += FindDefaults(&topics[i]) == (kept ? expected(i) : Defaults{}) ? 0 : 1;
        EXPECT_EQ(wrong, 0u) << when;
    };

    CktTopicAncestryScope::KeepStyleDefaults(&topics[0], 1, 1);
    expectAll("without a pass", false);
    {
        const CktTopicAncestryScope pass;
        expectAll("at the start of a pass", false);
        for (size_t i = 0; i < topics.size(); i += 2)
            CktTopicAncestryScope::KeepStyleDefaults(&topics[i], static_cast<uint32_t>(i % 5), static_cast<uint32_t>(i));
        for (size_t i = 0; i < topics.size(); i += 6)
            CktTopicAncestryScope::KeepStyleDefaults(&topics[i], 3, static_cast<uint32_t>(i + 1));
        expectAll("kept", true);
        {
            const CktTopicAncestryScope inner;
            expectAll("in an inner pass", true);
        }
        expectAll("after the inner pass", true);
        CktTopicAncestryScope::NoteChange();
        expectAll("after a change", false);
        CktTopicAncestryScope::KeepStyleDefaults(&topics[1], 2, 4);
        EXPECT_EQ(FindDefaults(&topics[1]), (Defaults{true, 2, 4}));
    }
    const CktTopicAncestryScope next;
    expectAll("in the next pass", false);
}

// What the walk up found for a default, by object and key: a kept null is found as kept, the
// same object under another key is not, and a change forgets it.
TEST(CktTopicAncestryScopeTest, AncestorDefaultsAreFoundByObjectAndKey)
{
    std::vector<char> topics(3000);
    // Stand-ins for what was found: only their addresses count.
    std::vector<char> found(7);
    const auto expected = [&](size_t i, uint64_t key) -> CktDataModelValueProperty* {
        return key == 0 ? nullptr : reinterpret_cast<CktDataModelValueProperty*>(&found[(i + key) % found.size()]);
    };
    const CktTopicAncestryScope pass;
    for (size_t i = 0; i < topics.size(); ++i)
        for (uint64_t key : {uint64_t{0}, uint64_t{5}, uint64_t{1} << 40})
            CktTopicAncestryScope::KeepAncestorDefault(&topics[i], key, expected(i, key));
    size_t wrong = 0;
    for (size_t i = 0; i < topics.size(); ++i) {
        for (uint64_t key : {uint64_t{0}, uint64_t{5}, uint64_t{1} << 40}) {
            CktDataModelValueProperty* kept = expected(i, 1);
            wrong += CktTopicAncestryScope::FindAncestorDefault(&topics[i], key, kept) && kept == expected(i, key) ? 0 : 1;
        }
        CktDataModelValueProperty* kept = nullptr;
        wrong += CktTopicAncestryScope::FindAncestorDefault(&topics[i], 6, kept) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u);
    CktTopicAncestryScope::NoteChange();
    CktDataModelValueProperty* kept = nullptr;
    EXPECT_FALSE(CktTopicAncestryScope::FindAncestorDefault(&topics[0], 5, kept));
}

// A pass over a large map keeps its defaults without a heap block per topic: a second pass over
// as many topics takes no more of the heap while it lasts.
TEST(CktTopicAncestryScopeTest, APassKeepsDefaultsWithoutAllocatingPerTopic)
{
    std::vector<char> topics(20000);
    const auto keepAll = [&] {
        for (size_t i = 0; i < topics.size(); ++i) {
            CktTopicAncestryScope::KeepStyleDefaults(&topics[i], 1, static_cast<uint32_t>(i));
            CktTopicAncestryScope::KeepAncestorDefault(&topics[i], 3, nullptr);
        }
    };
    {
        const CktTopicAncestryScope first;
        keepAll();
    }
    const CktTopicAncestryScope second;
    const size_t before = HeapInUse();
    keepAll();
    const size_t during = HeapInUse();
    EXPECT_LT(during, before + topics.size()) << "heap taken per topic kept: " << (during - before) / topics.size();
    uint32_t kind = 0, level = 0;
    EXPECT_TRUE(CktTopicAncestryScope::FindStyleDefaults(&topics[123], kind, level));
    EXPECT_EQ(123u, level);
}

// A pass after a larger one starts small again and grows within the slots the larger one left:
// what each pass keeps is found whatever its size, with no more of the heap than the larger one
// took, and nothing of the pass before.
TEST(CktTopicAncestryScopeTest, PassesOfEverySizeFindWhatTheyKeep)
{
    std::vector<char> topics(30000);
    const auto keep = [&](size_t count, uint32_t pass) {
        for (size_t i = 0; i < count; ++i)
            CktTopicAncestryScope::KeepStyleDefaults(&topics[i], pass, static_cast<uint32_t>(i));
    };
    const auto wrongOf = [&](size_t count, uint32_t pass) {
        size_t wrong = 0;
        for (size_t i = 0; i < topics.size(); ++i)
            wrong += FindDefaults(&topics[i]) == (i < count ? Defaults{true, pass, static_cast<uint32_t>(i)} : Defaults{}) ? 0 : 1;
        return wrong;
    };
    {
        const CktTopicAncestryScope large;
        keep(topics.size(), 1);
        EXPECT_EQ(wrongOf(topics.size(), 1), 0u);
    }
    const size_t before = HeapInUse();
    uint32_t pass = 2;
    for (size_t count : {size_t{10}, size_t{700}, size_t{5000}, size_t{30000}, size_t{3}}) {
        const CktTopicAncestryScope scope;
        // A small pass first, then grown in the same pass.
        keep(std::min<size_t>(count, 10), pass);
        keep(count, pass);
        EXPECT_EQ(wrongOf(count, pass), 0u) << count << " topics";
        ++pass;
    }
    EXPECT_LT(HeapInUse(), before + 1000);
}

}  // namespace
}  // namespace TlDataModelTest
