#include "TlSmallBlockAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct SmallBlockBlock {
    void* memory;
    size_t bytes;
    unsigned char fill;
};

void SmallBlockFill(SmallBlockBlock& block)
{
    std::memset(block.memory, block.fill, block.bytes);
}

bool SmallBlockHolds(const SmallBlockBlock& block)
{
    const auto* bytes = static_cast<const unsigned char*>(block.memory);
    return std::all_of(bytes, bytes + block.bytes, [&](unsigned char value) { return value == block.fill; });
}

}  // namespace

// Blocks of every size class and beyond, across many slabs, freed in shuffled order while
// others are made: no block overlaps another, and each keeps what was written into it.
TEST(TlSmallBlockAllocatorTest, BlocksNeverOverlapThroughShuffledFreesAndReuse)
{
    std::mt19937 random(12);
    const size_t sizes[] = {1, 8, 9, 24, 56, 120, 200, 503, 504, 505, 4000};
    std::vector<SmallBlockBlock> live;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6000; ++i) {
            SmallBlockBlock block{nullptr, sizes[random() % std::size(sizes)], static_cast<unsigned char>(random())};
            block.memory = TlSmallBlockAllocator::Allocate(block.bytes);
            ASSERT_NE(block.memory, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block.memory) % alignof(void*), 0u);
            SmallBlockFill(block);
            live.push_back(block);
        }
        std::shuffle(live.begin(), live.end(), random);
        // Free two thirds, then check the rest.
        const size_t keep = live.size() / 3;
        for (size_t i = keep; i < live.size(); ++i) {
            ASSERT_TRUE(SmallBlockHolds(live[i]));
            TlSmallBlockAllocator::Free(live[i].memory);
        }
        live.resize(keep);
        for (const SmallBlockBlock& block : live)
            ASSERT_TRUE(SmallBlockHolds(block));
    }
    for (const SmallBlockBlock& block : live) {
        ASSERT_TRUE(SmallBlockHolds(block));
        TlSmallBlockAllocator::Free(block.memory);
    }
    TlSmallBlockAllocator::Free(nullptr);
}

// A block takes its size rounded up to 16 bytes and nothing more: the nearest blocks of one size
// lie that far apart (no header in front of each), on 16-byte boundaries.
TEST(TlSmallBlockAllocatorTest, BlocksCostTheirSizeRoundedToSixteen)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every block comes from the heap";
#endif
    const std::pair<size_t, uintptr_t> cases[] = {{1, 16}, {16, 16}, {40, 48}, {48, 48}, {176, 176}, {544, 544}, {2048, 2048}};
    for (const auto& [bytes, cell] : cases) {
        SCOPED_TRACE(bytes);
        std::vector<void*> blocks(600);
        for (void*& block : blocks)
            block = TlSmallBlockAllocator::Allocate(bytes);
        std::vector<uintptr_t> addresses;
        for (void* block : blocks)
            addresses.push_back(reinterpret_cast<uintptr_t>(block));
        std::sort(addresses.begin(), addresses.end());
        uintptr_t nearest = UINTPTR_MAX;
        for (size_t i = 0; i + 1 < addresses.size(); ++i) {
            EXPECT_EQ(addresses[i] % 16, 0u);
            nearest = std::min(nearest, addresses[i + 1] - addresses[i]);
        }
        EXPECT_EQ(nearest, cell);
        for (void* block : blocks)
            TlSmallBlockAllocator::Free(block);
    }
}

// Blocks of tens of megabytes made and freed: the arenas they took go back to the system but
// for the few kept for the next blocks.
TEST(TlSmallBlockAllocatorTest, FreedArenasGoBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every block comes from the heap";
#endif
    const size_t before = TlSmallBlockAllocator::MappedBytes();
    for (const size_t bytes : {40, 1600}) {
        std::vector<void*> blocks(32 * 1024 * 1024 / bytes);
        for (void*& block : blocks)
            block = TlSmallBlockAllocator::Allocate(bytes);
        EXPECT_GE(TlSmallBlockAllocator::MappedBytes(), 32u * 1024 * 1024);
        for (void* block : blocks)
            TlSmallBlockAllocator::Free(block);
        // One spare slab of the size class keeps its arena, and one empty arena is kept.
        EXPECT_LE(TlSmallBlockAllocator::MappedBytes(), before + 4 * 1024 * 1024);
    }
}

// Threads allocating and freeing at once keep their blocks apart.
TEST(TlSmallBlockAllocatorTest, ThreadsAllocatingTogetherKeepTheirBlocks)
{
    auto work = [](unsigned seed, bool* ok) {
        std::mt19937 random(seed);
        std::vector<SmallBlockBlock> live;
        for (int i = 0; i < 20000; ++i) {
            if (!live.empty() && random() % 3 == 0) {
                const size_t at = random() % live.size();
                if (!SmallBlockHolds(live[at]))
                    *ok = false;
                TlSmallBlockAllocator::Free(live[at].memory);
                live[at] = live.back();
                live.pop_back();
                continue;
            }
            SmallBlockBlock block{nullptr, 16 + random() % 200, static_cast<unsigned char>(seed)};
            block.memory = TlSmallBlockAllocator::Allocate(block.bytes);
            SmallBlockFill(block);
            live.push_back(block);
        }
        for (const SmallBlockBlock& block : live) {
            if (!SmallBlockHolds(block))
                *ok = false;
            TlSmallBlockAllocator::Free(block.memory);
        }
    };
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < 4; ++i)
        threads.emplace_back(work, 100 + i, &ok[i]);
    for (std::thread& thread : threads)
        thread.join();
    for (bool each : ok)
        EXPECT_TRUE(each);
}
