/*
 * Does value-based arithmetic on points, sizes, rectangles and affine transforms, with no state
 * beyond the shared constants. Functions that combine, move or test rectangles first handle the
 * null rectangle and then standardize, so their edge arithmetic can assume finite origins and
 * non-negative sizes. Transforms use the row-vector convention: a point is multiplied on the left,
 * and CGAffineTransformConcat applies its first argument first. Translate, scale and rotate are
 * built on that concat, and CGRectApplyAffineTransform on the point version.
 */
#include <Quartz/CGGeometry.h>

#include <algorithm>
#include <cmath>
#include <limits>

const CGPoint CGPointZero = {0.0f, 0.0f};
const CGSize CGSizeZero = {0.0f, 0.0f};
const CGRect CGRectZero = {{0.0f, 0.0f}, {0.0f, 0.0f}};
// Null is marked by an infinite origin, not by its zero size, so it stays distinct from
// CGRectZero, which is a real but empty rectangle at the origin.
const CGRect CGRectNull = {{std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()},
                           {0.0f, 0.0f}};
const CGAffineTransform CGAffineTransformIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// Moves the origin to the minimum corner and makes both sizes non-negative while covering the same
// area. An x of 10 with width -4 becomes x 6 with width 4.
CGRect CGRectStandardize(CGRect rect)
{
    if (rect.size.width < 0.0f) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0.0f) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

CGFloat CGRectGetMinX(CGRect rect) { return CGRectStandardize(rect).origin.x; }
CGFloat CGRectGetMinY(CGRect rect) { return CGRectStandardize(rect).origin.y; }
CGFloat CGRectGetMaxX(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    return r.origin.x + r.size.width;
}
CGFloat CGRectGetMaxY(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    return r.origin.y + r.size.height;
}
// Needs no standardizing, because the middle is the same from either end: x 10 with width -4 gives
// 8, as does x 6 with width 4.
CGFloat CGRectGetMidX(CGRect rect) { return rect.origin.x + rect.size.width * 0.5f; }
CGFloat CGRectGetMidY(CGRect rect) { return rect.origin.y + rect.size.height * 0.5f; }
CGFloat CGRectGetWidth(CGRect rect) { return std::fabs(rect.size.width); }
CGFloat CGRectGetHeight(CGRect rect) { return std::fabs(rect.size.height); }

// One infinite origin coordinate of either sign is enough to count as null.
bool CGRectIsNull(CGRect rect) { return std::isinf(rect.origin.x) || std::isinf(rect.origin.y); }
// A negative size is not empty, since it still describes an area once standardized.
bool CGRectIsEmpty(CGRect rect) { return CGRectIsNull(rect) || rect.size.width == 0.0f || rect.size.height == 0.0f; }
bool CGRectIsInfinite(CGRect rect) { return std::isinf(rect.size.width) || std::isinf(rect.size.height); }

bool CGRectEqualToRect(CGRect a, CGRect b)
{
    // Null rectangles are equal to each other whatever their remaining fields hold, so they are
    // settled before the fields are compared.
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectIsNull(a) && CGRectIsNull(b);
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// Grows the rectangle outwards to whole coordinates. The far edge is rounded rather than the
// width: x 1.2 with width 2.1 spans 1.2 to 3.3 and becomes 1 to 4, width 3.
CGRect CGRectIntegral(CGRect rect)
{
    if (CGRectIsNull(rect))
        return rect;
    rect = CGRectStandardize(rect);
    CGFloat minX = std::floor(rect.origin.x);
    CGFloat minY = std::floor(rect.origin.y);
    CGFloat maxX = std::ceil(rect.origin.x + rect.size.width);
    CGFloat maxY = std::ceil(rect.origin.y + rect.size.height);
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

// Positive amounts shrink each side and negative ones grow it, which is why the size changes by
// twice the amount.
CGRect CGRectInset(CGRect rect, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(rect))
        return rect;
    rect = CGRectStandardize(rect);
    rect.origin.x += dx;
    rect.origin.y += dy;
    rect.size.width -= 2.0f * dx;
    rect.size.height -= 2.0f * dy;
    // Over-shrinking yields null, but shrinking to exactly zero does not: width 10 with dx 5 keeps
    // a zero-width rectangle, while dx 6 gives -2 and so null.
    if (rect.size.width < 0.0f || rect.size.height < 0.0f)
        return CGRectNull;
    return rect;
}

CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(rect))
        return rect;
    rect = CGRectStandardize(rect);
    rect.origin.x += dx;
    rect.origin.y += dy;
    return rect;
}

