/*
 * Draws the relationships of a map view through Quartz: the line, the shape at either end, and the
 * handles of a selected or dragged line. DrawRelationship reads the properties and the cached
 * curve points, and DrawRelationshipGeometry draws the line and then its two end shapes from them.
 * A solid line is first offered to DrawCut, which trims a path far larger than the clip area in
 * device space. The trimming walks the path with CGPathApply, and its callbacks share one SktCut.
 * Whenever exact pixels cannot be promised, the cut is refused and the whole path is drawn
 * instead, so a refusal must come before anything is painted.
 */
#include "CktQuartzRelationshipRenderer.h"

#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDocument.h"
#include "CktGeometryUnits.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewZoom.h"
#include "CktMathUtilities.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktStyleGroupProperty.h"
#include "CktThreeDLookProperty.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_RUNTIME_CLASS(CktQuartzRelationshipRenderer, CktMapViewRelationshipRenderer)

namespace CktQuartzRelationshipRendererDetail {

// Indices into the array of curve points, which must hold at least seven. Points 2 and 4 have no
// name because nothing here reads them by index.
enum : int { Start = 0, FirstControl = 1, Middle = 3, SecondControl = 5, End = 6 };

// The point `length` back from (x, y) along the angle, turned by `turn` more degrees.
CktFloatPoint BackPoint(float x, float y, float angle, float turn, float length)
{
    // The starting point lies at smaller y, so an angle of 0 means straight back along negative y.
    // From (10, 10) with length 4, angle 0 and turn 0 this gives (10, 6).
    CktFloatPoint p{x, y - length};
    CktMathUtilities::RotatePoint(&p, angle + turn, CktFloatPoint{x, y});
    return p;
}

// The set-back of the diamond and oval centres behind the end point.
float EndSetBack(float w)
{
    // In the unit of w: a width of 1 gives 2, a width of 3 gives 3.
    return 0.5f * w + 1.5f;
}

// Fill and outline share one colour, so the finished shape reaches half of w beyond its path. A
// context that is not a Quartz one draws nothing. The path stays the caller's.
void FillAndStroke(CktGraphicsContext* context, CGPathRef path, const CktRGBAColor& color, float w)
{
    if (CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context))
        quartz->DrawPath(path, color, color, w, kLineDashStyleSolid, true, true);
}

// Needs at least one point, since the first is read before the loop.
void FillAndStrokePolygon(CktGraphicsContext* context, const CktFloatPoint* points, size_t count, const CktRGBAColor& color, float w)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i)
        CGPathAddLineToPoint(path, nullptr, points[i].x, points[i].y);
    // Closing makes a proper corner at the first point; a last line back to it would leave two
    // loose line ends there.
    CGPathCloseSubpath(path);
    FillAndStroke(context, path, color, w);
    CGPathRelease(path);
}

// In degrees, because BackPoint adds its turn of 30 degrees to this angle before rotating.
float AngleOf(const CktFloatPoint& d)
{
    return static_cast<float>(CktMathUtilities::RadiansToDegrees(CktMathUtilities::CalculateAngle(d)));
}

// Cutting a path in the drawing's device space on the rasteriser's grid (1/256 pixel), halving
// curves exactly as the rasteriser does, so that every kept piece is one it would reach itself
// and is flattened into the same segments. What is kept goes to `out`, its points taken from
// `origin` (a whole-pixel point: the grid moves by whole steps); `open` tells whether the last
// element seen was kept, so that the next kept one continues its subpath.
struct SktFixed {
    // Whole grid units, 256 to the pixel: 1.5 pixels is stored as 384.
    int32_t x;
    int32_t y;
};

// The state of one cut, living on the stack of CutPath and handed to CutElement as its info
// pointer. Coordinates and limits are relative to the origin, so a point and the area can be
// compared directly.
struct SktCut {
    double minX = 0.0;  // the area grown by the reach, in grid units
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    // A curve piece no wider or higher than this, in grid units, is not searched any further.
    double pieceSize = 0.0;
    double tolerance = 0.0;
    // Belongs to CutPath, which releases it on refusal and otherwise passes it to its caller.
    CGMutablePathRef out = nullptr;
    // Where the last element ended, whether it was kept or not, because the next one starts there.
    SktFixed current{};
    SktFixed start{};  // of the current subpath
    double originX = 0.0;
    double originY = 0.0;
    bool open = false;
    bool closed = false;  // outlines: only rows count, and every element keeps its place
    // Once set it stays set: later elements are skipped and the partial output is thrown away.
    bool refused = false;
};

// A power of two, so multiplying or dividing by it in double loses no digits.
constexpr double c_grid = 256.0;

