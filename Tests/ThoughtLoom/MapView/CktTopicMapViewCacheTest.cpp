#include "ApplicationTestSupport.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

#include <memory>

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
