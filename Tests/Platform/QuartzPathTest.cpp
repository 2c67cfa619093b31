#include <Quartz/CGPath.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace QuartzPathTests {

constexpr float c_pi = 3.14159265358979323846f;

std::vector<CGPathElementType> ElementTypes(CGPathRef path)
{
    std::vector<CGPathElementType> types;
    CGPathApply(path, &types, [](void* info, const CGPathElement* e) {
        static_cast<std::vector<CGPathElementType>*>(info)->push_back(e->type);
    });
    return types;
}

TEST(QuartzPath, ArcsRunTheirDirectionAndJoinTheCurrentPoint)
{
    // Clockwise means towards smaller angles: from the bottom (pi/2 on y-down) to the right.
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, 0, 10);
    CGPathAddArc(path, nullptr, 10, 0, 10, c_pi / 2, 0, true);
    CGPoint end = CGPathGetCurrentPoint(path);
    EXPECT_NEAR(end.x, 20, 1e-4);
    EXPECT_NEAR(end.y, 0, 1e-4);
    // A line to the arc's start (10, 10), then one quarter as one cubic curve.
    EXPECT_EQ(ElementTypes(path), (std::vector<CGPathElementType>{kCGPathElementMoveToPoint,
                                                                 kCGPathElementAddLineToPoint,
                                                                 kCGPathElementAddCurveToPoint}));
    // The quarter bulges away from its centre: (10 + 10 cos 45°, 10 sin 45°) lies on it.
    EXPECT_TRUE(CGPathContainsPoint(path, nullptr, CGPointMake(16.5f, 6.5f), false));
    EXPECT_FALSE(CGPathContainsPoint(path, nullptr, CGPointMake(17.5f, 7.5f), false));
    CGPathRelease(path);

    // The same angles the other way round sweep three quarters.
    CGMutablePathRef longWay = CGPathCreateMutable();
    CGPathAddArc(longWay, nullptr, 0, 0, 1, c_pi / 2, 0, false);
    EXPECT_EQ(ElementTypes(longWay).size(), 4u);
    CGRect box = CGPathGetPathBoundingBox(longWay);
    EXPECT_NEAR(box.origin.x, -1, 1e-3);
    EXPECT_NEAR(box.origin.y, -1, 1e-3);
    EXPECT_NEAR(box.size.width, 2, 1e-3);
    EXPECT_NEAR(box.size.height, 2, 1e-3);
    CGPathRelease(longWay);
}

TEST(QuartzPath, BoundingBoxHoldsControlPointsAndPathBoxDoesNot)
{
    CGMutablePathRef path = CGPathCreateMutable();
    EXPECT_TRUE(CGRectIsNull(CGPathGetBoundingBox(path)));
    CGPathMoveToPoint(path, nullptr, 0, 0);
    CGPathAddCurveToPoint(path, nullptr, 0, 40, 10, 40, 10, 0);
    CGRect withControls = CGPathGetBoundingBox(path);
    CGRect exact = CGPathGetPathBoundingBox(path);
    EXPECT_FLOAT_EQ(withControls.size.height, 40);
    EXPECT_NEAR(exact.size.height, 30, 1e-4);  // the curve's top is 3/4 of its control points' height
    EXPECT_FLOAT_EQ(exact.size.width, 10);
    CGPathRelease(path);
}

TEST(QuartzPath, TransformsApplyToEveryPoint)
{
    CGAffineTransform m = CGAffineTransformScale(CGAffineTransformMakeTranslation(100, 0), 2, 3);
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, &m, CGRectMake(1, 1, 4, 2));
    CGRect box = CGPathGetBoundingBox(path);
    EXPECT_FLOAT_EQ(box.origin.x, 102);
    EXPECT_FLOAT_EQ(box.origin.y, 3);
    EXPECT_FLOAT_EQ(box.size.width, 8);
    EXPECT_FLOAT_EQ(box.size.height, 6);
    CGPathRef moved = CGPathCreateCopyByTransformingPath(path, &m);
    EXPECT_FLOAT_EQ(CGPathGetBoundingBox(moved).origin.x, 304);
    CGPathRelease(moved);
    CGPathRelease(path);
}

