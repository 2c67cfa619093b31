#pragma once

#include "QuartzSolidTopicShape.h"

// A rectangle with quarter-circle corners of radius min(0.2 × height, 4), grown sideways by the radius.
class QuartzRoundedRectTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzRoundedRectTopicShape() override;

    CGMutablePathRef CreatePath() const override;
    // The corner radius for the inner rectangle.
    float GetRadius() const;
};
