/*
 * Checks how Quartz paths are flattened into line segments, and the helpers that build, sample and
 * append to paths. The tests share a pattern: build a CGPath, run a function, copy the result with
 * Elements, then compare types, counts and coordinates. Expected values are worked out from the
 * Bézier formulas, so they change with the subdivision rule or the flatness limit. Paths are plain
 * CoreGraphics references, so a test releases both what it creates and what the flattener returns.
 */
#include "CktMathUtilities.h"
#include "CktQuartzPathFlattener.h"
#include "CktQuartzPathUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace CktQuartzPathTests {

// A copy of one path element that owns its points. CGPathApply lends its element just for the
// callback, so the copy is what a test can index later, even after the path has changed.
struct Element {
    CGPathElementType type;
    std::vector<CGPoint> points;
};

std::vector<Element> Elements(CGPathRef path)
{
    std::vector<Element> elements;
    CGPathApply(path, &elements, [](void* info, const CGPathElement* e) {
        // The element carries no point count, so it follows from the type: none for a close, two
        // for a quadratic curve, three for a cubic, one for a move or a line. Too high a count
        // would read past the element's points.
        int count = e->type == kCGPathElementCloseSubpath ? 0 : e->type == kCGPathElementAddQuadCurveToPoint ? 2
                    : e->type == kCGPathElementAddCurveToPoint                                             ? 3
                                                                                                           : 1;
        static_cast<std::vector<Element>*>(info)->push_back({e->type, std::vector<CGPoint>(e->points, e->points + count)});
    });
    return elements;
}

size_t Count(const std::vector<Element>& elements, CGPathElementType type)
{
    size_t n = 0;
    for (const Element& e : elements)
        n += e.type == type ? 1 : 0;
    return n;
}

// The returned path belongs to the caller, who must release it.
CGMutablePathRef CubicPath(CGPoint p0, CGPoint p1, CGPoint p2, CGPoint p3)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, p0.x, p0.y);
    CGPathAddCurveToPoint(path, nullptr, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    return path;
}

TEST(CktQuartzPathFlattener, LinesComeBackUnchangedAndClosedStaysClosed)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(1, 2, 3, 4));
    // The rectangle is a closed subpath and this one is open, so exactly one close in the result
    // shows that the flattener neither drops a close nor adds one.
    CGPathMoveToPoint(path, nullptr, 9, 9);
    CGPathAddLineToPoint(path, nullptr, 10, 12);
    CGMutablePathRef flat = CktQuartzPathFlattener::FlattenPath(path);
    EXPECT_TRUE(CGPathEqualToPath(flat, path));
    EXPECT_EQ(Count(Elements(flat), kCGPathElementCloseSubpath), 1u);
    CGPathRelease(flat);
    CGPathRelease(path);
    EXPECT_EQ(CktQuartzPathFlattener::FlattenPath(nullptr), nullptr);
}

TEST(CktQuartzPathFlattener, DepthFollowsFlatness)
{
    // In these rows d is the largest absolute coordinate of p0 - 2 p1 + p2 and p1 - 2 p2 + p3. The
    // third row gives 0 - 0.08 + 0, so d × 15 sqrt 2 = 1.70, and ln 1.70 / ln 4 = 0.38 rounds up
    // to 1. The second gives 0.85, whose logarithm is negative, so the depth is 0. The last would
    // need 13.
    struct Case {
        CGPoint p0, p1, p2, p3;
        int depth;
    } cases[] = {
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, 0},        // control points on the chord: d = 0
        {{0, 0}, {1, 0.02f}, {2, 0}, {3, 0}, 0},    // d = 0.04, below 1/(15 sqrt 2)
        {{0, 0}, {1, 0.04f}, {2, 0}, {3, 0}, 1},    // d = 0.08
        {{0, 0}, {0, 10}, {10, 10}, {10, 0}, 4},    // d = 10: ceil(ln 212.13 / ln 4)
        {{0, 0}, {0, 1e6f}, {1, 1e6f}, {1, 0}, 8},  // held at 8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CktQuartzPathFlattener::GetSubdivisionDepth(c.p0, c.p1, c.p2, c.p3), c.depth);
        CGMutablePathRef path = CubicPath(c.p0, c.p1, c.p2, c.p3);
        CGMutablePathRef flat = CktQuartzPathFlattener::FlattenPath(path);
        std::vector<Element> elements = Elements(flat);
        // A level halves the pieces of the curve, so depth n gives 2^n lines: 1 at depth 0, 16 at
        // 4, 256 at 8.
        EXPECT_EQ(Count(elements, kCGPathElementAddLineToPoint), size_t(1) << c.depth);
        EXPECT_EQ(Count(elements, kCGPathElementAddCurveToPoint), 0u);
        // The last segment ends on the curve's end point.
        EXPECT_FLOAT_EQ(elements.back().points[0].x, c.p3.x);
        CGPathRelease(flat);
        CGPathRelease(path);
    }
}

