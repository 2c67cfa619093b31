/*
 * Tests the plane geometry, angle, rounding and random helpers of CktMathUtilities, mostly with
 * tables of inputs and hand-computed results. Coordinates have y growing downwards, so "up" is
 * negative y and positive angles turn clockwise. The tests also pin the results for degenerate
 * input such as null pointers, zero lengths, empty counts and flipped rectangles. Float results
 * are compared exactly where the arithmetic allows it and within a tolerance elsewhere. The tests
 * share only constants and one helper, and those that use the library's random generator seed it
 * themselves.
 */
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktMathUtilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Written out here rather than taken from M::Pi(), so that the function is checked against an
// independent value.
constexpr double c_geometryPi = 3.141592653589793;

using M = CktMathUtilities;

// The expected coordinates come first. A tolerance of 0 asks for exact equality, which the ellipse
// test uses where the start point must come back untouched.
void ExpectPointNear(float x, float y, const CktFloatPoint& point, float tolerance = 1e-4f)
{
    EXPECT_NEAR(x, point.x, tolerance);
    EXPECT_NEAR(y, point.y, tolerance);
}

}  // namespace

TEST(GeometryMathTest, AnglesAndConstants)
{
    // EXPECT_EQ demands the identical double, while EXPECT_DOUBLE_EQ below allows the few units of
    // rounding that multiplying and dividing bring.
    EXPECT_EQ(c_geometryPi, M::Pi());
    EXPECT_DOUBLE_EQ(180.0, M::RadiansToDegrees(c_geometryPi));
    EXPECT_DOUBLE_EQ(-90.0, M::RadiansToDegrees(-c_geometryPi / 2));
    EXPECT_DOUBLE_EQ(c_geometryPi / 4, M::DegreesToRadians(45.0));
    EXPECT_EQ(0.01f, M::Epsilon);
}

TEST(GeometryMathTest, RoundToNearestIntRoundsHalvesAwayFromZero)
{
    // The halves separate this rule from its neighbours: 2.5 gives 3 where rounding to even gives
    // 2, and -2.5 gives -3 where adding 0.5 and taking the floor gives -2. The last three rows
    // cover values that a plain cast to int leaves undefined: too large saturates at INT_MAX, too
    // small at INT_MIN, and NaN gives 0.
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {0.0, 0},   {0.49, 0},  {0.5, 1},   {1.5, 2},   {2.5, 3},     {2.4999, 2},
        {-0.49, 0}, {-0.5, -1}, {-1.5, -2}, {-2.5, -3}, {-2.51, -3},  {1e9, 1000000000},
        {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.rounded, M::RoundToNearestInt(c.value));
    }
}

TEST(GeometryMathTest, Lengths)
{
    EXPECT_DOUBLE_EQ(5.0, M::Length(3.0, -4.0));
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), M::Length(1.0, 1.0));

    // Integer arguments select the overload with an int result, which drops the fraction: (-10,
    // 10) has length 14.14 and gives 14.
    EXPECT_EQ(5, M::Length(3, 4));
    EXPECT_EQ(1, M::Length(1, 1));   // 1.414 truncated
    EXPECT_EQ(14, M::Length(-10, 10));
    // Beyond the 32-bit squares.
    EXPECT_EQ(100000, M::Length(100000, 0));
    // The true length is about 3.04e9, more than an int can hold, so the result is limited to
    // INT_MAX.
    EXPECT_EQ(INT_MAX, M::Length(INT_MIN, INT_MIN));

    EXPECT_FLOAT_EQ(5.0f, M::Length(CktFloatPoint{1, 1}, CktFloatPoint{4, 5}));
    EXPECT_FLOAT_EQ(5.0f, M::Length(CktFloatPoint{4, 5}, CktFloatPoint{1, 1}));
    EXPECT_EQ(0.0f, M::Length(CktFloatPoint{2, 3}, CktFloatPoint{2, 3}));
}

