// Memory of small objects made by the hundred thousand (strings, the nodes of a document):
// cells of 16-byte size classes carved from 64 KB slabs, so that making one costs no
// general-purpose allocation and the objects made together lie together. Every cell starts with its slab's address: freeing is
// constant time, and a slab goes back to the heap when its last cell is freed (one empty slab
// per size class is kept for the next allocation). Larger objects go to the heap with the
// same header. Safe to use from several threads.
#pragma once

#include <cstddef>

class TlSmallBlockAllocator {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* memory) noexcept;
};
