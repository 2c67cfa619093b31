/*
 * Builds a circular topic outline from the inner rectangle and its side margins, for the base
 * class to fill, stroke and clip with.
 */
#include "QuartzCircleTopicShape.h"

#include <Quartz/CGPath.h>
#include <algorithm>
#include <cmath>

QuartzCircleTopicShape::~QuartzCircleTopicShape() = default;

CGMutablePathRef QuartzCircleTopicShape::CreatePath() const
{
    const float r = GetRadius();
    const CktFloatRect& rect = GetRect();
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddEllipseInRect(path, nullptr, CGRectMake(rect.GetMidX() - r, rect.GetMidY() - r, 2 * r, 2 * r));
    return path;
}

float QuartzCircleTopicShape::GetRadius() const
{
    const CktFloatRect& rect = GetRect();
    const CktFloatMargin& m = GetMargin();
    const double w = rect.width;
    const double h = rect.height;
    const double r0 = std::sqrt(w * w + h * h) / 2.0;
    // An 80 by 60 rectangle gives r0 50, already 10 clear of each side; a side margin of 30 asks
    // for 15, so e is 5.
    const double e = std::max(0.5 * std::max(m.left, m.right) - (r0 - w / 2.0), 0.0);
    return static_cast<float>(r0 + e);
}
