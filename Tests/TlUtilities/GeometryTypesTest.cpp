/*
 * Builds small rectangles, vectors and margins, applies one operation at a time and compares the
 * fields left behind. Rectangle edges and hit tests are expected to work on the standardised form,
 * in which a negative size is flipped, while emptiness is judged on the sizes as given, so a
 * flipped rectangle has proper edges and still counts as empty. A null rectangle is a further
 * state, reached by shrinking below zero size, and a shared helper supplies one. Several tests
 * carry one object through successive calls, so the order of their lines matters.
 */
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatVector2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One row of the edge table: edges and midpoints after standardising, emptiness before it. For
// {10, 20, -30, 40} the x range is 10 - 30 = -20 to 10 with midpoint -5, yet empty is true because
// the width is negative.
struct GeometryRectCase {
    const char* name;
    CktFloatRect rect;
    float minX, maxX, minY, maxY, midX, midY;
    bool empty;
};

// Compares the raw fields and not the edge getters, so a negative size left by an operation is
// seen instead of being standardised away.
void ExpectRect(const CktFloatRect& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(x, rect.x);
    EXPECT_FLOAT_EQ(y, rect.y);
    EXPECT_FLOAT_EQ(width, rect.width);
    EXPECT_FLOAT_EQ(height, rect.height);
}

// Shrinks a unit rectangle by 1 on both sides along x; 1 - 2 = -1 is below zero, which turns it
// null. Going through Inflate keeps the tests independent of how null is stored.
CktFloatRect GeometryNullRect()
{
    CktFloatRect rect(0, 0, 1, 1);
    rect.Inflate(-1, 0);
    return rect;
}

}  // namespace

TEST(GeometryUnitsTest, ConstantsConvertBothWays)
{
    EXPECT_FLOAT_EQ(2.8346457f, c_pointsPerMillimeter);
    EXPECT_FLOAT_EQ(0.35277778f, c_millimetersPerPoint);
    // An inch is 25.4 mm or 72 points, so 25.4 * 2.8346457 / 72 comes back to 1 within float
    // rounding.
    EXPECT_NEAR(1.0f, 25.4f * c_pointsPerMillimeter / 72.0f, 1e-6f);
}

TEST(GeometryRectTest, EdgesAreThoseOfTheStandardisedRectangle)
{
    const GeometryRectCase cases[] = {
        {"plain", {10, 20, 30, 40}, 10, 40, 20, 60, 25, 40, false},
        {"negative width", {10, 20, -30, 40}, -20, 10, 20, 60, -5, 40, true},
        {"negative height", {10, 20, 30, -40}, 10, 40, -20, 20, 25, 0, true},
        {"zero width", {10, 20, 0, 40}, 10, 10, 20, 60, 10, 40, true},
        {"zero height", {10, 20, 30, 0}, 10, 40, 20, 20, 25, 20, true},
        {"default", {}, 0, 0, 0, 0, 0, 0, true},
    };
    for (const GeometryRectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison is possible because the table uses small whole numbers, which float
        // adds and halves without rounding.
        EXPECT_EQ(c.minX, c.rect.GetMinX());
        EXPECT_EQ(c.maxX, c.rect.GetMaxX());
        EXPECT_EQ(c.minY, c.rect.GetMinY());
        EXPECT_EQ(c.maxY, c.rect.GetMaxY());
        EXPECT_EQ(c.midX, c.rect.GetMidX());
        EXPECT_EQ(c.midY, c.rect.GetMidY());
        EXPECT_EQ(c.empty, c.rect.IsEmpty());
        EXPECT_FALSE(c.rect.IsNull());
    }
    // NaN fails ordered comparisons, so a check written as width <= 0 would miss it; one shaped
    // like !(width > 0) catches it.
    EXPECT_TRUE(CktFloatRect(0, 0, std::nanf(""), 5).IsEmpty());
}

