#pragma once

#include "QuartzSolidTopicShape.h"

// A rectangle 0.9 left of the inner rectangle and 0.5 off its other sides.
class QuartzRectangleTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzRectangleTopicShape() override;

    CGMutablePathRef CreatePath() const override;
};
