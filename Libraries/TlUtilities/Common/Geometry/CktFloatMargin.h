#pragma once

#include "CktGeometryUnits.h"

// Four margins in 32-bit floats. A rectangle widened by a margin becomes
// (x - left, y - top, width + left + right, height + top + bottom).
class CktFloatMargin
{
public:
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    CktFloatMargin() = default;
    CktFloatMargin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    // Each side becomes the larger of its own value and other's.
    CktFloatMargin& Union(const CktFloatMargin& other);
    // The side-by-side maximum of a and b.
    static CktFloatMargin Union(const CktFloatMargin& a, const CktFloatMargin& b);
};
