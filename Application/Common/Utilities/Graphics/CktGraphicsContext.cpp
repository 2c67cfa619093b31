#include "CktGraphicsContext.h"

CktGraphicsContext::CktGraphicsContext(int32_t kind) : m_kind(kind) {}

CktGraphicsContext::~CktGraphicsContext() = default;

bool CktGraphicsContext::IntersectsUpdateRects(const CktFloatRect& rect) const
{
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
}

float CktGraphicsContext::GetDevicePixelLength() const { return ConvertSizeToUser(CktFloatSize{1.0f, 0.0f}).width; }
