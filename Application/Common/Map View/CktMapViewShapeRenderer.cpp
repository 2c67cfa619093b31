/*
 * Turns stored type numbers into shape objects for a topic. One entry point makes the topic's own
 * shape, the other its callout. Each picks a creator method by number, and an unlisted number gets
 * the rectangle variant. Segment geometry is written to a topic shape after creation, whereas a
 * callout takes its tip and base points only through its creator.
 */
#include "CktMapViewShapeRenderer.h"

#include "CktTopicShape.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewShapeRenderer, CObject)

CktMapViewShapeRenderer::CktMapViewShapeRenderer(CktMapViewController* controller) : m_pController(controller)
{
}

CktMapViewShapeRenderer::~CktMapViewShapeRenderer()
{
    m_pController = nullptr;
}

// The result is used without a null test after the switch, so each creator called here, including
// the one for no shape, has to return an object.
CktTopicShape* CktMapViewShapeRenderer::CreateShapeOfType(int32_t type, CktTopic* topic, const CktFloatRect& rect,
                                                          const CktFloatPoint& segmentStart,
                                                          const CktFloatPoint& segmentEnd, float startWidth,
                                                          float endWidth)
{
    CktTopicShape* shape = nullptr;
    switch (type) {
    case kShapeNone:
        shape = CreateNoShape(topic, rect);
        break;
    case kShapeLine:
        // The line creator is the only one that is handed the segment geometry directly; the other
        // shapes get it from the setters below.
        shape = CreateLineShape(topic, rect, segmentStart, segmentEnd, startWidth, endWidth);
        break;
    case kShapeRoundedRectangle:
        shape = CreateRoundedRectangleShape(topic, rect);
        break;
    case kShapeHexagon:
        shape = CreateHexagonShape(topic, rect);
        break;
    case kShapeOctagon:
        shape = CreateOctagonShape(topic, rect);
        break;
    case kShapeCircle:
        shape = CreateCircleShape(topic, rect);
        break;
    case kShapeOval:
        shape = CreateOvalShape(topic, rect);
        break;
    case kShapeHighlight:
        shape = CreateHighlightShape(topic, rect);
        break;
    case kShapeThoughtBubble:
        shape = CreateThoughtBubbleShape(topic, rect);
        break;
    // A type number without a case still gives a usable shape, a rectangle.
    default:
        shape = CreateRectangleShape(topic, rect);
        break;
    }
    // These run for every type, so the segment ends and widths can be read back from the shape
    // whichever creator made it.
    shape->SetSegmentStart(segmentStart);
    shape->SetSegmentEnd(segmentEnd);
    shape->SetSegmentStartWidth(startWidth);
    shape->SetSegmentEndWidth(endWidth);
    return shape;
}

CktTopicShape* CktMapViewShapeRenderer::CreateCalloutShapeOfValue(int32_t value, CktTopic* topic,
                                                                  const CktFloatRect& rect, const CktFloatPoint& tip,
                                                                  const CktFloatPoint& base)
{
    switch (value) {
    // No callout is reported as null, unlike kShapeNone above, which yields an object. Callers
    // must test the result.
    case kCalloutNone:
        return nullptr;
    case kCalloutLine:
        return CreateCalloutLineShape(topic, rect, tip, base);
    case kCalloutRectangleBalloon:
        return CreateRectangleBalloonShape(topic, rect, tip, base);
    case kCalloutRoundedRectangleBalloon:
        return CreateRoundedRectangleBalloonShape(topic, rect, tip, base);
    case kCalloutOvalBalloon:
        return CreateOvalBalloonShape(topic, rect, tip, base);
    case kCalloutThoughtBubble:
        return CreateThoughtBubbleCalloutShape(topic, rect, tip, base);
    case kCalloutHighlight:
        return CreateHighlightCalloutShape(topic, rect, tip, base);
    case kCalloutHexagon:
        return CreateHexagonCalloutShape(topic, rect, tip, base);
    case kCalloutOctagon:
        return CreateOctagonCalloutShape(topic, rect, tip, base);
    default:
        return CreateRectangleCalloutShape(topic, rect, tip, base);
    }
}
