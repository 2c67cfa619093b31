#pragma once

#include "QuartzSolidTopicShape.h"

// The circle through the inner rectangle's corners, grown so that it clears the left and right edges by half the side margin.
class QuartzCircleTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzCircleTopicShape() override;

    CGMutablePathRef CreatePath() const override;
    float GetRadius() const;
};
