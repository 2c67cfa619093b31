/*
 * Stores paths as lists of move, line, curve and close elements, and answers geometric questions
 * about them. Building functions transform their points and pass them to Append, which also keeps
 * the current point and subpath start in step. A path that has elements starts with a move, and
 * the flattening and bounding code depends on that. Hit tests flatten the path into polylines,
 * with a tolerance taken from its bounding box, and then count edge crossings for fills or test
 * segments, caps and joins for strokes.
 */
#include <Quartz/CGPath.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

struct CGPath {
    struct Element {
        CGPathElementType type;
        // The number of used points depends on the type: one for move and line, two for quadratic,
        // three for cubic and none for close. Append leaves the rest at zero, which
        // CGPathEqualToPath relies on.
        CGPoint points[3];
    };
    std::atomic<int> refs{1};
    std::vector<Element> elements;
    CGPoint current{0.0f, 0.0f};
    // The point a close returns to, and where drawing continues if no move follows it.
    CGPoint subpathStart{0.0f, 0.0f};
    // Set by the first appended element and not cleared by a close, because the current point is
    // then the subpath start.
    bool hasCurrent = false;
};

namespace QuartzPathDetail {

constexpr double c_pi = 3.14159265358979323846;

// A null matrix means no transform.
CGPoint Transformed(const CGAffineTransform* m, CGFloat x, CGFloat y)
{
    CGPoint p{x, y};
    return m != nullptr ? CGPointApplyAffineTransform(p, *m) : p;
}

// Adds one element and updates the current point. The count must match the type, and points may be
// null only for a close, which reads none.
void Append(CGMutablePathRef path, CGPathElementType type, const CGPoint* points, int count)
{
    CGPath::Element element{type, {}};
    for (int i = 0; i < count; ++i)
        element.points[i] = points[i];
    path->elements.push_back(element);
    if (type == kCGPathElementMoveToPoint) {
        path->subpathStart = points[0];
        path->current = points[0];
    } else if (type == kCGPathElementCloseSubpath) {
        path->current = path->subpathStart;
    } else {
        // Lines and curves store their end point last, after any control points.
        path->current = points[count - 1];
    }
    path->hasCurrent = true;
}

// A line or curve with no current point starts a subpath at its first point.
void EnsureCurrent(CGMutablePathRef path, CGPoint first)
{
    if (!path->hasCurrent)
        Append(path, kCGPathElementMoveToPoint, &first, 1);
}

// Polylines of the path with curves split into segments no farther than the tolerance from them.
struct Polyline {
    std::vector<CGPoint> points;
    bool closed = false;
};

// Appends line points for a cubic, splitting it in half until it is nearly straight. The start p0
// is not added, because the caller's list already ends with it; this also avoids a repeated point
// where the two halves meet.
void FlattenCubic(std::vector<CGPoint>& out, CGPoint p0, CGPoint p1, CGPoint p2, CGPoint p3, double tolerance,
                  int depth)
{
    // These second differences are zero when the control points are evenly spaced on a line.
    // Halving the curve divides their bound by 4, so 8 falls below a tolerance of 0.01 after five
    // splits: 2, 0.5, 0.125, 0.031, 0.0078.
    double d = std::max({std::fabs(p0.x - 2.0 * p1.x + p2.x), std::fabs(p0.y - 2.0 * p1.y + p2.y),
                         std::fabs(p1.x - 2.0 * p2.x + p3.x), std::fabs(p1.y - 2.0 * p2.y + p3.y)});
    // The depth limit caps the output at 4096 points per curve. A non-finite value would not get
    // smaller by splitting, so it stops at once.
    if (depth >= 12 || d <= tolerance || !std::isfinite(d)) {
        out.push_back(p3);
        return;
    }
    auto mid = [](CGPoint a, CGPoint b) { return CGPoint{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; };
    // De Casteljau's midpoint construction: m lies on the curve and the other midpoints are the
    // control points of the two halves.
    CGPoint m01 = mid(p0, p1), m12 = mid(p1, p2), m23 = mid(p2, p3);
    CGPoint m012 = mid(m01, m12), m123 = mid(m12, m23), m = mid(m012, m123);
    FlattenCubic(out, p0, m01, m012, m, tolerance, depth + 1);
    FlattenCubic(out, m, m123, m23, p3, tolerance, depth + 1);
}

// Produces one polyline for each subpath, tracking the current point itself. Using lines.back() is
// valid because a path's first element is a move.
std::vector<Polyline> Flatten(CGPathRef path, double tolerance)
{
    std::vector<Polyline> lines;
    CGPoint current{0.0f, 0.0f};
    CGPoint start{0.0f, 0.0f};
    for (const CGPath::Element& e : path->elements) {
        switch (e.type) {
        case kCGPathElementMoveToPoint:
            lines.push_back(Polyline{{e.points[0]}, false});
            current = start = e.points[0];
            break;
        case kCGPathElementAddLineToPoint:
            lines.back().points.push_back(e.points[0]);
            current = e.points[0];
            break;
        case kCGPathElementAddQuadCurveToPoint: {
            // Raises the quadratic to an equal cubic by placing each control point two thirds of
            // the way from an end to the original control. With start 0, control 3 and end 6, they
            // are 2 and 4.
            CGPoint c1{(current.x + 2.0f * e.points[0].x) / 3.0f, (current.y + 2.0f * e.points[0].y) / 3.0f};
            CGPoint c2{(2.0f * e.points[0].x + e.points[1].x) / 3.0f, (2.0f * e.points[0].y + e.points[1].y) / 3.0f};
            FlattenCubic(lines.back().points, current, c1, c2, e.points[1], tolerance, 0);
            current = e.points[1];
            break;
        }
        case kCGPathElementAddCurveToPoint:
            FlattenCubic(lines.back().points, current, e.points[0], e.points[1], e.points[2], tolerance, 0);
            current = e.points[2];
            break;
        case kCGPathElementCloseSubpath:
            lines.back().closed = true;
            current = start;
            // Elements after a close continue a new subpath from its start.
            lines.push_back(Polyline{{start}, false});
            break;
        }
    }
    return lines;
}

// The flattening tolerance: a small fraction of the path's size, never below a floor.
double ToleranceFor(CGPathRef path)
{
    CGRect box = CGPathGetBoundingBox(path);
    if (CGRectIsNull(box))
        return 0.001;
    double size = std::max(box.size.width, box.size.height);
    // A size of 50 gives 0.005. Sizes above 100 stay at 0.01, so large paths are not flattened
    // more coarsely than that.
    return std::clamp(size * 1e-4, 1e-5, 0.01);
}

// Winding contribution of the edge a → b for a ray from p towards +x.
int Winding(CGPoint a, CGPoint b, CGPoint p)
{
    double ax = a.x, ay = a.y, bx = b.x, by = b.y, px = p.x, py = p.y;
    // Each edge includes its lower end and excludes its upper one, so a ray through a shared
    // vertex is not counted twice and horizontal edges count as 0. For the edge (10,0) to (10,10)
    // and point (5,5) the cross product is 50, so it adds 1; the reversed edge gives -1.
    if (ay <= py) {
        if (by > py && (bx - ax) * (py - ay) - (px - ax) * (by - ay) > 0.0)
            return 1;
    } else if (by <= py && (bx - ax) * (py - ay) - (px - ax) * (by - ay) < 0.0) {
        return -1;
    }
    return 0;
}

struct Vec {
    double x, y;
};
Vec Sub(CGPoint a, CGPoint b) { return {static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y}; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Norm(Vec a) { return std::sqrt(Dot(a, a)); }

// The point is inside when it lies on the same side of each edge, whichever way round the corners
// are listed. This holds for convex shapes only.
bool InConvexPolygon(const Vec* poly, int count, Vec p)
{
    int sign = 0;
    for (int i = 0; i < count; ++i) {
        Vec a = poly[i], b = poly[(i + 1) % count];
        double c = Cross({b.x - a.x, b.y - a.y}, {p.x - a.x, p.y - a.y});
        // A point practically on the edge's line has no reliable side, so that edge does not vote.
        if (std::fabs(c) < 1e-12)
            continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

// Inside the band of a segment from a to b, grown by `extend` beyond both ends.
bool InSegment(CGPoint a, CGPoint b, Vec p, double hw, double extend)
{
    Vec d = Sub(b, a);
    double len = Norm(d);
    if (len == 0.0)
        return false;
    Vec u{d.x / len, d.y / len};
    Vec ap{p.x - a.x, p.y - a.y};
    // t is the distance along the segment from a, and n below is the distance from its line. Both
    // are in path units because u has length 1.
    double t = Dot(ap, u);
    double n = std::fabs(Cross(u, ap));
    return t >= -extend && t <= len + extend && n <= hw;
}

// Tests the area a join adds at v on the outer side of the turn; the inner side is already covered
// by the two segment bands.
bool InJoin(CGPoint prev, CGPoint v, CGPoint next, Vec p, double hw, CGLineJoin join, double miterLimit)
{
    Vec vp{p.x - v.x, p.y - v.y};
    // A full circle is enough, since the part that is not the outer wedge lies within what a round
    // join may cover.
    if (join == kCGLineJoinRound)
        return Dot(vp, vp) <= hw * hw;
    Vec d1 = Sub(v, prev), d2 = Sub(next, v);
    double l1 = Norm(d1), l2 = Norm(d2);
    if (l1 == 0.0 || l2 == 0.0)
        return false;
    d1 = {d1.x / l1, d1.y / l1};
    d2 = {d2.x / l2, d2.y / l2};
    double turn = Cross(d1, d2);
    // Directions that are parallel, whether straight on or reversed, leave no wedge to fill.
    if (std::fabs(turn) < 1e-12)
        return false;
    // Chooses the normals on the outer side. Going right and then up is a positive turn, so the
    // normals become (0,-1) and (1,0), pointing to the lower right.
    double s = turn > 0.0 ? -1.0 : 1.0;
    Vec n1{-d1.y * s, d1.x * s}, n2{-d2.y * s, d2.x * s};
    Vec o1{v.x + n1.x * hw, v.y + n1.y * hw}, o2{v.x + n2.x * hw, v.y + n2.y * hw};
    Vec vv{static_cast<double>(v.x), static_cast<double>(v.y)};
    Vec sum{n1.x + n2.x, n1.y + n2.y};
    double sumLength = Norm(sum);
    // 2 / sumLength is the ratio of miter length to line width; a right-angle turn gives 2 / 1.414
    // = 1.414. Above the limit the join falls back to the bevel triangle below.
    if (join == kCGLineJoinMiter && sumLength > 0.0 && 2.0 / sumLength <= miterLimit) {
        // Scales the summed normals to reach the miter tip. For the right-angle turn the sum is
        // (1,-1) and k equals hw, so the tip is at v + (hw, -hw).
        double k = 2.0 * hw / (sumLength * sumLength);
        Vec m{v.x + sum.x * k, v.y + sum.y * k};
        Vec quad[4] = {vv, o1, m, o2};
        return InConvexPolygon(quad, 4, p);
    }
    Vec tri[3] = {vv, o1, o2};
    return InConvexPolygon(tri, 3, p);
}

// Tests the area a cap adds beyond an open end. The neighbour gives the line's direction, and a
// butt cap adds nothing.
bool InCap(CGPoint end, CGPoint neighbour, Vec p, double hw, CGLineCap cap)
{
    if (cap == kCGLineCapRound) {
        Vec ep{p.x - end.x, p.y - end.y};
        return Dot(ep, ep) <= hw * hw;
    }
    if (cap == kCGLineCapSquare) {
        // The square past the end, as a segment band grown by half the width.
        Vec d = Sub(end, neighbour);
        double len = Norm(d);
        if (len == 0.0)
            return std::fabs(p.x - end.x) <= hw && std::fabs(p.y - end.y) <= hw;
        Vec u{d.x / len, d.y / len};
        Vec ep{p.x - end.x, p.y - end.y};
        double t = Dot(ep, u);
        return t >= 0.0 && t <= hw && std::fabs(Cross(u, ep)) <= hw;
    }
    return false;
}

// Drops points equal to the one before, because zero-length segments have no direction for bands,
// caps or joins. Equal points that are not adjacent are kept.
std::vector<CGPoint> WithoutRepeats(const std::vector<CGPoint>& points)
{
    std::vector<CGPoint> out;
    for (const CGPoint& p : points)
        if (out.empty() || out.back().x != p.x || out.back().y != p.y)
            out.push_back(p);
    return out;
}

// Appends the parameters where one coordinate of a cubic stops rising or falling. Results may lie
// outside 0 to 1, so the caller must filter them. Values 0, 3, 3, 0 give a = 0, b = -6, c = 3 and
// so t = 0.5.
void CubicExtrema(double p0, double p1, double p2, double p3, std::vector<double>& ts)
{
    // Derivative / 3: a t^2 + b t + c.
    double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    double b = 2.0 * (p0 - 2.0 * p1 + p2);
    double c = p1 - p0;
    // With no quadratic term the derivative is linear and has at most one root; dividing by a
    // would fail.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12)
            ts.push_back(-c / b);
        return;
    }
    double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return;
    double r = std::sqrt(disc);
    ts.push_back((-b + r) / (2.0 * a));
    ts.push_back((-b - r) / (2.0 * a));
}

// Evaluates the Bernstein form in double and narrows only the result.
CGPoint CubicAt(CGPoint p0, CGPoint p1, CGPoint p2, CGPoint p3, double t)
{
    double u = 1.0 - t;
    double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return {static_cast<CGFloat>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
            static_cast<CGFloat>(a * p0.y + b * p1.y + c * p2.y + d * p3.y)};
}

}  // namespace QuartzPathDetail

CGMutablePathRef CGPathCreateMutable() { return new CGPath; }

// A null path gives a new empty path, whereas CGPathCreateCopy returns null for it. The reference
// count is not copied, so the copy starts with one reference of its own.
CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path)
{
    CGMutablePathRef copy = new CGPath;
    if (path != nullptr) {
        copy->elements = path->elements;
        copy->current = path->current;
        copy->subpathStart = path->subpathStart;
        copy->hasCurrent = path->hasCurrent;
    }
    return copy;
}

CGPathRef CGPathCreateCopy(CGPathRef path) { return path != nullptr ? CGPathCreateMutableCopy(path) : nullptr; }

CGPathRef CGPathRetain(CGPathRef path)
{
    // The count changes even through a const reference, hence the cast.
    if (path != nullptr)
        const_cast<CGPath*>(path)->refs.fetch_add(1);
    return path;
}

void CGPathRelease(CGPathRef path)
{
    // fetch_sub returns the value before the decrement, so 1 means this was the last reference.
    if (path != nullptr && const_cast<CGPath*>(path)->refs.fetch_sub(1) == 1)
        delete path;
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y)
{
    CGPoint p = QuartzPathDetail::Transformed(m, x, y);
    QuartzPathDetail::Append(path, kCGPathElementMoveToPoint, &p, 1);
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y)
{
    CGPoint p = QuartzPathDetail::Transformed(m, x, y);
    QuartzPathDetail::EnsureCurrent(path, p);
    QuartzPathDetail::Append(path, kCGPathElementAddLineToPoint, &p, 1);
}

void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx, CGFloat cpy,
                               CGFloat x, CGFloat y)
{
    CGPoint p[2] = {QuartzPathDetail::Transformed(m, cpx, cpy), QuartzPathDetail::Transformed(m, x, y)};
    // Without a current point the curve starts at its first control point, not at its end point.
    QuartzPathDetail::EnsureCurrent(path, p[0]);
    QuartzPathDetail::Append(path, kCGPathElementAddQuadCurveToPoint, p, 2);
}

void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x, CGFloat cp1y,
                           CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y)
{
    CGPoint p[3] = {QuartzPathDetail::Transformed(m, cp1x, cp1y), QuartzPathDetail::Transformed(m, cp2x, cp2y),
                    QuartzPathDetail::Transformed(m, x, y)};
    QuartzPathDetail::EnsureCurrent(path, p[0]);
    QuartzPathDetail::Append(path, kCGPathElementAddCurveToPoint, p, 3);
}

