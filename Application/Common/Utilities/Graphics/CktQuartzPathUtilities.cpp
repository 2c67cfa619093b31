/*
 * Builds outlines and curves on Quartz paths and answers geometric questions about them. The Add
 * functions append to a path the caller owns. Points are collected from a flattened copy, the exit
 * point is found by bisection with fill tests, and stroke tests run on one shared bitmap context
 * that is made on demand and kept in a global.
 */
#include "CktQuartzPathUtilities.h"

#include "CktMathUtilities.h"
#include "CktQuartzPathFlattener.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>

#include <algorithm>
#include <cmath>

namespace CktQuartzPathUtilitiesDetail {

constexpr float c_pi = 3.14159265358979323846f;
// What a tolerance that is not positive becomes, and how often the search may halve at most.
constexpr float c_smallestTolerance = 1e-4f;
constexpr int c_maximumHalvings = 64;

// The pixel memory of the probe context; it is global because the context keeps pointing to it.
uint32_t g_probePixel = 0;
CGContextRef g_probeContext = nullptr;

}  // namespace CktQuartzPathUtilitiesDetail

// Starts beside the corner at minX, maxY and runs clockwise with y upwards, so the arc angles fall
// from π/2 to -π. For a 100 × 50 rectangle at the origin and radius 10 it starts at (10, 50), and
// the first arc, about (90, 40), ends at (100, 40).
void AddRoundedRectToPath(CGMutablePathRef path, const CGRect& rect, float r)
{
    using CktQuartzPathUtilitiesDetail::c_pi;
    float minX = CGRectGetMinX(rect), minY = CGRectGetMinY(rect);
    float maxX = CGRectGetMaxX(rect), maxY = CGRectGetMaxY(rect);
    CGPathMoveToPoint(path, nullptr, minX + r, maxY);
    CGPathAddLineToPoint(path, nullptr, maxX - r, maxY);
    CGPathAddArc(path, nullptr, maxX - r, maxY - r, r, c_pi / 2.0f, 0.0f, true);
    CGPathAddLineToPoint(path, nullptr, maxX, minY + r);
    CGPathAddArc(path, nullptr, maxX - r, minY + r, r, 0.0f, -c_pi / 2.0f, true);
    CGPathAddLineToPoint(path, nullptr, minX + r, minY);
    CGPathAddArc(path, nullptr, minX + r, minY + r, r, -c_pi / 2.0f, -c_pi, true);
    CGPathAddLineToPoint(path, nullptr, minX, maxY - r);
    // The angle -π is the same direction as π, so going clockwise to π/2 is a quarter turn.
    CGPathAddArc(path, nullptr, minX + r, maxY - r, r, -c_pi, c_pi / 2.0f, true);
    CGPathCloseSubpath(path);
}

CGMutablePathRef CreateRoundedRectPath(const CGRect& rect, float radius)
{
    CGMutablePathRef path = CGPathCreateMutable();
    if (path != nullptr)
        AddRoundedRectToPath(path, rect, radius);
    return path;
}

void AddLineToPath(CGMutablePathRef path, float x1, float y1, float x2, float y2)
{
    CGPathMoveToPoint(path, nullptr, x1, y1);
    CGPathAddLineToPoint(path, nullptr, x2, y2);
}

void AddBezierCurvesToPath(CGMutablePathRef path, const CktFloatPoint* p, int count)
{
    if (count <= 0 || p == nullptr)
        return;
    CGPathMoveToPoint(path, nullptr, p[0].x, p[0].y);
    // A curve needs three points from k on: with 8 points the curves use 1 to 3 and 4 to 6, and
    // point 7 is left over.
    for (int k = 1; count - k > 2; k += 3)
        CGPathAddCurveToPoint(path, nullptr, p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, p[k + 2].x, p[k + 2].y);
}

void AddSmoothCurveToPath(CGMutablePathRef path, const CktFloatPoint* p, int count, float tension)
{
    if (count <= 0 || p == nullptr)
        return;
    CGPathMoveToPoint(path, nullptr, p[0].x, p[0].y);
    if (count == 1)
        return;
    // Two points have no inner tangent: the single curve starts with its control points at the start.
    CktFloatVector2D c(p[0]);
    // c carries the control point after one inner point into the next curve, which keeps the
    // tangent continuous. For x = 0, 10, 20 and tension 0.25, d is 5: the first curve has both
    // controls at 5, the last both at 15.
    for (int i = 0; i + 2 < count; ++i) {
        CktFloatVector2D point(p[i + 1]);
        CktFloatVector2D d = (CktFloatVector2D(p[i + 2]) - CktFloatVector2D(p[i])) * tension;
        if (i == 0)
            c = point - d;
        CktFloatVector2D before = point - d;
        CGPathAddCurveToPoint(path, nullptr, before.x, before.y, c.x, c.y, point.x, point.y);
        c = point + d;
    }
    CGPathAddCurveToPoint(path, nullptr, c.x, c.y, c.x, c.y, p[count - 1].x, p[count - 1].y);
}

