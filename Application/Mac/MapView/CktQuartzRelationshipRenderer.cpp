#include "CktQuartzRelationshipRenderer.h"

#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDocument.h"
#include "CktGeometryUnits.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMapViewController.h"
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

IMPLEMENT_RUNTIME_CLASS(CktQuartzRelationshipRenderer, CktMapViewRelationshipRenderer)

namespace CktQuartzRelationshipRendererDetail {

enum : int { Start = 0, FirstControl = 1, Middle = 3, SecondControl = 5, End = 6 };

// The point `length` back from (x, y) along the angle, turned by `turn` more degrees.
CktFloatPoint BackPoint(float x, float y, float angle, float turn, float length)
{
    CktFloatPoint p{x, y - length};
    CktMathUtilities::RotatePoint(&p, angle + turn, CktFloatPoint{x, y});
    return p;
}

// The set-back of the diamond and oval centres behind the end point.
float EndSetBack(float w)
{
    return 0.5f * w + 1.5f;
}

void FillAndStroke(CktGraphicsContext* context, CGPathRef path, const CktRGBAColor& color, float w)
{
    if (CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context))
        quartz->DrawPath(path, color, color, w, kLineDashStyleSolid, true, true);
}

void FillAndStrokePolygon(CktGraphicsContext* context, const CktFloatPoint* points, size_t count, const CktRGBAColor& color, float w)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i)
        CGPathAddLineToPoint(path, nullptr, points[i].x, points[i].y);
    CGPathCloseSubpath(path);
    FillAndStroke(context, path, color, w);
    CGPathRelease(path);
}

float AngleOf(const CktFloatPoint& d)
{
    return static_cast<float>(CktMathUtilities::RadiansToDegrees(CktMathUtilities::CalculateAngle(d)));
}

struct SktPoint {
    double x;
    double y;
};

struct SktBox {
    double minX;
    double minY;
    double maxX;
    double maxY;
};

SktBox BoxOf(const SktPoint* points, int count)
{
    SktBox box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        box.minX = std::min(box.minX, points[i].x);
        box.minY = std::min(box.minY, points[i].y);
        box.maxX = std::max(box.maxX, points[i].x);
        box.maxY = std::max(box.maxY, points[i].y);
    }
    return box;
}

// Cutting a path to an area: what is kept goes to `out`; `open` tells whether the last element
// seen was kept, so that the next kept one continues its subpath.
struct SktCut {
    SktBox area;
    double reach = 0.0;
    double pieceSize = 0.0;
    CGMutablePathRef out = nullptr;
    SktPoint current{};
    bool open = false;
    bool refused = false;
};

bool Misses(const SktCut& cut, const SktBox& box)
{
    return box.maxX + cut.reach < cut.area.minX || box.minX - cut.reach > cut.area.maxX || box.maxY + cut.reach < cut.area.minY ||
           box.minY - cut.reach > cut.area.maxY;
}

void Continue(SktCut& cut, const SktPoint& from)
{
    if (!cut.open)
        CGPathMoveToPoint(cut.out, nullptr, static_cast<CGFloat>(from.x), static_cast<CGFloat>(from.y));
    cut.open = true;
}

