/*
 * Computes convex hulls by sorting the points and walking them twice, first along the lower side
 * from smallest to largest x, then back along the upper side. One chain template serves the float
 * points, the exact points and the indexed points; they differ only in the turn test passed in.
 * HullCorners carries each point's index through the sort so that the result can be given in the
 * caller's order.
 */
#include "CktConvexHull.h"

#include <algorithm>
#include <cmath>

namespace CktConvexHullDetail {

// Twice the signed area of the triangle: u (0, 0), v (1, 0), w (0, 1) gives 1, so w lies to the
// left.
float IsLeft(const CktFloatPoint& u, const CktFloatPoint& v, const CktFloatPoint& w)
{
    return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
}

template <class P>
void SortByXThenY(std::vector<P>& points)
{
    // The sort must be stable: HullCorners relies on equal points keeping their input order.
    std::stable_sort(points.begin(), points.end(), [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
}

// The monotone chain over sorted points; left(u, v, w) is compared with zero.
template <class P, class Left>
void Chain(const std::vector<P>& p, std::vector<P>& hull, Left left)
{
    hull.clear();
    if (p.empty())
        return;
    const size_t n = p.size();
    const size_t minmin = 0;
    size_t minmax = 0;
    // Points from minmin to minmax share the smallest x; being sorted by y, they run from the
    // lowest to the highest.
    while (minmax + 1 < n && p[minmax + 1].x == p[0].x)
        ++minmax;
    // With one x for all points there is no area: (2, 1), (2, 3), (2, 5) give (2, 1), (2, 5), (2,
    // 1), and a single point is given twice.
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
        // A point on or above the base line cannot be a lower corner. The last point lies on that
        // line itself, so it is exempt.
        if (left(p[minmin], p[maxmin], p[i]) >= 0 && i < maxmin)
            continue;
        // Zero also pops, which removes points on an edge: after (0, 0), (1, -1) the point (2, -2)
        // replaces (1, -1).
        while (hull.size() >= 2 && left(hull[hull.size() - 2], hull.back(), p[i]) <= 0)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (maxmax != maxmin)
        hull.push_back(p[maxmax]);
    // The upper walk may not pop below this index, or it would eat into the finished lower side.
    const size_t bottom = hull.size() - 1;
    // The decrement in the condition makes i run from maxmin - 1 down to minmax, both included.
    for (size_t i = maxmin; i-- > minmax;) {
        if (left(p[maxmax], p[minmax], p[i]) >= 0 && i > minmax)
            continue;
        while (hull.size() - 1 > bottom && left(hull[hull.size() - 2], hull.back(), p[i]) <= 0)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (minmax != minmin)
        hull.push_back(p[minmin]);
    // The upper walk ends back on the first point, which is dropped to leave the ring open.
    while (hull.size() > 1 && hull.back().x == hull[0].x && hull.back().y == hull[0].y)
        hull.pop_back();
}

struct SktIndexedPoint {
    double x;
    double y;
    uint32_t index;
};

// Rebuilds plain points from x and y, so indexed points can use the same exact turn.
const auto c_turn = [](const auto& u, const auto& v, const auto& w) {
    return CktConvexHull::Turn({u.x, u.y}, {v.x, v.y}, {w.x, w.y});
};

} // namespace CktConvexHullDetail

void CktConvexHull::SortPoints(std::vector<CktFloatPoint>& points)
{
    CktConvexHullDetail::SortByXThenY(points);
}

void CktConvexHull::ConvexHull(std::vector<CktFloatPoint>& p, std::vector<CktFloatPoint>& hull)
{
    SortPoints(p);
    CktConvexHullDetail::Chain(p, hull, CktConvexHullDetail::IsLeft);
}

int CktConvexHull::Turn(const CktExactPoint& u, const CktExactPoint& v, const CktExactPoint& w)
{
    const double a = v.x - u.x, d = w.y - u.y, b = w.x - u.x, c = v.y - u.y;
    const double ad = a * d, bc = b * c, det = ad - bc;
    // Past this bound the rounded determinant has the right sign.
    const double bound = 3.3306690738754716e-16 * (std::fabs(ad) + std::fabs(bc));
    if (det > bound)
        return 1;
    if (-det > bound)
        return -1;
    // Kahan's determinant: a relative error of at most two units in the last place, so its sign
    // is exact.
    const double error = std::fma(-b, c, bc);
    // The fused operation rounds once, so error holds exactly what rounding took from bc, and
    // adding it corrects the difference.
    const double rest = std::fma(a, d, -bc);
    const double exact = rest + error;
    return (exact > 0.0) - (exact < 0.0);
}

void CktConvexHull::ConvexHull(std::vector<CktExactPoint>& p, std::vector<CktExactPoint>& hull)
{
    CktConvexHullDetail::SortByXThenY(p);
    CktConvexHullDetail::Chain(p, hull, CktConvexHullDetail::c_turn);
}

std::vector<CktFloatPoint> CktConvexHull::RoundHull(const std::vector<CktExactPoint>& hull)
{
    std::vector<CktFloatPoint> rounded;
    rounded.reserve(hull.size());
    for (const CktExactPoint& p : hull)
        rounded.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    // The hull of points on one vertical line repeats its first point on purpose.
    if (rounded.size() <= 3)
        return rounded;
    const auto same = [](const CktFloatPoint& a, const CktFloatPoint& b) { return a.x == b.x && a.y == b.y; };
    rounded.erase(std::unique(rounded.begin(), rounded.end(), same), rounded.end());
    // The step above compares neighbours only; the last and first corners meet around the ring and
    // need their own test.
    while (rounded.size() > 1 && same(rounded.back(), rounded.front()))
        rounded.pop_back();
    return rounded;
}

std::vector<bool> CktConvexHull::HullCorners(const std::vector<CktExactPoint>& points, const std::vector<uint8_t>& kinds)
{
    using CktConvexHullDetail::SktIndexedPoint;
    const size_t n = points.size();
    std::vector<bool> corner(n, false);
    std::vector<SktIndexedPoint> sorted;
    sorted.reserve(n);
    for (size_t i = 0; i < n; ++i)
        sorted.push_back({points[i].x, points[i].y, static_cast<uint32_t>(i)});
    CktConvexHullDetail::SortByXThenY(sorted);
    std::vector<SktIndexedPoint> hull;
    CktConvexHullDetail::Chain(sorted, hull, CktConvexHullDetail::c_turn);
    for (const SktIndexedPoint& p : hull)
        corner[p.index] = true;
    // Equal points lie next to each other once sorted.
    for (size_t first = 0; first < n;) {
        size_t end = first + 1;
        bool isCorner = corner[sorted[first].index];
        for (; end < n && sorted[end].x == sorted[first].x && sorted[end].y == sorted[first].y; ++end)
            isCorner = isCorner || corner[sorted[end].index];
        // The chain may have picked any one of several equal points, so the whole group shares its
        // verdict.
        if (isCorner) {
            unsigned met = 0;
            for (size_t i = first; i < end; ++i) {
                // Each kind has one bit, and the first point to set it stays a corner: kinds 1, 1,
                // 2 give true, false, true.
                const unsigned bit = 1u << (kinds[sorted[i].index] & 7u);
                corner[sorted[i].index] = (met & bit) == 0;
                met |= bit;
            }
        }
        first = end;
    }
    return corner;
}
