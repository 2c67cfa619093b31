/*
 * Checks how CktMapViewShapeManager turns an outline type into room around a topic's content and
 * into points on the outline, and how it reads that type from a topic's attributes. The margin
 * functions take a margin that is both input and output, so each test sets it up before the call.
 * Label and callout values are mapped to one shared outline type. The later tests start from a
 * topic or a picture and end at the same margins: an image outline that cannot be measured gets
 * the rectangle's 1.0, 0.5, 0.6 and 0.5 instead.
 */
#include "MapViewTestFixture.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktMapViewController.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewTopicManager.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace ThoughtLoomTest;

namespace MapViewShapeTest {

// The margin before the call matters as much as the one after it: the line outline adds 0.3 to a
// left margin of 1, while the circle only raises a margin that is too small.
struct MarginCase {
    const char* name;
    EktTopicShapeType type;
    CktFloatSize size;
    CktFloatMargin start;
    CktFloatMargin expected;
};

void ExpectMargin(const CktFloatMargin& actual, const CktFloatMargin& expected, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_NEAR(actual.left, expected.left, 1e-4f);
    EXPECT_NEAR(actual.top, expected.top, 1e-4f);
    EXPECT_NEAR(actual.right, expected.right, 1e-4f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-4f);
}

} // namespace MapViewShapeTest

