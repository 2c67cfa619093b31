#pragma once

#include "CktGeometryUnits.h"

struct CktFloatPoint;

// A rectangle of 32-bit floats (origin, size) with the rules of a Quartz rectangle: the edges are
// those of the standardised rectangle, so a negative width or height is read from the other side.
// The null rectangle (origin at +infinity, zero size) is what shrinking past zero size produces.
// A rectangle counts as empty when it is null or its width or height is not positive.
class CktFloatRect
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    CktFloatRect() = default;
    CktFloatRect(float originX, float originY, float w, float h) : x(originX), y(originY), width(w), height(h) {}

    float GetMinX() const { return width < 0.0f ? x + width : x; }
    float GetMaxX() const { return width < 0.0f ? x : x + width; }
    float GetMidX() const { return x + width * 0.5f; }
    float GetMinY() const { return height < 0.0f ? y + height : y; }
    float GetMaxY() const { return height < 0.0f ? y : y + height; }
    float GetMidY() const { return y + height * 0.5f; }

    bool IsNull() const;
    bool IsEmpty() const { return IsNull() || !(width > 0.0f) || !(height > 0.0f); }

    // Moves the rectangle in place.
    void Offset(float dx, float dy)
    {
        x += dx;
        y += dy;
    }
    // Grows the standardised rectangle by dx left and right and by dy at the top and the bottom;
    // negative amounts shrink it, and shrinking past zero size leaves the null rectangle.
    void Inflate(float dx, float dy);

    // True when the two rectangles share an area.
    bool Intersects(const CktFloatRect& other) const;
    // Makes this the smallest rectangle holding both; an empty rectangle yields the other one.
    CktFloatRect& Union(const CktFloatRect& other);
    // Left and top edges belong to the rectangle, right and bottom edges do not.
    bool ContainsPoint(const CktFloatPoint& point) const;
    // True when other lies wholly inside, edges included. A null rectangle contains nothing and
    // lies in nothing.
    bool ContainsRect(const CktFloatRect& other) const;
    // Same edges once standardised.
    bool IsEqual(const CktFloatRect& other) const;

    // result = the larger minimum edges and the smaller maximum edges of a and b, not clamped: for
    // rectangles apart its width or height is negative. True when result is not empty.
    static bool Intersect(CktFloatRect& result, const CktFloatRect& a, const CktFloatRect& b);
};
