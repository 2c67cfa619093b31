/*
 * Checks where CktMapViewTopicManager puts the parts of a topic and how much room they take. A
 * topic gets margins, text and elements; then Content measures the main block, and Right or
 * MeasureLeftExtension what sticks out beside it. Sizes come back to the caller, while positions
 * are written to the topic's CktTopicMapViewCache. The fixture's measurer supplies fixed sizes, at
 * first 2 wide for a character and 5 high for a line, so expected values can be worked out by
 * hand.
 */
#include "MapViewTestFixture.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCollapsedProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktCommentsProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewTopicManager.h"
#include "CktOffsetProperty.h"
#include "CktRichTextCache.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicMapViewCache.h"
#include "CktViewCache.h"
#include "CktVisibilityStyleProperty.h"

using namespace ThoughtLoomTest;

namespace TopicContentLayoutTest {
constexpr float kTolerance = 1e-4f;
constexpr float kIndicator = 5.233f;

// The do and while wrapper makes the macro a single statement that takes a semicolon like a
// function call.
#define EXPECT_POINT(point, ex, ey)                  \
    do {                                             \
        EXPECT_NEAR((point).x, (ex), kTolerance);    \
        EXPECT_NEAR((point).y, (ey), kTolerance);    \
    } while (false)
// The argument is expanded twice, so EXPECT_SIZE(Content(topic), ...) measures the topic twice:
// the width comes from the first pass and the height from the second. Measuring again must
// therefore not change the result.
#define EXPECT_SIZE(size, ew, eh)                        \
    do {                                                 \
        EXPECT_NEAR((size).width, (ew), kTolerance);     \
        EXPECT_NEAR((size).height, (eh), kTolerance);    \
    } while (false)
} // namespace TopicContentLayoutTest

using namespace TopicContentLayoutTest;

class CktTopicContentLayoutTest : public MapViewTestFixture {
protected:
    // Also puts the measured size into the record. Call this before Right, whose expected widths
    // are reckoned from the width of the content.
    CktFloatSize Content(CktTopic* topic)
    {
        CktFloatSize size;
        Manager()->MeasureContent(topic, size);
        Record(topic)->m_contentSize = size;
        return size;
    }
    // Besides returning the size, the measure writes the places of the indicators and the sizes of
    // the lower boxes into the record, which the tests read afterwards.
    CktFloatSize Right(CktTopic* topic)
    {
        CktFloatSize size;
        Manager()->MeasureRightExtension(topic, size);
        return size;
    }
};

TEST_F(CktTopicContentLayoutTest, TextAloneFillsTheBoxInsideTheMarginsAndIsMeasuredOnlyWhenDirty)
{
    // The margins come in the order left, top, right, bottom. All four differ, so a mix-up shows
    // in the sums.
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"abcd");
    CktTopicMapViewCache* record = Record(m_main);

    // Four characters at 2 give the width 8, and one line the height 5; with the margins that is
    // 10.5 x 5.75. Positions count from the lower left of the box with negative y upwards, so the
    // text stands at -0.25, the bottom margin.
    EXPECT_SIZE(Content(m_main), 1.0f + 8.0f + 1.5f, 0.5f + 5.0f + 0.25f);
    EXPECT_POINT(record->m_textPosition, 1.0f, -0.25f);
    EXPECT_SIZE(record->m_textSize, 8.0f, 5.0f);
    EXPECT_EQ(record->m_textSizeDirty, 0);
    EXPECT_EQ(record->m_wrapWidth, 50.0f);
    EXPECT_EQ(record->m_textExtentWidth, 50.0f);
    EXPECT_EQ(record->m_useMinimumWidth, 0);
    EXPECT_EQ(m_measurer->m_lastWrapWidth, 50.0f);
    EXPECT_FALSE(m_measurer->m_lastKeepEmpty);
    ASSERT_TRUE(record->HasRichTextCache());
    EXPECT_EQ(m_measurer->m_pLastCache, record->GetRichTextCache());

    // The stored text size serves until the record is marked again.
    m_measurer->m_advance = 3.0f;
    // The advance is now 3, so measuring the text again would give 1 + 12 + 1.5 = 14.5 instead of
    // the stored 10.5.
    const int measured = m_measurer->m_textMeasureCount;
    EXPECT_SIZE(Content(m_main), 10.5f, 5.75f);
    EXPECT_EQ(m_measurer->m_textMeasureCount, measured);
    // A new text marks it.
    SetText(m_main, u"abcdefgh");
    EXPECT_EQ(record->m_textSizeDirty, 1);
    // Eight characters at the new advance of 3 give 24, which shows that the text was really
    // measured again.
    EXPECT_SIZE(Content(m_main), 1.0f + 24.0f + 1.5f, 5.75f);
}