// Beyond about four million pixels from the origin the grid's differences would overflow: such
// a path is not cut.
SktFixed ToGrid(SktCut& cut, const CGPoint& p)
{
    // Rounding comes before the origin is taken off, so the point falls on the same grid step as
    // in the uncut path. With p.x = 1000.5 and origin 1000 this is 256128 - 256000 = 128, half a
    // pixel.
    const double x = std::nearbyint(static_cast<double>(p.x) * c_grid) - cut.originX * c_grid;
    const double y = std::nearbyint(static_cast<double>(p.y) * c_grid) - cut.originY * c_grid;
    // This is 2^30. Two accepted coordinates differ by less than 2^31, so the subtraction in Half
    // fits an int32_t.
    constexpr double limit = 1073741824.0;
    // Written as negated comparisons so that NaN, which fails every comparison, is refused as
    // well.
    if (!(std::fabs(x) < limit) || !(std::fabs(y) < limit)) {
        cut.refused = true;
        return SktFixed{0, 0};
    }
    return SktFixed{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

CGPoint FromGrid(const SktFixed& p)
{
    return CGPointMake(static_cast<CGFloat>(p.x / c_grid), static_cast<CGFloat>(p.y / c_grid));
}

// A point handed on as CGFloat must land on the same grid point again, or the piece would not be
// the one the rasteriser reaches: such a path is drawn whole.
CGPoint FromGridExactly(SktCut& cut, const SktFixed& p)
{
    const CGPoint q = FromGrid(p);
    // Dividing by 256 is exact in double, so a difference here can come only from narrowing to
    // CGFloat. Where CGFloat is a float, the grid value 16777217 would need 25 bits and be
    // refused.
    if (static_cast<double>(q.x) * c_grid != p.x || static_cast<double>(q.y) * c_grid != p.y)
        cut.refused = true;
    return q;
}

// An element's own point from the origin, when CGFloat holds it exactly.
CGPoint FromOrigin(SktCut& cut, const CGPoint& p)
{
    // Unlike the pieces of a curve, this point is not rounded to the grid. It keeps the element's
    // own coordinates and is merely moved by the origin.
    const double x = static_cast<double>(p.x) - cut.originX;
    const double y = static_cast<double>(p.y) - cut.originY;
    const CGPoint q = CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y));
    if (static_cast<double>(q.x) != x || static_cast<double>(q.y) != y)
        cut.refused = true;
    return q;
}

// Tests the bounding box of the points. A cubic curve stays within the hull of its four points, so
// a miss is certain, while a box that overlaps may still belong to a curve that passes by. The
// size is set in both cases, as FindKeptSpan needs it after a box that was not a miss.
bool Misses(const SktCut& cut, const SktFixed* p, int count, double& width, double& height)
{
    int32_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    width = static_cast<double>(maxX) - minX;
    height = static_cast<double>(maxY) - minY;
    // Strict comparisons: a box that just touches the area counts as seen. For outlines the column
    // limits are infinite, which leaves the rows to decide.
    return maxX < cut.minX || minX > cut.maxX || maxY < cut.minY || minY > cut.maxY;
}

void Continue(SktCut& cut, const SktFixed& from)
{
    // After a kept element the output already stands at this point. A second move would split the
    // subpath and turn a join into two line ends.
    if (!cut.open) {
        const CGPoint p = FromGrid(from);
        CGPathMoveToPoint(cut.out, nullptr, p.x, p.y);
    }
    cut.open = true;
}

// How far the inner control points lie from the line through the ends, in grid units; the
// rasteriser halves a curve at least while this is above its tolerance.
double Flatness(const SktFixed* p)
{
    // Example: ends (0, 0) and (100, 0) with control points (25, 40) and (75, 40) give |25 * 0 -
    // 40 * 100| / 100 = 40.
    const double dx = static_cast<double>(p[3].x) - p[0].x;
    const double dy = static_cast<double>(p[3].y) - p[0].y;
    const double length = std::hypot(dx, dy);
    double far = 0.0;
    for (int i = 1; i <= 2; ++i) {
        const double px = static_cast<double>(p[i].x) - p[0].x;
        const double py = static_cast<double>(p[i].y) - p[0].y;
        // The cross product divided by the length is the distance from the line. When both ends
        // coincide there is no line, and the distance from that common point is used, so a loop
        // does not pass for flat.
        far = std::max(far, length > 0.0 ? std::fabs(px * dy - py * dx) / length : std::hypot(px, py));
    }
    return far;
}

SktFixed Half(const SktFixed& a, const SktFixed& b)
{
    // The shift rounds down, where dividing by 2 would round towards zero. Between 3 and 0 it
    // gives 3 + (-3 >> 1) = 3 - 2 = 1, the division 3 - 1 = 2. One unit of difference would
    // already make another piece.
    return SktFixed{a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1)};
}

// Halves a curve at the middle (de Casteljau) in the rasteriser's own arithmetic.
void Halve(const SktFixed* p, SktFixed* left, SktFixed* right)
{
    const SktFixed ab = Half(p[0], p[1]);
    const SktFixed bc = Half(p[1], p[2]);
    const SktFixed cd = Half(p[2], p[3]);
    const SktFixed abbc = Half(ab, bc);
    const SktFixed bccd = Half(bc, cd);
    const SktFixed middle = Half(abbc, bccd);
    left[0] = p[0];
    left[1] = ab;
    left[2] = abbc;
    left[3] = middle;
    right[0] = middle;
    right[1] = bccd;
    right[2] = cd;
    right[3] = p[3];
}

// Limits both the recursion and the descent in CutCurve. The whole curve is 2^24 steps long, so
// positions and their sums fit a uint32_t.
constexpr int c_deepest = 24;

