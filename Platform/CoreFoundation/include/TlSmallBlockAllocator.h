// Memory of small objects made by the hundred thousand (strings, the nodes of a document):
// cells of 16-byte size classes carved from 64 KB slabs, so that making one costs no
// general-purpose allocation and the objects made together lie together. The slabs are carved
// from 2 MB arenas mapped apart from the heap, which the system may back with huge pages. A cell
// has no header (its slab is found by masking its address, and a table of the arenas tells it
// from a heap block): freeing is constant time; a slab goes back to its arena when its last cell
// is freed (one empty slab per size class is kept for the next allocation), and an arena is
// given back to the system when its last slab is (one empty arena is kept): the system takes
// its pages when it needs memory, and until then the arena is used again first.
// Larger objects go to the heap. Safe to use from several threads.
#pragma once

#include <cstddef>

class TlSmallBlockAllocator {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* memory) noexcept;
    // The bytes of the arenas in use or kept (not counted by the heap's own statistics); arenas
    // given back to the system are not counted.
    static size_t MappedBytes() noexcept;
};
