/*
 * Checks TL_ASSERT in both kinds of build: without NDEBUG it evaluates its condition once and ends
 * the process on failure, with NDEBUG it evaluates nothing.
 */
#include "CktAssert.h"

#include <gtest/gtest.h>

namespace {

int CountedTrue(int& calls)
{
    ++calls;
    return true;
}

#ifndef NDEBUG

TEST(CktAssertTest, BrokenInvariantStopsWithConditionAndPlace)
{
    EXPECT_DEATH(TL_ASSERT(1 + 1 == 3), "CktAssertTest\\.cpp:[0-9]+: invariant broken: 1 \\+ 1 == 3");
}

TEST(CktAssertTest, HoldingInvariantIsCheckedOnce)
{
    int calls = 0;
    TL_ASSERT(CountedTrue(calls));
    EXPECT_EQ(1, calls);
}

#else

TEST(CktAssertTest, ReleaseBuildNeitherEvaluatesNorChecks)
{
    int calls = 0;
    TL_ASSERT(CountedTrue(calls));
    // calls is still 0, so this false condition passes unnoticed.
    TL_ASSERT(calls == 1);
    EXPECT_EQ(0, calls);
}

#endif

}  // namespace