// The span of the curve (in steps of 2^-24 of it) whose pieces the area may see. Pieces are
// halved only where the rasteriser halves too (far from flat), down to about a quarter of the
// area.
void FindKeptSpan(const SktCut& cut, const SktFixed* p, int depth, uint32_t position, uint32_t& first, uint32_t& last)
{
    double width = 0.0;
    double height = 0.0;
    // A missed piece leaves the span as it was. If this happens to the whole curve, the caller
    // still sees its empty starting span.
    if (Misses(cut, p, 4, width, height))
        return;
    // The length of this piece in steps: 2^24 at depth 0, 2^21 at depth 3.
    const uint32_t size = 1u << (c_deepest - depth);
    // Stopping at twice the tolerance keeps a margin above the point where the rasteriser may stop
    // halving. With a tolerance of 25.6 units, a piece 51.2 units from flat or less is taken as it
    // is.
    if (depth >= c_deepest || std::max(width, height) <= cut.pieceSize || Flatness(p) <= 2.0 * cut.tolerance) {
        // The span grows to cover this piece and whatever lies between it and those found before.
        // A curve that leaves the area and comes back is thus kept as one stretch.
        first = std::min(first, position);
        last = std::max(last, position + size);
        return;
    }
    SktFixed left[4];
    SktFixed right[4];
    Halve(p, left, right);
    FindKeptSpan(cut, left, depth + 1, position, first, last);
    FindKeptSpan(cut, right, depth + 1, position + size / 2, first, last);
}

// The smallest halving piece that holds the kept span is drawn, as one curve: joins between
// pieces would change how whole pixel rows are rasterised.
void CutCurve(SktCut& cut, const SktFixed* curve, const CGPoint& end)
{
    // An empty span: the first piece found replaces both values through min and max.
    uint32_t first = UINT32_MAX;
    uint32_t last = 0;
    FindKeptSpan(cut, curve, 0, 0, first, last);
    // No piece is in sight. An outline gets a straight line to the curve's end so that its later
    // elements still connect; an open line drops the curve, and the next kept element starts a new
    // subpath.
    if (first >= last) {
        if (cut.closed)
            CGPathAddLineToPoint(cut.out, nullptr, end.x, end.y);
        cut.open = false;
        return;
    }
    SktFixed p[4] = {curve[0], curve[1], curve[2], curve[3]};
    uint32_t position = 0;
    int depth = 0;
    // Goes down into one half as long as the span fits in it. A span from 1/4 to 3/8 of the curve
    // goes left, right, left and stops at the piece of 1/8 that starts at 1/4. A span across the
    // middle stops at once, and the whole curve is kept.
    for (; depth < c_deepest; ++depth) {
        const uint32_t half = 1u << (c_deepest - depth - 1);
        SktFixed left[4];
        SktFixed right[4];
        if (last <= position + half) {
            Halve(p, left, right);
            std::copy(left, left + 4, p);
        } else if (first >= position + half) {
            Halve(p, left, right);
            std::copy(right, right + 4, p);
            position += half;
        } else {
            break;
        }
    }
    // True when the piece runs to the curve's own end. It may then still have lost its beginning.
    const bool wholeEnd = position + (1u << (c_deepest - depth)) == (1u << c_deepest);
    if (cut.closed) {
        // The pieces left out lie wholly above or below the area's rows: straight lines in their
        // place keep the outline closed there.
        if (position != 0) {
            const CGPoint a = FromGridExactly(cut, p[0]);
            CGPathAddLineToPoint(cut.out, nullptr, a.x, a.y);
        }
    } else {
        // A piece that starts inside the curve starts a subpath.
        if (position != 0)
            cut.open = false;
        Continue(cut, p[0]);
    }
    // These are grid points even when nothing was cut off, so a kept curve goes out rounded to
    // 1/256 pixel, as the halving sees it.
    const CGPoint b = FromGridExactly(cut, p[1]);
    const CGPoint c = FromGridExactly(cut, p[2]);
    const CGPoint d = FromGridExactly(cut, p[3]);
    CGPathAddCurveToPoint(cut.out, nullptr, b.x, b.y, c.x, c.y, d.x, d.y);
    if (cut.closed) {
        if (!wholeEnd)
            CGPathAddLineToPoint(cut.out, nullptr, end.x, end.y);
        return;
    }
    // The next element continues this subpath only from the curve's own end.
    if (!wholeEnd)
        cut.open = false;
}

// Called by CGPathApply for the path's elements in order. The callback has no means of ending that
// walk, so after a refusal it just returns.
void CutElement(void* info, const CGPathElement* element)
{
    auto* cut = static_cast<SktCut*>(info);
    if (cut->refused)
        return;
    switch (element->type) {
    case kCGPathElementMoveToPoint:
        // An open line gets no move here; Continue adds one when something is kept, so a subpath
        // wholly out of sight leaves nothing in the output. An outline takes its move at once.
        cut->current = cut->start = ToGrid(*cut, element->points[0]);
        cut->open = false;
        if (cut->closed) {
            const CGPoint p = FromOrigin(*cut, element->points[0]);
            CGPathMoveToPoint(cut->out, nullptr, p.x, p.y);
        }
        break;
    case kCGPathElementAddLineToPoint: {
        const SktFixed line[2] = {cut->current, ToGrid(*cut, element->points[0])};
        const CGPoint to = FromOrigin(*cut, element->points[0]);
        // A refused point comes back as (0, 0), so the check stands before the points are compared
        // or added.
        if (cut->refused)
            return;
        double width = 0.0;
        double height = 0.0;
        if (cut->closed) {
            // Lines of an outline go out without a test, because leaving one out would change the
            // enclosed shape.
            CGPathAddLineToPoint(cut->out, nullptr, to.x, to.y);
        } else if (Misses(*cut, line, 2, width, height)) {
            cut->open = false;
        } else {
            Continue(*cut, line[0]);
            CGPathAddLineToPoint(cut->out, nullptr, to.x, to.y);
        }
        // Advances for dropped lines too, otherwise the next element would start from the wrong
        // place.
        cut->current = line[1];
        break;
    }
    case kCGPathElementAddCurveToPoint: {
        const SktFixed curve[4] = {cut->current, ToGrid(*cut, element->points[0]), ToGrid(*cut, element->points[1]),
                                   ToGrid(*cut, element->points[2])};
        const CGPoint end = FromOrigin(*cut, element->points[2]);
        if (cut->refused)
            return;
        CutCurve(*cut, curve, end);
        cut->current = curve[3];
        break;
    }
    case kCGPathElementCloseSubpath:
        // With pieces left out, closing would run back to the start of the latest kept subpath and
        // not to the path's own start.
        if (!cut->closed) {
            cut->refused = true;
            break;
        }
        CGPathCloseSubpath(cut->out);
        // After closing, Quartz continues from the start of the subpath, so an element that
        // follows without a move begins there.
        cut->current = cut->start;
        break;
    default:
        // Other kinds, such as quadratic curves, have no halving here, and the path is drawn
        // whole.
        cut->refused = true;
        break;
    }
}