// Null acts as the neutral element here. An empty rectangle that is not null still stretches the
// result to include its position.
CGRect CGRectUnion(CGRect a, CGRect b)
{
    if (CGRectIsNull(a))
        return CGRectStandardize(b);
    if (CGRectIsNull(b))
        return CGRectStandardize(a);
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    CGFloat minX = std::min(a.origin.x, b.origin.x);
    CGFloat minY = std::min(a.origin.y, b.origin.y);
    CGFloat maxX = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    CGFloat maxY = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

CGRect CGRectIntersection(CGRect a, CGRect b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectNull;
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    CGFloat minX = std::max(a.origin.x, b.origin.x);
    CGFloat minY = std::max(a.origin.y, b.origin.y);
    CGFloat maxX = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    CGFloat maxY = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // The strict comparison keeps touching rectangles: spans 0 to 10 and 10 to 20 give a
    // zero-width result at 10 rather than null.
    if (maxX < minX || maxY < minY)
        return CGRectNull;
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

bool CGRectIntersectsRect(CGRect a, CGRect b)
{
    CGRect r = CGRectIntersection(a, b);
    // Requires a positive area, so rectangles that share just an edge or corner do not intersect.
    return !CGRectIsNull(r) && r.size.width > 0.0f && r.size.height > 0.0f;
}

bool CGRectContainsPoint(CGRect rect, CGPoint point)
{
    if (CGRectIsNull(rect))
        return false;
    rect = CGRectStandardize(rect);
    // Minimum edges are inside and maximum edges outside, so a point on the border between two
    // adjacent rectangles belongs to one of them, not both.
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y >= rect.origin.y &&
           point.y < rect.origin.y + rect.size.height;
}

bool CGRectContainsRect(CGRect outer, CGRect inner)
{
    if (CGRectIsNull(outer) || CGRectIsNull(inner))
        return false;
    outer = CGRectStandardize(outer);
    inner = CGRectStandardize(inner);
    // Edges may coincide here, unlike in the point test, so a rectangle contains itself.
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    // The sine and cosine are taken in double and narrowed at the end.
    double c = std::cos(static_cast<double>(angle));
    double s = std::sin(static_cast<double>(angle));
    return {static_cast<CGFloat>(c), static_cast<CGFloat>(s), static_cast<CGFloat>(-s), static_cast<CGFloat>(c), 0, 0};
}

bool CGAffineTransformIsIdentity(CGAffineTransform t)
{
    return CGAffineTransformEqualToTransform(t, CGAffineTransformIdentity);
}

// Compares exactly, without tolerance, so a transform that reaches identity through rounded
// arithmetic may not match it.
bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2)
{
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

// The result applies t1 and then t2, so order matters. Scaling by 2 and then translating by 5
// gives a = 2 and tx = 5, which maps x = 3 to 11.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    return {t1.a * t2.a + t1.b * t2.c,         t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,         t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

// The new translation acts before t, so t also transforms the offset: translating a scale of 2 by
// 5 gives tx = 10, not 5.
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}
CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}
CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle)
{
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
    double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    // A transform with no usable inverse is returned unchanged, so callers that must know have to
    // test the determinant themselves.
    if (det == 0.0 || !std::isfinite(det))
        return t;
    double a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
    // The inverse must undo the translation after the linear part is inverted. For scale 2 with tx
    // 10, a is 0.5 and tx becomes -5, so 16 maps back to 3.
    double tx = -(t.tx * a + t.ty * c);
    double ty = -(t.tx * b + t.ty * d);
    return {static_cast<CGFloat>(a),  static_cast<CGFloat>(b),  static_cast<CGFloat>(c),
            static_cast<CGFloat>(d),  static_cast<CGFloat>(tx), static_cast<CGFloat>(ty)};
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t)
{
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t)
{
    // A size has no position, so the translation is left out. The result can be negative, for
    // example after a half turn.
    return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}

// Returns the axis-aligned box around the four transformed corners, which is larger than the shape
// itself when the transform rotates by an odd angle.
CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t)
{
    // Null must skip the arithmetic, because infinity times a zero coefficient gives NaN and the
    // result would no longer test as null.
    if (CGRectIsNull(rect))
        return rect;
    rect = CGRectStandardize(rect);
    CGFloat xs[2] = {rect.origin.x, rect.origin.x + rect.size.width};
    CGFloat ys[2] = {rect.origin.y, rect.origin.y + rect.size.height};
    CGFloat minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        // The low bit of i selects the x edge and the high bit the y edge, so 0 to 3 visit each
        // corner once. Corner 0 seeds the minimum and maximum values.
        CGPoint p = CGPointApplyAffineTransform({xs[i & 1], ys[i >> 1]}, t);
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}