TEST(GeometryRectTest, InflateGrowsAndShrinksTheStandardisedRectangle)
{
    CktFloatRect rect(10, 20, 30, 40);
    // The amounts apply to both sides: the origin moves by (2, 3) and the size grows by twice
    // that, 30 + 4 = 34 and 40 + 6 = 46.
    rect.Inflate(2, 3);
    ExpectRect(rect, 8, 17, 34, 46);
    rect.Inflate(-2, -3);
    ExpectRect(rect, 10, 20, 30, 40);

    CktFloatRect flipped(40, 60, -30, -40);
    // The flipped input covers 10 to 40 by 20 to 60. It is stored back with positive sizes, so x
    // becomes 10 - 1 = 9 and not 40 - 1.
    flipped.Inflate(1, 1);
    ExpectRect(flipped, 9, 19, 32, 42);

    // Down to zero size is still a rectangle, only empty.
    CktFloatRect thin(10, 20, 30, 40);
    // 30 - 2 * 15 is exactly 0, the last width before the null state.
    thin.Inflate(-15, 0);
    EXPECT_FALSE(thin.IsNull());
    EXPECT_TRUE(thin.IsEmpty());
    ExpectRect(thin, 25, 20, 0, 40);
}

TEST(GeometryRectTest, ShrinkingPastZeroGivesTheNullRectangle)
{
    // Taken by value because the elements of an initializer list are const and the loop body
    // changes its rectangle.
    for (CktFloatRect rect : {CktFloatRect(10, 20, 30, 40), CktFloatRect(10, 20, -30, 40)}) {
        // 40 - 2 * 20.5 = -1. One side below zero is enough, even though the width is untouched.
        rect.Inflate(0, -20.5f);
        EXPECT_TRUE(rect.IsNull());
        EXPECT_TRUE(rect.IsEmpty());
        EXPECT_TRUE(std::isinf(rect.x));
        EXPECT_EQ(0.0f, rect.width);
        // The null rectangle stays null whatever happens to it.
        rect.Inflate(100, 100);
        EXPECT_TRUE(rect.IsNull());
        // Infinity plus 5 is still infinity, so a move cannot bring the rectangle back.
        rect.Offset(5, 5);
        EXPECT_TRUE(rect.IsNull());
        EXPECT_FALSE(rect.ContainsPoint(CktFloatPoint{0, 0}));
        EXPECT_FALSE(rect.Intersects(CktFloatRect(-1e30f, -1e30f, 2e30f, 2e30f)));
    }
}

TEST(GeometryRectTest, OffsetMovesTheOrigin)
{
    CktFloatRect rect(10, 20, -30, 40);
    // Offset does not standardise: the width stays -30 and x is the raw field, 10 - 5 = 5.
    rect.Offset(-5, 2.5f);
    ExpectRect(rect, 5, 22.5f, -30, 40);
}

