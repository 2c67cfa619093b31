/*
 * Builds a six-point outline from the base class's pointed bounds; the base class draws it and
 * releases it.
 */
#include "QuartzHexagonTopicShape.h"

#include <Quartz/CGPath.h>

QuartzHexagonTopicShape::~QuartzHexagonTopicShape() = default;

CGMutablePathRef QuartzHexagonTopicShape::CreatePath() const
{
    float s = 0.0f;
    const CktFloatRect g = GetPointedBounds(s);
    const float my = (GetRect().GetMinY() + GetRect().GetMaxY()) / 2.0f;
    const float x0 = g.GetMinX(), y0 = g.GetMinY(), x1 = g.GetMaxX(), y1 = g.GetMaxY();
    // The side points sit at mid-height of the inner rectangle, not of the grown bounds.
    const CGPoint points[] = {{x0, y1}, {x1, y1}, {x1 + s, my}, {x1, y0}, {x0, y0}, {x0 - s, my}};
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddLines(path, nullptr, points, 6);
    CGPathCloseSubpath(path);
    return path;
}
