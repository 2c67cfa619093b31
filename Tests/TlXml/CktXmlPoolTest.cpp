#include "CktXmlAttribute.h"
#include "CktXmlComment.h"
#include "CktXmlContext.h"
#include "CktXmlFixedSizeAllocator.h"
#include "CktXmlGarbageCollector.h"
#include "CktXmlMarker.h"
#include "CktXmlMassiveAllocator.h"
#include "CktXmlResurrectionCollector.h"
#include "CktXmlResurrectionPool.h"
#include "TlAddressChecker.h"
#include "TlHugePages.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#if TL_UNDER_ADDRESS_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace TlXmlTest {
namespace {

// Nodes that the garbage collector can free: comments belong to no pool.
CktXmlSimpleNode* NewLooseNode()
{
    return new CktXmlComment();
}

void FillPool(CktXmlResurrectionPool& pool, CktXmlGarbageCollector& garbage, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        pool.CollectNode(&garbage, NewLooseNode());
}

TEST(CktXmlResurrectionPoolTest, AFullPoolOverflowsAndGrowsAfter257Overflows)
{
    CktXmlResurrectionPool pool;
    CktXmlGarbageCollector garbage;
    EXPECT_EQ(pool.GetCapacity(), 4096u);
    FillPool(pool, garbage, 4096);
    EXPECT_EQ(pool.GetCount(), 4096u);
    EXPECT_EQ(garbage.GetCount(), 0u);
    FillPool(pool, garbage, 1);
    EXPECT_EQ(pool.GetCount(), 4096u);
    EXPECT_EQ(garbage.GetCount(), 1u);
    EXPECT_EQ(pool.GetOverflowCount(), 1u);
    FillPool(pool, garbage, 255);
    EXPECT_EQ(pool.GetCapacity(), 4096u);
    EXPECT_EQ(pool.GetOverflowCount(), 256u);
    FillPool(pool, garbage, 1);  // the 257th overflow
    EXPECT_EQ(pool.GetCapacity(), 8192u);
    EXPECT_EQ(pool.GetOverflowCount(), 0u);
    FillPool(pool, garbage, 1);
    EXPECT_EQ(pool.GetCount(), 4097u);
    pool.PurgePoolToGarbage(&garbage);
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(garbage.GetCount(), 4096u + 257u + 1u);
    garbage.FreeAllGarbage();
    EXPECT_EQ(garbage.GetCount(), 0u);
}

TEST(CktXmlResurrectionPoolTest, IdlePurgeKeeps32AndMovesSlices)
{
    struct Case {
        uint32_t pooled;
        uint32_t moved;
        bool more;
    };
    const Case cases[] = {{40, 8, false}, {33, 1, false}, {32, 0, false}, {10, 0, false},
                          {32 + 1000, 62, true}, {32 + 200, 16, true}, {32 + 16, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pooled);
        CktXmlResurrectionPool pool;
        CktXmlGarbageCollector garbage;
        FillPool(pool, garbage, c.pooled);
        bool more = !c.more;
        pool.PurgeIdlePoolToGarbage(&garbage, more);
        EXPECT_EQ(garbage.GetCount(), c.moved);
        EXPECT_EQ(pool.GetCount(), c.pooled - c.moved);
        EXPECT_EQ(more, c.more);
        pool.PurgePoolToGarbage(&garbage);
    }
}

TEST(CktXmlResurrectionPoolTest, RevivesTheOldestNodeFirst)
{
    CktXmlResurrectionPool pool;
    CktXmlGarbageCollector garbage;
    CktXmlSimpleNode* first = NewLooseNode();
    CktXmlSimpleNode* second = NewLooseNode();
    pool.CollectNode(&garbage, first);
    pool.CollectNode(&garbage, second);
    CktXmlSimpleNode* revived = pool.ResurrectNode();
    EXPECT_EQ(revived, first);
    EXPECT_TRUE(revived->IsResurrected());
    EXPECT_FALSE(revived->IsDeleted());
    EXPECT_EQ(pool.ResurrectNode(), second);
    EXPECT_EQ(pool.ResurrectNode(), nullptr);
    first->DeleteNow();
    second->DeleteNow();
}

TEST(CktXmlGarbageCollectorTest, FreesInSlicesOf4096)
{
    CktXmlGarbageCollector garbage;
    EXPECT_EQ(garbage.GetStackSize(), 262144u);
    bool more = true;
    garbage.FreeIdleGarbage(more);
    EXPECT_TRUE(more);  // nothing there: unchanged

    CAtlList<CktXmlSimpleNode*> nodes;
    for (int i = 0; i < 5000; ++i)
        nodes.AddTail(NewLooseNode());
    garbage.CollectNodes(nodes);
    garbage.FreeIdleGarbage(more);
    EXPECT_EQ(garbage.GetCount(), 5000u - 4096u);
    EXPECT_TRUE(more);
    garbage.FreeIdleGarbage(more);
    EXPECT_EQ(garbage.GetCount(), 0u);
    EXPECT_FALSE(more);

    for (int i = 0; i < 100; ++i)
        garbage.CollectNode(NewLooseNode());
    garbage.FreeIdleGarbage(more);
    EXPECT_EQ(garbage.GetCount(), 0u);
    EXPECT_FALSE(more);
}

TEST(CktXmlGarbageCollectorTest, TheStackGrowsBy65536)
{
    CktXmlGarbageCollector garbage;
    for (uint32_t i = 0; i < 262144u + 1; ++i)
        garbage.CollectNode(NewLooseNode());
    EXPECT_EQ(garbage.GetStackSize(), 262144u + 65536u);
    garbage.FreeAllGarbage();
    EXPECT_EQ(garbage.GetCount(), 0u);
    EXPECT_EQ(garbage.GetStackSize(), 262144u + 65536u);  // never shrinks
}

class CktXmlResurrectionCollectorTest : public XmlTest {};

TEST_F(CktXmlResurrectionCollectorTest, PooledClassesGoToTheirPoolsAndEverythingElseToTheGarbage)
{
    CktXmlGarbageCollector garbage;
    CktXmlResurrectionCollector collector(&garbage);
    CktXmlResurrectionPool& pool = CktTestPooledElement::xmlSchemaTypeMapCktTestPooledElement.GetResurrectionPool();
    const bool wasRegistered = pool.IsRegistered();

    CktXmlElement* pooled = CktTestPooledElement::New(m_pContext);
    CktXmlAttribute* attribute = pooled->AddAttribute(Name(u"a"));
    pooled->RemoveAttributeInternal(attribute);
    CktXmlElement* plain = new CktXmlElement(m_pContext, Name(u"plain"));
    for (CktXmlSimpleNode* node : std::vector<CktXmlSimpleNode*>{pooled, attribute, plain}) {
        node->SetFlags(CktXmlSimpleNode::DeletedFlag);
        collector.CollectNode(node);
    }
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_EQ(garbage.GetCount(), 2u);
    // A pool registers with the first collector that feeds it.
    EXPECT_EQ(collector.GetPoolCount(), wasRegistered ? 0u : 1u);
    EXPECT_TRUE(pool.IsRegistered());

    collector.Shutdown();
    if (!wasRegistered) {
        EXPECT_EQ(pool.GetCount(), 0u);
        EXPECT_EQ(garbage.GetCount(), 3u);
        EXPECT_FALSE(pool.IsRegistered());  // registers again with the next collector
    }
    garbage.FreeAllGarbage();
    FreeNodeMemory();
}

TEST_F(CktXmlResurrectionCollectorTest, IdlePurgeResumesWhereItStopped)
{
    CktXmlGarbageCollector garbage;
    CktXmlResurrectionCollector collector(&garbage);
    CktXmlResurrectionPool first;
    CktXmlResurrectionPool second;
    // The pools enter the collector's list through nodes that report them.
    struct PooledComment : CktXmlComment {
        CktXmlResurrectionPool* pool = nullptr;
        CktXmlResurrectionPool* GetResurrectionPool() override { return pool; }
    };
    auto feed = [&](CktXmlResurrectionPool* pool, int count) {
        for (int i = 0; i < count; ++i) {
            auto* node = new PooledComment();
            node->pool = pool;
            collector.CollectNode(node);
        }
    };
    feed(&first, 32 + 1000);
    feed(&second, 40);
    EXPECT_EQ(collector.GetPoolCount(), 2u);

    bool more = false;
    collector.PurgeIdlePoolsToGarbage(more);  // the first pool has more
    EXPECT_TRUE(more);
    EXPECT_EQ(first.GetCount(), 32u + 1000u - 62u);
    EXPECT_EQ(second.GetCount(), 40u);
    collector.PurgeIdlePoolsToGarbage(more);  // then the second, to the end of the list
    EXPECT_FALSE(more);
    EXPECT_EQ(second.GetCount(), 32u);
    collector.PurgeIdlePoolsToGarbage(more);  // and the first again
    EXPECT_TRUE(more);
    EXPECT_EQ(first.GetCount(), 32u + 1000u - 62u - 58u);

    collector.PurgeAllPoolsToGarbage();
    EXPECT_EQ(first.GetCount() + second.GetCount(), 0u);
    garbage.FreeAllGarbage();
    collector.Shutdown();
}

class CktXmlNewTest : public XmlTest {};

TEST_F(CktXmlNewTest, NewRevivesADeletedObjectBeforeAllocating)
{
    CktTestRecordingElement* a = CktTestRecordingElement::New(m_pContext);
    CktTestRecordingElement* b = CktTestRecordingElement::New(m_pContext);
    EXPECT_FALSE(a->IsResurrected());
    a->SetName(Name(u"A"));
    b->SetName(Name(u"B"));
    a->Delete();
    b->Delete();
    g_hookLog.clear();

    CktTestRecordingElement* revived = CktTestRecordingElement::New(m_pContext);
    EXPECT_EQ(revived, a);  // oldest first
    EXPECT_TRUE(revived->IsResurrected());
    EXPECT_FALSE(revived->IsDeleted());
    EXPECT_EQ(revived->GetContext(), m_pContext);
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"A.OnAfterResurrect", "A.OnBeforeInitialize", "A.OnBeforeCreate",
                                                   "A.OnAfterCreate", "A.OnAfterInitialize"}));
    EXPECT_EQ(CktTestRecordingElement::New(m_pContext), b);
    CktTestRecordingElement* fresh = CktTestRecordingElement::New(m_pContext);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_FALSE(fresh->IsResurrected());
    a->Delete();
    b->Delete();
    fresh->Delete();
}

