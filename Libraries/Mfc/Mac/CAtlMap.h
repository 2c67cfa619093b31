// A hash map with chained bins.
//
// A key goes to bin KTraits::Hash(key) % GetHashTableSize(). The bin table is allocated on the
// first insertion. After an insertion that takes the load (entries per bin) above the high
// threshold, the table is rebuilt with count / optimal load bins, rounded up to the next prime
// and never fewer than the bin count given to the constructor. A removal that takes the load
// below the low threshold marks the table for the same resizing, which happens at the next
// insertion: removals never move the remaining entries, so removing (RemoveAtPos, RemoveKey)
// while walking the map visits every remaining entry exactly once.
//
// Iteration follows the bins in index order and each bin's chain from its most recently linked
// node; the order is fixed for a given sequence of operations. A position is the entry itself
// and stays valid until that entry is removed.
#pragma once

#include "AtlResult.h"
#include "CAtlHashTableSize.h"
#include "CAtlException.h"
#include "CAtlNodePool.h"
#include "CElementTraits.h"
#include "Position.h"

#include <cstddef>
#include <cstdint>
#include <new>

template <typename K, typename V, class KTraits = CElementTraits<K>, class VTraits = CElementTraits<V>>
class CAtlMap {
public:
    class CPair : public __POSITION {
    protected:
        explicit CPair(const K& key) : m_key(key), m_value() {}
        CPair(const K& key, const V& value) : m_key(key), m_value(value) {}

    public:
        const K m_key;
        V m_value;
    };

private:
    class CNode : public CPair {
    public:
        CNode(const K& key, uint32_t hash) : CPair(key), m_nHash(hash) {}
        CNode(const K& key, const V& value, uint32_t hash) : CPair(key, value), m_nHash(hash) {}

        CNode* m_pNext = nullptr;
        const uint32_t m_nHash;
    };

public:
    explicit CAtlMap(unsigned nBins = 17, float fOptimalLoad = 0.75f, float fLoThreshold = 0.25f,
                     float fHiThreshold = 2.25f, unsigned nBlockSize = 10)
        : m_nBins(nBins)
        , m_nMinBins(nBins)
        , m_pool(sizeof(CNode), alignof(CNode), nBlockSize)
    {
        if (nBins == 0)
            AtlThrow(AtlResult::InvalidArgument);
        SetOptimalLoad(fOptimalLoad, fLoThreshold, fHiThreshold, false);
    }
    ~CAtlMap() { RemoveAll(); }

    CAtlMap(const CAtlMap&) = delete;
    CAtlMap& operator=(const CAtlMap&) = delete;

    size_t GetCount() const { return m_nElements; }
    bool IsEmpty() const { return m_nElements == 0; }

    bool Lookup(const K& key, V& value) const
    {
        const CNode* node = Find(key);
        if (node == nullptr)
            return false;
        value = node->m_value;
        return true;
    }
    const CPair* Lookup(const K& key) const { return Find(key); }
    CPair* Lookup(const K& key) { return Find(key); }

    // The value of a key, inserted value-initialised when the key is new.
    V& operator[](const K& key)
    {
        const uint32_t hash = KTraits::Hash(key);
        if (CNode* node = Find(key, hash))
            return node->m_value;
        return Insert(hash, key)->m_value;
    }

    // Sets the value of a key, replacing the value it had.
    POSITION SetAt(const K& key, const V& value)
    {
        const uint32_t hash = KTraits::Hash(key);
        if (CNode* node = Find(key, hash)) {
            node->m_value = value;
            return node;
        }
        return Insert(hash, key, value);
    }

    bool RemoveKey(const K& key)
    {
        if (m_ppBins == nullptr)
            return false;
        const uint32_t hash = KTraits::Hash(key);
        CNode** link = &m_ppBins[hash % m_nBins];
        for (CNode* node = *link; node != nullptr; link = &node->m_pNext, node = *link) {
            if (node->m_nHash == hash && KTraits::CompareElements(node->m_key, key)) {
                *link = node->m_pNext;
                FreeNode(node);
                return true;
            }
        }
        return false;
    }

    void RemoveAtPos(POSITION pos)
    {
        CNode* node = NodeAt(pos);
        CNode** link = &m_ppBins[node->m_nHash % m_nBins];
        while (*link != node) {
            if (*link == nullptr)
                AtlThrow(AtlResult::InvalidArgument);
            link = &(*link)->m_pNext;
        }
        *link = node->m_pNext;
        FreeNode(node);
    }

