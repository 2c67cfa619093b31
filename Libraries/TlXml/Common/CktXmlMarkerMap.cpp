/*
 * Keeps the pairs sorted by name in a single block, found by binary search and replaced by a
 * larger block when full. The markers are only pointed to, never deleted here, and an insertion
 * may move the pairs, so pointers from Lookup or GetAt do not outlast it.
 */
#include "CktXmlMarkerMap.h"

#include "CktXmlMarker.h"
#include "TlSmallBlockAllocator.h"

#include <algorithm>
#include <new>
#include <type_traits>

// Pairs live in raw memory and are copied bytewise.
static_assert(std::is_trivially_copyable_v<CktXmlMarkerMap::CPair>);

// Finds the first pair not ordered before the key, or the count if there is none; the block must
// exist. With three pairs and a key between the last two, low goes from 0 to 2, then high drops to
// 2.
size_t CktXmlMarkerMap::LowerBound(const CktXmlName& key) const
{
    const CPair* pairs = m_pBlock->Pairs();
    size_t low = 0;
    size_t high = m_pBlock->m_count;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (CktXmlNameElementTraits::CompareElementsOrdered(pairs[middle].m_key, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

const CktXmlMarkerMap::CPair* CktXmlMarkerMap::Lookup(const CktXmlName& key) const
{
    if (m_pBlock == nullptr)
        return nullptr;
    const size_t index = LowerBound(key);
    const CPair* pair = m_pBlock->Pairs() + index;
    // The index is tested first because it may lie one past the last pair.
    return index < m_pBlock->m_count && pair->m_key == key ? pair : nullptr;
}

void CktXmlMarkerMap::Reserve(size_t count)
{
    const size_t held = GetCount();
    if (m_pBlock != nullptr && count <= m_pBlock->m_capacity)
        return;
    auto* block = static_cast<CktBlock*>(TlSmallBlockAllocator::Allocate(sizeof(CktBlock) + count * sizeof(CPair)));
    block->m_count = static_cast<uint32_t>(held);
    block->m_capacity = static_cast<uint32_t>(count);
    if (m_pBlock != nullptr)
        std::copy(m_pBlock->Pairs(), m_pBlock->Pairs() + held, block->Pairs());
    TlSmallBlockAllocator::Free(m_pBlock);
    m_pBlock = block;
}

void CktXmlMarkerMap::Insert(const CktXmlName& key, CktXmlMarker* value)
{
    const size_t index = m_pBlock != nullptr ? LowerBound(key) : 0;
    const size_t count = GetCount();
    if (index < count && m_pBlock->Pairs()[index].m_key == key) {
        m_pBlock->Pairs()[index].m_value = value;
        return;
    }
    // Capacity goes 4, 8, 16 unless Reserve was called with a larger count.
    if (m_pBlock == nullptr || count == m_pBlock->m_capacity)
        Reserve(count < 4 ? 4 : count * 2);
    CPair* pairs = m_pBlock->Pairs();
    // Copying from the back keeps the overlapping pairs intact.
    std::copy_backward(pairs + index, pairs + count, pairs + count + 1);
    pairs[index] = CPair{key, value};
    ++m_pBlock->m_count;
}

void CktXmlMarkerMap::RemoveAll()
{
    TlSmallBlockAllocator::Free(m_pBlock);
    m_pBlock = nullptr;
}

CktXmlContext* CktXmlMarkerMap::GetContext() const
{
    return GetCount() != 0 ? GetAt(0).m_value->GetContext() : nullptr;
}
