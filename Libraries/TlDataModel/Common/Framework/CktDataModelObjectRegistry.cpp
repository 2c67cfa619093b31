/*
 * Maps ids to objects with an array of bins, each holding the number of the first node of a chain.
 * Lookups, insertions and removals start with Find, which also gives back the link where the
 * search ended. Nodes come from the free list first and then from chunks that stay where they are
 * as the table grows, so a reference to a node survives later insertions. SetAt alone changes the
 * bin count, shrinking before it links a new node or growing after.
 */
#include "CktDataModelObjectRegistry.h"

#include "CAtlHashTableSize.h"

#include <bit>
#include <new>

namespace {
// Every object of a map registers, so the table starts large; it never shrinks below the
// smaller count.
constexpr unsigned RegistryInitialBins = 211;
constexpr unsigned RegistryMinimumBins = 17;
constexpr float RegistryOptimalLoad = 0.75f;
constexpr double RegistryLowLoad = 0.25;
constexpr double RegistryHighLoad = 2.25;

uint32_t* RegistryNewBins(unsigned count)
{
    // The parentheses set each bin to 0, the mark of an empty chain. Null comes back instead of an
    // exception, so Resize can keep the old table.
    return new (std::nothrow) uint32_t[count]();
}
}  // namespace

CktDataModelObjectRegistry::CktDataModelObjectRegistry() : m_binCount(RegistryInitialBins)
{
    m_pBins = new uint32_t[m_binCount]();
}

CktDataModelObjectRegistry::~CktDataModelObjectRegistry()
{
    ReleaseNodes();
    delete[] m_pBins;
}

void CktDataModelObjectRegistry::Locate(uint32_t index, uint32_t& chunk, uint32_t& offset)
{
    if (index < FirstChunkNodes) {
        chunk = 0;
        offset = index;
    } else if (index < ChunkNodes) {
        // Chunk c >= 1 holds the indices from FirstChunkNodes << (c - 1) on.
        const int width = std::bit_width(index);
        // Index 200 is 8 bits wide and 64 is 7, so the chunk is 8 - 7 + 1 = 2 and the offset is
        // 200 - 128 = 72.
        chunk = static_cast<uint32_t>(width) - static_cast<uint32_t>(std::bit_width(FirstChunkNodes)) + 1;
        offset = index - (1u << (width - 1));
    } else {
        // Chunks 0 to 6 hold the first 4096 indices, so doubling is 13 - 7 + 1 = 7; index 5000
        // lands in chunk 7 at offset 904.
        const uint32_t doubling = static_cast<uint32_t>(std::bit_width(ChunkNodes) - std::bit_width(FirstChunkNodes)) + 1;
        chunk = doubling + (index - ChunkNodes) / ChunkNodes;
        offset = (index - ChunkNodes) % ChunkNodes;
    }
}

uint32_t CktDataModelObjectRegistry::ChunkCapacity(uint32_t chunk)
{
    if (chunk == 0)
        return FirstChunkNodes;
    const uint32_t doubling = static_cast<uint32_t>(std::bit_width(ChunkNodes) - std::bit_width(FirstChunkNodes)) + 1;
    return chunk < doubling ? FirstChunkNodes << (chunk - 1) : ChunkNodes;
}

uint32_t CktDataModelObjectRegistry::Find(const CktId& id, uint32_t*& link) const
{
    // On a hit, link is the bin or the next field that holds the node's number, so RemoveKey can
    // unlink the node without a second walk.
    link = &m_pBins[id.Hash() % m_binCount];
    while (*link != 0) {
        Node& node = NodeAt(*link);
        if (node.id == id)
            return *link;
        link = &node.next;
    }
    return 0;
}

CktDataModelObject* CktDataModelObjectRegistry::Lookup(const CktId& id) const
{
    uint32_t* link;
    const uint32_t found = Find(id, link);
    return found != 0 ? NodeAt(found).GetObject() : nullptr;
}

