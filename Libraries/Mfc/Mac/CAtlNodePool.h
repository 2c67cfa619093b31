// Raw storage for the nodes of the lists, maps and trees: nodes are carved from blocks of a
// fixed number of nodes, freed nodes go to a free list, and the blocks are released together.
#pragma once

#include "AtlResult.h"
#include "CAtlException.h"

#include <cstddef>
#include <new>

class CAtlNodePool {
public:
    CAtlNodePool(std::size_t nodeSize, std::size_t nodeAlign, std::size_t blockSize)
        : m_align(nodeAlign < alignof(FreeSlot) ? alignof(FreeSlot) : nodeAlign)
        , m_slotSize(RoundUp(nodeSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : nodeSize, m_align))
        , m_headerSize(RoundUp(sizeof(Block), m_align))
        , m_blockSize(blockSize == 0 ? 1 : blockSize)
    {
    }
    ~CAtlNodePool() { FreeAll(); }

    CAtlNodePool(const CAtlNodePool&) = delete;
    CAtlNodePool& operator=(const CAtlNodePool&) = delete;

    std::size_t GetBlockSize() const { return m_blockSize; }

    // Uninitialised room for one node; a new block is taken when the free list is empty.
    void* Allocate()
    {
        if (m_pFree == nullptr)
            AddBlock();
        FreeSlot* slot = m_pFree;
        m_pFree = slot->pNext;
        return slot;
    }

    // Gives back the room of a node that has already been destroyed.
    void Free(void* node)
    {
        m_pFree = new (node) FreeSlot{m_pFree};
    }

    // Releases every block; every node taken from them must already be destroyed.
    void FreeAll()
    {
        while (m_pBlocks != nullptr) {
            Block* next = m_pBlocks->pNext;
            ::operator delete(static_cast<void*>(m_pBlocks), std::align_val_t(m_align));
            m_pBlocks = next;
        }
        m_pFree = nullptr;
    }

private:
    struct Block {
        Block* pNext;
    };
    struct FreeSlot {
        FreeSlot* pNext;
    };

    static std::size_t RoundUp(std::size_t size, std::size_t align) { return (size + align - 1) / align * align; }

    void AddBlock()
    {
        if (m_blockSize > (static_cast<std::size_t>(-1) - m_headerSize) / m_slotSize)
            AtlThrow(AtlResult::OutOfMemory);
        void* memory = ::operator new(m_headerSize + m_slotSize * m_blockSize, std::align_val_t(m_align), std::nothrow);
        if (memory == nullptr)
            AtlThrow(AtlResult::OutOfMemory);
        Block* block = static_cast<Block*>(memory);
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        // Chain the slots so that they are handed out in address order.
        char* first = static_cast<char*>(memory) + m_headerSize;
        for (std::size_t i = m_blockSize; i-- > 0;) {
            m_pFree = new (first + i * m_slotSize) FreeSlot{m_pFree};
        }
    }

    std::size_t m_align;
    std::size_t m_slotSize;
    std::size_t m_headerSize;
    std::size_t m_blockSize;
    Block* m_pBlocks = nullptr;
    FreeSlot* m_pFree = nullptr;
};
