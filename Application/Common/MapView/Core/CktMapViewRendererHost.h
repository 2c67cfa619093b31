// The map view as its renderers see it: the view of the document with the map view's caches, what
// it hides, the geometry of its objects and the parts that draw and measure. The map-view
// controller implements it; a renderer holds this instead of the controller.
#pragma once

#include "CktFloatPoint.h"
#include "CString.h"
#include "CktView.h"

class CktBoundary;
class CktBoundaryMapViewCache;
class CktFloatRect;
class CktDataModelObject;
class CktMapViewBoundaryManager;
class CktMapViewBoundaryRenderer;
class CktMapViewCache;
class CktMapViewCalloutLineRenderer;
class CktMapViewInteractionManagers;
class CktMapViewRelationshipRenderer;
class CktMapViewRenderer;
class CktMapViewShapeRenderer;
class CktMapViewStructureManager;
class CktMapViewStructureRenderer;
class CktMapViewTopicManager;
class CktMapViewTopicRenderer;
class CktRelationship;
class CktRelationshipMapViewCache;
class CktTopic;
class CktTopicMapViewCache;

class CktMapViewRendererHost : public CktView {
public:
    using CktView::CktView;

    // The layout records of this view.
    virtual CktTopicMapViewCache* GetTopicViewCache(CktTopic* topic) = 0;
    virtual CktBoundaryMapViewCache* GetBoundaryViewCache(CktBoundary* boundary) = 0;
    virtual CktRelationshipMapViewCache* GetRelationshipViewCache(CktRelationship* relationship) = 0;
    virtual CktMapViewCache* GetMapViewCache() = 0;

    // What the view hides or draws apart.
    virtual bool IsPreviewView() const = 0;
    virtual bool IsObjectBeingEdited(CktDataModelObject* object) const = 0;
    virtual bool IsInlineEditing() const = 0;
    virtual bool AreCalloutTopicsHidden() = 0;
    virtual bool AreLabelTopicsHidden() = 0;
    virtual bool AreRelationshipsHidden() = 0;

    // A topic's rectangle centre, a boundary's bounds centre, a relationship's middle point.
    virtual CktFloatPoint GetObjectCenter(CktDataModelObject* object) = 0;
    // The focus-frame width of the view, in view units.
    virtual float GetSelectionFrameWidth() const = 0;

    // The parts that measure and draw; the platform's controller makes the renderers on first use
    // and owns them.
    virtual CktMapViewInteractionManagers* GetInteractionManagers() const = 0;
    virtual CktMapViewTopicManager* GetTopicManager() const = 0;
    virtual CktMapViewStructureManager* GetStructureManager() const = 0;
    virtual CktMapViewBoundaryManager* GetBoundaryManager() const = 0;
    virtual CktMapViewRenderer* GetMapViewRenderer() = 0;
    virtual CktMapViewStructureRenderer* GetStructureRenderer() = 0;
    virtual CktMapViewShapeRenderer* GetShapeRenderer() = 0;
    virtual CktMapViewTopicRenderer* GetTopicRenderer() = 0;
    virtual CktMapViewBoundaryRenderer* GetBoundaryRenderer() = 0;
    virtual CktMapViewRelationshipRenderer* GetRelationshipRenderer() = 0;
    virtual CktMapViewCalloutLineRenderer* GetCalloutLineRenderer() = 0;
    // Measures a hint's label over the anchor through the visual-hints renderer; false without one.
    virtual bool MeasureVisualHint(const CktFloatRect& anchor, const CString& text, CktFloatRect& bounds, CktFloatRect& anchorFrame,
                                   CktFloatRect& labelBox, CktFloatPoint& textOrigin) = 0;
};
