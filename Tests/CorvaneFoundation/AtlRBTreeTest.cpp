/*
 * Checks the two red-black tree maps, one with unique keys and one that keeps duplicates. A
 * derived test class reads the protected nodes and reports breaches of the tree rules as text, so
 * an empty string means a sound shape. Random runs perform each edit on the tree and on a standard
 * container, then compare entries in key order. Further tests cover depth for sorted input,
 * positions that outlive other removals, searches next to a key, and the number of live values.
 */
#include "AtlTestElement.h"
#include "CRBMap.h"
#include "CRBMultiMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using AtlTest::Counted;

// A tree that can check its own shape: a black root, no red node with a red child, the same
// number of black nodes on every path, consistent parent links, ordered keys and a true count.
template <class Tree>
class CheckedTree : public Tree {
public:
    using Node = typename Tree::CNode;

    // Collects problems instead of stopping at the first, so one failed assertion shows them
    // together. The members are reached through this because they belong to a base class that
    // depends on the template parameter.
    std::string Problems() const
    {
        std::string problems;
        if (this->m_pRoot != nullptr) {
            if (this->m_pRoot->m_bRed)
                problems += "red root; ";
            if (this->m_pRoot->m_pParent != nullptr)
                problems += "root has a parent; ";
        }
        size_t count = 0;
        // Walks the whole tree, counts its nodes and adds to the text; the returned height of the
        // root is not needed.
        BlackHeight(this->m_pRoot, count, problems);
        if (count != this->GetCount())
            problems += "count " + std::to_string(count) + " != " + std::to_string(this->GetCount()) + "; ";
        return problems;
    }

    int Height() const { return Height(this->m_pRoot); }

private:
    // Counts nodes and not edges: an empty tree has height 0, a lone root height 1.
    static int Height(const Node* node)
    {
        return node == nullptr ? 0 : 1 + std::max(Height(node->m_pLeft), Height(node->m_pRight));
    }

    // Returns the number of black nodes on a path from here to a missing child, which itself
    // counts as one. A lone black root gives 1 + 1 = 2, a red leaf gives 1. The parent rule is
    // checked from above, when a node looks at its children.
    static int BlackHeight(const Node* node, size_t& count, std::string& problems)
    {
        if (node == nullptr)
            return 1;
        ++count;
        for (const Node* child : {node->m_pLeft, node->m_pRight}) {
            if (child == nullptr)
                continue;
            if (child->m_pParent != node)
                problems += "broken parent link; ";
            if (node->m_bRed && child->m_bRed)
                problems += "red node with a red child; ";
        }
        // Equal keys pass on either side, as the multimap needs. Only direct children are compared
        // here; the order across the whole tree is covered by comparing the walked entries with an
        // oracle.
        if (node->m_pLeft != nullptr && node->m_pLeft->m_key > node->m_key)
            problems += "left key above its parent; ";
        if (node->m_pRight != nullptr && node->m_pRight->m_key < node->m_key)
            problems += "right key below its parent; ";
        const int left = BlackHeight(node->m_pLeft, count, problems);
        const int right = BlackHeight(node->m_pRight, count, problems);
        if (left != right)
            problems += "unequal black heights; ";
        return left + (node->m_bRed ? 0 : 1);
    }
};

using Entries = std::vector<std::pair<int, int>>;

template <class Tree>
Entries TreeEntries(const Tree& tree)
{
    Entries entries;
    // GetNext returns the entry at pos and moves pos to its in-order successor, so the entries
    // come out sorted by key.
    for (POSITION pos = tree.GetHeadPosition(); pos != nullptr;) {
        const auto* pair = tree.GetNext(pos);
        entries.emplace_back(pair->m_key, pair->m_value);
    }
    return entries;
}

