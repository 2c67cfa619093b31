/*
 * Keeps the rectangles of one drawing pass and answers whether a shape meets them, with identity
 * conversions between user and device space that a derived context can override. The list, its
 * union and its outermost edges change together in AddUpdateRect and ClearUpdateRects. Length
 * conversions go through the virtual size conversions, so overriding those scales lengths too.
 */
#include "CktGraphicsContext.h"

#include <algorithm>
#include <cmath>

CktGraphicsContext::CktGraphicsContext(int32_t kind) : m_kind(kind) {}

CktGraphicsContext::~CktGraphicsContext() = default;

bool CktGraphicsContext::IntersectsUpdateRects(const CktFloatRect& rect) const
{
    if (m_updateRects.empty())
        return false;
    const SktUpdateEdges& edges = m_updateEdges;
    // Rejects without walking the list. With edges from x 0 to 100, a rectangle that starts at x
    // 100 is already outside.
    if (edges.kept && (rect.GetMaxX() <= edges.minX || rect.GetMinX() >= edges.maxX || rect.GetMaxY() <= edges.minY ||
                       rect.GetMinY() >= edges.maxY))
        return false;
    for (const CktFloatRect& updateRect : m_updateRects)
        if (updateRect.Intersects(rect))
            return true;
    return false;
}

float CktGraphicsContext::ConvertLengthToDevice(float length) const
{
    return ConvertSizeToDevice(CktFloatSize{length, 0.0f}).width;
}

CktFloatRect CktGraphicsContext::ConvertRectToDevice(const CktFloatRect& rect) const { return rect; }
CktFloatSize CktGraphicsContext::ConvertSizeToDevice(const CktFloatSize& size) const { return size; }
CktFloatPoint CktGraphicsContext::ConvertPointToDevice(const CktFloatPoint& point) const { return point; }

float CktGraphicsContext::ConvertLengthToUser(float length) const
{
    return ConvertSizeToUser(CktFloatSize{length, 0.0f}).width;
}

CktFloatRect CktGraphicsContext::ConvertRectToUser(const CktFloatRect& rect) const { return rect; }
CktFloatSize CktGraphicsContext::ConvertSizeToUser(const CktFloatSize& size) const { return size; }
CktFloatPoint CktGraphicsContext::ConvertPointToUser(const CktFloatPoint& point) const { return point; }

void CktGraphicsContext::AddUpdateRect(const CktFloatRect& rect)
{
    if (rect.IsEmpty())
        return;
    SktUpdateEdges& edges = m_updateEdges;
    const float minX = rect.GetMinX(), minY = rect.GetMinY(), maxX = rect.GetMaxX(), maxY = rect.GetMaxY();
    // Once a NaN has come in, the minima and maxima no longer bound the list, so the shortcut
    // stays off until ClearUpdateRects and each test walks the rectangles.
    if (std::isnan(minX) || std::isnan(minY) || std::isnan(maxX) || std::isnan(maxY))
        edges.kept = false;
    const bool first = m_updateRects.empty();
    // The first rectangle sets the edges outright; otherwise the initial zeros would count, and a
    // span of 10 to 20 would become 0 to 20.
    edges.minX = first ? minX : std::min(edges.minX, minX);
    edges.minY = first ? minY : std::min(edges.minY, minY);
    edges.maxX = first ? maxX : std::max(edges.maxX, maxX);
    edges.maxY = first ? maxY : std::max(edges.maxY, maxY);
    m_updateRects.push_back(rect);
    if (m_updateBounds.IsEmpty())
        m_updateBounds = rect;
    else
        m_updateBounds.Union(rect);
}

void CktGraphicsContext::ClearUpdateRects()
{
    m_updateBounds = CktFloatRect();
    m_updateRects.clear();
    m_updateEdges = SktUpdateEdges();
}

// This is 1 with the identity conversion; an override that maps one unit to two pixels gives 0.5.
float CktGraphicsContext::GetDevicePixelLength() const { return ConvertSizeToUser(CktFloatSize{1.0f, 0.0f}).width; }
