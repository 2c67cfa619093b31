/*
 * Fills the margin rectangle in the fill colour, with no stroke and no connection segment. Draw
 * and ClipOutInterior share the path from CreateBoundsPath, so the adornment is kept out of
 * exactly the area that is filled.
 */
#include "QuartzNoShapeTopicShape.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

QuartzNoShapeTopicShape::~QuartzNoShapeTopicShape() = default;

CGMutablePathRef QuartzNoShapeTopicShape::CreatePath() const
{
    return nullptr;
}

CGMutablePathRef QuartzNoShapeTopicShape::CreateBoundsPath() const
{
    const CktFloatRect r = GetMarginRect();
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(r.x, r.y, r.width, r.height));
    return path;
}

void QuartzNoShapeTopicShape::Draw(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CreateBoundsPath();
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    CGContextSetFillColorWithColor(context, GetFillColor().GetCGColor());
    CGContextSetStrokeColorWithColor(context, GetLineColor().GetCGColor());
    // The adornment comes before the path is begun, because clipping for it starts a new path in
    // the context and would discard one already added. Its clip is undone before the fill.
    DrawAdornment(graphicsContext);
    CGContextBeginPath(context);
    CGContextAddPath(context, path);
    CGContextFillPath(context);
    CGContextRestoreGState(context);
    CGPathRelease(path);
}

void QuartzNoShapeTopicShape::ClipOutInterior(CktGraphicsContext* context)
{
    CGMutablePathRef path = CreateBoundsPath();
    ClipOutPath(context, path, false);
    CGPathRelease(path);
}
