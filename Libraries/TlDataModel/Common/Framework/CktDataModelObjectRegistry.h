// The objects of a document by id: a hash table with chained bins whose nodes (the id and the
// object, 28 bytes) sit in arrays and are linked by 32-bit indices, as are the bins.
//
// It keeps the behaviour of the CAtlMap it replaced exactly, its order of iteration included:
// a key goes to bin Hash(id) % bin count, the table starts with 211 bins, grows after an
// insertion that takes the load above 2.25 to count / 0.75 bins rounded up to a prime, and
// shrinks (never below 17 bins) at the insertion after a removal took the load below 0.25.
// Iteration follows the bins in index order and each bin's chain from its most recently
// linked node. Removals never move the remaining entries.
#pragma once

#include "CktId.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CktDataModelObject;

class CktDataModelObjectRegistry {
public:
    CktDataModelObjectRegistry();
    ~CktDataModelObjectRegistry();
    CktDataModelObjectRegistry(const CktDataModelObjectRegistry&) = delete;
    CktDataModelObjectRegistry& operator=(const CktDataModelObjectRegistry&) = delete;

    size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    unsigned GetHashTableSize() const { return m_binCount; }

    // The object under the id, or null.
    CktDataModelObject* Lookup(const CktId& id) const;
    // Stores the object under the id, replacing the object an entry of the id had.
    void SetAt(const CktId& id, CktDataModelObject* object);
    // False when no entry has the id.
    bool RemoveKey(const CktId& id);

    // Calls visit(id, object) for the entries in the table's order while it returns true.
    template <class Visit>
    void ForEachWhile(Visit visit) const
    {
        for (unsigned bin = 0; bin < m_binCount; ++bin) {
            for (uint32_t link = m_pBins[bin]; link != 0;) {
                const Node& node = NodeAt(link);
                if (!visit(node.id, node.GetObject()))
                    return;
                link = node.next;
            }
        }
    }
    // Calls visit(id, object) for each entry in the table's order. The walk may not add or
    // remove entries.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (unsigned bin = 0; bin < m_binCount; ++bin) {
            for (uint32_t link = m_pBins[bin]; link != 0;) {
                const Node& node = NodeAt(link);
                visit(node.id, node.GetObject());
                link = node.next;
            }
        }
    }

private:
    // The object pointer is kept as bytes so that the node needs no more than 4-byte alignment.
    struct Node {
        CktId id;
        uint32_t next;
        unsigned char object[sizeof(CktDataModelObject*)];

        CktDataModelObject* GetObject() const
        {
            CktDataModelObject* value;
            std::memcpy(&value, object, sizeof value);
            return value;
        }
        void SetObject(CktDataModelObject* value) { std::memcpy(object, &value, sizeof value); }
    };

    // Nodes are numbered from 1 (0 ends a chain). The first chunks double from 64 nodes up to
    // ChunkNodes; the rest hold ChunkNodes each.
    static constexpr uint32_t FirstChunkNodes = 64;
    static constexpr uint32_t ChunkNodes = 4096;
    static void Locate(uint32_t index, uint32_t& chunk, uint32_t& offset);
    static uint32_t ChunkCapacity(uint32_t chunk);
    Node& NodeAt(uint32_t link) const
    {
        uint32_t chunk;
        uint32_t offset;
        Locate(link - 1, chunk, offset);
        return m_chunks[chunk][offset];
    }

    uint32_t Find(const CktId& id, uint32_t*& link) const;
    uint32_t NewNode();
    void FreeNode(uint32_t link);
    void ReleaseNodes();
    unsigned AutomaticSize() const;
    bool AboveHighThreshold() const;
    bool BelowLowThreshold() const;
    // Relinks every node into a table of the given bins; false (the table kept) without memory.
    bool Resize(unsigned binCount);

    uint32_t* m_pBins = nullptr;
    unsigned m_binCount;
    size_t m_count = 0;
    bool m_shrinkPending = false;
    std::vector<Node*> m_chunks;
    uint32_t m_used = 0;
    uint32_t m_free = 0;
};