TEST(CktMapViewShapeManagerTest, EachOutlineAddsItsRoomAroundTheContent)
{
    using MapViewShapeTest::MarginCase;
    // Oval 8 x 6: a = 7, b = 3 / sqrt(1 - 16 / 49) = 3.65563.
    const double ovalB = 3.0 / std::sqrt(1.0 - 16.0 / 49.0);
    // The circle runs through the corners of the content: 30 x 40 has a diagonal of 50, so the
    // sides get (50 - 30) / 2 = 10 and the top and bottom (50 - 40) / 2 = 5. A top of 8 already
    // exceeds 5 and stays, while a bottom of 1 rises to 5. The oval widens a half width of 4 to 7,
    // hence 3 at each side, and the top gets 3.65563 - 3.
    const MarginCase cases[] = {
        {"no type", kTopicShapeTypeNoType, {20, 10}, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"none", kTopicShapeTypeNone, {20, 10}, {}, {0.3f, 0, 0, 0}},
        {"line", kTopicShapeTypeLine, {20, 10}, {1, 1, 1, 1}, {1.3f, 1, 1, 1}},
        {"rectangle", kTopicShapeTypeRectangle, {20, 10}, {}, {1.0f, 0.5f, 0.6f, 0.5f}},
        {"rounded rectangle, capped", kTopicShapeTypeRoundedRectangle, {20, 40}, {}, {4.5f, 0.5f, 4.5f, 0.5f}},
        {"rounded rectangle", kTopicShapeTypeRoundedRectangle, {20, 10}, {}, {2.5f, 0.5f, 2.5f, 0.5f}},
        {"hexagon", kTopicShapeTypeHexagon, {20, 8}, {}, {2.5f, 0.5f, 2.5f, 0.5f}},
        {"octagon, capped", kTopicShapeTypeOctagon, {20, 40}, {}, {4.5f, 0.5f, 4.5f, 0.5f}},
        {"circle", kTopicShapeTypeCircle, {30, 40}, {}, {10, 5, 10, 5}},
        {"circle keeps a larger top", kTopicShapeTypeCircle, {30, 40}, {0, 8, 0, 1}, {10, 8, 10, 5}},
        {"oval", kTopicShapeTypeOval, {8, 6}, {}, {3, static_cast<float>(ovalB - 3.0), 3, static_cast<float>(ovalB - 3.0)}},
        {"thought bubble", kTopicShapeTypeThoughtBubble, {8, 6}, {}, {3, static_cast<float>(ovalB - 3.0), 3, static_cast<float>(ovalB - 3.0)}},
        {"highlight", kTopicShapeTypeHighlight, {20, 10}, {}, {3.5f, 2.0f, 3.5f, 2.0f}},
        {"image without picture data", kTopicShapeTypeImage, {20, 10}, {}, {0, 0, 0, 0}},
        {"image around an empty box", kTopicShapeTypeImage, {0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    for (const MarginCase& c : cases) {
        CktFloatMargin margin = c.start;
        CktMapViewShapeManager::AdjustRectForShape(c.size, c.type, margin);
        MapViewShapeTest::ExpectMargin(margin, c.expected, c.name);
    }
}

TEST(CktMapViewShapeManagerTest, ImageOutlineScalesThePicturesMarginsOverTheContent)
{
    // Inner picture 8 x 4 stretched over 16 x 8 of content: both factors 2.
    const CktFloatMargin pictureMargins(2, 1, 2, 1);
    const CktFloatSize inner{8, 4};
    // The picture's margins taken off 20 x 10 leave the 16 x 8. Doubled, they become 4, 2, 4, 2,
    // but the top of 3 set here is larger than 2 and is kept.
    CktFloatMargin margin(0, 3, 0, 0);
    CktMapViewShapeManager::AdjustRectForShape({20, 10}, kTopicShapeTypeImage, margin, &pictureMargins, &inner);
    MapViewShapeTest::ExpectMargin(margin, {4, 3, 4, 2}, "image");
}

TEST(CktMapViewShapeManagerTest, LabelShapesMeasureThroughTheUnifiedType)
{
    CktFloatMargin margin;
    CktMapViewShapeManager::AdjustRectForLabelShape(2, {20, 10}, margin);  // Rectangle
    MapViewShapeTest::ExpectMargin(margin, {1.0f, 0.5f, 0.6f, 0.5f}, "label rectangle");
    margin = {};
    CktMapViewShapeManager::AdjustRectForLabelShape(6, {20, 10}, margin);  // Image, without picture data
    MapViewShapeTest::ExpectMargin(margin, {}, "label image");

    // The index is the attribute value and the entry the shared type. The callout table is not
    // reversible, as 1 and 2 both give 1, and 3 and 9 both give 3. The last entry of each table
    // stands for a value past the known ones and gives 0.
    const int32_t label[] = {0, 1, 3, 4, 8, 9, 11, 5, 6, 7, 2, 0};
    const int32_t callout[] = {0, 1, 1, 3, 4, 8, 10, 9, 11, 3, 5, 6, 0};
    for (int32_t value = 0; value < 12; ++value)
        EXPECT_EQ(CktMapViewShapeManager::LabelShapeToTopicShapeType(value), label[value]) << value;
    for (int32_t value = 0; value < 13; ++value)
        EXPECT_EQ(CktMapViewShapeManager::CalloutShapeToTopicShapeType(value), callout[value]) << value;
    EXPECT_EQ(CktMapViewShapeManager::LabelShapeToTopicShapeType(-1), kTopicShapeTypeNoType);
}

TEST(CktMapViewShapeManagerTest, EdgePointsFollowTheOutline)
{
    const CktFloatRect rect(0, 0, 20, 10);
    const CktFloatPoint centre{10, 5};
    const CktFloatPoint diagonal{1, 1};
    // From (10, 5) along (1, 1) the bottom edge y = 10 is reached after 5 steps, well before the
    // right edge at x = 20, which gives (15, 10).
    const CktFloatPoint onRectangle = CktMapViewShapeManager::GetShapeEdgePoint(kTopicShapeTypeRectangle, rect, diagonal, centre, 0);
    const CktFloatPoint onEllipse = CktMapViewShapeManager::GetShapeEdgePoint(kTopicShapeTypeOval, rect, diagonal, centre, 0);
    EXPECT_NEAR(onRectangle.x, 15.0f, 1e-3f);
    EXPECT_NEAR(onRectangle.y, 10.0f, 1e-3f);
    // On the ellipse inscribed in the rectangle, nearer the centre than the corner run.
    const float dx = (onEllipse.x - 10) / 10;
    const float dy = (onEllipse.y - 5) / 5;
    EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 1e-3f);
    // 12 is above the largest type in the label and callout tables, which is 11. Both types have
    // no outline to meet, so the result is the zero point rather than the centre.
    for (EktTopicShapeType type : {kTopicShapeTypeNoType, static_cast<EktTopicShapeType>(12)}) {
        const CktFloatPoint none = CktMapViewShapeManager::GetShapeEdgePoint(type, rect, diagonal, centre, 0);
        EXPECT_EQ(none.x, 0.0f);
        EXPECT_EQ(none.y, 0.0f);
    }
}

class CktMapViewShapeTopicTest : public MapViewTestFixture {
protected:
    // The parent decides the kind: the same AddFloatingTopic call gives a callout on a main topic
    // and a label on the central topic. A summary topic needs a boundary first. The fixture's own
    // set-up must run before, as it provides m_main and m_central.
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_callout = m_main->AddFloatingTopic(nullptr);
        m_label = m_central->AddFloatingTopic(nullptr);
        m_summary = m_main->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr);
    }

    CktTopic* m_callout = nullptr;
    CktTopic* m_label = nullptr;
    CktTopic* m_summary = nullptr;
};

