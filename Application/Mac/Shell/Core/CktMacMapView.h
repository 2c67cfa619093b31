// The host view of a map-view controller in a window: what the platform-neutral controller
// asks of its view (timers, cursors, scrolling, invalidation, size conversions), forwarded to
// the window's map view. It creates, draws and destroys the controller.
#pragma once

#include "CktHostView.h"
#include "CktInlineEditorHost.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktCursorRecord;
class CktDocument;
class CktEvent;
class CktGraphicsContext;
class CktMacMapViewController;
class CktMacTooltipManager;
class OktMapView;

class CktMacMapView : public CktHostView, public CktInlineEditorHost {
public:
    // Points per millimetre and back.
    static constexpr float kPointsPerMillimetre = 72.0f / 25.4f;
    static constexpr float kMillimetresPerPoint = 25.4f / 72.0f;
    // Space around the map bounds on every side, in millimetres.
    static constexpr float kViewMargin = 250.0f;

    explicit CktMacMapView(OktMapView* view);
    ~CktMacMapView() override;
    CktMacMapView(const CktMacMapView&) = delete;
    CktMacMapView& operator=(const CktMacMapView&) = delete;

    // The host-view interface.
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override;
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override;
    void ScrollRectToVisible(const CktFloatRect& rect) override;
    void InvalidateRect(const CktFloatRect& rect) override;
    void InvalidateAll() override;
    // The view's context menu of the id, at the pointer.
    void ShowContextMenu(int32_t menuId, const CktFloatPoint& point) override;
    CktTooltipManager* GetTooltipManager() override;
    bool IsFocusView() override;
    CktFloatRect GetVisibleRect() override;
    // The client size: what the zoom fits into.
    CktFloatSize GetContentSize() override { return GetClientSize(); }
    // ScrollTowards the point in the direction of the shift mode.
    void CenterOnPoint(const CktFloatPoint& point, int32_t shiftMode) override;

    // One-shot controller timers, by id; the interval in milliseconds.
    void SetTimer(uint32_t id, uint32_t milliseconds) override;
    void KillTimer(uint32_t id) override;
    // Shows the cursor of the id (-1: nothing new); answers the id shown before, or -1.
    int32_t SetCursor(int32_t cursorId) override;
    // The hand drag of the map.
    void BeginMapDrag(const CktFloatPoint& point) override;
    void DragMapTo(const CktFloatPoint& point) override;
    void EndMapDrag(const CktFloatPoint& point) override;
    // Applies the zoom, then marks each rectangle grown by two screen points on every side, or
    // the whole view without a list.
    void Invalidate(const std::vector<CktFloatRect>* rects, bool erase) override;
    // The modifier flags and left button of the event the view is delivering.
    uint32_t GetModifierFlags() override;
    bool IsLeftButtonDown() override;

    // The inline-editor host: the map view's field editor.
    void StartEditing(CktTopic* topic) override;
    void StopEditing(CktTopic* topic) override;
    void OnEditorChanged(CktTopic* topic, int32_t hint) override;
    void InsertText(int32_t position, const CString& text) override;
    void DeleteText(int32_t position, int32_t length) override;
    void InvalidateTextRange(int32_t first, int32_t count) override;
    void SetTextProperty(CktTextProperty* text) override;
    CktFloatRect GetCharacterRect(int32_t index) override;
    CktFloatRect GetEditorFrame() override;
    Range GetLineRange(int32_t index) override;
    int32_t GetLineEnd(int32_t index) override;
    Range GetSelectedRange() override;

    // Answers the cursor shown now; a record makes its cursor the view's.
    CktCursorRecord* SetCursor(CktCursorRecord* record);
    // Scrolls by the distance from one map point to the other.
    void ScrollBy(const CktFloatPoint& from, const CktFloatPoint& to, bool flag);
    // The visible area in millimetres at zoom 100 %, whatever the zoom.
    CktFloatSize GetClientSize();
    // Centres on the point moved a quarter of the visible width or height: direction 1 right,
    // 2 left, 3 down, 4 up; any other value centres on the point itself.
    void ScrollTowards(const CktFloatPoint& point, int32_t direction);

    CktDocument* GetDocument();
    void CreateController();
    void DestroyController();
    // Draws the map through the controller's renderer; nothing without a controller.
    void Draw(CktGraphicsContext* context, bool flag);
    // The map bounds widened by the view margins; the zero rectangle without a controller.
    CktFloatRect GetViewBounds();
    float GetZoomFactor();
    CktMacMapViewController* GetController() const { return m_controller; }
    // Made with the controller; null without one.
    CktMacTooltipManager* GetMacTooltipManager() const { return m_tooltipManager.get(); }

private:
    static void OnDocumentEvent(CktEvent* event, void* context);
    // A processed command or a new selection: the menus' states are due again.
    static void OnStateEvent(CktEvent* event, void* context);
    // While a band is drawn the window spends less on what follows the selection.
    static void OnReducedFidelityEvent(CktEvent* event, void* context);
    // A press on a topic's notes indicator, then the click it ends in: the notes pane shows and
    // the controller leaves the click alone.
    static void OnElementEvent(CktEvent* event, void* context);

    OktMapView* m_view;
    CktMacMapViewController* m_controller = nullptr;
    CktFloatPoint m_dragStart;
    bool m_notesHit = false;
    std::unique_ptr<CktMacTooltipManager> m_tooltipManager;
};
