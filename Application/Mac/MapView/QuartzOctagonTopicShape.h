#pragma once

#include "QuartzSolidTopicShape.h"

// An octagon whose corners on the left and right are cut by min(0.25 × height, 4).
class QuartzOctagonTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzOctagonTopicShape() override;

    CGMutablePathRef CreatePath() const override;
};
