/*
 * Hammers the node allocator with many small and a few large blocks, from one thread and from
 * four. Each block gets a fill byte when it is made, and the whole block is compared with that
 * byte before it is freed, so a write that strays into a neighbour shows up there. The first test
 * mixes frees with reuse on one thread, and the second gives each thread its own blocks and its
 * own result flag.
 */
#include "CktXmlNodeAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

struct NodeAllocatorBlock {
    void* memory;
    size_t bytes;
    unsigned char fill;
};

void NodeAllocatorFill(NodeAllocatorBlock& block)
{
    std::memset(block.memory, block.fill, block.bytes);
}

bool NodeAllocatorHolds(const NodeAllocatorBlock& block)
{
    const auto* bytes = static_cast<const unsigned char*>(block.memory);
    return std::all_of(bytes, bytes + block.bytes, [&](unsigned char value) { return value == block.fill; });
}

}  // namespace

// Blocks of every size class and beyond, across many slabs, freed in shuffled order while
// others are made: no block overlaps another, and each keeps what was written into it.
TEST(CktXmlNodeAllocatorTest, BlocksNeverOverlapThroughShuffledFreesAndReuse)
{
    // The fixed seed repeats the same sizes and fill bytes in each run, so a failure can be
    // reproduced.
    std::mt19937 random(12);
    const size_t sizes[] = {1, 8, 9, 24, 56, 120, 200, 503, 504, 505, 4000};
    std::vector<NodeAllocatorBlock> live;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6000; ++i) {
            NodeAllocatorBlock block{nullptr, sizes[random() % std::size(sizes)], static_cast<unsigned char>(random())};
            block.memory = CktXmlNodeAllocator::Allocate(block.bytes);
            ASSERT_NE(block.memory, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block.memory) % alignof(void*), 0u);
            NodeAllocatorFill(block);
            live.push_back(block);
        }
        std::shuffle(live.begin(), live.end(), random);
        // Free two thirds, then check the rest.
        const size_t keep = live.size() / 3;
        // Shuffling first makes the freed part random. The first round keeps 2000 of 6000 blocks,
        // the second 2666 of 8000, the third 2888 of 8666, so later rounds allocate among
        // survivors of earlier ones.
        for (size_t i = keep; i < live.size(); ++i) {
            ASSERT_TRUE(NodeAllocatorHolds(live[i]));
            CktXmlNodeAllocator::Free(live[i].memory);
        }
        // Dropping the freed records here keeps a later round from checking or freeing them again.
        live.resize(keep);
        for (const NodeAllocatorBlock& block : live)
            ASSERT_TRUE(NodeAllocatorHolds(block));
    }
    for (const NodeAllocatorBlock& block : live) {
        ASSERT_TRUE(NodeAllocatorHolds(block));
        CktXmlNodeAllocator::Free(block.memory);
    }
    CktXmlNodeAllocator::Free(nullptr);
}

// Threads allocating and freeing at once keep their blocks apart.
TEST(CktXmlNodeAllocatorTest, ThreadsAllocatingTogetherKeepTheirBlocks)
{
    auto work = [](unsigned seed, bool* ok) {
        std::mt19937 random(seed);
        std::vector<NodeAllocatorBlock> live;
        for (int i = 0; i < 20000; ++i) {
            // About one step in three frees a random block, so the list keeps growing while frees
            // go on.
            if (!live.empty() && random() % 3 == 0) {
                const size_t at = random() % live.size();
                if (!NodeAllocatorHolds(live[at]))
                    *ok = false;
                CktXmlNodeAllocator::Free(live[at].memory);
                // The last record fills the gap, which avoids shifting the list.
                live[at] = live.back();
                live.pop_back();
                continue;
            }
            // Sizes run from 16 to 215. The seeds 100 to 103 serve as fill bytes, so a block given
            // to two threads would show a foreign byte.
            NodeAllocatorBlock block{nullptr, 16 + random() % 200, static_cast<unsigned char>(seed)};
            block.memory = CktXmlNodeAllocator::Allocate(block.bytes);
            NodeAllocatorFill(block);
            live.push_back(block);
        }
        for (const NodeAllocatorBlock& block : live) {
            if (!NodeAllocatorHolds(block))
                *ok = false;
            CktXmlNodeAllocator::Free(block.memory);
        }
    };
    // Each thread writes just its own flag, and the flags are read after the joins, so no lock is
    // needed.
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < 4; ++i)
        threads.emplace_back(work, 100 + i, &ok[i]);
    for (std::thread& thread : threads)
        thread.join();
    for (bool each : ok)
        EXPECT_TRUE(each);
}