// Whether strokes into the context are rasterised in the process, where a cut line is known to
// leave the same pixels (not kept as paths in a vector document, nor handed to a display server).
bool DrawsPixels(cairo_t* cr)
{
    return cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
}

// Returns a new path owned by the caller, or nullptr when the whole path has to be drawn. An empty
// result is not a refusal: it means that no part of the line comes near the area.
CGMutablePathRef CutPath(CGPathRef path, const CGRect& area, CGFloat reach, CGFloat tolerance, bool closed, const CGPoint& origin)
{
    // The negated comparisons also turn away NaN sizes and tolerances. The origin has to be a
    // whole pixel, or taking it off would shift points between grid steps.
    if (path == nullptr || CGPathIsEmpty(path) || CGRectIsNull(area) || !(area.size.width > 0.0f) || !(area.size.height > 0.0f) ||
        !std::isfinite(reach) || reach < 0.0f || !(tolerance > 0.0f) || origin.x != std::floor(origin.x) ||
        origin.y != std::floor(origin.y))
        return nullptr;
    const CGRect bounds = CGPathGetBoundingBox(path);
    if (!std::isfinite(bounds.origin.x) || !std::isfinite(bounds.origin.y) || !std::isfinite(bounds.size.width) ||
        !std::isfinite(bounds.size.height))
        return nullptr;
    // Far larger: more than four times the area across or down.
    constexpr double far = 4.0;
    const double areaWidth = area.size.width;
    const double areaHeight = area.size.height;
    // For an area of 800 by 600 and a reach of 12, paths up to 3176 by 2376 are not cut. The box
    // includes control points, so it can be larger than the curve itself.
    if (bounds.size.width + 2.0 * reach <= far * areaWidth && bounds.size.height + 2.0 * reach <= far * areaHeight)
        return nullptr;
    SktCut cut;
    // An outline's pieces beside the area in its rows still count for the fill there.
    cut.closed = closed;
    cut.originX = origin.x;
    cut.originY = origin.y;
    const double left = static_cast<double>(area.origin.x) - cut.originX;
    const double top = static_cast<double>(area.origin.y) - cut.originY;
    // With left at 0, a width of 800 and a reach of 12, the columns kept run from -3072 to 207872
    // grid units.
    cut.minX = closed ? -HUGE_VAL : (left - reach) * c_grid;
    cut.minY = (top - reach) * c_grid;
    cut.maxX = closed ? HUGE_VAL : (left + areaWidth + reach) * c_grid;
    cut.maxY = (top + areaHeight + reach) * c_grid;
    // An area of 800 by 600 gives pieces of 200 pixels, or 51200 units.
    cut.pieceSize = std::max(areaWidth, areaHeight) / 4.0 * c_grid;
    cut.tolerance = tolerance * c_grid;
    cut.out = CGPathCreateMutable();
    CGPathApply(path, &cut, &CutElement);
    if (cut.refused) {
        CGPathRelease(cut.out);
        return nullptr;
    }
    return cut.out;
}


} // namespace CktQuartzRelationshipRendererDetail

CktQuartzRelationshipRenderer::CktQuartzRelationshipRenderer(CktMapViewRendererHost* controller)
    : CktMapViewRelationshipRenderer(controller)
{
}

CktQuartzRelationshipRenderer::~CktQuartzRelationshipRenderer() = default;

// The reference is to one shared object, so code that wants a faded version has to copy it first,
// as DrawHandles does.
const CktRGBAColor& CktQuartzRelationshipRenderer::GetEndHandleColor()
{
    static const CktRGBAColor red(1, 0, 0, 1);
    return red;
}

const CktRGBAColor& CktQuartzRelationshipRenderer::GetControlHandleColor()
{
    static const CktRGBAColor yellow(1, 1, 0, 1);
    return yellow;
}

// For lines that are stroked: whatever misses the area on any side is left out, and a path with a
// closed subpath is refused. The caller releases the result and draws the whole path on nullptr.
CGMutablePathRef CktQuartzRelationshipRenderer::CreatePathCutToArea(CGPathRef path, const CGRect& area, CGFloat reach,
                                                                    CGFloat tolerance, const CGPoint& origin)
{
    return CktQuartzRelationshipRendererDetail::CutPath(path, area, reach, tolerance, false, origin);
}

// For shapes that are filled: the outline stays connected, and just the curves above or below the
// area are shortened or replaced by straight lines. Ownership and nullptr are as for
// CreatePathCutToArea.
CGMutablePathRef CktQuartzRelationshipRenderer::CreateOutlineCutToArea(CGPathRef path, const CGRect& area, CGFloat reach,
                                                                       CGFloat tolerance, const CGPoint& origin)
{
    return CktQuartzRelationshipRendererDetail::CutPath(path, area, reach, tolerance, true, origin);
}

