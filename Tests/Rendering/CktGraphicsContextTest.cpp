#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>
#include <gtest/gtest.h>

namespace CktGraphicsContextTests {

// The base class with its drawing left out.
class PlainContext : public CktGraphicsContext
{
public:
    PlainContext() : CktGraphicsContext(kDisplay) {}
    void SaveState() override {}
    void RestoreState() override {}
    void DrawLine(const CktRGBAColor&, float, const CktFloatPoint&, const CktFloatPoint&) override {}
    void StrokeRect(const CktRGBAColor&, float, const CktFloatRect&) override {}
    void FillRect(const CktRGBAColor&, const CktFloatRect&) override {}
};

void ExpectRect(const CktFloatRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(CktGraphicsContext, UpdateRectanglesCollectAndCull)
{
    PlainContext context;
    EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(0, 0, 100, 100)));

    context.AddUpdateRect(CktFloatRect(5, 5, 0, 10));
    EXPECT_TRUE(context.m_updateRects.empty());
    ExpectRect(context.m_updateBounds, 0, 0, 0, 0);

    context.AddUpdateRect(CktFloatRect(0, 0, 10, 10));
    context.AddUpdateRect(CktFloatRect(20, 0, 5, 5));
    ASSERT_EQ(context.m_updateRects.size(), 2u);
    ExpectRect(context.m_updateBounds, 0, 0, 25, 10);

    // Inside the bounds but between the two rectangles: culled.
    EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(12, 2, 5, 5)));
    EXPECT_TRUE(context.IntersectsUpdateRects(CktFloatRect(22, 2, 1, 1)));
    EXPECT_TRUE(context.IntersectsUpdateRects(CktFloatRect(-5, -5, 6, 6)));

    context.ClearUpdateRects();
    EXPECT_TRUE(context.m_updateRects.empty());
    ExpectRect(context.m_updateBounds, 0, 0, 0, 0);
    EXPECT_FALSE(context.IntersectsUpdateRects(CktFloatRect(0, 0, 10, 10)));
}

TEST(CktGraphicsContext, PlainContextConvertsToItself)
{
    PlainContext context;
    CktFloatPoint p = context.ConvertPointToDevice(CktFloatPoint{3.5f, -2.0f});
    EXPECT_FLOAT_EQ(p.x, 3.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    ExpectRect(context.ConvertRectToUser(CktFloatRect(1, 2, 3, 4)), 1, 2, 3, 4);
    CktFloatSize s = context.ConvertSizeToDevice(CktFloatSize{7, 8});
    EXPECT_FLOAT_EQ(s.width, 7);
    EXPECT_FLOAT_EQ(s.height, 8);
    EXPECT_FLOAT_EQ(context.ConvertLengthToDevice(2.5f), 2.5f);
    EXPECT_FLOAT_EQ(context.GetDevicePixelLength(), 1.0f);
}

}  // namespace CktGraphicsContextTests
