// The red-black tree under the ordered maps (CRBMap, CRBMultiMap). Entries are ordered by
// KTraits::CompareElementsOrdered of their keys, equal keys in the order of their insertion;
// iteration runs in ascending order from GetHeadPosition (descending from GetTailPosition).
// A position is the entry itself and stays valid until that entry is removed: removal relinks
// nodes and never moves a key or value.
#pragma once

#include "AtlResult.h"
#include "CAtlException.h"
#include "CAtlNodePool.h"
#include "CElementTraits.h"
#include "Position.h"

#include <cstddef>
#include <new>

// Stores key and value pairs in linked nodes, kept balanced by colour so that searches, insertions
// and removals take logarithmic time. FindFirst and FindFirstKeyAfter descend by key, while
// Successor and Predecessor walk the parent links for iteration. InsertNode and RemoveNode relink
// nodes first and then call FixAfterInsert or FixAfterRemove, which restore the rules: the root is
// black, a red node has no red child, and every path down to a null link passes the same number of
// black nodes. Node memory comes from m_pool, which is emptied whenever the count returns to zero.
template <typename K, typename V, class KTraits = CElementTraits<K>, class VTraits = CElementTraits<V>>
class CRBTree {
public:
    // Deriving from __POSITION lets a pointer to an entry serve as its position without a lookup.
    // The constructor is protected, so entries come into being as part of a CNode.
    class CPair : public __POSITION {
    protected:
        CPair(const K& key, const V& value) : m_key(key), m_value(value) {}

    public:
        // Const, because a key changed in place could stop matching the node's place in the order.
        const K m_key;
        V m_value;
    };

protected:
    class CNode : public CPair {
    public:
        CNode(const K& key, const V& value) : CPair(key, value) {}

        CNode* m_pLeft = nullptr;
        CNode* m_pRight = nullptr;
        CNode* m_pParent = nullptr;
        // A new node starts red: that leaves the number of black nodes on each path unchanged, so
        // only a red parent can need repair.
        bool m_bRed = true;
    };

    // The node storage grows by itself (CAtlGrowingNodePool); the block size is not used.
    explicit CRBTree(unsigned = 10) {}
    // Protected and not virtual: a map is destroyed as its derived type, not through a pointer to
    // this base.
    ~CRBTree() { RemoveAll(); }

public:
    CRBTree(const CRBTree&) = delete;
    CRBTree& operator=(const CRBTree&) = delete;

    size_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    void RemoveAll()
    {
        // Post-order walk over the parent links, detaching each node before destroying it.
        CNode* node = m_pRoot;
        // The parent links lead back up, so the walk needs no recursion or stack. Nodes are
        // destroyed one by one because they were built with placement new in pool memory, and
        // their keys and values need their destructors run before the pool gives the memory back.
        while (node != nullptr) {
            if (node->m_pLeft != nullptr) {
                node = node->m_pLeft;
            } else if (node->m_pRight != nullptr) {
                node = node->m_pRight;
            } else {
                CNode* parent = node->m_pParent;
                // Without clearing the parent's link, the walk would descend into the destroyed
                // child again.
                if (parent != nullptr)
                    (parent->m_pLeft == node ? parent->m_pLeft : parent->m_pRight) = nullptr;
                node->~CNode();
                node = parent;
            }
        }
        m_pRoot = nullptr;
        m_nCount = 0;
        m_pool.FreeAll();
    }

    void RemoveAt(POSITION pos) { RemoveNode(NodeAt(pos)); }

    POSITION GetHeadPosition() const { return m_pRoot == nullptr ? nullptr : Leftmost(m_pRoot); }
    POSITION GetTailPosition() const { return m_pRoot == nullptr ? nullptr : Rightmost(m_pRoot); }

    // The entry at the position; the position moves to the next (previous) entry, null past
    // the last (first).
    const CPair* GetNext(POSITION& pos) const
    {
        const CNode* node = NodeAt(pos);
        // The position advances before the entry is returned, so a loop may remove the returned
        // entry and go on from the position.
        pos = Successor(node);
        return node;
    }
    CPair* GetNext(POSITION& pos)
    {
        CNode* node = NodeAt(pos);
        pos = Successor(node);
        return node;
    }
    const CPair* GetPrev(POSITION& pos) const
    {
        const CNode* node = NodeAt(pos);
        pos = Predecessor(node);
        return node;
    }
    CPair* GetPrev(POSITION& pos)
    {
        CNode* node = NodeAt(pos);
        pos = Predecessor(node);
        return node;
    }
    void GetNextAssoc(POSITION& pos, K& key, V& value) const
    {
        const CPair* pair = GetNext(pos);
        key = pair->m_key;
        value = pair->m_value;
    }
    const K& GetNextKey(POSITION& pos) const { return GetNext(pos)->m_key; }
    const V& GetNextValue(POSITION& pos) const { return GetNext(pos)->m_value; }
    V& GetNextValue(POSITION& pos) { return GetNext(pos)->m_value; }

