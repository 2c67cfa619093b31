#include "TlHugePages.h"

#include "TlAddressChecker.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

// Under the address checker runs come from the heap: the leak checker does not scan mapped
// memory, and would take what only objects in a run point to for leaked.

void* TlHugePages::Map(size_t bytes)
{
    if (TlUnderAddressChecker) {
        void* run = std::aligned_alloc(bytes, bytes);
        if (run == nullptr)
            throw std::bad_alloc();
        return run;
    }
    // Twice the size, then the unaligned ends are given back.
    const size_t mappedBytes = 2 * bytes;
    void* mapped = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + bytes - 1) & ~static_cast<uintptr_t>(bytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (aligned + bytes < start + mappedBytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), start + mappedBytes - aligned - bytes);
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void TlHugePages::Unmap(void* memory, size_t bytes) noexcept
{
    if (TlUnderAddressChecker)
        std::free(memory);
    else
        munmap(memory, bytes);
}

void TlHugePages::GiveBack(void* memory, size_t bytes) noexcept
{
    if (!TlUnderAddressChecker)
        madvise(memory, bytes, MADV_FREE);
}