    // Removes every entry and releases the table; the bin count stays.
    void RemoveAll()
    {
        if (m_ppBins != nullptr) {
            for (unsigned bin = 0; bin < m_nBins; ++bin) {
                CNode* node = m_ppBins[bin];
                while (node != nullptr) {
                    CNode* next = node->m_pNext;
                    node->~CNode();
                    node = next;
                }
            }
            delete[] m_ppBins;
            m_ppBins = nullptr;
        }
        m_pool.FreeAll();
        m_nElements = 0;
        m_bShrinkPending = false;
    }

    POSITION GetStartPosition() const
    {
        if (m_nElements == 0)
            return nullptr;
        return FirstNodeFrom(0);
    }

    void GetNextAssoc(POSITION& pos, K& key, V& value) const
    {
        const CNode* node = NodeAt(pos);
        key = node->m_key;
        value = node->m_value;
        pos = NextNode(node);
    }
    const CPair* GetNext(POSITION& pos) const
    {
        const CNode* node = NodeAt(pos);
        pos = NextNode(node);
        return node;
    }
    CPair* GetNext(POSITION& pos)
    {
        CNode* node = NodeAt(pos);
        pos = NextNode(node);
        return node;
    }
    const K& GetNextKey(POSITION& pos) const { return GetNext(pos)->m_key; }
    const V& GetNextValue(POSITION& pos) const { return GetNext(pos)->m_value; }
    V& GetNextValue(POSITION& pos) { return GetNext(pos)->m_value; }

    void GetAt(POSITION pos, K& key, V& value) const
    {
        const CNode* node = NodeAt(pos);
        key = node->m_key;
        value = node->m_value;
    }
    const CPair* GetAt(POSITION pos) const { return NodeAt(pos); }
    CPair* GetAt(POSITION pos) { return NodeAt(pos); }
    const K& GetKeyAt(POSITION pos) const { return NodeAt(pos)->m_key; }
    const V& GetValueAt(POSITION pos) const { return NodeAt(pos)->m_value; }
    V& GetValueAt(POSITION pos) { return NodeAt(pos)->m_value; }
    void SetValueAt(POSITION pos, const V& value) { NodeAt(pos)->m_value = value; }

    // Sets the bin count; an empty map allocates the table now or at its first insertion, a
    // filled one is rehashed.
    void InitHashTable(unsigned nBins, bool bAllocNow = true)
    {
        if (nBins == 0)
            AtlThrow(AtlResult::InvalidArgument);
        if (m_nElements != 0) {
            Rehash(nBins);
            return;
        }
        delete[] m_ppBins;
        m_ppBins = nullptr;
        m_nBins = nBins;
        m_bShrinkPending = false;
        if (bAllocNow)
            m_ppBins = AllocateBins(nBins, true);
    }

    unsigned GetHashTableSize() const { return m_nBins; }

    // Moves every entry into a table of nBins bins; 0 picks the size that the automatic
    // resizing would.
    void Rehash(unsigned nBins = 0)
    {
        if (!Resize(nBins == 0 ? AutomaticSize() : nBins, true))
            AtlThrow(AtlResult::OutOfMemory);
    }

    // Nested: the automatic resizing stays off until every DisableAutoRehash is matched.
    void DisableAutoRehash() { ++m_nLockCount; }
    void EnableAutoRehash()
    {
        if (m_nLockCount > 0)
            --m_nLockCount;
    }