TEST_F(CktMapViewShapeTopicTest, EveryTopicKindReadsItsOwnShapeAttribute)
{
    // Without these bits the shape checks below would read the wrong attribute for the topic, so
    // the test stops here if a kind is not as expected.
    ASSERT_NE(m_callout->GetTopicKind() & 0x1000, 0);
    ASSERT_NE(m_label->GetTopicKind() & 0x100, 0);
    ASSERT_NE(m_summary->GetTopicKind() & 0x200, 0);

    CktMapViewTopicManager::SetSubTopicShape(m_main, kSubTopicShapeHexagon);
    CktMapViewTopicManager::SetSubTopicShape(m_central, kSubTopicShapeImage);
    CktMapViewTopicManager::SetCalloutFloatingTopicShape(m_callout, kCalloutFloatingTopicShapeCalloutLine);
    CktMapViewTopicManager::SetLabelFloatingTopicShape(m_label, kLabelFloatingTopicShapeLine);
    // A summary topic takes its outline from its callout shape attribute.
    CktMapViewTopicManager::SetCalloutFloatingTopicShape(m_summary, kCalloutFloatingTopicShapeThoughtBubble);
    // Set last and to a different outline, so that the check for the thought bubble fails if the
    // label attribute is read for a summary topic.
    CktMapViewTopicManager::SetLabelFloatingTopicShape(m_summary, kLabelFloatingTopicShapeOval);

    EXPECT_EQ(CktMapViewShapeManager::GetTopicShapeType(m_main), kTopicShapeTypeHexagon);
    EXPECT_EQ(CktMapViewShapeManager::GetTopicShapeType(m_central), kTopicShapeTypeImage);
    EXPECT_EQ(CktMapViewShapeManager::GetTopicShapeType(m_callout), kTopicShapeTypeNone);
    EXPECT_EQ(CktMapViewShapeManager::GetTopicShapeType(m_label), kTopicShapeTypeLine);
    EXPECT_EQ(CktMapViewShapeManager::GetTopicShapeType(m_summary), kTopicShapeTypeThoughtBubble);
}

TEST_F(CktMapViewShapeTopicTest, ImageOutlineWithoutAUsablePictureIsMeasuredAsARectangle)
{
    CktMapViewTopicManager::SetSubTopicShape(m_main, kSubTopicShapeImage);
    // The size is written straight into the view record, since no layout runs here and the margins
    // depend on it. Unlike AdjustRectForShape without picture data, which adds nothing, the
    // topic's path falls back to the rectangle.
    m_controller->GetTopicViewCache(m_main)->m_contentSize = {20, 10};
    ASSERT_EQ(CktMapViewShapeManager::GetTopicShapeImage(m_main), nullptr);
    CktFloatMargin margin;
    m_controller->GetShapeManager()->AdjustRectForTopicShape(m_main, margin);
    MapViewShapeTest::ExpectMargin(margin, {1.0f, 0.5f, 0.6f, 0.5f}, "missing picture");
}

namespace MapViewShapeTest {
// A picture with a chosen size and validity and no pixels. Clone returns a new object that the
// caller must delete, and the signature reference lasts only as long as the image.
class CktFixedSizeImage : public CktGraphicsImage {
public:
    CktFixedSizeImage(CktFloatSize size, bool valid) : m_size(size), m_valid(valid) {}
    CktFloatSize GetSize() const override { return m_size; }
    bool IsValid() const override { return m_valid; }
    CktGraphicsImage* Clone() const override { return new CktFixedSizeImage(m_size, m_valid); }
    const SktImageSignature& GetSignature() const override { return m_signature; }

private:
    SktImageSignature m_signature{};
    CktFloatSize m_size;
    bool m_valid;
};
} // namespace MapViewShapeTest

TEST(CktMapViewShapeManagerTest, ShapePictureNoLargerThanItsMarginsIsMeasuredAsARectangle)
{
    using MapViewShapeTest::CktFixedSizeImage;
    // Comparisons with a NaN are false, so a test for "too small" would let this size through; the
    // size has to be accepted only when it is larger than the margins.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const CktFloatMargin rectangle(1.0f, 0.5f, 0.6f, 0.5f);
    // 12 x 6 less these margins leaves an inner picture of 8 x 4, and 20 x 10 less the same leaves
    // 16 x 8, so both factors are 2 and the result is 4, 2, 4, 2. A width of 4 leaves an inner
    // width of 0, which cannot be scaled.
    const CktFloatMargin pictureMargins(2, 1, 2, 1);
    struct {
        const char* name;
        CktFloatSize size;
        bool valid;
        CktFloatMargin expected;
    } cases[] = {
        {"usable picture", {12, 6}, true, {4, 2, 4, 2}},
        {"invalid picture", {12, 6}, false, rectangle},
        {"as wide as its margins", {4, 6}, true, rectangle},
        {"narrower than its margins", {3, 6}, true, rectangle},
        {"as high as its margins", {12, 2}, true, rectangle},
        {"size not a number", {nan, nan}, true, rectangle},
    };
    for (const auto& c : cases) {
        CktFixedSizeImage picture(c.size, c.valid);
        CktFloatMargin margin;
        CktMapViewShapeManager::AdjustRectForPicture({20, 10}, &picture, pictureMargins, margin);
        MapViewShapeTest::ExpectMargin(margin, c.expected, c.name);
    }
    CktFloatMargin margin;
    CktMapViewShapeManager::AdjustRectForPicture({20, 10}, nullptr, pictureMargins, margin);
    MapViewShapeTest::ExpectMargin(margin, rectangle, "no picture");
}
