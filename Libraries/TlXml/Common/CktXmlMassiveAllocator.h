// The block allocator behind the fixed-size cells.
#pragma once

#include <cstddef>

class CktXmlMassiveAllocator {
public:
    static void* AllocateBlock(size_t bytes);
    static void FreeBlock(void* block);
    // The bytes of the regions mapped now (not counted by the heap's own statistics).
    static size_t MappedBytes();
};
