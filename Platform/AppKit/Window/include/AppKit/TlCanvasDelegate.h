// What a canvas asks of the object that draws it and takes its input. Positions are in the
// canvas's own points (y down); modifier flags and key values are those of TlKeyMap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
class TlDragData;

struct TlRect {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};

class TlCanvasDelegate {
public:
    virtual ~TlCanvasDelegate() = default;
    // Draws the rectangles (canvas points), every pixel of them opaque: the context may be an
    // image that replaces them. scale is the window's scale factor (device pixels per point).
    virtual void DrawCanvas(cairo_t* cr, const std::vector<TlRect>& rects, int scale) = 0;
    // button: 1 left, 2 middle, 3 right; clicks: 1, or 2 for the second press of a double
    // click (which comes only once).
    virtual void ButtonPressed(int button, double x, double y, int clicks, uint32_t modifiers) = 0;
    virtual void ButtonReleased(int button, double x, double y, uint32_t modifiers) = 0;
    // buttonDown: the left button is held.
    virtual void PointerMoved(double x, double y, bool buttonDown, uint32_t modifiers) = 0;
    // Answers whether the key was taken.
    virtual bool KeyPressed(uint16_t key, uint32_t modifiers) = 0;
    // An input method began composing on the canvas: answers whether a text field now has the
    // focus, which then gets the key that began the composition.
    virtual bool CompositionStarted() { return false; }
    // An input method gave text that no single key stands for (UTF-8).
    virtual void TextCommitted(const std::string&) {}
    // A wheel turn (dy > 0: towards the user); answers whether it was taken, else the canvas
    // scrolls.
    virtual bool Scrolled(double dx, double dy, double x, double y, uint32_t modifiers) = 0;
    // The visible part or the window's scale factor changed.
    virtual void VisibleAreaChanged() = 0;
    // A drag over the canvas: answers what a drop would do (0 nothing, 1 move, 2 copy); suggested
    // is what the drag proposes (1 move, 2 copy). The data lives for the whole drag.
    virtual uint32_t DragMoved(TlDragData*, double, double, uint32_t) { return 0; }
    // The tooltip text (UTF-8) at the point and the area it belongs to; false for none.
    virtual bool ToolTipAt(double, double, std::string&, TlRect&) { return false; }
    // The drag left the canvas without a drop.
    virtual void DragLeft() {}
    // Answers whether the drop was taken.
    virtual bool DragDropped(TlDragData*, double, double, uint32_t) { return false; }
};
