#pragma once

#include "CktFloatPoint.h"
#include "CktGeometryUnits.h"

// A point or vector of two 32-bit floats; all arithmetic is component-wise and in float.
class CktFloatVector2D
{
public:
    float x = 0.0f;
    float y = 0.0f;

    CktFloatVector2D() = default;
    CktFloatVector2D(float vx, float vy) : x(vx), y(vy) {}
    CktFloatVector2D(const CktFloatPoint& point) : x(point.x), y(point.y) {}

    CktFloatVector2D& operator+=(const CktFloatVector2D& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    CktFloatVector2D& operator-=(const CktFloatVector2D& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    CktFloatVector2D& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    CktFloatVector2D& operator/=(float divisor)
    {
        x /= divisor;
        y /= divisor;
        return *this;
    }

    CktFloatVector2D operator+(const CktFloatVector2D& other) const { return CktFloatVector2D(x + other.x, y + other.y); }
    CktFloatVector2D operator-(const CktFloatVector2D& other) const { return CktFloatVector2D(x - other.x, y - other.y); }
    CktFloatVector2D operator*(float factor) const { return CktFloatVector2D(x * factor, y * factor); }
    CktFloatVector2D operator/(float divisor) const { return CktFloatVector2D(x / divisor, y / divisor); }

    operator CktFloatPoint() const { return CktFloatPoint{x, y}; }

    float Length() const;
    float Dot(const CktFloatVector2D& other) const { return x * other.x + y * other.y; }
    // The z component of the cross product.
    float Kross(const CktFloatVector2D& other) const { return x * other.y - other.x * y; }

    // True when the float distance of the two is below 1e-12, in practice only for equal components.
    bool operator==(const CktFloatVector2D& other) const;
};

inline CktFloatVector2D operator*(float factor, const CktFloatVector2D& vector)
{
    return CktFloatVector2D(factor * vector.x, factor * vector.y);
}
