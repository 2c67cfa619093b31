// The map view as its interaction states see it: what the renderers see, plus the input being
// handled, the selection, the editing helpers, hit tests, scrolling and the view's events. The
// map-view controller implements it; a state holds this instead of the controller.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewRendererHost.h"

#include <cstdint>
#include <memory>

class CString;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataModelProperty;
class CktFloatRect;
class CktHitTestDropZoneResult;
class CktHitTestResult;
class CktMapViewCursorManager;
class CktMapViewStateMachine;
class CktTopic;

class CktMapViewStateHost : public CktMapViewRendererHost {
public:
    using CktMapViewRendererHost::CktMapViewRendererHost;

    // The input being handled, as the controller recorded it before posting the event.
    const CktFloatPoint& GetLastMousePoint() const { return m_lastMousePoint; }
    uint32_t GetLastKey() const { return m_lastKey; }
    // Modifier keys and the left button, as the host view reports them; none without a host view.
    virtual bool IsOptionKeyDown() = 0;
    virtual bool IsShiftKeyDown() = 0;
    virtual bool IsCommandKeyDown() = 0;
    virtual bool IsCommandShiftDown() = 0;
    virtual bool IsLeftButtonDown() = 0;

    // One-shot timers of the host view; a fired timer comes back to the states.
    virtual void SetTimer(uint32_t id, uint32_t intervalMilliseconds) = 0;
    virtual void KillTimer(uint32_t id) = 0;
    // Null outside Initialize and Detach.
    virtual CktMapViewStateMachine* GetStateMachine() const = 0;
    virtual CktMapViewCursorManager* GetCursorManager() const = 0;

    // The selection of this view.
    virtual void SelectObject(CktDataModelObject* object) = 0;
    virtual void AddToSelection(CktDataModelObject* object) = 0;
    virtual void RemoveFromSelection(CktDataModelObject* object) = 0;
    virtual void ClearSelection() = 0;
    // The object becomes the last, that is the primary, selected object.
    virtual void MakePrimarySelection(CktDataModelObject* object) = 0;
    virtual bool IsObjectSelected(CktDataModelObject* object) = 0;
    virtual bool IsSelectionEmpty() = 0;
    virtual bool HasMultipleSelection() = 0;
    virtual CktDataModelObject* GetPrimarySelectedObject() = 0;
    virtual CktTopic* GetPrimarySelectedTopic() = 0;
    // Empty without a selection.
    virtual std::unique_ptr<CktDataModelObjectCollection> CreateSelectedObjectCollection() = 0;
    // Direction 1 left, 2 right, 3 up, 4 down, 5 next, 6 previous.
    virtual void NavigateSelection(int32_t direction, bool selectOnly, bool addSiblings) = 0;
    // Home and End among the siblings of the primary selected topic.
    virtual void SelectFirstSibling(bool extend) = 0;
    virtual void SelectLastSibling(bool extend) = 0;

    // Editing helpers: each runs its command through the document's command processor.
    virtual void DeleteSelectedObjects() = 0;
    virtual void RemoveSelectedTopic() = 0;
    virtual void ToggleCollapse(CktTopic* topic) = 0;
    virtual void InsertSubTopic() = 0;
    virtual void InsertSiblingTopic() = 0;
    virtual CktTopic* InsertMainTopicAtPoint(const CktFloatPoint& point, const CString* text) = 0;
    virtual CktTopic* InsertFloatingTopicAtPoint(const CktFloatPoint& point, const CString* text) = 0;
    virtual void InsertFloatingPictureFromFileAtPoint(const CktFloatPoint& point) = 0;
    virtual void OpenHyperlinkUnderPointer() = 0;
    virtual void StartDrag(CktDataModelObject* object, bool dragSource) = 0;

    // Hit tests: at the point, or at the last mouse point without one.
    virtual bool HitTest(const CktFloatPoint* point, CktHitTestResult& result) = 0;
    virtual bool GetObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects) = 0;
    // The drop target at the map point for the zones in the mask, skipping the dragged objects.
    virtual bool GetObjectsHitByRect(const CktFloatPoint& point, uint32_t zoneMask, CktDataModelObjectCollection* dragged,
                                     CktHitTestDropZoneResult& result) = 0;
    virtual bool IsCollapsedInView(CktTopic* topic) = 0;

    // Zoom, scrolling and redrawing.
    virtual void ZoomInAtPoint(const CktFloatPoint& point) = 0;
    virtual void ZoomToRect(const CktFloatRect& rect) = 0;
    virtual bool AutoScroll(int32_t* scrollState, uint32_t interval) = 0;
    virtual bool ScrollTowardsPoint(const CktFloatPoint& point, int32_t* scrollState) = 0;
    void ScrollObjectIntoView(CktDataModelObject* object) { ScrollToObject(object); }
    virtual void BeginMapDrag(const CktFloatPoint& point) = 0;
    virtual void DragMapTo(const CktFloatPoint& point) = 0;
    virtual void EndMapDrag(const CktFloatPoint& point) = 0;
    void Refresh() { Refresh(true, false); }
    virtual void Refresh(bool force, bool erase) = 0;
    // The next refresh redraws the whole view.
    virtual void RequestFullRedraw() = 0;

    // The context menu of what was clicked, and the map view's element events.
    virtual void ShowContextMenu(CktDataModelObject* object, CktDataModelProperty* part, int32_t index, const CktFloatPoint& point,
                                 int32_t hitKind) = 0;
    virtual void PublishHover(const CktHitTestResult& info) = 0;
    virtual void PublishHoverEnd() = 0;
    virtual void UpdateHoverHint(const CktHitTestResult& info) = 0;
    virtual void PublishPress(const CktHitTestResult& info) = 0;

protected:
    CktFloatPoint m_lastMousePoint;
    uint32_t m_lastKey = 0;
};
