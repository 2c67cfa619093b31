// An ordered map with unique keys over a red-black tree (see CRBTree.h).
#pragma once

#include "CRBTree.h"

// Keeps at most one entry per key on top of a tree that would itself accept equal keys. SetAt
// searches with FindFirst and calls InsertNode only when nothing is found; Lookup and RemoveKey
// start from the same search.
template <typename K, typename V, class KTraits = CElementTraits<K>, class VTraits = CElementTraits<V>>
class CRBMap : public CRBTree<K, V, KTraits, VTraits> {
protected:
    using Base = CRBTree<K, V, KTraits, VTraits>;
    using typename Base::CNode;

public:
    using typename Base::CPair;

    explicit CRBMap(unsigned nBlockSize = 10) : Base(nBlockSize) {}

    bool Lookup(const K& key, V& value) const
    {
        const CNode* node = this->FindFirst(key);
        if (node == nullptr)
            return false;
        // Written only on a match; a failed lookup leaves the caller's value as it was.
        value = node->m_value;
        return true;
    }
    const CPair* Lookup(const K& key) const { return this->FindFirst(key); }
    CPair* Lookup(const K& key) { return this->FindFirst(key); }

    // Sets the value of a key, replacing the value it had.
    POSITION SetAt(const K& key, const V& value)
    {
        if (CNode* node = this->FindFirst(key)) {
            // The node stays where it is, so positions of the entry remain valid.
            node->m_value = value;
            return node;
        }
        return this->InsertNode(key, value);
    }

    bool RemoveKey(const K& key)
    {
        CNode* node = this->FindFirst(key);
        if (node == nullptr)
            return false;
        this->RemoveNode(node);
        return true;
    }
};
