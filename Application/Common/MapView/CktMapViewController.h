// The platform-neutral controller of one map view: the concrete view of a document. It makes
// and owns the view's managers when it is initialised, supplies the map variants of the view
// caches, answers the view's hiding tests, lays the map out and keeps the layout records of
// the topics whose content the document changed marked for measuring again.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktView.h"

#include <cstdint>

class CktBoundaryMapViewCache;
class CktMapViewBoundaryManager;
class CktDataModelProperty;
class CktEvent;
class CktMapViewCache;
class CktMapViewInteractionManagers;
class CktMapViewLayoutManager;
class CktMapViewRelationshipManager;
class CktMapViewStructureManager;
class CktRelationshipMapViewCache;
class CktMapViewShapeManager;
class CktMapViewTextMeasurer;
class CktMapViewTopicRenderer;
class CktMapViewRenderer;
class CktMapViewBoundaryRenderer;
class CktMapViewRelationshipRenderer;
class CktMapViewShapeRenderer;
class CktMapViewStructureRenderer;
class CktMapViewTopicManager;
class CktTopicMapViewCache;
class CktVisibilityStyleProperty;
class CktXmlBooleanAttribute;

class CktMapViewController : public CktView {
    DECLARE_RUNTIME_CLASS(CktMapViewController)
public:
    // The host view may be null (a view without a window); a preview view draws thumbnails.
    CktMapViewController(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview);
    ~CktMapViewController() override;

    // Makes the managers, listens to the document and lays the map out.
    void Initialize() override;
    // Stops listening and deletes the managers.
    void Detach() override;
    bool IsInitialized() const { return m_initialized; }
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

    CktRelationshipViewCache* CreateRelationshipViewCache(CktRelationship* relationship) override;
    CktBoundaryViewCache* CreateBoundaryViewCache(CktBoundary* boundary) override;
    CktViewCache* CreateViewCache() override;
    CktTopicViewCache* CreateTopicViewCache(CktTopic* topic) override;
    // The topic's layout record in this view.
    CktTopicMapViewCache* GetTopicViewCache(CktTopic* topic);

    CktMapViewCache* GetMapViewCache();
    CktBoundaryMapViewCache* GetBoundaryViewCache(CktBoundary* boundary);
    CktRelationshipMapViewCache* GetRelationshipViewCache(CktRelationship* relationship);

    // What this view hides: the document's visibility style or the view's own flag; a print
    // view hides none of them.
    bool AreCalloutTopicsHidden();
    bool AreLabelTopicsHidden();
    bool AreRelationshipsHidden();

    bool IsPreviewView() const { return m_preview; }
    bool IsPrintView() const { return m_printView; }
    void SetPrintView(bool printView) { m_printView = printView; }
    // Redrawing a topic covers its whole subtree when set.
    bool IsWholeSubtreeRedraw() const { return m_wholeSubtreeRedraw; }
    void SetWholeSubtreeRedraw(bool whole) { m_wholeSubtreeRedraw = whole; }

    // The focus-frame width of the view, in view units.
    float GetSelectionFrameWidth() const { return 4.0f; }
    // The inline text editor is at work.
    bool IsInlineEditing() const;
    // The object is what the inline editor, the image editor or the relationship editor edits.
    bool IsObjectBeingEdited(CktDataModelObject* object) const;
    // A size in view units as map units, through the host view; unchanged without one.
    virtual CktFloatSize ConvertSizeFromView(const CktFloatSize& size);
    // A topic's rectangle centre, a boundary's bounds centre, a relationship's middle point;
    // (0, 0) for anything else.
    CktFloatPoint GetObjectCenter(CktDataModelObject* object);
    // The rectangle grown by what drawing an item can reach beyond it, its origin rounded down
    // and its far edges rounded up.
    CktFloatRect GetInvalidRect(const CktFloatRect& rect);

