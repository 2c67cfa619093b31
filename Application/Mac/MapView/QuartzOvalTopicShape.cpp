/*
 * Builds an elliptical topic outline; the ellipse calculation is static so that the oval balloon
 * can share it.
 */
#include "QuartzOvalTopicShape.h"

#include <Quartz/CGPath.h>
#include <algorithm>
#include <cmath>

QuartzOvalTopicShape::~QuartzOvalTopicShape() = default;

CGMutablePathRef QuartzOvalTopicShape::CreatePath() const
{
    const CktFloatRect e = ComputeEllipseRect(GetRect(), GetMargin());
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddEllipseInRect(path, nullptr, CGRectMake(e.x, e.y, e.width, e.height));
    return path;
}

CktFloatRect QuartzOvalTopicShape::ComputeEllipseRect(const CktFloatRect& rect, const CktFloatMargin& margin)
{
    const double w = rect.width;
    const double h = rect.height;
    const double a0 = w / 2.0 + 3.0;
    // Solves the ellipse equation for the corner: 24 by 18 gives a0 15 and b0 9 / 0.6 = 15. The
    // added 3 keeps a0 above w / 2, so the root stays above zero.
    const double b0 = (h / 2.0) / std::sqrt(1.0 - (w / 2.0) * (w / 2.0) / (a0 * a0));
    const double ex = std::max(0.5 * std::max(margin.left, margin.right) - (a0 - w / 2.0), 0.0);
    const double ey = std::max(0.5 * std::max(margin.top, margin.bottom) - (b0 - h / 2.0), 0.0);
    const double a = a0 + ex;
    const double b = b0 + ey;
    return CktFloatRect(static_cast<float>(rect.GetMidX() - a), static_cast<float>(rect.GetMidY() - b),
                        static_cast<float>(2.0 * a), static_cast<float>(2.0 * b));
}
