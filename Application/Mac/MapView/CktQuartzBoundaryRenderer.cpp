/*
 * Draws boundaries by turning their properties and stored outline into a Quartz path. Normal
 * drawing and feedback drawing both collect a draw record with MakeDrawInfo and hand it to
 * DrawBoundaryShape, which builds, fills and strokes the path; feedback first overrides the
 * colours, width and dash style. The record borrows its outline from the host's view cache, so a
 * boundary without a cache entry is not drawn.
 */
#include "CktQuartzBoundaryRenderer.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryShapeProperty.h"
#include "CktColorProperty.h"
#include "CktGeometryUnits.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewRendererHost.h"
#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

IMPLEMENT_RUNTIME_CLASS(CktQuartzBoundaryRenderer, CktMapViewBoundaryRenderer)

CktQuartzBoundaryRenderer::CktQuartzBoundaryRenderer(CktMapViewRendererHost* host) : CktMapViewBoundaryRenderer(host) {}

CktQuartzBoundaryRenderer::~CktQuartzBoundaryRenderer() = default;

void CktQuartzBoundaryRenderer::DrawFrame(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& frameColor,
                                          const CktRGBAColor&, const CktRGBAColor&, float width)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CktFloatRect grown = rect;
    // Quartz centres a stroke on its path, so with a width of 2 the line covers the band from 1 to
    // 3 outside the given rectangle.
    grown.Inflate(width, width);
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    CGContextBeginPath(cg);
    CGContextAddRect(cg, CGRectMake(grown.x, grown.y, grown.width, grown.height));
    CGContextSetLineWidth(cg, width);
    CGContextSetStrokeColorWithColor(cg, frameColor.GetCGColor());
    CGContextStrokePath(cg);
    CGContextRestoreGState(cg);
}

void CktQuartzBoundaryRenderer::DrawBoundaryShape(CktGraphicsContext* context, const CktBoundaryDrawInfo& info)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr || info.outline == nullptr)
        return;
    // The path is owned here, so the empty case must also reach the release at the end.
    CGMutablePathRef path = CGPathCreateMutable();
    AddShapePath(info.shape, *info.outline, path);
    if (!CGPathIsEmpty(path)) {
        // Summary shapes are never filled, nor are fills with alpha 0; the outline is stroked in
        // either case.
        const bool fill = !CktMapViewBoundaryManager::IsSummaryShapeValue(info.shape) && info.fillColor.GetAlpha() > 0.0f;
        quartz->DrawPath(path, info.fillColor, info.lineColor, info.lineWidth, info.dashStyle, true, fill);
    }
    CGPathRelease(path);
}

bool CktQuartzBoundaryRenderer::MakeDrawInfo(CktBoundary* boundary, CktBoundaryDrawInfo& info) const
{
    if (boundary == nullptr || m_pHost == nullptr)
        return false;
    const CktBoundaryMapViewCache* cache = m_pHost->GetBoundaryViewCache(boundary);
    if (cache == nullptr)
        return false;
    // Only the address is kept, so the record must not outlive the cache's outline.
    info.outline = &cache->GetOutline();
    info.lineColor = CktRGBAColor(boundary->GetColorProperty()->m_lineColor.Get());
    info.fillColor = CktRGBAColor(boundary->GetColorProperty()->m_fillColor.Get());
    // Converts points to millimetres: a width of 3 points becomes about 1.06.
    info.lineWidth = boundary->GetLineStyleProperty()->m_lineWidth.Get() * c_millimetersPerPoint;
    info.dashStyle = boundary->GetLineStyleProperty()->m_lineDashStyle.Get();
    info.shape = boundary->GetBoundaryShapeProperty()->m_boundaryShape.Get();
    return true;
}

void CktQuartzBoundaryRenderer::DrawBoundary(CktGraphicsContext* context, CktBoundary* boundary, bool)
{
    CktBoundaryDrawInfo info;
    if (context == nullptr || !MakeDrawInfo(boundary, info))
        return;
    context->SaveState();
    DrawBoundaryShape(context, info);
    context->RestoreState();
}

void CktQuartzBoundaryRenderer::DrawBoundaryFeedback(CktGraphicsContext* context, CktBoundary* boundary, const CktRGBAColor& color,
                                                     float extraWidth)
{
    CktBoundaryDrawInfo info;
    if (context == nullptr || !MakeDrawInfo(boundary, info))
        return;
    // These overrides must follow MakeDrawInfo, which writes the same fields from the boundary's
    // own properties.
    info.lineColor = color;
    // Alpha 0 makes the fill test in DrawBoundaryShape fail, so the feedback doesn't cover what
    // lies inside a closed shape.
    info.fillColor = CktRGBAColor(1, 1, 1, 0);
    info.lineWidth += extraWidth * c_millimetersPerPoint;
    info.dashStyle = kLineDashStyleSolid;
    DrawBoundaryShape(context, info);
}
