/*
 * Implements drawing and coordinate conversion on a retained Quartz context. The drawing methods
 * save the graphics state, set their colours and widths, draw and restore it, so their settings do
 * not leak into later calls; SetLineDash is the exception and leaves its changes in place.
 * DrawPath combines fill, dash and stroke for arbitrary paths. Hit testing stands apart from any
 * visible context and uses a shared one made on demand.
 */
#include "CktQuartzGraphicsContext.h"

#include "CktQuartzPathUtilities.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>

CktQuartzGraphicsContext::CktQuartzGraphicsContext(CGContextRef context, int32_t kind)
    : CktGraphicsContext(kind), m_context(CGContextRetain(context)), m_clipBounds(CGRectNull)
{
}

// Balances the retain in the constructor; the Quartz context lives on if others hold it.
CktQuartzGraphicsContext::~CktQuartzGraphicsContext() { CGContextRelease(m_context); }

CktFloatRect CktQuartzGraphicsContext::ConvertRectToDevice(const CktFloatRect& rect) const
{
    // Under rotation the result is the box enclosing the transformed rectangle.
    CGRect r = CGContextConvertRectToDeviceSpace(m_context, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    return CktFloatRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

CktFloatSize CktQuartzGraphicsContext::ConvertSizeToDevice(const CktFloatSize& size) const
{
    CGSize s = CGContextConvertSizeToDeviceSpace(m_context, CGSizeMake(size.width, size.height));
    return CktFloatSize{s.width, s.height};
}

CktFloatPoint CktQuartzGraphicsContext::ConvertPointToDevice(const CktFloatPoint& point) const
{
    CGPoint p = CGContextConvertPointToDeviceSpace(m_context, CGPointMake(point.x, point.y));
    return CktFloatPoint{p.x, p.y};
}

CktFloatRect CktQuartzGraphicsContext::ConvertRectToUser(const CktFloatRect& rect) const
{
    CGRect r = CGContextConvertRectToUserSpace(m_context, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    return CktFloatRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

CktFloatSize CktQuartzGraphicsContext::ConvertSizeToUser(const CktFloatSize& size) const
{
    // Only scale, rotation and flip apply to a size, not translation, so a flipped space yields a
    // negative height.
    CGSize s = CGContextConvertSizeToUserSpace(m_context, CGSizeMake(size.width, size.height));
    return CktFloatSize{s.width, s.height};
}

CktFloatPoint CktQuartzGraphicsContext::ConvertPointToUser(const CktFloatPoint& point) const
{
    CGPoint p = CGContextConvertPointToUserSpace(m_context, CGPointMake(point.x, point.y));
    return CktFloatPoint{p.x, p.y};
}

// Calls must be paired with RestoreState, as Quartz keeps the states on a stack.
void CktQuartzGraphicsContext::SaveState() { CGContextSaveGState(m_context); }

void CktQuartzGraphicsContext::RestoreState() { CGContextRestoreGState(m_context); }

void CktQuartzGraphicsContext::DrawLine(const CktRGBAColor& color, float width, const CktFloatPoint& from,
                                        const CktFloatPoint& to)
{
    // Dash and cap are not reset here, so the line takes whatever the current state holds. Unlike
    // in DrawPath, the width is used as given.
    CGContextSaveGState(m_context);
    CGContextSetStrokeColorWithColor(m_context, color.GetCGColor());
    CGContextSetLineWidth(m_context, width);
    CGContextBeginPath(m_context);
    CGContextMoveToPoint(m_context, from.x, from.y);
    CGContextAddLineToPoint(m_context, to.x, to.y);
    CGContextStrokePath(m_context);
    CGContextRestoreGState(m_context);
}

void CktQuartzGraphicsContext::StrokeRect(const CktRGBAColor& color, float width, const CktFloatRect& rect)
{
    CGContextSaveGState(m_context);
    CGContextSetStrokeColorWithColor(m_context, color.GetCGColor());
    CGContextSetLineWidth(m_context, width);
    CGContextBeginPath(m_context);
    // The stroke is centred on the edges: width 2 around a 10 by 10 rectangle covers 12 by 12.
    CGContextAddRect(m_context, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    CGContextStrokePath(m_context);
    CGContextRestoreGState(m_context);
}

void CktQuartzGraphicsContext::FillRect(const CktRGBAColor& color, const CktFloatRect& rect)
{
    CGContextSaveGState(m_context);
    CGContextSetFillColorWithColor(m_context, color.GetCGColor());
    CGContextBeginPath(m_context);
    CGContextAddRect(m_context, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    CGContextFillPath(m_context);
    CGContextRestoreGState(m_context);
}

void CktQuartzGraphicsContext::SetLineDash(int32_t dashStyle, float w)
{
    // Entries alternate between drawn and skipped lengths, as multiples of the line width. Dash
    // dot at width 2 draws 6, skips 2, draws 2, skips 2, and repeats every 12 units.
    CGFloat pattern[6] = {};
    size_t count = 0;
    CGLineCap cap = kCGLineCapButt;
    switch (dashStyle) {
    case 2:  // round dot: zero-length dashes drawn as round caps
        pattern[0] = 0.0f;
        // The round caps give each dot the diameter of the line width, so at width 4 dots of 4 sit
        // 8 apart from centre to centre.
        pattern[1] = 2.0f * w;
        count = 2;
        cap = kCGLineCapRound;
        break;
    case 3:  // square dot
        pattern[0] = w;
        pattern[1] = w;
        count = 2;
        break;
    case 4:  // dash
        pattern[0] = 3.0f * w;
        pattern[1] = w;
        count = 2;
        break;
    case 5:  // dash dot
        pattern[0] = 3.0f * w;
        pattern[1] = pattern[2] = pattern[3] = w;
        count = 4;
        break;
    case 6:  // long dash
        pattern[0] = 8.0f * w;
        pattern[1] = w;
        count = 2;
        break;
    case 7:  // long dash dot
        pattern[0] = 5.0f * w;
        pattern[1] = pattern[2] = pattern[3] = w;
        count = 4;
        break;
    case 8:  // long dash dot dot
        pattern[0] = 5.0f * w;
        pattern[1] = pattern[2] = pattern[3] = pattern[4] = pattern[5] = w;
        count = 6;
        break;
    default:  // solid, and any unknown style
        break;
    }
    // A null pattern with count 0 restores a solid line, clearing any dash set earlier. The change
    // persists, so callers need to save and restore the state around it, as DrawPath does.
    CGContextSetLineDash(m_context, 0.0f, count != 0 ? pattern : nullptr, count);
    CGContextSetLineCap(m_context, cap);
}

void CktQuartzGraphicsContext::DrawPath(CGPathRef path, const CktRGBAColor& fillColor, const CktRGBAColor& strokeColor,
                                        float w, int32_t dashStyle, bool stroke, bool fill)
{
    CGContextSaveGState(m_context);
    // The current path is not part of the saved graphics state, so leftovers have to be discarded
    // explicitly.
    CGContextBeginPath(m_context);
    if (fill) {
        CGContextSetFillColorWithColor(m_context, fillColor.GetCGColor());
        CGContextAddPath(m_context, path);
        CGContextFillPath(m_context);
    }
    if (stroke) {
        SetLineDash(dashStyle, w);
        float pixel = GetDevicePixelLength();
        // Compared in user units: where one pixel spans 2 units, a width of 1 is stroked as 2.
        CGContextSetLineWidth(m_context, pixel > w ? pixel : w);
        CGContextSetStrokeColorWithColor(m_context, strokeColor.GetCGColor());
        // Filling consumed the current path, so it is added again for the stroke, which then lies
        // on top of the fill.
        CGContextAddPath(m_context, path);
        CGContextStrokePath(m_context);
    }
    CGContextRestoreGState(m_context);
}

CktQuartzGraphicsContext* CktQuartzGraphicsContext::FromGraphicsContext(CktGraphicsContext* context)
{
    // The cast yields null for a null pointer as well as for another kind of context, so one test
    // by the caller covers both.
    return dynamic_cast<CktQuartzGraphicsContext*>(context);
}

namespace CktQuartzGraphicsContextDetail {

CktQuartzGraphicsContext* g_hitTestContext = nullptr;

}  // namespace CktQuartzGraphicsContextDetail

CktQuartzGraphicsContext* CktQuartzGraphicsContext::GetHitTestContext()
{
    using namespace CktQuartzGraphicsContextDetail;
    if (g_hitTestContext != nullptr)
        return g_hitTestContext;
    CGContextRef context = GetPathProbeContext();
    if (context == nullptr)
        return nullptr;
    // Stored only on success, which lets a later call retry. The wrapper takes its own reference
    // and is kept for later calls, so callers must not delete it.
    g_hitTestContext = new CktQuartzGraphicsContext(context, kDisplay);
    return g_hitTestContext;
}

bool CktQuartzGraphicsContext::HitTestPath(CGPathRef path, const CktFloatPoint& point, float width, CGLineJoin join)
{
    return PathStrokeContainsPoint(path, point, width, join);
}