TEST(GeometryMathTest, RandomInRangeScalesTheLibraryGenerator)
{
    // A span of zero leaves only the lower bound, whatever the generator returns.
    EXPECT_EQ(5, M::RandomInRange(5, 5));

    for (unsigned seed : {1u, 42u, 4711u}) {
        // Seeding twice with the same value makes the generator repeat itself, so r is the number
        // RandomInRange draws next. The check therefore depends on its result coming from the
        // first draw after seeding.
        srandom(seed);
        const int64_t r = random();
        srandom(seed);
        // The product is formed in 64 bits before dividing. With r = 1073741823 the quotient is 99
        // and the result -1; only r = 2147483647 reaches the upper bound of 100.
        EXPECT_EQ(-100 + static_cast<int>(r * 200 / 2147483647), M::RandomInRange(-100, 100));
        // A span wider than 32 bits.
        srandom(seed);
        // The span is 4294967295, and its product with the largest r stays just below 2^63, so the
        // 64-bit arithmetic does not overflow.
        EXPECT_EQ(static_cast<int64_t>(INT_MIN) + r * (static_cast<int64_t>(INT_MAX) - INT_MIN) / 2147483647,
                  M::RandomInRange(INT_MIN, INT_MAX));
    }

    // A set seed gives the same thousand values on each run, so a failure can be repeated.
    srandom(7);
    for (int i = 0; i < 1000; ++i) {
        const int value = M::RandomInRange(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
    }
}

TEST(GeometryMathTest, FloatsEqualIsStrictlyWithinTheTolerance)
{
    // The default tolerance is absolute and does not scale with the operands: neighbouring floats
    // at 1.0 count as different, neighbours at 0.5 as equal. A difference of exactly 2^-23, about
    // 1.19e-7, already fails.
    EXPECT_TRUE(M::FloatsEqual(1.0f, 1.0f));
    EXPECT_TRUE(M::FloatsEqual(0.0f, 1e-7f));
    EXPECT_FALSE(M::FloatsEqual(0.0f, 1.1920929e-7f));
    EXPECT_FALSE(M::FloatsEqual(1.0f, std::nextafter(1.0f, 2.0f)));  // 2^-23 apart
    EXPECT_TRUE(M::FloatsEqual(0.5f, std::nextafter(0.5f, 1.0f)));    // 2^-24 apart

    EXPECT_TRUE(M::FloatsEqual(1.0f, 1.05f, 0.1f));
    // The difference equals the tolerance exactly, and the comparison is strict.
    EXPECT_FALSE(M::FloatsEqual(1.0f, 1.5f, 0.5f));
    // With a tolerance of 0 nothing is equal, not even a value to itself.
    EXPECT_FALSE(M::FloatsEqual(1.0f, 1.0f, 0.0f));
}

TEST(GeometryMathTest, SolveQuadraticEquationGivesPlusRootFirst)
{
    const struct {
        // root1 is (-b + sqrt(b*b - 4ac)) / 2a, which need not be the larger root. For -1, 0, 4
        // the square root is 4, so root1 = 4 / -2 = -2 and root2 = 2.
        float a, b, c, root1, root2;
    } cases[] = {
        {1, -3, 2, 2, 1},    // b < 0
        {1, 3, 2, -1, -2},   // b > 0
        {1, 0, -4, 2, -2},   // b = 0
        {-1, 0, 4, -2, 2},   // a < 0 flips which root is larger
        {2, -4, 2, 1, 1},    // double root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.c);
        float r1 = 0;
        float r2 = 0;
        M::SolveQuadraticEquation(c.a, c.b, c.c, &r1, &r2);
        EXPECT_FLOAT_EQ(c.root1, r1);
        EXPECT_FLOAT_EQ(c.root2, r2);
    }

    // The small root keeps its precision where the textbook formula cancels to 0.
    float small = 0;
    float large = 0;
    // In float, b*b - 4ac = 1e8 - 4 rounds to 1e8, whose root is exactly 1e4, so -b + 1e4 would be
    // 0 instead of about -1e-4.
    M::SolveQuadraticEquation(1.0f, 1e4f, 1.0f, &small, &large);
    EXPECT_FLOAT_EQ(-1e-4f, small);
    EXPECT_FLOAT_EQ(-1e4f, large);
    // With b negative the plus root is the large one, so the two output arguments change places.
    M::SolveQuadraticEquation(1.0f, -1e4f, 1.0f, &large, &small);
    EXPECT_FLOAT_EQ(1e-4f, small);
    EXPECT_FLOAT_EQ(1e4f, large);

    // The discriminant is -4. Both outputs must be overwritten with NaN, not left at their earlier
    // values.
    M::SolveQuadraticEquation(1.0f, 0.0f, 1.0f, &small, &large);
    EXPECT_TRUE(std::isnan(small));
    EXPECT_TRUE(std::isnan(large));

    // Either root may be unwanted: a null pointer is skipped and the other root is still stored.
    // large holds NaN from the call before, so this passes only if it was really written.
    M::SolveQuadraticEquation(1.0f, -3.0f, 2.0f, nullptr, &large);
    EXPECT_FLOAT_EQ(1.0f, large);
}

TEST(GeometryMathTest, CalculateAngleIsClockwiseFromUp)
{
    const double pi = c_geometryPi;
    // Straight up gives a full turn, not 0, while a direction slightly right of it gives almost 0.
    // The results can also exceed one turn: "left" gives 7 pi / 2 or 3 pi / 2 depending on the
    // sign of a zero dy. Both mean the same direction, so compare angles only after reducing them
    // by 2 pi.
    const struct {
        const char* name;
        float dx, dy;
        double angle;
    } cases[] = {
        {"up", 0, -1, 2 * pi},
        {"right", 1, 0, pi / 2},
        {"down", 0, 1, pi},
        {"left", -1, 0, 7 * pi / 2},
        {"left, negative zero", -1, -0.0f, 3 * pi / 2},
        {"zero", 0, 0, 5 * pi / 2},
        {"up right", 1, -1, pi / 4},
        {"down right", 2, 2, 3 * pi / 4},
        {"down left", -1, 1, 5 * pi / 4},
        {"up left", -1, -1, 7 * pi / 4},
        {"almost up, left of it", -1e-3f, -1, 2 * pi - 1e-3},
        {"almost up, right of it", 1e-3f, -1, 1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.angle, M::CalculateAngle(c.dx, c.dy), 1e-6);
        // The overload taking a point must give the identical result, so no tolerance is allowed.
        EXPECT_EQ(M::CalculateAngle(c.dx, c.dy), M::CalculateAngle(CktFloatPoint{c.dx, c.dy}));
    }
}

TEST(GeometryMathTest, RotatePointTurnsClockwiseOnTheMap)
{
    // The point is changed in place, and the angle is in degrees. Up, (0, -10), turned by 90
    // becomes right, (10, 0).
    CktFloatPoint p{0, -10};
    M::RotatePoint(&p, 90, CktFloatPoint{0, 0});
    ExpectPointNear(10, 0, p);

    // Relative to the centre (5, 5) the point is (10, 0). A quarter turn anticlockwise makes that
    // (0, -10), which is (5, -5) after adding the centre back.
    p = CktFloatPoint{15, 5};
    M::RotatePoint(&p, -90, CktFloatPoint{5, 5});
    ExpectPointNear(5, -5, p);

    p = CktFloatPoint{3, 4};
    M::RotatePoint(&p, 360, CktFloatPoint{1, 1});
    ExpectPointNear(3, 4, p);

    // A null point has to be ignored; reaching the next statement is the whole check.
    M::RotatePoint(nullptr, 90, CktFloatPoint{0, 0});

    // Up turned by the angle of a direction points along that direction.
    for (const CktFloatPoint& d : {CktFloatPoint{3, 4}, CktFloatPoint{-3, 4}, CktFloatPoint{-3, -4},
                                   CktFloatPoint{3, -4}, CktFloatPoint{-1, 0}}) {
        SCOPED_TRACE(::testing::Message() << d.x << ", " << d.y);
        // The length of 10 survives the rotation, so for the direction (3, 4) of length 5 the
        // result must be (6, 8).
        CktFloatPoint up{0, -10};
        // CalculateAngle returns radians and RotatePoint takes degrees, so the conversion is
        // needed. For (-1, 0) the angle is 630 degrees, and the turn beyond 360 does not affect
        // where the point lands.
        M::RotatePoint(&up, static_cast<float>(M::RadiansToDegrees(M::CalculateAngle(d))), CktFloatPoint{0, 0});
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        ExpectPointNear(10 * d.x / length, 10 * d.y / length, up);
    }
}

TEST(GeometryMathTest, IsPointInRectUsesStoredFieldsInclusively)
{
    const CktFloatRect rect(0, 0, 10, 20);
    // The far edges belong to the rectangle too, so (10, 20) is inside while 10.01 is not.
    const struct {
        CktFloatPoint point;
        bool inside;
    } cases[] = {
        {{0, 0}, true}, {{10, 20}, true}, {{10, 0}, true}, {{5, 5}, true},
        {{10.01f, 5}, false}, {{5, -0.01f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(c.inside, M::IsPointInRect(c.point, rect));
    }
    // Not standardised: a flipped rectangle holds nothing.
    EXPECT_FALSE(M::IsPointInRect(CktFloatPoint{5, 5}, CktFloatRect(10, 10, -10, -10)));
}

TEST(GeometryMathTest, ClampPointLimitsToTheStandardisedRectangle)
{
    // A negative width and height put the origin at the far corner, so limiting x to the stored
    // fields would mean at least 10 and at most 0.
    const CktFloatRect rect(10, 20, -10, -20);  // (0, 0) to (10, 20)
    // Each coordinate is limited on its own: (-5, 30) becomes (0, 20), which is a corner and not
    // the point where a line to the centre would enter.
    const struct {
        CktFloatPoint point, clamped;
    } cases[] = {
        {{5, 5}, {5, 5}},     {{-1, 5}, {0, 5}},   {{11, 5}, {10, 5}},
        {{5, -3}, {5, 0}},    {{5, 25}, {5, 20}},  {{-5, 30}, {0, 20}},
    };
    for (const auto& c : cases) {
        CktFloatPoint point = c.point;
        const CktFloatPoint clamped = M::ClampPoint(point, rect);
        EXPECT_EQ(c.clamped.x, clamped.x);
        EXPECT_EQ(c.clamped.y, clamped.y);
        // The clamped point is the return value, and the argument has to keep its x.
        EXPECT_EQ(c.point.x, point.x);
    }
}

TEST(GeometryMathTest, CalculatePointsBoundingRectangle)
{
    // Without points there are no extremes to take, so a zero rectangle is returned; the same goes
    // for a negative count below.
    const CktFloatRect none = M::CalculatePointsBoundingRectangle(nullptr, 0);
    EXPECT_TRUE(none.IsEqual(CktFloatRect(0, 0, 0, 0)));
    const CktFloatPoint one[] = {{3, -4}};
    EXPECT_TRUE(M::CalculatePointsBoundingRectangle(one, -1).IsEqual(CktFloatRect()));
    // One point gives a rectangle at that point with no size, which differs from the zero
    // rectangle returned for no points.
    const CktFloatRect single = M::CalculatePointsBoundingRectangle(one, 1);
    EXPECT_EQ(3.0f, single.x);
    EXPECT_EQ(-4.0f, single.y);
    EXPECT_EQ(0.0f, single.width);
    EXPECT_EQ(0.0f, single.height);

    const CktFloatPoint points[] = {{3, -4}, {-2, 5}, {7, 1}, {0, -6}};
    // x runs from -2 to 7 and y from -6 to 5, hence the width 9 and the height 11. No single point
    // holds both minimums, so the axes must be tracked separately.
    const CktFloatRect bounds = M::CalculatePointsBoundingRectangle(points, 4);
    EXPECT_EQ(-2.0f, bounds.x);
    EXPECT_EQ(-6.0f, bounds.y);
    EXPECT_EQ(9.0f, bounds.width);
    EXPECT_EQ(11.0f, bounds.height);
}

TEST(GeometryMathTest, CalculateDistanceToLineMeasuresToTheInfiniteLine)
{
    const CktFloatPoint a{0, 0};
    const CktFloatPoint b{10, 0};
    EXPECT_FLOAT_EQ(3.0f, M::CalculateDistanceToLine(CktFloatPoint{5, 3}, a, b));
    // The nearest end of the segment is 40 away in x, yet the result is 3, because only the
    // distance across the line counts.
    EXPECT_FLOAT_EQ(3.0f, M::CalculateDistanceToLine(CktFloatPoint{50, -3}, a, b));  // beyond b
    EXPECT_EQ(0.0f, M::CalculateDistanceToLine(CktFloatPoint{7, 0}, a, b));
    // The point (0, 2) lies 2 / sqrt(2) = sqrt(2) from the line y = x.
    EXPECT_NEAR(std::sqrt(2.0f), M::CalculateDistanceToLine(CktFloatPoint{0, 2}, CktFloatPoint{0, 0},
                                                            CktFloatPoint{3, 3}), 1e-6f);
    // A line of one point: the distance to that point.
    EXPECT_FLOAT_EQ(5.0f, M::CalculateDistanceToLine(CktFloatPoint{4, 5}, CktFloatPoint{1, 1}, CktFloatPoint{1, 1}));
}

TEST(GeometryMathTest, SideOfLineValues)
{
    const CktFloatPoint left{0, 0};
    const CktFloatPoint right{10, 0};
    const CktFloatPoint top{0, 0};
    const CktFloatPoint bottom{0, 10};
    // The scale of the value depends on the line. For horizontal and vertical lines it is the
    // plain difference in y or x, whichever way the line is drawn. For slanted ones it is a cross
    // product: from (-10, 0) to (10, -10) the point (0, -8) gives 10 * -10 - 20 * -8 = 60, and
    // drawing the line the other way gives -60. Only the sign and zero can be compared between
    // lines.
    const struct {
        const char* name;
        CktFloatPoint p, a, b;
        float value;
    } cases[] = {
        {"start point", {0, 0}, left, right, 0},
        {"end point", {10, 0}, left, right, 0},
        {"near end point", {10, 1e-8f}, left, right, 0},
        {"above horizontal", {5, -2}, left, right, 2},
        {"below horizontal", {5, 3}, left, right, -3},
        {"above horizontal drawn right to left", {5, -2}, right, left, 2},
        {"right of vertical", {4, 5}, top, bottom, 4},
        {"left of vertical drawn upwards", {-4, 5}, bottom, top, -4},
        {"above rising line", {0, -8}, CktFloatPoint{-10, 0}, CktFloatPoint{10, -10}, 60},
        {"on rising line", {0, -5}, CktFloatPoint{-10, 0}, CktFloatPoint{10, -10}, 0},
        {"above line drawn right to left", {0, -8}, CktFloatPoint{10, -10}, CktFloatPoint{-10, 0}, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Despite the name the result is a signed number, not a bool. Used directly as a condition
        // it would be true on both sides of the line, so callers have to compare it with 0.
        const float value = M::IsPointAboveLine(c.p, c.a, c.b);
        EXPECT_FLOAT_EQ(c.value, value);
        // Above and right share one value, and below and left are its negation. A change to one of
        // the four functions therefore has to keep the others in step.
        EXPECT_EQ(value, M::IsPointRightOfLine(c.p, c.a, c.b));
        EXPECT_EQ(-value, M::IsPointBelowLine(c.p, c.a, c.b));
        EXPECT_EQ(-value, M::IsPointLeftOfLine(c.p, c.a, c.b));
    }
}

TEST(GeometryMathTest, IsPointOnLineAndPolyline)
{
    const CktFloatPoint a{0, 0};
    const CktFloatPoint b{10, 10};
    // Two conditions must hold: the point is near the infinite line, and it lies in the box of the
    // end points widened by the tolerance. (12, 12) is exactly on the line but outside the box,
    // which ends at 10.5; (10.3, 10.3) is still within it.
    const struct {
        const char* name;
        CktFloatPoint p;
        float tolerance;
        bool on;
    } cases[] = {
        {"middle", {5, 5}, 0.5f, true},
        {"end", {10, 10}, 0.0f, true},
        {"just off", {5, 5.6f}, 0.5f, true},   // 0.42 from the line
        {"too far off", {5, 6}, 0.5f, false},  // 0.71 from the line
        {"past the end on the line", {12, 12}, 0.5f, false},
        {"past the end within the tolerance", {10.3f, 10.3f}, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.on, M::IsPointOnLine(c.p, a, b, c.tolerance));
    }
    // A horizontal line makes a flat box that the tolerance widens.
    EXPECT_TRUE(M::IsPointOnLine(CktFloatPoint{5, 0.2f}, CktFloatPoint{0, 0}, CktFloatPoint{10, 0}, 0.25f));
    EXPECT_FALSE(M::IsPointOnLine(CktFloatPoint{5, 0.2f}, CktFloatPoint{0, 0}, CktFloatPoint{10, 0}, 0.1f));

    // Three points make two segments, and (10, 5) lies on the second, so a count of 2 no longer
    // finds it. (5, 5) is 5 away from both segments. One point or a null array forms no segment
    // and gives false.
    const CktFloatPoint polyline[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_TRUE(M::IsPointOnPolyline(CktFloatPoint{10, 5}, polyline, 3, 0.1f));
    EXPECT_FALSE(M::IsPointOnPolyline(CktFloatPoint{10, 5}, polyline, 2, 0.1f));
    EXPECT_FALSE(M::IsPointOnPolyline(CktFloatPoint{5, 5}, polyline, 3, 0.1f));
    EXPECT_FALSE(M::IsPointOnPolyline(CktFloatPoint{0, 0}, polyline, 1, 0.1f));
    EXPECT_FALSE(M::IsPointOnPolyline(CktFloatPoint{0, 0}, nullptr, 3, 0.1f));
}

TEST(GeometryMathTest, IsLineCrossingLine)
{
    // Only the segments count: y = x and y = 10 - x meet at (5, 5), which is outside a segment
    // ending at (1, 1). Touching at an end point is a crossing. A vertical line has no finite
    // slope, so it is tried both as the first and as the second line.
    const struct {
        const char* name;
        CktFloatPoint a1, a2, b1, b2;
        bool crosses;
    } cases[] = {
        {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"lines cross outside the segments", {0, 0}, {1, 1}, {0, 10}, {10, 0}, false},
        {"meeting at an end point", {0, 0}, {5, 5}, {5, 5}, {10, 0}, true},
        {"vertical and horizontal", {5, 0}, {5, 10}, {0, 5}, {10, 5}, true},
        {"horizontal and vertical", {0, 5}, {10, 5}, {5, 0}, {5, 10}, true},
        {"vertical misses", {5, 0}, {5, 4}, {0, 5}, {10, 5}, false},
        {"vertical and slanted", {5, 0}, {5, 10}, {0, 0}, {10, 10}, true},
        {"vertical on the same x, y apart", {5, 0}, {5, 1}, {5, 10}, {5, 20}, true},
        {"vertical on other x", {5, 0}, {5, 10}, {6, 0}, {6, 10}, false},
        {"collinear horizontal", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
        {"parallel", {0, 0}, {10, 10}, {0, 1}, {10, 11}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.crosses, M::IsLineCrossingLine(c.a1, c.a2, c.b1, c.b2));
    }
}

TEST(GeometryMathTest, IsLineAndPolylineCrossingRect)
{
    const CktFloatRect rect(0, 0, 10, 10);
    // One end inside or on the edge is enough. With both ends outside, the segment has to meet an
    // edge: the line from (8, -5) to (15, 2) reaches y = 0 at x = 13, beyond the right edge at 10,
    // and so misses.
    const struct {
        const char* name;
        CktFloatPoint a, b;
        bool crosses;
    } cases[] = {
        {"start inside", {5, 5}, {50, 50}, true},
        {"end on the edge", {-5, -5}, {0, 5}, true},
        {"through", {-5, 5}, {15, 5}, true},
        {"through the corners", {-5, -5}, {15, 15}, true},
        {"downwards through top and bottom", {5, -5}, {5, 15}, true},
        {"past a corner", {8, -5}, {15, 2}, false},
        {"apart", {20, 0}, {30, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.crosses, M::IsLineCrossingRect(c.a, c.b, rect));
    }
    // Edges come from the standardised rectangle.
    EXPECT_TRUE(M::IsLineCrossingRect(CktFloatPoint{-5, 5}, CktFloatPoint{15, 5}, CktFloatRect(10, 10, -10, -10)));

    // The first segment runs above the rectangle and the second to its right; only the third,
    // along y = 5, goes through it. That is why 4 points give true and 3 give false.
    const CktFloatPoint polyline[] = {{-5, -5}, {20, -5}, {20, 5}, {-5, 5}};
    EXPECT_TRUE(M::IsPolylineCrossingRect(polyline, 4, rect));
    EXPECT_FALSE(M::IsPolylineCrossingRect(polyline, 3, rect));
    EXPECT_FALSE(M::IsPolylineCrossingRect(polyline, 1, rect));
    EXPECT_FALSE(M::IsPolylineCrossingRect(nullptr, 4, rect));
}

TEST(GeometryMathTest, GetRectangleEdgePointFromTheCentre)
{
    const CktFloatRect rect(0, 0, 100, 50);
    // The centre is (50, 25), and the ray ends at whichever edge it meets first. Direction (4, 1)
    // covers 50 to the right and 12.5 down, giving (100, 37.5); (1, -1) runs out of height after
    // 25 and gives (75, 0). The amount to grow moves every side outwards: with 10 the same (4, 1)
    // covers 60 and 15, giving (110, 40).
    const struct {
        const char* name;
        CktFloatPoint direction;
        float grow;
        float x, y;
    } cases[] = {
        {"right", {1, 0}, 0, 100, 25},
        {"left", {-1, 0}, 0, 0, 25},
        {"up", {0, -1}, 0, 50, 0},
        {"down", {0, 1}, 0, 50, 50},
        {"zero: bottom middle", {0, 0}, 0, 50, 50},
        {"up right to the top", {1, -1}, 0, 75, 0},
        {"down right to the right", {4, 1}, 0, 100, 37.5f},
        {"at the bottom right corner", {2, 1}, 0, 100, 50},
        {"down left to the bottom", {-1, 1}, 0, 25, 50},
        {"up left to the left", {-4, -1}, 0, 0, 12.5f},
        {"at the top left corner", {-2, -1}, 0, 0, 0},
        {"steep up left to the top", {-1, -2}, 0, 37.5f, 0},
        {"right grown", {1, 0}, 5, 105, 25},
        {"up shrunk", {0, -1}, -5, 50, 5},
        {"down right grown", {4, 1}, 10, 110, 40},
    };
    for (const auto& c : cases) {
        // Each case runs twice, because passing the centre explicitly must give the same point as
        // the overload that assumes it.
        SCOPED_TRACE(c.name);
        ExpectPointNear(c.x, c.y, M::GetRectangleEdgePoint(rect, c.direction, c.grow));
        ExpectPointNear(c.x, c.y, M::GetRectangleEdgePoint(rect, c.direction, CktFloatPoint{50, 25}, c.grow));
    }
}

TEST(GeometryMathTest, GetRectangleEdgePointFromElsewhere)
{
    const CktFloatRect rect(0, 0, 100, 50);
    // From the top-left quarter towards the bottom right corner region.
    ExpectPointNear(100, 40, M::GetRectangleEdgePoint(rect, CktFloatPoint{3, 1}, CktFloatPoint{10, 10}, 0));
    // From (40, 10) the ray rises 10 to the top edge and moves 10 to the right, giving (50, 0). In
    // the check before, 90 to the right at a slope of 1 in 3 adds 30 to y, giving (100, 40).
    ExpectPointNear(50, 0, M::GetRectangleEdgePoint(rect, CktFloatPoint{1, -1}, CktFloatPoint{40, 10}, 0));
    // A horizontal ray keeps to the rectangle's middle height.
    ExpectPointNear(100, 25, M::GetRectangleEdgePoint(rect, CktFloatPoint{1, 0}, CktFloatPoint{10, 10}, 0));
    // Shrunk past zero size: the ray leaves at its start.
    ExpectPointNear(50, 25, M::GetRectangleEdgePoint(rect, CktFloatPoint{1, 1}, -30));
}

TEST(GeometryMathTest, GetEllipseEdgePoint)
{
    // The ellipse fills the rectangle: centre (50, 25), half-axes 50 and 25. With these numbers d
    // is about 22.36.
    const CktFloatRect rect(0, 0, 100, 50);
    // From the centre along the diagonal: on the outline, x = y = 1 / sqrt(1/a^2 + 1/b^2).
    const float d = 1.0f / std::sqrt(1.0f / 2500.0f + 1.0f / 625.0f);
    const CktFloatPoint diagonal = M::GetEllipseEdgePoint(rect, CktFloatPoint{1, 1}, 0);
    ExpectPointNear(50 + d, 25 + d, diagonal);
    // Puts the point into the ellipse equation, which has to give 1 on the outline. This check
    // does not depend on how d was worked out.
    EXPECT_NEAR(1.0f, std::pow(diagonal.x - 50, 2.0f) / 2500 + std::pow(diagonal.y - 25, 2.0f) / 625, 1e-5f);

    // Only the direction matters, not its length, so (-3, 0) acts like (-1, 0). The growth is
    // added to the half-axes: shrinking by 5 leaves 45 to the left of the centre, which is x = 5.
    const struct {
        const char* name;
        CktFloatPoint direction;
        float grow;
        float x, y;
    } cases[] = {
        {"down", {0, 1}, 0, 50, 50},
        {"down grown", {0, 1}, 2, 50, 52},
        {"up", {0, -1}, 0, 50, 0},
        {"right", {1, 0}, 0, 100, 25},
        {"left shrunk", {-3, 0}, -5, 5, 25},
        {"up left", {-1, -1}, 0, 50 - d, 25 - d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPointNear(c.x, c.y, M::GetEllipseEdgePoint(rect, c.direction, c.grow));
        ExpectPointNear(c.x, c.y, M::GetEllipseEdgePoint(rect, c.direction, CktFloatPoint{50, 25}, c.grow));
    }

    // From outside the ellipse (the rectangle's corner): the start itself.
    ExpectPointNear(1, 1, M::GetEllipseEdgePoint(rect, CktFloatPoint{1, 0}, CktFloatPoint{1, 1}, 0), 0);
    // From inside off the centre.
    const CktFloatPoint side = M::GetEllipseEdgePoint(rect, CktFloatPoint{1, 0}, CktFloatPoint{50, 40}, 0);
    // The start is 15 below the centre, and 225 / 625 = 0.36 leaves sqrt(0.64) = 0.8 of the
    // half-width, so x = 50 + 40 = 90.
    EXPECT_NEAR(50 + 50 * std::sqrt(1 - 225.0f / 625.0f), side.x, 1e-3f);
    EXPECT_NEAR(40, side.y, 1e-4f);
    // The same calculation along the other axis: 30 to the right of the centre leaves 0.8 of the
    // half-height, so y = 25 + 20 = 45.
    const CktFloatPoint below = M::GetEllipseEdgePoint(rect, CktFloatPoint{0, 1}, CktFloatPoint{80, 25}, 0);
    EXPECT_NEAR(80, below.x, 1e-4f);
    EXPECT_NEAR(25 + 25 * std::sqrt(1 - 900.0f / 2500.0f), below.y, 1e-3f);
    // A flat rectangle has no inside.
    ExpectPointNear(50, 0, M::GetEllipseEdgePoint(CktFloatRect(0, 0, 100, 0), CktFloatPoint{0, 1}, 0), 0);
}
