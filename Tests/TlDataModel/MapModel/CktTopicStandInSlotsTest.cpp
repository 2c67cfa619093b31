#include "CktTopicStandInSlots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The slots never reach their stand-ins: any distinct address stands for one.
CktDataModelValueProperty* Fake(uintptr_t n)
{
    return reinterpret_cast<CktDataModelValueProperty*>((n + 1) * 64);
}

constexpr unsigned Places = CktTopicStandInSlots::PlaceCount;

TEST(CktTopicStandInSlotsTest, PlacesKeepTheirStandInsAndShareHandlesForTheSameOne)
{
    const size_t handles = CktTopicStandInSlots::GetHandleCount();
    {
        CktTopicStandInSlots first;
        CktTopicStandInSlots second;
        EXPECT_TRUE(first.IsEmpty());
        for (unsigned place = 0; place < Places; ++place)
            EXPECT_EQ(nullptr, first.Get(place));

        for (unsigned place = 0; place < Places; ++place) {
            first.Set(place, Fake(place));
            second.Set(Places - 1 - place, Fake(place));
        }
        for (unsigned place = 0; place < Places; ++place) {
            EXPECT_EQ(Fake(place), first.Get(place));
            EXPECT_EQ(Fake(Places - 1 - place), second.Get(place));
        }
        EXPECT_TRUE(first.IsPacked());
        EXPECT_EQ(handles + Places, CktTopicStandInSlots::GetHandleCount());

        // Replacing one place leaves the others; a handle goes with its last holder only.
        first.Set(2, Fake(100));
        EXPECT_EQ(Fake(100), first.Get(2));
        EXPECT_EQ(Fake(1), first.Get(1));
        EXPECT_EQ(Fake(3), first.Get(3));
        EXPECT_EQ(handles + Places + 1, CktTopicStandInSlots::GetHandleCount());
        second.Set(2, nullptr);
        EXPECT_EQ(nullptr, second.Get(2));
        EXPECT_EQ(handles + Places, CktTopicStandInSlots::GetHandleCount());
        first.Set(2, Fake(100));
        EXPECT_EQ(handles + Places, CktTopicStandInSlots::GetHandleCount());
        first.Clear();
        EXPECT_TRUE(first.IsEmpty());
        EXPECT_EQ(Fake(0), second.Get(4));
    }
    EXPECT_EQ(handles, CktTopicStandInSlots::GetHandleCount());
}

TEST(CktTopicStandInSlotsTest, WhenHandlesRunOutSlotsMoveToAnArrayAndKeepEveryStandIn)
{
    const size_t handles = CktTopicStandInSlots::GetHandleCount();
    std::vector<std::unique_ptr<CktTopicStandInSlots>> slots;
    uintptr_t next = 1000;
    // Distinct stand-ins until one set of slots could not be packed.
    while (slots.empty() || slots.back()->IsPacked()) {
        ASSERT_LT(slots.size(), CktTopicStandInSlots::HandleCount);
        slots.push_back(std::make_unique<CktTopicStandInSlots>());
        for (unsigned place = 0; place < Places; ++place)
            slots.back()->Set(place, Fake(next++));
    }
    // The one that moved let its handles go.
    EXPECT_LE(CktTopicStandInSlots::GetHandleCount(), CktTopicStandInSlots::HandleCount - 1);
    EXPECT_GE(CktTopicStandInSlots::GetHandleCount(), CktTopicStandInSlots::HandleCount - Places);
    uintptr_t expected = 1000;
    for (const auto& each : slots) {
        for (unsigned place = 0; place < Places; ++place)
            ASSERT_EQ(Fake(expected++), each->Get(place));
    }
    // The array takes what is set later, a stand-in held elsewhere by handle included.
    CktTopicStandInSlots& moved = *slots.back();
    moved.Set(0, Fake(1000));
    moved.Set(1, nullptr);
    EXPECT_EQ(Fake(1000), moved.Get(0));
    EXPECT_EQ(nullptr, moved.Get(1));
    EXPECT_FALSE(moved.IsPacked());

    // Handles given back serve new stand-ins, packed again.
    slots.front().reset();
    CktTopicStandInSlots fresh;
    fresh.Set(3, Fake(next));
    EXPECT_TRUE(fresh.IsPacked());
    EXPECT_EQ(Fake(next), fresh.Get(3));
    fresh.Clear();
    slots.clear();
    EXPECT_EQ(handles, CktTopicStandInSlots::GetHandleCount());
}

}  // namespace
