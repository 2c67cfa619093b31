#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <cstdint>

class CktMapViewRendererHost;
class CktTopic;
class CktTopicShape;

// Makes the shape objects topics are drawn on. Every shape is new and the caller's.
class CktMapViewShapeRenderer : public CObject
{
    DECLARE_RUNTIME_CLASS(CktMapViewShapeRenderer)
public:
    // Unified outline types.
    enum : int32_t {
        kShapeNone = 1,
        kShapeLine = 2,
        kShapeRectangle = 3,
        kShapeRoundedRectangle = 4,
        kShapeHexagon = 5,
        kShapeOctagon = 6,
        kShapeCircle = 7,
        kShapeOval = 8,
        kShapeHighlight = 9,
        kShapeThoughtBubble = 10,
        kShapeImage = 11
    };
    // Callout shapes.
    enum : int32_t {
        kCalloutNone = 1,
        kCalloutLine = 2,
        kCalloutRectangleBalloon = 3,
        kCalloutRoundedRectangleBalloon = 4,
        kCalloutOvalBalloon = 5,
        kCalloutThoughtBubble = 6,
        kCalloutHighlight = 7,
        kCalloutImage = 8,
        kCalloutRectangle = 9,
        kCalloutHexagon = 10,
        kCalloutOctagon = 11
    };

    explicit CktMapViewShapeRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewShapeRenderer() override;

    // The topic's shape around its inner rectangle from the last layout, with the connection
    // segment along its edge; never none.
    virtual CktTopicShape* CreateTopicShape(CktTopic* topic);
    // The topic's callout shape with its pointer from the tip to the base; none for None.
    virtual CktTopicShape* CreateCalloutShape(CktTopic* topic, const CktFloatPoint& tip, const CktFloatPoint& base);

    // The shape of a unified outline type around the inner rectangle, with its connection segment
    // from start to end; the rectangle for 0, 3, 11 and any unknown type.
    CktTopicShape* CreateShapeOfType(int32_t type, CktTopic* topic, const CktFloatRect& rect,
                                     const CktFloatPoint& segmentStart, const CktFloatPoint& segmentEnd,
                                     float startWidth, float endWidth);
    // The shape of a callout shape value with its pointer from tip to base; none for None, a
    // rectangle with a callout line for Image, Rectangle and any unknown value.
    CktTopicShape* CreateCalloutShapeOfValue(int32_t value, CktTopic* topic, const CktFloatRect& rect,
                                             const CktFloatPoint& tip, const CktFloatPoint& base);

    virtual CktTopicShape* CreateNoShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateLineShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& start,
                                           const CktFloatPoint& end, float startWidth, float endWidth) = 0;
    virtual CktTopicShape* CreateRectangleShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateRoundedRectangleShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateHexagonShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateOctagonShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateCircleShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateOvalShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateHighlightShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateThoughtBubbleShape(CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual CktTopicShape* CreateCalloutLineShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip,
                                                  const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateRectangleCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                       const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateHexagonCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                     const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateOctagonCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                     const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateHighlightCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                       const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateThoughtBubbleCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                           const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateRectangleBalloonShape(CktTopic* topic, const CktFloatRect& rect,
                                                       const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateRoundedRectangleBalloonShape(CktTopic* topic, const CktFloatRect& rect,
                                                              const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    virtual CktTopicShape* CreateOvalBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip,
                                                  const CktFloatPoint& base) = 0;

    CktMapViewRendererHost* GetController() const { return m_pController; }

private:
    CktMapViewRendererHost* m_pController;
};