void CktDataModelObjectRegistry::SetAt(const CktId& id, CktDataModelObject* object)
{
    uint32_t* link;
    if (const uint32_t found = Find(id, link); found != 0) {
        NodeAt(found).SetObject(object);
        return;
    }
    if (m_shrinkPending) {
        m_shrinkPending = false;
        if (BelowLowThreshold()) {
            const unsigned size = AutomaticSize();
            if (size < m_binCount)
                Resize(size);
        }
    }
    const uint32_t added = NewNode();
    Node& node = NodeAt(added);
    node.id = id;
    node.SetObject(object);
    // The bin is worked out afresh because a shrink above may have replaced the array that link
    // points into.
    uint32_t& head = m_pBins[id.Hash() % m_binCount];
    node.next = head;
    head = added;
    ++m_count;
    // Without memory for a larger table the registry keeps the one it has.
    if (AboveHighThreshold()) {
        const unsigned size = AutomaticSize();
        if (size > m_binCount)
            Resize(size);
    }
}

bool CktDataModelObjectRegistry::RemoveKey(const CktId& id)
{
    uint32_t* link;
    const uint32_t found = Find(id, link);
    if (found == 0)
        return false;
    *link = NodeAt(found).next;
    FreeNode(found);
    --m_count;
    // Every bin is 0 by now, so the chunks can go and the numbering can restart without leaving a
    // stale link.
    if (m_count == 0)
        ReleaseNodes();
    if (BelowLowThreshold())
        m_shrinkPending = true;
    return true;
}

uint32_t CktDataModelObjectRegistry::NewNode()
{
    if (m_free != 0) {
        const uint32_t link = m_free;
        m_free = NodeAt(link).next;
        return link;
    }
    uint32_t chunk;
    uint32_t offset;
    Locate(m_used, chunk, offset);
    if (chunk == m_chunks.size()) {
        // Room for the pointer is made before the chunk, so push_back cannot throw and lose the
        // new array.
        m_chunks.reserve(m_chunks.size() + 1);
        m_chunks.push_back(new Node[ChunkCapacity(chunk)]);
    }
    return ++m_used;
}

void CktDataModelObjectRegistry::FreeNode(uint32_t link)
{
    NodeAt(link).next = m_free;
    m_free = link;
}

void CktDataModelObjectRegistry::ReleaseNodes()
{
    for (Node* chunk : m_chunks)
        delete[] chunk;
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_used = 0;
    m_free = 0;
}

bool CktDataModelObjectRegistry::AboveHighThreshold() const
{
    // With 211 bins the limit is 474.75, so the 475th entry makes SetAt ask for a larger table.
    return static_cast<double>(m_count) > RegistryHighLoad * m_binCount;
}

bool CktDataModelObjectRegistry::BelowLowThreshold() const
{
    return static_cast<double>(m_count) < RegistryLowLoad * m_binCount;
}

unsigned CktDataModelObjectRegistry::AutomaticSize() const
{
    return AtlHashTableSize::Automatic(m_count, RegistryOptimalLoad, RegistryMinimumBins);
}

bool CktDataModelObjectRegistry::Resize(unsigned binCount)
{
    m_shrinkPending = false;
    if (binCount == m_binCount)
        return true;
    uint32_t* bins = RegistryNewBins(binCount);
    if (bins == nullptr)
        return false;
    for (unsigned bin = 0; bin < m_binCount; ++bin) {
        uint32_t link = m_pBins[bin];
        while (link != 0) {
            Node& node = NodeAt(link);
            // The old successor is read first, since linking the node into its new chain
            // overwrites next.
            const uint32_t next = node.next;
            uint32_t& head = bins[node.id.Hash() % binCount];
            node.next = head;
            head = link;
            link = next;
        }
    }
    delete[] m_pBins;
    m_pBins = bins;
    m_binCount = binCount;
    return true;
}