TEST_F(CktXmlNewTest, GarbageIsFreedThroughTheNodesFree)
{
    CktTestRecordingElement* element = CktTestRecordingElement::New(m_pContext);
    element->SetName(Name(u"E"));
    element->SetFlags(CktXmlSimpleNode::FreeOnDeleteFlag);
    g_hookLog.clear();
    element->Delete();  // freed at once
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"E.OnBeforeDelete", "E.OnBeforeFree"}));

    CktTestRecordingElement* pooled = CktTestRecordingElement::New(m_pContext);
    pooled->SetName(Name(u"P"));
    pooled->Delete();
    g_hookLog.clear();
    FreeNodeMemory();
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"P.OnBeforeFree"}));
}

// Blocks of markers, more than several of the allocator's regions hold, and a few too large for
// any region: each is usable whole and apart from the others, and each goes back where it came
// from (one given back to the wrong place ends the program).
TEST(CktXmlFixedSizeAllocatorTest, MassiveBlocksAreUsableApartAndGoBack)
{
    const size_t markerBlock = 56 * CktXmlFixedSizeAllocatorBase::HeapBlockSize;
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (int i = 0; i < 160; ++i) {
        const size_t bytes = i % 40 == 39 ? 3 * 1024 * 1024 : markerBlock;
        auto* block = static_cast<unsigned char*>(CktXmlMassiveAllocator::AllocateBlock(bytes));
        ASSERT_NE(block, nullptr);
        block[0] = block[bytes - 1] = static_cast<unsigned char>(i);
        blocks.emplace_back(block, bytes);
    }
    auto byAddress = blocks;
    std::sort(byAddress.begin(), byAddress.end());
    for (size_t i = 0; i + 1 < byAddress.size(); ++i)
        EXPECT_LE(byAddress[i].first + byAddress[i].second, byAddress[i + 1].first);
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].first[0], static_cast<unsigned char>(i));
        EXPECT_EQ(blocks[i].first[blocks[i].second - 1], static_cast<unsigned char>(i));
        CktXmlMassiveAllocator::FreeBlock(blocks[i].first);
    }
}

