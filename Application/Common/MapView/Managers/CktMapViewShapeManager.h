// The geometry of the outline around a topic's content: the unified outline type, the room each
// outline needs around the content box, and where a ray leaves the outline.
#pragma once

#include "CObject.h"
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "EktTopicShapeType.h"

class CktGraphicsImage;
class CktMapViewController;
class CktTopic;

class CktMapViewShapeManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewShapeManager)
public:
    explicit CktMapViewShapeManager(CktMapViewController* controller);
    ~CktMapViewShapeManager() override;

    static EktTopicShapeType GetTopicShapeType(CktTopic* topic);
    static EktTopicShapeType LabelShapeToTopicShapeType(int32_t labelShape);
    static EktTopicShapeType CalloutShapeToTopicShapeType(int32_t calloutShape);

    // Adds the room the outline needs around a content box of the size to the margin. The image
    // margins and size serve the Image outline; without them the margins are zero and the image
    // is as large as the content.
    static void AdjustRectForShape(const CktFloatSize& size, EktTopicShapeType type, CktFloatMargin& margin,
                                   const CktFloatMargin* imageMargins = nullptr, const CktFloatSize* imageSize = nullptr);
    // With the topic's own outline, content size and shape picture. An Image outline without a
    // usable picture, or whose picture is no larger than its margins, is measured as a Rectangle.
    void AdjustRectForTopicShape(CktTopic* topic, CktFloatMargin& margin);
    // The Image outline for a shape picture with its margins; a Rectangle without a valid picture
    // or when the picture is no larger than its margins.
    static void AdjustRectForPicture(const CktFloatSize& size, CktGraphicsImage* picture, const CktFloatMargin& pictureMargins,
                                     CktFloatMargin& margin);
    static void AdjustRectForLabelShape(int32_t labelShape, const CktFloatSize& size, CktFloatMargin& margin);

    // Where the ray from the origin along the direction leaves the outline of a shape filling the
    // rectangle grown by the inset: an ellipse for Circle and Oval, the rectangle for the others.
    static CktFloatPoint GetShapeEdgePoint(EktTopicShapeType type, const CktFloatRect& rect, const CktFloatPoint& direction,
                                           const CktFloatPoint& origin, float inset);
    // Over the topic's shape bounds.
    CktFloatPoint GetTopicEdgePoint(CktTopic* topic, const CktFloatPoint& direction, const CktFloatPoint& origin, float inset);
    CktFloatPoint GetTopicEdgePointFromCenter(CktTopic* topic, const CktFloatPoint& direction, float inset);

    // The picture of the topic's shape property, or null.
    static CktGraphicsImage* GetTopicShapeImage(CktTopic* topic);

private:
    CktMapViewController* m_pController;
};
