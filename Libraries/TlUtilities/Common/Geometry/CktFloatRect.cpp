/*
 * Combines, grows and tests rectangles by their edges, then stores results as origin and size. An
 * infinite origin marks the null rectangle, which the methods treat apart from one that merely has
 * no area.
 */
#include "CktFloatRect.h"

#include "CktFloatPoint.h"

#include <limits>

namespace
{
constexpr float c_floatRectNullOrigin = std::numeric_limits<float>::infinity();

float FloatRectMin(float a, float b)
{
    return b < a ? b : a;
}

float FloatRectMax(float a, float b)
{
    return b > a ? b : a;
}
}  // namespace

bool CktFloatRect::IsNull() const
{
    // One infinite coordinate is enough.
    return x == c_floatRectNullOrigin || y == c_floatRectNullOrigin;
}

void CktFloatRect::Inflate(float dx, float dy)
{
    if (IsNull())
        return;
    const float minX = GetMinX();
    const float minY = GetMinY();
    // Both sides move, hence the factor 2: x 10, width 20 and dx 5 give x 5, width 30. With dx -15
    // the width would be -10, so the rectangle becomes null; a width of exactly 0 is kept.
    const float w = GetMaxX() - minX + 2.0f * dx;
    const float h = GetMaxY() - minY + 2.0f * dy;
    if (w < 0.0f || h < 0.0f) {
        *this = CktFloatRect(c_floatRectNullOrigin, c_floatRectNullOrigin, 0.0f, 0.0f);
        return;
    }
    *this = CktFloatRect(minX - dx, minY - dy, w, h);
}

bool CktFloatRect::Intersects(const CktFloatRect& other) const
{
    CktFloatRect overlap;
    return Intersect(overlap, *this, other);
}

CktFloatRect& CktFloatRect::Union(const CktFloatRect& other)
{
    // An empty rectangle adds nothing, so its position cannot stretch the result.
    if (IsEmpty()) {
        *this = other;
        return *this;
    }
    if (other.IsEmpty())
        return *this;
    const float minX = FloatRectMin(GetMinX(), other.GetMinX());
    const float minY = FloatRectMin(GetMinY(), other.GetMinY());
    const float maxX = FloatRectMax(GetMaxX(), other.GetMaxX());
    const float maxY = FloatRectMax(GetMaxY(), other.GetMaxY());
    *this = CktFloatRect(minX, minY, maxX - minX, maxY - minY);
    return *this;
}

bool CktFloatRect::ContainsPoint(const CktFloatPoint& point) const
{
    // The far edges are excluded, so a point on the border shared by two neighbours belongs to one
    // only.
    return GetMinX() <= point.x && point.x < GetMaxX() && GetMinY() <= point.y && point.y < GetMaxY();
}

bool CktFloatRect::ContainsRect(const CktFloatRect& other) const
{
    if (IsNull() || other.IsNull())
        return false;
    // All edges are included here, so a non-null rectangle with finite edges contains itself.
    return GetMinX() <= other.GetMinX() && other.GetMaxX() <= GetMaxX() && GetMinY() <= other.GetMinY() &&
           other.GetMaxY() <= GetMaxY();
}

bool CktFloatRect::IsEqual(const CktFloatRect& other) const
{
    if (IsNull() || other.IsNull())
        return IsNull() && other.IsNull();
    return GetMinX() == other.GetMinX() && GetMinY() == other.GetMinY() && GetMaxX() == other.GetMaxX() &&
           GetMaxY() == other.GetMaxY();
}

bool CktFloatRect::Intersect(CktFloatRect& result, const CktFloatRect& a, const CktFloatRect& b)
{
    // All edges are read before result is written, so result may be a or b itself. It is
    // overwritten even when the answer is false: spans 0 to 10 and 15 to 20 pass on a width of -5.
    const float minX = FloatRectMax(a.GetMinX(), b.GetMinX());
    const float minY = FloatRectMax(a.GetMinY(), b.GetMinY());
    const float maxX = FloatRectMin(a.GetMaxX(), b.GetMaxX());
    const float maxY = FloatRectMin(a.GetMaxY(), b.GetMaxY());
    result = CktFloatRect(minX, minY, maxX - minX, maxY - minY);
    return !result.IsEmpty();
}
