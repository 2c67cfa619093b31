// Fixed-size cells carved from blocks of 4096 cells: next-fit allocation from a cursor, and
// blocks released only when the state is uninitialised at service shut-down. The free cells
// are kept in a bitmap with a summary level per 64 words, so that the next free cell from the
// cursor is found in a few word steps, and a cell's block is found through a table of the
// blocks by address range: allocation and release take constant time however many cells exist.
#pragma once

#include "CktXmlLifetime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CktXmlFixedSizeAllocatorBase {
public:
    static constexpr uint32_t HeapBlockSize = 4096;  // cells per block

    using CktAllocateBlock = void* (*)(size_t bytes);
    using CktFreeBlock = void (*)(void* block);

    class CktState : public CktXmlLifetime {
    public:
        CktState(size_t cellSize, CktAllocateBlock allocateBlock, CktFreeBlock freeBlock);
        ~CktState() override;
        CktState(const CktState&) = delete;
        CktState& operator=(const CktState&) = delete;

        // Releases every block.
        void Uninitialize() override;

        size_t GetCellCount() const { return m_blocks.size() * HeapBlockSize; }
        size_t GetBlockCount() const { return m_blocks.size(); }
        size_t GetCursor() const { return m_cursor; }
        size_t GetCellSize() const { return m_cellSize; }

    private:
        friend class CktXmlFixedSizeAllocatorBase;

        // The first free cell at or after index; the cell count when there is none.
        size_t FindFree(size_t index) const;
        void MarkUsed(size_t index);
        void MarkFree(size_t index);
        // The number of the block that holds the address; -1 when none does.
        ptrdiff_t FindBlock(const unsigned char* address) const;

        std::vector<unsigned char*> m_blocks;
        std::vector<uint64_t> m_free;     // bit per cell: free
        std::vector<uint64_t> m_summary;  // bit per word of m_free: it has a free cell
        // The blocks by address range.
        struct CktRanges;
        std::unique_ptr<CktRanges> m_pRanges;
        size_t m_cellSize;
        CktAllocateBlock m_allocateBlock;
        CktFreeBlock m_freeBlock;
        size_t m_cursor = 0;
    };

    static void* Allocate(CktState& state);
    static void Free(CktState& state, void* memory);
    static void* ExtendHeap(CktState& state);
};
