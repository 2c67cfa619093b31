// The platform-neutral controller of one map view: the view of a document. It makes and owns
// the view's managers when it is initialised, draws through the renderers that the platform's
// controller makes, supplies the map variants of the view
// caches, answers the view's hiding tests, lays the map out and keeps the layout records of
// the topics whose content the document changed marked for measuring again.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktView.h"

#include <cstdint>
#include <memory>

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

    using Factory = CktMapViewController* (*)(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview);
    // A new controller of the platform, the caller's; none while the platform has installed no
    // factory.
    static CktMapViewController* Create(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview);
    static void InstallFactory(Factory factory);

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

    std::unique_ptr<CktRelationshipViewCache> CreateRelationshipViewCache(CktRelationship* relationship) override;
    std::unique_ptr<CktBoundaryViewCache> CreateBoundaryViewCache(CktBoundary* boundary) override;
    std::unique_ptr<CktViewCache> CreateViewCache() override;
    std::unique_ptr<CktTopicViewCache> CreateTopicViewCache(CktTopic* topic) override;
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

    CktMapViewLayoutManager* GetLayoutManager() const { return m_pLayoutManager.get(); }
    CktMapViewInteractionManagers* GetInteractionManagers() const { return m_pInteractionManagers.get(); }
    CktMapViewTopicManager* GetTopicManager() const { return m_pTopicManager.get(); }
    CktMapViewShapeManager* GetShapeManager() const { return m_pShapeManager.get(); }
    CktMapViewStructureManager* GetStructureManager() const { return m_pStructureManager.get(); }
    CktMapViewBoundaryManager* GetBoundaryManager() const { return m_pBoundaryManager.get(); }
    CktMapViewRelationshipManager* GetRelationshipManager() const { return m_pRelationshipManager.get(); }
    // Measures the texts inside topics; the controller owns it and deletes the one it replaces.
    CktMapViewTextMeasurer* GetTextMeasurer();
    void SetTextMeasurer(CktMapViewTextMeasurer* measurer);
    // The view's renderers, which the platform's controller makes on first use and owns.
    virtual CktMapViewRenderer* GetMapViewRenderer() = 0;
    virtual CktMapViewStructureRenderer* GetStructureRenderer() = 0;
    virtual CktMapViewShapeRenderer* GetShapeRenderer() = 0;
    virtual CktMapViewTopicRenderer* GetTopicRenderer() = 0;
    virtual CktMapViewBoundaryRenderer* GetBoundaryRenderer() = 0;
    virtual CktMapViewRelationshipRenderer* GetRelationshipRenderer() = 0;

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
    std::unique_ptr<CktMapViewInteractionManagers> m_pInteractionManagers;
    std::unique_ptr<CktMapViewLayoutManager> m_pLayoutManager;
    std::unique_ptr<CktMapViewTopicManager> m_pTopicManager;
    std::unique_ptr<CktMapViewShapeManager> m_pShapeManager;
    std::unique_ptr<CktMapViewStructureManager> m_pStructureManager;
    std::unique_ptr<CktMapViewBoundaryManager> m_pBoundaryManager;
    std::unique_ptr<CktMapViewRelationshipManager> m_pRelationshipManager;
    std::unique_ptr<CktMapViewTextMeasurer> m_pTextMeasurer;
};
