// The extreme edges of rectangles united into bounds, compared as CktFloatRect::Union compares
// them: whether uniting every one of them again would leave the bounds exactly as they are.
#pragma once

#include "CktFloatRect.h"

#include <algorithm>
#include <limits>

struct CktBoundsReach {
    float minX = std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();

    // Union passes over an empty rectangle, and a NaN edge never wins its comparisons.
    void Add(const CktFloatRect& rect)
    {
        if (rect.IsEmpty())
            return;
        const float left = rect.GetMinX();
        const float top = rect.GetMinY();
        const float right = rect.GetMaxX();
        const float bottom = rect.GetMaxY();
        if (left < minX)
            minX = left;
        if (top < minY)
            minY = top;
        if (right > maxX)
            maxX = right;
        if (bottom > maxY)
            maxY = bottom;
    }
    void Add(const CktBoundsReach& other)
    {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
    bool UnitesIntoUnchanged(const CktFloatRect& bounds) const
    {
        if (bounds.IsEmpty())
            return false;
        // Union keeps the bounds' own edges when no rectangle passes them, then takes the width
        // and height from those edges again: they must come back as they are.
        const float right = bounds.GetMaxX();
        const float bottom = bounds.GetMaxY();
        if (right - bounds.GetMinX() != bounds.width || bottom - bounds.GetMinY() != bounds.height)
            return false;
        return !(minX < bounds.GetMinX()) && !(minY < bounds.GetMinY()) && !(maxX > right) && !(maxY > bottom);
    }
};