TEST(AtlRBTreeTest, RandomInsertAndRemoveMatchStdMap)
{
    std::mt19937 random(7u);
    CheckedTree<CRBMap<int, int>> tree;
    std::map<int, int> oracle;
    for (int step = 0; step < 20000; ++step) {
        const int key = static_cast<int>(random() % 1500);
        // About two steps in three write and one removes; with 1500 possible keys both new and
        // existing ones turn up often.
        if (random() % 3 != 0) {
            tree.SetAt(key, step);
            oracle[key] = step;
        } else {
            EXPECT_EQ(oracle.erase(key) == 1, tree.RemoveKey(key));
        }
        // These checks walk the complete tree, so they run at every 500th step and once more after
        // the loop.
        if (step % 500 == 0) {
            ASSERT_EQ("", tree.Problems()) << "step " << step;
            ASSERT_EQ(Entries(oracle.begin(), oracle.end()), TreeEntries(tree));
        }
    }
    ASSERT_EQ("", tree.Problems());
    EXPECT_EQ(Entries(oracle.begin(), oracle.end()), TreeEntries(tree));
    for (int key = 0; key < 1500; ++key) {
        int value = -1;
        const auto it = oracle.find(key);
        ASSERT_EQ(it != oracle.end(), tree.Lookup(key, value));
        if (it != oracle.end()) {
            EXPECT_EQ(it->second, value);
        }
    }

    // Backwards from the tail.
    std::vector<int> backwards;
    for (POSITION pos = tree.GetTailPosition(); pos != nullptr;)
        backwards.push_back(tree.GetPrev(pos)->m_key);
    std::vector<int> expected;
    for (auto it = oracle.rbegin(); it != oracle.rend(); ++it)
        expected.push_back(it->first);
    EXPECT_EQ(expected, backwards);
}

TEST(AtlRBTreeTest, StaysBalancedForSortedInput)
{
    CheckedTree<CRBMap<int, int>> tree;
    // Without rebalancing, ascending keys would form a single chain 4096 nodes deep.
    for (int key = 0; key < 4096; ++key)
        tree.SetAt(key, key);
    EXPECT_EQ("", tree.Problems());
    // For 4096 keys the bound is 2 log2(4097), just over 24. Removing the even keys leaves 2048,
    // and 2 log2(2049) gives 22 for the second check.
    EXPECT_LE(tree.Height(), 24);  // 2 log2(n + 1)
    for (int key = 0; key < 4096; key += 2)
        tree.RemoveKey(key);
    EXPECT_EQ("", tree.Problems());
    EXPECT_LE(tree.Height(), 22);
}

TEST(AtlRBTreeTest, PositionsSurviveOtherRemovals)
{
    CheckedTree<CRBMap<int, int>> tree;
    std::vector<POSITION> positions;
    for (int key = 0; key < 200; ++key)
        positions.push_back(tree.SetAt(key, key * 2));
    // Removing nodes with two children relinks their successors, which must keep their place.
    for (int key = 0; key < 200; ++key) {
        if (key % 3 != 0)
            tree.RemoveAt(positions[static_cast<size_t>(key)]);
    }
    ASSERT_EQ("", tree.Problems());
    for (int key = 0; key < 200; key += 3) {
        // If a removal copied the successor's key and value into the removed node, a saved
        // position would now show another key or a dead node.
        EXPECT_EQ(key, tree.GetKeyAt(positions[static_cast<size_t>(key)]));
        EXPECT_EQ(key * 2, tree.GetValueAt(positions[static_cast<size_t>(key)]));
    }

    // Removal during iteration.
    for (POSITION pos = tree.GetHeadPosition(); pos != nullptr;) {
        POSITION current = pos;
        // The call moves pos to the successor before current is removed, so the walk does not
        // depend on the deleted node.
        if (tree.GetNextKey(pos) % 2 == 0)
            tree.RemoveAt(current);
    }
    ASSERT_EQ("", tree.Problems());
    std::vector<int> keys;
    for (POSITION pos = tree.GetHeadPosition(); pos != nullptr;) {
        int key = 0, value = 0;
        tree.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key * 2, value);
        keys.push_back(key);
    }
    std::vector<int> expected;
    // The first pass kept the multiples of 3 and the second dropped the even ones, which leaves 3,
    // 9, 15 and so on up to 195.
    for (int key = 3; key < 200; key += 6)
        expected.push_back(key);
    EXPECT_EQ(expected, keys);
}

