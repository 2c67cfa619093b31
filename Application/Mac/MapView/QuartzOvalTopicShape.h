#pragma once

#include "QuartzSolidTopicShape.h"

// An ellipse around the inner rectangle, 3 wider than it on each side; also the thought bubble.
class QuartzOvalTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzOvalTopicShape() override;

    CGMutablePathRef CreatePath() const override;
    // The rectangle of the ellipse through the corners of the rectangle whose half-width is 3
    // more than the rectangle's, grown to clear it by half the margins.
    static CktFloatRect ComputeEllipseRect(const CktFloatRect& rect, const CktFloatMargin& margin);
};
