/*
 * Builds a plain rectangular outline from the shared rectangle bounds, which the base class draws
 * and releases.
 */
#include "QuartzRectangleTopicShape.h"

#include <Quartz/CGPath.h>

QuartzRectangleTopicShape::~QuartzRectangleTopicShape() = default;

CGMutablePathRef QuartzRectangleTopicShape::CreatePath() const
{
    const CktFloatRect g = GetRectangleBounds();
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(g.x, g.y, g.width, g.height));
    return path;
}
