// The convex hull of a point set, shared by the relationship and boundary geometry.
#pragma once

#include "CktFloatPoint.h"

#include <cstddef>
#include <vector>

namespace CktConvexHull {
// Sorts by x, ties by y; equal points keep their order.
void SortPoints(std::vector<CktFloatPoint>& points);
// The monotone chain over the sorted points (which are left sorted): the hull's corners from the
// point with the smallest x (then y), without points on its edges and without repeating the first.
// Points all on one vertical line give that line's ends and the first again.
void ConvexHull(std::vector<CktFloatPoint>& points, std::vector<CktFloatPoint>& hull);
// For each point, whether it lies within the tolerance of the boundary of the points' hull (worked
// out in double precision); every point when the hull has no inside. A point further inside cannot
// be a corner of the hull of a larger set, nor of the set grown by the same margin all round.
// Points along an edge are kept: rounding may leave one of them a corner of the hull.
// A hull of more corners keeps every point.
inline constexpr size_t kNearHullMostCorners = 64;
std::vector<bool> NearHull(const std::vector<CktFloatPoint>& points, double tolerance);
}
