/*
 * Draws the chart preview's polygons and polylines by building a temporary Quartz path and passing
 * it to the graphics context's DrawPath. A context that is not a Quartz one, or fewer than two
 * points, draws nothing.
 */
#include "CktQuartzChartPreviewRenderer.h"

#include "CktFloatPoint.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"

#include <Quartz/CGPath.h>

namespace TlQuartzChartPreview {

// The points joined in order; none for fewer than two.
CGMutablePathRef MakePath(const std::vector<CktFloatPoint>& points, bool closed)
{
    // Also protects the front() call below from an empty list. The caller owns the returned path
    // and must release it.
    if (points.size() < 2)
        return nullptr;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, points.front().x, points.front().y);
    for (size_t index = 1; index < points.size(); ++index)
        CGPathAddLineToPoint(path, nullptr, points[index].x, points[index].y);
    if (closed)
        CGPathCloseSubpath(path);
    return path;
}

}  // namespace TlQuartzChartPreview

CktChartPreviewRenderer* CktChartPreviewRenderer::Create()
{
    return new CktQuartzChartPreviewRenderer();
}

CktQuartzChartPreviewRenderer::~CktQuartzChartPreviewRenderer() = default;

void CktQuartzChartPreviewRenderer::FillPolygon(CktGraphicsContext* context, const CktRGBAColor& color,
                                                const std::vector<CktFloatPoint>& points)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    // The context is tested first, so no path is created that the early return would leave
    // unreleased.
    CGMutablePathRef path = quartz != nullptr ? TlQuartzChartPreview::MakePath(points, true) : nullptr;
    if (path == nullptr)
        return;
    // Fill only: the stroke colour, zero width and solid dash style are not used.
    quartz->DrawPath(path, color, color, 0.0f, 1, false, true);
    CGPathRelease(path);
}

void CktQuartzChartPreviewRenderer::StrokePolyline(CktGraphicsContext* context, const CktRGBAColor& color, float width,
                                                   const std::vector<CktFloatPoint>& points)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    CGMutablePathRef path = quartz != nullptr ? TlQuartzChartPreview::MakePath(points, false) : nullptr;
    if (path == nullptr)
        return;
    // Stroke only, with the path left open; DrawPath raises a width below one device pixel to that
    // pixel.
    quartz->DrawPath(path, color, color, width, 1, true, false);
    CGPathRelease(path);
}
