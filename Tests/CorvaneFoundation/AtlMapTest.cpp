/*
 * Checks the hash map, above all when its table changes size and in which order its entries are
 * walked. Bin counts are compared with exact figures that follow from the load limits, and
 * contents with a std::map driven by the same random operations. One rule links several tests:
 * removals leave the table alone and a shrink waits for an insertion, which is what allows entries
 * to be removed during a walk. The remaining tests cover the key traits and the lifetime of stored
 * values.
 */
#include "AtlTestElement.h"
#include "CAtlMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using AtlTest::Counted;

// Every key of a map in iteration order.
template <typename Map>
std::vector<int> MapKeysInOrder(const Map& map)
{
    std::vector<int> keys;
    // GetNextKey returns the key at pos and moves pos to the following entry, or to null after the
    // last.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        keys.push_back(map.GetNextKey(pos));
    return keys;
}

TEST(AtlMapTest, BinCountFollowsTheThresholds)
{
    CAtlMap<int, int> map;
    EXPECT_EQ(17u, map.GetHashTableSize());
    int next = 0;
    // Captures next by reference, so each call goes on where the previous one stopped and the map
    // holds the keys 0 to next - 1.
    auto fillTo = [&](int count) {
        while (next < count) {
            map.SetAt(next, next * 10);
            ++next;
        }
    };

    // Up: above 2.25 per bin the table takes count / 0.75 bins, rounded up to a prime.
    fillTo(38);
    EXPECT_EQ(17u, map.GetHashTableSize());  // 38 / 17 = 2.24
    // One more entry gives 39 / 17 = 2.29, above the limit of 2.25.
    fillTo(39);
    EXPECT_EQ(53u, map.GetHashTableSize());  // 39 / 0.75 = 52
    // 119 / 53 = 2.245 still fits, while 120 / 53 = 2.264 does not.
    fillTo(119);
    EXPECT_EQ(53u, map.GetHashTableSize());
    fillTo(120);
    EXPECT_EQ(163u, map.GetHashTableSize());  // 120 / 0.75 = 160

    // Down: below 0.25 per bin the table shrinks, at the next insertion.
    while (next > 41)
        EXPECT_TRUE(map.RemoveKey(--next));
    EXPECT_EQ(163u, map.GetHashTableSize());  // 41 >= 40.75
    EXPECT_TRUE(map.RemoveKey(--next));
    EXPECT_EQ(163u, map.GetHashTableSize());  // below, but removals never move entries
    // The table shrinks although this entry brings the count back to 41, so the low limit is
    // compared with the 40 entries present before the insertion.
    map.SetAt(1000, 1);
    EXPECT_EQ(53u, map.GetHashTableSize());  // 40 / 0.75 = 53.3
    EXPECT_TRUE(map.RemoveKey(1000));
    // Stops at 13 entries, the first count below 53 * 0.25 = 13.25, so the next insertion shrinks
    // the table again.
    while (next > 13)
        EXPECT_TRUE(map.RemoveKey(--next));
    map.SetAt(1000, 1);
    EXPECT_EQ(17u, map.GetHashTableSize());  // never below the initial 17
    // Takes out the remaining small keys, which leaves 1000 alone until 2000 joins it.
    while (next > 0)
        EXPECT_TRUE(map.RemoveKey(--next));
    map.SetAt(2000, 2);
    EXPECT_EQ(17u, map.GetHashTableSize());

    // Every entry survives the resizing.
    ASSERT_EQ(2u, map.GetCount());
    int value = 0;
    EXPECT_TRUE(map.Lookup(1000, value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(map.Lookup(2000, value));
    EXPECT_EQ(2, value);
}

TEST(AtlMapTest, TableSizeControls)
{
    // A preset table keeps its size until the load leaves the thresholds.
    CAtlMap<int, int> registry;
    registry.InitHashTable(211);
    for (int i = 0; i < 60; ++i)
        registry.SetAt(i, i);
    EXPECT_EQ(211u, registry.GetHashTableSize());
    registry.RemoveAll();
    EXPECT_EQ(211u, registry.GetHashTableSize());
    EXPECT_TRUE(registry.IsEmpty());

    // Rehash moves everything into the given size; 0 picks the automatic size.
    CAtlMap<int, int> map;
    for (int i = 0; i < 30; ++i)
        map.SetAt(i, i + 1);
    // An explicit size is taken as given, even though 30 / 5 = 6 entries per bin is far above the
    // automatic limit.
    map.Rehash(5);
    EXPECT_EQ(5u, map.GetHashTableSize());
    map.Rehash();
    EXPECT_EQ(41u, map.GetHashTableSize());  // 30 / 0.75 = 40
    // The entries have been moved twice by now; a lost key would give a null pointer here.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(i + 1, map.Lookup(i)->m_value);

    // With automatic rehashing off the table keeps its size; nested calls count.
    CAtlMap<int, int> locked;
    locked.DisableAutoRehash();
    locked.DisableAutoRehash();
    for (int i = 0; i < 100; ++i)
        locked.SetAt(i, i);
    // Two calls turned rehashing off, so after one call to turn it on the next insertion must
    // still leave 17 bins.
    locked.EnableAutoRehash();
    locked.SetAt(100, 100);
    EXPECT_EQ(17u, locked.GetHashTableSize());
    locked.EnableAutoRehash();
    locked.SetAt(101, 101);
    EXPECT_EQ(137u, locked.GetHashTableSize());  // 102 / 0.75 = 136

    // Custom parameters from the constructor and from SetOptimalLoad.
    CAtlMap<int, int> small(5, 1.0f, 0.5f, 2.0f, 4);
    for (int i = 0; i < 10; ++i)
        small.SetAt(i, i);
    EXPECT_EQ(5u, small.GetHashTableSize());
    // Ten entries in 5 bins are exactly 2.0 per bin, which is not above the limit; the eleventh
    // gives 2.2, and 11 / 1.0 = 11 is already prime.
    small.SetAt(10, 10);
    EXPECT_EQ(11u, small.GetHashTableSize());
    small.SetOptimalLoad(0.5f, 0.1f, 0.9f, true);  // 11 entries are above 0.9 per bin
    EXPECT_EQ(23u, small.GetHashTableSize());  // 11 / 0.5 = 22

    using IntMap = CAtlMap<int, int>;
    // The alias is needed because the macro would split its argument at the comma in the
    // template's argument list. Zero bins and an optimal load of zero are both refused.
    EXPECT_THROW(IntMap(0), CAtlException);
    EXPECT_THROW(small.SetOptimalLoad(0.0f, 0.0f, 1.0f), CAtlException);
}

TEST(AtlMapTest, OperationsOnKeysAndPositions)
{
    CAtlMap<int, int> map;
    EXPECT_EQ(nullptr, map.GetStartPosition());
    EXPECT_EQ(nullptr, map.Lookup(5));
    EXPECT_FALSE(map.RemoveKey(5));

    map[5] += 7;  // inserted as 0
    EXPECT_EQ(7, map[5]);
    POSITION pos = map.SetAt(6, 60);
    EXPECT_EQ(pos, map.SetAt(6, 61));  // replaces, same entry
    EXPECT_EQ(2u, map.GetCount());
    EXPECT_EQ(6, map.GetKeyAt(pos));
    EXPECT_EQ(61, map.GetValueAt(pos));
    map.SetValueAt(pos, 62);
    int key = 0, value = 0;
    map.GetAt(pos, key, value);
    EXPECT_EQ(6, key);
    EXPECT_EQ(62, value);
    // The pair is the stored entry and not a copy, so writing to its value below changes what the
    // next lookup returns.
    CAtlMap<int, int>::CPair* pair = map.Lookup(6);
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(pair, map.GetAt(pos));
    pair->m_value = 63;
    EXPECT_TRUE(map.Lookup(6, value));
    EXPECT_EQ(63, value);
    EXPECT_FALSE(map.Lookup(7, value));

    map.RemoveAtPos(pos);
    EXPECT_EQ(nullptr, map.Lookup(6));
    EXPECT_EQ(1u, map.GetCount());

    // GetNext advances its argument, so it needs a variable and cannot take a literal null.
    POSITION none = nullptr;
    EXPECT_THROW(map.GetNext(none), CAtlException);
    EXPECT_THROW(map.GetKeyAt(nullptr), CAtlException);
}

TEST(AtlMapTest, IterationFollowsBinsAndChains)
{
    // Integers hash to themselves: bin = key % 17; a chain starts with its latest key.
    CAtlMap<int, int> map;
    // 3, 20 and 37 all fall into bin 3 and come out as 37, 20, 3. Bins 0 and 1 come before them
    // and bin 16 after.
    for (int key : {3, 20, 1, 37, 16, 0})
        map.SetAt(key, -key);
    EXPECT_EQ((std::vector<int>{0, 1, 37, 20, 3, 16}), MapKeysInOrder(map));

    // Every iteration style walks the same entries.
    std::vector<int> viaAssoc, viaPairs, viaValues;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        int key = 0, value = 0;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(-key, value);
        viaAssoc.push_back(key);
    }
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        viaPairs.push_back(map.GetNext(pos)->m_key);
    // Values are the negated keys, so negating them again gives a list that can be compared with
    // the keys.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        viaValues.push_back(-map.GetNextValue(pos));
    EXPECT_EQ(viaAssoc, viaPairs);
    EXPECT_EQ(viaAssoc, viaValues);
}

TEST(AtlMapTest, RemovingWhileIteratingVisitsEveryEntryOnce)
{
    // Enough entries that removing most of them falls far below the low threshold.
    CAtlMap<int, int> map;
    for (int i = 0; i < 500; ++i)
        map.SetAt(i * 7, i);
    const unsigned bins = map.GetHashTableSize();

    std::multiset<int> visited;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        POSITION current = pos;
        // Moves pos to the next entry before the current one is removed; the other way round, pos
        // would refer to a deleted entry.
        const int key = map.GetNextKey(pos);
        visited.insert(key);
        // i * 7 is divisible by 10 only when i is, so 50 of the 500 entries stay.
        if (key % 10 != 0)
            map.RemoveAtPos(current);
    }
    EXPECT_EQ(500u, visited.size());
    // A set drops duplicates, so an equal size proves that no key was visited twice.
    EXPECT_EQ(500u, std::set<int>(visited.begin(), visited.end()).size());
    EXPECT_EQ(50u, map.GetCount());
    // A resize during the walk would have put entries into other bins, where the walk could miss
    // them or meet them again.
    EXPECT_EQ(bins, map.GetHashTableSize());
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(i * 7 % 10 == 0, map.Lookup(i * 7) != nullptr) << i;

    // Removing by key while walking is just as safe.
    visited.clear();
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        const int key = map.GetNextKey(pos);
        visited.insert(key);
        map.RemoveKey(key);
    }
    EXPECT_EQ(50u, visited.size());
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(AtlMapTest, RandomOperationsMatchAnOrderedMap)
{
    // Keys from a small range collide often, within chains and across resizing.
    std::mt19937 random(20240611u);
    CAtlMap<unsigned, int> map;
    std::map<unsigned, int> oracle;
    for (int step = 0; step < 20000; ++step) {
        // The remainder is taken first and then multiplied, so the keys are multiples of 17 from 0
        // to 11883, and with 17 bins they share bin 0.
        const unsigned key = random() % 700 * 17;  // many keys share a bin at 17 bins
        switch (random() % 4) {
        case 0:
        case 1:
            map.SetAt(key, step);
            oracle[key] = step;
            break;
        case 2:
            // Erasing by key from a std::map returns 0 or 1, which must agree with whether the map
            // found the key.
            EXPECT_EQ(oracle.erase(key) == 1, map.RemoveKey(key));
            break;
        default: {
            int value = -1;
            const auto it = oracle.find(key);
            ASSERT_EQ(it != oracle.end(), map.Lookup(key, value));
            if (it != oracle.end()) {
                EXPECT_EQ(it->second, value);
            }
        }
        }
        ASSERT_EQ(oracle.size(), map.GetCount());
        const double load = static_cast<double>(map.GetCount()) / map.GetHashTableSize();
        // Must hold after each step, because an insertion that passes the limit resizes the table
        // before it returns.
        EXPECT_LE(load, 2.25);
    }
    std::map<unsigned, int> walked;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        unsigned key = 0;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        // emplace reports false for a key already present, so this also catches an entry walked
        // twice.
        EXPECT_TRUE(walked.emplace(key, value).second);
    }
    EXPECT_EQ(oracle, walked);
}