    // Lays the map out now.
    void Layout();
    // Lays out when a layout is pending and hands the rectangles to redraw to the host view.
    void Refresh();
    bool IsLayoutNeeded() const { return m_layoutNeeded; }
    bool IsLayingOut() const { return m_layingOut; }
    void SetLayoutNeeded() { m_layoutNeeded = true; }

    CktMapViewLayoutManager* GetLayoutManager() const { return m_pLayoutManager; }
    CktMapViewInteractionManagers* GetInteractionManagers() const { return m_pInteractionManagers; }
    CktMapViewTopicManager* GetTopicManager() const { return m_pTopicManager; }
    CktMapViewShapeManager* GetShapeManager() const { return m_pShapeManager; }
    CktMapViewStructureManager* GetStructureManager() const { return m_pStructureManager; }
    CktMapViewBoundaryManager* GetBoundaryManager() const { return m_pBoundaryManager; }
    CktMapViewRelationshipManager* GetRelationshipManager() const { return m_pRelationshipManager; }
    // Measures the texts inside topics; the controller owns it and deletes the one it replaces.
    CktMapViewTextMeasurer* GetTextMeasurer();
    void SetTextMeasurer(CktMapViewTextMeasurer* measurer);
    // The view's topic renderer, made on first use and owned.
    virtual CktMapViewTopicRenderer* GetTopicRenderer();
    // The view's map, shape, boundary and relationship renderers, made on first use and owned.
    virtual CktMapViewRenderer* GetMapViewRenderer();
    virtual CktMapViewShapeRenderer* GetShapeRenderer();
    virtual CktMapViewBoundaryRenderer* GetBoundaryRenderer();
    virtual CktMapViewRelationshipRenderer* GetRelationshipRenderer();
    // The view's structure renderer, made on first use and owned.
    virtual CktMapViewStructureRenderer* GetStructureRenderer();

protected:
    using StyleSwitch = CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> CktVisibilityStyleProperty::*;
    // The style's switch or the view's own hiding flag.
    bool IsKindHidden(StyleSwitch styleSwitch, int viewHiding);
    static void OnDocumentEvent(CktEvent* event, void* context);
    void HandleDocumentEvent(CktEvent* event);
    // Marks the topic's layout record for measuring again and a layout as pending.
    void MarkTopicDirty(CktTopic* topic);
    // The layout keeps what the changed property's object leaves untouched.
    void InvalidateLayoutOf(CktDataModelProperty* property);
    // After a change of the style or of the document settings every topic may change its size.
    void MarkAllTopicsDirty();
    // The topic's rectangle of the last layout.
    CktFloatRect GetTopicRect(CktTopic* topic);

    bool m_preview;
    bool m_printView = false;
    bool m_wholeSubtreeRedraw = false;
    bool m_initialized = false;
    bool m_layoutNeeded = true;
    bool m_layingOut = false;
    bool m_partialInvalidation = false;
    CktMapViewInteractionManagers* m_pInteractionManagers = nullptr;
    CktMapViewLayoutManager* m_pLayoutManager = nullptr;
    CktMapViewTopicManager* m_pTopicManager = nullptr;
    CktMapViewShapeManager* m_pShapeManager = nullptr;
    CktMapViewStructureManager* m_pStructureManager = nullptr;
    CktMapViewBoundaryManager* m_pBoundaryManager = nullptr;
    CktMapViewRelationshipManager* m_pRelationshipManager = nullptr;
    CktMapViewTextMeasurer* m_pTextMeasurer = nullptr;
    CktMapViewTopicRenderer* m_pTopicRenderer = nullptr;
    CktMapViewRenderer* m_pMapViewRenderer = nullptr;
    CktMapViewShapeRenderer* m_pShapeRenderer = nullptr;
    CktMapViewBoundaryRenderer* m_pBoundaryRenderer = nullptr;
    CktMapViewRelationshipRenderer* m_pRelationshipRenderer = nullptr;
    CktMapViewStructureRenderer* m_pStructureRenderer = nullptr;
};
