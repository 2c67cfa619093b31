// The convex hull of a point set, shared by the relationship and boundary geometry.
#pragma once

#include "CktFloatPoint.h"

#include <vector>

namespace CktConvexHull {
// Sorts by x, ties by y; equal points keep their order.
void SortPoints(std::vector<CktFloatPoint>& points);
// The monotone chain over the sorted points (which are left sorted): the hull's corners from the
// point with the smallest x (then y), without points on its edges and without repeating the first.
// Points all on one vertical line give that line's ends and the first again.
void ConvexHull(std::vector<CktFloatPoint>& points, std::vector<CktFloatPoint>& hull);
}