TEST_F(CktTopicContentLayoutTest, TextBesideTheImageAlignsByTheVerticalAlignment)
{
    // Position 1 puts the text left of the image, 2 right of it. The width is 1 + 4 + 1 + 6 + 1.5
    // = 13.5, and the height is that of the taller part plus 0.75. Text 5 high beside an image 12
    // high has 7 to spare: top lifts it by 7 to -7.25, centre by 3.5 to -3.75, and bottom leaves
    // it at -0.25.
    struct {
        const char* name;
        int32_t position;
        int32_t alignment;
        const char16_t* text;
        CktFloatPoint text_;
        CktFloatPoint image;
        CktFloatSize content;
    } cases[] = {
        // Text 4 x 5 left of an image 6 x 12, padding 1 between them.
        {"left, top", 1, 1, u"ab", {1, -7.25f}, {6, -0.25f}, {13.5f, 12.75f}},
        {"left, centre", 1, 2, u"ab", {1, -3.75f}, {6, -0.25f}, {13.5f, 12.75f}},
        {"left, bottom", 1, 3, u"ab", {1, -0.25f}, {6, -0.25f}, {13.5f, 12.75f}},
        {"right, top", 2, 1, u"ab", {8, -7.25f}, {1, -0.25f}, {13.5f, 12.75f}},
        // Text 4 x 15, taller than the image: the image is lifted so that the tops line up.
        {"taller text, top", 1, 1, u"ab\ncd\nef", {1, -0.25f}, {6, -3.25f}, {13.5f, 15.75f}},
        {"taller text, bottom", 1, 3, u"ab\ncd\nef", {1, -0.25f}, {6, -0.25f}, {13.5f, 15.75f}},
    };
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    AddImage(m_main, 6, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f, 1.0f, 50.0f, c.position);
        m_main->GetTopicLayoutProperty()->m_topicLayoutVerticalAlignment.SetValue(
            static_cast<EktTopicLayoutVerticalAlignment>(c.alignment));
        SetText(m_main, c.text);
        // Consecutive cases can share the same text, so the mark is set by hand to have it
        // measured for each one.
        Record(m_main)->m_textSizeDirty = 1;
        const CktFloatSize content = Content(m_main);
        EXPECT_SIZE(content, c.content.width, c.content.height);
        EXPECT_POINT(Record(m_main)->m_textPosition, c.text_.x, c.text_.y);
        EXPECT_POINT(Record(m_main)->m_imagePosition, c.image.x, c.image.y);
        EXPECT_SIZE(Record(m_main)->GetImageSize(), 6, 12);
        EXPECT_TRUE(m_measurer->m_lastKeepEmpty);
    }
}