TEST(AtlRBTreeTest, MapOperations)
{
    CRBMap<int, int> map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetHeadPosition());
    EXPECT_EQ(nullptr, map.GetTailPosition());
    EXPECT_EQ(nullptr, map.FindFirstKeyAfter(0));
    for (int key : {40, 10, 30, 20})
        map.SetAt(key, key + 1);
    POSITION pos = map.SetAt(30, 300);  // replaces
    EXPECT_EQ(4u, map.GetCount());
    EXPECT_EQ(pos, map.Lookup(30));
    EXPECT_EQ(300, map.GetValueAt(pos));
    map.SetValueAt(pos, 301);
    // Returns a reference to the value of key 30, which goes from 301 to 302, and moves pos on to
    // key 40.
    map.GetNextValue(pos) += 1;
    EXPECT_EQ(40, map.GetKeyAt(pos));
    int key = 0, value = 0;
    map.GetAt(map.Lookup(30), key, value);
    EXPECT_EQ(302, value);
    EXPECT_FALSE(map.Lookup(35, value));
    EXPECT_EQ(nullptr, map.Lookup(35));

    // The key found must be strictly greater than the probe, so 10 gives 20 and 40 gives nothing,
    // written as -1. The probe need not be in the map, as 15 shows.
    const std::pair<int, int> after[] = {{0, 10}, {10, 20}, {15, 20}, {39, 40}, {40, -1}, {99, -1}};
    for (const auto& [probe, expected] : after) {
        POSITION found = map.FindFirstKeyAfter(probe);
        EXPECT_EQ(expected, found == nullptr ? -1 : map.GetKeyAt(found)) << probe;
    }

    EXPECT_TRUE(map.RemoveKey(10));
    EXPECT_FALSE(map.RemoveKey(10));
    EXPECT_EQ(20, map.GetKeyAt(map.GetHeadPosition()));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    // An emptied map must accept entries again.
    map.SetAt(1, 1);
    EXPECT_EQ(1u, map.GetCount());
    EXPECT_THROW(map.GetAt(nullptr), CAtlException);
}

TEST(AtlRBTreeTest, MultiMapKeepsDuplicatesInInsertionOrder)
{
    CheckedTree<CRBMultiMap<int, int>> map;
    std::multimap<int, int> oracle;  // inserts after equal keys, as the tree does
    std::mt19937 random(11u);
    for (int step = 0; step < 3000; ++step) {
        const int key = static_cast<int>(random() % 40);
        map.Insert(key, step);
        oracle.emplace(key, step);
    }
    ASSERT_EQ("", map.Problems());
    EXPECT_EQ(Entries(oracle.begin(), oracle.end()), TreeEntries(map));

    for (int key : {0, 17, 39}) {
        std::vector<int> values;
        // GetNextWithKey returns the entry at pos and moves on to the next one with the same key,
        // or to null when there is none. The values are step numbers, so they must rise within a
        // key.
        for (POSITION pos = map.FindFirstWithKey(key); pos != nullptr;)
            values.push_back(map.GetNextWithKey(pos, key)->m_value);
        std::vector<int> expected;
        for (auto [it, end] = oracle.equal_range(key); it != end; ++it)
            expected.push_back(it->second);
        EXPECT_EQ(expected, values) << key;
    }
    EXPECT_EQ(nullptr, map.FindFirstWithKey(40));

    // Taken before the oracle loses the key, because the tree must report how many entries it
    // removed.
    const size_t sevens = oracle.count(7);
    EXPECT_EQ(sevens, map.RemoveKey(7));
    oracle.erase(7);
    EXPECT_EQ(0u, map.RemoveKey(7));
    EXPECT_EQ(nullptr, map.FindFirstWithKey(7));
    // With 7 gone, the first key after 6 is 8.
    EXPECT_EQ(8, map.GetKeyAt(map.FindFirstKeyAfter(6)));
    ASSERT_EQ("", map.Problems());
    EXPECT_EQ(Entries(oracle.begin(), oracle.end()), TreeEntries(map));
}

TEST(AtlRBTreeTest, ValuesAreConstructedAndDestroyedOnce)
{
    Counted::Reset();
    {
        CRBMap<int, Counted> map(4);
        CRBMultiMap<int, Counted> multi(4);
        // The map gets keys 0 to 29, and steps 30 to 49 replace values instead of adding any. The
        // multimap keeps its 50 entries, ten for each key, so 30 + 50 = 80 are alive.
        for (int i = 0; i < 50; ++i) {
            map.SetAt(i % 30, Counted(i));
            multi.Insert(i % 5, Counted(i));
        }
        EXPECT_EQ(80, Counted::s_live);
        // Key 15 was written at steps 15 and 45, and the later value stays.
        EXPECT_EQ(45, map.Lookup(15)->m_value.Value());
        map.RemoveKey(3);
        EXPECT_EQ(10u, multi.RemoveKey(2));
        // One entry left the map and ten left the multimap: 80 - 11 = 69.
        EXPECT_EQ(69, Counted::s_live);
        map.RemoveAll();
        EXPECT_EQ(40, Counted::s_live);
        // Gives the destructor of the cleared map an entry to destroy, next to the 40 still held
        // by the multimap.
        map.SetAt(1, Counted(1));
    }
    EXPECT_EQ(0, Counted::s_live);
    EXPECT_EQ(0, Counted::s_faults);
}

}  // namespace
