#pragma once

#include "QuartzSolidTopicShape.h"

// A hexagon whose left and right sides point out by min(0.25 × height, 4).
class QuartzHexagonTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzHexagonTopicShape() override;

    CGMutablePathRef CreatePath() const override;
};
