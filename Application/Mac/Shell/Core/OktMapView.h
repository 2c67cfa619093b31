// The map view of a map window: shows one map in its canvas through the controller's
// renderers, owns the host-view bridge, hands presses, moves and keys to the controller, zooms
// with the wheel, runs the controller's timers and follows the view's zoom factor. Map coordinates are
// millimetres; the canvas shows the view bounds scaled by 72/25.4 and the zoom.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include "CktDragView.h"

#include <AppKit/TlCanvasDelegate.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CktCursorRecord;
class CktDataSource;
class CktDesktopPasteboard;
class CktDocument;
class CktGraphicsContext;
class CktMapViewCommandBinder;
class OktMapViewActions;
class OktMapViewContextMenus;
class TlWindow;
struct TlMenuItem;
class TlMenu;
class CktMacMapView;
class CktMacMapViewController;
class OktFieldEditor;
class TlCanvas;

class OktMapView : public TlCanvasDelegate, public CktDragView {
public:
    // Zoom range of the wheel and of ZoomToPercentage.
    static constexpr float kMinimumZoom = 0.1f;
    static constexpr float kMaximumZoom = 4.0f;

    struct Owner {
        std::function<CktDocument*()> document;
        // The zoom factor changed.
        std::function<void()> zoomChanged;
        // The user typed in the field of an inline edit.
        std::function<void()> textEdited;
        // The window that holds the view, for its actions; may answer null.
        std::function<TlWindow*()> window;
        // The enabled and checked states of the window's actions are due again.
        std::function<void()> validateActions;
        // The same, soon: a command ran or the selection changed.
        std::function<void()> scheduleValidation;
        // The window's notes pane is showing.
        std::function<bool()> notesShowing;
        // Shows the window's notes pane.
        std::function<void()> showNotes;
        // A band selection begins (true) or ends (false).
        std::function<void(bool)> reducedUIFidelity;
    };

    explicit OktMapView(Owner owner);
    ~OktMapView() override;
    OktMapView(const OktMapView&) = delete;
    OktMapView& operator=(const OktMapView&) = delete;

    TlCanvas* GetCanvas() const { return m_canvas.get(); }
    CktMacMapView* GetBridge() const { return m_bridge.get(); }
    CktMacMapViewController* GetController() const;
    CktDocument* GetInternalDocument() const;

    // The actions of the menus and the binders behind them; no binders without a controller.
    OktMapViewActions& GetActions() const { return *m_actions; }
    bool HasBinders() const { return GetBinder() != nullptr; }
    CktMapViewCommandBinder* GetBinder() const;
    OktMapViewContextMenus& GetContextMenus() const { return *m_contextMenus; }

    // Copies the template of the id, adapts and validates it and pops it up at the pointer;
    // an unknown id shows nothing.
    void ShowContextMenuWithId(int32_t id);
    // The menu shown last (after adaptation and validation) and its id, 0 before any.
    const TlMenu& GetLastContextMenu() const { return *m_lastContextMenu; }
    int32_t GetLastContextMenuId() const { return m_lastContextMenuId; }

    // Makes the controller, sizes the canvas and centres the map; undone by UninitializeView.
    void InitializeView();
    void UninitializeView();

    // What the bridge forwards.
    bool IsDrawing() const { return m_drawing; }
    // The frames drawn with a map so far.
    uint64_t GetFramesDrawn() const { return m_framesDrawn; }
    CktFloatRect GetVisibleRect() const;
    // The map's part of the window in points, scroll bars included.
    CktFloatSize GetViewportSize() const;
    void CenterOn(const CktFloatPoint& point);
    void ScrollRectToVisible(const CktFloatRect& rect);
    void SetNeedsDisplay();
    // A command ran or the selection changed: the window validates its actions again soon.
    void ActionsMayHaveChanged();
    // Asks the window to show its notes pane.
    void ShowNotes();
    void SetNeedsDisplayInRect(const CktFloatRect& rect);
    void SetNeedsDisplayInRects(const std::vector<CktFloatRect>& rects);
    // Null: the arrow.
    void SetDocumentCursor(CktCursorRecord* record);
    // The record of the cursor this view shows.
    CktCursorRecord* GetShownCursor() const;
    void SetTimerWithId(uint32_t id, uint32_t milliseconds);
    void KillTimerWithId(uint32_t id);
    bool HasTimer(uint32_t id) const { return m_timers.count(id) != 0; }
    // While a press or a drag over the view is held, a repeating timer scrolls towards a
    // pointer at the window's edge and hands the pointer's new map point to the controller.
    static constexpr uint32_t kAutoscrollMilliseconds = 100;
    bool IsAutoscrolling() const { return m_autoscrollTimer != 0; }
    // Applies the view bounds and the zoom factor to the canvas, keeping the map point in the
    // middle of the window there; answers whether the canvas changed.
    bool ApplyZoom();
    void PostZoomFactorChanged();
    // After a property changed: once the change is handled, the field follows its topic.
    void SchedulePropertyModified();
    void PropertyModified();
    void BeginReducedUIFidelity();
    void EndReducedUIFidelity();
    // Lays out and redraws what the controller has collected.
    void RefreshNow();
    // Before a save: a running inline edit is written into its topic (editing goes on).
    void CommitInlineEditing();
    // The modifier flags of the input event being delivered to the controller, and whether the
    // left button is held.
    uint32_t GetEventModifiers() const { return m_eventModifiers; }
    bool IsLeftButtonHeld() const { return m_leftButtonDown; }
    // The field over a topic while its text is edited in place.
    OktFieldEditor* GetFieldEditor() const { return m_fieldEditor.get(); }
    // A key for the controller with the modifier flags it reads while handling it.
    void DeliverKey(uint32_t key, uint32_t modifiers);
    // Clamped to 0.1-4.0.
    void ZoomToPercentage(float factor);
    // The zoom after one wheel step of deltaY (positive: away from the user) from a zoom.
    static float WheelZoom(float zoom, float deltaY);

