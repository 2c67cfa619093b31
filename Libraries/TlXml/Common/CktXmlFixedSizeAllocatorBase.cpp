#include "CktXmlFixedSizeAllocatorBase.h"

#include "CktXmlLifetimeManager.h"

#include <new>

CktXmlFixedSizeAllocatorBase::CktState::CktState(size_t cellSize, CktAllocateBlock allocateBlock, CktFreeBlock freeBlock)
    : m_cellSize(cellSize), m_allocateBlock(allocateBlock), m_freeBlock(freeBlock)
{
    CktXmlLifetimeManager::RegisterTailLifetime(this);
}

CktXmlFixedSizeAllocatorBase::CktState::~CktState()
{
    CktXmlLifetimeManager::UnregisterLifetime(this);
}

void CktXmlFixedSizeAllocatorBase::CktState::Uninitialize()
{
    for (size_t i = 0; i < m_blocks.GetCount(); ++i)
        m_freeBlock(m_blocks[i]);
    m_blocks.RemoveAll();
    m_cells.RemoveAll();
    m_cursor = 0;
}

void* CktXmlFixedSizeAllocatorBase::Allocate(CktState& state)
{
    const size_t count = state.m_cells.GetCount();
    size_t index = state.m_cursor;
    for (size_t examined = 0; examined < count; ++examined) {
        if (index >= count)
            index = 0;
        CktState::CktCell& cell = state.m_cells[index];
        if (!cell.used) {
            cell.used = true;
            state.m_cursor = index;
            return cell.memory;
        }
        ++index;
    }
    return ExtendHeap(state);
}

void* CktXmlFixedSizeAllocatorBase::ExtendHeap(CktState& state)
{
    unsigned char* block = static_cast<unsigned char*>(state.m_allocateBlock(state.m_cellSize * HeapBlockSize));
    if (block == nullptr)
        throw std::bad_alloc();
    state.m_blocks.Add(block);
    const size_t first = state.m_cells.GetCount();
    state.m_cells.SetCount(first + HeapBlockSize);
    for (size_t i = 0; i < HeapBlockSize; ++i)
        state.m_cells[first + i].memory = block + i * state.m_cellSize;
    state.m_cells[first].used = true;
    state.m_cursor = first + 1;
    return block;
}

void CktXmlFixedSizeAllocatorBase::Free(CktState& state, void* memory)
{
    const unsigned char* address = static_cast<const unsigned char*>(memory);
    const size_t blockBytes = state.m_cellSize * HeapBlockSize;
    for (size_t block = 0; block < state.m_blocks.GetCount(); ++block) {
        const unsigned char* start = state.m_blocks[block];
        if (address >= start && address < start + blockBytes) {
            const size_t index = block * HeapBlockSize + static_cast<size_t>(address - start) / state.m_cellSize;
            state.m_cells[index].used = false;
            return;
        }
    }
}