// Takes the width in the drawing's unit, not in points. For w = 1 the sum is 5 + 2.5 + 2 + 1 + 1 =
// 11.5.
float CktQuartzRelationshipRenderer::GetPaintMargin(float w)
{
    // Half the line, or a mitred corner of it (limit 10), and the longest end shape set back
    // behind its end, with its own outline.
    return 5.0f * w + GetArrowLength(w) + CktQuartzRelationshipRendererDetail::EndSetBack(w) + w + 1.0f;
}

float CktQuartzRelationshipRenderer::GetArrowLength(float w)
{
    // Equal to 1.25 * w, but at least 2.5. Widths up to 2 share the smallest size; a width of 4
    // gives 5.
    return std::max(0.5f * w * 2.5f, 2.5f);
}

// The end point is the tip, stored between the two back corners. Both sides have the same length
// and enclose 60 degrees, which makes the triangle equilateral.
void CktQuartzRelationshipRenderer::CalculateArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[3])
{
    using namespace CktQuartzRelationshipRendererDetail;
    const float length = GetArrowLength(w);
    out[0] = BackPoint(x, y, angle, -30.0f, length);
    out[1] = CktFloatPoint{x, y};
    out[2] = BackPoint(x, y, angle, 30.0f, length);
}

// The order matters: the points are stroked as one open line from corner to tip to corner. The
// length grows with the full 2.5 * w, so w = 4 gives 9.9, where the filled arrow has 5.
void CktQuartzRelationshipRenderer::CalculateOpenArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[3])
{
    using namespace CktQuartzRelationshipRendererDetail;
    const float length = std::max(2.5f * w, 2.5f) - 0.1f;
    out[0] = BackPoint(x, y, angle, -30.0f, length);
    out[1] = CktFloatPoint{x, y};
    out[2] = BackPoint(x, y, angle, 30.0f, length);
}

void CktQuartzRelationshipRenderer::CalculateStealthArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[4])
{
    using namespace CktQuartzRelationshipRendererDetail;
    const float length = GetArrowLength(w);
    out[0] = CktFloatPoint{x, y};
    out[1] = BackPoint(x, y, angle, -30.0f, length - 0.1f);
    // The notch. A straight back edge would cross the axis about 0.87 of the length behind the
    // tip, so a point at half the length bends the edge inwards.
    out[2] = BackPoint(x, y, angle, 0.0f, 0.5f * length);
    out[3] = BackPoint(x, y, angle, 30.0f, length - 0.1f);
}

void CktQuartzRelationshipRenderer::CalculateDiamondPoints(float x, float y, float angle, float w, CktFloatPoint out[4])
{
    using namespace CktQuartzRelationshipRendererDetail;
    const float half = GetArrowLength(w) / 2.0f;
    const float back = EndSetBack(w);
    const CktFloatPoint centre{x, y};
    // For w = 1 half is 1.25 and back is 2, so before turning the corners on the axis lie at y -
    // 3.25 and y - 0.75, both behind the end point.
    out[0] = CktFloatPoint{x, y - half - back};
    out[1] = CktFloatPoint{x - half, y - back};
    out[2] = CktFloatPoint{x, y + half - back};
    out[3] = CktFloatPoint{x + half, y - back};
    // The corners turn about the end point and not about the diamond's own centre, so the set-back
    // swings round with the line's direction.
    for (int i = 0; i < 4; ++i)
        CktMathUtilities::RotatePoint(&out[i], angle, centre);
}

CktFloatPoint CktQuartzRelationshipRenderer::CalculateOvalCenter(float x, float y, float angle, float w)
{
    return CktQuartzRelationshipRendererDetail::BackPoint(x, y, angle, 0.0f, CktQuartzRelationshipRendererDetail::EndSetBack(w));
}

void CktQuartzRelationshipRenderer::DrawNoArrow(CktGraphicsContext*, float, float, float, const CktRGBAColor&, float) {}

void CktQuartzRelationshipRenderer::DrawArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w)
{
    CktFloatPoint points[3];
    CalculateArrowPoints(x, y, angle, w, points);
    CktQuartzRelationshipRendererDetail::FillAndStrokePolygon(context, points, 3, color, w);
}

void CktQuartzRelationshipRenderer::DrawDiamondArrow(CktGraphicsContext* context, float x, float y, float angle,
                                                     const CktRGBAColor& color, float w)
{
    CktFloatPoint points[4];
    CalculateDiamondPoints(x, y, angle, w, points);
    CktQuartzRelationshipRendererDetail::FillAndStrokePolygon(context, points, 4, color, w);
}

void CktQuartzRelationshipRenderer::DrawOpenArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color,
                                                  float w)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CktFloatPoint points[3];
    CalculateOpenArrowPoints(x, y, angle, w, points);
    CGContextRef cg = quartz->GetCGContext();
    // Cap, join, width and colour are set directly on the shared context; saving and restoring
    // keeps them from reaching later drawing.
    CGContextSaveGState(cg);
    CGContextBeginPath(cg);
    CGContextMoveToPoint(cg, points[0].x, points[0].y);
    CGContextAddLineToPoint(cg, points[1].x, points[1].y);
    CGContextAddLineToPoint(cg, points[2].x, points[2].y);
    CGContextSetLineCap(cg, kCGLineCapRound);
    CGContextSetLineJoin(cg, kCGLineJoinRound);
    CGContextSetLineWidth(cg, w);
    CGContextSetStrokeColorWithColor(cg, color.GetCGColor());
    CGContextStrokePath(cg);
    CGContextRestoreGState(cg);
}

