#include "CktConvexHull.h"

#include <algorithm>

namespace CktConvexHullDetail {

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
        if (IsLeft(p[minmin], p[maxmin], p[i]) >= 0.0f && i < maxmin)
            continue;
        while (hull.size() >= 2 && IsLeft(hull[hull.size() - 2], hull.back(), p[i]) <= 0.0f)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (maxmax != maxmin)
        hull.push_back(p[maxmax]);
    const size_t bottom = hull.size() - 1;
    for (size_t i = maxmin; i-- > minmax;) {
        if (IsLeft(p[maxmax], p[minmax], p[i]) >= 0.0f && i > minmax)
            continue;
        while (hull.size() - 1 > bottom && IsLeft(hull[hull.size() - 2], hull.back(), p[i]) <= 0.0f)
            hull.pop_back();
        hull.push_back(p[i]);
    }
    if (minmax != minmin)
        hull.push_back(p[minmin]);
    while (hull.size() > 1 && hull.back().x == hull[0].x && hull.back().y == hull[0].y)
        hull.pop_back();
}