TEST_F(CktTopicContentLayoutTest, TextOverAWideImageWrapsToItAndCentres)
{
    // Position 3 puts the text over the image, 4 under it, one padding apart. Text on top stands
    // at -0.25 - 8 - 1 = -9.25. Text 12 wide leaves 8 of the 20: centring starts it at 1 + 4 = 5,
    // right alignment at 1 + 8 = 9. The long text has 26 characters, 10 to a line, so it takes 3
    // lines, 15 high, and the content becomes 15 + 1 + 8 + 0.75 = 24.75.
    struct {
        const char* name;
        int32_t position;
        int32_t alignment;
        const char16_t* text;
        CktFloatPoint text_;
        CktFloatPoint image;
        CktFloatSize textSize;
        CktFloatSize content;
    } cases[] = {
        // Image 20 x 8 wider than the width 10: the text wraps at 20.
        {"top, centre", 3, 2, u"abcdef", {5, -9.25f}, {1, -0.25f}, {12, 5}, {22.5f, 14.75f}},
        {"top, right", 3, 3, u"abcdef", {9, -9.25f}, {1, -0.25f}, {12, 5}, {22.5f, 14.75f}},
        {"bottom, left", 4, 1, u"abcdef", {1, -0.25f}, {1, -6.25f}, {12, 5}, {22.5f, 14.75f}},
        {"top, centre, long text", 3, 2, u"abcdefghijklmnopqrstuvwxyz", {1, -9.25f}, {1, -0.25f}, {20, 15}, {22.5f, 24.75f}},
    };
    AddImage(m_main, 20, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f, 1.0f, 10.0f, c.position);
        m_main->GetTopicLayoutProperty()->m_topicLayoutHorizontalAlignment.SetValue(
            static_cast<EktTopicLayoutHorizontalAlignment>(c.alignment));
        SetText(m_main, c.text);
        CktTopicMapViewCache* record = Record(m_main);
        record->m_textSizeDirty = 1;
        EXPECT_SIZE(Content(m_main), c.content.width, c.content.height);
        EXPECT_SIZE(record->m_textSize, c.textSize.width, c.textSize.height);
        EXPECT_POINT(record->m_textPosition, c.text_.x, c.text_.y);
        EXPECT_POINT(record->m_imagePosition, c.image.x, c.image.y);
        // The image's 20 replaces the shape's own width of 10 for wrapping, and the minimum width
        // flag is set both in the record and in the call to the measurer.
        EXPECT_EQ(record->m_wrapWidth, 20.0f);
        EXPECT_EQ(record->m_textExtentWidth, 20.0f);
        EXPECT_EQ(record->m_useMinimumWidth, 1);
        EXPECT_TRUE(m_measurer->m_lastUseMinimumWidth);
    }
}

TEST_F(CktTopicContentLayoutTest, TaskIconsAndMarkersStandBeforeTheTextWithTheirGaps)
{
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    AddIcons(m_main, 3);
    CktTaskProperty* task = m_main->GetTaskProperty();
    task->m_taskPriority.SetValue(kTaskPriorityPrio1);
    task->m_taskPercentage.SetValue(50);
    CktTopicMapViewCache* record = Record(m_main);

    // 0.2 after the priority icon when the percentage follows, the padding after the others.
    const float icons = 3 * kIndicator + 2 * 0.2f;
    // From left to right: priority icon and 0.2, percentage icon and 1, the three markers and 1,
    // then the text 4 wide. The icons are taller than the text, which makes the height 5.233 +
    // 0.75.
    EXPECT_SIZE(Content(m_main), 4 + (kIndicator + 0.2f) + (kIndicator + 1) + (icons + 1) + 2.5f, kIndicator + 0.75f);
    EXPECT_SIZE(record->m_iconsSize, 16.099f, kIndicator);
    EXPECT_POINT(record->GetPriorityIconPosition(), 1, -0.25f);
    EXPECT_POINT(record->GetPercentageIconPosition(), 1 + kIndicator + 0.2f, -0.25f);
    EXPECT_POINT(record->m_iconsPosition, 1 + 2 * kIndicator + 1.2f, -0.25f);
    EXPECT_POINT(record->m_textPosition, 1 + 2 * kIndicator + 1.2f + icons + 1, -0.25f);

    // A priority icon alone is followed by the padding.
    task->m_taskPercentage.SetNull();
    Content(m_main);
    // An icon without a value takes neither width nor gap, so the markers move left by one icon
    // and 0.2.
    EXPECT_SIZE(record->GetPercentageIconSize(), 0, 0);
    EXPECT_POINT(record->m_iconsPosition, 1 + kIndicator + 1, -0.25f);

    // Hiding icons in the map takes the markers and both task icons, not the other indicators.
    m_main->GetHyperlinkProperty()->m_url.SetValue(CString(u"http://example.org/"));
    m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideIcons.SetValue(true);
    EXPECT_SIZE(Content(m_main), 4 + 2.5f, 5.75f);
    EXPECT_SIZE(record->m_iconsSize, 0, 0);
    EXPECT_SIZE(record->GetPriorityIconSize(), 0, 0);
    EXPECT_SIZE(Right(m_main), kIndicator + 1, kIndicator);
    EXPECT_SIZE(record->GetHyperlinkIndicatorSize(), kIndicator, kIndicator);
}