    // The map bounds widened by 12.7 millimetres on every side; empty without a controller.
    CktFloatRect GetPrintingBounds() const;
    // Draws the map through the controller onto a context of the caller (printing).
    void DrawMapOnContext(CktGraphicsContext* context);

    // Canvas points and map points.
    CktFloatPoint MapPointFromCanvas(double x, double y) const;
    TlRect CanvasRectFromMap(const CktFloatRect& rect) const;
    CktFloatRect MapRectFromCanvas(const TlRect& rect) const;
    // The view bounds and zoom the canvas shows now.
    const CktFloatRect& GetShownBounds() const { return m_bounds; }
    float GetShownZoom() const { return m_zoom; }

    // The canvas delegate.
    void DrawCanvas(cairo_t* cr, const std::vector<TlRect>& rects, int scale) override;
    void ButtonPressed(int button, double x, double y, int clicks, uint32_t modifiers) override;
    void ButtonReleased(int button, double x, double y, uint32_t modifiers) override;
    void PointerMoved(double x, double y, bool buttonDown, uint32_t modifiers) override;
    bool KeyPressed(uint16_t key, uint32_t modifiers) override;
    bool CompositionStarted() override;
    void TextCommitted(const std::string& text) override;
    bool Scrolled(double dx, double dy, double x, double y, uint32_t modifiers) override;
    void VisibleAreaChanged() override {}
    bool ToolTipAt(double x, double y, std::string& text, TlRect& area) override;
    uint32_t DragMoved(TlDragData* data, double x, double y, uint32_t suggested) override;
    void DragLeft() override;
    bool DragDropped(TlDragData* data, double x, double y, uint32_t suggested) override;

    // Drags out of the view: the desktop's drag loop with the flavours as desktop types.
    uint32_t RunDrag(const std::vector<CktPasteboardItem>& items, const std::vector<unsigned char>& image,
                     const float imageRect[4]) override;

private:
    void TimerFired(uint32_t id, uint32_t handle);
    void StartAutoscrollIfDue();
    void StopAutoscroll();
    void DoTimedAutoscroll();
    // Scrolls by how far the canvas point lies beyond the visible part shrunk by the margin;
    // answers whether the view scrolled.
    bool Autoscroll(double x, double y, double margin);
    // Remembers the pointer of a drag, relative to the visible part (it stays put while the
    // view scrolls under it).
    void SetDragPointer(double x, double y);
    bool PointerMovedUnread() const;
    // The drag over the view reaches the controller as entered once, then moved.
    bool EnterDrag(TlDragData* data, uint32_t suggested, const CktFloatPoint& point);
    void ForgetDrag();
    float PointsPerUnit() const;
    // Once the map is on the screen, what the first move of the selection would look for is
    // found while the program is idle.
    void KeepNavigationAnswersWhenIdle();
    static void KeepNavigationAnswers(CktMacMapViewController* controller);

    Owner m_owner;
    std::unique_ptr<CktMacMapView> m_bridge;
    std::unique_ptr<OktMapViewActions> m_actions;
    std::unique_ptr<OktMapViewContextMenus> m_contextMenus;
    std::unique_ptr<TlMenu> m_lastContextMenu;
    int32_t m_lastContextMenuId = 0;
    std::unique_ptr<TlCanvas> m_canvas;
    std::map<uint32_t, uint32_t> m_timers;  // controller timer id -> main-loop handle
    CktFloatRect m_bounds;
    float m_zoom = 1.0f;
    bool m_drawing = false;
    uint64_t m_framesDrawn = 0;
    // Which press went to the map: 0 none, 1 left, 2 right.
    int m_waitingMouseEventType = 0;
    // Where the last press or move the controller saw was, on the canvas.
    double m_lastPointer[2] = {0.0, 0.0};
    int m_timerDeferrals = 0;
    uint32_t m_eventModifiers = 0;
    bool m_leftButtonDown = false;
    // The autoscroll timer's handle, 0 when none runs; a press or a drag entering the view lets
    // the first drag movement start it.
    uint32_t m_autoscrollTimer = 0;
    bool m_reallyStartTimer = false;
    bool m_hasDragPointer = false;
    double m_dragPointer[2] = {0.0, 0.0};
    // A drag out of the view runs (inside the controller's move).
    bool m_runningDrag = false;
    uint32_t m_dropSuggested = 0;
    // Before the canvas goes, so that the field leaves it first.
    std::unique_ptr<OktFieldEditor> m_fieldEditor;
    bool m_propertyModifiedPending = false;
    TlDragData* m_pDropData = nullptr;
    std::unique_ptr<CktDesktopPasteboard> m_dropPasteboard;
    std::unique_ptr<CktDataSource> m_dropInfo;
    // Work finishing later on the main thread holds it weakly: gone, the view is.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