enum class AtlKeyColor : uint8_t { Red = 3, Blue = 200 };

TEST(AtlMapTest, DefaultKeyTraits)
{
    EXPECT_EQ(7u, CElementTraits<int>::Hash(7));
    EXPECT_EQ(0xFFFFFFFFu, CElementTraits<int>::Hash(-1));
    // A 64-bit key is folded to 32 bits by combining its upper and lower halves with exclusive or,
    // so both halves affect the bin.
    EXPECT_EQ(0x12345678u ^ 0x9ABCDEF0u, CElementTraits<uint64_t>::Hash(0x9ABCDEF012345678ull));
    EXPECT_EQ(200u, CElementTraits<AtlKeyColor>::Hash(AtlKeyColor::Blue));
    EXPECT_EQ(1u, CElementTraits<bool>::Hash(true));
    EXPECT_TRUE(CElementTraits<short>::CompareElements(-4, -4));
    // Signed keys must compare as signed: as an unsigned number -5 would be larger than 3.
    EXPECT_LT(CElementTraits<int>::CompareElementsOrdered(-5, 3), 0);
    EXPECT_GT(CElementTraits<unsigned>::CompareElementsOrdered(5u, 3u), 0);
    EXPECT_EQ(0, CElementTraits<AtlKeyColor>::CompareElementsOrdered(AtlKeyColor::Red, AtlKeyColor::Red));

    int cells[3] = {};
    // Both pointers lie in one array, so their order is defined by the language.
    EXPECT_LT(CElementTraits<int*>::CompareElementsOrdered(&cells[0], &cells[2]), 0);
    CAtlMap<const int*, int> byPointer;
    CAtlMap<AtlKeyColor, int> byColor;
    for (int i = 0; i < 3; ++i)
        byPointer[&cells[i]] = i;
    byColor[AtlKeyColor::Blue] = 1;
    EXPECT_EQ(2, byPointer.Lookup(&cells[2])->m_value);
    EXPECT_EQ(nullptr, byColor.Lookup(AtlKeyColor::Red));
    EXPECT_EQ(1, byColor[AtlKeyColor::Blue]);
}

