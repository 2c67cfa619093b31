/*
 * Checks the cache that a document keeps for a topic. One test asks for the cache and its nested
 * parts twice and expects the same objects both times; the other builds a cache with no topic and
 * follows its spelling state, which SetSpellingResults derives from the list it is given.
 */
#include "MapViewTestSupport.h"

#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktTopic.h"
#include "CktTopicAttributeBoxCache.h"
#include "CktTopicBusinessDataCache.h"
#include "CktTopicCache.h"
#include "CktTopicTableCache.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace TopicCacheTests {

// Reduces the results to their start positions, which is enough to see which ranges are left and
// in what order.
std::vector<int32_t> Starts(const CktTopicCache& cache)
{
    std::vector<int32_t> starts;
    for (const SktSpellingResult& result : cache.GetSpellingResults())
        starts.push_back(result.m_start);
    return starts;
}

TEST(CktTopicCacheTest, HangsOnTheTopicOnceWithItsPartsMadeOnRequest)
{
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktTopic* topic = AddSubTopic(document.get());
    CktTopicCache* cache = document->GetTopicCache(topic);
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(cache, document->GetTopicCache(topic));
    EXPECT_EQ(topic, cache->GetTopic());
    EXPECT_EQ(cache->GetBusinessDataCache(), cache->GetBusinessDataCache());
    EXPECT_EQ(cache->GetBusinessDataCache()->GetTableCache(), cache->GetBusinessDataCache()->GetTableCache());
    CktTopicAttributeBoxCache* box = cache->GetBusinessDataCache()->GetAttributeBoxCache();
    EXPECT_TRUE(box->IsLayoutNeeded());
    EXPECT_EQ(0.0f, box->GetWidth());
    EXPECT_FALSE(cache->GetBusinessDataCache()->GetTableCache()->IsPreview());
    EXPECT_EQ(cache->GetExternalTopicCache(), cache->GetExternalTopicCache());
    EXPECT_EQ(0u, cache->GetExternalTopicCache()->GetExternalTopicData()) << "topics are never external yet";
    EXPECT_EQ(kReminderNotAsked, cache->GetReminderState());
}

TEST(CktTopicCacheTest, SpellingStateResultsAndTheKeepOnceFlag)
{
    CktTopicCache cache(nullptr);
    cache.SetSpellingResults({});
    EXPECT_EQ(kSpellingNoErrors, cache.GetSpellingState());
    EXPECT_TRUE(cache.GetSpellingResults().empty());

    // Each entry begins with start and length: {0, 4} covers characters 0 to 3 and {3, 3} covers 3
    // to 5, so both hold character 3. {10, 2} ends at 11.
    cache.SetSpellingResults({{0, 4, 0}, {3, 3, 0}, {10, 2, 0}});
    EXPECT_EQ(kSpellingErrorsFound, cache.GetSpellingState());
    cache.RemoveSpellingResultsAt(7);
    EXPECT_EQ((std::vector<int32_t>{0, 3, 10}), Starts(cache)) << "outside every range";
    cache.RemoveSpellingResultsAt(3);
    EXPECT_EQ((std::vector<int32_t>{10}), Starts(cache)) << "both overlapping ranges hold the character";
    cache.RemoveSpellingResultsAt(11);
    EXPECT_TRUE(cache.GetSpellingResults().empty()) << "the last character of a range";

    cache.SetSpellingResults({{1, 2, 0}});
    // The flag swallows the next SetSpellingState call, so state and results stay, and then clears
    // itself; the second, identical call takes effect and drops the results.
    cache.SetKeepSpellingStateOnce(true);
    cache.SetSpellingState(kSpellingNotChecked);
    EXPECT_EQ(kSpellingErrorsFound, cache.GetSpellingState());
    EXPECT_EQ(1u, cache.GetSpellingResults().size());
    EXPECT_FALSE(cache.IsKeepSpellingStateOnce());
    cache.SetSpellingState(kSpellingNotChecked);
    EXPECT_EQ(kSpellingNotChecked, cache.GetSpellingState());
    EXPECT_TRUE(cache.GetSpellingResults().empty());
}

}  // namespace TopicCacheTests
}  // namespace ThoughtLoomTest
