// The platform-neutral controller of one map view: the view of a document. It makes and owns
// the view's managers and its interaction state machine when it is initialised, draws through
// the renderers that the platform's controller makes, supplies the map variants of the view
// caches, answers the view's hiding tests, lays the map out and keeps the layout records of
// the topics whose content the document changed marked for measuring again. Input from the
// platform view arrives through the view-events interface and leaves as state-machine events;
// the states act through the editing helpers here, which run commands on the document.
#pragma once

#include "CString.h"
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktId.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktMapViewDndHost.h"
#include "CktMapViewInteractionManagerHost.h"
#include "CktMapViewRelationshipEditorHost.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewTopicInkTextEditorHost.h"
#include "CktMapViewTopicSizeEditorHost.h"
#include "CktMapViewVisualHintsHost.h"
#include "CktView.h"
#include "CktViewEventsHandler.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktBoundaryMapViewCache;
class CktMapViewBoundaryManager;
class CktDataModelProperty;
class CktCommand;
class CktGraphicsImage;
class CktOffscreenBitmapCanvas;
class CktOffscreenCanvas;
class CktEvent;
class CktStateMachineEvent;
class CktStateMachineEventResult;
class CktVisualHint;
class CktMapViewInteractionManager;
class CktMapViewCache;
class CktDataModelObjectCollection;
class CktHitTestResult;
class CktHitTestDropZoneResult;
class CktInlineEditor;
class CktTextProperty;
class CktDataModelValueProperty;
class CktMapViewStateMachine;
class CktSelectionChangedEvent;
class CktMapViewClickHelper;
class CktMapViewCursorManager;
class CktMapViewVisualHintsManager;
class CktMapViewInteractionManagers;
class CktMapViewLayoutManager;
class CktMapViewRelationshipManager;
class CktMapViewStructureManager;
class CktRelationshipMapViewCache;
class CktMapViewShapeManager;
class CktMapViewTextMeasurer;
class CktMapViewTopicRenderer;
class CktMapViewClipboardRenderer;
class CktMapViewRenderer;
class CktMapViewBoundaryRenderer;
class CktMapViewCalloutLineRenderer;
class CktMapViewRelationshipRenderer;
class CktMapViewShapeRenderer;
class CktMapViewStructureRenderer;
class CktMapViewTopicManager;
class CktTopicMapViewCache;
class CktVisibilityStyleProperty;
class CktXmlBooleanAttribute;

