#include "QuartzRoundedRectTopicShape.h"

#include "CktQuartzPathUtilities.h"

#include <Quartz/CGPath.h>
#include <algorithm>

QuartzRoundedRectTopicShape::~QuartzRoundedRectTopicShape() = default;

CGMutablePathRef QuartzRoundedRectTopicShape::CreatePath() const
{
    const float r = GetRadius();
    const CktFloatRect g = Grow(GetRect(), CktFloatMargin(0.5f + r, 0.5f, 0.5f + r, 0.5f), GetMargin());
    return CreateRoundedRectPath(CGRectMake(g.x, g.y, g.width, g.height), r);
}

float QuartzRoundedRectTopicShape::GetRadius() const
{
    return std::min(0.2f * GetRect().height, 4.0f);
}