void CktQuartzRelationshipRenderer::DrawStealthArrow(CktGraphicsContext* context, float x, float y, float angle,
                                                     const CktRGBAColor& color, float w)
{
    CktFloatPoint points[4];
    CalculateStealthArrowPoints(x, y, angle, w, points);
    CktQuartzRelationshipRendererDetail::FillAndStrokePolygon(context, points, 4, color, w);
}

void CktQuartzRelationshipRenderer::DrawOvalArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color,
                                                  float w)
{
    // A circle: turning it about its centre changes nothing, so only the centre is turned.
    const float length = GetArrowLength(w);
    const CktFloatPoint centre = CalculateOvalCenter(x, y, angle, w);
    CGMutablePathRef path = CGPathCreateMutable();
    // For w = 1 the circle has a diameter of 2.5 and lies between 0.75 and 3.25 behind the end
    // point, like the diamond.
    CGPathAddEllipseInRect(path, nullptr, CGRectMake(centre.x - length / 2.0f, centre.y - length / 2.0f, length, length));
    CktQuartzRelationshipRendererDetail::FillAndStroke(context, path, color, w);
    CGPathRelease(path);
}

// Returns false before anything is painted, so the caller can still draw the whole path. True
// means the job is done, even if nothing of the path was in sight.
bool CktQuartzRelationshipRenderer::DrawCut(CktQuartzGraphicsContext* quartz, CGPathRef path, const CktRGBAColor& fillColor,
                                           const CktRGBAColor& strokeColor, float w, bool stroke, bool fill)
{
    using namespace CktQuartzRelationshipRendererDetail;
    // Only into pixels, at whole-pixel device offsets (which move the rasteriser's grid by whole
    // steps, changing none of its halvings) and no device scale.
    CGContextRef cg = quartz->GetCGContext();
    cairo_t* cr = CGContextGetCairoContext(cg);
    if (cr == nullptr || !DrawsPixels(cr))
        return false;
    // Borrowed from the cairo context, so it is not destroyed here.
    cairo_surface_t* target = cairo_get_target(cr);
    double scaleX = 1.0, scaleY = 1.0, offsetX = 0.0, offsetY = 0.0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (scaleX != 1.0 || scaleY != 1.0 || offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY))
        return false;
    // The path as the context would take it (its points in the space the strokes are rasterised
    // in), and the area there.
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    const CGAffineTransform toDevice =
        CGAffineTransformMake(static_cast<CGFloat>(user.xx), static_cast<CGFloat>(user.yx), static_cast<CGFloat>(user.xy),
                              static_cast<CGFloat>(user.yy), static_cast<CGFloat>(user.x0), static_cast<CGFloat>(user.y0));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Under the identity matrix the clip extents come back in device space, the space of the
    // transformed path. The user matrix is put back at once, so the early returns below leave the
    // context as it was.
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_set_matrix(cr, &user);
    if (!(x2 > x1) || !(y2 > y1))
        return false;
    // The larger row sum limits how far a length can stretch along a device axis. A plain zoom of
    // 4 gives 4, a rotation by 45 degrees about 1.41.
    const double scale = std::max(std::fabs(user.xx) + std::fabs(user.xy), std::fabs(user.yx) + std::fabs(user.yy));
    // Lines thinner than this are stroked at this width further down, so the reach has to allow
    // for it too.
    const float pixel = quartz->GetDevicePixelLength();
    // Half the stroked width times the mitre limit, and two pixels of antialiasing.
    const double reach = 5.0 * std::max(w, pixel) * scale + 2.0;
    CGMutablePathRef device = CGPathCreateMutable();
    CGPathAddPath(device, &toDevice, path);
    const CGRect area = CGRectMake(static_cast<CGFloat>(x1), static_cast<CGFloat>(y1), static_cast<CGFloat>(x2 - x1),
                                   static_cast<CGFloat>(y2 - y1));
    const CGFloat tolerance = static_cast<CGFloat>(cairo_get_tolerance(cr));
    // The kept points are taken from the area's corner: a map scrolled far has device points
    // whose grid steps CGFloat no longer holds.
    const CGPoint origin = CGPointMake(static_cast<CGFloat>(std::floor(x1)), static_cast<CGFloat>(std::floor(y1)));
    CGMutablePathRef cut = fill ? CreateOutlineCutToArea(device, area, static_cast<CGFloat>(reach), tolerance, origin)
                                : CreatePathCutToArea(device, area, static_cast<CGFloat>(reach), tolerance, origin);
    // The cut is a path of its own, so the transformed copy can go whether or not the cut worked.
    CGPathRelease(device);
    if (cut == nullptr)
        return false;
    // Filled and stroked as DrawPath does, with the points taken as they are, from the corner:
    // the target's device offset moves by the corner's whole pixels meanwhile, so that each
    // point lands exactly where the whole path's would.
    auto add = [&] {
        // Points are added under the identity matrix because they are device points already. The
        // user matrix has to be back before stroking, since the line width is given in user units.
        cairo_identity_matrix(cr);
        CGContextAddPath(cg, cut);
        cairo_set_matrix(cr, &user);
    };
    // With the area's corner at x = 1000, a device point at 1010 was stored as 10, and the added
    // offset of 1000 puts it back at 1010.
    cairo_surface_set_device_offset(target, offsetX + origin.x, offsetY + origin.y);
    CGContextSaveGState(cg);
    CGContextBeginPath(cg);
    if (fill) {
        CGContextSetFillColorWithColor(cg, fillColor.GetCGColor());
        add();
        CGContextFillPath(cg);
    }
    // The path is added again because filling has used it up.
    if (stroke) {
        quartz->SetLineDash(kLineDashStyleSolid, w);
        CGContextSetLineWidth(cg, pixel > w ? pixel : w);
        CGContextSetStrokeColorWithColor(cg, strokeColor.GetCGColor());
        add();
        CGContextStrokePath(cg);
    }
    CGContextRestoreGState(cg);
    // The offset belongs to the surface and not to the saved graphics state, so it needs its own
    // reset. Left as it is, later drawing on the surface would land shifted by the corner.
    cairo_surface_set_device_offset(target, offsetX, offsetY);
    CGPathRelease(cut);
    return true;
}