class CktMapViewController : public CktMapViewStateHost,
                             public CktViewEventsHandler,
                             public CktMapViewInteractionManagerHost,
                             public CktMapViewRelationshipEditorHost,
                             public CktMapViewTopicInkTextEditorHost,
                             public CktMapViewTopicSizeEditorHost,
                             public CktMapViewVisualHintsHost,
                             public CktMapViewDndHost {
    DECLARE_RUNTIME_CLASS(CktMapViewController)
public:
    // The host view may be null (a view without a window); a preview view draws thumbnails.
    CktMapViewController(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview);
    ~CktMapViewController() override;

    using Factory = std::unique_ptr<CktMapViewController> (*)(CktDocument* document, CktHostView* hostView, uint32_t viewIndex,
                                                              bool preview);
    // A new controller of the platform; none while the platform has installed no factory.
    static std::unique_ptr<CktMapViewController> Create(CktDocument* document, CktHostView* hostView, uint32_t viewIndex,
                                                        bool preview);
    static void InstallFactory(Factory factory);

    // Makes the managers, listens to the document and lays the map out.
    void Initialize() override;
    // Stops listening and deletes the managers.
    void Detach() override;
    bool IsInitialized() const { return m_initialized; }
    // The map view's command binder, made first by Initialize and deleted last by Detach; none
    // before, after or without the editing commands.
    CktCommandBinder* GetCommandBinder() override { return m_pCommandBinder.get(); }
    void Draw() override;
    void ScrollToObject(CktDataModelObject* object) override;
    bool GetSelectionBounds(CktFloatRect& bounds) override;
    void GetMapBounds(CktFloatRect& bounds) override;
    CktFloatRect GetObjectBounds(CktDataModelObject* object) override;

    bool IsRelationshipVisible(CktRelationship* relationship, bool ignoreCollapsed) override;
    bool IsBoundaryVisible(CktBoundary* boundary, bool ignoreCollapsed) override;
    bool IsTopicVisible(CktTopic* topic, bool ignoreCollapsed) override;
    // IsTopicVisible of a sub-topic or callout whose parent topic the view is known to show.
    bool IsTopicVisibleUnderShownParent(CktTopic* topic, bool ignoreCollapsed);

    std::unique_ptr<CktRelationshipViewCache> CreateRelationshipViewCache(CktRelationship* relationship) override;
    std::unique_ptr<CktBoundaryViewCache> CreateBoundaryViewCache(CktBoundary* boundary) override;
    std::unique_ptr<CktViewCache> CreateViewCache() override;
    std::unique_ptr<CktTopicViewCache> CreateTopicViewCache(CktTopic* topic) override;
    // The topic's layout record in this view.
    CktTopicMapViewCache* GetTopicViewCache(CktTopic* topic) final;

    CktMapViewCache* GetMapViewCache() final;
    CktBoundaryMapViewCache* GetBoundaryViewCache(CktBoundary* boundary) final;
    CktRelationshipMapViewCache* GetRelationshipViewCache(CktRelationship* relationship) final;

    // What this view hides: the document's visibility style or the view's own flag; a print
    // view hides none of them.
    bool AreCalloutTopicsHidden() final;
    bool AreLabelTopicsHidden() final;
    bool AreRelationshipsHidden() final;

    bool IsPreviewView() const final { return m_preview; }
    bool IsPrintView() const { return m_printView; }
    void SetPrintView(bool printView) { m_printView = printView; }
    // Redrawing a topic covers its whole subtree when set.
    bool IsWholeSubtreeRedraw() const { return m_wholeSubtreeRedraw; }
    void SetWholeSubtreeRedraw(bool whole) { m_wholeSubtreeRedraw = whole; }

    // The focus-frame width of the view, in view units.
    float GetSelectionFrameWidth() const override { return 4.0f; }
    // The inline text editor is at work.
    bool IsInlineEditing() const final;
    // The object is what the inline editor, the image editor or the relationship editor edits.
    bool IsObjectBeingEdited(CktDataModelObject* object) const final;
    // A size in view units as map units, through the host view; unchanged without one.
    virtual CktFloatSize ConvertSizeFromView(const CktFloatSize& size);
    // A topic's rectangle centre, a boundary's bounds centre, a relationship's middle point;
    // (0, 0) for anything else.
    CktFloatPoint GetObjectCenter(CktDataModelObject* object) final;
    // The rectangle grown by what drawing an item can reach beyond it, its origin rounded down
    // and its far edges rounded up.
    CktFloatRect GetInvalidRect(const CktFloatRect& rect);

    // Lays the map out now.
    void Layout();
    // Lays out when a layout is pending and hands the rectangles to redraw to the host view.
    using CktMapViewStateHost::Refresh;
    // Unless forced, nothing happens without a pending redraw or while drawing is disabled; then
    // the collected rectangles (or the whole view after a full-redraw request) are invalidated.
    void Refresh(bool force, bool erase) final;
    bool IsRedrawPending() const { return m_redrawPending; }
    void SetRedrawPending() { m_redrawPending = true; }
    // The next refresh redraws the whole view.
    void RequestFullRedraw() final
    {
        m_redrawPending = true;
        m_partialInvalidation = false;
    }
    bool IsDrawingEnabled() const { return m_drawingEnabled; }
    void SetDrawingEnabled(bool enabled) { m_drawingEnabled = enabled; }
    // While one lives, a refresh that is not forced leaves the layout and the redraw pending;
    // when the last goes, the view lays out and redraws once (when it goes by an exception, the
    // next drawing lays out). One that outlives its controller does nothing.
    class LayoutHold {
    public:
        explicit LayoutHold(CktMapViewController* controller);
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

    private:
        friend class CktMapViewController;
        CktMapViewController* m_pController;
    };
    bool IsLayoutHeld() const { return !m_layoutHolds.empty(); }
    // How many layouts the view has made.
    uint64_t GetLayoutCount() const { return m_layoutCount; }

    // Input entry points: each records what the states need and posts one state-machine event.
    void OnLButtonDown(uint32_t flags, float x, float y) override;
    void OnLButtonUp(uint32_t flags, float x, float y) override;
    void OnLButtonDblClk(uint32_t flags, float x, float y) override;
    void OnRButtonDown(uint32_t flags, float x, float y) override;
    void OnRButtonUp(uint32_t flags, float x, float y) override;
    void OnMouseMove(uint32_t flags, float x, float y) override;
    void OnChar(char16_t character, uint32_t flags) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    int32_t OnDragEnter(CktDataSource* dataSource, uint32_t allowed, float x, float y) override;
    int32_t OnDragOver(CktDataSource* dataSource, uint32_t allowed, float x, float y) override;
    bool OnDrop(CktDataSource* dataSource, uint32_t allowed, float x, float y) override;
    void OnDragLeave() override;
    // One-shot timers of the host view; nothing without one. A fired timer comes back here:
    // 1900 lets the visual hints expire, any other id is posted to the states.
    void SetTimer(uint32_t id, uint32_t intervalMilliseconds) override;
    void KillTimer(uint32_t id) override;
    virtual void OnTimer(uint32_t id);

    // Mode starters, each posting one event.
    void StartEditMode();
    void StopEditMode();
    void StartRelationshipMode();
    void StartInsertFloatingTopicMode();
    void StartInsertPictureMode();
    void StartFormatPainter();
    void DeleteSelection();
    void OnEscape();

    // Null outside Initialize and Detach.
    CktMapViewStateMachine* GetStateMachine() const final { return m_pStateMachine.get(); }
    // The id of the machine's current state, -1 without a machine.
    int32_t GetCurrentStateId() const;

    // Modifier keys and the left button, as the host view reports them for the event being
    // handled; none without a host view.
    bool IsOptionKeyDown() final;
    bool IsShiftKeyDown() final;
    bool IsCommandKeyDown() final;
    bool IsCommandShiftDown() final;
    bool IsLeftButtonDown() final;
    // A rubber band adds to the selection from before it instead of replacing it.
    bool IsToggleSelection();

    // Editing helpers: each runs its command through the document's command processor.
    void SelectObject(CktDataModelObject* object) final;
    void AddToSelection(CktDataModelObject* object) final;
    void RemoveFromSelection(CktDataModelObject* object) final;
    void ClearSelection() final;
    // The object becomes the last, that is the primary, selected object.
    void MakePrimarySelection(CktDataModelObject* object) final;
    bool IsObjectSelected(CktDataModelObject* object) final;
    bool IsSelectionEmpty() final;
    bool HasMultipleSelection() final;
    void DeleteSelectedObjects() final;
    void RemoveSelectedTopic() final;
    void ZoomInAtPoint(const CktFloatPoint& point) final;
    void ZoomOutAtPoint(const CktFloatPoint& point);
    void ZoomToRect(const CktFloatRect& rect) final;
    // Direction 1 left, 2 right, 3 up, 4 down, 5 next, 6 previous.
    void NavigateSelection(int32_t direction, bool selectOnly, bool addSiblings) final;
    void StartDrag(CktDataModelObject* object, bool dragSource) final;
    void ToggleCollapse(CktTopic* topic) final;
    void InsertSubTopic() final;
    void InsertSiblingTopic() final;
    CktTopic* InsertMainTopicAtPoint(const CktFloatPoint& point, const CString* text) final;
    CktTopic* InsertFloatingTopicAtPoint(const CktFloatPoint& point, const CString* text) final;
    void InsertFloatingPictureFromFileAtPoint(const CktFloatPoint& point) final;
    void OpenHyperlinkUnderPointer() final;
    // Home and End among the siblings of the primary selected topic; extend keeps the topic
    // and selects every sibling up to the first or last.
    void SelectFirstSibling(bool extend) final;
    void SelectLastSibling(bool extend) final;
    // The selection from before a rubber band plus the objects inside the band.
    void SelectObjectsInBand(const CktDataModelObjectCollection* initial, const CktFloatRect& band, bool add);

    // Selection queries of this view.
    CktDataModelObject* GetPrimarySelectedObject() final;
    CktTopic* GetPrimarySelectedTopic() final;
    // Empty without a selection.
    std::unique_ptr<CktDataModelObjectCollection> CreateSelectedObjectCollection() final;
    bool IsCollapsedInView(CktTopic* topic) final;
    // The drop target at the map point for the zones in the mask, skipping the dragged objects
    // (may be null) and their branches; true when one was found.
    bool GetObjectsHitByRect(const CktFloatPoint& point, uint32_t zoneMask, CktDataModelObjectCollection* dragged,
                             CktHitTestDropZoneResult& result) final;

    // Geometry of the view.
    CktFloatMargin GetViewMargins();
    // The map bounds grown by the margins, origin rounded down, size rounded to whole points.
    CktFloatRect GetInvalidRect();
    CktFloatSize ConvertSizeToView(const CktFloatSize& size);
    void BeginMapDrag(const CktFloatPoint& point) final;
    void DragMapTo(const CktFloatPoint& point) final;
    void EndMapDrag(const CktFloatPoint& point) final;
    // The auto-scroller's steps: they never scroll here.
    bool AutoScroll(int32_t* scrollState, uint32_t interval) final;
    bool ScrollTowardsPoint(const CktFloatPoint& point, int32_t* scrollState) final;
    // At the point, or at the last mouse point without one; true when something was hit.
    bool HitTest(const CktFloatPoint* point, CktHitTestResult& result) final;
    bool GetObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects) final;
    float GetFocusFrameWidth() const { return 4.0f; }
    bool IsFaded() const { return m_faded; }
    void SetFaded(bool faded);

    // The margin around a picture of the map, in millimetres: the lines on the map's edges are
    // drawn whole.
    static constexpr float kMapImageMargin = 6.35f;
    // The map's bounds with that margin on each side.
    void GetMapImageBounds(CktFloatRect& bounds);
    // The map with its margin drawn into a bitmap of the pixel size, scaled to fit within the
    // scale limits and centred; the caller's, or none when no bitmap can be made or it would
    // have more pixels than allowed.
    CktGraphicsImage* CreateMapImage(int32_t pixelWidth, int32_t pixelHeight, float minimumScale, float maximumScale);
    // Where CreateMapImage puts the map (pixels: left, top, right, bottom); an empty map takes
    // the largest scale.
    static void PlaceMapImage(const CktFloatRect& map, int32_t pixelWidth, int32_t pixelHeight, float minimumScale,
                              float maximumScale, int32_t placement[4]);
    // Begins the canvas, fills the area white, draws the map and ends it.
    virtual void DrawIntoCanvas(CktOffscreenCanvas* canvas, const CktFloatRect& area);
    // The most pixels a bitmap of the map may have.
    static constexpr int64_t kMaximumMapImagePixels = 64LL * 1024 * 1024;
    // A one-page PDF of the map with a margin of 6.35 mm on each side; the caller's, or none.
    CktGraphicsImage* CreateMapPDFImage();

    // The context menu of what was clicked, at the point.
    void ShowContextMenu(CktDataModelObject* object, CktDataModelProperty* part, int32_t index, const CktFloatPoint& point,
                         int32_t hitKind) final;
    static int32_t GetContextMenuId(CktDataModelObject* object, CktDataModelProperty* part, int32_t index, int32_t hitKind);

    // Element events of the map view (44 to 47), and the rubber band's 56 and 57.
    void PublishHover(const CktHitTestResult& info) final;
    void PublishHoverEnd() final;
    void UpdateHoverHint(const CktHitTestResult& info) final;
    void PublishPress(const CktHitTestResult& info) final;
    void PublishRubberBandStarted();
    void PublishRubberBandEnded();
    bool IsHyperlinkUnderPointer() const { return m_hyperlinkUnderPointer; }
    bool IsCommandRunning() const { return m_commandRunning; }
    // How long undo and redo hints show, in milliseconds.
    static constexpr uint32_t kUndoHintsDuration = 500;
    // The view's inline editor; null outside Initialize and Detach.
    CktInlineEditor* GetInlineEditor() const;
    bool AreUndoHintsArmed() const { return m_undoHintsArmed; }

    // The interaction managers' hosts.
    void OnInteractionStarted(CktMapViewInteractionManager* manager) override;
    void OnInteractionChanged(CktMapViewInteractionManager* manager) override;
    void OnInteractionEnded(CktMapViewInteractionManager* manager) override;
    void OnRelationshipEditStarted() override;
    void OnRelationshipEditChanged() override;
    void OnRelationshipEditEnded() override;
    void OnInkTextEditStarted() override {}
    void OnInkTextEditChanged() override {}
    void OnInkTextEditEnded() override {}
    void OnTopicSizeEditStarted() override;
    void OnTopicSizeEditChanged() override;
    void OnTopicSizeEditEnded() override;
    void RequestWakeUp(uint32_t intervalMilliseconds) override;
    void OnHintsShown(const std::vector<CktVisualHint*>& hints) override;
    void OnHintsExpired(const std::vector<CktVisualHint*>& hints) override;
    void OnHoverChanged(const CktHitTestResult* hover) override;
    // Redraws the object highlighted before and the one the hover names now (the holder of its
    // element), and remembers the new one by id.
    void SetHighlightedObject(const CktHitTestResult* hover);
    CktDataModelObject* GetHighlightedObject();
    void OnDropFeedbackChanged() override;
    bool IsLayoutNeeded() const { return m_layoutNeeded; }
    bool IsLayingOut() const { return m_layingOut; }
    void SetLayoutNeeded() { m_layoutNeeded = true; }

    CktMapViewLayoutManager* GetLayoutManager() const { return m_pLayoutManager.get(); }
    CktMapViewInteractionManagers* GetInteractionManagers() const final { return m_pInteractionManagers.get(); }
    CktMapViewClickHelper* GetClickHelper() const { return m_pClickHelper.get(); }
    CktMapViewCursorManager* GetCursorManager() const final { return m_pCursorManager.get(); }
    CktMapViewVisualHintsManager* GetVisualHintsManager() const;
    CktMapViewTopicManager* GetTopicManager() const final { return m_pTopicManager.get(); }
    CktMapViewShapeManager* GetShapeManager() const { return m_pShapeManager.get(); }
    CktMapViewStructureManager* GetStructureManager() const final { return m_pStructureManager.get(); }
    CktMapViewBoundaryManager* GetBoundaryManager() const final { return m_pBoundaryManager.get(); }
    CktMapViewRelationshipManager* GetRelationshipManager() const { return m_pRelationshipManager.get(); }
    // Measures the texts inside topics; the controller owns it and deletes the one it replaces.
    CktMapViewTextMeasurer* GetTextMeasurer();
    void SetTextMeasurer(CktMapViewTextMeasurer* measurer);
    // The pictures of copies and drags from this view; made on first use and owned.
    CktMapViewClipboardRenderer* GetClipboardRenderer();
    bool MeasureVisualHint(const CktFloatRect& anchor, const CString& text, CktFloatRect& bounds, CktFloatRect& anchorFrame,
                           CktFloatRect& labelBox, CktFloatPoint& textOrigin) final;

