/*
 * Checks the record that a map view controller keeps for a topic: its starting state, the rarely
 * used values held in a side record, and the two arrangements of the topic's subtree. The
 * controller returns the same record at each request, so the tests change it in place and read it
 * back. Values are mostly compared byte by byte, because a float comparison takes -0.0 and 0.0 for
 * equal. The test of the rarely used values is generated from the list TL_TOPIC_RECORD_EXTRAS, so
 * a new entry is covered by itself once its type has a Changed overload.
 */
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
    // The document is declared before the controller that points to it, so it is destroyed after
    // it.
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktMacMapViewController controller(document.get(), nullptr, 0, false);
    CktTopic* topic = CentralTopic(document.get());

    CktTopicMapViewCache* record = controller.GetTopicViewCache(topic);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(controller.GetTopicViewCache(topic), record);
    EXPECT_EQ(record->GetTopic(), topic);
    EXPECT_EQ(record->m_textSizeDirty, 1);
    EXPECT_EQ(record->m_contentDirty, 1);
    // Asked before GetRichTextCache, because that call is what makes the cache.
    EXPECT_FALSE(record->HasRichTextCache());
    EXPECT_EQ(record->m_topicRect.width, 0.0f);
    EXPECT_EQ(record->m_offsetPlaced, 0);

    CktRichTextCache* cache = record->GetRichTextCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(record->GetRichTextCache(), cache);
    EXPECT_TRUE(record->HasRichTextCache());
}

namespace TopicMapViewCacheTest {

// Each overload must return something other than its argument in every field, and with a different
// step per field, so that a lost or swapped field shows. A result equal to the argument would let
// the side record be dropped while the test expects it to stay.
CktFloatPoint Changed(const CktFloatPoint& v) { return {v.x + 1.5f, v.y - 2.0f}; }
CktFloatSize Changed(const CktFloatSize& v) { return {v.width + 1.5f, v.height + 2.0f}; }
CktFloatRect Changed(const CktFloatRect& v) { return CktFloatRect(v.x - 1.0f, v.y + 2.5f, v.width + 3.0f, v.height + 4.0f); }
CktFloatMargin Changed(const CktFloatMargin& v) { return CktFloatMargin(v.left + 1.0f, v.top + 2.0f, v.right + 3.0f, v.bottom + 4.0f); }
float Changed(float v) { return v + 1.5f; }
uint32_t Changed(uint32_t v) { return v + 7u; }
uint8_t Changed(uint8_t v) { return static_cast<uint8_t>(v + 1u); }

// Compares the object as it lies in memory, so it tells -0.0 from 0.0. It fits only types without
// padding, whose bytes would be compared too.
template <class TValue>
std::string Bytes(const TValue& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(TValue));
}

// Every rarely used value as the record reads it, to the bit, in declaration order.
std::vector<std::string> Snapshot(const CktTopicMapViewCache& record)
{
    std::vector<std::string> values;
// Makes one push_back for each entry of the list, so the position in the result is the entry's
// position in the list. The test below relies on this for its index.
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
    // Positions other than zero, set before the snapshot: some values read these two while there
    // is no side record, and a zero would hide a value that wrongly reads as plain zero.
    record->m_iconsPosition = {3.0f, -4.0f};
    record->m_textPosition = {7.0f, -2.0f};
    EXPECT_FALSE(record->HasExtras());
    const std::vector<std::string> unset = Snapshot(*record);

    size_t index = 0;
// The first DropExtrasWhenUnused must keep the side record and the second must remove it, since
// writing the old value back makes everything read as it would without one. For the priority icon,
// before is (3, -4) from the icons, the changed value is (4.5, -6), and only that entry of the
// snapshot may differ. The ASSERT stops the test where the record was dropped too early.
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
    // This position does not follow the icons or the text; it reads as the fixed start whatever
    // was moved above.
    EXPECT_EQ(Bytes(record->GetNotesIndicatorPosition()), Bytes(CktFloatPoint{CktTopicMapViewCache::kIndicatorStart, 0.0f}));

    // A side record made by one value keeps the others where they read when it was made.
    record->SetNotesIndicatorSize({4.0f, 4.0f});
    record->m_iconsPosition = {8.0f, -8.0f};
    // The icons have moved on to (8, -8), but the priority icon still reads (5, -1), its place at
    // the moment the notes indicator's size made the side record.
    EXPECT_EQ(Bytes(record->GetPriorityIconPosition()), Bytes(CktFloatPoint{5.0f, -1.0f}));
    // A negative zero is not a zero.
    record->SetNotesIndicatorSize({});
    // The four values that follow the icons still hold (5, -1), which is not what they would read
    // without a side record, so each has to be set to (8, -8) before the record counts as unused.
    // The numbering needs no such step, as the text has not moved since.
    record->SetPriorityIconPosition(record->m_iconsPosition);
    record->SetPercentageIconPosition(record->m_iconsPosition);
    record->SetBusinessDataContainerPosition(record->m_iconsPosition);
    record->SetBusinessDataStripPosition(record->m_iconsPosition);
    record->DropExtrasWhenUnused();
    EXPECT_FALSE(record->HasExtras());
    record->SetStampSize({-0.0f, 0.0f});
    EXPECT_TRUE(record->HasExtras());
    // The sign is asked for directly, because -0.0f == 0.0f holds and an equality check would pass
    // even if the sign were lost.
    EXPECT_TRUE(std::signbit(record->GetStampSize().width));
}