// The points are not checked here; DrawRelationshipGeometry turns away a null array before
// calling.
void CktQuartzRelationshipRenderer::DrawLine(CktGraphicsContext* context, const CktFloatPoint* points, const CktRGBAColor& color,
                                             float w, EktLineDashStyle dashStyle, EktLineShape shape)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CGPathCreateMutable();
    AddLinePath(points, shape, path);
    // Dashed lines are drawn whole: their pattern runs along the whole line.
    if (!CGPathIsEmpty(path) && !(dashStyle == kLineDashStyleSolid && DrawCut(quartz, path, color, color, w, true, false)))
        quartz->DrawPath(path, color, color, w, dashStyle, true, false);
    CGPathRelease(path);
}

void CktQuartzRelationshipRenderer::DrawControlHandles(CktGraphicsContext* context, const CktFloatPoint& firstEnd,
                                                       const CktFloatPoint& secondEnd, const CktFloatPoint& firstControl,
                                                       const CktFloatPoint& secondControl, const CktFloatPoint&,
                                                       const CktRGBAColor& lineColor, const CktRGBAColor& endFill,
                                                       const CktRGBAColor& controlFill, EktLineShape shape)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const float zoom = CktMapViewZoom::GetZoomFactor(m_pController);
    // Divided by the zoom so that handles keep their size on screen: at a factor of 2 they are
    // half as large in the drawing. The line width follows the same rule.
    const float size = CktMapViewMetrics::GetRelationshipHandleLength() / zoom;
    const float half = size / 2.0f;
    const float lineWidth = 0.1f / zoom;

    // Tangents come first, so the discs and diamonds cover their ends. Other line shapes get the
    // handles without connecting lines.
    if (shape == kLineShapeBezier || shape == kLineShapeStraight) {
        CGMutablePathRef tangents = CGPathCreateMutable();
        CGPathMoveToPoint(tangents, nullptr, firstEnd.x, firstEnd.y);
        CGPathAddLineToPoint(tangents, nullptr, firstControl.x, firstControl.y);
        CGPathMoveToPoint(tangents, nullptr, secondEnd.x, secondEnd.y);
        CGPathAddLineToPoint(tangents, nullptr, secondControl.x, secondControl.y);
        quartz->DrawPath(tangents, lineColor, lineColor, lineWidth, kLineDashStyleSolid, true, false);
        CGPathRelease(tangents);
    }
    for (const CktFloatPoint& end : {firstEnd, secondEnd}) {
        CGMutablePathRef disc = CGPathCreateMutable();
        CGPathAddEllipseInRect(disc, nullptr, CGRectMake(end.x - half, end.y - half, size, size));
        quartz->DrawPath(disc, endFill, lineColor, lineWidth, kLineDashStyleSolid, true, true);
        CGPathRelease(disc);
    }
    for (const CktFloatPoint& c : {firstControl, secondControl}) {
        // The first corner is repeated at the end to complete the stroked outline, since the path
        // is not closed explicitly.
        const CGPoint corners[] = {{c.x - half, c.y}, {c.x, c.y - half}, {c.x + half, c.y}, {c.x, c.y + half}, {c.x - half, c.y}};
        CGMutablePathRef diamond = CGPathCreateMutable();
        CGPathAddLines(diamond, nullptr, corners, 5);
        quartz->DrawPath(diamond, controlFill, lineColor, lineWidth, kLineDashStyleSolid, true, true);
        CGPathRelease(diamond);
    }
}

void CktQuartzRelationshipRenderer::DrawRelationship(CktGraphicsContext* context, CktRelationship* relationship, bool faded, bool shadow)
{
    if (context == nullptr || relationship == nullptr || m_pController == nullptr)
        return;
    CktRelationshipMapViewCache* cache = m_pController->GetRelationshipViewCache(relationship);
    if (cache == nullptr)
        return;
    const float widthInPoints = relationship->GetLineStyleProperty()->m_lineWidth.Get();
    const EktLineShape lineShape = relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get();
    // Noted in the cache before drawing, so that it describes the line as last painted. The width
    // is converted just as in DrawRelationshipGeometry, which keeps the margin and the strokes in
    // the same unit.
    cache->m_paintMargin = GetPaintMargin(widthInPoints * c_millimetersPerPoint);
    cache->m_paintLineShape = static_cast<int32_t>(lineShape);
    float factor = 1.0f;
    if (shadow) {
        // A missing document, map or look, or an alpha that is not set, leaves the factor at 1,
        // and the shadow keeps the line's own alpha.
        CktMap* map = m_pController->GetDocument() != nullptr ? m_pController->GetDocument()->GetMap() : nullptr;
        CktThreeDLookProperty* look = map != nullptr ? map->GetStyleGroupProperty()->GetThreeDLookProperty() : nullptr;
        if (look != nullptr && !look->m_alpha.IsNull())
            factor = look->m_alpha.GetValue();
    }
    CktRGBAColor color(relationship->GetColorProperty()->m_lineColor.Get());
    // The factor scales the line's alpha and does not replace it: 0.8 with a factor of 0.5 gives
    // 0.4. Fading comes afterwards and works on the result.
    color.SetAlpha(color.GetAlpha() * factor);
    if (faded)
        color = color.GetFaded();
    DrawRelationshipGeometry(context, cache->m_curvePoints, color, widthInPoints,
                             relationship->GetLineStyleProperty()->m_lineDashStyle.Get(), cache->m_firstControlOffset,
                             cache->m_secondControlOffset,
                             relationship->GetFirstConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.Get(),
                             relationship->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.Get(),
                             lineShape);
}

