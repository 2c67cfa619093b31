/*
 * Computes a vector's Euclidean length and tests equality through the length of the difference.
 */
#include "CktFloatVector2D.h"

#include <cmath>

float CktFloatVector2D::Length() const
{
    return std::sqrt(x * x + y * y);
}

bool CktFloatVector2D::operator==(const CktFloatVector2D& other) const
{
    const float distance = (*this - other).Length();
    return static_cast<double>(distance) < 1e-12;
}
