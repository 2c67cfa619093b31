// What the platform-neutral map view asks of the platform's map view: size conversions
// between window and map units, scrolling, invalidation, the tooltip manager and the focus test,
// and the visible part of the map for the view commands.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include <cstdint>

class CktTooltipManager;

class CktHostView {
public:
    virtual ~CktHostView() = default;

    // A size in window (view) units as map units, and back.
    virtual CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) = 0;
    virtual CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) = 0;
    // Scrolls the map rectangle into sight.
    virtual void ScrollRectToVisible(const CktFloatRect& rect) = 0;
    // Marks a map rectangle, or the whole view, to be drawn again.
    virtual void InvalidateRect(const CktFloatRect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // May be null: the view then shows no tooltips.
    virtual CktTooltipManager* GetTooltipManager() = 0;
    // Whether the view is the one drawing now.
    virtual bool IsFocusView() = 0;
    // The map rectangle the window shows; empty without a window.
    virtual CktFloatRect GetVisibleRect() { return {}; }
    // The size of the scrolled content in window units, or the visible size without scrolling.
    virtual CktFloatSize GetContentSize()
    {
        const CktFloatRect visible = GetVisibleRect();
        return {visible.width, visible.height};
    }
    // Scrolls so that the map point is in the middle (shift mode 0), or shifted for a topic on
    // the right (1) or another side (2).
    virtual void CenterOnPoint(const CktFloatPoint&, int32_t) {}
};