void CGPathCloseSubpath(CGMutablePathRef path)
{
    // A close directly after another close, or on an empty path, is ignored, so no duplicate close
    // elements are stored.
    if (path->hasCurrent && !path->elements.empty() && path->elements.back().type != kCGPathElementCloseSubpath)
        QuartzPathDetail::Append(path, kCGPathElementCloseSubpath, nullptr, 0);
}

// The rectangle is not standardized: a negative width or height changes the starting corner and
// the direction, which matters to non-zero winding fills.
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect)
{
    CGFloat x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    CGPathMoveToPoint(path, m, x, y);
    CGPathAddLineToPoint(path, m, x + w, y);
    CGPathAddLineToPoint(path, m, x + w, y + h);
    CGPathAddLineToPoint(path, m, x, y + h);
    CGPathCloseSubpath(path);
}

// Begins a new subpath at the first point and leaves it open. A count of 0 changes nothing.
void CGPathAddLines(CGMutablePathRef path, const CGAffineTransform* m, const CGPoint* points, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (i == 0)
            CGPathMoveToPoint(path, m, points[i].x, points[i].y);
        else
            CGPathAddLineToPoint(path, m, points[i].x, points[i].y);
    }
}

// Approximates a circular arc with cubic curves of about a quarter turn or less. The sweep is
// first normalized to the requested direction, and an existing current point is joined to the
// arc's start by a line.
void CGPathAddArc(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y, CGFloat radius,
                  CGFloat startAngle, CGFloat endAngle, bool clockwise)
{
    const double twoPi = 2.0 * QuartzPathDetail::c_pi;
    double start = startAngle;
    double delta = static_cast<double>(endAngle) - start;
    // The sweep ends up between 0 and a full turn. From 0 to -π/2 the fmod result is negative, so
    // 2π is added and the arc covers 3π/2.
    if (!clockwise) {
        if (delta >= twoPi)
            delta = twoPi;
        else if (delta < 0.0 || delta >= twoPi)
            delta = std::fmod(delta, twoPi) + (std::fmod(delta, twoPi) < 0.0 ? twoPi : 0.0);
    } else {
        // The mirrored case, with a sweep from minus a full turn to 0. From 0 to π/2 it becomes
        // π/2 - 2π = -3π/2.
        if (delta <= -twoPi)
            delta = -twoPi;
        else if (delta > 0.0)
            delta = std::fmod(delta, twoPi) - twoPi;
    }
    double r = radius;
    auto pointAt = [&](double angle) {
        return QuartzPathDetail::Transformed(m, static_cast<CGFloat>(x + r * std::cos(angle)),
                                             static_cast<CGFloat>(y + r * std::sin(angle)));
    };
    CGPoint first = pointAt(start);
    if (path->hasCurrent)
        QuartzPathDetail::Append(path, kCGPathElementAddLineToPoint, &first, 1);
    else
        QuartzPathDetail::Append(path, kCGPathElementMoveToPoint, &first, 1);
    // The small subtraction keeps a quarter turn whose angle was rounded slightly up from needing
    // two pieces. At least one piece is used, so a zero sweep does not divide by zero.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (QuartzPathDetail::c_pi / 2.0) - 1e-5)));
    double step = delta / pieces;
    // Control-point distance, relative to the radius, for an arc of this step; a quarter turn
    // gives about 0.5523. For clockwise arcs step and k are both negative, which turns the control
    // points the right way without a separate case.
    double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < pieces; ++i) {
        double a0 = start + step * i, a1 = a0 + step;
        double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        CGPoint p[3] = {
            QuartzPathDetail::Transformed(m, static_cast<CGFloat>(x + r * (c0 - k * s0)),
                                          static_cast<CGFloat>(y + r * (s0 + k * c0))),
            QuartzPathDetail::Transformed(m, static_cast<CGFloat>(x + r * (c1 + k * s1)),
                                          static_cast<CGFloat>(y + r * (s1 - k * c1))),
            pointAt(a1)};
        QuartzPathDetail::Append(path, kCGPathElementAddCurveToPoint, p, 3);
    }
}

