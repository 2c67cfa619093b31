/*
 * Builds an eight-point outline from the base class's pointed bounds; the base class draws it and
 * releases it.
 */
#include "QuartzOctagonTopicShape.h"

#include <Quartz/CGPath.h>

QuartzOctagonTopicShape::~QuartzOctagonTopicShape() = default;

CGMutablePathRef QuartzOctagonTopicShape::CreatePath() const
{
    float s = 0.0f;
    const CktFloatRect g = GetPointedBounds(s);
    const float x0 = g.GetMinX(), y0 = g.GetMinY(), x1 = g.GetMaxX(), y1 = g.GetMaxY();
    // Slanted edges run s across and s up or down, so they lie at 45 degrees.
    const CGPoint points[] = {{x0, y1}, {x1, y1}, {x1 + s, y1 - s}, {x1 + s, y0 + s},
                              {x1, y0}, {x0, y0}, {x0 - s, y0 + s}, {x0 - s, y1 - s}};
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddLines(path, nullptr, points, 8);
    CGPathCloseSubpath(path);
    return path;
}