TEST_F(CktTopicContentLayoutTest, CentralTopicContentIsCentredOverAWiderStamp)
{
    Shape(m_central, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_central, u"ab");
    // The stamp is 40 wide against text 4 wide, so it sets the width and the text is centred over
    // it: 1 + (40 - 4) / 2 = 19. Its height of 4 is added below and lifts the text to -0.25 - 4 =
    // -4.25.
    m_measurer->m_stampSize = {40, 4};
    CktTopicMapViewCache* record = Record(m_central);

    EXPECT_SIZE(Content(m_central), 40 + 2.5f, 5 + 4 + 0.75f);
    EXPECT_POINT(record->m_textPosition, 1 + 18, -4.25f);
    EXPECT_POINT(record->GetStampPosition(), 1, -4.25f);

    // A narrower stamp is centred under the content.
    m_measurer->m_stampSize = {2, 4};
    Content(m_central);
    // Now the stamp is the narrower one and moves, 1 + (4 - 2) / 2 = 2, while the text keeps the
    // left margin.
    EXPECT_POINT(record->GetStampPosition(), 2, -4.25f);
    EXPECT_POINT(record->m_textPosition, 1, -4.25f);

    // Other topics have none; the map can hide it.
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    EXPECT_SIZE(Content(m_main), 6.5f, 5.75f);
    m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideMapVersionNumber.SetValue(true);
    EXPECT_SIZE(Content(m_central), 6.5f, 5.75f);
    EXPECT_SIZE(record->GetStampSize(), 0, 0);
}

TEST_F(CktTopicContentLayoutTest, NumberingStandsBeforeTheTextWithItsSpace)
{
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    CktTopicMapViewCache* record = Record(m_main);
    // The record's text is the numbering, separate from the topic's own text. The measurer
    // receives it with a space added, so it counts as four characters, 8 wide.
    record->SetText(CString(u"1.2"));

    EXPECT_SIZE(Content(m_main), 4 + 8 + 2.5f, 5.75f);
    EXPECT_EQ(Utf8(m_measurer->m_lastNumberingText), "1.2 ");
    EXPECT_SIZE(record->GetNumberingSize(), 8, 5);
    EXPECT_POINT(record->GetNumberingPosition(), 1, -5.25f);
    // The text starts 7.5 after the numbering's left edge, while the content width counts the full
    // 8.
    EXPECT_POINT(record->m_textPosition, 1 + 7.5f, -0.25f);
}

TEST_F(CktTopicContentLayoutTest, IndicatorsLineUpRightOfTheTopic)
{
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    Content(m_main);
    CktTopicMapViewCache* record = Record(m_main);

    // Nothing to show: no room at all, not even the leading 1.0.
    EXPECT_SIZE(Right(m_main), 0, 0);

    m_main->GetHyperlinkProperty()->m_url.SetValue(CString(u"http://example.org/"));
    m_main->GetCommentsProperty()->AddComment(CString(u"Looks right"), CTime(), CString(u"A"), CString(u"a@example.org"));
    // One leading 1.0, then the indicators without gaps. Comments stand before the link although
    // the link was set first.
    EXPECT_SIZE(Right(m_main), 2 * kIndicator + 1, kIndicator);
    EXPECT_POINT(record->GetCommentsIndicatorPosition(), 1, 0);
    EXPECT_POINT(record->GetHyperlinkIndicatorPosition(), 1 + kIndicator, 0);

    // The comments indicator follows the view's icons flag.
    m_controller->GetViewCache()->SetHidden(kViewHideIcons, true);
    EXPECT_SIZE(Right(m_main), kIndicator + 1, kIndicator);
    EXPECT_SIZE(record->GetCommentsIndicatorSize(), 0, 0);
    EXPECT_POINT(record->GetHyperlinkIndicatorPosition(), 1, 0);

    // The reminder state is asked once and shows only when present.
    CktTopicCache* cache = m_document->GetTopicCache(m_main);
    // The calls to Right above have already asked, so the topic cache made here starts as asked.
    EXPECT_EQ(cache->GetReminderState(), kReminderAsked);
    cache->SetReminderState(kReminderPresent);
    EXPECT_SIZE(Right(m_main), 2 * kIndicator + 1, kIndicator);
    EXPECT_POINT(record->GetReminderIndicatorPosition(), 1 + kIndicator, 0);
}

