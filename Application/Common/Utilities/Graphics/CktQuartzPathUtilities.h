#pragma once

#include "CktFloatPoint.h"
#include "CktFloatVector2D.h"

#include <Quartz/CGPath.h>
#include <vector>

struct CGContext;
typedef CGContext* CGContextRef;

// Building and probing paths in map units.

// Corners are clockwise arcs of the radius; callers keep it within half the shorter side.
void AddRoundedRectToPath(CGMutablePathRef path, const CGRect& rect, float radius);
// A new path the caller releases, or none.
CGMutablePathRef CreateRoundedRectPath(const CGRect& rect, float radius);
void AddLineToPath(CGMutablePathRef path, float x1, float y1, float x2, float y2);
// Moves to the first point, then one cubic curve for every further three points; fewer than three
// left over are ignored.
void AddBezierCurvesToPath(CGMutablePathRef path, const CktFloatPoint* points, int count);
// A smooth chain of cubic curves through the points; the tangent at each inner point is the
// difference of its neighbours times the tension.
void AddSmoothCurveToPath(CGMutablePathRef path, const CktFloatPoint* points, int count, float tension);
// Appends the points of the flattened path: the point of every move and line.
void CollectPathPoints(CGPathRef path, std::vector<CktFloatVector2D>& points);
// Where the ray from a point inside the outline along the direction leaves it, to within half the
// tolerance. A tolerance that is not positive is taken as a small positive one; the search stops
// after a bounded number of halvings.
CktFloatPoint FindPathExitPoint(CGPathRef path, float dx, float dy, float x, float y, float tolerance);
// Whether the point lies on the stroke of the path drawn with that width and join (map units).
bool PathStrokeContainsPoint(CGPathRef path, const CktFloatPoint& point, float width, CGLineJoin join);
// The shared 1 × 1 context on which paths are probed, made on first use; none when it cannot be
// made (the next call tries again).
CGContextRef GetPathProbeContext();
