// Raw storage for the nodes of the lists, maps and trees: nodes are carved from blocks, freed
// nodes go to a free list, and the blocks are released together.
#pragma once

#include "AtlResult.h"
#include "CAtlException.h"
#include "TlSmallBlockAllocator.h"

#include <cstddef>
#include <cstdint>
#include <new>

// The blocks and the free list shared by the pools below.
class CAtlNodeChain {
public:
    CAtlNodeChain() = default;
    CAtlNodeChain(const CAtlNodeChain&) = delete;
    CAtlNodeChain& operator=(const CAtlNodeChain&) = delete;

    // Gives back the room of a node that has already been destroyed.
    void Free(void* node) { m_pFree = new (node) FreeSlot{m_pFree}; }

protected:
    struct Block {
        Block* pNext;
    };
    // The low bits of the newest block's address, which blocks never use, are free for a
    // pool's own note (CAtlGrowingNodePool: the size of the newest block).
    static constexpr std::uintptr_t NoteMask = alignof(Block) - 1;
    struct FreeSlot {
        FreeSlot* pNext;
    };

    static constexpr std::size_t RoundUp(std::size_t size, std::size_t align) { return (size + align - 1) / align * align; }

    // Blocks of pointer alignment come from the small-block allocator, others from the heap.
    static void* AllocateBlock(std::size_t bytes, std::size_t align)
    {
        if (align > alignof(void*))
            return ::operator new(bytes, std::align_val_t(align), std::nothrow);
        try {
            return TlSmallBlockAllocator::Allocate(bytes);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    static void FreeBlock(void* block, std::size_t align)
    {
        if (align > alignof(void*))
            ::operator delete(block, std::align_val_t(align));
        else
            TlSmallBlockAllocator::Free(block);
    }

    void* Take()
    {
        FreeSlot* slot = m_pFree;
        m_pFree = slot->pNext;
        return slot;
    }

    // Takes a block of count slots and chains them so that they are handed out in address order.
    void AddBlock(std::size_t align, std::size_t slotSize, std::size_t count, std::uintptr_t note = 0)
    {
        const std::size_t headerSize = RoundUp(sizeof(Block), align);
        if (count > (static_cast<std::size_t>(-1) - headerSize) / slotSize)
            AtlThrow(AtlResult::OutOfMemory);
        void* memory = AllocateBlock(headerSize + slotSize * count, align);
        if (memory == nullptr)
            AtlThrow(AtlResult::OutOfMemory);
        Block* block = static_cast<Block*>(memory);
        block->pNext = Newest();
        m_pBlocks = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(block) | (note & NoteMask));
        char* first = static_cast<char*>(memory) + headerSize;
        for (std::size_t i = count; i-- > 0;)
            m_pFree = new (first + i * slotSize) FreeSlot{m_pFree};
    }

    // Releases every block; every node taken from them must already be destroyed.
    void ReleaseBlocks(std::size_t align)
    {
        for (Block* block = Newest(); block != nullptr;) {
            Block* next = block->pNext;
            FreeBlock(block, align);
            block = next;
        }
        m_pBlocks = nullptr;
        m_pFree = nullptr;
    }

    Block* Newest() const { return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(m_pBlocks) & ~NoteMask); }
    std::uintptr_t Note() const { return reinterpret_cast<std::uintptr_t>(m_pBlocks) & NoteMask; }

    Block* m_pBlocks = nullptr;
    FreeSlot* m_pFree = nullptr;
};

// Blocks of a fixed number of nodes of a size given at run time.
class CAtlNodePool : public CAtlNodeChain {
public:
    CAtlNodePool(std::size_t nodeSize, std::size_t nodeAlign, std::size_t blockSize)
        : m_align(nodeAlign < alignof(Block) ? alignof(Block) : nodeAlign)
        , m_slotSize(RoundUp(nodeSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : nodeSize, m_align))
        , m_blockSize(blockSize == 0 ? 1 : blockSize)
    {
    }
    ~CAtlNodePool() { FreeAll(); }

    std::size_t GetBlockSize() const { return m_blockSize; }

    // Uninitialised room for one node; a new block is taken when the free list is empty.
    void* Allocate()
    {
        if (m_pFree == nullptr)
            AddBlock(m_align, m_slotSize, m_blockSize);
        return Take();
    }

    void FreeAll() { ReleaseBlocks(m_align); }

private:
    std::size_t m_align;
    std::size_t m_slotSize;
    std::size_t m_blockSize;
};

// The node storage of a container whose node size is known when it is compiled: nothing is
// allocated until the first node, and the blocks grow geometrically (1, 2, 4 ... nodes, up to
// 64), so that small containers waste little and large ones allocate rarely. Two pointers:
// small enough to sit in every node of a document tree.
template <std::size_t NodeSize, std::size_t NodeAlign>
class CAtlGrowingNodePool : public CAtlNodeChain {
public:
    static constexpr std::size_t MaximumBlock = 64;
    static constexpr std::uintptr_t MaximumShift = 6;
    static_assert(std::size_t(1) << MaximumShift == MaximumBlock && MaximumShift <= NoteMask);

    CAtlGrowingNodePool() = default;
    ~CAtlGrowingNodePool() { FreeAll(); }

    void* Allocate()
    {
        if (m_pFree == nullptr) {
            // The note holds log2 of the newest block's node count.
            const std::uintptr_t shift = m_pBlocks == nullptr ? 0 : (Note() < MaximumShift ? Note() + 1 : MaximumShift);
            AddBlock(Align, SlotSize, std::size_t(1) << shift, shift);
        }
        return Take();
    }

    // Releases every block; the next block holds one node again.
    void FreeAll() { ReleaseBlocks(Align); }

private:
    static constexpr std::size_t Align = NodeAlign < alignof(Block) ? alignof(Block) : NodeAlign;
    static constexpr std::size_t SlotSize = RoundUp(NodeSize < sizeof(FreeSlot) ? sizeof(FreeSlot) : NodeSize, Align);
};
