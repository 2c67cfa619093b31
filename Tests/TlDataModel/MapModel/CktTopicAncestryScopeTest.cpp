// What a pass keeps by topic: found again while the pass lasts and no topic changes.
#include "CktTopicAncestryScope.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TlDataModelTest {
namespace {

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

}  // namespace
}  // namespace TlDataModelTest