TEST(CktQuartzPathFlattener, SegmentsLieOnTheCurve)
{
    // The first half's end is the curve's midpoint by de Casteljau: (5, 7.5) for this arch.
    CGMutablePathRef path = CubicPath({0, 0}, {0, 10}, {10, 10}, {10, 0});
    CGMutablePathRef flat = CktQuartzPathFlattener::FlattenPath(path);
    std::vector<Element> elements = Elements(flat);
    ASSERT_EQ(elements.size(), 17u);
    // Element 0 is the move, so element 8 ends the eighth of 16 equal parameter steps, at t = 1/2:
    // x = (0 + 3·0 + 3·10 + 10) / 8 = 5 and y = (0 + 3·10 + 3·10 + 0) / 8 = 7.5.
    EXPECT_FLOAT_EQ(elements[8].points[0].x, 5.0f);
    EXPECT_FLOAT_EQ(elements[8].points[0].y, 7.5f);
    CGPathRelease(flat);
    CGPathRelease(path);
}

TEST(CktQuartzPathFlattener, QuadraticCurvesFlattenAsTheirCubic)
{
    CGMutablePathRef quad = CGPathCreateMutable();
    CGPathMoveToPoint(quad, nullptr, 0, 0);
    CGPathAddQuadCurveToPoint(quad, nullptr, 15, 30, 30, 0);
    // A quadratic equals the cubic whose control points lie two thirds of the way from its ends to
    // its control point: from (0, 0) towards (15, 30) that is (10, 20), and from (30, 0) it is
    // (20, 20).
    CGMutablePathRef cubic = CubicPath({0, 0}, {10, 20}, {20, 20}, {30, 0});
    CGMutablePathRef flatQuad = CktQuartzPathFlattener::FlattenPath(quad);
    CGMutablePathRef flatCubic = CktQuartzPathFlattener::FlattenPath(cubic);
    EXPECT_TRUE(CGPathEqualToPath(flatQuad, flatCubic));
    // More than a move and one line, so the equality above can't hold merely because neither curve
    // was divided.
    EXPECT_GT(Elements(flatQuad).size(), 2u);
    for (CGPathRef p : {CGPathRef(quad), CGPathRef(cubic), CGPathRef(flatQuad), CGPathRef(flatCubic)})
        CGPathRelease(p);
}

TEST(CktQuartzPathUtilities, RoundedRectangles)
{
    CGMutablePathRef square = CreateRoundedRectPath(CGRectMake(0, 0, 10, 10), 0);
    CGRect box = CGPathGetBoundingBox(square);
    EXPECT_FLOAT_EQ(box.size.width, 10);
    EXPECT_FLOAT_EQ(box.size.height, 10);
    EXPECT_TRUE(CGPathContainsPoint(square, nullptr, CGPointMake(0.1f, 0.1f), false));
    CGPathRelease(square);

    // Radius 2: corners cut, edges kept, and the outline runs from the bottom edge clockwise on screen.
    CGMutablePathRef rounded = CreateRoundedRectPath(CGRectMake(0, 0, 10, 10), 2);
    // The corner arc is centred on (2, 2). The point (0.2, 0.2) is 2.55 away, beyond the radius,
    // while (1, 1) is 1.41 away and stays inside.
    EXPECT_FALSE(CGPathContainsPoint(rounded, nullptr, CGPointMake(0.2f, 0.2f), false));
    EXPECT_TRUE(CGPathContainsPoint(rounded, nullptr, CGPointMake(1, 1), false));
    EXPECT_TRUE(CGPathContainsPoint(rounded, nullptr, CGPointMake(5, 0.1f), false));
    std::vector<Element> elements = Elements(rounded);
    EXPECT_FLOAT_EQ(elements[0].points[0].x, 2);
    EXPECT_FLOAT_EQ(elements[0].points[0].y, 10);
    EXPECT_EQ(Count(elements, kCGPathElementAddCurveToPoint), 4u);
    EXPECT_EQ(elements.back().type, kCGPathElementCloseSubpath);
    CGPathRelease(rounded);
}

