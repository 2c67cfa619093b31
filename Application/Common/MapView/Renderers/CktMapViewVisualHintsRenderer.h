// Draws the visual hints of a map view: each label hint as a box with its text joined by a frame
// to its object, then for the current hint's topic the highlight of the item the hint is about
// and the topic's resize strip. Labels keep their size on screen at every zoom. The platform
// subclass measures the text and draws.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

class CString;
class CktGraphicsContext;
class CktMapViewRendererHost;
class CktTopic;
class CktVisualHint;

class CktMapViewVisualHintsRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewVisualHintsRenderer)
public:
    // The item a highlight marks.
    struct SktHighlightItem {
        enum Kind { kNone, kRectangle, kEllipse, kWholeTopic };
        Kind kind = kNone;
        CktFloatRect rect;
    };

    explicit CktMapViewVisualHintsRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewVisualHintsRenderer() override;

    // Every hint of the view's list in order, then the highlight of the current hint.
    void Draw(CktGraphicsContext* context);
    void DrawHint(CktGraphicsContext* context, CktVisualHint* hint);

    // The label of a text over the anchor rectangle: the box above the anchor's top edge, the
    // frame around the anchor, the origin of the text and the bounds of all of it.
    virtual void MeasureHint(const CktFloatRect& anchor, const CString& text, CktFloatRect& bounds, CktFloatRect& anchorFrame,
                             CktFloatRect& labelBox, CktFloatPoint& textOrigin) = 0;
    virtual void DrawLabelHint(CktGraphicsContext* context, CktVisualHint* hint) = 0;
    virtual void DrawOtherHint(CktGraphicsContext* context, CktVisualHint* hint) = 0;
    virtual void DrawHighlight(CktGraphicsContext* context) = 0;

    // The label geometry for a text of that size in points at the zoom factor.
    static void ComputeLabelGeometry(const CktFloatRect& anchor, const CktFloatSize& textSize, float zoom, CktFloatRect& bounds,
                                     CktFloatRect& anchorFrame, CktFloatRect& labelBox, CktFloatPoint& textOrigin);
    // What the current hint marks on its topic, from the topic's layout record.
    SktHighlightItem GetHighlightItem(CktTopic* topic);
    // Whether an editor of the view works on the topic: its text, picture or width.
    bool IsTopicBeingEdited(CktTopic* topic);
    // Whether the size editor works on the topic.
    bool IsTopicBeingResized(CktTopic* topic);

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    CktMapViewRendererHost* m_pController;
};
