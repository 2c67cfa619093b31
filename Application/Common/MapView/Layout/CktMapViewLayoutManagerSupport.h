// Helpers shared by the source files of CktMapViewLayoutManager.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktXmlFloatAttribute.h"

#include <cstdint>
#include <limits>

class CktDocument;
class CktMapViewController;
class CktRelationshipCollection;
class CktStructureProperty;
class CktTopic;
class CktTopicMapViewCache;

namespace CktLayoutPasses {

float ValueOrZero(const CktDataModelDirectValueSimple<float, CktXmlFloatAttribute>& value);
bool IsCentral(CktTopic* topic);
bool IsCallout(CktTopic* topic);
bool IsLabel(CktTopic* topic);
uint32_t PriorityOf(CktTopic* topic);
float StackCurve(int32_t shape, float extent, int32_t alignment, float dist, float widthFactor, float y, float recentred);
CktStructureProperty* StructureOf(CktMapViewController* controller);

// a united with b when b is not empty, as CktFloatRect::IsEmpty and Union give it, inline: every
// record an arrangement places or moves takes one.
inline bool IsEmptyRect(const CktFloatRect& r)
{
    constexpr float null = std::numeric_limits<float>::infinity();
    return r.x == null || r.y == null || !(r.width > 0.0f) || !(r.height > 0.0f);
}

inline CktFloatRect UnitedRects(const CktFloatRect& a, const CktFloatRect& b)
{
    if (IsEmptyRect(b))
        return a;
    if (IsEmptyRect(a))
        return b;
    // Neither is empty: both sizes are positive, so the edges are x and x + width.
    const float aMaxX = a.x + a.width, aMaxY = a.y + a.height;
    const float bMaxX = b.x + b.width, bMaxY = b.y + b.height;
    const float minX = b.x < a.x ? b.x : a.x;
    const float minY = b.y < a.y ? b.y : a.y;
    const float maxX = bMaxX > aMaxX ? bMaxX : aMaxX;
    const float maxY = bMaxY > aMaxY ? bMaxY : aMaxY;
    return CktFloatRect(minX, minY, maxX - minX, maxY - minY);
}

// into.Union(rect), inline.
inline void Unite(CktFloatRect& into, const CktFloatRect& rect)
{
    into = IsEmptyRect(into) ? rect : UnitedRects(into, rect);
}

// A frame value placed at the frame's origin.
inline CktFloatRect MovedFromFrame(const CktFloatRect& rect, const CktFloatPoint& origin)
{
    return CktFloatRect(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height);
}

inline CktFloatPoint MovedFromFrame(const CktFloatPoint& point, const CktFloatPoint& origin)
{
    return CktFloatPoint{origin.x + point.x, origin.y + point.y};
}

}  // namespace CktLayoutPasses

namespace CktMapViewLayoutManagerSupport {

CktFloatRect SelectionRect(const CktTopicMapViewCache* record);
bool IsCentral(CktTopic* topic);
// The map's relationships; null when it has none.
CktRelationshipCollection* MapRelationships(CktDocument* document);

}  // namespace CktMapViewLayoutManagerSupport
