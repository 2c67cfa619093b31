/*
 * Rebuilds a path from moves, lines and closes alone. Flatten creates the target and runs Apply,
 * whose callbacks append to it through m_path. Quadratic curves become cubic ones, which are
 * halved to a depth fixed beforehand and end as lines. A curve starts at the target's current
 * point, so elements must arrive in path order.
 */
#include "CktQuartzPathFlattener.h"

#include <algorithm>
#include <cmath>

CktQuartzPathFlattener::~CktQuartzPathFlattener() = default;

CGMutablePathRef CktQuartzPathFlattener::Flatten(CGPathRef path)
{
    if (path == nullptr)
        return nullptr;
    m_path = CGPathCreateMutable();
    Apply(path);
    CGMutablePathRef result = m_path;
    // The caller now owns the result; the callbacks need m_path and so work only while Flatten
    // runs.
    m_path = nullptr;
    return result;
}

CGMutablePathRef CktQuartzPathFlattener::FlattenPath(CGPathRef path)
{
    CktQuartzPathFlattener flattener;
    return flattener.Flatten(path);
}

int CktQuartzPathFlattener::GetSubdivisionDepth(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2,
                                                const CGPoint& p3)
{
    // The largest second difference of the control points measures the bend; each halving cuts it
    // to a quarter, hence the logarithm to base 4. With d = 1 the logarithm of about 21.2 is 2.2,
    // so the depth is 3 and the curve becomes 8 lines.
    float d = std::max({std::fabs(p0.x - 2.0f * p1.x + p2.x), std::fabs(p0.y - 2.0f * p1.y + p2.y),
                        std::fabs(p1.x - 2.0f * p2.x + p3.x), std::fabs(p1.y - 2.0f * p2.y + p3.y)});
    double depth = std::ceil(std::log(4.242640687119286 * static_cast<double>(d) * 5.0) / std::log(4.0));
    // A curve so flat that the logarithm is negative, or infinite, gets no subdivision.
    if (!(depth > 0.0))
        return 0;
    return depth >= 8.0 ? 8 : static_cast<int>(depth);
}

void CktQuartzPathFlattener::MoveTo(const CGPoint& point) { CGPathMoveToPoint(m_path, nullptr, point.x, point.y); }

void CktQuartzPathFlattener::AddLineTo(const CGPoint& point)
{
    CGPathAddLineToPoint(m_path, nullptr, point.x, point.y);
}

void CktQuartzPathFlattener::AddCurveTo(const CGPoint& control1, const CGPoint& control2, const CGPoint& end)
{
    CGPoint p0 = CGPathGetCurrentPoint(m_path);
    Subdivide(control1, control2, end, GetSubdivisionDepth(p0, control1, control2, end));
}

void CktQuartzPathFlattener::AddQuadCurveTo(const CGPoint& control, const CGPoint& end)
{
    CGPoint p0 = CGPathGetCurrentPoint(m_path);
    // The control points of the equal cubic lie two thirds of the way from each end to the
    // quadratic one: with both ends at 0 and the control at 3, both are at 2.
    CGPoint c1 = CGPointMake((p0.x + 2.0f * control.x) / 3.0f, (p0.y + 2.0f * control.y) / 3.0f);
    CGPoint c2 = CGPointMake((2.0f * control.x + end.x) / 3.0f, (2.0f * control.y + end.y) / 3.0f);
    AddCurveTo(c1, c2, end);
}

void CktQuartzPathFlattener::CloseSubpath() { CGPathCloseSubpath(m_path); }

void CktQuartzPathFlattener::Subdivide(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, int depth)
{
    if (depth <= 0) {
        CGPathAddLineToPoint(m_path, nullptr, p3.x, p3.y);
        return;
    }
    auto mid = [](const CGPoint& a, const CGPoint& b) { return CGPointMake((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f); };
    CGPoint p0 = CGPathGetCurrentPoint(m_path);
    CGPoint m01 = mid(p0, p1), m12 = mid(p1, p2), m23 = mid(p2, p3);
    CGPoint m012 = mid(m01, m12), m123 = mid(m12, m23), m = mid(m012, m123);
    // The first half must come first: it leaves the current point at m, which the second call
    // reads as its start.
    Subdivide(m01, m012, m, depth - 1);
    Subdivide(m123, m23, p3, depth - 1);
}
