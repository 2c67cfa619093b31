/*
 * Builds a rounded rectangle outline whose corner radius also widens its minimum side margins.
 */
#include "QuartzRoundedRectTopicShape.h"

#include "CktQuartzPathUtilities.h"
#include "CktViewConstants.h"

#include <Quartz/CGPath.h>
#include <algorithm>

QuartzRoundedRectTopicShape::~QuartzRoundedRectTopicShape() = default;

CGMutablePathRef QuartzRoundedRectTopicShape::CreatePath() const
{
    const float r = GetRadius();
    // The radius is added to ShapeMargins4 before the union with the topic's margin, not on top of
    // both.
    const CktFloatRect g = Grow(GetRect(), CktFloatMargin(CktViewConstants::ShapeMargins4.left + r, CktViewConstants::ShapeMargins4.top,
                                                          CktViewConstants::ShapeMargins4.right + r, CktViewConstants::ShapeMargins4.bottom), GetMargin());
    return CreateRoundedRectPath(CGRectMake(g.x, g.y, g.width, g.height), r);
}

float QuartzRoundedRectTopicShape::GetRadius() const
{
    // A height of 15 gives 3; from 20 upwards it stays 4.
    return std::min(0.2f * GetRect().height, 4.0f);
}
