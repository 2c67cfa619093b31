#pragma once

#include "CktGraphicsContext.h"

#include <Quartz/CGPath.h>

struct CGContext;
typedef CGContext* CGContextRef;

// The graphics context over a Quartz context, which it retains.
class CktQuartzGraphicsContext : public CktGraphicsContext
{
public:
    CktQuartzGraphicsContext(CGContextRef context, int32_t kind);
    ~CktQuartzGraphicsContext() override;

    CktFloatRect ConvertRectToDevice(const CktFloatRect& rect) const override;
    CktFloatSize ConvertSizeToDevice(const CktFloatSize& size) const override;
    CktFloatPoint ConvertPointToDevice(const CktFloatPoint& point) const override;
    CktFloatRect ConvertRectToUser(const CktFloatRect& rect) const override;
    CktFloatSize ConvertSizeToUser(const CktFloatSize& size) const override;
    CktFloatPoint ConvertPointToUser(const CktFloatPoint& point) const override;

    void SaveState() override;
    void RestoreState() override;
    void DrawLine(const CktRGBAColor& color, float width, const CktFloatPoint& from, const CktFloatPoint& to) override;
    void StrokeRect(const CktRGBAColor& color, float width, const CktFloatRect& rect) override;
    void FillRect(const CktRGBAColor& color, const CktFloatRect& rect) override;

    // Dash pattern (phase 0) and line cap of a line dash style (1 solid ... 8 long dash dot dot) for
    // lines of the width w.
    virtual void SetLineDash(int32_t dashStyle, float w);
    // Fills (non-zero rule) and then strokes the path, each when asked; the stroke is never thinner
    // than one device pixel.
    virtual void DrawPath(CGPathRef path, const CktRGBAColor& fillColor, const CktRGBAColor& strokeColor, float w,
                          int32_t dashStyle, bool stroke, bool fill);

    CGContextRef GetCGContext() const { return m_context; }
    // The drawable area when Quartz cannot tell it; null until a canvas sets it.
    CGRect GetClipBounds() const { return m_clipBounds; }
    void SetClipBounds(const CGRect& bounds) { m_clipBounds = bounds; }

    // The context as a Quartz one, or none.
    static CktQuartzGraphicsContext* FromGraphicsContext(CktGraphicsContext* context);

    // The shared 1 × 1 context on which paths are hit-tested, made on first use; none when it
    // cannot be made (the next call tries again).
    static CktQuartzGraphicsContext* GetHitTestContext();
    // Whether the point lies on the stroke of the path drawn with that width and join (map units).
    static bool HitTestPath(CGPathRef path, const CktFloatPoint& point, float width, CGLineJoin join);

private:
    CGContextRef m_context;
    CGRect m_clipBounds;
};