// Adds the ellipse as a closed subpath of its own, starting at the rightmost point and made of
// four quarter curves. Unlike CGPathAddArc it does not connect to the current point.
void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect)
{
    rect = CGRectStandardize(rect);
    const double k = 0.5522847498307936;
    double cx = rect.origin.x + rect.size.width * 0.5, cy = rect.origin.y + rect.size.height * 0.5;
    double rx = rect.size.width * 0.5, ry = rect.size.height * 0.5;
    auto at = [&](double px, double py) {
        return QuartzPathDetail::Transformed(m, static_cast<CGFloat>(px), static_cast<CGFloat>(py));
    };
    CGPoint start = at(cx + rx, cy);
    QuartzPathDetail::Append(path, kCGPathElementMoveToPoint, &start, 1);
    for (int q = 0; q < 4; ++q) {
        double a0 = q * QuartzPathDetail::c_pi / 2.0, a1 = a0 + QuartzPathDetail::c_pi / 2.0;
        // Rounding makes these exactly 0, 1 or -1, so the curves meet the sides of the rectangle
        // and the last one ends exactly at the start point.
        double c0 = std::round(std::cos(a0)), s0 = std::round(std::sin(a0));
        double c1 = std::round(std::cos(a1)), s1 = std::round(std::sin(a1));
        CGPoint p[3] = {at(cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0)),
                        at(cx + rx * (c1 + k * s1), cy + ry * (s1 - k * c1)), at(cx + rx * c1, cy + ry * s1)};
        QuartzPathDetail::Append(path, kCGPathElementAddCurveToPoint, p, 3);
    }
    QuartzPathDetail::Append(path, kCGPathElementCloseSubpath, nullptr, 0);
}

