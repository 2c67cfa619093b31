// Memory figures of the benchmarks: the bytes every allocator of the tree holds (the heap, the
// small-block arenas and the XML cell regions, which are mapped apart from the heap and unseen
// by its statistics), and the resident size that checks them.
#pragma once

#include "CktXmlMassiveAllocator.h"
#include "TlSmallBlockAllocator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline int64_t TlBenchmarkHeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd + TlSmallBlockAllocator::MappedBytes() +
                                CktXmlMassiveAllocator::MappedBytes());
}

// The process's resident bytes now.
inline int64_t TlBenchmarkResidentBytes()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}

// A counter that misses an allocator shows a tree far smaller than the memory it made
// resident: what the process holds resident beyond what it held before any tree was made must
// be matched, but for a quarter, by the bytes counted.
inline bool TlBenchmarkCheckHeapAgainstResident(benchmark::State& state, int64_t heapBytes, int64_t residentBytes)
{
    if (residentBytes <= 0 || heapBytes * 4 >= residentBytes * 3)
        return true;
    const std::string message = "the heap counter saw " + std::to_string(heapBytes) + " bytes of a tree that holds " +
                                std::to_string(residentBytes) + " bytes resident";
    state.SkipWithError(message.c_str());
    return false;
}
