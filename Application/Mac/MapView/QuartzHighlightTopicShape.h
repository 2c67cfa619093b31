#pragma once

#include "QuartzTopicShape.h"

// A marker-pen outline whose sides bulge out by a tenth of the inner rectangle's size, stroked
// 1.0 wide at every zoom.
class QuartzHighlightTopicShape : public QuartzTopicShape
{
public:
    using QuartzTopicShape::QuartzTopicShape;
    ~QuartzHighlightTopicShape() override;

    void Draw(CktGraphicsContext* context) override;
    void ClipOutInterior(CktGraphicsContext* context) override;
    // A new path the caller releases.
    CGMutablePathRef CreateHighlightPath() const;
};
