#pragma once

#include "QuartzTopicShape.h"

// No outline: the inner rectangle grown by the margin is filled, never stroked.
class QuartzNoShapeTopicShape : public QuartzTopicShape
{
public:
    using QuartzTopicShape::QuartzTopicShape;
    ~QuartzNoShapeTopicShape() override;

    void Draw(CktGraphicsContext* context) override;
    void ClipOutInterior(CktGraphicsContext* context) override;
    // None.
    virtual CGMutablePathRef CreatePath() const;
    virtual CGMutablePathRef CreateBoundsPath() const;
};
