// Paths of the Quartz stand-in, pure C++: subpaths of lines, quadratic and cubic curves (arcs and
// ellipses become cubic curves), transforms, bounds and containment tests.
#pragma once

#include <Quartz/CGGeometry.h>

struct CGPath;
typedef const CGPath* CGPathRef;
typedef CGPath* CGMutablePathRef;

enum CGPathElementType : int {
    kCGPathElementMoveToPoint = 0,
    kCGPathElementAddLineToPoint = 1,
    kCGPathElementAddQuadCurveToPoint = 2,
    kCGPathElementAddCurveToPoint = 3,
    kCGPathElementCloseSubpath = 4
};

// One element; points holds 1 (move, line), 2 (quadratic) or 3 (cubic) points, none for a close.
struct CGPathElement {
    CGPathElementType type;
    CGPoint* points;
};
typedef void (*CGPathApplierFunction)(void* info, const CGPathElement* element);

enum CGLineJoin : int { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };
enum CGLineCap : int { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };

// Every path starts with one reference, held by its creator.
CGMutablePathRef CGPathCreateMutable();
CGPathRef CGPathCreateCopy(CGPathRef path);
CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path);
CGPathRef CGPathRetain(CGPathRef path);
void CGPathRelease(CGPathRef path);

// The points pass through the transform when one is given.
void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
// A line, quadratic or cubic curve without a current point starts the subpath at its first point.
void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx, CGFloat cpy,
                               CGFloat x, CGFloat y);
void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x, CGFloat cp1y,
                           CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
void CGPathCloseSubpath(CGMutablePathRef path);
// A closed subpath: move to the origin, lines round the rectangle counter-clockwise in y-up terms.
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
// Move to the first point, lines to the others.
void CGPathAddLines(CGMutablePathRef path, const CGAffineTransform* m, const CGPoint* points, size_t count);
// The arc of the circle about (x, y) from startAngle to endAngle, angles in radians growing from
// the x axis towards the y axis; clockwise arcs run towards smaller angles. A line joins the current
// point to the arc's start, or the arc starts a subpath when there is no current point.
void CGPathAddArc(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y, CGFloat radius,
                  CGFloat startAngle, CGFloat endAngle, bool clockwise);
// A closed subpath of four cubic curves.
void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
void CGPathAddPath(CGMutablePathRef path, const CGAffineTransform* m, CGPathRef other);

bool CGPathIsEmpty(CGPathRef path);
bool CGPathEqualToPath(CGPathRef a, CGPathRef b);
// CGPointZero when the path has no current point.
CGPoint CGPathGetCurrentPoint(CGPathRef path);
// Smallest rectangle holding every point of the path, control points included; CGRectNull for an
// empty path.
CGRect CGPathGetBoundingBox(CGPathRef path);
// The same without control points: the exact bounds of the curves.
CGRect CGPathGetPathBoundingBox(CGPathRef path);
// Whether the area of the path (every subpath closed) holds the point, by the non-zero winding
// rule or, with eoFill, the even-odd rule. The point passes through the transform when given.
bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill);
// Whether the point lies on the path stroked with this width, join, cap and miter limit.
bool CGPathStrokeContainsPoint(CGPathRef path, CGPoint point, CGFloat lineWidth, CGLineJoin join, CGLineCap cap,
                               CGFloat miterLimit);
void CGPathApply(CGPathRef path, void* info, CGPathApplierFunction function);
// A copy of the path with every point transformed.
CGPathRef CGPathCreateCopyByTransformingPath(CGPathRef path, const CGAffineTransform* m);
