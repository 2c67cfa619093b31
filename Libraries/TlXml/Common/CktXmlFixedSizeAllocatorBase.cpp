/*
 * Hands out and takes back cells by their global index: block number times 4096 plus the position
 * in the block. Allocate turns a free index from the bitmaps into an address, and Free turns an
 * address back into its index through the range table. When no cell is free, ExtendHeap adds a
 * block and enters it in the block list, the range table and both bitmaps. These must stay in
 * step: a summary bit is set exactly when its word of m_free is not zero.
 */
#include "CktXmlFixedSizeAllocatorBase.h"

#include "CktXmlLifetimeManager.h"

#include <bit>
#include <new>
#include <unordered_map>
#include <utility>

// Blocks by address / block bytes: every block meets at most two such ranges, and every range
// at most two blocks.
struct CktXmlFixedSizeAllocatorBase::CktState::CktRanges {
    // Each pair holds indexes into m_blocks, with -1 for an unused slot. The indexes stay valid
    // because blocks are only appended until Uninitialize clears them all together.
    std::unordered_map<uintptr_t, std::pair<ptrdiff_t, ptrdiff_t>> blocks;
};

CktXmlFixedSizeAllocatorBase::CktState::CktState(size_t cellSize, CktAllocateBlock allocateBlock, CktFreeBlock freeBlock)
    : m_pRanges(std::make_unique<CktRanges>()), m_cellSize(cellSize), m_allocateBlock(allocateBlock), m_freeBlock(freeBlock)
{
    CktXmlLifetimeManager::RegisterTailLifetime(this);
}

CktXmlFixedSizeAllocatorBase::CktState::~CktState()
{
    CktXmlLifetimeManager::UnregisterLifetime(this);
}

void CktXmlFixedSizeAllocatorBase::CktState::Uninitialize()
{
    // Cells still in use go with their blocks, and no destructor is run for them here. Clearing
    // the rest leaves an empty state, so a later Allocate starts again with block 0.
    for (unsigned char* block : m_blocks)
        m_freeBlock(block);
    m_blocks.clear();
    m_free.clear();
    m_summary.clear();
    m_pRanges->blocks.clear();
    m_cursor = 0;
}

size_t CktXmlFixedSizeAllocatorBase::CktState::FindFree(size_t index) const
{
    const size_t count = GetCellCount();
    // Also covers the state without blocks, where the count is 0 and m_free has no word to read.
    if (index >= count)
        return count;
    size_t word = index / 64;
    // Masks off the cells before index: for index 70 this is word 1 with bits 0 to 5 cleared.
    uint64_t bits = m_free[word] & (~uint64_t(0) << (index % 64));
    if (bits != 0)
        return word * 64 + static_cast<size_t>(std::countr_zero(bits));
    // The next word with a free cell, from the summary.
    ++word;
    size_t summaryWord = word / 64;
    // The step to the next word can leave the bitmap: with one block, word 63 is followed by word
    // 64, whose summary word 1 does not exist.
    if (summaryWord >= m_summary.size())
        return count;
    uint64_t summary = m_summary[summaryWord] & (~uint64_t(0) << (word % 64));
    while (summary == 0) {
        if (++summaryWord >= m_summary.size())
            return count;
        summary = m_summary[summaryWord];
    }
    word = summaryWord * 64 + static_cast<size_t>(std::countr_zero(summary));
    // Needs no test for zero, because a set summary bit promises a free cell in the word.
    return word * 64 + static_cast<size_t>(std::countr_zero(m_free[word]));
}

void CktXmlFixedSizeAllocatorBase::CktState::MarkUsed(size_t index)
{
    const size_t word = index / 64;
    m_free[word] &= ~(uint64_t(1) << (index % 64));
    // The summary bit goes only with the last free cell of the word; clearing it earlier would
    // hide the remaining ones from FindFree.
    if (m_free[word] == 0)
        m_summary[word / 64] &= ~(uint64_t(1) << (word % 64));
}

