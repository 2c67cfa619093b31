#pragma once

#include "QuartzSolidTopicShape.h"

// A speech balloon around the oval shape's ellipse.
class QuartzOvalBalloonTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzOvalBalloonTopicShape() override;

    CGMutablePathRef CreatePath() const override;
};
