#include "CktXmlMassiveAllocator.h"

#include "TlHugePages.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>

// Blocks are laid one after another in regions that may be backed by huge pages; a region goes
// back to the system when its last block is freed. A block larger than a quarter of a region
// comes from the heap. A region is one huge page: a small document's few marker blocks do not
// keep several megabytes mapped, and a large one wastes under one block per region.
namespace CktXmlMassiveAllocatorDetail {

constexpr size_t RegionBytes = TlHugePages::PageBytes;

struct Region {
    size_t used = 0;  // bytes handed out from the start
    uint32_t live = 0;
};

struct State {
    std::mutex mutex;
    std::unordered_map<uintptr_t, Region> regions;
    uintptr_t current = 0;  // the region blocks are laid in now
};

State& GetState()
{
    static auto* state = new State();
    return *state;
}

uintptr_t RegionOf(const void* block)
{
    return reinterpret_cast<uintptr_t>(block) & ~static_cast<uintptr_t>(RegionBytes - 1);
}

}  // namespace CktXmlMassiveAllocatorDetail

void* CktXmlMassiveAllocator::AllocateBlock(size_t bytes)
{
    using namespace CktXmlMassiveAllocatorDetail;
    bytes = (bytes + 63) / 64 * 64;
    if (bytes > RegionBytes / 4)
        return std::malloc(bytes);
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.current == 0 || state.regions[state.current].used + bytes > RegionBytes) {
        state.current = reinterpret_cast<uintptr_t>(TlHugePages::Map(RegionBytes));
        state.regions[state.current] = Region();
    }
    Region& region = state.regions[state.current];
    void* block = reinterpret_cast<void*>(state.current + region.used);
    region.used += bytes;
    ++region.live;
    return block;
}

void CktXmlMassiveAllocator::FreeBlock(void* block)
{
    using namespace CktXmlMassiveAllocatorDetail;
    if (block == nullptr)
        return;
    State& state = GetState();
    std::unique_lock<std::mutex> lock(state.mutex);
    const auto found = state.regions.find(RegionOf(block));
    if (found == state.regions.end()) {
        lock.unlock();
        std::free(block);
        return;
    }
    if (--found->second.live != 0)
        return;
    if (found->first == state.current)
        state.current = 0;
    TlHugePages::Unmap(reinterpret_cast<void*>(found->first), RegionBytes);
    state.regions.erase(found);
}

size_t CktXmlMassiveAllocator::MappedBytes()
{
    using namespace CktXmlMassiveAllocatorDetail;
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.regions.size() * RegionBytes;
}