void CGPathAddPath(CGMutablePathRef path, const CGAffineTransform* m, CGPathRef other)
{
    if (other == nullptr)
        return;
    // Copied first only when the path is added to itself.
    std::vector<CGPath::Element> own;
    if (other == path)
        own = other->elements;
    const std::vector<CGPath::Element>& elements = other == path ? own : other->elements;
    const size_t needed = path->elements.size() + elements.size();
    // Grows at least to double the capacity, because reserving the exact size on each call would
    // copy all elements again every time. With capacity 100 and 101 needed, it reserves 200.
    if (needed > path->elements.capacity())
        path->elements.reserve(std::max(needed, 2 * path->elements.capacity()));
    for (const CGPath::Element& e : elements) {
        CGPoint p[3];
        int count = e.type == kCGPathElementMoveToPoint || e.type == kCGPathElementAddLineToPoint ? 1
                    : e.type == kCGPathElementAddQuadCurveToPoint                                 ? 2
                    : e.type == kCGPathElementAddCurveToPoint                                     ? 3
                                                                                                  : 0;
        for (int i = 0; i < count; ++i)
            p[i] = QuartzPathDetail::Transformed(m, e.points[i].x, e.points[i].y);
        // Going through Append leaves the current point and subpath start as if the elements had
        // been added one by one.
        QuartzPathDetail::Append(path, e.type, p, count);
    }
}

