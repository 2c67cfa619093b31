#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include <cstdint>
#include <vector>

class CktDeferredDrawing;
class CktRGBAColor;

// The drawing surface the renderers see: an output kind, the rectangles to draw in this pass, and
// conversions between user space (map units) and device space (pixels).
class CktGraphicsContext
{
public:
    // Output kinds.
    static constexpr int32_t kDisplay = 0;
    static constexpr int32_t kPrinting = 1;
    static constexpr int32_t kExport = 2;

    explicit CktGraphicsContext(int32_t kind);
    CktGraphicsContext(const CktGraphicsContext&) = delete;
    CktGraphicsContext& operator=(const CktGraphicsContext&) = delete;
    virtual ~CktGraphicsContext();

    // True when the rectangle meets one of the update rectangles; false when there are none.
    virtual bool IntersectsUpdateRects(const CktFloatRect& rect) const;

    // The width of the converted size (length, 0).
    virtual float ConvertLengthToDevice(float length) const;
    // Identities here.
    virtual CktFloatRect ConvertRectToDevice(const CktFloatRect& rect) const;
    virtual CktFloatSize ConvertSizeToDevice(const CktFloatSize& size) const;
    virtual CktFloatPoint ConvertPointToDevice(const CktFloatPoint& point) const;
    virtual float ConvertLengthToUser(float length) const;
    virtual CktFloatRect ConvertRectToUser(const CktFloatRect& rect) const;
    virtual CktFloatSize ConvertSizeToUser(const CktFloatSize& size) const;
    virtual CktFloatPoint ConvertPointToUser(const CktFloatPoint& point) const;

    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    virtual void DrawLine(const CktRGBAColor& color, float width, const CktFloatPoint& from, const CktFloatPoint& to) = 0;
    virtual void StrokeRect(const CktRGBAColor& color, float width, const CktFloatRect& rect) = 0;
    virtual void FillRect(const CktRGBAColor& color, const CktFloatRect& rect) = 0;

    // Empty rectangles are ignored.
    void AddUpdateRect(const CktFloatRect& rect);
    void ClearUpdateRects();
    // The length in user units of one device pixel: the width of ConvertSizeToUser((1, 0)).
    float GetDevicePixelLength() const;

    int32_t m_kind;
    // The union of the update rectangles; (0, 0, 0, 0) without any.
    CktFloatRect m_updateBounds;
    std::vector<CktFloatRect> m_updateRects;

    // Set by the window's passes only: slow pieces may draw later through it. Null: everything
    // draws now.
    CktDeferredDrawing* m_deferredDrawing = nullptr;

private:
    // The outermost edges of the update rectangles, each read as the rectangle's own; a
    // rectangle wholly past one of them meets none. Not kept once an edge is not a number.
    struct SktUpdateEdges {
        bool kept = true;
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    } m_updateEdges;
};
