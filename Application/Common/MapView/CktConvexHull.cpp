/*
 * Finds the convex hull of a point set and, separately, which points lie close enough to it to
 * matter. ConvexHull works in float on the sorted points and builds a lower chain from left to
 * right, then an upper chain back. NearHull builds its own hull in double over sorted indices, so
 * the input keeps its order, and then measures each point against the hull's edges.
 */
#include "CktConvexHull.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace CktConvexHullDetail {

// Twice the signed area of the triangle u, v, w: positive when w lies left of the line from u to v
// with y pointing up, zero when on it. For (0,0), (2,0), (1,1) it is 2*1 - 1*0 = 2.
float IsLeft(const CktFloatPoint& u, const CktFloatPoint& v, const CktFloatPoint& w)
{
    return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
}

} // namespace CktConvexHullDetail

void CktConvexHull::SortPoints(std::vector<CktFloatPoint>& points)
{
    std::stable_sort(points.begin(), points.end(), [](const CktFloatPoint& a, const CktFloatPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
}

void CktConvexHull::ConvexHull(std::vector<CktFloatPoint>& p, std::vector<CktFloatPoint>& hull)
{
    using CktConvexHullDetail::IsLeft;
    hull.clear();
    if (p.empty())
        return;
    SortPoints(p);
    const size_t n = p.size();
    const size_t minmin = 0;
    size_t minmax = 0;
    while (minmax + 1 < n && p[minmax + 1].x == p[0].x)
        ++minmax;
    // All points share one x. A single point, or equal points, come out as that point twice.
    if (minmax == n - 1) {
        hull.push_back(p[0]);
        if (p[minmax].y != p[0].y)
            hull.push_back(p[minmax]);
        hull.push_back(p[0]);
        return;
    }
    const size_t maxmax = n - 1;
    size_t maxmin = n - 1;
    while (maxmin > 0 && p[maxmin - 1].x == p[n - 1].x)
        --maxmin;

    hull.push_back(p[minmin]);
    for (size_t i = minmax + 1; i <= maxmin; ++i) {
        // A point on or above the base line cannot be a lower corner. The end point gives zero
        // here itself, so it is exempt and is always added.
        if (IsLeft(p[minmin], p[maxmin], p[i]) >= 0.0f && i < maxmin)
            continue;
        while (hull.size() >= 2 && IsLeft(hull[hull.size() - 2], hull.back(), p[i]) <= 0.0f)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (maxmax != maxmin)
        hull.push_back(p[maxmax]);
    // Index of the corner where the upper chain starts; popping stops there so that the lower
    // chain stays whole.
    const size_t bottom = hull.size() - 1;
    // The test sees i before the decrement, so the body runs from maxmin - 1 down to and including
    // minmax.
    for (size_t i = maxmin; i-- > minmax;) {
        if (IsLeft(p[maxmax], p[minmax], p[i]) >= 0.0f && i > minmax)
            continue;
        while (hull.size() - 1 > bottom && IsLeft(hull[hull.size() - 2], hull.back(), p[i]) <= 0.0f)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (minmax != minmin)
        hull.push_back(p[minmin]);
    // The chain ends on its start point, more than once when that point has duplicates, hence a
    // loop. The square (0,0), (0,2), (2,0), (2,2) ends as (0,0), (2,0), (2,2), (0,2).
    while (hull.size() > 1 && hull.back().x == hull[0].x && hull.back().y == hull[0].y)
        hull.pop_back();
}

std::vector<bool> CktConvexHull::NearHull(const std::vector<CktFloatPoint>& points, double tolerance)
{
    const size_t n = points.size();
    std::vector<bool> near(n, true);
    if (n < 4)
        return near;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return points[a].x < points[b].x || (points[a].x == points[b].x && points[a].y < points[b].y);
    });
    const auto cross = [&](size_t o, size_t a, size_t b) {
        const double ox = points[o].x, oy = points[o].y;
        return (points[a].x - ox) * (points[b].y - oy) - (points[a].y - oy) * (points[b].x - ox);
    };
    // The monotone chain, counter-clockwise, without points on its edges.
    std::vector<size_t> hull;
    hull.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), order[i]) <= 0.0)
            hull.pop_back();
        hull.push_back(order[i]);
    }
    // The bound lets only points added by this second pass be popped, never the end of the lower
    // chain.
    for (size_t i = n - 1, lower = hull.size() + 1; i-- > 0;) {
        while (hull.size() >= lower && cross(hull[hull.size() - 2], hull.back(), order[i]) <= 0.0)
            hull.pop_back();
        hull.push_back(order[i]);
    }
    hull.pop_back();
    // Past that many corners the check would cost more than the points it saves.
    if (hull.size() < 3 || hull.size() > kNearHullMostCorners)
        return near;
    struct Edge {
        double x, y, nx, ny;
    };
    std::vector<Edge> edges;
    edges.reserve(hull.size());
    for (size_t i = 0; i < hull.size(); ++i) {
        const CktFloatPoint& a = points[hull[i]];
        const CktFloatPoint& b = points[hull[(i + 1) % hull.size()]];
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        const double length = std::hypot(dx, dy);
        // The unit normal points to the left of the edge, which is inward for a counter-clockwise
        // hull. The edge (0,0) to (4,0) gives (0,1).
        if (length > 0.0)
            edges.push_back({a.x, a.y, -dy / length, dx / length});
    }
    for (size_t i = 0; i < n; ++i) {
        bool inside = true;
        for (const Edge& e : edges) {
            // The left side is the distance inward from the edge. With tolerance 1, the point
            // (2,1) above that edge is at distance 1 and is kept; one edge this near is enough.
            if ((points[i].x - e.x) * e.nx + (points[i].y - e.y) * e.ny <= tolerance) {
                inside = false;
                break;
            }
        }
        near[i] = !inside;
    }
    return near;
}