namespace TopicMapViewCacheTest {

// All coordinates follow from one number, so arrangements with different numbers differ in every
// part of their place. For 10 the anchor is (10, 11), the topic stands at (10, 8), the outer
// rectangle at (6, 4) and the connection point at (40, 2).
CktTopicMapViewCache::SktArrangedSubtree Arrangement(float at, uint32_t stamp, uint8_t immediate, uint8_t holds)
{
    CktTopicMapViewCache::SktArrangedSubtree arranged;
    arranged.anchor = {at, at + 1.0f};
    arranged.topicRect = CktFloatRect(at, at - 2.0f, 30.0f, 12.5f);
    arranged.outerRect = CktFloatRect(at - 4.0f, at - 6.0f, 40.0f, 20.25f);
    arranged.childConnectionPoint = {at + 30.0f, at - 8.0f};
    arranged.stamp = stamp;
    arranged.immediate = immediate;
    arranged.holdsRelationships = holds;
    return arranged;
}

void ExpectArrangement(const CktTopicMapViewCache::SktArrangedSubtree& expected, const CktTopicMapViewCache::SktArrangedSubtree& read,
                       const std::string& what)
{
    // Only the place is compared by bytes. The stamp and the two flags are compared one by one, so
    // padding around them does not matter.
    EXPECT_EQ(Bytes<CktTopicMapViewCache::SktArrangedPlace>(expected), Bytes<CktTopicMapViewCache::SktArrangedPlace>(read)) << what;
    EXPECT_EQ(expected.stamp, read.stamp) << what;
    EXPECT_EQ(expected.immediate, read.immediate) << what;
    EXPECT_EQ(expected.holdsRelationships, read.holdsRelationships) << what;
}

}  // namespace TopicMapViewCacheTest

