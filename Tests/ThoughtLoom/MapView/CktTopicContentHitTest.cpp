/*
 * Checks which element of a topic lies under a point. SetUp fills a topic with content and writes
 * positions and sizes straight into its view cache, so the points are known without measuring. The
 * tests call Hit, which passes the point to HitTestContent and hands back the element's property
 * and part code. The last test adds the image editor and the zoom factor, which decide whether the
 * image handles count and how large they are.
 */
#include "MapViewTestFixture.h"

#include "CktHitTestResult.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktImageProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicManager.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicTagProperty.h"
#include "CktZoomFactorProperty.h"

using namespace ThoughtLoomTest;

namespace TopicContentHitTest {
// Hit puts this into the part code beforehand; reading it back means that the hit test left the
// field alone. It differs from the part codes the tests expect.
constexpr uint32_t kUnwritten = 99;
constexpr float kIcon = 5.233f;
} // namespace TopicContentHitTest

// The topic placed by hand: content origin (103, 69); the indicators start at the right edge of
// the shape bounds, 133.5.
class CktTopicContentHitTest : public MapViewTestFixture {
protected:
    // The base SetUp has to come first, as it provides m_main. Both halves are needed: the
    // properties make an element count as shown, and the record gives its place.
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        AddImage(m_main, 10, 6);
        AddIcons(m_main, 2);
        m_main->GetTaskProperty()->m_startDate.SetValue(CTime(1000000.0));
        m_main->GetTextLabelsProperty()->AddTextLabel(CString(u"Red"), false, 0);
        m_main->GetHyperlinkProperty()->m_url.SetValue(CString(u"http://example.org/"));
        m_main->GetTopicTagProperty()->m_topicBookmark.SetValue(true);

        CktTopicMapViewCache* r = PlaceByHand(m_main);
        // Content positions count from the content origin, with negative y upwards, and name the
        // lower left corner. The image therefore spans x 103 to 113 and y 69 - 10 - 6 = 53 to 59.
        r->m_imagePosition = {0, -10};
        r->SetImageSize({10, 6});
        r->SetPriorityIconPosition({12, -10});
        r->SetPriorityIconSize({TopicContentHitTest::kIcon, TopicContentHitTest::kIcon});
        r->SetPercentageIconPosition({18, -10});
        r->SetPercentageIconSize({TopicContentHitTest::kIcon, TopicContentHitTest::kIcon});
        r->m_iconsPosition = {0, -2};
        // Two markers with a 0.2 gap: the first ends at 103 + 5.233 = 108.233 and the second
        // starts at 108.433, so x 108.3 falls between them.
        r->m_iconsSize = {2 * TopicContentHitTest::kIcon + 0.2f, TopicContentHitTest::kIcon};
        r->SetNumberingPosition({14, -2});
        r->SetNumberingSize({4, 5});
        r->m_textPosition = {20, -2};
        r->m_textSize = {8, 5};
        r->SetTaskInfoBoxRect(CktFloatRect(0, 1, 20, 4));
        r->SetTextLabelsBoxRect(CktFloatRect(0, 5, 20, 3));
        // Indicators count x from the shape's right edge: the first starts at 133.5 + 1 = 134.5,
        // and each next one 5.233 further right.
        r->SetHyperlinkIndicatorPosition({1, 0});
        r->SetHyperlinkIndicatorSize({TopicContentHitTest::kIcon, TopicContentHitTest::kIcon});
        r->SetTopicTagIndicatorPosition({1 + TopicContentHitTest::kIcon, 0});
        r->SetTopicTagIndicatorSize({TopicContentHitTest::kIcon, TopicContentHitTest::kIcon});
        r->SetReminderIndicatorPosition({1 + 2 * TopicContentHitTest::kIcon, 0});
        r->SetReminderIndicatorSize({TopicContentHitTest::kIcon, TopicContentHitTest::kIcon});
    }

    bool Hit(float x, float y, CktHitTestResult& result)
    {
        result = CktHitTestResult();
        result.m_partCode = TopicContentHitTest::kUnwritten;
        return Manager()->HitTestContent(m_main, CktFloatPoint{x, y}, result);
    }
};