bool CGPathIsEmpty(CGPathRef path) { return path == nullptr || path->elements.empty(); }

// Compares the stored elements exactly and in order, so the same outline built from a different
// start or with other element types is unequal.
bool CGPathEqualToPath(CGPathRef a, CGPathRef b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->elements.size() != b->elements.size())
        return false;
    for (size_t i = 0; i < a->elements.size(); ++i) {
        const CGPath::Element &x = a->elements[i], &y = b->elements[i];
        if (x.type != y.type)
            return false;
        // Comparing all three points is valid because unused ones are stored as zero.
        for (int k = 0; k < 3; ++k)
            if (x.points[k].x != y.points[k].x || x.points[k].y != y.points[k].y)
                return false;
    }
    return true;
}

CGPoint CGPathGetCurrentPoint(CGPathRef path)
{
    return path != nullptr && path->hasCurrent ? path->current : CGPointZero;
}

// Includes curve control points, so the box may be larger than the drawn outline;
// CGPathGetPathBoundingBox gives the tight one. It is cheap, needing no curve evaluation, and
// ToleranceFor uses it.
CGRect CGPathGetBoundingBox(CGPathRef path)
{
    if (CGPathIsEmpty(path))
        return CGRectNull;
    CGFloat minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const CGPath::Element& e : path->elements) {
        int count = e.type == kCGPathElementCloseSubpath ? 0 : e.type == kCGPathElementAddQuadCurveToPoint ? 2
                    : e.type == kCGPathElementAddCurveToPoint                                          ? 3
                                                                                                       : 1;
        for (int i = 0; i < count; ++i) {
            const CGPoint& p = e.points[i];
            if (first || p.x < minX) minX = p.x;
            if (first || p.x > maxX) maxX = p.x;
            if (first || p.y < minY) minY = p.y;
            if (first || p.y > maxY) maxY = p.y;
            first = false;
        }
    }
    // The flag is still set if no element supplied a point, and the zero limits would then be
    // meaningless.
    return first ? CGRectNull : CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