TEST(AtlMapTest, ValuesAreConstructedAndDestroyedOnce)
{
    Counted::Reset();
    {
        CAtlMap<int, Counted> map(17, 0.75f, 0.25f, 2.25f, 3);
        for (int i = 0; i < 100; ++i)
            map.SetAt(i, Counted(i));
        EXPECT_EQ(100, Counted::s_live);
        // Replaces the value of an existing key, so the live count must not rise; the missing key
        // 200 below adds one, which makes 101.
        map.SetAt(5, Counted(500));
        EXPECT_EQ(500, map.Lookup(5)->m_value.Value());
        EXPECT_EQ(0, map[200].Value());
        EXPECT_EQ(101, Counted::s_live);
        // Removes the 50 even keys below 100 and leaves 50 odd ones plus 200, hence 51.
        for (int i = 0; i < 100; i += 2)
            map.RemoveKey(i);
        EXPECT_EQ(51, Counted::s_live);
        map.RemoveAll();
        EXPECT_EQ(0, Counted::s_live);
        // Leaves ten entries for the destructor to clean up at the end of the block. Each
        // assignment overwrites a value that the index operator has just created.
        for (int i = 0; i < 10; ++i)
            map[i] = Counted(i);
    }
    EXPECT_EQ(0, Counted::s_live);
    EXPECT_EQ(0, Counted::s_faults);
}

}  // namespace