// A document with few markers keeps few blocks of them: a region is mapped a huge page at a
// time, and goes back with its blocks.
TEST(CktXmlFixedSizeAllocatorTest, MarkerBlocksMapRegionsOfOneHugePage)
{
    const size_t markerBlock = sizeof(CktXmlMarker) * CktXmlFixedSizeAllocatorBase::HeapBlockSize;
    const size_t before = CktXmlMassiveAllocator::MappedBytes();
    std::vector<void*> blocks;
    // Blocks until one needs a new region.
    while (CktXmlMassiveAllocator::MappedBytes() == before && blocks.size() < 100)
        blocks.push_back(CktXmlMassiveAllocator::AllocateBlock(markerBlock));
    EXPECT_EQ(CktXmlMassiveAllocator::MappedBytes() - before, TlHugePages::PageBytes);
    for (void* block : blocks)
        CktXmlMassiveAllocator::FreeBlock(block);
    EXPECT_LE(CktXmlMassiveAllocator::MappedBytes(), before);
}

TEST(CktXmlFixedSizeAllocatorTest, AllocatesNextFitFromBlocksOf4096Cells)
{
    CktXmlFixedSizeAllocatorBase::CktState state(16, &CktXmlMassiveAllocator::AllocateBlock, &CktXmlMassiveAllocator::FreeBlock);
    std::vector<void*> cells;
    for (int i = 0; i < 4096; ++i)
        cells.push_back(CktXmlFixedSizeAllocatorBase::Allocate(state));
    EXPECT_EQ(state.GetBlockCount(), 1u);
    EXPECT_EQ(static_cast<char*>(cells[1]) - static_cast<char*>(cells[0]), 16);
    EXPECT_EQ(std::set<void*>(cells.begin(), cells.end()).size(), 4096u);

    void* extra = CktXmlFixedSizeAllocatorBase::Allocate(state);  // the 4097th
    EXPECT_EQ(state.GetBlockCount(), 2u);
    EXPECT_EQ(state.GetCellCount(), 8192u);
    EXPECT_EQ(state.GetCursor(), 4097u);

    // A freed cell is taken again only when the search from the cursor wraps round to it.
    CktXmlFixedSizeAllocatorBase::Free(state, cells[10]);
    void* next = CktXmlFixedSizeAllocatorBase::Allocate(state);
    EXPECT_NE(next, cells[10]);
    EXPECT_EQ(static_cast<char*>(next) - static_cast<char*>(extra), 16);
    for (int i = 0; i < 4094; ++i)
        CktXmlFixedSizeAllocatorBase::Allocate(state);
    EXPECT_EQ(CktXmlFixedSizeAllocatorBase::Allocate(state), cells[10]);

    state.Uninitialize();
    EXPECT_EQ(state.GetBlockCount(), 0u);
    EXPECT_EQ(state.GetCellCount(), 0u);
}