// Measuring asks for each topic's reminder state without making a topic cache for it: a cache
// made afterwards starts as asked, a cache made before moves from not asked to asked, and only
// a present reminder takes room.
TEST_F(CktTopicContentLayoutTest, ReminderStatesAreAskedWithoutMakingATopicCachePerTopic)
{
    CktTopic* cached = m_central->AddSubTopic(nullptr);
    for (CktTopic* topic : {m_main, cached}) {
        SetText(topic, u"ab");
        Content(topic);
    }
    // GetTopicCache creates the cache on demand. The state is set to not asked by hand, so the
    // move to asked can only come from the measures below.
    m_document->GetTopicCache(cached)->SetReminderState(kReminderNotAsked);

    EXPECT_SIZE(Right(m_main), 0, 0);
    EXPECT_SIZE(Right(cached), 0, 0);
    // Find looks without creating, so it has to come before GetTopicCache(m_main), which would
    // make the cache and spoil the check.
    EXPECT_EQ(CktTopicCache::Find(m_main), nullptr);
    EXPECT_EQ(m_document->GetTopicCache(m_main)->GetReminderState(), kReminderAsked);
    EXPECT_EQ(m_document->GetTopicCache(cached)->GetReminderState(), kReminderAsked);

    // Asking again keeps the state; a present reminder takes room unless hidden.
    EXPECT_SIZE(Right(m_main), 0, 0);
    EXPECT_EQ(m_document->GetTopicCache(m_main)->GetReminderState(), kReminderAsked);
    m_document->GetTopicCache(cached)->SetReminderState(kReminderPresent);
    EXPECT_SIZE(Right(cached), kIndicator + 1, kIndicator);
    EXPECT_EQ(m_document->GetTopicCache(cached)->GetReminderState(), kReminderPresent);
    m_controller->GetViewCache()->SetHidden(kViewHideTicklerIcons, true);
    EXPECT_SIZE(Right(cached), 0, 0);

    // Another document's topics were not asked yet.
    std::unique_ptr<CktDocument> other(MakeMapDocument());
    EXPECT_EQ(other->GetTopicCache(CentralTopic(other.get()))->GetReminderState(), kReminderNotAsked);
}

