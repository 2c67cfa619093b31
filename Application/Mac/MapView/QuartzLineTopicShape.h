#pragma once

#include "QuartzTopicShape.h"

// No outline: the inner rectangle is filled and the connection segment drawn as the line under
// the topic, whatever the segment flag.
class QuartzLineTopicShape : public QuartzTopicShape
{
public:
    using QuartzTopicShape::QuartzTopicShape;
    ~QuartzLineTopicShape() override;

    void Draw(CktGraphicsContext* context) override;
    void ClipOutInterior(CktGraphicsContext* context) override;
    // None, both.
    virtual CGMutablePathRef CreatePath() const;
    virtual CGMutablePathRef CreateBoundsPath() const;
};
