// Memory of the nodes of the object model: cells of 16-byte size classes carved from 64 KB
// slabs, so that reading a document costs no general-purpose allocation per node and the
// nodes of one read lie together. Every cell starts with its slab's address: freeing is
// constant time, and a slab goes back to the heap when its last cell is freed (one empty slab
// per size class is kept for the next allocation). Larger objects go to the heap with the
// same header. Safe to use from several threads.
#pragma once

#include <cstddef>

class CktXmlNodeAllocator {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* memory) noexcept;
};
