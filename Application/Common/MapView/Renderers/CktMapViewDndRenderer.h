// Paints what a drag over the map view would do, as the view's drag-and-drop manager decided
// it: glows around the target and around the owner of dragged callouts, the target's drop
// rectangles, the rectangle where an insertion would go and a preview of the line the inserted
// topic would get. It decides nothing of its own; the platform subclass fills the rectangles.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktRGBAColor.h"

class CktDataModelObject;
class CktGraphicsContext;
class CktMapViewRendererHost;
class CktMapViewDndManager;
class CktTopic;

class CktMapViewDndRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewDndRenderer)
public:
    // Green marks a drop onto a topic, red an insertion among sub-topics, orange the callout
    // owner and a highlighted target.
    static const CktRGBAColor kActiveZoneFillColor;
    static const CktRGBAColor kActiveZoneOutlineColor;
    static const CktRGBAColor kInactiveZoneFillColor;
    static const CktRGBAColor kInactiveZoneOutlineColor;
    static const CktRGBAColor kTargetInnerGlowColor;
    static const CktRGBAColor kTargetOuterGlowColor;
    static const CktRGBAColor kCalloutOwnerInnerGlowColor;
    static const CktRGBAColor kCalloutOwnerOuterGlowColor;
    static const CktRGBAColor kInsertionParentInnerGlowColor;
    static const CktRGBAColor kInsertionParentOuterGlowColor;
    static const CktRGBAColor kInsertionLineColor;
    static const CktRGBAColor kInsertionRectFillColor;

    explicit CktMapViewDndRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewDndRenderer() override;

    // Everything the drag in progress shows; nothing without one.
    virtual void Draw(CktGraphicsContext* context);
    virtual void DrawFeedbackRect(const CktFloatRect& rect, const CktRGBAColor& fill, const CktRGBAColor& outline) = 0;
    virtual void FillFeedbackRect(const CktFloatRect& rect, const CktRGBAColor& fill) = 0;

protected:
    void DrawGlow(CktTopic* topic, const CktRGBAColor& outer, const CktRGBAColor& inner);
    // The target's orange glow, or without an object the callout owner's.
    void HighlightObject(CktDataModelObject* object);
    void DrawTargetFeedback();
    void DrawInsertionFeedback();
    // The line from the topic to the insertion rectangle, in the topic's connection style.
    void DrawInsertionLine(CktTopic* topic, bool horizontal, bool right, float u, const CktFloatPoint& end, float height);

    CktMapViewRendererHost* m_pController;
    // Valid during Draw only.
    CktGraphicsContext* m_pContext = nullptr;
    CktDataModelObject* m_pTarget = nullptr;
    CktDataModelObject* m_pCalloutOwner = nullptr;
    CktMapViewDndManager* m_pManager = nullptr;
    bool m_centralTopicShown = false;
    bool m_zoneSet = false;
};
