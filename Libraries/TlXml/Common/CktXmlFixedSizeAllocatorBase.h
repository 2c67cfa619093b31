// Fixed-size cells carved from blocks of 4096 cells: next-fit allocation from a cursor, and
// blocks released only when the state is uninitialised at service shut-down.
#pragma once

#include "CAtlArray.h"
#include "CktXmlLifetime.h"

#include <cstddef>
#include <cstdint>

class CktXmlFixedSizeAllocatorBase {
public:
    static constexpr uint32_t HeapBlockSize = 4096;  // cells per block

    using CktAllocateBlock = void* (*)(size_t bytes);
    using CktFreeBlock = void (*)(void* block);

    class CktState : public CktXmlLifetime {
    public:
        struct CktCell {
            bool used = false;
            void* memory = nullptr;
        };

        CktState(size_t cellSize, CktAllocateBlock allocateBlock, CktFreeBlock freeBlock);
        ~CktState() override;
        CktState(const CktState&) = delete;
        CktState& operator=(const CktState&) = delete;

        // Releases every block.
        void Uninitialize() override;

        size_t GetCellCount() const { return m_cells.GetCount(); }
        size_t GetBlockCount() const { return m_blocks.GetCount(); }
        size_t GetCursor() const { return m_cursor; }
        size_t GetCellSize() const { return m_cellSize; }

    private:
        friend class CktXmlFixedSizeAllocatorBase;
        CAtlArray<CktCell> m_cells;
        CAtlArray<unsigned char*> m_blocks;
        size_t m_cellSize;
        CktAllocateBlock m_allocateBlock;
        CktFreeBlock m_freeBlock;
        size_t m_cursor = 0;
    };

    static void* Allocate(CktState& state);
    static void Free(CktState& state, void* memory);
    static void* ExtendHeap(CktState& state);
};