void CutCurve(SktCut& cut, const SktPoint* p, int depth)
{
    const SktBox box = BoxOf(p, 4);
    if (Misses(cut, box)) {
        cut.open = false;
        return;
    }
    if (depth >= 24 || std::max(box.maxX - box.minX, box.maxY - box.minY) <= cut.pieceSize) {
        Continue(cut, p[0]);
        CGPathAddCurveToPoint(cut.out, nullptr, static_cast<CGFloat>(p[1].x), static_cast<CGFloat>(p[1].y), static_cast<CGFloat>(p[2].x),
                              static_cast<CGFloat>(p[2].y), static_cast<CGFloat>(p[3].x), static_cast<CGFloat>(p[3].y));
        return;
    }
    // De Casteljau at the middle.
    const SktPoint a{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
    const SktPoint b{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
    const SktPoint c{(p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2};
    const SktPoint ab{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const SktPoint bc{(b.x + c.x) / 2, (b.y + c.y) / 2};
    const SktPoint m{(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
    const SktPoint left[4] = {p[0], a, ab, m};
    const SktPoint right[4] = {m, bc, c, p[3]};
    CutCurve(cut, left, depth + 1);
    CutCurve(cut, right, depth + 1);
}

void CutElement(void* info, const CGPathElement* element)
{
    auto* cut = static_cast<SktCut*>(info);
    if (cut->refused)
        return;
    switch (element->type) {
    case kCGPathElementMoveToPoint:
        cut->current = SktPoint{element->points[0].x, element->points[0].y};
        cut->open = false;
        break;
    case kCGPathElementAddLineToPoint: {
        const SktPoint line[2] = {cut->current, SktPoint{element->points[0].x, element->points[0].y}};
        if (Misses(*cut, BoxOf(line, 2))) {
            cut->open = false;
        } else {
            Continue(*cut, line[0]);
            CGPathAddLineToPoint(cut->out, nullptr, element->points[0].x, element->points[0].y);
        }
        cut->current = line[1];
        break;
    }
    case kCGPathElementAddCurveToPoint: {
        const SktPoint curve[4] = {cut->current, SktPoint{element->points[0].x, element->points[0].y},
                                   SktPoint{element->points[1].x, element->points[1].y},
                                   SktPoint{element->points[2].x, element->points[2].y}};
        CutCurve(*cut, curve, 0);
        cut->current = curve[3];
        break;
    }
    default:
        cut->refused = true;
        break;
    }
}

// Whether strokes into the context end as pixels (not kept as paths in a vector document).
bool DrawsPixels(CGContextRef context)
{
    cairo_t* cr = CGContextGetCairoContext(context);
    if (cr == nullptr)
        return false;
    const cairo_surface_type_t type = cairo_surface_get_type(cairo_get_target(cr));
    return type == CAIRO_SURFACE_TYPE_IMAGE || type == CAIRO_SURFACE_TYPE_XLIB || type == CAIRO_SURFACE_TYPE_XCB;
}

} // namespace CktQuartzRelationshipRendererDetail

CktQuartzRelationshipRenderer::CktQuartzRelationshipRenderer(CktMapViewController* controller)
    : CktMapViewRelationshipRenderer(controller)
{
}

CktQuartzRelationshipRenderer::~CktQuartzRelationshipRenderer() = default;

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

CGMutablePathRef CktQuartzRelationshipRenderer::CreatePathCutToArea(CGPathRef path, const CGRect& area, CGFloat reach)
{
    using namespace CktQuartzRelationshipRendererDetail;
    if (path == nullptr || CGPathIsEmpty(path) || CGRectIsNull(area) || !(area.size.width > 0.0f) || !(area.size.height > 0.0f) ||
        !std::isfinite(reach) || reach < 0.0f)
        return nullptr;
    const CGRect bounds = CGPathGetBoundingBox(path);
    if (!std::isfinite(bounds.origin.x) || !std::isfinite(bounds.origin.y) || !std::isfinite(bounds.size.width) ||
        !std::isfinite(bounds.size.height))
        return nullptr;
    // Far larger: more than four times the area across or down.
    constexpr double far = 4.0;
    const double areaWidth = area.size.width;
    const double areaHeight = area.size.height;
    if (bounds.size.width + 2.0 * reach <= far * areaWidth && bounds.size.height + 2.0 * reach <= far * areaHeight)
        return nullptr;
    SktCut cut;
    cut.area = SktBox{area.origin.x, area.origin.y, area.origin.x + areaWidth, area.origin.y + areaHeight};
    cut.reach = reach;
    cut.pieceSize = std::max(areaWidth, areaHeight) / 4.0;
    cut.out = CGPathCreateMutable();
    CGPathApply(path, &cut, &CutElement);
    if (cut.refused) {
        CGPathRelease(cut.out);
        return nullptr;
    }
    return cut.out;
}

float CktQuartzRelationshipRenderer::GetPaintMargin(float w)
{
    // Half the line, or a mitred corner of it (limit 10), and the longest end shape set back
    // behind its end, with its own outline.
    return 5.0f * w + GetArrowLength(w) + CktQuartzRelationshipRendererDetail::EndSetBack(w) + w + 1.0f;
}

float CktQuartzRelationshipRenderer::GetArrowLength(float w)
{
    return std::max(0.5f * w * 2.5f, 2.5f);
}

void CktQuartzRelationshipRenderer::CalculateArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[3])
{
    using namespace CktQuartzRelationshipRendererDetail;
    const float length = GetArrowLength(w);
    out[0] = BackPoint(x, y, angle, -30.0f, length);
    out[1] = CktFloatPoint{x, y};
    out[2] = BackPoint(x, y, angle, 30.0f, length);
}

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
    out[2] = BackPoint(x, y, angle, 0.0f, 0.5f * length);
    out[3] = BackPoint(x, y, angle, 30.0f, length - 0.1f);
}

void CktQuartzRelationshipRenderer::CalculateDiamondPoints(float x, float y, float angle, float w, CktFloatPoint out[4])
{
    using namespace CktQuartzRelationshipRendererDetail;
    const float half = GetArrowLength(w) / 2.0f;
    const float back = EndSetBack(w);
    const CktFloatPoint centre{x, y};
    out[0] = CktFloatPoint{x, y - half - back};
    out[1] = CktFloatPoint{x - half, y - back};
    out[2] = CktFloatPoint{x, y + half - back};
    out[3] = CktFloatPoint{x + half, y - back};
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
    CGPathAddEllipseInRect(path, nullptr, CGRectMake(centre.x - length / 2.0f, centre.y - length / 2.0f, length, length));
    CktQuartzRelationshipRendererDetail::FillAndStroke(context, path, color, w);
    CGPathRelease(path);
}

void CktQuartzRelationshipRenderer::DrawLine(CktGraphicsContext* context, const CktFloatPoint* points, const CktRGBAColor& color,
                                             float w, EktLineDashStyle dashStyle, EktLineShape shape)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CGPathCreateMutable();
    AddLinePath(points, shape, path);
    if (!CGPathIsEmpty(path)) {
        // A line far larger than the drawn area is stroked only where it can show. Dashed lines
        // are drawn whole: their pattern's phase runs along the whole line.
        CGMutablePathRef cut = nullptr;
        CGContextRef cg = quartz->GetCGContext();
        if (dashStyle == kLineDashStyleSolid && CktQuartzRelationshipRendererDetail::DrawsPixels(cg)) {
            const float pixel = quartz->GetDevicePixelLength();
            // Half the stroked width times the mitre limit, and two pixels of antialiasing.
            const float reach = 5.0f * std::max(w, pixel) + 2.0f * pixel;
            cut = CreatePathCutToArea(path, CGContextGetClipBoundingBox(cg), reach);
        }
        quartz->DrawPath(cut != nullptr ? cut : path, color, color, w, dashStyle, true, false);
        if (cut != nullptr)
            CGPathRelease(cut);
    }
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
    const float size = CktMapViewMetrics::GetRelationshipHandleLength() / zoom;
    const float half = size / 2.0f;
    const float lineWidth = 0.1f / zoom;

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
    cache->m_paintMargin = GetPaintMargin(widthInPoints * c_millimetersPerPoint);
    cache->m_paintLineShape = static_cast<int32_t>(lineShape);
    float factor = 1.0f;
    if (shadow) {
        CktMap* map = m_pController->GetDocument() != nullptr ? m_pController->GetDocument()->GetMap() : nullptr;
        CktThreeDLookProperty* look = map != nullptr ? map->GetStyleGroupProperty()->GetThreeDLookProperty() : nullptr;
        if (look != nullptr && !look->m_alpha.IsNull())
            factor = look->m_alpha.GetValue();
    }
    CktRGBAColor color(relationship->GetColorProperty()->m_lineColor.Get());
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
    DrawLine(context, points, color, w, dashStyle, lineShape);
    const CktFloatPoint& s = points[Start];
    const CktFloatPoint& e = points[End];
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
    const CktFloatPoint* p = cache->m_curvePoints;
    DrawControlHandles(context, p[Start], p[End], p[FirstControl], p[SecondControl], p[Middle], CktRGBAColor::GetThemeHighlightColor(),
                       GetEndHandleColor(), GetControlHandleColor(), relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get());
}

void CktQuartzRelationshipRenderer::DrawHandles(CktGraphicsContext* context, const CktFloatPoint& firstEnd, const CktFloatPoint& secondEnd,
                                                const CktFloatPoint& firstControl, const CktFloatPoint& secondControl,
                                                const CktFloatPoint& middle, EktLineShape shape, bool faded)
{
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