TEST(GeometryRectTest, IntersectWritesTheUnclampedOverlap)
{
    CktFloatRect out;
    // The overlap runs from the larger minimum edge to the smaller maximum edge: x from max(0, 5)
    // = 5 to min(10, 15) = 10, y from 2 to 6.
    EXPECT_TRUE(CktFloatRect::Intersect(out, CktFloatRect(0, 0, 10, 10), CktFloatRect(5, 2, 10, 4)));
    ExpectRect(out, 5, 2, 5, 4);

    // Apart along x: the width is the negative gap; the result is empty.
    EXPECT_FALSE(CktFloatRect::Intersect(out, CktFloatRect(0, 0, 10, 10), CktFloatRect(15, 0, 10, 10)));
    // The output is written even when the answer is false: min(10, 25) - max(0, 15) = -5.
    ExpectRect(out, 15, 0, -5, 10);
    EXPECT_TRUE(out.IsEmpty());

    // Apart along y, operands standardised first.
    EXPECT_FALSE(CktFloatRect::Intersect(out, CktFloatRect(0, 10, 10, -10), CktFloatRect(2, 30, 4, -10)));
    // Standardised, the operands cover y 0 to 10 and 20 to 30, which gives a height of 10 - 20 =
    // -10.
    ExpectRect(out, 2, 20, 4, -10);

    // Touching edges share no area.
    EXPECT_FALSE(CktFloatRect::Intersect(out, CktFloatRect(0, 0, 10, 10), CktFloatRect(10, 0, 10, 10)));
    ExpectRect(out, 10, 0, 0, 10);

    EXPECT_FALSE(CktFloatRect::Intersect(out, GeometryNullRect(), CktFloatRect(0, 0, 10, 10)));
    EXPECT_FALSE(CktFloatRect::Intersect(out, GeometryNullRect(), GeometryNullRect()));

    // The result may be one of the operands.
    CktFloatRect a(0, 0, 10, 10);
    // With the output aliasing an operand, the edges must be worked out before a field is stored;
    // writing x early would shift the right edge derived from it.
    EXPECT_TRUE(CktFloatRect::Intersect(a, a, CktFloatRect(-5, 5, 10, 10)));
    ExpectRect(a, 0, 5, 5, 5);
}

TEST(GeometryRectTest, IntersectsOnlyWhenSharingAnArea)
{
    // The zero width row lies strictly between the edges, so comparing edges alone would accept
    // it; the shared width, 5 - 5 = 0, is what rules it out.
    const struct {
        const char* name;
        CktFloatRect other;
        bool intersects;
    } cases[] = {
        {"overlapping", {5, 5, 10, 10}, true},
        {"inside", {2, 2, 1, 1}, true},
        {"around", {-5, -5, 20, 20}, true},
        {"flipped overlapping", {15, 15, -10, -10}, true},
        {"apart", {20, 0, 5, 5}, false},
        {"touching right edge", {10, 0, 5, 5}, false},
        {"touching bottom edge", {0, 10, 5, 5}, false},
        {"zero width inside", {5, 0, 0, 10}, false},
    };
    const CktFloatRect rect(0, 0, 10, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.intersects, rect.Intersects(c.other));
        EXPECT_EQ(c.intersects, c.other.Intersects(rect));
    }
}

TEST(GeometryRectTest, UnionHoldsBothAndSkipsEmptyOperands)
{
    CktFloatRect rect(0, 0, 10, 10);
    // Union changes the receiver and returns it, hence the address check. The result spans x 0 to
    // 25 and y -5 to 10.
    EXPECT_EQ(&rect, &rect.Union(CktFloatRect(20, -5, 5, 5)));
    ExpectRect(rect, 0, -5, 25, 15);

    // A negative size counts as empty, so a flipped operand is skipped too.
    rect = CktFloatRect(0, 0, 10, 10);
    // Standardising first, as Intersects does, would stretch the result to 40 by 40.
    rect.Union(CktFloatRect(40, 40, -10, -10));
    ExpectRect(rect, 0, 0, 10, 10);

    // An empty operand, even far away, yields the other.
    rect = CktFloatRect(0, 0, 10, 10);
    rect.Union(CktFloatRect(100, 100, 0, 5));
    ExpectRect(rect, 0, 0, 10, 10);
    rect.Union(GeometryNullRect());
    ExpectRect(rect, 0, 0, 10, 10);

    CktFloatRect empty(-50, -50, 5, 0);
    // An empty receiver is replaced by the argument, so a running union can start from an empty or
    // null rectangle.
    empty.Union(CktFloatRect(1, 2, 3, 4));
    ExpectRect(empty, 1, 2, 3, 4);
    CktFloatRect null = GeometryNullRect();
    null.Union(CktFloatRect(1, 2, 3, 4));
    ExpectRect(null, 1, 2, 3, 4);
}