    void SetOptimalLoad(float fOptimalLoad, float fLoThreshold, float fHiThreshold, bool bRehashNow = false)
    {
        if (!(fOptimalLoad > 0.0f))
            AtlThrow(AtlResult::InvalidArgument);
        m_fOptimalLoad = fOptimalLoad;
        m_fLoThreshold = fLoThreshold;
        m_fHiThreshold = fHiThreshold;
        if (bRehashNow && m_ppBins != nullptr && (AboveHighThreshold() || BelowLowThreshold()))
            Rehash(AutomaticSize());
    }

private:
    static CNode* NodeAt(POSITION pos)
    {
        if (pos == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        return static_cast<CNode*>(pos);
    }

    CNode* Find(const K& key) const { return m_ppBins == nullptr ? nullptr : Find(key, KTraits::Hash(key)); }
    CNode* Find(const K& key, uint32_t hash) const
    {
        if (m_ppBins == nullptr)
            return nullptr;
        for (CNode* node = m_ppBins[hash % m_nBins]; node != nullptr; node = node->m_pNext) {
            if (node->m_nHash == hash && KTraits::CompareElements(node->m_key, key))
                return node;
        }
        return nullptr;
    }

    CNode* FirstNodeFrom(unsigned bin) const
    {
        for (; bin < m_nBins; ++bin) {
            if (m_ppBins[bin] != nullptr)
                return m_ppBins[bin];
        }
        return nullptr;
    }
    CNode* NextNode(const CNode* node) const
    {
        if (node->m_pNext != nullptr)
            return node->m_pNext;
        return FirstNodeFrom(node->m_nHash % m_nBins + 1);
    }

    template <typename... Value>
    CNode* Insert(uint32_t hash, const K& key, const Value&... value)
    {
        if (m_ppBins == nullptr) {
            m_ppBins = AllocateBins(m_nBins, true);
        } else if (m_bShrinkPending) {
            m_bShrinkPending = false;
            if (m_nLockCount == 0 && BelowLowThreshold()) {
                const unsigned size = AutomaticSize();
                if (size < m_nBins)
                    Resize(size, false);
            }
        }
        void* slot = m_pool.Allocate();
        CNode* node;
        try {
            node = new (slot) CNode(key, value..., hash);
        } catch (...) {
            m_pool.Free(slot);
            if (m_nElements == 0)
                m_pool.FreeAll();
            throw;
        }
        CNode*& head = m_ppBins[hash % m_nBins];
        node->m_pNext = head;
        head = node;
        ++m_nElements;
        // Without memory for a larger table the map keeps the one it has.
        if (m_nLockCount == 0 && AboveHighThreshold()) {
            const unsigned size = AutomaticSize();
            if (size > m_nBins)
                Resize(size, false);
        }
        return node;
    }

    void FreeNode(CNode* node)
    {
        node->~CNode();
        m_pool.Free(node);
        --m_nElements;
        if (m_nElements == 0)
            m_pool.FreeAll();
        if (m_nLockCount == 0 && BelowLowThreshold())
            m_bShrinkPending = true;
    }

    bool AboveHighThreshold() const
    {
        return static_cast<double>(m_nElements) > static_cast<double>(m_fHiThreshold) * m_nBins;
    }
    bool BelowLowThreshold() const
    {
        return static_cast<double>(m_nElements) < static_cast<double>(m_fLoThreshold) * m_nBins;
    }

    // count / optimal load, at least the constructor's bin count, rounded up to a prime.
    unsigned AutomaticSize() const { return AtlHashTableSize::Automatic(m_nElements, m_fOptimalLoad, m_nMinBins); }

    static CNode** AllocateBins(unsigned nBins, bool throwOnFailure)
    {
        CNode** bins = new (std::nothrow) CNode*[nBins]();
        if (bins == nullptr && throwOnFailure)
            AtlThrow(AtlResult::OutOfMemory);
        return bins;
    }

    // Relinks every node into a table of nBins bins; false when the table cannot be allocated.
    bool Resize(unsigned nBins, bool throwOnFailure)
    {
        m_bShrinkPending = false;
        if (m_ppBins == nullptr) {
            m_nBins = nBins;
            return true;
        }
        if (nBins == m_nBins)
            return true;
        CNode** bins = AllocateBins(nBins, throwOnFailure);
        if (bins == nullptr)
            return false;
        for (unsigned bin = 0; bin < m_nBins; ++bin) {
            CNode* node = m_ppBins[bin];
            while (node != nullptr) {
                CNode* next = node->m_pNext;
                CNode*& head = bins[node->m_nHash % nBins];
                node->m_pNext = head;
                head = node;
                node = next;
            }
        }
        delete[] m_ppBins;
        m_ppBins = bins;
        m_nBins = nBins;
        return true;
    }

    CNode** m_ppBins = nullptr;
    size_t m_nElements = 0;
    unsigned m_nBins;
    unsigned m_nMinBins;
    float m_fOptimalLoad = 0.75f;
    float m_fLoThreshold = 0.25f;
    float m_fHiThreshold = 2.25f;
    unsigned m_nLockCount = 0;
    bool m_bShrinkPending = false;
    CAtlNodePool m_pool;
};
