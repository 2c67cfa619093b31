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

#include <algorithm>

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
    if (!CGPathIsEmpty(path))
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
