// The convex hull of a point set, shared by the relationship and boundary geometry.
#pragma once

#include "CktFloatPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A point in double precision: a float coordinate shifted by a few margins is exact in it.
struct CktExactPoint {
    double x = 0.0;
    double y = 0.0;
};

namespace CktConvexHull {
// Sorts by x, ties by y; equal points keep their order.
void SortPoints(std::vector<CktFloatPoint>& points);
// The monotone chain over the sorted points (which are left sorted): the hull's corners from the
// point with the smallest x (then y), without points on its edges and without repeating the first.
// Points all on one vertical line give that line's ends and the first again.
void ConvexHull(std::vector<CktFloatPoint>& points, std::vector<CktFloatPoint>& hull);

// The sign of the turn u, v, w (positive when w lies to the left of u to v as the chain reads it).
// Exact whenever the coordinates' differences are exact in double, as they are for float
// coordinates shifted by margins of ordinary size.
int Turn(const CktExactPoint& u, const CktExactPoint& v, const CktExactPoint& w);
// The same chain with the exact turn: only the hull's true corners, whatever lies on its edges.
void ConvexHull(std::vector<CktExactPoint>& points, std::vector<CktExactPoint>& hull);
// The hull's corners rounded to float, without the repeats that rounding may leave.
std::vector<CktFloatPoint> RoundHull(const std::vector<CktExactPoint>& hull);
// For each point, whether it is a corner of the points' hull (exact). Of equal points, the first
// of each kind counts (kinds below 8): points of different kinds may part when shifted.
std::vector<bool> HullCorners(const std::vector<CktExactPoint>& points, const std::vector<uint8_t>& kinds);
}
