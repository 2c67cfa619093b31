/*
 * Declares the factory for topic shapes drawn with Quartz. A caller picks a Create method by the
 * kind of shape and gets a CktTopicShape pointer, so it needs no knowledge of the Quartz shape
 * classes. Methods that take a tip and a base make the callout and balloon variants, and several
 * of the callout ones share a private helper. The class has no data members of its own, so nothing
 * carries over here from one call to the next.
 */
#pragma once

#include "CktMapViewShapeRenderer.h"

// A forward declaration is enough, as the header uses pointers alone; the source file needs the
// full type to set an adornment and to convert to CktTopicShape.
class QuartzTopicShape;

// The shape renderer whose shapes draw with Quartz.
class CktQuartzShapeRenderer : public CktMapViewShapeRenderer
{
    DECLARE_RUNTIME_CLASS(CktQuartzShapeRenderer)
public:
    explicit CktQuartzShapeRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzShapeRenderer() override;

    CktTopicShape* CreateNoShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateRectangleShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateRoundedRectangleShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateHexagonShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateOctagonShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateCircleShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateOvalShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateHighlightShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateThoughtBubbleShape(CktTopic* topic, const CktFloatRect& rect) override;
    CktTopicShape* CreateLineShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& start,
                                   const CktFloatPoint& end, float startWidth, float endWidth) override;
    CktTopicShape* CreateCalloutLineShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateRectangleCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateHexagonCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateOctagonCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    // Takes tip and base to fit the base class's signature, but does not use them.
    CktTopicShape* CreateHighlightCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateThoughtBubbleCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateRectangleBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateRoundedRectangleBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;
    CktTopicShape* CreateOvalBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base) override;

private:
    // Static because it works on the given shape alone. It returns that same shape, not a copy.
    static CktTopicShape* WithCalloutLine(QuartzTopicShape* shape, const CktFloatPoint& tip, const CktFloatPoint& base);
};