TEST(QuartzPath, WindingRulesDecideHoles)
{
    // Two squares, one inside the other: wound the same way the inner one is no hole by the
    // non-zero rule, but is one by the even-odd rule; wound against each other it is a hole by both.
    CGMutablePathRef same = CGPathCreateMutable();
    CGPathAddRect(same, nullptr, CGRectMake(0, 0, 30, 30));
    CGPathAddRect(same, nullptr, CGRectMake(10, 10, 10, 10));
    CGMutablePathRef opposite = CGPathCreateMutable();
    CGPathAddRect(opposite, nullptr, CGRectMake(0, 0, 30, 30));
    CGPoint reversed[] = {{10, 10}, {10, 20}, {20, 20}, {20, 10}};
    CGPathAddLines(opposite, nullptr, reversed, 4);
    CGPathCloseSubpath(opposite);

    struct Case {
        CGPathRef path;
        CGPoint point;
        bool nonZero;
        bool evenOdd;
    } cases[] = {
        {same, {15, 15}, true, false},    {same, {5, 5}, true, true},          {same, {35, 5}, false, false},
        {opposite, {15, 15}, false, false}, {opposite, {25, 15}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGPathContainsPoint(c.path, nullptr, c.point, false), c.nonZero) << c.point.x << "," << c.point.y;
        EXPECT_EQ(CGPathContainsPoint(c.path, nullptr, c.point, true), c.evenOdd) << c.point.x << "," << c.point.y;
    }
    CGPathRelease(same);
    CGPathRelease(opposite);
}

TEST(QuartzPath, OpenSubpathsAreClosedForContainment)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    CGPathAddLines(path, nullptr, triangle, 3);
    EXPECT_TRUE(CGPathContainsPoint(path, nullptr, CGPointMake(2, 2), false));
    EXPECT_FALSE(CGPathContainsPoint(path, nullptr, CGPointMake(6, 6), false));
    CGPathRelease(path);
}

TEST(QuartzPath, StrokeContainmentFollowsWidthCapsAndJoins)
{
    // An open corner: (0, 0) → (10, 0) → (10, 10), stroked 2 wide.
    CGMutablePathRef corner = CGPathCreateMutable();
    CGPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    CGPathAddLines(corner, nullptr, points, 3);

    struct Case {
        CGPoint point;
        CGLineJoin join;
        CGLineCap cap;
        bool inside;
    } cases[] = {
        {{5, 0.9f}, kCGLineJoinMiter, kCGLineCapButt, true},
        {{5, 1.1f}, kCGLineJoinMiter, kCGLineCapButt, false},
        // Past the open start: only square and round caps reach there.
        {{-0.5f, 0}, kCGLineJoinMiter, kCGLineCapButt, false},
        {{-0.5f, 0.5f}, kCGLineJoinMiter, kCGLineCapSquare, true},
        {{-0.5f, 0.5f}, kCGLineJoinMiter, kCGLineCapRound, true},
        {{-0.9f, 0.9f}, kCGLineJoinMiter, kCGLineCapRound, false},
        // The outer corner (10.9, -0.9): filled by a miter, cut off by a bevel or a round join.
        {{10.9f, -0.9f}, kCGLineJoinMiter, kCGLineCapButt, true},
        {{10.9f, -0.9f}, kCGLineJoinBevel, kCGLineCapButt, false},
        {{10.9f, -0.9f}, kCGLineJoinRound, kCGLineCapButt, false},
        {{10.5f, -0.5f}, kCGLineJoinRound, kCGLineCapButt, true},
        {{10.3f, -0.3f}, kCGLineJoinBevel, kCGLineCapButt, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGPathStrokeContainsPoint(corner, c.point, 2, c.join, c.cap, 10), c.inside)
            << c.point.x << "," << c.point.y << " join " << c.join << " cap " << c.cap;

    // A miter longer than the limit becomes a bevel: a right angle has the ratio 1.414.
    EXPECT_FALSE(CGPathStrokeContainsPoint(corner, CGPointMake(10.9f, -0.9f), 2, kCGLineJoinMiter, kCGLineCapButt, 1.2f));
    CGPathRelease(corner);

    // A closed square has no caps; its start corner gets a join.
    CGMutablePathRef square = CGPathCreateMutable();
    CGPathAddRect(square, nullptr, CGRectMake(0, 0, 10, 10));
    EXPECT_TRUE(CGPathStrokeContainsPoint(square, CGPointMake(-0.9f, -0.9f), 2, kCGLineJoinMiter, kCGLineCapButt, 10));
    EXPECT_FALSE(CGPathStrokeContainsPoint(square, CGPointMake(5, 5), 2, kCGLineJoinMiter, kCGLineCapButt, 10));
    CGPathRelease(square);
}

TEST(QuartzPath, RoundDotsAreZeroLengthSubpathsWithRoundCaps)
{
    CGMutablePathRef dot = CGPathCreateMutable();
    CGPathMoveToPoint(dot, nullptr, 5, 5);
    CGPathAddLineToPoint(dot, nullptr, 5, 5);
    EXPECT_TRUE(CGPathStrokeContainsPoint(dot, CGPointMake(5.5f, 5.5f), 2, kCGLineJoinMiter, kCGLineCapRound, 10));
    EXPECT_FALSE(CGPathStrokeContainsPoint(dot, CGPointMake(5.5f, 5.5f), 2, kCGLineJoinMiter, kCGLineCapButt, 10));
    CGPathRelease(dot);
}

}  // namespace QuartzPathTests