TEST_F(CktTopicContentLayoutTest, LowerColumnIsCutToItsCapAndStacksUnderTheTopic)
{
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    Content(m_main);
    CktTopicMapViewCache* record = Record(m_main);
    CktTaskProperty* task = m_main->GetTaskProperty();
    m_measurer->m_taskInformationSize = {80, 6};
    m_measurer->m_textLabelsSize = {30, 3};
    m_measurer->m_textLabelsWithoutGroupNamesSize = {20, 3};

    // Priority alone shows no task information.
    task->m_taskPriority.SetValue(kTaskPriorityPrio2);
    EXPECT_FALSE(Manager()->HasVisibleTaskInfo(m_main));
    task->m_startDate.SetValue(CTime(1000000.0));
    ASSERT_TRUE(Manager()->HasVisibleTaskInfo(m_main));

    // The box margins come on top of the measure: 81 x 6.8, cut to max(6.5 + 0, 50).
    EXPECT_SIZE(Manager()->GetTaskInfoBoxSize(task), 81, 6.8f);
    // The box is cut to 50 and the content is 6.5 wide, so 43.5 stick out; the leading 1.0 makes
    // it 44.5. The height stays 0, as the boxes lie below the topic and count in GetLowerExtension
    // instead.
    EXPECT_SIZE(Right(m_main), 50 - 6.5f + 1, 0);
    EXPECT_NEAR(record->GetTaskInfoBoxRect().width, 50, kTolerance);
    EXPECT_NEAR(record->GetTaskInfoBoxRect().height, 6.8f, kTolerance);
    EXPECT_NEAR(record->GetTaskInfoBoxRect().x, 0, kTolerance);

    m_main->GetTextLabelsProperty()->AddTextLabel(CString(u"Red"), false, 0);
    // Called for its effect on the record: the new label box gets its size here, 30 + 1 = 31 wide,
    // which is below the cap.
    Right(m_main);
    EXPECT_NEAR(record->GetTextLabelsBoxRect().width, 31, kTolerance);
    const CktFloatMargin lower = Manager()->GetLowerExtension(m_main, CktFloatRect(0, 0, 10, 20));
    // Labels first at 0.5 - bottom margin, the task box under them.
    EXPECT_NEAR(record->GetTextLabelsBoxRect().y, 0.25f, kTolerance);
    EXPECT_NEAR(record->GetTaskInfoBoxRect().y, 0.25f + 3.8f, kTolerance);
    // The boxes are stacked without a gap: 3.8 for the labels and 6.8 for the task box make 10.6.
    EXPECT_NEAR(lower.bottom, 3.8f + 6.8f, kTolerance);
    EXPECT_NEAR(record->GetSelectionMargins().bottom, 3.8f + 6.8f, kTolerance);
    EXPECT_NEAR(Manager()->GetLowerExtension(m_main, CktFloatRect(0, 0, 10, 4)).bottom, 3.8f + 6.8f - 4, kTolerance);

    m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideTextLabelGroupName.SetValue(true);
    EXPECT_SIZE(Manager()->GetTextLabelsBoxSize(m_main->GetTextLabelsProperty()), 21, 3.8f);
}

