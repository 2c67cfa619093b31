/*
 * Draws the connection lines of the topic tree and the small collapse signs and pins that sit on
 * them. A connection is built as one path in coordinates along and across its legs, which are
 * swapped for a vertical line, so that one routine serves both directions. The path runs from the
 * start along a short leg, through a curve or an elbow from AddCornerPath, to a leg at the end; a
 * band with a visible width then returns on its other side and is closed. Drawing goes first to
 * the relationship renderer's cut version and otherwise to the context as a whole path. The
 * methods keep nothing between calls and return without drawing when the context is not a Quartz
 * one.
 */
#include "CktQuartzStructureRenderer.h"

#include "CktColorConstants.h"
#include "CktMapViewMetrics.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzRelationshipRenderer.h"
#include "SktStructureGeometry.h"

#include <Quartz/CGContext.h>

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktQuartzStructureRenderer, CktMapViewStructureRenderer)

namespace CktQuartzStructureRendererDetail {

// Half the length of the bars of a collapse sign.
constexpr float c_signBarHalf = 0.7f;
// The thinnest outline of a sign or pin.
constexpr float c_minimumOutline = 0.1f;

CGRect CentredRect(const CktFloatPoint& centre, const CktFloatSize& size)
{
    return CGRectMake(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
}

// Points in (along the legs, across them) terms mapped to the plane.
CGPoint ToPlane(const CktFloatPoint& p, bool horizontal)
{
    // The swap is its own inverse, so the same exchange of x and y leads from the plane back to
    // leg terms.
    return horizontal ? CGPointMake(p.x, p.y) : CGPointMake(p.y, p.x);
}

// Turns the +x direction towards +y for positive degrees: (1, 0) about (0, 0) by 90 becomes (0,
// 1). The arithmetic is in double and is narrowed to float only at the end.
CktFloatPoint Rotate(const CktFloatPoint& p, const CktFloatPoint& centre, float degrees)
{
    const double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    const double x = p.x - centre.x, y = p.y - centre.y;
    return CktFloatPoint{static_cast<float>(centre.x + x * c - y * s), static_cast<float>(centre.y + x * s + y * c)};
}

} // namespace CktQuartzStructureRendererDetail

CktQuartzStructureRenderer::CktQuartzStructureRenderer(CktMapViewRendererHost* controller) : CktMapViewStructureRenderer(controller) {}

CktQuartzStructureRenderer::~CktQuartzStructureRenderer() = default;

void CktQuartzStructureRenderer::DrawCollapseSign(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                                  bool collapsed, int, int style)
{
    using namespace CktQuartzStructureRendererDetail;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    static const CktRGBAColor white(1, 1, 1, 1), grey(0.75f, 0.75f, 0.75f, 1), black(0, 0, 0, 1);
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    // One device pixel at least, so that the outline does not fade away when the map is zoomed
    // out.
    CGContextSetLineWidth(cg, std::max(quartz->GetDevicePixelLength(), c_minimumOutline));
    CGContextSetFillColorWithColor(cg, (style == 2 ? grey : white).GetCGColor());
    CGContextSetStrokeColorWithColor(cg, lineColor.GetCGColor());
    CGContextBeginPath(cg);
    CGContextAddEllipseInRect(cg, CentredRect(centre, CktMapViewMetrics::GetCollapseSignSize()));
    CGContextDrawPath(cg, kCGPathFillStroke);
    // The bars are black whatever the line colour is; that colour is used for the rim alone.
    CGContextSetStrokeColorWithColor(cg, black.GetCGColor());
    CGContextBeginPath(cg);
    CGContextMoveToPoint(cg, centre.x - c_signBarHalf, centre.y);
    CGContextAddLineToPoint(cg, centre.x + c_signBarHalf, centre.y);
    // The upright bar joins the same path, so the single stroke below draws either a minus or a
    // plus.
    if (collapsed) {
        CGContextMoveToPoint(cg, centre.x, centre.y - c_signBarHalf);
        CGContextAddLineToPoint(cg, centre.x, centre.y + c_signBarHalf);
    }
    CGContextStrokePath(cg);
    CGContextRestoreGState(cg);
}

void CktQuartzStructureRenderer::DrawConnectionPoint(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                                     bool pinned, int)
{
    using namespace CktQuartzStructureRendererDetail;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const CGRect rect = CentredRect(centre, CktMapViewMetrics::GetConnectionPointSize());
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    CGContextSetFillColorWithColor(cg, kWhiteCGColor);
    CGContextFillEllipseInRect(cg, rect);
    CGContextSetLineWidth(cg, std::max(quartz->GetDevicePixelLength(), c_minimumOutline));
    CGContextSetStrokeColorWithColor(cg, lineColor.GetCGColor());
    CGContextStrokeEllipseInRect(cg, rect);
    // Filled after the rim is stroked, so the black disc covers the inner half of the rim and
    // leaves its outer half in the line colour.
    if (pinned) {
        CGContextSetFillColorWithColor(cg, kBlackCGColor);
        CGContextFillEllipseInRect(cg, rect);
    }
    CGContextRestoreGState(cg);
}

void CktQuartzStructureRenderer::DrawConnectionShape(CktGraphicsContext* context, const SktStructureGeometry& geometry, bool across)
{
    if (across)
        DrawHorizontalConnectionLine(context, geometry);
    else
        DrawVerticalConnectionLine(context, geometry);
}

void CktQuartzStructureRenderer::DrawHorizontalConnectionLine(CktGraphicsContext* context, const SktStructureGeometry& geometry)
{
    DrawConnectionLine(context, geometry, true);
}

void CktQuartzStructureRenderer::DrawVerticalConnectionLine(CktGraphicsContext* context, const SktStructureGeometry& geometry)
{
    DrawConnectionLine(context, geometry, false);
}

// Names the corners of the band in drawing order: a, a1, b1, b on the first side and cc, c1, d1,
// dd on the way back. The start edge lies between a and dd, the end edge between b and cc, which
// are the end width apart.
void CktQuartzStructureRenderer::DrawConnectionLine(CktGraphicsContext* context, const SktStructureGeometry& g, bool horizontal)
{
    using namespace CktQuartzStructureRendererDetail;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const float p = context->GetDevicePixelLength();
    // Work in (along, across): x along the legs for a horizontal line, y for a vertical one.
    auto local = [horizontal](const CktFloatPoint& q) { return horizontal ? q : CktFloatPoint{q.y, q.x}; };
    const CktFloatPoint s = local(g.m_startPoint), e = local(g.m_endPoint);
    const float w1 = g.m_startWidth, w2 = g.m_endWidth;
    const bool thin = std::fabs(w1 - w2) <= p;
    // Flat means that the start point itself is used, without the offsets for the start width. A
    // horizontal line allows a small tolerance, a vertical one asks for exact equality.
    const bool flat = horizontal ? thin && std::fabs(e.x - s.x) <= 1e-5f : w1 == w2 && e.x == s.x;
    const float h = flat ? 0.0f : w1 / 2, f = flat ? 0.0f : w1;
    // The sign that points from the end back to the start. With s.x = 0 and e.x = 20 it is -1, so
    // a corner size of 2 puts a1 at a.x + 2 and a run length of 5 puts b1 at 15.
    const float d = e.x < s.x ? 1.0f : -1.0f;
    const float c = horizontal ? std::max(g.m_cornerSize, p) : g.m_cornerSize;
    const float r = horizontal ? std::max(g.m_runLength, p) : g.m_runLength;
    CktFloatPoint a{s.x + d * f, s.y + h}, dd{s.x, s.y + h};
    const CktFloatPoint b = e, cc{e.x, e.y + w2};
    if (thin) {
        a.y -= 0.05f;
        dd.y -= 0.05f;
    } else if (g.m_turnAngle != 0.0f) {
        // Turned in the plane about the middle of the start edge.
        const CktFloatPoint centre = local(CktFloatPoint{s.x + d * w1 / 2, s.y + w1 / 2});
        a = local(Rotate(local(a), centre, g.m_turnAngle));
        dd = local(Rotate(local(dd), centre, g.m_turnAngle));
    }
    const CktFloatPoint a1{a.x - d * c, a.y}, d1{dd.x - d * c, dd.y}, b1{b.x + d * r, b.y}, c1{cc.x + d * r, cc.y};
    auto at = [horizontal](const CktFloatPoint& q) { return ToPlane(q, horizontal); };
    CGMutablePathRef path = CGPathCreateMutable();
    auto move = [&](const CktFloatPoint& q) { const CGPoint t = at(q); CGPathMoveToPoint(path, nullptr, t.x, t.y); };
    auto lineTo = [&](const CktFloatPoint& q) { const CGPoint t = at(q); CGPathAddLineToPoint(path, nullptr, t.x, t.y); };
    auto curve = [&](const CktFloatPoint& k1, const CktFloatPoint& k2, const CktFloatPoint& q) {
        const CGPoint u = at(k1), v = at(k2), t = at(q);
        CGPathAddCurveToPoint(path, nullptr, u.x, u.y, v.x, v.y, t.x, t.y);
    };
    move(a);
    lineTo(a1);
    // Both control points lie level with their ends, so the curve leaves and meets the legs
    // without a kink. From a1.x = 0 to b1.x = 8 with a bend of 0.5 they stand at 4 and 2; the
    // return side uses the same proportions in reverse.
    if (g.m_curved)
        curve(CktFloatPoint{a1.x + (b1.x - a1.x) * g.m_bend, a.y}, CktFloatPoint{b1.x - 0.75f * (b1.x - a1.x), b.y}, b1);
    else
        AddCornerPath(path, g.m_cornerStyle, a1, b1, true, horizontal);
    lineTo(b);
    // A thin line stays an open path of one side, because it is stroked and not filled.
    if (!thin) {
        lineTo(cc);
        lineTo(c1);
        if (g.m_curved)
            curve(CktFloatPoint{c1.x + 0.75f * (d1.x - c1.x), cc.y}, CktFloatPoint{d1.x - g.m_bend * (d1.x - c1.x), dd.y}, d1);
        else
            AddCornerPath(path, g.m_cornerStyle, c1, d1, false, horizontal);
        lineTo(dd);
        CGPathCloseSubpath(path);
    }
    context->SaveState();
    // A line far longer than the drawn area (a main topic's, on a large map) is drawn only where
    // it can show.
    const float outline = thin ? std::max(w1, p) : std::max(p, c_minimumOutline);
    const bool stroke = thin || g.m_fillOnly == 0;
    if (!CktQuartzRelationshipRenderer::DrawCut(quartz, path, g.m_lineColor, g.m_lineColor, outline, stroke, !thin))
        quartz->DrawPath(path, g.m_lineColor, g.m_lineColor, outline, kLineDashStyleSolid, stroke, !thin);
    context->RestoreState();
    CGPathRelease(path);
}

// Works from the path's current point, which must already be at `from`. When the conditions of a
// style are not met, the elbow falls back to a straight line to `to`.
void CktQuartzStructureRenderer::AddCornerPath(CGMutablePathRef path, int32_t cornerStyle, const CktFloatPoint& from,
                                               const CktFloatPoint& to, bool firstSide, bool horizontal)
{
    using namespace CktQuartzStructureRendererDetail;
    auto lineTo = [&](const CktFloatPoint& q) {
        const CGPoint t = ToPlane(q, horizontal);
        CGPathAddLineToPoint(path, nullptr, t.x, t.y);
    };
    const float along = std::fabs(to.x - from.x), across = std::fabs(to.y - from.y);
    if (cornerStyle == 2 && along < across) {
        // From (0, 0) to (3, 10) the first side goes straight to (0, 7) and then slants. The
        // return from (3, 10) to (0, 0) slants first, to (0, 7) as well, so both sides bend alike.
        const float sign = to.y > from.y ? 1.0f : -1.0f;
        lineTo(firstSide ? CktFloatPoint{from.x, to.y - sign * along} : CktFloatPoint{to.x, from.y + sign * along});
    } else if (cornerStyle == 1 && along > 0.0f && across > 0.0f) {
        // The corner where the two legs meet: the first side turns from along to across, the
        // return side from across to along.
        const CktFloatPoint k = firstSide ? CktFloatPoint{to.x, from.y} : CktFloatPoint{from.x, to.y};
        // The shorter distance limits the arc, and a straight piece covers the rest. From (0, 0)
        // to (4, 10) on the first side the corner is (4, 0), the radius 4 and the centre (0, 4);
        // the arc ends at (4, 4) and the line goes on to (4, 10). Both distances are above zero
        // here, so the unit vectors never divide by zero.
        const float radius = std::min(along, across);
        auto unit = [](const CktFloatPoint& u, const CktFloatPoint& v) {
            const float n = std::hypot(v.x - u.x, v.y - u.y);
            return CktFloatPoint{(v.x - u.x) / n, (v.y - u.y) / n};
        };
        const CktFloatPoint in = unit(from, k), out = unit(k, to);
        const CGPoint start = ToPlane(CktFloatPoint{k.x - in.x * radius, k.y - in.y * radius}, horizontal);
        const CGPoint end = ToPlane(CktFloatPoint{k.x + out.x * radius, k.y + out.y * radius}, horizontal);
        const CGPoint centre = ToPlane(CktFloatPoint{k.x - in.x * radius + out.x * radius, k.y - in.y * radius + out.y * radius},
                                       horizontal);
        // The angles are taken after the mapping to the plane, because swapping the axes mirrors
        // the arc and reverses its direction.
        const double startAngle = std::atan2(start.y - centre.y, start.x - centre.x);
        const double endAngle = std::atan2(end.y - centre.y, end.x - centre.x);
        // Shortest sweep: clockwise when the end lies at a smaller angle.
        double sweep = endAngle - startAngle;
        // Brings the difference within half a turn: from 180 to -90 degrees it is -270, which
        // becomes 90, so the arc is not drawn the long way round.
        while (sweep > M_PI)
            sweep -= 2 * M_PI;
        while (sweep < -M_PI)
            sweep += 2 * M_PI;
        lineTo(CktFloatPoint{k.x - in.x * radius, k.y - in.y * radius});
        CGPathAddArc(path, nullptr, centre.x, centre.y, radius, startAngle, endAngle, sweep < 0);
    }
    lineTo(to);
}
