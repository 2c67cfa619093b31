// The map canvas: a drawing area in a scrolled window. A canvas smaller than the window sits
// in its middle and does not scroll; a larger one scrolls within its extent.
#pragma once

#include "AppKit/TlCanvasDelegate.h"
#include "AppKit/TlClipboard.h"
#include "AppKit/TlCursor.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _GtkAdjustment GtkAdjustment;
typedef struct _GtkWidget GtkWidget;
class TlDragData;

class TlCanvas {
public:
    explicit TlCanvas(TlCanvasDelegate* delegate);
    ~TlCanvas();
    TlCanvas(const TlCanvas&) = delete;
    TlCanvas& operator=(const TlCanvas&) = delete;

    // The scrolled window, to be placed in a window.
    GtkWidget* GetWidget() const { return m_scrolled; }
    GtkWidget* GetDrawingArea() const { return m_area; }
    // Stops calling the delegate (its object is going away).
    void DetachDelegate() { m_delegate = nullptr; }

    // The size of the whole canvas in points.
    void SetContentSize(double width, double height);
    double GetContentWidth() const { return m_width; }
    double GetContentHeight() const { return m_height; }
    // The part of the canvas the window shows (canvas points); the offset is negative when the
    // canvas is smaller than the window and centred in it.
    TlRect GetVisibleRect() const;
    // The size of the area the scrolled window shows, in points.
    double GetViewportWidth() const;
    double GetViewportHeight() const;
    // The size of the scrolled window itself in points, scroll bars included: it stays the same
    // whether or not the canvas needs them.
    double GetFrameWidth() const;
    double GetFrameHeight() const;
    // A viewport that changes size (the window resized, a scroll bar shown or hidden) keeps the
    // canvas point in its middle there (the default); otherwise it keeps its top-left corner.
    void SetKeepsCentre(bool keeps) { m_keepsCentre = keeps; }
    // Scrolls the canvas point to the top-left corner of the viewport, kept within the extent.
    void ScrollToPoint(double x, double y);
    // Scrolls as little as needed to bring the rectangle into sight.
    void ScrollRectToVisible(const TlRect& rect);
    void QueueDraw();
    void QueueDrawRect(const TlRect& rect);
    // The same area as each rectangle queued alone, queued as one region.
    void QueueDrawRects(const std::vector<TlRect>& rects);
    void SetCursor(const TlCursor& cursor);
    const TlCursor& GetCursor() const { return m_cursor; }
    int GetScaleFactor() const;
    void GrabFocus();
    // A widget laid over the canvas with its top-left corner at the canvas point.
    void AddOverlayWidget(GtkWidget* widget, double x, double y);
    void MoveOverlayWidget(GtkWidget* widget, double x, double y);
    void RemoveOverlayWidget(GtkWidget* widget);
    // Where the laid-out widget's top-left corner is on the canvas; false when it is not laid
    // over the canvas or not laid out yet.
    bool GetOverlayWidgetPlace(GtkWidget* widget, double& x, double& y) const;
    // Drags the items out of the canvas from the input event being handled; returns when the
    // drag has ended, with what its drop did: 0 nothing, 1 move, 2 copy. The picture (PNG bytes),
    // when there is one, follows the pointer: with its place on the canvas it keeps the pointer
    // where the pointer was on it (the picture reaches 2 beyond the place on each side), else
    // the pointer is at its middle.
    uint32_t RunDrag(std::vector<TlClipboardItem> items, const std::vector<unsigned char>& picture = {},
                     const TlRect& place = {});
    // The modifier keys held now (TlKeyMap flags), for a drag over the canvas, which brings none.
    uint32_t GetPointerModifiers() const;
    // Where the pointer is now on the canvas and whether its first button is held, read from the
    // display (ahead of moves still waiting in the event queue); false when it cannot be read.
    bool GetPointerNow(double& x, double& y, bool& firstButtonHeld, uint32_t& modifiers) const;

private:
    static constexpr int kOutside = 1000;
    void PlaceOverlayHostOutside();
    TlCanvasDelegate* m_delegate;
    GtkWidget* m_scrolled = nullptr;
    GtkWidget* m_area = nullptr;
    GtkWidget* m_overlay = nullptr;
    GtkWidget* m_overlayHost = nullptr;
    double m_keptScroll[2] = {0.0, 0.0};
    // The canvas point in the middle of the viewport and the viewport's size, by axis: a
    // viewport that changes size keeps that point in its middle.
    double m_keptCentre[2] = {0.0, 0.0};
    double m_keptPage[2] = {0.0, 0.0};
    bool m_keepsCentre = true;
    void KeepCentre(GtkAdjustment* adjustment);
    unsigned m_keepScrollSource = 0;
    // Held: the scrolled window lets go of them when its window is destroyed.
    GtkAdjustment* m_horizontal = nullptr;
    GtkAdjustment* m_vertical = nullptr;
    double m_width = 1.0, m_height = 1.0;
    // The image each frame is drawn into: as large as the largest frame so far.
    std::vector<unsigned char> m_pixels;
    TlCursor m_cursor;
    // The drag out of the canvas.
    std::vector<TlClipboardItem> m_dragItems;
    struct _GMainLoop* m_dragLoop = nullptr;
    bool m_dragFailed = false;
    // Set by the drag's end, which can come before its loop has started.
    bool m_dragEnded = false;
    uint32_t m_dragResult = 0;
    // The drag over the canvas.
    std::unique_ptr<TlDragData> m_dropData;
    unsigned int m_leaveSource = 0;
    // Input methods on the canvas itself: what they do while one key is filtered.
    struct _GtkIMContext* m_inputMethod = nullptr;
    bool m_compositionStarted = false;
    std::string m_committed;
    // Whether the key went to the input method and was dealt with there.
    bool FilterThroughInputMethod(struct _GdkEventKey* event);

    struct Signals;
    friend struct Signals;
};
