/*
 * Merges margins by keeping the larger value of each side; the static form works on a copy of its
 * first argument, so both inputs stay unchanged.
 */
#include "CktFloatMargin.h"

CktFloatMargin& CktFloatMargin::Union(const CktFloatMargin& other)
{
    if (other.left > left)
        left = other.left;
    if (other.top > top)
        top = other.top;
    if (other.right > right)
        right = other.right;
    if (other.bottom > bottom)
        bottom = other.bottom;
    return *this;
}

CktFloatMargin CktFloatMargin::Union(const CktFloatMargin& a, const CktFloatMargin& b)
{
    CktFloatMargin result(a);
    result.Union(b);
    return result;
}