void CollectPathPoints(CGPathRef path, std::vector<CktFloatVector2D>& points)
{
    CGMutablePathRef flat = CktQuartzPathFlattener::FlattenPath(path);
    if (flat == nullptr)
        return;
    // The flattened path has no curves left, and closing a subpath adds no point.
    CGPathApply(flat, &points, [](void* info, const CGPathElement* element) {
        if (element->type == kCGPathElementMoveToPoint || element->type == kCGPathElementAddLineToPoint)
            static_cast<std::vector<CktFloatVector2D>*>(info)->push_back(
                CktFloatVector2D(element->points[0].x, element->points[0].y));
    });
    CGPathRelease(flat);
}

CktFloatPoint FindPathExitPoint(CGPathRef path, float dx, float dy, float x, float y, float tolerance)
{
    if (!(tolerance > 0.0f))
        tolerance = CktQuartzPathUtilitiesDetail::c_smallestTolerance;
    CGRect bounds = CGPathGetBoundingBox(path);
    float width = CGRectIsNull(bounds) ? 0.0f : bounds.size.width;
    float height = CGRectIsNull(bounds) ? 0.0f : bounds.size.height;
    // The direction is scaled so that the far end lies beyond the bounding box: with width 100 and
    // dx = 1, sx is 50.1 and the end is at least 100.2 away in x.
    float sx = dx == 0.0f ? 0.1f : 0.5f * width / std::fabs(dx) + 0.1f;
    float sy = dy == 0.0f ? 0.1f : 0.5f * height / std::fabs(dy) + 0.1f;
    float s = std::max(std::max(sx, 1.0f), std::max(sy, 1.0f));
    CktFloatPoint inside{x, y};
    CktFloatPoint outside{x + 2.0f * s * dx, y + 2.0f * s * dy};
    for (int step = 0; step < CktQuartzPathUtilitiesDetail::c_maximumHalvings &&
                       CktMathUtilities::Length(inside, outside) > tolerance;
         ++step) {
        // Each step moves one end of the interval to its midpoint; a length of 100.2 falls below a
        // tolerance of 0.1 in 10 steps. If the ray crosses the outline more than once, the result
        // is one of the crossings.
        CGPoint m = CGPointMake((inside.x + outside.x) * 0.5f, (inside.y + outside.y) * 0.5f);
        if (CGRectContainsPoint(bounds, m) && CGPathContainsPoint(path, nullptr, m, false))
            inside = CktFloatPoint{m.x, m.y};
        else
            outside = CktFloatPoint{m.x, m.y};
    }
    return CktFloatPoint{(inside.x + outside.x) * 0.5f, (inside.y + outside.y) * 0.5f};
}

CGContextRef GetPathProbeContext()
{
    using namespace CktQuartzPathUtilitiesDetail;
    if (g_probeContext != nullptr)
        return g_probeContext;
    CGColorSpaceRef space = CktRGBAColor::GetGenericRGBColorSpace();
    if (space == nullptr)
        return nullptr;
    CGContextRef context = CGBitmapContextCreate(&g_probePixel, 1, 1, 8, 4, space, kCGImageAlphaPremultipliedFirst);
    if (context == nullptr)
        return nullptr;
    CGContextSetFillColorSpace(context, space);
    CGContextSetStrokeColorSpace(context, space);
    // Stored only after the setup is complete, so a failure above leaves the global null.
    g_probeContext = context;
    return g_probeContext;
}

bool PathStrokeContainsPoint(CGPathRef path, const CktFloatPoint& point, float width, CGLineJoin join)
{
    CGContextRef context = GetPathProbeContext();
    if (context == nullptr)
        return false;
    CGContextSaveGState(context);
    CGContextSetLineJoin(context, join);
    CGContextSetLineWidth(context, width);
    CGContextBeginPath(context);
    CGContextAddPath(context, path);
    const bool hit = CGContextPathContainsPoint(context, CGPointMake(point.x, point.y), kCGPathStroke);
    // The current path is not part of the saved graphics state, so it is cleared separately; the
    // restore then brings back the join and width.
    CGContextBeginPath(context);
    CGContextRestoreGState(context);
    return hit;
}