// Collects end points and the turning points of curves, then bounds them. A curve with y values 0,
// 3, 3, 0 reaches 2.25 here, while CGPathGetBoundingBox reports 3.
CGRect CGPathGetPathBoundingBox(CGPathRef path)
{
    if (CGPathIsEmpty(path))
        return CGRectNull;
    std::vector<CGPoint> points;
    CGPoint current{0, 0}, start{0, 0};
    for (const CGPath::Element& e : path->elements) {
        switch (e.type) {
        case kCGPathElementMoveToPoint:
            current = start = e.points[0];
            points.push_back(current);
            break;
        case kCGPathElementAddLineToPoint:
            current = e.points[0];
            points.push_back(current);
            break;
        case kCGPathElementAddQuadCurveToPoint:
        case kCGPathElementAddCurveToPoint: {
            CGPoint p1, p2, p3;
            if (e.type == kCGPathElementAddQuadCurveToPoint) {
                p1 = {(current.x + 2.0f * e.points[0].x) / 3.0f, (current.y + 2.0f * e.points[0].y) / 3.0f};
                p2 = {(2.0f * e.points[0].x + e.points[1].x) / 3.0f, (2.0f * e.points[0].y + e.points[1].y) / 3.0f};
                p3 = e.points[1];
            } else {
                p1 = e.points[0];
                p2 = e.points[1];
                p3 = e.points[2];
            }
            std::vector<double> ts;
            // The x and y turning points share one list, since each marks a point on the curve
            // that may touch a side of the box.
            QuartzPathDetail::CubicExtrema(current.x, p1.x, p2.x, p3.x, ts);
            QuartzPathDetail::CubicExtrema(current.y, p1.y, p2.y, p3.y, ts);
            for (double t : ts)
                if (t > 0.0 && t < 1.0)
                    points.push_back(QuartzPathDetail::CubicAt(current, p1, p2, p3, t));
            points.push_back(p3);
            current = p3;
            break;
        }
        case kCGPathElementCloseSubpath:
            current = start;
            break;
        }
    }
    // points[0] exists because the path is not empty and its first element is a move.
    CGFloat minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const CGPoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

// Counts the edges crossed by a ray from the point. The matrix is applied to the point, not to the
// path, so it must map the point into the path's coordinates.
bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill)
{
    if (CGPathIsEmpty(path))
        return false;
    if (m != nullptr)
        point = CGPointApplyAffineTransform(point, *m);
    int winding = 0;
    int crossings = 0;
    for (const QuartzPathDetail::Polyline& line : QuartzPathDetail::Flatten(path, QuartzPathDetail::ToleranceFor(path))) {
        size_t n = line.points.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so open subpaths are filled as if
            // closed. For a subpath that already ends at its start this extra edge has no length
            // and counts as 0.
            int w = QuartzPathDetail::Winding(line.points[i], line.points[(i + 1) % n], point);
            winding += w;
            crossings += w != 0 ? 1 : 0;
        }
    }
    // Even-odd asks whether the number of crossings is odd, while non-zero adds their directions.
    // Two nested loops in the same direction give winding 2 and 2 crossings, so the inner area is
    // inside for non-zero and outside for even-odd.
    return eoFill ? (crossings % 2) != 0 : winding != 0;
}