TEST_F(CktTopicContentLayoutTest, LowerColumnOfATreeStandsUnderItsCollapseSign)
{
    // Content 6.5 wide; task information 21 x 3.8 with its margins; collapse sign 3 wide, 4.25 away.
    m_measurer->m_taskInformationSize = {20, 3};
    // Growing right at the centre point, the box starts at half the content plus half the sign,
    // 3.25 + 1.5 = 4.75. It ends at 25.75, which is 19.25 past the content, and 1 is added.
    // Growing left, the box lies at a negative x, 6.5 - 4 - 21 = -18.5, and the left extension is
    // that distance without the extra 1.
    struct {
        const char* name;
        float cx;
        EktSubTopicsConnectionPoint point;
        float right;
        float left;
        float boxX;
    } cases[] = {
        {"growing right, centre", 10, kSubTopicsConnectionPointCenter, 3.25f + 1.5f + 21 - 6.5f + 1, 0, 3.25f + 1.5f},
        {"growing right, inside", 10, kSubTopicsConnectionPointInside, 4.25f + 0.75f + 21 - 6.5f + 1, 0, 5},
        {"growing right, outside", 10, kSubTopicsConnectionPointOutside, 21 - 6.5f + 1, 0, 0},
        {"growing left, centre", -10, kSubTopicsConnectionPointCenter, 0, 18.5f, 6.5f - 4 - 21},
        {"growing left, inside", -10, kSubTopicsConnectionPointInside, 0, 19.5f, 6.5f - 5 - 21},
        // Outside puts the collapse sign beside the topic: the column stays on the right.
        {"growing left, outside", -10, kSubTopicsConnectionPointOutside, 21 - 6.5f + 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh topic for each case, so no stored place or size carries over. The sign of the
        // offset decides the growth direction.
        CktTopic* topic = m_central->AddSubTopic(nullptr);
        topic->GetOffsetProperty()->SetOffset(c.cx, 0);
        Shape(topic, 1.0f, 0.5f, 1.5f, 0.25f);
        SetText(topic, u"ab");
        topic->GetTaskProperty()->m_startDate.SetValue(CTime(1000000.0));
        CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
        shape->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
        shape->m_subTopicsTreeConnectionPoint.SetValue(c.point);
        ASSERT_TRUE(topic->IsTopicGrowthTree());
        Content(topic);
        EXPECT_NEAR(Right(topic).width, c.right, kTolerance);
        CktFloatSize left;
        Manager()->MeasureLeftExtension(topic, left);
        EXPECT_NEAR(left.width, c.left, kTolerance);
        EXPECT_NEAR(Record(topic)->GetTaskInfoBoxRect().x, c.boxX, kTolerance);
    }
}

TEST_F(CktTopicContentLayoutTest, ShapeBoundsAndOriginComeFromTheRecord)
{
    PlaceByHand(m_main);
    // A rectangle makes the edge point easy to work out: the bounds run from 102.5 to 133.5 and
    // from 50.5 to 69.5, so a ray to the right from the centre leaves at x 133.5 on the middle
    // height 60.
    CktMapViewTopicManager::SetSubTopicShape(m_main, kSubTopicShapeRectangle);

    const CktFloatRect bounds = Manager()->GetTopicShapeBounds(m_main);
    EXPECT_NEAR(bounds.x, 102.5f, kTolerance);
    EXPECT_NEAR(bounds.y, 50.5f, kTolerance);
    EXPECT_NEAR(bounds.width, 31, kTolerance);
    EXPECT_NEAR(bounds.height, 19, kTolerance);
    // The origin lies 0.5 inside the left and lower edges of the bounds: 102.5 + 0.5 and 69.5 -
    // 0.5.
    EXPECT_POINT(Manager()->GetTextOrigin(m_main), 103, 69);
    EXPECT_POINT(m_controller->GetShapeManager()->GetTopicEdgePointFromCenter(m_main, CktFloatPoint{1, 0}, 0), 133.5f, 60);
}

TEST_F(CktTopicContentLayoutTest, TheProgramsMeasurerLaysTheTextOutInTheTopicsCache)
{
    // Passing null drops the fixture's measurer, so the text is laid out for real. The resulting
    // size depends on the fonts at hand, hence the checks for more than 0 only.
    m_controller->SetTextMeasurer(nullptr);
    SetText(m_main, u"Hello");
    Content(m_main);
    CktTopicMapViewCache* record = Record(m_main);
    EXPECT_GT(record->m_textSize.width, 0.0f);
    EXPECT_GT(record->m_textSize.height, 0.0f);
    ASSERT_TRUE(record->HasRichTextCache());
    EXPECT_NE(record->GetRichTextCache()->GetTextLayout(), nullptr);
}

TEST_F(CktTopicContentLayoutTest, BusinessDataMakesRoomForItsContainerBelowTheContent)
{
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    CktTopicMapViewCache* record = Record(m_main);
    // Without business data the container and the strip sit at the content origin.
    Content(m_main);
    EXPECT_POINT(record->GetBusinessDataContainerPosition(), 1, -0.25f);
    EXPECT_POINT(record->GetBusinessDataStripPosition(), 1, -0.25f);

    m_main->GetBusinessDataGroupProperty()->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeNone);
    // An entry of no kind still makes the group non-empty, and the sums below rely on that.
    ASSERT_FALSE(m_main->GetBusinessDataGroupProperty()->IsEmpty());
    // Business data of no kind: an empty container without buttons still takes its margins
    // 0.5, 2.0, 0.5, 0.5; the bar (no width, a button high) follows the content at 1.0,
    // centred on the content's height.
    EXPECT_SIZE(Content(m_main), 5 + 2.5f, 5 + 2.5f + 0.75f);
    // The margins above and below the container, 2.0 + 0.5 = 2.5, lift the text and the bar. The
    // bar starts at 1 + 4 + 1 = 6 and, being 4.44 high, is raised by half of the remaining 0.56.
    EXPECT_POINT(record->GetBusinessDataStripPosition(), 1 + 4 + 1, -0.25f - (5 - 4.44f) / 2 - 2.5f);
    EXPECT_POINT(record->GetBusinessDataContainerPosition(), 1 + 0.5f + 2.5f + 0.5f, -0.25f - 0.5f);
    EXPECT_POINT(record->m_textPosition, 1, -0.25f - 2.5f);

    // A container hidden in this view takes no margins; the indicator (5.233 and 0.75 around
    // it) is taller than the text, which is centred on it.
    m_main->GetTopicViewGroupProperty(0, true)->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(true);
    const float indicator = 5.233f + 1.5f;
    // The row is now 6.733 high, and the text, 5 high, is lifted by half the difference, 0.8665,
    // to about -1.1165.
    EXPECT_SIZE(Content(m_main), 5 + 2.5f, indicator + 0.75f);
    EXPECT_POINT(record->m_textPosition, 1, -0.25f - (indicator - 5) / 2);
}


