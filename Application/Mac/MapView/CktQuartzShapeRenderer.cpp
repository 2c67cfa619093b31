/*
 * Makes a Quartz shape object for a topic and its rectangle; nothing is drawn here. The plain
 * shapes come straight from a constructor. Callout shapes are built from the same classes, and all
 * but the highlight one get a line adornment from tip and base afterwards, while balloon shapes
 * hand tip and base to constructors of their own. The Create methods neither read nor change
 * members of the renderer, so they can be called in any order, and no reference to the new object
 * is kept here.
 */
#include "CktQuartzShapeRenderer.h"

#include "CalloutLineAdornment.h"
#include "QuartzCircleTopicShape.h"
#include "QuartzHexagonTopicShape.h"
#include "QuartzHighlightTopicShape.h"
#include "QuartzLineTopicShape.h"
#include "QuartzNoShapeTopicShape.h"
#include "QuartzOctagonTopicShape.h"
#include "QuartzOvalBalloonTopicShape.h"
#include "QuartzOvalTopicShape.h"
#include "QuartzRectangleBalloonTopicShape.h"
#include "QuartzRectangleTopicShape.h"
#include "QuartzRoundedRectTopicShape.h"
#include "QuartzRoundedRectangleBalloonTopicShape.h"
#include "ThoughtBubbleLineAdornment.h"

// The class and base named here must agree with the class declaration in the header, which holds
// the matching DECLARE_RUNTIME_CLASS.
IMPLEMENT_RUNTIME_CLASS(CktQuartzShapeRenderer, CktMapViewShapeRenderer)

CktQuartzShapeRenderer::CktQuartzShapeRenderer(CktMapViewRendererHost* controller) : CktMapViewShapeRenderer(controller)
{
}

CktQuartzShapeRenderer::~CktQuartzShapeRenderer() = default;

// Gives an already built shape a callout line and returns the same object, so that a callout
// creator is one expression around the plain shape's constructor. The shape is used without a null
// check and must exist. The pointer is widened to the type the creators return only after the
// adornment is set.
CktTopicShape* CktQuartzShapeRenderer::WithCalloutLine(QuartzTopicShape* shape, const CktFloatPoint& tip,
                                                       const CktFloatPoint& base)
{
    shape->SetAdornment(new CalloutLineAdornment(tip, base));
    return shape;
}

CktTopicShape* CktQuartzShapeRenderer::CreateNoShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzNoShapeTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateRectangleShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzRectangleTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateRoundedRectangleShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzRoundedRectTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateHexagonShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzHexagonTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateOctagonShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzOctagonTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateCircleShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzCircleTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateOvalShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzOvalTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateHighlightShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzHighlightTopicShape(topic, rect);
}

// Built from the same class as CreateOvalShape; what sets a thought bubble apart is the adornment
// that the callout variant adds.
CktTopicShape* CktQuartzShapeRenderer::CreateThoughtBubbleShape(CktTopic* topic, const CktFloatRect& rect)
{
    return new QuartzOvalTopicShape(topic, rect);
}

// The ends and widths are given through setters once the shape exists, so the pointer keeps its
// concrete type until the return.
CktTopicShape* CktQuartzShapeRenderer::CreateLineShape(CktTopic* topic, const CktFloatRect& rect,
                                                      const CktFloatPoint& start, const CktFloatPoint& end,
                                                      float startWidth, float endWidth)
{
    auto* shape = new QuartzLineTopicShape(topic, rect);
    shape->SetSegmentStart(start);
    shape->SetSegmentEnd(end);
    shape->SetSegmentStartWidth(startWidth);
    shape->SetSegmentEndWidth(endWidth);
    return shape;
}

// Uses the class behind CreateNoShape, so the adornment is the one thing that differs from a topic
// without a shape.
CktTopicShape* CktQuartzShapeRenderer::CreateCalloutLineShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return WithCalloutLine(new QuartzNoShapeTopicShape(topic, rect), tip, base);
}

CktTopicShape* CktQuartzShapeRenderer::CreateRectangleCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return WithCalloutLine(new QuartzRectangleTopicShape(topic, rect), tip, base);
}

CktTopicShape* CktQuartzShapeRenderer::CreateHexagonCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return WithCalloutLine(new QuartzHexagonTopicShape(topic, rect), tip, base);
}

CktTopicShape* CktQuartzShapeRenderer::CreateOctagonCalloutShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return WithCalloutLine(new QuartzOctagonTopicShape(topic, rect), tip, base);
}

// Tip and base are unnamed because they are not used: the result is built exactly as in
// CreateHighlightShape, without a callout line.
CktTopicShape* CktQuartzShapeRenderer::CreateHighlightCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                                  const CktFloatPoint&, const CktFloatPoint&)
{
    return new QuartzHighlightTopicShape(topic, rect);
}

CktTopicShape* CktQuartzShapeRenderer::CreateThoughtBubbleCalloutShape(CktTopic* topic, const CktFloatRect& rect,
                                                                      const CktFloatPoint& tip, const CktFloatPoint& base)
{
    auto* shape = new QuartzOvalTopicShape(topic, rect);
    // This adornment also needs the ellipse of the body, worked out from the rectangle and the
    // shape's own margin. The shape must therefore exist first, and WithCalloutLine, which passes
    // on two points alone, does not serve here.
    shape->SetAdornment(new ThoughtBubbleLineAdornment(
        tip, base, QuartzOvalTopicShape::ComputeEllipseRect(rect, shape->GetMargin())));
    return shape;
}

// Tip and base go to the constructor here and in the two balloon creators below; no adornment is
// set.
CktTopicShape* CktQuartzShapeRenderer::CreateRectangleBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return new QuartzRectangleBalloonTopicShape(topic, rect, tip, base);
}

CktTopicShape* CktQuartzShapeRenderer::CreateRoundedRectangleBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return new QuartzRoundedRectangleBalloonTopicShape(topic, rect, tip, base);
}

CktTopicShape* CktQuartzShapeRenderer::CreateOvalBalloonShape(CktTopic* topic, const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
{
    return new QuartzOvalBalloonTopicShape(topic, rect, tip, base);
}
