#include "TlSmallBlockAllocator.h"

#include "TlAddressChecker.h"
#include "TlHugePages.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/single_threaded.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace TlSmallBlockAllocatorDetail {

constexpr size_t Granularity = 16;
constexpr size_t LargestCell = 2048;
constexpr size_t SlabBytes = 64 * 1024;
// Slabs are carved from aligned arenas the kernel may back with huge pages: a document of a
// hundred thousand topics then faults in a few hundred pages instead of a few hundred thousand.
constexpr size_t ArenaBytes = TlHugePages::PageBytes;
constexpr uint32_t SlabsPerArena = ArenaBytes / SlabBytes;

struct Slab {
    Slab* previous;
    Slab* next;
    void* freeCells;
    uint32_t live;
    uint32_t used;  // bytes handed out from the start of the cells
    uint32_t cellBytes;
    uint32_t sizeClass;
    bool available;  // in its class's list of slabs with a free cell
};

constexpr size_t CellsOffset = (sizeof(Slab) + Granularity - 1) / Granularity * Granularity;

struct SizeClass {
    Slab* available;
    Slab* spare;
};

constinit SizeClass g_classes[LargestCell / Granularity + 1] = {};
constinit std::atomic<bool> g_locked{false};
// Slabs no size class holds, linked through previous and next.
constinit Slab* g_freeSlabs = nullptr;
// Arenas kept although all their slabs are free (at most one).
constinit uint32_t g_freeArenas = 0;
constinit std::atomic<size_t> g_mappedBytes{0};

// Which 2 MB runs of the address space are arenas, so that a cell needs no header: its slab is
// found by masking its address, and a block that is in no arena came from the heap. Two levels:
// a leaf of flags per 64 GB, made when the first arena in it is mapped. Arenas are never
// unmapped (given-back ones are taken again), so a flag once set stays true.
constexpr unsigned AddressBits = 48;
constexpr unsigned ArenaShift = std::countr_zero(ArenaBytes);
constexpr unsigned LeafShift = 15;
constexpr size_t LeafCount = size_t{1} << (AddressBits - ArenaShift - LeafShift);
struct ArenaLeaf {
    std::atomic<bool> runs[size_t{1} << LeafShift];
};
constinit std::atomic<ArenaLeaf*> g_arenaLeaves[LeafCount] = {};

bool IsInArena(const void* memory)
{
    const uintptr_t run = reinterpret_cast<uintptr_t>(memory) >> ArenaShift;
    if ((run >> LeafShift) >= LeafCount)
        return false;
    const ArenaLeaf* leaf = g_arenaLeaves[run >> LeafShift].load(std::memory_order_acquire);
    return leaf != nullptr && leaf->runs[run & ((size_t{1} << LeafShift) - 1)].load(std::memory_order_relaxed);
}

// False when the arena lies beyond the addresses the flags cover (then it is not used).
bool NoteArena(uintptr_t arena)
{
    const uintptr_t run = arena >> ArenaShift;
    if ((run >> LeafShift) >= LeafCount)
        return false;
    std::atomic<ArenaLeaf*>& slot = g_arenaLeaves[run >> LeafShift];
    ArenaLeaf* leaf = slot.load(std::memory_order_acquire);
    if (leaf == nullptr) {
        leaf = new ArenaLeaf();
        slot.store(leaf, std::memory_order_release);
    }
    leaf->runs[run & ((size_t{1} << LeafShift) - 1)].store(true, std::memory_order_relaxed);
    return true;
}

// Free slabs per arena, by the arena's address.
std::unordered_map<uintptr_t, uint32_t>& FreeSlabsOfArenas()
{
    static auto* arenas = new std::unordered_map<uintptr_t, uint32_t>();
    return *arenas;
}

// Arenas given back to the system, to be taken again before any new one is mapped.
std::vector<uintptr_t>& GivenBackArenas()
{
    static auto* arenas = new std::vector<uintptr_t>();
    return *arenas;
}

uintptr_t ArenaOf(const Slab* slab)
{
    return reinterpret_cast<uintptr_t>(slab) & ~static_cast<uintptr_t>(ArenaBytes - 1);
}

