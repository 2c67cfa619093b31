/*
 * Draws a topic as a closed outline of eight Bézier curves, two to a side, filled and stroked in
 * one pass. Drawing and clipping each build the path afresh from the current rectangle and margin,
 * so they agree on the shape, and each releases its own copy.
 */
#include "QuartzHighlightTopicShape.h"

#include "CktQuartzGraphicsContext.h"
#include "CktViewConstants.h"

#include <Quartz/CGContext.h>
#include <algorithm>

QuartzHighlightTopicShape::~QuartzHighlightTopicShape() = default;

CGMutablePathRef QuartzHighlightTopicShape::CreateHighlightPath() const
{
    const CktFloatRect& r = GetRect();
    const CktFloatMargin& m = GetMargin();
    const float dx = 0.1f * r.width;
    const float dy = 0.1f * r.height;
    // The sideways bulge already supplies dx of the side margins, so only the remainder is grown:
    // a width of 100 gives dx 10, and a left margin of 15 leaves 5. The top and bottom margins are
    // not reduced by dy.
    const CktFloatMargin grow =
        CktFloatMargin::Union(CktFloatMargin(std::max(m.left - dx, 0.0f), m.top, std::max(m.right - dx, 0.0f), m.bottom),
                              CktViewConstants::ShapeMargins4);
    const CktFloatRect g(r.x - grow.left, r.y - grow.top, r.width + grow.left + grow.right,
                         r.height + grow.top + grow.bottom);
    const double x0 = g.GetMinX(), y0 = g.GetMinY(), x1 = g.GetMaxX(), y1 = g.GetMaxY();
    const double xm = x0 + g.width / 2.0;
    const double ym = y0 + g.height / 2.0;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, x0, y0);
    // Each side's two curves meet at its middle, dx or dy outside the grown rectangle. The control
    // point there coincides with the meeting point. Every curve must start where the one before
    // ended, so the order matters.
    CGPathAddCurveToPoint(path, nullptr, x0 + dx, y0 - dy, xm, y0 - dy, xm, y0 - dy);
    CGPathAddCurveToPoint(path, nullptr, xm, y0 - dy, x1 - dx, y0 - dy, x1, y0);
    CGPathAddCurveToPoint(path, nullptr, x1 + dx, y0 + dy, x1 + dx, ym, x1 + dx, ym);
    CGPathAddCurveToPoint(path, nullptr, x1 + dx, ym, x1 + dx, y1 - dy, x1, y1);
    CGPathAddCurveToPoint(path, nullptr, x1 - dx, y1 + dy, xm, y1 + dy, xm, y1 + dy);
    CGPathAddCurveToPoint(path, nullptr, xm, y1 + dy, x0 + dx, y1 + dy, x0, y1);
    CGPathAddCurveToPoint(path, nullptr, x0 - dx, y1 - dy, x0 - dx, ym, x0 - dx, ym);
    CGPathAddCurveToPoint(path, nullptr, x0 - dx, ym, x0 - dx, y0 + dy, x0, y0);
    CGPathCloseSubpath(path);
    return path;
}

void QuartzHighlightTopicShape::Draw(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CreateHighlightPath();
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    CGContextBeginPath(context);
    CGContextAddPath(context, path);
    CGContextSetLineWidth(context, 1.0);
    CGContextSetStrokeColorWithColor(context, GetLineColor().GetCGColor());
    CGContextSetFillColorWithColor(context, GetFillColor().GetCGColor());
    CGContextDrawPath(context, kCGPathFillStroke);
    CGContextRestoreGState(context);
    CGPathRelease(path);
}

void QuartzHighlightTopicShape::ClipOutInterior(CktGraphicsContext* context)
{
    CGMutablePathRef path = CreateHighlightPath();
    // The clip adds the path's segments to the context, so this copy can be released straight
    // after.
    ClipOutPath(context, path, false);
    CGPathRelease(path);
}