void CktXmlFixedSizeAllocatorBase::CktState::MarkFree(size_t index)
{
    const size_t word = index / 64;
    m_free[word] |= uint64_t(1) << (index % 64);
    m_summary[word / 64] |= uint64_t(1) << (word % 64);
}

ptrdiff_t CktXmlFixedSizeAllocatorBase::CktState::FindBlock(const unsigned char* address) const
{
    const size_t blockBytes = m_cellSize * HeapBlockSize;
    // A block need not start at a multiple of its size, so the table only narrows the search to
    // two candidates and the exact bounds decide. With 32-byte cells a block has 131072 bytes; one
    // starting at 200000 ends at 331071 and is entered under ranges 1 and 2.
    const auto found = m_pRanges->blocks.find(reinterpret_cast<uintptr_t>(address) / blockBytes);
    if (found == m_pRanges->blocks.end())
        return -1;
    for (ptrdiff_t block : {found->second.first, found->second.second}) {
        if (block >= 0 && address >= m_blocks[block] && address < m_blocks[block] + blockBytes)
            return block;
    }
    return -1;
}

void* CktXmlFixedSizeAllocatorBase::Allocate(CktState& state)
{
    // Next fit: the first free cell from the cursor on, wrapping round to the first cell.
    size_t index = state.FindFree(state.m_cursor);
    if (index >= state.GetCellCount())
        index = state.FindFree(0);
    if (index >= state.GetCellCount())
        return ExtendHeap(state);
    state.MarkUsed(index);
    // The cursor stays on the cell just taken; the next search passes over it unless it has been
    // freed by then.
    state.m_cursor = index;
    return state.m_blocks[index / HeapBlockSize] + (index % HeapBlockSize) * state.m_cellSize;
}

void* CktXmlFixedSizeAllocatorBase::ExtendHeap(CktState& state)
{
    const size_t blockBytes = state.m_cellSize * HeapBlockSize;
    unsigned char* block = static_cast<unsigned char*>(state.m_allocateBlock(blockBytes));
    // Tested before the state is changed, so a failed block allocation leaves it as it was.
    if (block == nullptr)
        throw std::bad_alloc();
    const ptrdiff_t number = static_cast<ptrdiff_t>(state.m_blocks.size());
    state.m_blocks.push_back(block);
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    for (uintptr_t range : {start / blockBytes, (start + blockBytes - 1) / blockBytes}) {
        auto entry = state.m_pRanges->blocks.try_emplace(range, -1, -1).first;
        // A block aligned to its own size gives the same range twice; without this test it would
        // fill both slots and leave none for a neighbour.
        if (entry->second.first == number || entry->second.second == number)
            continue;
        (entry->second.first < 0 ? entry->second.first : entry->second.second) = number;
    }
    const size_t first = static_cast<size_t>(number) * HeapBlockSize;
    // A block adds 64 words with every cell free. The first cell is then marked used, since its
    // address, the start of the block, is what the caller gets.
    state.m_free.resize(state.m_free.size() + HeapBlockSize / 64, ~uint64_t(0));
    state.m_summary.resize((state.m_free.size() + 63) / 64, 0);
    for (size_t word = first / 64; word < state.m_free.size(); ++word)
        state.m_summary[word / 64] |= uint64_t(1) << (word % 64);
    state.MarkUsed(first);
    state.m_cursor = first + 1;
    return block;
}

void CktXmlFixedSizeAllocatorBase::Free(CktState& state, void* memory)
{
    const unsigned char* address = static_cast<const unsigned char*>(memory);
    const ptrdiff_t block = state.FindBlock(address);
    // An address outside every block, null included, is ignored.
    if (block < 0)
        return;
    const size_t index = static_cast<size_t>(block) * HeapBlockSize
                         + static_cast<size_t>(address - state.m_blocks[block]) / state.m_cellSize;
    state.MarkFree(index);
}
