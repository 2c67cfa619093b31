#pragma once

#include "QuartzSolidTopicShape.h"

// A speech balloon with rounded corners around the rectangle shape's bounds.
class QuartzRoundedRectangleBalloonTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzRoundedRectangleBalloonTopicShape() override;

    CGMutablePathRef CreatePath() const override;
};
