/*
 * Fills the inner rectangle, then draws the connection segment over it in the line colour, as a
 * stroke or as a tapering band. With no closed outline to offer, both path getters return null,
 * and clipping builds its own rectangle instead.
 */
#include "QuartzLineTopicShape.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>
#include <algorithm>

QuartzLineTopicShape::~QuartzLineTopicShape() = default;

CGMutablePathRef QuartzLineTopicShape::CreatePath() const
{
    return nullptr;
}

CGMutablePathRef QuartzLineTopicShape::CreateBoundsPath() const
{
    return nullptr;
}

void QuartzLineTopicShape::Draw(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    const CktFloatRect& r = GetRect();
    const CktFloatPoint p1 = GetSegmentStart();
    const CktFloatPoint p2 = GetSegmentEnd();
    const float w1 = GetSegmentStartWidth();
    const float w2 = GetSegmentEndWidth();
    const float pixel = graphicsContext->GetDevicePixelLength();
    CGContextSaveGState(context);
    CGContextSetStrokeColorWithColor(context, GetLineColor().GetCGColor());
    CGContextSetFillColorWithColor(context, GetFillColor().GetCGColor());
    // This fill has to come before the band branch, which switches the fill colour to the line
    // colour.
    CGContextFillRect(context, CGRectMake(r.x, r.y, r.width, r.height));
    CGContextBeginPath(context);
    if (w1 == w2) {
        // A zero width still draws one device pixel.
        CGContextSetLineWidth(context, std::max(w1, pixel));
        CGContextMoveToPoint(context, p1.x, p1.y);
        CGContextAddLineToPoint(context, p2.x, p2.y);
        CGContextStrokePath(context);
    } else {
        // Widths of 2 and 6 make a band 2 deep in y at the start and 6 at the end. Stroking it as
        // well keeps an end of zero width visible.
        CGContextSetFillColorWithColor(context, GetLineColor().GetCGColor());
        CGContextSetLineWidth(context, std::max(pixel, 0.1f));
        CGContextMoveToPoint(context, p1.x, p1.y);
        CGContextAddLineToPoint(context, p2.x, p2.y);
        CGContextAddLineToPoint(context, p2.x, p2.y + w2);
        CGContextAddLineToPoint(context, p1.x, p1.y + w1);
        CGContextClosePath(context);
        CGContextDrawPath(context, kCGPathFillStroke);
    }
    CGContextRestoreGState(context);
}

void QuartzLineTopicShape::ClipOutInterior(CktGraphicsContext* context)
{
    CktFloatRect r = GetMarginRect();
    // The text box ends at the underline: lines joining the underline from below stay whole.
    const CktFloatPoint p1 = GetSegmentStart();
    const CktFloatPoint p2 = GetSegmentEnd();
    // Only a level segment strictly inside the margin rectangle shortens it: with a top of 10, a
    // height of 30 and the line at 35, the height becomes 25. A sloping or outlying segment leaves
    // it whole.
    if (p1.y == p2.y && p1.y > r.y && p1.y < r.GetMaxY())
        r.height = p1.y - r.y;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(r.x, r.y, r.width, r.height));
    ClipOutPath(context, path, false);
    CGPathRelease(path);
}
