// An ordered map that keeps every entry of a key, over a red-black tree (see CRBTree.h);
// entries with equal keys stay in the order of their insertion.
#pragma once

#include "CRBTree.h"

template <typename K, typename V, class KTraits = CElementTraits<K>, class VTraits = CElementTraits<V>>
class CRBMultiMap : public CRBTree<K, V, KTraits, VTraits> {
protected:
    using Base = CRBTree<K, V, KTraits, VTraits>;
    using typename Base::CNode;

public:
    using typename Base::CPair;

    explicit CRBMultiMap(unsigned nBlockSize = 10) : Base(nBlockSize) {}

    // Adds an entry after the entries that already have the key.
    POSITION Insert(const K& key, const V& value) { return this->InsertNode(key, value); }

    // The first entry with the key; null when there is none.
    POSITION FindFirstWithKey(const K& key) const { return this->FindFirst(key); }

    // The entry at the position; the position moves to the next entry if it has the same key,
    // else to null.
    const CPair* GetNextWithKey(POSITION& pos, const K& key) const
    {
        const CNode* node = Base::NodeAt(pos);
        pos = NextWithKey(node, key);
        return node;
    }
    CPair* GetNextWithKey(POSITION& pos, const K& key)
    {
        CNode* node = Base::NodeAt(pos);
        pos = NextWithKey(node, key);
        return node;
    }

    // Removes every entry with the key; returns how many there were.
    size_t RemoveKey(const K& key)
    {
        size_t removed = 0;
        CNode* node = this->FindFirst(key);
        while (node != nullptr) {
            CNode* next = NextWithKey(node, key);
            this->RemoveNode(node);
            ++removed;
            node = next;
        }
        return removed;
    }

private:
    static CNode* NextWithKey(const CNode* node, const K& key)
    {
        CNode* next = Base::Successor(node);
        if (next != nullptr && KTraits::CompareElementsOrdered(next->m_key, key) != 0)
            next = nullptr;
        return next;
    }
};