TEST(CktXmlFixedSizeAllocatorTest, FreedCellsOfEveryBlockAreFoundInOrderWhenTheSearchWraps)
{
    CktXmlFixedSizeAllocatorBase::CktState state(24, &CktXmlMassiveAllocator::AllocateBlock, &CktXmlMassiveAllocator::FreeBlock);
    constexpr size_t Cells = 3 * CktXmlFixedSizeAllocatorBase::HeapBlockSize;
    std::vector<void*> cells;
    for (size_t i = 0; i < Cells; ++i)
        cells.push_back(CktXmlFixedSizeAllocatorBase::Allocate(state));
    EXPECT_EQ(state.GetBlockCount(), 3u);
    // One cell near the end of each block, one at the start of the second, and the last one.
    const size_t freed[] = {4000, 4096, 8191, 12000, Cells - 1};
    for (size_t index : freed)
        CktXmlFixedSizeAllocatorBase::Free(state, cells[index]);
    // The cursor is on the last cell: the search goes on past it, wraps, and meets the freed
    // cells in address order within their blocks.
    for (size_t index : {Cells - 1, size_t(4000), size_t(4096), size_t(8191), size_t(12000)}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CktXmlFixedSizeAllocatorBase::Allocate(state), cells[index]);
    }
    EXPECT_EQ(state.GetBlockCount(), 3u);
    // Every cell is in use again: the next one needs a fourth block.
    CktXmlFixedSizeAllocatorBase::Allocate(state);
    EXPECT_EQ(state.GetBlockCount(), 4u);
    EXPECT_EQ(state.GetCursor(), Cells + 1);
    state.Uninitialize();
}

TEST(CktXmlFixedSizeAllocatorTest, MarkersAndAttributeDeclarationsLiveInCells)
{
    CktXmlFixedSizeAllocatorBase::CktState& state = CktXmlFixedSizeAllocator<CktXmlMarker, CktXmlMassiveAllocator>::GetState();
    EXPECT_EQ(state.GetCellSize(), sizeof(CktXmlMarker));
    CktXmlMarker* warm = new CktXmlMarker();  // a block exists from here on
    CktXmlMarker* marker = new CktXmlMarker();
    EXPECT_GE(state.GetCellCount(), 4096u);
    const uintptr_t address = reinterpret_cast<uintptr_t>(marker);
    const size_t cursor = state.GetCursor();
    marker->DeleteNow();
    // The cursor stays on the last cell handed out, so that cell is the next candidate.
    CktXmlMarker* again = new CktXmlMarker();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(again), address);
    EXPECT_EQ(state.GetCursor(), cursor);
    CktXmlMarker* third = new CktXmlMarker();
    EXPECT_NE(reinterpret_cast<uintptr_t>(third), address);
    again->DeleteNow();
    third->DeleteNow();
    warm->DeleteNow();
}

// The particle a marker holds is found through the marker's cell: the leak checker, which does
// not scan mapped memory, would otherwise take it for lost while the marker lives.
TEST(CktXmlFixedSizeAllocatorTest, WhatAMarkerHoldsIsNotTakenForLeaked)
{
#if TL_UNDER_ADDRESS_CHECKER
    CktXmlMarker* marker = new CktXmlMarker(CktXmlName(), 1, 1, nullptr);
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check());
    marker->DeleteNow();
#else
    GTEST_SKIP() << "only the address checker's leak check tells";
#endif
}

}  // namespace
}  // namespace TlXmlTest