// Taken only once the process has a second thread: a single thread pays no atomic operation.
class Lock {
public:
    Lock() : m_taken(__libc_single_threaded == 0)
    {
        if (!m_taken)
            return;
        while (g_locked.exchange(true, std::memory_order_acquire)) {
            while (g_locked.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    ~Lock()
    {
        if (m_taken)
            g_locked.store(false, std::memory_order_release);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    bool m_taken;
};

void Unlink(SizeClass& owner, Slab* slab)
{
    if (slab->previous != nullptr)
        slab->previous->next = slab->next;
    else
        owner.available = slab->next;
    if (slab->next != nullptr)
        slab->next->previous = slab->previous;
    slab->previous = slab->next = nullptr;
    slab->available = false;
}

void LinkFirst(SizeClass& owner, Slab* slab)
{
    slab->previous = nullptr;
    slab->next = owner.available;
    if (owner.available != nullptr)
        owner.available->previous = slab;
    owner.available = slab;
    slab->available = true;
}

void PushFreeSlab(Slab* slab)
{
    slab->previous = nullptr;
    slab->next = g_freeSlabs;
    if (g_freeSlabs != nullptr)
        g_freeSlabs->previous = slab;
    g_freeSlabs = slab;
}

void UnlinkFreeSlab(Slab* slab)
{
    if (slab->previous != nullptr)
        slab->previous->next = slab->next;
    else
        g_freeSlabs = slab->next;
    if (slab->next != nullptr)
        slab->next->previous = slab->previous;
    slab->previous = slab->next = nullptr;
}

// Takes an arena given back before, or maps a new one, and puts its slabs in the free list;
// false when no arena can be used.
bool MapArena()
{
    uintptr_t arena = 0;
    if (!GivenBackArenas().empty()) {
        arena = GivenBackArenas().back();
        GivenBackArenas().pop_back();
    } else {
        arena = reinterpret_cast<uintptr_t>(TlHugePages::Map(ArenaBytes));
        if (!NoteArena(arena)) {
            TlHugePages::Unmap(reinterpret_cast<void*>(arena), ArenaBytes);
            return false;
        }
    }
    FreeSlabsOfArenas()[arena] = SlabsPerArena;
    ++g_freeArenas;
    g_mappedBytes.fetch_add(ArenaBytes, std::memory_order_relaxed);
    for (uint32_t i = SlabsPerArena; i-- > 0;)
        PushFreeSlab(reinterpret_cast<Slab*>(arena + i * SlabBytes));
    return true;
}

// Null when no arena can be used.
Slab* MakeSlab(size_t sizeClass)
{
    if (g_freeSlabs == nullptr && !MapArena())
        return nullptr;
    Slab* slab = g_freeSlabs;
    UnlinkFreeSlab(slab);
    if (FreeSlabsOfArenas()[ArenaOf(slab)]-- == SlabsPerArena)
        --g_freeArenas;
    *slab = Slab{nullptr, nullptr, nullptr, 0, 0, static_cast<uint32_t>(sizeClass * Granularity),
                 static_cast<uint32_t>(sizeClass), false};
    return slab;
}

// Gives an empty slab back to its arena; an arena left empty is given back to the system unless
// it is the only empty one.
void ReleaseSlab(Slab* slab)
{
    PushFreeSlab(slab);
    const uintptr_t arena = ArenaOf(slab);
    auto found = FreeSlabsOfArenas().find(arena);
    if (++found->second < SlabsPerArena)
        return;
    if (g_freeArenas == 0) {
        ++g_freeArenas;
        return;
    }
    for (uint32_t i = 0; i < SlabsPerArena; ++i)
        UnlinkFreeSlab(reinterpret_cast<Slab*>(arena + i * SlabBytes));
    FreeSlabsOfArenas().erase(found);
    TlHugePages::GiveBack(reinterpret_cast<void*>(arena), ArenaBytes);
    GivenBackArenas().push_back(arena);
    g_mappedBytes.fetch_sub(ArenaBytes, std::memory_order_relaxed);
}

// Under the address checker every object gets its own heap block, so that a use after free or
// an overrun is reported instead of landing in a neighbouring cell, and the leak checker sees the
// pointers the objects hold (it does not scan the arenas).
constexpr bool EveryBlockFromTheHeap = TlUnderAddressChecker;

}  // namespace TlSmallBlockAllocatorDetail

void* TlSmallBlockAllocator::Allocate(size_t bytes)
{
    using namespace TlSmallBlockAllocatorDetail;
    // A free cell holds the link to the next one.
    const size_t sizeClass = bytes > Granularity ? (bytes + Granularity - 1) / Granularity : 1;
    if (EveryBlockFromTheHeap || sizeClass * Granularity > LargestCell)
        return ::operator new(bytes);
    SizeClass& owner = g_classes[sizeClass];
    unsigned char* cell;
    {
        Lock lock;
        Slab* slab = owner.available;
        if (slab == nullptr) {
            slab = owner.spare != nullptr ? owner.spare : MakeSlab(sizeClass);
            if (slab == nullptr)
                return ::operator new(bytes);
            owner.spare = nullptr;
            LinkFirst(owner, slab);
        }
        if (slab->freeCells != nullptr) {
            cell = static_cast<unsigned char*>(slab->freeCells);
            slab->freeCells = *reinterpret_cast<void**>(cell);
        } else {
            cell = reinterpret_cast<unsigned char*>(slab) + CellsOffset + slab->used;
            slab->used += slab->cellBytes;
        }
        ++slab->live;
        if (slab->freeCells == nullptr && CellsOffset + slab->used + slab->cellBytes > SlabBytes)
            Unlink(owner, slab);
    }
    return cell;
}

void TlSmallBlockAllocator::Free(void* memory) noexcept
{
    using namespace TlSmallBlockAllocatorDetail;
    if (memory == nullptr)
        return;
    if (!IsInArena(memory)) {
        ::operator delete(memory);
        return;
    }
    unsigned char* cell = static_cast<unsigned char*>(memory);
    Slab* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(cell) & ~static_cast<uintptr_t>(SlabBytes - 1));
    SizeClass& owner = g_classes[slab->sizeClass];
    {
        Lock lock;
        *reinterpret_cast<void**>(cell) = slab->freeCells;
        slab->freeCells = cell;
        if (!slab->available)
            LinkFirst(owner, slab);
        if (--slab->live == 0) {
            Unlink(owner, slab);
            slab->freeCells = nullptr;
            slab->used = 0;
            if (owner.spare == nullptr)
                owner.spare = slab;
            else
                ReleaseSlab(slab);
        }
    }
}

size_t TlSmallBlockAllocator::MappedBytes() noexcept
{
    return TlSmallBlockAllocatorDetail::g_mappedBytes.load(std::memory_order_relaxed);
}