TEST_F(CktTopicContentLayoutTest, FloatingTopicsTakeTheMarginsOfTheirOwnShapeKind)
{
    CktTopic* callout = m_main->AddFloatingTopic(nullptr);
    CktTopic* label = m_central->AddFloatingTopic(nullptr);
    // A summary topic hangs on a boundary, so one is made first; like the callout it reads the
    // callout shape property.
    CktTopic* summary = m_main->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr);
    struct {
        const char* name;
        CktTopic* topic;
        CktTopicShapeProperty* own;
    } cases[] = {
        {"callout", callout, callout->GetCalloutFloatingTopicShapeProperty()},
        {"label topic", label, label->GetLabelFloatingTopicShapeProperty()},
        {"summary topic", summary, summary->GetCalloutFloatingTopicShapeProperty()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.topic->GetTopicShapeProperty(), c.own);
        Shape(c.topic, 2.0f, 1.0f, 3.0f, 0.5f);
        SetText(c.topic, u"abc");
        EXPECT_SIZE(Content(c.topic), 2 + 6 + 3, 1 + 5 + 0.5f);
        EXPECT_POINT(Record(c.topic)->m_textPosition, 2, -0.5f);
    }
}

TEST_F(CktTopicContentLayoutTest, ATopicKeepsPlacesOfRarelyShownElementsOnlyWhileItShowsThem)
{
    Shape(m_main, 1.0f, 0.5f, 1.5f, 0.25f);
    SetText(m_main, u"ab");
    CktTopicMapViewCache* record = Record(m_main);
    // Runs all three measures, as different ones place different elements: the priority icon in
    // Content, the hyperlink indicator in Right.
    const auto measure = [&] {
        Content(m_main);
        Right(m_main);
        CktFloatSize left;
        Manager()->MeasureLeftExtension(m_main, left);
    };
    measure();
    EXPECT_FALSE(record->HasExtras());

    m_main->GetHyperlinkProperty()->m_url.SetValue(CString(u"http://example.org/"));
    m_main->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio1);
    measure();
    ASSERT_TRUE(record->HasExtras());
    EXPECT_SIZE(record->GetHyperlinkIndicatorSize(), kIndicator, kIndicator);
    EXPECT_POINT(record->GetHyperlinkIndicatorPosition(), 1, 0);
    EXPECT_SIZE(record->GetPriorityIconSize(), kIndicator, kIndicator);
    EXPECT_POINT(record->GetPriorityIconPosition(), 1, -0.25f);
    EXPECT_POINT(record->m_iconsPosition, 1 + kIndicator + 1, -0.25f);

    // Gone again: the places read as those of elements of no size.
    m_main->GetHyperlinkProperty()->m_url.SetNull();
    m_main->GetTaskProperty()->m_taskPriority.SetNull();
    measure();
    // With the extras gone, the getters answer without them. The places are the same as while the
    // elements were shown; only the sizes of 0 tell that nothing is there.
    EXPECT_FALSE(record->HasExtras());
    EXPECT_SIZE(record->GetHyperlinkIndicatorSize(), 0, 0);
    EXPECT_POINT(record->GetHyperlinkIndicatorPosition(), 1, 0);
    EXPECT_SIZE(record->GetPriorityIconSize(), 0, 0);
    EXPECT_POINT(record->GetPriorityIconPosition(), 1, -0.25f);
}

#undef EXPECT_POINT
#undef EXPECT_SIZE
