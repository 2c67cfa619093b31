// What the platform-neutral map view asks of the platform's map view: size conversions
// between window and map units, scrolling, invalidation, the tooltip manager and the focus test,
// the visible part of the map for the view commands, and, for the interaction, one-shot timers
// keyed by id, cursors, context menus, dragging the map and the state of the keyboard and mouse.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include <cstdint>
#include <vector>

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

    // Marks each map rectangle of the list, or the whole view without a list, to be drawn again;
    // erase asks for the background to be cleared first (a view may ignore it).
    virtual void Invalidate(const std::vector<CktFloatRect>* rects, bool /*erase*/)
    {
        if (rects == nullptr) {
            InvalidateAll();
            return;
        }
        for (const CktFloatRect& rect : *rects)
            InvalidateRect(rect);
    }
    // A one-shot timer of that id; when it fires its entry is dropped and the controller's
    // OnTimer(id) is called. Setting an id again replaces the pending timer; killing an id that
    // has none does nothing.
    virtual void SetTimer(uint32_t /*id*/, uint32_t /*intervalMilliseconds*/) {}
    virtual void KillTimer(uint32_t /*id*/) {}
    // Shows the cursor of that id (-1 shows nothing new) and answers the id shown before, -1
    // when it was none of the program's cursors.
    virtual int32_t SetCursor(int32_t /*cursorId*/) { return -1; }
    // Shows the context menu of that id at the map point; an id without a menu shows nothing.
    virtual void ShowContextMenu(int32_t /*menuId*/, const CktFloatPoint& /*point*/) {}
    // Dragging the map with the mouse: the closed hand at the start, scrolling by the pointer's
    // movement since the point remembered at the start.
    virtual void BeginMapDrag(const CktFloatPoint& /*point*/) {}
    virtual void DragMapTo(const CktFloatPoint& /*point*/) {}
    virtual void EndMapDrag(const CktFloatPoint& /*point*/) {}
    // The modifier flags of the event being handled (Ctrl bit 20, Alt bit 19, Shift bit 17) and
    // whether the left mouse button is down now.
    virtual uint32_t GetModifierFlags() { return 0; }
    virtual bool IsLeftButtonDown() { return false; }
};
