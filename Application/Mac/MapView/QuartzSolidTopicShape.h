#pragma once

#include "QuartzTopicShape.h"

// A shape with a closed outline: the connection segment under it, the adornment outside it, then
// the outline filled and stroked.
class QuartzSolidTopicShape : public QuartzTopicShape
{
public:
    using QuartzTopicShape::QuartzTopicShape;
    ~QuartzSolidTopicShape() override;

    void Draw(CktGraphicsContext* context) override;
    void ClipOutInterior(CktGraphicsContext* context) override;
    // A new path of the outline that the caller releases, or none.
    virtual CGMutablePathRef CreatePath() const = 0;
    // The piece of connection line that runs under the topic: a line when both widths are equal,
    // else a band hanging below it that tapers from the start width to the end width.
    virtual void DrawConnectionSegment(CktGraphicsContext* context);

    // The inner rectangle grown by the margin, the union of the two margins taken first.
    static CktFloatRect Grow(const CktFloatRect& rect, const CktFloatMargin& a, const CktFloatMargin& b);
    // The rectangle the rectangle shapes and the rectangle balloons are drawn around.
    CktFloatRect GetRectangleBounds() const;
    // The bounds a hexagon's or an octagon's points stand out from, and in s how far they stand
    // out: min(0.25 × height, 4).
    CktFloatRect GetPointedBounds(float& s) const;
    // The line width of outlines: one device pixel, at least 0.1.
    static float GetOutlineWidth(CktGraphicsContext* context);
};