void CktQuartzRelationshipRenderer::DrawRelationshipGeometry(CktGraphicsContext* context, const CktFloatPoint* points,
                                                             const CktRGBAColor& color, float widthInPoints, EktLineDashStyle dashStyle,
                                                             CktFloatPoint firstDirection, CktFloatPoint secondDirection,
                                                             EktConnectionShape firstShape, EktConnectionShape secondShape,
                                                             EktLineShape lineShape)
{
    using namespace CktQuartzRelationshipRendererDetail;
    if (points == nullptr)
        return;
    const float w = widthInPoints * c_millimetersPerPoint;
    // The line goes first so that the end shapes lie on top of it.
    DrawLine(context, points, color, w, dashStyle, lineShape);
    const CktFloatPoint& s = points[Start];
    const CktFloatPoint& e = points[End];
    // A straight line's ends have to follow the chord and not the control points. With s (0, 0), e
    // (100, 0), c1 (20, 5) and an offset of (20, 5), c1 minus the offset is (0, 0), and the first
    // direction becomes (100, 0). The second is built the same way from c2 towards s.
    if (lineShape == kLineShapeStraight) {
        const CktFloatPoint& c1 = points[FirstControl];
        const CktFloatPoint& c2 = points[SecondControl];
        firstDirection = CktFloatPoint{e.x - (c1.x - firstDirection.x), e.y - (c1.y - firstDirection.y)};
        secondDirection = CktFloatPoint{s.x - (c2.x - secondDirection.x), s.y - (c2.y - secondDirection.y)};
    }
    DrawConnectionShape(context, s.x, s.y, AngleOf(firstDirection), color, firstShape, w);
    DrawConnectionShape(context, e.x, e.y, AngleOf(secondDirection), color, secondShape, w);
}

void CktQuartzRelationshipRenderer::DrawConnectionShape(CktGraphicsContext* context, float x, float y, float angle,
                                                        const CktRGBAColor& color, EktConnectionShape shape, float w)
{
    switch (shape) {
    case kConnectionShapeNoArrow:
        DrawNoArrow(context, x, y, angle, color, w);
        break;
    case kConnectionShapeArrow:
        DrawArrow(context, x, y, angle, color, w);
        break;
    case kConnectionShapeOpenArrow:
        DrawOpenArrow(context, x, y, angle, color, w);
        break;
    case kConnectionShapeStealthArrow:
        DrawStealthArrow(context, x, y, angle, color, w);
        break;
    case kConnectionShapeDiamondArrow:
        DrawDiamondArrow(context, x, y, angle, color, w);
        break;
    case kConnectionShapeOvalArrow:
        DrawOvalArrow(context, x, y, angle, color, w);
        break;
    // A value without a case draws no end shape; the line is already in place by then.
    default:
        break;
    }
}

void CktQuartzRelationshipRenderer::DrawSelectionHandles(CktGraphicsContext* context, CktRelationship* relationship)
{
    using namespace CktQuartzRelationshipRendererDetail;
    if (context == nullptr || relationship == nullptr || m_pController == nullptr)
        return;
    const CktRelationshipMapViewCache* cache = m_pController->GetRelationshipViewCache(relationship);
    if (cache == nullptr)
        return;
    // Points straight into the cache without copying. Selection handles therefore sit on the same
    // points that DrawRelationship draws from.
    const CktFloatPoint* p = cache->m_curvePoints;
    DrawControlHandles(context, p[Start], p[End], p[FirstControl], p[SecondControl], p[Middle], CktRGBAColor::GetThemeHighlightColor(),
                       GetEndHandleColor(), GetControlHandleColor(), relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get());
}

// Takes the positions from the caller instead of the cache, so handles can be drawn for points
// that no relationship holds. The middle point is passed on, but DrawControlHandles does not use
// it.
void CktQuartzRelationshipRenderer::DrawHandles(CktGraphicsContext* context, const CktFloatPoint& firstEnd, const CktFloatPoint& secondEnd,
                                                const CktFloatPoint& firstControl, const CktFloatPoint& secondControl,
                                                const CktFloatPoint& middle, EktLineShape shape, bool faded)
{
    // Local copies: fading them must not alter the shared handle colours, which would stay faded
    // for every later call.
    CktRGBAColor line = CktRGBAColor::GetThemeHighlightColor();
    CktRGBAColor endFill = GetEndHandleColor();
    CktRGBAColor controlFill = GetControlHandleColor();
    if (faded) {
        line.Fade();
        endFill.Fade();
        controlFill.Fade();
    }
    DrawControlHandles(context, firstEnd, secondEnd, firstControl, secondControl, middle, line, endFill, controlFill, shape);
}
