// Memory mapped straight from the system in aligned runs that the kernel may back with huge
// pages: for allocators that carve many small objects from large regions, so that filling a
// region costs a few page faults instead of one per 4 KB.
#pragma once

#include <cstddef>

class TlHugePages {
public:
    static constexpr size_t PageBytes = 2 * 1024 * 1024;

    // A run of the given bytes (PageBytes times a power of two) aligned to its own size, so that
    // the run holding an address is found by masking it; throws std::bad_alloc when the system
    // has no room.
    static void* Map(size_t bytes);
    static void Unmap(void* memory, size_t bytes) noexcept;
    // Lets the system take the run's pages whenever it needs memory; until it does, they are
    // used again without a page fault. The run stays mapped and its contents are undefined.
    static void GiveBack(void* memory, size_t bytes) noexcept;
};
