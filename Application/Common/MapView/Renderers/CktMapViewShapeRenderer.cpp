/*
 * Turns a topic into the outline object it is drawn on. The two entry points that take just a
 * topic read its inner rectangle from its view cache, ask a static manager for the shape number
 * and pass both to a switch, which calls a creation hook implemented by a derived class. Ordinary
 * shapes also receive a connection segment, while callouts receive a pointer tip and base. The
 * topic must already have a view cache, because both entry points dereference it.
 */
#include "CktMapViewShapeRenderer.h"

#include "CktAppDataModelUtilities.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicShape.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewShapeRenderer, CObject)

CktMapViewShapeRenderer::CktMapViewShapeRenderer(CktMapViewRendererHost* controller) : m_pController(controller)
{
}

CktMapViewShapeRenderer::~CktMapViewShapeRenderer()
{
    m_pController = nullptr;
}

CktTopicShape* CktMapViewShapeRenderer::CreateTopicShape(CktTopic* topic)
{
    const CktFloatRect inner = CktAppDataModelUtilities::GetTopicInnerRect(*m_pController->GetTopicViewCache(topic));
    CktFloatPoint start, end;
    float startWidth = 0.1f, endWidth = 0.1f;
    // A root topic has no incoming line, so its segment spans the whole max-Y edge at the thin
    // default widths. An inner rectangle at (10, 20) sized 100 by 30 gives a segment from (10, 50)
    // to (110, 50).
    if ((topic->GetTopicKind() & TopicKindRoot) != 0) {
        start = CktFloatPoint{inner.GetMinX(), inner.GetMaxY()};
        end = CktFloatPoint{inner.GetMaxX(), inner.GetMaxY()};
    } else {
        // Where the parent's line arrives and where the topic's own lines leave.
        CktMapViewStructureManager* structure = m_pController->GetStructureManager();
        float parentWidth = 0.0f;
        // The first width belongs to the parent's end of the incoming line and is dropped. The
        // segment begins at the width with which that line arrives and ends at the width the
        // topic's own lines start with.
        structure->GetLineWidths(topic, parentWidth, startWidth, endWidth);
        structure->GetHorizontalEdgePoints(topic, start, end);
    }
    CktTopicShape* shape = CreateShapeOfType(CktMapViewShapeManager::GetTopicShapeType(topic), topic, inner, start, end,
                                             startWidth, endWidth);
    // A collapsed floating topic growing both ways has nothing to carry along its edge.
    const bool bare = m_pController->IsTopicCollapsedInView(topic) && topic->IsFloatingTopic() &&
                      topic->GetTopicGrowth() == TopicGrowthLeftAndRight;
    // All three conditions must hold to lose the segment: an expanded floating topic keeps it, and
    // so does a collapsed one that grows to one side only.
    shape->SetHasConnectionSegment(!bare);
    return shape;
}

// The result can be null, unlike that of CreateTopicShape, so callers have to test it before use.
CktTopicShape* CktMapViewShapeRenderer::CreateCalloutShape(CktTopic* topic, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    const CktFloatRect inner = CktAppDataModelUtilities::GetTopicInnerRect(*m_pController->GetTopicViewCache(topic));
    return CreateCalloutShapeOfValue(CktMapViewTopicManager::GetCalloutFloatingTopicShape(topic), topic, inner, tip, base);
}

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
    // Falling back to a rectangle gives unlisted types a shape too, which the setters below rely
    // on.
    default:
        shape = CreateRectangleShape(topic, rect);
        break;
    }
    // The segment is stored on every kind of shape here, which is why most creation hooks take
    // only the topic and rectangle.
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
    // These numbers are a separate series from the outline types and must not be mixed with them:
    // 7 is a highlight here but a circle in CreateShapeOfType.
    switch (value) {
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