// Ranges are half-open, min <= value < max, so a point on an edge shared by two adjoining
// rectangles belongs to one of them.
TEST(GeometryRectTest, ContainsPointIncludesOnlyTheLeftAndTopEdges)
{
    const CktFloatRect rect(0, 0, 10, 20);
    const struct {
        CktFloatPoint point;
        bool inside;
    } cases[] = {
        {{0, 0}, true}, {{5, 10}, true}, {{0, 19.9f}, true}, {{9.9f, 0}, true},
        {{10, 5}, false}, {{5, 20}, false}, {{-0.1f, 5}, false}, {{5, -0.1f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(c.inside, rect.ContainsPoint(c.point));
    }
    EXPECT_TRUE(CktFloatRect(10, 20, -10, -20).ContainsPoint(CktFloatPoint{0, 0}));
    EXPECT_FALSE(CktFloatRect(5, 5, 0, 0).ContainsPoint(CktFloatPoint{5, 5}));
}

TEST(GeometryRectTest, ContainsRectIncludesEdges)
{
    const CktFloatRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.ContainsRect(CktFloatRect(2, 2, 3, 3)));
    EXPECT_TRUE(rect.ContainsRect(rect));
    EXPECT_TRUE(rect.ContainsRect(CktFloatRect(10, 10, -10, -10)));
    // A strip of zero width on the right edge is accepted: emptiness does not rule out
    // containment, but null does.
    EXPECT_TRUE(rect.ContainsRect(CktFloatRect(10, 0, 0, 10)));
    EXPECT_FALSE(rect.ContainsRect(CktFloatRect(5, 5, 6, 1)));
    EXPECT_FALSE(rect.ContainsRect(CktFloatRect(-1, 0, 2, 2)));
    EXPECT_FALSE(CktFloatRect(2, 2, 3, 3).ContainsRect(rect));
    EXPECT_FALSE(rect.ContainsRect(GeometryNullRect()));
    EXPECT_FALSE(GeometryNullRect().ContainsRect(GeometryNullRect()));
}

TEST(GeometryRectTest, IsEqualComparesStandardisedRectangles)
{
    const CktFloatRect rect(0, 0, 10, 20);
    EXPECT_TRUE(rect.IsEqual(CktFloatRect(0, 0, 10, 20)));
    EXPECT_TRUE(rect.IsEqual(CktFloatRect(10, 20, -10, -20)));
    // There is no tolerance; near 20 floats lie about 0.000002 apart, so 20.001f is a different
    // value.
    EXPECT_FALSE(rect.IsEqual(CktFloatRect(0, 0, 10, 20.001f)));
    EXPECT_FALSE(rect.IsEqual(CktFloatRect(0.001f, 0, 10, 20)));
    EXPECT_FALSE(rect.IsEqual(GeometryNullRect()));
    EXPECT_TRUE(GeometryNullRect().IsEqual(GeometryNullRect()));
}

TEST(GeometryVectorTest, ArithmeticIsComponentWise)
{
    CktFloatVector2D v(1, 2);
    const CktFloatVector2D w(3, -4);
    // The object is carried through the steps: (4, -2), (3, -3), (6, -6), (1.5, -1.5). These
    // values are exact in binary, so == is reliable.
    EXPECT_EQ(&v, &(v += w));
    EXPECT_EQ(CktFloatVector2D(4, -2), v);
    v -= CktFloatVector2D(1, 1);
    EXPECT_EQ(CktFloatVector2D(3, -3), v);
    v *= 2;
    EXPECT_EQ(CktFloatVector2D(6, -6), v);
    v /= 4;
    EXPECT_EQ(CktFloatVector2D(1.5f, -1.5f), v);

    EXPECT_EQ(CktFloatVector2D(4, -2), CktFloatVector2D(1, 2) + w);
    EXPECT_EQ(CktFloatVector2D(-2, 6), CktFloatVector2D(1, 2) - w);
    EXPECT_EQ(CktFloatVector2D(1.5f, -2), w / 2);
    EXPECT_EQ(CktFloatVector2D(-3, 4), w * -1);
    EXPECT_EQ(CktFloatVector2D(6, -8), 2.0f * w);
    EXPECT_EQ(CktFloatVector2D(0, 0), CktFloatVector2D());
}

TEST(GeometryVectorTest, ConvertsToAndFromPoints)
{
    const CktFloatPoint point{2.5f, -7};
    const CktFloatVector2D v(point);
    EXPECT_EQ(2.5f, v.x);
    EXPECT_EQ(-7.0f, v.y);
    // The vector sum converts to a point implicitly here, while the way in is a constructor call.
    const CktFloatPoint back = CktFloatVector2D(1, 2) + v;
    EXPECT_EQ(3.5f, back.x);
    EXPECT_EQ(-5.0f, back.y);
}

TEST(GeometryVectorTest, LengthDotAndKross)
{
    EXPECT_FLOAT_EQ(5.0f, CktFloatVector2D(3, -4).Length());
    EXPECT_EQ(0.0f, CktFloatVector2D().Length());
    EXPECT_FLOAT_EQ(11.0f, CktFloatVector2D(1, 2).Dot(CktFloatVector2D(3, 4)));
    // Kross is x1 * y2 - y1 * x2, here 1 * 4 - 2 * 3 = -2; swapping the operands flips the sign.
    EXPECT_FLOAT_EQ(-2.0f, CktFloatVector2D(1, 2).Kross(CktFloatVector2D(3, 4)));
    EXPECT_FLOAT_EQ(2.0f, CktFloatVector2D(3, 4).Kross(CktFloatVector2D(1, 2)));
    // Perpendicular: dot 0; parallel: kross 0.
    EXPECT_EQ(0.0f, CktFloatVector2D(2, 1).Dot(CktFloatVector2D(-1, 2)));
    EXPECT_EQ(0.0f, CktFloatVector2D(2, 1).Kross(CktFloatVector2D(-4, -2)));
}

TEST(GeometryVectorTest, EqualOnlyForEqualComponents)
{
    EXPECT_TRUE(CktFloatVector2D(1, 2) == CktFloatVector2D(1, 2));
    EXPECT_FALSE(CktFloatVector2D(1, 2) == CktFloatVector2D(1, std::nextafter(2.0f, 3.0f)));
    EXPECT_FALSE(CktFloatVector2D(1, 2) == CktFloatVector2D(2, 1));
    EXPECT_FALSE(CktFloatVector2D(1e-6f, 0) == CktFloatVector2D());
    EXPECT_TRUE(CktFloatVector2D(1, 2) != CktFloatVector2D(1, 3));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN differs from itself, which a bytewise comparison would get wrong.
    EXPECT_FALSE(CktFloatVector2D(nan, 0) == CktFloatVector2D(nan, 0));
}

TEST(GeometryMarginTest, UnionTakesTheLargerSide)
{
    CktFloatMargin margin(1, 5, -2, 0);
    // Sides are compared as signed numbers, not by magnitude, so -1 wins over -2.
    EXPECT_EQ(&margin, &margin.Union(CktFloatMargin(3, 4, -1, 0.5f)));
    EXPECT_EQ(3.0f, margin.left);
    EXPECT_EQ(5.0f, margin.top);
    EXPECT_EQ(-1.0f, margin.right);
    EXPECT_EQ(0.5f, margin.bottom);

    const CktFloatMargin a(1, 2, 3, 4);
    const CktFloatMargin b(4, 3, 2, 1);
    const CktFloatMargin both = CktFloatMargin::Union(a, b);
    EXPECT_EQ(4.0f, both.left);
    EXPECT_EQ(3.0f, both.top);
    EXPECT_EQ(3.0f, both.right);
    EXPECT_EQ(4.0f, both.bottom);
    EXPECT_EQ(1.0f, a.left);  // operands unchanged

    const CktFloatMargin zero;
    EXPECT_EQ(0.0f, zero.left + zero.top + zero.right + zero.bottom);
}
