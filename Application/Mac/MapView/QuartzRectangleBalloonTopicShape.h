#pragma once

#include "QuartzSolidTopicShape.h"

// A speech balloon around the rectangle shape's bounds.
class QuartzRectangleBalloonTopicShape : public QuartzSolidTopicShape
{
public:
    using QuartzSolidTopicShape::QuartzSolidTopicShape;
    ~QuartzRectangleBalloonTopicShape() override;

    CGMutablePathRef CreatePath() const override;
};