TEST(CktQuartzPathUtilities, BezierChainsUseWholeTriples)
{
    const CktFloatPoint p[] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 1}, {6, 0}};
    // A chain needs one start point and three more for a curve, so there are (count - 1) / 3
    // curves, rounded down: 6 points yield one curve and leave two points unused.
    struct Case {
        int count;
        size_t curves;
    } cases[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}};
    for (const Case& c : cases) {
        CGMutablePathRef path = CGPathCreateMutable();
        AddBezierCurvesToPath(path, p, c.count);
        std::vector<Element> elements = Elements(path);
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements[0].type, kCGPathElementMoveToPoint);
        EXPECT_EQ(Count(elements, kCGPathElementAddCurveToPoint), c.curves) << c.count;
        CGPathRelease(path);
    }
    CGMutablePathRef none = CGPathCreateMutable();
    // Zero points add not even a move, unlike the single point above.
    AddBezierCurvesToPath(none, p, 0);
    EXPECT_TRUE(CGPathIsEmpty(none));
    AddLineToPath(none, 1, 2, 3, 4);
    EXPECT_EQ(Elements(none).size(), 2u);
    CGPathRelease(none);
}

TEST(CktQuartzPathUtilities, SmoothCurvesPassThroughThePoints)
{
    const CktFloatPoint p[] = {{0, 0}, {10, 10}, {20, 0}};
    CGMutablePathRef path = CGPathCreateMutable();
    AddSmoothCurveToPath(path, p, 3, 0.25f);
    std::vector<Element> elements = Elements(path);
    ASSERT_EQ(elements.size(), 3u);
    // d = (p2 - p0) × 0.25 = (5, 0): the first curve ends at the middle point with both control
    // points at P - d, the second leaves it at P + d.
    EXPECT_FLOAT_EQ(elements[1].points[0].x, 5);
    EXPECT_FLOAT_EQ(elements[1].points[1].x, 5);
    EXPECT_FLOAT_EQ(elements[1].points[2].x, 10);
    EXPECT_FLOAT_EQ(elements[1].points[2].y, 10);
    EXPECT_FLOAT_EQ(elements[2].points[0].x, 15);
    EXPECT_FLOAT_EQ(elements[2].points[1].x, 15);
    EXPECT_FLOAT_EQ(elements[2].points[2].x, 20);
    CGPathRelease(path);

    // Four points: the inner curve takes the point before its end first, then the one after its start.
    const CktFloatPoint q[] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    CGMutablePathRef chain = CGPathCreateMutable();
    // At the point 20, d = (30 - 10) × 0.5 = 10, and at the point 10 it is (20 - 0) × 0.5 = 10.
    // This puts the inner curve's control points exactly on its own ends.
    AddSmoothCurveToPath(chain, q, 4, 0.5f);
    std::vector<Element> links = Elements(chain);
    ASSERT_EQ(links.size(), 4u);
    EXPECT_FLOAT_EQ(links[2].points[0].x, 10);  // P - d with P = 20, d = 10
    EXPECT_FLOAT_EQ(links[2].points[1].x, 20);  // previous P + d with P = 10
    CGPathRelease(chain);

    // Two points still make one curve from the first to the second.
    CGMutablePathRef two = CGPathCreateMutable();
    AddSmoothCurveToPath(two, p, 2, 0.25f);
    EXPECT_EQ(Count(Elements(two), kCGPathElementAddCurveToPoint), 1u);
    CGPathRelease(two);
}