// A layout keeps both arrangements of a subtree; the first pass's shares its place with the one
// with relationships until that one moves, and leaves, topics without sub-topics, keep no branch.
TEST(CktTopicMapViewCacheTest, BothArrangementsReadBackAsSetAndLeavesKeepNoBranch)
{
    using namespace TopicMapViewCacheTest;
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktMacMapViewController controller(document.get(), nullptr, 0, false);
    CktTopicMapViewCache* record = controller.GetTopicViewCache(CentralTopic(document.get()));
    ASSERT_NE(record, nullptr);
    // The rich-text cache lives in the record, which fits a 368-byte cell.
    EXPECT_LE(sizeof(CktTopicMapViewCache), 368u);
    // Makes the rich-text cache before the arrangements change, so that the check after the loop
    // can tell that none of them threw it away.
    ASSERT_NE(record->GetRichTextCache(), nullptr);

    // The field stampWithRelationships counts only for a first pass, which gives the second
    // arrangement the same place but a stamp of its own.
    struct Step {
        const char* what;
        bool first;
        float at;
        uint32_t stamp;
        uint8_t immediate;
        uint8_t holds;
        uint32_t stampWithRelationships;
    };
    // The order matters, as each step starts from the state the last one left. The second pass
    // first repeats the place 12, then moves to 20 and to -0.0 while the first arrangement stays
    // at 12, and the new first pass at 7.5 brings both together again.
    const Step steps[] = {
        {"first pass", true, 10.0f, 3, 1, 0, 3},
        {"first pass holding relationships", true, 12.0f, 4, 0, 1, 0},
        {"second pass, same place", false, 12.0f, 4, 1, 0, 0},
        {"second pass, moved", false, 20.0f, 5, 0, 1, 0},
        {"second pass, moved again", false, -0.0f, 0, 1, 1, 0},
        {"first pass again", true, 7.5f, 6, 1, 1, 6},
        {"second pass, moved after", false, 8.5f, 6, 0, 0, 0},
    };
    CktTopicMapViewCache::SktArrangedSubtree first = record->GetArranged(false);
    CktTopicMapViewCache::SktArrangedSubtree second = record->GetArranged(true);
    ExpectArrangement(CktTopicMapViewCache::SktArrangedSubtree(), first, "new");
    ExpectArrangement(CktTopicMapViewCache::SktArrangedSubtree(), second, "new");
    // The variables first and second model what the record should read: a first pass sets both, a
    // second pass only the second. After "second pass, moved" first is still at 12 with stamp 4,
    // and second is at 20 with stamp 5.
    for (const Step& step : steps) {
        const CktTopicMapViewCache::SktArrangedSubtree arranged = Arrangement(step.at, step.stamp, step.immediate, step.holds);
        if (step.first) {
            record->SetFirstArranged(arranged, step.stampWithRelationships);
            first = arranged;
            second = arranged;
            second.stamp = step.stampWithRelationships;
        } else {
            record->SetArrangedWithRelationships(arranged);
            second = arranged;
        }
        ExpectArrangement(first, record->GetArranged(false), std::string(step.what) + ", first");
        ExpectArrangement(second, record->GetArranged(true), std::string(step.what) + ", with relationships");
    }
    EXPECT_TRUE(record->HasRichTextCache()) << "kept through the arrangements";
    record->ClearArrangedStamps();
    EXPECT_EQ(record->GetArranged(false).stamp, 0u);
    EXPECT_EQ(record->GetArranged(true).stamp, 0u);
    // Clearing touches the stamps alone; the flag is still the 1 that "first pass again" set.
    EXPECT_EQ(record->GetArranged(false).immediate, 1);

    // Zero sub-topic values make no branch; any other bits do, and read back.
    CktTopicMapViewCache* leaf = controller.GetTopicViewCache(AddSubTopic(document.get()));
    ASSERT_NE(leaf, nullptr);
    leaf->SetSubTopicsRect(CktFloatRect());
    for (size_t i = 0; i < 4; ++i)
        leaf->SetSubTopicReach(i, 0.0f);
    leaf->SetFirstArranged(Arrangement(1.0f, 2, 0, 0), 2);
    // Same place and stamp as the first pass and only the immediate flag differs, which does not
    // call for a branch.
    leaf->SetArrangedWithRelationships(Arrangement(1.0f, 2, 1, 0));
    EXPECT_FALSE(leaf->HasBranch());
    // Equal to zero as a float but not in its bits, so it has to be stored, and storing it makes
    // the branch.
    leaf->SetSubTopicReach(3, -0.0f);
    EXPECT_TRUE(leaf->HasBranch());
    EXPECT_EQ(Bytes(leaf->GetSubTopicReach(3)), Bytes(-0.0f));
    leaf->SetSubTopicsRect(CktFloatRect(1.0f, -2.0f, 3.0f, 4.0f));
    leaf->SetSubTopicReach(0, 5.5f);
    EXPECT_EQ(Bytes(leaf->GetSubTopicsRect()), Bytes(CktFloatRect(1.0f, -2.0f, 3.0f, 4.0f)));
    EXPECT_EQ(leaf->GetSubTopicReach(0), 5.5f);
    // Never set to anything but zero, so it must still read zero now that a branch holds the
    // values around it.
    EXPECT_EQ(leaf->GetSubTopicReach(1), 0.0f);
}
