#include "CAtlMap.h"
#include "CktDataModelObjectRegistry.h"
#include "CktId.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<CktId, CktDataModelObject*>;

// The map the registry replaced, set up as the host set it up: its order is what callers saw.
class ReferenceMap {
public:
    ReferenceMap() { m_map.InitHashTable(211); }
    CAtlMap<CktId, CktDataModelObject*> m_map;
};

// Objects are never reached through the registry: any distinct address stands for one.
CktDataModelObject* FakeObject(uintptr_t n)
{
    return reinterpret_cast<CktDataModelObject*>((n + 1) * 16);
}

CktId IdFromWords(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    CktId id;
    const uint32_t words[] = {a, b, c, d};
    std::memcpy(id.GetBytes(), words, sizeof words);
    return id;
}

class RegistryTest : public ::testing::Test {
protected:
    void Set(const CktId& id, CktDataModelObject* object)
    {
        m_registry.SetAt(id, object);
        m_reference.m_map.SetAt(id, object);
    }
    void Remove(const CktId& id)
    {
        EXPECT_EQ(m_reference.m_map.RemoveKey(id), m_registry.RemoveKey(id));
    }
    // Same entries, same order, same table, same answers.
    void ExpectSame(const std::vector<CktId>& asked)
    {
        std::vector<Entry> expected;
        for (POSITION pos = m_reference.m_map.GetStartPosition(); pos != nullptr;) {
            const auto* pair = m_reference.m_map.GetNext(pos);
            expected.emplace_back(pair->m_key, pair->m_value);
        }
        std::vector<Entry> walked;
        m_registry.ForEach([&walked](const CktId& id, CktDataModelObject* object) { walked.emplace_back(id, object); });
        ASSERT_EQ(expected.size(), walked.size());
        EXPECT_EQ(m_reference.m_map.GetCount(), m_registry.GetCount());
        EXPECT_EQ(m_reference.m_map.GetHashTableSize(), m_registry.GetHashTableSize());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i].first, walked[i].first) << "entry " << i;
            ASSERT_EQ(expected[i].second, walked[i].second) << "entry " << i;
        }
        for (const CktId& id : asked) {
            CktDataModelObject* object = nullptr;
            m_reference.m_map.Lookup(id, object);
            EXPECT_EQ(object, m_registry.Lookup(id));
        }
    }

    CktDataModelObjectRegistry m_registry;
    ReferenceMap m_reference;
};

TEST_F(RegistryTest, WalksInTheOrderOfTheHashMapThroughGrowingReplacingShrinkingAndEmptying)
{
    std::mt19937 random(35);
    std::vector<CktId> ids;
    for (uint32_t i = 0; i < 10000; ++i) {
        ids.push_back(IdFromWords(random(), random(), random(), random()));
        // Ids that differ but hash alike share a bin.
        if (i % 97 == 0) {
            const CktId& last = ids.back();
            ids.push_back(IdFromWords(last.GetWord(1), last.GetWord(0), last.GetWord(2), last.GetWord(3)));
        }
    }
    std::vector<CktId> asked = ids;
    asked.push_back(CktId());  // the null id, never stored

    // Grows through several tables (beyond the first chunks of nodes), some ids stored again.
    for (size_t i = 0; i < ids.size(); ++i) {
        Set(ids[i], FakeObject(i));
        if (i % 7 == 0)
            Set(ids[i / 2], FakeObject(i + 100000));
        if (i == 400 || i == 480 || i == 5000)
            ExpectSame(asked);
    }
    ExpectSame(asked);

    // Removes most, an unknown id and one twice; the table shrinks at the next insertion.
    CktId unknown;
    unknown.MakeUnique();
    Remove(unknown);
    for (size_t i = 0; i + 40 < ids.size(); ++i)
        Remove(ids[(i * 7919) % ids.size()]);
    Remove(ids[0]);
    ExpectSame(asked);
    Set(ids[3], FakeObject(3));
    ExpectSame(asked);

    // Emptied, then filled again from released nodes.
    for (const CktId& id : ids)
        Remove(id);
    EXPECT_TRUE(m_registry.IsEmpty());
    ExpectSame(asked);
    for (size_t i = 0; i < 300; ++i)
        Set(ids[i * 3], FakeObject(i));
    ExpectSame(asked);
}

}  // namespace