TEST_F(CktTopicContentHitTest, EachElementAnswersWithItsPropertyAndPart)
{
    using TopicContentHitTest::kUnwritten;
    ASSERT_NEAR(Manager()->GetTextOrigin(m_main).x, 103, 1e-4f);
    ASSERT_NEAR(Manager()->GetTextOrigin(m_main).y, 69, 1e-4f);
    // A hit does not always name a property: numbering reports neither property nor part, and the
    // topic tag only part 17. The reminder indicator has a place in the record, yet the topic has
    // no reminder, so the point misses.
    struct {
        const char* name;
        CktFloatPoint point;
        bool hit;
        CktDataModelProperty* element;
        uint32_t part;
    } cases[] = {
        {"task-information box", {105, 72}, true, m_main->GetTaskProperty(), 2},
        {"text-labels box", {105, 75}, true, m_main->GetTextLabelsProperty(), kUnwritten},
        {"image", {105, 56}, true, m_main->GetImageProperty(), 7},
        {"priority icon", {116, 56}, true, m_main->GetTaskProperty(), 0},
        {"percentage icon", {122, 56}, true, m_main->GetTaskProperty(), 1},
        {"first marker", {105, 64}, true, m_main->GetIconsProperty(), 0},
        {"second marker", {110, 64}, true, m_main->GetIconsProperty(), 1},
        {"gap between markers", {108.3f, 64}, false, nullptr, kUnwritten},
        {"numbering", {118, 64}, true, nullptr, kUnwritten},
        {"text", {125, 64}, true, m_main->GetTextProperty(), kUnwritten},
        {"hyperlink indicator", {136, 66}, true, m_main->GetHyperlinkProperty(), kUnwritten},
        {"topic-tag indicator", {141, 66}, true, nullptr, 17},
        {"reminder indicator", {146, 66}, false, nullptr, kUnwritten},
        {"outside", {200, 200}, false, nullptr, kUnwritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CktHitTestResult result;
        EXPECT_EQ(Hit(c.point.x, c.point.y, result), c.hit);
        EXPECT_EQ(result.m_pElement, c.element);
        EXPECT_EQ(result.m_partCode, c.part);
    }
}

TEST_F(CktTopicContentHitTest, HiddenOrEmptyElementsAreNotHit)
{
    CktHitTestResult result;
    // The record keeps the places written in SetUp; clearing the property alone must be enough to
    // stop the hit.
    m_main->GetHyperlinkProperty()->m_url.SetNull();
    m_main->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    EXPECT_FALSE(Hit(136, 66, result));
    EXPECT_FALSE(Hit(141, 66, result));

    // Without task information and labels the lower column is empty.
    m_main->GetTaskProperty()->m_startDate.SetNull();
    m_main->GetTextLabelsProperty()->RemoveAllTextLabels();
    EXPECT_FALSE(Hit(105, 72, result));
    EXPECT_FALSE(Hit(105, 75, result));
}

TEST_F(CktTopicContentHitTest, ImageHandlesAreTestedOnlyWhileThisTopicsImageIsEdited)
{
    CktHitTestResult result;
    // Near the top-left corner (103, 53) and the bottom middle (108, 59).
    EXPECT_TRUE(Hit(103.9f, 53.9f, result));
    EXPECT_EQ(result.m_partCode, 7u);

    CktMapViewImageEditor* editor = m_controller->GetInteractionManagers()->GetImageEditor();
    editor->SetTopic(m_central);
    EXPECT_TRUE(Hit(103.9f, 53.9f, result));
    EXPECT_EQ(result.m_partCode, 7u);

    editor->SetTopic(m_main);
    // Handles are tested before the image body and reach past its edge: {102.2, 56} lies 0.8 left
    // of the image and still hits part 8.
    struct {
        CktFloatPoint point;
        uint32_t part;
    } handles[] = {{{103.5f, 53.5f}, 12}, {{108, 53}, 9}, {{113, 53}, 14}, {{113, 56}, 10},
                   {{113, 59}, 15},       {{108, 59.9f}, 11}, {{103, 59}, 13}, {{102.2f, 56}, 8}};
    for (const auto& h : handles) {
        EXPECT_TRUE(Hit(h.point.x, h.point.y, result));
        EXPECT_EQ(result.m_partCode, h.part) << h.point.x << ", " << h.point.y;
        EXPECT_EQ(result.m_pElement, m_main->GetImageProperty());
    }
    EXPECT_TRUE(Hit(103.9f, 53.9f, result));
    EXPECT_EQ(result.m_partCode, 12u);

    // At zoom 2 the squares are half as wide: 1.2 instead of 2.4.
    m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(2.0f);
    // The point is 0.9 from the corner on both axes: within 1.2 at zoom 1, but outside 0.6 now, so
    // the image body answers. The later point, 0.5 away, still hits the handle.
    EXPECT_TRUE(Hit(103.9f, 53.9f, result));
    EXPECT_EQ(result.m_partCode, 7u);
    EXPECT_TRUE(Hit(103.5f, 53.5f, result));
    EXPECT_EQ(result.m_partCode, 12u);
}
