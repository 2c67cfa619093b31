/*
 * Draws topics that have a closed outline, which subclasses supply through CreatePath. Draw paints
 * the connection segment, then the adornment, then the filled and stroked outline, so later layers
 * cover earlier ones. The same outline serves as the clip that keeps the adornment, and a segment
 * under a translucent fill, out of the interior. The growing helpers give subclasses the bounds
 * they build their paths on.
 */
#include "QuartzSolidTopicShape.h"

#include "CktQuartzGraphicsContext.h"
#include "CktViewConstants.h"

#include <Quartz/CGContext.h>
#include <algorithm>
#include <cmath>

QuartzSolidTopicShape::~QuartzSolidTopicShape() = default;

CktFloatRect QuartzSolidTopicShape::Grow(const CktFloatRect& rect, const CktFloatMargin& a, const CktFloatMargin& b)
{
    const CktFloatMargin m = CktFloatMargin::Union(a, b);
    return CktFloatRect(rect.x - m.left, rect.y - m.top, rect.width + m.left + m.right, rect.height + m.top + m.bottom);
}

CktFloatRect QuartzSolidTopicShape::GetRectangleBounds() const
{
    return Grow(GetRect(), CktViewConstants::ShapeMargins3, GetMargin());
}

CktFloatRect QuartzSolidTopicShape::GetPointedBounds(float& s) const
{
    const CktFloatMargin& m = GetMargin();
    s = std::min(0.25f * GetRect().height, 4.0f);
    // The points already cover s of each side margin, so only the rest is grown: a height of 20
    // gives s 4, and a left margin of 10 leaves 6.
    return Grow(GetRect(), CktFloatMargin(std::max(m.left - s, 0.0f), m.top, std::max(m.right - s, 0.0f), m.bottom),
                CktViewConstants::ShapeMargins4);
}

float QuartzSolidTopicShape::GetOutlineWidth(CktGraphicsContext* context)
{
    return std::max(context->GetDevicePixelLength(), 0.1f);
}

void QuartzSolidTopicShape::Draw(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    if (HasConnectionSegment())
        DrawConnectionSegment(graphicsContext);
    // A null path ends the drawing here, with the segment already painted. Otherwise this method
    // owns the path until the release below.
    CGMutablePathRef path = CreatePath();
    if (path == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    CGContextSetStrokeColorWithColor(context, GetLineColor().GetCGColor());
    CGContextSetLineWidth(context, GetOutlineWidth(graphicsContext));
    CGContextSetFillColorWithColor(context, GetFillColor().GetCGColor());
    // Must run before the path is begun: the clip for the adornment starts a path of its own, and
    // the current path is not part of the graphics state that a restore brings back.
    DrawAdornment(graphicsContext);
    CGContextBeginPath(context);
    CGContextAddPath(context, path);
    CGContextDrawPath(context, kCGPathFillStroke);
    CGContextRestoreGState(context);
    CGPathRelease(path);
}

void QuartzSolidTopicShape::ClipOutInterior(CktGraphicsContext* context)
{
    CGMutablePathRef path = CreatePath();
    if (path == nullptr)
        return;
    // The fallback to the context's drawable bounds matters when the clip box is empty, since an
    // empty box would leave no area around the outline to keep.
    ClipOutPath(context, path, true);
    CGPathRelease(path);
}

void QuartzSolidTopicShape::DrawConnectionSegment(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    const CktFloatPoint p1 = GetSegmentStart();
    const CktFloatPoint p2 = GetSegmentEnd();
    const float w1 = GetSegmentStartWidth();
    const float w2 = GetSegmentEndWidth();
    // The saved state also covers the clip a translucent fill adds below; without the restore,
    // that clip would still cut away the outline's interior when Draw fills it.
    CGContextSaveGState(context);
    // Not through a translucent fill.
    if (GetFillColor().GetAlpha() != 1.0f)
        ClipOutInterior(graphicsContext);
    CGContextSetStrokeColorWithColor(context, GetLineColor().GetCGColor());
    CGContextSetFillColorWithColor(context, GetLineColor().GetCGColor());
    CGContextBeginPath(context);
    // Widths of 1 and 5 give a band 1 deep in y at the start and 5 at the end. A NaN width takes
    // this branch too.
    if (w1 != w2 || std::isnan(w1) || std::isnan(w2)) {
        CGContextSetLineWidth(context, GetOutlineWidth(graphicsContext));
        CGContextMoveToPoint(context, p1.x, p1.y);
        CGContextAddLineToPoint(context, p2.x, p2.y);
        CGContextAddLineToPoint(context, p2.x, p2.y + w2);
        CGContextAddLineToPoint(context, p1.x, p1.y + w1);
        CGContextClosePath(context);
        CGContextFillPath(context);
    } else {
        // Equal widths of zero still draw one device pixel.
        CGContextSetLineWidth(context, std::max(w1, graphicsContext->GetDevicePixelLength()));
        CGContextMoveToPoint(context, p1.x, p1.y);
        CGContextAddLineToPoint(context, p2.x, p2.y);
        CGContextStrokePath(context);
    }
    CGContextRestoreGState(context);
}