protected:
    // The platform's clipboard renderer; the neutral one here.
    virtual std::unique_ptr<CktMapViewClipboardRenderer> CreateClipboardRenderer();
    // A bitmap canvas of the platform showing the map rectangle; none in the neutral controller.
    virtual CktOffscreenBitmapCanvas* CreateBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, const int32_t placement[4],
                                                         const CktFloatRect& map);
    // Posts an event to the states; nothing without a machine.
    void Post(const CktStateMachineEvent& event, CktStateMachineEventResult* result = nullptr);
    // Runs the command through the document's processor.
    void Process(CktCommand* command);
    void SelectSibling(bool first, bool extend);
    // Runs an insert-topic command of the mode against the reference at the point; the new topic
    // or none.
    CktTopic* InsertTopicAtPoint(CktTopic* reference, uint32_t mode, const CktFloatPoint& point, const CString* text);
    // The whole visible rectangle, or the map's invalid rectangle without a host view.
    void InvalidateVisibleRect();
    void InvalidateHighlight(CktDataModelObject* object);
    void DeleteEmptyUnselectedFloatingTopics();
    void AddInvalidRect(const CktFloatRect& rect);
    void HandleSelectionChanged(CktSelectionChangedEvent* event);
    void HandleCommandStarting(CktEvent* event);
    void HandleCommandProcessed();
    // While undo hints are armed, a hint of the kind with the text of the key for the object.
    void AddUndoHint(int32_t kind, const char* textKey, CktDataModelObject* object);
    // "Changed", or for a visibility "Hidden" or "Shown"; none for another view's visibility.
    void AddValueChangeHint(CktDataModelValueProperty* property);
    // The inline editor hears of its working copy and of the edited topic's own text.
    void HandleTextModified(CktTextProperty* text);
    // Redraws the whole view with the renderer's cached drawing dropped and a layout pending.
    void ReleaseAndRedrawAll();

    using StyleSwitch = CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> CktVisibilityStyleProperty::*;
    // The style's switch or the view's own hiding flag.
    bool IsKindHidden(StyleSwitch styleSwitch, int viewHiding);
    static void OnDocumentEvent(CktEvent* event, void* context);
    static void OnApplicationEvent(CktEvent* event, void* context);
    // The view cache's copies of the icon, spelling and ink options follow the options.
    void HandleOptionsModified();
    void HandleDocumentEvent(CktEvent* event);
    // What of the layout a document event makes out of date.
    void InvalidateLayoutForEvent(CktEvent* event);
    // The caches of topics a command took out wait for an undo, and only for it.
    void FollowLeftCaches(CktEvent* event);
    void OnLeftCacheReturned(CktTopicViewCache* cache) override;
    // Marks the topic's layout record for measuring again and a layout as pending.
    void MarkTopicDirty(CktTopic* topic);
    // The topic whose content holds the object: the topic itself, or the topic of a picture.
    static CktTopic* GetContentTopic(CktDataModelObject* object);
    // The layout keeps what the changed property's object leaves untouched.
    void InvalidateLayoutOf(CktDataModelProperty* property);
    // Runs the invalidate-topics-size command for the topics below the scope in this view.
    void InvalidateTopicSizes(CktTopic* scope, bool textToo = false);
    // The subtree a changed property resizes: below a main topic moved or a topic's sub-topics shape.
    void InvalidateSizesBelow(CktDataModelProperty* property);
    static bool IsTextLabelMarkerObject(CObject* object);
    // After a change of the style or of the document settings every topic may change its size.
    void MarkAllTopicsDirty();
    // The topic's rectangle of the last layout.
    CktFloatRect GetTopicRect(CktTopic* topic);
    // The hold goes; the last lays out and redraws what waited.
    void ReleaseLayoutHold(LayoutHold* hold);

    std::unique_ptr<CktMapViewClipboardRenderer> m_pClipboardRenderer;
    bool m_preview;
    bool m_printView = false;
    bool m_wholeSubtreeRedraw = false;
    bool m_initialized = false;
    bool m_layoutNeeded = true;
    bool m_layingOut = false;
    bool m_partialInvalidation = false;
    bool m_redrawPending = false;
    bool m_drawingEnabled = true;
    bool m_commandRunning = false;
    // What a command asked to scroll to, scrolled to at its end.
    bool m_scrollPending = false;
    CktId m_scrollTargetId;
    std::vector<LayoutHold*> m_layoutHolds;
    uint64_t m_layoutCount = 0;
    // Objects that left the selection, by id, to be checked for empty floating topics once the
    // command that changed the selection has ended.
    std::vector<CktId> m_unselectedIds;
    bool m_undoHintsArmed = false;
    bool m_hyperlinkUnderPointer = false;
    CktId m_highlightedId;
    bool m_faded = false;
    std::unique_ptr<CktMapViewStateMachine> m_pStateMachine;
    std::unique_ptr<CktMapViewInteractionManagers> m_pInteractionManagers;
    std::unique_ptr<CktMapViewClickHelper> m_pClickHelper;
    std::unique_ptr<CktMapViewCursorManager> m_pCursorManager;
    std::unique_ptr<CktCommandBinder> m_pCommandBinder;
    std::unique_ptr<CktMapViewLayoutManager> m_pLayoutManager;
    std::unique_ptr<CktMapViewTopicManager> m_pTopicManager;
    std::unique_ptr<CktMapViewShapeManager> m_pShapeManager;
    std::unique_ptr<CktMapViewStructureManager> m_pStructureManager;
    std::unique_ptr<CktMapViewBoundaryManager> m_pBoundaryManager;
    std::unique_ptr<CktMapViewRelationshipManager> m_pRelationshipManager;
    std::unique_ptr<CktMapViewTextMeasurer> m_pTextMeasurer;
};