    const CPair* GetAt(POSITION pos) const { return NodeAt(pos); }
    CPair* GetAt(POSITION pos) { return NodeAt(pos); }
    void GetAt(POSITION pos, K& key, V& value) const
    {
        const CNode* node = NodeAt(pos);
        key = node->m_key;
        value = node->m_value;
    }
    const K& GetKeyAt(POSITION pos) const { return NodeAt(pos)->m_key; }
    const V& GetValueAt(POSITION pos) const { return NodeAt(pos)->m_value; }
    V& GetValueAt(POSITION pos) { return NodeAt(pos)->m_value; }
    void SetValueAt(POSITION pos, const V& value) { NodeAt(pos)->m_value = value; }

    // The first entry whose key sorts after the given one; null when there is none.
    POSITION FindFirstKeyAfter(const K& key) const
    {
        // Each node that sorts after the key is a candidate, and a closer one can only lie to its
        // left. With 20 at the root over 10 and 30, key 20 goes right, records 30 and ends there;
        // key 30 records nothing and gives null.
        CNode* found = nullptr;
        for (CNode* node = m_pRoot; node != nullptr;) {
            if (KTraits::CompareElementsOrdered(key, node->m_key) < 0) {
                found = node;
                node = node->m_pLeft;
            } else {
                node = node->m_pRight;
            }
        }
        return found;
    }

protected:
    static CNode* NodeAt(POSITION pos)
    {
        // Null is the only bad position detected. The cast checks nothing, so the entry must still
        // be in this tree.
        if (pos == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        return static_cast<CNode*>(pos);
    }

    // The first entry (in order) with the key; null when there is none.
    CNode* FindFirst(const K& key) const
    {
        // A match does not end the descent: an equal key inserted earlier can only lie further
        // left. The last match recorded is therefore the first in order.
        CNode* found = nullptr;
        for (CNode* node = m_pRoot; node != nullptr;) {
            const int order = KTraits::CompareElementsOrdered(key, node->m_key);
            if (order == 0)
                found = node;
            node = order <= 0 ? node->m_pLeft : node->m_pRight;
        }
        return found;
    }

    // Adds an entry after every entry with an equal key.
    CNode* InsertNode(const K& key, const V& value)
    {
        // link is the address of the pointer the new node will hang from, at first the root
        // pointer, so an empty tree needs no special case. Equal keys go right, which places the
        // new entry after those already there.
        CNode* parent = nullptr;
        CNode** link = &m_pRoot;
        while (*link != nullptr) {
            parent = *link;
            link = KTraits::CompareElementsOrdered(key, parent->m_key) < 0 ? &parent->m_pLeft : &parent->m_pRight;
        }
        void* slot = m_pool.Allocate();
        CNode* node;
        // Copying the key or value may throw. Nothing is linked or counted yet, so returning the
        // slot leaves the tree as it was; an empty tree also gives up the pool memory taken for
        // this attempt.
        try {
            node = new (slot) CNode(key, value);
        } catch (...) {
            m_pool.Free(slot);
            if (m_nCount == 0)
                m_pool.FreeAll();
            throw;
        }
        node->m_pParent = parent;
        *link = node;
        ++m_nCount;
        FixAfterInsert(node);
        return node;
    }

    // A node with at most one child is replaced by that child. One with two children is replaced
    // by its successor, which has no left child and so is easy to unlink. Nodes are relinked
    // rather than having their contents copied, which keeps the positions of all other entries
    // valid.
    void RemoveNode(CNode* node)
    {
        CNode* child;        // the node that takes the place of the one unlinked
        CNode* childParent;  // its parent (the child may be null)
        bool unlinkedRed;
        if (node->m_pLeft == nullptr || node->m_pRight == nullptr) {
            child = node->m_pLeft != nullptr ? node->m_pLeft : node->m_pRight;
            childParent = node->m_pParent;
            unlinkedRed = node->m_bRed;
            Replace(node, child);
        } else {
            // The successor leaves its place and takes the node's place and colour.
            CNode* successor = Leftmost(node->m_pRight);
            // Read before the successor is recoloured below: the colour missing from the paths is
            // that of the place it leaves, not of the place it takes.
            unlinkedRed = successor->m_bRed;
            child = successor->m_pRight;
            // When the successor is the node's own right child, it keeps its right subtree, so the
            // possible gap lies directly below the successor itself.
            if (successor->m_pParent == node) {
                childParent = successor;
            } else {
                childParent = successor->m_pParent;
                Replace(successor, child);
                successor->m_pRight = node->m_pRight;
                successor->m_pRight->m_pParent = successor;
            }
            Replace(node, successor);
            successor->m_pLeft = node->m_pLeft;
            successor->m_pLeft->m_pParent = successor;
            successor->m_bRed = node->m_bRed;
        }
        // Losing a red node changes no count of black nodes. Losing a black one leaves the paths
        // through child one short.
        if (!unlinkedRed)
            FixAfterRemove(child, childParent);

        node->~CNode();
        m_pool.Free(node);
        if (--m_nCount == 0)
            m_pool.FreeAll();
    }

    static CNode* Leftmost(CNode* node)
    {
        while (node->m_pLeft != nullptr)
            node = node->m_pLeft;
        return node;
    }
    static CNode* Rightmost(CNode* node)
    {
        while (node->m_pRight != nullptr)
            node = node->m_pRight;
        return node;
    }
    static CNode* Successor(const CNode* node)
    {
        // With a right subtree, the next entry is its leftmost node. Otherwise it is the first
        // ancestor reached from a left child; climbing past the root gives null, the end of the
        // iteration.
        if (node->m_pRight != nullptr)
            return Leftmost(node->m_pRight);
        CNode* parent = node->m_pParent;
        while (parent != nullptr && node == parent->m_pRight) {
            node = parent;
            parent = parent->m_pParent;
        }
        return parent;
    }
    static CNode* Predecessor(const CNode* node)
    {
        if (node->m_pLeft != nullptr)
            return Rightmost(node->m_pLeft);
        CNode* parent = node->m_pParent;
        while (parent != nullptr && node == parent->m_pLeft) {
            node = parent;
            parent = parent->m_pParent;
        }
        return parent;
    }

    CNode* m_pRoot = nullptr;
    size_t m_nCount = 0;

private:
    static bool IsRed(const CNode* node) { return node != nullptr && node->m_bRed; }

    // Puts replacement (possibly null) where node hangs from its parent.
    void Replace(CNode* node, CNode* replacement)
    {
        // Only the link from above and the replacement's parent link change. The children of both
        // nodes, and the parent link of the replaced node, are left to the caller.
        CNode* parent = node->m_pParent;
        if (parent == nullptr)
            m_pRoot = replacement;
        else if (parent->m_pLeft == node)
            parent->m_pLeft = replacement;
        else
            parent->m_pRight = replacement;
        if (replacement != nullptr)
            replacement->m_pParent = parent;
    }

    // Lifts the right child above node, keeping the order: the pivot's left subtree sorts between
    // the two and becomes node's right subtree. The right child must not be null. Replace reads
    // node's parent link, so that link may be changed only afterwards.
    void RotateLeft(CNode* node)
    {
        CNode* pivot = node->m_pRight;
        node->m_pRight = pivot->m_pLeft;
        if (pivot->m_pLeft != nullptr)
            pivot->m_pLeft->m_pParent = node;
        Replace(node, pivot);
        pivot->m_pLeft = node;
        node->m_pParent = pivot;
    }
    void RotateRight(CNode* node)
    {
        CNode* pivot = node->m_pLeft;
        node->m_pLeft = pivot->m_pRight;
        if (pivot->m_pRight != nullptr)
            pivot->m_pRight->m_pParent = node;
        Replace(node, pivot);
        pivot->m_pRight = node;
        node->m_pParent = pivot;
    }

    // Repairs a red node under a red parent, moving up the tree. Inserting 1, 2 and 3 shows the
    // rotation: 3 is red under red 2 and has no uncle, so 2 turns black, 1 turns red, and rotating
    // 1 left puts 2 on top with two red children.
    void FixAfterInsert(CNode* node)
    {
        while (IsRed(node->m_pParent)) {
            CNode* parent = node->m_pParent;
            CNode* grandparent = parent->m_pParent;  // a red parent is never the root
            if (parent == grandparent->m_pLeft) {
                CNode* uncle = grandparent->m_pRight;
                // With a red uncle, blackening parent and uncle and reddening the grandparent
                // keeps the black counts, but the grandparent may now clash with its own parent,
                // so the loop continues from there.
                if (IsRed(uncle)) {
                    parent->m_bRed = false;
                    uncle->m_bRed = false;
                    grandparent->m_bRed = true;
                    node = grandparent;
                    continue;
                }
                // An inner child is first rotated to the outside; otherwise the rotation of the
                // grandparent would carry it across and leave two reds in a row.
                if (node == parent->m_pRight) {
                    RotateLeft(parent);
                    parent = node;
                }
                parent->m_bRed = false;
                grandparent->m_bRed = true;
                RotateRight(grandparent);
                break;
            } else {
                CNode* uncle = grandparent->m_pLeft;
                if (IsRed(uncle)) {
                    parent->m_bRed = false;
                    uncle->m_bRed = false;
                    grandparent->m_bRed = true;
                    node = grandparent;
                    continue;
                }
                if (node == parent->m_pLeft) {
                    RotateRight(parent);
                    parent = node;
                }
                parent->m_bRed = false;
                grandparent->m_bRed = true;
                RotateLeft(grandparent);
                break;
            }
        }
        // The recolouring may have reached the root. Turning it black adds one black node to every
        // path alike.
        m_pRoot->m_bRed = false;
    }

    // The path through node (possibly null, a child of parent) lacks one black node.
    void FixAfterRemove(CNode* node, CNode* parent)
    {
        // A red node absorbs the missing black by turning black after the loop, and at the root
        // the shortage affects all paths equally. Only a black or null node below the root needs
        // more work.
        while (node != m_pRoot && !IsRed(node)) {
            if (node == parent->m_pLeft) {
                CNode* sibling = parent->m_pRight;  // never null: its side has a black node more
                // A red sibling has a black parent and black children. The rotation changes no
                // counts but gives node a black sibling, which the cases below require.
                if (sibling->m_bRed) {
                    sibling->m_bRed = false;
                    parent->m_bRed = true;
                    RotateLeft(parent);
                    sibling = parent->m_pRight;
                }
                // Reddening the sibling makes both sides equally short, so the shortage moves up
                // to the parent. If the parent is red, the loop ends there and it is painted
                // black.
                if (!IsRed(sibling->m_pLeft) && !IsRed(sibling->m_pRight)) {
                    sibling->m_bRed = true;
                    node = parent;
                    parent = node->m_pParent;
                    continue;
                }
                // Only the near nephew is red here. Rotating it above the sibling puts a red node
                // on the far side, where the last step needs it.
                if (!IsRed(sibling->m_pRight)) {
                    sibling->m_pLeft->m_bRed = false;
                    sibling->m_bRed = true;
                    RotateRight(sibling);
                    sibling = parent->m_pRight;
                }
                // The sibling takes over the parent's colour and place. The parent, now black,
                // supplies the missing node on the short side, and the blackened far nephew makes
                // up for the sibling on the other.
                sibling->m_bRed = parent->m_bRed;
                parent->m_bRed = false;
                sibling->m_pRight->m_bRed = false;
                RotateLeft(parent);
            } else {
                CNode* sibling = parent->m_pLeft;
                if (sibling->m_bRed) {
                    sibling->m_bRed = false;
                    parent->m_bRed = true;
                    RotateRight(parent);
                    sibling = parent->m_pLeft;
                }
                if (!IsRed(sibling->m_pLeft) && !IsRed(sibling->m_pRight)) {
                    sibling->m_bRed = true;
                    node = parent;
                    parent = node->m_pParent;
                    continue;
                }
                if (!IsRed(sibling->m_pLeft)) {
                    sibling->m_pRight->m_bRed = false;
                    sibling->m_bRed = true;
                    RotateLeft(sibling);
                    sibling = parent->m_pLeft;
                }
                sibling->m_bRed = parent->m_bRed;
                parent->m_bRed = false;
                sibling->m_pLeft->m_bRed = false;
                RotateRight(parent);
            }
            // Balance is restored; this ends the loop.
            node = m_pRoot;
        }
        // Null when the last entry was removed.
        if (node != nullptr)
            node->m_bRed = false;
    }

    CAtlGrowingNodePool<sizeof(CNode), alignof(CNode)> m_pool;
};