// Treats the stroke as the union of segment bands, end caps and joins, and returns at the first
// part that holds the point. The width comparison is written so that NaN is rejected too.
bool CGPathStrokeContainsPoint(CGPathRef path, CGPoint point, CGFloat lineWidth, CGLineJoin join, CGLineCap cap,
                               CGFloat miterLimit)
{
    if (CGPathIsEmpty(path) || !(lineWidth > 0.0f))
        return false;
    double hw = lineWidth * 0.5;
    QuartzPathDetail::Vec p{point.x, point.y};
    for (const QuartzPathDetail::Polyline& raw : QuartzPathDetail::Flatten(path, QuartzPathDetail::ToleranceFor(path))) {
        std::vector<CGPoint> pts = QuartzPathDetail::WithoutRepeats(raw.points);
        bool closed = raw.closed;
        // A closed outline that was drawn back to its start would otherwise have a zero-length
        // closing segment and a join without direction.
        if (closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y)
            pts.pop_back();
        size_t n = pts.size();
        if (n == 1) {
            // A dot: only round and square caps draw it.
            if (raw.points.size() > 1 || closed) {
                if (cap == kCGLineCapRound && (p.x - pts[0].x) * (p.x - pts[0].x) + (p.y - pts[0].y) * (p.y - pts[0].y) <= hw * hw)
                    return true;
                if (cap == kCGLineCapSquare && std::fabs(p.x - pts[0].x) <= hw && std::fabs(p.y - pts[0].y) <= hw)
                    return true;
            }
            continue;
        }
        // Closing adds the segment from the last point back to the first: four points make three
        // segments when open and four when closed.
        size_t segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            CGPoint a = pts[i], b = pts[(i + 1) % n];
            bool openStart = !closed && i == 0, openEnd = !closed && i == segments - 1;
            if (QuartzPathDetail::InSegment(a, b, p, hw, 0.0))
                return true;
            // The end being capped is passed first, so the direction from its neighbour points
            // outwards.
            if (openStart && QuartzPathDetail::InCap(a, b, p, hw, cap))
                return true;
            if (openEnd && QuartzPathDetail::InCap(b, a, p, hw, cap))
                return true;
        }
        // An open line has joins at its inner points only, while a closed one has them at each
        // point. Four open points have joins at 1 and 2.
        size_t firstJoin = closed ? 0 : 1, lastJoin = closed ? n : n - 1;
        for (size_t i = firstJoin; i < lastJoin; ++i) {
            // Adding n before subtracting keeps the unsigned index from wrapping when i is 0.
            CGPoint prev = pts[(i + n - 1) % n], v = pts[i], next = pts[(i + 1) % n];
            if (QuartzPathDetail::InJoin(prev, v, next, p, hw, join, miterLimit))
                return true;
        }
    }
    return false;
}

void CGPathApply(CGPathRef path, void* info, CGPathApplierFunction function)
{
    if (path == nullptr || function == nullptr)
        return;
    // Iterates over a copy, so the callback may change or release the path. The points passed to
    // it belong to this copy and must be copied if needed after the call returns.
    std::vector<CGPath::Element> elements = path->elements;
    for (CGPath::Element& e : elements) {
        CGPathElement element{e.type, e.points};
        function(info, &element);
    }
}

// Builds a new path that the caller owns and leaves the source untouched. A null matrix gives a
// plain copy.
CGPathRef CGPathCreateCopyByTransformingPath(CGPathRef path, const CGAffineTransform* m)
{
    if (path == nullptr)
        return nullptr;
    CGMutablePathRef copy = CGPathCreateMutable();
    CGPathAddPath(copy, m, path);
    return copy;
}