TEST(CktQuartzPathUtilities, CollectsTheFlattenedPoints)
{
    CGMutablePathRef path = CubicPath({0, 0}, {0, 10}, {10, 10}, {10, 0});
    CGPathAddLineToPoint(path, nullptr, 0, 0);
    CGPathCloseSubpath(path);
    std::vector<CktFloatVector2D> points;
    CollectPathPoints(path, points);
    ASSERT_EQ(points.size(), 18u);  // the move, 16 segments, the closing line; the close adds none
    EXPECT_FLOAT_EQ(points[8].x, 5.0f);
    EXPECT_FLOAT_EQ(points[8].y, 7.5f);
    CGPathRelease(path);
}

TEST(CktQuartzPathUtilities, ExitPointsLieOnTheOutline)
{
    CGMutablePathRef square = CGPathCreateMutable();
    CGPathAddRect(square, nullptr, CGRectMake(0, 0, 10, 10));
    CktFloatPoint right = FindPathExitPoint(square, 1, 0, 5, 5, 0.01f);
    EXPECT_NEAR(right.x, 10, 0.005);
    EXPECT_NEAR(right.y, 5, 1e-5);
    // The direction need not have unit length; this one runs from the centre into a corner.
    CktFloatPoint diagonal = FindPathExitPoint(square, -1, -1, 5, 5, 0.01f);
    EXPECT_NEAR(diagonal.x, 0, 0.005);
    EXPECT_NEAR(diagonal.y, 0, 0.005);
    // A tolerance that is not positive still ends, close to the edge.
    for (float tolerance : {0.0f, -1.0f, std::nanf("")}) {
        // NaN would slip through a check such as tolerance <= 0, because that comparison is false
        // for it, so it is tried apart from 0 and -1.
        CktFloatPoint p = FindPathExitPoint(square, 0, 1, 5, 5, tolerance);
        EXPECT_NEAR(p.y, 10, 0.001) << tolerance;
    }
    CGPathRelease(square);

    CGMutablePathRef circle = CGPathCreateMutable();
    CGPathAddEllipseInRect(circle, nullptr, CGRectMake(-5, -5, 10, 10));
    CktFloatPoint onCircle = FindPathExitPoint(circle, 1, 1, 0, 0, 0.001f);
    EXPECT_NEAR(CktMathUtilities::Length(onCircle.x, onCircle.y), 5.0, 0.01);
    CGPathRelease(circle);
}

TEST(CktQuartzPath, AddingAPathAppendsItsElementsTransformedEvenToItself)
{
    CGMutablePathRef path = CubicPath({0, 0}, {1, 2}, {3, 4}, {5, 6});
    CGPathAddLineToPoint(path, nullptr, 7, 8);
    CGPathCloseSubpath(path);
    // Taken before the path is appended to itself below, which changes it. It has four elements:
    // move, curve, line, close.
    const std::vector<Element> once = Elements(path);
    // Many small paths after one another, moved along.
    CGMutablePathRef many = CGPathCreateMutable();
    const CGAffineTransform moved = CGAffineTransformMakeTranslation(10, 20);
    for (int i = 0; i < 50; ++i)
        CGPathAddPath(many, &moved, path);
    const std::vector<Element> all = Elements(many);
    ASSERT_EQ(50 * once.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Element& e = once[i % once.size()];
        ASSERT_EQ(e.type, all[i].type);
        for (size_t k = 0; k < e.points.size(); ++k) {
            // Exact comparison works because the coordinates are small whole numbers, which
            // floating point holds without rounding.
            EXPECT_EQ(e.points[k].x + 10, all[i].points[k].x);
            EXPECT_EQ(e.points[k].y + 20, all[i].points[k].y);
        }
    }
    // Added to itself: doubled, the second half as the first.
    CGPathAddPath(path, nullptr, path);
    // Source and destination were the same object. An append that walked the source while it grew
    // could run on without end or read storage that had moved, so the count of eight is asserted
    // before the elements are compared.
    const std::vector<Element> twice = Elements(path);
    ASSERT_EQ(2 * once.size(), twice.size());
    for (size_t i = 0; i < twice.size(); ++i) {
        EXPECT_EQ(once[i % once.size()].type, twice[i].type);
        for (size_t k = 0; k < twice[i].points.size(); ++k) {
            EXPECT_EQ(once[i % once.size()].points[k].x, twice[i].points[k].x);
            EXPECT_EQ(once[i % once.size()].points[k].y, twice[i].points[k].y);
        }
    }
    CGPathRelease(many);
    CGPathRelease(path);
}

}  // namespace CktQuartzPathTests
