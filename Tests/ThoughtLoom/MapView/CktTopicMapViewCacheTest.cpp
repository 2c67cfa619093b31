#include "ApplicationTestSupport.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace ThoughtLoomTest;

TEST(CktTopicMapViewCacheTest, StartsDirtyWithoutTextAndKeepsOneRichTextCache)
{
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktMacMapViewController controller(document.get(), nullptr, 0, false);
    CktTopic* topic = CentralTopic(document.get());

    CktTopicMapViewCache* record = controller.GetTopicViewCache(topic);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(controller.GetTopicViewCache(topic), record);
    EXPECT_EQ(record->GetTopic(), topic);
    EXPECT_EQ(record->m_textSizeDirty, 1);
    EXPECT_EQ(record->m_contentDirty, 1);
    EXPECT_EQ(record->m_pRichTextCache, nullptr);
    EXPECT_EQ(record->m_topicRect.width, 0.0f);
    EXPECT_EQ(record->m_offsetPlaced, 0);

    CktRichTextCache* cache = record->GetRichTextCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(record->GetRichTextCache(), cache);
    EXPECT_EQ(record->m_pRichTextCache, cache);
}

namespace TopicMapViewCacheTest {

CktFloatPoint Changed(const CktFloatPoint& v) { return {v.x + 1.5f, v.y - 2.0f}; }
CktFloatSize Changed(const CktFloatSize& v) { return {v.width + 1.5f, v.height + 2.0f}; }
CktFloatRect Changed(const CktFloatRect& v) { return CktFloatRect(v.x - 1.0f, v.y + 2.5f, v.width + 3.0f, v.height + 4.0f); }
CktFloatMargin Changed(const CktFloatMargin& v) { return CktFloatMargin(v.left + 1.0f, v.top + 2.0f, v.right + 3.0f, v.bottom + 4.0f); }
float Changed(float v) { return v + 1.5f; }
uint32_t Changed(uint32_t v) { return v + 7u; }
uint8_t Changed(uint8_t v) { return static_cast<uint8_t>(v + 1u); }

template <class TValue>
std::string Bytes(const TValue& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(TValue));
}

// Every rarely used value as the record reads it, to the bit, in declaration order.
std::vector<std::string> Snapshot(const CktTopicMapViewCache& record)
{
    std::vector<std::string> values;
#define TL_TEST_SNAPSHOT(Type, Name, Default) values.push_back(Bytes(record.Get##Name()));
    TL_TOPIC_RECORD_EXTRAS(TL_TEST_SNAPSHOT)
#undef TL_TEST_SNAPSHOT
    return values;
}

}  // namespace TopicMapViewCacheTest

// Each rarely used value, set alone, reads back as set and leaves every other one as it read;
// its side record stays while the value is in use and goes once it reads as without it again.
TEST(CktTopicMapViewCacheTest, RarelyUsedValuesReadBackAndTheirSideRecordGoesWhenUnused)
{
    using namespace TopicMapViewCacheTest;
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktMacMapViewController controller(document.get(), nullptr, 0, false);
    CktTopicMapViewCache* record = controller.GetTopicViewCache(CentralTopic(document.get()));
    record->m_iconsPosition = {3.0f, -4.0f};
    record->m_textPosition = {7.0f, -2.0f};
    EXPECT_FALSE(record->HasExtras());
    const std::vector<std::string> unset = Snapshot(*record);

    size_t index = 0;
#define TL_TEST_ONE_EXTRA(Type, Name, Default)                                    \
    {                                                                              \
        SCOPED_TRACE(#Name);                                                       \
        const Type before = record->Get##Name();                                   \
        record->Set##Name(Changed(before));                                        \
        EXPECT_TRUE(record->HasExtras());                                          \
        record->DropExtrasWhenUnused();                                            \
        ASSERT_TRUE(record->HasExtras());                                          \
        std::vector<std::string> expected = unset;                                 \
        expected[index] = Bytes(Changed(before));                                  \
        EXPECT_EQ(Snapshot(*record), expected);                                    \
        record->Set##Name(before);                                                 \
        record->DropExtrasWhenUnused();                                            \
        EXPECT_FALSE(record->HasExtras());                                         \
        EXPECT_EQ(Snapshot(*record), unset);                                       \
        ++index;                                                                   \
    }
    TL_TOPIC_RECORD_EXTRAS(TL_TEST_ONE_EXTRA)
#undef TL_TEST_ONE_EXTRA
    EXPECT_EQ(index, unset.size());

    // Without a side record the task icons, the business data and the numbering stand where
    // an element of no size stands: at the icons or the text, wherever those move.
    record->m_iconsPosition = {5.0f, -1.0f};
    record->m_textPosition = {9.0f, -6.0f};
    EXPECT_EQ(Bytes(record->GetPriorityIconPosition()), Bytes(record->m_iconsPosition));
    EXPECT_EQ(Bytes(record->GetBusinessDataStripPosition()), Bytes(record->m_iconsPosition));
    EXPECT_EQ(Bytes(record->GetNumberingPosition()), Bytes(record->m_textPosition));
    EXPECT_EQ(Bytes(record->GetNotesIndicatorPosition()), Bytes(CktFloatPoint{CktTopicMapViewCache::kIndicatorStart, 0.0f}));

    // A side record made by one value keeps the others where they read when it was made.
    record->SetNotesIndicatorSize({4.0f, 4.0f});
    record->m_iconsPosition = {8.0f, -8.0f};
    EXPECT_EQ(Bytes(record->GetPriorityIconPosition()), Bytes(CktFloatPoint{5.0f, -1.0f}));
    // A negative zero is not a zero.
    record->SetNotesIndicatorSize({});
    record->SetPriorityIconPosition(record->m_iconsPosition);
    record->SetPercentageIconPosition(record->m_iconsPosition);
    record->SetBusinessDataContainerPosition(record->m_iconsPosition);
    record->SetBusinessDataStripPosition(record->m_iconsPosition);
    record->DropExtrasWhenUnused();
    EXPECT_FALSE(record->HasExtras());
    record->SetStampSize({-0.0f, 0.0f});
    EXPECT_TRUE(record->HasExtras());
    EXPECT_TRUE(std::signbit(record->GetStampSize().width));
}
